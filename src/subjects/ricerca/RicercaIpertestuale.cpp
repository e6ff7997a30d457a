/*
 * Turns a typed text into a linked report by searching the words across subjects, register,
 * practices, agenda, to-do items and roles. EseguiRicerca filters the words, lets one Ricerca
 * object run the queries, and hands that same object to componi, which may query again for
 * subjects and logins while a Compositore writes paragraphs and counts characters. That count
 * gives each title its 1-based position, so whatever adds text must go through the Compositore.
 * ScriviCollegamenti then stores the positions in a memory table and CollegamentoIn looks a
 * character up there. The contacts factory and the common words are process-wide state, read at
 * each search.
 */
#include "subjects/ricerca/RicercaIpertestuale.h"

#include "platform/db/Dialect.h"
#include "platform/db/FullText.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"

#include <QDateTime>
#include <algorithm>
#include <QSet>

namespace subjects::ricerca {

namespace {

// Kept inside a function so that it exists from the first call on, even if the factory is
// registered while other static objects are still being built.
ComposizioneContattiFn& contatti() {
  static ComposizioneContattiFn fn;
  return fn;
}

// Holds the words in lower case; lookups must lower the case of their word too.
QSet<QString>& paroleVuote() {
  static QSet<QString> s;
  return s;
}

// Both subject queries select this same list, so a row looks alike however it was found. The
// report needs COGNOME_RAGSOC, NOME and CODICE from it; the whole row is also handed to the
// contacts function.
const char* const kCampiSoggetto =
    "COGNOME_RAGSOC,NOME,NOTE,LEGALI,LDINAS,LDIRES,LSEDELEG,LSEDEOPE,IDIRES,ISEDELEG,ISEDEOPE,TESTOLIBERO1,"
    "TESTOLIBERO2,TESTOLIBERO3,TESTOLIBERO4,TESTOLIBERO5,TELUFF1,TELUFF2,TELUFF3,FAXUFF,TELABI1,TELABI2,CELLULARE1,"
    "CELLULARE2,EMAIL1,EMAIL2,CONTATTOSKYPE,PEC,NATURA,CODFIS,CODICE,SESSO,PDINAS,DDINAS,PDIRES,NCIVICODIRES,"
    "PSEDELEG,NCIVICOSEDELEG,PSEDEOPE,NCIVICOSEDEOPE,TRIBUNALE,REGIMP,REA,PIVA";

// The pair "\r\n" goes first: replaced one character at a time it would leave two spaces, where
// "a\r\nb" must give "a b".
QString senzaACapo(QString t) {
  t.replace(QLatin1String("\r\n"), QLatin1String(" "));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return t;
}

// NULL and text that is not a number both give 0, which the code below reads as "no subject".
qint64 intero(const Riga& r, const char16_t* campo) { return r.value(campo).toLongLong(); }

// One search: the definitions of the searched tables, the conditions, the results.
class Ricerca {
 public:
  // The session is held by reference and must outlive the object; words and scope are copied.
  Ricerca(db::Session& s, const QStringList& parole, const Ambito& a) : s_(s), parole_(parole), ambito_(a) {}

