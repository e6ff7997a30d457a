/*
 * Prices the items of the court fee schedule from typed input, the entries of GIUDVOCI and bracket
 * tables, and builds the text that explains the fee. CaricaVociGiud fills the entry map first;
 * CalcolaGiud then runs one short-lived CalcoloGiud, whose calcola picks the formula by item
 * number. The formulas share the outcome e: fatto writes fee and text, and pavimento may
 * afterwards raise the fee to the entry's minimum, so that order matters. Items priced by brackets
 * charge the maximum of the range. A formula that finds no entry for its item returns before
 * fatto, so the outcome is not marked as calculated.
 */
#include "tariffs/CalcoloGiud.h"

#include "platform/db/Query.h"
#include "shared/dati/Numeri.h"

#include <cmath>

namespace tariffs {

namespace {

// Rounded to the cent as the line stores the fee.
QString f(double x) { return shared::FormattaNumeroNonZero(2, shared::Arrotonda(2, x)); }

// The flag changes only the separator after the minimum; both amounts are rounded by f, while the
// range itself keeps its full precision.
QString minMax(const MinMax& m, bool puntoEVirgola) {
  return QStringLiteral("Onorario Euro: Minimo (") + f(m.minimo) + (puntoEVirgola ? QStringLiteral(");") : QStringLiteral(")")) +
         QStringLiteral(" Massimo (") + f(m.massimo) + QLatin1Char(')');
}

// The pointer aims into the map, so it holds only while the map is unchanged. An absent key and a
// key with an empty list both give null, and callers must test for it.
const VoceGiud* perChiave(const VociGiud& voci, int chiave) {
  const auto i = voci.constFind(chiave);
  return i == voci.cend() || i->isEmpty() ? nullptr : &i->first();
}

// The item's entry whose text is D1, else its current one.
const VoceGiud* perDescrizione(const VociGiud& voci, int id, const InputGiud& in) {
  const auto i = voci.constFind(id);
  if (i == voci.cend() || i->isEmpty()) return nullptr;
  for (const VoceGiud& v : *i)
    if (v.descrizione == in.d1) return &v;
  // The position is clamped to the list, so a stale one still finds an entry: with three entries,
  // 7 gives index 2 and -1 gives index 0. The empty list has already been turned away above, which
  // keeps the upper bound from falling below zero.
  return &i->at(qBound(0, in.posizione, int(i->size()) - 1));
}

void scala(MinMax* m, double fattore) {
  m->minimo *= fattore;
  m->massimo *= fattore;
}

// One calculation of the court fee schedule: the input, the entries, the tables and
// the outcome being filled, with one member per item or group of items.
class CalcoloGiud {
 public:
  // The quantity is rounded once here, halves away from zero, so the formulas work with whole
  // numbers: 2.5 counts as 3. The other arguments are kept as references and must outlive the
  // object.
  CalcoloGiud(int voce, const InputGiud& ingresso, const VociGiud& elenco, const TabelleGiud& tab)
      : id(voce), in(ingresso), voci(elenco), tabelle(tab), n(std::round(ingresso.n)) {}
  EsitoGiud calcola();

 private:
  const int id;
  const InputGiud& in;
  const VociGiud& voci;
  const TabelleGiud& tabelle;
  const double n;
  const QString euro = QStringLiteral("Onorario Euro: ");
  EsitoGiud e;

  // Replaces fee and text together and marks the outcome as calculated. The line break is added
  // only to a text that has content, so an empty text stays empty.
  void fatto(double onorario, const QString& testo);
  void pavimento(const VoceGiud& v, bool conTesto);
  MinMax scaglioni(const QString& codice, double valore);
  void reperti(double riduzione, const QString& prefisso);

