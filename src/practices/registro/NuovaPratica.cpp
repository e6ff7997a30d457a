/*
 * Creates a practice from a type template, and runs the two-page wizard that collects its data.
 * The first page picks a type from a tree; entering the second loads that type's steps and
 * proposes an archive number; finishing packs the fields into a DatiNuovaPratica for
 * CreaNuovaPratica. That function writes the practice, the extra rows its type calls for and a
 * three-level copy of the step templates, all in one transaction. Until then the choices live in
 * the WizardNuovaPratica that the pages share, and the second page relies on the first having a
 * current item.
 */
#include "practices/registro/NuovaPratica.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/registro/OperazioniRegistro.h"
#include "practices/registro/Scrittura.h"
#include "practices/routines/ArchivioPratica.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/moduli/LegamiCampi.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QFormLayout>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWizard>
#include <functional>

namespace practices {

namespace {

// Proposal and real assignment must name the same counter, or the number shown would come from a
// different sequence than the one written.
const QString kContatore = QStringLiteral("PRATICHE");

QString formatoArchivio(db::Session& dati) {
  return db::scalar(dati, QStringLiteral("SELECT FORMATOARCHIVIOPRATICA FROM IMPOSTAZIONI")).toString().trimmed();
}

// Children of a template, in their order.
QList<QVariantList> figliModello(db::Session& dati, qint64 modello, const QString& campi, int colonne) {
  // IDUNICO is put before the requested fields, hence colonne + 1: in each row index 0 is the
  // template's own key, used to go one level down, and the requested fields start at 1.
  return LeggiRighe(dati, QStringLiteral("SELECT IDUNICO, %1 FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = ? ORDER BY ORDINE, IDUNICO").arg(campi),
                    {modello}, colonne + 1);
}

}  // namespace

// Builds the number to show from the archive format and the year of the date. It differs from
// NuovoArchivioPratica only in the counter function handed over, so both give the same layout.
QString PropostaArchivioPratica(db::Session& dati, const QDate& data) {
  return ComponiNumeroArchivio(formatoArchivio(dati), data.year(), [&] { return ProssimoContatoreProposto(dati, kContatore); });
}

// Used while the practice is being written, inside the transaction of CreaNuovaPratica, not for
// display.
QString NuovoArchivioPratica(db::Session& dati, const QDate& data) {
  return ComponiNumeroArchivio(formatoArchivio(dati), data.year(), [&] { return ProssimoContatore(dati, kContatore); });
}

// Returns the new practice's key, or 0 with the reason in errore when the caller passed one. The
// name and the type are checked before the transaction opens, and the commit is the last step, so
// a failure at any insert returns with nothing committed.
qint64 CreaNuovaPratica(db::Session& dati, const DatiNuovaPratica& d, QString* errore) {
  QString e;
  // An empty reason means that a database call failed and left its text in e; a written reason
  // takes precedence over e.
  auto fallita = [&](const QString& perche) {
    if (errore) *errore = perche.isEmpty() ? e : perche;
    return qint64(0);
  };
  if (d.nome.trimmed().isEmpty()) return fallita(QStringLiteral("Il nome della nuova pratica è obbligatorio."));
  const QList<QVariantList> tipo = LeggiRighe(
      dati, QStringLiteral("SELECT DESCRIZIONE, CODICETIPOLOGIA, PRATICAEDILIZIA, DESCRIZIONETIPOLOGIA, TIPOPRATICAEDILIZIA, DIA "
                           "FROM TIPOLOGIEPRATICHE WHERE IDUNICO = ?"),
      {d.tipologia}, 6);
  if (tipo.isEmpty()) return fallita(QStringLiteral("La tipologia di pratica scelta non esiste più."));
  const QVariantList& t = tipo.first();
  const int codice = t.at(1).toInt();
  db::Transaction nuova(dati, QStringLiteral("Nuova pratica"));
  if (!nuova.ok()) return fallita(QStringLiteral("Non è stato possibile aprire la transazione."));
  // An untouched proposal is replaced by a number drawn now, so the practice may get a different
  // one from what the user saw. A number the user typed is kept, apart from outer spaces.
  const QString archivio = d.archivioProposto ? NuovoArchivioPratica(dati, d.apertura) : d.archivio.trimmed();
  if (archivio.isEmpty()) return fallita(QStringLiteral("Non è stato possibile assegnare il numero di archivio della pratica."));
  const qint64 id = InserisciRiga(dati,
                                  QStringLiteral("INSERT INTO PRATICHE (DATAAPERTURA, DESCRIZIONEBREVE, STATO, CURATADA, TIPO, "
                                                 "ARCHIVIOPRATICA, VALUTAIMPORTI, METODOSTIMA) VALUES (?, ?, '1', ?, ?, ?, 'Euro', '1')"),
                                  {d.apertura, d.nome.trimmed(), d.utente, codice, archivio}, &e);
  if (id <= 0) return fallita({});
  // The flags of the type decide the extra rows. A building type gets one PRATICHEEDILIZIE row,
  // and if its DIA flag is set too, that row receives a copy of the whole TIPIINTERVENTIDIA list,
  // keyed by the row's new id rather than by the practice.
  if (t.at(2).toBool()) {
    const qint64 edilizia = InserisciRiga(
        dati, QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA, ORDINE, DESCRIZIONE, DESCRIZIONEPRATEDILIZIA, "
                             "TIPOPRATICAEDILIZIA, DIA) VALUES (?, 1, ?, ?, ?, ?)"),
        {id, t.at(0), t.at(3), t.at(4).toString(), t.at(5).toBool()}, &e);
    if (edilizia <= 0) return fallita({});
    if (t.at(5).toBool() &&
        !dati.execute(QStringLiteral("INSERT INTO INTERVENTIDIA (IDPRATICAEDILIZIA, DESCRIZIONE, SELEZIONATO) "
                                     "SELECT ?, DESCRIZIONE, SELEZIONATO FROM TIPIINTERVENTIDIA ORDER BY IDUNICO"),
                      {edilizia}, &e))
      return fallita({});
  }
  // The type's code, also stored in the practice's TIPO, selects these rows: -1 adds a rental with
  // preset terms, -2 and -6 add a succession, and other codes add neither.
  if (codice == -1 &&
      InserisciRiga(dati,
                    QStringLiteral("INSERT INTO AFFITTI (IDPRATICA, TIPOCONTRATTO, TIPORATE, NATURAATTO, SOGGETTOIVA, "
                                   "ALIQUOTAREGISTRO, IMPTS, NUMCOPIE) VALUES (?, 'ABITATIVO', 'mensili', 'CONTRATTO DI LOCAZIONE', ?, 2, 3.72, 1)"),
                    {id, false}, &e) <= 0)
    return fallita({});
  if ((codice == -2 || codice == -6) &&
      InserisciRiga(dati, QStringLiteral("INSERT INTO SUCCESSIONI (IDPRATICA, TIPODICHIARAZIONE) VALUES (?, '1')"), {id}, &e) <= 0)
    return fallita({});

