#pragma once
// The main window's first page: the studio's subjects in a fast list (the main
// window's SOGGETTI through the data grid), with the group selector, the quick
// search, the filter button and the title above it, and the subject card under it.
// The page also answers the record commands (Appendi, Duplica, Elimina, Visualizza
// editor, Visualizza/Nascondi elenco soggetti) while it is on show.
// It works on the main window's data (shared::MainForm) and owns none of its tables.

#include "subjects/AzioniPaginaSoggetti.h"
#include "shared/moduli/Pagina.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class QSplitter;

namespace shared {
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace subjects {

class PaginaSoggetti : public shared::Pagina {
  Q_OBJECT
 public:
  explicit PaginaSoggetti(QWidget* parent = nullptr);
  ~PaginaSoggetti() override;

  QLabel* TitoloPanelRovivSOGGETTI;
  QWidget* PanelELENCOSOGGETTITOP;
  QComboBox* LookupComboBoxGRUPPI;
  QLineEdit* TextEditRICERCAVELOCE;
  QPushButton* ButtonIMPOSTAFILTRO;
  QWidget* PanelTENDINA;
  shared::VistaGriglia* GridSOGGETTIDBTableView1;
  QWidget* PanelSCHEDA;  // where the subject card sits
  shared::ModelloTabella* modello() const { return modello_; }

  // The subject card under the list (owned by the page from then on).
  void impostaScheda(QWidget* scheda);
  // Fills in what the card knows when a record command arrives (its tab on show,
  // the year of the documents, the focused register entry, the practice).
  void impostaContestoScheda(std::function<void(shared::ContestoSoggetti&)> f) { contestoScheda_ = std::move(f); }

  // The navigation links: the plain list, or the advanced search with the filter button.
  void mostraRicercaAvanzata(bool avanzata);
  bool ricercaAvanzata() const;

  void dopoAccesso() override;
  void primaDellaChiusura() override;
  QWidget* focusPredefinito() const override;
  void aggiorna() override;
  // The two links of the subjects' group: "Anagrafica clienti" shows the plain list,
  // "Ricerche avanzate" the filtered one with its filter button.
  void riusa(const shared::ParametriPagina& p) override;

  // The routines of the list, as the main window's handlers call them.
  void ImpostaGruppoSoggetti();
  void AggiornaTitoloElencoSoggetti(bool ricercaAvanzata);
  void CaricaLayoutElencoSoggetti();
  void SalvaLayoutElencoSoggetti();
  void impostaFiltro();  // the filter button
  // The filter as the user reads it (empty when the list is not filtered).
  const QString& filtroMostrato() const { return filtroMostrato_; }

  // The record commands on this page.
  shared::ContestoSoggetti contesto(bool daAzione = true) const;
  bool eseguiAzione(shared::AzioneRecord azione, bool daAzione = true);
  void alternaElenco();  // Visualizza/Nascondi elenco soggetti
  // Focuses the subject with that code, switching the group to all subjects when the
  // current group lacks it, with the selection reduced to its row; false when gone.
  bool mostraSoggetto(qint64 codice);
  shared::StatoComando statoComando(int comando, int variante) const override;

  // Taglia, Copia, Incolla: on a text editor its own cut, copy, paste; on the list
  // the text of the selected subjects goes to the clipboard. False when neither.
  bool eseguiAppunti(int comando);
  // The positions of the selected subjects, in the order they were selected.
  QList<int> righeSelezionate() const;

  // The "Operazioni" menu of this page (PopupMenuSOGGETTI), also the list's pop-up.
  QMenu* menuOperazioni() override { return PopupMenuSOGGETTI; }
  QMenu* PopupMenuSOGGETTI = nullptr;

  // Drag and drop of subjects. The identity of this window in the drag data; the
  // drag itself (a test records the data instead of running QDrag).
  const QString& idFinestra() const { return idFinestra_; }
  std::function<void(QMimeData*)> avviaTrascinamento;
  // A drop of subjects from another window on the list: added to this archive.
  int riceviSoggetti(const QMimeData* dati);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void costruisci();
  void collegaAzioni();
  void dopoModifica();  // after post and delete
  void ricercaVeloce(const QString& testo);
  void applicaFiltro(const QString& testo);

  shared::ModelloTabella* modello_ = nullptr;
  QPointer<QObject> azioniCollegate_;  // the action list the commands are connected to
  QSplitter* divisore_ = nullptr;
  std::function<void(shared::ContestoSoggetti&)> contestoScheda_;
  QString testoFiltro_;     // the typed expression, empty for the criteria of FILTRO
  QString filtroMostrato_;
  bool filtroParoleIntere_ = false;
  bool filtroMaiuscole_ = true;  // the list's filter starts case-insensitive
  bool filtroAttivo_ = false;
  QString idFinestra_;
  std::optional<QPoint> puntoPressione_;  // DragDropPoint: where the left button went down on the list
  void costruisciMenu();
  void trascina();
};

// Registers the page as the main window's built-in subjects page.
void registraPaginaSoggetti();

}  // namespace subjects
