/*
 * Prices the town-planning items of URBTARIFFE on the shared calculator frame. The constructor
 * builds the pages and binds their editors to fields of the current record; the same few fields
 * (NUM1, NUM2, PERC1, LOGIC1 and so on) serve several pages with different meanings. When an item
 * is chosen, preparaVoce loads the bound editors, enables the percentages of the ticked surcharges
 * and shows the ISTAT panel where it applies. CalcolaTariffa then reads the fields back into an
 * InputUrbanistico, prices it with the brackets read by apriTabelleTariffa, and writes the results
 * to the record.
 */
#include "tariffs/TariffarioUrbanistico.h"

#include "platform/db/Query.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Messaggi.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/ValoreImmobile.h"
#include "tariffs/CalcoloUrbanistico.h"

#include <QCheckBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tariffs {

namespace {

// The parent owns the editor. No validator is set here, so the text is free until the bound field
// is read as a number.
QLineEdit* numero(QWidget* p, const QString& nome) {
  auto* e = new QLineEdit(p);
  e->setObjectName(nome);
  return e;
}

}  // namespace

TariffarioUrbanisticoForm::TariffarioUrbanisticoForm(QWidget* parent)
    : FormTariffario(6,
                     QStringLiteral("Tariffario per le prestazioni urbanistiche  C.M.LL.PP. 1 dicembre 1969, n. 6679"),
                     QStringLiteral("URBTARIFFE"), QStringLiteral("PageControlURBANISTICO"), parent) {
  setObjectName(QStringLiteral("TariffarioUrbanisticoForm"));
  QFormLayout* l = nullptr;
  // The order of these page calls matters: cxDBSpinEditExit recognises the surcharge pages by
  // their index in PageControl, so a page inserted or moved here shifts those numbers.
  QWidget* p = aggiungiPagina(QStringLiteral("TabSheetVACAZIONE"), &l);
  l->addRow(QStringLiteral(" Numero ore o frazione di ora: "), lega(numero(p, QStringLiteral("cxDBTextEditORE")), QStringLiteral("NUM1")));
  l->addRow(QStringLiteral(" Numero ore di aiutanti laureati:"), lega(numero(p, QStringLiteral("cxDBTextEditORELAUREATI")), QStringLiteral("NUM2")));
  l->addRow(QStringLiteral(" Numero ore di aiutanti di concetto:"), lega(numero(p, QStringLiteral("cxDBTextEditORECONCETTO")), QStringLiteral("NUM3")));
  p = aggiungiPagina(QStringLiteral("TabSheetTERRITORIALE"), &l);
  l->addRow(QStringLiteral(" Importo:"), lega(numero(p, QStringLiteral("cxDBTextEditIMPORTOTERRITORIALE")), QStringLiteral("IMPORTO1")));
  paginaAumenti(QStringLiteral("TabSheetREGOLATORE"), {}, QStringLiteral("PanelAUMENTI"),
                QStringLiteral("L'integrazione cumulata massima consetita consentita è del 50%"));
  p = aggiungiPagina(QStringLiteral("TabSheetGENERALI"), &l);
  l->addRow(QStringLiteral(" Importo:"), lega(numero(p, QStringLiteral("cxDBTextEditIMPORTOGENERALI")), QStringLiteral("IMPORTO1")));
  paginaAumenti(QStringLiteral("TabSheetFABBRICAZIONE"), QStringLiteral("FAB"), QStringLiteral("PanelAUMENTIFAB"),
                QStringLiteral(" L'integrazione cumulata massima consetita consentita è del 50%"));
  paginaSuperfici(QStringLiteral("TabSheetLOTTIZZAZIONI"), {});
  paginaSuperfici(QStringLiteral("TabSheetRISANAMENTO"), QStringLiteral("RIS"));

  // The panel sits in areaCondizionale, outside the pages, so one date editor serves the four
  // items that can be revalued. It starts hidden and preparaVoce shows it.
  PanelISTAT = new QWidget(areaCondizionale);
  PanelISTAT->setObjectName(QStringLiteral("PanelISTAT"));
  auto* istat = new QFormLayout(PanelISTAT);
  cxDateEditISTAT = new shared::EditorData(PanelISTAT);
  cxDateEditISTAT->setObjectName(QStringLiteral("cxDateEditISTAT"));
  // An empty date is a legitimate input: CalcolaTariffa then keeps the coefficient at 1.
  cxDateEditISTAT->setPermettiVuota(true);
  cxDateEditISTAT->setClearButtonEnabled(true);
  istat->addRow(QStringLiteral(" Applicazione Istat:"), cxDateEditISTAT);
  areaCondizionale->layout()->addWidget(PanelISTAT);
  PanelISTAT->hide();
}

