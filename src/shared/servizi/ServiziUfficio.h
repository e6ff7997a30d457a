#pragma once
// What the office area (documents, protocol register, studio tools) lends to the
// others (the practice form and the engagement wizard call it). Filled by
// office::registraServizi() at start-up; an entry left empty means the office area
// is not there and its callers say so.

#include <QString>
#include <functional>

class QObject;
class QAbstractItemView;

namespace db {
class Table;
}

namespace shared {

struct ServiziUfficio {
  // Defines the composer's one-row memory table DOCUMENTO and points the table at it
  // (left closed); false with the reason when it cannot be made.
  std::function<bool(db::Table& tabella, QString* errore)> creaTabellaDocumento;
  // The template composer: the calling form (whose tables and controls the markers
  // read, found by object name), the base text, the composed document's path and
  // whether to save it in the archive's format and open it. False when nothing was
  // written (a missing base text, a failed save), already told to the user.
  std::function<bool(QObject* form, const QString& testoBase, const QString& uscita, bool apri)> componiTesti;
  // Circular letters: the base text, composed for each row selected in the subjects
  // grid (the main window's subjects table moved to each), gathered and opened.
  std::function<void(const QString& testoBase, QAbstractItemView* griglia)> circolari;
  // The program's document window on a ROVIV (or other text) file; an open dialog
  // in the models folder when the name is empty. False when nothing was opened.
  std::function<bool(const QString& file)> finestraDocumento;
  // The register list of the main window: every entry or the selected subject's
  // (user 0), or the entries a user still has to examine.
  std::function<void(qint64 utente)> stampaRegistro;
  // The engagement documents of a kind (2 to 6): new (subject given) or the stored
  // record text of a register entry; true when a document was composed.
  std::function<bool(int tipo, bool nuovo, qint64 soggetto, const QString& dati, qint64 fattura)> componiDocumentiVQT;
};

}  // namespace shared
