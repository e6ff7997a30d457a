// The cover designer on both engines, opened from the cover dialog's model
// management on a copy of the factory cover model: the parties table as a
// container, the cover's toolbox and pages, the preview of the unsaved layout and
// the save; and the letterhead logo an image element takes when AUTOLOGO is set.
#include "ProvaStampa.h"

#include "platform/pdf/TestoPdf.h"
#include "printing/GestioneModelli.h"
#include "printing/StampaCopertina.h"
#include "printing/designer/AlberoElementi.h"
#include "printing/designer/DesignCopertina.h"
#include "printing/designer/EditorDidascalia.h"
#include "shared/dati/FileSistema.h"
#include "support/DialogoModale.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>

using namespace printing;

namespace {

const QString T = QStringLiteral("COP_STANDARD");

// Files the program opens are recorded instead.
struct FileAperti {
  QStringList file;
  FileAperti() {
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      file << u.toLocalFile();
      return true;
    });
  }
  ~FileAperti() { shared::ImpostaApritoreUrl({}); }
};

class DesignCopertina : public prova::DialogoStampa {
 protected:
  // The designer closed from its title bar, its changes not saved, as a person leaves it.
  void chiudiSenzaSalvare(DesignParcellaForm& f) {
    if (f.lModificato) u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche effettuate al modello?"));
    EXPECT_TRUE(u.chiudi(&f));
    EXPECT_TRUE(u.attendiRisposte());
  }
  static void clic(QWidget* pagina, QWidget* w, QPoint puntoPagina) {
    const QPoint g = pagina->mapToGlobal(puntoPagina);
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, w->mapFromGlobal(g), g, Qt::LeftButton, t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
      QApplication::sendEvent(w, &e);
    }
  }
  QVariant campo(const QString& tabella, qint64 id, const char* nome) {
    return valore(QStringLiteral("SELECT %1 FROM %2 WHERE IDUNICO = ?").arg(db::nomeSql(QString::fromLatin1(nome)), tabella), {id});
  }
  qint64 ultimo(const QString& tabella) { return valore(QStringLiteral("SELECT MAX(IDUNICO) FROM ") + tabella).toLongLong(); }
  // A double-click on a tool with the page selected: the new element, selected.
  qint64 creaSullaPagina(DesignParcellaForm& f, const char* strumento) {
    f.show();
    f.seleziona(f.PanelPAGINA);
    QTest::mouseDClick(f.strumento(strumento), Qt::LeftButton);
    const qint64 nuovo = ultimo(f.tabellaLavoro());
    EXPECT_EQ(f.oControlloCorrente, f.vista(nuovo));
    return nuovo;
  }
  static void fotografia(QWidget& w, const QString& nome) {
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral("/tmp/copertina-foto"));
    w.grab().save(QStringLiteral("/tmp/copertina-foto/") + nome + QStringLiteral(".png"));
  }
  static QString testoPdf(const QString& file) {
    pdf::TestoPdf t;
    EXPECT_TRUE(t.apri(file)) << file.toStdString();
    return t.testoDocumento(pdf::FormaTesto::Semplice);
  }
  FileAperti apertura;
  QStringList& aperti = apertura.file;
};

