/*
 * Translates a typed filter expression into a condition with "?" placeholders and the list of
 * values to bind to them. AnalizzaFiltroAvanzato drives it: dividi first cuts the whole text into
 * tokens, then Lettore descends from espressione through termine and fattore to confronto, each
 * returning its piece of the condition and leaving the position on the first token it did not use.
 * A value joins `valori` at the moment its placeholder is written, which keeps the two in the same
 * order. An error at any depth is thrown as Errore, and the entry function turns it into the
 * user's message.
 */
#include "subjects/FiltroAvanzato.h"

#include "platform/db/Definizioni.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <optional>
#include <vector>

namespace shared {

namespace {

// Quoted names are kept apart from bare words so that a field called like a keyword can still be
// written, as "IN" between double quotes. Fine closes the list.
enum class Tipo { Parola, CampoQuotato, Testo, Numero, Data, Simbolo, Fine };

struct Token {
  Tipo tipo;
  QString testo;  // the word, the text without its quotes, the number or date as typed, the symbol
  int inizio;     // 0-based position in the typed text
};

// Stops the reading: the message names the character and what stands there.
struct Errore {
  // Counted from 0 in the typed text; a value equal to the text's length means that the reading
  // stopped at its end.
  int posizione;
  QString motivo;
};

// The hyphen belongs to words so that COGNOME-RAGSOC can be typed without quotes.
bool carattereParola(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'); }

// Splits the whole text before any grammar is checked, so a character that is not allowed near the
// end is reported ahead of a grammar mistake at the beginning.
std::vector<Token> dividi(const QString& s) {
  std::vector<Token> out;
  int i = 0;
  const int n = s.size();
  while (i < n) {
    const QChar c = s.at(i);
    if (c.isSpace()) {
      ++i;
      continue;
    }
    const int inizio = i;
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      // '' inside a text (and "" inside a quoted name) stands for one quote.
      QString v;
      ++i;
      bool chiuso = false;
      while (i < n) {
        if (s.at(i) == c) {
          // A doubled quote must be looked for before taking this one as the end: 'l''una' yields
          // l'una, whereas stopping at the second quote would give two separate texts.
          if (i + 1 < n && s.at(i + 1) == c) {
            v += c;
            i += 2;
            continue;
          }
          ++i;
          chiuso = true;
          break;
        }
        v += s.at(i++);
      }
      if (!chiuso)
        throw Errore{inizio, c == QLatin1Char('\'') ? QStringLiteral("il testo tra apici non è chiuso")
                                                    : QStringLiteral("il nome tra virgolette non è chiuso")};
      out.push_back({c == QLatin1Char('\'') ? Tipo::Testo : Tipo::CampoQuotato, v, inizio});
      continue;
    }
    // A sign counts only when a digit follows directly. Words never start with a digit, so a field
    // name that does needs double quotes.
    if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i + 1 < n && s.at(i + 1).isDigit())) {
      ++i;
      while (i < n && (s.at(i).isDigit() || s.at(i) == QLatin1Char('.') || s.at(i) == QLatin1Char('/'))) ++i;
      // The scan is loose: 1.2.3 passes here as a number and is refused later, when valore
      // converts it for a numeric field.
      const QString t = s.mid(inizio, i - inizio);
      // Refuses 12ab, and also an unquoted 2024-05-01, where the hyphen follows the digits; that
      // date form has to be typed between apices.
      if (i < n && carattereParola(s.at(i))) throw Errore{inizio, QStringLiteral("il numero non è valido")};
      // A slash is what makes a date: 1/5/2024 becomes Data, 15 becomes Numero.
      out.push_back({t.contains(QLatin1Char('/')) ? Tipo::Data : Tipo::Numero, t, inizio});
      continue;
    }
    if (c.isLetter() || c == QLatin1Char('_')) {
      while (i < n && carattereParola(s.at(i))) ++i;
      out.push_back({Tipo::Parola, s.mid(inizio, i - inizio), inizio});
      continue;
    }
    // Two-character operators are tried first, otherwise "<=" would be split into "<" and "=".
    static const QStringList doppi{QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>")};
    const QString due = s.mid(i, 2);
    if (doppi.contains(due)) {
      out.push_back({Tipo::Simbolo, due, inizio});
      i += 2;
      continue;
    }
    if (QStringLiteral("=<>(),").contains(c)) {
      out.push_back({Tipo::Simbolo, QString(c), inizio});
      ++i;
      continue;
    }
    throw Errore{inizio, QStringLiteral("il carattere %1 non è ammesso").arg(c)};
  }
  // The closing token sits at the text's length, so an error raised on it reads as "at the end of
  // the text".
  out.push_back({Tipo::Fine, QString(), n});
  return out;
}

// Words that campo refuses as bare field names. UPPER, CAST, AS and VARCHAR are absent because
// they mean something only in their own positions and may otherwise name a field.
bool parolaChiave(const QString& t) {
  static const QStringList k{QStringLiteral("AND"),  QStringLiteral("OR"),    QStringLiteral("NOT"),
                             QStringLiteral("BETWEEN"), QStringLiteral("IN"), QStringLiteral("IS"),
                             QStringLiteral("NULL"), QStringLiteral("LIKE"),  QStringLiteral("TRUE"),
                             QStringLiteral("FALSE")};
  return k.contains(t.toUpper());
}

// A column as parsed, before the case rule is applied by lato. `campo` points into the table
// definition's field list, which must outlive it.
struct Colonna {
  const db::FieldDef* campo;
  QString sql;         // what the condition writes
  bool testo;          // compared as text
  bool giaMaiuscolo;   // the user wrote UPPER(…) himself
};

// Reads one expression once: the position only moves forward and `valori` only grows, so each text
// needs a new instance. The table definition is held by reference and must outlive the reader.
class Lettore {
 public:
  Lettore(const QString& testo, const db::TableDef& tabella, bool soloParoleIntere, bool ignoraMaiuscole)
      : t_(dividi(testo)), tabella_(tabella), soloParoleIntere_(soloParoleIntere), ignoraMaiuscole_(ignoraMaiuscole) {}

