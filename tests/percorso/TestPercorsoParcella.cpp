// The calculators reached from the fee-note editor as a user reaches them: "Preleva
// da tariffario" in the editor's menu adds a priced line; the line editor's
// "Tariffario" button reopens it, and its "Tariffari" menu prices a free line. The
// entry "Perizia" of item 8 is synthetic (the factory lists hold only the entries
// the program tests by name).
#include "ProvaTariffari.h"

#include "feenotes/DettaglioSpecifica.h"
#include "feenotes/Parcella.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/VistaGriglia.h"
#include "tariffs/TariffarioGeom.h"
#include "tariffs/TariffarioGiudiziario.h"
#include "tariffs/TariffarioLibero.h"
#include "tariffs/TariffarioUrbanistico.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>

using prova::cent;
using prova::figlio;
using prova::totale;

namespace {

class PercorsoParcella : public prova::ProvaTariffari {
 protected:
  void SetUp() override {
    ProvaTariffari::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    descrizioneCalcoli(false);
    collegaParcelle();
    sistemaSql(QStringLiteral("DELETE FROM GEOVOCI WHERE VOCE = 8"));
    sistemaSql(QStringLiteral("INSERT INTO GEOVOCI (VOCE, ORDINE, DESCRIZIONE) VALUES (8, 1, 'Perizia')"));
  }
  std::unique_ptr<feenotes::ParcellaForm> editor(qint64 doc) {
    auto f = std::make_unique<feenotes::ParcellaForm>();
    f->nIDParcella = doc;
    EXPECT_TRUE(f->FormShow());
    f->resize(900, 700);
    f->show();
    return f;
  }
  QVariant dettaglio(qint64 doc, const char* campo) {
    return valore(QStringLiteral("SELECT ") + QString::fromLatin1(campo) + QStringLiteral(" FROM DETTAGLI WHERE PARCELLA = ?"),
                  {doc});
  }
};

void digita(QLineEdit* e, const QString& testo) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, testo);
  Q_EMIT e->editingFinished();
}

// Item 8, the entry "Perizia", the amount typed, urgency 10 %, "Calcola".
void discrezionale(tariffs::TariffarioGeomForm* f, const char* importo) {
  ASSERT_TRUE(f->selezionaVoce(8));
  auto* l = figlio<QListWidget>(f, "cxDBListBoxDISCREZIONE");
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
  digita(figlio<QLineEdit>(f, "cxDBTextEditIMPORTODISCREZIONE"), QString::fromLatin1(importo));
  auto* urgenza = figlio<QCheckBox>(f, "cxDBCheckBoxURGENZA");
  if (!urgenza->isChecked()) QTest::mouseClick(urgenza, Qt::LeftButton, {}, QPoint(5, urgenza->height() / 2));
  auto* perc = figlio<QDoubleSpinBox>(f, "cxDBSpinEditURGENZA");
  perc->setFocus();
  perc->selectAll();
  QTest::keyClicks(perc, QStringLiteral("10"));
  Q_EMIT perc->editingFinished();
  QTest::mouseClick(figlio<QPushButton>(f, "SpeedButtonCALCOLA"), Qt::LeftButton);
}

