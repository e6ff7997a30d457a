/*
 * Checks the import of a Ufficius database, first the small parsers and then the whole run.
 * Ufficius keeps lists such as actors, costs, drawings and invoice lines as XML fragments inside
 * single columns; the parsers cut these into rows and read values, dates and numbers from them.
 * For the whole run an in-memory reader supplies the source tables, the import writes to the test
 * archive, and SQL queries compare the result. Source keys are kept, so the queries can name
 * records by the numbers used in the test data.
 */
#include "ArchivioFabbrica.h"

#include "archive/ConnessioniServer.h"
#include "archive/importazione/ImportaUfficius.h"
#include "shared/dati/Password.h"

#include <QLocale>
#include <QMap>

using namespace archive::importazione;

// The marker selects the kind of row, and each attribute becomes one item at its own position.
// Blanks inside quotes do not split, so the first actor has 4 items although its Qualita holds
// several words. A missing attribute shortens the row, which is why the second actor has 3.
TEST(RigheUfficius, PezziItemEValori) {
  const QString attori = QStringLiteral(
      "<ROOT><ROW IdAttore=\"1\" IdPratica=\"5\" IdAnagrafica=\"12\" Qualita=\"Coordinatore sicurezza F.P.\" />"
      "<ROW IdAttore=\"2\" IdPratica=\"5\" IdAnagrafica=\"13\" /><ROW IdSoggetto=\"9\" IdPratica=\"5\" IdAnagrafica=\"14\" /></ROOT>");
  const struct { const char* marcatore; int righe; int items; } casi[] = {
      {"ROW IdAttore", 2, 4}, {"ROW IdSoggetto", 1, 3}, {"ROW IdRisorsa", 0, 0}};
  for (const auto& c : casi) {
    const QVector<QStringList> r = RigheUfficius(attori, QLatin1String(c.marcatore));
    ASSERT_EQ(r.size(), c.righe) << c.marcatore;
    // A marker without matches gives an empty list, on which first() must not be called.
    if (c.righe) {
      EXPECT_EQ(r.first().size(), c.items) << c.marcatore;
    }
  }
  const QVector<QStringList> r = RigheUfficius(attori, QStringLiteral("ROW IdAttore"));
  EXPECT_EQ(ValoreUfficius(r.at(0).at(2), QStringLiteral("IdAnagrafica=")), QStringLiteral("12"));
  EXPECT_EQ(ValoreUfficius(r.at(0).at(3), QStringLiteral("Qualita=")), QStringLiteral("Coordinatore sicurezza F.P."));
  EXPECT_EQ(r.at(1).size(), 3);

  // A drawing row of nine items, its path written with "&#092;"; references decoded.
  const QString elaborato = QStringLiteral(
      "<ROW IdElaborato=\"3\" IdOwner=\"1\" FileName=\"C:&#092;Pratiche&#092;Villa&#092;Pianta.dwg\" A=\"\" B=\"x\" C=\"y\" "
      "AGGData=\"20140305\" RVSNumero=\"2\" Note=\"L&apos;ultima &amp; &#x41;\" />");
  const QVector<QStringList> d = RigheUfficius(elaborato, QStringLiteral("ROW IdElaborato"));
  ASSERT_EQ(d.size(), 1);
  // Empty attributes such as A still take a place, so AGGData stays at index 6 and Note at index
  // 8.
  ASSERT_EQ(d.first().size(), 9);
  const QString percorso = ValoreUfficius(d.first().at(2), QStringLiteral("FileName="));
  EXPECT_EQ(percorso, QStringLiteral("C:\\Pratiche\\Villa\\Pianta.dwg"));
  // The cut falls after the last backslash, which stays with the folder. The path is a Windows one
  // whatever system runs the test.
  EXPECT_EQ(CartellaEFileUfficius(percorso), qMakePair(QStringLiteral("C:\\Pratiche\\Villa\\"), QStringLiteral("Pianta.dwg")));
  EXPECT_EQ(ValoreUfficius(d.first().at(8), QStringLiteral("Note=")), QStringLiteral("L'ultima & A"));
  EXPECT_EQ(DataUfficius(ValoreUfficius(d.first().at(6), QStringLiteral("AGGData="))), QDate(2014, 3, 5));
  EXPECT_FALSE(DataUfficius(QStringLiteral("2014")).isValid());
}

