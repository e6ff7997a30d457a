/*
 * Edits a text document in a top-level window whose one editor is switched between the body,
 * header and footer held by the surface. Menu actions change the current part or the page, and the
 * page is tracked by a flag of its own because the text documents know nothing of it. Opening and
 * saving go through the shared document routines, after which the modified state and the title are
 * reset. Closing asks about unsaved changes, and the window then deletes itself. Much of the
 * remaining code brings the window back in front after dialogs.
 */
#include "office/FinestraDocumento.h"

#include "office/FinestraDocumentoDialoghi.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>

namespace office {

namespace {

// The action belongs to the parent but is in no menu or toolbar yet: the caller adds it. The
// object name is what mostraParte compares to tick the right part.
QAction* nuova(QObject* parent, const char* nome, const QString& testo, const QKeySequence& tasto = {}) {
  auto* a = new QAction(testo, parent);
  a->setObjectName(QLatin1String(nome));
  a->setShortcut(tasto);
  return a;
}

// After a dialog the window comes back in front: the platform may hand the focus to
// the main window, leaving the document behind it.
class RitornoAllaFinestra {
 public:
  // Declare it before the dialog opens: its destructor then runs on every way out of the method,
  // cancel included. It keeps a bare pointer, so the window must outlive it.
  explicit RitornoAllaFinestra(QWidget* w) : w_(w) {}
  // Pending events run first, so that a focus change already queued happens before the raise and
  // does not undo it. User input is held back so that no click or key starts another command
  // midway.
  ~RitornoAllaFinestra() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    w_->raise();
    w_->activateWindow();
  }
  // A copy would bring the window forward twice.
  RitornoAllaFinestra(const RitornoAllaFinestra&) = delete;
  RitornoAllaFinestra& operator=(const RitornoAllaFinestra&) = delete;

 private:
  QWidget* w_;
};

// Numbers other than 1 and 4 count as the main text. The result is UTF-8, for the accented letter,
// and mostraParte decodes it as such.
const char* nomeParte(int parte) {
  return parte == 1 ? "Intestazione" : parte == 4 ? "Piè di pagina" : "Testo del documento";
}

}  // namespace

// The order counts: the menus must exist before mostraParte and mostraPagina, which tick and
// enable their actions, and the status label before mostraParte, which writes in it.
FinestraDocumento::FinestraDocumento(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FinestraDocumentoForm"));
  // Closing destroys the object, so it has to be created on the heap and not used after an
  // accepted close.
  setAttribute(Qt::WA_DeleteOnClose);
  TextEditDOCUMENTO = new QTextEdit(this);
  TextEditDOCUMENTO->setObjectName(QStringLiteral("TextEditDOCUMENTO"));
  // In this mode the width set by mostraPagina is read as pixels, not as character columns.
  TextEditDOCUMENTO->setLineWrapMode(QTextEdit::FixedPixelWidth);
  // The editor works on the surface's own document, not on a copy, so there is nothing to carry
  // back before saving.
  TextEditDOCUMENTO->setDocument(&superficie.documento.body());
  setCentralWidget(TextEditDOCUMENTO);
  // The signal comes from one part, but the title's mark depends on all three and on the page: a
  // header returning to unmodified must not clear the mark while the body is still changed.
  for (QTextDocument* d : {&superficie.documento.body(), &superficie.documento.header(), &superficie.documento.footer()})
    connect(d, &QTextDocument::modificationChanged, this, [this] { setWindowModified(modificato()); });
  // Goes before creaMenuFormato, which adds its buttons to the toolbar created here.
  creaMenuFile();
  creaMenuFormato();
  creaMenuPagina();
  creaMenuInserisci();
  creaMenuParti();
  parte_ = new QLabel(this);
  parte_->setObjectName(QStringLiteral("LabelPARTE"));
  statusBar()->addWidget(parte_);
  resize(1000, 700);
  mostraParte(0);
  mostraPagina();
  titolo();
}

