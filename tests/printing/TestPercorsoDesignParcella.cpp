// The fee-note designer as a studio works it, on a model made from the factory one
// (File > Tabelle > Parcelle > "Visual designer parcelle ...", "Nuovo modello",
// "Modifica"): elements created with the tools in the working copy, in the container
// clicked; leaving it unchanged asks nothing, a change is saved or not as answered; the
// preview prints the unsaved working copy.
#include "PercorsoDesigner.h"

#include "platform/pdf/TestoPdf.h"
#include "printing/ModelloStampa.h"
#include "printing/designer/Mover.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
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
  // An element clicked where a person can (it is selected) and its pop-up entry chosen there.
  bool voce(DesignParcellaForm& f, qint64 elemento, const QString& scelta) {
    return seleziona(f, elemento) && u.menuContestuale(f.vista(elemento), puntoCliccato, {scelta});
  }
  // The element clicked and its pop-up opened and closed unchosen: the entries as the user saw them.
  void guardaMenu(QWidget* v, QPoint p) {
    ASSERT_TRUE(u.clicca(v, p));
    u.falliscoSuRifiuto(false);
    EXPECT_FALSE(u.menuContestuale(v, p, {QStringLiteral("(nessuna)")}));
    u.falliscoSuRifiuto(true);
  }
  bool scriviInvio(QWidget* campo, const QString& testo) {
    return inVista(campo, QPoint(5, 5)) && u.compila(campo, testo, false) && u.premi(Qt::Key_Return);
  }
  // The point of the last selection's click, in the view's coordinates.
  QPoint puntoCliccato;
  bool seleziona(DesignParcellaForm& f, qint64 elemento) { return DalDesigner::seleziona(f, elemento, &puntoCliccato); }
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

