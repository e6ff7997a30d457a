// The valuation page of the practice form: the value of a property by the cadastral
// tools' K and unit value, and the value following the property's OMI fields.

#include "ArchivioPratiche.h"
#include "SitoOMI.h"

#include "cadastre/ValoriOMI.h"
#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "practices/ServiziPratiche.h"
#include "practices/economia/PaginaPerizia.h"
#include "practices/economia/QuotazioniOMI.h"
#include "practices/economia/ZoneOMI.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace practices;

namespace prova {
namespace {

class PaginaPerizia : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
    // The cadastral tools' substitute estimate only where a test lends it.
    shared::ServiziAree::pratiche().stimaTipologiaOMIMancante = {};
    shared::CommonPath = comune.path();
    for (const char* s : {"2018.02", "2019.01", "2019.02", "OMI"})
      QDir().mkpath(shared::SystemPath + QStringLiteral("/PERIZIE/") + QLatin1String(s));
    id = inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, "
                                  "AUTOTOTALEDOVUTO, SEMESTRESTIMA, COMUNEIMMOBILE) VALUES (?, ?, '1', ?, ?, ?, ?, ?)"),
                   {TipoPratica::Perizia, QStringLiteral("Stima alloggio"), QDate(2021, 3, 1), QStringLiteral("0002/2021"),
                    true, QStringLiteral("2019.01"), QStringLiteral("Pesaro")});
    for (const auto& [categoria, valore, ordine] :
         {std::tuple{"A/2", 150000.0, 1}, std::tuple{"C/6", 18000.0, 2}, std::tuple{"A/10", 90000.0, 3}})
      inserisci(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, CATEGORIA, OMIVALORE) VALUES (?, ?, ?, ?)"),
                {id, ordine, QLatin1String(categoria), valore});
  }
  void TearDown() override {
    host.reset();
    shared::ServiziAree::pratiche().webBrowserRovivOMI = {};
    shared::ServiziAree::pratiche().stimaTipologiaOMIMancante = {};
    shared::ServiziAree::catasto() = {};
    TlsConsultazioneOMI() = {};
    settings::scrivi(settings::Chiave::SitoConsultazioneOMI,
                     settings::definizione(settings::Chiave::SitoConsultazioneOMI).predefinito);
    ChiudiSessioniOMI();
    ArchivioPratiche::TearDown();
  }
  TPraticaForm& apri() {
    TPraticaForm& f = *apriPratica(id).form;
    f.mostraPagina(PaginaPratica::Perizia);
    return f;
  }
  static QComboBox* combo(TPraticaForm& f, const char* nome) { return f.findChild<QComboBox*>(QLatin1String(nome)); }
  static void scegli(QComboBox* c, int i) {
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
  }
  // The zone box entered and left, as the focus moves through it.
  static void attraversa(QComboBox* c, const std::function<void()>& dentro) {
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(c, &entra);
    dentro();
    QFocusEvent esce(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(c, &esce);
  }
  QList<double> valori() {
    QList<double> l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT OMIVALORE FROM IMMOBILI WHERE IDPRATICA = ? ORDER BY ORDINE"));
    q.addBind(id);
    for (q.open(); q.isActive() && !q.eof(); q.next()) l << q.value(0).toDouble();
    return l;
  }
  static QStringList scelte(TPraticaForm& f, int riga, const char* campo) {
    shared::VistaGriglia* g = f.griglia(QStringLiteral("GridPERIZIA"));
    shared::ModelloTabella* m = g->modello();
    const shared::ColonnaGriglia& c = m->colonne().at(m->colonnaDi(QLatin1String(campo)));
    QStringList l;
    for (const shared::SceltaCella& s : c.scelte(shared::RigaGriglia(*m->tabella(), riga))) l << s.testo;
    return l;
  }
  qint64 id = 0;
  QTemporaryDir comune;
};

