/*
 * Fills a newly made archive from the Paradox tables of a Vazu-ST installation: one folder holds
 * the practice data, with a subfolder for each accounting year, and another holds the system
 * tables. EseguiImportaVazuSt opens the target and shows the progress window, then
 * ImportaDatiVazuSt runs an Importazione object, whose esegui lists the phases in order. Each
 * phase reads whole tables into memory with leggi, maps their fields and writes rows through the
 * shared Scrittore. The order matters: practices, steps and mail come in with the old user codes,
 * and the subjects phase then rewrites those codes through utenti_. Results for the user, such as
 * generated passwords and fields left behind, gather in the EsitoVazuSt passed through.
 */
#include "archive/importazione/ImportaVazuSt.h"

#include "archive/ConnessioniServer.h"
#include "archive/CursoreAttesa.h"
#include "archive/ProgressBarForm.h"
#include "archive/importazione/LettoreParadox.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <memory>

namespace archive::importazione {

namespace {

// Target field, source field: the earlier edition's names of the same data.
const std::pair<const char*, const char*> kAlias[] = {
    {"IDUNICO", "AUTOINC"},          {"IDUNICO", "CODICE"},           {"IDSOGGETTO", "SOGGETTO"},
    {"IDPRATICA", "PRATICA"},        {"IDPRATICAEDILIZIA", "PRATICAEDILIZIA"}, {"IDPRATICA", "CODICEPRATICA"},
    {"INSERITODA", "PARLATOCON"},    {"DATA", "DATAORA"},             {"IDCONTO", "CONTO"},
    {"IDCLIENTEFORNITORE", "CLIENTEFORNITORE"}, {"IDFATTURA", "CODICEFATTURA"}, {"IDCESPITE", "CESPITE"},
    {"IDCLIENTE", "CODICECLIENTE"}};

// The yearly phases probe the folders ANNO1980 to ANNO2015, both ends included. A folder for a
// year outside this range is not read.
constexpr int kPrimoAnno = 1980, kUltimoAnno = 2015;

// Looks for the exact name first and then compares the subfolders ignoring case, so that
// "Anno1998" is found on a file system that tells cases apart. An empty result means there is no
// such folder, and the yearly loops take it as a year to skip.
QString CartellaSenzaMaiuscole(const QString& base, const QString& nome) {
  const QDir d(base);
  if (d.exists(nome)) return d.filePath(nome);
  for (const QString& f : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (f.compare(nome, Qt::CaseInsensitive) == 0) return d.filePath(f);
  return {};
}

// The state of a single import run. The phases are its private methods and share the maps filled
// along the way, so an object serves for one run. Each phase returns false at the first failure,
// with the reason in its error argument.
class Importazione {
 public:
  // The session is kept both directly and inside the writer, so the plain SQL statements of the
  // phases see the rows the writer has just inserted.
  Importazione(db::Session& dati, QString cartellaDati, QString cartellaSistema, const OpzioniVazuSt& o, const Avanzamento& a,
               EsitoVazuSt* esito)
      : dati_(dati), scrivi_(dati), data_(std::move(cartellaDati)), sistema_(std::move(cartellaSistema)), opz_(o), av_(a),
        esito_(esito) {}

  // Builds the list of phases and runs them; the other methods rely on the order set there.
  bool esegui(QString* errore);

 private:
  // A source table of a folder; missing is an error unless `facoltativa`.
  bool leggi(const QString& cartella, const QString& tabella, Sorgente* s, QString* errore, bool facoltativa = false,
             bool* trovata = nullptr);
  // The copy rule: same-named fields, then the alias table ("DATAORA" also into ORA).
  Valori copia(const Sorgente& s, int riga, const QString& tabella, bool ora);
  // `prima` runs on the copied values just before the insert, so it can add, replace or remove
  // fields. `etichetta` replaces the table name in the progress text, which the yearly tables use
  // to show their year.
  bool copiaTabella(const Sorgente& s, const QString& tabella, bool ora, const std::function<void(Valori&)>& prima, QString* errore,
                    const QString& etichetta = {});
  void riga(const QString& tabella, int n, int tot) { av_.record(tabella, n, tot); }
  // The phase and position callbacks may be left empty by the caller; both are tested before the
  // call.
  void fase(const QString& t) { if (av_.fase) av_.fase(t); }
  void posizione(int p) { if (av_.posizione) av_.posizione(p); }
  // copia meets the same unmatched field again on each row of a table, so the name is looked up
  // first and "TABLE.FIELD" is listed once.
  void nonImportato(const QString& tabella, const QString& campo) {
    const QString t = tabella + QLatin1Char('.') + campo;
    if (!esito_->campiNonImportati.contains(t)) esito_->campiNonImportati << t;
  }

  bool pratiche(QString* e);
  bool iter(QString* e);
  bool posta(QString* e);
  bool soggetti(QString* e);
  bool utente(const Sorgente& u, int r, QVariant* codice, QString* e);
  bool allineaCodiciUtente(QString* e);
  bool parcelle(QString* e);
  bool pianoConti(QString* e);
  bool primaNota(QString* e);
  bool movimenti(QString* e);
  bool tabelle(QString* e);
  bool utentiServer(QString* e);

  db::Session& dati_;
  Scrittore scrivi_;
  QString data_, sistema_;
  // Options and progress are held by reference: the caller's objects must live until esegui
  // returns.
  const OpzioniVazuSt& opz_;
  const Avanzamento& av_;
  EsitoVazuSt* esito_;
  QMap<qint64, qint64> utenti_;  // old user code, new subject code
  // Filled by utente in server mode and read by utentiServer in the last phase. The plain text is
  // kept because a server role cannot be made from the stored hash.
  QVector<QPair<QString, QString>> nuoviUtenti_;  // login, plain password
};

// The destination is emptied before the file is looked for, so a Sorgente used again for another
// table or year holds no rows of the earlier one, even when the new table is missing. `trovata`
// tells a missing table from one that exists without rows.
bool Importazione::leggi(const QString& cartella, const QString& tabella, Sorgente* s, QString* errore, bool facoltativa,
                         bool* trovata) {
  const QString file = FileSenzaMaiuscole(cartella, tabella + QStringLiteral(".DB"));
  if (trovata) *trovata = !file.isEmpty();
  s->nome = tabella;
  s->campi.clear();
  s->righe.clear();
  if (file.isEmpty()) {
    // A missing optional table counts as success with no fields and no rows; callers that need the
    // difference look at `trovata`.
    if (facoltativa) return true;
    *errore = QStringLiteral("Tabella ") + tabella + QStringLiteral(".DB non trovata nella cartella ") + QDir::toNativeSeparators(cartella);
    return false;
  }
  LettoreParadox l(file);
  return LeggiSorgente(l, tabella, s, errore);
}

// The same name wins over the alias: CODICE goes to IDUNICO just when the target table has no
// CODICE of its own. If two source fields lead to the same target, such as PRATICA and
// CODICEPRATICA to IDPRATICA, the later column replaces the earlier value.
Valori Importazione::copia(const Sorgente& s, int r, const QString& tabella, bool ora) {
  Valori v;
  const QVariantList& riga = s.righe.at(r);
  for (qsizetype i = 0; i < s.campi.size(); ++i) {
    const QString& campo = s.campi.at(i);
    bool preso = false;
    if (scrivi_.haCampo(tabella, campo)) {
      v.insert(campo, riga.value(i));
      preso = true;
    } else {
      for (const auto& [destinazione, origine] : kAlias)
        if (campo == QLatin1String(origine)) {
          v.insert(QLatin1String(destinazione), riga.value(i));
          preso = true;
        }
    }
    // One source value feeds two target fields: DATAORA reaches DATA through the alias table and
    // is given again here as ORA. This is outside the choice above, so it happens whichever way
    // the field was matched.
    if (ora && campo == QLatin1String("DATAORA")) v.insert(QStringLiteral("ORA"), riga.value(i));
    if (!preso) nonImportato(s.nome, campo);
  }
  return v;
}

// Inserts the rows one by one in source order and stops at the first that fails. The new keys are
// not handed back, so tables whose keys must be translated for later rows have their own loops
// instead.
bool Importazione::copiaTabella(const Sorgente& s, const QString& tabella, bool ora, const std::function<void(Valori&)>& prima,
                                QString* errore, const QString& etichetta) {
  for (int r = 0; r < s.righe.size(); ++r) {
    riga(etichetta.isEmpty() ? s.nome : etichetta, r + 1, int(s.righe.size()));
    Valori v = copia(s, r, tabella, ora);
    if (prima) prima(v);
    if (!scrivi_.inserisci(tabella, v, nullptr, errore)) return false;
  }
  return true;
}

// Copies ten tables that need little change beyond the field names. Nine keep their name, while
// CONTATTI becomes REGISTRO. Each of them must exist in the data folder, even if empty. User codes
// in PRATICHE and REGISTRO are still the old ones here; allineaCodiciUtente changes them later.
bool Importazione::pratiche(QString* e) {
  const std::pair<const char*, const char*> tabelle[] = {
      {"PRATICHE", "PRATICHE"}, {"PARTI", "PARTI"},         {"AFFITTI", "AFFITTI"},     {"CONTATTI", "REGISTRO"},
      {"DOCUMENTI", "DOCUMENTI"}, {"IMMOBILI", "IMMOBILI"}, {"PREGRESSO", "PREGRESSO"}, {"PRATICHEEDILIZIE", "PRATICHEEDILIZIE"},
      {"INTERVENTIDIA", "INTERVENTIDIA"}, {"OPERE", "OPERE"}};
  for (const auto& [origine, destinazione] : tabelle) {
    Sorgente s;
    if (!leggi(data_, QLatin1String(origine), &s, e)) return false;
    const QString d = QLatin1String(destinazione);
    // Runs after copia, so these values take the place of anything the source had under the same
    // names.
    const auto prima = [&d](Valori& v) {
      if (d == QLatin1String("REGISTRO")) {
        v.insert(QStringLiteral("PADRE"), 0);
        v.insert(QStringLiteral("ICONA"), 0);
      } else if (d == QLatin1String("AFFITTI")) {
        v.insert(QStringLiteral("APPLICAIMPTS"), false);
        v.insert(QStringLiteral("IMPTS"), 3.72);
        v.insert(QStringLiteral("NUMCOPIE"), 1);
        // The comparison is exact. "ABITATIVO" is kept and gets a registration rate of 2; any
        // other contract type is blanked, and ALIQUOTAREGISTRO then stays as copia left it.
        if (v.value(QStringLiteral("TIPOCONTRATTO")).toString() == QLatin1String("ABITATIVO"))
          v.insert(QStringLiteral("ALIQUOTAREGISTRO"), 2);
        else
          v.insert(QStringLiteral("TIPOCONTRATTO"), QString());
      }
    };
    if (!copiaTabella(s, d, true, prima, e)) return false;
  }
  return true;
}

// Joins four source tables into the single tree ITER: phases, the tasks under them, then expenses
// and document models under the tasks. Parents go in before children, because a child's PADRE is
// the key its parent received, found through the two maps from old codes to new keys.
bool Importazione::iter(QString* e) {
  Sorgente fasi, compiti, spese, modelli;
  if (!leggi(data_, QStringLiteral("ADEMPIMENTI"), &fasi, e) || !leggi(data_, QStringLiteral("INCOMBENZE"), &compiti, e) ||
      !leggi(data_, QStringLiteral("ONORASPESE"), &spese, e) || !leggi(data_, QStringLiteral("MODELLI"), &modelli, e))
    return false;
  QHash<qint64, qint64> nuoveFasi, nuoviCompiti;
  for (int r = 0; r < fasi.righe.size(); ++r) {
    riga(fasi.nome, r + 1, int(fasi.righe.size()));
    const qint64 pratica = fasi.valore(r, QStringLiteral("PRATICA")).toLongLong();
    // The sign of PADRE tells what the parent is: negative for a practice, positive for another
    // ITER row. A phase of practice 12 gets PADRE -12, while a task under phase 30 gets PADRE 30.
    const Valori v{{QStringLiteral("PADRE"), -pratica},
                   {QStringLiteral("ORDINE"), fasi.valore(r, QStringLiteral("ORDINE"))},
                   {QStringLiteral("IDUNICO"), fasi.valore(r, QStringLiteral("CODICE"))},
                   {QStringLiteral("DESCRIZIONE"), fasi.valore(r, QStringLiteral("DESCRIZIONE"))},
                   {QStringLiteral("IDPRATICA"), pratica}};
    QVariant k;
    if (!scrivi_.inserisci(QStringLiteral("ITER"), v, &k, e)) return false;
    nuoveFasi.insert(fasi.valore(r, QStringLiteral("CODICE")).toLongLong(), k.toLongLong());
  }
  // The phases kept their codes: the steps that follow are numbered past them.
  if (!scrivi_.allineaContatore(QStringLiteral("ITER"), e)) return false;
  for (int r = 0; r < compiti.righe.size(); ++r) {
    riga(compiti.nome, r + 1, int(compiti.righe.size()));
    const auto val = [&](const char* c) { return compiti.valore(r, QLatin1String(c)); };
    const qint64 fase = val("ADEMPIMENTO").toLongLong();
    // A task whose phase is not among those imported is left out. Its code then never enters
    // nuoviCompiti, so the expenses and models that refer to it are skipped by the same kind of
    // test.
    if (!nuoveFasi.contains(fase)) continue;
    qint64 fattoDa = val("FATTODA").toLongLong();
    const bool fatto = val("FATTO").toBool();
    // A task marked done without saying by whom gets -1 instead of 0. The later user alignment
    // changes positive codes in FATTODA, so the -1 stays as it is.
    if (fattoDa == 0 && fatto) fattoDa = -1;
    Valori v{{QStringLiteral("PADRE"), nuoveFasi.value(fase)}, {QStringLiteral("ORDINE"), val("ORDINE")},
             {QStringLiteral("DESCRIZIONE"), val("DESCRIZIONE")}, {QStringLiteral("UFFICIO"), val("UFFICIO")},
             {QStringLiteral("LOCALITA"), val("LOCALITA")},       {QStringLiteral("FATTODA"), fattoDa},
             {QStringLiteral("FATTOIL"), val("FATTOIL")},         {QStringLiteral("DATASCADENZA"), val("DATASCADENZA")},
             {QStringLiteral("ASSEGNATOA"), val("ASSEGNATOA")},   {QStringLiteral("NOTE"), val("NOTE")},
             {QStringLiteral("IDPRATICA"), val("PRATICA")}};
    QVariant k;
    if (!scrivi_.inserisci(QStringLiteral("ITER"), v, &k, e)) return false;
    // Task codes come from a table of their own and could collide with phase codes in ITER, so
    // tasks take new keys and the old codes are kept here for the expenses and models below.
    nuoviCompiti.insert(val("CODICE").toLongLong(), k.toLongLong());
    // A task still to do with a due date goes into the agenda; one without an
    // assignee waits for the first administrator, known after the users.
    const QDate scadenza = ConvertiValore(QLatin1Char('D'), 0, val("DATASCADENZA")).toDate();
    // An agenda event needs all four conditions: not marked done, no completion date, nobody
    // recorded as having done it and a valid due date. A task with FATTO false but FATTOIL filled
    // gets none.
    if (!fatto && val("FATTOIL").isNull() && fattoDa == 0 && scadenza.isValid()) {
      const qint64 assegnato = val("ASSEGNATOA").toLongLong();
      // The event covers the whole due day: for a task due on 10 May it starts at midnight of the
      // 10th and finishes at midnight of the 11th. IDLINK ties it to the ITER row just inserted.
      // The resource -99 stands for "no assignee" until allineaCodiciUtente replaces it with the
      // first administrator's code.
      const Valori ev{{QStringLiteral("TYPE"), 0},
                      {QStringLiteral("START"), scadenza.startOfDay()},
                      {QStringLiteral("FINISH"), scadenza.addDays(1).startOfDay()},
                      {QStringLiteral("OPTIONS"), 3},
                      {QStringLiteral("STATE"), 0},
                      {QStringLiteral("REMINDERMINUTES"), 15},
                      {QStringLiteral("CAPTION"), QString(QStringLiteral("Esame attività pratica (") + val("DESCRIZIONE").toString() + QLatin1Char(')'))},
                      {QStringLiteral("LOCATION"), QString()},
                      {QStringLiteral("RECURRENCEINDEX"), -1},
                      {QStringLiteral("RESOURCEID"), assegnato > 0 ? assegnato : -99},
                      {QStringLiteral("LABELCOLOR"), 536870912},
                      {QStringLiteral("TIPOLINK"), 6},
                      {QStringLiteral("IDLINK"), k}};
      if (!scrivi_.inserisci(QStringLiteral("SCHEDULER"), ev, nullptr, e)) return false;
    }
  }
  // Expenses and models are given no order from the source, so they take their own key as ORDINE.
  // The key is known once the row is in, hence a second statement after each insert.
  const auto ordineDaIdUnico = [&](const QVariant& k) {
    return dati_.execute(QStringLiteral("UPDATE ITER SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {k}, e);
  };
  for (int r = 0; r < spese.righe.size(); ++r) {
    riga(spese.nome, r + 1, int(spese.righe.size()));
    const auto val = [&](const char* c) { return spese.valore(r, QLatin1String(c)); };
    const qint64 compito = val("INCOMBENZA").toLongLong();
    // A negative code passes without a lookup and is kept as PADRE, following the rule used for
    // the phases: -12 puts the expense directly under practice 12. A code of zero or more must
    // belong to an imported task, otherwise the expense is left out.
    if (compito >= 0 && !nuoviCompiti.contains(compito)) continue;
    const QString tipo = val("TIPO").toString().trimmed().toUpper();
    Valori v{{QStringLiteral("PADRE"), compito < 0 ? compito : nuoviCompiti.value(compito)},
             {QStringLiteral("FATTOIL"), val("DATA")},
             {QStringLiteral("DESCRIZIONE"), val("DESCRIZIONE")},
             {QStringLiteral("UNITA"), val("UNITA")},
             {QStringLiteral("QUANTITA"), val("QUANTITA")},
             {QStringLiteral("UNITARIO"), val("UNITARIO")},
             {QStringLiteral("TOTALE"), val("IMPORTO")},
             {QStringLiteral("FATTODA"), val("FATTODA")},
             {QStringLiteral("PASSATOCONTABILITA"), val("PASSATOCONTABILITA")},
             {QStringLiteral("PASSATOPARCELLA"), val("PASSATOPARCELLA")},
             {QStringLiteral("IDPRATICA"), val("PRATICA")}};
    // TIPODSP tells the kinds of row apart in ITER: 2, 3 and 4 for the three kinds of expense, 1
    // for the models below. The text was trimmed and upper-cased first, so " Spesa" matches too.
    // Any other text leaves the field unset.
    if (tipo == QLatin1String("SPESA")) v.insert(QStringLiteral("TIPODSP"), 2);
    else if (tipo == QLatin1String("PRESTAZIONE")) v.insert(QStringLiteral("TIPODSP"), 3);
    else if (tipo == QLatin1String("SPESA ESENTE")) v.insert(QStringLiteral("TIPODSP"), 4);
    QVariant k;
    if (!scrivi_.inserisci(QStringLiteral("ITER"), v, &k, e) || !ordineDaIdUnico(k)) return false;
  }
  // Model names of the source and the PDF file names that take their place. "[VEXAMOD]Modello F23"
  // becomes "Modello F23.PDF"; a path that matches none of the four exactly is kept unchanged.
  const std::pair<const char*, const char*> moduli[] = {
      {"[VEXAMOD]Modello 69 - Richiesta di registrazione", "Modello 69.PDF"},
      {"[VEXAMOD]Modello F23", "Modello F23.PDF"},
      {"[VEXAMOD]Comunicazione di cessione del fabbricato", "Comunicazione di cessione del fabbricato.PDF"},
      {"[VEXAMOD]Denuncia di contratto verbale di locazione", "Denuncia di contratto verbale di locazione.PDF"}};
  for (int r = 0; r < modelli.righe.size(); ++r) {
    riga(modelli.nome, r + 1, int(modelli.righe.size()));
    const auto val = [&](const char* c) { return modelli.valore(r, QLatin1String(c)); };
    const qint64 compito = val("INCOMBENZA").toLongLong();
    // Models hang from tasks alone: unlike an expense, a model with a negative code is skipped,
    // since no practice-level parent is taken here.
    if (!nuoviCompiti.contains(compito)) continue;
    QString modello = val("PATHMODELLO").toString();
    for (const auto& [da, a] : moduli)
      if (modello == QString::fromUtf8(da)) modello = QString::fromUtf8(a);
    const Valori v{{QStringLiteral("PADRE"), nuoviCompiti.value(compito)}, {QStringLiteral("DESCRIZIONE"), val("NOMEMODELLO")},
                   {QStringLiteral("MODELLODSP"), modello},                {QStringLiteral("NUMEROCOPIE"), val("NUMEROCOPIE")},
                   {QStringLiteral("TIPODSP"), 1},                          {QStringLiteral("IDPRATICA"), val("PRATICA")}};
    QVariant k;
    if (!scrivi_.inserisci(QStringLiteral("ITER"), v, &k, e) || !ordineDaIdUnico(k)) return false;
  }
  return true;
}

// Rebuilds POSTA from nothing: the folders first with their old codes, then the messages below
// them, then a "Posta eliminata" folder for each user met. IDUTENTE holds old user codes at this
// point, so this phase must come before the subjects phase, which translates them.
bool Importazione::posta(QString* e) {
  Sorgente cartelle, messaggi;
  if (!leggi(sistema_, QStringLiteral("CATPOSTA"), &cartelle, e) || !leggi(sistema_, QStringLiteral("POSTA"), &messaggi, e) ||
      !scrivi_.svuota(QStringLiteral("POSTA"), e))
    return false;
  // The distinct users met in folders and messages, in order of appearance; each will get one
  // folder for deleted mail.
  QList<qint64> utenti;
  for (int r = 0; r < cartelle.righe.size(); ++r) {
    riga(cartelle.nome, r + 1, int(cartelle.righe.size()));
    const qint64 utente = cartelle.valore(r, QStringLiteral("UTENTE")).toLongLong();
    const qint64 tipo = cartelle.valore(r, QStringLiteral("TIPO")).toLongLong();
    if (!utenti.contains(utente)) utenti << utente;
    // Folder types 0, 1 and 2 move up to 1, 2 and 3, and any higher type becomes 6. The other
    // values written to TIPO in this table are 4 for the deleted mail folder, 7 for a read message
    // and 8 for an unread one, so folders and messages share one numbering.
    const Valori v{{QStringLiteral("IDUTENTE"), utente},
                   {QStringLiteral("PADRE"), cartelle.valore(r, QStringLiteral("PADRE"))},
                   {QStringLiteral("IDUNICO"), cartelle.valore(r, QStringLiteral("CODICE"))},
                   {QStringLiteral("TIPO"), tipo <= 2 ? tipo + 1 : 6},
                   {QStringLiteral("OGGETTO"), cartelle.valore(r, QStringLiteral("DESCRIZIONE"))}};
    if (!scrivi_.inserisci(QStringLiteral("POSTA"), v, nullptr, e)) return false;
  }
  // The folders kept their codes: the messages are numbered past them.
  if (!scrivi_.allineaContatore(QStringLiteral("POSTA"), e)) return false;
  // A message is matched to its folder by user and type. The whole message list is scanned for
  // each folder, so the time grows with folders times messages. A message whose user and type
  // match no folder is not written.
  for (int r = 0; r < cartelle.righe.size(); ++r) {
    const QVariant utente = cartelle.valore(r, QStringLiteral("UTENTE")), tipo = cartelle.valore(r, QStringLiteral("TIPO"));
    for (int m = 0; m < messaggi.righe.size(); ++m) {
      const auto val = [&](const char* c) { return messaggi.valore(m, QLatin1String(c)); };
      if (val("UTENTE").toLongLong() != utente.toLongLong() || val("TIPO").toLongLong() != tipo.toLongLong()) continue;
      riga(messaggi.nome, m + 1, int(messaggi.righe.size()));
      const Valori v{{QStringLiteral("IDUTENTE"), utente},
                     {QStringLiteral("PADRE"), cartelle.valore(r, QStringLiteral("CODICE"))},
                     {QStringLiteral("TIPO"), val("LETTO").toBool() ? 7 : 8},
                     {QStringLiteral("DATA"), val("DATA")},
                     {QStringLiteral("ORA"), val("ORA")},
                     {QStringLiteral("MITTENTE"), val("MITTENTE")},
                     {QStringLiteral("OGGETTO"), val("OGGETTO")},
                     {QStringLiteral("TESTO"), val("TESTO")},
                     {QStringLiteral("LETTO"), val("LETTO")},
                     {QStringLiteral("DESTINATARIO"), val("DESTINATARIO")}};
      if (!scrivi_.inserisci(QStringLiteral("POSTA"), v, nullptr, e)) return false;
    }
  }
  // A user may have messages but no folder of their own; adding them here gives them the deleted
  // mail folder as well.
  for (int m = 0; m < messaggi.righe.size(); ++m) {
    const qint64 u = messaggi.valore(m, QStringLiteral("UTENTE")).toLongLong();
    if (!utenti.contains(u)) utenti << u;
  }
  for (const qint64 u : std::as_const(utenti))
    if (!scrivi_.inserisci(QStringLiteral("POSTA"),
                           {{QStringLiteral("IDUTENTE"), u}, {QStringLiteral("PADRE"), 0}, {QStringLiteral("TIPO"), 4},
                            {QStringLiteral("OGGETTO"), QStringLiteral("Posta eliminata")}},
                           nullptr, e))
      return false;
  return true;
}

// Turns one row of the old UTENTI table into a subject. The new key goes back through `codice` for
// the old-to-new map, since old user codes may already belong to subjects. It also records in
// esito_ the generated passwords and the first administrator.
bool Importazione::utente(const Sorgente& u, int r, QVariant* codice, QString* e) {
  const auto val = [&](const char* c) { return u.valore(r, QLatin1String(c)); };
  const QString login = val("NOME").toString().trimmed();
  QString password = val("PASSWORD").toString();
  // A password is generated just in server mode, for a user who has a login but an empty password,
  // and it is recorded so that it can be shown at the end. In a local archive an empty password
  // stays empty.
  if (opz_.server && !login.isEmpty() && password.isEmpty() && opz_.generaPassword) {
    password = opz_.generaPassword();
    esito_->passwordGenerate.append({login.toUpper(), password});
  }
  // The earlier edition kept passwords in the clear: here only their hash.
  const QString hash = password.isEmpty() ? QString() : shared::HashPasswordUtente(password);
  // An empty hash is expected when there is no password. With a password present it means that
  // hashing failed, and the import stops rather than store a user whose password has been lost.
  if (!password.isEmpty() && hash.isEmpty()) {
    *e = QStringLiteral("Impossibile cifrare la password dell'utente ") + login;
    return false;
  }
  Valori v{{QStringLiteral("NATURA"), QStringLiteral("PERSONA FISICA")},
           {QStringLiteral("LOGIN"), login},
           {QStringLiteral("PASSWORD"), hash},
           {QStringLiteral("ULTIMOPATH"), val("PATH")},
           {QStringLiteral("COGNOME-RAGSOC"), val("NOMINATIVO")},
           {QStringLiteral("LSEDELEG"), val("LDISTUDIO")},
           {QStringLiteral("CAPSEDELEG"), val("CAPDISTUDIO")},
           {QStringLiteral("PSEDELEG"), val("PDISTUDIO")},
           {QStringLiteral("ISEDELEG"), val("IDISTUDIO")},
           {QStringLiteral("TELUFF1"), val("TELEFONO")},
           {QStringLiteral("FAXUFF"), val("FAX")},
           {QStringLiteral("EMAIL1"), val("EMAIL")},
           {QStringLiteral("SITOWEB"), val("WEB")},
           {QStringLiteral("CELLULARE1"), val("CELLULARE")},
           {QStringLiteral("ORALAVOROINI"), QTime(8, 0)},
           {QStringLiteral("ORALAVOROFIN"), QTime(19, 0)},
           {QStringLiteral("AGENDAPRIVATE"), false}};
  // These fields have the same name on both sides and are carried over as they are.
  for (const char* c : {"GRUPPO", "LIVELLO", "COSTOORARIO", "LDINAS", "PDINAS", "DDINAS", "LDIRES", "CAPDIRES", "PDIRES", "IDIRES",
                        "SESSO", "CALCCODICE", "CODFIS", "PIVA", "PROFESSIONE", "ALBO", "NUMEROALBO", "DATAALBO"})
    v.insert(QLatin1String(c), val(c));
  // A row with a login becomes a user, one without becomes a professional. The eight characters of
  // TIPOLOGIA follow the layout that RicostruisciTipologia builds: the fifth stands for UTENTI and
  // the third for PROFESSIONISTI.
  if (!login.isEmpty()) {
    v.insert(QStringLiteral("UTENTI"), QStringLiteral("SI"));
    v.insert(QStringLiteral("TIPOLOGIA"), QStringLiteral("00001000"));
  } else {
    v.insert(QStringLiteral("PROFESSIONISTI"), QStringLiteral("SI"));
    v.insert(QStringLiteral("TIPOLOGIA"), QStringLiteral("00100000"));
  }
  const QString livello = val("LIVELLO").toString().trimmed().toUpper();
  // The level was trimmed and upper-cased, so "Massimo " is recognised. A level other than the
  // three handled here leaves PERMESSI and ISADMIN out of the row.
  if (livello == QLatin1String("MASSIMO")) {
    v.insert(QStringLiteral("PERMESSI"), QString(16, QLatin1Char('7')));
    v.insert(QStringLiteral("ISADMIN"), true);
    // While the stored name is empty the next administrator may fill it, so this ends as the first
    // MASSIMO user who has a login. The code kept after the insert is that of the first MASSIMO
    // user, login or not, so the two can come from different rows.
    if (esito_->loginPrimoAdmin.isEmpty()) esito_->loginPrimoAdmin = login;
  } else if (livello == QLatin1String("MEDIO")) {
    v.insert(QStringLiteral("PERMESSI"), QStringLiteral("3333333333333033"));
  } else if (livello == QLatin1String("MINIMO")) {
    v.insert(QStringLiteral("PERMESSI"), QStringLiteral("1111111111111011"));
  }
  if (!scrivi_.inserisci(QStringLiteral("SOGGETTI"), v, codice, e, true)) return false;
  if (livello == QLatin1String("MASSIMO") && esito_->codicePrimoAdmin == 0) esito_->codicePrimoAdmin = codice->toLongLong();
  // The login is upper-cased as in the list of generated passwords, so the name shown to the user
  // is the one used for the server role.
  if (opz_.server && !login.isEmpty()) nuoviUtenti_.append({login.toUpper(), password});
  return true;
}

// Rewrites the old user codes already stored in the practice, step, mail and agenda tables into
// the new subject codes. It needs utenti_ complete and must run once: a second pass would read the
// new codes as old ones and translate them again.
bool Importazione::allineaCodiciUtente(QString* e) {
  QVector<std::pair<QString, QString>> campi{{QStringLiteral("REGISTRO"), QStringLiteral("INSERITODA")}};
  for (const char* c : {"CURATADA", "PROGETTISTASTRUTTURALE", "PROGETTISTAARCHITETTONICO", "DLSTRUTTURALE", "DLARCHITETTONICO",
                        "COLLAUDATORE", "DIRETTORECANTIERE", "COORDINATORE494PROG", "COORDINATORE494ESEC", "MEDICOCOMPETENTE",
                        "ASSISTENTECANTIERE", "RAPPRESENTANTELAVORATORI", "REDATTORETIPOMAPPALE", "DIRETTORETECNICO",
                        "RESPONSABILELAVORI", "GEOLOGO", "PROGETTISTAIMPIANTI", "DLIMPIANTI"})
    campi.append({QStringLiteral("PRATICHE"), QLatin1String(c)});
  campi.append({QStringLiteral("ITER"), QStringLiteral("FATTODA")});
  campi.append({QStringLiteral("ITER"), QStringLiteral("ASSEGNATOA")});
  campi.append({QStringLiteral("POSTA"), QStringLiteral("IDUTENTE")});
  campi.append({QStringLiteral("SCHEDULER"), QStringLiteral("RESOURCEID")});
  for (const auto& [tabella, campo] : std::as_const(campi)) {
    // A field the target table does not have is passed over, so the list may name more fields than
    // the archive holds.
    if (!scrivi_.haCampo(tabella, campo)) continue;
    fase(QStringLiteral("Allineamento archivio soggetti in corso (") + tabella + QLatin1Char('.') + campo + QStringLiteral(") ..."));
    const QString chiave = db::nomeSql(scrivi_.chiave(tabella));
    db::Query q(&dati_);
    q.setSql(QStringLiteral("SELECT ") + chiave + QStringLiteral(", ") + db::nomeSql(campo) + QStringLiteral(" FROM ") + tabella +
             QStringLiteral(" WHERE ") + db::nomeSql(campo) + QStringLiteral(" IS NOT NULL"));
    if (!q.open(e)) return false;
    // The changes are collected first and written by row key after the query is closed, so each
    // row is translated once. Updating by value instead could chain: with 5 becoming 8 and 8
    // becoming 12, a row holding 5 might end as 12.
    QVector<std::pair<QVariant, qint64>> cambi;
    const bool risorsa = campo == QLatin1String("RESOURCEID");
    for (; !q.eof(); q.next()) {
      bool ok = false;
      // The value is read as text, which serves both numeric and text fields. Text that is not a
      // whole number is left as it is.
      const qint64 v = q.value(1).toString().trimmed().toLongLong(&ok);
      if (!ok) continue;
      // In RESOURCEID, -99 becomes the first administrator's code, or 0 if there is none. A
      // positive code is looked up and becomes 0 when no such user was imported. Zero and other
      // negative values, such as the -1 of a task done by nobody known, are not touched.
      if (risorsa && v == -99)
        cambi.append({q.value(0), esito_->codicePrimoAdmin});
      else if (v > 0)
        cambi.append({q.value(0), utenti_.value(v, 0)});
    }
    q.close();
    for (const auto& [k, nuovo] : std::as_const(cambi))
      if (!scrivi_.aggiorna(tabella, {{campo, nuovo}}, chiave + QStringLiteral(" = ?"), {k}, e)) return false;
  }
  return true;
}

// Brings in the subjects first and the users after them, all into SOGGETTI. The subjects keep
// their codes, so the references to them in tables already copied stay valid without translation;
// the users get new codes, and the references to them are rewritten at the end.
bool Importazione::soggetti(QString* e) {
  Sorgente s, u;
  if (!leggi(data_, QStringLiteral("SOGGETTI"), &s, e) || !leggi(sistema_, QStringLiteral("UTENTI"), &u, e)) return false;
  for (int r = 0; r < s.righe.size(); ++r) {
    riga(s.nome, r + 1, int(s.righe.size()));
    Valori v;
    for (qsizetype i = 0; i < s.campi.size(); ++i)
      if (scrivi_.haCampo(QStringLiteral("SOGGETTI"), s.campi.at(i))) v.insert(s.campi.at(i), s.righe.at(r).value(i));
    // A single field that cannot take its value is left out; the subject comes in.
    if (!scrivi_.inserisci(QStringLiteral("SOGGETTI"), v, nullptr, e, true)) return false;
  }
  fase(QStringLiteral("Completamento della fase di importazione dei soggetti in corso ..."));
  // The subjects kept their codes: the users are numbered past them.
  if (!scrivi_.allineaContatore(QStringLiteral("SOGGETTI"), e)) return false;
  for (int r = 0; r < u.righe.size(); ++r) {
    riga(u.nome, r + 1, int(u.righe.size()));
    QVariant codice;
    if (!utente(u, r, &codice, e)) return false;
    // Ties the old code to the new key. allineaCodiciUtente runs after this loop because it needs
    // all the pairs.
    utenti_.insert(u.valore(r, QStringLiteral("CODICE")).toLongLong(), codice.toLongLong());
  }
  return allineaCodiciUtente(e) && RicostruisciTipologia(dati_, e);
}

// Copies invoices, their lines and their VAT summaries, then brings document types to the names
// used in this archive. The three sources are read before anything is written.
bool Importazione::parcelle(QString* e) {
  Sorgente f, d, r;
  if (!leggi(data_, QStringLiteral("FATTURE"), &f, e) || !leggi(data_, QStringLiteral("DETTAGLI"), &d, e) ||
      !leggi(data_, QStringLiteral("RIEPILOGOIVA"), &r, e))
    return false;
  if (!copiaTabella(f, QStringLiteral("FATTURE"), false, {}, e)) return false;
  // Translates the line type: 1, 2 and 4 stay, 3 becomes 0 and 5 becomes 7. A null or unlisted
  // type is removed from the values, so the insert does not mention the field at all.
  const auto tipoRiga = [](Valori& v) {
    static const QHash<qint64, int> tipi{{1, 1}, {2, 2}, {3, 0}, {4, 4}, {5, 7}};
    const QVariant t = v.value(QStringLiteral("TIPO"));
    if (!t.isNull() && tipi.contains(t.toLongLong()))
      v.insert(QStringLiteral("TIPO"), tipi.value(t.toLongLong()));
    else
      v.remove(QStringLiteral("TIPO"));
  };
  if (!copiaTabella(d, QStringLiteral("DETTAGLI"), false, tipoRiga, e) || !copiaTabella(r, QStringLiteral("RIEPILOGOIVA"), false, {}, e))
    return false;
  // Old document type names and the new ones. This renaming has to come before the last statement
  // of the method, which selects by the new name "Parcella emessa".
  const std::pair<const char*, const char*> tipi[] = {{"Parcella", "Parcella emessa"},
                                                      {"Avviso di Parcella", "Avviso di parcella"},
                                                      {"Nota di Credito Emessa", "Nota di credito a cliente"},
                                                      {"Nota Credito Ricevuta", "Nota di credito da fornitore"}};
  for (const auto& [da, a] : tipi)
    if (!dati_.execute(QStringLiteral("UPDATE FATTURE SET TIPODOCUMENTO = ? WHERE TIPODOCUMENTO = ?"),
                       {QLatin1String(a), QLatin1String(da)}, e))
      return false;
  // For issued fee notes the exempt total moves to the excluded total. SQL reads the right-hand
  // sides from the row as it was, so a TOTALEESENTE of 100 gives TOTALEESCLUSO 100 and
  // TOTALEESENTE 0.
  return dati_.execute(QStringLiteral("UPDATE FATTURE SET TOTALEESCLUSO = TOTALEESENTE, TOTALEESENTE = 0 "
                                      "WHERE TIPODOCUMENTO = ?"),
                       {QStringLiteral("Parcella emessa")}, e);
}

// Replaces the chart of accounts with that of the source, then carries the first PARAMETRI row
// into the row the archive already has. movimenti reads this chart, so the phase must come
// earlier.
bool Importazione::pianoConti(QString* e) {
  Sorgente p, par;
  if (!leggi(sistema_, QStringLiteral("PIACON"), &p, e) || !leggi(sistema_, QStringLiteral("PARAMETRI"), &par, e) ||
      !scrivi_.svuota(QStringLiteral("PIANODEICONTI"), e) || !copiaTabella(p, QStringLiteral("PIANODEICONTI"), false, {}, e))
    return false;
  if (par.righe.isEmpty()) return true;
  Valori v;
  // A field goes to its own name if the target has it, otherwise one starting with "ALFA" goes to
  // the name without those four letters: ALFAX would fill X. What fits neither way is listed as
  // not imported.
  for (qsizetype i = 0; i < par.campi.size(); ++i) {
    const QString& c = par.campi.at(i);
    if (scrivi_.haCampo(QStringLiteral("PARAMETRI"), c))
      v.insert(c, par.righe.first().value(i));
    else if (c.startsWith(QLatin1String("ALFA")) && scrivi_.haCampo(QStringLiteral("PARAMETRI"), c.mid(4)))
      v.insert(c.mid(4), par.righe.first().value(i));
    else
      nonImportato(par.nome, c);
  }
  // An update rather than an insert: parameters the source does not have keep the values of the
  // new archive.
  return scrivi_.aggiorna(QStringLiteral("PARAMETRI"), v, {}, {}, e);
}

// Copies the first-entry rows of each yearly folder into one table, then merges the bank columns.
// A missing folder or a missing PRIMANOTA in it is accepted, but BANCHE must exist.
bool Importazione::primaNota(QString* e) {
  for (int anno = kPrimoAnno; anno <= kUltimoAnno; ++anno) {
    const QString cartella = CartellaSenzaMaiuscole(data_, QStringLiteral("ANNO") + QString::number(anno));
    if (cartella.isEmpty()) continue;
    Sorgente s;
    bool c = false;
    if (!leggi(cartella, QStringLiteral("PRIMANOTA"), &s, e, true, &c)) return false;
    if (c && !copiaTabella(s, QStringLiteral("PRIMANOTA"), false, {}, e, s.nome + QLatin1Char('-') + QString::number(anno))) return false;
  }
  Sorgente b;
  if (!leggi(data_, QStringLiteral("BANCHE"), &b, e)) return false;
  // With three or more source rows the archive's own rows are dropped and the source takes their
  // place. With one or two they are kept, and the loop below updates those with the same NOMECAMPO
  // and adds the others.
  if (b.righe.size() >= 3 && !scrivi_.svuota(QStringLiteral("PRIMANOTABANCHE"), e)) return false;
  for (int r = 0; r < b.righe.size(); ++r) {
    riga(b.nome, r + 1, int(b.righe.size()));
    Valori v = copia(b, r, QStringLiteral("PRIMANOTABANCHE"), false);
    // The name is upper-cased here and in the SQL, so the match ignores case. Two source rows with
    // the same name end as one row, since the second finds the first and updates it.
    const QString nome = v.value(QStringLiteral("NOMECAMPO")).toString().toUpper();
    v.insert(QStringLiteral("NOMECAMPO"), nome);
    const QVariant esiste =
        db::scalar(dati_, QStringLiteral("SELECT COUNT(*) FROM PRIMANOTABANCHE WHERE UPPER(NOMECAMPO) = ?"), {nome}, e);
    // COUNT gives a row even when nothing matches, so an invalid value here means that the query
    // failed, not that the name is new.
    if (!esiste.isValid()) return false;
    const bool ok = esiste.toInt() > 0
                        ? scrivi_.aggiorna(QStringLiteral("PRIMANOTABANCHE"), v, QStringLiteral("UPPER(NOMECAMPO) = ?"), {nome}, e)
                        : scrivi_.inserisci(QStringLiteral("PRIMANOTABANCHE"), v, nullptr, e);
    if (!ok) return false;
  }
  return true;
}

// Copies the movements of each yearly folder and then fills in missing account codes from the
// chart of accounts, which must already be in place.
bool Importazione::movimenti(QString* e) {
  // Pads a numeric PROGRESSIVO to seven digits: "42" becomes "0000042", so that text order follows
  // numeric order. Longer numbers are not cut, and text that is not a number keeps its form.
  const auto progressivo = [](Valori& v) {
    const QVariant p = v.value(QStringLiteral("PROGRESSIVO"));
    bool ok = false;
    const QString t = p.toString().trimmed();
    t.toLongLong(&ok);
    if (ok) v.insert(QStringLiteral("PROGRESSIVO"), t.rightJustified(7, QLatin1Char('0')));
  };
  for (int anno = kPrimoAnno; anno <= kUltimoAnno; ++anno) {
    const QString cartella = CartellaSenzaMaiuscole(data_, QStringLiteral("ANNO") + QString::number(anno));
    if (cartella.isEmpty()) continue;
    Sorgente s;
    bool c = false;
    if (!leggi(cartella, QStringLiteral("MOVIMENTI"), &s, e, true, &c)) return false;
    if (c && !copiaTabella(s, QStringLiteral("MOVIMENTI"), false, progressivo, e, s.nome + QLatin1Char('-') + QString::number(anno)))
      return false;
  }
  // Movements with an account but a null or empty CONTOALFA take the account's CODICEALFA. The
  // EXISTS test leaves alone those whose account is not in the chart; without it the subquery
  // would give them NULL. The key name is asked of the writer because it goes into the statement
  // as text.
  const QString k = db::nomeSql(scrivi_.chiave(QStringLiteral("PIANODEICONTI")));
  return dati_.execute(QStringLiteral("UPDATE MOVIMENTI SET CONTOALFA = (SELECT P.CODICEALFA FROM PIANODEICONTI P WHERE P.") + k +
                           QStringLiteral(" = MOVIMENTI.IDCONTO) WHERE IDCONTO > 0 AND (CONTOALFA IS NULL OR CONTOALFA = '') "
                                          "AND EXISTS (SELECT 1 FROM PIANODEICONTI P WHERE P.") +
                           k + QStringLiteral(" = MOVIMENTI.IDCONTO)"),
                       {}, e);
}

// Carries the counters, the yearly counters, the note texts, the VAT table, the address book, the
// free tariff and the asset register. One Sorgente serves for most of them, as leggi empties it
// each time.
bool Importazione::tabelle(QString* e) {
  Sorgente s;
  if (!leggi(data_, QStringLiteral("PROGRESSIVI"), &s, e)) return false;
  // The counters are taken from the first row of the source, and two change name: PRATICHEINCORSO
  // fills PRATICHE and PRATICHESTORICO fills STORICO. An empty source leaves the archive's
  // counters alone.
  if (!s.righe.isEmpty() && !scrivi_.aggiorna(QStringLiteral("PROGRESSIVI"),
                                              {{QStringLiteral("SOGGETTI"), s.valore(0, QStringLiteral("SOGGETTI"))},
                                               {QStringLiteral("PRATICHE"), s.valore(0, QStringLiteral("PRATICHEINCORSO"))},
                                               {QStringLiteral("STORICO"), s.valore(0, QStringLiteral("PRATICHESTORICO"))}},
                                              {}, {}, e))
    return false;
  // The loop goes up through the years, so this ends as the TIPOCONTABILITA of the latest year
  // with a counter row.
  QVariant ultimoTipo;
  for (int anno = kPrimoAnno; anno <= kUltimoAnno; ++anno) {
    const QString cartella = CartellaSenzaMaiuscole(data_, QStringLiteral("ANNO") + QString::number(anno));
    if (cartella.isEmpty()) continue;
    bool c = false;
    if (!leggi(cartella, QStringLiteral("PROGRESSIVIANNO"), &s, e, true, &c)) return false;
    if (!c || s.righe.isEmpty()) continue;
    const Valori v{{QStringLiteral("ANNO"), anno},
                   {QStringLiteral("PARCELLE"), s.valore(0, QStringLiteral("PARCELLE"))},
                   {QStringLiteral("FATTUREPASSIVE"), s.valore(0, QStringLiteral("FATTUREPASSIVE"))},
                   {QStringLiteral("REGFT"), s.valore(0, QStringLiteral("REGFT"))},
                   {QStringLiteral("MOVIMENTI"), s.valore(0, QStringLiteral("MOVIMENTI"))},
                   {QStringLiteral("PROGCRONOLOGICO"), s.valore(0, QStringLiteral("PROGRESSIVO"))}};
    // The archive may already have a row for this year: it is updated if present and inserted
    // otherwise, which avoids a second row for the same year.
    const QVariant n = db::scalar(dati_, QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = ?"), {anno}, e);
    if (!n.isValid()) return false;
    const bool ok = n.toInt() > 0 ? scrivi_.aggiorna(QStringLiteral("PROGRESSIVIANNUALI"), v, QStringLiteral("ANNO = ?"), {anno}, e)
                                  : scrivi_.inserisci(QStringLiteral("PROGRESSIVIANNUALI"), v, nullptr, e);
    if (!ok) return false;
    ultimoTipo = s.valore(0, QStringLiteral("TIPOCONTABILITA"));
  }
  // PRIMANOTA is switched on when the latest accounting type is 2. If no year had counters the
  // value is still invalid, toInt gives 0 and the switch is set to false.
  if (!scrivi_.aggiorna(QStringLiteral("PARAMETRI"), {{QStringLiteral("PRIMANOTA"), ultimoTipo.toInt() == 2}}, {}, {}, e)) return false;

  // Two source lists end in one table, told apart by TIPO: 1 for the annotations and 2 for the
  // subjects of invoices. ORDINE takes the new key, so it is set after the insert.
  for (const auto& [tabella, tipo] : {std::pair{"ANNOTAZIONIFATTURE", 1}, std::pair{"OGGETTOFATTURE", 2}}) {
    if (!leggi(sistema_, QLatin1String(tabella), &s, e)) return false;
    for (int r = 0; r < s.righe.size(); ++r) {
      riga(s.nome, r + 1, int(s.righe.size()));
      QVariant k;
      if (!scrivi_.inserisci(QStringLiteral("ANNOTAZIONIPARCELLE"),
                             {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("DESCRIZIONE"), s.valore(r, QStringLiteral("DESCRIZIONE"))}},
                             &k, e) ||
          !dati_.execute(QStringLiteral("UPDATE ANNOTAZIONIPARCELLE SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {k}, e))
        return false;
    }
  }
  if (!leggi(sistema_, QStringLiteral("TABELLAIVA"), &s, e) || !scrivi_.svuota(QStringLiteral("TABELLAIVA"), e)) return false;
  for (int r = 0; r < s.righe.size(); ++r) {
    riga(s.nome, r + 1, int(s.righe.size()));
    Valori v;
    for (const char* c : {"CODICEIVA", "DESCRIZIONECODICE", "PERCENTUALE", "RITACCONTO", "CONTRIBUTOINPS", "CASSAPREVIDENZA"})
      v.insert(QLatin1String(c), s.valore(r, QLatin1String(c)));
    if (!scrivi_.inserisci(QStringLiteral("TABELLAIVA"), v, nullptr, e)) return false;
  }
  if (!leggi(sistema_, QStringLiteral("RUBRICA"), &s, e) || !scrivi_.svuota(QStringLiteral("RUBRICAUFFICI"), e)) return false;
  for (int r = 0; r < s.righe.size(); ++r) {
    riga(s.nome, r + 1, int(s.righe.size()));
    Valori v;
    // Fields with the same name are copied; the others are left out without being added to the
    // list of fields not imported.
    for (qsizetype i = 0; i < s.campi.size(); ++i)
      if (scrivi_.haCampo(QStringLiteral("RUBRICAUFFICI"), s.campi.at(i))) v.insert(s.campi.at(i), s.righe.at(r).value(i));
    if (!scrivi_.inserisci(QStringLiteral("RUBRICAUFFICI"), v, nullptr, e)) return false;
  }
  Sorgente capitoli, voci;
  if (!leggi(sistema_, QStringLiteral("CATTARFREE"), &capitoli, e) || !leggi(sistema_, QStringLiteral("VOCITARFREE"), &voci, e) ||
      !scrivi_.svuota(QStringLiteral("TARIFFARIOLIBERO"), e))
    return false;
  // The chapters keep their source codes as IDUNICO, so the PADRE of the items below can be copied
  // as it is, with no map from old to new.
  for (int r = 0; r < capitoli.righe.size(); ++r) {
    riga(capitoli.nome, r + 1, int(capitoli.righe.size()));
    if (!scrivi_.inserisci(QStringLiteral("TARIFFARIOLIBERO"),
                           {{QStringLiteral("PADRE"), 0},
                            {QStringLiteral("ORDINE"), capitoli.valore(r, QStringLiteral("ORDINE"))},
                            {QStringLiteral("IDUNICO"), capitoli.valore(r, QStringLiteral("CODICE"))},
                            {QStringLiteral("TITOLO"), capitoli.valore(r, QStringLiteral("DESCRIZIONE"))},
                            {QStringLiteral("TIPO"), 1}},
                           nullptr, e))
      return false;
  }
  // Must stand between the two loops: the items are inserted without a key, and the counter has to
  // be past the codes the chapters brought with them.
  if (!scrivi_.allineaContatore(QStringLiteral("TARIFFARIOLIBERO"), e)) return false;
  for (int r = 0; r < voci.righe.size(); ++r) {
    riga(voci.nome, r + 1, int(voci.righe.size()));
    const auto val = [&](const char* c) { return voci.valore(r, QLatin1String(c)); };
    // Items are rows of TIPO 2 below a chapter of TIPO 1. TIPOVOCE keeps just the first character
    // of the source text.
    if (!scrivi_.inserisci(QStringLiteral("TARIFFARIOLIBERO"),
                           {{QStringLiteral("PADRE"), val("PADRE")},
                            {QStringLiteral("ORDINE"), val("ORDINE")},
                            {QStringLiteral("TITOLO"), val("DESCRIZIONE")},
                            {QStringLiteral("TIPO"), 2},
                            {QStringLiteral("UNITAMISURA"), val("UNITAMISURA")},
                            {QStringLiteral("NOTE"), val("AVVERTENZE")},
                            {QStringLiteral("TIPOVOCE"), val("TIPO").toString().left(1)},
                            {QStringLiteral("IMPORTOUNITARIO"), val("IMPORTOUNITARIO")},
                            {QStringLiteral("PERCENTUALE"), val("PERCENTUALE")}},
                           nullptr, e))
      return false;
  }
  posizione(8);
  Sorgente cespiti, annualita;
  // The chain stops at the first failure, and both sources are read before the register is
  // emptied. The assets go in before their yearly rows, whose CESPITE becomes IDCESPITE through
  // the alias table when the target has no CESPITE.
  return leggi(data_, QStringLiteral("REGCESPITI"), &cespiti, e) && leggi(data_, QStringLiteral("ACCCESPITI"), &annualita, e) &&
         scrivi_.svuota(QStringLiteral("REGISTROCESPITI"), e) &&
         copiaTabella(cespiti, QStringLiteral("REGISTROCESPITI"), false, {}, e) &&
         copiaTabella(annualita, QStringLiteral("REGISTROCESPITIANNUALITA"), false, {}, e);
}

// Makes a server role for each user collected by utente, with the same password that was hashed
// into the subject's row. It runs after the administrator check, so no role is made when that
// check fails.
bool Importazione::utentiServer(QString* e) {
  fase(QStringLiteral("Creazione degli utenti sul database in corso ..."));
  for (const auto& [login, password] : std::as_const(nuoviUtenti_))
    if (!CreaUtenteServer(dati_, opz_.database, login, password, 2, e)) return false;
  return true;
}

bool Importazione::esegui(QString* e) {
  // Wraps a method of this class as a function object, the form the list of phases takes. The
  // wrapper holds `this`, so it is valid while the object lives.
  const auto passo = [this](bool (Importazione::*f)(QString*)) { return [this, f](QString* x) { return (this->*f)(x); }; };
  // Works as a phase that writes nothing: returning false makes the import fail. It can be judged
  // just after the subjects phase has filled loginPrimoAdmin.
  const auto amministratore = [this](QString* x) {
    if (!opz_.richiediAmministratore || !esito_->loginPrimoAdmin.isEmpty()) return true;
    *x = QStringLiteral("L'archivio di origine non ha un utente di livello MASSIMO con un nome di accesso");
    return false;
  };
  // The order carries dependencies: practices, steps and mail before the subjects, which rewrite
  // their user codes; the parties' text after both PARTI and SOGGETTI are filled; the chart of
  // accounts before the movements; the counters aligned after the tables.
  QVector<FaseImportazione> fasi{
      {{}, passo(&Importazione::pratiche), 2},
      {{}, passo(&Importazione::iter), 3},
      {{}, passo(&Importazione::posta), 4},
      {{}, [this](QString* x) { return soggetti(x) && AggiornaPartiPratiche(dati_, x); }, 5},
      {{}, passo(&Importazione::parcelle), 6},
      {{}, passo(&Importazione::pianoConti), 7},
      {{}, [this](QString* x) { return primaNota(x) && movimenti(x); }, 8},
      {QStringLiteral("Completamento dell'importazione in corso ..."),
       [this](QString* x) { return tabelle(x) && scrivi_.allineaContatori(x); }, 0},
      {{}, amministratore, 0}};
  if (opz_.server) fasi.append({{}, passo(&Importazione::utentiServer), 0});
  return EseguiImportazione(dati_, QStringLiteral("importazione Vazu-ST"), av_, fasi, e);
}

}  // namespace

// Writes into each practice the names of its parties, joined by "; " in the order of PARTI. The
// names are gathered by practice first and the query is closed before the updates begin. Practices
// without parties are not touched.
bool AggiornaPartiPratiche(db::Session& dati, QString* errore) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT P.IDPRATICA, S.COGNOME_RAGSOC, S.NOME FROM PARTI P LEFT OUTER JOIN SOGGETTI S "
                          "ON S.CODICE = P.IDSOGGETTO WHERE P.IDPRATICA IS NOT NULL ORDER BY P.IDPRATICA, P.ORDINE, P.IDUNICO"));
  if (!q.open(errore)) return false;
  QMap<qint64, QStringList> nomi;
  for (; !q.eof(); q.next())
    nomi[q.value(0).toLongLong()] << QString(q.value(1).toString().trimmed() + QLatin1Char(' ') + q.value(2).toString().trimmed()).trimmed();
  q.close();
  for (auto it = nomi.cbegin(); it != nomi.cend(); ++it) {
    QString t = it->join(QStringLiteral("; "));
    // Keeps the text within 250 characters: one of 300 is cut to 245 and " ..." adds 4, giving
    // 249.
    if (t.size() > 250) t = t.left(245) + QStringLiteral(" ...");
    if (!dati.execute(QStringLiteral("UPDATE PRATICHE SET TEMPPARTI = ? WHERE IDUNICO = ?"), {t, it.key()}, errore)) return false;
  }
  return true;
}

// Rebuilds TIPOLOGIA for all subjects from their SI flags, one character each: clients, suppliers,
// professionals, a fixed 0, users, other subjects and two fixed 0s. A subject that is both client
// and user gets "10001000". A null flag counts as 0, since the comparison falls to ELSE.
bool RicostruisciTipologia(db::Session& dati, QString* errore) {
  const auto si = [](const char* c) -> QString {
    return QStringLiteral("(CASE WHEN ") + QLatin1String(c) + QStringLiteral(" = 'SI' THEN '1' ELSE '0' END)");
  };
  return dati.execute(QStringLiteral("UPDATE SOGGETTI SET TIPOLOGIA = ") + si("CLIENTI") + QStringLiteral(" || ") + si("FORNITORI") +
                          QStringLiteral(" || ") + si("PROFESSIONISTI") + QStringLiteral(" || '0' || ") + si("UTENTI") +
                          QStringLiteral(" || ") + si("ALTRISOGGETTI") + QStringLiteral(" || '00'"),
                      {}, errore);
}

// Clears the result first, so it describes this run alone; utente relies on that, as it sets the
// first administrator just while the fields are still empty. `esito` must not be null.
bool ImportaDatiVazuSt(db::Session& dati, const QString& cartellaDati, const QString& cartellaSistema, const OpzioniVazuSt& opzioni,
                       const Avanzamento& avanzamento, EsitoVazuSt* esito, QString* errore) {
  *esito = {};
  return Importazione(dati, cartellaDati, cartellaSistema, opzioni, avanzamento, esito).esegui(errore);
}

// `server` is set before the opening is tried, so it is valid even on failure. For a server
// archive the host comes from the wizard, while port and SSL mode come from the installation
// settings.
bool ApriArchivioImportazione(db::Session& dati, const QString& archivio, QWidget* wizard, bool* server, QString* errore) {
  // A local archive is a folder holding the archive's file; anything else is the
  // name of the database just made on the server the wizard names.
  *server = !QFileInfo::exists(QDir(archivio).filePath(db::Session::nomeFileArchivio()));
  if (!*server) return dati.openLocal(archivio, errore);
  db::ServerParams p;
  // With no wizard, or no such combo box in it, the host is left as ServerParams sets it.
  if (const QComboBox* c = wizard ? wizard->findChild<QComboBox*>(QStringLiteral("ComboBoxNOMEPCSERVER")) : nullptr)
    p.host = c->currentText().trimmed();
  p.port = settings::leggi(settings::Chiave::ServerPorta).toInt();
  p.sslMode = settings::leggi(settings::Chiave::ServerSslMode).toString();
  return dati.openServer(ParametriAmministratore(p, archivio), errore);
}

// Shows the progress window and connects the callbacks to it. They capture `this`, so the object
// must stay in place and outlive the import that uses them.
FinestraImportazione::FinestraImportazione(QWidget* wizard, const QString& titolo) : finestra_(new ProgressBarForm(wizard)) {
  // The destructor deletes the window. If closing it deleted it as well, the pointer would be left
  // dangling.
  finestra_->setAttribute(Qt::WA_DeleteOnClose, false);
  finestra_->setWindowTitle(titolo);
  finestra_->ProgressBar1->setRange(0, 9);
  finestra_->show();
  // The import runs in the thread of the interface, so pending events must be handled here for the
  // window to repaint. User input is excluded, so a click cannot start something else in the
  // middle of the import.
  avanzamento.fase = [this](const QString& t) {
    finestra_->TitoloLabel->setText(t);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  avanzamento.posizione = [this](int n) { finestra_->ProgressBar1->setValue(n); };
  // With the count starting from 0, the text changes at rows 1, 51, 101 and so on: the first row
  // shows at once. The count runs on across tables, so a short table may pass without its name
  // being shown.
  avanzamento.riga = [this](const QString& t) {
    // Every row counted, the screen refreshed now and then.
    if (++righe_ % 50 != 1) return;
    finestra_->LabelWORK->setText(t);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
}

FinestraImportazione::~FinestraImportazione() { delete finestra_; }

// On failure the error is shown alone, without passwords or fields, because the user is told to
// start again with a new archive. On success the two lists open just when they hold something.
void MostraEsitoImportazione(bool ok, const QString& errore, const QVector<QPair<QString, QString>>& password,
                             const QStringList& campiNonImportati) {
  if (!ok) {
    shared::MessaggioErrore(QStringLiteral("Attenzione! L'operazione di importazione è stata interrotta a causa di un errore. "
                                           "Creare un nuovo archivio e riprovare"),
                            errore);
    return;
  }
  shared::MostraMessaggio(QStringLiteral("Operazione di importazione terminata correttamente"));
  if (!password.isEmpty()) {
    QString elenco = QStringLiteral("Password assegnate agli utenti che non ne avevano una (annotarle: non saranno più mostrate):\n");
    for (const auto& [login, pw] : password) elenco += QStringLiteral("\n") + login + QStringLiteral(": ") + pw;
    shared::EseguiRovivEditor(QStringLiteral("Nuove password"), elenco, false);
  }
  if (!campiNonImportati.isEmpty())
    shared::EseguiRovivEditor(QStringLiteral("Campi non importati"), campiNonImportati.join(QLatin1Char('\n')), false);
}

// Runs the whole import for the wizard and returns the login of the first administrator. An empty
// result means failure: with richiediAmministratore set, an import without such a login does not
// succeed.
QString EseguiImportaVazuSt(const QString& archivio, const QString& cartellaDati, const QString& cartellaSistema, QWidget* wizard,
                            const std::function<QString()>& generaPassword) {
  db::Session dati(QStringLiteral("ImportaVazuSt_DATA"));
  QString errore;
  bool server = false;
  if (!ApriArchivioImportazione(dati, archivio, wizard, &server, &errore)) {
    MostraEsitoImportazione(false, errore, {}, {});
    return {};
  }
  OpzioniVazuSt o;
  o.server = server;
  o.database = archivio;
  o.generaPassword = generaPassword;
  o.richiediAmministratore = true;
  EsitoVazuSt esito;
  bool ok = false;
  {
    // The inner block ends the progress window and the wait cursor before any message is shown.
    FinestraImportazione f(wizard, QStringLiteral("Importazione dati da Vazu-ST v. 1.0x"));
    CursoreAttesa attesa;
    ok = ImportaDatiVazuSt(dati, cartellaDati, cartellaSistema, o, f.avanzamento, &esito, &errore);
  }
  // The session is closed before the outcome is shown, so the archive is not held open while the
  // user reads the messages.
  dati.close();
  MostraEsitoImportazione(ok, errore, esito.passwordGenerate, esito.campiNonImportati);
  return ok ? esito.loginPrimoAdmin : QString();
}

}  // namespace archive::importazione
