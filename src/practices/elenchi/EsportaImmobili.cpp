/*
 * Lists properties from a cadastral table as a workbook or a text document, with a heading and
 * column titles for each municipality. Rows are first loaded into an in-memory table, which cuts
 * them to size and sorts them by register, municipality and source position, then read back into a
 * vector of RigaEsportata. Both writers walk that vector looking for a change of municipality, so
 * they depend on the sorting. A row whose register is CT is land and any other row counts as a
 * building. The flag visura tells an extract, whose consistency sits in one field and whose value
 * is computed here, from a practice's own table.
 */
#include "practices/elenchi/EsportaImmobili.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/sheet/LibroXlsx.h"
#include "practices/economia/PaginaPerizia.h"
#include "practices/routines/ArchivioPratica.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/DatiCatastali.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/ValoreImmobile.h"
#include "shared/documenti/DocumentiTesto.h"
#include "shared/documenti/FoglioCalcolo.h"

#include <QApplication>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace practices {

namespace {

using sheet::AllineamentoOrizzontale;
using sheet::StileBordo;

// The scratch table is created, filled and dropped under this one name: dropped before each build,
// to clear a leftover, and again once the rows are read.
const QString kTabella = QStringLiteral("BROGLIACCIO");

// One output column, shared by workbook and document. The field name is resolved by valoreCella,
// so it need not be a column of the scratch table: CONSISTENZA is composed from three of them. The
// size is a relative width that each writer scales its own way.
struct Colonna {
  const char* titolo;
  const char* campo;
  int dimensione;
  AllineamentoOrizzontale allineamento;
  int allineamentoTesto;  // 0 left, 1 right, 2 centre
};
constexpr auto S = AllineamentoOrizzontale::Sinistra, C = AllineamentoOrizzontale::Centro, D = AllineamentoOrizzontale::Destra;
const QVector<Colonna> kFabbricati = {
    {"N.", "PROGRESSIVO", 35, D, 1},     {"SEZ", "SEZIONE", 40, C, 2},   {"FGL", "FOGLIO", 60, D, 1},
    {"NUM", "MAPPALE", 45, D, 1},        {"SUB", "SUB", 40, D, 1},       {"UBICAZIONE", "UBICAZIONE", 150, S, 0},
    {"ZC", "ZONA", 35, C, 2},            {"CAT", "CATEGORIA", 40, C, 2}, {"CL", "CLASSE", 35, C, 2},
    {"CONS", "CONSISTENZA", 60, C, 2},   {"RENDITA", "RENDITA", 65, D, 1}, {"QUOTA", "QUOTA", 60, C, 2},
    {"VALORE", "VALORE", 150, D, 1},     {"GRAFFATI", "GRAFFATI", 150, S, 0},
};
// Land reuses the buildings' fields under other captions: QUALITA' prints UBICAZIONE and SUP
// prints ETTARI.
const QVector<Colonna> kTerreni = {
    {"N.", "PROGRESSIVO", 35, D, 1},  {"SEZ", "SEZIONE", 40, C, 2},        {"FGL", "FOGLIO", 45, D, 1},
    {"NUM", "MAPPALE", 45, D, 1},     {"SUB", "SUB", 40, D, 1},            {"QUALITA'", "UBICAZIONE", 150, S, 0},
    {"CL", "CLASSE", 35, C, 2},       {"SUP", "ETTARI", 70, D, 1},         {"RD", "RENDITA", 65, D, 1},
    {"RA", "RAL", 65, D, 1},          {"QUOTA", "QUOTA", 60, C, 2},        {"VALORE", "VALORE", 150, D, 1},
    {"GRAFFATI", "GRAFFATI", 150, S, 0},
};

// The text lengths here are the ones RigheEsportazioneImmobili cuts its values to before the
// insert, so a length changed here must be changed there too. The key cannot clash, because
// PROGRESSIVO is different for each source row.
db::TableDef definizioneBrogliaccio() {
  auto campo = [](const char* n, char tipo, int dim = 0) { return db::FieldDef{QLatin1String(n), QLatin1Char(tipo), dim}; };
  db::TableDef d;
  d.name = kTabella;
  d.fields = {campo("CATASTO", 'A', 2),    campo("COMUNE", 'A', 40),   campo("PROGRESSIVO", 'I'), campo("SEZIONE", 'A', 10),
              campo("FOGLIO", 'A', 10),     campo("MAPPALE", 'A', 8),   campo("SUB", 'A', 5),      campo("UBICAZIONE", 'A', 35),
              campo("ZONA", 'A', 6),       campo("CATEGORIA", 'A', 5), campo("CLASSE", 'A', 4),   campo("ETTARI", 'N'),
              campo("METRIQ", 'A', 5),     campo("METRIC", 'A', 5),    campo("VANI", 'A', 30),     campo("RENDITA", '$'),
              campo("RAL", 'A', 11),       campo("QUOTA", 'A', 20),    campo("VALORE", '$'),      campo("GRAFFATI", 'M')};
  d.indexes = {{QStringLiteral("Primario"), {QStringLiteral("CATASTO"), QStringLiteral("COMUNE"), QStringLiteral("PROGRESSIVO")},
                true, true}};
  return d;
}

// A number typed in a field of text: its dots dropped, read the Italian way.
double numeroTesto(const QVariant& v, bool* valido = nullptr) {
  QString t = v.toString().trimmed();
  // Values that are already numeric must skip the text route: 0.1234 turned to text would lose its
  // dot below and come back as 1234.
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
    if (valido) *valido = !v.isNull();
    return v.toDouble();
  }
  // The dot is taken as a thousands mark, so "1.234,5" becomes "1234,5" and reads as 1234.5. Text
  // that is not a number gives 0, and only valido tells it from a true zero.
  t.remove(QLatin1Char('.'));
  bool ok = shared::VerificaNumero(t, false);
  const double d = ok ? shared::LocaleItaliano().toDouble(t, &ok) : 0;
  if (valido) *valido = ok;
  return ok ? d : 0;
}

