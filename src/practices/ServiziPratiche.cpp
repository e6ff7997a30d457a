/*
 * Plugs the practices area into the rest of the program: menu commands go into
 * shared::RegistroVoci, named routines into the practice form's wiring, and callbacks into the
 * structs of shared::ServiziAree. Almost nothing is worked out here; the entries forward to the
 * area's own functions, some after a permission check. registraServizi() is the entry point and
 * also runs the registrars that other units of the area supply.
 */
#include "practices/ServiziPratiche.h"

#include "practices/economia/DialoghiPratica.h"
#include "practices/economia/EconomiaPratica.h"
#include "practices/economia/ImposteLocazione.h"
#include "practices/economia/PaginaPerizia.h"
#include "practices/economia/StampePratica.h"
#include "practices/economia/TabellaUfficiForm.h"
#include "practices/elenchi/RegistraStampe.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/ComandiRighe.h"
#include "practices/form/DocumentiPratica.h"
#include "practices/form/SceltePratica.h"
#include "practices/form/PraticaForm.h"
#include "practices/registro/ImputaSpese.h"
#include "practices/registro/RegistroPratiche.h"
#include "practices/routines/ArchivioPratica.h"
#include "practices/routines/RighePratica.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/moduli/Pagina.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"

#include <QComboBox>
#include <QLineEdit>

namespace practices {

// Declared by hand: a change of its name or parameters at the definition shows up only when
// linking.
void registraRoutineIter();  // form/IterPratica.cpp

namespace {
// Both routines find their widget by object name and do nothing on a form that has none of that
// name.
void registraRoutineTesti() {
  CablaggioPratica::registraRoutine(QStringLiteral("TestoUfficioTecnico"), [](TPraticaForm& f, const QString&) {
    auto* e = f.findChild<QLineEdit*>(QStringLiteral("ButtonEditUFFICIOTECNICO"));
    const QString t = TestoUfficioTecnico(f.TablePRATICHE);
    // An empty text leaves the field as it is, so the routine never blanks what is already there.
    if (e && !t.isEmpty()) e->setText(t);
  });
  // The sub-state means something only while the practice is in progress.
  CablaggioPratica::registraRoutine(QStringLiteral("CambiaStatoPratica"), [](TPraticaForm& f, const QString&) {
    // The state is compared as text: "1" shows the combo, and any other value, a null included,
    // hides it.
    if (auto* c = f.findChild<QComboBox*>(QStringLiteral("ComboBoxSOTTOSTATO")))
      c->setVisible(f.TablePRATICHE.value(QStringLiteral("STATO")).toString() == QLatin1String("1"));
  });
}
}  // namespace

void registraServizi() {
  // The practices' tables of the main window's File menu.
  shared::RegistroVoci::registra(QStringLiteral("btnTabellaASL"), [] {
    EseguiArchiviASL(nullptr);
    return false;
  });
  shared::RegistroVoci::registra(QStringLiteral("btnArchivioUffici"), [] {
    // Not a search, so the table opens for browsing and editing; filter 0 is outside the kinds 1
    // to 5 and leaves none of them out.
    EseguiTabellaUffici(false, QString(), 0);
    return false;
  });
  // The tools' multi-practice entry of times and expenses, for who may impute them.
  shared::RegistroVoci::registra(QStringLiteral("btnImputazioneMultiplaSpesePrestazioni"), [] {
    // Looked up at the click, not at registration, so the area that supplies the function may
    // register later. While it is unset, or without the permission, the click does nothing.
    const auto& multiplo = shared::ServiziAree::azioniRecord().inputMultiploOre;
    if (multiplo && shared::UtenteAbilitato(shared::FunzioneImputazionePrestazioniIter, 1)) multiplo();
    return false;
  });
  registraComandiRighe();
  registraAppuntiPratica();
  registraDocumentiPratica();
  registraScelte();
  registraStampePratica();
  registraRoutineIter();
  registraRoutineTesti();
  registraRegistroPratiche();
  registraImputaSpese();
  registraRoutineEconomia();
  registraRoutineLocazione();
  registraRoutinePerizia();
  registraStampeFissePratica();
  // The function is overloaded, so its bare name could not be assigned; the lambda selects the
  // version that takes only the practice.
  shared::ServiziAree::pratiche().aggiornaSaldoDovutoPratica = [](qint64 pratica) { return AggiornaSaldoDovutoPratica(pratica); };
  // The accounting refreshes it after a collection, in its own transaction.
  shared::ServiziAree::contabilita().aggiornaSaldoDovutoPratica = [](db::Session& dati, qint64 pratica, QString* errore) {
    return AggiornaSaldoDovutoPratica(dati, pratica, errore);
  };
  shared::ServiziAree::pratiche().totaleAcconti = [](const QString& cartella, qint64 pratica) {
    return TotaleAcconti(cartella, pratica);
  };
  shared::ServiziAree::pratiche().tabellaUffici = EseguiTabellaUffici;
  shared::ServiziAree::pratiche().archiviASL = EseguiArchiviASL;
  shared::ServiziAree::pratiche().viewImg = EseguiViewImg;
  // Gives 0 when there is no main form, a permission is missing or the insertion fails; only a
  // failed insertion shows a message.
  shared::ServiziAree::pratiche().inserisciVoceRegistroPratica = [](qint64 pratica, qint64 padre) -> qint64 {
    shared::DatiMainForm* m = shared::MainForm();
    if (!m || !shared::UtenteAbilitato(shared::FunzioneGestionePratiche, 3) ||
        !shared::UtenteAbilitato(shared::FunzioneRegistroAzioni, 3))
      return 0;
    // While the current-user table is closed, the entry is passed on with user 0.
    const qint64 utente = m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
    QString errore;
    const qint64 k = InserisciVoceRegistroPratica(m->SessionDATA, pratica, padre, utente, &errore);
    if (!k) shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere la voce del registro"), errore);
    return k;
  };
  // The date is part of the callback's signature but plays no part in the number.
  shared::ServiziAree::pratiche().numeroArchivioPratica = [](const QDate&) {
    return NumeroArchivioPratica(QStringLiteral("PRATICHE"));
  };
}

}  // namespace practices
