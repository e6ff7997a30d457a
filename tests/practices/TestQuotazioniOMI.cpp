// The OMI working tables of a valuation: the zones of a municipality read from the
// consultation site (a loopback HTTPS stand-in serving fixture pages), the
// quotation pages parsed, the local source of a semester, and loads that replace
// only the rows of their municipality or zone, and only after a complete answer.

#include "SitoOMI.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/economia/QuotazioniOMI.h"
#include "practices/economia/ZoneOMI.h"
#include "shared/dati/Globali.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace practices;

namespace prova {

namespace {

// Each code comes back prefixed with its municipality, as in "G479/G479B1", so one list comparison
// shows both which zones exist and whose they are. The ORDER BY fixes the positions that the tests
// index.
QList<ZonaOMI> zoneSalvate(db::Session& s) {
  QList<ZonaOMI> l;
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT CODICECOMUNE, CODICE, DESCRIZIONE FROM OMIZONE ORDER BY CODICECOMUNE, CODICE"));
  // A query that is not active ends the loop at once, so the caller gets an empty list and fails
  // on its size or content.
  for (q.open(); q.isActive() && !q.eof(); q.next())
    l.append({q.value(0).toString() + QLatin1Char('/') + q.value(1).toString(), q.value(2).toString()});
  return l;
}

// Reads the quotation rows of all zones, not just the one loaded, so that a comparison also
// notices rows lost from another zone. Within a zone the order is that of IDUNICO, and the
// expected lists below depend on it.
QList<QuotazioneOMI> quotazioniSalvate(db::Session& s) {
  QList<QuotazioneOMI> l;
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT IDZONA, DESTINAZIONE, IDTIPOLOGIA, STATO, MIN, MAX FROM OMIVALORI ORDER BY IDZONA, IDUNICO"));
  for (q.open(); q.isActive() && !q.eof(); q.next())
    l.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(), q.value(4).toDouble(),
              q.value(5).toDouble()});
  return l;
}

TEST(ZoneOMI, SemestriEIndirizzoDellaRichiesta) {
  // Compacting drops the dot and the leading zero of the half-year: "2019.01" gives "20191". A
  // text not in that form, such as "2019.1", comes back unchanged and is not loadable. The cases
  // bracket the oldest loadable semester: 2009.02 is refused, 2010.02 accepted.
  struct Caso {
    const char* semestre;
    const char* compatto;
    bool caricabile;
  };
  for (const Caso& c : {Caso{"2019.01", "20191", true}, Caso{"2010.02", "20102", true}, Caso{"2009.02", "20092", false},
                        Caso{"2008.01", "20081", false}, Caso{"2019.1", "2019.1", false}}) {
    EXPECT_EQ(SemestreCompattoOMI(QLatin1String(c.semestre)), QLatin1String(c.compatto)) << c.semestre;
    EXPECT_EQ(SemestreCaricabileOMI(QLatin1String(c.semestre)), c.caricabile) << c.semestre;
  }
  // The province PU goes to the site as PS; every value is encoded by the query.
  const QUrl u = IndirizzoZoneOMI(QStringLiteral("https://sito.example/"), QStringLiteral("PU"), QStringLiteral("G479"),
                                  QStringLiteral("2019.01"));
  // The base address ends with a slash here and has none below; either way a single slash must
  // precede "servizi". Comparing the whole string also fixes the order of the parameters.
  EXPECT_EQ(u.toString(), QStringLiteral("https://sito.example/servizi/Consultazione/ricerca.htm"
                                         "?level=2&lingua=IT&pr=PS&co=G479&anno_semestre=20191"));
  const QUrl strano = IndirizzoZoneOMI(QStringLiteral("https://sito.example"), QStringLiteral("MI"),
                                       QStringLiteral("F205&level=9"), QStringLiteral("2019.02"));
  // An ampersand inside the municipality code must stay part of the value. Joined in as plain
  // text, "F205&level=9" would add a second level parameter, which the next check excludes by
  // finding only "2".
  EXPECT_EQ(QUrlQuery(strano).queryItemValue(QStringLiteral("co")), QStringLiteral("F205&level=9"));
  EXPECT_EQ(QUrlQuery(strano).allQueryItemValues(QStringLiteral("level")), QStringList{QStringLiteral("2")});
  // No province is passed for quotations: pr is the first two characters of the zone code, so
  // PS00001B1 gives PS. This request asks for level 4, the zone list for level 2.
  const QUrl quotazioni = IndirizzoQuotazioniOMI(QStringLiteral("https://sito.example"), QStringLiteral("PS00001B1"),
                                                 QStringLiteral("G479"), QStringLiteral("2019.01"));
  EXPECT_EQ(quotazioni.query(), QStringLiteral("level=4&lingua=IT&pr=PS&co=G479&anno_semestre=20191&linkzonastrada=PS00001B1"));
}

