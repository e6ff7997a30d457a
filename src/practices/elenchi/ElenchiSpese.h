#pragma once
// "Stampa elenchi spese e prestazioni": the expenses, services and advances booked in
// the steps of a set of practices, by kind, each kind with its total and, optionally,
// the invoiced part and the part still to invoice; the services also by user; a grand
// total closes the list. As a landscape PDF or a workbook.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace shared {
class EditorData;
}  // namespace shared

namespace db {
class Session;
}
namespace sheet {
class LibroXlsx;
}

namespace practices {

struct RigaStampaSP {
  QDate data;
  QString descrizione;
  int tipo = 0;  // 2 expenses, 3 services, 4 advances
  QString unita;
  double quantita = 0, unitario = 0, totale = 0;
  bool fatturato = false;
  QString curataDa, descrizionePratica, archivioPratica, intestatario, adempimento;
};

struct TotaleUtente {
  QString login;
  double ore = 0, importo = 0;
};

struct ElencoSP {
  QVector<RigaStampaSP> righe;     // in the order they were found
  QList<TotaleUtente> utenti;      // services by user, in order of first appearance
  QVector<RigaStampaSP> delTipo(int tipo) const;  // by date, then order found
};

struct FiltroSP {
  QDate dal, al;        // invalid: no bound
  qint64 utente = -1;   // -1: every user
  bool parti = true;    // the parties' text (off when called from the subjects page)
};

// Walks each practice's top-level steps and their subtrees (the step first, then depth
// first in order) and keeps the bookings the dates and the user let through.
bool RiempiElencoSP(db::Session& dati, const QList<qint64>& pratiche, const FiltroSP& filtro, ElencoSP* elenco,
                    QString* errore = nullptr);

struct OpzioniStampaSP {
  QList<int> tipi{2, 3, 4};
  bool evidenziaFatturate = true;  // the "(*FT) " mark and the invoiced split
  QStringList colonne;             // printed captions, "Totale" last
  QList<double> larghezze;         // mm
  QString titolo = QStringLiteral("ELENCO SPESE E PRESTAZIONI");
  QString intestazione;
};

// The catalogue: item, printed caption, divisor, ticked at first.
struct VoceColonnaSP {
  const char* voce;
  const char* titolo;
  int divisore;
  bool spuntata;
};
const QList<VoceColonnaSP>& CatalogoColonneSP();

bool StampaElencoSPPdf(const ElencoSP& e, const OpzioniStampaSP& o, const QString& file, QString* errore = nullptr);
void ScriviFoglioElencoSP(sheet::LibroXlsx& libro, const ElencoSP& e, const OpzioniStampaSP& o);

class TStampaElenchiSPForm : public QDialog {
  Q_OBJECT
 public:
  TStampaElenchiSPForm(QList<qint64> pratiche, bool daPratica, bool daSoggetti, const QString& titoloPratica,
                       QWidget* parent = nullptr);
  QCheckBox* cxCheckBoxSPESE;
  QCheckBox* cxCheckBoxSPESEESENTI;
  QCheckBox* cxCheckBoxPRESTAZIONI;
  QCheckBox* cxCheckBoxFT;
  shared::EditorData* cxDateEditINIZIO;
  shared::EditorData* cxDateEditFINE;
  QComboBox* cxComboBoxUTENTI;
  QComboBox* cxImageComboBoxTIPOSTAMPA;
  QListWidget* cxCheckListBoxDETTAGLIO;
  QPushButton* ButtonSTAMPA;
  QPushButton* ButtonCHIUDI;
  QString ButtonSTAMPAClick();  // the file written and opened, empty when none

 protected:
  void done(int r) override;

 private:
  QList<qint64> pratiche_;
  bool daSoggetti_;
  QString titolo_;
};

// The dialog on the practices given: the register's list, one practice, or a subject's.
void EseguiStampaElenchiSP(const QList<qint64>& pratiche, bool daPratica, bool daSoggetti, const QString& titoloPratica = {});
// Registers it for the register's command 13 and the practice form's print action.
void registraStampeSpese();

}  // namespace practices
