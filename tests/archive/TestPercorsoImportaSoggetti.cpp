// The subjects' import from a database file as a studio reaches it, signed in on the
// demonstration archive: Strumenti > Importazione soggetti > "Da file database (dbf,
// db, mdb) ...", the file typed into the file dialog, the mapping typed into the
// dialog's grid and completed from its pop-up, the real message boxes answered; a
// protected Paradox table and a damaged Access file refused before the dialog shows.
#include "digitazione/DallAccesso.h"

#include "SoggettiParadox.h"

#include "platform/db/Definizioni.h"
#include "shared/moduli/CaselleCombo.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

class PercorsoImportaSoggetti : public prova::DallAccesso {
 protected:
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  const QStringList kVoce{QStringLiteral("Strumenti"), QStringLiteral("Importazione soggetti"),
                          QStringLiteral("Da file database (dbf, db, mdb) ...")};
  // The file dialog: the path typed, Enter (an empty path: the dialog cancelled).
  void scegliFile(const QString& file) {
    u.quandoAppare(
        [this, file] {
          if (file.isEmpty()) {
            u.clicca(QStringLiteral("Annulla"));
            return;
          }
          u.scrivi(file);
          u.premi(Qt::Key_Return);
        },
        QStringLiteral("Apri"));
  }
  QString campo(const char* nome, const QString& cognome) {
    return leggi(QStringLiteral("SELECT ") + db::nomeSql(QLatin1String(nome)) + QStringLiteral(" FROM SOGGETTI WHERE ") +
                     db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) + QStringLiteral(" = ?"),
                 {cognome});
  }
  bool campiInMemoria() { return shared::MainForm()->SessionDATA.memoryTableExists(QStringLiteral("CAMPI")); }
};

TEST_P(PercorsoImportaSoggetti, FinestraDallaVoceDiMenu) {
  QTemporaryDir d;
  ASSERT_TRUE(ScriviSoggetti(d.path(), 850, "\x82"));
  const int prima = leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();

  // Cancelling the file choice shows nothing and leaves no CAMPI behind.
  scegliFile({});
  ASSERT_TRUE(u.menu(kVoce)) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_FALSE(campiInMemoria());
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), prima);

  scegliFile(d.path() + QStringLiteral("/soggetti.db"));  // as the file is named on disk
  bool mostrata = false;
  u.quandoAppare(
      [&] {
        mostrata = true;
        QWidget* f = u.finestra();
        EXPECT_EQ(u.titolo(), QStringLiteral("Importazione soggetti da database"));
        auto* gruppi = f->findChild<shared::CaselleCombo*>();
        ASSERT_NE(gruppi, nullptr);
        EXPECT_EQ(gruppi->voci(), (QStringList{"Cliente", "Fornitore", "Professionista", "Impresa", "Utente", "Altro soggetto"}));
        EXPECT_EQ(gruppi->testoSelezionate(), QStringLiteral("Cliente"));
        // The list stays open after a click: "Altro soggetto" ticked, the list left with Esc.
        u.scegli(gruppi, QStringLiteral("Altro soggetto"));
        if (QApplication::activePopupWidget()) u.premi(Qt::Key_Escape);
        EXPECT_EQ(gruppi->testoSelezionate(), QStringLiteral("Cliente; Altro soggetto"));
        const QString destinazione = QStringLiteral("Campo dati di vazu STUDIO");
        const QString origine = QStringLiteral("Campo corrispondente nel file selezionato");
        QAbstractItemView* g = u.griglia(origine);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), destinazione);
        const auto riga = [&](const char* c) {
          for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, 0).data().toString() == QLatin1String(c)) return g->model()->index(r, 1);
          return QModelIndex();
        };
        EXPECT_FALSE(riga("CODICE").isValid());
        EXPECT_FALSE(riga("TIPOLOGIA").isValid());
        EXPECT_EQ(riga("NATURA").data().toString(), QStringLiteral("\"PERSONA FISICA\""));
        EXPECT_EQ(riga("CODICEUTENTE").data().toString(), QStringLiteral("$AUTOINC$"));
        EXPECT_EQ(riga("NOTE").data().toString(), QStringLiteral("NOTE"));
        // The surname typed in the grid, an empty constant from the pop-up menu.
        EXPECT_TRUE(u.scriviCella(g, riga("COGNOME-RAGSOC"), QStringLiteral("cognome")));
        EXPECT_TRUE(u.menuContestuale(g, riga("TITOLO"), {QStringLiteral("Inserisci costante")}));
        EXPECT_EQ(riga("TITOLO").data().toString(), QStringLiteral("\"\""));
        u.fotografa(QStringLiteral("importa-soggetti-database"));
        // A value the target cannot take: nothing imported, the dialog stays, and the next
        // import reads the source from its first row again.
        EXPECT_TRUE(u.scriviCella(g, riga("PDINAS"), QStringLiteral("COGNOME")));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("PDINAS"));
        u.clicca(QStringLiteral("Importa"));
        EXPECT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), prima);
        EXPECT_TRUE(u.scriviCella(g, riga("PDINAS"), QString()));
        EXPECT_EQ(riga("PDINAS").data().toString(), QString());
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Importazione terminata."));
        u.clicca(QStringLiteral("Importa"));
      },
      QStringLiteral("Importazione soggetti da database"));
  ASSERT_TRUE(u.menu(kVoce)) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(mostrata);
  EXPECT_FALSE(campiInMemoria());
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), prima + 2);
  EXPECT_EQ(campo("TITOLO", QStringLiteral("José")), QString());
  EXPECT_EQ(campo("NATURA", QStringLiteral("José")), QStringLiteral("PERSONA FISICA"));
  EXPECT_EQ(campo("TIPOLOGIA", QStringLiteral("José")), QStringLiteral("10000100"));
  EXPECT_EQ(campo("ALTRISOGGETTI", QStringLiteral("José")), QStringLiteral("SI"));
}

