#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz harnesses: a few sound and damaged holiday files and a few
texts with every kind of line break. Run it from anywhere; it rewrites fuzz/corpus/."""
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

for harness, seeds in (("holiday_codec", holidays), ("holiday_file", holidays),
                       ("memo_text", texts)):
    folder = corpus / harness
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for name, data in seeds.items():
        (folder / name).write_bytes(data)
