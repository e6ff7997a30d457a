// The fee-note designer on both engines: opened from the print dialog's model
// management, elements created with the tools and moved with the mouse, the rows
// of the working copy, and saving and closing with their questions.
#include "ProvaDesigner.h"

#include "printing/GestioneModelli.h"
#include "printing/StampaParcella.h"
#include "printing/designer/DesignParcella.h"
#include "printing/designer/ImmaginiDesigner.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"
#include "support/DialogoModale.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QBuffer>
#include <QDir>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace printing;

namespace {

const QString M = prova::ArchivioDesigner::M;

class DesignParcella : public prova::ArchivioDesigner {
 protected:
  // The text of the PDF the print dialog makes from a model table.
  QString testoStampa(const QString& tabella) {
    aperti.clear();
    EXPECT_TRUE(EseguiStampaParcella(0, false, {}, tabella, false, 1));
    if (aperti.size() != 1) return {};
    pdf::TestoPdf t;
    EXPECT_TRUE(t.apri(aperti.first())) << aperti.first().toStdString();
    return t.testoDocumento(pdf::FormaTesto::Semplice);
  }
};

TEST_P(DesignParcella, CreazioneESpostamentiSullaCopiaDiLavoro) {
  DesignParcellaForm f(0, M);
  QString e;
  ASSERT_TRUE(f.Apri(&e)) << e.toStdString();
  const QString lavoro = f.tabellaLavoro();
  EXPECT_TRUE(lavoro.startsWith(QStringLiteral("TMP_"))) << lavoro.toStdString();
  EXPECT_TRUE(lavoro.endsWith(QStringLiteral("__PROVA"))) << lavoro.toStdString();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Design parcelle [PROVA]"));
  f.show();
  QApplication::processEvents();
  // The label's view lives in the panel's.
  ASSERT_TRUE(f.vista(pannello) && f.vista(etichettaInterna));
  EXPECT_EQ(f.vista(etichettaInterna)->parentWidget(), f.vista(pannello));

  // A double-click on the line tool right after opening: a horizontal line at (10, 10), 185 long.
  QTest::mouseDClick(f.strumento("SpeedButtonLINEA"), Qt::LeftButton);
  const qint64 linea = ultimo(lavoro);
  EXPECT_EQ(campo(lavoro, linea, "TIPO").toInt(), Linea);
  EXPECT_EQ(campo(lavoro, linea, "PADRE").toLongLong(), -1);
  EXPECT_EQ(campo(lavoro, linea, "LEFT").toInt(), 10);
  EXPECT_EQ(campo(lavoro, linea, "TOP").toInt(), 10);
  EXPECT_EQ(campo(lavoro, linea, "WIDTH").toInt(), 185);
  EXPECT_EQ(campo(lavoro, linea, "ORIENTAMENTO").toString(), QStringLiteral("Orizzontale"));
  EXPECT_TRUE(f.strumento("SpeedButtonSELEZIONE")->isChecked());
  EXPECT_TRUE(f.lModificato);

  // The label tool, a click at page point (130, 215) in the panel at (100, 200).
  f.strumento("SpeedButtonLABEL")->click();
  clic(f, f.vista(pannello), {130, 215});
  const qint64 nuova = ultimo(lavoro);
  EXPECT_EQ(campo(lavoro, nuova, "TIPO").toInt(), Etichetta);
  EXPECT_EQ(campo(lavoro, nuova, "PADRE").toLongLong(), pannello);
  EXPECT_EQ(campo(lavoro, nuova, "LEFT").toInt(), 30);
  EXPECT_EQ(campo(lavoro, nuova, "TOP").toInt(), 15);
  EXPECT_EQ(campo(lavoro, nuova, "CAPTION").toString(), QStringLiteral("Etichetta"));
  EXPECT_TRUE(f.strumento("SpeedButtonSELEZIONE")->isChecked());
  EXPECT_EQ(f.oControlloCorrente, f.vista(nuova));
  EXPECT_EQ(f.PageControlOBJECTINSPECTOR->currentIndex(), int(Etichetta));
  // With the panel tool, a click on a label creates the panel in the label's container.
  f.strumento("SpeedButtonPANEL")->click();
  clic(f, f.vista(etichettaInterna), {110, 210});
  const qint64 interno = ultimo(lavoro);
  EXPECT_EQ(campo(lavoro, interno, "TIPO").toInt(), Pannello);
  EXPECT_EQ(campo(lavoro, interno, "PADRE").toLongLong(), pannello);
  EXPECT_EQ(campo(lavoro, interno, "LEFT").toInt(), 10);
  EXPECT_EQ(campo(lavoro, interno, "TOP").toInt(), 10);
  fotografia(f, QStringLiteral("designer-parcella"));

  // Ctrl-dragging the panel takes its contents along and writes only its own row.
  QWidget* vp = f.vista(pannello);
  evento(f, vp, QEvent::MouseButtonPress, {150, 250}, Qt::ControlModifier);
  for (int i = 1; i <= 20; ++i) evento(f, vp, QEvent::MouseMove, {150 + i, 250 + i}, Qt::ControlModifier);
  evento(f, vp, QEvent::MouseButtonRelease, {170, 270}, Qt::ControlModifier);
  EXPECT_EQ(campo(lavoro, pannello, "LEFT").toInt(), 120);
  EXPECT_EQ(campo(lavoro, pannello, "TOP").toInt(), 220);
  EXPECT_EQ(campo(lavoro, etichettaInterna, "LEFT").toInt(), 5);
  EXPECT_EQ(f.vista(etichettaInterna)->mapTo(f.PanelPAGINA, QPoint()), QPoint(125, 225));
  // The model itself is untouched until saved.
  EXPECT_EQ(campo(M, pannello, "LEFT").toInt(), 100);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ") + M).toInt(), 2);
}

TEST_P(DesignParcella, SalvataggioEChiusura) {
  // Nothing changed: nothing asked, the working copy gone, the model as it was.
  {
    DesignParcellaForm f(0, M);
    ASSERT_TRUE(f.Apri());
    const QString lavoro = f.tabellaLavoro();
    const int domande = int(shared::RisponditoreMessaggi::mostrati().size());
    f.reject();
    EXPECT_EQ(shared::RisponditoreMessaggi::mostrati().size(), domande);
    EXPECT_FALSE(dati().tableExists(lavoro));
  }
  // A change closed with "No" leaves the model; with "Sì" the model takes it.
  for (const shared::Pulsante risposta : {shared::Pulsante::No, shared::Pulsante::Yes}) {
    DesignParcellaForm f(0, M);
    ASSERT_TRUE(f.Apri());
    f.show();
    QTest::mouseDClick(f.strumento("SpeedButtonMEMO"), Qt::LeftButton);
    shared::RisponditoreMessaggi::accodaRisposta(risposta);
    f.reject();
    EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(), QStringLiteral("Salvare le modifiche effettuate al modello?"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ") + M).toInt(), risposta == shared::Pulsante::Yes ? 3 : 2);
    EXPECT_FALSE(dati().tableExists(f.tabellaLavoro()));
  }
  // Saved rows keep their keys, and new rows continue after them.
  EXPECT_EQ(campo(M, pannello, "TIPO").toInt(), Pannello);
  // Another workstation saved meanwhile: the overwrite question, and "No" keeps the other's save.
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  f.show();
  QTest::mouseDClick(f.strumento("SpeedButtonIMAGE"), Qt::LeftButton);
  sql(QStringLiteral("UPDATE ") + M + QStringLiteral(" SET LEFT_ = 7 WHERE IDUNICO = ?"), {pannello});
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  f.azione("ActionSALVA")->trigger();
  EXPECT_EQ(shared::RisponditoreMessaggi::testi().last(),
            QStringLiteral("Il modello è stato modificato da un altro utente dopo l'apertura. Sovrascrivere?"));
  EXPECT_EQ(campo(M, pannello, "LEFT").toInt(), 7);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ") + M).toInt(), 3);
  // The preview renders the working copy, unsaved changes included, without showing the print dialog:
  // the label's new caption is printed, the saved one is not.
  aperti.clear();
  ASSERT_TRUE(f.scriviCampiElemento(etichettaInterna, {{QStringLiteral("CAPTION"), QStringLiteral("Cambiata")}}));
  f.azione("ActionSTAMPA")->trigger();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral(".PDF")));
  {
    pdf::TestoPdf t;
    ASSERT_TRUE(t.apri(aperti.first()));
    const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
    EXPECT_TRUE(testo.contains(QStringLiteral("Cambiata"))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("Dentro"))) << testo.toStdString();
  }
  EXPECT_TRUE(testoStampa(M).contains(QStringLiteral("Dentro")));
  EXPECT_EQ(campo(M, etichettaInterna, "CAPTION").toString(), QStringLiteral("Dentro"));
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  f.reject();
}

