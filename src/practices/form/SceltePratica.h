#pragma once
// The practice's five small pickers: the linked parcels of a property, open or
// recompose a stored document, the works of a D.I.A./S.C.I.A. building practice, the
// wording of the landscape constraints and the additional firms of the works.

#include <QDialog>
#include <QString>

#include "platform/db/Table.h"

class QTableWidget;
class QTreeWidget;

namespace practices {

// "Particella graffate": the lines sheet-tab-parcel-tab-sub, CR LF between them.
class TParticelleGraffateForm : public QDialog {
  Q_OBJECT
 public:
  explicit TParticelleGraffateForm(const QString& graffati, QWidget* parent = nullptr);
  QString cGraffati;
  bool lResult = false;
  QTableWidget* griglia() const { return griglia_; }
  void appendi();
  void elimina();
  void ButtonOKClick();

 private:
  QTableWidget* griglia_ = nullptr;
};

// "Conferma": 0 cancel, 1 open, 2 recompose ("Crea" for the succession export).
class TRicomponiForm : public QDialog {
  Q_OBJECT
 public:
  explicit TRicomponiForm(bool successione, QWidget* parent = nullptr);
  int nRisultato = 0;
};

// "Interventi D.I.A./S.C.I.A.": the works of the building practice ticked in place.
class TSelectInterventiDIAForm : public QDialog {
  Q_OBJECT
 public:
  TSelectInterventiDIAForm(db::Table& interventi, QWidget* parent = nullptr);
  QString cResult = QStringLiteral("ANNULLA");
  QTableWidget* griglia() const { return griglia_; }
  void cambiaSelezione(int riga);
  void ButtonOKClick();

 private:
  db::Table& interventi_;
  QTableWidget* griglia_ = nullptr;
};

// "Vincoli di cui al D. Lgs. n. 42 del 22 gennaio 2004": five wordings.
class TSelectVincoliForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSelectVincoliForm(QWidget* parent = nullptr);
  QString cResult = QStringLiteral("ANNULLA");
  QTableWidget* griglia() const { return griglia_; }
  void ButtonOKClick();

 private:
  QTableWidget* griglia_ = nullptr;
};

// "Imprese aggiuntive": the firms of PRATICHE.IDIMPRESEAGGIUNTIVE, written back on OK.
class TImpreseAggiuntiveForm : public QDialog {
  Q_OBJECT
 public:
  TImpreseAggiuntiveForm(db::Table& pratica, QWidget* parent = nullptr);
  db::Table& DBISAMTablePRATICA;
  QTreeWidget* albero() const { return albero_; }
  void aggiungi(qint64 soggetto);
  void elimina();
  void ButtonOKClick();

 private:
  QTreeWidget* albero_ = nullptr;
};

// The wordings of the constraints, in the dialog's order.
const QStringList& TestiVincoli();
// A firm's line in the list, and its block in PRATICHE.IMPRESEAGGIUNTIVE.
QString RigaImpresa(const db::Table& soggetti);
QString BloccoImpresa(const db::Table& soggetti, bool trattino);

bool EseguiParticelleGraffate(QString& graffati);
int EseguiRicomponi(bool successione);
QString EseguiSelectInterventiDIA(db::Table& interventi);
QString EseguiSelectVincoli();
void EseguiImpreseAggiuntive(db::Table& pratica);
// Plugs the pickers into the practice form's buttons.
void registraScelte();

}  // namespace practices
