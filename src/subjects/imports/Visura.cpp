/*
 * Turns the text runs of a printed cadastral search into owner records and writes the ticked ones
 * as subjects. TestiVisura reduces the document to a list of run texts, and LeggiProprietari walks
 * it by position, so the order of the list matters: a tax code is looked for only in the run right
 * after its owner's. PreselezionaProprietari clears the tick of owners already in SOGGETTI, and
 * InserisciProprietari skips whatever is unticked at that moment. An empty tax code means "none"
 * throughout.
 */
#include "subjects/imports/Visura.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "subjects/imports/ScritturaSoggetti.h"

#include <QRegularExpression>
#include <algorithm>

namespace subjects::imports {

namespace {

// The last value of a comma-separated line; a quoted value may hold commas and \".
QString ultimoValore(const QString& riga) {
  // The value is emptied at each comma outside quotes, so what remains at the end is the last one.
  // For 12,7,"ROSSI, MARIO" the result is ROSSI, MARIO: the comma inside the quotes is kept and
  // the quotes themselves are not copied.
  QString valore;
  bool virgolette = false;
  for (qsizetype i = 0; i < riga.size(); ++i) {
    const QChar c = riga[i];
    // An escaped quote must be tested before the plain quote below, or it would close the value
    // and the next comma would cut it.
    if (virgolette && c == QLatin1Char('\\') && i + 1 < riga.size() && riga[i + 1] == QLatin1Char('"')) {
      valore += QLatin1Char('"');
      ++i;
    } else if (c == QLatin1Char('"')) {
      virgolette = !virgolette;
    } else if (c == QLatin1Char(',') && !virgolette) {
      valore.clear();
    } else {
      valore += c;
    }
  }
  return valore;
}

bool lettereCognome(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char(' ') || c == QLatin1Char('\'');
}

// Only the first occurrence goes, so a birthplace that repeats the surname further on survives. An
// empty part leaves the text merely trimmed.
QString togliPrima(const QString& testo, const QString& parte) {
  QString t = testo;
  const qsizetype i = parte.isEmpty() ? -1 : t.indexOf(parte);
  if (i >= 0) t.remove(i, parte.size());
  return t.trimmed();
}

}  // namespace

QStringList TestiVisura(const QString& testoPosizioni) {
  QString t = testoPosizioni;
  // Done before the parsing because lettereCognome accepts the apostrophe but not the grave
  // accent, which would end a surname early.
  t.replace(QChar(96), QChar(39));
  QStringList testi;
  for (const QString& riga : t.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    QString v = ultimoValore(riga);
    v.remove(QLatin1Char('"'));
    if (!v.isEmpty()) testi << v;
  }
  return testi;
}

// The "C.F." test comes first and outweighs a birth phrase in the same text.
bool RigaProprietario(const QString& testo) {
  const QString u = testo.toUpper();
  if (u.contains(QLatin1String("C.F."))) return false;
  for (const char* p : {"NATO A", "NATA A", "NATO IN", "NATA IN"})
    if (u.contains(QLatin1String(p))) return true;
  return false;
}

// Worked example: "ROSSI Mario nato a ROMA il 01/02/1960" gives surname ROSSI, name MARIO,
// birthplace ROMA and that date. Each step removes what it has read from the front of the text, so
// the steps depend on their order.
QVector<ProprietarioVisura> LeggiProprietari(const QStringList& testi) {
  QVector<ProprietarioVisura> elenco;
  for (int i = 0; i < testi.size(); ++i) {
    if (!RigaProprietario(testi[i])) continue;
    // The tax code is the run after the owner's; the last run has none.
    QString codice = i + 1 < testi.size() ? testi[i + 1].left(16) : QString();
    // A run that is too short or has a blank in its first 16 characters is taken as other text,
    // and the owner stays without a code.
    if (codice.size() < 16 || codice.contains(QLatin1Char(' '))) codice.clear();
    // The first owner with a code wins. Owners without one are never merged, since nothing tells
    // them apart from namesakes.
    if (!codice.isEmpty() &&
        std::any_of(elenco.cbegin(), elenco.cend(), [&](const ProprietarioVisura& p) { return p.codiceFiscale == codice; }))
      continue;
    ProprietarioVisura p;
    p.prog = int(elenco.size()) + 1;
    QString t = testi[i];
    // Surname: the capitals, blanks and apostrophes in front, less the first name's
    // initial and the blank before it.
    qsizetype n = 0;
    while (n < t.size() && lettereCognome(t[n])) ++n;
    // In the example the scan stops at the "a" of Mario after 7 characters, "ROSSI M"; taking off
    // 2 leaves "ROSSI". The maximum keeps the length from going negative when fewer than 2
    // characters match.
    p.cognome = t.left(qMax<qsizetype>(0, n - 2));
    t = togliPrima(t, p.cognome);
    const qsizetype nat = t.indexOf(QLatin1String(" nat"));
    const QString prima = nat >= 0 ? t.left(nat) : QString();
    p.nome = prima.toUpper();
    // The name is cut at a semicolon, but the whole of prima is removed from the text below, so
    // what followed the semicolon does not end up in the birthplace.
    if (const qsizetype pv = p.nome.indexOf(QLatin1Char(';')); pv >= 0) p.nome = p.nome.left(pv);
    t = togliPrima(t, prima);
    const QString u = t.toUpper();
    // "nato in" is 7 characters long and "nato a" 6; the blank left in front is trimmed with the
    // birthplace.
    t = t.mid(u.contains(QLatin1String("NATO IN")) || u.contains(QLatin1String("NATA IN")) ? 7 : 6);
    const qsizetype il = t.indexOf(QLatin1String("il "));
    if (il >= 0) {
      p.ldinas = t.left(il).trimmed();
      t = t.mid(il + 3).trimmed();
    }
    p.ddinas = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    p.codiceFiscale = codice;
    elenco.append(p);
  }
  return elenco;
}

void OrdinaProprietari(QVector<ProprietarioVisura>& proprietari) {
  // The sort must be stable: owners without a code all compare equal and would otherwise lose
  // their reading order.
  std::stable_sort(proprietari.begin(), proprietari.end(),
                   [](const ProprietarioVisura& a, const ProprietarioVisura& b) { return a.codiceFiscale < b.codiceFiscale; });
}

void PreselezionaProprietari(db::Session& dati, QVector<ProprietarioVisura>& proprietari) {
  // Ticks are only ever cleared here, never set, so a choice already made to leave an owner out is
  // kept.
  for (ProprietarioVisura& p : proprietari)
    if (!p.codiceFiscale.isEmpty() &&
        db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE CODFIS = ?"), {p.codiceFiscale}).toInt() > 0)
      p.selezione = false;
}

QString SessoDaCodiceFiscale(const QString& codice) {
  // The pattern is needed because a code may hold letters in these two places, and toInt alone
  // would turn them into 0. A day of 41 gives FEMMINILE, 09 gives MASCHILE.
  static const QRegularExpression cifre(QStringLiteral("^[0-9]{2}$"));
  const QString giorno = codice.mid(9, 2);
  return cifre.match(giorno).hasMatch() && giorno.toInt() > 31 ? QStringLiteral("FEMMINILE") : QStringLiteral("MASCHILE");
}

bool InserisciProprietari(db::Session& dati, const QVector<ProprietarioVisura>& proprietari, int* inseriti, QString* errore) {
  *inseriti = 0;
  // A sorted copy fixes the order of insertion and leaves the caller's list as it was.
  QVector<ProprietarioVisura> ordinati = proprietari;
  OrdinaProprietari(ordinati);
  ScritturaSoggetti scrittura(dati, QStringLiteral("inserimento soggetti da visura"));
  for (const ProprietarioVisura& p : std::as_const(ordinati)) {
    if (!p.selezione) continue;
    NuovoSoggetto s{{QStringLiteral("TIPOLOGIA"), QStringLiteral("10000000")},
                    {QStringLiteral("COGNOME-RAGSOC"), p.cognome},
                    {QStringLiteral("NOME"), p.nome},
                    {QStringLiteral("LDINAS"), p.ldinas},
                    {QStringLiteral("DDINAS"), p.ddinas.isValid() ? QVariant(p.ddinas) : QVariant()},
                    {QStringLiteral("CODFIS"), p.codiceFiscale},
                    {QStringLiteral("NATURA"), QStringLiteral("PERSONA FISICA")},
                    {QStringLiteral("CALCCODICE"), p.codiceFiscale.isEmpty()},
                    {QStringLiteral("SESSO"), SessoDaCodiceFiscale(p.codiceFiscale)},
                    {QStringLiteral("NAZIONEDIRES"), QStringLiteral("ITALIA")},
                    {QStringLiteral("NAZIONESEDELEG"), QStringLiteral("ITALIA")},
                    {QStringLiteral("NAZIONESEDEOPE"), QStringLiteral("ITALIA")},
                    {QStringLiteral("CLIENTI"), QStringLiteral("SI")},
                    {QStringLiteral("FORNITORI"), QStringLiteral("NO")},
                    {QStringLiteral("PROFESSIONISTI"), QStringLiteral("NO")},
                    {QStringLiteral("IMPRESE"), QStringLiteral("NO")},
                    {QStringLiteral("UTENTI"), QStringLiteral("NO")},
                    {QStringLiteral("ALTRISOGGETTI"), QStringLiteral("NO")}};
    // Leaving here skips concludi. The count then still holds the rows accepted before the
    // failure, so it has a meaning only when the result is true.
    if (!scrittura.scrivi(s, errore)) return false;
    ++*inseriti;
  }
  return scrittura.concludi(errore);
}

}  // namespace subjects::imports
