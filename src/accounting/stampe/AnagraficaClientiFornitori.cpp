/*
 * Builds a yearly list of clients or suppliers with six amounts each, lays it out as a landscape
 * table and opens the resulting file. The calculation first adds up the year's documents in memory
 * by subject code, then walks the subjects in name order and picks up each one's sums, so a
 * subject without documents drops out in the second pass. The rows carry finished texts, so the
 * layout step needs no database. The dialog at the end only gathers the two choices and hands them
 * to the same calculate, compose and open chain.
 */
#include "accounting/stampe/AnagraficaClientiFornitori.h"

#include "accounting/stampe/DialoghiStampa.h"
#include "accounting/stampe/SegnoDocumento.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/documenti/CorniceStampa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFormLayout>
#include <QHash>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cmath>

namespace accounting::stampe {

namespace {

using A = report::Allineamento;
using Somme = std::array<double, 6>;

// The sign of each kind in the sums of the choice.
int segno(const QString& tipo, bool fornitori, bool sommatoria) {
  // When netting, the client or supplier choice plays no part here; it only picks which subjects
  // are listed. Fee notes of 1000 and purchase invoices of 300 for one subject give 700.
  if (sommatoria) {
    if (tipo == QLatin1String("Parcella emessa") || tipo == QLatin1String("Nota di credito da fornitore")) return 1;
    if (tipo == QLatin1String("Fattura passiva") || tipo == QLatin1String("Nota di credito a cliente")) return -1;
    return 0;
  }
  // Kinds belonging to the other side fall through to 0, so a subject that is both client and
  // supplier shows only the documents of the chosen side.
  if (tipo == QLatin1String(fornitori ? "Fattura passiva" : "Parcella emessa")) return 1;
  if (tipo == QLatin1String(fornitori ? "Nota di credito da fornitore" : "Nota di credito a cliente")) return -1;
  return 0;
}

}  // namespace

bool CalcolaAnagrafica(db::Session& dati, int anno, bool fornitori, bool sommatoria, QVector<RigaAnagrafica>* righe,
                       QString* errore) {
  // Keyed by FATTURE.CODICECLIENTE, which is matched with SOGGETTI.CODICE below. A key's first use
  // through operator[] creates six zeros, so the additions need no set-up.
  QHash<qint64, Somme> somme;
  {
    db::Query q(&dati);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT CODICECLIENTE, TIPODOCUMENTO, IMPONIBILE_IVA, TOTALEESENTE, TOTALEESCLUSO, "
                            "TOTALENONIMPONIBILE, TOTALEIVA, TOTALEDOCUMENTO FROM FATTURE WHERE DATA >= ? AND DATA <= ? "
                            "AND NUMDOCUMENTO >= 1 AND STAMPATA = ?"));
    // The values are bound in the order of the placeholders: first day, last day, printed flag.
    // Both dates are included.
    for (const QVariant& v : QVariantList{QDate(anno, 1, 1), QDate(anno, 12, 31), true}) q.addBind(v);
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) {
      const QString tipo = q.value(1).toString();
      const int s = segno(tipo, fornitori, sommatoria);
      // Skipped before the hash is touched, so an irrelevant document creates no entry for its
      // subject.
      if (s == 0) continue;
      const bool nota = tipo.startsWith(QLatin1String("Nota di credito"));
      Somme& k = somme[q.value(0).toLongLong()];
      for (int i = 0; i < 6; ++i) k[i] += ImportoPerTipo(q.value(2 + i).toDouble(), s, nota);
    }
  }
  db::Query q(&dati);
  q.setReadOnly(true);
  // A column name cannot be a bound parameter, so it is joined in from one of two fixed literals.
  // CODICE closes the sort to keep the order stable between subjects of the same name.
  q.setSql(QStringLiteral("SELECT CODICE, CODICEUTENTE, COGNOME_RAGSOC, NOME, PIVA, CODFIS FROM SOGGETTI WHERE ") +
           (fornitori ? QStringLiteral("FORNITORI") : QStringLiteral("CLIENTI")) +
           QStringLiteral(" = 'SI' ORDER BY COGNOME_RAGSOC, NOME, CODICE"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    const Somme k = somme.value(q.value(0).toLongLong(), Somme{});
    // Each sum is rounded before the test because adding and subtracting doubles can leave a
    // remainder: 0.1 + 0.2 - 0.3 is not exactly 0 but rounds to it.
    bool vuota = true;
    for (double v : k) vuota = vuota && shared::Arrotonda(2, v) == 0;
    if (vuota) continue;
    RigaAnagrafica r;
    r.codice = q.value(1).toString().trimmed();
    // The outer trim removes the joining space when either part is empty, as with a company that
    // has no NOME.
    r.nome = QString(q.value(2).toString().trimmed() + QLatin1Char(' ') + q.value(3).toString().trimmed()).trimmed();
    r.partitaIva = q.value(4).toString().trimmed();
    r.codiceFiscale = q.value(5).toString().trimmed();
    r.doppia = !r.partitaIva.isEmpty() && !r.codiceFiscale.isEmpty() && r.partitaIva != r.codiceFiscale;
    // The sums print as absolute values.
    for (int i = 0; i < 6; ++i) r.importi[i] = shared::FormattaNumeroNonZero(2, std::abs(shared::Arrotonda(2, k[i])));
    righe->append(r);
  }
  return true;
}

