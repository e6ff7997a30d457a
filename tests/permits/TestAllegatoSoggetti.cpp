// The subjects annex page by page, on archives of both engines: which subjects each
// page takes and in which slot, the header and the signatory, the Lazio boxes in their
// irregular orders, the company with its representative and registrations, and the
// subjects a family's template has no field for.
#include "ArchivioPratiche.h"
#include "permits/AllegatoSCIAAlternativa.h"
#include "permits/AllegatoSoggetti.h"
#include "permits/TitoliModelli.h"

#include <QRegularExpression>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;

namespace {

class Allegato : public prova::ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    AzzeraRigheMancanti();
    id = pratica(0, QStringLiteral("Ampliamento"));
    esegui(QStringLiteral("UPDATE PRATICHE SET UFFICIOTECNICOCOMUNE = 'Firenze', UFFICIOTECNICOPEC = 'suap@pec.fi.it', "
                          "COMUNEIMMOBILE = 'Prato' WHERE IDUNICO = ?"),
           {id});
  }
  void persona(qint64 codice, std::initializer_list<std::pair<const char*, QVariant>> campi, const char* natura = "PERSONA FISICA") {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA) VALUES (?, ?)"), {codice, QString::fromLatin1(natura)});
    for (const auto& [campo, v] : campi)
      esegui(QStringLiteral("UPDATE SOGGETTI SET %1 = ? WHERE CODICE = ?").arg(db::nomeSql(QLatin1String(campo))), {v, codice});
  }
  // An applicant (a party) with a name, signing or not.
  void richiedente(qint64 codice, const char* cognome, int ordine, bool firma = false, const char* residenza = "Siena") {
    persona(codice, {{"COGNOME-RAGSOC", cognome}, {"NOME", "Anna"}, {"LDIRES", residenza}});
    const qint64 p = parte(id, codice, ordine);
    esegui(QStringLiteral("UPDATE PARTI SET FIRMATARIO = ? WHERE IDUNICO = ?"), {firma, p});
  }
  void ruolo(const char* campo, qint64 codice) {
    esegui(QStringLiteral("UPDATE PRATICHE SET %1 = ? WHERE IDUNICO = ?").arg(QLatin1String(campo)), {QString::number(codice), id});
  }

  struct Pagina {
    QString documento;
    QStringList righe;  // key|title|value of the rows titled in the family
  };
  // Runs the annex for a family with the per-page counts; the subjects list is kept.
  std::vector<Pagina> allegato(int famiglia, int richiedenti, int imprese, bool nuovaLista = true, bool alternativa = false) {
    db::Table pratiche;
    apri(pratiche, "PRATICHE");
    EXPECT_TRUE(pratiche.locate(QStringLiteral("IDUNICO"), {id}));
    if (nuovaLista) {
      EXPECT_TRUE(CreaSoggettiPratica(pratiche, soggetti));
    }
    Campi campi;
    ContestoModello c;
    c.pratiche = &pratiche;
    c.campi = &campi;
    c.soggetti = &soggetti;
    c.famiglia = famiglia;
    c.regione = CodiciFamiglia()[std::size_t(famiglia)];
    c.conteggi = {richiedenti, imprese, 0, 0};
    c.titoloDocumento = QStringLiteral("Richiesta di permesso di costruire");
    std::vector<Pagina> pagine;
    c.salvaPagina = [&](const QString&, const QString& documento) {
      Pagina p{documento, {}};
      for (const RigaCampi& x : campi.righe())
        if (const QString& t = x.titoli[std::size_t(famiglia)]; !t.isEmpty())
          p.righe << x.campo + QLatin1Char('|') + t + QLatin1Char('|') + x.valore;
      pagine.push_back(p);
      return QString();
    };
    if (alternativa) {
      StampaAllegatoSoggettiSCIAAlternativa(c);
    } else {
      StampaAllegatoSoggetti(c);
    }
    EXPECT_EQ(campi.numeroRighe(), 0);
    EXPECT_EQ(RigheMancanti(), QStringList());
    return pagine;
  }
  static QStringList valori(const Pagina& p, const QString& chiave) {
    QStringList r;
    for (const QString& x : p.righe)
      if (x.section(QLatin1Char('|'), 0, 0) == chiave) r << x.section(QLatin1Char('|'), 2);
    return r;
  }
  static QStringList titolo(const Pagina& p, const QString& t) {
    QStringList r;
    for (const QString& x : p.righe)
      if (x.section(QLatin1Char('|'), 1, 1) == t) r << x.section(QLatin1Char('|'), 2);
    return r;
  }
  qint64 id = 0;
  SoggettiPratica soggetti;
};

