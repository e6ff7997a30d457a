/*
 * Edits and prints the archive's table of VAT codes. The dialog keeps one dataset open on
 * TABELLAIVA; a read-only grid shows its rows, and the fields below are bound to its columns.
 * Edits reach the database through salva(), which runs before a new code is added, before printing
 * and whenever the dialog closes. The print does not use the dataset: it queries the table again,
 * lays out a report and saves it as a PDF. The two lists of nature codes feed the combo boxes and
 * can also be called on their own.
 */
#include "accounting/TabellaCodIVAForm.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting {

namespace {

// Provisional code of a row just added. It doubles as the mark by which NuovoCodiceIVA1Click
// recognises a row that has not been renamed yet.
const QString CodiceNuovo = QStringLiteral("New");

using Voci = QList<QPair<QString, QString>>;

// Puts an empty entry ahead of the given ones, so a combo box filled from the list can also show
// and store no choice. In each pair the stored code comes first and the displayed text second.
Voci voci(std::initializer_list<std::pair<const char*, const char*>> l) {
  Voci v{{QString(), QString()}};
  for (const auto& [codice, testo] : l) v.append({QString::fromUtf8(codice), QString::fromUtf8(testo)});
  return v;
}

// One table row held in memory, because the report is drawn twice from a single read.
struct RigaStampa {
  QString codice, descrizione;
  double percentuale;
  bool ra, inps, cassa;
};

}  // namespace

// The short list, with just the seven main codes and none of the subdivisions offered for
// electronic invoices.
Voci NatureSpesometro() {
  return voci({{"N1", "Escluse ex art. 15"},
               {"N2", "Non soggette"},
               {"N3", "Non imponibili"},
               {"N4", "Esenti"},
               {"N5", "Regime del margine/I.V.A. non esposta in fattura"},
               {"N6", "Reverse charge"},
               {"N7", "I.V.A. assolta in altro stato UE"}});
}

// The date is a parameter, so the list for a given day can be obtained without depending on the
// clock.
Voci NatureFatturaElettronica(const QDate& oggi) {
  Voci v = voci({{"N1", "Escluse ex art. 15"},
                 {"N2", "Non soggette"},
                 {"N2.1", "Non soggette ad IVA ai sensi degli artt. da 7 a 7-septies del DPR 633/72"},
                 {"N2.2", "Non soggette - altri casi"},
                 {"N3", "Non imponibili"},
                 {"N3.1", "Non imponibili - esportazioni"},
                 {"N3.2", "Non imponibili - cessioni intracomunitarie"},
                 {"N3.3", "Non imponibili - cessioni verso San Marino"},
                 {"N3.4", "Non imponibili - operazioni assimilate alle cessioni all'esportazione"},
                 {"N3.5", "Non imponibili - a seguito di dichiarazioni d'intento"},
                 {"N3.6", "Non imponibili - altre operazioni che non concorrono alla formazione del plafond"},
                 {"N4", "Esenti"},
                 {"N5", "Regime del margine/I.V.A. non esposta in fattura"},
                 {"N6", "Inversione contabile"},
                 {"N6.1", "Inversione contabile - cessione di rottami e altri materiali di recupero"},
                 {"N6.2", "Inversione contabile - cessione di oro e argento puro"},
                 {"N6.3", "Inversione contabile - subappalto nel settore edile"},
                 {"N6.4", "Inversione contabile - cessione di fabbricati"},
                 {"N6.5", "Inversione contabile - cessione di telefoni cellulari"},
                 {"N6.6", "Inversione contabile - cessione di prodotti elettronici"},
                 {"N6.7", "Inversione contabile - prestazioni comparto edile e settori connessi"},
                 {"N6.8", "Inversione contabile - operazioni settore energetico"},
                 {"N6.9", "Inversione contabile - altri casi"},
                 {"N7", "I.V.A. assolta in altro stato UE"}});
  // From 1 January 2021 the general codes N2, N3 and N6 are no longer offered, because a
  // subdivision has to be chosen instead. N1, N4, N5 and N7 have none and stay. On 31 December
  // 2020 the list still has 24 codes; a day later it has 21, besides the empty entry.
  if (oggi >= QDate(2021, 1, 1))
    v.removeIf([](const QPair<QString, QString>& p) {
      // Compares the whole code, so N2.1 and the other subdivisions are kept.
      return p.first == QLatin1String("N2") || p.first == QLatin1String("N3") || p.first == QLatin1String("N6");
    });
  return v;
}

