/*
 * Checks the layer through which the application reaches its data: opening tables, retrying
 * exclusive access, memory copies, single values, field texts, server connections and SQL
 * literals. The fixture opens an archive on the engine under test through a main form object
 * registered globally, and the functions find their session from there or from the database name.
 * Questions to the user go to the message responder, so a test queues its answers before the call
 * that asks. The closing tests need no archive and check literals and variants under a German
 * locale.
 */
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"

#include <QDateTime>
#include <QLocale>
#include <QTcpServer>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace shared;

namespace {

// One field for each type code the tests need. LOGO is the graphic field that field lists must
// omit, and IMPONIBILE-IVA has a hyphen to exercise names that can't be written bare in SQL.
db::TableDef tabellaFatture() {
  db::TableDef t;
  t.name = QStringLiteral("FATTURE");
  t.fields = {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0},      {QStringLiteral("NUMERO"), QLatin1Char('I'), 0},
              {QStringLiteral("CLIENTE"), QLatin1Char('A'), 40},     {QStringLiteral("DATA"), QLatin1Char('D'), 0},
              {QStringLiteral("TOTALEDOCUMENTO"), QLatin1Char('#'), 2}, {QStringLiteral("SALDO"), QLatin1Char('$'), 0},
              {QStringLiteral("STAMPATA"), QLatin1Char('L'), 0},     {QStringLiteral("ANNOTAZIONI"), QLatin1Char('M'), 0},
              {QStringLiteral("LOGO"), QLatin1Char('G'), 0},         {QStringLiteral("IMPONIBILE-IVA"), QLatin1Char('#'), 4}};
  // The index isn't unique, and it couldn't be: two of the rows loaded by the fixture share number
  // 3.
  db::IndexDef num;
  num.name = QStringLiteral("NumeroIndex");
  num.fields = {QStringLiteral("NUMERO")};
  t.indexes = {num};
  return t;
}

// Besides the archive's own session, provided by the base class, the fixture opens a second one in
// the main form object. Tests that need exclusive access must first close the former.
class AccessoDati : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    // Neither a fatal failure nor a skip in the base SetUp stops this function by itself, and
    // without an archive the rest can't run.
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(registro.isValid());
    // Settings are redirected to a file in a temporary folder, so the ports and modes written by
    // the tests don't touch those of the machine.
    qputenv("QUORLEN_REGISTRY", registro.filePath(QStringLiteral("registro.ini")).toUtf8());
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    // Decides how the functions find a session: in server mode they use the one given, in local
    // mode the one open on the named database.
    ModalitaServer = pg();
    mf = std::make_unique<DatiMainForm>();
    // Registered before any data function is called, because functions such as LeggiValoreSQL
    // receive no session and need the main form to find one.
    ImpostaMainForm(mf.get());
    QString e;
    const bool ok = pg() ? mf->SessionDATA.openServer(archivio->parametri(), &e)
                         : mf->SessionDATA.openLocal(archivio->nome(), &e);
    ASSERT_TRUE(ok) << e.toStdString();
    ASSERT_TRUE(dati().createTable(tabellaFatture(), &e)) << e.toStdString();
    // Keys 1 to 4 follow this order: Rossi, Bianchi, Verdi, Neri. The repeated number 3 tests ties
    // in the indexes, and the zero total tests how an empty amount is shown.
    const struct {
      int numero;
      const char* cliente;
      double totale;
    } righe[] = {{3, "Rossi", 100.5}, {1, "Bianchi", 0}, {2, "Verdi", 1234.5}, {3, "Neri", 50}};
    for (const auto& r : righe)
      ASSERT_TRUE(dati().execute(
          QStringLiteral("INSERT INTO FATTURE (NUMERO, CLIENTE, DATA, TOTALEDOCUMENTO, STAMPATA) VALUES (?, ?, ?, ?, ?)"),
          {r.numero, QString::fromUtf8(r.cliente), QDate(2019, 3, r.numero), r.totale, r.numero == 3}));
  }
  void TearDown() override {
    // Sessions are closed first. The global pointer is then cleared before the object it points to
    // is destroyed, and the base class removes the archive last.
    ChiudiSessioniPredefinite();
    SystemPath.clear();
    ImpostaMainForm(nullptr);
    mf.reset();
    ModalitaServer = false;
    RisponditoreMessaggi::disattiva();
    qunsetenv("QUORLEN_REGISTRY");
    ProvaSuMotore::TearDown();
  }
  // The main form's session, distinct from the one returned by the base class's archivio.
  db::Session& dati() { return mf->SessionDATA; }
  QString database() const { return archivio->nome(); }
  QTemporaryDir registro;
  std::unique_ptr<DatiMainForm> mf;
};

