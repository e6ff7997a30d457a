#pragma once
// The commands that add, copy, remove, reorder and discount the lines of a
// document or template. Lines keep their order in ORDINE with the closing lines
// 998-1000 always last; lines that share an ORDINE (a tariff line and its sister
// expenses) move together. Each command writes with its totals run in one
// transaction; a refusal is an information box and writes nothing.

#include "feenotes/CostantiParcella.h"
#include "feenotes/RigheAutomatiche.h"

#include <QList>
#include <QString>

namespace db {
class Session;
}

namespace feenotes {

struct NuovaRiga {
  TipoRiga tipoRiga = TipoRiga::Onorario;
  int tipo = 0;               // tariff code
  QString descrizione;
  QString conto;              // CODICEALFACP
  bool inserisci = false;     // before the current line instead of at the end
  qint64 rigaCorrente = 0;
  QString codiceIvaCliente;   // the client's own default VAT code, when it has one
};

// The line's IDUNICO, 0 when refused or failed.
qint64 AppendiDettagli(db::Session& dati, const Contenitore& c, const NuovaRiga& riga, QString* errore = nullptr);
// The copy's IDUNICO: "Copia di " + the text; an ordinary line's copy goes to the end.
qint64 DuplicaRiga(db::Session& dati, const Contenitore& c, qint64 riga, QString* errore = nullptr);
// After the question for one or several lines; right 9 at level 7.
bool EliminaRighe(db::Session& dati, const Contenitore& c, const QList<qint64>& righe, QString* errore = nullptr);
// One place up or down, with the lines sharing its ORDINE.
bool SpostaRiga(db::Session& dati, const Contenitore& c, qint64 riga, bool su, QString* errore = nullptr);
// The typed percentage: a number ("," or ".") above 0 and at most 100.
bool VerificaPercentualeSconto(const QString& testo, double* percentuale);
// The discount on every fee line with a gross above 0; right 9 at level 3.
bool ApplicaScontoPercentuale(db::Session& dati, const Contenitore& c, double percentuale, QString* errore = nullptr);

// ORDINE for a new ordinary line: one more than the last ordinary line, 1 when none.
int ProssimoOrdineRighe(db::Session& dati, const Contenitore& c);

}  // namespace feenotes
