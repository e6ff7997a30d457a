/*
 * Evaluates markers such as "(^NAME^)" or "(|TABLE.FIELD|)" inside a document's text and puts
 * their values in their place. carica fills the field dictionary and the variables first;
 * ValutaTesto then finds the markers and hands each to its evaluator, which calls ValutaTesto
 * again on the nested parts. Field values come back wrapped in literal marks, so their own text is
 * not read as markers or tags. Styles, colours and pictures travel as inline tags, which
 * ApplicaTagFormato turns into formatting on the finished document. TogliProtezioni must come
 * after it, because the tag search still depends on the marks. Loops, counts and tables share the
 * form's datasets, whose filter and position are restored afterwards.
 */
#include "office/LinguaggioCAT.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/text/Rtf.h"
#include "shared/documenti/Colori.h"
#include "shared/dati/Date.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextTable>
#include <QSet>
#include <QVBoxLayout>
#include <cmath>

namespace office {

namespace {

// The characters that open a marker after "(" and close it before ")". A character added here also
// needs a case in valutaMarcatore, or its markers give the error text.
const QString kTipi = QStringLiteral("^|#*&/%°£~");

// Writes through v only on success, and v may be null. Blank text is refused before parsing, so an
// empty operand does not count as a number in ValutaCondizione.
bool numeroItaliano(const QString& t, double* v) {
  bool ok = false;
  const QString s = t.trimmed();
  if (s.isEmpty()) return false;
  const double d = shared::LocaleItaliano().toDouble(s, &ok);
  if (ok && v) *v = d;
  return ok;
}

// Compares text, not value: "0" and "0,00" match, "0,000" does not. "0.00" counts only when the
// caller asks for it, as the "<>" operator does.
bool zero(const QString& t, bool anchePunto) {
  return t == QLatin1String("0") || t == QLatin1String("0,00") || (anchePunto && t == QLatin1String("0.00"));
}

// The dataset's position and filter, put back however the marker ends.
class StatoDataset {
 public:
  // Takes its snapshot at construction, so it must be built before filtra changes the filter or a
  // loop moves the row.
  explicit StatoDataset(db::Table& t)
      : t_(t), filtro_(t.filter()), parametri_(t.filterParams()), chiave_(t.currentKey()), posizione_(t.recNo()) {}
  // Runs on every way out of the evaluator, the error returns after a refused filter included.
  ~StatoDataset() {
    // The filter comes back before the position, because the saved row may be outside the marker's
    // narrower filter. An unchanged filter is not set again.
    if (t_.filter() != filtro_ || t_.filterParams() != parametri_) {
      if (filtro_.isEmpty()) t_.clearFilter();
      else t_.setFilter(filtro_, parametri_);
    }
    // The key is preferred, since row numbers can shift; without a key, or when its row can't be
    // found, the old row number is used, with a negative one raised to 0.
    if (chiave_ == 0 || !t_.moveToKey(chiave_)) t_.moveTo(std::max(0, posizione_));
  }
  // A copy would restore the same table a second time from its own destructor.
  StatoDataset(const StatoDataset&) = delete;
  StatoDataset& operator=(const StatoDataset&) = delete;

 private:
  // Held by reference: the table must outlive this object.
  db::Table& t_;
  QString filtro_;
  QVariantList parametri_;
  qint64 chiave_;
  int posizione_;
};

// Field type codes whose values are printed through FormattaNumero and can be summed in a table's
// totals row; the other codes are treated as text.
bool tipoNumerico(QChar t) {
  return t == QLatin1Char('I') || t == QLatin1Char('S') || t == QLatin1Char('+') || t == QLatin1Char('N') ||
         t == QLatin1Char('$') || t == QLatin1Char('#');
}

// Only '#' follows the given scale: '#' with scale 4 prints 4 decimals, 'N' and '$' print 2
// whatever the scale, the remaining types none.
int decimaliTipo(QChar t, int scala) {
  if (t == QLatin1Char('#')) return scala;
  if (t == QLatin1Char('N') || t == QLatin1Char('$')) return 2;
  return 0;
}

// Reads the scale from the open table's own definition, ignoring case in the name. A field that is
// unknown, not of type '#' or without a positive size gets 2.
int scalaCampo(const db::Table& t, const QString& campo) {
  for (const db::FieldDef& f : t.definition().fields)
    if (f.name.compare(campo, Qt::CaseInsensitive) == 0) return f.type == QLatin1Char('#') && f.size > 0 ? f.size : 2;
  return 2;
}

// Matches the word anywhere in the name, so derived fields are covered too. ValutaCampo and the
// cells of ValutaTabella consult it before reading a value.
bool campoPassword(const QString& campo) { return campo.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive); }

}  // namespace

// Asks for a variable's value, with valore as both the proposed text and the result. When an
// automatic responder is active no dialog opens: its first string is the answer, and no answer
// returns false with valore untouched.
bool EseguiStopDomanda(const QString& titolo, const QString& domanda, QString& valore, const QString& nomeVariabile) {
  if (shared::RisponditoreInput::attivo()) {
    const std::optional<QStringList> r = shared::RisponditoreInput::prossima(titolo);
    if (!r) return false;
    valore = r->value(0);
    return true;
  }
  QDialog d;
  d.setObjectName(QStringLiteral("StopDomandaForm"));
  d.setWindowTitle(titolo);
  auto* l = new QVBoxLayout(&d);
  auto* prompt = new QLabel(domanda, &d);
  QFont f = prompt->font();
  f.setBold(true);
  prompt->setFont(f);
  prompt->setWordWrap(true);
  auto* edit = new QLineEdit(valore, &d);
  edit->setObjectName(QStringLiteral("EditVALORE"));
  auto* nome = new QLabel(QStringLiteral("Variabile: ") + nomeVariabile, &d);
  auto* avanti = new QPushButton(QStringLiteral("&Avanti >>"), &d);
  avanti->setObjectName(QStringLiteral("ButtonAVANTI"));
  avanti->setDefault(true);
  l->addWidget(prompt);
  l->addWidget(edit);
  l->addWidget(nome);
  l->addWidget(avanti, 0, Qt::AlignRight);
  QObject::connect(avanti, &QPushButton::clicked, &d, &QDialog::accept);
  const bool ok = d.exec() == QDialog::Accepted;
  // The text is copied back even when the dialog is dismissed; only the return value tells the two
  // cases apart. ValutaVariabile uses a dismissed text without evaluating it again.
  valore = edit->text();
  return ok;
}

LinguaggioCAT::LinguaggioCAT(ContestoComposizione contesto) : contesto_(std::move(contesto)) {}

