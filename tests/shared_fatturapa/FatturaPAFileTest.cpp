/*
 * Covers the handling of electronic invoice files: which style sheet belongs to a date, how files
 * and attachments are named, and what happens when an invoice is shown. The first tests call plain
 * functions. The fixture then sets up temporary folders for the system data, the output and the
 * invoice, and replaces the message boxes and the opener of files with recorders. Each viewing
 * test writes an invoice, queues an answer if a question will come, calls the viewer, and checks
 * the files left on disk, the messages and the order in which things were opened.
 */
#include "shared/documenti/FatturaPAFile.h"

#include "platform/xml/Documento.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using shared::Pulsante;
using shared::RisponditoreMessaggi;

const QString kDatiSistema = QStringLiteral(QUORLEN_SOURCE_DIR "/data/system/fatturapa");
const QString kEsempi = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples");

QByteArray leggi(const QString& p) {
  // A file that cannot be opened gives an empty array, the same as an empty file, so the tests
  // that expect a file to be absent ask QFile::exists instead.
  QFile f(p);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool scrivi(const QString& p, const QByteArray& dati) {
  QFile f(p);
  // A short write counts as failure. The data is flushed and the file closed when f is destroyed
  // on return.
  return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}

TEST(FatturaPAFile, FoglioDiStilePerData) {
  struct Caso {
    QDate data;
    int tipo;
    const char* ufficiale;
    const char* sistema;
  };
  // The dates sit on both sides of each change: 31 December 2016 is the last day of v1.1, 1
  // January 2017 the first of v1.2, and 24 March 2017 the first of v1.2.1. The setting changes the
  // system sheet only for v1.2.1 here: 1 selects the variant with QX in its name, and 2 gives no
  // sheet at all.
  const QList<Caso> casi{
      {QDate(2016, 12, 31), 1, "fatturapa_v1.1.xsl", "fatturapa_v1.1.xsl"},
      {QDate(2017, 1, 1), 0, "fatturapa_v1.2.xsl", "fatturapa_v1.2.xsl"},
      {QDate(2017, 3, 23), 1, "fatturapa_v1.2.xsl", "fatturapa_v1.2.xsl"},
      {QDate(2017, 3, 24), 0, "fatturapa_v1.2.1.xsl", "fatturapa_v1.2.1.xsl"},
      {QDate(2021, 3, 15), 1, "fatturapa_v1.2.1.xsl", "fatturapa_v1.2.1 QX.xsl"},
      {QDate(2021, 3, 15), 2, "fatturapa_v1.2.1.xsl", ""},
  };
  for (const Caso& c : casi) {
    EXPECT_EQ(shared::FoglioStileFatturaPA(c.data), QString::fromUtf8(c.ufficiale)) << c.data.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(shared::FoglioStileSistemaFatturaPA(c.data, c.tipo), QString::fromUtf8(c.sistema))
        << c.data.toString(Qt::ISODate).toStdString() << " " << c.tipo;
  }
}

TEST(FatturaPAFile, NomeDelFileERecapitoDelCliente) {
  QTemporaryDir dir;
  const QString c = dir.path();
  const QString piva = QStringLiteral("01234567890");
  const QString cf = QStringLiteral("RSSMRA80A01H501U");
  // The tax code is preferred to the VAT number when both are given, and the progressive number is
  // padded to five digits.
  EXPECT_EQ(shared::NomeFileFatturaPA(c, QStringLiteral("7"), piva, cf), c + QStringLiteral("/ITRSSMRA80A01H501U_00007.xml"));
  EXPECT_EQ(shared::NomeFileFatturaPA(c, QStringLiteral("7"), piva, {}), c + QStringLiteral("/IT01234567890_00007.xml"));
  // Beyond 99999 the name still has five characters: the part above the last four digits becomes a
  // letter, with 10 as A. So 123456 splits into 12 and 3456 and gives C3456, and 359999 gives
  // Z9999, the last letter available.
  EXPECT_EQ(shared::NomeFileFatturaPA(c, QStringLiteral("123456"), piva, {}), c + QStringLiteral("/IT01234567890_C3456.xml"));
  EXPECT_EQ(shared::ProgressivoNomeFileFatturaPA(QStringLiteral("99999")), QStringLiteral("99999"));
  EXPECT_EQ(shared::ProgressivoNomeFileFatturaPA(QStringLiteral("100000")), QStringLiteral("A0000"));
  EXPECT_EQ(shared::ProgressivoNomeFileFatturaPA(QStringLiteral("359999")), QStringLiteral("Z9999"));
  // A file already saved under the VAT number and the unpadded progressive is found again and its
  // name kept, even though a tax code is now given and would lead to another name.
  ASSERT_TRUE(scrivi(c + QStringLiteral("/IT01234567890_7.xml"), "<a/>"));
  EXPECT_EQ(shared::NomeFileFatturaPA(c, QStringLiteral("7"), piva, cf), c + QStringLiteral("/IT01234567890_7.xml"));

  // The recipient type decides which field counts. PR needs the recipient code or the certified
  // mail address, PA needs the office code, and neither accepts the other's field. An empty type
  // fails even with every field filled in.
  EXPECT_TRUE(shared::VerificaDestinatarioFatturaPA(QStringLiteral("PR"), {}, QStringLiteral("ABC1234"), {}));
  EXPECT_TRUE(shared::VerificaDestinatarioFatturaPA(QStringLiteral("PR"), {}, {}, QStringLiteral("cliente@pec.it")));
  EXPECT_FALSE(shared::VerificaDestinatarioFatturaPA(QStringLiteral("PR"), QStringLiteral("UFXYZ1"), {}, {}));
  EXPECT_TRUE(shared::VerificaDestinatarioFatturaPA(QStringLiteral("PA"), QStringLiteral("UFXYZ1"), {}, {}));
  EXPECT_FALSE(shared::VerificaDestinatarioFatturaPA(QStringLiteral("PA"), {}, QStringLiteral("ABC1234"), QStringLiteral("a@pec.it")));
  EXPECT_FALSE(shared::VerificaDestinatarioFatturaPA({}, QStringLiteral("UFXYZ1"), QStringLiteral("ABC1234"), QStringLiteral("a@pec.it")));
}

TEST(FatturaPAFile, NomiDegliAllegati) {
  // Only the last part of a path is kept, whether it is divided by slashes, backslashes or a drive
  // letter. Control characters are dropped and the outer blanks trimmed, while inner blanks stay.
  // A name with nothing left, such as ".." or a bare folder, becomes empty. The split literal
  // keeps the b from being read as another hexadecimal digit of \x1f.
  const QList<QPair<const char*, const char*>> casi{
      {"Relazione.pdf", "Relazione.pdf"},  {"../../.config/autostart/x.desktop", "x.desktop"},
      {"C:\\Users\\a\\fattura.pdf", "fattura.pdf"}, {"D:foto.jpg", "foto.jpg"},
      {"a\x01\x1f" "b.pdf", "ab.pdf"},            {"..", ""},
      {"cartella/", ""},                           {"  spazi .pdf ", "spazi .pdf"},
  };
  for (const auto& [nome, atteso] : casi) EXPECT_EQ(shared::NomeAllegatoFatturaPA(QString::fromUtf8(nome)), QString::fromUtf8(atteso)) << nome;
}

// An official sample with two bodies: attachments in the first and in the second.
class Visualizzazione : public ::testing::Test {
 protected:
  void SetUp() override {
    // From here on message boxes are answered from a queue and recorded, so no test waits for a
    // user. The reset drops whatever an earlier test left behind.
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    // The paths are global, so they are saved before being replaced and TearDown can put them
    // back.
    precedenteSistema_ = shared::SystemPath;
    precedenteTemp_ = shared::TempPath;
    shared::SystemPath = sistema_.path();
    shared::TempPath = temp_.path();
    // QFile::copy does not create folders, so the destination must exist first. Working on a copy
    // lets a test delete a style sheet without touching the source tree.
    QDir().mkpath(shared::CartellaSistemaFatturaPA());
    for (const QString& f : QDir(kDatiSistema).entryList(QDir::Files))
      QFile::copy(kDatiSistema + QLatin1Char('/') + f, shared::CartellaSistemaFatturaPA() + QLatin1Char('/') + f);
    // Nothing is really opened: the path is noted and success reported, so aperti_ holds the files
    // in the order the viewer asked for them.
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti_ << u.toLocalFile();
      return true;
    });
    fattura_ = cartella_.filePath(QStringLiteral("IT01234567890_00042.xml"));
  }
  void TearDown() override {
    // The opener captures this fixture, so it must be removed before the fixture is destroyed.
    shared::ImpostaApritoreUrl(nullptr);
    shared::SystemPath = precedenteSistema_;
    shared::TempPath = precedenteTemp_;
    RisponditoreMessaggi::disattiva();
  }

  // FPA03 (two bodies) with attachments added to each body.
  void scriviFattura(const QList<QPair<QString, QByteArray>>& primo, const QList<QPair<QString, QByteArray>>& secondo = {}) {
    xml::Documento doc;
    // These assertions end only this helper and not the calling test.
    ASSERT_TRUE(doc.caricaFile(kEsempi + QStringLiteral("/IT01234567890_FPA03.xml")));
    const QList<xml::Nodo> corpi = doc.radice().figli(QStringLiteral("FatturaElettronicaBody"));
    ASSERT_EQ(corpi.size(), 2);
    for (int i = 0; i < 2; ++i) {
      xml::Nodo corpo = corpi[i];
      for (const auto& [nome, dati] : (i == 0 ? primo : secondo)) {
        xml::Nodo a = corpo.aggiungiFiglio(QStringLiteral("Allegati"));
        a.aggiungiFiglio(QStringLiteral("NomeAttachment"), nome);
        // Base64 broken into lines with CR LF, as the writer of the format produces it.
        QByteArray b64 = dati.toBase64();
        // The first break goes in after 76 characters. Each step is 78 because the two inserted
        // characters have lengthened the text: the next line begins at 78 and ends at 154. No
        // break is added at the very end.
        for (int p = 76; p < b64.size(); p += 78) b64.insert(p, "\r\n");
        a.aggiungiFiglio(QStringLiteral("Attachment"), QString::fromLatin1(b64));
      }
    }
    ASSERT_TRUE(doc.salva(fattura_));
  }

  // Where the attachments of the invoice land.
  QString allegato(const QString& nome) const { return temp_.filePath(QStringLiteral("Allegati/IT01234567890_00042/") + nome); }
  // Three separate folders show by location what each step wrote: the style sheets, the output of
  // the viewer, and the invoice with whatever is put beside it. They are deleted together with the
  // fixture.
  QTemporaryDir sistema_, temp_, cartella_;
  QString precedenteSistema_, precedenteTemp_;
  QString fattura_;
  QStringList aperti_;
};