TEST_P(DesignParcella, ApertoDallaGestioneModelli) {
  QString e;
  ASSERT_TRUE(NuovoModello(dati(), sistemaSessione(), TipoModello::Parcella, QStringLiteral("Standard"), &e)) << e.toStdString();
  StampaParcellaForm f(0, true, {}, {}, false, 1);
  auto* lista = f.findChild<QListWidget*>(QStringLiteral("cxListBoxMODELLI"));
  const QList<QListWidgetItem*> trovati = lista->findItems(QStringLiteral("STANDARD"), Qt::MatchExactly);
  ASSERT_EQ(trovati.size(), 1);
  lista->setCurrentItem(trovati.first());
  QString titolo;
  int viste = 0;
  testsupport::quandoAperto([&](QDialog* d) {
    auto* designer = qobject_cast<DesignParcellaForm*>(d);
    ASSERT_TRUE(designer);
    titolo = designer->windowTitle();
    viste = int(designer->PanelPAGINA->findChildren<QWidget*>().size());
    fotografia(*designer, QStringLiteral("designer-standard"));
    designer->reject();
  });
  f.azione("ActionSTAMPA")->trigger();
  EXPECT_EQ(titolo, QStringLiteral("Design parcelle [STANDARD]"));
  EXPECT_GT(viste, 5);
}

