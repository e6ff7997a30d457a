// The valuation grid typing its properties from the zone's quotations: the estimate
// of a residential type the zone lacks, a new zone typing every property, the
// close-ups loading the quotation, a new municipality zeroing the values, the
// footer total, the rights, and bad numbers typed into the grid's cells.
//
// The quotations below are synthetic: made up for these cases, not published figures.

#include "ArchivioPratiche.h"

#include "cadastre/StimaOMI.h"
#include "cadastre/ValoriOMI.h"
#include "platform/db/Query.h"
#include "practices/ServiziPratiche.h"
#include "practices/economia/PaginaPerizia.h"
#include "practices/economia/QuotazioniOMI.h"
#include "practices/economia/TipologiaOMI.h"
#include "practices/economia/ZoneOMI.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace practices;

namespace prova {
namespace {

TEST(StimaOMI, TabellaDeiCasi) {
  const QString acapo = QStringLiteral("\r\n");
  struct Caso {
    const char* nome;
    int posto;
    QList<double> valori;  // 13, 05, 01, 19, 06
    QString atteso;
  };
  const Caso casi[] = {
      // 06 missing, 19 quoted: one step up, 1/1.2.
      {"economica da tipiche", 5, {0, 0, 0, 900, 0}, QStringLiteral("0,833333333333333") + acapo + QStringLiteral("19")},
      // 13 and 05 missing, 01 quoted: down through 05 (1) and 01 (1.2).
      {"signorile da civile", 1, {0, 0, 1000, 0, 0}, QStringLiteral("1,2") + acapo + QStringLiteral("01")},
      // The cheaper neighbour first, even when a dearer one is quoted too.
      {"civile da tipiche", 3, {1500, 0, 0, 900, 700}, QStringLiteral("1") + acapo + QStringLiteral("19")},
      // 19 missing, nothing below: up to 01 (1 / 1).
      {"tipiche da civile", 4, {0, 0, 1000, 0, 0}, QStringLiteral("1") + acapo + QStringLiteral("01")},
      // 01 missing, only 13 above: 1 / (1 x 1.2).
      {"civile da signorile", 3, {2000, 0, 0, 0, 0}, QStringLiteral("0,833333333333333") + acapo + QStringLiteral("13")},
      {"tutto zero", 2, {0, 0, 0, 0, 0}, QStringLiteral("1") + acapo},
      {"gia' quotata", 2, {0, 1800, 0, 0, 0}, QStringLiteral("1") + acapo},
  };
  for (const Caso& c : casi) EXPECT_EQ(cadastre::StimaTipologiaOMIMancante(c.posto, c.valori), c.atteso) << c.nome;
}

class TipologiaOMI : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
    cadastre::registraServizi();
    shared::CommonPath = comune.path();
    QDir().mkpath(CartellaSemestreOMI(QStringLiteral("2019.01")));
    id = inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, "
                                  "AUTOTOTALEDOVUTO, SEMESTRESTIMA, COMUNEIMMOBILE) VALUES (?, ?, '1', ?, ?, ?, ?, ?)"),
                   {TipoPratica::Perizia, QStringLiteral("Stima alloggi"), QDate(2021, 3, 1), QStringLiteral("0002/2021"),
                    true, QStringLiteral("2019.01"), QStringLiteral("Pesaro")});
    for (const auto& [ordine, categoria, superficie, piano] :
         {std::tuple{1, "A/2", 150.0, 4}, std::tuple{2, "A/4", 100.0, 3}, std::tuple{3, "A/10", 50.0, 2},
          std::tuple{4, "C/6", 20.0, 1}})
      inserisci(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, CATEGORIA, OMISUPMQ, OMIPIANO, OMIVALORE) "
                               "VALUES (?, ?, ?, ?, ?, 5)"),
                {id, ordine, QLatin1String(categoria), superficie, piano});
    // The municipality's zone in the working table, its quotations in the local source:
    // civil dwellings in two states, "tipiche" but no "economiche", structured offices
    // but no plain ones, boxes whose first state is written in mixed case.
    db::Session* lavoro = SessioneSemestreOMI(CartellaSemestreOMI(QStringLiteral("2019.01")));
    ASSERT_TRUE(lavoro);
    ASSERT_TRUE(lavoro->execute(QStringLiteral("INSERT INTO OMIZONE (CODICECOMUNE, CODICE, DESCRIZIONE) VALUES "
                                               "('G479', 'G479B1', 'B1 - Centrale/CENTRO STORICO')")));
    db::Session* locale = SessioneSemestreOMI(CartellaLocaleOMI(QStringLiteral("2019.01")));
    ASSERT_TRUE(locale);
    for (const auto& [tipo, stato, minimo, massimo] :
         {std::tuple{"01", "NORMALE", 1000.0, 2000.0}, std::tuple{"01", "OTTIMO", 1800.0, 2600.0},
          std::tuple{"19", "NORMALE", 900.0, 1400.0}, std::tuple{"14", "NORMALE", 1500.0, 2500.0},
          std::tuple{"07", "Normale", 500.0, 700.0}, std::tuple{"07", "NORMALE", 600.0, 800.0}})
      ASSERT_TRUE(locale->execute(QStringLiteral("INSERT INTO OMIVALORI (IDZONA, DESTINAZIONE, IDTIPOLOGIA, STATO, MIN, MAX) "
                                                 "VALUES ('G479B1', 1, ?, ?, ?, ?)"),
                                  {QLatin1String(tipo), QLatin1String(stato), minimo, massimo}));
  }
  void TearDown() override {
    host.reset();
    shared::ServiziAree::pratiche().stimaTipologiaOMIMancante = {};
    shared::ServiziAree::catasto() = {};
    ChiudiSessioniOMI();
    ArchivioPratiche::TearDown();
  }
  TPraticaForm& apri() {
    host.reset();
    TPraticaForm& f = *apriPratica(id).form;
    f.mostraPagina(PaginaPratica::Perizia);
    return f;
  }
  // The zone chosen in its box and the box left, as the user does.
  static void scegliZona(TPraticaForm& f) {
    auto* c = f.findChild<QComboBox*>(QStringLiteral("LookupComboBoxFASCIAZONASTIMA"));
    ASSERT_TRUE(c);
    ASSERT_GE(c->count(), 1);
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(c, &entra);
    c->setCurrentIndex(0);
    Q_EMIT c->activated(0);
    QFocusEvent esce(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(c, &esce);
  }
  QVariant campo(int ordine, const char* nome) {
    return valore(QStringLiteral("SELECT %1 FROM IMMOBILI WHERE IDPRATICA = ? AND ORDINE = ?").arg(QLatin1String(nome)),
                  {id, ordine});
  }
  double importo(int ordine, const char* nome) { return shared::Arrotonda(2, campo(ordine, nome).toDouble()); }
  static QModelIndex cella(TPraticaForm& f, int riga, const char* nome) {
    shared::VistaGriglia* g = f.griglia(QStringLiteral("GridPERIZIA"));
    return g->model()->index(riga, g->modello()->colonnaDi(QLatin1String(nome)));
  }
  // Opens the cell's editor, lets `usa` work on it and commits it as leaving the cell does.
  template <typename Editor>
  static void modifica(TPraticaForm& f, int riga, const char* nome, const std::function<void(Editor*)>& usa) {
    shared::VistaGriglia* g = f.griglia(QStringLiteral("GridPERIZIA"));
    const QModelIndex i = cella(f, riga, nome);
    g->setCurrentIndex(i);
    g->edit(i);
    QCoreApplication::processEvents();
    Editor* e = nullptr;
    for (Editor* x : g->viewport()->findChildren<Editor*>())
      if (x->isVisible()) e = x;
    ASSERT_TRUE(e) << nome;
    usa(e);
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  qint64 id = 0;
  QTemporaryDir comune;
};

TEST_P(TipologiaOMI, UnaZonaNuovaTipizzaOgniImmobile) {
  TPraticaForm& f = apri();
  scegliZona(f);
  ASSERT_EQ(f.TablePRATICHE.value(QStringLiteral("FASCIAZONASTIMA")).toString(), QStringLiteral("G479B1"));
  ASSERT_EQ(f.TableOMIVALORI.recordCount(), 6);
  // A/2: civil dwellings, normal; K (0.3 + 3 x 0.5) / 4 = 0.45, 1000 + 1000 x 0.45 = 1450, x 150.
  EXPECT_EQ(campo(1, "OMITIPOLOGIA").toString(), QStringLiteral("Abitazioni civili"));
  EXPECT_EQ(campo(1, "OMISTATO").toString(), QStringLiteral("NORMALE"));
  EXPECT_DOUBLE_EQ(importo(1, "OMIVALORE"), 217500.00);
  // A/4 without "economiche": the "tipiche" band, coefficient (1/1.2) x (1/1.05);
  // K (0.5 + 3 x 0.4) / 4 = 0.425, 900 + 500 x 0.425 = 1112.5, / 1.26 x 100 = 88293.65.
  EXPECT_EQ(campo(2, "OMITIPOLOGIA").toString(), QStringLiteral("Abitazioni tipiche dei luoghi"));
  EXPECT_NEAR(campo(2, "OMICOEFFCORRETTIVO").toDouble(), 1 / 1.2 / 1.05, 1e-12);
  EXPECT_DOUBLE_EQ(importo(2, "OMIVALMIN"), 900);
  EXPECT_DOUBLE_EQ(importo(2, "OMIVALORE"), 88293.65);
  // A/10 quoted as structured offices only, in their own default state: the mid value 2000 x 50.
  EXPECT_EQ(campo(3, "OMITIPOLOGIA").toString(), QStringLiteral("Uffici strutturati"));
  EXPECT_EQ(campo(3, "OMISTATO").toString(), QStringLiteral("NORMALE"));
  EXPECT_DOUBLE_EQ(importo(3, "OMIVALORE"), 100000);
  // C/6: boxes, whose first state "Normale" is passed over for the next; 700 x 20.
  EXPECT_EQ(campo(4, "OMITIPOLOGIA").toString(), QStringLiteral("Box"));
  EXPECT_EQ(campo(4, "OMISTATO").toString(), QStringLiteral("NORMALE"));
  EXPECT_DOUBLE_EQ(importo(4, "OMIVALORE"), 14000);
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().isEmpty());

  // The footer: 217500 + 88293.65 + 100000 + 14000.
  auto* piede = f.findChild<QLabel*>(QStringLiteral("LabelTOTALEPERIZIA"));
  ASSERT_TRUE(piede);
  EXPECT_EQ(piede->text(), QStringLiteral("Totale: 419.793,65"));
  EXPECT_NEAR(f.property("nTotalePerizia").toDouble(), 419793.65, 0.005);
  f.grab().save(cartellaSchermate() + QStringLiteral("/perizia-tipizzata.png"));
  f.mostraPagina(PaginaPratica::Immobili);
  EXPECT_TRUE(piede->text().isEmpty());
  EXPECT_TRUE(CalcolaTotaleOMI(f).isEmpty());
  f.mostraPagina(PaginaPratica::Perizia);

  // The state's close-up: OTTIMO loads its band, 1800 + 800 x 0.45 = 2160, x 150.
  modifica<QComboBox>(f, 0, "OMISTATO", [](QComboBox* c) { c->setCurrentIndex(c->findText(QStringLiteral("OTTIMO"))); });
  EXPECT_EQ(campo(1, "OMISTATO").toString(), QStringLiteral("OTTIMO"));
  EXPECT_DOUBLE_EQ(importo(1, "OMIVALMIN"), 1800);
  EXPECT_DOUBLE_EQ(importo(1, "OMIVALORE"), 324000);
  // The category's close-up: the A/10 becomes an A/2, civil dwellings normal; K for
  // 50 mq (0.8) on the ground floor (0.2): 0.35, 1350 x 50 = 67500.
  modifica<QComboBox>(f, 2, "CATEGORIA", [](QComboBox* c) { c->setCurrentIndex(c->findText(QStringLiteral("A/2"))); });
  EXPECT_EQ(campo(3, "OMITIPOLOGIA").toString(), QStringLiteral("Abitazioni civili"));
  EXPECT_DOUBLE_EQ(importo(3, "OMIVALORE"), 67500);

  // A new municipality: every value back to 0.
  f.TablePRATICHE.edit();
  f.TablePRATICHE.setValue(QStringLiteral("COMUNEIMMOBILE"), QStringLiteral("Urbino"));
  ASSERT_TRUE(f.TablePRATICHE.post());
  for (int ordine = 1; ordine <= 4; ++ordine) EXPECT_EQ(importo(ordine, "OMIVALORE"), 0) << ordine;
}

