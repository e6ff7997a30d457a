// A new note's lines made from the lines' pop-up as a studio makes them on the
// demonstration archive: the "Nuova specifica" prompt and the stamp-duty dialog.
#include "PercorsoParcelle.h"

#include "RisultatoLavoriPubblici.h"
#include "feenotes/Ingressi.h"
#include "feenotes/Parcella.h"
#include "shared/griglie/VistaGriglia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

class PercorsoRighe : public prova::PercorsoParcelle {
 protected:
  QString riga(const char* campo, int ordine) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM DETTAGLI WHERE PARCELLA = ? AND ORDINE = ?"),
                 {documento, ordine});
  }
};

}  // namespace

// "Marca da bollo" offers 2,00 and no date; a text that is no amount is refused with
// the example and the dialog stays; 16,00 with its identifier and today's date (the
// box ticked) makes the stamp line 998, out of the taxable.
TEST_P(PercorsoRighe, MarcaDaBolloDalDialogo) {
  feenotes::ParcellaForm* f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  u.quandoAppare(
      [=, this] {
        u.scegli(QStringLiteral("Tipologia specifica:"), QStringLiteral("Marca da bollo"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Nuova specifica"));
  u.quandoAppare(
      [=, this] {
        auto* importo = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Importo:")));
        auto* data = u.finestra()->findChild<QWidget*>(QStringLiteral("DateEditDATA"));
        ASSERT_TRUE(importo && data);
        EXPECT_EQ(importo->text(), QStringLiteral("2,00"));
        EXPECT_FALSE(data->isEnabled());
        ASSERT_TRUE(u.compila(importo, QStringLiteral("sedici")));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Indicare l'importo della marca da bollo in euro, per esempio 2,00"));
        ASSERT_TRUE(u.clicca(QStringLiteral("OK")));
        ASSERT_TRUE(u.attendiRisposte());
        EXPECT_EQ(u.titolo(), QStringLiteral("Marca da bollo"));
        ASSERT_TRUE(u.compila(importo, QStringLiteral("16,00")));
        ASSERT_TRUE(u.compila(QStringLiteral("Identificativo:"), QStringLiteral("ABC")));
        ASSERT_TRUE(u.clicca(QStringLiteral("Data di emissione:")));
        EXPECT_TRUE(data->isEnabled());
        u.fotografa(QStringLiteral("marca-da-bollo-") + motore());
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Marca da bollo"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(shared::Arrotonda(2, riga("COMPENSOLORDO", 998).toDouble()), 16.0);
  EXPECT_EQ(riga("DESCRIZIONE", 998), QStringLiteral("Marca da bollo (Identificativo n. ABC emessa in data 30/11/2018)"));
  EXPECT_EQ(shared::Arrotonda(2, leggi(QStringLiteral("SELECT TOTALEESCLUSO FROM FATTURE WHERE IDUNICO = ?"), {documento})
                                     .toDouble()),
            16.0);
}

// "Appendi" on the note's free line offers a free fee, the tariff list off on the
// archive's default tariff; "Onorario da tariffario" turns it on and "OK" goes to that
// tariff's calculator. What a public-works calculator leaves is a line of its tariff:
// on that line the prompt offers its tariff, on. "Annulla" adds nothing.
TEST_P(PercorsoRighe, NuovaSpecificaDallaRigaCorrente) {
  feenotes::ParcellaForm* f = nuovaParcella();
  ASSERT_NE(f, nullptr) << messaggi();
  const int predefinito =
      int(leggi(QStringLiteral("SELECT TARIFFARIODEFAULT FROM IMPOSTAZIONI ORDER BY IDUNICO")).toDouble());
  QList<int> chiamate;
  feenotes::ingressi().tariffario = [&chiamate](int codice, qint64, bool, bool) { return chiamate.append(codice), true; };
  feenotes::ingressi().risultati = [] { return prova::lavoriPubblici(0); };
  auto tariffa = [this] { return u.finestra()->findChild<QComboBox*>(QStringLiteral("ComboBoxTARIFFARIO")); };
  u.quandoAppare(
      [=, this] {
        auto* tipo = qobject_cast<QComboBox*>(u.campo(QStringLiteral("Tipologia specifica:")));
        ASSERT_TRUE(tipo && tariffa());
        EXPECT_EQ(tipo->currentText(), QStringLiteral("Onorario libero"));
        EXPECT_EQ(tariffa()->currentIndex(), qBound(0, predefinito, 7));
        EXPECT_FALSE(tariffa()->isEnabled());
        ASSERT_TRUE(u.scegli(tipo, QStringLiteral("Onorario da tariffario")));
        EXPECT_TRUE(tariffa()->isEnabled());
        u.fotografa(QStringLiteral("nuova-specifica-") + motore());
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Nuova specifica"));
  ASSERT_TRUE(voceRighe(f, QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(chiamate, QList<int>{qBound(0, predefinito, 7) + 1});

  const qint64 prezzata = leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = 4"), {documento})
                              .toLongLong();
  ASSERT_GT(prezzata, 0);
  const int righe = leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {documento}).toInt();
  QAbstractItemView* g = f->GridDETTAGLI;
  const QModelIndex c = u.cella(g, QStringLiteral("Descrizione specifica"), QStringLiteral("Direzione lavori"));
  ASSERT_TRUE(c.isValid());
  ASSERT_TRUE(u.cliccaCella(g, c));
  u.quandoAppare(
      [=, this] {
        ASSERT_NE(tariffa(), nullptr);
        EXPECT_EQ(qobject_cast<QComboBox*>(u.campo(QStringLiteral("Tipologia specifica:")))->currentText(),
                  QStringLiteral("Onorario da tariffario"));
        EXPECT_EQ(tariffa()->currentText(), feenotes::NomeTariffario(4));
        EXPECT_TRUE(tariffa()->isEnabled());
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Nuova specifica"));
  ASSERT_TRUE(u.menuContestuale(g, c, {QStringLiteral("Appendi")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {documento}).toInt(), righe);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRighe);
