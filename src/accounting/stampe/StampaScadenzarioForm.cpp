// "Stampa scadenzario contabile" (kind, subject, due and document dates, three
// inclusions) and "Stampa avvisi di parcella in scadenza" (the due dates only).
#include "accounting/stampe/DialoghiStampa.h"
#include "accounting/stampe/Scadenzario.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/moduli/EditorData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace accounting::stampe {

// Builds the dialog on the stack and runs it modally, so the lambdas below can capture locals by
// reference: they fire while exec() is still running. The widgets are created with new and freed
// through their Qt parent, not by hand. Without a main window it returns before showing anything.
// The flag chiamataDaRegistroParcelle changes the starting values and locks the kind;
// tuttiSezionali has no control here and goes straight into the request.
void EseguiStampaScadenzarioContabile(bool chiamataDaRegistroParcelle, bool tuttiSezionali) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const int anno = shared::AnnoContabile;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaScadenzarioContabileForm"));
  d.setWindowTitle(QStringLiteral("Stampa scadenzario contabile"));
  auto* l = new QVBoxLayout(&d);
  auto* f = new QFormLayout;
  auto* tipo = new QComboBox(&d);
  tipo->setObjectName(QStringLiteral("cxImageComboBoxTIPODOC"));
  // The chosen text itself is copied into the request, so rewording an item also changes the value
  // StampaScadenzario receives. The order matters too, because the preselection below goes by
  // index.
  tipo->addItems({QStringLiteral("FATTURA PASSIVA"), QStringLiteral("PARCELLA EMESSA"), QStringLiteral("TUTTI")});
  // Index 1 is PARCELLA EMESSA and index 2 is TUTTI. A call from the register is held to index 1,
  // since the combo is disabled as well.
  tipo->setCurrentIndex(chiamataDaRegistroParcelle ? 1 : 2);
  tipo->setEnabled(!chiamataDaRegistroParcelle);
  f->addRow(QStringLiteral(" Tipo Documento:"), tipo);
  l->addLayout(f);
  // Adds the box to the outer layout at once, so the order of the calls below is the order on
  // screen.
  const auto casella = [&](const char* nome, const char* testo, bool spuntata) {
    auto* c = new QCheckBox(QString::fromUtf8(testo), &d);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(spuntata);
    l->addWidget(c);
    return c;
  };
  QCheckBox* saldati = casella("cxCheckBoxSALDATI", "Includi documenti saldati", false);
  QCheckBox* senzaScadenza = casella("cxCheckBoxNOSCADENZA", " Includi documenti senza scadenza", chiamataDaRegistroParcelle);
  QCheckBox* contestati = casella("cxCheckBoxCONTESTAZIONE", "Includi documenti contestazione", chiamataDaRegistroParcelle);

  auto* pannelloSoggetto = new QGroupBox(QStringLiteral(" Soggetto"), &d);
  auto* ls = new QVBoxLayout(pannelloSoggetto);
  auto* tutti = new QCheckBox(QStringLiteral("Tutti i soggetti"), pannelloSoggetto);
  tutti->setObjectName(QStringLiteral("cxCheckBoxSOGGETTI"));
  tutti->setChecked(true);
  auto* riga = new QHBoxLayout;
  auto* nome = new QLineEdit(pannelloSoggetto);
  nome->setObjectName(QStringLiteral("cxButtonEditCOGNOME"));
  nome->setReadOnly(true);
  auto* scegli = new QToolButton(pannelloSoggetto);
  scegli->setObjectName(QStringLiteral("cxButtonEditCOGNOMEButton"));
  scegli->setText(QStringLiteral("..."));
  riga->addWidget(nome, 1);
  riga->addWidget(scegli);
  ls->addWidget(tutti);
  auto* fs = new QFormLayout;
  fs->addRow(QStringLiteral(" Nominativo:"), riga);
  ls->addLayout(fs);
  l->addWidget(pannelloSoggetto);
  // These two start disabled by hand because the box was ticked before toggled was connected, so
  // the handler has not run yet.
  nome->setEnabled(false);
  scegli->setEnabled(false);
  QObject::connect(tutti, &QCheckBox::toggled, &d, [=](bool on) {
    nome->setEnabled(!on);
    scegli->setEnabled(!on);
  });
  // Code of the picked subject, kept outside the handlers so that the pick handler can write it
  // and the print handler read it later; 0 until a pick succeeds.
  qint64 soggetto = 0;
  QObject::connect(scegli, &QToolButton::clicked, &d, [&] {
    bool ok = false;
    // The picker's result is converted to a number; a value that does not convert clears ok, and
    // zero or a negative code is refused too.
    const qint64 c = shared::EseguiSelectSoggetti(false, 0, std::nullopt, 0, &m->SessionDATA, {}, 0, false).toLongLong(&ok);
    // A cancelled pick leaves the subject as it was.
    if (!ok || c <= 0) return;
    soggetto = c;
    nome->setText(shared::NomeSoggetto(nullptr, c, false, false, false, true));
  });

  // Adds a group with two date editors and returns both, start first, so the print handler can
  // read them. A null QDate is passed on as the starting value where no period is proposed.
  const auto periodo = [&](const QString& titolo, const char* da, const char* a, const QDate& inizio, const QDate& fine) {
    auto* g = new QGroupBox(titolo, &d);
    auto* fg = new QFormLayout(g);
    shared::EditorData* e1 = EditorPeriodo(d, da, inizio);
    shared::EditorData* e2 = EditorPeriodo(d, a, fine);
    fg->addRow(QStringLiteral(" Dalla data:"), e1);
    fg->addRow(QStringLiteral(" Alla data:"), e2);
    l->addWidget(g);
    return std::pair{e1, e2};
  };
  const auto [dalScad, alScad] = periodo(QStringLiteral(" Scadenze"), "cxDateEditINIZIOSCAD", "cxDateEditFINESCAD", {}, {});
  // From the register the document dates start as the whole accounting year, 1 January to 31
  // December; otherwise both get a null date, like the due dates above.
  const auto [dalDoc, alDoc] =
      periodo(QStringLiteral(" Data documento"), "cxDateEditINIZIODOC", "cxDateEditFINEDOC",
              chiamataDaRegistroParcelle ? QDate(anno, 1, 1) : QDate(), chiamataDaRegistroParcelle ? QDate(anno, 12, 31) : QDate());

  QPushButton* stampa = PulsantiStampa(d, l);
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    RichiestaScadenzario r;
    // The checks run left to right and stop at the first date refused. The return leaves the
    // dialog open with what was typed, and nothing is printed.
    if (!LeggiDataDigitata(dalScad, &r.dalScadenza) || !LeggiDataDigitata(alScad, &r.alScadenza) ||
        !LeggiDataDigitata(dalDoc, &r.dalDocumento) || !LeggiDataDigitata(alDoc, &r.alDocumento))
      return;
    r.tipo = tipo->currentText();
    r.saldati = saldati->isChecked();
    r.senzaScadenza = senzaScadenza->isChecked();
    r.inContestazione = contestati->isChecked();
    // The tick wins over an earlier pick: with subject 57 chosen and the box ticked again, the
    // request carries 0, while soggetto still holds 57 in case the box is cleared.
    r.soggetto = tutti->isChecked() ? 0 : soggetto;
    r.tuttiISezionali = tuttiSezionali;
    {
      // The guard lives in its own block, so it is released before accept() closes the dialog.
      shared::GuardiaStampa guardia(stampa);
      StampaScadenzario(m->SessionDATA, r);
    }
    d.accept();
  });
  d.exec();
}

