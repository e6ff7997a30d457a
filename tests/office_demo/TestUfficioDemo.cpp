// The office documents on the demonstration archive, after MARCO signs in through
// the user driver, with real message boxes: every fee note opened from its register
// and composed through the print menu's "Formato ROVIV" from a test template, each
// field against the stored rows, and the File menu's two entries of the base texts
// opening their windows.

#include "ProvaDemo.h"

#include "office/FinestraDocumento.h"
#include "platform/pdf/TestoPdf.h"
#include "platform/db/Csv.h"
#include "shared/dati/Date.h"
#include "shared/documenti/DocumentiTesto.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextFrame>
#include <QTextTable>
#include <QTreeWidget>
#include <QUrl>

using namespace primogiorno;

namespace {

QList<QStringList> righeCsv(const char* nome) {
  QFile f(QStringLiteral(QUORLEN_DATI_DEMO "/") + QLatin1String(nome));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QList<QStringList> r;
  QList<QList<bool>> q;
  QString e;
  EXPECT_TRUE(db::parseCsv(QString::fromUtf8(f.readAll()), &r, &q, &e)) << e.toStdString();
  return r;
}

// The document window on show, else null.
office::FinestraDocumento* finestraDocumento() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<office::FinestraDocumento*>(w); f && f->isVisible()) return f;
  return nullptr;
}
void chiudiDocumenti() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<office::FinestraDocumento*>(w)) w->close();
}

class UfficioDemo : public ProvaDemoUtente {
 protected:
  void TearDown() override {
    chiudiDocumenti();
    ProvaDemoUtente::TearDown();
  }
  office::FinestraDocumento* finestra() { return finestraDocumento(); }
};