// Rebuilds both lookups from the databases in the context; a missing database leaves its lookup
// empty. A failed dictionary query returns false, with the message in errore if given, while a
// failed variables query just leaves no variables defined.
bool LinguaggioCAT::carica(QString* errore) {
  dizionario_.clear();
  primaDi_.clear();
  if (contesto_.sistema) {
    db::Query q(contesto_.sistema);
    // The order matters: the first row read for a table becomes its representative in primaDi_,
    // and the first of two rows for the same field is the one kept.
    q.setSql(QStringLiteral("SELECT NOMETABELLA, NOMECAMPO, NOMECOMPONENTE, DESCRIZIONE, SIZE, TIPOCAMPODAT, INCREMENTANTE, "
                            "PASSO FROM TABELLE ORDER BY NOMETABELLA, ORDINE, IDUNICO"));
    if (!q.open()) {
      if (errore) *errore = q.lastError();
      return false;
    }
    for (; !q.eof(); q.next()) {
      RigaDizionario r;
      r.tabella = q.value(0).toString().trimmed().toUpper();
      r.campo = q.value(1).toString().trimmed().toUpper();
      r.componente = q.value(2).toString().trimmed();
      r.descrizione = q.value(3).toString();
      // SIZE is a number of decimals only for type "#"; for other types, or a size of zero, the
      // scale falls back to 2.
      r.scala = q.value(5).toString() == QLatin1String("#") && q.value(4).toInt() > 0 ? q.value(4).toInt() : 2;
      r.incrementante = q.value(6).toBool();
      r.passo = q.value(7).toDouble();
      const QString chiave = r.tabella + QLatin1Char('.') + r.campo;
      // Written together with the dictionary entry of the same key, so a key stored in primaDi_
      // can be found in dizionario_. primaRiga dereferences it on that ground.
      if (!primaDi_.contains(r.tabella)) primaDi_.insert(r.tabella, chiave);
      if (!dizionario_.contains(chiave)) dizionario_.insert(chiave, r);
    }
  }
  variabili_.clear();
  if (contesto_.dati) {
    db::Query q(contesto_.dati);
    q.setSql(QStringLiteral("SELECT NOME, VALORE, CHIEDIVALORE, DOMANDAVALORE, BOLD, ITALICO, SOTTOLINEATO, DATAESTESA, "
                            "COLORE FROM VARIABILI WHERE CATEGORIA > 0 ORDER BY IDUNICO"));
    if (q.open()) {
      for (; !q.eof(); q.next()) {
        Variabile v;
        v.nome = q.value(0).toString();
        v.valore = q.value(1).toString();
        v.chiedi = q.value(2).toBool();
        v.domanda = q.value(3).toString();
        v.grassetto = q.value(4).toBool();
        v.italico = q.value(5).toBool();
        v.sottolineato = q.value(6).toBool();
        v.dataEstesa = q.value(7).toBool();
        v.colore = q.value(8).toLongLong();
        const QString k = v.nome.trimmed().toUpper();
        // Names are compared trimmed and in capitals; of two variables with the same name the one
        // with the lower IDUNICO stays.
        if (!variabili_.contains(k)) variabili_.insert(k, v);
      }
    }
  }
  return true;
}

// Replaces the variables loaded by carica, and a later carica replaces these in turn. Here the
// last of two equal names wins, while carica keeps the first.
void LinguaggioCAT::impostaVariabili(const QList<Variabile>& variabili) {
  variabili_.clear();
  for (const Variabile& v : variabili) variabili_.insert(v.nome.trimmed().toUpper(), v);
}

// ---- syntax ----

bool LinguaggioCAT::apertura(QChar tipo) { return kTipi.contains(tipo); }

// Marks already inside the value are removed first: a stray closing mark would end the protection
// early and expose the rest of the value to the marker search.
QString LinguaggioCAT::letterale(const QString& valore) {
  QString v = valore;
  v.remove(InizioLetterale);
  v.remove(FineLetterale);
  return InizioLetterale + v + FineLetterale;
}

// Needed before a value is compared, parsed as a number or date, or used as a name, since the
// marks are ordinary characters of the string and would spoil the match.
QString LinguaggioCAT::senzaProtezione(QString t) {
  t.remove(InizioLetterale);
  t.remove(FineLetterale);
  return t;
}

namespace {

// With i on an opening mark, gives the position just after its closing mark. An unterminated
// literal reaches to the end of the text, so nothing after it is read as syntax.
int oltreLetterale(const QString& t, int i) {
  const int f = t.indexOf(FineLetterale, i + 1);
  return f < 0 ? int(t.size()) : f + 1;
}

// Finds the closing pair of a marker of this type from da on, stepping over literals and complete
// nested markers. In "(^A(|B|)^)", starting at 2 for '^', the nested marker at 3 closes at 6, the
// scan resumes at 8 and returns 8. The result is the index of the type character, or -1.
int chiusura(const QString& t, int da, QChar tipo, QHash<int, int>& memo) {
  int i = da;
  const int n = int(t.size());
  while (i < n) {
    const QChar c = t.at(i);
    if (c == InizioLetterale) {
      i = oltreLetterale(t, i);
      continue;
    }
    if (i + 1 < n) {
      if (c == tipo && t.at(i + 1) == QLatin1Char(')')) return i;
      if (c == QLatin1Char('(') && LinguaggioCAT::apertura(t.at(i + 1))) {
        int j;
        // The close of an opener depends only on its position in this text, so nested calls can
        // share the answer, failures included. Without the memo, text with many unclosed openers
        // would be scanned again at each level and the time would explode.
        if (auto it = memo.constFind(i); it != memo.constEnd()) {
          j = it.value();
        } else {
          j = chiusura(t, i + 2, t.at(i + 1), memo);
          memo.insert(i, j);
        }
        // An opener that never closes counts as plain text: the scan moves on by one character
        // instead of giving up on the outer marker.
        if (j >= 0) {
          i = j + 2;
          continue;
        }
      }
    }
    ++i;
  }
  return -1;
}

// The next `c` at or after `da`, outside literal values and nested markers.
int fuoriMarcatori(const QString& t, QChar c, int da) {
  // Positions in the memo belong to this text alone, so it must not be kept between calls on
  // different strings.
  QHash<int, int> memo;
  int i = da;
  const int n = int(t.size());
  while (i < n) {
    const QChar x = t.at(i);
    if (x == c) return i;
    if (x == InizioLetterale) {
      i = oltreLetterale(t, i);
      continue;
    }
    // A separator inside a nested marker belongs to that marker. If the opener has no close, its
    // characters are examined like any others.
    if (x == QLatin1Char('(') && i + 1 < n && LinguaggioCAT::apertura(t.at(i + 1))) {
      const int j = chiusura(t, i + 2, t.at(i + 1), memo);
      if (j >= 0) {
        i = j + 2;
        continue;
      }
    }
    ++i;
  }
  return -1;
}

}  // namespace

// Expects da just past the two opening characters. The marker ends two characters after the index
// returned, because that index points at the type character before ")".
int LinguaggioCAT::trovaChiusura(const QString& t, int da, QChar tipo) {
  QHash<int, int> memo;
  return chiusura(t, da, tipo, memo);
}

// Skips literal values but, unlike fuoriMarcatori, looks inside nested markers. Both ValutaTesto
// and the tag search use it, which is how a field value containing "(^" or a tag stays plain text.
int LinguaggioCAT::trovaFuori(const QString& t, const QString& cosa, int da) {
  int i = std::max(0, da);
  while (true) {
    const int j = t.indexOf(cosa, i);
    if (j < 0) return -1;
    // Inside a literal value when the last mark before it opens one.
    const int apre = t.lastIndexOf(InizioLetterale, j);
    // The match is outside when the nearest opening mark before it has already been closed.
    // Otherwise the search resumes after that literal, or ends if the literal is unterminated.
    const int chiude = apre < 0 ? -1 : t.indexOf(FineLetterale, apre);
    if (apre < 0 || (chiude >= 0 && chiude < j)) return j;
    i = chiude < 0 ? int(t.size()) : chiude + 1;
  }
}

