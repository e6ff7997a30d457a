// Both filter dialogs driven offscreen by their buttons over the factory FILTRO
// and SOGGETTI tables.
#include "subjects/GetFilterAdvancedForm.h"
#include "subjects/GetFilterForm.h"

#include "Ambiente.h"
#include "shared/dati/FiltroSoggetti.h"
#include "support/Attesa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <iostream>

using namespace shared;

namespace {

// The dialogs write into the system folder only: one engine is enough.
class DialogoFiltro : public prova::Soggetti {
 protected:
  void scegli(GetFilterForm& f, const char* campo, const char* operatore, const char* valore) {
    f.ComboBoxCAMPO->setCurrentText(QString::fromUtf8(campo));
    f.ComboBoxOPERATORE->setCurrentText(QString::fromUtf8(operatore));
    f.EditVALORE->clear();
    QTest::keyClicks(f.EditVALORE, QString::fromUtf8(valore));
  }
  QStringList valori(const char* campo) {
    QStringList out;
    db::Table t;
    EXPECT_TRUE(ApriTabellaFILTRO(t));
    for (t.first(); !t.isEmpty() && !t.eof(); t.next()) out << t.value(QString::fromLatin1(campo)).toString();
    return out;
  }
};

TEST_P(DialogoFiltro, CriteriAggiuntiMaiuscoleEPrimoOperatore) {
  GetFilterForm f;
  ASSERT_TRUE(f.prepara());
  f.show();
  EXPECT_FALSE(f.ButtonAVANZATE->isEnabled());
  scegli(f, "NOME", "contiene", "ros");
  f.ButtonAGGIUNGI->click();
  // "è vuoto" keeps no value even when one was typed.
  scegli(f, "COMUNE", "è vuoto", "Milano");
  f.ButtonAGGIUNGI->click();
  scegli(f, "COGNOME (RAGIONE SOCIALE)", "inizia con", "D'Am");
  f.ButtonAGGIUNGI->click();
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
  EXPECT_EQ(valori("OPERATOREBOOLEANO"), (QStringList{QString(), QStringLiteral("AND"), QStringLiteral("AND")}));
  EXPECT_EQ(valori("VALORE"), (QStringList{QStringLiteral("ros"), QString(), QStringLiteral("D'Am")}));
  EXPECT_TRUE(f.ButtonAVANZATE->isEnabled());
  EXPECT_EQ(f.GridFILTRO->rowCount(), 3);
  EXPECT_EQ(f.MemoANTEPRIMA->toPlainText(),
            QStringLiteral("NOME LIKE '%ros%' AND ((LDIRES IS NULL OR LDIRES = '') OR (LSEDELEG IS NULL OR LSEDELEG = '') "
                           "OR (LSEDEOPE IS NULL OR LSEDEOPE = '')) AND COGNOME_RAGSOC LIKE 'D''Am%'"));

  // The first criterion never carries AND or OR; the others may change.
  auto* primo = qobject_cast<QComboBox*>(f.GridFILTRO->cellWidget(0, 0));
  ASSERT_NE(primo, nullptr);
  primo->setCurrentText(QStringLiteral("OR"));
  qobject_cast<QComboBox*>(f.GridFILTRO->cellWidget(2, 0))->setCurrentText(QStringLiteral("OR"));
  EXPECT_EQ(valori("OPERATOREBOOLEANO"), (QStringList{QString(), QStringLiteral("AND"), QStringLiteral("OR")}));

  f.CheckBoxMAIUSCOLE->click();
  EXPECT_EQ(valori("VALORE"), (QStringList{QStringLiteral("ROS"), QString(), QStringLiteral("D'AM")}));
  EXPECT_EQ(valori("VALORE2"), (QStringList{QStringLiteral("ros"), QString(), QStringLiteral("D'Am")}));
  EXPECT_TRUE(f.MemoANTEPRIMA->toPlainText().startsWith(QStringLiteral("UPPER(NOME) LIKE '%ROS%'")));
  prova::schermata(&f, "filtro-criteri");
  f.CheckBoxMAIUSCOLE->click();
  EXPECT_EQ(valori("VALORE"), (QStringList{QStringLiteral("ros"), QString(), QStringLiteral("D'Am")}));

  // "Elimina" takes the selected criterion away.
  f.GridFILTRO->selectRow(1);
  f.ButtonELIMINA->click();
  EXPECT_EQ(valori("CAMPO"), (QStringList{QStringLiteral("NOME"), QStringLiteral("COGNOME (RAGIONE SOCIALE)")}));

  f.CheckBoxPAROLEINTERE->click();
  f.ButtonOK->click();
  EXPECT_TRUE(f.lResult);
  EXPECT_TRUE(f.cFiltro.isEmpty());
  EXPECT_TRUE(f.lNoPartialCompare);
  EXPECT_FALSE(f.lCaseInsensitive);
  EXPECT_FALSE(f.isVisible());
}

TEST_P(DialogoFiltro, OKSenzaCriteriRestaAperto) {
  GetFilterForm f;
  ASSERT_TRUE(f.prepara());
  f.show();
  f.ButtonOK->click();
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            (QStringList{QStringLiteral("Inserire i criteri di ricerca: CAMPO, OPERATORE e VALORE."),
                         QStringLiteral("Impossibile eseguire la ricerca. Nessun criterio inserito.")}));
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.lResult);
  // With the combos filled, OK adds the typed criterion itself.
  RisponditoreMessaggi::azzera();
  scegli(f, "CODICE FISCALE", "è uguale a", "RSSMRA70A07H501X");
  f.ButtonOK->click();
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty());
  EXPECT_TRUE(f.lResult);
  EXPECT_EQ(valori("VALORE"), QStringList{QStringLiteral("RSSMRA70A07H501X")});
}

