/*
 * Runs the valuation page of the practice form: it opens the quotation tables of one OMI semester,
 * narrows them to the practice's municipality and zone, fills them from the consultation service
 * and works out each property's value. The open semester is kept as a property on the form, and
 * apriSemestre is the one place that changes it. Zones must be loaded before quotations, because
 * CaricaValoriPerizia finds the municipality code in the zone row. Grid edits go through
 * scriviCella, which posts the property, and CalcolaValoreOMI then writes the computed figures.
 * registraRoutinePerizia makes the routines available to the form's wiring by name.
 */
#include "practices/economia/PaginaPerizia.h"

#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "practices/economia/QuotazioniOMI.h"
#include "practices/economia/SceltePerizia.h"
#include "practices/economia/TipologiaOMI.h"
#include "practices/economia/ZoneOMI.h"
#include "practices/elenchi/StampaPerizia.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dialoghi/Input.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"
#include "shared/servizi/ServiziPratiche.h"
#include "shared/griglie/VistaGriglia.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QProgressBar>

namespace practices {

namespace {

// Name of the dynamic property on the form that holds the semester last asked for;
// SemestreApertoOMI reads it back.
const char* const kSemestreAperto = "semestreOMI";

// The zone table is created at first need as a child of the form. The object name must match the
// one looked up here and by the loading routines, otherwise a second table would be created.
db::Table* tabellaZone(TPraticaForm& f) {
  if (db::Table* t = f.tabella(QStringLiteral("TableOMIZONE"))) return t;
  auto* t = new db::Table(&f);
  t->setObjectName(QStringLiteral("TableOMIZONE"));
  return t;
}

QComboBox* comboSemestre(const TPraticaForm& f) { return f.findChild<QComboBox*>(QStringLiteral("ComboBoxSEMESTRESTIMA")); }
// The page says where the semesters are looked for while there is none.
void avvisoSemestri(TPraticaForm& f) {
  auto* avviso = f.findChild<QLabel*>(QStringLiteral("LabelNESSUNSEMESTRE"));
  const QComboBox* c = f.findChild<QComboBox*>(QStringLiteral("ComboBoxSEMESTRESTIMA"));
  if (!avviso || !c) return;
  avviso->setText(TestoNessunSemestreOMI());
  avviso->setVisible(c->count() == 0);
}

QComboBox* comboZona(const TPraticaForm& f) {
  return f.findChild<QComboBox*>(QStringLiteral("LookupComboBoxFASCIAZONASTIMA"));
}

QString zonaPratica(const TPraticaForm& f) { return f.TablePRATICHE.value(QStringLiteral("FASCIAZONASTIMA")).toString(); }

// The semester of the list's choice when its folder exists, else the newest listed.
QString semestreScelto(const TPraticaForm& f, const QString& valore) {
  // A semester such as "2020.02" has seven characters. The length test also keeps an empty or
  // partial value from being turned into a folder path.
  if (valore.size() == 7 && QDir(CartellaSemestreOMI(valore)).exists()) return valore;
  const QComboBox* c = comboSemestre(f);
  return c && c->count() ? c->itemData(0).toString() : QString();
}

// The zones of the practice's municipality, and the zone box's list again.
void rangeZone(TPraticaForm& f) {
  db::Table* z = tabellaZone(f);
  if (!z->isActive()) return;
  QString codice, provincia;
  // The result is ignored on purpose of the next line: for an unknown municipality ComunePerizia
  // leaves the code empty, and the range is then set on that empty code instead of staying on the
  // previous municipality.
  ComunePerizia(f.TablePRATICHE.value(QStringLiteral("COMUNEIMMOBILE")).toString(), &codice, &provincia);
  z->setRange(QVariantList{codice}, QVariantList{codice});
  if (QComboBox* c = comboZona(f))
    if (shared::LegameCampo* l = shared::LegameCampo::di(c)) l->ricaricaElenco();
}

bool apriSemestre(TPraticaForm& f, const QString& semestre) {
  db::Table* zone = tabellaZone(f);
  // Both tables are closed before anything else, so an empty semester or a failed opening does not
  // leave the previous semester's rows on the page. The property is written before the opening and
  // so names the semester asked for even when its tables do not open.
  f.TableOMIVALORI.close();
  zone->close();
  f.setProperty(kSemestreAperto, semestre);
  if (semestre.isEmpty()) return false;
  const QString cartella = CartellaSemestreOMI(semestre);
  QString errore;
  db::Session* s = SessioneSemestreOMI(cartella, &errore);
  const shared::OpzioniTabella lettura{.solaLettura = true};
  // The chain stops at the first failure: no session, then OMIVALORI, then OMIZONE. Both open
  // read-only; the rows are written by the loading functions, and the tables are refreshed
  // afterwards.
  const bool ok = s && shared::ApriTabellaProtetta(f.TableOMIVALORI, s, cartella, QStringLiteral("OMIVALORI"),
                                                   QStringLiteral("ZonaIndex"), lettura) &&
                  shared::ApriTabellaProtetta(*zone, s, cartella, QStringLiteral("OMIZONE"), QStringLiteral("ComuneIndex"),
                                              lettura);
  if (!ok) {
    // OMIVALORI opens first, so if it is active the failure belongs to the zone table; otherwise
    // it is its own.
    if (errore.isEmpty()) errore = f.TableOMIVALORI.isActive() ? zone->lastError() : f.TableOMIVALORI.lastError();
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire le quotazioni OMI del semestre %1").arg(semestre), errore);
    return false;
  }
  rangeZone(f);
  // Without a zone in the practice the quotations stay unranged.
  if (const QString zona = zonaPratica(f); !zona.isEmpty()) f.TableOMIVALORI.setRange(QVariantList{zona}, QVariantList{zona});
  return true;
}

// Every property's OMI value back to 0, in one statement; the current one stays current.
void azzeraValoriImmobili(TPraticaForm& f) {
  db::Table& t = f.TableIMMOBILI;
  if (!t.isActive() || t.isReadOnly() || !ScriviPeriziaConsentito(f)) return;
  // A pending edit is posted first; the statement below writes to the same rows behind the table's
  // back, and if the post is refused nothing is zeroed.
  if (t.state() != db::DataSetState::Browse && !t.post()) return;
  db::Session* s = t.session();
  if (!s) return;
  QString errore;
  // A direct statement avoids a post for each property, which would set off the form's
  // recalculation and bring the values back. The table does not see the change, so it is read
  // again below, with the grid's repainting held until it is done.
  if (!s->execute(QStringLiteral("UPDATE IMMOBILI SET OMIVALORE = 0 WHERE IDPRATICA = ?"), {f.nIDPratica()}, &errore))
    return shared::MessaggioErrore(QStringLiteral("Impossibile azzerare i valori degli immobili"), errore);
  shared::VistaGriglia* g = f.griglia(QStringLiteral("GridPERIZIA"));
  if (g) g->setUpdatesEnabled(false);
  f.aggiornaTabella(t);
  if (g) g->setUpdatesEnabled(true);
}

// The main window's progress bar through a transfer or a write.
class Avanzamento {
 public:
  // Shows the wait cursor and the bar for as long as the object lives. Callers put it in a block
  // of its own, so that both are gone before a message box appears.
  Avanzamento() {
    shared::DatiMainForm* m = shared::MainForm();
    barra_ = m ? m->ProgressBar1 : nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (barra_) {
      barra_->setValue(0);
      barra_->setMaximum(0);  // busy until the size is known
      barra_->show();
    }
  }
  ~Avanzamento() {
    if (barra_) barra_->hide();
    QApplication::restoreOverrideCursor();
  }
  // A copy would restore the override cursor a second time, so copying is ruled out.
  Avanzamento(const Avanzamento&) = delete;
  Avanzamento& operator=(const Avanzamento&) = delete;
  net::Progresso progresso() {
    // The callback keeps a pointer to this object and must not be called after it is destroyed.
    // Sizes are cut to INT_MAX because the bar counts in int: a total of 3000000000 becomes
    // 2147483647.
    return [this](qint64 fatto, qint64 totale) {
      if (barra_) {
        barra_->setMaximum(int(qMin<qint64>(totale, INT_MAX)));
        barra_->setValue(int(qMin<qint64>(fatto, INT_MAX)));
        barra_->repaint();
      }
      return true;
    };
  }

