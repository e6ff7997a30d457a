/*
 * Lays out the register as a landscape table and prints it from a small dialog that asks for a
 * year. ComponiRegistroRepertorio gives the report callbacks that share the column table of
 * colonneDi: they prepare the columns, draw the heading band and footer, and print the rows. The
 * dialog keeps its own copy of the rows, turns the chosen text into a year, composes the document
 * and only then has it written and opened. A row without a date counts as 1899 in the year list,
 * the filter and the printed number.
 */
#include "cadastre/StampaRepertorio.h"

#include "cadastre/Repertorio.h"
#include "platform/report/Report.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shared/documenti/CorniceStampa.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cadastre {

namespace {

struct ColonnaRegistro {
  const char* riga1;
  const char* riga2;
  double frazione;
  report::Allineamento allineamento;
};

// The fractions of each layout must add up to 1 or the heading frame and the columns part ways:
// 1/14 + 1/14 + 6/14 + 3/14 + 3/14 for the floor plans. The order must match the stampaColonna
// calls in the row loop.
QVector<ColonnaRegistro> colonneDi(bool planimetrie) {
  using A = report::Allineamento;
  if (planimetrie)
    return {{"Numero di", "repertorio", 1.0 / 14, A::Destra},
            {"Data", "richiesta", 1.0 / 14, A::Centro},
            {"Richiedenti / intestatari", "", 3.0 / 7, A::Sinistra},
            {"Tipo atto", "", 3.0 / 14, A::Sinistra},
            {"Dati catastali", "", 3.0 / 14, A::Sinistra}};
  return {{"Numero di", "repertorio", 1.0 / 14, A::Destra},     {"Data", "trasmissione", 1.0 / 14, A::Centro},
          {"Ditta", "", 3.0 / 14, A::Sinistra},                 {"Tipo atto", "", 3.0 / 14, A::Sinistra},
          {"Data", "approvazione", 1.0 / 14, A::Centro},        {"Protocollo", "approvazione", 1.0 / 7, A::Sinistra},
          {"Dati catastali", "", 3.0 / 14, A::Sinistra}};
}

QString titoloDi(int tipo) {
  switch (tipo) {
    case 1: return QStringLiteral("REPERTORIO TELEMATICO - DOCFA");
    case 2: return QStringLiteral("REPERTORIO TELEMATICO - PREGEO");
    case 3: return QStringLiteral("REPERTORIO TELEMATICO - PLANIMETRIE");
    default: return QStringLiteral("REPERTORIO TELEMATICO");
  }
}

QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
int annoDi(const QDate& d) { return d.isValid() ? d.year() : 1899; }

}  // namespace

QString DatiCatastaliRegistro(const ModelloRepertorio::Riga& r) {
  QString t = r.comune;
  // The comma goes in only when text already stands before the part, so a row without comune
  // starts directly with "Foglio 12".
  const auto aggiungi = [&t](const char* etichetta, const QString& v) {
    if (v.isEmpty()) return;
    if (!t.isEmpty()) t += QStringLiteral(", ");
    t += QLatin1String(etichetta) + v;
  };
  aggiungi("Foglio ", r.foglio);
  aggiungi("Particella ", r.particella);
  aggiungi("Sub. ", r.sub);
  return t;
}

QStringList AnniRegistro(const QVector<ModelloRepertorio::Riga>& righe, const QDate& oggi) {
  QStringList anni;
  for (const ModelloRepertorio::Riga& r : righe)
    if (const QString a = QString::number(annoDi(r.data)); !anni.contains(a)) anni << a;
  // The constructor preselects this year, so it has to be in the list even when no row carries it.
  if (const QString a = QString::number(oggi.year()); !anni.contains(a)) anni << a;
  return anni;
}