TEST_P(DesignCopertina, DallaGestioneModelliAlleParti) {
  QString e;
  shared::TempPath = file.path();
  ASSERT_TRUE(NuovoModello(dati(), sistemaSessione(), TipoModello::Copertina, QStringLiteral("Standard"), &e)) << e.toStdString();
  const qint64 parti = valore(QStringLiteral("SELECT MIN(IDUNICO) FROM ") + T + QStringLiteral(" WHERE TIPO = 7")).toLongLong();
  ASSERT_GT(parti, 0);
  const int righePrima = valore(QStringLiteral("SELECT COUNT(*) FROM ") + T).toInt();

  QString titolo, anteprima;
  qint64 etichetta = 0, incollata = 0, nuoveParti = 0, memo = 0;
  bool incollaSulleParti = false, incollaSullEtichetta = true, grigliaNascosta = false;
  QString tabellaMemo, testoMemo;
  const auto designer = [&] {
    auto* f = qobject_cast<DesignCopertinaForm*>(u.finestra());
    ASSERT_TRUE(f);
    titolo = f->windowTitle();
    grigliaNascosta = f->strumento("SpeedButtonSTRINGGRID")->isHidden() && f->strumento("SpeedButtonPANELPARTI");
    const QString lavoro = f->tabellaLavoro();
    QWidget* vp = f->vista(parti);
    ASSERT_TRUE(vp);
    const QPoint origine = vp->mapTo(f->PanelPAGINA, QPoint());

    // The label tool, a click 30 right and 15 below the parties table's corner: the label goes inside it.
    f->strumento("SpeedButtonLABEL")->click();
    clic(f->PanelPAGINA, vp, origine + QPoint(30, 15));
    etichetta = ultimo(lavoro);
    EXPECT_EQ(campo(lavoro, etichetta, "PADRE").toLongLong(), parti);
    EXPECT_EQ(campo(lavoro, etichetta, "LEFT").toInt(), 30);
    EXPECT_EQ(campo(lavoro, etichetta, "TOP").toInt(), 15);
    EXPECT_TRUE(campo(lavoro, etichetta, "PRIMAPAGINA").isNull());  // a cover has one page
    EXPECT_EQ(f->vista(etichetta)->parentWidget(), vp);
    fotografia(*f, QStringLiteral("copertina-etichetta"));

    // Copied from its pop-up menu, it pastes on the parties table, never on a label.
    QWidget* vistaEtichetta = f->vista(etichetta);
    ASSERT_TRUE(u.menuContestuale(vistaEtichetta, vistaEtichetta->rect().center(), {QStringLiteral("Copia")}));
    u.falliscoSuRifiuto(false);  // a disabled entry is the finding here
    incollaSullEtichetta = u.menuContestuale(vistaEtichetta, vistaEtichetta->rect().center(), {QStringLiteral("Incolla")});
    u.falliscoSuRifiuto(true);
    f->seleziona(vp);
    EXPECT_TRUE(f->PageControlOBJECTINSPECTOR->currentWidget()->isAncestorOf(f->ComboFONTNAMEPARTI));
    u.fotografa(QStringLiteral("copertina-pagina-parti"));
    incollaSulleParti = u.menuContestuale(vp, vp->rect().bottomRight() - QPoint(6, 6), {QStringLiteral("Incolla")});
    incollata = ultimo(lavoro);
    EXPECT_EQ(campo(lavoro, incollata, "PADRE").toLongLong(), parti);
    EXPECT_EQ(campo(lavoro, incollata, "LEFT").toInt(), 35);
    EXPECT_EQ(campo(lavoro, incollata, "TOP").toInt(), 20);

    // A double-click on the parties tool: a new parties table at the last point, in the selected container.
    QTest::mouseDClick(f->strumento("SpeedButtonPANELPARTI"), Qt::LeftButton);
    nuoveParti = ultimo(lavoro);
    EXPECT_EQ(campo(lavoro, nuoveParti, "TIPO").toInt(), 7);
    EXPECT_EQ(campo(lavoro, nuoveParti, "WIDTH").toInt(), 320);
    EXPECT_EQ(campo(lavoro, nuoveParti, "HEIGHT").toInt(), 120);
    EXPECT_EQ(campo(lavoro, nuoveParti, "FONTNAME").toString(), QStringLiteral("Arial"));

    // A memo on the page, over the letterhead: its first memo field.
    f->seleziona(f->PanelPAGINA);
    QTest::mouseDClick(f->strumento("SpeedButtonMEMO"), Qt::LeftButton);
    memo = ultimo(lavoro);
    ASSERT_TRUE(f->ComboTABELLAMEMO);
    EXPECT_TRUE(f->PageControlOBJECTINSPECTOR->currentWidget()->isAncestorOf(f->ComboTABELLAMEMO));
    EXPECT_EQ(f->ComboTABELLAMEMO->findText(QStringLiteral("FATTURE")), -1);
    f->ComboTABELLAMEMO->setCurrentIndex(f->ComboTABELLAMEMO->findText(QStringLiteral("INTESTAZIONE")));
    Q_EMIT f->ComboTABELLAMEMO->activated(f->ComboTABELLAMEMO->currentIndex());
    tabellaMemo = campo(lavoro, memo, "TABELLA").toString();
    testoMemo = qobject_cast<QLabel*>(f->vista(memo))->text();
    EXPECT_EQ(testoMemo, QStringLiteral("$INTESTAZIONE.") + campo(lavoro, memo, "CAPTION").toString() + QLatin1Char('$'));
    EXPECT_GT(f->ComboCAMPOMEMO->count(), 0);
    fotografia(*f, QStringLiteral("copertina-pagina-memo"));
    f->seleziona(f->vista(etichetta));
    fotografia(*f, QStringLiteral("copertina-pagina-etichetta"));
    // A cover has one page and no conditions: the label page offers neither.
    QWidget* paginaEtichetta = f->PageControlOBJECTINSPECTOR->currentWidget();
    for (const QCheckBox* c : paginaEtichetta->findChildren<QCheckBox*>()) EXPECT_FALSE(c->isVisibleTo(paginaEtichetta) && c->text().startsWith(QStringLiteral("Stampa solo")));
    for (const char* gruppo : {"GruppoETICHETTAOPZIONI", "GruppoETICHETTACONDIZIONE"}) {
      const QWidget* g = paginaEtichetta->findChild<QWidget*>(QLatin1String(gruppo));
      EXPECT_TRUE(g && !g->isVisibleTo(paginaEtichetta)) << gruppo;
    }

    // The preview prints the unsaved working copy through the cover print.
    for (QWidget* v : {f->vista(etichetta), f->vista(incollata)}) ASSERT_TRUE(v);
    ASSERT_TRUE(u.clicca(QStringLiteral("Anteprima")));
    if (aperti.size() == 1) anteprima = testoPdf(aperti.first());
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Salvare le modifiche effettuate al modello?"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Salva")));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_FALSE(f->lModificato);
    u.chiudi(f);  // nothing changed since the save: no question
  };
  // The model management of the covers: STANDARD chosen, "Modifica" opens its designer.
  dialogo([&] { return EseguiStampaCopertina(0, true, {}); }, [&] {
    auto* lista = nelDialogo<QListWidget>("cxListBoxMODELLI");
    ASSERT_TRUE(lista);
    const QList<QListWidgetItem*> trovati = lista->findItems(QStringLiteral("STANDARD"), Qt::MatchExactly);
    ASSERT_EQ(trovati.size(), 1);
    ASSERT_TRUE(u.cliccaCella(lista, lista->indexFromItem(trovati.first())));
    u.quandoAppare(designer, QStringLiteral("Design copertine"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Modifica")));
    ASSERT_TRUE(u.attendiRisposte());
  });
  EXPECT_EQ(titolo, QStringLiteral("Design copertine della pratica [STANDARD]"));
  EXPECT_TRUE(grigliaNascosta);
  EXPECT_FALSE(incollaSullEtichetta);
  EXPECT_TRUE(incollaSulleParti);
  EXPECT_EQ(tabellaMemo, QStringLiteral("INTESTAZIONE"));
  EXPECT_EQ(anteprima.count(QStringLiteral("Etichetta")), 2) << anteprima.toStdString();
  ASSERT_EQ(u.messaggi().size(), 1);
  EXPECT_TRUE(u.messaggi().first().endsWith(QStringLiteral("Salvare le modifiche effettuate al modello?"))) << u.messaggi().first().toStdString();

  // Saved: the model has the new rows, the working copy is gone, and the print shows the labels.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ") + T).toInt(), righePrima + 4);
  EXPECT_EQ(campo(T, incollata, "PADRE").toLongLong(), parti);
  EXPECT_FALSE(dati().tableExists(TabellaLavoro(QStringLiteral("0"), T)));
  aperti.clear();
  StampaCopertinaForm stampa(0, false, T);
  ASSERT_FALSE(stampa.Stampa().isEmpty());
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(testoPdf(aperti.first()).count(QStringLiteral("Etichetta")), 2);
}

TEST_P(DesignCopertina, EditorDelTitoloEAlberoNelTipoCopertina) {
  QString e;
  ASSERT_TRUE(NuovoModello(dati(), sistemaSessione(), TipoModello::Copertina, QStringLiteral("Standard"), &e)) << e.toStdString();
  const qint64 parti = valore(QStringLiteral("SELECT MIN(IDUNICO) FROM ") + T + QStringLiteral(" WHERE TIPO = 7")).toLongLong();
  DesignCopertinaForm f(0, T);
  ASSERT_TRUE(f.Apri(&e)) << e.toStdString();
  const qint64 etichetta = creaSullaPagina(f, "SpeedButtonLABEL");
  ASSERT_TRUE(f.vista(etichetta));
  // The label's "..." opens the caption editor of the cover: the practice and the letterhead, no fee-note tables.
  QStringList sottomenu;
  QString primaVocePratiche;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* editor = qobject_cast<EditVariabileForm*>(d);
    ASSERT_TRUE(editor);
    for (const char* t : {"PRATICHE", "INTESTAZIONE", "FATTURE", "SOGGETTI"})
      if (editor->sottomenu(QString::fromLatin1(t))) sottomenu << QString::fromLatin1(t);
    if (QMenu* m = editor->sottomenu(QStringLiteral("PRATICHE"))) primaVocePratiche = m->actions().first()->text();
    fotografia(*editor, QStringLiteral("copertina-editor-titolo"));
    editor->ButtonCHIUDI->click();
  });
  auto* puntini = f.findChild<QToolButton*>(QStringLiteral("ButtonCAPTION"));
  ASSERT_TRUE(puntini);
  puntini->click();
  EXPECT_EQ(sottomenu, (QStringList{QStringLiteral("PRATICHE"), QStringLiteral("INTESTAZIONE")}));
  EXPECT_EQ(primaVocePratiche, QStringLiteral("$PRATICHE.DATAARCHIVIO$"));
  // The tree inspector names the parties table as the cover does.
  QString voce;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* albero = qobject_cast<TreeInspectorForm*>(d);
    ASSERT_TRUE(albero);
    voce = albero->indice(parti).data().toString();
    albero->reject();
  });
  ASSERT_TRUE(u.attendiFinestra(f.windowTitle()));
  ASSERT_TRUE(u.clicca(QStringLiteral("Struttura")));
  EXPECT_EQ(voce, QStringLiteral("Tabella riepilogativa delle parti (%1)").arg(parti));
  chiudiSenzaSalvare(f);
}

