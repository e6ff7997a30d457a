/*
 * Builds the dialogs for writing an internal message and for ticking its recipients, and runs each
 * one modally through a free function. The constructor lays out the window, wires the format bar
 * to the editor and then lets preparaOrigine fill the fields from the row being sent on.
 * Formatting flows both ways: a control merges one property into the editor, and mostraFormato
 * copies the caret's format back to the controls with their signals blocked. Invia passes subject,
 * body and recipients to InviaMessaggio, and the window closes as sent only when that succeeds.
 * Callers read the outcome from the form object after exec returns.
 */
#include "office/NuovaMail.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/text/Rtf.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Ricerche.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace office {

namespace {

// Without a main form, or with the user table closed or empty, the default UtentePosta is
// returned. The tests run in that order because each one needs the one before it.
UtentePosta utenteCorrente() {
  UtentePosta u;
  if (shared::DatiMainForm* m = shared::MainForm(); m && m->TableUTENTECORRENTE.isActive() && !m->TableUTENTECORRENTE.isEmpty()) {
    u.codice = m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong();
    u.login = m->TableUTENTECORRENTE.value(QStringLiteral("LOGIN")).toString();
  }
  return u;
}

// The 16 basic web colours.
const QList<QColor>& coloriBase() {
  // The position in this list is also the item index in ComboCOLORE, which is filled from it in
  // order. mostraFormato depends on that: QColor(0, 0, 128) is found at 4 and selects item 4.
  // Reordering is harmless only while both keep using this one list.
  static const QList<QColor> c = {QColor(0, 0, 0),     QColor(128, 0, 0),   QColor(0, 128, 0),     QColor(128, 128, 0),
                                  QColor(0, 0, 128),   QColor(128, 0, 128), QColor(0, 128, 128),   QColor(128, 128, 128),
                                  QColor(192, 192, 192), QColor(255, 0, 0), QColor(0, 255, 0),     QColor(255, 255, 0),
                                  QColor(0, 0, 255),   QColor(255, 0, 255), QColor(0, 255, 255),   QColor(255, 255, 255)};
  return c;
}

// The button must be checkable: the handlers connected to clicked(bool) use the new checked state
// as the value to apply.
QToolButton* interruttore(const QString& testo, const QString& nome, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nome);
  b->setText(testo);
  b->setCheckable(true);
  return b;
}

}  // namespace

