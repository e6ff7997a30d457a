/*
 * Turns the rows of the search form into an SQL condition with `?` placeholders and a parallel
 * list of values, and keeps the user's count of register records still to examine. A row passes
 * through trovaColonne() and trovaOperatore(), then test() writes one comparison per column and
 * appends its value. Placeholders and values must therefore stay in the same order, which
 * anteprima() also relies on to show the condition with its values filled in. The counter part is
 * separate and reads the session and the current user from the main form.
 */
#include "shared/FiltroSoggetti.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/Globali.h"

#include <QDate>
#include <QLabel>
#include <QStringList>

namespace shared {

namespace {

// One entry of the search list: the name a row carries in its field, and the archive columns it
// stands for. With several columns, each gets its own test.
struct Colonne {
  const char* campo;
  QStringList colonne;
};

// The list is built once and stays constant, so the pointers trovaColonne() returns into it remain
// valid; the same holds for operatori().
const QList<Colonne>& colonneRicerca() {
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

// How an operator uses the typed value: whole, between wildcards, before a wildcard, or not at all
// for the two emptiness tests.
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

const QString kDataNascita = QStringLiteral("DDINAS");

// The match is exact, case included; an unknown name gives null and the caller then skips the row.
const Colonne* trovaColonne(const QString& campo) {
  for (const auto& c : colonneRicerca())
    if (campo == QString::fromUtf8(c.campo)) return &c;
  return nullptr;
}

const Operatore* trovaOperatore(const QString& testo) {
  for (const auto& o : operatori())
    if (testo == QString::fromUtf8(o.testo)) return &o;
  return nullptr;
}

// A birth date is compared as a date when the text is one; dates are kept as ISO
// texts in the archive, so a partial match reads the column as text.
QVariant valoreData(const QString& testo) {
  // Formats are tried in order and the first valid date wins: "1/2/1980" fails the first and is
  // read by the second as 1 February.
  for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
    const QDate d = QDate::fromString(testo.trimmed(), QString::fromLatin1(formato));
    if (d.isValid()) return d;
  }
  // A text that is no date is passed on as typed, without the trimming used for the attempts.
  return testo;
}

// One column's test, adding its value (if any) to `valori`.
QString test(const QString& colonna, const Operatore& op, const QString& valore, bool ignoraMaiuscole,
             QVariantList& valori) {
  const bool data = colonna == kDataNascita;
  const QString nome = db::nomeSql(colonna);
  // When case is ignored, column and value are both raised to upper case; one without the other
  // would not match. The birth date is exempt, as UPPER is meant for texts.
  const QString col = ignoraMaiuscole && !data ? QStringLiteral("UPPER(%1)").arg(nome) : nome;
  // "Empty" is a missing value or an empty text; a date column holds no texts.
  if (op.valore == Valore::Vuoto || op.valore == Valore::NonVuoto) {
    if (data) return col + QLatin1Char(' ') + QString::fromUtf8(op.sql);
    return op.valore == Valore::Vuoto ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(col)
                                      : QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(col);
  }
  const QString v = ignoraMaiuscole && !data ? valore.toUpper() : valore;
  QString espressione = col;
  switch (op.valore) {
    case Valore::Quotato:
      valori << (data ? valoreData(v) : QVariant(v));
      break;
    case Valore::Contiene:
      valori << QVariant(QLatin1Char('%') + v + QLatin1Char('%'));
      // A partial birth date has to be typed in ISO order: "1980-05" finds May 1980, "05/1980"
      // does not.
      if (data) espressione = QStringLiteral("CAST(%1 AS VARCHAR(10))").arg(nome);
      break;
    case Valore::IniziaCon:
      valori << QVariant(v + QLatin1Char('%'));
      if (data) espressione = QStringLiteral("CAST(%1 AS VARCHAR(10))").arg(nome);
      break;
    case Valore::Vuoto:
    case Valore::NonVuoto:
      break;
  }
  // Every path that reaches this line has added exactly one value, to match the single `?` written
  // here. The emptiness tests returned earlier with neither.
  return espressione + QLatin1Char(' ') + QString::fromUtf8(op.sql) + QStringLiteral(" ?");
}

// Quotes inside a text are doubled, so L'Aquila becomes 'L''Aquila'.
QString letterale(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
  QString t = v.toString();
  t.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + t + QLatin1Char('\'');
}

}  // namespace

// Replaces each `?` outside quotes with the next value. Inserted values go straight to the output
// and are not scanned again, so a question mark inside one stays as it is. The '' of an emptiness
// test flips the flag twice and leaves it unchanged.
QString FiltroRicerca::anteprima() const {
  QString testo;
  int i = 0;
  bool inLetterale = false;
  for (QChar c : condizione) {
    if (c == QLatin1Char('\'')) inLetterale = !inLetterale;
    if (c == QLatin1Char('?') && !inLetterale && i < valori.size()) testo += letterale(valori[i++]);
    else testo += c;
  }
  return testo;
}

// Joins the rows from first to last. Since AND binds tighter than OR in SQL, a leading run of ORs
// is bracketed: A OR B AND C becomes (A OR B) AND C, while A AND B OR C gets no brackets. `stato`
// records whether that bracket is undecided, open or settled.
FiltroRicerca CostruisciFiltroRicerca(const QList<RigaRicerca>& righe, bool ignoraMaiuscole) {
  enum class Gruppo { Nessuno, Aperto, Chiuso };
  FiltroRicerca f;
  Gruppo stato = Gruppo::Nessuno;
  for (const RigaRicerca& r : righe) {
    // Skipped rows leave no trace, their AND or OR included; the operator of the first row that is
    // kept is not used either.
    if (r.campo.isEmpty() || r.operatore.isEmpty()) continue;
    const Colonne* colonne = trovaColonne(r.campo);
    const Operatore* op = trovaOperatore(r.operatore);
    if (!colonne || !op) continue;
    if (!f.condizione.isEmpty()) {
      // A leading run of OR rows is parenthesised once an AND row follows it.
      if (stato == Gruppo::Nessuno) {
        if (r.operatoreBooleano == QLatin1String("OR")) {
          // The bracket is opened before knowing whether an AND will follow; it is closed at the
          // first one, or taken away at the end.
          f.condizione.prepend(QLatin1Char('('));
          stato = Gruppo::Aperto;
        } else {
          stato = Gruppo::Chiuso;
        }
      } else if (stato == Gruppo::Aperto && r.operatoreBooleano == QLatin1String("AND")) {
        f.condizione += QLatin1Char(')');
        stato = Gruppo::Chiuso;
      }
      f.condizione += QLatin1Char(' ') + r.operatoreBooleano + QLatin1Char(' ');
    }
    QStringList test_;
    // Values are appended in column order, the order in which the tests are joined below.
    for (const QString& c : colonne->colonne) test_ << test(c, *op, r.valore, ignoraMaiuscole, f.valori);
    if (test_.size() == 1) {
      f.condizione += test_.first();
    } else {
      // "è diverso da" must hold for each column: joined with OR, a subject would pass as soon as
      // one of its three towns differed from the text.
      const bool diverso = qstrcmp(op->sql, "<>") == 0;
      const QString unione = diverso ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
      f.condizione += QLatin1Char('(') + test_.join(unione) + QLatin1Char(')');
    }
    f.condizione = f.condizione.trimmed();
  }
  // No AND came, so the bracket was not closed and the first character is still the one put there:
  // "(A OR B" goes back to "A OR B".
  if (stato == Gruppo::Aperto) f.condizione.remove(0, 1);
  return f;
}

// Reads the search rows from the table and hands them to the overload above. This moves the
// table's current record, so the position is noted first and restored afterwards; a negative one
// is not restored.
FiltroRicerca CostruisciFiltroRicerca(db::Table& tabella, bool ignoraMaiuscole) {
  QList<RigaRicerca> righe;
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

// A failed query also returns 0, so a caller that must tell the two apart has to pass `errore`.
int ContaRegistroDaEsaminare(db::Session& sessione, qint64 utente, QString* errore) {
  const QVariant n = db::scalar(sessione, QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE INSERITODA = ? AND DAESAMINARE = ?"),
                                {utente, true}, errore);
  return n.isValid() ? n.toInt() : 0;
}

// Zero or less gives an empty text, and one record has its own singular sentence.
QString TestoContatoreDaEsaminare(int quanti) {
  if (quanti <= 0) return {};
  if (quanti == 1) return QStringLiteral("Hai ancora un record del registro da esaminare!");
  return QStringLiteral("Hai ancora %1 record del registro da esaminare!").arg(quanti);
}

// The count runs when the main form exists, its user table is active and the session is open;
// otherwise it stays 0. The form pointer comes first in the test because the others go through it.
void AggiornaContatoreDaEsaminare(QLabel* etichetta) {
  DatiMainForm* m = MainForm();
  int quanti = 0;
  if (m && m->TableUTENTEAGENDA.isActive() && m->SessionDATA.isOpen())
    quanti = ContaRegistroDaEsaminare(m->SessionDATA, m->TableUTENTEAGENDA.value(QStringLiteral("CODICE")).toLongLong());
  if (!etichetta) return;
  etichetta->setText(TestoContatoreDaEsaminare(quanti));
  // At zero the label is hidden as well as emptied, and it reappears when a later call finds
  // records.
  etichetta->setVisible(quanti > 0);
}

}  // namespace shared