// Collects the contents of successive [..] groups, up to massimo, and ignores text between them:
// "[A = 1][yes][no]" gives "A = 1", "yes" and "no". Brackets inside nested markers or literals
// don't count, but plain ones don't nest: "[a[b]c]" gives "a[b". An unpaired bracket ends the
// list, so callers check its size.
QStringList LinguaggioCAT::partiQuadre(const QString& contenuto, int massimo, QStringList* conParentesi) {
  QStringList r;
  int i = 0;
  while (r.size() < massimo) {
    const int a = fuoriMarcatori(contenuto, QLatin1Char('['), i);
    if (a < 0) break;
    const int b = fuoriMarcatori(contenuto, QLatin1Char(']'), a + 1);
    if (b < 0) break;
    r << contenuto.mid(a + 1, b - a - 1);
    if (conParentesi) *conParentesi << contenuto.mid(a, b - a + 1);
    i = b + 1;
  }
  return r;
}

// The order carries two meanings. ValutaCondizione switches on the index, and TrovaOperatore takes
// the first entry found, so longer signs must stand before those they contain: "!>>" before ">>",
// "<=" before "<" and "=". Inserting or moving an entry means renumbering the cases.
const QStringList& LinguaggioCAT::operatori() {
  static const QStringList o = {QStringLiteral("!>>"), QStringLiteral(">>"), QStringLiteral("!<<"), QStringLiteral("<<"),
                                QStringLiteral("!><"), QStringLiteral("><"), QStringLiteral("!:<"), QStringLiteral(":<"),
                                QStringLiteral("<>"),  QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<"),
                                QStringLiteral(">"),   QStringLiteral("="),  QStringLiteral("AND"), QStringLiteral("OR")};
  return o;
}

// Words outside this list, the empty one included, count as false. Case, outer blanks and literal
// marks are ignored.
bool LinguaggioCAT::parolaVera(const QString& parola) {
  static const QStringList v = {QStringLiteral("VERO"), QStringLiteral("SI"), QStringLiteral("SÌ"), QStringLiteral("TRUE"),
                                QStringLiteral("S"),    QStringLiteral("Y"),  QStringLiteral("YES"), QStringLiteral("T")};
  return v.contains(senzaProtezione(parola).trimmed().toUpper());
}

LinguaggioCAT::Operatore LinguaggioCAT::TrovaOperatore(const QString& condizione) {
  // Sought outside nested markers and literal values: a field's value or a
  // variable's definition never supplies the operator.
  QString piatto = condizione;
  {
    // Protected stretches are overwritten with as many blanks, not removed, so a position found in
    // the flattened copy is valid in the original condition too.
    QHash<int, int> memo;
    int i = 0;
    const int n = int(piatto.size());
    while (i < n) {
      const QChar x = piatto.at(i);
      if (x == InizioLetterale) {
        const int f = oltreLetterale(piatto, i);
        for (int k = i; k < f; ++k) piatto[k] = QLatin1Char(' ');
        i = f;
        continue;
      }
      if (x == QLatin1Char('(') && i + 1 < n && apertura(piatto.at(i + 1))) {
        // Searches the untouched condition, not the copy being blanked, so the positions and
        // results in the memo stay true throughout the loop.
        const int j = chiusura(condizione, i + 2, piatto.at(i + 1), memo);
        if (j >= 0) {
          for (int k = i; k < j + 2; ++k) piatto[k] = QLatin1Char(' ');
          i = j + 2;
          continue;
        }
      }
      ++i;
    }
  }
  const QStringList& ops = operatori();
  for (int k = 0; k < ops.size(); ++k) {
    // Precedence follows the list, not the place in the text: in "a = b <> c" the operator found
    // is "<>", although "=" comes first.
    const int p = piatto.indexOf(ops.at(k), 0, Qt::CaseInsensitive);
    if (p >= 0) return {k, p, ops.at(k)};
  }
  return {};
}

// ---- evaluation ----

QString LinguaggioCAT::ValutaTesto(const QString& testo) {
  // Works from left to right on one growing copy. Nested markers are not handled here but by the
  // evaluator of the marker that holds them, which decides whether and when to evaluate them.
  QString t = testo;
  int pos = 0;
  while (true) {
    const int i = trovaFuori(t, QStringLiteral("("), pos);
    if (i < 0 || i + 1 >= t.size()) break;
    const QChar tipo = t.at(i + 1);
    if (!apertura(tipo)) {
      // An ordinary parenthesis: step past it and leave it in the text.
      pos = i + 1;
      continue;
    }
    const int c = trovaChiusura(t, i + 2, tipo);
    if (c < 0) {
      // An unclosed marker is shown to the user in place: its two opening characters become the
      // eight of "(ERRORE ", hence the step of 8. The text after it is still evaluated.
      t.replace(i, 2, QStringLiteral("(ERRORE "));
      pos = i + 8;
      continue;
    }
    const QString valore = valutaMarcatore(tipo, t.mid(i + 2, c - i - 2));
    t.replace(i, c + 2 - i, valore);
    // Resumes after the inserted value, so the result of a marker is not evaluated again by this
    // loop and can't make it run for ever.
    pos = i + int(valore.size());
  }
  return t;
}

// Receives the content without its delimiters and returns the replacement text; unusable content
// gives the error text rather than stopping the composition.
QString LinguaggioCAT::valutaMarcatore(QChar tipo, const QString& contenuto) {
  switch (tipo.unicode()) {
    case '^':
      return ValutaVariabile(contenuto);
    case '|':
      return ValutaCampo(contenuto);
    case '#':
      return ValutaCondizione(contenuto);
    case '*':
      return ValutaCiclo(contenuto);
    // The degree and pound signs are given by code point, as they lie outside ASCII and a plain
    // character literal would depend on the source encoding.
    case 0x00B0:
      return ValutaContaRecord(contenuto);
    case '%':
      return ValutaContatore(contenuto);
    case 0x00A3:
      return ValutaConversione(contenuto);
    case '~':
      return ValutaData(contenuto);
    default:
      // "(/" and a table inside another marker's value: tables are inserted only at
      // the top level of a document.
      return errore(contenuto);
  }
}