TEST_P(Allegato, CicloDellePagine) {
  // Five applicants at three per page: slots 1, 2, 3, then 1, 2.
  for (int i = 1; i <= 5; ++i) richiedente(10 + i, QByteArray("Rich" + QByteArray::number(i)).constData(), i);
  std::vector<Pagina> p = allegato(TOS, 3, 3);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].documento, QStringLiteral("Richiesta di permesso di costruire (Soggetti 1)"));
  EXPECT_EQ(p[1].documento, QStringLiteral("Richiesta di permesso di costruire (Soggetti 2)"));
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_2")), QStringList{"RICH1 ANNA"});
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_15")), QStringList{"RICH2 ANNA"});
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_28")), QStringList{"RICH3 ANNA"});
  EXPECT_EQ(titolo(p[1], QStringLiteral("TESTO_2")), QStringList{"RICH4 ANNA"});
  EXPECT_EQ(titolo(p[1], QStringLiteral("TESTO_15")), QStringList{"RICH5 ANNA"});
  EXPECT_TRUE(titolo(p[1], QStringLiteral("TESTO_28")).isEmpty());
  // Every page has the office; the rows of one page only.
  EXPECT_EQ(titolo(p[1], QStringLiteral("TESTO_1")), QStringList{"FIRENZE"});
  // A second run on the same list has nobody left.
  EXPECT_TRUE(allegato(TOS, 3, 3, false).empty());

  // Sicily has one applicant slot: a page each.
  EXPECT_EQ(allegato(SIC, 3, 3).size(), 5u);
  // Nobody: no page; in Friuli one empty page.
  esegui(QStringLiteral("DELETE FROM PARTI WHERE IDPRATICA = ?"), {id});
  EXPECT_TRUE(allegato(TOS, 3, 3).empty());
  p = allegato(FVG, 1, 1);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].righe, QStringList());
  EXPECT_EQ(p[0].documento, QStringLiteral("Richiesta di permesso di costruire (Soggetti 1)"));
}

