/*
 * Sums a year's fee notes of one kind into rows keyed by group and code, and turns those rows into
 * percentages and a REPORT table. CalcolaStudiSettore reads the notes and the sums of their lines,
 * passes the notes one by one through sommaNota, which adds to a shared StatoCalcolo, and copies
 * the rows and rounded totals into a FigureIsa. PercentualiIsa, QuotaIncarichiParziali and
 * ScriviReportIsa work from that result; the percentages need its rows in group order.
 * CalcolaIncarichi stands apart: it counts engagements with its own queries, in the order of the
 * five count fields.
 */
#include "taxfiles/StudiSettoreCalcolo.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>

namespace taxfiles {

namespace {

const QString kParcella = QStringLiteral("Parcella emessa");
const QString kNotaCredito = QStringLiteral("Nota di credito a cliente");
// The notes of the year: ANNOSS moves a note into another ISA year.
const QString kNoteAnno = QStringLiteral(
    "((F.ANNO = ? AND F.ANNOSS IS NULL) OR F.ANNOSS = ?) AND F.TIPODOCUMENTO IN (?, ?)");
// The four values for the placeholders of kNoteAnno, in the order of its text. A query with
// conditions before or after kNoteAnno must bind their values before or after these.
QVariantList valoriAnno(int anno) { return {anno, anno, kParcella, kNotaCredito}; }

// One fee note as leggiNote reads it. For a balance note (tipoParcella "2") acconti holds the ids
// of its down-payment notes separated by semicolons; credito turns the sign of the amounts in
// sommaNota.
struct Nota {
  qint64 id = 0;
  QString clientela;
  double compenso = 0;
  qint64 pratica = 0;
  QString tipoParcella;
  QString acconti;
  bool credito = false;
};

// The order matters to parzialmenteSaldata: balance notes ("2") must pass first, because they fill
// the set of settled notes in which the down-payment notes ("1") are then looked up.
int rangoTipoParcella(const QString& t) { return t == QLatin1String("2") ? 0 : t == QLatin1String("1") ? 1 : 2; }

QString riga(const QString& testo) { return QStringLiteral("\r\n") + testo; }

// The rows by group and code, kept in the order of the table's index.
class Righe {
 public:
  // Creates the row when the pair is new, with an empty number rather than zero, so a row on which
  // nothing was counted stays distinct from a count of 0.
  RigaIsa& trova(int tipo, const QString& codice) {
    const auto k = std::make_pair(tipo, codice);
    auto it = righe_.find(k);
    if (it == righe_.end()) it = righe_.insert(k, RigaIsa{tipo, codice, {}, 0, {}, {}, 0, false});
    return *it;
  }
  // Unlike trova it adds nothing, so macroAree can ask for a sub-area without leaving an empty row
  // behind.
  const RigaIsa* cerca(int tipo, const QString& codice) const {
    const auto it = righe_.constFind(std::make_pair(tipo, codice));
    return it == righe_.cend() ? nullptr : &*it;
  }
  // A copy, in ascending group and code; changing its rows leaves the map as it was.
  QVector<RigaIsa> elenco() const { return QVector<RigaIsa>(righe_.cbegin(), righe_.cend()); }

 private:
  QMap<std::pair<int, QString>, RigaIsa> righe_;
};

void aggiungi(std::optional<int>& n, int quanti) { n = n.value_or(0) + quanti; }

// The kind is matched as a prefix of SS_CLIENTELA. An empty one would match any value there, so
// the caller skips the reading in that case.
bool leggiNote(db::Session& d, int anno, const QString& tipo, QVector<Nota>* note, QString* e) {
  db::Query q(&d);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT F.IDUNICO, F.SS_CLIENTELA, F.COMPENSONETTO, F.PRATICA, F.TIPOPARCELLA, F.FATTUREACCONTO, "
                          "F.TIPODOCUMENTO FROM FATTURE F WHERE ") +
           kNoteAnno + QStringLiteral(" AND F.SS_CLIENTELA LIKE ?"));
  for (const QVariant& v : valoriAnno(anno)) q.addBind(v);
  q.addBind(QString(tipo + QLatin1Char('%')));
  if (!q.open(e)) return false;
  for (; !q.eof(); q.next())
    note->append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toLongLong(),
                  q.value(4).toString(), q.value(5).toString(), q.value(6).toString() == kNotaCredito});
  // Balance notes first, then down-payment notes, then the others.
  std::stable_sort(note->begin(), note->end(), [](const Nota& a, const Nota& b) {
    // The id breaks ties, so notes of equal rank keep the same order from run to run.
    const int ra = rangoTipoParcella(a.tipoParcella), rb = rangoTipoParcella(b.tipoParcella);
    return ra != rb ? ra < rb : a.id < b.id;
  });
  return true;
}

