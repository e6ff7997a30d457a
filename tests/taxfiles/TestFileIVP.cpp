// The IVP18 supply: the value rules, the tree compared element by element with
// hand-written documents, the agency's schema, and the file's name and message.
#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/xml/Documento.h"
#include "platform/xml/ErroreXml.h"
#include "platform/xml/Schema.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Archivi.h"
#include "support/TabelleSistema.h"
#include "taxfiles/FileIVP.h"
#include "taxfiles/LiquidazioneIVA.h"
#include "taxfiles/TestiComunicazioni.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using shared::RisponditoreMessaggi;
using taxfiles::LiquidazioneIVA;

// The macro has to expand to a string literal, because the compiler joins it to the path that
// follows.
const QString kSchemaIVP = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/agenzia/ivp18/ivp/2018/fornituraIvp_2018_v1.xsd");

// Every element and attribute as "path=text", in document order: two documents with
// the same list say the same thing, whatever their indentation.
void appiattisci(const xml::Nodo& n, const QString& percorso, QStringList* righe) {
  // An element with children gets no line of its own text, so the indentation between its children
  // never enters the comparison. Its name still shows in the path of everything below it.
  const QList<xml::Nodo> figli = n.figli();
  const QString qui = percorso + QLatin1Char('/') + n.nome();
  // Attributes are compared only if named in this list; namespace declarations, for instance, are
  // not. The communication gives "/iv:Fornitura/iv:Comunicazione@identificativo=00001".
  for (const char* a : {"identificativo"})
    if (n.haAttributo(QLatin1String(a))) righe->append(qui + QLatin1Char('@') + QLatin1String(a) + QLatin1Char('=') + n.attributo(QLatin1String(a)));
  if (figli.isEmpty()) righe->append(qui + QLatin1Char('=') + n.testo());
  for (const xml::Nodo& f : figli) appiattisci(f, qui, righe);
}
QStringList elementi(const xml::Documento& d) {
  QStringList r;
  appiattisci(d.radice(), {}, &r);
  return r;
}
// The expected text goes through the same parser and the same flattening as the produced document.
// EXPECT is used because a fatal ASSERT can't stand in a function that returns a value.
QStringList elementi(const char* atteso) {
  xml::Documento d;
  QString e;
  EXPECT_TRUE(d.caricaDati(QByteArray(atteso), &e)) << e.toStdString();
  return elementi(d);
}

// Complements the comparison of elements: that one proves the content, this one the order and the
// formats the schema demands. A failure prints all the schema's errors together with the document.
// The ASSERT leaves this function only, and the calling test goes on.
void valido(const xml::Documento& d) {
  xml::Schema s;
  QString e;
  ASSERT_TRUE(s.carica(kSchemaIVP, &e)) << e.toStdString();
  QList<xml::ErroreXml> errori;
  const bool ok = s.valida(d, &errori);
  QStringList t;
  for (const xml::ErroreXml& x : errori) t << x.testo();
  EXPECT_TRUE(ok) << t.join(QLatin1Char('\n')).toStdString() << "\n" << d.scrivi().toStdString();
}

