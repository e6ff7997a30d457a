// The fee-note register's sort order after a header click and its restoring, and the
// picker for a credit note. The series, the numbers, the years of the page and of a
// picker, the sorting, the layouts and the editor hosted in place of the list are
// walked from the sign-in.
#include "ArchivioParcelle.h"

#include "feenotes/ElencoFatture.h"
#include "feenotes/RegistroFatture.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"

#include <QLabel>

using feenotes::RegistroFattureForm;

namespace {

class Registro : public prova::ArchivioParcelle {
 protected:
  void SetUp() override {
    ArchivioParcelle::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::AnnoContabile = 2020;
  }
  // A fee note (or credit note) with its series, number and total.
  qint64 nota(const QVariant& sezionale, qint64 numero, double totale, const char* tipo = "Parcella emessa",
              qint64 cliente = 1) {
    const qint64 d = documento(QDate(2020, 5, 14), tipo);
    imposta(d, {{"SEZIONALE", sezionale}, {"NUMDOCUMENTO", numero}, {"TOTALEDOCUMENTO", totale}, {"CODICECLIENTE", cliente}});
    return d;
  }
};

}  // namespace

TEST(ElencoFatture, OrdineDopoClicERipristino) {
  // "Importo" (column 5): descending first, then ascending; another column starts descending.
  EXPECT_EQ(feenotes::OrdineDopoClic(2, 5), -6);
  EXPECT_EQ(feenotes::OrdineDopoClic(-6, 5), 6);
  EXPECT_EQ(feenotes::OrdineDopoClic(6, 5), -6);
  EXPECT_EQ(feenotes::OrdineDopoClic(6, 14), -15);
  auto nessuna = [](int) { return false; };
  EXPECT_EQ(feenotes::OrdineValido(0, nessuna), 2);    // "Data" ascending
  EXPECT_EQ(feenotes::OrdineValido(-15, nessuna), -15);
  EXPECT_EQ(feenotes::OrdineValido(8, nessuna), 2);    // the pictures' column sorts nothing
  EXPECT_EQ(feenotes::OrdineValido(-6, [](int c) { return c == 5; }), 2);
}

// The picker of the invoice an electronic credit note refers to: the client's issued
// notes of series 1 only, the first one chosen, no title. (No window of the program
// opens it yet: the e-invoice wizard picks the reference through the document picker.)
TEST_P(Registro, SceltaPerNotaDiCredito) {
  esegui(QStringLiteral("INSERT INTO SOGGETTI (COGNOME_RAGSOC) VALUES ('Comune di Merano')"));
  const qint64 cliente = valore(QStringLiteral("SELECT MAX(CODICE) FROM SOGGETTI")).toLongLong();
  const qint64 giusta = nota(QVariant(), 1, 100, "Parcella emessa", cliente);
  nota(QVariant(), 2, 100, "Nota di credito a cliente", cliente);
  nota(QVariant(), 3, 100, "Parcella emessa", 1);
  nota(2, 4, 100, "Parcella emessa", cliente);  // series 2: listed only once chosen
  RegistroFattureForm s(true);
  s.nTipoDocumento = feenotes::TipoRegistro::Parcelle;
  s.nIDSoggetto = cliente;
  s.lCallFromNCPA = true;
  ASSERT_TRUE(s.carica());
  EXPECT_EQ(s.GridREGISTROFATTURE->model()->rowCount(), 1);
  EXPECT_EQ(s.documentoCorrente(), giusta);
  EXPECT_FALSE(s.TitoloPanelRovivFATTURE->isVisible());
  s.FormDestroy();
}

QUORLEN_SU_OGNI_MOTORE(Registro);
