#pragma once
// Practice covers: a one-page PDF drawn from a cover model (panels, labels, lines,
// memos, pictures and the parties table), its variables read from the practice,
// its parties and signatory and the letterhead; and "Stampa copertina della
// pratica", the dialog that lists the cover models, prints one and manages them.

#include "platform/report/Documento.h"
#include "printing/DatiDocumento.h"
#include "printing/ModelloStampa.h"

#include <QDialog>
#include <QString>

class QListWidget;
class QMenu;
class QPushButton;

namespace db {
class Session;
}
namespace report {
class Report;
}

namespace printing {

// What a cover prints: the practice, its parties with their subjects, the letterhead.
class DatiCopertina {
 public:
  bool carica(db::Session& dati, qint64 pratica, QString* errore = nullptr);
  QString risolviVariabili(const QString& testo) const;
  // The memo of an element: a field of PRATICHE or INTESTAZIONE, its variables resolved.
  QString testoMemo(const ElementoModello& e) const;

  qint64 pratica = 0;
  TabellaDati pratiche, parti, soggetti, intestazione;
  QVector<QVariantMap> soggettiParti;  // the subject of each party, in the parties' order

 private:
  bool valore(const QString& v, QString* valore) const;
  int firmatario() const;  // index of the signatory among the parties, -1 without parties
};

// The parties table's cards: 60 units (69 with all eight contacts), the next 70 (79) lower.
int AltezzaScheda(const QVariantMap& soggetto);

class RenderCopertina {
 public:
  RenderCopertina(const Modello& modello, const DatiCopertina& dati);
  report::Documento esegui();
  // "Pratica n. 12/2020 del 03-02-2020" in TempPath, the model table without a practice.
  static QString NomeBase(const DatiCopertina& dati, const QString& tabellaModello);

 private:
  void disegna(report::Report& r, const ElementoModello& e);
  void parti(report::Report& r, const ElementoModello& e, QPointF o);
  void memo(report::Report& r, const ElementoModello& e, QPointF o);
  const Modello& m_modello;
  const DatiCopertina& m_dati;
};

class StampaCopertinaForm : public QDialog {
  Q_OBJECT
 public:
  StampaCopertinaForm(qint64 nIDPratica, bool lModifica, const QString& cTableNameModello, QWidget* parent = nullptr);
  // Renders the selected (or given) model to its PDF and opens it; the path, "" on failure.
  QString Stampa();
  void CaricaElencoModelli();
  QAction* azione(const char* nome) const;

 private:
  void SpeedButtonSTAMPAClick();
  QString modelloSelezionato() const;

  qint64 nIDPratica;
  bool lModifica;
  QString cTableNameModello;
  QListWidget* cxListBoxMODELLI = nullptr;
  QPushButton* SpeedButtonSTAMPA = nullptr;
  QPushButton* ButtonANNULLA = nullptr;
  QMenu* PopupMenuMAIN = nullptr;
};

// The three calls: print for a practice, model management, the designer's direct print.
bool EseguiStampaCopertina(qint64 nIDPratica, bool lModifica, const QString& cTableNameModello);

}  // namespace printing
