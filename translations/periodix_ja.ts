<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Files</name>
    <message>
        <source>it is a folder, not a file</source>
        <translation>ファイルではなくフォルダーです</translation>
    </message>
    <message>
        <source>it is a named pipe, not a file</source>
        <translation>ファイルではなく名前付きパイプです</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>ファイルではなくデバイスです</translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <translation>ファイルではなくソケットです</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>it is a symbolic link that leads round in a circle</source>
        <translation>循環しているシンボリックリンクです</translation>
    </message>
    <message>
        <source>it holds %1 bytes or more, more than the %2 bytes it may</source>
        <translation>%1 バイト以上あり、上限の %2 バイトを超えています</translation>
    </message>
    <message>
        <source>it is a symbolic link in &quot;%1&quot;, a folder other users can write to, and the link or the folder is not yours, so it is not followed</source>
        <translation>他のユーザーも書き込めるフォルダー「%1」にあるシンボリックリンクで、リンクかフォルダーがあなたのものではないため、たどりません</translation>
    </message>
    <message>
        <source>it is a named pipe that no program reads</source>
        <translation>どのプログラムも読み取っていない名前付きパイプです</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation>読み込むためのメモリーが足りません</translation>
    </message>
    <message>
        <source>it is a link to &quot;%1&quot;, which does not exist</source>
        <translation>存在しない「%1」へのリンクです</translation>
    </message>
    <message>
        <source>it is closed</source>
        <translation>閉じられています</translation>
    </message>
    <message>
        <source>no file name was given</source>
        <translation>ファイル名が指定されていません</translation>
    </message>
    <message>
        <source>another write in its folder does not finish</source>
        <translation>同じフォルダーでの別の書き込みが終わりません</translation>
    </message>
</context>
<context>
    <name>FolderLock</name>
    <message>
        <source>The holidays of %1 are in use by another Periodix command (process %2).</source>
        <translation>%1 の祝日は別の Periodix コマンド（プロセス %2）が使用中です。</translation>
    </message>
    <message>
        <source>The holidays of %1 are open in Periodix on %2.</source>
        <translation>%1 の祝日は %2 の Periodix で開かれています。</translation>
    </message>
    <message>
        <source>The holidays of %1 are open in another Periodix window.</source>
        <translation>%1 の祝日は別の Periodix ウィンドウで開かれています。</translation>
    </message>
    <message>
        <source>the folder is on a read-only file system</source>
        <translation>フォルダーが読み取り専用のファイルシステムにあります</translation>
    </message>
    <message>
        <source>there is no permission to create %1 there</source>
        <translation>そこに %1 を作成する権限がありません</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>The holidays of %1 cannot be locked.</source>
        <translation>%1 の祝日をロックできません。</translation>
    </message>
    <message>
        <source>The holidays of %1 cannot be locked: %2.</source>
        <translation>%1 の祝日をロックできません: %2。</translation>
    </message>
    <message>
        <source>The holidays of %1 are held by user %2: the lock %3 is theirs, and only they or an administrator can remove it.</source>
        <translation>%1 の祝日はユーザー %2 がロックしています: ロック %3 はそのユーザーのもので、削除できるのはそのユーザーか管理者だけです。</translation>
    </message>
</context>
<context>
    <name>HolidayCsv</name>
    <message>
        <source>line %1: a quoted field is not closed</source>
        <translation>%1 行目: 引用符で囲んだフィールドが閉じていません</translation>
    </message>
    <message>
        <source>line %1: text follows the closing quote of field %2</source>
        <translation>%1 行目: フィールド %2 の閉じ引用符の後に文字があります</translation>
    </message>
    <message>
        <source>the file holds more than %1 lines</source>
        <translation>ファイルが %1 行を超えています</translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation>%1 行目: </translation>
    </message>
    <message>
        <source>the date &quot;%1&quot;: %2</source>
        <translation>日付「%1」: %2</translation>
    </message>
    <message>
        <source>the name is not valid UTF-8</source>
        <translation>名前が正しい UTF-8 ではありません</translation>
    </message>
    <message>
        <source>the name of holiday %1 (%2) is not valid text</source>
        <translation>祝日 %1（%2）の名前が正しいテキストではありません</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>タブ</translation>
    </message>
    <message>
        <source>&quot;,&quot; or &quot;;&quot;</source>
        <translation>「,」または「;」</translation>
    </message>
    <message>
        <source>%1 as on line %2</source>
        <translation>%2 行目と同じ %1</translation>
    </message>
    <message>
        <source>expected the header &quot;%1&quot; or a date and a name separated by %2, the date as %3</source>
        <translation>見出し「%1」か、%2 で区切った日付と名前が必要です（日付は %3）</translation>
    </message>
    <message>
        <source>expected a date and a name separated by %1, the date as %2</source>
        <translation>%1 で区切った日付と名前が必要です（日付は %2）</translation>
    </message>
    <message>
        <source>found %1 fields (a name that holds %2 goes in double quotes)</source>
        <translation>フィールドが %1 個あります（%2 を含む名前は二重引用符で囲みます）</translation>
    </message>
    <message>
        <source>found 1 field (the line has %1 instead)</source>
        <translation>フィールドが 1 個です（この行には代わりに %1 があります）</translation>
    </message>
    <message>
        <source>found 1 field</source>
        <translation>フィールドが 1 個です</translation>
    </message>
    <message>
        <source>YYYY-MM-DD or %1</source>
        <translation>YYYY-MM-DD または %1</translation>
    </message>
    <message>
        <source>found &quot;%1&quot; as the date; </source>
        <translation>日付が「%1」です。</translation>
    </message>
    <message>
        <source>the file is written in UTF-16; save it as UTF-8 and import it again</source>
        <translation>ファイルが UTF-16 で書かれているため、UTF-8 で保存してからもう一度インポートしてください</translation>
    </message>
    <message>
        <source>the date is not valid UTF-8</source>
        <translation>日付が正しい UTF-8 ではありません</translation>
    </message>
