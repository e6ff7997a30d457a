// The reference tables on the factory system tables and an archive of the factory
// dictionary, typed into as a user does: the ISTAT revaluation and the legal rate
// worked out by hand, the index grid (a year appended, a letter refused, the point
// as decimal comma), the municipalities' search and new row, the legal-rate tree,
// the counters (read-only but for an administrator), the value lists by type.

#include "office/TabelleRiferimento.h"
#include "platform/db/Query.h"
#include "practices/economia/ImposteLocazione.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "support/Ambiente.h"

#include <QAction>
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
  QVariant sistema(const QString& sql, const QVariantList& p = {}) { return db::scalar(main->SessionSYSTEM, sql, p); }
  // Types into a grid cell as a user does: the cell's editor, the text, Enter.
  void digitaCella(QTableView* g, int riga, int colonna, const QString& testo) {
    const QModelIndex i = g->model()->index(riga, colonna);
    // The editor of an earlier cell is gone first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g->setCurrentIndex(i);
    g->edit(i);
    auto* e = g->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, testo);
    QTest::keyClick(e, Qt::Key_Return);
    // The view commits the cell on its next turn.
    QCoreApplication::processEvents();
  }
  void schermata(QWidget& w, const char* nome) {
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir::temp().filePath(QLatin1String(nome))));
  }
};

// 101,5 (March 2026, base 2025) ÷ 119,4 (March 2024, base 2015) × 1,214 = 1,0320;
// at 75 % 0,7740.
TEST_P(TabelleRiferimento, RivalutazioneIstatETassoLegaleAMano) {
  office::CalcolaIstatForm f;
  QTest::keyClicks(f.EditDATAINIZIO, QStringLiteral("15/03/2024"));
  EXPECT_TRUE(f.EditVARIAZIONE100->text().isEmpty());
  QTest::keyClicks(f.EditDATAFINE, QStringLiteral("10/03/2026"));
  EXPECT_EQ(f.EditVARIAZIONE100->text().toStdString(), "1,0320 ");
  EXPECT_EQ(f.EditVARIAZIONE75->text().toStdString(), "0,7740 ");
  schermata(f, "quorlen-calcolo-istat.png");
  f.EditDATAINIZIO->setText(QStringLiteral("10/03/2026"));
  f.EditDATAFINE->setText(QStringLiteral("15/03/2024"));
  // Going back the base change divides: 119,4 ÷ 101,5 ÷ 1,214 = 0,9690.
  EXPECT_EQ(f.EditVARIAZIONE100->text().toStdString(), "0,9690 ");
  f.EditDATAFINE->clear();
  EXPECT_TRUE(f.EditVARIAZIONE100->text().isEmpty() && f.EditVARIAZIONE75->text().isEmpty());
  // The periods now hang from one root; the lease still finds today's rate.
  EXPECT_DOUBLE_EQ(practices::TassoLegaleAllaData(QDate(2026, 3, 10)), 1.6);
  EXPECT_DOUBLE_EQ(practices::TassoLegaleAllaData(QDate(2024, 6, 1)), 2.5);
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM TASSOLEGALE WHERE PADRE = 0")).toInt(), 1);
  // The linking coefficients: the three the source gives, read-only.
  office::TabellaRiferimentoForm r(office::TabellaRiferimentoForm::Tipo::RaccordiIstat);
  ASSERT_TRUE(r.pronto());
  ASSERT_EQ(r.modello()->rowCount(), 3);
  EXPECT_EQ(r.modello()->index(2, 2).data().toString(), QStringLiteral("1,214"));
  EXPECT_FALSE(r.modello()->flags(r.modello()->index(0, 2)) & Qt::ItemIsEditable);
}

