/*
 * Loads an XSLT sheet through libxslt and applies it to a Documento, giving the result as bytes.
 * Loading comes first, and one loaded sheet can serve many transformations, each with a context of
 * its own. Messages from both stages gather in a local RaccoltaErrori, from which one is chosen
 * for the error sentence. The document loader is replaced for the whole process, while the access
 * limits are attached to each transformation.
 */
#include "platform/xml/FoglioStile.h"

#include "platform/xml/Documento.h"
#include "platform/xml/Libxml.h"

#include <libxml/parser.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <QFile>
#include <cstdarg>
#include <cstdio>
#include <QFileInfo>
#include <vector>

namespace xml {

namespace {

xsltDocLoaderFunc caricatoreOriginale = nullptr;

// Sheets and documents libxslt loads (xsl:include, document()) are read like any
// outside file: no network, no DTD, no entity substitution.
xmlDocPtr caricaSenzaRete(const xmlChar* uri, xmlDictPtr dict, int opzioni, void* ctxt, xsltLoadType tipo) {
  // libxslt passes options of its own that ask for entity substitution and DTD loading, so these
  // bits are cleared before the original loader is called.
  opzioni &= ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID);
  opzioni |= XML_PARSE_NONET;
  return caricatoreOriginale(uri, dict, opzioni, ctxt, tipo);
}

void installaCaricatore() {
  // Only the first call acts. A second would save caricaSenzaRete as the original, and the loader
  // would then call itself without end.
  if (caricatoreOriginale) return;
  caricatoreOriginale = xsltDocDefaultLoader;
  xsltSetLoaderFunc(&caricaSenzaRete);
}

// Owns the limits given to each transformation: writing files, creating directories and network
// access are forbidden. Reading local files is not limited here, so document() can still open
// them.
struct Preferenze {
  xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
  Preferenze() {
    xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(p, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
  }
  ~Preferenze() { xsltFreeSecurityPrefs(p); }
  Preferenze(const Preferenze&) = delete;
  Preferenze& operator=(const Preferenze&) = delete;
};

// libxslt reports through printf-style calls, a message often in several pieces.
void raccogliMessaggio(void* ud, const char* formato, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, formato);
  // A piece longer than 1023 bytes is cut, not overrun.
  std::vsnprintf(buffer, sizeof buffer, formato, args);
  va_end(args);
  auto* r = static_cast<interno::RaccoltaErrori*>(ud);
  const QString testo = QString::fromUtf8(buffer);
  // A new entry starts only after a line end, so pieces "Variable ", "x" and " missing\n" end up
  // as one message.
  if (r->errori.isEmpty() || r->errori.last().messaggio.endsWith(QLatin1Char('\n')))
    r->errori.append(ErroreXml{{}, 0, 0, testo});
  else
    r->errori.last().messaggio += testo;
}

// Returned with ": " in front, ready to follow a sentence, or empty when nothing was collected.
QString primoMessaggio(const interno::RaccoltaErrori& r) {
  // The first full message that says why (libxslt's "runtime error: file ... line" comes first).
  for (const ErroreXml& e : r.errori)
    if (!e.messaggio.startsWith(QLatin1String("runtime error")) && !e.messaggio.trimmed().isEmpty())
      return QStringLiteral(": ") + e.messaggio.trimmed();
  return r.errori.isEmpty() ? QString() : QStringLiteral(": ") + r.errori.first().messaggio.trimmed();
}

}  // namespace

// Holds the compiled sheet, freed once here, and the limits, which must outlive every context they
// are attached to.
struct FoglioStile::Impl {
  xsltStylesheetPtr foglio = nullptr;
  QString file;
  Preferenze preferenze;
  ~Impl() {
    if (foglio) xsltFreeStylesheet(foglio);
  }
};

FoglioStile::FoglioStile() : d(std::make_unique<Impl>()) {}
FoglioStile::~FoglioStile() = default;
// Moving hands over the Impl and leaves the source without one: until it is assigned again, its
// methods must not be called, as they read through d.
FoglioStile::FoglioStile(FoglioStile&&) noexcept = default;
FoglioStile& FoglioStile::operator=(FoglioStile&&) noexcept = default;

