#!/usr/bin/env python3
"""Derives data/ts25table.txt, the built-in operator name list, from a public
MCC/MNC list (the mcc-mnc-list package, MIT licence: its mcc-mnc-list.json).

Run once by hand when the list is refreshed:

    python3 tools/derive_ts25_data.py path/to/mcc-mnc-list.json > data/ts25table.txt

The output must keep the shape the library relies on (checked again by
tests/ts25table_test.cpp against the built table):
  - a TS.25 group of 804 rows, ascending by MCC then MNC, from MCC 202 to 999
    over 203 MCCs, no key twice, ending with (999, 353);
  - the fixed rows below with exactly these names;
  - a second group of 7 US rows, two of whose keys also occur in the first;
  - abbreviated names of 1 to 8 characters, long names of 1 to 30, printable
    ASCII, no tab; 390 rows of the first group whose two names are equal.

Selection. Every MCC of the list in 202..750 with an operational network,
ranked by its number of operational networks, gives the 201 largest; the
international MCC 901 and the private-network MCC 999 complete the 203. The
804 rows are then taken round-robin over those MCCs (the fixed rows first,
then networks on 3GPP radio (GSM, UMTS, LTE, 5G) by MNC, then the others), so
that the large countries do not crowd out the small ones.

Names. The abbreviated name is the brand (the operator when there is none)
cut to 8 characters; the long name is the TS.25 "PPCI&N" form, the country
initials and the brand. Rows whose brand fits the abbreviated name whole may
present it as both names: that is done for evenly spread rows until 390 rows
of the first group have equal names.
"""

import json
import re
import sys
import unicodedata
from collections import defaultdict

TS25_ROWS = 804
TS25_MCCS = 203
EQUAL_NAME_ROWS = 390
ABREV_MAX = 8
LONG_MAX = 30

# Rows whose names are fixed.
FIXED = {
    (202, 1): ("C-OTE", "GR COSMOTE"),
    (202, 5): ("voda GR", "vodafone GR"),
    (202, 9): ("WIND", "WIND GR"),
    (202, 10): ("WIND", "WIND GR"),
    (204, 8): ("NL KPN", "NL KPN"),
    (901, 98): ("Skylo", "Skylo Technologies"),
    (999, 353): ("12", "12"),
}
# Rows that must be in the first group, named by the usual rule.
REQUIRED = [(310, 950), (311, 180)]

# The second group, appended after the first in this order.
NON_TS25 = [
    (310, 70, "AT&T", "AT&T"),
    (310, 90, "AT&T", "AT&T"),
    (310, 560, "AT&T", "AT&T"),
    (310, 680, "AT&T", "AT&T"),
    (310, 980, "AT&T", "AT&T"),
    (311, 180, "AT&T", "AT&T"),
    (310, 950, "XIT", "USA XIT Wireless"),
]
# Keys of the second group that must not be in the first.
SECOND_GROUP_ONLY = {(310, 70), (310, 90), (310, 560), (310, 680), (310, 980)}

JOINING_WORDS = {"-", "/", "&", "and", "de", "da", "do", "di", "du", "la", "of", "the"}
THREE_GPP = re.compile(r"GSM|UMTS|LTE|5G|NR")


def ascii_text(text):
    if not text:
        return ""
    text = text.replace("\u2019", "'").replace("\u2013", "-").replace("\u2014", "-")
    text = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode("ascii")
    text = re.sub(r"\[[^\]]*\]", "", text)  # footnote marks
    text = re.sub(r"\([^)]*\)", "", text)
    text = "".join(c if 32 <= ord(c) < 127 else " " for c in text)
    text = re.split(r"[;,]", text)[0]  # the first of several brands
    text = re.sub(r"\s+", " ", text).strip()
    return text if re.search(r"[A-Za-z0-9]", text) else ""


def cut(text, limit):
    """At most `limit` characters, at a word boundary where one is near."""
    if len(text) <= limit:
        return text
    head = text[:limit + 1]
    space = head.rfind(" ")
    if space >= limit // 2:
        head = head[:space]
        # Not ending on a joining word.
        words = head.split(" ")
        while len(words) > 1 and words[-1].lower() in JOINING_WORDS:
            words.pop()
        head = " ".join(words)
    else:
        head = text[:limit]
    return head.rstrip(" -.,/&")


def abbreviated(brand):
    if len(brand) <= ABREV_MAX:
        return brand
    first = re.split(r"[ /]", brand)[0].rstrip(".,-")
    if 0 < len(first) <= ABREV_MAX:
        return first
    return cut(brand, ABREV_MAX)


