#pragma once
// The economic summary of a practice and its estimate: which ITER rows are listed,
// how they are grouped by step and totalled (a plain computation, reused by the
// spreadsheet export), and the landscape PDF drawn from it.

#include <QDate>
#include <QString>
#include <QVector>

class QWidget;

namespace db {
class Session;
}

namespace practices {

struct OpzioniRiepilogo {
  bool utente = true;     // each expense line starts with the user who booked it
  bool riepilogo = true;  // the per-step summary
  bool raffronto = true;  // the estimate/actual comparison
};

// One line of the detailed section.
struct RigaDettaglio {
  enum Tipo { Titolo, Spesa, Subtotale, Vuota };
  Tipo tipo = Vuota;
  QString testo;  // a title or an expense's text, line breaks inside
  QDate data;
  QString unita;
  double unitario = 0, quantita = 0;
  double spese = 0, onorari = 0;  // Spesa: the one amount in its column; Subtotale: both
  bool inSpese = false;           // Spesa: the amount stands in the Spese column
};

struct RigaRiepilogo {
  QString descrizione;
  double spese = 0, onorari = 0;
};

struct RigaRaffronto {
  QString titolo;
  double preventivo = 0, consuntivo = 0;
};

struct RiepilogoEconomico {
  bool preventivo = false;
  QVector<RigaDettaglio> dettaglio;
  QVector<RigaRiepilogo> riepilogo;
  double onorari = 0, spese = 0, speseEsenti = 0;
  double aliquotaSpeseGenerali = 0, altriCosti = 0;
  double totaleDiretto = 0;  // the rows booked on the practice itself
  bool conRaffronto = false;
  QVector<RigaRaffronto> raffronto;
  double totalePreventivo = 0, totaleConsuntivo = 0;
  // From the practice and the studio, for the page frame.
  QString intestazione, descrizioneBreve, firmatario;

  double totaleParziale() const { return onorari + spese + speseEsenti; }
  double speseGenerali() const { return aliquotaSpeseGenerali * (onorari + spese) / 100; }
  bool bloccoSpeseGenerali() const { return aliquotaSpeseGenerali != 0 || altriCosti != 0; }
  double totaleGenerale() const { return altriCosti + totaleParziale() + speseGenerali(); }
};

// Reads the practice and its ITER rows and works the summary (or the estimate) out.
// False, with the engine's reason, on a database error.
bool CalcolaRiepilogoEconomico(db::Session& dati, qint64 pratica, bool preventivo, const OpzioniRiepilogo& opzioni,
                               RiepilogoEconomico* esito, QString* errore = nullptr);

// Draws the summary to a PDF file (replaced when it exists).
bool StampaRiepilogoEconomicoPdf(const RiepilogoEconomico& r, const OpzioniRiepilogo& opzioni, const QString& file,
                                 QString* errore = nullptr);

// The output file: "RIEPILOGO ECONOMICO PRATICA.PDF" (estimate: "RIEPILOGO PREVENTIVO
// PRATICA.PDF") in the temporary folder.
QString FileRiepilogoEconomico(bool preventivo);

// The print dialog on the practice form's practice (`form` is the TPraticaForm).
void EseguiStampaRiepilogoEconomicoPratica(QWidget* form, bool preventivo);

}  // namespace practices
