/*
 * Opens an .xlsx package, lets the caller read and edit its cells, rows and pictures, and writes
 * it back. apri loads each zip entry into memory as bytes and parses the sheets, shared strings
 * and styles; the cell methods then work directly on the XML tree of the current sheet, with rows
 * and columns counted from 0. Edits mark a sheet or the styles as changed, and salva turns just
 * those trees back into bytes, so parts this code does not understand pass through as they were.
 * Pictures are the exception: aggiungiImmagine writes its parts into the package at once. Cell and
 * row methods need a successful apri first.
 */
#include "platform/sheet/CartellaXlsx.h"

#include "platform/file/FileSicuro.h"

#include <QHash>
#include <QFile>
#include <QLocale>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <map>
#include <zip.h>

namespace sheet {

namespace {

const char* const NsRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const NsPkgRel = "http://schemas.openxmlformats.org/package/2006/relationships";
const char* const TipoDrawing = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
const char* const TipoImmagine = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// Owns a libxml2 document and frees it once. It can be moved but not copied, since two owners
// would free the same tree; node pointers taken from it are valid while it lives.
struct DocXml {
  xmlDocPtr doc = nullptr;
  DocXml() = default;
  explicit DocXml(xmlDocPtr d) : doc(d) {}
  DocXml(DocXml&& o) noexcept : doc(o.doc) { o.doc = nullptr; }
  DocXml& operator=(DocXml&& o) noexcept {
    // The swap hands the old document to the temporary on the right, whose destructor frees it.
    std::swap(doc, o.doc);
    return *this;
  }
  ~DocXml() {
    if (doc) xmlFreeDoc(doc);
  }
  xmlNodePtr radice() const { return doc ? xmlDocGetRootElement(doc) : nullptr; }
};

// Workbook parts are outside input: no network, no DTD, no entity expansion.
DocXml analizza(const QByteArray& byte) {
  // Text that cannot be parsed gives an empty DocXml, not an error, so callers test radice()
  // before using it.
  return DocXml(xmlReadMemory(byte.constData(), int(byte.size()), "parte.xml", nullptr,
                              XML_PARSE_NONET));
}

QByteArray serializza(const DocXml& d) {
  xmlChar* buf = nullptr;
  int n = 0;
  xmlDocDumpMemoryEnc(d.doc, &buf, &n, "UTF-8");
  QByteArray r(reinterpret_cast<const char*>(buf), n);
  xmlFree(buf);
  return r;
}

// Compares the local name and ignores the namespace, so a part that writes its elements with a
// prefix is read like one that does not.
bool nome(xmlNodePtr n, const char* locale) {
  return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, X(locale)) == 0;
}

xmlNodePtr figlio(xmlNodePtr n, const char* locale) {
  if (!n) return nullptr;
  for (xmlNodePtr c = n->children; c; c = c->next)
    if (nome(c, locale)) return c;
  return nullptr;
}

// The result is a list made beforehand, so a caller can remove the nodes it is going through, as
// eliminaRiga does, without losing its place.
QVector<xmlNodePtr> figli(xmlNodePtr n, const char* locale) {
  QVector<xmlNodePtr> r;
  if (!n) return r;
  for (xmlNodePtr c = n->children; c; c = c->next)
    if (nome(c, locale)) r << c;
  return r;
}

QString attr(xmlNodePtr n, const char* a) {
  if (!n) return {};
  xmlChar* v = xmlGetProp(n, X(a));
  if (!v) return {};
  const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

QString attrNs(xmlNodePtr n, const char* a, const char* ns) {
  xmlChar* v = xmlGetNsProp(n, X(a), X(ns));
  // If the attribute is not in the expected namespace, one of the same name is accepted whatever
  // its namespace, so a relationship id under another namespace address is still found.
  if (!v) return attr(n, a);
  const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

void setAttr(xmlNodePtr n, const char* a, const QString& v) { xmlSetProp(n, X(a), X(v.toUtf8().constData())); }

QString testoNodo(xmlNodePtr n) {
  if (!n) return {};
  xmlChar* v = xmlNodeGetContent(n);
  const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

// The text of a shared or inline string: plain or made of rich runs, phonetic runs left out.
QString testoStringa(xmlNodePtr si) {
  QString s;
  for (xmlNodePtr c = si ? si->children : nullptr; c; c = c->next) {
    if (nome(c, "t")) s += testoNodo(c);
    if (nome(c, "r")) s += testoNodo(figlio(c, "t"));
  }
  return s;
}

xmlNodePtr nuovoFiglio(xmlNodePtr genitore, const char* locale) {
  // The child takes its parent's namespace; without it the element would be written outside the
  // sheet's vocabulary.
  return xmlNewChild(genitore, genitore->ns, X(locale), nullptr);
}

void rimuovi(xmlNodePtr n) {
  if (!n) return;
  xmlUnlinkNode(n);
  xmlFreeNode(n);
}

QColor colore(xmlNodePtr c) {
  const QString rgb = attr(c, "rgb");
  // Eight digits carry the opacity first, which is dropped: "FFFF0000" becomes "#FF0000". Colours
  // given by theme or index have no rgb attribute and come back as an invalid QColor.
  if (rgb.size() == 8) return QColor(QLatin1Char('#') + rgb.mid(2));
  if (rgb.size() == 6) return QColor(QLatin1Char('#') + rgb);
  return {};
}

// The position of a name is the StileBordo value it stands for, so "double" gives 6; the two
// orders must be kept together. The empty first entry holds the place of "no border", and the
// search skips it.
const char* const NomiBordo[] = {"",           "thin",         "medium",          "dashed",        "dotted",
                                 "thick",      "double",       "hair",            "mediumDashed",  "dashDot",
                                 "mediumDashDot", "dashDotDot", "mediumDashDotDot", "slantDashDot"};

StileBordo stileBordo(xmlNodePtr lato) {
  const QString s = attr(lato, "style");
  for (int i = 1; i < int(std::size(NomiBordo)); ++i)
    if (s == QLatin1String(NomiBordo[i])) return StileBordo(i);
  return StileBordo::Nessuno;
}

QString percorsoRelazioni(const QString& parte) {
  const int barra = int(parte.lastIndexOf(QLatin1Char('/')));
  // "xl/worksheets/sheet1.xml" has its relationships in "xl/worksheets/_rels/sheet1.xml.rels".
  return parte.left(barra + 1) + QStringLiteral("_rels/") + parte.mid(barra + 1) + QStringLiteral(".rels");
}

// A relationship target resolved against the folder of the part that names it.
QString risolvi(const QString& parte, const QString& bersaglio) {
  // A leading slash means the root of the package, where entry names have no slash. Otherwise
  // "../drawings/drawing1.xml" named by "xl/worksheets/sheet1.xml" drops the file name, goes up
  // one folder and gives "xl/drawings/drawing1.xml".
  if (bersaglio.startsWith(QLatin1Char('/'))) return bersaglio.mid(1);
  QStringList pezzi = parte.split(QLatin1Char('/'));
  pezzi.removeLast();
  for (const QString& p : bersaglio.split(QLatin1Char('/'))) {
    if (p == QLatin1String("..")) {
      // A path that climbs above the root stays at the root.
      if (!pezzi.isEmpty()) pezzi.removeLast();
    } else if (p != QLatin1String(".")) {
      pezzi << p;
    }
  }
  return pezzi.join(QLatin1Char('/'));
}

QString relativo(const QString& daParte, const QString& parte) {
  // Parts here sit in sibling folders of xl/: "../media/x.jpeg" and the like.
  const QString cartella = daParte.left(daParte.lastIndexOf(QLatin1Char('/')) + 1);
  if (parte.startsWith(cartella)) return parte.mid(cartella.size());
  // Cuts the first folder off the target and goes up one level, so "xl/media/image1.jpeg" becomes
  // "../media/image1.jpeg". This is right only when the naming part sits exactly one folder below
  // xl/.
  return QStringLiteral("../") + parte.mid(parte.indexOf(QLatin1Char('/')) + 1);
}

// A part's relationships as they are, or an empty list when it has none yet.
DocXml relazioni(const QByteArray* parte) {
  DocXml r = parte ? analizza(*parte) : DocXml();
  // A part that is absent and one that does not parse are treated alike: both lead to the new list
  // below.
  if (r.radice()) return r;
  r = DocXml(xmlNewDoc(X("1.0")));
  xmlNodePtr radice = xmlNewDocNode(r.doc, nullptr, X("Relationships"), nullptr);
  xmlSetNs(radice, xmlNewNs(radice, X(NsPkgRel), nullptr));
  xmlDocSetRootElement(r.doc, radice);
  return r;
}

// One sheet with its tree. The row index points into that tree, so code that frees or renumbers a
// row must clear righeIndicizzate in the same step; replacing a cell inside a row does not disturb
// it.
struct Foglio {
  QString nome;
  QString parte;  // "xl/worksheets/sheet1.xml"
  DocXml xml;
  bool modificato = false;
  // The rows by number, made at the first look-up: a long sheet is not walked for
  // every cell. Renumbering or removing rows drops it.
  QHash<int, xmlNodePtr> righe;
  bool righeIndicizzate = false;
};

}  // namespace

// The whole state of an open workbook. voci holds the bytes that salva writes, while the trees in
// fogli and stili hold the edits, which reach voci only when saved. corrente is an index into
// fogli.
struct CartellaXlsx::Dati {
  std::vector<std::pair<QString, QByteArray>> voci;  // the package, in its order
  std::vector<Foglio> fogli;
  int corrente = 0;
  QStringList stringhe;
  DocXml stili;
  QString parteStili;
  bool stiliModificati = false;
  std::map<std::pair<int, int>, int> xfNumerici;  // (xf, format) -> new xf

  // The pointer goes into the vector: adding an entry with scriviVoce can move them all, so it
  // must be used before the next write and not kept.
  QByteArray* voce(const QString& n) {
    for (auto& [k, v] : voci)
      if (k == n) return &v;
    return nullptr;
  }
  void scriviVoce(const QString& n, const QByteArray& b) {
    if (QByteArray* v = voce(n))
      *v = b;
    else
      voci.emplace_back(n, b);
  }
  // There must be at least one sheet; apri fails on a workbook without any, which is what makes
  // this index valid afterwards.
  Foglio& foglio() { return fogli[size_t(corrente)]; }
  const Foglio& foglio() const { return fogli[size_t(corrente)]; }
  xmlNodePtr dati() const { return figlio(foglio().xml.radice(), "sheetData"); }

  // Finds a row by its number from 0, while the file counts from 1. Const readers such as valore
  // also come through here and may build the index, so two threads cannot read the same workbook
  // without a lock.
  xmlNodePtr riga(int r, bool crea) {
    xmlNodePtr sd = dati();
    if (!sd) return nullptr;
    Foglio& f = foglio();
    if (!f.righeIndicizzate) {
      f.righe.clear();
      for (xmlNodePtr n = sd->children; n; n = n->next)
        if (nome(n, "row")) f.righe.insert(attr(n, "r").toInt() - 1, n);
      f.righeIndicizzate = true;
    }
    if (const auto it = f.righe.constFind(r); it != f.righe.constEnd()) return it.value();
    if (!crea) return nullptr;
    // The rows of a sheet must stand in rising order, so a new one goes before the first with a
    // higher number: asked for index 2 between rows "1" and "5", it makes row "3" just before "5".
    // With no higher row it goes last.
    xmlNodePtr dopo = nullptr;
    for (xmlNodePtr n = sd->children; n; n = n->next) {
      if (!nome(n, "row")) continue;
      const int numero = attr(n, "r").toInt() - 1;
      if (numero == r) return n;
      if (numero > r) {
        dopo = n;
        break;
      }
    }
    xmlNodePtr nuova = inserisci(sd, dopo, "row", QString::number(r + 1));
    // The index is kept up to date here, so adding a row does not force it to be built again.
    f.righe.insert(r, nuova);
    return nuova;
  }

  // A new element with its reference, before `dopo` (or last), keeping the sheet's order.
  xmlNodePtr inserisci(xmlNodePtr genitore, xmlNodePtr dopo, const char* elemento, const QString& rif) {
    // The node is made in the parent's namespace, and the sheet is marked as changed even if the
    // caller writes nothing else into it.
    xmlNodePtr nuova = xmlNewDocNode(foglio().xml.doc, genitore->ns, X(elemento), nullptr);
    setAttr(nuova, "r", rif);
    if (dopo)
      xmlAddPrevSibling(dopo, nuova);
    else
      xmlAddChild(genitore, nuova);
    foglio().modificato = true;
    return nuova;
  }

  // Looks along the row in order and stops at the first cell past the wanted column, which is also
  // where a new one has to go. With crea false nothing is added and a missing row or cell gives
  // null.
  xmlNodePtr cella(int r, int c, bool crea) {
    xmlNodePtr rg = riga(r, crea);
    if (!rg) return nullptr;
    xmlNodePtr dopo = nullptr;
    int col = -1;
    for (xmlNodePtr n = rg->children; n; n = n->next) {
      if (!nome(n, "c")) continue;
      int rr = 0, cc = 0;
      const QString rif = attr(n, "r");
      if (rif.isEmpty() || !leggiRiferimento(rif, &rr, &cc))
        cc = col + 1;  // cells may leave their reference out: they follow the previous one
      col = cc;
      if (cc == c) return n;
      if (cc > c) {
        dopo = n;
        break;
      }
    }
    return crea ? inserisci(rg, dopo, "c", riferimento(r, c)) : nullptr;
  }

  // A cell's "s" attribute is a position in this list, so entries may be added at the end but not
  // removed or moved.
  xmlNodePtr xf(int indice) const {
    const QVector<xmlNodePtr> xfs = figli(figlio(stili.radice(), "cellXfs"), "xf");
    return indice >= 0 && indice < xfs.size() ? xfs[indice] : nullptr;
  }
};

CartellaXlsx::CartellaXlsx() : d(std::make_unique<Dati>()) {}
CartellaXlsx::~CartellaXlsx() = default;

QString CartellaXlsx::riferimento(int riga, int colonna) {
  QString lettere;
  // Letters count in base 26 without a zero, hence the minus one at each step. Column 27 starts as
  // 28: 27 % 26 = 1 gives B, then 27 / 26 = 1 gives A, so the result is "AB".
  for (int c = colonna + 1; c > 0; c = (c - 1) / 26) lettere.prepend(QChar(u'A' + (c - 1) % 26));
  return lettere + QString::number(riga + 1);
}

bool CartellaXlsx::leggiRiferimento(const QString& rif, int* riga, int* colonna) {
  int c = 0, i = 0;
  while (i < rif.size() && rif.at(i).isLetter()) {
    // The inverse of riferimento: "AB12" gives 1 * 26 + 2 = 28, so column 27 and row 11. Small
    // letters are accepted.
    c = c * 26 + (rif.at(i).toUpper().unicode() - u'A' + 1);
    ++i;
  }
  bool ok = false;
  const int r = rif.mid(i).toInt(&ok);
  // Refuses text without letters in front, such as "$A$1", without a number or with row 0. The
  // outputs are not written then, so callers must test the result before using them.
  if (i == 0 || !ok || r < 1) return false;
  *riga = r - 1;
  *colonna = c - 1;
  return true;
}

bool CartellaXlsx::apri(const QString& file, QString* errore) {
  // The previous workbook is dropped before the new one is read, so after a failure the object is
  // empty and not still on the old file.
  d = std::make_unique<Dati>();
  auto fallisci = [&](const QString& motivo) {
    if (errore) *errore = QStringLiteral("Impossibile aprire il foglio di calcolo %1: %2").arg(file, motivo);
    d = std::make_unique<Dati>();
    return false;
  };
  int codice = 0;
  zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &codice);
  if (!z) return fallisci(QStringLiteral("non è un file di Excel (.xlsx)"));
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0) continue;
    // The buffer is not cleared because a full read overwrites it, and a short read makes the
    // whole opening fail.
    QByteArray b(qsizetype(st.size), Qt::Uninitialized);
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
    if (!f || zip_fread(f, b.data(), st.size) != zip_int64_t(st.size)) {
      if (f) zip_fclose(f);
      zip_close(z);
      return fallisci(QStringLiteral("archivio danneggiato"));
    }
    zip_fclose(f);
    d->voci.emplace_back(QString::fromUtf8(st.name), b);
  }
  zip_close(z);