bool ComponiRegistroRepertorio(const QVector<ModelloRepertorio::Riga>& righe, int tipo, int anno, const QString& studio,
                               report::Documento* documento, QString* errore) {
  const QVector<ColonnaRegistro> colonne = colonneDi(tipo == 3);
  report::Report r;
  r.setTitolo(QStringLiteral("Repertorio telematico"));
  r.setOrientamento(QPageLayout::Landscape);
  r.setMargini(15, 15, 15, 15);
  QVector<report::Colonna> slot;
  // Called again for every row because the shade is part of the column definition: 10 for a tinted
  // row, 0 for a plain one.
  auto impostaColonne = [&](int ombra) {
    QVector<report::Colonna> c;
    for (const ColonnaRegistro& k : colonne)
      c << report::Colonna{report::Colonna::Segue, r.larghezzaStampabile() * k.frazione, k.allineamento, 1, report::NessunBordo, ombra};
    r.setColonne(c);
  };
  r.PrimaDiStampare = [&](report::Report& x) {
    x.setFont(QStringLiteral("Arial"), 8);
    impostaColonne(0);
  };
  r.NuovaPagina = [&](report::Report& x) {
    // Kept as a copy and put back at the end, so a page begun in the middle of a row goes on with
    // that row's columns and shade.
    const QVector<report::Colonna> prima = x.colonne();
    shared::TitoloPaginaStampa(x, titoloDi(tipo), studio, 7, 8);
    // The heading band: a frame across the printable width, a rule at every column
    // boundary, the headings in bold on two lines.
    x.setDimensioneFont(7);
    x.setGrassetto(true);
    const double sinistra = x.margineSinistro(), destra = x.larghezzaPagina() - x.margineDestro();
    const double cima = x.margineSuperiore() + 5.5;
    x.setYPos(cima + x.altezzaRiga() * 0.8);
    // The band is two text lines and 0.6 tall, room for riga1 and riga2.
    const double fondo = cima + 2 * x.altezzaRiga() + 0.6;
    x.rettangolo(sinistra, cima, destra, fondo);
    double bordo = sinistra;
    for (const ColonnaRegistro& k : colonne) {
      const double larghezza = x.larghezzaStampabile() * k.frazione;
      // The left edge is skipped here since the frame has already drawn it.
      if (bordo > sinistra) x.linea(bordo, cima, bordo, fondo);
      x.stampaCentro(QString::fromUtf8(k.riga1), bordo + larghezza / 2);
      // An empty riga2 means a one-line heading. The second line is centred by hand from its
      // measured width.
      if (*k.riga2) x.stampaXY(bordo + (larghezza - x.larghezzaTesto(QLatin1String(k.riga2))) / 2, x.yPos() + x.altezzaRiga(), QLatin1String(k.riga2));
      bordo += larghezza;
    }
    x.setGrassetto(false);
    x.setDimensioneFont(8);
    x.setYPos(fondo + x.altezzaRiga() * 0.9);
    // The rows stop a line above the footer's rule.
    x.setFondoSezione(x.altezzaPagina() - x.margineInferiore() - 1.5 * x.altezzaRiga());
    x.setColonne(prima);
  };
  r.PiePagina = [](report::Report& x) { shared::PiePaginaStampa(x, QString(), 7, 8); };
  r.Stampa = [&](report::Report& x) {
    // Shading starts with the first printed row and flips only at the end of the loop, so rows
    // skipped by the year filter do not disturb the alternation.
    bool ombra = true;
    for (const ModelloRepertorio::Riga& g : righe) {
      if (anno != 0 && annoDi(g.data) != anno) continue;
      // The page check comes before cimaRiga is read, so the shade below is measured on the page
      // where the row really starts.
      shared::NuovaPaginaSeServe(x, 2);
      impostaColonne(ombra ? 10 : 0);
      x.primaColonna();
      const double cimaRiga = x.cimaRiga();
      // Progressive 12 of 2024 prints as "00012/2024".
      x.stampaColonna(QStringLiteral("%1/%2").arg(g.progressivo, 5, 10, QLatin1Char('0')).arg(annoDi(g.data)));
      x.stampaColonna(data(g.data));
      x.stampaColonna(g.ditta);
      x.stampaColonna(g.tipoAtto);
      // These two cells exist only in the seven-column layout; the last column is left to the memo
      // in both.
      if (tipo != 3) {
        x.stampaColonna(data(g.dataApprovazione));
        x.stampaColonna(g.protocollo);
      }
      // The cadastral data wrap in the last column; what the page cannot hold goes on.
      const report::Colonna& ultima = x.colonne().constLast();
      const double inizio = x.sinistraColonna(int(x.colonne().size()) - 1);
      report::Memo m;
      m.setTesto(DatiCatastaliRegistro(g));
      m.inizio = inizio + 1;
      m.fine = inizio + ultima.larghezza - 1;
      // Counts the wrapped lines beforehand, because the taller shade has to be painted before the
      // text that lies on it. Three lines give a rectangle three line heights tall, cut off at the
      // bottom of the section.
      const int righeTesto = int(report::Memo::spezza(m.testo(), x.carattere(), x.inMm(m.fine - m.inizio)).size());
      if (ombra && righeTesto > 1)
        x.ombreggia(inizio, cimaRiga, inizio + ultima.larghezza,
                    std::min(cimaRiga + righeTesto * x.altezzaRiga(), x.fondoSezione()), 10);
      // An empty text prints no memo, so the move to the next line has to be made here.
      if (m.testo().isEmpty() || !x.stampaMemo(m)) x.nuovaRiga();
      ombra = !ombra;
    }
  };
  return shared::ComponiStampa(r, documento, errore);
}