// The three callbacks capture the locals of this function by reference, so they may run only while
// it is active, that is during the final ComponiStampa call.
bool ComponiAnagrafica(const QVector<RigaAnagrafica>& righe, bool fornitori, const QString& studio, report::Documento* documento) {
  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(QPageLayout::Landscape);
  rep.setTitolo(QStringLiteral("Anagrafica"));
  constexpr double kBase = 9;
  const double sx = rep.margineSinistro(), w = rep.larghezzaStampabile(), dx = sx + w;
  // The fixed columns take 14 + 38 + 6 × 25 = 202 mm and the name gets what is left, so the nine
  // always fill the printable width. A change to any fixed width must also change the 202.
  const double larghezze[9] = {14, w - 202, 38, 25, 25, 25, 25, 25, 25};
  // Nine columns have ten edges: column c runs from bordi[c] to bordi[c + 1].
  double bordi[10] = {sx};
  for (int i = 0; i < 9; ++i) bordi[i + 1] = bordi[i] + larghezze[i];
  const QStringList primo{"CODICE", "NOMINATIVO / RAGIONE SOCIALE", "PARTITA IVA", "IMPORTO", "IMPORTO", "IMPORTO", "IMPORTO NON",
                          "TOTALE IVA", "TOTALE"};
  const QStringList secondo{"", "", "CODICE FISCALE", "SOGGETTO IVA", "ESENTE IVA", "ESCLUSO IVA", "SOGGETTO IVA", "", ""};
  // A text between the column's edges less 1 mm each side.
  const auto testo = [&](report::Report& p, int c, const QString& t, A a, double y) {
    p.setYPos(y);
    if (a == A::Destra) p.stampaDestra(t, bordi[c + 1] - 1);
    else if (a == A::Centro) p.stampaCentro(t, (bordi[c] + bordi[c + 1] - 1) / 2);
    else p.stampaSinistra(t, bordi[c] + 1);
  };
  rep.NuovaPagina = [&](report::Report& p) {
    const double cima = p.margineSuperiore(), fondo = p.altezzaPagina() - p.margineInferiore() - 5.5;
    p.inizio();
    p.setFont(QStringLiteral("Arial"), kBase);
    shared::TitoloPaginaStampa(p, fornitori ? QStringLiteral("ELENCO FORNITORI") : QStringLiteral("ELENCO CLIENTI"), studio,
                               kBase - 2, kBase);
    p.rettangolo(sx, cima + 5.5, dx, fondo);
    for (int i = 1; i < 9; ++i) p.linea(bordi[i], cima + 5.5, bordi[i], fondo);
    const double base = cima + 4 + 8;
    p.setDimensioneFont(8);
    p.setGrassetto(true);
    for (int i = 0; i < 9; ++i) {
      // A heading without a second line sits on the middle baseline; the others straddle it, 2 mm
      // above and below.
      if (secondo.at(i).isEmpty()) {
        testo(p, i, primo.at(i), A::Centro, base);
      } else {
        testo(p, i, primo.at(i), A::Centro, base - 2);
        testo(p, i, secondo.at(i), A::Centro, base + 2);
      }
    }
    p.setGrassetto(false);
    p.linea(sx, base + 3.5, dx, base + 3.5);
    p.setDimensioneFont(kBase);
    // The first row starts 3.5 mm under the heading's rule, the same gap that the rule between two
    // rows leaves.
    p.setYPos(base + 7);
    p.setFondoSezione(fondo);
  };
  rep.PiePagina = [&](report::Report& p) { shared::PiePaginaStampa(p, QString(), kBase - 2, kBase); };
  rep.Stampa = [&](report::Report& p) {
    for (int n = 0; n < righe.size(); ++n) {
      const RigaAnagrafica& r = righe.at(n);
      // The rule is drawn only if the row still fits here, with the same line counts as the
      // page-break request that follows; keep the two in step, or a rule may be left at the foot
      // of a page. The first row needs none, having the heading's rule above it.
      if (n > 0 && p.righeRimaste() >= (r.doppia ? 3 : 2)) p.linea(sx, p.yPos() - 3.5, dx, p.yPos() - 3.5);
      shared::NuovaPaginaSeServe(p, r.doppia ? 3 : 2);
      // A two-line row is centred on a lowered y. From 40 mm, y is 42.5, the two codes print at
      // 40.25 and 44.75 and the next row starts at 47.5; a single row moves on by 5 mm.
      double y = p.yPos() + (r.doppia ? 2.5 : 0);
      p.setDimensioneFont(kBase);
      testo(p, 0, r.codice, A::Destra, y);
      // A long name shrinks until it fits its column.
      for (double punti = kBase; punti > 1 && p.larghezzaTesto(r.nome) > larghezze[1] - 2; --punti) p.setDimensioneFont(punti - 1);
      testo(p, 1, r.nome, A::Sinistra, y);
      // Restores the size for the remaining cells, which the shrinking of a long name would
      // otherwise affect.
      p.setDimensioneFont(kBase);
      if (r.doppia) {
        testo(p, 2, r.partitaIva, A::Sinistra, y - 2.25);
        testo(p, 2, r.codiceFiscale, A::Sinistra, y + 2.25);
      } else {
        // Reached when one code is missing or both are equal, so one line is enough.
        testo(p, 2, r.partitaIva.isEmpty() ? r.codiceFiscale : r.partitaIva, A::Sinistra, y);
      }
      for (int i = 0; i < 6; ++i) testo(p, 3 + i, r.importi[i], A::Destra, y);
      p.setYPos(y + (r.doppia ? 7.5 - 2.5 : 5));
    }
  };
  return shared::ComponiStampa(rep, documento, nullptr);
}