void FinestraDocumento::creaMenuFile() {
  QAction* salvaA = nuova(this, "ActionSALVA", QStringLiteral("&Salva"), QKeySequence::Save);
  // A document without a name yet, never opened or saved, has to ask for one.
  connect(salvaA, &QAction::triggered, this, [this] {
    if (file_.isEmpty()) salvaConNome();
    else salva(file_);
  });
  QAction* salvaCome = nuova(this, "ActionSALVACOME", QStringLiteral("Salva &come ..."), QKeySequence::SaveAs);
  connect(salvaCome, &QAction::triggered, this, [this] { salvaConNome(); });
  QAction* pdf = nuova(this, "ActionPDF", QStringLiteral("Esporta in &PDF ..."));
  connect(pdf, &QAction::triggered, this, [this] { esportaPdf(); });
  QAction* stampaA = nuova(this, "ActionSTAMPA", QStringLiteral("S&tampa ..."), QKeySequence::Print);
  connect(stampaA, &QAction::triggered, this, [this] { stampa(); });
  QAction* chiudi = nuova(this, "ActionCHIUDI", QStringLiteral("C&hiudi"), QKeySequence::Close);
  // Through close(), so the question in closeEvent is asked here as well.
  connect(chiudi, &QAction::triggered, this, [this] { close(); });
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addActions({salvaA, salvaCome, pdf, stampaA});
  file->addSeparator();
  file->addAction(chiudi);
  QToolBar* barra = addToolBar(QStringLiteral("Documento"));
  // creaMenuFormato finds the toolbar by this name; changing it here alone would leave a null
  // pointer there.
  barra->setObjectName(QStringLiteral("ToolBarDOCUMENTO"));
  barra->addActions({salvaA, pdf, stampaA});
}

void FinestraDocumento::creaMenuFormato() {
  // Makes one checkable style action: tipo 0 is bold, 1 italic, 2 underline. The format it merges
  // holds that single property, so making a word bold keeps its italics, font and colour.
  const auto stile = [this](const char* nome, const QString& testo, const QKeySequence& tasto, int tipo) {
    QAction* a = nuova(this, nome, testo, tasto);
    a->setCheckable(true);
    // toggled fires for setChecked from code as well as for the user's click, which is why the
    // caret handler below has to block the signals.
    connect(a, &QAction::toggled, this, [this, tipo](bool on) {
      QTextCharFormat f;
      if (tipo == 0) f.setFontWeight(on ? QFont::Bold : QFont::Normal);
      if (tipo == 1) f.setFontItalic(on);
      if (tipo == 2) f.setFontUnderline(on);
      TextEditDOCUMENTO->mergeCurrentCharFormat(f);
    });
    return a;
  };
  QAction* g = stile("ActionGRASSETTO", QStringLiteral("&Grassetto"), QKeySequence::Bold, 0);
  QAction* c = stile("ActionCORSIVO", QStringLiteral("&Corsivo"), QKeySequence::Italic, 1);
  QAction* s = stile("ActionSOTTOLINEATO", QStringLiteral("S&ottolineato"), QKeySequence::Underline, 2);
  QAction* carattereA = nuova(this, "ActionCARATTERE", QStringLiteral("C&arattere ..."));
  connect(carattereA, &QAction::triggered, this, [this] { carattere(); });
  QAction* coloreA = nuova(this, "ActionCOLORE", QStringLiteral("Co&lore ..."));
  connect(coloreA, &QAction::triggered, this, [this] { colore(); });
  QMenu* formato = menuBar()->addMenu(QStringLiteral("F&ormato"));
  formato->addActions({carattereA, coloreA});
  formato->addSeparator();
  formato->addActions({g, c, s});
  formato->addSeparator();
  QMenu* allineamento = formato->addMenu(QStringLiteral("&Allineamento"));
  allineamenti_ = new QActionGroup(this);
  const std::pair<const char*, Qt::Alignment> voci[] = {{"A sinistra", Qt::AlignLeft},
                                                        {"Al centro", Qt::AlignHCenter},
                                                        {"A destra", Qt::AlignRight},
                                                        {"Giustificato", Qt::AlignJustify}};
  for (const auto& [testo, allinea] : voci) {
    QAction* a = allineamento->addAction(QString::fromUtf8(testo));
    a->setCheckable(true);
    // Kept on the action so that the caret handler can compare it with the paragraph's alignment.
    a->setData(int(allinea));
    allineamenti_->addAction(a);
    // triggered answers only to the user, so ticking an entry as the caret moves does not realign
    // the paragraph.
    connect(a, &QAction::triggered, this, [this, allinea] { TextEditDOCUMENTO->setAlignment(allinea); });
  }
  QToolBar* barra = findChild<QToolBar*>(QStringLiteral("ToolBarDOCUMENTO"));
  barra->addSeparator();
  barra->addActions({g, c, s});
  connect(TextEditDOCUMENTO, &QTextEdit::currentCharFormatChanged, this, [g, c, s](const QTextCharFormat& f) {
    // Without the blockers, ticking a button to reflect the caret's format would fire toggled and
    // merge that style back into the selection, altering text that was only being selected.
    const QSignalBlocker b1(g), b2(c), b3(s);
    // Heavier weights such as Black also tick the button, while DemiBold does not.
    g->setChecked(f.fontWeight() >= QFont::Bold);
    c->setChecked(f.fontItalic());
    s->setChecked(f.fontUnderline());
  });
  connect(TextEditDOCUMENTO, &QTextEdit::cursorPositionChanged, this, [this] {
    // Vertical flags are dropped, or the equality with the stored horizontal value could fail.
    const Qt::Alignment a = TextEditDOCUMENTO->alignment() & Qt::AlignHorizontal_Mask;
    for (QAction* x : allineamenti_->actions())
      x->setChecked(Qt::Alignment(x->data().toInt()) == a || (a == Qt::AlignLeading && x->data().toInt() == Qt::AlignLeft));
  });
}