TEST_P(AccessoDati, ApriTabellaTrovaLaSessioneDelDatabase) {
  db::Table t;
  db::Session chiusa(QStringLiteral("MaiAperta"));
  // Passing the index name makes the table open on its lowest number, which is Bianchi with 1 and
  // not the first row inserted.
  ApriTabella(t, &dati(), database(), QStringLiteral("FATTURE"), QStringLiteral("NumeroIndex"), {.solaLettura = true});
  ASSERT_TRUE(t.isActive()) << t.lastError().toStdString();
  EXPECT_EQ(t.session(), &dati());
  EXPECT_EQ(t.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("Bianchi")) << "in ordine di indice";
  EXPECT_FALSE(t.edit()) << "sola lettura";
  if (!pg()) {
    // Local mode ignores the session given: the database name decides.
    ApriTabella(t, &chiusa, database(), QStringLiteral("FATTURE"));
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.session(), &dati());
  } else {
    // With a server the session argument is binding: this one was not opened, so the table stays
    // closed although the main form has a working session.
    ApriTabella(t, &chiusa, database(), QStringLiteral("FATTURE"));
    EXPECT_FALSE(t.isActive()) << "in modalità server la sessione data è quella usata";
  }
  // The table was created in capitals, so the lookup must ignore letter case.
  EXPECT_TRUE(EsisteTabella(&dati(), database(), QStringLiteral("fatture")));
  EXPECT_FALSE(EsisteTabella(&dati(), database(), QStringLiteral("NESSUNA")));
  // Four rows were inserted, so the last automatic key is 4.
  EXPECT_EQ(UltimoValoreAutoInc(database(), QStringLiteral("FATTURE"), true), 4);
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
}

TEST_P(AccessoDati, AperturaEsclusivaRipetutaFinoAlNo) {
  // The fixture's extra session would itself prevent exclusive access, so it goes before the
  // attempts begin.
  archivio->sessione().close();  // only the main window's session stays on the archive
  db::Table t;
  {
    // Keeps the archive in use from outside until the end of this block. Its destruction there is
    // what allows the exclusive opening further down to succeed.
    testsupport::AltroProcesso altro(*archivio);
    ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
    // Yes asks for another attempt, which fails as well and brings the question back; No then ends
    // the loop. Two answers therefore mean exactly two messages.
    RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
    RisponditoreMessaggi::accodaRisposta(Pulsante::No);
    EXPECT_FALSE(ApriTabella(t, &dati(), database(), QStringLiteral("FATTURE"), QString(), {.esclusiva = true}));
    EXPECT_FALSE(t.isActive());
    ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 2) << "la domanda si ripete dopo il Sì";
    const MessaggioMostrato& m = RisponditoreMessaggi::mostrati().first();
    EXPECT_EQ(m.tipo, TipoBox::Conferma);
    EXPECT_EQ(m.predefinito, Pulsante::No);
    EXPECT_TRUE(m.testo.startsWith(QStringLiteral("Aggiornamento archivi. Impossibile accedere in modo esclusivo")));
    EXPECT_TRUE(m.testo.endsWith(QStringLiteral("istanze multiple dell'applicazione avviate. Riprovare?")));
    // After giving up, the session must not be left holding the exclusive mode it asked for.
    EXPECT_FALSE(dati().isExclusive());

    RisponditoreMessaggi::azzera();
    const QString mio = QStringLiteral("Verifica archivi. Riprovare?");
    EXPECT_FALSE(ApriTabella(t, &dati(), database(), QStringLiteral("FATTURE"), QString(), {.esclusiva = true, .messaggioRiprova = mio}));
    // With an empty queue the default answers No, so the loop ends after one question. The text
    // passed by the caller replaces the standard one whole.
    ASSERT_EQ(RisponditoreMessaggi::testi(), QStringList{mio}) << "senza risposte vale il No predefinito";
  }
  RisponditoreMessaggi::azzera();
  EXPECT_TRUE(ApriTabella(t, &dati(), database(), QStringLiteral("FATTURE"), QString(), {.esclusiva = true}));
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
  EXPECT_TRUE(dati().isExclusive()) << "tenuto finché la tabella è aperta";
  // While the table is open exclusively no other session can enter the archive. Once it is closed,
  // a few lines below, a new one can.
  EXPECT_FALSE(archivio->nuovaSessione(QStringLiteral("Intruso"))->isOpen());
  t.close();
  EXPECT_FALSE(dati().isExclusive());
  EXPECT_TRUE(archivio->nuovaSessione(QStringLiteral("Ospite"))->isOpen());
}

