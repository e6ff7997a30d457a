/*
 * Turns a selected set of documents into the columns, rows and totals that are later drawn or
 * written out. CalcolaElencoFatture fixes the columns first, because cells and totals are matched
 * to them by position, and then loads subjects, practices, series and collection dates into
 * hashes. One pass over the table builds the document rows and adds up the amounts, and the
 * closing rows are appended from those sums. The look-ups and the table share one filter and one
 * list of bound values, so both cover the same rows. The column key, compared case-sensitively,
 * decides what a cell holds.
 */
#include "accounting/stampe/ElencoFatture.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"
#include "shared/dati/Numeri.h"
#include "shared/documenti/CorniceStampa.h"

#include <QHash>
#include <cmath>

namespace accounting::stampe {

namespace {

using A = report::Allineamento;

// Whole cents, so that comparisons with zero are not upset by binary fractions: 12.34 becomes 1234
// and 0.004 becomes 0.
qint64 cent(double v) { return std::llround(shared::Arrotonda(2, v) * 100); }
QString giorno(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

bool notaCredito(const QString& tipo) { return tipo.toUpper() == QLatin1String("NOTA DI CREDITO A CLIENTE"); }
// Series 1 is stored empty, 0 or 1.
int sezionale(const QVariant& v) { return v.isNull() || v.toInt() <= 1 ? 1 : v.toInt(); }

// The columns that can carry a row's label. "PRATICA" is the fixed list's key; the summary's
// "Pratica" does not match, so in a summary these labels go under CODICECLIENTE.
bool chiaveNome(const QString& k) {
  return k == QLatin1String("CODICECLIENTE") || k == QLatin1String("NOMINATIVO") || k == QLatin1String("PRATICA");
}

// The twelve amounts the series rows sum, and the summary's "Non imponibile".
const char* const kImportiSezionale[] = {"IMPONIBILE-IVA", "TOTALEESENTE",  "TOTALEESCLUSO", "TOTALENONIMPONIBILE",
                                         "TOTALEIVA",      "COMPENSONETTO", "TOTALEINPS",    "TOTALECASSA",
                                         "TOTALERITACC",   "NETTOAPAGARE",  "SALDO",         "TOTALEDOCUMENTO"};

}  // namespace

// A written description wins over the type code; a code that is not in the table gives an empty
// name.
QString NomeCassa(const QString& descrizione, const QString& tipo) {
  if (!descrizione.trimmed().isEmpty()) return descrizione.trimmed();
  static const QHash<QString, QString> nomi{
      {QStringLiteral("TC03"), QStringLiteral("TC03 - Cassa geometri")},
      {QStringLiteral("TC04"), QStringLiteral("TC04 - Cassa ingegneri e architetti")},
      {QStringLiteral("TC06"), QStringLiteral("TC06 - Cassa ragionieri e periti commerciali")},
      {QStringLiteral("TC17"), QStringLiteral("TC17 - Ente prev. periti industriali (EPPI)")},
      {QStringLiteral("TC18"), QStringLiteral("TC18 - Ente prev. pluricategoriale (EPAP)")},
      {QStringLiteral("TC12"), QStringLiteral("TC12 - Ente prev. impiegati agricoltura (ENPAIA)")}};
  return nomi.value(tipo.trimmed().toUpper());
}

// With a fund rate of 4, an associate at rate 4 and share 50 gets 400 * 4 * 50 / 100 / 4 = 200 of
// a total of 400; at rate 2 the same share gives 100. The division needs a fund rate other than
// zero, which ripartisce() checks before righeFondi is called.
double CasseStudio::quota(int n, double totale) const {
  return shared::Arrotonda(2, totale * casse[n].aliquota * casse[n].quota / 100 / aliquota);
}

// Reads only the first row of PARAMETRI. An empty table is no error: the defaults stay in place,
// so there is no cash book and no split among associates.
bool LeggiCasseStudio(db::Session& dati, CasseStudio* c, QString* errore) {
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT * FROM PARAMETRI"));
  if (!q.open(errore)) return false;
  if (q.eof()) return true;
  c->primaNota = q.value(QStringLiteral("PRIMANOTA")).toBool();
  c->associato = q.value(QStringLiteral("ASSOCIATO")).toBool();
  c->aliquota = q.value(QStringLiteral("ALIQUOTACASSA")).toDouble();
  // The four funds sit in numbered fields, so n = 0 reads CASSA1_DESCRI, CASSA1_TIPO,
  // CASSA1_ALIQUOTA and CASSA1_QUOTA.
  for (int n = 0; n < 4; ++n) {
    const QString p = QStringLiteral("CASSA%1_").arg(n + 1);
    c->casse[n] = {NomeCassa(q.value(p + QStringLiteral("DESCRI")).toString(), q.value(p + QStringLiteral("TIPO")).toString()),
                   q.value(p + QStringLiteral("ALIQUOTA")).toDouble(), q.value(p + QStringLiteral("QUOTA")).toDouble()};
  }
  return true;
}

namespace {

ColonnaElenco colonna(const char* chiave, const char* t1, const char* t2, const char* foglio, double mm, int px, bool aCapo,
                      A a, bool importo) {
  ColonnaElenco c;
  c.chiave = QString::fromLatin1(chiave);
  c.titolo = QString::fromUtf8(t1);
  c.titolo2 = QString::fromUtf8(t2);
  c.titoloFoglio = QString::fromUtf8(foglio);
  c.larghezza = mm;
  c.pixel = px;
  c.aCapoFoglio = aCapo;
  c.allineamento = a;
  c.importo = importo;
  return c;
}

// The fixed list: the practice or the client, the kind only for the practices' list
// of every document.
QVector<ColonnaElenco> colonneLista(const RichiestaElencoFatture& r) {
  const bool t = r.conPratica && !r.soloIncassate;
  QVector<ColonnaElenco> c;
  c << colonna("DATA", "Data", "", "Data", 19, 100, false, A::Destra, false);
  if (t) c << colonna("TIPODOCUMENTO", "Tipo documento", "", "Tipo documento", 41, 200, true, A::Sinistra, false);
  // 188 mm is the sum of the fixed widths: two dates of 19, the number of 12 and six amounts of
  // 23. The name or practice column takes what is left of 267, which is 79 mm, or 38 when the 41
  // mm kind column is present. Changing a width below means changing this figure too.
  const double resto = kAreaRiepilogo - 188 - (t ? 41 : 0);
  if (r.conPratica)
    c << colonna("PRATICA", "Pratica", "", "Pratica", resto, r.soloIncassate ? 300 : 200, false, A::Sinistra, false);
  else
    c << colonna("NOMINATIVO", "Intestazione", "", "Intestazione", resto, 300, false, A::Sinistra, false);
  c << (r.soloIncassate ? colonna("INCASSO", "Data", "Incasso", "Data Incasso", 19, 100, true, A::Destra, false)
                        : colonna("INCASSO", "Data", "Inc./Pag.", "Data Inc./Pag.", 19, 100, true, A::Destra, false));
  c << colonna("NUMDOCUMENTO", "Num.", "", "Num", 12, 50, false, A::Destra, false);
  c << colonna("IMPONIBILE-IVA", "Imponibile", "I.V.A.", "Imponibile I.V.A.", 23, 100, true, A::Destra, true);
  c << colonna("TOTALEESENTE", "Esente", "I.V.A.", "Esente I.V.A.", 23, 100, true, A::Destra, true);
  c << colonna("TOTALEESCLUSO", "Escluso", "I.V.A.", "Escluso I.V.A.", 23, 100, true, A::Destra, true);
  c << colonna("TOTALENONIMPONIBILE", "Non sogg.", "I.V.A.", "Non sogg. I.V.A.", 23, 100, true, A::Destra, true);
  c << colonna("TOTALEIVA", "Totale", "I.V.A.", "Totale I.V.A.", 23, 100, true, A::Destra, true);
  c << colonna("TOTALEDOCUMENTO", "Totale", "", "Totale", 23, 100, false, A::Destra, true);
  return c;
}

// Works by exclusion: a key not named here counts as an amount, so a new text column has to be
// added to this list. "Non imponibile" passes as an amount although it is worked out from three
// fields.
bool chiaveImporto(const QString& k) {
  return k != QLatin1String("Data") && k != QLatin1String("Num.") && k != QLatin1String("CODICECLIENTE") &&
         k != QLatin1String("Pratica") && k != QLatin1String("INCASSO");
}

// The chosen indices go to at() unchecked, so they must be valid positions in ColonneRiepilogo.
// The columns are built even when they do not fit; `entra` carries that result back to the caller,
// which decides whether it matters.
QVector<ColonnaElenco> colonneRiepilogo(const RichiestaElencoFatture& r, bool* entra) {
  QVector<double> larghezze;
  *entra = LarghezzeRiepilogo(r.colonne, !r.foglio, &larghezze);
  QVector<ColonnaElenco> c;
  for (int i = 0; i < r.colonne.size(); ++i) {
    const ColonnaRiepilogo& k = ColonneRiepilogo().at(r.colonne.at(i));
    ColonnaElenco e;
    e.chiave = QString::fromLatin1(k.chiave);
    e.titolo = e.titoloFoglio = QString::fromUtf8(k.testo);
    // LarghezzeRiepilogo appends one width for each choice before it tests the sum, so this
    // position exists even when it returned false.
    e.larghezza = larghezze.at(i);
    // The workbook's pixels: four to the millimetre of the unwidened width.
    e.pixel = int(kAreaRiepilogo * k.frazione * 4);
    e.aCapoFoglio = true;
    e.importo = chiaveImporto(e.chiave);
    // The document number is text, yet it is aligned right like the amounts.
    e.allineamento = e.importo || e.chiave == QLatin1String("Num.") ? A::Destra : A::Sinistra;
    c << e;
  }
  return c;
}

// What a row needs of its subject: the name to show, and whether a VAT number is recorded, which
// decides the split total its amounts go to.
struct Soggetto {
  QString nome;
  bool partitaIva = false;
};
struct Pratica {
  QString archivio, descrizione;
};
// The postings found for one document and subject. The first and last dates follow the order of
// the query's rows; the dates themselves are not compared.
struct Incasso {
  int righe = 0;
  QDate prima, ultima;
};

// The set's rows as one SELECT can name them, for the look-ups done once for all rows.
struct Sorgente {
  // Written to follow "FROM " inside a subquery; the values in `parametri` must stay in the order
  // of its placeholders.
  QString sql;  // "<table> WHERE …"
  QVariantList parametri;
};

// Runs a read-only query and calls `riga` once for each row, with the query standing on that row.
// The loop does the advancing, so the callback must only read values. When the query does not
// open, the callback is never called and the result is false.
template <typename F>
bool leggi(db::Session& dati, const QString& sql, const QVariantList& parametri, QString* errore, F&& riga) {
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(sql);
  for (const QVariant& v : parametri) q.addBind(v);
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) riga(q);
  return true;
}

// A field the table does not have counts as 0, so the sums also work on tables with fewer columns.
double campo(const db::Table& t, const QString& chiave) {
  const int i = t.fieldIndex(db::nomeSql(chiave));
  return i < 0 ? 0.0 : t.value(i).toDouble();
}

}  // namespace

// Requests refer to these columns by position, so inserting or moving an entry changes what an
// index means. The entries flagged true take 10/14 + 1/20 + 1/5 of the width, about 257.5 of the
// 267 mm; one more column of 1/14 brings them to about 276.5 and they no longer fit.
const QVector<ColonnaRiepilogo>& ColonneRiepilogo() {
  static const QVector<ColonnaRiepilogo> c{
      {"Data", "Data", 1.0 / 14, true},
      {"Num.", "Num.", 1.0 / 20, true},
      {"Intestazione", "CODICECLIENTE", 1.0 / 5, true},
      {"Pratica", "Pratica", 1.0 / 5, false},
      {"Imponibile", "COMPENSONETTO", 1.0 / 14, true},
      {"Contributo I.N.P.S.", "TOTALEINPS", 1.0 / 14, true},
      {"Cassa nazionale", "TOTALECASSA", 1.0 / 14, true},
      {"Imponibile I.V.A.", "IMPONIBILE-IVA", 1.0 / 14, true},
      {"I.V.A.", "TOTALEIVA", 1.0 / 14, true},
      {"Non imponibile", "Non imponibile", 1.0 / 14, true},
      {"Totale documento", "TOTALEDOCUMENTO", 1.0 / 14, true},
      {"Ritenuta d'acconto", "TOTALERITACC", 1.0 / 14, true},
      {"Netto a pagare", "NETTOAPAGARE", 1.0 / 14, true},
      {"Saldo", "SALDO", 1.0 / 14, false},
      {"Totale esente", "TOTALEESENTE", 1.0 / 14, false},
      {"Data incasso", "INCASSO", 1.0 / 14, false},
  };
  return c;
}

// An empty choice gives no widths, a sum of 0 and true. For the widening, twelve columns that add
// up to 257.5 mm leave 9.5 mm free, so each grows by about 0.8 mm, whatever its own width.
bool LarghezzeRiepilogo(const QVector<int>& scelte, bool allarga, QVector<double>* larghezze, double* somma) {
  larghezze->clear();
  double s = 0;
  for (int i : scelte) {
    larghezze->append(kAreaRiepilogo * ColonneRiepilogo().at(i).frazione);
    s += larghezze->last();
  }
  // Stored before the test below, so the caller gets the unwidened sum on failure as well.
  if (somma) *somma = s;
  const double residuo = kAreaRiepilogo - s;
  if (residuo < 0) return false;
  if (allarga && !larghezze->isEmpty())
    for (double& l : *larghezze) l += residuo / larghezze->size();
  return true;
}

// Number 12 of series 2 with mark "B" gives "12/B", and credit note 7 gives "NC 7" without a
// series mark. A purchase document that has no supplier's number falls through to the last branch
// and shows its own.
QString NumeroDocumentoElenco(const QString& tipo, qint64 numero, int sezionale, const QString& sigla,
                              const QString& numeroPassivo) {
  const QString k = tipo.toUpper();
  QString n;
  if ((k == QLatin1String("FATTURA PASSIVA") || k == QLatin1String("NOTA DI CREDITO DA FORNITORE")) &&
      !numeroPassivo.trimmed().isEmpty()) {
    n = numeroPassivo.trimmed();
  } else if (k == QLatin1String("NOTA DI CREDITO A CLIENTE")) {
    n = QStringLiteral("NC ") + (numero >= 1 ? QString::number(numero) : QString());
  } else {
    n = numero >= 1 ? QString::number(numero) : QString();
    if (sezionale > 1) n += QLatin1Char('/') + sigla.trimmed();
  }
  // Own numbers below 1 are already left out above, so a bare "0" can come only from the
  // supplier's number.
  return n == QLatin1String("0") ? QString() : n;
}

// Code 0 of the first entry matches the request's `cliente`, where 0 adds no condition. The result
// of the query is not returned: when it fails, the list holds just the first entry. Subjects with
// the same name stay separate entries, ordered by code.
QVector<QPair<QString, qint64>> SoggettiElenco(db::Session& dati, int anno, QString* errore) {
  QVector<QPair<QString, qint64>> s{{QStringLiteral("Tutti i soggetti"), 0}};
  leggi(dati,
        QStringLiteral("SELECT DISTINCT S.CODICE, COALESCE(S.COGNOME_RAGSOC, '') || ' ' || COALESCE(S.NOME, '') AS NOMINATIVO "
                       "FROM FATTURE F JOIN SOGGETTI S ON F.CODICECLIENTE = S.CODICE WHERE F.ANNO = ? AND "
                       "F.TIPODOCUMENTO IN (?, ?) ORDER BY NOMINATIVO, S.CODICE"),
        {anno, QStringLiteral("Parcella emessa"), QStringLiteral("Nota di credito a cliente")}, errore,
        [&](db::Query& q) { s.append({q.value(1).toString().trimmed(), q.value(0).toLongLong()}); });
  return s;
}

namespace {

// The set's rows with the request's subject, as a filter for the table and a source for the look-ups.
Sorgente sorgenteElenco(db::Session& dati, const RichiestaElencoFatture& r, QString* filtro) {
  const InsiemeElenco& s = r.insieme;
  QStringList condizioni;
  QVariantList parametri = s.parametri;
  // The parentheses keep an OR inside the set's filter together once the subject's condition is
  // joined with AND.
  if (!s.filtro.isEmpty()) condizioni << QLatin1Char('(') + s.filtro + QLatin1Char(')');
  if (r.cliente > 0) {
    condizioni << QStringLiteral("CODICECLIENTE = ?");
    // Goes after the set's own values, because its placeholder comes last: the filter "ANNO = ?"
    // with client 15 becomes "(ANNO = ?) AND CODICECLIENTE = ?", bound to the year and then 15.
    parametri << r.cliente;
  }
  *filtro = condizioni.join(QStringLiteral(" AND "));
  // A memory table has to be named in SQL through the session; an archive table goes by its own
  // name.
  const QString nomeSql = s.memoria ? dati.memoryTableSql(s.tabella) : s.tabella;
  return Sorgente{nomeSql + (filtro->isEmpty() ? QString() : QStringLiteral(" WHERE ") + *filtro), parametri};
}

// What the rows look up, read once for the whole set.
struct Ricerche {
  QHash<qint64, Soggetto> soggetti;
  QHash<qint64, Pratica> pratiche;
  QHash<int, QPair<QString, QString>> sezionali;  // description, mark
  // Keyed by document and subject, so a posting of the same document under another subject is kept
  // apart and does not affect the date shown.
  QHash<QPair<qint64, qint64>, Incasso> incassi;
  // Chooses the table leggiIncassi reads and how the date is picked from it, so it must be set
  // before the look-ups are loaded.
  bool primaNota = false;
};

bool leggiIncassi(db::Session& dati, const Sorgente& sorgente, Ricerche* x, QString* errore) {
  // The ORDER BY gives meaning to the first and last row. The cash book is sorted by date within a
  // document; the double-entry movements are sorted by year, number and line, so their last row is
  // the last one registered.
  const QString sql =
      x->primaNota ? QStringLiteral("SELECT IDFATTURA, IDCLIENTE, DATA FROM PRIMANOTA WHERE IDFATTURA IN (SELECT IDUNICO FROM ") +
                         sorgente.sql + QStringLiteral(") ORDER BY IDFATTURA, DATA, IDUNICO")
                   : QStringLiteral("SELECT IDFATTURA, IDCLIENTEFORNITORE, DATA FROM MOVIMENTI WHERE IDFATTURA IN (SELECT "
                                    "IDUNICO FROM ") +
                         sorgente.sql + QStringLiteral(") ORDER BY IDFATTURA, ANNO, NUMERO, ORDINE, IDUNICO");
  return leggi(dati, sql, sorgente.parametri, errore, [&](db::Query& q) {
    Incasso& i = x->incassi[{q.value(0).toLongLong(), q.value(1).toLongLong()}];
    const QDate d = q.value(2).toDate();
    // The count is tested before it grows, so only the first row sets `prima`, while each row
    // overwrites `ultima`.
    if (i.righe++ == 0) i.prima = d;
    i.ultima = d;
  });
}

// The queries are chained with ||, so the first failure stops the rest. Subjects and practices are
// limited to those the set refers to; the series are read whole.
bool leggiRicerche(db::Session& dati, const Sorgente& sorgente, const QVector<ColonnaElenco>& colonne, Ricerche* x,
                   QString* errore) {
  if (!leggi(dati,
             QStringLiteral("SELECT CODICE, COGNOME_RAGSOC, NOME, PIVA FROM SOGGETTI WHERE CODICE IN (SELECT CODICECLIENTE FROM ") +
                 sorgente.sql + QLatin1Char(')'),
             sorgente.parametri, errore,
             [&](db::Query& q) {
               // The joined name is trimmed again below, so a missing first name leaves no space
               // at the end.
               const QString nome = q.value(1).toString().trimmed() + QLatin1Char(' ') + q.value(2).toString().trimmed();
               x->soggetti.insert(q.value(0).toLongLong(),
                                  Soggetto{shared::ConvertiInMaiuscolo(nome.trimmed()), !q.value(3).toString().trimmed().isEmpty()});
             }) ||
      !leggi(dati,
             QStringLiteral("SELECT IDUNICO, ARCHIVIOPRATICA, DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO IN (SELECT PRATICA FROM ") +
                 sorgente.sql + QLatin1Char(')'),
             sorgente.parametri, errore,
             [&](db::Query& q) {
               x->pratiche.insert(q.value(0).toLongLong(), {q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
             }) ||
      !leggi(dati, QStringLiteral("SELECT IDUNICO, DESCRIZIONE, SIGLA FROM SEZIONALI"), {}, errore, [&](db::Query& q) {
        x->sezionali.insert(q.value(0).toInt(), {q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
      }))
    return false;
  // The postings are read only when a column shows the collection date.
  bool conIncasso = false;
  for (const ColonnaElenco& c : colonne) conIncasso |= c.chiave == QLatin1String("INCASSO");
  return !conIncasso || leggiIncassi(dati, sorgente, x, errore);
}

// The titles of the print, the file and the sheet; the plural word follows the kind of the documents.
void titoliElenco(const RichiestaElencoFatture& r, const QString& primo, ElencoFatture* e) {
  const InsiemeElenco& s = r.insieme;
  // The first document's kind names the whole list, and kinds other than the two tested here count
  // as fee notes. Only when there is no kind to go by, as with an empty set, does the request's
  // tipoDocumento decide.
  const int famiglia = primo == QLatin1String("Preventivo")           ? 3
                       : primo == QLatin1String("Avviso di parcella") ? 2
                       : primo.isEmpty()                              ? r.tipoDocumento
                                                                      : 1;
  e->documenti = famiglia == 3 ? QStringLiteral("PREVENTIVI") : famiglia == 2 ? QStringLiteral("AVVISI DI PARCELLA")
                                                                              : QStringLiteral("PARCELLE");
  const QString anno = QString::number(r.anno);
  if (s.perSoggetto) {
    e->titoloFile = QStringLiteral("Elenco documenti contabili di  ") + s.nomeSoggetto.trimmed();
    e->titolo = QStringLiteral("ELENCO DOCUMENTI CONTABILI DI ") +
                (r.riepilogo ? s.nomeSoggetto.trimmed() : shared::ConvertiInMaiuscolo(s.nomeSoggetto.trimmed()));
    // The footer text is set only for one subject's list; the other branch does not touch it.
    e->piede = QStringLiteral("Elenco stampato in data ") + shared::DataEstesa(shared::Oggi());
    e->foglio = r.riepilogo ? QStringLiteral("ELENCO DOCUMENTI CONTABILI") : QStringLiteral("ELENCO DOCUMENTI");
  } else {
    e->titoloFile = QStringLiteral("Elenco ") + e->documenti.toLower() + QStringLiteral(" dell'anno ") + anno;
    if (r.riepilogo)
      e->titolo = QStringLiteral("ELENCO ") + e->documenti + QStringLiteral(" DAL ") + giorno(r.dal) + QStringLiteral(" AL ") +
                  giorno(r.al);
    else
      e->titolo = QStringLiteral("ELENCO ") + e->documenti + QStringLiteral(" DELL'ANNO ") + anno +
                  (r.soloIncassate ? QStringLiteral(" - INCASSATE") : QString());
    if (r.riepilogo) e->foglio = QStringLiteral("QUADRO RIASSUNTIVO ") + e->documenti;
    else if (r.soloIncassate) e->foglio = QStringLiteral("ELENCO DOCUMENTI INCASSATI ") + anno;
    else e->foglio = QStringLiteral("ELENCO ") + e->documenti + QLatin1Char(' ') + anno;
  }
}

struct Serie {
  QString etichetta;
  // Slot i belongs to kImportiSezionale[i], so the order of that array must not change without
  // righeSezionali, which reads slots 1, 2 and 3 directly.
  double importi[13] = {};
};

// The totals of every column: of all rows, of the subjects with a VAT number and of the others.
struct Totali {
  explicit Totali(int n) : tutti(n, 0), iva(n, 0), privati(n, 0) {}
  // One slot for each column, at the same position as in `colonne`. Each amount goes into `tutti`
  // and into exactly one of the other two.
  QVector<double> tutti, iva, privati;
};

// A document's amount in its column, negative for a credit note; false when the set has no such field.
bool cellaImporto(const db::Table& t, const QString& k, bool nc, CellaElenco* cella) {
  const bool nonImponibile = k == QLatin1String("Non imponibile");
  // The cell then stays empty text and nothing is added to the column's total.
  if (!nonImponibile && t.fieldIndex(db::nomeSql(k)) < 0) return false;
  const double v = shared::Arrotonda(2, nonImponibile ? campo(t, QStringLiteral("TOTALEESENTE")) +
                                                            campo(t, QStringLiteral("TOTALEESCLUSO")) +
                                                            campo(t, QStringLiteral("TOTALENONIMPONIBILE"))
                                                      : campo(t, k));
  cella->importo = true;
  // The sign comes from the kind of document, so a credit note stored as 100 or as -100 counts as
  // -100 either way. Its text is the formatted 100 after "- ", and an empty text gets no sign.
  cella->valore = nc ? -std::abs(v) : v;
  const QString testo = shared::FormattaNumeroNonZero(2, nc ? std::abs(v) : v);
  cella->testo = nc && !testo.isEmpty() ? QStringLiteral("- ") + testo : testo;
  return true;
}

// The current document's row; its amounts are added to the totals.
RigaElenco rigaDocumento(const db::Table& t, const QVector<ColonnaElenco>& colonne, const Ricerche& x, Totali* totali) {
  // Works only from the table's current record and the loaded hashes, with no query for a single
  // row.
  const QString tipo = t.value(QStringLiteral("TIPODOCUMENTO")).toString();
  const bool nc = notaCredito(tipo);
  const int sez = sezionale(t.value(QStringLiteral("SEZIONALE")));
  const QDate data = t.value(QStringLiteral("DATA")).toDate();
  const qint64 cliente = t.value(QStringLiteral("CODICECLIENTE")).toLongLong();
  // A subject that was not found gives an empty name and no VAT number, so its amounts count among
  // the private clients.
  const Soggetto sog = x.soggetti.value(cliente);
  const qint64 idPratica = t.value(QStringLiteral("PRATICA")).toLongLong();
  RigaElenco riga;
  for (int c = 0; c < colonne.size(); ++c) {
    const QString& k = colonne.at(c).chiave;
    CellaElenco cella;
    if (k == QLatin1String("Data") || k == QLatin1String("DATA")) {
      cella.testo = giorno(data);
    } else if (k == QLatin1String("Num.") || k == QLatin1String("NUMDOCUMENTO")) {
      cella.testo = NumeroDocumentoElenco(tipo, t.value(QStringLiteral("NUMDOCUMENTO")).toLongLong(), sez,
                                          x.sezionali.value(sez).second,
                                          t.value(QStringLiteral("NUMEROFATTURAPASSIVA")).toString());
    } else if (k == QLatin1String("CODICECLIENTE") || k == QLatin1String("NOMINATIVO")) {
      cella.testo = sog.nome;
    } else if (k == QLatin1String("Pratica")) {
      cella.testo = x.pratiche.value(idPratica).descrizione;
    } else if (k == QLatin1String("PRATICA")) {
      const Pratica p = x.pratiche.value(idPratica);
      // The fixed list puts the archive reference before the description; the summary's column
      // above shows the description alone.
      cella.testo = p.archivio.isEmpty() ? p.descrizione : p.archivio + QStringLiteral(" - ") + p.descrizione;
    } else if (k == QLatin1String("TIPODOCUMENTO")) {
      cella.testo = tipo;
    } else if (k == QLatin1String("INCASSO")) {
      // The cash book shows the first posting's date. In double entry, postings of 10 March and 5
      // April show 5 April, while a single posting leaves the cell empty, as does a document with
      // no postings at all.
      const Incasso i = x.incassi.value({t.currentKey(), cliente});
      // In double entry the issue posting alone is no collection.
      cella.testo = giorno(x.primaNota ? i.prima : i.righe < 2 ? QDate() : i.ultima);
    } else if (cellaImporto(t, k, nc, &cella)) {
      // Only cells that cellaImporto has filled reach the totals, so the slots of text columns
      // stay 0.
      totali->tutti[c] += cella.valore;
      (sog.partitaIva ? totali->iva : totali->privati)[c] += cella.valore;
    }
    // A cell is added for each column, even an empty one, which keeps the row aligned with
    // `colonne`.
    riga.celle << cella;
  }
  return riga;
}

// The summary keeps only the period's documents, the issued ones or the settled invoices when asked.
bool fuoriRiepilogo(const db::Table& t, const RichiestaElencoFatture& r) {
  const QDate data = t.value(QStringLiteral("DATA")).toDate();
  // Both ends of the period are included; an invalid date leaves its side open.
  if ((r.dal.isValid() && data < r.dal) || (r.al.isValid() && data > r.al)) return true;
  if (r.escludiNonEmessi && !t.value(QStringLiteral("STAMPATA")).toBool()) return true;
  // Settled means a balance of zero cents, so a remainder of 0.004 does not keep an invoice out.
  // Reverse-charge documents are left out along with the unsettled ones.
  return r.soloParcelleIncassate &&
         (cent(campo(t, QStringLiteral("SALDO"))) != 0 || t.value(QStringLiteral("REVERSECHARGE")).toBool());
}

// The documents' rows; every document, shown or not, adds to its series.
void righeDocumenti(db::Table& t, const RichiestaElencoFatture& r, const Ricerche& x, ElencoFatture* e, Totali* totali,
                    QMap<int, Serie>* serie) {
  // Series are added up only for a fee-note list across all series that is not one subject's;
  // otherwise the map stays empty and no series row follows.
  const bool conSerie = r.tuttiISezionali && !r.insieme.perSoggetto && r.tipoDocumento == 1;
  for (t.first(); !t.eof(); t.next()) {
    if (conSerie) {
      const double segno = notaCredito(t.value(QStringLiteral("TIPODOCUMENTO")).toString()) ? -1 : 1;
      const int sez = sezionale(t.value(QStringLiteral("SEZIONALE")));
      Serie& k = (*serie)[sez];
      // Series 1 has a fixed label; the others take their description from SEZIONALI, empty if the
      // series is not there.
      k.etichetta = sez == 1 ? QStringLiteral("Parcelle emesse") : x.sezionali.value(sez).first;
      for (int i = 0; i < 12; ++i) k.importi[i] += segno * std::abs(shared::Arrotonda(2, campo(t, QLatin1String(kImportiSezionale[i]))));
    }
    // Leaving here keeps the document out of the rows and out of the column totals alike, since
    // rigaDocumento does both.
    if (r.riepilogo && fuoriRiepilogo(t, r)) continue;
    e->righe << rigaDocumento(t, e->colonne, x, totali);
  }
}

// The first three columns carry the labels, the others the totals.
RigaElenco rigaTotali(const ElencoFatture& e, RigaElenco::Tipo tipo, const QString& etichetta, const QVector<double>& v,
                      bool soloNominativo) {
  RigaElenco riga;
  riga.tipo = tipo;
  for (int c = 0; c < e.colonne.size(); ++c) {
    CellaElenco cella;
    const QString& k = e.colonne.at(c).chiave;
    if (c < 3) {
      // The totals split by VAT number are labelled only under NOMINATIVO; the general total
      // accepts any of the name columns.
      if (soloNominativo ? k == QLatin1String("NOMINATIVO") : (chiaveNome(k) || k == QLatin1String("CODICECLIENTE")))
        cella.testo = etichetta;
    } else {
      cella.importo = true;
      // Rounded again because adding many two-decimal amounts can leave a tiny binary remainder. A
      // text column from the fourth on has a sum of 0 and goes through the same non-zero
      // formatting.
      cella.valore = shared::Arrotonda(2, v.at(c));
      cella.testo = shared::FormattaNumeroNonZero(2, cella.valore);
    }
    riga.celle << cella;
  }
  return riga;
}

// The associates' funds' shares of the fund's total, one row for each of the four.
void righeFondi(const CasseStudio& casse, const QVector<double>& totali, ElencoFatture* e) {
  const int n = int(e->colonne.size());
  // Stays -1 when no column from the fourth on holds the fund total, as in the fixed list; the
  // rows then carry only the fund's name.
  int cassa = -1;
  for (int c = 3; c < n; ++c)
    if (e->colonne.at(c).chiave == QLatin1String("TOTALECASSA")) cassa = c;
  // Four rows are added in any case: a fund without a rate or a share leaves a blank row of kind
  // FondoVuoto, so fund k is at the same distance from the total row.
  for (int k = 0; k < 4; ++k) {
    RigaElenco riga;
    riga.tipo = RigaElenco::FondoVuoto;
    riga.celle.resize(n);
    if (casse.casse[k].attiva()) {
      riga.tipo = RigaElenco::Fondo;
      // The label belongs to the first three columns, and the bound also covers a summary with
      // fewer than three.
      for (int c = 0; c < std::min(n, 3); ++c) {
        const QString& k2 = e->colonne.at(c).chiave;
        if (k2 == QLatin1String("CODICECLIENTE") || k2 == QLatin1String("NOMINATIVO")) riga.celle[c].testo = casse.casse[k].nome;
      }
      if (cassa >= 0) {
        const double v = casse.quota(k, totali.at(cassa));
        riga.celle[cassa] = {shared::FormattaNumeroNonZero(2, v), v, true};
      }
    }
    e->righe << riga;
  }
}

// One "di cui" row for each series of the invoices.
void righeSezionali(const QMap<int, Serie>& serie, ElencoFatture* e) {
  // The map is sorted by series number, so series 1 comes first, then the others in ascending
  // order.
  for (auto it = serie.cbegin(); it != serie.cend(); ++it) {
    RigaElenco riga;
    riga.tipo = RigaElenco::Sezionale;
    for (const ColonnaElenco& colonna : e->colonne) {
      const QString& k = colonna.chiave;
      CellaElenco cella;
      if (chiaveNome(k)) {
        cella.testo = QStringLiteral("di cui ") + shared::ConvertiInMaiuscolo(it->etichetta);
      } else {
        // Looks for the column among the summed amounts; -1 means it is not one of them, and the
        // cell stays empty unless it is "Non imponibile".
        int i = -1;
        for (int j = 0; j < 12; ++j)
          if (k == QLatin1String(kImportiSezionale[j])) i = j;
        if (i >= 0 || k == QLatin1String("Non imponibile")) {
          cella.importo = true;
          // Slots 1, 2 and 3 are the exempt, excluded and non-taxable totals, the same three
          // fields cellaImporto adds for a document: 10, 20 and 30 give 60.
          cella.valore = shared::Arrotonda(2, i >= 0 ? it->importi[i] : it->importi[1] + it->importi[2] + it->importi[3]);
          cella.testo = shared::FormattaNumeroNonZero(2, cella.valore);
        }
      }
      riga.celle << cella;
    }
    e->righe << riga;
  }
}

}  // namespace

// The result must come in fresh, because rows are appended to it and dettagliNonZero is only ever
// raised. Every failure returns before the first row is added, though columns may already be set.
bool CalcolaElencoFatture(db::Session& dati, const RichiestaElencoFatture& r, ElencoFatture* e, QString* errore) {
  e->riepilogo = r.riepilogo;
  bool entra = true;
  e->colonne = r.riepilogo ? colonneRiepilogo(r, &entra) : colonneLista(r);
  // Too many columns stop only the print; a workbook has no page to fit, so it goes on with the
  // unwidened widths.
  if (!entra && !r.foglio) {
    if (errore) *errore = TestoTroppeColonne();
    return false;
  }
  const InsiemeElenco& s = r.insieme;
  QString filtro;
  const Sorgente sorgente = sorgenteElenco(dati, r, &filtro);

  // The studio's settings: the cash book or double entry, the associates' funds.
  CasseStudio casse;
  if (!LeggiCasseStudio(dati, &casse, errore)) return false;
  Ricerche ricerche;
  ricerche.primaNota = casse.primaNota;
  // Loaded after the columns are known, because they decide whether the postings are needed, and
  // before the rows, which only consult the hashes.
  if (!leggiRicerche(dati, sorgente, e->colonne, &ricerche, errore)) return false;

  db::Table t;
  t.setSession(&dati);
  t.setMemory(s.memoria);
  t.setTableName(s.tabella);
  t.setReadOnly(true);
  if (!filtro.isEmpty()) t.setFilter(filtro, sorgente.parametri);
  if (!t.open(errore)) return false;
  // Uses the record the table stands on right after opening; righeDocumenti then goes back to the
  // first one itself.
  titoliElenco(r, t.isEmpty() ? QString() : t.value(QStringLiteral("TIPODOCUMENTO")).toString(), e);

  const int n = int(e->colonne.size());
  // Sized from the final column list; a column added after this point would have no slot.
  Totali totali(n);
  QMap<int, Serie> serie;
  righeDocumenti(t, r, ricerche, e, &totali, &serie);
  e->righe << rigaTotali(*e, RigaElenco::Totale, QStringLiteral("TOTALE"), totali.tutti, false);
  // ripartisce() also ensures the fund rate is above zero, which quota() divides by.
  if (r.tipoDocumento == 1 && casse.ripartisce()) righeFondi(casse, totali.tutti, e);
  // A single series gets no row of its own; the breakdown starts at two.
  if (serie.size() > 1) righeSezionali(serie, e);
  if (!r.riepilogo && r.totaliDettagliati) {
    // Starts at the fourth column, where rigaTotali starts writing amounts. Only totals above zero
    // raise the flag: -50 for private clients and 0 for VAT clients leave it down.
    for (int c = 3; c < n; ++c) e->dettagliNonZero |= cent(totali.privati.at(c)) > 0 || cent(totali.iva.at(c)) > 0;
    e->righe << rigaTotali(*e, RigaElenco::Privati, QStringLiteral("TOTALE PRIVATI"), totali.privati, true);
    e->righe << rigaTotali(*e, RigaElenco::SoggettiIva, QStringLiteral("TOTALE SOGGETTI I.V.A."), totali.iva, true);
  }
  return true;
}

}  // namespace accounting::stampe