// The point is the decimal sign under both locales: 1,5 is refused even in Italian, where the
// comma would be normal. Blanks around a number are ignored, and text that is no number gives no
// value instead of 0.
TEST(RigheUfficius, NumeriConIlPuntoInOgniLocale) {
  const QLocale prima;
  for (const QLocale::Language lingua : {QLocale::Italian, QLocale::English}) {
    QLocale::setDefault(QLocale(lingua));
    const struct { const char* testo; std::optional<double> atteso; } casi[] = {
        {"1.5", 1.5}, {"12", 12.0}, {" 0.25 ", 0.25}, {"1,5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}};
    for (const auto& c : casi) EXPECT_EQ(NumeroUfficius(QLatin1String(c.testo)), c.atteso) << c.testo << " " << int(lingua);
  }
  // The default locale belongs to the whole process, so later tests would inherit the last one
  // set.
  QLocale::setDefault(prima);
}

TEST(RigheUfficius, RigheDiFattura) {
  const QString testo = QStringLiteral(
      "<xml>\r\n\t<rs:data>\r\n\t\t<z:row IdOrdinamento='1' Descrizione='Rilievo &#092; misure' ImportoPrezzo='100.5' AliIVA='22' "
      "ImportoIVA='22.11'/>\r\n\t\t<z:row IdOrdinamento='2' Descrizione='Bollo' ImportoPrezzo='2' AliIVA='x' CodIVA='E15' "
      "DesIVA='Esente' ImportoIVA='0'/>\r\n</rs:data></xml>");
  // Invoice lines use z:row elements with single quotes and come back as maps by attribute name.
  // Position therefore plays no part, and the second line can carry a CodIVA that the first lacks.
  // Values stay text, so the x in AliIVA passes here.
  const QVector<QHash<QString, QString>> r = RigheDettaglioUfficius(testo);
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r.at(0).value(QStringLiteral("Descrizione")), QStringLiteral("Rilievo \\ misure"));
  EXPECT_EQ(r.at(0).value(QStringLiteral("ImportoPrezzo")), QStringLiteral("100.5"));
  EXPECT_EQ(r.at(0).value(QStringLiteral("ImportoIVA")), QStringLiteral("22.11"));
  EXPECT_EQ(r.at(1).value(QStringLiteral("CodIVA")), QStringLiteral("E15"));
  EXPECT_EQ(r.at(1).value(QStringLiteral("IdOrdinamento")), QStringLiteral("2"));
}

namespace {

// The Ufficius database as its reader hands it over: tables of named columns.
class DatabaseDiProva : public TabellaEsterna {
 public:
  // Adding a table under a name already present replaces it, which lets a test swap a single table
  // after the standard filling.
  void aggiungi(const QString& tabella, const QStringList& campi, const QVector<QVariantList>& righe) { tabelle_[tabella] = {campi, righe}; }
  QStringList nomiTabelle() const override { return tabelle_.keys(); }
  // Opening makes the table current and goes back to its first row, so only one table can be read
  // at a time. A missing table sets the error and leaves the current one as it was.
  bool apri(const QString& tabella, QString* errore) override {
    if (!tabelle_.contains(tabella)) {
      *errore = QStringLiteral("tabella mancante");
      return false;
    }
    aperta_ = tabella;
    letta_ = 0;
    return true;
  }
  // Every column is reported with the same type letter and width 0, while the values themselves
  // keep their QVariant types.
  QVector<CampoEsterno> campi() const override {
    QVector<CampoEsterno> c;
    for (const QString& n : tabelle_.value(aperta_).first) c.append({n, QLatin1Char('A'), 0});
    return c;
  }
  bool prossimaRiga(QVariantList* riga) override {
    const auto& righe = tabelle_[aperta_].second;
    if (letta_ >= righe.size()) return false;
    *riga = righe.at(letta_++);
    return true;
  }
  // Always empty, so a false from prossimaRiga can only mean the end of the table.
  QString errore() const override { return {}; }

 private:
  QMap<QString, QPair<QStringList, QVector<QVariantList>>> tabelle_;
  QString aperta_;
  qsizetype letta_ = 0;
};

class ImportaUfficius : public prova::ArchivioFabbrica {
 protected:
  void riempi() {
    // Actors 12 and 13 hold the same role, which makes the order of the rows count. Practice 41
    // has an unlisted kind and empty values, written as {}, for its client and both lists.
    db.aggiungi(QStringLiteral("PRATICHE"),
                {"IDPRATICA", "STATO", "CODICE", "DENOMINAZIONE", "TIPOLOGIA", "IDCOMMITTENTE", "TBATTORI", "TBSOGGETTI"},
                {{40, "APERTA", "2014/1", "Villa", "PERIZIE", 12,
                  "<ROW IdAttore=\"1\" IdPratica=\"40\" IdAnagrafica=\"12\" Qualita=\"Coordinatore sicurezza F.P.\" />"
                  "<ROW IdAttore=\"2\" IdPratica=\"40\" IdAnagrafica=\"13\" Qualita=\"Coordinatore sicurezza F.P.\" />"
                  "<ROW IdAttore=\"3\" IdPratica=\"40\" IdAnagrafica=\"12\" Qualita=\"Geometra\" />",
                  "<ROW IdSoggetto=\"1\" IdPratica=\"40\" IdAnagrafica=\"12\" Qualita=\"Proprietario\" />"
                  "<ROW IdSoggetto=\"2\" IdPratica=\"40\" IdAnagrafica=\"13\" />"},
                 {41, "APERTA", "2014/2", "Garage", "ALTRO", {}, {}, {}}});
    // Phase 71 hangs under phase 70. Of the three costs, the second breaks off after the date and
    // is expected to produce no record, while the third has a short date and an unreadable
    // quantity.
    db.aggiungi(QStringLiteral("FASIATTIVITA"),
                {"IDFASEATTIVITA", "IDPARENT", "IDPRATICA", "IDORDINAMENTO", "IDRESPONSABILE", "TITOLO", "IMPORTOPRESTAZIONI",
                 "IMPORTORISORSE", "IMPORTOSPESE", "TBCOSTI", "TBELABORATI"},
                {{70, 0, 40, 1, 10, "Progetto", 100.0, 20.0, 3.5,
                  "<ROW IdRisorsa=\"1\" IdOwner=\"10\" Tipo=\"3\" Data=\"20140305\" Costo=\"Marca da bollo\" X=\"\" UnMis=\"n.\" "
                  "QT=\"2.5\" ImportoPrezzo=\"16.25\" /><ROW IdRisorsa=\"2\" IdOwner=\"10\" Tipo=\"0\" Data=\"20140306\" />"
                  "<ROW IdRisorsa=\"3\" IdOwner=\"10\" Tipo=\"1\" Data=\"2014\" Costo=\"Viaggio\" X=\"\" UnMis=\"km\" QT=\"x\" "
                  "ImportoPrezzo=\"0.5\" />",
                  "<ROW IdElaborato=\"1\" IdOwner=\"70\" FileName=\"C:&#092;Prat&#092;Pianta.PDF\" A=\"\" B=\"\" C=\"\" "
                  "AGGData=\"20140301\" RVSNumero=\"1\" Note=\"prima\" />"},
                 {71, 70, 40, 2, 0, "Rilievo", 0.0, 0.0, 0.0, {}, {}}});
    db.aggiungi(QStringLiteral("TANAGRAFICA"),
                {"IDANAGRAFICA", "TIPO", "TIPOEX", "USERNAME", "NATURAGIURIDICA", "RAGIONESOCIALE", "COGNOME", "NOME", "INDIRIZZO",
                 "CITTA", "SESSO", "APALBO"},
                {{10, 0, 0, "admin", 0, {}, "Rossi", "Mario", "Via Roma 1", "Pisa", "M", true},
                 {11, 2, 0, "anna", 0, {}, "Verdi", "Anna", {}, {}, "F", {}},
                 {12, 4, 1, {}, 1, "Edil Srl", {}, {}, "Via Po 2", "Lucca", {}, {}},
                 {13, 3, 0, {}, 0, {}, "Neri", "Luca", {}, {}, {}, {}},
                 {14, 6, 0, {}, 0, {}, "Escluso", {}, {}, {}, {}, {}}});
    db.aggiungi(QStringLiteral("ANNUALITA"), {"IDANNUALITA", "ANNUALITA"}, {{3, 2014}});
    // Invoice 91 points to year 8, which ANNUALITA does not hold, and has no lines. The second
    // line of invoice 90 has the rate 99, chosen to fall back on its own code.
    db.aggiungi(QStringLiteral("FATTURE"), {"IDFATTURA", "IDANNUALITA", "IDCOMMITTENTE", "IDPRATICA", "TIPODOC", "NUMEROREG",
                                            "IMPORTOTOTALE", "DETTAGLIOFATTURA"},
                {{90, 3, 12, 40, 0, 7, 122.0,
                  "<z:row IdOrdinamento='1' Descrizione='Progetto' ImportoPrezzo='100.5' AliIVA='22' ImportoIVA='22.11'/>"
                  "<z:row IdOrdinamento='2' Descrizione='Bollo' ImportoPrezzo='2' AliIVA='99' CodIVA='E15' DesIVA='Esente' "
                  "ImportoIVA='0'/>"},
                 {91, 8, 13, 40, 1, 0, 10.0, {}}});
  }
  bool importa(QString* e, OpzioniUfficius o = {}) {
    // The icon lookup is passed in as a function; 12 for .PDF is a value the document check can
    // recognise later.
    o.indiceIcona = [](const QString& estensione) { return estensione == QLatin1String(".PDF") ? 12 : 1; };
    return ImportaDatiUfficius(sessione(), db, o, {}, &esito, e);
  }
  DatabaseDiProva db;
  EsitoUfficius esito;
};

}  // namespace

TEST_P(ImportaUfficius, ArchivioCompleto) {
  riempi();
  // A comma decimal locale must not change how "2.5" is read.
  const QLocale prima;
  QLocale::setDefault(QLocale(QLocale::Italian));
  QString e;
  const bool ok = importa(&e);
  // The locale goes back before the assertion, because a failed ASSERT leaves the test at once and
  // would keep Italian for the tests that follow.
  QLocale::setDefault(prima);
  ASSERT_TRUE(ok) << e.toStdString();

  // Practices: the kind by its text, the later actor of a role wins, other roles are not taken.
  EXPECT_EQ(colonna(QStringLiteral("SELECT IDUNICO || '/' || COALESCE(TIPO, 99) || '/' || COALESCE(COORDINATORE494PROG, '') "
                                   "FROM PRATICHE ORDER BY IDUNICO")),
            (QStringList{"40/-8/13", "41/99/"}));
  EXPECT_EQ(colonna(QStringLiteral("SELECT IDSOGGETTO || '/' || COALESCE(QUALITA, '') || '/' || "
                                   "(CASE WHEN FIRMATARIO THEN 'F' ELSE '-' END) FROM PARTI ORDER BY ORDINE")),
            (QStringList{"12/Proprietario/F", "13//-"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT TEMPPARTI FROM PRATICHE WHERE IDUNICO = 40")).toString(), QStringLiteral("Edil Srl; Neri Luca"));

  // Phases and costs: kind 3 an exempt expense, the quantity read with its point, a bad one left empty.
  EXPECT_EQ(colonna(QStringLiteral("SELECT DESCRIZIONE || '/' || PADRE || '/' || COALESCE(TIPODSP, '') || '/' || "
                                   "COALESCE(CAST(QUANTITA * 100 AS INTEGER), -1) || '/' || CAST(TOTALE * 10000 AS INTEGER) "
                                   "FROM ITER ORDER BY IDUNICO")),
            (QStringList{"Progetto/-40//-1/1235000", "Rilievo/70//-1/0", "Marca da bollo/70/4/250/406250", "Viaggio/70/2/-1/0"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTOIL FROM ITER WHERE DESCRIZIONE = 'Marca da bollo'")).toDate(), QDate(2014, 3, 5));
  EXPECT_EQ(colonna(QStringLiteral("SELECT PATHCOMPOSTO || '|' || NOMECOMPOSTO || '|' || TIPO || '|' || REVISIONE FROM DOCUMENTI")),
            QStringList{"C:\\Prat\\|Pianta.PDF|12|1"});

  // Subjects: users without passwords and with four folders, a company in the seat fields, kind 6 left out.
  EXPECT_EQ(colonna(QStringLiteral("SELECT CODICE || '/' || COALESCE(LOGIN, '') || '/' || COALESCE(LIVELLO, '') || '/' || TIPOLOGIA "
                                   "|| '/' || NATURA FROM SOGGETTI WHERE CODICE BETWEEN 10 AND 14 ORDER BY CODICE")),
            (QStringList{"10/ADMIN/MASSIMO/00001000/PERSONA FISICA", "11/ANNA/MEDIO/00001000/PERSONA FISICA",
                         "12///10000000/PERSONA GIURIDICA", "13///00100000/PERSONA FISICA"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE PASSWORD IS NOT NULL AND PASSWORD <> '' AND CODICE IN (10, 11)"))
                .toInt(),
            0);
  // The address of a legal person goes to the registered seat columns, that of a natural person to
  // the residence columns checked next.
  EXPECT_EQ(colonna(QStringLiteral("SELECT ISEDELEG || '/' || LSEDELEG || '/' || IMPRESE FROM SOGGETTI WHERE CODICE = 12")),
            QStringList{"Via Po 2/Lucca/SI"});
  EXPECT_EQ(colonna(QStringLiteral("SELECT IDIRES || '/' || LDIRES || '/' || SESSO || '/' || COALESCE(ALBO, '') FROM SOGGETTI "
                                   "WHERE CODICE = 10")),
            QStringList{"Via Roma 1/Pisa/MASCHILE/"});
  EXPECT_EQ(colonna(QStringLiteral("SELECT OGGETTO FROM POSTA WHERE IDUTENTE = 11 ORDER BY TIPO")),
            (QStringList{"Posta in arrivo", "Posta inviata", "Posta letta", "Posta eliminata"}));

  // Invoices and lines: the year looked up, a rate in the VAT table takes its code, another the line's own.
  EXPECT_EQ(colonna(QStringLiteral("SELECT IDUNICO || '/' || COALESCE(ANNO, 0) || '/' || COALESCE(TIPODOCUMENTO, '') FROM FATTURE "
                                   "ORDER BY IDUNICO")),
            (QStringList{"90/2014/Parcella emessa", "91/0/Fattura passiva"}));
  // The code for 22 per cent is read from the archive's own VAT table, so the test does not depend
  // on how that table names it. An empty code would make the comparison below meaningless.
  const QString codice22 = valore(QStringLiteral("SELECT CODICEIVA FROM TABELLAIVA WHERE PERCENTUALE = 22 ORDER BY IDUNICO")).toString();
  ASSERT_FALSE(codice22.isEmpty());
  EXPECT_EQ(colonna(QStringLiteral("SELECT PARCELLA || '/' || CODICEIVA || '/' || CAST(COMPENSOLORDO * 100 AS INTEGER) || '/' || "
                                   "CAST(TOTALEIVA * 100 AS INTEGER) FROM DETTAGLI ORDER BY ORDINE")),
            (QStringList{"90/" + codice22 + "/10050/2211", "90/E15/200/0"}));

  // Counters past the kept keys.
  QString errore;
  // The import writes explicit keys, which does not by itself move the generators. An insert
  // without a key must still get a number above the imported ones, or the next new record would
  // collide.
  db::Query q(&sessione());
  q.setSql(QStringLiteral("INSERT INTO ITER (DESCRIZIONE) VALUES ('Nuova') RETURNING IDUNICO"));
  ASSERT_TRUE(q.exec(&errore)) << errore.toStdString();
  EXPECT_GT(q.lastInsertId().toLongLong(), valore(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER WHERE DESCRIZIONE <> 'Nuova'")).toLongLong());
  q.setSql(QStringLiteral("INSERT INTO SOGGETTI (NOME) VALUES ('Nuovo') RETURNING CODICE"));
  ASSERT_TRUE(q.exec(&errore)) << errore.toStdString();
  EXPECT_GT(q.lastInsertId().toLongLong(), 13);
}

TEST_P(ImportaUfficius, UnImportoErratoNonLasciaNulla) {
  riempi();
  // An unreadable price stops the import, unlike the unreadable quantity of a cost. The error has
  // to contain the invoice number 90, and practices and subjects of the same run must be gone too.
  db.aggiungi(QStringLiteral("FATTURE"), {"IDFATTURA", "TIPODOC", "DETTAGLIOFATTURA"},
              {{90, 0, "<z:row IdOrdinamento='1' Descrizione='X' ImportoPrezzo='cento' ImportoIVA='0'/>"}});
  QString e;
  EXPECT_FALSE(importa(&e));
  EXPECT_TRUE(e.contains(QStringLiteral("90"))) << e.toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE CODICE BETWEEN 10 AND 14")).toInt(), 0);
}

TEST_P(ImportaUfficius, SulServerOgniUtenteHaUnaPassword) {
  if (!pg()) GTEST_SKIP() << "i ruoli esistono solo sul server";
  riempi();
  OpzioniUfficius o;
  o.server = true;
  o.database = sessione().database();
  int n = 0;
  // The counter makes each password different and predictable. It is captured by reference, so it
  // has to outlive the import.
  o.generaPassword = [&n] { return QStringLiteral("PASSWORDX%1").arg(++n); };
  QString e;
  ASSERT_TRUE(importa(&e, o)) << e.toStdString();
  // Subjects 10 and 11 are the two with a login, hence two passwords.
  ASSERT_EQ(esito.passwordGenerate.size(), 2);
  for (const auto& [login, password] : std::as_const(esito.passwordGenerate)) {
    EXPECT_EQ(shared::VerificaPasswordUtente(
                  password, valore(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE LOGIN = ?"), {login}).toString()),
              shared::EsitoPassword::Corretta)
        << login.toStdString();
    const QString ruolo = archive::NomeRuoloServer(login);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {ruolo}).toInt(), 1);
    // PostgreSQL roles belong to the whole server and not to one database, so they would outlast
    // the test data. The checks above are EXPECT and not ASSERT, so a failed one still reaches
    // this cleanup.
    esegui(QStringLiteral("DROP ROLE IF EXISTS ") + ruolo);
  }
}

QUORLEN_SU_OGNI_MOTORE(ImportaUfficius);
