// The industrial experts' calculator's studio rates by the user's right, on each
// engine: the hourly rate of item 1 read-only at level 1 of the fee notes, written at
// level 3. The rates are TEST DATA written here.
#include "ProvaTariffari.h"

#include "tariffs/TariffarioPeriti.h"

#include <QListWidget>
#include <QTest>

using prova::figlio;
using prova::premi;
using prova::totale;
using tariffs::TariffarioPeritiForm;

namespace {

class Periti : public prova::ProvaCollegata {
 protected:
  bool calcolatore(qint64 id, bool nuovo, std::function<void(TariffarioPeritiForm*)> azione) {
    return apri<TariffarioPeritiForm>([=] { return feenotes::CallTariffario(3, id, nuovo, false); }, azione);
  }
};

// Typed key by key, as a user types.
void digita(QWidget* f, const char* nome, const QString& testo) {
  auto* e = figlio<QLineEdit>(f, nome);
  e->clear();
  QTest::keyClicks(e, testo);
}

// The hourly rate of item 1 is the studio's: shown read-only at level 1 of the fee
// notes, changed (and the row marked as the studio's) at level 3.
TEST_P(Periti, TariffeDelloStudioSoloConIlDiritto) {
  sistemaSql(QStringLiteral("INSERT INTO PERVOCI (IDTARIFFA, ORDINE, DESCRIZIONE, IMPORTO1, IMPORTO2) VALUES (1, 1, 'Perito', 30, 20)"));
  auto tariffaOraria = [this](bool solaLettura) {
    calcolatore(0, true, [solaLettura](TariffarioPeritiForm* f) {
      ASSERT_TRUE(f->selezionaVoce(1));
      auto* l = figlio<QListWidget>(f, "cxDBListBoxVACAZIONE");
      ASSERT_EQ(l->count(), 1);
      l->setCurrentRow(0);
      f->ListaClick(l);
      auto* tariffa = figlio<QLineEdit>(f, "cxDBTextEditTARIFFAORARIA");
      EXPECT_EQ(tariffa->isReadOnly(), solaLettura);
      if (tariffa->isReadOnly()) return;
      digita(f, "cxDBTextEditTARIFFAORARIA", QStringLiteral("35"));
      digita(f, "cxDBTextEditORE", QStringLiteral("2"));
      premi(f, "SpeedButtonCALCOLA");
      EXPECT_EQ(totale(f), QStringLiteral("70,00 "));
    });
  };
  auto tariffa = [this](const char* campo) {
    return db::scalar(sistemaSessione(), QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM PERVOCI WHERE IDTARIFFA = 1"));
  };
  permessi("7777777717777777");
  tariffaOraria(true);
  EXPECT_DOUBLE_EQ(tariffa("IMPORTO1").toDouble(), 30);
  permessi("7777777777777777");
  tariffaOraria(false);
  EXPECT_DOUBLE_EQ(tariffa("IMPORTO1").toDouble(), 35);
  EXPECT_TRUE(tariffa("PERSONALIZZATO").toBool());
}

QUORLEN_SU_OGNI_MOTORE(Periti);

}  // namespace
