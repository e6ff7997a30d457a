// The subjects page on both engines: the list's texts, the user's layout, the
// free-field captions, the filter through the dialogs' buttons, and the record
// commands triggered by name.
#include "subjects/PaginaSoggetti.h"

#include "Ambiente.h"
#include "shared/Comandi.h"
#include "shared/GetFilterAdvancedForm.h"
#include "shared/GetFilterForm.h"
#include "shared/ModelloTabella.h"
#include "shared/VistaGriglia.h"
#include "subjects/ElencoSoggetti.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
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

TEST_P(PaginaElenco, TestiLayoutEDidascalie) {
  // An old layout record (nine flags) and the user's widths; the studio's names of the free fields.
  esegui(QStringLiteral("INSERT INTO GRIDLAYOUT (IDGRID, IDUTENTE, SETTAGGI, DIM) VALUES (1, ?, ?, ?)"),
         {utente, QStringLiteral("110111111"), QStringLiteral("60\t240\t")});
  if (main->TableLABEL.isEmpty()) {
    ASSERT_TRUE(main->TableLABEL.append());
  } else {
    ASSERT_TRUE(main->TableLABEL.edit());
  }
  main->TableLABEL.setValue(QStringLiteral("CAMPO2"), QStringLiteral(" Amministratore "));
  ASSERT_TRUE(main->TableLABEL.post());

  subjects::PaginaSoggetti p;
  p.resize(1000, 640);
  p.dopoAccesso();
  p.show();
  EXPECT_EQ(p.TitoloPanelRovivSOGGETTI->text(), QStringLiteral("     Elenco soggetti (3)"));
  EXPECT_FALSE(p.LookupComboBoxGRUPPI->isEnabled());
  EXPECT_EQ(cella(p, rossi, "Città"), QStringLiteral("Milano"));
  EXPECT_EQ(cella(p, rossi, "Telefono"), QStringLiteral("(uff. 02 3)"));
  EXPECT_EQ(cella(p, rossi, "Codice"), QStringLiteral("7"));
  VistaGriglia* g = p.GridSOGGETTIDBTableView1;
  EXPECT_TRUE(g->isColumnHidden(colonna(p, "Nome")));
  EXPECT_FALSE(g->isColumnHidden(colonna(p, "Cognome (o ragione sociale)")));
  EXPECT_TRUE(g->isColumnHidden(colonna(p, "Cellulare")));
  EXPECT_FALSE(g->isColumnHidden(colonna(p, "Codice fiscale")));
  EXPECT_EQ(g->columnWidth(colonna(p, "Codice")), 60);
  EXPECT_EQ(g->columnWidth(colonna(p, "Cognome (o ragione sociale)")), 240);
  EXPECT_GE(colonna(p, "Amministratore"), 0);
  prova::schermata(&p, "pagina-soggetti");

  // Closing writes the widths of the columns shown, the flags stay.
  g->setColumnWidth(colonna(p, "Codice"), 70);
  p.primaDellaChiusura();
  const subjects::LayoutGriglia l = subjects::LeggiLayoutGriglia(dati(), 1, utente);
  EXPECT_EQ(l.settaggi, QStringLiteral("110111111"));
  EXPECT_TRUE(l.dim.startsWith(QStringLiteral("70\t240\t")));
  EXPECT_EQ(l.dim.count(QLatin1Char('\t')), 8);
}