  const QByteArray* wb = d->voce(QStringLiteral("xl/workbook.xml"));
  const QByteArray* wbRel = d->voce(QStringLiteral("xl/_rels/workbook.xml.rels"));
  if (!wb || !wbRel) return fallisci(QStringLiteral("manca la cartella di lavoro"));
  DocXml w = analizza(*wb), rel = analizza(*wbRel);
  if (!w.radice() || !rel.radice()) return fallisci(QStringLiteral("cartella di lavoro illeggibile"));
  std::map<QString, QString> bersagli;
  QString parteStringhe, parteStili;
  for (xmlNodePtr r : figli(rel.radice(), "Relationship")) {
    const QString tipo = attr(r, "Type");
    // Targets are written relative to the workbook part; resolving them here gives names that can
    // be compared with the zip entries.
    const QString bersaglio = risolvi(QStringLiteral("xl/workbook.xml"), attr(r, "Target"));
    bersagli[attr(r, "Id")] = bersaglio;
    if (tipo.endsWith(QLatin1String("/sharedStrings"))) parteStringhe = bersaglio;
    if (tipo.endsWith(QLatin1String("/styles"))) parteStili = bersaglio;
  }
  for (xmlNodePtr s : figli(figlio(w.radice(), "sheets"), "sheet")) {
    // A sheet leads to its part in two steps: its relationship id gives the target, and the target
    // gives the bytes. One whose part is not in the package is skipped, so sheet indexes count
    // just those loaded.
    const QString parte = bersagli[attrNs(s, "id", NsRel)];
    const QByteArray* b = d->voce(parte);
    if (!b) continue;
    Foglio f;
    f.nome = attr(s, "name");
    f.parte = parte;
    f.xml = analizza(*b);
    // A part that is there but has no sheetData stops the opening: the cell methods count on
    // finding it in each loaded sheet.
    if (!f.xml.radice() || !figlio(f.xml.radice(), "sheetData")) return fallisci(QStringLiteral("foglio illeggibile"));
    d->fogli.push_back(std::move(f));
  }
  if (d->fogli.empty()) return fallisci(QStringLiteral("nessun foglio"));
  // Shared strings may be missing, as in a workbook with numbers alone. Styles may not, since
  // formato and setFormatoNumerico work on them.
  if (const QByteArray* b = d->voce(parteStringhe)) {
    DocXml sst = analizza(*b);
    for (xmlNodePtr si : figli(sst.radice(), "si")) d->stringhe << testoStringa(si);
  }
  if (const QByteArray* b = d->voce(parteStili)) d->stili = analizza(*b);
  if (!d->stili.radice()) return fallisci(QStringLiteral("stili illeggibili"));
  d->parteStili = parteStili;
  return true;
}

