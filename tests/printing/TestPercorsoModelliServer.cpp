// A cover model made and deleted by the demonstration's user, on both engines: File >
// Tabelle > Pratiche > "Visual designer copertine della pratica ...", "Nuovo modello"
// from the list's pop-up, the name typed in the prompt, the model listed; then
// "Elimina modello" with its two confirmations. On the server the user may create no
// table of his own: the archive's routines make and drop the model's.
#include "DallAccesso.h"

#include <QListWidget>

namespace {

class PercorsoModelliServer : public prova::DallAccesso {
 protected:
  QString messaggi() const { return u.messaggi().join(QLatin1Char('|')); }
  // Whether the archive holds the table, asked of the engine's own catalogue.
  bool tabellaPresente(const QString& tabella) {
    return leggi(GetParam() == db::Engine::PostgreSQL
                     ? QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public' AND tablename = lower(?)")
                     : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND upper(name) = upper(?)"),
                 {tabella}) == QLatin1String("1");
  }
};

TEST_P(PercorsoModelliServer, NuovoModelloDiCopertinaPoiEliminato) {
  const QString tabella = QStringLiteral("COP_PROVA_SERVER");
  ASSERT_FALSE(tabellaPresente(tabella));
  const qsizetype detti = u.messaggi().size();  // the sign-in's question
  // The factory cover's rows, all copied into the new model.
  const int fabbrica =
      db::scalar(shared::MainForm()->SessionSYSTEM, QStringLiteral("SELECT COUNT(*) FROM MODELLOBASECOPERTINA")).toInt();
  ASSERT_GT(fabbrica, 0);
  int elencati = -1, copiate = -1;
  bool creata = false, elencatoDopo = true;
  u.quandoAppare(
      [&] {
        auto* lista = u.finestra()->findChild<QListWidget*>(QStringLiteral("cxListBoxMODELLI"));
        ASSERT_NE(lista, nullptr);
        const int prima = lista->count();
        u.quandoAppare(
            [this] {
              u.compila(u.finestra()->findChild<QLineEdit*>(), QStringLiteral("Prova server"), false);
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Nuovo modello"));
        ASSERT_TRUE(u.menuContestuale(lista->viewport(), QPoint(20, lista->viewport()->height() - 10), {QStringLiteral("Nuovo modello")}));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi().toStdString();
        elencati = lista->count() - prima;
        creata = tabellaPresente(tabella);
        copiate = leggi(QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt();
        const QList<QListWidgetItem*> trovati = lista->findItems(QStringLiteral("PROVA SERVER"), Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << messaggi().toStdString();
        u.fotografa(QStringLiteral("modello_creato"));
        ASSERT_TRUE(u.cliccaCella(lista, lista->indexFromItem(trovati.first())));
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare il modello <PROVA SERVER>?"));
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("Attenzione l'operazione è irreversibile. Continuare?"));
        ASSERT_TRUE(u.menuContestuale(lista, lista->indexFromItem(trovati.first()), {QStringLiteral("Elimina modello")}));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi().toStdString();
        elencatoDopo = !lista->findItems(QStringLiteral("PROVA SERVER"), Qt::MatchExactly).isEmpty();
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Gestione modelli di stampa"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Pratiche"),
                      QStringLiteral("Visual designer copertine della pratica ...")}))
      << messaggi().toStdString();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi().toStdString();
  EXPECT_EQ(elencati, 1);
  EXPECT_TRUE(creata);
  EXPECT_EQ(copiate, fabbrica);
  EXPECT_FALSE(elencatoDopo);
  EXPECT_FALSE(tabellaPresente(tabella));
  // Nothing refused on the way: the only boxes were the delete's two questions.
  EXPECT_EQ(u.messaggi().mid(detti), (QStringList{QStringLiteral("Conferma: Eliminare il modello <PROVA SERVER>?"),
                                                 QStringLiteral("Conferma: Attenzione l'operazione è irreversibile. Continuare?")}));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoModelliServer);

}  // namespace
