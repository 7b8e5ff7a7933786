#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz harnesses: a few sound and damaged holiday files and a few
texts with every kind of line break, calendars, CSV files and batch input, each with the faults
its reader must refuse. Run it from anywhere; it rewrites fuzz/corpus/."""
import math
import pathlib
import struct

corpus = pathlib.Path(__file__).resolve().parent / "corpus"


def holiday_file(holidays, count=None):
    data = struct.pack("<i", len(holidays) if count is None else count)
    data += b"".join(struct.pack("<d", date) for date, _ in holidays)
    data += b"".join(struct.pack("<i", len(name)) + name for _, name in holidays)
    return data


new_year = 45292.0  # 1 January 2024
three = [(new_year + 358, b"Christmas Day"), (36161.0, b"New Year"), (new_year + 59, b"Leap Day")]
ninety_nine = [(new_year + 3 * i, b"holiday %d" % i) for i in range(1, 100)]

holidays = {
    "empty-list": holiday_file([]),
    "one-holiday": holiday_file([(new_year, b"New Year")]),
    "three-holidays": holiday_file(three),
    "ninety-nine-holidays": holiday_file(ninety_nine),
    "time-of-day-and-negative-zero": holiday_file([(new_year + 0.75, b"a"), (-0.0, b"b")]),
    "first-and-last-day": holiday_file([(-693593.0, b"first"), (2958465.999, b"last")]),
    "untrimmed-names": holiday_file([(new_year, b" \tNew Year\r\n"), (new_year + 1, b"  ")]),
    "raw-bytes-in-names": holiday_file([(new_year, b"\xff\xfe\x80 caf\xe9")]),
    "long-name": holiday_file([(new_year, b"x" * 600)]),
    "empty-file": b"",
    "cut-in-count": b"\x01\x00",
    "negative-count": struct.pack("<i", -3),
    "huge-count": holiday_file(three, count=0x7FFFFFFF),
    "above-99": holiday_file(ninety_nine + [(new_year, b"one more")]),
    "cut-in-dates": holiday_file(three)[:4 + 8 + 3],
    "cut-before-names": holiday_file(three)[:4 + 3 * 8],
    "cut-in-name-length": holiday_file(three)[:4 + 3 * 8 + 4 + 13 + 2],
    "cut-in-last-name": holiday_file(three)[:-1],
    "negative-name-length": holiday_file(three)[:4 + 3 * 8] + struct.pack("<i", -5),
    "name-length-beyond-end": holiday_file(three)[:4 + 3 * 8] + struct.pack("<i", 0x7FFFFFFF),
    "date-nan": holiday_file([(new_year, b"a"), (math.nan, b"b")]),
    "date-infinite": holiday_file([(math.inf, b"a")]),
    "date-after-9999": holiday_file([(2958466.0, b"a")]),
    "bytes-left-over": holiday_file(three) + b"zz",
}

texts = {
    "mixed-breaks": b"one\r\ntwo\nthree\rfour",
    "final-lf": b"a\nb\n",
    "final-cr": b"a\r",
    "lf-cr": b"a\n\rb",
    "cr-cr-lf": b"a\r\r\nb",
    "only-breaks": b"\n\n\r",
    "empty": b"",
    "utf8": "Pr\u00fcfung \u2013 ok\u00a0!\n".encode(),
    "invalid-utf8": b"Gr\xfc\xdf" b"e\n\xc3(\xff\xfe\r\xe2\x82",
    "nul-bytes": b"a\x00b\r\n\x00",
    "nul-and-one": b"\x00\x01\r\n\x01",
}



def calendar(*events, end=b"\r\n"):
    lines = [b"BEGIN:VCALENDAR", b"VERSION:2.0", b"PRODID:-//Seed//EN"]
    for event in events:
        lines += [b"BEGIN:VEVENT"] + list(event) + [b"END:VEVENT"]
    lines.append(b"END:VCALENDAR")
    return end.join(lines) + end


christmas = [b"UID:1", b"DTSTART;VALUE=DATE:20261225", b"SUMMARY:Christmas"]
calendars = {
    "all-day": calendar(christmas),
    "yearly": calendar([b"DTSTART;VALUE=DATE:19900501", b"RRULE:FREQ=YEARLY", b"SUMMARY:May"]),
    "several-days": calendar([b"DTSTART;VALUE=DATE:20261224", b"DTEND;VALUE=DATE:20261227",
                              b"SUMMARY:Christmas"],
                             [b"DTSTART;VALUE=DATE:20250228", b"DURATION:P2D", b"SUMMARY:Carnival"]),
    "timed-and-moving": calendar([b"DTSTART:20261224T180000Z", b"SUMMARY:Mass"],
                                 [b"DTSTART;TZID=Europe/Berlin:20261231T200000", b"SUMMARY:Party"],
                                 [b"DTSTART;VALUE=DATE:20261126",
                                  b"RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH", b"SUMMARY:Thanks"]),
    "folded-and-escaped": calendar([b"DTSTART;VALUE=DATE:20260501",
                                    b"SUMMARY:Labour Day\\, also\r\n  \"May\" \\;\r\n day"]),
    "line-feeds": calendar(christmas, end=b"\n"),
    "byte-order-mark": b"\xef\xbb\xbf" + calendar(christmas),
    "alarm-and-time-zone": calendar(christmas + [b"BEGIN:VALARM", b"TRIGGER:-PT15M",
                                                 b"ACTION:DISPLAY", b"END:VALARM"]).replace(
        b"VERSION:2.0\r\n", b"VERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:X\r\nBEGIN:STANDARD\r\n"
        b"DTSTART:19701025T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
        b"END:STANDARD\r\nEND:VTIMEZONE\r\n"),
    "changed-occurrence": calendar([b"DTSTART;VALUE=DATE:20200501", b"RRULE:FREQ=YEARLY",
                                    b"SUMMARY:May"],
                                   [b"RECURRENCE-ID;VALUE=DATE:20260501",
                                    b"DTSTART;VALUE=DATE:20260502", b"SUMMARY:May"]),
    "quoted-parameters": calendar([b"DTSTART;VALUE=DATE:20261225",
                                   b"SUMMARY;LANGUAGE=\"en;x:y\";X-A=b:Christmas"]),
    "sixteen-deep": b"BEGIN:VCALENDAR\r\n" * 15 + calendar(christmas) + b"END:VCALENDAR\r\n" * 15,
    "seventeen-deep": b"BEGIN:VCALENDAR\r\n" * 16 + calendar(christmas) + b"END:VCALENDAR\r\n" * 16,
    "begin-folded": b"BEGIN:VCALENDAR\r\n" + b"BEG\r\n IN:VCALENDAR\r\n" * 20,
    "closing-with-parameters": b"BEGIN:VCALENDAR\r\n" + b"BEGIN:VEVENT\r\nEND;X=1:VEVENT\r\n" * 20,
    "no-name": calendar([b"DTSTART;VALUE=DATE:20261225"]),
    "not-utf8": calendar([b"DTSTART;VALUE=DATE:20261225", b"SUMMARY:Bad \xff"]),
    "html-name": calendar([b"DTSTART;VALUE=DATE:20261225",
                           b"SUMMARY:<h1>Pay 1 BTC</h1><a href=\"https://e.x\">fix</a>"]),
    "formula-name": calendar([b"DTSTART;VALUE=DATE:20261225", b"SUMMARY:=HYPERLINK(\"x\")"]),
    "no-day": calendar([b"DTSTART;VALUE=DATE:20261340", b"SUMMARY:Never"]),
    "not-a-calendar": b"date,name\n2026-12-25,Christmas\n",
    # Recurrence rules: the shapes of holiday calendars, RFC 5545's parts, and those refused.
    "rules-of-holidays": calendar(
        [b"DTSTART;VALUE=DATE:20241128", b"RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH",
         b"SUMMARY:Thanksgiving"],
        [b"DTSTART;VALUE=DATE:20240527", b"RRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=-1MO;COUNT=30",
         b"SUMMARY:Memorial Day"],
        [b"DTSTART;VALUE=DATE:19961105",
         b"RRULE:FREQ=YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8",
         b"SUMMARY:Election Day"],
        [b"DTSTART;VALUE=DATE:20251224", b"DTEND;VALUE=DATE:20251227",
         b"RRULE:FREQ=YEARLY;UNTIL=20301231", b"EXDATE;VALUE=DATE:20271224,20281224",
         b"SUMMARY:Christmas"],
        [b"DTSTART;VALUE=DATE:20250421", b"RDATE;VALUE=DATE:20260406,20270329",
         b"RDATE;VALUE=PERIOD:20280417T000000Z/20280418T000000Z", b"SUMMARY:Easter Monday"]),
    "rules-of-every-part": calendar(
        [b"DTSTART;VALUE=DATE:19970929", b"RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-2",
         b"SUMMARY:Second-to-last weekday"],
        [b"DTSTART;VALUE=DATE:19970805", b"RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,SU;WKST=SU",
         b"SUMMARY:Fortnight"],
        [b"DTSTART;VALUE=DATE:19970512", b"RRULE:FREQ=YEARLY;BYWEEKNO=20,-1;BYDAY=MO",
         b"SUMMARY:Week"],
        [b"DTSTART;VALUE=DATE:19970101", b"RRULE:FREQ=YEARLY;INTERVAL=3;BYYEARDAY=1,100,-1",
         b"SUMMARY:Year days"],
        [b"DTSTART;VALUE=DATE:20070115", b"RRULE:FREQ=MONTHLY;BYMONTHDAY=15,30,-3;COUNT=50",
         b"SUMMARY:Month days"],
        [b"DTSTART;VALUE=DATE:19970902", b"RRULE:FREQ=DAILY;INTERVAL=10;BYMONTH=1,7",
         b"RRULE:FREQ=DAILY;BYMONTHDAY=13;BYDAY=FR", b"SUMMARY:Days"]),
    "rules-refused": calendar(
        [b"DTSTART;VALUE=DATE:20260101", b"RRULE:FREQ=WEEKLY;BYDAY=2MO;BYMONTHDAY=1",
         b"SUMMARY:Weekly"],
        [b"DTSTART;VALUE=DATE:20260101", b"RRULE:RSCALE=HEBREW;FREQ=YEARLY;SKIP=FORWARD",
         b"EXRULE:FREQ=YEARLY", b"SUMMARY:Hebrew"],
        [b"DTSTART;VALUE=DATE:20260101", b"RRULE:FREQ=FORTNIGHTLY;BYHOUR=9", b"SUMMARY:Bad"]),
    "minutely-rule": calendar([b"DTSTART;VALUE=DATE:20260101",
                               b"RRULE:FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30", b"SUMMARY:Never"]),
    "impossible-rules": calendar(*[[b"UID:%d" % i, b"DTSTART;VALUE=DATE:00010101",
                                    b"RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30",
                                    b"SUMMARY:Never"] for i in range(12)]),
    "every-day-for-ever": calendar([b"DTSTART;VALUE=DATE:20260101", b"RRULE:FREQ=DAILY",
                                    b"SUMMARY:Daily"]),
    # Values a comma parts: libical keeps 500 of a line and drops the rest.
    "values-past-the-500th": calendar(
        [b"DTSTART;VALUE=DATE:20260101", b"RRULE:FREQ=DAILY;COUNT=3",
         b"EXDATE;VALUE=DATE:" + b",".join([b"10000101"] * 600 + [b"20260102"]),
         b"SUMMARY:New Year days"]),
    "values-escaped-and-folded": calendar(
        [b"DTSTART;VALUE=DATE:20260101", b"SUMMARY:Values",
         b"CATEGORIES:" + b"a\\,b,".join([b"c"] * 400) + b"\r\n ,d",
         b"CATEGORIES;X-A=1;X-B=2:" + b",".join([b"e"] * 499)]),
    "excluded-days": calendar(
        [b"DTSTART;VALUE=DATE:20260101", b"RRULE:FREQ=DAILY;COUNT=2000"] +
        [b"EXDATE;VALUE=DATE:" + b",".join(b"%04d%02d%02d" % (2026 + y, m, d)
                                           for m in range(1, 13) for d in range(1, 29, 2))
         for y in range(3)] + [b"SUMMARY:Left out"]),
}

csv_files = {
    "header-and-lines": b"date,name\r\n2026-12-25,Christmas\r\n2026-01-01,New Year\r\n",
    "no-header-bom-blank-lines": b"\xef\xbb\xbf2026-12-25,Christmas\n\n2026-01-01,New Year",
    "quotes-and-commas": b'Date,Name\n2026-05-01,"Labour Day, ""May Day"""\n 2026-07-04 ,  "Four"\n',
    "formulas-quoted": b"2026-01-01,'=1+1\n2026-01-02,'+x\n2026-01-03,''-5\n2026-01-04,'@a\n",
    "formulas-bare": b"2026-01-01,=HYPERLINK(\"x\")\n2026-01-02,-5\n2026-01-03,@SUM(A1)\n",
    "apostrophes": b"2026-01-01,'s-Hertogenbosch\n2026-01-02,''quoted''\n",
    "same-day-many-years": b"2020-12-25,A\n2021-12-25,B\n2019-12-25,C\n2020-12-25,D\n",
    "utf8-names": "2026-12-06,Miko\u0142aj\n2026-01-02,\u00e9t\u00e9\n".encode(),
    "line-break-in-quotes": b'2026-12-25,"Christmas\nDay"\n',
    "open-quote": b'2026-12-25,"Christmas\n',
    "text-after-quote": b'2026-12-25,"Christmas" Day\n',
    "three-fields": b"2026-12-25,Christmas,Day\n",
    "bad-date": b"2026-02-30,Nothing\n",
    "not-utf8": b"2026-12-26,Boxing \xff Day\n",
    "trailing-comma": b"2026-12-25,",
}

