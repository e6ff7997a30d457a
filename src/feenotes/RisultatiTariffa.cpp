/*
 * Appends a calculator's result to a document or template as a new line, together with its expense
 * lines. CampiRisultato is the single list of which result fields go into which columns, and it
 * depends on the tariff code. ImportaRisultatoTariffa first has AppendiDettagli create a plain
 * line, then fills it with one UPDATE built from that list and the computed amounts. For two
 * tariffs it adds the expense lines, and it ends with the totals run and the commit. The new key
 * is returned only once the commit has succeeded.
 */
#include "feenotes/RisultatiTariffa.h"

#include "feenotes/Calcoli.h"
#include "feenotes/ComandiRighe.h"
#include "feenotes/CostantiParcella.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

namespace feenotes {

namespace {

// Adds one pair per number, both ends included. "DESCRIZIONE" and "DESCRIZIO" from 1 to 3 give
// DESCRIZIONE1 to DESCRIZIO1, and so on up to 3.
void gruppo(QVector<QPair<QString, QString>>* v, const char* risultato, const char* riga, int da, int a) {
  for (int i = da; i <= a; ++i)
    v->append({QString::fromLatin1(risultato) + QString::number(i), QString::fromLatin1(riga) + QString::number(i)});
}

QVariant campo(const RecordRisultati& r, const QString& nome) { return r.value(nome.toUpper()); }

}  // namespace

// The set grows with the tariff: 36 pairs for an ordinary code, 44 for public works, which add
// TEMPL1 to TEMPL8, and 130 for the guideline. Both the import and the reopening of a line rely on
// this list, so a pair dropped here is an input the calculator does not get back.
QVector<QPair<QString, QString>> CampiRisultato(int codice) {
  QVector<QPair<QString, QString>> v{{QStringLiteral("TIPO"), QStringLiteral("TIPO")},
                                     {QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCRIZIONE")},
                                     {QStringLiteral("TARIFFATIPO"), QStringLiteral("TARIFFATIPO")},
                                     {QStringLiteral("CALCOLI"), QStringLiteral("CALCOLI")}};
  const bool lungo = codice == int(CodiceTariffa::OrientamentoCollegio);
  // The numbered texts have a shorter name in the line than in the result. The unnumbered
  // DESCRIZIONE is a separate pair above.
  gruppo(&v, "DESCRIZIONE", "DESCRIZIO", 1, lungo ? 10 : 3);
  gruppo(&v, "NUM", "NUM", 1, lungo ? 10 : 3);
  gruppo(&v, "IMPORTO", "IMPORTO", 1, lungo ? 37 : 3);
  gruppo(&v, "PERC", "PERC", 1, 3);
  gruppo(&v, "LOGIC", "LOGIC", 1, 20);
  if (lungo || codice == int(CodiceTariffa::LavoriPubblici)) gruppo(&v, "TEMPL", "TEMPL", 1, 8);
  if (lungo) {
    v.append({QStringLiteral("PERCSPESE"), QStringLiteral("PERCSPESE")});
    gruppo(&v, "LOGICSPESE", "LOGICSPESE", 1, 2);
    gruppo(&v, "MEMO", "MEMO", 1, 3);
    gruppo(&v, "TEMPN", "TEMPN", 1, 30);
    gruppo(&v, "TEMPA", "TEMPA", 1, 2);
  }
  return v;
}

qint64 ImportaRisultatoTariffa(db::Session& dati, const Contenitore& c, const RecordRisultati& r, QString* errore) {
  if (!shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, LivelloModificaParcelle)) return 0;
  const int codice = campo(r, QStringLiteral("TIPO")).toInt();
  const QString conto = db::scalar(dati, QStringLiteral("SELECT CONTOCOMPENSI FROM PARAMETRI")).toString();
  db::Transaction t(dati, QStringLiteral("importazione del risultato della tariffa"));
  NuovaRiga n;
  n.conto = conto;
  // The excluded VAT code makes the line an advance. Any other line starts with a placeholder
  // text, which the UPDATE below replaces with the result's DESCRIZIONE.
  if (campo(r, QStringLiteral("TEMPA1")).toString() == QLatin1String(CodiceEscluso)) {
    n.tipoRiga = TipoRiga::Anticipazione;
  } else {
    n.descrizione = QStringLiteral("Nuova specifica");
  }
  const qint64 id = AppendiDettagli(dati, c, n, errore);
  if (id <= 0) return 0;
  // The real columns are needed because documents and templates keep their lines in different
  // tables. Naming a column the table lacks would make the whole UPDATE fail.
  db::TableDef def;
  if (!dati.describeTable(c.tabellaRighe(), &def, errore)) return 0;
  QStringList assegna;
  QVariantList valori;
  // Adds the column and its value together, so the question marks and the bound values stay in the
  // same order. A column the table does not have adds neither.
  auto imposta = [&](const QString& colonna, const QVariant& valore) {
    if (!def.field(colonna)) return;
    assegna.append(db::nomeSql(colonna) + QStringLiteral(" = ?"));
    valori.append(valore);
  };
  for (const auto& [daRisultato, inRiga] : CampiRisultato(codice)) imposta(inRiga, campo(r, daRisultato));
  const double vacazioni = shared::Arrotonda(2, campo(r, QStringLiteral("TOTALEVACAZIONI")).toDouble());
  const double lordo = shared::Arrotonda(2, campo(r, QStringLiteral("TOTALE")).toDouble());
  // A new line starts with no discount, hence the 0.
  const ImportiRiga importi = CalcolaImportiRiga(lordo, 0, vacazioni);
  imposta(QStringLiteral("ONORARIOVACAZIONE"), vacazioni);
  imposta(QStringLiteral("CONTRAD"), campo(r, QStringLiteral("CONTRAD")));
  imposta(QStringLiteral("URGENZA"), campo(r, QStringLiteral("URGENZA")));
  imposta(QStringLiteral("COMPENSOLORDO"), lordo);
  imposta(QStringLiteral("SCONTO"), importi.sconto);
  imposta(QStringLiteral("COMPENSONETTO"), importi.netto);
  // The key is bound last because the question mark of the WHERE follows those of the SET list.
  valori.append(id);
  if (!dati.execute(QStringLiteral("UPDATE ") + c.tabellaRighe() + QStringLiteral(" SET ") +
                        assegna.join(QStringLiteral(", ")) + QStringLiteral(" WHERE IDUNICO = ?"),
                    valori, errore))
    return 0;
  if (codice == int(CodiceTariffa::LavoriPubblici) || codice == int(CodiceTariffa::OrientamentoCollegio)) {
    // The position was assigned while the main line was being added, so it is read back from there
    // for the expense lines to share.
    const int ordine = db::scalar(dati, QStringLiteral("SELECT ORDINE FROM ") + c.tabellaRighe() +
                                            QStringLiteral(" WHERE IDUNICO = ?"),
                                  {id})
                           .toInt();
    const QString codiceSpese = db::scalar(dati, QStringLiteral("SELECT ALIQUOTAIVA FROM PARAMETRI")).toString();
    for (int i = 1; i <= 3; ++i) {
      // Rounding comes before the test, so an amount of 0.004 becomes 0 and gives no line instead
      // of a line of zero.
      const double spesa = shared::Arrotonda(2, campo(r, QStringLiteral("RIMBORSOSPESE%1").arg(i)).toDouble());
      if (spesa <= 0) continue;
      // An expense: outside the base of the reimbursable-expenses and approval lines.
      shared::DatiRigaDettaglio s;
      s.documento = c.id;
      s.ordine = ordine;
      s.sorella = id;
      s.tipoRiga = int(TipoRiga::Spesa);
      s.conto = conto;
      s.descrizione = campo(r, QStringLiteral("DESCRIMBORSOSPESE%1").arg(i)).toString();
      s.codiceIva = codiceSpese;
      s.importo = spesa;
      const qint64 sorella = shared::AggiungiRigaDettaglio(dati, c.tabellaRighe(), s, errore);
      // The check on the key comes first, so the UPDATE is not run for a line that was not
      // inserted. Either failure returns 0 before the commit.
      if (sorella <= 0 ||
          !dati.execute(QStringLiteral("UPDATE ") + c.tabellaRighe() + QStringLiteral(" SET TARIFFATIPO = ? WHERE IDUNICO = ?"),
                        {campo(r, QStringLiteral("TARIFFATIPO")), sorella}, errore))
        return 0;
    }
  }
  // The totals must include the expense lines, so they are run after the loop and inside the same
  // transaction.
  if (!RicalcolaContenitore(dati, c, errore) || !t.commit(errore)) return 0;
  return id;
}

}  // namespace feenotes