 private:
  QProgressBar* barra_ = nullptr;
};

QString sitoOMI() { return settings::leggi(settings::Chiave::SitoConsultazioneOMI).toString().trimmed(); }

// Leaving the zone box loads the zone's quotations when the zone was changed there,
// or when the semester holds none of it yet.
class UscitaZona : public QObject {
 public:
  // The box owns the filter as its parent, so nobody has to keep or delete it.
  UscitaZona(TPraticaForm& f, QComboBox* c) : QObject(c), f_(f) { c->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) entrata_ = zonaPratica(f_);
    // Opening the drop-down list also takes the focus from the box; that is not leaving it, and
    // loading then would interrupt the choice.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
      const QString zona = zonaPratica(f_);
      // An unchanged zone is loaded as well when the open semester has no quotations for it, for
      // instance after a change of semester.
      const bool quotata = f_.TableOMIVALORI.isActive() && !QuotazioniZona(f_.TableOMIVALORI, zona).isEmpty();
      if (!zona.isEmpty() && (zona != entrata_ || !quotata)) CaricaValoriPerizia(f_);
      entrata_ = zona;
    }
    // The event is watched, not consumed: the box still gets its own focus handling.
    return QObject::eventFilter(o, e);
  }

 private:
  TPraticaForm& f_;
  QString entrata_;
};

