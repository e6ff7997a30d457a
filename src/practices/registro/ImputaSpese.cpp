/*
 * Lets the user book expenses and services of an event in a dialog that edits a memory copy of
 * ITER rows, never ITER itself. EseguiImputaSpese builds the form, calls prepara and only then
 * shows it. PreparaImputaSpese fills the copy from the ids in the memo, or keeps the copy an
 * earlier run left. Cell edits, new rows and deletions all go through TableITER and then refresh
 * the footer. The destructor settles the outcome: after "OK" the copy stays for the caller,
 * otherwise it is dropped and any earlier confirmed rows are put back.
 */
#include "practices/registro/ImputaSpese.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/registro/Listino.h"
#include "practices/registro/PulsantiDialogo.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QColor>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QVBoxLayout>

namespace practices {

namespace {

// Rights: 8 practices (3 the price list's fill, 7 deleting rows), 13 bookings (1 the
// "ore" unit, 7 the amounts of services).
constexpr int kPratiche = 8, kImputazione = 13;

// What an earlier "OK" left, kept while the dialog is open so that "Annulla" can go back to it.
const QString kConfermata = QStringLiteral("TMPITER_5_CONFERMATA");

// Serves both the table definition and the INSERT that fills it, so the two cannot drift apart.
// Each name must exist in ITER, or PreparaImputaSpese fails.
const QStringList& campiContratto() {
  static const QStringList c = {QStringLiteral("PADRE"),    QStringLiteral("ORDINE"),      QStringLiteral("IDUNICO"),
                                QStringLiteral("FATTODA"),  QStringLiteral("FATTOIL"),     QStringLiteral("TIPODSP"),
                                QStringLiteral("IDPRATICA"), QStringLiteral("DESCRIZIONE"), QStringLiteral("UNITA"),
                                QStringLiteral("QUANTITA"), QStringLiteral("UNITARIO"),    QStringLiteral("TOTALE")};
  return c;
}

// Decides two things together: whether the amounts of services look normal in the grid and whether
// the footer counts them.
bool tutti() { return shared::UtenteAbilitato(kImputazione, 7); }
bool servizio(const shared::RigaGriglia& r) { return r.valore(QStringLiteral("TIPODSP")).toString().trimmed() == QLatin1String("3"); }

// An unknown or empty type shows as an empty cell.
QString testoTipo(const QString& tipo) {
  if (tipo == QLatin1String("2")) return QStringLiteral("Spesa");
  if (tipo == QLatin1String("3")) return QStringLiteral("Prestazione");
  if (tipo == QLatin1String("4")) return QStringLiteral("Spesa esente");
  return QString();
}

// The copy of a table in the memory database, made again under another name.
bool copiaMemoria(db::Session& s, const QString& da, const QString& a, QString* errore) {
  db::TableDef def;
  if (!s.describeMemoryTable(da, &def, errore)) return false;
  // Only the name changes, so both tables have the same fields in the same order, which the INSERT
  // with SELECT * relies on.
  def.name = a;
  s.dropMemoryTable(a);
  return s.createMemoryTable(def, errore) &&
         s.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(s.memoryTableSql(a), s.memoryTableSql(da)), {}, errore);
}

// In the number cells the keypad's "." is the Italian decimal comma: the grid's
// editors are Italian, so the point would be taken as a thousands separator.
class TastoDecimale : public QObject {
 public:
  using QObject::QObject;
  // Sits on the grid's viewport, where the cell editors appear as children, and from there puts
  // itself on each number editor.
  bool eventFilter(QObject* o, QEvent* e) override {
    // Polished, not merely added: an editor is added while its constructor still runs.
    if (e->type() == QEvent::ChildPolished)
      if (auto* w = qobject_cast<QAbstractSpinBox*>(static_cast<QChildEvent*>(e)->child())) {
        w->installEventFilter(this);
        // The inner widgets get the filter too, so the key is caught whichever of them receives
        // it.
        for (QWidget* figlio : w->findChildren<QWidget*>()) figlio->installEventFilter(this);
      }
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      // The test is on the text typed, not on the key. Keys that reach the viewport itself, with
      // no editor involved, pass unchanged.
      if (k->text() == QLatin1String(".") && o != parent()) {
        QKeyEvent virgola(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","));
        // The comma comes back through this same filter and passes, since its text is no longer a
        // point. Returning true then swallows the original key; otherwise both characters would
        // reach the editor.
        QCoreApplication::sendEvent(o, &virgola);
        return true;
      }
    }
    return false;
  }
};

}  // namespace

