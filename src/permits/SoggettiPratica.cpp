/*
 * Builds and searches the list of subjects that the fillers, the annexes and the closing report of
 * a print run share. CreaSoggettiPratica reads the practice's parties, then its role fields, and
 * sends each code through Lettore, which loads the registry record and inserts a row at its sorted
 * place. The searches walk the list in that order, so "first" means lowest role, then lowest
 * order, then lowest code. Pointers they return hold only until the next insertion.
 */
#include "permits/SoggettiPratica.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <tuple>

namespace permits {

namespace {

// Both the insertion point and the duplicate test rest on this tuple, so a subject may stand under
// several roles but only once for a given role and order.
auto chiave(const SoggettoPratica& s) { return std::make_tuple(s.tipo, s.ordine, s.codice); }
// A mark of -1 sorts ahead of 0 and 0 ahead of 1: set aside, untouched, printed. Within one mark
// the key order holds.
auto chiaveStampato(const SoggettoPratica* s) { return std::make_tuple(s->stampato, s->tipo, s->ordine, s->codice); }

}  // namespace

QVariant SoggettoPratica::valore(const QString& campo) const { return campi.value(db::nomeSql(campo)); }
QString SoggettoPratica::testo(const QString& campo) const {
  const QVariant v = valore(campo);
  return v.isNull() ? QString() : v.toString();
}
QDate SoggettoPratica::data(const QString& campo) const {
  const QVariant v = valore(campo);
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  // Other types are read as ISO text. Ten characters cut off a time, so "2021-03-05T10:00" gives 5
  // March 2021; an empty value gives an invalid date.
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
qint64 SoggettoPratica::intero(const QString& campo) const { return valore(campo).toLongLong(); }
QString SoggettoPratica::nominativo() const {
  return QString(testo(QStringLiteral("COGNOME-RAGSOC")) + QLatin1Char(' ') + testo(QStringLiteral("NOME"))).trimmed();
}

bool SoggettiPratica::aggiungi(SoggettoPratica riga) {
  const auto k = chiave(riga);
  // The binary search needs the vector sorted, so code that reaches the rows through righe() must
  // not change a role, order or code.
  const auto i = std::lower_bound(righe_.begin(), righe_.end(), k,
                                  [](const SoggettoPratica& a, const auto& b) { return chiave(a) < b; });
  if (i != righe_.end() && chiave(*i) == k) return false;
  righe_.insert(i, std::move(riga));
  return true;
}

SoggettoPratica* SoggettiPratica::primoDelRuolo(int tipo) {
  for (SoggettoPratica& s : righe_)
    if (s.tipo == tipo) return &s;
  return nullptr;
}

SoggettoPratica* SoggettiPratica::primoFirmatario() {
  for (SoggettoPratica& s : righe_)
    if (s.tipo == 1 && s.firmatario) return &s;
  return nullptr;
}

SoggettoPratica* SoggettiPratica::perCodice(qint64 codice) {
  for (SoggettoPratica& s : righe_)
    if (s.codice == codice) return &s;
  return nullptr;
}

bool SoggettiPratica::contieneCodice(qint64 codice) const {
  return std::any_of(righe_.begin(), righe_.end(), [codice](const SoggettoPratica& s) { return s.codice == codice; });
}

std::vector<SoggettoPratica*> SoggettiPratica::ordineStampato() {
  std::vector<SoggettoPratica*> r;
  for (SoggettoPratica& s : righe_) r.push_back(&s);
  // Only the pointers are sorted; the list itself keeps its key order, on which aggiungi depends.
  std::stable_sort(r.begin(), r.end(), [](const auto* a, const auto* b) { return chiaveStampato(a) < chiaveStampato(b); });
  return r;
}

std::vector<int> SoggettiPratica::statoStampa() const {
  std::vector<int> r;
  for (const SoggettoPratica& s : righe_) r.push_back(s.stampato);
  return r;
}

QString QualitaRuolo(int tipo) {
  static const char* const q[] = {"Progettista architettonico",
                                  "Direttore lavori architettonico",
                                  "Progettista strutturale",
                                  "Direttore lavori strutturale",
                                  "Progettista impianti",
                                  "Direttore lavori impianti",
                                  "Coordinatore della sicurezza in fase di progettazione",
                                  "Coordinatore della sicurezza in fase di esecuzione",
                                  "Responsabile dei lavori",
                                  "Collaudatore",
                                  "Direttore di cantiere",
                                  "Direttore tecnico",
                                  "Geologo",
                                  "Certificatore energetico",
                                  "Impresa esecutrice"};
  // The table starts at role 3: role 3 reads q[0] and role 17 reads q[14], so a new wording has to
  // keep that offset.
  return tipo >= 3 && tipo <= 17 ? QString::fromUtf8(q[tipo - 3]) : QString();
}

// "1.234,50" becomes "1234.50" and gives 1234, since the point is dropped and the first comma
// turns into the decimal sign. Text without digits gives 0, which Lettore treats as no subject.
qint64 CodiceDaTesto(const QString& testo) {
  QString n;
  bool virgola = false;
  for (const QChar c : testo) {
    if (c.isDigit() && c.unicode() < 128) n += c;
    else if (c == QLatin1Char(',') && !virgola) {
      virgola = true;
      n += QLatin1Char('.');
    }
  }
  bool ok = false;
  const double v = n.toDouble(&ok);
  return ok && v > 0 ? qint64(v) : 0;
}

namespace {

struct Lettore {
  db::Session* sessione;
  SoggettiPratica& lista;
  QString* errore;
  bool ok = true;
  QString colonne;  // the registry's fields but the password, which the server does not let users read

  bool preparaColonne() {
    if (!colonne.isEmpty()) return true;
    db::TableDef def;
    if (!sessione->describeTable(QStringLiteral("SOGGETTI"), &def, errore)) return false;
    QStringList c;
    for (const db::FieldDef& f : def.fields)
      if (!f.name.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive)) c << db::nomeSql(f.name);
    colonne = c.join(QStringLiteral(", "));
    return !colonne.isEmpty();
  }

  struct Parte {
    int ordine = 0;
    QString qualita;
    bool firmatario = false;
  };

  // Adds a subject in a role; then, for parties and executing companies, its legal representative.
  void aggiungi(qint64 codice, int tipo, const Parte* parte, bool progettistaDirettore, int ordine) {
    // After a first database error nothing more is read, and the error text stays that of the
    // failure. A code of 0 is an empty role field, not an error.
    if (!ok || codice <= 0) return;
    if (!preparaColonne()) {
      ok = false;
      return;
    }
    db::Query q(sessione);
    q.setSql(QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM SOGGETTI WHERE CODICE = ?"));
    q.addBind(codice);
    if (!q.open(errore)) {
      ok = false;
      return;
    }
    // A code with no registry record is left out and the build still counts as successful.
    if (q.eof()) return;
    SoggettoPratica s;
    const QStringList nomi = q.fieldNames();
    for (int i = 0; i < nomi.size(); ++i) {
      const QString n = nomi[i].toUpper();
      if (n != QLatin1String("CODICE")) s.campi.insert(n, q.value(i));
    }
    q.close();
    s.codice = codice;
    s.tipo = tipo;
    if (parte) {
      s.ordine = parte->ordine;
      s.qualita = parte->qualita;
      s.firmatario = parte->firmatario;
    } else {
      s.ordine = ordine > 0 ? ordine : 1;
      s.qualita = QualitaRuolo(tipo);
      s.progettistaDirettore = progettistaDirettore;
    }
    // Read now because the row is moved into the list below, after which its fields can no longer
    // be relied on.
    const qint64 legale = s.intero(QStringLiteral("IDLEGALE"));
    // A second row of the same role, order and subject (one person representing two
    // firms) would break the key: the subject is there already.
    lista.aggiungi(std::move(s));
    // Roles 1 and 17 lead to 2 and 18, which fail this test, so the recursion ends after one step.
    // A party's representative inherits its order, wording and signing flag; a company's
    // representative gets order 1.
    if ((tipo == 1 || tipo == 17) && legale > 0) aggiungi(legale, tipo + 1, parte, false, 0);
  }
};

}  // namespace

bool CreaSoggettiPratica(const db::Table& pratiche, SoggettiPratica& lista, QString* errore) {
  lista = SoggettiPratica();
  Lettore l{pratiche.session(), lista, errore};
  const qint64 id = pratiche.value(QStringLiteral("IDUNICO")).toLongLong();
  db::Query q(l.sessione);
  q.setSql(QStringLiteral("SELECT IDSOGGETTO, ORDINE, QUALITA, FIRMATARIO FROM PARTI WHERE IDPRATICA = ? "
                          "ORDER BY ORDINE, IDUNICO"));
  q.addBind(id);
  if (!q.open(errore)) return false;
  struct Riga {
    qint64 soggetto;
    Lettore::Parte parte;
  };
  std::vector<Riga> parti;
  for (; !q.eof(); q.next())
    parti.push_back({q.value(0).toLongLong(), {q.value(1).toInt(), q.value(2).toString(), q.value(3).toBool()}});
  // The parties are gathered first, so this query is closed before the registry queries open on
  // the same session.
  q.close();
  for (const Riga& p : parti) l.aggiungi(p.soggetto, 1, &p.parte, false, 0);

  const auto codice = [&](const char* campo) { return CodiceDaTesto(pratiche.text(QLatin1String(campo))); };
  const std::pair<const char*, const char*> coppie[] = {{"PROGETTISTAARCHITETTONICO", "DLARCHITETTONICO"},
                                                        {"PROGETTISTASTRUTTURALE", "DLSTRUTTURALE"}};
  int tipo = 3;
  for (const auto& [progettista, direttore] : coppie) {
    const qint64 d = codice(progettista), w = codice(direttore);
    // Equal codes set the flag on both rows, and SegnaCollocato reads it on the director. Two
    // empty fields are equal as well, but codes of 0 add no row.
    l.aggiungi(d, tipo, nullptr, d == w, 0);
    l.aggiungi(w, tipo + 1, nullptr, d == w, 0);
    tipo += 2;
  }
  // The two pairs have used roles 3 to 6, so these ten fields take 7 to 16 in the order written
  // here; moving one would give it another role and wording.
  for (const char* campo : {"PROGETTISTAIMPIANTI", "DLIMPIANTI", "COORDINATORE494PROG", "COORDINATORE494ESEC",
                            "RESPONSABILELAVORI", "COLLAUDATORE", "DIRETTORECANTIERE", "DIRETTORETECNICO", "GEOLOGO",
                            "CERTIFICATOREENERGETICO"})
    l.aggiungi(codice(campo), tipo++, nullptr, false, 0);
  l.aggiungi(codice("IDIMPRESA"), 17, nullptr, false, 1);
  const QStringList aggiuntive =
      pratiche.text(QStringLiteral("IDIMPRESEAGGIUNTIVE")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
  // The main company holds order 1, so the further ones start at 2. In "12;15;12" code 12 gets
  // order 2, code 15 gets 3 and the last 12 is dropped, being in the list already.
  for (int i = 0; i < aggiuntive.size(); ++i) {
    const qint64 c = CodiceDaTesto(aggiuntive[i]);
    if (c > 0 && !lista.contieneCodice(c)) l.aggiungi(c, 17, nullptr, false, i + 2);
  }
  return l.ok;
}

}  // namespace permits
