// Protocol numbers (counters, held numbers, the writers of other areas, two
// workstations at once), the unique index, and documents dropped onto a protocol.

#include "accounting/pagine/RegistriContabili.h"
#include "archive/PassiVersione.h"
#include "einvoice/MailerFatturaPA.h"
#include "platform/db/Query.h"
#include "practices/routines/RighePratica.h"
#include "shared/dati/Date.h"
#include "shared/dati/Protocolli.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>

namespace {

// Runs the protocol numbering against an archive whose fixture seeds one counters row, then
// compares the numbers handed out with the counters and with the numbers that REGISTRO rows
// already hold. This date serves both as the program's today and as the date passed to most draws,
// hence the 2026 in the expected numbers. The concurrency test starts the Protocolla routine in a
// second process and releases it through a line on its standard input. The last tests need no
// archive: they work on message bytes, temporary folders and hand-built mime data.
const QDate kOggi(2026, 3, 10);

// The second workstation: takes the numbers it is told to as soon as it may start.
QUORLEN_ROUTINE_FIGLIO(Protocolla) {
  // An unset or non-numeric variable reads as 0, so the assertion below ends the child before it
  // opens the archive.
  const int quanti = qEnvironmentVariableIntValue("QUORLEN_FIGLIO_PROTOCOLLI");
  ASSERT_GT(quanti, 0) << "QUORLEN_FIGLIO_PROTOCOLLI";
  db::Session s(QStringLiteral("SecondaPostazione"));
  QString e;
  ASSERT_TRUE(testsupport::apriArchivioDelPadre(s, &e)) << e.toStdString();
  // Printed only once the archive is open. The flush matters because output to a pipe is buffered:
  // without it the line could stay here while the child blocks in fgets.
  std::printf("PRONTO\n");
  std::fflush(stdout);
  char via[8];
  // Blocks until the parent writes its line; a closed input returns null and fails the routine
  // instead of letting it start by itself.
  ASSERT_NE(std::fgets(via, sizeof via, stdin), nullptr);
  for (int i = 0; i < quanti; ++i) {
    // The number and the row that holds it share one transaction, so an assertion that returns
    // before the commit leaves neither behind.
    db::Transaction t(s, QStringLiteral("protocollo di prova"));
    const QString n = shared::PrendiNumeroProtocollo(s, QStringLiteral("IN"), kOggi, &e);
    ASSERT_FALSE(n.isEmpty()) << e.toStdString();
    ASSERT_TRUE(s.execute(QStringLiteral("INSERT INTO REGISTRO (PADRE, PROTOCOLLO, ICONA) VALUES (0, ?, 1)"), {n}, &e))
        << e.toStdString();
    ASSERT_TRUE(t.commit(&e)) << e.toStdString();
  }
}

class Protocolli : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // tables would be created on an archive that is not ready.
    if (HasFatalFailure()) return;
    for (const char* t : {"REGISTRO", "PROGRESSIVI", "IMPOSTAZIONI", "FATTURE"})
      crea(testsupport::definizioneFabbrica(QLatin1String(t)));
    // As the demonstration archive has it: a counters row without protocol counters.
    esegui(QStringLiteral("INSERT INTO PROGRESSIVI (SOGGETTI, PRATICHE) VALUES (188, 3)"));
    // The path is this test's own temporary directory, removed when the fixture is destroyed.
    esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASEPROT, PROTOCOLLIPATH) VALUES (1, ?)"), {base.path()});
    shared::ImpostaOggi(kOggi);
  }
  void TearDown() override {
    // The null date keeps the day fixed in SetUp from carrying over into later tests of the same
    // process.
    shared::ImpostaOggi(QDate());
    testsupport::ProvaArchivio::TearDown();
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return db::scalar(dati(), sql, p); }
  // Every successful call uses up a number, so the order of calls in a test decides the values
  // expected. A failed draw is reported here with its error text and returns an empty string.
  QString prendi(const char* direzione, const QDate& data = kOggi) {
    QString e;
    const QString n = shared::PrendiNumeroProtocollo(dati(), QLatin1String(direzione), data, &e);
    EXPECT_FALSE(n.isEmpty()) << e.toStdString();
    return n;
  }
  // Writes the row without touching the counters, which is how a test gets a held number that the
  // counter has not reached yet.
  void tieni(const QString& numero) {
    esegui(QStringLiteral("INSERT INTO REGISTRO (PADRE, PROTOCOLLO, ICONA) VALUES (0, ?, 1)"), {numero});
  }
  QTemporaryDir base;
};