// One id per line, with either kind of line end. Lines that are not a positive number and repeated
// ids are skipped, and the first occurrence sets the place: "12", "", "abc", "12", "7" give 12 and
// 7.
QList<qint64> IdSpeseEvento(const QString& memo) {
  QList<qint64> id;
  for (const QString& riga : QString(memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'))) {
    bool ok = false;
    const qint64 k = riga.trimmed().toLongLong(&ok);
    if (ok && k > 0 && !id.contains(k)) id.append(k);
  }
  return id;
}

bool PreparaImputaSpese(db::Session& dati, const ParametriImputaSpese& p, bool* esistente, QString* errore) {
  // Must be read before the table is made: the form uses it to tell rows of an earlier "OK" from a
  // fresh copy.
  if (esistente) *esistente = dati.memoryTableExists(TabellaImputaSpese);
  // An existing copy is used as it stands and the memo is not read, so edits confirmed earlier are
  // not overwritten by the rows in ITER.
  if (dati.memoryTableExists(TabellaImputaSpese)) return true;
  db::TableDef iter;
  if (!dati.describeTable(QStringLiteral("ITER"), &iter, errore)) return false;
  db::TableDef def;
  def.name = TabellaImputaSpese;
  for (const QString& nome : campiContratto()) {
    const db::FieldDef* f = iter.field(nome);
    if (!f) {
      if (errore) *errore = QStringLiteral("Manca il campo %1 di ITER").arg(nome);
      return false;
    }
    // Only IDUNICO may number itself in the copy, so any other field of type "+" becomes "I".
    db::FieldDef c = *f;
    // The copy's own key: loaded rows keep their ITER id, new rows get the next one.
    c.type = nome == QLatin1String("IDUNICO") ? QLatin1Char('+') : (c.type == QLatin1Char('+') ? QLatin1Char('I') : c.type);
    def.fields.append(c);
  }
  // Tells the rows apart later: false for those loaded from ITER, true for those added in the
  // dialog.
  def.fields.append({QStringLiteral("NUOVORECORD"), QLatin1Char('L'), 0});
  db::IndexDef primario;
  primario.name = QStringLiteral("Primario");
  // Rows sort by ORDINE; IDUNICO after it keeps the key unique when two rows share the same
  // ORDINE.
  primario.fields = {QStringLiteral("ORDINE"), QStringLiteral("IDUNICO")};
  primario.primary = primario.unique = true;
  def.indexes = {primario};
  if (!dati.createMemoryTable(def, errore)) return false;
  const QList<qint64> id = IdSpeseEvento(p.memo);
  // No ids means an empty table and success. Going on would build "IN ()", which is not valid SQL.
  if (id.isEmpty()) return true;
  QStringList segnaposto;
  // Starts with the value for NUOVORECORD, because its "?" stands in the SELECT, before those of
  // the IN list. Ids 12 and 7 bind as false, 12, 7.
  QVariantList valori{false};
  for (qint64 k : id) {
    segnaposto << QStringLiteral("?");
    valori << k;
  }
  const QString campi = campiContratto().join(QStringLiteral(", "));
  // The counter is brought up to date after the insert, because the loaded rows bring their own
  // ids: a new row must not be given one already in use.
  return dati.execute(QStringLiteral("INSERT INTO %1 (%2, NUOVORECORD) SELECT %2, ? FROM ITER WHERE IDUNICO IN (%3)")
                          .arg(dati.memoryTableSql(TabellaImputaSpese), campi, segnaposto.join(QStringLiteral(", "))),
                      valori, errore) &&
         dati.syncAutoInc(TabellaImputaSpese, errore);
}

// Leaves the table on the new row, which Appendi relies on to read its key. A new row starts as a
// service (type "3") with the event's date and user.
bool AggiungiRigaSpesa(db::Table& t, const ParametriImputaSpese& p, QString* errore) {
  const bool ok = t.append() && t.setValue(QStringLiteral("PADRE"), p.padre) && t.setValue(QStringLiteral("IDPRATICA"), p.pratica) &&
                  t.setValue(QStringLiteral("TIPODSP"), QStringLiteral("3")) && t.setValue(QStringLiteral("FATTOIL"), p.data) &&
                  t.setValue(QStringLiteral("FATTODA"), p.utente) && t.setValue(QStringLiteral("NUOVORECORD"), true) && t.post(errore);
  if (!ok) {
    // Any failed step above ends the chain, and the half-filled row is given up here instead of
    // staying open in the table.
    t.cancel();
    return false;
  }
  // ORDINE can be set only now: it is taken from IDUNICO, which the row gets when it is posted.
  return t.moveToKey(t.lastInsertedKey()) &&
         shared::ImpostaOrdineDaIdUnico(t, QStringLiteral("IDUNICO"), QStringLiteral("ORDINE"));
}

double TotaleImputaSpese(db::Session& dati, bool conPrestazioni) {
  const QString mem = dati.memoryTableSql(TabellaImputaSpese);
  // Without services the NULL test is needed: in SQL a NULL type compared with <> is not true, and
  // rows with no type would drop out of the sum. With no rows the sum is NULL and the result 0.
  const QVariant v = conPrestazioni
                         ? db::scalar(dati, QStringLiteral("SELECT SUM(TOTALE) FROM %1").arg(mem))
                         : db::scalar(dati, QStringLiteral("SELECT SUM(TOTALE) FROM %1 WHERE TIPODSP IS NULL OR TIPODSP <> ?").arg(mem),
                                      {QStringLiteral("3")});
  return shared::Arrotonda(2, v.toDouble());
}

// Builds the widgets only. The table is opened and the grid gets its columns in prepara, which has
// to succeed before the dialog is shown.
TImputaSpeseForm::TImputaSpeseForm(const ParametriImputaSpese& p, QWidget* parent) : QDialog(parent), p_(p) {
  setObjectName(QStringLiteral("ImputaSpeseForm"));
  setWindowTitle(QStringLiteral("Imputazione spese e prestazioni"));
  TableITER.setParent(this);
  TableITER.setObjectName(QStringLiteral("DBISAMTableITER"));
  auto* l = new QVBoxLayout(this);
  GridSPESE = new shared::VistaGriglia(this);
  GridSPESE->setObjectName(QStringLiteral("cxGridSPESEDBTableView1"));
  GridSPESE->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridSPESE->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
  GridSPESE->setContextMenuPolicy(Qt::CustomContextMenu);
  GridSPESE->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  // Installed on the viewport because the editors are created as its children; on the grid itself
  // the filter would not see them arrive.
  GridSPESE->viewport()->installEventFilter(new TastoDecimale(GridSPESE->viewport()));
  FooterTOTALE = new QLabel(this);
  FooterTOTALE->setObjectName(QStringLiteral("FooterTOTALE"));
  FooterTOTALE->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->addWidget(GridSPESE, 1);
  l->addWidget(FooterTOTALE);
  std::tie(ButtonOK, ButtonANNULLA) = AggiungiOkAnnulla(*this, l);
  ButtonOK->setDefault(true);
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    // Both flags are set before the dialog closes: the destructor reads lDeleteTable to keep the
    // rows, and EseguiImputaSpese returns lResult. Esc and the close box do not pass here, so they
    // count as "Annulla".
    lDeleteTable = false;
    lResult = true;
    accept();
  });
  PopupMenuSPESE = new QMenu(this);
  PopupMenuSPESE->setObjectName(QStringLiteral("PopupMenuSPESE"));
  QAction* appendi = PopupMenuSPESE->addAction(QStringLiteral("Appendi"), this, &TImputaSpeseForm::Appendi);
  appendi->setObjectName(QStringLiteral("MenuItemAPPENDI"));
  appendi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  QAction* elimina = PopupMenuSPESE->addAction(QStringLiteral("Elimina"), this, &TImputaSpeseForm::Elimina);
  elimina->setObjectName(QStringLiteral("MenuItemELIMINA"));
  elimina->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  // Added to the dialog as well as to the menu, so that the shortcuts work while the menu is
  // closed.
  addActions({appendi, elimina});
  // The position arrives in the viewport's coordinates, hence the mapping through the viewport and
  // not the grid.
  connect(GridSPESE, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenuSPESE->popup(GridSPESE->viewport()->mapToGlobal(pos)); });
  resize(782, 300);
}