TEST(ZoneOMI, ZoneDallaPagina) {
  // The select named linkzona, not the semesters' before it nor the one after; the
  // page is Latin-1, as its content type says.
  const QString pagina = TestoPagina(paginaOMI("G479.html"), "text/html; charset=ISO-8859-1");
  const QList<ZonaOMI> z = ZoneDaPagina(pagina);
  ASSERT_EQ(z.size(), 3);
  // The option's value becomes the code and its text the description.
  EXPECT_EQ(z.at(0), (ZonaOMI{QStringLiteral("G479B1"), QStringLiteral("B1 - Centrale/CENTRO STORICO")}));
  EXPECT_EQ(z.at(1).codice, QStringLiteral("G479C2"));  // value="…" selected
  // The accented capital comes out right only if the page's bytes were decoded with the charset
  // given in the content type.
  EXPECT_EQ(z.at(2).descrizione, QStringLiteral("R1 - Extraurbana/ZONA AGRICOLA E CITTÀ DI VALLE"));
  // Without that select the page is read from its start to its first "</select>".
  EXPECT_EQ(ZoneDaPagina(QStringLiteral("<select name=\"zone\"><option value=\"A1\">Prima</option></select>"
                                        "<select><option value=\"A2\">Dopo</option></select>")),
            (QList<ZonaOMI>{{QStringLiteral("A1"), QStringLiteral("Prima")}}));
  // A page that lists no zones gives an empty list; the loading test below expects NessunaZona for
  // this same municipality.
  EXPECT_TRUE(ZoneDaPagina(QString::fromLatin1(paginaOMI("L500.html"))).isEmpty());
  // HTML entities in the option's text are decoded, both the named letter and the ampersand
  // itself.
  EXPECT_EQ(ZoneDaPagina(QStringLiteral("<select name=\"linkzona\"><option value=\"D1\">D1 - CITT&Agrave; &amp; MARE</option>"
                                        "</select>")),
            (QList<ZonaOMI>{{QStringLiteral("D1"), QStringLiteral("D1 - CITTÀ & MARE")}}));
  // UTF-8 without a charset; bytes that are not UTF-8 read as Latin-1.
  EXPECT_EQ(TestoPagina("Citt\xc3\xa0", "text/html"), QStringLiteral("Città"));
  // The lone byte e0 opens a UTF-8 sequence that never completes, so the text falls back to
  // Latin-1. The content type is empty here, so nothing in it can settle the choice.
  EXPECT_EQ(TestoPagina("Citt\xe0", {}), QStringLiteral("Città"));
}

