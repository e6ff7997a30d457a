#pragma once
// "Registro pratiche": the studio's practices, as a page of the main window (the
// navigation tree's node sets which state is listed; the practice editor opens inside
// it in place of the list) or as the modal picker every area opens to choose a
// practice. The picker reads the user's layout but never writes it, and selects into
// a memory table of its own, so it leaves the page's list alone.

#include "platform/db/Table.h"
#include "practices/registro/ElencoPratiche.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/moduli/Pagina.h"

#include <QHash>
#include <QPointer>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QToolButton;

namespace shared {
class VistaGriglia;
}  // namespace shared

class QVBoxLayout;

namespace practices {

class TPraticaForm;
class PannelloSpeseRegistro;

// Positions of the register's commands, as the main window numbers them.
namespace AzioneRegistroPratiche {
inline constexpr int Taglia = 1, Copia = 2, Incolla = 3, Duplica = 4, Appendi = 5, Inserisci = 6, Elimina = 7,
                     SpostaSu = 8, SpostaGiu = 9, VisualizzaEditor = 10, Trova = 11, Stampa = 12, StampaEsp = 13,
                     PassaSpesaEsente = 14, PersonalizzaLayout = 15, EsportaInExcel = 16, AppendiPraticaFast = 17,
                     InputMultiploOre = 18;
inline constexpr int Numero = 18;
}  // namespace AzioneRegistroPratiche

class TRegistroPraticheForm : public shared::Pagina {
  Q_OBJECT
 public:
  explicit TRegistroPraticheForm(bool selezione = false, QWidget* parent = nullptr);
  ~TRegistroPraticheForm() override;

  qint64 nIDPratica = 0;
  qint64 nIDSoggetto = 0;
  bool lInputMultiploOre = false;
  bool lSoloPraticheInCorso = false;
  qint64 nResult = 0;
  int nStato = 1;
  int nStatoAttuale = -1;
  int nLastOrder = 0;  // ±(column + 1)
  QString cOrdinamentoStampa;
  RichiestaPratiche richiesta_;  // the list on show
  bool selezione() const { return selezione_; }

  // The page.
  void impostaParametri(const shared::ParametriPagina& p) override;
  bool carica() override;
  void aggiorna() override { Inizializza(); }
  bool Trafficator(int comando, int variante) override;
  shared::StatoComando statoComando(int comando, int variante) const override;
  shared::FattiPagina fatti() const override;
  QMenu* menuOperazioni() override;
  QWidget* focusPredefinito() const override;
  void primaDellaChiusura() override { FormDestroy(); }

  bool Inizializza();
  void AggiornaTitoloBar();
  // Reloads the list; with a column, the click on its header.
  bool CaricaElenco(int colonna = -1);
  void CaricaLayoutRegistro();
  void SalvaLayoutRegistro();
  // Finds the next row holding the text in the sort column, asking to wrap at the end.
  bool Cerca(const QString& testo);
  bool ApriPraticaNelRegistro();
  void LabelTORNAClick();
  void FormDestroy();
  QAction* azione(int posizione) const;
  qint64 praticaCorrente() const;
  bool elencoVisibile() const { return editor.isNull(); }
  bool locatePratica(qint64 id);

  db::Table TablePRATICHE;  // the memory table of the list
  QLabel* TitoloPanelRovivPRATICHE;
  QToolButton* ToolButtonMENU;
  QLabel* LabelTORNA;
  QWidget* PanelRICERCA;
  QLabel* LabelRICERCA;
  QLineEdit* ButtonEditRICERCA;
  QStackedWidget* PanelCONTAINER;
  shared::VistaGriglia* GridREGISTROPRATICHE;
  QSplitter* SplitterSPESE;
  PannelloSpeseRegistro* PanelSPESE;  // the practice-wide expenses of the selected practice
  QWidget* PanelBOTTOM;
  QCheckBox* CheckBoxSOGGETTO;
  QCheckBox* CheckBoxINCORSO;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;
  QMenu* PopupMenuREGISTRO;
  QPointer<TPraticaForm> editor;

 Q_SIGNALS:
  void sceltaFatta();  // picker: OK, Annulla or a double click

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QString memoria() const { return selezione_ ? QStringLiteral("TMPSELECTPRATICHE_1") : QStringLiteral("TMPPRATICHE_1"); }
  // The list with every field, made for a print from the last request.
  QString memoriaStampa() const { return memoria() + QStringLiteral("S"); }
  bool copiaPerStampa();
  void creaAzioni();
  // The constructor's parts, top to bottom.
  void costruisciTitolo(QVBoxLayout* radice);
  void costruisciRicerca(QVBoxLayout* radice);
  void costruisciElenco(QVBoxLayout* radice);
  void costruisciFondo(QVBoxLayout* radice);
  void costruisciColonne();
  void collegaGriglia();
  void eseguiAzione(int posizione);
  void aggiornaFrecce();
  void eliminaPratica();
  void praticaGenerica();
  void seguiSpese();
  bool comandoSpese(int posizione) const;  // a command the expenses panel takes while its grid has the focus
  QString testoStato(const shared::RigaGriglia& r) const;
  bool selezione_ = false;
  bool inizializzato_ = false;
  QList<QAction*> azioni_;
  shared::ModelloTabella* modello_ = nullptr;
  QList<shared::ColonnaGriglia> colonne_;
  QHash<qint64, QString> sottostati_;
  bool sottostatiLetti_ = false;
  QWidget* contenitoreEditor_ = nullptr;
  // The editor's posts renaming the header; cut before the editor or the page goes,
  // since the editor still posts as it is destroyed.
  QMetaObject::Connection titoloEditor_;
};

// The picker: the chosen practice's IDUNICO, 0 when cancelled. For the multi-practice
// booking only practices in progress are listed.
qint64 EseguiRegistroPratiche(qint64 nIDPratica, qint64 nIDSoggetto, bool lInputMultiploOre, bool lSoloPraticheInCorso);

// Registers the register page and the picker (start-up).
void registraRegistroPratiche();

}  // namespace practices
