#pragma once
// The documents page of the practice form and the "Composizione documenti" submenu.

#include <QString>
#include <QStringList>

class QTreeView;

namespace practices {

class ModelloAlbero;
class TPraticaForm;

// Dropped paths: with `copia` copied into the documents folder (a file of the same
// name only when the user agrees), then the folder registered; otherwise linked.
void RilasciaFileDocumenti(TPraticaForm& form, const QStringList& percorsi, bool copia);
// The delete command of the documents page, with the Part's questions: the disk
// loses only what lies inside the practice folder.
void EliminaDocumentoPratica(TPraticaForm& form);
void installaAspettoDocumenti(TPraticaForm& form, ModelloAlbero* modello, QTreeView* albero);
void registraDocumentiPratica();

}  // namespace practices