int CartellaXlsx::numeroFogli() const { return int(d->fogli.size()); }
QString CartellaXlsx::nomeFoglio(int i) const { return i >= 0 && i < numeroFogli() ? d->fogli[size_t(i)].nome : QString(); }
bool CartellaXlsx::setFoglioCorrente(int i) {
  if (i < 0 || i >= numeroFogli()) return false;
  d->corrente = i;
  return true;
}

// Gives -1 when no row holds a cell. An empty cell that carries just a format counts, while a row
// with a height and no cells does not.
int CartellaXlsx::ultimaRiga() const {
  int u = -1;
  for (xmlNodePtr r : figli(d->dati(), "row"))
    if (!figli(r, "c").isEmpty()) u = std::max(u, attr(r, "r").toInt() - 1);
  return u;
}

int CartellaXlsx::ultimaColonna() const {
  int u = -1;
  for (xmlNodePtr r : figli(d->dati(), "row"))
    for (xmlNodePtr c : figli(r, "c")) {
      int rr, cc;
      if (leggiRiferimento(attr(c, "r"), &rr, &cc)) u = std::max(u, cc);
    }
  return u;
}

// A missing cell gives an invalid QVariant, and an empty string cell gives an empty string, so the
// two can be told apart. For a formula this is the result last stored in the file; nothing is
// calculated here.
QVariant CartellaXlsx::valore(int riga, int colonna) const {
  xmlNodePtr c = d->cella(riga, colonna, false);
  if (!c) return {};
  const QString t = attr(c, "t");
  if (t == QLatin1String("inlineStr")) return testoStringa(figlio(c, "is"));
  xmlNodePtr v = figlio(c, "v");
  if (!v) return {};
  const QString s = testoNodo(v);
  // The cell holds a position in the shared strings; one outside the list gives an empty string.
  if (t == QLatin1String("s")) return d->stringhe.value(s.toInt());
  if (t == QLatin1String("str") || t == QLatin1String("e")) return s;
  if (t == QLatin1String("b")) return s == QLatin1String("1");
  bool ok = false;
  // What is left is a number. Dates are numbers too and come back as such: only the cell's format
  // tells them apart.
  const double x = s.toDouble(&ok);
  return ok ? QVariant(x) : QVariant(s);
}

