/*
 * Works on a SuperficieTesto, a document paired with one cursor: opening, saving, inserting text
 * and RTF, and filling table cells. It also finds the model folders and starts the word processor.
 * Insertions happen at the surface's cursor, so a function that needs another place moves or swaps
 * that cursor first. The table functions count rows and columns from 1, while Qt counts from 0.
 * Opening and saving show their own error message and also return false.
 */
#include "shared/documenti/DocumentiTesto.h"

#include "platform/text/Rtf.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziUfficio.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextBlock>
#include <QTextTable>
#include <QWidget>

namespace shared {

SuperficieTesto::SuperficieTesto() : cursore(&documento.body()) {}

// 1 is the header and 4 the footer; other values select the body. Choosing header or footer also
// switches it on, even if nothing is written there. The new cursor stands at the start of the
// part, and the old position is lost.
void SuperficieTesto::attivaParte(int parte) {
  parte_ = parte == 1 || parte == 4 ? parte : 0;
  if (parte_ == 1) documento.headerEnabled = true;
  if (parte_ == 4) documento.footerEnabled = true;
  cursore = QTextCursor(&documento.part(text::TextDocument::Part(parte_)));
}

// Goes back to the body whichever part was active, with a fresh cursor on the emptied document.
void SuperficieTesto::svuota() {
  documento.clear();
  parte_ = 0;
  cursore = QTextCursor(&documento.body());
}

// A negative length selects to the end. characterCount includes the final paragraph mark, so "abc"
// counts 4 and its positions run from 0 to 3: seleziona(1, -1) selects "bc", and a start of 10 is
// brought back to 3.
void SuperficieTesto::seleziona(int inizio, int lunghezza) {
  QTextDocument* d = cursore.document();
  const int fine = d->characterCount() - 1;
  const int a = std::clamp(inizio, 0, fine);
  cursore.setPosition(a);
  if (lunghezza != 0) cursore.setPosition(lunghezza < 0 ? fine : std::clamp(a + lunghezza, 0, fine), QTextCursor::KeepAnchor);
}

QString SuperficieTesto::testo() const { return cursore.document()->toPlainText(); }

namespace {

QString nomeSenzaCartella(const QString& file) { return QFileInfo(file).fileName().toUpper(); }

// Restores the widget's cursor on each way out of the function that holds it; a null widget is
// accepted.
struct CursoreAttesa {
  explicit CursoreAttesa(QWidget* w) : w_(w) {
    if (w_) w_->setCursor(Qt::WaitCursor);
  }
  ~CursoreAttesa() {
    if (w_) w_->unsetCursor();
  }
  QWidget* w_;
};

}  // namespace

bool SalvaDocumentoTX(const QString& file, quint8 flag, QWidget* proprietario, RecordPagina& record, bool rinomina,
                      SuperficieTesto& superficie) {
  // The file name alone decides the format. flag and record go only into the native one.
  const text::Format formato = text::formatForFileName(file);
  QString errore;
  bool ok = false;
  const int caret = superficie.cursore.position();
  switch (formato) {
    case text::Format::Pdf:
      ok = text::writePdf(superficie.documento, file, &errore);
      break;
    case text::Format::Native:
      ok = text::writeFile(file, text::writeRoviv(superficie.documento, flag, record), &errore);
      break;
    default:
      ok = text::writeFile(file, text::saveBytes(superficie.documento, formato), &errore);
      break;
  }
  // Puts the caret back where it was, whether the write worked or not.
  superficie.seleziona(caret);
  if (!ok) {
    MessaggioErrore(QStringLiteral("Errore nel salvare il file ") + file, errore);
    return false;
  }
  // A PDF leaves the window title alone, as does a widget that is not a window.
  if (rinomina && proprietario && proprietario->isWindow() && formato != text::Format::Pdf)
    proprietario->setWindowTitle(nomeSenzaCartella(file));
  // Reset only after a successful write, so a failed save leaves the status as it was.
  record.status = 0;
  return true;
}

// With inserisci the file goes in at the cursor; without it the document is replaced. proprietario
// may be null, and is otherwise shown only when loading worked.
bool ApriDocumentoTX(const QString& file, text::Format formato, bool inserisci, RecordPagina& record, bool rinomina,
                     SuperficieTesto& superficie, QWidget* proprietario) {
  CursoreAttesa attesa(proprietario);
  QString errore;
  bool ok = false;
  QFile f(file);
  QByteArray dati;
  if (!f.open(QIODevice::ReadOnly)) {
    errore = f.errorString();
  } else {
    dati = f.readAll();
    f.close();
    if (!inserisci) {
      // svuota clears the whole document, so the page setup is carried across it and stays valid
      // for formats that bring none. A file that cannot be opened never gets here, and the old
      // text remains.
      const text::PageSetup pagina = superficie.documento.page;
      superficie.svuota();
      superficie.documento.page = pagina;
    }
    QTextCursor* at = inserisci ? &superficie.cursore : nullptr;
    if (formato == text::Format::Word && text::isBinaryWord(dati)) {
      // Old binary Word files are turned into RTF first and go on under the Word format. A failed
      // conversion empties dati, which skips the load below and keeps the converter's reason for
      // the message.
      QByteArray rtf;
      if (text::convertWordToRtf(file, &rtf, &errore)) dati = rtf;
      else dati.clear();
    }
    if (formato == text::Format::Native) {
      const text::RovivResult r = text::readRoviv(dati, superficie.documento, record, at);
      ok = r.ok;
      errore = r.error;
    } else if (!dati.isEmpty() || formato == text::Format::PlainText || formato == text::Format::Html) {
      // An empty file is accepted as plain text or HTML; in the other formats handled here it
      // counts as a failure.
      const text::LoadResult r = text::loadBytes(dati, formato, superficie.documento, at);
      ok = r.ok;
      // A reason already found is not overwritten.
      if (!ok && errore.isEmpty()) errore = r.error;
      // RTF and Word carry the page; an HTML model takes none.
      if (ok && (formato == text::Format::Rtf || formato == text::Format::Word)) {
        text::PageSetup& p = superficie.documento.page;
        // A measure of 0 means the file gave none, and the present one stays. This holds for an
        // insertion too, which can therefore change the page of the document.
        if (r.page.width > 0) p.width = r.page.width;
        if (r.page.height > 0) p.height = r.page.height;
        if (r.page.left > 0) p.left = r.page.left;
        if (r.page.top > 0) p.top = r.page.top;
        if (r.page.right > 0) p.right = r.page.right;
        if (r.page.bottom > 0) p.bottom = r.page.bottom;
      }
    }
    if (!inserisci) superficie.seleziona(0);
  }
  if (!ok) {
    MessaggioErrore(QStringLiteral("Errore durante l'apertura ") + file, errore);
    // Only a real window is closed on failure; an embedded widget stays in its parent.
    if (proprietario && proprietario->isWindow()) proprietario->close();
    return false;
  }
  if (proprietario) {
    if (rinomina) proprietario->setWindowTitle(nomeSenzaCartella(file));
    proprietario->show();
  }
  return true;
}

bool InserisciRTFTX(SuperficieTesto& superficie, const QString& testo) {
  // Text that is not RTF counts as success but inserts nothing and keeps the selection, so callers
  // with plain text must handle it themselves.
  if (!text::isRtf(testo)) return true;
  superficie.cursore.removeSelectedText();
  // RTF is 7-bit text; a memo that kept raw accented letters gives them back as
  // Windows-1252 bytes, which the reader expects.
  bool latino = true;
  // A single character above 255, such as the euro sign (U+20AC), sends the whole text as UTF-8
  // instead.
  for (const QChar ch : testo) latino = latino && ch.unicode() < 256;
  const QByteArray dati = latino ? testo.toLatin1() : testo.toUtf8();
  return text::readRtf(dati, superficie.documento, &superficie.cursore).ok;
}

int InserisciTestoTX(SuperficieTesto& superficie, const QString& testo, int posizione) {
  superficie.seleziona(posizione);
  QTextCursor& c = superficie.cursore;
  // Each form feed becomes a page break: "a\fb" gives two pieces with one break between them, and
  // a leading form feed gives a break before the text.
  const QStringList pagine = testo.split(QLatin1Char('\f'));
  for (int p = 0; p < pagine.size(); ++p) {
    if (p > 0) text::insertPageBreak(c);
    QString t = pagine.at(p);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c.insertText(t);
  }
  // A lone line break is two characters in the string but one position in the document.
  if (testo == QLatin1String("\r\n")) return posizione + 1;
  return posizione + int(testo.size());
}

bool ImpostaPaginaA4TX(SuperficieTesto& superficie, bool verticale) {
  text::PageSetup& p = superficie.documento.page;
  // Landscape swaps the two A4 sides; the margins are not touched.
  p.width = verticale ? text::A4Width : text::A4Height;
  p.height = verticale ? text::A4Height : text::A4Width;
  return true;
}

namespace {

// The border lines the side code sets, top, left, bottom, right.
void latiDaCodice(int lati, int spessore, int b[4]) {
  if (lati == 15) {
    for (int i = 0; i < 4; ++i) b[i] = spessore;
    return;
  }
  // The code is a sum of bits: 5 is 1 + 4, so top and bottom get the new thickness while left and
  // right keep what b already held.
  if (lati & 1) b[0] = spessore;
  if (lati & 2) b[1] = spessore;
  if (lati & 4) b[2] = spessore;
  if (lati & 8) b[3] = spessore;
}

void bordiCella(QTextTableCell cella, int lati, int spessore) {
  // Zero or less leaves the cell's borders as they are.
  if (lati <= 0) return;
  QTextTableCellFormat f = cella.format().toTableCellFormat();
  int b[4];
  // The present borders are read first because latiDaCodice writes only the chosen sides. f is a
  // copy, so the change takes effect with setFormat.
  text::cellBorders(f, b);
  latiDaCodice(lati, spessore, b);
  text::setCellBorders(f, b[0], b[1], b[2], b[3]);
  cella.setFormat(f);
}

}  // namespace

bool ImpostaBordiColonnaTX(SuperficieTesto& superficie, int tabella, int colonna, int larghezza, int lati, int spessore) {
  QTextTable* t = superficie.documento.table(tabella);
  if (!t || colonna < 1 || colonna > t->columns()) return false;
  // A width of -1 keeps the column as wide as it is.
  if (larghezza != -1) text::setColumnWidth(*t, colonna - 1, larghezza);
  for (int r = 0; r < t->rows(); ++r) bordiCella(t->cellAt(r, colonna - 1), lati, spessore);
  return true;
}

bool ScriviCellaTabellaTX(SuperficieTesto& superficie, int tabella, int riga, int colonna, int allineamento, int lati,
                          int spessore, const QString& testo) {
  QTextTable* t = superficie.documento.table(tabella);
  const QString id = QString::number(tabella);
  // A missing table counts as 0 rows and 0 columns, so it is reported by the same two messages.
  const int righe = t ? t->rows() : 0, colonne = t ? t->columns() : 0;
  bool fuori = false;
  if (righe < riga) {
    MessaggioErrore(QStringLiteral("Errore di riga nella tabella ") + id + QStringLiteral(":\r\nRighe presenti: ") +
                    QString::number(righe) + QStringLiteral("\r\nTentativo inserimento riga n. ") + QString::number(riga));
    fuori = true;
  }
  if (colonne < colonna) {
    MessaggioErrore(QStringLiteral("Errore di colonna nella tabella ") + id + QStringLiteral(":\r\nColonne presenti: ") +
                    QString::number(colonne) + QStringLiteral("\r\nTentativo inserimento colonna n. ") +
                    QString::number(colonna));
    fuori = true;
  }
  // The result is true here as well: a caller learns of a wrong row or column only through the
  // message, and an index below 1 gives none.
  if (fuori || !t || riga < 1 || colonna < 1) return true;
  QTextTableCell cella = t->cellAt(riga - 1, colonna - 1);
  QTextCursor c = cella.firstCursorPosition();
  // Selects from the first to the last position inside the cell, so the removal empties it and
  // leaves the table intact.
  c.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  c.removeSelectedText();
  if (text::isRtf(testo)) {
    // InserisciRTFTX writes at the surface's cursor, so the cell's cursor is lent to it and the
    // user's is put back afterwards.
    QTextCursor salvato = superficie.cursore;
    superficie.cursore = c;
    if (!InserisciRTFTX(superficie, testo)) MessaggioErrore(QStringLiteral("Errore nel caricamento in memoria"));
    superficie.cursore = salvato;
  } else {
    c.insertText(testo);
  }
  // The position in the array is the code: 0 left, 1 right, 2 centred, 3 justified. Other codes
  // keep the present alignment.
  static const Qt::Alignment allinea[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
  if (allineamento >= 0 && allineamento <= 3) {
    // Selected again after the insertion, so that each paragraph of the new text is aligned.
    QTextCursor a = cella.firstCursorPosition();
    a.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QTextBlockFormat bf;
    bf.setAlignment(allinea[allineamento]);
    a.mergeBlockFormat(bf);
  }
  bordiCella(cella, lati, spessore);
  return true;
}

namespace {
// `nome` below `cartella`, as it is written on disk when it is there in another case.
QString sottocartella(const QString& cartella, const QString& nome) {
  const QDir d(cartella);
  for (const QString& n : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (n.compare(nome, Qt::CaseInsensitive) == 0) return d.filePath(n);
  // Nothing is created here: the path may name a folder that does not exist yet.
  return d.filePath(nome);
}
}  // namespace

QString CartellaModelli() {
  const QString archivio = CartellaArchivio();
  return archivio.isEmpty() ? QString() : sottocartella(archivio, QStringLiteral("MODELLI"));
}

QString SottocartellaModelli(const QString& nome) { return sottocartella(CartellaModelli(), nome); }

QString CartellaCircolari(const QString& archivio) {
  return sottocartella(sottocartella(archivio, QStringLiteral("MODELLI")), QStringLiteral("Circolari"));
}

// Unlike CartellaCircolari, this creates the folder when needed; an empty result means no archive
// or a folder that could not be made.
QString PreparaCartellaCircolari(const QString& archivio) {
  if (archivio.isEmpty()) return {};
  const QString c = CartellaCircolari(archivio);
  return QDir().mkpath(c) ? c : QString();
}

QStringList OpzioniProgrammaTesti() {
  return {QStringLiteral("/REDURUDURO:") + QDir::toNativeSeparators(SystemPath),
          QStringLiteral("/DEFDIR:") + QDir::toNativeSeparators(CartellaModelli())};
}

// Prefers the external program in cartella and falls back on the registered document window. The
// result is 42 when one of them took the job and 2 otherwise. The options reach only the external
// program.
int AvviaProgrammaTesti(const QString& cartella, const QString& documento, const QStringList& opzioni,
                        const QString& cartellaLavoro) {
  QStringList argomenti;
  if (!documento.isEmpty()) argomenti << documento;
  for (const QString& o : opzioni) {
    // An option that is the path of an existing file is passed as a field file: "/tmp/campi.txt"
    // becomes "/FIELDS:/tmp/campi.txt". Options starting with /EF5: go through unchanged.
    if (!o.startsWith(QLatin1String("/EF5:")) && !o.isEmpty() && QFileInfo(o).isFile()) argomenti << QStringLiteral("/FIELDS:") + o;
    else argomenti << o;
  }
  QString programma;
  for (const char* nome : {"Polvane", "polvane", "Polvane.exe"}) {
    const QFileInfo fi(QDir(cartella).filePath(QLatin1String(nome)));
    // An empty folder would make QDir look in the current directory, so it is ruled out.
    if (!cartella.isEmpty() && fi.isFile() && fi.isExecutable()) {
      programma = fi.absoluteFilePath();
      break;
    }
  }
  // startDetached does not wait for the program, so 42 says that it started, not that it opened
  // the document.
  if (!programma.isEmpty()) return QProcess::startDetached(programma, argomenti, cartellaLavoro) ? 42 : 2;
  const auto& finestra = ServiziAree::ufficio().finestraDocumento;
  // The window function is optional and must be tested before the call.
  if (!finestra) return 2;
  return finestra(documento) ? 42 : 2;
}

}  // namespace shared
