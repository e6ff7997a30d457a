#pragma once
// The prints of the register of actions, contacts and protocols: the list
// ("Stampa Registro", A4 landscape, the columns the user ticks, filters and order)
// and the sheet of one entry (A4 portrait, with the files of its protocol folder).
// Both are written as PDF files into the temporary folder and opened.

#include "platform/report/Documento.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

class QCheckBox;
class QComboBox;

namespace db {
class Session;
class Table;
}  // namespace db
namespace shared {
class EditorData;
}

namespace report {
class Report;
}

namespace office {

// The office prints' page frame: the grey heading (left and right text, a rule
// below), the grey footer ("Pagina n di N" on the right), and the PDF written into
// the temporary folder under `nome` (an earlier one replaced) and opened; its path,
// empty after the message when it cannot be written.
void IntestazioneStampaUfficio(report::Report& r, const QString& sinistra, const QString& destra, double riduzione);
void PiePaginaStampaUfficio(report::Report& r, const QString& testo, double riduzione);
QString ScriviEApriStampaUfficio(const report::Documento& d, const QString& nome);

// A printed row: every column's text, by position (0 description … 8 subject).
struct RigaStampaRegistro {
  QString testi[9];
  QDate data;
  QString media, categoria;
  qint64 inseritoDa = 0;
};

// The list's layout: the columns ticked (positions 1 to 8, in order), the title and
// the studio's heading line.
struct ImpaginazioneRegistro {
  QList<int> colonne;
  QString titolo;
  QString intestazione;
  QDate oggi;
};
// The width of a column of the list in mm (the description takes what is left).
double LarghezzaColonnaRegistro(int posizione);
report::Documento DisegnaRegistro(const QVector<RigaStampaRegistro>& righe, const ImpaginazioneRegistro& impaginazione);

// Which rows the list prints, and how they are picked.
struct SelezioneRegistro {
  db::Table* tabella = nullptr;  // a caller's table: its rows, in its order
  qint64 pratica = 0;
  qint64 utente = 0;             // entries inserted by that user and still to examine
  qint64 soggetto = 0;           // the subject's entries (0 with no table, practice or user: all)
  int ordinamento = 2;           // 1 user … 8 subject (the fixed list of sort fields)
  bool decrescente = false;
  QDate dal, al;
  QString media, categoria;
  qint64 filtroUtente = 0;
};
bool LeggiRigheRegistro(db::Session& s, const SelezioneRegistro& selezione, QVector<RigaStampaRegistro>* righe,
                        QString* errore = nullptr);

// The dialog of the list.
class StampaRegistroForm : public QDialog {
  Q_OBJECT
 public:
  StampaRegistroForm(db::Table* tabella, qint64 pratica, qint64 utente, QWidget* parent = nullptr);
  QList<QCheckBox*> CheckCOLONNE;  // positions 0 to 8
  shared::EditorData* EditDALLADATA = nullptr;
  shared::EditorData* EditALLADATA = nullptr;
  QComboBox* ComboMEDIA = nullptr;
  QComboBox* ComboUTENTE = nullptr;
  QComboBox* ComboCATEGORIA = nullptr;
  QCheckBox* CheckSOGGETTO = nullptr;
  QComboBox* ComboORDINAMENTO = nullptr;
  QComboBox* ComboORDINE = nullptr;
  // Draws and writes the list; the PDF's path, empty when nothing was written.
  QString Stampa();

 private:
  void aggiornaOrdinamento();
  QString titolo() const;
  db::Table* tabella_;
  qint64 pratica_, utente_;
};

void EseguiStampaRegistro(db::Table* tabella, qint64 pratica, qint64 utente);
// The sheet of the table's current row, written and opened at once; its path.
QString EseguiStampaDettaglioRegistro(db::Table& registro);

}  // namespace office
