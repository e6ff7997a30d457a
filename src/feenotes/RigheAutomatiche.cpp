/*
 * Appends to a fee document, or to a document schema, the lines whose text and amount the program
 * works out, and refreshes those that depend on the fees. Contenitore decides which tables are
 * read and written, so both kinds share the same path. Each append checks the user's permission,
 * builds a row from the stored rates and hands it to one helper that inserts it and recalculates
 * the container. The refresh goes over the reimbursable expenses and approval dues already
 * present, using the same formulas, and leaves the stamp line alone.
 */
#include "feenotes/RigheAutomatiche.h"

#include "feenotes/Calcoli.h"
#include "feenotes/CostantiParcella.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "feenotes/ChiediDatiBollo.h"
#include "shared/dati/DocumentiParcella.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

namespace feenotes {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

double cent(double v) { return shared::Arrotonda(2, v); }
QString euro(double v) { return shared::FormattaNumero(2, false, v); }

bool abilitato() { return shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, LivelloModificaParcelle); }

// The zero defaults count: they remain in force when the query for the rates finds no row.
struct Aliquote {
  double conglobamento = 0;
  ParametriApprovazione approvazione;
};

// A schema takes the rates from PARAMETRI, a document from its own FATTURE row, so both tables
// must have these columns under the same names. Finding no row is not an error: the result is true
// and `a` stays as the caller set it up. The indexes below follow the order of the SELECT list.
bool leggiAliquote(db::Session& s, const Contenitore& c, Aliquote* a, QString* errore) {
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT ALIQUOTACONGLOBAMENTO, DIRITTIAPPPARCELLAALIQUOTA, DIRITTIAPPPARCELLAMIN, "
                          "DIRITTIAPPPARCELLAMAX, SPESEAPPPARCELLAALIQUOTA, SPESEAPPPARCELLAMIN, SPESEAPPPARCELLAMAX, "
                          "BOLLOAPPPARCELLA FROM ") +
           (c.schema ? QStringLiteral("PARAMETRI") : QStringLiteral("FATTURE WHERE IDUNICO = ?")));
  // Only the FATTURE statement has a placeholder.
  if (!c.schema) q.addBind(c.id);
  if (!q.open(errore)) return false;
  if (q.eof()) return true;
  a->conglobamento = q.value(0).toDouble();
  ParametriApprovazione& p = a->approvazione;
  p.aliquotaDiritti = q.value(1).toDouble();
  p.minimoDiritti = q.value(2).toDouble();
  p.massimoDiritti = q.value(3).toDouble();
  p.aliquotaSpese = q.value(4).toDouble();
  p.minimoSpese = q.value(5).toDouble();
  p.massimoSpese = q.value(6).toDouble();
  p.bollo = q.value(7).toDouble();
  return true;
}

// The two ids are alternatives: the one that does not apply is passed as 0.
double baseConglobata(db::Session& s, const Contenitore& c) {
  return c.schema ? shared::TotaleCompensiConglobati(s, 0, c.id) : shared::TotaleCompensiConglobati(s, c.id, 0);
}

struct ImportiApprovazione {
  double diritti = 0, spese = 0, totale = 0;
};
// Dues and expenses are limited and rounded separately before the sum, so the total matches the
// figures printed in the description. With base 1000, dues at 2% without limits, expenses at 1%
// with a minimum of 15 and a stamp of 16, the result is 20 + 15 + 16 = 51.
ImportiApprovazione importiApprovazione(double base, const ParametriApprovazione& p) {
  ImportiApprovazione i;
  i.diritti = ValoreDirittiLiquidazione(base, p.aliquotaDiritti, p.minimoDiritti, p.massimoDiritti);
  i.spese = ValoreDirittiLiquidazione(base, p.aliquotaSpese, p.minimoSpese, p.massimoSpese);
  i.totale = cent(i.diritti + i.spese + cent(p.bollo));
  return i;
}