TEST_P(Protocolli, ContatoriPerDirezione) {
  // Empty counters, as in the demonstration archive: both start at 1.
  EXPECT_EQ(prendi("IN"), QStringLiteral("IN-2026-000001"));
  EXPECT_EQ(prendi("OUT"), QStringLiteral("OUT-2026-000001"));
  EXPECT_EQ(prendi("IN"), QStringLiteral("IN-2026-000002"));
  // The counter runs on across the year: only the year part changes.
  EXPECT_EQ(prendi("IN", QDate(2027, 1, 1)), QStringLiteral("IN-2027-000003"));
  // Zero behaves like an empty counter. On the outgoing side six digits are a minimum width, not a
  // limit: 999998 gives 999999, then 1000000 with seven digits.
  esegui(QStringLiteral("UPDATE PROGRESSIVI SET PROTOCOLLIIN = 0, PROTOCOLLIOUT = 999998"));
  EXPECT_EQ(prendi("IN"), QStringLiteral("IN-2026-000001"));
  EXPECT_EQ(prendi("OUT"), QStringLiteral("OUT-2026-999999"));
  EXPECT_EQ(prendi("OUT"), QStringLiteral("OUT-2026-1000000"));
  // Numbers a row already holds are passed over, and the counter says so.
  tieni(QStringLiteral("IN-2026-000002"));
  tieni(QStringLiteral("IN-2026-000003"));
  tieni(QStringLiteral("OUT-2026-000004"));  // another direction: not in the way
  // The counter stood at 1 after the last incoming draw; 2 and 3 are held, so 4 is returned and
  // also stored, sparing the next draw the same search.
  EXPECT_EQ(prendi("IN"), QStringLiteral("IN-2026-000004"));
  EXPECT_EQ(valore(QStringLiteral("SELECT PROTOCOLLIIN FROM PROGRESSIVI")).toLongLong(), 4);
  // A counters table without its row starts again at 1.
  esegui(QStringLiteral("DELETE FROM PROGRESSIVI"));
  EXPECT_EQ(prendi("OUT"), QStringLiteral("OUT-2026-000001"));
  QString e;
  // The direction is matched by case: "in" yields an empty number and an error text, not a counter
  // of its own.
  EXPECT_TRUE(shared::PrendiNumeroProtocollo(dati(), QStringLiteral("in"), kOggi, &e).isEmpty());
  EXPECT_FALSE(e.isEmpty());
}

TEST_P(Protocolli, UnNumeroAnnullatoConLaSuaRiga) {
  {
    db::Transaction t(dati(), QStringLiteral("salvataggio non riuscito"));
    EXPECT_EQ(prendi("IN"), QStringLiteral("IN-2026-000001"));
  }  // rolled back: the counter with it
  // Getting 000001 again shows that the draw works inside the caller's open transaction and does
  // not commit the counter by itself.
  EXPECT_EQ(prendi("IN"), QStringLiteral("IN-2026-000001"));
}

TEST_P(Protocolli, IndiceUnicoSuiNumeriNonVuoti) {
  tieni(QStringLiteral("IN-2026-000001"));
  esegui(QStringLiteral("INSERT INTO REGISTRO (PADRE, PROTOCOLLO) VALUES (0, '')"));
  esegui(QStringLiteral("INSERT INTO REGISTRO (PADRE) VALUES (0)"));
  db::Session& s = dati();
  QString e;
  // The step has to succeed over rows already there: one real number, one empty string and one
  // NULL. The inserts below then add a second empty and a second NULL, which a plain unique index
  // over empty strings would refuse.
  ASSERT_TRUE(archive::PassoProtocolliUnici(s, sistemaSessione(), &e)) << e.toStdString();
  // Diary entries (empty or no number) stay free; a number cannot be written twice.
  EXPECT_TRUE(s.execute(QStringLiteral("INSERT INTO REGISTRO (PADRE, PROTOCOLLO) VALUES (0, '')"), {}, &e)) << e.toStdString();
  EXPECT_TRUE(s.execute(QStringLiteral("INSERT INTO REGISTRO (PADRE) VALUES (0)"), {}, &e)) << e.toStdString();
  EXPECT_FALSE(s.execute(QStringLiteral("INSERT INTO REGISTRO (PADRE, PROTOCOLLO) VALUES (0, 'IN-2026-000001')")));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE PROTOCOLLO = 'IN-2026-000001'")).toInt(), 1);
}