TEST_F(Visualizzazione, SoloGliAllegatiDelPrimoCorpoConNomiSpogli) {
  // Large enough for the Base64 text to run over many lines, so decoding has to cope with the
  // breaks. The byte 0x7f is not something a text conversion would be expected to alter.
  const QByteArray pdf(5000, '\x7f');
  scriviFattura({{QStringLiteral("../../perizia.pdf"), pdf}, {QStringLiteral("C:\\tmp\\foto.jpg"), "JPEG"}},
                {{QStringLiteral("secondo.txt"), "no"}});
  // The list starts with an entry to prove that extraction appends to it and does not clear it.
  QStringList elenco{QStringLiteral("gia presente")};
  shared::EstraiAllegatiFatturaXML(fattura_, elenco);
  EXPECT_EQ(elenco, (QStringList{QStringLiteral("gia presente"), allegato(QStringLiteral("perizia.pdf")),
                                 allegato(QStringLiteral("foto.jpg"))}));
  EXPECT_EQ(leggi(allegato(QStringLiteral("perizia.pdf"))), pdf);
  EXPECT_EQ(leggi(allegato(QStringLiteral("foto.jpg"))), QByteArray("JPEG"));
  // Attachments of the second body are not extracted.
  EXPECT_FALSE(QFile::exists(allegato(QStringLiteral("secondo.txt"))));
  EXPECT_FALSE(QFile::exists(QDir(temp_.path()).absoluteFilePath(QStringLiteral("../../perizia.pdf"))));

  QStringList vuoto;
  // An invoice without attachments and a file that does not exist both leave the list empty.
  shared::EstraiAllegatiFatturaXML(kEsempi + QStringLiteral("/IT01234567890_FPA01.xml"), vuoto);
  shared::EstraiAllegatiFatturaXML(cartella_.filePath(QStringLiteral("manca.xml")), vuoto);
  EXPECT_TRUE(vuoto.isEmpty());
}

