#include "office/FinestraDocumento.h"

#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>
#include <QToolBar>

namespace office {

FinestraDocumento::FinestraDocumento(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FinestraDocumentoForm"));
  setAttribute(Qt::WA_DeleteOnClose);
  TextEditDOCUMENTO = new QTextEdit(this);
  TextEditDOCUMENTO->setObjectName(QStringLiteral("TextEditDOCUMENTO"));
  TextEditDOCUMENTO->setDocument(&superficie.documento.body());
  setCentralWidget(TextEditDOCUMENTO);
  const auto azione = [this](const char* nome, const QString& testo, const QKeySequence& tasto, auto slot) {
    auto* a = new QAction(testo, this);
    a->setObjectName(QLatin1String(nome));
    a->setShortcut(tasto);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QAction* salvaA = azione("ActionSALVA", QStringLiteral("&Salva"), QKeySequence::Save, [this] {
    if (file_.isEmpty()) salvaConNome();
    else salva(file_);
  });
  QAction* salvaCome = azione("ActionSALVACOME", QStringLiteral("Salva &come ..."), QKeySequence::SaveAs, [this] { salvaConNome(); });
  QAction* pdf = azione("ActionPDF", QStringLiteral("Esporta in &PDF ..."), QKeySequence(), [this] { esportaPdf(); });
  QAction* stampaA = azione("ActionSTAMPA", QStringLiteral("S&tampa ..."), QKeySequence::Print, [this] { stampa(); });
  QAction* chiudi = azione("ActionCHIUDI", QStringLiteral("C&hiudi"), QKeySequence::Close, [this] { close(); });
  const auto stile = [this](const char* nome, const QString& testo, const QKeySequence& tasto, int tipo) {
    auto* a = new QAction(testo, this);
    a->setObjectName(QLatin1String(nome));
    a->setShortcut(tasto);
    a->setCheckable(true);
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
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addActions({salvaA, salvaCome, pdf, stampaA});
  file->addSeparator();
  file->addAction(chiudi);
  QMenu* formato = menuBar()->addMenu(QStringLiteral("F&ormato"));
  formato->addActions({g, c, s});
  QToolBar* barra = addToolBar(QStringLiteral("Documento"));
  barra->setObjectName(QStringLiteral("ToolBarDOCUMENTO"));
  barra->addActions({salvaA, pdf, stampaA});
  barra->addSeparator();
  barra->addActions({g, c, s});
  connect(TextEditDOCUMENTO, &QTextEdit::currentCharFormatChanged, this, [g, c, s](const QTextCharFormat& f) {
    const QSignalBlocker b1(g), b2(c), b3(s);
    g->setChecked(f.fontWeight() >= QFont::Bold);
    c->setChecked(f.fontItalic());
    s->setChecked(f.fontUnderline());
  });
  resize(900, 700);
  titolo();
}

void FinestraDocumento::titolo() {
  setWindowTitle((file_.isEmpty() ? QStringLiteral("Documento") : QFileInfo(file_).fileName().toUpper()) + QStringLiteral("[*]"));
}

bool FinestraDocumento::apri(const QString& file) {
  // The window is not yet its own owner: a failure leaves it to the caller.
  if (!shared::ApriDocumentoTX(file, text::formatForFileName(file) == text::Format::Pdf ? text::Format::Native
                                                                                       : text::formatForFileName(file),
                               false, record_, false, superficie, nullptr))
    return false;
  TextEditDOCUMENTO->setDocument(&superficie.documento.body());
  file_ = file;
  superficie.documento.body().setModified(false);
  titolo();
  return true;
}

bool FinestraDocumento::salva(const QString& file) {
  if (!shared::SalvaDocumentoTX(file, 0, this, record_, false, superficie)) return false;
  if (text::formatForFileName(file) != text::Format::Pdf) {
    file_ = file;
    superficie.documento.body().setModified(false);
    titolo();
  }
  return true;
}

void FinestraDocumento::salvaConNome() {
  const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Salva documento"), file_,
                                                 QStringLiteral("Documento ROVIV (*.ROVIV);;RTF (*.RTF);;HTML (*.HTML);;Testo (*.TXT)"));
  if (!f.isEmpty()) salva(f);
}

void FinestraDocumento::esportaPdf() {
  const QString base = file_.isEmpty() ? shared::TempPath + QStringLiteral("/Documento") : file_.left(file_.lastIndexOf(QLatin1Char('.')));
  const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Esporta in PDF"), base + QStringLiteral(".PDF"),
                                                 QStringLiteral("PDF (*.PDF)"));
  if (!f.isEmpty()) salva(f);
}

void FinestraDocumento::stampa() {
  QPrinter p;
  QPrintDialog d(&p, this);
  if (d.exec() == QDialog::Accepted) superficie.documento.body().print(&p);
}

void FinestraDocumento::closeEvent(QCloseEvent* e) {
  if (superficie.documento.body().isModified()) {
    const int r = shared::ChiediConfermaSiNoAnnulla(QStringLiteral("Salvare le modifiche al documento?"));
    if (r == int(shared::Pulsante::Cancel)) {
      e->ignore();
      return;
    }
    if (r == int(shared::Pulsante::Yes) && !(file_.isEmpty() ? (salvaConNome(), !superficie.documento.body().isModified()) : salva(file_))) {
      e->ignore();
      return;
    }
  }
  e->accept();
}

bool ApriFinestraDocumento(const QString& file) {
  QString f = file;
  if (f.isEmpty())
    f = QFileDialog::getOpenFileName(nullptr, QStringLiteral("Apri documento"), shared::CartellaModelli(),
                                     QStringLiteral("Documenti (*.ROVIV *.roviv *.RTF *.rtf *.HTML *.html *.TXT *.txt)"));
  if (f.isEmpty()) return false;
  auto* w = new FinestraDocumento(shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  w->setWindowFlag(Qt::Window);
  if (!w->apri(f)) {
    w->deleteLater();
    return false;
  }
  w->show();
  return true;
}

}  // namespace office