// Reads the rows once, then composes the report. The caller's documento is assigned only on the
// second, complete run, so on failure it keeps what it held.
bool DisegnaTabellaCodIVA(db::Session& dati, report::Documento* documento, QString* errore) {
  QVector<RigaStampa> righe;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT CODICEIVA, DESCRIZIONECODICE, PERCENTUALE, RITACCONTO, CONTRIBUTOINPS, CASSAPREVIDENZA "
                            "FROM TABELLAIVA ORDER BY IDUNICO"));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next())
      righe.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toBool(),
                    q.value(4).toBool(), q.value(5).toBool()});
  }
  const QString studio =
      db::scalar(dati, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE ORDER BY IDUNICO")).toString();
  using report::Allineamento;
  // Heading and rows both take their columns from this array, so a width changed here moves both.
  // The widths add up to 180 mm, which is what the two 15 mm side margins leave of a sheet 210 mm
  // wide. A column added here also needs its own stampaColonna call in the row loop.
  const struct {
    const char* titolo;
    double larghezza;
    Allineamento allineamento;
  } colonne[] = {{"Codice", 20, Allineamento::Sinistra}, {"Descrizione", 74, Allineamento::Sinistra},
                 {"% I.V.A.", 29, Allineamento::Centro},  {"R.A.", 19, Allineamento::Centro},
                 {"INPS", 19, Allineamento::Centro},      {"Cassa", 19, Allineamento::Centro}};
  // Drawn twice: the first run counts the pages the footers name.
  int totale = 0;
  for (int passata = 0; passata < 2; ++passata) {
    report::Report r;
    r.setUnita(report::Unita::Millimetri);
    r.setMargini(15, 15, 15, 15);
    r.setTitolo(QStringLiteral("Tabella Codici I.V.A."));
    // Text settings carry over from one piece of drawing to the next, so heading and footer switch
    // to small grey text with this and return to the body style with normale. Without that return
    // the rows after a page break would come out grey.
    const auto grigio = [](report::Report& x) {
      x.setDimensioneFont(7);
      x.setColoreTesto(QColor(128, 128, 128));
    };
    const auto normale = [](report::Report& x) {
      x.setDimensioneFont(9);
      x.setColoreTesto(Qt::black);
      x.setGrassetto(false);
    };
    // The old columns are cleared first because aggiungiColonna adds to those already defined.
    // Borders and shading are arguments: the heading has no bottom border and is shaded, the rows
    // have all borders and no shading.
    const auto slot = [&](report::Report& x, unsigned bordi, int ombra) {
      x.cancellaColonne();
      for (const auto& c : colonne) x.aggiungiColonna(report::Colonna::Segue, c.allineamento, c.larghezza, -1, bordi, ombra);
    };
    // These callbacks capture local variables by reference. That works because esegui() runs them
    // within the same turn of the loop, while the variables still exist.
    r.PrimaDiStampare = [](report::Report& x) { x.setFont(QStringLiteral("Arial"), 9); };
    // Draws the top of a page: title on the left, the studio's name on the right, a rule beneath,
    // then the bold column titles.
    r.NuovaPagina = [&](report::Report& x) {
      x.inizio();
      grigio(x);
      x.stampaSinistra(QStringLiteral("Tabella Codici I.V.A."), x.margineSinistro());
      x.stampaDestra(studio, x.margineSinistro() + x.larghezzaStampabile());
      x.linea(x.margineSinistro(), x.fondoRiga(), x.margineSinistro() + x.larghezzaStampabile(), x.fondoRiga());
      normale(x);
      x.nuovaRiga(3);
      x.setGrassetto(true);
      slot(x, report::BordoSinistro | report::BordoDestro | report::BordoSuperiore, 10);
      for (const auto& c : colonne) x.stampaColonna(QString::fromUtf8(c.titolo));
      x.setGrassetto(false);
      x.nuovaRiga(2);
    };
    r.Stampa = [&](report::Report& x) {
      for (const RigaStampa& riga : std::as_const(righe)) {
        // Breaks early enough to keep space at the bottom of the page.
        if (x.righeRimaste() < 3) x.nuovaPagina();
        // Comes after the page check, because the heading of a new page leaves the columns with
        // its own borders and shading.
        slot(x, report::TuttiIBordi, 0);
        const QString segno = QStringLiteral("X");
        // Cells are filled in the order of colonne, so these calls must follow the same sequence.
        x.stampaColonna(riga.codice);
        x.stampaColonna(riga.descrizione);
        x.stampaColonna(QString::number(qRound64(riga.percentuale)));
        x.stampaColonna(riga.ra ? segno : QString());
        x.stampaColonna(riga.inps ? segno : QString());
        x.stampaColonna(riga.cassa ? segno : QString());
        x.nuovaRiga();
      }
    };
    r.PiePagina = [&](report::Report& x) {
      grigio(x);
      x.vaiAPiePagina();
      const double destra = x.margineSinistro() + x.larghezzaStampabile();
      x.linea(x.margineSinistro(), x.cimaRiga(), destra, x.cimaRiga());
      // During the first run totale is still 0, so its footers are wrong and that document is
      // thrown away. If it ends on page 3, the second run prints "Pagina 1 di 3" and so on.
      x.stampaDestra(QStringLiteral("Pagina %1 di %2").arg(x.paginaCorrente()).arg(totale), destra);
      normale(x);
    };
    if (!r.esegui()) {
      if (errore) *errore = QStringLiteral("Impossibile comporre la stampa della tabella codici I.V.A.");
      return false;
    }
    // After the run the current page is the last one, so its number is the page count.
    totale = r.paginaCorrente();
    if (passata == 1) *documento = r.documento();
  }
  return true;
}

