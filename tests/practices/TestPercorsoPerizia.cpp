// The valuation page of a practice, as a studio reaches it: signed in on the
// demonstration archive, a new "Perizia di stima immobile" made from the register,
// its properties typed on the page's grid; the semester list from the system
// folder's semester folders, choosing in it (the properties' OMI values back to 0
// only when the semester changed), "Carica Zone" against the consultation site's
// stand-in, the quotations of the zone chosen in the zone box, the grid's lists of
// OMI types and states by the property's cadastral category, and the value
// following the OMI fields typed.
#include "PercorsoPerizia.h"

namespace prova {
namespace {

TEST_P(PercorsoPerizia, SemestriEValoriDegliImmobili) {
  apri();
  ASSERT_FALSE(HasFatalFailure());
  // A practice without a semester takes the newest when its page is shown.
  EXPECT_EQ(leggi(QStringLiteral("SELECT SEMESTRESTIMA FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(), QStringLiteral("2019.02"));
  EXPECT_EQ(practices::SemestreApertoOMI(*form), QStringLiteral("2019.02"));
  QComboBox* lista = semestri();
  ASSERT_NE(lista, nullptr);
  QStringList voci;
  for (int i = 0; i < lista->count(); ++i) voci << lista->itemText(i);
  EXPECT_EQ(voci, (QStringList{"2° semestre 2019", "1° semestre 2019", "2° semestre 2018"}));
  EXPECT_EQ(lista->currentText(), QStringLiteral("2° semestre 2019"));

  // The first semester of 2019 chosen: its tables, made in its folder.
  ASSERT_TRUE(u.scegli(lista, QStringLiteral("1° semestre 2019")));
  EXPECT_EQ(practices::SemestreApertoOMI(*form), QStringLiteral("2019.01"));
  EXPECT_TRUE(form->TableOMIVALORI.isActive());
  EXPECT_TRUE(QFile::exists(inst.percorso(QStringLiteral("sistema/PERIZIE/2019.01/archivio.db"))));

  // Three properties with their OMI fields; values by hand from the rules:
  // A/2 150 mq, intermediate floor, 1000–2000: K = (0.3 + 1.5) / 4 = 0.45, 1450 x 150 = 217500;
  // C/6 25 mq on the ground floor, 800–1200: the band's middle, 1000 x 25 = 25000;
  // A/10 50 mq on the first floor, 1000–3000: 2000 x 50 = 100000.
  const struct {
    const char* categoria;
    const char* superficie;
    const char* piano;
    const char* minimo;
    const char* massimo;
  } immobili[] = {{"A/2", "150", "Intermedio", "1000", "2000"},
                  {"C/6", "25", "Terreno", "800", "1200"},
                  {"A/10", "50", "Primo", "1000", "3000"}};
  for (int r = 0; r < 3; ++r) {
    const auto& i = immobili[r];
    appendi(QLatin1String(i.categoria));
    ASSERT_FALSE(HasFatalFailure());
    scrivi(r, {{"Sup. (mq)", QLatin1String(i.superficie)}});
    scegliCella(r, QStringLiteral("Piano"), QLatin1String(i.piano));
    scrivi(r, {{"Val. min.", QLatin1String(i.minimo)},
               {"Val. max.", QLatin1String(i.massimo)}});
    ASSERT_FALSE(HasFatalFailure());
  }
  ASSERT_EQ(valori(), (QList<double>{217500, 25000, 100000}));
  u.fotografa(QStringLiteral("pagina-perizia"));

  // The same semester chosen again: the values stay.
  ASSERT_TRUE(u.scegli(semestri(), QStringLiteral("1° semestre 2019")));
  EXPECT_EQ(valori(), (QList<double>{217500, 25000, 100000}));
  // Another one, with the box's row in hand: its tables, and every property's value back to 0.
  ASSERT_TRUE(u.cliccaCella(griglia, griglia->model()->index(1, colonna(QStringLiteral("Cat.")))));
  const qint64 corrente = form->TableIMMOBILI.currentKey();
  ASSERT_TRUE(u.scegli(semestri(), QStringLiteral("2° semestre 2019")));
  EXPECT_EQ(practices::SemestreApertoOMI(*form), QStringLiteral("2019.02"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT SEMESTRESTIMA FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(), QStringLiteral("2019.02"));
  EXPECT_EQ(valori(), (QList<double>{0, 0, 0}));
  EXPECT_EQ(form->TableIMMOBILI.currentKey(), corrente);
  EXPECT_EQ(griglia->model()->index(griglia->currentIndex().row(), colonna(QStringLiteral("Valore (Euro)"))).data().toString(),
            QString());
}

TEST_P(PercorsoPerizia, ZoneQuotazioniEListeDellaGriglia) {
  QDir().mkpath(inst.percorso(QStringLiteral("sistema/PERIZIE/2009.02")));
  pesaroNelPrimoSemestre2019();
  ASSERT_FALSE(HasFatalFailure());
  QComboBox* zona = zone();
  const int detti = int(u.messaggi().size());  // the sign-in's own question

  // "Carica Zone": Pesaro is in the province PU, which the site calls PS.
  caricaZone(QStringLiteral("Pesaro"));
  EXPECT_EQ(sito.richieste(), QStringList{QStringLiteral("level=2&lingua=IT&pr=PS&co=G479&anno_semestre=20191")});
  ASSERT_EQ(zona->count(), 3);
  EXPECT_EQ(zona->itemText(0), QStringLiteral("B1 - Centrale/CENTRO STORICO"));
  EXPECT_EQ(zona->itemData(2).toString(), QStringLiteral("G479R1"));
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();

  // A zone chosen and the box left: its quotations through the browser.
  zonaCentrale();
  EXPECT_EQ(form->TablePRATICHE.value(QStringLiteral("FASCIAZONASTIMA")).toString(), QStringLiteral("G479B1"));
  ASSERT_EQ(link.size(), 1);
  EXPECT_TRUE(link.first().endsWith(QStringLiteral("?level=4&lingua=IT&pr=G4&co=G479&anno_semestre=20191&linkzonastrada=G479B1")));
  EXPECT_EQ(form->TableOMIVALORI.recordCount(), 4);
  // Leaving it again without a change asks nothing more.
  attraversaZone();
  EXPECT_EQ(link.size(), 1);

  // The grid's lists: A/2 civil dwellings, C/6 the box, A/10 nothing quoted here.
  EXPECT_EQ(scelte(0, "OMITIPOLOGIA"), QStringList{QStringLiteral("Abitazioni civili")});
  EXPECT_EQ(scelte(1, "OMITIPOLOGIA"), QStringList{QStringLiteral("Box")});
  EXPECT_TRUE(scelte(2, "OMITIPOLOGIA").isEmpty());
  // The zone's quotations typed the properties: the A/2's states.
  EXPECT_EQ(campo(0, "OMITIPOLOGIA").toString(), QStringLiteral("Abitazioni civili"));
  EXPECT_EQ(scelte(0, "OMISTATO"), (QStringList{"NORMALE", "OTTIMO"}));
  // A residential type the zone does not quote: the substitute the cadastral tools derive
  // (their estimate a stand-in here).
  shared::ServiziAree::pratiche().stimaTipologiaOMIMancante = {};
  ASSERT_TRUE(u.scriviCella(griglia, griglia->model()->index(2, colonna(QStringLiteral("Cat."))), QStringLiteral("A/1")));
  EXPECT_EQ(campo(2, "CATEGORIA").toString(), QStringLiteral("A/1"));
  EXPECT_TRUE(scelte(2, "OMITIPOLOGIA").isEmpty());
  QList<double> minimi;
  shared::ServiziAree::pratiche().stimaTipologiaOMIMancante = [&minimi](int gruppo, const QList<double>& m) {
    minimi = m;
    return gruppo == 1 ? QStringLiteral("1,2\n05") : QString();
  };
  EXPECT_EQ(scelte(2, "OMITIPOLOGIA"), QStringList{QStringLiteral("Ville e Villini")});
  EXPECT_EQ(minimi, (QList<double>{0, 1500, 1250, 0, 0}));

  // The state list opened in the grid, as the user sees it.
  const QModelIndex stato = griglia->model()->index(0, colonna(QStringLiteral("Stato di conservazione")));
  ASSERT_TRUE(u.cliccaCella(griglia, stato));
  ASSERT_TRUE(u.doppioClicCella(griglia, stato));
  QComboBox* elenco = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] { return (elenco = qobject_cast<QComboBox*>(QApplication::focusWidget())); }));
  EXPECT_EQ(elenco->count(), 2);
  ASSERT_TRUE(u.clicca(elenco));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return elenco->view()->isVisible(); }));
  u.fotografa(QStringLiteral("pagina-perizia-stati"));
  ASSERT_TRUE(u.cliccaCella(elenco->view(), elenco->view()->model()->index(elenco->currentIndex(), 0)));
  ASSERT_TRUE(u.premi(Qt::Key_Return));