TEST_P(TabelleRiferimento, IndiciIstatDigitatiNellaGriglia) {
  office::TabellaRiferimentoForm f(office::TabellaRiferimentoForm::Tipo::IndiciIstat);
  ASSERT_TRUE(f.pronto());
  schermata(f, "quorlen-indici-istat.png");
  const int ultimo = f.modello()->rowCount() - 1;
  EXPECT_EQ(f.modello()->valore(ultimo, "ANNO").toInt(), 2026);
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.AppendiAnno();
  EXPECT_EQ(RisponditoreMessaggi::testi().value(0), QStringLiteral("Inserire un nuovo anno ?"));
  ASSERT_EQ(f.modello()->rowCount(), ultimo + 2);
  EXPECT_EQ(f.modello()->valore(ultimo + 1, "ANNO").toInt(), 2027);
  EXPECT_TRUE(sistema(QStringLiteral("SELECT GEN FROM INDICIISTAT WHERE ANNO = 2027")).isNull());
  // The point typed is the decimal comma.
  digitaCella(f.Grid, ultimo + 1, 1, QStringLiteral("104.2"));
  EXPECT_DOUBLE_EQ(sistema(QStringLiteral("SELECT GEN FROM INDICIISTAT WHERE ANNO = 2027")).toDouble(), 104.2);
  // A letter in a filled cell: told, the index kept, the next value written.
  RisponditoreMessaggi::azzera();
  digitaCella(f.Grid, ultimo + 1, 1, QStringLiteral("10a"));
  EXPECT_TRUE(RisponditoreMessaggi::testi().join(QLatin1Char('|')).contains(QStringLiteral("Valore non valido: 10a")));
  EXPECT_DOUBLE_EQ(sistema(QStringLiteral("SELECT GEN FROM INDICIISTAT WHERE ANNO = 2027")).toDouble(), 104.2);
  EXPECT_EQ(f.modello()->index(ultimo + 1, 1).data().toString(), QStringLiteral("104,2"));
  digitaCella(f.Grid, ultimo + 1, 2, QStringLiteral("104,5"));
  EXPECT_DOUBLE_EQ(sistema(QStringLiteral("SELECT FEB FROM INDICIISTAT WHERE ANNO = 2027")).toDouble(), 104.5);
  f.Grid->selectRow(ultimo + 1);
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Cancel);
  f.EliminaAnno();
  EXPECT_EQ(RisponditoreMessaggi::testi().last(), QStringLiteral("Eliminare l'anno 2027 ?"));
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM INDICIISTAT WHERE ANNO = 2027")).toInt(), 1);
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.EliminaAnno();
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM INDICIISTAT WHERE ANNO = 2027")).toInt(), 0);
  // Someone who is not an administrator reads and changes nothing.
  accedi(2);
  office::TabellaRiferimentoForm l(office::TabellaRiferimentoForm::Tipo::Usufrutto);
  ASSERT_TRUE(l.pronto());
  EXPECT_FALSE(l.modello()->flags(l.modello()->index(0, 2)) & Qt::ItemIsEditable);
}

TEST_P(TabelleRiferimento, ComuniRicercaENuovoComune) {
  office::TabellaRiferimentoForm f(office::TabellaRiferimentoForm::Tipo::Comuni);
  ASSERT_TRUE(f.pronto());
  QTest::keyClicks(f.EditRICERCA, QStringLiteral("rom"));
  const int r = f.Grid->currentIndex().row();
  ASSERT_GE(r, 0);
  EXPECT_TRUE(f.modello()->valore(r, "COMUNE").toString().startsWith(QStringLiteral("ROM"), Qt::CaseInsensitive));
  // The first of them in the table's order.
  EXPECT_FALSE(r > 0 && f.modello()->valore(r - 1, "COMUNE").toString().startsWith(QStringLiteral("ROM"), Qt::CaseInsensitive));
  f.EditRICERCA->clear();
  EXPECT_EQ(f.Grid->currentIndex().row(), 0);
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.AppendiComune();
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM COMUNI WHERE COMUNE = 'Nuovo comune ...' AND CODICE = '' AND "
                                   "PROVINCIA = '' AND CAP = ''")).toInt(), 1);
  const int nuovo = f.Grid->currentIndex().row();
  EXPECT_EQ(f.modello()->valore(nuovo, "COMUNE").toString(), QStringLiteral("Nuovo comune ..."));
  digitaCella(f.Grid, nuovo, 3, QStringLiteral("00100"));
  EXPECT_EQ(sistema(QStringLiteral("SELECT CAP FROM COMUNI WHERE COMUNE = 'Nuovo comune ...'")).toString(), QStringLiteral("00100"));
  schermata(f, "quorlen-tabella-comuni.png");
}

