/*
 * Loads the VAT codes into memory and sorts them into tax classes. Lookups work on the copy made
 * by the last load, so carica must run before codice can find anything.
 */
#include "feenotes/TabellaIva.h"

#include "platform/db/Query.h"

namespace feenotes {

bool TipoNumerato(const QString& tipoDocumento) {
  return tipoDocumento == QLatin1String(ParcellaEmessa) || tipoDocumento == QLatin1String(NotaCreditoCliente);
}

bool TipoPassivo(const QString& tipoDocumento) {
  return tipoDocumento == QLatin1String(FatturaPassiva) || tipoDocumento == QLatin1String(NotaCreditoFornitore);
}

// The rate decides first: a code starting with E15 but carrying 22 % is still taxable. For untaxed
// codes the first three letters count, in either case, so "e08x" is NonImponibile and an unlisted
// prefix is Esente.
ClasseIva ClassificaCodiceIva(const QString& codice, double percentuale, bool forfettone) {
  if (percentuale != 0 || forfettone) return ClasseIva::Imponibile;
  const QString inizio = codice.left(3).toUpper();
  if (inizio == QLatin1String("E15")) return ClasseIva::Escluso;
  if (inizio == QLatin1String("E08")) return ClasseIva::NonImponibile;
  return ClasseIva::Esente;
}

ClasseIva CodiceIva::classe() const {
  // A code the table does not know is exempt whatever it looks like.
  if (!trovato) return ClasseIva::Esente;
  return ClassificaCodiceIva(codice, percentuale, forfettone);
}

bool TabellaIva::carica(db::Session& sessione, QString* errore) {
  // Cleared before the query opens, so after a failure the old codes are gone and lookups give
  // exempt entries.
  codici_.clear();
  db::Query q(&sessione);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT CODICEIVA, DESCRIZIONECODICE, PERCENTUALE, FORFETTONE, RITACCONTO, "
                          "CASSAPREVIDENZA, CONTRIBUTOINPS FROM TABELLAIVA"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    CodiceIva c;
    c.codice = q.value(0).toString();
    c.descrizione = q.value(1).toString();
    c.percentuale = q.value(2).toDouble();
    c.forfettone = q.value(3).toBool();
    c.ritenuta = q.value(4).toBool();
    c.cassa = q.value(5).toBool();
    c.inps = q.value(6).toBool();
    c.trovato = true;
    codici_.insert(c.codice, c);
  }
  return true;
}

CodiceIva TabellaIva::codice(const QString& codice) const {
  const auto i = codici_.constFind(codice);
  if (i != codici_.constEnd()) return *i;
  CodiceIva c;
  // The requested code is kept for display; trovato stays false, which makes classe() answer
  // Esente.
  c.codice = codice;
  return c;
}

}  // namespace feenotes