// The sums of a note's lines (working copies of its down-payment lines included,
// accessory lines left out) by the value of `campo`; an empty code under "".
using SommeNota = QHash<qint64, QMap<QString, double>>;
// campo goes into the SQL text itself, since a column name cannot be a bound value; the two calls
// pass SS_ATTIVITA and SS_AREE.
bool leggiSomme(db::Session& d, int anno, const QString& tipo, const QString& campo, SommeNota* somme, QString* e) {
  db::Query q(&d);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT F.IDUNICO, D.") + campo +
           QStringLiteral(", SUM(D.COMPENSONETTO) FROM FATTURE F JOIN DETTAGLI D ON (D.PARCELLA = F.IDUNICO OR "
                          "D.IDPARCELLASALDO = F.IDUNICO) WHERE ") +
           kNoteAnno + QStringLiteral(" AND F.SS_CLIENTELA LIKE ? AND (D.TEMPN1 IS NULL OR D.TEMPN1 <> 2) GROUP BY F.IDUNICO, D.") +
           campo);
  for (const QVariant& v : valoriAnno(anno)) q.addBind(v);
  q.addBind(QString(tipo + QLatin1Char('%')));
  if (!q.open(e)) return false;
  // NULL and empty codes can come as two groups but both read as "", so the sums are added; an
  // assignment would keep one of the two.
  for (; !q.eof(); q.next()) (*somme)[q.value(0).toLongLong()][q.value(1).toString()] += q.value(2).toDouble();
  return true;
}

// condizione continues the WHERE text, so it is empty or begins with " AND", and valori are bound
// after the four values of the year.
int conta(db::Session& d, const QString& condizione, QVariantList valori, int anno) {
  QVariantList v = valoriAnno(anno);
  v.append(valori);
  return db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM FATTURE F WHERE ") + kNoteAnno + condizione, v).toInt();
}

// The warning lines on the notes of the year that are not of the kind.
QString righeNonAnalizzate(int nRecords, int c, int e, int o) {
  QString m;
  // With a single note left over, o tells whether it has another kind (1) or no kind at all (0).
  if (nRecords - c == 1) return riga(o >= 1 ? QStringLiteral("- una parcella di altra categoria")
                                            : QStringLiteral("- una parcella non analizzata"));
  // For example 10 notes, 6 of the kind, 1 without a kind and 3 of others give two lines: "n. 3
  // parcelle di altra categoria" and "una parcella non analizzata".
  if (o >= 1) {
    m += riga(o == 1 ? QStringLiteral("- una parcella di altra categoria")
                     : QStringLiteral("- n. %1 parcelle di altra categoria").arg(o));
    if (e == 1) m += riga(QStringLiteral("- una parcella non analizzata"));
    if (e > 1) m += riga(QStringLiteral("- n. %1 parcelle non analizzate").arg(e));
    return m;
  }
  // Reached with o at 0: the notes outside the kind are then the ones without a kind.
  return riga(QStringLiteral("- n. %1 parcelle non analizzate").arg(nRecords - c));
}

// The engineers' macro areas from their sub-areas.
void macroAree(Righe& righe) {
  const struct {
    const char* macro;
    std::initializer_list<const char*> parti;
  } aree[] = {{"INGD40", {"INGD40A", "INGD41"}}, {"INGD42", {"INGD42A", "INGD43"}}, {"INGD44", {"INGD44A", "INGD45", "INGD46"}}};
  // An INGD40A row of 1000.00 with 2 engagements and an INGD41 row of 500.00 with 1 add 1500.00
  // and 3 to INGD40. The group total is left alone, because sommaNota has already put both amounts
  // into it.
  for (const auto& a : aree) {
    int numero = 0;
    double importo = 0;
    bool presente = false;
    for (const char* p : a.parti)
      if (const RigaIsa* r = righe.cerca(3, QLatin1String(p))) {
        numero += r->numero.value_or(0);
        importo += r->importo;
        // Tested on each part and not on the sum, so parts of 100.00 and -100.00 still make their
        // macro row.
        presente = presente || r->importo != 0;
      }
    if (!presente) continue;
    // A row coded with the macro area itself may exist already; the parts are added to it, not put
    // in its place.
    RigaIsa& m = righe.trova(3, QLatin1String(a.macro));
    aggiungi(m.numero, numero);
    m.importo = shared::Arrotonda(2, m.importo + importo);
  }
}

