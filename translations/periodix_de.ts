<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Files</name>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is a named pipe, not a file</source>
        <translation>es ist eine benannte Pipe, keine Datei</translation>
    </message>
    <message>
        <source>it is a device, not a file</source>
        <translation>es ist ein Gerät, keine Datei</translation>
    </message>
    <message>
        <source>it is a socket, not a file</source>
        <translation>es ist ein Socket, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is a symbolic link that leads round in a circle</source>
        <translation>es ist eine symbolische Verknüpfung, die im Kreis führt</translation>
    </message>
    <message>
        <source>it holds %1 bytes or more, more than the %2 bytes it may</source>
        <translation>es enthält %1 Bytes oder mehr, mehr als die erlaubten %2 Bytes</translation>
    </message>
    <message>
        <source>it is a symbolic link in &quot;%1&quot;, a folder other users can write to, and the link or the folder is not yours, so it is not followed</source>
        <translation>es ist eine symbolische Verknüpfung in „%1“, einem Ordner, in den andere Benutzer schreiben dürfen, und die Verknüpfung oder der Ordner gehört nicht Ihnen; daher wird ihr nicht gefolgt</translation>
    </message>
    <message>
        <source>it is a named pipe that no program reads</source>
        <translation>es ist eine benannte Pipe, aus der kein Programm liest</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation>zum Lesen ist nicht genug Speicher frei</translation>
    </message>
    <message>
        <source>it is a link to &quot;%1&quot;, which does not exist</source>
        <translation>es ist eine Verknüpfung auf „%1“, das es nicht gibt</translation>
    </message>
    <message>
        <source>it is closed</source>
        <translation>es ist geschlossen</translation>
    </message>
    <message>
        <source>no file name was given</source>
        <translation>es wurde kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>another write in its folder does not finish</source>
        <translation>ein anderer Schreibvorgang in seinem Ordner wird nicht fertig</translation>
    </message>
</context>
<context>
    <name>FolderLock</name>
    <message>
        <source>The holidays of %1 are in use by another Periodix command (process %2).</source>
        <translation>Die Feiertage von %1 werden gerade von einem anderen Periodix-Befehl verwendet (Prozess %2).</translation>
    </message>
    <message>
        <source>The holidays of %1 are open in Periodix on %2.</source>
        <translation>Die Feiertage von %1 sind in Periodix auf %2 geöffnet.</translation>
    </message>
    <message>
        <source>The holidays of %1 are open in another Periodix window.</source>
        <translation>Die Feiertage von %1 sind in einem anderen Periodix-Fenster geöffnet.</translation>
    </message>
    <message>
        <source>the folder is on a read-only file system</source>
        <translation>der Ordner liegt auf einem schreibgeschützten Dateisystem</translation>
    </message>
    <message>
        <source>there is no permission to create %1 there</source>
        <translation>es fehlt die Berechtigung, dort %1 anzulegen</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>The holidays of %1 cannot be locked.</source>
        <translation>Die Feiertage von %1 können nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>The holidays of %1 cannot be locked: %2.</source>
        <translation>Die Feiertage von %1 können nicht gesperrt werden: %2.</translation>
    </message>
    <message>
        <source>The holidays of %1 are held by user %2: the lock %3 is theirs, and only they or an administrator can remove it.</source>
        <translation>Die Feiertage von %1 sind vom Benutzer %2 gesperrt: die Sperrdatei %3 gehört diesem Benutzer, und nur er oder ein Administrator kann sie entfernen.</translation>
    </message>
</context>
<context>
    <name>HolidayCsv</name>
    <message>
        <source>line %1: a quoted field is not closed</source>
        <translation>Zeile %1: ein Feld in Anführungszeichen wird nicht geschlossen</translation>
    </message>
    <message>
        <source>line %1: text follows the closing quote of field %2</source>
        <translation>Zeile %1: auf das schließende Anführungszeichen von Feld %2 folgt noch Text</translation>
    </message>
    <message>
        <source>the file holds more than %1 lines</source>
        <translation>die Datei hat mehr als %1 Zeilen</translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation>Zeile %1: </translation>
    </message>
    <message>
        <source>the date &quot;%1&quot;: %2</source>
        <translation>das Datum „%1“: %2</translation>
    </message>
    <message>
        <source>the name is not valid UTF-8</source>
        <translation>der Name ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>the name of holiday %1 (%2) is not valid text</source>
        <translation>der Name von Feiertag %1 (%2) ist kein gültiger Text</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>ein Tabulator</translation>
    </message>
    <message>
        <source>&quot;,&quot; or &quot;;&quot;</source>
        <translation>„,“ oder „;“</translation>
    </message>
    <message>
        <source>%1 as on line %2</source>
        <translation>%1 wie in Zeile %2</translation>
    </message>
    <message>
        <source>expected the header &quot;%1&quot; or a date and a name separated by %2, the date as %3</source>
        <translation>erwartet wird die Kopfzeile „%1“ oder ein Datum und ein Name, getrennt durch %2, das Datum als %3</translation>
    </message>
    <message>
        <source>expected a date and a name separated by %1, the date as %2</source>
        <translation>erwartet werden ein Datum und ein Name, getrennt durch %1, das Datum als %2</translation>
    </message>
    <message>
        <source>found %1 fields (a name that holds %2 goes in double quotes)</source>
        <translation>%1 Felder gefunden (ein Name, der %2 enthält, gehört in doppelte Anführungszeichen)</translation>
    </message>
    <message>
        <source>found 1 field (the line has %1 instead)</source>
        <translation>1 Feld gefunden (die Zeile enthält stattdessen %1)</translation>
    </message>
    <message>
        <source>found 1 field</source>
        <translation>1 Feld gefunden</translation>
    </message>
    <message>
        <source>YYYY-MM-DD or %1</source>
        <translation>JJJJ-MM-TT oder %1</translation>
    </message>
    <message>
        <source>found &quot;%1&quot; as the date; </source>
        <translation>„%1“ als Datum gefunden; </translation>
    </message>
    <message>
        <source>the file is written in UTF-16; save it as UTF-8 and import it again</source>
        <translation>die Datei ist in UTF-16 geschrieben; speichern Sie sie als UTF-8 und importieren Sie sie erneut</translation>
    </message>
    <message>
        <source>the date is not valid UTF-8</source>
        <translation>das Datum ist kein gültiges UTF-8</translation>
    </message>
