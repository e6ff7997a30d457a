/*
 * Loads the destinations and services of a decree from the system database into memory and answers
 * the later lookups from those lists. carica has to run first; the lookups hand out pointers or
 * indexes into its lists, which the next carica makes invalid. calcolaQDettagliate turns the bands
 * into the Q of the banded services, and righeFase and perCalcolo read that Q, so the bands must
 * be worked out before rows are listed or summed.
 */
#include "feenotes/gestione/TavoleDM.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"

namespace feenotes::dm {

namespace {

// The 2016 variant falls in with D.M. 143/2013 and reads the same tables.
QString cartella(Decreto d) { return d == Decreto::DM1402012 ? QStringLiteral("DM1402012") : QStringLiteral("DM1432013"); }

// The Q columns of each decree's Z-2, by their suffix.
QList<int> colonne(Decreto d) {
  if (d == Decreto::DM1402012) return {1, 2, 3, 4, 5, 6, 7, 8};
  return {1, 2, 21, 3, 31, 4, 5, 6, 7, 8};
}

// A null column is left out instead of being stored as 0, so q() can tell a missing value from a
// zero; calcolaQDettagliate relies on this to reject a column.
QMap<int, double> leggiCampi(const db::Query& q, Decreto d) {
  QMap<int, double> m;
  for (int c : colonne(d)) {
    const QVariant v = q.value(QStringLiteral("CAMPO%1").arg(c));
    if (!v.isNull()) m.insert(c, v.toDouble());
  }
  return m;
}

}  // namespace

QString TabellaSistemaDM(Decreto d, const QString& tabella) { return cartella(d) + QLatin1Char('_') + tabella; }

bool TavoleDM::carica(db::Session& sistema, Decreto d, QString* errore) {
  // The old lists go first, so a load that fails at either query leaves the services empty and
  // vuote() answers true.
  decreto_ = d;
  destinazioni_.clear();
  prestazioni_.clear();
  fasce_.clear();
  const bool dm140 = d == Decreto::DM1402012;
  db::Query q(&sistema);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT * FROM ") + TabellaSistemaDM(d, QStringLiteral("TAVOLAZ1")) +
           QStringLiteral(" ORDER BY IDUNICO"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    Destinazione n;
    n.id = q.value(QStringLiteral("IDUNICO")).toLongLong();
    n.padre = q.value(QStringLiteral("PADRE")).toLongLong();
    n.descrizione = q.value(QStringLiteral("DESCRIZIONE")).toString();
    n.codice = q.value(QStringLiteral("IDDESTINAZIONEFUNZIONALE")).toString();
    n.tipoCategoria = q.value(QStringLiteral("TIPOCATEGORIA")).toInt();
    if (dm140) {
      n.gradoMinimo = q.value(QStringLiteral("GRADORIDOTTO")).toDouble();
      n.gradoMassimo = q.value(QStringLiteral("GRADOELEVATO")).toDouble();
      n.tipoCampo = n.tipoCategoria;
    } else {
      n.grado = q.value(QStringLiteral("GRADOCOMPL")).toDouble();
      n.tipoCampo = q.value(QStringLiteral("TIPOCAMPO")).toInt();
    }
    destinazioni_.append(n);
  }
  q.close();
  q.setSql(QStringLiteral("SELECT * FROM ") + TabellaSistemaDM(d, QStringLiteral("TAVOLAZ2")) +
           QStringLiteral(" ORDER BY IDUNICO"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    const qint64 id = q.value(QStringLiteral("IDPRESTAZIONE")).toLongLong();
    // Outside D.M. 140/2012 a row without IDPRESTAZIONE is a band of the service given in
    // SOTTOFASEPRESTAZIONALE. Bands keep the IDUNICO order, and a service takes six at most.
    if (!dm140 && id == 0) {
      RigaFascia f;
      f.codice = q.value(QStringLiteral("CODICEPRESTAZIONE")).toString();
      f.limite1 = q.value(QStringLiteral("LIMITE1")).toDouble();
      f.limite2 = q.value(QStringLiteral("LIMITE2")).toDouble();
      f.campi = leggiCampi(q, d);
      auto& l = fasce_[q.value(QStringLiteral("SOTTOFASEPRESTAZIONALE")).toLongLong()];
      if (l.size() < 6) l.append(f);
      continue;
    }
    if (id == 0) continue;
    RigaZ2 r;
    r.id = id;
    r.codice = q.value(QStringLiteral("CODICEPRESTAZIONE")).toString();
    r.descrizione = q.value(QStringLiteral("DESCRIZIONEPRESTAZIONE")).toString();
    r.fase = q.value(QStringLiteral("TIPOFASIPRESTAZIONALI")).toInt();
    r.campi = leggiCampi(q, d);
    if (dm140) {
      r.articolo = q.value(QStringLiteral("IDARTICOLO")).toInt();
    } else {
      r.moltiplicatore = q.value(QStringLiteral("MOLTIPLICATORE")).toBool();
      r.dettagliato = q.value(QStringLiteral("DETTAGLIATO")).toBool();
    }
    prestazioni_.append(r);
  }
  return true;
}

const Destinazione* TavoleDM::destinazione(qint64 id) const {
  for (const Destinazione& n : destinazioni_)
    if (n.id == id) return &n;
  return nullptr;
}

// Headings (padre 0) are passed over, so a stored code cannot bring back a category in place of a
// destination.
const Destinazione* TavoleDM::destinazionePerCodice(const QString& codice) const {
  for (const Destinazione& n : destinazioni_)
    if (n.padre > 0 && n.codice == codice) return &n;
  return nullptr;
}

RigaZ2* TavoleDM::prestazione(qint64 id) {
  for (RigaZ2& r : prestazioni_)
    if (r.id == id) return &r;
  return nullptr;
}

void TavoleDM::calcolaQDettagliate(double valore, int abitanti) {
  for (RigaZ2& r : prestazioni_) {
    if (!r.dettagliato) continue;
    // Old values go before the bands are looked up: a service without bands ends with no Q, not
    // with the Q of an earlier V.
    r.campi.clear();
    const QList<RigaFascia> bande = fasce_.value(r.id);
    if (bande.isEmpty()) continue;
    const QString primo = bande.first().codice;
    const double base = primo == QLatin1String(CodiceAbitanti1) || primo == QLatin1String(CodiceAbitanti2) ? abitanti : valore;
    for (int c : colonne(decreto_)) {
      QList<Fascia> usate;
      bool completa = true;
      for (const RigaFascia& b : bande) {
        const auto v = b.campi.constFind(c);
        if (v == b.campi.constEnd()) {
          completa = false;
          break;
        }
        usate.append({b.limite1, b.limite2, *v});
        // An upper limit of 0 marks an open band. With bands 0-100, 100-500 and 500-0 and a base
        // of 300, the walk takes the first two and stops at 500, so a gap in the third does no
        // harm.
        if (b.limite2 <= 0 || b.limite2 >= base) break;
      }
      if (completa) r.campi.insert(c, QFasce(usate, base));
    }
  }
}

void TavoleDM::azzeraQDettagliate() {
  for (RigaZ2& r : prestazioni_)
    if (r.dettagliato) r.campi.clear();
}

void TavoleDM::azzeraScelte() {
  for (RigaZ2& r : prestazioni_) {
    r.selezionata = false;
    r.num = 0;
    r.parziale = 0;
  }
}

// Gives indexes into prestazioni_, not ids. A service with no Q above 0 in the column numbered
// like the category is left out.
QList<int> TavoleDM::righeFase(int fase, int tipoCategoria, const QString& schema) const {
  QList<int> l;
  for (int i = 0; i < prestazioni_.size(); ++i) {
    const RigaZ2& r = prestazioni_[i];
    if (r.fase != fase || r.q(tipoCategoria).value_or(0) <= 0) continue;
    if (!schema.isEmpty() && !r.codice.startsWith(schema)) continue;
    l.append(i);
  }
  return l;
}

QList<Prestazione> TavoleDM::perCalcolo(int campo) const {
  QList<Prestazione> l;
  for (const RigaZ2& r : prestazioni_) {
    if (!r.selezionata) continue;
    Prestazione p;
    p.id = r.id;
    p.codice = r.codice;
    p.descrizione = r.descrizione;
    p.q = r.q(campo).value_or(0);
    p.num = r.num;
    p.moltiplicatore = r.moltiplicatore;
    p.selezionata = true;
    l.append(p);
  }
  return l;
}

}  // namespace feenotes::dm
