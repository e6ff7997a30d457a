/*
 * Prints a telephone directory of subjects and provides the dialog that sets its options.
 * StampaRubricaForm opens SOGGETTI, filtered by group, and turns its widgets into an
 * OpzioniRubrica; RubricaTelefonica walks the rows, drops those out of range or without contacts,
 * and has Voci print the rest. Voci prints both the entries and the page header, which the report
 * asks for through NuovaPagina. The two share lettera and nuovaPagina, so voce has to set lettera
 * before it starts a page, or the header would show the previous letter.
 */
#include "subjects/prints/Rubrica.h"

#include "platform/report/Report.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "subjects/prints/UscitaStampa.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

namespace subjects::prints {

namespace {

using report::Allineamento;
using report::Colonna;
const QColor kGrigio(128, 128, 128);

// Converts a to z alone, by code: 'm' (109) becomes 'M' (77). Digits, accented letters and other
// characters come back unchanged.
QChar maiuscola(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c; }

QChar primo(const QString& t, char altrimenti) { return t.isEmpty() ? QChar::fromLatin1(altrimenti) : t.at(0); }

// The contacts that make a subject worth listing (the web site does not count).
const char* const kRecapiti[] = {"TELUFF1", "TELABI1",    "TELUFF2",    "TELABI2", "TELUFF3", "FAXABI",
                                 "FAXUFF",  "CELLULARE1", "CELLULARE2", "EMAIL1",  "EMAIL2",  "PEC"};

// Two pairs of caption and field printed side by side. A null campo2 leaves the right half blank,
// as in the last row of kGriglia.
struct RigaContatti {
  const char *didascalia1, *campo1, *didascalia2, *campo2;
};
const RigaContatti kGriglia[] = {
    {"ufficio:", "TELUFF1", "casa:", "TELABI1"},        {"ufficio:", "TELUFF2", "casa:", "TELABI2"},
    {"ufficio:", "TELUFF3", "fax casa:", "FAXABI"},     {"fax uff:", "FAXUFF", "cell. 1:", "CELLULARE1"},
    {"sito web:", "SITOWEB", "cell.2:", "CELLULARE2"}, {"e-mail:", "EMAIL1", "e-mail:", "EMAIL2"},
    {"pec:", "PEC", "", nullptr}};

// Holds references to the report and the options, so both must outlive it. lettera is the initial
// shown by the header; nuovaPagina is raised by testa when it draws the letter box and lowered by
// voce after one entry.
class Voci {
 public:
  Voci(report::Report& r, const OpzioniRubrica& o) : r_(r), o_(o) {}
  QChar lettera;  // cProssimaLettera
  bool nuovaPagina = false;  // lNewPage

  void testa(report::Report& r) {
    const double ml = r.margineSinistro(), w = r.larghezzaStampabile();
    r.setFont(o_.font, 6);
    r.setColoreTesto(kGrigio);
    // A page can break in the middle of an entry, so the columns then in use are saved here and
    // restored once header and footer are drawn.
    r.salvaColonne(1);
    const auto due = [&](unsigned bordi) {
      r.cancellaColonne();
      r.aggiungiColonna(ml, Allineamento::Sinistra, w / 2, -1, bordi);
      r.aggiungiColonna(Colonna::Segue, Allineamento::Destra, w / 2, -1, bordi);
    };
    r.inizio();
    due(report::BordoInferiore);
    r.stampaColonna(QStringLiteral("RUBRICA TELEFONICA"));
    r.stampaColonna(o_.intestazione);
    r.nuovaRiga();
    if (o_.letteraInTesta) {
      nuovaPagina = true;
      r.cancellaColonne();
      r.aggiungiColonna(ml, Allineamento::Sinistra, w - 10);
      r.aggiungiColonna(Colonna::Segue, Allineamento::Centro, 10, -1,
                        report::BordoSinistro | report::BordoDestro | report::BordoInferiore, 15);
      r.setFont(o_.font, 16);
      r.setGrassetto(true);
      r.setColoreTesto(Qt::black);
      r.colonnaVuota();
      r.stampaColonna(QString(lettera));
      r.setFont(o_.font, 6);
      r.setGrassetto(false);
      r.setColoreTesto(kGrigio);
      r.nuovaRiga();
    }
    r.vaiAPiePagina();
    due(report::BordoSuperiore);
    r.colonnaVuota();
    r.stampaColonna(QStringLiteral("Pagina ") + report::MacroPagina + QStringLiteral(" di ") + report::MacroTotalePagine);
    r.ripristinaColonne(1);
    r.setColoreTesto(Qt::black);
    // After the footer the position returns to the top, and one row is skipped before the entries
    // start.
    r.inizio();
    r.setDimensioneFont(8);
    r.nuovaRiga();
  }

