// The valuation grid typing its properties from the zone's quotations: the estimate
// of a residential type the zone lacks, and the rights (the grid itself is driven
// in TestPercorsoTipologiaOMI).
//
// The quotations below are synthetic: made up for these cases, not published figures.

#include "ArchivioPratiche.h"
#include "QuotazioniSintetiche.h"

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

#include <QComboBox>
#include <QFocusEvent>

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
    // The municipality's zone in the working table, its quotations in the local source.
    db::Session* lavoro = SessioneSemestreOMI(CartellaSemestreOMI(QStringLiteral("2019.01")));
    ASSERT_TRUE(lavoro);
    ASSERT_TRUE(lavoro->execute(QStringLiteral("INSERT INTO OMIZONE (CODICECOMUNE, CODICE, DESCRIZIONE) VALUES "
                                               "('G479', 'G479B1', 'B1 - Centrale/CENTRO STORICO')")));
    ASSERT_TRUE(ScriviQuotazioniSintetiche());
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
  qint64 id = 0;
  QTemporaryDir comune;
};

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

QUORLEN_SU_OGNI_MOTORE(TipologiaOMI);

}  // namespace
}  // namespace prova
