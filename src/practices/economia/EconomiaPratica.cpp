/*
 * Builds the practice form's economic panel, fills it and keeps the balance due up to date. The
 * advances total is read from a file into a property of the form; the recomputation combines it
 * with the sums from the archive and the practice's rates, writes the results into edits found by
 * object name, and puts total and balance into the practice row without posting it. Showing the
 * panel, posting a typed total and the routines registered by name all lead to that one
 * recomputation. AggiornaSaldoDovutoPratica takes a separate path that needs no form and updates
 * the stored row directly.
 */
#include "practices/economia/EconomiaPratica.h"

#include "practices/ServiziPratiche.h"
#include "practices/economia/AccontiForm.h"
#include "practices/economia/AnalisiEconomica.h"
#include "practices/economia/FileAcconti.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace practices {

namespace {

// Dynamic property of the form that holds the last advances total, so a recomputation does not
// have to read the file again.
const char* const kTotaleAcconti = "nTotaleAcconti";
const QColor kColoreCalcolato(240, 202, 166);

// The hourglass for a scope (nothing without a GUI application).
class Clessidra {
 public:
  // Under a plain QCoreApplication the cast gives null and the cursor is left alone, since
  // override cursors need a GUI application.
  Clessidra() : attiva_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (attiva_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  // Qt stacks override cursors, so each one set must be restored once. This lets hourglasses nest,
  // as when LeggiAccontiDaFile calls the recomputation.
  ~Clessidra() {
    if (attiva_) QGuiApplication::restoreOverrideCursor();
  }
  // A copy would restore the cursor a second time, hence no copying.
  Clessidra(const Clessidra&) = delete;
  Clessidra& operator=(const Clessidra&) = delete;

 private:
  // Decided once in the constructor, so that the destructor restores exactly when a cursor was
  // set.
  bool attiva_;
};

// Adds a row with a display-only edit. The object name is the only link to mostra(), so a name
// changed here must be changed there too. NoFocus keeps the field out of the Tab order.
QLineEdit* calcolato(QFormLayout* l, const QString& etichetta, const QString& nome) {
  auto* e = new QLineEdit;
  e->setObjectName(nome);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setAlignment(Qt::AlignRight);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, kColoreCalcolato);
  e->setPalette(p);
  l->addRow(etichetta, e);
  return e;
}

// An edit that is not found is skipped silently. The tooltip is replaced only when one is passed:
// the default is a null string, which preserves fixed tooltips such as "PE + SS".
void mostra(TPraticaForm& f, const char* nome, double valore, const QString& suggerimento = QString()) {
  if (auto* e = f.findChild<QLineEdit*>(QLatin1String(nome))) {
    e->setText(shared::FormattaNumero(2, false, valore));
    if (!suggerimento.isNull()) e->setToolTip(suggerimento);
  }
}

QString aliquota(double valore) { return shared::FormattaNumero(2, true, valore); }

// The total-due edit: read-only and coloured while it is computed.
void aspettoTotaleDovuto(TPraticaForm& f, bool automatico, const QString& suggerimento) {
  // The mode is applied to the widget only; the value in TOTALEDOVUTO is not touched here.
  auto* e = f.findChild<QLineEdit*>(QStringLiteral("EditTOTALEDOVUTO"));
  if (!e) return;
  e->setReadOnly(automatico);
  e->setFocusPolicy(automatico ? Qt::NoFocus : Qt::StrongFocus);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, automatico ? kColoreCalcolato : f.palette().color(QPalette::Base));
  e->setPalette(p);
  e->setToolTip(automatico ? suggerimento : QString());
}

// Null fields convert to 0 or false, so a practice with no rates filled in gives plain sums with
// nothing added.
ParametriAnalisi parametri(const db::Table& t) {
  ParametriAnalisi p;
  p.aliquotaSpeseGenerali = t.value(QStringLiteral("ALIQUOTASPESEGENERALI")).toDouble();
  p.altriCosti = t.value(QStringLiteral("ALTRICOSTI")).toDouble();
  p.aliquotaCassa = t.value(QStringLiteral("ALIQUOTACASSA")).toDouble();
  p.aliquotaIva = t.value(QStringLiteral("ALIQUOTAIVA")).toDouble();
  p.soloImponibile = t.value(QStringLiteral("SOLOIMPONIBILE")).toBool();
  p.totaleAutomatico = t.value(QStringLiteral("AUTOTOTALEDOVUTO")).toBool();
  p.totaleDigitato = t.value(QStringLiteral("TOTALEDOVUTO")).toDouble();
  return p;
}