void FinestraDocumento::creaMenuPagina() {
  QMenu* pagina = menuBar()->addMenu(QStringLiteral("&Pagina"));
  auto* orientamento = new QActionGroup(this);
  verticale_ = nuova(this, "ActionA4VERTICALE", QStringLiteral("A4 &verticale"));
  orizzontale_ = nuova(this, "ActionA4ORIZZONTALE", QStringLiteral("A4 &orizzontale"));
  for (QAction* a : {verticale_, orizzontale_}) {
    a->setCheckable(true);
    orientamento->addAction(a);
    pagina->addAction(a);
    // The page is compared before and after, so choosing the orientation already in use does not
    // mark the document as changed when the routine leaves the page equal.
    connect(a, &QAction::triggered, this, [this, a] {
      const text::PageSetup prima = superficie.documento.page;
      shared::ImpostaPaginaA4TX(superficie, a == verticale_);
      if (!(prima == superficie.documento.page)) paginaCambiata();
    });
  }
  pagina->addSeparator();
  QAction* margini = pagina->addAction(QStringLiteral("&Margini ..."));
  margini->setObjectName(QStringLiteral("ActionMARGINI"));
  // The dialog writes into the page only when confirmed, so a cancel needs no undoing here.
  connect(margini, &QAction::triggered, this, [this] {
    const RitornoAllaFinestra ritorno(this);
    if (ChiediMargini(this, &superficie.documento.page)) paginaCambiata();
  });
}

void FinestraDocumento::creaMenuInserisci() {
  QMenu* inserisci = menuBar()->addMenu(QStringLiteral("&Inserisci"));
  QAction* tabella = inserisci->addAction(QStringLiteral("&Tabella ..."));
  tabella->setObjectName(QStringLiteral("ActionTABELLA"));
  connect(tabella, &QAction::triggered, this, [this] { inserisciTabella(); });
  QAction* immagine = inserisci->addAction(QStringLiteral("&Immagine ..."));
  immagine->setObjectName(QStringLiteral("ActionIMMAGINE"));
  connect(immagine, &QAction::triggered, this, [this] { inserisciImmagine(); });
  // The number means something only where every page repeats it.
  numeroPagina_ = inserisci->addAction(QStringLiteral("&Numero di pagina"));
  numeroPagina_->setObjectName(QStringLiteral("ActionNUMEROPAGINA"));
  connect(numeroPagina_, &QAction::triggered, this, [this] {
    // textCursor() returns a copy: the insertion moves that copy, and setting it back puts the
    // visible caret after the number.
    QTextCursor c = TextEditDOCUMENTO->textCursor();
    text::TextDocument::insertPageNumber(c);
    TextEditDOCUMENTO->setTextCursor(c);
  });
}