// The exclusive flag follows the argument of every call, and a table reopened by
// RiapriDataSet is as it was: still exclusive, on the same row.
TEST_P(AccessoDati, EsclusivaDaArgomentoERiapertura) {
  archivio->sessione().close();  // only the main window's session stays on the archive
  db::Table t;
  // The options are given by position: not read-only, exclusive, and the standard retry text.
  ASSERT_TRUE(ApriTabella(t, &dati(), database(), QStringLiteral("FATTURE"), QString(), {false, true, {}}));
  ASSERT_TRUE(t.moveTo(2));
  // The key is remembered because reopening loses the cursor; RiapriDataSet uses it to find the
  // row again.
  const qint64 chiave = t.currentKey();
  ASSERT_TRUE(RiapriDataSet(t, chiave));
  EXPECT_TRUE(t.isActive() && t.isExclusive());
  EXPECT_EQ(t.currentKey(), chiave);
  EXPECT_TRUE(dati().isExclusive()) << "il blocco esclusivo resta alla tabella riaperta";
  t.close();
  EXPECT_FALSE(dati().isExclusive());

  // A second session makes exclusive access impossible. If the table object kept the flag from its
  // earlier use, the opening below would fail, so its success shows that the flag comes from the
  // arguments.
  auto altra = archivio->nuovaSessione(QStringLiteral("Altra"));
  ASSERT_TRUE(altra->isOpen());
  EXPECT_TRUE(ApriTabella(t, &dati(), database(), QStringLiteral("FATTURE"))) << t.lastError().toStdString();
  EXPECT_FALSE(t.isExclusive());
}

// Amounts keep their declared decimals through a query and its memory copy, and the
// copy holds the whole result wherever the caller's reading left the cursor.
TEST_P(AccessoDati, CopiaInMemoriaInteraConIDecimali) {
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT IDUNICO, CLIENTE, TOTALEDOCUMENTO FROM FATTURE ORDER BY IDUNICO"));
  ASSERT_TRUE(q.open());
  // Two steps bring the cursor to the third row. A copy that began from there would hold two rows
  // instead of four.
  q.next();
  q.next();
  ASSERT_TRUE(CopiaQueryInTabellaMemoria(q, QStringLiteral("TMPDEC_1")));
  db::Table t;
  ASSERT_TRUE(ApriTabellaMemoria(t, QStringLiteral("TMPDEC_1")));
  EXPECT_EQ(t.recordCount(), 4);
  ASSERT_TRUE(t.locate(QStringLiteral("CLIENTE"), {QStringLiteral("Verdi")}));
  // The amount 1234.5 has two declared decimals, so the copy must show 1.234,50. If the type were
  // lost on the way it would become an ordinary number without the final zero.
  EXPECT_EQ(TestoCampoDecimale(t, QStringLiteral("TOTALEDOCUMENTO")), QStringLiteral("1.234,50"));
  // Closed before the memory table beneath it is removed.
  t.close();
  EliminaTabellaMemoria(QStringLiteral("TMPDEC_1"));

  // The same check by the direct route, where the function runs the SQL, makes the memory table
  // and opens it. The value 2 is bound to the placeholder and selects Verdi alone.
  ASSERT_TRUE(CreaTabellaMemoriaDaSQL(QStringLiteral("TMPDEC_2"),
                                      QStringLiteral("SELECT CLIENTE, TOTALEDOCUMENTO FROM FATTURE WHERE NUMERO = ?"), t, {},
                                      {2}));
  EXPECT_EQ(TestoCampoDecimale(t, QStringLiteral("TOTALEDOCUMENTO")), QStringLiteral("1.234,50"));
}

