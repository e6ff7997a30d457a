// Address labels: the sheet geometry, the sheet's rows and columns as the format
// changes, the sheet picture, and the label window driven on both engines, its PDF
// read back (the selected subjects' labels, from the sign-in: TestPercorsoEtichette.cpp).
#include "AmbienteStampe.h"
#include "shared/dialoghi/Input.h"
#include "subjects/prints/Etichette.h"
#include "subjects/prints/ImmagineFoglio.h"
#include "subjects/prints/StampaEtichetteForm.h"
#include "support/Utente.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace subjects::prints;

namespace {

TEST(Etichette, Geometria) {
  FormatoEtichette f;
  f.margineSinistro = 10;
  f.margineSuperiore = 5;
  f.distanzaH = 2;
  f.distanzaV = 4;
  f.colonne = 3;
  f.righe = 8;
  const GeometriaEtichette g = Geometria(f);
  EXPECT_DOUBLE_EQ(g.larghezza, (190 - 4) / 3.0);  // 62 mm
  EXPECT_DOUBLE_EQ(g.altezza, (287 - 7 * 4) / 8.0);
  EXPECT_DOUBLE_EQ(g.etichetta(1, 3).left(), 10 + 2 * 64.0);  // 138 mm
  EXPECT_DOUBLE_EQ(g.etichetta(3, 1).top(), 5 + 2 * (g.altezza + 4));
}

TEST(Etichette, RigheEColonneDelFoglio) {
  FoglioEtichette f(3, 3);
  f.riempi({"a", "b", "c", "d", "e", "f", "g", "h", "i", "oltre"});
  EXPECT_EQ(f.testo(2, 2), QStringLiteral("i"));
  f.impostaRighe(5, [] { return true; });
  EXPECT_EQ(f.righe(), 5);
  EXPECT_TRUE(f.rigaVuota(3) && f.rigaVuota(4));
  EXPECT_EQ(f.testo(0, 0), QStringLiteral("a"));

  // Lowering 5 to 3: row 5 holds a label in column 2; row 4 has column 2 taken, so it
  // moves to the first empty cell on its right; row 4 is asked about in its turn.
  f.setTesto(4, 1, QStringLiteral("x"));
  f.setTesto(3, 1, QStringLiteral("y"));
  QList<bool> risposte{true, false};
  int domande = 0;
  f.impostaRighe(3, [&] { return risposte.value(domande++); });
  EXPECT_EQ(domande, 2);
  EXPECT_EQ(f.righe(), 3);
  EXPECT_EQ(f.testo(2, 2), QStringLiteral("i"));  // row 3 untouched: row 4 was answered No

  FoglioEtichette g(2, 3);
  g.riempi({"a", "b", "c", "d", "e", "f"});
  g.setTesto(0, 1, QString());
  g.impostaRighe(1, [] { return true; });  // d finds a, then the empty cell on its right; e and f find no room
  EXPECT_EQ(g.testo(0, 0), QStringLiteral("a"));
  EXPECT_EQ(g.testo(0, 1), QStringLiteral("d"));
  EXPECT_EQ(g.testo(0, 2), QStringLiteral("c"));
  g.impostaColonne(2);
  EXPECT_EQ(g.colonne(), 2);
  g.impostaColonne(3);
  EXPECT_EQ(g.testo(0, 2), QString());  // the third column's text went with it
  EXPECT_EQ(g.testo(0, 1), QStringLiteral("d"));
}

TEST(Etichette, ImmagineDelFoglio) {
  QImage img = DisegnaFoglio();
  EXPECT_EQ(img.size(), QSize(378, 180));
  for (const DatiAreaFoglio& d : AreeFoglio())
    for (const QPoint& p : d.ancore) EXPECT_EQ(AreaFoglioInPunto(img, p), d.area) << d.suggerimento;
  EXPECT_EQ(AreaFoglioInPunto(img, QPoint(100, 80)), AreaFoglio::Nessuna);  // inside the first label
  EXPECT_EQ(AreaFoglioInPunto(img, QPoint(218, 120)), AreaFoglio::Nessuna);  // where the two gaps cross
  int marcati = 0;  // the sample text never makes a marker colour
  for (int y = 25; y < 116; ++y)
    for (int x = 24; x < 214; ++x) marcati += AreaFoglioInPunto(img, QPoint(x, y)) != AreaFoglio::Nessuna;
  EXPECT_EQ(marcati, 0);

  EvidenziaFoglio e;
  e.evidenzia(img, AreaFoglio::DistanzaV);
  EXPECT_EQ(img.pixelColor(18, 120), ColoreEvidenziato);
  EXPECT_EQ(img.pixelColor(300, 120), ColoreEvidenziato);  // both pieces
  e.evidenzia(img, AreaFoglio::MargineSinistro);
  EXPECT_EQ(AreaFoglioInPunto(img, QPoint(18, 120)), AreaFoglio::DistanzaV);
  EXPECT_EQ(AreaFoglioInPunto(img, QPoint(300, 120)), AreaFoglio::DistanzaV);
  EXPECT_EQ(img.pixelColor(3, 100), ColoreEvidenziato);
}

TEST(Etichette, TestoTenutoNellaSuaEtichetta) {
  FormatoEtichette f;
  f.righe = 10;
  FoglioEtichette foglio(10, 3);
  foglio.setTesto(0, 0, QStringList(12, QStringLiteral("riga")).join(QStringLiteral("\r\n")));
  const report::Documento d = PaginaEtichette(f, foglio);
  const QRectF box = Geometria(f).etichetta(1, 1).adjusted(f.margineInternoSinistro, 0, -f.margineInternoSinistro, 0);
  int testi = 0;
  for (const report::Elemento& e : d.pagine[0].elementi)
    if (const auto* t = std::get_if<report::Testo>(&e)) {
      ++testi;
      ASSERT_TRUE(t->ritaglio.has_value());
      EXPECT_EQ(*t->ritaglio, box);
    }
  EXPECT_EQ(testi, 12);  // drawn, but nothing shows below the label's edge
}

class FinestraEtichetteProva : public prova::Stampe {
 protected:
  void SetUp() override {
    prova::Stampe::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    QString errore;
    ASSERT_EQ(archive::CreaTabelleArchivio(main->SessionDATA, main->SessionSYSTEM, cartellaFile.path(),
                                           QStringLiteral("IMPOSTAZIONIETICHETTE"), false, &errore),
              archive::EsitoCreazione::Eseguita)
        << errore.toStdString();
    esegui(QStringLiteral("DELETE FROM IMPOSTAZIONIETICHETTE"));
    shared::RisponditoreInput::attiva();
    rossi = soggetto(QStringLiteral("Rossi"), {{"NOME", "Mario"}, {"NATURA", "PERSONA FISICA"}, {"APERTURA", "Egregio"},
                                               {"TITOLO", "Geom."}, {"IDIRES", "Via Roma"}, {"NCIVICODIRES", "5"},
                                               {"CAPDIRES", "47121"}, {"LDIRES", "Forlì"}, {"PDIRES", "FC"}});
    alfa = soggetto(QStringLiteral("Alfa Srl"), {{"NATURA", "PERSONA GIURIDICA"}, {"ISEDELEG", "Corso Italia"},
                                                 {"CAPSEDELEG", "20100"}, {"LSEDELEG", "Milano"}, {"PSEDELEG", "MI"},
                                                 {"IDIRES", "Via Casa"}});
    bianchi = soggetto(QStringLiteral("Bianchi"), {{"NOME", "Rosa"}, {"NATURA", "PERSONA FISICA"}});
  }
  void TearDown() override {
    if (StampaEtichetteForm* f = FinestraEtichette()) delete f;
    shared::RisponditoreInput::disattiva();
    prova::Stampe::TearDown();
  }
  qint64 rossi = 0, alfa = 0, bianchi = 0;
};

TEST_P(FinestraEtichetteProva, FoglioFormatiEStampa) {
  subjects::PaginaSoggetti& p = mostraPagina();
  seleziona(p, {bianchi, rossi, alfa});
  esegui("ActionSTAMPAETICHETTE");
  StampaEtichetteForm* f = FinestraEtichette();
  ASSERT_TRUE(f && f->isVisible());
  esegui("ActionSTAMPAETICHETTE");  // one window at a time
  EXPECT_EQ(FinestraEtichette(), f);
  // The empty formats table got its first format.
  EXPECT_EQ(conta(QStringLiteral("IMPOSTAZIONIETICHETTE")), 1);
  EXPECT_EQ(f->ComboBoxFORMATO->currentText(), QStringLiteral("Formato standard"));
  // The selection in its order, left to right; a person at home with salutation, a firm at its office.
  EXPECT_EQ(f->foglio().testo(0, 0), QStringLiteral("Bianchi Rosa\r\n\r\n -  ()"));
  EXPECT_EQ(f->foglio().testo(0, 1), QStringLiteral("Egregio Geom.\r\nRossi Mario\r\nVia Roma 5\r\n47121 - Forlì (FC)"));
  EXPECT_EQ(f->foglio().testo(0, 2), QStringLiteral("Alfa Srl\r\nCorso Italia\r\n20100 - Milano (MI)"));

  // The format's editors write to it at once; the sheet follows the counts.
  f->misure.value(QStringLiteral("MARGINLEFT"))->setValue(10);
  f->misure.value(QStringLiteral("DISTANZAETICHETTEH"))->setValue(2);
  f->misure.value(QStringLiteral("INTERNALMARGINLEFT"))->setValue(3);
  f->SpinEditNUMEROCOLONNE->setValue(4);
  EXPECT_EQ(f->foglio().colonne(), 4);
  EXPECT_EQ(leggiArchivio(QStringLiteral("SELECT NUMEROCOLONNE FROM IMPOSTAZIONIETICHETTE")).toInt(), 4);
  f->SpinEditNUMEROCOLONNE->setValue(3);
  EXPECT_EQ(f->foglio().testo(0, 2), QStringLiteral("Alfa Srl\r\nCorso Italia\r\n20100 - Milano (MI)"));
  // Fewer rows: the question for a row that holds labels; Yes moves them up.
  f->GridETICHETTE->setCurrentIndex(f->GridETICHETTE->model()->index(2, 1));
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f->PrelevaOSvuotaEtichetta();  // the main window's current subject into row 3, column 2
  EXPECT_FALSE(f->foglio().testo(2, 1).isEmpty());
  shared::RisponditoreMessaggi::azzera();
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  f->SpinEditNUMERORIGHE->setValue(2);
  EXPECT_EQ(shared::RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("La riga che si sta eleminando non è vuota. Spostare il contenuto nella riga precedente?")});
  EXPECT_EQ(f->foglio().righe(), 2);
  EXPECT_FALSE(f->foglio().testo(1, 1).isEmpty());