void FinestraDocumento::creaMenuParti() {
  parti_ = new QActionGroup(this);
  // One action shared by the header and footer menus, so its tick stays the same in both.
  QAction* testo = nuova(this, "ActionTESTO", QStringLiteral("Torna al &testo"));
  QAction* intestazione = nuova(this, "ActionINTESTAZIONE", QStringLiteral("&Modifica intestazione"));
  QAction* piede = nuova(this, "ActionPIEDIPAGINA", QStringLiteral("&Modifica piè di pagina"));
  // The numbers are the part codes that mostraParte passes to the surface.
  const std::pair<QAction*, int> voci[] = {{testo, 0}, {intestazione, 1}, {piede, 4}};
  for (const auto& [a, parte] : voci) {
    a->setCheckable(true);
    parti_->addAction(a);
    connect(a, &QAction::triggered, this, [this, parte] { mostraParte(parte); });
  }
  QMenu* menuIntestazione = menuBar()->addMenu(QStringLiteral("I&ntestazione"));
  menuIntestazione->addActions({intestazione, testo});
  QMenu* menuPiede = menuBar()->addMenu(QStringLiteral("Pi&è di pagina"));
  menuPiede->addActions({piede, testo});
}

// Switches the surface first and then the editor, so that commands which go through the surface,
// such as the table borders, act on the part the user sees. Each part is its own QTextDocument
// with its own undo history and modified flag, so switching loses no edits.
void FinestraDocumento::mostraParte(int parte) {
  superficie.attivaParte(parte);
  // attivaParte switched the part on; the page's record of it is the document's own.
  TextEditDOCUMENTO->setDocument(&superficie.documento.part(text::TextDocument::Part(superficie.parteAttiva())));
  TextEditDOCUMENTO->setFocus();
  for (QAction* a : parti_->actions())
    a->setChecked(a->objectName() == QLatin1String(parte == 1 ? "ActionINTESTAZIONE" : parte == 4 ? "ActionPIEDIPAGINA" : "ActionTESTO"));
  numeroPagina_->setEnabled(parte != 0);
  parte_->setText(QString::fromUtf8(nomeParte(parte)));
}

// Run it after any change to the page: it only reads the page and never marks the document as
// changed.
void FinestraDocumento::mostraPagina() {
  const text::PageSetup& p = superficie.documento.page;
  // Page width less both side margins, in twips: a 12000 page with margins of 1000 wraps at 10000
  // twips turned into pixels. The floor of 1 covers a page whose margins take up its whole width
  // or more.
  TextEditDOCUMENTO->setLineWrapColumnOrWidth(int(text::twipsToPixels(std::max(1, p.width - p.left - p.right))));
  // Exact comparison with A4 either way up; a page of another size matches neither.
  verticale_->setChecked(p.width == text::A4Width && p.height == text::A4Height);
  orizzontale_->setChecked(p.width == text::A4Height && p.height == text::A4Width);
}

// The page is not part of any QTextDocument, so its changes raise no modificationChanged: the flag
// records them until the next open or save.
void FinestraDocumento::paginaCambiata() {
  paginaModificata_ = true;
  mostraPagina();
  setWindowModified(true);
}

void FinestraDocumento::carattere() {
  const RitornoAllaFinestra ritorno(this);
  const QTextCharFormat attuale = TextEditDOCUMENTO->currentCharFormat();
  bool ok = false;
  const QFont scelto = QFontDialog::getFont(&ok, attuale.font(), this, QStringLiteral("Carattere"));
  if (!ok) return;
  // Built afresh from the chosen font, so properties it does not mention, such as the colour,
  // survive the merge.
  QTextCharFormat f;
  f.setFontFamilies(QStringList{scelto.family()});
  // A font sized in pixels reports -1 points; the text then keeps its present size.
  if (scelto.pointSizeF() > 0) f.setFontPointSize(scelto.pointSizeF());
  f.setFontWeight(scelto.weight());
  f.setFontItalic(scelto.italic());
  f.setFontUnderline(scelto.underline());
  f.setFontStrikeOut(scelto.strikeOut());
  TextEditDOCUMENTO->mergeCurrentCharFormat(f);
}

void FinestraDocumento::colore() {
  const RitornoAllaFinestra ritorno(this);
  const QColor scelto = QColorDialog::getColor(TextEditDOCUMENTO->textColor(), this, QStringLiteral("Colore del testo"));
  // A cancelled dialog returns an invalid colour.
  if (scelto.isValid()) TextEditDOCUMENTO->setTextColor(scelto);
}