TEST_P(Protocolli, IndiceRimandatoSeUnNumeroEGiaDoppio) {
  tieni(QStringLiteral("IN-2026-000001"));
  tieni(QStringLiteral("IN-2026-000001"));
  QString e;
  // A unique index cannot be built over two equal numbers, yet the step reports success, so an
  // archive with old duplicates can still be upgraded.
  EXPECT_TRUE(archive::PassoProtocolliUnici(dati(), sistemaSessione(), &e)) << e.toStdString();
  tieni(QStringLiteral("IN-2026-000002"));  // no index: the upgrade went on
  // The counter is still empty, so the draw tries 1 (held twice) and 2 before it settles on 3.
  EXPECT_EQ(prendi("IN"), QStringLiteral("IN-2026-000003"));
}

TEST_P(Protocolli, GliScrittoriDelleAltreAreeNumeranoQui) {
  // The counters are set just behind held numbers, so a writer that only added one would collide:
  // incoming 3 leads to the held 4 and must give 5, outgoing 0 leads to the held 1 and must give
  // 2.
  esegui(QStringLiteral("UPDATE PROGRESSIVI SET PROTOCOLLIIN = 3, PROTOCOLLIOUT = 0"));
  tieni(QStringLiteral("IN-2026-000004"));
  tieni(QStringLiteral("OUT-2026-000001"));
  QString e;
  // The purchase invoice's incoming protocol.
  esegui(QStringLiteral("INSERT INTO FATTURE (IDUNICO, TIPODOCUMENTO, CODICECLIENTE, NUMEROFATTURAPASSIVA) VALUES (7, ?, 5, 'A/12')"),
         {QStringLiteral("Fattura passiva")});
  const accounting::pagine::ProtocolloCreato p =
      accounting::pagine::CreaProtocolloFatturaPassiva(dati(), 7, 1, QDateTime(kOggi, QTime(9, 30)), &e);
  EXPECT_EQ(p.numero, QStringLiteral("IN-2026-000005")) << e.toStdString();
  // The number must also be written back to the invoice row, not just returned.
  EXPECT_EQ(valore(QStringLiteral("SELECT PROTOCOLLO FROM FATTURE WHERE IDUNICO = 7")).toString(), p.numero);
  // A drop on a practice's contacts register.
  practices::RilascioRegistro r;
  QString codice;
  EXPECT_GT(practices::ProtocollaRilascioRegistro(dati(), 2, 1, QStringLiteral("OUT"), kOggi, r, &codice, &e), 0)
      << e.toStdString();
  EXPECT_EQ(codice, QStringLiteral("OUT-2026-000002"));
  // The copy of a sent mail.
  einvoice::MailerForm mail(dati());
  mail.nIDSoggetto = 5;
  mail.EditOGGETTO->setText(QStringLiteral("Parcella n. 5"));
  // Follows the 2 taken by the register drop above, so the two writers draw from the same outgoing
  // counter.
  EXPECT_EQ(mail.ProtocollaMessaggio(&e), QStringLiteral("OUT-2026-000003")) << e.toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM REGISTRO WHERE PROTOCOLLO = 'OUT-2026-000003'")).toString(),
            QStringLiteral("Parcella n. 5"));
  // The counters end on the last numbers given, 5 incoming and 3 outgoing.
  EXPECT_EQ(valore(QStringLiteral("SELECT PROTOCOLLIIN || '/' || PROTOCOLLIOUT FROM PROGRESSIVI")).toString(), QStringLiteral("5/3"));
}

