/*
 * Connects the identity-document dialogs to the program's shared services: a record action that
 * opens the editor by key, and a menu entry that runs the types table and then refreshes the open
 * subject cards.
 */
#include "subjects/documents/ServiziDocumenti.h"

#include "shared/dati/Globali.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/documents/DettaglioDocIdentita.h"
#include "subjects/documents/TabellaDocumentiIdentita.h"
#include "subjects/scheda/SchedaSoggetto.h"

#include <QTableView>
#include <QWidget>

namespace subjects {

void registraServiziDocumenti() {
  shared::ServiziAree::azioniRecord().dettaglioDocumentoIdentita = [](qint64 documento) {
    shared::DatiMainForm* m = shared::MainForm();
    if (!m || documento <= 0) return false;
    db::Table& t = m->TableDOCIDENTITA;
    // The dialog works on the current row, so the table must stand on the requested document
    // first; if the key is not found, nothing opens.
    if (t.currentKey() != documento && !t.moveToKey(documento)) return false;
    return EseguiDettaglioDocIdentita(t);
  };
}

bool VoceTabellaDocumentiIdentita() {
  EseguiTabellaDocumentiIdentita();
  if (shared::DatiMainForm* m = shared::MainForm(); m && m->finestra)
    for (SchedaSoggetto* card : m->finestra->findChildren<SchedaSoggetto*>()) {
      // The types may have been renamed, added or deleted, so the card reloads them before its
      // grid is repainted.
      card->CaricaTipiDocIdentita();
      if (card->GridDOCUMENTIIDENTITA) card->GridDOCUMENTIIDENTITA->viewport()->update();
    }
  return false;
}

}  // namespace subjects