// Inserts the table first and then formats it column by column, from 1 to the number chosen. A
// width of 0 in the dialog is passed on as -1, and a border of 0 also turns the border sides to 0.
void FinestraDocumento::inserisciTabella() {
  const RitornoAllaFinestra ritorno(this);
  SceltaTabella s;
  if (!ChiediTabella(this, &s)) return;
  QTextCursor c = TextEditDOCUMENTO->textCursor();
  // One above the last number in use, so the column routine cannot pick up an existing table:
  // after table 3 the new one is 4.
  const int id = superficie.documento.lastTableId() + 1;
  QTextTable* t = superficie.documento.insertTable(c, s.righe, s.colonne, id);
  // The caret's part is the surface's: the column routine finds the table by its number.
  for (int k = 1; k <= s.colonne; ++k)
    shared::ImpostaBordiColonnaTX(superficie, id, k, s.larghezza > 0 ? s.larghezza : -1, s.bordo > 0 ? 15 : 0, s.bordo);
  // The caret goes into the first cell, ready for typing.
  TextEditDOCUMENTO->setTextCursor(t->cellAt(0, 0).firstCursorPosition());
}

void FinestraDocumento::inserisciImmagine() {
  const RitornoAllaFinestra ritorno(this);
  const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Inserisci immagine"), shared::CartellaDocumenti,
                                                 QStringLiteral("Immagini (*.png *.jpg *.jpeg *.bmp *.gif)"));
  if (f.isEmpty()) return;
  // Kept as an object, not a one-off load, so that its errorString() can explain a failed read.
  QImageReader lettore(f);
  const QImage immagine = lettore.read();
  if (immagine.isNull()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere l'immagine ") + QDir::toNativeSeparators(f), lettore.errorString());
    return;
  }
  // At its own size, or narrowed to the text's width.
  const text::PageSetup& p = superficie.documento.page;
  // Same text width as the editor's wrap, in pixels, to compare with the picture's.
  const double massima = text::twipsToPixels(p.width - p.left - p.right);
  // Both sides take the same factor, which keeps the proportions: with 600 pixels available, an
  // 800 x 400 picture gets 0.75 and becomes 600 x 300. Smaller pictures stay at 1.0 and are not
  // enlarged.
  const double scala = immagine.width() > massima ? massima / immagine.width() : 1.0;
  QTextCursor c = TextEditDOCUMENTO->textCursor();
  text::TextDocument::insertImage(c, immagine, immagine.width() * scala, immagine.height() * scala);
  TextEditDOCUMENTO->setTextCursor(c);
}

bool FinestraDocumento::modificato() const {
  const text::TextDocument& d = superficie.documento;
  return paginaModificata_ || d.body().isModified() || d.header().isModified() || d.footer().isModified();
}

// Clearing a part's flag can fire the constructor's handler while another part or the page still
// counts as modified, setting the window's mark again. The last line therefore settles the mark
// once everything is cleared.
void FinestraDocumento::azzeraModifiche() {
  for (QTextDocument* d : {&superficie.documento.body(), &superficie.documento.header(), &superficie.documento.footer()})
    d->setModified(false);
  paginaModificata_ = false;
  setWindowModified(false);
}

// Qt replaces "[*]" with the modified mark according to setWindowModified; without it in the title
// that call would show nothing. A file "lettera.rtf" gives "LETTERA.RTF[*]".
void FinestraDocumento::titolo() {
  setWindowTitle((file_.isEmpty() ? QStringLiteral("Documento") : QFileInfo(file_).fileName().toUpper()) + QStringLiteral("[*]"));
}

bool FinestraDocumento::apri(const QString& file) {
  // The window is not yet its own owner: a failure leaves it to the caller.
  if (!shared::ApriDocumentoTX(file, text::formatForFileName(file) == text::Format::Pdf ? text::Format::Native
                                                                                       : text::formatForFileName(file),
                               false, record_, false, superficie, nullptr))
    return false;
  // Reached only after a successful load, so a failure keeps the previous name.
  file_ = file;
  mostraParte(0);
  mostraPagina();
  // After the load and the display, so that nothing done by those steps counts as the user's edit.
  azzeraModifiche();
  titolo();
  return true;
}

// The file name decides the format, and with it whether the window adopts the name.
bool FinestraDocumento::salva(const QString& file) {
  if (!shared::SalvaDocumentoTX(file, 0, this, record_, false, superficie)) return false;
  // A PDF is an export: the window keeps its editable file and its unsaved state, so Save still
  // writes the former and closing still asks about changes.
  if (text::formatForFileName(file) != text::Format::Pdf) {
    file_ = file;
    azzeraModifiche();
    titolo();
  }
  return true;
}