TImputaSpeseForm::~TImputaSpeseForm() {
  // The table is closed before its memory table is dropped or replaced. There is no session when
  // prepara never got one, and then nothing to tidy up.
  db::Session* s = TableITER.session();
  TableITER.close();
  if (!s) return;
  if (lDeleteTable) {
    // "Annulla": back to the rows of the earlier "OK", or nothing when there was none.
    s->dropMemoryTable(TabellaImputaSpese);
    QString e;
    if (esisteva_ && !copiaMemoria(*s, kConfermata, TabellaImputaSpese, &e))
      shared::MessaggioErrore(QStringLiteral("Non è stato possibile ripristinare le spese confermate"), e);
  }
  // The saved copy goes in either case: after "OK" it is out of date, after "Annulla" it has been
  // put back.
  s->dropMemoryTable(kConfermata);
}

// Steps in order: make or find the copy, save the confirmed rows, open the table, then build grid
// and footer. On failure the user is told and the dialog must not be shown.
bool TImputaSpeseForm::prepara() {
  db::Session* s = shared::SessioneDati();
  if (!s) return false;
  QString e;
  // The rows of an earlier "OK" are saved before the grid can change them; a fresh copy has
  // nothing to go back to.
  const bool ok = PreparaImputaSpese(*s, p_, &esisteva_, &e) && (!esisteva_ || copiaMemoria(*s, TabellaImputaSpese, kConfermata, &e));
  TableITER.setSession(s);
  TableITER.setTableName(TabellaImputaSpese);
  TableITER.setMemory(true);
  // A first row is added only to a fresh, empty copy, so an event without bookings opens on one
  // service ready to fill. A copy left empty by an earlier "OK" stays empty.
  if (!ok || !TableITER.open(&e) || (!esisteva_ && TableITER.isEmpty() && !AggiungiRigaSpesa(TableITER, p_, &e))) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile preparare le spese dell'evento"), e);
    return false;
  }
  costruisciGriglia();
  aggiornaPiede();
  return true;
}

