// Field bindings the subject forms need: a combo of fixed values that shows a text
// and stores a code, the category check combo over TIPOLOGIA, editors on a
// read-only table, a spin box over an empty number.
#include "ArchivioScheda.h"
#include "shared/moduli/CaselleCombo.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/moduli/RecordSoggetto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace shared;

namespace {

class Legami : public provascheda::ArchivioScheda {
 protected:
  db::Table& soggetti() { return main->TableSOGGETTI; }
  void vaiA(qint64 codice) { ASSERT_TRUE(soggetti().locate(QStringLiteral("CODICE"), {codice})); }
};

TEST_P(Legami, ValoriFissiMostranoIlTestoESalvanoIlCodice) {
  const qint64 ente = soggetto({{"COGNOME-RAGSOC", "COMUNE DI PRATO"}, {"TIPOFATTURAPA", "PA"}});
  const qint64 vuoto = soggetto({{"COGNOME-RAGSOC", "SENZA TIPO"}});
  ASSERT_TRUE(soggetti().refresh());
  QComboBox combo;
  LegameCampo::lega(&combo, &soggetti(), QStringLiteral("TIPOFATTURAPA"))
      ->impostaValori({{QStringLiteral("Amministrazione pubblica"), QStringLiteral("PA")},
                       {QStringLiteral("Privato"), QStringLiteral("PR")}});
  vaiA(ente);
  EXPECT_EQ(combo.currentText(), QStringLiteral("Amministrazione pubblica"));
  vaiA(vuoto);
  EXPECT_EQ(combo.currentIndex(), -1) << "un valore assente non mostra alcuna voce";
  vaiA(ente);
  combo.setCurrentIndex(1);
  Q_EMIT combo.activated(1);
  ASSERT_TRUE(soggetti().post());
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPOFATTURAPA FROM SOGGETTI WHERE CODICE = ?"), {ente}).toString(),
            QStringLiteral("PR"));
}

TEST_P(Legami, CaselleCategorieSuTipologia) {
  const qint64 fornitore = soggetto({{"COGNOME-RAGSOC", "EDILSUD"}, {"TIPOLOGIA", "01000000"}, {"FORNITORI", "SI"}});
  ASSERT_TRUE(soggetti().refresh());
  CaselleCombo combo;
  CaricaVociCategorie(combo, main->TableGRUPPI);
  EXPECT_EQ(combo.voci(), (QStringList{QStringLiteral("Cliente"), QStringLiteral("Fornitore"),
                                       QStringLiteral("Professionista"), QStringLiteral("Impresa"),
                                       QStringLiteral("Utente"), QStringLiteral("Altro soggetto")}));
  LegameCampo::lega(&combo, &soggetti(), QStringLiteral("TIPOLOGIA"));
  vaiA(fornitore);
  EXPECT_EQ(combo.testoSelezionate(), QStringLiteral("Fornitore"));
  // Eight positions on six items: the studio's two groups are kept as stored.
  EXPECT_EQ(combo.stato(), QStringLiteral("01000000"));
  combo.showPopup();
  combo.impostaSelezionata(0, true);
  combo.impostaSelezionata(4, true);  // the users' item is off for the user's clicks only
  EXPECT_EQ(soggetti().value(QStringLiteral("TIPOLOGIA")).toString(), QStringLiteral("01000000"))
      << "the field takes the state when the list closes";
  combo.hidePopup();
  EXPECT_EQ(soggetti().value(QStringLiteral("TIPOLOGIA")).toString(), QStringLiteral("11001000"));
}

// A spin box shows an empty field as 0: left as it was, the field stays empty; a
// number the user sets is written.
TEST_P(Legami, SpinBoxSuCampoVuotoNonScriveLoZero) {
  const qint64 c = soggetto({{"COGNOME-RAGSOC", "SENZA CAPITALE"}});
  ASSERT_TRUE(soggetti().refresh());
  QDoubleSpinBox spin;
  spin.setMaximum(1e9);
  LegameCampo* l = LegameCampo::lega(&spin, &soggetti(), QStringLiteral("CAPSOC"));
  vaiA(c);
  EXPECT_EQ(spin.value(), 0.0);
  ASSERT_TRUE(soggetti().edit());
  ASSERT_TRUE(l->scrivi());
  ASSERT_TRUE(soggetti().post());
  EXPECT_TRUE(valore(QStringLiteral("SELECT CAPSOC FROM SOGGETTI WHERE CODICE = ?"), {c}).isNull());
  ASSERT_TRUE(soggetti().edit());
  spin.setValue(10000);
  ASSERT_TRUE(l->scrivi());
  ASSERT_TRUE(soggetti().post());
  EXPECT_EQ(valore(QStringLiteral("SELECT CAPSOC FROM SOGGETTI WHERE CODICE = ?"), {c}).toDouble(), 10000.0);
}

TEST_P(Legami, EditorSolaLetturaSuTabellaSolaLettura) {
  const qint64 c = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"NOTE", "nota"}, {"SOGGETTORA", true}});
  db::Table sola;
  ASSERT_TRUE(ApriTabella(sola, &dati(), main->DatabaseDati(), QStringLiteral("SOGGETTI"), {}, {.solaLettura = true}));
  ASSERT_TRUE(sola.locate(QStringLiteral("CODICE"), {c}));
  QLineEdit testo;
  QPlainTextEdit note;
  QComboBox natura;
  natura.addItems({QStringLiteral("PERSONA FISICA"), QStringLiteral("PERSONA GIURIDICA")});
  QCheckBox ra;
  // Read-only and disabled by the form itself, whatever table they are bound to.
  QLineEdit codice;
  codice.setReadOnly(true);
  QComboBox sesso;
  sesso.setEnabled(false);
  LegameCampo::lega(&codice, &sola, QStringLiteral("CODICEUTENTE"));
  LegameCampo::lega(&sesso, &sola, QStringLiteral("SESSO"));
  LegameCampo::lega(&testo, &sola, QStringLiteral("COGNOME-RAGSOC"));
  LegameCampo::lega(&note, &sola, QStringLiteral("NOTE"));
  LegameCampo::lega(&natura, &sola, QStringLiteral("NATURA"));
  LegameCampo::lega(&ra, &sola, QStringLiteral("SOGGETTORA"));
  EXPECT_EQ(testo.text(), QStringLiteral("VERDI"));
  EXPECT_TRUE(testo.isReadOnly());
  EXPECT_TRUE(note.isReadOnly());
  EXPECT_FALSE(natura.isEnabled());
  EXPECT_FALSE(ra.isEnabled());
  EXPECT_TRUE(ra.isChecked());
  testo.setText(QStringLiteral("ALTRO"));
  EXPECT_TRUE(LegameCampo::di(&testo)->scrivi());
  EXPECT_EQ(sola.state(), db::DataSetState::Browse);
  // The same editors on a writable table are editable again.
  LegameCampo::lega(&testo, &soggetti(), QStringLiteral("COGNOME-RAGSOC"));
  LegameCampo::lega(&natura, &soggetti(), QStringLiteral("NATURA"));
  EXPECT_FALSE(testo.isReadOnly());
  EXPECT_TRUE(natura.isEnabled());
  // What the form made read-only or disabled stays so.
  LegameCampo::lega(&codice, &soggetti(), QStringLiteral("CODICEUTENTE"));
  LegameCampo::lega(&sesso, &soggetti(), QStringLiteral("SESSO"));
  EXPECT_TRUE(codice.isReadOnly());
  EXPECT_FALSE(sesso.isEnabled());
}

QUORLEN_SU_OGNI_MOTORE(Legami);

}  // namespace
