/*
 * Builds a throw-away system folder: a database with three dictionary tables and, beside it, the
 * files a test writes. The constructor creates the tables empty and stops at the first failure, so
 * ok() is to be checked before anything else is called. From then on campo(), indice() and file()
 * each add one row through esegui(), while cambiaCampo() and dimentica() alter or delete rows. The
 * rows only describe tables and create none; COMUNI, which dizionarioLogin() loads, is a real
 * table with its contents.
 */
#include "support/SistemaProva.h"

#include "platform/db/Query.h"
#include "support/TabelleSistema.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace testsupport {

namespace {
// Gives each instance a session name of its own ("SistemaProva1", "SistemaProva2"), so that two of
// them alive in one test do not share a name.
QAtomicInt gNumero;

db::FieldDef f(const char* nome, char tipo, int size = 0) { return db::FieldDef{QLatin1String(nome), QLatin1Char(tipo), size}; }
}  // namespace

SistemaProva::SistemaProva() : sessione_(QStringLiteral("SistemaProva%1").arg(gNumero.fetchAndAddRelaxed(1) + 1)) {
  // Leaving here keeps ok_ false. When it is the open that fails, errore_ has been handed to it
  // for the reason.
  if (!dir_.isValid() || !sessione_.openFile(dir_.path() + QStringLiteral("/sistema.db"), &errore_)) return;
  // The inserts further down leave IDUNICO out in all three tables, so the table itself has to
  // supply its value.
  db::TableDef tabelle{QStringLiteral("TABELLE"),
                       {f("IDUNICO", '+'), f("NOMETABELLA", 'A', 40), f("NOMECAMPO", 'A', 40), f("ORDINE", 'I'),
                        f("TIPOCAMPODAT", 'A', 1), f("SIZE", 'I'), f("DATATABLE", 'L')},
                       {},
                       {}};
  db::TableDef indici{QStringLiteral("TABINDEX"),
                      {f("IDUNICO", '+'), f("TABELLA", 'A', 40), f("NOME", 'A', 40), f("CAMPI", 'A', 250),
                       f("PRIMARY", 'L'), f("UNIQUE", 'L'), f("DESCENDING", 'L'), f("CASEINSENSITIVE", 'L'),
                       f("EXPRESSION", 'L'), f("NONMAINTAINED", 'L'), f("FULLTEXTINDEX", 'L')},
                      {},
                      {}};
  db::TableDef file{QStringLiteral("TABFROMSYSTEM"),
                    {f("IDUNICO", '+'), f("PATHSRC", 'A', 250), f("PATHDST", 'A', 250), f("OVERWRITE", 'L')},
                    {},
                    {}};
  // The && stops at the first table that fails, so errore_ is not handed on to a later
  // createTable().
  ok_ = sessione_.createTable(tabelle, &errore_) && sessione_.createTable(indici, &errore_) &&
        sessione_.createTable(file, &errore_);
}

// The session is closed before the members are destroyed, so the database file is no longer in use
// when dir_ deletes the folder.
SistemaProva::~SistemaProva() { sessione_.close(); }

void SistemaProva::esegui(const QString& sql, const QVariantList& p) {
  QString e;
  // EXPECT, not ASSERT: a statement that fails marks the test as failed with the database's
  // message, but the caller goes on with its next row.
  EXPECT_TRUE(sessione_.execute(sql, p, &e)) << e.toStdString();
}

void SistemaProva::campo(const QString& tabella, const QString& campo, char tipo, int size) {
  // The first field of a table gets 1, the next 2, in the order of the calls. The key is in
  // capitals, so "Gruppi" and "GRUPPI" share one count. dimentica() leaves the count alone: after
  // three fields and a dimentica(), the next field gets 4.
  const int ordine = ++ordine_[tabella.toUpper()];
  esegui(QStringLiteral("INSERT INTO TABELLE (NOMETABELLA, NOMECAMPO, ORDINE, TIPOCAMPODAT, SIZE, DATATABLE) VALUES (?, ?, ?, ?, ?, ?)"),
         {tabella, campo, ordine, QString(QLatin1Char(tipo)), size, true});
}

