/*
 * Recomputes a fee note from its lines inside one transaction. esegui reads the document's
 * options, refreshes the automatic lines, loads the document's own lines and the advance copies,
 * and passes each through PassataRighe, which fills the shared totals and the VAT summary.
 * calcolaContributi then adds the contributions to those bases, and calcolaTotali rounds
 * everything and derives VAT, total and net to pay. The order matters, since each step reads what
 * the one before left in the same TotaliParcella and Riepilogo. The result is either written or,
 * for a registered document, compared with the stored figures.
 */
#include "feenotes/Calcoli.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/RigheAutomatiche.h"
#include "feenotes/TabellaIva.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

#include <QDate>
#include <QMap>
#include <QVector>
#include <cmath>

namespace feenotes {

namespace {

double cent(double v) { return shared::Arrotonda(2, v); }

// One row of DETTAGLI as the pass needs it. The stored VAT and account are kept beside the amounts
// so that a line is updated only when one of them would change.
struct Riga {
  qint64 id = 0;
  double netto = 0, lordo = 0;
  QString codice;
  bool ra = false, cassa = false, inps = false;
  int tipoRiga = 0;
  double ivaMemorizzata = 0;
  QString conto;
};

// importoIva stays 0 while lines are being added; calcolaTotali fills it once the base is
// complete.
struct RigaRiepilogo {
  QString codice;
  QString descrizione;
  double percentuale = 0;
  double imponibile = 0;
  double importoIva = 0;
};

// The summary in the order its rows were first met.
class Riepilogo {
 public:
  // Null when the code has no row yet. The pointer refers into the vector, so it must not be kept
  // across an aggiungi that may append and move the rows.
  RigaRiepilogo* trova(const QString& codice) {
    for (RigaRiepilogo& r : righe_)
      if (r.codice == codice) return &r;
    return nullptr;
  }
  // Description and rate come from the first line met with the code; later lines only add to the
  // base. Rounding at each step shows in the result: 10.004 twice gives 10.00 and then 20.00,
  // where rounding the plain sum would give 20.01.
  void aggiungi(const QString& codice, double importo, const CodiceIva& iva) {
    if (RigaRiepilogo* r = trova(codice)) {
      r->imponibile = cent(r->imponibile + importo);
      return;
    }
    righe_.append({codice, iva.descrizione, cent(iva.percentuale), cent(importo), 0});
  }
  QVector<RigaRiepilogo>& righe() { return righe_; }

 private:
  QVector<RigaRiepilogo> righe_;
};

// `where` is SQL text with exactly one placeholder, for the document's key, and may end with an
// ORDER BY. Values are read by position, so the column list and the indexes below must change
// together. Rows are appended to `righe`, which is not cleared.
bool leggiRighe(db::Session& s, const QString& where, qint64 documento, QVector<Riga>* righe, QString* errore) {
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO, COMPENSONETTO, COMPENSOLORDO, CODICEIVA, CALCOLARA, CALCOLACASSA, "
                          "CALCOLAINPS, TEMPN1, TOTALEIVA, CODICEALFACP FROM DETTAGLI WHERE ") +
           where);
  q.addBind(documento);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    Riga r;
    r.id = q.value(0).toLongLong();
    r.netto = q.value(1).toDouble();
    r.lordo = q.value(2).toDouble();
    r.codice = q.value(3).toString();
    r.ra = q.value(4).toBool();
    r.cassa = q.value(5).toBool();
    r.inps = q.value(6).toBool();
    r.tipoRiga = qRound(q.value(7).toDouble());
    r.ivaMemorizzata = q.value(8).toDouble();
    r.conto = q.value(9).toString().trimmed();
    righe->append(r);
  }
  return true;
}

struct Opzioni {
  QDate data;
  QString acconti;
  bool calcolaInps = false, calcolaCassa = false, calcolaRa = false, split = false;
  double aliquotaInps = 0, aliquotaCassa = 0, aliquotaRa = 0;
  QString codiceCassa;
  QString contoAnticipazioni;  // PARAMETRI.CONTOSPESEART15
  bool registrato = false;     // numbered and booked
};