TariffarioUrbanisticoForm::~TariffarioUrbanisticoForm() = default;

// Adds one surcharge row: a tick box bound to flag and, if campo is given, a percentage bound to
// campo. The box is filed under the last page of PageControl, so this must be called after its own
// page is added and before the next one is.
QCheckBox* TariffarioUrbanisticoForm::aumento(QFormLayout* l, const QString& nome, const QString& testo,
                                              const QString& flag, const QString& campo, double minimo,
                                              double massimo) {
  QWidget* p = l->parentWidget();
  auto* c = new QCheckBox(testo, p);
  c->setObjectName(QStringLiteral("cxDBCheckBox") + nome);
  lega(c, flag);
  caselleDiPagina_[PageControl->count() - 1].append(c);
  // A surcharge without a percentage, such as the P.R.G. one, gets no entry in spinDiCasella_, and
  // CheckBoxClick then does nothing for it.
  if (campo.isEmpty()) {
    l->addRow(c);
  } else {
    auto* s = new QDoubleSpinBox(p);
    s->setObjectName(QStringLiteral("cxDBSpinEdit") + nome);
    // An untouched surcharge stays 0 (shown empty) below the range its caption gives.
    s->setRange(0, massimo);
    // Qt shows the special text only at the minimum of the range, which is why the range has to
    // start at 0. It must be a blank and not an empty string, since an empty one turns the feature
    // off.
    s->setSpecialValueText(QStringLiteral(" "));
    s->setProperty("minimoAumento", minimo);
    s->setEnabled(false);
    lega(s, campo);
    spinDiCasella_.insert(c, s);
    l->addRow(c, s);
  }
  // The clicked signal comes from the user's action, not from setChecked, so loading a record does
  // not fire it; preparaVoce calls CheckBoxClick itself for that case.
  connect(c, &QCheckBox::clicked, this, [this, c] { CheckBoxClick(c); });
  return c;
}

// The suffix s keeps the object names of the two surcharge pages distinct, while both bind to the
// same fields.
void TariffarioUrbanisticoForm::paginaAumenti(const QString& pagina, const QString& s, const QString& pannello,
                                              const QString& avviso) {
  QFormLayout* l = nullptr;
  QWidget* p = aggiungiPagina(pagina, &l);
  l->addRow(QStringLiteral(" Abitanti del comune o comprensorio:"),
            lega(numero(p, QStringLiteral("cxDBTextEditABITANTI") + s), QStringLiteral("NUM1")));
  aumento(l, QStringLiteral("ARTISTICO") + s,
          QStringLiteral("Carattere storico artistico, paesistico o turistico (10% ÷30 %)"), QStringLiteral("LOGIC1"),
          QStringLiteral("PERC1"), 10, 30);
  aumento(l, QStringLiteral("OROGRAFICO") + s,
          QStringLiteral("Complessità orografiche, geologiche o idrologiche (5% ÷ 30%)"), QStringLiteral("LOGIC2"),
          QStringLiteral("PERC2"), 5, 30);
  aumento(l, QStringLiteral("ECONOMICO") + s,
          QStringLiteral("Difficoltà della struttura economica, produttiva e di traffico (10% ÷ 30%)"),
          QStringLiteral("LOGIC3"), QStringLiteral("PERC3"), 10, 30);
  // The fourth percentage is kept in NUM2, because the PERC fields used here stop at PERC3. The
  // warning sum adds it for that reason.
  aumento(l, QStringLiteral("POPOLAZIONE") + s,
          QStringLiteral("Incremento della popolazione superiore al 50% in 20 anni (20% ÷ 30%)"),
          QStringLiteral("LOGIC4"), QStringLiteral("NUM2"), 20, 30);
  auto* w = new QLabel(avviso, p);
  w->setObjectName(pannello);
  w->hide();
  avvisi_.append(w);
  l->addRow(w);
  for (QCheckBox* c : caselleDiPagina_.value(PageControl->count() - 1))
    if (QDoubleSpinBox* sp = spinDiCasella_.value(c)) {
      // Both signals are connected so that the warning follows each change of value as well as the
      // end of typing.
      connect(sp, &QDoubleSpinBox::editingFinished, this, &TariffarioUrbanisticoForm::cxDBSpinEditExit);
      connect(sp, &QDoubleSpinBox::valueChanged, this, &TariffarioUrbanisticoForm::cxDBSpinEditExit);
    }
}

