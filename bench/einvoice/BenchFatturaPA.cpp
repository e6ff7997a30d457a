// Writing and validating a FatturaPA file of 200 lines: our writer (fitting every
// text, building the tree) and the compiled schema, against the raw floor of
// libxml2's xmlTextWriter emitting the same elements, read back with xmlReadMemory
// and validated with xmlSchemaValidateDoc. Both run in the same process on the
// same data; the ratio is printed at the end.
// Reading the official FPA03 sample (two bodies) into proposed records, against
// the raw floor of xmlReadMemory parsing the same bytes.

#include "einvoice/DatiFatturaPA.h"
#include "einvoice/LetturaFatturaPA.h"
#include "platform/db/Session.h"
#include "einvoice/ScritturaFatturaPA.h"
#include "platform/xml/Documento.h"
#include "platform/xml/Schema.h"

#include "support/Riepilogo.h"

#include <benchmark/benchmark.h>
#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlwriter.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

// Must stay above kSchema, which is built from it: globals of one source file are initialised in
// the order they are written.
const QString kSistema = QStringLiteral(QUORLEN_SOURCE_DIR "/data/system/fatturapa");
const QString kSchema = kSistema + QStringLiteral("/Schema_del_file_xml_FatturaPA_v1.2.2.xsd");
// The document and summary totals are computed from this number, so it can change without making
// the amounts disagree.
constexpr int kRighe = 200;


const QString kFPA03 = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples/IT01234567890_FPA03.xml");

