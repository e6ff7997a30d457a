// The template composer and our RTF reader against Qt doing the same work on the
// same data, in one run: a template of 2,000 field markers and a 500-row table of a
// fee note's lines composed from a base text into an RTF file, against a bare
// QTextCursor loading the same base, inserting the same texts and table and saving
// the same RTF; and a 5 MB RTF document read by our reader, against Qt's HTML parser
// building the same document from its HTML. Each ratio is printed beside its aim (3
// or less) and the exit status says whether both are there.

#include "archive/Dizionario.h"
#include "office/ComponiTesti.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/text/Formats.h"
#include "platform/text/Rtf.h"
#include "platform/text/TextDocument.h"
#include "shared/dati/Globali.h"
#include "support/ArchivioMain.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMarcatori = 2000;
constexpr int kRighe = 500;

struct Ambiente : prestazioni::ArchivioMain {
  Ambiente() : ArchivioMain({"SOGGETTI", "FATTURE", "DETTAGLI", "SEZIONALI", "VARIABILI", "IMPOSTAZIONI", "INTESTAZIONE"}) {}
  QObject form;
  db::Table soggetti, fatture, dettagli;
  QString base;
  QByteArray rtf, html;
};

void riempi(Ambiente& x) {
  QString e;
  db::Session& s = x.dati();
  if (!x.main->SessionSYSTEM.openFile(QStringLiteral(QUORLEN_SISTEMA_FABBRICA "/sistema.db"), &e)) qFatal("%s", qPrintable(e));
  db::Transaction tr(s, QStringLiteral("riempimento"));
  QSqlQuery q(s.connection());
  prestazioni::esegui(q, QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME) VALUES (1, 'ROSSI', 'Mario')"), {});
  prestazioni::esegui(q, QStringLiteral("INSERT INTO FATTURE (NUMDOCUMENTO, CODICECLIENTE) VALUES (12, 1)"), {});
  prestazioni::esegui(q, QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPOWP) VALUES (1)"), {});
  for (int i = 0; i < kRighe; ++i)
    prestazioni::esegui(q, QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, DESCRIZIONE, COMPENSOLORDO, SCONTO, COMPENSONETTO) "
                                          "VALUES (1, ?, ?, 100, 0, 100)"),
                        {i, QStringLiteral("Prestazione numero %1").arg(i)});
  if (!tr.commit(&e)) qFatal("%s", qPrintable(e));
  x.attiva(false);
  x.form.setObjectName(QStringLiteral("StampaParcellaForm"));
  for (auto [t, nome] : {std::pair{&x.soggetti, "SOGGETTI"}, {&x.fatture, "FATTURE"}, {&x.dettagli, "DETTAGLI"}}) {
    t->setParent(&x.form);
    t->setObjectName(QStringLiteral("Table") + QLatin1String(nome));
    t->setSession(&s);
    t->setTableName(QLatin1String(nome));
    if (!t->open(&e)) qFatal("%s", qPrintable(e));
  }
  x.dettagli.setRange(QVariantList{1}, QVariantList{1});
  QString modello = QStringLiteral("#TESTOCAT#");
  for (int i = 0; i < kMarcatori; ++i) modello += QStringLiteral("(|SOGGETTI.COGNOME-RAGSOC|) ");
  modello += QStringLiteral("(&TABELLA.DETTAGLI& [] [15] [DESCRIZIONE|Descrizione|80|SINISTRA|NO] [COMPENSONETTO|Importo|30|DESTRA|SI]&)");
  x.base = x.cartella.filePath(QStringLiteral("base.txt"));
  QFile f(x.base);
  if (!f.open(QIODevice::WriteOnly)) qFatal("base");
  f.write(modello.toUtf8());
}

