// Both filter dialogs as a studio opens them: signed in on the demonstration archive,
// "Ricerche avanzate", then "Imposta filtro"; criteria chosen in the lists and typed,
// the advanced editor's lists double-clicked, real questions. The criteria are kept
// in the installation's FILTRO table, read back for the checks.
#include "subjects_prints/PercorsoSoggetti.h"

#include "shared/dati/FiltroSoggetti.h"
#include "shared/dati/Globali.h"
#include "subjects/GetFilterAdvancedForm.h"
#include "subjects/GetFilterForm.h"
#include "subjects/PaginaSoggetti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using shared::GetFilterAdvancedForm;
using shared::GetFilterForm;

namespace {

class PercorsoDialoghiFiltro : public prova::PercorsoSoggetti {
 protected:
  void SetUp() override {
    prova::PercorsoSoggetti::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(u.clicca(QStringLiteral("Ricerche avanzate"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
    pagina = programma->main().findChild<subjects::PaginaSoggetti*>();
    ASSERT_NE(pagina, nullptr);
    ASSERT_TRUE(testsupport::attendiFinche([&] { return pagina->ButtonIMPOSTAFILTRO->isVisible(); }));
  }
  // "Imposta filtro" clicked, `azione` in its dialog; true once every window said has come and gone.
  bool filtro(std::function<void(GetFilterForm*)> azione) {
    u.quandoAppare(
        [this, azione] {
          auto* f = qobject_cast<GetFilterForm*>(u.finestra());
          EXPECT_NE(f, nullptr);
          if (f) azione(f);
        },
        QStringLiteral("Imposta filtro"));
    return u.clicca(pagina->ButtonIMPOSTAFILTRO) && u.attendiRisposte();
  }
  // A criterion: its field and operator picked from their lists, its value typed.
  void criterio(const char* campo, const char* operatore, const char* valore) {
    EXPECT_TRUE(u.scegli(QStringLiteral("Campo"), QString::fromUtf8(campo))) << campo;
    EXPECT_TRUE(u.scegli(QStringLiteral("Operatore"), QString::fromUtf8(operatore))) << operatore;
    EXPECT_TRUE(u.compila(QStringLiteral("Valore"), QString::fromUtf8(valore), false));
  }
  static QStringList valori(const char* campo) {
    QStringList out;
    db::Table t;
    EXPECT_TRUE(shared::ApriTabellaFILTRO(t));
    for (t.first(); !t.isEmpty() && !t.eof(); t.next()) out << t.value(QString::fromLatin1(campo)).toString();
    return out;
  }
  // An entry of one of the advanced editor's lists, double-clicked.
  bool doppioClic(QListWidget* l, const QString& testo) {
    for (int r = 0; r < l->count(); ++r)
      if (l->item(r)->text() == testo) return u.doppioClicCella(l, l->model()->index(r, 0));
    ADD_FAILURE() << "nessuna voce " << testo.toStdString();
    return false;
  }
  subjects::PaginaSoggetti* pagina = nullptr;
};

TEST_P(PercorsoDialoghiFiltro, CriteriAggiuntiMaiuscoleEPrimoOperatore) {
  ASSERT_TRUE(filtro([this](GetFilterForm* f) {
    EXPECT_FALSE(f->ButtonAVANZATE->isEnabled());
    criterio("NOME", "contiene", "ros");
    EXPECT_TRUE(u.clicca(QStringLiteral("Aggiungi")));
    // "è vuoto" keeps no value even when one was typed.
    criterio("COMUNE", "è vuoto", "Milano");
    EXPECT_TRUE(u.clicca(QStringLiteral("Aggiungi")));
    criterio("COGNOME (RAGIONE SOCIALE)", "inizia con", "D'Am");
    EXPECT_TRUE(u.clicca(QStringLiteral("Aggiungi")));
    // The installation ignores case from the start: the values are kept in capitals, as typed beside.
    EXPECT_TRUE(f->CheckBoxMAIUSCOLE->isChecked());
    EXPECT_EQ(valori("VALORE"), (QStringList{QStringLiteral("ROS"), QString(), QStringLiteral("D'AM")}));
    EXPECT_TRUE(u.clicca(QStringLiteral("Ignora lettere MAIUSCOLE/minuscole")));
    EXPECT_EQ(valori("OPERATOREBOOLEANO"), (QStringList{QString(), QStringLiteral("AND"), QStringLiteral("AND")}));
    EXPECT_EQ(valori("VALORE"), (QStringList{QStringLiteral("ros"), QString(), QStringLiteral("D'Am")}));
    EXPECT_TRUE(f->ButtonAVANZATE->isEnabled());
    EXPECT_EQ(f->GridFILTRO->rowCount(), 3);
    EXPECT_EQ(f->MemoANTEPRIMA->toPlainText(),
              QStringLiteral("NOME LIKE '%ros%' AND ((LDIRES IS NULL OR LDIRES = '') OR (LSEDELEG IS NULL OR LSEDELEG = '') "
                             "OR (LSEDEOPE IS NULL OR LSEDEOPE = '')) AND COGNOME_RAGSOC LIKE 'D''Am%'"));

    // The first criterion never carries AND or OR (its list may refuse it); the others may change.
    u.falliscoSuRifiuto(false);
    u.scegli(qobject_cast<QComboBox*>(f->GridFILTRO->cellWidget(0, 0)), QStringLiteral("OR"));
    u.falliscoSuRifiuto(true);
    EXPECT_TRUE(u.scegli(qobject_cast<QComboBox*>(f->GridFILTRO->cellWidget(2, 0)), QStringLiteral("OR")));
    EXPECT_EQ(valori("OPERATOREBOOLEANO"), (QStringList{QString(), QStringLiteral("AND"), QStringLiteral("OR")}));

    // "Ignora lettere MAIUSCOLE/minuscole" on and off again.
    EXPECT_TRUE(u.clicca(QStringLiteral("Ignora lettere MAIUSCOLE/minuscole")));
    EXPECT_EQ(valori("VALORE"), (QStringList{QStringLiteral("ROS"), QString(), QStringLiteral("D'AM")}));
    EXPECT_EQ(valori("VALORE2"), (QStringList{QStringLiteral("ros"), QString(), QStringLiteral("D'Am")}));
    EXPECT_TRUE(f->MemoANTEPRIMA->toPlainText().startsWith(QStringLiteral("UPPER(NOME) LIKE '%ROS%'")));
    u.fotografa(QStringLiteral("filtro-criteri"));
    EXPECT_TRUE(u.clicca(QStringLiteral("Ignora lettere MAIUSCOLE/minuscole")));
    EXPECT_EQ(valori("VALORE"), (QStringList{QStringLiteral("ros"), QString(), QStringLiteral("D'Am")}));

    // "Elimina" takes the selected criterion away.
    EXPECT_TRUE(u.cliccaCella(f->GridFILTRO, f->GridFILTRO->model()->index(1, 1)));
    EXPECT_TRUE(u.clicca(QStringLiteral("Elimina")));
    EXPECT_EQ(valori("CAMPO"), (QStringList{QStringLiteral("NOME"), QStringLiteral("COGNOME (RAGIONE SOCIALE)")}));

    EXPECT_TRUE(u.clicca(QStringLiteral("Solo parole intere")));
    EXPECT_TRUE(u.clicca(QStringLiteral("OK")));
    EXPECT_TRUE(f->lResult);
    EXPECT_TRUE(f->cFiltro.isEmpty());
    EXPECT_TRUE(f->lNoPartialCompare);
    EXPECT_FALSE(f->lCaseInsensitive);
    EXPECT_FALSE(f->isVisible());
  })) << messaggi();
}

TEST_P(PercorsoDialoghiFiltro, OKSenzaCriteriRestaAperto) {
  ASSERT_TRUE(filtro([this](GetFilterForm* f) {
    const auto detti = u.messaggi().size();
    u.rispondi(QStringLiteral("OK"));
    u.rispondi(QStringLiteral("OK"));
    EXPECT_TRUE(u.clicca(QStringLiteral("OK")));
    EXPECT_TRUE(u.attendiRisposte());
    EXPECT_EQ(u.messaggi().mid(detti),
              (QStringList{QStringLiteral("Informazione: Inserire i criteri di ricerca: CAMPO, OPERATORE e VALORE."),
                           QStringLiteral("Informazione: Impossibile eseguire la ricerca. Nessun criterio inserito.")}))
        << messaggi();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->lResult);
    // With the lists filled, OK adds the typed criterion itself.
    criterio("CODICE FISCALE", "è uguale a", "RSSMRA70A07H501X");
    EXPECT_TRUE(u.clicca(QStringLiteral("OK")));
    EXPECT_EQ(u.messaggi().size(), detti + 2);
    EXPECT_TRUE(f->lResult);
    EXPECT_EQ(valori("VALORE"), QStringList{QStringLiteral("RSSMRA70A07H501X")});
  })) << messaggi();
}

TEST_P(PercorsoDialoghiFiltro, AzzeraChiedeESvuota) {
  ASSERT_TRUE(filtro([this](GetFilterForm* f) {
    criterio("NOME", "è uguale a", "Anna");
    EXPECT_TRUE(u.clicca(QStringLiteral("Aggiungi")));
    // The question offers Annulla first.
    QString predefinito;
    u.quandoAppare([&] {
      auto* box = qobject_cast<QMessageBox*>(u.finestra());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), QStringLiteral("Azzerare i criteri di ricerca attualmente impostati?"));
      if (box->defaultButton()) predefinito = box->defaultButton()->text();
      u.clicca(QStringLiteral("Annulla"));
    });
    EXPECT_TRUE(u.clicca(QStringLiteral("Azzera")));
    EXPECT_TRUE(u.attendiRisposte());
    EXPECT_EQ(predefinito.remove(QLatin1Char('&')), QStringLiteral("Annulla"));
    EXPECT_EQ(valori("NOME").size(), 1);
    EXPECT_TRUE(f->isVisible());
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Azzerare i criteri di ricerca attualmente impostati?"));
    EXPECT_TRUE(u.clicca(QStringLiteral("Azzera")));
    EXPECT_TRUE(valori("NOME").isEmpty());
    EXPECT_TRUE(f->lResult);
    EXPECT_FALSE(f->isVisible());
  })) << messaggi();
}

TEST_P(PercorsoDialoghiFiltro, AvanzateRendeIlTestoScritto) {
  QString visto;
  ASSERT_TRUE(filtro([&](GetFilterForm* f) {
    EXPECT_TRUE(u.clicca(QStringLiteral("Ignora lettere MAIUSCOLE/minuscole")));  // on at the start
    criterio("NOME", "è uguale a", "Anna");
    EXPECT_TRUE(u.clicca(QStringLiteral("Aggiungi")));
    u.quandoAppare(
        [&] {
          auto* a = qobject_cast<GetFilterAdvancedForm*>(u.finestra());
          ASSERT_NE(a, nullptr);
          visto = a->MemoFILTRO->toPlainText();
          u.compila(QStringLiteral("Espressione del filtro"), QStringLiteral("\"COGNOME-RAGSOC\" = \"Rossi\" OR NOME = \"Anna\""),
                    false);
          u.clicca(QStringLiteral("Ignora lettere MAIUSCOLE/minuscole"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Imposta filtro"));
    EXPECT_TRUE(u.clicca(QStringLiteral("Avanzate")));
    EXPECT_TRUE(f->lResult);
    EXPECT_EQ(f->cFiltro, QStringLiteral("\"COGNOME-RAGSOC\" = 'Rossi' OR NOME = 'Anna'"));
    EXPECT_TRUE(f->lCaseInsensitive);
    EXPECT_FALSE(f->isVisible());
  })) << messaggi();
  EXPECT_EQ(visto, QStringLiteral("NOME = 'Anna'"));
}

// The advanced editor from a criterion: its lists, double-clicked entries written at
// the cursor, its buttons.
TEST_P(PercorsoDialoghiFiltro, EditorAvanzatoCampiOperatoriEPulsanti) {
  const int campiSoggetti = int(shared::MainForm()->TableSOGGETTI.fieldNames().size());
  // The filter dialog, `prima` in it, then "Avanzate" and `azione` in the editor; the
  // filter dialog left with "Annulla" when it is still open.
  const auto avanzato = [&](std::function<void()> prima, std::function<void(GetFilterAdvancedForm*)> azione) {
    return filtro([&](GetFilterForm* f) {
      if (prima) prima();
      u.quandoAppare(
          [&] {
            auto* a = qobject_cast<GetFilterAdvancedForm*>(u.finestra());
            ASSERT_NE(a, nullptr);
            azione(a);
          },
          QStringLiteral("Imposta filtro"));
      EXPECT_TRUE(u.clicca(QStringLiteral("Avanzate")));
      if (f->isVisible()) {
        EXPECT_TRUE(u.clicca(QStringLiteral("Annulla")));
      }
    });
  };
  const auto criterioAnna = [this] {
    EXPECT_TRUE(u.clicca(QStringLiteral("Ignora lettere MAIUSCOLE/minuscole")));  // on at the start
    criterio("NOME", "è uguale a", "Anna");
    EXPECT_TRUE(u.clicca(QStringLiteral("Aggiungi")));
    EXPECT_TRUE(u.clicca(QStringLiteral("Solo parole intere")));
  };
  ASSERT_TRUE(avanzato(criterioAnna, [&](GetFilterAdvancedForm* f) {
    EXPECT_TRUE(f->CheckBoxPAROLEINTERE->isChecked());
    EXPECT_EQ(f->MemoFILTRO->toPlainText(), QStringLiteral("NOME = 'Anna'"));
    EXPECT_EQ(f->ListBoxCAMPI->count(), campiSoggetti);
    EXPECT_EQ(f->ListBoxCAMPI->currentRow(), 0);
    EXPECT_EQ(f->ListBoxOPERATORI->count(), 13);
    EXPECT_EQ(f->ListBoxOPERATORILOGICI->count(), 3);
    // The key leads the primary index and is no text: filtering on it uses the index.
    QStringList campi;
    for (int r = 0; r < f->ListBoxCAMPI->count(); ++r) campi << f->ListBoxCAMPI->item(r)->text();
    EXPECT_TRUE(campi.contains(QStringLiteral("CODICE  (Ottimizzato)")));
    EXPECT_TRUE(campi.contains(QStringLiteral("CLIENTI")));
    EXPECT_TRUE(campi.contains(QStringLiteral("COGNOME-RAGSOC")));
    // The cursor at the text's end, then the entries and a typed number.
    EXPECT_TRUE(u.clicca(f->MemoFILTRO->viewport()));
    EXPECT_TRUE(u.premi(Qt::Key_End, Qt::ControlModifier));
    EXPECT_TRUE(doppioClic(f->ListBoxOPERATORILOGICI, QStringLiteral("AND")));
    EXPECT_TRUE(doppioClic(f->ListBoxCAMPI, QStringLiteral("CODICE  (Ottimizzato)")));
    EXPECT_TRUE(doppioClic(f->ListBoxOPERATORI, QStringLiteral(">")));
    EXPECT_EQ(f->focusWidget(), f->MemoFILTRO);
    EXPECT_TRUE(u.scrivi(QStringLiteral("10")));
    EXPECT_EQ(f->MemoFILTRO->toPlainText(), QStringLiteral("NOME = 'Anna' AND CODICE > 10"));
    u.fotografa(QStringLiteral("filtro-avanzato"));
    EXPECT_TRUE(u.clicca(QStringLiteral("OK")));
    EXPECT_TRUE(f->lResult);
    EXPECT_EQ(f->cFiltro, QStringLiteral("NOME = 'Anna' AND CODICE > 10"));
  })) << messaggi();
  // "Annulla" keeps the filter, "Azzera" empties it.
  ASSERT_TRUE(avanzato({}, [&](GetFilterAdvancedForm* f) {
    EXPECT_TRUE(u.clicca(QStringLiteral("Annulla")));
    EXPECT_FALSE(f->lResult);
  })) << messaggi();
  EXPECT_EQ(pagina->filtroMostrato(), QStringLiteral("NOME = 'Anna' AND CODICE > 10"));
  ASSERT_TRUE(avanzato({}, [&](GetFilterAdvancedForm* f) {
    EXPECT_TRUE(u.clicca(QStringLiteral("Azzera")));
    EXPECT_TRUE(f->lResult);
    EXPECT_TRUE(f->cFiltro.isEmpty());
  })) << messaggi();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDialoghiFiltro);

}  // namespace
