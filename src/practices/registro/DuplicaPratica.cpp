/*
 * Duplicates a stored practice under a new key. The dialog at the end gathers the source and the
 * choices into an OpzioniDuplica and hands it to DuplicaPratica, which writes in one transaction:
 * first the PRATICHE row, whose key the later inserts need, then parties, building practice, steps
 * and detail tables. CopiaIter rebuilds the step tree of ITER, where PADRE is the negated practice
 * key for first-level rows and the parent's IDUNICO below them; CopiaDettaglioPratica clones the
 * other tables row by row. A failure returns 0 and leaves the transaction uncommitted.
 */
#include "practices/registro/DuplicaPratica.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/registro/NuovaPratica.h"
#include "practices/registro/PulsantiDialogo.h"
#include "practices/registro/Scrittura.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace practices {

// The values follow the field order of CaselleTipo, so reordering that struct would silently move
// the ticks. At most one comes out true: -6 gives only successione, and a type not listed here,
// such as 5, gives none.
CaselleTipo CaselleDuplicaPerTipo(int tipo) { return {tipo == -1, tipo == 0, tipo == -2 || tipo == -6, tipo == -8}; }

// The column list comes from describeTable, so a column added to the table is copied without
// touching this code. Rows go one at a time because each copy's key is needed for its order and
// for the parents. No transaction is opened here: a false return can leave some rows inserted, and
// the caller has to drop them.
bool CopiaDettaglioPratica(db::Session& dati, const QString& tabella, qint64 sorgente, qint64 nuova, QString* errore) {
  db::TableDef def;
  if (!dati.describeTable(tabella, &def, errore)) return false;
  QStringList campi;
  bool ordine = false, padre = false;
  for (const db::FieldDef& f : def.fields) {
    const QString n = db::nomeSql(f.name);
    // The copy needs a key of its own, and IDPRATICA is bound separately in the INSERT; leaving it
    // in the list would name that column twice.
    if (n == QLatin1String("IDUNICO") || n == QLatin1String("IDPRATICA")) continue;
    ordine = ordine || n == QLatin1String("ORDINE");
    padre = padre || n == QLatin1String("PADRE");
    campi << n;
  }
  const bool documenti = tabella.compare(QLatin1String("DOCUMENTI"), Qt::CaseInsensitive) == 0;
  const bool riordina = ordine && tabella.compare(QLatin1String("IMMOBILI"), Qt::CaseInsensitive) != 0;
  const QString elenco = campi.join(QStringLiteral(", "));
  // Source key to copy key. Parents are remapped only after the loop, because a row may be read
  // before the folder it hangs under. Sources and copies share one table, so a new key never
  // equals an old one and the updates can run in any order.
  QHash<qint64, qint64> copie;
  for (const QVariantList& r :
       LeggiRighe(dati, QStringLiteral("SELECT IDUNICO FROM %1 WHERE IDPRATICA = ? ORDER BY IDUNICO").arg(tabella), {sorgente}, 1)) {
    const qint64 vecchio = r.at(0).toLongLong();
    const qint64 copia = InserisciRiga(
        dati, QStringLiteral("INSERT INTO %1 (%2, IDPRATICA) SELECT %2, ? FROM %1 WHERE IDUNICO = ?").arg(tabella, elenco),
        {nuova, vecchio}, errore);
    if (copia <= 0) return false;
    copie.insert(vecchio, copia);
    // With 57 as the copy's key, an ORDINE of 12 becomes 57 and one of -12 becomes -57: the sign
    // survives and the number stays distinct.
    if (riordina &&
        !dati.execute(QStringLiteral("UPDATE %1 SET ORDINE = CASE WHEN ORDINE < 0 THEN -IDUNICO ELSE IDUNICO END WHERE IDUNICO = ?")
                          .arg(tabella),
                      {copia}, errore))
      return false;
  }
  // A copied document row hangs under the copy of its folder, not the source's.
  if (documenti && padre)
    for (auto it = copie.cbegin(); it != copie.cend(); ++it)
      if (!dati.execute(QStringLiteral("UPDATE DOCUMENTI SET PADRE = ? WHERE IDPRATICA = ? AND PADRE = ?"),
                        {it.value(), nuova, it.key()}, errore))
        return false;
  return true;
}

