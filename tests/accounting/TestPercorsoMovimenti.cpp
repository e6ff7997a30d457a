// The journal entry editor as a studio works it on the demonstration archive, on both
// engines: "Contabilità ordinaria", its "Registro movimenti cronologico", the grid's
// pop-up ("Appendi", "Duplica") or a row's double click; the lines typed cell by cell
// through their editors, every refusal a real box. The demonstration year 2018 holds
// four entries of two lines each, so a new entry is number 5.
#include "PercorsoContabile.h"

#include "accounting/editori/DettaglioMovimentoForm.h"
#include "accounting/editori/MovimentoContabile.h"
#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/EditorData.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>

namespace {

using accounting::DettaglioMovimentoForm;
using accounting::RigheMovimentoModello;
using accounting::pagine::ContabilitaOrdinariaForm;
using testsupport::Utente;

class PercorsoMovimenti : public prova::PercorsoContabile {
 protected:
  // The editor that opens on `apri`: `guida` in it.
  void nelMovimento(const std::function<bool()>& apri, const std::function<void(DettaglioMovimentoForm*)>& guida) {
    bool aperto = false;
    u.quandoAppare(
        [&] {
          auto* f = qobject_cast<DettaglioMovimentoForm*>(u.finestra());
          ASSERT_NE(f, nullptr) << u.titolo().toStdString();
          aperto = true;
          guida(f);
        },
        QStringLiteral("Dettaglio movimento contabile"));
    ASSERT_TRUE(apri());
    ASSERT_TRUE(u.attendiRisposte()) << detti();
    ASSERT_TRUE(aperto);
  }
  // The side of a line picked from its cell's list (F2), then Enter.
  void segno(DettaglioMovimentoForm* f, int r, const QString& lato) {
    ASSERT_TRUE(u.cliccaCella(f->GridDETTAGLIOMOVIMENTO, f->righe->index(r, RigheMovimentoModello::Segno)));
    ASSERT_TRUE(u.premi(Qt::Key_F2));
    QComboBox* lista = nullptr;
    ASSERT_TRUE(testsupport::attendiFinche(
        [&] { return (lista = qobject_cast<QComboBox*>(QApplication::focusWidget())) != nullptr; }, 2000));
    ASSERT_TRUE(u.scegli(lista, lato));
    ASSERT_TRUE(u.premi(Qt::Key_Return));
  }
  // A line typed: the account code, its side, its amount.
  void riga(DettaglioMovimentoForm* f, int r, const char* codice, const char* lato, const char* importo) {
    QTableView* g = f->GridDETTAGLIOMOVIMENTO;
    ASSERT_TRUE(u.scriviCella(g, f->righe->index(r, RigheMovimentoModello::Codice), QLatin1String(codice), Utente::Avvio::F2));
    ASSERT_NO_FATAL_FAILURE(segno(f, r, QLatin1String(lato)));
    ASSERT_TRUE(u.scriviCella(g, f->righe->index(r, RigheMovimentoModello::Importo), QLatin1String(importo), Utente::Avvio::F2));
  }
  QString cella(DettaglioMovimentoForm* f, int r, int c) { return f->righe->index(r, c).data().toString(); }
  int righeDi(qint64 numero) {
    return valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO = ?"), {numero}).toInt();
  }
};

// A new entry from the journal's pop-up, dated today (30/11/2018, in the accounting
// year): 100,00 in DARE on the cash against 60,00 + 40,00 in AVERE on the bank, a
// blank line between them. A mistyped amount and an entry that does not balance each
// bring their real box and keep what was typed; saved, the three lines take ORDINE
// 1, 2, 3 in the grid's order.
TEST_P(PercorsoMovimenti, NuovoMovimentoDigitatoConIRifiuti) {
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro movimenti cronologico"));
  ASSERT_NE(pagina, nullptr) << detti();
  ASSERT_EQ(righeGiornale(), 8);
  ASSERT_NO_FATAL_FAILURE(nelMovimento(
      [&] { return menuGriglia(pagina->GridCRONOLOGICO, {QStringLiteral("Appendi")}); },
      [&](DettaglioMovimentoForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Dettaglio movimento contabile [NUOVO]"));
        EXPECT_EQ(f->DateEditDATAMOVIMENTO->text(), QStringLiteral("30/11/2018"));
        EXPECT_EQ(f->TextEditDESCRIZIONEMOVIMENTO->text(), QStringLiteral("Nuovo movimento"));
        EXPECT_EQ(f->righe->rowCount(), 50);
        ASSERT_TRUE(u.compila(f->TextEditDESCRIZIONEMOVIMENTO, QStringLiteral("Giroconto")));
        // The code typed without dots is written as the chart's and looked up there.
        ASSERT_NO_FATAL_FAILURE(riga(f, 0, "010101", "DARE", "100"));
        EXPECT_EQ(cella(f, 0, RigheMovimentoModello::Codice), QStringLiteral("01.01.01"));
        EXPECT_FALSE(cella(f, 0, RigheMovimentoModello::Descrizione).isEmpty());
        EXPECT_EQ(cella(f, 0, RigheMovimentoModello::Importo), QStringLiteral("100,00"));
        ASSERT_NO_FATAL_FAILURE(riga(f, 2, "01.02.01", "AVERE", "50"));
        // Letters in the amount: the real box, the cell still open with them; mended there.
        QTableView* g = f->GridDETTAGLIOMOVIMENTO;
        ASSERT_TRUE(u.scriviCella(g, f->righe->index(3, RigheMovimentoModello::Codice), QStringLiteral("01.02.01"),
                                  Utente::Avvio::F2));
        ASSERT_NO_FATAL_FAILURE(segno(f, 3, QStringLiteral("AVERE")));
        const qsizetype da = u.messaggi().size();
        u.rispondi(QStringLiteral("OK"), QStringLiteral("non è un numero valido"));
        ASSERT_TRUE(u.scriviCella(g, f->righe->index(3, RigheMovimentoModello::Importo), QStringLiteral("4O"), Utente::Avvio::F2));
        ASSERT_TRUE(u.attendiRisposte()) << detti();
        ASSERT_EQ(u.messaggi().size(), da + 1);
        EXPECT_TRUE(u.messaggi().last().endsWith(QStringLiteral("Errore: «4O» non è un numero valido."))) << detti();
        QLineEdit* editor = nullptr;
        ASSERT_TRUE(testsupport::attendiFinche([&] {
          editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
          return editor && g->viewport()->isAncestorOf(editor);
        }, 2000)) << "la cella si è chiusa";
        EXPECT_EQ(editor->text(), QStringLiteral("4O"));
        EXPECT_EQ(cella(f, 3, RigheMovimentoModello::Importo), QString());
        ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(u.scrivi(QStringLiteral("40")));
        ASSERT_TRUE(u.premi(Qt::Key_Return));
        EXPECT_EQ(cella(f, 3, RigheMovimentoModello::Importo), QStringLiteral("40,00"));
        // 100,00 against 50,00 + 40,00: refused, the editor still open with every line.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Attenzione! Movimento sbilanciato"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
        ASSERT_TRUE(u.attendiRisposte()) << detti();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(righeGiornale(), 8);
        ASSERT_TRUE(u.scriviCella(g, f->righe->index(2, RigheMovimentoModello::Importo), QStringLiteral("60"), Utente::Avvio::F2));
        u.fotografa(QStringLiteral("movimento-nuovo-") + motore());
        ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
      }));
  EXPECT_EQ(movimenti(QStringLiteral("ANNO = 2018 AND NUMERO > 4")),
            (QStringList{"5.1 01.01.01 DARE 100.00", "5.2 01.02.01 AVERE 60.00", "5.3 01.02.01 AVERE 40.00"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO = 5 AND DESCRIZIONE = 'Giroconto' "
                                  "AND PROGRESSIVO = '=' AND STAMPATO = ?"),
                   {false})
                .toInt(),
            3);
  bilanciati();
}

// The journal printed in its final form makes every entry read-only: opened by a
// double click it says " [NON MODIFICABILE]" and "Conferma" is off. Its copy from
// "Duplica" is a new entry of 50 lines, numbered 5, not printed, PROGRESSIVO "=";
// the printed source keeps its flag and its two lines.
TEST_P(PercorsoMovimenti, MovimentoStampatoDuplicatoENonModificabile) {
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro movimenti cronologico"));
  ASSERT_NE(pagina, nullptr) << detti();
  ASSERT_TRUE(giornaleInDefinitivo()) << detti();
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return pagina->GridCRONOLOGICO->model()->index(0, 1).data().toString() == QStringLiteral("1"); }));
  ASSERT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = 2018 AND STAMPATO = ?"), {true}).toInt(), 8);
  // The first row: ENERGIA TIRRENA's purchase of 02/10/2018, entry 3.
  QAbstractItemView* giornale = pagina->GridCRONOLOGICO;
  QModelIndex primo = giornale->model()->index(0, 3);
  ASSERT_NO_FATAL_FAILURE(nelMovimento([&] { return u.doppioClicCella(giornale, primo); }, [&](DettaglioMovimentoForm* f) {
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" [NON MODIFICABILE]"))) << f->windowTitle().toStdString();
    EXPECT_FALSE(f->ButtonOK->isEnabled());
    EXPECT_FALSE(f->righe->flags(f->righe->index(0, RigheMovimentoModello::Importo)) & Qt::ItemIsEditable);
    EXPECT_EQ(cella(f, 0, RigheMovimentoModello::Importo), QStringLiteral("104,92"));
    u.fotografa(QStringLiteral("movimento-non-modificabile-") + motore());
    ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));
  }));
  // The journal is read again when the entry closes: its first row once it is back.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return giornale->model()->index(0, 1).data().toString() == QStringLiteral("1"); }));
  primo = giornale->model()->index(0, 3);
  ASSERT_TRUE(u.cliccaCella(giornale, primo));
  ASSERT_NO_FATAL_FAILURE(nelMovimento([&] { return u.menuContestuale(giornale, primo, {QStringLiteral("Duplica")}); },
                                       [&](DettaglioMovimentoForm* f) {
                                         EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" [DUPLICAZIONE]")));
                                         EXPECT_EQ(f->righe->rowCount(), 50);
                                         EXPECT_TRUE(f->ButtonOK->isEnabled());
                                         EXPECT_EQ(f->DateEditDATAMOVIMENTO->text(), QStringLiteral("30/11/2018"));
                                         ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
                                       }));
  EXPECT_EQ(righeDi(5), 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO = 5 AND STAMPATO = ? AND "
                                  "PROGRESSIVO = '=' AND DATA = ?"),
                   {false, QDate(2018, 11, 30)})
                .toInt(),
            2);
  EXPECT_EQ(righe(2018, 5), righe(2018, 3));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE ANNO = 2018 AND NUMERO = 3 AND STAMPATO = ?"), {true})
                .toInt(),
            2);
  bilanciati();
}

