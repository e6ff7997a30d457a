// Engagement documents on archives of the factory dictionary: the record text
// (escapes, ISO values, old Italian texts, under another locale), the derived
// values, the assignment wizard's record composed without the dialog, the
// dictionary's copy of the record. The dialog itself (typed into, protocolled,
// reopened from the register, filled from a quote, a client without a tax code) is
// walked from the sign-in.

#include "office/ComponiDocumentiVQT.h"
#include "office/DocumentoIncarico.h"
#include "office/LinguaggioCAT.h"
#include "platform/db/Query.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/FileSistema.h"
#include "shared/documenti/DocumentiTesto.h"
#include "subjects/FiltroAvanzato.h"
#include "support/Ambiente.h"
#include "support/TabelleSistema.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using shared::RisponditoreMessaggi;

// Takes the engagement record from table to tagged text and back, and on to a composed document on
// disk. SetUp builds a small archive, fixes the current user and today's date, writes two short
// templates and replaces the file opener, so that a composed document lands in a list instead of a
// viewer. The opener, the date and the server settings are shared by the whole process, and
// TearDown puts them back before the base class closes down. Messages and their queued answers
// also live outside the fixture, so SetUp clears them last.
class Incarico : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    // A fatal assertion leaves just the function it stands in, so the base SetUp can fail and
    // still return here; the inserts below need the archive it makes.
    if (HasFatalFailure()) return;
    for (const char* t : {"REGISTRO", "PROGRESSIVI", "IMPOSTAZIONI", "SOGGETTI", "INTESTAZIONE", "FATTURE", "DETTAGLI",
                          "VARIABILI", "SEZIONALI"})
      crea(testsupport::definizioneFabbrica(QLatin1String(t)));
    esegui(QStringLiteral("INSERT INTO PROGRESSIVI (PROTOCOLLIIN, PROTOCOLLIOUT) VALUES (0, 6)"));
    esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASEPROT, PROTOCOLLIPATH, TIPOWP) VALUES (1, ?, 1)"), {protocolli.path()});
    esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('Studio Tecnico Prova')"));
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, LOGIN, UTENTI) VALUES (1, 'ROSSI', 'Anna', 'ANNA', 'SI')"));
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, LOGIN, UTENTI) VALUES (2, 'VERDI', 'Luca', 'LUCA', 'SI')"));
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, CODFIS, PIVA) VALUES (7, 'BIANCHI', 'Carla', '', '01234567890')"));
    esegui(QStringLiteral("INSERT INTO FATTURE (IDUNICO, TIPODOCUMENTO, NUMDOCUMENTO, OGGETTO, TOTALEDOCUMENTO, CODICECLIENTE) "
                          "VALUES (40, 'Preventivo', 4, 'Frazionamento del lotto', 1650, 7)"));
    const QString riga = QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, DESCRIZIONE, TEMPN1) VALUES (?, ?, ?, ?)");
    esegui(riga, {40, 1, QStringLiteral("Rilievo"), 0});
    esegui(riga, {40, 2, QStringLiteral("Spese"), 1});
    esegui(riga, {40, 3, QStringLiteral("Tipo di frazionamento"), 0});
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
    // Narrows the users to code 1, so the current user is ANNA.
    main->TableUTENTECORRENTE.setFilter(QStringLiteral("CODICE = ?"), {1});
    // A fixed day keeps dated results repeatable: the wizard test expects 05-03-2024 in its file
    // name.
    shared::ImpostaOggi(QDate(2024, 3, 5));
    shared::TempPath = temp.path();
    shared::ModalitaServer = true;
    shared::PercorsoDatabaseServer = archivio.path();
    // Hands the composer the advanced-filter parser as a condition with its values kept apart. The
    // lambda captures nothing, so it may stay installed after the fixture is gone.
    office::ImpostaAnalizzatoreFiltri([](const QString& t, const db::TableDef& d, QString* c, QVariantList* v) {
      const shared::FiltroAnalizzato a = shared::AnalizzaFiltroAvanzato(t, d, false, true);
      *c = a.condizione;
      *v = a.valori;
      return a.ok;
    });
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
    // The templates are installation data: small ones of our own.
    modello(2, "#TESTOCAT#Incarico a (|SOGGETTI.COGNOME-RAGSOC|): (^VQT-OGGETTO-INCARICO^) prot. (^VQT-PROTOCOLLO^) "
               "firma (|UTENTI.LOGIN|) [(^VQT-MODALITA-COMPENSI^)]");
    modello(3, "#TESTOCAT#Geometri: (^VQT-OGGETTO-INCARICO^) / (^VQT-DESCRIZIONE-INCARICO^) / (^VQT-IMPORTO-ONORARIO^) / "
               "[(|DOCUMENTO.ALLEGATI|)]");
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    // The opener holds a pointer to this fixture, so it has to be removed before the object is
    // destroyed.
    shared::ImpostaApritoreUrl({});
    shared::ImpostaOggi(QDate());
    shared::ModalitaServer = false;
    shared::PercorsoDatabaseServer.clear();
    testsupport::ProvaArchivio::TearDown();
  }
  void modello(int tipo, const char* testo) {
    // The path is asked of the same function that names the templates for the program, so the file
    // is written under the name that function gives for the type.
    const QString f = office::ModelloDocumentoIncarico(tipo);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(f).path()));
    shared::SuperficieTesto s;
    s.cursore.insertText(QString::fromUtf8(testo));
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(f, 0, nullptr, r, false, s));
  }
  QString testoDi(const QString& file) {
    shared::SuperficieTesto s;
    shared::RecordPagina r;
    // A fatal assertion cannot be used in a function that returns a value, hence EXPECT here; on a
    // failed opening the text read below is compared by the caller as it is.
    EXPECT_TRUE(shared::ApriDocumentoTX(file, text::Format::Native, false, r, false, s, nullptr)) << file.toStdString();
    return s.documento.body().toPlainText();
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return db::scalar(dati(), sql, p); }
  // Each folder is deleted with the fixture, after TearDown has run, so paths kept in aperti are
  // valid only during the test.
  QTemporaryDir protocolli, temp, archivio;
  QStringList aperti;
};

