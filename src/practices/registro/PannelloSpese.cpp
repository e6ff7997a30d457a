/*
 * Binds the ITER table to an editable grid and runs the commands on its rows for one practice. The
 * first impostaPratica with a session opens the table and builds the columns; later calls only
 * move the range to another practice and redo the footer. Cell edits go through scriviCella, while
 * the commands work on the table's current row and then select the row they made or moved. Each
 * command starts from its abilitato test, so the menu state and the action obey the same rule.
 * Ownership rests on FATTODA matching the current user's code.
 */
#include "practices/registro/PannelloSpese.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/Griglie.h"
#include "shared/dialoghi/Input.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/griglie/VistaGriglia.h"

#include <QColor>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace practices {

namespace {

// Rights: 8 practices (3 create, 7 delete), 10 the accounts, 13 the bookings (1 own rows, 7 everyone's).
constexpr int kPratiche = 8, kContabilita = 10, kImputazione = 13;

bool tutti() { return shared::UtenteAbilitato(kImputazione, 7); }
// Kind 3 is a service. The value is trimmed so that a padded column still matches.
bool servizio(const shared::RigaGriglia& r) { return r.valore(QStringLiteral("TIPODSP")).toString().trimmed() == QLatin1String("3"); }

// Maps user codes to logins, leaving out subjects without a login. A missing session gives an
// empty map.
QHash<qint64, QString> utenti(db::Session* dati) {
  QHash<qint64, QString> u;
  if (!dati) return u;
  db::Query q(dati);
  q.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE LOGIN IS NOT NULL AND LOGIN <> '' ORDER BY LOGIN"));
  for (q.open(); q.isActive() && !q.eof(); q.next()) u.insert(q.value(0).toLongLong(), q.value(1).toString());
  return u;
}


}  // namespace