</context>
<context>
    <name>HolidayFile</name>
    <message>
        <source>No holidays were loaded</source>
        <translation>祝日は読み込まれませんでした</translation>
    </message>
    <message>
        <source>1 holiday was loaded</source>
        <translation>祝日を 1 件読み込みました</translation>
    </message>
    <message>
        <source>%1 holidays were loaded</source>
        <translation>祝日を %1 件読み込みました</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>ファイルが空です</translation>
    </message>
    <message>
        <source>the file ends inside the holiday count</source>
        <translation>ファイルが祝日の件数の途中で終わっています</translation>
    </message>
    <message>
        <source>the holiday count is %1, expected 0 to %2</source>
        <translation>祝日の件数が %1 です（0～%2 のはずです）</translation>
    </message>
    <message>
        <source>the file ends before the date of holiday %1</source>
        <translation>ファイルが祝日 %1 の日付の前で終わっています</translation>
    </message>
    <message>
        <source>the file ends inside the date of holiday %1</source>
        <translation>ファイルが祝日 %1 の日付の途中で終わっています</translation>
    </message>
    <message>
        <source>the date of holiday %1 (%2) is not a day from 1 January 0001 to 31 December 9999</source>
        <translation>祝日 %1 の日付（%2）が 0001 年 1 月 1 日から 9999 年 12 月 31 日までの日ではありません</translation>
    </message>
    <message>
        <source>the file ends before the name of holiday %1</source>
        <translation>ファイルが祝日 %1 の名前の前で終わっています</translation>
    </message>
    <message>
        <source>the file ends inside the name length of holiday %1</source>
        <translation>ファイルが祝日 %1 の名前の長さの途中で終わっています</translation>
    </message>
    <message>
        <source>the name of holiday %1 has a length of %2 bytes</source>
        <translation>祝日 %1 の名前の長さが %2 バイトになっています</translation>
    </message>
    <message>
        <source>the file ends inside the name of holiday %1 (%2 bytes announced, %3 left)</source>
        <translation>ファイルが祝日 %1 の名前の途中で終わっています（%2 バイトのはずが残りは %3 バイト）</translation>
    </message>
    <message>
        <source>1 byte is left over after the last holiday</source>
        <translation>最後の祝日の後に 1 バイト余っています</translation>
    </message>
    <message>
        <source>%1 bytes are left over after the last holiday</source>
        <translation>最後の祝日の後に %1 バイト余っています</translation>
    </message>
    <message>
        <source>%1, and %2</source>
        <translation>%1。また、%2</translation>
    </message>
    <message>
        <source>no free name from &quot;%1.bak&quot; to &quot;%1.bak.%2&quot;</source>
        <translation>「%1.bak」から「%1.bak.%2」までに空いている名前がありません</translation>
    </message>
    <message>
        <source>Cannot read the holidays from &quot;%1&quot;: %2. No holidays were loaded. The file is left as it is, so holidays entered now are not saved until it is moved away or repaired.</source>
        <translation>「%1」から祝日を読み込めません: %2。祝日は読み込まれませんでした。ファイルはそのまま残すため、移動するか修復するまで、いま入力した祝日は保存されません。</translation>
    </message>
    <message>
        <source>The holiday file &quot;%1&quot; is damaged: it holds more than the %2 bytes a holiday file can. No holidays were loaded</source>
        <translation>祝日ファイル「%1」が破損しています: 祝日ファイルの上限の %2 バイトを超えています。祝日は読み込まれませんでした</translation>
    </message>
    <message>
        <source>; the damaged file was kept as &quot;%1&quot;.</source>
        <translation>。破損したファイルは「%1」として残しました。</translation>
    </message>
    <message>
        <source>; it could not be renamed aside (%1), so it is left as it is, and holidays entered now are not saved until it is moved away.</source>
        <translation>。名前を変えて退避できなかった（%1）ため、ファイルはそのまま残します。移動するまで、いま入力した祝日は保存されません。</translation>
    </message>
    <message>
        <source>The holiday file &quot;%1&quot; is damaged: %2. %3</source>
        <translation>祝日ファイル「%1」が破損しています: %2。%3</translation>
    </message>
    <message>
        <source>; a copy of the damaged file could not be kept (%1), so it will be replaced when the holidays are saved.</source>
        <translation>。破損したファイルのコピーを残せなかった（%1）ため、祝日を保存するときに置き換えられます。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large to be a holiday file</source>
        <translation>「%1」は祝日ファイルとしては大きすぎます</translation>
    </message>
    <message>
        <source>cannot read the holidays from &quot;%1&quot;: %2</source>
        <translation>「%1」から祝日を読み込めません: %2</translation>
    </message>
    <message>
        <source>The holiday file &quot;%1&quot; is damaged: %2. It was left as it is.</source>
        <translation>祝日ファイル「%1」が破損しています: %2。ファイルはそのまま残しました。</translation>
    </message>
    <message>
        <source>Cannot save the holidays to &quot;%1&quot;: %2. %3</source>
        <translation>祝日を「%1」に保存できません: %2。%3</translation>
    </message>
    <message>
        <source>The earlier file was left as it was.</source>
        <translation>元のファイルはそのまま残っています。</translation>
    </message>
    <message>
        <source>No file was written.</source>
        <translation>ファイルは書き込まれていません。</translation>
    </message>
