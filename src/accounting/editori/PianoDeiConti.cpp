/*
 * Numbers and inserts new accounts, deletes unused ones and lays out the printed chart. Codes are
 * two-digit parts joined by dots, as in 01.02.03, and numbering reads them by character position,
 * so every part has to keep its two digits. An append reads the parent, picks a number from the
 * children's codes and inserts the row in one transaction; a deletion passes all its refusals
 * before it touches the table. The print loads the whole chart into a tree keyed by IDUNICO,
 * flattens two groups at a time into parallel columns and breaks them into pages.
 */
#include "accounting/editori/PianoDeiConti.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Documento.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace accounting {

namespace {

// Reads two characters starting at da: "01.02.07" from 6 gives 7. A short code or one without
// digits there gives 0, which never raises a maximum nor takes up a usable number.
int numeroFiglio(const QString& codice, int da) {
  bool ok = false;
  const int n = codice.mid(da, 2).toInt(&ok);
  return ok ? n : 0;
}

// Lowest number from 1 upwards that no code holds: 1, 2 and 4 in use give 3.
int primoLibero(const QStringList& codici, int da) {
  QSet<int> usati;
  for (const QString& c : codici) usati.insert(numeroFiglio(c, da));
  int n = 1;
  while (usati.contains(n)) ++n;
  return n;
}

QStringList figli(db::Session& dati, qint64 padre) {
  QStringList l;
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT CODICEALFA FROM PIANODEICONTI WHERE PADRE = ? ORDER BY CODICEALFA"));
  q.addBind(padre);
  for (q.open(); !q.eof(); q.next()) l.append(q.value(0).toString());
  return l;
}

// Common to both kinds of row, with conto choosing level, numbering and defaults. The parent's
// level is not tested: padre has to be a mastro for a conto and a group for a mastro, because the
// digits are read at positions that assume it.
qint64 appendi(db::Session& dati, qint64 padre, int natura, bool conto, QString* errore) {
  RigaPianoConti p;
  if (!LeggiRigaPianoConti(dati, padre, &p)) {
    if (errore) *errore = QStringLiteral("Conto padre non trovato");
    return 0;
  }
  db::Transaction t(dati, QStringLiteral("nuovo conto del piano dei conti"));
  if (!t.ok()) return 0;
  // The codes are read after the transaction has begun, so the number is chosen and used within
  // the same one.
  const QStringList l = figli(dati, padre);
  const int n = conto ? ProssimoNumeroConto(l) : ProssimoNumeroMastro(l);
  // Parent 01.02 and number 7 give 01.02.07. The zero padding keeps the digits where numeroFiglio
  // looks for them and makes text order equal to numeric order.
  const QString codice = p.codice + QLatin1Char('.') + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  // The bank accounts live under 01.02: a new one is totalled in the "Banca" column.
  const QString colonna = conto && p.codice == QLatin1String("01.02") ? QStringLiteral("Banca") : QString();
  db::Query q(&dati);
  q.setSql(QStringLiteral("INSERT INTO PIANODEICONTI (PADRE, NATURA, CODICEALFA, LIVELLO, PERCDETRAIBILITAIVA, DESCRIZIONE, "
                          "MODIFICABILE, CONTOCRONOLOGICO) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING IDUNICO"));
  // The values follow the column list exactly. MODIFICABILE is true so that the new row can later
  // be deleted.
  for (const QVariant& v : QVariantList{padre, natura, codice, conto ? 3 : 2, conto ? QVariant(100.0) : QVariant(0.0),
                                        conto ? QStringLiteral("Nuovo conto") : QStringLiteral("Nuovo mastro"), true, colonna})
    q.addBind(v);
  if (!q.exec(errore)) return 0;
  const qint64 id = q.lastInsertId().toLongLong();
  // The key is returned only once the commit has succeeded; otherwise the caller gets 0.
  return t.commit(errore) ? id : 0;
}

}  // namespace

