/*
 * Lists the documents of an invoice-data XML file as readable lines, each with its running
 * position. The root and the presence of a DTE or DTR element are checked first; then one of the
 * two blocks is walked, counterpart by counterpart and document by document. The caller's list is
 * left alone until those checks have passed.
 */
#include "taxfiles/LetturaDatiFatture.h"

#include "platform/xml/Documento.h"

#include <QApplication>

namespace taxfiles {

namespace {

// The first element of that local name anywhere under the node.
xml::Nodo cerca(const xml::Nodo& n, const QString& nome) {
  // Depth first: a child is tested before its own descendants, and these before the next sibling,
  // so the match is the first in document order. The starting node itself is not tested, and an
  // invalid node means nothing was found.
  for (const xml::Nodo& f : n.figli()) {
    if (f.nomeLocale() == nome) return f;
    if (xml::Nodo trovato = cerca(f, nome); trovato.valido()) return trovato;
  }
  return {};
}

// Looks only at direct children, two levels down. A missing level gives an empty string, so
// callers can join the parts without testing.
QString testoDi(const xml::Nodo& n, const char* figlio, const char* nipote) {
  const xml::Nodo f = n.figlio(QLatin1String(figlio));
  if (!f.valido()) return {};
  const xml::Nodo g = f.figlio(QLatin1String(nipote));
  return g.valido() ? g.testo().trimmed() : QString();
}

}  // namespace

bool LeggiFileDatiFatture(const QString& percorso, QList<VoceDocumentoInviato>* voci, QString* errore) {
  xml::Documento doc;
  // The reader loads no DTD, entities or network resources.
  if (!doc.caricaFile(percorso, errore)) return false;
  const xml::Nodo radice = doc.radice();
  // A partial match on the full name, so a namespace prefix or a longer root name is accepted.
  if (!radice.valido() || !radice.nome().contains(QLatin1String("DatiFattura"))) {
    if (errore) *errore = QStringLiteral("Il file xml selezionato non è una fornitura \"Dati fatture\" valida");
    return false;
  }
  // Issued documents win when both kinds are present; DTR is searched only when there is no DTE.
  const bool dte = cerca(radice, QStringLiteral("DTE")).valido();
  if (!dte && !cerca(radice, QStringLiteral("DTR")).valido()) {
    if (errore)
      *errore = QStringLiteral("Il file xml selezionato non contiene nessun record di \"Dati fatture emesse - DTE\" ne "
                               "di \"Dati fatture ricevute - DTR\" ");
    return false;
  }
  voci->clear();
  // The search above goes to any depth, this one only to the root's children. When the block is
  // not found there, the result is an empty list and true.
  const xml::Nodo blocco = radice.figlio(dte ? QStringLiteral("DTE") : QStringLiteral("DTR"));
  const QString parola = dte ? QStringLiteral("emessa") : QStringLiteral("ricevuta");
  // Declared outside both loops so that it runs on across counterparts: with two documents under
  // the first and one under the second, the third entry has position 3.
  int posizione = 0;
  if (!blocco.valido()) return true;
  for (const xml::Nodo& c : blocco.figli(dte ? QStringLiteral("CessionarioCommittenteDTE") : QStringLiteral("CedentePrestatoreDTR"))) {
    QString nome = testoDi(c, "AltriDatiIdentificativi", "Cognome") + QLatin1Char(' ') +
                   testoDi(c, "AltriDatiIdentificativi", "Nome");
    // A company shows its name rather than an empty surname and first name.
    if (const QString denominazione = testoDi(c, "AltriDatiIdentificativi", "Denominazione");
        nome.trimmed().isEmpty() && !denominazione.isEmpty())
      nome = denominazione;
    for (const xml::Nodo& d : c.figli(dte ? QStringLiteral("DatiFatturaBodyDTE") : QStringLiteral("DatiFatturaBodyDTR"))) {
      ++posizione;
      const QString tipo = testoDi(d, "DatiGenerali", "TipoDocumento");
      const QString coda = QStringLiteral(" num. ") + testoDi(d, "DatiGenerali", "Numero") + QStringLiteral(" del ") +
                           testoDi(d, "DatiGenerali", "Data");
      // Type TD04 in a DTR block gives "Nota di credito ricevuta". TD12 takes no direction word,
      // and a code not listed is shown itself, as in "Documento TD06".
      QString cosa;
      if (tipo == QLatin1String("TD01") || tipo == QLatin1String("TD07") || tipo == QLatin1String("TD10") ||
          tipo == QLatin1String("TD11"))
        cosa = QStringLiteral("Fattura ") + parola;
      else if (tipo == QLatin1String("TD04") || tipo == QLatin1String("TD08"))
        cosa = QStringLiteral("Nota di credito ") + parola;
      else if (tipo == QLatin1String("TD05"))
        cosa = QStringLiteral("Nota di debito ") + parola;
      else if (tipo == QLatin1String("TD12"))
        cosa = QStringLiteral("Documento riepilogativo");
      else
        cosa = QStringLiteral("Documento ") + tipo;
      voci->append({nome + QStringLiteral(" - ") + cosa + coda, posizione});
    }
  }
  return true;
}

}  // namespace taxfiles
