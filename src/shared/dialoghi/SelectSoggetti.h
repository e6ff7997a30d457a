#pragma once
// The subject picker: every area picks subjects from the registry through it and,
// on request, shows or creates one subject with its record. It works on SOGGETTI
// and GRUPPI tables of its own, on the caller's session and database, so the main
// window's list never moves. Three modes: the list (one or several subjects chosen),
// a new subject (posted on OK with the next code of the SOGGETTI counter, drawn in
// the same transaction; Annulla adds nothing), the detail of one subject (read,
// "Modifica" to edit, then OK posts the edits).

#include "platform/db/Table.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QWidget;

namespace db {
class Session;
}

namespace shared {

class CaselleCombo;
class ModelloTabella;
class VistaGriglia;

class SelectSoggettiForm : public QDialog {
  Q_OBJECT
 public:
  explicit SelectSoggettiForm(QWidget* parent = nullptr);
  ~SelectSoggettiForm() override;

  // Set before prepara() (EseguiSelectSoggetti does it).
  bool lMultiSelezione = false;
  int nGruppoFisso = 0;  // 1 to 8: the list is that group's, and a new subject is of it
  int nGruppoDefault = -1;
  std::optional<QStringList> sCodiciSoggetti;
  qint64 nIDSoggetto = 0;  // 0 list, -1 new subject, > 0 detail of that CODICE
  bool lRagioneSociale = false;
  QString cDataBaseName;
  db::Session* SessionDATATEMP = nullptr;
  bool lSolaLettura = false;  // another archive's list: its subjects are only read
  QString cResult;

  // Opens the tables and lays the form out for its mode. False when the tables
  // cannot be opened or a new subject is not allowed (the user was told).
  bool prepara();

  // How the legal representative picked from the archive is described in LEGALI;
  // the subjects registry registers its description of a subject.
  static std::function<QString(db::Table& soggetto)>& descrizioneLegale();

  // The rows of the grid, in order, and the row a CODICE is on (-1 when not listed).
  int righeElenco() const;
  int rigaDelCodice(qint64 codice) const;

  db::Table TableSOGGETTI;
  db::Table TableGRUPPI;

  QWidget* PanelTOP;
  QComboBox* LookupComboBoxGRUPPI;
  QLineEdit* TextEditRICERCASOGGETTI;
  VistaGriglia* GridSOGGETTI;
  QLabel* TitoloPanelDATI;
  QTabWidget* PageControlANAGRAFICA;
  QStackedWidget* PageControlPERSONA;
  QWidget* PanelANAGRAFICA;
  QWidget* PanelRECAPITI;
  QWidget* TabSheetDATICONTABILI;
  QWidget* TabSheetPROFESSIONISTA;
  QLabel* LabelTIPOLOGIA;
  CaselleCombo* CheckComboBoxTIPOLOGIA;
  QComboBox* ComboBoxNATURA;
  QLineEdit* TextEditCODICEIPA;
  QLineEdit* TextEditCODICEIPAPRIVATI;
  QLineEdit* ButtonEditASSICURAZIONE;
  QLineEdit* ButtonEditASSICURAZIONESP110;
  QPushButton* ButtonLEGALI;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;

 protected:
  void done(int esito) override;

 private:
  // The builders of the record's tabs.
  void costruisciPagine();
  void paginaAnagrafica();
  QWidget* paginaPersona();
  QWidget* paginaSocieta();
  void paginaRecapiti();
  void paginaDatiContabili();
  void paginaProfessionista();
  QLineEdit* campoAssicurazione(const char* nome, bool seconda);
  void cambiaGruppo(int voce);
  void cercaVeloce(const QString& testo);
  void dopoScorrimento();
  void aggiornaCodiciDestinatario();
  void aggiornaAssicurazioni();
  void sceltaLegale();
  void premiOK();
  bool registraNuovo();
  bool postaModifiche();
  QString risposta(db::Table& t) const;

  ModelloTabella* modello_ = nullptr;
  QList<qint64> ordineSelezione_;
  int gruppo_ = -1;
  bool preparato_ = false;
};

// Opens the picker and answers: the chosen subject's CODICE (or its name with
// `lRagioneSociale`), several codes joined by ";" in the order they were selected,
// the new or shown subject's code; empty when cancelled or nothing was chosen.
QString EseguiSelectSoggetti(bool multiSelezione, int nGruppoFisso, const std::optional<QStringList>& codiciSoggetti,
                             int nGruppoDefault, db::Session* sessione, const QString& database, qint64 nIDSoggetto,
                             bool lRagioneSociale);

}  // namespace shared