namespace {

// Rows are read by position, so this list and the enum below must keep the same order. A new
// column goes into both, before cN, which is the column count given to LeggiRighe.
const QString kCampiVoce = QStringLiteral("IDUNICO, DESCRIZIONE, TIPODSP, MODELLODSP, NUMEROCOPIE, UNITA, QUANTITA, UNITARIO, "
                                          "TOTALE, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI, UFFICIO");
enum { cId, cDescrizione, cTipo, cModello, cCopie, cUnita, cQuantita, cUnitario, cTotale, cPrevSpese, cPrevPrest, cUfficio, cN };

// The expenses and services found among some rows.
struct Somme {
  double spese = 0, prestazioni = 0;
  // Only type 2 (expense) and type 3 (service) count, each by its TOTALE. Two type 2 rows of 20
  // and 30 and a type 3 row of 100 give spese 50 and prestazioni 100; steps and documents add
  // nothing.
  void aggiungi(const QVariantList& r) {
    const QString t = r.at(cTipo).toString();
    if (t == QLatin1String("2")) spese += r.at(cTotale).toDouble();
    if (t == QLatin1String("3")) prestazioni += r.at(cTotale).toDouble();
  }
};

// Copies parents before children, since a child's PADRE is the key its parent's copy has just
// received. It opens no transaction of its own, so it must run inside the caller's and be
// discarded with it when esegui returns false.
class CopiaIter {
 public:
  CopiaIter(db::Session& dati, qint64 sorgente, qint64 nuova, CopiaSpese spese, QString* errore)
      : dati_(dati), sorgente_(sorgente), nuova_(nuova), spese_(spese), errore_(errore) {}

