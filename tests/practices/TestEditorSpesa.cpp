// The expense and service editor of the practice form on both engines: editing with
// the price list (a new row typed in the editor, an edit, a copy and a deletion from
// the analysis page are driven in TestPercorsoSpese).

#include "ArchivioPratiche.h"

#include "practices/registro/EditorSpesa.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "support/DialogoModale.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace practices;

namespace prova {
namespace {

class EditorSpese : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::RisponditoreMessaggi::azzera();
    id = pratica(0, QStringLiteral("Rilievo"));
    passo = iter(id, -id, 1, QStringLiteral("Progetto"));
    spesa = iter(id, passo, 1, QStringLiteral("Visure"), QStringLiteral("2"));
    esegui(QStringLiteral("UPDATE ITER SET QUANTITA = 2, UNITARIO = 10, TOTALE = 20, FATTOIL = ? WHERE IDUNICO = ?"),
           {QDate(2021, 2, 1), spesa});
    inserisci(QStringLiteral("INSERT INTO TABELLASPESEPRESTAZIONI (TIPODSP, DESCRIZIONE, UNITA, QUANTITA, UNITARIO, TOTALE) "
                             "VALUES ('2', 'Diritti di segreteria', 'cad', 3, 15, 45)"),
              {});
  }
  TPraticaForm& forma() {
    TPraticaForm& f = *apriPratica(id).form;
    f.TableITERSPGENERALI.locate(QStringLiteral("IDUNICO"), {spesa});
    return f;
  }
  QVariant campo(const char* c, qint64 k) {
    return valore(QStringLiteral("SELECT %1 FROM ITER WHERE IDUNICO = ?").arg(QLatin1String(c)), {k});
  }
  qint64 id = 0, passo = 0, spesa = 0;
};

// The price list has no window of its own to fill it: its item is made here, and the
// editor is opened as the analysis page opens it.
TEST_P(EditorSpese, ModificaConListino) {
  TPraticaForm& f = forma();
  testsupport::quandoAperto([](QDialog* d) {
    auto* c = d->findChild<QComboBox*>(QStringLiteral("LookupComboBoxDESCRIZIONE"));
    c->setCurrentIndex(c->findText(QStringLiteral("Diritti di segreteria")));
    Q_EMIT c->activated(c->currentIndex());
    d->findChild<QLineEdit*>(QStringLiteral("DateEditFATTOIL"))->clear();  // an empty date keeps the stored one
    d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
  });
  EseguiEditorSpesa(&f, ModoEditorSpesa::Modifica);
  EXPECT_EQ(campo("DESCRIZIONE", spesa).toString(), QStringLiteral("Diritti di segreteria"));
  EXPECT_EQ(campo("UNITA", spesa).toString(), QStringLiteral("cad"));
  EXPECT_DOUBLE_EQ(campo("QUANTITA", spesa).toDouble(), 3);
  EXPECT_DOUBLE_EQ(campo("TOTALE", spesa).toDouble(), 45);
  EXPECT_EQ(campo("FATTOIL", spesa).toDate(), QDate(2021, 2, 1));
  // The analysis totals follow the edit: the one expense of the practice is now 45,00.
  EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("TextEditSPESE"))->text(), QStringLiteral("45,00"));
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(EditorSpese);

}  // namespace
}  // namespace prova