</context>
<context>
    <name>HolidayFile</name>
    <message>
        <source>No holidays were loaded</source>
        <translation>Es wurden keine Feiertage geladen</translation>
    </message>
    <message>
        <source>1 holiday was loaded</source>
        <translation>1 Feiertag wurde geladen</translation>
    </message>
    <message>
        <source>%1 holidays were loaded</source>
        <translation>%1 Feiertage wurden geladen</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the file ends inside the holiday count</source>
        <translation>die Datei endet mitten in der Anzahl der Feiertage</translation>
    </message>
    <message>
        <source>the holiday count is %1, expected 0 to %2</source>
        <translation>die Anzahl der Feiertage ist %1, erwartet 0 bis %2</translation>
    </message>
    <message>
        <source>the file ends before the date of holiday %1</source>
        <translation>die Datei endet vor dem Datum von Feiertag %1</translation>
    </message>
    <message>
        <source>the file ends inside the date of holiday %1</source>
        <translation>die Datei endet mitten im Datum von Feiertag %1</translation>
    </message>
    <message>
        <source>the date of holiday %1 (%2) is not a day from 1 January 0001 to 31 December 9999</source>
        <translation>das Datum von Feiertag %1 (%2) ist kein Tag vom 1. Januar 0001 bis 31. Dezember 9999</translation>
    </message>
    <message>
        <source>the file ends before the name of holiday %1</source>
        <translation>die Datei endet vor dem Namen von Feiertag %1</translation>
    </message>
    <message>
        <source>the file ends inside the name length of holiday %1</source>
        <translation>die Datei endet mitten in der Namenslänge von Feiertag %1</translation>
    </message>
    <message>
        <source>the name of holiday %1 has a length of %2 bytes</source>
        <translation>der Name von Feiertag %1 hat eine Länge von %2 Bytes</translation>
    </message>
    <message>
        <source>the file ends inside the name of holiday %1 (%2 bytes announced, %3 left)</source>
        <translation>die Datei endet mitten im Namen von Feiertag %1 (%2 Bytes angegeben, %3 übrig)</translation>
    </message>
    <message>
        <source>1 byte is left over after the last holiday</source>
        <translation>nach dem letzten Feiertag ist 1 Byte übrig</translation>
    </message>
    <message>
        <source>%1 bytes are left over after the last holiday</source>
        <translation>nach dem letzten Feiertag sind %1 Bytes übrig</translation>
    </message>
    <message>
        <source>%1, and %2</source>
        <translation>%1, und %2</translation>
    </message>
    <message>
        <source>no free name from &quot;%1.bak&quot; to &quot;%1.bak.%2&quot;</source>
        <translation>kein freier Name von „%1.bak“ bis „%1.bak.%2“</translation>
    </message>
    <message>
        <source>Cannot read the holidays from &quot;%1&quot;: %2. No holidays were loaded. The file is left as it is, so holidays entered now are not saved until it is moved away or repaired.</source>
        <translation>Die Feiertage können nicht aus „%1“ gelesen werden: %2. Es wurden keine Feiertage geladen. Die Datei bleibt, wie sie ist; jetzt eingegebene Feiertage werden daher erst gespeichert, wenn sie verschoben oder repariert ist.</translation>
    </message>
    <message>
        <source>The holiday file &quot;%1&quot; is damaged: it holds more than the %2 bytes a holiday file can. No holidays were loaded</source>
        <translation>Die Feiertagsdatei „%1“ ist beschädigt: Sie enthält mehr als die %2 Bytes, die eine Feiertagsdatei haben kann. Es wurden keine Feiertage geladen</translation>
    </message>
    <message>
        <source>; the damaged file was kept as &quot;%1&quot;.</source>
        <translation>; die beschädigte Datei wurde als „%1“ aufbewahrt.</translation>
    </message>
    <message>
        <source>; it could not be renamed aside (%1), so it is left as it is, and holidays entered now are not saved until it is moved away.</source>
        <translation>; sie konnte nicht umbenannt werden (%1) und bleibt daher, wie sie ist; jetzt eingegebene Feiertage werden erst gespeichert, wenn sie verschoben ist.</translation>
    </message>
    <message>
        <source>The holiday file &quot;%1&quot; is damaged: %2. %3</source>
        <translation>Die Feiertagsdatei „%1“ ist beschädigt: %2. %3</translation>
    </message>
    <message>
        <source>; a copy of the damaged file could not be kept (%1), so it will be replaced when the holidays are saved.</source>
        <translation>; eine Kopie der beschädigten Datei konnte nicht angelegt werden (%1), daher wird sie beim Speichern der Feiertage ersetzt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large to be a holiday file</source>
        <translation>„%1“ ist zu groß für eine Feiertagsdatei</translation>
    </message>
    <message>
        <source>cannot read the holidays from &quot;%1&quot;: %2</source>
        <translation>die Feiertage können nicht aus „%1“ gelesen werden: %2</translation>
    </message>
    <message>
        <source>The holiday file &quot;%1&quot; is damaged: %2. It was left as it is.</source>
        <translation>Die Feiertagsdatei „%1“ ist beschädigt: %2. Sie wurde nicht verändert.</translation>
    </message>
    <message>
        <source>Cannot save the holidays to &quot;%1&quot;: %2. %3</source>
        <translation>Die Feiertage können nicht in „%1“ gespeichert werden: %2. %3</translation>
    </message>
    <message>
        <source>The earlier file was left as it was.</source>
        <translation>Die bisherige Datei blieb unverändert.</translation>
    </message>
    <message>
        <source>No file was written.</source>
        <translation>Es wurde keine Datei geschrieben.</translation>
    </message>