// A missing document is no error here: the result is true with *trovato false, and the caller
// words the message.
bool leggiOpzioni(db::Session& s, qint64 documento, Opzioni* o, bool* trovato, QString* errore) {
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT DATA, FATTUREACCONTO, CALCOLAINPS, ALIQUOTAINPS, CALCOLACASSA, ALIQUOTACASSA, "
                          "CALCOLARA, ALIQUOTARA, SPLITPAYMENT, ALIQUOTAIVACASSA, STAMPATA, NUMDOCUMENTO FROM FATTURE "
                          "WHERE IDUNICO = ?"));
  q.addBind(documento);
  if (!q.open(errore)) return false;
  *trovato = !q.eof();
  if (!*trovato) return true;
  o->data = q.value(0).toDate();
  o->acconti = q.value(1).toString().trimmed();
  o->calcolaInps = q.value(2).toBool();
  o->aliquotaInps = q.value(3).toDouble();
  o->calcolaCassa = q.value(4).toBool();
  o->aliquotaCassa = q.value(5).toDouble();
  o->calcolaRa = q.value(6).toBool();
  o->aliquotaRa = q.value(7).toDouble();
  o->split = q.value(8).toBool();
  o->codiceCassa = q.value(9).toString().trimmed();
  // Both conditions are needed: a number without the STAMPATA mark, or the mark without a positive
  // number, leaves the document freely rewritable.
  o->registrato = q.value(10).toBool() && q.value(11).toLongLong() > 0;
  q.close();
  o->contoAnticipazioni = db::scalar(s, QStringLiteral("SELECT CONTOSPESEART15 FROM PARAMETRI")).toString().trimmed();
  return true;
}

// Empty for a zero total, so the panel shows no hint for a contribution that does not apply.
QString suggerimento(double totale, double aliquota, double base) {
  if (totale == 0) return {};
  return shared::FormattaNumero(2, false, totale) + QStringLiteral(" pari al ") + TestoAliquota(aliquota) +
         QStringLiteral("% di ") + shared::FormattaNumero(2, false, base);
}

}  // namespace

QString TestoAliquota(double aliquota) { return shared::FormattaNumero(4, true, aliquota); }

// The percentage is taken on the gross without the time-based part, the net on the whole gross.
// Gross 1000, discount 80 and time-based 200 give 80 on 800, that is 10%, and a net of 920. A base
// that rounds to zero drops the discount, which also avoids the division by zero.
ImportiRiga CalcolaImportiRiga(double lordo, double sconto, double vacazioni) {
  ImportiRiga r;
  const double base = lordo - vacazioni;
  if (cent(base) != 0) {
    r.sconto = sconto;
    r.scontoPercentuale = sconto * 100 / base;
  }
  r.netto = cent(lordo - r.sconto);
  return r;
}

// The inverse of the calculation above: 10% on 1000 with 200 time-based gives a discount of 80 and
// a net of 920. Nothing is divided by the base, so a zero base needs no special case and simply
// gives no discount.
ImportiRiga CalcolaScontoPercentuale(double lordo, double percentuale, double vacazioni) {
  ImportiRiga r;
  r.scontoPercentuale = percentuale;
  r.sconto = cent((lordo - vacazioni) * percentuale / 100);
  r.netto = cent(lordo - r.sconto);
  return r;
}

namespace {

// One pass over the lines: the bases, the VAT of each line (written back where it
// changed) and the summary by code.
struct PassataRighe {
  // The references are to locals and members of esegui, so a pass lives no longer than that call.
  // The two flags record which rates the document's own lines use and are read only for the
  // copies.
  const Opzioni& o;
  const TabellaIva& tabella;
  TotaliParcella& w;
  Riepilogo& riepilogo;
  db::Query& scrivi;
  bool scrive = true;  // false: a registered document only checked
  bool visto21 = false;
  bool visto22 = false;

