#pragma once
// "Dati fornitore": when a received invoice names a supplier the registry already
// holds, the fields whose invoice value differs from the archive's are listed side
// by side and the ticked ones overwrite the archive's row on OK. A field empty in
// the invoice never overwrites; a difference of letter case is no difference.

#include "einvoice/DatiFatturaPA.h"

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTableWidget;

namespace db {
class Session;
}

namespace einvoice {

struct RigaConfronto {
  bool selezionato = true;
  QString descrizione;   // the field's caption
  QString campo;         // the SOGGETTI field
  QString origine;       // in the invoice
  QString destinazione;  // in the archive
};

// The differing fields, in the order of the comparison list, by the supplier's kind.
QList<RigaConfronto> ConfrontaFornitore(const Record& daFattura, const Record& archivio);

class ConfrontaDatiFatturaXMLForm : public QDialog {
 public:
  ConfrontaDatiFatturaXMLForm(QList<RigaConfronto> righe, const QString& fornitore, QWidget* parent = nullptr);
  const QList<RigaConfronto>& righe() const { return righe_; }

  QTableWidget* Grid = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

 private:
  QList<RigaConfronto> righe_;
};

// Builds the comparison of the supplier read from the invoice with the archive's
// supplier `codice`; with differences shows the dialog and, on OK, writes the
// ticked fields to that row in one statement. False when nothing was written.
bool EseguiConfrontaDatiFatturaXML(db::Session& dati, const Record& daFattura, qint64 codice, QWidget* parent = nullptr);

}  // namespace einvoice