// Returns nothing, whether cancelled, failed or saved; closeEvent tells these apart by asking
// modificato() afterwards.
void FinestraDocumento::salvaConNome() {
  const RitornoAllaFinestra ritorno(this);
  const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Salva documento"), file_,
                                                 QStringLiteral("Documento ROVIV (*.ROVIV);;RTF (*.RTF);;HTML (*.HTML);;Testo (*.TXT)"));
  if (!f.isEmpty()) salva(f);
}

void FinestraDocumento::esportaPdf() {
  const RitornoAllaFinestra ritorno(this);
  // The last extension is replaced: "/doc/Lettera.ROVIV" proposes "/doc/Lettera.PDF". A path with
  // no dot at all is kept whole, since left(-1) returns the full string. An unnamed document is
  // proposed in the temporary folder.
  const QString base = file_.isEmpty() ? shared::TempPath + QStringLiteral("/Documento") : file_.left(file_.lastIndexOf(QLatin1Char('.')));
  const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Esporta in PDF"), base + QStringLiteral(".PDF"),
                                                 QStringLiteral("PDF (*.PDF)"));
  if (!f.isEmpty()) salva(f);
}

void FinestraDocumento::stampa() {
  // Declared before the dialog, which stores the user's choices in it for print() to use.
  QPrinter p;
  QPrintDialog d(&p, this);
  if (d.exec() == QDialog::Accepted) superficie.documento.body().print(&p);
}

// An unmodified document closes without a question. Cancel, or a Yes whose save did not succeed,
// keeps the window open; No closes it and drops the changes.
void FinestraDocumento::closeEvent(QCloseEvent* e) {
  if (modificato()) {
    const int r = shared::ChiediConfermaSiNoAnnulla(QStringLiteral("Salvare le modifiche al documento?"));
    if (r == int(shared::Pulsante::Cancel)) {
      e->ignore();
      return;
    }
    // With no name the comma expression runs the name dialog and then takes "no longer modified"
    // as success: cancelling that dialog leaves the document modified, so the close is refused.
    // With a name, salva's own result decides.
    if (r == int(shared::Pulsante::Yes) && !(file_.isEmpty() ? (salvaConNome(), !modificato()) : salva(file_))) {
      e->ignore();
      return;
    }
  }
  e->accept();
  // Back to the main window, which the platform may leave without the focus.
  if (QWidget* principale = parentWidget() ? parentWidget()->window() : nullptr) {
    principale->raise();
    principale->activateWindow();
  }
}

// Returns once the window is shown, without waiting for it to close; from then on the window looks
// after its own lifetime.
bool ApriFinestraDocumento(const QString& file) {
  QString f = file;
  if (f.isEmpty())
    f = QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Apri documento"), shared::CartellaModelli(),
                                     QStringLiteral("Documenti (*.ROVIV *.roviv *.RTF *.rtf *.HTML *.html *.TXT *.txt)"));
  if (f.isEmpty()) return false;
  // The platform hands the focus back to the dialog's owner on its own time: let it,
  // before the new window asks for it.
  if (file.isEmpty()) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Without a main form the window simply has no parent.
  auto* w = new FinestraDocumento(shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  w->setWindowFlag(Qt::Window);
  if (!w->apri(f)) {
    // Never shown, so it will not be closed and deleted that way: it has to be disposed of here.
    w->deleteLater();
    return false;
  }
  w->show();
  // In front of the main window, also once the menu that opened it has closed and
  // handed the focus back there.
  const auto davanti = [w] {
    w->raise();
    w->activateWindow();
  };
  davanti();
  // Zero delay means after the events now pending. With w as the context, the call is dropped if
  // the window is destroyed first.
  QTimer::singleShot(0, w, davanti);
  // Once more when the focus went back to the main window after all (a slow platform).
  QTimer::singleShot(150, w, [w, davanti] {
    // Only when the main window is the active one, so that a dialog or another document the user
    // has since moved to keeps the focus.
    if (w->isVisible() && QApplication::activeWindow() == w->parentWidget()) davanti();
  });
  return true;
}

}  // namespace office