bool FoglioStile::carica(const QString& fileXsl, QString* errore) {
  installaCaricatore();
  // The previous sheet goes before any check, so after a failed load caricato is false.
  if (d->foglio) xsltFreeStylesheet(d->foglio);
  d->foglio = nullptr;
  d->file = fileXsl;
  if (!QFileInfo::exists(fileXsl)) {
    if (errore) *errore = QStringLiteral("Il foglio di stile %1 non esiste").arg(fileXsl);
    return false;
  }
  interno::RaccoltaErrori raccolta;
  xsltSetGenericErrorFunc(&raccolta, &raccogliMessaggio);
  d->foglio = xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(QFile::encodeName(fileXsl).constData()));
  // The handler is global and points at the local raccolta, so it must be unset before this
  // function returns.
  xsltSetGenericErrorFunc(nullptr, nullptr);
  if (!d->foglio) {
    if (errore)
      *errore = QStringLiteral("Il foglio di stile %1 non è valido").arg(QFileInfo(fileXsl).fileName()) +
                primoMessaggio(raccolta);
    return false;
  }
  return true;
}

bool FoglioStile::caricato() const { return d->foglio != nullptr; }

bool FoglioStile::trasforma(const Documento& documento, QByteArray* risultato, QString* errore,
                            const QMap<QString, QString>& parametri) const {
  if (!d->foglio || !documento.valido()) {
    if (errore) *errore = QStringLiteral("Foglio di stile o documento non disponibile");
    return false;
  }
  interno::RaccoltaErrori raccolta;
  xsltTransformContextPtr tctxt = xsltNewTransformContext(d->foglio, documento.handle());
  if (!tctxt) {
    if (errore) *errore = QStringLiteral("Memoria insufficiente per la trasformazione XSLT");
    return false;
  }
  xsltSetCtxtSecurityPrefs(d->preferenze.p, tctxt);
  xsltSetTransformErrorFunc(tctxt, &raccolta, &raccogliMessaggio);

  // testi owns the UTF-8 bytes that coppie points into, so it must live until the parameters are
  // handed over. One parameter anno = 2024 gives "anno", "2024", nullptr; the null ends the list.
  std::vector<QByteArray> testi;
  std::vector<const char*> coppie;
  for (auto it = parametri.cbegin(); it != parametri.cend(); ++it) {
    testi.push_back(it.key().toUtf8());
    testi.push_back(it.value().toUtf8());
  }
  for (const QByteArray& t : testi) coppie.push_back(t.constData());
  coppie.push_back(nullptr);
  // Quoted parameters arrive as plain strings, not XPath expressions, so a value with an
  // apostrophe needs no escaping.
  if (!parametri.isEmpty()) xsltQuoteUserParams(tctxt, coppie.data());

  xmlDocPtr esito = xsltApplyStylesheetUser(d->foglio, documento.handle(), nullptr, nullptr, nullptr, tctxt);
  // A tree may come back even after an error or an xsl:message that terminates, so the state
  // counts too. It must be read before the context is freed.
  const bool riuscita = esito && tctxt->state == XSLT_STATE_OK;
  xsltFreeTransformContext(tctxt);
  if (!riuscita) {
    if (esito) xmlFreeDoc(esito);
    if (errore) *errore = QStringLiteral("Trasformazione XSLT non riuscita") + primoMessaggio(raccolta);
    return false;
  }
  xmlChar* mem = nullptr;
  int dimensione = 0;
  // Serialized with the sheet, so that its xsl:output decides method and encoding. An empty result
  // still counts as success.
  xsltSaveResultToString(&mem, &dimensione, esito, d->foglio);
  xmlFreeDoc(esito);
  if (risultato) *risultato = QByteArray(reinterpret_cast<const char*>(mem), dimensione);
  xmlFree(mem);
  return true;
}

}  // namespace xml
