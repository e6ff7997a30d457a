/*
 * Connects the fee notes to the rest of the program through function objects that other areas
 * call. registraServizi fills the shared service tables with lambdas and functions, which look up
 * the main window or the accounting service when they are called, not when they are registered.
 * VociStrumenti returns its entries to the caller instead of registering them.
 * EseguiDettaglioParcella is both called directly and lent to the accounting pages.
 */
#include "feenotes/ServiziParcelle.h"

#include "feenotes/AnnotazioniParcelle.h"
#include "feenotes/CostantiParcella.h"
#include "feenotes/Numerazione.h"
#include "feenotes/Parcella.h"
#include "feenotes/Parametri.h"
#include "feenotes/RegistroFatture.h"
#include "feenotes/Sezionali.h"
#include "feenotes/gestione/ComandiRegistro.h"
#include "feenotes/gestione/IncassoParcella.h"
#include "feenotes/gestione/SchemiParcelle.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dati/Globali.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziPagineContabili.h"

#include <QDialog>
#include <QVBoxLayout>

namespace feenotes {

namespace {

// Kinds the subjects page asks for: 1 fee note, 2 advice note, 3 credit note.
QString tipoDaNumero(int tipo) {
  // An unknown number gives an empty text, which nuovoDocumento takes as a refusal.
  switch (tipo) {
    case 1: return QString::fromUtf8(ParcellaEmessa);
    case 2: return QString::fromUtf8(AvvisoParcella);
    case 3: return QString::fromUtf8(NotaCreditoCliente);
    default: return {};
  }
}

}  // namespace

// Does nothing without a main window or with a key of 0 or less. The layout and the editor belong
// to the dialog on the stack and are destroyed with it.
void EseguiDettaglioParcella(qint64 documento) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || documento <= 0) return;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("DettaglioParcellaDialog"));
  d.setWindowTitle(QStringLiteral("Dettaglio parcella"));
  auto* l = new QVBoxLayout(&d);
  auto* editor = new ParcellaForm(&d);
  // The document and the hidden top panel are set before FormShow, which is the call that starts
  // the editor.
  editor->nIDParcella = documento;
  editor->lPanelTOPVisible = false;
  l->addWidget(editor);
  d.resize(1000, 640);
  // When FormShow refuses, the window is never displayed and FormDestroy is not called.
  // FormDestroy pairs only with a successful FormShow.
  if (!editor->FormShow()) return;
  d.exec();
  editor->FormDestroy();
}

// In each entry the comma operator drops whatever the opened form returns and hands back the
// constant after it: true for the parameters and the two tables, false for the two annotation
// archives and the templates.
QList<QPair<QString, std::function<bool()>>> VociStrumenti() {
  return {{QStringLiteral("btnAnnotazioniParcelle"),
           [] { return EseguiAnnotazioniParcelle(true, ArchivioAnnotazioni), false; }},
          {QStringLiteral("btnOggettiPrestazioniParcelle"),
           [] { return EseguiAnnotazioniParcelle(true, ArchivioOggetti), false; }},
          {QStringLiteral("btnParametri"), [] { return EseguiParametri(0), true; }},
          {QStringLiteral("btnTabellaProgressiviAnnuali"), [] { return EseguiTabellaProgressiviAnnuali(), true; }},
          {QStringLiteral("btnTabellaSezionali"), [] { return EseguiTabellaSezionali(), true; }},
          {QStringLiteral("btnSchemiParcella"), [] { return EseguiSchemiParcelle(true), false; }}};
}

void registraServizi() {
  // The booking of an issue, inside the numbering's transaction, when accounting lends it.
  ImpostaRegistrazioneContabile([](db::Session& d, const DatiEmissione& e, QString* err) {
    // The service is looked up at each issue, so accounting may register after the fee notes.
    // While it is empty the result is true and the issue goes through without a booking. Otherwise
    // a false from it is passed on to the numbering.
    const auto& f = shared::ServiziAree::contabilita().registraEmissioneParcella;
    return !f || f(d, e.documento, err);
  });
  registraPagineParcelle();
  RegistraGestioneParcelle();
  shared::ServiziAree::azioniRecord().nuovoDocumento = [](int tipo, qint64 soggetto, int anno, bool ritenuta) -> qint64 {
    shared::DatiMainForm* m = shared::MainForm();
    const QString testo = tipoDaNumero(tipo);
    // 0 stands for no document created, either because there is no main window or because the kind
    // is not 1, 2 or 3.
    if (!m || testo.isEmpty()) return 0;
    shared::DatiNuovoDocumento d;
    d.tipoDocumento = testo;
    d.cliente = soggetto;
    d.anno = anno;
    d.ritenuta = ritenuta;
    return shared::NuovoDocumento(m->SessionDATA, d);
  };
  // What the accounting pages and the practice form open of the fee notes.
  shared::ServiziPagineContabili& p = shared::ServiziAree::pagineContabili();
  p.dettaglioParcella = EseguiDettaglioParcella;
  // The record serves as input and output. If the user does not confirm, it is left exactly as it
  // came. If he does, amount, account, due date and collection date are replaced and the allowance
  // is filled in, while the document and the credit-note flag are only read.
  p.eseguiIncassoParcella = [](shared::DatiIncassoParcella& d) {
    const EsitoIncasso e = EseguiIncassoParcella(d.importo, d.conto, d.scadenza, d.documento, d.notaCredito, d.dataIncasso);
    if (!e.confermato) return false;
    d.importo = e.importo;
    d.abbuono = e.abbuono;
    d.conto = e.conto;
    d.scadenza = e.scadenza;
    d.dataIncasso = e.data;
    return true;
  };
}

}  // namespace feenotes