TEST(ValoriIVP, ImportiDateETesti) {
  // The default locale belongs to the whole process, so it is kept here and put back after the
  // loop.
  const QLocale prima;
  // One locale writes decimals with a point, two with a comma. The results must be the same under
  // all three, since the separator belongs to the file format and not to the user's settings.
  for (const QLocale& l : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Italian)}) {
    QLocale::setDefault(l);
    SCOPED_TRACE(l.name().toStdString());
    EXPECT_EQ(taxfiles::ImportoXMLLiquidazione(1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(taxfiles::ImportoXMLLiquidazione(0.07), QStringLiteral("0,07"));
    // The double nearest to 5.005 lies slightly below it, so rounding the binary value would give
    // -5,00. The expected -5,01 needs rounding on the decimal value, with halves going away from
    // zero.
    EXPECT_EQ(taxfiles::ImportoXMLLiquidazione(-5.005), QStringLiteral("-5,01"));
    // The other format takes a point, with the same two decimals, also for whole amounts and zero.
    EXPECT_EQ(taxfiles::ImportoXMLDatiFatture(1092), QStringLiteral("1092.00"));
    EXPECT_EQ(taxfiles::ImportoXMLDatiFatture(0), QStringLiteral("0.00"));
  }
  QLocale::setDefault(prima);
  EXPECT_EQ(taxfiles::DataXMLLiquidazione(QDate(2020, 5, 4)), QStringLiteral("04052020"));
  // A null date gives an empty text, not a row of zeros.
  EXPECT_EQ(taxfiles::DataXMLLiquidazione({}), QString());
  EXPECT_EQ(taxfiles::DataXMLDatiFatture(QDate(2020, 5, 4)), QStringLiteral("2020-05-04"));
  EXPECT_EQ(taxfiles::BooleanoXMLLiquidazione(true), QStringLiteral("1"));
  EXPECT_EQ(taxfiles::CodiceFornituraIVP(QStringLiteral("2017")), QStringLiteral("IVP17"));
  EXPECT_EQ(taxfiles::CodiceFornituraIVP(QStringLiteral("2018")), QStringLiteral("IVP18"));
  // Years after 2018 keep the code IVP18; 2017 has its own.
  EXPECT_EQ(taxfiles::CodiceFornituraIVP(QStringLiteral("2024")), QStringLiteral("IVP18"));
}

TEST(ValoriIVP, PuliziaDeiTesti) {
  // A character that is removed leaves no blank, and blanks are not merged: in "Ωmega ✓ 5€" the
  // tick goes and the two blanks around it stay. The euro sign becomes "E", while "£" and "$" are
  // dropped. Capitals are made of a to z and of the Italian accented vowels; "ä" and "ñ" stay
  // small.
  struct Caso {
    const char* nome;
    const char* testo;
    const char* atteso;
  } casi[] = {
      {"maiuscole", "rssmra80a01h501u", "RSSMRA80A01H501U"},
      {"denominazione", "Alfa & Beta S.r.l. – sede: Roma", "ALFA & BETA S.R.L. - SEDE ROMA"},
      {"apostrofi e virgolette", "l’arte «nuova» `x`", "L'ARTE 'NUOVA' 'X'"},
      {"trattini tipografici", "a‐b‑c‒d–e—f", "A-B-C-D-E-F"},
      {"virgolette tipografiche", "‘a‚ “b” „c", "'A' 'B' 'C"},
      {"puntini", "ecc…", "ECC..."},
      {"fuori dal Latin-1", "Ωmega ✓ 5€ 😀fine", "MEGA  5E FINE"},
      {"la società dell'esempio", "Società «Alfa» & C. – n° 5: €10", "SOCIETÀ 'ALFA' & C. - N° 5 E10"},
      {"euro", "100 €", "100 E"},
      {"i diciotto tolti", "a!£$%=?ç§*@#][_:;<>b", "AB"},
      {"vocali accentate", "àèéìòù", "ÀÈÉÌÒÙ"},
      {"il resto com'è", "ä ñ 12/3-4.5,6", "ä ñ 12/3-4.5,6"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    // The literals are UTF-8 bytes, so both sides are decoded explicitly. The two cleaning
    // functions must agree on each case.
    EXPECT_EQ(taxfiles::PulisciTestoLiquidazione(QString::fromUtf8(k.testo)), QString::fromUtf8(k.atteso));
    EXPECT_EQ(taxfiles::PulisciTestoDatiFatture(QString::fromUtf8(k.testo)), QString::fromUtf8(k.atteso));
  }
}

// Gives each test a fresh settlement table on the session of the engine under test. A test fills
// it through riga or frontespizioSocieta, then hands tabella() to the functions that build the
// document or the file.
class FileIVP : public testsupport::ProvaSuMotore {
 protected:
  void SetUp() override {
    ProvaSuMotore::SetUp();
    // A fatal failure or a skip in the base SetUp returns from that function only. Without this
    // check the table would be created on a session that may not be there.
    if (HasFatalFailure() || IsSkipped()) return;
    l = std::make_unique<LiquidazioneIVA>(sessione());
    QString e;
    ASSERT_TRUE(l->crea(&e)) << e.toStdString();
  }
  void TearDown() override {
    // The object was built on the session, so it goes before the base class takes its own things
    // down. If SetUp stopped early the pointer is null and reset does nothing.
    l.reset();
    ProvaSuMotore::TearDown();
  }
  // Appends one row and posts it, which leaves it as the current one; the tests rely on this when
  // they call edit() right after. Its ASSERTs end only this helper, so a test has to wrap the call
  // to stop on a failure.
  void riga(std::initializer_list<std::pair<const char*, QVariant>> campi) {
    db::Table& t = l->tabella();
    ASSERT_TRUE(t.append());
    for (const auto& [campo, valore] : campi) t.setValue(QLatin1String(campo), valore);
    QString e;
    ASSERT_TRUE(t.post(&e)) << e.toStdString();
  }
  // The first row serves twice: it carries the front page and the first module. The amounts agree
  // with each other: 308 - 41.80 = 266.20 of tax due, and 2.66 of interest gives 268.86 to pay.
  // The intermediary's code, commitment and date are filled in even when the flag is false, and
  // the declarant's code is in small letters to show that the document raises it.
  void frontespizioSocieta(bool intermediario) {
    riga({{"CONTRIBUENTE-CODFIS", QStringLiteral("01234567890")}, {"CONTRIBUENTE-PIVA", QStringLiteral("01234567890")},
          {"CONTRIBUENTE-NATURA", QStringLiteral("G")}, {"ANNOIMPOSTA", QStringLiteral("2020")},
          {"DICHIARANTE-CODFIS", QStringLiteral("rssmra80a01h501u")}, {"DICHIARANTE-CARICA", QStringLiteral("1")},
          {"INTERMEDIARIO", intermediario}, {"INTERMEDIARIO-IMPEGNO", QStringLiteral("1")},
          {"INTERMEDIARIO-DATAIMPEGNO", QDate(2020, 7, 20)}, {"INTERMEDIARIO-CODFIS", QStringLiteral("98765432109")},
          {"TRIMESTRE", QStringLiteral("2")}, {"TOTOPERAZIONIATTIVE", 2400.0}, {"TOTOPERAZIONIPASSIVE", 250.0},
          {"IVAESIGIBILE", 308.0}, {"IVADETRATTA", 41.8}, {"IVADOVUTA", 266.2}, {"INTERESSIDOVUTI", 2.66},
          {"IMPORTODAVERSARE", 268.86}, {"SUBFORNITURA", false}, {"METODO", 1}});
  }
  std::unique_ptr<LiquidazioneIVA> l;
};

TEST_P(FileIVP, TrimestreConDichiaranteEIntermediario) {
  ASSERT_NO_FATAL_FAILURE(frontespizioSocieta(true));
  // The flag asks for the quarterly form, with Trimestre in the module; false asks for the monthly
  // one, with Mese.
  const xml::Documento d = taxfiles::DocumentoIVP(l->tabella(), true, QStringLiteral("11223344556"));
  // The declarant appears twice, in the heading and on the front page. The row also holds METODO 1
  // with no advance, and SUBFORNITURA false: neither gets an element.
  EXPECT_EQ(elementi(d), elementi(R"(<iv:Fornitura xmlns:ds="http://www.w3.org/2000/09/xmldsig#"
      xmlns:iv="urn:www.agenziaentrate.gov.it:specificheTecniche:sco:ivp">
  <iv:Intestazione>
    <iv:CodiceFornitura>IVP18</iv:CodiceFornitura>
    <iv:CodiceFiscaleDichiarante>RSSMRA80A01H501U</iv:CodiceFiscaleDichiarante>
    <iv:CodiceCarica>1</iv:CodiceCarica>
  </iv:Intestazione>
  <iv:Comunicazione identificativo="00001">
    <iv:Frontespizio>
      <iv:CodiceFiscale>01234567890</iv:CodiceFiscale>
      <iv:AnnoImposta>2020</iv:AnnoImposta>
      <iv:PartitaIVA>01234567890</iv:PartitaIVA>
      <iv:CFDichiarante>RSSMRA80A01H501U</iv:CFDichiarante>
      <iv:CodiceCaricaDichiarante>1</iv:CodiceCaricaDichiarante>
      <iv:FirmaDichiarazione>1</iv:FirmaDichiarazione>
      <iv:CFIntermediario>98765432109</iv:CFIntermediario>
      <iv:ImpegnoPresentazione>1</iv:ImpegnoPresentazione>
      <iv:DataImpegno>20072020</iv:DataImpegno>
      <iv:FirmaIntermediario>1</iv:FirmaIntermediario>
      <iv:IdentificativoProdSoftware>11223344556</iv:IdentificativoProdSoftware>
    </iv:Frontespizio>
    <iv:DatiContabili>
      <iv:Modulo>
        <iv:NumeroModulo>1</iv:NumeroModulo>
        <iv:Trimestre>2</iv:Trimestre>
        <iv:TotaleOperazioniAttive>2400,00</iv:TotaleOperazioniAttive>
        <iv:TotaleOperazioniPassive>250,00</iv:TotaleOperazioniPassive>
        <iv:IvaEsigibile>308,00</iv:IvaEsigibile>
        <iv:IvaDetratta>41,80</iv:IvaDetratta>
        <iv:IvaDovuta>266,20</iv:IvaDovuta>
        <iv:InteressiDovuti>2,66</iv:InteressiDovuti>
        <iv:ImportoDaVersare>268,86</iv:ImportoDaVersare>
      </iv:Modulo>
    </iv:DatiContabili>
  </iv:Comunicazione>
</iv:Fornitura>)"));
  valido(d);
}

// Monthly modules carry "Mese" without a leading zero; an intermediary's code left in
// the box after unticking it is no transmission by him; no producer code, no element.
TEST_P(FileIVP, MesiSenzaIntermediario) {
  ASSERT_NO_FATAL_FAILURE(frontespizioSocieta(false));
  // These rows also have TRIMESTRE filled in, which the monthly form must leave out.
  for (const char* m : {"5", "6"}) riga({{"MESE", QLatin1String(m)}, {"TRIMESTRE", QStringLiteral("2")}, {"IVACREDITO", 10.5},
                                       {"IMPORTOACREDITO", -10.5}, {"ACCONTO", 7.0}, {"METODO", 2}});
  // The helper made the first row without a month, so it becomes April here and the modules run 4,
  // 5, 6. first() has to come before edit(), which works on the current row.
  ASSERT_TRUE(l->tabella().first() && l->tabella().edit());
  l->tabella().setValue(QStringLiteral("MESE"), QStringLiteral("4"));
  ASSERT_TRUE(l->tabella().post());
  const xml::Documento d = taxfiles::DocumentoIVP(l->tabella(), false, QString());
  const QStringList e = elementi(d);
  const QString f = QStringLiteral("/iv:Fornitura/iv:Comunicazione/iv:Frontespizio/");
  EXPECT_FALSE(e.join(QLatin1Char('\n')).contains(QStringLiteral("Intermediario"))) << e.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(e.join(QLatin1Char('\n')).contains(QStringLiteral("IdentificativoProdSoftware")));
  const QString m = QStringLiteral("/iv:Fornitura/iv:Comunicazione/iv:DatiContabili/iv:Modulo/");
  // The equals sign in the filter ties it to the whole element name, and comparing the list checks
  // the order of the months as well.
  EXPECT_EQ(e.filter(m + QStringLiteral("iv:Mese=")),
            (QStringList{m + QStringLiteral("iv:Mese=4"), m + QStringLiteral("iv:Mese=5"), m + QStringLiteral("iv:Mese=6")}));
  EXPECT_TRUE(e.filter(m + QStringLiteral("iv:Trimestre")).isEmpty());
  EXPECT_EQ(e.filter(m + QStringLiteral("iv:NumeroModulo=")).size(), 3);
  // The later months: method before advance, the credit as a positive amount.
  EXPECT_EQ(e.filter(m + QStringLiteral("iv:Metodo=2")).size(), 2);
  EXPECT_EQ(e.filter(m + QStringLiteral("iv:Acconto=7,00")).size(), 2);
  // IMPORTOACREDITO is stored as -10.5: the sign marks a credit in the table, while the element's
  // name already says so in the file.
  EXPECT_EQ(e.filter(m + QStringLiteral("iv:ImportoACredito=10,50")).size(), 2);
  // Building the document goes through all three rows, and the cursor must end on the first, where
  // the post above left it.
  EXPECT_EQ(l->tabella().recNo(), 0);
  valido(d);
}

// The fifth quarter carries tax credits and the balance only for a subcontractor.
TEST_P(FileIVP, QuintoTrimestre) {
  ASSERT_NO_FATAL_FAILURE(frontespizioSocieta(false));
  ASSERT_TRUE(l->tabella().edit());
  l->tabella().setValue(QStringLiteral("TRIMESTRE"), QStringLiteral("5"));
  l->tabella().setValue(QStringLiteral("CREDITIIMPOSTA"), 5.0);
  ASSERT_TRUE(l->tabella().post());
  for (const bool sub : {false, true}) {
    SCOPED_TRACE(sub ? "subfornitore" : "senza subfornitura");
    ASSERT_TRUE(l->tabella().edit());
    l->tabella().setValue(QStringLiteral("SUBFORNITURA"), sub);
    ASSERT_TRUE(l->tabella().post());
    const xml::Documento d = taxfiles::DocumentoIVP(l->tabella(), true, QString());
    const QString t = elementi(d).join(QLatin1Char('\n'));
    // With sub false the row still holds 5.00 of credits and 268.86 to pay, so their absence comes
    // from the flag and not from empty fields.
    EXPECT_EQ(t.contains(QStringLiteral("iv:CreditiImposta=5,00")), sub);
    EXPECT_EQ(t.contains(QStringLiteral("iv:ImportoDaVersare=268,86")), sub);
    EXPECT_EQ(t.contains(QStringLiteral("iv:Subfornitura=1")), sub);
    EXPECT_TRUE(t.contains(QStringLiteral("iv:Trimestre=5")));
    // Both forms must satisfy the schema, the one without a balance included.
    valido(d);
  }
}

// Written into the temporary folder on 4 March for the fourth quarter: its name ends
// "_LI_03044.xml", the producer's code comes from the setting, the user is told.
TEST_P(FileIVP, FileNellaCartellaTemporanea) {
  ASSERT_NO_FATAL_FAILURE(frontespizioSocieta(true));
  ASSERT_TRUE(l->tabella().edit());
  l->tabella().setValue(QStringLiteral("TRIMESTRE"), QStringLiteral("4"));
  ASSERT_TRUE(l->tabella().post());
  QTemporaryDir cartella;
  // These paths are globals of the whole program; the old values are kept for the end of the test,
  // so that later tests and engines find them unchanged.
  const QString tempPrima = shared::TempPath, sistemaPrima = shared::SystemPath;
  shared::TempPath = cartella.path();
  // The schemas the file is checked against are those the build puts in the system folder.
  shared::SystemPath = QFileInfo(testsupport::fileSistemaFabbrica()).absolutePath();
  shared::ImpostaOggi(QDate(2021, 3, 4));
  // CreaFileIVP takes no producer code as an argument, unlike DocumentoIVP, so the setting is the
  // way to supply it.
  ASSERT_TRUE(settings::scrivi(settings::Chiave::CodiceFiscaleProduttore, QStringLiteral("11223344556")));
  // Runs one creation with the message boxes answered by the responder. The answers are queued
  // before the call because the question comes up during it, and clearing first means that
  // messaggi holds the texts of this run alone.
  const auto crea = [&](std::initializer_list<shared::Pulsante> risposte, QStringList* messaggi) {
    RisponditoreMessaggi::attiva();
    RisponditoreMessaggi::azzera();
    for (shared::Pulsante r : risposte) RisponditoreMessaggi::accodaRisposta(r);
    const QString f = taxfiles::CreaFileIVP(l->tabella(), true);
    *messaggi = RisponditoreMessaggi::testi();
    RisponditoreMessaggi::disattiva();
    return f;
  };
  QStringList messaggi;
  const QString file = crea({}, &messaggi);
  // The message shows the folder with the platform's separators and a final one, which
  // cartella.path() does not have.
  const QString creato = QStringLiteral(" è stato creato in ") + QDir::toNativeSeparators(cartella.path() + QLatin1Char('/')) +
                         QLatin1Char('.');
  // In 03044 the month 03 and the day 04 are followed by the quarter, 4.
  EXPECT_EQ(file, cartella.filePath(QStringLiteral("IT01234567890_LI_03044.xml")));
  EXPECT_EQ(messaggi, QStringList{QStringLiteral("Il file IT01234567890_LI_03044.xml") + creato});
  xml::Documento letto;
  ASSERT_TRUE(letto.caricaFile(file));
  // Reads the file back from disk, so what is checked is what was written and not a document in
  // memory.
  EXPECT_TRUE(elementi(letto).contains(
      QStringLiteral("/iv:Fornitura/iv:Comunicazione/iv:Frontespizio/iv:IdentificativoProdSoftware=11223344556")));
  valido(letto);

  // A second file the same day: asked; No keeps the first and names the second apart.
  const QString secondo = crea({}, &messaggi);
  // With no answer queued the question counts as a No. The second name changes the first digit
  // after "_LI_" from 0 to 2, and the rest stays.
  EXPECT_EQ(messaggi, (QStringList{QStringLiteral("Il file IT01234567890_LI_03044.xml esiste già. Sostituirlo?"),
                                   QStringLiteral("Il file IT01234567890_LI_23044.xml") + creato}));
  EXPECT_EQ(secondo, cartella.filePath(QStringLiteral("IT01234567890_LI_23044.xml")));
  EXPECT_TRUE(QFileInfo::exists(file));
  ASSERT_TRUE(letto.caricaFile(secondo));
  valido(letto);
  // Yes writes it over the first.
  EXPECT_EQ(crea({shared::Pulsante::Yes}, &messaggi), file);

  // A taxpayer's code the agency's schema refuses: no file, and the element named.
  ASSERT_TRUE(l->tabella().edit());
  // Only the tax code changes, not the VAT number, and the name in the message follows it: IT0123.
  l->tabella().setValue(QStringLiteral("CONTRIBUENTE-CODFIS"), QStringLiteral("0123"));
  ASSERT_TRUE(l->tabella().post());
  EXPECT_TRUE(crea({}, &messaggi).isEmpty());
  // One message: no file has the new name yet, so the question about replacing is not asked. The
  // ASSERT protects the at(0) calls below.
  ASSERT_EQ(messaggi.size(), 1);
  EXPECT_TRUE(messaggi.at(0).startsWith(QStringLiteral("Il file IT0123_LI_03044.xml non è stato creato"))) << messaggi.at(0).toStdString();
  EXPECT_TRUE(messaggi.at(0).contains(QStringLiteral("Elemento CodiceFiscale: "))) << messaggi.at(0).toStdString();
  // The refused document must not stay in the folder under its final name.
  EXPECT_FALSE(QFileInfo::exists(cartella.filePath(QStringLiteral("IT0123_LI_03044.xml"))));

  settings::scrivi(settings::Chiave::CodiceFiscaleProduttore, QString());
  shared::ImpostaOggi({});
  shared::TempPath = tempPrima;
  shared::SystemPath = sistemaPrima;
}

// Tests written with TEST_P run only once they are instantiated with parameters, so without this
// line none of the FileIVP tests would be executed.
QUORLEN_SU_OGNI_MOTORE(FileIVP);

}  // namespace