  // The picture: a click on a marker colour highlights it and focuses its editor.
  f->activateWindow();
  QTest::mouseClick(f->ImageFOGLIO, Qt::LeftButton, {}, QPoint(219, 20));
  EXPECT_EQ(f->immagine().pixelColor(219, 128), ColoreEvidenziato);
  prova::schermata(f, "stampa-etichette");

  // Formats: a new one is appended and shown; deleting is offered only with two or more.
  {
    testsupport::Utente u;
    u.falliscoSuRifiuto(false);
    QAbstractItemView* g = f->GridETICHETTE;
    EXPECT_FALSE(u.menuContestuale(g, g->model()->index(0, 1), {QStringLiteral("Elimina Formato")}));
    EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("è disabilitata"))) << u.ultimoRifiuto().toStdString();
  }
  EXPECT_EQ(conta(QStringLiteral("IMPOSTAZIONIETICHETTE")), 1);
  shared::RisponditoreInput::accoda({QStringLiteral("Avery L7160")});
  QTest::mouseClick(f->LinkNUOVO, Qt::LeftButton);
  EXPECT_EQ(f->ComboBoxFORMATO->count(), 2);
  EXPECT_EQ(f->ComboBoxFORMATO->currentIndex(), 1);
  EXPECT_EQ(f->SpinEditNUMEROCOLONNE->value(), 3);
  f->NuovoFormato();  // cancelled: nothing added
  EXPECT_EQ(f->ComboBoxFORMATO->count(), 2);
  f->ComboBoxFORMATO->setCurrentIndex(0);
  EXPECT_EQ(f->misure.value(QStringLiteral("MARGINLEFT"))->value(), 10);

  // The sheet on one page: the third label of a row at 10 + 2 x 64 mm, its text 3 mm in.
  ASSERT_TRUE(f->Stampa());
  ASSERT_EQ(aperti.last(), FileStampa(QStringLiteral("Stampa etichette")));
  pdf::TestoPdf pdf;
  const QStringList pagine = pagineAperte(&pdf);
  ASSERT_EQ(pagine.size(), 1);
  EXPECT_NEAR(prova::sinistraMm(pdf, 1, QStringLiteral("Alfa Srl")), 138 + 3, 0.3);
  EXPECT_NEAR(prova::sinistraMm(pdf, 1, QStringLiteral("Bianchi Rosa")), 10 + 3, 0.3);
  f->close();
}

QUORLEN_SU_OGNI_MOTORE(FinestraEtichetteProva);

}  // namespace
