/*
 * Supplies the choices of the valuation page: semesters, OMI types for a cadastral category, and
 * the states quoted in a zone. Two fixed tables carry the rules, the numbered type list and the
 * category table that points into it by code. QuotazioniZona reads a zone's codes and minimums,
 * the form in which ElencoTipologieOMI takes its quotations to decide which types to offer. The
 * two table readers move the range of the table they are given and leave it on the zone.
 */
#include "practices/economia/SceltePerizia.h"

#include "platform/db/Table.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"

#include <QComboBox>

namespace practices {

// A type's code is its position plus one, from "01" for the first entry to "19" for the last.
// Inserting or reordering entries would change the meaning of the codes in the category table and
// in OMIVALORI.
const QStringList& TipologieOMI() {
  static const QStringList t = {
      QStringLiteral("Abitazioni civili"),     QStringLiteral("Negozi"),
      QStringLiteral("Magazzini"),             QStringLiteral("Uffici"),
      QStringLiteral("Ville e Villini"),       QStringLiteral("Abitazioni di tipo economico"),
      QStringLiteral("Box"),                   QStringLiteral("Posti auto coperti"),
      QStringLiteral("Posti auto scoperti"),   QStringLiteral("Laboratori"),
      QStringLiteral("Capannoni industriali"), QStringLiteral("Capannoni tipici"),
      QStringLiteral("Abitazioni signorili"),  QStringLiteral("Uffici strutturati"),
      QStringLiteral("Autorimesse"),           QStringLiteral("Centri commerciali"),
      QStringLiteral("Pensioni e assimilati"), QStringLiteral("Fabbricati e locali per esercizi sportivi"),
      QStringLiteral("Abitazioni tipiche dei luoghi")};
  return t;
}

// "Negozi" is at index 1 and gives "02", padded to two digits. Case is ignored, which the
// quotation page needs because its text arrives in capitals. A description not in the list gives
// "01".
QString NumeroTipologiaOMI(const QString& descrizione) {
  const QStringList& t = TipologieOMI();
  for (int i = 0; i < t.size(); ++i)
    if (t.at(i).compare(descrizione, Qt::CaseInsensitive) == 0) return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
  return QStringLiteral("01");
}

// A folder counts only if its name is two numbers around a dot: "2023.02" becomes "2° semestre
// 2023". Each one is put in front, so the result reverses the input and a list in ascending order
// comes out newest first.
QList<QPair<QString, QString>> SemestriOMI(const QStringList& cartelle) {
  QList<QPair<QString, QString>> l;
  for (const QString& c : cartelle) {
    const QStringList parti = c.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parti.size() != 2 || !shared::VerificaNumero(parti.at(0), false) || !shared::VerificaNumero(parti.at(1), false))
      continue;
    l.prepend({c, QString::number(parti.at(1).toInt()) + QStringLiteral("° semestre ") + parti.at(0)});
  }
  return l;
}

void CaricaComboSemestri(QComboBox* combo) {
  if (!combo) return;
  combo->clear();
  QStringList voci;
  shared::ElencaCartella(shared::SystemPath + QStringLiteral("/PERIZIE"), voci);
  QStringList nomi;
  for (const QString& v : voci) {
    const QString nome = v.section(QLatin1Char('/'), -1);
    if (nome != QLatin1String(".") && nome != QLatin1String("..")) nomi << nome;
  }
  // The user sees the description, while the item's data keeps the folder name.
  for (const auto& [valore, descrizione] : SemestriOMI(nomi)) combo->addItem(descrizione, valore);
}

namespace {

struct Riga {
  const char* categoria;
  QStringList codici;
  double fattore;
  int gruppo;
};

// Groups 1 to 5 mark the residential categories that may borrow another type when theirs is not
// quoted; group 0 means no substitute. The factor relates a category to its type: A/4 uses type
// "06" at 1/1.05, about 0.952.
const QList<Riga>& tabellaCategorie() {
  static const QList<Riga> tabella = {
      {"A/1", {"13"}, 1, 1},        {"A/2", {"01"}, 1, 3},        {"A/3", {"06"}, 1, 5},
      {"A/4", {"06"}, 1 / 1.05, 5}, {"A/5", {"06"}, 1 / 1.1, 5},  {"A/6", {"06"}, 1 / 1.2, 5},
      {"A/7", {"05"}, 1, 2},        {"A/8", {"05"}, 1.1, 2},      {"A/9", {"13"}, 1.5, 1},
      {"A/10", {"04", "14"}, 1, 0}, {"A/11", {"19"}, 1, 4},       {"C/1", {"02"}, 1, 0},
      {"C/2", {"03"}, 1, 0},        {"C/3", {"10"}, 1, 0},        {"C/4", {"18"}, 1, 0},
      {"C/6", {"07", "08", "09", "15"}, 1, 0},                    {"D/1", {"12"}, 1, 0},
      {"D/2", {"17"}, 1, 0},        {"D/6", {"18"}, 1, 0},        {"D/7", {"11"}, 1, 0},
      {"D/8", {"16"}, 1, 0},
  };
  return tabella;
}

}  // namespace