void installa(TPraticaForm& f) {
  // `activated` fires for the user's choice alone, not for setCurrentIndex. Code that selects a
  // semester itself, as NuovoSemestrePerizia does, has to call ChiudiSemestreStima on its own.
  if (QComboBox* c = comboSemestre(f))
    QObject::connect(c, &QComboBox::activated, &f, [&f] { ChiudiSemestreStima(f); });
  if (QComboBox* z = comboZona(f)) new UscitaZona(f, z);
  // Leaving the municipality posts it, so its zones and the zeroed values follow at once.
  if (auto* comune = f.findChild<QLineEdit*>(QStringLiteral("EditCOMUNEIMMOBILESTIMA")))
    QObject::connect(comune, &QLineEdit::editingFinished, &f, [&f, comune] {
      // When the typed municipality cannot be written to its field, the record is not posted.
      if (shared::LegameCampo* l = shared::LegameCampo::di(comune); l && !l->scrivi()) return;
      db::Table& t = f.TablePRATICHE;
      if (t.isActive() && t.state() != db::DataSetState::Browse) t.post();
    });
  // The footer of the valuation grid: the practice's total.
  shared::VistaGriglia* g = f.griglia(QStringLiteral("GridPERIZIA"));
  // The footer needs a vertical layout around the grid; without one, the page works without a
  // total.
  auto* layout = g && g->parentWidget() ? qobject_cast<QVBoxLayout*>(g->parentWidget()->layout()) : nullptr;
  if (!layout) return;
  auto* piede = new QLabel;
  piede->setObjectName(QStringLiteral("LabelTOTALEPERIZIA"));
  piede->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(piede);
  auto aggiorna = [&f, piede] {
    const QString totale = CalcolaTotaleOMI(f);
    piede->setText(totale.isEmpty() ? QString() : QStringLiteral("Totale: ") + totale);
  };
  // The label is the context of these connections, so they end when it is destroyed. A post, a
  // reload and a removal can all change the total; the tab change and the direct call below cover
  // the moments when no row changes.
  QObject::connect(&f.TableIMMOBILI, &db::Table::afterPost, piede, aggiorna);
  QObject::connect(&f.TableIMMOBILI, &db::Table::rowsReset, piede, aggiorna);
  QObject::connect(&f.TableIMMOBILI, &db::Table::rowRemoved, piede, aggiorna);
  if (QTabWidget* p = f.PageControlPRATICA()) QObject::connect(p, &QTabWidget::currentChanged, piede, aggiorna);
  aggiorna();
}

// Every property of the practice typed again from its category in the zone now quoted.
void ritipizzaImmobili(TPraticaForm& f) {
  db::Table& t = f.TableIMMOBILI;
  if (!t.isActive() || t.isEmpty() || t.value(QStringLiteral("CATEGORIA")).toString().isEmpty()) return;
  if (t.state() != db::DataSetState::Browse && !t.post()) return;
  const qint64 corrente = t.currentKey();
  shared::VistaGriglia* g = f.griglia(QStringLiteral("GridPERIZIA"));
  if (g) g->setUpdatesEnabled(false);
  // ImpostaTipologiaOMI and CalcolaValoreOMI work on the current record, so the table itself is
  // moved through the rows and brought back to the starting key at the end. The grid's updates are
  // off meanwhile, to hide the moving selection.
  for (int i = 0; i < t.recordCount(); ++i) {
    if (!t.moveTo(i)) break;
    ImpostaTipologiaOMI(f, t.value(QStringLiteral("CATEGORIA")).toString(), QStringLiteral("CATEGORIA"));
    if (t.value(QStringLiteral("OMINUOVACOSTRUZIONE")).toBool()) CalcolaValoreOMI(f, QStringLiteral("OMINUOVACOSTRUZIONE"));
    // A record that cannot be posted is cancelled, so its pending edit does not hold up the move
    // to the next one.
    if (t.state() != db::DataSetState::Browse && !t.post()) t.cancel();
  }
  t.moveToKey(corrente);
  if (g) g->setUpdatesEnabled(true);
}

