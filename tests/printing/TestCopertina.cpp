// Practice covers: the cover variables, the parties cards and the print from the dialog, clicked through the user driver.
#include "ProvaStampa.h"

#include "printing/GestioneModelli.h"
#include "printing/StampaCopertina.h"
#include "shared/dati/FileSistema.h"

#include <QUrl>

using namespace printing;

namespace {

// Builds an archive with one practice that has two parties and one that has none, and follows the
// cover data from the tables to the printed file. DatiCopertina loads a practice by key, and the
// same loaded object then answers the $...$ variables and feeds the parties cards to
// RenderCopertina. The variables and the cards are checked directly on these objects, while the
// last test goes through the modal dialog and looks at the path handed to the URL opener. Tests
// that change rows must call carica again before checking.
class Copertina : public prova::DialogoStampa {
 protected:
  void SetUp() override {
    DialogoStampa::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so it has to be
    // checked here before the archive is used.
    if (HasFatalFailure() || IsSkipped()) return;
    sql(QStringLiteral("INSERT INTO PRATICHE (ARCHIVIOPRATICA, DATAAPERTURA, DESCRIZIONEBREVE) VALUES ('12/2020', ?, 'Ampliamento')"),
        {QDate(2020, 2, 3)});
    // The highest key is the row just inserted, so it must be read before the next INSERT into
    // PRATICHE.
    pratica = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
    sql(QStringLiteral("INSERT INTO PRATICHE (ARCHIVIOPRATICA) VALUES ('13/2020')"));
    vuota = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
    // A company with one contact and a person with all eight: the second is the signatory.
    sql(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA, ") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
        QStringLiteral(", ISEDELEG, NCIVICOSEDELEG, CAPSEDELEG, LSEDELEG, PSEDELEG, PIVA, TELUFF1) VALUES (501, 'SOCIETA', 'EDILCASA SRL', "
                       "'Via Po', '3', '10100', 'Torino', 'TO', '01234567890', '011 123')"));
    sql(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA, ") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
        QStringLiteral(", NOME, IDIRES, LDIRES, CODFIS, TELUFF1, FAXUFF, TELABI1, FAXABI, CELLULARE1, PEC, EMAIL1, EMAIL2) VALUES "
                       "(502, 'PERSONA FISICA', 'Rossi', 'Anna', 'Via Roma', 'Asti', 'RSSNNA80A41A479X', '1', '2', '3', '4', '5', 'p@x.it', "
                       "'a@x.it', 'b@x.it')"));
    // Both flags start false. With nobody flagged the first party by ORDINE acts as signatory,
    // which is why the first checks expect the company and its town, Torino.
    sql(QStringLiteral("INSERT INTO PARTI (IDPRATICA, ORDINE, IDSOGGETTO, FIRMATARIO) VALUES (?, 1, 501, ?)"), {pratica, false});
    sql(QStringLiteral("INSERT INTO PARTI (IDPRATICA, ORDINE, IDSOGGETTO, FIRMATARIO) VALUES (?, 2, 502, ?)"), {pratica, false});
    // The UPDATE below changes only rows that exist, so an empty table first gets a row to hold
    // the IBAN.
    if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0) sql(QStringLiteral("INSERT INTO INTESTAZIONE (IBAN) VALUES (NULL)"));
    sql(QStringLiteral("UPDATE INTESTAZIONE SET IBAN = 'IT60X0542811101000000123456'"));
  }
  qint64 pratica = 0, vuota = 0;
};