TEST_P(TabelleRiferimento, TassiLegaliPeriodi) {
  office::TabellaTassoLegaleForm f;
  ASSERT_EQ(f.TreePERIODI->topLevelItemCount(), 1);
  QTreeWidgetItem* radice = f.TreePERIODI->topLevelItem(0);
  EXPECT_EQ(radice->text(0), QStringLiteral("Tassi legali"));
  ASSERT_EQ(radice->childCount(), 24);
  f.TreePERIODI->setCurrentItem(radice->child(23));
  EXPECT_EQ(f.EditNOME->text(), QStringLiteral("Dal 01/01/2026"));
  EXPECT_EQ(f.EditTASSO->text(), QStringLiteral("1,6"));
  EXPECT_FALSE(f.EditTASSO->isEnabled());
  f.TreePERIODI->setCurrentItem(radice->child(22));
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.DuplicaPeriodo();
  EXPECT_EQ(RisponditoreMessaggi::testi().value(0), QStringLiteral("Duplicare il periodo Dal 01/01/2025 al 31/12/2025?"));
  radice = f.TreePERIODI->topLevelItem(0);  // the tree is read again
  ASSERT_EQ(radice->childCount(), 25);
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM TASSOLEGALE WHERE NOME = 'Dal 01/01/2025 al 31/12/2025' AND "
                                   "VALIDADA = ? AND VALIDAA = ? AND TASSO = 2 AND PADRE = 1"),
                    {QDate(2025, 1, 1), QDate(2025, 12, 31)})
                .toInt(),
            2);
  // The copy edited: a wrong date is told and keeps the period shown; mended, saved.
  f.ModificaParametri();
  f.EditVALIDAA->selectAll();
  QTest::keyClicks(f.EditVALIDAA, QStringLiteral("31/02/2025"));
  RisponditoreMessaggi::azzera();
  QTreeWidgetItem* copia = f.TreePERIODI->currentItem();
  f.TreePERIODI->setCurrentItem(f.TreePERIODI->topLevelItem(0)->child(0));
  EXPECT_EQ(f.TreePERIODI->currentItem(), copia);
  EXPECT_FALSE(RisponditoreMessaggi::testi().isEmpty());
  f.EditVALIDAA->selectAll();
  QTest::keyClicks(f.EditVALIDAA, QStringLiteral("30/06/2025"));
  ASSERT_TRUE(f.salva());
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM TASSOLEGALE WHERE VALIDAA = ?"), {QDate(2025, 6, 30)}).toInt(), 1);
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.EliminaPeriodo();
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM TASSOLEGALE")).toInt(), 25);
  schermata(f, "quorlen-tassi-legali.png");
}

TEST_P(TabelleRiferimento, ProgressiviSoloPerLAmministratore) {
  {
    office::TabellaProgressiviForm f;
    ASSERT_EQ(f.caselle.size(), 13);
    EXPECT_EQ(f.caselle[0]->text(), QStringLiteral("40"));
    EXPECT_TRUE(f.caselle[4]->isReadOnly());  // the incoming protocols
    EXPECT_FALSE(f.caselle[6]->isReadOnly());
    f.caselle[6]->selectAll();
    QTest::keyClicks(f.caselle[6], QStringLiteral("1x"));
    f.show();
    f.accept();
    // Told, the dialog still open with what was typed, nothing written.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.caselle[6]->text(), QStringLiteral("1x"));
    EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT PRATICHE FROM PROGRESSIVI")).toInt(), 12);
    f.caselle[6]->setText(QStringLiteral("15"));
    schermata(f, "quorlen-progressivi.png");
    f.accept();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT PRATICHE FROM PROGRESSIVI")).toInt(), 15);
    EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT PROTOCOLLIIN FROM PROGRESSIVI")).toInt(), 7);
  }
  accedi(2);
  office::TabellaProgressiviForm f;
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
