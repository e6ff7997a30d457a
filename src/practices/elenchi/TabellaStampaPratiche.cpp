/*
 * Builds the rows behind the printed list of practices, then filters and sorts them.
 * RiempiTabellaStampaPratiche first loads expenses, fee notes, users and substates into hashes
 * with one query each, then walks the in-memory register and completes each row from them.
 * SqlFatturePratiche and TestoDatiFatture are two ends of one text format, and ParcelleIncassate
 * works out what has been collected. SelezioneStampaPratiche takes the finished rows, applies the
 * user's filter with TipologiaPraticaCorrisponde and falls back on the numbering given during
 * filling to settle ties.
 */
#include "practices/elenchi/TabellaStampaPratiche.h"

#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/ServiziPratiche.h"
#include "shared/dati/Numeri.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace practices {

namespace {

// Separators of the fee note list: a carriage return between notes, a tab between the fields of a
// note. The query writes them and TestoDatiFatture splits on them, so the two must agree.
const QString kCr = QStringLiteral("\r");
const QString kTab = QStringLiteral("\t");

// A code outside 1 to 4 is passed through unchanged. The state filter compares these words, not
// the codes.
QString statoInParole(const QString& s) {
  if (s == QLatin1String("1")) return QStringLiteral("IN CORSO");
  if (s == QLatin1String("2")) return QStringLiteral("SOSPESA");
  if (s == QLatin1String("3")) return QStringLiteral("CHIUSA");
  if (s == QLatin1String("4")) return QStringLiteral("ANNULLATA");
  return s;
}

QString euro(double v) { return shared::FormattaNumero(2, false, v); }

// The register's order in words of SQL, checked against the fields it may name.
QString ordineRegistro(const QString& ordinamento) {
  // The order is pasted into the SQL text, where a bound parameter cannot stand, so it must match
  // this form and name a listed field. Anything else, such as a missing direction, falls back to
  // IDUNICO alone.
  static const QRegularExpression forma(QStringLiteral("^([A-Z]+) (ASC|DESC)$"));
  static const QStringList campi = {QStringLiteral("DATAAPERTURA"), QStringLiteral("ARCHIVIOPRATICA"), QStringLiteral("STATO"),
                                    QStringLiteral("DESCRIZIONEBREVE"), QStringLiteral("TEMPPARTI"), QStringLiteral("ARCHIVIOSTORICO"),
                                    QStringLiteral("DATACHIUSURA"), QStringLiteral("PRIORITA"), QStringLiteral("TOTALEDOVUTO"),
                                    QStringLiteral("SALDODOVUTO"), QStringLiteral("ARCHIVIODISEGNI")};
  const QRegularExpressionMatch m = forma.match(ordinamento.trimmed().toUpper());
  if (!m.hasMatch() || !campi.contains(m.captured(1))) return QStringLiteral("IDUNICO");
  QString o = m.captured(1) + QLatin1Char(' ') + m.captured(2);
  // The substate follows the state in the same direction: "stato desc" becomes "STATO DESC,
  // SOTTOSTATO DESC, IDUNICO". The final IDUNICO keeps the order fixed among equals.
  if (m.captured(1) == QLatin1String("STATO")) o += QStringLiteral(", SOTTOSTATO ") + m.captured(2);
  return o + QStringLiteral(", IDUNICO");
}

}  // namespace

// Without soloImponibile the result is simply total less balance. With it, the collected share is
// applied to the amounts before tax: a total of 1220 with a balance of 610 is 50%, so a net fee of
// 1000 counts for 500.
double ParcelleIncassate(bool soloImponibile, const SommeFatture& s) {
  if (!soloImponibile) return shared::Arrotonda(2, s.totaleDocumento - s.saldo);
  double p = 100;
  // A balance of zero means fully collected, and p stays 100 even when the total is zero too. With
  // a balance open on a zero total the share is 0, which avoids dividing by zero.
  if (shared::Arrotonda(2, s.saldo) != 0)
    p = shared::Arrotonda(2, s.totaleDocumento) == 0 ? 0 : (s.totaleDocumento - s.saldo) / s.totaleDocumento * 100;
  return shared::Arrotonda(2, (s.compensoNetto + s.totaleEscluso + s.totaleEsente + s.totaleNonImponibile) * p / 100);
}