  QString leggi() {
    QString c = espressione();
    // Without this test a tail such as the last word in NOME = 'A' NOME would be dropped silently
    // and a shorter filter applied.
    if (attuale().tipo != Tipo::Fine) throw Errore{attuale().inizio, QStringLiteral("la parte che segue non è attesa")};
    return c;
  }
  // Complete only after leggi has returned; entry 0 belongs to the first "?" of the condition.
  QVariantList valori;

 private:
  // Always valid, because the position moves only past a token that has been recognised as
  // something other than Fine.
  const Token& attuale() const { return t_[i_]; }
  const Token& avanza() { return t_[i_++]; }
  bool parola(const char* k) const {
    return attuale().tipo == Tipo::Parola && attuale().testo.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
  }
  bool simbolo(const char* s) const { return attuale().tipo == Tipo::Simbolo && attuale().testo == QLatin1String(s); }
  void attendiSimbolo(const char* s, const QString& cosa) {
    if (!simbolo(s)) throw Errore{attuale().inizio, QStringLiteral("manca %1").arg(cosa)};
    ++i_;
  }
  void attendiParola(const char* k) {
    if (!parola(k)) throw Errore{attuale().inizio, QStringLiteral("manca la parola %1").arg(QLatin1String(k))};
    ++i_;
  }