</context>
<context>
    <name>HolidayIcs</name>
    <message>
        <source>it has no start (DTSTART)</source>
        <translation>er hat keinen Beginn (DTSTART)</translation>
    </message>
    <message>
        <source>its start (DTSTART) is no date</source>
        <translation>sein Beginn (DTSTART) ist kein Datum</translation>
    </message>
    <message>
        <source>its start %1 is no day from 0001-01-01 to 9999-12-31</source>
        <translation>sein Beginn %1 ist kein Tag von 0001-01-01 bis 9999-12-31</translation>
    </message>
    <message>
        <source>it has no name (SUMMARY)</source>
        <translation>er hat keinen Namen (SUMMARY)</translation>
    </message>
    <message>
        <source>the name is not valid UTF-8</source>
        <translation>der Name ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>its end %1 is no day from 0001-01-01 to 9999-12-31</source>
        <translation>sein Ende %1 ist kein Tag von 0001-01-01 bis 9999-12-31</translation>
    </message>
    <message>
        <source>it lasts %1 days; a holiday lasts at most %2</source>
        <translation>er dauert %1 Tage; ein Feiertag dauert höchstens %2</translation>
    </message>
    <message>
        <source>it lasts beyond 9999-12-31</source>
        <translation>er dauert über den 9999-12-31 hinaus</translation>
    </message>
    <message>
        <source>the file holds more than %1 holidays</source>
        <translation>die Datei enthält mehr als %1 Feiertage</translation>
    </message>
    <message>
        <source>event %1</source>
        <translation>Termin %1</translation>
    </message>
    <message>
        <source>event %1 (&quot;%2&quot;)</source>
        <translation>Termin %1 („%2“)</translation>
    </message>
    <message>
        <source>it is not a text file</source>
        <translation>es ist keine Textdatei</translation>
    </message>
    <message>
        <source>it is not an iCalendar file (it does not begin with BEGIN:VCALENDAR)</source>
        <translation>es ist keine iCalendar-Datei (sie beginnt nicht mit BEGIN:VCALENDAR)</translation>
    </message>
    <message>
        <source>it is not an iCalendar file libical can read</source>
        <translation>es ist keine iCalendar-Datei, die libical lesen kann</translation>
    </message>
    <message>
        <source>libical could not build the calendar</source>
        <translation>libical konnte den Kalender nicht erstellen</translation>
    </message>
    <message>
        <source>the name of holiday %1 (%2) is not valid text</source>
        <translation>der Name von Feiertag %1 (%2) ist kein gültiger Text</translation>
    </message>
    <message>
        <source>holiday %1 is stored as %2, after the year %3, the last that libical writes; export it as CSV instead</source>
        <translation>Feiertag %1 ist als %2 gespeichert, nach dem Jahr %3, dem letzten, das libical schreibt; exportieren Sie stattdessen als CSV</translation>
    </message>
    <message>
        <source>libical cannot read its %1 (it would leave it out)</source>
        <translation>libical kann seine Angabe %1 nicht lesen (und würde sie weglassen)</translation>
    </message>
    <message>
        <source>it has an EXRULE, which iCalendar no longer has; leave its days out with EXDATE instead</source>
        <translation>er hat eine EXRULE, die es in iCalendar nicht mehr gibt; lassen Sie die Tage stattdessen mit EXDATE weg</translation>
    </message>
    <message>
        <source>its RRULE finds too few days in the years it spans; the rules of a calendar may look at %1 days in all</source>
        <translation>seine RRULE findet zu wenige Tage in den Jahren, die sie umfasst; die Regeln eines Kalenders dürfen insgesamt %1 Tage durchsehen</translation>
    </message>
</context>
<context>
    <name>HolidayList</name>
    <message>
        <source>The list is full: it holds %1 holidays. Delete one before adding another.</source>
        <translation>Die Liste ist voll: Sie enthält %1 Feiertage. Löschen Sie einen, bevor Sie einen weiteren hinzufügen.</translation>
    </message>