TEST(QuotazioniOMI, PaginaDelleQuotazioni) {
  // Starts false so that the true expected below can only come from the parser.
  bool riconosciuta = false;
  const QString zona = QStringLiteral("PS00001B1");
  const QList<QuotazioneOMI> r =
      QuotazioniDaPagina(QString::fromLatin1(paginaOMI("quotazioni-residenziale.html")), zona, &riconosciuta);
  EXPECT_TRUE(riconosciuta);
  // The page is read in capitals; an empty state is "Normale"; thousands with a dot.
  const QList<QuotazioneOMI> attese = {{zona, 1, "01", "NORMALE", 1250, 1600},
                                       {zona, 1, "01", "OTTIMO", 1700, 2100},
                                       {zona, 1, "07", "Normale", 900, 1200},
                                       {zona, 1, "05", "NORMALE", 1500, 1950}};
  // The rows keep the order of the page, with typology 07 before 05, and each carries the zone
  // passed by the caller.
  EXPECT_EQ(r, attese);
  // A destination written in capitals.
  EXPECT_EQ(QuotazioniDaPagina(QString::fromLatin1(paginaOMI("quotazioni-terziaria.html")), zona),
            (QList<QuotazioneOMI>{{zona, 3, "04", "NORMALE", 1100, 1450}}));
  // The flag is still true from the first call, so the parser has to write false itself. It lets a
  // caller tell a page that is not a quotation table from one that is, which an empty list alone
  // could not do.
  EXPECT_TRUE(QuotazioniDaPagina(QString::fromLatin1(paginaOMI("codice-errato.html")), zona, &riconosciuta).isEmpty());
  EXPECT_FALSE(riconosciuta);

  // Letter case does not matter, and a text outside the known destinations, the empty one
  // included, falls back to 1, the code of "Residenziale".
  struct Destinazione {
    const char* testo;
    int codice;
  };
  for (const Destinazione& d : {Destinazione{"Residenziale", 1}, Destinazione{"COMMERCIALE", 2}, Destinazione{"terziaria", 3},
                                Destinazione{"Produttiva", 4}, Destinazione{"Agricola", 1}, Destinazione{"", 1}})
    EXPECT_EQ(CodiceDestinazioneOMI(QLatin1String(d.testo)), d.codice) << d.testo;
  // Dots are dropped as thousands separators and the comma becomes the decimal point: "1.250,50"
  // gives 1250.5, while "1.250" is 1250 and not 1.25. Surrounding blanks are ignored; an empty or
  // non-numeric text gives 0.
  struct Numero {
    const char* testo;
    double valore;
  };
  for (const Numero& n : {Numero{"1.250", 1250}, Numero{"980", 980}, Numero{"1.250,50", 1250.5}, Numero{"4,5", 4.5},
                          Numero{" 12.345.678 ", 12345678}, Numero{"", 0}, Numero{"n.d.", 0}})
    EXPECT_DOUBLE_EQ(ValoreQuotazioneOMI(QLatin1String(n.testo)), n.valore) << n.testo;
}

// Gives each test its own empty working and shared folders through the two global paths, so the
// semester databases start without rows.
class CartelleOMI : public ::testing::Test {
 protected:
  // The paths must be set before a test asks for a semester's folder, because the folder names are
  // built from them.
  void SetUp() override {
    shared::SystemPath = sistema.path();
    shared::CommonPath = comune.path();
  }
  // TearDown runs before the fixture's members are destroyed, so the sessions are closed while
  // their temporary folders still exist.
  void TearDown() override { ChiudiSessioniOMI(); }
  testsupport::VariabiliProgramma variabili;
  QTemporaryDir sistema, comune;
};