batches = {
    "totals": b"\x03" b"2026-12-14,2026-12-20\n2026-12-21,2026-12-27\r\n2024-02-29,2024-02-29",
    "blanks-and-bom": b"\x00\xef\xbb\xbf 2026-12-14 ,\t2026-12-20\n",
    "bad-lines": b"\x07\n2026-12-14\n2026-12-14,2026-12-20,2026-12-21\n26-12-14,2026-12-20\n"
                 b"0000-01-01,2026-12-20\n2026-12-14,2026-13-01\n",
    "trailing-blank-lines": b"\x01" b"2026-12-14,2026-12-20\n\n \r\n\t\n",
    "bom-later": b"\x02" b"2026-12-14,2026-12-20\n\xef\xbb\xbf" b"2026-12-14,2026-12-20\n",
    "control-characters": b"\x05" b"2026-12-14,\x1b[2J\n2026-12-14,\xc2\x9b" b"2J\n",
    "whole-range": b"\x0f" b"0001-01-01,9999-12-31\n9999-12-31,0001-01-01\n",
    # The first byte's higher bits: no header, the offset search, more threads, stopping at a
    # bad line.
    "shift-days": b"\x13" b"2026-12-18,1\n2026-12-18,-3650\n9999-12-29,3\n"
                  b"2026-12-18,\xe2\x88\x92" b"2\n0001-01-03,-2\n",
    "threads-stopping": b"\xe6" b"2026-12-14,2026-12-20\n\n2026-12-14,x\n2026-12-14,2026-12-20\n",
    "header-and-today": b"\x21" b"\xef\xbb\xbfStart,End\ntoday,2026-12-31\nTODAY, today \n\n",
    "blank-lines-on-threads": b"\x50" b"\n\n2026-12-18,1\n \n\r\n",
    "no-header": b"\x3a" b"\xef\xbb\xbfstart,n\nn/a,n/a\n2026-12-18,1\n",
}

for harness, seeds in (("holiday_codec", holidays), ("holiday_file", holidays),
                       ("memo_text", texts), ("holiday_ics", calendars),
                       ("holiday_csv", csv_files), ("batch_lines", batches)):
    folder = corpus / harness
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for name, data in seeds.items():
        (folder / name).write_bytes(data)