struct StatoCalcolo {
  Righe righe;
  std::array<double, 6> totali{};
  QSet<QString> incarichi;   // practice~code met in the run
  QSet<qint64> saldati;      // down-payment notes a balance note of the kind settles
  int parziali = 0;          // notes partly analysed
  int accontiNonValidi = 0;  // balance notes listing a down payment that is not a number
};

// Whether a note counts as partly settled: a balance note listing a down payment
// outside the kind, a down-payment note no balance note of the kind settles.
bool parzialmenteSaldata(const Nota& n, const QSet<qint64>& delTipo, StatoCalcolo& s) {
  // For a list such as "12;15;x" the ids 12 and 15 become settled, and the note counts once among
  // those with invalid references. The unreadable part alone does not make the note partly
  // settled; an id missing from delTipo does.
  if (n.tipoParcella == QLatin1String("2")) {
    bool fuori = false, nonValido = false;
    for (const QString& parte : n.acconti.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      bool ok = false;
      const qint64 id = parte.trimmed().toLongLong(&ok);
      if (!ok) {
        nonValido = true;
        continue;
      }
      fuori = fuori || !delTipo.contains(id);
      s.saldati.insert(id);
    }
    if (nonValido) ++s.accontiNonValidi;
    return fuori;
  }
  // Relies on the sorting of leggiNote: by now the balance notes have filled saldati. A note with
  // any other tipoParcella is not partly settled.
  return n.tipoParcella == QLatin1String("1") && !s.saldati.contains(n.id);
}

// Adds one note to the shared state. somme[0] holds the sums by activity code and somme[1] those
// by area, which go to groups 1 and 3. It must run once per note, in leggiNote's order.
void sommaNota(const Nota& n, const QString& tipo, int anno, const SommeNota* somme, const QSet<qint64>& delTipo, StatoCalcolo& s) {
  const double segno = n.credito ? -1 : 1;
  // A client code of another length gets no row in group 4 and stays out of that group's total.
  if (anno < 2016 && n.clientela.size() == 6) {
    RigaIsa& r = s.righe.trova(4, n.clientela);
    aggiungi(r.numero, 1);
    r.importo = shared::Arrotonda(2, r.importo + segno * n.compenso);
    s.totali[4] += segno * shared::Arrotonda(2, n.compenso);
  }
  // Done before the codes are looked at, since a balance note must record its down payments even
  // when it has no lines.
  const bool parziale = parzialmenteSaldata(n, delTipo, s);
  bool mancante = false;
  const int gruppi[2] = {1, 3};
  for (int g = 0; g < 2; ++g) {
    // A note without lines yields an empty map, so it adds nothing and does not count as lacking a
    // code.
    const QMap<QString, double> codici = somme[g].value(n.id);
    for (auto it = codici.cbegin(); it != codici.cend(); ++it) {
      const QString& codice = it.key();
      if (codice.isEmpty()) mancante = true;
      // A line coded for another kind, or with a code above seven characters, is left out of rows
      // and totals. Seven is also the width of TIPOCODICE in REPORT.
      if (!codice.startsWith(tipo) || codice.size() > 7) continue;
      const double somma = shared::Arrotonda(2, it.value());
      RigaIsa& r = s.righe.trova(gruppi[g], codice);
      // The number counts engagements, not notes. Two notes of 300.00 and 200.00 on practice 7
      // with the same code give 500.00 and a number of 1; notes without a practice (0) count one
      // by one.
      const bool conta = n.pratica == 0 || !s.incarichi.contains(QString::number(n.pratica) + QLatin1Char('~') + codice);
      if (n.pratica != 0) s.incarichi.insert(QString::number(n.pratica) + QLatin1Char('~') + codice);
      if (conta) aggiungi(r.numero, 1);
      if (conta && parziale && g == 0) aggiungi(r.numeroParziali, 1);
      r.importo = shared::Arrotonda(2, r.importo + segno * somma);
      if (parziale && g == 0) r.importoParziali = shared::Arrotonda(2, r.importoParziali + segno * somma);
      s.totali[gruppi[g]] += segno * somma;
    }
    // The surveyors' notes have no areas to miss.
    if (g == 1 && n.clientela.contains(QLatin1String("GEO"))) mancante = false;
  }
  // Once per note, however many of its lines lack a code.
  if (mancante) ++s.parziali;
}

}  // namespace