TEST_P(Allegato, UnoPerPaginaConProfessionistiEImpresa) {
  richiedente(11, "Primo", 1, true, "Arezzo");
  persona(20, {{"COGNOME-RAGSOC", "Progetti"}, {"NOME", "Pia"}});
  persona(21, {{"COGNOME-RAGSOC", "Diretti"}, {"NOME", "Dino"}});
  persona(22, {{"COGNOME-RAGSOC", "Sicuri"}, {"NOME", "Sara"}});
  persona(23, {{"COGNOME-RAGSOC", "Esecutivi"}, {"NOME", "Ezio"}});
  persona(24, {{"COGNOME-RAGSOC", "Edil Srl"}, {"CASSAEDILESEDE", "Pescara"}, {"CASSAEDILECODICECASSA", "PE01"}}, "SRL");
  ruolo("PROGETTISTAARCHITETTONICO", 20);
  ruolo("DLARCHITETTONICO", 21);
  ruolo("COORDINATORE494PROG", 22);
  ruolo("COORDINATORE494ESEC", 23);
  ruolo("IDIMPRESA", 24);
  const std::vector<Pagina> p = allegato(ABR, 1, 1);
  ASSERT_EQ(p.size(), 2u);
  const QString pagina1 = p[0].righe.join(QLatin1Char('\n'));
  for (const char* k : {"SOGGETTI_NOMINATIVO1|TESTO_4|PRIMO ANNA", "PROG_OPERE_ARCH_NOMINATIVO|?|PROGETTI PIA",
                        "DIR_OPERE_ARCH_NOMINATIVO|?|DIRETTI DINO", "ALTRI_TEC_NOMINATIVO|?|SICURI SARA",
                        "ALTRI_TEC_INCARICO|TESTO_123|SICUREZZA IN FASE DI PROGETTAZIONE", "IMPRESA_RAGSOC|TESTO_162|EDIL SRL",
                        "IMPRESACASSAEDILE_CHECK|?|Yes", "IMPRESA_CASSAEDILECODICECASSA|?|PE01"})
    EXPECT_TRUE(p[0].righe.contains(QLatin1String(k))) << k << "\n" << pagina1.toStdString();
  EXPECT_FALSE(pagina1.contains(QStringLiteral("INPS"))) << "a group without its office is left out";
  EXPECT_FALSE(pagina1.contains(QStringLiteral("INAIL")));
  // Page 2: the coordinator of role 10 alone, with the header and the signatory.
  QStringList soggetti2 = p[1].righe.filter(QRegularExpression(QStringLiteral("^(SOGGETTI_|PROG_|DIR_|ALTRI_|IMPRESA)")));
  EXPECT_EQ(soggetti2.filter(QStringLiteral("NOMINATIVO")), QStringList{"ALTRI_TEC_NOMINATIVO|?|ESECUTIVI EZIO"});
  EXPECT_EQ(titolo(p[1], QStringLiteral("TESTO_197")), QStringList{"AREZZO, li 15 marzo 2021"});
  EXPECT_EQ(titolo(p[1], QStringLiteral("TESTO_196")), QStringList{"AREZZO"});
  EXPECT_EQ(titolo(p[1], QStringLiteral("TESTO_195")), QStringList{"15 marzo 2021"});
}

TEST_P(Allegato, FirmatarioEIntestazione) {
  // Two applicants, the second signs: every page uses the second's town, chosen once.
  richiedente(11, "Primo", 1, false, "Arezzo");
  richiedente(12, "Secondo", 2, true, "Lucca");
  esegui(QStringLiteral("UPDATE PRATICHE SET UFFICIOTECNICOCOMUNE = '' WHERE IDUNICO = ?"), {id});
  std::vector<Pagina> p = allegato(UMB, 1, 1);
  ASSERT_EQ(p.size(), 2u);
  for (const Pagina& x : p) {
    EXPECT_EQ(titolo(x, QStringLiteral("TESTO_194")), QStringList{"LUCCA, li 15 marzo 2021"});
    // The office's municipality (the property's, none recorded), then the signatory's place, as written.
    EXPECT_EQ(titolo(x, QStringLiteral("TESTO_195")), (QStringList{"PRATO", "LUCCA"}));
    EXPECT_EQ(titolo(x, QStringLiteral("TESTO_197")), QStringList{"SUAP@PEC.FI.IT"});
    EXPECT_EQ(titolo(x, QStringLiteral("TESTO_203")), QStringList{"15 marzo 2021"});
  }
  p = allegato(LOM, 1, 1);
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_1")), QStringList{"SECONDO ANNA"});
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_3")), QStringList{"20210315"});
  p = allegato(SIC, 1, 1);
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_189")), QStringList{"15032021"});
  // A company signs with its seat's town.
  esegui(QStringLiteral("UPDATE SOGGETTI SET NATURA = 'SRL', LSEDELEG = 'Grosseto' WHERE CODICE = 12"));
  p = allegato(SIC, 1, 1);
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_190")), QStringList{"GROSSETO"});
  // No applicant: the header without the signatory.
  esegui(QStringLiteral("DELETE FROM PARTI WHERE IDPRATICA = ?"), {id});
  persona(20, {{"COGNOME-RAGSOC", "Progetti"}});
  ruolo("PROGETTISTAARCHITETTONICO", 20);
  p = allegato(UMB, 1, 1);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_195")), QStringList{"PRATO"});
  EXPECT_TRUE(titolo(p[0], QStringLiteral("TESTO_194")).isEmpty());
}

