#include "practices/ServiziPratiche.h"

#include "practices/economia/DialoghiPratica.h"
#include "practices/economia/EconomiaPratica.h"
#include "practices/economia/ImposteLocazione.h"
#include "practices/economia/TabellaUfficiForm.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/ComandiRighe.h"
#include "practices/form/DocumentiPratica.h"
#include "practices/form/SceltePratica.h"
#include "practices/form/PraticaForm.h"
#include "practices/registro/RegistroPratiche.h"
#include "practices/routines/ArchivioPratica.h"
#include "shared/ServiziAree.h"

#include <QComboBox>
#include <QLineEdit>

namespace practices {

void registraRoutineIter();  // form/IterPratica.cpp

namespace {
void registraRoutineTesti() {
  CablaggioPratica::registraRoutine(QStringLiteral("TestoUfficioTecnico"), [](TPraticaForm& f, const QString&) {
    auto* e = f.findChild<QLineEdit*>(QStringLiteral("ButtonEditUFFICIOTECNICO"));
    const QString t = TestoUfficioTecnico(f.TablePRATICHE);
    if (e && !t.isEmpty()) e->setText(t);
  });
  // The sub-state means something only while the practice is in progress.
  CablaggioPratica::registraRoutine(QStringLiteral("CambiaStatoPratica"), [](TPraticaForm& f, const QString&) {
    if (auto* c = f.findChild<QComboBox*>(QStringLiteral("ComboBoxSOTTOSTATO")))
      c->setVisible(f.TablePRATICHE.value(QStringLiteral("STATO")).toString() == QLatin1String("1"));
  });
}
}  // namespace

void registraServizi() {
  registraComandiRighe();
  registraAppuntiPratica();
  registraDocumentiPratica();
  registraScelte();
  registraRoutineIter();
  registraRoutineTesti();
  registraRegistroPratiche();
  registraRoutineEconomia();
  registraRoutineLocazione();
  shared::ServiziAree::pratiche().aggiornaSaldoDovutoPratica = AggiornaSaldoDovutoPratica;
  shared::ServiziAree::pratiche().totaleAcconti = [](const QString& cartella, qint64 pratica) {
    return TotaleAcconti(cartella, pratica);
  };
  shared::ServiziAree::pratiche().tabellaUffici = EseguiTabellaUffici;
  shared::ServiziAree::pratiche().archiviASL = EseguiArchiviASL;
  shared::ServiziAree::pratiche().viewImg = EseguiViewImg;
  shared::ServiziAree::pratiche().numeroArchivioPratica = [](const QDate&) {
    return NumeroArchivioPratica(QStringLiteral("PRATICHE"));
  };
}

}  // namespace practices