// About 5 MB of RTF: paragraphs of plain, bold and coloured runs, and bordered tables.
void documentoGrande(Ambiente& x) {
  text::TextDocument d;
  QTextCursor c(&d.body());
  QTextCharFormat grassetto, rosso, normale;
  grassetto.setFontWeight(QFont::Bold);
  rosso.setForeground(QColor(200, 0, 0));
  int tabella = 0;
  for (int i = 0; x.rtf.size() < 5 * 1024 * 1024; ++i) {
    for (int k = 0; k < 200; ++k, ++i) {
      c.insertText(QStringLiteral("Paragrafo %1: il tecnico incaricato ").arg(i), normale);
      c.insertText(QStringLiteral("dichiara "), grassetto);
      c.insertText(QStringLiteral("quanto segue, con importo di € 1.234,56."), rosso);
      c.insertBlock();
    }
    QTextTable* t = d.insertTable(c, 10, 3, ++tabella);
    for (int r = 0; r < 10; ++r)
      for (int k = 0; k < 3; ++k) t->cellAt(r, k).firstCursorPosition().insertText(QStringLiteral("Cella %1.%2").arg(r).arg(k));
    c.movePosition(QTextCursor::End);
    x.rtf = text::writeRtf(d);
  }
  x.html = d.body().toHtml().toUtf8();
}

Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    riempi(*x);
    documentoGrande(*x);
    return x;
  }();
  return *a;
}

void BM_ComposizioneTesti(benchmark::State& stato) {
  Ambiente& x = ambiente();
  const QString uscita = x.cartella.filePath(QStringLiteral("composto.rtf"));
  for (auto _ : stato) {
    x.soggetti.first();
    x.fatture.first();
    x.dettagli.first();
    office::ComposizioneTesti c(office::ContestoDi(&x.form), x.base, uscita, false);
    if (!c.ComponiDocumento()) stato.SkipWithError("composizione non riuscita");
  }
}

// The floor: the same base read, the same texts and table inserted, the same file.
void BM_CursoreNudo(benchmark::State& stato) {
  Ambiente& x = ambiente();
  const QString uscita = x.cartella.filePath(QStringLiteral("nudo.rtf"));
  for (auto _ : stato) {
    QFile f(x.base);
    f.open(QIODevice::ReadOnly);
    text::TextDocument d;
    text::loadBytes(f.readAll(), text::Format::PlainText, d);
    QTextCursor c(&d.body());
    c.movePosition(QTextCursor::End);
    QTextCharFormat normale;
    for (int i = 0; i < kMarcatori; ++i) c.insertText(QStringLiteral("ROSSI "), normale);
    QTextTable* t = d.insertTable(c, kRighe + 2, 2, 51);
    for (int r = 0; r < kRighe + 2; ++r) {
      t->cellAt(r, 0).firstCursorPosition().insertText(QStringLiteral("Prestazione numero %1").arg(r));
      t->cellAt(r, 1).firstCursorPosition().insertText(QStringLiteral("100,00"));
    }
    QString e;
    if (!text::writeFile(uscita, text::saveBytes(d, text::Format::Rtf), &e)) stato.SkipWithError("scrittura");
  }
}

void BM_LetturaRtf(benchmark::State& stato) {
  Ambiente& x = ambiente();
  for (auto _ : stato) {
    text::TextDocument d;
    text::readRtf(x.rtf, d);
    benchmark::DoNotOptimize(d.body().blockCount());
  }
}

void BM_HtmlDiQt(benchmark::State& stato) {
  Ambiente& x = ambiente();
  for (auto _ : stato) {
    QTextDocument d;
    d.setHtml(QString::fromUtf8(x.html));
    benchmark::DoNotOptimize(d.blockCount());
  }
}

BENCHMARK(BM_ComposizioneTesti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CursoreNudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetturaRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlDiQt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Without the factory tables nothing is measured, and every figure is missing.
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    ambiente();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  r.confronta("composizione di 2000 marcatori e una tabella di 500 righe/cursore nudo", "BM_ComposizioneTesti", "BM_CursoreNudo", 3);
  r.confronta("lettura di un RTF di 5 MB/HTML di Qt", "BM_LetturaRtf", "BM_HtmlDiQt", 3);
  benchmark::Shutdown();
  return r.esito("bench_testi");
}
