// The advances of a practice as a studio keeps them, signed in on the demonstration
// archive: practice 0002/2018 opened from the register, its economic analysis page,
// "Scrivi dati su file" opening the advances editor; the file it writes in the
// advances folder (the archive's, the setting being empty), the analysis following
// it, and the list printed from the editor, read back from what it hands to the desktop.
#include "DallaPratica.h"

#include "platform/pdf/TestoPdf.h"
#include "practices/economia/FileAcconti.h"
#include "shared/dati/FileSistema.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QUrl>

namespace {

class PercorsoAcconti : public prova::DallaPratica {
 protected:
  void TearDown() override {
    shared::ImpostaApritoreUrl(nullptr);
    prova::DallaPratica::TearDown();
  }
  QByteArray file() const {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // "Scrivi dati su file" on the analysis page, `nellEditor` acting in the advances editor.
  bool editor(const std::function<void()>& nellEditor) {
    u.quandoAppare(nellEditor, QStringLiteral("Gestione acconti"));
    return u.clicca(QStringLiteral("Scrivi dati su file")) && u.attendiRisposte();
  }
  // The editor's field of the entry numbered `riga` (its date), then Tab `passi` times.
  void campo(int riga, int passi = 0) {
    u.clicca(u.campo(QString::number(riga)));
    for (int i = 0; i < passi; ++i) u.premi(Qt::Key_Tab);
  }
  QString analisi(const char* nome) {
    auto* e = pratica ? pratica->findChild<QLineEdit*>(QLatin1String(nome)) : nullptr;
    return e ? e->text() : QStringLiteral("<manca>");
  }
  QString percorso;
  practices::TPraticaForm* pratica = nullptr;
};

TEST_P(PercorsoAcconti, EditorFileEStampa) {
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& indirizzo) {
    aperti << indirizzo.toLocalFile();
    return true;
  });
  pratica = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(pratica, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  percorso = practices::FileAcconti(practices::CartellaAcconti(),
                                    leggi(QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE ARCHIVIOPRATICA = '0002/2018'")).toLongLong());
  ASSERT_FALSE(QFile::exists(percorso)) << percorso.toStdString();
  const qsizetype detti = u.messaggi().size();

  // The first entry typed: its amount formatted on leaving the field; OK writes the
  // file of 61 lines ("E" and twenty entries of three) and the analysis reads 300,00.
  ASSERT_TRUE(editor([&] {
    campo(1);
    u.scrivi(QStringLiteral("01/03/2018"));
    u.premi(Qt::Key_Tab);
    u.scrivi(QStringLiteral("300"));
    u.premi(Qt::Key_Tab);
    u.scrivi(QStringLiteral("acconto"));
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  QByteArray b = file();
  EXPECT_EQ(b.count("\r\n"), 61);
  EXPECT_TRUE(b.startsWith("E\r\n01/03/2018\r\n300,00\r\nacconto\r\n\r\n\r\n\r\n")) << b.left(60).toStdString();
  EXPECT_EQ(analisi("TextEditTOTALEACCONTI"), QStringLiteral("300,00"));

  // "Azzera" then "Annulla": the file stays as it was.
  QString caricato, azzerato = QStringLiteral("<non letto>");
  ASSERT_TRUE(editor([&] {
    campo(1, 1);
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) caricato = e->text();
    u.clicca(QStringLiteral("Azzera"));
    if (auto* e = u.finestra()->findChild<QLineEdit*>(QStringLiteral("TextEdit2"))) azzerato = e->text();
    u.clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(caricato, QStringLiteral("300,00"));
  EXPECT_EQ(azzerato, QString());
  EXPECT_EQ(file(), b);

  // Typing an amount: "." becomes the decimal comma, letters are swallowed, Enter
  // formats it and goes on to the note; OK saves and the analysis follows: 300,00 + 1.234,50 = 1.534,50.
  QString digitato, formattato;
  ASSERT_TRUE(editor([&] {
    campo(2, 1);
    u.scrivi(QStringLiteral("12a34.5"));
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (e) digitato = e->text();
    u.premi(Qt::Key_Return);
    if (e) formattato = e->text();
    // Enter went on to the entry's note.
    u.scrivi(QStringLiteral("seconda rata"));
    u.fotografa(QStringLiteral("acconti"));
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  EXPECT_EQ(digitato, QStringLiteral("1234,5"));
  EXPECT_EQ(formattato, QStringLiteral("1.234,50"));
  b = file();
  EXPECT_EQ(b.count("\r\n"), 61);
  EXPECT_TRUE(b.startsWith("E\r\n01/03/2018\r\n300,00\r\nacconto\r\n\r\n1.234,50\r\nseconda rata\r\n")) << b.left(80).toStdString();
  EXPECT_EQ(analisi("TextEditTOTALEACCONTI"), QStringLiteral("1.534,50"));
  EXPECT_DOUBLE_EQ(practices::TotaleFileAcconti(percorso), 1534.5);

  // "Stampa" saves, prints the twenty rows and closes; the list is handed to the desktop.
  ASSERT_TRUE(editor([&] { u.clicca(QStringLiteral("Stampa")); })) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti[0]).fileName(), QStringLiteral("STAMPA ACCONTI.PDF"));
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(aperti[0]));
  const QString testo = t.testoDocumento(pdf::FormaTesto::Semplice);
  for (const char* atteso : {"ELENCO ACCONTI", "DESCRIZIONE", "1.234,50", "seconda rata", "30/11/2018", "Pagina 1 di "})
    EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoAcconti);

}  // namespace