TEST_P(AccessoDati, BooleaniDalleEspressioni) {
  // SQLite answers a comparison with 1 or 0, PostgreSQL with a Boolean.
  EXPECT_TRUE(VariantInBooleano(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) > 3 FROM FATTURE"))));
  EXPECT_FALSE(VariantInBooleano(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) > 4 FROM FATTURE"))));
  EXPECT_TRUE(VariantInBooleano(LeggiValoreSQL(QStringLiteral("FATTURE"), QStringLiteral("STAMPATA"), 1)));
  // A text is not read as a Boolean even when it spells one, and a missing value counts as false.
  EXPECT_FALSE(VariantInBooleano(QVariant(QStringLiteral("True"))));
  EXPECT_FALSE(VariantInBooleano(QVariant()));
}

TEST_P(AccessoDati, TabelleInMemoriaDaSql) {
  db::Table t;
  // Runs the query with its bound value, stores the rows in memory under an index on the listed
  // fields, and leaves the table open on the first of them.
  ASSERT_TRUE(CreaTabellaMemoriaDaSQL(QStringLiteral("TMPFATT_1"),
                                      QStringLiteral("SELECT IDUNICO, NUMERO, CLIENTE, DATA, TOTALEDOCUMENTO FROM FATTURE "
                                                     "WHERE NUMERO >= ?"),
                                      t, QStringLiteral("NUMERO;IDUNICO"), {2}));
  ASSERT_TRUE(t.isActive());
  EXPECT_TRUE(t.isMemory());
  // The function appends _MEM to the name asked for, so later calls that open or remove the table
  // must use the longer name. Nothing remains under the short one.
  EXPECT_EQ(t.tableName(), QStringLiteral("TMPFATT_1_MEM"));
  // Numbers 3, 2 and 3 satisfy the condition; Bianchi, with 1, is left out.
  EXPECT_EQ(t.recordCount(), 3);
  EXPECT_FALSE(dati().memoryTableExists(QStringLiteral("TMPFATT_1")));
  // The index starts with NUMERO, so the first row is the one with number 2, dated 2 March.
  EXPECT_EQ(t.value(QStringLiteral("DATA")).toDate(), QDate(2019, 3, 2));
  EXPECT_EQ(t.fieldType(QStringLiteral("TOTALEDOCUMENTO")), QLatin1Char('#'));
  // Memory and archive tables meet in one statement.
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM FATTURE F JOIN MEMORY.TMPFATT_1_MEM M "
                                              "ON M.IDUNICO = F.IDUNICO WHERE F.STAMPATA = ?"),
                       {true})
                .toLongLong(),
            2);
  t.close();
  EliminaTabellaMemoria(QStringLiteral("TMPFATT_1_MEM"));
  // Removing a table that isn't there is accepted quietly, so callers can clean up without testing
  // for it first.
  EliminaTabellaMemoria(QStringLiteral("NONESISTE_1"));
  EXPECT_FALSE(ApriTabellaMemoria(t, QStringLiteral("TMPFATT_1_MEM")));
  ASSERT_TRUE(CreaTabellaMemoriaDaSQL(QStringLiteral("TMPFATT_1"), QStringLiteral("SELECT NUMERO FROM FATTURE"), t));
  EXPECT_EQ(t.recordCount(), 4) << "il nome si riusa";

  db::Table vuota;
  db::Table sorgente;
  // With no session given, the database name is enough to find the right one on both engines.
  ApriTabella(sorgente, nullptr, database(), QStringLiteral("FATTURE"));
  // Copies the structure and no rows. The new table must have the same fields in the same order,
  // including the one with a hyphen.
  ASSERT_TRUE(CreaCopiaMemoria(sorgente, vuota, QStringLiteral("TMPFTR_FE_1_MEM")));
  EXPECT_TRUE(vuota.isEmpty());
  EXPECT_EQ(vuota.definition().fields, tabellaFatture().fields);
  ASSERT_TRUE(vuota.append());
  vuota.setValue(QStringLiteral("IMPONIBILE-IVA"), 12.5);
  ASSERT_TRUE(vuota.post());
  // Automatic keys start from 1 in the copy, regardless of how many rows the source has.
  EXPECT_EQ(vuota.value(QStringLiteral("IDUNICO")).toLongLong(), 1);
}

TEST_P(AccessoDati, IndicePrimaryDiscendenteSulPrimoCampo) {
  const struct {
    const char* campi;
    bool discendente;
    // Descending order applies to the first field alone. With NUMERO;IDUNICO the two rows numbered
    // 3 come first but in rising key order, Rossi (1) before Neri (4), then Verdi with 2 and
    // Bianchi with 1.
    QStringList attesi;  // CLIENTE in index order
  } casi[] = {{"NUMERO;IDUNICO", true, {"Rossi", "Neri", "Verdi", "Bianchi"}},
              {"CLIENTE", true, {"Verdi", "Rossi", "Neri", "Bianchi"}},
              {"NUMERO;CLIENTE", false, {"Bianchi", "Verdi", "Neri", "Rossi"}}};
  for (const auto& c : casi) {
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT IDUNICO, NUMERO, CLIENTE FROM FATTURE"));
    ASSERT_TRUE(q.open());
    // The listed fields become the Primary index. It is unique, so they must identify a row:
    // NUMERO alone would repeat at 3, hence a second field in the cases that start with it.
    ASSERT_TRUE(CopiaQueryInTabellaMemoria(q, QStringLiteral("TMPDISC_1"), QString::fromUtf8(c.campi),
                                           {.progresso = true, .discendente = c.discendente}));
    db::Table t;
    ASSERT_TRUE(ApriTabellaMemoria(t, QStringLiteral("TMPDISC_1"), QStringLiteral("Primary")));
    const db::IndexDef* idx = t.definition().index(QStringLiteral("Primary"));
    ASSERT_TRUE(idx);
    EXPECT_TRUE(idx->primary && idx->unique);
    EXPECT_EQ(idx->isDescending(idx->fields.first()), c.discendente) << c.campi;
    // In the second case IDUNICO isn't part of the index at all, and the answer for a field
    // outside it is false.
    EXPECT_FALSE(idx->isDescending(QStringLiteral("IDUNICO"))) << c.campi;
    QStringList ordine;
    for (bool ok = t.first(); ok; ok = t.next()) ordine << t.value(QStringLiteral("CLIENTE")).toString();
    EXPECT_EQ(ordine, c.attesi) << c.campi;
    // The same memory name serves for each case, so the table is closed and removed before the
    // next copy is made.
    t.close();
    EliminaTabellaMemoria(QStringLiteral("TMPDISC_1"));
  }
}