// The dataset is opened before the grid model and the field bindings are created on it. If it
// cannot be opened, the error is shown and the dialog is still built.
TabellaCodIVAForm::TabellaCodIVAForm(db::Session& dati, QWidget* parent) : QDialog(parent), dati_(dati) {
  setObjectName(QStringLiteral("TabellaCodIVAForm"));
  setWindowTitle(QStringLiteral("Tabella codici I.V.A."));
  TableTABELLAIVA.setObjectName(QStringLiteral("TableTABELLAIVA"));
  TableTABELLAIVA.setSession(&dati_);
  TableTABELLAIVA.setTableName(QStringLiteral("TABELLAIVA"));
  QString e;
  if (!TableTABELLAIVA.open(&e)) shared::MessaggioErrore(QStringLiteral("Impossibile aprire la tabella codici I.V.A."), e);

  // The grid lists three columns; the remaining ones can be seen and changed in the bound fields
  // below it.
  modello_ = new shared::ModelloTabella(&TableTABELLAIVA,
                                        {{QStringLiteral("CODICEIVA"), QStringLiteral("Codice"), 0, true, 80, {}, {}, {}},
                                         {QStringLiteral("DESCRIZIONECODICE"), QStringLiteral("Descrizione"), 1, true, 320,
                                          {}, {}, {}},
                                         {QStringLiteral("PERCENTUALE"), QStringLiteral("% IVA"), 2, true, 70, {}, {}, {}}},
                                        this);
  GridTABELLAIVA = new shared::VistaGriglia(this);
  GridTABELLAIVA->setObjectName(QStringLiteral("GridTABELLAIVA"));
  GridTABELLAIVA->impostaModello(modello_);
  // Editing happens in the fields alone, so a value has one place where it can be typed.
  GridTABELLAIVA->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With this policy the grid's own actions form its context menu, in the order in which they are
  // added below.
  GridTABELLAIVA->setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto azione = [this](const char* nome, const char* testo) {
    auto* a = new QAction(QString::fromUtf8(testo), this);
    a->setObjectName(QString::fromLatin1(nome));
    GridTABELLAIVA->addAction(a);
    return a;
  };
  NuovoCodiceIVA1 = azione("NuovoCodiceIVA1", "Nuovo Codice IVA");
  EliminaCodiceIVA1 = azione("EliminaCodiceIVA1", "Elimina Codice IVA");
  auto* separatore = new QAction(this);
  separatore->setSeparator(true);
  GridTABELLAIVA->addAction(separatore);
  StampaTabella1 = azione("StampaTabella1", "Stampa tabella codici I.V.A.");
  connect(NuovoCodiceIVA1, &QAction::triggered, this, &TabellaCodIVAForm::NuovoCodiceIVA1Click);
  connect(EliminaCodiceIVA1, &QAction::triggered, this, &TabellaCodIVAForm::EliminaCodiceIVA1Click);
  connect(StampaTabella1, &QAction::triggered, this, &TabellaCodIVAForm::StampaTabella1Click);

  auto* campi = new QFormLayout;
  // Names a widget and ties it to a column of the dataset. A field bound this way is picked up by
  // salva() with no further code.
  const auto lega = [this](QWidget* w, const char* nome, const char* campo) {
    w->setObjectName(QString::fromLatin1(nome));
    shared::LegameCampo::lega(w, &TableTABELLAIVA, QString::fromLatin1(campo));
  };
  EditCODICEIVA = new QLineEdit(this);
  lega(EditCODICEIVA, "EditCODICEIVA", "CODICEIVA");
  campi->addRow(QStringLiteral(" Cod.:"), EditCODICEIVA);
  EditDESCRIZIONECODICE = new QLineEdit(this);
  lega(EditDESCRIZIONECODICE, "EditDESCRIZIONECODICE", "DESCRIZIONECODICE");
  campi->addRow(QStringLiteral(" Descrizione:"), EditDESCRIZIONECODICE);
  SpinEditPERCENTUALE = new QDoubleSpinBox(this);
  // Range and decimals are set before the binding, so a rate of 100 is not cut to the spin box's
  // default maximum of 99.99.
  SpinEditPERCENTUALE->setRange(0, 100);
  SpinEditPERCENTUALE->setDecimals(2);
  SpinEditPERCENTUALE->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  lega(SpinEditPERCENTUALE, "SpinEditPERCENTUALE", "PERCENTUALE");
  campi->addRow(QStringLiteral(" IVA %:"), SpinEditPERCENTUALE);
  // Takes the pointer by reference, so the member itself receives the new check box.
  const auto casella = [&](QCheckBox*& c, const char* nome, const char* campo, const char* testo) {
    c = new QCheckBox(QString::fromUtf8(testo), this);
    lega(c, nome, campo);
    campi->addRow(c);
  };
  casella(CheckBoxRITACCONTO, "CheckBoxRITACCONTO", "RITACCONTO", "Operazione soggetta a Ritenuta di acconto");
  casella(CheckBoxCONTRIBUTOINPS, "CheckBoxCONTRIBUTOINPS", "CONTRIBUTOINPS", "Operazione soggetta a contributo INPS");
  casella(CheckBoxCASSAPREVIDENZA, "CheckBoxCASSAPREVIDENZA", "CASSAPREVIDENZA",
          "Operazione soggetta a contributo Cassa di Previdenza");
  casella(CheckBoxFORFETTONE, "CheckBoxFORFETTONE", "FORFETTONE",
          "Operazione non soggetta (art. 1, comma 100, L. 244/2007 | art. 13, L. 388/2000 | art. 1, commi 54-89, L. "
          "190/2014)");
  auto* natura = new QGroupBox(QStringLiteral(" Natura: "), this);
  auto* nature = new QFormLayout(natura);
  // The binding has to exist before impostaValori, since di(c) looks up the one attached to the
  // combo box. The pairs hold the code first, while ValoreFisso wants the text first, hence the
  // swap.
  const auto lista = [&](QComboBox*& c, const char* nome, const char* campo, const Voci& v) {
    c = new QComboBox(natura);
    lega(c, nome, campo);
    QList<shared::LegameCampo::ValoreFisso> valori;
    for (const auto& [codice, testo] : v) valori.append({testo, codice});
    shared::LegameCampo::di(c)->impostaValori(valori);
  };
  lista(ComboBoxNATURA, "ComboBoxNATURA", "NATURA", NatureSpesometro());
  nature->addRow(QStringLiteral(" Spesometro trimestrale:"), ComboBoxNATURA);
  // The list is chosen by today's date when the dialog opens, not by the date of a document.
  lista(ComboBoxNATURAFATT, "ComboBoxNATURAFATT", "NATURAFATT", NatureFatturaElettronica(shared::Oggi()));
  nature->addRow(QStringLiteral(" Fatturazione elettronica:"), ComboBoxNATURAFATT);

  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"), this);
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  // Needs no explicit save: accept() leads to done(), which saves.
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::accept);
  auto* basso = new QHBoxLayout;
  basso->addStretch();
  basso->addWidget(ButtonCHIUDI);
  auto* l = new QVBoxLayout(this);
  l->addWidget(GridTABELLAIVA, 1);
  l->addLayout(campi);
  l->addWidget(natura);
  l->addLayout(basso);
  resize(640, 620);
}

