/*
 * Fills two reports by the designer, the generic one and the one for the SCIA that replaces a PDC,
 * from the practice row and the first subject of role 3. The generic one is split among helpers
 * that share a row writer bound to its title block; the other is a single function that adds its
 * rows to Campi directly with the titles of a second block. In both, a missing designer also means
 * no place and date rows, while the works description and the office are still written. The
 * descriptions go through the same distribution over numbered lines, with 4 lines in one and 10 in
 * the other.
 */
#include "permits/AsseverazioneGenerica.h"

#include "permits/DatiSoggetto.h"
#include "permits/Professionisti.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QLocale>

namespace permits {

namespace {

const QString Blocco = QStringLiteral("asseverazione_generica");

using Righe = ScriviRighe;

// The lambda w adds the PROG_OPERE_ARCH_ prefix and passes true as the flag unless told otherwise,
// as for the PEC; the place and date rows carry no prefix and go through r.
void progettista(const Righe& r, const SoggettoPratica& s) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const auto w = [&](const char* campo, const QString& valore, bool su = true) {
    r(QStringLiteral("PROG_OPERE_ARCH_") + QLatin1String(campo), valore, su);
  };
  w("NOMINATIVO", s.nominativo());
  w("COGNOME", t("COGNOME-RAGSOC"));
  w("NOME", t("NOME"));
  w("CODFIS", t("CODFIS"));
  w("LUOGONASCITA", t("LDINAS"));
  w("PROVNASCITA", t("PDINAS"));
  // An empty birth country writes no row, and the same holds for the office country further down;
  // the residence country is passed on as it is.
  if (!d.nazioneNascita.isEmpty()) w("NAZIONENASCITA", d.nazioneNascita);
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) w("DATANASCITA", DataCompatta(nascita));
  w("LUOGORESIDENZA", t("LDIRES"));
  w("PROVRESIDENZA", t("PDIRES"));
  w("NAZIONERESIDENZA", t("NAZIONEDIRES"));
  w("INDIRIZZORESIDENZA", t("IDIRES"));
  w("CIVICORESIDENZA", t("NCIVICODIRES"));
  w("CAPRESIDENZA", t("CAPDIRES"));
  w("LUOGOSTUDIO", t("LSEDELEG"));
  w("PROVSTUDIO", t("PSEDELEG"));
  if (!d.nazioneSede.isEmpty()) w("NAZIONESTUDIO", d.nazioneSede);
  w("INDIRIZZOSTUDIO", t("ISEDELEG"));
  w("CIVICOSTUDIO", t("NCIVICOSEDELEG"));
  w("CAPSTUDIO", t("CAPSEDELEG"));
  w("ORDINE", DescrizioneAlboProfessionale(t("ALBO")));
  w("PROVORDINE", ProvinciaOrdine(t("ALBO")));
  w("NUMORDINE", t("NUMEROALBO"));
  w("TELEFONO", t("TELUFF1"));
  w("FAX", t("FAXUFF"));
  w("CELLULARE", t("CELLULARE1"));
  w("PEC", t("PEC"), false);
  static const QLocale italiano(QLocale::Italian, QLocale::Italy);
  const QDate oggi = shared::Oggi();
  // The upper-cased office town serves two rows: Milano gives "MILANO, li " plus the date in
  // LUOGO, and "MILANO" alone in LUOGO#citta.
  const QString citta = italiano.toUpper(t("LSEDELEG"));
  r(QStringLiteral("LUOGO"), citta + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  r(QStringLiteral("LUOGO#citta"), citta, false);
  r(QStringLiteral("DATA#estesa"), shared::DataEstesa(oggi), false);
}

void descrizione(const Righe& r, Campi& campi, const QString& testo) {
  std::array<QStringList, NumeroFamiglie> righe;
  for (int k = 1; k <= 4; ++k) {
    const Titoli tk = TitoliRiga(Blocco, QStringLiteral("DESCRIZIONELAVORI@%1").arg(k));
    for (int f = 0; f < NumeroFamiglie; ++f)
      if (!tk[std::size_t(f)].isEmpty()) righe[std::size_t(f)] << tk[std::size_t(f)];
  }
  DistribuisciTestoSuCampi(campi, 4, 89, QStringLiteral("DESCRIZIONELAVORI"), righe, testo);
  r(QStringLiteral("DESCRIZIONELAVORI"), testo, false);
}

// The office's municipality is used when filled in, else the property's. The province name comes
// in as a parameter because it is taken from the context and not from the practice row.
void ufficio(const Righe& r, const db::Table& p, const QString& nomeProvincia) {
  const auto t = [&p](const char* f) { return p.text(QLatin1String(f)); };
  const QString comune = !t("UFFICIOTECNICOCOMUNE").isEmpty() ? t("UFFICIOTECNICOCOMUNE") : t("COMUNEIMMOBILE");
  const QString pec = t("UFFICIOTECNICOPEC");
  r(QStringLiteral("COMUNE"), comune, true);
  r(QStringLiteral("COMUNE#comunedi"), QStringLiteral("Comune di ") + comune, true);
  r(QStringLiteral("COMUNE#tos"), comune, true);
  r(QStringLiteral("COMUNE_INDIRIZZO"), t("UFFICIOTECNICOINDIRIZZO"), true);
  r(QStringLiteral("COMUNE_PEC"), pec, false);
  r(QStringLiteral("COMUNE_PEC#tos"), pec, false);
  r(QStringLiteral("PROVINCIA"), QStringLiteral("Provincia di ") + nomeProvincia, true);
  // The two desks are tested independently, so both can be ticked; the one PEC column then feeds
  // both PEC rows as well as the general ones.
  if (p.value(QStringLiteral("UFFICIOTECNICOSUAP")).toBool()) {
    r(QStringLiteral("COMUNE_UFFICIOTECNICOSUAP"), QStringLiteral("Sì"), false);
    r(QStringLiteral("PEC SUAP"), pec, false);
  }
  if (p.value(QStringLiteral("UFFICIOTECNICOSUE")).toBool()) {
    r(QStringLiteral("COMUNE_UFFICIOTECNICOSUE"), QStringLiteral("Sì"), false);
    r(QStringLiteral("PEC SUE"), pec, false);
  }
}

}  // namespace