NuovaMailForm::NuovaMailForm(int nTipo, qint64 nIDPostaInviata, qint64 origine, QWidget* parent)
    : QDialog(parent), nTipo_(nTipo), nIDPostaInviata_(nIDPostaInviata) {
  setObjectName(QStringLiteral("NuovaMailForm"));
  setWindowTitle(QStringLiteral("Nuovo messaggio di posta"));
  resize(720, 520);
  auto* v = new QVBoxLayout(this);
  auto* campi = new QFormLayout;
  auto* rigaDest = new QHBoxLayout;
  EditDESTINATARI = new QLineEdit(this);
  EditDESTINATARI->setObjectName(QStringLiteral("EditDESTINATARI"));
  // textEdited fires for typing but not for setText, so the handler does not call itself and text
  // set by code keeps its case. setText moves the cursor to the end, hence the saved position:
  // typing "s" after "RO" in "ROSI" leaves the cursor at 3 in "ROSSI".
  connect(EditDESTINATARI, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int pos = EditDESTINATARI->cursorPosition();
    EditDESTINATARI->setText(t.toUpper());
    EditDESTINATARI->setCursorPosition(pos);
  });
  ButtonDESTINATARI = new QToolButton(this);
  ButtonDESTINATARI->setObjectName(QStringLiteral("ButtonDESTINATARI"));
  ButtonDESTINATARI->setText(QStringLiteral("..."));
  // The chooser works on a copy, so cancelling it leaves the field as it was.
  connect(ButtonDESTINATARI, &QToolButton::clicked, this, [this] {
    QString t = EditDESTINATARI->text();
    if (EseguiDestinatariMail(t, this)) EditDESTINATARI->setText(t);
  });
  rigaDest->addWidget(EditDESTINATARI);
  rigaDest->addWidget(ButtonDESTINATARI);
  campi->addRow(QStringLiteral(" Destinatario/i:"), rigaDest);
  EditOGGETTO = new QLineEdit(this);
  EditOGGETTO->setObjectName(QStringLiteral("EditOGGETTO"));
  campi->addRow(QStringLiteral(" Oggetto:"), EditOGGETTO);
  v->addLayout(campi);

  auto* barra = new QHBoxLayout;
  ButtonBOLD = interruttore(QStringLiteral("G"), QStringLiteral("ButtonBOLD"), this);
  ButtonITALIC = interruttore(QStringLiteral("C"), QStringLiteral("ButtonITALIC"), this);
  ButtonUNDERLINE = interruttore(QStringLiteral("S"), QStringLiteral("ButtonUNDERLINE"), this);
  ComboFONT = new QFontComboBox(this);
  ComboFONT->setObjectName(QStringLiteral("ComboFONT"));
  ComboSIZE = new QComboBox(this);
  ComboSIZE->setObjectName(QStringLiteral("ComboSIZE"));
  ComboSIZE->setEditable(true);
  for (int d : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 36, 72}) ComboSIZE->addItem(QString::number(d));
  // The box is editable, so sizes that are not in the list can be typed; the validator limits them
  // to whole numbers of at most 999.
  ComboSIZE->setValidator(new QIntValidator(1, 999, ComboSIZE));
  ComboCOLORE = new QComboBox(this);
  ComboCOLORE->setObjectName(QStringLiteral("ComboCOLORE"));
  // Each item is a swatch without text; the colour itself travels as item data, which the
  // activated handler reads back.
  for (const QColor& c : coloriBase()) {
    QPixmap p(16, 16);
    p.fill(c);
    ComboCOLORE->addItem(QIcon(p), QString(), c);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonBOLD, ButtonITALIC, ButtonUNDERLINE, ComboFONT, ComboSIZE, ComboCOLORE})
    barra->addWidget(w);
  barra->addStretch();
  v->addLayout(barra);

  MemoTESTO = new QTextEdit(this);
  MemoTESTO->setObjectName(QStringLiteral("MemoTESTO"));
  MemoTESTO->setAcceptRichText(true);
  v->addWidget(MemoTESTO, 1);
  QFont carattere(QStringLiteral("Verdana"), 10);
  MemoTESTO->setCurrentFont(carattere);

  // Merging changes just the properties set in the format passed, so making text bold keeps its
  // font and colour. It acts on the selection, or on the text typed next when there is none. The
  // focus returns to the editor so that typing can go on.
  const auto applica = [this](const QTextCharFormat& f) {
    MemoTESTO->mergeCurrentCharFormat(f);
    MemoTESTO->setFocus();
  };
  connect(ButtonBOLD, &QToolButton::clicked, this, [applica](bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    applica(f);
  });
  connect(ButtonITALIC, &QToolButton::clicked, this, [applica](bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    applica(f);
  });
  connect(ButtonUNDERLINE, &QToolButton::clicked, this, [applica](bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    applica(f);
  });
  // activated answers a choice made by the user, not a change made by code, so showing the caret's
  // font in the box does not apply it to the text.
  connect(ComboFONT, &QComboBox::activated, this, [this, applica](int) {
    QTextCharFormat f;
    f.setFontFamilies({ComboFONT->currentText()});
    applica(f);
  });
  connect(ComboSIZE, &QComboBox::activated, this, [this, applica](int) {
    bool ok = false;
    const int d = ComboSIZE->currentText().toInt(&ok);
    // A typed value that is not a positive number is ignored, since a point size must be greater
    // than zero.
    if (!ok || d <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(d);
    applica(f);
  });
  connect(ComboCOLORE, &QComboBox::activated, this, [this, applica](int i) {
    QTextCharFormat f;
    f.setForeground(ComboCOLORE->itemData(i).value<QColor>());
    applica(f);
  });
  // Moving the caret into text of another format updates the bar.
  connect(MemoTESTO, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat&) { mostraFormato(); });

  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  ButtonINVIA = new QPushButton(QStringLiteral("Invia"), this);
  ButtonINVIA->setObjectName(QStringLiteral("ButtonINVIA"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(ButtonINVIA);
  pulsanti->addWidget(ButtonANNULLA);
  v->addLayout(pulsanti);
  connect(ButtonINVIA, &QPushButton::clicked, this, [this] {
    if (Invia()) accept();
  });
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);

  // Needs the fields and the editor already built. The caret then goes to the top, so that the
  // user writes above the quoted text, and the base font is set again because moving the caret
  // takes up the format found there.
  preparaOrigine(origine);
  QTextCursor c = MemoTESTO->textCursor();
  c.movePosition(QTextCursor::Start);
  MemoTESTO->setTextCursor(c);
  MemoTESTO->setCurrentFont(carattere);
  mostraFormato();
}

