// "Stampa elenco parcelle e note di credito": the output format and, for the
// summary, the period kept inside the accounting year, the filters, the subject and
// the columns to print (ticked per user).
#include "accounting/stampe/DialoghiStampa.h"
#include "accounting/stampe/ElencoFatture.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/moduli/EditorData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting::stampe {

namespace {

// These two names are the key under which the ticks are stored for each user; changing either one
// loses sight of the choices already saved.
const QString kForm = QStringLiteral("STAMPAELENCOFATTUREFORM");
const QString kElenco = QStringLiteral("CXCHECKLISTBOXREPORT");

// Gives 0 when there is no main form or the current user's table is not open, so the ticks are
// then handled under user 0.
qint64 utenteCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}
// Writes one character per item in list order: ticked, unticked, ticked gives "101". The string
// carries no column names, so inserting or reordering columns would move the saved ticks onto
// other ones.
QString stati(const QListWidget* l) {
  QString s;
  for (int i = 0; i < l->count(); ++i) s += l->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
  return s;
}

}  // namespace

// One dialog serves two prints. The fixed list shows only the output format and takes its filters
// from the arguments; the summary also shows the page with period, subject and columns, and only
// then are those controls filled and read.
void EseguiStampaElencoFatture(const InsiemeElenco& insieme, bool quadroRiassuntivo, bool soloIncassate, int tipoDocQR,
                               bool stampaPratica, bool totaliDettagliati, bool tuttiSezionali) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const int anno = shared::AnnoContabile;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaElencoFattureForm"));
  d.setWindowTitle(!quadroRiassuntivo ? QStringLiteral("Stampa elenco parcelle e note di credito")
                   : tipoDocQR == 2   ? QStringLiteral("Quadro riassuntivo avvisi di parcella")
                   : tipoDocQR == 3   ? QStringLiteral("Quadro riassuntivo preventivi")
                                      : QStringLiteral("Quadro riassuntivo parcelle e note di credito"));
  auto* l = new QVBoxLayout(&d);
  auto* f = new QFormLayout;
  auto* formato = new QComboBox(&d);
  formato->setObjectName(QStringLiteral("cxImageComboBoxTIPOSTAMPA"));
  formato->addItem(QStringLiteral("Stampa in formato PDF"), 1);
  formato->addItem(QStringLiteral("Stampa in formato EXCEL"), 2);
  f->addRow(QStringLiteral("Formato di stampa:"), formato);
  l->addLayout(f);

  auto* pagina = new QWidget(&d);
  pagina->setObjectName(QStringLiteral("cxPageControlQUADRORIASSUNTIVO"));
  auto* lp = new QVBoxLayout(pagina);
  lp->setContentsMargins(0, 0, 0, 0);
  auto* fp = new QFormLayout;
  shared::EditorData* inizio = EditorPeriodo(d, "cxDateEditINIZIO", QDate(anno, 1, 1));
  shared::EditorData* fine = EditorPeriodo(d, "cxDateEditFINE", QDate(anno, 12, 31));
  // The period editors are made as children of the dialog. Moving them under the page makes them
  // disappear with it when the fixed list is printed.
  for (shared::EditorData* e : {inizio, fine}) e->setParent(pagina);
  fp->addRow(QStringLiteral(" Dalla data:"), inizio);
  fp->addRow(QStringLiteral(" Alla data:"), fine);
  auto* soggetti = new QComboBox(pagina);
  soggetti->setObjectName(QStringLiteral("cxImageComboBoxSOGGETTI"));
  soggetti->setEditable(true);
  soggetti->setInsertPolicy(QComboBox::NoInsert);
  fp->addRow(QStringLiteral(" Soggetti:"), soggetti);
  lp->addLayout(fp);
  auto* incassati = new QCheckBox(QStringLiteral("Solo parcelle incassate"), pagina);
  incassati->setObjectName(QStringLiteral("cxCheckBoxINCASSATI"));
  auto* nonEmessi = new QCheckBox(QStringLiteral("Escludi documenti non emessi"), pagina);
  nonEmessi->setObjectName(QStringLiteral("cxCheckBoxESCLUDINONEMESSI"));
  // Estimates are never issued nor collected.
  nonEmessi->setChecked(tipoDocQR != 3);
  incassati->setVisible(tipoDocQR != 3);
  nonEmessi->setVisible(tipoDocQR != 3);
  lp->addWidget(incassati);
  lp->addWidget(nonEmessi);
  lp->addWidget(new QLabel(QStringLiteral(" Colonne da stampare:"), pagina));
  auto* elenco = new QListWidget(pagina);
  elenco->setObjectName(QStringLiteral("cxCheckListBoxREPORT"));
  // The items follow the order of ColonneRiepilogo(), so an item's row is also the column's index,
  // which the request relies on.
  for (const ColonnaRiepilogo& c : ColonneRiepilogo()) {
    auto* voce = new QListWidgetItem(QString::fromUtf8(c.testo), elenco);
    voce->setCheckState(c.predefinita ? Qt::Checked : Qt::Unchecked);
  }
  lp->addWidget(elenco);
  l->addWidget(pagina);
  pagina->setVisible(quadroRiassuntivo);

  const qint64 utente = utenteCorrente();
  if (quadroRiassuntivo) {
    // The call is made with false here, where its returned string is applied to the list, and with
    // true after the dialog closes, when the final ticks are handed over. The ticks passed now are
    // the defaults just set.
    const QString salvato = shared::SalvaStatoControlli(utente, kForm, kElenco, stati(elenco), false);
    // Stops at the shorter of the two: a saved "10" sets the first two columns and leaves the
    // others at their defaults.
    for (int i = 0; i < elenco->count() && i < salvato.size(); ++i)
      elenco->item(i)->setCheckState(salvato.at(i) == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked);
    QString errore;
    for (const auto& [nome, codice] : SoggettiElenco(m->SessionDATA, anno, &errore)) soggetti->addItem(nome, codice);
    soggetti->setCurrentIndex(0);
  }

  // The period stays inside the accounting year and ordered: the bound just edited
  // gives way to the other one.
  bool correggendo = false;
  // Uses setDate, which can raise dateChanged and call this again. The flag makes the nested call
  // return at once; without it a correction to one bound would start another before the first had
  // finished.
  const auto correggi = [&](shared::EditorData* cambiato) {
    if (correggendo) return;
    correggendo = true;
    // For the year 2024 a start of 10/05/2023 becomes 01/01/2024, and an end in 2025 becomes
    // 31/12/2024. An empty bound is left alone.
    if (inizio->valore().isValid() && inizio->valore().year() != anno) inizio->setDate(QDate(anno, 1, 1));
    if (fine->valore().isValid() && fine->valore().year() != anno) fine->setDate(QDate(anno, 12, 31));
    // With an end of 31 March, editing the start to 15 May brings the start back to 31 March. Had
    // the end been edited, it would have moved up to the start instead.
    if (inizio->valore().isValid() && fine->valore().isValid() && fine->valore() < inizio->valore()) {
      if (cambiato == inizio) inizio->setDate(fine->valore());
      else fine->setDate(inizio->valore());
    }
    correggendo = false;
  };
  QObject::connect(inizio, &shared::EditorData::dateChanged, &d, [&] { correggi(inizio); });
  QObject::connect(fine, &shared::EditorData::dateChanged, &d, [&] { correggi(fine); });

  QPushButton* stampa = PulsantiStampa(d, l);
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    RichiestaElencoFatture r;
    r.insieme = insieme;
    r.anno = anno;
    r.riepilogo = quadroRiassuntivo;
    r.soloIncassate = soloIncassate;
    r.tipoDocumento = tipoDocQR;
    r.conPratica = stampaPratica;
    r.totaliDettagliati = totaliDettagliati;
    r.tuttiISezionali = tuttiSezionali;
    // These fields are filled for both prints; the block below adds what only the summary asks
    // for.
    r.foglio = formato->currentData().toInt() == 2;
    if (quadroRiassuntivo) {
      // The typed text is read here because it may not have gone through the date signal yet. A
      // date that cannot be read leaves the dialog open.
      if (!LeggiDataDigitata(inizio, &r.dal) || !LeggiDataDigitata(fine, &r.al)) return;
      // An empty bound takes the year's own limit, which is also written back to the field so the
      // user sees the period used.
      if (!r.dal.isValid()) inizio->setDate(r.dal = QDate(anno, 1, 1));
      if (!r.al.isValid()) fine->setDate(r.al = QDate(anno, 12, 31));
      // With no edited field to name, a reversed period is settled by moving the end to the start.
      // The dates are then read again, since the fields may differ from what was typed.
      correggi(nullptr);
      r.dal = inizio->valore();
      r.al = fine->valore();
      // A name typed must be one of the list's.
      const int scelto = soggetti->findText(soggetti->currentText().trimmed(), Qt::MatchFixedString);
      if (scelto < 0) {
        shared::MostraMessaggio(QStringLiteral("Il soggetto indicato non è tra i clienti dei documenti dell'anno: "
                                               "sceglierlo dall'elenco"));
        soggetti->setFocus();
        return;
      }
      soggetti->setCurrentIndex(scelto);
      r.cliente = soggetti->itemData(scelto).toLongLong();
      r.escludiNonEmessi = nonEmessi->isChecked();
      r.soloParcelleIncassate = incassati->isChecked();
      for (int i = 0; i < elenco->count(); ++i)
        if (elenco->item(i)->checkState() == Qt::Checked) r.colonne.append(i);
      QVector<double> larghezze;
      // Only the PDF has a page width to respect, so the workbook accepts any number of columns.
      // The widths themselves are not used here, only whether they fit.
      if (!r.foglio && !LarghezzeRiepilogo(r.colonne, true, &larghezze)) {
        shared::MostraMessaggio(TestoTroppeColonne());
        return;
      }
    }
    {
      shared::GuardiaStampa guardia(stampa);
      StampaElencoFatture(m->SessionDATA, r);
    }
    d.accept();
  });
  d.exec();
  // Runs however the dialog was closed, so a change to the ticks is kept even when nothing was
  // printed.
  if (quadroRiassuntivo) shared::SalvaStatoControlli(utente, kForm, kElenco, stati(elenco), true);
}

}  // namespace accounting::stampe
