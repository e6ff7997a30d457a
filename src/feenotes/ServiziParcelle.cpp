#include "feenotes/ServiziParcelle.h"

#include "feenotes/AnnotazioniParcelle.h"
#include "feenotes/CostantiParcella.h"
#include "feenotes/Numerazione.h"
#include "feenotes/Parametri.h"
#include "feenotes/RegistroFatture.h"
#include "feenotes/Sezionali.h"
#include "feenotes/gestione/ComandiRegistro.h"
#include "feenotes/gestione/SchemiParcelle.h"
#include "shared/DocumentiParcella.h"
#include "shared/Globali.h"
#include "shared/ServiziAree.h"
#include "shared/ServiziContabilita.h"

namespace feenotes {

namespace {

// Kinds the subjects page asks for: 1 fee note, 2 advice note, 3 credit note.
QString tipoDaNumero(int tipo) {
  switch (tipo) {
    case 1: return QString::fromUtf8(ParcellaEmessa);
    case 2: return QString::fromUtf8(AvvisoParcella);
    case 3: return QString::fromUtf8(NotaCreditoCliente);
    default: return {};
  }
}

}  // namespace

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
    const auto& f = shared::ServiziAree::contabilita().registraEmissioneParcella;
    return !f || f(d, e.documento, err);
  });
  registraPagineParcelle();
  RegistraGestioneParcelle();
  shared::ServiziAree::azioniRecord().nuovoDocumento = [](int tipo, qint64 soggetto, int anno, bool ritenuta) -> qint64 {
    shared::DatiMainForm* m = shared::MainForm();
    const QString testo = tipoDaNumero(tipo);
    if (!m || testo.isEmpty()) return 0;
    shared::DatiNuovoDocumento d;
    d.tipoDocumento = testo;
    d.cliente = soggetto;
    d.anno = anno;
    d.ritenuta = ritenuta;
    return shared::NuovoDocumento(m->SessionDATA, d);
  };
}

}  // namespace feenotes
