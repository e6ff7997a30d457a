/*
 * Produces the placeholder texts, such as "$FATTURE.ALIQUOTAIVA$", and the field names that a
 * caption can refer to. The computed names are fixed lists, wrapped by variabili(); the fee-note
 * list comes from fatture(), which feeds both the menu and the bare names of
 * NomiCalcolatiFatture(), so the two stay in step. CampiTabellaArchivio() instead reads a live
 * table through the data session of the main form, which must exist by then for it to return
 * anything.
 */
#include "printing/designer/VariabiliDesigner.h"

#include "platform/db/Table.h"
#include "shared/dati/Globali.h"

namespace printing {

namespace {

// Wraps each name as "$tabella.nome$", keeping the order given: INTESTAZIONE with IBANSPAZIATO
// becomes "$INTESTAZIONE.IBANSPAZIATO$".
QStringList variabili(const char* tabella, std::initializer_list<const char*> nomi) {
  QStringList l;
  for (const char* n : nomi) l << QLatin1Char('$') + QLatin1String(tabella) + QLatin1Char('.') + QLatin1String(n) + QLatin1Char('$');
  return l;
}

QStringList fatture() {
  return variabili("FATTURE", {"CALCOLOINPS",
                               "CALCOLORA",
                               "CALCOLOCASSA",
                               "ALIQUOTAIVA",
                               "NUMPAGINA",
                               "DESCTIPODOC",
                               "NUMPRATICA",
                               "DATAAPERTURAPRATICA",
                               "IDENTIFICATIVODOC",
                               "NUMPRATICASTORICO",
                               "DIRITTILIQUIDAZIONE",
                               "TOTALESENZADIRAPP",
                               "TOTALEESCLUSOSENZADIRAPP",
                               "TOTONORARIONETTO",
                               "DESCTIPONUMDOC",
                               "TOTALESENZASPESE",
                               "MARCADABOLLO",
                               "TOTALESENZABOLLO",
                               "TOTALEESCLUSOSENZABOLLO",
                               "TOTALESENZADIRAPPBOLLO",
                               "TOTALEESCLUSOSENZADIRAPPBOLLO",
                               "NUMDOCUMENTOCOMPOSTO",
                               "SIGLASEZIONALE",
                               "DESCRIZIONESEZIONALE"});
}

}  // namespace

QVector<VariabiliTabella> VariabiliDesigner(bool lDesignCopertina) {
  const VariabiliTabella intestazione{QStringLiteral("INTESTAZIONE"), variabili("INTESTAZIONE", {"IBANSPAZIATO"})};
  if (lDesignCopertina)
    return {{QStringLiteral("PRATICHE"),
             variabili("PRATICHE", {"DATAARCHIVIO", "FIRMATARIOINTESTAZIONE", "FIRMATARIOINDIRIZZO", "FIRMATARIOCAP", "FIRMATARIOCOMUNE",
                                    "FIRMATARIOPROVINCIA", "FIRMATARIOPIVACF", "FIRMATARIOTELABI", "FIRMATARIOTELUFF", "FIRMATARIOCELL",
                                    "FIRMATARIOFAX"})},
            intestazione};
  return {{QStringLiteral("FATTURE"), fatture()},
          intestazione,
          {QStringLiteral("SOGGETTI"), variabili("SOGGETTI", {"INTESTAZIONE", "INDIRIZZO-VIA", "INDIRIZZO-CITTA", "TITOLOESTESO",
                                                              "CODICEFISCALE", "PARTITAIVA"})}};
}

QStringList NomiCalcolatiFatture() {
  QStringList l;
  // The prefix is 9 characters and the closing "$" one more, hence the 10: "$FATTURE.ALIQUOTAIVA$"
  // has 21 characters, and the 11 from position 9 are "ALIQUOTAIVA". Another prefix in fatture()
  // would need both numbers changed.
  for (const QString& v : fatture()) l << v.mid(9, v.size() - 10);  // "$FATTURE." … "$"
  return l;
}

QStringList CampiTabellaArchivio(const QString& tabella, const shared::CampiDaElencare& campi) {
  // The form pointer is tested first, since the session is reached through it; an unknown table
  // ends here without an attempt to open it.
  if (!shared::MainForm() || !shared::MainForm()->SessionDATA.tableExists(tabella)) return {};
  db::Table t;
  t.setSession(&shared::MainForm()->SessionDATA);
  t.setTableName(tabella);
  t.setReadOnly(true);
  if (!t.open()) return {};
  // The names arrive as one text with CRLF between them. Skipping empty parts drops the piece
  // after a final CRLF and turns an empty text into an empty list, not a list of one empty name.
  return shared::ElencoCampiTabella(t, {}, campi).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

}  // namespace printing