TStampaRepertorioTelematicoForm::TStampaRepertorioTelematicoForm(const QVector<ModelloRepertorio::Riga>& righe, int tipo,
                                                                 QWidget* padre)
    : QDialog(padre), righe_(righe), tipo_(tipo) {
  setObjectName(QStringLiteral("StampaRepertorioTelematicoForm"));
  setWindowTitle(QStringLiteral("Stampa Repertorio Telematico"));
  auto* v = new QVBoxLayout(this);
  auto* riga = new QHBoxLayout;
  riga->addWidget(new QLabel(QStringLiteral(" Anno di trasmissione/richiesta:"), this));
  anno_ = new QComboBox(this);
  anno_->setObjectName(QStringLiteral("cxComboBoxANNO"));
  anno_->setMinimumWidth(90);
  // The blank entry stands for every year: its text converts to 0, which switches the filter off.
  anno_->addItem(QString());
  anno_->addItems(AnniRegistro(righe, shared::Oggi()));
  anno_->setCurrentText(QString::number(shared::Oggi().year()));
  riga->addWidget(anno_, 1);
  v->addLayout(riga);
  auto* pulsanti = new QHBoxLayout;
  auto* stampa = new QPushButton(QStringLiteral("Stampa"), this);
  stampa->setObjectName(QStringLiteral("ButtonSTAMPA"));
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  pulsanti->addStretch(1);
  pulsanti->addWidget(stampa);
  pulsanti->addWidget(chiudi);
  v->addLayout(pulsanti);
  connect(stampa, &QPushButton::clicked, this, [this] { ButtonSTAMPAClick(); });
  connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

// Closes the dialog with accept even when composing fails; the message has then been shown and the
// returned name is empty.
QString TStampaRepertorioTelematicoForm::ButtonSTAMPAClick() {
  // The button is found by the object name given in the constructor, so the two strings must stay
  // equal.
  shared::GuardiaStampa guardia(findChild<QPushButton*>(QStringLiteral("ButtonSTAMPA")));
  report::Documento doc;
  QString errore, file;
  const QString studio = shared::SessioneDati() ? shared::IntestazioneStudio(*shared::SessioneDati()) : QString();
  // Composed, then written at once, then opened: the viewer never meets a half-written file.
  if (ComponiRegistroRepertorio(righe_, tipo_, anno_->currentText().toInt(), studio, &doc, &errore))
    shared::ScriviEApriStampa(doc, QStringLiteral("Repertorio telematico"), &file);
  else
    shared::MessaggioErrore(QStringLiteral("Impossibile stampare il repertorio telematico"), errore);
  accept();
  return file;
}

void EseguiStampaRepertorioTelematico(const QVector<ModelloRepertorio::Riga>& righe, int tipo, QWidget* padre) {
  TStampaRepertorioTelematicoForm f(righe, tipo, padre);
  f.exec();
}

}  // namespace cadastre
