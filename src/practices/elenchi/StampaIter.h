#pragma once
// "Stampa iter della pratica": the work-flow of the open practice as a portrait PDF,
// each step on a shaded band, its sub-steps with the user in charge or who did them,
// and, as the boxes say, the expenses and services and the documents attached.

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>

class QCheckBox;
class QPushButton;

namespace db {
class Session;
}

namespace practices {

struct RigaIterStampa {
  qint64 id = 0, padre = 0;
  QString descrizione;
  QString tipo;  // TIPODSP: empty a step, "1" a document, "2" expense, "3" service, "4" advance
  double totale = 0;
  qint64 assegnatoA = 0, fattoDa = 0;
  QDate scadenza, fattoIl;
};

struct OpzioniStampaIter {
  bool documenti = false;
  bool spesePrestazioni = false;
  bool utente = true;
  QString descrizionePratica;  // empty: "ITER DELLA PRATICA" alone
  QString intestazione;
};

struct DatiIter {
  qint64 pratica = 0;
  QVector<RigaIterStampa> righe;     // in PADRE, ORDINE order
  QHash<qint64, QString> utenti;     // CODICE → LOGIN of the program's users
};

// The practice's rows and the users; false with the reason when they cannot be read.
bool LeggiDatiIter(db::Session& dati, qint64 pratica, DatiIter* iter, QString* errore = nullptr);
// The line under a sub-step: "FATTO DA …" when done by a user, else "ASSEGNATO A …"
// when assigned to one, else empty.
QString TestoUtenteIter(const RigaIterStampa& r, const QHash<qint64, QString>& utenti);
bool StampaIterPdf(const DatiIter& iter, const OpzioniStampaIter& o, const QString& file, QString* errore = nullptr);

class TStampaIterForm : public QDialog {
  Q_OBJECT
 public:
  TStampaIterForm(qint64 pratica, const QString& descrizionePratica, QWidget* parent = nullptr);
  QCheckBox* cxCheckBoxDOCUMENTI;
  QCheckBox* cxCheckBoxSPESEPREST;
  QCheckBox* cxCheckBoxUTENTE;
  QPushButton* ButtonSTAMPA;
  QPushButton* ButtonCHIUDI;
  // Writes and opens the PDF, then closes; the file, empty when none.
  QString ButtonSTAMPAClick();

 private:
  qint64 pratica_;
  QString descrizione_;
};

// The dialog on the practice form's practice.
void EseguiStampaIter(QWidget* praticaForm);

}  // namespace practices