  void voce(const RigaTabella& s) {
    const double ml = r_.margineSinistro(), w = r_.larghezzaStampabile();
    const QString cognome = s.testo(QStringLiteral("COGNOME-RAGSOC"));
    // cognome must not be empty here; RubricaTelefonica skips such subjects before calling.
    const QChar iniziale = cognome.at(0);
    // The initial is compared as it is and as a capital, so "marini" does not leave the page of
    // lettera 'M'.
    if (o_.saltoPagina && iniziale != lettera && maiuscola(iniziale) != lettera) {
      lettera = iniziale;
      r_.nuovaPagina();
    }
    // An entry is not begun with fewer than 10 lines left. The letter is updated for this header
    // too.
    if (r_.righeRimaste() < 10) {
      lettera = iniziale;
      r_.nuovaPagina();
    }
    r_.setFont(o_.font, r_.carattere().punti);
    DimensioneRiga(r_, 10);
    r_.setGrassetto(true);
    // The first name after a letter box is 10 narrower, the width of that box, so its shading
    // stops short of it.
    cella(ml, nuovaPagina ? w - 10 : w, 15);
    r_.stampaColonna(s.testo(QStringLiteral("NATURA")) == QLatin1String("PERSONA FISICA")
                         ? Unisci(cognome, s.testo(QStringLiteral("NOME")))
                         : cognome);
    r_.setGrassetto(false);
    riga();
    spaziatore(1);
    // Rows without contacts are printed as well, so entries keep the same set of lines.
    for (const RigaContatti& g : kGriglia) {
      DimensioneRiga(r_, 8);
      griglia();
      r_.stampaColonna(QLatin1String(g.didascalia1));
      r_.stampaColonna(valore(s, g.campo1));
      r_.stampaColonna(QLatin1String(g.didascalia2));
      r_.stampaColonna(g.campo2 ? valore(s, g.campo2) : QString());
      riga();
      spaziatore(4);
    }
    spaziatore(1);
    // With 9 lines or fewer left, the rule that closes an entry is left out.
    if (r_.righeRimaste() > 9) {
      spaziatore(1);
      DimensioneRiga(r_, 2);
      cella(ml, w, 0, report::BordoSuperiore);
      r_.colonnaVuota();
      riga();
    }
    nuovaPagina = false;
  }

 private:
  // The note of a contact is in the field named NOTE plus the contact's name, so TELUFF1 goes with
  // NOTETELUFF1. With both filled, 123 and casa give "123 (casa)"; otherwise the one that is there
  // is printed with a space beside it.
  static QString valore(const RigaTabella& s, const char* campo) {
    const QString contatto = s.testo(QLatin1String(campo)), nota = s.testo(QStringLiteral("NOTE") + QLatin1String(campo));
    if (!contatto.isEmpty() && !nota.isEmpty()) return contatto + QStringLiteral(" (") + nota + QLatin1Char(')');
    return contatto + QLatin1Char(' ') + nota;
  }
  void cella(double x, double w, int ombra, unsigned bordi = report::NessunBordo) {
    r_.cancellaColonne();
    r_.aggiungiColonna(x, Allineamento::Sinistra, w, -1, bordi, ombra);
  }
  void griglia() {
    r_.cancellaColonne();
    r_.aggiungiColonna(r_.margineSinistro() + 2, Allineamento::Sinistra, 14);
    r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, 79, -1, report::BordoDestro);
    r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, 14);
    r_.aggiungiColonna(Colonna::Segue, Allineamento::Sinistra, 79);
  }
  // A line reaching the bottom margin goes on to a new page.
  void riga() {
    r_.nuovaRiga();
    if (r_.righeRimaste() < 1) {
      // The header changes the font, so the one in use is kept and set again on the new page.
      const report::Carattere c = r_.carattere();
      r_.nuovaPagina();
      r_.setCarattere(c);
    }
  }
  // celle is 1 for a full-width blank row or 4 for one on the contact grid, which carries the
  // middle line on between rows. The row size is left at 2, so text printed afterwards needs its
  // own DimensioneRiga.
  void spaziatore(int celle) {
    DimensioneRiga(r_, 2);
    if (celle == 1)
      cella(r_.margineSinistro(), r_.larghezzaStampabile(), 0);
    else
      griglia();
    for (int i = 0; i < celle; ++i) r_.colonnaVuota();
    riga();
  }