TEST_P(PercorsoParcella, PrelevaCalcolaImportaERiapri) {
  const qint64 doc = documento();
  auto f = editor(doc);
  // "Preleva da tariffario" → the surveyors' tariff: 1,500.00 + 10 % = 1,650.00.
  QString visto;
  testsupport::quandoAperto([&visto](QDialog* d) {
    auto* g = qobject_cast<tariffs::TariffarioGeomForm*>(d);
    ASSERT_TRUE(g);
    discrezionale(g, "1500");
    visto = totale(g);
    prova::fotografa(g, figlio<QStackedWidget>(g, "PageControlTARIFFARIO"), QStringLiteral("parcella-preleva"));
    QTest::mouseClick(figlio<QPushButton>(g, "ButtonIMPORTA"), Qt::LeftButton);
  });
  f->PopupMenuPARCELLA->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOGEOMETRI"))->trigger();
  EXPECT_EQ(visto, QStringLiteral("1.650,00 "));
  ASSERT_EQ(f->GridDETTAGLI->model()->rowCount(), 1);
  EXPECT_EQ(dettaglio(doc, "TIPO").toInt(), 1);
  EXPECT_EQ(dettaglio(doc, "TARIFFATIPO").toInt(), 8);
  EXPECT_EQ(dettaglio(doc, "DESCRIZIO1").toString(), QStringLiteral("Perizia"));
  EXPECT_EQ(cent(dettaglio(doc, "IMPORTO1").toDouble()), 1500);
  EXPECT_EQ(cent(dettaglio(doc, "COMPENSOLORDO").toDouble()), 1650);
  EXPECT_EQ(cent(campo(doc, "COMPENSONETTO")), 1650);
  f->grab().save(prova::fileProva(QStringLiteral("parcella-riga.png")));

  // The line editor from the grid, its "Tariffario" button: the stored item and amount
  // come back; 2,000.00 typed instead gives 2,200.00 on the same line.
  QString riaperto, ricalcolato;
  int voce = 0;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* riga = qobject_cast<feenotes::DettaglioSpecificaForm*>(d);
    ASSERT_TRUE(riga);
    testsupport::quandoAperto([&](QDialog* c) {
      auto* g = qobject_cast<tariffs::TariffarioGeomForm*>(c);
      ASSERT_TRUE(g);
      voce = g->voceCorrente();
      riaperto = totale(g);
      digita(figlio<QLineEdit>(g, "cxDBTextEditIMPORTODISCREZIONE"), QStringLiteral("2000"));
      QTest::mouseClick(figlio<QPushButton>(g, "SpeedButtonCALCOLA"), Qt::LeftButton);
      ricalcolato = totale(g);
      QTest::mouseClick(figlio<QPushButton>(g, "ButtonIMPORTA"), Qt::LeftButton);
    });
    QTest::mouseClick(riga->SpeedButtonTARIFFARIO, Qt::LeftButton);
    riga->grab().save(prova::fileProva(QStringLiteral("parcella-dettaglio.png")));
    QTest::mouseClick(riga->ButtonOK, Qt::LeftButton);
  });
  f->GridDETTAGLI->selectRow(0);
  f->azione(feenotes::AzioneParcella::VisualizzaEditor)->trigger();
  EXPECT_EQ(voce, 8);
  EXPECT_EQ(riaperto, QStringLiteral("1.650,00 "));
  EXPECT_EQ(ricalcolato, QStringLiteral("2.200,00 "));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {doc}).toInt(), 1);
  EXPECT_EQ(cent(dettaglio(doc, "IMPORTO1").toDouble()), 2000);
  EXPECT_EQ(cent(dettaglio(doc, "COMPENSOLORDO").toDouble()), 2200);
  EXPECT_EQ(cent(campo(doc, "COMPENSONETTO")), 2200);
}

// An item whose rates the factory tables lack, reached from the fee note: "Importa"
// says which table is missing and the note gets no line.
TEST_P(PercorsoParcella, VoceSenzaTabellaNonAggiungeRighe) {
  const qint64 doc = documento();
  auto f = editor(doc);
  shared::RisponditoreMessaggi::azzera();
  testsupport::quandoAperto([](QDialog* d) {
    auto* g = qobject_cast<tariffs::TariffarioGeomForm*>(d);
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->selezionaVoce(7));
    digita(figlio<QLineEdit>(g, "cxDBTextEditIMPORTOCOMPRAVENDITE"), QStringLiteral("200000"));
    QTest::mouseClick(figlio<QPushButton>(g, "ButtonIMPORTA"), Qt::LeftButton);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(totale(g), QStringLiteral("0,00 "));
    QTest::mouseClick(figlio<QPushButton>(g, "ButtonANNULLA"), Qt::LeftButton);
  });
  f->PopupMenuPARCELLA->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOGEOMETRI"))->trigger();
  ASSERT_FALSE(shared::RisponditoreMessaggi::testi().isEmpty());
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(),
            QStringLiteral("Tariffa non disponibile: mancano i valori della tabella 650 per PRESTAZIONI PER COMPRAVENDITE ED AFFITTI."));
  EXPECT_EQ(f->GridDETTAGLI->model()->rowCount(), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {doc}).toInt(), 0);
}

