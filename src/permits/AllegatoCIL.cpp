/*
 * Writes the applicants of a CIL form onto annex pages and saves each page as it fills.
 * StampaAllegatoSoggettiCIL picks the next unplaced applicant, and persona writes either that
 * person or, for a represented company, its legal representative after the company's own rows.
 * Most values go in as whole text through riga, while codes, provinces, dates and postcodes are
 * also split one character per box by caselle. Everything passes through the Campi of the context,
 * which is emptied before the first page and after each one.
 */
#include "permits/DatiSoggetto.h"
#include "permits/RichiedentiModello.h"
#include "permits/ModelloCIL.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Table.h"

#include <QFileInfo>

namespace permits {

namespace {

const QString Blocco = QStringLiteral("allegato_cil");

void riga(Campi& campi, const QString& nome, const QString& valore, bool su) {
  campi.aggiungi(ChiaveRiga(nome), TitoliRiga(Blocco, nome), valore, su);
}

// One character per box: Lazio's `lazio` + n from 1, Campania's "Text" + n from `primoCampania`.
void caselle(Campi& campi, const QString& chiave, const QString& testo, int massimo, const char* lazio, int primoCampania) {
  // The Campania numbers form one continuous run, so a length and the next start must agree: the
  // person's tax code takes Text125 to Text140, the company's starts at 141, birth province at
  // 157, birth date at 159, residence province at 167 and postcode at 169. Changing one length
  // would make neighbouring boxes overlap.
  AggiungiCampiCarattere(campi, chiave, testo, massimo, QLatin1String(lazio), 1, {}, {});
  AggiungiCampiCarattere(campi, chiave, testo, massimo, {}, primoCampania, QStringLiteral("Text"), {});
}

// The person of a page: the applicant itself, or the company's legal representative.
void persona(Campi& campi, const SoggettoPratica& s, bool legale) {
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  const auto w = [&](const char* k, const QString& v, bool su = true) { riga(campi, QStringLiteral("SOGGETTI_") + QLatin1String(k), v, su); };
  w("NOMINATIVO", s.nominativo());
  w("CODFIS", t("CODFIS"));
  caselle(campi, QStringLiteral("SOGGETTI_CODFIS"), t("CODFIS"), 16, "cf4_", 125);
  w("LDINAS", t("LDINAS"));
  w("PDINAS", t("PDINAS"));
  caselle(campi, QStringLiteral("SOGGETTI_PDINAS"), t("PDINAS"), 2, "pr4_", 157);
  w("NAZIONENAS", PreparaDatiSoggetto(s).nazioneNascita);  // written even when empty
  // Both the whole date and its eight boxes are skipped when the date is invalid.
  if (const QDate d = s.data(QStringLiteral("DDINAS")); d.isValid()) {
    w("DDINAS", DataCompatta(d));
    caselle(campi, QStringLiteral("SOGGETTI_DDINAS"), DataCompatta(d), 8, "data8_", 159);
  }
  w("LDIRES", t("LDIRES"));
  w("PDIRES", t("PDIRES"));
  caselle(campi, QStringLiteral("SOGGETTI_PDIRES"), t("PDIRES"), 2, "pr5_", 167);
  w("NAZIONERES", t("NAZIONEDIRES"));
  w("IDIRES", t("IDIRES"));
  w("NCIVICODIRES", t("NCIVICODIRES"));
  w("CAPDIRES", t("CAPDIRES"));
  caselle(campi, QStringLiteral("SOGGETTI_CAPDIRES"), t("CAPDIRES"), 5, "cap4_", 169);
  w("EMAIL", !t("PEC").isEmpty() ? t("PEC") : t("EMAIL1"), false);
  // A representative is reached at the office number, an applicant at the home one. The mobile is
  // appended with " - " only when there is a number before it, so a mobile alone has no leading
  // dash.
  QString telefono = legale ? t("TELUFF1") : t("TELABI1");
  if (!t("CELLULARE1").isEmpty()) telefono += (telefono.isEmpty() ? QString() : QStringLiteral(" - ")) + t("CELLULARE1");
  w("TEL", telefono);
}

// Whether the family's annex has any field for this block.
bool conCampi(int famiglia) {
  // Only a title accepted by TitoloNoto counts, so a family whose titles all fail that test
  // produces no annex.
  for (const QString& r : RigheBlocco(Blocco))
    if (TitoloNoto(TitoliRiga(Blocco, r)[std::size_t(famiglia)])) return true;
  return false;
}

}  // namespace

void StampaAllegatoSoggettiCIL(ContestoModello& c) {
  Campi& campi = *c.campi;
  campi.svuota();
  // Leaving before the loop means nobody is marked as placed, so the applicants stay available to
  // whatever runs next.
  if (!conCampi(c.famiglia)) return;
  const db::Table& p = *c.pratiche;
  const QString ufficio = p.text(QStringLiteral("UFFICIOTECNICOCOMUNE"));
  const QString comune = !ufficio.isEmpty() ? ufficio : p.text(QStringLiteral("COMUNEIMMOBILE"));
  const int perPagina = std::max(c.conteggi[0], 1);
  const auto prossimo = [&]() -> SoggettoPratica* {
    for (SoggettoPratica* s : c.soggetti->ordineStampato())
      if (s->stampato == 0 && s->tipo == 1) return s;
    return nullptr;
  };
  int sullaPagina = 0, pagina = 0;
  while (SoggettoPratica* s = prossimo()) {
    // Written before da is read, so the municipality lies outside the range of rows attributed to
    // the applicant.
    riga(campi, QStringLiteral("SOGGETTI_COMUNE"), comune, true);
    const int da = campi.numeroRighe();
    // A positive IDLEGALE means the applicant is represented: the company supplies name and code,
    // and the personal rows come from the representative.
    const qint64 legale = s->intero(QStringLiteral("IDLEGALE"));
    if (legale > 0) {
      const QString cf = s->testo(QStringLiteral("CODFIS"));
      // The company's tax code is preferred and the VAT number takes its place when that is empty,
      // both in the whole field and in the boxes.
      const QString codice = !cf.isEmpty() ? cf : s->testo(QStringLiteral("PIVA"));
      riga(campi, QStringLiteral("SOGGETTI_QUALITA"), QStringLiteral("LEGALE RAPPRESENTANTE"), true);
      riga(campi, QStringLiteral("SOGGETTI_DITTA"), s->testo(QStringLiteral("COGNOME-RAGSOC")), true);
      riga(campi, QStringLiteral("SOGGETTI_CODFIS#ditta"), codice, true);
      caselle(campi, QStringLiteral("SOGGETTI_CODFIS"), codice, 16, "cf5_", 141);
      // If the representative's code finds no subject, the company rows stand alone and the page
      // still goes on.
      if (const SoggettoPratica* r = c.soggetti->perCodice(legale)) persona(campi, *r, true);
    } else {
      persona(campi, *s, false);
    }
    // The mark goes on the applicant and not on the representative, since prossimo selects by the
    // applicant's own stampato.
    SegnaCollocato(c, *s, da);
    // The counter rises before the comparison, so with two places the first applicant keeps the
    // page open if another is waiting and the second closes it.
    if (++sullaPagina < perPagina && prossimo()) continue;
    sullaPagina = 0;
    ++pagina;
    if (c.salvaPagina) {
      const QString file = c.salvaPagina(c.modelloAllegato, c.titoloDocumento + QStringLiteral(" (Soggetti %1)").arg(pagina));
      if (!file.isEmpty() && QFileInfo::exists(file) && c.parti) c.parti->append(file);
    }
    campi.svuota();
  }
}

}  // namespace permits
