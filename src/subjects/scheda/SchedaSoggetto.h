#pragma once
// The subject card under the subjects list: eleven tabs that show and edit the
// current row of the page's SOGGETTI table directly (personal or company data,
// contacts, other data, roles, contact diary, professional data, accounting data,
// fee notes, practices, identity documents, firm data). Which tabs show follows the
// subject's categories and the user's rights (RegoleScheda.h); the active tab is
// loaded when the row or the tab changes. Every field committed posts the row (the
// card has no OK), as do its buttons (code rename, insurance, default account,
// sector-study client type). On a read-only table every editor is read-only and
// those buttons are off.
//
// The related tables are the main window's (RUOLI, DOCIDENTITA, FATTURE, LABEL,
// TABELLAIVA, the practices query); the card opens only PROGRESSIVIANNUALI,
// SOTTOSTATI and TIPIDOCIDENTITA itself, read-only.

#include "platform/db/Table.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;

namespace shared {
class CaselleCombo;
class ModelloTabella;
class VistaGriglia;
}

namespace subjects {

// The information box of the administrative-reference field's button.
inline constexpr const char* TestoRiferimentoAmministrazione =
    "Fatturazione elettronica.\r\n\r\nIndicare - qualora venga fornito - l'eventuale riferimento utile al "
    "destinatario per automatizzare la gestione amministrativa dell'operazione in fattura (capitolo di spesa, conto "
    "economico)";

class SchedaSoggetto : public QWidget {
  Q_OBJECT
 public:
  explicit SchedaSoggetto(db::Table* soggetti, QWidget* parent = nullptr);
  ~SchedaSoggetto() override;

  db::Table* soggetti() const { return soggetti_; }

  // The product shows neither the other data, roles, diary, professional,
  // practices, identity-document and firm tabs nor the default purchase account
  // and the sector-study client type, whatever the rules say. On by construction.
  void impostaConfigurazioneProdotto(bool attiva);

  // Tabs, inner page, e-mail locks and the active tab's content for the current row.
  void AggiornaPagineSoggetto();
  void CaricaPaginaSoggetto(QWidget* pagina);
  void CaricaAnniFatture();
  void FiltraFattureSoggetto();
  void CaricaPratiche();
  // The practices read again once a practice's link was deleted, on the row that followed it.
  void RiapriPraticheDopoEliminazione();
  void AggiornaCodiciDestinatario();
  void AggiornaPulsanteDocumento();
  void CaricaTipiDocIdentita();
  void RinominaCodice();
  void RinominaEtichetta(int campo);  // 1 … 5
  void ScegliContoDefault();
  void ValidaContoDefault();
  void ScegliClientelaStudiSettore();
  void EliminaClientelaStudiSettore();
  void ModificaAssicurazione(bool secondaPolizza);

  // Whether a tab is shown (not merely the current one).
  bool schedaVisibile(QWidget* pagina) const;

  // Seams: the input box of the renames (title, question, initial text; no value when
  // cancelled) and the sector-study tables (the chosen code; empty when cancelled).
  std::function<std::optional<QString>(const QString&, const QString&, const QString&)> chiediTesto;
  std::function<QString()> eseguiTabellaStudiSettore;

  QTabWidget* PageControlANAGRAFICA;
  QWidget* TabSheetANAGRAFICA;
  QWidget* TabSheetRECAPITI;
  QWidget* TabSheetCAMPILIBERI;
  QWidget* TabSheetRUOLI;
  QWidget* TabSheetREGISTRO;
  QWidget* TabSheetPROFESSIONISTA;
  QWidget* TabSheetDATICONTABILI;
  QWidget* TabSheetSOGGETTIFATTURE;
  QWidget* TabSheetSOGGETTIPRATICHE;
  QWidget* TabSheetDOCUMENTIIDENTITA;
  QWidget* TabSheetIMPRESA;
  QStackedWidget* PageControlPERSONA;

  QLabel* LabelCODICE;
  QLineEdit* TextEditCODICEUTENTE;
  QComboBox* ComboBoxNATURA;
  QLabel* LabelTIPOLOGIA;
  shared::CaselleCombo* CheckComboBoxTIPOLOGIA;
  QLineEdit* ButtonEditEMAIL1;
  QLineEdit* ButtonEditEMAIL2;
  QLabel* LabelCAMPILIBERI[5] = {};
  QToolButton* ToolButtonAGENDADOC;
  QToolButton* ToolButtonADDDOC;
  QToolButton* ButtonLEGALI;
  QLineEdit* ButtonEditASSICURAZIONE;
  QLineEdit* ButtonEditASSICURAZIONESP110;
  QLineEdit* TextEditCODICEIPA;
  QLineEdit* TextEditCODICEIPAPRIVATI;
  QComboBox* ImageComboBoxTIPOFATTURAPA;
  QLabel* LabelCODICEALFACPDEFAULT;
  QLineEdit* ButtonEditCODICEALFACPDEFAULT;
  QLabel* LabelSS_CLIENTELA;
  QLineEdit* ButtonEditSS_CLIENTELA;
  QComboBox* ImageComboBoxANNO;
  QComboBox* ComboBoxSTATO;
  QComboBox* ImageComboBoxSOTTOSTATO;
  shared::VistaGriglia* GridRUOLI;
  shared::VistaGriglia* GridFATTURE;
  QTableView* GridPRATICHE;
  // The practice of the row chosen in the practices' tab; 0 when none.
  qint64 praticaScelta() const;
  shared::VistaGriglia* GridDOCUMENTIIDENTITA;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void costruisciAnagrafica();
  void testataAnagrafica(QHBoxLayout* testa);
  void paginaPersonaFisica(QWidget* fisica);
  void paginaPersonaGiuridica(QWidget* giuridica);
  void costruisciRecapiti();
  void costruisciAltriDati();
  void costruisciProfessionista();
  void costruisciContabili();
  void costruisciGriglie();
  void costruisciImpresa();
  void aggiungiPulsantiContatto(QLineEdit* editor, const QString& campo);
  void collegaPulsantiRuoli();
  void collegaMenuGriglie();
  QWidget* pagina(QWidget*& membro, const char* nome, const QString& titolo);
  void applicaVisibilita();
  void rangeSoggetto(db::Table& tabella);
  QString descrizioneSottostato(qint64 sottostato);
  bool scrivibile() const;
  std::optional<QString> chiedi(const QString& titolo, const QString& domanda, const QString& iniziale);

  QPointer<db::Table> soggetti_;
  QHash<qint64, QString> sottostati_;
  bool sottostatiLetti_ = false;
  QHash<qint64, QString> tipiDocumento_;
  QSet<QWidget*> nascosteDalProdotto_;
  bool configurazioneProdotto_ = false;
  QStandardItemModel* modelloPratiche_;
  QHash<QWidget*, bool> regole_;  // what the rules say of each tab
  bool caricaAnniInCorso_ = false;
  bool comuniCompletati_ = false;  // the city fields complete from the municipalities
};

}  // namespace subjects