// An entry of 60 lines, more than the editor's 50 (such entries come from the
// postings, never from the editor, so the program's own journal routine writes it
// here): opened by a double click it shows its 60 lines and one blank; "Conferma"
// writes all 60 back under its own number.
TEST_P(PercorsoMovimenti, MovimentoDiSessantaRighe) {
  accounting::MovimentoEditato m;
  m.anno = 2018;
  m.data = QDate(2018, 3, 2);
  m.descrizione = QStringLiteral("Sessanta righe");
  for (int i = 0; i < 30; ++i)
    for (const char* lato : {"DARE", "AVERE"}) {
      accounting::RigaEditorMovimento r;
      r.codice = QLatin1String(lato) == QLatin1String("DARE") ? QStringLiteral("01.01.01") : QStringLiteral("01.02.01");
      r.descrizione = QStringLiteral("conto ") + r.codice;
      r.segno = QLatin1String(lato);
      r.importo = 1;
      m.righe.append(r);
    }
  QString e;
  ASSERT_EQ(accounting::ScriviMovimento(shared::MainForm()->SessionDATA, m, &e), 5) << e.toStdString();
  ContabilitaOrdinariaForm* pagina = contabilita(QStringLiteral("Registro movimenti cronologico"));
  ASSERT_NE(pagina, nullptr) << detti();
  QAbstractItemView* giornale = pagina->GridCRONOLOGICO;
  const QModelIndex sessanta = cellaCon(giornale, QStringLiteral("Sessanta righe"));
  ASSERT_TRUE(sessanta.isValid());
  ASSERT_NO_FATAL_FAILURE(nelMovimento([&] { return u.doppioClicCella(giornale, sessanta); }, [&](DettaglioMovimentoForm* f) {
    EXPECT_EQ(f->righe->rowCount(), 61);
    EXPECT_EQ(cella(f, 59, RigheMovimentoModello::Codice), QStringLiteral("01.02.01"));
    EXPECT_EQ(cella(f, 60, RigheMovimentoModello::Codice), QString());
    ASSERT_TRUE(u.clicca(QStringLiteral("Conferma")));
  }));
  EXPECT_EQ(righeDi(5), 60);
  EXPECT_EQ(valore(QStringLiteral("SELECT MAX(NUMERO) FROM MOVIMENTI WHERE ANNO = 2018")).toInt(), 5);
  bilanciati();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoMovimenti);

}  // namespace