TEST_P(Incarico, IlTestoDelRecordTornaUgualeAncheInUnAltraLingua) {
  // A default-built QLocale copies the current default; it is kept to be set back at the end.
  const QLocale prima;
  // American notation swaps the roles of point and comma, so a conversion leaning on the default
  // locale would show up in the amounts below.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  db::Table d;
  d.setSession(&dati());
  ASSERT_TRUE(office::CreaTabellaDocumento(d));
  ASSERT_TRUE(d.open());
  ASSERT_EQ(d.definition().fields.size(), 88);
  ASSERT_TRUE(d.append());
  // The value contains the very marks that part the text: #t# stands between name and value, #c#
  // after each pair. Unless they are escaped, this one field would be read back as several. The
  // lone # at the end tests a mark that is cut short.
  d.setValue(QStringLiteral("OGGETTO"), QStringLiteral("Rilievo #c# e #t# di un #e# lotto#"));
  d.setValue(QStringLiteral("IMPORTOONORARIO"), 1234.56);
  d.setValue(QStringLiteral("DATADISCIPLINARE"), QDate(2024, 3, 5));
  d.setValue(QStringLiteral("OPZIONEA"), true);
  d.setValue(QStringLiteral("GIORNIPAGAMENTO"), 30);
  ASSERT_TRUE(d.post());
  // The protocol is given as an argument and not set in the table, yet it comes out as the
  // PROTOCOLLO field and is loaded back as one.
  const QString testo = office::DatiIncaricoInTesto(d, QStringLiteral("OUT-2024-000007"));
  // Fields without a value are written too, as a name followed by an empty value.
  EXPECT_TRUE(testo.startsWith(QStringLiteral("IDSOGGETTO#t##c#NOMESOGGETTO#t##c#")));
  EXPECT_TRUE(testo.contains(QStringLiteral("#c#IMPORTOONORARIO#t#1234.56#c#")));
  EXPECT_TRUE(testo.contains(QStringLiteral("#c#DATADISCIPLINARE#t#2024-03-05#c#")));
  EXPECT_TRUE(testo.contains(QStringLiteral("#c#PROTOCOLLO#t#OUT-2024-000007#c#")));
  // Into a fresh record: every value back as it was.
  db::Table r;
  r.setSession(&dati());
  ASSERT_TRUE(office::CreaTabellaDocumento(r));
  ASSERT_TRUE(r.open());
  ASSERT_TRUE(office::CaricaDatiIncarico(r, testo));
  EXPECT_EQ(r.value(QStringLiteral("OGGETTO")).toString(), QStringLiteral("Rilievo #c# e #t# di un #e# lotto#"));
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("IMPORTOONORARIO")).toDouble(), 1234.56);
  EXPECT_EQ(r.value(QStringLiteral("DATADISCIPLINARE")).toDate(), QDate(2024, 3, 5));
  EXPECT_TRUE(r.value(QStringLiteral("OPZIONEA")).toBool());
  EXPECT_FALSE(r.value(QStringLiteral("OPZIONEB")).toBool());
  EXPECT_EQ(r.value(QStringLiteral("GIORNIPAGAMENTO")).toLongLong(), 30);
  EXPECT_EQ(r.value(QStringLiteral("PROTOCOLLO")).toString(), QStringLiteral("OUT-2024-000007"));
  // An older text: Italian notation, fewer fields, a name the record lacks.
  ASSERT_TRUE(office::CaricaDatiIncarico(
      r, QStringLiteral("IMPORTOONORARIO#t#1.234,56#c#DATADISCIPLINARE#t#05/03/2024#c#SPARITO#t#x#c#SPESEAUTO#t#-12,5#c##c#")));
  // In the older notation the point groups thousands and the comma marks decimals: 1.234,56 gives
  // 1234.56. The unknown SPARITO and the empty last pair are passed over without failing the load.
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("IMPORTOONORARIO")).toDouble(), 1234.56);
  EXPECT_DOUBLE_EQ(r.value(QStringLiteral("SPESEAUTO")).toDouble(), -12.5);
  EXPECT_EQ(r.value(QStringLiteral("DATADISCIPLINARE")).toDate(), QDate(2024, 3, 5));
  r.close();
  d.close();
  QLocale::setDefault(prima);
}