// The steps share one working database, and each starts from the rows the previous one left: two
// through the failures and the browser's load, three once the local source has been used. Their
// order cannot be changed freely.
TEST_F(CartelleOMI, FonteLocaleEBrowserSostituisconoSoloLaZona) {
  const QString semestre = QStringLiteral("2019.01");
  const QString cartella = CartellaSemestreOMI(semestre);
  EXPECT_EQ(cartella, sistema.path() + QStringLiteral("/PERIZIE/2019.01"));
  // The loads below receive the folder, not this session; the test reads their effect back through
  // it.
  db::Session* s = SessioneSemestreOMI(cartella);
  ASSERT_NE(s, nullptr);
  // The A1 row marked VECCHIO is the one a load must replace; the B2 row is the control that must
  // survive.
  ASSERT_TRUE(ScriviQuotazioniOMI(*s, QStringLiteral("A1"), {{"A1", 1, "01", "VECCHIO", 1, 2}}));
  ASSERT_TRUE(ScriviQuotazioniOMI(*s, QStringLiteral("B2"), {{"B2", 2, "02", "Normale", 3, 4}}));

  // No local source, no browser: nothing is loaded, the user is told why.
  RisultatoQuotazioniOMI r = CaricaQuotazioniOMI(cartella, QStringLiteral("https://sito.example"), QStringLiteral("A1"),
                                                 QStringLiteral("G479"), semestre, {});
  // With no browser function and no local database for the semester yet, the load has nowhere to
  // read from. This step must therefore come before the local source is created further down.
  EXPECT_EQ(r.esito, EsitoQuotazioniOMI::FonteMancante);
  EXPECT_FALSE(r.messaggio.isEmpty());

  // The browser: closed, a wrong code, a page without the table: nothing changes.
  QString linkAperto;
  // The browser's answer: 0 when the user closed it, 1 when the page is to be read, 2 for a wrong
  // security code.
  int risposta = 0;
  QByteArray pagina;
  // The captures are by reference, so setting risposta and pagina before a load decides what that
  // load gets. The link is recorded to show whether the browser was called and with which address.
  const BrowserOMI browser = [&](QString& testo, const QString& link) {
    linkAperto = link;
    testo = QString::fromLatin1(pagina);
    return risposta;
  };
  // The first case hands over a readable quotation page together with answer 0: the answer
  // decides, and the page is not loaded. The last has answer 1 but no table in the page.
  for (const auto& [esito, pagine, atteso] :
       {std::tuple{0, "quotazioni-residenziale.html", EsitoQuotazioniOMI::ChiusoDallUtente},
        std::tuple{2, "codice-errato.html", EsitoQuotazioniOMI::CodiceErrato},
        std::tuple{1, "codice-errato.html", EsitoQuotazioniOMI::PaginaSenzaValori}}) {
    risposta = esito;
    pagina = paginaOMI(pagine);
    r = CaricaQuotazioniOMI(cartella, QStringLiteral("https://sito.example"), QStringLiteral("A1"), QStringLiteral("G479"),
                            semestre, browser);
    EXPECT_EQ(r.esito, atteso) << esito;
    EXPECT_EQ(quotazioniSalvate(*s).size(), 2) << esito;
  }
  // r still holds the result of the loop's last case, so the PaginaSenzaValori entry has to stay
  // last.
  EXPECT_EQ(r.messaggio, QStringLiteral("La pagina del sito di consultazione non contiene la tabella delle quotazioni: "
                                        "i valori già caricati restano invariati."));
  risposta = 2;
  r = CaricaQuotazioniOMI(cartella, QStringLiteral("https://sito.example"), QStringLiteral("A1"), QStringLiteral("G479"),
                          semestre, browser);
  EXPECT_EQ(r.messaggio, QStringLiteral("Attenzione. Non è stato possibile prelevare i valori perchè è stato inserito un "
                                        "Codice di sicurezza errato!"));
  // The zone code here is just "A1", so its first two characters make pr=A1 as well.
  EXPECT_EQ(linkAperto, QStringLiteral("https://sito.example/servizi/Consultazione/ricerca.htm?level=4&lingua=IT&pr=A1&"
                                       "co=G479&anno_semestre=20191&linkzonastrada=A1"));
  // The quotations shown: zone A1's rows replaced, B2's kept.
  risposta = 1;
  // The same page gave zone PS00001B1 in the parser's test; here its row is stored under A1, the
  // zone requested.
  pagina = paginaOMI("quotazioni-terziaria.html");
  r = CaricaQuotazioniOMI(cartella, QStringLiteral("https://sito.example"), QStringLiteral("A1"), QStringLiteral("G479"),
                          semestre, browser);
  EXPECT_EQ(r.esito, EsitoQuotazioniOMI::Caricate);
  EXPECT_EQ(quotazioniSalvate(*s), (QList<QuotazioneOMI>{{"A1", 3, "04", "NORMALE", 1100, 1450}, {"B2", 2, "02", "Normale", 3, 4}}));

  // A local source for the semester: the zone's rows come from it, without the browser.
  db::Session* locale = SessioneSemestreOMI(CartellaLocaleOMI(semestre));
  ASSERT_NE(locale, nullptr);
  // Opening the session is enough to create the semester's folder and database under the common
  // path.
  EXPECT_TRUE(QFile::exists(comune.path() + QStringLiteral("/OMI.2019.01/archivio.db")));
  // Typology 13 is written before 01 on purpose: the working rows are expected with 01 first, so
  // the copy does not simply keep the order of writing.
  ASSERT_TRUE(ScriviQuotazioniOMI(*locale, QStringLiteral("A1"),
                                  {{"A1", 1, "13", "Ottimo", 2500, 3100}, {"A1", 1, "01", "Normale", 1400, 1800}}));
  // C3 exists only in the local source and must not reach the working table, since the load asks
  // for A1 alone.
  ASSERT_TRUE(ScriviQuotazioniOMI(*locale, QStringLiteral("C3"), {{"C3", 4, "11", "Normale", 300, 450}}));
  // risposta and pagina still describe a good page, so a call to the browser would succeed
  // unnoticed; the emptied link is what reveals it.
  linkAperto.clear();
  r = CaricaQuotazioniOMI(cartella, QStringLiteral("https://sito.example"), QStringLiteral("A1"), QStringLiteral("G479"),
                          semestre, browser);
  EXPECT_EQ(r.esito, EsitoQuotazioniOMI::Caricate);
  EXPECT_TRUE(r.locale);
  EXPECT_TRUE(linkAperto.isEmpty());
  // Both local rows replace the single tertiary row from the browser, so the total goes from two
  // to three.
  EXPECT_EQ(quotazioniSalvate(*s), (QList<QuotazioneOMI>{{"A1", 1, "01", "Normale", 1400, 1800},
                                                         {"A1", 1, "13", "Ottimo", 2500, 3100},
                                                         {"B2", 2, "02", "Normale", 3, 4}}));
  // A zone the local source does not hold leaves the working rows as they are.
  r = CaricaQuotazioniOMI(cartella, QStringLiteral("https://sito.example"), QStringLiteral("B2"), QStringLiteral("G479"),
                          semestre, browser);
  // The browser would still supply a valid page and give Caricate, so this outcome also shows
  // that, once the semester has a local source, a zone missing from it is not looked up on the
  // site.
  EXPECT_EQ(r.esito, EsitoQuotazioniOMI::PaginaSenzaValori);
  EXPECT_EQ(quotazioniSalvate(*s).size(), 3);
}