QStringList CodiciIncarichi(const QString& tipo) {
  // Gives D25 to D29 for PER, D52 to D56 for ING and D27 to D31 for other kinds.
  const int primo = tipo == QLatin1String("PER") ? 25 : tipo == QLatin1String("ING") ? 52 : 27;
  QStringList r;
  for (int i = 0; i < 5; ++i) r.append(QStringLiteral("D%1").arg(primo + i));
  return r;
}

// The positions match the five count fields and the array CalcolaIncarichi fills, so the order
// cannot change in one place alone.
const QStringList& DescrizioniIncarichi() {
  static const QStringList d{QStringLiteral("Totale incarichi"),
                             QStringLiteral("Iniziati in anni precedenti e non ancora completati"),
                             QStringLiteral("Iniziati in anni precedenti e completati nell’anno"),
                             QStringLiteral("Iniziati e completati nell’anno"),
                             QStringLiteral("Iniziati nell'anno e non ancora completati")};
  return d;
}

bool IncarichiDelTipo(const QString& tipo) { return tipo == QLatin1String("PER") || tipo == QLatin1String("ING"); }

bool CalcolaStudiSettore(db::Session& d, int anno, const QString& tipo, const std::array<QString, 5>& conteggi, FigureIsa* f,
                         QString* e) {
  *f = FigureIsa{};
  f->nRecords = conta(d, {}, {}, anno);
  const int senzaPratica = conta(d, QStringLiteral(" AND (F.PRATICA = 0 OR F.PRATICA IS NULL)"), {}, anno);
  QString m;
  if (senzaPratica == 1) m += riga(QStringLiteral("- una parcella non collegata ad una pratica"));
  if (senzaPratica > 1) m += riga(QStringLiteral("- %1 parcelle non collegate ad una pratica").arg(senzaPratica));
  QVector<Nota> note;
  // With no kind chosen no note is read; the call then ends with vuoto set and still returns true.
  if (!tipo.isEmpty() && !leggiNote(d, anno, tipo, &note, e)) return false;
  StatoCalcolo s;
  // In this branch the lines gathered in m are dropped, and no row or total is made.
  if (note.isEmpty()) {
    f->vuoto = true;
    f->messaggio = QStringLiteral("Attenzione! Nessuna delle parcelle esaminate presenta i dati necessari per la stampa "
                                  "degl'indici sintetici di affidabilità.");
  } else {
    const int c = int(note.size());
    if (c < f->nRecords) {
      const int vuote = conta(d, QStringLiteral(" AND (F.SS_CLIENTELA IS NULL OR F.SS_CLIENTELA IN (?, ?))"),
                              {QString(), QStringLiteral("-")}, anno);
      // The notes of other kinds are what remains after those of the kind and those without one:
      // 10 - 1 - 6 = 3.
      m += righeNonAnalizzate(f->nRecords, c, vuote, f->nRecords - vuote - c);
    }
    SommeNota somme[2];
    if (!leggiSomme(d, anno, tipo, QStringLiteral("SS_ATTIVITA"), &somme[0], e) ||
        !leggiSomme(d, anno, tipo, QStringLiteral("SS_AREE"), &somme[1], e))
      return false;
    // Complete before the first note is summed, because a balance note may cite a note that comes
    // later in the list.
    QSet<qint64> delTipo;
    for (const Nota& n : std::as_const(note)) delTipo.insert(n.id);
    for (const Nota& n : std::as_const(note)) sommaNota(n, tipo, anno, somme, delTipo, s);
    if (IncarichiDelTipo(tipo)) {
      const QStringList codici = CodiciIncarichi(tipo);
      for (int i = 0; i < 5; ++i) {
        // These rows exist even when their field holds no number: PER gives PERD25 to PERD29, with
        // the number left empty where the text cannot be read.
        RigaIsa& r = s.righe.trova(2, tipo + codici[i]);
        r.descrizione = DescrizioniIncarichi()[i];
        bool ok = false;
        const int n = conteggi[size_t(i)].trimmed().toInt(&ok);
        if (ok) r.numero = n;
      }
    }
    s.totali[2] = 0;
    // After the last note, so the sub-areas have their final amounts, and before the rows are
    // listed, where the seven-character sub-areas drop out.
    if (tipo == QLatin1String("ING")) macroAree(s.righe);
    // The two closing rows carry a description, an empty number and a zero amount.
    s.righe.trova(6, QStringLiteral("T01")).descrizione =
        QStringLiteral("Percentuale dei compensi relativa agli incarichi iniziati e completati nell'anno");
    s.righe.trova(6, QStringLiteral("T02")).descrizione = QStringLiteral("Percentuale dei compensi relativa agli altri incarichi");
    if (s.accontiNonValidi == 1) m += riga(QStringLiteral("- una parcella con riferimenti ad acconti non validi"));
    if (s.accontiNonValidi > 1)
      m += riga(QStringLiteral("- n. %1 parcelle con riferimenti ad acconti non validi").arg(s.accontiNonValidi));
    if (s.parziali == 1) m += riga(QStringLiteral("- una parcella parzialmente non analizzata"));
    if (s.parziali > 1) m += riga(QStringLiteral("- n. %1 parcelle parzialmente non analizzate").arg(s.parziali));
    if (!m.isEmpty())
      f->messaggio = QStringLiteral("Attenzione! Alcune parcelle analizzate presentano delle anomalie.\r\n") + m +
                     QStringLiteral("\r\n\r\nPremere SI per visualizzare ugualmente la stampa degl'indici sintetici di "
                                    "affidabilità\r\nPremere NO per visualizzare l'elenco delle parcelle che presentano "
                                    "problemi\r\nPremere ANNULLA per annullare l'operazione in corso");
  }
  for (RigaIsa& r : s.righe.elenco()) {
    if (r.tipoCodice.size() >= 7) continue;  // the sub-areas live on in their macro areas
    // Their amounts are already inside INGD40, INGD42 and INGD44; summing them with the other rows
    // would count them twice.
    r.nonSommare = QStringList{QStringLiteral("INGD41"), QStringLiteral("INGD43"), QStringLiteral("INGD45"),
                               QStringLiteral("INGD46")}
                       .contains(r.tipoCodice);
    f->righe.append(r);
  }
  for (size_t g = 1; g < 6; ++g) f->totali[g] = shared::Arrotonda(2, s.totali[g]);
  return true;
}