bool CartellaXlsx::formula(int riga, int colonna) const { return figlio(d->cella(riga, colonna, false), "f"); }

QString CartellaXlsx::testoFormula(int riga, int colonna) const {
  return testoNodo(figlio(d->cella(riga, colonna, false), "f"));
}

QString CartellaXlsx::testo(int riga, int colonna) const {
  const QVariant v = valore(riga, colonna);
  if (v.typeId() == QMetaType::Double) {
    // Italian form without thousands separators, so 1234.5 reads "1234,5". Fifteen digits hide the
    // noise of binary fractions: 0.1 + 0.2 shows as "0,3".
    QLocale it(QLocale::Italian, QLocale::Italy);
    it.setNumberOptions(QLocale::OmitGroupSeparator);
    return it.toString(v.toDouble(), 'g', 15);
  }
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("VERO") : QStringLiteral("FALSO");
  return v.toString();
}

FormatoCella CartellaXlsx::formato(int riga, int colonna) const {
  FormatoCella f;
  xmlNodePtr c = d->cella(riga, colonna, false);
  // A missing cell, or one without an "s" attribute, takes style 0, the workbook's default.
  xmlNodePtr x = d->xf(c ? attr(c, "s").toInt() : 0);
  if (!x) return f;
  xmlNodePtr radice = d->stili.radice();
  const int numFmt = attr(x, "numFmtId").toInt();
  f.formatoNumerico = numFmt;
  // Only formats declared in the workbook have their code here; for a built-in one the number is
  // set and the code stays at its default.
  for (xmlNodePtr nf : figli(figlio(radice, "numFmts"), "numFmt"))
    if (attr(nf, "numFmtId").toInt() == numFmt) f.codiceFormato = attr(nf, "formatCode");
  // The xf holds positions in the lists of fonts, fills and borders. value() gives null for a
  // position outside the list, and that part of the result then keeps its defaults.
  if (xmlNodePtr font = figli(figlio(radice, "fonts"), "font").value(attr(x, "fontId").toInt())) {
    f.font = attr(figlio(font, "name"), "val");
    f.dimensione = attr(figlio(font, "sz"), "val").toDouble();
    auto acceso = [&](const char* n) {
      xmlNodePtr e = figlio(font, n);
      // The element alone switches the property on: <b/> is bold and <b val="0"/> is not.
      // Underline uses "none" for off.
      return e && attr(e, "val") != QLatin1String("0") && attr(e, "val") != QLatin1String("false") &&
             attr(e, "val") != QLatin1String("none");
    };
    f.grassetto = acceso("b");
    f.corsivo = acceso("i");
    f.sottolineato = acceso("u");
    f.barrato = acceso("strike");
    f.coloreFont = colore(figlio(font, "color"));
  }
  if (xmlNodePtr fill = figli(figlio(radice, "fills"), "fill").value(attr(x, "fillId").toInt())) {
    xmlNodePtr p = figlio(fill, "patternFill");
    // In a solid fill the colour seen is the foreground one; other patterns are left out.
    if (attr(p, "patternType") == QLatin1String("solid")) f.sfondo = colore(figlio(p, "fgColor"));
  }
  if (xmlNodePtr b = figli(figlio(radice, "borders"), "border").value(attr(x, "borderId").toInt())) {
    f.bordoAlto = stileBordo(figlio(b, "top"));
    f.bordoBasso = stileBordo(figlio(b, "bottom"));
    f.bordoSinistro = stileBordo(figlio(b, "left"));
    f.bordoDestro = stileBordo(figlio(b, "right"));
  }
  if (xmlNodePtr a = figlio(x, "alignment")) {
    const QString h = attr(a, "horizontal"), v = attr(a, "vertical");
    if (h == QLatin1String("left")) f.orizzontale = AllineamentoOrizzontale::Sinistra;
    if (h == QLatin1String("center")) f.orizzontale = AllineamentoOrizzontale::Centro;
    if (h == QLatin1String("right")) f.orizzontale = AllineamentoOrizzontale::Destra;
    if (v == QLatin1String("top")) f.verticale = AllineamentoVerticale::Alto;
    if (v == QLatin1String("center")) f.verticale = AllineamentoVerticale::Centro;
    f.aCapo = attr(a, "wrapText") == QLatin1String("1") || attr(a, "wrapText") == QLatin1String("true");
  }
  return f;
}