  bool esegui(QString* e) {
    // Must come before the first condition, which is built from these definitions.
    definizioni();
    // Subjects.
    QVariantList v;
    // The values of the condition land in v in the same step that writes its placeholders, so v
    // has to be empty here and is cleared before each later search that reuses it.
    QString w = condizione("SOGGETTI", QStringLiteral("S"), parole_, &v);
    if (!cerca(QStringLiteral("SELECT %1 FROM SOGGETTI S WHERE %2").arg(QLatin1String(kCampiSoggetto), w), v,
               QStringLiteral("COGNOME_RAGSOC, NOME, CODICE"), &soggetti, e))
      return false;
    // Register entries.
    v.clear();
    w = condizione("REGISTRO", QStringLiteral("R"), parole_, &v);
    if (!cerca(QStringLiteral("SELECT R.* FROM REGISTRO R WHERE ") + w, v, QStringLiteral("IDUNICO"), &registro, e))
      return false;
    // Practices, and their properties that hold every word.
    if (ambito_.pratiche) {
      QVariantList vp;
      // One group for each word, joined with AND: a practice is found when every word is in the
      // practice itself or in one of its properties. With the words "tetto" and "Alba", a practice
      // that has "tetto" in its own text and "Alba" in a property is found, though neither record
      // holds both.
      QStringList gruppi;
      for (const QString& p : parole_)
        gruppi << QStringLiteral("(%1 OR EXISTS (SELECT 1 FROM IMMOBILI I WHERE I.IDPRATICA = P.IDUNICO AND %2))")
                      .arg(condizione("PRATICHE", QStringLiteral("P"), {p}, &vp), condizione("IMMOBILI", QStringLiteral("I"), {p}, &vp));
      const QString dovePratiche = gruppi.join(QStringLiteral(" AND "));
      if (!cerca(QStringLiteral("SELECT P.* FROM PRATICHE P WHERE ") + dovePratiche, vp, QStringLiteral("IDUNICO"), &pratiche, e))
        return false;
      // The properties of the practices found: the practices' condition again, then the words.
      v = vp;
      w = condizione("IMMOBILI", QStringLiteral("I"), parole_, &v);
      // Without practices there is nothing to attach a property to, and the query is spared. A
      // practice found through words spread over several records may well have no property in this
      // result, since here one property must hold them all.
      if (!pratiche.isEmpty() &&
          !cerca(QStringLiteral("SELECT I.* FROM IMMOBILI I WHERE I.IDPRATICA IN (SELECT P.IDUNICO FROM PRATICHE P WHERE %1) AND %2")
                     .arg(dovePratiche, w),
                 v, QStringLiteral("IDPRATICA, ORDINE, IDUNICO"), &immobili, e))
        return false;
    }
    // Agenda: the user's events, and with right 14 the others' that are not private.
    v.clear();
    w = condizione("SCHEDULER", QStringLiteral("E"), parole_, &v);
    // The user's code is added after the words' values because its placeholder follows theirs in
    // the statement; the value for PRIVATE comes last for the same reason.
    v << ambito_.utente;
    QString chi = QStringLiteral("E.RESOURCEID = ?");
    if (ambito_.agendaAltri) {
      // A NULL in PRIVATE counts as not private; the equality test alone would drop those rows, as
      // a comparison with NULL is never true in SQL.
      chi = QStringLiteral("(E.RESOURCEID = ? OR E.PRIVATE IS NULL OR E.PRIVATE = ?)");
      v << false;
    }
    if (!cerca(QStringLiteral("SELECT E.* FROM SCHEDULER E WHERE %1 AND %2").arg(w, chi), v, QStringLiteral("START, ID"), &eventi, e))
      return false;
    // The user's own to-do items.
    v.clear();
    w = condizione("TODOLIST", QStringLiteral("T"), parole_, &v);
    // Unlike the agenda, no right widens this search to the items of other users.
    v << ambito_.utente;
    if (!cerca(QStringLiteral("SELECT T.* FROM TODOLIST T WHERE %1 AND T.IDUTENTE = ?").arg(w), v, QStringLiteral("IDUNICO"),
               &attivita, e))
      return false;
    // Roles.
    v.clear();
    w = condizione("RUOLI", QStringLiteral("A"), parole_, &v);
    return cerca(QStringLiteral("SELECT A.* FROM RUOLI A WHERE ") + w, v, QStringLiteral("IDUNICO"), &ruoli, e);
  }

  bool vuota() const {
    // The properties are left out of the test because they are searched only after some practice
    // was found, so they can't be the sole result.
    return soggetti.isEmpty() && registro.isEmpty() && pratiche.isEmpty() && eventi.isEmpty() && attivita.isEmpty() &&
           ruoli.isEmpty();
  }

  // Subjects by code, into the subjects' memory table again.
  bool soggettiDi(const QList<qint64>& codici, QVector<Riga>* out, QString* e) {
    out->clear();
    // An empty list would write "IN ()", which is not standard SQL; no codes simply means no rows,
    // and that is a success.
    if (codici.isEmpty()) return true;
    QVariantList v;
    for (qint64 c : codici) v << c;
    // One placeholder for each code: three codes give "?,?,?".
    const QString segni = QStringList(codici.size(), QStringLiteral("?")).join(QLatin1Char(','));
    return cerca(QStringLiteral("SELECT %1 FROM SOGGETTI S WHERE CODICE IN (%2)").arg(QLatin1String(kCampiSoggetto), segni), v,
                 QStringLiteral("COGNOME_RAGSOC, NOME, CODICE"), out, e);
  }

  // The user of an agenda's owner, by code ("" when none).
  QString login(qint64 codice) {
    // An owner without a user is remembered as well, as an empty text, so many events of one owner
    // cost a single query.
    const auto it = login_.constFind(codice);
    if (it != login_.constEnd()) return *it;
    const QVariant l = db::scalar(s_, QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE CODICE = ? AND UTENTI = ?"),
                                  {codice, QStringLiteral("SI")});
    const QString t = l.isValid() && !l.isNull() ? l.toString() : QString();
    login_.insert(codice, t);
    return t;
  }