// Writes one cell and posts it at once. `tipo` selects the conversion: 'A' stores text, 'L' a
// boolean, and the others take the value as it is or parse it when it arrives as a string. False
// means that nothing was stored.
bool scriviCella(TPraticaForm& f, int riga, const QString& campo, const QVariant& v, QChar tipo = QLatin1Char('A')) {
  db::Table& t = f.TableIMMOBILI;
  if (t.isReadOnly() || !ScriviPeriziaConsentito(f)) return false;
  QVariant valore = v;
  if (tipo != QLatin1Char('A') && v.typeId() == QMetaType::QString) {
    QString errore;
    valore = shared::ValoreDaTesto(tipo, v.toString().trimmed(), &errore);
    if (!errore.isEmpty()) {
      shared::MostraMessaggio(QStringLiteral("Il valore digitato non è un numero valido"));
      return false;
    }
  }
  // The row is entered only after the text has been parsed, so a mistyped number leaves the record
  // untouched. On success the table stays on `riga`, which the callers rely on.
  if (!t.moveTo(riga) || !t.edit()) return false;
  if (tipo == QLatin1Char('A'))
    t.setValue(campo, valore.toString());
  else if (tipo == QLatin1Char('L'))
    t.setValue(campo, valore.toBool());
  else
    t.setValue(campo, valore);
  QString errore;
  if (t.post(&errore)) return true;
  // Drops the refused edit, so the row shows its stored value again.
  t.cancel();
  shared::MessaggioErrore(QStringLiteral("Impossibile registrare il dato dell'immobile"), errore);
  return false;
}

}  // namespace

// Builds the grid's columns. Their callbacks refer to the form and must not outlive it; field
// names and decimals are copied into them, since the local helpers are gone when they run.
QList<shared::ColonnaGriglia> ColonnePerizia(TPraticaForm& f) {
  auto col = [](const char* campo, const char* titolo) {
    shared::ColonnaGriglia c;
    c.campo = QLatin1String(campo);
    c.titolo = QString::fromUtf8(titolo);
    return c;
  };
  // A number cell: its Italian text shown and edited (a float with up to four
  // decimals, trailing zeros dropped), the typed text read back the same way.
  auto numero = [&f, &col](const char* campo, const char* titolo, int decimali, bool scrivibile) {
    shared::ColonnaGriglia c = col(campo, titolo);
    c.larghezza = 85;
    const QString nome = c.campo;
    auto testo = [nome, decimali](const shared::RigaGriglia& r) {
      const double v = r.valore(nome).toDouble();
      // A zero shows as an empty cell, so a property not yet valued looks blank.
      return v == 0 ? QString() : shared::FormattaNumero(decimali, decimali > 2, v);
    };
    c.testo = testo;
    c.valore = testo;
    if (scrivibile)
      c.scrivi = [&f, nome, decimali](int riga, const QVariant& v) {
        // The number of decimals also picks the parser: columns with 4 decimals read the text as
        // 'N', those with 2 as '#'.
        return scriviCella(f, riga, nome, v, decimali > 2 ? QLatin1Char('N') : QLatin1Char('#'));
      };
    return c;
  };
  // Choosing a category, a type or a state loads the quotation it points to.
  auto scegli = [&f](const QString& campo) {
    return [&f, campo](int riga, const QVariant& v) {
      // The cell is written first, because ImpostaTipologiaOMI reads the category from the current
      // record and scriviCella has just moved there.
      if (!scriviCella(f, riga, campo, v)) return false;
      ImpostaTipologiaOMI(f, f.TableIMMOBILI.value(QStringLiteral("CATEGORIA")).toString(), campo);
      return true;
    };
  };
  shared::ColonnaGriglia categoria = col("CATEGORIA", "Cat.");
  categoria.sceltaLibera = true;
  categoria.larghezza = 60;
  categoria.scelte = [](const shared::RigaGriglia&) {
    QList<shared::SceltaCella> l;
    for (const QString& c : CategorieOMI()) l.append({c, c});
    return l;
  };
  categoria.scrivi = scegli(QStringLiteral("CATEGORIA"));
  shared::ColonnaGriglia tipologia = col("OMITIPOLOGIA", "Tipologia OMI");
  tipologia.larghezza = 220;
  tipologia.scelte = [&f](const shared::RigaGriglia& r) {
    QList<shared::SceltaCella> l;
    // The list is worked out for each row when asked for, since it depends on the row's category
    // and on the quotations of the zone chosen at that moment.
    const QList<QPair<QString, double>> quotazioni = QuotazioniZona(f.TableOMIVALORI, zonaPratica(f));
    const StimaTipologiaMancante stima = shared::ServiziAree::pratiche().stimaTipologiaOMIMancante;
    for (const QString& t : ElencoTipologieOMI(r.valore(QStringLiteral("CATEGORIA")).toString(), quotazioni, stima))
      l.append({t, t});
    return l;
  };
  tipologia.scrivi = scegli(QStringLiteral("OMITIPOLOGIA"));
  shared::ColonnaGriglia stato = col("OMISTATO", "Stato di conservazione");
  stato.larghezza = 160;
  stato.scelte = [&f](const shared::RigaGriglia& r) {
    QList<shared::SceltaCella> l;
    const QString descrizione = r.valore(QStringLiteral("OMITIPOLOGIA")).toString();
    // States are looked up by the type's number, so a description outside the known types gets an
    // empty list.
    if (!TipologieOMI().contains(descrizione, Qt::CaseInsensitive)) return l;
    for (const QString& s : StatiOMI(f.TableOMIVALORI, zonaPratica(f), NumeroTipologiaOMI(descrizione))) l.append({s, s});
    return l;
  };
  stato.scrivi = scegli(QStringLiteral("OMISTATO"));
  shared::ColonnaGriglia nuova = col("OMINUOVACOSTRUZIONE", "Nuova costr.");
  nuova.spunta = true;
  nuova.larghezza = 80;
  nuova.scrivi = [&f](int riga, const QVariant& v) {
    return scriviCella(f, riga, QStringLiteral("OMINUOVACOSTRUZIONE"), v, QLatin1Char('L'));
  };
  shared::ColonnaGriglia piano = col("OMIPIANO", "Piano");
  piano.testo = [](const shared::RigaGriglia& r) {
    return TestoPianoOMI(r.valore(QStringLiteral("OMIPIANO")).toString().trimmed().toInt());
  };
  piano.scelte = [](const shared::RigaGriglia&) {
    QList<shared::SceltaCella> l;
    // Each choice pairs the floor's text with its number, 1 to 6; the number is what gets stored
    // and what CalcolaValoreOMI reads.
    for (int i = 1; i <= 6; ++i) l.append({TestoPianoOMI(i), i});
    return l;
  };
  piano.scrivi = [&f](int riga, const QVariant& v) { return scriviCella(f, riga, QStringLiteral("OMIPIANO"), v, QLatin1Char('I')); };
  // K and the value cannot be edited: CalcolaValoreOMI writes them, and a typed figure would be
  // lost at the next calculation.
  return {categoria,
          tipologia,
          stato,
          nuova,
          numero("OMISUPMQ", "Sup. (mq)", 4, true),
          piano,
          numero("OMIVALMIN", "Val. min.", 2, true),
          numero("OMIVALMAX", "Val. max.", 2, true),
          numero("OMIFATTOREK", "K", 4, false),
          numero("OMICOEFFCORRETTIVO", "Coeff. corr.", 4, true),
          numero("OMIVALORE", "Valore (Euro)", 2, false)};
}