QString LinguaggioCAT::ValutaVariabile(const QString& nome) {
  // A defined variable comes before the two special name families, so one whose name contains
  // "VQT-" hides the built-in meaning.
  const auto it = variabili_.constFind(nome.trimmed().toUpper());
  if (it == variabili_.constEnd()) {
    if (nome.contains(QLatin1String("VQT-"))) return ValutaVQT(nome);
    if (nome.contains(QLatin1String("REPERTORIO-"))) return ValutaRepertorio(nome);
    return errore(nome);
  }
  // A definition that reaches itself stops here instead of running for ever.
  if (profondita_ >= ProfonditaMassima) return errore(nome);
  // Counts nested variable evaluations and takes the count back on every exit from the method, so
  // that one deep chain does not use up the limit for the markers that follow.
  struct Livello {
    int& p;
    explicit Livello(int& x) : p(x) { ++p; }
    ~Livello() { --p; }
  } livello(profondita_);
  const Variabile v = it.value();
  // Evaluated before the question, so the user is offered the resolved text and not its markers.
  // The second evaluation, after the answer, resolves markers the user typed; literal values pass
  // through it unchanged.
  QString valore = ValutaTesto(v.valore);
  bool conferma = true;
  if (v.chiedi) conferma = EseguiStopDomanda(QStringLiteral("Inserimento dati"), v.domanda, valore, nome);
  if (conferma) valore = ValutaTesto(valore);
  // Text that is not a valid date stays as it is. "05/03/2024" becomes "05", the name of month 3
  // and "2024"; the second format accepts a day and month without leading zeros.
  if (v.dataEstesa) {
    const QString d = senzaProtezione(valore).trimmed();
    if (shared::VerificaData(d)) {
      const QDate data = shared::LocaleItaliano().toDate(d, QStringLiteral("dd/MM/yyyy"));
      const QDate data2 = data.isValid() ? data : shared::LocaleItaliano().toDate(d, QStringLiteral("d/M/yyyy"));
      if (data2.isValid())
        valore = QStringLiteral("%1 %2 %3").arg(data2.day(), 2, 10, QLatin1Char('0')).arg(shared::NomeMese(data2.month())).arg(data2.year());
    }
  }
  // The colour number is repeated in the closing tag, so that ApplicaTagFormato can pair nested
  // colours correctly. Zero or less means no colour tag.
  if (v.colore > 0) {
    const QString c = QString::number(v.colore);
    valore = QStringLiteral("/CATTAGINICOL:") + c + QStringLiteral("/COLTAG") + valore + QStringLiteral("/CATTAGENDCOL:") + c +
             QStringLiteral("/COLTAG");
  }
  // The style tags are added outside the colour tags; their order is free because each kind is
  // processed in a pass of its own.
  if (v.grassetto) valore = QStringLiteral("/CATTAGINIBLD") + valore + QStringLiteral("/CATTAGENDBLD");
  if (v.italico) valore = QStringLiteral("/CATTAGINIITA") + valore + QStringLiteral("/CATTAGENDITA");
  if (v.sottolineato) valore = QStringLiteral("/CATTAGINIUND") + valore + QStringLiteral("/CATTAGENDUND");
  return valore;
}

db::Table* LinguaggioCAT::componente(const QString& nome) const {
  QString n = nome.trimmed();
  // Prefixes are dropped in this order and with exact case, so "cxTableX" is looked up as
  // "TableX". The context's own lookup is asked first, then the form itself, then its children by
  // object name.
  if (n.startsWith(QLatin1String("DBISAM"))) n = n.mid(6);
  if (n.startsWith(QLatin1String("cx"))) n = n.mid(2);
  if (contesto_.tabella)
    if (db::Table* t = contesto_.tabella(n)) return t;
  if (!contesto_.form) return nullptr;
  if (auto* t = qobject_cast<db::Table*>(contesto_.form); t && t->objectName() == n) return t;
  return contesto_.form->findChild<db::Table*>(n);
}

// Expects both names already in capitals, as the keys are. The pointer leads into dizionario_ and
// must not be kept across a carica.
const RigaDizionario* LinguaggioCAT::riga(const QString& tabella, const QString& campo) const {
  const auto it = dizionario_.constFind(tabella + QLatin1Char('.') + campo);
  return it == dizionario_.constEnd() ? nullptr : &it.value();
}

// Trims and capitalises the name itself, unlike riga, so callers can pass it as written in the
// marker.
const RigaDizionario* LinguaggioCAT::primaRiga(const QString& tabella) const {
  const auto it = primaDi_.constFind(tabella.trimmed().toUpper());
  return it == primaDi_.constEnd() ? nullptr : &dizionario_.find(it.value()).value();
}

// The component named in the table's first dictionary row stands for the whole table; if blank,
// the name is built, as in "TableDETTAGLI". A closed dataset is reported as nullptr, so callers
// have one check to make.
db::Table* LinguaggioCAT::datasetDi(const QString& tabella) const {
  const RigaDizionario* r = primaRiga(tabella);
  if (!r) return nullptr;
  db::Table* t = componente(r->componente.isEmpty() ? QStringLiteral("Table") + r->tabella : r->componente);
  return t && t->isActive() ? t : nullptr;
}

QString LinguaggioCAT::testoCampo(db::Table& t, const QString& campo, int scala) const {
  const QChar tipo = t.fieldType(campo);
  const QVariant v = t.value(campo);
  // A null field prints as nothing, not as a formatted zero.
  if (v.isNull()) return {};
  if (tipoNumerico(tipo)) return shared::FormattaNumero(decimaliTipo(tipo, scala), false, v.toDouble());
  if (tipo == QLatin1Char('D') || tipo == QLatin1Char('T') || tipo == QLatin1Char('@') || tipo == QLatin1Char('L'))
    return t.text(campo);
  return v.toString();
}

