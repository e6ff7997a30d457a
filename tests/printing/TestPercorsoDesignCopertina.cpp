// The cover designer as a studio works it: signed in on the demonstration archive,
// File > Tabelle > Pratiche > "Visual designer copertine della pratica ...", the
// STANDARD model chosen in the model management and "Modifica"; in the designer the
// tools clicked and double-clicked, the elements' pop-ups, the inspector's boxes, the
// mouse dragging a node, the caption editor and the tree inspector, a drawing and the
// letterhead's logo in pictures, the preview of the unsaved layout and the real
// question on saving or leaving.
#include "PercorsoDesigner.h"

#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "printing/designer/AlberoElementi.h"
#include "printing/designer/DesignCopertina.h"
#include "printing/designer/EditorDidascalia.h"
#include "printing/designer/Mover.h"
#include "shared/dati/FileSistema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

using printing::DesignCopertinaForm;

namespace {

const QString T = QStringLiteral("COP_STANDARD");

class PercorsoDesignCopertina : public prova::DalDesigner {
 protected:
  // The designer of the STANDARD cover opened from the File menu's tables (the
  // demonstration has no cover model yet: the first time it is made from the factory
  // one, as "Standard"); `azione` acts in it.
  void nelDesigner(const std::function<void(DesignCopertinaForm&)>& azione) {
    DalDesigner::nelDesigner({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Pratiche"),
                              QStringLiteral("Visual designer copertine della pratica ...")},
                             QStringLiteral("STANDARD"), QStringLiteral("Standard"), QStringLiteral("Design copertine"),
                             [&](printing::DesignParcellaForm& f) {
                               auto* copertina = qobject_cast<DesignCopertinaForm*>(&f);
                               ASSERT_NE(copertina, nullptr);
                               azione(*copertina);
                             });
  }
  static QString testoPdf(const QString& file) {
    pdf::TestoPdf t;
    EXPECT_TRUE(t.apri(file)) << file.toStdString();
    return t.testoDocumento(pdf::FormaTesto::Semplice);
  }
};

TEST_P(PercorsoDesignCopertina, EtichetteNellaTabellaDellePartiAnteprimaESalva) {
  const auto detti = u.messaggi().size();  // the sign-in's question
  qint64 parti = 0;
  int righePrima = 0;

  QString titolo, anteprima;
  qint64 etichetta = 0, incollata = 0, nuoveParti = 0, memo = 0;
  bool incollaSulleParti = false, incollaSullEtichetta = true, grigliaNascosta = false, salvato = true;
  QString tabellaMemo, testoMemo;
  nelDesigner([&](DesignCopertinaForm& f) {
    parti = valore(QStringLiteral("SELECT MIN(IDUNICO) FROM ") + T + QStringLiteral(" WHERE TIPO = 7")).toLongLong();
    righePrima = valore(QStringLiteral("SELECT COUNT(*) FROM ") + T).toInt();
    ASSERT_GT(parti, 0);
    titolo = f.windowTitle();
    grigliaNascosta = f.strumento("SpeedButtonSTRINGGRID")->isHidden() && f.strumento("SpeedButtonPANELPARTI");
    const QString lavoro = f.tabellaLavoro();
    QWidget* vp = f.vista(parti);
    ASSERT_TRUE(vp);
    u.fotografa(QStringLiteral("designer-copertina"));

    // The label tool, a click 30 right and 15 below the parties table's corner: the label goes inside it.
    ASSERT_TRUE(u.clicca(f.strumento("SpeedButtonLABEL")));
    ASSERT_TRUE(u.clicca(vp, QPoint(30, 15)));
    etichetta = ultimo(lavoro);
    EXPECT_EQ(campo(lavoro, etichetta, "PADRE").toLongLong(), parti);
    EXPECT_EQ(campo(lavoro, etichetta, "LEFT").toInt(), 30);
    EXPECT_EQ(campo(lavoro, etichetta, "TOP").toInt(), 15);
    EXPECT_TRUE(campo(lavoro, etichetta, "PRIMAPAGINA").isNull());  // a cover has one page
    EXPECT_EQ(f.vista(etichetta)->parentWidget(), vp);
    // Selected as it comes. A cover has one page and no conditions: the label page offers neither.
    EXPECT_EQ(f.oControlloCorrente, f.vista(etichetta));
    QWidget* paginaEtichetta = f.PageControlOBJECTINSPECTOR->currentWidget();
    for (const QCheckBox* c : paginaEtichetta->findChildren<QCheckBox*>())
      EXPECT_FALSE(c->isVisibleTo(paginaEtichetta) && c->text().startsWith(QStringLiteral("Stampa solo")));
    for (const char* gruppo : {"GruppoETICHETTAOPZIONI", "GruppoETICHETTACONDIZIONE"}) {
      const QWidget* g = paginaEtichetta->findChild<QWidget*>(QLatin1String(gruppo));
      EXPECT_TRUE(g && !g->isVisibleTo(paginaEtichetta)) << gruppo;
    }
    u.fotografa(QStringLiteral("copertina-pagina-etichetta"));

    // Copied from its pop-up menu, it pastes on the parties table, never on a label.
    QWidget* vistaEtichetta = f.vista(etichetta);
    ASSERT_TRUE(u.menuContestuale(vistaEtichetta, vistaEtichetta->rect().center(), {QStringLiteral("Copia")}));
    u.falliscoSuRifiuto(false);  // a disabled entry is the finding here
    incollaSullEtichetta = u.menuContestuale(vistaEtichetta, vistaEtichetta->rect().center(), {QStringLiteral("Incolla")});
    u.falliscoSuRifiuto(true);
    // A click on the parties table selects it: its own inspector page.
    ASSERT_TRUE(u.clicca(vp, vp->rect().bottomRight() - QPoint(6, 6)));
    EXPECT_EQ(f.oControlloCorrente, vp);
    EXPECT_TRUE(f.PageControlOBJECTINSPECTOR->currentWidget()->isAncestorOf(f.ComboFONTNAMEPARTI));
    u.fotografa(QStringLiteral("copertina-pagina-parti"));
    incollaSulleParti = u.menuContestuale(vp, vp->rect().bottomRight() - QPoint(6, 6), {QStringLiteral("Incolla")});
    incollata = ultimo(lavoro);
    EXPECT_EQ(campo(lavoro, incollata, "PADRE").toLongLong(), parti);
    EXPECT_EQ(campo(lavoro, incollata, "LEFT").toInt(), 35);
    EXPECT_EQ(campo(lavoro, incollata, "TOP").toInt(), 20);

    // A double-click on the parties tool: a new parties table at the last point, in the selected container.
    ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonPANELPARTI")));
    nuoveParti = ultimo(lavoro);
    EXPECT_EQ(campo(lavoro, nuoveParti, "TIPO").toInt(), 7);
    EXPECT_EQ(campo(lavoro, nuoveParti, "WIDTH").toInt(), 320);
    EXPECT_EQ(campo(lavoro, nuoveParti, "HEIGHT").toInt(), 120);
    EXPECT_EQ(campo(lavoro, nuoveParti, "FONTNAME").toString(), QStringLiteral("Arial"));

    // A memo on the page, over the letterhead: its first memo field.
    ASSERT_TRUE(selezionaPagina(f));
    ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonMEMO")));
    memo = ultimo(lavoro);
    ASSERT_TRUE(f.ComboTABELLAMEMO);
    EXPECT_TRUE(f.PageControlOBJECTINSPECTOR->currentWidget()->isAncestorOf(f.ComboTABELLAMEMO));
    EXPECT_EQ(f.ComboTABELLAMEMO->findText(QStringLiteral("FATTURE")), -1);
    ASSERT_TRUE(u.scegli(f.ComboTABELLAMEMO, QStringLiteral("INTESTAZIONE")));
    tabellaMemo = campo(lavoro, memo, "TABELLA").toString();
    testoMemo = qobject_cast<QLabel*>(f.vista(memo))->text();
    EXPECT_EQ(testoMemo, QStringLiteral("$INTESTAZIONE.") + campo(lavoro, memo, "CAPTION").toString() + QLatin1Char('$'));
    EXPECT_GT(f.ComboCAMPOMEMO->count(), 0);
    u.fotografa(QStringLiteral("copertina-pagina-memo"));
    // The preview prints the unsaved working copy through the cover print.
    ASSERT_TRUE(u.clicca(QStringLiteral("Anteprima")));
    if (aperti.size() == 1) anteprima = testoPdf(aperti.first());
    u.rispondi(QStringLiteral("Sì"), kSalvare);
    ASSERT_TRUE(u.clicca(QStringLiteral("Salva")));
    ASSERT_TRUE(u.attendiRisposte());
    salvato = !f.lModificato;
    u.chiudi(&f);  // nothing changed since the save: no question
  });
  EXPECT_EQ(titolo, QStringLiteral("Design copertine della pratica [STANDARD]"));
  EXPECT_TRUE(grigliaNascosta);
  EXPECT_FALSE(incollaSullEtichetta);
  EXPECT_TRUE(incollaSulleParti);
  EXPECT_EQ(tabellaMemo, QStringLiteral("INTESTAZIONE"));
  EXPECT_TRUE(salvato);
  EXPECT_EQ(anteprima.count(QStringLiteral("Etichetta")), 2) << anteprima.toStdString();
  ASSERT_EQ(u.messaggi().size(), detti + 1) << messaggi();
  EXPECT_TRUE(u.messaggi().last().endsWith(kSalvare)) << messaggi();

  // Saved: the model has the four new rows, the working copy is gone, and the cover
  // printed from the cover dialog shows the two labels.
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ") + T).toInt(), righePrima + 4);
  EXPECT_EQ(leggi(QStringLiteral("SELECT PADRE FROM ") + T + QStringLiteral(" WHERE IDUNICO = ?"), {incollata}).toLongLong(), parti);
  for (const QString& t : shared::MainForm()->SessionDATA.tables())
    EXPECT_FALSE(t.toUpper().startsWith(QStringLiteral("TMP_")) && t.toUpper().endsWith(T)) << t.toStdString();

  // Opened again, the saved model previews with its two labels.
  aperti.clear();
  QString riaperta;
  nelDesigner([&](DesignCopertinaForm& f) {
    EXPECT_FALSE(f.lModificato);
    ASSERT_TRUE(u.clicca(QStringLiteral("Anteprima")));
    if (aperti.size() == 1) riaperta = testoPdf(aperti.first());
    u.chiudi(&f);
  });
  EXPECT_EQ(riaperta.count(QStringLiteral("Etichetta")), 2) << riaperta.toStdString();
}

// The label's "..." opens the caption editor of the cover (the practice and the
// letterhead, no fee-note tables); "Struttura" names the parties table as the cover
// does; a node of the selected label dragged resizes it, a drag without Ctrl only
// selects. Left without saving.
TEST_P(PercorsoDesignCopertina, TitoloStrutturaENodi) {
  const auto detti = u.messaggi().size();  // the sign-in's question
  qint64 parti = 0;
  int righePrima = 0;
  QStringList sottomenu;
  QString primaVocePratiche, primaVoceIntestazione, voce;
  QRect dopoTrascinamento, dopoNodo;
  QRect prima;
  QVariant larghezza;
  nelDesigner([&](DesignCopertinaForm& f) {
    parti = valore(QStringLiteral("SELECT MIN(IDUNICO) FROM ") + T + QStringLiteral(" WHERE TIPO = 7")).toLongLong();
    righePrima = valore(QStringLiteral("SELECT COUNT(*) FROM ") + T).toInt();
    const QString lavoro = f.tabellaLavoro();
    ASSERT_TRUE(selezionaPagina(f));
    ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonLABEL")));
    const qint64 etichetta = ultimo(lavoro);
    QWidget* v = f.vista(etichetta);
    ASSERT_TRUE(v);
    EXPECT_EQ(f.oControlloCorrente, v);

    u.quandoAppare(
        [&] {
          auto* editor = qobject_cast<printing::EditVariabileForm*>(u.finestra());
          ASSERT_TRUE(editor);
          for (const char* t : {"PRATICHE", "INTESTAZIONE", "FATTURE", "SOGGETTI"})
            if (editor->sottomenu(QString::fromLatin1(t))) sottomenu << QString::fromLatin1(t);
          if (QMenu* m = editor->sottomenu(QStringLiteral("PRATICHE"))) primaVocePratiche = m->actions().first()->text();
          if (QMenu* m = editor->sottomenu(QStringLiteral("INTESTAZIONE"))) primaVoceIntestazione = m->actions().first()->text();
          u.fotografa(QStringLiteral("copertina-editor-titolo"));
          u.clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Modifica titolo"));
    ASSERT_TRUE(u.clicca(f.findChild<QToolButton*>(QStringLiteral("ButtonCAPTION"))));

    u.quandoAppare(
        [&] {
          auto* albero = qobject_cast<printing::TreeInspectorForm*>(u.finestra());
          ASSERT_TRUE(albero);
          voce = albero->indice(parti).data().toString();
          u.premi(Qt::Key_Escape);
        },
        QStringLiteral("Tree inspector"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Struttura")));

    // Pressed in the label and dragged 40 right without Ctrl: it stays, selected.
    prima = v->geometry();
    ASSERT_TRUE(u.trascina(v, QPoint(5, 5), QPoint(45, 5)));
    dopoTrascinamento = v->geometry();
    EXPECT_EQ(f.oControlloCorrente, v);
    // Its right node (the middle of the right side) dragged 30 further right: 30 wider,
    // the row written with the view's new width; a label's height follows its font.
    QWidget* nodo = f.mover().nodo(3);
    ASSERT_TRUE(nodo && nodo->isVisible());
    ASSERT_TRUE(u.trascina(nodo, nodo->rect().center(), nodo->rect().center() + QPoint(30, 0)));
    dopoNodo = v->geometry();
    larghezza = campo(lavoro, etichetta, "WIDTH");
    u.fotografa(QStringLiteral("copertina-nodo"));
    chiudiSenzaSalvare(f);
  });
  EXPECT_EQ(sottomenu, (QStringList{QStringLiteral("PRATICHE"), QStringLiteral("INTESTAZIONE")}));
  EXPECT_EQ(primaVocePratiche, QStringLiteral("$PRATICHE.DATAARCHIVIO$"));
  EXPECT_EQ(primaVoceIntestazione, QStringLiteral("$INTESTAZIONE.IBANSPAZIATO$"));
  EXPECT_EQ(voce, QStringLiteral("Tabella riepilogativa delle parti (%1)").arg(parti));
  EXPECT_EQ(dopoTrascinamento, prima);
  EXPECT_EQ(dopoNodo, QRect(prima.topLeft(), prima.size() + QSize(30, 0)));
  EXPECT_EQ(larghezza.toInt(), prima.width() + 30);
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();  // the question on leaving
  // Nothing saved: the model as it came.
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ") + T).toInt(), righePrima);
}

// A drawing loaded into a new picture by the inspector's "Carica immagine": the file
// chosen in the file dialog, the DXF capture left with Esc (the picture stays empty,
// nothing said), then saved from it: a bitmap 800 wide at 96 dpi, shown in the view.
TEST_P(PercorsoDesignCopertina, DisegnoDXFNellImmagine) {
  const auto detti = u.messaggi().size();  // the sign-in's question
  const QString dxf = temp.filePath(QStringLiteral("pianta.dxf"));
  {
    QFile f(dxf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const char* r : {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0", "10", "0.0", "20", "0.0", "30", "0.0", "11", "70.0", "21",
                          "50.0", "31", "0.0", "0", "ENDSEC", "0", "EOF"})
      f.write(QByteArray(r) + '\n');
  }
  QByteArray vuota, salvata;
  int larghezzaVista = 0;
  nelDesigner([&](DesignCopertinaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    ASSERT_TRUE(selezionaPagina(f));
    ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonIMAGE")));
    const qint64 immagine = ultimo(lavoro);
    ASSERT_EQ(f.oControlloCorrente, f.vista(immagine));
    const auto carica = [&](const std::function<void()>& nellaCattura) {
      u.quandoAppare([this, &dxf, nellaCattura] {
        auto* d = qobject_cast<QFileDialog*>(u.finestra());
        ASSERT_NE(d, nullptr) << u.titolo().toStdString();
        u.quandoAppare(nellaCattura, QStringLiteral("Importazione immagini DXF/DWG"));
        ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(dxf), false));
        ASSERT_TRUE(u.premi(Qt::Key_Return));
      });
      ASSERT_TRUE(u.clicca(QStringLiteral("Carica immagine")));
      ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    };
    carica([this] { u.premi(Qt::Key_Escape); });
    vuota = campo(lavoro, immagine, "IMAGE").toByteArray();
    carica([this] {
      u.fotografa(QStringLiteral("copertina-dxf"));
      u.clicca(QStringLiteral("Salva"));
    });
    salvata = campo(lavoro, immagine, "IMAGE").toByteArray();
    larghezzaVista = qobject_cast<QLabel*>(f.vista(immagine))->pixmap().width();
    chiudiSenzaSalvare(f);
  });
  EXPECT_TRUE(vuota.isEmpty());
  EXPECT_EQ(u.messaggi().size(), detti + 1) << messaggi();  // only the question on leaving
  QImage letta;
  ASSERT_TRUE(letta.loadFromData(salvata, "BMP"));
  EXPECT_EQ(letta.width(), 800);
  EXPECT_EQ(letta.dotsPerMeterX(), 3780);  // 96 dpi
  EXPECT_EQ(larghezzaVista, 800);
}

// The studio's logo put into the letterhead from "Impostazioni generali ...", then a
// picture of the cover told to take it ("Preleva da logo intestazione") beside one
// that is not, saved; opened again, the designer shows the logo in the first, the
// second stays empty, and taking the logo on opening is no change of the user's.
TEST_P(PercorsoDesignCopertina, ImmagineConIlLogoDellIntestazione) {
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  const QString bmp = temp.filePath(QStringLiteral("logo.bmp"));
  ASSERT_TRUE(logo.save(bmp, "BMP"));
  QFile letto(bmp);
  ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
  const QByteArray byte = letto.readAll();

  u.quandoAppare(
      [&] {
        ASSERT_TRUE(u.clicca(QStringLiteral("Intestazione dello studio")));
        u.quandoAppare([&] {
          auto* d = qobject_cast<QFileDialog*>(u.finestra());
          ASSERT_NE(d, nullptr) << u.titolo().toStdString();
          ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(bmp), false));
          ASSERT_TRUE(u.premi(Qt::Key_Return));
        });
        QWidget* figura = u.senzaTesto(QStringLiteral("ImageFIGURA"));
        ASSERT_TRUE(figura);
        ASSERT_TRUE(u.menuContestuale(figura, figura->rect().center(), {QStringLiteral("Inserisci immagine")}));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Impostazioni generali"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Impostazioni generali ...")})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE WHERE FIGURA IS NOT NULL")).toInt(), 1) << messaggi();

