#pragma once
// "Dettaglio record repertorio telematico": one filing of the repertory with its
// data, parties, cadastral rows, documents to attach, notes, the practice it
// belongs to and its protocol folder, into which files can be dropped. The row's
// data are edited in the form and written, with the parties' names and the
// cadastral rows' summary, in one transaction when it closes.

#include "cadastre/StampeDichiarazioni.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTableWidget;
class QTabWidget;

namespace db {
class Table;
}
namespace shared {
class SequenzaScansione;
}

namespace cadastre {

class TDettaglioRepertorioForm : public QDialog {
  Q_OBJECT
 public:
  explicit TDettaglioRepertorioForm(qint64 idRepertorio, QWidget* parent = nullptr);
  ~TDettaglioRepertorioForm() override;

  // Reads the row; false when it is not there.
  bool CaricaRecordRepertorio();
  // Writes what the form holds; false (the wrong field named and focused) when a
  // value cannot be taken.
  bool Salva();
  void CambiaNumero();
  void AppendiParti();
  void EliminaParte();
  void AppendiRigaCatastale();
  void EliminaRigaCatastale();
  void ScegliPratica();
  // One of the prints of the "Stampa" menu, written into the protocol folder and
  // opened; the file, empty when nothing was written. The declarations ask their
  // format first: PDF, or (with the office's composer) the editable document.
  QString Stampa(StampaDichiarazione stampa);
  // The editable document of a print, composed from the archive's template into the
  // protocol folder and opened; the file asked for, empty when nothing was written.
  QString ComponiEditabile(StampaDichiarazione stampa);
  // The scanner button: with the right to change the repertory, a scan into the
  // protocol folder starts (false when none does).
  bool Scansiona();
  // "Preleva da tabella": the type's standard documents, those ticked added to the list.
  void PrelevaDocumenti();
  shared::SequenzaScansione* scansione() const { return scansione_; }
  const QString& cartella() const { return cDirProtocollo; }
  bool modificato() const { return lTabellaPostata; }

 protected:
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void costruisci();
  QFormLayout* costruisciDati();
  QGroupBox* costruisciParti();
  QGroupBox* costruisciCatastali();
  QTabWidget* costruisciSchede();
  QWidget* costruisciProtocollo();
  void caricaParti();
  void aggiornaNumero();
  // The tables the composer reads by name: the row, its parties (the current one the
  // grid's) and its cadastral rows as the grid holds them.
  bool apriTabelleComposizione(QString* errore);
  void mostraDataStampa();
  qint64 nIDRepertorio;
  int tipo_ = 0;
  qint64 progressivo_ = 0;
  bool lTabellaPostata = false;
  bool modificabile_ = false;
  QString cDirProtocollo;
  QLineEdit* numero_ = nullptr;
  QComboBox* curataDa_ = nullptr;
  QLineEdit* data_ = nullptr;
  QComboBox* tipoAtto_ = nullptr;
  QLineEdit* dataApprovazione_ = nullptr;
  QLineEdit* protocollo_ = nullptr;
  QComboBox* causale_ = nullptr;
  QLineEdit* riscontro_ = nullptr;
  QTableWidget* parti_ = nullptr;
  QWidget* catastale_ = nullptr;
  QLineEdit* comune_ = nullptr;
  QLineEdit* provincia_ = nullptr;
  QComboBox* catasto_ = nullptr;
  QLineEdit* indirizzo_ = nullptr;
  QTableWidget* righe_ = nullptr;
  QTabWidget* schede_ = nullptr;
  QListView* vistaCartella_ = nullptr;
  QFileSystemModel* file_ = nullptr;
  QPlainTextEdit* documenti_ = nullptr;
  QPlainTextEdit* note_ = nullptr;
  QLineEdit* archivio_ = nullptr;
  QLineEdit* stampata_ = nullptr;
  shared::SequenzaScansione* scansione_;
  QSlider* compressione_ = nullptr;
  QPushButton* scanner_ = nullptr;
  db::Table* tabRepertorio_ = nullptr;
  db::Table* tabParti_ = nullptr;
  db::Table* tabImmobili_ = nullptr;
};

// Opens the row's detail; true when something of it was written.
bool EseguiDettaglioRepertorio(qint64 idRepertorio, QWidget* parent = nullptr);

}  // namespace cadastre