TEST_P(DesignCopertina, ImmagineConIlLogoDellIntestazione) {
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  QByteArray bmp;
  QBuffer b(&bmp);
  b.open(QIODevice::WriteOnly);
  ASSERT_TRUE(logo.save(&b, "BMP"));
  if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0) sql(QStringLiteral("INSERT INTO INTESTAZIONE (IBAN) VALUES (NULL)"));
  sql(QStringLiteral("UPDATE INTESTAZIONE SET FIGURA = ?"), {bmp});
  const QString M = QStringLiteral("_LOGO");
  const qint64 conLogo = elemento(M, {{QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), Immagine}, {QStringLiteral("LEFT"), 10},
                                      {QStringLiteral("TOP"), 10}, {QStringLiteral("WIDTH"), 140}, {QStringLiteral("HEIGHT"), 100},
                                      {QStringLiteral("AUTOLOGO"), true}});
  const qint64 senza = elemento(M, {{QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), Immagine}, {QStringLiteral("LEFT"), 10},
                                    {QStringLiteral("TOP"), 200}, {QStringLiteral("WIDTH"), 140}, {QStringLiteral("HEIGHT"), 100},
                                    {QStringLiteral("AUTOLOGO"), false}});
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  // The logo goes into the working copy's row and shows; the row without the flag stays empty.
  EXPECT_EQ(campo(f.tabellaLavoro(), conLogo, "IMAGE").toByteArray(), bmp);
  EXPECT_TRUE(campo(f.tabellaLavoro(), senza, "IMAGE").isNull() || campo(f.tabellaLavoro(), senza, "IMAGE").toByteArray().isEmpty());
  auto* v = qobject_cast<QLabel*>(f.vista(conLogo));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->pixmap().size(), QSize(40, 20));
  EXPECT_FALSE(f.lModificato);  // taking the logo on opening is no edit of the user's
  f.reject();
}

