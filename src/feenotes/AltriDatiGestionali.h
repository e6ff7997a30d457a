#pragma once
// "Altri dati gestionali per fatturazione elettronica": the rows an electronic
// invoice carries for one line (type code, text, number, date), kept in the line's
// ALTRIDATIGESTIONALI as text rows separated by CR LF, each of four values
// separated by tabs (the number and the date in the Italian format).

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QTableWidget;

namespace feenotes {

// Rows of the text (empty rows and empty values kept), each cut or padded to four values.
QList<QStringList> RigheAltriDati(const QString& testo);
QString TestoAltriDati(const QList<QStringList>& righe);

class AltriDatiGestionaliForm : public QDialog {
  Q_OBJECT
 public:
  explicit AltriDatiGestionaliForm(const QString& testo, QWidget* parent = nullptr);
  QString cResult;
  QTableWidget* Grid;

  void appendi();
  void elimina();
  void conferma();
};

// The text after the dialog; the given one when it was cancelled.
QString EseguiAltriDatiGestionali(const QString& testo);

}  // namespace feenotes