  // `copia` marks a line copied from an advance note. Own lines must all go through before the
  // copies, or the flags would not yet tell which rate the copies have to follow. Sums are left
  // unrounded here.
  bool riga(Riga& r, bool copia, QString* errore) {
    // The three contribution bases depend only on the line's own flags, so exempt or excluded
    // lines count in them too.
    if (r.ra) w.imponibileRitenuta += r.netto;
    if (r.cassa) w.imponibileCassa += r.netto;
    if (r.inps) w.imponibileInps += r.netto;
    QString codice = r.codice;
    bool codiceScritto = false;
    if (!copia) {
      if (codice.isEmpty()) {
        codice = QString::fromLatin1(CodiceIvaPredefinito);
        codiceScritto = true;
      }
      visto21 = visto21 || codice == QLatin1String("21");
      visto22 = visto22 || codice == QLatin1String("22");
    } else {
      // The deducted advance keeps its own code; only this computation follows the
      // rate changes of 2011 and 2013.
      if (visto21 && codice == QLatin1String("20")) codice = QStringLiteral("21");
      // With an own line at 22 and a document of 15 October 2013, a copy coded 20 counts as 22. A
      // copy of -300 then reduces the same summary row as an own line of 1000, leaving a base of
      // 700 and VAT of 154 instead of two rows at different rates.
      if (o.data > QDate(2013, 9, 30) && visto22 && (codice == QLatin1String("20") || codice == QLatin1String("21")))
        codice = QStringLiteral("22");
    }
    const CodiceIva iva = tabella.codice(codice);
    double ivaRiga = 0;
    // Gross and net fees are summed for taxable lines only, so the document's discount, their
    // difference, covers only those lines.
    if (iva.imponibile()) {
      if (r.tipoRiga == int(TipoRiga::Spesa)) w.totaleSpeseImponibili += r.netto;
      ivaRiga = r.netto * iva.percentuale / 100;
      w.compensoNetto += r.netto;
      w.imponibileIva += r.netto;
      w.compensoLordo += r.lordo;
    } else {
      switch (iva.classe()) {
        case ClasseIva::Escluso: w.totaleEscluso += r.netto; break;
        case ClasseIva::NonImponibile: w.totaleNonImponibile += r.netto; break;
        default: w.totaleEsente += r.netto; break;
      }
    }
    const double ivaArrotondata = cent(ivaRiga);
    // An advance paid in the client's name is no fee: it is booked on the advances'
    // account whatever made the line or changed its kind or code.
    const bool anticipazione = r.tipoRiga == int(TipoRiga::Anticipazione) || iva.classe() == ClasseIva::Escluso;
    // Copies never have their account changed, and without a configured account no line does.
    const bool contoScritto = !copia && anticipazione && !o.contoAnticipazioni.isEmpty() && r.conto != o.contoAnticipazioni;
    // The update is built from the fields that need it. Each placeholder is added together with
    // its value, and the line's key comes last to match the WHERE. When only checking, this block
    // is skipped but the totals and the summary are still filled.
    if (scrive && (codiceScritto || contoScritto || cent(r.ivaMemorizzata) != ivaArrotondata)) {
      QStringList campi{QStringLiteral("TOTALEIVA = ?")};
      QVariantList valori{ivaArrotondata};
      if (codiceScritto) {
        campi << QStringLiteral("CODICEIVA = ?");
        valori << codice;
      }
      if (contoScritto) {
        campi << QStringLiteral("CODICEALFACP = ?");
        valori << o.contoAnticipazioni;
      }
      valori << r.id;
      scrivi.setSql(QStringLiteral("UPDATE DETTAGLI SET ") + campi.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE IDUNICO = ?"));
      scrivi.clearBinds();
      for (const QVariant& v : valori) scrivi.addBind(v);
      if (!scrivi.exec(errore)) return false;
    }
    // Uses the code after the default or the rate change has been applied, so the line lands in
    // the row whose rate taxed it.
    riepilogo.aggiungi(codice, r.netto, iva);
    return true;
  }
};

// Contributions: INPS first, then the fund and the withholding on bases that include it.
void calcolaContributi(const Opzioni& o, const CodiceIva& ivaCassa, TotaliParcella& w, Riepilogo& riepilogo) {
  // Taken before any rounding, from the sums left by the pass. With all bases at 1000, INPS 4%,
  // fund 4% and withholding 20%, INPS is 40, the fund 41.60 on 1040, and the withholding 208, also
  // on 1040: the fund does not enter the withholding base.
  w.sconto = w.compensoLordo - w.compensoNetto;
  w.totaleInps = o.calcolaInps ? w.imponibileInps * o.aliquotaInps / 100 : 0;
  w.imponibileCassa += w.totaleInps;
  w.totaleCassa = o.calcolaCassa ? w.imponibileCassa * o.aliquotaCassa / 100 : 0;
  w.imponibileRitenuta += w.totaleInps;
  w.totaleRitenuta = o.calcolaRa ? w.imponibileRitenuta * o.aliquotaRa / 100 : 0;

  const double contributi = w.totaleCassa + w.totaleInps;
  if (ivaCassa.percentuale >= 0 || ivaCassa.forfettone) {
    // Their VAT is that of the summary row they join, worked out below.
    if (ivaCassa.imponibile()) w.imponibileIva += contributi;
    // No summary row without a code, nor one that would only say 0,00.
    if (!o.codiceCassa.isEmpty()) {
      if (RigaRiepilogo* r = riepilogo.trova(o.codiceCassa)) r->imponibile = cent(r->imponibile + contributi);
      else if (w.imponibileIva > 0 && cent(contributi) != 0) riepilogo.aggiungi(o.codiceCassa, contributi, ivaCassa);
    }
  } else if (w.totaleCassa != 0 && w.totaleEsente != 0) {
    if (RigaRiepilogo* r = riepilogo.trova(o.codiceCassa)) r->imponibile = cent(r->imponibile + w.totaleCassa);
  }
}

// Needs the bases already raised by calcolaContributi. Rounding comes first so that the document's
// total is a sum of the very figures that get stored.
void calcolaTotali(const Opzioni& o, const CodiceIva& ivaCassa, TotaliParcella& w, Riepilogo& riepilogo) {
  // The stored figures, each rounded; the totals are added from them.
  for (double* v : {&w.compensoNetto, &w.compensoLordo, &w.sconto, &w.imponibileInps, &w.imponibileRitenuta,
                    &w.imponibileIva, &w.totaleInps, &w.totaleCassa, &w.totaleEsente, &w.totaleEscluso,
                    &w.totaleNonImponibile, &w.totaleRitenuta, &w.totaleSpeseImponibili, &w.imponibileCassa})
    *v = cent(*v);
  // The document's VAT is worked out per rate on the summed bases, not from the lines' VAT.
  double ivaRiepilogo = 0;
  for (RigaRiepilogo& r : riepilogo.righe()) {
    r.importoIva = cent(r.imponibile / 100 * r.percentuale);
    ivaRiepilogo += r.importoIva;
  }
  w.totaleIva = cent(ivaRiepilogo);
  double somma = w.imponibileIva + w.totaleIva + w.totaleEsente + w.totaleEscluso + w.totaleNonImponibile;
  // When the fund's code is taxable, the contributions are already inside imponibileIva, and
  // adding them here would count them twice.
  if (!ivaCassa.imponibile()) somma += w.totaleInps + w.totaleCassa;
  w.totaleDocumento = cent(somma);
  // Fees of 1000 with INPS 40 and fund 41.60, all at 22%, give a base of 1081.60, VAT 237.95 and a
  // total of 1319.55. Less a withholding of 208 that leaves 1111.55 to pay, or 873.60 with split
  // payment, where the VAT is taken off as well.
  w.nettoAPagare = cent(w.totaleDocumento - w.totaleRitenuta);
  if (o.split) w.nettoAPagare = cent(w.nettoAPagare - w.totaleIva);
  w.suggerimentoCassa = suggerimento(w.totaleCassa, o.aliquotaCassa, w.imponibileCassa);
  w.suggerimentoRitenuta = suggerimento(w.totaleRitenuta, o.aliquotaRa, w.imponibileRitenuta);
}

// The document row's fields of the totals and their values.
QVector<QPair<const char*, double>> campiTotali(const TotaliParcella& w) {
  // The one list behind both the write and the comparison, so a field added here takes part in
  // both. figureDiverse reads its columns by position in this order. Some names contain hyphens,
  // so they go into SQL through nomeSql.
  return {{"COMPENSONETTO", w.compensoNetto},       {"COMPENSOLORDO", w.compensoLordo},
          {"SCONTO", w.sconto},                     {"IMPONIBILE-INPS", w.imponibileInps},
          {"IMPONIBILE-RA-CASSA", w.imponibileRitenuta}, {"IMPONIBILE-IVA", w.imponibileIva},
          {"TOTALEINPS", w.totaleInps},             {"TOTALECASSA", w.totaleCassa},
          {"TOTALEIVA", w.totaleIva},               {"TOTALEESENTE", w.totaleEsente},
          {"TOTALEESCLUSO", w.totaleEscluso},       {"TOTALENONIMPONIBILE", w.totaleNonImponibile},
          {"TOTALERITACC", w.totaleRitenuta},       {"TOTALESPESEIMPONIBILI", w.totaleSpeseImponibili},
          {"TOTALEDOCUMENTO", w.totaleDocumento},   {"NETTOAPAGARE", w.nettoAPagare},
          {"IMPONIBILECASSA", w.imponibileCassa}};
}

// The summary is deleted and inserted anew, so codes no line uses any more leave no row behind. It
// opens no transaction of its own and relies on the caller's to keep summary and totals together.
bool scriviTotali(db::Session& dati, qint64 documento, const TotaliParcella& w, Riepilogo& riepilogo, QString* errore) {
  if (!dati.execute(QStringLiteral("DELETE FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {documento}, errore))
    return false;
  db::Query inserisci(&dati);
  inserisci.setSql(QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA, CODICEIVA, DESCRIZIONE, PERCENTUALE, "
                                  "IMPONIBILE, IMPORTOIVA) VALUES (?, ?, ?, ?, ?, ?)"));
  for (const RigaRiepilogo& r : riepilogo.righe()) {
    inserisci.clearBinds();
    for (const QVariant& v : QVariantList{documento, r.codice, r.descrizione, r.percentuale, r.imponibile, r.importoIva})
      inserisci.addBind(v);
    if (!inserisci.exec(errore)) return false;
  }
  QStringList assegna;
  QVariantList valori;
  for (const auto& [campo, valore] : campiTotali(w)) {
    assegna.append(db::nomeSql(QString::fromLatin1(campo)) + QStringLiteral(" = ?"));
    valori.append(valore);
  }
  valori.append(documento);
  return dati.execute(
      QStringLiteral("UPDATE FATTURE SET ") + assegna.join(QStringLiteral(", ")) + QStringLiteral(" WHERE IDUNICO = ?"),
      valori, errore);
}

// The stored figures against the computed ones, to the cent: the totals of the
// document's row and the rows of its VAT summary.
bool figureDiverse(db::Session& dati, qint64 documento, const TotaliParcella& w, Riepilogo& riepilogo, QString* errore) {
  // Amounts are compared as whole cents, since doubles for the same amount may differ in their
  // last bits: 0.1 + 0.2 and 0.3 both become 30.
  const auto c = [](double v) { return std::llround(shared::Arrotonda(2, v) * 100); };
  QStringList campi;
  for (const auto& [campo, valore] : campiTotali(w)) campi << db::nomeSql(QString::fromLatin1(campo));
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(documento);
  // False also stands for a failed read; the caller tells the two apart by the error text.
  if (!q.open(errore) || q.eof()) return false;
  int i = 0;
  for (const auto& [campo, valore] : campiTotali(w))
    if (c(q.value(i++).toDouble()) != c(valore)) return true;
  q.close();
  q.setSql(QStringLiteral("SELECT CODICEIVA, IMPONIBILE, IMPORTOIVA FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"));
  q.clearBinds();
  q.addBind(documento);
  if (!q.open(errore)) return false;
  QMap<QString, QPair<qint64, qint64>> memorizzate;
  for (; !q.eof(); q.next())
    memorizzate.insert(q.value(0).toString(), {c(q.value(1).toDouble()), c(q.value(2).toDouble())});
  // Codes are unique in the computed summary, so equal sizes and a match for each computed row
  // leave no room for an extra stored code.
  if (memorizzate.size() != riepilogo.righe().size()) return true;
  for (const RigaRiepilogo& r : riepilogo.righe()) {
    const auto m = memorizzate.constFind(r.codice);
    if (m == memorizzate.constEnd() || m->first != c(r.imponibile) || m->second != c(r.importoIva)) return true;
  }
  return false;
}

}  // namespace

// eseguito_ becomes true only after the commit, so a true result with the flag still false means
// the user lacks the right.
bool Calcoli::eseguiSchema(qint64 schema, QString* errore) {
  eseguito_ = false;
  if (!shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, LivelloModificaParcelle)) return true;
  db::Transaction t(dati_, QStringLiteral("ricalcolo dello schema"));
  if (!AggiornaRigheAutomatiche(dati_, {schema, true}, nullptr, errore) || !t.commit(errore)) return false;
  eseguito_ = true;
  return true;
}

bool Calcoli::esegui(qint64 documento, QString* errore, bool riscriviRegistrato) {
  eseguito_ = false;
  inSospeso_ = false;
  // Cleared before the first exit, so an object used again does not show the previous document's
  // figures.
  totali_ = {};
  if (!shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, LivelloModificaParcelle)) return true;
  db::Transaction t(dati_, QStringLiteral("ricalcolo della parcella"));
  Opzioni o;
  bool trovato = false;
  TabellaIva tabella;
  if (!leggiOpzioni(dati_, documento, &o, &trovato, errore)) return false;
  if (!trovato) {
    if (errore) *errore = QStringLiteral("Documento non trovato");
    return false;
  }
  // A registered document's books hold its figures: read, compared, never written here.
  const bool scrive = !o.registrato || riscriviRegistrato;
  // The automatic lines are refreshed before the lines are read, because they count in the totals
  // like any other. A document that is only checked keeps its lines as they are.
  if ((scrive && !AggiornaRigheAutomatiche(dati_, {documento, false}, nullptr, errore)) || !tabella.carica(dati_, errore))
    return false;