bool LinguaggioCAT::incrementa(db::Table& t, const RigaDizionario& r, QString* valore) {
  // One statement in a transaction of its own: two workstations printing at once
  // each get a number of their own; the value printed is the one before the step.
  db::Session* s = t.session();
  // Needs a session, a current row and a table that is not in memory; otherwise it returns false
  // and ValutaCampo prints the value it had already read.
  const qint64 chiave = t.currentKey();
  if (!s || chiave == 0 || t.isMemory()) return false;
  const QString tabella = db::nomeSql(t.tableName());
  const QString campo = db::nomeSql(r.campo);
  db::Transaction tr(*s, QStringLiteral("Avanzamento del campo ") + r.campo);
  QString e;
  // A null counter counts as 0. The step and key are bound values, while the table and field
  // names, which can't be bound, go through nomeSql.
  if (!s->execute(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET ") + campo + QStringLiteral(" = COALESCE(") + campo +
                      QStringLiteral(", 0) + ? WHERE IDUNICO = ?"),
                  {r.passo, chiave}, &e))
    return false;
  // Reads back the value this update produced, inside the same transaction. With 41 stored and a
  // step of 1, it writes and reads 42 and then prints 42 - 1 = 41.
  db::Query q(s);
  q.setSql(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabella + QStringLiteral(" WHERE IDUNICO = ?"));
  q.addBind(chiave);
  if (!q.open() || q.eof()) return false;
  const double nuovo = q.value(0).toDouble();
  q.close();
  // The printed text is set only after the commit succeeds, so a number that was not stored is not
  // handed out.
  if (!tr.commit(&e)) return false;
  const QChar tipo = t.fieldType(r.campo);
  *valore = shared::FormattaNumero(decimaliTipo(tipo, r.scala), false, nuovo - r.passo);
  // The update went around the dataset, which would otherwise go on showing the old number to
  // later reads.
  t.refresh();
  return true;
}

QString LinguaggioCAT::ValutaCampo(const QString& nome) {
  const QString n = nome.trimmed().toUpper();
  const int punto = n.indexOf(QLatin1Char('.'));
  // Two invoice amounts, written exactly so, give a missing-data placeholder in one form; any
  // other unresolved name gives the error text.
  const auto irrisolto = [&]() {
    if (contesto_.nomeForm == QLatin1String("ComponiDocumentiVQTForm") &&
        (nome == QLatin1String("FATTURE.COMPENSONETTO") || nome == QLatin1String("FATTURE.TOTALEDOCUMENTO")))
      return QStringLiteral("#DATI-MANCANTI#");
    return errore(nome);
  };
  if (punto < 0) return irrisolto();
  const RigaDizionario* r = riga(n.left(punto), n.mid(punto + 1));
  if (!r) return irrisolto();
  // A description starting with "$" defines a computed field: the rest is evaluated as text and no
  // table is read. The result is not wrapped as a literal.
  if (r->descrizione.startsWith(QLatin1Char('$'))) return ValutaTesto(r->descrizione.mid(1).trimmed()).trimmed();
  db::Table* t = componente(r->componente.isEmpty() ? QStringLiteral("Table") + r->tabella : r->componente);
  if (!t || !t->isActive() || !t->hasField(r->campo)) return irrisolto();
  // Passwords (and their hashes) never reach a document.
  if (campoPassword(r->campo)) return {};
  const QChar tipo = t->fieldType(r->campo);
  // Picture fields can't be put into a string, so only their name travels, between tags;
  // ApplicaTagFormato reads the bytes and inserts the image.
  if (tipo == QLatin1Char('G') || tipo == QLatin1Char('B'))
    return QStringLiteral("/CATTAGINIIMG") + nome + QStringLiteral("/CATTAGENDIMG");
  QString valore = testoCampo(*t, r->campo, tipo == QLatin1Char('#') ? scalaCampo(*t, r->campo) : r->scala);
  // Fields described as "SIV" print "0" where others would be left blank.
  if (r->descrizione == QLatin1String("SIV") && valore.isEmpty()) valore = QStringLiteral("0");
  // Each successful evaluation advances the stored number, so the same marker used twice takes two
  // numbers. If the advance fails, the value read above is printed.
  if (r->incrementante) {
    QString stampato;
    if (incrementa(*t, *r, &stampato)) valore = stampato;
  }
  // Rich text is tagged so it can be recognised later, and protected like any other value, so that
  // nothing in its content is taken for a marker.
  if (text::isRtf(valore)) return QStringLiteral("/CATTAGINIRTF") + letterale(valore) + QStringLiteral("/CATTAGENDRTF");
  return letterale(valore);
}

QString LinguaggioCAT::ValutaCondizione(const QString& contenuto) {
  // Takes [condition][then][else]; the third part may be missing and then counts as empty. The
  // bracketed copy is the one examined, so operator positions include the opening bracket.
  QStringList conParentesi;
  const QStringList parti = partiQuadre(contenuto, 3, &conParentesi);
  if (parti.size() < 2) return errore(contenuto);
  const QString condizione = conParentesi.at(0);
  const Operatore op = TrovaOperatore(condizione);
  if (op.indice < 0) return errore(contenuto);
  const auto operando = [this](const QString& t) { return senzaProtezione(ValutaTesto(t)).trimmed().toUpper(); };
  // In "[A = B]" the operator is at 3: mid(1, 1) takes "A", leaving out the bracket and the blank
  // before the sign. The right side starts at 4 and stops before the closing bracket, giving " B",
  // trimmed to "B".
  const QString L = operando(condizione.mid(1, std::max(0, op.posizione - 2)));
  const int dopo = op.posizione + int(op.testo.size());
  const QString R = operando(condizione.mid(dopo, condizione.size() - 1 - dopo));
  double nl = 0, nr = 0;
  const bool numeri = numeroItaliano(L, &nl) && numeroItaliano(R, &nr);
  // Two numbers are ordered as numbers (10 is more than 9), other texts by character.
  const int confronto = numeri ? (nl < nr ? -1 : (nl > nr ? 1 : 0)) : QString::compare(L, R, Qt::CaseSensitive);
  // Makes "0" and "0,00" equal for "=", "<=" and ">=", and keeps them out of "<" and ">".
  const bool entrambiZero = zero(L, false) && zero(R, false);
  bool vero = false;
  // The case numbers are the positions in operatori(). Cases 4 and 5 test only whether the left
  // side is empty and ignore the right. Equality compares text, so "1" and "1,00" differ, while
  // the two forms of zero match.
  switch (op.indice) {
    case 0: vero = !L.endsWith(R); break;
    case 1: vero = L.endsWith(R); break;
    case 2: vero = !L.startsWith(R); break;
    case 3: vero = L.startsWith(R); break;
    case 4: vero = !L.isEmpty(); break;
    case 5: vero = L.isEmpty(); break;
    case 6: vero = !L.contains(R); break;
    case 7: vero = L.contains(R); break;
    case 8: vero = !(zero(L, true) && zero(R, true)) && L != R; break;
    case 9: vero = entrambiZero || confronto <= 0; break;
    case 10: vero = entrambiZero || confronto >= 0; break;
    case 11: vero = !entrambiZero && confronto < 0; break;
    case 12: vero = !entrambiZero && confronto > 0; break;
    case 13: vero = entrambiZero || L == R; break;
    default: return {};
  }
  // Only the chosen branch is evaluated, so counters, questions and self-advancing fields in the
  // other one have no effect.
  return ValutaTesto(vero ? parti.at(1) : parti.value(2));
}

QString LinguaggioCAT::ValutaContatore(const QString& parola) {
  // Words must match exactly, case included. Those with "ST" print and the others change the
  // counter silently; the sign's place works as in C++: from 3, "STCONTATORE++" prints 3 and
  // "++STCONTATORE" prints 4, both leaving 4.
  const QString w = parola;
  if (w == QLatin1String("STCONTATORE")) return QString::number(nCounter);
  if (w == QLatin1String("STCONTATORE++")) return QString::number(nCounter++);
  if (w == QLatin1String("CONTATORE++") || w == QLatin1String("++CONTATORE")) {
    ++nCounter;
    return {};
  }
  if (w == QLatin1String("++STCONTATORE")) return QString::number(++nCounter);
  if (w == QLatin1String("STCONTATORE--")) return QString::number(nCounter--);
  if (w == QLatin1String("CONTATORE--") || w == QLatin1String("--CONTATORE")) {
    --nCounter;
    return {};
  }
  if (w == QLatin1String("--STCONTATORE")) return QString::number(--nCounter);
  if (w == QLatin1String("AZZERA-CONTATORE")) {
    nCounter = 0;
    return {};
  }
  // Shows the number on screen and, like an unknown word, adds nothing to the document.
  if (w == QLatin1String("VISUALIZZA-CONTATORE")) shared::MostraMessaggio(QStringLiteral("Il contatore è: ") + QString::number(nCounter));
  return {};
}

QString LinguaggioCAT::ValutaConversione(const QString& contenuto) {
  // Takes [operation][value] and an optional [decimals]; a third part that is not a whole number
  // from 0 to 10 leaves the default of 2.
  const QStringList p = partiQuadre(contenuto, 3);
  if (p.size() < 2) return errore(contenuto);
  const QString operazione = p.at(0).toUpper();
  const QString valore = shared::PulisciCaratteriSpeciali(senzaProtezione(ValutaTesto(p.at(1))), true, true);
  int decimali = 2;
  if (p.size() > 2) {
    bool ok = false;
    const int d = shared::PulisciCaratteriSpeciali(senzaProtezione(ValutaTesto(p.at(2))), true, false).toInt(&ok);
    if (ok && d >= 0 && d <= 10) decimali = d;
  }
  const QLocale& it = shared::LocaleItaliano();
  bool ok = false;
  if (operazione == QLatin1String("INEURO")) {
    const double v = it.toDouble(valore, &ok);
    if (!ok) return errore(contenuto);
    // With 193627 as the value the division gives 100, which is then formatted with the requested
    // decimals.
    return shared::FormattaNumero(decimali, false, v / 1936.27);
  }
  if (operazione == QLatin1String("INLETTERE")) {
    QString v = valore;
    // The Italian locale reads a comma as the decimal sign, so the first point is turned into one:
    // "12.50" is read as 12,50.
    const int punto = int(v.indexOf(QLatin1Char('.')));
    if (punto >= 0) v[punto] = QLatin1Char(',');
    const double n = it.toDouble(v, &ok);
    if (!ok) return errore(contenuto);
    return shared::NumeroInLettere(n, false, false);
  }
  // An operation that is not recognised returns the cleaned value unchanged.
  return valore;
}

QString LinguaggioCAT::ValutaData(const QString& parola) {
  if (parola == QLatin1String("DATA-ODIERNA")) return shared::Oggi().toString(QStringLiteral("dd/MM/yyyy"));
  if (parola == QLatin1String("DATA-ODIERNA-ESTESA")) return shared::DataEstesa(shared::Oggi());
  return errore(parola);
}

namespace {
// Built on first use, so the parser can be installed even while other static objects are being
// initialised.
AnalizzatoreFiltri& analizzatore() {
  static AnalizzatoreFiltri a;
  return a;
}
}  // namespace

// One parser serves the whole process. Until it is installed, filtra refuses every filter that is
// not blank, and the loop, count and table markers give their error text.
void ImpostaAnalizzatoreFiltri(AnalizzatoreFiltri a) { analizzatore() = std::move(a); }

// Narrows the dataset in place, so the caller must already hold a StatoDataset. A blank filter
// succeeds and leaves the rows as they are; false means it was not understood or not accepted.
bool LinguaggioCAT::filtra(db::Table& t, const QString& filtro) {
  const QString f = senzaProtezione(filtro).trimmed();
  if (f.isEmpty()) return true;
  // The marker's filter narrows what the caller shows; its values are bound.
  QString letta;
  QVariantList legati;
  if (!analizzatore() || !analizzatore()(f, t.definition(), &letta, &legati)) return false;
  QString condizione = letta;
  // Existing parameters come first and the marker's follow, matching the placeholders in the
  // joined text: "(A = ?) AND (B = ?)" needs A's value before B's. The parentheses keep an OR in
  // either filter from reaching into the other.
  QVariantList valori = t.filterParams();
  if (!t.filter().trimmed().isEmpty()) condizione = QLatin1Char('(') + t.filter() + QStringLiteral(") AND (") + letta + QLatin1Char(')');
  valori += legati;
  return t.setFilter(condizione, valori);
}

QString LinguaggioCAT::ValutaCiclo(const QString& contenuto) {
  const int stella = contenuto.indexOf(QLatin1Char('*'));
  if (stella < 0) return errore(contenuto);
  // The table's name runs from position 6 to the first star; the six characters before it are
  // skipped without a check.
  db::Table* t = datasetDi(contenuto.mid(6, stella - 6));
  // In order: separator, separator before the last row, ending, line-break flag, filter and row
  // text. All six brackets must be there, even when empty.
  const QStringList p = partiQuadre(contenuto.mid(stella + 1), 6);
  if (!t || p.size() < 6) return errore(contenuto);
  // The separators, the flag and the filter are evaluated once, before the filter applies, so
  // field markers in them read the row current outside the loop.
  const QString sep = ValutaTesto(p.at(0)), sepUltimo = ValutaTesto(p.at(1)), fine = ValutaTesto(p.at(2));
  const bool acapo = parolaVera(ValutaTesto(p.at(3)));
  const QString filtro = ValutaTesto(p.at(4));
  StatoDataset stato(*t);
  if (!filtra(*t, filtro)) return errore(contenuto);
  QString r;
  t->first();
  const int n = t->recordCount();
  for (int i = 1; i <= n; ++i) {
    // The row text is evaluated afresh for each record, with the dataset standing on it; this is
    // what makes its field markers change from row to row.
    r += ValutaTesto(p.at(5));
    // With three rows the text is followed by the separator, the last separator and the ending, as
    // in "A, B and C."; a single row gets just the ending. The line break, if requested, follows
    // every row.
    r += i == n ? fine : (i == n - 1 ? sepUltimo : sep);
    if (acapo) r += QStringLiteral("\r\n");
    t->next();
  }
  return r;
}

QString LinguaggioCAT::ValutaContaRecord(const QString& contenuto) {
  const int grado = contenuto.indexOf(QChar(0x00B0));
  if (grado < 0) return errore(contenuto);
  // Same shape as the loop marker, but the name starts at position 12 and a single bracket holds
  // the filter, evaluated before the dataset is touched.
  db::Table* t = datasetDi(contenuto.mid(12, grado - 12));
  const QStringList p = partiQuadre(contenuto.mid(grado + 1), 1);
  if (!t || p.isEmpty()) return errore(contenuto);
  const QString filtro = ValutaTesto(p.at(0));
  StatoDataset stato(*t);
  if (!filtra(*t, filtro)) return errore(contenuto);
  // Counted while the marker's filter is on; the return value is ready before stato restores the
  // dataset.
  return QString::number(t->recordCount());
}

QString LinguaggioCAT::ValutaTabella(const QString& contenuto, shared::SuperficieTesto& s) {
  // The table is written straight into the document at the surface's cursor, so success returns an
  // empty string; text comes back only for errors or missing data.
  const int e = contenuto.indexOf(QLatin1Char('&'));
  const auto mancante = [&]() {
    return contesto_.nomeForm == QLatin1String("ComponiDocumentiVQTForm") ? QStringLiteral("#DATI-MANCANTI#") : errore(contenuto);
  };
  if (e < 0) return mancante();
  const QString nomeTabella = senzaProtezione(ValutaTesto(contenuto.mid(8, e - 8))).trimmed().toUpper();
  db::Table* t = datasetDi(nomeTabella);
  if (!t) return mancante();
  const QStringList p = partiQuadre(contenuto.mid(e + 1));
  if (p.size() < 2) return errore(contenuto);
  bool ok = false;
  // A blank border means 0, but text that is not a whole number is an error.
  const int bordo = p.at(1).trimmed().isEmpty() ? 0 : p.at(1).trimmed().toInt(&ok);
  if (!p.at(1).trimmed().isEmpty() && !ok) return errore(contenuto);
  struct Colonna {
    QString campo, titolo;
    int larghezza = 0, allinea = 0;
    bool totale = false;
    double somma = 0;
  };
  QList<Colonna> colonne;
  // Parts from the third on describe columns as field|title|width|alignment|total. A part without
  // a bar is skipped, one with fewer than five pieces makes the whole marker an error, and further
  // pieces are ignored.
  for (int i = 2; i < p.size(); ++i) {
    if (!p.at(i).contains(QLatin1Char('|'))) continue;
    const QStringList pezzi = p.at(i).split(QLatin1Char('|'));
    if (pezzi.size() < 5) return errore(contenuto);
    Colonna c;
    c.campo = pezzi.at(0).trimmed();
    c.titolo = ValutaTesto(pezzi.at(1));
    const int mm = senzaProtezione(ValutaTesto(pezzi.at(2))).trimmed().toInt(&ok);
    if (!ok) return errore(contenuto);
    // The width must be a whole number; the scaled value is cut, not rounded: 25 gives 1417.5 and
    // so 1417.
    c.larghezza = int(mm * 56.7);
    const QString a = senzaProtezione(ValutaTesto(pezzi.at(3))).trimmed().toUpper();
    // An unknown or blank alignment gives 0.
    c.allinea = a == QLatin1String("DESTRA") ? 1 : a == QLatin1String("CENTRO") ? 2 : a == QLatin1String("GIUSTIFICATO") ? 3 : 0;
    c.totale = parolaVera(ValutaTesto(pezzi.at(4)));
    colonne << c;
  }
  StatoDataset stato(*t);
  if (!filtra(*t, p.at(0))) return errore(contenuto);
  const bool dettagli = nomeTabella == QLatin1String("DETTAGLI");
  bool titoli = false, totali = false;
  // A title row is added if at least one title has text, a totals row if at least one column asks
  // for it. Marks are stripped first, or an empty protected title would count as text.
  for (const Colonna& c : colonne) {
    const QString tt = senzaProtezione(c.titolo);
    titoli = titoli || (!tt.isEmpty() && tt != QLatin1String(" "));
    totali = totali || c.totale;
  }
  // Each discounted row takes a second line for the discount, counted beforehand because the table
  // is created with a fixed number of rows.
  int sconti = 0;
  if (dettagli && t->hasField(QStringLiteral("SCONTO")))
    for (t->first(); !t->eof(); t->next())
      if (std::abs(t->value(QStringLiteral("SCONTO")).toDouble()) > 0.00001) ++sconti;
  // Three records, one of them discounted, with titles and totals make 3 + 1 + 1 + 1 = 6 rows. The
  // tests here must agree with those that write the rows below.
  const int righe = t->recordCount() + (titoli ? 1 : 0) + (totali ? 1 : 0) + sconti;
  // The id is how later calls address this table's cells, so it is not reused, even when nothing
  // is inserted. No records but some titles still give a table with its title row.
  const int id = ++nLastTableID;
  if (righe <= 0 || colonne.isEmpty()) return {};
  s.documento.insertTable(s.cursore, righe, int(colonne.size()), id);
  for (int c = 0; c < colonne.size(); ++c) shared::ImpostaBordiColonnaTX(s, id, c + 1, colonne[c].larghezza, 15, bordo);
  int riga = 1;
  if (titoli) {
    for (int c = 0; c < colonne.size(); ++c)
      shared::ScriviCellaTabellaTX(s, id, riga, c + 1, colonne[c].allinea, 15, bordo, colonne[c].titolo);
    ++riga;
  }
  const auto decimali = [&](const QString& campo) { return decimaliTipo(t->fieldType(campo), scalaCampo(*t, campo)); };
  // The bound on riga keeps writing within the rows created above.
  for (t->first(); !t->eof() && riga <= righe; t->next()) {
    const double sconto = dettagli ? t->value(QStringLiteral("SCONTO")).toDouble() : 0;
    // The same threshold as in the count, so the extra line is written for the rows that were
    // counted.
    const bool scontata = dettagli && std::abs(sconto) > 0.00001;
    for (int c = 0; c < colonne.size(); ++c) {
      Colonna& col = colonne[c];
      QString testo;
      if (t->hasField(col.campo) && !campoPassword(col.campo)) {
        const QChar tipo = t->fieldType(col.campo);
        QString campo = col.campo;
        // A discounted row shows the gross amount in the net column, because the discount gets its
        // own line beneath. With gross 1000, SCONTO 100 and net 900, the lines show 1000 and -100.
        if (scontata && col.campo == QLatin1String("COMPENSONETTO") && t->hasField(QStringLiteral("COMPENSOLORDO")))
          campo = QStringLiteral("COMPENSOLORDO");
        testo = tipoNumerico(tipo) ? shared::FormattaNumero(decimali(col.campo), false, t->value(campo).toDouble())
                                   : testoCampo(*t, campo, 2);
        if (!text::isRtf(testo)) testo = letterale(testo);
        // Sums the column's own field, not the gross one shown in its place, so the row above adds
        // 900 to the total.
        if (col.totale && tipoNumerico(tipo)) col.somma += t->value(col.campo).toDouble();
      } else {
        // A column that names no field of the table, or a password field, has its text evaluated
        // for each row; a counter marker can number the rows this way.
        testo = ValutaTesto(col.campo);
      }
      shared::ScriviCellaTabellaTX(s, id, riga, c + 1, col.allinea, 15, bordo, testo);
    }
    ++riga;
    if (scontata) {
      const double lordo = t->value(QStringLiteral("COMPENSOLORDO")).toDouble();
      // The percentage is taken on the gross less ONORARIOVACAZIONE: with 1200, 200 and SCONTO
      // 100, the base is 1000 and the text says 10%. A base near zero leaves the percentage out,
      // avoiding a division by zero.
      const double base = lordo - t->value(QStringLiteral("ONORARIOVACAZIONE")).toDouble();
      const int dl = decimali(QStringLiteral("COMPENSOLORDO"));
      for (int c = 0; c < colonne.size(); ++c) {
        QString testo;
        if (colonne[c].campo == QLatin1String("COMPENSONETTO")) {
          testo = shared::FormattaNumero(decimali(QStringLiteral("COMPENSONETTO")), false, -sconto);
        } else if (colonne[c].campo == QLatin1String("DESCRIZIONE")) {
          // A negative SCONTO is an increase: the wording changes, and the amount, printed with
          // its sign reversed, appears as positive.
          testo = sconto > 0 ? QStringLiteral("Sconto") : QStringLiteral("Aumento");
          if (std::abs(base) > 0.00001)
            testo += QStringLiteral(" pari al ") + shared::FormattaNumeroNonZero(dl, std::abs(sconto * 100 / base)) +
                     QStringLiteral("% di € ") + shared::FormattaNumeroNonZero(dl, base);
          testo += QStringLiteral(" relativamente agli onorari a percentuale e/o a misura e/o a discrezione");
          const QString desc = t->text(QStringLiteral("DESCSCONTO"));
          if (!desc.isEmpty()) testo += QStringLiteral(".\r\n") + letterale(desc);
        } else {
          // Other columns stay empty on the discount line.
          continue;
        }
        shared::ScriviCellaTabellaTX(s, id, riga, c + 1, colonne[c].allinea, 15, bordo, testo);
      }
      ++riga;
    }
  }
  if (totali) {
    for (int c = 0; c < colonne.size(); ++c) {
      const Colonna& col = colonne[c];
      if (!col.totale || !t->hasField(col.campo) || !tipoNumerico(t->fieldType(col.campo))) continue;
      // By now riga points at the row reserved for totals. Rounding to 4 decimals first removes
      // the small binary errors gathered while summing.
      shared::ScriviCellaTabellaTX(s, id, riga, c + 1, col.allinea, 15, bordo,
                                   shared::FormattaNumero(decimali(col.campo), false, shared::Arrotonda(4, col.somma)));
    }
  }
  return {};
}

// ---- inline tags ----

namespace {

struct Coppia {
  // -1 stands for a tag not found.
  int apre = -1, chiude = -1;
};

// Raw text has one character for each cursor position, so an index found in it can be used
// directly with setPosition.
QString testoGrezzo(const QTextDocument& d) { return d.toRawText(); }

}  // namespace

// Everything after the removed stretch moves left, so callers delete from the end backwards or
// read the text again.
void LinguaggioCAT::cancella(QTextDocument& d, int posizione, int lunghezza) {
  QTextCursor c(&d);
  c.setPosition(posizione);
  c.setPosition(posizione + lunghezza, QTextCursor::KeepAnchor);
  c.removeSelectedText();
}

void LinguaggioCAT::ApplicaTagFormato(shared::SuperficieTesto& superficie) {
  // Only the body is formatted. Tags are sought outside literal values, so this must run while the
  // protection marks are still in the text.
  QTextDocument& d = superficie.documento.body();
  struct Stile {
    const char* apre;
    const char* chiude;
    int tipo;  // 0 bold, 1 underline, 2 italic
  };
  // All these tags are 13 characters long, the length used for the search steps and deletions
  // below; a tag of another length would break both.
  static const Stile stili[] = {{"/CATTAGINIBLD", "/CATTAGENDBLD", 0},
                                {"/CATTAGINIUND", "/CATTAGENDUND", 1},
                                {"/CATTAGINIITA", "/CATTAGENDITA", 2}};
  for (const Stile& st : stili) {
    const QString t = testoGrezzo(d);
    const QString a = QLatin1String(st.apre), z = QLatin1String(st.chiude);
    QList<Coppia> coppie;
    // A closing tag serves one opening tag. With two nested pairs, the first opening takes the
    // first closing and the second the next; the two ranges overlap and together cover the whole
    // stretch.
    QSet<int> usate;
    for (int i = trovaFuori(t, a, 0); i >= 0; i = trovaFuori(t, a, i + 13)) {
      Coppia c{i, -1};
      for (int j = trovaFuori(t, z, i); j >= 0; j = trovaFuori(t, z, j + 13))
        if (!usate.contains(j)) {
          c.chiude = j;
          usate.insert(j);
          break;
        }
      coppie << c;
    }
    QList<std::pair<int, int>> tagli;
    for (const Coppia& c : coppie) {
      if (c.chiude >= 0) {
        QTextCursor cur(&d);
        cur.setPosition(c.apre);
        cur.setPosition(c.chiude, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        if (st.tipo == 0) f.setFontWeight(QFont::Bold);
        if (st.tipo == 1) f.setFontUnderline(true);
        if (st.tipo == 2) f.setFontItalic(true);
        // Merging changes just the one attribute and keeps font, colour and other styles. It moves
        // no text, so deletions can wait until all pairs are formatted.
        cur.mergeCharFormat(f);
        tagli.append({c.chiude, 13});
      }
      // An opening tag with no closing one is removed as well, without formatting anything.
      tagli.append({c.apre, 13});
    }
    // From the last position to the first, so that a deletion does not shift those still to be
    // made.
    std::sort(tagli.begin(), tagli.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    for (const auto& [p, n] : tagli) cancella(d, p, n);
  }
  // Colours.
  {
    const QString a = QStringLiteral("/CATTAGINICOL:");
    int da = 0;
    while (true) {
      // The text is read again on every turn, because the previous turn's deletions moved the
      // positions.
      const QString t = testoGrezzo(d);
      const int i = trovaFuori(t, a, da);
      if (i < 0) break;
      const int ct = t.indexOf(QStringLiteral("/COLTAG"), i);
      if (ct < 0) {
        // With no end to the colour number, just the 14 fixed characters of the tag are dropped,
        // so the loop can't meet the same tag again.
        cancella(d, i, 14);
        da = i;
        continue;
      }
      const QString colore = t.mid(i + 14, ct - i - 14);
      // The closing tag must carry the same number, so in nested colours the outer one does not
      // end at the inner one's close.
      const QString fine = QStringLiteral("/CATTAGENDCOL:") + colore + QStringLiteral("/COLTAG");
      const int c = trovaFuori(t, fine, i);
      bool ok = false;
      const qint64 valore = colore.toLongLong(&ok);
      if (c >= 0) {
        // A number outside this range is reported and no colour is applied, but both tags are
        // still removed.
        if (ok && valore >= 0 && valore <= 0xFFFFFF) {
          QTextCursor cur(&d);
          cur.setPosition(i);
          cur.setPosition(c, QTextCursor::KeepAnchor);
          QTextCharFormat f;
          f.setForeground(shared::ColoreDaWindows(valore));
          cur.mergeCharFormat(f);
        } else {
          shared::MessaggioErrore(QStringLiteral("Colore non valido =") + colore);
        }
        // The closing tag goes first: it lies further on, so the position of the opening one stays
        // valid.
        cancella(d, c, int(fine.size()));
      }
      // The tag's length is 14 for its start, 7 for "/COLTAG" and the digits between. The search
      // then resumes at the same place, so an inner colour is applied later and prevails over the
      // outer.
      cancella(d, i, 21 + int(colore.size()));
      da = i;
    }
  }
  // Pictures of the calling form's picture fields.
  {
    const QString a = QStringLiteral("/CATTAGINIIMG"), z = QStringLiteral("/CATTAGENDIMG");
    int da = 0;
    while (true) {
      const QString t = testoGrezzo(d);
      const int i = trovaFuori(t, a, da);
      if (i < 0) break;
      const int c = trovaFuori(t, z, i);
      if (c < 0) {
        cancella(d, i, 13);
        da = i;
        continue;
      }
      const QString nome = senzaProtezione(t.mid(i + 13, c - i - 13)).trimmed().toUpper();
      // Tags and name are removed before the field is looked up, so a picture that can't be
      // resolved or decoded leaves no trace in the text.
      cancella(d, c, 13);
      cancella(d, i, 13 + (c - i - 13));
      da = i;
      const int punto = nome.indexOf(QLatin1Char('.'));
      if (punto < 0) continue;
      const RigaDizionario* r = riga(nome.left(punto), nome.mid(punto + 1));
      if (!r) continue;
      db::Table* tab = componente(r->componente.isEmpty() ? QStringLiteral("Table") + r->tabella : r->componente);
      if (!tab || !tab->isActive() || !tab->hasField(r->campo)) continue;
      QImage img;
      // The bytes are read now, from the row on which the dataset stands at this moment, not when
      // the marker was evaluated.
      if (!img.loadFromData(tab->value(r->campo).toByteArray())) continue;
      QTextCursor cur(&d);
      cur.setPosition(i);
      text::TextDocument::insertImage(cur, img);
    }
  }
}

// The last step on the document. Without the marks, markers and tags that came from field values
// could no longer be told from real ones, so nothing should be evaluated or formatted after this.
void LinguaggioCAT::TogliProtezioni(shared::SuperficieTesto& superficie) {
  for (QTextDocument* d : {&superficie.documento.body(), &superficie.documento.header(), &superficie.documento.footer()}) {
    const QString t = d->toRawText();
    // Goes backwards, so each one-character deletion leaves the indexes still to be visited in
    // step with the text read at the start.
    for (int i = int(t.size()) - 1; i >= 0; --i)
      if (t.at(i) == InizioLetterale || t.at(i) == FineLetterale) cancella(*d, i, 1);
  }
}

}  // namespace office