// A free line priced from the line editor's "Tariffari" menu by the urban-planning
// tariff: item 1 with 3, 2 and 4 hours, 8.37 + 3.34 + 4.00 = 15.71.
TEST_P(PercorsoParcella, RigaLiberaDalMenuTariffari) {
  const qint64 doc = documento();
  auto f = editor(doc);
  // "Appendi", and "Onorario libero" in the prompt.
  shared::RisponditoreInput::accoda({QStringLiteral("1"), QStringLiteral("0")});
  f->azione(feenotes::AzioneParcella::Appendi)->trigger();
  ASSERT_EQ(f->GridDETTAGLI->model()->rowCount(), 1);
  QString visto;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* riga = qobject_cast<feenotes::DettaglioSpecificaForm*>(d);
    ASSERT_TRUE(riga);
    testsupport::quandoAperto([&](QDialog* c) {
      auto* u = qobject_cast<tariffs::TariffarioUrbanisticoForm*>(c);
      ASSERT_TRUE(u);
      ASSERT_TRUE(u->selezionaVoce(1));
      digita(figlio<QLineEdit>(u, "cxDBTextEditORE"), QStringLiteral("3"));
      digita(figlio<QLineEdit>(u, "cxDBTextEditORELAUREATI"), QStringLiteral("2"));
      digita(figlio<QLineEdit>(u, "cxDBTextEditORECONCETTO"), QStringLiteral("4"));
      QTest::mouseClick(figlio<QPushButton>(u, "SpeedButtonCALCOLA"), Qt::LeftButton);
      visto = totale(u);
      prova::fotografa(u, figlio<QStackedWidget>(u, "PageControlURBANISTICO"), QStringLiteral("parcella-libera"));
      QTest::mouseClick(figlio<QPushButton>(u, "ButtonIMPORTA"), Qt::LeftButton);
    });
    riga->PopupMenuTARIFFARI->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOURBANISTICO"))->trigger();
    QTest::mouseClick(riga->ButtonOK, Qt::LeftButton);
  });
  f->GridDETTAGLI->selectRow(0);
  f->azione(feenotes::AzioneParcella::VisualizzaEditor)->trigger();
  EXPECT_EQ(visto, QStringLiteral("15,71 "));
  EXPECT_EQ(dettaglio(doc, "TIPO").toInt(), 6);
  EXPECT_EQ(dettaglio(doc, "TARIFFATIPO").toInt(), 1);
  EXPECT_EQ(cent(dettaglio(doc, "COMPENSOLORDO").toDouble()), 15.71);
  EXPECT_EQ(cent(campo(doc, "COMPENSONETTO")), 15.71);
}

