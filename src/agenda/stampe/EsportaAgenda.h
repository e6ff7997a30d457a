#pragma once
// The agenda exported to a spreadsheet: every user's events (a colleague's private
// ones masked as the views mask them), for a date range or the whole agenda, as the
// worksheet "Agenda" of an .xlsx workbook.

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariant>

class QCheckBox;
class QPushButton;
namespace shared {
class EditorData;
}

namespace agenda {

// Writes the workbook; `tutta` ignores the range (events with START from `dalla` and
// FINISH up to `alla`, both at midnight). False with the reason.
bool EsportaAgenda(const QString& file, bool tutta, const QDate& dalla, const QDate& alla, const QVariant& osservatore,
                   QString* errore = nullptr);
// The range the dialog proposes: the year of the first selected day in the yearly
// view, else the first selected day to the day after the last.
QPair<QDate, QDate> IntervalloEsportazione(const QDate& primo, const QDate& ultimo, bool annuale);

class EsportaAgendaForm : public QDialog {
  Q_OBJECT
 public:
  EsportaAgendaForm(const QDate& dalla, const QDate& alla, QWidget* parent = nullptr);
  QCheckBox* CheckBoxTUTTA;
  shared::EditorData* DateEditDALLA;
  shared::EditorData* DateEditALLA;
  QPushButton* ButtonESPORTA;
  QPushButton* ButtonCHIUDI;
  // "Esporta": asks for the file, writes and opens it; the dialog closes in any case.
  void esporta();
};

void EseguiEsportaAgendaInExcel(const QDate& primo, const QDate& ultimo, bool annuale);

}  // namespace agenda
