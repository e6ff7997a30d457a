/*
 * Moves a tariff calculation between its result record and a stored fee-note line, and keeps that
 * line's expense lines in step. RecordRitornoTariffa turns a stored line back into a record.
 * ScriviRisultatoInRiga puts a record into the row being edited, then lets RicalcolaImportiRiga
 * derive discount and net from the amounts just written. SpeseDaRisultati keeps the expenses
 * apart, because their lines go straight into the database and not through the edit buffer.
 * RicostruisciRigheSorelle takes them later, with the key of the main line, which must already be
 * stored by then.
 */
#include "feenotes/RigheSorelle.h"

#include "feenotes/Calcoli.h"
#include "feenotes/CostantiParcella.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Numeri.h"

namespace feenotes {

namespace {

// The record's keys are upper case, so the name is raised before the lookup. A missing field gives
// an invalid QVariant, which the callers read as 0 or as empty text.
QVariant campo(const RecordRisultati& r, const QString& nome) { return r.value(nome.toUpper()); }

// Skips a column the table does not have, so one list of fields can serve tables with different
// columns.
void scrivi(db::Table& t, const QString& nome, const QVariant& valore) {
  if (t.hasField(nome)) shared::ImpostaValoreCampo(t, nome, valore);
}

}  // namespace

// Reads its inputs from the row's current values, so gross, time-based part and discount must be
// in the row before the call. The kind decides which discount column is the input: SCONTO for "€",
// SCONTOPERC otherwise. The other one is overwritten with the derived value.
void RicalcolaImportiRiga(db::Table& riga) {
  const double lordo = riga.value(QStringLiteral("COMPENSOLORDO")).toDouble();
  const double vacazioni = riga.value(QStringLiteral("ONORARIOVACAZIONE")).toDouble();
  const ImportiRiga i =
      riga.value(QStringLiteral("TIPOSCONTO")).toString() == QStringLiteral("€")
          ? CalcolaImportiRiga(lordo, riga.value(QStringLiteral("SCONTO")).toDouble(), vacazioni)
          : CalcolaScontoPercentuale(lordo, riga.value(QStringLiteral("SCONTOPERC")).toDouble(), vacazioni);
  scrivi(riga, QStringLiteral("SCONTO"), shared::Arrotonda(2, i.sconto));
  // The percentage is written without the rounding given to SCONTO just above.
  scrivi(riga, QStringLiteral("SCONTOPERC"), i.scontoPercentuale);
  scrivi(riga, QStringLiteral("COMPENSONETTO"), i.netto);
}

// Slot i of the arrays holds the fields numbered i + 1, so importi[0] comes from RIMBORSOSPESE1.
// The slots stay in place even when an expense is missing, which reads as 0 with an empty text.
SpeseTariffa SpeseDaRisultati(const RecordRisultati& r) {
  SpeseTariffa s;
  s.codice = campo(r, QStringLiteral("TIPO")).toInt();
  for (int i = 0; i < 3; ++i) {
    s.importi[i] = shared::Arrotonda(2, campo(r, QStringLiteral("RIMBORSOSPESE%1").arg(i + 1)).toDouble());
    s.testi[i] = campo(r, QStringLiteral("DESCRIMBORSOSPESE%1").arg(i + 1)).toString();
  }
  return s;
}

RecordRisultati RecordRitornoTariffa(const db::Table& riga) {
  RecordRisultati r;
  const int codice = riga.value(QStringLiteral("TIPO")).toInt();
  // Walks the same pairs as the import but from line to result, so a field added to CampiRisultato
  // travels both ways. The line's DESCRIZIONE is held back from the record.
  for (const auto& [daRisultato, inRiga] : CampiRisultato(codice))
    if (daRisultato != QLatin1String("DESCRIZIONE") && riga.hasField(inRiga)) r[daRisultato] = riga.value(inRiga);
  r[QStringLiteral("TOTALE")] = riga.value(QStringLiteral("COMPENSOLORDO"));
  r[QStringLiteral("CONTRAD")] = riga.value(QStringLiteral("CONTRAD"));
  r[QStringLiteral("URGENZA")] = riga.value(QStringLiteral("URGENZA"));
  return r;
}

bool ScriviRisultatoInRiga(db::Table& riga, const RecordRisultati& r) {
  if (!riga.isActive() || riga.isReadOnly()) return false;
  const int codice = campo(r, QStringLiteral("TIPO")).toInt();
  // A field the result lacks is still passed on, as an invalid value and not skipped, so the pairs
  // do not depend on which fields the calculator filled in.
  for (const auto& [daRisultato, inRiga] : CampiRisultato(codice)) scrivi(riga, inRiga, campo(r, daRisultato));
  // For this tariff TEMPA1 carries the VAT code. The line counts in the conglomerated base unless
  // that code is CodiceEscluso.
  if (codice == int(CodiceTariffa::OrientamentoCollegio)) {
    const QString codiceIva = campo(r, QStringLiteral("TEMPA1")).toString();
    scrivi(riga, QStringLiteral("CODICEIVA"), codiceIva);
    scrivi(riga, QStringLiteral("CONGLOBAMENTO"), codiceIva != QLatin1String(CodiceEscluso));
    scrivi(riga, QStringLiteral("TEMPN1"), campo(r, QStringLiteral("TEMPN1")).toInt());
  }
  scrivi(riga, QStringLiteral("ONORARIOVACAZIONE"),
         shared::Arrotonda(2, campo(r, QStringLiteral("TOTALEVACAZIONI")).toDouble()));
  scrivi(riga, QStringLiteral("CONTRAD"), campo(r, QStringLiteral("CONTRAD")));
  scrivi(riga, QStringLiteral("URGENZA"), campo(r, QStringLiteral("URGENZA")));
  scrivi(riga, QStringLiteral("COMPENSOLORDO"), shared::Arrotonda(2, campo(r, QStringLiteral("TOTALE")).toDouble()));
  // Must come last: it reads back the ONORARIOVACAZIONE and COMPENSOLORDO written above. Run
  // earlier, it would work out discount and net on the old amounts.
  RicalcolaImportiRiga(riga);
  return true;
}

bool RicostruisciRigheSorelle(db::Session& dati, const Contenitore& c, qint64 riga, const SpeseTariffa& spese,
                              QString* errore) {
  const QString tabella = c.tabellaRighe();
  db::Transaction t(dati, QStringLiteral("righe di spesa della specifica"));
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT ORDINE, CODICEIVA, CODICEALFACP, TARIFFATIPO FROM ") + tabella +
           QStringLiteral(" WHERE IDUNICO = ?"));
  q.addBind(riga);
  // A main line that no longer exists ends the work here, before anything has been deleted.
  if (!q.open(errore) || q.eof()) return false;
  const int ordine = q.value(0).toInt();
  const QString codiceIva = q.value(1).toString(), conto = q.value(2).toString();
  const QVariant tariffaTipo = q.value(3);
  q.close();
  // Removes the old expense lines through their link to the main line, which itself stays.
  // Deleting first lets the loop insert afresh without matching old lines to new ones: amounts of
  // 120, 0 and 35.50 leave two sister lines, whatever was there before.
  if (!dati.execute(QStringLiteral("DELETE FROM ") + tabella + QStringLiteral(" WHERE IDSPECIFICASORELLA = ?"), {riga},
                    errore))
    return false;
  for (int i = 0; i < 3; ++i) {
    if (spese.importi[i] <= 0) continue;
    shared::DatiRigaDettaglio s;
    s.documento = c.id;
    s.ordine = ordine;
    s.sorella = riga;
    s.tipo = spese.codice;
    s.tipoRiga = int(TipoRiga::Spesa);
    s.descrizione = spese.testi[i];
    s.codiceIva = codiceIva;
    s.conto = conto;
    s.importo = spese.importi[i];
    const qint64 id = shared::AggiungiRigaDettaglio(dati, tabella, s, errore);
    // The type and the conglomeration flag are set by a second statement, on the key the insert
    // has just returned. A key of 0 or less means the insert failed and skips the update.
    if (id <= 0 || !dati.execute(QStringLiteral("UPDATE ") + tabella +
                                     QStringLiteral(" SET TARIFFATIPO = ?, CONGLOBAMENTO = ? WHERE IDUNICO = ?"),
                                 {tariffaTipo, false, id}, errore))
      return false;
  }
  // The totals run sees the new lines because it comes after them, and the commit is reached only
  // if it succeeds.
  return RicalcolaContenitore(dati, c, errore) && t.commit(errore);
}

}  // namespace feenotes