QString SemestreApertoOMI(const TPraticaForm& f) { return f.property(kSemestreAperto).toString(); }

// Returns the semester chosen, which differs from the practice's own when that one has no folder.
// The practice's field is not changed.
QString ApriTabellePerizia(TPraticaForm& f) {
  const QString semestre = semestreScelto(f, f.TablePRATICHE.value(QStringLiteral("SEMESTRESTIMA")).toString());
  apriSemestre(f, semestre);
  avvisoSemestri(f);
  return semestre;
}

void NuovoSemestrePerizia(TPraticaForm& f) {
  QComboBox* combo = comboSemestre(f);
  if (!combo || !f.TablePRATICHE.isActive() || f.TablePRATICHE.isReadOnly() || !ScriviPeriziaConsentito(f)) return;
  const std::optional<QString> r =
      shared::ChiediTesto(QStringLiteral("Nuovo semestre"), QStringLiteral("Semestre delle quotazioni OMI (aaaa.0s):"));
  if (!r) return;
  const QString semestre = r->trimmed();
  if (!SemestreValidoOMI(semestre))
    return shared::MostraMessaggio(
        QStringLiteral("Il semestre \"%1\" non è valido: scriverlo come aaaa.0s (per esempio 2020.02), successivo al 2009.02.")
            .arg(semestre));
  QString errore;
  if (!CreaSemestreOMI(semestre, &errore))
    return shared::MessaggioErrore(QStringLiteral("Impossibile creare il semestre %1").arg(semestre), errore);
  // The list is reloaded after the folder exists, so that the new semester is in it and can be
  // selected. The selection has to come before ChiudiSemestreStima, which reads the semester from
  // the box and not from the practice.
  CaricaComboSemestri(combo);
  const int i = combo->findData(semestre);
  if (i >= 0) combo->setCurrentIndex(i);
  shared::ImpostaValoreCampo(f.TablePRATICHE, QStringLiteral("SEMESTRESTIMA"), semestre);
  f.TablePRATICHE.post();
  ChiudiSemestreStima(f);
  avvisoSemestri(f);
}