TEST_F(CartelleOMI, ZoneDalSitoDiConsultazione) {
  SitoOMI sito;
  ASSERT_TRUE(sito.avvia()) << sito.errori().toStdString();
  const QString semestre = QStringLiteral("2019.01");
  const QString cartella = CartellaSemestreOMI(semestre);
  db::Session* s = SessioneSemestreOMI(cartella);
  ASSERT_NE(s, nullptr);
  // VECCHIA must disappear when G479 is loaded, while the L500 zone must stay.
  ASSERT_TRUE(ScriviZoneOMI(*s, QStringLiteral("G479"), {{QStringLiteral("VECCHIA"), QStringLiteral("Zona vecchia")}}));
  ASSERT_TRUE(ScriviZoneOMI(*s, QStringLiteral("L500"), {{QStringLiteral("L500B1"), QStringLiteral("Urbino centro")}}));

  RisultatoZoneOMI r = CaricaZoneOMI(cartella, sito.indirizzo(), QStringLiteral("PU"), QStringLiteral("G479"), semestre, SitoOMI::tls());
  ASSERT_EQ(r.esito, EsitoZoneOMI::Caricate) << r.messaggio.toStdString() << r.dettaglio.toStdString();
  EXPECT_EQ(r.zone, 3);
  // Exactly one request reaches the server, with PU already turned into PS.
  EXPECT_EQ(sito.richieste(), QStringList{QStringLiteral("level=2&lingua=IT&pr=PS&co=G479&anno_semestre=20191")});
  // Three zones read plus the one kept for L500 make four. This snapshot is also the state that
  // each failure below must leave untouched.
  const QList<ZonaOMI> dopo = zoneSalvate(*s);
  ASSERT_EQ(dopo.size(), 4);
  EXPECT_EQ(dopo.at(0), (ZonaOMI{QStringLiteral("G479/G479B1"), QStringLiteral("B1 - Centrale/CENTRO STORICO")}));
  EXPECT_EQ(dopo.at(2).descrizione, QStringLiteral("R1 - Extraurbana/ZONA AGRICOLA E CITTÀ DI VALLE"));
  // L500 sorts after G479, so the kept zone is the last one.
  EXPECT_EQ(dopo.at(3), (ZonaOMI{QStringLiteral("L500/L500B1"), QStringLiteral("Urbino centro")}));

  // Failures tell the user and leave every zone in place.
  struct Caso {
    const char* nome;
    QString sito;
    const char* comune;
    EsitoZoneOMI esito;
    QString messaggio;
  };
  const QString nessunaConnessione =
      QStringLiteral("Nessuna connessione ad internet attiva, non è possibile proseguire con la consultazione dei dati");
  // The refused connection and the plain http address use the same host and port. The http one
  // must give RispostaErrata rather than NessunaConnessione, which means the scheme is judged
  // before connecting.
  for (const Caso& c :
       {Caso{"pagina senza zone", sito.indirizzo(), "L500", EsitoZoneOMI::NessunaZona,
             QStringLiteral("La pagina del sito di consultazione non elenca zone OMI per questo comune e semestre: "
                            "le zone già caricate restano invariate.")},
        Caso{"404", sito.indirizzo(), "F205", EsitoZoneOMI::RispostaErrata,
             QStringLiteral("Il sito di consultazione delle quotazioni OMI ha risposto con il codice 404: "
                            "le zone non sono state caricate.")},
        Caso{"connessione chiusa", sito.indirizzo(), "CHIUDI", EsitoZoneOMI::ConnessioneChiusa,
             QStringLiteral("La connessione è stata chiusa per un errore imprevisto, non è possibile proseguire con la "
                            "consultazione dei dati")},
        Caso{"connessione rifiutata", QStringLiteral("https://127.0.0.1:9"), "G479", EsitoZoneOMI::NessunaConnessione,
             nessunaConnessione},
        Caso{"indirizzo in chiaro", QStringLiteral("http://127.0.0.1:9"), "G479", EsitoZoneOMI::RispostaErrata,
             QStringLiteral("L'indirizzo del sito di consultazione delle quotazioni OMI deve iniziare con https://")}}) {
    r = CaricaZoneOMI(cartella, c.sito, QStringLiteral("PU"), QLatin1String(c.comune), semestre, SitoOMI::tls());
    EXPECT_EQ(r.esito, c.esito) << c.nome << ": " << r.dettaglio.toStdString();
    EXPECT_EQ(r.messaggio, c.messaggio) << c.nome;
    // The full lists are compared, not just their sizes, so rows replaced by others of the same
    // number would show too.
    EXPECT_EQ(zoneSalvate(*s), dopo) << c.nome;
  }
}

}  // namespace
}  // namespace prova
