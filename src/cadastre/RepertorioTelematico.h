#pragma once
// "Repertorio telematico": the page listing the studio's telematic filings, either
// those of one practice (practice mode, inside the practice form's tab) or the
// whole repertory of one type (type mode, from the main window's navigation). It
// starts every operation on the filings: insert, delete, search and sort,
// renumbering, export. Its numbered actions answer the main window's commands.

#include "shared/moduli/Pagina.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QVector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace cadastre {

// The list's rows, read by one bound query.
class ModelloRepertorio : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Colonna { Numero, Data, Ditta, TipoAtto, Approvazione, DatiCatastali, NumeroColonne };
  struct Riga {
    qint64 id = 0;
    int tipo = 0;
    qint64 progressivo = 0;
    QDate data, dataApprovazione;
    QString ditta, tipoAtto, causale, protocollo, comune, foglio, particella, sub;
  };
  using QAbstractTableModel::QAbstractTableModel;
  void imposta(QVector<Riga> righe, bool conPrefisso, int tipo);
  const Riga& riga(int r) const { return righe_.at(r); }
  const QVector<Riga>& righe() const { return righe_; }
  int rigaDi(qint64 id) const;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // The text a row shows in a column (also what the search compares).
  QString testo(int r, int colonna) const;

 private:
  QVector<Riga> righe_;
  bool conPrefisso_ = false;
  int tipo_ = 0;
};

class TRepertorioTelematicoForm : public shared::Pagina {
  Q_OBJECT
 public:
  explicit TRepertorioTelematicoForm(QWidget* parent = nullptr);
  ~TRepertorioTelematicoForm() override;

  int nTipo = 1;
  bool lModoPratica = false;  // the filings of one practice (cArchivioPratiche), whatever their type
  QString cArchivioPratiche;
  QString cOrdinamentoStampa;

  void impostaParametri(const shared::ParametriPagina& p) override;
  bool carica() override;
  void aggiorna() override;
  bool Trafficator(int comando, int variante) override;
  shared::StatoComando statoComando(int comando, int variante) const override;
  QMenu* menuOperazioni() override { return menu_; }

  // Builds or refreshes the list for the mode and type, the current row kept.
  void Inizializza();
  void AggiornaTitoloBar();
  // A new row (after the question or the type choice when asked); its key or 0.
  qint64 AppendiRecord(bool lChiediConferma);
  // Sorts by a column: descending, or ascending when it already was.
  void ordinaPer(int colonna);
  bool Cerca(const QString& testo);
  qint64 idCorrente() const;
  void selezionaId(qint64 id);
  // A document of the agency read into a new filing (empty: chosen by dialog from
  // IMPOSTAZIONI.DOCFAPREGEOPDFPATH), its detail opened after; the new key, 0 or -1.
  // In a practice its type comes from its path, or from the type dialog.
  qint64 ImportaRicevuta(const QString& file = {});

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  bool importazionePossibile() const;
  void aggiornaImportazione();
  // In practice mode, sets nTipo from the document's name or the type dialog; false when cancelled.
  bool tipoImportazione(const QString& file, const QString& nome);
  void costruisci();
  void costruisciGriglia();
  void leggi();
  void Inserisci();
  void Elimina();
  void Rinumera();
  void Dettaglio();
  void aggiornaAzioni();
  ModelloRepertorio* modello_;
  QTableView* griglia_ = nullptr;
  QLabel* titolo_ = nullptr;
  QLabel* etichettaRicerca_ = nullptr;
  QLineEdit* ricerca_ = nullptr;
  QWidget* barraRicerca_ = nullptr;
  QMenu* menu_ = nullptr;
  QVector<QAction*> azioni_;
  int nTipoAttuale = -1;
  int colonnaOrdine_ = ModelloRepertorio::Numero;
  bool discendente_ = true;
  bool primaVolta_ = true;
};

// The page in practice mode for the practice form's tab, and the page of kind 20.
void registraServiziRepertorio();

}  // namespace cadastre