QString TestoDatiFatture(const QString& lista) {
  QStringList righe;
  for (const QString& voce : lista.split(kCr, Qt::SkipEmptyParts)) {
    // Empty fields are kept here, unlike empty entries above, so a note without a date still has
    // its four fields and the amounts stay in place.
    const QStringList c = voce.split(kTab);
    if (c.size() < 4) continue;
    // Amounts travel as whole cents: 122000 is 1220 euro. Text that is not a number reads as 0.
    const double totale = c.at(2).toLongLong() / 100.0, saldo = c.at(3).toLongLong() / 100.0;
    QString r = QStringLiteral("N. ") + c.at(0) + QStringLiteral(" del ") + c.at(1) + QStringLiteral(" € ") + euro(totale);
    // Only a balance still to be paid is mentioned; zero and negative ones are left out.
    if (saldo > 0) r += QStringLiteral(" (saldo € ") + euro(saldo) + QLatin1Char(')');
    righe << r;
  }
  return righe.join(QStringLiteral("\r\n"));
}

// Gives one row per practice: the sums in columns 1 to 6, in the order of SommeFatture, and the
// list of notes in column 7. The caller must bind one value, the kind of document.
QString SqlFatturePratiche(const db::Session& dati) {
  const db::Dialect& d = dati.dialect();
  // One entry per fee note, amounts in cents so both engines write the same digits.
  const auto testo = [](const QString& e, int n) { return QStringLiteral("CAST(%1 AS VARCHAR(%2))").arg(e).arg(n); };
  // NULL counts as 0, and rounding comes before the cast so that no fraction of a cent is cut off:
  // 12.5 becomes "1250".
  const auto centesimi = [&](const char* campo) {
    return testo(QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 100) AS BIGINT)").arg(QLatin1String(campo)), 20);
  };
  const QString tab = QStringLiteral(" || '\t' || ");
  // Joining text with a NULL gives NULL, so the date has its own COALESCE: an undated note gets an
  // empty date instead of losing the whole entry.
  const QString voce = testo(QStringLiteral("COALESCE(NUMDOCUMENTO, 0)"), 10) + tab +
                       QStringLiteral("COALESCE(") + testo(d.day(QStringLiteral("DATA")), 2) + QStringLiteral(" || '/' || ") +
                       testo(d.month(QStringLiteral("DATA")), 2) + QStringLiteral(" || '/' || ") + testo(d.year(QStringLiteral("DATA")), 4) +
                       QStringLiteral(", '')") + tab + centesimi("TOTALEDOCUMENTO") + tab + centesimi("SALDO");
  return QStringLiteral("SELECT PRATICA, SUM(TOTALEDOCUMENTO), SUM(SALDO), SUM(COMPENSONETTO), SUM(TOTALEESCLUSO), "
                        "SUM(TOTALEESENTE), SUM(TOTALENONIMPONIBILE), ") +
         d.listAggregate(QStringLiteral("VOCE"), kCr, QStringLiteral("DATA, NUMDOCUMENTO, IDUNICO")) +
         QStringLiteral(" AS DATIFATTURE FROM (SELECT PRATICA, DATA, NUMDOCUMENTO, IDUNICO, TOTALEDOCUMENTO, SALDO, COMPENSONETTO, "
                        "TOTALEESCLUSO, TOTALEESENTE, TOTALENONIMPONIBILE, ") +
         voce +
         QStringLiteral(" AS VOCE FROM FATTURE WHERE TIPODOCUMENTO = ? AND PRATICA > 0 ORDER BY PRATICA, DATA, NUMDOCUMENTO, "
                        "IDUNICO) F GROUP BY PRATICA");
}