</context>
<context>
    <name>HolidayTransfer</name>
    <message>
        <source>the name is empty</source>
        <translation>der Name ist leer</translation>
    </message>
    <message>
        <source>the name holds a control character (such as a line break or a tab)</source>
        <translation>der Name enthält ein Steuerzeichen (etwa einen Zeilenumbruch oder Tabulator)</translation>
    </message>
    <message>
        <source>the name holds characters the system&apos;s code page cannot hold</source>
        <translation>der Name enthält Zeichen, die die Codepage des Systems nicht darstellen kann</translation>
    </message>
    <message>
        <source>the name is %1 bytes long; at most %2 fit</source>
        <translation>der Name ist %1 Bytes lang; höchstens %2 passen</translation>
    </message>
    <message>
        <source>no holidays</source>
        <translation>keine Feiertage</translation>
    </message>
    <message>
        <source>1 holiday</source>
        <translation>1 Feiertag</translation>
    </message>
    <message>
        <source>%1 holidays</source>
        <translation>%1 Feiertage</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>1 timed event</source>
        <translation>1 Termin mit Uhrzeit</translation>
    </message>
    <message>
        <source>%1 timed events</source>
        <translation>%1 Termine mit Uhrzeit</translation>
    </message>
    <message>
        <source>1 event that does not come back on the same day every year</source>
        <translation>1 Termin, der nicht jedes Jahr auf denselben Tag fällt</translation>
    </message>
    <message>
        <source>%1 events that do not come back on the same day every year</source>
        <translation>%1 Termine, die nicht jedes Jahr auf denselben Tag fallen</translation>
    </message>
    <message>
        <source> Skipped %1.</source>
        <translation> Übersprungen: %1.</translation>
    </message>
    <message>
        <source> of %1</source>
        <translation> des Jahres %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no holidays%2; nothing was imported.</source>
        <translation>„%1“ enthält keine Feiertage%2; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: it holds %2%3, %4 on days the list does not hold, and the list has room for %5 more (it holds %6 of %7). Nothing was imported.</source>
        <translation>„%1“ kann nicht importiert werden: Die Datei enthält %2%3, davon %4 an Tagen, die noch nicht in der Liste stehen, und die Liste hat nur noch Platz für %5 (sie enthält %6 von %7). Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Imported %1%2 from &quot;%3&quot;: %4 added, %5 renamed, %6 already in the list.</source>
        <translation>%1%2 aus „%3“ importiert: %4 hinzugefügt, %5 umbenannt, %6 bereits in der Liste.</translation>
    </message>
    <message>
        <source>Imported %1%2 from &quot;%3&quot;: %4 added, %5 renamed.</source>
        <translation>%1%2 aus „%3“ importiert: %4 hinzugefügt, %5 umbenannt.</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: %2. Nothing was imported.</source>
        <translation>„%1“ kann nicht importiert werden: %2. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>sie ist größer als %1 MiB</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>diese Datei gibt es nicht</translation>
    </message>
    <message>
        <source>it is a holiday list (%1), not a file to export to</source>
        <translation>es ist eine Feiertagsliste (%1), keine Datei zum Exportieren</translation>
    </message>
    <message>
        <source>Exported %1 to &quot;%2&quot;.</source>
        <translation>%1 nach „%2“ exportiert.</translation>
    </message>
    <message>
        <source>d MMMM</source>
        <extracomment>The form of a day and month without the year (QDate&apos;s format letters): &quot;d. MMMM&quot; in German.</extracomment>
        <translation>d. MMMM</translation>
    </message>
    <message>
        <source>Imported %1%2 from &quot;%3&quot;: %4 added, %5 renamed, %7 moved, %6 already in the list.</source>
        <translation>%1%2 aus „%3“ importiert: %4 hinzugefügt, %5 umbenannt, %7 verschoben, %6 bereits in der Liste.</translation>
    </message>
    <message>
        <source>Imported %1%2 from &quot;%3&quot;: %4 added, %5 renamed, %7 moved.</source>
        <translation>%1%2 aus „%3“ importiert: %4 hinzugefügt, %5 umbenannt, %7 verschoben.</translation>
    </message>
    <message>
        <source>%1 moved from %2 to %3</source>
        <translation>%1 vom %2 auf den %3 verschoben</translation>
    </message>
    <message>
        <source> %1.</source>
        <translation> %1.</translation>
    </message>
    <message>
        <source> %1 names more than one holiday, so it was not moved: check the list for days it no longer falls on.</source>
        <translation> %1 benennt mehr als einen Feiertag und wurde deshalb nicht verschoben: Prüfen Sie die Liste auf Tage, auf die er nicht mehr fällt.</translation>
    </message>
    <message>
        <source> %1 name more than one holiday each, so they were not moved: check the list for days they no longer fall on.</source>
        <translation> %1 benennen jeweils mehr als einen Feiertag und wurden deshalb nicht verschoben: Prüfen Sie die Liste auf Tage, auf die sie nicht mehr fallen.</translation>
    </message>
    <message>
        <source> %1 falls on another day each year: import again for another year, or keep the file as a calendar, which counts each year&apos;s own dates (&quot;Calendars…&quot; in the holiday list&apos;s menu, or periodix calendars add &quot;%2&quot;).</source>
        <translation> %1 fällt jedes Jahr auf einen anderen Tag: Importieren Sie für ein anderes Jahr erneut, oder hinterlegen Sie die Datei als Kalender, der die Daten jedes Jahres zählt („Kalender…“ im Menü der Feiertagsliste, oder periodix calendars add &quot;%2&quot;).</translation>
    </message>
    <message>
        <source> %1 fall on another day each year: import again for another year, or keep the file as a calendar, which counts each year&apos;s own dates (&quot;Calendars…&quot; in the holiday list&apos;s menu, or periodix calendars add &quot;%2&quot;).</source>
        <translation> %1 fallen jedes Jahr auf einen anderen Tag: Importieren Sie für ein anderes Jahr erneut, oder hinterlegen Sie die Datei als Kalender, der die Daten jedes Jahres zählt („Kalender…“ im Menü der Feiertagsliste, oder periodix calendars add &quot;%2&quot;).</translation>
    </message>
</context>
<context>
    <name>IcsLimits</name>
    <message>
        <source>line %1 is longer than %2 bytes</source>
        <translation>Zeile %1 ist länger als %2 Bytes</translation>
    </message>
    <message>
        <source>line %1 has more than %2 parameters</source>
        <translation>Zeile %1 hat mehr als %2 Parameter</translation>
    </message>
    <message>
        <source>line %1 nests components more than %2 deep</source>
        <translation>Zeile %1 verschachtelt Komponenten tiefer als %2 Ebenen</translation>
    </message>
    <message>
        <source>it has more than %1 lines, folded ones counted one by one</source>
        <translation>sie hat mehr als %1 Zeilen, umbrochene einzeln gezählt</translation>
    </message>
    <message>
        <source>it has more than %1 lines</source>
        <translation>sie hat mehr als %1 Zeilen</translation>
    </message>
    <message>
        <source>line %1 has more than %2 values (commas that no backslash escapes part them)</source>
        <translation>Zeile %1 hat mehr als %2 Werte (jedes Komma ohne vorangehenden Backslash trennt zwei Werte)</translation>
    </message>
    <message>
        <source>it has more than %1 values (a line has one, and one more for each comma that no backslash escapes)</source>
        <translation>sie hat mehr als %1 Werte (jede Zeile einen und einen weiteren je Komma ohne vorangehenden Backslash)</translation>
    </message>
    <message>
        <source>it has more than %1 parameters (a line&apos;s counted once for each of its values)</source>
        <translation>sie hat mehr als %1 Parameter (die einer Zeile einmal je Wert gezählt)</translation>
    </message>
