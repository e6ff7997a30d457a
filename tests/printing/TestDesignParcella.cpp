// The fee-note designer on both engines: opened from the print dialog's model
// management, elements created with the tools and moved with the mouse, the rows
// of the working copy, and saving and closing with their questions.
#include "ProvaStampa.h"

#include "printing/GestioneModelli.h"
#include "printing/StampaParcella.h"
#include "printing/designer/DesignParcella.h"
#include "shared/FileSistema.h"
#include "support/DialogoModale.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace printing;

namespace {

const QString M = QStringLiteral("_PROVA");

class DesignParcella : public prova::ArchivioStampa {
 protected:
  void SetUp() override {
    ArchivioStampa::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
    shared::TempPath = file.path();
    pannello = elemento(M, {{QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), Pannello}, {QStringLiteral("LEFT"), 100},
                            {QStringLiteral("TOP"), 200}, {QStringLiteral("WIDTH"), 185}, {QStringLiteral("HEIGHT"), 60}});
    etichettaInterna = etichetta(M, 5, QStringLiteral("Dentro"), {{QStringLiteral("PADRE"), pannello}, {QStringLiteral("LEFT"), 5},
                                                                  {QStringLiteral("WIDTH"), 100}});
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    ArchivioStampa::TearDown();
  }
  // Mouse events at page points, delivered to a view.
  static void evento(DesignParcellaForm& f, QWidget* w, QEvent::Type tipo, QPoint puntoPagina, Qt::KeyboardModifiers tasti = {}) {
    const QPoint g = f.PanelPAGINA->mapToGlobal(puntoPagina);
    QMouseEvent e(tipo, w->mapFromGlobal(g), g, tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, tasti);
    QApplication::sendEvent(w, &e);
  }
  static void clic(DesignParcellaForm& f, QWidget* w, QPoint p) {
    evento(f, w, QEvent::MouseButtonPress, p);
    evento(f, w, QEvent::MouseButtonRelease, p);
  }
  QVariant campo(const QString& tabella, qint64 id, const char* nome) {
    return valore(QStringLiteral("SELECT %1 FROM %2 WHERE IDUNICO = ?").arg(db::nomeSql(QString::fromLatin1(nome)), tabella), {id});
  }
  qint64 ultimo(const QString& tabella) { return valore(QStringLiteral("SELECT MAX(IDUNICO) FROM ") + tabella).toLongLong(); }
  void fotografia(QWidget& w, const QString& nome) {
    w.show();
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral("/tmp/stampa-foto"));
    w.grab().save(QStringLiteral("/tmp/stampa-foto/") + nome + QStringLiteral(".png"));
  }
  qint64 pannello = 0, etichettaInterna = 0;
  QStringList aperti;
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
  // The preview renders the working copy, unsaved image included, without showing the print dialog.
  f.azione("ActionSTAMPA")->trigger();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_TRUE(aperti.first().endsWith(QStringLiteral(".PDF")));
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

QUORLEN_SU_OGNI_MOTORE(DesignParcella);

}  // namespace