// The value of one property by the cadastral tools' K and unit value, figures by hand.
TEST(ValoreOMI, TabellaDeiCasi) {
  cadastre::registraServizi();
  struct Caso {
    const char* nome;
    DatiValoreOMI d;
    bool residenziale;
    double k;
    double valore;
  };
  auto dati = [](const char* categoria, int piano, double superficie, double coefficiente = 0, bool nuova = false,
                 const char* stato = "NORMALE") {
    return DatiValoreOMI{QLatin1String(categoria), piano, superficie, 1000, 2000, coefficiente, nuova, QLatin1String(stato)};
  };
  const Caso casi[] = {
      // K1 0.3, K2 0.5: K = (0.3 + 1.5) / 4 = 0.45; unit 1000 + 1000 x 0.45 = 1450; x 150.
      {"150 mq intermedio", dati("A/2", 4, 150), true, 0.45, 217500},
      // 45 mq: K1 1, attic K2 1, K = 1; unit 2000.
      {"45 mq attico", dati("A/3", 6, 45), true, 1, 90000},
      // 45.01 mq: K1 0.8, K = 0.95; unit 1950; 45.01 x 1950 = 87769.5.
      {"45,01 mq attico", dati("A/3", 6, 45.01), true, 0.95, 87769.5},
      // Basement and an out-of-range floor: K2 0; 80 mq K1 0.5, K = 0.125; unit 1125.
      {"seminterrato", dati("A/2", 1, 80), true, 0.125, 90000},
      {"piano fuori elenco", dati("A/2", 9, 80), true, 0.125, 90000},
      // Over 150 mq on the ground floor: K1 0, K2 0.2, K = 0.15; unit 1150.
      {"oltre 150 mq", dati("A/7", 2, 200), true, 0.15, 230000},
      // Offices, shops and an empty category: the middle of the band, 1500.
      {"ufficio A/10", dati("A/10", 3, 100), false, 0, 150000},
      {"negozio C/1", dati("C/1", 4, 40), false, 0, 60000},
      {"categoria vuota", dati("", 4, 40), false, 0, 60000},
      // Corrective coefficient 1.1: 1450 x 1.1 = 1595; x 150.
      {"coefficiente", dati("A/2", 4, 150, 1.1), true, 0.45, 239250},
      // A new building in the normal state: x 1.3; in another state nothing more.
      {"nuova normale", dati("A/2", 4, 150, 0, true, "normale "), true, 0.45, 282750},
      {"nuova ottimo", dati("A/2", 4, 150, 0, true, "OTTIMO"), true, 0.45, 217500},
      // A negative coefficient is not applied.
      {"coefficiente negativo", dati("C/2", 4, 10, -2), false, 0, 15000},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const ValoreOMI v = CalcolaValoreImmobileOMI(c.d);
    ASSERT_TRUE(v.calcolato);
    EXPECT_EQ(v.residenziale, c.residenziale);
    EXPECT_NEAR(v.k, c.k, 1e-9);
    EXPECT_NEAR(v.valore, c.valore, 1e-6);
  }
  // Without the cadastral tools there is no value.
  shared::ServiziAree::catasto() = {};
  EXPECT_FALSE(CalcolaValoreImmobileOMI(dati("A/2", 4, 150)).calcolato);
}