  report::Report& r_;
  const OpzioniRubrica& o_;
};

bool haRecapiti(const RigaTabella& s) {
  for (const char* c : kRecapiti)
    if (!s.testo(QLatin1String(c)).isEmpty()) return true;
  return false;
}

}  // namespace

// Group 2, for example, gives FORNITORI = 'SI'. A number outside 1 to 6 gives an empty string,
// which the form takes as no filter.
QString FiltroGruppoRubrica(int gruppo) {
  static const char* const campi[] = {"CLIENTI", "FORNITORI", "PROFESSIONISTI", "IMPRESE", "UTENTI", "ALTRISOGGETTI"};
  return gruppo >= 1 && gruppo <= 6 ? QLatin1String(campi[gruppo - 1]) + QStringLiteral(" = 'SI'") : QString();
}

// Both ends are included, and case is ignored for a to z. An empty bound falls back to '0' or 'Z':
// from "C" to nothing, 'm' is in and 'B' is out.
bool InizialeNelRango(QChar iniziale, const QString& dalla, const QString& alla) {
  const QChar i = maiuscola(iniziale), da = maiuscola(primo(dalla, '0')), a = maiuscola(primo(alla, 'z'));
  return i >= da && i <= a;
}

report::Documento RubricaTelefonica(const db::Table& soggetti, const OpzioniRubrica& o) {
  report::Report r;
  r.setTitolo(QStringLiteral("Rubrica telefonica"));
  r.setFormato(QPageSize::A4);
  r.setMargini(15, 15, 15, 15);
  Voci stampa(r, o);
  RigaTabella s(soggetti);
  const int n = soggetti.isActive() ? soggetti.recordCount() : 0;
  if (n > 0) s.setPosizione(0);
  // The first header needs a letter before an entry has set one. Without a lower bound, starting
  // from the first subject's initial also keeps voce from breaking the page at once for that
  // subject.
  stampa.lettera = !o.dallaLettera.isEmpty() ? o.dallaLettera.at(0) : primo(s.testo(QStringLiteral("COGNOME-RAGSOC")), ' ');
  r.PrimaDiStampare = [&](report::Report& rr) { rr.setFont(o.font, 9); };
  r.NuovaPagina = [&](report::Report& rr) { stampa.testa(rr); };
  r.Stampa = [&](report::Report&) {
    for (int p = 0; p < n; ++p) {
      s.setPosizione(p);
      const QString cognome = s.testo(QStringLiteral("COGNOME-RAGSOC"));
      // A subject without a surname has no initial: it belongs to no range.
      if (cognome.isEmpty() || !InizialeNelRango(cognome.at(0), o.dallaLettera, o.allaLettera)) continue;
      if (!o.includiSenzaRecapiti && !haRecapiti(s)) continue;
      stampa.voce(s);
    }
  };
  r.esegui();
  return r.documento();
}

