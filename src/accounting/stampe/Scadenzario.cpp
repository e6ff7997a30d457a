/*
 * Reads FATTURE for two landscape lists, the due-date schedule and the advice notes, and prints
 * both through one layout. Each calculation filters records while it walks the query, turns those
 * kept into text rows and adds their amounts to the sums in Scadenzario. Summary rows go last into
 * the same vector, marked by their kind, so the layout only follows the order it receives. The
 * `avvisi` flag selects five or six columns and the title, and must agree with the calculation
 * that filled the rows. Both entry points end in one helper that reports errors, composes and
 * writes the file.
 */
#include "accounting/stampe/Scadenzario.h"

#include "accounting/stampe/SegnoDocumento.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/documenti/CorniceStampa.h"

#include <QHash>
#include <QMap>
#include <cmath>

namespace accounting::stampe {

namespace {

using A = report::Allineamento;

QString giorno(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString importo(double v) { return shared::FormattaNumero(2, false, shared::Arrotonda(2, v)); }
// Reads column i and the one after it, so a SELECT must keep COGNOME_RAGSOC directly before NOME.
// With no matching subject in the left join both are null and the name is empty.
QString nome(const db::Query& q, int i) {
  return shared::ConvertiInMaiuscolo(QString(q.value(i).toString().trimmed() + QLatin1Char(' ') + q.value(i + 1).toString().trimmed()).trimmed());
}

// Documents without due date come first, on both engines; ties keep date, number, id.
const QString kOrdine = QStringLiteral(" ORDER BY CASE WHEN F.SCADENZA IS NULL THEN 0 ELSE 1 END, F.SCADENZA, F.DATA, F.NUMDOCUMENTO, F.IDUNICO");

// The record's type is put in upper case but the choice is not, so `scelto` must arrive in
// capitals. A credit note follows the document it corrects: "Nota di credito a cliente" passes
// under "PARCELLA EMESSA". A record with an empty type passes every choice.
bool passaTipo(const QString& tipo, const QString& scelto) {
  const QString k = tipo.trimmed().toUpper();
  return k.isEmpty() || scelto == QLatin1String("TUTTI") || k == scelto ||
         (k == QLatin1String("NOTA DI CREDITO A CLIENTE") && scelto == QLatin1String("PARCELLA EMESSA")) ||
         (k == QLatin1String("NOTA DI CREDITO DA FORNITORE") && scelto == QLatin1String("FATTURA PASSIVA"));
}

}  // namespace

// Rows are appended and sums added to whatever `s` holds, so it must start empty. Only the subject
// is filtered in SQL; the other filters run on each record below.
bool CalcolaScadenzario(db::Session& dati, const RichiestaScadenzario& r, Scadenzario* s, QString* errore) {
  QHash<int, QString> serie;
  {
    db::Query q(&dati);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE FROM SEZIONALI"));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) serie.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
  }
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT F.STAMPATA, F.TIPODOCUMENTO, F.SALDO, F.SCADENZA, F.CONTESTATA, F.DATA, F.NUMDOCUMENTO, "
                          "F.NUMEROFATTURAPASSIVA, F.DATAFATTURAPASSIVA, F.TOTALEDOCUMENTO, F.NETTOAPAGARE, F.SEZIONALE, "
                          "S.COGNOME_RAGSOC, S.NOME FROM FATTURE F LEFT JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE") +
           (r.soggetto > 0 ? QStringLiteral(" WHERE F.CODICECLIENTE = ?") : QString()) + kOrdine);
  // The placeholder exists only when a subject was chosen, so the value is bound under the same
  // condition.
  if (r.soggetto > 0) q.addBind(r.soggetto);
  if (!q.open(errore)) return false;
  struct Somme {
    double totale = 0, netto = 0, saldo = 0;
  };
  // A QMap keeps its keys sorted, which puts the series rows in ascending order with the main
  // series, key 1, first.
  QMap<int, Somme> perSerie;
  for (; !q.eof(); q.next()) {
    const QString tipo = q.value(1).toString();
    const double saldo = q.value(2).toDouble();
    const QDate scadenza = q.value(3).toDate(), data = q.value(5).toDate();
    if (!q.value(0).toBool() || !passaTipo(tipo, r.tipo)) continue;
    // The balance is rounded before the test, so a leftover of 0.004 counts as settled. Negative
    // balances are dropped here too, unless settled documents were asked for.
    if (!r.saldati && !(shared::Arrotonda(2, saldo) > 0)) continue;
    if (!r.senzaScadenza && !scadenza.isValid()) continue;
    // No due date counts as the earliest date.
    if (r.dalScadenza.isValid() && (!scadenza.isValid() || scadenza < r.dalScadenza)) continue;
    // A document without due date passes the upper bound but not the lower one. With only an upper
    // bound of 31/03 it stays, provided `senzaScadenza` let it through; adding a lower bound of
    // 01/01 removes it.
    if (r.alScadenza.isValid() && scadenza.isValid() && scadenza > r.alScadenza) continue;
    if (!r.inContestazione && q.value(4).toBool()) continue;
    if ((r.dalDocumento.isValid() && data < r.dalDocumento) || (r.alDocumento.isValid() && data > r.alDocumento)) continue;
    RigaScadenza riga;
    riga.scadenza = giorno(scadenza);
    riga.soggetto = nome(q, 12);
    riga.estremi = tipo;
    // A purchase invoice is identified by the supplier's own number and date, while other types
    // show the number and date of the record. An empty number, a zero or a missing date leaves its
    // part out of the text.
    if (tipo == QLatin1String("Fattura passiva")) {
      if (!q.value(7).toString().trimmed().isEmpty()) riga.estremi += QStringLiteral(" nr. ") + q.value(7).toString().trimmed();
      if (q.value(8).toDate().isValid()) riga.estremi += QStringLiteral(" del ") + giorno(q.value(8).toDate());
    } else {
      if (q.value(6).toLongLong() != 0) riga.estremi += QStringLiteral(" nr. ") + QString::number(q.value(6).toLongLong());
      if (data.isValid()) riga.estremi += QStringLiteral(" del ") + giorno(data);
    }
    const double totale = q.value(9).toDouble(), netto = q.value(10).toDouble();
    // The row shows the amounts as stored; the sign by kind enters only in the sums below.
    riga.totale = importo(totale);
    riga.netto = importo(netto);
    riga.saldo = importo(saldo);
    s->righe.append(riga);
    const bool nota = tipo.toUpper().contains(QLatin1String("NOTA DI CREDITO"));
    const int segno = nota ? -1 : 1;
    s->totale += ImportoPerTipo(totale, segno, nota);
    s->netto += ImportoPerTipo(netto, segno, nota);
    s->saldo += ImportoPerTipo(saldo, segno, nota);
    // Series 1 is stored empty, 0 or 1.
    const int sez = q.value(11).isNull() || q.value(11).toInt() <= 1 ? 1 : q.value(11).toInt();
    const bool notaCliente = tipo == QLatin1String("Nota di credito a cliente");
    const int segnoSerie = notaCliente ? -1 : 1;
    // Indexing creates the entry with zero sums the first time a series appears, so only series
    // with a listed document get one.
    Somme& k = perSerie[sez];
    k.totale += ImportoPerTipo(totale, segnoSerie, notaCliente);
    k.netto += ImportoPerTipo(netto, segnoSerie, notaCliente);
    k.saldo += ImportoPerTipo(saldo, segnoSerie, notaCliente);
  }
  // With no positive total, for instance when credit notes cancel the invoices, the listed rows
  // stay but neither the total nor the series rows are added.
  if (!(shared::Arrotonda(2, s->totale) > 0)) return true;
  // The braces fill RigaScadenza in declaration order, so reordering its members would move the
  // texts to other columns.
  s->righe.append({RigaScadenza::Totale, {}, {}, QStringLiteral("TOTALE"), importo(s->totale), importo(s->netto), importo(s->saldo)});
  // With a single series the breakdown would only repeat the total, so at least two are needed.
  if (r.tuttiISezionali && perSerie.size() > 1)
    for (auto it = perSerie.cbegin(); it != perSerie.cend(); ++it)
      s->righe.append({RigaScadenza::Sezionale, {}, {},
                       QStringLiteral("di cui ") + shared::ConvertiInMaiuscolo(it.key() == 1 ? QStringLiteral("Parcelle emesse") : serie.value(it.key())),
                       shared::FormattaNumeroNonZero(2, it->totale), shared::FormattaNumeroNonZero(2, it->netto),
                       shared::FormattaNumeroNonZero(2, it->saldo)});
  return true;
}

