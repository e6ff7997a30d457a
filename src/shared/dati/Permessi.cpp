/*
 * Answers rights questions from a string with one character per program function and builds
 * explicit column lists for queries. UtenteAbilitato takes the string from the main window's
 * current-user table and passes it to PermessoConcesso, which works on its arguments alone and so
 * also suits a string read from elsewhere. A missing user, a null value or a malformed character
 * ends in a refusal.
 */
#include "shared/dati/Permessi.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"

#include <unistd.h>

namespace shared {

QString ColonneLeggibili(db::Session& sessione, const QString& tabella) {
  db::TableDef def;
  // A description without fields is treated like a failed one, because joining an empty list would
  // leave the SELECT without columns.
  if (!sessione.describeTable(tabella, &def) || def.fields.isEmpty()) return QStringLiteral("*");
  QStringList c;
  for (const db::FieldDef& f : def.fields) c << db::nomeSql(f.name);
  return c.join(QStringLiteral(", "));
}

const QStringList& DescrizioniFunzioni() {
  // Built once, on the first call. Row i holds the text of function i + 1, so the order must stay
  // that of the Funzione numbers.
  static const QStringList testi{
      QStringLiteral("Elenco soggetti"),
      QStringLiteral("Dati contabili soggetti"),
      QStringLiteral("Rubrica uffici"),
      QStringLiteral("Gestione delle risorse"),
      QStringLiteral("Registro azioni"),
      QStringLiteral("Registro protocolli"),
      QStringLiteral("Ricerca ipertestuale"),
      QStringLiteral("Gestione pratiche"),
      QStringLiteral("Gestione parcelle"),
      QStringLiteral("Gestione contabilità"),
      QStringLiteral("Gestione oneri concessori"),
      QStringLiteral("Gestione analisi economica pratica"),
      QStringLiteral("Imputazione prestazioni nell'iter"),
      QStringLiteral("Gestione agenda altri utenti"),
      QStringLiteral("Gestione calcolo imposte"),
      QStringLiteral("Repertorio telematico"),
  };
  return testi;
}

bool PermessoConcesso(const QString& permessi, int funzione, int livello) {
  if (funzione < 1 || funzione > permessi.size() || livello < 0) return false;
  const QChar c = permessi.at(funzione - 1);
  if (c < QLatin1Char('0') || c > QLatin1Char('7')) return false;
  const int cifra = c.unicode() - '0';
  // Digit 5 against level 3 gives 5 & 3 = 1, not 3, so it is refused; digit 7 gives 3 and passes.
  // Level 0 passes with any valid digit.
  return (cifra & livello) == livello;
}

bool UtenteAbilitato(int funzione, int livello) {
  DatiMainForm* m = MainForm();
  if (!m || !m->TableUTENTECORRENTE.isActive() || m->TableUTENTECORRENTE.isEmpty()) return false;
  const QVariant v = m->TableUTENTECORRENTE.value(QStringLiteral("PERMESSI"));
  if (!v.isValid() || v.isNull()) return false;
  return PermessoConcesso(v.toString(), funzione, livello);
}

int BinarioInIntero(const QString& testo) {
  int valore = 0;
  // A character that is not a digit adds 0 but still shifts the value: "1x1" goes 1, 2, 5.
  for (const QChar c : testo) valore = valore * 2 + (c.isDigit() ? c.digitValue() : 0);
  return valore;
}

QString InteroInBinario(int valore) {
  if (valore <= 0) return QStringLiteral("0");
  QString r;
  // Remainders come out lowest bit first, hence the prepend: 6 yields 0, 1, 1 and reads "110".
  for (; valore > 0; valore /= 2) r.prepend(valore % 2 ? QLatin1Char('1') : QLatin1Char('0'));
  return r;
}

bool VerificaDirittiAmministratore() { return geteuid() == 0; }

}  // namespace shared