TEST_P(Copertina, VariabiliDellaPraticaEDelFirmatario) {
  DatiCopertina d;
  QString e;
  ASSERT_TRUE(d.carica(dati(), pratica, &e)) << e.toStdString();
  struct Caso {
    const char* testo;
    const char* atteso;
  };
  // A name that can't be resolved comes back as # plus the name without its dollars, whether the
  // table is known or not. With no historical number and no closing date, DATAARCHIVIO gives a
  // line to fill in by hand. The 27 characters of the IBAN split into groups of 2, 2, 1, 5, 5 and
  // 12, with two spaces between them.
  for (const Caso& c : {Caso{"Pratica $PRATICHE.ARCHIVIOPRATICA$", "Pratica 12/2020"},
                        Caso{"$PRATICHE.DATAARCHIVIO$", "Archivio n. _________________ / ________ in data ________________ "},
                        Caso{"$PRATICHE.INESISTENTE$", "#PRATICHE.INESISTENTE"},
                        Caso{"$PRATICHE.FIRMATARIOCOMUNE$ $PRATICHE.FIRMATARIOINTESTAZIONE$", "Torino EDILCASA SRL"},
                        Caso{"$INTESTAZIONE.IBANSPAZIATO$", "IT  60  X  05428  11101  000000123456"},
                        Caso{"$SOGGETTI.PASSWORD$ $NIENTE$", "#SOGGETTI.PASSWORD #NIENTE"}})
    EXPECT_EQ(d.risolviVariabili(QString::fromUtf8(c.testo)), QString::fromUtf8(c.atteso)) << c.testo;
  // The signatory flag picks the person; the archive date with a historical number and a closing date.
  sql(QStringLiteral("UPDATE PARTI SET FIRMATARIO = ? WHERE IDSOGGETTO = 502"), {true});
  sql(QStringLiteral("UPDATE PRATICHE SET ARCHIVIOSTORICO = 'S-7', DATACHIUSURA = ? WHERE IDUNICO = ?"), {QDate(2021, 3, 9), pratica});
  ASSERT_TRUE(d.carica(dati(), pratica, &e));
  // The heading puts the signatory's name in capitals (Rossi, Anna becomes ROSSI ANNA), while the
  // card in the next test keeps the case as entered.
  EXPECT_EQ(d.risolviVariabili(QStringLiteral("$PRATICHE.FIRMATARIOCOMUNE$|$PRATICHE.FIRMATARIOINTESTAZIONE$|$PRATICHE.DATAARCHIVIO$")),
            QStringLiteral("Asti|ROSSI ANNA|Archivio n. S-7 in data 9 marzo 2021"));
  // Without parties there is no signatory to fall back on, so the variable is answered like an
  // unknown name.
  DatiCopertina senza;
  ASSERT_TRUE(senza.carica(dati(), vuota, &e));
  EXPECT_EQ(senza.risolviVariabili(QStringLiteral("$PRATICHE.FIRMATARIOCOMUNE$")), QStringLiteral("#PRATICHE.FIRMATARIOCOMUNE"));
}

TEST_P(Copertina, SchedeDelleParti) {
  DatiCopertina d;
  ASSERT_TRUE(d.carica(dati(), pratica));
  // Fatal, because the lines below index both parties.
  ASSERT_EQ(d.soggettiParti.size(), 2);
  EXPECT_EQ(AltezzaScheda(d.soggettiParti[0]), 60);
  EXPECT_EQ(AltezzaScheda(d.soggettiParti[1]), 69);
  // Prints a page whose only element is a box of the given height and counts the cards in it by
  // their name texts. Only the first page is searched, so a card placed on a later one would not
  // count.
  auto schede = [&](int altezza) {
    Modello m(1);
    m[0] = {.id = 1, .padre = -1, .tipo = GrigliaManuale, .left = 20, .top = 100, .width = 560, .height = altezza};
    m[0].fontName = QStringLiteral("Arial");
    const report::Documento doc = RenderCopertina(m, d).esegui();
    int n = 0;
    for (const report::Elemento& el : doc.pagine.first().elementi)
      if (const auto* t = std::get_if<report::Testo>(&el); t && (t->testo == QLatin1String("EDILCASA SRL") || t->testo == QLatin1String("Rossi Anna")))
        ++n;
    return n;
  };
  // A card is printed whole or left out: 59 is one short of the first card's 60. The second needs
  // 60 + 69 plus a gap of 10, that is 139, so at 138 there is still one card.
  EXPECT_EQ(schede(59), 0);
  EXPECT_EQ(schede(100), 1);
  EXPECT_EQ(schede(138), 1);
  EXPECT_EQ(schede(139), 2);
}

TEST_P(Copertina, StampaDalDialogo) {
  QStringList aperti;
  shared::TempPath = file.path();
  // Takes the place of the system viewer: it records the path and reports success, so nothing
  // opens on the desktop.
  shared::ImpostaApritoreUrl([&aperti](const QUrl& url) {
    aperti << url.toLocalFile();
    return true;
  });
  QString e;
  ASSERT_TRUE(NuovoModello(dati(), sistemaSessione(), TipoModello::Copertina, QStringLiteral("^Standard"), &e)) << e.toStdString();
  QString titolo;
  const bool accettato = dialogo([&] { return EseguiStampaCopertina(pratica, false, {}); }, [&] {
    // Read while the dialog is up, since the call to dialogo returns only after it has closed.
    titolo = u.titolo();
    // A failure here leaves only the lambda; the driver's clean-up then closes the dialog, so the
    // test goes on to the checks below.
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  });
  // The opener holds a reference to the local list, so it is removed before the ASSERT below can
  // end the test early.
  shared::ImpostaApritoreUrl({});
  EXPECT_EQ(titolo, QStringLiteral("Stampa copertina della pratica"));
  ASSERT_EQ(aperti.size(), 1);
  // The slash of 12/2020 becomes an underscore, as it would otherwise split the path, and the date
  // is the practice's opening date, 3 February 2020, as dd-MM-yyyy.
  EXPECT_TRUE(aperti.first().contains(QStringLiteral("Pratica n. 12_2020")) && aperti.first().endsWith(QStringLiteral("del 03-02-2020.PDF")))
      << aperti.first().toStdString();
  EXPECT_TRUE(accettato);
}

QUORLEN_SU_OGNI_MOTORE(Copertina);

}  // namespace
