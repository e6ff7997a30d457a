// The documents page: the names the tree shows and the "Composizione documenti"
// entries, a submenu the main window never shows, so composed here by its entries. The
// folder scan, the drops on the documents and on the contacts register and the
// deletions are walked from the main window in TestPercorsoDocumenti.cpp; the
// practice's pickers in TestPercorsoComandiPratica.cpp.

#include "ArchivioPratiche.h"

#include "practices/form/ComandiRighe.h"
#include "practices/form/DocumentiPratica.h"
#include "practices/routines/CartellePratica.h"
#include "practices/routines/RighePratica.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Protocolli.h"
#include "shared/servizi/ServiziAree.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QTimer>

using namespace practices;

namespace prova {
namespace {

void scrivi(const QString& file, const QByteArray& testo = "x") {
  QDir().mkpath(QFileInfo(file).path());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(testo);
}

TEST(DocumentiPratica, NomiEVociDiComposizione) {
  struct Nome {
    const char* nome;
    const char* cartella;
    bool cartellaRiga;
    const char* atteso;
  };
  const Nome nomi[] = {{"Relazione.tecnica.pdf", "/doc/P1/", false, "Relazione.tecnica"},
                       {"foto.jpg", "/doc/P1/Sotto/", false, "foto"},
                       {"foto.jpg", "/doc/P12/", false, "→ foto"},  // outside by whole components
                       {"LEGGIMI", "C:\\altro\\", false, "→ LEGGIMI"},
                       {"Sotto", "/elsewhere/", true, "Sotto"}};
  for (const Nome& n : nomi)
    EXPECT_EQ(TestoNomeDocumento(QString::fromUtf8(n.nome), QString::fromUtf8(n.cartella), n.cartellaRiga, QStringLiteral("/doc/P1/")),
              QString::fromUtf8(n.atteso))
        << n.nome << " " << n.cartella;
  // Text models one per description (the first wins), then ruled forms: a
  // description with two forms names each after its file.
  const QList<VoceComponi> voci = VociComponiDocumenti({{"MODELLI\\LETTERA.ROVIV", "Lettera"},
                                                        {"MODELLI\\ALTRA.ROVIV", "Lettera"},
                                                        {"C:\\Moduli\\A.PDF", "Domanda"},
                                                        {"MODELLO F23.PDF", "F23"},
                                                        {"C:\\Moduli\\B.pdf", "Domanda"},
                                                        {"C:\\Moduli\\A.PDF", "Domanda"}});
  QStringList t;
  for (const VoceComponi& v : voci) t << v.titolo + (v.fincato ? QStringLiteral("|F|") : QStringLiteral("|T|")) + v.modello;
  EXPECT_EQ(t, (QStringList{"Lettera|T|MODELLI\\LETTERA.ROVIV", "Domanda (A.PDF)|F|C:\\Moduli\\A.PDF", "F23|F|MODELLO F23.PDF",
                            "Domanda (B.pdf)|F|C:\\Moduli\\B.pdf"}))
      << t.join(QLatin1Char(' ')).toStdString();
  // A dropped message is named after its subject, the characters a file name cannot hold replaced.
  EXPECT_EQ(shared::NomeMessaggio("Subject: Offerta: lavori/2021\r\n\r\n"), QStringLiteral("Offerta_ lavori_2021"));
}

class DocumentiSuArchivio : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    registraComandiRighe();
    registraDocumentiPratica();
    id = pratica(0);
    cartella = radice.path() + QStringLiteral("/Pratiche/0001-2021/");
    esegui(QStringLiteral("UPDATE PRATICHE SET PATHDOCUMENTI = ? WHERE IDUNICO = ?"), {cartella, id});
  }
  QTemporaryDir radice;
  QString cartella;
  qint64 id = 0;
};

TEST_P(DocumentiSuArchivio, MenuDiComposizioneDelleRigheDellIter) {
  QMenu menu;
  shared::ServiziAree::pratiche().menuComponiDocumenti = &menu;
  const qint64 passo = iter(id, -id, 1, QStringLiteral("Passo"));
  const qint64 inc = iter(id, passo, 2, QStringLiteral("Incombenza"));
  const qint64 lettera = iter(id, inc, 3, QStringLiteral("Lettera"), QStringLiteral("1"));
  const qint64 f23 = iter(id, inc, 4, QStringLiteral("F23"), QStringLiteral("1"));
  esegui(QStringLiteral("UPDATE ITER SET MODELLODSP = 'MODELLI\\LETTERA.ROVIV' WHERE IDUNICO = ?"), {lettera});
  esegui(QStringLiteral("UPDATE ITER SET MODELLODSP = 'MODELLO F23.PDF' WHERE IDUNICO = ?"), {f23});
  QStringList composti;
  shared::ServiziAree::pratiche().componiTesti = [&](QWidget*, const QString& modello, const QString& uscita, bool apri) {
    composti << QFileInfo(modello).fileName() + QStringLiteral(" -> ") + QFileInfo(uscita).fileName();
    scrivi(uscita);
    return apri;
  };
  TPraticaForm& f = *apriPratica(id).form;
  QStringList voci;
  for (QAction* a : menu.actions())
    if (!a->isSeparator()) voci << a->text();
  EXPECT_EQ(voci, (QStringList{"Lettera", "F23", "Selezione da modello ..."}));
  // The text model composes into the practice's own folder, under its own name with
  // the output format's extension (the archive's default: ".ROVIV").
  menu.actions().first()->trigger();
  EXPECT_EQ(composti, (QStringList{"LETTERA.ROVIV -> LETTERA.ROVIV"})) << composti.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("LETTERA.ROVIV")));
  // Composed again over the file: the recompose question (its dialog closed with "Annulla").
  QTimer::singleShot(200, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  menu.actions().first()->trigger();
  EXPECT_EQ(composti.size(), 1);
  shared::ServiziAree::pratiche().menuComponiDocumenti = nullptr;
  shared::ServiziAree::pratiche().componiTesti = {};
  (void)f;
}

QUORLEN_SU_OGNI_MOTORE(DocumentiSuArchivio);

}  // namespace
}  // namespace prova
