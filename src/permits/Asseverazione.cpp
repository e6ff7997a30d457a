/*
 * Fills the report's fields from the practice row and its subject list. CompilaAsseverazione is
 * the entry point: it writes the office, the applicant's name and the works description itself,
 * and hands the first subject of role 3 to progettista, which also writes the place and date rows.
 * All values end up in the context's Campi under row names of one title block, where a '#' suffix
 * makes a further row for the same or a related value.
 */
#include "permits/Asseverazione.h"

#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

const QString Blocco = QStringLiteral("asseverazione");

using Righe = ScriviRighe;

// Spreads a value over single-character boxes, `massimo` being the limit. Callers use it beside
// the whole-value row of the same key, so a change to a value's source has to be made in both
// calls.
void caselleLazio(Campi& campi, const char* chiave, const QString& testo, int massimo, const char* prefisso) {
  AggiungiCampiCarattere(campi, QLatin1String(chiave), testo, massimo, QLatin1String(prefisso), 1, {}, {});
}

// Does not check the subject's role; the caller has chosen it. The lambda w adds the prefix, so
// w("CODFIS", ...) writes PROG_OPERE_ARCH_CODFIS, while r is called directly for the place and
// date rows, which have none.
void progettista(Campi& campi, const SoggettoPratica& s) {
  const Righe r{campi, Blocco};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const auto w = [&](const char* campo, const QString& valore, bool su = true) {
    r(QStringLiteral("PROG_OPERE_ARCH_") + QLatin1String(campo), valore, su);
  };
  w("NOMINATIVO", s.nominativo());
  w("CODFIS", t("CODFIS"));
  caselleLazio(campi, "PROG_OPERE_ARCH_CODFIS", t("CODFIS"), 16, "cf19_");
  w("LUOGONASCITA", t("LDINAS"));
  w("PROVNASCITA", t("PDINAS"));
  caselleLazio(campi, "PROG_OPERE_ARCH_PROVNASCITA", t("PDINAS"), 2, "pr39_");
  // The birth and office countries come from the prepared data and get no row when empty; the
  // residence country is read straight from the subject and passed on even when blank.
  if (!d.nazioneNascita.isEmpty()) w("NAZIONENASCITA", d.nazioneNascita);
  // An invalid date skips the compact row, the boxes and the slashed row together.
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    w("DATANASCITA", DataCompatta(nascita));
    caselleLazio(campi, "PROG_OPERE_ARCH_DATANASCITA", DataCompatta(nascita), 8, "data27_");
    w("DATANASCITA#barre", DataConBarre(nascita));
  }
  w("LUOGORESIDENZA", t("LDIRES"));
  w("PROVRESIDENZA", t("PDIRES"));
  caselleLazio(campi, "PROG_OPERE_ARCH_PROVRESIDENZA", t("PDIRES"), 2, "pr40_");
  w("NAZIONERESIDENZA", t("NAZIONEDIRES"));
  w("INDIRIZZORESIDENZA", t("IDIRES"));
  w("CIVICORESIDENZA", t("NCIVICODIRES"));
  w("CAPRESIDENZA", t("CAPDIRES"));
  caselleLazio(campi, "PROG_OPERE_ARCH_CAPRESIDENZA", t("CAPDIRES"), 5, "cap23_");
  w("LUOGOSTUDIO", t("LSEDELEG"));
  w("PROVSTUDIO", t("PSEDELEG"));
  caselleLazio(campi, "PROG_OPERE_ARCH_PROVSTUDIO", t("PSEDELEG"), 2, "pr41_");
  if (!d.nazioneSede.isEmpty()) w("NAZIONESTUDIO", d.nazioneSede);
  w("INDIRIZZOSTUDIO", t("ISEDELEG"));
  w("CIVICOSTUDIO", t("NCIVICOSEDELEG"));
  w("CAPSTUDIO", t("CAPSEDELEG"));
  caselleLazio(campi, "PROG_OPERE_ARCH_CAPSTUDIO", t("CAPSEDELEG"), 5, "cap24_");
  w("ORDINE", DescrizioneAlboProfessionale(t("ALBO")));
  w("PROVORDINE", ProvinciaOrdine(t("ALBO")));
  w("NUMORDINE", t("NUMEROALBO"));
  caselleLazio(campi, "PROG_OPERE_ARCH_NUMORDINE", t("NUMEROALBO"), 5, "num12_");
  w("TELEFONO", t("TELUFF1"));
  w("FAX", t("FAXUFF"));
  w("CELLULARE", t("CELLULARE1"));
  w("PEC", t("PEC"), false);
  // The explicit Italian locale keeps the upper-casing independent of the machine's settings. An
  // office in Roma gives "ROMA, li " and then today's date.
  static const QLocale italiano(QLocale::Italian, QLocale::Italy);
  const QDate oggi = shared::Oggi();
  r(QStringLiteral("LUOGO"), italiano.toUpper(t("LSEDELEG")) + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO#citta"), t("LDIRES"), true);
  r(QStringLiteral("DATA#oggi"), shared::DataEstesa(oggi), false);
}

}  // namespace