TEST_F(Visualizzazione, SenzaAllegatiSiApreLaVistaEIlFoglioStaAccantoAlFile) {
  scriviFattura({});
  shared::VisualizzaFatturaXML(fattura_, QDate(2021, 3, 15), 0);
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  const QString vista = temp_.filePath(QStringLiteral("IT01234567890_00042.html"));
  EXPECT_EQ(aperti_, QStringList{vista});
  // This heading shows that the style sheet was applied and the view is not just a copy of the
  // XML.
  EXPECT_TRUE(leggi(vista).contains("Riepilogo IVA"));
  // The sheet is also placed beside the invoice, under its official name.
  EXPECT_EQ(leggi(cartella_.filePath(QStringLiteral("fatturapa_v1.2.1.xsl"))),
            leggi(kDatiSistema + QStringLiteral("/fatturapa_v1.2.1.xsl")));
}

TEST_F(Visualizzazione, IlFoglioDelloStudioEIlFoglioGiaPresente) {
  scriviFattura({});
  shared::VisualizzaFatturaXML(fattura_, QDate(2021, 3, 15), 1);
  const QByteArray studio = leggi(kDatiSistema + QStringLiteral("/fatturapa_v1.2.1 QX.xsl"));
  // With setting 1 the content comes from the QX sheet, but the copy still bears the official
  // name.
  EXPECT_EQ(leggi(cartella_.filePath(QStringLiteral("fatturapa_v1.2.1.xsl"))), studio);
  // A sheet already beside the file stays as it is, whatever the setting says now.
  shared::VisualizzaFatturaXML(fattura_, QDate(2021, 3, 15), 0);
  EXPECT_EQ(leggi(cartella_.filePath(QStringLiteral("fatturapa_v1.2.1.xsl"))), studio);
  // Older invoices get the sheet of their date.
  shared::VisualizzaFatturaXML(fattura_, QDate(2016, 12, 31), 1);
  EXPECT_TRUE(QFile::exists(cartella_.filePath(QStringLiteral("fatturapa_v1.1.xsl"))));
  EXPECT_EQ(aperti_.size(), 3);
}

