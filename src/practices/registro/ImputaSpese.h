#pragma once
// "Imputazione spese e prestazioni": the expenses and services booked from one agenda
// event, edited on a copy in the memory table TMPITER_5 that the event editor writes
// back to ITER when the event is saved. Nothing reaches the archive here.
//
// The copy's contract with the event editor: the ITER fields PADRE, ORDINE, IDUNICO,
// FATTODA, FATTOIL, TIPODSP, IDPRATICA, DESCRIZIONE, UNITA, QUANTITA, UNITARIO,
// TOTALE and the Boolean NUOVORECORD. A row with NUOVORECORD false carries the id of
// an existing ITER row; a new row's IDUNICO means nothing outside the table; an id of
// the event's list missing from the table was deleted by the user. The copy stays
// across openings within one event edit: "OK" leaves it for the editor, "Annulla"
// goes back to what the previous "OK" left, or drops it when there was none.

#include "platform/db/Table.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QMenu;
class QPushButton;

namespace db {
class Session;
}

namespace shared {
class ModelloTabella;
class VistaGriglia;
}  // namespace shared

namespace practices {

inline const QString TabellaImputaSpese = QStringLiteral("TMPITER_5");

// The event's booked ids, one per line (CR LF); pieces that are no positive number are skipped.
QList<qint64> IdSpeseEvento(const QString& memo);

struct ParametriImputaSpese {
  QString memo;        // the event's IDSPESE
  qint64 pratica = 0;  // the event's practice
  qint64 padre = 0;    // the step the event is linked to, or minus the practice
  QDate data;          // the event's start: the date of new rows
  qint64 utente = 0;   // the signed-in user: who did the new rows
};

// Makes TMPITER_5 from the event's booked rows, unless an earlier "OK" left it
// (*esistente true then). False with the reason when the engine refuses.
bool PreparaImputaSpese(db::Session& dati, const ParametriImputaSpese& p, bool* esistente, QString* errore = nullptr);
// A new service row of the event, done by the user on its date, ordered after the others.
bool AggiungiRigaSpesa(db::Table& tabella, const ParametriImputaSpese& p, QString* errore = nullptr);
// The footer's sum of TOTALE over the copy; services only with right 13 at level 7.
double TotaleImputaSpese(db::Session& dati, bool conPrestazioni);

class TImputaSpeseForm : public QDialog {
 public:
  TImputaSpeseForm(const ParametriImputaSpese& p, QWidget* parent = nullptr);
  ~TImputaSpeseForm() override;

  // Opens the copy (making it when needed); false when it cannot be (already said).
  bool prepara();
  bool Appendi();
  bool Elimina();
  void aggiornaPiede();
  bool lResult = false;
  bool lDeleteTable = true;

  db::Table TableITER;  // TMPITER_5
  shared::VistaGriglia* GridSPESE = nullptr;
  QLabel* FooterTOTALE = nullptr;
  QMenu* PopupMenuSPESE = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonANNULLA = nullptr;

 private:
  void costruisciGriglia();
  bool scriviCella(int riga, const QString& campo, const QVariant& valore);
  ParametriImputaSpese p_;
  shared::ModelloTabella* modello_ = nullptr;
  bool esisteva_ = false;  // left by an earlier "OK" of the same event edit
};

// Shows the dialog; true after "OK", with TMPITER_5 left for the caller.
bool EseguiImputaSpese(const QString& memo, qint64 pratica, qint64 padre, const QDate& data);

// Offers the dialog to the agenda's event editor.
void registraImputaSpese();

}  // namespace practices