// The studio's price list and the court tariff from "Preleva da tariffario", each
// reopened by the line editor's "Tariffario" button on its stored item.
TEST_P(PercorsoParcella, ListinoEGiudiziarioPrelevatiERiaperti) {
  esegui(QStringLiteral("INSERT INTO TARIFFARIOLIBERO (PADRE, ORDINE, TIPO, TITOLO) VALUES (0, 1, 1, 'Rilievi')"));
  const qint64 cat = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM TARIFFARIOLIBERO")).toLongLong();
  esegui(QStringLiteral("INSERT INTO TARIFFARIOLIBERO (PADRE, ORDINE, TIPO, TITOLO, TIPOVOCE, IMPORTOUNITARIO) "
                        "VALUES (?, 2, 2, 'Picchettamento', 'I', 25)"),
         {cat});
  const qint64 voce = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM TARIFFARIOLIBERO")).toLongLong();
  const qint64 doc = documento();
  auto f = editor(doc);
  // 3 × 25.00 = 75.00 from the price list; then item 7 of the court tariff, 200.00 typed.
  testsupport::quandoAperto([voce](QDialog* d) {
    auto* l = qobject_cast<tariffs::TariffarioLiberoForm*>(d);
    ASSERT_TRUE(l);
    ASSERT_TRUE(l->selezionaVoce(int(voce)));
    digita(figlio<QLineEdit>(l, "cxDBTextEditQUANTITA"), QStringLiteral("3"));
    QTest::mouseClick(figlio<QPushButton>(l, "ButtonIMPORTA"), Qt::LeftButton);
  });
  f->PopupMenuPARCELLA->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOLIBERO"))->trigger();
  testsupport::quandoAperto([](QDialog* d) {
    auto* g = qobject_cast<tariffs::TariffarioGiudiziarioForm*>(d);
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->selezionaVoce(7));
    digita(figlio<QLineEdit>(g, "cxDBTextEditPSICO"), QStringLiteral("200"));
    QTest::mouseClick(figlio<QPushButton>(g, "ButtonIMPORTA"), Qt::LeftButton);
  });
  f->PopupMenuPARCELLA->findChild<QAction*>(QStringLiteral("ItemTARIFFARIOGIUDIZIARIO"))->trigger();
  ASSERT_EQ(f->GridDETTAGLI->model()->rowCount(), 2);
  const auto riga = [&](int tipo, const char* campo) {
    return valore(QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = ?").arg(QLatin1String(campo)), {doc, tipo});
  };
  EXPECT_EQ(riga(7, "TARIFFATIPO").toLongLong(), voce);
  EXPECT_EQ(cent(riga(7, "COMPENSOLORDO").toDouble()), 75);
  EXPECT_EQ(riga(5, "TARIFFATIPO").toInt(), 7);
  EXPECT_EQ(cent(riga(5, "COMPENSOLORDO").toDouble()), 200);
  EXPECT_EQ(cent(campo(doc, "COMPENSONETTO")), 275);

  // Each line reopened as it was stored, "Importa" with nothing changed: what each
  // calculator showed, by its tariff code.
  QMap<int, std::pair<qint64, QString>> riaperte;
  for (int r = 0; r < 2; ++r) {
    testsupport::quandoAperto([&](QDialog* d) {
      auto* dettaglio = qobject_cast<feenotes::DettaglioSpecificaForm*>(d);
      ASSERT_TRUE(dettaglio);
      testsupport::quandoAperto([&](QDialog* c) {
        auto* t = qobject_cast<tariffs::FormTariffario*>(c);
        ASSERT_TRUE(t);
        riaperte.insert(qobject_cast<tariffs::TariffarioLiberoForm*>(t) ? 7 : 5, {t->voceCorrente(), totale(t)});
        prova::fotografa(t, t->findChild<QStackedWidget*>(), QStringLiteral("parcella-riaperta"));
        QTest::mouseClick(figlio<QPushButton>(t, "ButtonIMPORTA"), Qt::LeftButton);
      });
      QTest::mouseClick(dettaglio->SpeedButtonTARIFFARIO, Qt::LeftButton);
      QTest::mouseClick(dettaglio->ButtonOK, Qt::LeftButton);
    });
    f->GridDETTAGLI->selectRow(r);
    f->azione(feenotes::AzioneParcella::VisualizzaEditor)->trigger();
  }
  EXPECT_EQ(riaperte.value(7), std::make_pair(voce, QStringLiteral("75,00 ")));
  EXPECT_EQ(riaperte.value(5), std::make_pair(qint64(7), QStringLiteral("200,00 ")));
  EXPECT_EQ(cent(riga(7, "COMPENSOLORDO").toDouble()), 75);
  EXPECT_EQ(cent(riga(5, "COMPENSOLORDO").toDouble()), 200);
  EXPECT_EQ(cent(campo(doc, "COMPENSONETTO")), 275);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoParcella);

}  // namespace