  // OR is handled outside AND, which matches SQL's own precedence, so the pieces are joined
  // without added parentheses: a OR b AND c keeps its meaning when written out.
  QString espressione() {
    QString c = termine();
    while (parola("OR")) {
      ++i_;
      c += QStringLiteral(" OR ") + termine();
    }
    return c;
  }
  QString termine() {
    QString c = fattore();
    // The AND inside BETWEEN never arrives here, since confronto consumes it together with the
    // second value.
    while (parola("AND")) {
      ++i_;
      c += QStringLiteral(" AND ") + fattore();
    }
    return c;
  }
  QString fattore() {
    if (parola("NOT")) {
      ++i_;
      if (simbolo("(")) return QStringLiteral("NOT ") + fattore();
      // NOT binds to the next factor only: NOT A = 1 AND B = 2 is written as NOT (A = ?) AND B =
      // ?. A factor that already starts with a parenthesis gets no second pair.
      return QStringLiteral("NOT (") + fattore() + QLatin1Char(')');
    }
    if (simbolo("(")) {
      ++i_;
      QString c = espressione();
      attendiSimbolo(")", QStringLiteral("la parentesi chiusa"));
      return QLatin1Char('(') + c + QLatin1Char(')');
    }
    return confronto();
  }

  // Resolves the current token to a field of the table and steps past it. Callers write the name
  // from the returned definition, not the typed one, so typed text stays out of the condition.
  const db::FieldDef* campo() {
    const Token& k = attuale();
    if (k.tipo == Tipo::Fine) throw Errore{k.inizio, QStringLiteral("l'espressione finisce dove è atteso un campo")};
    if (k.tipo != Tipo::Parola && k.tipo != Tipo::CampoQuotato)
      throw Errore{k.inizio, QStringLiteral("è atteso il nome di un campo")};
    if (k.tipo == Tipo::Parola && parolaChiave(k.testo))
      throw Errore{k.inizio, QStringLiteral("è atteso il nome di un campo, non la parola %1").arg(k.testo.toUpper())};
    // A name matches either as the table spells it, ignoring case, or through its SQL form.
    const QString sql = db::nomeSql(k.testo);
    for (const db::FieldDef& f : tabella_.fields) {
      if (f.name.compare(k.testo.trimmed(), Qt::CaseInsensitive) == 0 || db::nomeSql(f.name) == sql) {
        ++i_;
        return &f;
      }
    }
    throw Errore{k.inizio, QStringLiteral("il campo \"%1\" non esiste nella tabella").arg(k.testo)};
  }

  Colonna colonna() {
    // Looking one token ahead separates the function from a field named UPPER. The next token
    // exists, because the current one is a word and Fine always follows.
    if (parola("UPPER") && t_[i_ + 1].tipo == Tipo::Simbolo && t_[i_ + 1].testo == QLatin1String("(")) {
      const int inizio = attuale().inizio;
      i_ += 2;
      const db::FieldDef* f = campo();
      attendiSimbolo(")", QStringLiteral("la parentesi chiusa"));
      // The position was saved before the advance so that the message points at UPPER and not at
      // what follows the closing parenthesis.
      if (!db::isTextType(f->type)) throw Errore{inizio, QStringLiteral("UPPER si usa solo su campi di testo")};
      return {f, QStringLiteral("UPPER(%1)").arg(db::nomeSql(f->name)), true, true};
    }
    if (parola("CAST") && t_[i_ + 1].tipo == Tipo::Simbolo && t_[i_ + 1].testo == QLatin1String("(")) {
      i_ += 2;
      const db::FieldDef* f = campo();
      attendiParola("AS");
      attendiParola("VARCHAR");
      attendiSimbolo("(", QStringLiteral("la parentesi aperta"));
      bool ok = false;
      const int lunghezza = attuale().tipo == Tipo::Numero ? attuale().testo.toInt(&ok) : 0;
      // Only whole lengths from 1 to 1000 pass; the number is written into the condition itself,
      // not bound, and comes from the converted integer.
      if (!ok || lunghezza <= 0 || lunghezza > 1000) throw Errore{attuale().inizio, QStringLiteral("è attesa una lunghezza")};
      ++i_;
      attendiSimbolo(")", QStringLiteral("la parentesi chiusa"));
      attendiSimbolo(")", QStringLiteral("la parentesi chiusa"));
      // A cast column counts as text whatever its field type, so its values are taken as text and
      // LIKE is allowed on it.
      return {f, QStringLiteral("CAST(%1 AS VARCHAR(%2))").arg(db::nomeSql(f->name)).arg(lunghezza), true, false};
    }
    const db::FieldDef* f = campo();
    // campo has already stepped past the name, so the error takes its position from the previous
    // token.
    if (f->type == QLatin1Char('B') || f->type == QLatin1Char('G'))
      throw Errore{t_[i_ - 1].inizio, QStringLiteral("il campo \"%1\" non si può confrontare").arg(f->name)};
    return {f, db::nomeSql(f->name), db::isTextType(f->type), false};
  }