// A typed total due recomputes the balance at once. The form's own watch on the
// field only exists when the practice opened in manual mode; this one follows
// the mode as it is now.
void osservaTotaleDovuto(TPraticaForm& f, QWidget* proprietario) {
  // Last value seen of the total due, shared by the handlers below and alive as long as they are
  // connected. The panel is their context object, so the connections end with it.
  auto visto = std::make_shared<QVariant>();
  db::Table* t = &f.TablePRATICHE;
  auto leggi = [t, visto] { *visto = t->isActive() ? t->value(QStringLiteral("TOTALEDOVUTO")) : QVariant(); };
  QObject::connect(t, &db::Table::afterOpen, proprietario, leggi);
  QObject::connect(t, &db::Table::afterScroll, proprietario, leggi);
  QObject::connect(t, &db::Table::afterPost, proprietario, [&f, t, visto] {
    const QVariant ora = t->value(QStringLiteral("TOTALEDOVUTO"));
    // Null and 0 are told apart: clearing a total of 0 counts as a change although both read as
    // 0.0.
    const bool cambiato = ora.toDouble() != visto->toDouble() || ora.isNull() != visto->isNull();
    *visto = ora;
    // The seen value is updated before the recomputation, which may put the row back in edit to
    // store the balance. When that edit is posted, the total is the same as the one seen, so no
    // further round starts.
    if (cambiato && !t->value(QStringLiteral("AUTOTOTALEDOVUTO")).toBool()) CalcolaRiepilogoEconomicoPratica(f);
  });
}

// Runs when a field feeding the analysis changes. Switching to automatic recomputes and replaces
// the total; switching to manual only unlocks the edit.
void AggiornaRiepilogoEconomico(TPraticaForm& f, const QString& campo) {
  if (campo == QLatin1String("TOTALEDOVUTO")) return;  // osservaTotaleDovuto
  if (campo == QLatin1String("AUTOTOTALEDOVUTO") && !f.TablePRATICHE.value(campo).toBool()) {
    // Manual again: the last computed value stays until the user types another.
    aspettoTotaleDovuto(f, false, {});
    return;
  }
  CalcolaRiepilogoEconomicoPratica(f);
}

// Sums the two estimates of the current step, with null as 0: 120 and 80 give a TOTALE of 200. The
// row is left in edit, not posted.
void CalcolaTotalePreventivo(TPraticaForm& f, const QString&) {
  db::Table& t = f.TableITER;
  if (t.isEmpty() || t.isReadOnly()) return;
  const double totale = t.value(QStringLiteral("PREVENTIVOSPESE")).toDouble() +
                        t.value(QStringLiteral("PREVENTIVOPRESTAZIONI")).toDouble();
  if (t.state() == db::DataSetState::Browse) t.edit();
  t.setValue(QStringLiteral("TOTALE"), totale);
}

// A service without a unit is counted in hours.
void ChiudiTipoSpesa(TPraticaForm& f, const QString&) {
  db::Table& t = f.TableITERSP;
  if (!shared::UtenteAbilitato(shared::FunzioneImputazionePrestazioniIter, shared::LivelloModifica) || t.isEmpty() ||
      t.isReadOnly())
    return;
  // Applies to services (kind "3") with a blank unit only; a unit already entered is kept.
  if (t.value(QStringLiteral("TIPODSP")).toString() != QLatin1String("3") ||
      !t.value(QStringLiteral("UNITA")).toString().isEmpty())
    return;
  if (t.state() == db::DataSetState::Browse) t.edit();
  t.setValue(QStringLiteral("UNITA"), QStringLiteral("ore"));
}

// The price list offers only the items of the booking's kind.
void InizioModificaSpesa(TPraticaForm& f, const QString&) {
  // With no booking, or one of another kind, the price list keeps the filter it has.
  const QString tipo = f.TableITERSP.isEmpty() ? QString() : f.TableITERSP.value(QStringLiteral("TIPODSP")).toString();
  if (tipo != QLatin1String("2") && tipo != QLatin1String("3") && tipo != QLatin1String("4")) return;
  if (f.TableSPESEPRESTAZIONI.isActive()) f.TableSPESEPRESTAZIONI.setFilter(QStringLiteral("TIPODSP = ?"), {tipo});
}