// A sample that cannot be opened gives an empty array, which xmlReadMemory refuses, so the floor
// reports it as unread instead of timing nothing.
QByteArray esempio() {
  QFile f(kFPA03);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds an invoice whose amounts agree: 200 lines of 100.00 make 20,000 taxable, 4,400 of tax at
// 22% and 24,400 to pay.
einvoice::DatiFatturaPA fattura() {
  using einvoice::Record;
  einvoice::DatiFatturaPA d;
  d.studio = Record({{QStringLiteral("NATURA"), QStringLiteral("PERSONA FISICA")}, {QStringLiteral("COGNOME_RAGSOC"), QStringLiteral("Rossi")},
                     {QStringLiteral("NOME"), QStringLiteral("Mario")}, {QStringLiteral("CODFIS"), QStringLiteral("RSSMRA80A01H501U")},
                     {QStringLiteral("PIVA"), QStringLiteral("01234567897")}, {QStringLiteral("SEDEINDIRIZZO"), QStringLiteral("Via Roma")},
                     {QStringLiteral("SEDECAP"), QStringLiteral("40121")}, {QStringLiteral("SEDECOMUNE"), QStringLiteral("Bologna")},
                     {QStringLiteral("SEDEPROVINCIA"), QStringLiteral("BO")}, {QStringLiteral("REGIMEFISCALEFATTURA"), QStringLiteral("RF01")}});
  d.cliente = Record({{QStringLiteral("NATURA"), QStringLiteral("PERSONA GIURIDICA")},
                      {QStringLiteral("COGNOME_RAGSOC"), QStringLiteral("Edilizia Bianchi S.r.l.")},
                      {QStringLiteral("PIVA"), QStringLiteral("07654321012")}, {QStringLiteral("TIPOFATTURAPA"), QStringLiteral("PR")},
                      {QStringLiteral("CODICEIPAPRIVATI"), QStringLiteral("ABC1234")}, {QStringLiteral("ISEDELEG"), QStringLiteral("Via Po")},
                      {QStringLiteral("CAPSEDELEG"), QStringLiteral("40100")}, {QStringLiteral("LSEDELEG"), QStringLiteral("Bologna")},
                      {QStringLiteral("PSEDELEG"), QStringLiteral("BO")}});
  d.documento = Record({{QStringLiteral("NUMDOCUMENTO"), 7}, {QStringLiteral("DATA"), QDate(2021, 3, 15)},
                        {QStringLiteral("OGGETTO"), QStringLiteral("Progettazione")}, {QStringLiteral("VXML"), QStringLiteral("1.3.1")},
                        {QStringLiteral("TOTALEDOCUMENTO"), 122.0 * kRighe}, {QStringLiteral("NETTOAPAGARE"), 122.0 * kRighe},
                        {QStringLiteral("MODALITAPAGAMENTO"), QStringLiteral("MP01")}});
  // The key must equal the CODICEIVA given in the lines and in the summary, which refer to the
  // rate by this text.
  d.codiciIva.insert(QStringLiteral("22"), {22, {}});
  // The number makes each description different, and the dash is outside ASCII, taking three bytes
  // in UTF-8.
  for (int i = 0; i < kRighe; ++i)
    d.righe.append(Record({{QStringLiteral("DESCRIZIONE"), QStringLiteral("Prestazione professionale numero %1 – sopralluogo").arg(i + 1)},
                           {QStringLiteral("COMPENSOLORDO"), 100.0}, {QStringLiteral("COMPENSONETTO"), 100.0},
                           {QStringLiteral("CODICEIVA"), QStringLiteral("22")}}));
  d.riepilogo.append(Record({{QStringLiteral("CODICEIVA"), QStringLiteral("22")}, {QStringLiteral("PERCENTUALE"), 22.0},
                             {QStringLiteral("IMPONIBILE"), 100.0 * kRighe}, {QStringLiteral("IMPORTOIVA"), 22.0 * kRighe}}));
  return d;
}

// The elements of the written tree as a flat list, for the floor to write again.
struct Evento {
  // Depth in the tree, 0 for the root; with the order of the list it is enough to rebuild the
  // nesting.
  int livello;
  QByteArray nome;
  QByteArray testo;  // leaves only
};
// Lists a node before its children, depth first. Text is taken from nodes without children alone,
// and attributes are not collected, so the floor writes the root's by hand.
void raccogli(const xml::Nodo& n, int livello, std::vector<Evento>* out) {
  const QList<xml::Nodo> figli = n.figli();
  out->push_back({livello, n.nome().toUtf8(), figli.isEmpty() ? n.testo().toUtf8() : QByteArray()});
  for (const xml::Nodo& f : figli) raccogli(f, livello + 1, out);
}

// Generated once with our own writer, from the same data and the same progressive number as the
// timed benchmark, so the two sides emit the same elements.
const std::vector<Evento>& eventi() {
  static const std::vector<Evento> e = [] {
    std::vector<Evento> r;
    xml::Documento doc;
    einvoice::ScelteFatturaPA s;
    s.progressivo = 42;
    einvoice::GeneraXMLFatturaPA(fattura(), s, &doc);
    raccogli(doc.radice(), 0, &r);
    return r;
  }();
  return e;
}

// The data and the compiled schema are prepared outside the loop; an iteration generates the tree,
// serialises it and validates it.
void BM_ScritturaEValidazione(benchmark::State& state) {
  const einvoice::DatiFatturaPA d = fattura();
  xml::Schema schema;
  if (!schema.carica(kSchema)) {
    state.SkipWithError("schema non caricato");
    return;
  }
  einvoice::ScelteFatturaPA s;
  s.progressivo = 42;
  for (auto _ : state) {
    xml::Documento doc;
    einvoice::GeneraXMLFatturaPA(d, s, &doc);
    const QByteArray testo = doc.scrivi();
    // The tree in memory is what gets validated; the serialised text is not parsed again. The
    // floor has no tree, so it must read its own text back first.
    const bool ok = schema.valida(doc);
    benchmark::DoNotOptimize(testo.size());
    if (!ok) state.SkipWithError("fattura non valida");
  }
}

void BM_LibxmlGrezzo(benchmark::State& state) {
  // Fetched before the loop, so that generating the list never counts against the floor.
  const std::vector<Evento>& ev = eventi();
  // Loaded before the schema is parsed, so that the references inside it can be resolved through
  // the catalog.
  xmlLoadCatalog(QString(kSistema + QStringLiteral("/catalog.xml")).toUtf8().constData());
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(kSchema.toUtf8().constData());
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  // The parser context is needed only while compiling. A null context would make xmlSchemaParse
  // return null as well, so the test below covers both failures.
  xmlSchemaFreeParserCtxt(pc);
  if (!schema) {
    state.SkipWithError("schema non caricato");
    return;
  }
  // One context serves all iterations. It refers to the schema and so is freed before it at the
  // end.
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
  // Only a cast, with no copy: it relies on QByteArray ending its data with a zero byte. The
  // temporaries passed below live until the end of the call that uses them.
  const auto x = [](const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); };
  for (auto _ : state) {
    xmlBufferPtr buf = xmlBufferCreate();
    xmlTextWriterPtr w = xmlNewTextWriterMemory(buf, 0);
    xmlTextWriterSetIndent(w, 1);
    xmlTextWriterStartDocument(w, "1.0", "UTF-8", nullptr);
    int aperti = 0;
    std::vector<int> pila;
    for (const Evento& e : ev) {
      // The stack holds the depths of the open elements. With 0, 1, 2 open and a next element at
      // depth 1, both 2 and 1 are closed, and the new one opens under the root.
      while (!pila.empty() && pila.back() >= e.livello) {
        xmlTextWriterEndElement(w);
        pila.pop_back();
      }
      xmlTextWriterStartElement(w, x(e.nome));
      // Attributes can be written only while the start tag is still open, so these come before any
      // text or child.
      if (e.livello == 0) {
        xmlTextWriterWriteAttribute(w, x(QByteArrayLiteral("versione")), x(QByteArrayLiteral("FPR12")));
        xmlTextWriterWriteAttribute(w, x(QByteArrayLiteral("xmlns:p")), x(QByteArray(einvoice::NamespaceFatturaPA)));
      }
      if (!e.testo.isEmpty()) xmlTextWriterWriteString(w, x(e.testo));
      pila.push_back(e.livello);
      ++aperti;
    }
    // Closes whatever is still open, so the stack need not be emptied after the last element.
    xmlTextWriterEndDocument(w);
    // Freed before the buffer is read, so that nothing is left unflushed in the writer.
    xmlFreeTextWriter(w);
    xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf), "f.xml", nullptr,
                                  XML_PARSE_NONET);
    // Zero means valid, a positive number is a validation error, and -1 also stands for text that
    // did not parse; the one test below catches them all.
    const int esito = doc ? xmlSchemaValidateDoc(vc, doc) : -1;
    if (doc) xmlFreeDoc(doc);
    xmlBufferFree(buf);
    benchmark::DoNotOptimize(aperti);
    if (esito != 0) state.SkipWithError("fattura grezza non valida");
  }
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(schema);
}

