#pragma once
// The register's document operations as the list's commands and menu run them:
// rights, questions and messages around the routines of OperazioniDocumento and the
// creation wizard. Registered at start-up by RegistraGestioneParcelle.

#include "feenotes/Ingressi.h"

namespace feenotes {

// The series a document is registered in from the register: a public administration
// with complete data takes 2; a private client the series shown when it is a single
// series other than 2, else the default; without complete data the series shown, or
// the default when all series are shown.
int SezionaleRegistrazioneRegistro(bool datiCompleti, const QString& tipoFatturaPA, int sezionaleMostrato,
                                   int sezionaleDefault);

EsitoOperazioneRegistro EseguiComandoRegistro(const OperazioneRegistro& o);
bool VoceRegistroVisibile(const OperazioneRegistro& o, QString* didascalia);

// Fills the entry routines of the fee notes this folder provides.
void RegistraGestioneParcelle();

}  // namespace feenotes
