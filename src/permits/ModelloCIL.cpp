/*
 * Fills the CIL from the permit row, the subjects and the parcels held in the context.
 * CompilaModelloCIL writes the office first, then the applicants, the property, the works and the
 * privacy rows. The applicant returned by CompilaRichiedentiModello is kept, because sicurezza
 * falls back on it when nobody has role 11. The professionals come last and only when the second
 * count is above zero; they use a title block of their own. The municipality is resolved once and
 * handed on, so that the office, privacy and safety rows agree.
 */
#include "permits/ModelloCIL.h"

#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/RichiedentiModello.h"
#include "permits/TitolareCIL.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

const QString Yes = QStringLiteral("Yes");
const QString Si = QStringLiteral("Sì");
const QString On = QStringLiteral("On");
const QString Blocco = QStringLiteral("cil_modello");
// The professionals' rows are looked up here and not in Blocco, so a key added to
// professionistiEmr or its helpers belongs to this block.
const QString BloccoEmr = QStringLiteral("cil_professionisti_emr");

using Righe = ScriviRighe;

// One character per box: Lazio's `lazio` + n from 1, Campania's "Text" + n from `primoCampania`.
void caselle(Campi& campi, const QString& chiave, const QString& testo, int massimo, const char* lazio, int primoCampania) {
  // Both sets of boxes are filled under the same key. For the property's postcode, five characters
  // go to cap2_1 to cap2_5 and to Text190 to Text194.
  AggiungiCampiCarattere(campi, chiave, testo, massimo, QLatin1String(lazio), 1, {}, {});
  AggiungiCampiCarattere(campi, chiave, testo, massimo, {}, primoCampania, QStringLiteral("Text"), {});
}

void immobile(ContestoModello& c, const Righe& r) {
  const db::Table& p = *c.pratiche;
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  r(QStringLiteral("IMMOBILE_COMUNE"), t("COMUNEIMMOBILE"), true);
  // Written from the column itself, since DividiIndirizzo below changes via.
  r(QStringLiteral("IMMOBILE_INDIRIZZO#intero"), t("INDIRIZZOIMMOBILE"), true);
  QString via = t("INDIRIZZOIMMOBILE");
  QString civico, tipo;
  DividiIndirizzo(via, civico, tipo);
  // trimmed() drops the leading blank when the address has no recognised type.
  r(QStringLiteral("IMMOBILE_INDIRIZZO"), QString(tipo + QLatin1Char(' ') + via).trimmed(), true);
  r(QStringLiteral("IMMOBILE_INDIRIZZO_CIVICO"), civico, true);
  r(QStringLiteral("IMMOBILE_SCALA"), t("SCALAIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_PIANO"), t("PIANOIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_INT"), t("INTERNOIMMOBILE"), true);
  r(QStringLiteral("IMMOBILE_CAP"), t("CAPIMMOBILE"), true);
  caselle(*c.campi, QStringLiteral("IMMOBILE_CAP"), t("CAPIMMOBILE"), 5, "cap2_", 190);

  // The first parcel (also without property rows: the land register, empty values), then two more.
  const db::Table* im = c.immobili;
  // Parcels are counted from the table's first row here, whatever row is selected. Only the exact
  // value CF ticks the buildings register.
  const QString registro = CampoParticella(im, 0, "CATASTO") == QLatin1String("CF") ? QStringLiteral("IMMOBILE_CF1")
                                                                               : QStringLiteral("IMMOBILE_CT1");
  r(registro, Yes, false);
  r(registro + QStringLiteral("#on"), On, false);
  r(QStringLiteral("IMMOBILE_FOGLIO1"), CampoParticella(im, 0, "FOGLIO"), true);
  r(QStringLiteral("IMMOBILE_MAPPALE1"), CampoParticella(im, 0, "MAPPALE"), true);
  r(QStringLiteral("IMMOBILE_SUB1"), CampoParticella(im, 0, "SUB"), true);
  r(QStringLiteral("IMMOBILE_SEZIONE1"), CampoParticella(im, 0, "SEZIONE"), true);
  r(QStringLiteral("IMMOBILE_DESTINAZIONE1"), t("DESTINAZIONEIMMOBILE"), true);
  // Table rows count from 0 and form fields from 1, so row n fills the fields numbered n + 1. With
  // two parcels, n = 1 writes IMMOBILE_FOGLIO2 and n = 2 stops the loop; with five, rows 3 and 4
  // are left out. Section, register and destination are written for the first parcel alone.
  for (int n = 1; n < 3 && n < NumeroParticelle(im); ++n) {
    const QString k = QString::number(n + 1);
    r(QStringLiteral("IMMOBILE_FOGLIO") + k, CampoParticella(im, n, "FOGLIO"), true);
    r(QStringLiteral("IMMOBILE_MAPPALE") + k, CampoParticella(im, n, "MAPPALE"), true);
    r(QStringLiteral("IMMOBILE_SUB") + k, CampoParticella(im, n, "SUB"), true);
  }
}

