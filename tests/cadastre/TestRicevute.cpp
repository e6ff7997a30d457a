// The floor-plan request reader on requests the tests write (hostile ones
// included), the surname and sex rules of the receipts' subjects, and the
// registration of a receipt as a new filing on both engines: subjects found by
// tax code or created, parties, attachments copied after the commit, and a
// failure half-way that writes and copies nothing.

#include "ArchivioDocfa.h"

#include "cadastre/RicevuteRepertorio.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace cadastre;

namespace prova {
namespace {

// Returns the full path of the file written. The QFile is closed as the function ends, so its
// bytes are on disk before the caller hands the path to the reader.
QString scrivi(const QTemporaryDir& d, const char* nome, const QByteArray& testo) {
  const QString p = d.filePath(QLatin1String(nome));
  QFile f(p);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(testo);
  return p;
}

// Each element covers one branch of the reader: lower-case names and tax code to be raised, a
// physical and a legal person, a requester with a role, a unit with both definitive and
// provisional data, one with a municipality only, and one with two definitive entries.
const QByteArray kRichiesta = R"(<?xml version="1.0" encoding="UTF-8"?>
<richiesta>
  <intestazione><data>2024-03-01</data></intestazione>
  <soggetti_coinvolti>
    <soggetto_prop><cognome>rossi</cognome><nome>bianchi mario</nome><codice_fiscale>rssbnc70a01a515x</codice_fiscale><tipo>PF</tipo></soggetto_prop>
    <soggetto_prop><cognome>EDILIZIA SRL</cognome><codice_fiscale>01234567890</codice_fiscale><tipo>PNF</tipo></soggetto_prop>
    <soggetto_doc><cognome>VERDI</cognome><nome>LUCA</nome><codice_fiscale>VRDLCU80A01A515Y</codice_fiscale><ruolo>E</ruolo></soggetto_doc>
  </soggetti_coinvolti>
  <immobile><definitivo><foglio>12</foglio><numero>345</numero><subalterno>1</subalterno></definitivo>
    <provvisorio><foglio>99</foglio><numero>9</numero></provvisorio><denom_comune>ROMA</denom_comune></immobile>
  <immobile><denom_comune>MILANO</denom_comune></immobile>
  <immobile><definitivo><foglio>13</foglio><numero>10</numero></definitivo>
    <definitivo><foglio>13</foglio><numero>11</numero><subalterno>2</subalterno></definitivo><denom_comune>AVEZZANO</denom_comune></immobile>
</richiesta>)";

TEST(RichiestaPlanimetria, LettaDaFile) {
  QTemporaryDir d;
  const QString f = scrivi(d, "richiesta.xml", kRichiesta);
  // Placed beside the request to be picked up as an attachment: the reader lists the folder's
  // files and not something named in the XML.
  scrivi(d, "planimetria.pdf", "%PDF");
  Ricevuta r;
  QString m;
  ASSERT_EQ(LeggiRichiestaPlanimetria(f, &r, &m), EsitoLettura::Letto) << m.toStdString();
  EXPECT_EQ(r.tipo, 3);
  EXPECT_EQ(r.tipoAtto, QStringLiteral("RICHIESTA DI PLANIMETRIA"));
  ASSERT_EQ(r.soggetti.size(), 3);
  EXPECT_EQ(r.soggetti[0].cognome, QStringLiteral("ROSSI"));
  // Reading raises the case but leaves the names as they were split in the file. Moving BIANCHI to
  // the surname happens at registration, as the other fixture's expected rows show.
  EXPECT_EQ(r.soggetti[0].nome, QStringLiteral("BIANCHI MARIO"));
  EXPECT_EQ(r.soggetti[0].codiceFiscale, QStringLiteral("RSSBNC70A01A515X"));
  EXPECT_EQ(r.soggetti[0].natura, QStringLiteral("PERSONA FISICA"));
  // PNF in the file becomes a legal person. Owners get "Intestatario" as their role and do not
  // sign; the requester's role is decoded from its letter, here E, and he is the one who signs.
  EXPECT_EQ(r.soggetti[1].natura, QStringLiteral("PERSONA GIURIDICA"));
  EXPECT_EQ(r.soggetti[1].qualita, QStringLiteral("Intestatario"));
  EXPECT_FALSE(r.soggetti[1].firmatario);
  EXPECT_EQ(r.soggetti[2].qualita, QStringLiteral("Erede"));
  EXPECT_TRUE(r.soggetti[2].firmatario);
  // Definitive units only; the municipality of the last element that had one.
  EXPECT_EQ(r.immobili, (QVector<RigaCatastale>{{"OP", "12", "345", "1"}, {"OP", "13", "10", ""}, {"OP", "13", "11", "2"}}));
  EXPECT_EQ(r.comune, QStringLiteral("AVEZZANO"));
  // The request file itself is among the attachments, to be filed with the others.
  EXPECT_EQ(r.allegati, (QStringList{"planimetria.pdf", "richiesta.xml"}));
  EXPECT_TRUE(r.dataTrasmissione.isValid());
  EXPECT_TRUE(r.protocollo.isEmpty());

  // The requester who is the owner just listed adds no one.
  const QString uno = scrivi(d, "uno.xml", R"(<richiesta><soggetti_coinvolti>
    <soggetto_prop><cognome>ROSSI</cognome><nome>MARIO</nome><codice_fiscale>RSSMRA70A01A515X</codice_fiscale><tipo>PF</tipo></soggetto_prop>
    <soggetto_doc><cognome>ROSSI</cognome><nome>MARIO</nome><codice_fiscale>rssmra70a01a515x</codice_fiscale><ruolo>P</ruolo></soggetto_doc>
    </soggetti_coinvolti></richiesta>)");
  // The same Ricevuta is passed again with three subjects still in it. Finding one proves that a
  // reading replaces the old content and does not add to it.
  ASSERT_EQ(LeggiRichiestaPlanimetria(uno, &r, &m), EsitoLettura::Letto);
  ASSERT_EQ(r.soggetti.size(), 1);
  EXPECT_EQ(r.soggetti[0].qualita, QStringLiteral("Intestatario"));
  // The two tax codes differ only in case and count as the same person. The requester's entry is
  // dropped whole: neither his role nor his signature passes to the owner.
  EXPECT_FALSE(r.soggetti[0].firmatario);
}

TEST(RichiestaPlanimetria, FileNonValidiRifiutati) {
  QTemporaryDir d;
  // The first three are not a request at all or not well-formed XML. The last three are well
  // formed but carry a document type declaration, and must be refused too: the internal entity
  // would expand to just 60 characters (six times ten), so its size is not what rules it out.
  const struct {
    const char* nome;
    QByteArray testo;
  } casi[] = {
      {"altra radice", "<ricevuta><immobile/></ricevuta>"},
      {"non ben formato", "<richiesta><soggetti_coinvolti></richiesta>"},
      {"vuoto", ""},
      {"entità", R"(<?xml version="1.0"?><!DOCTYPE richiesta [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;">]>
<richiesta><immobile><denom_comune>&b;</denom_comune></immobile></richiesta>)"},
      {"DTD esterno", R"(<?xml version="1.0"?><!DOCTYPE richiesta SYSTEM "file:///etc/passwd"><richiesta/>)"},
      {"entità esterna", R"(<?xml version="1.0"?><!DOCTYPE richiesta [<!ENTITY x SYSTEM "file:///etc/hostname">]>
<richiesta><immobile><definitivo><foglio>&x;</foglio></definitivo></immobile></richiesta>)"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // The same file name serves every case: opening for writing truncates it, so nothing of the
    // previous text remains.
    const QString f = scrivi(d, "r.xml", c.testo);
    Ricevuta r;
    QString m;
    EXPECT_EQ(LeggiRichiestaPlanimetria(f, &r, &m), EsitoLettura::NonValido);
    // Every refusal gives the same message, whatever its cause. The quick check used before a
    // reading has to agree with the reader, hence the second call on the same file.
    EXPECT_EQ(m, QStringLiteral("Il file selezionato non è una Richiesta di planimetrie valida"));
    EXPECT_FALSE(VerificaXMLPlanimetrie(f));
  }
}

TEST(SoggettiRicevuta, RuoliCognomiESesso) {
  EXPECT_EQ(DescriviRuoloRichiedente("G"), QStringLiteral("Autorità giudiziaria"));
  // The role letter is read in either case; a letter not in the list gives an empty text.
  EXPECT_EQ(DescriviRuoloRichiedente("a"), QStringLiteral("Promissario acquirente"));
  EXPECT_EQ(DescriviRuoloRichiedente("X"), QString());

  // Characters 4 to 6 of a tax code stand for the given names: with four or more consonants, the
  // first, third and fourth. BIANCHI MARIO gives B, C, H, which agrees with the second row's code
  // and differs from the first's BNC, where the first word moves to the surname. Without a code
  // there is nothing to compare and the names stay.
  const struct {
    const char *codice, *cognome, *nome, *attesoCognome, *attesoNome;
  } nomi[] = {
      // MARIO's group is MRA: the first word of the names belongs to the surname.
      {"RSSBNC70A01A515X", "ROSSI", "BIANCHI MARIO", "ROSSI BIANCHI", "MARIO"},
      // The group of all the names (BCH): unchanged.
      {"RSSBCH70A01A515X", "ROSSI", "BIANCHI MARIO", "ROSSI", "BIANCHI MARIO"},
      // GIANFRANCO is GFR; one word has nothing to hand over.
      {"RSSGFR70A01A515X", "ROSSI", "GIANFRANCO", "ROSSI", "GIANFRANCO"},
      {"RSSLCU70A01A515X", "ROSSI", "LUCA", "ROSSI", "LUCA"},
      {"", "ROSSI", "BIANCHI MARIO", "ROSSI", "BIANCHI MARIO"},
  };
  for (const auto& n : nomi) {
    QString c = QString::fromUtf8(n.cognome), p = QString::fromUtf8(n.nome);
    CorreggiCognomeNome(QLatin1String(n.codice), &c, &p);
    EXPECT_EQ(c, QLatin1String(n.attesoCognome)) << n.codice;
    EXPECT_EQ(p, QLatin1String(n.attesoNome)) << n.codice;
  }
  // Characters 10 and 11 are the day of birth, raised by 40 for women: 01 is a man, 43 a woman
  // born on the 3rd.
  EXPECT_EQ(SessoDaCodiceFiscale("RSSMRA70A01H501S"), QStringLiteral("MASCHILE"));
  EXPECT_EQ(SessoDaCodiceFiscale("BNCNNA80E43A515Z"), QStringLiteral("FEMMINILE"));
  // Homocode letters in the day (Q R = 4 5: day 45) read as digits.
  EXPECT_EQ(SessoDaCodiceFiscale("BNCNNA80EQRA515Z"), QStringLiteral("FEMMINILE"));
  // M stands for 1 among the replacement letters, so "0M" is day 01.
  EXPECT_EQ(SessoDaCodiceFiscale("RSSMRA70A0MH501S"), QStringLiteral("MASCHILE"));
}

// Fixture for registering a receipt. Each test starts from the same receipt of three subjects: one
// to create, one already in the archive, and one without a tax code.
class Registrazione : public ArchivioDocfa {
 protected:
  void SetUp() override {
    ArchivioDocfa::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char* t : {"REPERTORIO", "PROGRESSIVI", "IMPOSTAZIONI"}) crea(testsupport::definizioneFabbrica(QLatin1String(t)));
    // The starting values fix the expected numbers: the first request registered takes 5, and new
    // subjects get user codes 21 and 22.
    esegui(QStringLiteral("INSERT INTO PROGRESSIVI (PLANIMETRIE, SOGGETTI) VALUES (4, 20)"));
    esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASEPROT, PROTOCOLLIPATH) VALUES (1, ?)"), {protocolli.path()});
    // A subject without a tax code: a receipt subject without one is not it.
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, CODFIS) VALUES (4, 'Senza codice', '')"));
    // The subjects were written with their codes: the engine's counter follows them.
    ASSERT_TRUE(dati().syncAutoInc(QStringLiteral("SOGGETTI")));
    // Filled in by hand instead of being read from a file, so these tests depend on the
    // registration alone.
    r.tipo = 3;
    r.tipoAtto = QStringLiteral("RICHIESTA DI PLANIMETRIA");
    r.comune = QStringLiteral("AVEZZANO");
    r.provincia = QStringLiteral("AQ");
    r.dataTrasmissione = QDate(2024, 2, 10);
    r.immobili = {{"OP", "12", "345", "1"}};
    // Absent from the archive and with names split the wrong way, so it has to be corrected as
    // well as created.
    SoggettoRicevuta nuovo{"ROSSI", "BIANCHI MARIO", "RSSBNC70A01A515X", "PERSONA FISICA", {}, {}, {}, "Intestatario", false};
    // This tax code belongs to subject 2 of the base archive, which must be linked and not copied.
    SoggettoRicevuta esistente{"BIANCHI", "ANNA", "BNCNNA80E43A515Z", "PERSONA FISICA", {}, {}, {}, "Intestatario", false};
    // With no tax code this subject must be created, even though the archive holds another one
    // whose code is empty. Its role, "Erede", also picks it out for the trigger of the failure
    // test.
    SoggettoRicevuta senzaCodice{"VERDI", "LUCIA", "", "PERSONA FISICA", {}, {}, {}, "Erede", true};
    // The order of this list becomes the order of the parties, and so of the names in DITTA.
    r.soggetti = {nuovo, esistente, senzaCodice};
    origine = scrivi(file, "richiesta.xml", "<richiesta/>");
    // Its content differs from the "vecchia" already filed, so the test can tell which of the two
    // files survived.
    scrivi(file, "planimetria.pdf", "nuova");
  }
  // The table name is put into the SQL text because it cannot be bound; the callers pass literals.
  int conta(const char* tabella) {
    return db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabella))).toInt();
  }
  QTemporaryDir protocolli, file;
  QString origine;
  Ricevuta r;
};

