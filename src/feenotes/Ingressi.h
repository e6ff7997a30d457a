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

// A command of the register on its current document and series.
struct OperazioneRegistro {
  int posizione = 0;
  int tipoRegistro = 0;
  qint64 documento = 0;
  int sezionale = 1;  // 0 for all series
};
// What the register does after it: reads the list again, selects the new document
// and hosts the editor on it (recomputed, with the calculator or wizard of a tariff code).
struct EsitoOperazioneRegistro {
  bool rileggi = false;
  qint64 creato = 0;
  bool apriEditor = false;
  bool ricalcola = false;
  int tariffa = 0;
};

// A print of the register's lists (the document list, the schedules, the
// withholding and contribution lists, the sector-study prints), with the memory
// table of the documents it prints.
struct StampaElencoRegistro {
  enum Tipo {
    ElencoFatture,
    ScadenzarioContabile,
    ScadenzarioAvvisi,
    RitenuteAcconto,
    ContributiPrevidenziali,
    StudiSettore,
    DettaglioIncarichi,
    RiepilogoIsa
  };
  Tipo tipo = ElencoFatture;
  int tipoRegistro = 1;
  QString memoria;
  bool riepilogo = false;
  bool soloIncassati = false;
  bool tuttiISezionali = false;
  bool totaliDettagliati = false;
  bool conPratica = false;
  int tipoRiepilogo = 1;
  int righe = 0;  // the sector-study print: the rows of the list
};

struct Ingressi {
  // The decree wizards on a line: true when the line was completed. From the line
  // editor (`daDettaglio`) the line is kept when the wizard is closed unfinished.
  std::function<bool(qint64 documento, qint64 riga, bool schema, bool daDettaglio)> wizardDM1402012;
  std::function<bool(qint64 documento, qint64 riga, bool schema, bool variante2016, bool daDettaglio)> wizardDM1432013;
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
  // Empties the result record (the line editor does it whenever it closes).
  std::function<void()> svuotaRisultati;
  // The import of a practice's expenses and services: true when lines changed.
  std::function<bool(qint64 documento, qint64 pratica, qint64 cliente)> importaSpesePratica;
  // The electronic-invoice commands of a document by the editor's position (20 to 23).
  std::function<void(int posizione, qint64 documento)> fatturaElettronica;
  // The register's document operations, prints, exchange files and e-invoice
  // commands by the register's position: true when the list must be read again.
  std::function<bool(int posizione, int tipoRegistro, qint64 documento)> operazioneRegistro;
  // The document the last operation created (to select it in the list), 0 for none.
  std::function<qint64()> documentoCreato;
  // Writes the hand-back record of a stored line before its calculator reopens it.
  std::function<void(const QVariantMap&)> ritornaTariffa;
  // The sector-study tables: the picker on a page (0 activities, 1 specialist
  // areas, 2 client categories, 3 complementary data), the code chosen or empty;
  // the multiple assignment on a document (true when codes were assigned); whether
  // a client category's type is the surveyors' one (model YK03U).
  std::function<QString(int pagina)> tabellaStudiSettore;
  std::function<bool(qint64 documento)> studiSettoreMulti;
  std::function<bool(const QString& tipo)> clientelaGeometri;
  // The prints of the register's lists (their owners register them).
  std::function<void(const StampaElencoRegistro&)> stampaElenco;
  // The register's operations with the series it shows and what it opens after;
  // when set, the register calls it in place of operazioneRegistro.
  std::function<EsitoOperazioneRegistro(const OperazioneRegistro&)> operazioneRegistroSezionale;
  // Whether an entry of the list's menu (VoceRegistro) is shown for the document, and its caption.
  std::function<bool(const OperazioneRegistro&, QString* didascalia)> voceRegistroVisibile;
};

Ingressi& ingressi();

// The calls, each with its message when the routine is missing.
bool EseguiWizardDM1402012(qint64 documento, qint64 riga, bool schema, bool daDettaglio = false);
bool EseguiWizardDM1432013(qint64 documento, qint64 riga, bool schema, bool variante2016, bool daDettaglio = false);
bool EseguiWizardParcella(qint64 documento);
bool EseguiSelezioneAcconti(qint64 documento);
bool EseguiStampaParcella(qint64 documento, int sezionale, bool soloRegistrazione);
bool EseguiImportaSpesePratica(qint64 documento, qint64 pratica, qint64 cliente);
void EseguiFatturaElettronica(int posizione, qint64 documento);
bool EseguiOperazioneRegistro(int posizione, int tipoRegistro, qint64 documento);
bool CallTariffario(int codice, qint64 idTariffa, bool nuovo, bool standAlone);
bool EseguiStampaElencoRegistro(const StampaElencoRegistro& s);

// Names of the tariffs by code, as the lists show them.
QString NomeTariffario(int codice);

}  // namespace feenotes