void descrizione(ContestoModello& c, const Righe& r) {
  // Collects the titles by family, as the distribution takes them: each pass adds one row's title
  // to every family's list, so the order of k becomes the order of the fields.
  std::array<QStringList, NumeroFamiglie> campi;
  for (int k = 1; k <= 5; ++k) {
    const Titoli tk = TitoliRiga(Blocco, QStringLiteral("DESCRIZIONESINTETICA@%1").arg(k));
    for (int f = 0; f < NumeroFamiglie; ++f) campi[std::size_t(f)] << tk[std::size_t(f)];
  }
  const QString estesa = c.pratiche->text(QStringLiteral("DESCRIZIONEESTESA"));
  DistribuisciTestoSuCampi(*c.campi, 3, 100, QStringLiteral("DESCRIZIONESINTETICA"), campi, estesa);
  // The full text also goes undivided into one row, next to the short description, which comes
  // from a column of its own.
  r(QStringLiteral("DESCRIZIONESINTETICA#estesa"), estesa, false);
  r(QStringLiteral("DESCRIZIONESINTETICA#breve"), c.pratiche->text(QStringLiteral("DESCRIZIONEBREVE")), false);
}

// The site-safety declarant: the person responsible for the works, else the applicant who
// signs (a company's representative in its place); the place of signature comes first.
void sicurezza(ContestoModello& c, const Righe& r, const SoggettoPratica* richiedente, const QString& comune) {
  SoggettiPratica& l = *c.soggetti;
  // Remembers where the subject came from, since s may be replaced twice below. With neither a
  // role 11 subject nor an applicant the section stays empty, the place of signature included.
  const SoggettoPratica* s = l.primoDelRuolo(11);
  const bool responsabile = s != nullptr;
  if (!s) s = richiedente;
  if (!s) return;
  const qint64 legale = s->intero(QStringLiteral("IDLEGALE"));
  // The responsible person and a company sign at their seat, a private applicant at the residence.
  // The town must be read before s moves on to the representative, whose row would give a
  // different place.
  const QString citta = s->testo(responsabile || legale > 0 ? QStringLiteral("LSEDELEG") : QStringLiteral("LDIRES"));
  r(QStringLiteral("LUOGO"), MaiuscoloItaliano(citta) + QStringLiteral(", li ") + shared::DataEstesa(shared::Oggi()), false);
  // A company applicant with IDLEGALE 42 has already given its own town; from here on the name,
  // residence and contacts are those of subject 42. If that code finds nobody, the place of
  // signature remains as the section's only row. A responsible person is never replaced, even with
  // an IDLEGALE.
  if (!responsabile && legale > 0) s = l.perCodice(legale);
  if (!s) return;
  // Captures the pointer by value, so it has to be made after the last change of s.
  const auto t = [s](const char* f) { return s->testo(QLatin1String(f)); };
  r(QStringLiteral("SICUREZZA_COGNOMENOME"), s->nominativo(), true);
  // Tests the subject finally chosen: role 11 ticks the second box and adds the register, anyone
  // else ticks the first.
  if (s->tipo == 11) {
    r(QStringLiteral("SICUREZZA_CHECK2"), Yes, false);
    r(QStringLiteral("SICUREZZA_CHECK2#si"), Si, false);
    r(QStringLiteral("SICUREZZA_ORDINE"), DescrizioneAlboProfessionale(t("ALBO")), true);
    r(QStringLiteral("SICUREZZA_PROVINCIA"), ProvinciaOrdine(t("ALBO")), true);
    r(QStringLiteral("SICUREZZA_NUMORDINE"), t("NUMEROALBO"), true);
    // The Campania boxes of this section follow one another without a gap: five from Text113, two
    // from Text118 for the province and five from Text120 for the postcode. Raising one of these
    // lengths would run into the next group.
    caselle(*c.campi, QStringLiteral("SICUREZZA_NUMORDINE"), t("NUMEROALBO"), 5, "num1_", 113);
  } else {
    r(QStringLiteral("SICUREZZA_CHECK1"), Yes, false);
  }
  r(QStringLiteral("SICUREZZA_LDIRES"), t("LDIRES"), true);
  r(QStringLiteral("SICUREZZA_PDIRES"), t("PDIRES"), true);
  caselle(*c.campi, QStringLiteral("SICUREZZA_PDIRES"), t("PDIRES"), 2, "pr3_", 118);
  r(QStringLiteral("SICUREZZA_NAZIONEDIRES"), t("NAZIONEDIRES"), true);
  r(QStringLiteral("SICUREZZA_IDIRES"), t("IDIRES"), true);
  r(QStringLiteral("SICUREZZA_NCIVICODIRES"), t("NCIVICODIRES"), true);
  r(QStringLiteral("SICUREZZA_IDIRES_NCIVICODIRES"), t("IDIRES") + QLatin1Char(' ') + t("NCIVICODIRES"), true);
  r(QStringLiteral("SICUREZZA_CAPDIRES"), t("CAPDIRES"), true);
  caselle(*c.campi, QStringLiteral("SICUREZZA_CAPDIRES"), t("CAPDIRES"), 5, "cap3_", 120);
  // The certified address is preferred, with the ordinary one in its place when it is empty.
  r(QStringLiteral("SICUREZZA_EMAIL"), !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), false);
  // Type 1 is reached at the home number, any other type at the office. The mobile is appended
  // after a dash, or stands alone when there is no landline; with neither, the row is not written.
  QString telefono = s->tipo == 1 ? t("TELABI1") : t("TELUFF1");
  if (!t("CELLULARE1").isEmpty()) telefono += (telefono.isEmpty() ? QString() : QStringLiteral(" - ")) + t("CELLULARE1");
  if (!telefono.isEmpty()) r(QStringLiteral("SICUREZZA_TEL"), telefono, true);
  if (const QString fax = s->tipo == 1 ? t("FAXABI") : t("FAXUFF"); !fax.isEmpty()) r(QStringLiteral("SICUREZZA_FAX"), fax, true);
  const db::Table& p = *c.pratiche;
  // Repeats the property under the section's own keys, with the address undivided.
  r(QStringLiteral("IMMOBILE_INDIRIZZO#sicurezza"), p.text(QStringLiteral("INDIRIZZOIMMOBILE")), true);
  r(QStringLiteral("IMMOBILE_PIANO#sicurezza"), p.text(QStringLiteral("PIANOIMMOBILE")), true);
  r(QStringLiteral("IMMOBILE_INT#sicurezza"), p.text(QStringLiteral("INTERNOIMMOBILE")), true);
  r(QStringLiteral("SUE_COMUNE#sicurezza"), comune, true);
}

