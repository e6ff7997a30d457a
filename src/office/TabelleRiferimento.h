#pragma once
// The reference tables at hand from the File menu: municipalities and postcodes,
// the archive's counters, the value lists (categories), the legal interest rates,
// the cadastral multipliers, the usufruct coefficients, the ISTAT indexes and
// their linking coefficients, and the revaluation between two dates. Each is a
// small modal dialog that edits its table in place; the system tables and the
// counters change only for an administrator (others see them read-only).

#include <QAbstractTableModel>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QVariant>

class QLineEdit;
class QTableView;
class QTreeWidget;
class QStackedWidget;
namespace shared {
class EditorData;
}

namespace db {
class Session;
}

namespace office {

// A column of a reference grid: its title, its field and its kind (A text, N
// decimal number, I whole number); `modificabile` false keeps it read-only.
struct ColonnaRiferimento {
  const char* titolo;
  const char* campo;
  char tipo;
  bool modificabile = true;
};

// The rows of one table as a grid model: a cell typed is written at once (bound
// values, by IDUNICO); a value that is not of the column's kind is refused with
// an Italian message and the cell keeps what it had.
class ModelloRiferimento : public QAbstractTableModel {
  Q_OBJECT
 public:
  ModelloRiferimento(db::Session* sessione, QString tabella, QList<ColonnaRiferimento> colonne, QString ordine,
                     bool solaLettura, QObject* parent = nullptr);
  bool carica();
  // Only the rows of `condizione` (bound values), e.g. one category type.
  void filtra(const QString& condizione, const QVariantList& valori);
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(righe_.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(colonne_.size()); }
  QVariant data(const QModelIndex& i, int ruolo) const override;
  bool setData(const QModelIndex& i, const QVariant& v, int ruolo) override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override;

  qint64 chiave(int riga) const { return riga >= 0 && riga < righe_.size() ? righe_[riga].first : 0; }
  QVariant valore(int riga, const char* campo) const;
  // A new row with these values (the others empty); its position, -1 on failure.
  int appendi(const QList<QPair<QString, QVariant>>& valori);
  bool elimina(int riga);
  bool solaLettura() const { return solaLettura_; }

 private:
  db::Session* sessione_;
  QString tabella_, ordine_, condizione_;
  QVariantList valori_;
  QList<ColonnaRiferimento> colonne_;
  bool solaLettura_;
  QList<QPair<qint64, QVariantList>> righe_;
};

// A grid dialog of the family: the municipalities, the multipliers, the usufruct
// coefficients, the ISTAT indexes, the linking coefficients.
class TabellaRiferimentoForm : public QDialog {
  Q_OBJECT
 public:
  enum class Tipo { Comuni, Moltiplicatori, Usufrutto, IndiciIstat, RaccordiIstat };
  explicit TabellaRiferimentoForm(Tipo tipo, QWidget* parent = nullptr);
  bool pronto() const { return modello_ != nullptr; }
  QTableView* Grid = nullptr;
  QLineEdit* EditRICERCA = nullptr;  // municipalities only
  ModelloRiferimento* modello() const { return modello_; }

  void AppendiComune();
  void EliminaComune();
  void Ricerca(const QString& testo);
  void AppendiAnno();
  void EliminaAnno();

 private:
  void comandi();
  Tipo tipo_;
  ModelloRiferimento* modello_ = nullptr;
};

// The counters of the archive (PROGRESSIVI, one row), written when the dialog closes.
class TabellaProgressiviForm : public QDialog {
  Q_OBJECT
 public:
  explicit TabellaProgressiviForm(QWidget* parent = nullptr);
  bool salva();  // false, with the message, when a counter is not a whole number
  QList<QLineEdit*> caselle;

 protected:
  void done(int r) override;

 private:
  bool solaLettura_ = true;
};

// The value lists by type: a tree of the fixed types, the values of the type chosen.
class TabellaCategorieForm : public QDialog {
  Q_OBJECT
 public:
  explicit TabellaCategorieForm(QWidget* parent = nullptr);
  QTreeWidget* TreeCATEGORIE = nullptr;
  QTableView* Grid = nullptr;
  ModelloRiferimento* modello() const { return modello_; }
  void Appendi();
  void Elimina();

 private:
  void mostraTipo();
  ModelloRiferimento* modello_ = nullptr;
};

// The legal interest rates: a tree of periods below their root, the period's details.
class TabellaTassoLegaleForm : public QDialog {
  Q_OBJECT
 public:
  explicit TabellaTassoLegaleForm(QWidget* parent = nullptr);
  QTreeWidget* TreePERIODI = nullptr;
  QLineEdit *EditNOME = nullptr, *EditVALIDADA = nullptr, *EditVALIDAA = nullptr, *EditTASSO = nullptr;
  void ModificaParametri();  // F2: the details become editable
  void DuplicaPeriodo();
  void EliminaPeriodo();
  bool salva();  // the details of the period shown; false with the message on bad input

 private:
  void carica(qint64 seleziona = 0);
  void mostra();
  qint64 corrente_ = 0;
  bool solaLettura_ = true;
};

// "Calcolo incremento ISTAT": the revaluation coefficient between two dates, whole
// and at 75 %.
class CalcolaIstatForm : public QDialog {
  Q_OBJECT
 public:
  explicit CalcolaIstatForm(QWidget* parent = nullptr);
  shared::EditorData *EditDATAINIZIO = nullptr, *EditDATAFINE = nullptr;
  QLineEdit *EditVARIAZIONE100 = nullptr, *EditVARIAZIONE75 = nullptr;
  void calcola();
};

void EseguiTabellaComuni();
void EseguiTabellaProgressivi();
void EseguiTabellaCategorie();
void EseguiTabellaTassoLegale();
void EseguiTabellaMoltiplicatori();
void EseguiTabellaUsufrutto();
void EseguiIndiciIstat();
void EseguiRaccordiIstat();
void EseguiCalcolaIstat();

}  // namespace office
