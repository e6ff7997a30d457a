/*
 * Turns one subject of a practice into form fields for the CIL holder, with one routine for a
 * person and one for a firm. Both read the subject's columns by name and send each value through a
 * small row writer, which finds the titles the value has in each family of templates and adds the
 * field to the caller's collection. Codes, dates and postcodes are also split into one-character
 * boxes for the families that need them. Capacity, place and date come last, and only when the
 * caller asks for the signature part.
 */
#include "permits/TitolareCIL.h"

#include "permits/DatiSoggetto.h"
#include "permits/SoggettiPratica.h"
#include "permits/TitoliModelli.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

const QString Si = QStringLiteral("Sì");

// A block's rows: the family titles of its table, Emilia-Romagna's from the slot table.
struct Righe {
  // Held by reference, so a row writer must not outlive the collection it fills.
  Campi& campi;
  QString blocco;  // "cil_titolare_persona" or "cil_titolare_ditta"
  QString tipo;    // "persona" or "ditta", the rows of the slot table
  // Affects only the Emilia-Romagna title; the other families get the same title whatever the
  // slot.
  int slot;
  void operator()(const QString& riga, const QString& valore, bool su) const {
    Titoli t = TitoliRiga(blocco, riga);
    // The slot table's key: a person's name in slot 2 gives "persona:TITOLARE_NOME@2".
    const QString emr = tipo + QLatin1Char(':') + riga + QLatin1Char('@') + QString::number(slot);
    // The check comes first so that a row without an entry for this slot keeps the Emilia-Romagna
    // title of its own block.
    if (RigheBlocco(QStringLiteral("cil_slot_emr")).contains(emr)) t[EMR] = TitoliRiga(QStringLiteral("cil_slot_emr"), emr)[EMR];
    campi.aggiungi(ChiaveRiga(riga), t, valore, su);
  }
};

// One character per box: Lazio's "prefix" + n from 1, Campania's "Text" + n from `primo`.
void caselle(Campi& campi, const QString& chiave, const QString& testo, int massimo, const char* lazio, int primoCampania,
             int daCarattere = 1) {
  // A null prefix means no Lazio boxes. This call takes the whole text: `daCarattere` shifts only
  // the Campania part.
  if (lazio) AggiungiCampiCarattere(campi, chiave, testo, massimo, QLatin1String(lazio), 1, {}, {});
  if (primoCampania > 0) {
    // `daCarattere` counts from 1 while mid() counts from 0. A short text yields fewer fields and
    // an empty one none, so the boxes left over are not written at all.
    const QString parte = testo.mid(daCarattere - 1, massimo);
    for (int i = 0; i < parte.size(); ++i) {
      Titoli t;
      t[CAM] = QStringLiteral("Text%1").arg(primoCampania + i);
      // The box number is part of the key too, which keeps the characters of one value apart.
      campi.aggiungi(chiave + QString::number(primoCampania + i), t, parte.mid(i, 1), true);
    }
  }
}

// Owner, co-owner or another title: by the capacity's beginning, letter case included.
void proprieta(const Righe& r, const QString& qualita) {
  // Matching the beginning accepts both "proprietario" and "proprietaria". "Proprietario" with a
  // capital, or an empty capacity, ends in the last branch, which also writes the capacity as
  // text.
  if (qualita.startsWith(QLatin1String("proprietari"))) {
    r(QStringLiteral("TITOLARE_PROPRIETARIO#proprietario"), Si, false);
  } else if (qualita.startsWith(QLatin1String("comproprietari"))) {
    r(QStringLiteral("TITOLARE_PROPRIETARIO#comproprietario"), Si, false);
  } else {
    r(QStringLiteral("TITOLARE_PROPRIETARIO#altro"), Si, false);
    r(QStringLiteral("TITOLARE_PROPRIETARIO#testo"), qualita, true);
  }
}

