// The register's panel of practice-wide expenses on both engines, shown by itself
// where the demonstration holds nothing a person could reach the case with: the price
// list (no window fills it) through the description's drop-down, and the booking
// grid's drop-downs over it. Who sees and edits which rows and amounts, the footer and
// the deletion of another user's row (TestPercorsoDirittiSpese.cpp), an advance passed
// to the accounts (TestPercorsoAnticipazione.cpp): from the main window.

#include "ArchivioPratiche.h"

#include "practices/registro/InputMultiplo.h"
#include "practices/registro/PannelloSpese.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/DialogoModale.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace practices;

namespace prova {
namespace {

enum ColonnaSpesa { cData, cFattoDa, cTipo, cDescrizione, cUnita, cQuantita, cUnitario, cTotale, cFatturata };

class PannelloSpese : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::RisponditoreMessaggi::azzera();
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, LOGIN, ") + cognome() + QStringLiteral(") VALUES (2, 'ALTRO', 'ROSSI')"));
    id = inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA) "
                                  "VALUES (0, 'Rilievo', '1', ?, '0007/2021')"),
                   {QDate(2021, 1, 4)});
  }
  void TearDown() override {
    if (registro) registro->FormDestroy();
    registro.reset();
    ArchivioPratiche::TearDown();
  }
  qint64 spesa(int ordine, const char* tipo, const char* descrizione, double quantita, double unitario, qint64 utente = 1) {
    return inserisci(QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, ORDINE, TIPODSP, DESCRIZIONE, FATTODA, FATTOIL, QUANTITA, "
                                    "UNITARIO, TOTALE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {id, -id, ordine, QLatin1String(tipo), QString::fromUtf8(descrizione), utente, QDate(2021, 2, ordine), quantita,
                      unitario, quantita * unitario});
  }
  PannelloSpeseRegistro& pannello() {
    registro = std::make_unique<TRegistroPraticheForm>();
    registro->resize(1280, 800);
    registro->show();
    EXPECT_TRUE(registro->carica());
    QApplication::setActiveWindow(registro.get());
    return *registro->PanelSPESE;
  }
  static QModelIndex cella(PannelloSpeseRegistro& p, int riga, int colonna) { return p.GridSPESE->model()->index(riga, colonna); }
  std::unique_ptr<TRegistroPraticheForm> registro;
  qint64 id = 0;
};

// The price list through the cell's drop-down: an item with quantity 0 keeps the
// typed quantity and takes its unit amount, 3 x 16,00 = 48,00. No window fills the
// price list, and the demonstration's is empty: the panel is shown here by itself.
// The other cells, and a quantity that is no number, are typed from the main window
// (TestPercorsoPannelloSpese.cpp, TestPercorsoCelleRifiutate.cpp).
TEST_P(PannelloSpese, ListinoQuantitaETipo) {
  esegui(QStringLiteral("INSERT INTO TABELLASPESEPRESTAZIONI (TIPODSP, DESCRIZIONE, UNITA, QUANTITA, UNITARIO, TOTALE) "
                        "VALUES ('2', 'Marca da bollo', 'n.', 0, 16, 0), ('3', 'Marca da bollo', 'h', 0, 99, 0)"));
  const qint64 k = spesa(1, "2", "Spesa", 3, 0);
  PannelloSpeseRegistro& p = pannello();
  auto* g = p.GridSPESE;
  g->setCurrentIndex(cella(p, 0, cDescrizione));
  g->edit(cella(p, 0, cDescrizione));
  auto* combo = g->findChild<QComboBox*>(QStringLiteral("EditorScelta"));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 1);  // the expenses' items only
  combo->setEditText(QStringLiteral("marca da bollo"));
  QTest::keyClick(combo, Qt::Key_Return);
  QCoreApplication::processEvents();  // the delegate commits on the next turn of the loop
  const auto letto = [&](const char* campo) { return valore(QStringLiteral("SELECT %1 FROM ITER WHERE IDUNICO = ?").arg(QLatin1String(campo)), {k}); };
  EXPECT_EQ(letto("DESCRIZIONE").toString(), QStringLiteral("Marca da bollo"));
  EXPECT_EQ(letto("UNITA").toString(), QStringLiteral("n."));
  EXPECT_DOUBLE_EQ(letto("QUANTITA").toDouble(), 3);
  EXPECT_DOUBLE_EQ(letto("TOTALE").toDouble(), 48);
  EXPECT_EQ(p.FooterTOTALE->text(), QStringLiteral("48,00"));
}

// The booking grid: the kind from its drop-down gives a service its unit "ore"; the
// description from the price list of services brings the unit amount, 2 x 60,00.
TEST_P(PannelloSpese, GrigliaMultiplaTipoEListino) {
  esegui(QStringLiteral("INSERT INTO TABELLASPESEPRESTAZIONI (TIPODSP, DESCRIZIONE, UNITA, QUANTITA, UNITARIO, TOTALE) "
                        "VALUES ('3', 'Sopralluogo', '', 0, 60, 0), ('2', 'Visura', '', 1, 8, 8)"));
  QStringList letti;
  QStringList voci;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* g = d->findChild<QTableWidget*>(QStringLiteral("GridINPUTMULTIPLO"));
    auto scegli = [&](int colonna, const QString& testo) {
      g->setCurrentCell(0, colonna);
      g->edit(g->model()->index(0, colonna));
      QComboBox* combo = nullptr;  // the open editor: the earlier one may still wait for deletion
      for (QComboBox* c : g->findChildren<QComboBox*>(QStringLiteral("EditorScelta")))
        if (c->isVisible()) combo = c;
      if (!combo) return;
      for (int i = 0; i < combo->count(); ++i) voci << combo->itemText(i);
      const int i = combo->findData(testo);
      if (combo->isEditable()) combo->setEditText(testo);
      else combo->setCurrentIndex(i);
      QTest::keyClick(combo, Qt::Key_Return);
      QCoreApplication::processEvents();
    };
    scegli(2, QStringLiteral("PG"));
    g->item(0, 8)->setText(QStringLiteral("2"));
    scegli(6, QStringLiteral("Sopralluogo"));
    for (int c : {2, 6, 7, 8, 9, 10}) letti << g->item(0, c)->text();
    d->grab().save(cartellaSchermate() + QStringLiteral("/input-multiplo-listino.png"));
    d->reject();
  });
  EseguiInputMultiploOre();
  EXPECT_EQ(letti, (QStringList{QStringLiteral("PG"), QStringLiteral("Sopralluogo"), QStringLiteral("ore"), QStringLiteral("2,00"),
                                QStringLiteral("60,00"), QStringLiteral("120,00")}));
  EXPECT_TRUE(voci.contains(QStringLiteral("PG - Prestazione generale")));
  EXPECT_FALSE(voci.contains(QStringLiteral("Visura")));  // the services' list only
}

QUORLEN_SU_OGNI_MOTORE(PannelloSpese);

}  // namespace
}  // namespace prova