</context>
<context>
    <name>HolidayIcs</name>
    <message>
        <source>it has no start (DTSTART)</source>
        <translation>開始（DTSTART）がありません</translation>
    </message>
    <message>
        <source>its start (DTSTART) is no date</source>
        <translation>開始（DTSTART）が日付ではありません</translation>
    </message>
    <message>
        <source>its start %1 is no day from 0001-01-01 to 9999-12-31</source>
        <translation>開始 %1 が 0001-01-01 から 9999-12-31 までの日ではありません</translation>
    </message>
    <message>
        <source>it has no name (SUMMARY)</source>
        <translation>名前（SUMMARY）がありません</translation>
    </message>
    <message>
        <source>the name is not valid UTF-8</source>
        <translation>名前が正しい UTF-8 ではありません</translation>
    </message>
    <message>
        <source>its end %1 is no day from 0001-01-01 to 9999-12-31</source>
        <translation>終了 %1 が 0001-01-01 から 9999-12-31 までの日ではありません</translation>
    </message>
    <message>
        <source>it lasts %1 days; a holiday lasts at most %2</source>
        <translation>%1 日間続きます。祝日は最長 %2 日です</translation>
    </message>
    <message>
        <source>it lasts beyond 9999-12-31</source>
        <translation>9999-12-31 を越えて続きます</translation>
    </message>
    <message>
        <source>the file holds more than %1 holidays</source>
        <translation>ファイルに %1 件を超える祝日があります</translation>
    </message>
    <message>
        <source>event %1</source>
        <translation>イベント %1</translation>
    </message>
    <message>
        <source>event %1 (&quot;%2&quot;)</source>
        <translation>イベント %1（「%2」）</translation>
    </message>
    <message>
        <source>it is not a text file</source>
        <translation>テキストファイルではありません</translation>
    </message>
    <message>
        <source>it is not an iCalendar file (it does not begin with BEGIN:VCALENDAR)</source>
        <translation>iCalendar ファイルではありません（BEGIN:VCALENDAR で始まっていません）</translation>
    </message>
    <message>
        <source>it is not an iCalendar file libical can read</source>
        <translation>libical が読める iCalendar ファイルではありません</translation>
    </message>
    <message>
        <source>libical could not build the calendar</source>
        <translation>libical がカレンダーを作成できませんでした</translation>
    </message>
    <message>
        <source>the name of holiday %1 (%2) is not valid text</source>
        <translation>祝日 %1（%2）の名前が正しいテキストではありません</translation>
    </message>
    <message>
        <source>holiday %1 is stored as %2, after the year %3, the last that libical writes; export it as CSV instead</source>
        <translation>祝日 %1 は %2 として保存されており、libical が書き出せる最後の年 %3 より後です。代わりに CSV でエクスポートしてください</translation>
    </message>
    <message>
        <source>libical cannot read its %1 (it would leave it out)</source>
        <translation>libical が %1 を読み取れません（黙って省かれてしまいます）</translation>
    </message>
    <message>
        <source>it has an EXRULE, which iCalendar no longer has; leave its days out with EXDATE instead</source>
        <translation>iCalendar で廃止された EXRULE があります。代わりに EXDATE で日を除いてください</translation>
    </message>
    <message>
        <source>its RRULE finds too few days in the years it spans; the rules of a calendar may look at %1 days in all</source>
        <translation>RRULE が対象の年数に対して見つける日が少なすぎます。1 つのカレンダーの規則が調べられる日は合計 %1 日までです</translation>
    </message>
</context>
<context>
    <name>HolidayList</name>
    <message>
        <source>The list is full: it holds %1 holidays. Delete one before adding another.</source>
        <translation>リストがいっぱいです（祝日 %1 件）。追加する前に 1 件削除してください。</translation>
    </message>