// An element's empty fields take the values the copy gives them: a label on the page
// whose container field was never written, copied into the panel, lands inside it.
TEST_P(DesignParcella, CopiaConCampiVuotiNelPannello) {
  const qint64 sciolta = etichetta(M, 300, QStringLiteral("Sciolta"), {{QStringLiteral("PADRE"), QVariant()}});
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  f.show();
  const QString lavoro = f.tabellaLavoro();
  ASSERT_TRUE(f.vista(sciolta));
  EXPECT_EQ(f.vista(sciolta)->parentWidget(), f.PanelPAGINA);
  f.seleziona(f.vista(sciolta));
  f.azione("MenuItemCOPIA")->trigger();
  f.seleziona(f.vista(pannello));
  f.azione("MenuItemINCOLLA")->trigger();
  const qint64 copia = ultimo(lavoro);
  ASSERT_NE(copia, sciolta);
  EXPECT_EQ(campo(lavoro, copia, "PADRE").toLongLong(), pannello);
  EXPECT_EQ(campo(lavoro, copia, "CAPTION").toString(), QStringLiteral("Sciolta"));
  ASSERT_TRUE(f.vista(copia));
  EXPECT_EQ(f.vista(copia)->parentWidget(), f.vista(pannello));
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  f.reject();
}