// Each time the analysis page comes into view the advances file is read again
// and the bookings list reloaded.
class AttivazioneAnalisi : public QObject {
 public:
  // The panel is both the watched object and the parent, so the filter is deleted together with
  // it.
  AttivazioneAnalisi(TPraticaForm& f, QWidget* pannello) : QObject(pannello), f_(f) { pannello->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    // A Show event can arrive while the form is still being set up, before there is a practice to
    // read; such events are passed on with no reading.
    if (e->type() == QEvent::Show && f_.inizializzata() && f_.TablePRATICHE.isActive()) {
      LeggiAccontiDaFile(f_);
      AggiornaElencoSpesePratica(f_);
    }
    return QObject::eventFilter(o, e);
  }

 private:
  TPraticaForm& f_;
};

}  // namespace

// Returns the panel without a parent, for the caller to place. It must end up inside the form,
// because mostra() looks for the edits among the form's children.
QWidget* CreaRiepilogoEconomico(TPraticaForm& f) {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("PanelRIEPILOGOECONOMICO"));
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  auto* costi = new QGroupBox(QStringLiteral(" Analisi economica: "));
  QFormLayout* c = new QFormLayout(costi);
  calcolato(c, QStringLiteral("Totale delle prestazioni effettuate:"), QStringLiteral("TextEditPRESTAZIONI"));
  calcolato(c, QStringLiteral("Totale delle spese sostenute:"), QStringLiteral("TextEditSPESE"));
  calcolato(c, QStringLiteral("Totale:"), QStringLiteral("TextEditTOTALESP"))->setToolTip(QStringLiteral("PE + SS"));
  calcolato(c, QStringLiteral("Spese generali %:"), QStringLiteral("TextEditSPESEGENERALI"));
  calcolato(c, QStringLiteral("Totale anticipazioni (escluse art. 15):"), QStringLiteral("TextEditSPESEESENTI"));
  calcolato(c, QStringLiteral("Costo totale della pratica:"), QStringLiteral("TextEditCOSTOTOTALE"))
      ->setToolTip(QStringLiteral("T1 + SG + SE + AC"));
  calcolato(c, QStringLiteral("Cassa di previdenza %:"), QStringLiteral("TextEditCASSA"));
  calcolato(c, QStringLiteral("I.V.A. %:"), QStringLiteral("TextEditIVA"));
  h->addWidget(costi);
  auto* destra = new QVBoxLayout;
  auto* incassi = new QGroupBox(QStringLiteral(" Incassi: "));
  QFormLayout* i = new QFormLayout(incassi);
  calcolato(i, QStringLiteral("Totale parcelle pagate:"), QStringLiteral("TextEditPARCELLEPAGATE"));
  calcolato(i, QStringLiteral("Totale acconti ricevuti:"), QStringLiteral("TextEditTOTALEACCONTI"));
  calcolato(i, QStringLiteral("Saldo dovuto dal cliente:"), QStringLiteral("TextEditSALDO"));
  auto* comandi = new QHBoxLayout;
  auto* leggi = new QPushButton(QStringLiteral("Leggi dati da file"));
  // Only the object name is set here; no handler is connected in this function.
  leggi->setObjectName(QStringLiteral("MenuItemAELEGGIACCONTI"));
  auto* scrivi = new QPushButton(QStringLiteral("Scrivi dati su file"));
  scrivi->setObjectName(QStringLiteral("MenuItemAESCRIVIACCONTI"));
  comandi->addWidget(leggi);
  comandi->addWidget(scrivi);
  i->addRow(comandi);
  destra->addWidget(incassi);
  auto* preventivo = new QGroupBox(QStringLiteral(" Preventivo spese e prestazioni: "));
  QFormLayout* p = new QFormLayout(preventivo);
  calcolato(p, QStringLiteral("Totale spese:"), QStringLiteral("TextEditTOTALEPREVENTIVISPESE"));
  calcolato(p, QStringLiteral("Totale prestazioni:"), QStringLiteral("TextEditTOTALEPREVENTIVIPRESTAZIONI"));
  calcolato(p, QStringLiteral("Spese generali:"), QStringLiteral("TextEditPREVENTIVISPESEGENERALI"));
  calcolato(p, QStringLiteral("Totale preventivo:"), QStringLiteral("TextEditTOTALEPREVENTIVI"));
  destra->addWidget(preventivo);
  h->addLayout(destra);
  // Both helpers take the panel as their owner, so they live exactly as long as it does.
  osservaTotaleDovuto(f, w);
  new AttivazioneAnalisi(f, w);
  return w;
}

// Gives 0 until the advances have been read for the first time, since an unset property converts
// to 0.
double TotaleAccontiForm(const TPraticaForm& f) { return f.property(kTotaleAcconti).toDouble(); }

