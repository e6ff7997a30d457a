/*
 * Compiles an XSD with libxml2 and checks documents against the result. carica drops what was
 * loaded, looks for a catalog, then parses with its own loader installed in libxml2, so that
 * imports pass through that catalog. It leaves a schema and one validation context, which later
 * calls of valida reuse; validaFile reads a file into a Documento and hands it to valida. The
 * loader and the catalog pointer are global state, in force for the length of the parse.
 */
#include "platform/xml/Schema.h"

#include "platform/xml/Documento.h"
#include "platform/xml/Libxml.h"

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <QDir>
#include <QFileInfo>

namespace xml {

namespace {

// The catalog in force while a schema compiles; the loader below reads it.
xmlCatalogPtr catalogoInUso = nullptr;

// Imports and includes of the schema: mapped through the catalog, then loaded by
// libxml2's no-network loader, which refuses any http or ftp address.
xmlParserInputPtr caricaRisorsaLocale(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
  // A catalog can list an address as a URI or as a system identifier, so both are tried. The
  // mapped address still goes through the no-network loader, and the string belongs to this
  // function, hence the xmlFree.
  if (catalogoInUso && url) {
    xmlChar* locale = xmlACatalogResolveURI(catalogoInUso, reinterpret_cast<const xmlChar*>(url));
    if (!locale) locale = xmlACatalogResolveSystem(catalogoInUso, reinterpret_cast<const xmlChar*>(url));
    if (locale) {
      xmlParserInputPtr r = xmlNoNetExternalEntityLoader(reinterpret_cast<const char*>(locale), id, ctxt);
      xmlFree(locale);
      return r;
    }
  }
  return xmlNoNetExternalEntityLoader(url, id, ctxt);
}

// Scope guard around the parse. The loader callback has no user pointer, so the catalog travels in
// the global. Guards must not nest: the destructor resets the catalog to null, not to an earlier
// value.
class CaricatoreLocale {
 public:
  explicit CaricatoreLocale(xmlCatalogPtr catalogo) : precedente_(xmlGetExternalEntityLoader()) {
    catalogoInUso = catalogo;
    xmlSetExternalEntityLoader(&caricaRisorsaLocale);
  }
  ~CaricatoreLocale() {
    xmlSetExternalEntityLoader(precedente_);
    catalogoInUso = nullptr;
  }
  CaricatoreLocale(const CaricatoreLocale&) = delete;
  CaricatoreLocale& operator=(const CaricatoreLocale&) = delete;

 private:
  xmlExternalEntityLoader precedente_;
};

QString righe(const QList<ErroreXml>& errori) {
  QStringList r;
  for (const ErroreXml& e : errori) r << e.testo();
  return r.join(QLatin1Char('\n'));
}

}  // namespace

struct Schema::Impl {
  QString file;
  xmlSchemaPtr schema = nullptr;
  xmlSchemaValidCtxtPtr validazione = nullptr;
  // The installation's size limit for a file to validate, read with the schema: a
  // batch of a thousand files would otherwise read the settings file a thousand times.
  qint64 dimensioneMassima = 0;

  // The context refers to the schema, so it is freed first. The pointers are cleared because
  // carica calls this on a live object and the destructor calls it again.
  void libera() {
    if (validazione) xmlSchemaFreeValidCtxt(validazione);
    if (schema) xmlSchemaFree(schema);
    validazione = nullptr;
    schema = nullptr;
  }
  ~Impl() { libera(); }
};

Schema::Schema() : d(std::make_unique<Impl>()) {}
// After a move the source has no Impl, so it may only be destroyed or assigned to.
Schema::~Schema() = default;
Schema::Schema(Schema&&) noexcept = default;
Schema& Schema::operator=(Schema&&) noexcept = default;

bool Schema::carica(const QString& fileXsd, QString* errore, const QString& catalogo) {
  // The old schema goes before the new one is tried: after a failure caricato() is false, while
  // file() already gives the new path.
  d->libera();
  d->file = fileXsd;
  if (!QFileInfo::exists(fileXsd)) {
    if (errore) *errore = QStringLiteral("Lo schema %1 non esiste").arg(fileXsd);
    return false;
  }
  QString fileCatalogo = catalogo;
  if (fileCatalogo.isEmpty()) {
    const QString accanto = QFileInfo(fileXsd).dir().filePath(QStringLiteral("catalog.xml"));
    if (QFileInfo::exists(accanto)) fileCatalogo = accanto;
  }
  xmlCatalogPtr cat = fileCatalogo.isEmpty() ? nullptr : xmlLoadACatalog(QFile::encodeName(fileCatalogo).constData());
  // Having no catalog is fine, but one that was given or found must load, or the schema is
  // refused.
  if (!fileCatalogo.isEmpty() && !cat) {
    if (errore) *errore = QStringLiteral("Il catalogo XML %1 non è leggibile").arg(fileCatalogo);
    return false;
  }

  interno::RaccoltaErrori raccolta;
  {
    // The inner scope puts the previous loader back and clears catalogoInUso before the catalog is
    // freed below.
    CaricatoreLocale caricatore(cat);
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(QFile::encodeName(fileXsd).constData());
    xmlSchemaSetParserStructuredErrors(pctxt, &interno::RaccoltaErrori::raccogli, &raccolta);
    d->schema = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
  }
  if (cat) xmlFreeCatalog(cat);
  if (!d->schema) {
    if (errore)
      *errore = QStringLiteral("Impossibile leggere lo schema %1").arg(QFileInfo(fileXsd).fileName()) +
                (raccolta.errori.isEmpty() ? QString() : QStringLiteral(":\n") + righe(raccolta.errori));
    return false;
  }
  d->validazione = xmlSchemaNewValidCtxt(d->schema);
  d->dimensioneMassima = Documento::dimensioneMassimaFile();
  return d->validazione != nullptr;
}

bool Schema::caricato() const { return d->validazione != nullptr; }
const QString& Schema::file() const { return d->file; }

bool Schema::valida(const Documento& documento, QList<ErroreXml>* errori) const {
  if (!d->validazione || !documento.valido()) {
    if (errori) errori->append(ErroreXml{{}, 0, 0, QStringLiteral("Schema o documento non disponibile")});
    return false;
  }
  interno::RaccoltaErrori raccolta;
  xmlSchemaSetValidStructuredErrors(d->validazione, &interno::RaccoltaErrori::raccogli, &raccolta);
  const int esito = xmlSchemaValidateDoc(d->validazione, documento.handle());
  // The context outlives this call and raccolta does not, so the handler must be detached.
  xmlSchemaSetValidStructuredErrors(d->validazione, nullptr, nullptr);
  if (errori) *errori += raccolta.errori;
  // A negative result is an internal error and may come without a message; this entry keeps the
  // caller from getting false with nothing to show.
  if (esito != 0 && errori && raccolta.errori.isEmpty())
    errori->append(ErroreXml{{}, 0, 0, QStringLiteral("Validazione non riuscita (errore interno %1)").arg(esito)});
  return esito == 0;
}

bool Schema::validaFile(const QString& percorso, QList<ErroreXml>* errori) const {
  Documento doc;
  QString errore;
  if (!doc.caricaFile(percorso, &errore, d->dimensioneMassima > 0 ? d->dimensioneMassima : Documento::dimensioneMassimaFile())) {
    if (errori) errori->append(ErroreXml{percorso, 0, 0, errore});
    return false;
  }
  return valida(doc, errori);
}

}  // namespace xml
