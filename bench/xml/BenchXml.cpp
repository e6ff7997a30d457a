// Validating 1,000 e-invoices with the compiled FatturaPA schema, against the raw
// floor of xmllint --schema run once over the same files (schema compiled once by
// it too, xmldsig resolved through the same catalog). Wall time of both, and the ratio.

#include "platform/xml/Schema.h"

#include "support/Riepilogo.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Validates the same thousand invoice files in two ways: in this process through xml::Schema, and
// in a child process running xmllint. fatture() writes the files once into a temporary folder, and
// main calls it before any benchmark so that the copying is not timed. When a sample is missing,
// main prints the list and returns 1 without measuring. Each benchmark also checks that every file
// was found valid, and reports an error otherwise.
const QString kSistema = QStringLiteral(QUORLEN_SOURCE_DIR "/data/system/fatturapa");
// Built from kSistema, so it must stay below it: globals in one source file are initialised from
// top to bottom.
const QString kSchema = kSistema + QStringLiteral("/Schema_del_file_xml_FatturaPA_v1.2.2.xsd");
const QString kEsempi = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples");
constexpr int kFatture = 1000;


constexpr const char* kModelli[] = {"FPA01", "FPA02", "FPA03", "FPR01", "FPR03"};

QString modello(const char* nome) { return kEsempi + QStringLiteral("/IT01234567890_%1.xml").arg(QLatin1String(nome)); }

// The official samples the invoices are copied from; without every one of them a
// figure would be a ratio over fewer files, or over none.
QStringList modelliMancanti() {
  QStringList mancanti;
  for (const char* nome : kModelli) {
    QFile f(modello(nome));
    // An empty sample counts as missing, just like one that cannot be opened.
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0) mancanti << f.fileName();
  }
  return mancanti;
}

// 1,000 valid invoices: the five valid official samples, each copy with its own number.
const QStringList& fatture() {
  // Static, so the folder and its files last until the program ends; the lambda below writes into
  // it.
  static QTemporaryDir dir;
  static QStringList file = [] {
    QStringList r;
    QList<QByteArray> modelli;
    for (const char* nome : kModelli) {
      QFile f(modello(nome));
      if (f.open(QIODevice::ReadOnly)) modelli << f.readAll();
    }
    // The check for an empty list guards the modulo below against division by zero. The result is
    // then an empty list, which main notices by its size. With five samples each one is copied 200
    // times.
    for (int i = 0; i < kFatture && !modelli.isEmpty(); ++i) {
      QByteArray testo = modelli[i % modelli.size()];
      const int inizio = testo.indexOf("<Numero>");
      const int fine = testo.indexOf("</Numero>", inizio);
      // 8 is the length of the opening tag. With the tag at 100 and the closing one at 111, the 3
      // characters from 108 are replaced. Only the first number in the file changes, and the
      // sample in modelli stays as it was.
      if (inizio >= 0 && fine > inizio) testo.replace(inizio + 8, fine - inizio - 8, QByteArray::number(i + 1));
      const QString percorso = dir.filePath(QStringLiteral("IT01234567890_%1.xml").arg(i + 1, 5, 10, QLatin1Char('0')));
      QFile f(percorso);
      if (f.open(QIODevice::WriteOnly)) f.write(testo);
      r << percorso;
    }
    return r;
  }();
  return file;
}

void BM_SchemaCompilato(benchmark::State& state) {
  xml::Schema schema;
  QString errore;
  // Loading happens before the timed loop, while xmllint reads the schema again in each of its
  // passes.
  if (!schema.carica(kSchema, &errore)) {
    state.SkipWithError(errore.toUtf8().constData());
    return;
  }
  const QStringList& file = fatture();
  int valide = 0;
  for (auto _ : state) {
    // Reset on every pass, so the check after the loop looks at the last pass alone.
    valide = 0;
    for (const QString& f : file) valide += schema.validaFile(f) ? 1 : 0;
  }
  if (valide != file.size()) state.SkipWithError("fatture non valide");
  state.counters["fatture"] = static_cast<double>(file.size());
}

void BM_Xmllint(benchmark::State& state) {
  const QStringList& file = fatture();
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  // The variable goes into a copy of the environment and reaches only the child. With --nonet
  // nothing is fetched from the network, so the catalog has to lead to a local copy.
  ambiente.insert(QStringLiteral("XML_CATALOG_FILES"), kSistema + QStringLiteral("/catalog.xml"));
  const QStringList argomenti = QStringList{QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), kSchema} + file;
  int codice = -1;
  QByteArray uscita;
  for (auto _ : state) {
    QProcess xmllint;
    xmllint.setProcessEnvironment(ambiente);
    xmllint.start(QStringLiteral("xmllint"), argomenti);
    // -1 waits without a time limit; the default would give up after 30 seconds.
    xmllint.waitForFinished(-1);
    uscita = xmllint.readAllStandardError();
    codice = xmllint.exitCode();
  }
  // xmllint reports each good file on standard error with a line ending in validates, so those
  // lines must be as many as the files.
  if (codice != 0 || uscita.count(" validates") != file.size()) state.SkipWithError("xmllint non ha validato tutte le fatture");
  state.counters["fatture"] = static_cast<double>(file.size());
}

// Real time is needed for a fair ratio: xmllint works in another process, whose processor time
// would not be counted here.
BENCHMARK(BM_SchemaCompilato)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Xmllint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList mancanti = modelliMancanti();
  if (!mancanti.isEmpty() || fatture().size() != kFatture) {
    std::fprintf(stderr, "bench_xml: fatture di esempio mancanti, nessuna misura:\n  %s\n",
                 qUtf8Printable(mancanti.join(QStringLiteral("\n  "))));
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  benchmark::RunSpecifiedBenchmarks(&r);
  benchmark::Shutdown();
  r.confronta("validazione di " + std::to_string(kFatture) + " fatture/xmllint --schema", "BM_SchemaCompilato", "BM_Xmllint", 1);
  return r.esito("bench_xml");
}