// Emilia-Romagna: a professional's particulars, office, register and contacts.
void dettagli(const Righe& r, const SoggettoPratica& s, const QString& pre, bool conStudio) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  // Prefixes each key with the caller's block, so one routine serves several people: CODFIS
  // becomes PROG_OPERE_ARCH_CODFIS for the designer and DIR_OPERE_ARCH_CODFIS for the works
  // director.
  const auto w = [&](const char* k, const QString& v, bool su = true) { r(pre + QLatin1String(k), v, su); };
  w("NOMINATIVO", s.nominativo());
  w("CODFIS", t("CODFIS"));
  w("LUOGONASCITA", t("LDINAS"));
  w("PROVNASCITA", t("PDINAS"));
  w("NAZIONENASCITA", PreparaDatiSoggetto(s).nazioneNascita);
  // An invalid birth date writes no row at all.
  if (const QDate d = s.data(QStringLiteral("DDINAS")); d.isValid()) w("DATANASCITA", DataConBarre(d));
  w("LUOGORESIDENZA", t("LDIRES"));
  w("PROVRESIDENZA", t("PDIRES"));
  w("NAZIONERESIDENZA", t("NAZIONEDIRES"));
  w("INDIRIZZORESIDENZA", t("IDIRES"));
  w("CIVICORESIDENZA", t("NCIVICODIRES"));
  w("CAPRESIDENZA", t("CAPDIRES"));
  w("LUOGOSTUDIO", t("LSEDELEG"));
  // The designer and the further technician ask for the office's province and country; the works
  // director's call leaves them out.
  if (conStudio) {
    w("PROVSTUDIO", t("PSEDELEG"));
    // With EE as the province, the town column is taken as the country. An empty province counts
    // as Italy.
    w("NAZIONESTUDIO", t("PSEDELEG") != QLatin1String("EE") ? QStringLiteral("ITALIA") : t("LSEDELEG"));
  }
  w("INDIRIZZOSTUDIO", t("ISEDELEG"));
  w("CIVICOSTUDIO", t("NCIVICOSEDELEG"));
  w("CAPSTUDIO", t("CAPSEDELEG"));
  w("ORDINE", DescrizioneAlboProfessionale(t("ALBO")));
  w("PROVORDINE", ProvinciaOrdine(t("ALBO")));
  w("NUMORDINE", t("NUMEROALBO"));
  w("TELEFONO", t("TELUFF1"));
  w("FAX", t("FAXUFF"));
  w("CELLULARE", t("CELLULARE1"));
  w("EMAIL", !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), false);
}

