// The reference tables on the factory system tables and an archive of the factory
// dictionary: what a user who is not an administrator may not change.

#include "office/TabelleRiferimento.h"
#include "platform/db/Query.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "support/Ambiente.h"

#include <QLineEdit>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class TabelleRiferimento : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    if (HasFatalFailure()) return;
    for (const char* t : {"SOGGETTI", "PROGRESSIVI"}) crea(testsupport::definizioneFabbrica(QLatin1String(t)));
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, LOGIN, UTENTI, ISADMIN) VALUES (1, 'ROSSI', 'ANNA', 'SI', ?)"), {true});
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, LOGIN, UTENTI, ISADMIN) VALUES (2, 'VERDI', 'LUCA', 'SI', ?)"), {false});
    esegui(QStringLiteral("INSERT INTO PROGRESSIVI (SOGGETTI, PROTOCOLLIIN, PRATICHE) VALUES (40, 7, 12)"));
    accedi(1);
  }
  void accedi(qint64 utente) {
    main->TableUTENTECORRENTE.close();
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
    main->TableUTENTECORRENTE.setFilter(QStringLiteral("CODICE = ?"), {utente});
  }
};

// Someone who is not an administrator reads and changes nothing (the demonstration
// archive has no such user to sign in as).
TEST_P(TabelleRiferimento, SoloLetturaPerChiNonEAmministratore) {
  accedi(2);
  office::TabellaRiferimentoForm l(office::TabellaRiferimentoForm::Tipo::Usufrutto);
  ASSERT_TRUE(l.pronto());
  EXPECT_FALSE(l.modello()->flags(l.modello()->index(0, 2)) & Qt::ItemIsEditable);
  office::TabellaProgressiviForm f;
  ASSERT_EQ(f.caselle.size(), 13);
  for (QLineEdit* e : f.caselle) EXPECT_TRUE(e->isReadOnly());
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(TabelleRiferimento);