void SistemaProva::indice(const QString& tabella, const QString& nome, const QString& campi, bool primario, bool unico,
                          bool testo) {
  // The constructor defines these fields as PRIMARY and UNIQUE, which are reserved words in SQL;
  // statements name the columns PRIMARY_ and UNIQUE_. CAMPI takes the index's fields as one string
  // parted by semicolons, in key order.
  esegui(QStringLiteral("INSERT INTO TABINDEX (TABELLA, NOME, CAMPI, PRIMARY_, UNIQUE_, DESCENDING, CASEINSENSITIVE, "
                        "EXPRESSION, NONMAINTAINED, FULLTEXTINDEX) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {tabella, nome, campi, primario, unico, false, false, false, false, testo});
}

void SistemaProva::file(const QString& origine, const QString& destinazione, bool sovrascrivi) {
  esegui(QStringLiteral("INSERT INTO TABFROMSYSTEM (PATHSRC, PATHDST, OVERWRITE) VALUES (?, ?, ?)"),
         {origine, destinazione, sovrascrivi});
}

void SistemaProva::scriviFile(const QString& relativo, const QByteArray& contenuto) {
  const QString p = dir_.path() + QLatin1Char('/') + relativo;
  // QFile creates the file but not its folders, so those of a path such as
  // "MODELLI/Circolari/circolare.roviv" are made first.
  QDir().mkpath(QFileInfo(p).absolutePath());
  QFile fl(p);
  // A failed ASSERT returns from this function only; the caller carries on, with the test already
  // marked as failed.
  ASSERT_TRUE(fl.open(QIODevice::WriteOnly));
  fl.write(contenuto);
}

// Both deletes compare the name as it was stored, so `tabella` must be spelled as in the campo()
// and indice() calls. Rows of TABFROMSYSTEM and files on disk stay.
void SistemaProva::dimentica(const QString& tabella) {
  esegui(QStringLiteral("DELETE FROM TABELLE WHERE NOMETABELLA = ?"), {tabella});
  esegui(QStringLiteral("DELETE FROM TABINDEX WHERE TABELLA = ?"), {tabella});
}

void SistemaProva::cambiaCampo(const QString& tabella, const QString& campo, char tipo, int size) {
  // When no row matches the table and field, the statement changes nothing and is still no SQL
  // error: a misspelled name goes unnoticed here.
  esegui(QStringLiteral("UPDATE TABELLE SET TIPOCAMPODAT = ?, SIZE = ? WHERE NOMETABELLA = ? AND NOMECAMPO = ?"),
         {QString(QLatin1Char(tipo)), size, tabella, campo});
}

void SistemaProva::dizionarioBase() {
  // Turns a compact list into one campo() call per entry, so the order of the entries becomes the
  // ORDINE of the fields. The number is the size, given for 'A' fields and 0 for the other types.
  const auto campi = [this](const char* t, std::initializer_list<std::tuple<const char*, char, int>> l) {
    for (const auto& [n, tipo, s] : l) campo(QLatin1String(t), QLatin1String(n), tipo, s);
  };
  campi("SOGGETTI", {{"CODICE", '+', 0}, {"COGNOME-RAGSOC", 'A', 100}, {"NOME", 'A', 60}, {"UTENTI", 'A', 2},
                     {"LOGIN", 'A', 30}, {"PASSWORD", 'A', 128}, {"PERMESSI", 'A', 20}, {"ISADMIN", 'L', 0},
                     {"EMAIL1", 'A', 100}, {"EMAIL2", 'A', 100}, {"NOTE", 'M', 0}, {"ULTIMOGRUPPO", 'A', 60},
                     {"AGENDAAVVISO", 'L', 0}, {"AGENDATIMESCALE", 'I', 0}, {"VISUALIZZAZIONEAGENDA", 'I', 0},
                     {"TODOLISTINDEX", 'I', 0}, {"DOWNLOADEVENTI", 'L', 0}, {"DOWNLOADTASK", 'L', 0},
                     {"MINUTIDOWNLOAD", 'I', 0}, {"CLIENTI", 'A', 2}});
  indice(QStringLiteral("SOGGETTI"), QStringLiteral("Primario"), QStringLiteral("COGNOME-RAGSOC;NOME;CODICE"), true, true);
  indice(QStringLiteral("SOGGETTI"), QStringLiteral("CodIndex"), QStringLiteral("CODICE"), false, true);
  indice(QStringLiteral("SOGGETTI"), QStringLiteral("LoginIndex"), QStringLiteral("UTENTI;LOGIN"));
  indice(QStringLiteral("SOGGETTI"), QStringLiteral("ClientiIndex"), QStringLiteral("CLIENTI;COGNOME-RAGSOC;NOME"));
  // Two rows share the name TestoIndex on purpose of the data: each lists different fields, and
  // both are marked as full-text.
  indice(QStringLiteral("SOGGETTI"), QStringLiteral("TestoIndex"), QStringLiteral("NOME"), false, false, true);
  indice(QStringLiteral("SOGGETTI"), QStringLiteral("TestoIndex"), QStringLiteral("COGNOME-RAGSOC;NOTE"), false, false, true);
  campi("GRUPPI", {{"IDUNICO", '+', 0}, {"DESCRIZIONEPLURALE", 'A', 60}, {"DESCRIZIONESINGOLARE", 'A', 60}, {"SISTEMA", 'L', 0}});
  indice(QStringLiteral("GRUPPI"), QStringLiteral("Primario"), QStringLiteral("IDUNICO"), true, true);
  // No indice() call follows for this table, nor for PROGRESSIVI, PROGRESSIVIANNUALI and
  // NOTEVARIE: they are the ones without indexes.
  campi("PARAMETRI", {{"IDUNICO", '+', 0}, {"ALIQUOTAIVA", 'A', 10}, {"CALCOLARA", 'L', 0}, {"ALIQUOTARA", 'N', 0},
                      {"CONTOSPESEART15", 'A', 20}, {"PRIMANOTA", 'L', 0}, {"LASTANNOCONTABILE", 'I', 0}});
  campi("TABELLAIVA", {{"CODICEIVA", 'A', 10}, {"DESCRIZIONECODICE", 'A', 60}, {"PERCENTUALE", 'N', 0},
                       {"RITACCONTO", 'L', 0}, {"CONTRIBUTOINPS", 'L', 0}, {"CASSAPREVIDENZA", 'L', 0}, {"FORFETTONE", 'L', 0}});
  indice(QStringLiteral("TABELLAIVA"), QStringLiteral("Primario"), QStringLiteral("CODICEIVA"), true, true);
  campi("PROGRESSIVI", {{"IDUNICO", '+', 0}, {"SOGGETTI", 'I', 0}, {"PRATICHE", 'I', 0}});
  campi("PROGRESSIVIANNUALI", {{"IDUNICO", '+', 0}, {"ANNO", 'I', 0}, {"PARCELLE", 'I', 0}});
  campi("NOTEVARIE", {{"IDUNICO", '+', 0}, {"TESTO", 'A', 40}, {"IMPORTO", '$', 0}, {"QUANDO", 'D', 0}});
  // The three rows differ in kind: a pattern, a single file written with a backslash, and a source
  // outside the system folder, the only one with OVERWRITE set.
  file(QStringLiteral("MODELLI/*.roviv"), QStringLiteral("MODELLI/*.roviv"), false);
  file(QStringLiteral("LOGHI\\logo.png"), QStringLiteral("LOGHI\\logo.png"), false);
  file(QStringLiteral("../fuori.txt"), QStringLiteral("fuori.txt"), true);
  // Files for the rows above: two .roviv, one of them in a subfolder, and a .txt the pattern does
  // not match. Nothing is written for "../fuori.txt".
  scriviFile(QStringLiteral("MODELLI/lettera.roviv"), "lettera");
  scriviFile(QStringLiteral("MODELLI/Circolari/circolare.roviv"), "circolare");
  scriviFile(QStringLiteral("MODELLI/nota.txt"), "non copiata");
  scriviFile(QStringLiteral("LOGHI/logo.png"), "png");
}

void SistemaProva::dizionarioLogin() {
  // Already includes the base dictionary. A test that also calls dizionarioBase() would insert
  // those rows, and number those fields, a second time.
  dizionarioBase();
  const auto campi = [this](const char* t, std::initializer_list<std::tuple<const char*, char, int>> l) {
    for (const auto& [n, tipo, s] : l) campo(QLatin1String(t), QLatin1String(n), tipo, s);
  };
  campi("SCHEDULER", {{"ID", '+', 0}, {"START", '@', 0}, {"FINISH", '@', 0}, {"CAPTION", 'A', 250}, {"RESOURCEID", 'I', 0},
                      {"TIPOLINK", 'I', 0}, {"IDLINK", 'I', 0}});
  indice(QStringLiteral("SCHEDULER"), QStringLiteral("Primario"), QStringLiteral("ID"), true, true);
  campi("TODOLIST", {{"IDUNICO", '+', 0}, {"IDUTENTE", 'I', 0}, {"DESCRIZIONE", 'A', 250}, {"DONE", 'L', 0},
                     {"PRIORITA", 'I', 0}, {"ORDINE", 'I', 0}, {"TIPOLINK", 'I', 0}, {"IDLINK", 'I', 0}});
  campi("FATTURE", {{"IDUNICO", '+', 0}, {"ANNO", 'I', 0}, {"CODICECLIENTE", 'I', 0}, {"NUMDOCUMENTO", 'I', 0}});
  indice(QStringLiteral("FATTURE"), QStringLiteral("ClientiIndex"), QStringLiteral("CODICECLIENTE;ANNO"));
  campi("RUOLI", {{"IDUNICO", '+', 0}, {"IDSOGGETTO", 'I', 0}, {"RUOLO", 'A', 60}});
  campi("DOCIDENTITA", {{"IDUNICO", '+', 0}, {"IDSOGGETTO", 'I', 0}, {"NUMERO", 'A', 30}});
  campi("LABEL", {{"IDUNICO", '+', 0}, {"CAMPO1", 'A', 60}, {"CAMPO2", 'A', 60}, {"CAMPO3", 'A', 60},
                  {"CAMPO4", 'A', 60}, {"CAMPO5", 'A', 60}});
  // The municipalities the main window opens, as the program ships them.
  QString e;
  // Unlike the tables above, this one gets no campo() rows: it is created and filled directly in
  // the test's session.
  EXPECT_TRUE(caricaTabellaSistema(sessione_, QStringLiteral("COMUNI"), &e)) << e.toStdString();
}

}  // namespace testsupport
