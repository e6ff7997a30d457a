// The demonstration data set on an archive as the program makes it, on both
// engines: what the load writes, what it leaves, what happens when it fails, and
// that the rows agree with the program's own rules.

#include "accounting/FatturePassive.h"
#include "accounting/RiepilogoIVA.h"
#include "accounting/ServiziContabilita.h"
#include "accounting/TotaliPrimaNota.h"
#include "accounting/pagine/StampaMastrini.h"
#include "accounting/posting/Chiusura.h"
#include "accounting/stampe/Bilancio.h"
#include "accounting/stampe/LiquidazioneIVA.h"
#include "accounting/stampe/RegistroCronologico.h"
#include "accounting/stampe/RegistroIVA.h"
#include "archive/AggiornaArchivio.h"
#include "archive/ConnessioniServer.h"
#include "archive/CreaArchivio.h"
#include "archive/PassiVersione.h"
#include "demo/CaricaDatiDimostrativi.h"
#include "feenotes/Calcoli.h"
#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/report/Uscite.h"
#include "printing/DatiDocumento.h"
#include "printing/GestioneModelli.h"
#include "printing/ModelloStampa.h"
#include "printing/RenderParcella.h"
#include "printing/StampaParcella.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziStampe.h"
#include "platform/db/Table.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Permessi.h"
#include "shell/Login.h"
#include "shared/dati/Controlli.h"
#include "shared/dati/OperazioniRecord.h"
#include "subjects/fiscalcode/CodiceFiscale.h"
#include "practices/ArchivioPratiche.h"
#include "shared/dialoghi/Input.h"
#include "practices/registro/NuovaPratica.h"
#include "support/Ambiente.h"
#include "support/DialogoModale.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWizard>
#include <iostream>
#include <map>

namespace {

// Goes to the loader through carica in nearly all these tests; the login test then signs in with
// it and expects a different password to be turned away.
const QString kPassword = QStringLiteral("Demo-2018");

// A test starts here from an archive that is created and updated but holds no demonstration rows.
// SetUp leaves the load to the test, which calls caricaBene when it must succeed and carica when
// it wants to look at the failure.
class DatiDimostrativi : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    ProvaArchivio::SetUp();
    // A fatal failure or a skip in the base set-up ends that function alone. Without this return
    // the table creation below would run on an archive that may not be open.
    if (HasFatalFailure() || IsSkipped()) return;
    // Set before creation and update, so that both steps already find the routines for the VAT
    // summary and the journal totals in place.
    archive::RoutineContabili() = {accounting::AggiornaRiepilogoIVA, accounting::AggiornaTotaliPrimaNota};
    QString e;
    ASSERT_EQ(archive::CreaTabelleArchivio(dati(), sistemaSessione(), cartella.path(), {}, false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    // Creation leaves the archive at VersioneNuovoArchivio. The update starts from that version,
    // so the tests also see what later releases add to or withdraw from the shipped rows.
    const archive::EsitoAggiornamento a =
        archive::AggiornaArchivio(dati(), sistemaSessione(), cartella.path(), QString::fromLatin1(archive::VersioneNuovoArchivio));
    ASSERT_TRUE(a.errore.isEmpty()) << a.errore.toStdString();
    accounting::registraServizi();
    printing::registraServizi();
  }
  void TearDown() override {
    // The print services outlive the fixture. They are emptied so that a later test in the same
    // process does not inherit what SetUp registered.
    shared::ServiziAree::stampe() = {};
    ProvaArchivio::TearDown();
  }
  // Hands back the loader's result without checking it, so that a test can expect a refusal and
  // read the message in e. Another sorgente loads altered copies of the files instead of the
  // built-in ones.
  bool carica(QString* e, const QString& sorgente = QStringLiteral(":/demo")) {
    return demo::CaricaDatiDimostrativi(dati(), kPassword, cartella.path(), e, sorgente, &sistemaSessione());
  }
  // Returns nothing because ASSERT_TRUE needs a void function. A failed load is recorded with the
  // loader's message, but it ends this helper and not the test that called it.
  void caricaBene() {
    QString e;
    ASSERT_TRUE(carica(&e)) << e.toStdString();
  }
  // For queries that give one value; the entries of p fill the question marks in their order.
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return db::scalar(dati(), sql, p); }
  QStringList colonna(const QString& sql) {
    QStringList r;
    db::Query q(&dati());
    q.setSql(sql);
    // The result of open is not looked at: a query that did not open is not active, the loop ends
    // at once and the list stays empty, which a check on its size then reports.
    for (q.open(); q.isActive() && !q.eof(); q.next()) r << q.value(0).toString();
    return r;
  }

  // Every row of a table as text, sorted: two loads agree when these agree.
  QStringList righe(const QString& tabella) {
    db::Query q(&dati());
    // The name goes through nomeSql because it becomes part of the SQL text and cannot be a bound
    // parameter.
    q.setSql(QStringLiteral("SELECT * FROM ") + db::nomeSql(tabella));
    QString e;
    EXPECT_TRUE(q.open(&e)) << tabella.toStdString() << ": " << e.toStdString();
    QStringList r;
    // A password's hash is salted anew at every load: it is checked by signing in.
    const QStringList campi = q.fieldNames();
    for (; !q.eof(); q.next()) {
      // Null is written as <null>, so a field that turns from Null into an empty text counts as a
      // difference. The password column is left out of the joined text.
      QStringList v;
      for (int i = 0; i < campi.size(); ++i)
        if (campi.at(i).compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) != 0)
          v << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
      r << v.join(QLatin1Char('|'));
    }
    // A SELECT without ORDER BY promises no order, so the rows are sorted before two snapshots are
    // compared.
    r.sort();
    return r;
  }
  // Keyed by table name, which is how stesse pairs the two sides.
  std::map<QString, QStringList> fotografia(const QStringList& tabelle) {
    std::map<QString, QStringList> f;
    for (const QString& t : tabelle) f[t] = righe(t);
    return f;
  }
  // Table by table, so that a difference names its table and shows its rows.
  static void stesse(const std::map<QString, QStringList>& a, const std::map<QString, QStringList>& b) {
    // Both snapshots must come from the same list of tables: equal sizes are checked here, and
    // b.at(t) below throws for a name that b lacks.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [t, r] : a)
      EXPECT_EQ(r.join(QLatin1Char('\n')).toStdString(), b.at(t).join(QLatin1Char('\n')).toStdString()) << t.toStdString();
  }
  // COGNOME-RAGSOC holds a hyphen and has to be quoted by nomeSql, or SQL would read a
  // subtraction. In standard SQL a Null on either side of || makes the whole text Null, so this
  // suits subjects with both parts filled in.
  QString testoSoggetto(qint64 codice) {
    return valore(QStringLiteral("SELECT ") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
                  QStringLiteral(" || ' ' || NOME FROM SOGGETTI WHERE CODICE = ?"),
                  {codice})
        .toString();
  }

  // The archive's folder, under which the load makes the practice folders. It is removed with its
  // contents when the fixture is destroyed, and googletest builds a new fixture for each test.
  QTemporaryDir cartella;
};

