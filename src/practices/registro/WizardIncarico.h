#pragma once
// The professional-assignment wizard's rules: which pages each of the five models
// shows, the defaults a model writes into the engagement record, the label of a fee
// document, and the data taken from an estimate, advice note or fee note (its
// subject line, its numbered service lines, for the super-bonus model the decree
// services chosen on a line, and its amounts). The engagement record is a map of
// the DOCUMENTO fields.

#include "platform/db/Table.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWizard>

class QComboBox;
class QFormLayout;
class QLabel;
class QWizardPage;

namespace db {
class Session;
}

namespace shared {
class LegameCampo;
}

namespace practices {

// The model codes in the chooser's order; the composer's kind is the position plus 2.
const QStringList& ModelliIncarico();
int TipoComposizioneIncarico(const QString& modello);

// The wizard's pages, in their order.
enum class PaginaIncarico { Setup, Oggetto, Descrizione, CompensiST, CompensiGM, CompensiAI, AltriGM, AltriAI };
QList<PaginaIncarico> PagineIncarico(const QString& modello);

// The model the wizard starts on: "SP" for the super-bonus action, "AI" for an
// architect or engineer, else "GM".
QString ModelloInizialeIncarico(bool superBonus, const QString& titoloProfessionale);

// The defaults a model writes; the upper bound of VARIAZMAGGONOROSITA (0 = none).
void DefaultModelloIncarico(QVariantMap& documento, const QString& modello);
double MassimoVariazioneIncarico(const QString& modello);

// PERCMASSIMALE after IMPORTOPRESUNTOOPERA; MODALITADETERMINAZIONECOMPENSI after
// the two options; CASO1 / CASO2 after their check boxes.
double PercentualeMassimale(double importoPresuntoOpera);
QString ModalitaCompensi(bool opzioneA, bool opzioneB);
void ImpostaCasiIncarico(QVariantMap& documento);

// "Preventivo n. 4 del 03-02-2024", or "… del …" for a document not yet numbered;
// empty when the document is not found.
QString EtichettaDocumentoIncarico(db::Session& dati, qint64 idFattura);

// What the taking routine fills.
enum class DestinazionePrelievo { Oggetto, Descrizione, Importo, ImportoEDescrizione };
// Takes the data of document `idFattura` into `documento`; `decreto` holds the
// TAVOLAZ1 and TAVOLAZ2 tables of the services decree (may be the same session).
void PrelevaDaDocumentoIncarico(db::Session& dati, db::Session* decreto, qint64 idFattura, DestinazionePrelievo d,
                                const QString& modello, QVariantMap& documento);


// "Autocomposizione incarico professionale (Legge 4 agosto 2017, n. 124)": the pages
// of the chosen model, every control bound to the engagement record.
class TWizardIncaricoForm : public QWizard {
 public:
  TWizardIncaricoForm(qint64 soggetto, qint64 fattura, bool superBonus, QWidget* parent = nullptr);
  ~TWizardIncaricoForm() override;

  // The record's row as it stands (empty once "Fine" closed the table).
  QVariantMap documento() const;
  QString modello() const;
  void impostaModello(const QString& modello);
  qint64 idFattura() const { return nIDFattura; }
  int nextId() const override;
  bool validateCurrentPage() override;
  void accept() override;
  bool eventFilter(QObject* o, QEvent* e) override;

  db::Table TableDOCUMENTO;  // the engagement record, every control bound to it
  QComboBox* cxImageComboBoxMODELLO = nullptr;
  QLabel* LabelPREVENTIVO = nullptr;

 private:
  struct Controllo;
  // The builders of the pages.
  void costruisci();
  QWizardPage* nuovaPagina(PaginaIncarico p);
  void righeSetup(QWizardPage* pagina, QFormLayout* f);
  void rigaPreleva(QWizardPage* pagina, QFormLayout* f, PaginaIncarico p);
  QWidget* creaEditore(QWizardPage* pagina, const Controllo& c);
  shared::LegameCampo* aggiungiControllo(QWizardPage* pagina, QFormLayout* f, Controllo* c);
  void rigaPreventivo(QWizardPage* pagina, QFormLayout* f);
  bool creaRecord();
  void scriviCampo(const QString& campo, const QVariant& valore);
  void scriviMappa(const QVariantMap& valori);
  void registra();  // posts the record's pending edit
  void daEditore(QWidget* editore, const QString& campo);  // an editor changed its value
  void regole(const QString& campo);  // the fields that follow the one written
  void prelevaTempiSvolgimento();
  void abilita();  // the controls that hang on another one
  void cambioModello();
  void preleva(DestinazionePrelievo d, const QString& tipoDocumento);
  void impostaSoggetto(qint64 soggetto);

  qint64 nIDSoggetto = 0, nIDFattura = 0;
  bool lSuperBonus = false;
  QList<Controllo*> controlli_;
};

// Shows the wizard modally; `fattura` is the caller's fee document (0 = none).
void EseguiWizardIncarico(qint64 soggetto, qint64 fattura, bool superBonus);

}  // namespace practices