void impresaEmr(ContestoModello& c, const Righe& r, SoggettoPratica& s) {
  // t reads a column of the company, w writes under IMPRESA_. Where both take the same name, as in
  // the loops below, a column name must also exist as a row suffix.
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const auto w = [&](const QString& k, const QString& v, bool su = true) { r(QStringLiteral("IMPRESA_") + k, v, su); };
  r(QStringLiteral("IMPRESA"), Si, false);
  w(QStringLiteral("RAGIONESOCIALE"), t("COGNOME-RAGSOC"));
  w(QStringLiteral("RAGSOC"), t("COGNOME-RAGSOC"));
  w(QStringLiteral("CODFIS"), t("CODFIS"));
  w(QStringLiteral("PIVA"), t("PIVA"));
  w(QStringLiteral("CCIAA"), t("TRIBUNALE"));
  // The chamber's province is derived from the town in TRIBUNALE; a town that ComunePerNome can't
  // find leaves the row out.
  if (const auto comune = ComunePerNome(t("TRIBUNALE"))) w(QStringLiteral("CCIAAPROV"), comune->provincia);
  w(QStringLiteral("CCIAANUM"), t("REGIMP"));
  for (const char* k : {"LSEDELEG", "PSEDELEG", "ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG", "LSEDEOPE", "PSEDEOPE", "ISEDEOPE",
                        "NCIVICOSEDEOPE", "CAPSEDEOPE"})
    w(QLatin1String(k), t(k));
  // The representative is optional: without a positive code, or with a code nobody answers to,
  // these rows are skipped and the registrations below are still written.
  if (const qint64 codice = s.intero(QStringLiteral("IDLEGALE")); codice > 0)
    if (const SoggettoPratica* l = c.soggetti->perCodice(codice)) {
      const auto lt = [l](const char* f) { return l->testo(QLatin1String(f)); };
      w(QStringLiteral("NOMINATIVOLEGALE"), l->nominativo());
      w(QStringLiteral("CODFISLEGALE"), lt("CODFIS"));
      w(QStringLiteral("LUOGONASCITALEGALE"), lt("LDINAS"));
      w(QStringLiteral("PROVNASCITALEGALE"), lt("PDINAS"));
      // The representative's country is Italy whenever the province of birth is not "EE".
      w(QStringLiteral("NAZIONENASCITALEGALE"),
        lt("PDINAS") != QLatin1String("EE") ? QStringLiteral("ITALIA") : PreparaDatiSoggetto(*l).nazioneNascita);
      if (const QDate d = l->data(QStringLiteral("DDINAS")); d.isValid()) w(QStringLiteral("DATANASCITALEGALE"), DataConBarre(d));
      w(QStringLiteral("TELEFONOLEGALE"), lt("TELUFF1"));
      w(QStringLiteral("FAXLEGALE"), lt("FAXUFF"));
      w(QStringLiteral("CELLULARELEGALE"), lt("CELLULARE1"));
      w(QStringLiteral("EMAILLEGALE"), !lt("PEC").isEmpty() ? lt("PEC") : lt("EMAIL1"), false);
    }
  for (const auto& [gruppo, elenco] : RegistrazioniImpresa) {
    // The first column of a group decides for the whole group. If it is empty, neither the tick
    // nor the remaining columns are written, even when those have values.
    if (t(*elenco.begin()).isEmpty()) continue;
    r(QStringLiteral("IMPRESA") + QLatin1String(gruppo) + QStringLiteral("_CHECK"), Si, false);
    for (const char* k : elenco) w(QLatin1String(k), t(k));
  }
}