QVector<QRect> CartellaXlsx::unioni() const {
  QVector<QRect> r;
  for (xmlNodePtr m : figli(figlio(d->foglio().xml.radice(), "mergeCells"), "mergeCell")) {
    const QStringList p = attr(m, "ref").split(QLatin1Char(':'));
    int r1, c1, r2, c2;
    if (p.size() == 2 && leggiRiferimento(p[0], &r1, &c1) && leggiRiferimento(p[1], &r2, &c2))
      r << QRect(QPoint(c1, r1), QPoint(c2, r2));
  }
  return r;
}

// Gives 0 when the row is missing or declares no height, meaning the sheet's default applies.
double CartellaXlsx::altezzaRiga(int riga) const { return attr(d->riga(riga, false), "ht").toDouble(); }

void CartellaXlsx::setTesto(int riga, int colonna, const QString& testo) {
  xmlNodePtr c = d->cella(riga, colonna, true);
  // Takes out the old value, formula and type first, so the cell cannot end up with two contents.
  // It removes only children and an attribute, so the pointer to the cell stays good.
  svuota(riga, colonna);
  // The text is put in the cell itself, so the shared strings part, which other cells refer to by
  // position, need not change.
  setAttr(c, "t", QStringLiteral("inlineStr"));
  xmlNodePtr is = nuovoFiglio(c, "is");
  // This call escapes "&" and "<" in the text, which xmlNewChild would not do in full.
  xmlNodePtr t = xmlNewTextChild(is, is->ns, X("t"), X(testo.toUtf8().constData()));
  // Without this mark a reader may drop spaces at the start and end of the text.
  xmlNodeSetSpacePreserve(t, 1);
  d->foglio().modificato = true;
}

void CartellaXlsx::setNumero(int riga, int colonna, double numero) {
  xmlNodePtr c = d->cella(riga, colonna, true);
  svuota(riga, colonna);
  // Seventeen digits are enough to read back exactly the same double. No type attribute is set,
  // because a cell without one is a number.
  xmlNewTextChild(c, c->ns, X("v"), X(QByteArray::number(numero, 'g', 17).constData()));
  d->foglio().modificato = true;
}

void CartellaXlsx::svuota(int riga, int colonna) {
  xmlNodePtr c = d->cella(riga, colonna, false);
  if (!c) return;
  // The "s" attribute is not touched, so an emptied cell keeps its format.
  for (const char* n : {"v", "f", "is"}) rimuovi(figlio(c, n));
  xmlUnsetProp(c, X("t"));
  d->foglio().modificato = true;
}

// Formats are shared between cells, so the cell's xf is not edited but copied with the new number
// format, and the cell is moved to the copy. Other cells with the old style do not change. No
// format code is added, so the number must be one that readers already know.
void CartellaXlsx::setFormatoNumerico(int riga, int colonna, int formatoIncorporato) {
  xmlNodePtr c = d->cella(riga, colonna, true);
  const int vecchio = attr(c, "s").toInt();
  // The pair of old style and format is remembered, so a column of a thousand like cells adds one
  // xf and not a thousand.
  auto it = d->xfNumerici.find({vecchio, formatoIncorporato});
  int nuovo;
  if (it != d->xfNumerici.end()) {
    nuovo = it->second;
  } else {
    xmlNodePtr xfs = figlio(d->stili.radice(), "cellXfs");
    xmlNodePtr base = d->xf(vecchio);
    if (!xfs || !base) return;
    xmlNodePtr copia = xmlCopyNode(base, 1);
    setAttr(copia, "numFmtId", QString::number(formatoIncorporato));
    setAttr(copia, "applyNumberFormat", QStringLiteral("1"));
    xmlAddChild(xfs, copia);
    // The copy went in last, so its position is the count less one and the positions already used
    // by other cells hold.
    nuovo = int(figli(xfs, "xf").size()) - 1;
    setAttr(xfs, "count", QString::number(nuovo + 1));
    d->xfNumerici[{vecchio, formatoIncorporato}] = nuovo;
    d->stiliModificati = true;
  }
  setAttr(c, "s", QString::number(nuovo));
  d->foglio().modificato = true;
}

void CartellaXlsx::copiaCella(int riga, int colonna, int rigaDest, int colonnaDest) {
  xmlNodePtr da = d->cella(riga, colonna, false);
  xmlNodePtr a = d->cella(rigaDest, colonnaDest, true);
  // The copy is made before the destination is replaced, so copying a cell onto itself works. A
  // missing source gives a bare cell, which clears both content and format at the destination.
  xmlNodePtr copia = da ? xmlCopyNode(da, 1) : xmlNewDocNode(d->foglio().xml.doc, a->ns, X("c"), nullptr);
  // The copy still carries the source's reference and would otherwise sit in the row under the
  // wrong address. Formula text is carried over as it is.
  setAttr(copia, "r", riferimento(rigaDest, colonnaDest));
  xmlReplaceNode(a, copia);
  // xmlReplaceNode only takes the old cell out of the tree; freeing it is left to the caller.
  xmlFreeNode(a);
  d->foglio().modificato = true;
}

namespace {
void rinumeraRiga(xmlNodePtr riga, int nuova) {
  setAttr(riga, "r", QString::number(nuova + 1));
  // Each cell repeats the row number in its own reference, so the row and its cells must change
  // together: row 5 made 7 turns "C5" into "C7".
  for (xmlNodePtr c : figli(riga, "c")) {
    int r, col;
    if (CartellaXlsx::leggiRiferimento(attr(c, "r"), &r, &col)) setAttr(c, "r", CartellaXlsx::riferimento(nuova, col));
  }
}
}  // namespace

