/*
 * Runs short database jobs for the screens over one shared data session: numbering, row order,
 * section choices, deletions, and also protocol folders and report export. Functions that reorder
 * or delete work through the cursor of the table they are given, so they read keys and orders
 * first and move afterwards. Functions that query by SQL fetch the session themselves and fall
 * back to a neutral answer when there is none. Jobs that change several rows open a
 * db::Transaction, leave without committing when a step fails and commit after the last write.
 */
#include "shared/dati/OperazioniRecord.h"

#include "platform/db/Contatori.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/Griglie.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace shared {

namespace {

// Binds the table to the shared data session before opening it. False without a session or when
// the open fails, so the table may be used only after true.
bool apri(db::Table& t, const QString& nome, bool solaLettura) {
  db::Session* s = SessioneDati();
  if (!s) return false;
  t.setSession(s);
  t.setTableName(nome);
  t.setReadOnly(solaLettura);
  return t.open();
}

// A counter's name goes into the statement itself and cannot be a bound value, so only plain ASCII
// names pass: "PRATICHE" does, while "A B", "1A" and an empty text do not.
bool identificatore(const QString& nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_-]*$"));
  return re.match(nome).hasMatch();
}

// Ends a pending edit or insert, so that the moves and reads that follow work on stored rows. In
// Browse state nothing is written.
void postaSeInModifica(db::Table& t) {
  if (t.state() != db::DataSetState::Browse) t.post();
}

// Types 'A' and 'M' count as text, and so does a field the definition does not know.
bool testo(const db::Table& t, const QString& campo) {
  const db::FieldDef* f = t.definition().field(campo);
  return !f || f->type == u'A' || f->type == u'M';
}

// The rows of a SELECT, each as its column values in order.
QList<QVariantList> righe(db::Session& s, const QString& sql, const QVariantList& valori) {
  // A query that cannot be opened gives the same empty list as one without rows. The rows are all
  // in memory on return, so callers can run other statements while they loop over them.
  QList<QVariantList> r;
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(sql);
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open()) return r;
  const int colonne = int(q.fieldNames().size());
  while (!q.eof()) {
    QVariantList riga;
    for (int i = 0; i < colonne; ++i) riga << q.value(i);
    r << riga;
    q.next();
  }
  return r;
}

}  // namespace

// Draws and tests candidates inside one transaction. 0 means failure at any stage, and the dataset
// is written only after the commit, so it never gets a number whose draw did not go through.
qint64 ProssimoProgressivo(const QString& contatore, db::Table* dataset, const QString& campo, bool controlla) {
  db::Session* s = SessioneDati();
  if (!s || !identificatore(contatore)) return 0;
  const QString c = db::nomeSql(contatore);
  db::Transaction numerazione(*s, QStringLiteral("Numerazione ") + contatore);
  if (!numerazione.ok()) return 0;
  auto prossimo = [&]() -> qint64 { return db::ProssimoNumero(*s, c); };
  qint64 valore = prossimo();
  if (valore == 0) return 0;
  // Without an active dataset that has the field, the number is still drawn and returned; only the
  // check and the write are skipped.
  const bool scrivi = dataset && !campo.isEmpty() && dataset->isActive() && dataset->hasField(campo);
  if (scrivi && controlla) {
    postaSeInModifica(*dataset);
    // The search below moves the cursor. This position brings it back to the row that is to
    // receive the number.
    const int posizione = dataset->recNo();
    // The key is sought in the field's own kind: 42 as the text "42" in a text field, as a number
    // elsewhere.
    const bool comeTesto = testo(*dataset, campo);
    auto chiave = [&] { return comeTesto ? QVariant(QString::number(valore)) : QVariant(valore); };
    // Each hit draws again, which also moves the counter past the taken values: if 42 is drawn and
    // the rows hold 42 and 43, the loop draws 43, then 44, and stops there.
    while (dataset->locate(campo, {chiave()})) {
      valore = prossimo();
      if (valore == 0) return 0;
    }
    if (posizione >= 0) dataset->moveTo(posizione);
  }
  if (!numerazione.commit()) return 0;
  if (scrivi) ImpostaValoreCampo(*dataset, campo, QString::number(valore));
  return valore;
}