bool CalcolaIncarichi(db::Session& d, int anno, std::array<int, 5>* conteggi, QString* e) {
  // For 2023, a practice opened on 10/03/2022 and closed on 05/06/2023 fits the second class and
  // ends in conteggi[2]; one closed in 2022 fits none. The four conditions exclude one another, so
  // the total can be their plain sum.
  const QDate d1(anno, 1, 1), d2(anno, 12, 31);
  // The classes by opening and closing; "begun in the year" also means not after it.
  const struct {
    const char* condizione;
    QVariantList valori;
  } classi[4] = {
      {"P.DATAAPERTURA < ? AND (P.DATACHIUSURA IS NULL OR P.DATACHIUSURA > ?)", {d1, d2}},
      {"P.DATAAPERTURA < ? AND P.DATACHIUSURA >= ? AND P.DATACHIUSURA <= ?", {d1, d1, d2}},
      {"P.DATAAPERTURA >= ? AND P.DATAAPERTURA <= ? AND P.DATACHIUSURA <= ?", {d1, d2, d2}},
      {"P.DATAAPERTURA >= ? AND P.DATAAPERTURA <= ? AND (P.DATACHIUSURA IS NULL OR P.DATACHIUSURA > ?)", {d1, d2, d2}}};
  conteggi->fill(0);
  for (int c = 0; c < 4; ++c) {
    // The values follow the text of the query: the class's dates, the four of kNoteAnno, then
    // STAMPATA.
    QVariantList v = classi[c].valori;
    v.append(valoriAnno(anno));
    v.append(true);
    db::Query q(&d);
    q.setReadOnly(true);
    // DISTINCT makes one engagement of a practice and a code, however many lines or notes carry
    // them.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT P.IDUNICO, D.SS_ATTIVITA FROM PRATICHE P "
                            "JOIN FATTURE F ON F.PRATICA = P.IDUNICO "
                            "JOIN DETTAGLI D ON (D.PARCELLA = F.IDUNICO OR D.IDPARCELLASALDO = F.IDUNICO) WHERE ") +
             QLatin1String(classi[c].condizione) + QStringLiteral(" AND ") + kNoteAnno +
             QStringLiteral(" AND F.NUMDOCUMENTO > 0 AND F.STAMPATA = ? AND D.SS_ATTIVITA IS NOT NULL AND "
                            "D.SS_ATTIVITA <> '') X"));
    for (const QVariant& x : v) q.addBind(x);
    if (!q.open(e)) return false;
    (*conteggi)[size_t(c + 1)] = q.eof() ? 0 : q.value(0).toInt();
    (*conteggi)[0] += (*conteggi)[size_t(c + 1)];
  }
  return true;
}

