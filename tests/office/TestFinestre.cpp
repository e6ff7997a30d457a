// The variables editor over a small archive of its own, for a user who is not an
// administrator: the demonstration archive has no such user to sign in as.

#include "ArchivioUfficio.h"
#include "office/DefinizioneVariabili.h"
#include "platform/db/Query.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"

#include <QLineEdit>

namespace {

class Finestre : public testsupport::ProvaUfficio {
 protected:
  void SetUp() override {
    testsupport::ProvaUfficio::SetUp();
    if (HasFatalFailure()) return;
    shared::TempPath = cartella.path();
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, LOGIN, ISADMIN) VALUES (9, 'AMMINISTRATORE', 'ADMIN', ?)"), {true});
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
    ASSERT_TRUE(main->TableUTENTECORRENTE.locate(QStringLiteral("CODICE"), {9}));
  }
  QVariant campo(const char* nome, const char* campoVar) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT ") + QLatin1String(campoVar) + QStringLiteral(" FROM VARIABILI WHERE NOME = ?"));
    q.addBind(QLatin1String(nome));
    return q.open() && !q.eof() ? q.value(0) : QVariant();
  }
};

TEST_P(Finestre, VariabiliSoloInLetturaPerChiNonEAmministratore) {
  main->TableUTENTECORRENTE.close();
  DefinizioneVariabiliForm f;
  ASSERT_TRUE(f.prepara());
  EXPECT_TRUE(f.solaLettura());
  EXPECT_TRUE(f.EditNOME->isReadOnly());
  f.AppendiVariabile1Click();
  EXPECT_FALSE(campo("Nuova variabile", "IDUNICO").isValid());
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(Finestre);
