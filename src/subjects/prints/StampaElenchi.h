#pragma once
// The three subject lists as landscape A4 pages (15 mm margins): the customisable
// list of the chosen columns (kind 1), the personal-data list (kind 2) and the
// economic-data list (kind 3), each with the grey head ("ELENCO …" and the studio's
// first letterhead line) and foot ("Pagina n di N"), over the subjects the page
// shows, first to last.

#include "platform/report/Documento.h"
#include "subjects/prints/ColonneElenco.h"
#include "subjects/prints/SoggettiStampa.h"

#include <QHash>
#include <QString>

namespace db {
class Session;
}

namespace subjects::prints {

inline constexpr double LarghezzaElenco = 297 - 15 - 15;  // W of the landscape lists, mm

struct TestataElenco {
  QString titolo;        // "ELENCO SOGGETTI", "ELENCO CLIENTI"
  QString intestazione;  // INTESTA1
};

report::Documento ElencoPersonalizzabile(const db::Table& soggetti, const TestataElenco& testata, const ColonneElenco& colonne);

// The sums of every subject's documents of the year ("TUTTI": every year), by
// FATTURE.CODICECLIENTE; false with the reason when FATTURE cannot be read.
bool CalcolaSommeDocumenti(db::Session& dati, const QString& anno, QHash<qint64, SommeDocumenti>* somme,
                           QString* errore = nullptr);
// The decimals the data dictionary declares for each sum's FATTURE field (2 when it declares none).
QVector<int> DecimaliSomme();

report::Documento ElencoDatiAnagrafici(const db::Table& soggetti, const TestataElenco& testata,
                                       const QHash<qint64, SommeDocumenti>& somme, const QString& anno);
report::Documento ElencoDatiEconomici(const db::Table& soggetti, const TestataElenco& testata,
                                      const QHash<qint64, SommeDocumenti>& somme, const QVector<int>& decimali);

}  // namespace subjects::prints