TEST_P(Protocolli, DuePostazioniNonPrendonoLoStessoNumero) {
  constexpr int kPerPostazione = 200;
  QProcessEnvironment env;
  env.insert(QStringLiteral("QUORLEN_FIGLIO_PROTOCOLLI"), QString::number(kPerPostazione));
  testsupport::AltroProcesso altro(*archivio, QStringLiteral("Protocolla"), env);
  // The child must have the archive open before it is released; otherwise this loop could finish
  // before the other one starts and the two would never compete.
  ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
  altro.scrivi("VIA\n");
  for (int i = 0; i < kPerPostazione; ++i) {
    QString e;
    db::Transaction t(dati(), QStringLiteral("protocollo di prova"));
    const QString n = shared::PrendiNumeroProtocollo(dati(), QStringLiteral("IN"), kOggi, &e);
    ASSERT_FALSE(n.isEmpty()) << e.toStdString();
    ASSERT_TRUE(dati().execute(QStringLiteral("INSERT INTO REGISTRO (PADRE, PROTOCOLLO, ICONA) VALUES (0, ?, 1)"), {n}, &e));
    // Committing on every turn lets the two processes alternate number by number instead of one
    // holding the archive for all 200.
    ASSERT_TRUE(t.commit(&e)) << e.toStdString();
  }
  // The counts below are valid only after the child has ended; the wait is limited to 120000 ms.
  ASSERT_TRUE(altro.attendiFine(120000)) << altro.uscita().toStdString();
  // Three checks on 2 * 200 = 400: all rows were written, no number appears twice, and the counter
  // skipped none.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM REGISTRO")).toInt(), 2 * kPerPostazione);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(DISTINCT PROTOCOLLO) FROM REGISTRO")).toInt(), 2 * kPerPostazione);
  EXPECT_EQ(valore(QStringLiteral("SELECT PROTOCOLLIIN FROM PROGRESSIVI")).toInt(), 2 * kPerPostazione);
}

QUORLEN_SU_OGNI_MOTORE(Protocolli);

// ---------------------------------------------------------------- drops

QByteArray leggi(const QString& f) {
  // A file that cannot be opened reads as empty, so comparing it with non-empty content still
  // fails.
  QFile x(f);
  return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
}
// Creates missing parent folders first. The assertion returns only from this helper: the calling
// test goes on, already marked as failed.
void scrivi(const QString& f, const QByteArray& dati) {
  QDir().mkpath(QFileInfo(f).path());
  QFile x(f);
  ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  x.write(dati);
}

TEST(NomeMessaggio, DallOggetto) {
  struct Caso {
    const char* nome;
    const char* messaggio;
    const char* atteso;
  };
  const Caso casi[] = {
      {"senza oggetto", "From: a@b.it\r\n\r\nSubject: nel testo\r\n", "E-mail"},
      {"oggetto vuoto", "Subject:   \r\nFrom: a@b.it\r\n\r\n", "E-mail"},
      {"caratteri vietati", "Subject: Re: offer 3/2021\r\n\r\n", "Re_ offer 3_2021"},
      {"tutti i vietati", "Subject: a\\b/c:d*e?f\"g<h>i|j\r\n\r\n", "a_b_c_d_e_f_g_h_i_j"},
      {"Q in UTF-8", "Subject: =?UTF-8?Q?Parcella_n=C2=B0_5?=\r\n\r\n", "Parcella n° 5"},
      {"B in Latin-1", "Subject: =?ISO-8859-1?B?UGVyaXppYSDg?=\r\n\r\n", "Perizia à"},
      {"piegato su due righe", "Subject: =?UTF-8?Q?Rilievo_?=\r\n =?UTF-8?Q?via_Roma?= 12\r\n\r\n", "Rilievo via Roma 12"},
      {"parola e testo", "Subject: Offerta =?utf-8?q?n=C2=B0?= 3\n\n", "Offerta n° 3"},
      {"cartella in salita", "Subject: ../../etc\r\n\r\n", ".._.._etc"},
  };
  // Expected names are decoded as UTF-8 because some hold accented letters or the degree sign. In
  // the first case the "Subject:" line comes after the blank line, so it is body text and the name
  // falls back to "E-mail". In the folded case the break between the two encoded words disappears,
  // while the space before the plain "12" stays.
  for (const Caso& c : casi) EXPECT_EQ(shared::NomeMessaggio(c.messaggio), QString::fromUtf8(c.atteso)) << c.nome;
}