void CompilaAsseverazione(ContestoModello& c) {
  Campi& campi = *c.campi;
  const Righe r{campi, Blocco};
  const db::Table& p = *c.pratiche;
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  // The office's own municipality wins; the property's stands in when that column is empty.
  const QString comune = !t("UFFICIOTECNICOCOMUNE").isEmpty() ? t("UFFICIOTECNICOCOMUNE") : t("COMUNEIMMOBILE");
  const QString indirizzo = t("UFFICIOTECNICOINDIRIZZO");
  const QString pec = t("UFFICIOTECNICOPEC");
  const QString si = QStringLiteral("Sì");

  // The subject list holds every row whatever was marked: nothing to lift here.
  if (const QString kind = QStringLiteral("TIPO_DOCUMENTO#") + c.tipo; RigheBlocco(Blocco).contains(kind)) r(kind, si, false);
  r(QStringLiteral("COMUNE#privacy"), comune, true);
  r(QStringLiteral("COMUNE#lom"), comune, true);
  SoggettiPratica& l = *c.soggetti;
  // With neither a signatory nor a subject of role 1 the row is not written.
  if (const SoggettoPratica* a = l.primoFirmatario() ? l.primoFirmatario() : l.primoDelRuolo(1))
    r(QStringLiteral("TITOLARE_NOMINATIVO"), a->nominativo(), true);
  r(QStringLiteral("DATA#estesa"), shared::DataEstesa(shared::Oggi()), false);
  // Both flags may be set: each then ticks its own row, and the two #sportello rows are sent twice
  // with the same values.
  for (const char* sportello : {"UFFICIOTECNICOSUAP", "UFFICIOTECNICOSUE"}) {
    if (!p.value(QLatin1String(sportello)).toBool()) continue;
    r(QStringLiteral("COMUNE_") + QLatin1String(sportello), si, false);
    r(QStringLiteral("COMUNE_INDIRIZZO#sportello"), indirizzo, true);
    r(QStringLiteral("COMUNE_PEC#sportello"), pec, false);
  }
  // Without a subject of role 3 the LUOGO and DATA rows are missing too, since progettista writes
  // them; DATA#estesa above does not depend on it.
  if (const SoggettoPratica* s = l.primoDelRuolo(3)) progettista(campi, *s);

  // TitoliRiga gives one line's titles across the families, and the loop turns that round into one
  // list per family. Empty titles are kept, so entry k - 1 of a list is always line k.
  std::array<QStringList, NumeroFamiglie> righe;
  for (int k = 1; k <= 4; ++k) {
    const Titoli tk = TitoliRiga(Blocco, QStringLiteral("DESCRIZIONELAVORI@%1").arg(k));
    for (int f = 0; f < NumeroFamiglie; ++f) righe[std::size_t(f)] << tk[std::size_t(f)];
  }
  const QString descrizione = p.value(QStringLiteral("DESCRIZIONEESTESA")).toString();
  // The 4 is the loop's bound above; change them together.
  DistribuisciTestoSuCampi(campi, 4, 89, QStringLiteral("DESCRIZIONELAVORI"), righe, descrizione);
  r(QStringLiteral("DESCRIZIONESINTETICA"), descrizione, false);

  r(QStringLiteral("COMUNE"), comune, true);
  r(QStringLiteral("COMUNE#titolare"), comune, true);
  r(QStringLiteral("COMUNE#comunedi"), QStringLiteral("Comune di ") + comune, true);
  r(QStringLiteral("COMUNE#tos"), comune, true);
  r(QStringLiteral("COMUNE_INDIRIZZO"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC"), pec, false);
  r(QStringLiteral("COMUNE_INDIRIZZO#tos"), indirizzo, true);
  r(QStringLiteral("COMUNE_PEC#tos"), pec, false);
}

}  // namespace permits