// Rows per table as the data set gives them; the tables outside the set stay as
// archive creation left them, and loading again changes nothing.
TEST_P(DatiDimostrativi, UnaSecondaVoltaComeLaPrimaEIlRestoIntatto) {
  // Tables that the load must leave alone, although the data depends on some of them: journal rows
  // are tied to accounts of PIANODEICONTI.
  const QStringList fuori = {QStringLiteral("PARAMETRI"), QStringLiteral("TABELLAIVA"), QStringLiteral("PIANODEICONTI"),
                             QStringLiteral("GRUPPI")};
  // Taken before the first load and compared after the second, so one comparison covers both.
  const auto prima = fotografia(fuori);
  caricaBene();
  const std::map<QString, int> attese = {
      {QStringLiteral("DETTAGLI"), 14},   {QStringLiteral("FATTURE"), 4},         {QStringLiteral("IMMOBILI"), 4},
      {QStringLiteral("INTESTAZIONE"), 1}, {QStringLiteral("ITER"), 113},          {QStringLiteral("MOVIMENTI"), 8},
      {QStringLiteral("PARTI"), 4},        {QStringLiteral("PRATICHE"), 3},        {QStringLiteral("PRATICHEEDILIZIE"), 1},
      {QStringLiteral("PROGRESSIVI"), 1},  {QStringLiteral("PROGRESSIVIANNUALI"), 1}, {QStringLiteral("REGISTRO"), 2},
      {QStringLiteral("REGISTROCESPITI"), 1}, {QStringLiteral("REGISTROCESPITIANNUALITA"), 1},
      {QStringLiteral("RIEPILOGOIVA"), 5}, {QStringLiteral("SCHEDULER"), 3},       {QStringLiteral("SOGGETTI"), 183},
      {QStringLiteral("SUCCESSIONI"), 1}};
  // Ties this list to the loader's own: a table added to TabelleDimostrative fails here until its
  // row count is entered above.
  ASSERT_EQ(attese.size(), size_t(demo::TabelleDimostrative().size()));
  for (const auto& [t, n] : attese)
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), n) << t.toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT ANNO FROM PROGRESSIVIANNUALI")).toInt(), 2018);
  // The counter holds the last number given out, not the number of rows: there are 183 subjects,
  // yet the counter stands at 188 and the next one gets 189.
  EXPECT_EQ(valore(QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toInt(), 188);
  // Values in their types: dates, cents, and Null kept as Null.
  EXPECT_EQ(valore(QStringLiteral("SELECT DATA FROM FATTURE WHERE IDUNICO = 11")).toDate(), QDate(2018, 10, 2));
  // DETTAGLI amounts are compared as doubles, so 36.15 must arrive with its cents and not rounded
  // to a whole number or read with the wrong decimal separator.
  EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT COMPENSONETTO FROM DETTAGLI WHERE IDUNICO = 9")).toDouble(), 36.15);
  EXPECT_TRUE(valore(QStringLiteral("SELECT PRATICA FROM FATTURE WHERE IDUNICO = 11")).isNull());
  // A flag without a value stays Null and does not become false.
  EXPECT_TRUE(valore(QStringLiteral("SELECT CALCOLARA FROM FATTURE WHERE IDUNICO = 11")).isNull());
  EXPECT_TRUE(valore(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE IDUNICO = 16")).isNull());
  // A character outside ASCII shows that the text keeps its encoding from the file to the field.
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPOSCONTO FROM DETTAGLI WHERE IDUNICO = 16")).toString(), QStringLiteral("€"));
  // The three refunds of fee note 1 are advances paid for the client, on the advances' account.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE CODICEIVA = 'E15' AND CODICEALFACP = "
                                  "(SELECT CONTOSPESEART15 FROM PARAMETRI)")).toInt(),
            3);
  // The count above compares with whatever account the settings hold; this line pins that account,
  // so the two checks together fix the account of the three refunds.
  EXPECT_EQ(valore(QStringLiteral("SELECT CONTOSPESEART15 FROM PARAMETRI")).toString(), QStringLiteral("01.04.09"));
  // The journal's ledger lines point at this archive's accounts.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI m JOIN PIANODEICONTI p ON p.IDUNICO = m.IDCONTO "
                                  "WHERE p.CODICEALFA = m.CONTOALFA"))
                .toInt(),
            4);
  // The practice with documents has its folder, as the archive's settings place it.
  const QString cartellaPratica = valore(QStringLiteral("SELECT PATHDOCUMENTI FROM PRATICHE WHERE IDUNICO = 2")).toString();
  // The start ties the path to this test's own folder. The end is made of the practice number in
  // four digits and the year, 0002-2018, with a closing slash.
  EXPECT_TRUE(cartellaPratica.startsWith(cartella.path()) && cartellaPratica.endsWith(QStringLiteral("0002-2018/")))
      << cartellaPratica.toStdString();
  // The load must make the folder on disk and not just write its path in the row.
  EXPECT_TRUE(QDir(cartellaPratica).exists());
  EXPECT_TRUE(valore(QStringLiteral("SELECT PATHDOCUMENTI FROM PRATICHE WHERE IDUNICO = 1")).isNull());
  // UFFICIPRATICHE is not among the tables counted above, so the row that the load puts there is
  // checked by itself. The failure test expects the same row to be missing.
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM UFFICIPRATICHE WHERE IDUNICO = 18")).toString(),
            QStringLiteral("Comune di Avezzano - Sportello Unico per l'Edilizia"));

  // The state after one load; the second load must reproduce it row by row, keys and counters
  // included, with the password hash as the one exception.
  const auto dopo = fotografia(demo::TabelleDimostrative());
  caricaBene();
  stesse(fotografia(demo::TabelleDimostrative()), dopo);
  stesse(fotografia(fuori), prima);
}

// A value that its field cannot take in a late table: the archive stays exactly as
// archive creation made it, counters' default rows included.
TEST_P(DatiDimostrativi, UnErroreTardoNonLasciaNulla) {
  // Files in the Qt resources cannot be written, so the whole set is copied to a folder where one
  // of them can be altered.
  QTemporaryDir copia;
  for (const QString& t : demo::TabelleDimostrative())
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/demo/") + t + QStringLiteral(".csv"), copia.filePath(t + QStringLiteral(".csv"))));
  QFile f(copia.filePath(QStringLiteral("SCHEDULER.csv")));
  // A file copied out of the resources is read-only. The permission has to be added before open,
  // and && keeps that order.
  ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::WriteOwner) && f.open(QIODevice::ReadWrite));
  QString testo = QString::fromUtf8(f.readAll());
  // Makes sure that there is something to replace. If the data set lost this date, the altered
  // copy would be equal to the original and the load would rightly succeed.
  ASSERT_TRUE(testo.contains(QStringLiteral("2018-03-23 10:00:00")));
  // Day first and without seconds, unlike the year-first form of the data files, so the field
  // cannot take it.
  testo.replace(QStringLiteral("2018-03-23 10:00:00"), QStringLiteral("23/03/2018 10:00"));
  // After readAll the position is at the end; truncating brings it back to 0. The new text is
  // shorter, 16 characters in place of 19, so without this step bytes of the old text could remain
  // in the file.
  f.resize(0);
  f.write(testo.toUtf8());
  f.close();

  const auto prima = fotografia(demo::TabelleDimostrative());
  // Creation puts a default row here. If the table were empty beforehand, the comparison below
  // could not show that a failed load brings such rows back.
  ASSERT_FALSE(prima.at(QStringLiteral("PROGRESSIVIANNUALI")).isEmpty());
  QString e;
  EXPECT_FALSE(carica(&e, copia.path()));
  // The message names the table and the row in the file; what follows the colon is left free.
  EXPECT_TRUE(e.startsWith(QStringLiteral("Tabella SCHEDULER, riga 3: "))) << e.toStdString();
  stesse(fotografia(demo::TabelleDimostrative()), prima);
  // This row lies outside the compared tables, so the snapshot would not notice it if it stayed
  // behind.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM UFFICIPRATICHE WHERE IDUNICO = 18")).toInt(), 0);
}

TEST_P(DatiDimostrativi, SenzaPasswordOPianoDeiContiNonCarica) {
  QString e;
  // Called directly because carica passes kPassword in any case. The message must be exactly the
  // one for an empty password.
  EXPECT_FALSE(demo::CaricaDatiDimostrativi(dati(), QString(), cartella.path(), &e));
  EXPECT_EQ(e, QStringLiteral("La password dell'utente dimostrativo non può essere vuota."));
  // The journal file names its accounts by code. With this one removed from the chart, the row
  // that uses it has nothing to point at and the load must stop.
  ASSERT_TRUE(dati().execute(QStringLiteral("DELETE FROM PIANODEICONTI WHERE CODICEALFA = '02.03.01'")));
  EXPECT_FALSE(carica(&e));
  EXPECT_TRUE(e.startsWith(QStringLiteral("Tabella MOVIMENTI, riga 4: conto 02.03.01 assente"))) << e.toStdString();
  // The fault lies in a journal row, but the subjects must be absent too: a refused load keeps
  // none of its tables.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), 0);
}