</context>
<context>
    <name>HolidayTransfer</name>
    <message>
        <source>the name is empty</source>
        <translation>名前が空です</translation>
    </message>
    <message>
        <source>the name holds a control character (such as a line break or a tab)</source>
        <translation>名前に制御文字（改行やタブなど）が含まれています</translation>
    </message>
    <message>
        <source>the name holds characters the system&apos;s code page cannot hold</source>
        <translation>名前にシステムのコードページで表せない文字が含まれています</translation>
    </message>
    <message>
        <source>the name is %1 bytes long; at most %2 fit</source>
        <translation>名前が %1 バイトあります。入るのは最大 %2 バイトです</translation>
    </message>
    <message>
        <source>no holidays</source>
        <translation>祝日 0 件</translation>
    </message>
    <message>
        <source>1 holiday</source>
        <translation>祝日 1 件</translation>
    </message>
    <message>
        <source>%1 holidays</source>
        <translation>祝日 %1 件</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>1 timed event</source>
        <translation>時刻付きのイベント 1 件</translation>
    </message>
    <message>
        <source>%1 timed events</source>
        <translation>時刻付きのイベント %1 件</translation>
    </message>
    <message>
        <source>1 event that does not come back on the same day every year</source>
        <translation>毎年同じ日にならないイベント 1 件</translation>
    </message>
    <message>
        <source>%1 events that do not come back on the same day every year</source>
        <translation>毎年同じ日にならないイベント %1 件</translation>
    </message>
    <message>
        <source> Skipped %1.</source>
        <translation>%1は読み飛ばしました。</translation>
    </message>
    <message>
        <source> of %1</source>
        <translation>%1 年の</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no holidays%2; nothing was imported.</source>
        <translation>「%1」には%2祝日がありません。何もインポートしていません。</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: it holds %2%3, %4 on days the list does not hold, and the list has room for %5 more (it holds %6 of %7). Nothing was imported.</source>
        <translation>「%1」をインポートできません: %3%2が含まれ、そのうち %4 件はリストにない日付ですが、リストにはあと %5 件しか入りません（%7 件中 %6 件を使用）。何もインポートしていません。</translation>
    </message>
    <message>
        <source>Imported %1%2 from &quot;%3&quot;: %4 added, %5 renamed, %6 already in the list.</source>
        <translation>「%3」から%2%1をインポートしました: 追加 %4 件、名前の変更 %5 件、登録済み %6 件。</translation>
    </message>
    <message>
        <source>Imported %1%2 from &quot;%3&quot;: %4 added, %5 renamed.</source>
        <translation>「%3」から%2%1をインポートしました: 追加 %4 件、名前の変更 %5 件。</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: %2. Nothing was imported.</source>
        <translation>「%1」をインポートできません: %2。何もインポートしていません。</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>何もインポートしていません。</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>%1 MiB を超えています</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>そのようなファイルはありません</translation>
    </message>
    <message>
        <source>it is a holiday list (%1), not a file to export to</source>
        <translation>エクスポート先のファイルではなく祝日リスト（%1）です</translation>
    </message>
    <message>
        <source>Exported %1 to &quot;%2&quot;.</source>
        <translation>%1を「%2」にエクスポートしました。</translation>
    </message>
    <message>
        <source>d MMMM</source>
        <extracomment>The form of a day and month without the year (QDate&apos;s format letters): &quot;d. MMMM&quot; in German.</extracomment>
        <translation>M月d日</translation>
    </message>
    <message>
        <source>Imported %1%2 from &quot;%3&quot;: %4 added, %5 renamed, %7 moved, %6 already in the list.</source>
        <translation>「%3」から%2%1をインポートしました: 追加 %4 件、名前の変更 %5 件、移動 %7 件、登録済み %6 件。</translation>
    </message>
    <message>
        <source>Imported %1%2 from &quot;%3&quot;: %4 added, %5 renamed, %7 moved.</source>
        <translation>「%3」から%2%1をインポートしました: 追加 %4 件、名前の変更 %5 件、移動 %7 件。</translation>
    </message>
    <message>
        <source>%1 moved from %2 to %3</source>
        <translation>%1を%2から%3へ移動</translation>
    </message>
    <message>
        <source> %1.</source>
        <translation>%1。</translation>
    </message>
    <message>
        <source> %1 names more than one holiday, so it was not moved: check the list for days it no longer falls on.</source>
        <translation>%1は複数の祝日の名前なので、移動しませんでした。当たらなくなった日がリストに残っていないか確認してください。</translation>
    </message>
    <message>
        <source> %1 name more than one holiday each, so they were not moved: check the list for days they no longer fall on.</source>
        <translation>%1はそれぞれ複数の祝日の名前なので、移動しませんでした。当たらなくなった日がリストに残っていないか確認してください。</translation>
    </message>
    <message>
        <source> %1 falls on another day each year: import again for another year, or keep the file as a calendar, which counts each year&apos;s own dates (&quot;Calendars…&quot; in the holiday list&apos;s menu, or periodix calendars add &quot;%2&quot;).</source>
        <translation>%1は毎年違う日になります。別の年についてもう一度インポートするか、ファイルをカレンダーとして保持すれば各年の日付で数えます（祝日リストのメニューの「カレンダー…」、または periodix calendars add &quot;%2&quot;）。</translation>
    </message>
    <message>
        <source> %1 fall on another day each year: import again for another year, or keep the file as a calendar, which counts each year&apos;s own dates (&quot;Calendars…&quot; in the holiday list&apos;s menu, or periodix calendars add &quot;%2&quot;).</source>
        <translation>%1は毎年違う日になります。別の年についてもう一度インポートするか、ファイルをカレンダーとして保持すれば各年の日付で数えます（祝日リストのメニューの「カレンダー…」、または periodix calendars add &quot;%2&quot;）。</translation>
    </message>
</context>
<context>
    <name>IcsLimits</name>
    <message>
        <source>line %1 is longer than %2 bytes</source>
        <translation>%1 行目が %2 バイトを超えています</translation>
    </message>
    <message>
        <source>line %1 has more than %2 parameters</source>
        <translation>%1 行目のパラメーターが %2 個を超えています</translation>
    </message>
    <message>
        <source>line %1 nests components more than %2 deep</source>
        <translation>%1 行目でコンポーネントの入れ子が %2 段を超えています</translation>
    </message>
    <message>
        <source>it has more than %1 lines, folded ones counted one by one</source>
        <translation>%1 行を超えています（折り返した行も 1 行ずつ数えます）</translation>
    </message>
    <message>
        <source>it has more than %1 lines</source>
        <translation>%1 行を超えています</translation>
    </message>
    <message>
        <source>line %1 has more than %2 values (commas that no backslash escapes part them)</source>
        <translation>%1 行目の値が %2 個を超えています（バックスラッシュでエスケープされていないコンマが値を区切ります）</translation>
    </message>
    <message>
        <source>it has more than %1 values (a line has one, and one more for each comma that no backslash escapes)</source>
        <translation>値が %1 個を超えています（1 行に 1 個、さらにエスケープされていないコンマごとに 1 個と数えます）</translation>
    </message>
    <message>
        <source>it has more than %1 parameters (a line&apos;s counted once for each of its values)</source>
        <translation>パラメーターが %1 個を超えています（各行のパラメーターは値の数だけ数えます）</translation>
    </message>
</context>
<context>
    <name>IcsRecurrence</name>
    <message>
        <source>its %1 repeats it more often than daily (FREQ=%2)</source>
        <translation>%1 が 1 日より短い間隔で繰り返します（FREQ=%2）</translation>
    </message>
    <message>
        <source>its %1 has no frequency (FREQ)</source>
        <translation>%1 に頻度（FREQ）がありません</translation>
    </message>
    <message>
        <source>its %1 is for another calendar than the Gregorian (RSCALE)</source>
        <translation>%1 がグレゴリオ暦以外の暦のものです（RSCALE）</translation>
    </message>
    <message>
        <source>its %1 moves the days that a month lacks (SKIP), which the program does not do</source>
        <translation>%1 が月にない日を移動させます（SKIP）。この処理には対応していません</translation>
    </message>
    <message>
        <source>its %1 has no valid INTERVAL or COUNT</source>
        <translation>%1 の INTERVAL または COUNT が正しくありません</translation>
    </message>
    <message>
        <source>its %1 ends on a day that does not exist (UNTIL)</source>
        <translation>%1 の終了日（UNTIL）が存在しない日です</translation>
    </message>
    <message>
        <source>its %1 names hours, minutes or seconds (BYHOUR, BYMINUTE, BYSECOND), which an all-day event has not</source>
        <translation>%1 に時・分・秒の指定（BYHOUR、BYMINUTE、BYSECOND）がありますが、終日のイベントには時刻がありません</translation>
    </message>
    <message>
        <source>its %1 has a value out of range in %2</source>
        <translation>%1 の %2 に範囲外の値があります</translation>
    </message>
    <message>
        <source>its %1 has %2, which FREQ=%3 does not allow</source>
        <translation>%1 に FREQ=%3 では使えない %2 があります</translation>
    </message>
    <message>
        <source>its %1 numbers weekdays in BYDAY, which FREQ=%2 does not allow</source>
        <translation>%1 の BYDAY に番号付きの曜日がありますが、FREQ=%2 では使えません</translation>
    </message>
    <message>
        <source>its %1 numbers weekdays in BYDAY beside BYWEEKNO, which iCalendar does not allow</source>
        <translation>%1 の BYDAY に番号付きの曜日が BYWEEKNO と一緒にありますが、iCalendar では認められていません</translation>
    </message>
