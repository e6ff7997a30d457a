// Storage of the written file in the protocol archive: folders, names, the style
// sheet, progressives and history on both engines, test files, a file that cannot
// be written, and the schema report of an invalid file.

#include "einvoice/ArchivioFatturaPA.h"
#include "einvoice/ArchivioFatture.h"
#include "einvoice/ScritturaFatturaPA.h"
#include "platform/xml/Documento.h"
#include "shared/documenti/FatturaPAFile.h"

#include <QDir>
#include <QFile>

namespace {

class Archivio : public prova::ArchivioFatture {
 protected:
  void SetUp() override {
    ArchivioFatture::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    preparaCartelle();
  }

  einvoice::EsitoArchiviazione archivia(qint64 progressivo, bool nuovo = false, bool prova = false,
                                        const std::function<void(xml::Documento&)>& ritocca = {}) {
    const einvoice::DatiFatturaPA d = carica();
    einvoice::ScelteFatturaPA s;
    s.progressivo = progressivo;
    s.prova = prova;
    xml::Documento doc;
    EXPECT_TRUE(einvoice::GeneraXMLFatturaPA(d, s, &doc));
    if (ritocca) ritocca(doc);
    einvoice::RichiestaArchiviazione r;
    r.progressivo = progressivo;
    r.nuovoInvio = nuovo;
    r.prova = prova;
    return einvoice::ArchiviaFatturaPA(dati(), d, doc, r);
  }
  QVariant fattura(const char* campo) {
    return db::scalar(dati(), QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = ?").arg(QString::fromLatin1(campo)), {documento});
  }
  qint64 progressivoStudio() { return db::scalar(dati(), QStringLiteral("SELECT PROGRESSIVOINVIO FROM INTESTAZIONE")).toLongLong(); }

};

TEST_P(Archivio, PrimaCreazioneENuovoInvio) {
  const einvoice::EsitoArchiviazione e = archivia(42);
  EXPECT_EQ(e.stato, einvoice::StatoFileFatturaPA::Valido) << e.report.toStdString() << e.errore.toStdString();
  EXPECT_EQ(e.file, protocolli + QStringLiteral("/PR/2021/000042/ITRSSMRA80A01H501U_00042.xml"));
  EXPECT_TRUE(QFileInfo::exists(e.file));
  EXPECT_TRUE(QFileInfo::exists(protocolli + QStringLiteral("/PR/2021/000042/fatturapa_v1.2.1.xsl")));
  EXPECT_EQ(fattura("PROGRESSIVOINVIO").toLongLong(), 42);
  EXPECT_TRUE(fattura("STORICOINVIOPA").toString().isEmpty());
  EXPECT_EQ(progressivoStudio(), 42);
  // The dispatcher finds the same file through the shared naming rule.
  EXPECT_EQ(shared::NomeFileFatturaPA(QFileInfo(e.file).path(), QStringLiteral("42"), QStringLiteral("01234567897"),
                                      QStringLiteral("RSSMRA80A01H501U")),
            e.file);

  // Re-created under the same progressive: overwritten, nothing moves.
  EXPECT_EQ(archivia(42).file, e.file);
  EXPECT_EQ(fattura("PROGRESSIVOINVIO").toLongLong(), 42);
  EXPECT_TRUE(fattura("STORICOINVIOPA").toString().isEmpty());

  // A new transmission: the old progressive goes into the history.
  const einvoice::EsitoArchiviazione n = archivia(57, true);
  EXPECT_EQ(n.stato, einvoice::StatoFileFatturaPA::Valido) << n.report.toStdString();
  EXPECT_TRUE(n.report.contains(QStringLiteral("00404"))) << n.report.toStdString();
  EXPECT_EQ(n.file, protocolli + QStringLiteral("/PR/2021/000057/ITRSSMRA80A01H501U_00057.xml"));
  EXPECT_EQ(fattura("PROGRESSIVOINVIO").toLongLong(), 57);
  EXPECT_EQ(fattura("STORICOINVIOPA").toString(), QStringLiteral("42"));
  EXPECT_EQ(progressivoStudio(), 57);
  archivia(60, true);
  EXPECT_EQ(fattura("STORICOINVIOPA").toString(), QStringLiteral("42\t57"));
}

TEST_P(Archivio, NomiFoglioDiStileEFileDiProva) {
  // Without a fiscal code the VAT number names the file; a public client goes under PA.
  aggiorna("INTESTAZIONE", {{"CODFIS", QString()}});
  aggiorna("SOGGETTI", {{"TIPOFATTURAPA", "PA"}, {"CODICEIPA", "UFY9MH"}}, QStringLiteral("CODICE = 500"));
  const QString cartella = protocolli + QStringLiteral("/PA/2021/000042");
  QDir().mkpath(cartella);
  // A sheet already in the folder is kept, whatever the studio's choice now is.
  QFile f(cartella + QStringLiteral("/fatturapa_v1.2.1.xsl"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("foglio del primo documento");
  f.close();
  aggiorna("INTESTAZIONE", {{"TIPOXSLFATTURAELETTRONICA", 1}});
  const einvoice::EsitoArchiviazione e = archivia(42);
  EXPECT_EQ(e.file, cartella + QStringLiteral("/IT01234567897_00042.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("foglio del primo documento"));
  f.close();

  // A separate transmitter names the file with its own country and id.
  aggiorna("INTESTAZIONE", {{"TRASMITTENTE", true}, {"TRASMITTENTEPAESE", "IT"}, {"TRASMITTENTEPIVA", "07654321012"}});
  EXPECT_EQ(QFileInfo(archivia(43).file).fileName(), QStringLiteral("IT07654321012_00043.xml"));
  EXPECT_EQ(QFileInfo(archivia(123456).file).fileName(), QStringLiteral("IT07654321012_C3456.xml"));

  // A test file lands in the temporary folder and leaves the progressives alone.
  const qint64 prima = progressivoStudio();
  const qint64 propria = fattura("PROGRESSIVOINVIO").toLongLong();
  const einvoice::EsitoArchiviazione p = archivia(99, false, true);
  EXPECT_EQ(QFileInfo(p.file).path(), shared::TempPath);
  EXPECT_EQ(progressivoStudio(), prima);
  EXPECT_EQ(fattura("PROGRESSIVOINVIO").toLongLong(), propria);
}

TEST_P(Archivio, FileNonScrivibileEFileNonValido) {
  // A folder where the file should go: the file cannot be written.
  const QString bloccato = protocolli + QStringLiteral("/PR/2021/000042/ITRSSMRA80A01H501U_00042.xml");
  QDir().mkpath(bloccato);
  aggiorna("FATTURE", {{"STORICOINVIOPA", "17"}, {"PROGRESSIVOINVIO", 30}}, QStringLiteral("IDUNICO = ?"), {documento});
  const einvoice::EsitoArchiviazione e = archivia(42, true);
  EXPECT_EQ(e.stato, einvoice::StatoFileFatturaPA::NonCreato);
  EXPECT_TRUE(e.errore.startsWith(QStringLiteral("Non è stato possibile creare il file ITRSSMRA80A01H501U_00042.xml")))
      << e.errore.toStdString();
  EXPECT_EQ(fattura("PROGRESSIVOINVIO").toLongLong(), 30);
  EXPECT_EQ(fattura("STORICOINVIOPA").toString(), QStringLiteral("17"));
  EXPECT_EQ(progressivoStudio(), 41);
  QDir(bloccato).removeRecursively();

  // A postcode of four digits reaches the schema: the report speaks Italian and
  // the file is never returned as valid.
  const einvoice::EsitoArchiviazione n = archivia(42, false, false, [](xml::Documento& d) {
    d.radice().trova(QStringLiteral("FatturaElettronicaHeader/CessionarioCommittente/Sede/CAP")).impostaTesto(QStringLiteral("4012"));
  });
  EXPECT_EQ(n.stato, einvoice::StatoFileFatturaPA::NonValido);
  EXPECT_TRUE(n.report.contains(QStringLiteral("- CAP: il valore 4012 non è valido"))) << n.report.toStdString();
  EXPECT_FALSE(n.report.contains(QStringLiteral("atomic type")));
}

TEST(ReportValidazione, RiscritturaDeiMessaggi) {
  const QStringList righe{
      QStringLiteral("/a/IT1_00001.xml:12.0: Element 'CAP': [facet 'pattern'] The value '4012' is not accepted by the pattern "
                     "'[0-9][0-9][0-9][0-9][0-9]'."),
      QStringLiteral("/a/IT1_00001.xml:12.0: Element 'CAP': '4012' is not a valid value of the atomic type 'CAPType'."),
      QStringLiteral("/a/IT1_00001.xml:12.0: Element 'CAP': [facet 'pattern'] The value '4012' is not accepted by the pattern "
                     "'[0-9][0-9][0-9][0-9][0-9]'."),
      QStringLiteral("/a/IT1_00001.xml:20.0: Element 'Numero': [facet 'pattern'] The value '' is not accepted by the pattern "
                     "'(\\p{IsBasicLatin}{1,20})'."),
      QStringLiteral("/a/IT1_00001.xml:30.0: Element '{http://x}Foo': This element is not expected."),
  };
  EXPECT_EQ(einvoice::ReportValidazioneFatturaPA(righe, false),
            QStringLiteral("- CAP: il valore 4012 non è valido\r\n"
                           "- NUMERO: il valore \" \" non è valido (\\p{IsBasicLatin}{1,20}).\r\n"
                           "Foo': This element is not expected."));
  const QString sviluppo = einvoice::ReportValidazioneFatturaPA(righe, true);
  EXPECT_TRUE(sviluppo.startsWith(QStringLiteral("*** DEBUGGING MODE ***\r\n\r\n")));
  EXPECT_TRUE(sviluppo.contains(QStringLiteral("non è valido [0-9][0-9][0-9][0-9][0-9].")));
}

TEST_P(Archivio, ProgressivoGiaAttribuitoDaAltraPostazione) {
  // A second workstation loaded its document while the first proposed the same
  // progressive; the first stores its file, the second is refused and the first
  // file stays as it was.
  const einvoice::DatiFatturaPA secondo = [&] {
    const qint64 altro = inserisci("FATTURE", {{"TIPODOCUMENTO", "Parcella emessa"}, {"NUMDOCUMENTO", 8}, {"DATA", QDate(2021, 3, 16)},
                                              {"CODICECLIENTE", 500}, {"OGGETTO", "Collaudo"}, {"TOTALEDOCUMENTO", 122.0},
                                              {"NETTOAPAGARE", 122.0}, {"VXML", "1.3.1"}});
    riga(1, "Collaudo statico", 100, 0, 100, "22", false, altro);
    inserisci("RIEPILOGOIVA", {{"CODPARCELLA", altro}, {"CODICEIVA", "22"}, {"PERCENTUALE", 22.0}, {"IMPONIBILE", 100.0},
                               {"IMPORTOIVA", 22.0}});
    return carica(altro);
  }();
  const einvoice::EsitoArchiviazione primo = archivia(42);
  ASSERT_EQ(primo.stato, einvoice::StatoFileFatturaPA::Valido) << primo.report.toStdString();
  QFile f(primo.file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray contenuto = f.readAll();
  f.close();

  einvoice::ScelteFatturaPA s;
  s.progressivo = 42;
  xml::Documento doc;
  ASSERT_TRUE(einvoice::GeneraXMLFatturaPA(secondo, s, &doc));
  einvoice::RichiestaArchiviazione r;
  r.progressivo = 42;
  const einvoice::EsitoArchiviazione e = einvoice::ArchiviaFatturaPA(dati(), secondo, doc, r);
  EXPECT_EQ(e.stato, einvoice::StatoFileFatturaPA::NonCreato);
  EXPECT_TRUE(e.file.isEmpty());
  EXPECT_EQ(e.errore.toStdString(), "Il progressivo di invio 42 è già stato attribuito a un altro documento (forse da "
                                    "un'altra postazione): ripetere la creazione del file");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), contenuto);
  EXPECT_EQ(progressivoStudio(), 42);
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT PROGRESSIVOINVIO FROM FATTURE WHERE IDUNICO = ?"),
                       {secondo.documento.intero(QStringLiteral("IDUNICO"))}).toLongLong(), 0);
}

QUORLEN_SU_OGNI_MOTORE(Archivio);

}  // namespace