void PreparaPaginaPerizia(TPraticaForm& f) {
  if (!f.TablePRATICHE.isActive()) return;
  QComboBox* combo = comboSemestre(f);
  avvisoSemestri(f);
  // A practice without a semester takes the first in the list, but merely viewing the page must
  // not write: this needs the right to modify and a writable table.
  if (f.TablePRATICHE.value(QStringLiteral("SEMESTRESTIMA")).toString().isEmpty() && combo && combo->count() > 0 &&
      f.diritti().modifica && !f.TablePRATICHE.isReadOnly()) {
    shared::ImpostaValoreCampo(f.TablePRATICHE, QStringLiteral("SEMESTRESTIMA"), combo->itemData(0));
    f.TablePRATICHE.post();
  }
  // Tables already open are left as they are, so coming back to the page does not reopen them.
  if (!f.TableOMIVALORI.isActive()) ApriTabellePerizia(f);
}

void ChiudiSemestreStima(TPraticaForm& f) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QComboBox* c = comboSemestre(f);
  // Read before apriSemestre, which overwrites it. Choosing the open semester again reopens its
  // tables but keeps the property values; going from 2020.01 to 2020.02 sets them to 0, as they
  // came from the other quotations.
  const QString prima = SemestreApertoOMI(f);
  const QString semestre = semestreScelto(f, c ? c->currentData().toString() : QString());
  apriSemestre(f, semestre);
  if (semestre != prima) azzeraValoriImmobili(f);
  QApplication::restoreOverrideCursor();
}

// Loads the municipality's zones at the user's request, so each condition that prevents it is
// explained with a message, unlike CaricaValoriPerizia, which returns silently.
void CaricaZonePerizia(TPraticaForm& f) {
  const QString semestre = SemestreApertoOMI(f);
  if (semestre.isEmpty()) return shared::MostraMessaggio(TestoNessunSemestreOMI());
  if (!SemestreCaricabileOMI(semestre))
    return shared::MostraMessaggio(QStringLiteral("Le zone OMI si caricano dal sito di consultazione solo per i semestri "
                                                  "successivi al 2° semestre 2009."));
  const QString nome = f.TablePRATICHE.value(QStringLiteral("COMUNEIMMOBILE")).toString().trimmed();
  if (nome.isEmpty()) return shared::MostraMessaggio(QStringLiteral("Indicare il comune dell'immobile prima di caricare le zone OMI."));
  QString codice, provincia;
  if (!ComunePerizia(nome, &codice, &provincia))
    return shared::MostraMessaggio(
        QStringLiteral("Il comune \"%1\" non è nella tabella dei comuni: correggerlo prima di caricare le zone OMI.").arg(nome));
  RisultatoZoneOMI r;
  {
    Avanzamento a;
    r = CaricaZoneOMI(CartellaSemestreOMI(semestre), sitoOMI(), provincia, codice, semestre, TlsConsultazioneOMI(),
                      a.progresso());
  }
  switch (r.esito) {
    case EsitoZoneOMI::Caricate:
      // The table is read again before the range is set, so the rows just written are in it when
      // the zone box rebuilds its list.
      if (db::Table* z = f.tabella(QStringLiteral("TableOMIZONE")); z && z->isActive()) z->refresh();
      rangeZone(f);
      return;
    case EsitoZoneOMI::NessunaConnessione:
    case EsitoZoneOMI::ConnessioneChiusa:
    case EsitoZoneOMI::NessunaZona:
      return shared::MostraMessaggio(r.messaggio);
    case EsitoZoneOMI::Annullato:
      return;
    case EsitoZoneOMI::RispostaErrata:
    case EsitoZoneOMI::ErroreTabella:
      return shared::MessaggioErrore(r.messaggio, r.dettaglio);
  }
}