// `campo` becomes part of the statement, because a column name cannot be bound: pass fixed names
// only, as the callers here do.
QString testoParametro(const QString& campo, db::Session& s) {
  return db::scalar(s, QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM PARAMETRI")).toString();
}

// ORDINE of the document's last line, 0 when it has none.
int ordineUltimaRiga(db::Session& s, const Contenitore& c) {
  return db::scalar(s, QStringLiteral("SELECT MAX(ORDINE) FROM ") + c.tabellaRighe() + QStringLiteral(" WHERE PARCELLA = ?"),
                    {c.id})
      .toInt();
}

bool esisteOrdine(db::Session& s, const Contenitore& c, int ordine) {
  return db::scalar(s,
                    QStringLiteral("SELECT COUNT(*) FROM ") + c.tabellaRighe() +
                        QStringLiteral(" WHERE PARCELLA = ? AND ORDINE = ?"),
                    {c.id, ordine})
             .toInt() > 0;
}

// Inserts the row and recalculates in one transaction; commit is reached only when both have
// succeeded, so a line is not confirmed with stale totals. `riga` is a copy, which lets the
// document id be set here rather than by each caller.
bool aggiungiEChiudi(db::Session& s, const Contenitore& c, shared::DatiRigaDettaglio riga, const QString& operazione,
                     QString* errore) {
  db::Transaction t(s, operazione);
  riga.documento = c.id;
  if (shared::AggiungiRigaDettaglio(s, c.tabellaRighe(), riga, errore) <= 0) return false;
  if (!RicalcolaContenitore(s, c, errore)) return false;
  return t.commit(errore);
}

}  // namespace

QString Contenitore::tabellaRighe() const {
  return schema ? QStringLiteral("SCHEMIPARCELLEDETTAGLI") : QStringLiteral("DETTAGLI");
}

// At 2% with minimum 50 and maximum 150, an amount of 1000 gives 20, raised to 50, and 10000 gives
// 200, cut to 150. An amount of 0 still yields the minimum. The maximum is applied last, so it
// prevails if it is lower than the minimum.
double ValoreDirittiLiquidazione(double importo, double aliquota, double minimo, double massimo) {
  double v = importo / 100 * aliquota;
  if (v < minimo) v = minimo;
  // A maximum of 0 or less sets no limit, as the text shows none.
  if (massimo > 0 && v > massimo) v = massimo;
  return cent(v);
}

// `totale` is printed as received, not summed here, because the refresh passes it net of the
// line's discount. The refresh also compares this text with the stored one, so a change of wording
// makes it rewrite existing lines.
QString DescrizioneDirittiLiquidazione(double totale, double diritti, double spese, const ParametriApprovazione& p) {
  QString t;
  auto voce = [&](const QString& inizio, double aliquota, double minimo, double massimo, double importo) {
    t += inizio + euro(aliquota) + QLatin1Char('%');
    // Tells whether the parenthesis is already open: with only a maximum, that part has to open
    // it, and with no limits none is closed.
    bool aperta = false;
    if (minimo > 0) {
      t += QStringLiteral(" (min € ") + euro(minimo);
      aperta = true;
    }
    if (minimo > 0 && massimo > 0) t += QStringLiteral(" - ");
    if (massimo > 0) {
      t += (aperta ? QString() : QStringLiteral(" (")) + QStringLiteral("max € ") + euro(massimo);
      aperta = true;
    }
    t += (aperta ? QStringLiteral(") = € ") : QStringLiteral(" = € ")) + euro(importo) + kCrLf;
  };
  voce(QStringLiteral("Diritti approvazione parcella "), p.aliquotaDiritti, p.minimoDiritti, p.massimoDiritti, diritti);
  voce(QStringLiteral("Rimborso spese "), p.aliquotaSpese, p.minimoSpese, p.massimoSpese, spese);
  if (p.bollo > 0) t += QStringLiteral("N. 1 marca da bollo = € ") + euro(p.bollo);
  t += kCrLf + QStringLiteral("Totale diritti, spese e bolli = € ") + euro(totale);
  return t;
}

