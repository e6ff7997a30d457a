/*
 * Reads price list items and uses them to fill and save single-cell edits of an expense row.
 * ScriviCellaSpesa drives the work: it moves to the row, opens the edit and branches on the field
 * name. For a description it loads the items of the row's kind, looks for one with the same text
 * and merges it into the row's amounts before storing the text. The branches share one post at the
 * end, and an edit that fails is cancelled.
 */
#include "practices/registro/Listino.h"

#include "platform/db/Table.h"
#include "practices/registro/Scrittura.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

namespace practices {

QList<VoceListino> LeggiListino(db::Session& dati, int tipo) {
  QList<VoceListino> voci;
  // A blank or non-numeric kind reaches this test as 0 from ScriviCellaSpesa, so no query runs and
  // no item can match.
  if (tipo < 2 || tipo > 4) return voci;
  for (const QVariantList& v : LeggiRighe(dati, QStringLiteral("SELECT DESCRIZIONE, UNITA, QUANTITA, UNITARIO, TOTALE FROM "
                                                               "TABELLASPESEPRESTAZIONI WHERE TIPODSP = ? ORDER BY DESCRIZIONE"),
                                          {QString::number(tipo)}, 5))
    voci.append({v.at(0).toString(), v.at(1).toString(), v.at(2).toDouble(), v.at(3).toDouble(), v.at(4).toDouble()});
  return voci;
}

ImportiSpesa ApplicaVoceListino(const VoceListino& voce, ImportiSpesa riga) {
  if (!voce.unita.trimmed().isEmpty()) riga.unita = voce.unita;
  if (voce.unitario != 0) riga.unitario = voce.unitario;
  // An item with quantity 0 carries just a price: at 12.50 on a row of quantity 3 the total
  // becomes 37.50. An item with a quantity brings its stored total, which is not recomputed.
  if (voce.quantita != 0) {
    riga.quantita = voce.quantita;
    riga.totale = voce.totale;
  } else {
    riga.totale = shared::Arrotonda(2, riga.quantita * riga.unitario);
  }
  return riga;
}

// The result points into the caller's list, so it holds only while that list exists unchanged.
// With duplicate descriptions the first one wins.
const VoceListino* TrovaVoceListino(const QList<VoceListino>& listino, const QString& testo) {
  for (const VoceListino& v : listino)
    if (v.descrizione.compare(testo.trimmed(), Qt::CaseInsensitive) == 0) return &v;
  return nullptr;
}

bool ScriviCellaSpesa(db::Table& t, int riga, const QString& campo, const QVariant& valore, RegoleCellaSpesa regole) {
  if (!t.moveTo(riga) || !t.edit()) return false;
  auto importo = [&t](const char* f) { return t.value(QLatin1String(f)).toDouble(); };
  bool ok = true;
  if (campo == QLatin1String("DESCRIZIONE")) {
    const QString testo = valore.toString();
    const QList<VoceListino> listino =
        regole.listino ? LeggiListino(*t.session(), t.value(QStringLiteral("TIPODSP")).toString().trimmed().toInt()) : QList<VoceListino>();
    if (const VoceListino* voce = TrovaVoceListino(listino, testo)) {
      const ImportiSpesa r =
          ApplicaVoceListino(*voce, {t.value(QStringLiteral("UNITA")).toString(), importo("QUANTITA"), importo("UNITARIO"), importo("TOTALE")});
      t.setValue(QStringLiteral("UNITA"), r.unita);
      t.setValue(QStringLiteral("QUANTITA"), r.quantita);
      t.setValue(QStringLiteral("UNITARIO"), r.unitario);
      t.setValue(QStringLiteral("TOTALE"), r.totale);
    }
    ok = t.setValue(campo, testo);
  } else if (campo == QLatin1String("QUANTITA") || campo == QLatin1String("UNITARIO") || campo == QLatin1String("TOTALE")) {
    QString errore;
    const double v = valore.typeId() == QMetaType::QString
                         ? shared::ValoreDaTesto(QLatin1Char('#'), valore.toString(), &errore).toDouble()
                         : valore.toDouble();
    if (!errore.isEmpty()) {
      t.cancel();
      shared::MostraMessaggio(QStringLiteral("Il valore digitato non è un numero valido"));
      return false;
    }
    // Stored before the product is taken, because importo reads the row back: quantity 4 at 2.50
    // gives 10.00. A typed TOTALE is kept as entered.
    t.setValue(campo, v);
    if (campo != QLatin1String("TOTALE"))
      t.setValue(QStringLiteral("TOTALE"), shared::Arrotonda(2, importo("QUANTITA") * importo("UNITARIO")));
  } else if (campo == QLatin1String("TIPODSP")) {
    ok = t.setValue(campo, valore.toString());
    if (regole.ore && valore.toString() == QLatin1String("3") && t.value(QStringLiteral("UNITA")).toString().trimmed().isEmpty())
      t.setValue(QStringLiteral("UNITA"), QStringLiteral("ore"));
  } else {
    ok = t.setValue(campo, valore);
  }
  QString e;
  if (!ok || !t.post(&e)) {
    t.cancel();
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile registrare la spesa"), e);
    return false;
  }
  return true;
}

}  // namespace practices
