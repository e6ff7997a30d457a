/*
 * Edits, saves and prints the advance payments of a practice as a flat list of texts: entry v,
 * counted from 0, takes positions 3v, 3v+1 and 3v+2 for date, amount and note. The constructor
 * builds the grid, the first show fills it from cFileName, and OK or Stampa reformat the amounts,
 * write the file and renew nAcconti. The print reads the saved file and not the widgets, so Stampa
 * has to save first. EseguiAcconti runs the dialog and carries the total in and out.
 */
#include "practices/economia/AccontiForm.h"

#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "practices/economia/FileAcconti.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace practices {

namespace {

// Field numbers start at 1 and run date, amount, note: 5 % 3 is 2, an amount, while 4 and 6 give 1
// and 0.
bool importo(int n) { return n % 3 == 2; }  // fields 2, 5, 8 … 59

// A new font size for the line about to be printed, its top edge kept where the
// previous line ended.
void dimensione(report::Report& r, double punti) {
  // The row's top shifts with the font size, so it is read before and after the change and the
  // difference goes back into the position: a top at 50 that becomes 51.5 lowers yPos by 1.5.
  const double cima = r.cimaRiga();
  r.setDimensioneFont(punti);
  r.setYPos(r.yPos() + cima - r.cimaRiga());
}

// The button is created without a parent; it gets one, and with it an owner, when its layout is
// added to the dialog's.
QPushButton* pulsante(QHBoxLayout* l, const char* nome, const QString& testo) {
  auto* b = new QPushButton(testo);
  b->setObjectName(QLatin1String(nome));
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
  // press one instead of moving on.
  b->setAutoDefault(false);
  l->addWidget(b);
  return b;
}

// The print "ELENCO ACCONTI": one row per entry, all twenty even when empty.
class StampaElencoAcconti {
 public:
  explicit StampaElencoAcconti(const QStringList& campi) : campi_(campi) {}

  // Page head: a title line with today's date, then the boxed column titles. The box is five rows;
  // the thin ones of 2.25 points pad the 9-point titles, the first also drawing the top edge and
  // the last the bottom edge.
  void testa(report::Report& r) {
    const double ml = r.margineSinistro(), w = r.larghezzaStampabile();
    r.inizio();
    r.setFont(QStringLiteral("Arial"), 7);
    r.setColoreTesto(kGrigio);
    r.cancellaColonne();
    r.aggiungiColonna(ml, report::Allineamento::Sinistra, w / 2, 5, report::BordoInferiore);
    r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Destra, w / 2, 5, report::BordoInferiore);
    r.stampaColonna(QStringLiteral("ELENCO ACCONTI"));
    r.stampaColonna(shared::Oggi().toString(QStringLiteral("dd/MM/yyyy")));
    r.nuovaRiga();
    // Back to black here, because corpo sets no colour of its own.
    r.setColoreTesto(Qt::black);
    using B = report::Bordi;
    riga(r, 2.25, B(report::BordoSinistro | report::BordoDestro | report::BordoSuperiore), {});
    riga(r, 2.25, B(report::BordoSinistro | report::BordoDestro), {});
    riga(r, 9, B(report::BordoSinistro | report::BordoDestro),
         {QStringLiteral("DATA"), QStringLiteral("IMPORTO"), QStringLiteral("DESCRIZIONE")});
    riga(r, 2.25, B(report::BordoSinistro | report::BordoDestro), {});
    riga(r, 2.25, B(report::BordoSinistro | report::BordoDestro | report::BordoInferiore), {});
    dimensione(r, 9);
  }

