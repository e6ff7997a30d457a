// The office windows driven as a user does: the variables editor (tree, detail,
// insertion menus, checks on the name, the PDF list) and the document window.

#include "ArchivioUfficio.h"
#include "office/DefinizioneVariabili.h"
#include "office/FinestraDocumento.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Globali.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

class Finestre : public testsupport::ProvaUfficio {
 protected:
  void SetUp() override {
    testsupport::ProvaUfficio::SetUp();
    if (HasFatalFailure()) return;
    shared::TempPath = cartella.path();
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, LOGIN, ISADMIN) VALUES (9, 'AMMINISTRATORE', 'ADMIN', ?)"), {true});
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
    ASSERT_TRUE(main->TableUTENTECORRENTE.locate(QStringLiteral("CODICE"), {9}));
  }
  QTreeWidgetItem* voce(QTreeWidget* t, const QString& nome) {
    const QList<QTreeWidgetItem*> v = t->findItems(nome, Qt::MatchExactly | Qt::MatchRecursive);
    return v.isEmpty() ? nullptr : v.first();
  }
  QVariant campo(const char* nome, const char* campoVar) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT ") + QLatin1String(campoVar) + QStringLiteral(" FROM VARIABILI WHERE NOME = ?"));
    q.addBind(QLatin1String(nome));
    return q.open() && !q.eof() ? q.value(0) : QVariant();
  }
  void salvaSchermata(QWidget& w, const char* nome) {
    w.resize(1000, 620);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir::temp().filePath(QLatin1String(nome))));
  }
};

TEST_P(Finestre, VariabiliNomeVuotoORipetutoNonPerdeNulla) {
  DefinizioneVariabiliForm f;
  ASSERT_TRUE(f.prepara());
  ASSERT_FALSE(f.solaLettura());
  QTreeWidgetItem* cliente = voce(f.TreeListVARIABILI, QStringLiteral("CLIENTE"));
  ASSERT_NE(cliente, nullptr);
  f.TreeListVARIABILI->setCurrentItem(cliente);
  EXPECT_EQ(f.PageControlDETTAGLI->currentIndex(), 1);
  EXPECT_EQ(f.MemoVALORE->toPlainText(), QStringLiteral("(|SOGGETTI.COGNOME-RAGSOC|) (|SOGGETTI.NOME|)"));
  // Emptied name: told, the row stays selected as typed.
  f.EditNOME->selectAll();
  QTest::keyClick(f.EditNOME, Qt::Key_Delete);
  shared::RisponditoreMessaggi::azzera();
  f.TreeListVARIABILI->setCurrentItem(voce(f.TreeListVARIABILI, QStringLiteral("LOOP")));
  EXPECT_EQ(f.TreeListVARIABILI->currentItem(), cliente);
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).contains(QStringLiteral("Indicare il nome della variabile")));
  // A name another variable has (in other capitals).
  QTest::keyClicks(f.EditNOME, QStringLiteral("dataft"));
  EXPECT_FALSE(f.salvaCorrente());
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).contains(QStringLiteral("Esiste già una variabile")));
  // Mended: saved with the definition typed meanwhile, and the next save is not blocked.
  f.EditNOME->selectAll();
  QTest::keyClicks(f.EditNOME, QStringLiteral("CLIENTE2"));
  f.MemoVALORE->moveCursor(QTextCursor::End);
  QTest::keyClicks(f.MemoVALORE, QStringLiteral(" srl"));
  f.TreeListVARIABILI->setCurrentItem(voce(f.TreeListVARIABILI, QStringLiteral("LOOP")));
  EXPECT_EQ(campo("CLIENTE2", "VALORE").toString(), QStringLiteral("(|SOGGETTI.COGNOME-RAGSOC|) (|SOGGETTI.NOME|) srl"));
  EXPECT_TRUE(campo("CLIENTE2", "BOLD").toBool());
  salvaSchermata(f, "quorlen-definizione-variabili.png");
}