// An invalid date counts as missing. Whichever of number and date is present goes into the text;
// with neither, the fixed wording is used.
QString DescrizioneMarcaDaBollo(const QString& identificativo, const QDate& data) {
  const QString giorno = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
  if (!identificativo.isEmpty() && !giorno.isEmpty())
    return QStringLiteral("Marca da bollo (Identificativo n. ") + identificativo + QStringLiteral(" emessa in data ") +
           giorno + QLatin1Char(')');
  if (!identificativo.isEmpty()) return QStringLiteral("Marca da bollo (Identificativo n. ") + identificativo + QLatin1Char(')');
  if (!giorno.isEmpty()) return QStringLiteral("Marca da bollo (Emessa in data ") + giorno + QLatin1Char(')');
  return QString::fromUtf8(TestoMarcaDaBollo);
}

// Returns true also when there is nothing to refresh; `riscritta` is what tells whether a row was
// updated. No transaction is opened and no totals are recalculated here, so both are up to the
// caller. If an update fails, earlier rows may already have been written.
bool AggiornaRigheAutomatiche(db::Session& dati, const Contenitore& c, bool* riscritta, QString* errore) {
  if (riscritta) *riscritta = false;
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO, ORDINE, SCONTO, COMPENSOLORDO, COMPENSONETTO, DESCRIZIONE FROM ") +
           c.tabellaRighe() + QStringLiteral(" WHERE PARCELLA = ? AND ORDINE IN (?, ?) ORDER BY ORDINE, IDUNICO"));
  q.addBind(c.id);
  q.addBind(OrdineSpeseRimborsabili);
  q.addBind(OrdineDirittiApprovazione);
  if (!q.open(errore)) return false;
  // The rows are copied so that the query can be closed before updates run on the same session.
  struct Chiusa {
    qint64 id;
    int ordine;
    double sconto, lordo, netto;
    QString descrizione;
  };
  QVector<Chiusa> righe;
  for (; !q.eof(); q.next())
    righe.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble(),
                  q.value(4).toDouble(), q.value(5).toString()});
  q.close();
  // Without such lines, neither the rates nor the base are read.
  if (righe.isEmpty()) return true;
  Aliquote a;
  if (!leggiAliquote(dati, c, &a, errore)) return false;
  const double base = baseConglobata(dati, c);
  for (const Chiusa& r : righe) {
    double lordo = 0;
    QString descrizione = r.descrizione;
    // The query admits two ORDINE values only, so the other branch is the approval dues.
    if (r.ordine == OrdineSpeseRimborsabili) {
      lordo = cent(base / 100 * a.conglobamento);
    } else {
      // The gross amount goes to COMPENSOLORDO, while the description shows the total less the
      // discount: 51 with a discount of 1 is stored as 51 gross and described as 50.
      const ImportiApprovazione i = importiApprovazione(base, a.approvazione);
      lordo = i.totale;
      descrizione = QStringLiteral("Liquidazione diritti, spese e bolli per approvazione parcella:") + kCrLf +
                    DescrizioneDirittiLiquidazione(cent(lordo - r.sconto), i.diritti, i.spese, a.approvazione);
    }
    const double netto = cent(lordo - r.sconto);
    // Both sides are rounded to cents, so exact comparison of doubles is reliable. An unchanged
    // row is skipped and does not set `riscritta`.
    if (cent(lordo) == cent(r.lordo) && netto == cent(r.netto) && descrizione == r.descrizione) continue;
    if (!dati.execute(QStringLiteral("UPDATE ") + c.tabellaRighe() +
                          QStringLiteral(" SET COMPENSOLORDO = ?, COMPENSONETTO = ?, DESCRIZIONE = ? WHERE IDUNICO = ?"),
                      {lordo, netto, descrizione, r.id}, errore))
      return false;
    if (riscritta) *riscritta = true;
  }
  return true;
}

bool RicalcolaContenitore(db::Session& dati, const Contenitore& c, QString* errore) {
  Calcoli calcoli(dati);
  return c.schema ? calcoli.eseguiSchema(c.id, errore) : calcoli.esegui(c.id, errore);
}