// Rows written afterwards by the program get keys above the loaded ones, and the
// counters go on from the data set's numbers.
TEST_P(DatiDimostrativi, LeChiaviProseguonoOltreIDatiCaricati) {
  caricaBene();
  for (const QString& t : demo::TabelleDimostrative()) {
    db::TableDef def;
    ASSERT_TRUE(dati().describeTable(t, &def));
    QString chiave;
    // Type + marks the field that the engine numbers by itself.
    for (const db::FieldDef& c : def.fields)
      if (c.type == QLatin1Char('+')) chiave = c.name;
    // Tables without such a field have nothing to compare.
    if (chiave.isEmpty()) continue;
    // Read before the append, so it is the highest key that the load wrote.
    const qint64 massimo = valore(QStringLiteral("SELECT MAX(%1) FROM %2").arg(chiave, t)).toLongLong();
    db::Table tab;
    tab.setSession(&dati());
    tab.setTableName(t);
    QString e;
    ASSERT_TRUE(tab.open(&e)) << e.toStdString();
    // An otherwise empty record is enough to make the engine give out a key. On PostgreSQL a
    // sequence does not move when rows arrive with their keys already set, so a load has to bring
    // it forward, or this post could collide with a loaded row.
    ASSERT_TRUE(tab.append());
    ASSERT_TRUE(tab.post(&e)) << t.toStdString() << ": " << e.toStdString();
    // Greater, and not exactly one more, because automatic keys may skip numbers.
    EXPECT_GT(tab.value(chiave).toLongLong(), massimo) << t.toStdString();
  }
  EXPECT_EQ(shared::ProssimoProgressivo(QStringLiteral("SOGGETTI")), 189);
  // Practice numbers are not the record keys: the three practices have keys 1, 2 and 4, and the
  // next number is 4.
  EXPECT_EQ(shared::ProssimoProgressivo(QStringLiteral("PRATICHE")), 4);
}