// Only moves what lies below: the gap gets no row elements until a cell or a height is written
// there. An index of -1 inserts above the first row. The elements stay in rising order because all
// those moved shift by the same amount.
void CartellaXlsx::inserisciRighe(int dopoRiga, int quante) {
  if (quante <= 0) return;
  // Cleared before renumbering, since the index would give the old numbers.
  d->foglio().righeIndicizzate = false;
  for (xmlNodePtr r : figli(d->dati(), "row")) {
    const int n = attr(r, "r").toInt() - 1;
    if (n > dopoRiga) rinumeraRiga(r, n + quante);
  }
  for (xmlNodePtr m : figli(figlio(d->foglio().xml.radice(), "mergeCells"), "mergeCell")) {
    const QStringList p = attr(m, "ref").split(QLatin1Char(':'));
    int r1, c1, r2, c2;
    if (p.size() != 2 || !leggiRiferimento(p[0], &r1, &c1) || !leggiRiferimento(p[1], &r2, &c2)) continue;
    // Inserting 2 rows after index 4 moves a block on rows 5 to 6 to rows 7 to 8, and stretches
    // one on rows 3 to 6 to rows 3 to 8.
    if (r1 > dopoRiga) r1 += quante;
    if (r2 > dopoRiga) r2 += quante;  // a block across the insertion grows
    setAttr(m, "ref", riferimento(r1, c1) + QLatin1Char(':') + riferimento(r2, c2));
  }
  d->foglio().modificato = true;
}

void CartellaXlsx::eliminaRiga(int riga) {
  // The index would otherwise keep a pointer to the row freed below.
  d->foglio().righeIndicizzate = false;
  for (xmlNodePtr r : figli(d->dati(), "row")) {
    const int n = attr(r, "r").toInt() - 1;
    if (n == riga)
      rimuovi(r);
    else if (n > riga)
      rinumeraRiga(r, n - 1);
  }
  xmlNodePtr blocchi = figlio(d->foglio().xml.radice(), "mergeCells");
  for (xmlNodePtr m : figli(blocchi, "mergeCell")) {
    const QStringList p = attr(m, "ref").split(QLatin1Char(':'));
    int r1, c1, r2, c2;
    if (p.size() != 2 || !leggiRiferimento(p[0], &r1, &c1) || !leggiRiferimento(p[1], &r2, &c2)) continue;
    // A block that lies wholly in the deleted row goes with it.
    if (r1 == riga && r2 == riga) {
      rimuovi(m);
      continue;
    }
    // The comparisons differ on purpose. With row 3 deleted, a block on 3 to 5 keeps its start,
    // now the old row 4, and ends at 4; one on 1 to 3 ends at 2; one on 5 to 7 becomes 4 to 6.
    if (r1 > riga) --r1;
    if (r2 >= riga) --r2;
    // A block shrunk to one cell joins nothing any more: "B2:B3" without row 3 would be left as
    // "B2:B2".
    if (r1 == r2 && c1 == c2) {
      rimuovi(m);
      continue;
    }
    setAttr(m, "ref", riferimento(r1, c1) + QLatin1Char(':') + riferimento(r2, c2));
  }
  if (blocchi) {
    // The list may not be written empty, so the last block takes the whole element with it;
    // otherwise the declared count follows what is left.
    const int n = int(figli(blocchi, "mergeCell").size());
    if (n == 0)
      rimuovi(blocchi);
    else
      setAttr(blocchi, "count", QString::number(n));
  }
  d->foglio().modificato = true;
}

void CartellaXlsx::setAltezzaRiga(int riga, double punti) {
  xmlNodePtr r = d->riga(riga, true);
  setAttr(r, "ht", QString::number(punti, 'g', 10));
  // Without this mark spreadsheet programs may treat the height as one they worked out themselves
  // and fit it again to the content.
  setAttr(r, "customHeight", QStringLiteral("1"));
  d->foglio().modificato = true;
}

// Follows the links from the sheet to its drawing part and counts the anchors that hold a picture;
// charts and shapes are not counted. It reads the package entries, so pictures just added are
// included before any save. A broken link on the way gives 0.
int CartellaXlsx::numeroImmagini() const {
  xmlNodePtr dr = figlio(d->foglio().xml.radice(), "drawing");
  if (!dr) return 0;
  const QString parteRel = percorsoRelazioni(d->foglio().parte);
  const QByteArray* rel = d->voce(parteRel);
  if (!rel) return 0;
  DocXml r = analizza(*rel);
  for (xmlNodePtr x : figli(r.radice(), "Relationship"))
    if (attr(x, "Id") == attrNs(dr, "id", NsRel)) {
      const QByteArray* disegno = d->voce(risolvi(d->foglio().parte, attr(x, "Target")));
      if (!disegno) return 0;
      DocXml dx = analizza(*disegno);
      int n = 0;
      for (xmlNodePtr a = dx.radice() ? dx.radice()->children : nullptr; a; a = a->next)
        if ((nome(a, "twoCellAnchor") || nome(a, "oneCellAnchor") || nome(a, "absoluteAnchor")) && figlio(a, "pic")) ++n;
      return n;
    }
  return 0;
}

