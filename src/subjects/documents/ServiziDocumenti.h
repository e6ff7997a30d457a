#pragma once
// What the identity documents lend the rest of the program: the editor the subjects
// page opens on a document, and the types table of the File > Tabelle menu.

namespace subjects {

// Fills the record actions' entry of the identity-document editor.
void registraServiziDocumenti();

// The menu entry: the types dialog, then the kinds the subject card's documents
// grid shows read again. Nothing of the main window's tables needs a refresh.
bool VoceTabellaDocumentiIdentita();

}  // namespace subjects
