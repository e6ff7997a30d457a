#pragma once
// The ISA code tables (indici sintetici di affidabilità, formerly "studi di
// settore") of the system folder: activity types, specialist areas, client types
// and complementary data, per professional kind. An archive field holds a code as
// the kind followed by the row code ("ING" + "D41"). Here: the kinds and their
// selector shared by every ISA window, the rows of a kind, and the window
// "Tabelle indici sintetici di affidabilità (Studi di settore)", which browses the
// tables (with their PDF print) or picks one code for a caller.

#include <QDialog>
#include <QString>
#include <QVector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace taxfiles {

// The four tables, in the order of the picker's pages (0 to 3).
inline constexpr const char* kTabelleIsa[] = {"SS_ATTIVITA", "SS_AREE", "SS_CLIENTELA", "SS_COMPLEMENTARI"};

// The professional kind of the selector's entry: 0 "GEO", 1 "PER", 2 "ARC", 3 "ING";
// empty for no entry.
QString TipoProfessionista(int indice);
// The selector's texts, in order ("71.12.30 - Attività tecniche svolte da geometri" ...).
const QStringList& VociProfessionisti();
// The selector "cxComboBoxPROFESSIONISTI" with its four entries and none chosen.
QComboBox* CreaComboProfessionisti(QWidget* parent);

struct CodiceIsa {
  QString tipo, codice, descrizione;
  QString valore() const { return tipo + codice; }
};
// The rows of a kind in one of the tables, in code order (none for an empty kind).
QVector<CodiceIsa> CodiciIsa(db::Session& sistema, const QString& tabella, const QString& tipo);
// The description of a stored code value (kind + code) in a table; empty when unknown.
QString DescrizioneCodiceIsa(db::Session& sistema, const QString& tabella, const QString& valore);

// The surveyors' kind has no specialist areas since model YK03U.
bool ClientelaGeometri(const QString& tipo);

class TabellaStudiSettoreForm : public QDialog {
 public:
  // `pagina` -1 browses every table, 0 to 3 picks a code of that table.
  TabellaStudiSettoreForm(db::Session& dati, db::Session& sistema, int pagina, QWidget* parent = nullptr);
  ~TabellaStudiSettoreForm() override;

  int nPagina;
  QString cResult;  // the code picked (kind + code), empty until confirmed

  QComboBox* ComboBoxPROFESSIONISTI;
  QTabWidget* PageControl;
  QTableWidget* Griglie[4];
  QLabel* LabelNOTA;
  QPushButton* ButtonOK;
  QPushButton* ButtonCHIUDI;

  void caricaListe();
  void conferma();
  // Writes "Tabella Studi di settore.PDF" in the temporary folder and opens it.
  void stampa();
  const QVector<CodiceIsa>& lista(int pagina) const { return liste_[pagina]; }

 private:
  void aggiornaNota();
  db::Session& dati_;
  db::Session& sistema_;
  QVector<CodiceIsa> liste_[4];
  int sceltaIniziale_ = -1;  // the kind shown on opening: written back only when changed
};

// The pages of the tables' print: the heading with the kind's text and the studio,
// the activity, area and client-type lists in boxed rows, "Pagina n di N" at the foot.
bool DisegnaTabellaStudiSettore(const QString& professionista, const QString& studio, const QVector<CodiceIsa>* liste,
                                report::Documento* documento, QString* errore);

// The window on the main window's sessions: the code picked, empty when none.
QString EseguiTabellaStudiSettore(int pagina);

}  // namespace taxfiles