void luogoEData(const Righe& r, const QString& citta) {
  // Read once, so the long and the compact date agree even if the run crosses midnight.
  const QDate oggi = shared::Oggi();
  const QString luogo = MaiuscoloItaliano(citta) + QStringLiteral(", li ") + shared::DataEstesa(oggi);
  r(QStringLiteral("LUOGO"), luogo, false);
  r(QStringLiteral("LUOGO#pug"), luogo, false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO#citta"), MaiuscoloItaliano(citta), false);
}

}  // namespace

void CompilaTitolarePersona(Campi& campi, const SoggettoPratica& s, bool firma, int slot) {
  const Righe r{campi, QStringLiteral("cil_titolare_persona"), QStringLiteral("persona"), slot};
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  r(QStringLiteral("TITOLARE_COGNOME"), t("COGNOME-RAGSOC"), true);
  r(QStringLiteral("TITOLARE_NOME"), t("NOME"), true);
  r(QStringLiteral("TITOLARE_NOMINATIVO"), QString(t("COGNOME-RAGSOC") + QLatin1Char(' ') + t("NOME")), true);
  r(QStringLiteral("TITOLARE_CF"), t("CODFIS"), true);
  // Sixteen characters from 32 fill Text32 to Text47. The first number and the length together fix
  // the range, so changing either moves values into other boxes.
  caselle(campi, QStringLiteral("TITOLARE_CF"), t("CODFIS"), 16, "cf1_", 32);
  r(QStringLiteral("TITOLARE_LDINAS"), t("LDINAS"), true);
  r(QStringLiteral("TITOLARE_PDINAS"), t("PDINAS"), true);
  caselle(campi, QStringLiteral("TITOLARE_PDINAS"), t("PDINAS"), 2, "pr1_", 0);
  // The two letters of the province also go to separate rows; with a shorter value mid() gives an
  // empty string rather than failing.
  r(QStringLiteral("TITOLARE_PDINAS#cam1"), t("PDINAS").mid(0, 1), true);
  r(QStringLiteral("TITOLARE_PDINAS#cam2"), t("PDINAS").mid(1, 1), true);
  if (!d.nazioneNascita.isEmpty()) r(QStringLiteral("TITOLARE_NAZDINAS"), d.nazioneNascita, true);
  // A missing or invalid birth date adds none of these rows, boxes included.
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    r(QStringLiteral("TITOLARE_DDINAS"), DataCompatta(nascita), true);
    caselle(campi, QStringLiteral("TITOLARE_DDINAS"), DataCompatta(nascita), 8, "data2_", 84);
    r(QStringLiteral("TITOLARE_DDINAS#breve"), DataConBarre(nascita), true);
    r(QStringLiteral("TITOLARE_DDINAS#barre"), DataConBarre(nascita), true);
  }
  r(QStringLiteral("TITOLARE_LDIRES"), t("LDIRES"), true);
  r(QStringLiteral("TITOLARE_PDIRES"), t("PDIRES"), true);
  caselle(campi, QStringLiteral("TITOLARE_PDIRES"), t("PDIRES"), 2, "pr2_", 0);
  r(QStringLiteral("TITOLARE_PDIRES#cam1"), t("PDIRES").mid(0, 1), true);
  r(QStringLiteral("TITOLARE_PDIRES#cam2"), t("PDIRES").mid(1, 1), true);
  r(QStringLiteral("TITOLARE_NAZDIRES"), t("NAZIONEDIRES"), true);
  r(QStringLiteral("TITOLARE_IDIRES"), t("IDIRES"), true);
  r(QStringLiteral("TITOLARE_NDIRES"), t("NCIVICODIRES"), true);
  r(QStringLiteral("TITOLARE_CAPDIRES"), t("CAPDIRES"), true);
  caselle(campi, QStringLiteral("TITOLARE_CAPDIRES"), t("CAPDIRES"), 5, "cap1_", 92);
  r(QStringLiteral("TITOLARE_PEC"), t("PEC"), false);
  r(QStringLiteral("TITOLARE_EMAIL"), t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_TEL"), d.telefono, true);
  // Everything above is personal data, written in either case; what follows belongs to the
  // signature.
  if (!firma) return;
  r(QStringLiteral("QUALITA"), s.qualita, true);
  proprieta(r, s.qualita);
  luogoEData(r, t("LDIRES"));
}