  qint64 conLogo = 0, senza = 0;
  nelDesigner([&](DesignCopertinaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    // The first picture, selected as it comes: its box ticked. Then the second.
    ASSERT_TRUE(selezionaPagina(f));
    ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonIMAGE")));
    conLogo = ultimo(lavoro);
    ASSERT_EQ(f.oControlloCorrente, f.vista(conLogo));
    ASSERT_TRUE(u.clicca(QStringLiteral("Preleva da logo intestazione")));
    ASSERT_TRUE(selezionaPagina(f));
    ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonIMAGE")));
    senza = ultimo(lavoro);
    ASSERT_NE(senza, conLogo);
    u.rispondi(QStringLiteral("Sì"), kSalvare);
    ASSERT_TRUE(u.clicca(QStringLiteral("Salva")));
    ASSERT_TRUE(u.attendiRisposte());
    u.chiudi(&f);
  });
  QByteArray nellaRiga, nellAltra;
  QSize mostrata;
  bool modificato = true;
  nelDesigner([&](DesignCopertinaForm& f) {
    nellaRiga = campo(f.tabellaLavoro(), conLogo, "IMAGE").toByteArray();
    nellAltra = campo(f.tabellaLavoro(), senza, "IMAGE").toByteArray();
    if (auto* v = qobject_cast<QLabel*>(f.vista(conLogo))) mostrata = v->pixmap().size();
    modificato = f.lModificato;
    u.fotografa(QStringLiteral("copertina-logo"));
    if (f.lModificato) u.rispondi(QStringLiteral("No"), kSalvare);
    u.chiudi(&f);
  });
  EXPECT_EQ(nellaRiga, byte);
  EXPECT_TRUE(nellAltra.isEmpty());
  EXPECT_EQ(mostrata, QSize(40, 20));
  EXPECT_FALSE(modificato);
  const QString preleva = leggi(QStringLiteral("SELECT AUTOLOGO FROM ") + T + QStringLiteral(" WHERE IDUNICO = ?"), {conLogo});
  EXPECT_TRUE(preleva == QLatin1String("1") || preleva == QLatin1String("true")) << preleva.toStdString();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDesignCopertina);

}  // namespace