void professionistiEmr(ContestoModello& c) {
  // Each person found is written through ScriviSegnando, which receives the rows as a lambda; a
  // role nobody holds is passed over without affecting the others.
  const Righe r{*c.campi, BloccoEmr};
  SoggettiPratica& l = *c.soggetti;
  if (SoggettoPratica* s = l.primoDelRuolo(3))
    ScriviSegnando(c, *s, [&] {
      r(QStringLiteral("PROGETTISTA"), Si, false);
      r(QStringLiteral("PROGETTISTA_COGNOMENOME"), s->nominativo(), true);
      // The register's wording and " di ", then the register's province.
      if (const QString albo = DescrizioneAlboProfessionale(s->testo(QStringLiteral("ALBO"))); !albo.isEmpty())
        r(QStringLiteral("PROGETTISTA_ORDINE"), albo + QStringLiteral(" di ") + ProvinciaOrdine(s->testo(QStringLiteral("ALBO"))),
          true);
      r(QStringLiteral("PROGETTISTA_NUMORDINE"), s->testo(QStringLiteral("NUMEROALBO")), true);
      // The same flag works in two places: it ticks the combined box here, and below it keeps the
      // director's particulars from being written.
      if (s->progettistaDirettore) r(QStringLiteral("PROGETTISTADIRETTORE"), Si, false);
      dettagli(r, *s, QStringLiteral("PROG_OPERE_ARCH_"), true);
    });
  if (SoggettoPratica* s = l.primoDelRuolo(4))
    ScriviSegnando(c, *s, [&] {
      r(QStringLiteral("DIRETTORE"), Si, false);
      r(QStringLiteral("DIRETTORE_COGNOMENOME"), s->nominativo(), true);
      // Unlike the designer's, this row carries the register's wording without its province.
      if (const QString albo = DescrizioneAlboProfessionale(s->testo(QStringLiteral("ALBO"))); !albo.isEmpty())
        r(QStringLiteral("DIRETTORE_ORDINE"), albo, true);
      r(QStringLiteral("DIRETTORE_NUMORDINE"), s->testo(QStringLiteral("NUMEROALBO")), true);
      // A director who is also the designer already has full particulars in the designer's block,
      // so only the short rows above are filled.
      if (!s->progettistaDirettore) dettagli(r, *s, QStringLiteral("DIR_OPERE_ARCH_"), false);
    });
  if (SoggettoPratica* s = l.primoDelRuolo(17)) ScriviSegnando(c, *s, [&] { impresaEmr(c, r, *s); });
  // Roles are tried in ascending order and the search ends at the first one held: with technicians
  // in roles 7 and 12, only the one in role 7 is written, as the form has one such block.
  for (int ruolo = 5; ruolo <= 16; ++ruolo)
    if (SoggettoPratica* s = l.primoDelRuolo(ruolo)) {
      ScriviSegnando(c, *s, [&] {
        QString incarico;
        DescrizioneRuoloTecnico(ruolo, incarico);
        r(QStringLiteral("ALTRI_TEC_INCARICO"), incarico, true);
        dettagli(r, *s, QStringLiteral("ALTRI_TEC_"), true);
      });
      break;
    }
}

}  // namespace

