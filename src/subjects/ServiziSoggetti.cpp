#include "subjects/ServiziSoggetti.h"

#include "shared/SelectSoggetti.h"
#include "shared/ServiziAree.h"
#include "subjects/DescrizioniSoggetto.h"
#include "subjects/PaginaSoggetti.h"
#include "subjects/fiscalcode/CodiceFiscale.h"
#include "subjects/ricerca/PaginaRicerca.h"

namespace subjects {

void registraServizi() {
  shared::ServiziAree::registraCalcoloCodiceFiscale([](const shared::DatiCodiceFiscale& dati) {
    CodiceFiscale cf;
    cf.setDataSetCOMUNI(dati.comuni);
    cf.setCognome(dati.cognome);
    cf.setNome(dati.nome);
    cf.setLuogodiNascita(dati.luogoNascita);
    cf.setSesso(dati.sesso);
    if (dati.dataNascita.isValid()) cf.setDatadiNascita(dati.dataNascita.toString(QStringLiteral("dd/MM/yyyy")));
    return cf.Calcola();
  });
  shared::ServiziAree::registraVerificaCodiceFiscale([](const QString& codice) {
    CodiceFiscale cf;
    cf.setCodice(codice);
    cf.Verifica();
    return cf.Valido();
  });
  // The picker describes a legal representative as the subjects registry does.
  shared::SelectSoggettiForm::descrizioneLegale() = [](db::Table& t) { return ComponiDescrizioneSoggetto(false, t); };
  registraPaginaSoggetti();
  ricerca::registraPaginaRicerca();
}

}  // namespace subjects