void TImputaSpeseForm::costruisciGriglia() {
  db::Session& dati = *TableITER.session();
  // The same users are kept twice: as a list in login order for the choices, and by id to show the
  // name in each cell.
  QList<shared::SceltaCella> utenti;
  QHash<qint64, QString> login;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = ? ORDER BY LOGIN"));
    q.addBind(QStringLiteral("SI"));
    for (q.open(); q.isActive() && !q.eof(); q.next()) {
      utenti.append({q.value(1).toString(), q.value(0).toLongLong()});
      login.insert(q.value(0).toLongLong(), q.value(1).toString());
    }
  }
  QList<shared::ColonnaGriglia> c;
  // Seven is the number of calls to col below. An eighth column needs a larger number here, or the
  // list may move and leave fattoDa, tipo and the others dangling.
  c.reserve(7);  // the references below stay valid while the columns are added
  auto col = [&](const char* campo, const char* titolo, int larghezza) -> shared::ColonnaGriglia& {
    shared::ColonnaGriglia g;
    g.campo = QLatin1String(campo);
    g.titolo = QString::fromUtf8(titolo);
    g.larghezza = larghezza;
    // Takes its own copy of the field name, since g ends with this call while the grid goes on
    // using the function. Every edit comes in through scriviCella.
    g.scrivi = [this, campo = g.campo](int riga, const QVariant& v) { return scriviCella(riga, campo, v); };
    c.append(g);
    return c.last();
  };
  shared::ColonnaGriglia& fattoDa = col("FATTODA", "Fatto da", 90);
  // A user id that is not in the list shows as an empty cell.
  fattoDa.testo = [login](const shared::RigaGriglia& r) { return login.value(r.valore(QStringLiteral("FATTODA")).toLongLong()); };
  fattoDa.scelte = [utenti](const shared::RigaGriglia&) { return utenti; };
  shared::ColonnaGriglia& tipo = col("TIPODSP", "Tipo", 100);
  tipo.testo = [](const shared::RigaGriglia& r) { return testoTipo(r.valore(QStringLiteral("TIPODSP")).toString().trimmed()); };
  tipo.scelte = [](const shared::RigaGriglia&) {
    return QList<shared::SceltaCella>{{QStringLiteral("Spesa"), QStringLiteral("2")},
                                      {QStringLiteral("Prestazione"), QStringLiteral("3")},
                                      {QStringLiteral("Spesa esente"), QStringLiteral("4")}};
  };
  shared::ColonnaGriglia& descrizione = col("DESCRIZIONE", "Descrizione", 220);
  descrizione.sceltaLibera = true;
  // The choices depend on the row: its type picks the price list entries, read again at each
  // request, so a change of type shows at once. A row without a type asks for type 0.
  descrizione.scelte = [&dati](const shared::RigaGriglia& r) {
    QList<shared::SceltaCella> s;
    for (const VoceListino& v : LeggiListino(dati, r.valore(QStringLiteral("TIPODSP")).toString().trimmed().toInt()))
      s.append({v.descrizione, v.descrizione});
    return s;
  };
  col("UNITA", "Unità di misura", 90);
  col("QUANTITA", "Quantità", 70);
  shared::ColonnaGriglia& unitario = col("UNITARIO", "Importo unitario", 90);
  shared::ColonnaGriglia& totale = col("TOTALE", "Importo totale", 90);
  // The amounts of services are the studio's business: grey text on grey.
  const auto grigio = [](const shared::RigaGriglia& r, int) -> QVariant {
    // An empty value leaves the normal look: for those with the right, and for rows that are not
    // services.
    if (tutti() || !servizio(r)) return {};
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
  };
  unitario.aspetto = grigio;
  totale.aspetto = grigio;
  modello_ = new shared::ModelloTabella(&TableITER, c, this);
  GridSPESE->impostaModello(modello_);
}

