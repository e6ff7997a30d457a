/*
 * Turns the rows of the subject search into one SQL condition with bound values, and counts and
 * announces the register records still to be examined. Each row is looked up in two fixed lists,
 * field label to columns and operator text to SQL, so the condition is built from those lists and
 * the words AND and OR while the typed values travel in `valori`. The values are appended in the
 * order their "?" marks are written; execution and anteprima both depend on that order. The
 * counter part runs one query for the current user and shows or hides a label by the result.
 */
#include "shared/dati/FiltroSoggetti.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"

#include <QDate>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>

namespace shared {

namespace {

// One search field as the user reads it, with the columns it stands for; a row on the field tests
// all of them.
struct Colonne {
  const char* campo;
  QStringList colonne;
};

const QList<Colonne>& colonneRicerca() {
  // The labels are also the lookup keys, compared exactly and with their letter case. A label
  // changed here but not in the search rows makes those rows drop out of the condition without a
  // message.
  static const QList<Colonne> k{
      {"CODICE", {QStringLiteral("CODICEUTENTE")}},
      {"COGNOME (RAGIONE SOCIALE)", {QStringLiteral("COGNOME-RAGSOC")}},
      {"NOME", {QStringLiteral("NOME")}},
      {"SITOWEB", {QStringLiteral("SITOWEB")}},
      {"CODICE FISCALE", {QStringLiteral("CODFIS")}},
      {"PARTITA IVA", {QStringLiteral("PIVA")}},
      {"LUOGO DI NASCITA", {QStringLiteral("LDINAS")}},
      {"PROVINCIA DI NASCITA", {QStringLiteral("PDINAS")}},
      {"DATA DI NASCITA", {QStringLiteral("DDINAS")}},
      {"PROFESSIONE", {QStringLiteral("PROFESSIONE")}},
      {"TESTOLIBERO1", {QStringLiteral("TESTOLIBERO1")}},
      {"TESTOLIBERO2", {QStringLiteral("TESTOLIBERO2")}},
      {"TESTOLIBERO3", {QStringLiteral("TESTOLIBERO3")}},
      {"TESTOLIBERO4", {QStringLiteral("TESTOLIBERO4")}},
      {"TESTOLIBERO5", {QStringLiteral("TESTOLIBERO5")}},
      {"COMUNE", {QStringLiteral("LDIRES"), QStringLiteral("LSEDELEG"), QStringLiteral("LSEDEOPE")}},
      {"PROVINCIA", {QStringLiteral("PDIRES"), QStringLiteral("PSEDELEG"), QStringLiteral("PSEDEOPE")}},
      {"INDIRIZZO", {QStringLiteral("IDIRES"), QStringLiteral("ISEDELEG"), QStringLiteral("ISEDEOPE")}},
      {"CAP", {QStringLiteral("CAPDIRES"), QStringLiteral("CAPSEDELEG"), QStringLiteral("CAPSEDEOPE")}},
      {"TELEFONO",
       {QStringLiteral("TELUFF1"), QStringLiteral("TELUFF2"), QStringLiteral("TELUFF3"), QStringLiteral("TELABI1"),
        QStringLiteral("TELABI2"), QStringLiteral("CELLULARE1"), QStringLiteral("CELLULARE2")}},
      {"FAX", {QStringLiteral("FAXUFF"), QStringLiteral("FAXABI")}},
      {"EMAIL", {QStringLiteral("EMAIL1"), QStringLiteral("EMAIL2"), QStringLiteral("PEC")}},
  };
  return k;
}

// How an operator uses the typed value: bound as it is, wrapped into a LIKE pattern, or not at all
// for the two tests on emptiness, which add nothing to `valori`.
enum class Valore { Quotato, Contiene, IniziaCon, Vuoto, NonVuoto };
struct Operatore {
  const char* testo;
  const char* sql;
  Valore valore;
};

const QList<Operatore>& operatori() {
  static const QList<Operatore> k{
      {"è uguale a", "=", Valore::Quotato},         {"è minore di", "<", Valore::Quotato},
      {"è maggiore di", ">", Valore::Quotato},      {"è minore o uguale a", "<=", Valore::Quotato},
      {"è maggiore o uguale a", ">=", Valore::Quotato}, {"è diverso da", "<>", Valore::Quotato},
      {"contiene", "LIKE", Valore::Contiene},       {"inizia con", "LIKE", Valore::IniziaCon},
      {"è vuoto", "IS NULL", Valore::Vuoto},        {"non è vuoto", "IS NOT NULL", Valore::NonVuoto},
  };
  return k;
}

// The one column handled as a date: its value is parsed, it is not folded to upper case, and its
// emptiness test is on NULL alone.
const QString kDataNascita = QStringLiteral("DDINAS");

// The pointer leads into the static list and stays valid; nullptr means an unknown label.
const Colonne* trovaColonne(const QString& campo) {
  for (const auto& c : colonneRicerca())
    if (campo == QString::fromUtf8(c.campo)) return &c;
  return nullptr;
}

// The texts are read as UTF-8, since "è" would not match under another decoding.
const Operatore* trovaOperatore(const QString& testo) {
  for (const auto& o : operatori())
    if (testo == QString::fromUtf8(o.testo)) return &o;
  return nullptr;
}

// A birth date is compared as a date when the text is one; dates are kept as ISO
// texts in the archive, so a partial match reads the column as text.
QVariant valoreData(const QString& testo) {
  // Day comes before month: "5/3/1980" is 5 March. A text that fits none of the formats is passed
  // on unchanged.
  for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
    const QDate d = QDate::fromString(testo.trimmed(), QString::fromLatin1(formato));
    if (d.isValid()) return d;
  }
  return testo;
}

// "<>" is singled out because it needs its own handling of NULL and its own joining word across
// several columns.
bool diverso(const Operatore& op) { return qstrcmp(op.sql, "<>") == 0; }

// One column's test, adding its value (if any) to `valori`. Ignoring letter case,
// both sides are folded by the engine's UPPER, which folds all of Unicode on both
// engines ("Forlì" finds "FORLÌ"). A pattern matches what the user typed, "%" and "_"
// included.
QString test(const QString& colonna, const Operatore& op, const QString& valore, bool ignoraMaiuscole,
             QVariantList& valori) {
  const bool data = colonna == kDataNascita;
  const bool maiuscole = ignoraMaiuscole && !data;
  // A name like COGNOME-RAGSOC, written bare, would be read as a subtraction.
  const QString nome = db::nomeSql(colonna);
  const QString col = maiuscole ? QStringLiteral("UPPER(%1)").arg(nome) : nome;
  const QString segno = maiuscole ? QStringLiteral("UPPER(?)") : QStringLiteral("?");
  // "Empty" is a missing value or an empty text; a date column holds no texts.
  if (op.valore == Valore::Vuoto || op.valore == Valore::NonVuoto) {
    if (data) return col + QLatin1Char(' ') + QString::fromUtf8(op.sql);
    return op.valore == Valore::Vuoto ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(col)
                                      : QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(col);
  }
  // LIKE works on text, so the date is compared in its ten-character ISO form: "contiene" with
  // "1980-03" looks for births in March 1980.
  const QString testoData = QStringLiteral("CAST(%1 AS VARCHAR(10))").arg(nome);
  switch (op.valore) {
    case Valore::Contiene:
      // The outer "%" signs are added after the escaping, so they alone act as wildcards: typing
      // "50%" looks for a real percent sign.
      valori << QVariant(QLatin1Char('%') + db::Dialect::escapeLike(valore) + QLatin1Char('%'));
      return (data ? testoData : col) + QStringLiteral(" LIKE ") + segno + db::Dialect::likeEscapeClause();
    case Valore::IniziaCon:
      valori << QVariant(db::Dialect::escapeLike(valore) + QLatin1Char('%'));
      return (data ? testoData : col) + QStringLiteral(" LIKE ") + segno + db::Dialect::likeEscapeClause();
    default: break;
  }
  valori << (data ? valoreData(valore) : QVariant(valore));
  // A text column left empty (NULL) differs from the value as the empty text does:
  // a subject with no e-mail is still one whose e-mail is not "x".
  if (diverso(op) && !data) return QStringLiteral("COALESCE(%1, '') <> ").arg(col) + segno;
  return col + QLatin1Char(' ') + QString::fromUtf8(op.sql) + QLatin1Char(' ') + segno;
}

// The AND/OR word as the statement writes it; empty when it is neither.
QString parolaBooleana(const QString& testo) {
  // Spaces and letter case are forgiven: " or " gives "OR".
  const QString t = testo.trimmed().toUpper();
  return t == QLatin1String("AND") || t == QLatin1String("OR") ? t : QString();
}

// Serves the readable preview, while the statement itself keeps its bound values. Quotes are
// doubled, so L'Aquila becomes 'L''Aquila'.
QString letterale(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
  QString t = v.toString();
  t.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + t + QLatin1Char('\'');
}

}  // namespace

