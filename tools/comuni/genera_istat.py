#!/usr/bin/env python3
"""Builds data/system/INDICIISTAT.csv and RACCORDOISTATNEW.csv from the ISTAT
FOI index without tobacco.

INDICIISTAT holds each month's index as ISTAT published it, in the base of its
time (1995 for 1996-2010, 2010 for 2011-2015, 2015 for 2016-2025, 2025 from
2026); RACCORDOISTATNEW holds the official linking coefficient of each base
change with the first month it applies to, so that a revaluation across a change
multiplies by it. Months not yet published stay empty.

Usage: genera_istat.py [DATA_DIR] [OUTPUT_FOLDER]
"""
import csv
import os
import sys

QUI = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(QUI))
MESI = ["GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"]
# First month published in each base; the coefficient turns the old base into the new one.
INIZIO_BASE = {"2010=100": "2011-01-01", "2015=100": "2016-01-01", "2025=100": "2026-01-01"}


def main():
    cartella = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(REPO), "shared", "data")
    uscita = sys.argv[2] if len(sys.argv) > 2 else os.path.join(REPO, "data", "system")
    anni = {}
    with open(os.path.join(cartella, "istat_foi", "foi_senza_tabacchi_mensile.csv"), encoding="utf-8") as f:
        for r in csv.DictReader(f):
            anno, mese = r["anno_mese"].split("-")
            anni.setdefault(int(anno), [""] * 12)[int(mese) - 1] = r["indice_base_originale"]
    with open(os.path.join(uscita, "INDICIISTAT.csv"), "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["ANNO"] + MESI)
        for anno in sorted(anni):
            w.writerow([anno] + anni[anno])
    with open(os.path.join(cartella, "istat_foi", "foi_coefficienti_raccordo.csv"), encoding="utf-8") as f:
        raccordi = [(INIZIO_BASE[r["base_nuova"]], r["coefficiente"]) for r in csv.DictReader(f)]
    with open(os.path.join(uscita, "RACCORDOISTATNEW.csv"), "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["DATA", "COEFFICIENTE"])
        w.writerows(sorted(raccordi))
    print(f"{uscita}: {len(anni)} anni, {len(raccordi)} raccordi")


if __name__ == "__main__":
    main()
