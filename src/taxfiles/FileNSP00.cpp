/*
 * Builds an NSP00 communication as fixed-length records of 1898 bytes and saves it to disk.
 * ScriviNSP00 lays them out in order: A and B from the frontispiece, the data records C and D from
 * the two row tables, E with the counts and Z with the totals. What a data row writes is decided
 * by rule tables (Quadro and Campo): scriviDati sorts the rows, groups them by module and has
 * campiRiga apply the rules of the row's frame. The sorting must come before the module numbering,
 * because modules are counted along the sorted rows. While a row is being written, its values go
 * through a small per-thread cache that RigaInScrittura switches on and off.
 */
#include "taxfiles/FileNSP00.h"

#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/RecordFisso.h"
#include "shared/dati/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <numeric>
#include <cmath>

namespace taxfiles {

namespace {

using shared::Allinea;
using shared::RecordFisso;

// The rows put in their primary order, and the module of each (below).
QVector<int> moduli(QVector<RigaNSP00>* righe, bool analitici);

// The length leaves out the line end. The coded fields start at position 90, after 89 bytes of
// head, and position 1898 holds the closing "A".
constexpr int kLunghezza = 1898;
// A coded field takes 24 bytes (8 of code, 16 of value), so 1800 bytes hold exactly 75 and a cut
// at this size falls between two fields.
constexpr int kDati = 1800;

// The field names of the rule tables, made once: every row reads them again.
const QString& nome(const char* campo) {
  // The key is the address, not the text, so `campo` must be a string literal or something else
  // that lives as long as the program. The same name at two addresses just makes two entries.
  thread_local QHash<const void*, QString> nomi;
  auto it = nomi.constFind(campo);
  // The reference returned points into the hash, so use it at once: a later insertion may move the
  // entries.
  if (it == nomi.constEnd()) it = nomi.insert(campo, QString::fromLatin1(campo));
  return *it;
}
// The row being written keeps the values its rules read, by the address of the
// field's name: the rules of a frame read the same few fields again and again.
struct Memoria {
  // Null when no row is being written; valore() then reads straight from the row.
  const RigaNSP00* riga = nullptr;
  int n = 0;
  // Only the first n entries belong to the current row; older ones stay behind but are not looked
  // at.
  const char* campi[32] = {};
  QVariant valori[32];
};
thread_local Memoria memoria;
class RigaInScrittura {
 public:
  // One object at a time per thread: a second one would take over the cache, and its end would
  // switch it off for the first as well. The row must not change or move while the object lives,
  // since values already read are not read again.
  explicit RigaInScrittura(const RigaNSP00& r) {
    memoria.riga = &r;
    memoria.n = 0;
  }
  ~RigaInScrittura() { memoria.riga = nullptr; }
  // A copy would switch the cache off at its own end, while the row is still being written.
  RigaInScrittura(const RigaInScrittura&) = delete;
  RigaInScrittura& operator=(const RigaInScrittura&) = delete;
};
QVariant valore(const RigaNSP00& r, const char* campo) {
  Memoria& m = memoria;
  // The row is recognised by its address, so any other row, or a call with no row being written,
  // goes past the cache.
  if (m.riga != &r) return r.value(nome(campo));
  for (int i = 0; i < m.n; ++i)
    if (m.campi[i] == campo) return m.valori[i];
  QVariant v = r.value(nome(campo));
  // From the 33rd different field on, values are read from the row every time: slower, with the
  // same result.
  if (m.n < 32) {
    m.campi[m.n] = campo;
    m.valori[m.n++] = v;
  }
  return v;
}
// A field never set is null, whatever its type: an integer flag so is empty, not "0".
QString testo(const RigaNSP00& r, const char* campo) {
  const QVariant v = valore(r, campo);
  return v.isNull() ? QString() : v.toString();
}
double numero(const RigaNSP00& r, const char* campo) { return valore(r, campo).toDouble(); }
QDate data(const RigaNSP00& r, const char* campo) { return valore(r, campo).toDate(); }
bool pieno(const RigaNSP00& r, const char* campo) { return !testo(r, campo).isEmpty(); }
// Compares the text, so the flag has to be stored as the number or the text 1; a boolean true
// reads as "true" and does not count.
bool uno(const RigaNSP00& r, const char* campo) { return testo(r, campo) == QLatin1String("1"); }
// 30 December 1899 counts as no date, just like an invalid one; dataByte writes both as eight
// zeros.
bool dataPiena(const QDate& d) { return d.isValid() && d != QDate(1899, 12, 30); }

QString MaiuscoleAZ(const QString& s) {
  QString r = s;
  // Accented letters stay as they are: "Nicolò" becomes "NICOLò".
  for (QChar& c : r)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return r;
}
// n as `cifre` digits with leading zeros, from `p` on (n fits).
void cifre(char* p, int n, int quante) {
  // Fills from the right, so 7 in two digits gives "07". Higher digits that find no room are
  // dropped, and a negative n would not give digits at all.
  for (int i = quante - 1; i >= 0; --i, n /= 10) p[i] = char('0' + n % 10);
}
// ddMMyyyy by hand: QDate::toString goes through the locale for every field written.
QByteArray dataByte(const QDate& d) {
  if (!dataPiena(d)) return QByteArrayLiteral("00000000");
  // Years that do not fit four plain digits are left to Qt.
  if (d.year() < 1 || d.year() > 9999) return d.toString(QStringLiteral("ddMMyyyy")).toLatin1();
  char b[8];
  cifre(b, d.day(), 2);
  cifre(b + 2, d.month(), 2);
  cifre(b + 4, d.year(), 4);
  return QByteArray(b, 8);
}
QString campoData(const QDate& d) { return QString::fromLatin1(dataByte(d)); }
// The amount is written in whole units, without separator or decimals; zero comes out as "0", not
// as blanks.
QByteArray importo(double v) { return QByteArray::number(std::llround(shared::Arrotonda(0, v))); }

// How a source value is written.
enum class Tipo { Testo, Destra, Importo, Data, Lungo, Costante };
using Test = bool (*)(const RigaNSP00&);

struct Campo {
  int riga;            // 0: the row's line within frame and module; else the frame's fixed line
  int colonna;
  // Null for Costante. Elsewhere a string literal, as the name and value caches go by its address.
  const char* sorgente;
  Tipo tipo;
  // Asked for each row; when false the field is left out altogether, not written blank.
  Test quando;
  int parti = 1;       // for a long text
};

struct Quadro {
  const char* codice;
  // Whether the row writes any field (its frame's first rule).
  Test scritto;
  // The fields go into the file in this order.
  QVector<Campo> campi;
};

bool sempre(const RigaNSP00&) { return true; }
bool fisica(const RigaNSP00& r) { return testo(r, "NATURA") == QLatin1String("F"); }
bool nonFisica(const RigaNSP00& r) { return !fisica(r); }
bool conCognome(const RigaNSP00& r) { return pieno(r, "COGNOME"); }

// The identity block of a non-resident counterpart, shared by BL (fixed line 1), FN and SE.
QVector<Campo> anagraficaEstera(int riga) {
  // A natural person fills columns 1 to 6, any other subject 7 to 10. The two tests are exact
  // opposites, so COGNOME and CODICEESTERO, listed twice, are written once per row. The last
  // number is the most fields a long text may take.
  return {{riga, 1, "COGNOME", Tipo::Lungo, fisica, 2},     {riga, 2, "NOME", Tipo::Lungo, fisica, 2},
          {riga, 3, "DDINAS", Tipo::Data, fisica},          {riga, 4, "LDINAS", Tipo::Lungo, fisica, 2},
          {riga, 5, "PDINAS", Tipo::Testo, fisica},         {riga, 6, "CODICEESTERO", Tipo::Destra, fisica},
          {riga, 7, "COGNOME", Tipo::Lungo, nonFisica, 2},  {riga, 8, "CITTAESTERO", Tipo::Lungo, nonFisica, 3},
          {riga, 9, "CODICEESTERO", Tipo::Destra, nonFisica}, {riga, 10, "INDIRIZZOESTERO", Tipo::Lungo, nonFisica, 4}};
}

bool dataDoc(const RigaNSP00& r) { return dataPiena(data(r, "DATADOC")); }
bool dataReg(const RigaNSP00& r) { return dataPiena(data(r, "DATAREG")); }
bool numDoc(const RigaNSP00& r) { return numero(r, "NUMDOC") > 0; }
bool importoPositivo(const RigaNSP00& r) { return numero(r, "IMPORTO") > 0; }
bool impostaPositiva(const RigaNSP00& r) { return numero(r, "IMPOSTA") > 0; }
// 999999 does not pass, 1000000 does.
bool oltreMilione(const RigaNSP00& r) { return numero(r, "IMPORTO") > 999999; }
bool noleggio(const RigaNSP00& r) { return pieno(r, "NOLEGGIO"); }
// An empty TIPOLOGIA passes too, but ScriviNSP00 stops beforehand on a selected BL row without
// one.
bool tipologiaNon3(const RigaNSP00& r) { return testo(r, "TIPOLOGIA") != QLatin1String("3"); }
bool tipologia1(const RigaNSP00& r) { return testo(r, "TIPOLOGIA") == QLatin1String("1"); }
bool riepilogativo(const RigaNSP00& r) { return uno(r, "RIEPILOGATIVO"); }
// FE: rental and self-invoice together are refused for both fields.
bool conflittoNoleggio(const RigaNSP00& r) { return noleggio(r) && uno(r, "AUTOFATTURA"); }

const QVector<Quadro>& quadriAggregati() {
  // Made at the first call and then shared. A frame's index is its TIPO less one; the counts in
  // scriviDati and the sizes in RighePerModulo rely on the same order, so a frame cannot be moved
  // here alone.
  static const QVector<Quadro> q = [] {
    QVector<Quadro> l(3);
    // One identity per row: PIVA goes before CODFIS, and RIEPILOGATIVO is written only when both
    // are empty.
    l[0] = {"FA",
            [](const RigaNSP00& r) { return pieno(r, "PIVA") || pieno(r, "CODFIS") || pieno(r, "RIEPILOGATIVO"); },
            {{0, 1, "PIVA", Tipo::Testo, [](const RigaNSP00& r) { return pieno(r, "PIVA"); }},
             {0, 2, "CODFIS", Tipo::Testo, [](const RigaNSP00& r) { return !pieno(r, "PIVA") && pieno(r, "CODFIS"); }},
             {0, 3, "RIEPILOGATIVO", Tipo::Destra, [](const RigaNSP00& r) { return !pieno(r, "PIVA") && !pieno(r, "CODFIS"); }},
             {0, 4, "NOPEATT", Tipo::Destra, [](const RigaNSP00& r) { return numero(r, "NOPEATT") > 0; }},
             {0, 5, "NOPEPASS", Tipo::Destra, [](const RigaNSP00& r) { return numero(r, "NOPEPASS") > 0; }},
             {0, 6, "NOLEGGIO", Tipo::Testo, noleggio}}};
    const char* const totali[] = {"ATTIVE-TOTOPE", "ATTIVE-TOTIMPOSTA", "ATTIVE-IVANONESPOSTA", "ATTIVE-TOTNOTEVAR",
                                  "ATTIVE-TOTIMPOSTENOTVAR", "PASSIVE-TOTOPE", "PASSIVE-TOTIMPOSTA",
                                  "PASSIVE-IVANONESPOSTA", "PASSIVE-TOTNOTEVAR", "PASSIVE-TOTIMPOSTENOTVAR"};
    // The ten totals take columns 7 to 16 in the order of the list and are written even at zero.
    for (int i = 0; i < 10; ++i) l[0].campi.append({0, 7 + i, totali[i], Tipo::Importo, sempre});
    l[1] = {"SA", [](const RigaNSP00& r) { return pieno(r, "CODFIS"); },
            {{0, 1, "CODFIS", Tipo::Testo, sempre},
             {0, 2, "NOPEATT", Tipo::Destra, sempre},
             {0, 3, "ATTIVE-TOTOPE", Tipo::Importo, sempre},
             {0, 4, "NOLEGGIO", Tipo::Testo, noleggio}}};
    l[2] = {"BL", conCognome, anagraficaEstera(1)};
    const QVector<Campo> resto = {
        {2, 1, "CODICEIVA", Tipo::Testo, [](const RigaNSP00& r) { return pieno(r, "CODICEIVA"); }},
        {2, 2, "BLACK-LIST", Tipo::Destra, [](const RigaNSP00& r) { return pieno(r, "BLACK-LIST"); }},
        {2, 3, "OPERAZIONINONRES", Tipo::Destra, [](const RigaNSP00& r) { return pieno(r, "OPERAZIONINONRES"); }},
        {2, 4, "SERVIZINORES", Tipo::Destra, [](const RigaNSP00& r) { return pieno(r, "SERVIZINORES"); }},
        {3, 1, "ATTIVE-TOTOPE", Tipo::Importo, tipologiaNon3},
        {3, 2, "ATTIVE-TOTIMPOSTA", Tipo::Importo, tipologiaNon3},
        {4, 1, "ATTIVE-CESSIONE", Tipo::Importo, tipologia1},
        {4, 2, "ATTIVE-PRESTAZIONE", Tipo::Importo, tipologia1},
        {5, 1, "ATTIVE-TOTNOTEVAR", Tipo::Importo, tipologia1},
        {5, 2, "ATTIVE-TOTIMPOSTENOTVAR", Tipo::Importo, tipologia1},
        {6, 1, "PASSIVE-TOTOPE", Tipo::Importo, sempre},
        {6, 2, "PASSIVE-TOTIMPOSTA", Tipo::Importo, sempre},
        {7, 1, "PASSIVE-IVANONESPOSTA", Tipo::Importo, tipologia1},
        {8, 1, "PASSIVE-TOTNOTEVAR", Tipo::Importo, tipologia1},
        {8, 2, "PASSIVE-TOTIMPOSTENOTVAR", Tipo::Importo, tipologia1}};
    l[2].campi += resto;
    return l;
  }();
  return q;
}

// The document part shared by the analytic frames: from column `da` on.
QVector<Campo> documento(int da, bool numeroDoc, bool noleggioDoc) {
  QVector<Campo> l{{0, da, "DATADOC", Tipo::Data, dataDoc}, {0, da + 1, "DATAREG", Tipo::Data, dataReg}};
  // The columns run on without gaps, so leaving out a field moves the later ones back. From column
  // 3 with number and no rental (NE), NUMDOC is 5, IMPORTO 6, IMPOSTA 7 and the constant 8; from
  // column 2 with neither (NR), IMPORTO is 4, IMPOSTA 5 and the constant 6.
  int c = da + 2;
  if (numeroDoc) l.append({0, c++, "NUMDOC", Tipo::Testo, numDoc});
  if (noleggioDoc) l.append({0, c++, "NOLEGGIO", Tipo::Testo, noleggio});
  l.append({0, c++, "IMPORTO", Tipo::Importo, importoPositivo});
  l.append({0, c++, "IMPOSTA", Tipo::Importo, impostaPositiva});
  l.append({0, c, nullptr, Tipo::Costante, oltreMilione});
  return l;
}

const QVector<Quadro>& quadriAnalitici() {
  // Again the index is TIPO less one, and scriviDati and RighePerModulo count on this order.
  static const QVector<Quadro> q = [] {
    QVector<Quadro> l(8);
    // A summary row writes neither tax code. When rental and self-invoice clash both fields are
    // left out, but the rest of the row is written and scriviDati adds a warning.
    l[0] = {"FE",
            [](const RigaNSP00& r) { return pieno(r, "PIVA") || pieno(r, "CODFIS") || riepilogativo(r); },
            {{0, 1, "PIVA", Tipo::Testo, [](const RigaNSP00& r) { return !riepilogativo(r) && pieno(r, "PIVA"); }},
             {0, 2, "CODFIS", Tipo::Testo,
              [](const RigaNSP00& r) { return !riepilogativo(r) && !pieno(r, "PIVA") && pieno(r, "CODFIS"); }},
             {0, 3, "RIEPILOGATIVO", Tipo::Destra, riepilogativo},
             {0, 4, "IVA", Tipo::Destra, [](const RigaNSP00& r) { return uno(r, "IVA"); }},
             {0, 5, "NOLEGGIO", Tipo::Testo, [](const RigaNSP00& r) { return noleggio(r) && !conflittoNoleggio(r); }},
             {0, 6, "AUTOFATTURA", Tipo::Destra, [](const RigaNSP00& r) { return uno(r, "AUTOFATTURA") && !conflittoNoleggio(r); }},
             {0, 7, "DATADOC", Tipo::Data, dataDoc},
             {0, 8, "DATAREG", Tipo::Data, dataReg},
             {0, 9, "NUMDOC", Tipo::Testo, numDoc},
             {0, 10, "IMPORTO", Tipo::Importo, importoPositivo},
             {0, 11, "IMPOSTA", Tipo::Importo, impostaPositiva},
             {0, 12, nullptr, Tipo::Costante, oltreMilione}}};
    // The first rule lets in a row with a PIVA or a summary one, so the PIVA field can test just
    // for "not summary" and still find a value. The IVA flag is written only when the tax is zero.
    l[1] = {"FR", [](const RigaNSP00& r) { return pieno(r, "PIVA") || riepilogativo(r); },
            {{0, 1, "PIVA", Tipo::Testo, [](const RigaNSP00& r) { return !riepilogativo(r); }},
             {0, 2, "RIEPILOGATIVO", Tipo::Destra, riepilogativo},
             {0, 3, "DATADOC", Tipo::Data, dataDoc},
             {0, 4, "DATAREG", Tipo::Data, dataReg},
             {0, 5, "IVA", Tipo::Destra, [](const RigaNSP00& r) { return uno(r, "IVA") && numero(r, "IMPOSTA") == 0; }},
             {0, 6, "REVERSE", Tipo::Destra, [](const RigaNSP00& r) { return uno(r, "REVERSE"); }},
             {0, 7, "AUTOFATTURA", Tipo::Destra, [](const RigaNSP00& r) { return uno(r, "AUTOFATTURA"); }},
             {0, 8, "IMPORTO", Tipo::Importo, importoPositivo},
             {0, 9, "IMPOSTA", Tipo::Importo, impostaPositiva},
             {0, 10, nullptr, Tipo::Costante, oltreMilione}}};
    // With `sempre` as the first rule, a row with neither tax code still writes its document
    // fields.
    l[2] = {"NE", sempre,
            {{0, 1, "PIVA", Tipo::Testo, [](const RigaNSP00& r) { return pieno(r, "PIVA"); }},
             {0, 2, "CODFIS", Tipo::Testo, [](const RigaNSP00& r) { return !pieno(r, "PIVA") && pieno(r, "CODFIS"); }}}};
    l[2].campi += documento(3, true, false);
    l[3] = {"NR", [](const RigaNSP00& r) { return pieno(r, "PIVA"); }, {{0, 1, "PIVA", Tipo::Testo, sempre}}};
    l[3].campi += documento(2, false, false);
    // The amount must exceed 3600: at exactly 3600 the field is left out, while the date is
    // written in any case, as zeros when missing.
    l[4] = {"DF", [](const RigaNSP00& r) { return pieno(r, "CODFIS"); },
            {{0, 1, "CODFIS", Tipo::Testo, sempre},
             {0, 2, "DATADOC", Tipo::Data, sempre},
             {0, 3, "IMPORTO", Tipo::Importo, [](const RigaNSP00& r) { return numero(r, "IMPORTO") > 3600; }},
             {0, 4, "NOLEGGIO", Tipo::Testo, noleggio},
             {0, 5, nullptr, Tipo::Costante, oltreMilione}}};
    l[5] = {"FN", conCognome, anagraficaEstera(0)};
    l[5].campi += documento(11, true, true);
    l[6] = {"SE", conCognome, anagraficaEstera(0)};
    // CODICEIVA takes column 11, which moves the document part of this frame to 12.
    l[6].campi.append({0, 11, "CODICEIVA", Tipo::Destra, sempre});
    l[6].campi += documento(12, true, false);
    // Identity and foreign address stand side by side here, without the NATURA test of the shared
    // block.
    l[7] = {"TU", conCognome,
            {{0, 1, "COGNOME", Tipo::Lungo, sempre, 2},
             {0, 2, "NOME", Tipo::Lungo, sempre, 2},
             {0, 3, "DDINAS", Tipo::Data, sempre},
             {0, 4, "LDINAS", Tipo::Lungo, sempre, 2},
             {0, 5, "PDINAS", Tipo::Testo, sempre},
             {0, 6, "CITTAESTERO", Tipo::Lungo, sempre, 3},
             {0, 7, "CODICEESTERO", Tipo::Destra, sempre},
             {0, 8, "INDIRIZZOESTERO", Tipo::Lungo, sempre, 4}}};
    l[7].campi += documento(9, true, false);
    return l;
  }();
  return q;
}

// A field's code: the frame, then line and column in three digits each.
void codice(char* cod, const char* quadro, int riga, int colonna) {
  cod[0] = quadro[0];
  cod[1] = quadro[1];
  cifre(cod + 2, riga % 1000, 3);
  cifre(cod + 5, colonna % 1000, 3);
  cod[8] = '\0';
}

// One coded field appended: the code from its parts, the value's bytes fitted to 16.
void aggiungi(QByteArray& b, const char* quadro, int riga, int colonna, const QByteArray& valore, bool destra) {
  char cod[24];
  codice(cod, quadro, riga, colonna);
  b.append(cod, 8);
  // A longer value is cut to its first 16 bytes without notice. Every call adds exactly 24 bytes,
  // which the splitting into records in scriviDati depends on.
  const qsizetype n = qMin<qsizetype>(valore.size(), 16);
  if (destra) b.append(16 - n, ' ');
  b.append(valore.constData(), n);
  if (!destra) b.append(16 - n, ' ');
}

// The coded fields of one selected row at line `linea`.
void campiRiga(const Quadro& q, const RigaNSP00& r, int linea, QByteArray& b) {
  // A row that fails its frame's rule writes nothing, though scriviDati still moves on to the next
  // line after it.
  if (!q.scritto(r)) return;
  for (const Campo& c : q.campi) {
    if (!c.quando(r)) continue;
    const int riga = c.riga ? c.riga : linea;
    const char* s = c.sorgente;
    switch (c.tipo) {
      case Tipo::Testo: aggiungi(b, q.codice, riga, c.colonna, shared::CodificaWindows1252(testo(r, s)), false); break;
      case Tipo::Destra: aggiungi(b, q.codice, riga, c.colonna, shared::CodificaWindows1252(testo(r, s)), true); break;
      case Tipo::Importo: aggiungi(b, q.codice, riga, c.colonna, importo(numero(r, s)), true); break;
      case Tipo::Data: aggiungi(b, q.codice, riga, c.colonna, dataByte(data(r, s)), true); break;
      case Tipo::Lungo: {
        char cod[24];
        codice(cod, q.codice, riga, c.colonna);
        // CampiLunghi returns whole 24-byte fields, code included, so they are appended as they
        // are.
        b += CampiLunghi(QLatin1String(cod), testo(r, s), c.parti);
        break;
      }
      case Tipo::Costante: aggiungi(b, q.codice, riga, c.colonna, QByteArrayLiteral("1"), true); break;
    }
  }
}

// Primary order and module order of each table.
QStringList chiavi(bool analitici) {
  // TIPO must come first: moduli() counts along runs of equal TIPO, and a frame split into two
  // runs would start again from module 1.
  return analitici ? QStringList{QStringLiteral("TIPO"), QStringLiteral("COGNOME"), QStringLiteral("NOME"),
                                 QStringLiteral("CODFIS"), QStringLiteral("PIVA")}
                   : QStringList{QStringLiteral("TIPO"), QStringLiteral("CODFIS")};
}
// The rows in the primary order of their table, each key read once.
void ordina(QVector<RigaNSP00>* righe, const QStringList& k) {
  // The key's fields joined by a NUL, below every character of a value, so one
  // comparison of the joined texts orders as field after field would; a value
  // holding a NUL itself (never typed, but possible) keeps its fields apart.
  struct Chiave {
    QString unite;
    // Filled only in the second reading, when some value holds a NUL.
    QStringList valori;
    qint64 id;
    // Where the row stood before sorting, used to move it at the end.
    int posizione;
  };
  QVector<Chiave> chiavi;
  // Builds the keys afresh, joined or kept apart, and tells whether any value holds a NUL.
  const auto leggi = [&](bool separati) {
    chiavi.clear();
    chiavi.reserve(righe->size());
    bool conNul = false;
    for (int i = 0; i < righe->size(); ++i) {
      const RigaNSP00& r = righe->at(i);
      Chiave c{{}, {}, r.value(QStringLiteral("IDUNICO")).toLongLong(), i};
    c.unite.reserve(64);
      for (const QString& campo : k) {
        const QVariant v = r.value(campo);
        const QString t = v.isNull() ? QString() : v.toString();
        conNul = conNul || t.contains(QChar(0));
        // With the NUL between them, "AB" followed by "Z" sorts before "ABC" followed by "A", as
        // it would comparing the first fields alone.
        if (separati) c.valori.append(t);
        else c.unite += t + QChar(0);
      }
      chiavi.append(std::move(c));
    }
    return conNul;
  };
  // The joined keys are tried first; only when a NUL turns up does the comma expression read them
  // again, kept apart, and give true.
  const bool separati = leggi(false) && (leggi(true), true);
  std::stable_sort(chiavi.begin(), chiavi.end(), [separati](const Chiave& a, const Chiave& b) {
    int x = separati ? 0 : a.unite.compare(b.unite);
    for (int i = 0; separati && x == 0 && i < a.valori.size(); ++i) x = QString::compare(a.valori.at(i), b.valori.at(i));
    // Equal keys go by IDUNICO, and rows equal in that too keep the order they came in. The
    // numbering is thus the same each time it is computed on the same rows.
    return x != 0 ? x < 0 : a.id < b.id;
  });
  QVector<RigaNSP00> ordinate;
  ordinate.reserve(righe->size());
  // Each position occurs once among the keys, so no row is moved out twice.
  for (const Chiave& c : chiavi) ordinate.append(std::move((*righe)[c.posizione]));
  *righe = std::move(ordinate);
}

RecordFisso testaDati(char tipo, const FrontespizioNSP00& f, int modulo) {
  // The head common to C, D and E records. The module takes eight digits from position 18, the
  // place that scriviDati overwrites directly.
  RecordFisso r(kLunghezza);
  r.campo(1, 1, QString(QLatin1Char(tipo)));
  r.campo(2, 16, testo(f.valori, "CONTRIBUENTE-CODFIS"));
  r.campo(18, 8, QString::number(modulo), Allinea::Destra, '0');
  r.campo(26, 3, QStringLiteral("010"));
  r.campo(74, 16, f.produttore);
  r.campo(kLunghezza, 1, QStringLiteral("A"));
  return r;
}

// Added after each record and not part of its 1898 bytes, so a record takes 1900 in the file.
const QByteArray kFine("\r\n");

// The record with coded fields (bytes already in the file's code page) from position 90.
QByteArray conDati(const RecordFisso& r, const QByteArray& campi) {
  QByteArray b = r.byte();
  // Position 90 is offset 89. As many bytes are replaced as are put in, so the record keeps its
  // length as long as the fields fit the data area.
  b.replace(89, int(campi.size()), campi);
  return b;
}

// The rows in the order of "PaginaIndex" and the module of each (the rows themselves
// are not written to): in the primary order first, then module by module, which keeps
// that order within each module.
QVector<int> perModulo(QVector<RigaNSP00>* righe, bool analitici) {
  // This call also sorts the rows, so m.at(i) belongs to row i after it, not before.
  const QVector<int> m = moduli(righe, analitici);
  // Modules already in order (a single frame): nothing to move.
  if (std::is_sorted(m.cbegin(), m.cend())) return m;
  QVector<int> posizioni(righe->size());
  std::iota(posizioni.begin(), posizioni.end(), 0);
  // Brings together the rows of all frames that share a module. With four FA rows (three per
  // module) and two SA rows the modules are 1 1 1 2 1 1; the rows then go 0 1 2 4 5 3, with
  // modules 1 1 1 1 1 2.
  std::stable_sort(posizioni.begin(), posizioni.end(), [&](int a, int b) { return m.at(a) < m.at(b); });
  QVector<RigaNSP00> ordinate;
  QVector<int> pagine;
  ordinate.reserve(righe->size());
  pagine.reserve(righe->size());
  for (int i : posizioni) {
    ordinate.append(std::move((*righe)[i]));
    pagine.append(m.at(i));
  }
  *righe = std::move(ordinate);
  return pagine;
}

// The data records of one table; the records written and the counts of record E.
int scriviDati(char tipo, const FrontespizioNSP00& f, QVector<RigaNSP00> righe, bool analitici, QByteArray* file,
               QVector<int>* ta, QStringList* avvisi) {
  // `righe` is this function's own copy, so reordering it does not touch the caller's rows.
  const QVector<int> pagine = perModulo(&righe, analitici);
  const QVector<Quadro>& quadri = analitici ? quadriAnalitici() : quadriAggregati();
  // m is the module being collected, n the last one written, `linea` the next line within the
  // frame, `scritti` the records put in the file.
  int m = 1, n = 0, linea = 1, scritti = 0;
  QString tipoPrecedente;
  QByteArray buffer;
  buffer.reserve(2 * kDati);
  // The head is the same in every record but for the module, written in place.
  const QByteArray testa = testaDati(tipo, f, 0).byte();
  // Room for about one record per module; a module that needs more just makes the array grow.
  file->reserve(file->size() + (pagine.isEmpty() ? 1 : pagine.constLast() + 1) * (kLunghezza + kFine.size()));
  // Writes the collected module as one or more records, all with the same module number.
  const auto svuota = [&] {
    ++n;
    // Rounded up: 75 fields (1800 bytes) take one record, 76 (1824 bytes) take two. An empty
    // buffer still gives one record, as for a module with no selected row.
    const int parti = qMax(1, int((buffer.size() + kDati - 1) / kDati));
    for (int p = 0; p < parti; ++p) {
      QByteArray record = n < 100000000 ? testa : testaDati(tipo, f, n).byte();
      // Offset 17 is position 18. Up to 99999999 the eight digits are overwritten in a copy of the
      // head; beyond that the head is built again through testaDati.
      if (n < 100000000) cifre(record.data() + 17, n, 8);
      const QByteArrayView parte = QByteArrayView(buffer).sliced(p * kDati, qMin<qsizetype>(kDati, buffer.size() - p * kDati));
      record.replace(89, parte.size(), parte);
      *file += record;
      *file += kFine;
      ++scritti;
    }
    buffer.resize(0);  // keeps its room for the next module
  };
  // The previous subject is kept across modules, unlike the line and the type, so a subject that
  // goes on into the next module is not counted again.
  QVariant soggettoSE, soggettoTU;
  bool primoSE = true, primoTU = true;
  for (int j = 0; j < righe.size(); ++j) {
    const RigaNSP00& r = righe.at(j);
    const int pagina = pagine.at(j);
    // The rows arrive sorted by module, so a change of page means the previous module is complete.
    if (pagina != m) {
      svuota();
      m = pagina;
      linea = 1;
      tipoPrecedente.clear();
    }
    // An unselected row is not written but had its place when the modules were numbered, so a
    // module may hold fewer rows than it could.
    if (!r.value(QStringLiteral("SELEZIONATO")).toBool()) continue;
    // From here to the end of the iteration the values of r come from the cache.
    const RigaInScrittura inScrittura(r);
    const QString t = testo(r, "TIPO");
    const int i = t.toInt() - 1;
    // A TIPO that is not a number gives -1 and is skipped, as is one beyond the table; the index
    // below needs this.
    if (i < 0 || i >= quadri.size()) continue;
    if (t != tipoPrecedente) linea = 1;
    tipoPrecedente = t;
    const Quadro& q = quadri[i];
    const bool scritto = q.scritto(r);
    // The counts of record E.
    if (!analitici) {
      // FA counts in place 0, SA in 1, and BL in 2, 3 or 4 according to its TIPOLOGIA.
      if (scritto && i == 0) ++(*ta)[0];
      if (scritto && i == 1) ++(*ta)[1];
      if (scritto && i == 2) {
        const int k3 = testo(r, "TIPOLOGIA").toInt();
        if (k3 >= 1 && k3 <= 3) ++(*ta)[1 + k3];
      }
    } else if (i <= 1) {
      // FE uses places 5 and 6, FR 7 and 8, the second of each pair for summary rows.
      ++(*ta)[5 + 2 * i + (riepilogativo(r) ? 1 : 0)];
    } else if (i <= 5) {
      // NE, NR, DF and FN take places 9 to 12; SE and TU follow at 13 and 14.
      ++(*ta)[7 + i];
    } else {
      // A counterpart per change of subject; a row without one counts on its own.
      QVariant& precedente = i == 6 ? soggettoSE : soggettoTU;
      bool& primo = i == 6 ? primoSE : primoTU;
      const QVariant id = r.value(QStringLiteral("IDSOGGETTO"));
      const bool senza = id.isNull() || id.toLongLong() <= 0;
      // Subjects 7, 7, 9, none, 9 count four: the first 7, the first 9, the row without one, and
      // the 9 after it, since `primo` is set again there.
      if (senza || primo || id.toLongLong() != precedente.toLongLong()) ++(*ta)[7 + i];
      precedente = senza ? QVariant() : id;
      primo = senza;
    }
    if (analitici && i == 0 && conflittoNoleggio(r))
      avvisi->append(QStringLiteral("Quadro FE - Fatture emesse: Non è ammessa la contestuale indicazione di Noleggio e "
                                    "della casella Autofattura"));
    campiRiga(q, r, linea, buffer);
    // Lines count selected rows only and restart at each frame and module, so they stay within the
    // rows a module may hold.
    ++linea;
  }
  // The last module has no page change after it to write it. With no rows at all this still gives
  // one record.
  svuota();
  return scritti;
}

QByteArray recordA(const FrontespizioNSP00& f) {
  RecordFisso r(kLunghezza);
  const RigaNSP00& v = f.valori;
  r.campo(1, 1, QStringLiteral("A")).campo(16, 5, QStringLiteral("NSP00"));
  // The intermediary goes first, then a different declaring subject, then the taxpayer; record B
  // follows the same precedence for its commitment fields.
  r.campo(21, 2, f.intermediario ? QStringLiteral("10") : QStringLiteral("01"));
  r.campo(23, 16, f.intermediario     ? testo(v, "INTERMEDIARIO-CODFIS")
                  : f.soggettoDiverso ? testo(v, "COMUNICAZIONE-CODFIS")
                                      : testo(v, "CONTRIBUENTE-CODFIS"));
  r.campo(522, 4, QStringLiteral("0000")).campo(526, 4, QStringLiteral("0000"));
  r.campo(kLunghezza, 1, QStringLiteral("A"));
  return r.byte();
}

QString flagQuadri(const FrontespizioNSP00& f, const QVector<RigaNSP00>& aggregati, const QVector<RigaNSP00>& analitici) {
  // Places 0 to 2 stand for the aggregate frames and 3 to 10 for the analytic ones: an analytic
  // row of TIPO 2 marks place 4. A row marks its frame whether selected or not.
  QString s(11, QLatin1Char('0'));
  auto segna = [&](const QVector<RigaNSP00>& righe, int da, int quanti) {
    for (const RigaNSP00& r : righe) {
      const int i = testo(r, "TIPO").toInt();
      if (i >= 1 && i <= quanti) s[da + i - 1] = QLatin1Char('1');
    }
  };
  if (f.datiAggregati) segna(aggregati, 0, 3);
  if (f.datiAnalitici) segna(analitici, 3, 8);
  return s;
}

// The person block of record B at `da` (taxpayer at 221, obliged subject at 416).
void persona(RecordFisso& r, const RigaNSP00& v, const QString& prefisso, int da) {
  // The names are put together at run time, so they cannot go through testo(), whose caches need
  // the fixed address of a literal.
  auto t = [&](const char* c) { return v.value(prefisso + QLatin1String(c)).toString(); };
  if (t("NATURA") == QLatin1String("F")) {
    r.campo(da, 24, MaiuscoleAZ(t("COGNOME")));
    r.campo(da + 24, 20, MaiuscoleAZ(t("NOME")));
    r.campo(da + 44, 1, MaiuscoleAZ(t("SESSO").left(1)));
    r.campo(da + 45, 8, campoData(v.value(prefisso + QStringLiteral("DDINAS")).toDate()));
    r.campo(da + 53, 40, MaiuscoleAZ(t("LDINAS")));
    r.campo(da + 93, 2, t("PDINAS"));
  } else {
    r.campo(da + 45, 8, QStringLiteral("00000000"));
    // The name of any other subject starts 95 positions in and takes 60, ending just before the
    // next field: 316 to 375 for the taxpayer, 511 to 570 for the obliged subject.
    r.campo(da + 95, 60, MaiuscoleAZ(t("COGNOME")));
  }
}

QByteArray recordB(const FrontespizioNSP00& f, const QString& quadri) {
  const RigaNSP00& v = f.valori;
  RecordFisso r(kLunghezza);
  r.campo(1, 1, QStringLiteral("B")).campo(2, 16, testo(v, "CONTRIBUENTE-CODFIS"));
  r.campo(18, 8, QStringLiteral("00000001")).campo(26, 3, QStringLiteral("010")).campo(74, 16, f.produttore);
  const QString tipologia = testo(v, "TIPOLOGIA");
  // At most one of the three boxes is "1"; any other TIPOLOGIA leaves them all at "0".
  r.campo(90, 1, tipologia == QLatin1String("O") ? QStringLiteral("1") : QStringLiteral("0"));
  r.campo(91, 1, tipologia == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("0"));
  r.campo(92, 1, tipologia == QLatin1String("N") ? QStringLiteral("1") : QStringLiteral("0"));
  r.campo(93, 17, testo(v, "PROTOCOLLO-COMUNICAZIONE"), Allinea::Sinistra, '0');
  r.campo(110, 6, testo(v, "PROTOCOLLO-DOCUMENTO"), Allinea::Sinistra, '0');
  // These two boxes are read from `valori`, while the frame flags and the data records go by
  // f.datiAggregati and f.datiAnalitici: whoever fills the frontispiece must keep the two in
  // agreement.
  r.campo(116, 1, v.value(QStringLiteral("DATI-AGGREGATI")).toBool() ? QStringLiteral("1") : QStringLiteral("0"));
  r.campo(117, 1, v.value(QStringLiteral("DATI-ANALITICI")).toBool() ? QStringLiteral("1") : QStringLiteral("0"));
  r.campo(118, 11, quadri).campo(129, 1, QStringLiteral("1"));
  r.campo(130, 11, testo(v, "CONTRIBUENTE-PIVA")).campo(141, 6, testo(v, "CONTRIBUENTE-CODATECO"));
  r.campo(147, 12, testo(v, "CONTRIBUENTE-TELEFONO")).campo(159, 12, testo(v, "CONTRIBUENTE-FAX"));
  r.campo(171, 50, testo(v, "CONTRIBUENTE-EMAIL"));
  persona(r, v, QStringLiteral("CONTRIBUENTE-"), 221);
  r.campo(376, 4, testo(v, "ANNO")).campo(380, 2, testo(v, "MESE"));
  r.campo(382, 16, testo(v, "COMUNICAZIONE-CODFIS"));
  r.campo(398, 2, f.soggettoDiverso ? testo(v, "COMUNICAZIONE-CARICA") : QStringLiteral("00"), Allinea::Sinistra, '0');
  r.campo(400, 8, campoData(data(v, "COMUNICAZIONE-DATAINIPROC")));
  r.campo(408, 8, campoData(data(v, "COMUNICAZIONE-DATAFINEPROC")));
  persona(r, v, QStringLiteral("COMUNICAZIONE-"), 416);
  // An intermediary gives its own code and commitment date, with "2". A different subject gives
  // the declarant's code and today's date from f.oggi, with "1". With neither, the fields are
  // zeros and no code is written.
  if (f.intermediario) {
    r.campo(571, 16, testo(v, "INTERMEDIARIO-CODFIS"));
    r.campo(587, 5, QString::number(v.value(QStringLiteral("INTERMEDIARIO-ALBOCAF")).toLongLong()), Allinea::Destra, '0');
    r.campo(592, 1, QStringLiteral("2"));
    r.campo(594, 8, campoData(data(v, "INTERMEDIARIO-DATAIMPEGNO")));
  } else if (f.soggettoDiverso) {
    r.campo(571, 16, testo(v, "COMUNICAZIONE-CODFIS"));
    r.campo(587, 5, QStringLiteral("00000")).campo(592, 1, QStringLiteral("1")).campo(594, 8, campoData(f.oggi));
  } else {
    r.campo(587, 5, QStringLiteral("00000")).campo(592, 1, QStringLiteral("0")).campo(594, 8, QStringLiteral("00000000"));
  }
  r.campo(kLunghezza, 1, QStringLiteral("A"));
  return r.byte();
}

// In the order of the counts: code i goes with place i as filled by scriviDati, 0 to 4 from the
// aggregate table and 5 to 14 from the analytic one.
const char* const kCodiciTA[] = {"TA001001", "TA002001", "TA003001", "TA003002", "TA003003",
                                 "TA004001", "TA004002", "TA005001", "TA005002", "TA006001",
                                 "TA007001", "TA008001", "TA009001", "TA010001", "TA011001"};

}  // namespace

int RighePerModulo(bool analitici, const QString& tipo) {
  // Same order as the frames in the rule tables. An unknown type gives 1 and not 0, because
  // moduli() divides by the result.
  static const int aggregati[] = {3, 10, 1};
  static const int analiticiM[] = {6, 6, 10, 10, 10, 3, 3, 3};
  const int i = tipo.toInt() - 1;
  if (analitici) return i >= 0 && i < 8 ? analiticiM[i] : 1;
  return i >= 0 && i < 3 ? aggregati[i] : 1;
}

namespace {

// The rows in their primary order, and the module of each.
QVector<int> moduli(QVector<RigaNSP00>* righe, bool analitici) {
  ordina(righe, chiavi(analitici));
  QVector<int> m;
  m.reserve(righe->size());
  QString tipo;
  int c = 0, per = 1;
  for (const RigaNSP00& r : *righe) {
    const QString t = r.value(QStringLiteral("TIPO")).toString();
    // Each frame counts from its own first row, so each starts at module 1 and the frames share
    // modules.
    if (t != tipo) {
      c = 0;
      per = RighePerModulo(analitici, t);
    }
    ++c;
    tipo = t;
    // Division rounded up: with three rows per module, rows 1 to 3 give 1 and row 4 gives (4 + 2)
    // / 3 = 2.
    m.append((c + per - 1) / per);
  }
  return m;
}

}  // namespace

void NumeraModuli(QVector<RigaNSP00>* righe, bool analitici) {
  // The caller's rows are left sorted, not just numbered. ScriviNSP00 does not read PAGINA: it
  // works out the modules again by the same function.
  const QVector<int> m = moduli(righe, analitici);
  for (int i = 0; i < righe->size(); ++i) (*righe)[i].insert(QStringLiteral("PAGINA"), m.at(i));
}

QByteArray CampoCodificato(const QString& codice, const QString& valore, bool destra) {
  // The same 24-byte layout as aggiungi(), for callers that have the code ready as text.
  return RecordFisso::adatta(codice, 8, Allinea::Sinistra, ' ') +
         RecordFisso::adatta(valore.left(16), 16, destra ? Allinea::Destra : Allinea::Sinistra, ' ');
}

QByteArray CampiLunghi(const QString& codice, const QString& testoLungo, int parti) {
  // The first field is written even for an empty text, and holds 16 characters; the following ones
  // give one place to the "+" and carry 15.
  QByteArray b = CampoCodificato(codice, testoLungo.left(16), false);
  for (int p = 1; p < parti; ++p) {
    const int da = 16 + (p - 1) * 15;
    // Stops when the text is used up: 16 characters take one field, 20 take two. With two parts
    // the room is 31 characters, and a 40-character text loses its last 9.
    if (testoLungo.size() <= da) break;
    b += CampoCodificato(codice, QLatin1Char('+') + testoLungo.mid(da, 15), false);
  }
  return b;
}

EsitoNSP00 ScriviNSP00(const FrontespizioNSP00& f, QVector<RigaNSP00> aggregati, QVector<RigaNSP00> analitici) {
  EsitoNSP00 e;
  // Checked before anything is built, so on this error the result carries the message and no file
  // content.
  if (f.datiAggregati)
    for (const RigaNSP00& r : aggregati)
      if (r.value(QStringLiteral("SELEZIONATO")).toBool() && testo(r, "TIPO") == QLatin1String("3") &&
          testo(r, "TIPOLOGIA").isEmpty()) {
        e.errore = QStringLiteral("Quadro BL: indicare la \"Tipologia operazione\" di ") +
                   QString(testo(r, "COGNOME") + QLatin1Char(' ') + testo(r, "NOME")).trimmed();
        return e;
      }
  QByteArray file = recordA(f) + kFine;
  // flagQuadri has to read both tables here, since the calls below move them away.
  file += recordB(f, flagQuadri(f, aggregati, analitici)) + kFine;
  // C comes before D in the file; both add to the same counts, in places that do not overlap.
  if (f.datiAggregati) e.recordC = scriviDati('C', f, std::move(aggregati), false, &file, &e.conteggi, &e.avvisi);
  if (f.datiAnalitici) e.recordD = scriviDati('D', f, std::move(analitici), true, &file, &e.conteggi, &e.avvisi);
  QByteArray ta;
  // All fifteen counts are written, zeros included: 360 bytes, well within one record.
  for (int i = 0; i < 15; ++i) ta += CampoCodificato(QLatin1String(kCodiciTA[i]), QString::number(e.conteggi[i]), true);
  file += conDati(testaDati('E', f, 1), ta) + kFine;
  RecordFisso z(kLunghezza);
  z.campo(1, 1, QStringLiteral("Z"));
  z.campo(16, 9, QStringLiteral("1"), Allinea::Destra, '0');
  // These are records, not modules: a module split in two counts twice.
  z.campo(25, 9, QString::number(e.recordC), Allinea::Destra, '0');
  z.campo(34, 9, QString::number(e.recordD), Allinea::Destra, '0');
  z.campo(43, 9, QStringLiteral("1"), Allinea::Destra, '0');
  z.campo(kLunghezza, 1, QStringLiteral("A"));
  file += z.byte() + kFine;
  e.file = file;
  return e;
}

QString NomeFileNSP00(const QString& cartella, const QString& codiceFiscale) {
  return QDir(cartella).filePath(codiceFiscale + QStringLiteral("_NSP00.nsp"));
}

bool CreaFileNSP00(const QString& cartella, const FrontespizioNSP00& f, const QVector<RigaNSP00>& aggregati,
                   const QVector<RigaNSP00>& analitici) {
  const QString cf = testo(f.valori, "CONTRIBUENTE-CODFIS");
  // The file name is built from this code, so nothing can be written without it.
  if (cf.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Impossibile proseguire. Inserire il codice fiscale o la partita I.V.A. del contribuente"));
    return false;
  }
  const QString percorso = NomeFileNSP00(cartella, cf);
  // Asked before the file is built; on No the function returns false without a further message.
  if (QFileInfo::exists(percorso) &&
      !shared::ChiediConferma(QStringLiteral("Sovrascrivere il file ") + QDir::toNativeSeparators(percorso) + QLatin1Char('?')))
    return false;
  // The rows are copied into the call, so the caller's tables keep their order.
  const EsitoNSP00 e = ScriviNSP00(f, aggregati, analitici);
  if (!e.errore.isEmpty()) {
    shared::MostraMessaggio(e.errore);
    return false;
  }
  // Warnings are shown but do not stop the writing, unlike an error.
  for (const QString& a : e.avvisi) shared::MostraMessaggio(a);
  // QSaveFile writes aside and replaces the target only on commit(), so a failed write leaves an
  // existing file of that name as it was.
  QSaveFile file(percorso);
  if (!file.open(QIODevice::WriteOnly) || file.write(e.file) != e.file.size() || !file.commit()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere il file. Verificare nome del file e riprovare."),
                            file.errorString());
    return false;
  }
  shared::MostraMessaggio(QStringLiteral("Il documento ") + QFileInfo(percorso).fileName() + QStringLiteral(" è stato creato in \r\n") +
                          QDir::toNativeSeparators(QDir(cartella).absolutePath() + QLatin1Char('/')));
  return true;
}

}  // namespace taxfiles