TEST_P(Incarico, ValoriDerivati) {
  // The limit belongs to the lower band: exactly 5,000,000.00 gives 10, one cent more gives 20.
  EXPECT_EQ(office::PercentualeMassimale(5000000.00), 10);
  EXPECT_EQ(office::PercentualeMassimale(5000000.01), 20);
  EXPECT_EQ(office::ModalitaCompensi(false, false), QString());
  // The letters of the chosen options are joined after one prefix; with neither option the result
  // is empty, not the bare prefix.
  EXPECT_EQ(office::ModalitaCompensi(true, true), QStringLiteral("OPZIONEAB"));
  EXPECT_EQ(office::ModalitaCompensi(false, true), QStringLiteral("OPZIONEB"));
  // One digit for each flag, in the order of the arguments: true, false, true, false gives 1010.
  // The quote is the fourth, so the wizard's record below, with that attachment alone, prints
  // 0001.
  EXPECT_EQ(office::CodiceAllegati(false, false, false, false), QStringLiteral("0000"));
  EXPECT_EQ(office::CodiceAllegati(true, false, true, false), QStringLiteral("1010"));
  EXPECT_TRUE(office::ModelloDocumentoIncarico(4).endsWith(
      QStringLiteral("/DISCIPLINARI/Incarico professionale ingegneri (committenti privati).ROVIV")));
}

// The assignment wizard's record: composed without the dialog; No to the protocol
// writes the document to the temporary folder and nothing to the register.
TEST_P(Incarico, DalWizardSenzaDialogo) {
  QVariantMap record{{QStringLiteral("IDSOGGETTO"), 7},
                     {QStringLiteral("NOMESOGGETTO"), QStringLiteral("BIANCHI CARLA")},
                     {QStringLiteral("OGGETTO"), QStringLiteral("Accatastamento")},
                     {QStringLiteral("IMPORTOONORARIO"), 900.0},
                     {QStringLiteral("ALLEGATOPREVENTIVO"), true}};
  // The question comes up inside the composing call, so its answer must be queued beforehand.
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  EXPECT_TRUE(office::ComponiDocumentoIncarico(3, record));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM REGISTRO")).toInt(), 0);
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(aperti.value(0), QDir(temp.path()).filePath(QStringLiteral("Incarico professionale geometri di BIANCHI CARLA del 05-03-2024.ROVIV")));
  // The description is not in the record and prints as nothing, which leaves two spaces between
  // the slashes. The fee of 900.0 is printed in figures and then in words.
  EXPECT_EQ(testoDi(aperti.value(0)).toStdString(), "Geometri: Accatastamento /  / 900,00 (novecento/00 Euro) / [0001]");
  // The working table must be gone after composing.
  EXPECT_FALSE(dati().memoryTableExists(QStringLiteral("DOCUMENTO")));
}

// The dictionary's copy of the record (the circulars' and the designer's list)
// is the record the composer makes.
TEST_P(Incarico, IlDizionarioElencaIlRecord) {
  QString e;
  ASSERT_TRUE(testsupport::caricaTabellaSistema(dati(), QStringLiteral("TABELLE"), &e)) << e.toStdString();
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT NOMECAMPO, TIPOCAMPODAT, SIZE FROM TABELLE WHERE NOMETABELLA = 'DOCUMENTO' ORDER BY ORDINE"));
  ASSERT_TRUE(q.open());
  QStringList letti, attesi;
  // Name, type and size are joined into one string per field, read in ORDINE order, so a single
  // comparison also catches a field that is missing, added or moved.
  for (; !q.eof(); q.next()) letti << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
  for (const db::FieldDef& c : office::DefinizioneTabellaDocumento().fields) attesi << c.name + c.type + QString::number(c.size);
  EXPECT_EQ(letti, attesi);
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(Incarico);