// The property's OMI fields changed on the valuation grid: the value follows.
TEST_P(PaginaPerizia, ValoreDegliImmobiliDaiCampiOMI) {
  cadastre::registraServizi();
  // The zone quotes civil dwellings in two states.
  db::Session* omi = SessioneSemestreOMI(CartellaSemestreOMI(QStringLiteral("2019.01")));
  ASSERT_TRUE(omi);
  for (const auto& [stato, minimo, massimo] : {std::tuple{"NORMALE", 1000.0, 2000.0}, std::tuple{"OTTIMO", 1800.0, 2600.0}})
    ASSERT_TRUE(omi->execute(QStringLiteral("INSERT INTO OMIVALORI (IDZONA, DESTINAZIONE, IDTIPOLOGIA, STATO, MIN, MAX) "
                                            "VALUES ('G479B1', 1, '01', ?, ?, ?)"),
                             {QLatin1String(stato), minimo, massimo}));
  esegui(QStringLiteral("UPDATE PRATICHE SET FASCIAZONASTIMA = 'G479B1' WHERE IDUNICO = ?"), {id});
  TPraticaForm& f = apri();
  db::Table& t = f.TableIMMOBILI;
  auto cambia = [&](int ordine, const QList<std::pair<const char*, QVariant>>& campi) {
    ASSERT_TRUE(t.locate(QStringLiteral("ORDINE"), {ordine}));
    ASSERT_TRUE(t.edit());
    for (const auto& [campo, v] : campi) t.setValue(QLatin1String(campo), v);
    ASSERT_TRUE(t.post());
  };
  auto leggi = [&](int ordine, const char* campo) {
    return valore(QStringLiteral("SELECT %1 FROM IMMOBILI WHERE IDPRATICA = ? AND ORDINE = ?").arg(QLatin1String(campo)),
                  {id, ordine});
  };
  // A/2, 150 mq on floor 4: K 0.45, value 217500.
  cambia(1, {{"OMISTATO", QStringLiteral("NORMALE")}, {"OMIVALMIN", 1000.0}, {"OMIVALMAX", 2000.0}, {"OMISUPMQ", 150.0},
             {"OMIPIANO", 4}});
  EXPECT_NEAR(leggi(1, "OMIFATTOREK").toDouble(), 0.45, 1e-9);
  EXPECT_NEAR(leggi(1, "OMIVALORE").toDouble(), 217500, 0.005);
  // C/6, 25 mq, band 800–1200 with coefficient 0.9: 1000 x 0.9 x 25 = 22500; no K.
  esegui(QStringLiteral("UPDATE IMMOBILI SET OMICOEFFCORRETTIVO = 0.9 WHERE IDPRATICA = ? AND ORDINE = 2"), {id});
  f.aggiornaTabella(t);
  cambia(2, {{"OMIVALMIN", 800.0}, {"OMIVALMAX", 1200.0}, {"OMISUPMQ", 25.0}, {"OMIPIANO", 2}});
  EXPECT_NEAR(leggi(2, "OMIVALORE").toDouble(), 22500, 0.005);
  EXPECT_TRUE(leggi(2, "OMIFATTOREK").isNull() || leggi(2, "OMIFATTOREK").toDouble() == 0);
  // A/10 without a floor keeps its value.
  cambia(3, {{"OMIVALMIN", 1000.0}, {"OMIVALMAX", 3000.0}, {"OMISUPMQ", 50.0}});
  EXPECT_NEAR(leggi(3, "OMIVALORE").toDouble(), 90000, 0.005);
  // A/2 becomes a new building: the zone's OTTIMO quotation, 1800 + 800 x 0.45 = 2160, x 150.
  cambia(1, {{"OMITIPOLOGIA", QStringLiteral("Abitazioni civili")}, {"OMINUOVACOSTRUZIONE", true}});
  EXPECT_EQ(leggi(1, "OMISTATO").toString(), QStringLiteral("OTTIMO"));
  EXPECT_NEAR(leggi(1, "OMIVALMIN").toDouble(), 1800, 0.005);
  EXPECT_NEAR(leggi(1, "OMIVALORE").toDouble(), 324000, 0.005);
  // Back to the normal state by hand, still new: 1450 x 150 x 1.3 = 282750.
  cambia(1, {{"OMISTATO", QStringLiteral("NORMALE")}, {"OMIVALMIN", 1000.0}, {"OMIVALMAX", 2000.0}});
  EXPECT_NEAR(leggi(1, "OMIVALORE").toDouble(), 282750, 0.005);
  shared::ServiziAree::catasto() = {};
  // Without the cadastral tools the value stays as it was.
  cambia(1, {{"OMISUPMQ", 100.0}});
  EXPECT_NEAR(leggi(1, "OMIVALORE").toDouble(), 282750, 0.005);
}

QUORLEN_SU_OGNI_MOTORE(PaginaPerizia);

}  // namespace
}  // namespace prova