  // The column as the condition compares it: UPPER(…) on text fields when letter case is ignored.
  QString lato(const Colonna& c) const {
    // valore uses the same test to upper-case the value. The two must change together, or an
    // upper-cased column would be compared with a value in mixed case.
    if (c.testo && ignoraMaiuscole_ && !c.giaMaiuscolo) return QStringLiteral("UPPER(%1)").arg(c.sql);
    return c.sql;
  }

  static std::optional<QDate> data(const QString& t) {
    // The d/M/yyyy form admits 1/5/2024. Impossible days such as 31/02/2024 fail in all three
    // forms and give no date.
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
      const QDate d = QDate::fromString(t.trimmed(), QString::fromLatin1(formato));
      if (d.isValid()) return d;
    }
    return std::nullopt;
  }

  // A value converted to the field's type, or an error at the token.
  QVariant valore(const Colonna& c) {
    const Token k = attuale();
    if (k.tipo == Tipo::Fine) throw Errore{k.inizio, QStringLiteral("l'espressione finisce dove è atteso un valore")};
    const bool vero = k.tipo == Tipo::Parola && k.testo.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    const bool falso = k.tipo == Tipo::Parola && k.testo.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0;
    if (k.tipo != Tipo::Testo && k.tipo != Tipo::Numero && k.tipo != Tipo::Data && !vero && !falso)
      throw Errore{k.inizio, QStringLiteral("è atteso un valore (un testo tra apici, un numero o una data)")};
    ++i_;
    const auto sbagliato = [&] {
      return Errore{k.inizio, QStringLiteral("il valore non è adatto al campo \"%1\"").arg(c.campo->name)};
    };
    if (c.testo) {
      if (vero || falso) throw sbagliato();
      // Text fields accept unquoted numbers and dates too, as typed: CODFIS = 123 binds the text
      // "123". Where the user wrote UPPER himself the value keeps its letter case.
      return ignoraMaiuscole_ && !c.giaMaiuscolo ? k.testo.toUpper() : k.testo;
    }
    const QChar tipo = c.campo->type;
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    switch (tipo.unicode()) {
      case 'L':
        if (vero || (k.tipo == Tipo::Numero && k.testo == QLatin1String("1"))) return true;
        if (falso || (k.tipo == Tipo::Numero && k.testo == QLatin1String("0"))) return false;
        throw sbagliato();
      case 'S': case 'I': case '+': {
        bool ok = false;
        // A quoted '12' converts as well as a bare 12; 1.5 fails because the conversion wants a
        // whole number.
        const qint64 v = k.testo.trimmed().toLongLong(&ok);
        if (!ok || k.tipo == Tipo::Data || vero || falso) throw sbagliato();
        return v;
      }
      case '$': case 'N': case '#': {
        bool ok = false;
        double v = k.testo.trimmed().toDouble(&ok);
        // The Italian reading is a second attempt for quoted texts only: '1.234,56' gives 1234.56.
        // Unquoted, the comma is a separate symbol that parts the values of an IN list.
        if (!ok && k.tipo == Tipo::Testo) v = italiano.toDouble(k.testo.trimmed(), &ok);
        if (!ok || k.tipo == Tipo::Data || vero || falso) throw sbagliato();
        return v;
      }
      case 'D': {
        if (k.tipo == Tipo::Numero || vero || falso) throw sbagliato();
        const auto d = data(k.testo);
        // A date that does not exist gets its own message with the expected form, instead of the
        // general one about an unsuitable value.
        if (!d) throw Errore{k.inizio, QStringLiteral("la data %1 non è valida (gg/mm/aaaa)").arg(k.testo)};
        return *d;
      }
      case '@': {
        if (k.tipo == Tipo::Numero || vero || falso) throw sbagliato();
        // A date without a time means midnight, so = '01/05/2024' finds only rows at 00:00;
        // covering the whole day takes a range.
        if (const auto d = data(k.testo)) return QDateTime(*d, QTime(0, 0));
        for (const char* formato : {"dd/MM/yyyy HH:mm", "dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss"}) {
          const QDateTime v = QDateTime::fromString(k.testo.trimmed(), QString::fromLatin1(formato));
          if (v.isValid()) return v;
        }
        throw sbagliato();
      }
      case 'T': {
        for (const char* formato : {"HH:mm", "HH:mm:ss"}) {
          const QTime v = QTime::fromString(k.testo.trimmed(), QString::fromLatin1(formato));
          // Times must be quoted, because the colon is not a character that dividi accepts outside
          // quotes.
          if (v.isValid() && k.tipo == Tipo::Testo) return v;
        }
        throw sbagliato();
      }
      default:
        throw sbagliato();
    }
  }