</context>
<context>
    <name>IcsRecurrence</name>
    <message>
        <source>its %1 repeats it more often than daily (FREQ=%2)</source>
        <translation>seine %1 wiederholt ihn öfter als täglich (FREQ=%2)</translation>
    </message>
    <message>
        <source>its %1 has no frequency (FREQ)</source>
        <translation>seine %1 hat keine Häufigkeit (FREQ)</translation>
    </message>
    <message>
        <source>its %1 is for another calendar than the Gregorian (RSCALE)</source>
        <translation>seine %1 gilt für einen anderen als den gregorianischen Kalender (RSCALE)</translation>
    </message>
    <message>
        <source>its %1 moves the days that a month lacks (SKIP), which the program does not do</source>
        <translation>seine %1 verschiebt Tage, die einem Monat fehlen (SKIP), was das Programm nicht tut</translation>
    </message>
    <message>
        <source>its %1 has no valid INTERVAL or COUNT</source>
        <translation>seine %1 hat kein gültiges INTERVAL oder COUNT</translation>
    </message>
    <message>
        <source>its %1 ends on a day that does not exist (UNTIL)</source>
        <translation>seine %1 endet an einem Tag, den es nicht gibt (UNTIL)</translation>
    </message>
    <message>
        <source>its %1 names hours, minutes or seconds (BYHOUR, BYMINUTE, BYSECOND), which an all-day event has not</source>
        <translation>seine %1 nennt Stunden, Minuten oder Sekunden (BYHOUR, BYMINUTE, BYSECOND), die ein ganztägiger Termin nicht hat</translation>
    </message>
    <message>
        <source>its %1 has a value out of range in %2</source>
        <translation>seine %1 hat in %2 einen Wert außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>its %1 has %2, which FREQ=%3 does not allow</source>
        <translation>seine %1 enthält %2, was FREQ=%3 nicht erlaubt</translation>
    </message>
    <message>
        <source>its %1 numbers weekdays in BYDAY, which FREQ=%2 does not allow</source>
        <translation>seine %1 nummeriert Wochentage in BYDAY, was FREQ=%2 nicht erlaubt</translation>
    </message>
    <message>
        <source>its %1 numbers weekdays in BYDAY beside BYWEEKNO, which iCalendar does not allow</source>
        <translation>seine %1 nummeriert Wochentage in BYDAY neben BYWEEKNO, was iCalendar nicht erlaubt</translation>
    </message>
</context>
<context>
    <name>IsoDate</name>
    <message>
        <source>expected a date as YYYY-MM-DD</source>
        <translation>erwartet wird ein Datum der Form YYYY-MM-DD</translation>
    </message>
    <message>
        <source>the year is 0000; years run from 0001 to 9999</source>
        <translation>das Jahr ist 0000; Jahre reichen von 0001 bis 9999</translation>
    </message>
    <message>
        <source>the month is %1; months run from 01 to 12</source>
        <translation>der Monat ist %1; Monate reichen von 01 bis 12</translation>
    </message>
    <message>
        <source>there is no day %1 in %2-%3</source>
        <translation>im %2-%3 gibt es keinen Tag %1</translation>
    </message>
</context>
<context>
    <name>KeptCalendars</name>
    <message>
        <source>%1 has no holidays for %2: those days are counted as ordinary days</source>
        <translation>%1 enthält keine Feiertage für %2: Diese Tage werden als gewöhnliche Tage gezählt</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>%1 has no holidays: its days are counted as ordinary days</source>
        <translation>%1 enthält keine Feiertage: Seine Tage werden als gewöhnliche Tage gezählt</translation>
    </message>
    <message>
        <source>%1 has holidays for %2 only: days of other years are counted as ordinary days</source>
        <translation>%1 enthält nur Feiertage für %2: Tage anderer Jahre werden als gewöhnliche Tage gezählt</translation>
    </message>
    <message>
        <source>every year</source>
        <translation>jedes Jahr</translation>
    </message>
    <message>
        <source>no year</source>
        <translation>kein Jahr</translation>
    </message>
    <message>
        <source>cannot keep &quot;%1&quot;: the name of a calendar to keep may not begin with a dot</source>
        <translation>„%1“ kann nicht hinterlegt werden: Der Name eines zu hinterlegenden Kalenders darf nicht mit einem Punkt beginnen</translation>
    </message>
    <message>
        <source>cannot make the folder &quot;%1&quot;: %2</source>
        <translation>der Ordner „%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>cannot read the kept calendar &quot;%1&quot;: %2</source>
        <translation>der hinterlegte Kalender „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>cannot keep the calendar &quot;%1&quot;: %2</source>
        <translation>der Kalender „%1“ kann nicht hinterlegt werden: %2</translation>
    </message>
    <message>
        <source>it keeps none</source>
        <translation>dort ist keiner hinterlegt</translation>
    </message>
    <message>
        <source>it keeps %1</source>
        <translation>dort hinterlegt: %1</translation>
    </message>
    <message>
        <source>no calendar &quot;%1&quot; is kept in &quot;%2&quot;; %3</source>
        <translation>in „%2“ ist kein Kalender „%1“ hinterlegt; %3</translation>
    </message>
    <message>
        <source>cannot remove the kept calendar &quot;%1&quot;: %2</source>
        <translation>der hinterlegte Kalender „%1“ kann nicht entfernt werden: %2</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>There is not enough memory to finish this.</source>
        <translation>Der Speicher reicht nicht aus, um dies abzuschließen.</translation>
    </message>
</context>
<context>
    <name>Runtime</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message>
        <source>Periodix picture</source>
        <translation>Periodix-Bild</translation>
    </message>
    <message>
        <source>Product Name: Periodix</source>
        <translation>Produktname: Periodix</translation>
    </message>
    <message>
        <source>Version: 1.0 May 2001</source>
        <translation>Version: 1.0 Mai 2001</translation>
    </message>
    <message>
        <source>Author: the Periodix developers</source>
        <translation>Autor: die Periodix-Entwickler</translation>
    </message>
    <message>
        <source>Comments: None</source>
        <translation>Kommentare: keine</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Short instruction</source>
        <translation>Kurzanleitung</translation>
    </message>
    <message>
        <source>Short instruction text</source>
        <translation>Text der Kurzanleitung</translation>
    </message>
    <message>
        <source>Conditions of use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Conditions of use text</source>
        <translation>Text der Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Home page: </source>
        <translation>Homepage: </translation>
    </message>
    <message>
        <source>Contact: </source>
        <translation>Kontakt: </translation>
    </message>