TEST_P(DialogoFiltro, AzzeraChiedeESvuota) {
  GetFilterForm f;
  ASSERT_TRUE(f.prepara());
  f.show();
  scegli(f, "NOME", "è uguale a", "Anna");
  f.ButtonAGGIUNGI->click();
  RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
  f.ButtonAZZERA->click();
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Azzerare i criteri di ricerca attualmente impostati?")});
  EXPECT_EQ(RisponditoreMessaggi::mostrati().last().predefinito, Pulsante::Cancel);
  EXPECT_EQ(valori("NOME").size(), 1);
  EXPECT_TRUE(f.isVisible());
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  f.ButtonAZZERA->click();
  EXPECT_TRUE(valori("NOME").isEmpty());
  EXPECT_TRUE(f.lResult);
  EXPECT_FALSE(f.isVisible());
}

TEST_P(DialogoFiltro, AvanzateRendeIlTestoScritto) {
  GetFilterForm f;
  ASSERT_TRUE(f.prepara());
  f.show();
  scegli(f, "NOME", "è uguale a", "Anna");
  f.ButtonAGGIUNGI->click();
  QString visto;
  QTimer::singleShot(0, [&] {
    auto* a = qobject_cast<GetFilterAdvancedForm*>(QApplication::activeModalWidget());
    if (!a) return;
    visto = a->MemoFILTRO->toPlainText();
    a->MemoFILTRO->clear();
    QTest::keyClicks(a->MemoFILTRO, QStringLiteral("\"COGNOME-RAGSOC\" = \"Rossi\" OR NOME = \"Anna\""));
    a->CheckBoxMAIUSCOLE->click();
    a->ButtonOK->click();
  });
  f.ButtonAVANZATE->click();
  EXPECT_EQ(visto, QStringLiteral("NOME = 'Anna'"));
  EXPECT_TRUE(f.lResult);
  EXPECT_EQ(f.cFiltro, QStringLiteral("\"COGNOME-RAGSOC\" = 'Rossi' OR NOME = 'Anna'"));
  EXPECT_TRUE(f.lCaseInsensitive);
  EXPECT_FALSE(f.isVisible());
}

