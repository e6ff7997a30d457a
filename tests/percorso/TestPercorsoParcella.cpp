// The calculators reached from the fee-note editor as a person reaches them, from the
// main window after the sign-in, on the real message boxes: "Preleva da tariffario" in
// the note's lines menu adds a priced line; the line's "Visualizza dettagli" ▸
// "Modifica" reopens it, and a free line's "Tariffari" menu prices it. The entry
// "Perizia" of item 8 is TEST DATA written into the installation's system file (the
// factory lists hold only the entries the program tests by name).
#include "UtenteTariffario.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QMap>

using namespace primogiorno;

namespace {

constexpr const char* kGeometri = "Tariffario Geometri (L. 144/1949 e succ. agg.ti)";

class PercorsoParcella : public UtenteTariffario {
 protected:
  PercorsoParcella() {
    finestra_ = "Tariffario";
    menu_ = kGeometri;
    prefisso_ = "parcella-";
  }
  void datiDiSistema() override {
    scriviSistema({"DELETE FROM GEOVOCI WHERE VOCE = 8", "INSERT INTO GEOVOCI (VOCE, ORDINE, DESCRIZIONE) VALUES (8, 1, 'Perizia')"});
  }
  // The note as the wizard leaves it (a line of its own may be there): its lines.
  void righeIniziali(QAbstractItemView* righe) {
    primaRiga = leggi(QStringLiteral("SELECT COALESCE(MAX(IDUNICO), 0) FROM DETTAGLI")).toLongLong();
    righeAllInizio = righe->model()->rowCount();
  }
  // A value of the line the test made, or of its line of kind `tipo`.
  QVariant dettaglio(const char* campo, int tipo = 0) {
    const QString sql = QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = ? AND IDUNICO > ?").arg(QLatin1String(campo));
    return tipo ? leggi(sql + QStringLiteral(" AND TIPO = ?"), {parcella, primaRiga, tipo}) : leggi(sql, {parcella, primaRiga});
  }
  int righeFatte() { return dettaglio("COUNT(*)").toInt(); }
  qint64 netto() {
    return qRound64(leggi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), {parcella}).toDouble() * 100);
  }
  static qint64 cent(const QVariant& v) { return qRound64(v.toDouble() * 100); }
  int righeNellaGriglia(QAbstractItemView* righe) const { return righe->model()->rowCount() - righeAllInizio; }
  qint64 primaRiga = 0;
  int righeAllInizio = 0;
  // Item 8, the entry "Perizia", the amount typed, urgency 10 %, "Calcola".
  void discrezionale(const char* importoVoce) {
    ASSERT_TRUE(voce(QStringLiteral("ONORARI A DISCREZIONE")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Perizia")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo:"), QString::fromLatin1(importoVoce)));
    QAbstractButton* urgenza = u->pulsante(QStringLiteral("Urgenza (massimo 25%)"));
    ASSERT_NE(urgenza, nullptr);
    if (!urgenza->isChecked()) {
      ASSERT_TRUE(u->clicca(urgenza));
    }
    ASSERT_TRUE(u->compila(u->finestra()->findChild<QDoubleSpinBox*>(QStringLiteral("cxDBSpinEditURGENZA")), QStringLiteral("10")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
  }
};