</context>
<context>
    <name>TBitBtn</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Hinterlegte Kalender</translation>
    </message>
    <message>
        <source>Each kept calendar counts its holidays on their exact dates, besides the yearly list. A copy of each file is kept in the folder. A calendar file dropped on the list is kept too.</source>
        <translation>Jeder hinterlegte Kalender zählt seine Feiertage an ihren genauen Daten, zusätzlich zur jährlichen Liste. Eine Kopie jeder Datei wird im Ordner aufbewahrt. Eine auf die Liste gezogene Kalenderdatei wird ebenfalls hinterlegt.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>&amp;Add…</source>
        <translation>&amp;Hinzufügen…</translation>
    </message>
    <message>
        <source>Add a calendar</source>
        <translation>Einen Kalender hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove the selected calendar</source>
        <translation>Den ausgewählten Kalender entfernen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds the holidays of %2 years, and the yearly list keeps one date a holiday for every year.</source>
        <translation>„%1“ enthält die Feiertage von %2 Jahren, die jährliche Liste behält aber für jeden Feiertag ein Datum für alle Jahre.</translation>
    </message>
    <message>
        <source>&amp;Keep as a calendar (exact dates, %1)</source>
        <translation>Als &amp;Kalender hinterlegen (genaue Daten, %1)</translation>
    </message>
    <message>
        <source>&amp;Import one year into the yearly list</source>
        <translation>Ein Jahr in die jährliche Liste &amp;importieren</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Jahr:</translation>
    </message>
    <message>
        <source>Year to import</source>
        <translation>Zu importierendes Jahr</translation>
    </message>
