// The fee-note designer as a studio works it, on a model made from the factory one
// (File > Tabelle > Parcelle > "Visual designer parcelle ...", "Nuovo modello",
// "Modifica"): elements created with the tools in the working copy, in the container
// clicked; leaving it unchanged asks nothing, a change is saved or not as answered; the
// preview prints the unsaved working copy.
#include "PercorsoDesigner.h"

#include "platform/pdf/TestoPdf.h"
#include "printing/ModelloStampa.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

using printing::DesignParcellaForm;

namespace {

const QString kModello = QStringLiteral("_CREAZIONE");
// The factory model (MODELLOBASEPARCELLA): 27 rows; the addressee's panel (5) at
// (330, 132), 280 × 92, holding "Spett.le" (6) at (8, 6).
constexpr int kRigheFabbrica = 27;
constexpr qint64 kPannello = 5, kSpettabile = 6;

class PercorsoDesignParcella : public prova::DalDesigner {
 protected:
  void nelDesigner(const std::function<void(DesignParcellaForm&)>& azione) {
    nelDesignerParcelle(QStringLiteral("CREAZIONE"), QStringLiteral("Creazione"), azione);
  }
  static int righeModello() { return valore(QStringLiteral("SELECT COUNT(*) FROM ") + kModello).toInt(); }
};

// The working copy is the user's temporary table; the title names the model. A double
// click on the line tool right after opening: a horizontal line at (10, 10), 185 long,
// on the page. The label tool and a click in the panel: the label in it, at the point
// clicked, captioned "Etichetta", selected, its inspector page shown. The panel tool and
// a click on a label in the panel: the new panel in the label's container. The model
// itself waits for "Salva".
TEST_P(PercorsoDesignParcella, CreazioneNelContenitoreCliccato) {
  QString lavoro, titolo;
  int viste = 0;
  nelDesigner([&](DesignParcellaForm& f) {
    lavoro = f.tabellaLavoro();
    titolo = f.windowTitle();
    viste = int(f.PanelPAGINA->findChildren<QWidget*>().size());
    const qint64 pannello = id(lavoro, kPannello), spettabile = id(lavoro, kSpettabile);
    ASSERT_EQ(campo(lavoro, pannello, "TIPO").toInt(), printing::Pannello);
    EXPECT_EQ(f.vista(spettabile)->parentWidget(), f.vista(pannello));

    ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonLINEA")));
    const qint64 linea = ultimo(lavoro);
    EXPECT_EQ(campo(lavoro, linea, "TIPO").toInt(), printing::Linea);
    EXPECT_EQ(campo(lavoro, linea, "PADRE").toLongLong(), -1);
    EXPECT_EQ(campo(lavoro, linea, "LEFT").toInt(), 10);
    EXPECT_EQ(campo(lavoro, linea, "TOP").toInt(), 10);
    EXPECT_EQ(campo(lavoro, linea, "WIDTH").toInt(), 185);
    EXPECT_EQ(campo(lavoro, linea, "ORIENTAMENTO").toString(), QStringLiteral("Orizzontale"));
    EXPECT_TRUE(f.strumento("SpeedButtonSELEZIONE")->isChecked());
    EXPECT_TRUE(f.lModificato);

    // The panel's bare corner below its last label (which ends at 84): (275, 88).
    ASSERT_TRUE(u.clicca(f.strumento("SpeedButtonLABEL")));
    ASSERT_TRUE(inVista(f.vista(pannello), QPoint(275, 88)) && u.clicca(f.vista(pannello), QPoint(275, 88)));
    const qint64 nuova = ultimo(lavoro);
    EXPECT_EQ(campo(lavoro, nuova, "TIPO").toInt(), printing::Etichetta);
    EXPECT_EQ(campo(lavoro, nuova, "PADRE").toLongLong(), pannello);
    EXPECT_EQ(campo(lavoro, nuova, "LEFT").toInt(), 275);
    EXPECT_EQ(campo(lavoro, nuova, "TOP").toInt(), 88);
    EXPECT_EQ(campo(lavoro, nuova, "CAPTION").toString(), QStringLiteral("Etichetta"));
    EXPECT_TRUE(f.strumento("SpeedButtonSELEZIONE")->isChecked());
    EXPECT_EQ(f.oControlloCorrente, f.vista(nuova));
    EXPECT_EQ(f.PageControlOBJECTINSPECTOR->currentIndex(), int(printing::Etichetta));
    // "Spett.le" at (8, 6) in the panel, clicked at its own (3, 3): the new panel at (11, 9) in the panel.
    ASSERT_TRUE(u.clicca(f.strumento("SpeedButtonPANEL")));
    ASSERT_TRUE(u.clicca(f.vista(spettabile), QPoint(3, 3)));
    const qint64 interno = ultimo(lavoro);
    EXPECT_EQ(campo(lavoro, interno, "TIPO").toInt(), printing::Pannello);
    EXPECT_EQ(campo(lavoro, interno, "PADRE").toLongLong(), pannello);
    EXPECT_EQ(campo(lavoro, interno, "LEFT").toInt(), 11);
    EXPECT_EQ(campo(lavoro, interno, "TOP").toInt(), 9);
    u.fotografa(QStringLiteral("designer-parcella"));
    EXPECT_EQ(righeModello(), kRigheFabbrica);
  });
  EXPECT_TRUE(lavoro.startsWith(QStringLiteral("TMP_"))) << lavoro.toStdString();
  EXPECT_TRUE(lavoro.endsWith(QStringLiteral("_") + kModello)) << lavoro.toStdString();
  EXPECT_EQ(titolo, QStringLiteral("Design parcelle [CREAZIONE]"));
  EXPECT_GT(viste, 5);
  EXPECT_EQ(righeModello(), kRigheFabbrica);  // left with "No"
}

// Nothing changed: nothing asked, the working copy gone. A memo added and the designer
// closed: "No" leaves the model, "Sì" saves it. The preview prints a caption typed in the
// inspector and not saved, not the saved one; the model keeps the saved one.
TEST_P(PercorsoDesignParcella, SalvataggioChiusuraEAnteprima) {
  QString lavoro;
  const qsizetype detti = u.messaggi().size();
  nelDesigner([&](DesignParcellaForm& f) {
    lavoro = f.tabellaLavoro();
    ASSERT_TRUE(u.chiudi(&f));
  });
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  EXPECT_FALSE(shared::MainForm()->SessionDATA.tableExists(lavoro));
  for (const bool si : {false, true}) {
    nelDesigner([&](DesignParcellaForm& f) {
      ASSERT_TRUE(selezionaPagina(f));
      ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonMEMO")));
      u.rispondi(si ? QStringLiteral("Sì") : QStringLiteral("No"), kSalvare);
      ASSERT_TRUE(u.chiudi(&f));
      ASSERT_TRUE(u.attendiRisposte());
    });
    ASSERT_FALSE(u.messaggi().isEmpty());
    EXPECT_TRUE(u.messaggi().last().endsWith(kSalvare));
    EXPECT_EQ(righeModello(), kRigheFabbrica + (si ? 1 : 0));
    EXPECT_FALSE(shared::MainForm()->SessionDATA.tableExists(lavoro));
  }
  // The title label (11) captioned anew in the inspector, previewed unsaved.
  QString anteprima;
  qint64 titolo = 0;
  nelDesigner([&](DesignParcellaForm& f) {
    titolo = id(f.tabellaLavoro(), 11);
    ASSERT_TRUE(seleziona(f, titolo));
    ASSERT_TRUE(u.compila(f.EditCAPTION, QStringLiteral("Cambiata"), false));
    ASSERT_TRUE(u.premi(Qt::Key_Return));
    aperti.clear();
    ASSERT_TRUE(u.clicca(QStringLiteral("Anteprima")));
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_TRUE(aperti.first().endsWith(QStringLiteral(".PDF")));
    pdf::TestoPdf t;
    ASSERT_TRUE(t.apri(aperti.first()));
    anteprima = t.testoDocumento(pdf::FormaTesto::Semplice);
  });
  EXPECT_TRUE(anteprima.contains(QStringLiteral("Cambiata"))) << anteprima.toStdString();
  EXPECT_FALSE(anteprima.contains(QStringLiteral(" del "))) << anteprima.toStdString();  // the factory caption's "... del $FATTURE.DATA$"
  EXPECT_EQ(valore(QStringLiteral("SELECT CAPTION FROM ") + kModello + QStringLiteral(" WHERE IDUNICO = ?"), {titolo}).toString(),
            QStringLiteral("$FATTURE.DESCTIPONUMDOC$ del $FATTURE.DATA$"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDesignParcella);

}  // namespace
