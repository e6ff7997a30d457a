// Pictures from DXF drawings as a studio makes them: a small drawing written by the
// test (a rectangle and a circle inside it) chosen for a new picture of the fee-note
// designer ("Carica immagine") and for the letterhead's logo ("Impostazioni generali
// ...", "Inserisci immagine"); the capture dialog's ways out (save, Esc, its title bar),
// a DWG, a file that is no drawing.
#include "DisegnoProva.h"
#include "PercorsoDesigner.h"

#include "printing/designer/ImportaDXF.h"
#include "printing/designer/NavigatoreDXF.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

using prova::disegnoProva;

const QString kCattura = QStringLiteral("Importazione immagini DXF/DWG");

class PercorsoImportaDXF : public prova::DalDesigner {
 protected:
  QString scrivi(const char* nome, const QByteArray& byte) { return prova::scriviFile(temp.path(), nome, byte); }
};

// The designer's picture: Esc leaves it empty; "Salva" after zooming in and panning
// with the scroll bar stores the visible area 800 wide, a BMP of 96 dpi; the title bar
// stores nothing and says nothing; a DWG is said to be unsupported and the dialog stays
// empty with "Salva" off; a file that is no drawing never opens the dialog, one box says so.
TEST_P(PercorsoImportaDXF, NellImmagineDelDesigner) {
  const QString dxf = scrivi("pianta.DXF", disegnoProva()), dwg = scrivi("pianta.dwg", "AC1018"),
                finto = scrivi("finto.dxf", "nessun disegno qui");
  QByteArray vuota, salvata, dopoChiusa, dopoDwg, dopoFinto;
  double scala = 0, spostamento = 0, pan = 0;
  int massimo = 0;
  QSize area;
  bool accettato = false, vuotoDwg = false;
  QString salvaDwg;
  QStringList detti;
  nelDesignerParcelle(QStringLiteral("DXF"), QStringLiteral("Dxf"), [&](printing::DesignParcellaForm& f) {
    const QString lavoro = f.tabellaLavoro();
    ASSERT_TRUE(selezionaPagina(f));
    ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonIMAGE")));
    const qint64 immagine = ultimo(lavoro);
    QWidget* carica = f.findChild<QPushButton*>(QStringLiteral("ButtonCARICAIMMAGINE"));
    ASSERT_TRUE(carica && inVista(carica, QPoint(5, 5)));
    const auto scegli = [&](const QString& file, const std::function<void()>& poi) { scegliFile(file, [&] { ASSERT_TRUE(u.clicca(carica)); }, poi); };
    const qsizetype prima = u.messaggi().size();
    scegli(dxf, [this] { u.quandoAppare([this] { u.premi(Qt::Key_Escape); }, kCattura); });
    vuota = campo(lavoro, immagine, "IMAGE").toByteArray();
    scegli(dxf, [&] {
      u.quandoAppare(
          [&] {
            QPointer<printing::ImportaDXFForm> d = qobject_cast<printing::ImportaDXFForm*>(u.finestra());
            ASSERT_TRUE(d);
            u.fotografa(QStringLiteral("importa-dxf"));
            area = d->navigatore()->size();
            // Zoomed in (twice half a step), the horizontal scroll bar moves the drawing as a pan does.
            ASSERT_TRUE(u.clicca(QStringLiteral("Zoom +")));
            ASSERT_TRUE(u.clicca(QStringLiteral("Zoom +")));
            scala = d->navigatore()->Scale();
            auto* barra = d->findChild<QScrollBar*>(QStringLiteral("ScrollBarORIZZONTALE"));
            ASSERT_TRUE(barra);
            massimo = barra->maximum();
            const double sinistra = d->navigatore()->PictureRect().left();
            const int valore = barra->value();
            ASSERT_TRUE(u.rotella(barra, -2));
            spostamento = barra->value() - valore;
            pan = sinistra - d->navigatore()->PictureRect().left();
            ASSERT_TRUE(u.clicca(QStringLiteral("Salva")));
            accettato = d && d->result() == QDialog::Accepted;
          },
          kCattura);
    });
    salvata = campo(lavoro, immagine, "IMAGE").toByteArray();
    scegli(dxf, [this] { u.quandoAppare([this] { u.chiudi(u.finestra()); }, kCattura); });
    dopoChiusa = campo(lavoro, immagine, "IMAGE").toByteArray();
    detti << u.messaggi().mid(prima);
    scegli(dwg, [&] {
      u.rispondi(QStringLiteral("OK"), QStringLiteral("Errore durante l'apertura del file DWG: formato non supportato, salvare il disegno in formato DXF."));
      u.quandoAppare(
          [&] {
            auto* d = qobject_cast<printing::ImportaDXFForm*>(u.finestra());
            ASSERT_TRUE(d);
            vuotoDwg = d->navigatore()->PictureRect().isEmpty();
            if (QAbstractButton* b = u.pulsante(QStringLiteral("Salva"))) salvaDwg = testsupport::Utente::ostacolo(b);
            u.chiudi(d);
          },
          kCattura);
    });
    dopoDwg = campo(lavoro, immagine, "IMAGE").toByteArray();
    scegli(finto, [this] { u.rispondi(QStringLiteral("OK")); });
    dopoFinto = campo(lavoro, immagine, "IMAGE").toByteArray();
    detti << u.messaggi().mid(prima + detti.size());
  });
  EXPECT_TRUE(vuota.isEmpty());
  EXPECT_GT(area.width(), 0);
  EXPECT_NEAR(scala, 2, 1e-9);
  EXPECT_GT(massimo, 30);
  EXPECT_NE(spostamento, 0);
  EXPECT_NEAR(pan, spostamento, 0.5);
  EXPECT_TRUE(accettato);
  QImage letta;
  ASSERT_TRUE(letta.loadFromData(salvata, "BMP"));
  EXPECT_EQ(letta.width(), 800);
  EXPECT_EQ(letta.dotsPerMeterX(), 3780);  // 96 dpi
  EXPECT_EQ(dopoChiusa, salvata);
  EXPECT_TRUE(vuotoDwg);
  EXPECT_TRUE(salvaDwg.contains(QStringLiteral("disabilitat"))) << salvaDwg.toStdString();
  EXPECT_EQ(dopoDwg, salvata);
  EXPECT_EQ(dopoFinto, salvata);
  // Said: the DWG's refusal and the file that is no drawing; nothing for Esc or the title bar.
  ASSERT_EQ(detti.size(), 2) << detti.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(detti.at(0).endsWith(QStringLiteral("salvare il disegno in formato DXF."))) << detti.at(0).toStdString();
}

// The letterhead's logo from a drawing goes through the same capture, 500 wide.
TEST_P(PercorsoImportaDXF, LogoDellIntestazione) {
  const QString dxf = scrivi("logo.dxf", disegnoProva());
  u.quandoAppare(
      [&] {
        ASSERT_TRUE(u.clicca(QStringLiteral("Intestazione dello studio")));
        QWidget* figura = u.senzaTesto(QStringLiteral("ImageFIGURA"));
        ASSERT_TRUE(figura);
        scegliFile(
            dxf, [&] { ASSERT_TRUE(u.menuContestuale(figura, figura->rect().center(), {QStringLiteral("Inserisci immagine")})); },
            [this] { u.quandoAppare([this] { u.clicca(QStringLiteral("Salva")); }, kCattura); });
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Impostazioni generali"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Impostazioni generali ...")})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  const QImage logo = QImage::fromData(valore(QStringLiteral("SELECT FIGURA FROM INTESTAZIONE")).toByteArray());
  ASSERT_FALSE(logo.isNull()) << messaggi();
  EXPECT_EQ(logo.width(), 500);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoImportaDXF);

}  // namespace