QVector<std::optional<double>> PercentualiIsa(const FigureIsa& f) {
  // Positions match f.righe; a row without a percentage keeps its empty value.
  QVector<std::optional<double>> p(f.righe.size());
  double somma = 0;
  for (int i = 0; i < f.righe.size(); ++i) {
    const RigaIsa& r = f.righe[i];
    if (i == 0 || f.righe[i - 1].tipo != r.tipo) somma = 0;
    // The range test comes first because totali has six slots, and group 6 would read past its
    // end.
    if (r.tipo < 1 || r.tipo > 5 || r.tipo == 2 || f.totali[size_t(r.tipo)] <= 0) continue;
    double v = shared::Arrotonda(2, r.importo * 100 / f.totali[size_t(r.tipo)]);
    const bool ultima = i + 1 == f.righe.size() || f.righe[i + 1].tipo != r.tipo;
    // Three rows of 100.00 over 300.00 give 33.33, 33.33 and 100 - 66.66 = 33.34, so the column
    // closes at 100. When the last row is an "of which" row it keeps its own share and no row
    // takes the rest.
    if (ultima && !r.nonSommare) v = shared::Arrotonda(2, 100 - somma);
    if (!r.nonSommare) somma += v;
    p[i] = v;
  }
  return p;
}

double QuotaIncarichiParziali(const FigureIsa& f) {
  double a = 0;
  // Keeps the division below from a zero total. Shares are rounded row by row: with a total of
  // 1000.00, partial amounts of 125.00 and 50.00 give 12.50 + 5.00 = 17.50.
  if (f.totali[1] == 0) return 0;
  for (const RigaIsa& r : f.righe)
    if (r.tipo == 1 && r.numeroParziali) a += shared::Arrotonda(2, r.importoParziali * 100 / f.totali[1]);
  return a;
}

bool ScriviReportIsa(db::Session& d, const FigureIsa& f, QString* e) {
  const QString nome = QLatin1String(kTabellaReportIsa);
  // Made afresh: the archive's upgrade leaves a REPORT of its own layout behind.
  d.dropMemoryTable(nome);
  db::TableDef t;
  t.name = nome;
  t.fields = {{QStringLiteral("TIPO"), QLatin1Char('I'), 0},
              {QStringLiteral("TIPOCODICE"), QLatin1Char('A'), 7},
              {QStringLiteral("NUMERO"), QLatin1Char('I'), 0},
              {QStringLiteral("IMPORTO"), QLatin1Char('#'), 2},
              {QStringLiteral("DESCRIZIONE"), QLatin1Char('A'), 100},
              {QStringLiteral("NUMEROINCARICHIPARZ"), QLatin1Char('I'), 0},
              {QStringLiteral("IMPORTOINCARICHIPARZ"), QLatin1Char('#'), 2},
              {QStringLiteral("NONSOMMARE"), QLatin1Char('L'), 0}};
  db::IndexDef p;
  p.name = QStringLiteral("Primario");
  p.primary = true;
  // Righe holds one row per group and code, so figures made by CalcolaStudiSettore cannot clash on
  // this key.
  p.fields = {QStringLiteral("TIPO"), QStringLiteral("TIPOCODICE")};
  t.indexes = {p};
  if (!d.createMemoryTable(t, e)) return false;
  // The values are bound by position and must keep the order of this column list.
  const QString sql = QStringLiteral("INSERT INTO ") + d.memoryTableSql(nome) +
                      QStringLiteral(" (TIPO, TIPOCODICE, NUMERO, IMPORTO, DESCRIZIONE, NUMEROINCARICHIPARZ, "
                                     "IMPORTOINCARICHIPARZ, NONSOMMARE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  // An empty number is stored as a null of integer type, which keeps it apart from a count of 0.
  const auto intero = [](const std::optional<int>& n) { return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::Int)); };
  for (const RigaIsa& r : f.righe)
    if (!d.execute(sql, {r.tipo, r.tipoCodice, intero(r.numero), r.importo, r.descrizione, intero(r.numeroParziali),
                         r.importoParziali, r.nonSommare},
                   e))
      return false;
  return true;
}

}  // namespace taxfiles