// The condition as the user reads it: the values written in, a folded value shown
// folded, and the engine's escaping of LIKE patterns left out.
QString FiltroRicerca::anteprima() const {
  QString sql = condizione;
  sql.remove(db::Dialect::likeEscapeClause());
  const QString piegato = QStringLiteral("UPPER(?)");
  QString testo;
  int i = 0;
  // A "?" between quotes is text and takes no value. The empty literal '' flips the flag twice and
  // so leaves it as it was.
  bool inLetterale = false;
  for (int k = 0; k < sql.size(); ++k) {
    const QChar c = sql.at(k);
    if (c == QLatin1Char('\'')) inLetterale = !inLetterale;
    // UPPER(?) is replaced as a whole by the folded value: LIKE UPPER(?) with "%ro%" reads LIKE
    // '%RO%'. `k` then jumps to its last character and the loop steps past it.
    const bool maiuscolo = !inLetterale && QStringView(sql).mid(k).startsWith(piegato);
    if ((c == QLatin1Char('?') || maiuscolo) && !inLetterale && i < valori.size()) {
      QVariant v = valori[i++];
      if (v.typeId() == QMetaType::QString) {
        // Takes the backslash off an escaped "%", "_" or backslash, so the pattern reads as it was
        // typed.
        static const QRegularExpression fuga(QStringLiteral("\\\\([%_\\\\])"));
        QString t = v.toString().replace(fuga, QStringLiteral("\\1"));
        v = maiuscolo ? t.toUpper() : t;
      }
      testo += letterale(v);
      if (maiuscolo) k += int(piegato.size()) - 1;
    } else {
      testo += c;
    }
  }
  return testo;
}