QStringList CategorieOMI() {
  QStringList l;
  for (const Riga& r : tabellaCategorie()) l << QLatin1String(r.categoria);
  return l;
}

TipologieCategoria TipologieOMIPerCategoria(const QString& categoria) {
  const QString c = categoria.trimmed().toUpper();
  for (const Riga& r : tabellaCategorie())
    if (c == QLatin1String(r.categoria)) return {r.codici, r.gruppo, r.fattore};
  return {};
}

// Goes through the category's codes in table order and offers those the zone quotes: for C/6 with
// only "07" and "09" quoted, the list is "Box" and "Posti auto scoperti". An unquoted code is
// handed to the estimator if the category has a group and an estimator was given.
QStringList ElencoTipologieOMI(const QString& categoria, const QList<QPair<QString, double>>& quotazioni,
                               const StimaTipologiaMancante& stima) {
  const TipologieCategoria t = TipologieOMIPerCategoria(categoria);
  // The first quotation of a code wins when it appears in several states. The flag separates a
  // quoted minimum of 0 from a code that is absent, since both return 0.
  auto minimo = [&quotazioni](const QString& codice, bool* trovato = nullptr) {
    for (const auto& [c, m] : quotazioni)
      if (c == codice) {
        if (trovato) *trovato = true;
        return m;
      }
    if (trovato) *trovato = false;
    return 0.0;
  };
  QStringList l;
  for (const QString& codice : t.codici) {
    bool quotata = false;
    minimo(codice, &quotata);
    if (quotata) {
      l << TipologieOMI().value(codice.toInt() - 1);
      continue;
    }
    if (t.gruppo == 0 || !stima) continue;
    // The order follows the group numbers: group 1 goes with type "13", 2 with "05", 3 with "01",
    // 4 with "19" and 5 with "06". A type the zone does not quote is passed as 0.
    const QList<double> minimi = {minimo(QStringLiteral("13")), minimo(QStringLiteral("05")), minimo(QStringLiteral("01")),
                                  minimo(QStringLiteral("19")), minimo(QStringLiteral("06"))};
    const QString risposta = stima(t.gruppo, minimi);
    // The substitute's code is what follows the first line feed, so an answer ending in CR LF and
    // "05" offers "Ville e Villini". No line feed, text that is not a number, or a code outside 1
    // to 19 adds nothing.
    const qsizetype a = risposta.indexOf(QLatin1Char('\n'));  // after CR LF
    const QString sostituta = a < 0 ? QString() : risposta.mid(a + 1, 100).trimmed();
    if (!sostituta.isEmpty() && sostituta.toInt() >= 1 && sostituta.toInt() <= 19)
      l << TipologieOMI().at(sostituta.toInt() - 1);
  }
  return l;
}

QList<QPair<QString, double>> QuotazioniZona(db::Table& t, const QString& zona) {
  QList<QPair<QString, double>> l;
  if (!t.isActive()) return l;
  // The range stays on this zone after the return, with the cursor on its first row.
  t.setRange(QVariantList{zona}, QVariantList{zona});
  const int codice = t.fieldIndex(QStringLiteral("IDTIPOLOGIA")), minimo = t.fieldIndex(QStringLiteral("MIN"));
  for (int i = 0; i < t.recordCount(); ++i) l.append({t.valueAt(i, codice).toString(), t.valueAt(i, minimo).toDouble()});
  t.first();
  return l;
}

QStringList StatiOMI(db::Table& t, const QString& zona, const QString& tipologia) {
  QStringList l;
  if (!t.isActive()) return l;
  t.setRange(QVariantList{zona, tipologia}, QVariantList{zona, tipologia});
  const int stato = t.fieldIndex(QStringLiteral("STATO"));
  for (int i = 0; i < t.recordCount(); ++i) l << t.valueAt(i, stato).toString();
  // Widens the range back to the whole zone; left on one type, the table would hide the zone's
  // other quotations from later readers.
  t.setRange(QVariantList{zona}, QVariantList{zona});
  return l;
}

}  // namespace practices
