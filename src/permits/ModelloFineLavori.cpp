/*
 * Fills the end-of-works form in four steps: the office, the main applicant, the property with its
 * parcels, and the works director. All of them write through one ScriviRighe on the fine_lavori
 * block. The applicant callbacks start from the shared RigheTitolarePersona or RigheTitolareDitta
 * and add this form's own rows. Their closing rows, with place, date and privacy date, are written
 * only when the caller asks for them. The director signs separately, with the town of the office.
 */
#include "permits/ModelloFineLavori.h"

#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/RichiedentiModello.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

const QString Blocco = QStringLiteral("fine_lavori");
const QString Yes = QStringLiteral("Yes"), Si = QStringLiteral("Sì"), On = QStringLiteral("On");

using Righe = ScriviRighe;

// The closing rows both applicant blocks share, on the town given.
void chiusura(const Righe& r, const QString& citta) {
  // Read once, so that the signature and the privacy notice carry the same day even around
  // midnight. For 5 March 2024 both compact dates are 05032024.
  const QDate oggi = shared::Oggi();
  r(QStringLiteral("LUOGO"), MaiuscoloItaliano(citta) + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO#citta"), MaiuscoloItaliano(citta), false);
  r(QStringLiteral("DATA PRIVACY"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO PRIVACY"), MaiuscoloItaliano(citta), false);
  r(QStringLiteral("DATA#estesa"), shared::DataEstesa(oggi), false);
}

void ufficio(const Righe& r, const db::Table& p) {
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  // One test chooses town and province together, so the office's town is never paired with the
  // property's province. If the office has a town but no province, PROVINCIA gets an empty value.
  const bool conUfficio = !t("UFFICIOTECNICOCOMUNE").isEmpty();
  const QString comune = conUfficio ? t("UFFICIOTECNICOCOMUNE") : t("COMUNEIMMOBILE");
  const QString provincia = conUfficio ? t("UFFICIOTECNICOPROVINCIA") : t("PROVINCIAIMMOBILE");
  for (const char* riga : {"COMUNE", "COMUNE#privacy", "COMUNE#3"}) r(QLatin1String(riga), comune, true);
  r(QStringLiteral("PROVINCIA"), provincia, true);
  for (const char* riga : {"COMUNE#5", "COMUNE#6"}) r(QLatin1String(riga), comune, true);
  for (const char* sportello : {"COMUNE_UFFICIOTECNICOSUAP", "COMUNE_UFFICIOTECNICOSUE"}) {
    // The row key without its seven-character COMUNE_ prefix is the column to read, so every key
    // in this list needs that prefix.
    if (!p.value(QLatin1String(sportello + int(qstrlen("COMUNE_")))).toBool()) continue;
    r(QLatin1String(sportello), Yes, false);
    r(QLatin1String(sportello) + QStringLiteral("#si"), Si, false);
    r(QLatin1String(sportello) + QStringLiteral("#on"), On, false);
  }
  const QString indirizzo = t("UFFICIOTECNICOINDIRIZZO"), pec = t("UFFICIOTECNICOPEC");
  r(QStringLiteral("COMUNE_INDIRIZZO"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC"), pec, false);
  // Tuscany's template repeats them on its later pages.
  r(QStringLiteral("COMUNE_INDIRIZZO#tos1"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC#tos1"), pec, false);
  r(QStringLiteral("COMUNE_PEC#tos2"), pec, false);
  r(QStringLiteral("COMUNE_INDIRIZZO#tos2"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC#tos3"), pec, false);
  r(QStringLiteral("COMUNE_PEC#tos4"), pec, false);
}

void immobile(const Righe& r, const ContestoModello& c) {
  const auto t = [&c](const char* f) { return c.pratiche->text(QLatin1String(f)); };
  QString via = t("INDIRIZZOIMMOBILE"), civico, tipo;
  // via enters as the whole address and is changed by the call, so the rows built from it come
  // afterwards.
  DividiIndirizzo(via, civico, tipo);
  r(QStringLiteral("IMMOBILE_COMUNE"), t("COMUNEIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_CAP"), t("CAPIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO"), QString(tipo + QLatin1Char(' ') + via).trimmed(), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZOCIVICO"), civico, true);
  r(QStringLiteral("IMMOBILE_SCALA"), t("SCALAIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_PIANO"), t("PIANOIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_INT"), t("INTERNOIMMOBILE"), true);
  // Up to three parcels from the one selected in the grid, which stays where it is.
  const db::Table* im = c.immobili;
  // Falls back to row 0 when there is no active table or recNo is negative.
  const int primo = im && im->isActive() ? std::max(im->recNo(), 0) : 0;
  // The bound holds for the first parcel too: without parcels, no register box and no destination
  // is written. With row 1 selected out of 3, rows 1 and 2 fill the numbers 1 and 2 and the third
  // pass stops.
  for (int n = 1; n <= 3 && primo + n - 1 < NumeroParticelle(im); ++n) {
    const int riga = primo + n - 1;
    // Parcel fields always carry their number, while the destination and the register box have a
    // suffix only from the second parcel: IMMOBILE_DESTINAZIONE1, then IMMOBILE_DESTINAZIONE1#2.
    const QString k = QString::number(n), ripetuta = n == 1 ? QString() : QStringLiteral("#") + k;
    r(QStringLiteral("IMMOBILE_FOGLIO") + k, CampoParticella(im, riga, "FOGLIO"), true);
    r(QStringLiteral("IMMOBILE_MAPPALE") + k, CampoParticella(im, riga, "MAPPALE"), true);
    r(QStringLiteral("IMMOBILE_SUB") + k, CampoParticella(im, riga, "SUB"), true);
    r(QStringLiteral("IMMOBILE_SEZIONE") + k, CampoParticella(im, riga, "SEZIONE"), true);
    r(QStringLiteral("IMMOBILE_DESTINAZIONE1") + ripetuta, t("DESTINAZIONEIMMOBILE"), true);
    const QString registro = CampoParticella(im, riga, "CATASTO") == QLatin1String("CF") ? QStringLiteral("IMMOBILE_CF1")
                                                                                     : QStringLiteral("IMMOBILE_CT1");
    r(registro + ripetuta, Si, false);
    if (n == 1) r(registro + QStringLiteral("#laz"), Yes, false);  // Lazio's boxes follow the first parcel
  }
}

// The architectural works director, else the structural one.
void direttore(const Righe& r, SoggettiPratica& l) {
  // Role 4 wins whenever somebody holds it; role 6 is looked at only in its absence. With neither,
  // the whole section stays empty.
  const SoggettoPratica* s = l.primoDelRuolo(4) ? l.primoDelRuolo(4) : l.primoDelRuolo(6);
  if (!s) return;
  // One box or the other is ticked, never both: the flag tells a director who is also the
  // designer.
  r(s->progettistaDirettore ? QStringLiteral("PROG_OPERE_ARCH_CHECK#dirige") : QStringLiteral("PROG_OPERE_ARCH_CHECK"), Yes, false);
  // RigheTecnico hands over the field names and values, and the lambda adds this form's prefix.
  // CODFIS thus ends up in PROG_OPERE_ARCH_CF, while other names pass unchanged.
  RigheTecnico(*s, [&r](const char* campo, const QString& valore, bool su) {
    // This template names the tax code "CF".
    const QString suffisso = qstrcmp(campo, "CODFIS") == 0 ? QStringLiteral("CF") : QLatin1String(campo);
    r(QStringLiteral("PROG_OPERE_ARCH_") + suffisso, valore, su);
  });
  const QString t = s->testo(QStringLiteral("LSEDELEG"));
  r(QStringLiteral("LUOGO#direttore"), MaiuscoloItaliano(t) + QStringLiteral(", li ") + shared::DataEstesa(shared::Oggi()),
    false);
}

}  // namespace

void CompilaTitolarePersonaFineLavori(Campi& campi, const SoggettoPratica& s, bool conChiusura) {
  const Righe r{campi, Blocco};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  RigheTitolarePersona(s, r);
  r(QStringLiteral("TITOLARE_PEC#emr"), t("PEC"), false);
  r(QStringLiteral("TITOLARE_EMAIL#emr"), t("EMAIL1"), false);
  // Without the closing, the block holds just the applicant's particulars; capacity, place and
  // dates are left out.
  if (!conChiusura) return;
  r(QStringLiteral("TITOLARE_QUALITA"), s.qualita, true);
  chiusura(r, t("LDIRES"));
}

void CompilaTitolareDittaFineLavori(Campi& campi, const SoggettoPratica& s, bool conChiusura) {
  const Righe r{campi, Blocco};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  RigheTitolareDitta(s, r);
  // The address is used as stored, without DividiIndirizzo; trimmed() covers a missing street or
  // number.
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG"), QString(t("ISEDELEG") + QLatin1Char(' ') + t("NCIVICOSEDELEG")).trimmed(), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#via"), t("ISEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#civico"), t("NCIVICOSEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_NAZIONESEDELEG"), t("NAZIONESEDELEG"), true);
  r(QStringLiteral("TITOLARE_DITTA_PEC"), !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_DITTA_CAPSEDELEG"), t("CAPSEDELEG"), true);
  QString telefono = t("TELUFF1");
  // The dash appears only between two numbers; a mobile alone is written by itself.
  if (!t("CELLULARE1").isEmpty()) telefono += (telefono.isEmpty() ? QString() : QStringLiteral(" - ")) + t("CELLULARE1");
  r(QStringLiteral("TITOLARE_DITTA_TEL"), telefono, true);
  // The second mobile is a fallback for this row alone; the combined phone row above ignores it.
  r(QStringLiteral("TITOLARE_DITTA_CELL"), !t("CELLULARE1").isEmpty() ? t("CELLULARE1") : t("CELLULARE2"), true);
  // A company closes with the town of its seat, where a person closes with the town of residence.
  if (conChiusura) chiusura(r, t("LSEDELEG"));
}

void CompilaModelloFineLavori(ContestoModello& c) {
  const Righe r{*c.campi, Blocco};
  // The tables and the field list are dereferenced unchecked, so the context must supply them; the
  // parcel table alone may be null.
  ufficio(r, *c.pratiche);
  CompilaRichiedentePrincipale(c, CompilaTitolarePersonaFineLavori, CompilaTitolareDittaFineLavori);
  immobile(r, c);
  direttore(r, *c.soggetti);
}

}  // namespace permits
