// The land-register section picked in the DOCTE window, as a studio does it: practice
// 4 opened from "Registro pratiche", Strumenti -> "Esportazione DOCTE ...", the
// municipality typed and the "..." beside "Sez." clicked. SEZCT ships empty (the walk
// of the whole declaration meets that case); here it holds two sections of Avezzano,
// synthetic rows made for the test: the picker lists them and the second is taken;
// for Roma, which has none there, it says so and offers no OK.
#include "DallAccesso.h"

#include "shell/BarraNavigazione.h"
#include "shared/dati/Globali.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QWizard>

namespace {

class PercorsoSezioni : public prova::DallAccesso {
 protected:
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
};

TEST_P(PercorsoSezioni, SceltaNelComuneDivisoENoNelComuneIntero) {
  shell::MainForm& f = programma->main();
  for (const auto& [sigla, nome] : {std::pair{"A", "AVEZZANO SEZIONE DI PROVA A"}, std::pair{"B", "AVEZZANO SEZIONE DI PROVA B"}}) {
    QString e;
    ASSERT_TRUE(shared::MainForm()->SessionSYSTEM.execute(QStringLiteral("INSERT INTO SEZCT (CODICE, SIGLA, NOME) VALUES ('A515', ?, ?)"),
                                                          {QLatin1String(sigla), QLatin1String(nome)}, &e))
        << e.toStdString();
  }
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche"), f.NavBarMAIN));
  QAbstractItemView* registro = u.griglia(QStringLiteral("Codice archivio"));
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
  const QModelIndex riga = u.cella(registro, QStringLiteral("Codice archivio"), QStringLiteral("Sanatoria opere interne"));
  ASSERT_TRUE(riga.isValid());
  ASSERT_TRUE(u.doppioClicCella(registro, riga));
  QAction* docte = f.comando(QStringLiteral("btnEsportaDocte"));
  ASSERT_NE(docte, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return docte->isVisible() && docte->isEnabled(); })) << messaggi();

  bool guidato = false, lista = false, vuoto = false;
  QString sezione, titoloGruppo;
  u.quandoAppare([&] {
    auto* w = qobject_cast<QWizard*>(u.finestra());
    ASSERT_TRUE(w && w->objectName() == QStringLiteral("EsportazioneDocteForm")) << u.titolo().toStdString();
    guidato = true;
    auto* comune = w->findChild<QLineEdit*>(QStringLiteral("EditCOMUNE"));
    ASSERT_NE(comune, nullptr);
    ASSERT_TRUE(u.compila(comune, QStringLiteral("Avezzano")));
    titoloGruppo = comune->parentWidget()->property("title").toString();
    u.quandoAppare(
        [&] {
          QWidget* d = u.finestra();
          auto* g = d->findChild<QTableView*>(QStringLiteral("GridSEZIONI"));
          auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
          ASSERT_TRUE(g && ok);
          lista = g->isVisible() && g->model()->rowCount() == 2 && ok->isEnabled();
          EXPECT_TRUE(u.cliccaCella(g, u.cella(g, QStringLiteral("Sezione"), QStringLiteral("AVEZZANO SEZIONE DI PROVA B"))));
          u.fotografa(QStringLiteral("docte-sezioni-") + motore());
          EXPECT_TRUE(u.clicca(ok));
        },
        QStringLiteral("Elenco sezioni"));
    ASSERT_TRUE(u.clicca(w->findChild<QPushButton*>(QStringLiteral("ButtonSEZIONE"))));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    sezione = w->findChild<QLineEdit*>(QStringLiteral("EditSEZIONE"))->text();

    // Roma: the table is filled, the municipality is not divided.
    ASSERT_TRUE(u.compila(comune, QStringLiteral("Roma")));
    u.quandoAppare(
        [&] {
          QWidget* d = u.finestra();
          auto* l = d->findChild<QLabel*>(QStringLiteral("LabelNESSUNASEZIONE"));
          auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
          vuoto = l && l->isVisible() && l->text() == QStringLiteral("Il comune non è diviso in sezioni.") && ok && !ok->isEnabled();
          EXPECT_TRUE(u.clicca(QStringLiteral("Annulla")));
        },
        QStringLiteral("Elenco sezioni"));
    ASSERT_TRUE(u.clicca(w->findChild<QPushButton*>(QStringLiteral("ButtonSEZIONE"))));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    // A cancelled picker keeps the section.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("EditSEZIONE"))->text(), QStringLiteral("B"));
    u.chiudi(w);
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Esportazione DOCTE ...")}));
  ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
  EXPECT_TRUE(guidato);
  EXPECT_EQ(titoloGruppo, QStringLiteral(" Comune catasto terreni (comune diviso in sezioni)"));
  EXPECT_TRUE(lista);
  EXPECT_EQ(sezione, QStringLiteral("B"));
  EXPECT_TRUE(vuoto);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoSezioni);

}  // namespace