  // The ticked templates whose template still exists, numbered without gaps.
  const QList<QVariantList> proposti = LeggiRighe(
      dati, QStringLiteral("SELECT A.IDUNICO, A.DESCRIZIONE, A.PREVENTIVOSPESE, A.PREVENTIVOPRESTAZIONI, A.TOTALE, "
                           "T.IDUNICO, T.SELECTED "
                           "FROM TIPOLOGIEPRATICHE T JOIN TIPOLOGIEADEMPIMENTI A ON A.IDUNICO = T.IDADEMPIMENTO "
                           "WHERE T.PADRE = ? AND T.IDADEMPIMENTO > 0 ORDER BY T.ORDINE, T.IDUNICO"),
      {d.tipologia}, 7);
  int n = 0;
  for (const QVariantList& a : proposti) {
    // A list in scelti has the last word, even an empty one, which creates no steps. Without a
    // list the template's SELECTED decides, and null counts as ticked. The match is on the type's
    // row, index 5, not on the step template at index 0.
    const bool scelto = d.scelti ? d.scelti->contains(a.at(5).toLongLong()) : a.at(6).isNull() || a.at(6).toBool();
    if (!scelto) continue;
    const qint64 passo = InserisciRiga(
        dati, QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI, TOTALE, "
                             "IDPRATICA) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {-id, ++n, a.at(1), a.at(2), a.at(3), a.at(4), id}, &e);
    if (passo <= 0) return fallita({});
    // Numbering restarts at 1 under each parent, here and for k below. The copy stops at the third
    // level: templates nested deeper are not read.
    int r = 0;
    for (const QVariantList& b :
         figliModello(dati, a.at(0).toLongLong(), QStringLiteral("DESCRIZIONE, UFFICIO, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI, TOTALE"), 5)) {
      const qint64 incombenza = InserisciRiga(
          dati, QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, UFFICIO, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI, "
                               "TOTALE, IDPRATICA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
          {passo, ++r, b.at(1), b.at(2), b.at(3), b.at(4), b.at(5), id}, &e);
      if (incombenza <= 0) return fallita({});
      int k = 0;
      for (const QVariantList& c : figliModello(
               dati, b.at(0).toLongLong(),
               QStringLiteral("DESCRIZIONE, TIPODSP, MODELLODSP, NUMEROCOPIE, UNITA, QUANTITA, UNITARIO, TOTALE"), 8)) {
        if (InserisciRiga(dati,
                          QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, TIPODSP, MODELLODSP, NUMEROCOPIE, UNITA, "
                                         "QUANTITA, UNITARIO, TOTALE, IDPRATICA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {incombenza, ++k, c.at(1), c.at(2), c.at(3), c.at(4), c.at(5), c.at(6), c.at(7), c.at(8), id}, &e) <= 0)
          return fallita({});
      }
    }
  }
  // A client key of 0 or less creates the practice without a party; otherwise the client is
  // entered as signatory.
  if (d.cliente > 0 &&
      InserisciRiga(dati, QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, FIRMATARIO) VALUES (?, ?, ?)"),
                    {id, d.cliente, true}, &e) <= 0)
    return fallita({});
  if (!nuova.commit(&e)) return fallita({});
  return id;
}

namespace {

// A wizard page whose "Avanti >" or "Fine" follows a rule of the wizard's.
class PaginaNuovaPratica : public QWizardPage {
 public:
  // Either rule may be left unset, and the page then counts as complete and valid. The first page
  // sets only completa.
  std::function<bool()> completa;
  std::function<bool()> valida;
  bool isComplete() const override { return completa ? completa() : true; }
  bool validatePage() override { return valida ? valida() : true; }
  // QWizard asks isComplete again only when this signal arrives, so each input that completa reads
  // has to lead here, or the button would keep its old state.
  void aggiorna() { Q_EMIT completeChanged(); }
};

// The new-practice wizard: the type's page, the steps' page, and the writing on "Fine".
struct WizardNuovaPratica {
  QWizard& w;
  db::Session& dati;
  PaginaNuovaPratica *p1 = nullptr, *p2 = nullptr;
  QTreeWidget* albero = nullptr;
  QGroupBox* gruppo = nullptr;
  QListWidget* modelli = nullptr;
  QLineEdit *nome = nullptr, *archivio = nullptr;
  // The archive number as last proposed; scrivi compares the box with it to tell whether the user
  // changed it.
  QString proposta;
  qint64 tipologia = 0;
  // True while the list is being filled, so that those changes are not taken for the user's ticks.
  bool caricando = false;
  QHash<qint64, bool> spunte;  // the ticks changed in this run, by template row
  // Stays -1 until a practice is written, so a cancelled wizard returns -1.
  qint64 risultato = -1;

  void paginaTipologia();
  void caricaTipologie();
  void paginaAdempimenti();
  void caricaAdempimenti();
  bool scrivi(qint64 cliente, qint64 utente);
};

void WizardNuovaPratica::paginaTipologia() {
  p1 = new PaginaNuovaPratica;
  p1->setObjectName(QStringLiteral("TabSheetTIPOLOGIA"));
  p1->setTitle(QStringLiteral("Selezione tipologia di riferimento"));
  p1->setSubTitle(QStringLiteral("Selezionare una tipologia di pratica dall'elenco sottostante, al fine di predisporre il "
                                 "relativo iter e la documentazione necessaria."));
  albero = new QTreeWidget(p1);
  albero->setObjectName(QStringLiteral("TreeListTIPOLOGIE"));
  albero->setHeaderHidden(true);
  (new QVBoxLayout(p1))->addWidget(albero);
  caricaTipologie();
  // A category at the root cannot be chosen.
  p1->completa = [t = albero] { return t->currentItem() && t->currentItem()->parent(); };
  QObject::connect(albero, &QTreeWidget::currentItemChanged, p1, [p = p1] { p->aggiorna(); });
  w.addPage(p1);
}

// Loads only categories and types; rows that link a step template are left for the second page.
void WizardNuovaPratica::caricaTipologie() {
  QHash<qint64, QTreeWidgetItem*> voci;
  // Parents may come after their children in key order: place each once its parent is there.
  QList<QVariantList> restanti = LeggiRighe(
      dati, QStringLiteral("SELECT IDUNICO, PADRE, DESCRIZIONE FROM TIPOLOGIEPRATICHE WHERE IDADEMPIMENTO IS NULL OR "
                           "IDADEMPIMENTO = 0 ORDER BY PADRE, ORDINE, IDUNICO"),
      {}, 3);
  // Repeats passes until one places nothing. With 9 under the root, 4 under 6 and 6 under 9, the
  // rows come sorted by parent as 9, 4, 6: the first pass places 9 and 6, the second places 4.
  // Rows whose parent never appears stay out of the tree, and the aggiunto test is what ends the
  // loop for them.
  for (bool aggiunto = true; aggiunto && !restanti.isEmpty();) {
    aggiunto = false;
    for (auto it = restanti.begin(); it != restanti.end();) {
      const qint64 p = it->at(1).toLongLong();
      QTreeWidgetItem* genitore = voci.value(p);
      if (p != 0 && !genitore) {
        ++it;
        continue;
      }
      auto* v = genitore ? new QTreeWidgetItem(genitore, {it->at(2).toString()}) : new QTreeWidgetItem(albero, {it->at(2).toString()});
      v->setData(0, Qt::UserRole, it->at(0));
      voci.insert(it->at(0).toLongLong(), v);
      it = restanti.erase(it);
      aggiunto = true;
    }
  }
  albero->expandAll();
}

void WizardNuovaPratica::paginaAdempimenti() {
  p2 = new PaginaNuovaPratica;
  p2->setObjectName(QStringLiteral("TabSheetADEMPIMENTI"));
  p2->setTitle(QStringLiteral("Selezione adempimenti"));
  p2->setSubTitle(QStringLiteral("Selezionare tutti gli adempimenti previsti per la pratica in fase di creazione"));
  auto* l2 = new QVBoxLayout(p2);
  gruppo = new QGroupBox(p2);
  gruppo->setObjectName(QStringLiteral("GroupBoxADEMPIMENTI"));
  modelli = new QListWidget(gruppo);
  modelli->setObjectName(QStringLiteral("GridADEMPIMENTI"));
  (new QVBoxLayout(gruppo))->addWidget(modelli);
  l2->addWidget(gruppo, 1);
  auto* modulo = new QFormLayout;
  nome = new QLineEdit(p2);
  nome->setObjectName(QStringLiteral("EditNOME"));
  archivio = new QLineEdit(p2);
  archivio->setObjectName(QStringLiteral("EditARCHIVIO"));
  // Unbound editors, yet saved into the practice's text fields: their widths are the limits.
  shared::LimitaLunghezzaTesto(nome, shared::LarghezzaCampo(dati, QStringLiteral("PRATICHE"), QStringLiteral("DESCRIZIONEBREVE")));
  shared::LimitaLunghezzaTesto(archivio, shared::LarghezzaCampo(dati, QStringLiteral("PRATICHE"), QStringLiteral("ARCHIVIOPRATICA")));
  modulo->addRow(QStringLiteral("Nome della nuova pratica:"), nome);
  modulo->addRow(QStringLiteral("N° archivio:"), archivio);
  l2->addLayout(modulo);
  // Both texts are required, and blanks alone do not count. The two connections below re-evaluate
  // this as the user types.
  p2->completa = [n = nome, a = archivio] { return !n->text().trimmed().isEmpty() && !a->text().trimmed().isEmpty(); };
  QObject::connect(nome, &QLineEdit::textChanged, p2, [p = p2] { p->aggiorna(); });
  QObject::connect(archivio, &QLineEdit::textChanged, p2, [p = p2] { p->aggiorna(); });
  p2->setFinalPage(true);
  w.addPage(p2);
  // The ticks live in the wizard: choosing writes nothing until "Fine" writes the practice.
  QObject::connect(modelli, &QListWidget::itemChanged, &w, [this](QListWidgetItem* v) {
    if (!caricando) spunte.insert(v->data(Qt::UserRole).toLongLong(), v->checkState() == Qt::Checked);
  });
}

// On reaching the steps' page: the chosen type's steps, each opening with every one
// ticked (or as left in this run), and a proposed archive number.
void WizardNuovaPratica::caricaAdempimenti() {
  // Needs a current item, which the caller checks. The key is kept in tipologia because scrivi
  // reads it from there, so this must have run before finishing.
  tipologia = albero->currentItem()->data(0, Qt::UserRole).toLongLong();
  gruppo->setTitle(QLatin1Char(' ') + albero->currentItem()->text(0) + QLatin1Char(' '));
  // Only a proposal: the number is drawn when the practice is written.
  proposta = PropostaArchivioPratica(dati, shared::Oggi());
  // Runs at each entry to the page, so going back and forward puts the proposal in this box again,
  // while the name is left as typed.
  archivio->setText(proposta);
  // Setting data on an item already in the list emits itemChanged. Without this guard the first
  // setData would record the row as unticked in spunte, and the lookup further down would then
  // open it unticked instead of ticked.
  caricando = true;
  modelli->clear();
  for (const QVariantList& r :
       LeggiRighe(dati, QStringLiteral("SELECT T.IDUNICO, COALESCE(A.DESCRIZIONE, T.DESCRIZIONE) FROM TIPOLOGIEPRATICHE T "
                                       "LEFT JOIN TIPOLOGIEADEMPIMENTI A ON A.IDUNICO = T.IDADEMPIMENTO "
                                       "WHERE T.PADRE = ? AND T.IDADEMPIMENTO > 0 ORDER BY T.ORDINE, T.IDUNICO"),
                  {tipologia}, 2)) {
    auto* v = new QListWidgetItem(r.at(1).toString(), modelli);
    v->setData(Qt::UserRole, r.at(0));
    v->setFlags(v->flags() | Qt::ItemIsUserCheckable);
    const qint64 k = r.at(0).toLongLong();
    v->setCheckState(spunte.value(k, true) ? Qt::Checked : Qt::Unchecked);
  }
  caricando = false;
}

// Gathers the page into a DatiNuovaPratica and writes it. The return value becomes that of
// validatePage, so false keeps the wizard on the page.
bool WizardNuovaPratica::scrivi(qint64 cliente, qint64 utente) {
  DatiNuovaPratica d;
  d.tipologia = tipologia;
  d.nome = nome->text();
  d.archivio = archivio->text();
  d.archivioProposto = archivio->text().trimmed() == proposta.trimmed();
  d.cliente = cliente;
  d.utente = utente;
  d.apertura = shared::Oggi();
  // The list is created before any tick is read: with everything unticked it is present but empty,
  // which means no steps, whereas an absent list would bring back the template's defaults.
  d.scelti.emplace();
  for (int i = 0; i < modelli->count(); ++i)
    if (modelli->item(i)->checkState() == Qt::Checked) d.scelti->append(modelli->item(i)->data(Qt::UserRole).toLongLong());
  QString errore;
  const qint64 id = CreaNuovaPratica(dati, d, &errore);
  if (id <= 0) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile creare la pratica"), errore);
    return false;
  }
  risultato = id;
  return true;
}

}  // namespace

// Returns the new practice's key, or -1 when there is no main form, no type to choose, or the user
// cancels.
qint64 EseguiNuovaPratica(qint64 nIDCliente, QWidget* padre) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return -1;
  db::Session& dati = m->SessionDATA;
  // Without a practice type the tree would be empty and "Avanti >" never enabled.
  if (db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE WHERE PADRE > 0 AND "
                                      "(IDADEMPIMENTO IS NULL OR IDADEMPIMENTO = 0)"))
          .toLongLong() == 0) {
    shared::MostraMessaggio(QStringLiteral("L'archivio non contiene tipologie di pratica: per creare una pratica senza "
                                           "tipologia usare \"Appendi pratica generica ...\""));
    return -1;
  }
  QWizard w(padre ? padre : m->finestra);
  w.setObjectName(QStringLiteral("NuovaPraticaForm"));
  w.setWindowTitle(QStringLiteral("Creazione nuova pratica"));
  w.setWizardStyle(QWizard::ClassicStyle);
  w.setButtonText(QWizard::BackButton, QStringLiteral("< Indietro"));
  w.setButtonText(QWizard::NextButton, QStringLiteral("Avanti >"));
  w.setButtonText(QWizard::FinishButton, QStringLiteral("Fine"));
  w.setButtonText(QWizard::CancelButton, QStringLiteral("Annulla"));
  w.resize(700, 560);
  // Lives on this stack frame, and the handlers below hold references to it, which works because
  // exec returns only once the wizard is closed.
  WizardNuovaPratica s{w, dati};
  s.paginaTipologia();
  s.paginaAdempimenti();
  // The steps are loaded on arrival, since they depend on the type chosen on the first page, which
  // is not known when the pages are built.
  QObject::connect(&w, &QWizard::currentIdChanged, &w, [&](int pagina) {
    if (w.page(pagina) == s.p2 && s.albero->currentItem()) s.caricaAdempimenti();
  });
  // "Fine" writes; a failure keeps the wizard open with what was typed.
  s.p2->valida = [&s, m, nIDCliente] {
    // The user's code is read at the moment of writing; 0 is passed when the current-user table is
    // not open.
    return s.scrivi(nIDCliente, m->TableUTENTECORRENTE.isActive()
                                    ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong()
                                    : 0);
  };
  w.exec();
  return s.risultato;
}

}  // namespace practices