  // The rows as read, which componi groups and orders into sections. They stay valid as long as
  // this object does.
  QVector<Riga> soggetti, registro, pratiche, immobili, eventi, attivita, ruoli;

 private:
  // The searched tables as the session keeps them (read from the catalogue once, not
  // at every search). A table the archive lacks has no full-text fields: only its own
  // search, if it runs, fails.
  void definizioni() {
    for (const char* t : {"SOGGETTI", "REGISTRO", "PRATICHE", "IMMOBILI", "SCHEDULER", "TODOLIST", "RUOLI"}) {
      db::TableDef d;
      // A failed lookup may have filled part of the definition, so it is replaced with an empty
      // one; the name is set afterwards in both cases.
      if (!s_.describeTable(QLatin1String(t), &d)) d = db::TableDef{};
      d.name = QLatin1String(t);
      def_.insert(d.name, d);
    }
  }
  QString condizione(const char* tabella, const QString& alias, const QStringList& parole, QVariantList* v) const {
    // The definition is found by name, so the table passed here has to be one of those loaded by
    // definizioni; another name would give an empty definition.
    return s_.dialect().fullTextMatch(def_.value(QLatin1String(tabella)), alias, parole, v);
  }
  // The rows of one search, in the report's order. They stay in the search's own
  // memory: making a memory table for each result and dropping it again costs more
  // than the search itself, and no one else reads them.
  bool cerca(const QString& sql, const QVariantList& v, const QString& ordine, QVector<Riga>* out, QString* e) {
    out->clear();
    db::Query q(&s_);
    // The order is appended as text, so the statement passed in must end with its WHERE clause,
    // and the order must be a fixed list of columns, not user input.
    q.setSql(sql + QStringLiteral(" ORDER BY ") + ordine);
    for (const QVariant& x : v) q.addBind(x);
    if (!q.open(e)) return false;
    // One map from field name to column index is shared by all the rows of the result, instead of
    // a copy in each.
    auto nomi = QSharedPointer<Riga::Nomi>::create();
    const QStringList campi = q.fieldNames();
    for (int i = 0; i < campi.size(); ++i) nomi->insert(campi.at(i), i);
    for (; !q.eof(); q.next()) out->append(Riga(nomi, q.row()));
    // The loop also ends when reading breaks off halfway. Without this check a cut result would
    // pass for a complete one; on failure the rows read so far stay in out and must not be used.
    if (!q.lastError().isEmpty()) {
      if (e) *e = q.lastError();
      return false;
    }
    return true;
  }

  db::Session& s_;
  QStringList parole_;
  Ambito ambito_;
  QHash<QString, db::TableDef> def_;
  // Logins already asked for, by subject code; it lives for one search, so a changed login shows
  // at the next one.
  QHash<qint64, QString> login_;
};

// Writes the report: each entry's title linked to its record.
class Compositore {
 public:
  explicit Compositore(const QStringList& parole) : parole_(parole) {
    // Folded once here because each title and detail of the report is highlighted with the same
    // words. The two lists go by index and must keep the same length and order.
    for (const QString& w : parole_) piegate_ << w.toCaseFolded();
  }

  // "- " + title + joint + detail, and one or two paragraph marks.
  void voce(const QString& titolo, const QString& giunto, const QString& dettaglio, int tipo, qint64 id, bool rientro,
            bool doppio) {
    Paragrafo p;
    p.rientro = rientro;
    p.tratti.reserve(4);
    p.tratti.append(Tratto{QStringLiteral("- ")});
    // The count still stands at the end of the previous paragraph, because only chiudi moves it.
    // The dash and the space take two characters and positions start from 1, hence 3: in an empty
    // report the title "ID: 7" covers characters 3 to 7.
    const qint64 inizio = lunghezza_ + 3;
    // An empty title gets no link, so every link has a length and no two share a position, which
    // the primary key of the links table relies on. The length is taken before highlighting, which
    // writes over its matches character for character.
    if (!titolo.isEmpty()) r.collegamenti.append(Collegamento{inizio, titolo.size(), tipo, id});
    aggiungi(p, Evidenzia(titolo, parole_, piegate_, Stile::Titolo));
    aggiungi(p, {Tratto{giunto}});
    aggiungi(p, Evidenzia(dettaglio, parole_, piegate_, Stile::Normale));
    chiudi(p, doppio);
  }
  void riga(const QString& testo, bool doppio) {
    Paragrafo p;
    // These lines carry no link, so they need no position, but they go through chiudi all the same
    // to keep the count right for the titles after them.
    p.rientro = true;
    p.tratti = Evidenzia(testo, parole_, piegate_, Stile::Normale);
    chiudi(p, doppio);
  }
  void intestazione(const QString& testo) {
    Paragrafo p;
    p.tratti.append(Tratto{testo, Stile::Grassetto});
    // A heading is always followed by an empty paragraph.
    chiudi(p, true);
  }