TEST_P(AccessoDati, LeggiEAggiornaUnValore) {
  EXPECT_EQ(LeggiValoreSQL(QStringLiteral("FATTURE"), QStringLiteral("CLIENTE")).toString(), QStringLiteral("Rossi"))
      << "chiave 0: la prima riga";
  EXPECT_EQ(LeggiValoreSQL(QStringLiteral("FATTURE"), QStringLiteral("CLIENTE"), 3).toString(), QStringLiteral("Verdi"));
  // A missing row and a missing column both give an invalid variant, which the caller can tell
  // from a stored value such as 0.
  EXPECT_FALSE(LeggiValoreSQL(QStringLiteral("FATTURE"), QStringLiteral("CLIENTE"), 99).isValid());
  EXPECT_FALSE(LeggiValoreSQL(QStringLiteral("FATTURE"), QStringLiteral("NONESISTE"), 1).isValid());

  const struct {
    const char* campo;
    TipoValoreSQL tipo;
    QVariant valore;
    // What should be read back, which isn't always what was written: DATA is a date field, so a
    // date with 10:00 comes back as the date alone.
    QVariant atteso;
  } casi[] = {{"CLIENTE", TipoValoreSQL::Stringa, QStringLiteral("D'Arco; DROP TABLE FATTURE"), QStringLiteral("D'Arco; DROP TABLE FATTURE")},
              {"ANNOTAZIONI", TipoValoreSQL::Memo, QStringLiteral("a\nb"), QStringLiteral("a\nb")},
              {"NUMERO", TipoValoreSQL::Intero, 42, qint64(42)},
              {"STAMPATA", TipoValoreSQL::Booleano, true, true},
              {"TOTALEDOCUMENTO", TipoValoreSQL::BCD, 99.99, 99.99},
              {"SALDO", TipoValoreSQL::Float, -1.5, -1.5},
              {"DATA", TipoValoreSQL::DataOra, QDateTime(QDate(2020, 12, 31), QTime(10, 0)), QDate(2020, 12, 31)},
              {"IMPONIBILE-IVA", TipoValoreSQL::BCD, 7.25, 7.25}};
  for (const auto& c : casi) {
    const QString campo = QString::fromUtf8(c.campo);
    // The key value comes with the name of the key field, so just row 2 is written. The hyphenated
    // field passes through the same call as the others.
    ASSERT_TRUE(AggiornaValoreSQL(QStringLiteral("FATTURE"), campo, c.tipo, c.valore, 2, QStringLiteral("IDUNICO")))
        << c.campo;
    EXPECT_EQ(LeggiValoreSQL(QStringLiteral("FATTURE"), campo, 2), c.atteso) << c.campo;
  }
  EXPECT_EQ(LeggiValoreSQL(QStringLiteral("FATTURE"), QStringLiteral("NUMERO"), 1).toLongLong(), 3) << "solo la riga 2";
  // Without a key the update covers the whole table: all four rows end with number 7. A caller who
  // means one row must pass its key.
  ASSERT_TRUE(AggiornaValoreSQL(QStringLiteral("FATTURE"), QStringLiteral("NUMERO"), TipoValoreSQL::Intero, 7));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE NUMERO = 7")).toLongLong(), 4)
      << "senza campo chiave: tutte le righe";
  // A type outside the enumeration is refused with false instead of being written as some default.
  EXPECT_FALSE(AggiornaValoreSQL(QStringLiteral("FATTURE"), QStringLiteral("NUMERO"), static_cast<TipoValoreSQL>(99), 1));
}

TEST_P(AccessoDati, TestiDeiCampiNumerici) {
  db::Table t;
  // In index order the first row is Bianchi, whose total is 0; the next one is Verdi with 1234.5.
  ApriTabella(t, nullptr, database(), QStringLiteral("FATTURE"), QStringLiteral("NumeroIndex"));
  ASSERT_TRUE(t.isActive());
  // Zero has two texts: empty for display and 0 while editing, chosen by the last argument.
  EXPECT_EQ(TestoCampoDecimale(t, QStringLiteral("TOTALEDOCUMENTO")), QString()) << "0 si vede vuoto";
  EXPECT_EQ(TestoCampoDecimale(t, QStringLiteral("TOTALEDOCUMENTO"), false), QStringLiteral("0")) << "e si modifica 0";
  EXPECT_EQ(TestoVisualizzato(t, QStringLiteral("TOTALEDOCUMENTO")), QString());
  EXPECT_EQ(TestoCampoNumerico(t, QStringLiteral("TOTALEDOCUMENTO")), QString());
  ASSERT_TRUE(t.next());
  EXPECT_EQ(TestoCampoDecimale(t, QStringLiteral("TOTALEDOCUMENTO")), QStringLiteral("1.234,50"));
  // The editing form has neither thousands separators nor padded decimals, so 1234.5 gives 1234,5
  // instead of 1.234,50.
  EXPECT_EQ(TestoCampoDecimale(t, QStringLiteral("TOTALEDOCUMENTO"), false), QStringLiteral("1234,5"));
  EXPECT_EQ(TestoCampoNumerico(t, QStringLiteral("TOTALEDOCUMENTO")), QStringLiteral("1234,5"));
  EXPECT_EQ(TestoCampoSemplice(t, QStringLiteral("DATA")), QStringLiteral("02/03/2019"));
  EXPECT_EQ(TestoVisualizzato(t, QStringLiteral("STAMPATA")), QStringLiteral("False"));

  // With no filter each field is listed except the graphic one, joined by CR LF and with nothing
  // after the last name.
  EXPECT_EQ(ElencoCampiTabella(t, QString()),
            QStringLiteral("IDUNICO\r\nNUMERO\r\nCLIENTE\r\nDATA\r\nTOTALEDOCUMENTO\r\nSALDO\r\nSTAMPATA\r\nANNOTAZIONI\r\n"
                           "IMPONIBILE-IVA"))
      << "senza il campo grafico";
  // Filters add up, and the names follow the table's order, not that of the flags. The starting
  // text is kept in front, and in this case the list closes with a CR LF.
  EXPECT_EQ(ElencoCampiTabella(t, QStringLiteral("X\r\n"), {.memo = true, .stringa = true}),
            QStringLiteral("X\r\nCLIENTE\r\nANNOTAZIONI\r\n"));
  // The decimal filter covers the fields declared with #; SALDO, declared with $, isn't among
  // them.
  EXPECT_EQ(ElencoCampiTabella(t, QString(), {.decimale = true}), QStringLiteral("TOTALEDOCUMENTO\r\nIMPONIBILE-IVA"));
}

