// The variables editor on the demonstration archive, opened from the main window
// after MARCO (an administrator) signs in ("File > Tabelle > Testi base > Definizione
// variabili ..."), driven as a person does: the list's title button and pop-up menus,
// the detail's fields, the definition's insertion menus, real message boxes. The
// categories and variables the cases need are made in the editor itself; a user who
// is not an administrator only reads them.

#include "ProvaDemo.h"

#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "support/Utente.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QUrl>

using namespace primogiorno;

namespace {

const QString kTitolo = QStringLiteral("Elenco delle variabili");

class VariabiliDemo : public ProvaDemoUtente {
 protected:
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    ProvaDemoUtente::TearDown();
  }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  // The editor opened from the main window's menu; `passi` act in it, then "Chiudi".
  void nelleVariabili(std::function<void()> passi) {
    u.quandoAppare(
        [this, passi] {
          passi();
          EXPECT_TRUE(u.clicca(QStringLiteral("Chiudi")));
        },
        QStringLiteral("Definizione variabili"));
    ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Testi base"),
                        QStringLiteral("Definizione variabili ...")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  QTreeWidget* albero() { return qobject_cast<QTreeWidget*>(u.senzaTesto(QStringLiteral("TreeListVARIABILI"))); }
  // The tree's row of that name.
  QModelIndex riga(const QString& nome) {
    QTreeWidget* t = albero();
    if (!t) return {};
    const QModelIndexList i =
        t->model()->match(t->model()->index(0, 0), Qt::DisplayRole, nome, 1, Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchWrap);
    return i.isEmpty() ? QModelIndex() : i.first();
  }
  QString corrente() {
    QTreeWidget* t = albero();
    return t && t->currentItem() ? t->currentItem()->text(0) : QString();
  }
  bool cliccaRiga(const QString& nome) { return u.cliccaCella(albero(), riga(nome)); }
  // "Appendi categoria" from the list's title button, answered OK, and its name typed.
  void nuovaCategoria(const QString& nome) {
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire una nuova categoria?"));
    ASSERT_TRUE(u.menuPulsante(kTitolo, {QStringLiteral("Appendi categoria")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_EQ(corrente(), QStringLiteral("NUOVA CATEGORIA"));
    ASSERT_TRUE(u.compila(QStringLiteral("Descrizione della categoria:"), nome.toLower()));
  }
  // "Appendi variabile" from the list's title button; its name, definition and, when
  // `chiedi`, the question box ticked and the question typed.
  void nuovaVariabile(const QString& nome, const QString& valore, bool chiedi = false, const QString& domanda = {}) {
    ASSERT_TRUE(u.menuPulsante(kTitolo, {QStringLiteral("Appendi variabile")}));
    ASSERT_EQ(corrente(), QStringLiteral("Nuova variabile"));
    ASSERT_TRUE(u.compila(QStringLiteral("Nome della variabile:"), nome));
    if (!valore.isEmpty()) {
      ASSERT_TRUE(u.clicca(u.campo(QStringLiteral("Definizione della variabile:"))));
      ASSERT_TRUE(u.scrivi(valore));
    }
    if (chiedi) {
      ASSERT_TRUE(u.clicca(QStringLiteral("Richiedi valore (domanda):")));
    }
    if (!domanda.isEmpty()) {
      ASSERT_TRUE(u.compila(u.senzaTesto(QStringLiteral("EditDOMANDAVALORE")), domanda));
    }
  }
  QVariant campo(const QString& nome, const char* campoVar) {
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(QStringLiteral("SELECT ") + QLatin1String(campoVar) + QStringLiteral(" FROM VARIABILI WHERE NOME = ?"));
    q.addBind(nome);
    return q.open() && !q.eof() ? q.value(0) : QVariant();
  }
  // The PDF the next "Stampa" hands to the desktop's program.
  void catturaStampa(QString* aperto) {
    shared::ImpostaApritoreUrl([aperto](const QUrl& url) {
      *aperto = url.toLocalFile();
      return true;
    });
  }
};

TEST_P(VariabiliDemo, NomeVuotoORipetutoNonPerdeNulla) {
  nelleVariabili([this] {
    nuovaCategoria(QStringLiteral("PROVE"));
    nuovaVariabile(QStringLiteral("CLIENTE"), QStringLiteral("(|SOGGETTI.COGNOME-RAGSOC|) (|SOGGETTI.NOME|)"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Grassetto")));
    nuovaVariabile(QStringLiteral("DATAFT"), QStringLiteral("(|FATTURE.DATA|)"));
    nuovaVariabile(QStringLiteral("LOOP"), QStringLiteral("(^LOOP^)"));
    ASSERT_TRUE(cliccaRiga(QStringLiteral("CLIENTE")));
    EXPECT_EQ(u.senzaTesto(QStringLiteral("PageControlDETTAGLI"))->property("currentIndex").toInt(), 1);
    auto* memo = qobject_cast<QPlainTextEdit*>(u.campo(QStringLiteral("Definizione della variabile:")));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("(|SOGGETTI.COGNOME-RAGSOC|) (|SOGGETTI.NOME|)"));
    // Emptied name: told, the row stays selected as typed.
    QWidget* nome = u.campo(QStringLiteral("Nome della variabile:"));
    ASSERT_TRUE(u.clicca(nome));
    ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(u.premi(Qt::Key_Delete));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Indicare il nome della variabile"));
    ASSERT_TRUE(cliccaRiga(QStringLiteral("LOOP")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(corrente(), QStringLiteral("CLIENTE"));
    // A name another variable has (in other capitals): the focus is back in the name.
    ASSERT_TRUE(u.scrivi(QStringLiteral("dataft")));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Esiste già una variabile di nome \"dataft\""));
    ASSERT_TRUE(cliccaRiga(QStringLiteral("LOOP")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(corrente(), QStringLiteral("CLIENTE"));
    // Mended: saved with the definition typed meanwhile, and the next save is not blocked.
    ASSERT_TRUE(u.compila(nome, QStringLiteral("CLIENTE2"), false));
    ASSERT_TRUE(u.clicca(memo));
    ASSERT_TRUE(u.premi(Qt::Key_End, Qt::ControlModifier));
    ASSERT_TRUE(u.scrivi(QStringLiteral(" srl")));
    ASSERT_TRUE(cliccaRiga(QStringLiteral("LOOP")));
    EXPECT_EQ(corrente(), QStringLiteral("LOOP"));
    // The list shows the name saved as the focus moved on, not the one it had.
    EXPECT_TRUE(riga(QStringLiteral("CLIENTE2")).isValid());
    EXPECT_FALSE(riga(QStringLiteral("CLIENTE")).isValid());
    u.fotografa(QStringLiteral("definizione-variabili-") + motore());
  });
  EXPECT_EQ(campo(QStringLiteral("CLIENTE2"), "VALORE").toString(), QStringLiteral("(|SOGGETTI.COGNOME-RAGSOC|) (|SOGGETTI.NOME|) srl"));
  EXPECT_TRUE(campo(QStringLiteral("CLIENTE2"), "BOLD").toBool());
  EXPECT_FALSE(campo(QStringLiteral("CLIENTE"), "IDUNICO").isValid());
  EXPECT_EQ(campo(QStringLiteral("PROVE"), "CATEGORIA").toLongLong(), 0);
}

TEST_P(VariabiliDemo, MenuEAzioni) {
  QString pdf;
  catturaStampa(&pdf);
  nelleVariabili([this] {
    nuovaCategoria(QStringLiteral("PROVE"));
    nuovaVariabile(QStringLiteral("ROSSO"), QStringLiteral("rosso"));
    ASSERT_TRUE(u.scegli(QStringLiteral("Colore:"), QStringLiteral("Rosso")));
    // Duplicated from the row's pop-up: the copy is current.
    ASSERT_TRUE(u.menuContestuale(albero(), riga(QStringLiteral("ROSSO")), {QStringLiteral("Duplica variabile")}));
    EXPECT_EQ(corrente(), QStringLiteral("Copia di ROSSO"));
    EXPECT_EQ(campo(QStringLiteral("Copia di ROSSO"), "COLORE").toLongLong(), 255);
    EXPECT_EQ(campo(QStringLiteral("Copia di ROSSO"), "VALORE").toString(), QStringLiteral("rosso"));
    // With the category current a new variable goes under it.
    ASSERT_TRUE(cliccaRiga(QStringLiteral("PROVE")));
    ASSERT_TRUE(u.menuPulsante(kTitolo, {QStringLiteral("Appendi variabile")}));
    // The field and operator items write the syntax at the caret.
    ASSERT_TRUE(cliccaRiga(QStringLiteral("Copia di ROSSO")));
    QWidget* memo = u.campo(QStringLiteral("Definizione della variabile:"));
    ASSERT_TRUE(u.clicca(memo));
    ASSERT_TRUE(u.premi(Qt::Key_End, Qt::ControlModifier));
    ASSERT_TRUE(u.menuContestuale(memo, QPoint(-1, -1),
                                  {QStringLiteral("Oggetto CAT"), QStringLiteral("Campi dati"), QStringLiteral("SOGGETTI"),
                                   QStringLiteral("COGNOME-RAGSOC")}));
    ASSERT_TRUE(u.menuContestuale(memo, QPoint(-1, -1),
                                  {QStringLiteral("Oggetto CAT"), QStringLiteral("Comandi"), QStringLiteral("Operatori"),
                                   QStringLiteral("<>   [Diverso da...]")}));
    EXPECT_EQ(campo(QStringLiteral("Copia di ROSSO"), "VALORE").toString(), QStringLiteral("rosso(|SOGGETTI.COGNOME-RAGSOC|)<>"));
    // Deleting asks, naming the variable.
    u.rispondi(QStringLiteral("OK"));
    ASSERT_TRUE(u.menuContestuale(albero(), riga(QStringLiteral("Copia di ROSSO")), {QStringLiteral("Elimina variabile")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    // The list printed from the title button's "Stampa".
    ASSERT_TRUE(u.menuPulsante(kTitolo, {QStringLiteral("Stampa")}));
  });
  ASSERT_FALSE(u.messaggi().isEmpty());
  EXPECT_TRUE(u.messaggi().last().endsWith(
      QStringLiteral(": Eliminare la variabile \"Copia di ROSSO\"?. Attenzione, alcuni testi base potrebbero non funzionare correttamente!")))
      << messaggi();
  const QVariant prove = campo(QStringLiteral("PROVE"), "IDUNICO");
  EXPECT_EQ(campo(QStringLiteral("ROSSO"), "COLORE").toLongLong(), 255);
  EXPECT_EQ(campo(QStringLiteral("ROSSO"), "CATEGORIA"), prove);
  EXPECT_EQ(campo(QStringLiteral("Nuova variabile"), "CATEGORIA"), prove);
  EXPECT_FALSE(campo(QStringLiteral("Copia di ROSSO"), "IDUNICO").isValid());
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(pdf)) << pdf.toStdString();
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"Tabella Variabili CAT", "PROVE", "Nome variabile", "Definizione variabile", "ROSSO", "rosso",
                             "Nuova variabile", "Pagina 1 di"})
    EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso;
  EXPECT_FALSE(testo.contains(QStringLiteral("Copia di ROSSO")));
}

// A studio's user who is not an administrator (see `accediNonAmministratore`): a
// variable's name takes no typing and "Appendi variabile" of the list's title button
// cannot be chosen; no variable is added.
TEST_P(VariabiliDemo, SoloLetturaPerChiNonEAmministratore) {
  ASSERT_TRUE(accediNonAmministratore()) << messaggi();
  nelleVariabili([this] {
    ASSERT_TRUE(cliccaRiga(QStringLiteral("TIPO-ATTO")));
    auto* nome = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Nome della variabile:")));
    ASSERT_NE(nome, nullptr);
    EXPECT_TRUE(nome->isReadOnly());
    u.falliscoSuRifiuto(false);
    EXPECT_FALSE(u.menuPulsante(kTitolo, {QStringLiteral("Appendi variabile")}));
    u.falliscoSuRifiuto(true);
    u.fotografa(QStringLiteral("variabili-sola-lettura-") + motore());
  });
  EXPECT_FALSE(campo(QStringLiteral("Nuova variabile"), "IDUNICO").isValid());
}

// The printed list: categories by name, each with its block without a question and
// its block with one, the texts in their columns, a row longer than a page carried
// over, every page titled with the studio's letterhead line and numbered. Started
// from the list's "Stampa" entry of the tree's pop-up.
TEST_P(VariabiliDemo, TabellaStampataDalMenu) {
  QStringList lunga;
  for (int i = 1; i <= 100; ++i) lunga << QStringLiteral("riga %1").arg(i, 3, 10, QLatin1Char('0'));
  QString aperto;
  catturaStampa(&aperto);
  nelleVariabili([this, lunga] {
    nuovaCategoria(QStringLiteral("SCHEDA"));
    nuovaVariabile(QStringLiteral("COMMITTENTE"), QStringLiteral("Sig. Verdi"), true,
                   QStringLiteral("Indicare il nome e il cognome del committente dei lavori"));
    nuovaVariabile(QStringLiteral("CIG"), QStringLiteral("Z00"), true, QStringLiteral("Codice gara?"));
    nuovaCategoria(QStringLiteral("STUDIO"));
    nuovaVariabile(QStringLiteral("CLIENTE"), QStringLiteral("(|SOGGETTI.COGNOME-RAGSOC|) (|SOGGETTI.NOME|)"));
    nuovaVariabile(QStringLiteral("DATAFT"), QStringLiteral("(|FATTURE.DATA|)"));
    nuovaVariabile(QStringLiteral("LOOP"), QStringLiteral("(^LOOP^)"));
    nuovaVariabile(QStringLiteral("ROSSO"), QStringLiteral("rosso"));
    nuovaVariabile(QStringLiteral("DOMANDA"), QStringLiteral("(|SOGGETTI.NOME|)"), true);
    nuovaCategoria(QStringLiteral("VUOTA"));
    nuovaCategoria(QStringLiteral("ZETA"));
    nuovaVariabile(QStringLiteral("LUNGA"), lunga.join(QLatin1Char('\n')));
    nuovaVariabile(QStringLiteral("ULTIMA"), QStringLiteral("fine"));
    ASSERT_TRUE(cliccaRiga(QStringLiteral("SCHEDA")));
    u.fotografa(QStringLiteral("variabili-prima-della-stampa-") + motore());
    ASSERT_TRUE(u.menuContestuale(albero(), riga(QStringLiteral("SCHEDA")), {QStringLiteral("Stampa")}));
  });
  EXPECT_EQ(campo(QStringLiteral("LUNGA"), "VALORE").toString(), lunga.join(QLatin1Char('\n')));
  EXPECT_EQ(QFileInfo(aperto).fileName(), QStringLiteral("Tabella Variabili.PDF"));

  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(aperto)) << aperto.toStdString();
  ASSERT_GE(t.numeroPagine(), 2);
  for (int p = 1; p <= t.numeroPagine(); ++p) {
    const QString pagina = t.testoPagina(p, pdf::FormaTesto::Semplice);
    EXPECT_TRUE(pagina.contains(QStringLiteral("Pagina %1 di %2").arg(p).arg(t.numeroPagine()))) << p;
    EXPECT_TRUE(pagina.contains(QStringLiteral("Tabella Variabili CAT"))) << p;
    // The demonstration studio's first letterhead line (INTESTAZIONE.INTESTA1).
    EXPECT_TRUE(pagina.contains(QStringLiteral("Studio Tecnico Geom. Marco Bertoni"))) << p;
  }
  // Everything in order: a category with only question variables gets only the
  // second block, one without variables only its name.
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  QStringList ordine{QStringLiteral("SCHEDA"), QStringLiteral("Testo domanda"), QStringLiteral("Valore di default"),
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
  EXPECT_FALSE(tratto("SCHEDA", "STUDIO").contains(QStringLiteral("Definizione variabile")));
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
  const int prima = paginaDi(QStringLiteral("Codice gara?"));
  QMap<QString, pdf::Frammento> parole;  // Courier's words come one by one
  for (const pdf::Frammento& fr : t.frammenti(prima)) parole.insert(fr.testo, fr);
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

QUORLEN_SU_OGNI_MOTORE(VariabiliDemo);

}  // namespace