  // The only place where a value is added, and it returns the matching "?"; appending elsewhere
  // would shift the values that follow.
  QString segnaposto(const QVariant& v) {
    valori << v;
    return QStringLiteral("?");
  }

  static QString escapeLike(const QString& s) {
    QString out;
    for (QChar c : s) {
      // Escapes the LIKE wildcards and the escape character itself, so 50% typed before a final
      // asterisk matches a real percent sign.
      if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
      out += c;
    }
    return out;
  }

  // Reads the column first, because its type decides which operators are allowed and how each
  // value is converted.
  QString confronto() {
    const Colonna c = colonna();
    const QString col = lato(c);
    if (parola("IS")) {
      ++i_;
      const bool non = parola("NOT");
      if (non) ++i_;
      attendiParola("NULL");
      // An empty text counts as no value, as the criteria dialog's "è vuoto" does.
      if (c.testo)
        return non ? QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(col) : QStringLiteral("(%1 IS NULL OR %1 = '')").arg(col);
      return col + (non ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
    }
    bool non = false;
    if (parola("NOT")) {
      ++i_;
      non = true;
      if (!parola("BETWEEN") && !parola("IN") && !parola("LIKE"))
        throw Errore{attuale().inizio, QStringLiteral("dopo NOT è atteso BETWEEN, IN o LIKE")};
    }
    const QString negato = non ? QStringLiteral(" NOT") : QString();
    if (parola("BETWEEN")) {
      ++i_;
      // The two bounds are read in separate statements, so the lower one is bound first. They are
      // not compared: a lower bound above the upper one is passed on as it is.
      const QString da = segnaposto(valore(c));
      attendiParola("AND");
      const QString a = segnaposto(valore(c));
      return col + negato + QStringLiteral(" BETWEEN ") + da + QStringLiteral(" AND ") + a;
    }
    if (parola("IN")) {
      ++i_;
      attendiSimbolo("(", QStringLiteral("la parentesi aperta dell'elenco"));
      // The first value is read unconditionally, so an empty list, IN (), is refused with the
      // message for a missing value.
      QStringList voci{segnaposto(valore(c))};
      while (simbolo(",")) {
        ++i_;
        voci << segnaposto(valore(c));
      }
      attendiSimbolo(")", QStringLiteral("la parentesi chiusa dell'elenco"));
      return col + negato + QStringLiteral(" IN (") + voci.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (parola("LIKE")) {
      const int inizio = attuale().inizio;
      ++i_;
      if (!c.testo) throw Errore{inizio, QStringLiteral("LIKE si usa solo su campi di testo")};
      if (attuale().tipo != Tipo::Testo) throw Errore{attuale().inizio, QStringLiteral("dopo LIKE è atteso un testo tra apici")};
      // The pattern is bound without escaping, so the user's own % and _ act as wildcards here,
      // unlike in the asterisk form below.
      return col + negato + QStringLiteral(" LIKE ") + segnaposto(valore(c));
    }
    static const QStringList relazioni{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                       QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">=")};
    if (attuale().tipo != Tipo::Simbolo || !relazioni.contains(attuale().testo)) {
      if (attuale().tipo == Tipo::Fine)
        throw Errore{attuale().inizio, QStringLiteral("l'espressione finisce dove è atteso un operatore di confronto")};
      throw Errore{attuale().inizio, QStringLiteral("è atteso un operatore di confronto")};
    }
    const QString op = avanza().testo;
    // Must be worked out before valore, which steps past the token. The asterisk counts only in a
    // quoted text compared with a text column.
    const bool testoConAsterisco = c.testo && attuale().tipo == Tipo::Testo && attuale().testo.endsWith(QLatin1Char('*'));
    QVariant v = valore(c);
    // A final "*" asks for the values beginning with the rest of the text.
    if (testoConAsterisco && !soloParoleIntere_ && (op == QLatin1String("=") || op == QLatin1String("<>"))) {
      QString prefisso = v.toString();
      // The value is already upper-cased when case is ignored: COGNOME = 'ros*' becomes ROS and is
      // bound as ROS%. With whole words only, or with operators such as "<", the asterisk remains
      // an ordinary character of the value.
      prefisso.chop(1);
      const QString like = op == QLatin1String("=") ? QStringLiteral(" LIKE ") : QStringLiteral(" NOT LIKE ");
      return col + like + segnaposto(QString(escapeLike(prefisso) + QLatin1Char('%'))) + QStringLiteral(" ESCAPE '\\'");
    }
    return col + QLatin1Char(' ') + op + QLatin1Char(' ') + segnaposto(v);
  }

  std::vector<Token> t_;
  std::size_t i_ = 0;
  const db::TableDef& tabella_;
  bool soloParoleIntere_;
  bool ignoraMaiuscole_;
};

// Quotes at most 20 characters from the stopping point, with an ellipsis when the text goes on
// beyond them.
QString frammento(const QString& testo, int posizione) {
  QString f = testo.mid(posizione, 20).trimmed();
  if (posizione + 20 < testo.size()) f += QStringLiteral("…");
  return f;
}

}  // namespace

