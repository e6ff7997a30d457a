/*
 * Builds a one-row memory table's definition from a fixed array of field names, type codes and
 * sizes, then creates the table in a session. The array is the single source: its order becomes
 * the field order, so adding, moving or resizing a field is done there alone. CreaTabellaDocumento
 * chooses the session, retargets the caller's table object, drops the previous table and hands the
 * definition to the engine.
 */
#include "office/DocumentoIncarico.h"

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"

namespace office {

namespace {

// The record's fields in the composer's order.
struct Campo {
  // Plain ASCII, turned into a QString as Latin-1 when the definition is built.
  const char* nome;
  char tipo;  // the dictionary's codes: A text, M memo, I integer, # two decimals, L Boolean, D date
  // Set for the A and # entries; the I, M, L and D entries carry 0.
  int dimensione;
};
// Position matters as well as name: the definition is appended in this order, so a new entry in
// the middle shifts those after it.
const Campo campi[] = {
    {"IDSOGGETTO", 'I', 0},
    {"NOMESOGGETTO", 'A', 100},
    {"CODFISPIVA", 'A', 16},
    {"CURATADA", 'A', 5},
    {"OGGETTO", 'M', 0},
    {"PROTOCOLLO", 'A', 15},
    {"DESCRIZIONEINCARICO", 'M', 0},
    {"TEMPIESPLETAMENTO", 'A', 60},
    {"DATASCADENZAPRESTAZIONE", 'D', 0},
    {"MODALITADETERMINAZIONECOMPENSI", 'A', 60},
    {"OPZIONEA", 'L', 0},
    {"OPZIONEB", 'L', 0},
    {"DESCRIZIONECOMPENSIOPZIONEA", 'M', 0},
    {"DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEA", 'M', 0},
    {"IMPORTOORARIOVACAZIONI", '#', 2},
    {"PERCSPESERIMBORSABILIOPZIONEA", '#', 2},
    {"DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEB", 'M', 0},
    {"RIDUZIONEIMPORTIOPZIONEB", '#', 2},
    {"PERCSPESERIMBORSABILIOPZIONEB", '#', 2},
    {"QUOTAALBO", 'A', 30},
    {"MOROSITA", 'A', 30},
    {"RICHIESTAPRESTAZIONI", 'A', 30},
    {"TARIFFALIQUIDAZIONE", 'A', 50},
    {"CONFORMITANECESSARIA", 'A', 100},
    {"MODALITAINCARICO", 'A', 8},
    {"MODALITAINCARICOSCRITTO", 'A', 70},
    {"DATASTAMPASCHEDA", 'D', 0},
    {"SCHEDAALLEGATO1", 'A', 150},
    {"SCHEDAALLEGATO2", 'A', 150},
    {"SCHEDAALLEGATO3", 'A', 150},
    {"SCHEDAALLEGATO4", 'A', 150},
    {"SCHEDAALLEGATO5", 'A', 150},
    {"SCHEDAALLEGATO6", 'A', 150},
    {"SCHEDAALLEGATO7", 'A', 150},
    {"SCHEDAALLEGATO8", 'A', 150},
    {"SCHEDAALLEGATO9", 'A', 150},
    {"SCHEDAALLEGATO10", 'A', 150},
    {"SCHEDAALLEGATO11", 'A', 150},
    {"SCHEDAALLEGATO12", 'A', 150},
    {"SCHEDAALLEGATO13", 'A', 150},
    {"SCHEDAALLEGATO14", 'A', 150},
    {"SCHEDAALLEGATO15", 'A', 150},
    {"DATADISCIPLINARE", 'D', 0},
    {"LUOGODISCIPLINARE", 'A', 60},
    {"DURATAPREVISTA", 'A', 20},
    {"IMPORTOONORARIO", '#', 2},
    {"SPESEAUTO", '#', 2},
    {"VARIAZMAGGONOROSITA", '#', 2},
    {"GIORNIPAGAMENTO", 'I', 0},
    {"DOCUMENTAZIONECOMMITTENTE", 'M', 0},
    {"SEDEMEDIAZIONE", 'A', 60},
    {"FOROESCLUSIVO", 'A', 60},
    {"GIORNIRECESSO", 'I', 0},
    {"ALLEGATI", 'A', 4},
    {"ALLEGATOSPECIFICHE", 'L', 0},
    {"ALLEGATOPRIVACY", 'L', 0},
    {"ALLEGATODOCUMENTI", 'L', 0},
    {"TEMPISVOLGIMENTO", 'M', 0},
    {"PRESTAZIONIESCLUSE", 'M', 0},
    {"NUMEROCOPIE", 'I', 0},
    {"DESCRIZIONEIMMOBILE", 'M', 0},
    {"NUMERORIUNIONI", 'I', 0},
    {"PROGETTAZIONECOMPLETA", 'L', 0},
    {"LIVELLOPROGETTUALE", 'A', 60},
    {"GIORNIPRELIMINARE", 'I', 0},
    {"GIORNIDEFINITIVO", 'I', 0},
    {"GIORNIESECUTIVO", 'I', 0},
    {"IMPORTOPRESUNTOOPERA", '#', 2},
    {"OPZIONECASO1", 'L', 0},
    {"OPZIONECASO2", 'L', 0},
    {"CASO1", 'A', 2},
    {"CASO2", 'A', 2},
    {"PERCMASSIMALE", '#', 2},
    {"DETERMINAZIONIDIRIGENZIALI", 'A', 60},
    {"PRESTAZIONICOORDINAMENTO", 'M', 0},
    {"COLLABORATORIRTP", 'M', 0},
    {"GIORNIMAXRITARDO", 'I', 0},
    {"GIORNIMAXPATTUIZIONE", 'I', 0},
    {"RITARDOADEGUAMENTO", '#', 2},
    {"MESISOSPENSIONEMAX", 'I', 0},
    {"GIORNICONTESTAZIONEMAX", 'I', 0},
    {"GIORNICONCILIAZIONEMAX", 'I', 0},
    {"CURRICULUM", 'L', 0},
    {"IMPORTOPRESTAZIONI", '#', 2},
    {"IMPORTOSPESE", '#', 2},
    {"PERCSPESE", '#', 2},
    {"PERCSCONTO", '#', 2},
    {"ALLEGATOPREVENTIVO", 'L', 0},
};

}  // namespace

// Builds a fresh definition on each call by copying the array entry by entry, so a caller may
// alter its own copy.
db::TableDef DefinizioneTabellaDocumento() {
  db::TableDef def;
  def.name = TabellaDocumento;
  for (const Campo& c : campi) def.fields.append({QString::fromLatin1(c.nome), QLatin1Char(c.tipo), c.dimensione});
  return def;
}

// With no session at all it returns before touching the table. If the engine refuses the
// definition, the table is already closed and renamed, and the drop has already been requested.
bool CreaTabellaDocumento(db::Table& tabella, QString* errore) {
  db::Session* s = tabella.session() ? tabella.session() : shared::SessioneDati();
  if (!s) {
    if (errore) *errore = QStringLiteral("Nessun archivio aperto");
    return false;
  }
  // Closed before its session and name change, so that an open table is not switched under its
  // cursor.
  tabella.close();
  tabella.setSession(s);
  tabella.setTableName(TabellaDocumento);
  tabella.setMemory(true);
  // Must precede the creation: the name is fixed, so a second run would otherwise meet the table
  // left by the first.
  s->dropMemoryTable(TabellaDocumento);
  return s->createMemoryTable(DefinizioneTabellaDocumento(), errore);
}

}  // namespace office