TEST_P(TipologiaOMI, SenzaDirittoNonScriveNulla) {
  scegliZona(apri());
  ASSERT_DOUBLE_EQ(importo(1, "OMIVALORE"), 217500);
  esegui(QStringLiteral("UPDATE IMMOBILI SET OMITIPOLOGIA = '', OMIVALMIN = 0, OMIVALORE = 5 WHERE IDPRATICA = ?"), {id});
  // Right 8 at level 1 only: the quotation, the type and the value stay as they are.
  permessi(conCifra(8, '1'));
  TPraticaForm& f = apri();
  ASSERT_EQ(f.TableOMIVALORI.recordCount(), 6);
  ASSERT_TRUE(f.TableIMMOBILI.locate(QStringLiteral("ORDINE"), {1}));
  ImpostaTipologiaOMI(f, QStringLiteral("A/2"), QStringLiteral("CATEGORIA"));
  ImpostaValoriOMIImmobile(f, QStringLiteral("CATEGORIA"), 1, QStringLiteral("NORMALE"), QStringLiteral("01"));
  CalcolaValoreOMI(f, QStringLiteral("OMISUPMQ"));
  for (int ordine = 1; ordine <= 4; ++ordine) {
    EXPECT_TRUE(campo(ordine, "OMITIPOLOGIA").toString().isEmpty()) << ordine;
    EXPECT_EQ(importo(ordine, "OMIVALMIN"), 0) << ordine;
    EXPECT_EQ(importo(ordine, "OMIVALORE"), 5) << ordine;
  }
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().isEmpty());
}