TEST_P(Allegato, CaselleDelLazioEImprese) {
  // The architectural designer's code in Lazio: box "110" for the tenth character.
  persona(20, {{"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"}, {"CODFIS", "RSSMRA80A01H501U"}});
  ruolo("PROGETTISTAARCHITETTONICO", 20);
  // Three companies; the third's representative has the code A to P.
  persona(30, {{"COGNOME-RAGSOC", "Uno Srl"}}, "SRL");
  persona(31, {{"COGNOME-RAGSOC", "Due Srl"}}, "SRL");
  persona(32, {{"COGNOME-RAGSOC", "Tre Srl"}, {"IDLEGALE", 33}}, "SRL");
  persona(33, {{"COGNOME-RAGSOC", "Legale"}, {"NOME", "Lia"}, {"CODFIS", "ABCDEFGHIJKLMNOP"}, {"PEC", "lia@pec.it"},
               {"EMAIL1", "lia@example.com"}});
  ruolo("IDIMPRESA", 30);
  esegui(QStringLiteral("UPDATE PRATICHE SET IDIMPRESEAGGIUNTIVE = '31;32' WHERE IDUNICO = ?"), {id});
  std::vector<Pagina> p = allegato(LAZ, 3, 3);
  ASSERT_EQ(p.size(), 1u);
  QStringList architetto, legale;
  for (const QString& r : p[0].righe) {
    if (r.section(QLatin1Char('|'), 1, 1).startsWith(QStringLiteral("310_lblC"))) architetto << r.section(QLatin1Char('|'), 1);
    if (r.section(QLatin1Char('|'), 1, 1).startsWith(QStringLiteral("648_lblC"))) legale << r.section(QLatin1Char('|'), 1);
  }
  QStringList atteso;
  const QString cf = QStringLiteral("RSSMRA80A01H501U");
  for (int i = 1; i <= 16; ++i) atteso << QStringLiteral("310_lblC%1|%2").arg(i == 10 ? 110 : i).arg(cf[i - 1]);
  EXPECT_EQ(architetto, atteso);
  atteso.clear();
  for (int i = 1; i <= 16; ++i) atteso << QStringLiteral("648_lblC%1|%2").arg(i == 7 ? 17 : i).arg(QChar(u'A' + i - 1));
  EXPECT_EQ(legale, atteso);
  EXPECT_EQ(valori(p[0], QStringLiteral("PROG_OPERE_ARCH_CHECK")), QStringList()) << "the designer does not direct";

  // The director's run and a designer who also directs: the director writes nothing, both are marked.
  esegui(QStringLiteral("UPDATE PRATICHE SET DLARCHITETTONICO = '20' WHERE IDUNICO = ?"), {id});
  p = allegato(LAZ, 3, 3);
  EXPECT_EQ(titolo(p[0], QStringLiteral("308_chk")), QStringList{"On"});
  EXPECT_TRUE(p[0].righe.filter(QStringLiteral("DIR_OPERE_ARCH_")).isEmpty());
  EXPECT_EQ(soggetti.primoDelRuolo(4)->stampato, 1);
  persona(21, {{"COGNOME-RAGSOC", "Verdi"}, {"CODFIS", "VRDLGU70A01H501A"}});
  ruolo("DLARCHITETTONICO", 21);
  p = allegato(LAZ, 3, 3);
  QStringList direttore;
  for (const QString& r : p[0].righe)
    if (r.section(QLatin1Char('|'), 1, 1).startsWith(QStringLiteral("336_lblC"))) direttore << r.section(QLatin1Char('|'), 1, 1);
  EXPECT_EQ(direttore.join(QLatin1Char(',')), QStringLiteral("336_lblC1,336_lblC2,336_lblC3,336_lblC4,336_lblC5,336_lblC6,336_lblC7,"
                                                              "336_lblC8,336_lblC9,336_lblC10,336_lblC11,336_lblC13,336_lblC14,"
                                                              "336_lblC15,336_lblC16,336_lblC17"));

  // Friuli: the company through the slot-1 fields, its representative with PEC and ordinary mail.
  p = allegato(FVG, 1, 1);
  ASSERT_EQ(p.size(), 3u);  // one company per page
  EXPECT_EQ(titolo(p[2], QStringLiteral("Campo di testo 1_92")), QStringList{"TRE SRL"});
  EXPECT_EQ(titolo(p[2], QStringLiteral("Campo di testo 1_106")), QStringList{"LEGALE"});
  EXPECT_EQ(titolo(p[2], QStringLiteral("Campo di testo 1_115")), QStringList{"lia@pec.it"});
  EXPECT_EQ(titolo(p[2], QStringLiteral("Campo di testo 1_114")), QStringList{"lia@example.com"});
}