// The set agrees with the program's own rules.
TEST_P(DatiDimostrativi, IDatiSeguonoLeRegoleDelProgramma) {
  caricaBene();
  // The fee notes: recomputing them and rebuilding their VAT summaries changes nothing.
  auto arrotondate = [&] {
    std::map<QString, QStringList> f;
    f[QStringLiteral("FATTURE")] = righe(QStringLiteral("FATTURE"));
    QStringList riepilogo;
    db::Query q(&dati());
    // The summary is compared on its figures alone. The row keys stay out, so a rebuilt row may
    // have a new one, and amounts are cut to two decimals so that the last digits of a double do
    // not matter. A Null deductible tax prints as a dash and stays distinct from 0.00.
    q.setSql(QStringLiteral("SELECT CODPARCELLA, CODICEIVA, IMPONIBILE, PERCENTUALE, IMPORTOIVA, IMPORTOIVADETRAIBILE FROM "
                            "RIEPILOGOIVA"));
    EXPECT_TRUE(q.open());
    for (; !q.eof(); q.next())
      riepilogo << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(q.value(0).toString(), q.value(1).toString())
                       .arg(q.value(2).toDouble(), 0, 'f', 2)
                       .arg(q.value(3).toDouble(), 0, 'f', 2)
                       .arg(q.value(4).toDouble(), 0, 'f', 2)
                       .arg(q.value(5).isNull() ? QStringLiteral("-") : QString::number(q.value(5).toDouble(), 'f', 2));
    // Rebuilt rows may come back in another order.
    riepilogo.sort();
    f[QStringLiteral("RIEPILOGOIVA")] = riepilogo;
    f[QStringLiteral("DETTAGLI")] = righe(QStringLiteral("DETTAGLI"));
    return f;
  };
  const auto caricate = arrotondate();
  // Puts the program's current user on subject 1, the demonstration user, as it would be after
  // signing in.
  apri(main->TableUTENTECORRENTE, "SOGGETTI");
  ASSERT_TRUE(main->TableUTENTECORRENTE.setFilter(QStringLiteral("CODICE = 1")));
  // Documents 1 and 2 are the fee notes and go through the full calculation, which writes to the
  // archive. Documents 11 and 12 are the supplier invoices, for which just the VAT summary is
  // rebuilt.
  for (qint64 documento : {1, 2}) {
    feenotes::Calcoli c(dati());
    QString e;
    ASSERT_TRUE(c.esegui(documento, &e)) << e.toStdString();
    EXPECT_TRUE(c.eseguito());
  }
  for (qint64 documento : {11, 12}) ASSERT_TRUE(accounting::AggiornaRiepilogoIVA(dati(), documento, true));
  // Read again from the archive after both recalculations; caricate still holds what the load
  // wrote.
  const auto ricalcolate = arrotondate();
  EXPECT_EQ(ricalcolate.at(QStringLiteral("RIEPILOGOIVA")), caricate.at(QStringLiteral("RIEPILOGOIVA")));
  // The figures worked out by hand: fees, fund at 5 %, VAT at 22 % on fees and fund,
  // refunds excluded from VAT added to the total.
  struct Atteso {
    // The field name in FATTURE, followed by its value in fee note 1 and in fee note 2.
    const char* campo;
    double nota1, nota2;
  };
  // Note 1: fund 300 x 5% = 15, taxable 300 + 15 = 315, VAT 315 x 22% = 69.30, total 315 + 69.30 +
  // 40.02 = 424.32. Note 2: 550 + 27.50 = 577.50, VAT 127.05, total 704.55 with no refunds.
  const Atteso attesi[] = {{"COMPENSONETTO", 300, 550},     {"IMPONIBILECASSA", 300, 550}, {"TOTALECASSA", 15, 27.50},
                           {"IMPONIBILE-IVA", 315, 577.50}, {"TOTALEIVA", 69.30, 127.05},  {"TOTALEESCLUSO", 40.02, 0},
                           {"TOTALEDOCUMENTO", 424.32, 704.55}, {"NETTOAPAGARE", 424.32, 704.55}};
  for (const Atteso& a : attesi)
    for (qint64 documento : {1, 2}) {
      // Names such as IMPONIBILE-IVA need the quoting of nomeSql because of their hyphen.
      const QString sql = QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = ?").arg(db::nomeSql(QString::fromLatin1(a.campo)));
      // Half a cent of tolerance: it forgives the representation of a double but not a wrong cent.
      EXPECT_NEAR(valore(sql, {documento}).toDouble(), documento == 1 ? a.nota1 : a.nota2, 0.005) << a.campo << " " << documento;
    }
  EXPECT_EQ(ricalcolate.at(QStringLiteral("DETTAGLI")), caricate.at(QStringLiteral("DETTAGLI")));

  // Every journal entry balances; 1.351,07 on each side for 2018.
  db::Query q(&dati());
  // Debit counts as plus and credit as minus, so a balanced entry sums to 0. COUNT shows that an
  // entry is made of two lines.
  q.setSql(QStringLiteral("SELECT NUMERO, SUM(CASE WHEN SEGNO = 'DARE' THEN IMPORTO ELSE -IMPORTO END), COUNT(*) FROM MOVIMENTI "
                          "GROUP BY NUMERO ORDER BY NUMERO"));
  ASSERT_TRUE(q.open());
  int numero = 0;
  for (; !q.eof(); q.next()) {
    // Incrementing inside the check requires the entry numbers to run 1, 2, 3, 4 without gaps or
    // repeats.
    EXPECT_EQ(q.value(0).toInt(), ++numero);
    EXPECT_NEAR(q.value(1).toDouble(), 0, 0.001) << numero;
    EXPECT_EQ(q.value(2).toInt(), 2);
  }
  // Without this a journal with no rows would pass, because the loop would check nothing.
  EXPECT_EQ(numero, 4);
  // The two fee notes and the two purchases: 424.32 + 704.55 + 104.92 + 117.28 = 1351.07.
  EXPECT_NEAR(valore(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE SEGNO = 'DARE'")).toDouble(), 1351.07, 0.001);
  // Lines with a quantity; booked totals per practice: 11, 340,02 and 450.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE ABS(TOTALE - QUANTITA * UNITARIO) > 0.001")).toInt(), 0);
  // FATTOIL holds the day a step was done, so steps still open do not enter these sums.
  for (const auto& [pratica, totale] : std::map<int, double>{{1, 11}, {2, 340.02}, {4, 450}})
    EXPECT_NEAR(valore(QStringLiteral("SELECT SUM(TOTALE) FROM ITER WHERE IDPRATICA = ? AND FATTOIL IS NOT NULL"), {pratica}).toDouble(),
                totale, 0.001);
  // Supplier dates come before their registration.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE TIPODOCUMENTO = 'Fattura passiva' AND "
                                  "DATAFATTURAPASSIVA < DATA"))
                .toInt(),
            2);
  // Steps 37 and 47 find their agenda entries; their due dates are the entries' days.
  for (const auto& [passo, giorno] : std::map<int, QDate>{{37, QDate(2018, 10, 16)}, {47, QDate(2018, 10, 19)}}) {
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE TIPOLINK = 6 AND IDLINK = ?"), {passo}).toInt(), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT DATASCADENZA FROM ITER WHERE IDUNICO = ?"), {passo}).toDate(), giorno);
  }

  // The names the texts repeat are those of the subject rows.
  EXPECT_EQ(valore(QStringLiteral("SELECT TEMPPARTI FROM PRATICHE WHERE IDUNICO = 2")).toString(),
            testoSoggetto(69) + QStringLiteral("; ") + testoSoggetto(8));
  EXPECT_EQ(valore(QStringLiteral("SELECT TEMPPARTI FROM PRATICHE WHERE IDUNICO = 4")).toString(), testoSoggetto(160));
  EXPECT_EQ(valore(QStringLiteral("SELECT TEMPPARTI FROM PRATICHE WHERE IDUNICO = 1")).toString(), testoSoggetto(6));
  EXPECT_EQ(valore(QStringLiteral("SELECT OGGETTO FROM FATTURE WHERE IDUNICO = 1")).toString(),
            QStringLiteral("Denuncia di Successione di ") + testoSoggetto(8));
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = 2")).toString(),
            QStringLiteral("Denuncia di Successione di ") + testoSoggetto(8));
  // Just the end of the description is checked: the subject's name in capitals between
  // parentheses.
  EXPECT_TRUE(valore(QStringLiteral("SELECT DESCRIZIONE FROM MOVIMENTI WHERE IDUNICO = 1")).toString().endsWith(
      QLatin1Char('(') + testoSoggetto(69).toUpper() + QLatin1Char(')')));
  // Subject 182 is read from COGNOME-RAGSOC alone and compared as stored, without capitals being
  // forced on it.
  EXPECT_TRUE(valore(QStringLiteral("SELECT DESCRIZIONE FROM MOVIMENTI WHERE IDUNICO = 6")).toString().endsWith(
      QLatin1Char('(') + valore(QStringLiteral("SELECT %1 FROM SOGGETTI WHERE CODICE = 182")
                                     .arg(db::nomeSql(QStringLiteral("COGNOME-RAGSOC"))))
                             .toString() +
      QLatin1Char(')')));
  // The letterhead puts the first name before the surname, the reverse of testoSoggetto, so the
  // text is built here.
  EXPECT_EQ(valore(QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE")).toString(),
            QStringLiteral("Studio Tecnico Geom. ") +
                valore(QStringLiteral("SELECT NOME || ' ' || %1 FROM SOGGETTI WHERE CODICE = 1")
                           .arg(db::nomeSql(QStringLiteral("COGNOME-RAGSOC"))))
                    .toString());

  // Tax codes computed again from the rows, VAT numbers checked.
  db::Table comuni;
  // The municipalities are in the system archive, hence the other session. The tax code needs them
  // because it contains a code for the place of birth.
  apri(comuni, "COMUNI", &sistemaSessione());
  db::Query s(&dati());
  // The loop below reads these columns by position, from 0 for the surname to 8 for NATURA. A
  // column put in the middle shifts all the later ones.
  s.setSql(QStringLiteral("SELECT %1, NOME, LDINAS, PDINAS, DDINAS, SESSO, CODFIS, PIVA, NATURA FROM SOGGETTI")
               .arg(db::nomeSql(QStringLiteral("COGNOME-RAGSOC"))));
  ASSERT_TRUE(s.open());
  int persone = 0, partiteIva = 0;
  for (; !s.eof(); s.next()) {
    // Checked before the filter on natural persons, since companies have VAT numbers too.
    if (!s.value(7).toString().isEmpty()) {
      EXPECT_TRUE(shared::ControllaPartitaIVA(s.value(7).toString())) << s.value(7).toString().toStdString();
      ++partiteIva;
    }
    // The calculation works from name, sex, date and place of birth, which a company does not
    // have.
    if (s.value(8).toString() != QLatin1String("PERSONA FISICA")) continue;
    subjects::CodiceFiscale cf;
    cf.setDataSetCOMUNI(&comuni);
    cf.setCognome(s.value(0).toString());
    cf.setNome(s.value(1).toString());
    cf.setLuogodiNascita(s.value(2).toString());
    cf.setProvinciadiNascita(s.value(3).toString());
    cf.setDatadiNascita(s.value(4).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    cf.setSesso(s.value(5).toString());
    // Compared with the code in the row, so a change to a name, a date or a place in the data set
    // also needs a new tax code.
    EXPECT_EQ(cf.Calcola(), s.value(6).toString()) << s.value(0).toString().toStdString();
    ++persone;
  }
  // Of the 183 subjects two are not natural persons. Three VAT numbers among them mean that at
  // least one person has one. The counts also prove that the loop did check something.
  EXPECT_EQ(persone, 181);
  EXPECT_EQ(partiteIva, 3);
}

// The practice form shows each practice's own page: the succession declaration of
// practice 2, the building practice of practice 4, neither for practice 1.
TEST_P(DatiDimostrativi, LePraticheMostranoLeLoroPagine) {
  caricaBene();
  apri(main->TableUTENTECORRENTE, "SOGGETTI");
  ASSERT_TRUE(main->TableUTENTECORRENTE.setFilter(QStringLiteral("CODICE = 1")));
  // Switches on the test support's automatic replies for input dialogs. The setting is shared, so
  // the test switches it off again at the end.
  shared::RisponditoreInput::attiva();
  struct Caso {
    qint64 pratica;
    const char* pagina;  // the page of its kind, or nothing
    const char* nome;
  };
  for (const Caso& c : {Caso{2, "TabSheetSUCCESSIONE", "successione"}, Caso{4, "TabSheetPRATICHEEDILIZIE", "edilizia"},
                        Caso{1, nullptr, "accatastamento"}}) {
    SCOPED_TRACE(c.nome);
    // Opens the practice form on one practice; a new host for each case keeps the pages of one
    // practice from carrying over to the next.
    prova::HostPratica host(c.pratica);
    practices::TPraticaForm& f = *host.form;
    ASSERT_TRUE(f.inizializzata());
    EXPECT_TRUE(f.erroreApertura().isEmpty()) << f.erroreApertura().toStdString();
    QTabWidget* pagine = f.PageControlPRATICA();
    // Both special pages are checked for each practice: its own must be visible and the other
    // hidden. Practice 1 has no page of its own, so both must be hidden.
    for (const char* propria : {"TabSheetSUCCESSIONE", "TabSheetPRATICHEEDILIZIE"}) {
      const int i = pagine->indexOf(f.findChild<QWidget*>(QLatin1String(propria)));
      // indexOf gives -1 for a page that is not in the tab widget. An unwanted page must therefore
      // be present but hidden, not removed.
      ASSERT_GE(i, 0) << propria;
      EXPECT_EQ(pagine->isTabVisible(i), c.pagina && qstrcmp(c.pagina, propria) == 0) << propria;
      // Brings the practice's own page to the front so that the screenshot shows it.
      if (c.pagina && qstrcmp(c.pagina, propria) == 0) pagine->setCurrentIndex(i);
    }
    // The engine's name is part of the file name, or the run on the second engine would overwrite
    // the pictures of the first.
    const QString png = prova::cartellaSchermate() + QStringLiteral("/demo-pratica-") + QLatin1String(c.nome) + QLatin1Char('-') +
                        QString::fromStdString(testsupport::nomeMotore(GetParam())) + QStringLiteral(".png");
    host.grab().save(png);
    std::cout << "schermata: " << png.toStdString() << std::endl;
  }
  shared::RisponditoreInput::disattiva();
}

// The shipped practice types are in the demonstration archive (the CIL one is
// withdrawn by a later release), and the wizard makes a practice of one with its
// whole step tree: the S.C.I.A. template (root, five steps, three documents once the
// release 2.16f has added the end-of-works notice) and the occupancy template the
// same release links to it (root, two steps, two documents).
TEST_P(DatiDimostrativi, LeTipologieDiFabbricaCreanoPraticheConIterCompleto) {
  caricaBene();
  // Picks the types that can be offered for a new practice: they lie below another entry, have no
  // step template of their own and have at least one child that links to one. Headings and the
  // links themselves drop out.
  const QString tipi = QStringLiteral("SELECT DESCRIZIONE FROM TIPOLOGIEPRATICHE T WHERE PADRE > 0 AND (IDADEMPIMENTO IS NULL OR "
                                      "IDADEMPIMENTO = 0) AND EXISTS (SELECT 1 FROM TIPOLOGIEPRATICHE L WHERE L.PADRE = T.IDUNICO "
                                      "AND L.IDADEMPIMENTO > 0) ORDER BY DESCRIZIONE");
  EXPECT_EQ(colonna(tipi).size(), 5) << colonna(tipi).join(QLatin1Char('|')).toStdString();
  apri(main->TableUTENTECORRENTE, "SOGGETTI");
  ASSERT_TRUE(main->TableUTENTECORRENTE.setFilter(QStringLiteral("CODICE = 1")));
  const QString scia = QStringLiteral("S.C.I.A. (Segnalazione certificata di inizio attività) (MODELLI UNICI EDILIZIA)");
  QStringList proposte;
  // Registered before EseguiNuovaPratica, because that call opens a modal wizard and does not
  // return until it is closed. The function runs while the wizard is open and works it as a user
  // would.
  testsupport::quandoAperto([&](QDialog* d) {
    auto* w = qobject_cast<QWizard*>(d);
    ASSERT_NE(w, nullptr);
    auto* albero = w->findChild<QTreeWidget*>(QStringLiteral("TreeListTIPOLOGIE"));
    // The search is recursive because the types sit below their headings and not at the top level.
    const QList<QTreeWidgetItem*> trovati = albero->findItems(scia, Qt::MatchExactly | Qt::MatchRecursive);
    // Closes the wizard when the type is missing. Otherwise the modal call would not return; this
    // way no practice is made and the check on id fails with the messages shown.
    if (trovati.isEmpty()) return w->reject();
    albero->setCurrentItem(trovati.first());
    w->next();
    // Read after next(), when the chosen type has decided which templates the list proposes.
    auto* l = w->findChild<QListWidget*>(QStringLiteral("GridADEMPIMENTI"));
    for (int i = 0; i < l->count(); ++i) proposte << l->item(i)->text();
    w->findChild<QLineEdit*>(QStringLiteral("EditNOME"))->setText(QStringLiteral("Ampliamento Rossi"));
    w->button(QWizard::FinishButton)->click();
  });
  const qint64 id = practices::EseguiNuovaPratica(0);
  ASSERT_GT(id, 0) << shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  // The order of the proposals is not part of the check.
  proposte.sort();
  EXPECT_EQ(proposte, (QStringList{QStringLiteral("PRATICA PER SCIA (MODELLI UNICI EDILIZIA)"),
                                   QString::fromUtf8("RICHIESTA DI AGIBILITÀ (MODELLI UNICI EDILIZIA)")}));
  // The root step of a template has the practice's key with a minus sign as its parent: in
  // practice 7 it would be -7. Two templates give two roots.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ? AND PADRE = ?"), {id, -id}).toInt(), 2);
  // 1 + 5 + 3 = 9 steps from the first template and 1 + 2 + 2 = 5 from the second, 14 in all.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ?"), {id}).toInt(), 14);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ? AND MODELLODSP = ?"), {id, QStringLiteral("Modello_SCIA.PDF")})
                .toInt(),
            1);
  // Making a practice of this type also creates its building record, once.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHEEDILIZIE WHERE IDPRATICA = ?"), {id}).toInt(), 1);
}

