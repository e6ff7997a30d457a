// The public offices table of the system folder, driven offscreen: the picker of
// the lease and succession pages, the kind and "Solo attivi" filters, the search by
// town, browse mode's new office, and the developer import's script.

#include "ArchivioPratiche.h"

#include "practices/ServiziPratiche.h"
#include "practices/economia/ImposteLocazione.h"
#include "practices/economia/TabellaUfficiForm.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/DialogoModale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace practices;

namespace prova {
namespace {

class TabellaUffici : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
  }
  static QStringList citta(TTabellaUfficiForm& f) {
    QStringList l;
    shared::ModelloTabella* m = f.lista()->modello();
    for (int r = 0; r < m->rowCount(); ++r) l << m->data(m->index(r, 0)).toString();
    return l;
  }
};

TEST_P(TabellaUffici, SceltaDallaPraticaDiSuccessione) {
  const qint64 id = pratica(-2);
  inserisci(QStringLiteral("INSERT INTO SUCCESSIONI (IDPRATICA, ORDINE, TIPODICHIARAZIONE) VALUES (?, 1, '1')"), {id});
  TPraticaForm& f = *apriPratica(id).form;
  testsupport::quandoAperto([](QDialog* d) {
    auto& t = *static_cast<TTabellaUfficiForm*>(d);
    // Revenue Agency offices, on the first row; closed ones listed with their period.
    EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("ComboBoxTIPOUFFICIO"))->currentText(),
              QStringLiteral("UFFICIO DELLE ENTRATE"));
    EXPECT_EQ(citta(t), (QStringList{"ANCONA", "FABRIANO", "JESI fino al 2012", "MACERATA", "PESARO"}));
    EXPECT_EQ(t.TableUFFICI.value(QStringLiteral("CITTA")).toString(), QStringLiteral("ANCONA"));
    EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI"))->text(), QStringLiteral("Annulla"));
    EXPECT_TRUE(d->findChild<QLineEdit*>(QStringLiteral("EditCODICE"))->isReadOnly());
    d->findChild<QCheckBox*>(QStringLiteral("CheckBoxSOLOATTIVI"))->click();
    EXPECT_EQ(citta(t), (QStringList{"ANCONA", "FABRIANO", "MACERATA", "PESARO"}));
    QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("TextEditRICERCAUFFICI")), QStringLiteral("mac"));
    EXPECT_EQ(t.TableUFFICI.value(QStringLiteral("CITTA")).toString(), QStringLiteral("MACERATA"));
    d->grab().save(cartellaSchermate() + QStringLiteral("/tabella-uffici.png"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ButtonOK")), Qt::LeftButton);
  });
  ASSERT_TRUE(ScegliUfficioEntrate(f.TableSUCCESSIONI, 0));
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEUFFICIO FROM SUCCESSIONI WHERE IDPRATICA = ?"), {id}).toString(), QStringLiteral("ZA4"));
  EXPECT_EQ(valore(QStringLiteral("SELECT UFFICIO FROM SUCCESSIONI WHERE IDPRATICA = ?"), {id}).toString(), QStringLiteral("MACERATA"));

  // Opened again on the stored code; Annulla changes nothing.
  testsupport::quandoAperto([](QDialog* d) {
    EXPECT_EQ(static_cast<TTabellaUfficiForm*>(d)->TableUFFICI.value(QStringLiteral("CODICE")).toString(), QStringLiteral("ZA4"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI")), Qt::LeftButton);
  });
  EXPECT_FALSE(ScegliUfficioEntrate(f.TableSUCCESSIONI, 0));
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEUFFICIO FROM SUCCESSIONI WHERE IDPRATICA = ?"), {id}).toString(), QStringLiteral("ZA4"));

  // The second button clears both after Yes.
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  EXPECT_TRUE(ScegliUfficioEntrate(f.TableSUCCESSIONI, 1));
  EXPECT_TRUE(valore(QStringLiteral("SELECT CODICEUFFICIO FROM SUCCESSIONI WHERE IDPRATICA = ?"), {id}).toString().isEmpty());
}

TEST_P(TabellaUffici, ConsultazioneENuovoUfficio) {
  TTabellaUfficiForm t;
  t.nFiltro = 1;  // no "ENTE"
  t.show();
  ASSERT_TRUE(t.TableUFFICI.isActive());
  auto* tipo = t.findChild<QComboBox*>(QStringLiteral("ComboBoxTIPOUFFICIO"));
  EXPECT_EQ(tipo->count(), 4);
  EXPECT_EQ(tipo->findText(QStringLiteral("ENTE")), -1);
  EXPECT_FALSE(t.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->isVisible());
  tipo->setCurrentText(QStringLiteral("U.P.T. CATASTO"));
  EXPECT_EQ(citta(t), QStringList{"ANCONA"});
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  t.AppendinuovoUfficio1Click();
  const QStringList dopo = citta(t);  // where an empty town sorts is the engine's business
  EXPECT_EQ(dopo.size(), 2);
  EXPECT_TRUE(dopo.contains(QStringLiteral("NUOVO UFFICIO")));
  shared::DatiMainForm* m = shared::MainForm();
  EXPECT_EQ(db::scalar(m->SessionSYSTEM, QStringLiteral("SELECT COUNT(*) FROM UFFICI WHERE UFFICIO = 'U.P.T. CATASTO'")).toInt(), 2);
}

TEST(ImportazioneUffici, ScriptConApostrofiRaddoppiati) {
  const QStringList righe = {"ZC1\tU.P.T. Catasto Ancona", "ZC9\tU.P.T. Catasto L'Aquila", "ZC9\tdoppione",
                             "ZC8\tU.P.T. Catasto Sconosciuta"};
  const QList<QPair<QString, QString>> presenti = {{"ZC1", "ANCONA"}, {"ZC2", "CHIUSO"}};
  QStringList chiesti;
  auto provincia = [&chiesti](const QString& c) -> QString {
    chiesti << c;
    if (c == QLatin1String("L'AQUILA")) return QStringLiteral("AQ");
    return QString();  // cancelled: skipped
  };
  QString script, errore;
  ASSERT_TRUE(TTabellaUfficiForm::ScriptImportazione(QStringLiteral("U.P.T. CATASTO"), righe, presenti, provincia, &script, &errore));
  EXPECT_EQ(script, QStringLiteral("DELETE FROM UFFICI WHERE CODICE = 'ZC2';\n"
                                   "INSERT INTO UFFICI (CITTA, PROVINCIA, CODICE, UFFICIO) VALUES ('L''AQUILA', 'AQ', 'ZC9', "
                                   "'U.P.T. CATASTO');\n"));
  EXPECT_EQ(chiesti, (QStringList{"L'AQUILA", "SCONOSCIUTA"}));
  EXPECT_FALSE(TTabellaUfficiForm::ScriptImportazione(QStringLiteral("ENTE"), {"ZE1\tuno", "senza tab"}, {}, provincia, &script,
                                                      &errore));
  EXPECT_EQ(errore, QStringLiteral("Errore tabulazione in: 1 - senza tab"));
}

QUORLEN_SU_OGNI_MOTORE(TabellaUffici);

}  // namespace
}  // namespace prova