TEST_P(Registrazione, RigaSoggettiPartiEAllegati) {
  // A file of that name already in the row's folder (number 5) is kept.
  const QString cartella = protocolli.path() + QStringLiteral("/PLAN/00005");
  QDir().mkpath(cartella);
  QFile vecchio(cartella + QStringLiteral("/planimetria.pdf"));
  ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
  vecchio.write("vecchia");
  // Closed here so the old text is on disk before the copies begin.
  vecchio.close();
  const int soggetti = conta("SOGGETTI");
  QString e;
  // The last attachment does not exist on disk. The registration must still succeed: the row is
  // committed before the copies, and a missing file does not undo it.
  const qint64 id = RegistraRicevuta(dati(), r, QStringLiteral("P7"), 1, QDate(2024, 3, 1), file.path(),
                                     {"richiesta.xml", "planimetria.pdf", "sparito.pdf"}, &e);
  ASSERT_GT(id, 0) << e.toStdString();
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT TIPO, PROGRESSIVO, DATATRASMISSIONE, TIPOATTO, COMUNE, PROVINCIA, DATICATASTALI, FOGLIO, "
                          "ARCHIVIOPRATICHE, DITTA FROM REPERTORIO WHERE IDUNICO = ?"));
  q.addBind(id);
  ASSERT_TRUE(q.open(&e)) << e.toStdString();
  ASSERT_FALSE(q.eof());
  EXPECT_EQ(q.value(0).toInt(), 3);
  EXPECT_EQ(q.value(1).toInt(), 5);
  // The date comes from the receipt, 10 February, and not from the 1 March passed to the call.
  EXPECT_EQ(q.value(2).toDate(), QDate(2024, 2, 10));
  EXPECT_EQ(q.value(4).toString(), QStringLiteral("AVEZZANO"));
  EXPECT_EQ(q.value(7).toString(), QStringLiteral("12"));
  EXPECT_EQ(q.value(8).toString(), QStringLiteral("P7"));
  // The first name is already the corrected one, while the second has the archive's spelling, not
  // the receipt's capitals: the text is built from the stored subjects.
  EXPECT_TRUE(q.value(9).toString().startsWith(QStringLiteral("ROSSI BIANCHI MARIO; Bianchi Anna"))) << q.value(9).toString().toStdString();

  // Two subjects created (the known tax code is linked, the empty one never matched).
  EXPECT_EQ(conta("SOGGETTI"), soggetti + 2);
  db::Query s(&dati());
  s.setSql(QStringLiteral("SELECT S.COGNOME_RAGSOC, S.NOME, S.SESSO, S.TIPOLOGIA, S.ALTRISOGGETTI, S.CLIENTI, S.CODICEUTENTE, "
                          "P.QUALITA, P.FIRMATARIO, P.ORDINE, P.IDUNICO, S.CODICE FROM PARTI P JOIN SOGGETTI S ON S.CODICE = "
                          "P.IDSOGGETTO WHERE P.IDPRATICA = ? ORDER BY P.ORDINE"));
  // The parties hang from the negative of the row's id, as for the other repertory rows.
  s.addBind(-id);
  ASSERT_TRUE(s.open(&e)) << e.toStdString();
  QStringList righe;
  for (; !s.eof(); s.next()) {
    // A new party's order is its own IDUNICO. Sorting by ORDINE therefore gives the order of
    // insertion.
    EXPECT_EQ(s.value(9).toLongLong(), s.value(10).toLongLong());
    // Each party becomes one line of text, so that a single comparison covers all the fields and a
    // failure shows the three rows together. The last mark is F for who signs and a dash for who
    // does not.
    righe << QStringList{s.value(0).toString(), s.value(1).toString(), s.value(2).toString(), s.value(3).toString(),
                         s.value(4).toString(), s.value(5).toString(), s.value(6).toString(), s.value(7).toString(),
                         s.value(8).toBool() ? "F" : "-"}
                 .join(QLatin1Char('|'));
    if (righe.size() == 2) {
      // The second party points to the subject that was there before, found by tax code.
      EXPECT_EQ(s.value(11).toInt(), 2);
    }
  }
  // The created subjects take 21 and 22 from the counter and get the type and flags of a new
  // entry. The linked one keeps its own name and its empty fields: a registration does not update
  // a subject it finds.
  EXPECT_EQ(righe.join(QLatin1Char('\n')).toStdString(), (QStringList{"ROSSI BIANCHI|MARIO|MASCHILE|00000100|SI|NO|21|Intestatario|-",
                                "Bianchi|Anna|FEMMINILE|||||Intestatario|-",
                                "VERDI|LUCIA|MASCHILE|00000100|SI|NO|22|Erede|F"}).join(QLatin1Char('\n')).toStdString());
  EXPECT_TRUE(QFileInfo::exists(cartella + QStringLiteral("/richiesta.xml")));
  QFile tenuto(cartella + QStringLiteral("/planimetria.pdf"));
  ASSERT_TRUE(tenuto.open(QIODevice::ReadOnly));
  // A name clash leaves the filed document as it was and does not stop the rest: the request was
  // still copied beside it.
  EXPECT_EQ(tenuto.readAll(), QByteArray("vecchia"));
}

