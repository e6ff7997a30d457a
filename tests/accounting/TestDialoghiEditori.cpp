// The guided movement opened from a practice's expense and the passive-document
// editors opened by the main window's record actions, over a fixture archive; the
// rows they write are checked against figures worked out by hand.
#include "ArchivioContabile.h"

#include "accounting/editori/CespitiForm.h"
#include "accounting/editori/DettaglioFatturaPassivaForm.h"
#include "accounting/editori/Editori.h"
#include "accounting/editori/MovimentoGuidatoForm.h"
#include "accounting/editori/RegistraSpeseForm.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Messaggi.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace accounting;
using prova::cent;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

class DialoghiEditori : public prova::ArchivioContabile {};

// The practice side in the cash book: kind 7 with the expense's date and amount; the
// date's year has its counters, so the accounting year follows it.
TEST_P(DialoghiEditori, SpesaAnticipataInPrimaNota) {
  parametri(true, false);
  esegui(QStringLiteral("INSERT INTO PROGRESSIVIANNUALI (ANNO) VALUES (2021)"));
  esegui(QStringLiteral("UPDATE PRIMANOTABANCHE SET DESCESTESA = 'Banca Due' WHERE NOMECAMPO = 'BANCA2'"));
  qint64 id = 0;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* f = qobject_cast<RegistrazioneMovimentoGuidatoForm*>(d);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TextEditDESCRIZIONE->text(), QStringLiteral("Spese anticipate per conto del cliente (pratica 21/7)"));
    EXPECT_EQ(f->DateEditDATA->date(), QDate(2021, 2, 8));
    EXPECT_EQ(f->SpinEditIMPORTO->text(), QStringLiteral("80,00"));
    const QStringList voci{f->ImageComboBoxBANCA->itemText(0), f->ImageComboBoxBANCA->itemText(1),
                           f->ImageComboBoxBANCA->itemText(2)};
    EXPECT_EQ(voci, (QStringList{"Cassa", "Banca n. 1", "Banca Due"}));
    f->ImageComboBoxBANCA->setCurrentIndex(2);
    QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
  });
  id = EseguiRegistrazioneMovimentoGuidato(7, QStringLiteral("(pratica 21/7)"), 0, QDate(2021, 2, 8), 80);
  EXPECT_EQ(shared::AnnoContabile, 2021);
  shared::AnnoContabile = 2020;
  ASSERT_GT(id, 0);
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT DATA, CASSA, BANCA1, BANCA2 FROM PRIMANOTA WHERE IDUNICO = ?"));
  q.addBind(id);
  ASSERT_TRUE(q.open() && !q.eof());
  EXPECT_EQ(q.value(0).toDate(), QDate(2021, 2, 8));
  EXPECT_EQ(cent(q.value(1).toDouble()), 0);
  EXPECT_EQ(cent(q.value(2).toDouble()), 0);
  EXPECT_EQ(cent(q.value(3).toDouble()), -80);
}

QUORLEN_SU_OGNI_MOTORE(DialoghiEditori);

}  // namespace
