#pragma once
// Entry routines of the dialogs the fee notes open but other parts of the program
// provide: the decree wizards, the creation wizard, the advance-notes picker, the
// print dialog and the tariff calculators by tariff code. Each is registered at
// start-up by its owner; one that is not there yet answers with a plain message and
// does nothing, so its menu item stays and says why.

#include <QString>
#include <QVariantMap>
#include <functional>

namespace feenotes {

struct Ingressi {
  // The decree wizards on a line: true when the line was completed.
  std::function<bool(qint64 documento, qint64 riga, bool schema)> wizardDM1402012;
  std::function<bool(qint64 documento, qint64 riga, bool schema, bool variante2016)> wizardDM1432013;
  // The creation wizard on an existing document ("calcolo a ritroso"): true when it
  // changed the lines, so the totals must run.
  std::function<bool(qint64 documento)> wizardParcella;
  // The advance notes a balance note deducts: true when they changed.
  std::function<bool(qint64 documento)> selezioneAcconti;
  // The print dialog; with `soloRegistrazione` it only registers the document.
  std::function<void(qint64 documento, int sezionale, bool soloRegistrazione)> stampaParcella;
  // The calculator of a tariff code 1 to 8: true on "Importa" (result in RISULTATI).
  std::function<bool(int codice, qint64 idTariffa, bool nuovo, bool standAlone)> tariffario;
  // The result record the calculator left, field name (upper case) to value.
  std::function<QVariantMap()> risultati;
};

Ingressi& ingressi();

// The calls, each with its message when the routine is missing.
bool EseguiWizardDM1402012(qint64 documento, qint64 riga, bool schema);
bool EseguiWizardDM1432013(qint64 documento, qint64 riga, bool schema, bool variante2016);
bool EseguiWizardParcella(qint64 documento);
bool EseguiSelezioneAcconti(qint64 documento);
bool EseguiStampaParcella(qint64 documento, int sezionale, bool soloRegistrazione);
bool CallTariffario(int codice, qint64 idTariffa, bool nuovo, bool standAlone);

// Names of the tariffs by code, as the lists show them.
QString NomeTariffario(int codice);

}  // namespace feenotes