  bool esegui() {
    const QList<QVariantList> primo = figli(-sorgente_);
    Somme pratica;
    QList<std::pair<qint64, qint64>> passi1, passi2;
    int n = 0;
    for (const QVariantList& r : primo) {
      pratica.aggiungi(r);
      qint64 k = 0;
      // Si copies each first-level row, steps and loose items alike. The other modes keep only the
      // steps; ComePreventivo recovers the amounts of the skipped items from pratica below. The
      // counter rises only in the branch taken, so the copies are numbered 1, 2, 3 without gaps.
      if (spese_ == CopiaSpese::Si) k = voce(-nuova_, ++n, r);
      else if (passo(r)) k = passo1(++n, r.at(cDescrizione), r.at(cPrevSpese), r.at(cPrevPrest), r.at(cTotale));
      else continue;
      if (k <= 0) return false;
      passi1.append({r.at(cId).toLongLong(), k});
    }
    // Loose expenses of 80 and services of 120 become one extra step at the end, with those
    // figures as its estimate. It stays out of passi1 because it has no source step, and voci
    // would overwrite its estimate.
    if (spese_ == CopiaSpese::ComePreventivo && (pratica.spese > 0 || pratica.prestazioni > 0) &&
        passo1(++n, QString::fromLatin1(kPassoPreventivo), pratica.spese, pratica.prestazioni, 0.0) <= 0)
      return false;
    for (auto [vecchio, copia] : passi1) {
      int r = 0;
      for (const QVariantList& c : figli(vecchio)) {
        // Only substeps are copied here; the items beside them wait for voci, which runs once the
        // keys of both levels are known.
        if (!passo(c)) continue;
        const qint64 k = InserisciRiga(
            dati_, QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, UFFICIO, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI, "
                                  "TOTALE, IDPRATICA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {copia, ++r, c.at(cDescrizione), c.at(cUfficio), c.at(cPrevSpese), c.at(cPrevPrest), c.at(cTotale), nuova_}, errore_);
        if (k <= 0) return false;
        passi2.append({c.at(cId).toLongLong(), k});
      }
    }
    // The items under every copied step.
    for (const auto& coppie : {passi1, passi2})
      for (auto [vecchio, copia] : coppie)
        if (!voci(vecchio, copia)) return false;
    return true;
  }

 private:
  // A blank TIPODSP, spaces included, marks a step; any other value marks an item.
  static bool passo(const QVariantList& r) { return r.at(cTipo).toString().trimmed().isEmpty(); }
  // The argument is a step's IDUNICO or, for the first level, the negated practice key, so one
  // query serves both without the two kinds of key colliding. Rows with equal ORDINE fall back on
  // the key, which keeps their sequence stable.
  QList<QVariantList> figli(qint64 padre) {
    return LeggiRighe(dati_, QStringLiteral("SELECT %1 FROM ITER WHERE PADRE = ? ORDER BY ORDINE, IDUNICO").arg(kCampiVoce), {padre}, cN);
  }
  // For first-level steps only: PADRE is fixed to the negated key of the new practice, while
  // IDPRATICA takes the positive one.
  qint64 passo1(int ordine, const QVariant& descrizione, const QVariant& spese, const QVariant& prestazioni, const QVariant& totale) {
    return InserisciRiga(dati_,
                         QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, PREVENTIVOSPESE, PREVENTIVOPRESTAZIONI, "
                                        "TOTALE, IDPRATICA) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {-nuova_, ordine, descrizione, spese, prestazioni, totale, nuova_}, errore_);
  }
  // The type is written as read, so a row with a blank one is stored as a step. This is how esegui
  // copies first-level steps in Si mode.
  qint64 voce(qint64 padre, int ordine, const QVariantList& r) {
    return InserisciRiga(dati_,
                         QStringLiteral("INSERT INTO ITER (PADRE, ORDINE, DESCRIZIONE, TIPODSP, MODELLODSP, NUMEROCOPIE, UNITA, "
                                        "QUANTITA, UNITARIO, TOTALE, IDPRATICA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {padre, ordine, r.at(cDescrizione), r.at(cTipo), r.at(cModello), r.at(cCopie), r.at(cUnita),
                          r.at(cQuantita), r.at(cUnitario), r.at(cTotale), nuova_},
                         errore_);
  }
  // Documents always; the other items only when every item is copied, else summed into the estimate.
  bool voci(qint64 vecchio, qint64 copia) {
    Somme somme;
    int r = 0;
    for (const QVariantList& c : figli(vecchio)) {
      if (passo(c)) continue;
      somme.aggiungi(c);
      if ((spese_ == CopiaSpese::Si || c.at(cTipo).toString() == QLatin1String("1")) && voce(copia, ++r, c) <= 0) return false;
    }
    // Replaces the estimate the step was copied with. A step estimated at 500 whose items add up
    // to 150 of expenses and 200 of services gets 150 and 200; one without such items gets 0 and
    // 0. The other two modes leave the step as inserted.
    return spese_ != CopiaSpese::ComePreventivo ||
           dati_.execute(QStringLiteral("UPDATE ITER SET PREVENTIVOSPESE = ?, PREVENTIVOPRESTAZIONI = ? WHERE IDUNICO = ?"),
                         {somme.spese, somme.prestazioni, copia}, errore_);
  }

  db::Session& dati_;
  qint64 sorgente_, nuova_;
  CopiaSpese spese_;
  QString* errore_;
};

}  // namespace

qint64 DuplicaPratica(db::Session& dati, const OpzioniDuplica& o, QString* errore) {
  QString e;
  // The lambda reads e at the moment of the call, so an empty argument reports the text left by
  // the statement that failed. The caller may pass no error string.
  auto fallita = [&](const QString& perche) {
    if (errore) *errore = perche.isEmpty() ? e : perche;
    return qint64(0);
  };
  const QList<QVariantList> fonte = LeggiRighe(
      dati, QStringLiteral("SELECT DESCRIZIONEBREVE, TIPO, TEMPPARTI FROM PRATICHE WHERE IDUNICO = ?"), {o.sorgente}, 3);
  if (fonte.isEmpty()) return fallita(QStringLiteral("La pratica da duplicare non esiste più."));
  const QVariantList& p = fonte.first();
  const int tipo = p.at(1).toInt();
  db::Transaction duplica(dati, QStringLiteral("Duplicazione pratica"));
  if (!duplica.ok()) return fallita(QStringLiteral("Non è stato possibile aprire la transazione."));
  const QString archivio = NuovoArchivioPratica(dati, o.apertura);
  // An empty archive number skips the insert and leaves 0, so both failures end in the same test
  // below.
  const qint64 id = archivio.isEmpty()
                        ? 0
                        : InserisciRiga(dati,
                                        QStringLiteral("INSERT INTO PRATICHE (DATAAPERTURA, DESCRIZIONEBREVE, STATO, CURATADA, TIPO, "
                                                       "ARCHIVIOPRATICA, VALUTAIMPORTI, METODOSTIMA) VALUES (?, ?, '1', ?, ?, ?, 'Euro', '1')"),
                                        {o.apertura, p.at(0), o.utente, tipo, archivio}, &e);
  if (id <= 0) return fallita({});
  // The PARTI rows and the TEMPPARTI text of PRATICHE go under the same tick, so the copy never
  // gets one without the other.
  if (o.parti &&
      (!dati.execute(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, QUALITA, FIRMATARIO, GRADOPARENTELA, ORDINE) "
                                    "SELECT ?, IDSOGGETTO, QUALITA, FIRMATARIO, GRADOPARENTELA, ORDINE FROM PARTI WHERE IDPRATICA = ? "
                                    "ORDER BY ORDINE, IDUNICO"),
                     {id, o.sorgente}, &e) ||
       !dati.execute(QStringLiteral("UPDATE PRATICHE SET TEMPPARTI = ? WHERE IDUNICO = ?"), {p.at(2).toString(), id}, &e)))
    return fallita({});
  // Only the first building practice is copied.
  const QList<QVariantList> edilizie = LeggiRighe(
      dati, QStringLiteral("SELECT IDUNICO, DIA FROM PRATICHEEDILIZIE WHERE IDPRATICA = ? ORDER BY ORDINE, IDUNICO"), {o.sorgente}, 2);
  // The row itself is copied whatever the boxes say. The praticheEdilizie option governs only its
  // list of works, and that list is copied only when the source row has DIA set.
  if (!edilizie.isEmpty()) {
    const qint64 copia = InserisciRiga(
        dati, QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA, ORDINE, DESCRIZIONE, DESCRIZIONEPRATEDILIZIA, "
                             "TIPOPRATICAEDILIZIA, DIA) SELECT ?, ORDINE, DESCRIZIONE, DESCRIZIONEPRATEDILIZIA, "
                             "TIPOPRATICAEDILIZIA, DIA FROM PRATICHEEDILIZIE WHERE IDUNICO = ?"),
        {id, edilizie.first().at(0)}, &e);
    if (copia <= 0) return fallita({});
    if (o.praticheEdilizie && edilizie.first().at(1).toBool() &&
        !dati.execute(QStringLiteral("INSERT INTO INTERVENTIDIA (IDPRATICAEDILIZIA, DESCRIZIONE, SELEZIONATO) "
                                     "SELECT ?, DESCRIZIONE, SELEZIONATO FROM INTERVENTIDIA WHERE IDPRATICAEDILIZIA = ? ORDER BY IDUNICO"),
                      {copia, edilizie.first().at(0)}, &e))
      return fallita({});
  }
  if (o.iter && !CopiaIter(dati, o.sorgente, id, o.spese, &e).esegui()) return fallita({});
  QStringList dettagli;
  // The type is tested again beside each option, so a caller that sets locazione for a type other
  // than -1 still copies no AFFITTI rows.
  if (o.locazione && tipo == -1) dettagli << QStringLiteral("AFFITTI");
  if (o.successione && (tipo == -2 || tipo == -6)) dettagli << QStringLiteral("SUCCESSIONI");
  // One condition for two options: with both immobili and perizia set, the table is listed once
  // and its rows are not doubled.
  if (o.immobili || (o.perizia && tipo == -8)) dettagli << QStringLiteral("IMMOBILI");
  if (o.documenti) dettagli << QStringLiteral("DOCUMENTI");
  for (const QString& t : dettagli)
    if (!CopiaDettaglioPratica(dati, t, o.sorgente, id, &e)) return fallita({});
  if (!duplica.commit(&e)) return fallita({});
  return id;
}