// Builds the widgets only. The table has a name but no session yet, and the grid has no model
// until impostaPratica first succeeds.
PannelloSpeseRegistro::PannelloSpeseRegistro(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelSPESE"));
  TableSPESE.setParent(this);
  TableSPESE.setObjectName(QStringLiteral("TableSPESE"));
  TableSPESE.setTableName(QStringLiteral("ITER"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  TitoloPanelSPESE = new QLabel(QStringLiteral("     Elenco spese e prestazioni generali relative alla pratica selezionata"), this);
  TitoloPanelSPESE->setObjectName(QStringLiteral("TitoloPanelSPESE"));
  QFont f = TitoloPanelSPESE->font();
  f.setBold(true);
  TitoloPanelSPESE->setFont(f);
  GridSPESE = new shared::VistaGriglia(this);
  GridSPESE->setObjectName(QStringLiteral("cxGridSPESEDBTableView1"));
  GridSPESE->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridSPESE->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
  GridSPESE->setContextMenuPolicy(Qt::CustomContextMenu);
  FooterTOTALE = new QLabel(this);
  FooterTOTALE->setObjectName(QStringLiteral("FooterTOTALE"));
  FooterTOTALE->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->addWidget(TitoloPanelSPESE);
  l->addWidget(GridSPESE, 1);
  l->addWidget(FooterTOTALE);
  PopupMenuSPESE = new QMenu(this);
  PopupMenuSPESE->setObjectName(QStringLiteral("PopupMenuSPESE"));
  // Opening the menu focuses the grid, so the register's commands act on the panel.
  connect(GridSPESE, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    GridSPESE->setFocus();
    PopupMenuSPESE->popup(GridSPESE->viewport()->mapToGlobal(p));
  });
}

PannelloSpeseRegistro::~PannelloSpeseRegistro() = default;

// 0 means that no user is known: no main form, or its user table closed. Ownership tests must
// reject 0, because an empty FATTODA also reads as 0.
qint64 PannelloSpeseRegistro::utente() const {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}

bool PannelloSpeseRegistro::haFocus() const { return shared::VerificaFocusGriglia(GridSPESE); }

void PannelloSpeseRegistro::impostaPratica(db::Session* dati, qint64 pratica, const QString& archivioPratica) {
  archivio_ = archivioPratica;
  // Done once, while the table is still closed. Without a session, or when opening fails, the
  // function returns before pratica_ changes, and the next call tries again.
  if (!TableSPESE.isActive()) {
    if (!dati) return;
    TableSPESE.setSession(dati);
    TableSPESE.setReadOnly(!shared::UtenteAbilitato(kImputazione, 1));
    QString e;
    if (!TableSPESE.open(&e)) {
      shared::MessaggioErrore(QStringLiteral("Non è stato possibile aprire le spese della pratica"), e);
      return;
    }
    // Other kinds of ITER row never reach the grid. The filter stays for the life of the open
    // table, and only the range changes with the practice.
    TableSPESE.setFilter(QStringLiteral("TIPODSP = ? OR TIPODSP = ? OR TIPODSP = ?"),
                         {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // Read once and copied into the column functions below, so a login added later does not show
    // until the panel is built again.
    const QHash<qint64, QString> login = utenti(dati);
    QList<shared::ColonnaGriglia> c;
    c.reserve(12);  // the references held below stay valid while columns are added
    // Gives each column the common writer and the ownership rule; the columns that differ override
    // them afterwards. Ten columns are added, within the twelve reserved. Going past the reserve
    // could move the list and leave the returned references dangling.
    auto col = [&](const char* campo, const char* titolo, int larghezza) -> shared::ColonnaGriglia& {
      shared::ColonnaGriglia g;
      g.campo = QLatin1String(campo);
      g.titolo = QString::fromUtf8(titolo);
      g.larghezza = larghezza;
      g.scrivi = [this, campo = g.campo](int riga, const QVariant& v) { return scriviCella(riga, campo, v); };
      g.modificabileRiga = [this](const shared::RigaGriglia& r) {
        return tutti() || (r.valore(QStringLiteral("FATTODA")).toLongLong() == utente() && utente() > 0);
      };
      c.append(g);
      return c.last();
    };
    col("FATTOIL", "Data", 90);
    shared::ColonnaGriglia& fattoDa = col("FATTODA", "Fatto da", 90);
    fattoDa.testo = [login](const shared::RigaGriglia& r) { return login.value(r.valore(QStringLiteral("FATTODA")).toLongLong()); };
    fattoDa.scelte = [login](const shared::RigaGriglia&) {
      QList<shared::SceltaCella> s;
      for (auto i = login.cbegin(); i != login.cend(); ++i) s.append({i.value(), i.key()});
      // The hash has no order of its own, so the choices are sorted by login here.
      std::sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.testo < b.testo; });
      return s;
    };
    shared::ColonnaGriglia& tipo = col("TIPODSP", "Tipo", 120);
    tipo.testo = [](const shared::RigaGriglia& r) {
      const QString t = r.valore(QStringLiteral("TIPODSP")).toString().trimmed();
      if (t == QLatin1String("2")) return QStringLiteral("Spesa");
      if (t == QLatin1String("3")) return QStringLiteral("Prestazione");
      // An advance already passed to the accounts reads "Anticipazione cont."; the stored kind is
      // still 4.
      if (t == QLatin1String("4"))
        return r.valore(QStringLiteral("PASSATOCONTABILITA")).toBool() ? QStringLiteral("Anticipazione cont.")
                                                                        : QStringLiteral("Anticipazione");
      return QString();
    };
    tipo.scelte = [](const shared::RigaGriglia&) {
      return QList<shared::SceltaCella>{{QStringLiteral("Spesa"), QStringLiteral("2")},
                                        {QStringLiteral("Prestazione"), QStringLiteral("3")},
                                        {QStringLiteral("Anticipazione"), QStringLiteral("4")}};
    };
    shared::ColonnaGriglia& descrizione = col("DESCRIZIONE", "Descrizione", 300);
    descrizione.sceltaLibera = true;
    // The price list is read again at each request, for the kind of that row, so changing the kind
    // changes the descriptions offered. The function keeps the session pointer, so the session
    // must outlive the grid's use of it.
    descrizione.scelte = [dati](const shared::RigaGriglia& r) {
      QList<shared::SceltaCella> s;
      for (const VoceListino& v : LeggiListino(*dati, r.valore(QStringLiteral("TIPODSP")).toString().trimmed().toInt()))
        s.append({v.descrizione, v.descrizione});
      return s;
    };
    col("UNITA", "Unità di misura", 90);
    col("QUANTITA", "Quantità", 80);
    shared::ColonnaGriglia& unitario = col("UNITARIO", "Importo unitario", 100);
    shared::ColonnaGriglia& totale = col("TOTALE", "Importo totale", 100);
    // Removes the writer that col set, so an edit of the total never reaches scriviCella.
    totale.scrivi = {};
    // Services' amounts are the studio's business: the same grey for text and background.
    const auto grigio = [](const shared::RigaGriglia& r, int) -> QVariant {
      if (!tutti() && servizio(r)) return QColor(192, 192, 192);
      return {};
    };
    unitario.aspetto = grigio;
    totale.aspetto = grigio;
    // Stricter than the common rule: without level 7, a user may change the quantity of his own
    // service but not its unit amount, which is hidden from him.
    const auto modificaImporto = [this](const shared::RigaGriglia& r) {
      if (tutti()) return true;
      return r.valore(QStringLiteral("FATTODA")).toLongLong() == utente() && utente() > 0 && !servizio(r);
    };
    unitario.modificabileRiga = modificaImporto;
    col("PASSATOPARCELLA", "Fatt.", 40).spunta = true;
    shared::ColonnaGriglia& contabilita = col("PASSATOCONTABILITA", "", 0);
    contabilita.visibile = false;
    contabilita.tag = -1;
    contabilita.spunta = true;
    modello_ = new shared::ModelloTabella(&TableSPESE, c, this);
    // Switches editing for the whole grid; the row rules above then narrow it further.
    modello_->impostaModificabile(shared::UtenteAbilitato(kImputazione, 1));
    GridSPESE->impostaModello(modello_);
  }
  pratica_ = pratica;
  // No practice: a range no row has (no booking hangs under 0).
  TableSPESE.setRange(QVariant(pratica > 0 ? -pratica : qint64(0)));
  aggiornaPiede();
}

// Sums the stored rows in the database, not the cells shown. With an expense of 100, a service of
// 50 and an advance of 30, the result is 180 at level 7 and 130 below it. No rows give 0.
double PannelloSpeseRegistro::totalePiede() const {
  if (pratica_ <= 0 || !TableSPESE.session()) return 0;
  const QString sql = tutti() ? QStringLiteral("SELECT SUM(TOTALE) FROM ITER WHERE PADRE = ? AND TIPODSP IN (?, ?, ?)")
                              : QStringLiteral("SELECT SUM(TOTALE) FROM ITER WHERE PADRE = ? AND TIPODSP IN (?, ?)");
  QVariantList v{-pratica_, QStringLiteral("2"), QStringLiteral("4")};
  // Must follow the other values, since it fills the third placeholder that only the level 7
  // statement has.
  if (tutti()) v.append(QStringLiteral("3"));
  return shared::Arrotonda(2, db::scalar(*TableSPESE.session(), sql, v).toDouble());
}

// An empty list leaves the footer blank instead of showing a zero.
void PannelloSpeseRegistro::aggiornaPiede() {
  FooterTOTALE->setText(TableSPESE.isActive() && !TableSPESE.isEmpty() ? shared::FormattaNumero(2, false, totalePiede())
                                                                        : QString());
}

bool PannelloSpeseRegistro::propria() const {
  return TableSPESE.isActive() && !TableSPESE.isEmpty() && utente() > 0 &&
         TableSPESE.value(QStringLiteral("FATTODA")).toLongLong() == utente();
}

// The writer behind the grid's cells. It tests the right again before writing, and redoes the
// footer only after a successful write, since a changed quantity or kind can alter the sum.
bool PannelloSpeseRegistro::scriviCella(int riga, const QString& campo, const QVariant& valore) {
  if (!shared::UtenteAbilitato(kImputazione, 1) || !ScriviCellaSpesa(TableSPESE, riga, campo, valore)) return false;
  aggiornaPiede();
  return true;
}

// Needs a practice but no current row, so it also works on an empty list. Both rights are
// required, even for a user with level 7.
bool PannelloSpeseRegistro::abilitatoAppendi() const {
  return pratica_ > 0 && TableSPESE.isActive() && shared::UtenteAbilitato(kPratiche, 3) &&
         shared::UtenteAbilitato(kImputazione, 1);
}

// The copy keeps the original's FATTODA, so without level 7 only one's own row may be duplicated.
bool PannelloSpeseRegistro::abilitatoDuplica() const {
  if (pratica_ <= 0 || !TableSPESE.isActive() || TableSPESE.isEmpty() || !shared::UtenteAbilitato(kPratiche, 3)) return false;
  return tutti() || (shared::UtenteAbilitato(kImputazione, 1) && propria());
}

// Looks at the current row only; Elimina relies on this when it chooses what to delete.
bool PannelloSpeseRegistro::abilitatoElimina() const {
  if (!TableSPESE.isActive() || TableSPESE.isEmpty() || !shared::UtenteAbilitato(kPratiche, 7)) return false;
  return tutti() || propria();
}

// Ownership is not asked for here: a move changes the order of the rows, not their content.
bool PannelloSpeseRegistro::abilitatoSposta() const {
  return TableSPESE.isActive() && !TableSPESE.isEmpty() && shared::UtenteAbilitato(kImputazione, 1);
}

// Only advances qualify. The last test checks that the accounts area has supplied its guided entry
// function, since calling an empty one would fail.
bool PannelloSpeseRegistro::abilitatoPassaSpesaEsente() const {
  return TableSPESE.isActive() && !TableSPESE.isEmpty() &&
         TableSPESE.value(QStringLiteral("TIPODSP")).toString().trimmed() == QLatin1String("4") &&
         shared::UtenteAbilitato(kContabilita, 3) && bool(shared::ServiziAree::pagineContabili().movimentoGuidatoConDati);
}

// The refresh must come first, because the new key can be found only among the rows just read. It
// returns true so that callers can end with it.
bool PannelloSpeseRegistro::mostraNuova(qint64 chiave) {
  TableSPESE.refresh();
  selezionaSolo(chiave);
  aggiornaPiede();
  return true;
}

// A key not in the list, or a model not yet built, leaves the selection as it is. The old
// selection is cleared because the grid allows several rows, and a later delete would act on them
// all.
void PannelloSpeseRegistro::selezionaSolo(qint64 chiave) {
  const int r = modello_ ? modello_->rigaDi(chiave) : -1;
  if (r < 0) return;
  TableSPESE.moveTo(r);
  GridSPESE->clearSelection();
  GridSPESE->selectRow(r);
}

bool PannelloSpeseRegistro::Appendi(bool inserisci) {
  if (!abilitatoAppendi()) return false;
  GridSPESE->setUpdatesEnabled(false);
  // Past the last row, or on an empty list, inserting is appending.
  const bool inCoda = !inserisci || TableSPESE.isEmpty() || TableSPESE.recNo() < 0 || TableSPESE.eof();
  // Covers both the shift of the following rows and the insert, so a failure cannot leave a gap in
  // the order.
  db::Transaction t(*TableSPESE.session(), QStringLiteral("Nuova spesa della pratica"));
  int ordine = 0;
  if (!inCoda) ordine = shared::SpostaOrdineSuccessivi(TableSPESE, QStringLiteral("ORDINE"), 1);
  QString e;
  // The chain stops at the first failure, so post runs only when every field was accepted. The new
  // row starts as an expense, dated today and owned by the current user.
  bool ok = TableSPESE.append() && TableSPESE.setValue(QStringLiteral("PADRE"), -pratica_) &&
            TableSPESE.setValue(QStringLiteral("TIPODSP"), QStringLiteral("2")) &&
            TableSPESE.setValue(QStringLiteral("FATTOIL"), shared::Oggi()) &&
            TableSPESE.setValue(QStringLiteral("FATTODA"), utente()) &&
            TableSPESE.setValue(QStringLiteral("IDPRATICA"), pratica_) &&
            (inCoda || TableSPESE.setValue(QStringLiteral("ORDINE"), ordine)) && TableSPESE.post(&e);
  if (!ok) TableSPESE.cancel();
  const qint64 nuova = ok ? TableSPESE.lastInsertedKey() : 0;
  // At the tail the order comes from the row's own key, which exists only after the post; hence
  // this second step on the row just inserted.
  if (ok && inCoda) ok = TableSPESE.moveToKey(nuova) && shared::ImpostaOrdineDaIdUnico(TableSPESE, QStringLiteral("IDUNICO"), QStringLiteral("ORDINE"));
  if (ok) ok = t.commit(&e);
  GridSPESE->setUpdatesEnabled(true);
  if (!ok) {
    TableSPESE.refresh();
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile aggiungere la spesa"), e.isEmpty() ? TableSPESE.lastError() : e);
    return false;
  }
  return mostraNuova(nuova);
}

bool PannelloSpeseRegistro::Duplica() {
  if (!abilitatoDuplica()) return false;
  QVariantList valori;
  const QStringList campi = TableSPESE.fieldNames();
  // Taken before the append, which makes the new empty row current and puts the original's values
  // out of reach.
  for (const QString& c : campi) valori << TableSPESE.value(c);
  QString e;
  bool ok = TableSPESE.append();
  // IDUNICO is left out so that the copy gets a key of its own; every other field is carried over.
  for (int i = 0; ok && i < campi.size(); ++i)
    if (campi.at(i).compare(QLatin1String("IDUNICO"), Qt::CaseInsensitive) != 0) ok = TableSPESE.setValue(campi.at(i), valori.at(i));
  if (!ok || !TableSPESE.post(&e)) {
    TableSPESE.cancel();
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile duplicare la spesa"), e);
    return false;
  }
  const qint64 nuova = TableSPESE.lastInsertedKey();
  return mostraNuova(nuova);
}

bool PannelloSpeseRegistro::Elimina() {
  if (!abilitatoElimina()) return false;
  bool fatto = false;
  // With level 7 the whole selection goes. Otherwise only the current row does, because that is
  // the one whose ownership was checked and the selection may include other users' rows.
  if (tutti()) {
    fatto = shared::EliminaRigheSelezionate(TableSPESE, GridSPESE, QStringLiteral("Eliminare il record selezionato?"),
                                            QStringLiteral("Eliminare i record selezionati?"), kPratiche);
  } else if (shared::ChiediConferma(QStringLiteral("Eliminare il record selezionato?"))) {
    QString e;
    fatto = TableSPESE.remove(&e);
    if (!fatto) shared::MessaggioErrore(QStringLiteral("Non è stato possibile eliminare la spesa"), e);
  }
  aggiornaPiede();
  return fatto;
}

bool PannelloSpeseRegistro::Sposta(bool su) {
  if (!abilitatoSposta()) return false;
  // The key is kept because the refresh re-reads the rows and the moved one ends up at another
  // position.
  const qint64 k = TableSPESE.currentKey();
  shared::SpostaRecordInOrdine(TableSPESE, su, QStringLiteral("PADRE"), QStringLiteral("ORDINE"), QStringLiteral("IDUNICO"));
  TableSPESE.refresh();
  selezionaSolo(k);
  return true;
}

// Asks for confirmation when the advance is already marked, then opens the guided entry filled
// with the row's date, its total and a text such as "(pratica 0042/2017)".
bool PannelloSpeseRegistro::PassaSpesaEsente() {
  if (!abilitatoPassaSpesaEsente()) return false;
  if (TableSPESE.value(QStringLiteral("PASSATOCONTABILITA")).toBool() &&
      !shared::ChiediConferma(
          QStringLiteral("La spesa è già stata passata in contabilità. Confermare ugualmente l'operazione?")))
    return false;
  const bool primaNota = db::scalar(*TableSPESE.session(), QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool();
  // Kept so that the same advance is found again below, even if the current row changes during the
  // guided entry.
  const qint64 k = TableSPESE.currentKey();
  const qint64 movimento = shared::ServiziAree::pagineContabili().movimentoGuidatoConDati(
      primaNota ? 7 : 6, QStringLiteral("(pratica ") + archivio_ + QLatin1Char(')'), 0,
      TableSPESE.value(QStringLiteral("FATTOIL")).toDate(), TableSPESE.value(QStringLiteral("TOTALE")).toDouble());
  // No movement was written, so the advance must stay unmarked.
  if (movimento <= 0) return false;
  QString e;
  if (!TableSPESE.moveToKey(k) || !TableSPESE.edit() || !TableSPESE.setValue(QStringLiteral("PASSATOCONTABILITA"), true) ||
      !TableSPESE.post(&e)) {
    TableSPESE.cancel();
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile segnare la spesa come passata in contabilità"), e);
    return false;
  }
  return true;
}

}  // namespace practices
