#pragma once
// The event entry dialog ("Inserimento evento"): a new event in the agenda, or a new
// or changed item of the to-do list, proposed by the caller and confirmed by the
// user. The result is the owner user's CODICE, 0 when nothing was saved.

#include "agenda/editor/ControlliEditor.h"
#include "agenda/editor/LegameAttivita.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QTime>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace shared {
class EditorData;
class EditorOra;
}  // namespace shared

namespace shared {
struct NuovaVoceAgenda;
}

namespace agenda {

// The dialog's parameters, in the order of the call.
struct ParametriInserisciEvento {
  bool lAppend = true;
  bool lEnableType = true;
  int nItemIndex = 0;  // 0 "Agenda", else "To-do-list"
  int nTipoLink = 0;
  qint64 nIDLink = 0;
  QString cOggetto, cLuogo, cDescrizione, cCategoria;
  bool lAvviso = false;
  bool lSenzaOrario = false;
  QDate dDataInizio;
  QTime tOraInizio;
  QDate dDataFine;
  QTime tOraFine;
  bool lDone = false;
  bool lPrivato = false;
  int nPriorita = 0;
  qint64 nIDLink2 = 0;
  int nTipoChiamante = 0;
  QDate dDataScadenza;
};

class InserisciEventoForm : public QDialog {
  Q_OBJECT
 public:
  explicit InserisciEventoForm(const ParametriInserisciEvento& p, QWidget* parent = nullptr);

  QRadioButton* RadioButtonAGENDA;
  QRadioButton* RadioButtonTODOLIST;
  QStackedWidget* Pagine;
  // Agenda page.
  QComboBox* ComboBoxUTENTI;
  QLineEdit* EditOGGETTO;
  QLineEdit* EditLUOGO;
  QComboBox* ComboBoxCATEGORIA;
  QToolButton* ButtonCATEGORIE;
  QToolButton* ButtonELIMINACAT;
  QPlainTextEdit* MemoDESCRIZIONE;
  QCheckBox* CheckBoxAVVISO;
  QCheckBox* CheckBoxSENZAORARIO;
  QCheckBox* CheckBoxPRIVATO;
  shared::EditorData* DateEditINIZIO;
  shared::EditorOra* TimeEditINIZIO;
  shared::EditorData* DateEditFINE;
  shared::EditorOra* TimeEditFINE;
  // To-do page.
  QComboBox* ComboBoxUTENTITDL;
  QComboBox* ComboBoxCATEGORIATDL;
  QToolButton* ButtonCATEGORIETDL;
  QToolButton* ButtonELIMINACATTDL;
  QComboBox* ComboBoxPRIORITA;
  QPlainTextEdit* MemoDESCRIZIONETDL;
  shared::EditorData* DateEditSCADENZA;
  QLabel* LabelPRATICA;
  QLineEdit* ButtonEditPRATICA;
  QToolButton* ButtonPRATICA;
  QLabel* LabelCODICE;
  QLineEdit* ButtonEditCODICE;
  QToolButton* ButtonITER;
  QToolButton* ButtonREGISTRO;
  QToolButton* ButtonNOLINK;
  QGroupBox* GroupBoxATTIVITA;
  QLabel* LabelATTIVITA;
  // Bottom band.
  QCheckBox* CheckBoxDONE;
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;

  qint64 nResult = 0;
  LegameAttivita legame;

  // OK: the page shown saved; true when something was saved (the dialog then closes).
  bool conferma();
  void scegliCategoria(bool agenda);
  void uscitaPratica();
  void associaIter();
  void associaRegistro();
  void eliminaCollegamento();
  void clicAttivita();

 protected:
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QWidget* paginaAgenda();
  QWidget* paginaToDo();
  QHBoxLayout* barraPulsanti();
  void mostraParametri();
  void collega();
  void mostraPagina(bool agenda);
  void mostraCodice();
  bool salvaEvento();
  bool salvaToDo();
  ParametriInserisciEvento p_;
  ControlliLegame legameUi_{"ButtonEditPRATICA", "ButtonEditCODICE"};
};

qint64 EseguiInserisciEvento(const ParametriInserisciEvento& parametri);
// The twenty-one parameters, in the order the areas call them.
qint64 EseguiInserisciEvento(bool lAppend, bool lEnableType, int nItemIndex, int nTipoLink, qint64 nIDLink,
                             const QString& cOggetto, const QString& cLuogo, const QString& cDescrizione,
                             const QString& cCategoria, bool lAvviso, bool lSenzaOrario, const QDate& dDataInizio,
                             const QTime& tOraInizio, const QDate& dDataFine, const QTime& tOraFine, bool lDone,
                             bool lPrivato, int nPriorita, qint64 nIDLink2, int nTipoChiamante, const QDate& dDataScadenza);
// The parameters of an entry another area proposes (the signed-in user's AGENDAPRIVATE
// for the callers that take it).
ParametriInserisciEvento ParametriDaVoce(const shared::NuovaVoceAgenda& v);
// The main window's to-do list: "Appendi", and "Visualizza editor" on the item the
// table stands on.
ParametriInserisciEvento ParametriNuovoToDo();
ParametriInserisciEvento ParametriModificaToDo(const QVariant& idToDo);
// Registers the dialog in the record actions' services.
void RegistraInserisciEvento();

}  // namespace agenda