  QVector<Riga> proprie, copie;
  if (!leggiRighe(dati_, QStringLiteral("PARCELLA = ? ORDER BY ORDINE, IDUNICO"), documento, &proprie, errore))
    return false;
  // Copies are looked up only when the document names advance notes in FATTUREACCONTO.
  if (!o.acconti.isEmpty() &&
      !leggiRighe(dati_, QStringLiteral("IDPARCELLASALDO = ? ORDER BY IDUNICO"), documento, &copie, errore))
    return false;

  // An alias of the member: after a check, totali() gives the newly computed figures, not the
  // stored ones.
  TotaliParcella& w = totali_;
  Riepilogo riepilogo;
  db::Query scrivi(&dati_);
  PassataRighe passata{o, tabella, w, riepilogo, scrivi, scrive};
  for (Riga& r : proprie)
    if (!passata.riga(r, false, errore)) return false;
  for (Riga& r : copie)
    if (!passata.riga(r, true, errore)) return false;
  const CodiceIva ivaCassa = tabella.codice(o.codiceCassa);
  calcolaContributi(o, ivaCassa, w, riepilogo);
  calcolaTotali(o, ivaCassa, w, riepilogo);
  if (!scrive) {
    // A separate string is needed because the caller may pass no `errore`, and without the text a
    // failed comparison would pass for "no difference".
    QString e;
    inSospeso_ = figureDiverse(dati_, documento, w, riepilogo, &e);
    if (!e.isEmpty()) {
      if (errore) *errore = e;
      return false;
    }
    if (!t.commit(errore)) return false;
    eseguito_ = true;
    return true;
  }
  if (!scriviTotali(dati_, documento, w, riepilogo, errore) || !t.commit(errore)) return false;
  eseguito_ = true;
  return true;
}

}  // namespace feenotes