TEST_P(PercorsoParcella, PrelevaCalcolaImportaERiapri) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  righeIniziali(righe);
  // "Preleva da tariffario" → the surveyors' tariff: 1,500.00 + 10 % = 1,650.00.
  QString visto;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    discrezionale("1500");
    visto = importo();
    foto("preleva");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(visto, QStringLiteral("1.650,00"));
  ASSERT_EQ(righeNellaGriglia(righe), 1);
  EXPECT_EQ(dettaglio("TIPO").toInt(), 1);
  EXPECT_EQ(dettaglio("TARIFFATIPO").toInt(), 8);
  EXPECT_EQ(dettaglio("DESCRIZIO1").toString(), QStringLiteral("Perizia"));
  EXPECT_EQ(cent(dettaglio("IMPORTO1")), 150000);
  EXPECT_EQ(cent(dettaglio("COMPENSOLORDO")), 165000);
  EXPECT_EQ(netto(), 165000);
  foto("riga");

  // The line's editor, its "Modifica": the stored item and amount come back; 2,000.00
  // typed instead gives 2,200.00 on the same line.
  QString riaperto, ricalcolato;
  int voceRiaperta = 0;
  ASSERT_TRUE(riapri(righe, QStringLiteral("1.650,00"), [&] {
    if (auto* t = qobject_cast<tariffs::FormTariffario*>(u->finestra())) voceRiaperta = int(t->voceCorrente());
    riaperto = importo();
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo:"), QStringLiteral("2000")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    ricalcolato = importo();
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(voceRiaperta, 8);
  EXPECT_EQ(riaperto, QStringLiteral("1.650,00"));
  EXPECT_EQ(ricalcolato, QStringLiteral("2.200,00"));
  EXPECT_EQ(righeFatte(), 1);
  EXPECT_EQ(cent(dettaglio("IMPORTO1")), 200000);
  EXPECT_EQ(cent(dettaglio("COMPENSOLORDO")), 220000);
  EXPECT_EQ(netto(), 220000);
}

// An item whose rates the factory tables lack, reached from the fee note: "Importa"
// says which table is missing and the note gets no line.
TEST_P(PercorsoParcella, VoceSenzaTabellaNonAggiungeRighe) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  righeIniziali(righe);
  bool aperta = true;
  QString visto;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("PRESTAZIONI PER COMPRAVENDITE ED AFFITTI")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo:"), QStringLiteral("200000")));
    QWidget* calcolatore = u->finestra();
    u->rispondi(QStringLiteral("OK"),
                QStringLiteral("Tariffa non disponibile: mancano i valori della tabella 650 per PRESTAZIONI PER COMPRAVENDITE ED AFFITTI."));
    ASSERT_TRUE(u->clicca(QStringLiteral("Importa")));
    ASSERT_TRUE(u->attendiRisposte());
    aperta = calcolatore->isVisible();
    visto = importo();
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_TRUE(aperta);
  EXPECT_EQ(visto, QStringLiteral("0,00"));
  EXPECT_EQ(righeNellaGriglia(righe), 0);
  EXPECT_EQ(righeFatte(), 0);
}

// A free line priced from the line editor's "Tariffari" menu by the urban-planning
// tariff: item 1 with 3, 2 and 4 hours, 8.37 + 3.34 + 4.00 = 15.71.
TEST_P(PercorsoParcella, RigaLiberaDalMenuTariffari) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  righeIniziali(righe);
  // "Appendi", and "Onorario libero" in the prompt.
  mani();
  u->quandoAppare(
      [&] {
        u->scegli(QStringLiteral(" Tipologia specifica:"), QStringLiteral("Onorario libero"));
        u->clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Nuova specifica"));
  ASSERT_TRUE(u->menuContestuale(righe->viewport(), QPoint(righe->viewport()->width() / 2, righe->viewport()->height() - 3),
                                 {QStringLiteral("Appendi")}));
  ASSERT_TRUE(u->attendiRisposte());
  ASSERT_EQ(righeNellaGriglia(righe), 1) << messaggi();
  QString visto;
  u->quandoAppare(
      [&] {
        u->quandoAppare(
            [&] {
              nelCalcolatore([&] {
                ASSERT_TRUE(voce(QStringLiteral("ONORARI A VACAZIONE")));
                ASSERT_TRUE(u->compila(QStringLiteral(" Numero ore o frazione di ora: "), QStringLiteral("3")));
                ASSERT_TRUE(u->compila(QStringLiteral(" Numero ore di aiutanti laureati:"), QStringLiteral("2")));
                ASSERT_TRUE(u->compila(QStringLiteral(" Numero ore di aiutanti di concetto:"), QStringLiteral("4")));
                ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
                visto = importo();
                foto("libera");
                u->clicca(QStringLiteral("Importa"));
              });
            },
            QStringLiteral("Tariffario"));
        u->menuPulsante(QStringLiteral("Tariffari"), {QStringLiteral("Tariffario Urbanistico (C.M.LL.PP. 1 dicembre 1969, n. 6679)")});
        u->clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Dettaglio specifica"));
  // The new line is the grid's current one.
  ASSERT_TRUE(u->menuContestuale(righe, righe->currentIndex(), {QStringLiteral("Visualizza dettagli")}));
  ASSERT_TRUE(u->attendiRisposte()) << messaggi();
  EXPECT_EQ(visto, QStringLiteral("15,71"));
  EXPECT_EQ(dettaglio("TIPO").toInt(), 6);
  EXPECT_EQ(dettaglio("TARIFFATIPO").toInt(), 1);
  EXPECT_EQ(cent(dettaglio("COMPENSOLORDO")), 1571);
  EXPECT_EQ(netto(), 1571);
}

// The studio's price list, made in its own window, and the court tariff from "Preleva
// da tariffario", each reopened by the line's "Modifica" on its stored item.
TEST_P(PercorsoParcella, ListinoEGiudiziarioPrelevatiERiaperti) {
  ASSERT_TRUE(accedi()) << messaggi();
  ASSERT_TRUE(nelListino([&] {
    ASSERT_TRUE(nuovaCategoria(QStringLiteral("Rilievi")));
    ASSERT_TRUE(nuovaVoce(QStringLiteral("Picchettamento"), QStringLiteral("Importo"), QStringLiteral("25")));
  })) << messaggi();
  const qint64 voceListino =
      leggi(QStringLiteral("SELECT IDUNICO FROM TARIFFARIOLIBERO WHERE TITOLO = 'Picchettamento'")).toLongLong();
  ASSERT_GT(voceListino, 0);
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  righeIniziali(righe);
  // 3 × 25.00 = 75.00 from the price list; then item 7 of the court tariff, 200.00 typed.
  menu_ = "Tariffario Libero";
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("Picchettamento")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Quantità:"), QStringLiteral("3")));
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  menu_ = "Tariffario Giudiziario (D.M. 30 maggio 2002)";
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(QStringLiteral("PERIZIE PSICHIATRICHE O CRIMINOLOGICHE")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Onorario per la perizia:"), QStringLiteral("200")));
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  ASSERT_EQ(righeNellaGriglia(righe), 2);
  EXPECT_EQ(dettaglio("TARIFFATIPO", 7).toLongLong(), voceListino);
  EXPECT_EQ(cent(dettaglio("COMPENSOLORDO", 7)), 7500);
  EXPECT_EQ(dettaglio("TARIFFATIPO", 5).toInt(), 7);
  EXPECT_EQ(cent(dettaglio("COMPENSOLORDO", 5)), 20000);
  EXPECT_EQ(netto(), 27500);

  // Each line reopened as it was stored, "Importa" with nothing changed: what each
  // calculator showed, by its tariff code.
  QMap<int, std::pair<qint64, QString>> riaperte;
  for (const char* importoRiga : {"75,00", "200,00"}) {
    ASSERT_TRUE(riapri(righe, QLatin1String(importoRiga), [&] {
      auto* t = qobject_cast<tariffs::FormTariffario*>(u->finestra());
      ASSERT_NE(t, nullptr);
      riaperte.insert(t->objectName() == QStringLiteral("TariffarioLiberoForm") ? 7 : 5, {t->voceCorrente(), importo()});
      foto("riaperta");
      u->clicca(QStringLiteral("Importa"));
    })) << importoRiga << messaggi();
  }
  EXPECT_EQ(riaperte.value(7), std::make_pair(voceListino, QStringLiteral("75,00")));
  EXPECT_EQ(riaperte.value(5), std::make_pair(qint64(7), QStringLiteral("200,00")));
  EXPECT_EQ(cent(dettaglio("COMPENSOLORDO", 7)), 7500);
  EXPECT_EQ(cent(dettaglio("COMPENSOLORDO", 5)), 20000);
  EXPECT_EQ(netto(), 27500);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoParcella);

}  // namespace