TEST_P(PaginaElenco, FiltroDaiCriteriEDigitatoDaiDialoghi) {
  subjects::PaginaSoggetti p;
  p.dopoAccesso();
  p.show();
  p.mostraRicercaAvanzata(true);
  ASSERT_TRUE(p.ButtonIMPOSTAFILTRO->isVisible());
  EXPECT_EQ(p.TitoloPanelRovivSOGGETTI->text(), QStringLiteral("     Ricerche avanzate su elenco soggetti (3)"));

  // A criterion added in the dialog, then OK.
  QTimer::singleShot(0, [] {
    auto* f = qobject_cast<GetFilterForm*>(QApplication::activeModalWidget());
    if (!f) return;
    f->ComboBoxCAMPO->setCurrentText(QStringLiteral("NOME"));
    f->ComboBoxOPERATORE->setCurrentText(QStringLiteral("contiene"));
    QTest::keyClicks(f->EditVALORE, QStringLiteral("ros"));
    f->ButtonAGGIUNGI->click();
    f->ButtonOK->click();
  });
  p.ButtonIMPOSTAFILTRO->click();
  EXPECT_EQ(main->TableSOGGETTI.recordCount(), 1);
  EXPECT_EQ(p.ButtonIMPOSTAFILTRO->text(), QStringLiteral("Modifica filtro"));
  EXPECT_EQ(p.ButtonIMPOSTAFILTRO->toolTip(), QStringLiteral("Modifica filtro: UPPER(NOME) LIKE '%ROS%'"));
  EXPECT_EQ(p.TitoloPanelRovivSOGGETTI->text(), QStringLiteral("     Ricerche avanzate su elenco soggetti (1)"));

  // Appending is refused while the list is filtered.
  RisponditoreMessaggi::azzera();
  azioni->perNome(QStringLiteral("ActionAPPENDI"))->trigger();
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Esiste un filtro attivo (UPPER(NOME) LIKE '%ROS%'). Impossibile completare l'operazione.")});

  // A filter typed in the advanced editor, through "Avanzate".
  const auto digita = [](const QString& testo) {
    QTimer::singleShot(0, [testo] {
      auto* f = qobject_cast<GetFilterForm*>(QApplication::activeModalWidget());
      if (!f) return;
      QTimer::singleShot(0, [testo] {
        auto* a = qobject_cast<GetFilterAdvancedForm*>(QApplication::activeModalWidget());
        if (!a) return;
        a->MemoFILTRO->setPlainText(testo);
        a->ButtonOK->click();
      });
      f->ButtonAVANZATE->click();
    });
  };
  digita(QStringLiteral("\"COGNOME-RAGSOC\" = \"Bian*\" OR CODICEUTENTE = '7'"));
  p.ButtonIMPOSTAFILTRO->click();
  EXPECT_EQ(main->TableSOGGETTI.recordCount(), 2);
  EXPECT_EQ(p.filtroMostrato(), QStringLiteral("\"COGNOME-RAGSOC\" = 'Bian*' OR CODICEUTENTE = '7'"));

  // SQL smuggled into the typed filter: refused, the list unfiltered, SOGGETTI intact.
  RisponditoreMessaggi::azzera();
  digita(QStringLiteral("NOME = 'x' OR 1=1; DELETE FROM SOGGETTI"));
  p.ButtonIMPOSTAFILTRO->click();
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(RisponditoreMessaggi::mostrati().first().tipo, TipoBox::Errore);
  EXPECT_EQ(RisponditoreMessaggi::testi().first(),
            QStringLiteral("Espressione di filtro non valida al carattere 18 (\"; DELETE FROM SOGGET…\"): il carattere ; "
                           "non è ammesso."));
  EXPECT_EQ(main->TableSOGGETTI.recordCount(), 3);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 3);
  EXPECT_EQ(p.ButtonIMPOSTAFILTRO->text(), QStringLiteral("Imposta filtro"));
  EXPECT_EQ(p.TitoloPanelRovivSOGGETTI->text(), QStringLiteral("     Ricerche avanzate su elenco soggetti (3)"));
}

TEST_P(PaginaElenco, ComandiDiRecordPerNome) {
  subjects::PaginaSoggetti p;
  p.dopoAccesso();
  p.show();
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  azioni->perNome(QStringLiteral("ActionAPPENDI"))->trigger();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 4);
  EXPECT_EQ(main->TableSOGGETTI.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Nuovo soggetto"));
  EXPECT_EQ(p.TitoloPanelRovivSOGGETTI->text(), QStringLiteral("     Elenco soggetti (4)"));
  EXPECT_EQ(p.GridSOGGETTIDBTableView1->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(p.modello()->rigaCorrente(), p.GridSOGGETTIDBTableView1->currentIndex().row());

  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  azioni->perNome(QStringLiteral("ActionELIMINA"))->trigger();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 3);
  EXPECT_EQ(p.TitoloPanelRovivSOGGETTI->text(), QStringLiteral("     Elenco soggetti (3)"));

  azioni->perNome(QStringLiteral("ActionTENDINA"))->trigger();
  EXPECT_FALSE(p.PanelTENDINA->isVisible());
  azioni->perNome(QStringLiteral("ActionTENDINA"))->trigger();
  EXPECT_TRUE(p.PanelTENDINA->isVisible());

  // Hidden, the page leaves the commands to the page on show.
  p.hide();
  RisponditoreMessaggi::azzera();
  azioni->perNome(QStringLiteral("ActionAPPENDI"))->trigger();
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(PaginaElenco);

}  // namespace