// Shorter variant of the dialog above: same main window check and same print sequence, but the two
// dates go directly to StampaAvvisiInScadenza without a request structure.
void EseguiStampaScadenzarioAvvisiParcella() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const int anno = shared::AnnoContabile;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaScadenzarioAvvisiParcellaForm"));
  d.setWindowTitle(QStringLiteral("Stampa avvisi di parcella in scadenza"));
  auto* l = new QVBoxLayout(&d);
  auto* f = new QFormLayout;
  // Here the due dates do start filled in, with the first and last day of the accounting year.
  shared::EditorData* dal = EditorPeriodo(d, "cxDateEditINIZIOSCAD", QDate(anno, 1, 1));
  shared::EditorData* al = EditorPeriodo(d, "cxDateEditFINESCAD", QDate(anno, 12, 31));
  f->addRow(QStringLiteral(" Dalla data:"), dal);
  f->addRow(QStringLiteral(" Alla data:"), al);
  l->addLayout(f);
  QPushButton* stampa = PulsantiStampa(d, l);
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    // Both dates are local to the click, so a second attempt after a refused date starts again
    // from null values.
    QDate inizio, fine;
    // An empty editor sets no bound.
    if (!LeggiDataDigitata(dal, &inizio) || !LeggiDataDigitata(al, &fine)) return;
    {
      shared::GuardiaStampa guardia(stampa);
      StampaAvvisiInScadenza(m->SessionDATA, inizio, fine);
    }
    d.accept();
  });
  d.exec();
}

}  // namespace accounting::stampe
