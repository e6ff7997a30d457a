/*
 * Fills the field rows of the SCIA alternative to the building permit from the practice, the
 * property grid and the subjects. CompilaModelloSCIAAlternativaPDC drives the work, and its
 * helpers write through a ScriviRighe built on the same field list and block name. The applicant
 * comes before the safety section, which may fall back on the subject that step returns. A row
 * name may end in a # suffix, which gives a further row for the same datum, sometimes in another
 * form. The Friuli designer comes last and only when the context asks for it.
 */
#include "permits/ModelloSCIAAlternativa.h"

#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/RichiedentiModello.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

// Block name for this model's titles, handed to ScriviRighe and to the direct TitoliRiga call in
// descrizione.
const QString Blocco = QStringLiteral("alternativa_pdc");
// Spellings of a ticked box, chosen row by row. They are written with the last argument false,
// because upper-casing would turn "Yes" into "YES".
const QString Yes = QStringLiteral("Yes"), Si = QStringLiteral("Sì"), On = QStringLiteral("On");

using Righe = ScriviRighe;

// Signature rows shared by the person and company blocks; the caller picks the town, residence for
// a person and registered seat for a company. The date is read once, so the long and compact forms
// agree even if midnight passes between rows.
void firma(const Righe& r, const SoggettoPratica& s, const QString& citta) {
  const QDate oggi = shared::Oggi();
  r(QStringLiteral("TITOLARE_QUALITA"), s.qualita, true);
  // Only the town is upper-cased, by hand, and the row is passed with false so that ", li " and
  // the long date keep their own case.
  r(QStringLiteral("LUOGO"), MaiuscoloItaliano(citta) + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO#citta"), MaiuscoloItaliano(citta), false);
  r(QStringLiteral("DATA#2"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO#citta2"), MaiuscoloItaliano(citta), false);
}

// Friuli's owner box: a signing owner or co-owner, the capacity written exactly so.
bool proprietario(const SoggettoPratica& s) {
  // The match is exact and case-sensitive: "Proprietario" with a capital does not tick the box,
  // nor does a listed capacity on a subject who is not a signatory.
  static const QStringList q{"proprietario", "proprietaria", "comproprietario", "comproprietaria"};
  return s.firmatario && q.contains(s.qualita);
}

// The office's municipality decides the source of both place rows. When it is filled, the province
// also comes from the office, even if that field is empty; when it is empty, municipality and
// province both come from the property, so the two are not mixed.
void ufficio(const Righe& r, const db::Table& p) {
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  const bool conUfficio = !t("UFFICIOTECNICOCOMUNE").isEmpty();
  const QString comune = conUfficio ? t("UFFICIOTECNICOCOMUNE") : t("COMUNEIMMOBILE");
  r(QStringLiteral("COMUNE"), comune, true);
  r(QStringLiteral("COMUNE#privacy"), comune, true);
  r(QStringLiteral("COMUNE#sic"), comune, true);
  r(QStringLiteral("PROVINCIA"), conUfficio ? t("UFFICIOTECNICOPROVINCIA") : t("PROVINCIAIMMOBILE"), true);
  for (const char* sportello : {"COMUNE_UFFICIOTECNICOSUAP", "COMUNE_UFFICIOTECNICOSUE"}) {
    // The practice field is the row name without its prefix: skipping the 7 characters of
    // "COMUNE_" turns COMUNE_UFFICIOTECNICOSUAP into UFFICIOTECNICOSUAP. Renaming a row in this
    // list therefore also changes the field that is read.
    if (!p.value(QLatin1String(sportello + int(qstrlen("COMUNE_")))).toBool()) continue;
    r(QLatin1String(sportello), Yes, false);
    r(QLatin1String(sportello) + QStringLiteral("#si"), Si, false);
    r(QLatin1String(sportello) + QStringLiteral("#on"), On, false);
  }
  r(QStringLiteral("COMUNE_INDIRIZZO"), t("UFFICIOTECNICOINDIRIZZO"), true);
  r(QStringLiteral("COMUNE_PEC"), t("UFFICIOTECNICOPEC"), false);
}

void immobile(const Righe& r, const ContestoModello& c) {
  const auto t = [&c](const char* f) { return c.pratiche->text(QLatin1String(f)); };
  QString via = t("INDIRIZZOIMMOBILE"), civico, tipo;
  // The address goes in whole through via; civico and tipo start empty and are filled by the
  // split. The rows below need the separate parts, so they must come after it.
  DividiIndirizzo(via, civico, tipo);
  const QString strada = QString(tipo + QLatin1Char(' ') + via).trimmed();
  r(QStringLiteral("IMMOBILE_INDIRIZZO#comune"), t("COMUNEIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO"), strada, true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO#tipo"), tipo.trimmed(), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO#via"), via.trimmed(), true);
  // Kept as a table because a CF parcel repeats these four rows with the #cf suffix further down.
  const std::pair<const char*, const char*> pratica[] = {
      {"SCALA", "SCALAIMMOBILE"}, {"PIANO", "PIANOIMMOBILE"}, {"INT", "INTERNOIMMOBILE"}, {"CAP", "CAPIMMOBILE"}};
  r(QStringLiteral("IMMOBILE_INDIRIZZOCIVICO"), civico, true);
  for (const auto& [k, f] : pratica) r(QStringLiteral("IMMOBILE_") + QLatin1String(k), t(f), true);
  // The parcel selected in the grid, read without moving it.
  const db::Table* im = c.immobili;
  // An inactive grid, or a negative record number, gives row 0. With row 2 of 4 selected, a CF
  // parcel also prints row 3 as the second unit; with row 3 selected, 3 + 1 is not below 4 and no
  // second unit is written.
  const int riga = im && im->isActive() ? std::max(im->recNo(), 0) : 0;
  const auto ti = [&](int n, const char* f) { return CampoParticella(im, n, f); };
  const QString destinazione = t("DESTINAZIONEIMMOBILE");
  const std::pair<const char*, const char*> particella[] = {
      {"FOGLIO1", "FOGLIO"}, {"MAPPALE1", "MAPPALE"}, {"SUB1", "SUB"}, {"SEZIONE1", "SEZIONE"}};
  for (const auto& [k, f] : particella) r(QStringLiteral("IMMOBILE_") + QLatin1String(k), ti(riga, f), true);
  r(QStringLiteral("IMMOBILE_DESTINAZIONE1"), destinazione, true);
  // Any register other than exactly "CF", an empty one included, is treated as CT. This branch
  // returns early, so the #cf rows and the second unit belong to CF parcels alone.
  if (ti(riga, "CATASTO") != QLatin1String("CF")) {
    r(QStringLiteral("IMMOBILE_CT1"), Yes, false);
    r(QStringLiteral("IMMOBILE_CT1#on"), On, false);
    r(QStringLiteral("IMMOBILE_INDIRIZZO#ct"), via.trimmed(), true);
    r(QStringLiteral("IMMOBILE_FOGLIO1#ct"), ti(riga, "FOGLIO"), true);
    r(QStringLiteral("IMMOBILE_MAPPALE1#ct"), ti(riga, "MAPPALE"), true);
    r(QStringLiteral("IMMOBILE_DESTINAZIONE1#ct"), destinazione, true);
    return;
  }
  r(QStringLiteral("IMMOBILE_CF1"), Yes, false);
  r(QStringLiteral("IMMOBILE_CF1#on"), On, false);
  r(QStringLiteral("IMMOBILE_INDIRIZZOCIVICO#cf"), civico, true);
  for (const auto& [k, f] : pratica) r(QStringLiteral("IMMOBILE_") + QLatin1String(k) + QStringLiteral("#cf"), t(f), true);
  for (const auto& [k, f] : particella) r(QStringLiteral("IMMOBILE_") + QLatin1String(k) + QStringLiteral("#cf"), ti(riga, f), true);
  r(QStringLiteral("IMMOBILE_DESTINAZIONE1#cf"), destinazione, true);
  // Sicily's second buildings-register unit: the row after the selected one.
  if (riga + 1 < NumeroParticelle(im))
    for (const auto& [k, f] : particella) r(QStringLiteral("IMMOBILE_") + QLatin1String(k) + QStringLiteral("#secondo"), ti(riga + 1, f), true);
}

// The eight numbered rows are titled per family, while the distributor wants one list of titles
// per family, so the loop turns the table around: the title of row 3 for family f ends up as
// righe[f][2]. The loop bound and the 8 passed to DistribuisciTestoSuCampi must change together.
void descrizione(const Righe& r, Campi& campi, const db::Table& p) {
  std::array<QStringList, NumeroFamiglie> righe;
  for (int k = 1; k <= 8; ++k) {
    const Titoli tk = TitoliRiga(Blocco, QStringLiteral("DESCRIZIONESINTETICA@%1").arg(k));
    for (int f = 0; f < NumeroFamiglie; ++f) righe[std::size_t(f)] << tk[std::size_t(f)];
  }
  const QString testo = p.value(QStringLiteral("DESCRIZIONEESTESA")).toString();
  DistribuisciTestoSuCampi(campi, 8, 89, QStringLiteral("DESCRIZIONESINTETICA"), righe, testo);
  // The undivided text also goes out as a row of its own, under the name without a number.
  r(QStringLiteral("DESCRIZIONESINTETICA"), testo, false);
}

// Veneto's safety section: the works supervisor, else the applicant or its representative.
void sicurezza(const Righe& r, SoggettiPratica& l, const SoggettoPratica* richiedente) {
  // Role 11 wins and is used as it stands. Without it the applicant is taken, and if its IDLEGALE
  // is not zero the subject with that code replaces it: an applicant with IDLEGALE 42 gives way to
  // subject 42. If nobody is found the section stays empty.
  const SoggettoPratica* s = l.primoDelRuolo(11);
  const bool responsabile = s != nullptr;
  if (!s) s = richiedente;
  if (s && !responsabile && s->intero(QStringLiteral("IDLEGALE")) != 0) s = l.perCodice(s->intero(QStringLiteral("IDLEGALE")));
  if (!s) return;
  const DatiSoggetto d = PreparaDatiSoggetto(*s);
  r(QStringLiteral("SICUREZZA_COGNOMENOME"), s->nominativo(), true);
  // CHECK2 marks the supervisor, CHECK1 the applicant or its representative; exactly one of them
  // is written.
  r(responsabile ? QStringLiteral("SICUREZZA_CHECK2") : QStringLiteral("SICUREZZA_CHECK1"), Yes, false);
  for (const char* f : {"LDIRES", "PDIRES", "NAZIONEDIRES", "IDIRES", "NCIVICODIRES", "CAPDIRES"})
    r(QStringLiteral("SICUREZZA_") + QLatin1String(f), s->testo(QLatin1String(f)), true);
  const QString pec = s->testo(QStringLiteral("PEC"));
  r(QStringLiteral("SICUREZZA_EMAIL"), !pec.isEmpty() ? pec : s->testo(QStringLiteral("EMAIL1")), false);
  if (!d.telefono.isEmpty()) r(QStringLiteral("SICUREZZA_TEL"), d.telefono, true);
}

// Friuli's works director, structural designer and first other technician.
void professionistiFriuli(const Righe& r, SoggettiPratica& l) {
  if (const SoggettoPratica* s = l.primoDelRuolo(4)) {
    r(QStringLiteral("DIR_OPERE_ARCH_CHECK"), Yes, false);
    r(QStringLiteral("DIR_OPERE_ARCH_NOMINATIVO"), s->nominativo(), true);
  }
  if (const SoggettoPratica* s = l.primoDelRuolo(5)) {
    r(QStringLiteral("PROG_OPERE_STRUT_CHECK"), Yes, false);
    r(QStringLiteral("PROG_OPERE_STRUT_NOMINATIVO"), s->nominativo(), true);
  }
  // Stops at the first role that has a subject, so with roles 9 and 12 both present only 9 is
  // printed. Role 11 lies in this range, so the safety supervisor can appear here too when roles 7
  // to 10 are vacant.
  for (int ruolo = 7; ruolo <= 16; ++ruolo)
    if (const SoggettoPratica* s = l.primoDelRuolo(ruolo)) {
      QString incarico;
      DescrizioneRuoloTecnico(ruolo, incarico);
      r(QStringLiteral("ALTRI_TEC_CHECK"), Yes, false);
      r(QStringLiteral("ALTRI_TEC_INCARICO"), incarico, true);
      r(QStringLiteral("ALTRI_TEC_NOMINATIVO"), s->nominativo(), true);
      return;
    }
}

// Takes the common technician rows from RigheTecnico, prefixes them, then adds this template's
// own. NAZIONESTUDIO, DATANASCITA, TELEFONO and CELLULARE are passed twice, the template's value
// second, so the calls below must stay after RigheTecnico.
void progettistaFriuli(const Righe& r, const SoggettoPratica& s) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  if (s.progettistaDirettore) r(QStringLiteral("PROGETTISTADIRETTORE"), Yes, false);
  const auto w = [&](const char* campo, const QString& valore, bool su = true) {
    r(QStringLiteral("PROG_OPERE_ARCH_") + QLatin1String(campo), valore, su);
  };
  w("COGNOME", t("COGNOME-RAGSOC"));
  w("NOME", t("NOME"));
  RigheTecnico(s, [&](const char* campo, const QString& valore, bool su) {
    // This template's mail rows are the PEC and the ordinary mail, below.
    if (qstrcmp(campo, "EMAIL") != 0 && qstrcmp(campo, "FAX") != 0) w(campo, valore, su);
  });
  // Its studio nation reads "ITALIA" also without a province; the phones have no fallback.
  w("NAZIONESTUDIO", t("PSEDELEG") != QLatin1String("EE") ? QStringLiteral("ITALIA") : t("LSEDELEG"));
  // An invalid birth date writes nothing here; a valid one uses DataConBarre, where the shared
  // rows use DataCompatta.
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) w("DATANASCITA", DataConBarre(nascita));
  w("TELEFONO", t("TELUFF1"));
  w("CELLULARE", t("CELLULARE1"));
  w("EMAIL", t("PEC"), false);
  w("EMAIL#ordinaria", t("EMAIL1"), false);
}

}  // namespace

// The flag is called conFirma because a parameter named firma would hide the helper called below.
void CompilaTitolarePersonaSCIAAlternativa(Campi& campi, const SoggettoPratica& s, bool conFirma) {
  const Righe r{campi, Blocco};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  RigheTitolarePersona(s, r);
  r(QStringLiteral("TITOLARE_SESSO"), t("SESSO"), true);
  r(QStringLiteral("TITOLARE_EMAIL"), t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_PEC#pec"), t("PEC"), false);
  r(QStringLiteral("TITOLARE_TEL#ufficio"), d.telefonoUfficio, true);
  if (conFirma) firma(r, s, t("LDIRES"));
  if (proprietario(s)) r(QStringLiteral("TITOLARE_QUALITA#proprietario"), Yes, false);
}

void CompilaTitolareDittaSCIAAlternativa(Campi& campi, const SoggettoPratica& s, bool conFirma) {
  const Righe r{campi, Blocco};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  RigheTitolareDitta(s, r);
  r(QStringLiteral("TITOLARE_NAZSEDELEG"), t("NAZIONESEDELEG"), true);
  // Street and number are joined before the split, so a number typed inside the street field and
  // one in its own field take the same path.
  QString via = QString(t("ISEDELEG") + QLatin1Char(' ') + t("NCIVICOSEDELEG")).trimmed(), civico, tipo;
  DividiIndirizzo(via, civico, tipo);
  // simplified() closes the gaps left by missing parts: "VIA", "ROMA", "12" give "VIA ROMA 12",
  // and without a type the result is "ROMA 12".
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG"), QStringList{tipo, via, civico}.join(QLatin1Char(' ')).simplified(), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#tipo"), tipo.trimmed(), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#via"), via.trimmed(), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#civico"), civico.trimmed(), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#sic"), QString(tipo + QLatin1Char(' ') + via).trimmed(), true);
  r(QStringLiteral("TITOLARE_DITTA_ISEDELEG#civicosic"), civico.trimmed(), true);
  // This row falls back on the ordinary mail when there is no PEC, whereas the #pec row below
  // stays empty in that case.
  r(QStringLiteral("TITOLARE_DITTA_PEC"), !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), false);
  r(QStringLiteral("TITOLARE_DITTA_CAPSEDELEG"), t("CAPSEDELEG"), true);
  QString telefono = t("TELUFF1");
  // The separator appears only between two numbers: "045" and "333" give "045 - 333", a mobile
  // alone gives "333".
  if (!t("CELLULARE1").isEmpty()) telefono += (telefono.isEmpty() ? QString() : QStringLiteral(" - ")) + t("CELLULARE1");
  r(QStringLiteral("TITOLARE_DITTA_TEL"), telefono, true);
  r(QStringLiteral("TITOLARE_DITTA_TEL#ufficio"), d.telefonoUfficio, true);
  r(QStringLiteral("TITOLARE_DITTA_CELL"), d.cellulare, true);
  r(QStringLiteral("TITOLARE_DITTA_PEC#pec"), t("PEC"), false);
  r(QStringLiteral("TITOLARE_DITTA_EMAIL"), t("EMAIL1"), false);
  if (conFirma) firma(r, s, t("LSEDELEG"));
  if (proprietario(s)) r(QStringLiteral("TITOLARE_DITTA_QUALITA#proprietario"), Yes, false);
}

// Expects campi, pratiche and soggetti to be set, as they are dereferenced without a check; only
// the property grid is tested for null.
void CompilaModelloSCIAAlternativaPDC(ContestoModello& c) {
  const Righe r{*c.campi, Blocco};
  ufficio(r, *c.pratiche);
  const SoggettoPratica* a =
      CompilaRichiedentePrincipale(c, CompilaTitolarePersonaSCIAAlternativa, CompilaTitolareDittaSCIAAlternativa);
  immobile(r, c);
  descrizione(r, *c.campi, *c.pratiche);
  sicurezza(r, *c.soggetti, a);
  // Runs whatever the friuli flag says; the flag governs only the designer, role 3, who is written
  // through ScriviSegnando and so marked as placed.
  professionistiFriuli(r, *c.soggetti);
  if (c.friuli)
    if (SoggettoPratica* s = c.soggetti->primoDelRuolo(3)) ScriviSegnando(c, *s, [&] { progettistaFriuli(r, *s); });
}

}  // namespace permits