// The pending row is posted first, then a second edit copies the value. An empty source reads as 0
// and is stored as 0.
bool ImpostaOrdineDaIdUnico(db::Table& tabella, const QString& origine, const QString& destinazione) {
  if (!tabella.isActive() || tabella.isEmpty()) return false;
  postaSeInModifica(tabella);
  if (!tabella.edit() || !tabella.setValue(destinazione, tabella.value(origine).toLongLong())) return false;
  return tabella.post();
}

// Walks backwards from the last row, so it relies on a table sorted by rising order. With orders
// 1, 2, 3, 4, the cursor on 3 and a step of 1, the 4 becomes 5, then the 3 becomes 4, the 2 ends
// the loop and 3 is returned as the free place. Starting from the end keeps two rows from sharing
// an order on the way.
int SpostaOrdineSuccessivi(db::Table& tabella, const QString& campoOrdine, int passo) {
  if (!tabella.isActive() || tabella.isEmpty()) return 0;
  postaSeInModifica(tabella);
  const int v = tabella.value(campoOrdine).toInt();
  // The row is remembered by key, because its order value changes in the loop.
  const qint64 corrente = tabella.currentKey();
  db::Transaction spostamento(*tabella.session(), QStringLiteral("Spostamento dell'ordine delle righe"));
  tabella.last();
  while (true) {
    const int o = tabella.value(campoOrdine).toInt();
    if (o < v) break;
    if (!tabella.edit() || !tabella.setValue(campoOrdine, o + passo) || !tabella.post()) return v;
    // The first row has no predecessor; without this stop the loop would handle it again and
    // again.
    if (tabella.recNo() <= 0) break;
    tabella.prior();
  }
  spostamento.commit();
  if (corrente > 0) tabella.locate(QStringLiteral("IDUNICO"), {corrente});
  return v;
}

// Exchanges the order values of two neighbouring rows; the rows themselves are not rewritten
// otherwise. With 10 and 20, moving the second one up gives 20 to the first and then 10 to the
// second. Rows with equal orders keep their places, since equal values are exchanged.
void SpostaRecordInOrdine(db::Table& tabella, bool su, const QString& campoGruppo, const QString& campoOrdine,
                          const QString& campoChiave) {
  if (!tabella.isActive() || tabella.isEmpty()) return;
  postaSeInModifica(tabella);
  // Order, key and group are read now, because moveTo makes the neighbour the current row.
  const int o = tabella.value(campoOrdine).toInt();
  const QVariant k = tabella.value(campoChiave);
  // With no group field, or one the table lacks, any neighbour will do.
  const bool gruppi = !campoGruppo.isEmpty() && tabella.hasField(campoGruppo);
  const QVariant g = gruppi ? tabella.value(campoGruppo) : QVariant();
  const int vicino = tabella.recNo() + (su ? -1 : 1);
  db::Transaction spostamento(*tabella.session(), QStringLiteral("Spostamento della riga"));
  int n = 0;
  // Positions count from 0, so the first row going up looks for -1 and the last one going down for
  // recordCount(); both are refused here. A neighbour of another group is refused as well.
  if (vicino >= 0 && vicino < tabella.recordCount() && tabella.moveTo(vicino) &&
      (!gruppi || tabella.value(campoGruppo) == g)) {
    n = tabella.value(campoOrdine).toInt();
    if (!tabella.edit() || !tabella.setValue(campoOrdine, o) || !tabella.post()) return;
  }
  // Returns to the moved row by its key even when no swap took place, so the cursor does not stay
  // on the neighbour.
  if (tabella.locate(campoChiave, {k}) && n != 0) {
    if (!tabella.edit() || !tabella.setValue(campoOrdine, n) || !tabella.post()) return;
  }
  spostamento.commit();
}

