#pragma once
// The fees of the court-appraisal tariff (D.M. 30 maggio 2002, tariff code 5), item
// by item, without widgets: the form hands the inputs, the item's entries and the
// brackets, and shows what comes back.

#include "tariffs/ScaglioniGiud.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace tariffs {

// One row of GIUDVOCI.
struct VoceGiud {
  QString descrizione, codtab;
  double importo1 = 0, importo2 = 0;  // minimum (or fixed) and maximum fee
  double percaum1 = 0, percaum2 = 0;  // coefficients, as fractions
};

// The entries of every item, each list in GIUDVOCI's order.
using VociGiud = QHash<int, QVector<VoceGiud>>;
bool CaricaVociGiud(db::Session& sistema, VociGiud* voci, QString* errore = nullptr);

struct InputGiud {
  double a = 0, b = 0;  // IMPORTO1, IMPORTO2
  double n = 0;         // NUM1
  double p = 0;         // PERC1
  QString d1, d2;       // DESCRIZIONE1, DESCRIZIONE2
  bool l1 = false, l2 = false;
  QVector<double> bilanci;  // the previous balance sheets of item 17
  double valore = 0;        // A when the item's title is one the calculation knows, else 0
  // The item's current entry when none matches D1: the one last clicked, after the
  // list was filled its last one, for an item without a list its first one.
  int posizione = 0;
};

struct EsitoGiud {
  bool calcolato = false;  // false: the item has no rule, or its entry is missing
  double onorario = 0;
  QString testo;
  std::optional<MinMax> riquadri;  // for the page's minimum and maximum boxes
  QString descrizione2;            // what the result keeps as DESCRIZIONE2
  // The table a figure of the item was missing from ("" when none): the item prices
  // nothing and the calculator says which.
  QString mancante;
};

// The titles "Calcola" knows (every item of the table but 17): the value it hands on.
const QStringList& TitoliGiud();

EsitoGiud CalcolaGiud(int id, const InputGiud& in, const VociGiud& voci, const TabelleGiud& tabelle);

}  // namespace tariffs