// Returns the path of the file, or an empty string after any failure.
QString StampaAnagrafica(db::Session& dati, int anno, bool fornitori, bool sommatoria) {
  QVector<RigaAnagrafica> righe;
  QString errore;
  if (!CalcolaAnagrafica(dati, anno, fornitori, sommatoria, &righe, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile preparare la stampa"), errore);
    return {};
  }
  report::Documento d;
  if (!ComponiAnagrafica(righe, fornitori, shared::IntestazioneStudio(dati), &d)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"));
    return {};
  }
  QString file;
  return shared::ScriviEApriStampa(d, QStringLiteral("Anagrafica"), &file) ? file : QString();
}

void EseguiStampaAnagraficaClientiFornitori(int anno) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaAnagraficaClientiFornitoriForm"));
  d.setWindowTitle(QStringLiteral("Stampa anagrafica clienti fornitori"));
  auto* l = new QVBoxLayout(&d);
  auto* f = new QFormLayout;
  auto* tipologia = new QComboBox(&d);
  tipologia->setObjectName(QStringLiteral("cxComboBoxTIPOLOGIA"));
  tipologia->addItems({QStringLiteral("CLIENTI"), QStringLiteral("FORNITORI")});
  f->addRow(QStringLiteral(" Selezione tipologia:"), tipologia);
  l->addLayout(f);
  auto* sommatoria = new QCheckBox(QStringLiteral("Esegui sommatoria tra parcelle e fatture passive"), &d);
  sommatoria->setObjectName(QStringLiteral("cxCheckBoxSOMMATORIA"));
  l->addWidget(sommatoria);
  QPushButton* stampa = PulsantiStampa(d, l);
  // The close button is found by its object name and turned into a cancel button; if there is
  // none, nothing is renamed.
  if (auto* annulla = d.findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI"))) {
    annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
    annulla->setText(QStringLiteral("Annulla"));
  }
  // Capturing by reference holds because exec() below keeps the dialog and the locals alive until
  // it closes.
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    {
      // The inner block ends the guard's life before the dialog is accepted. The dialog then
      // closes whatever the outcome of the print.
      shared::GuardiaStampa guardia(stampa);
      // Index 1 is FORNITORI, by the order in which the items were added.
      StampaAnagrafica(m->SessionDATA, anno, tipologia->currentIndex() == 1, sommatoria->isChecked());
    }
    d.accept();
  });
  d.exec();
}

}  // namespace accounting::stampe