TEST_P(UfficioDemo, OgniParcellaInFormatoRoviv) {
  // The test template, among the fee-note models of the archive.
  const QString cartella = shared::CartellaArchivio() + QStringLiteral("/MODELLI/PARCELLE");
  ASSERT_TRUE(QDir().mkpath(cartella));
  {
    shared::SuperficieTesto s;
    s.cursore.insertText(QStringLiteral("#TESTOCAT#N=(|fatture.numdocumento|);T=(|FATTURE.TOTALEDOCUMENTO|);"
                                        "R=(°CONTARECORD.DETTAGLI° [] °)"
                                        "(&TABELLA.DETTAGLI& [] [15] [DESCRIZIONE|Descrizione|100|SINISTRA|NO] "
                                        "[COMPENSONETTO|Importo|30|DESTRA|SI]&)"));
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(cartella + QStringLiteral("/PROVA.ROVIV"), 0, nullptr, r, false, s));
  }
  const QList<QStringList> fatture = righeCsv("FATTURE.csv"), dettagli = righeCsv("DETTAGLI.csv");
  const QStringList tf = fatture.first(), td = dettagli.first();
  int composte = 0;
  for (const QStringList& f : fatture.mid(1)) {
    if (f.value(int(tf.indexOf(QStringLiteral("TIPODOCUMENTO")))) != QStringLiteral("Parcella emessa")) continue;
    const qint64 id = f.value(int(tf.indexOf(QStringLiteral("IDUNICO")))).toLongLong();
    double somma = 0;
    int righe = 0;
    for (const QStringList& d : dettagli.mid(1))
      if (d.value(int(td.indexOf(QStringLiteral("PARCELLA")))).toLongLong() == id) {
        somma += d.value(int(td.indexOf(QStringLiteral("COMPENSONETTO")))).toDouble();
        ++righe;
      }
    // "Fatture e parcelle", the note's row double-clicked by its number, then the print
    // menu's "Stampa parcella ..." and, in its dialog, the ROVIV format's model PROVA.
    const QString numero = f.value(int(tf.indexOf(QStringLiteral("NUMDOCUMENTO"))));
    ASSERT_TRUE(u.clicca(QStringLiteral("Fatture e parcelle"), programma->main().NavBarMAIN)) << id;
    QAbstractItemView* registro = grigliaConRighe(QStringLiteral("Numero"));
    ASSERT_NE(registro, nullptr) << id;
    const QModelIndex riga = cellaNellaColonna(registro, QStringLiteral("Numero"), numero);
    ASSERT_TRUE(riga.isValid()) << id;
    ASSERT_TRUE(u.doppioClicCella(registro, riga)) << id;
    bool stampato = false;
    u.quandoAppare([&] {
      ASSERT_TRUE(u.clicca(QStringLiteral("Formato ROVIV")));
      ASSERT_TRUE(u.clicca(QStringLiteral("PROVA")));
      stampato = true;
      ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
    });
    ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa parcella ...")})) << id;
    ASSERT_TRUE(u.attendiRisposte()) << id << messaggi();
    ASSERT_TRUE(stampato) << id;
    ASSERT_TRUE(testsupport::attendiFinche([&] { return finestra() != nullptr; }));
    office::FinestraDocumento* w = finestra();
    const QString testo = w->superficie.documento.body().toPlainText();
    const QString totale = shared::FormattaNumero(2, false, f.value(int(tf.indexOf(QStringLiteral("TOTALEDOCUMENTO")))).toDouble());
    EXPECT_TRUE(testo.startsWith(QStringLiteral("N=") + f.value(int(tf.indexOf(QStringLiteral("NUMDOCUMENTO")))) +
                                 QStringLiteral(";T=") + totale + QStringLiteral(";R=") + QString::number(righe)))
        << testo.toStdString();
    // A table read back from the file carries no identifier: the first one.
    QTextTable* t = nullptr;
    for (QTextFrame* fr : w->superficie.documento.body().rootFrame()->childFrames())
      if ((t = qobject_cast<QTextTable*>(fr))) break;
    ASSERT_NE(t, nullptr);
    QTextCursor c = t->cellAt(t->rows() - 1, 1).firstCursorPosition();
    c.setPosition(t->cellAt(t->rows() - 1, 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    EXPECT_EQ(c.selectedText(), shared::FormattaNumero(2, false, shared::Arrotonda(2, somma)));
    u.fotografa(QStringLiteral("ufficio-parcella-%1-").arg(id) + QString::fromStdString(testsupport::nomeMotore(GetParam())));
    ASSERT_TRUE(u.chiudi(w));
    ++composte;
  }
  EXPECT_EQ(composte, 2);
}

// The File menu's two entries of the base texts, opened and used as a person does:
// the menus by their captions, the list's pop-up, the file dialog typed into.
class TestiBaseDemo : public ProvaDemoUtente {
 protected:
  void TearDown() override {
    chiudiDocumenti();
    ProvaDemoUtente::TearDown();
  }
  office::FinestraDocumento* finestra() { return finestraDocumento(); }
};

TEST_P(TestiBaseDemo, VociDelMenuFileDeiTestiBase) {
  const QString motore = QString::fromStdString(testsupport::nomeMotore(GetParam()));
  QString titolo, stampato;
  shared::ImpostaApritoreUrl([&](const QUrl& url) {
    stampato = url.toLocalFile();
    return true;
  });
  u.quandoAppare(
      [&] {
        titolo = u.finestra()->windowTitle();
        u.fotografa(QStringLiteral("ufficio-variabili-") + motore);
        // The list's "Stampa" entry, which reading users have too.
        auto* elenco = qobject_cast<QTreeWidget*>(u.senzaTesto(QStringLiteral("TreeListVARIABILI")));
        ASSERT_NE(elenco, nullptr);
        EXPECT_TRUE(u.menuContestuale(elenco->viewport(), QPoint(-1, -1), {QStringLiteral("Stampa")}));
        EXPECT_TRUE(u.clicca(QStringLiteral("Chiudi")));
      },
      QStringLiteral("Definizione variabili"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Testi base"),
                      QStringLiteral("Definizione variabili ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  shared::ImpostaApritoreUrl({});
  EXPECT_EQ(titolo, QStringLiteral("Definizione variabili linguaggio C.A.T."));
  // The demonstration archive's few variables: one page titled with the studio's
  // stored letterhead line.
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(stampato)) << stampato.toStdString();
  EXPECT_EQ(pdf.numeroPagine(), 1);
  const QString testo = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(testo.contains(QStringLiteral("Tabella Variabili CAT")));
  EXPECT_TRUE(testo.contains(righeCsv("INTESTAZIONE.csv").value(1).value(0))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Pagina 1 di 1")));
  // Without a companion program the base texts open in the program's window.
  const QString modello = shared::CartellaModelli() + QStringLiteral("/Lettera.ROVIV");
  ASSERT_TRUE(QDir().mkpath(shared::CartellaModelli()));
  {
    shared::SuperficieTesto s;
    s.cursore.insertText(QStringLiteral("Testo base"));
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(modello, 0, nullptr, r, false, s));
  }
  shared::CartellaProgrammaTesti.clear();
  // The file dialog answered as a person does: the path typed into its name box, Enter.
  u.quandoAppare([&] {
    auto* d = qobject_cast<QFileDialog*>(u.finestra());
    ASSERT_NE(d, nullptr) << u.titolo().toStdString();
    ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(modello), false));
    ASSERT_TRUE(u.premi(Qt::Key_Return));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Testi base"),
                      QStringLiteral("Modifica testi base ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(testsupport::attendiFinche([&] { return finestra() != nullptr; }));
  EXPECT_EQ(finestra()->superficie.documento.body().toPlainText(), QStringLiteral("Testo base"));
  u.fotografa(QStringLiteral("ufficio-testo-base-") + motore);
}

QUORLEN_SU_OGNI_MOTORE(TestiBaseDemo);

}  // namespace

QUORLEN_SU_OGNI_MOTORE(UfficioDemo);