// Returns false, with fields and row unchanged, when there is no session or current practice or
// when the reading fails. On success the new values stay in the row's edit, to be posted by
// others.
bool CalcolaRiepilogoEconomicoPratica(TPraticaForm& f) {
  db::Session* s = shared::SessioneDati();
  db::Table& t = f.TablePRATICHE;
  if (!s || !t.isActive() || t.isEmpty()) return false;
  Clessidra clessidra;
  const ParametriAnalisi p = parametri(t);
  RiepilogoEconomico r;
  if (!CalcolaRiepilogo(*s, f.nIDPratica(), p, TotaleAccontiForm(f), &r)) return false;
  mostra(f, "TextEditSPESE", r.SS);
  mostra(f, "TextEditPRESTAZIONI", r.PE);
  mostra(f, "TextEditTOTALESP", r.T1);
  mostra(f, "TextEditSPESEGENERALI", r.SG, aliquota(p.aliquotaSpeseGenerali) + QStringLiteral("% su T1"));
  mostra(f, "TextEditSPESEESENTI", r.SE);
  mostra(f, "TextEditCOSTOTOTALE", r.T2);
  mostra(f, "TextEditCASSA", r.CP, aliquota(p.aliquotaCassa) + QStringLiteral("% su (T2 - SE)"));
  mostra(f, "TextEditIVA", r.I, aliquota(p.aliquotaIva) + QStringLiteral("% su (T2 + CP - SE)"));
  // A row in Browse is put into edit here. If the row is read-only or the edit is refused, the
  // figures are still shown but not stored.
  const bool scrivibile = !t.isReadOnly() && (t.state() != db::DataSetState::Browse || t.edit());
  aspettoTotaleDovuto(f, p.totaleAutomatico, p.soloImponibile ? QStringLiteral("T2") : QStringLiteral("T2 + CP + I"));
  // In manual mode the typed total must survive, so the field is written in automatic mode only.
  if (scrivibile && p.totaleAutomatico) t.setValue(QStringLiteral("TOTALEDOVUTO"), r.T3);
  // Without the fee-notes right the collected amount is hidden, never left out of the balance.
  const bool parcelle = shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, shared::LivelloVisualizza);
  // For example, with 1000 due, 300 collected and 200 in advances the balance is 500. A user
  // without the right sees 0 collected but still 500 as balance.
  mostra(f, "TextEditPARCELLEPAGATE", parcelle ? r.PP : 0.0);
  mostra(f, "TextEditTOTALEACCONTI", r.AR);
  if (scrivibile) t.setValue(QStringLiteral("SALDODOVUTO"), r.SD);
  mostra(f, "TextEditSALDO", r.SD);
  f.aggiornaTabella(f.TableITER);
  mostra(f, "TextEditTOTALEPREVENTIVISPESE", r.preventivoSpese);
  mostra(f, "TextEditTOTALEPREVENTIVIPRESTAZIONI", r.preventivoPrestazioni);
  mostra(f, "TextEditPREVENTIVISPESEGENERALI", r.preventivoSpeseGenerali);
  mostra(f, "TextEditTOTALEPREVENTIVI", r.preventivoTotale);
  return true;
}

// For callers that know the form only as a QWidget. Null or another kind of widget gives false.
bool CalcolaRiepilogoEconomicoPratica(QWidget* form) {
  auto* f = qobject_cast<TPraticaForm*>(form);
  return f && CalcolaRiepilogoEconomicoPratica(*f);
}

bool AggiornaElencoSpesePratica(TPraticaForm& f) { return f.aggiornaElencoSpese(); }

bool AggiornaElencoSpesePratica(QWidget* form) {
  auto* f = qobject_cast<TPraticaForm*>(form);
  return f && AggiornaElencoSpesePratica(*f);
}

// The property has to be set before the recomputation, which takes the advances from it and not
// from the file.
void LeggiAccontiDaFile(TPraticaForm& f) {
  Clessidra clessidra;
  f.setProperty(kTotaleAcconti, 0.0);
  f.setProperty(kTotaleAcconti, TotaleAcconti(CartellaAcconti(), f.nIDPratica()));
  CalcolaRiepilogoEconomicoPratica(f);
}

