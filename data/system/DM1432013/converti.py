#!/usr/bin/env python3
"""Writes DM1432013_TAVOLAZ1.csv, DM1432013_TAVOLAZ2.csv and ../ARTICOLI.csv from the
reference files of D.M. 17/06/2016 and D.M. 140/2012 (see README.md here).

    converti.py <folder of the reference files>

Nothing is computed or completed: every value is copied from those files, an empty
value stays empty."""
import csv
import os
import re
import sys

sorgente = sys.argv[1]
qui = os.path.dirname(os.path.abspath(__file__))


def leggi(nome):
    with open(os.path.join(sorgente, nome), encoding="utf-8") as f:
        return list(csv.DictReader(f))


def scrivi(percorso, campi, righe):
    with open(percorso, "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(campi)
        w.writerows(righe)


# The Z-2 column a category reads, as the suffix of CAMPO: the two structure and the
# two plant sub-columns are 2/21 and 3/31.
CAMPO = {"E": 1, "S_A": 2, "S_B": 21, "IA": 3, "IB": 31, "V": 4, "D": 5, "T": 6, "P": 7, "U": 8}
COLONNE = ["E", "S_A", "S_B", "IA", "IB", "V", "D", "T", "P", "U"]


def codice_puntato(codice):
    # "QbI.01" -> "Qb.I.01", "QcI.05.01" -> "Qc.I.05.01"; "Qa.0.01" stays.
    return re.sub(r"^Q([a-e])([IV]+)\.", r"Q\1.\2.", codice)


z1 = leggi("dm17062016_tavola_z1_categorie_G.csv")
colonna = {r["id_opera"]: r["colonna_z2"] for r in leggi("dm17062016_tavola_z2_colonna_per_categoria.csv")}
categorie = []
for r in z1:
    if r["categoria"] not in categorie:
        categorie.append(r["categoria"])
righe = [[i + 1, 0, c, "", "", "", ""] for i, c in enumerate(categorie)]
for r in z1:
    campo = CAMPO[colonna[r["id_opera"]]]
    righe.append([len(righe) + 1, categorie.index(r["categoria"]) + 1,
                  "%s - %s - %s" % (r["id_opera"], r["destinazione_funzionale"], r["identificazione_opere"]),
                  r["grado_complessita_G"], campo % 10 if campo > 10 else campo, campo, r["id_opera"]])
scrivi(os.path.join(qui, "DM1432013_TAVOLAZ1.csv"),
       ["IDUNICO", "PADRE", "DESCRIZIONE", "GRADOCOMPL", "TIPOCATEGORIA", "TIPOCAMPO", "IDDESTINAZIONEFUNZIONALE"], righe)

z2 = leggi("dm17062016_tavola_z2_Q_per_colonna.csv")
campi = ["IDUNICO", "IDPRESTAZIONE", "CODICEPRESTAZIONE", "DESCRIZIONEPRESTAZIONE", "TIPOFASIPRESTAZIONALI"] + \
        ["CAMPO%d" % CAMPO[c] for c in COLONNE] + ["DETTAGLIATO", "SOTTOFASEPRESTAZIONALE", "LIMITE1", "LIMITE2"]
righe = []
prestazione = 0
servizio = {}
for r in z2:
    codice = codice_puntato(r["codice"])
    q = [r["Q_" + c] for c in COLONNE]
    if r["fascia"] == "0":
        prestazione += 1
        righe.append([len(righe) + 1, prestazione, codice, r["descrizione"], r["fase_n"]] + q + ["", "", "", ""])
        continue
    if codice not in servizio:
        # The service a user chooses; its Q comes from the band rows below it.
        prestazione += 1
        servizio[codice] = prestazione
        righe.append([len(righe) + 1, prestazione, codice, r["descrizione"], r["fase_n"]] + [""] * len(COLONNE) +
                     [1, "", "", ""])
    righe.append([len(righe) + 1, 0, codice, r["fascia_descrizione"], r["fase_n"]] + q +
                 ["", servizio[codice], r["da"], r["fino_a"]])
scrivi(os.path.join(qui, "DM1432013_TAVOLAZ2.csv"), campi, righe)

articoli = leggi("dm140_2012_capo_V_articoli.csv")
scrivi(os.path.join(qui, "..", "ARTICOLI.csv"), ["IDARTICOLO", "ARTICOLO", "RUBRICA", "TESTO", "LINK"],
       [[a["idarticolo"], a["articolo"], a["rubrica"], a["testo"], a["link"]] for a in articoli])
