// A practice's "Composizione documenti" on the demonstration archive, after MARCO signs
// in to the real main window: practice 0001/2018 opened from the register, the "Stampe"
// menu's composition entry of its "Privacy" step chosen, the document written into the
// practice's folder, registered among its documents and opened. The base text is a
// test one laid where the step's model lives in the archive folder.

#include "ProvaDemo.h"

#include "office/FinestraDocumento.h"
#include "practices/form/PraticaForm.h"
#include "platform/text/Formats.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"
#include "shared/documenti/DocumentiTesto.h"
#include "shell/MainForm.h"
#include "support/Attesa.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

using namespace primogiorno;
using shared::RisponditoreMessaggi;

namespace {

class ComposizionePratica : public ProvaDemo {
 protected:
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    ProvaDemo::TearDown();
  }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  // "Stampe" → the composition submenu → the step's entry; the document written.
  QFileInfo componi(shell::MainForm& f) {
    QAction* sottomenu = f.comando(QStringLiteral("BarSubItemCOMPONI"));
    EXPECT_TRUE(sottomenu && sottomenu->menu());
    if (!sottomenu || !sottomenu->menu()) return {};
    QAction* privacy = nullptr;
    testsupport::attendiFinche([&] {
      for (QAction* a : sottomenu->menu()->actions())
        if (a->text() == QStringLiteral("Privacy")) privacy = a;
      return privacy != nullptr;
    });
    EXPECT_TRUE(privacy && privacy->isEnabled());
    if (!privacy) return {};
    RisponditoreMessaggi::azzera();
    aperti.clear();
    privacy->trigger();
    // A ROVIV document opens in our own window, any other through the desktop.
    office::FinestraDocumento* finestra = nullptr;
    EXPECT_TRUE(testsupport::attendiFinche([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<office::FinestraDocumento*>(w); x && x->isVisible()) finestra = x;
      return finestra || !aperti.isEmpty();
    }, 10000)) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
    if (!finestra && aperti.isEmpty()) return {};
    const QFileInfo scritto(finestra ? finestra->file() : aperti.first());
    if (finestra) {
      Schermata(finestra, QStringLiteral("ufficio-composizione-documento-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
      finestra->close();
    }
    return scritto;
  }
  QStringList aperti;
};

TEST_P(ComposizionePratica, PrivacyDellaPratica0001NellaSuaCartella) {
  shell::MainForm& f = programma->main();
  // The step's model: "Modelli\Common\Privacy.roviv" in the archive folder.
  const QString cartella = shared::CartellaArchivio() + QStringLiteral("/Modelli/Common");
  ASSERT_TRUE(QDir().mkpath(cartella));
  {
    shared::SuperficieTesto s;
    s.cursore.insertText(QStringLiteral("#TESTOCAT#Pratica (|PRATICHE.ARCHIVIOPRATICA|): (|PRATICHE.DESCRIZIONEBREVE|)"));
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(cartella + QStringLiteral("/Privacy.roviv"), 0, nullptr, r, false, s));
  }
  shared::ImpostaApritoreUrl([this](const QUrl& u) {
    aperti << u.toLocalFile();
    return true;
  });
  practices::TPraticaForm* pratica = ApriPraticaDalRegistro(f, QStringLiteral("0001/2018"));
  ASSERT_NE(pratica, nullptr) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString()
                              << Schermata(&f, QStringLiteral("ufficio-composizione-errore")).toStdString();
  const qint64 id = pratica->nIDPratica();

  const QString descrizione = leggi(QStringLiteral("SELECT DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString();
  const QString cartellaPratica = leggi(QStringLiteral("SELECT PATHDOCUMENTI FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString();
  // The demonstration archive's setting, then 0. 1 names the document as its model,
  // otherwise the practice's number goes first; 0 also registers it among the
  // practice's documents.
  const int demo = leggi(QStringLiteral("SELECT TIPOSAVEDOC FROM IMPOSTAZIONI")).toInt();
  for (const int salvataggio : {demo, 0}) {
    QString e;
    ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE IMPOSTAZIONI SET TIPOSAVEDOC = ?"), {salvataggio}, &e))
        << e.toStdString();
    const int documentiPrima = leggi(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTI WHERE IDPRATICA = ?"), {id}).toInt();
    const QFileInfo scritto = componi(f);
    ASSERT_TRUE(scritto.exists()) << salvataggio << " " << scritto.filePath().toStdString();
    EXPECT_EQ(scritto.completeBaseName(), salvataggio == 1 ? QStringLiteral("Privacy") : QStringLiteral("[0001-2018] Privacy"));
    if (!cartellaPratica.isEmpty()) {
      EXPECT_EQ(QFileInfo(scritto.path()), QFileInfo(cartellaPratica));
    }
    // Its text: the markers filled from the stored practice.
    shared::SuperficieTesto letto;
    shared::RecordPagina r;
    ASSERT_TRUE(shared::ApriDocumentoTX(scritto.filePath(), text::formatForFileName(scritto.fileName()), false, r, false, letto,
                                        nullptr));
    EXPECT_EQ(letto.documento.body().toPlainText().trimmed(), QStringLiteral("Pratica 0001/2018: ") + descrizione);
    EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTI WHERE IDPRATICA = ?"), {id}).toInt(),
              documentiPrima + (salvataggio == 0 ? 1 : 0));
    if (salvataggio == 0) {
      EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTI WHERE IDPRATICA = ? AND NOMECOMPOSTO = ?"),
                      {id, scritto.fileName()})
                    .toInt(),
                1);
    }
  }
  Schermata(&f, QStringLiteral("ufficio-composizione-pratica-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
}

QUORLEN_SU_OGNI_MOTORE(ComposizionePratica);

}  // namespace