StampaRubricaForm::StampaRubricaForm(int gruppo, QWidget* parent) : QDialog(parent), soggetti_(std::make_unique<db::Table>()) {
  setObjectName(QStringLiteral("StampaRubricaForm"));
  setWindowTitle(QStringLiteral("Stampa rubrica"));
  TextEditINTESTAZIONE = new QLineEdit(this);
  TextEditINTESTAZIONE->setObjectName(QStringLiteral("TextEditINTESTAZIONE"));
  auto* intestazione = new QGroupBox(QStringLiteral(" Intestazione dello studio: "), this);
  (new QVBoxLayout(intestazione))->addWidget(TextEditINTESTAZIONE);
  const auto casella = [this](const char* nome, const QString& testo, const QString& suggerimento = {}) {
    auto* c = new QCheckBox(testo, this);
    c->setObjectName(QLatin1String(nome));
    c->setToolTip(suggerimento);
    return c;
  };
  CheckBoxSTAMPALETTERA = casella("cxCheckBoxSTAMPALETTERA", QStringLiteral("Stampa lettera nell'intestazione di pagina"),
                                  QStringLiteral("Stampa la lettera iniziale in alto a destra"));
  CheckBoxSTAMPALETTERA->setEnabled(false);
  CheckBoxSALTOPAGINA = casella("cxCheckBoxSALTOPAGINA", QStringLiteral("Salto pagina ogni nuova lettera"),
                                QStringLiteral("Va a pagina nuova quando cambia l'iniziale del nome"));
  CheckBoxINCLUDISOGGETTI = casella("cxCheckBoxINCLUDISOGGETTI", QStringLiteral("Includi soggetti senza recapiti"));
  const auto lettera = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(1);
    // Digits are refused as they are typed; letters become capitals.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^0-9]?")), e));
    // textEdited is sent for the user's typing and not for setText, so this handler does not call
    // itself.
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) e->setText(t.toUpper());
    });
    return e;
  };
  TextEditDALLALETTERA = lettera("TextEditDALLALETTERA");
  TextEditALLALETTERA = lettera("TextEditALLALETTERA");
  ComboBoxFONT = new QFontComboBox(this);
  ComboBoxFONT->setObjectName(QStringLiteral("ComboBoxFONT"));
  ButtonSTAMPA = new QPushButton(QStringLiteral("Stampa"), this);
  ButtonSTAMPA->setObjectName(QStringLiteral("ButtonSTAMPA"));
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  auto* modulo = new QFormLayout;
  modulo->addRow(CheckBoxSALTOPAGINA);
  modulo->addRow(CheckBoxSTAMPALETTERA);
  modulo->addRow(CheckBoxINCLUDISOGGETTI);
  modulo->addRow(QStringLiteral(" Dalla lettera:"), TextEditDALLALETTERA);
  modulo->addRow(QStringLiteral(" Alla lettera:"), TextEditALLALETTERA);
  modulo->addRow(QStringLiteral(" Font:"), ComboBoxFONT);
  auto* basso = new QHBoxLayout;
  basso->addStretch();
  basso->addWidget(ButtonSTAMPA);
  basso->addWidget(ButtonCHIUDI);
  auto* l = new QVBoxLayout(this);
  l->addWidget(intestazione);
  l->addLayout(modulo);
  l->addLayout(basso);
  connect(CheckBoxSALTOPAGINA, &QCheckBox::toggled, CheckBoxSTAMPALETTERA, &QWidget::setEnabled);
  connect(ButtonSTAMPA, &QPushButton::clicked, this, &StampaRubricaForm::Stampa);
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);

  TextEditINTESTAZIONE->setText(PrimaRigaIntestazione());
  ComboBoxFONT->setCurrentFont(QFont(QStringLiteral("Arial")));
  // Read back after Arial is set, because the box may settle on another family; opzioni compares
  // with it to see whether the choice changed.
  fontIniziale_ = ComboBoxFONT->currentFont().family();
  if (shared::DatiMainForm* m = shared::MainForm()) {
    soggetti_->setSession(&m->SessionDATA);
    soggetti_->setTableName(QStringLiteral("SOGGETTI"));
    soggetti_->setReadOnly(true);
    QString errore;
    if (!soggetti_->open(&errore)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile aprire l'elenco dei soggetti"), errore);
      // The dialog can still be shown, but with an inactive table Stampa prints nothing.
      return;
    }
    const QString filtro = FiltroGruppoRubrica(gruppo);
    if (!filtro.isEmpty()) soggetti_->setFilter(filtro);
  }
}

StampaRubricaForm::~StampaRubricaForm() = default;

OpzioniRubrica StampaRubricaForm::opzioni() const {
  OpzioniRubrica o;
  o.intestazione = TextEditINTESTAZIONE->text();
  o.saltoPagina = CheckBoxSALTOPAGINA->isChecked();
  // Clearing the page-break box disables the letter box without unticking it, so both are tested.
  o.letteraInTesta = o.saltoPagina && CheckBoxSTAMPALETTERA->isChecked();
  o.includiSenzaRecapiti = CheckBoxINCLUDISOGGETTI->isChecked();
  o.dallaLettera = TextEditDALLALETTERA->text();
  o.allaLettera = TextEditALLALETTERA->text();
  // Untouched, the box shows the system's stand-in for Arial: the print keeps asking for Arial.
  const QString scelto = ComboBoxFONT->currentFont().family();
  o.font = scelto.isEmpty() || scelto == fontIniziale_ ? QStringLiteral("Arial") : scelto;
  return o;
}

// An inactive table skips the print and gives false. The dialog closes in either case.
bool StampaRubricaForm::Stampa() {
  const bool ok = soggetti_->isActive() && ScriviEApriStampa(RubricaTelefonica(*soggetti_, opzioni()), QStringLiteral("Rubrica"));
  accept();
  return ok;
}

// Runs the dialog modally until it is closed; without a main form it has no parent window.
void EseguiStampaRubrica(int gruppo) {
  shared::DatiMainForm* m = shared::MainForm();
  StampaRubricaForm f(gruppo, m ? m->finestra : nullptr);
  f.exec();
}

}  // namespace subjects::prints
