#pragma once
// The engagements of the accounting year for the ISA return, and the ISA summary by
// professional kind. An engagement is a practice with one activity code among the
// lines of its numbered, printed fee notes of the year. The detail prints the
// practices of the four classes (begun before or in the year, completed in it or
// not) with their codes and fees, then the counts; the summary lists, per kind, the
// fees and engagements by activity and by specialist area with the notes behind
// each code, as a landscape PDF or one workbook per kind. Credit notes subtract.
// Both come from one window, "Stampa riepilogo ISA ".

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVector>
#include <array>

class QComboBox;
class QPushButton;

namespace db {
class Session;
}
namespace report {
struct Documento;
}
namespace sheet {
class LibroXlsx;
}

namespace taxfiles {

struct PraticaIncarichi {
  qint64 id = 0;
  QString archivio, descrizione;
  QDate apertura, chiusura;
  double compensi = 0;
  QVector<std::pair<QString, double>> codici;  // activity code and its fees, by code
};
struct ClasseIncarichi {
  QString titolo;
  QVector<PraticaIncarichi> pratiche;
  int incarichi = 0;
  double compensi = 0;
};
// The classes in print order.
bool DettaglioIncarichi(db::Session& dati, int anno, std::array<ClasseIncarichi, 4>* classi, QString* errore = nullptr);
bool DisegnaDettaglioIncarichi(db::Session& sistema, const std::array<ClasseIncarichi, 4>& classi, const QString& studio,
                               report::Documento* documento, QString* errore);

// A row of the summary: a block total (empty code), a code row (tipo 0) or a
// document row (tipo 2), in kind, block, code, kind of row, number order.
struct RigaRiepilogoIsa {
  QString tipoProf;
  int tipoCodice = 0;  // 1 activities, 3 specialist areas
  QString codice;
  int tipo = -1;
  int numDoc = 0;
  qint64 idParcella = 0;
  qint64 idPratica = 0;
  QString tipoDocumento, tipoParcella;
  QDate data;
  int numero = 0;
  double importo = 0;
  QString descrizione;
};
bool CalcolaRiepilogoISA(db::Session& dati, db::Session& sistema, int anno, QVector<RigaRiepilogoIsa>* righe,
                         QString* errore = nullptr);
// "Parcella emessa a saldo  n. 3 del 12/05/2020 - Villa Rossi".
QString TestoDocumentoRiepilogo(db::Session& dati, const RigaRiepilogoIsa& r);
bool DisegnaRiepilogoISA(db::Session& dati, const QVector<RigaRiepilogoIsa>& righe, const QString& studio,
                         report::Documento* documento, QString* errore);
// The workbook of one kind: a sheet per block, code and block amounts as =SUM formulas.
void CompilaRiepilogoISA(db::Session& dati, const QVector<RigaRiepilogoIsa>& righe, const QString& tipoProf,
                         sheet::LibroXlsx* libro);

class StampaDettaglioIncarichiForm : public QDialog {
 public:
  StampaDettaglioIncarichiForm(db::Session& dati, db::Session& sistema, int tipoStampa, QWidget* parent = nullptr);

  int nTipoStampa;  // 0 the engagements' detail, otherwise the ISA summary
  QStringList fileScritti;

  QComboBox* ComboBoxFORMATO;  // 0 PDF, 1 XLS
  QPushButton* ButtonOK;
  QPushButton* ButtonANNULLA;

  // The PDF of the kind of print; false (the message shown) when nothing was written.
  bool stampaPDF();
  bool esportaXLS();
  void ok();

 private:
  db::Session& dati_;
  db::Session& sistema_;
};

// The detail prints at once; the summary (1) opens the window first.
void EseguiStampaDettaglioIncarichi(int tipoStampa);

}  // namespace taxfiles
