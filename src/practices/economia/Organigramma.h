#pragma once
// "Organigramma della pratica": the practice's roles drawn as a chart of boxes
// under a title box, each professional with address and telephone numbers; one
// landscape PDF page.

#include <QList>
#include <QString>

namespace db {
class Session;
}

namespace practices {

// The card of a professional (a subject flagged PROFESSIONISTI 'SI'): title and
// name, address, "Tel. " and "Cell. " lines; empty for anyone else.
QString DatiProfessionista(db::Session& s, qint64 codice);

// A filled role in its box: row 0 to 3 (the nineteenth role opens a fourth row,
// which has no drawn box), column 0 to 5.
struct RuoloOrganigramma {
  int posizione = 0;  // 1 to 19, the order of the chart
  int riga = 0, colonna = 0;
  QString didascalia;  // CR LF between a two-line caption's parts
  QString testo;
};
QList<RuoloOrganigramma> RuoliOrganigramma(db::Session& s, qint64 pratica);

// Writes the chart to `file`; false, with the reason, when it could not.
bool StampaOrganigramma(db::Session& s, qint64 pratica, const QString& file, QString* errore = nullptr);
// The print of the practice form: the PDF in the temporary folder, replaced, then opened.
void EseguiStampaOrganigramma(qint64 pratica);

}  // namespace practices