  // A failed request leaves the municipality's zones as they are: Milan answers 404,
  // a site that refuses the connection tells there is no connection.
  caricaZone(QStringLiteral("Milano"),
             QStringLiteral("Il sito di consultazione delle quotazioni OMI ha risposto con il codice 404: le zone non sono "
                            "state caricate."));
  ASSERT_TRUE(settings::scrivi(settings::Chiave::SitoConsultazioneOMI, QStringLiteral("https://127.0.0.1:9")));
  caricaZone(QStringLiteral("Pesaro"), QStringLiteral("Nessuna connessione ad internet attiva, non è possibile proseguire con la "
                                                      "consultazione dei dati."));
  EXPECT_EQ(zone()->count(), 3);
  // A municipality the table does not know: nothing is asked, and the button says why.
  const int richieste = int(sito.richieste().size());
  caricaZone(QStringLiteral("Atlantide"), QStringLiteral("Atlantide"));
  EXPECT_EQ(sito.richieste().size(), richieste);
  EXPECT_EQ(u.messaggi().size(), detti + 3) << messaggi();

  // A semester up to 2009.02 is never loaded: its tables stay as shipped.
  ASSERT_TRUE(u.compila(QStringLiteral("Comune"), QStringLiteral("Pesaro")));
  QComboBox* lista = semestri();
  ASSERT_EQ(lista->itemData(lista->count() - 1).toString(), QStringLiteral("2009.02"));
  ASSERT_TRUE(u.scegli(lista, lista->itemText(lista->count() - 1)));
  ASSERT_EQ(practices::SemestreApertoOMI(*form), QStringLiteral("2009.02"));
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Carica Zone")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(sito.richieste().size(), richieste);
  attraversaZone();
  EXPECT_EQ(link.size(), 1);
  // The old semester's refusal is said too.
  EXPECT_EQ(u.messaggi().size(), detti + 4) << messaggi();
}

