#pragma once
// The documents page of the practice form and the "Composizione documenti" submenu.

#include <QString>
#include <QStringList>

#include "practices/form/AzioniPratica.h"

class QTreeView;

namespace shared {
class ModelloAlbero;
}

namespace practices {

using shared::ModelloAlbero;
struct RilascioRegistro;
class TPraticaForm;

// Dropped paths: with `copia` copied into the documents folder (a file of the same
// name only when the user agrees), then the folder registered; otherwise linked.
void RilasciaFileDocumenti(TPraticaForm& form, const QStringList& percorsi, bool copia);
// The delete command of the documents page, with the Part's questions: the disk
// loses only what lies inside the practice folder.
void EliminaDocumentoPratica(TPraticaForm& form);
// Files and mail dropped on the contacts register (rights 5/3 and 6/3): filed, after
// the direction prompt, as a new protocolled entry, then opened in its editor.
void RilasciaSuRegistroPratica(TPraticaForm& form, const RilascioRegistro& rilascio);
void installaRilascioRegistro(TPraticaForm& form, QTreeView* albero);
void installaAspettoDocumenti(TPraticaForm& form, ModelloAlbero* modello, QTreeView* albero);
// Composes a text model into the documents folder (the recompose question when the
// output is there), through the office documents' composer.
void ComponiDocumentoDaModello(TPraticaForm& form, const QString& modello);
// The print action a ruled form's or a building-permit model's file name selects
// (any case); AzionePratica(0) for any other.
AzionePratica AzioneModelloFincato(const QString& modello);
void registraDocumentiPratica();

}  // namespace practices
