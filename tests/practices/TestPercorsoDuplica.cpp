// A practice duplicated from the register's pop-up, signed in on the demonstration
// archive: the dialog's boxes for a succession, its source picker cancelled, the
// expenses imported as an estimate.
#include "DallaPratica.h"

#include "practices/registro/DuplicaPratica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

class PercorsoDuplica : public prova::DallaPratica {};

// The demonstration's succession 0002/2018 (Amato Renato): its expenses and services
// hang under the second-level steps, none at the first. As an estimate each copied
// step takes the sum of its own items, by kind (2 an expense, 3 a service; the
// cadastral fee of kind 4 is neither):
//   "Visure catastali e richiesta estratto di mappa": 2,58 + 1,29 = 3,87 expenses, 25,00 services;
//   "Verifica destinazione urbanistica ...": 50,00 expenses;
//   "Presentazione della domanda di voltura": 25,00 services (36,15 of kind 4 left out);
// with nothing at the first level there is no estimate step of the practice.
TEST_P(PercorsoDuplica, DialogoConSelettoreAnnullato) {
  QAbstractItemView* g = registro();
  ASSERT_NE(g, nullptr);
  const int prima = leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt();
  bool ok = false, selettore = false;
  u.quandoAppare(
      [&] {
        QWidget* d = u.finestra();
        ok = d->findChild<QCheckBox*>(QStringLiteral("CheckBoxSUCCESSIONE"))->isChecked() &&
             !d->findChild<QCheckBox*>(QStringLiteral("CheckBoxLOCAZIONE"))->isEnabled() &&
             d->findChild<QComboBox*>(QStringLiteral("ComboBoxSPESEPREST"))->currentIndex() == 0;
        // The picker cancelled: the source stays.
        u.quandoAppare(
            [&] {
              selettore = true;
              u.fotografa(QStringLiteral("duplica-selettore-") + motore());
              u.clicca(QStringLiteral("Annulla"));
            },
            QStringLiteral("Registro pratiche"));
        u.clicca(QStringLiteral("Scegli pratica ..."));
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("ButtonEditPRATICA"))->text(),
                  QStringLiteral("0002/2018 Denuncia di Successione di Amato Renato"));
        u.scegli(d->findChild<QComboBox*>(QStringLiteral("ComboBoxSPESEPREST")),
                 QStringLiteral("IMPORTA SPESE E PRESTAZIONI (COME PREVENTIVO)"));
        u.fotografa(QStringLiteral("duplica-pratica-") + motore());
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Duplica pratica"));
  ASSERT_TRUE(u.menuContestuale(g, u.cella(g, QStringLiteral("Codice archivio"), QStringLiteral("0002/2018")),
                                {QStringLiteral("Duplica ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(ok);
  EXPECT_TRUE(selettore);
  ASSERT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(), prima + 1);
  const QString id = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE"));
  auto preventivo = [&](const char* passo) {
    return leggi(QStringLiteral("SELECT PREVENTIVOSPESE || '/' || PREVENTIVOPRESTAZIONI FROM ITER WHERE IDPRATICA = ? AND "
                                "DESCRIZIONE LIKE ?"),
                 QVariantList{id, QString(QString::fromUtf8(passo) + QLatin1Char('%'))});
  };
  auto cifre = [](const QString& coppia) {
    const QStringList d = coppia.split(QLatin1Char('/'));
    return d.size() == 2 ? QStringLiteral("%1/%2").arg(d[0].toDouble(), 0, 'f', 2).arg(d[1].toDouble(), 0, 'f', 2) : coppia;
  };
  EXPECT_EQ(cifre(preventivo("Visure catastali e richiesta estratto di mappa")), QStringLiteral("3.87/25.00"));
  EXPECT_EQ(cifre(preventivo("Verifica destinazione urbanistica")), QStringLiteral("50.00/0.00"));
  EXPECT_EQ(cifre(preventivo("Presentazione della domanda di voltura")), QStringLiteral("0.00/25.00"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ? AND DESCRIZIONE = ?"),
                  QVariantList{id, QString::fromLatin1(practices::kPassoPreventivo)})
                .toInt(),
            0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SUCCESSIONI WHERE IDPRATICA = ?"), QVariantList{id}).toInt(), 1);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDuplica);

}  // namespace
