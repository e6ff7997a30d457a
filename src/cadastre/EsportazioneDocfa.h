#pragma once
// "Esportazione Docfa 4.0": the wizard that puts together a building-cadastre
// declaration for the practice shown by a practice form, writes the DOCFA import
// file and its ".DC3" archive, and keeps the declaration as a ".DOA" package among
// the practice's documents, from which it opens again. The practice form is found
// by its component names only (TablePRATICHE); this area links no other.

#include "cadastre/DichiarazioneDocfa.h"

#include <QHash>
#include <QPointer>
#include <QWizard>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QTreeView;
class QVBoxLayout;

namespace shared {
class ModelloAlbero;
}

namespace cadastre {

class EsportazioneDocfaForm : public QWizard {
  Q_OBJECT
 public:
  enum Pagina { Generali = 0, Variazioni, Afferenti, Accatastamento, AlberoVariazione, NomeFile };

  EsportazioneDocfaForm(QWidget* praticaForm, const QString& pacchetto, QWidget* parent = nullptr);
  ~EsportazioneDocfaForm() override;

  int nextId() const override;
  DichiarazioneDocfa& dichiarazione() { return *dich_; }
  bool variazione() const;
  bool salvata() const { return lSalvata_; }
  QString nomeArchivio() const;

  // The package of the declaration of the current kind, in the practice's documents
  // folder (or where the user says when there is none); false when not written.
  bool salvaPratica();
  // A package into the declaration; false (the tables as they were) when refused.
  bool caricaPratica(const QString& file);
  // The selected node of a tree page, 0 when none.
  qint64 nodoCorrente(bool variazione) const;
  void selezionaNodo(bool variazione, qint64 chiave);

  // The automatic import into DOCFA 4.0: the program runs on Windows only, so here
  // the seam always answers false and the user imports the file by hand.
  static bool AvviaImportazioneDocfa(const QString& fileDat, bool variazione, const QString& descrizione);

 protected:
  void accept() override;
  void initializePage(int id) override;

 private:
  struct Legame;
  void creaPagine();
  QWizardPage* paginaGenerali();
  QWizardPage* paginaVariazioni();
  QWizardPage* paginaAfferenti();
  QWizardPage* paginaAlbero(bool variazione);
  QWizardPage* paginaNomeFile();
  QWidget* pannello(bool variazione, int tipo);
  void pannelloGruppo(QWidget* w, QVBoxLayout* l, bool variazione, int tipo);
  void pannelloSoggetto(QWidget* w, QVBoxLayout* l, bool variazione, int tipo);
  void pannelloUnita(QWidget* w, QVBoxLayout* l, bool variazione, int tipo);
  void pannelloIdentificativo(QWidget* w, QVBoxLayout* l, bool variazione, int tipo);
  QLineEdit* editor(QWidget* genitore, const QString& campo, bool variazione, int pannello);
  QComboBox* scelta(QWidget* genitore, const QString& campo, const QList<QPair<QString, QString>>& voci, bool variazione,
                    int pannello);
  void scriviCampo(Legame& l);
  void caricaPannello(bool variazione);
  void aggiornaMenu(bool variazione);
  void impostaTipo(bool variazione);
  void riempiCausali();
  void causaleScelta(int indice);
  void caricaGenerali();
  void scriviGenerale(const QString& campo, const QVariant& valore);
  void aggiungiDitta();
  void eliminaDitta();
  void rinominaDitta();
  void aggiungiSoggetto();
  void eliminaNodo(bool variazione, int tipoAtteso);
  void aggiungiUnita(bool variazione);
  void aggiungiIdentificativo(bool variazione);
  void scegliTecnico(bool variazione, bool tecnico);
  void datiAfferente();
  void fine();
  QList<qint64> codiciParti() const;

  QPointer<QWidget> praticaForm_;
  std::unique_ptr<DichiarazioneDocfa> dich_;
  QString cNomeFileTOLOAD_;
  bool lSalvata_ = false;
  bool caricando_ = false;
  QRadioButton* radioAccatastamento_ = nullptr;
  QRadioButton* radioVariazione_ = nullptr;
  QComboBox* causale_ = nullptr;
  QLabel* etichettaAltre_ = nullptr;
  QLabel* etichettaDestinazione_ = nullptr;
  QLineEdit* altre_ = nullptr;
  QLineEdit* destinazione_ = nullptr;
  QLineEdit* protocollo_ = nullptr;
  QLineEdit* dataPresentazione_ = nullptr;
  QLineEdit* dataVariazioni_ = nullptr;
  QHash<QString, QCheckBox*> flag_;
  QList<QRadioButton*> tipoAfferenti_;
  QLineEdit* altroTipo_ = nullptr;
  QHash<QString, QLineEdit*> afferente_;
  QLineEdit* nomeFile_ = nullptr;
  QLineEdit* descrizione_ = nullptr;
  QCheckBox* avvia_ = nullptr;
  QTreeView* albero_[2] = {};
  shared::ModelloAlbero* modello_[2] = {};
  QStackedWidget* dettagli_[2] = {};
  QLabel* titolo_[2] = {};
  QLabel* conteggio_[2] = {};
  QStackedWidget* fogliNatura_ = nullptr;
  QHash<QString, QAction*> azioni_[2];
  std::vector<std::unique_ptr<Legame>> legami_;
};

// The entry of the practice form: the wizard on its practice, with a package to
// load when `pacchetto` names one. False when the practice form shows no practice.
bool EseguiEsportazioneDocfa(QWidget* praticaForm, const QString& pacchetto);

}  // namespace cadastre