TEST_P(TipologiaOMI, NumeriDigitatiNelleCelle) {
  TPraticaForm& f = apri();
  scegliZona(f);
  ASSERT_DOUBLE_EQ(importo(1, "OMIVALORE"), 217500);
  auto digita = [&](int riga, const char* nome, const QString& testo) {
    modifica<QLineEdit>(f, riga, nome, [&](QLineEdit* e) {
      e->selectAll();
      QTest::keyClicks(e, testo);
    });
  };
  // Not a number: refused with a message, the property as it was.
  for (const char* nome : {"OMISUPMQ", "OMIVALMIN", "OMICOEFFCORRETTIVO"}) {
    shared::RisponditoreMessaggi::azzera();
    const QVariant prima = campo(1, nome);
    digita(0, nome, QStringLiteral("12a"));
    ASSERT_EQ(shared::RisponditoreMessaggi::mostrati().size(), 1) << nome;
    EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().at(0).testo.toStdString(), "«12a» non è un numero valido.");
    EXPECT_EQ(campo(1, nome).toDouble(), prima.toDouble()) << nome;
  }
  shared::RisponditoreMessaggi::azzera();
  // The minimum typed the Italian way: 1250.50 + (2000 - 1250.50) x 0.45 = 1587.775, x 150.
  digita(0, "OMIVALMIN", QStringLiteral("1.250,50"));
  EXPECT_DOUBLE_EQ(importo(1, "OMIVALMIN"), 1250.50);
  EXPECT_DOUBLE_EQ(importo(1, "OMIVALORE"), shared::Arrotonda(2, 1587.775 * 150));
  // The filled cell opened and left as it shows: still 1250.50.
  modifica<QLineEdit>(f, 0, "OMIVALMIN", [](QLineEdit* e) { EXPECT_EQ(e->text(), QStringLiteral("1.250,50")); });
  EXPECT_DOUBLE_EQ(importo(1, "OMIVALMIN"), 1250.50);
  // A surface with decimals, and a coefficient shown with its own: 1.1.
  digita(0, "OMISUPMQ", QStringLiteral("120,5"));
  EXPECT_DOUBLE_EQ(campo(1, "OMISUPMQ").toDouble(), 120.5);
  digita(0, "OMICOEFFCORRETTIVO", QStringLiteral("1,1"));
  EXPECT_EQ(cella(f, 0, "OMICOEFFCORRETTIVO").data().toString(), QStringLiteral("1,1"));
  // The coefficient is taken at the next change of the figures: 120 mq, K1 0.5, K 0.5,
  // 1250.50 + 749.50 x 0.5 = 1625.25, x 1.1 x 120.
  EXPECT_DOUBLE_EQ(importo(1, "OMIVALORE"), shared::Arrotonda(2, 1587.775 * 120.5));
  digita(0, "OMISUPMQ", QStringLiteral("120"));
  EXPECT_DOUBLE_EQ(importo(1, "OMIVALORE"), shared::Arrotonda(2, 1625.25 * 1.1 * 120));
  EXPECT_TRUE(shared::RisponditoreMessaggi::mostrati().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(TipologiaOMI);

}  // namespace
}  // namespace prova