void NuovaMailForm::mostraFormato() {
  const QTextCharFormat f = MemoTESTO->currentCharFormat();
  // Blocked for the whole method, so that showing a format cannot be taken for a request to apply
  // it.
  const QSignalBlocker b1(ButtonBOLD), b2(ButtonITALIC), b3(ButtonUNDERLINE), b4(ComboFONT), b5(ComboSIZE), b6(ComboCOLORE);
  // Weights heavier than bold also show the button pressed.
  ButtonBOLD->setChecked(f.fontWeight() >= QFont::Bold);
  ButtonITALIC->setChecked(f.fontItalic());
  ButtonUNDERLINE->setChecked(f.fontUnderline());
  const QFont font = f.font();
  ComboFONT->setCurrentText(font.family());
  // A font without a point size, such as one measured in pixels, is shown as 10. Fractions are
  // rounded: 10.5 shows as 11.
  ComboSIZE->setEditText(QString::number(qRound(font.pointSizeF() > 0 ? font.pointSizeF() : 10)));
  // A colour outside the sixteen leaves the box on its previous item.
  const int colore = coloriBase().indexOf(f.foreground().color());
  if (colore >= 0) ComboCOLORE->setCurrentIndex(colore);
}

// Fills the fields according to nTipo_: a REGISTRO entry for kind 2, a POSTA message for kinds 3
// and 4. With no session, no positive key or no row found, the window stays blank and can still be
// used.
void NuovaMailForm::preparaOrigine(qint64 origine) {
  db::Session* s = shared::SessioneDati();
  if (!s || origine <= 0) return;
  if (nTipo_ == TipoNuovaMail::VoceRegistro) {
    db::Query q(s);
    q.setSql(QStringLiteral("SELECT IDUNICO, PROTOCOLLO, IDSOGGETTO, IDPRATICA, DESCRIZIONE FROM REGISTRO WHERE IDUNICO = ?"));
    q.addBind(origine);
    if (!q.open() || q.eof()) return;
    // Record 12 with protocol 45 gives "Registro. Record n. 12. Protocollo 45"; without a protocol
    // the text ends at 12.
    QString oggetto = QStringLiteral("Registro. Record n. ") + q.value(0).toString();
    if (!q.value(1).toString().isEmpty()) oggetto += QStringLiteral(". Protocollo ") + q.value(1).toString();
    EditOGGETTO->setText(oggetto);
    QString corpo;
    // The subject comes before the case: an entry linked to both names just the subject, and one
    // linked to neither starts directly at the line of "=" signs.
    if (q.value(2).toLongLong() > 0)
      corpo = QStringLiteral("\n\nSoggetto: ") + shared::NomeSoggetto(nullptr, q.value(2).toLongLong(), false, false, false, true) +
              QLatin1Char('\n');
    else if (q.value(3).toLongLong() > 0)
      corpo = QStringLiteral("\n\nPratica: ") + shared::DescrizionePratica(q.value(3).toLongLong()) + QLatin1Char('\n');
    corpo += QString(56, QLatin1Char('=')) + QLatin1Char('\n') + q.value(4).toString();
    MemoTESTO->setPlainText(corpo);
    return;
  }
  if (nTipo_ != TipoNuovaMail::Risposta && nTipo_ != TipoNuovaMail::Inoltro) return;
  db::Query q(s);
  q.setSql(QStringLiteral("SELECT MITTENTE, DESTINATARIO, OGGETTO, DATA, ORA, TESTO FROM POSTA WHERE IDUNICO = ?"));
  q.addBind(origine);
  if (!q.open() || q.eof()) return;
  const bool risposta = nTipo_ == TipoNuovaMail::Risposta;
  EditOGGETTO->setText((risposta ? QStringLiteral("Re: ") : QStringLiteral("I: ")) + q.value(2).toString());
  // An answer goes back to the sender; a forwarded message leaves the recipients for the user to
  // fill in.
  if (risposta) EditDESTINATARI->setText(q.value(0).toString());
  // The old text is loaded with its formatting first, and the header is then inserted at the start
  // of the document, above it.
  text::readMemo(q.value(5).toString(), *MemoTESTO->document());
  QTextCursor c(MemoTESTO->document());
  c.movePosition(QTextCursor::Start);
  // The two empty strings at the front leave two blank lines to write in. The last one, with the
  // line break added after the join, leaves one blank line before the old text.
  const QStringList righe{QString(),
                          QString(),
                          risposta ? QStringLiteral("---------------- Messaggio precedente ----------------")
                                   : QStringLiteral("---------------- Messaggio inoltrato ----------------"),
                          QString(),
                          QStringLiteral("DA: ") + q.value(0).toString(),
                          QStringLiteral("Spedito il ") + shared::DataEstesa(q.value(3).toDate()) + QStringLiteral(" alle ore ") +
                              QLocale().toString(q.value(4).toTime(), QLocale::ShortFormat),
                          QStringLiteral("A: ") + q.value(1).toString(),
                          QStringLiteral("Oggetto: ") + q.value(2).toString(),
                          QString()};
  // The empty format keeps the header from taking on the formatting of the old text's first
  // characters.
  c.insertText(righe.join(QLatin1Char('\n')) + QLatin1Char('\n'), QTextCharFormat());
}