// Rows A, OR B, AND C give "(A OR B) AND C", since SQL would otherwise bind B AND C first. Only
// the leading run of ORs is bracketed: A, AND B, OR C stays "A AND B OR C".
FiltroRicerca CostruisciFiltroRicerca(const QList<RigaRicerca>& righe, bool ignoraMaiuscole) {
  enum class Gruppo { Nessuno, Aperto, Chiuso };
  FiltroRicerca f;
  Gruppo stato = Gruppo::Nessuno;
  for (const RigaRicerca& r : righe) {
    // Incomplete or unknown rows leave no trace, and their joining word is not examined. The first
    // row that counts has nothing before it, so its word is ignored.
    if (r.campo.isEmpty() || r.operatore.isEmpty()) continue;
    const Colonne* colonne = trovaColonne(r.campo);
    const Operatore* op = trovaOperatore(r.operatore);
    if (!colonne || !op) continue;
    if (!f.condizione.isEmpty()) {
      // The word joins the row to the statement: only AND or OR may reach it.
      const QString parola = parolaBooleana(r.operatoreBooleano);
      if (parola.isEmpty()) {
        // Starts from a fresh result so that values gathered for earlier rows do not remain
        // without their marks. The condition "1 = 0" finds nobody, even where the message is not
        // looked at.
        FiltroRicerca rifiutato;
        rifiutato.condizione = QStringLiteral("1 = 0");
        rifiutato.errore = QStringLiteral("«%1» non è un operatore valido: scegliere AND oppure OR.")
                               .arg(r.operatoreBooleano.trimmed());
        return rifiutato;
      }
      // A leading run of OR rows is parenthesised once an AND row follows it.
      if (stato == Gruppo::Nessuno) {
        // The bracket is opened as soon as the first joining word is OR, before it is known
        // whether an AND will follow; the end of the function takes it back if none does.
        if (parola == QLatin1String("OR")) {
          f.condizione.prepend(QLatin1Char('('));
          stato = Gruppo::Aperto;
        } else {
          stato = Gruppo::Chiuso;
        }
      } else if (stato == Gruppo::Aperto && parola == QLatin1String("AND")) {
        f.condizione += QLatin1Char(')');
        stato = Gruppo::Chiuso;
      }
      f.condizione += QLatin1Char(' ') + parola + QLatin1Char(' ');
    }
    QStringList test_;
    for (const QString& c : colonne->colonne) test_ << test(c, *op, r.valore, ignoraMaiuscole, f.valori);
    if (test_.size() == 1) {
      f.condizione += test_.first();
    } else {
      // One matching column is enough for "contiene", but "è diverso da" must hold in all of them:
      // a subject with Roma in any of the three COMUNE columns is not one that differs from Roma.
      const QString unione = diverso(*op) ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
      f.condizione += QLatin1Char('(') + test_.join(unione) + QLatin1Char(')');
    }
    f.condizione = f.condizione.trimmed();
  }
  // No AND came, so the bracket was never closed: "(A OR B" becomes "A OR B".
  if (stato == Gruppo::Aperto) f.condizione.remove(0, 1);
  return f;
}