TabellaCodIVAForm::~TabellaCodIVAForm() = default;

// Copies the bound fields into the dataset and then stores the current row. The first step matters
// for a field that still has the focus, whose text may not have been passed on yet. The search
// covers nested widgets too, so the combo boxes inside the group box are included; widgets without
// a binding are skipped.
void TabellaCodIVAForm::salva() {
  for (QWidget* w : findChildren<QWidget*>())
    if (shared::LegameCampo* b = shared::LegameCampo::di(w)) b->scrivi();
  shared::SalvaDataSet(TableTABELLAIVA);
}

// QDialog sends both accept() and reject() through here, so closing with Esc or the window's own
// button saves as well. The dialog has no way out that discards the edits.
void TabellaCodIVAForm::done(int r) {
  salva();
  QDialog::done(r);
}

// Saves first, so that a code just typed over "New" counts as renamed when the table is searched
// for that value.
void TabellaCodIVAForm::NuovoCodiceIVA1Click() {
  salva();
  // The code is the table's key: a second "New" could not be stored.
  if (TableTABELLAIVA.locate(QStringLiteral("CODICEIVA"), {CodiceNuovo})) {
    shared::MostraMessaggio(QStringLiteral("Modificare il codice del nuovo codice I.V.A. prima di inserirne un altro."));
    EditCODICEIVA->setFocus();
    return;
  }
  QString e;
  // The new row starts at 22% with withholding, INPS and pension fund contributions switched on.
  // The chain stops at the first step that fails, and cancel() then drops the half-filled row.
  if (!TableTABELLAIVA.append() || !TableTABELLAIVA.setValue(QStringLiteral("CODICEIVA"), CodiceNuovo) ||
      !TableTABELLAIVA.setValue(QStringLiteral("DESCRIZIONECODICE"), QStringLiteral("Nuovo codice I.V.A.")) ||
      !TableTABELLAIVA.setValue(QStringLiteral("PERCENTUALE"), 22) ||
      !TableTABELLAIVA.setValue(QStringLiteral("RITACCONTO"), true) ||
      !TableTABELLAIVA.setValue(QStringLiteral("CONTRIBUTOINPS"), true) ||
      !TableTABELLAIVA.setValue(QStringLiteral("CASSAPREVIDENZA"), true) || !TableTABELLAIVA.post(&e)) {
    TableTABELLAIVA.cancel();
    shared::MessaggioErrore(QStringLiteral("Impossibile inserire il nuovo codice I.V.A."), e);
    return;
  }
  // Takes the user straight to the provisional code, which must be changed before another row can
  // be added.
  EditCODICEIVA->setFocus();
}