// Null and blank values both end up empty, which is what lets ConsistenzaEsportata pass on to the
// next measure.
QString testoCampo(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::Double) return shared::NumeroInTestoNonZero(v.toDouble());
  return v.toString().trimmed();
}

// Adds the section to the municipality's name only when SEZCT knows it for that municipality's
// code; otherwise the name comes back unchanged. As the name is also the grouping key, a
// recognised section B gets a heading and a block of its own, "... (Sezione B)". The cut at 40
// matches the COMUNE field.
QString sezioneComune(db::Session* sistema, const QString& comune, const QString& sezione) {
  if (!sistema || sezione.trimmed().isEmpty()) return comune;
  QString codice, provincia;
  ComunePerizia(comune, &codice, &provincia);
  if (!sistema->tableExists(QStringLiteral("SEZCT"))) return comune;
  const QVariant trovata = db::scalar(*sistema, QStringLiteral("SELECT COUNT(*) FROM SEZCT WHERE CODICE = ? AND UPPER(SIGLA) = UPPER(?)"),
                                      {codice, sezione.trimmed()});
  return trovata.toInt() > 0 ? QString(comune + QStringLiteral(" (Sezione ") + sezione.trimmed() + QLatin1Char(')')).left(40) : comune;
}

QString valoreCella(const RigaEsportata& r, const char* campo, bool visura, bool documento) {
  const QLatin1String c(campo);
  if (c == QLatin1String("PROGRESSIVO")) return QString::number(r.progressivo);
  if (c == QLatin1String("SEZIONE")) return r.sezione;
  if (c == QLatin1String("FOGLIO")) return r.foglio;
  if (c == QLatin1String("MAPPALE")) return r.mappale;
  if (c == QLatin1String("SUB")) return r.sub;
  if (c == QLatin1String("UBICAZIONE")) return r.ubicazione;
  if (c == QLatin1String("ZONA")) return r.zona;
  if (c == QLatin1String("CATEGORIA")) return r.categoria;
  if (c == QLatin1String("CLASSE")) return r.classe;
  // The document prints the unit in every case. In the sheet an extract's consistency goes without
  // one, as it was copied whole from a single field.
  if (c == QLatin1String("CONSISTENZA")) return ConsistenzaEsportata(r, documento || !visura);
  if (c == QLatin1String("RAL")) return r.ral;
  if (c == QLatin1String("QUOTA")) return r.quota;
  if (c == QLatin1String("GRAFFATI")) return r.graffati;
  // Whatever name was not matched above ends here, and one that is neither ETTARI nor RENDITA
  // prints the value. A new column therefore needs its own line above.
  const double v = c == QLatin1String("ETTARI") ? r.ettari : c == QLatin1String("RENDITA") ? r.rendita : r.valore;
  if (documento) return shared::FormattaNumeroNonZero(c == QLatin1String("ETTARI") ? 4 : 2, v);
  return shared::NumeroInTestoNonZero(v);
}

}  // namespace