TEST_P(Registrazione, GuastoAMetaNonScriveNulla) {
  if (!pg()) {
    // The heir is the last of the three subjects, so the failure comes when the row, the new
    // subjects and the earlier parties have work to undo.
    esegui(QStringLiteral("CREATE TRIGGER GUASTO BEFORE INSERT ON PARTI WHEN NEW.QUALITA = 'Erede' "
                          "BEGIN SELECT RAISE(ABORT, 'guasto di prova'); END"));
  } else {
    esegui(QStringLiteral("CREATE FUNCTION GUASTO() RETURNS trigger AS $$ BEGIN IF NEW.QUALITA = 'Erede' THEN "
                          "RAISE EXCEPTION 'guasto di prova'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
    esegui(QStringLiteral("CREATE TRIGGER GUASTO BEFORE INSERT ON PARTI FOR EACH ROW EXECUTE FUNCTION GUASTO()"));
  }
  const int soggetti = conta("SOGGETTI"), parti = conta("PARTI");
  QString e;
  // Failure is told by id 0 together with a message. The counts below were taken just before, so
  // they show that the subjects and parties already inserted went back too.
  EXPECT_EQ(RegistraRicevuta(dati(), r, {}, 1, QDate(2024, 3, 1), file.path(), {"planimetria.pdf"}, &e), 0);
  EXPECT_FALSE(e.isEmpty());
  EXPECT_EQ(conta("REPERTORIO"), 0);
  EXPECT_EQ(conta("SOGGETTI"), soggetti);
  EXPECT_EQ(conta("PARTI"), parti);
  // The counter is part of the same transaction: a failed attempt uses up no user code.
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toInt(), 20);
  // Files cannot be rolled back, which is why the copies wait for the commit. Since the commit
  // never came, the folder has no attachment.
  EXPECT_FALSE(QFileInfo::exists(protocolli.path() + QStringLiteral("/PLAN/00005/planimetria.pdf")));
  // The protocol question's lookup: an empty protocol matches an empty one.
  EXPECT_FALSE(ProtocolloGiaRegistrato(dati(), QStringLiteral("T123")));
  // The row is of type 1 while receipts here are of type 3: the lookup takes a protocol and no
  // type, so a match in any type counts.
  esegui(QStringLiteral("INSERT INTO REPERTORIO (TIPO, PROGRESSIVO, PROTAPPROVAZIONE) VALUES (1, 1, 'T123')"));
  EXPECT_TRUE(ProtocolloGiaRegistrato(dati(), QStringLiteral("T123")));
}

// Runs both registration tests on each engine; the failure test needs pg() to choose the trigger's
// syntax.
QUORLEN_SU_OGNI_MOTORE(Registrazione);

}  // namespace
}  // namespace prova