// Refills the list and keeps the user's choice. A section is listed when it is a system one or has
// an acronym.
void CaricaComboSezionali(QComboBox* combo, bool tuttiISezionali) {
  if (!combo) return;
  // Read before clear(), which would lose it. A combo filled for the first time starts from "all"
  // (0) or from section 1.
  const int ricordato = combo->count() > 0 ? combo->currentData().toInt() : (tuttiISezionali ? 0 : 1);
  combo->clear();
  if (tuttiISezionali) combo->addItem(QStringLiteral("Tutti i sezionali"), 0);
  if (db::Session* s = SessioneDati()) {
    for (const QVariantList& r :
         righe(*s,
               QStringLiteral("SELECT IDUNICO, DESCRIZIONE FROM SEZIONALI WHERE SISTEMA = ? OR "
                              "(SIGLA IS NOT NULL AND SIGLA <> '') ORDER BY IDUNICO"),
               {true}))
      combo->addItem(r[1].toString(), r[0].toInt());
  }
  // If the remembered section is no longer listed, findData gives -1 and the combo shows no
  // choice.
  combo->setCurrentIndex(combo->findData(ricordato));
}

// Answers 1 without a session, and also when no section is flagged, because the missing value
// reads as 0.
qint64 SezionaleDefault() {
  db::Session* s = SessioneDati();
  if (!s) return 1;
  const qint64 k =
      db::scalar(*s, QStringLiteral("SELECT IDUNICO FROM SEZIONALI WHERE PRDEFAULT <> 0 ORDER BY IDUNICO")).toLongLong();
  // Section 2 is never the default of new documents.
  return k == 0 || k == 2 ? 1 : k;
}

// The two options are applied in turn, 1 for the acronym and 2 for the year, so their order
// decides the text: number 12, options 2 and 1, acronym "A" and a date in 2019 give "12/2019/A".
// Another option value adds nothing, nor does option 1 with an empty acronym. Section 0 is read as
// 1, and an unknown section leaves the bare number.
QString NumeroDocumentoConSezionale(qint64 numero, qint64 sezionale, const QDate& data) {
  QString t = QString::number(numero);
  db::Session* s = SessioneDati();
  if (!s) return t;
  const QList<QVariantList> r =
      righe(*s, QStringLiteral("SELECT OPZIONE1, OPZIONE2, SIGLA FROM SEZIONALI WHERE IDUNICO = ?"),
            {sezionale == 0 ? 1 : sezionale});
  if (r.isEmpty()) return t;
  const QString sigla = r[0][2].toString();
  for (int i = 0; i < 2; ++i) {
    const int opzione = r[0][i].toInt();
    if (opzione == 1 && !sigla.isEmpty()) t += QLatin1Char('/') + sigla;
    else if (opzione == 2) t += QLatin1Char('/') + QString::number(data.year());
  }
  return t;
}

// The blank entry carries 0 as its data, which stands for no sub-state. Unlike the sections combo,
// the earlier choice is not restored.
void CaricaComboSottostati(QComboBox* combo, bool vocePerNessuno) {
  if (!combo) return;
  combo->clear();
  if (vocePerNessuno) combo->addItem(QString(), 0);
  if (db::Session* s = SessioneDati())
    for (const QVariantList& r : righe(*s, QStringLiteral("SELECT IDUNICO, DESCRIZIONE FROM SOTTOSTATI ORDER BY IDUNICO"), {}))
      combo->addItem(r[1].toString(), r[0].toInt());
}

// Needs the whole text in the same case; without a match, or with an empty text, the present
// choice stays.
void SelezionaVoceComboPerDescrizione(QComboBox* combo, const QString& descrizione) {
  if (!combo || descrizione.isEmpty()) return;
  const int i = combo->findText(descrizione, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (i >= 0) combo->setCurrentIndex(i);
}

// The first call for a user, form and component stores the given state even without `salva`. Later
// calls without `salva` ignore the given state and return the stored one. If the table cannot be
// opened, the given state comes back, so the caller still has something to apply.
QString SalvaStatoControlli(qint64 utente, const QString& nomeForm, const QString& nomeComponente,
                            const QString& stato, bool salva) {
  db::Table t;
  if (!apri(t, QStringLiteral("SETTAGGISTAMPE"), false)) return stato;
  const QString stringa = QStringLiteral("STATUSSTRING");
  if (!t.locate(QStringLiteral("IDUTENTE;NOMEFORM;NOMECOMPONENT"), {utente, nomeForm, nomeComponente})) {
    t.append();
    t.setValue(QStringLiteral("IDUTENTE"), utente);
    t.setValue(QStringLiteral("NOMEFORM"), nomeForm);
    t.setValue(QStringLiteral("NOMECOMPONENT"), nomeComponente);
    t.setValue(stringa, stato);
    t.post();
    return stato;
  }
  if (salva) {
    t.edit();
    t.setValue(stringa, stato);
    t.post();
  }
  return t.text(stringa);
}

namespace {

// The record key of a row of the view: the key its model answers, else the table's
// row at the position the row has in the model under every proxy.
std::optional<qint64> chiaveDellaRiga(db::Table& tabella, const QModelIndex& indice) {
  // The second way moves the table's cursor, so the caller has to put it back.
  if (!indice.isValid()) return std::nullopt;
  const QVariant k = indice.data(RuoloChiave);
  if (k.isValid() && !k.isNull()) return k.toLongLong();
  QModelIndex sorgente = indice;
  while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(sorgente.model()))
    sorgente = proxy->mapToSource(sorgente);
  if (!sorgente.isValid() || !tabella.moveTo(sorgente.row())) return std::nullopt;
  return tabella.currentKey();
}

}  // namespace