TEST_P(AccessoDati, SalvaCopiaERiapri) {
  // Stands in for a window. The tables are its children, which is how SalvaTabelleForm can find
  // them, and they are deleted along with it.
  QObject form;
  auto* fatture = new db::Table(&form);
  auto* scheduler = new db::Table(&form);
  ApriTabella(*fatture, nullptr, database(), QStringLiteral("FATTURE"));
  db::TableDef sch;
  // The name matters: saving a whole form passes over the table called SCHEDULER, so its new
  // record must stay pending.
  sch.name = QStringLiteral("SCHEDULER");
  sch.fields = {{QStringLiteral("ID"), QLatin1Char('+'), 0}, {QStringLiteral("CAPTION"), QLatin1Char('A'), 20}};
  ASSERT_TRUE(dati().createTable(sch));
  ApriTabella(*scheduler, nullptr, database(), QStringLiteral("SCHEDULER"));
  ASSERT_TRUE(fatture->edit());
  fatture->setValue(QStringLiteral("CLIENTE"), QStringLiteral("Salvato"));
  ASSERT_TRUE(scheduler->append());
  scheduler->setValue(QStringLiteral("CAPTION"), QStringLiteral("Non salvato"));
  SalvaTabelleForm(&form);
  EXPECT_EQ(fatture->state(), db::DataSetState::Browse);
  EXPECT_EQ(scheduler->state(), db::DataSetState::Insert) << "SCHEDULER resta in modifica";
  EXPECT_EQ(LeggiValoreSQL(QStringLiteral("FATTURE"), QStringLiteral("CLIENTE"), 1).toString(), QStringLiteral("Salvato"));
  // Asked for directly, the save does post the SCHEDULER record that the form-wide save had left
  // alone.
  EXPECT_TRUE(SalvaDataSet(*scheduler));
  EXPECT_EQ(scheduler->recordCount(), 1);

  db::Table copia;
  ASSERT_TRUE(CreaCopiaMemoria(*fatture, copia, QStringLiteral("TMPCOPIA_1_MEM")));
  // Moves to the third row, Verdi, so that the copied record can't be mistaken for the first.
  ASSERT_TRUE(fatture->moveTo(2));
  // Appends a row to the copy, fills it and posts it. The automatic key isn't carried over: the
  // source row has key 3 and the copy gives its own 1.
  ASSERT_TRUE(CopiaRecord(*fatture, copia, {.aggiungi = true, .registra = true}));
  EXPECT_EQ(copia.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("Verdi"));
  EXPECT_EQ(copia.value(QStringLiteral("IDUNICO")).toLongLong(), 1) << "l'autoincremento non si copia";
  EXPECT_DOUBLE_EQ(copia.value(QStringLiteral("TOTALEDOCUMENTO")).toDouble(), 1234.5);

  // Key 0 means returning to the same position, here the third record. Any other key, as in the
  // next call, means going to the record that has it.
  ASSERT_TRUE(RiapriDataSet(*fatture, 0));
  EXPECT_EQ(fatture->recNo(), 3);
  ASSERT_TRUE(RiapriDataSet(*fatture, 2));
  EXPECT_EQ(fatture->currentKey(), 2);
}

