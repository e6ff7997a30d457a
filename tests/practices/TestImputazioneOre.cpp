// The timed-hours booking and the document-kind prompt, as the agenda and the
// subjects page open them.

#include "ArchivioPratiche.h"

#include "practices/registro/ImputazioneOre.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/servizi/ServiziAree.h"
#include "support/DialogoModale.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <iostream>

using namespace practices;

namespace prova {
namespace {

// Checks how a timed interval becomes a quantity of hours, then how that quantity reaches ITER
// through the booking dialog, and which button number the document-kind prompt returns. The two
// dialogs are reached through the functions that registraRegistroPratiche puts in the shared
// services, the same way in for other areas. As these calls block while the dialog is open, the
// tests first set up what to do in it, then call and check the result.
TEST(QuantitaOre, OreEMinutiDellIntervallo) {
  struct Caso {
    const char* nome;
    double minuti;
    double quantita;
  };
  // 105 minutes are 1 + 45/60 = 1.75 and 20 minutes are 0.333, kept as 0.33. Half a minute is
  // dropped before dividing: 30.5 counts as 30 and gives 0.5, not 0.51. Of a day plus 90 minutes
  // only the 90 count.
  for (const Caso& c : {Caso{"un'ora e tre quarti", 105, 1.75}, Caso{"venti minuti", 20, 0.33}, Caso{"nulla", 0, 0},
                        Caso{"secondi ignorati", 30.5, 0.5}, Caso{"giorni interi ignorati", 24 * 60 + 90, 1.5}}) {
    SCOPED_TRACE(c.nome);
    // The function takes a fraction of a day, hence the division by 1440 minutes.
    EXPECT_DOUBLE_EQ(QuantitaOreDaDurata(c.minuti / (24.0 * 60.0)), c.quantita);
  }
}

class ImputazioneOre : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Fills both registries that the tests read, so it must come before any of them takes a
    // function from there.
    registraRegistroPratiche();
    id = pratica(0, QStringLiteral("Ampliamento"));
    // The tree has two levels: the step hangs from the negated practice key, the task from the key
    // of the step.
    passo = iter(id, -id, 1, QStringLiteral("Progetto"));
    incombenza = iter(id, passo, 1, QStringLiteral("Rilievo"));
  }
  void TearDown() override {
    // Both registries outlive the fixture, so what was registered is cleared before the archive
    // closes.
    shared::ServiziAree::registroPratiche() = {};
    shared::ServiziAree::azioniRecord().tipoDocumento = {};
    ArchivioPratiche::TearDown();
  }
  void schermata(QWidget& w, const QString& nome) {
    // The engine's name is part of the file name, so the run on one engine does not overwrite the
    // picture of the other.
    const QString png = cartellaSchermate() + QLatin1Char('/') + nome + QLatin1Char('-') +
                        QString::fromStdString(testsupport::nomeMotore(GetParam())) + QStringLiteral(".png");
    // Pending events are handled first, so that the picture shows the dialog laid out and up to
    // date.
    QCoreApplication::processEvents();
    w.grab().save(png);
    std::cout << "schermata: " << png.toStdString() << std::endl;
  }
  int righeOre() { return valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE TIPODSP = '3'")).toInt(); }
  qint64 id = 0, passo = 0, incombenza = 0;
};

TEST_P(ImputazioneOre, UnOraEQuarantacinqueDallAgenda) {
  inserisci(QStringLiteral("INSERT INTO TABELLASPESEPRESTAZIONI (TIPODSP, DESCRIZIONE, UNITA, QUANTITA, UNITARIO) "
                           "VALUES ('3', 'Sopralluogo', 'ore', 0, 40)"),
            {});
  const auto& ore = shared::ServiziAree::registroPratiche().impostaOreTimer;
  // Calling an empty std::function would throw, so a missing registration stops the test here.
  ASSERT_TRUE(bool(ore));
  testsupport::quandoAperto([&](QDialog* d) {
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("EditQUANTITA"))->text(), QStringLiteral("1,75"));
    auto* c = d->findChild<QComboBox*>(QStringLiteral("ComboBoxDESCRIZIONE"));
    c->setCurrentIndex(c->findText(QStringLiteral("Sopralluogo")));
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
    // the signal is sent by hand.
    Q_EMIT c->activated(c->currentIndex());
    // 1,75 x 40 = 70,00: the list gives the unit amount, but its quantity of 0 does not replace
    // the measured hours.
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("EditTOTALE"))->text(), QStringLiteral("70,00"));
    schermata(*d, QStringLiteral("imputazione-ore"));
    d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
  });
  // Only the key of the task is passed; the practice stored in the row is worked out from it.
  EXPECT_TRUE(ore(incombenza, QStringLiteral("Rilievo in sito"), 105.0 / 1440.0));
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT IDPRATICA, PADRE, UNITA, DESCRIZIONE, QUANTITA, UNITARIO, TOTALE, ORDINE, IDUNICO, FATTODA "
                          "FROM ITER WHERE TIPODSP = '3'"));
  ASSERT_TRUE(q.open());
  EXPECT_EQ(q.value(0).toLongLong(), id);
  EXPECT_EQ(q.value(1).toLongLong(), incombenza);
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("ore"));
  // The description is the one chosen from the list, not the text passed by the caller.
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("Sopralluogo"));
  EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 1.75);
  EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 40);
  EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 70);
  // A new row takes its own key as its order number.
  EXPECT_EQ(q.value(7).toLongLong(), q.value(8).toLongLong());
  EXPECT_EQ(q.value(9).toLongLong(), 1);
}

