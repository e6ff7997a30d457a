#pragma once
// Subjects dragged out of the subjects list: to a word processor or a spreadsheet
// (plain text, RTF, SYLK) and to the subjects list of another window of the
// program, which adds them to its own archive. The rows travel inside the drag
// data as field names and values, with the identity of the window they come from;
// nothing is read from a folder the drag names, so no other program can make us
// import a table of its choice.

#include <QList>
#include <QPoint>
#include <QString>

class QMimeData;

namespace db {
class Table;
}

namespace subjects {

// The MIME types of the drag: LibreOffice's names for RTF and SYLK, and our own.
inline constexpr const char* MimeRtf = "text/rtf";
inline constexpr const char* MimeRichText = "text/richtext";
inline constexpr const char* MimeSylk = "application/x-openoffice-sylk;windows_formatname=\"Sylk\"";
inline constexpr const char* MimeSoggetti = "application/x-quorlen-soggetti";

// A drag starts once the mouse has moved more than this many pixels from the press,
// across or down.
inline constexpr int SogliaTrascinamento = 6;
bool SuperaSogliaTrascinamento(const QPoint& pressione, const QPoint& posizione);

// Plain text as the desktop's programs read it: the lists are composed with CR LF,
// which this system's text editors would read as two line breaks.
QString TestoPerIlDesktop(const QString& testo);

// The drag data of the rows at `posizioni` (in that order), sent by window `finestra`.
QMimeData* CreaDatiTrascinamento(const db::Table& soggetti, const QList<int>& posizioni, const QString& finestra);
// Whether the data carries subjects of another window than `finestra`.
bool SoggettiDaAltraFinestra(const QMimeData* dati, const QString& finestra);

// Adds the dragged subjects to `soggetti` in one transaction: every field the table
// also has (its key and CODICEUTENTE excepted), TIPOLOGIA "1" at the group's
// position (the clients with the whole list shown), a new CODICEUTENTE from the
// counter and the category flags. Data of window `finestra` itself, or without
// subjects, adds nothing. The number of subjects added; -1 when the import failed
// (the message shown, nothing added).
int ImportaSoggettiTrascinati(const QMimeData* dati, const QString& finestra, db::Table& soggetti, int gruppo);

}  // namespace subjects
