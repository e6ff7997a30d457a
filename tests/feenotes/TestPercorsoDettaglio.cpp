// "Dettaglio specifica" as a studio reaches it on the demonstration archive: a new
// note's line opened from the lines' pop-up, its tariffs chosen from the "Tariffari"
// button. The calculators are the tariff area's windows: here a stand-in leaves what a
// public-works calculation leaves (1500,00 with one expense of 120,00).
#include "PercorsoParcelle.h"

#include "RisultatoLavoriPubblici.h"
#include "feenotes/Ingressi.h"
#include "feenotes/Parcella.h"
#include "shared/griglie/VistaGriglia.h"

#include <QAbstractButton>

namespace {

class PercorsoDettaglio : public prova::PercorsoParcelle {};

}  // namespace

// A new line goes to the calculator without a question and takes its result with its
// expense as a sister line; choosing another tariff then asks first; "Modifica" hands
// the stored line back, a new result with another expense replaces the sister.
TEST_P(PercorsoDettaglio, TariffaNuovaRiapertaEImportata) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle")));
  ASSERT_NE(u.griglia(QStringLiteral("Importo")), nullptr);
  ASSERT_TRUE(appendi(QStringLiteral("Creazione guidata parcella"))) << messaggi();
  auto* f = programma->main().findChild<feenotes::ParcellaForm*>();
  ASSERT_NE(f, nullptr);
  const qint64 d = f->nIDParcella;
  const qint64 r = leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM DETTAGLI WHERE PARCELLA = ?"), {d}).toLongLong();
  ASSERT_GT(r, 0);
  QList<std::tuple<int, qint64, bool>> chiamate;
  QVariantMap ritorno;
  double spesa = 120;
  int svuotato = 0;
  feenotes::ingressi().tariffario = [&](int codice, qint64 id, bool nuovo, bool) {
    chiamate.append({codice, id, nuovo});
    return true;
  };
  feenotes::ingressi().risultati = [&] { return prova::lavoriPubblici(spesa); };
  feenotes::ingressi().ritornaTariffa = [&](const QVariantMap& m) { ritorno = m; };
  feenotes::ingressi().svuotaRisultati = [&] { ++svuotato; };
  auto riga = [&](const char* campo) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM DETTAGLI WHERE IDUNICO = ?"), {r});
  };
  auto sorelle = [&] {
    QStringList l;
    const int n = leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE IDSPECIFICASORELLA = ?"), {r}).toInt();
    for (int i = 0; i < n; ++i) {
      const QString dove = QStringLiteral(" FROM DETTAGLI WHERE IDSPECIFICASORELLA = ? ORDER BY IDUNICO LIMIT 1 OFFSET ") +
                           QString::number(i);
      l << QStringLiteral("%1 %2 %3 %4")
               .arg(shared::Arrotonda(2, leggi(QStringLiteral("SELECT COMPENSONETTO") + dove, {r}).toDouble()))
               .arg(leggi(QStringLiteral("SELECT ORDINE") + dove, {r}))
               .arg(leggi(QStringLiteral("SELECT CONGLOBAMENTO") + dove, {r}).toInt())
               .arg(leggi(QStringLiteral("SELECT TEMPN1") + dove, {r}));
    }
    return l;
  };

  ASSERT_TRUE(dettaglio(f, [&] {
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("Tariffari"), {feenotes::NomeTariffario(4)}));
    u.fotografa(QStringLiteral("dettaglio-tariffa-") + motore());
    // Now priced: another tariff asks first, and "Annulla" keeps this one.
    u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Cambiare il tariffario utilizzato per questa specifica?"));
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("Tariffari"), {feenotes::NomeTariffario(1)}));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(chiamate.size(), 1);
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  ASSERT_EQ(chiamate.size(), 1);
  EXPECT_EQ(chiamate[0], std::make_tuple(4, qint64(0), true));
  EXPECT_EQ(svuotato, 1);
  EXPECT_EQ(shared::Arrotonda(2, riga("COMPENSOLORDO").toDouble()), 1500.0);
  EXPECT_EQ(riga("TIPO").toInt(), 4);
  EXPECT_EQ(riga("DESCRIZIONE"), QStringLiteral("Direzione lavori"));
  const QString ordine = riga("ORDINE");
  EXPECT_EQ(sorelle(), QStringList{QStringLiteral("120 %1 0 1").arg(ordine)});
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), {d}).toDouble()),
            1620.0);

  spesa = 75;
  ASSERT_TRUE(dettaglio(f, [&] {
    ASSERT_TRUE(u.clicca(QStringLiteral("Modifica")));
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  ASSERT_EQ(chiamate.size(), 2);
  EXPECT_EQ(chiamate[1], std::make_tuple(4, qint64(17), false));
  EXPECT_EQ(shared::Arrotonda(2, ritorno.value(QStringLiteral("TOTALE")).toDouble()), 1500.0);
  EXPECT_EQ(ritorno.value(QStringLiteral("TIPO")).toInt(), 4);
  EXPECT_TRUE(ritorno.value(QStringLiteral("TEMPL2")).toBool());
  EXPECT_FALSE(ritorno.contains(QStringLiteral("TEMPN1")));
  EXPECT_EQ(sorelle(), QStringList{QStringLiteral("75 %1 0 1").arg(ordine)});

  // "OK" without an import leaves the sisters alone; reopened, a priced line offers
  // only its own tariff ("Modifica").
  ASSERT_TRUE(dettaglio(f, [&] {
    u.falliscoSuRifiuto(false);
    EXPECT_EQ(u.pulsante(QStringLiteral("Tariffari")), nullptr);
    u.falliscoSuRifiuto(true);
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  EXPECT_EQ(chiamate.size(), 2);
  EXPECT_EQ(sorelle(), QStringList{QStringLiteral("75 %1 0 1").arg(ordine)});
  EXPECT_EQ(svuotato, 3);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDettaglio);
