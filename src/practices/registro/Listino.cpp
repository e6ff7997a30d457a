#include "practices/registro/Listino.h"

#include "practices/registro/Scrittura.h"
#include "shared/Numeri.h"

namespace practices {

QList<VoceListino> LeggiListino(db::Session& dati, int tipo) {
  QList<VoceListino> voci;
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
  if (voce.quantita != 0) {
    riga.quantita = voce.quantita;
    riga.totale = voce.totale;
  } else {
    riga.totale = shared::Arrotonda(2, riga.quantita * riga.unitario);
  }
  return riga;
}

const VoceListino* TrovaVoceListino(const QList<VoceListino>& listino, const QString& testo) {
  for (const VoceListino& v : listino)
    if (v.descrizione.compare(testo.trimmed(), Qt::CaseInsensitive) == 0) return &v;
  return nullptr;
}

}  // namespace practices