TEST_P(DesignParcella, ComandiDiModificaEAnnulla) {
  const qint64 dentro2 = etichetta(M, 25, QStringLiteral("Seconda"), {{QStringLiteral("PADRE"), pannello}, {QStringLiteral("LEFT"), 40}});
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));  // shortcuts reach an active window only
  const QString lavoro = f.tabellaLavoro();
  // "Incolla" waits for something copied, and then only on the page or a panel.
  f.seleziona(f.vista(etichettaInterna));
  f.azione("MenuItemCOPIA")->trigger();
  Q_EMIT f.PopupMenuMAIN->aboutToShow();
  EXPECT_FALSE(f.azione("MenuItemINCOLLA")->isEnabled());
  f.seleziona(f.vista(pannello));
  Q_EMIT f.PopupMenuMAIN->aboutToShow();
  EXPECT_TRUE(f.azione("MenuItemINCOLLA")->isEnabled());
  f.seleziona(f.PanelPAGINA);
  Q_EMIT f.PopupMenuMAIN->aboutToShow();
  EXPECT_FALSE(f.azione("MenuItemDUPLICA")->isVisible());

  // Duplicating the panel: a copy 5 right and below, its two labels inside it where they were.
  f.seleziona(f.vista(pannello));
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.azione("MenuItemDUPLICA")->trigger();
  const qint64 copia = valore(QStringLiteral("SELECT IDUNICO FROM ") + lavoro + QStringLiteral(" WHERE TIPO = 1 AND IDUNICO <> ?"), {pannello}).toLongLong();
  ASSERT_GT(copia, 0);
  EXPECT_EQ(campo(lavoro, copia, "LEFT").toInt(), 105);
  EXPECT_EQ(campo(lavoro, copia, "TOP").toInt(), 205);
  EXPECT_EQ(campo(lavoro, copia, "PADRE").toLongLong(), -1);
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT CAPTION, LEFT_, TOP FROM ") + lavoro + QStringLiteral(" WHERE PADRE = ? ORDER BY TOP"));
  q.addBind(copia);
  QStringList figli;
  for (q.open(); !q.eof(); q.next()) figli << QStringLiteral("%1 %2,%3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
  EXPECT_EQ(figli, (QStringList{QStringLiteral("Dentro 5,5"), QStringLiteral("Seconda 40,25")}));
  ASSERT_TRUE(f.vista(copia));
  EXPECT_EQ(f.vista(copia)->pos(), QPoint(105, 205));

  // Cut a label and paste it on the page: same LEFT and TOP, now on the page; never into itself.
  f.seleziona(f.vista(dentro2));
  f.azione("MenuItemTAGLIA")->trigger();
  f.seleziona(f.PanelPAGINA);
  f.azione("MenuItemINCOLLA")->trigger();
  EXPECT_EQ(campo(lavoro, dentro2, "PADRE").toLongLong(), -1);
  EXPECT_EQ(campo(lavoro, dentro2, "LEFT").toInt(), 40);
  EXPECT_EQ(f.vista(dentro2)->parentWidget(), f.PanelPAGINA);
  f.seleziona(f.vista(pannello));
  f.azione("MenuItemTAGLIA")->trigger();
  f.azione("MenuItemINCOLLA")->trigger();
  EXPECT_EQ(campo(lavoro, pannello, "PADRE").toLongLong(), -1);

  // Nudges: Ctrl+arrows move by one, Shift+Down leaves a label's height, Shift+Right widens it.
  f.seleziona(f.vista(etichettaInterna));
  QTest::keyClick(&f, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(&f, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&f, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(campo(lavoro, etichettaInterna, "LEFT").toInt(), 6);
  EXPECT_EQ(campo(lavoro, etichettaInterna, "WIDTH").toInt(), 101);
  const int altezza = f.vista(etichettaInterna)->height();
  // Ctrl+Z undoes the widening, then the nudge.
  QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(campo(lavoro, etichettaInterna, "WIDTH").toInt(), 100);
  QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(campo(lavoro, etichettaInterna, "LEFT").toInt(), 5);
  EXPECT_EQ(f.vista(etichettaInterna)->x(), 5);
  EXPECT_EQ(f.vista(etichettaInterna)->height(), altezza);
  // ... and a drag with the mouse.
  QWidget* vp = f.vista(pannello);
  evento(f, vp, QEvent::MouseButtonPress, {150, 250}, Qt::ControlModifier);
  for (int i = 1; i <= 10; ++i) evento(f, vp, QEvent::MouseMove, {150 + i, 250}, Qt::ControlModifier);
  evento(f, vp, QEvent::MouseButtonRelease, {160, 250}, Qt::ControlModifier);
  EXPECT_EQ(campo(lavoro, pannello, "LEFT").toInt(), 110);
  QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(campo(lavoro, pannello, "LEFT").toInt(), 100);
  EXPECT_EQ(campo(lavoro, pannello, "TOP").toInt(), 200);
  EXPECT_EQ(vp->pos(), QPoint(100, 200));

  // A line of 185 turned vertical, then 300 long.
  f.seleziona(f.PanelPAGINA);
  QTest::mouseDClick(f.strumento("SpeedButtonLINEA"), Qt::LeftButton);
  const qint64 linea = ultimo(lavoro);
  // The line page's orientation: "Orizzontale" on a horizontal line changes nothing, "Verticale" swaps.
  ASSERT_EQ(f.PageControlOBJECTINSPECTOR->currentIndex(), 4);
  EXPECT_EQ(f.ComboORIENTAMENTO->currentText(), QStringLiteral("Orizzontale"));
  Q_EMIT f.ComboORIENTAMENTO->activated(0);
  EXPECT_EQ(campo(lavoro, linea, "WIDTH").toInt(), 185);
  f.ComboORIENTAMENTO->setCurrentIndex(1);
  Q_EMIT f.ComboORIENTAMENTO->activated(1);
  EXPECT_EQ(campo(lavoro, linea, "WIDTH").toInt(), 11);
  EXPECT_EQ(campo(lavoro, linea, "HEIGHT").toInt(), 185);
  EXPECT_EQ(campo(lavoro, linea, "ORIENTAMENTO").toString(), QStringLiteral("Verticale"));
  f.ImpostaLunghezza(300);
  EXPECT_EQ(campo(lavoro, linea, "HEIGHT").toInt(), 300);
  EXPECT_EQ(TrattoLinea(f.vista(linea))->height(), 298);

  // The page's editors show the row, offer only the sizes the kind has, and write what is typed.
  EXPECT_EQ(f.SpinLUNGHEZZA->value(), 300);
  EXPECT_EQ(f.SpinWIDTH, nullptr);
  f.seleziona(f.vista(etichettaInterna));
  EXPECT_EQ(f.SpinLEFT->value(), 5);
  EXPECT_EQ(f.SpinHEIGHT, nullptr);
  f.SpinLEFT->setFocus();
  f.SpinLEFT->selectAll();
  QTest::keyClicks(f.SpinLEFT, QStringLiteral("50"));
  QTest::keyClick(f.SpinLEFT, Qt::Key_Return);
  EXPECT_EQ(campo(lavoro, etichettaInterna, "LEFT").toInt(), 50);
  EXPECT_EQ(f.vista(etichettaInterna)->x(), 50);
  fotografia(f, QStringLiteral("designer-posizione"));
  f.AnnullaSpostamento();
  EXPECT_EQ(campo(lavoro, etichettaInterna, "LEFT").toInt(), 5);
  EXPECT_EQ(f.SpinLEFT->value(), 5);
  // The panel page: "Stampa header" stores its flag and enables its height, which stays within 6 to 100.
  f.seleziona(f.vista(pannello));
  EXPECT_FALSE(f.SpinHEADERHEIGHT->isEnabled());
  f.CheckHEADER->click();
  EXPECT_TRUE(campo(lavoro, pannello, "HEADER").toBool());
  ASSERT_TRUE(f.SpinHEADERHEIGHT->isEnabled());
  f.SpinHEADERHEIGHT->setFocus();
  f.SpinHEADERHEIGHT->selectAll();
  QTest::keyClicks(f.SpinHEADERHEIGHT, QStringLiteral("250"));  // the 0 is refused: above 100
  QTest::keyClick(f.SpinHEADERHEIGHT, Qt::Key_Return);
  EXPECT_EQ(campo(lavoro, pannello, "HEADERHEIGHT").toInt(), 25);
  fotografia(f, QStringLiteral("designer-pannello"));
  f.seleziona(f.vista(etichettaInterna));

  // The label page: the caption is stored when its editor is left, the view's height measured again.
  ASSERT_EQ(f.PageControlOBJECTINSPECTOR->currentIndex(), 2);
  EXPECT_EQ(f.EditCAPTION->text(), QStringLiteral("Dentro"));
  QFont grande = f.vista(etichettaInterna)->font();
  grande.setPointSize(30);
  f.vista(etichettaInterna)->setFont(grande);
  f.EditCAPTION->setFocus();
  f.EditCAPTION->selectAll();
  QTest::keyClicks(f.EditCAPTION, QStringLiteral("Totale $FATTURE.TOTALE$"));
  EXPECT_EQ(campo(lavoro, etichettaInterna, "CAPTION").toString(), QStringLiteral("Dentro"));
  QTest::keyClick(f.EditCAPTION, Qt::Key_Return);
  EXPECT_EQ(campo(lavoro, etichettaInterna, "CAPTION").toString(), QStringLiteral("Totale $FATTURE.TOTALE$"));
  auto* testoVista = qobject_cast<QLabel*>(f.vista(etichettaInterna));
  EXPECT_EQ(testoVista->text(), QStringLiteral("Totale $FATTURE.TOTALE$"));
  EXPECT_EQ(testoVista->height(), QFontMetrics(grande).height());
  f.ComboALLINEAMENTO->setCurrentIndex(2);
  Q_EMIT f.ComboALLINEAMENTO->activated(2);
  EXPECT_EQ(campo(lavoro, etichettaInterna, "ALLINEAMENTO").toString(), QStringLiteral("Destra"));
  EXPECT_TRUE(testoVista->alignment() & Qt::AlignRight);
  fotografia(f, QStringLiteral("designer-etichetta"));
  f.seleziona(f.PanelPAGINA);
  EXPECT_EQ(f.PageControlOBJECTINSPECTOR->currentIndex(), 0);
  EXPECT_EQ(f.GroupPOSIZIONE, nullptr);

  // Deleting the copied panel takes its labels; the page is selected.
  f.seleziona(f.vista(copia));
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  f.azione("MenuItemELIMINA")->trigger();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ") + lavoro + QStringLiteral(" WHERE IDUNICO = ? OR PADRE = ?"), {copia, copia}).toInt(), 0);
  EXPECT_EQ(f.vista(copia), nullptr);
  EXPECT_EQ(f.oControlloCorrente, f.PanelPAGINA);
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::No);
  f.reject();
}

// Every field of every row, as text (bytes in hex), by IDUNICO.
QStringList righeModello(db::Session& s, const QString& tabella) {
  QStringList l;
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" ORDER BY IDUNICO"));
  EXPECT_TRUE(q.open());
  for (; !q.eof(); q.next()) {
    QStringList campi;
    for (int i = 0; i < q.fieldNames().size(); ++i) {
      const QVariant v = q.value(i);
      campi << q.fieldNames().at(i).toUpper() + QLatin1Char('=') +
                   (v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex()) : v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    l << campi.join(QLatin1Char('|'));
  }
  return l;
}