  void corpo(report::Report& r) {
    const double ml = r.margineSinistro();
    for (int v = 0; v < VociAcconti; ++v) {
      // The room is checked before an entry starts: its text row and the thin row that closes its
      // box belong on the same page.
      if (r.righeRimaste() < 6) r.nuovaPagina();
      dimensione(r, 9);
      r.cancellaColonne();
      r.aggiungiColonna(ml, report::Allineamento::Destra, 20, -1, report::BordoSinistro | report::BordoDestro);
      r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Destra, 30, -1, report::BordoDestro);
      // The last column takes what the first two leave, so the box spans the printable width: 180
      // gives 20, 30 and 130.
      r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Sinistra, r.larghezzaStampabile() - 50, -1,
                        report::BordoDestro);
      // Entry 2 prints positions 6, 7 and 8. value() yields an empty text past the end, so a short
      // list still gets its boxes.
      for (int k = 0; k < 3; ++k) r.stampaColonna(campi_.value(3 * v + k));
      r.nuovaRiga();
      // The thin empty row pads the text and carries the bottom border, which the text row leaves
      // out.
      dimensione(r, 2.25);
      r.cancellaColonne();
      r.aggiungiColonna(ml, report::Allineamento::Sinistra, 20, -1,
                        report::BordoSinistro | report::BordoDestro | report::BordoInferiore);
      r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Sinistra, 30, -1,
                        report::BordoDestro | report::BordoInferiore);
      r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Sinistra, r.larghezzaStampabile() - 50, -1,
                        report::BordoDestro | report::BordoInferiore);
      for (int k = 0; k < 3; ++k) r.colonnaVuota();
      r.nuovaRiga();
    }
  }

  void piede(report::Report& r) {
    const double ml = r.margineSinistro(), w = r.larghezzaStampabile();
    r.vaiAPiePagina();
    r.setFont(QStringLiteral("Arial"), 7);
    r.setColoreTesto(kGrigio);
    r.cancellaColonne();
    r.aggiungiColonna(ml, report::Allineamento::Sinistra, w / 2, -1, report::BordoSuperiore);
    r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Destra, w / 2, -1, report::BordoSuperiore);
    r.colonnaVuota();
    // The two numbers are macros for the report to fill in, as the page total is not known while a
    // page is being laid out.
    r.stampaColonna(QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine);
    r.setColoreTesto(Qt::black);
  }

 private:
  // One line of the table head: three cells 20, 30 and the rest of the width wide.
  static void riga(report::Report& r, double punti, report::Bordi bordi, const QStringList& testi) {
    dimensione(r, punti);
    r.cancellaColonne();
    r.aggiungiColonna(r.margineSinistro(), report::Allineamento::Centro, 20, -1, bordi);
    r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Centro, 30, -1, bordi);
    r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Centro, r.larghezzaStampabile() - 50, -1, bordi);
    // The padding rows pass an empty list; value() turns the missing texts into empty cells that
    // still draw their borders.
    for (int k = 0; k < 3; ++k) r.stampaColonna(testi.value(k));
    r.nuovaRiga();
  }
  inline static const QColor kGrigio{0x80, 0x80, 0x80};
  QStringList campi_;
};

}  // namespace

TAccontiForm::TAccontiForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AccontiForm"));
  setWindowTitle(QStringLiteral("Gestione acconti"));
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  const char* titoli[] = {"DATA", "IMPORTO", "NOTE"};
  for (int c = 0; c < 3; ++c) g->addWidget(new QLabel(QLatin1String(titoli[c])), 0, c + 1, Qt::AlignCenter);
  for (int r = 1; r <= VociAcconti; ++r) {
    g->addWidget(new QLabel(QString::number(r) + QLatin1Char(' ')), r, 0, Qt::AlignRight);
    for (int c = 0; c < 3; ++c) {
      // Row r holds fields 3r-2, 3r-1 and 3r: row 4 has 10, 11 and 12. They are appended to campi_
      // in that order, on which campo(n) relies when it reads position n-1.
      const int n = 3 * r - 2 + c;
      auto* e = new QLineEdit;
      e->setObjectName(QStringLiteral("TextEdit") + QString::number(n));
      e->setFixedWidth(c == 2 ? 275 : 100);
      if (importo(n)) e->setAlignment(Qt::AlignRight);
      e->installEventFilter(this);
      g->addWidget(e, r, c + 1);
      campi_ << e;
    }
  }
  v->addLayout(g);
  auto* h = new QHBoxLayout;
  h->addStretch();
  connect(pulsante(h, "ButtonOK", QStringLiteral("OK")), &QPushButton::clicked, this, &TAccontiForm::ButtonOKClick);
  connect(pulsante(h, "ButtonSTAMPA", QStringLiteral("Stampa")), &QPushButton::clicked, this,
          &TAccontiForm::ButtonSTAMPAClick);
  connect(pulsante(h, "ButtonANNULLA", QStringLiteral("Annulla")), &QPushButton::clicked, this,
          &TAccontiForm::ButtonANNULLAClick);
  QPushButton* azzera = pulsante(h, "ButtonAZZERA", QStringLiteral("Azzera"));
  azzera->setToolTip(QStringLiteral("Azzera il contenuto di tutti i campi"));
  connect(azzera, &QPushButton::clicked, this, &TAccontiForm::ButtonAZZERAClick);
  v->addLayout(h);
}

QStringList TAccontiForm::testi() const {
  QStringList t;
  for (QLineEdit* e : campi_) t << e->text();
  return t;
}

// A show event comes again when a hidden dialog is shown once more; the flag keeps a second one
// from loading the file over the user's typing.
void TAccontiForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!mostrato_) {
    mostrato_ = true;
    FormShow();
  }
}

void TAccontiForm::FormShow() {
  QStringList campi;
  LeggiCampiAcconti(cFileName, &campi);
  // Positions past the end of the list read as empty, so an empty list gives a blank grid.
  for (int n = 1; n <= CampiAcconti; ++n) campo(n)->setText(campi.value(n - 1));
  for (int n = 2; n <= CampiAcconti; n += 3) ImportoValidate(campo(n));
}

