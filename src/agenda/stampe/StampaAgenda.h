#pragma once
// The agenda print ("Stampa agenda giornaliera"): the events of the agenda shown in
// a daily, weekly, monthly or yearly layout on A4 pages (12.7 mm margins, portrait or
// landscape), written as "Agenda" PDF in the temporary folder and opened. The
// layouts are drawn here from the events the page hands over, so they can be laid
// out and read back without a window.

#include "platform/report/Documento.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <QTime>

class QRadioButton;
class QPushButton;

namespace agenda {

// The layouts, numbered as the agenda's views.
enum class LayoutAgenda { Giornaliera = 0, Planner = 1, Settimanale = 2, Mensile = 3, Annuale = 4 };

struct VoceStampaAgenda {
  QDateTime inizio, fine;
  bool tuttoIlGiorno = false;
  bool fatto = false;
  QString testo;  // the caption as the views show it ("Evento privato" for a closed one)
  QString luogo;
};

struct DatiStampaAgenda {
  LayoutAgenda layout = LayoutAgenda::Giornaliera;
  QDate dal, al;                   // the period to print (each layout widens it to its whole days, weeks, months, year)
  bool tuttoIlGiorno = false;      // daily layouts: the whole day, else the working hours
  bool orizzontale = false;        // landscape
  QTime oraInizio{8, 0}, oraFine{18, 0};  // the agenda user's working hours
  QString utente;                  // whose agenda it is
  QList<VoceStampaAgenda> voci;
};

// The periods each layout prints for a period shown: the days, the weeks from
// Monday, the months (those whose 15th falls in the period, else the first), the
// year in the middle of the period. Daily prints are capped at 62 days.
QList<QDate> PagineStampaAgenda(LayoutAgenda layout, const QDate& dal, const QDate& al);

report::Documento ImpaginaAgenda(const DatiStampaAgenda& dati);

// Written to TempPath + "/Agenda" (replacing it) and opened; the file in `file`.
bool StampaAgendaPDF(const DatiStampaAgenda& dati, QString* file = nullptr);

// The dialog of the print's choices: " Tipo di stampa:" (daily layouts only) and
// " Orientamento:".
class StampaAgendaForm : public QDialog {
  Q_OBJECT
 public:
  explicit StampaAgendaForm(LayoutAgenda layout, QWidget* parent = nullptr);
  QRadioButton* RadioButtonORARIOLAVORATIVO;
  QRadioButton* RadioButtonTUTTOILGIORNO;
  QRadioButton* RadioButtonVERTICALE;
  QRadioButton* RadioButtonORIZZONTALE;
  QPushButton* ButtonSTAMPA;
  QPushButton* ButtonANNULLA;
};

}  // namespace agenda
