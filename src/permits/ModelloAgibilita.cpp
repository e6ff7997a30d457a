/*
 * Turns the permit row, its applicants and its parcels into field values for the agibilita block.
 * CompilaModelloAgibilita runs the office, the applicant, the description and the property in
 * turn, writing through a ScriviRighe bound to the context's fields; the description hands the
 * fields to DistribuisciTestoSuCampi instead. The two applicant routines go to
 * CompilaRichiedentePrincipale as callbacks, so their signatures must stay alike. Place and date
 * are written from inside them, because the town depends on the kind of applicant.
 */
#include "permits/ModelloAgibilita.h"

#include "permits/DatiSoggetto.h"
#include "permits/RichiedentiModello.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

// Given to ScriviRighe and to TitoliRiga alike, so the plain rows and the description's titles
// come from the same block.
const QString Blocco = QStringLiteral("agibilita");
const QString Yes = QStringLiteral("Yes"), Si = QStringLiteral("Sì"), On = QStringLiteral("On");

using Righe = ScriviRighe;

QString telefonoCasa(const SoggettoPratica& s) {
  const QString t = s.testo(QStringLiteral("TELABI1"));
  return !t.isEmpty() ? t : s.testo(QStringLiteral("TELABI2"));
}

void firma(const Righe& r, const QString& citta) {
  // One reading of the day serves all the rows, so a run across midnight can't put two dates on
  // one form. For 5 March 2024 DATA receives 05032024, while LUOGO and DATA#estesa carry the long
  // wording.
  const QDate oggi = shared::Oggi();
  r(QStringLiteral("LUOGO"), MaiuscoloItaliano(citta) + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO#citta"), MaiuscoloItaliano(citta), false);
  r(QStringLiteral("DATA#estesa"), shared::DataEstesa(oggi), false);
}

void ufficio(const Righe& r, const db::Table& p) {
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  // The property's municipality stands in when the office names none; address and PEC below have
  // no such fallback.
  const QString comune = !t("UFFICIOTECNICOCOMUNE").isEmpty() ? t("UFFICIOTECNICOCOMUNE") : t("COMUNEIMMOBILE");
  for (const char* riga : {"COMUNE", "COMUNE#privacy", "COMUNE#tos"}) r(QLatin1String(riga), comune, true);
  for (const char* sportello : {"COMUNE_UFFICIOTECNICOSUAP", "COMUNE_UFFICIOTECNICOSUE"}) {
    // Skipping the seven characters of COMUNE_ turns the row key into the column name:
    // COMUNE_UFFICIOTECNICOSUAP reads UFFICIOTECNICOSUAP. A key added to this list must keep that
    // prefix. A desk that isn't set writes nothing, and both may be set.
    if (!p.value(QLatin1String(sportello + int(qstrlen("COMUNE_")))).toBool()) continue;
    r(QLatin1String(sportello), Yes, false);
    r(QLatin1String(sportello) + QStringLiteral("#si"), Si, false);
    r(QLatin1String(sportello) + QStringLiteral("#on"), On, false);
  }
  const QString indirizzo = t("UFFICIOTECNICOINDIRIZZO"), pec = t("UFFICIOTECNICOPEC");
  r(QStringLiteral("COMUNE_INDIRIZZO"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC"), pec, false);
  r(QStringLiteral("COMUNE_PEC#umb"), pec, false);
  r(QStringLiteral("COMUNE_INDIRIZZO#tos"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC#tos"), pec, false);
  r(QStringLiteral("COMUNE_PEC#tos2"), pec, false);
}

void descrizione(Campi& campi, const db::Table& p) {
  // Swaps the two dimensions: TitoliRiga returns one row's titles by family, while the
  // distribution takes a list of fields for each family. After the loop righe[f] holds family f's
  // titles of rows @1 to @4, in that order.
  std::array<QStringList, NumeroFamiglie> righe;
  for (int k = 1; k <= 4; ++k) {
    const Titoli tk = TitoliRiga(Blocco, QStringLiteral("DESCRIZIONESINTETICA@%1").arg(k));
    for (int f = 0; f < NumeroFamiglie; ++f) righe[std::size_t(f)] << tk[std::size_t(f)];
  }
  DistribuisciTestoSuCampi(campi, 4, 100, QStringLiteral("DESCRIZIONESINTETICA"), righe,
                           p.value(QStringLiteral("DESCRIZIONEESTESA")).toString());
}

// The property and up to three parcels from the one selected in the grid, which stays put.
void immobili(const Righe& r, const ContestoModello& c) {
  const auto t = [&c](const char* f) { return c.pratiche->text(QLatin1String(f)); };
  QString via = t("INDIRIZZOIMMOBILE"), civico, tipo;
  // Rewrites via in place and fills the other two, so the split rows must follow this call.
  DividiIndirizzo(via, civico, tipo);
  r(QStringLiteral("IMMOBILE_COMUNE"), t("COMUNEIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO"), QString(tipo + QLatin1Char(' ') + via).trimmed(), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO#tipo"), tipo, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO#via"), via, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZOCIVICO"), civico, true);
  const std::pair<const char*, const char*> pratica[] = {
      {"SCALA", "SCALAIMMOBILE"}, {"PIANO", "PIANOIMMOBILE"}, {"INT", "INTERNOIMMOBILE"}, {"CAP", "CAPIMMOBILE"}};
  for (const auto& [k, f] : pratica) r(QStringLiteral("IMMOBILE_") + QLatin1String(k), t(f), true);
  const db::Table* im = c.immobili;
  // A missing or inactive table, or a negative recNo, starts from row 0.
  const int primo = im && im->isActive() ? std::max(im->recNo(), 0) : 0;
  // The first pass always runs, so a permit without parcels still gets its destination and a
  // register box. With row 2 selected out of 4, rows 2 and 3 fill the numbers 1 and 2, then row 4
  // fails the test; rows 0 and 1 are left out.
  for (int n = 1; n <= 3 && (n == 1 || primo + n - 1 < NumeroParticelle(im)); ++n) {
    const int riga = primo + n - 1;
    const QString k = QString::number(n);
    for (const char* f : {"FOGLIO", "MAPPALE", "SUB", "SEZIONE"})
      r(QStringLiteral("IMMOBILE_") + QLatin1String(f) + k, CampoParticella(im, riga, f), true);
    r(QStringLiteral("IMMOBILE_DESTINAZIONE1") + (n == 1 ? QString() : QStringLiteral("#") + k), t("DESTINAZIONEIMMOBILE"), true);
    // Anything other than CF, an empty value included, counts as the land register.
    const QString registro = CampoParticella(im, riga, "CATASTO") == QLatin1String("CF") ? QStringLiteral("IMMOBILE_CF1")
                                                                                     : QStringLiteral("IMMOBILE_CT1");
    if (n == 1) {
      r(registro, Yes, false);
      r(registro + QStringLiteral("#si"), Si, false);
      if (registro == QLatin1String("IMMOBILE_CF1")) r(registro + QStringLiteral("#on"), On, false);
    } else {
      r(registro + QStringLiteral("#si") + k, Si, false);  // Emilia-Romagna's boxes of the later parcels
    }
  }
}

}  // namespace

void CompilaTitolarePersonaAgibilita(Campi& campi, const SoggettoPratica& s, bool conFirma) {
  const Righe r{campi, Blocco};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  RigheTitolarePersona(s, r);
  r(QStringLiteral("TITOLARE_PEC#pec"), t("PEC"), false);
  r(QStringLiteral("TITOLARE_EMAIL"), t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_TEL#casa"), telefonoCasa(s), true);
  if (conFirma) firma(r, t("LDIRES"));
}

void CompilaTitolareDittaAgibilita(Campi& campi, const SoggettoPratica& s, bool conFirma) {
  const Righe r{campi, Blocco};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  RigheTitolareDitta(s, r);
  r(QStringLiteral("TITOLARE_NAZSEDELEG"), t("NAZIONESEDELEG"), true);
  // Street and number are joined before the split, so DividiIndirizzo sees one complete address.
  QString via = QString(t("ISEDELEG") + QLatin1Char(' ') + t("NCIVICOSEDELEG")).trimmed(), civico, tipo;
  DividiIndirizzo(via, civico, tipo);
  // simplified() removes the double or trailing blank that an empty part would leave.
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG"), QStringList{tipo, via, civico}.join(QLatin1Char(' ')).simplified(), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#via"), QString(tipo + QLatin1Char(' ') + via).trimmed(), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#tipo"), tipo, true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#nome"), via, true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#civico"), civico, true);
  r(QStringLiteral("TITOLARE_DITTA_PEC"), !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_DITTA_CAPSEDELEG"), t("CAPSEDELEG"), true);
  QString telefono = t("TELUFF1");
  // Office phone and mobile share one field: "0551" and "3332" give "0551 - 3332", and a mobile
  // alone goes in without the dash.
  if (!t("CELLULARE1").isEmpty()) telefono += (telefono.isEmpty() ? QString() : QStringLiteral(" - ")) + t("CELLULARE1");
  r(QStringLiteral("TITOLARE_DITTA_TEL"), telefono, true);
  r(QStringLiteral("TITOLARE_TEL#ditta"), d.telefonoUfficio, true);  // Friuli: the office phone
  r(QStringLiteral("TITOLARE_CELL#ditta"), d.cellulare, true);
  r(QStringLiteral("TITOLARE_PEC#ditta"), t("PEC"), false);
  r(QStringLiteral("TITOLARE_EMAIL#ditta"), t("EMAIL1"), false);
  if (conFirma) firma(r, t("LSEDELEG"));
}

void CompilaModelloAgibilita(ContestoModello& c) {
  const Righe r{*c.campi, Blocco};
  ufficio(r, *c.pratiche);
  // Chooses between the two callbacks for the applicant; nothing after it depends on which one
  // ran.
  CompilaRichiedentePrincipale(c, CompilaTitolarePersonaAgibilita, CompilaTitolareDittaAgibilita);
  descrizione(*c.campi, *c.pratiche);
  immobili(r, c);
}

}  // namespace permits