// Returns false with righe empty if the list's name is not valid or a query cannot be opened,
// because rows are added only after the last query has been opened.
bool RiempiTabellaStampaPratiche(db::Session& dati, const QString& memoriaRegistro, const QString& ordinamento,
                                 const OpzioniTabellaStampa& opzioni, QVector<RigaStampaPratiche>* righe, QString* errore) {
  righe->clear();
  // The table's name is joined to the SQL text further down, so only letters, digits and
  // underscores are let through; an empty name is refused as well.
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_]+$"));
  if (!nome.match(memoriaRegistro).hasMatch()) {
    if (errore) *errore = QStringLiteral("Elenco delle pratiche non valido");
    return false;
  }
  QString cartellaAcconti;
  if (opzioni.acconti) cartellaAcconti = db::scalar(dati, QStringLiteral("SELECT ACCONTIDIR FROM IMPOSTAZIONI")).toString().trimmed();
  // Asking for the advances is not enough: with no folder in the settings they are left out and
  // the balance is worked out without them.
  const bool acconti = opzioni.acconti && !cartellaAcconti.isEmpty();

  // The three grouped queries, each run once.
  QHash<qint64, std::array<double, 3>> spese;  // kinds 2, 3, 4
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT IDPRATICA, TIPODSP, SUM(TOTALE) FROM ITER WHERE TIPODSP IN (?, ?, ?) GROUP BY IDPRATICA, TIPODSP"));
    for (const char* t : {"2", "3", "4"}) q.addBind(QLatin1String(t));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) {
      // Kinds 2, 3 and 4 become positions 0, 1 and 2. A practice met for the first time starts
      // from zeros, so adding is enough.
      const int k = q.value(1).toString().trimmed().toInt() - 2;
      if (k >= 0 && k < 3) spese[q.value(0).toLongLong()][k] += q.value(2).toDouble();
    }
  }
  struct Fatture {
    SommeFatture somme;
    QString lista;
  };
  QHash<qint64, Fatture> fatture;
  {
    db::Query q(&dati);
    q.setSql(SqlFatturePratiche(dati));
    q.addBind(QStringLiteral("Parcella emessa"));
    if (!q.open(errore)) return false;
    // The sums are filled by position, so the columns of SqlFatturePratiche and the fields of
    // SommeFatture must keep the same order.
    for (; !q.eof(); q.next())
      fatture.insert(q.value(0).toLongLong(),
                     {{q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(),
                       q.value(5).toDouble(), q.value(6).toDouble()},
                      q.value(7).toString()});
  }
  // Loaded once so that the loop over the register needs no query for names. An identifier that is
  // not found later gives an empty text.
  QHash<qint64, QString> utenti, sottostati;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = ? ORDER BY CODICE"));
    q.addBind(QStringLiteral("SI"));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) utenti.insert(q.value(0).toLongLong(), q.value(1).toString());
    db::Query s(&dati);
    s.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE FROM SOTTOSTATI"));
    if (!s.open(errore)) return false;
    for (; !s.eof(); s.next()) sottostati.insert(s.value(0).toLongLong(), s.value(1).toString());
  }

  db::Query p(&dati);
  p.setSql(QStringLiteral("SELECT IDUNICO, DATAAPERTURA, DATACHIUSURA, DESCRIZIONEBREVE, ARCHIVIOPRATICA, ARCHIVIOSTORICO, "
                          "ARCHIVIODISEGNI, STATO, TOTALEDOVUTO, ALTRICOSTI, TEMPPARTI, TIPO, CURATADA, SOTTOSTATO, "
                          "ALIQUOTASPESEGENERALI, SOLOIMPONIBILE FROM MEMORY.") +
           memoriaRegistro + QStringLiteral(" ORDER BY ") + ordineRegistro(ordinamento));
  if (!p.open(errore)) return false;
  qint64 n = 0;
  for (; !p.eof(); p.next()) {
    RigaStampaPratiche r;
    // Numbers the rows from 1 in the register's order; the later selection uses this number to
    // settle ties.
    r.idUnico = ++n;
    r.idPratica = p.value(0).toLongLong();
    r.dataApertura = p.value(1).toDate();
    r.dataChiusura = p.value(2).toDate();
    r.descrizioneBreve = p.value(3).toString();
    r.archivioPratica = p.value(4).toString();
    r.archivioStorico = p.value(5).toString();
    r.archivioDisegni = p.value(6).toString();
    r.stato = statoInParole(p.value(7).toString().trimmed());
    r.totaleDovuto = shared::Arrotonda(2, p.value(8).toDouble());
    r.altriCosti = p.value(9).toDouble();
    r.intestatario = p.value(10).toString();
    r.idTipologia = p.value(11).toInt();
    r.curataDa = utenti.value(p.value(12).toLongLong());
    const qint64 sotto = p.value(13).toLongLong();
    if (sotto > 0) r.sottostato = sottostati.value(sotto);
    // Practices without such rows get three zeros. Position 0 holds expenses, 1 services and 2
    // advances.
    const std::array<double, 3> s = spese.value(r.idPratica, {0, 0, 0});
    r.totalePrestazioni = shared::Arrotonda(2, s[1]);
    r.totaleSpese = shared::Arrotonda(2, s[0] + s[2]);
    // The percentage applies to expenses and services but not to kind 4: with 100, 400 and 50 at
    // 10% the general expenses are 50, while totaleSpese is 150.
    r.speseGenerali = shared::Arrotonda(2, p.value(14).toDouble() * (s[0] + s[1]) / 100);
    double incassate = 0;
    // Being in the hash is what marks a practice as having fee notes, whatever their amounts.
    if (auto f = fatture.constFind(r.idPratica); f != fatture.constEnd()) {
      r.conFatture = true;
      incassate = ParcelleIncassate(p.value(15).toBool(), f->somme);
      r.fatturata = TestoDatiFatture(f->lista);
    }
    r.totaleParcelleIncassate = incassate;
    if (r.totaleDovuto > 0) r.saldoDovuto = shared::Arrotonda(2, r.totaleDovuto - incassate);
    // The detailed list wants just a yes or no, so the text of the notes set above is replaced.
    if (opzioni.dettagliata) r.fatturata = r.conFatture ? QStringLiteral("SI") : QStringLiteral("NO");
    // The balance set above is replaced by one that also takes off the advances: 1000 due, 400
    // collected and 100 advanced leave 500. Here it is set even when nothing is due.
    if (acconti) {
      r.totaleAcconti = shared::Arrotonda(2, TotaleAcconti(cartellaAcconti, r.idPratica));
      r.saldoDovuto = shared::Arrotonda(2, r.totaleDovuto - (incassate + r.totaleAcconti));
    }
    righe->append(r);
  }
  return true;
}