TEST(RilascioDocumenti, FileEMessaggiNellaCartella) {
  QTemporaryDir radice;
  const QString cartella = radice.filePath(QStringLiteral("IN/2026/000001"));
  QDir().mkpath(cartella);
  scrivi(radice.filePath(QStringLiteral("a/Relazione.pdf")), "primo");
  scrivi(radice.filePath(QStringLiteral("b/Relazione.pdf")), "secondo");
  scrivi(cartella + QStringLiteral("/Re_ offer 3_2021.eml"), "già qui");
  shared::DocumentiRilasciati d;
  d.file << radice.filePath(QStringLiteral("a/Relazione.pdf")) << radice.filePath(QStringLiteral("b/Relazione.pdf"))
         << radice.filePath(QStringLiteral("manca.pdf")) << radice.filePath(QStringLiteral("a"));
  d.messaggi << QByteArray("From: x\r\n\r\ncorpo 1") << QByteArray("From: x\r\n\r\ncorpo 2") << QByteArray()
             << QByteArray("Subject: Re: offer 3/2021\r\n\r\nnuovo");
  // One file and three messages count. The second Relazione.pdf, the missing path, the folder and
  // the empty message do not.
  EXPECT_EQ(shared::ArchiviaDocumentiRilasciati(cartella, d), 4);
  QStringList presenti = QDir(cartella).entryList(QDir::Files, QDir::Name);
  // Messages with a taken name get a " (1)" suffix, unlike files. Five names are listed for four
  // filed documents because one .eml was there beforehand.
  EXPECT_EQ(presenti, (QStringList{QStringLiteral("E-mail (1).eml"), QStringLiteral("E-mail.eml"),
                                   QStringLiteral("Re_ offer 3_2021 (1).eml"), QStringLiteral("Re_ offer 3_2021.eml"),
                                   QStringLiteral("Relazione.pdf")}));
  EXPECT_EQ(leggi(cartella + QStringLiteral("/Relazione.pdf")), QByteArray("primo"));
  EXPECT_EQ(leggi(cartella + QStringLiteral("/E-mail (1).eml")), QByteArray("From: x\r\n\r\ncorpo 2"));
  EXPECT_EQ(leggi(cartella + QStringLiteral("/Re_ offer 3_2021.eml")), QByteArray("già qui"));
  // An empty folder path files nothing, even with valid documents in hand.
  EXPECT_EQ(shared::ArchiviaDocumentiRilasciati(QString(), d), 0);
}

TEST(RilascioDocumenti, DaiDatiTrascinati) {
  QTemporaryDir radice;
  scrivi(radice.filePath(QStringLiteral("pianta.pdf")), "pdf");
  scrivi(radice.filePath(QStringLiteral("posta.EML")), "Subject: da file\r\n\r\n");
  QMimeData m;
  m.setUrls({QUrl::fromLocalFile(radice.filePath(QStringLiteral("pianta.pdf"))),
             QUrl::fromLocalFile(radice.filePath(QStringLiteral("posta.EML"))), QUrl(QStringLiteral("https://esempio.it/a.pdf"))});
  m.setData(QStringLiteral("message/rfc822"), "Subject: trascinato\r\n\r\n");
  EXPECT_TRUE(shared::RilascioAccettabile(m));
  const shared::DocumentiRilasciati d = shared::LeggiRilascio(m);
  // The web link is dropped, and posta.EML is missing here because its extension, matched
  // regardless of case, makes it a message.
  EXPECT_EQ(d.file, QStringList{radice.filePath(QStringLiteral("pianta.pdf"))});
  // Fatal because the at() calls below need both entries: the message read from the file first,
  // then the one carried as data.
  ASSERT_EQ(d.messaggi.size(), 2);
  EXPECT_EQ(shared::NomeMessaggio(d.messaggi.at(0)), QStringLiteral("da file"));
  EXPECT_EQ(shared::NomeMessaggio(d.messaggi.at(1)), QStringLiteral("trascinato"));
  QMimeData testo;
  testo.setText(QStringLiteral("solo testo"));
  testo.setUrls({QUrl(QStringLiteral("https://esempio.it/"))});
  // Plain text with only a web link offers neither a local file nor a message, so the drop is
  // refused.
  EXPECT_FALSE(shared::RilascioAccettabile(testo));
}

}  // namespace