void TabellaCodIVAForm::EliminaCodiceIVA1Click() {
  // The empty table is tested first, so no confirmation is asked when there is nothing to delete.
  if (TableTABELLAIVA.isEmpty() ||
      !shared::ChiediConfermaOK(QStringLiteral("Eliminare il codice IVA selezionato ?"), shared::Pulsante::Cancel))
    return;
  QString e;
  if (!TableTABELLAIVA.remove(&e)) shared::MessaggioErrore(QStringLiteral("Impossibile eliminare il codice I.V.A."), e);
}

// Returns the path of the file written, or an empty string if no name was obtained or a step
// failed. It saves first because the report reads the table through the session and would
// otherwise miss the edits still in the fields.
QString TabellaCodIVAForm::StampaTabellaPDF() {
  salva();
  const QString file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/Tabella Codici IVA"),
                                                   QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
  if (file.isEmpty()) return {};
  QApplication::setOverrideCursor(Qt::WaitCursor);
  report::Documento doc;
  QString e;
  // The steps run in order and stop at the first failure. The last test makes sure the file is
  // really on disk before its path is returned.
  const bool ok = DisegnaTabellaCodIVA(dati_, &doc, &e) && report::salvaPdf(doc, file, &e) && QFile::exists(file);
  // Restored before the outcome is examined, so success and failure both undo the override and the
  // error message does not appear under a wait cursor.
  QApplication::restoreOverrideCursor();
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere la stampa della tabella codici I.V.A."), e);
    return {};
  }
  return file;
}

void TabellaCodIVAForm::StampaTabella1Click() {
  const QString file = StampaTabellaPDF();
  if (!file.isEmpty()) shared::ApriFile(file);
}

// Runs the dialog on the main window's session and returns when it is closed; without a main
// window it does nothing.
void EseguiTabellaCodIVA() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  TabellaCodIVAForm f(m->SessionDATA, QApplication::activeWindow());
  f.exec();
}

}  // namespace accounting
