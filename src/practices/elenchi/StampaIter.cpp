/*
 * Prints the steps of one practice as a portrait A4 document, from a small dialog of options. The
 * data are read into memory first, then grouped by parent, and the body walks that tree: a heading
 * for each first-level step, bullets for its descendants, and below them the boxes of expenses and
 * documents. Rows with an empty type are steps; rows with a type are items attached to a step and
 * appear only in those boxes. The reading, the user's line and the PDF writing are free functions,
 * so they work without the dialog.
 */
#include "practices/elenchi/StampaIter.h"

#include "platform/db/Query.h"
#include "practices/elenchi/PaginaStampa.h"
#include "practices/elenchi/StampaElenchiPratiche.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSet>
#include <algorithm>
#include <functional>

namespace practices {

namespace {

QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Keeps references to the data and options and pointers into d.righe, so both must outlive the
// object and the rows must not be added to or moved while it is in use.
class Iter {
 public:
  Iter(const DatiIter& d, const OpzioniStampaIter& o) : d_(d), o_(o) {
    // Rows keep their reading order within each parent, so the sort of the query is also the order
    // on paper.
    for (const RigaIterStampa& r : d.righe) figli_[r.padre].append(&r);
  }

  void nuovaPagina(report::Report& p) {
    // The heading is set in size 6, and bold and italics are cleared first so that no style
    // carries over from the page before.
    p.setFont(QStringLiteral("Arial"), 6);
    p.setGrassetto(false);
    p.setCorsivo(false);
    p.inizio();
    DueMetaPagina(p, report::BordoInferiore,
                  o_.descrizionePratica.isEmpty() ? QStringLiteral("ITER DELLA PRATICA")
                                                  : QStringLiteral("ITER DELLA PRATICA (") + o_.descrizionePratica + QLatin1Char(')'),
                  o_.intestazione);
    PiePaginaNumerata(p);
    // Back to the body's size. corpo can therefore break the page at any point and go on in size
    // 10.
    p.setDimensioneFont(10);
    p.inizio();
    p.nuovaRiga(2);
  }

  void corpo(report::Report& p) {
    const double ml = p.margineSinistro();
    // First-level rows hang from the practice's number with its sign changed: for practice 57 they
    // have parent -57. This keeps them apart from rows whose parent is another row's positive id.
    const QVector<const RigaIterStampa*> primi = figli_[-d_.pratica];
    const bool diretti = std::any_of(primi.cbegin(), primi.cend(), [](const RigaIterStampa* r) { return !r->tipo.isEmpty(); });
    // Expenses booked on the practice itself, not on a step, come before the first heading.
    if (o_.spesePrestazioni && diretti) spese(p, -d_.pratica, ml + 5);
    for (const RigaIterStampa* passo : primi) {
      if (!passo->tipo.isEmpty()) continue;
      QVector<const RigaIterStampa*> ramo;
      // A new set for each first-level step, so the loop check applies within one branch.
      QSet<qint64> visti;
      raccogli(passo, ramo, visti);
      // Keeps a heading from being left alone at the foot of the page.
      if (p.righeRimaste() < 3) p.nuovaPagina();
      p.cancellaColonne();
      p.aggiungiColonna(ml, report::Allineamento::Sinistra, p.larghezzaStampabile(), -1, report::NessunBordo, 12);
      p.stampaColonna(passo->descrizione);
      p.nuovaRiga(2);
      if (o_.spesePrestazioni) spese(p, passo->id, ml + 5);
      for (const RigaIterStampa* r : ramo) {
        // The branch begins with the step itself, already printed as the heading; typed rows are
        // left to the boxes. All levels below the step share one indent.
        if (r == passo || !r->tipo.isEmpty()) continue;
        const QString utente = o_.utente ? TestoUtenteIter(*r, d_.utenti) : QString();
        // The user's line takes one more row, so four must be left instead of three to keep it on
        // the same page as its description.
        if (p.righeRimaste() < (utente.isEmpty() ? 3 : 4)) p.nuovaPagina();
        p.cancellaColonne();
        p.aggiungiColonna(ml + 5, report::Allineamento::Sinistra, p.larghezzaStampabile() - 10, 0);
        p.stampaColonna(QStringLiteral("• ") + r->descrizione);
        if (!utente.isEmpty()) {
          p.nuovaRiga();
          p.setCorsivo(true);
          p.setDimensioneFont(8);
          // Goes back to the first column so that the user's line starts under the description.
          p.primaColonna();
          p.stampaColonna(QStringLiteral("   ") + utente);
          p.setCorsivo(false);
          p.setDimensioneFont(10);
        }
        p.nuovaRiga(2);
        if (o_.spesePrestazioni) spese(p, r->id, ml + 10);
        if (o_.documenti) documenti(p, r->id, ml + 10);
      }
      p.nuovaRiga();
    }
  }

