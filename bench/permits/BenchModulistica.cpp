// A building-permit filing as a print makes it: the model and thirty annex pages, each of
// 150 text fields given a value from the field table, every field renumbered, the parts
// joined into one file and saved; against the floor, bare qpdf doing the same on the same
// templates (values set, appearances generated, titles renumbered, pages joined, saved).
// The ratio is printed beside its aim (2 or less) and the exit status says whether it
// is there.
#define POINTERHOLDER_TRANSITION 4
#include "permits/Campi.h"
#include "permits/CompilaMUE.h"
#include "support/ModelliProva.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include "support/Riepilogo.h"

#include <benchmark/benchmark.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>
#include <cstdio>
#include <memory>

namespace {

constexpr int kCampi = 150;
// With the model this makes 31 parts of 150 fields, so one filing renumbers 4,650 fields.
constexpr int kPagineAllegato = 30;

struct Modelli {
  QTemporaryDir cartella;
  QString modello, soggetti;
  permits::Campi campi;
  bool pronti = false;
};

// Both benchmarks call this before their timed loop, so writing the templates and filling the
// field table stays out of the figures. The static object keeps the folder, and the two PDFs in
// it, until the program exits.
Modelli& modelli() {
  static Modelli m;
  // After a failed setup the next call tries again. The field table is filled only once both
  // templates are written, so a retry does not add its entries twice.
  if (m.pronti || !m.cartella.isValid()) return m;
  QList<testsupport::CampoProva> campi;
  for (int i = 1; i <= kCampi; ++i) campi.push_back({QStringLiteral("TESTO_%1").arg(i)});
  m.modello = m.cartella.filePath(QStringLiteral("Modello.pdf"));
  m.soggetti = m.cartella.filePath(QStringLiteral("Soggetti.pdf"));
  if (!testsupport::scriviModelloProva(m.modello, campi) || !testsupport::scriviModelloProva(m.soggetti, campi)) return m;
  for (int i = 1; i <= kCampi; ++i) {
    permits::Titoli t;
    // The title must equal the name given to the template's field above: entry CAMPO7 holds
    // TESTO_7 and the text "Valore del campo 7".
    t[permits::ABR] = QStringLiteral("TESTO_%1").arg(i);
    m.campi.aggiungi(QStringLiteral("CAMPO%1").arg(i), t, QStringLiteral("Valore del campo %1").arg(i), false);
  }
  m.pronti = true;
  return m;
}

void BM_Modulistica(benchmark::State& state) {
  Modelli& m = modelli();
  if (!m.pronti) {
    state.SkipWithError("modelli di prova non creati");
    return;
  }
  for (auto _ : state) {
    // A new folder for each round, created and deleted inside the timing here and in the floor
    // alike, so its cost weighs on both sides.
    QTemporaryDir uscita;
    QStringList parti;
    permits::EsitoModello esito;
    if (!permits::CompilaModelloMUE(m.campi, m.modello, QStringLiteral("SCIA"), QStringLiteral("Modello"),
                                    QStringLiteral("TITOLO_ABR"), {}, uscita.path(), esito)) {
      state.SkipWithError(esito.errore.toStdString().c_str());
      return;
    }
    // esito is reused by the calls below, so each file name is taken before the next call. The
    // model goes first and the annexes follow in page order, which is the order handed to the
    // join.
    parti << esito.file;
    for (int p = 1; p <= kPagineAllegato; ++p) {
      if (!permits::CompilaModelloMUE(m.campi, m.soggetti, QStringLiteral("SCIA"), QStringLiteral("Soggetti %1").arg(p),
                                      QStringLiteral("TITOLO_ABR"), {}, uscita.path(), esito)) {
        state.SkipWithError(esito.errore.toStdString().c_str());
        return;
      }
      parti << esito.file;
    }
    QString unito, errore;
    if (!permits::UnisciModelliMUE(parti, QStringLiteral("Segnalazione"), uscita.path(), unito, &errore)) {
      state.SkipWithError(errore.toStdString().c_str());
      return;
    }
    benchmark::DoNotOptimize(unito);
  }
}

// The target must not be the file q was opened from, since the writer may still be reading objects
// from it.
void scrivi(QPDF& q, const std::string& file) {
  QPDFWriter w(q, file.c_str());
  w.setStaticID(false);
  w.write();
}

void BM_QpdfNudo(benchmark::State& state) {
  Modelli& m = modelli();
  if (!m.pronti) {
    state.SkipWithError("modelli di prova non creati");
    return;
  }
  const std::string modello = QFile::encodeName(m.modello).toStdString();
  const std::string soggetti = QFile::encodeName(m.soggetti).toStdString();
  for (auto _ : state) {
    QTemporaryDir uscita;
    const std::string cartella = QFile::encodeName(uscita.path()).toStdString();
    std::vector<std::string> parti;
    // Each part: every field's value, appearances, saved.
    for (int p = 0; p <= kPagineAllegato; ++p) {
      QPDF q;
      q.processFile((p == 0 ? modello : soggetti).c_str());
      QPDFAcroFormDocumentHelper af(q);
      // The names in the template start with the six characters of "TESTO_", so substr(6) leaves
      // the number: TESTO_7 gets "Valore del campo 7", the same text the field table gives it.
      for (QPDFFormFieldObjectHelper f : af.getFormFields())
        f.setV("Valore del campo " + f.getFullyQualifiedName().substr(6), true);
      // The flag has to be set first: generateAppearancesIfNeeded returns without doing anything
      // when it is off.
      af.setNeedAppearances(true);
      af.generateAppearancesIfNeeded();
      parti.push_back(cartella + "/parte" + std::to_string(p) + ".pdf");
      scrivi(q, parti.back());
    }
    // Renumbered in order over every part.
    int contatore = 0;
    // The counter runs on across the parts: the first gets TESTO_0000001 to TESTO_0000150, the
    // second starts at TESTO_0000151 and the last ends at TESTO_0004650. All parts come from
    // templates with the same names, and fields sharing a full name would clash once joined.
    for (std::string& parte : parti) {
      QPDF q;
      q.processFile(parte.c_str());
      QPDFAcroFormDocumentHelper af(q);
      for (QPDFFormFieldObjectHelper f : af.getFormFields()) {
        char titolo[32];
        std::snprintf(titolo, sizeof titolo, "TESTO_%07d", ++contatore);
        f.getObjectHandle().replaceKey("/T", QPDFObjectHandle::newUnicodeString(titolo));
      }
      // qpdf reads its file lazily: the renumbered part goes beside it.
      parte.insert(parte.size() - 4, "-r");
      scrivi(q, parte);
    }
    // Joined and saved.
    std::vector<std::unique_ptr<QPDF>> sorgenti;
    QPDF unito;
    unito.processFile(parti.front().c_str());
    QPDFPageDocumentHelper pagine(unito);
    QPDFAcroFormDocumentHelper form(unito);
    // Part 0 is already open as the base of the joined file, so copying starts from part 1.
    for (std::size_t i = 1; i < parti.size(); ++i) {
      sorgenti.push_back(std::make_unique<QPDF>());
      sorgenti.back()->processFile(parti[i].c_str());
      QPDFAcroFormDocumentHelper formSorgente(*sorgenti.back());
      for (QPDFPageObjectHelper p : QPDFPageDocumentHelper(*sorgenti.back()).getAllPages()) {
        QPDFObjectHandle copia = unito.copyForeignObject(p.getObjectHandle());
        pagine.addPage(QPDFPageObjectHelper(copia), false);
        // Copying a page does not enter its fields in the target's form. This call does, using the
        // source page and its form to find them.
        form.fixCopiedAnnotations(copia, p.getObjectHandle(), formSorgente);
      }
    }
    scrivi(unito, cartella + "/Segnalazione.PDF");
  }
}

// Both jobs read and write files, so they are compared by wall time rather than CPU time.
BENCHMARK(BM_Modulistica)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_QpdfNudo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

// The filing may take at most twice what bare qpdf takes.
constexpr double kObiettivo = 2;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  prestazioni::InizializzaATurni(argc, argv, 3);
  prestazioni::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  benchmark::Shutdown();
  r.confronta("modello e " + std::to_string(kPagineAllegato) + " pagine di allegato da " + std::to_string(kCampi) +
                  " campi/qpdf nudo",
              "BM_Modulistica", "BM_QpdfNudo", kObiettivo);
  return r.esito("bench_permits");
}