// Both rights are needed: changing practices, and the delete level on bookings. A missing folder
// is created first; if that fails, nothing is opened.
void ScriviAccontiSuFile(TPraticaForm& f) {
  if (!shared::UtenteAbilitato(shared::FunzioneGestionePratiche, shared::LivelloModifica) ||
      !shared::UtenteAbilitato(shared::FunzioneImputazionePrestazioniIter, shared::LivelloElimina))
    return;
  const QString cartella = CartellaAcconti();
  if (cartella.isEmpty() || (!shared::EsisteCartella(cartella) && !shared::CreaCartella(cartella))) return;
  const QString file = FileAcconti(cartella, f.nIDPratica());
  // Creates an empty file for a practice that has none yet. The local QFile closes it at the end
  // of the block, before the advances dialog gets the path.
  if (!QFile::exists(file)) {
    QFile nuovo(file);
    if (!nuovo.open(QIODevice::WriteOnly)) return;
  }
  double totale = TotaleAccontiForm(f);
  // The property takes the new total only when the dialog reports success; otherwise the previous
  // one stays and the recomputation below uses it.
  if (EseguiAcconti(file, totale)) f.setProperty(kTotaleAcconti, totale);
  CalcolaRiepilogoEconomicoPratica(f);
}

bool AggiornaSaldoDovutoPratica(qint64 pratica) {
  db::Session* s = shared::SessioneDati();
  return s && AggiornaSaldoDovutoPratica(*s, pratica);
}

// Works from the stored row: TOTALEDOVUTO is taken as saved and is not recomputed from the
// bookings. A practice that does not exist gives false.
bool AggiornaSaldoDovutoPratica(db::Session& sessione, qint64 pratica, QString* errore) {
  db::Session* s = &sessione;
  db::Query q(s);
  q.setSql(QStringLiteral("SELECT TOTALEDOVUTO, SOLOIMPONIBILE FROM PRATICHE WHERE IDUNICO = ?"));
  q.addBind(pratica);
  if (!q.open(errore) || q.eof()) return false;
  const double totaleDovuto = q.value(0).toDouble();
  const bool soloImponibile = q.value(1).toBool();
  q.close();
  // With no total due the call succeeds without writing, and SALDODOVUTO keeps its stored value.
  if (totaleDovuto == 0) return true;
  double pagate = 0;
  if (!LeggiParcellePagate(*s, pratica, soloImponibile, &pagate)) return false;
  // The advances come straight from the file, because the property exists only on an open form.
  const double saldo = SaldoDovuto(totaleDovuto, pagate, TotaleAcconti(CartellaAcconti(), pratica));
  db::Query u(s);
  u.setSql(QStringLiteral("UPDATE PRATICHE SET SALDODOVUTO = ? WHERE IDUNICO = ?"));
  u.addBind(saldo);
  u.addBind(pratica);
  return u.exec(errore);
}

// An advance reads "Anticipazione cont." only when PASSATOCONTABILITA is true; null and false both
// give "Anticipazione". An unknown kind is shown as its raw code, so "7" stays "7".
QString TestoTipoSpesa(const QVariant& tipo, const QVariant& passatoContabilita) {
  const QString t = tipo.toString();
  if (t == QLatin1String("2")) return QStringLiteral("Spesa");
  if (t == QLatin1String("3")) return QStringLiteral("Prestazione");
  if (t == QLatin1String("4"))
    return !passatoContabilita.isNull() && passatoContabilita.toBool() ? QStringLiteral("Anticipazione cont.")
                                                                        : QStringLiteral("Anticipazione");
  return t;
}

// Adapter for grids: takes the two fields from the row and leaves the wording to TestoTipoSpesa.
QString TestoTipoSpesaGriglia(const shared::RigaGriglia& riga) {
  return TestoTipoSpesa(riga.valore(QStringLiteral("TIPODSP")), riga.valore(QStringLiteral("PASSATOCONTABILITA")));
}

// Makes the routines available under text names. Whoever looks one up must use the same spelling,
// as the compiler cannot check it. The last two are wrapped because their functions take no field
// name.
void registraRoutineEconomia() {
  using C = CablaggioPratica;
  C::registraRoutine(QStringLiteral("AggiornaRiepilogoEconomico"), AggiornaRiepilogoEconomico);
  C::registraRoutine(QStringLiteral("CalcolaTotalePreventivo"), CalcolaTotalePreventivo);
  C::registraRoutine(QStringLiteral("ChiudiTipoSpesa"), ChiudiTipoSpesa);
  C::registraRoutine(QStringLiteral("InizioModificaSpesa"), InizioModificaSpesa);
  C::registraRoutine(QStringLiteral("LeggiAccontiDaFile"), [](TPraticaForm& f, const QString&) { LeggiAccontiDaFile(f); });
  C::registraRoutine(QStringLiteral("ScriviAccontiSuFile"), [](TPraticaForm& f, const QString&) { ScriviAccontiSuFile(f); });
}

}  // namespace practices