// The demonstration user signs in through the login with the password the load was
// given (on the server through a role of its own), and holds every right.
TEST_P(DatiDimostrativi, LUtenteDimostrativoEntra) {
  caricaBene();
  QTemporaryDir registro, documenti;
  // Set before the first settings::scrivi below, so that the server settings of this test go to a
  // temporary file that disappears with its folder.
  qputenv("QUORLEN_REGISTRY", (registro.path() + QStringLiteral("/registro.ini")).toUtf8());
  shared::ModalitaServer = pg();
  shared::CartellaDocumenti = documenti.path();
  shell::DatiLogin d{QStringLiteral("LOCALE"), QStringLiteral("127.0.0.1"), archivio->nome(), QStringLiteral("MARCO"), kPassword};
  db::Session admin(QStringLiteral("ProvaDemoAdmin"));
  // The process number and the milliseconds of the clock keep the names of parallel or repeated
  // runs apart.
  const QString ruolo = QStringLiteral("DEMO%1X%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch() % 100000);
  if (pg()) {
    // Roles belong to the whole cluster: another test program's demonstration user
    // would share the name, so this one signs in under a name of its own.
    d.connessione = QStringLiteral("RETE");
    d.nome = ruolo;
    // The row of the demonstration user takes the new name too, because the login looks for the
    // user in the archive as well as on the server.
    esegui(QStringLiteral("UPDATE SOGGETTI SET LOGIN = ? WHERE CODICE = 1"), {ruolo});
    db::ServerParams p;
    ASSERT_TRUE(testsupport::parametriPg(&p));
    ASSERT_TRUE(settings::scrivi(settings::Chiave::AmministratoreServer, p.user));
    ASSERT_TRUE(settings::scrivi(settings::Chiave::PasswordAmministratore, p.password));
    ASSERT_TRUE(settings::scrivi(settings::Chiave::ServerPorta, p.port));
    ASSERT_TRUE(settings::scrivi(settings::Chiave::ServerSslMode, QStringLiteral("disable")));
    // An administrator's session of its own: it creates the role and is still open at the end to
    // drop it, after the login's sessions have been closed.
    ASSERT_TRUE(admin.openServer(p));
    QString e;
    ASSERT_TRUE(archive::AssegnaArchivioServer(sessione(), &e)) << e.toStdString();
    ASSERT_TRUE(archive::CreaUtenteServer(admin, archivio->nome(), ruolo, kPassword, 2, &e)) << e.toStdString();
  }
  // The login opens the archive itself: nobody else is on it.
  dati().close();
  sessione().close();
  int falliti = 0;
  // The wrong password is tried first, with all else equal, so the acceptance that follows is due
  // to the password.
  shell::DatiLogin sbagliata = d;
  sbagliata.password = QStringLiteral("DEMO");
  EXPECT_NE(shell::EseguiLogin(sbagliata, falliti).esito, shell::EsitoLogin::Accettato);
  const shell::RisultatoLogin r = shell::EseguiLogin(d, falliti);
  EXPECT_EQ(r.esito, shell::EsitoLogin::Accettato)
      << (shared::RisponditoreMessaggi::mostrati().isEmpty() ? std::string()
                                                             : shared::RisponditoreMessaggi::mostrati().back().testo.toStdString());
  EXPECT_TRUE(r.amministratore);
  EXPECT_TRUE(r.diritti.gestioneUtenti);
  // Asks for sixteen functions one by one, so a missing right is reported with its number.
  for (int funzione = 1; funzione <= 16; ++funzione)
    EXPECT_TRUE(shared::UtenteAbilitato(funzione, 7)) << funzione;
  // The login opened these sessions and changed settings that the whole process shares. They are
  // put back so that later tests do not start in server mode or with this test's registry file.
  main->SessionDATA.close();
  shared::ChiudiSessioniPredefinite();
  shared::ModalitaServer = false;
  qunsetenv("QUORLEN_REGISTRY");
  // The admin session is open on the server engine alone. A role belongs to the cluster and would
  // outlive this test's archive, so it is dropped by hand, under the name that NomeRuoloServer
  // gives it.
  if (admin.isOpen()) admin.execute(QStringLiteral("DROP ROLE IF EXISTS \"") + archive::NomeRuoloServer(ruolo) + QLatin1Char('"'));
}

// Each demonstration fee note printed through the model the archive ships (the
// factory layout) shows its stored totals and VAT summary, which are the figures
// worked out by hand from its lines; the studio's and the client's data and the
// payment block are there too.
TEST_P(DatiDimostrativi, LeParcelleStampateMostranoLeCifreSalvate) {
  caricaBene();
  // The list shows the name without the leading underscore with which CaricaModello is called
  // below.
  ASSERT_EQ(printing::ElencoModelli(dati(), printing::TipoModello::Parcella), QStringList{QStringLiteral("STANDARD")});
  struct Cifra {
    const char* campo;
    const char* riga;  // the printed row, the amount after it
    double nota1, nota2;
  };
  // The same figures as in the recalculation test, each with the text that stands before it on
  // paper. The %1 in the fund row is filled with the fees.
  const Cifra cifre[] = {{"COMPENSONETTO", "Totale onorari", 300, 550},
                         {"TOTALECASSA", "Cassa previdenza del 5% (su € %1)", 15, 27.50},
                         {"IMPONIBILE-IVA", "Imponibile", 315, 577.50},
                         {"TOTALEIVA", "IVA del 22%", 69.30, 127.05},
                         {"TOTALEESCLUSO", "Spese esenti art. 15", 40.02, 0},
                         {"TOTALEDOCUMENTO", "Totale documento", 424.32, 704.55},
                         {"NETTOAPAGARE", "Netto a pagare", 424.32, 704.55}};
  // Printed amounts follow Italian usage, with a comma before the cents, so the expected texts are
  // formatted in the same locale.
  const QLocale it = shared::LocaleItaliano();
  const auto euro = [&](double x) { return it.toString(x, 'f', 2); };
  QTemporaryDir uscite;
  for (const qint64 documento : {1, 2}) {
    SCOPED_TRACE(documento);
    printing::Modello modello;
    printing::DatiDocumento dd;
    QString e;
    ASSERT_TRUE(printing::CaricaModello(dati(), QStringLiteral("_STANDARD"), &modello, &e)) << e.toStdString();
    ASSERT_TRUE(dd.carica(dati(), documento, &e)) << e.toStdString();
    dd.titolo = QStringLiteral("PARCELLA");
    printing::RenderParcella render(modello, dd, printing::FormatoUscita::Pdf);
    const QString file = uscite.filePath(QStringLiteral("parcella-%1.pdf").arg(documento));
    ASSERT_TRUE(report::salvaPdf(render.esegui(), file, &e)) << e.toStdString();
    pdf::TestoPdf t;
    ASSERT_TRUE(t.apri(file, &e)) << e.toStdString();
    t.immaginePagina(1, 80).save(prova::cartellaSchermate() + QStringLiteral("/demo-parcella-%1.png").arg(documento));
    QStringList righe;
    // Runs of spaces from the page layout are reduced to one, which lets an expected row be
    // written with single spaces.
    for (const QString& r : t.testoDocumento(pdf::FormaTesto::Semplice).split(QStringLiteral("\r\n"))) righe << r.simplified();
    const QString tutto = righe.join(u'\n');
    // Boxes side by side share the reader's lines: the rows are looked for in the running text.
    const QString piano = righe.join(u' ').simplified();
    for (const Cifra& c : cifre) {
      const double atteso = documento == 1 ? c.nota1 : c.nota2;
      // The stored value is checked first and the printed one after it, so a failure tells whether
      // the archive or the print is wrong.
      const double salvato = valore(QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = ?").arg(db::nomeSql(QString::fromLatin1(c.campo))),
                                    {documento})
                                 .toDouble();
      EXPECT_NEAR(salvato, atteso, 0.005) << c.campo;
      if (atteso == 0) continue;  // an empty figure prints no row
      QString riga = QString::fromUtf8(c.riga);
      // For note 1 the row becomes: Cassa previdenza del 5% (su € 300,00) 15,00.
      if (riga.contains(QLatin1String("%1"))) riga = riga.arg(euro(documento == 1 ? 300 : 550));
      riga += QLatin1Char(' ') + euro(atteso);
      EXPECT_TRUE(piano.contains(riga)) << riga.toStdString() << "\n" << tutto.toStdString();
    }
    if (documento == 2) {
      EXPECT_FALSE(tutto.contains(QStringLiteral("Spese esenti art. 15")));
    }
    // The VAT summary as stored, one row per code.
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT DESCRIZIONE, IMPONIBILE, IMPORTOIVA FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"));
    q.addBind(documento);
    ASSERT_TRUE(q.open());
    int codici = 0;
    // codici advances with the query and ends as the number of summary rows, which is checked
    // after the loop.
    for (; !q.eof(); q.next(), ++codici) {
      // A code without tax prints its taxable amount alone: in note 1 the row at 22% ends with
      // 315,00 69,30 and the one outside VAT with 40,02.
      const QString riga = q.value(0).toString() + QLatin1Char(' ') + euro(q.value(1).toDouble()) +
                           (q.value(2).toDouble() != 0 ? QLatin1Char(' ') + euro(q.value(2).toDouble()) : QString());
      EXPECT_TRUE(piano.contains(riga)) << riga.toStdString() << "\n" << tutto.toStdString();
    }
    // Note 1 has the 22% rows and the refunds outside VAT, note 2 the 22% rows alone.
    EXPECT_EQ(codici, documento == 1 ? 2 : 1);
    // Who issues it and to whom, and how it is paid.
    for (const QString& atteso :
         {QStringLiteral("Studio Tecnico Geom. Marco Bertoni"), QStringLiteral("Partita IVA 04812030965"),
          QStringLiteral("Codice fiscale BRTMRC68E14E463R"), QStringLiteral("Tel. 023456789 - Fax. 0234567890"),
          QStringLiteral("studio.bertoni@example.com"), QStringLiteral("Scadenza: 12/11/2018"),
          QStringLiteral("Bonifico bancario su IBAN IT 60 X 05428 11101 000000123456")})
      EXPECT_TRUE(piano.contains(atteso)) << atteso.toStdString() << "\n" << tutto.toStdString();
    EXPECT_FALSE(tutto.contains(QStringLiteral("Partita I.V.A. 04812030965")));  // the letterhead already has it
    // Read from the subject's row and not written here: 69 is the client of note 1 and 160 the
    // client of note 2.
    const QString codiceCliente = valore(QStringLiteral("SELECT CODFIS FROM SOGGETTI WHERE CODICE = ?"), {documento == 1 ? 69 : 160}).toString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("Codice fiscale ") + codiceCliente)) << tutto.toStdString();
  }
}