namespace {

// The first "rIdN" a relationships part does not use.
QString nuovoIdRelazione(const DocXml& rels) {
  // Gaps are filled: with rId1 and rId3 in use the answer is rId2.
  int n = 1;
  QStringList usati;
  for (xmlNodePtr x : figli(rels.radice(), "Relationship")) usati << attr(x, "Id");
  while (usati.contains(QStringLiteral("rId%1").arg(n))) ++n;
  return QStringLiteral("rId%1").arg(n);
}

// The sheet's <drawing> pointing at relationship `id`, before the elements the sheet
// schema puts after it.
xmlNodePtr inserisciNodoDisegno(Foglio& f, const QString& id) {
  // <drawing> goes before the elements the sheet schema puts after it.
  xmlNsPtr nsR = xmlSearchNsByHref(f.xml.doc, f.xml.radice(), X(NsRel));
  // The id attribute must be in the relationships namespace. A declaration already on the sheet is
  // reused, whatever its prefix, and a new one is made only when there is none.
  if (!nsR) nsR = xmlNewNs(f.xml.radice(), X(NsRel), X("r"));
  xmlNodePtr nodoDisegno = xmlNewDocNode(f.xml.doc, f.xml.radice()->ns, X("drawing"), nullptr);
  xmlSetNsProp(nodoDisegno, nsR, X("id"), X(id.toUtf8().constData()));
  // The children of a worksheet have a fixed order. The search stops at the first element that
  // must come after the drawing; if there is none, the end is the right place.
  xmlNodePtr prima = nullptr;
  for (xmlNodePtr c = f.xml.radice()->children; c && !prima; c = c->next)
    for (const char* dopo : {"legacyDrawing", "legacyDrawingHF", "drawingHF", "picture", "oleObjects", "controls",
                             "webPublishItems", "tableParts", "extLst"})
      if (nome(c, dopo)) prima = c;
  if (prima)
    xmlAddPrevSibling(prima, nodoDisegno);
  else
    xmlAddChild(f.xml.radice(), nodoDisegno);
  return nodoDisegno;
}

// The content types of a new drawing part, and of JPEG pictures when not yet there.
void registraTipiDisegno(QByteArray* ct, const QString& parteDisegno) {
  DocXml t = analizza(*ct);
  if (t.radice()) {
    // An Override names one part, so each new drawing needs its own, while a Default covers all
    // the parts with one extension and is added once.
    xmlNodePtr o = xmlNewChild(t.radice(), t.radice()->ns, X("Override"), nullptr);
    setAttr(o, "PartName", QLatin1Char('/') + parteDisegno);
    setAttr(o, "ContentType", QStringLiteral("application/vnd.openxmlformats-officedocument.drawing+xml"));
    bool jpegNoto = false;
    for (xmlNodePtr x : figli(t.radice(), "Default"))
      jpegNoto = jpegNoto || attr(x, "Extension").toLower() == QLatin1String("jpeg");
    if (!jpegNoto) {
      xmlNodePtr def = xmlNewDocNode(t.doc, t.radice()->ns, X("Default"), nullptr);
      setAttr(def, "Extension", QStringLiteral("jpeg"));
      setAttr(def, "ContentType", QStringLiteral("image/jpeg"));
      // The Default goes to the front, ahead of the Overrides, in the order packages usually have.
      xmlNodePtr primo = t.radice()->children;
      if (primo)
        xmlAddPrevSibling(primo, def);
      else
        xmlAddChild(t.radice(), def);
    }
    *ct = serializza(t);
  }
}

// A picture anchored to the cells from (riga1, colonna1) to (riga2, colonna2), as the
// text of a drawing part: far clearer than building it node by node.
QString ancoraImmagine(int riga1, int colonna1, int riga2, int colonna2, int idForma, const QString& idImmagine) {
  // Positions count from 0, and the column comes before the row in each corner. The offsets are 0,
  // so the picture ends at the top left corner of the second cell and does not cover it: from row
  // 2 to row 5 it fills rows 2, 3 and 4. The outer element declares the prefixes, without which
  // the text could not be parsed alone.
  return QStringLiteral(
      "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<xdr:twoCellAnchor editAs=\"oneCell\">"
      "<xdr:from><xdr:col>%1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>%2</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"
      "<xdr:to><xdr:col>%3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>%4</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>"
      "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"%5\" name=\"Immagine %5\"/><xdr:cNvPicPr><a:picLocks noChangeAspect=\"1\"/>"
      "</xdr:cNvPicPr></xdr:nvPicPr>"
      "<xdr:blipFill><a:blip r:embed=\"%6\"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill>"
      "<xdr:spPr><a:prstGeom prst=\"roundRect\"><a:avLst/></a:prstGeom>"
      "<a:gradFill rotWithShape=\"1\"><a:gsLst><a:gs pos=\"0\"><a:srgbClr val=\"FFFFFF\"/></a:gs>"
      "<a:gs pos=\"100000\"><a:srgbClr val=\"D9D9D9\"/></a:gs></a:gsLst><a:lin ang=\"5400000\" scaled=\"0\"/></a:gradFill>"
      "<a:ln w=\"12700\"><a:solidFill><a:srgbClr val=\"808080\"><a:alpha val=\"49804\"/></a:srgbClr></a:solidFill></a:ln>"
      "</xdr:spPr></xdr:pic><xdr:clientData/></xdr:twoCellAnchor></xdr:wsDr>")
      .arg(colonna1)
      .arg(riga1)
      .arg(colonna2)
      .arg(riga2)
      .arg(idForma)
      .arg(idImmagine);
}

}  // namespace

