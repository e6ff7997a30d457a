/*
 * Reads one year's documents joined with their subjects and turns each row into an operation of
 * kind 1, 2 or 3, which decides the fields that are filled. The selection is done in SQL with
 * positional values, the classification in the loop over the rows, and the final order by a sort
 * on the subject's heading. The state codes of non-residents come from a name-to-code table that
 * the caller loads first with LeggiNazioni and passes in the selection.
 */
#include "taxfiles/OperazioniART21.h"

#include "platform/db/Query.h"

#include <algorithm>

namespace taxfiles {

namespace {

// These texts are both bound into the SQL and compared with TIPODOCUMENTO in the loop, so they
// must match the stored document types exactly.
const QString kParcella = QStringLiteral("Parcella emessa");
const QString kNotaCliente = QStringLiteral("Nota di credito a cliente");
const QString kPassiva = QStringLiteral("Fattura passiva");
const QString kNotaFornitore = QStringLiteral("Nota di credito da fornitore");

}  // namespace

QHash<QString, QString> LeggiNazioni(db::Session& sistema) {
  QHash<QString, QString> n;
  db::Query q(&sistema);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT NAZIONE, CODICE FROM NAZIONI"));
  if (!q.open()) return n;
  // Names are trimmed and upper-cased because lookups upper-case the subject's state before
  // searching. If two rows give the same name, the later one replaces the earlier code.
  for (; !q.eof(); q.next()) n.insert(q.value(0).toString().trimmed().toUpper(), q.value(1).toString().trimmed());
  return n;
}

bool CaricaOperazioniART21(db::Session& dati, const SelezioneART21& s, QVector<OperazioneART21>* operazioni,
                           QString* errore) {
  operazioni->clear();
  const QDate inizio(2012, 1, 1), fine(2012, 12, 31);
  db::Query q(&dati);
  q.setReadOnly(true);
  QString sql = QStringLiteral(
      "SELECT S.COGNOME_RAGSOC, S.NOME, S.PIVA, S.CODFIS, S.PSEDELEG, S.LSEDELEG, S.ISEDELEG, S.LDIRES, S.PDIRES, "
      "S.LDINAS, S.PDINAS, S.DDINAS, S.NATURA, F.DATA, F.DATAFATTURAPASSIVA, F.TIPODOCUMENTO, F.NUMDOCUMENTO, "
      "F.NUMEROFATTURAPASSIVA, F.TOTALEIVA, F.IMPONIBILE_IVA, F.TOTALEESENTE, F.IDUNICO "
      "FROM SOGGETTI S JOIN FATTURE F ON F.CODICECLIENTE = S.CODICE "
      "WHERE ((F.TIPODOCUMENTO IN (?, ?) AND F.DATA >= ? AND F.DATA <= ?) OR "
      "(F.TIPODOCUMENTO IN (?, ?) AND F.DATAFATTURAPASSIVA >= ? AND F.DATAFATTURAPASSIVA <= ?)) "
      "AND F.STAMPATA = ? AND F.NUMDOCUMENTO > 0 AND ");
  // Nine values for the nine placeholders above, in the same order; the branches below append
  // theirs after them.
  QVariantList valori{kParcella, kNotaCliente, inizio, fine, kPassiva, kNotaFornitore, inizio, fine, true};
  if (s.soglia) {
    sql += QStringLiteral("(F.SPESOMETRO = ? OR ((F.SPESOMETRO IS NULL OR F.SPESOMETRO = ?) AND "
                          "COALESCE(F.IMPONIBILE_IVA, 0) + COALESCE(F.TOTALEESENTE, 0) >= ?))");
    // With a minimum of 3000, a document of 2500 taxable plus 500 exempt gives 3000 and is taken;
    // VAT is not part of the sum.
    valori << QStringLiteral("2") << QString() << s.minimo;
  } else {
    sql += QStringLiteral("F.SPESOMETRO = ?");
    valori << QStringLiteral("2");
  }
  q.setSql(sql + QStringLiteral(" ORDER BY F.IDUNICO"));
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open(errore)) return false;
  struct Letta {
    QString intestazione;
    OperazioneART21 o;
  };
  QVector<Letta> lette;
  for (; !q.eof(); q.next()) {
    // Indexes follow the SELECT list from 0, so a column inserted in the middle shifts the ones
    // after it.
    auto t = [&](int i) { return q.value(i).toString(); };
    const QString cognome = t(0), nome = t(1), piva = t(2).trimmed(), natura = t(12), tipo = t(15);
    const bool residente = (natura == QLatin1String("PERSONA FISICA") && t(8) != QLatin1String("EE")) ||
                           (natura == QLatin1String("PERSONA GIURIDICA") && t(4) != QLatin1String("EE"));
    Letta l;
    l.intestazione = QString(cognome + QLatin1Char(' ') + nome).trimmed();
    OperazioneART21& o = l.o;
    // Non-residence is tested first: a foreign subject with a VAT number is still kind 3, and so
    // is a subject whose NATURA is neither of the two texts.
    o.dettaglio = !residente ? QStringLiteral("3") : piva.isEmpty() ? QStringLiteral("1") : QStringLiteral("2");
    o.modalitaPagamento = QStringLiteral("2");
    o.importo = q.value(19).toDouble() + q.value(20).toDouble();
    const bool emesso = tipo == kParcella || tipo == kNotaCliente;
    if (o.dettaglio == QLatin1String("1")) {
      o.ragioneSociale = l.intestazione;
      o.codfis = t(3);
      o.data = q.value(13).toDate();
    } else {
      o.data = q.value(emesso ? 13 : 14).toDate();
      o.numeroFattura = emesso ? QString::number(q.value(16).toLongLong()) : t(17);
      o.tipoPagamento = tipo == kParcella || tipo == kNotaFornitore ? QStringLiteral("1") : QStringLiteral("2");
      o.imposta = q.value(18).toDouble();
      if (o.dettaglio == QLatin1String("2")) o.piva = piva;
    }
    if (o.dettaglio == QLatin1String("3")) {
      o.natura = natura;
      o.cognome = cognome;
      o.nome = nome;
      o.dataNascita = q.value(11).toDate();
      o.ldinas = t(9);
      o.pdinas = t(10);
      o.statoNascita = s.nazioni.value(t(7).toUpper());
      o.ragioneSociale = l.intestazione;
      o.lsedeleg = t(5);
      o.isedeleg = t(6);
      o.statoSede = s.nazioni.value(t(5).toUpper());
    }
    lette.append(l);
  }
  // Kind 2 carries no name, hence the heading kept beside the operation. The stable sort leaves
  // documents with equal headings in IDUNICO order.
  std::stable_sort(lette.begin(), lette.end(), [](const Letta& a, const Letta& b) {
    return QString::compare(a.intestazione, b.intestazione, Qt::CaseInsensitive) < 0;
  });
  for (const Letta& l : lette) operazioni->append(l.o);
  return true;
}

}  // namespace taxfiles