FiltroAnalizzato AnalizzaFiltroAvanzato(const QString& testo, const db::TableDef& tabella, bool soloParoleIntere,
                                        bool ignoraMaiuscole) {
  FiltroAnalizzato esito;
  // A blank text is a valid filter without a condition, which the caller must read as "no filter".
  if (testo.trimmed().isEmpty()) {
    esito.ok = true;
    return esito;
  }
  try {
    // Built inside the try because the constructor already splits the text and can throw.
    Lettore lettore(testo, tabella, soloParoleIntere, ignoraMaiuscole);
    // Assigned only when the whole text has been read, so a failed result never carries half a
    // condition.
    esito.condizione = lettore.leggi();
    esito.valori = lettore.valori;
    esito.ok = true;
  } catch (const Errore& e) {
    esito.posizione = e.posizione;
    // Positions are kept from 0 but shown from 1: a stop at index 4 is reported as character 5.
    const QString dove = e.posizione >= testo.size()
                             ? QStringLiteral("alla fine del testo")
                             : QStringLiteral("al carattere %1 (\"%2\")").arg(e.posizione + 1).arg(frammento(testo, e.posizione));
    // Both parts go through a single arg call, so a "%1" or "%2" quoted from the user's text is
    // not taken for a placeholder of the message.
    esito.errore = QStringLiteral("Espressione di filtro non valida %1: %2.").arg(dove, e.motivo);
  }
  return esito;
}

}  // namespace shared