int ProssimoNumeroConto(const QStringList& codiciFigli) {
  int massimo = 0;
  for (const QString& c : codiciFigli) massimo = std::max(massimo, numeroFiglio(c, 6));
  // Gaps are left alone while there is room: 01, 02 and 05 give 6. With 01, 02 and 99 the next
  // would be 100, so the lowest gap, 3, is taken. No children give 1.
  return massimo + 1 > 99 ? primoLibero(codiciFigli, 6) : massimo + 1;
}

int ProssimoNumeroMastro(const QStringList& codiciFigli) {
  int massimo = 0;
  for (const QString& c : codiciFigli) {
    const int n = numeroFiglio(c, 3);
    // Counting 99 would send every new mastro to the gap search. Left out, 01, 02 and 99 simply
    // give 3; once 98 is taken, primoLibero looks for a gap and does see 99 as used.
    if (n != 99) massimo = std::max(massimo, n);
  }
  return massimo + 1 >= 99 ? primoLibero(codiciFigli, 3) : massimo + 1;
}

bool LeggiRigaPianoConti(db::Session& dati, qint64 id, RigaPianoConti* r) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, LIVELLO, NATURA, CODICEALFA, DESCRIZIONE, CONTOCRONOLOGICO, MODIFICABILE, "
                          "PERCDETRAIBILITAIVA FROM PIANODEICONTI WHERE IDUNICO = ?"));
  q.addBind(id);
  // A failed query and a missing row both give false, and r is left untouched.
  if (!q.open() || q.eof()) return false;
  r->id = q.value(0).toLongLong();
  r->padre = q.value(1).toLongLong();
  r->livello = q.value(2).toInt();
  r->natura = q.value(3).toInt();
  r->codice = q.value(4).toString();
  r->descrizione = q.value(5).toString();
  r->contoCronologico = q.value(6).toString();
  r->modificabile = q.value(7).toBool();
  r->percDetraibilita = q.value(8).toDouble();
  return true;
}

qint64 AppendiConto(db::Session& dati, qint64 padre, int natura, QString* errore) {
  return appendi(dati, padre, natura, true, errore);
}

qint64 AppendiMastro(db::Session& dati, qint64 padre, int natura, QString* errore) {
  return appendi(dati, padre, natura, false, errore);
}

// The first refusal that applies is the one returned: the row's own attributes, then its children,
// then its use in movements.
EsitoEliminazioneConto EliminaConto(db::Session& dati, qint64 id, QString* errore) {
  RigaPianoConti r;
  if (!LeggiRigaPianoConti(dati, id, &r)) return EsitoEliminazioneConto::Errore;
  // Groups (level 1), rows marked as not modifiable and natures from 5 up cannot be deleted,
  // whether or not they are used.
  if (r.livello < 2 || !r.modificabile || r.natura >= 5) return EsitoEliminazioneConto::NonEliminabile;
  if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM PIANODEICONTI WHERE PADRE = ?"), {id}).toInt() > 0)
    return EsitoEliminazioneConto::MastroConConti;
  // The closing of the year counts only the lines whose account is in the chart.
  if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE IDCONTO = ? OR CONTOALFA = ?"), {id, r.codice})
          .toInt() > 0)
    return EsitoEliminazioneConto::UsatoDaMovimenti;
  return dati.execute(QStringLiteral("DELETE FROM PIANODEICONTI WHERE IDUNICO = ?"), {id}, errore)
             ? EsitoEliminazioneConto::Eliminato
             : EsitoEliminazioneConto::Errore;
}

// "Banca" is also the text appendi stores in CONTOCRONOLOGICO for a new bank account, so the two
// spellings have to stay alike.
QStringList ColonneRegistroCronologico() {
  return {QStringLiteral("Cassa"),
          QStringLiteral("Banca"),
          QStringLiteral("Incassi c/Terzi"),
          QStringLiteral("Pagamenti c/Terzi"),
          QStringLiteral("Compensi percepiti"),
          QStringLiteral("Proventi in sostituzione redditi e/o indennità"),
          QStringLiteral("Ritenute Acconto subite"),
          QStringLiteral("IVA su compensi"),
          QStringLiteral("Personale dipendente"),
          QStringLiteral("Compensi a Terzi"),
          QStringLiteral("Canoni di locazione anche finanziaria"),
          QStringLiteral("Interessi passivi"),
          QStringLiteral("Premi di assicurazione"),
          QStringLiteral("Spese alberghi, ristoranti, ecc."),
          QStringLiteral("Spese di rappresentanza"),
          QStringLiteral("Convegni e corsi"),
          QStringLiteral("Altri costi e spese"),
          QStringLiteral("IVA su acquisti"),
          QStringLiteral("Cassa Nazionale di previdenza"),
          QStringLiteral("Contributo previdenziale INPS")};
}