// The dialog is modal, so the lambdas can capture locals by reference: exec returns before any of
// them goes out of scope.
qint64 EseguiDuplicaPratica(qint64 nIDPratica, int nTipoPratica, qint64 nIDSoggetto, QWidget* padre) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return 0;
  db::Session& dati = m->SessionDATA;
  QDialog d(padre ? padre : m->finestra);
  d.setObjectName(QStringLiteral("DuplicaPraticaForm"));
  d.setWindowTitle(QStringLiteral("Duplica pratica"));
  auto* radice = new QVBoxLayout(&d);
  auto* rigaPratica = new QHBoxLayout;
  rigaPratica->addWidget(new QLabel(QStringLiteral(" Pratica:"), &d));
  auto* pratica = new QLineEdit(&d);
  pratica->setObjectName(QStringLiteral("ButtonEditPRATICA"));
  pratica->setReadOnly(true);
  QAction* scegli = pratica->addAction(d.style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  scegli->setObjectName(QStringLiteral("ActionSCEGLIPRATICA"));
  // The field's button shows only an icon: its tooltip says what it does.
  scegli->setToolTip(QStringLiteral("Scegli pratica ..."));
  rigaPratica->addWidget(pratica, 1);
  radice->addLayout(rigaPratica);
  // The group must already have its layout, because the box is added through g->layout().
  auto casella = [&](QGroupBox* g, const char* nome, const QString& testo, bool spunta) {
    auto* c = new QCheckBox(testo, g);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(spunta);
    g->layout()->addWidget(c);
    return c;
  };
  auto* globali = new QGroupBox(QStringLiteral(" Dati globali: "), &d);
  globali->setLayout(new QVBoxLayout);
  QCheckBox* parti = casella(globali, "CheckBoxPARTI", QStringLiteral("Parti"), true);
  QCheckBox* iter = casella(globali, "CheckBoxITER", QStringLiteral("Iter"), true);
  QCheckBox* documenti = casella(globali, "CheckBoxDOCUMENTI", QStringLiteral("Documenti"), true);
  QCheckBox* immobili = casella(globali, "CheckBoxIMMOBILI", QStringLiteral("Immobili"), true);
  auto* specifici = new QGroupBox(QStringLiteral(" Dati specifici: "), &d);
  specifici->setLayout(new QVBoxLayout);
  QCheckBox* locazione = casella(specifici, "CheckBoxLOCAZIONE", QStringLiteral("Locazioni"), false);
  QCheckBox* edilizie = casella(specifici, "CheckBoxPRATICHEEDILIZIE", QStringLiteral("Pratiche edilizie"), false);
  QCheckBox* successione = casella(specifici, "CheckBoxSUCCESSIONE", QStringLiteral("Successioni"), false);
  QCheckBox* perizia = casella(specifici, "CheckBoxPERIZIA", QStringLiteral("Stima immobili"), false);
  auto* gruppi = new QHBoxLayout;
  gruppi->addWidget(globali);
  gruppi->addWidget(specifici);
  radice->addLayout(gruppi);
  auto* spese = new QComboBox(&d);
  spese->setObjectName(QStringLiteral("ComboBoxSPESEPREST"));
  // The order must match CopiaSpese, since the OK handler casts the current index straight to that
  // enum: index 2 is ComePreventivo.
  spese->addItems({QStringLiteral("NON IMPORTARE SPESE E PRESTAZIONI"), QStringLiteral("IMPORTA SPESE E PRESTAZIONI"),
                   QStringLiteral("IMPORTA SPESE E PRESTAZIONI (COME PREVENTIVO)")});
  radice->addWidget(spese);
  QPushButton* ok = AggiungiOkAnnulla(d, radice).first;

  // The current source, shared by the handlers: the picker replaces it and OK reads it.
  qint64 sorgente = nIDPratica;
  auto caricaSorgente = [&](int tipo) {
    const QList<QVariantList> r = LeggiRighe(
        dati, QStringLiteral("SELECT ARCHIVIOPRATICA, DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"), {sorgente}, 2);
    pratica->setText(r.isEmpty() ? QString() : QString(r.first().at(0).toString() + QLatin1Char(' ') + r.first().at(1).toString()).trimmed());
    const CaselleTipo c = CaselleDuplicaPerTipo(tipo);
    const std::pair<QCheckBox*, bool> caselle[] = {{locazione, c.locazione}, {edilizie, c.praticheEdilizie},
                                                   {successione, c.successione}, {perizia, c.perizia}};
    for (auto [box, attiva] : caselle) {
      // Choosing another source resets these four boxes to what its type allows, dropping ticks
      // changed by hand. The general boxes and the expense combo keep the user's choices.
      box->setEnabled(attiva);
      box->setChecked(attiva);
    }
  };
  caricaSorgente(nTipoPratica);
  // A cancelled picker keeps the previous source.
  QObject::connect(scegli, &QAction::triggered, &d, [&] {
    const auto& registro = shared::ServiziAree::registroPratiche().registroPratiche;
    // When no picker is registered the result is 0, which counts as a cancelled choice.
    const qint64 scelta = registro ? registro(sorgente, nIDSoggetto, false, false) : 0;
    if (scelta <= 0) return;
    sorgente = scelta;
    caricaSorgente(db::scalar(dati, QStringLiteral("SELECT TIPO FROM PRATICHE WHERE IDUNICO = ?"), {scelta}).toInt());
  });
  qint64 risultato = 0;
  QObject::connect(ok, &QPushButton::clicked, &d, [&] {
    // Without a source OK does nothing and the dialog stays open.
    if (sorgente <= 0) return;
    // Stops a second click from making a second copy. It is not enabled again because done closes
    // the dialog after a failure too, once the message has been shown.
    ok->setEnabled(false);
    OpzioniDuplica o;
    o.sorgente = sorgente;
    o.parti = parti->isChecked();
    o.iter = iter->isChecked();
    o.documenti = documenti->isChecked();
    o.immobili = immobili->isChecked();
    o.locazione = locazione->isChecked();
    o.praticheEdilizie = edilizie->isChecked();
    o.successione = successione->isChecked();
    o.perizia = perizia->isChecked();
    o.spese = CopiaSpese(spese->currentIndex());
    o.utente = m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
    o.apertura = shared::Oggi();
    QString errore;
    risultato = DuplicaPratica(dati, o, &errore);
    if (risultato <= 0) shared::MessaggioErrore(QStringLiteral("Non è stato possibile duplicare la pratica"), errore);
    d.done(risultato > 0 ? QDialog::Accepted : QDialog::Rejected);
  });
  d.exec();
  return risultato;
}

}  // namespace practices
