// A practice's document composed on the demonstration archive, after MARCO signs in
// through the user driver: practice 0001/2018 opened from the register, its iter's
// "Privacy" document printed with the toolbar's "Stampa", the document written into the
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

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QToolBar>
#include <QUrl>

using namespace primogiorno;

namespace {

class ComposizionePratica : public ProvaDemoUtente {
 protected:
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    ProvaDemoUtente::TearDown();
  }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  // "Registro pratiche" in the navigation bar, the practice's row double-clicked by
  // its archive number; its form once it shows it, else null.
  practices::TPraticaForm* apriPratica(shell::MainForm& f, const QString& numero) {
    if (!u.clicca(QStringLiteral("Registro pratiche"), f.NavBarMAIN)) return nullptr;
    const QString colonna = QStringLiteral("Codice archivio");
    QAbstractItemView* registro = grigliaConRighe(colonna);
    if (!registro) return nullptr;
    const QModelIndex riga = cellaNellaColonna(registro, colonna, numero);
    if (!riga.isValid() || !u.doppioClicCella(registro, riga)) return nullptr;
    return AttendiPratica(f, numero);
  }
  // The iter page, the step's "Privacy" document row (its branch opened with the arrow
  // key), the toolbar's "Stampa"; the document written.
  QFileInfo componi(shell::MainForm& f) {
    aperti.clear();
    EXPECT_TRUE(u.clicca(QStringLiteral("Iter della pratica")));
    auto* iter = f.foglioOspitato()->findChild<QAbstractItemView*>(QStringLiteral("TreeListITER"));
    EXPECT_NE(iter, nullptr);
    if (!iter) return {};
    const QModelIndexList trovati = iter->model()->match(iter->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Privacy"), 1,
                                                         Qt::MatchContains | Qt::MatchRecursive);
    EXPECT_EQ(trovati.size(), 1);
    if (trovati.isEmpty()) return {};
    QList<QModelIndex> rami;
    for (QModelIndex p = trovati.first().parent(); p.isValid(); p = p.parent()) rami.prepend(p);
    for (const QModelIndex& r : rami) {
      EXPECT_TRUE(u.cliccaCella(iter, r));
      u.premi(Qt::Key_Right);
    }
    EXPECT_TRUE(u.cliccaCella(iter, trovati.first()));
    EXPECT_TRUE(u.clicca(QStringLiteral("Stampa"), f.ToolBarMAIN));
    // A ROVIV document opens in our own window, any other through the desktop.
    office::FinestraDocumento* finestra = nullptr;
    EXPECT_TRUE(testsupport::attendiFinche([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<office::FinestraDocumento*>(w); x && x->isVisible()) finestra = x;
      return finestra || !aperti.isEmpty();
    }, 10000)) << messaggi();
    if (!finestra && aperti.isEmpty()) return {};
    const QFileInfo scritto(finestra ? finestra->file() : aperti.first());
    if (finestra) {
      u.fotografa(QStringLiteral("ufficio-composizione-documento-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
      EXPECT_TRUE(u.chiudi(finestra));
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
  shared::ImpostaApritoreUrl([this](const QUrl& url) {
    aperti << url.toLocalFile();
    return true;
  });
  practices::TPraticaForm* pratica = apriPratica(f, QStringLiteral("0001/2018"));
  ASSERT_NE(pratica, nullptr) << messaggi();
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
  u.fotografa(QStringLiteral("ufficio-composizione-pratica-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
}

QUORLEN_SU_OGNI_MOTORE(ComposizionePratica);

}  // namespace