// Here NUM2 holds the volume, not a percentage, and these spin boxes are not connected to the 50%
// warning.
void TariffarioUrbanisticoForm::paginaSuperfici(const QString& pagina, const QString& s) {
  QFormLayout* l = nullptr;
  QWidget* p = aggiungiPagina(pagina, &l);
  l->addRow(QStringLiteral(" Superficie del terrero:"), lega(numero(p, QStringLiteral("cxDBTextEditSUPERFICIE") + s), QStringLiteral("NUM1")));
  l->addRow(QStringLiteral(" Volumetria complessiva:"), lega(numero(p, QStringLiteral("cxDBTextEditVOLUMETRIA") + s), QStringLiteral("NUM2")));
  aumento(l, QStringLiteral("ALTIMETRICO") + s, QStringLiteral("Difficoltà dovute all'andamento altimetrico (max 20 %)"),
          QStringLiteral("LOGIC1"), QStringLiteral("PERC1"), 0, 20);
  aumento(l, QStringLiteral("RISTRUTTURAZIONE") + s,
          QStringLiteral("Zone di ristrutturazione viaria ed edilizia (max 50%)"), QStringLiteral("LOGIC2"),
          QStringLiteral("PERC2"), 0, 50);
  aumento(l, QStringLiteral("PRG") + s, QStringLiteral("Compilazione del P.R.G"), QStringLiteral("LOGIC3"), {}, 0, 0);
}