// The first measure filled in wins, in the order cubic metres, square metres, rooms: with "85"
// square metres and "4" rooms the result is "85 m²".
QString ConsistenzaEsportata(const RigaEsportata& r, bool conUnita) {
  if (!r.metriCubi.isEmpty()) return r.metriCubi + (conUnita ? QStringLiteral(" m³") : QString());
  if (!r.metriQuadri.isEmpty()) return r.metriQuadri + (conUnita ? QStringLiteral(" m²") : QString());
  if (!r.vani.isEmpty()) return r.vani + (conUnita ? QStringLiteral(" vani") : QString());
  return {};
}

// Rows are appended only after every insert and the final query have succeeded, so on failure the
// vector is empty. The scratch table is left in the session for the caller to drop.
bool RigheEsportazioneImmobili(db::Session& s, const db::Table& t, bool visura, QVector<RigaEsportata>* righe, QString* errore) {
  righe->clear();
  s.dropMemoryTable(kTabella);
  if (!s.createMemoryTable(definizioneBrogliaccio(), errore)) return false;
  shared::DatiMainForm* m = shared::MainForm();
  // Without an open system session the export still runs, but land gets no section in its name and
  // an extract's values become 0.
  db::Session* sistema = m && m->SessionSYSTEM.isOpen() ? &m->SessionSYSTEM : nullptr;
  db::Session* sessioneValore = sistema;
  const QString nome = s.memoryTableSql(kTabella);
  // A field the source lacks gives an invalid variant, which reads as empty text or 0. This lets
  // one loop serve tables with different fields.
  auto valore = [&t](int i, const char* campo) {
    const int f = t.fieldIndex(QLatin1String(campo));
    return f < 0 ? QVariant() : t.valueAt(i, f);
  };
  for (int i = 0; i < t.recordCount(); ++i) {
    const QString catasto = valore(i, "CATASTO").toString().trimmed().toUpper();
    const bool terreno = catasto == QLatin1String("CT");
    QString comune = valore(i, "COMUNE").toString().trimmed();
    // Done before the insert, so that the sorting and grouping see the name with its section.
    if (terreno) comune = sezioneComune(sistema, comune, valore(i, "SEZIONE").toString());
    double ettari = 0;
    QString vani = testoCampo(valore(i, "VANI")), metriQ = testoCampo(valore(i, "METRIQ")), metriC = testoCampo(valore(i, "METRIC"));
    // An extract has a single CONSISTENZA field: for land it is read as a number into the surface,
    // for buildings it is kept as text in the rooms. The separate measures are cleared so that
    // they cannot win over it in ConsistenzaEsportata.
    if (visura) {
      metriQ.clear();
      metriC.clear();
      vani.clear();
      if (terreno)
        ettari = numeroTesto(valore(i, "CONSISTENZA"));
      else
        vani = valore(i, "CONSISTENZA").toString().trimmed();
    } else {
      ettari = numeroTesto(valore(i, "ETTARI"));
    }
    const int divendo = valore(i, "DIVENDO").toInt(), divore = valore(i, "DIVORE").toInt();
    const double rendita = valore(i, "RENDITA").toDouble();
    double v = valore(i, "VALORE").toDouble();
    // An extract's value is computed instead of read, with land under the fixed category TERRENI
    // and buildings under their own.
    if (visura)
      v = sessioneValore ? shared::CalcolaValoreImmobile(*sessioneValore, terreno ? QStringLiteral("TERRENI") : valore(i, "CATEGORIA").toString(),
                                                         divendo, divore, rendita, valore(i, "DIRITTO").toString(), 0, false)
                         : 0;
    // The values go in by position, in the order of the column list in the INSERT below. The
    // progressive number is the source row counted from 1, and the share is built from its two
    // parts: 1 and 2 give "1/2".
    const QVariantList riga = {catasto, comune.left(40), i + 1, valore(i, "SEZIONE").toString().left(10),
                               valore(i, "FOGLIO").toString().left(10), valore(i, "MAPPALE").toString().left(8),
                               valore(i, "SUB").toString().left(5), valore(i, "UBICAZIONE").toString().left(35),
                               valore(i, "ZONA").toString().left(6), valore(i, "CATEGORIA").toString().left(5),
                               valore(i, "CLASSE").toString().left(4), ettari, metriQ.left(5), metriC.left(5), vani.left(30),
                               rendita, valore(i, "RAL").toString().left(11),
                               QString(QString::number(divendo) + QLatin1Char('/') + QString::number(divore)), v,
                               shared::DescriviDatiCatastali(valore(i, "GRAFFATI").toString())};
    if (!s.execute(QStringLiteral("INSERT INTO ") + nome +
                       QStringLiteral(" (CATASTO, COMUNE, PROGRESSIVO, SEZIONE, FOGLIO, MAPPALE, SUB, UBICAZIONE, ZONA, CATEGORIA, "
                                      "CLASSE, ETTARI, METRIQ, METRIC, VANI, RENDITA, RAL, QUOTA, VALORE, GRAFFATI) VALUES "
                                      "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   riga, errore))
      return false;
  }
  db::Query q(&s);
  q.setReadOnly(true);
  // Sorting by progressive number last keeps the source order within a municipality. The numbers
  // are not restarted: if source row 1 is CT and rows 2 and 3 are CF, the buildings come first as
  // 2 and 3, then the land as 1.
  q.setSql(QStringLiteral("SELECT CATASTO, COMUNE, PROGRESSIVO, SEZIONE, FOGLIO, MAPPALE, SUB, UBICAZIONE, ZONA, CATEGORIA, CLASSE, "
                          "ETTARI, METRIQ, METRIC, VANI, RENDITA, RAL, QUOTA, VALORE, GRAFFATI FROM ") +
           nome + QStringLiteral(" ORDER BY CATASTO, COMUNE, PROGRESSIVO"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    auto x = [&q](int i) { return q.value(i).toString(); };
    // The row is filled by position, so the SELECT list and the members of RigaEsportata must stay
    // in the same order.
    righe->append({x(0), x(1), q.value(2).toInt(), x(3), x(4), x(5), x(6), x(7), x(8), x(9), x(10), q.value(11).toDouble(), x(12),
                   x(13), x(14), q.value(15).toDouble(), x(16), x(17), q.value(18).toDouble(), x(19)});
  }
  return true;
}

void ScriviCartellaImmobili(const QVector<RigaEsportata>& righe, bool visura, sheet::LibroXlsx& libro) {
  libro.setFontPredefinito(QStringLiteral("Arial"), 8);
  constexpr int kGrigio = 241 + 241 * 256 + 241 * 65536, kAzzurro = 217 + 225 * 256 + 242 * 65536;
  bool fabbricati = false, terreni = false;
  // The conditional picks which of the two flags is set to true.
  for (const RigaEsportata& r : righe) (r.catasto == QLatin1String("CT") ? terreni : fabbricati) = true;
  int foglio = 0;
  for (const bool registroTerreni : {false, true}) {
    const bool presente = registroTerreni ? terreni : fabbricati;
    // The second sheet follows the buildings' one even when no land comes.
    if (!presente && !(registroTerreni && fabbricati)) continue;
    // The index advances only for a sheet that is kept, so with land alone the land sheet is the
    // first one.
    const int indice = foglio++;
    libro.foglio(indice) = sheet::Foglio(presente ? (registroTerreni ? QStringLiteral("Catasto terreni") : QStringLiteral("Catasto fabbricati"))
                                                   : QString());
    if (!presente) break;
    const QVector<Colonna>& colonne = registroTerreni ? kTerreni : kFabbricati;
    const int ultima = int(colonne.size()) - 1;
    int riga = 0;
    QString comune;
    bool primo = true;
    auto cella = [&](int r, int c, const QString& testo, AllineamentoOrizzontale a, double dimensione, int sfondo, int formato,
                     int unite = 0, bool aCapo = false) {
      int k = c;
      shared::ScriviCellaFoglio(libro, indice, testo, r, k, a, shared::ColoreNessuno, dimensione, shared::FontNormale, sfondo,
                                formato, StileBordo::Sottile, StileBordo::Sottile, StileBordo::Sottile, StileBordo::Sottile,
                                unite > 0, unite, 0, StileBordo::Sottile, aCapo, false);
    };
    for (const RigaEsportata& r : righe) {
      if ((r.catasto == QLatin1String("CT")) != registroTerreni) continue;
      // The flag primo is needed because a blank first municipality would equal the initial empty
      // string and get no heading.
      if (primo || r.comune != comune) {
        if (!primo) ++riga;
        primo = false;
        comune = r.comune;
        cella(riga, 0,
              QStringLiteral("COMUNE DI ") + r.comune +
                  (registroTerreni ? QStringLiteral(" (CATASTO TERRENI)") : QStringLiteral(" (CATASTO FABBRICATI)")),
              C, 10, kGrigio, 0, ultima);
        libro.foglio(indice).setAltezzaRiga(riga, 40);
        // Leaves an empty row under the title. The first title is on row 0, the captions on row 2
        // and the data from row 3; with two properties the next title falls on row 6, after
        // another empty row.
        riga += 2;
        for (int c = 0; c <= ultima; ++c) cella(riga, c, QLatin1String(colonne[c].titolo), C, 10, kAzzurro, 0);
        libro.foglio(indice).setAltezzaRiga(riga, 40);
        ++riga;
      }
      for (int c = 0; c <= ultima; ++c) {
        const QLatin1String campo(colonne[c].campo);
        const bool decimale = campo == QLatin1String("ETTARI") || campo == QLatin1String("RENDITA") || campo == QLatin1String("VALORE");
        QString testo = valoreCella(r, colonne[c].campo, visura, false);
        // The land's surface in square metres: a practice keeps hectares, an extract
        // the digits of its consistency.
        if (registroTerreni && campo == QLatin1String("ETTARI") && !visura) testo = shared::NumeroInTestoNonZero(r.ettari * 10000);
        const int formato = decimale ? (registroTerreni && campo == QLatin1String("ETTARI") ? 3 : 4)
                                     : campo == QLatin1String("PROGRESSIVO") ? 1 : 0;
        if (!decimale && testo.isEmpty() && !registroTerreni) testo = QStringLiteral(" ");
        cella(riga, c, testo, colonne[c].allineamento, 8, shared::SfondoNessuno, formato, 0, true);
      }
      ++riga;
    }
    // A size of 35 gives a column width of 5.
    for (int c = 0; c <= ultima; ++c) libro.foglio(indice).setLarghezzaColonna(c, colonne[c].dimensione / 7.0);
  }
}

bool ScriviDocumentoImmobili(const QVector<RigaEsportata>& righe, shared::SuperficieTesto& s) {
  if (!shared::ImpostaPaginaA4TX(s, false)) return false;
  s.svuota();
  const text::PageSetup& pagina = s.documento.page;
  const int larghezza = pagina.width - pagina.left - pagina.right;
  QTextCharFormat normale;
  normale.setFontFamilies({QStringLiteral("Arial")});
  normale.setFontPointSize(11);
  s.cursore.mergeCharFormat(normale);
  // Table ids continue from the last one in the document, and each new id is used both to insert
  // the table and to address its cells.
  int tabella = s.documento.lastTableId();
  bool fabbricati = false;
  QString gruppo;
  for (int i = 0; i < righe.size(); ++i) {
    const RigaEsportata& r = righe[i];
    const bool terreno = r.catasto == QLatin1String("CT");
    if (terreno && fabbricati) {
      // Land after buildings starts a page of its own.
      s.cursore.movePosition(QTextCursor::End);
      shared::InserisciTestoTX(s, QStringLiteral("\f"), s.cursore.position());
      // Cleared so that the land rows that follow add no further page break.
      fabbricati = false;
    }
    if (!terreno) fabbricati = true;
    const QString chiave = r.catasto + QLatin1Char('|') + r.comune;
    // The whole group is written at its first row, so its other rows are skipped here. The key
    // holds at least the separator, so it never equals the initial empty string and the first row
    // always opens a group.
    if (chiave == gruppo) continue;
    gruppo = chiave;
    const QVector<Colonna>& colonne = terreno ? kTerreni : kFabbricati;
    int quante = 0;
    // Counts the unbroken run of rows with this key; rows out of order would split a municipality
    // over several tables.
    for (int j = i; j < righe.size() && righe[j].catasto + QLatin1Char('|') + righe[j].comune == chiave; ++j) ++quante;
    s.cursore.movePosition(QTextCursor::End);
    QTextBlockFormat centrato;
    centrato.setAlignment(Qt::AlignCenter);
    s.cursore.insertBlock(centrato);
    QTextCharFormat grassetto = normale;
    grassetto.setFontWeight(QFont::Bold);
    s.cursore.insertText(QStringLiteral("COMUNE DI ") + r.comune +
                             (terreno ? QStringLiteral(" (CATASTO TERRENI)") : QStringLiteral(" (CATASTO FABBRICATI)")),
                         grassetto);
    QTextBlockFormat giustificato;
    giustificato.setAlignment(Qt::AlignJustify);
    s.cursore.insertBlock(giustificato);
    // Ends the bold of the title; the two blocks around this line leave an empty paragraph before
    // the table.
    s.cursore.setCharFormat(normale);
    s.cursore.insertBlock(giustificato);
    s.documento.insertTable(s.cursore, quante + 1, int(colonne.size()), ++tabella);
    for (int c = 0; c < colonne.size(); ++c) {
      // The multiplication comes first because these are integers: 35 / 870 alone would be 0,
      // while a text width of 8700 gives 350.
      shared::ImpostaBordiColonnaTX(s, tabella, c + 1, larghezza * colonne[c].dimensione / 870, 15, 1);
      shared::ScriviCellaTabellaTX(s, tabella, 1, c + 1, 2, 15, 1, QLatin1String(colonne[c].titolo));
    }
    // Table rows count from 1 and the captions take the first, so the group's first property goes
    // in row 2.
    for (int k = 0; k < quante; ++k)
      for (int c = 0; c < colonne.size(); ++c)
        shared::ScriviCellaTabellaTX(s, tabella, k + 2, c + 1, colonne[c].allineamentoTesto, 15, 1,
                                     valoreCella(righe[i + k], colonne[c].campo, false, true));
  }
  return true;
}

// Type 1 writes the workbook and any other type the document. Returns the path of the file written
// and opened, or an empty string when no file was produced.
QString EseguiEsportaImmobiliExcelWord(db::Table& sorgente, bool visura, int tipo) {
  db::Session* s = shared::SessioneDati();
  if (!s) return {};
  // An edit still pending in the source is posted first, so that the export includes it.
  if (sorgente.isActive() && sorgente.state() != db::DataSetState::Browse) sorgente.post();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A local object restores the cursor on every return below, early ones included.
  struct Cursore {
    ~Cursore() { QApplication::restoreOverrideCursor(); }
  } ripristino;
  QVector<RigaEsportata> righe;
  QString errore;
  const bool letto = RigheEsportazioneImmobili(*s, sorgente, visura, &righe, &errore);
  // Dropped whether or not the reading succeeded; the writers work on the vector alone.
  s->dropMemoryTable(kTabella);
  if (!letto) {
    shared::MessaggioErrore(QStringLiteral("Impossibile preparare l'elenco degli immobili"), errore);
    return {};
  }
  const QString base = shared::TempPath + QStringLiteral("/Brogliaccio immobili");
  QString file;
  bool ok = false;
  if (tipo == 1) {
    sheet::LibroXlsx libro;
    ScriviCartellaImmobili(righe, visura, libro);
    file = shared::NomeDocumentoUscita(base, QStringLiteral("XLSX"), shared::DocumentoEsistente::Sovrascrivi);
    if (file.isEmpty()) return {};
    ok = libro.salva(file, &errore);
    if (!ok) shared::MessaggioErrore(QStringLiteral("Non è stato possibile scrivere l'elenco degli immobili"), errore);
  } else {
    shared::SuperficieTesto documento;
    if (!ScriviDocumentoImmobili(righe, documento)) return {};
    file = shared::NomeDocumentoUscita(base, QStringLiteral("DOC"), shared::DocumentoEsistente::Sovrascrivi);
    if (file.isEmpty()) return {};
    shared::RecordPagina record;
    ok = shared::SalvaDocumentoTX(file, 0, nullptr, record, false, documento);
  }
  if (!ok) return {};
  shared::ApriFile(file);
  return file;
}

}  // namespace practices
