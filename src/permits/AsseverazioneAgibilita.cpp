/*
 * Fills the designer's declaration for the habitability model in one pass: the office addressed,
 * the declaring designer, then the property with its parcels. CompilaAsseverazioneAgibilita builds
 * one row writer over the context's Campi and passes it to the two helpers, so all rows share the
 * same title block. The designer's part is skipped when there is no subject of role 3, while the
 * office and property rows are written regardless.
 */
#include "permits/DatiSoggetto.h"
#include "permits/ModelloAgibilita.h"
#include "permits/Professionisti.h"
#include "permits/RichiedentiModello.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

const QString Blocco = QStringLiteral("asseverazione_agibilita");

using Righe = ScriviRighe;

// The subject's progettistaDirettore flag picks one stem, and the choice is written under three
// rows with three different values: for a designer who also directs, "...CHECK#direttore" gets
// "Yes", "...#direttoresi" gets "Sì" and "...#direttoreon" gets "On".
void dichiarante(const Righe& r, const SoggettoPratica& s) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const QString casella = s.progettistaDirettore ? QStringLiteral("PROG_OPERE_ARCH_CHECK#direttore") : QStringLiteral("PROG_OPERE_ARCH_CHECK#altro");
  r(casella, QStringLiteral("Yes"), false);
  r(casella + QStringLiteral("si"), QStringLiteral("Sì"), false);
  r(casella + QStringLiteral("on"), QStringLiteral("On"), false);
  const auto w = [&](const char* campo, const QString& valore, bool su) { r(QStringLiteral("PROG_OPERE_ARCH_") + QLatin1String(campo), valore, su); };
  w("COGNOME", t("COGNOME-RAGSOC"), true);
  w("NOME", t("NOME"), true);
  // RigheTecnico calls back with a field name, a value and the flag that w passes on. EMAIL is
  // dropped here; qstrcmp is needed because the names are C strings, and == would compare
  // pointers.
  RigheTecnico(s, [&](const char* campo, const QString& valore, bool su) {
    if (qstrcmp(campo, "EMAIL") != 0) w(campo, valore, su);
  });
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) w("DATANASCITA#barre", DataConBarre(nascita), true);
  // The contacts have no fallback here.
  w("TELEFONO", t("TELUFF1"), true);
  w("CELLULARE", t("CELLULARE1"), true);
  w("PEC", t("PEC"), false);
  static const QLocale italiano(QLocale::Italian, QLocale::Italy);
  const QDate oggi = shared::Oggi();
  r(QStringLiteral("LUOGO"), italiano.toUpper(t("LSEDELEG")) + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO#citta"), italiano.toUpper(t("LDIRES")), false);
  r(QStringLiteral("DATA#estesa"), shared::DataEstesa(oggi), false);
}

void immobili(const Righe& r, const ContestoModello& c) {
  const auto t = [&c](const char* f) { return c.pratiche->text(QLatin1String(f)); };
  QString via = t("INDIRIZZOIMMOBILE"), civico, tipo;
  // Works on the local copies, so the practice keeps its address as entered; civico and tipo start
  // empty and are filled here.
  DividiIndirizzo(via, civico, tipo);
  // Trimming removes the leading space left when no street type was found: "" and "Roma" give
  // "Roma".
  r(QStringLiteral("IMMOBILE_INDIRIZZO"), QString(tipo + QLatin1Char(' ') + via).trimmed(), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZOCIVICO"), civico, true);
  const std::pair<const char*, const char*> pratica[] = {
      {"SCALA", "SCALAIMMOBILE"}, {"PIANO", "PIANOIMMOBILE"}, {"INT", "INTERNOIMMOBILE"}, {"CAP", "CAPIMMOBILE"}};
  for (const auto& [k, f] : pratica) r(QStringLiteral("IMMOBILE_") + QLatin1String(k), t(f), true);
  // Up to three parcels from the one selected in the grid, which stays put.
  const db::Table* im = c.immobili;
  // Falls back to row 0 when there is no table, it is not active or its record number is negative.
  const int primo = im && im->isActive() ? std::max(im->recNo(), 0) : 0;
  // Stops after three parcels or at the end of the list: with 5 parcels and `primo` 3, rows 3 and
  // 4 are written and the third pass fails on 5 < 5.
  for (int n = 1; n <= 3 && primo + n - 1 < NumeroParticelle(im); ++n) {
    const int riga = primo + n - 1;
    // Two naming schemes meet here: the second parcel writes IMMOBILE_FOGLIO2 but
    // IMMOBILE_DESTINAZIONE1#2, and the first has no '#' suffix.
    const QString k = QString::number(n), ripetuta = n == 1 ? QString() : QStringLiteral("#") + k;
    for (const char* f : {"FOGLIO", "MAPPALE", "SUB", "SEZIONE"})
      r(QStringLiteral("IMMOBILE_") + QLatin1String(f) + k, CampoParticella(im, riga, f), true);
    r(QStringLiteral("IMMOBILE_DESTINAZIONE1") + ripetuta, t("DESTINAZIONEIMMOBILE"), true);
    // Whatever is not exactly "CF", an empty value included, ticks the CT row.
    const bool fabbricati = CampoParticella(im, riga, "CATASTO") == QLatin1String("CF");
    r((fabbricati ? QStringLiteral("IMMOBILE_CF1") : QStringLiteral("IMMOBILE_CT1")) + ripetuta, QStringLiteral("Yes"), false);
  }
}

}  // namespace

void CompilaAsseverazioneAgibilita(ContestoModello& c) {
  const Righe r{*c.campi, Blocco};
  const db::Table& p = *c.pratiche;
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  const QString comune = !t("UFFICIOTECNICOCOMUNE").isEmpty() ? t("UFFICIOTECNICOCOMUNE") : t("COMUNEIMMOBILE");
  r(QStringLiteral("COMUNE"), comune, true);
  r(QStringLiteral("COMUNE#cal"), comune, true);
  // The row names carry a prefix that the practice columns lack; moving the pointer past "COMUNE_"
  // turns COMUNE_UFFICIOTECNICOSUAP into the column UFFICIOTECNICOSUAP.
  for (const char* sportello : {"COMUNE_UFFICIOTECNICOSUAP", "COMUNE_UFFICIOTECNICOSUE"})
    if (p.value(QLatin1String(sportello + int(qstrlen("COMUNE_")))).toBool()) r(QLatin1String(sportello), QStringLiteral("Sì"), false);
  r(QStringLiteral("COMUNE_INDIRIZZO"), t("UFFICIOTECNICOINDIRIZZO"), true);
  r(QStringLiteral("COMUNE_PEC"), t("UFFICIOTECNICOPEC"), false);
  // Every subject counts, whatever the model marked; only the designer declares.
  if (const SoggettoPratica* s = c.soggetti->primoDelRuolo(3)) dichiarante(r, *s);
  r(QStringLiteral("COMUNE#privacy"), comune, true);
  r(QStringLiteral("COMUNE#tos"), comune, true);
  r(QStringLiteral("COMUNE_PEC#2"), t("UFFICIOTECNICOPEC"), false);
  immobili(r, c);
}

}  // namespace permits