TEST_F(Visualizzazione, AllegatiRifiutatiVengonoEliminati) {
  scriviFattura({{QStringLiteral("perizia.pdf"), "PDF"}});
  // The answer must be queued before the call, because the question is asked and answered inside
  // it.
  RisponditoreMessaggi::accodaRisposta(Pulsante::No);
  shared::VisualizzaFatturaXML(fattura_, QDate(2021, 3, 15), 0);
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(RisponditoreMessaggi::mostrati()[0].testo,
            QStringLiteral("Nel file XML è presente un allegato alla fattura. Si desidera visualizzarlo?"));
  // No is the default button, so confirming without a choice does not open the attachments.
  EXPECT_EQ(RisponditoreMessaggi::mostrati()[0].predefinito, Pulsante::No);
  EXPECT_EQ(aperti_, QStringList{temp_.filePath(QStringLiteral("IT01234567890_00042.html"))});
  // The attachments are extracted before the question is asked, so a refusal has to remove them
  // again.
  EXPECT_FALSE(QFile::exists(allegato(QStringLiteral("perizia.pdf"))));
}

TEST_F(Visualizzazione, AllegatiAccettatiSiApronoDopoLaFattura) {
  scriviFattura({{QStringLiteral("perizia.pdf"), "PDF"}, {QStringLiteral("pianta.png"), "PNG"}});
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  shared::VisualizzaFatturaXML(fattura_, QDate(2021, 3, 15), 0);
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Nel file XML sono presenti 2 allegati alla fattura. Si desidera visualizzarli?")});
  // The reading view comes first, then the attachments in the order they have in the file.
  EXPECT_EQ(aperti_, (QStringList{temp_.filePath(QStringLiteral("IT01234567890_00042.html")), allegato(QStringLiteral("perizia.pdf")),
                                  allegato(QStringLiteral("pianta.png"))}));
}