// The query fixes one document type, so amounts are added without a sign. Balance, dispute and
// document date play no part, and `saldo` stays empty in the rows and zero in the sums.
bool CalcolaAvvisiInScadenza(db::Session& dati, const QDate& dal, const QDate& al, Scadenzario* s, QString* errore) {
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT F.STAMPATA, F.SCADENZA, F.DATA, F.TOTALEDOCUMENTO, F.NETTOAPAGARE, S.COGNOME_RAGSOC, S.NOME "
                          "FROM FATTURE F LEFT JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE WHERE F.TIPODOCUMENTO = ?") +
           kOrdine);
  q.addBind(QStringLiteral("Avviso di parcella"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    const QDate scadenza = q.value(1).toDate();
    if (!q.value(0).toBool()) continue;
    // Same treatment of a missing due date as in the schedule: a lower bound excludes it, an upper
    // bound alone does not.
    if (dal.isValid() && (!scadenza.isValid() || scadenza < dal)) continue;
    if (al.isValid() && scadenza.isValid() && scadenza > al) continue;
    const double totale = q.value(3).toDouble(), netto = q.value(4).toDouble();
    s->righe.append({RigaScadenza::Documento, giorno(scadenza), nome(q, 5),
                     QStringLiteral("Avviso di parcella del ") + giorno(q.value(2).toDate()), shared::FormattaNumeroNonZero(2, totale),
                     shared::FormattaNumeroNonZero(2, netto), {}});
    s->totale += totale;
    s->netto += netto;
  }
  // One positive sum is enough for the total row, so a list with a zero document total but a net
  // to pay still gets one.
  if (shared::Arrotonda(2, s->totale) > 0 || shared::Arrotonda(2, s->netto) > 0)
    s->righe.append({RigaScadenza::Totale, {}, {}, QStringLiteral("TOTALE"), shared::FormattaNumeroNonZero(2, s->totale),
                     shared::FormattaNumeroNonZero(2, s->netto), {}});
  return true;
}

