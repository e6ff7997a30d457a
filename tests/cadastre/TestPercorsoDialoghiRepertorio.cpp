// The repertory's small dialogs as a studio answers them, from practice 1's
// "Repertorio telematico" tab: the type dialog left with Esc or a letter of no type,
// or answered by a type's letter; in the new DOCFA filing's detail, the standard
// documents picked by their ticks ("Preleva da tabella") and the print's format
// dialog cancelled.
#include "DallAccesso.h"

#include "shell/BarraNavigazione.h"
#include "cadastre/DettaglioRepertorio.h"
#include "cadastre/RepertorioTelematico.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace {

const QString kTipo = QStringLiteral("Selezionare il tipo di repertorio da inserire");
const QString kDettaglio = QStringLiteral("Dettaglio record repertorio telematico");

class PercorsoDialoghiRepertorio : public prova::DallAccesso {
 protected:
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  // Practice 1 from "Registro pratiche" by a double click, its repertory tab: the tab's page.
  cadastre::TRepertorioTelematicoForm* repertorioDellaPratica1() {
    shell::MainForm& f = programma->main();
    if (!u.clicca(QStringLiteral("Registro pratiche"), f.NavBarMAIN)) return nullptr;
    QAbstractItemView* registro = u.griglia(QStringLiteral("Codice archivio"));
    if (!registro || !testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }))
      return nullptr;
    const QModelIndex riga = u.cella(registro, QStringLiteral("Codice archivio"), QStringLiteral("Accatastamento fabbricato rurale"));
    if (!riga.isValid() || !u.doppioClicCella(registro, riga)) return nullptr;
    if (!testsupport::attendiFinche([&] {
          auto* e = f.foglioOspitato() ? f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA")) : nullptr;
          return e && e->isVisible();
        }))
      return nullptr;
    if (!u.clicca(QStringLiteral("Repertorio telematico"), u.senzaTesto(QStringLiteral("PageControlPRATICA")))) return nullptr;
    return f.foglioOspitato()->findChild<cadastre::TRepertorioTelematicoForm*>();
  }
  // The list's pop-up "Appendi ...", from its current row or, on the empty list, inside it.
  bool appendi(cadastre::TRepertorioTelematicoForm* p) {
    auto* g = p->findChild<QTableView*>(QStringLiteral("GridREPERTORIO"));
    if (g->currentIndex().isValid()) return u.menuContestuale(g, g->currentIndex(), {QStringLiteral("Appendi ...")});
    return u.menuContestuale(g->viewport(), QPoint(40, 40), {QStringLiteral("Appendi ...")});
  }
  QString tipi() { return leggi(QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(SUM(TIPO), 0) FROM REPERTORIO")); }
};

TEST_P(PercorsoDialoghiRepertorio, TipoDocumentiDaAllegareEFormatoDiStampa) {
  cadastre::TRepertorioTelematicoForm* p = repertorioDellaPratica1();
  ASSERT_NE(p, nullptr) << messaggi();
  const QString prima = tipi();
  // Esc closes it; "x" is no type's letter and leaves it open until Esc.
  u.quandoAppare([&] { EXPECT_TRUE(u.premi(Qt::Key_Escape)); }, kTipo);
  ASSERT_TRUE(appendi(p));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  u.quandoAppare(
      [&] {
        QWidget* d = u.finestra();
        EXPECT_TRUE(u.premi(Qt::Key_X));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(u.titolo(), kTipo);
        EXPECT_TRUE(u.premi(Qt::Key_Escape));
      },
      kTipo);
  ASSERT_TRUE(appendi(p));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(tipi(), prima);

  // "m": a floor-plan filing (type 3), its detail closed.
  u.quandoAppare(
      [&] {
        u.quandoAppare([&] { EXPECT_TRUE(u.clicca(QStringLiteral("Chiudi"))); }, kDettaglio);
        EXPECT_TRUE(u.premi(Qt::Key_M));
      },
      kTipo);
  ASSERT_TRUE(appendi(p));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REPERTORIO WHERE TIPO = 3")), QStringLiteral("1"));

  // "d": a DOCFA filing (type 1). Its standard documents ship with the archive; these
  // three stand for them. Ticked third and first, they are added in the list's order.
  for (const char* d : {"Planimetria", "Elaborato planimetrico", "Visura"}) {
    QString e;
    ASSERT_TRUE(shared::MainForm()->SessionDATA.execute(QStringLiteral("INSERT INTO DOCREPERTORIO (TIPO, DESCRIZIONE) VALUES (1, ?)"),
                                                        {QString::fromUtf8(d)}, &e))
        << e.toStdString();
  }
  QString documenti, dopoVuota;
  bool stampaVista = false;
  u.quandoAppare(
      [&] {
        u.quandoAppare(
            [&] {
              QWidget* det = u.finestra();
              ASSERT_TRUE(u.clicca(QStringLiteral("Documenti da allegare")));
              u.quandoAppare(
                  [&] {
                    auto* v = u.finestra()->findChild<QListWidget*>(QStringLiteral("CheckListBoxVALORI"));
                    ASSERT_NE(v, nullptr);
                    ASSERT_EQ(v->count(), 3);
                    for (int i = 0; i < 3; ++i) EXPECT_EQ(v->item(i)->checkState(), Qt::Unchecked) << i;
                    EXPECT_TRUE(u.spuntaCella(v, v->model()->index(2, 0)));
                    EXPECT_TRUE(u.spuntaCella(v, v->model()->index(0, 0)));
                    u.fotografa(QStringLiteral("repertorio-selezione-documenti-") + motore());
                    EXPECT_TRUE(u.clicca(QStringLiteral("OK")));
                  },
                  QStringLiteral("Selezione documenti"));
              ASSERT_TRUE(u.clicca(QStringLiteral("Preleva da tabella")));
              auto* memo = det->findChild<QPlainTextEdit*>(QStringLiteral("cxDBMemoDOCUMENTI"));
              documenti = memo->toPlainText();
              // OK with nothing ticked adds nothing.
              u.quandoAppare([&] { EXPECT_TRUE(u.clicca(QStringLiteral("OK"))); }, QStringLiteral("Selezione documenti"));
              ASSERT_TRUE(u.clicca(QStringLiteral("Preleva da tabella")));
              dopoVuota = memo->toPlainText();
              // The print's format dialog proposes the PDF; "Annulla" prints nothing.
              u.quandoAppare(
                  [&] {
                    stampaVista = true;
                    auto* formato = u.finestra()->findChild<QComboBox*>(QStringLiteral("cxImageComboBoxFORMATO"));
                    ASSERT_NE(formato, nullptr);
                    EXPECT_EQ(formato->currentText(), QStringLiteral("Formato PDF"));
                    // The program has its composer: the editable format is offered.
                    EXPECT_TRUE(qobject_cast<QStandardItemModel*>(formato->model())->item(1)->isEnabled());
                    EXPECT_TRUE(u.clicca(QStringLiteral("Annulla")));
                  },
                  QStringLiteral("Stampa"));
              EXPECT_TRUE(u.menuPulsante(QStringLiteral("Stampa"), {QStringLiteral("Stampa dichiarazione per committenza")}));
              EXPECT_TRUE(u.clicca(QStringLiteral("Chiudi")));
            },
            kDettaglio);
        EXPECT_TRUE(u.premi(Qt::Key_D));
      },
      kTipo);
  ASSERT_TRUE(appendi(p));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(documenti, QStringLiteral("- Planimetria\n- Visura"));
  EXPECT_EQ(dopoVuota, documenti);
  EXPECT_TRUE(stampaVista);
  EXPECT_EQ(leggi(QStringLiteral("SELECT DOCUMENTI FROM REPERTORIO WHERE TIPO = 1")).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
            QStringLiteral("- Planimetria\n- Visura"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REPERTORIO WHERE TIPO = 1 AND DATASTAMPARICEVUTA IS NOT NULL")), QStringLiteral("0"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT ARCHIVIOPRATICHE FROM REPERTORIO WHERE TIPO = 1")), QStringLiteral("0001/2018"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDialoghiRepertorio);

}  // namespace