QByteArray immagine(const char* formato, int w, int h) {
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(Qt::darkCyan);
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  i.save(&buf, formato);
  return b;
}

TEST_P(DesignParcella, UnModelloScrittoAManoSalvatoTaleEQuale) {
  const QString T = QStringLiteral("_VECCHIO");
  // Contents before their container, texts in the stored form, a BMP picture.
  elemento(T, {{QStringLiteral("IDUNICO"), 3}, {QStringLiteral("PADRE"), 7}, {QStringLiteral("TIPO"), Etichetta}, {QStringLiteral("LEFT"), 4},
               {QStringLiteral("TOP"), 4}, {QStringLiteral("WIDTH"), 90}, {QStringLiteral("HEIGHT"), 16}, {QStringLiteral("CAPTION"), QString()},
               {QStringLiteral("FONTCOLOR"), 255}, {QStringLiteral("FONTBOLD"), true}});
  elemento(T, {{QStringLiteral("IDUNICO"), 4}, {QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), GrigliaDati}, {QStringLiteral("LEFT"), 30},
               {QStringLiteral("TOP"), 300}, {QStringLiteral("WIDTH"), 400}, {QStringLiteral("HEIGHT"), 200}, {QStringLiteral("TABELLA"), QStringLiteral("DETTAGLI")},
               {QStringLiteral("COLONNE"), QStringLiteral("1\tDESCRIZIONE\t \t300\t \r\n2\tCOMPENSONETTO\tImporto\t100\t \r\n")}});
  elemento(T, {{QStringLiteral("IDUNICO"), 5}, {QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), GrigliaManuale}, {QStringLiteral("LEFT"), 300},
               {QStringLiteral("TOP"), 600}, {QStringLiteral("WIDTH"), 300}, {QStringLiteral("HEIGHT"), 60},
               {QStringLiteral("COLONNE"), QStringLiteral("1\t150\t0\r\n2\t150\t1\r\n")},
               {QStringLiteral("RIGHE"), QStringLiteral("Totale\t$FATTURE.TOTALEDOCUMENTO$\r\n \t \r\n")},
               {QStringLiteral("ALLINEAMENTI"), QStringLiteral("S\tD\r\nS\tD\r\n")}});
  elemento(T, {{QStringLiteral("IDUNICO"), 6}, {QStringLiteral("PADRE"), 7}, {QStringLiteral("TIPO"), Immagine}, {QStringLiteral("LEFT"), 100},
               {QStringLiteral("TOP"), 4}, {QStringLiteral("WIDTH"), 40}, {QStringLiteral("HEIGHT"), 20}, {QStringLiteral("IMAGE"), immagine("BMP", 40, 20)}});
  elemento(T, {{QStringLiteral("IDUNICO"), 7}, {QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), Pannello}, {QStringLiteral("LEFT"), 30},
               {QStringLiteral("TOP"), 30}, {QStringLiteral("WIDTH"), 300}, {QStringLiteral("HEIGHT"), 80}, {QStringLiteral("FONTCOLOR"), 0}});
  const QStringList prima = righeModello(dati(), T);
  const QString stampaPrima = testoStampa(T);
  EXPECT_TRUE(stampaPrima.contains(QStringLiteral("Totale"))) << stampaPrima.toStdString();  // the manual grid's cell
  DesignParcellaForm f(0, T);
  ASSERT_TRUE(f.Apri());
  f.show();
  // The label inside the panel created after it; its empty caption shows its key; the panel is white.
  ASSERT_TRUE(f.vista(3));
  EXPECT_EQ(f.vista(3)->parentWidget(), f.vista(7));
  EXPECT_EQ(qobject_cast<QLabel*>(f.vista(3))->text(), QStringLiteral("Label3"));
  EXPECT_EQ(f.vista(7)->palette().color(QPalette::Window), QColor(Qt::white));
  fotografia(f, QStringLiteral("designer-vecchio"));
  f.lModificato = true;
  shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
  f.azione("ActionSALVA")->trigger();
  EXPECT_FALSE(f.lModificato);
  f.reject();
  EXPECT_EQ(righeModello(dati(), T), prima);
  EXPECT_EQ(testoStampa(T), stampaPrima);
}