 private:
  // The node first, then each child followed by its own descendants.
  void raccogli(const RigaIterStampa* r, QVector<const RigaIterStampa*>& ramo, QSet<qint64>& visti) const {
    if (visti.contains(r->id)) return;  // a loop in damaged data
    visti.insert(r->id);
    // With 10 as parent of 11 and 12, and 11 as parent of 13, the order is 10, 11, 13, 12.
    ramo.append(r);
    for (const RigaIterStampa* f : figli_.value(r->id)) raccogli(f, ramo, visti);
  }

  // Prints the children of padre accepted by scelta, under a title that is written only when the
  // first match turns up; without matches nothing is printed, not even a blank row.
  void elenco(report::Report& p, qint64 padre, double x, const QString& titolo, const std::function<bool(const QString&)>& scelta,
              bool conImporto) {
    bool stampato = false;
    for (const RigaIterStampa* r : figli_.value(padre)) {
      if (!scelta(r->tipo)) continue;
      if (!stampato) {
        if (p.righeRimaste() < 3) p.nuovaPagina();
        p.stampaSinistra(titolo, x);
        p.nuovaRiga();
        stampato = true;
      }
      // Tested again for each item, so a long list can run on to the next page; the title is not
      // repeated there.
      if (p.righeRimaste() < 3) p.nuovaPagina();
      QString t = QStringLiteral("- ") + r->descrizione;
      // An amount that rounds to zero at two decimals, such as 0.004, is left out and only the
      // description is printed.
      if (conImporto && shared::Arrotonda(2, r->totale) != 0) t += QStringLiteral(" € ") + shared::FormattaNumero(2, false, r->totale);
      p.stampaSinistra(t, x + 5);
      p.nuovaRiga();
    }
    if (stampato) p.nuovaRiga();
  }

  void spese(report::Report& p, qint64 padre, double x) {
    elenco(
        p, padre, x, QStringLiteral("• Spese e prestazioni"),
        [](const QString& t) { return t == QLatin1String("2") || t == QLatin1String("3") || t == QLatin1String("4"); }, true);
  }
  // Documents only: the expenses and services have their own box, and its right.
  void documenti(report::Report& p, qint64 padre, double x) {
    elenco(p, padre, x, QStringLiteral("• Documenti"), [](const QString& t) { return t == QLatin1String("1"); }, false);
  }

  const DatiIter& d_;
  const OpzioniStampaIter& o_;
  QHash<qint64, QVector<const RigaIterStampa*>> figli_;
};

}  // namespace

// Clears *d before reading. When either query fails it returns false with the reason in errore,
// and *d may then hold only part of the data.
bool LeggiDatiIter(db::Session& s, qint64 pratica, DatiIter* d, QString* errore) {
  *d = {};
  d->pratica = pratica;
  db::Query u(&s);
  u.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = ?"));
  u.addBind(QStringLiteral("SI"));
  if (!u.open(errore)) return false;
  // Maps each user's code to the login, for TestoUtenteIter to look up.
  for (; !u.eof(); u.next()) d->utenti.insert(u.value(0).toLongLong(), u.value(1).toString());
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, DESCRIZIONE, TIPODSP, TOTALE, ASSEGNATOA, DATASCADENZA, FATTODA, FATTOIL "
                          "FROM ITER WHERE IDPRATICA = ? ORDER BY PADRE, ORDINE, IDUNICO"));
  q.addBind(pratica);
  if (!q.open(errore)) return false;
  // The values follow the field order of the row struct, not that of the query: column 7 is stored
  // before column 6. The type is trimmed, so a blank-padded code still equals "1", and one made of
  // blanks counts as empty, that is, as a step.
  for (; !q.eof(); q.next())
    d->righe.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString().trimmed(),
                     q.value(4).toDouble(), q.value(5).toLongLong(), q.value(7).toLongLong(), q.value(6).toDate(),
                     q.value(8).toDate()});
  return true;
}

