#pragma once
// The OMI quotations of one zone: read from the local source of the semester (a
// table OMIVALORI covering every zone, in the common folder's "OMI." + semester),
// or from the consultation site's quotation page, which the user reaches through
// the embedded browser (the site asks a security code) and whose text is parsed
// here. A load replaces the quotations of that zone only, and only when rows were
// read: a closed browser, a wrong code or a page without the table leaves the
// semester's OMIVALORI as it was.

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

namespace db {
class Session;
}

namespace practices {

// "Residenziale" 1, "Commerciale" 2, "Terziaria" 3, "Produttiva" 4 (case ignored); else 1.
int CodiceDestinazioneOMI(const QString& testo);

struct QuotazioneOMI {
  QString zona;
  int destinazione = 1;
  QString tipologia;  // "01" … "19"
  QString stato;
  double minimo = 0;
  double massimo = 0;
  bool operator==(const QuotazioneOMI&) const = default;
};

// The rows of the site's quotation page for `zona`; none when the page lacks the
// table's "Tipologia" header (then *riconosciuta is false).
QList<QuotazioneOMI> QuotazioniDaPagina(const QString& pagina, const QString& zona, bool* riconosciuta = nullptr);
// A number of the page or of the local source: "1.250", "1250", "1.250,50".
double ValoreQuotazioneOMI(const QString& testo);

// The quotation page of a zone (the province is the first two characters of its code).
QUrl IndirizzoQuotazioniOMI(const QString& sito, const QString& zona, const QString& codiceComune, const QString& semestre);

// The zone's rows of the local source of the semester; false when there is no
// local source (its folder, file or table is missing).
bool QuotazioniLocaliOMI(const QString& semestre, const QString& zona, QList<QuotazioneOMI>* righe,
                         QString* errore = nullptr);

// Replaces the quotations of `zona` in the semester's OMIVALORI, in one transaction.
bool ScriviQuotazioniOMI(db::Session& sessione, const QString& zona, const QList<QuotazioneOMI>& righe,
                         QString* errore = nullptr);

// The embedded browser: page text out, link in; 1 quotations shown, 2 wrong code, 0 closed.
using BrowserOMI = std::function<int(QString& testoPagina, const QString& link)>;

enum class EsitoQuotazioniOMI {
  Caricate,
  FonteMancante,      // no local source and no browser
  ChiusoDallUtente,   // the browser was closed
  CodiceErrato,       // the site refused the security code
  PaginaSenzaValori,  // the page (or the local source) holds no quotation of the zone
  ErroreTabella,
};
struct RisultatoQuotazioniOMI {
  EsitoQuotazioniOMI esito = EsitoQuotazioniOMI::FonteMancante;
  QString messaggio;  // for the user; empty when nothing needs saying
  QString dettaglio;
  bool locale = false;  // read from the local source
  int righe = 0;
};
// Loads the quotations of one zone (`codiceComune` is the zone's municipality) into
// the semester folder's OMIVALORI: from the local source when there is one, else
// through `browser` (empty: not installed).
RisultatoQuotazioniOMI CaricaQuotazioniOMI(const QString& cartella, const QString& sito, const QString& zona,
                                           const QString& codiceComune, const QString& semestre, const BrowserOMI& browser);

}  // namespace practices