bool ComponiScadenzario(const Scadenzario& s, bool avvisi, const QString& studio, report::Documento* documento) {
  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(QPageLayout::Landscape);
  const QString titolo = avvisi ? QStringLiteral("AVVISI PARCELLA IN SCADENZA") : QStringLiteral("SCADENZARIO CONTABILE");
  rep.setTitolo(titolo);
  constexpr double kBase = 8;
  const double sx = rep.margineSinistro(), w = rep.larghezzaStampabile(), dx = sx + w;
  // The subject column takes what the fixed ones leave, so the widths add up to the printable
  // width: 18 + 70 + 30 + 30 = 148 and 17 + 65 + 30 + 30 + 30 = 172. Changing a fixed width means
  // changing the number subtracted from w.
  const QVector<double> larghezze = avvisi ? QVector<double>{18, w - 148, 70, 30, 30} : QVector<double>{17, w - 172, 65, 30, 30, 30};
  const QStringList titoli = avvisi ? QStringList{"Scadenza", "Soggetto", "Estremi documento", "Totale documento", "Netto a pagare"}
                                    : QStringList{"Scadenza", "Soggetto", "Estremi documento", "Totale documento", "Netto a pagare",
                                                  "Importo a saldo"};
  // Holds one edge more than there are columns. For the advice notes the edges fall at 0, 18, w -
  // 130, w - 60, w - 30 and w from the left margin, and the headings are centred between
  // neighbouring edges.
  QVector<double> bordi{sx};
  for (double l : larghezze) bordi << bordi.last() + l;
  // Summary rows have their label in the third column, right-aligned so that it stands next to the
  // amounts.
  const auto colonne = [&](report::Report& p, bool estremiADestra) {
    p.cancellaColonne();
    for (int i = 0; i < larghezze.size(); ++i)
      p.aggiungiColonna(bordi.at(i), i == 0 ? A::Centro : i == 2 && estremiADestra ? A::Destra : i < 3 ? A::Sinistra : A::Destra,
                        larghezze.at(i));
  };
  rep.NuovaPagina = [&](report::Report& p) {
    const double cima = p.margineSuperiore(), fondo = p.altezzaPagina() - p.margineInferiore() - 5;
    p.inizio();
    p.setFont(QStringLiteral("Arial"), kBase);
    shared::TitoloPaginaStampa(p, titolo, studio, kBase - 1, kBase);
    p.rettangolo(sx, cima + 5, dx, fondo);
    for (int i = 1; i < larghezze.size(); ++i) p.linea(bordi.at(i), cima + 5, bordi.at(i), fondo);
    p.linea(sx, cima + 15, dx, cima + 15);
    p.setGrassetto(true);
    p.setYPos(cima + 11);
    for (int i = 0; i < titoli.size(); ++i) p.stampaCentro(titoli.at(i), (bordi.at(i) + bordi.at(i + 1)) / 2);
    p.setGrassetto(false);
    p.setYPos(cima + 19);
    p.setFondoSezione(fondo);
  };
  rep.PiePagina = [&](report::Report& p) {
    shared::PiePaginaStampa(p, QStringLiteral("Elenco stampato in data ") + giorno(shared::Oggi()), kBase - 1, kBase);
  };
  rep.Stampa = [&](report::Report& p) {
    for (const RigaScadenza& r : s.righe) {
      // The total row is kept away from the page end, as the series rows may follow it, and
      // otherwise gets a blank line above. Bold is switched on after the page change because the
      // page callback switches it off; no step in this loop does, so the series rows take the same
      // weight.
      if (r.tipo == RigaScadenza::Totale) {
        if (p.righeRimaste() < 4) p.nuovaPagina();
        else p.nuovaRiga();
        p.setGrassetto(true);
      }
      shared::NuovaPaginaSeServe(p, 3);
      colonne(p, r.tipo != RigaScadenza::Documento);
      QStringList celle{r.scadenza, r.soggetto, r.estremi, r.totale, r.netto};
      // The number of cells must match the columns declared for this layout, hence the balance
      // only for the schedule.
      if (!avvisi) celle << r.saldo;
      for (const QString& t : celle) p.stampaColonna(t);
      p.nuovaRiga();
    }
    p.setGrassetto(false);
  };
  // Composing happens here, while the locals and the rows captured by reference still exist.
  return shared::ComponiStampa(rep, documento, nullptr);
}

