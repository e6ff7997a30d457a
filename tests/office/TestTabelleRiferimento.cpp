// The reference tables on the factory system tables and an archive of the factory
// dictionary: what a user who is not an administrator may not change, and the value
// lists by type.

#include "office/TabelleRiferimento.h"
#include "platform/db/Query.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "support/Ambiente.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using shared::RisponditoreMessaggi;

class TabelleRiferimento : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    if (HasFatalFailure()) return;
    for (const char* t : {"SOGGETTI", "PROGRESSIVI", "CATEGORIE"}) crea(testsupport::definizioneFabbrica(QLatin1String(t)));
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, LOGIN, UTENTI, ISADMIN) VALUES (1, 'ROSSI', 'ANNA', 'SI', ?)"), {true});
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, LOGIN, UTENTI, ISADMIN) VALUES (2, 'VERDI', 'LUCA', 'SI', ?)"), {false});
    esegui(QStringLiteral("INSERT INTO PROGRESSIVI (SOGGETTI, PROTOCOLLIIN, PRATICHE) VALUES (40, 7, 12)"));
    accedi(1);
    RisponditoreMessaggi::azzera();
  }
  void accedi(qint64 utente) {
    main->TableUTENTECORRENTE.close();
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
    main->TableUTENTECORRENTE.setFilter(QStringLiteral("CODICE = ?"), {utente});
  }
  void schermata(QWidget& w, const char* nome) {
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir::temp().filePath(QLatin1String(nome))));
  }
};

// Someone who is not an administrator reads and changes nothing (the demonstration
// archive has no such user to sign in as).
TEST_P(TabelleRiferimento, SoloLetturaPerChiNonEAmministratore) {
  accedi(2);
  office::TabellaRiferimentoForm l(office::TabellaRiferimentoForm::Tipo::Usufrutto);
  ASSERT_TRUE(l.pronto());
  EXPECT_FALSE(l.modello()->flags(l.modello()->index(0, 2)) & Qt::ItemIsEditable);
  office::TabellaProgressiviForm f;
  ASSERT_EQ(f.caselle.size(), 13);
  for (QLineEdit* e : f.caselle) EXPECT_TRUE(e->isReadOnly());
}

TEST_P(TabelleRiferimento, CategoriePerTipo) {
  office::TabellaCategorieForm f;
  f.show();
  const auto voce = [&](const char* testo, const char* padre) {
    for (QTreeWidgetItem* v : f.TreeCATEGORIE->findItems(QString::fromUtf8(testo), Qt::MatchExactly | Qt::MatchRecursive))
      if (v->parent() && v->parent()->text(0) == QLatin1String(padre)) return v;
    return static_cast<QTreeWidgetItem*>(nullptr);
  };
  // A group shows no list and takes no value.
  f.TreeCATEGORIE->setCurrentItem(voce("ATTREZZATURE", "Gestione delle risorse"));
  EXPECT_FALSE(f.Grid->isVisible());
  f.Appendi();
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM CATEGORIE")).toInt(), 0);
  f.TreeCATEGORIE->setCurrentItem(voce("Produttore", "SOFTWARE"));
  EXPECT_TRUE(f.Grid->isVisible());
  f.Appendi();
  auto* e = f.Grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(e, nullptr);
  QTest::keyClicks(e, QStringLiteral("Acme"));
  QTest::keyClick(e, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT DESCRIZIONE FROM CATEGORIE WHERE TIPO = 5")).toString(), QStringLiteral("Acme"));
  f.TreeCATEGORIE->setCurrentItem(voce("Produttore", "ATTREZZATURE"));
  EXPECT_EQ(f.modello()->rowCount(), 0);
  f.TreeCATEGORIE->setCurrentItem(voce("Produttore", "SOFTWARE"));
  ASSERT_EQ(f.modello()->rowCount(), 1);
  f.Grid->selectRow(0);
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.Elimina();
  EXPECT_EQ(RisponditoreMessaggi::testi().last(), QStringLiteral("Eliminare la categoria selezionata."));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM CATEGORIE")).toInt(), 0);
  schermata(f, "quorlen-tabella-categorie.png");
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(TabelleRiferimento);
