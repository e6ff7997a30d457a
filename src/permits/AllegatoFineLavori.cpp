/*
 * Prints the applicants of an end-of-works form on annex pages, each closed with place, date and
 * municipal office. StampaAllegatoSoggettiFineLavori works out the signatory's town once, then
 * alternates richiedente and SegnaCollocato until a page is full or nobody is left, and ends it
 * with chiusura and salva. The shared Campi holds one page at a time and is cleared between pages.
 * With no applicants to place, only the FVG region gets a page, with a shorter closing.
 */
#include "permits/AllegatoSoggetti.h"
#include "permits/RichiedentiModello.h"
#include "permits/DatiSoggetto.h"
#include "permits/ModelloFineLavori.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QFileInfo>

namespace permits {

namespace {

const QString Blocco = QStringLiteral("allegato_fine_lavori");

using Righe = ScriviRighe;

// An applicant in place 1 or 2 of the page, a represented party with its own data.
void richiedente(const Righe& r, const SoggettoPratica& s, int indice) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const DatiSoggetto d = PreparaDatiSoggetto(s);
  const QString n = QString::number(indice);
  // Builds names such as "SOGGETTI_CELL2" or "SOGGETTI_DATANASCITA1#barre": the place number
  // precedes the variant.
  const auto w = [&](const char* campo, const QString& valore, bool su = true, const char* variante = "") {
    r(QStringLiteral("SOGGETTI_") + QLatin1String(campo) + n + QLatin1String(variante), valore, su);
  };
  w("NOMINATIVO", s.nominativo());
  // The separate first name and surname belong to the first place; the second has just the full
  // name.
  if (indice == 1) {
    w("NOME", t("NOME"));
    w("COGNOME", t("COGNOME-RAGSOC"));
  }
  w("CODFIS", t("CODFIS"));
  w("LUOGONASCITA", t("LDINAS"));
  w("PROVNASCITA", t("PDINAS"));
  w("NAZIONENASCITA", d.nazioneNascita);
  // A date that is not valid leaves out both the compact and the slashed form.
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    w("DATANASCITA", DataCompatta(nascita));
    w("DATANASCITA", DataConBarre(nascita), true, "#barre");
  }
  w("LUOGORESIDENZA", t("LDIRES"));
  w("PROVRESIDENZA", t("PDIRES"));
  w("NAZIONERESIDENZA", t("NAZIONEDIRES"));
  w("INDIRIZZORESIDENZA", t("IDIRES"));
  w("CIVICORESIDENZA", t("NCIVICODIRES"));
  w("CAPRESIDENZA", t("CAPDIRES"));
  w("EMAIL", d.email, false);
  w("TELL", d.telefonoUfficio, false);
  w("CELL", d.cellulare, false);
}

// Adds the rows that end a page. With breve it stops after place, date and municipality, leaving
// out the repeated rows, the office contacts and the long date.
void chiusura(const Righe& r, const db::Table& p, const QString& luogo, bool breve) {
  const QDate oggi = shared::Oggi();
  r(QStringLiteral("LUOGO"), luogo + QStringLiteral(", li ") + shared::DataEstesa(oggi), false);
  r(QStringLiteral("LUOGO#citta"), luogo, false);
  r(QStringLiteral("DATA"), DataCompatta(oggi), false);
  const QString ufficio = p.text(QStringLiteral("UFFICIOTECNICOCOMUNE"));
  const QString comune = !ufficio.isEmpty() ? ufficio : p.text(QStringLiteral("COMUNEIMMOBILE"));
  r(QStringLiteral("SOGGETTI_COMUNE"), comune, true);
  if (breve) return;
  r(QStringLiteral("SOGGETTI_COMUNE#2"), comune, true);
  r(QStringLiteral("COMUNE_INDIRIZZO"), p.text(QStringLiteral("UFFICIOTECNICOINDIRIZZO")), true);
  r(QStringLiteral("COMUNE_PEC"), p.text(QStringLiteral("UFFICIOTECNICOPEC")), false);
  r(QStringLiteral("COMUNE_PEC#2"), p.text(QStringLiteral("UFFICIOTECNICOPEC")), false);
  r(QStringLiteral("DATA#estesa"), shared::DataEstesa(oggi), false);
}

// Whether the family's annex has a field for the first applicant of a page (a title still unknown counts).
bool conCampiRichiedente(int famiglia) {
  // Only names ending in "1" are tested, so a variant such as "SOGGETTI_DATANASCITA1#barre" does
  // not count by itself; the plain row of the first place does.
  for (const QString& riga : RigheBlocco(Blocco))
    if (riga.endsWith(QLatin1Char('1')) && !TitoliRiga(Blocco, riga)[std::size_t(famiglia)].isEmpty()) return true;
  return false;
}

void salva(ContestoModello& c, int pagina) {
  // Without a save callback the page produces no file, yet the caller still clears the fields and
  // goes on, so applicants are marked all the same.
  if (!c.salvaPagina) return;
  const QString file = c.salvaPagina(c.modelloAllegato, c.titoloDocumento + QStringLiteral(" (Soggetti %1)").arg(pagina));
  if (!file.isEmpty() && QFileInfo::exists(file) && c.parti) c.parti->append(file);
}

}  // namespace

void StampaAllegatoSoggettiFineLavori(ContestoModello& c) {
  Campi& campi = *c.campi;
  campi.svuota();
  const Righe r{campi, Blocco};
  // The signatory's town, once for every page.
  const SoggettoPratica* firmatario = FirmatarioAllegato(*c.soggetti);
  const QString luogo = firmatario ? LuogoFirmatario(*firmatario) : QString();
  // Returns the first applicant in print order with stampato still 0. The page loop ends because
  // SegnaCollocato is called for each one before this is asked again.
  const auto prossimo = [&]() -> SoggettoPratica* {
    for (SoggettoPratica* s : c.soggetti->ordineStampato())
      if (s->stampato == 0 && s->tipo == 1) return s;
    return nullptr;
  };
  if (!prossimo()) {
    if (c.regione == QLatin1String("FVG")) {
      chiusura(r, *c.pratiche, luogo, true);
      salva(c, 1);
    }
    return;
  }
  // A template without applicants' fields places nobody: they are named at the end instead.
  if (!conCampiRichiedente(c.famiglia)) return;
  // A count of zero or below is treated as one place per page.
  const int perPagina = std::max(c.conteggi[0], 1);
  int pagina = 0, sullaPagina = 0;
  while (SoggettoPratica* s = prossimo()) {
    // Read before the applicant's rows are added, so SegnaCollocato can tell which rows belong to
    // that person. The closing rows come after that call and stay out of the range.
    const int da = campi.numeroRighe();
    richiedente(r, *s, ++sullaPagina);
    SegnaCollocato(c, *s, da);
    // With two places and three applicants, the first page is saved after the second person and
    // the next one holds the third alone.
    if (sullaPagina < perPagina && prossimo()) continue;
    chiusura(r, *c.pratiche, luogo, false);
    salva(c, ++pagina);
    campi.svuota();
    sullaPagina = 0;
  }
}

}  // namespace permits
