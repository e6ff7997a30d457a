/*
 * Derives from a practice's subject the values the forms ask for, and finds municipalities in the
 * COMUNI table. The public lookups tidy their key, fetch the matching rows through one query
 * helper and let one chooser pick by validity dates. PreparaDatiSoggetto uses the lookup by code
 * for people born abroad. The remaining functions are plain conversions that give an empty text
 * for input they don't know.
 */
#include "permits/DatiSoggetto.h"

#include "permits/SoggettiPratica.h"
#include "platform/db/Query.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"

#include <QLocale>
#include <vector>

namespace permits {

namespace {

struct RigaComune {
  Comune comune;
  QDate inizio, fine;
  // Both ends are inclusive, and a missing date leaves that side open.
  bool validaOggi() const {
    const QDate oggi = shared::Oggi();
    return (!inizio.isValid() || inizio <= oggi) && (!fine.isValid() || fine >= oggi);
  }
};

// `condizione` enters the SQL as it stands and must carry one "?" per entry of `valori`, in the
// same order. Without a main form, or when the query fails, the list is empty, which callers
// cannot tell from no match.
std::vector<RigaComune> righe(const QString& condizione, const QVariantList& valori) {
  std::vector<RigaComune> r;
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return r;
  db::Query q(&m->SessionSYSTEM);
  q.setSql(QStringLiteral("SELECT COMUNE, PROVINCIA, CODICE, DATAINIZIO, DATAFINE FROM COMUNI WHERE ") + condizione);
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open()) return r;
  for (; !q.eof(); q.next())
    r.push_back({{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}, q.value(3).toDate(),
                 q.value(4).toDate()});
  return r;
}

// A row valid today, else (when allowed) the one that ended last.
std::optional<Comune> scegli(const std::vector<RigaComune>& r, bool ancheCessati) {
  for (const RigaComune& c : r)
    if (c.validaOggi()) return c.comune;
  if (!ancheCessati || r.empty()) return std::nullopt;
  const RigaComune* ultima = &r.front();
  // An open end counts as later than any date, and once chosen no dated row replaces it. Otherwise
  // the later `fine` wins.
  for (const RigaComune& c : r)
    if (!c.fine.isValid() || (ultima->fine.isValid() && c.fine > ultima->fine)) ultima = &c;
  return ultima->comune;
}

// Names are compared with "=", so blanks and case are levelled first: " Forlì " is searched as
// "FORLÌ".
QString maiuscolo(const QString& s) {
  static const QLocale italiano(QLocale::Italian, QLocale::Italy);
  return italiano.toUpper(s.trimmed());
}

}  // namespace

// Tax codes that would coincide are told apart by letters put in place of digits, L for 0 up to V
// for 9. A letter's position in `lettere` is its digit, so "H5LM" becomes "H501". The first
// character is a true letter and is skipped.
QString CodiceCatastaleSenzaOmocodia(const QString& codice) {
  static const QString lettere = QStringLiteral("LMNPQRSTUV");
  QString r = codice.toUpper();
  for (int i = 1; i < r.size() && i < 4; ++i)
    if (const qsizetype k = lettere.indexOf(r[i]); k >= 0) r[i] = QChar(char16_t(u'0' + k));
  return r;
}

std::optional<Comune> ComunePerCodice(const QString& codice) {
  if (codice.trimmed().isEmpty()) return std::nullopt;
  // Ended municipalities are accepted, because a code given at birth may belong to one that no
  // longer exists.
  return scegli(righe(QStringLiteral("CODICE = ?"), {CodiceCatastaleSenzaOmocodia(codice.trimmed())}), true);
}

std::optional<Comune> ComunePerNome(const QString& nome) {
  if (nome.trimmed().isEmpty()) return std::nullopt;
  return scegli(righe(QStringLiteral("COMUNE = ?"), {maiuscolo(nome)}), true);
}

// Unlike the other two lookups, this one finds nothing for a municipality that has ended.
std::optional<Comune> ComuneValidoOggi(const QString& nome, const QString& provincia) {
  if (nome.trimmed().isEmpty()) return std::nullopt;
  return scegli(righe(QStringLiteral("COMUNE = ? AND PROVINCIA = ?"), {maiuscolo(nome), maiuscolo(provincia)}), false);
}

