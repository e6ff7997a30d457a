#pragma once
// Engagement documents: the accompanying sheet of fee notes sent for liquidation
// and the professional engagements, filled in the record DOCUMENTO on one page per
// kind and composed from the installation's templates. A new engagement can take
// an outgoing protocol: its register row keeps the whole record as text, so the
// engagement can be reopened from the register and composed again.

#include "platform/db/Table.h"

#include <QDialog>
#include <QString>
#include <QVariantMap>

class QFormLayout;
class QLineEdit;
class QStackedWidget;
class QTabWidget;

namespace office {

// The dialog caption of a kind (1 to 6), also the start of the file name.
QString TitoloDocumentoIncarico(int tipo);
// The template of a kind, below the models folder ("VQT/…", "DISCIPLINARI/…").
QString ModelloDocumentoIncarico(int tipo);

// The record as the register row stores it: name "#t#" value "#c#" for every field
// in order. Dates are written yyyy-MM-dd and decimals with "."; "#t#", "#c#" and
// the escape "#e#" inside a value are written "#e#t#", "#e#c#", "#e#e#".
// PROTOCOLLO carries `protocollo`.
QString DatiIncaricoInTesto(const db::Table& documento, const QString& protocollo);
// Back into the record's current row (a row is appended when there is none): every
// known field present in the text; older texts with Italian dates and decimals read
// too. False with the reason when the row cannot be written.
bool CaricaDatiIncarico(db::Table& documento, const QString& testo, QString* errore = nullptr);

// Values derived from others (written into the current row, in edit).
QString ModalitaCompensi(bool opzioneA, bool opzioneB);  // "OPZIONEAB", "OPZIONEA", "OPZIONEB" or empty
double PercentualeMassimale(double importoOpera);          // 20 above 5.000.000, else 10
QString CodiceAllegati(bool specifiche, bool privacy, bool documenti, bool preventivo);  // "1010"

class ComponiDocumentiVQTForm : public QDialog {
  Q_OBJECT
 public:
  // With `tabellaDelChiamante` the record is the caller's memory table DOCUMENTO
  // (the assignment wizard's), read as it stands and left to its owner.
  ComponiDocumentiVQTForm(int tipo, bool nuovo, qint64 soggetto, QString datiIncarico, qint64 fattura,
                          QWidget* parent = nullptr, bool tabellaDelChiamante = false);
  ~ComponiDocumentiVQTForm() override;

  // Whether the tables and the record opened (the dialog says why when not).
  bool pronto() const { return pronto_; }
  // "Componi": true when a document was composed (the dialog then closes).
  bool ButtonCOMPONIClick();
  // The composition without the dialog, on a record filled by the caller.
  bool ComponiDiretto(const QVariantMap& record);
  const QString& fileComposto() const { return composto_; }
  const QString& protocollo() const { return protocollo_; }

  // The tables the composer reads through this form, by object name.
  db::Table TableDOCUMENTO, TableSOGGETTI, TableUTENTI, TableINTESTAZIONE, TableFATTURE;
  struct Riga;  // one control of a page's description

 private:
  bool apriTabelle();
  void creaRecord();
  // One builder per page, one per part of a page.
  QWidget* costruisciPagina(int tipo);
  void righeCliente(QWidget* pagina, QFormLayout* f, int tipo);
  void aggiungiRighe(QWidget* pagina, QFormLayout* f, int tipo, const Riga* righe, int n);
  QWidget* editore(QWidget* pagina, const Riga& r, int tipo);
  void costruisciOpzioni(QWidget* pagina, QFormLayout* f);
  void collegaRegole();
  void regola(const QString& campo);
  void scrivi(const QString& campo, const QVariant& valore);
  void scegliCliente(int tipo);
  void impostaCliente(qint64 codice);
  void prelevaDaPreventivo(const QString& destinazione);
  QString protocollaIncarico();
  bool componi(const QString& cartella);

  int nTipo;
  bool lNuovo;
  qint64 nIDSoggetto, nIDFattura;
  QString cDatiIncarico;
  bool pronto_ = false, caricando_ = false;
  bool delChiamante_ = false, recordProprio_ = true;
  QString composto_, protocollo_;
  QStackedWidget* Pagine = nullptr;
  QTabWidget* TabOPZIONI = nullptr;
};

// The dialog of a kind, shown modally: new (the client given) or reopened from a
// register row's stored record. True when a document was composed.
bool EseguiComponiDocumentiVQT(int tipo, bool nuovo, qint64 soggetto, const QString& datiIncarico, qint64 fattura);
// Kinds 2 to 6 composed without the dialog from the assignment wizard's record.
bool ComponiDocumentoIncarico(int tipo, const QVariantMap& record);

}  // namespace office