TEST_P(AccessoDati, TabelleDiSistemaChiuseDaChiudiTabelleMainForm) {
  QTemporaryDir sistema;
  SystemPath = sistema.path();
  {
    db::Session s(QStringLiteral("Costruzione"));
    ASSERT_TRUE(s.openFile(sistema.filePath(NomeFileSistema())));
    db::TableDef set;
    set.name = QStringLiteral("SETTAGGI");
    set.fields = {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0}, {QStringLiteral("DATABASE"), QLatin1Char('A'), 250}};
    ASSERT_TRUE(s.createTable(set));
    // The settings row names the data archive, and DatabaseDati is expected to return that same
    // name.
    ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO SETTAGGI (DATABASE) VALUES (?)"), {database()}));
  }
  ASSERT_TRUE(ApriSessioneSistema(mf->SessionSYSTEM));
  ApriTabellaProtetta(mf->TableSETTAGGI, &mf->SessionSYSTEM, SystemPath, QStringLiteral("SETTAGGI"));
  ASSERT_TRUE(mf->TableSETTAGGI.isActive());
  EXPECT_EQ(mf->TableSETTAGGI.session(), &mf->SessionSYSTEM);
  EXPECT_EQ(mf->DatabaseDati(), database());
  ApriTabella(mf->TableFATTURE, nullptr, database(), QStringLiteral("FATTURE"));
  ASSERT_TRUE(mf->TableFATTURE.isActive());
  // Any table opened on the system folder is one of its tables.
  db::Table altra;
  // Passing the system folder as the database leads to the system session even though no session
  // is given.
  ApriTabella(altra, nullptr, SystemPath, QStringLiteral("SETTAGGI"));
  EXPECT_TRUE(altra.isActive());
  // Closes the tables on the system folder and leaves the data tables open, as the two checks
  // below show.
  ChiudiTabelleMainForm();
  EXPECT_FALSE(mf->TableSETTAGGI.isActive());
  EXPECT_TRUE(mf->TableFATTURE.isActive());
  // The temporary folder disappears when the test ends, so the global path is cleared first.
  SystemPath.clear();
}

TEST_P(AccessoDati, ConnessioneAlServer) {
  db::Session s(QStringLiteral("Session_PROVA"));
  // A local connection needs no server, so the call succeeds at once even without an address.
  EXPECT_TRUE(ConnettiServer(s, TipoConnessione::Locale, QString(), QString(), QString()));
  EXPECT_FALSE(ConnettiServer(s, TipoConnessione::Remota, QString(), QStringLiteral("ADMIN"), QString()));
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty()) << "indirizzo vuoto: nessun messaggio";
  int porta;
  {
    // Listens just long enough for the system to assign a free port, then closes at the end of the
    // block. Connecting to that port afterwards is refused straight away instead of waiting for a
    // timeout.
    QTcpServer libero;
    ASSERT_TRUE(libero.listen(QHostAddress::LocalHost));
    porta = libero.serverPort();
  }
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ServerPorta, porta));
  EXPECT_FALSE(ConnettiServer(s, TipoConnessione::Remota, QStringLiteral("127.0.0.1"), QStringLiteral("ADMIN"), QStringLiteral("x")));
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{"Impossibile stabilire una connessione con il database. Verificare che sul server (127.0.0.1) "
                        "sia in esecuzione Vazu DB Server."});
  EXPECT_EQ(RisponditoreMessaggi::mostrati().value(0).tipo, TipoBox::Errore);
  // The engine's own words go in the details pane, not in the sentence.
  EXPECT_FALSE(RisponditoreMessaggi::mostrati().value(0).dettagli.isEmpty());
  // The main session is open but no user has this name; the answer has to be a plain false on both
  // engines.
  EXPECT_FALSE(UtenteConnesso(dati(), QStringLiteral("nessuno")));
  // The remaining checks log in to a real server, which exists only when the test runs on
  // PostgreSQL.
  if (!pg()) return;

  const db::ServerParams p = archivio->parametri();
  // Puts back a working port, since the one written above was chosen because nobody listens there.
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ServerPorta, p.port));
  ASSERT_TRUE(settings::scrivi(settings::Chiave::ServerSslMode, QStringLiteral("disable")));
  RisponditoreMessaggi::azzera();
  // The server answers but rejects the password. This must give the message on the user name, not
  // the one on the server being unreachable.
  EXPECT_FALSE(ConnettiServer(s, TipoConnessione::Remota, p.host, p.user, QStringLiteral("sbagliata"), p.database));
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Impossibile accedere al database. Nome utente non valido (%1).").arg(p.user)});
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().value(0).dettagli.contains(p.user))
      << RisponditoreMessaggi::mostrati().value(0).dettagli.toStdString();
  EXPECT_TRUE(ConnettiServer(s, TipoConnessione::Remota, p.host, p.user, p.password, p.database));
  EXPECT_TRUE(s.isOpen());
  // User names are compared without regard to case. The call after this one also restricts the
  // search to a database.
  EXPECT_TRUE(UtenteConnesso(s, p.user.toUpper()));
  EXPECT_TRUE(UtenteConnesso(s, p.user, p.database));
  EXPECT_FALSE(UtenteConnesso(s, QStringLiteral("nessuno")));
}