// Paying both purchases and closing 2018 books every cost on an account of the
// chart: the ledger of the cost accounts lists them, the closing carries them and
// writes no line of 0,00.
TEST_P(DatiDimostrativi, PagamentiEChiusuraSuContiDelPiano) {
  caricaBene();
  apri(main->TableUTENTECORRENTE, "SOGGETTI");
  ASSERT_TRUE(main->TableUTENTECORRENTE.setFilter(QStringLiteral("CODICE = 1")));
  QString e;
  // Paid in full, taxable amount plus VAT: 86 + 18.92 = 104.92.
  ASSERT_TRUE(accounting::RegistraPagamentoSuccessivo(dati(), 11, QStringLiteral("01.01.01"), 104.92, QDate(2018, 11, 5),
                                                      QDate(2018, 11, 5), &e))
      << e.toStdString();
  // 96.13 + 21.15 = 117.28.
  ASSERT_TRUE(accounting::RegistraPagamentoSuccessivo(dati(), 12, QStringLiteral("01.01.01"), 117.28, QDate(2018, 11, 6),
                                                      QDate(2018, 11, 6), &e))
      << e.toStdString();
  // The cost account takes the amount without VAT: 86 of the 104.92 paid.
  EXPECT_NEAR(valore(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE CONTOALFA = '03.03.04' AND SEGNO = 'DARE'")).toDouble(),
              86, 0.001);
  EXPECT_NEAR(valore(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE CONTOALFA = '03.03.01' AND SEGNO = 'DARE'")).toDouble(),
              96.13, 0.001);
  // Closing comes after both payments, because these are what bring the costs to the accounts that
  // it has to close.
  ASSERT_EQ(accounting::ChiusuraConti(dati(), 2018, &e), accounting::EsitoChiusura::Eseguita) << e.toStdString();
  // Every account line has its chart row; no line of 0,00; the costs are closed.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI M WHERE M.IDCLIENTEFORNITORE = 0 AND NOT EXISTS "
                                  "(SELECT 1 FROM PIANODEICONTI P WHERE P.IDUNICO = M.IDCONTO AND P.CODICEALFA = M.CONTOALFA)"))
                .toInt(),
            0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE IMPORTO = 0")).toInt(), 0);
  // Closing credits each cost account with what it had been debited, 86 and 96.13, which brings
  // both to zero.
  for (const auto& [conto, importo] : std::map<QString, double>{{QStringLiteral("03.03.04"), 86}, {QStringLiteral("03.03.01"), 96.13}})
    EXPECT_NEAR(valore(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE MOVIMENTOCHIUSURA = ? AND CONTOALFA = ? AND "
                                      "SEGNO = 'AVERE'"),
                       {true, conto})
                    .toDouble(),
                importo, 0.001)
        << conto.toStdString();
  // The ledger print of the cost accounts.
  accounting::pagine::RichiestaMastrini r;
  r.contoIniziale = QStringLiteral("03.01.01");
  r.contoFinale = QStringLiteral("03.99.99");
  // The closed cost accounts have a balance of zero. With the exclusion on they would drop out of
  // the print, and the texts looked for below with them.
  r.escludiSaldoZero = false;
  r.inizio = QDate(2018, 1, 1);
  r.fine = QDate(2018, 12, 31);
  report::Documento d;
  ASSERT_TRUE(accounting::pagine::ComponiMastrini(dati(), r, &d, &e)) << e.toStdString();
  QTemporaryDir uscite;
  const QString file = uscite.filePath(QStringLiteral("mastrini.pdf"));
  ASSERT_TRUE(report::salvaPdf(d, file, &e)) << e.toStdString();
  const QString testo = pdf::testoFile(file, pdf::FormaTesto::Semplice).simplified();
  for (const char* atteso : {"MASTRINO CONTABILE 03.03.04", "86,00", "MASTRINO CONTABILE 03.03.01", "96,13"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

// The fiscal prints of the last quarter of 2018 on the loaded archive, engine by engine:
// the figures of the stored documents (n. 1 to Fabbri Elisabetta, 424,32: 22 % on 315,00 and
// 40,02 outside VAT; n. 2 to Sartori Barbara, 704,55: 22 % on 577,50; the purchases
// 86,00 + 18,92 and 96,13 + 21,15).
TEST_P(DatiDimostrativi, LeStampeFiscaliMostranoLeCifreDelCampione) {
  caricaBene();
  QTemporaryDir uscite;
  // Saves a document as PDF and reads the text back, so the checks see what reaches the page. One
  // file is overwritten by each print.
  const auto testo = [&](const report::Documento& d) {
    const QString file = uscite.filePath(QStringLiteral("stampa.pdf"));
    QString e;
    EXPECT_TRUE(report::salvaPdf(d, file, &e)) << e.toStdString();
    return pdf::testoFile(file, pdf::FormaTesto::Semplice).simplified();
  };
  const auto contiene = [](const QString& t, std::initializer_list<const char*> attesi) {
    for (const char* a : attesi) EXPECT_TRUE(t.contains(QString::fromUtf8(a), Qt::CaseInsensitive)) << a << "\n" << t.toStdString();
  };
  QString e;
  accounting::stampe::RichiestaRegistroIVA r;
  r.anno = 2018;
  r.dal = QDate(2018, 10, 1);
  r.al = QDate(2018, 12, 31);
  // Type 1 gives the register of the fee notes, type 2 further down that of the purchases.
  r.tipo = 1;
  report::Documento d;
  accounting::stampe::DisegnatoRegistroIVA disegnato;
  ASSERT_TRUE(accounting::stampe::ComponiRegistroIVA(dati(), r, &d, &disegnato, &e)) << e.toStdString();
  // The summary adds both notes: 315 + 577.50 = 892.50 taxable and 69.30 + 127.05 = 196.35 of VAT.
  // The refunds have a row of their own without tax.
  contiene(testo(d), {"1 Parcella 1 09/10/2018 09/10/2018", "Fabbri Elisabetta", "22 315,00 69,30", "E15 40,02 0,00",
                      "2 Parcella 2 23/10/2018 23/10/2018", "Sartori Barbara", "22 22% 892,50 196,35",
                      "E15 Escluso art.15 40,02 0,00"});
  r.tipo = 2;
  ASSERT_TRUE(accounting::stampe::ComponiRegistroIVA(dati(), r, &d, &disegnato, &e)) << e.toStdString();
  // 86 + 96.13 = 182.13 taxable and 18.92 + 21.15 = 40.07 of VAT.
  contiene(testo(d), {"22 86,00 18,92", "22 96,13 21,15", "22 22% 182,13 40,07 0,00"});
  accounting::stampe::RichiestaLiquidazioneIVA l;
  l.anno = 2018;
  l.dal = r.dal;
  l.al = r.al;
  double esigibile = 0, detraibile = 0;
  ASSERT_TRUE(accounting::stampe::ComponiLiquidazioneIVA(dati(), l, &d, &esigibile, &detraibile, &e)) << e.toStdString();
  // Amounts are turned into whole cents, so they can be compared exactly.
  EXPECT_EQ(std::llround(esigibile * 100), 19635);
  EXPECT_EQ(std::llround(detraibile * 100), 4007);
  // The VAT due is 196.35 - 40.07 = 156.28, and both parts match the totals of the two registers
  // above.
  contiene(testo(d), {"I.V.A. esigibile per il periodo 196,35", "I.V.A. da detrarre per il periodo 40,07",
                      "I.V.A. a debito per il periodo 156,28"});
  // The chronological register: four entries, numbered 1 to 4 in date order.
  accounting::stampe::RichiestaRegistroCronologico c;
  c.anno = 2018;
  c.dal = QDate(2018, 1, 1);
  c.al = QDate(2018, 12, 31);
  accounting::stampe::DisegnatoCronologico dc;
  ASSERT_TRUE(accounting::stampe::ComponiRegistroCronologico(dati(), c, &d, &dc, &e)) << e.toStdString();
  // Purchases and fee notes share one numbering, which follows the dates: 2, 9, 10 and 23 October.
  contiene(testo(d), {"1 02/10/2018 Ricevimento fattura prot. n. 1", "2 09/10/2018 Emissione parcella n. 1",
                      "3 10/10/2018 Ricevimento fattura prot. n. 2", "4 23/10/2018 Emissione parcella n. 2"});
  EXPECT_EQ(dc.numerati.size(), 4);
  // The balance sheet: clients 1.128,87 and the suspended costs 222,20 against the suspended
  // revenues 1.128,87 and the suppliers 222,20.
  accounting::stampe::RichiestaBilancio b;
  b.anno = 2018;
  b.dal = c.dal;
  b.al = c.al;
  accounting::stampe::Bilancio bil;
  ASSERT_TRUE(accounting::stampe::CalcolaBilancio(dati(), b, &bil, &e)) << e.toStdString();
  // 1128.87 from clients, which is 424.32 + 704.55, and 222.20 of suspended costs, which is 104.92
  // + 117.28, make 1351.07 on either side.
  EXPECT_EQ(std::llround(bil.attivita * 100), 135107);
  EXPECT_EQ(std::llround(bil.passivita * 100), 135107);
  EXPECT_FALSE(bil.sbilancio);
  // Draws the figures already computed in bil and takes no session, so CalcolaBilancio has to come
  // first.
  ASSERT_TRUE(accounting::stampe::ComponiBilancio(bil, b, QStringLiteral("Studio"), &d));
  const QString t = testo(d);
  contiene(t, {"1.128,87", "222,20", "Totali Stato Patrimoniale 1.351,07 1.351,07"});
  EXPECT_FALSE(t.contains(QStringLiteral("ATTENZIONE")));
}

// Runs the TEST_P cases above once per engine. The test that follows is a plain TEST because it
// reads a file and needs no archive.
QUORLEN_SU_OGNI_MOTORE(DatiDimostrativi);

// The committed subjects file: the figures of the set, one address and one tax code
// per client, the rows in the archive's order of names.
TEST(SoggettiDimostrativi, IlFileHaLeCifreDelCampione) {
  QFile f(QStringLiteral(":/demo/SOGGETTI.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Skipping empty parts drops the piece after the last line break, which would otherwise count as
  // a row without fields.
  const QStringList linee = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QStringList campi = linee.first().split(QLatin1Char(','));
  QList<QMap<QString, QString>> righe;
  for (int i = 1; i < linee.size(); ++i) {
    const QStringList v = linee.at(i).split(QLatin1Char(','));  // no value of this file holds a comma
    ASSERT_EQ(v.size(), campi.size()) << i;
    QMap<QString, QString> r;
    for (int c = 0; c < campi.size(); ++c) r[campi.at(c)] = v.at(c);
    righe << r;
  }
  ASSERT_EQ(righe.size(), 183);
  // Counts by value: ++ on a key not yet seen starts from 0.
  QMap<QString, int> sessi, nascite, residenze, vie, decenni, domini;
  QSet<QString> cognomi, nomi, indirizzi, codici;
  int stessaCitta = 0, ufficio = 0;
  // The dialling code expected for each town of residence.
  const QMap<QString, QString> prefissi = {{"Aosta", "0165"},  {"Bologna", "051"}, {"Carrara", "0585"}, {"Firenze", "055"},
                                           {"Genova", "010"},  {"Lerici", "0187"}, {"Milano", "02"},    {"Napoli", "081"},
                                           {"Palermo", "091"}, {"Roma", "06"},     {"Sarzana", "0187"}, {"Sondrio", "0342"},
                                           {"Torino", "011"},  {"Udine", "0432"}};
  QString precedente;
  for (const auto& r : righe) {
    // The separator sorts before any letter, so a surname that is the beginning of a longer one
    // comes first whatever the first names are.
    const QString chiave = r.value(QStringLiteral("COGNOME-RAGSOC")).toLower() + QLatin1Char('\x01') + r.value(QStringLiteral("NOME")).toLower();
    // Strictly less, so two subjects with the same name fail as well. The empty starting value
    // lies before the first row.
    EXPECT_LT(precedente, chiave);
    precedente = chiave;
    // The order above holds for all 183 rows; the figures from here on concern the 180 clients.
    if (r.value(QStringLiteral("CLIENTI")) != QLatin1String("SI")) continue;
    ++sessi[r.value(QStringLiteral("SESSO"))];
    ++nascite[r.value(QStringLiteral("LDINAS"))];
    ++residenze[r.value(QStringLiteral("LDIRES"))];
    ++vie[r.value(QStringLiteral("IDIRES"))];
    // The first three digits of the birth year stand for the decade: 1968 gives 196.
    ++decenni[r.value(QStringLiteral("DDINAS")).left(3)];
    ++domini[r.value(QStringLiteral("EMAIL1")).section(QLatin1Char('@'), 1)];
    cognomi << r.value(QStringLiteral("COGNOME-RAGSOC"));
    nomi << r.value(QStringLiteral("NOME"));
    indirizzi << r.value(QStringLiteral("EMAIL1"));
    codici << r.value(QStringLiteral("CODFIS"));
    stessaCitta += r.value(QStringLiteral("LDINAS")) == r.value(QStringLiteral("LDIRES"));
    // One of the two numbers is expected to be filled; with both, the joined text would be too
    // long for the check below.
    const QString telefono = r.value(QStringLiteral("TELUFF1")) + r.value(QStringLiteral("TELABI1"));
    // The town's code, then seven digits of which the first is not 0: nine characters in Milan,
    // eleven in Aosta.
    EXPECT_TRUE(telefono.startsWith(prefissi.value(r.value(QStringLiteral("LDIRES")))) && telefono.size() == prefissi.value(r.value(QStringLiteral("LDIRES"))).size() + 7 &&
                telefono.at(prefissi.value(r.value(QStringLiteral("LDIRES"))).size()) != QLatin1Char('0'))
        << telefono.toStdString();
    if (!r.value(QStringLiteral("TELUFF1")).isEmpty()) {
      ++ufficio;
      EXPECT_EQ(r.value(QStringLiteral("LDIRES")), QStringLiteral("Lerici"));
    }
    const int civico = r.value(QStringLiteral("NCIVICODIRES")).toInt();
    EXPECT_TRUE(civico >= 1 && civico <= 149);
    const int anno = r.value(QStringLiteral("DDINAS")).left(4).toInt();
    EXPECT_TRUE(anno >= 1925 && anno <= 1978);
  }
  // 108 + 72 gives the 180 clients; the tables by town, street and decade also add up to 180.
  EXPECT_EQ(sessi, (QMap<QString, int>{{"MASCHILE", 108}, {"FEMMINILE", 72}}));
  EXPECT_EQ(nascite, (QMap<QString, int>{{"Napoli", 20}, {"Milano", 15}, {"Lerici", 15}, {"Udine", 14}, {"Torino", 13},
                                         {"Palermo", 13}, {"Carrara", 12}, {"Sondrio", 12}, {"Genova", 12}, {"Firenze", 12},
                                         {"Sarzana", 12}, {"Roma", 11}, {"Aosta", 10}, {"Bologna", 9}}));
  EXPECT_EQ(residenze, (QMap<QString, int>{{"Aosta", 20}, {"Firenze", 19}, {"Palermo", 19}, {"Torino", 15}, {"Genova", 15},
                                           {"Napoli", 14}, {"Lerici", 13}, {"Milano", 13}, {"Sondrio", 11}, {"Sarzana", 9},
                                           {"Carrara", 9}, {"Roma", 8}, {"Bologna", 8}, {"Udine", 7}}));
  EXPECT_EQ(vie, (QMap<QString, int>{{"Via Porrettana", 18}, {"Via Lunigiana", 18}, {"Via Aurelia", 17}, {"Viale della Pace", 16},
                                     {"Via Provinciale", 16}, {"Via Alta", 15}, {"Via Corta", 15}, {"Via Rinaldi", 12},
                                     {"Viale Giovanni XXIII", 11}, {"Via Cisa", 11}, {"Viale XXV Aprile", 9}, {"Via Giuncaro", 8},
                                     {"Viale Dante Alighieri", 8}, {"Parco della Vittoria", 6}}));
  EXPECT_EQ(decenni, (QMap<QString, int>{{"192", 16}, {"193", 27}, {"194", 31}, {"195", 37}, {"196", 44}, {"197", 25}}));
  // The domains are checked by how many addresses they have, whatever their names: 42 + 43 + 43 +
  // 52 = 180.
  QList<int> quanti = domini.values();
  std::sort(quanti.begin(), quanti.end());
  EXPECT_EQ(quanti, (QList<int>{42, 43, 43, 52}));
  EXPECT_EQ(cognomi.size(), 150);
  EXPECT_EQ(nomi.size(), 96);
  // As many different addresses as clients, and the same for the tax codes below: no two clients
  // share one.
  EXPECT_EQ(indirizzi.size(), 180);
  EXPECT_EQ(codici.size(), 180);
  EXPECT_EQ(stessaCitta, 19);
  EXPECT_EQ(ufficio, 6);
}

}  // namespace