// Works in three steps: collect the keys, ask, delete by key. Keys are needed because positions
// shift as rows disappear. One failed deletion ends the job before the commit.
bool EliminaRigheSelezionate(db::Table& tabella, QAbstractItemView* griglia, const QString& domandaUna,
                             const QString& domandaPiu, int funzione) {
  if (funzione != -1 && !UtenteAbilitato(funzione, LivelloElimina)) return false;
  if (!tabella.isActive() || tabella.isEmpty()) return false;
  // Keys first, rows after: the view's order need not be the table's.
  const int posizione = tabella.recNo();
  QList<qint64> chiavi;
  QModelIndexList righe;
  if (griglia && griglia->selectionModel()) {
    // selectedRows() gives only rows selected across all their columns, hence the second attempt
    // through single cells.
    righe = griglia->selectionModel()->selectedRows();
    if (righe.isEmpty()) {
      // Cells selected one by one: their rows, once each.
      for (const QModelIndex& i : griglia->selectionModel()->selectedIndexes())
        if (std::none_of(righe.cbegin(), righe.cend(), [&](const QModelIndex& r) { return r.row() == i.row(); }))
          righe << i;
    }
    if (righe.isEmpty() && griglia->currentIndex().isValid()) righe << griglia->currentIndex();  // the focused row
  }
  for (const QModelIndex& i : righe)
    if (const auto k = chiaveDellaRiga(tabella, i); k && !chiavi.contains(*k)) chiavi << *k;
  // Without a grid, or when it yields no key, the table's current row is taken.
  if (chiavi.isEmpty() && posizione >= 0 && tabella.moveTo(posizione)) chiavi << tabella.currentKey();
  // Puts the cursor back before the question, so a refusal leaves the table on the row it was on.
  if (posizione >= 0) tabella.moveTo(posizione);
  if (chiavi.isEmpty()) return false;
  // Counts distinct keys, not selected cells: three cells of one row still get the question for
  // one.
  const QString domanda = chiavi.size() < 2 ? domandaUna : domandaPiu;
  if (!domanda.isEmpty() && !ChiediConfermaOK(domanda, Pulsante::Cancel)) return false;
  db::Transaction eliminazione(*tabella.session(), QStringLiteral("Eliminazione delle righe selezionate"));
  for (qint64 k : chiavi) {
    QString errore;
    if (!tabella.moveToKey(k) || !tabella.remove(&errore)) {
      // An empty reason is what remains when the key is no longer found, for instance after
      // another workstation deleted the row.
      if (errore.isEmpty()) errore = QStringLiteral("La riga non esiste più.");
      MessaggioErrore(QStringLiteral("Impossibile eliminare le righe selezionate"), errore);
      return false;
    }
  }
  if (!eliminazione.commit()) return false;
  if (griglia && griglia->selectionModel()) griglia->selectionModel()->clearSelection();
  return true;
}

