#pragma once
// The phone book: one entry per subject of the page's group, limited to a range of
// initials, with every telephone, fax, mobile, web site, e-mail and certified-mail
// address and its note; entries grouped by initial with a page break and a letter
// tab when asked. The dialog "Stampa rubrica" collects the options.

#include "platform/report/Documento.h"
#include "subjects/prints/SoggettiStampa.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;

namespace subjects::prints {

struct OpzioniRubrica {
  QString intestazione;         // the studio heading of every page head
  bool letteraInTesta = false;  // the letter tab at the top right (only with the page break)
  bool saltoPagina = false;     // a new page at each new initial
  bool includiSenzaRecapiti = false;
  QString dallaLettera, allaLettera;
  QString font = QStringLiteral("Arial");
};

// The filter of the page's group position on SOGGETTI (1 clients … 6 other subjects); empty for all.
QString FiltroGruppoRubrica(int gruppo);
// Whether the initial lies in the range ("0" and "z" when the boxes are empty),
// upper-cased (a to z only) and compared by character code.
bool InizialeNelRango(QChar iniziale, const QString& dalla, const QString& alla);

report::Documento RubricaTelefonica(const db::Table& soggetti, const OpzioniRubrica& opzioni);

class StampaRubricaForm : public QDialog {
  Q_OBJECT
 public:
  explicit StampaRubricaForm(int gruppo, QWidget* parent = nullptr);
  ~StampaRubricaForm() override;
  QLineEdit* TextEditINTESTAZIONE;
  QCheckBox* CheckBoxSTAMPALETTERA;
  QCheckBox* CheckBoxSALTOPAGINA;
  QCheckBox* CheckBoxINCLUDISOGGETTI;
  QLineEdit* TextEditDALLALETTERA;
  QLineEdit* TextEditALLALETTERA;
  QFontComboBox* ComboBoxFONT;
  QPushButton* ButtonSTAMPA;
  QPushButton* ButtonCHIUDI;
  OpzioniRubrica opzioni() const;
  bool Stampa();

 private:
  std::unique_ptr<db::Table> soggetti_;
  QString fontIniziale_;
};

void EseguiStampaRubrica(int gruppo);

}  // namespace subjects::prints