</context>
<context>
    <name>TDateTimePicker</name>
    <message>
        <source>&quot;%1&quot; is not a date.</source>
        <translation>„%1“ ist kein Datum.</translation>
    </message>
    <message>
        <source>%1 is out of range: choose a date from %2.</source>
        <translation>%1 liegt außerhalb des Bereichs: Wählen Sie ein Datum von %2.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>%1, calendar</source>
        <translation>%1, Kalender</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>initial date of period</source>
        <translation>Anfangsdatum des Zeitraums</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>end date of period</source>
        <translation>Enddatum des Zeitraums</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>gleich</translation>
    </message>
    <message>
        <source>Click here for entering an amount of days </source>
        <translation>Hier klicken, um eine Anzahl von Tagen einzugeben</translation>
    </message>
    <message>
        <source>Days in the period</source>
        <translation>Tage im Zeitraum</translation>
    </message>
    <message>
        <source>start date of the shift</source>
        <translation>Ausgangsdatum der Verschiebung</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>Days to shift</source>
        <translation>Zu verschiebende Tage</translation>
    </message>
    <message>
        <source>Date reached</source>
        <translation>Erreichtes Datum</translation>
    </message>
    <message>
        <source>this period includes with:</source>
        <translation>Dieser Zeitraum umfasst:</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>Feiertage</translation>
    </message>
    <message>
        <source>Sundays counted</source>
        <translation>Gezählte Sonntage</translation>
    </message>
    <message>
        <source>Mondays counted</source>
        <translation>Gezählte Montage</translation>
    </message>
    <message>
        <source>Tuesdays counted</source>
        <translation>Gezählte Dienstage</translation>
    </message>
    <message>
        <source>Wednesdays counted</source>
        <translation>Gezählte Mittwoche</translation>
    </message>
    <message>
        <source>Thursdays counted</source>
        <translation>Gezählte Donnerstage</translation>
    </message>
    <message>
        <source>Fridays counted</source>
        <translation>Gezählte Freitage</translation>
    </message>
    <message>
        <source>Saturdays counted</source>
        <translation>Gezählte Samstage</translation>
    </message>
    <message>
        <source>Holidays met</source>
        <translation>Angetroffene Feiertage</translation>
    </message>
    <message>
        <source>Holidays in the period</source>
        <translation>Feiertage im Zeitraum</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>List holidays</source>
        <translation>Feiertagsliste</translation>
    </message>
    <message>
        <source>To input list of annual holidays</source>
        <translation>Liste der jährlichen Feiertage eingeben</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Feiertag</translation>
    </message>
    <message>
        <source>Sunday</source>
        <comment>weekday box caption</comment>
        <translation>So.</translation>
    </message>
    <message>
        <source>Monday</source>
        <comment>weekday box caption</comment>
        <translation>Mo.</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <comment>weekday box caption</comment>
        <translation>Di.</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <comment>weekday box caption</comment>
        <translation>Mi.</translation>
    </message>
    <message>
        <source>Thursday</source>
        <comment>weekday box caption</comment>
        <translation>Do.</translation>
    </message>
    <message>
        <source>Friday</source>
        <comment>weekday box caption</comment>
        <translation>Fr.</translation>
    </message>
    <message>
        <source>Saturday</source>
        <comment>weekday box caption</comment>
        <translation>Sa.</translation>
    </message>
    <message>
        <source>The kept calendars are not counted: %1.</source>
        <translation>Die hinterlegten Kalender werden nicht gezählt: %1.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Some kept calendars have no holidays for years of this period: those days are counted as ordinary days.</source>
        <translation>Manche hinterlegten Kalender enthalten keine Feiertage für Jahre dieses Zeitraums: Diese Tage werden als gewöhnliche Tage gezählt.</translation>
    </message>
    <message>
        <source>The kept calendars are not counted.</source>
        <translation>Die hinterlegten Kalender werden nicht gezählt.</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Holidays</source>
        <translation>Feiertage</translation>
    </message>
    <message>
        <source>Attention. Year in this program is not taken into consideration. Dates of holidays carried in this year will act next years. It is also considered that holidays of this year were in previous years.</source>
        <translation>Achtung: Das Jahr spielt in diesem Programm keine Rolle. Die in diesem Jahr eingetragenen Feiertage gelten auch in den kommenden Jahren, und es wird angenommen, dass es sie auch in den Vorjahren gab.</translation>
    </message>
    <message>
        <source> Add holiday in list</source>
        <translation> Feiertag hinzufügen</translation>
    </message>
    <message>
        <source>Add holiday in list</source>
        <translation>Feiertag zur Liste hinzufügen</translation>
    </message>
    <message>
        <source>Delete holiday from list</source>
        <translation>Feiertag löschen</translation>
    </message>
    <message>
        <source>Import holidays</source>
        <translation>Feiertage importieren</translation>
    </message>
    <message>
        <source>Holiday files (*.ics *.csv)</source>
        <translation>Feiertagsdateien (*.ics *.csv)</translation>
    </message>
    <message>
        <source>Export holidays</source>
        <translation>Feiertage exportieren</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Feiertag</translation>
    </message>
    <message>
        <source>Import holidays…</source>
        <translation>Feiertage importieren…</translation>
    </message>
    <message>
        <source>Export holidays…</source>
        <translation>Feiertage exportieren…</translation>
    </message>
    <message>
        <source>The holidays were not saved: &quot;%1&quot; could not be read when Periodix started, so it is left as it is. Move it away or repair it, and the holidays can be saved.</source>
        <translation>Die Feiertage wurden nicht gespeichert: „%1“ konnte beim Start von Periodix nicht gelesen werden und bleibt daher, wie es ist. Verschieben oder reparieren Sie die Datei, dann können die Feiertage gespeichert werden.</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: only iCalendar (.ics) and CSV (.csv) files hold holidays.</source>
        <translation>„%1“ kann nicht importiert werden: Nur iCalendar- (.ics) und CSV-Dateien (.csv) enthalten Feiertage.</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: %2. Nothing was imported.</source>
        <translation>„%1“ kann nicht importiert werden: %2. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Cannot export to &quot;%1&quot;: the name must end in .ics or .csv.</source>
        <translation>Export nach „%1“ nicht möglich: Der Name muss auf .ics oder .csv enden.</translation>
    </message>
    <message>
        <source>Cannot export the holidays to &quot;%1&quot;: %2. No file was changed.</source>
        <translation>Die Feiertage können nicht nach „%1“ exportiert werden: %2. Es wurde keine Datei geändert.</translation>
    </message>
    <message>
        <source>Periodix holidays</source>
        <translation>Periodix-Feiertage</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Change holiday…</source>
        <translation>Feiertag ändern…</translation>
    </message>
    <message>
        <source>Delete holiday</source>
        <translation>Feiertag löschen</translation>
    </message>
    <message>
        <source>add &quot;%1&quot;</source>
        <translation>Hinzufügen von „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; added</source>
        <translation>„%1“ hinzugefügt</translation>
    </message>
    <message>
        <source>rename &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>Umbenennen von „%1“ in „%2“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; renamed to &quot;%2&quot;</source>
        <translation>„%1“ in „%2“ umbenannt</translation>
    </message>
    <message>
        <source>delete &quot;%1&quot;</source>
        <translation>Löschen von „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; deleted</source>
        <translation>„%1“ gelöscht</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (%2)</source>
        <translation>„%1“ (%2)</translation>
    </message>
    <message>
        <source>The list already holds %1 on the same day and month. Replace it with &quot;%2&quot;?</source>
        <translation>Die Liste enthält am selben Tag und Monat bereits %1. Durch „%2“ ersetzen?</translation>
    </message>
    <message>
        <source>The list already holds %1 on the same day and month. Replace them with &quot;%2&quot;?</source>
        <translation>Die Liste enthält am selben Tag und Monat bereits %1. Alle durch „%2“ ersetzen?</translation>
    </message>
    <message>
        <source>change &quot;%1&quot;</source>
        <translation>Ändern von „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; changed to &quot;%2&quot; on %3</source>
        <translation>„%1“ geändert in „%2“ am %3</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>import &quot;%1&quot;</source>
        <translation>Import von „%1“</translation>
    </message>
    <message>
        <source>Keep a calendar</source>
        <translation>Kalender hinterlegen</translation>
    </message>
    <message>
        <source>Calendars…</source>
        <translation>Kalender…</translation>
    </message>
    <message>
        <source>Enter or F2 changes the selected holiday, Delete deletes it, Ctrl+Z undoes the last change and Ctrl+Shift+Z makes it again. Import and export through the context menu (right-click, Shift+F10 or the Menu key): holidays from an iCalendar (.ics) or CSV (.csv) file, or the list to one. A holiday file dropped here is imported. &quot;Calendars…&quot; in the same menu keeps calendar files whose holidays count on their exact dates, Easter Monday on each year&apos;s own day.</source>
        <translation>Die Eingabetaste oder F2 ändert den ausgewählten Feiertag, Entf löscht ihn, Strg+Z macht die letzte Änderung rückgängig und Strg+Umschalt+Z stellt sie wieder her. Import und Export über das Kontextmenü (Rechtsklick, Umschalt+F10 oder die Menütaste): Feiertage aus einer iCalendar- (.ics) oder CSV-Datei (.csv) oder die Liste in eine solche. Eine hier abgelegte Feiertagsdatei wird importiert. „Kalender…“ im selben Menü hinterlegt Kalenderdateien, deren Feiertage an ihren genauen Daten zählen, Ostermontag am eigenen Tag jedes Jahres.</translation>
    </message>
    <message>
        <source>The kept calendars cannot be listed: %1.</source>
        <translation>Die hinterlegten Kalender können nicht aufgelistet werden: %1.</translation>
    </message>
    <message>
        <source>The calendar was not kept: %1.</source>
        <translation>Der Kalender wurde nicht hinterlegt: %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is kept as a calendar in place of the one of that name kept before: %2 days of %3, each counted on its own date.</source>
        <translation>„%1“ ist als Kalender hinterlegt und ersetzt den zuvor unter diesem Namen hinterlegten: %2 Tage aus %3, jeder an seinem eigenen Datum gezählt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is kept as a calendar: %2 days of %3, each counted on its own date.</source>
        <translation>„%1“ ist als Kalender hinterlegt: %2 Tage aus %3, jeder an seinem eigenen Datum gezählt.</translation>
    </message>
    <message>
        <source>The yearly list also holds %1, which the calendar puts on other days in other years; on one day every year, they count where the calendar has no holiday. Remove them from the yearly list?</source>
        <translation>Die jährliche Liste enthält auch %1, die der Kalender in anderen Jahren auf andere Tage legt; an einem Tag in jedem Jahr zählen sie dort, wo der Kalender keinen Feiertag hat. Aus der jährlichen Liste entfernen?</translation>
    </message>
    <message>
        <source>Remove them</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Keep them</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>remove the yearly entries &quot;%1&quot; contradicts</source>
        <translation>Entfernen der jährlichen Einträge, denen „%1“ widerspricht</translation>
    </message>
    <message>
        <source>%1 removed from the yearly list</source>
        <translation>%1 aus der jährlichen Liste entfernt</translation>
    </message>
    <message>
        <source>Stop counting the kept calendar &quot;%1&quot;? Its copy in the folder is removed; the file it was kept from is not touched.</source>
        <translation>Den hinterlegten Kalender „%1“ nicht mehr zählen? Seine Kopie im Ordner wird entfernt; die Datei, aus der er hinterlegt wurde, bleibt unberührt.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>The calendar was not removed: %1.</source>
        <translation>Der Kalender wurde nicht entfernt: %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; removed</source>
        <translation>„%1“ entfernt</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Point holiday and date</source>
        <translation>Feiertag und Datum angeben</translation>
    </message>
    <message>
        <source>Date of holiday</source>
        <translation>Datum des Feiertags</translation>
    </message>
    <message>
        <source>Enter name of holiday below</source>
        <translation>Name des Feiertags:</translation>
    </message>
    <message>
        <source>Name of holiday</source>
        <translation>Name des Feiertags</translation>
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
        <translation>Der Text ist zu lang für das Textfeld</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Datei %1 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>TMonthCalendar</name>
    <message>
        <source>Month and year</source>
        <translation>Monat und Jahr</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Vorheriger Monat</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Typed: %1</source>
        <translation>Eingegeben: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date.</source>
        <translation>„%1“ ist kein Datum.</translation>
    </message>
    <message>
        <source>%1 is out of range: choose a date from %2 to %3.</source>
        <translation>%1 liegt außerhalb des Bereichs: Wählen Sie ein Datum von %2 bis %3.</translation>
    </message>
