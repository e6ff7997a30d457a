#pragma once
// The OMI working tables of a valuation and the zones of a municipality.
//
// Each semester ("2019.01") has a folder under the system folder's "PERIZIE" with
// two tables shared by every practice: OMIZONE (the zones of the municipalities
// loaded so far) and OMIVALORI (the quotations of the zones loaded so far). They
// live in the folder's own SQLite file, opened in a local session of its own in
// either archive mode, and carry no password: the system folder is protected by
// its file permissions.
//
// The zones come from the Revenue Agency's public consultation site over HTTPS
// (certificate verified). A load replaces the zones of that municipality only, and
// only once a complete answer listing at least one zone arrived: a network error,
// a refusal or a page without zones leaves the table as it was.

#include "platform/db/Definizioni.h"
#include "platform/net/Rete.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace db {
class Session;
}

namespace practices {

// "2019.01" → "20191": every ".0" removed, as the consultation site writes it.
QString SemestreCompattoOMI(const QString& semestre);
// Only semesters after "2009.02" are loaded from outside (compared as text).
bool SemestreCaricabileOMI(const QString& semestre);
// System folder + "/PERIZIE/" + semester; the local source: common folder + "/OMI." + semester.
QString CartellaSemestreOMI(const QString& semestre);
QString CartellaLocaleOMI(const QString& semestre);
// Where the semesters are looked for and where their published copy goes, with what
// to do, for a studio that has none yet.
QString TestoNessunSemestreOMI();
// "aaaa.0s" of a semester whose zones the site gives (later than "2009.02").
bool SemestreValidoOMI(const QString& semestre);
// The semester's folder made, with its empty OMIZONE and OMIVALORI.
bool CreaSemestreOMI(const QString& semestre, QString* errore);

db::TableDef DefinizioneOMIZONE();
db::TableDef DefinizioneOMIVALORI();
// The local session of a semester folder (kept for the run); the folder is made
// and the two tables created when missing. Nullptr with the reason in *errore.
db::Session* SessioneSemestreOMI(const QString& cartella, QString* errore = nullptr);
// A folder's session only when its SQLite file already exists (the local source).
db::Session* SessioneEsistenteOMI(const QString& cartella);
// Closes the kept sessions (tests, end of run).
void ChiudiSessioniOMI();

// The consultation page that lists a municipality's zones: path
// "/servizi/Consultazione/ricerca.htm" under `sito`, with the query built from its
// keys ("PU" is sent as "PS", the site's code of that province).
QUrl IndirizzoZoneOMI(const QString& sito, const QString& provincia, const QString& codiceComune,
                      const QString& semestre);

struct ZonaOMI {
  QString codice;
  QString descrizione;
  bool operator==(const ZonaOMI&) const = default;
};
// The options of the page's select named "linkzona" (from the page's start to its
// first "</select>" when that select is missing).
QList<ZonaOMI> ZoneDaPagina(const QString& pagina);
// The page's text: the charset its content type names, else UTF-8 when it is
// valid, else Latin-1.
QString TestoPagina(const QByteArray& corpo, const QByteArray& tipoContenuto);

// Replaces the zones of `codiceComune` in the semester's OMIZONE, in one transaction.
bool ScriviZoneOMI(db::Session& sessione, const QString& codiceComune, const QList<ZonaOMI>& zone,
                   QString* errore = nullptr);

enum class EsitoZoneOMI {
  Caricate,
  NessunaConnessione,  // the site could not be reached
  ConnessioneChiusa,   // the connection was closed before a complete answer
  RispostaErrata,      // a status other than 200, another failure of the transfer
  NessunaZona,         // the page listed no zone
  Annullato,
  ErroreTabella,
};
struct RisultatoZoneOMI {
  EsitoZoneOMI esito = EsitoZoneOMI::RispostaErrata;
  QString messaggio;  // for the user
  QString dettaglio;  // the network's or the database's own words
  int zone = 0;
};
// Asks the site for the zones of one municipality and stores them in the folder's
// OMIZONE. `tls` carries the extra trusted certificates (tests) and time limits.
RisultatoZoneOMI CaricaZoneOMI(const QString& cartella, const QString& sito, const QString& provincia,
                               const QString& codiceComune, const QString& semestre, const net::OpzioniTls& tls = {},
                               const net::Progresso& progresso = {});

}  // namespace practices
