// A resource's card with 20 PDFs of its protocol folder appended, against a bare
// qpdf merge of the card-less same 20 files into one document, in one run. The ratio
// is printed beside its aim (2 or less) and the exit status says whether it is there.

// qpdf 11 warns unless told the smart-pointer transition is complete.
#define POINTERHOLDER_TRANSITION 4

#include "office/StampaRisorse.h"
#include "platform/db/Session.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/OperazioniRecord.h"
#include "support/ArchivioMain.h"
#include "support/Riepilogo.h"
#include "support/TabelleFabbrica.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>

namespace {

// The environment creates one resource whose protocol number leads to a folder, and fills that
// folder with small one-page PDFs. One benchmark prints the resource's card through the office
// code, the other copies the pages of the same files into an empty qpdf document and writes it.
// The database rows, the paths and the URL opener must all be in place before the first card is
// printed, which is why main builds the environment before running anything.
constexpr int kAllegati = 20;

struct Ambiente : prestazioni::ArchivioMain {
  Ambiente() : ArchivioMain({"RISORSE", "INTESTAZIONE", "IMPOSTAZIONI"}) {}
  QTemporaryDir protocolli, temp;
  QStringList file;
};

Ambiente& ambiente() {
  static std::unique_ptr<Ambiente> a = [] {
    auto x = std::make_unique<Ambiente>();
    QSqlQuery q(x->dati().connection());
    // Points the protocol archive at a temporary directory; the folder requested below is resolved
    // after this row is written.
    prestazioni::esegui(q, QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASEPROT, PROTOCOLLIPATH) VALUES (1, ?)"), {x->protocolli.path()});
    prestazioni::esegui(q, QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('Studio Tecnico')"), {});
    prestazioni::esegui(q, QStringLiteral("INSERT INTO RISORSE (IDUNICO, PADRE, NOME) VALUES (1, 0, 'ATTREZZATURE')"), {});
    // Its PROTOCOLLO must equal the number passed to CartellaProtocollo below, and its IDUNICO, 4,
    // is the one the benchmark prints.
    prestazioni::esegui(q, QStringLiteral("INSERT INTO RISORSE (IDUNICO, PADRE, CODICE, NOME, AUTORE, PROTOCOLLO, NOTE) VALUES "
                                          "(4, 1, '1', 'Stazione totale', 'Topografica', 'IN-2021-000001', 'Tarata ogni anno')"),
                        {});
    x->attiva(false);
    shared::TempPath = x->temp.path();
    // This opener reports success and opens nothing, so no viewer starts during the timed
    // iterations.
    shared::ImpostaApritoreUrl([](const QUrl&) { return true; });
    const QString dir = shared::CartellaProtocollo(QStringLiteral("IN-2021-000001"));
    for (int i = 0; i < kAllegati; ++i) {
      // Two padded digits, from "documento 00.pdf" to "documento 19.pdf", keep name order equal to
      // numeric order.
      const QString f = QDir(dir).filePath(QStringLiteral("documento %1.pdf").arg(i, 2, 10, QLatin1Char('0')));
      QPdfWriter w(f);
      QPainter p(&w);
      p.drawText(200, 200, QStringLiteral("Documento allegato numero %1").arg(i));
      // Ending the painter completes the PDF, so the file is whole before its path is recorded.
      p.end();
      x->file << f;
    }
    return x;
  }();
  return *a;
}

void BM_SchedaRisorsa(benchmark::State& stato) {
  ambiente();
  for (auto _ : stato)
    if (office::StampaSchedaRisorsa(4).isEmpty()) stato.SkipWithError("scheda non scritta");
}

// The floor: the same 20 files merged by qpdf alone into one file.
void BM_QpdfNudo(benchmark::State& stato) {
  Ambiente& x = ambiente();
  // Each iteration overwrites this same file, outside the protocol folder, so the output never
  // becomes one of the attachments.
  const std::string uscita = QDir(x.temp.path()).filePath(QStringLiteral("nudo.pdf")).toStdString();
  for (auto _ : stato) {
    QPDF destinazione;
    destinazione.emptyPDF();
    QPDFPageDocumentHelper pagine(destinazione);
    // Data of copied streams may be read from the sources only when the destination is written, so
    // all of them stay open until after write().
    std::vector<std::unique_ptr<QPDF>> sorgenti;
    for (const QString& f : x.file) {
      sorgenti.push_back(std::make_unique<QPDF>());
      sorgenti.back()->processFile(f.toLocal8Bit().constData());
      // A page belongs to the document it was read from, so it is first copied into the
      // destination. The false argument appends it after the pages already there, which keeps the
      // order of the files.
      for (QPDFPageObjectHelper p : QPDFPageDocumentHelper(*sorgenti.back()).getAllPages())
        pagine.addPage(QPDFPageObjectHelper(destinazione.copyForeignObject(p.getObjectHandle())), false);
    }
    QPDFWriter w(destinazione, uscita.c_str());
    w.write();
  }
}

BENCHMARK(BM_SchedaRisorsa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QpdfNudo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  if (r.presente(QUORLEN_SISTEMA_FABBRICA "/sistema.db")) {
    ambiente();
    benchmark::RunSpecifiedBenchmarks(&r);
  }
  // The names must match the registered functions, since the times are looked up by them; 2 is the
  // highest ratio aimed at.
  r.confronta("scheda risorsa con 20 PDF allegati/unione nuda con qpdf", "BM_SchedaRisorsa", "BM_QpdfNudo", 2);
  benchmark::Shutdown();
  return r.esito("bench_scheda_risorsa");
}