// The footer is worked out again only after a successful write; a refused one leaves it as it was.
bool TImputaSpeseForm::scriviCella(int riga, const QString& campo, const QVariant& valore) {
  // The price list fills a row for who may book (8 at level 3), "ore" comes with right 13.
  if (!ScriviCellaSpesa(TableITER, riga, campo, valore,
                        {shared::UtenteAbilitato(kPratiche, 3), shared::UtenteAbilitato(kImputazione, 1)}))
    return false;
  aggiornaPiede();
  return true;
}

bool TImputaSpeseForm::Appendi() {
  if (!TableITER.isActive()) return false;
  QString e;
  if (!AggiungiRigaSpesa(TableITER, p_, &e)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile aggiungere la spesa"), e);
    return false;
  }
  // The key is taken before the refresh, because the row's place in the grid is known only after
  // it and has to be looked up by key.
  const qint64 nuova = TableITER.currentKey();
  TableITER.refresh();
  // Without a model, or when the row is not found, the result is -1 and the selection stays as it
  // is.
  if (const int r = modello_ ? modello_->rigaDi(nuova) : -1; r >= 0) {
    GridSPESE->clearSelection();
    GridSPESE->selectRow(r);
  }
  aggiornaPiede();
  return true;
}

// The footer is refreshed whatever the answer. The number passed last is the practices right, not
// the bookings one.
bool TImputaSpeseForm::Elimina() {
  const bool fatto = shared::EliminaRigheSelezionate(TableITER, GridSPESE, QStringLiteral("Eliminare il record selezionato?"),
                                                     QStringLiteral("Eliminare i record selezionati?"), kPratiche);
  aggiornaPiede();
  return fatto;
}

// An empty table shows a blank footer, not a zero. Users without the right to service amounts see
// a total that leaves services out.
void TImputaSpeseForm::aggiornaPiede() {
  FooterTOTALE->setText(TableITER.isActive() && !TableITER.isEmpty()
                            ? shared::FormattaNumero(2, false, TotaleImputaSpese(*TableITER.session(), tutti()))
                            : QString());
}

// Returns true only after "OK", and the rows then wait in the memory table TabellaImputaSpese. The
// user stays 0 when no current user is open. The form is destroyed on return, once lResult has
// been read, and its destructor then keeps or restores the rows.
bool EseguiImputaSpese(const QString& memo, qint64 pratica, qint64 padre, const QDate& data) {
  shared::DatiMainForm* m = shared::MainForm();
  ParametriImputaSpese p{memo, pratica, padre, data, 0};
  if (m && m->TableUTENTECORRENTE.isActive()) p.utente = m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong();
  TImputaSpeseForm f(p, QApplication::activeWindow());
  if (!f.prepara()) return false;
  f.exec();
  return f.lResult;
}

// Puts the dialog behind the shared service entry, so other areas can open it without including
// this one. It has to run before the first call through that entry.
void registraImputaSpese() {
  shared::ServiziAree::registroPratiche().imputaSpese = [](const QString& memo, qint64 pratica, qint64 padre, const QDate& data) {
    return EseguiImputaSpese(memo, pratica, padre, data);
  };
}

}  // namespace practices