</context>
<context>
    <name>IsoDate</name>
    <message>
        <source>expected a date as YYYY-MM-DD</source>
        <translation>YYYY-MM-DD 形式の日付が必要です</translation>
    </message>
    <message>
        <source>the year is 0000; years run from 0001 to 9999</source>
        <translation>年が 0000 です。年は 0001 から 9999 までです</translation>
    </message>
    <message>
        <source>the month is %1; months run from 01 to 12</source>
        <translation>月が %1 です。月は 01 から 12 までです</translation>
    </message>
    <message>
        <source>there is no day %1 in %2-%3</source>
        <translation>%2-%3 に %1 日はありません</translation>
    </message>
</context>
<context>
    <name>KeptCalendars</name>
    <message>
        <source>%1 has no holidays for %2: those days are counted as ordinary days</source>
        <translation>%1には%2の祝日がありません: その日は通常の日として数えます</translation>
    </message>
    <message>
        <source> and </source>
        <translation>と</translation>
    </message>
    <message>
        <source>%1 has no holidays: its days are counted as ordinary days</source>
        <translation>%1には祝日がありません: その日は通常の日として数えます</translation>
    </message>
    <message>
        <source>%1 has holidays for %2 only: days of other years are counted as ordinary days</source>
        <translation>%1には%2の祝日しかありません: ほかの年の日は通常の日として数えます</translation>
    </message>
    <message>
        <source>every year</source>
        <translation>毎年</translation>
    </message>
    <message>
        <source>no year</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>cannot keep &quot;%1&quot;: the name of a calendar to keep may not begin with a dot</source>
        <translation>「%1」を保持できません: 保持するカレンダーの名前はドットで始められません</translation>
    </message>
    <message>
        <source>cannot make the folder &quot;%1&quot;: %2</source>
        <translation>フォルダー「%1」を作成できません: %2</translation>
    </message>
    <message>
        <source>cannot read the kept calendar &quot;%1&quot;: %2</source>
        <translation>保持しているカレンダー「%1」を読み込めません: %2</translation>
    </message>
    <message>
        <source>cannot keep the calendar &quot;%1&quot;: %2</source>
        <translation>カレンダー「%1」を保持できません: %2</translation>
    </message>
    <message>
        <source>it keeps none</source>
        <translation>保持しているカレンダーはありません</translation>
    </message>
    <message>
        <source>it keeps %1</source>
        <translation>保持しているのは %1 です</translation>
    </message>
    <message>
        <source>no calendar &quot;%1&quot; is kept in &quot;%2&quot;; %3</source>
        <translation>「%2」にカレンダー「%1」は保持されていません。%3</translation>
    </message>
    <message>
        <source>cannot remove the kept calendar &quot;%1&quot;: %2</source>
        <translation>保持しているカレンダー「%1」を削除できません: %2</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>There is not enough memory to finish this.</source>
        <translation>これを終えるためのメモリーが足りません。</translation>
    </message>
</context>
<context>
    <name>Runtime</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>「%1」は正しい整数ではありません</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>製品</translation>
    </message>
    <message>
        <source>Periodix picture</source>
        <translation>Periodix の画像</translation>
    </message>
    <message>
        <source>Product Name: Periodix</source>
        <translation>製品名: Periodix</translation>
    </message>
    <message>
        <source>Version: 1.0 May 2001</source>
        <translation>バージョン: 1.0（2001 年 5 月）</translation>
    </message>
    <message>
        <source>Author: the Periodix developers</source>
        <translation>作者: Periodix 開発者</translation>
    </message>
    <message>
        <source>Comments: None</source>
        <translation>コメント: なし</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>ホームページ</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>連絡先</translation>
    </message>
    <message>
        <source>Short instruction</source>
        <translation>簡単な使い方</translation>
    </message>
    <message>
        <source>Short instruction text</source>
        <translation>簡単な使い方の本文</translation>
    </message>
    <message>
        <source>Conditions of use</source>
        <translation>利用条件</translation>
    </message>
    <message>
        <source>Conditions of use text</source>
        <translation>利用条件の本文</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Home page: </source>
        <translation>ホームページ: </translation>
    </message>
    <message>
        <source>Contact: </source>
        <translation>連絡先: </translation>
    </message>