// Also runs when the focus leaves the zone box, so a missing semester, zone or zone table ends it
// without a message.
void CaricaValoriPerizia(TPraticaForm& f) {
  const QString semestre = SemestreApertoOMI(f);
  if (!SemestreCaricabileOMI(semestre)) return;
  db::Table* zone = f.tabella(QStringLiteral("TableOMIZONE"));
  const QString zona = zonaPratica(f);
  if (!zone || !zone->isActive() || zona.isEmpty()) return;
  // The zone chosen in the box, among the municipality's.
  QString comune;
  const int codice = zone->fieldIndex(QStringLiteral("CODICE"));
  const int codiceComune = zone->fieldIndex(QStringLiteral("CODICECOMUNE"));
  // Reads by row index, which leaves the table's current record where it is. The service needs the
  // municipality code along with the zone, and the zone row supplies it.
  for (int i = 0; i < zone->recordCount(); ++i)
    if (zone->valueAt(i, codice).toString() == zona) comune = zone->valueAt(i, codiceComune).toString();
  if (comune.isEmpty()) return;
  RisultatoQuotazioniOMI r;
  {
    Avanzamento a;
    r = CaricaQuotazioniOMI(CartellaSemestreOMI(semestre), sitoOMI(), zona, comune, semestre,
                            shared::ServiziAree::pratiche().webBrowserRovivOMI);
  }
  if (r.esito == EsitoQuotazioniOMI::Caricate) {
    // The order matters: the new rows are read, narrowed to the zone, and only then used to retype
    // the properties.
    f.TableOMIVALORI.refresh();
    f.TableOMIVALORI.setRange(QVariantList{zona}, QVariantList{zona});
    ritipizzaImmobili(f);
    return;
  }
  if (r.messaggio.isEmpty()) return;
  if (r.esito == EsitoQuotazioniOMI::ErroreTabella) return shared::MessaggioErrore(r.messaggio, r.dettaglio);
  shared::MostraMessaggio(r.messaggio);
}

bool ComunePerizia(const QString& nome, QString* codice, QString* provincia) {
  // Both results are emptied first, so a caller that ignores the return value never works with an
  // old code.
  codice->clear();
  provincia->clear();
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionSYSTEM.isOpen() || nome.trimmed().isEmpty()) return false;
  db::Query q(&m->SessionSYSTEM);
  q.setReadOnly(true);
  // Several municipalities may share a name over time. Rows without DATAFINE come first, then the
  // most recently ended: of one row still open and one closed in 2014, the open one is taken.
  q.setSql(QStringLiteral("SELECT CODICE, PROVINCIA FROM COMUNI WHERE UPPER(COMUNE) = UPPER(?) "
                          "ORDER BY CASE WHEN DATAFINE IS NULL THEN 0 ELSE 1 END, DATAFINE DESC"));
  q.addBind(nome.trimmed());
  if (!q.open() || q.eof()) return false;
  *codice = q.value(0).toString();
  *provincia = q.value(1).toString();
  // A row without a code counts as not found, even though its province has been filled in.
  return !codice->isEmpty();
}

// Computes without touching the tables. An office with minimum 1000, maximum 1400, 80 square
// metres and coefficient 1.1 gives (1000 + 1400) / 2 = 1200, then 1320 per square metre, and
// 105600 in all. If either catasto service is not set, `calcolato` stays false and the caller
// keeps the stored value.
ValoreOMI CalcolaValoreImmobileOMI(const DatiValoreOMI& d) {
  const shared::ServiziCatasto& omi = shared::ServiziAree::catasto();
  ValoreOMI v;
  if (!omi.coefficienteKOMI || !omi.valoreUnitarioOMI) return v;
  const QString categoria = d.categoria.trimmed().toUpper();
  // Group A counts as residential except A/10. Case and outer spaces do not matter: "a/2 " is
  // residential.
  v.residenziale = categoria.startsWith(QLatin1Char('A')) && categoria != QLatin1String("A/10");
  double unitario = (d.minimo + d.massimo) / 2;
  // For homes, K depends on floor and surface and places the unit value between minimum and
  // maximum; the rest use the plain average.
  if (v.residenziale) {
    v.k = omi.coefficienteKOMI(d.piano, d.superficie);
    unitario = omi.valoreUnitarioOMI(d.minimo, d.massimo, v.k);
  }
  // An empty field reads as 0 and means no correction, so it must not multiply the value down to
  // zero.
  if (d.coefficiente > 0) unitario *= d.coefficiente;
  // The 30% increase applies only while the state is NORMALE. When applicaStatoOttimo has switched
  // the property to the OTTIMO quotation, the higher prices already count the new building and no
  // increase is added.
  const bool nuova = d.nuovaCostruzione && d.stato.trimmed().toUpper() == QLatin1String("NORMALE");
  v.valore = d.superficie * unitario * (nuova ? 1.3 : 1);
  v.calcolato = true;
  return v;
}

namespace {

// A new building takes the zone's "OTTIMO" quotation of its type, when there is one.
void applicaStatoOttimo(TPraticaForm& f) {
  db::Table& t = f.TableIMMOBILI;
  db::Table& valori = f.TableOMIVALORI;
  if (!t.value(QStringLiteral("OMINUOVACOSTRUZIONE")).toBool() || !valori.isActive()) return;
  const QString descrizione = t.value(QStringLiteral("OMITIPOLOGIA")).toString();
  if (descrizione.trimmed().isEmpty()) return;
  const QString tipo = NumeroTipologiaOMI(descrizione);
  const QString zona = zonaPratica(f);
  // Without an OTTIMO quotation the loop ends and the property keeps its state and prices.
  // Otherwise the record is left in edit with the new ones, and posting is up to the caller.
  for (const QString& stato : StatiOMI(valori, zona, tipo)) {
    if (stato.compare(QLatin1String("OTTIMO"), Qt::CaseInsensitive) != 0) continue;
    if (!valori.locate(QStringLiteral("IDTIPOLOGIA;STATO"), {tipo, stato})) return;
    if (!t.edit()) return;
    t.setValue(QStringLiteral("OMISTATO"), stato);
    t.setValue(QStringLiteral("OMIVALMIN"), valori.value(QStringLiteral("MIN")));
    t.setValue(QStringLiteral("OMIVALMAX"), valori.value(QStringLiteral("MAX")));
    return;
  }
}

}  // namespace