// False does not always mean a database error: it is also returned when permission is lacking, the
// line exists already or the request for the stamp's data is not confirmed.
bool AppendiBollo(db::Session& dati, const Contenitore& c, const ChiediBollo& chiedi, QString* errore) {
  if (!abilitato()) return false;
  // Checked before asking for the data, so the user does not fill them in for nothing.
  if (esisteOrdine(dati, c, OrdineMarcaDaBollo)) {
    shared::MostraMessaggio(QStringLiteral("La specifica relativa alla \"Marca da bollo\" è già stata inserita"));
    return false;
  }
  shared::DatiBollo bollo;
  // A `chiedi` supplied by the caller takes the place of the standard dialog.
  if (!(chiedi ? chiedi(&bollo) : shared::EseguiChiediDatiBollo(&bollo))) return false;
  shared::DatiRigaDettaglio r;
  r.ordine = OrdineMarcaDaBollo;
  r.tipoRiga = int(TipoRiga::Spesa);
  r.descrizione = DescrizioneMarcaDaBollo(bollo.identificativo, bollo.dataEmissione);
  // VAT code and account come from PARAMETRI for documents too, unlike the rates, which a document
  // keeps in its own row.
  r.codiceIva = testoParametro(QStringLiteral("ALIQUOTAIVABOLLO"), dati);
  r.conto = testoParametro(QStringLiteral("CONTOBOLLI"), dati);
  r.importo = bollo.importo;
  return aggiungiEChiudi(dati, c, r, QStringLiteral("marca da bollo"), errore);
}

bool AppendiSpeseRimborsabili(db::Session& dati, const Contenitore& c, QString* errore) {
  if (!abilitato()) return false;
  if (ordineUltimaRiga(dati, c) == OrdineSpeseRimborsabili) {
    shared::MostraMessaggio(QStringLiteral("La specifica \"Spese rimborsabili\" è già stata inserita"));
    return false;
  }
  // Read before the confirmation because the question quotes the percentage.
  Aliquote a;
  if (!leggiAliquote(dati, c, &a, errore)) return false;
  if (!shared::ChiediConfermaOK(QStringLiteral("Inserire una specifica \"Spese rimborsabili\" pari al ") +
                                TestoAliquota(a.conglobamento) +
                                QStringLiteral("% sul totale del compenso soggetto a conglobamento spese?")))
    return false;
  shared::DatiRigaDettaglio r;
  r.ordine = OrdineSpeseRimborsabili;
  r.tipoRiga = int(TipoRiga::Spesa);
  r.descrizione = QString::fromLatin1(DescrizioneSpeseRimborsabili);
  r.codiceIva = testoParametro(QStringLiteral("ALIQUOTAIVA"), dati);
  r.conto = QString::fromLatin1(ContoRigheAutomatiche);
  // Same formula as in AggiornaRigheAutomatiche; if the two diverged, the next refresh would
  // replace the amount inserted here.
  r.importo = cent(baseConglobata(dati, c) / 100 * a.conglobamento);
  return aggiungiEChiudi(dati, c, r, QStringLiteral("spese rimborsabili"), errore);
}

bool AppendiDirittiLiquidazioneParcella(db::Session& dati, const Contenitore& c, QString* errore) {
  if (!abilitato()) return false;
  if (ordineUltimaRiga(dati, c) == OrdineDirittiApprovazione) {
    shared::MostraMessaggio(
        QStringLiteral("La specifica relativa ai \"Diritti approvazione parcella\" è già stata inserita"));
    return false;
  }
  Aliquote a;
  if (!leggiAliquote(dati, c, &a, errore)) return false;
  // Computed once for both the description and the amount, so the total in the text equals the
  // row's value.
  const ImportiApprovazione i = importiApprovazione(baseConglobata(dati, c), a.approvazione);
  shared::DatiRigaDettaglio r;
  r.ordine = OrdineDirittiApprovazione;
  r.tipoRiga = int(TipoRiga::Anticipazione);
  r.descrizione = QStringLiteral("Diritti approvazione parcella:") + kCrLf +
                  DescrizioneDirittiLiquidazione(i.totale, i.diritti, i.spese, a.approvazione);
  r.codiceIva = QString::fromLatin1(CodiceEscluso);
  r.conto = QString::fromLatin1(ContoRigheAutomatiche);
  r.importo = i.totale;
  return aggiungiEChiudi(dati, c, r, QStringLiteral("diritti di approvazione"), errore);
}

}  // namespace feenotes