// A protected Paradox table is refused from its header, before any reading; an Access
// file that is damaged is named, with the reason, in an error box. Neither opens the
// dialog, and nothing is imported.
TEST_P(PercorsoImportaSoggetti, TabellaProtettaEAccessDanneggiatoRifiutati) {
  QTemporaryDir d;
  ASSERT_TRUE(prova::ScriviParadox(d.path() + QStringLiteral("/PROTETTA.DB"), {{"COGNOME", pxfAlpha, 20}}, {{QByteArray("Rossi")}}, 850,
                                   {}, "segreta"));
  QFile mdb(d.path() + QStringLiteral("/rotto.mdb"));
  ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
  mdb.write(QByteArray(4096, 'x'));
  mdb.close();
  const int prima = leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();
  const struct {
    const char* file;
    const char* testo;
  } casi[] = {
      {"/PROTETTA.DB", "La tabella PROTETTA.DB è protetta da password e non può essere importata: toglierne la protezione con il "
                       "programma che l'ha creata e riprovare."},
      {"/rotto.mdb", "File non valido o danneggiato: rotto.mdb (non è un database Access)"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.file);
    const auto detti = u.messaggi().size();
    scegliFile(d.path() + QLatin1String(c.file));
    u.rispondi(QStringLiteral("OK"), QString::fromUtf8(c.testo));
    ASSERT_TRUE(u.menu(kVoce)) << messaggi();
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    // One box, an error one, and no dialog after it.
    ASSERT_EQ(u.messaggi().size(), detti + 1) << messaggi();
    EXPECT_TRUE(u.messaggi().last().startsWith(QStringLiteral("Errore: ") + QString::fromUtf8(c.testo))) << messaggi();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(campiInMemoria());
  }
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), prima);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoImportaSoggetti);

}  // namespace