</context>
<context>
    <name>TUpDown</name>
    <message>
        <source>Increase</source>
        <translation>Erhöhen</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Verringern</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>there is no such file</source>
        <translation>diese Datei gibt es nicht</translation>
    </message>
</context>
<context>
    <name>UserFolder</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot create file %1: %2</source>
        <translation>Datei %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot find %1 among the program&apos;s files in %2.</source>
        <translation>%1 fehlt unter den Dateien des Programms in %2.</translation>
    </message>
    <message>
        <source>Cannot create the folder %1: %2</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>No folder for your data was found.</source>
        <translation>Es wurde kein Ordner für Ihre Daten gefunden.</translation>
    </message>
    <message>
        <source>Cannot work in the folder %1.</source>
        <translation>Im Ordner %1 kann nicht gearbeitet werden.</translation>
    </message>
</context>
<context>
    <name>WindowService</name>
    <message>
        <source>It cannot be brought to the front: %1.</source>
        <translation>Es kann nicht in den Vordergrund geholt werden: %1.</translation>
    </message>
    <message>
        <source>%1 cannot be used (%2)</source>
        <translation>%1 kann nicht verwendet werden (%2)</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>%1 belongs to another user</source>
        <translation>%1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users can enter %1 (its permissions are %2, not 700)</source>
        <translation>andere Benutzer können %1 betreten (seine Rechte sind %2, nicht 700)</translation>
    </message>
    <message>
        <source>%1 cannot be made (%2)</source>
        <translation>%1 kann nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>the path %1 is too long for a socket</source>
        <translation>der Pfad %1 ist für einen Socket zu lang</translation>
    </message>
    <message>
        <source>no Periodix window listens at %1</source>
        <translation>an %1 wartet kein Periodix-Fenster</translation>
    </message>
    <message>
        <source>%1 is not a socket</source>
        <translation>%1 ist kein Socket</translation>
    </message>
    <message>
        <source>%1 cannot be reached (%2)</source>
        <translation>%1 ist nicht erreichbar (%2)</translation>
    </message>
    <message>
        <source>the program listening at %1 runs as another user</source>
        <translation>das Programm an %1 läuft als anderer Benutzer</translation>
    </message>
    <message>
        <source>the window at %1 did not answer</source>
        <translation>das Fenster an %1 hat nicht geantwortet</translation>
    </message>
    <message>
        <source>something else is in the way at %1</source>
        <translation>an %1 liegt bereits etwas anderes</translation>
    </message>
    <message>
        <source>the socket %1 cannot be made (%2)</source>
        <translation>der Socket %1 kann nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>the window that owns %1 on the session bus did not answer (%2)</source>
        <translation>das Fenster, dem %1 auf dem Sitzungsbus gehört, hat nicht geantwortet (%2)</translation>
    </message>
    <message>
        <source>no Periodix window owns the name %1 on the session bus</source>
        <translation>kein Periodix-Fenster besitzt den Namen %1 auf dem Sitzungsbus</translation>
    </message>
    <message>
        <source>the session bus refused the object %1 (%2)</source>
        <translation>der Sitzungsbus hat das Objekt %1 abgelehnt (%2)</translation>
    </message>
    <message>
        <source>the name %1 on the session bus is held by process %2</source>
        <translation>den Namen %1 auf dem Sitzungsbus hält Prozess %2</translation>
    </message>
    <message>
        <source>the session bus refused the name %1 (%2)</source>
        <translation>der Sitzungsbus hat den Namen %1 abgelehnt (%2)</translation>
    </message>
    <message>
        <source>a later start in %1 cannot bring this window to the front: %2. The window works on.</source>
        <translation>ein späterer Start in %1 kann dieses Fenster nicht in den Vordergrund holen: %2. Das Fenster arbeitet weiter.</translation>
    </message>
</context>
</TS>