TEST_P(DialogoFiltro, EditorAvanzatoCampiOperatoriEPulsanti) {
  GetFilterAdvancedForm f(&main->TableSOGGETTI);
  f.cFiltro = QStringLiteral("NOME = ");
  f.lNoPartialCompare = true;
  f.prepara();
  f.show();
  EXPECT_TRUE(f.CheckBoxPAROLEINTERE->isChecked());
  EXPECT_EQ(f.MemoFILTRO->toPlainText(), QStringLiteral("NOME = "));
  EXPECT_EQ(f.ListBoxCAMPI->count(), main->TableSOGGETTI.fieldNames().size());
  EXPECT_EQ(f.ListBoxCAMPI->currentRow(), 0);
  EXPECT_EQ(f.ListBoxOPERATORI->count(), 13);
  EXPECT_EQ(f.ListBoxOPERATORILOGICI->count(), 3);
  // The key leads the primary index and is no text: filtering on it uses the index.
  const QStringList campi = ElencoCampiFiltro(main->TableSOGGETTI);
  EXPECT_TRUE(campi.contains(QStringLiteral("CODICE  (Ottimizzato)")));
  EXPECT_TRUE(campi.contains(QStringLiteral("CLIENTI")));
  EXPECT_TRUE(campi.contains(QStringLiteral("COGNOME-RAGSOC")));

  const auto doppioClic = [](QListWidget* l, const QString& testo) {
    const QList<QListWidgetItem*> voci = l->findItems(testo, Qt::MatchExactly);
    ASSERT_EQ(voci.size(), 1) << testo.toStdString();
    l->scrollToItem(voci.first());
    const QPoint p = l->visualItemRect(voci.first()).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
  };
  QTextCursor c = f.MemoFILTRO->textCursor();
  c.movePosition(QTextCursor::End);
  f.MemoFILTRO->setTextCursor(c);
  QTest::keyClicks(f.MemoFILTRO, QStringLiteral("'Anna'"));
  doppioClic(f.ListBoxOPERATORILOGICI, QStringLiteral("AND"));
  doppioClic(f.ListBoxCAMPI, QStringLiteral("CODICE  (Ottimizzato)"));
  doppioClic(f.ListBoxOPERATORI, QStringLiteral(">"));
  QTest::keyClicks(f.MemoFILTRO, QStringLiteral("10"));
  EXPECT_EQ(f.MemoFILTRO->toPlainText(), QStringLiteral("NOME = 'Anna' AND CODICE > 10"));
  EXPECT_EQ(f.focusWidget(), f.MemoFILTRO);
  prova::schermata(&f, "filtro-avanzato");
  f.ButtonOK->click();
  EXPECT_TRUE(f.lResult);
  EXPECT_EQ(f.cFiltro, QStringLiteral("NOME = 'Anna' AND CODICE > 10"));

  GetFilterAdvancedForm g(&main->TableSOGGETTI);
  g.cFiltro = QStringLiteral("NOME = 'x'");
  g.prepara();
  g.show();
  g.ButtonAZZERA->click();
  EXPECT_TRUE(g.lResult);
  EXPECT_TRUE(g.cFiltro.isEmpty());
  GetFilterAdvancedForm h(&main->TableSOGGETTI);
  h.prepara();
  h.show();
  h.ButtonANNULLA->click();
  EXPECT_FALSE(h.lResult);
}

TEST(VirgoletteFiltro, NomiDiCampoRestanoTestiDiventanoLetterali) {
  const QStringList campi{QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("CODICE  (Ottimizzato)"), QStringLiteral("NOME")};
  EXPECT_EQ(NormalizzaVirgoletteFiltro(QStringLiteral("\"COGNOME-RAGSOC\" = \"Rossi\""), campi),
            QStringLiteral("\"COGNOME-RAGSOC\" = 'Rossi'"));
  EXPECT_EQ(NormalizzaVirgoletteFiltro(QStringLiteral("\"CODICE\" > 3 AND NOME = \"NOME\""), campi),
            QStringLiteral("\"CODICE\" > 3 AND NOME = \"NOME\""));
  EXPECT_EQ(NormalizzaVirgoletteFiltro(QStringLiteral("NOME = \"Anna\" OR NOME = 'Ugo'"), campi),
            QStringLiteral("NOME = 'Anna' OR NOME = 'Ugo'"));
}

INSTANTIATE_TEST_SUITE_P(Locale, DialogoFiltro, ::testing::Values(db::Engine::SQLite), ::testsupport::NomeMotore());

}  // namespace