  void primaESeguenti();  // item 1
  void valoriScaglioni();  // items 3, 11
  void repertiRidotti();  // items 4, 6
  void onorarioDigitato();  // items 7, 15, 16, 18, 20, 24, 26, 33
  void accertamentiBestiame();  // item 8
  void scaglioniRidotti();  // item 12
  void dueScaglioni();  // item 13
  void discrezione();  // item 14
  void bilanci();  // item 17
  void scaglioniAltri();  // items 19, 22, 23, 34
  void stime();  // item 21
  void importoFisso();  // item 25
  void perQuantita();  // items 27, 28
  void repertiVoce30();  // item 30
  void repertiVoce32();  // item 32
};

void CalcoloGiud::fatto(double onorario, const QString& testo) {
  e.calcolato = true;
  e.onorario = onorario;
  e.testo = testo.isEmpty() ? QString() : testo + QLatin1Char('\n');
}

// The entry's minimum as a floor, and the text that says so.
void CalcoloGiud::pavimento(const VoceGiud& v, bool conTesto) {
  // Compares with the fee already in e, so it must run after fatto; before it, the fee would
  // overwrite the minimum. A fee equal to the minimum is left alone. With conTesto the minimum's
  // line replaces the calculation text, otherwise the text of the range stays.
  if (v.importo1 <= e.onorario) return;
  e.onorario = v.importo1;
  if (conTesto) e.testo = QStringLiteral("Onorario Euro: ") + f(e.onorario) + QStringLiteral(" (importo minimo)\n");
}

MinMax CalcoloGiud::scaglioni(const QString& codice, double valore) {
  // Only the first missing table is kept, so later lookups don't hide it. An empty code means the
  // entry itself gave none, hence the name of the entries' table. The calculation goes on
  // regardless, so the caller has to look at mancante before using the fee.
  if (tabelle.scaglioni(codice).isEmpty() && e.mancante.isEmpty()) e.mancante = codice.isEmpty() ? QStringLiteral("GIUDVOCI") : codice;
  return CalcolaScaglioniMinMax(tabelle, codice, valore);
}

// Reperti after the first at a reduced fee (items 4, 6, 30, 32).
void CalcoloGiud::reperti(double riduzione, const QString& prefisso) {
  // One item, or a quantity of zero or less, costs the full first fee.
  if (n < 2) {
    fatto(in.a, prefisso + f(in.a));
    return;
  }
  // The reduction is a fraction taken off each item after the first. With a fee of 100, three
  // items and 0.4, r is 2 x 60 = 120, the fee is 220 and the text shows 100 + 120.
  const double r = (n - 1) * (in.a - in.a * riduzione);
  fatto(in.a + r, prefisso + f(in.a) + QStringLiteral(" + ") + f(r));
}

EsitoGiud CalcoloGiud::calcola() {
  switch (id) {
    case 1: primaESeguenti(); break;
    case 3:
    case 11: valoriScaglioni(); break;
    case 4:
    case 6: repertiRidotti(); break;
    case 7:
    case 15:
    case 16:
    case 18:
    case 20:
    case 24:
    case 26:
    case 33: onorarioDigitato(); break;
    case 8: accertamentiBestiame(); break;
    case 12: scaglioniRidotti(); break;
    case 13: dueScaglioni(); break;
    case 14: discrezione(); break;
    case 17: bilanci(); break;
    case 19:
    case 22:
    case 23:
    case 34: scaglioniAltri(); break;
    case 21: stime(); break;
    case 25: importoFisso(); break;
    case 27:
    case 28: perQuantita(); break;
    case 30: repertiVoce30(); break;
    case 32: repertiVoce32(); break;
    // A number without a formula leaves the outcome as it was constructed, not marked as
    // calculated.
    default: break;
  }
  return e;
}

void CalcoloGiud::primaESeguenti() {
  const VoceGiud* v = perChiave(voci, 1);
  if (!v) return;
  // The first unit costs importo1 and each further one importo2: with 10 and 8, three units give
  // 10 + 2 x 8 = 26. A quantity below one is still charged as the first unit.
  const double t = n > 1 ? v->importo1 + (n - 1) * v->importo2 : v->importo1;
  if (in.p > 0)
    fatto(t + t * in.p / 100, euro + f(t) + QStringLiteral(" + ") + f(in.p));
  else
    fatto(t, euro + f(t));
}

void CalcoloGiud::valoriScaglioni() {
  const VoceGiud* v = perChiave(voci, id);
  if (!v) return;
  const MinMax m = scaglioni(v->codtab, in.a);
  // The boxes take the range before the floor is applied, so a fee raised to the minimum can lie
  // above the maximum they hold.
  e.riquadri = m;
  fatto(m.massimo, minMax(m, false));
  pavimento(*v, false);
}

// The percentage is typed, so it is divided by 100 to give the fraction reperti expects; items 30
// and 32 pass the entry's factor as it stands.
void CalcoloGiud::repertiRidotti() {
  reperti(in.p / 100, euro);
}

void CalcoloGiud::onorarioDigitato() {
  fatto(in.a, euro + f(in.a));
}

void CalcoloGiud::accertamentiBestiame() {
  const VoceGiud* v = perDescrizione(voci, 8, in);
  if (!v) return;
  // These two codes carry a fixed amount in the entry; for the others the typed amount is the
  // base.
  const bool fisso = v->codtab == QLatin1String("5.G00.01") || v->codtab == QLatin1String("5.G00.02");
  const double base = fisso ? v->importo1 : in.a;
  // A zero factor would turn the fee into zero, so it is reported as a missing figure.
  if (in.l1 && v->percaum1 == 0) e.mancante = QStringLiteral("GIUDVOCI");  // the factor of the herd examinations
  if (in.l1)
    fatto(base * v->percaum1, euro + f(base) + QStringLiteral(" x ") + f(v->percaum1));
  else
    fatto(base, euro + f(base));
}

void CalcoloGiud::scaglioniRidotti() {
  // Item 12 has no bracket code of its own in use here: the brackets come from item 11, while its
  // own entry gives the factor and the minimum.
  const VoceGiud* v11 = perChiave(voci, 11);
  if (!v11) return;
  MinMax m = scaglioni(v11->codtab, in.a);
  const VoceGiud* v12 = perChiave(voci, 12);
  if (!v12) {
    fatto(m.massimo, {});
    pavimento(*v11, false);
    return;
  }
  // Scaled before the boxes and the fee are set, so both hold the reduced range: a factor of 0.5
  // turns 200 to 400 into 100 to 200.
  scala(&m, v12->percaum1);
  e.riquadri = m;
  fatto(m.massimo, minMax(m, true) + QStringLiteral("*50%"));
  pavimento(*v12, false);
}

void CalcoloGiud::dueScaglioni() {
  const VoceGiud* v = perChiave(voci, 13);
  if (!v) return;
  // The two amounts go through separate tables and only the resulting ranges are added. If both
  // tables are missing, the first one is reported.
  const MinMax a = scaglioni(QStringLiteral("5.A00.03"), in.a), b = scaglioni(QStringLiteral("5.A00.04"), in.b);
  MinMax m{a.minimo + b.minimo, a.massimo + b.massimo};
  // The factor applies to the sum, before the minimum is checked, so the floor itself is never
  // reduced.
  if (in.l2) scala(&m, v->percaum1);
  e.riquadri = m;
  fatto(m.massimo, minMax(m, true) + (in.l2 ? QStringLiteral("*50%") : QString()));
  pavimento(*v, false);
  if (!in.l2) e.descrizione2 = in.d2;
}

void CalcoloGiud::discrezione() {
  fatto(in.valore, QStringLiteral("Onorario a discrezione: ") + shared::FormattaNumero(2, true, in.valore) + QStringLiteral(" Euro"));
}

void CalcoloGiud::bilanci() {
  const VoceGiud* v = perDescrizione(voci, 17, in);
  if (!v) return;
  const MinMax m = scaglioni(v->codtab, in.a);
  // The total starts from the range of the first amount. For this one code every further balance
  // is priced through the brackets on its own and then added; summing the values first would put
  // them in other brackets. Ranges of 100 to 200 and 50 to 80 give a fee of 280, while the boxes
  // keep 100 to 200.
  MinMax totale = m;
  if (v->codtab == QLatin1String("5.A00.07"))
    for (double bilancio : in.bilanci) {
      const MinMax b = scaglioni(v->codtab, bilancio);
      totale.minimo += b.minimo;
      totale.massimo += b.massimo;
    }
  e.riquadri = m;
  fatto(totale.massimo, minMax(totale, true));
  pavimento(*v, true);
}

void CalcoloGiud::scaglioniAltri() {
  const VoceGiud* v = perDescrizione(voci, id, in);
  if (!v) return;
  // Items 19 and 22 use one fixed table whatever entry is chosen; the entry still supplies the
  // minimum, and for item 22 the factor.
  MinMax m = scaglioni(id == 19 || id == 22 ? QStringLiteral("5.D00.02") : v->codtab, in.a);
  if (id == 22) scala(&m, v->percaum1);
  e.riquadri = m;
  fatto(m.massimo, minMax(m, id == 19 || id == 34) + (id == 22 ? QStringLiteral(" - 50%") : QString()));
  pavimento(*v, true);
}

void CalcoloGiud::stime() {
  const VoceGiud* v = perDescrizione(voci, 21, in);
  if (!v) return;
  MinMax m = scaglioni(v->codtab, in.a);
  QString coda;
  if (in.d2 == QLatin1String("Stima sommaria")) {
    scala(&m, v->percaum1);
    coda = QStringLiteral(" - 50%");
  } else if (in.d2 == QLatin1String("Giudizio di stima")) {
    // Here the factor is the part taken off, unlike percaum1 above, which is the part kept: 0.25
    // turns 400 into 300, where the other branch would give 100.
    m.minimo -= m.minimo * v->percaum2;
    m.massimo -= m.massimo * v->percaum2;
    coda = QStringLiteral(" - 2/3%");
  }
  e.riquadri = m;
  // An unrecognised kind of estimate is charged at the unreduced maximum with no calculation text,
  // unless the floor then writes its own line.
  const bool noto = in.d2 == QLatin1String("Perizia") || !coda.isEmpty();
  fatto(m.massimo, noto ? minMax(m, false) + coda : QString());
  pavimento(*v, true);
  e.descrizione2 = in.d2;
}

void CalcoloGiud::importoFisso() {
  const VoceGiud* v = perDescrizione(voci, 25, in);
  if (!v) return;
  // For these two codes the fee is the typed amount; otherwise the entry's fixed one applies.
  const bool digitato = v->codtab == QLatin1String("5.H00.05") || v->codtab == QLatin1String("5.H00.06");
  const double onorario = digitato ? in.a : v->importo1;
  fatto(onorario, euro + f(onorario));
}

void CalcoloGiud::perQuantita() {
  const VoceGiud* v = perDescrizione(voci, id, in);
  if (!v) return;
  // The quantity is the rounded one, so a typed 2.6 is charged as 3, and zero gives a fee of zero.
  fatto(n * v->importo1, euro + f(v->importo1) + QStringLiteral(" x ") + shared::FormattaNumero(id == 27 ? 0 : 2, false, n));
}

void CalcoloGiud::repertiVoce30() {
  const VoceGiud* v = perChiave(voci, 30);
  if (!v) return;
  reperti(v->percaum1, euro);
}

void CalcoloGiud::repertiVoce32() {
  const VoceGiud* v = perDescrizione(voci, 32, in);
  if (!v) return;
  reperti(v->percaum1, QStringLiteral("Onorario Euro : "));
}

}  // namespace

bool CaricaVociGiud(db::Session& sistema, VociGiud* voci, QString* errore) {
  // Cleared before the query, so a failed load leaves an empty map rather than old entries.
  voci->clear();
  db::Query q(&sistema);
  // The order is part of the result: perChiave takes the first entry of an item, and
  // perDescrizione falls back on a position in the list. The columns after VOCE are read by index
  // into the fields of VoceGiud, so the two must change together.
  q.setSql(QStringLiteral("SELECT VOCE, DESCRIZIONE, CODTAB, IMPORTO1, IMPORTO2, PERCAUM1, PERCAUM2 FROM GIUDVOCI "
                          "ORDER BY VOCE, ORDINE, IDUNICO"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next())
    (*voci)[q.value(0).toInt()].append({q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                                        q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble()});
  return true;
}

const QStringList& TitoliGiud() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const QStringList titoli{
      QStringLiteral("ONORARI A VACAZIONE"),
      QStringLiteral("INFORTUNISTICA DEL TRAFFICO"),
      QStringLiteral("PERIZIE SU OPERE D'ARTE"),
      QStringLiteral("PERIZIE BALISTICHE"),
      QStringLiteral("PERIZIE PSICHIATRICHE O CRIMINOLOGICHE"),
      QStringLiteral("DIAGNOSI SU ANIMALI"),
      QStringLiteral("Consulenza tecnica in materia amministrativa, contabile e fiscale"),
      QStringLiteral("Valutazione di aziende, enti patrimoniali, situazioni aziendali"),
      QStringLiteral("Valutazione di bilancio e relativo conto dei profili e perdite"),
      QStringLiteral("Inventari rendiconto e situazioni contabili"),
      QStringLiteral("Funzioni amministrative e contabili di case e beni rustici..etc"),
      QStringLiteral("Accertamenti retributivi previndenziali"),
      QStringLiteral("Ricostruzioni"),
      QStringLiteral("Costruzioni, impianti, macchine isolate, opere idrauliche..etc"),
      QStringLiteral("Rispondenza di contratti capitolati e contabilità dei lavori"),
      QStringLiteral("Consulenza in materia di estimo"),
      QStringLiteral("Valutazione, riparazione e trasformazione di aerei e navi"),
      QStringLiteral("Cave e miniere, minerali, sostenze solide liquide o gassose"),
      QStringLiteral("Geomorfologia applicata, idrogeologia e geologia"),
      QStringLiteral("Perizie medico-legali"),
      QStringLiteral("Accertamenti medici, diagnostici riguardanti la persona"),
      QStringLiteral("Esami alcolimetrici"),
      QStringLiteral("Ricerca del tasso carbossiemoglobinemico"),
      QStringLiteral("Indagine su materiali o tracce biologiche"),
      QStringLiteral("Esame tossicologico su reperti biologici e non"),
      QStringLiteral("Ricerca di sostanze organiche ed inorganiche ed agenti patogeni"),
      QStringLiteral("Avarie")};
  return titoli;
}

EsitoGiud CalcolaGiud(int id, const InputGiud& in, const VociGiud& voci, const TabelleGiud& tabelle) {
  // A fresh object for each call keeps one calculation's outcome out of the next, and its
  // references are used only until this statement ends.
  return CalcoloGiud(id, in, voci, tabelle).calcola();
}

}  // namespace tariffs
