// The F23/F24 bank table over the factory system table, as a studio reaches it:
// signed in on the demonstration archive, File -> Tabelle -> Modulistica PDF ->
// Modello F24 -> "Tabella banche/concessionari ..."; entries appended, typed,
// duplicated and deleted by the keys of the tree's pop-up, the tree's texts, real questions.
#include "Programma.h"

#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class PercorsoBanche : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    programma = Avvia();
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
  }
  void TearDown() override {
    programma.reset();
    shared::ImpostaOggi(QDate());
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  // The installation's system tables, where the bank table lives.
  QVariant sistema(const QString& sql) {
    db::Session s(QStringLiteral("BancheSistema"));
    QString e;
    EXPECT_TRUE(s.openFile(inst.percorso(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    return db::scalar(s, sql);
  }
  void digita(QWidget* d, const char* campo, const QString& testo) {
    auto* e = d->findChild<QLineEdit*>(QStringLiteral("cxDBTextEdit") + QLatin1String(campo));
    ASSERT_TRUE(e) << campo;
    ASSERT_TRUE(u.compila(e, testo)) << campo;
  }
  static QStringList voci(QTreeView* albero) {
    QStringList l;
    for (int i = 0; i < albero->model()->rowCount(); ++i) l << albero->model()->index(i, 0).data().toString();
    return l;
  }
  // A command by its shortcut key, the tree clicked first on its current row (inside
  // the empty tree) to take the focus. The keys are the ones the tree's pop-up shows:
  // its entries run a question box inside the pop-up's own loop, which the offscreen
  // platform never activates, so the driver cannot answer it there.
  bool tasto(QTreeView* albero, int chiave, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
    const QModelIndex i = albero->currentIndex();
    if (!(i.isValid() ? u.cliccaCella(albero, i) : u.clicca(albero->viewport(), QPoint(40, 20)))) return false;
    return u.premi(chiave, modificatori);
  }
  // The pop-up lists the command with its shortcut.
  static bool inElenco(QTreeView* albero, const char* testo, const QKeySequence& chiave) {
    for (const QAction* a : albero->actions())
      if (a->text() == QString::fromUtf8(testo)) return a->shortcut() == chiave;
    return false;
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(PercorsoBanche, TabellaDelleBanche) {
  ASSERT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM BANCHEF23F24")).toInt(), 0);  // shipped empty
  bool aperta = false;
  u.quandoAppare(
      [&] {
        aperta = true;
        QWidget* d = u.finestra();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Tabella banche e concessionari per modelli F23 e F24"));
        EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->isVisible());
        auto* albero = d->findChild<QTreeView*>(QStringLiteral("cxDBTreeListTIPOLOGIE"));
        ASSERT_NE(albero, nullptr);
        EXPECT_TRUE(inElenco(albero, "Appendi nuova banca", QKeySequence(Qt::CTRL | Qt::Key_Insert)));
        EXPECT_TRUE(inElenco(albero, "Elimina banca", QKeySequence(Qt::CTRL | Qt::Key_Delete)));
        EXPECT_TRUE(inElenco(albero, "Duplica banca", QKeySequence(Qt::Key_F7)));
        // Duplicating and deleting on an empty table ask nothing.
        const int detti = u.messaggi().size();
        tasto(albero, Qt::Key_F7);
        tasto(albero, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
        // A new bank, typed; the codes go upper case.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire una nuova banca/concessionario?"));
        tasto(albero, Qt::Key_Insert, Qt::ControlModifier);
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_EQ(voci(albero), QStringList{QStringLiteral("Nuova banca")});
        digita(d, "BANCA", QStringLiteral("Banca Adriatica"));
        digita(d, "AGENZIA", QStringLiteral("Filiale 3"));
        digita(d, "PROVINCIA", QStringLiteral("pu"));
        digita(d, "CODICECAB", QStringLiteral("13300"));
        digita(d, "IBAN", QStringLiteral("it60x0542811101000000123456"));
        EXPECT_EQ(voci(albero), QStringList{QStringLiteral("Banca Adriatica Filiale 3")});
        // Its copy, then without a bank name: the agent and the agency.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Duplicare il record selezionato?"));
        tasto(albero, Qt::Key_F7);
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        digita(d, "BANCA", QString());
        digita(d, "CONCESSIO", QStringLiteral("Agente della riscossione"));
        EXPECT_EQ(voci(albero),
                  (QStringList{QStringLiteral("Banca Adriatica Filiale 3"), QStringLiteral("Agente della riscossione Filiale 3")}))
            << voci(albero).join('|').toStdString();
        // A double click outside the picker does nothing.
        u.doppioClicCella(albero, albero->model()->index(0, 0));
        EXPECT_TRUE(d->isVisible());
        u.fotografa(QStringLiteral("tabella-banche"));
        // The copy deleted after its question; a refused question keeps it.
        u.cliccaCella(albero, albero->model()->index(1, 0));
        u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Eliminare il record selezionato?"));
        tasto(albero, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_EQ(voci(albero).size(), 2);
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il record selezionato?"));
        tasto(albero, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_EQ(voci(albero), QStringList{QStringLiteral("Banca Adriatica Filiale 3")});
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella banche e concessionari"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Modulistica PDF"), QStringLiteral("Modello F24"),
                      QStringLiteral("Tabella banche/concessionari ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(aperta);
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM BANCHEF23F24")).toInt(), 1)
      << sistema(QStringLiteral("SELECT GROUP_CONCAT(BANCA || '/' || COALESCE(IBAN, '-') || '/' || COALESCE(CONCESSIO, '-'), ';') FROM BANCHEF23F24")).toString().toStdString();
  EXPECT_EQ(sistema(QStringLiteral("SELECT PROVINCIA FROM BANCHEF23F24")).toString(), QStringLiteral("PU"));
  EXPECT_EQ(sistema(QStringLiteral("SELECT IBAN FROM BANCHEF23F24")).toString(), QStringLiteral("IT60X0542811101000000123456"));
  EXPECT_EQ(sistema(QStringLiteral("SELECT PADRE FROM BANCHEF23F24")).toInt(), 0);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoBanche);

}  // namespace