def country_initials(code):
    code = (code or "")[:2]
    return code.upper() if re.fullmatch(r"[A-Za-z]{2}", code) else ""


def main(path):
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)

    # First entry of each key wins; only plain three-digit MCCs and 2-3 digit MNCs.
    seen = set()
    networks = defaultdict(list)  # mcc -> [(priority, mnc, brand, initials)]
    by_key = {}
    for e in entries:
        mcc_text, mnc_text = e.get("mcc") or "", e.get("mnc") or ""
        if not (re.fullmatch(r"\d{3}", mcc_text) and re.fullmatch(r"\d{2,3}", mnc_text)):
            continue
        key = (int(mcc_text), int(mnc_text))
        if key in seen:
            continue
        seen.add(key)
        brand = ascii_text(e.get("brand")) or ascii_text(e.get("operator"))
        if not brand:
            continue
        by_key[key] = (brand, country_initials(e.get("countryCode")))
        if e.get("status") != "Operational" or key in SECOND_GROUP_ONLY:
            continue
        mcc = key[0]
        if not (202 <= mcc <= 750 or mcc == 901):
            continue
        priority = 1 if THREE_GPP.search(e.get("bands") or "") else 2
        networks[mcc].append((priority, key[1], brand, by_key[key][1]))

    national = sorted((m for m in networks if m <= 750), key=lambda m: (-len(networks[m]), m))
    mccs = sorted(national[:TS25_MCCS - 2] + [901])

    # Queues per MCC: fixed and required rows first, then by priority and MNC.
    must = set(FIXED) | set(REQUIRED)
    queues = {}
    for mcc in mccs:
        first = [k for k in sorted(must) if k[0] == mcc]
        rest = sorted((p, mnc) for p, mnc, _, _ in networks[mcc] if (mcc, mnc) not in must)
        queues[mcc] = first + [(mcc, mnc) for _, mnc in rest]
    chosen = [(999, 353)]
    depth = 0
    while len(chosen) < TS25_ROWS:
        took = False
        for mcc in mccs:
            if depth < len(queues[mcc]) and len(chosen) < TS25_ROWS:
                chosen.append(queues[mcc][depth])
                took = True
        if not took:
            sys.exit("not enough networks for %d rows" % TS25_ROWS)
        depth += 1
    chosen.sort()

    rows = []
    for key in chosen:
        if key in FIXED:
            rows.append([key[0], key[1], *FIXED[key]])
            continue
        brand, initials = by_key[key]
        abrev = abbreviated(brand)
        long_name = cut(initials + " " + brand if initials else brand, LONG_MAX)
        if long_name == abrev:
            long_name = cut(brand + " network", LONG_MAX)
        rows.append([key[0], key[1], abrev, long_name])

    equal = sum(1 for r in rows if r[2] == r[3])
    candidates = [r for r in rows
                  if (r[0], r[1]) not in FIXED and r[2] == by_key[(r[0], r[1])][0]]
    need = EQUAL_NAME_ROWS - equal
    if need < 0 or need > len(candidates):
        sys.exit("cannot reach %d rows with equal names" % EQUAL_NAME_ROWS)
    for i, r in enumerate(candidates):
        if (i + 1) * need // len(candidates) > i * need // len(candidates):
            r[3] = r[2]

    assert len(rows) == TS25_ROWS and len({r[0] for r in rows}) == TS25_MCCS
    assert sum(1 for r in rows if r[2] == r[3]) == EQUAL_NAME_ROWS
    assert all(1 <= len(r[2]) <= ABREV_MAX and 1 <= len(r[3]) <= LONG_MAX for r in rows)

    out = sys.stdout
    out.write("# Built-in operator names: mcc, mnc, abbreviated name, long name, tab-separated,\n")
    out.write("# in table order. Derived by tools/derive_ts25_data.py from mcc-mnc-list\n")
    out.write("# (MIT licence, Copyright (c) 2016 Peter Bakondy), a copy of the public list\n")
    out.write("# of mobile network codes (ITU-T E.212).\n")
    out.write("[TS.25]\n")
    for r in rows:
        out.write("%d\t%d\t%s\t%s\n" % tuple(r))
    out.write("[Non-TS.25]\n")
    for r in NON_TS25:
        out.write("%d\t%d\t%s\t%s\n" % r)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: derive_ts25_data.py mcc-mnc-list.json > data/ts25table.txt")
    main(sys.argv[1])