TEST_P(Finestre, VariabiliMenuEAzioni) {
  DefinizioneVariabiliForm f;
  ASSERT_TRUE(f.prepara());
  f.TreeListVARIABILI->setCurrentItem(voce(f.TreeListVARIABILI, QStringLiteral("STUDIO")));
  f.AppendiVariabile1Click();
  EXPECT_EQ(campo("Nuova variabile", "CATEGORIA").toLongLong(), 1);
  f.TreeListVARIABILI->setCurrentItem(voce(f.TreeListVARIABILI, QStringLiteral("ROSSO")));
  f.DuplicaVariabile1Click();
  EXPECT_EQ(campo("Copia di ROSSO", "COLORE").toLongLong(), 255);
  EXPECT_EQ(campo("Copia di ROSSO", "VALORE").toString(), QStringLiteral("rosso"));
  // The field and operator items write the syntax at the caret.
  f.MemoVALORE->moveCursor(QTextCursor::End);
  QMenu* menuSoggetti = nullptr;
  for (QAction* a : f.CampiMenu->actions())
    if (a->text() == QStringLiteral("SOGGETTI")) menuSoggetti = a->menu();
  ASSERT_NE(menuSoggetti, nullptr);
  for (QAction* a : menuSoggetti->actions())
    if (a->text() == QStringLiteral("COGNOME-RAGSOC")) a->trigger();
  f.ScriviOggettoCAT(5, QStringLiteral("<>   [Diverso da...]"));
  EXPECT_EQ(campo("Copia di ROSSO", "VALORE").toString(), QStringLiteral("rosso(|SOGGETTI.COGNOME-RAGSOC|)<>"));
  // Deleting asks, naming the variable.
  shared::RisponditoreMessaggi::azzera();
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.EliminaVariabile1Click();
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().value(0),
            QStringLiteral("Eliminare la variabile \"Copia di ROSSO\"?. Attenzione, alcuni testi base potrebbero non funzionare correttamente!"));
  EXPECT_FALSE(campo("Copia di ROSSO", "IDUNICO").isValid());
  // The PDF list.
  const QString pdf = f.StampaTabellaVariabili();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(pdf));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"Tabella Variabili CAT", "STUDIO", "Nome variabile", "Definizione variabile", "Testo domanda", "DATAFT",
                             "Pagina 1 di 1"})
    EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso;
}

TEST_P(Finestre, VariabiliSoloInLetturaPerChiNonEAmministratore) {
  main->TableUTENTECORRENTE.close();
  DefinizioneVariabiliForm f;
  ASSERT_TRUE(f.prepara());
  EXPECT_TRUE(f.solaLettura());
  EXPECT_TRUE(f.EditNOME->isReadOnly());
  f.AppendiVariabile1Click();
  EXPECT_FALSE(campo("Nuova variabile", "IDUNICO").isValid());
}

TEST_P(Finestre, FinestraDocumentoSalvaEFileNonScrivibile) {
  const QString file = cartella.filePath(QStringLiteral("Lettera.ROVIV"));
  {
    shared::SuperficieTesto s;
    s.cursore.insertText(QStringLiteral("Gentile cliente"));
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(file, 0, nullptr, r, false, s));
  }
  auto* w = new FinestraDocumento;
  ASSERT_TRUE(w->apri(file));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("LETTERA.ROVIV[*]"));
  w->TextEditDOCUMENTO->moveCursor(QTextCursor::End);
  QTest::keyClicks(w->TextEditDOCUMENTO, QStringLiteral(", saluti"));
  shared::RisponditoreMessaggi::azzera();
  EXPECT_FALSE(w->salva(QStringLiteral("/nonesiste/x.ROVIV")));
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).contains(QStringLiteral("Errore nel salvare il file")));
  EXPECT_TRUE(w->superficie.documento.body().isModified());
  w->findChild<QAction*>(QStringLiteral("ActionSALVA"))->trigger();
  shared::SuperficieTesto letto;
  shared::RecordPagina r;
  ASSERT_TRUE(shared::ApriDocumentoTX(file, text::Format::Native, false, r, false, letto, nullptr));
  EXPECT_EQ(letto.documento.body().toPlainText(), QStringLiteral("Gentile cliente, saluti"));
  salvaSchermata(*w, "quorlen-finestra-documento.png");
  w->close();
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(Finestre);