namespace {
// Takes the outcome of the calculation as `ok`, so a failed read shows its reason and nothing is
// composed. The path is returned only when the final write and open step succeeds; every failure
// gives an empty string.
QString scrivi(db::Session& dati, const Scadenzario& s, bool avvisi, const QString& errore, bool ok) {
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile preparare la stampa"), errore);
    return {};
  }
  report::Documento d;
  if (!ComponiScadenzario(s, avvisi, shared::IntestazioneStudio(dati), &d)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"));
    return {};
  }
  QString file;
  return shared::ScriviEApriStampa(d, avvisi ? QStringLiteral("AVVISI PARCELLA IN SCADENZA") : QStringLiteral("SCADENZARIO CONTABILE"),
                                   &file)
             ? file
             : QString();
}
}  // namespace

QString StampaScadenzario(db::Session& dati, const RichiestaScadenzario& r) {
  Scadenzario s;
  QString errore;
  const bool ok = CalcolaScadenzario(dati, r, &s, &errore);
  return scrivi(dati, s, false, errore, ok);
}

QString StampaAvvisiInScadenza(db::Session& dati, const QDate& dal, const QDate& al) {
  Scadenzario s;
  QString errore;
  const bool ok = CalcolaAvvisiInScadenza(dati, dal, al, &s, &errore);
  return scrivi(dati, s, true, errore, ok);
}

}  // namespace accounting::stampe