// A picture takes a chain of parts: the sheet names a drawing, the drawing's relationships name
// the image, and an anchor in the drawing places it. The image goes in under the first free
// number, then the missing links are made, from the sheet down.
bool CartellaXlsx::aggiungiImmagine(int riga1, int colonna1, int riga2, int colonna2, const QByteArray& jpeg,
                                    QString* errore) {
  if (jpeg.isEmpty()) {
    if (errore) *errore = QStringLiteral("Immagine vuota");
    return false;
  }
  Foglio& f = d->foglio();
  // The picture itself.
  int k = 1;
  while (d->voce(QStringLiteral("xl/media/image%1.jpeg").arg(k))) ++k;
  const QString media = QStringLiteral("xl/media/image%1.jpeg").arg(k);
  d->scriviVoce(media, jpeg);

  // The sheet's drawing part: the one it has, or a new one.
  const QString relFoglio = percorsoRelazioni(f.parte);
  // Parsed even when the sheet already has a drawing, since its id has to be turned into a part
  // name here.
  DocXml rf = relazioni(d->voce(relFoglio));
  QString parteDisegno;
  xmlNodePtr nodoDisegno = figlio(f.xml.radice(), "drawing");
  if (nodoDisegno)
    for (xmlNodePtr x : figli(rf.radice(), "Relationship"))
      if (attr(x, "Id") == attrNs(nodoDisegno, "id", NsRel)) parteDisegno = risolvi(f.parte, attr(x, "Target"));
  DocXml disegno;
  if (!parteDisegno.isEmpty() && d->voce(parteDisegno)) disegno = analizza(*d->voce(parteDisegno));
  // From here a new drawing is made: a free part name, a relationship from the sheet, the element
  // in the sheet and the content types. A sheet that already has a readable drawing skips all this
  // and just gets one more anchor.
  if (!disegno.radice()) {
    int n = 1;
    while (d->voce(QStringLiteral("xl/drawings/drawing%1.xml").arg(n))) ++n;
    parteDisegno = QStringLiteral("xl/drawings/drawing%1.xml").arg(n);
    disegno = analizza(QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"/>"));
    // The id is chosen before the relationship is added, and the same one goes into the sheet's
    // element: the two must agree for the drawing to be found.
    const QString id = nuovoIdRelazione(rf);
    xmlNodePtr rel = xmlNewChild(rf.radice(), rf.radice()->ns, X("Relationship"), nullptr);
    setAttr(rel, "Id", id);
    setAttr(rel, "Type", QString::fromLatin1(TipoDrawing));
    setAttr(rel, "Target", relativo(f.parte, parteDisegno));
    nodoDisegno = inserisciNodoDisegno(f, id);
    // The content types of the new parts.
    if (QByteArray* ct = d->voce(QStringLiteral("[Content_Types].xml"))) registraTipiDisegno(ct, parteDisegno);
    d->scriviVoce(relFoglio, serializza(rf));
    // The new element is in the sheet's tree and not yet in the package; without this mark salva
    // would write the old sheet.
    f.modificato = true;
  }

  // The drawing's link to the picture.
  const QString relDisegno = percorsoRelazioni(parteDisegno);
  // The drawing has its own relationships, numbered apart from the sheet's, so the same "rId1" can
  // occur in both.
  DocXml rd = relazioni(d->voce(relDisegno));
  const QString idImmagine = nuovoIdRelazione(rd);
  xmlNodePtr relImg = xmlNewChild(rd.radice(), rd.radice()->ns, X("Relationship"), nullptr);
  setAttr(relImg, "Id", idImmagine);
  setAttr(relImg, "Type", QString::fromLatin1(TipoImmagine));
  setAttr(relImg, "Target", relativo(parteDisegno, media));
  d->scriviVoce(relDisegno, serializza(rd));

  // The anchor, built as text and grafted in: far clearer than node by node.
  int idForma = 1;
  // The shape's number is the count of nodes already in the drawing plus one, so the first picture
  // in an empty drawing gets 1.
  for (xmlNodePtr a = disegno.radice()->children; a; a = a->next) ++idForma;
  const QString ancora = ancoraImmagine(riga1, colonna1, riga2, colonna2, idForma, idImmagine);
  DocXml pezzo = analizza(ancora.toUtf8());
  if (!pezzo.radice()) {
    if (errore) *errore = QStringLiteral("Immagine non inseribile");
    return false;
  }
  // Only the anchor is taken, not the element around it, and it is copied into the drawing's
  // document because the fragment is freed when the function returns.
  xmlNodePtr copia = xmlDocCopyNode(figlio(pezzo.radice(), "twoCellAnchor"), disegno.doc, 1);
  xmlAddChild(disegno.radice(), copia);
  // The prefixes were declared on the outer element left behind; this ties the copy's names to
  // declarations in the drawing itself, so that the written part is complete.
  xmlReconciliateNs(disegno.doc, copia);
  d->scriviVoce(parteDisegno, serializza(disegno));
  return true;
}

// Builds the whole package in memory and passes it to ScriviFileSicuro only when complete, so a
// failure while packing does not touch the file on disk. The entries keep the order in which they
// were read, with new ones at the end.
bool CartellaXlsx::salva(const QString& file, QString* errore) {
  if (d->fogli.empty()) {
    if (errore) *errore = QStringLiteral("Nessun foglio di calcolo aperto");
    return false;
  }
  for (Foglio& f : d->fogli) {
    if (!f.modificato) continue;
    // The used area the sheet declares follows the edits.
    if (xmlNodePtr dim = figlio(f.xml.radice(), "dimension")) {
      // ultimaRiga and ultimaColonna look at the current sheet, so each changed sheet is made
      // current for the measure and the caller's choice is put back at once.
      const int corrente = d->corrente;
      d->corrente = int(&f - d->fogli.data());
      const int r = ultimaRiga(), c = ultimaColonna();
      d->corrente = corrente;
      // A last cell at row 9 and column 3 gives "A1:D10"; an empty sheet is declared as "A1".
      setAttr(dim, "ref", r < 0 ? QStringLiteral("A1") : QStringLiteral("A1:") + riferimento(r, c));
    }
    d->scriviVoce(f.parte, serializza(f.xml));
  }
  if (d->stiliModificati) d->scriviVoce(d->parteStili, serializza(d->stili));

  zip_error_t ze;
  zip_error_init(&ze);
  // An empty buffer that grows as the archive is written to it.
  zip_source_t* sorgente = zip_source_buffer_create(nullptr, 0, 0, &ze);
  zip_t* z = sorgente ? zip_open_from_source(sorgente, ZIP_TRUNCATE, &ze) : nullptr;
  if (!z) {
    if (sorgente) zip_source_free(sorgente);
    zip_error_fini(&ze);
    if (errore) *errore = QStringLiteral("Impossibile preparare il foglio di calcolo %1").arg(file);
    return false;
  }
  // Closing the archive releases its hold on the source; this second hold keeps the bytes alive so
  // that they can be read afterwards.
  zip_source_keep(sorgente);
  bool ok = true;
  for (const auto& [k, v] : d->voci) {
    // The source points at the entry's bytes without copying them, and they are read at zip_close:
    // voci must not change until then.
    zip_source_t* s = zip_source_buffer(z, v.constData(), zip_uint64_t(v.size()), 0);
    if (!s || zip_file_add(z, k.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      // A successful add passes the source to the archive, so it is freed here only on failure.
      if (s) zip_source_free(s);
      ok = false;
      break;
    }
  }
  // The compression and writing happen here, so most errors show up at this point. After a failed
  // close the archive is still open and has to be discarded.
  ok = ok && zip_close(z) == 0;
  if (!ok) zip_discard(z);
  QByteArray uscita;
  if (ok && zip_source_open(sorgente) == 0) {
    // Going to the end and asking the position gives the size for the buffer; the reading then
    // starts again from the beginning.
    zip_source_seek(sorgente, 0, SEEK_END);
    const zip_int64_t n = zip_source_tell(sorgente);
    zip_source_seek(sorgente, 0, SEEK_SET);
    uscita.resize(qsizetype(n));
    ok = zip_source_read(sorgente, uscita.data(), zip_uint64_t(n)) == n;
    zip_source_close(sorgente);
  }
  // Releases the hold taken with zip_source_keep, on success and on failure alike.
  zip_source_free(sorgente);
  zip_error_fini(&ze);
  // Never through a link planted at the name.
  QString motivo;
  if (!ok || !scrittura::ScriviFileSicuro(file, uscita, &motivo)) {
    if (errore) *errore = QStringLiteral("Impossibile scrivere il foglio di calcolo %1").arg(file) +
                          (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo);
    return false;
  }
  return true;
}

}  // namespace sheet
