// The subjects page on both engines where no window reaches it: an old layout record,
// the rows' keys and drag threshold, subjects dropped from another program's list,
// criteria no dialog writes (the list's texts, layout and captions, rows copied and
// dragged, the filter dialogs and the record commands from the main window:
// TestPercorsoPaginaSoggetti.cpp).
#include "subjects/PaginaSoggetti.h"

#include "Ambiente.h"
#include "shared/moduli/Comandi.h"
#include "subjects/GetFilterForm.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/Griglie.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/ElencoSoggetti.h"
#include "subjects/TrascinaSoggetti.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextEdit>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <iostream>

using namespace shared;

namespace {

class PaginaElenco : public prova::Soggetti {
 protected:
  void SetUp() override {
    prova::Soggetti::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    azioni = std::make_unique<ElencoAzioni>(nullptr, &NomeAzioneMain, NumeroAzioniMain);
    ImpostaActionListMAIN(azioni.get());
    utente = accedi(QStringLiteral("7777777777777777"));
    apri(main->TableGRUPPI, "GRUPPI");
    apri(main->TableLABEL, "LABEL");
    rossi = soggetto(QStringLiteral("Rossi"), {{QStringLiteral("NOME"), QStringLiteral("Mario")},
                                               {QStringLiteral("CODICEUTENTE"), QStringLiteral("7")},
                                               {QStringLiteral("LDIRES"), QStringLiteral("Lodi")},
                                               {QStringLiteral("LSEDELEG"), QStringLiteral("Milano")},
                                               {QStringLiteral("TELABI1"), QStringLiteral("0371 1")},
                                               {QStringLiteral("TELUFF1"), QStringLiteral("02 3")}});
    soggetto(QStringLiteral("Bianchi"), {{QStringLiteral("NOME"), QStringLiteral("Rosa")},
                                         {QStringLiteral("LDIRES"), QStringLiteral("Pavia")}});
    main->TableSOGGETTI.refresh();
  }
  void TearDown() override {
    ImpostaActionListMAIN(nullptr);
    azioni.reset();
    prova::Soggetti::TearDown();
  }
  int colonna(subjects::PaginaSoggetti& p, const char* titolo) {
    for (int c = 0; c < p.modello()->columnCount(); ++c)
      if (p.modello()->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(titolo)) return c;
    return -1;
  }
  QString cella(subjects::PaginaSoggetti& p, qint64 chiave, const char* titolo) {
    return p.modello()->index(p.modello()->rigaDi(chiave), colonna(p, titolo)).data().toString();
  }
  std::unique_ptr<ElencoAzioni> azioni;
  qint64 utente = 0;
  qint64 rossi = 0;
};

// An old layout record (nine flags, from before the three telephone columns) and the
// user's widths, which no window of this version writes: read at sign-in, widened,
// its flags kept when the page closes (the list's texts, the factory layout, a width
// dragged and the free fields' captions from the windows: TestPercorsoPaginaSoggetti.cpp).
TEST_P(PaginaElenco, LayoutVecchioLettoEConservato) {
  esegui(QStringLiteral("INSERT INTO GRIDLAYOUT (IDGRID, IDUTENTE, SETTAGGI, DIM) VALUES (1, ?, ?, ?)"),
         {utente, QStringLiteral("110111111"), QStringLiteral("60\t240\t")});
  subjects::PaginaSoggetti p;
  p.resize(1000, 640);
  p.dopoAccesso();
  p.show();
  VistaGriglia* g = p.GridSOGGETTIDBTableView1;
  // "110111111" widened to "110111000111": the name hidden, the three telephones
  // hidden, the tax code shown.
  EXPECT_TRUE(g->isColumnHidden(colonna(p, "Nome")));
  EXPECT_FALSE(g->isColumnHidden(colonna(p, "Cognome (o ragione sociale)")));
  EXPECT_TRUE(g->isColumnHidden(colonna(p, "Cellulare")));
  EXPECT_FALSE(g->isColumnHidden(colonna(p, "Codice fiscale")));
  EXPECT_EQ(g->columnWidth(colonna(p, "Codice")), 60);
  EXPECT_EQ(g->columnWidth(colonna(p, "Cognome (o ragione sociale)")), 240);
  prova::schermata(&p, "pagina-soggetti");

  // Closing writes the widths of the columns shown, the flags stay.
  g->setColumnWidth(colonna(p, "Codice"), 70);
  p.primaDellaChiusura();
  const subjects::LayoutGriglia l = subjects::LeggiLayoutGriglia(dati(), 1, utente);
  EXPECT_EQ(l.settaggi, QStringLiteral("110111111"));
  EXPECT_TRUE(l.dim.startsWith(QStringLiteral("70\t240\t")));
  EXPECT_EQ(l.dim.count(QLatin1Char('\t')), 8);
}

TEST_P(PaginaElenco, TrascinaEChiaveDelleRighe) {
  esegui(QStringLiteral("UPDATE SOGGETTI SET NATURA = ?"), {QStringLiteral("PERSONA FISICA")});
  main->TableSOGGETTI.refresh();
  subjects::PaginaSoggetti p;
  p.dopoAccesso();
  p.resize(900, 600);
  p.show();
  VistaGriglia* g = p.GridSOGGETTIDBTableView1;
  ASSERT_EQ(p.modello()->rowCount(), 3);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(p.modello()->index(r, 1).data(RuoloChiave).toLongLong(), main->TableSOGGETTI.keyAt(r));

  QList<QMimeData*> trascinati;
  p.avviaTrascinamento = [&](QMimeData* d) { trascinati << d; };
  g->selectAll();
  QWidget* vp = g->viewport();
  const QPoint inizio = g->visualRect(p.modello()->index(0, 1)).center();
  QTest::mousePress(vp, Qt::LeftButton, {}, inizio);
  auto muovi = [&](QPoint a) {
    QMouseEvent e(QEvent::MouseMove, a, vp->mapToGlobal(a), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &e);
  };
  g->selectAll();  // the press selected one row; the user had them all
  muovi(inizio + QPoint(6, 6));
  EXPECT_TRUE(trascinati.isEmpty());  // 6 pixels are not yet a drag
  muovi(inizio + QPoint(0, 7));
  ASSERT_EQ(trascinati.size(), 1);
  std::unique_ptr<QMimeData> dati(trascinati.first());
  QTest::mouseRelease(vp, Qt::LeftButton, {}, inizio + QPoint(0, 7));
  // Plain text on this desktop ends its lines with LF.
  EXPECT_EQ(dati->text(), QStringLiteral("- Bianchi Rosa, residente in Pavia;\n- Rossi Mario, residente in Lodi e\n- Utente.\n"));
  // A press on the header never starts one.
  QWidget* testa = g->horizontalHeader()->viewport();
  QTest::mousePress(testa, Qt::LeftButton, {}, QPoint(20, 5));
  muovi(QPoint(20, 40));
  EXPECT_EQ(trascinati.size(), 1);
  QTest::mouseRelease(testa, Qt::LeftButton, {}, QPoint(20, 40));

  // Dropped back on the same window: nothing is added.
  QDropEvent caduta(QPointF(inizio), Qt::CopyAction | Qt::MoveAction, dati.get(), Qt::LeftButton, {});
  QApplication::sendEvent(vp, &caduta);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 3);