void CompilaAsseverazioneGenerica(ContestoModello& c) {
  const Righe r{*c.campi, Blocco};
  // The subject list holds every row whatever was marked: nothing to lift here.
  if (const SoggettoPratica* s = c.soggetti->primoDelRuolo(3)) progettista(r, *s);
  // Read with value().toString(), unlike the columns that go through text().
  descrizione(r, *c.campi, c.pratiche->value(QStringLiteral("DESCRIZIONEESTESA")).toString());
  ufficio(r, *c.pratiche, c.nomeProvincia);
}

namespace {

// Kept apart from Blocco because row names such as LUOGO, DATA and COMUNE occur in both reports
// and must find their titles in their own block.
const QString BloccoAlternativa = QStringLiteral("asseverazione_scia_alternativa");

}  // namespace

void CompilaAsseverazioneSCIAAlternativaPDC(ContestoModello& c) {
  Campi& campi = *c.campi;
  // Takes the place of the ScriviRighe writer used above: the key comes from the row name and the
  // titles from BloccoAlternativa, so a row name must exist in that block.
  const auto r = [&campi](const QString& riga, const QString& valore, bool su) {
    campi.aggiungi(ChiaveRiga(riga), TitoliRiga(BloccoAlternativa, riga), valore, su);
  };
  // Every subject counts, whatever the model marked.
  if (const SoggettoPratica* s = c.soggetti->primoDelRuolo(3)) {
    // One register entry yields both the description and the province of the order.
    const QString albo = s->testo(QStringLiteral("ALBO"));
    r(QStringLiteral("PROG_OPERE_ARCH_NOMINATIVO"), s->nominativo(), true);
    r(QStringLiteral("PROG_OPERE_ARCH_ORDINE"), DescrizioneAlboProfessionale(albo), true);
    r(QStringLiteral("PROG_OPERE_ARCH_PROVORDINE"), ProvinciaOrdine(albo), true);
    r(QStringLiteral("PROG_OPERE_ARCH_NUMORDINE"), s->testo(QStringLiteral("NUMEROALBO")), true);
    static const QLocale italiano(QLocale::Italian, QLocale::Italy);
    const QString citta = italiano.toUpper(s->testo(QStringLiteral("LSEDELEG")));
    // Here DATA receives the extended date, whereas the generic report puts the compact form there
    // and the extended one in DATA#estesa.
    const QString oggi = shared::DataEstesa(shared::Oggi());
    r(QStringLiteral("LUOGO"), citta + QStringLiteral(", li ") + oggi, false);
    r(QStringLiteral("DATA"), oggi, false);
    r(QStringLiteral("LUOGO#citta"), citta, false);
  }
  const db::Table& p = *c.pratiche;
  r(QStringLiteral("DESCRIZIONEBREVE"), p.text(QStringLiteral("DESCRIZIONEBREVE")), true);
  std::array<QStringList, NumeroFamiglie> righe;
  // Unlike descrizione, this loop keeps empty titles, so all lists have 10 entries and entry k - 1
  // stays line k. The bound and the 10 passed below belong together.
  for (int k = 1; k <= 10; ++k) {
    const Titoli tk = TitoliRiga(BloccoAlternativa, QStringLiteral("DESCRIZIONEESTESA@%1").arg(k));
    for (int f = 0; f < NumeroFamiglie; ++f) righe[std::size_t(f)] << tk[std::size_t(f)];
  }
  DistribuisciTestoSuCampi(campi, 10, 89, QStringLiteral("DESCRIZIONEESTESA"), righe,
                           p.value(QStringLiteral("DESCRIZIONEESTESA")).toString());
  const QString ufficio = p.text(QStringLiteral("UFFICIOTECNICOCOMUNE"));
  r(QStringLiteral("COMUNE"), !ufficio.isEmpty() ? ufficio : p.text(QStringLiteral("COMUNEIMMOBILE")), true);
}

}  // namespace permits