TEST(ImmaginiDesigner, JpegRidottoBmpIntattoAltroRifiutato) {
  QTemporaryDir dir;
  auto scrivi = [&](const char* nome, const QByteArray& byte) {
    QFile f(dir.filePath(QString::fromLatin1(nome)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
    return f.fileName();
  };
  struct Caso {
    const char* file;
    QByteArray byte;
    QSize attesa;
  };
  const QByteArray bmp = immagine("BMP", 33, 17);
  const Caso casi[] = {{"grande.jpg", immagine("JPEG", 1600, 1200), {800, 600}},
                       {"piccola.JPEG", immagine("JPEG", 640, 480), {640, 480}},
                       {"pari.jpg", immagine("JPEG", 1600, 1201), {800, 600}},
                       {"logo.bmp", bmp, {33, 17}}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.file);
    QByteArray uscita;
    QString e;
    ASSERT_TRUE(ImmagineElementoDaFile(scrivi(c.file, c.byte), &uscita, &e)) << e.toStdString();
    QImage letta;
    ASSERT_TRUE(letta.loadFromData(uscita, "BMP"));
    EXPECT_EQ(letta.size(), c.attesa);
    EXPECT_GT(letta.dotsPerMeterX(), 0);
  }
  QByteArray uscita;
  ASSERT_TRUE(ImmagineElementoDaFile(scrivi("logo2.bmp", bmp), &uscita));
  EXPECT_EQ(uscita, bmp);
  // Not a picture: nothing to store.
  QString e;
  uscita = "prima";
  EXPECT_FALSE(ImmagineElementoDaFile(scrivi("finta.jpg", "testo qualsiasi"), &uscita, &e));
  EXPECT_EQ(uscita, QByteArray("prima"));
}

QUORLEN_SU_OGNI_MOTORE(DesignParcella);

}  // namespace