// A quantity that is no number, refused with its message: TestPercorsoImputazioneOre.cpp.
TEST_P(ImputazioneOre, IntervalloNulloNonScrive) {
  const auto& ore = shared::ServiziAree::registroPratiche().impostaOreTimer;
  // "OK" with a quantity of 0 is still reported as accepted, although no row is written.
  testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click(); });
  EXPECT_TRUE(ore(incombenza, QStringLiteral("Telefonata"), 0));
  EXPECT_EQ(righeOre(), 0);
}

// (A user without the amounts' right, booking from the agenda: TestPercorsoImputazioneOre.cpp.)

TEST_P(ImputazioneOre, TipoDocumentoDalPulsante) {
  const auto& tipo = shared::ServiziAree::azioniRecord().tipoDocumento;
  ASSERT_TRUE(bool(tipo));
  // In stato the first digit shows the customers' tab and the second the suppliers'. risposta is
  // the number in the button's name, or 0 when the prompt is left by "Annulla" or Escape.
  struct Caso {
    const char* stato;
    const char* pulsante;  // empty: Escape
    int risposta;
    bool clienti, fornitori;
  };
  for (const Caso& c : {Caso{"10", "Button2", 2, true, false}, Caso{"01", "Button5", 5, false, true},
                        Caso{"11", "Button4", 4, true, true}, Caso{"11", "ButtonANNULLA", 0, true, true},
                        Caso{"10", "", 0, true, false}}) {
    SCOPED_TRACE(std::string(c.stato) + " " + c.pulsante);
    bool clienti = false, fornitori = false;
    testsupport::quandoAperto([&](QDialog* d) {
      auto* p = d->findChild<QTabWidget*>(QStringLiteral("PageControlTIPODOC"));
      // The tabs are read before the click or key that closes the prompt, and the values are kept
      // outside the lambda to be compared after the call returns.
      clienti = p->isTabVisible(0);
      fornitori = p->isTabVisible(1);
      if (*c.pulsante == '\0') QTest::keyClick(d, Qt::Key_Escape);
      else d->findChild<QPushButton*>(QLatin1String(c.pulsante))->click();
    });
    EXPECT_EQ(tipo(QLatin1String(c.stato)), c.risposta);
    EXPECT_EQ(clienti, c.clienti);
    EXPECT_EQ(fornitori, c.fornitori);
  }
}

QUORLEN_SU_OGNI_MOTORE(ImputazioneOre);

}  // namespace
}  // namespace prova