void BM_Lettura(benchmark::State& state) {
  // The two tables the reader consults, in an archive of their own.
  QTemporaryDir dir;
  // Declared after the folder, so the session closes before the folder is deleted.
  db::Session dati(QStringLiteral("BenchLettura"));
  QString e;
  // The chain stops at the first step that fails. SOGGETTI stays empty, while TABELLAIVA gets one
  // row, for the 22% rate.
  if (!dati.openFile(dir.filePath(QStringLiteral("lettura.db")), &e) ||
      !dati.execute(QStringLiteral("CREATE TABLE SOGGETTI (CODICE INTEGER, PIVA TEXT)")) ||
      !dati.execute(QStringLiteral("CREATE TABLE TABELLAIVA (IDUNICO INTEGER, CODICEIVA TEXT, DESCRIZIONECODICE TEXT, "
                                   "PERCENTUALE REAL)")) ||
      !dati.execute(QStringLiteral("INSERT INTO TABELLAIVA VALUES (1, '22', 'Aliquota 22%', 22)"))) {
    state.SkipWithError("archivio di prova non creato");
    return;
  }
  const QByteArray testo = esempio();
  for (auto _ : state) {
    xml::Documento doc;
    einvoice::FatturaRicevuta f;
    // The records are read only if the parsing succeeded. Both steps are timed, against parsing
    // alone in the floor.
    const bool ok = doc.caricaDati(testo) && einvoice::LeggiFatturaXML(doc, dati, &f);
    // The sample holds two invoice bodies, so any other count means it was misread.
    if (!ok || f.documenti.size() != 2) state.SkipWithError("esempio non letto");
  }
}

void BM_LetturaGrezza(benchmark::State& state) {
  const QByteArray testo = esempio();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(testo.constData(), int(testo.size()), "f.xml", nullptr, XML_PARSE_NONET);
    if (!doc) state.SkipWithError("esempio non letto");
    // Accepts null, so a failed parse needs no separate path.
    xmlFreeDoc(doc);
  }
}

BENCHMARK(BM_Lettura)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_LetturaGrezza)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ScritturaEValidazione)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_LibxmlGrezzo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  prestazioni::Riepilogo r;
  // Runs without asking for the factory tables, as the tables needed here are created by the
  // benchmark itself.
  benchmark::RunSpecifiedBenchmarks(&r);
  benchmark::Shutdown();
  r.confronta("fattura di " + std::to_string(kRighe) + " righe scritta e validata/libxml2 nudo", "BM_ScritturaEValidazione",
              "BM_LibxmlGrezzo", 2);
  // The aim is 3 here against 2 for writing, as our side also turns the tree into records.
  r.confronta("esempio FPA03 letto/xmlReadMemory nudo", "BM_Lettura", "BM_LetturaGrezza", 3);
  return r.esito("bench_einvoice");
}