// Whoever did the step takes precedence over whoever it was assigned to. A code that is not among
// the users gives no text, and corpo then prints no line for it.
QString TestoUtenteIter(const RigaIterStampa& r, const QHash<qint64, QString>& utenti) {
  if (utenti.contains(r.fattoDa))
    return QStringLiteral("FATTO DA ") + utenti.value(r.fattoDa) + QStringLiteral(" IL ") + data(r.fattoIl);
  if (utenti.contains(r.assegnatoA))
    return QStringLiteral("ASSEGNATO A ") + utenti.value(r.assegnatoA) + QStringLiteral(" SCADE IL ") + data(r.scadenza);
  return {};
}

bool StampaIterPdf(const DatiIter& d, const OpzioniStampaIter& o, const QString& file, QString* errore) {
  // A local is enough: the callbacks refer to it only while StampaA4Pdf is running.
  Iter iter(d, o);
  return StampaA4Pdf(QPageLayout::Portrait, QStringLiteral("Iter della pratica"),
                     {[&iter](report::Report& x) { iter.nuovaPagina(x); }, [&iter](report::Report& x) { iter.corpo(x); }, {}}, file,
                     errore);
}

TStampaIterForm::TStampaIterForm(qint64 pratica, const QString& descrizionePratica, QWidget* parent)
    : QDialog(parent), pratica_(pratica), descrizione_(descrizionePratica) {
  setObjectName(QStringLiteral("TStampaIterForm"));
  setWindowTitle(QStringLiteral("Stampa iter della pratica"));
  auto* l = new QVBoxLayout(this);
  auto casella = [&](const char* nome, const char* testo, bool spuntata) {
    auto* c = new QCheckBox(QString::fromUtf8(testo), this);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(spuntata);
    l->addWidget(c);
    return c;
  };
  cxCheckBoxDOCUMENTI = casella("cxCheckBoxDOCUMENTI", " Stampa dei documenti", false);
  cxCheckBoxSPESEPREST = casella("cxCheckBoxSPESEPREST", " Stampa delle spese e prestazioni", false);
  // Amounts of services are for those with full rights on booking them.
  cxCheckBoxSPESEPREST->setEnabled(shared::UtenteAbilitato(13, 7));
  cxCheckBoxUTENTE = casella("cxCheckBoxUTENTE", " Stampa dell'utente incaricato", true);
  l->addLayout(PulsantiStampaChiudi(this, ButtonSTAMPA, ButtonCHIUDI));
  connect(ButtonSTAMPA, &QPushButton::clicked, this, [this] { ButtonSTAMPAClick(); });
}

QString TStampaIterForm::ButtonSTAMPAClick() {
  db::Session* s = shared::SessioneDati();
  if (!s) return {};
  OpzioniStampaIter o;
  o.documenti = cxCheckBoxDOCUMENTI->isChecked();
  // A disabled box counts as unticked, so the amounts stay out for a user without the right even
  // if the box were ticked by code.
  o.spesePrestazioni = cxCheckBoxSPESEPREST->isEnabled() && cxCheckBoxSPESEPREST->isChecked();
  o.utente = cxCheckBoxUTENTE->isChecked();
  o.descrizionePratica = descrizione_;
  o.intestazione = IntestazioneStudio();
  DatiIter d;
  QString errore;
  // Read before a file is made, so a database error leaves no empty PDF behind.
  if (!LeggiDatiIter(*s, pratica_, &d, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere l'iter della pratica"), errore);
    return {};
  }
  const QString file = ScriviEApriPdf(
      QStringLiteral("Iter della pratica"), [&](const QString& f, QString* e) { return StampaIterPdf(d, o, f, e); },
      QStringLiteral("Non è stato possibile scrivere la stampa dell'iter"));
  // An empty name means that nothing was written; the dialog then stays open for another try.
  if (!file.isEmpty()) accept();
  return file;
}

void EseguiStampaIter(QWidget* praticaForm) {
  auto* f = qobject_cast<TPraticaForm*>(praticaForm);
  if (!f) return;
  // LeggiDatiIter queries the database, not the form's data set, so a row still being edited must
  // be posted first or its changes would be absent from the print.
  if (f->TableITER.isActive() && f->TableITER.state() != db::DataSetState::Browse) f->TableITER.post();
  const QString descrizione =
      f->TablePRATICHE.isActive() && !f->TablePRATICHE.isEmpty() ? f->TablePRATICHE.value(QStringLiteral("DESCRIZIONEBREVE")).toString() : QString();
  TStampaIterForm d(f->nIDPratica(), descrizione, f->window());
  d.exec();
}

}  // namespace practices
