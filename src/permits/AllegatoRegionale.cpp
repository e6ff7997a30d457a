/*
 * Writes one applicant's rows into the list it is given and leaves paging, marking and saving to
 * the caller. Each field goes through Righe, which merges two sets of titles: the row's common
 * ones and, for the two regions whose titles depend on the slot, those of the slot's own row.
 */
#include "permits/AllegatoRegionale.h"

#include "permits/DatiSoggetto.h"
#include "permits/SoggettiPratica.h"
#include "permits/TitoliModelli.h"

namespace permits {

namespace {

const QString Blocco = QStringLiteral("regionale_richiedente");

// A row's fixed titles, with Emilia-Romagna's and Tuscany's of the slot.
struct Righe {
  Campi& campi;
  int slot;
  void operator()(const QString& riga, const QString& valore, bool su, const QString& chiave = {}) const {
    Titoli t = TitoliRiga(Blocco, riga);
    const QString perSlot = riga + QLatin1Char('@') + QString::number(slot);
    // For slot 2 the row SOGGETTI_PEC is also sought as SOGGETTI_PEC@2. When that exists both
    // regions' titles come from it, even if one is blank; when it does not, they keep the plain
    // row's.
    if (RigheBlocco(Blocco).contains(perSlot)) {
      const Titoli s = TitoliRiga(Blocco, perSlot);
      t[EMR] = s[EMR];
      t[TOS] = s[TOS];
    }
    campi.aggiungi(chiave.isEmpty() ? ChiaveRiga(riga) : chiave, t, valore, su);
  }
};

}  // namespace

bool CompilaRichiedenteAllegato(ContestoModello&, Campi& campi, const SoggettoPratica& s, int slot) {
  Q_ASSERT_X(slot >= 1 && slot <= 3, "CompilaRichiedenteAllegato", "slot outside 1 to 3");
  // The assertion vanishes in release builds, so the test is repeated to stop a bad slot there
  // before anything is written.
  if (slot < 1 || slot > 3) return false;
  const DatiSoggetto d = PreparaDatiSoggetto(s, true);
  const Righe r{campi, slot};
  const auto t = [&s](const char* f) { return s.testo(QLatin1String(f)); };
  r(QStringLiteral("SOGGETTI_NOMINATIVO"), s.nominativo(), true);
  r(QStringLiteral("SOGGETTI_NOMINATIVO_COGNOME"), t("COGNOME-RAGSOC").trimmed(), true);
  r(QStringLiteral("SOGGETTI_NOMINATIVO_NOME"), t("NOME").trimmed(), true);
  r(QStringLiteral("SOGGETTI_CODFIS"), t("CODFIS"), true);
  r(QStringLiteral("SOGGETTI_LUOGONASCITA"), t("LDINAS"), true);
  r(QStringLiteral("SOGGETTI_PROVNASCITA"), t("PDINAS"), true);
  r(QStringLiteral("SOGGETTI_NAZIONENASCITA"), d.nazioneNascita, true);
  if (const QDate nascita = s.data(QStringLiteral("DDINAS")); nascita.isValid()) {
    r(QStringLiteral("SOGGETTI_DATANASCITA"), DataCompatta(nascita), true);
    r(QStringLiteral("SOGGETTI_DATANASCITA#barre"), DataConBarre(nascita), true);
  }
  r(QStringLiteral("SOGGETTI_LUOGORESIDENZA"), t("LDIRES"), true);
  r(QStringLiteral("SOGGETTI_PROVRESIDENZA"), t("PDIRES"), true);
  r(QStringLiteral("SOGGETTI_NAZIONERESIDENZA"), t("NAZIONEDIRES"), true);
  r(QStringLiteral("SOGGETTI_INDIRIZZORESIDENZA"), t("IDIRES"), true);
  r(QStringLiteral("SOGGETTI_CIVICORESIDENZA"), t("NCIVICODIRES"), true);
  r(QStringLiteral("SOGGETTI_CAPRESIDENZA"), t("CAPDIRES"), true);
  r(QStringLiteral("SOGGETTI_PEC"), t("PEC"), false);
  r(QStringLiteral("SOGGETTI_TELEFONO"), d.telefonoUfficio, true);
  r(QStringLiteral("SOGGETTI_EMAIL"), t("EMAIL1"), false);
  r(QStringLiteral("SOGGETTI_CELL"), d.cellulare, true);
  const bool pec = !t("PEC").isEmpty();
  // A single contact row gets the certified address, or the ordinary one when that is empty. The
  // key is passed in because the one derived from the row name would say PEC in both cases.
  r(QStringLiteral("SOGGETTI_PEC#contatto"), pec ? t("PEC") : t("EMAIL1"), false,
    pec ? QStringLiteral("SOGGETTI_PEC") : QStringLiteral("SOGGETTI_EMAIL"));
  return true;
}

}  // namespace permits
