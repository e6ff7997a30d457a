#pragma once
// "Dettaglio movimento contabile": the modal editor of one journal entry. At least
// 50 lines (an entry with more shows its rows plus one), each an account or a
// client/supplier with its side and amount; "Conferma" checks the entry and writes
// it in one transaction (ScriviMovimento). A printed entry opens read-only.

#include "shared/moduli/FormModifica.h"
#include "accounting/editori/Editori.h"
#include "accounting/editori/MovimentoContabile.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace shared {
class EditorData;
}  // namespace shared

namespace db {
class Session;
}

namespace accounting {

class RigheMovimentoModello : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Colonna { Soggetto, Codice, Descrizione, Segno, Importo, NumeroColonne };
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(righe_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : NumeroColonne; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  void imposta(const QVector<RigaEditorMovimento>& righe, int minimo);
  const QVector<RigaEditorMovimento>& righe() const { return righe_; }
  void impostaRiga(int riga, const RigaEditorMovimento& r);
  void impostaSolaLettura(bool s) { solaLettura_ = s; }
  // Called when a code is typed: rewrites the line (look-up by the editor).
  std::function<void(int riga)> codiceDigitato;

 private:
  QVector<RigaEditorMovimento> righe_;
  bool solaLettura_ = false;
};

// Esc, "Annulla" or the close box on a modified entry ask "Salvare le modifiche
// apportate?"; Esc in an open cell cancels only that cell.
class DettaglioMovimentoForm : public shared::FormModifica {
  Q_OBJECT
 public:
  DettaglioMovimentoForm(db::Session& dati, QWidget* parent = nullptr);
  AzioneMovimento dmoAzione = AzioneMovimento::Appendi;
  int anno = 0;
  qint64 numero = 0;
  bool lResult = false;
  qint64 numeroScritto = 0;

  bool apri();
  void ButtonOKClick();
  void SelezionaCodice(int riga);
  void SelezionaDocumento();
  void validaCodice(int riga);

  shared::EditorData* DateEditDATAMOVIMENTO = nullptr;
  QLineEdit* TextEditDESCRIZIONEMOVIMENTO = nullptr;
  QLineEdit* TextEditRIFDOC = nullptr;
  QTableView* GridDETTAGLIOMOVIMENTO = nullptr;
  RigheMovimentoModello* righe = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool salvaForm() override;

 private:
  void mostraDocumento();
  db::Session& dati_;
  MovimentoEditato movimento_;
};

}  // namespace accounting
