/*
 * Creates or rebuilds the tables of an archive from the dictionary in the system folder and fills
 * them with their starting rows. The public overload taking a path or database name chooses the
 * two sessions, reports failures to the user and hands the work to the overload taking open
 * sessions. That one reads the dictionary first, then makes the tables, default rows, version and
 * key in one transaction, and copies the files after the commit. A blank table name means the
 * whole archive; a name limits the work to that table. ScriviRighePredefinite and PreparaVersione
 * can also be called alone on an open archive.
 */
#include "archive/CreaArchivio.h"

#include "archive/CursoreAttesa.h"
#include "archive/Dizionario.h"
#include "archive/Ristruttura.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"
#include "shared/documenti/DocumentiTesto.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>

namespace archive {

namespace {
using Riga = QVector<QPair<const char*, QVariant>>;

// Default rows of one table. `tabella` must be in upper case, because predefinite compares it with
// an upper-case name. With `seVuota` the rows are written only into an empty table; without it
// they are added whatever the table holds, so a second call adds them again unless the table
// itself refuses them.
struct Predefinite {
  const char* tabella;
  bool seVuota;
  QVector<Riga> righe;
};

// The list is built at the first call and never changes afterwards, so the pointers predefinite
// returns into it stay valid for the rest of the program.
const QVector<Predefinite>& righePredefinite() {
  static const QVector<Predefinite> t = [] {
    QVector<Predefinite> v;
    auto gruppo = [](const char* plurale, const char* singolare) {
      return Riga{{"DESCRIZIONEPLURALE", QString::fromUtf8(plurale)},
                  {"DESCRIZIONESINGOLARE", QString::fromUtf8(singolare)},
                  {"SISTEMA", true}};
    };
    v.append({"GRUPPI", false,
              {gruppo("TUTTI I SOGGETTI", ""), gruppo("CLIENTI", "Cliente"), gruppo("FORNITORI", "Fornitore"),
               gruppo("PROFESSIONISTI", "Professionista"), gruppo("IMPRESE", "Impresa"), gruppo("UTENTI", "Utente"),
               gruppo("ALTRI SOGGETTI", "Altro soggetto")}});
    auto risorsa = [](const char* nome) { return Riga{{"PADRE", 0}, {"NOME", QString::fromUtf8(nome)}}; };
    v.append({"RISORSE", false, {risorsa("ATTREZZATURE"), risorsa("SOFTWARE"), risorsa("BIBLIOTECA")}});
    Riga label;
    // One row with five fields, not five rows. The label takes its number from the sixth character
    // of the field name: "CAMPO3" has '3' at index 5 and gives " Campo libero [3]". A longer
    // number, as in "CAMPO10", would lose its last digit.
    for (const char* c : {"CAMPO1", "CAMPO2", "CAMPO3", "CAMPO4", "CAMPO5"})
      label.append({c, QStringLiteral(" Campo libero [%1]").arg(QChar(QLatin1Char(c[5])))});
    v.append({"LABEL", true, {label}});
    // A single row of settings, hence `seVuota`: once the table has a row, the user's values stay
    // and no second row appears beside them.
    v.append({"PARAMETRI", true,
              {Riga{{"ALIQUOTAIVA", QStringLiteral("22")},
                    {"ALIQUOTAIVASPESE", QStringLiteral("E15")},
                    {"CALCOLARA", true},
                    {"ALIQUOTARA", 20},
                    {"CALCOLACASSA", true},
                    {"ALIQUOTACASSA", 5},
                    {"TIPOCASSA", QStringLiteral("TC03")},
                    {"ALIQUOTAIVACASSA", QStringLiteral("22")},
                    {"CALCOLAINPS", false},
                    {"ALIQUOTAINPS", 4},
                    {"ALIQUOTACONGLOBAMENTO", 20},
                    {"ALIQUOTAURGENZA", 0},
                    {"ASSOCIATO", false},
                    {"DESCRIZIONECALCOLI", true},
                    {"TOTINCR", true},
                    {"CONTOCOMPENSI", QStringLiteral("04.01.01")},
                    {"CONTOINCASSI", QStringLiteral("01.01.01")},
                    {"CONTOACQUISTI", QStringLiteral("03.01.01")},
                    {"CONTOPAGAMENTI", QStringLiteral("01.01.01")},
                    {"CONTOUTILE", QStringLiteral("02.99.01")},
                    {"CONTOPERDITA", QStringLiteral("02.99.02")},
                    {"CONTOSPESEART15", QStringLiteral("01.04.09")},
                    {"PRIMANOTA", false},
                    {"LASTSTUDIOSETTORE", 0}}}});
    // The flags follow the order of the fields below, and all four are bool, so swapping two of
    // them compiles without a warning. The text codes matter too: PARAMETRI above names "22" and
    // "E15", which are rows of this table.
    auto iva = [](const char* codice, const char* descrizione, int perc, bool ra, bool inps, bool cassa, bool forf) {
      return Riga{{"CODICEIVA", QString::fromUtf8(codice)},
                  {"DESCRIZIONECODICE", QString::fromUtf8(descrizione)},
                  {"PERCENTUALE", perc},
                  {"RITACCONTO", ra},
                  {"CONTRIBUTOINPS", inps},
                  {"CASSAPREVIDENZA", cassa},
                  {"FORFETTONE", forf}};
    };
    v.append({"TABELLAIVA", true,
              {iva("10", "10%", 10, true, true, true, false), iva("22", "22%", 22, true, true, true, false),
               iva("4", "4%", 4, true, true, true, false), iva("E08", "Non imp. art. 8", 0, false, false, false, false),
               iva("E10", "Esente art.10", 0, false, false, false, false),
               iva("E15", "Escluso art.15", 0, false, false, false, false),
               iva("E15.2", "Escluso art.15/2", 0, false, false, false, false),
               iva("E15.3", "Escluso art.15/3", 0, false, false, false, false),
               iva("FORF", "Forfetario", 0, false, true, true, true), iva("244", "Minimi", 0, false, true, true, true)}});
    v.append({"ONERISUPERFICI", true,
              {Riga{{"PADRE", -1}, {"ORDINE", 1}, {"TIPO", 0}, {"DESCRIZIONE", QStringLiteral("EDIFICIO")}}}});
    v.append({"IMPOSTAZIONI", true,
              {Riga{{"TIPODIRBASE", 2},
                    {"TIPOSAVEDOC", 1},
                    {"TIPOWP", 1},
                    {"FORMATOARCHIVIOPRATICA", QStringLiteral("$NUM-ZERI$/$ANNO$")}}}});
    QVector<Riga> banche;
    // Five rows whose NOMECAMPO runs from BANCA1 to BANCA5; for i = 2 the row is "Banca n. 2",
    // BANCA2, "Banca n. 2".
    for (int i = 1; i <= 5; ++i)
      banche.append(Riga{{"DESCBREVE", QStringLiteral("Banca n. %1").arg(i)},
                         {"NOMECAMPO", QStringLiteral("BANCA%1").arg(i)},
                         {"DESCESTESA", QStringLiteral("Banca n. %1").arg(i)}});
    v.append({"PRIMANOTABANCHE", false, banche});
    auto sotto = [](int ordine, const char* d) { return Riga{{"ORDINE", ordine}, {"DESCRIZIONE", QString::fromUtf8(d)}}; };
    v.append({"SOTTOSTATI", false,
              {sotto(1, "DA VALUTARE"), sotto(2, "PARZIALMENTE COMPLETATA"), sotto(3, "IN ATTESA DI CONFERMA"),
               sotto(4, "DA RIVEDERE")}});
    return v;
  }();
  return t;
}

// The dictionary's field types that contatori sets to zero. A field of another type is left out of
// the insert and gets whatever the database gives a column that is not named.
bool numerico(QChar t) {
  return t == QLatin1Char('S') || t == QLatin1Char('I') || t == QLatin1Char('N') || t == QLatin1Char('$') ||
         t == QLatin1Char('#');
}

using Valori = QVector<QPair<QString, QVariant>>;

// Rows of one table, with the fields the table really has. Rows that name the same
// fields share one insert, prepared once and bound again for each row.
bool inserisci(db::Session& s, const db::TableDef& def, const QVector<Valori>& righe, QString* errore) {
  const QString t = db::nomeSql(def.name);
  db::Query q(&s);
  QStringList nomi;       // the fields the previous row named
  QVector<int> presenti;  // which of them the table has
  for (const Valori& valori : righe) {
    // The names are compared in order, so the same fields listed in another order count as a new
    // statement.
    QStringList questi;
    questi.reserve(valori.size());
    for (const auto& v : valori) questi << v.first;
    // The test for an empty statement covers a first row with no fields at all: its name list
    // equals the still empty `nomi`, and without the test no SQL would ever be set.
    if (q.sql().isEmpty() || questi != nomi) {
      nomi = questi;
      presenti.clear();
      // The marks in the statement come from CampiPresenti and the bound values from these
      // indexes, so both must pick the same fields in the same order. A field the table lacks is
      // dropped silently, which lets one list of defaults serve tables with fewer fields.
      for (int i = 0; i < valori.size(); ++i)
        if (def.field(valori.at(i).first)) presenti << i;
      const shared::CampiInserimento c = shared::CampiPresenti(def, valori);
      // When the table has none of the named fields the row is still inserted, made up of the
      // columns' own defaults.
      q.setSql(QStringLiteral("INSERT INTO ") + t +
               (c.campi.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                                  : QString(QStringLiteral(" (") + c.campi + QStringLiteral(") VALUES (") + c.segni +
                                            QLatin1Char(')'))));
    }
    q.clearBinds();
    for (int i : std::as_const(presenti)) q.addBind(valori.at(i).second);
    // Rows inserted before a failing one are not undone here; that is left to the transaction of
    // the caller, if it has one.
    if (!q.exec(errore)) return false;
  }
  return true;
}

// Rows of a table, -1 when it cannot be read.
qint64 righe(db::Session& s, const QString& tabella, QString* errore) {
  const QVariant n = db::scalar(s, QStringLiteral("SELECT COUNT(*) FROM ") + db::nomeSql(tabella), {}, errore);
  // The -1 keeps a failed read apart from an empty table, which gives 0 and would let the default
  // rows be written.
  return n.isValid() ? n.toLongLong() : -1;
}

// The counters start at zero rather than empty, so that adding one to them works.
Valori contatori(const db::TableDef& def) {
  Valori v;
  for (const db::FieldDef& f : def.fields)
    if (numerico(f.type)) v.append({f.name, 0});
  return v;
}


// Expects a trimmed, upper-case name and returns null for a table with no entry. The two counter
// tables have none either, since their row is derived from their definition.
const Predefinite* predefinite(const QString& nomeMaiuscolo) {
  for (const Predefinite& x : righePredefinite())
    if (nomeMaiuscolo == QLatin1String(x.tabella)) return &x;
  return nullptr;
}

// Callers of scriviRighe must ask this first: it is what guarantees that a table which is not a
// counter has an entry in the list.
bool haRighePredefinite(const QString& tabella) {
  const QString nome = tabella.trimmed().toUpper();
  return nome == QLatin1String("PROGRESSIVI") || nome == QLatin1String("PROGRESSIVIANNUALI") || predefinite(nome);
}

// The default rows of a table that holds `presenti` rows.
bool scriviRighe(db::Session& dati, const db::TableDef& def, qint64 presenti, QString* errore) {
  const QString nome = def.name.trimmed().toUpper();
  const bool contatore = nome == QLatin1String("PROGRESSIVI") || nome == QLatin1String("PROGRESSIVIANNUALI");
  // Null for the counter tables, which return before it is used. For the others it is dereferenced
  // without a test, relying on haRighePredefinite.
  const Predefinite* p = predefinite(nome);
  if (contatore) {
    // Existing counters are left alone, since another row of zeros would stand beside the numbers
    // already reached.
    if (presenti > 0) return true;
    auto valori = contatori(def);
    if (nome == QLatin1String("PROGRESSIVIANNUALI")) {
      // contatori may already have put ANNO in the list as a zero. It is removed before the
      // current year is added, because an INSERT that names a column twice is refused.
      valori.removeIf([](const auto& v) { return db::nomeSql(v.first) == QLatin1String("ANNO"); });
      valori.append({QStringLiteral("ANNO"), shared::Oggi().year()});
    }
    return inserisci(dati, def, {valori}, errore);
  }
  // With one row present, PARAMETRI is skipped, while GRUPPI still receives its seven rows.
  if (p->seVuota && presenti > 0) return true;
  QVector<Valori> righe;
  righe.reserve(p->righe.size());
  for (const Riga& r : p->righe) {
    Valori valori;
    for (const auto& [campo, valore] : r) valori.append({QLatin1String(campo), valore});
    righe.append(valori);
  }
  return inserisci(dati, def, righe, errore);
}

// The factory chart of accounts of the system folder, keys included (PADRE refers
// to them); a system folder without it leaves the chart empty.
bool copiaPianoDeiConti(db::Session& dati, db::Session& sistema, const db::TableDef& def, QString* errore) {
  // Called for every new table, so a table other than PIANODEICONTI is a success with nothing to
  // do, not an error.
  if (def.name.compare(QLatin1String("PIANODEICONTI"), Qt::CaseInsensitive) != 0 ||
      !sistema.tableExists(QStringLiteral("PIANODEICONTIBASE")))
    return true;
  db::Query q(&sistema);
  const QStringList campi{QStringLiteral("IDUNICO"), QStringLiteral("PADRE"), QStringLiteral("CODICEALFA"),
                          QStringLiteral("DESCRIZIONE"), QStringLiteral("NATURA"), QStringLiteral("LIVELLO"),
                          QStringLiteral("MODIFICABILE"), QStringLiteral("PERCDETRAIBILITAIVA"),
                          QStringLiteral("CONTOCRONOLOGICO")};
  // The same names serve to read and to insert, so a column added to `campi` must exist in
  // PIANODEICONTIBASE; one missing from the target table is simply skipped by inserisci.
  q.setSql(QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM PIANODEICONTIBASE ORDER BY IDUNICO"));
  if (!q.open(errore)) return false;
  QVector<Valori> righe;
  for (; !q.eof(); q.next()) {
    Valori v;
    for (int i = 0; i < campi.size(); ++i) v.append({campi.at(i), q.value(i)});
    righe.append(v);
  }
  // The rows carry explicit keys, which the automatic numbering does not necessarily notice.
  // Without this step, after keys up to 120 the next account could be given a number already
  // taken.
  return inserisci(dati, def, righe, errore) && dati.syncAutoInc(def.name, errore);
}

const QString kDomandaSovrascrivi = QStringLiteral(
    "La cartella specificata contiene già un archivio dati. Proseguendo con l'operazione l'archivio verrà sovrascritto. "
    "Continuare?");
}  // namespace

bool ScriviRighePredefinite(db::Session& dati, const QString& tabella, QString* errore) {
  db::TableDef def;
  // Tested before the table is described, so a table without default rows succeeds without
  // touching the database, even if it does not exist.
  if (!haRighePredefinite(tabella)) return true;
  if (!dati.describeTable(tabella, &def, errore)) return false;
  // The count decides between adding and leaving alone, so a table that cannot be counted ends the
  // call with failure and is not treated as empty.
  const qint64 presenti = righe(dati, tabella, errore);
  return presenti >= 0 && scriviRighe(dati, def, presenti, errore);
}


namespace {
db::TableDef definizioneVersione() {
  db::TableDef v;
  v.name = QStringLiteral("VERSIONE");
  v.fields.append(db::FieldDef{QStringLiteral("CURRENTVERSION"), QLatin1Char('A'), 10});
  return v;
}
}  // namespace

// Can be repeated: the table is made if missing, and its row is inserted once and updated from
// then on. The two cases write different constants: a table without rows gets
// VersioneNuovoArchivio, one that already has a row gets VersioneProgramma. The UPDATE has no
// WHERE because the table is meant to hold a single row.
bool PreparaVersione(db::Session& dati, QString* errore) {
  if (!dati.tableExists(QStringLiteral("VERSIONE")) && !dati.createTable(definizioneVersione(), errore)) return false;
  const qint64 n = righe(dati, QStringLiteral("VERSIONE"), errore);
  if (n < 0) return false;
  if (n > 0)
    return dati.execute(QStringLiteral("UPDATE VERSIONE SET CURRENTVERSION = ?"),
                        {QString::fromLatin1(shared::VersioneProgramma)}, errore);
  return dati.execute(QStringLiteral("INSERT INTO VERSIONE (CURRENTVERSION) VALUES (?)"),
                      {QString::fromLatin1(VersioneNuovoArchivio)}, errore);
}

EsitoCreazione CreaTabelleArchivio(db::Session& dati, db::Session& sistema, const QString& cartellaFile,
                                   const QString& tabella, bool ristruttura, QString* errore) {
  const bool intero = tabella.trimmed().isEmpty();
  // SOGGETTI stands for the whole archive here: if it exists, the user must agree before anything
  // is read or changed. Refusing gives Rinunciata, which the other overload returns without an
  // error message.
  if (intero && dati.tableExists(QStringLiteral("SOGGETTI")) &&
      !shared::ChiediConfermaAvviso(kDomandaSovrascrivi, shared::Pulsante::No))
    return EsitoCreazione::Rinunciata;

  CursoreAttesa cursore;
  QVector<db::TableDef> tabelle;
  // Dictionary and file list are read before the transaction opens, so an unreadable system folder
  // ends the work with the archive untouched.
  if (!LeggiDizionario(sistema, tabella, &tabelle, errore)) return EsitoCreazione::Errore;
  QVector<FileDaSistema> file;
  if (intero && !LeggiFileDaSistema(sistema, &file, errore)) return EsitoCreazione::Errore;

  // A whole archive is made in one transaction: one write to disk instead of one per
  // statement, and a failure leaves the archive that was there before.
  db::Transaction tr(dati, intero ? QStringLiteral("creazione dell'archivio") : QStringLiteral("creazione della tabella ") + tabella);
  // From here to the commit every early return leaves the transaction uncommitted, which is how a
  // failure at any table cancels the ones before it.
  if (!tr.ok()) {
    if (errore) *errore = QStringLiteral("Impossibile avviare la transazione.");
    return EsitoCreazione::Errore;
  }
  // Which tables are there already, asked once rather than once a table.
  QSet<QString> presenti;
  if (!ristruttura)
    for (const QString& t : dati.tables()) presenti.insert(t.toUpper());
  // A new archive's key is stored in the private settings while the tables are made.
  std::optional<shared::NuovaChiaveArchivio> chiave;
  if (intero && !presenti.contains(QString::fromLatin1(shared::TabellaChiaveArchivio).toUpper())) chiave.emplace();
  if (ristruttura) {
    for (const db::TableDef& def : tabelle) {
      if (!RicostruisciTabella(dati, def, errore)) return EsitoCreazione::Errore;
      // An archive whose PARAMETRI had no such account gets the same value a new one starts with.
      // Only null or empty values are filled, so an account the user chose is kept.
      if (def.name.compare(QLatin1String("PARAMETRI"), Qt::CaseInsensitive) == 0 && def.field(QStringLiteral("CONTOSPESEART15")) &&
          !dati.execute(QStringLiteral("UPDATE PARAMETRI SET CONTOSPESEART15 = ? WHERE CONTOSPESEART15 IS NULL OR CONTOSPESEART15 = ''"),
                        {QStringLiteral("01.04.09")}, errore))
        return EsitoCreazione::Errore;
    }
  } else {
    // Every table first and then the rows: a table made after an insert would make the
    // engine parse that insert again.
    for (const db::TableDef& def : tabelle)
      if (presenti.contains(db::nomeSql(def.name).toUpper()) && !dati.dropTable(def.name, errore))
        return EsitoCreazione::Errore;
    // A new archive's version and key tables, when the archive lacks them, go in the
    // same batch (they have no default rows of the dictionary's).
    auto aggiungi = [&](const db::TableDef& def) {
      // A table already in the archive is not added, so it keeps its rows, and one the dictionary
      // defines is in the list already; adding it again would ask for the same table twice.
      const QString nome = db::nomeSql(def.name).toUpper();
      if (!presenti.contains(nome) &&
          std::none_of(tabelle.cbegin(), tabelle.cend(), [&](const db::TableDef& t) { return db::nomeSql(t.name).toUpper() == nome; }))
        tabelle.append(def);
    };
    // Both additions must come before createTables, which receives the complete list.
    if (intero) aggiungi(definizioneVersione());
    if (chiave) aggiungi(shared::DefinizioneChiaveArchivio());
    if (!dati.createTables(tabelle, errore)) return EsitoCreazione::Errore;
    // Made here, each table is empty: its default rows go in from its definition.
    for (const db::TableDef& def : tabelle)
      if ((haRighePredefinite(def.name) && !scriviRighe(dati, def, 0, errore)) ||
          !copiaPianoDeiConti(dati, sistema, def, errore))
        return EsitoCreazione::Errore;
  }
  // Runs after the tables exist. On a new archive VERSIONE is still empty, so PreparaVersione
  // inserts its first row; where the table was kept, it updates the row found there.
  if (intero && (!PreparaVersione(dati, errore) ||
                 !(chiave ? chiave->scrivi(dati, errore) : shared::PreparaChiaveArchivio(dati, errore))))
    return EsitoCreazione::Errore;
  // Past this point an error no longer undoes the tables: a failure in the files or in the folder
  // below returns Errore with the new structure already stored.
  if (!tr.commit(errore)) return EsitoCreazione::Errore;
  // The files follow the tables, so a failed creation copies nothing.
  if (intero && !CopiaFileDaSistema(file, shared::SystemPath, cartellaFile, true, errore)) return EsitoCreazione::Errore;
  // Every archive holds the circular letters' folder, where their dialog opens.
  if (intero && !cartellaFile.isEmpty() && shared::PreparaCartellaCircolari(cartellaFile).isEmpty()) {
    if (errore) *errore = QStringLiteral("Impossibile creare la cartella ") + shared::CartellaCircolari(cartellaFile);
    return EsitoCreazione::Errore;
  }
  return EsitoCreazione::Eseguita;
}

EsitoCreazione CreaTabelleArchivio(const QString& archivio, const QString& tabella, bool ristruttura) {
  shared::DatiMainForm* m = shared::MainForm();
  // The main window's user table is closed before its table may be dropped or rebuilt, and it is
  // not opened again here.
  if (m) m->TableUTENTI.close();
  QString errore;
  // The sentence says what failed; the path and the engine's text go in the details.
  auto fallita = [&](const QString& testo, const QString& percorso) {
    // `errore` is captured by reference, so the details show the text it holds when the lambda is
    // called, not when it was defined.
    shared::MessaggioErrore(testo, shared::DettagliErrore({percorso, errore}));
    return EsitoCreazione::Errore;
  };

  // The system folder's dictionary.
  db::Session sistemaPropria(QStringLiteral("CreaTabelleArchivio_SYSTEM"));
  // The main window's system session is borrowed when open; otherwise the local one is opened and
  // lasts until this function returns.
  db::Session* sistema = m && m->SessionSYSTEM.isOpen() ? &m->SessionSYSTEM : &sistemaPropria;
  if (sistema == &sistemaPropria && !shared::ApriSessioneSistema(sistemaPropria, &errore))
    return fallita(QStringLiteral("Impossibile aprire le tabelle di sistema. Verificare l'installazione del programma"),
                   shared::SystemPath);

  // The archive: the main window's session when it is on it, otherwise our own.
  db::Session datiPropria(QStringLiteral("CreaTabelleArchivio_DATA"));
  db::Session* dati = m && m->SessionDATA.isOpen() && m->SessionDATA.database() == archivio ? &m->SessionDATA : &datiPropria;
  QString cartellaFile = archivio;
  if (shared::ModalitaServer) {
    // In server mode `archivio` is the name of a database, not a folder, so the archive's files
    // need a path of their own.
    cartellaFile = shared::PercorsoDatabaseServer;
    if (dati == &datiPropria) {
      db::ServerParams p;
      p.host = settings::leggi(settings::Chiave::ServerHost).toString();
      p.port = settings::leggi(settings::Chiave::ServerPorta).toInt();
      p.sslMode = settings::leggi(settings::Chiave::ServerSslMode).toString();
      // Creating and dropping tables is done with the administrator's account from the
      // installation settings, not with that of the user at work. A main window session already on
      // this database is used with the account it has.
      p.user = settings::leggi(settings::Chiave::AmministratoreServer).toString();
      p.password = settings::leggi(settings::Chiave::PasswordAmministratore).toString();
      p.database = archivio;
      if (!datiPropria.openServer(p, &errore))
        return fallita(QStringLiteral("Impossibile collegarsi al database ") + archivio +
                           QStringLiteral(" del server. Verificare che il server sia raggiungibile e riprovare"),
                       p.host);
    }
  } else if (dati == &datiPropria) {
    // An existing archive is only opened here; the folder is made when there is none.
    const bool esiste = QFileInfo::exists(archivio + QLatin1Char('/') + db::Session::nomeFileArchivio());
    // mkpath also creates missing parent folders and succeeds if the folder is already there, so
    // an existing folder without an archive file is accepted.
    if (!esiste && !QDir().mkpath(archivio))
      return fallita(QStringLiteral("Impossibile creare la cartella dell'archivio. Verificare i permessi e riprovare"),
                     archivio);
    if (!datiPropria.openLocal(archivio, &errore))
      return fallita(QStringLiteral("Impossibile aprire l'archivio. Verificare che la cartella sia raggiungibile e "
                                    "riprovare"),
                     archivio);
  }
  const EsitoCreazione e = CreaTabelleArchivio(*dati, *sistema, cartellaFile, tabella, ristruttura, &errore);
  // Errore alone is reported, with the text the inner overload left in `errore`; the caller gets
  // the result unchanged and need not show a message again.
  if (e == EsitoCreazione::Errore)
    fallita(QStringLiteral("Impossibile creare le tabelle dell'archivio. Verificare lo spazio disponibile e i permessi "
                           "della cartella, poi riprovare"),
            archivio);
  return e;
}

}  // namespace archive