// Checks the whole code before touching the disk, so a refused code creates no folder.
QString CartellaProtocollo(const QString& codiceProtocollo) {
  const QString base = CartellaProtocolli();
  if (base.isEmpty() || codiceProtocollo.isEmpty()) return {};
  const QStringList parti = codiceProtocollo.split(QLatin1Char('-'));
  static const char* const kTipi[] = {"DOCFA", "PREGEO", "PLAN", "VOLTURE", "SUCCESSIONI", "DOC"};
  const bool conTipo = std::any_of(std::begin(kTipi), std::end(kTipi),
                                   [&](const char* k) { return codiceProtocollo.contains(QLatin1String(k)); });
  // Three parts are accepted with any names, two only when the code contains a known type:
  // "DOCFA-12" passes, "IN-2021" does not.
  if (parti.size() != 3 && !(parti.size() == 2 && conTipo)) return {};
  // The parts become folder names: letters and digits only, so nothing can name
  // another folder or climb out of the base.
  QString cartella = base;
  for (const QString& p : parti) {
    // The empty test is needed because all_of is true for an empty part, as in "IN--5".
    if (p.isEmpty() || !std::all_of(p.cbegin(), p.cend(), [](QChar c) { return c.isLetterOrNumber(); })) return {};
    cartella += QLatin1Char('/') + p;
  }
  if (!QDir().mkpath(cartella)) return {};
  return cartella;
}

// Compares whole entries, case included and without trimming: with "XX; YY" in the setting, "YY"
// is not found because the entry starts with a blank.
bool ProvinciaDelCollegio(const QString& provincia) {
  if (provincia.isEmpty()) return false;
  const QStringList province = settings::leggi(settings::Chiave::ProvinceCollegio)
                                   .toString()
                                   .split(QLatin1Char(';'), Qt::SkipEmptyParts);
  return province.contains(provincia);
}

bool EsportaReportRTF(const report::Report& report, const QString& file, bool apriDopo) {
  const QFileInfo f(file);
  // completeBaseName drops only the last extension, so "parcella.12.pdf" becomes "parcella.12.rtf"
  // in the same folder.
  const QString rtf = f.path() + QLatin1Char('/') + f.completeBaseName() + QStringLiteral(".rtf");
  QString errore;
  if (!report::salvaRtf(report.documento(), rtf, &errore)) {
    MessaggioErrore(QStringLiteral("Impossibile scrivere il documento. Verificare i permessi della cartella e riprovare"),
                    DettagliErrore({rtf, errore}));
    return false;
  }
  if (apriDopo) ApriFile(rtf);
  return true;
}

// Pairs the lines of a document with those of its copy by position: document 57 has its lines
// under PARCELLA 57 and the copy's under -57. Both lists must therefore use the same sort order.
bool CopiaStudiSettoreDettagli() {
  db::Session* s = SessioneDati();
  if (!s) return false;
  const QList<QVariantList> documenti =
      righe(*s,
            QStringLiteral("SELECT IDUNICO FROM FATTURE WHERE ANNO = ? AND TIPODOCUMENTO IN (?, ?) AND TIPOPARCELLA = ? "
                           "ORDER BY IDUNICO"),
            {AnnoContabile, QStringLiteral("Parcella emessa"), QStringLiteral("Nota di credito a cliente"),
             QStringLiteral("1")});
  const QString righeDi = QStringLiteral(
      "SELECT IDUNICO, SS_AREE, SS_ATTIVITA, SS_COMPLEMENTARI FROM DETTAGLI WHERE PARCELLA = ? ORDER BY ORDINE, IDUNICO");
  db::Transaction copia(*s, QStringLiteral("Copia dei codici degli studi di settore"));
  for (const QVariantList& d : documenti) {
    const qint64 id = d[0].toLongLong();
    const QList<QVariantList> origine = righe(*s, righeDi, {id});
    const QList<QVariantList> copie = righe(*s, righeDi, {-id});
    // The shorter list sets the limit: with three lines and two copies, the third line has no
    // partner and is passed over.
    for (int i = 0; i < std::min(origine.size(), copie.size()); ++i) {
      // Column 0 is the line's own key, so the codes come from the original and the key from the
      // copy.
      if (!s->execute(QStringLiteral("UPDATE DETTAGLI SET SS_AREE = ?, SS_ATTIVITA = ?, SS_COMPLEMENTARI = ? WHERE IDUNICO = ?"),
                      {origine[i][1], origine[i][2], origine[i][3], copie[i][0]}))
        return false;
    }
  }
  return copia.commit();
}

}  // namespace shared
