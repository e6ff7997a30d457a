// The variables editor (tree, detail, insertion menus, checks on the name, the PDF
// list) over a small archive of its own.

#include "ArchivioUfficio.h"
#include "office/DefinizioneVariabili.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"

#include <QAction>
#include <QFileInfo>
#include <QMap>
#include <QUrl>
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

// The printed list: categories by name, each with its block without a question and
// its block with one, the texts in their columns, a row longer than a page carried
// over, every page titled and numbered. Started from the list's "Stampa" entry.
TEST_P(Finestre, VariabiliTabellaStampataDalMenu) {
  esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('Studio Tecnico Bianchi')"));
  const auto categoria = [&](const char* nome) {
    esegui(QStringLiteral("INSERT INTO VARIABILI (CATEGORIA, NOME) VALUES (0, ?)"), {QLatin1String(nome)});
    return campo(nome, "IDUNICO");
  };
  const QString var = QStringLiteral("INSERT INTO VARIABILI (CATEGORIA, NOME, VALORE, CHIEDIVALORE, DOMANDAVALORE) VALUES (?, ?, ?, ?, ?)");
  const QVariant anagrafica = categoria("ANAGRAFICA");
  esegui(var, {anagrafica, QStringLiteral("COMMITTENTE"), QStringLiteral("Sig. Verdi"), true,
               QStringLiteral("Indicare il nome e il cognome del committente dei lavori")});
  esegui(var, {anagrafica, QStringLiteral("CIG"), QStringLiteral("Z00"), true, QStringLiteral("Codice gara?")});
  categoria("VUOTA");
  const QVariant zeta = categoria("ZETA");
  QStringList lunga;
  for (int i = 1; i <= 100; ++i) lunga << QStringLiteral("riga %1").arg(i, 3, 10, QLatin1Char('0'));
  esegui(var, {zeta, QStringLiteral("LUNGA"), lunga.join(QLatin1Char('\n')), false, QString()});
  esegui(var, {zeta, QStringLiteral("ULTIMA"), QStringLiteral("fine"), false, QString()});

  DefinizioneVariabiliForm f;
  ASSERT_TRUE(f.prepara());
  f.TreeListVARIABILI->setCurrentItem(voce(f.TreeListVARIABILI, QStringLiteral("ANAGRAFICA")));
  salvaSchermata(f, "quorlen-variabili-prima-della-stampa.png");
  QString aperto;
  shared::ImpostaApritoreUrl([&](const QUrl& u) {
    aperto = u.toLocalFile();
    return true;
  });
  QAction* stampa = f.PopupMenuVARIABILI->findChild<QAction*>(QStringLiteral("Stampa1"));
  if (!stampa)
    for (QAction* a : f.PopupMenuVARIABILI->actions())
      if (a->objectName() == QLatin1String("Stampa1")) stampa = a;
  ASSERT_NE(stampa, nullptr);
  stampa->trigger();
  shared::ImpostaApritoreUrl({});
  EXPECT_EQ(QFileInfo(aperto).fileName(), QStringLiteral("Tabella Variabili.PDF"));

  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(aperto));
  ASSERT_GE(t.numeroPagine(), 2);
  for (int p = 1; p <= 2; ++p)
    EXPECT_TRUE(t.immaginePagina(p).save(QDir::temp().filePath(QStringLiteral("quorlen-tabella-variabili-%1.png").arg(p))));
  for (int p = 1; p <= t.numeroPagine(); ++p) {
    const QString pagina = t.testoPagina(p, pdf::FormaTesto::Semplice);
    EXPECT_TRUE(pagina.contains(QStringLiteral("Pagina %1 di %2").arg(p).arg(t.numeroPagine()))) << p;
    EXPECT_TRUE(pagina.contains(QStringLiteral("Tabella Variabili CAT"))) << p;
    EXPECT_TRUE(pagina.contains(QStringLiteral("Studio Tecnico Bianchi"))) << p;
  }
  // Everything in order: a category with only question variables gets only the
  // second block, one without variables only its name.
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  QStringList ordine{QStringLiteral("ANAGRAFICA"), QStringLiteral("Testo domanda"), QStringLiteral("Valore di default"),
                     QStringLiteral("CIG"), QStringLiteral("Codice gara?"), QStringLiteral("Z00"), QStringLiteral("COMMITTENTE"),
                     QStringLiteral("STUDIO"), QStringLiteral("Definizione variabile"), QStringLiteral("CLIENTE"),
                     QStringLiteral("DATAFT"), QStringLiteral("LOOP"), QStringLiteral("ROSSO"), QStringLiteral("rosso"),
                     QStringLiteral("Testo domanda"), QStringLiteral("DOMANDA"), QStringLiteral("VUOTA"), QStringLiteral("ZETA"),
                     QStringLiteral("Definizione variabile"), QStringLiteral("LUNGA")};
  ordine << lunga << QStringLiteral("ULTIMA") << QStringLiteral("fine");
  qsizetype da = 0;
  for (const QString& o : ordine) {
    const qsizetype i = testo.indexOf(o, da);
    ASSERT_GE(i, 0) << o.toStdString() << " dopo la posizione " << da;
    da = i + o.size();
  }
  const auto tratto = [&](const char* a, const char* b) {
    const qsizetype i = testo.indexOf(QLatin1String(a));
    return testo.mid(i, testo.indexOf(QLatin1String(b), i) - i);
  };
  EXPECT_FALSE(tratto("ANAGRAFICA", "STUDIO").contains(QStringLiteral("Definizione variabile")));
  EXPECT_FALSE(tratto("VUOTA", "ZETA").contains(QStringLiteral("Nome variabile")));
  // The long row goes on over the page: its first and last lines on different pages.
  const auto paginaDi = [&](const QString& cosa) {
    for (int p = 1; p <= t.numeroPagine(); ++p)
      if (t.testoPagina(p, pdf::FormaTesto::Semplice).contains(cosa)) return p;
    return 0;
  };
  EXPECT_LT(paginaDi(QStringLiteral("riga 001")), paginaDi(QStringLiteral("riga 100")));
  // The column slots: name at the left margin, question from 76 mm, default answer
  // from 136 mm; a question longer than its 58 mm goes on at 76 mm on the next line.
  const auto mm = [](double punti) { return punti * 25.4 / 72; };
  QMap<QString, pdf::Frammento> parole;  // Courier's words come one by one
  for (const pdf::Frammento& fr : t.frammenti(1)) parole.insert(fr.testo, fr);
  for (const char* p : {"CIG", "Codice", "Z00", "Testo domanda", "Indicare", "committente", "Verdi"})
    ASSERT_TRUE(parole.contains(QLatin1String(p))) << p;
  EXPECT_NEAR(mm(parole.value(QStringLiteral("CIG")).sinistra), 15 + 1.27, 0.5);
  EXPECT_NEAR(mm(parole.value(QStringLiteral("Testo domanda")).sinistra), 75 + 1.27, 0.5);
  EXPECT_NEAR(mm(parole.value(QStringLiteral("Codice")).sinistra), 76, 0.5);
  EXPECT_NEAR(mm(parole.value(QStringLiteral("Z00")).sinistra), 136, 0.5);
  EXPECT_NEAR(mm(parole.value(QStringLiteral("committente")).sinistra), 76, 0.5);
  EXPECT_LT(parole.value(QStringLiteral("committente")).baseline, parole.value(QStringLiteral("Indicare")).baseline);
  EXPECT_EQ(parole.value(QStringLiteral("Verdi")).baseline, parole.value(QStringLiteral("Indicare")).baseline);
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

}  // namespace

QUORLEN_SU_OGNI_MOTORE(Finestre);