bool NuovaMailForm::Invia() {
  db::Session* s = shared::SessioneDati();
  QString errore;
  // Filled by position, so the order must match the fields of MessaggioPosta: subject, body,
  // recipients. The body is stored through writeMemo, the counterpart of the readMemo used when a
  // message is opened.
  const MessaggioPosta m{EditOGGETTO->text(), text::writeMemo(*MemoTESTO->document()), EditDESTINATARI->text()};
  // The session is tested first because the call dereferences it. Without one errore is still
  // empty, and the general text is shown instead.
  if (!s || !InviaMessaggio(*s, utenteCorrente(), nIDPostaInviata_, m, &errore)) {
    shared::MostraMessaggio(errore.isEmpty() ? QStringLiteral("Invio del messaggio non riuscito.") : errore);
    return false;
  }
  // EseguiNuovaMail returns this flag and not the dialog code, so it must be set before reporting
  // success.
  lResult = true;
  return true;
}

bool EseguiNuovaMail(int nTipo, qint64 nIDPostaInviata, qint64 origine) {
  NuovaMailForm f(nTipo, nIDPostaInviata, origine, QApplication::activeWindow());
  f.exec();
  return f.lResult;
}

// cDestinatari starts as the text received and is replaced only by OK. Row i of the list is
// voci[i], and the ticked indexes refer to the same positions, so the list must not be sorted or
// filtered on its own.
DestinatariMailForm::DestinatariMailForm(const QString& destinatari, QWidget* parent) : QDialog(parent), cDestinatari(destinatari) {
  setObjectName(QStringLiteral("DestinatariMailForm"));
  setWindowTitle(QStringLiteral("Destinatari del messaggio di posta"));
  resize(320, 400);
  auto* v = new QVBoxLayout(this);
  CheckListDESTINATARI = new QListWidget(this);
  CheckListDESTINATARI->setObjectName(QStringLiteral("CheckListDESTINATARI"));
  v->addWidget(CheckListDESTINATARI);
  // Without a session voci stays empty and the list has no rows.
  if (db::Session* s = shared::SessioneDati()) voci = VociDestinatari(UtentiPosta(*s));
  const QList<int> spuntate = VociSpuntate(voci, destinatari);
  for (int i = 0; i < voci.size(); ++i) {
    auto* it = new QListWidgetItem(voci[i], CheckListDESTINATARI);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(spuntate.contains(i) ? Qt::Checked : Qt::Unchecked);
  }
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  v->addLayout(pulsanti);
  // The text is rebuilt from the ticked rows: with the first and third ticked, TestoDestinatari
  // receives voci and the indexes 0 and 2.
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    QList<int> scelte;
    for (int i = 0; i < CheckListDESTINATARI->count(); ++i)
      if (CheckListDESTINATARI->item(i)->checkState() == Qt::Checked) scelte << i;
    cDestinatari = TestoDestinatari(voci, scelte);
    accept();
  });
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
}

// The caller's string is written only after OK. A null parent falls back to the active window.
bool EseguiDestinatariMail(QString& destinatari, QWidget* parent) {
  DestinatariMailForm f(destinatari, parent ? parent : QApplication::activeWindow());
  if (f.exec() != QDialog::Accepted) return false;
  destinatari = f.cDestinatari;
  return true;
}

}  // namespace office