// Names someone could predict: a link planted at an attachment's name, an
// attachment named like the reading view, no temporary folder at all.
TEST_F(Visualizzazione, NienteScrittoAttraversoUnCollegamento) {
  const QString bersaglio = cartella_.filePath(QStringLiteral("bersaglio"));
  ASSERT_TRUE(scrivi(bersaglio, "intatto"));
  // The name x is used only to obtain the attachment folder, which must exist before a link can be
  // created in it.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(allegato(QStringLiteral("x"))).absolutePath()));
  ASSERT_TRUE(QFile::link(bersaglio, allegato(QStringLiteral("perizia.pdf"))));
  // The second attachment has the same file name as the reading view. It lands in the attachment
  // folder of the invoice, so the two do not overwrite each other.
  scriviFattura({{QStringLiteral("perizia.pdf"), "PDF"}, {QStringLiteral("IT01234567890_00042.html"), "FINTA"}});
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  shared::VisualizzaFatturaXML(fattura_, QDate(2021, 3, 15), 0);
  EXPECT_EQ(leggi(bersaglio), QByteArray("intatto"));
  EXPECT_TRUE(leggi(temp_.filePath(QStringLiteral("IT01234567890_00042.html"))).contains("Riepilogo IVA"));
  // The attachment whose name was taken by the link is missing from the list: it was neither
  // written through the link nor opened.
  EXPECT_EQ(aperti_, (QStringList{temp_.filePath(QStringLiteral("IT01234567890_00042.html")),
                                  allegato(QStringLiteral("IT01234567890_00042.html"))}));

  // Without a temporary folder the extraction must stop with a message and leave the list empty.
  // TearDown restores the path.
  shared::TempPath.clear();
  // Clears the question recorded above, so that the text checked below can come only from the
  // extraction.
  RisponditoreMessaggi::azzera();
  QStringList elenco;
  shared::EstraiAllegatiFatturaXML(fattura_, elenco);
  EXPECT_TRUE(elenco.isEmpty());
  EXPECT_TRUE(RisponditoreMessaggi::testi().join(QString()).startsWith(QStringLiteral("Cartella dei file temporanei non impostata")));
}

TEST_F(Visualizzazione, FileMancanteOInsicuro) {
  shared::VisualizzaFatturaXML(cartella_.filePath(QStringLiteral("manca.xml")), QDate(2021, 3, 15), 0);
  // A missing file is passed over silently: no message and nothing opened.
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().isEmpty());
  EXPECT_TRUE(aperti_.isEmpty());

  // The document type declares an external entity that points to a local file. The reader must
  // refuse the whole document, report an error with the reason in its details, and open nothing.
  ASSERT_TRUE(scrivi(fattura_, "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>"));
  shared::VisualizzaFatturaXML(fattura_, QDate(2021, 3, 15), 0);
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(RisponditoreMessaggi::mostrati()[0].tipo, shared::TipoBox::Errore);
  EXPECT_TRUE(RisponditoreMessaggi::mostrati()[0].testo.startsWith(QStringLiteral("Impossibile leggere la fattura elettronica")));
  EXPECT_TRUE(RisponditoreMessaggi::mostrati()[0].dettagli.contains(QStringLiteral("per sicurezza non viene letto")));
  EXPECT_TRUE(aperti_.isEmpty());
}

TEST_F(Visualizzazione, SenzaFoglioSiApreIlFileXml) {
  scriviFattura({});
  // With the sheet gone from the system folder no view can be made, so the viewer opens the XML
  // file itself and places nothing beside it.
  QFile::remove(shared::CartellaSistemaFatturaPA() + QStringLiteral("/fatturapa_v1.2.1.xsl"));
  shared::VisualizzaFatturaXML(fattura_, QDate(2021, 3, 15), 0);
  EXPECT_EQ(aperti_, QStringList{fattura_});
  EXPECT_FALSE(QFile::exists(cartella_.filePath(QStringLiteral("fatturapa_v1.2.1.xsl"))));
}

}  // namespace