bool TipologiaPraticaCorrisponde(db::Session& dati, const QString& tipologia, int tipo, qint64 pratica) {
  // Queried only when called: the tests on tipo stand first, so the database is asked just for
  // type 0, which this count divides between municipal practices and "VARIE".
  const auto edilizie = [&] {
    return db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM PRATICHEEDILIZIE WHERE IDPRATICA = ?"), {pratica}).toInt() > 0;
  };
  if (tipologia == QLatin1String("PRATICHE PRESSO UFFICI COMUNALI")) return tipo == 0 && edilizie();
  if (tipologia == QLatin1String("PRATICHE PRESSO AGENZIA DEL TERRITORIO")) return tipo == -5;
  if (tipologia == QLatin1String("PERIZIE E STIME")) return tipo == -4 || tipo == -8;
  if (tipologia == QLatin1String("REGISTRAZIONE CONTRATTI DI AFFITTO")) return tipo == -1;
  if (tipologia == QLatin1String("REGISTRAZIONE ATTI GENERICI")) return tipo == -3;
  if (tipologia == QLatin1String("SUCCESSIONI")) return tipo == -2 || tipo == -6;
  if (tipologia == QLatin1String("VARIE")) return tipo == 0 && !edilizie();
  // A name not listed above excludes nothing.
  return true;
}