// For a change of municipality: the zone list follows it, and the values drawn from the former
// zones go back to 0.
void AggiornaZoneOMI(TPraticaForm& f) {
  rangeZone(f);
  azzeraValoriImmobili(f);
}

void CalcolaValoreOMI(TPraticaForm& f, const QString& campo) {
  db::Table& t = f.TableIMMOBILI;
  if (!ScriviPeriziaConsentito(f) || !t.isActive() || t.isEmpty() || t.isReadOnly()) return;
  // Comes before the fields are read, because it may replace the state, minimum and maximum used
  // in the calculation.
  if (campo == QLatin1String("OMINUOVACOSTRUZIONE")) applicaStatoOttimo(f);
  // A property without a floor keeps its value.
  const QVariant piano = t.value(QStringLiteral("OMIPIANO"));
  if (piano.isNull() || piano.toString().trimmed().isEmpty()) return;
  DatiValoreOMI d;
  d.categoria = t.value(QStringLiteral("CATEGORIA")).toString();
  d.piano = piano.toString().trimmed().toInt();
  d.superficie = t.value(QStringLiteral("OMISUPMQ")).toDouble();
  d.minimo = t.value(QStringLiteral("OMIVALMIN")).toDouble();
  d.massimo = t.value(QStringLiteral("OMIVALMAX")).toDouble();
  d.coefficiente = t.value(QStringLiteral("OMICOEFFCORRETTIVO")).toDouble();
  d.nuovaCostruzione = t.value(QStringLiteral("OMINUOVACOSTRUZIONE")).toBool();
  d.stato = t.value(QStringLiteral("OMISTATO")).toString();
  const ValoreOMI v = CalcolaValoreImmobileOMI(d);
  if (!v.calcolato) return;
  // The record may already be in edit after applicaStatoOttimo; a new edit is opened only from
  // browse.
  if (t.state() == db::DataSetState::Browse && !t.edit()) return;
  // K is written for residential properties alone; the others keep whatever the field holds.
  if (v.residenziale) t.setValue(QStringLiteral("OMIFATTOREK"), v.k);
  t.setValue(QStringLiteral("OMIVALORE"), v.valore);
  // The form runs this after a post: the computed figures are posted in turn.
  t.post();
}

// One set of options shared by the whole program, returned by reference: a change made through it
// applies to the zone loads that follow.
net::OpzioniTls& TlsConsultazioneOMI() {
  static net::OpzioniTls t;
  return t;
}

// The names are the link with the form's wiring, so renaming one here breaks whatever asks for it.
// The lambdas drop the field name passed to each routine; CalcolaValoreOMI is registered directly
// because it needs that name.
void registraRoutinePerizia() {
  using C = CablaggioPratica;
  C::registraRoutine(QStringLiteral("InstallaPerizia"), [](TPraticaForm& f, const QString&) { installa(f); });
  C::registraRoutine(QStringLiteral("ChiudiSemestreStima"), [](TPraticaForm& f, const QString&) { ChiudiSemestreStima(f); });
  C::registraRoutine(QStringLiteral("CaricaZoneOMI"), [](TPraticaForm& f, const QString&) { CaricaZonePerizia(f); });
  C::registraRoutine(QStringLiteral("NuovoSemestreOMI"), [](TPraticaForm& f, const QString&) { NuovoSemestrePerizia(f); });
  C::registraRoutine(QStringLiteral("CaricaValoriOMI"), [](TPraticaForm& f, const QString&) { CaricaValoriPerizia(f); });
  C::registraRoutine(QStringLiteral("PreparaPaginaPerizia"), [](TPraticaForm& f, const QString&) { PreparaPaginaPerizia(f); });
  C::registraRoutine(QStringLiteral("CalcolaValoreOMI"), CalcolaValoreOMI);
  C::registraRoutine(QStringLiteral("AggiornaZoneOMI"), [](TPraticaForm& f, const QString&) { AggiornaZoneOMI(f); });
}

}  // namespace practices
