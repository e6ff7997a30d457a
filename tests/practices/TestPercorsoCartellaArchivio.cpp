// The practice's documents folder when its archive number changes, signed in on the
// demonstration archive: 0003/2018's folder typed on its "Documenti" page, its files
// registered, then a new number typed on "Dati generali". With three entries in the
// folder the question comes: "Annulla" leaves folder and rows; a number the folder is
// not named after renames nothing; "OK" renames the folder after the new number, the
// practice and the register's rows following it.
#include "DallaPratica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

namespace {

class PercorsoCartellaArchivio : public prova::DallaPratica {
 protected:
  static void scriviFile(const QString& file) {
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // The archive number typed on "Dati generali", then the "Documenti" page: the row is written on the way.
  void numero(const QString& n) {
    ASSERT_TRUE(pagina(QStringLiteral("Dati generali")));
    ASSERT_TRUE(u.compila(QStringLiteral("N. archivio"), n));
    ASSERT_TRUE(pagina(QStringLiteral("Documenti")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  QString pratica(const char* campo) {
    return leggi(QStringLiteral("SELECT %1 FROM PRATICHE WHERE IDUNICO = 4").arg(QLatin1String(campo)));
  }
  // The folders of the practice's file rows, by name.
  QStringList righe() {
    QStringList r;
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(QStringLiteral("SELECT NOMECOMPOSTO, PATHCOMPOSTO FROM DOCUMENTI WHERE IDPRATICA = 4 AND ORDINE >= 0 ORDER BY NOMECOMPOSTO"));
    for (q.open(); q.isActive() && !q.eof(); q.next()) r << q.value(0).toString() + QLatin1Char('@') + q.value(1).toString();
    return r;
  }
  QTemporaryDir radice;
};

TEST_P(PercorsoCartellaArchivio, NuovoNumeroRinominaLaCartella) {
  const QString base = radice.path() + QStringLiteral("/Pratiche/");
  const QString vecchia = base + QStringLiteral("0003-2018/"), nuova = base + QStringLiteral("0005-2018/");
  scriviFile(vecchia + QStringLiteral("a.pdf"));
  scriviFile(vecchia + QStringLiteral("Sotto/b.pdf"));  // with its folder, three entries
  ASSERT_NE(apriPratica(QStringLiteral("0003/2018")), nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Documenti")));
  ASSERT_TRUE(u.compila(QStringLiteral("Percorso di memorizzazione dei documenti:"), vecchia));
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  ASSERT_TRUE(pagina(QStringLiteral("Documenti")));
  const QStringList prima{QStringLiteral("a.pdf@") + vecchia, QStringLiteral("b.pdf@") + vecchia + QStringLiteral("Sotto/")};
  ASSERT_EQ(righe(), prima) << righe().join(QLatin1Char(' ')).toStdString();

  const QString domanda = QStringLiteral("Verrà rinominata la cartella di salvataggio dei documenti della pratica. Continuare?");
  u.rispondi(QStringLiteral("Annulla"), domanda);
  numero(QStringLiteral("0007/2018"));
  EXPECT_EQ(pratica("ARCHIVIOPRATICA"), QStringLiteral("0007/2018"));
  EXPECT_TRUE(QFile::exists(vecchia + QStringLiteral("Sotto/b.pdf")));
  EXPECT_EQ(pratica("PATHDOCUMENTI"), vecchia);
  EXPECT_EQ(righe(), prima);

  // Back to the old number from 0007/2018, which the folder is not named after: nothing asked, nothing moved.
  const qsizetype detti = u.messaggi().size();
  numero(QStringLiteral("0003/2018"));
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  EXPECT_EQ(pratica("PATHDOCUMENTI"), vecchia);

  u.rispondi(QStringLiteral("OK"), domanda);
  numero(QStringLiteral("0005/2018"));
  EXPECT_EQ(pratica("ARCHIVIOPRATICA"), QStringLiteral("0005/2018"));
  EXPECT_FALSE(QDir(vecchia).exists());
  EXPECT_TRUE(QFile::exists(nuova + QStringLiteral("a.pdf")));
  EXPECT_TRUE(QFile::exists(nuova + QStringLiteral("Sotto/b.pdf")));
  EXPECT_EQ(pratica("PATHDOCUMENTI"), nuova);
  EXPECT_EQ(righe(), (QStringList{QStringLiteral("a.pdf@") + nuova, QStringLiteral("b.pdf@") + nuova + QStringLiteral("Sotto/")}))
      << righe().join(QLatin1Char(' ')).toStdString();
  // The page's field shows the new folder: a later change of page writes it, not the old one.
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  ASSERT_TRUE(pagina(QStringLiteral("Documenti")));
  EXPECT_EQ(pratica("PATHDOCUMENTI"), nuova);
  // The page's header names the practice by its new number.
  auto* titolo = qobject_cast<QLabel*>(u.senzaTesto(QStringLiteral("TitoloPanelRovivPRATICHE")));
  ASSERT_NE(titolo, nullptr);
  EXPECT_TRUE(titolo->text().contains(QStringLiteral("[0005/2018]"))) << titolo->text().toStdString();
  u.fotografa(QStringLiteral("cartella-rinominata-") + motore());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoCartellaArchivio);

}  // namespace