TEST_P(AccessoDati, DataConOraTrovaLaDataOraScritta) {
  QString e;
  // A table with one date and time field, written through a bound value and searched through a
  // literal. The two must agree on the stored form, or equality would fail on an engine that keeps
  // times as text.
  const db::TableDef eventi{QStringLiteral("EVENTI"),
                            {{QStringLiteral("IDUNICO"), QLatin1Char('+')}, {QStringLiteral("INIZIO"), QLatin1Char('@')}},
                            {},
                            {}};
  ASSERT_TRUE(dati().createTable(eventi, &e)) << e.toStdString();
  ASSERT_TRUE(dati().execute(QStringLiteral("INSERT INTO EVENTI (INIZIO) VALUES (?)"),
                             {QDateTime(QDate(2019, 3, 7), QTime(9, 30))}, &e)) << e.toStdString();
  // Counts the events at the given time on 7 March, placing the text made by DataSQL straight into
  // the condition.
  const auto conta = [&](const QString& ora) {
    return db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM EVENTI WHERE INIZIO = ") + DataSQL(QDate(2019, 3, 7), ora))
        .toInt();
  };
  // A point between hours and minutes works like a colon, and missing seconds count as zero, so
  // 9.30 and 09:30:00 find the same row.
  EXPECT_EQ(conta(QStringLiteral("9.30")), 1);
  EXPECT_EQ(conta(QStringLiteral("09:30:00")), 1);
  EXPECT_EQ(conta(QStringLiteral("9.31")), 0);
}

QUORLEN_SU_OGNI_MOTORE(AccessoDati);

// Literals and variants do not depend on the process locale.
class Letterali : public ::testing::Test {
 protected:
  // German writes a decimal comma and groups thousands with points, so a conversion that followed
  // the default locale would spoil the literals below.
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
  // The default locale belongs to the whole process, so it is set again for the tests that follow.
  void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_F(Letterali, DataENumero) {
  const QDate d(2019, 3, 7);
  EXPECT_EQ(DataSQL(d, QStringLiteral("9.30")), QStringLiteral("'2019-03-07 09:30:00.000'"));
  // Blanks around the time are ignored, a one-digit hour is padded, and milliseconds are always
  // written in these literals with a time.
  EXPECT_EQ(DataSQL(d, QStringLiteral(" 9:30:05 ")), QStringLiteral("'2019-03-07 09:30:05.000'"));
  EXPECT_EQ(DataSQL(d), QStringLiteral("'2019-03-07'"));
  // A time text is read as a time, never copied into the SQL.
  for (const char* ora : {"10:30' OR '1'='1", "25:00", "9", "ore 9.30", "9.30.61"})
    EXPECT_EQ(DataSQL(d, QLatin1String(ora)), QStringLiteral("NULL")) << ora;
  // Not-a-number and the infinities have no SQL literal, so they become NULL.
  for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) EXPECT_EQ(NumeroSQL(v), QStringLiteral("NULL")) << v;
  EXPECT_EQ(DataSQL(QDate(2019, 2, 30)), QStringLiteral("NULL"));
  EXPECT_EQ(DataSQL(QDate()), QStringLiteral("NULL"));
  // The point stays a decimal point under the German locale, and a million is written without
  // grouping or exponent.
  EXPECT_EQ(NumeroSQL(1234.5), QStringLiteral("1234.5"));
  EXPECT_EQ(NumeroSQL(-0.25), QStringLiteral("-0.25"));
  EXPECT_EQ(NumeroSQL(1000000), QStringLiteral("1000000"));
  // Enough digits are written to read back the same double: the sum isn't exactly 0.3, and the
  // literal must say so.
  EXPECT_EQ(NumeroSQL(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
}

TEST_F(Letterali, Varianti) {
  EXPECT_DOUBLE_EQ(VariantInNumero(QVariant(3)), 3);
  EXPECT_DOUBLE_EQ(VariantInNumero(QVariant(2.5)), 2.5);
  // Text counts as 0 even when it spells a number; conversion is left to the caller.
  EXPECT_DOUBLE_EQ(VariantInNumero(QVariant(QStringLiteral("12"))), 0) << "un testo non è un numero";
  EXPECT_DOUBLE_EQ(VariantInNumero(QVariant()), 0);
  EXPECT_TRUE(VariantInBooleano(QVariant(true)));
  // SQLite's Boolean expressions come back as integers.
  EXPECT_TRUE(VariantInBooleano(QVariant(1)));
  // Any integer other than zero counts as true, negatives included. A floating-point value
  // doesn't, as 2.5 shows two lines below.
  EXPECT_TRUE(VariantInBooleano(QVariant(qint64(-1))));
  EXPECT_FALSE(VariantInBooleano(QVariant(0)));
  EXPECT_FALSE(VariantInBooleano(QVariant(2.5)));
  // A null that has the Boolean type is still a missing value and reads as false.
  EXPECT_FALSE(VariantInBooleano(QVariant(QMetaType::fromType<bool>())));
}

}  // namespace