TEST_P(Allegato, RappresentanteRichiedenteESoggettiSenzaCampo) {
  // The representative is also an applicant: still found for the company block.
  richiedente(11, "Bianchi", 1, true);
  esegui(QStringLiteral("UPDATE SOGGETTI SET CODFIS = 'BNCNNA70A41D612X' WHERE CODICE = 11"));
  persona(30, {{"COGNOME-RAGSOC", "Edil Srl"}, {"IDLEGALE", 11}}, "SRL");
  ruolo("IDIMPRESA", 30);
  std::vector<Pagina> p = allegato(TOS, 3, 3);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(valori(p[0], QStringLiteral("SOGGETTI_NOMINATIVO1")), QStringList{"BIANCHI ANNA"});
  EXPECT_EQ(valori(p[0], QStringLiteral("IMPRESA_NOMINATIVOLEGALE")), QStringList{"BIANCHI ANNA"});
  EXPECT_EQ(valori(p[0], QStringLiteral("IMPRESA_CODFISLEGALE")), QStringList{"BNCNNA70A41D612X"});
  // An other technician has no field in Friuli's annex: left unplaced for the closing message.
  persona(22, {{"COGNOME-RAGSOC", "Terra"}, {"NOME", "Gino"}});
  ruolo("GEOLOGO", 22);
  p = allegato(FVG, 1, 1);
  EXPECT_EQ(soggetti.primoDelRuolo(15)->stampato, 0);
  EXPECT_EQ(soggetti.primoDelRuolo(1)->stampato, 1);
  EXPECT_EQ(soggetti.primoDelRuolo(17)->stampato, 1);
  EXPECT_EQ(p.size(), 1u);
  EXPECT_EQ(allegato(TOS, 3, 3)[0].righe.filter(QStringLiteral("ALTRI_TEC_INCARICO")),
            QStringList{"ALTRI_TEC_INCARICO|TESTO_143|PERIZIA GEOLOGICA"});
}

