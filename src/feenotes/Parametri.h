#pragma once
// "Parametri": the studio's defaults for new customer documents (PARAMETRI) and its
// identity for electronic invoices (INTESTAZIONE); in document mode the same
// controls edit one document's FATTURE row, with its split-payment box. And
// "Quote cassa previdenza": the pension-fund split of an associated studio over
// four funds, giving the weighted rate.

#include "platform/db/Table.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace feenotes {

class ParametriForm : public QDialog {
  Q_OBJECT
 public:
  explicit ParametriForm(qint64 documento, QWidget* parent = nullptr);
  ~ParametriForm() override;
  bool FormShow();

  qint64 nIDParcella = 0;
  db::Table TablePARAMETRI;          // the row the controls edit: PARAMETRI, or the document's FATTURE
  db::Table TablePARAMETRIGENERALI;  // the general row in document mode (ASSOCIATO, the general rate)
  db::Table TableINTESTAZIONE;
  db::Table TableTABELLAIVA;
  QTabWidget* PageControl;
  QCheckBox* CheckBoxSOCIOUNICO;
  QCheckBox* CheckBoxLIQUIDAZIONE;
  QPushButton* SpeedButtonCALCOLAALIQUOTA;
  QPushButton* ButtonCHIUDI;

  // The control bound to a field (its object name is the field's, after "DB").
  QWidget* controllo(const QString& campo) const { return controlli_.value(campo.toUpper()); }
  // The state rules after a field changed.
  void DBISAMTablePARAMETRIChange(const QString& campo);
  void SpeedButtonCALCOLAALIQUOTAClick();
  void ButtonCHIUDIClick();

 protected:
  void done(int r) override;

 private:
  QWidget* lega(QWidget* w, db::Table* t, const char* campo);
  db::Table& generale() { return nIDParcella > 0 ? TablePARAMETRIGENERALI : TablePARAMETRI; }
  QWidget* paginaParcelle();
  QWidget* paginaFatturaElettronica();
  void naturaCambiata(bool rappresentante);
  QHash<QString, QWidget*> controlli_;
  QHash<QString, QWidget*> etichette_;
  bool inCambio_ = false;
};

// The dialog on the general parameters (0) or on a document's.
void EseguiParametri(qint64 documento);

class QuoteCassaPrevForm : public QDialog {
  Q_OBJECT
 public:
  explicit QuoteCassaPrevForm(bool soloTipologie, QWidget* parent = nullptr);
  bool FormShow();
  bool lOnlyEditTipologie = false;
  double nResult = -1;
  db::Table TablePARAMETRI;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;
  void ButtonOKClick();
};

// The weighted fund rate after OK, -1 after "Annulla".
double EseguiQuoteCassaPrev(bool soloTipologie);

// The fund kinds (FatturaPA codes) with their descriptions, in the lists' order.
const QList<std::pair<QString, QString>>& TipiCassaPrevidenza();

}  // namespace feenotes
