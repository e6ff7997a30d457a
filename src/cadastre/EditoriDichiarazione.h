#pragma once
// What the declaration wizards' editors share: a field's text as the editor shows
// it (Italian numbers, gg/mm/aaaa dates) and the value typed back, checked by the
// field's type. A wrong text gets a plain Italian message and is left in the
// editor, so nothing typed is lost.

#include <QString>
#include <QVariant>

class QWidget;

namespace db {
class Table;
}

namespace cadastre {

QString TestoEditore(const db::Table& tabella, const QString& campo);
// The value of `testo` for a field of type `tipo`; false (the message shown) when it is none.
bool ValoreEditore(QChar tipo, const QString& testo, QVariant* valore);

// The practice's documents folder, made if missing, through the practices area;
// "" without a practice or a folder.
QString CartellaDocumentiPratica(QWidget* praticaForm);
// A file dialog of the wizards, never the native one, named `nome`: with `salva` a
// new file (`suffisso` added when missing, `proposto` offered), else an existing
// one; "" when cancelled.
QString ScegliFile(QWidget* padre, const char* nome, const QString& filtro, const QString& cartella, const QString& suffisso,
                   bool salva, const QString& proposto = {});
// Where "Salva pratica" keeps a declaration's package (`estensione` ".DOA" or ".DTE"
// of the program `programma`): in the practice's documents folder under the
// document's description, else where the user chooses; "" (any message shown)
// when nowhere.
QString FilePacchetto(QWidget* praticaForm, QWidget* padre, const QString& descrizione, const QString& estensione,
                      const QString& programma);

}  // namespace cadastre