TEST_P(DesignCopertina, DisegnoDXFNellImmagine) {
  QString e;
  ASSERT_TRUE(NuovoModello(dati(), sistemaSessione(), TipoModello::Copertina, QStringLiteral("Standard"), &e)) << e.toStdString();
  QTemporaryDir cartella;
  const QString dxf = cartella.filePath(QStringLiteral("pianta.dxf"));
  {
    QFile f(dxf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const char* r : {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0", "10", "0.0", "20", "0.0", "30", "0.0", "11", "70.0", "21", "50.0",
                          "31", "0.0", "0", "ENDSEC", "0", "EOF"})
      f.write(QByteArray(r) + '\n');
  }
  DesignCopertinaForm f(0, T);
  ASSERT_TRUE(f.Apri(&e)) << e.toStdString();
  const qint64 immagine = creaSullaPagina(f, "SpeedButtonIMAGE");
  ASSERT_EQ(f.oControlloCorrente, f.vista(immagine));
  ASSERT_TRUE(u.attendiFinestra(f.windowTitle()));
  // Esc: the row keeps its (empty) picture and nothing is said.
  u.quandoAppare([this] { u.premi(Qt::Key_Escape); });
  EXPECT_FALSE(f.CaricaImmagine(dxf));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_TRUE(campo(f.tabellaLavoro(), immagine, "IMAGE").toByteArray().isEmpty());
  EXPECT_TRUE(u.messaggi().isEmpty());
  // Saved from the capture: a bitmap 800 wide at 96 dpi, shown in the view.
  u.quandoAppare([this] { u.clicca(QStringLiteral("Salva")); }, QStringLiteral("Importazione immagini DXF/DWG"));
  EXPECT_TRUE(f.CaricaImmagine(dxf));
  ASSERT_TRUE(u.attendiRisposte());
  QImage letta;
  ASSERT_TRUE(letta.loadFromData(campo(f.tabellaLavoro(), immagine, "IMAGE").toByteArray(), "BMP"));
  EXPECT_EQ(letta.width(), 800);
  EXPECT_EQ(letta.dotsPerMeterX(), 3780);
  EXPECT_EQ(qobject_cast<QLabel*>(f.vista(immagine))->pixmap().width(), 800);
  chiudiSenzaSalvare(f);
}

QUORLEN_SU_OGNI_MOTORE(DesignCopertina);

}  // namespace