// The addressee's panel dragged with Ctrl held from its bare corner, 20 right and 20
// down: it moves from (330, 132) to (350, 152) with "Spett.le" inside it, still at
// (8, 6) there; only the panel's row of the working copy changes, the model waits for
// "Salva". Ctrl+Z puts the row and the view back.
TEST_P(PercorsoDesignParcella, TrascinamentoConCtrlDelPannello) {
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    const qint64 pannello = id(lavoro, kPannello), spettabile = id(lavoro, kSpettabile);
    QWidget* v = f.vista(pannello);
    const QPoint angolo(275, 88);
    ASSERT_TRUE(inVista(v, angolo));
    ASSERT_EQ(campo(lavoro, pannello, "LEFT").toInt(), 330);
    ASSERT_EQ(campo(lavoro, pannello, "TOP").toInt(), 132);
    ASSERT_TRUE(u.trascina(v, angolo, angolo + QPoint(20, 20), Qt::ControlModifier));
    EXPECT_EQ(campo(lavoro, pannello, "LEFT").toInt(), 350);
    EXPECT_EQ(campo(lavoro, pannello, "TOP").toInt(), 152);
    EXPECT_EQ(campo(lavoro, spettabile, "LEFT").toInt(), 8);
    EXPECT_EQ(campo(lavoro, spettabile, "TOP").toInt(), 6);
    EXPECT_EQ(f.vista(spettabile)->parentWidget(), v);
    EXPECT_EQ(v->pos(), QPoint(350, 152));
    EXPECT_EQ(campo(kModello, id(kModello, kPannello), "LEFT").toInt(), 330);
    EXPECT_EQ(righeModello(), kRigheFabbrica);
    ASSERT_TRUE(u.premi(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(campo(lavoro, pannello, "LEFT").toInt(), 330);
    EXPECT_EQ(campo(lavoro, pannello, "TOP").toInt(), 132);
    EXPECT_EQ(v->pos(), QPoint(330, 132));
  });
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

// The editing commands on the factory's addressee panel (5) and its labels (6 "Spett.le"
// at (8, 6), 264 wide, to 10): "Incolla" only once something is copied, and then on
// the page or a panel; the panel duplicated 5 right and below with its five labels where
// they were; a label cut and pasted on the page keeps its place, a panel is never pasted
// into itself; nudges and their undo; a line turned and lengthened; the inspector's
// place, header, caption and alignment; the duplicate deleted with its labels.
TEST_P(PercorsoDesignParcella, ComandiDiModificaEAnnulla) {
  nelDesigner([&](DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    const qint64 pannello = id(lavoro, kPannello), spettabile = id(lavoro, kSpettabile), intestazione = id(lavoro, 7);
    ASSERT_TRUE(voce(f, spettabile, QStringLiteral("Copia")));
    guardaMenu(f.vista(spettabile), puntoCliccato);
    EXPECT_FALSE(f.azione("MenuItemINCOLLA")->isEnabled());
    ASSERT_TRUE(seleziona(f, pannello));
    guardaMenu(f.vista(pannello), puntoCliccato);
    EXPECT_TRUE(f.azione("MenuItemINCOLLA")->isEnabled());
    const QPoint libero = puntoLibero(f);
    guardaMenu(f.PanelPAGINA, libero);
    EXPECT_FALSE(f.azione("MenuItemDUPLICA")->isVisible());

    // Duplicated: (335, 137) on the page, the labels inside at their own places.
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Duplicare l'oggetto selezionato?"));
    ASSERT_TRUE(voce(f, pannello, QStringLiteral("Duplica")));
    ASSERT_TRUE(u.attendiRisposte());
    const qint64 copia = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM ") + lavoro + QStringLiteral(" WHERE TIPO = 1")).toLongLong();
    ASSERT_GT(copia, pannello);
    EXPECT_EQ(campo(lavoro, copia, "LEFT").toInt(), 335);
    EXPECT_EQ(campo(lavoro, copia, "TOP").toInt(), 137);
    EXPECT_EQ(campo(lavoro, copia, "PADRE").toLongLong(), -1);
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(QStringLiteral("SELECT CAPTION, LEFT_, TOP FROM ") + lavoro + QStringLiteral(" WHERE PADRE = ? ORDER BY TOP"));
    q.addBind(copia);
    QStringList figli;
    for (q.open(); !q.eof(); q.next()) figli << QStringLiteral("%1 %2,%3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
    EXPECT_EQ(figli, (QStringList{QStringLiteral("Spett.le 8,6"), QStringLiteral("$SOGGETTI.INTESTAZIONE$ 8,22"),
                                  QStringLiteral("$SOGGETTI.INDIRIZZO-VIA$ 8,38"), QStringLiteral("$SOGGETTI.INDIRIZZO-CITTA$ 8,52"),
                                  QStringLiteral("$SOGGETTI.CODICEFISCALE$ $SOGGETTI.PARTITAIVA$ 8,68")}));
    ASSERT_TRUE(f.vista(copia));
    EXPECT_EQ(f.vista(copia)->pos(), QPoint(335, 137));
    // The copy lies over the original: moved aside, as the user would, to reach what it covers.
    ASSERT_TRUE(seleziona(f, copia));
    ASSERT_TRUE(scriviInvio(f.SpinLEFT, QStringLiteral("20")));
    ASSERT_EQ(f.vista(copia)->x(), 20);

    // A label cut and pasted on the page: the same LEFT and TOP, now on the page.
    ASSERT_TRUE(voce(f, intestazione, QStringLiteral("Taglia")));
    const QPoint pagina = puntoLibero(f);
    ASSERT_TRUE(u.clicca(f.PanelPAGINA, pagina) && u.menuContestuale(f.PanelPAGINA, pagina, {QStringLiteral("Incolla")}));
    EXPECT_EQ(campo(lavoro, intestazione, "PADRE").toLongLong(), -1);
    EXPECT_EQ(campo(lavoro, intestazione, "LEFT").toInt(), 8);
    EXPECT_EQ(campo(lavoro, intestazione, "TOP").toInt(), 22);
    EXPECT_EQ(f.vista(intestazione)->parentWidget(), f.PanelPAGINA);
    ASSERT_TRUE(voce(f, pannello, QStringLiteral("Taglia")));
    ASSERT_TRUE(u.premi(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(campo(lavoro, pannello, "PADRE").toLongLong(), -1);

    // Nudges: Ctrl+Right moves by one, Shift+Down leaves a label's height, Shift+Right widens it.
    ASSERT_TRUE(seleziona(f, spettabile));
    ASSERT_TRUE(u.premi(Qt::Key_Right, Qt::ControlModifier));
    ASSERT_TRUE(u.premi(Qt::Key_Down, Qt::ShiftModifier));
    ASSERT_TRUE(u.premi(Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_EQ(campo(lavoro, spettabile, "LEFT").toInt(), 9);
    EXPECT_EQ(campo(lavoro, spettabile, "WIDTH").toInt(), 265);
    const int altezza = f.vista(spettabile)->height();
    // Ctrl+Z undoes the widening, then the nudge.
    ASSERT_TRUE(u.premi(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(campo(lavoro, spettabile, "WIDTH").toInt(), 264);
    ASSERT_TRUE(u.premi(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(campo(lavoro, spettabile, "LEFT").toInt(), 8);
    EXPECT_EQ(f.vista(spettabile)->x(), 8);
    EXPECT_EQ(f.vista(spettabile)->height(), altezza);

    // A line of 185 turned vertical, then 300 long.
    ASSERT_TRUE(selezionaPagina(f));
    ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonLINEA")));
    const qint64 linea = ultimo(lavoro);
    ASSERT_EQ(f.PageControlOBJECTINSPECTOR->currentIndex(), int(printing::Linea));
    EXPECT_EQ(f.ComboORIENTAMENTO->currentText(), QStringLiteral("Orizzontale"));
    ASSERT_TRUE(inVista(f.ComboORIENTAMENTO, QPoint(5, 5)) && u.scegli(f.ComboORIENTAMENTO, QStringLiteral("Orizzontale")));
    EXPECT_EQ(campo(lavoro, linea, "WIDTH").toInt(), 185);
    ASSERT_TRUE(u.scegli(f.ComboORIENTAMENTO, QStringLiteral("Verticale")));
    EXPECT_EQ(campo(lavoro, linea, "WIDTH").toInt(), 11);
    EXPECT_EQ(campo(lavoro, linea, "HEIGHT").toInt(), 185);
    EXPECT_EQ(campo(lavoro, linea, "ORIENTAMENTO").toString(), QStringLiteral("Verticale"));
    ASSERT_TRUE(scriviInvio(f.SpinLUNGHEZZA, QStringLiteral("300")));
    EXPECT_EQ(campo(lavoro, linea, "HEIGHT").toInt(), 300);
    EXPECT_EQ(printing::TrattoLinea(f.vista(linea))->height(), 298);
    EXPECT_EQ(f.SpinLUNGHEZZA->value(), 300);
    EXPECT_EQ(f.SpinWIDTH, nullptr);

    // The label's page: its place shown, no height to type; a new place typed, then undone.
    ASSERT_TRUE(seleziona(f, spettabile));
    EXPECT_EQ(f.SpinLEFT->value(), 8);
    EXPECT_EQ(f.SpinHEIGHT, nullptr);
    ASSERT_TRUE(scriviInvio(f.SpinLEFT, QStringLiteral("50")));
    EXPECT_EQ(campo(lavoro, spettabile, "LEFT").toInt(), 50);
    EXPECT_EQ(f.vista(spettabile)->x(), 50);
    u.fotografa(QStringLiteral("designer-posizione"));
    ASSERT_TRUE(seleziona(f, spettabile));  // the focus back on the page, for the designer's Ctrl+Z
    ASSERT_TRUE(u.premi(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(campo(lavoro, spettabile, "LEFT").toInt(), 8);
    EXPECT_EQ(f.SpinLEFT->value(), 8);
    // The panel's page: "Stampa header" stores its flag and enables its height, which stays within 6 to 100.
    ASSERT_TRUE(seleziona(f, pannello));
    EXPECT_FALSE(f.SpinHEADERHEIGHT->isEnabled());
    ASSERT_TRUE(inVista(f.CheckHEADER, QPoint(5, 5)) && u.clicca(f.CheckHEADER));
    EXPECT_TRUE(campo(lavoro, pannello, "HEADER").toBool());
    ASSERT_TRUE(f.SpinHEADERHEIGHT->isEnabled());
    ASSERT_TRUE(scriviInvio(f.SpinHEADERHEIGHT, QStringLiteral("250")));  // the 0 is refused: above 100
    EXPECT_EQ(campo(lavoro, pannello, "HEADERHEIGHT").toInt(), 25);
    u.fotografa(QStringLiteral("designer-pannello"));

    // The label's page: the caption stored when its editor is left, the view's height
    // measured again for the font typed; the alignment.
    ASSERT_TRUE(seleziona(f, spettabile));
    ASSERT_EQ(f.PageControlOBJECTINSPECTOR->currentIndex(), int(printing::Etichetta));
    EXPECT_EQ(f.EditCAPTION->text(), QStringLiteral("Spett.le"));
    ASSERT_TRUE(scriviInvio(f.editoreIspettore(printing::Etichetta, QStringLiteral("FONTSIZE")), QStringLiteral("30")));
    ASSERT_TRUE(inVista(f.EditCAPTION, QPoint(5, 5)) && u.compila(f.EditCAPTION, QStringLiteral("Totale $FATTURE.TOTALE$"), false));
    EXPECT_EQ(campo(lavoro, spettabile, "CAPTION").toString(), QStringLiteral("Spett.le"));
    ASSERT_TRUE(u.premi(Qt::Key_Return));
    EXPECT_EQ(campo(lavoro, spettabile, "CAPTION").toString(), QStringLiteral("Totale $FATTURE.TOTALE$"));
    auto* testoVista = qobject_cast<QLabel*>(f.vista(spettabile));
    ASSERT_TRUE(testoVista);
    EXPECT_EQ(testoVista->text(), QStringLiteral("Totale $FATTURE.TOTALE$"));
    EXPECT_EQ(testoVista->font().pointSize(), 30);
    EXPECT_EQ(testoVista->height(), QFontMetrics(testoVista->font()).height());
    ASSERT_TRUE(inVista(f.ComboALLINEAMENTO, QPoint(5, 5)) && u.scegli(f.ComboALLINEAMENTO, QStringLiteral("Destra")));
    EXPECT_EQ(campo(lavoro, spettabile, "ALLINEAMENTO").toString(), QStringLiteral("Destra"));
    EXPECT_TRUE(testoVista->alignment() & Qt::AlignRight);
    ASSERT_TRUE(selezionaPagina(f));
    EXPECT_EQ(f.PageControlOBJECTINSPECTOR->currentIndex(), 0);
    EXPECT_EQ(f.GroupPOSIZIONE, nullptr);

    // Deleting the duplicate takes its labels; the page is selected.
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare l'oggetto selezionato?"));
    ASSERT_TRUE(voce(f, copia, QStringLiteral("Elimina")));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ") + lavoro + QStringLiteral(" WHERE IDUNICO = ? OR PADRE = ?"), {copia, copia}).toInt(), 0);
    EXPECT_EQ(f.vista(copia), nullptr);
    EXPECT_EQ(f.oControlloCorrente, f.PanelPAGINA);
  });
}

// The fee-note models' management: "Nuovo modello" under the name it proposes, the
// same name again refused, "Duplica modello" under a name with a slash; the list in
// order, the names as the archive keeps them.
TEST_P(PercorsoDesignParcella, GestioneDeiModelli) {
  // The name box: `nome` typed over what it proposes, then "OK".
  const auto nomina = [this](const QString& titolo, const QString& nome) {
    u.quandoAppare(
        [this, nome] {
          QLineEdit* e = u.finestra()->findChild<QLineEdit*>();
          ASSERT_TRUE(e);
          if (!nome.isEmpty()) {
            ASSERT_TRUE(u.compila(e, nome, false));
          }
          u.clicca(QStringLiteral("OK"));
        },
        titolo);
  };
  QStringList nomi;
  QString titolo;
  u.quandoAppare(
      [&] {
        titolo = u.titolo();
        auto* lista = u.finestra()->findChild<QListWidget*>(QStringLiteral("cxListBoxMODELLI"));
        ASSERT_TRUE(lista);
        // The demonstration's own fee-note model.
        EXPECT_EQ(lista->count(), 1);
        const auto menu = [&](const QString& voce) {
          return u.menuContestuale(lista->viewport(), QPoint(20, lista->viewport()->height() - 10), {voce});
        };
        nomina(QStringLiteral("Nuovo modello"), {});
        ASSERT_TRUE(menu(QStringLiteral("Nuovo modello")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        nomina(QStringLiteral("Nuovo modello"), {});
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Il modello NUOVO MODELLO è già esistente. Impossibile continuare."));
        ASSERT_TRUE(menu(QStringLiteral("Nuovo modello")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        ASSERT_TRUE(u.cliccaCella(lista, lista->model()->index(0, 0)));
        nomina(QStringLiteral("Duplicazione modello"), QStringLiteral("a/b"));
        ASSERT_TRUE(menu(QStringLiteral("Duplica modello")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        for (int i = 0; i < lista->count(); ++i) nomi << lista->item(i)->text();
        u.fotografa(QStringLiteral("gestione-modelli"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Gestione modelli di stampa"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"), QStringLiteral("Visual designer parcelle ...")}))
      << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(titolo, QStringLiteral("Gestione modelli di stampa"));
  EXPECT_EQ(nomi, (QStringList{QStringLiteral("A B"), QStringLiteral("NUOVO MODELLO"), QStringLiteral("STANDARD")}));
  // "A B" duplicates the first listed, "NUOVO MODELLO", made from the factory's.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM _A_B")).toInt(), kRigheFabbrica);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDesignParcella);

}  // namespace