  // The plain text as a text editor receives it.
  struct EditorTesto : QTextEdit {
    using QTextEdit::insertFromMimeData;
  } editor;
  editor.resize(640, 160);
  editor.insertFromMimeData(dati.get());
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("- Bianchi Rosa, residente in Pavia;\n- Rossi Mario, residente in Lodi e\n- Utente.\n"));
  editor.show();
  prova::schermata(&editor, "testo-trascinato");
  // The editor window goes, so it cannot keep the activation from the list's window.
  editor.hide();

  // From another window: the subject is added with a new code, on the clients.
  std::unique_ptr<QMimeData> altra(subjects::CreaDatiTrascinamento(main->TableSOGGETTI, {0}, QStringLiteral("altra")));
  QDragEnterEvent entra(inizio, Qt::CopyAction | Qt::MoveAction, altra.get(), Qt::LeftButton, {});
  QApplication::sendEvent(vp, &entra);
  EXPECT_TRUE(entra.isAccepted());
  EXPECT_EQ(entra.dropAction(), Qt::CopyAction);
  QDropEvent daAltra(QPointF(inizio), Qt::CopyAction | Qt::MoveAction, altra.get(), Qt::LeftButton, {});
  QApplication::sendEvent(vp, &daAltra);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 4);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ? AND CLIENTI = ?"),
                  {QStringLiteral("Bianchi"), QStringLiteral("SI")}),
            1);
  EXPECT_EQ(p.TitoloPanelRovivSOGGETTI->text(), QStringLiteral("     Elenco soggetti (4)"));
}

// Stored criteria joined by XOR, which the filter dialog never offers (it joins by AND
// or OR), as an older archive may hold them: explained, not applied, kept.
TEST_P(PaginaElenco, CriteriRifiutatiSpiegati) {
  db::Table criteri;
  ASSERT_TRUE(shared::ApriTabellaFILTRO(criteri));
  for (const char* booleano : {"", "XOR"}) {
    ASSERT_TRUE(criteri.append());
    criteri.setValue(QStringLiteral("OPERATOREBOOLEANO"), QString::fromLatin1(booleano));
    criteri.setValue(QStringLiteral("CAMPO"), QStringLiteral("NOME"));
    criteri.setValue(QStringLiteral("OPERATORE"), QStringLiteral("contiene"));
    criteri.setValue(QStringLiteral("VALORE"), QStringLiteral("ROS"));
    ASSERT_TRUE(criteri.post());
  }
  const subjects::FiltroElenco f = subjects::ApplicaFiltroSoggetti(main->TableSOGGETTI, QString(), false, true);
  EXPECT_FALSE(f.attivo);
  EXPECT_EQ(main->TableSOGGETTI.recordCount(), 3);
  ASSERT_FALSE(RisponditoreMessaggi::testi().isEmpty());
  EXPECT_TRUE(RisponditoreMessaggi::testi().last().startsWith(QStringLiteral("Il filtro impostato non può essere applicato.\n")));
  EXPECT_TRUE(RisponditoreMessaggi::testi().last().contains(QStringLiteral("XOR")));
  EXPECT_EQ(criteri.recordCount(), 2);  // the criteria stay for the user to mend
}

QUORLEN_SU_OGNI_MOTORE(PaginaElenco);

}  // namespace