</context>
<context>
    <name>TBitBtn</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TCalendarsDialog</name>
    <message>
        <source>Kept calendars</source>
        <translation>保持しているカレンダー</translation>
    </message>
    <message>
        <source>Each kept calendar counts its holidays on their exact dates, besides the yearly list. A copy of each file is kept in the folder. A calendar file dropped on the list is kept too.</source>
        <translation>保持している各カレンダーは、年ごとのリストとは別に、祝日を正確な日付で数えます。各ファイルのコピーはフォルダーに保存されます。リストにドロップしたカレンダーファイルも保持されます。</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>カレンダー</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>日数</translation>
    </message>
    <message>
        <source>&amp;Add…</source>
        <translation>追加(&amp;A)…</translation>
    </message>
    <message>
        <source>Add a calendar</source>
        <translation>カレンダーを追加</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>Remove the selected calendar</source>
        <translation>選択したカレンダーを削除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds the holidays of %2 years, and the yearly list keeps one date a holiday for every year.</source>
        <translation>「%1」には%2年分の祝日があります。年ごとのリストは、祝日ごとに毎年同じ日付を1つだけ保持します。</translation>
    </message>
    <message>
        <source>&amp;Keep as a calendar (exact dates, %1)</source>
        <translation>カレンダーとして保持する（正確な日付、%1）(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Import one year into the yearly list</source>
        <translation>1年分を年ごとのリストにインポートする(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>年(&amp;Y):</translation>
    </message>
    <message>
        <source>Year to import</source>
        <translation>インポートする年</translation>
    </message>
</context>
<context>
    <name>TDateTimePicker</name>
    <message>
        <source>&quot;%1&quot; is not a date.</source>
        <translation>「%1」は日付ではありません。</translation>
    </message>
    <message>
        <source>%1 is out of range: choose a date from %2.</source>
        <translation>%1 は範囲外です。%2 の日付を選んでください。</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1～%2</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>カレンダー</translation>
    </message>
    <message>
        <source>%1, calendar</source>
        <translation>%1、カレンダー</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>initial date of period</source>
        <translation>期間の開始日</translation>
    </message>
    <message>
        <source>to</source>
        <translation>から</translation>
    </message>
    <message>
        <source>end date of period</source>
        <translation>期間の終了日</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>イコール</translation>
    </message>
    <message>
        <source>Click here for entering an amount of days </source>
        <translation>ここをクリックして日数を入力します</translation>
    </message>
    <message>
        <source>Days in the period</source>
        <translation>期間の日数</translation>
    </message>
    <message>
        <source>start date of the shift</source>
        <translation>起算日</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>プラス</translation>
    </message>
    <message>
        <source>Days to shift</source>
        <translation>ずらす日数</translation>
    </message>
    <message>
        <source>Date reached</source>
        <translation>到達日</translation>
    </message>
    <message>
        <source>this period includes with:</source>
        <translation>この期間に含めるもの:</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>日曜日</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>月曜日</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>火曜日</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>水曜日</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>木曜日</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>金曜日</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>土曜日</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Sundays counted</source>
        <translation>数えた日曜日</translation>
    </message>
    <message>
        <source>Mondays counted</source>
        <translation>数えた月曜日</translation>
    </message>
    <message>
        <source>Tuesdays counted</source>
        <translation>数えた火曜日</translation>
    </message>
    <message>
        <source>Wednesdays counted</source>
        <translation>数えた水曜日</translation>
    </message>
    <message>
        <source>Thursdays counted</source>
        <translation>数えた木曜日</translation>
    </message>
    <message>
        <source>Fridays counted</source>
        <translation>数えた金曜日</translation>
    </message>
    <message>
        <source>Saturdays counted</source>
        <translation>数えた土曜日</translation>
    </message>
    <message>
        <source>Holidays met</source>
        <translation>該当した祝日</translation>
    </message>
    <message>
        <source>Holidays in the period</source>
        <translation>期間中の祝日</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>List holidays</source>
        <translation>祝日一覧</translation>
    </message>
    <message>
        <source>To input list of annual holidays</source>
        <translation>毎年の祝日の一覧を入力します</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Sunday</source>
        <comment>weekday box caption</comment>
        <translation>日曜日</translation>
    </message>
    <message>
        <source>Monday</source>
        <comment>weekday box caption</comment>
        <translation>月曜日</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <comment>weekday box caption</comment>
        <translation>火曜日</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <comment>weekday box caption</comment>
        <translation>水曜日</translation>
    </message>
    <message>
        <source>Thursday</source>
        <comment>weekday box caption</comment>
        <translation>木曜日</translation>
    </message>
    <message>
        <source>Friday</source>
        <comment>weekday box caption</comment>
        <translation>金曜日</translation>
    </message>
    <message>
        <source>Saturday</source>
        <comment>weekday box caption</comment>
        <translation>土曜日</translation>
    </message>
    <message>
        <source>The kept calendars are not counted: %1.</source>
        <translation>保持しているカレンダーは数えていません: %1。</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1。</translation>
    </message>
    <message>
        <source>Some kept calendars have no holidays for years of this period: those days are counted as ordinary days.</source>
        <translation>保持しているカレンダーの一部には、この期間の年の祝日がありません: その日は通常の日として数えます。</translation>
    </message>
    <message>
        <source>The kept calendars are not counted.</source>
        <translation>保持しているカレンダーは数えていません。</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Holidays</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Attention. Year in this program is not taken into consideration. Dates of holidays carried in this year will act next years. It is also considered that holidays of this year were in previous years.</source>
        <translation>注意: このプログラムでは年を考慮しません。今年入力した祝日の日付は翌年以降にも適用され、前年以前にも同じ祝日があったものとみなします。</translation>
    </message>
    <message>
        <source> Add holiday in list</source>
        <translation> 祝日を追加</translation>
    </message>
    <message>
        <source>Add holiday in list</source>
        <translation>祝日を一覧に追加</translation>
    </message>
    <message>
        <source>Delete holiday from list</source>
        <translation>祝日を一覧から削除</translation>
    </message>
    <message>
        <source>Import holidays</source>
        <translation>祝日のインポート</translation>
    </message>
    <message>
        <source>Holiday files (*.ics *.csv)</source>
        <translation>祝日ファイル (*.ics *.csv)</translation>
    </message>
    <message>
        <source>Export holidays</source>
        <translation>祝日のエクスポート</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Import holidays…</source>
        <translation>祝日をインポート…</translation>
    </message>
    <message>
        <source>Export holidays…</source>
        <translation>祝日をエクスポート…</translation>
    </message>
    <message>
        <source>The holidays were not saved: &quot;%1&quot; could not be read when Periodix started, so it is left as it is. Move it away or repair it, and the holidays can be saved.</source>
        <translation>祝日は保存されませんでした: Periodix の起動時に「%1」を読み込めなかったため、そのまま残しています。移動するか修復すれば、祝日を保存できます。</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: only iCalendar (.ics) and CSV (.csv) files hold holidays.</source>
        <translation>「%1」をインポートできません: 祝日を含むのは iCalendar (.ics) と CSV (.csv) のファイルだけです。</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: %2. Nothing was imported.</source>
        <translation>「%1」をインポートできません: %2。何もインポートしていません。</translation>
    </message>
    <message>
        <source>Cannot export to &quot;%1&quot;: the name must end in .ics or .csv.</source>
        <translation>「%1」にエクスポートできません: 名前は .ics か .csv で終わる必要があります。</translation>
    </message>
    <message>
        <source>Cannot export the holidays to &quot;%1&quot;: %2. No file was changed.</source>
        <translation>祝日を「%1」にエクスポートできません: %2。ファイルは変更されていません。</translation>
    </message>
    <message>
        <source>Periodix holidays</source>
        <translation>Periodix 祝日</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Change holiday…</source>
        <translation>祝日を変更…</translation>
    </message>
    <message>
        <source>Delete holiday</source>
        <translation>祝日を削除</translation>
    </message>
    <message>
        <source>add &quot;%1&quot;</source>
        <translation>「%1」の追加</translation>
    </message>
    <message>
        <source>&quot;%1&quot; added</source>
        <translation>「%1」を追加しました</translation>
    </message>
    <message>
        <source>rename &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>「%1」から「%2」への名前の変更</translation>
    </message>
    <message>
        <source>&quot;%1&quot; renamed to &quot;%2&quot;</source>
        <translation>「%1」の名前を「%2」に変更しました</translation>
    </message>
    <message>
        <source>delete &quot;%1&quot;</source>
        <translation>「%1」の削除</translation>
    </message>
    <message>
        <source>&quot;%1&quot; deleted</source>
        <translation>「%1」を削除しました</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2)</source>
        <translation>「%1」（%2）</translation>
    </message>
    <message>
        <source>The list already holds %1 on the same day and month. Replace it with &quot;%2&quot;?</source>
        <translation>一覧には同じ月日に%1がすでにあります。「%2」で置き換えますか？</translation>
    </message>
    <message>
        <source>The list already holds %1 on the same day and month. Replace them with &quot;%2&quot;?</source>
        <translation>一覧には同じ月日に%1がすでにあります。これらをすべて「%2」で置き換えますか？</translation>
    </message>
    <message>
        <source>change &quot;%1&quot;</source>
        <translation>「%1」の変更</translation>
    </message>
    <message>
        <source>&quot;%1&quot; changed to &quot;%2&quot; on %3</source>
        <translation>「%1」を %3 の「%2」に変更しました</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置き換える</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>元に戻しました: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>やり直しました: %1</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>元に戻す: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>やり直す: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>import &quot;%1&quot;</source>
        <translation>「%1」のインポート</translation>
    </message>
    <message>
        <source>Keep a calendar</source>
        <translation>カレンダーを保持</translation>
    </message>
    <message>
        <source>Calendars…</source>
        <translation>カレンダー…</translation>
    </message>
    <message>
        <source>Enter or F2 changes the selected holiday, Delete deletes it, Ctrl+Z undoes the last change and Ctrl+Shift+Z makes it again. Import and export through the context menu (right-click, Shift+F10 or the Menu key): holidays from an iCalendar (.ics) or CSV (.csv) file, or the list to one. A holiday file dropped here is imported. &quot;Calendars…&quot; in the same menu keeps calendar files whose holidays count on their exact dates, Easter Monday on each year&apos;s own day.</source>
        <translation>Enter か F2 で選んだ祝日を変更し、Delete で削除します。Ctrl+Z で直前の変更を元に戻し、Ctrl+Shift+Z でやり直します。コンテキストメニュー（右クリック、Shift+F10 またはメニューキー）から、iCalendar (.ics) や CSV (.csv) ファイルの祝日の読み込みと、一覧の書き出しができます。ここにドロップした祝日ファイルは読み込まれます。同じメニューの「カレンダー…」で、祝日を正確な日付で数えるカレンダーファイルを保持できます（復活祭の月曜日も各年の日付で）。</translation>
    </message>
    <message>
        <source>The kept calendars cannot be listed: %1.</source>
        <translation>保持しているカレンダーを一覧にできません: %1。</translation>
    </message>
    <message>
        <source>The calendar was not kept: %1.</source>
        <translation>カレンダーは保持されませんでした: %1。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is kept as a calendar in place of the one of that name kept before: %2 days of %3, each counted on its own date.</source>
        <translation>「%1」をカレンダーとして保持しました（同じ名前で保持していたものと置き換えました）: %3 の %2 日、それぞれその日付で数えます。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is kept as a calendar: %2 days of %3, each counted on its own date.</source>
        <translation>「%1」をカレンダーとして保持しました: %3 の %2 日、それぞれその日付で数えます。</translation>
    </message>
    <message>
        <source>The yearly list also holds %1, which the calendar puts on other days in other years; on one day every year, they count where the calendar has no holiday. Remove them from the yearly list?</source>
        <translation>年ごとのリストには%1もあります。カレンダーではほかの年に別の日になる祝日です。毎年同じ日に数えると、カレンダーに祝日がない日に数えてしまいます。年ごとのリストから削除しますか？</translation>
    </message>
    <message>
        <source>Remove them</source>
        <translation>削除する</translation>
    </message>
    <message>
        <source>Keep them</source>
        <translation>残す</translation>
    </message>
    <message>
        <source>remove the yearly entries &quot;%1&quot; contradicts</source>
        <translation>「%1」と食い違う年ごとの項目の削除</translation>
    </message>
    <message>
        <source>%1 removed from the yearly list</source>
        <translation>%1を年ごとのリストから削除しました</translation>
    </message>
    <message>
        <source>Stop counting the kept calendar &quot;%1&quot;? Its copy in the folder is removed; the file it was kept from is not touched.</source>
        <translation>保持しているカレンダー「%1」を数えるのをやめますか？フォルダー内のコピーは削除されます。元のファイルはそのままです。</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>The calendar was not removed: %1.</source>
        <translation>カレンダーは削除されませんでした: %1。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; removed</source>
        <translation>「%1」を削除しました</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Point holiday and date</source>
        <translation>祝日と日付の指定</translation>
    </message>
    <message>
        <source>Date of holiday</source>
        <translation>祝日の日付</translation>
    </message>
    <message>
        <source>Enter name of holiday below</source>
        <translation>祝日の名前を下に入力</translation>
    </message>
    <message>
        <source>Name of holiday</source>
        <translation>祝日の名前</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TMemo</name>
    <message>
        <source>Text exceeds memo capacity</source>
        <translation>テキストが入力欄の容量を超えています</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>ファイル %1 を開けません</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>ファイル %1 を作成できません</translation>
    </message>
</context>
<context>
    <name>TMonthCalendar</name>
    <message>
        <source>Month and year</source>
        <translation>年月</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>前の月</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>次の月</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Typed: %1</source>
        <translation>入力中: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date.</source>
        <translation>「%1」は日付ではありません。</translation>
    </message>
    <message>
        <source>%1 is out of range: choose a date from %2 to %3.</source>
        <translation>%1 は範囲外です。%2～%3 の日付を選んでください。</translation>
    </message>
</context>
<context>
    <name>TUpDown</name>
    <message>
        <source>Increase</source>
        <translation>増やす</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>減らす</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>there is no such file</source>
        <translation>そのようなファイルはありません</translation>
    </message>
</context>
<context>
    <name>UserFolder</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 を読み込めません: %2</translation>
    </message>
    <message>
        <source>Cannot create file %1: %2</source>
        <translation>ファイル %1 を作成できません: %2</translation>
    </message>
    <message>
        <source>Cannot find %1 among the program&apos;s files in %2.</source>
        <translation>%2 にあるプログラムのファイルの中に %1 が見つかりません。</translation>
    </message>
    <message>
        <source>Cannot create the folder %1: %2</source>
        <translation>フォルダー %1 を作成できません: %2</translation>
    </message>
    <message>
        <source>No folder for your data was found.</source>
        <translation>データ用のフォルダーが見つかりませんでした。</translation>
    </message>
    <message>
        <source>Cannot work in the folder %1.</source>
        <translation>フォルダー %1 で作業できません。</translation>
    </message>
</context>
<context>
    <name>WindowService</name>
    <message>
        <source>It cannot be brought to the front: %1.</source>
        <translation>前面に表示できません: %1。</translation>
    </message>
    <message>
        <source>%1 cannot be used (%2)</source>
        <translation>%1 を使用できません (%2)</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 はフォルダーではありません</translation>
    </message>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 は別のユーザーのものです</translation>
    </message>
    <message>
        <source>other users can enter %1 (its permissions are %2, not 700)</source>
        <translation>他のユーザーが %1 に入れます (権限が 700 ではなく %2 です)</translation>
    </message>
    <message>
        <source>%1 cannot be made (%2)</source>
        <translation>%1 を作成できません (%2)</translation>
    </message>
    <message>
        <source>the path %1 is too long for a socket</source>
        <translation>パス %1 はソケットには長すぎます</translation>
    </message>
    <message>
        <source>no Periodix window listens at %1</source>
        <translation>%1 で待ち受けている Periodix ウィンドウはありません</translation>
    </message>
    <message>
        <source>%1 is not a socket</source>
        <translation>%1 はソケットではありません</translation>
    </message>
    <message>
        <source>%1 cannot be reached (%2)</source>
        <translation>%1 に接続できません (%2)</translation>
    </message>
    <message>
        <source>the program listening at %1 runs as another user</source>
        <translation>%1 で待ち受けているプログラムは別のユーザーとして動いています</translation>
    </message>
    <message>
        <source>the window at %1 did not answer</source>
        <translation>%1 のウィンドウが応答しませんでした</translation>
    </message>
    <message>
        <source>something else is in the way at %1</source>
        <translation>%1 に別のものがあります</translation>
    </message>
    <message>
        <source>the socket %1 cannot be made (%2)</source>
        <translation>ソケット %1 を作成できません (%2)</translation>
    </message>
    <message>
        <source>the window that owns %1 on the session bus did not answer (%2)</source>
        <translation>セッションバスで %1 を持つウィンドウが応答しませんでした (%2)</translation>
    </message>
    <message>
        <source>no Periodix window owns the name %1 on the session bus</source>
        <translation>セッションバスで名前 %1 を持つ Periodix ウィンドウはありません</translation>
    </message>
    <message>
        <source>the session bus refused the object %1 (%2)</source>
        <translation>セッションバスがオブジェクト %1 を拒否しました (%2)</translation>
    </message>
    <message>
        <source>the name %1 on the session bus is held by process %2</source>
        <translation>セッションバスの名前 %1 はプロセス %2 が持っています</translation>
    </message>
    <message>
        <source>the session bus refused the name %1 (%2)</source>
        <translation>セッションバスが名前 %1 を拒否しました (%2)</translation>
    </message>
    <message>
        <source>a later start in %1 cannot bring this window to the front: %2. The window works on.</source>
        <translation>%1 での後からの起動はこのウィンドウを前面に表示できません: %2。ウィンドウはこのまま動作します。</translation>
    </message>
</context>
</TS>