// The property's OMI fields changed on the valuation grid: the value follows. The
// zone's quotations are the site page's: civil dwellings NORMALE 1250–1600, Ottimo 1700–2100.
TEST_P(PercorsoPerizia, ValoreDegliImmobiliDaiCampiOMI) {
  pesaroNelPrimoSemestre2019();
  ASSERT_FALSE(HasFatalFailure());
  caricaZone(QStringLiteral("Pesaro"));
  zonaCentrale();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(campo(0, "OMITIPOLOGIA").toString(), QStringLiteral("Abitazioni civili"));
  // A/2, 150 mq on an intermediate floor, 1000–2000 typed: K 0.45, value 1450 x 150 = 217500.
  scegliCella(0, QStringLiteral("Stato di conservazione"), QStringLiteral("NORMALE"));
  scrivi(0, {{"Sup. (mq)", QStringLiteral("150")}});
  scegliCella(0, QStringLiteral("Piano"), QStringLiteral("Intermedio"));
  scrivi(0, {{"Val. min.", QStringLiteral("1000")}, {"Val. max.", QStringLiteral("2000")}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NEAR(campo(0, "OMIFATTOREK").toDouble(), 0.45, 1e-9);
  EXPECT_NEAR(campo(0, "OMIVALORE").toDouble(), 217500, 0.005);
  // C/6, 25 mq, band 800–1200 with coefficient 0,9: 1000 x 0.9 x 25 = 22500; no K.
  scrivi(1, {{"Coeff. corr.", QStringLiteral("0,9")}, {"Sup. (mq)", QStringLiteral("25")}});
  scegliCella(1, QStringLiteral("Piano"), QStringLiteral("Terreno"));
  scrivi(1, {{"Val. min.", QStringLiteral("800")}, {"Val. max.", QStringLiteral("1200")}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NEAR(campo(1, "OMIVALORE").toDouble(), 22500, 0.005);
  EXPECT_TRUE(campo(1, "OMIFATTOREK").isNull() || campo(1, "OMIFATTOREK").toDouble() == 0);
  // A/10 without a floor gets no value.
  scrivi(2, {{"Val. min.", QStringLiteral("1000")}, {"Val. max.", QStringLiteral("3000")}, {"Sup. (mq)", QStringLiteral("50")}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NEAR(campo(2, "OMIVALORE").toDouble(), 0, 0.005);
  // A/2 becomes a new building: the zone's Ottimo quotation, 1700 + 400 x 0.45 = 1880, x 150 = 282000.
  const QModelIndex nuova = griglia->model()->index(0, colonna(QStringLiteral("Nuova costr.")));
  ASSERT_TRUE(u.spuntaCella(griglia, nuova));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return campo(0, "OMINUOVACOSTRUZIONE").toBool(); })) << messaggi();
  EXPECT_EQ(campo(0, "OMISTATO").toString().toUpper(), QStringLiteral("OTTIMO"));
  EXPECT_NEAR(campo(0, "OMIVALMIN").toDouble(), 1700, 0.005);
  EXPECT_NEAR(campo(0, "OMIVALORE").toDouble(), 282000, 0.005);
  // Back to the normal state by hand, still new: 1450 x 150 x 1.3 = 282750.
  scegliCella(0, QStringLiteral("Stato di conservazione"), QStringLiteral("NORMALE"));
  scrivi(0, {{"Val. min.", QStringLiteral("1000")}, {"Val. max.", QStringLiteral("2000")}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NEAR(campo(0, "OMIVALORE").toDouble(), 282750, 0.005);
  u.fotografa(QStringLiteral("valori-perizia"));
  // Without the cadastral tools the value stays as it was.
  const auto catasto = shared::ServiziAree::catasto();
  shared::ServiziAree::catasto() = {};
  scrivi(0, {{"Sup. (mq)", QStringLiteral("100")}});
  shared::ServiziAree::catasto() = catasto;
  EXPECT_NEAR(campo(0, "OMIVALORE").toDouble(), 282750, 0.005);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPerizia);

}  // namespace
}  // namespace prova
