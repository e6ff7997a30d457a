#pragma once
// Customer documents as the subjects page, the practice form and the fee notes
// create them: a new FATTURE row with the defaults of PARAMETRI, a new line on any
// table with the line fields (DETTAGLI, SCHEMIPARCELLEDETTAGLI), a template laid
// over a document, and the conglomerated fees that the reimbursable-expenses and
// approval-fees lines are computed on. Each writes in one transaction.

#include <QString>
#include <functional>

namespace db {
class Session;
}

namespace shared {

struct DatiNuovoDocumento {
  QString tipoDocumento;     // "Parcella emessa", "Preventivo", …
  qint64 cliente = 0;        // SOGGETTI.CODICE
  qint64 pratica = 0;
  bool ritenuta = false;     // CALCOLARA
  int anno = 0;              // the accounting year the document is filed under
  QString oggetto;
  QString studiSettore;      // SS_CLIENTELA; "-" when empty
  qint64 sezionale = 0;      // written only above 1
};

// Appends the document; its IDUNICO, 0 when it could not be written (the text in *errore).
// DATA is today's day and month in the year (29 February of a common year: the 28th).
qint64 NuovoDocumento(db::Session& dati, const DatiNuovoDocumento& documento, QString* errore = nullptr);

struct DatiRigaDettaglio {
  qint64 documento = 0;      // PARCELLA
  QString codiceIva;
  int ordine = 0;
  QString conto;             // CODICEALFACP
  QString descrizione;
  int tipo = 0;              // tariff code (TIPO)
  int tipoRiga = 0;          // TEMPN1: 0 fee, 1 expense, 2 advance
  double importo = 0;        // gross and net, rounded to cents
  qint64 sorella = 0;        // IDSPECIFICASORELLA
  QString riferimentoAmministrazione;  // RIFAMM, only when not empty
};

// Appends and posts one line on `tabella`; its IDUNICO, 0 on failure. The VAT code's
// description and flags are copied when the code is in TABELLAIVA.
qint64 AggiungiRigaDettaglio(db::Session& dati, const QString& tabella, const DatiRigaDettaglio& riga,
                             QString* errore = nullptr);

// Lays the template over the document: subject and annotations copied, every line
// replaced by the template's. False when no template is given or found, when the
// user declines the question (with `chiedi`) or when it cannot be written; nothing is
// changed then. A template id of 0 lets the user pick one through the registered picker.
bool ApplicaSchemaParcella(db::Session& dati, qint64 documento, bool chiedi, qint64 schema, QString* errore = nullptr);
// The template archive's picker, registered by the fee notes: the chosen template, 0 for none.
void RegistraSceltaSchemaParcella(std::function<qint64()> scelta);

// Sum of COMPENSONETTO of the lines with CONGLOBAMENTO: the template's lines when
// `schema` > 0; otherwise the document's, plus for a balance note (FATTUREACCONTO not
// empty) the copied lines of its advance notes. 0 without right 9 at level 3.
double TotaleCompensiConglobati(db::Session& dati, qint64 documento, qint64 schema);

}  // namespace shared