DatiSoggetto PreparaDatiSoggetto(const SoggettoPratica& s, bool conEmailOrdinaria) {
  DatiSoggetto d;
  const auto t = [&s](const char* c) { return s.testo(QLatin1String(c)); };
  const QString pdinas = t("PDINAS");
  // "EE" marks a birth abroad. Any other province means Italy, while an empty one leaves the
  // country empty rather than assumed.
  if (pdinas != QLatin1String("EE")) {
    if (!pdinas.isEmpty()) d.nazioneNascita = QStringLiteral("ITALIA");
  } else {
    const QString cf = t("CODFIS");
    d.nazioneNascita = t("LDINAS");
    // Characters 12 to 15 of a 16-character tax code hold the birthplace code, which for people
    // born abroad stands for the state. If the lookup fails, the place typed in LDINAS remains.
    if (cf.size() == 16)
      if (const auto c = ComunePerCodice(cf.mid(11, 4))) d.nazioneNascita = c->nome;
  }
  const QString psede = t("PSEDELEG");
  if (psede != QLatin1String("EE")) {
    if (!psede.isEmpty()) d.nazioneSede = QStringLiteral("ITALIA");
  } else {
    d.nazioneSede = t("LSEDELEG");
  }
  // The first office number that is filled in wins; the later ones are ignored.
  for (const char* c : {"TELUFF1", "TELUFF2", "TELUFF3"})
    if (d.telefonoUfficio.isEmpty()) d.telefonoUfficio = t(c);
  d.cellulare = !t("CELLULARE1").isEmpty() ? t("CELLULARE1") : t("CELLULARE2");
  // The certified address comes first, so `email` may hold a PEC; `emailOrdinaria` below never
  // reads that field and is filled only on request.
  d.email = !t("PEC").isEmpty() ? t("PEC") : !t("EMAIL1").isEmpty() ? t("EMAIL1") : t("EMAIL2");
  d.telefono = s.tipo == 1 ? t("TELABI1") : t("TELUFF1");
  // The separator is added only after a landline, so a mobile number alone stands without a
  // leading dash.
  if (!t("CELLULARE1").isEmpty()) {
    if (!d.telefono.isEmpty()) d.telefono += QStringLiteral(" - ");
    d.telefono += t("CELLULARE1");
  }
  if (conEmailOrdinaria) d.emailOrdinaria = !t("EMAIL1").isEmpty() ? t("EMAIL1") : t("EMAIL2");
  return d;
}

void DescrizioneRuoloTecnico(int ruolo, QString& testo) {
  static const char* const r[] = {"progettazione strutturale",
                                  "direzione lavori strutturale",
                                  "progettazione degli impianti",
                                  "direzione dei lavori impianti",
                                  "sicurezza in fase di progettazione",
                                  "sicurezza in fase esecutiva",
                                  "responsabilità dei lavori",
                                  "fase di collaudo",
                                  "direzione di cantiere",
                                  "direzione tecnica",
                                  "perizia geologica",
                                  "certificazione energetica"};
  // Roles 5 to 16 map to entries 0 to 11, so 9 gives "sicurezza in fase di progettazione". Any
  // other role clears `testo`, whatever the caller had in it.
  testo = ruolo >= 5 && ruolo <= 16 ? QString::fromUtf8(r[ruolo - 5]) : QString();
}

// Looks for the profession inside the register's full name, with case counting, and returns the
// first match in list order.
QString DescrizioneAlboProfessionale(const QString& albo) {
  for (const char* a : {"Geometri", "Periti Industriali", "Periti Agrari", "Architetti", "Ingegneri"})
    if (albo.contains(QLatin1String(a))) return QLatin1String(a);
  if (albo.contains(QLatin1String("Dottori Agronomi"))) return QStringLiteral("Dottori Agronomi e Forestali");
  return {};
}

// Eight digits without separators, suited to one character per box: 5 March 2024 gives "05032024".
// An invalid date gives an empty text.
QString DataCompatta(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(); }
QString DataConBarre(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace permits