// Clearing first keeps a second opening from doubling the brackets, and leaves the list empty if
// the query fails. The rows of each TABELLA stay in IDUNICO order.
bool TariffarioUrbanisticoForm::apriTabelleTariffa(QString* errore) {
  tabelle_.clear();
  db::Query q(&sistema());
  q.setSql(QStringLiteral("SELECT TABELLA, INTERVALLO1, INTERVALLO2, VALORE1, VALORE2 FROM URBTABELLE ORDER BY TABELLA, IDUNICO"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next())
    tabelle_.append({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                     q.value(4).toDouble()});
  return true;
}

bool TariffarioUrbanisticoForm::voceCalcolata(int id) const { return VoceUrbanisticaCalcolata(id); }

void TariffarioUrbanisticoForm::nascondiPannelli() { PanelISTAT->hide(); }

void TariffarioUrbanisticoForm::preparaVoce(int id, bool ripristinato) {
  // A new line takes its description from the item's title, in lower case for UrbVacazione; a
  // restored line keeps the description it was stored with.
  if (!ripristinato && VoceUrbanisticaCalcolata(id)) {
    const QString titolo = TableVOCI.value(QStringLiteral("TITOLO")).toString();
    impostaCampo(QStringLiteral("DESCRIZIONE1"), id == UrbVacazione ? titolo.toLower() : titolo);
  }
  if (id == UrbRegolatore || id == UrbFabbricazione || id == UrbLottizzazione || id == UrbRisanamento) {
    // The fields must reach the editors before the loop, because CheckBoxClick enables each
    // percentage from the state of its box. The loop relies on the item's page being the current
    // one already.
    shared::CaricaLegami(this);
    for (QCheckBox* c : caselleDiPagina_.value(PageControl->currentIndex())) CheckBoxClick(c);
    PanelISTAT->show();
  }
  // Run for every item, so that a warning left by the previous one is shown or hidden afresh.
  cxDBSpinEditExit();
}

// Only the enabled state changes; the percentage keeps its value when the box is unticked.
void TariffarioUrbanisticoForm::CheckBoxClick(QCheckBox* casella) {
  if (QDoubleSpinBox* s = spinDiCasella_.value(casella)) s->setEnabled(casella->isChecked());
}

void TariffarioUrbanisticoForm::cxDBSpinEditExit() {
  // The changed spin box is written to its field first, since the sum below reads the record and
  // would otherwise miss the new value. When preparaVoce calls this directly, the sender is no
  // spin box and nothing is written.
  if (auto* s = qobject_cast<QDoubleSpinBox*>(sender()))
    if (shared::LegameCampo* b = shared::LegameCampo::di(s)) b->scrivi();
  // NUM2 is a percentage only on the surcharge pages; elsewhere it holds hours or a volume, so the
  // sum means something only together with the page test below. With 30, 10 and 10 the sum is 50
  // and no warning shows; with 30, 15 and 10 it is 55 and it does.
  const double somma = num(QStringLiteral("PERC1")) + num(QStringLiteral("PERC2")) + num(QStringLiteral("PERC3")) +
                       num(QStringLiteral("NUM2"));
  const int pagina = PageControl->currentIndex();
  // The sum is a warning only: the calculation counts every surcharge in full.
  const bool oltre = (pagina == 3 || pagina == 5) && somma > 50;
  for (QWidget* w : avvisi_) w->setVisible(oltre);
}

// Returns the total, or nullopt when the item is not a calculated one, the ISTAT date or index
// fails, the tariff is not available or the results cannot be written.
std::optional<double> TariffarioUrbanisticoForm::CalcolaTariffa(int id) {
  if (!VoceUrbanisticaCalcolata(id)) return std::nullopt;
  InputUrbanistico in;
  for (int n = 0; n < 3; ++n) {
    in.descrizione[n] = testo(QStringLiteral("DESCRIZIONE%1").arg(n + 1));
    in.num[n] = num(QStringLiteral("NUM%1").arg(n + 1));
    in.perc[n] = num(QStringLiteral("PERC%1").arg(n + 1));
    in.importo[n] = num(QStringLiteral("IMPORTO%1").arg(n + 1));
  }
  for (int n = 0; n < 4; ++n) in.logic[n] = flag(QStringLiteral("LOGIC%1").arg(n + 1));
  // IMPORTO1 counts only while the current row's title is exactly the one TitoloVoceUrbanistica
  // gives for the item; otherwise the item is priced with an amount of 0.
  if (TableVOCI.value(QStringLiteral("TITOLO")).toString() != TitoloVoceUrbanistica(id)) in.importo[0] = 0;
  double coefficiente = 1;
  const QString dataIstat = cxDateEditISTAT->text().trimmed();
  // The item is tested as well as the date, because the editor is shared and may still hold a date
  // when an item without revaluation is priced.
  if (!dataIstat.isEmpty() && (id == UrbRegolatore || id == UrbFabbricazione || id == UrbLottizzazione || id == UrbRisanamento)) {
    const QDate a = cxDateEditISTAT->valida() ? cxDateEditISTAT->valore() : QDate();
    if (!a.isValid()) {
      shared::MostraMessaggio(QStringLiteral("La data di applicazione ISTAT non è valida (gg/mm/aaaa)"));
      return std::nullopt;
    }
    // A missing index: the routine says which one, and nothing is written.
    coefficiente = shared::RivalutazioneIstat(sistema(), QDate(1976, 2, 10), a);
    if (coefficiente == 0) return std::nullopt;
  }
  const EsitoUrbanistico e = CalcolaUrbanistico(id, in, tabelle_, coefficiente);
  // The order of the tests matters: scriviRisultati comes last, so it is not reached when the
  // calculation fails or the tariff is unavailable.
  if (!e.calcolato || !tariffaDisponibile(e.mancante) || !scriviRisultati(e.descrizioni, e.totale, e.testo, 4)) return std::nullopt;
  return e.totale;
}

bool EseguiTariffarioUrbanistico(qint64 nIDTariffa, bool lNuovo, bool standAlone) {
  return EseguiCalcolatore<TariffarioUrbanisticoForm>(nIDTariffa, lNuovo, standAlone);
}

}  // namespace tariffs