namespace {

// One printed line of a column. An entry without code and description is a blank line, whether it
// separates two mastri or pads the shorter column.
struct Voce {
  QString codice, descrizione;
  int livello = 0;
  bool vuota() const { return codice.isEmpty() && descrizione.isEmpty(); }
};

// A row of the chart in memory; figli holds keys into the same hash, in printing order.
struct NodoPiano {
  QString codice, descrizione;
  int livello = 0;
  QVector<qint64> figli;
};

// A group's subtree in pre-order, without the group, an empty entry before each mastro.
void raccogli(const QHash<qint64, NodoPiano>& nodi, qint64 id, QVector<Voce>& l) {
  for (qint64 f : nodi.value(id).figli) {
    const NodoPiano& n = nodi.value(f);
    if (n.livello == 2) l.append(Voce{});
    l.append({n.codice, n.descrizione, n.livello});
    raccogli(nodi, f, l);
  }
}

}  // namespace

// The document's title and pages are replaced, but only after the query has opened: on failure it
// is left as it was.
bool DisegnaPianoDeiConti(db::Session& dati, const QString& intestazione, report::Documento* documento, QString* errore) {
  QHash<qint64, NodoPiano> nodi;
  QHash<QString, qint64> gruppi;
  db::Query q(&dati);
  // Sorting by code within each parent fills the figli lists already in order, so nothing is
  // sorted later.
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, LIVELLO, CODICEALFA, DESCRIZIONE FROM PIANODEICONTI ORDER BY PADRE, "
                          "CODICEALFA"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    const qint64 id = q.value(0).toLongLong(), padre = q.value(1).toLongLong();
    // A child can be read before its parent, so this node may already exist with children
    // attached; only its own fields are filled here.
    NodoPiano& n = nodi[id];
    n.livello = q.value(2).toInt();
    n.codice = q.value(3).toString();
    n.descrizione = q.value(4).toString();
    nodi[padre].figli.append(id);
    if (n.livello == 1) gruppi.insert(n.codice, id);
  }
  using namespace report;
  // Millimetres of an upright A4 sheet. The usable width is 180, each column takes 88.5 with 3
  // between them, and the right one starts at 106.5.
  constexpr double Margine = 15, AltezzaPagina = 297, LarghezzaPagina = 210;
  const double larghezza = LarghezzaPagina - 2 * Margine;
  const double colonnaDescrizione = (larghezza - 3) / 2 - 15;
  const double meta = Margine + (larghezza - 3) / 2;
  Carattere corpo;
  corpo.punti = 8;
  Carattere testata = corpo;
  testata.punti = 6;
  Carattere titolo = corpo;
  titolo.grassetto = true;
  const double passo = misure::interlinea(corpo);
  const double fondo = AltezzaPagina - Margine - 5;
  documento->titolo = QStringLiteral("PIANO DEI CONTI");
  documento->pagine.clear();
  const auto testo = [](Pagina& p, double x, double y, const QString& t, const Carattere& c,
                        Allineamento a = Allineamento::Sinistra) { p.elementi.append(Testo{{x, y}, t, c, a, 0, {}}); };
  // Adds a page with its heading, frames and column titles. The page numbers are macros because
  // the total is unknown until both sections are drawn.
  const auto nuovaPagina = [&](const QString& sezione, const QString& sinistra, const QString& destra) {
    Pagina p;
    testo(p, Margine, Margine - 2, QStringLiteral("PIANO DEI CONTI"), testata);
    testo(p, LarghezzaPagina - Margine, Margine - 2, intestazione, testata, Allineamento::Destra);
    testo(p, LarghezzaPagina - Margine, AltezzaPagina - Margine + 5,
          QStringLiteral("Pagina ") + MacroPagina + QStringLiteral(" di ") + MacroTotalePagine, testata, Allineamento::Destra);
    p.elementi.append(Rettangolo{QRectF(Margine, Margine + 4.5, larghezza, 6), Penna{}, {}, 0, 0});
    testo(p, LarghezzaPagina / 2, Margine + 9, sezione, titolo, Allineamento::Centro);
    for (const double x : {Margine, meta + 3}) {
      p.elementi.append(Rettangolo{QRectF(x, Margine + 13, (larghezza - 3) / 2, fondo - Margine - 13), Penna{}, {}, 0, 0});
      p.elementi.append(Linea{{x, Margine + 18}, {x + (larghezza - 3) / 2, Margine + 18}, Penna{}});
    }
    testo(p, Margine + 2, Margine + 17, sinistra, titolo);
    testo(p, meta + 5, Margine + 17, destra, titolo);
    documento->pagine.append(p);
  };
  const auto sezione = [&](const QString& nome, const char* a, const char* b, const QString& sinistra, const QString& destra) {
    QVector<Voce> sx, dx;
    raccogli(nodi, gruppi.value(QString::fromLatin1(a)), sx);
    raccogli(nodi, gruppi.value(QString::fromLatin1(b)), dx);
    const int n = int(std::max(sx.size(), dx.size()));
    // Both lists get the same length, the shorter padded with blank entries, so one index
    // addresses the same printed line on both sides.
    sx.resize(n);
    dx.resize(n);
    // Blank lines are trimmed at the ends only where both sides are blank. With a blank, 01.01 and
    // 01.01.01 against a blank and 02.01, only the first line goes and printing starts at index 1.
    int inizio = 0, fine = n;
    while (inizio < fine && sx[inizio].vuota() && dx[inizio].vuota()) ++inizio;
    while (fine > inizio && sx[fine - 1].vuota() && dx[fine - 1].vuota()) --fine;
    // Done before the loop, so a section with no accounts still gets a page with its headings.
    nuovaPagina(nome, sinistra, destra);
    double y = Margine + 21 + passo;
    bool dopoSalto = false;
    // y is captured by reference, which puts both sides of a line at the same height as the loop
    // moves down.
    const auto lato = [&](Pagina& p, double x, const Voce& v) {
      if (v.vuota()) return;
      testo(p, x + 2, y, v.codice, corpo);
      p.elementi.append(Testo{{x + 17, y},
                              (v.livello == 3 ? QStringLiteral("   ") : QString()) + v.descrizione,
                              corpo,
                              Allineamento::Sinistra,
                              0,
                              QRectF(x + 17, y - 5, colonnaDescrizione - 2, 7)});
    };
    for (int i = inizio; i < fine; ++i) {
      // A new page starts when fewer than three line steps remain above the frame's bottom at 277.
      // With a step of 4, y = 265 still prints and y = 269 moves on.
      if ((fondo - y) / passo < 3) {
        nuovaPagina(nome, sinistra, destra);
        y = Margine + 21 + passo;
        dopoSalto = true;
      }
      // A separator falling first on a continuation page is dropped without moving y. If either
      // side has text the line is printed, so the columns stay aligned.
      if (dopoSalto && sx[i].vuota() && dx[i].vuota()) {
        dopoSalto = false;
        continue;
      }
      dopoSalto = false;
      // Fetched again for each line, because nuovaPagina may just have appended a page and the
      // text belongs on the newest one.
      Pagina& p = documento->pagine.last();
      lato(p, Margine, sx[i]);
      lato(p, meta + 3, dx[i]);
      y += passo;
    }
  };
  // Each call opens its own page, so the two statements never share one.
  sezione(QStringLiteral("STATO PATRIMONIALE"), "01", "02", QStringLiteral("ATTIVITA'"), QStringLiteral("PASSIVITA'"));
  sezione(QStringLiteral("CONTO ECONOMICO"), "03", "04", QStringLiteral("COSTI"), QStringLiteral("RICAVI"));
  return true;
}

}  // namespace accounting
