// The figures the factory tables lack, met through the calculators as a studio works
// them from a new fee note's "Preleva da tariffario", on the demonstration archive,
// through the user driver only: "Importa" on an item whose table ships empty says
// which table and for which item, shows 0,00 and writes no line; what the studio may
// type itself (the surveyors' hourly rate), once typed, prices.
#include "UtenteTariffario.h"

#include "tariffs/FormTariffario.h"

using namespace primogiorno;

namespace {

class CalcolatoriMancanti : public UtenteTariffario {
 protected:
  int righeDellaTariffa(int codice) {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = ?"), {parcella, codice}).toInt();
  }
  // The calculator of the note's entry `menu`, titled `finestra`.
  void calcolatore(const char* finestra, const char* menu) {
    finestra_ = finestra;
    menu_ = menu;
  }
  QString titolo(const char* tabella, int id) {
    for (const VoceAlbero& v : vociDiSistema(tabella))
      if (v.id == id) return v.titolo;
    return {};
  }
  bool corrente(int id) const {
    auto* f = qobject_cast<tariffs::FormTariffario*>(u->finestra());
    return f && f->voceCorrente() == id;
  }
};

// Each table calculator on an item whose table the factory data lacks, the amount or
// size typed by its caption: "Importa" gives the message, 0,00 shows and no line is
// written.
TEST_P(CalcolatoriMancanti, OgniCalcolatoreDiceLaTabellaCheManca) {
  struct Caso {
    int codice;  // the tariff, as the fee note's lines keep it
    const char* finestra;
    const char* menu;
    const char* voci;
    int voce;
    const char* campo;
    const char* valore;
    const char* tabella;
  };
  const char* const vqt = "Tariffario Collegio dei Geometri di Ostrenia e Provincia";
  const Caso casi[] = {
      {1, "Tariffario dei Geometri", "Tariffario Geometri (L. 144/1949 e succ. agg.ti)", "GEOTARIFFE", 7, " Importo:", "200000", "650"},
      {2, "Tariffario degli Architetti/Ingegneri", "Tariffario Architetti ed Ingegneri (L. 143/1949 e succ. agg.ti)", "INGTARIFFE", 30,
       " Introduci le dimensioni del terreno: ", "12", "340"},
      {6, "Tariffario per le prestazioni urbanistiche", "Tariffario Urbanistico (C.M.LL.PP. 1 dicembre 1969, n. 6679)", "URBTARIFFE", 5,
       " Abitanti del comune o comprensorio:", "2500", "5"},
      {8, "Orientamento tariffario", vqt, "VQT_GEOTARIFFE", 3, " Superficie (ha):", "30", "1.E20"},
      {8, "Orientamento tariffario", vqt, "VQT_GEOTARIFFE", 7, " Importo della compravendita o cumulo dei canoni annui (€):", "200000",
       "1.650"},
  };
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::to_string(c.codice) + " " + std::to_string(c.voce));
    const QString titoloVoce = titolo(c.voci, c.voce);
    ASSERT_FALSE(titoloVoce.isEmpty());
    calcolatore(c.finestra, c.menu);
    QString mostrato;
    ASSERT_TRUE(dalTariffario(righe, [&] {
      ASSERT_TRUE(voce(titoloVoce));
      ASSERT_TRUE(corrente(c.voce));
      ASSERT_TRUE(u->compila(QString::fromUtf8(c.campo), QString::fromUtf8(c.valore)));
      u->rispondi(QStringLiteral("OK"), QStringLiteral("Tariffa non disponibile: mancano i valori della tabella ") +
                                            QLatin1String(c.tabella) + QStringLiteral(" per ") + titoloVoce + QLatin1Char('.'));
      ASSERT_TRUE(u->clicca(QStringLiteral("Importa")));
      ASSERT_TRUE(u->attendiRisposte());
      mostrato = importo();
      foto(("manca-" + std::to_string(c.codice) + "-" + std::to_string(c.voce)).c_str());
    })) << messaggi();
    EXPECT_EQ(mostrato, QStringLiteral("0,00"));
    EXPECT_EQ(righeDellaTariffa(c.codice), 0);
  }
}

// The surveyors' time-based fee: the factory entry carries no hourly rate, so
// "Importa" on 2 hours says GEOVOCI lacks it and who may type it. The studio's rate
// typed into the calculator (the signed-in user holds right 9 at level 3): 2 h x 40,00
// = 80,00 goes to the note.
TEST_P(CalcolatoriMancanti, VacazioneDeiGeometriSenzaTariffaOraria) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  calcolatore("Tariffario dei Geometri", "Tariffario Geometri (L. 144/1949 e succ. agg.ti)");
  const QString vacazione = titolo("GEOTARIFFE", 1);
  QString mostrato, tariffa;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(vacazione));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero ore o frazione di ora: "), QStringLiteral("2")));
    u->rispondi(QStringLiteral("OK"),
                QStringLiteral("Tariffa non disponibile: mancano i valori della tabella GEOVOCI per ONORARI A VACAZIONE. "
                               "Le tariffe della voce si possono inserire nel calcolatore da un utente con il diritto 9 al livello 3."));
    ASSERT_TRUE(u->clicca(QStringLiteral("Importa")));
    ASSERT_TRUE(u->attendiRisposte());
    mostrato = importo();
  })) << messaggi();
  EXPECT_EQ(vacazione, QStringLiteral("ONORARI A VACAZIONE"));
  EXPECT_EQ(mostrato, QStringLiteral("0,00"));
  EXPECT_EQ(righeDellaTariffa(1), 0);

  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(vacazione));
    QWidget* oraria = u->campo(QStringLiteral(" Tariffa oraria:"));
    ASSERT_NE(oraria, nullptr);
    ASSERT_EQ(oraria->objectName(), QStringLiteral("cxDBTextEditTARIFFAORARIA"));
    ASSERT_TRUE(u->compila(oraria, QStringLiteral("40")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero ore o frazione di ora: "), QStringLiteral("2")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    tariffa = importo();
    foto("vacazione-con-tariffa");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(tariffa, QStringLiteral("80,00"));
  EXPECT_EQ(righeDellaTariffa(1), 1);
  EXPECT_EQ(qRound64(leggi(QStringLiteral("SELECT MAX(COMPENSOLORDO) FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 1"), {parcella})
                         .toDouble() *
                     100),
            8000);
}

QUORLEN_SU_OGNI_MOTORE(CalcolatoriMancanti);

}  // namespace