void CompilaModelloCIL(ContestoModello& c) {
  const db::Table& p = *c.pratiche;
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  const Righe r{*c.campi, Blocco};

  // The office addressed: the municipality is the property's when the office has none.
  const QString comune = !t("UFFICIOTECNICOCOMUNE").isEmpty() ? t("UFFICIOTECNICOCOMUNE") : t("COMUNEIMMOBILE");
  const QString indirizzo = t("UFFICIOTECNICOINDIRIZZO");
  const QString pec = t("UFFICIOTECNICOPEC");
  r(QStringLiteral("COMUNE"), comune, true);
  r(QStringLiteral("COMUNE#comunedi"), QStringLiteral("Comune di ") + comune, true);
  r(QStringLiteral("PROVINCIA"), QStringLiteral("Provincia di ") + c.nomeProvincia, true);
  r(QStringLiteral("COMUNE_INDIRIZZO"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC"), pec, false);
  for (const auto& [campo, sportello] : {std::pair{"UFFICIOTECNICOSUAP", "PEC SUAP"}, std::pair{"UFFICIOTECNICOSUE", "PEC SUE"}}) {
    // A desk that is set gets its three tick variants and the office's PEC under its own row; if
    // both are set, both receive the same address.
    if (!p.value(QLatin1String(campo)).toBool()) continue;
    const QString casella = QStringLiteral("COMUNE_") + QLatin1String(campo);
    r(casella, Yes, false);
    r(casella + QStringLiteral("#si"), Si, false);
    r(casella + QStringLiteral("#on"), On, false);
    r(QLatin1String(sportello), pec, false);
  }

  // The applicants: the one who signs (else the first) in slot 1, then the others.
  SoggettoPratica* primo = CompilaRichiedentiModello(c, CompilaTitolarePersona, CompilaTitolareDitta);

  // The property and the works read only the permit and parcel tables, so they don't depend on the
  // applicant chosen above.
  immobile(c, r);
  descrizione(c, r);

  // The privacy notice names the office again.
  r(QStringLiteral("SUE_COMUNE"), comune, true);
  r(QStringLiteral("SUE_COMUNE#tos"), comune, true);
  r(QStringLiteral("COMUNE_INDIRIZZO#privacy"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC#privacy"), pec, false);
  r(QStringLiteral("COMUNE_PEC#privacy2"), pec, false);

  // Must follow the applicants, because primo is the fallback declarant; a null primo is accepted.
  sicurezza(c, r, primo, comune);
  if (c.conteggi[1] > 0) professionistiEmr(c);
}

}  // namespace permits