QVector<RigaStampaPratiche> SelezioneStampaPratiche(db::Session& dati, const QVector<RigaStampaPratiche>& righe,
                                                    const FiltroStampaPratiche& f, int ordinamento, VersoStampa verso) {
  QVector<RigaStampaPratiche> out;
  for (const RigaStampaPratiche& r : righe) {
    // "SI" keeps the practices with fee notes and "NO" those without; any other value keeps both.
    if (f.parcelle == QLatin1String("SI") && !r.conFatture) continue;
    if (f.parcelle == QLatin1String("NO") && r.conFatture) continue;
    if (f.perNumero) {
      // Texts compared code unit by code unit: "50" lies between "5" and "7".
      if (!f.dalNumero.isEmpty() && r.archivioPratica < f.dalNumero) continue;
      if (!f.alNumero.isEmpty() && r.archivioPratica > f.alNumero) continue;
    } else {
      // Both ends are included. A practice with no opening date is dropped as soon as either bound
      // is set, and kept when neither is.
      if (f.dal.isValid() && (!r.dataApertura.isValid() || r.dataApertura < f.dal)) continue;
      if (f.al.isValid() && (!r.dataApertura.isValid() || r.dataApertura > f.al)) continue;
    }
    if (!f.utente.isEmpty() && f.utente != QLatin1String("TUTTI") && r.curataDa != f.utente) continue;
    if (!f.stato.isEmpty() && f.stato != QLatin1String("TUTTE") && r.stato != f.stato) continue;
    // No word stands for all substates here: an empty filter is the way to accept any.
    if (!f.sottostato.isEmpty() && r.sottostato != f.sottostato) continue;
    // Placed last because it may query the database for the row; the cheaper tests have already
    // thinned the list.
    if (!f.tipologia.isEmpty() && f.tipologia != QLatin1String("TUTTE") &&
        !TipologiaPraticaCorrisponde(dati, f.tipologia, r.idTipologia, r.idPratica))
      continue;
    out.append(r);
  }
  // Outside 0 to 5 the rows keep the order they came in, and the direction has no effect.
  if (ordinamento < 0 || ordinamento > 5) return out;
  const auto chiave = [ordinamento](const RigaStampaPratiche& r) -> QString {
    switch (ordinamento) {
      // As year, month and day, dates compared as text fall in calendar order. Undated practices
      // have an empty key and come first when ascending.
      case 0: return r.dataApertura.isValid() ? r.dataApertura.toString(Qt::ISODate) : QString();
      case 1: return r.archivioPratica;
      case 2: return r.descrizioneBreve;
      case 3: return r.intestatario;
      case 4: return r.stato;
      default: return r.archivioStorico;
    }
  };
  const bool giu = verso == VersoStampa::Decrescente;
  std::stable_sort(out.begin(), out.end(), [&](const RigaStampaPratiche& a, const RigaStampaPratiche& b) {
    int c = chiave(a).compare(chiave(b), Qt::CaseInsensitive);
    // When sorting by state, equal states are ordered by substate, in the same direction.
    if (c == 0 && ordinamento == 4) c = a.sottostato.compare(b.sottostato, Qt::CaseInsensitive);
    if (c != 0) return giu ? c > 0 : c < 0;
    // Ties follow the register's numbering upwards even in a descending sort, since the direction
    // is applied only when the keys differ.
    return a.idUnico < b.idUnico;
  });
  return out;
}

}  // namespace practices