  Resoconto r;

 private:
  // Runs of plain text in the same style one after the other make one run: fewer to
  // write into the document.
  static void aggiungi(Paragrafo& p, const QVector<Tratto>& tratti) {
    for (const Tratto& t : tratti) {
      if (t.testo.isEmpty()) continue;
      // The pointer is good only until the next append, which may move the runs; it is therefore
      // fetched again at each turn.
      Tratto* ultimo = p.tratti.isEmpty() ? nullptr : &p.tratti.last();
      // Highlighted runs are never merged, and a change of style starts a new run. After a title,
      // the joint ". " opens a plain run and an unhighlighted detail is added to it.
      if (ultimo && !ultimo->evidenziato && !t.evidenziato && ultimo->stile == t.stile) ultimo->testo += t.testo;
      else p.tratti.append(t);
    }
  }
  void chiudi(Paragrafo& p, bool doppio) {
    // Counted before the paragraph is moved away, when its runs are still there. The text "- ID:
    // 7. abc" has 12 characters; with two paragraph marks the count goes from 0 to 14, and the
    // next title starts at 17.
    for (const Tratto& t : p.tratti) lunghezza_ += t.testo.size();
    r.paragrafi.append(std::move(p));
    ++lunghezza_;
    if (doppio) {
      // The second mark is an empty paragraph, shown as a blank line.
      r.paragrafi.append(Paragrafo{});
      ++lunghezza_;
    }
  }
  QStringList parole_, piegate_;
  qint64 lunghezza_ = 0;  // of the plain text written so far
};

// The space is added even when a part is missing, so the title is never empty and the subject
// always gets its link.
QString titoloSoggetto(const Riga& s) { return Testo(s, u"COGNOME_RAGSOC").trimmed() + QLatin1Char(' ') + Testo(s, u"NOME"); }

QString testoRuolo(const Riga& a) {
  // The dash is written here because riga, unlike voce, adds none. A full line reads "- Anna
  // (socio), tel. 123, cell. 456, e-mail x"; an empty field leaves out its label as well.
  QString t = QStringLiteral("- ") + Testo(a, u"NOMINATIVO");
  if (!Testo(a, u"RUOLO").isEmpty()) t += QStringLiteral(" (") + Testo(a, u"RUOLO") + QLatin1Char(')');
  if (!Testo(a, u"TELEFONO").isEmpty()) t += QStringLiteral(", tel. ") + Testo(a, u"TELEFONO");
  if (!Testo(a, u"CELLULARE").isEmpty()) t += QStringLiteral(", cell. ") + Testo(a, u"CELLULARE");
  if (!Testo(a, u"EMAIL").isEmpty()) t += QStringLiteral(", e-mail ") + Testo(a, u"EMAIL");
  return t;
}

// The end-character tests of the practice detail apply only to a text that is not empty.
void seNonFinisce(QString& t, QChar c) {
  if (!t.isEmpty() && !t.endsWith(c)) t += c;
}

QString dettaglioPratica(const Riga& p, const QVector<Riga>& immobili) {
  // Each part starts with its own space and asks for the punctuation it needs before itself, so
  // any part can be missing; the leading space goes with the final trim. "Tetto", "Alba", "CN",
  // "Via Roma 1" and the note "urgente" give "Tetto Immobile sito in Alba (CN), Via Roma 1. Note:
  // urgente".
  QString d;
  if (!Testo(p, u"DESCRIZIONEBREVE").isEmpty()) d += QLatin1Char(' ') + Testo(p, u"DESCRIZIONEBREVE");
  if (!Testo(p, u"DESCRIZIONEESTESA").isEmpty()) d += QStringLiteral(" (") + senzaACapo(Testo(p, u"DESCRIZIONEESTESA")) + QStringLiteral(").");
  if (!Testo(p, u"COMUNEIMMOBILE").isEmpty()) {
    d += QStringLiteral(" Immobile sito in ") + Testo(p, u"COMUNEIMMOBILE");
    // The province is written only inside the municipality's part: without a municipality it is
    // not shown.
    if (!Testo(p, u"PROVINCIAIMMOBILE").isEmpty()) d += QStringLiteral(" (") + Testo(p, u"PROVINCIAIMMOBILE") + QLatin1Char(')');
  }
  if (!Testo(p, u"FRAZIONEIMMOBILE").isEmpty()) {
    seNonFinisce(d, QLatin1Char(','));
    d += QStringLiteral(" Frazione ") + Testo(p, u"FRAZIONEIMMOBILE");
  }
  if (!Testo(p, u"INDIRIZZOIMMOBILE").isEmpty()) {
    seNonFinisce(d, QLatin1Char(','));
    d += QLatin1Char(' ') + Testo(p, u"INDIRIZZOIMMOBILE");
  }
  if (!Testo(p, u"NOTE").isEmpty()) {
    seNonFinisce(d, QLatin1Char('.'));
    d += QStringLiteral(" Note: ") + Testo(p, u"NOTE");
  }
  if (!immobili.isEmpty()) {
    seNonFinisce(d, QLatin1Char('.'));
    d += QStringLiteral(" Immobili della pratica:");
    for (int n = 0; n < immobili.size(); ++n) {
      const Riga& i = immobili.at(n);
      d += QStringLiteral(" (%1) ").arg(n + 1);
      if (!Testo(i, u"COMUNE").isEmpty()) d += QStringLiteral("Comune di ") + Testo(i, u"COMUNE");
      if (!Testo(i, u"UBICAZIONE").isEmpty()) {
        seNonFinisce(d, QLatin1Char('.'));
        d += Testo(i, u"UBICAZIONE");
      }
      static const std::pair<const char16_t*, const char*> kCatasto[] = {{u"FOGLIO", " Foglio "}, {u"MAPPALE", " Mappale "}, {u"SUB", " Sub. "}};
      for (const auto& c : kCatasto)
        if (!Testo(i, c.first).isEmpty()) {
          seNonFinisce(d, QLatin1Char(','));
          d += QLatin1String(c.second) + Testo(i, c.first);
        }
      // The last property closes with a full stop, the others with a semicolon, unless the text
      // already ends with that character.
      seNonFinisce(d, n + 1 == immobili.size() ? QLatin1Char('.') : QLatin1Char(';'));
    }
  }
  return d.trimmed();
}

QVector<Riga> di(const QVector<Riga>& righe, qint64 soggetto) {
  QVector<Riga> out;
  // The rows keep the order of the query, so a subject's entries come out by IDUNICO.
  for (const Riga& r : righe)
    if (intero(r, u"IDSOGGETTO") == soggetto) out.append(r);
  return out;
}

// A subject's title and contacts.
void voceSoggetto(Compositore& c, const Riga& s, const ContattiSoggettoFn& contatti) {
  // With no contacts function the detail is empty and adds no run; the title and its link are
  // written anyway.
  c.voce(titoloSoggetto(s), QString(), contatti ? contatti(s).trimmed() : QString(), TipoLink::Soggetto, intero(s, u"CODICE"),
         false, true);
}

// A subject, then its register entries and (in section 1) its roles.
void soggettoConVoci(Compositore& c, const Riga& s, const ContattiSoggettoFn& contatti, const QVector<Riga>& voci,
                     const QVector<Riga>& ruoli) {
  voceSoggetto(c, s, contatti);
  // Only the last entry of the group closes with a blank line: of three entries, the first two end
  // with one mark and the third with two. The roles below follow the same rule on their own.
  for (int i = 0; i < voci.size(); ++i)
    c.voce(QStringLiteral("ID: %1").arg(intero(voci.at(i), u"IDUNICO")), QStringLiteral(". "),
           senzaACapo(Testo(voci.at(i), u"DESCRIZIONE")).trimmed(), TipoLink::Registro, intero(voci.at(i), u"IDUNICO"), true,
           i + 1 == voci.size());
  for (int i = 0; i < ruoli.size(); ++i) c.riga(testoRuolo(ruoli.at(i)), i + 1 == ruoli.size());
}

// The codes of the rows' subjects not among `noti`, in order; whether any row has no subject.
QList<qint64> altriSoggetti(const QVector<Riga>& righe, const QSet<qint64>& noti) {
  QList<qint64> out;
  for (const Riga& r : righe) {
    const qint64 c = intero(r, u"IDSOGGETTO");
    // Each code is taken once, at its first appearance: rows of subjects 5, 0, 7, 5 with 7 already
    // known give just 5.
    if (c != 0 && !noti.contains(c) && !out.contains(c)) out.append(c);
  }
  return out;
}

QSet<qint64> codici(const QVector<Riga>& soggetti) {
  QSet<qint64> out;
  for (const Riga& s : soggetti) out.insert(intero(s, u"CODICE"));
  return out;
}

// Rows whose subject is not among the listed ones: no subject, or one that is gone.
QVector<Riga> senzaSoggetto(const QVector<Riga>& righe, const QSet<qint64>& elencati, const QSet<qint64>& esistenti) {
  QVector<Riga> out;
  for (const Riga& r : righe) {
    const qint64 c = intero(r, u"IDSOGGETTO");
    // A code that is not zero can still belong to no one: soggettiDi returns no row for a deleted
    // subject, and without the second test its entries would appear nowhere in the report.
    if (c == 0 || (!elencati.contains(c) && !esistenti.contains(c))) out.append(r);
  }
  return out;
}

bool componi(Ricerca& x, const QStringList& parole, Resoconto* out, QString* e) {
  // The report is built in this local object and moved out at the very end, so a failed query
  // leaves *out as it was.
  Compositore c(parole);
  // About two paragraphs for each row found, one link for each.
  const qsizetype righe = x.soggetti.size() + x.registro.size() + x.ruoli.size() + x.pratiche.size() + x.eventi.size() +
                          x.attivita.size();
  c.r.paragrafi.reserve(2 * righe + 16);
  c.r.collegamenti.reserve(righe);
  // The factory is called once for each report and the function it gives serves all the subjects;
  // with no factory registered the function is empty, which voceSoggetto allows for.
  const ContattiSoggettoFn descrizioni = contatti() ? contatti()() : ContattiSoggettoFn();
  // 1. The subjects found, with their entries and roles.
  const QSet<qint64> trovati = codici(x.soggetti);
  for (const Riga& s : x.soggetti) {
    const qint64 k = intero(s, u"CODICE");
    soggettoConVoci(c, s, descrizioni, di(x.registro, k), di(x.ruoli, k));
  }
  // 2. Register entries of other subjects, then those of none.
  QVector<Riga> altri;
  // These subjects don't match the words themselves, only their register entries do, so they have
  // to be fetched by code. They come back ordered by name, not in the order of the entries.
  if (!x.soggettiDi(altriSoggetti(x.registro, trovati), &altri, e)) return false;
  // No roles are passed here: roles of subjects outside section 1 belong to section 3.
  for (const Riga& s : altri) soggettoConVoci(c, s, descrizioni, di(x.registro, intero(s, u"CODICE")), {});
  const QVector<Riga> sciolte = senzaSoggetto(x.registro, trovati, codici(altri));
  if (!sciolte.isEmpty()) {
    c.intestazione(QStringLiteral("PROTOCOLLI NON ASSOCIATI AD ALCUN SOGGETTO"));
    for (int i = 0; i < sciolte.size(); ++i)
      c.voce(QStringLiteral("ID: %1").arg(intero(sciolte.at(i), u"IDUNICO")), QStringLiteral(". "),
             senzaACapo(Testo(sciolte.at(i), u"DESCRIZIONE")).trimmed(), TipoLink::Registro, intero(sciolte.at(i), u"IDUNICO"),
             true, i + 1 == sciolte.size());
  }
  // 3. Roles of subjects not listed in section 1, then those of none.
  QVector<Riga> conRuoli;
  // Only the subjects of section 1 are excluded. One already listed in section 2 for a register
  // entry is listed again here if it also has a matching role.
  if (!x.soggettiDi(altriSoggetti(x.ruoli, trovati), &conRuoli, e)) return false;
  for (const Riga& s : conRuoli) {
    const QVector<Riga> suoi = di(x.ruoli, intero(s, u"CODICE"));
    voceSoggetto(c, s, descrizioni);
    for (int i = 0; i < suoi.size(); ++i) c.riga(QLatin1Char(' ') + testoRuolo(suoi.at(i)), i + 1 == suoi.size());
  }
  const QVector<Riga> ruoliSciolti = senzaSoggetto(x.ruoli, trovati, codici(conRuoli));
  if (!ruoliSciolti.isEmpty()) {
    c.intestazione(QStringLiteral("RUOLI NON ASSOCIATI AD ALCUN SOGGETTO"));
    for (int i = 0; i < ruoliSciolti.size(); ++i) c.riga(QLatin1Char(' ') + testoRuolo(ruoliSciolti.at(i)), i + 1 == ruoliSciolti.size());
  }
  // 4. Practices.
  if (!x.pratiche.isEmpty()) {
    c.intestazione(QStringLiteral("PRATICHE"));
    // Grouped by practice in one pass; appending keeps the ORDINE sequence within each group, and
    // a practice without properties gets an empty list.
    QHash<qint64, QVector<Riga>> immobili;
    for (const Riga& i : x.immobili) immobili[intero(i, u"IDPRATICA")].append(i);
    for (const Riga& p : x.pratiche)
      c.voce(QLatin1Char('[') + Testo(p, u"ARCHIVIOPRATICA") + QLatin1Char(']'), QString(),
             dettaglioPratica(p, immobili.value(intero(p, u"IDUNICO"))), TipoLink::Pratica, intero(p, u"IDUNICO"), false, true);
  }
  // 5. Agenda.
  if (!x.eventi.isEmpty()) {
    c.intestazione(QStringLiteral("AGENDA"));
    for (const Riga& ev : x.eventi) {
      QString titolo = QStringLiteral("Evento del ") + shared::FormattaData(false, true, ev.value(QStringLiteral("START")).toDateTime().date());
      // An owner without a login leaves the title with the date alone, with no empty brackets.
      const QString chi = x.login(intero(ev, u"RESOURCEID"));
      if (!chi.isEmpty()) titolo += QStringLiteral(" (") + chi + QLatin1Char(')');
      QString dettaglio = Testo(ev, u"CAPTION").trimmed();
      if (!Testo(ev, u"MESSAGE").isEmpty()) dettaglio += QStringLiteral(" - ") + Testo(ev, u"MESSAGE").trimmed();
      c.voce(titolo, QStringLiteral(". "), dettaglio, TipoLink::Evento, intero(ev, u"ID"), false, true);
    }
  }
  // 6. To-do items.
  if (!x.attivita.isEmpty()) {
    c.intestazione(QStringLiteral("TO-DO-LIST"));
    for (const Riga& t : x.attivita)
      c.voce(QStringLiteral("ID: %1").arg(intero(t, u"IDUNICO")), QStringLiteral(". "), Testo(t, u"DESCRIZIONE").trimmed(),
             TipoLink::Attivita, intero(t, u"IDUNICO"), false, true);
  }
  // A single space after the last paragraph mark. It is set directly, outside the character count,
  // which does no harm as no title follows it.
  c.r.coda = QStringLiteral(" ");
  *out = std::move(c.r);
  return true;
}

}  // namespace

QString Testo(const Riga& riga, const char16_t* campo) {
  // NULL becomes an empty text, so callers test isEmpty and need no separate check for NULL.
  const QVariant v = riga.value(campo);
  return v.isNull() ? QString() : v.toString();
}

// Replaces any factory set before; since componi asks for it at each report, the next search
// already uses the new one. An empty function turns the contacts off.
void ImpostaContattiSoggetto(ComposizioneContattiFn fn) { contatti() = std::move(fn); }

QString TestoCitato(const QString& testo) {
  // Works on a copy, because replace changes the string in place. Quotes inside are doubled:
  // l'acqua becomes 'l''acqua'.
  return QLatin1Char('\'') + QString(testo).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

void ImpostaParoleVuote(const QStringList& parole) {
  // The new list takes the place of the old one rather than adding to it; an empty list means that
  // no word is too common.
  paroleVuote().clear();
  for (const QString& p : parole) paroleVuote().insert(p.toLower());
}

QStringList ParoleDaCercare(const QString& testo) {
  const QSet<QString>& vuote = paroleVuote();
  QStringList out;
  // Only the space separates words, and a run of spaces yields empty pieces that are dropped. With
  // "il" among the common words, "Il  Tetto" gives just "Tetto". The words keep the letter case
  // typed, since highlighting writes them into the report that way.
  for (const QString& w : testo.split(QLatin1Char(' ')))
    if (!w.isEmpty() && !vuote.contains(w.toLower()) && !db::fullTextWords(w).isEmpty()) out << w;
  return out;
}

EsitoRicerca EseguiRicerca(db::Session& dati, const QString& testo, const Ambito& ambito) {
  EsitoRicerca esito;
  // A blank text is not an error: the result goes back as constructed, without a message and
  // without touching the database.
  if (testo.trimmed().isEmpty()) return esito;
  const QString citato = TestoCitato(testo);
  esito.parole = ParoleDaCercare(testo);
  // Stops here because a search needs at least one word to build its conditions from.
  if (esito.parole.isEmpty()) {
    esito.tipo = EsitoRicerca::Tipo::ParoleComuni;
    esito.messaggio = QStringLiteral("La ricerca di ") + citato +
                      QStringLiteral(" non è possibile in quanto il testo ricercato è formato da parole troppo comuni");
    return esito;
  }
  Ricerca x(dati, esito.parole, ambito);
  // The report is composed only when something was found. Both steps put their message in
  // esito.errore, and a failure in either one makes the whole search an error, with no partial
  // report.
  if (!x.esegui(&esito.errore) || (!x.vuota() && !componi(x, esito.parole, &esito.resoconto, &esito.errore))) {
    esito.tipo = EsitoRicerca::Tipo::Errore;
    return esito;
  }
  if (x.vuota()) {
    esito.tipo = EsitoRicerca::Tipo::NessunRisultato;
    esito.messaggio = QStringLiteral("La ricerca di ") + citato + QStringLiteral(" non ha prodotto risultati");
    return esito;
  }
  esito.tipo = EsitoRicerca::Tipo::Risultati;
  return esito;
}

bool ScriviCollegamenti(db::Session& dati, const QVector<Collegamento>& collegamenti, QString* errore) {
  db::TableDef def;
  def.name = QStringLiteral("TXTSEARCH");
  def.fields = {{QStringLiteral("POSIZIONE"), QLatin1Char('I')},
                {QStringLiteral("LUNGHEZZA"), QLatin1Char('I')},
                {QStringLiteral("TIPOLINK"), QLatin1Char('S')},
                {QStringLiteral("IDLINK"), QLatin1Char('I')}};
  db::IndexDef primario;
  primario.name = QStringLiteral("Primary");
  primario.fields = {QStringLiteral("POSIZIONE")};
  // One title starts at each position, so a repeated position makes the insert fail instead of
  // leaving two links for one character.
  primario.primary = primario.unique = true;
  def.indexes = {primario};
  // Emptied, not dropped and made again: a change of the schema would make every
  // statement the session keeps prepare itself again at the next search.
  db::Transaction tr(dati, QStringLiteral("collegamenti della ricerca"));
  if (dati.memoryTableExists(def.name)) {
    if (!dati.execute(QStringLiteral("DELETE FROM MEMORY.TXTSEARCH"), {}, errore)) return false;
  } else if (!dati.createMemoryTable(def, errore)) {
    return false;
  }
  // At four values a row, a statement binds at most 800 of them. 450 links go in as 200, 200 and
  // 50; with no links the loop doesn't run and the table is left empty.
  constexpr int kPerIstruzione = 200;
  for (int inizio = 0; inizio < collegamenti.size(); inizio += kPerIstruzione) {
    const int n = std::min<int>(kPerIstruzione, int(collegamenti.size()) - inizio);
    QVariantList v;
    v.reserve(4 * n);
    for (int i = inizio; i < inizio + n; ++i) {
      const Collegamento& c = collegamenti.at(i);
      // The values follow the order of the columns named in the INSERT below; the two lists must
      // change together.
      v << c.posizione << c.lunghezza << c.tipo << c.id;
    }
    if (!dati.execute(QStringLiteral("INSERT INTO MEMORY.TXTSEARCH (POSIZIONE, LUNGHEZZA, TIPOLINK, IDLINK) VALUES ") +
                          QStringList(n, QStringLiteral("(?, ?, ?, ?)")).join(QStringLiteral(", ")),
                      v, errore))
      return false;
  }
  return tr.commit(errore);
}

std::optional<Collegamento> CollegamentoIn(db::Session& dati, qint64 carattere) {
  // Positions start from 1, and before the first search the table doesn't exist yet; in both cases
  // there is no link.
  if (carattere < 1 || !dati.memoryTableExists(QStringLiteral("TXTSEARCH"))) return std::nullopt;
  db::Query q(&dati);
  // Titles don't overlap, so only the last one starting at or before the character can contain it,
  // and one row is enough.
  q.setSql(QStringLiteral("SELECT POSIZIONE, LUNGHEZZA, TIPOLINK, IDLINK FROM MEMORY.TXTSEARCH WHERE POSIZIONE <= ? "
                          "ORDER BY POSIZIONE DESC LIMIT 1"));
  q.addBind(carattere);
  // A failed query is treated as no link, and its error is not reported to the caller.
  if (!q.open() || q.eof()) return std::nullopt;
  const Collegamento c{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(), q.value(3).toLongLong()};
  // The nearest title may end before the character. With links at 3 and 17, both 5 long, character
  // 10 finds the first, which covers 3 to 7, and gives none; character 19 falls within the second.
  if (!c.comprende(carattere)) return std::nullopt;
  return c;
}

}  // namespace subjects::ricerca