bool TAccontiForm::eventFilter(QObject* oggetto, QEvent* evento) {
  auto* e = qobject_cast<QLineEdit*>(oggetto);
  if (!e) return QDialog::eventFilter(oggetto, evento);
  // A line edit outside the list would get number 0, which importo() does not take for an amount.
  const int n = int(campi_.indexOf(e)) + 1;
  if (evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (importo(n)) return ImportoKeyPress(e, k);
    return shared::GestisciTastoInvio(e, k);
  }
  // The event is still passed on after the check, because the line edit needs it for its own focus
  // handling.
  if (evento->type() == QEvent::FocusOut && importo(n)) ImportoValidate(e);
  return QDialog::eventFilter(oggetto, evento);
}

// True means the key was used up. Digits and keys without printable text go on to the field, a
// point or the Italian decimal sign inserts the decimal sign, and other printable characters, the
// minus included, are swallowed.
bool TAccontiForm::ImportoKeyPress(QLineEdit* e, QKeyEvent* k) {
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    ImportoValidate(e);
    focusNextChild();
    return true;
  }
  const QString t = k->text();
  if (t.isEmpty() || !t.at(0).isPrint()) return false;  // Backspace, arrows, Tab
  const QChar c = t.at(0);
  const QChar decimale = shared::LocaleItaliano().decimalPoint().at(0);
  if (c == QLatin1Char('.') || c == decimale) {
    e->insert(QString(decimale));
    return true;
  }
  return !c.isDigit();
}

// Rewrites an amount with two decimals; a text that VerificaNumero refuses stays as typed. Group
// separators go first, so that their position cannot make the conversion fail and yield 0: with
// "." as separator, "1.234,5" is converted as "1234,5".
void TAccontiForm::ImportoValidate(QLineEdit* e) {
  if (!shared::VerificaNumero(e->text(), true)) return;
  QString t = e->text();
  t.remove(shared::LocaleItaliano().groupSeparator());
  e->setText(shared::FormattaNumero(2, false, shared::LocaleItaliano().toDouble(t)));
}

// The total changes only once the file is written, so after a failed write nAcconti still holds
// the earlier one.
bool TAccontiForm::SalvaAcconti() {
  if (!ScriviCampiAcconti(cFileName, testi())) return false;
  nAcconti = TotaleCampiAcconti(testi());
  return true;
}

void TAccontiForm::ButtonOKClick() {
  for (int n = 2; n <= CampiAcconti; n += 3) ImportoValidate(campo(n));
  if (SalvaAcconti()) {
    lResult = true;
    accept();
  } else if (shared::ChiediConfermaOK(QStringLiteral("Memorizzazione non effettuata. Terminare ugualmente?"))) {
    // Leaving without storing takes the user's consent; a refusal runs neither branch and keeps
    // the dialog open with its texts.
    lResult = false;
    reject();
  }
}

void TAccontiForm::ButtonSTAMPAClick() {
  for (int n = 2; n <= CampiAcconti; n += 3) ImportoValidate(campo(n));
  if (!SalvaAcconti()) {
    shared::MostraMessaggio(QStringLiteral("Impossibile stampare l'elenco degli acconti"));
    return;
  }
  const QString pdf = StampaAcconti(cFileName);
  if (!pdf.isEmpty()) shared::ApriFile(pdf);
  // The work is already in the file, so the dialog ends as stored even when no PDF was produced.
  lResult = true;
  accept();
}

void TAccontiForm::ButtonANNULLAClick() {
  lResult = false;
  reject();
}

// Clears the widgets only: the file keeps its entries until OK or Stampa writes it, and Annulla
// still leaves them there.
void TAccontiForm::ButtonAZZERAClick() {
  for (QLineEdit* e : campi_) e->clear();
}

QString TAccontiForm::StampaAcconti(const QString& file) {
  QStringList campi;
  if (!LeggiCampiAcconti(file, &campi)) return {};
  const QString pdf = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/STAMPA ACCONTI"),
                                                  QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
  if (pdf.isEmpty()) return {};
  report::Report r;
  r.setFormato(QPageSize::A4);
  r.setOrientamento(QPageLayout::Portrait);
  r.setMargini(15, 15, 15, 15);
  r.setFont(QStringLiteral("Arial"), 9);
  r.setTitolo(QStringLiteral("ELENCO ACCONTI"));
  StampaElencoAcconti s(campi);
  // The callbacks hold s by reference, so it must live until esegui() has returned.
  r.NuovaPagina = [&s](report::Report& x) { s.testa(x); };
  r.Stampa = [&s](report::Report& x) { s.corpo(x); };
  r.PiePagina = [&s](report::Report& x) { s.piede(x); };
  QString errore;
  // The PDF is written only if the layout succeeded; when esegui() itself fails, errore is still
  // empty.
  if (!r.esegui() || !report::salvaPdf(r.documento(), pdf, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile stampare l'elenco degli acconti"), errore);
    return {};
  }
  return pdf;
}

bool EseguiAcconti(const QString& file, double& totale) {
  TAccontiForm f(shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  f.cFileName = file;
  f.nAcconti = totale;
  // Closing the window by its frame or with Esc runs no button handler, and the caller then gets
  // this false.
  f.lResult = false;
  f.exec();
  // Unless a save went through, this is the value that came in.
  totale = f.nAcconti;
  return f.lResult;
}

}  // namespace practices