void CompilaTitolareDitta(Campi& campi, const SoggettoPratica& s, bool firma, int slot) {
  const Righe r{campi, QStringLiteral("cil_titolare_ditta"), QStringLiteral("ditta"), slot};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const QString cf = t("CODFIS"), piva = t("PIVA");
  // A fixed wording; the subject's own capacity is written further down, with the signature part.
  r(QStringLiteral("TITOLARE_DITTA_QUALITA"), QStringLiteral("LEGALE RAPPRESENTANTE"), true);
  r(QStringLiteral("TITOLARE_DITTA_RAGIONE"), t("COGNOME-RAGSOC"), true);
  r(QStringLiteral("TITOLARE_DITTA_CODFIS"), cf, true);
  caselle(campi, QStringLiteral("TITOLARE_DITTA_CODFIS"), cf, 16, "cf2_", 0);
  // Campania's tax code is split over two runs of boxes: characters 1 and 2 go to Text12 and
  // Text13, characters 3 to 16 to Text50 up to Text63.
  caselle(campi, QStringLiteral("TITOLARE_DITTA_CODFIS_1"), cf, 2, nullptr, 12);
  caselle(campi, QStringLiteral("TITOLARE_DITTA_CODFIS_2"), cf, 14, nullptr, 50, 3);
  r(QStringLiteral("TITOLARE_DITTA_PIVA"), piva, true);
  caselle(campi, QStringLiteral("TITOLARE_DITTA_PIVA"), piva, 16, "cf3_", 0);
  caselle(campi, QStringLiteral("TITOLARE_DITTA_CODFIS"), piva, 16, nullptr, 64);
  // One row for either code: the VAT number stands in only when the tax code is empty.
  r(QStringLiteral("TITOLARE_DITTA_CODFIS#tos"), !cf.isEmpty() ? cf : piva, true);
  r(QStringLiteral("TITOLARE_DITTA_CCIAA"), t("TRIBUNALE"), true);
  // The province is derived by looking up the court's town as a municipality; if the name is not
  // found, the row is left out.
  if (const auto c = ComunePerNome(t("TRIBUNALE"))) r(QStringLiteral("TITOLARE_DITTA_CCIAAPROV"), c->provincia, true);
  r(QStringLiteral("TITOLARE_DITTA_CCIAANUM"), t("REGIMP"), true);
  r(QStringLiteral("TITOLARE_DITTA_SEDE_LEGALE"), t("LSEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_SEDE_LEGALE_PROVINCIA"), t("PSEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_SEDE_LEGALE_CAP"), t("CAPSEDELEG"), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO_TIPO"), t("ISEDELEG") + QLatin1Char(' ') + t("NCIVICOSEDELEG"), true);
  // The ordinary e-mail address takes the place of an empty PEC.
  r(QStringLiteral("TITOLARE_DITTA_PEC"), !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), true);
  QString telefono = t("TELUFF1");
  // The separator is added only between two numbers: office and mobile give "office - mobile", a
  // mobile alone stands without the dash.
  if (!t("CELLULARE1").isEmpty()) telefono += (telefono.isEmpty() ? QString() : QStringLiteral(" - ")) + t("CELLULARE1");
  r(QStringLiteral("TITOLARE_DITTA_TEL"), telefono, true);
  if (!firma) return;
  r(QStringLiteral("TITOLARE_QUALITA"), s.qualita, true);
  // For a firm the ownership rows are written from the first slot only, whereas a person's are
  // written in any slot.
  if (slot == 1) proprieta(r, s.qualita);
  luogoEData(r, t("LSEDELEG"));
}

}  // namespace permits