FiltroRicerca CostruisciFiltroRicerca(db::Table& tabella, bool ignoraMaiuscole) {
  QList<RigaRicerca> righe;
  // The walk moves the table's own cursor, so the row is noted here and restored afterwards; a
  // negative number means there is no row to return to.
  const int posizione = tabella.recNo();
  tabella.first();
  while (!tabella.isEmpty() && !tabella.eof()) {
    righe << RigaRicerca{tabella.text(QStringLiteral("CAMPO")), tabella.text(QStringLiteral("OPERATORE")),
                         tabella.text(QStringLiteral("OPERATOREBOOLEANO")), tabella.text(QStringLiteral("VALORE"))};
    tabella.next();
  }
  if (posizione >= 0) tabella.moveTo(posizione);
  return CostruisciFiltroRicerca(righe, ignoraMaiuscole);
}

// A query without a valid result counts as 0. `errore` is handed to the query, so a caller that
// must tell a failure from an empty register passes it.
int ContaRegistroDaEsaminare(db::Session& sessione, qint64 utente, QString* errore) {
  const QVariant n = db::scalar(sessione, QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE INSERITODA = ? AND DAESAMINARE = ?"),
                                {utente, true}, errore);
  return n.isValid() ? n.toInt() : 0;
}

// One record has its own sentence because the general one is worded for several; zero or less
// gives an empty text.
QString TestoContatoreDaEsaminare(int quanti) {
  if (quanti <= 0) return {};
  if (quanti == 1) return QStringLiteral("Hai ancora un record del registro da esaminare!");
  return QStringLiteral("Hai ancora %1 record del registro da esaminare!").arg(quanti);
}

void AggiornaContatoreDaEsaminare(QLabel* etichetta) {
  DatiMainForm* m = MainForm();
  int quanti = 0;
  // Without an active user table or an open archive the count stays 0, which clears and hides the
  // label instead of leaving an earlier number on show.
  if (m && m->TableUTENTEAGENDA.isActive() && m->SessionDATA.isOpen())
    quanti = ContaRegistroDaEsaminare(m->SessionDATA, m->TableUTENTEAGENDA.value(QStringLiteral("CODICE")).toLongLong());
  if (!etichetta) return;
  etichetta->setText(TestoContatoreDaEsaminare(quanti));
  etichetta->setVisible(quanti > 0);
}

}  // namespace shared