// The SCIA alternative's annex of Veneto and Calabria: one applicant per page (a company
// applicant with its representative's person block), the designer who also directs.
TEST_P(Allegato, SciaAlternativaVenetoCalabria) {
  const auto alternativa = [&](int famiglia, int richiedenti = 0) { return allegato(famiglia, richiedenti, 0, true, true); };
  // Only representatives: no page.
  persona(40, {{"COGNOME-RAGSOC", "Legale"}, {"NOME", "Lia"}});
  persona(30, {{"COGNOME-RAGSOC", "Impresa Srl"}, {"IDLEGALE", 40}}, "SRL");
  EXPECT_TRUE(alternativa(VEN).empty());
  // Two applicants (the second a company with its representative), a designer who directs, a company.
  richiedente(11, "Primo", 1, true, "Verona");
  esegui(QStringLiteral("UPDATE SOGGETTI SET DDINAS = ? WHERE CODICE = 11"), {QDate(1970, 3, 5)});
  persona(12, {{"COGNOME-RAGSOC", "Costruttori Spa"}, {"PIVA", "01234567890"}, {"IDLEGALE", 40}}, "SPA");
  esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, ORDINE) VALUES (?, 12, 2)"), {id});
  persona(20, {{"COGNOME-RAGSOC", "Progetti"}, {"NOME", "Pia"}, {"ALBO", "Collegio dei Geometri della Provincia di Roma"}});
  ruolo("PROGETTISTAARCHITETTONICO", 20);
  ruolo("DLARCHITETTONICO", 20);
  ruolo("IDIMPRESA", 30);
  std::vector<Pagina> p = alternativa(VEN);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(p[0].documento.endsWith(QStringLiteral("(Soggetti 1)")));
  EXPECT_TRUE(p[1].documento.endsWith(QStringLiteral("(Soggetti 2)")));
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_1")), QStringList{"PRIMO ANNA"});
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_9")), QStringList{"05031970"});
  EXPECT_EQ(titolo(p[0], QStringLiteral("CHECK_18")), QStringList{"Yes"});
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_19")), QStringList{"PROGETTI PIA"});
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_37")), QStringList{"GEOMETRI"});  // the 19th row of the block
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_38")), QStringList{"ROMA"});
  EXPECT_TRUE(titolo(p[0], QStringLiteral("TESTO_44")).isEmpty()) << "the director who designs has no block";
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_159")), QStringList{"IMPRESA SRL"});
  EXPECT_EQ(titolo(p[0], QStringLiteral("TESTO_170")), QStringList{"LEGALE LIA"});
  EXPECT_EQ(titolo(p[1], QStringLiteral("TESTO_4")), QStringList{"COSTRUTTORI SPA"});
  EXPECT_EQ(titolo(p[1], QStringLiteral("TESTO_5")), QStringList{"01234567890"});
  EXPECT_EQ(titolo(p[1], QStringLiteral("TESTO_1")), QStringList{"LEGALE LIA"});  // the representative's person block
  EXPECT_EQ(soggetti.primoDelRuolo(4)->stampato, 1);
  // Calabria: its labels, the designer's box "Sì", the applicant's date with slashes, the signatory's place.
  p = alternativa(CAL, -2);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(titolo(p[0], QStringLiteral("Cognome e Nome")), QStringList{"PRIMO ANNA"});
  EXPECT_EQ(titolo(p[0], QStringLiteral("Testo4.0")), QStringList{"05/03/1970"});
  EXPECT_EQ(titolo(p[0], QStringLiteral("Check Box13")), QStringList{"Sì"});
  EXPECT_EQ(titolo(p[0], QStringLiteral("Ragione sociale_2")), QStringList{"IMPRESA SRL"});
  EXPECT_EQ(titolo(p[1], QStringLiteral("Testo21")).value(0), QStringLiteral("VERONA, li 15 marzo 2021"));
  EXPECT_EQ(titolo(p[1], QStringLiteral("Titolare del trattamento SUAPSUE di")).value(0), QStringLiteral("FIRENZE"));
}

// The slots that have a field, family by family, are what the print lowers its counts to.
TEST(PostiAllegato, PerFamiglia) {
  struct Caso {
    int famiglia, richiedenti, imprese;
  };
  for (const Caso& k : {Caso{ITA, 3, 3}, Caso{TOS, 3, 3}, Caso{SIC, 1, 1}, Caso{CAL, 1, 1}, Caso{ABR, 1, 1}, Caso{FVG, 1, 3},
                        Caso{LOM, 1, 1}, Caso{EMR, 0, 0}}) {
    const auto p = PostiAllegatoSoggetti(k.famiglia);
    EXPECT_EQ(p[0], k.richiedenti) << k.famiglia;
    EXPECT_EQ(p[1], k.imprese) << k.famiglia;
  }
}

QUORLEN_SU_OGNI_MOTORE(Allegato);

}  // namespace
