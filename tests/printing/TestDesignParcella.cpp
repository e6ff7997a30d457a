// The fee-note designer on both engines, on a model built row by row (as a studio
// works it: TestPercorsoDesignParcella.cpp): a save after another workstation's, a
// copy of a row with empty fields, a model written by hand saved as it was; and the
// pictures read from files.
#include "ProvaDesigner.h"

#include "printing/GestioneModelli.h"
#include "printing/StampaParcella.h"
#include "printing/designer/DesignParcella.h"
#include "printing/designer/ImmaginiDesigner.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"
#include "support/Utente.h"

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
  void SetUp() override {
    ArchivioDesigner::SetUp();
    // Message boxes are real: the user answers them.
    shared::RisponditoreMessaggi::disattiva();
  }
  // The designer on show and active, as the model management leaves it.
  static void mostra(QWidget& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // An element clicked (it is selected) and its pop-up entry chosen, at `p` (its middle by default).
  bool voce(QWidget* v, const QString& scelta, QPoint p = QPoint(-1, -1)) {
    if (p == QPoint(-1, -1)) p = v->rect().center();
    return u.clicca(v, p) && u.menuContestuale(v, p, {scelta});
  }
  // The last message box the user answered ends with that text.
  bool ultimoMessaggio(const QString& testo) const { return !u.messaggi().isEmpty() && u.messaggi().last().endsWith(testo); }
  testsupport::Utente u;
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

// Another workstation saved meanwhile: the overwrite question, and "No" keeps the other's save.
TEST_P(DesignParcella, UnAltraPostazioneHaSalvato) {
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  mostra(f);
  ASSERT_TRUE(u.doppioClic(f.strumento("SpeedButtonIMAGE")));
  sql(QStringLiteral("UPDATE ") + M + QStringLiteral(" SET LEFT_ = 7 WHERE IDUNICO = ?"), {pannello});
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Salvare le modifiche effettuate al modello?"));
  u.rispondi(QStringLiteral("No"), QStringLiteral("Sovrascrivere?"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Salva")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_TRUE(ultimoMessaggio(QStringLiteral("Il modello è stato modificato da un altro utente dopo l'apertura. Sovrascrivere?")));
  EXPECT_EQ(campo(M, pannello, "LEFT").toInt(), 7);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ") + M).toInt(), 2);
  u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche effettuate al modello?"));
  ASSERT_TRUE(u.chiudi(&f));
}

// An element's empty fields take the values the copy gives them: a label on the page
// whose container field was never written, copied into the panel, lands inside it.
TEST_P(DesignParcella, CopiaConCampiVuotiNelPannello) {
  const qint64 sciolta = etichetta(M, 300, QStringLiteral("Sciolta"), {{QStringLiteral("PADRE"), QVariant()}});
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  mostra(f);
  const QString lavoro = f.tabellaLavoro();
  ASSERT_TRUE(f.vista(sciolta));
  EXPECT_EQ(f.vista(sciolta)->parentWidget(), f.PanelPAGINA);
  ASSERT_TRUE(voce(f.vista(sciolta), QStringLiteral("Copia"), {20, 8}));
  ASSERT_TRUE(voce(f.vista(pannello), QStringLiteral("Incolla")));
  const qint64 copia = ultimo(lavoro);
  ASSERT_NE(copia, sciolta);
  EXPECT_EQ(campo(lavoro, copia, "PADRE").toLongLong(), pannello);
  EXPECT_EQ(campo(lavoro, copia, "CAPTION").toString(), QStringLiteral("Sciolta"));
  ASSERT_TRUE(f.vista(copia));
  EXPECT_EQ(f.vista(copia)->parentWidget(), f.vista(pannello));
  u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche effettuate al modello?"));
  ASSERT_TRUE(u.chiudi(&f));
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
  mostra(f);
  // The label inside the panel created after it; its empty caption shows its key; the panel is white.
  ASSERT_TRUE(f.vista(3));
  EXPECT_EQ(f.vista(3)->parentWidget(), f.vista(7));
  EXPECT_EQ(qobject_cast<QLabel*>(f.vista(3))->text(), QStringLiteral("Label3"));
  EXPECT_EQ(f.vista(7)->palette().color(QPalette::Window), QColor(Qt::white));
  fotografia(f, QStringLiteral("designer-vecchio"));
  f.lModificato = true;
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Salvare le modifiche effettuate al modello?"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Salva")));
  EXPECT_FALSE(f.lModificato);
  ASSERT_TRUE(u.chiudi(&f));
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
