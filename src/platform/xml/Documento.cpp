/*
 * Wraps a libxml2 tree for reading, walking, building and writing. Reading runs a parser context
 * whose SAX handlers are partly replaced, so a refused DOCTYPE stops the parse, and the tree is
 * kept only if it is well formed and has a root. Nodo methods then work on raw node pointers into
 * that tree, turning names and text to UTF-8 on the way in and back to QString on the way out.
 * Loading again or destroying the document frees the tree, and every Nodo taken from it dangles.
 */
#include "platform/xml/Documento.h"

#include "platform/settings/ImpostazioniInstallazione.h"
#include "platform/xml/Libxml.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include "platform/file/FileSicuro.h"

#include <QFile>
#include <QFileInfo>

namespace xml {

using interno::aXml;
using interno::daXml;

namespace interno {

// Copies everything out, since the strings belong to libxml2 and go with the parser context or the
// next error. libxml2 keeps the column in int2.
ErroreXml daErrore(const xmlError* e) {
  ErroreXml r;
  if (!e) return r;
  r.file = e->file ? QString::fromUtf8(e->file) : QString();
  r.riga = e->line;
  r.colonna = e->int2;
  r.messaggio = e->message ? QString::fromUtf8(e->message).trimmed() : QString();
  return r;
}

namespace {
void silenzioso(void*, const char*, ...) {}
}  // namespace

// Remembers the handlers found in libxml2's globals before putting its own there. The destructor
// puts them back, so nested collectors must end in the reverse order of their creation, as local
// variables do.
RaccoltaErrori::RaccoltaErrori()
    : precedente_(xmlStructuredError),
      contestoPrecedente_(xmlStructuredErrorContext),
      genericoPrecedente_(xmlGenericError),
      contestoGenericoPrecedente_(xmlGenericErrorContext) {
  xmlSetStructuredErrorFunc(this, &RaccoltaErrori::raccogli);
  // Messages sent through the generic channel are swallowed, so they do not reach the standard
  // error stream.
  xmlSetGenericErrorFunc(nullptr, &silenzioso);
}

RaccoltaErrori::~RaccoltaErrori() {
  xmlSetStructuredErrorFunc(contestoPrecedente_, precedente_);
  xmlSetGenericErrorFunc(contestoGenericoPrecedente_, genericoPrecedente_);
}

void RaccoltaErrori::raccogli(void* contesto, xmlErrorPtr errore) {
  if (!contesto || !errore) return;
  auto* self = static_cast<RaccoltaErrori*>(contesto);
  // Past 1000 entries further errors are dropped, which bounds the memory a badly broken file can
  // take.
  if (self->errori.size() < 1000) self->errori.append(daErrore(errore));
}

// XML_PARSE_NOENT and the DTD options are absent on purpose of the reader: entities are not
// substituted and no DTD is loaded. XML_PARSE_BIG_LINES keeps line numbers above 65535 usable.
int opzioniLetturaSicura() { return XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NOWARNING; }

}  // namespace interno

QString ErroreXml::testo() const {
  QString r;
  if (!file.isEmpty()) r += file + QLatin1Char(':');
  if (riga > 0) r += QString::number(riga) + QLatin1Char('.') + QString::number(colonna) + QLatin1Char(':');
  if (!r.isEmpty()) r += QLatin1Char(' ');
  return r + messaggio;
}

// ---------------------------------------------------------------- Nodo

namespace {

// Compares the local name only, so <p:Numero> and <Numero> both match "Numero"; an empty name
// matches any element.
bool haNome(xmlNode* n, const QByteArray& locale) {
  return n && n->type == XML_ELEMENT_NODE && (locale.isEmpty() || xmlStrEqual(n->name, aXml(locale)));
}

// Drops what XML 1.0 cannot carry (C0 controls but TAB, LF and CR; U+FFFE, U+FFFF),
// so a text copied from a form never makes the file unreadable.
QByteArray testoPerXml(const QString& testo) {
  QString pulito;
  pulito.reserve(testo.size());
  // Goes by UTF-16 units; surrogate halves pass the test, so characters beyond U+FFFF stay whole.
  for (QChar c : testo) {
    const ushort u = c.unicode();
    if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF) continue;
    pulito.append(c);
  }
  return pulito.toUtf8();
}

// A prefixed name resolves against the namespaces in scope; an unknown prefix is an error of the caller.
xmlNs* namespaceDi(xmlNode* n, const QString& nome, QByteArray* locale) {
  // "p:Numero" leaves "Numero" in locale and returns the namespace bound to p at n or above it. A
  // plain name returns null even where a default namespace is in scope, and callers take null as
  // "no namespace".
  const int duePunti = nome.indexOf(QLatin1Char(':'));
  if (duePunti < 0) {
    *locale = nome.toUtf8();
    return nullptr;
  }
  *locale = nome.mid(duePunti + 1).toUtf8();
  return xmlSearchNs(n->doc, n, aXml(nome.left(duePunti).toUtf8()));
}

}  // namespace

QString Nodo::nome() const {
  if (!n_) return {};
  if (n_->ns && n_->ns->prefix) return daXml(n_->ns->prefix) + QLatin1Char(':') + daXml(n_->name);
  return daXml(n_->name);
}

QString Nodo::nomeLocale() const { return n_ ? daXml(n_->name) : QString(); }

QString Nodo::testo() const {
  if (!n_) return {};
  // libxml2 hands back a new string, which must be released with xmlFree once copied.
  xmlChar* c = xmlNodeGetContent(n_);
  QString r = daXml(c);
  xmlFree(c);
  return r;
}

int Nodo::riga() const { return n_ ? static_cast<int>(xmlGetLineNo(n_)) : 0; }

QString Nodo::attributo(const QString& nome) const {
  if (!n_) return {};
  QByteArray locale;
  xmlNs* ns = namespaceDi(n_, nome, &locale);
  // A plain name finds only an attribute without a namespace: "type" does not find xsi:type, which
  // has to be asked for with a prefix in scope at this element.
  xmlChar* v = ns ? xmlGetNsProp(n_, aXml(locale), ns->href) : xmlGetNoNsProp(n_, aXml(locale));
  QString r = daXml(v);
  xmlFree(v);
  return r;
}

// Tells a missing attribute from an empty one, where attributo gives an empty string for both.
bool Nodo::haAttributo(const QString& nome) const {
  if (!n_) return false;
  QByteArray locale;
  xmlNs* ns = namespaceDi(n_, nome, &locale);
  return (ns ? xmlHasNsProp(n_, aXml(locale), ns->href) : xmlHasNsProp(n_, aXml(locale), nullptr)) != nullptr;
}

Nodo Nodo::figlio(const QString& nomeLocale) const {
  if (!n_) return {};
  const QByteArray locale = nomeLocale.toUtf8();
  for (xmlNode* c = xmlFirstElementChild(n_); c; c = xmlNextElementSibling(c))
    if (haNome(c, locale)) return Nodo(c);
  return {};
}

QList<Nodo> Nodo::figli(const QString& nomeLocale) const {
  QList<Nodo> r;
  if (!n_) return r;
  const QByteArray locale = nomeLocale.toUtf8();
  for (xmlNode* c = xmlFirstElementChild(n_); c; c = xmlNextElementSibling(c))
    if (haNome(c, locale)) r.append(Nodo(c));
  return r;
}

// Takes the first match at each step and does not go back: for "A/B", if the first A has no B, the
// result is invalid even when a second A has one. trovaTutti would find that one.
Nodo Nodo::trova(const QString& percorso) const {
  Nodo n = *this;
  for (const QString& parte : percorso.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    n = n.figlio(parte);
    if (!n) break;
  }
  return n;
}

// Goes down one level for each name, gathering the matches under all the nodes of the level above,
// in document order. An empty path gives this element alone, as empty pieces are skipped.
QList<Nodo> Nodo::trovaTutti(const QString& percorso) const {
  QList<Nodo> livello;
  if (!n_) return livello;
  livello.append(*this);
  for (const QString& parte : percorso.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    QList<Nodo> successivo;
    for (const Nodo& n : livello) successivo += n.figli(parte);
    livello = successivo;
  }
  return livello;
}

Nodo Nodo::genitore() const {
  // The parent of the root is the document node, not an element, so the root has no genitore.
  if (!n_ || !n_->parent || n_->parent->type != XML_ELEMENT_NODE) return {};
  return Nodo(n_->parent);
}

Nodo Nodo::aggiungiFiglio(const QString& nome, const QString& testo) {
  if (!n_) return {};
  QByteArray locale;
  xmlNs* ns = namespaceDi(n_, nome, &locale);
  // Created without content because libxml2 would read entity references in it; the text goes in
  // through impostaTesto. A prefix must already be declared on this element or above it.
  xmlNode* c = xmlNewDocNode(n_->doc, ns, aXml(locale), nullptr);
  if (!c) return {};
  xmlAddChild(n_, c);
  Nodo figlio(c);
  if (!testo.isEmpty()) figlio.impostaTesto(testo);
  return figlio;
}

// Replaces all the content, child elements included, so handles to former descendants must not be
// used afterwards. An empty text just leaves the element empty.
void Nodo::impostaTesto(const QString& testo) {
  if (!n_) return;
  // Raw text, never read as markup or entity references.
  xmlNodeSetContent(n_, nullptr);
  const QByteArray b = testoPerXml(testo);
  xmlNodeAddContentLen(n_, aXml(b), b.size());
}

void Nodo::impostaAttributo(const QString& nome, const QString& valore) {
  if (!n_) return;
  QByteArray locale;
  xmlNs* ns = namespaceDi(n_, nome, &locale);
  // The value goes in raw: libxml2 escapes it on writing, so callers must not escape it
  // themselves. An attribute already there is overwritten.
  const QByteArray v = testoPerXml(valore);
  if (ns)
    xmlSetNsProp(n_, ns, aXml(locale), aXml(v));
  else
    xmlSetProp(n_, aXml(locale), aXml(v));
}

// Unlinking comes first, or the parent would still point at freed memory. The whole subtree goes,
// and only this handle is reset: other copies of it, and handles to descendants, dangle.
void Nodo::rimuovi() {
  if (!n_) return;
  xmlUnlinkNode(n_);
  xmlFreeNode(n_);
  n_ = nullptr;
}

// ---------------------------------------------------------------- Documento

namespace {

// The reader's guard against DOCTYPE tricks: an external DTD or any entity
// declaration stops the parser at once, so nothing of it is loaded or expanded.
struct GuardiaDtd {
  bool rifiutato = false;
  internalSubsetSAXFunc sottoinsiemeInterno = nullptr;
};

// Called when the parser meets a DOCTYPE. One with a public or system identifier is refused; a
// bare <!DOCTYPE a> goes on to libxml2's own handler.
void sottoinsiemeInterno(void* ctx, const xmlChar* nome, const xmlChar* idEsterno, const xmlChar* idSistema) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  auto* guardia = static_cast<GuardiaDtd*>(ctxt->_private);
  if (idEsterno || idSistema) {
    guardia->rifiutato = true;
    xmlStopParser(ctxt);
    return;
  }
  if (guardia->sottoinsiemeInterno) guardia->sottoinsiemeInterno(ctx, nome, idEsterno, idSistema);
}

// One declaration is enough to refuse the file, whether or not the entity is ever used.
void dichiarazioneEntita(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  static_cast<GuardiaDtd*>(ctxt->_private)->rifiutato = true;
  xmlStopParser(ctxt);
}

QString nomeBreve(const QString& nomeFile) {
  return nomeFile.isEmpty() ? QString() : QFileInfo(nomeFile).fileName();
}

}  // namespace

Documento::Documento() = default;

Documento::~Documento() {
  if (doc_) xmlFreeDoc(doc_);
}

// The source must let go of the tree, or both destructors would free it. The tree itself does not
// move, so its Nodo handles stay valid under the new owner.
Documento::Documento(Documento&& altro) noexcept : doc_(altro.doc_) { altro.doc_ = nullptr; }

Documento& Documento::operator=(Documento&& altro) noexcept {
  if (this != &altro) {
    if (doc_) xmlFreeDoc(doc_);
    doc_ = altro.doc_;
    altro.doc_ = nullptr;
  }
  return *this;
}

Documento Documento::nuovo(const QString& nomeRadice, const QString& uriNamespace, const QString& prefisso) {
  xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNode* radice = xmlNewDocNode(doc, nullptr, aXml(nomeRadice.toUtf8()), nullptr);
  xmlDocSetRootElement(doc, radice);
  // xmlNewNs only declares the namespace on the root; xmlSetNs puts the root in it. With an empty
  // prefix it becomes the default namespace.
  if (!uriNamespace.isEmpty()) {
    const QByteArray p = prefisso.toUtf8();
    xmlNs* ns = xmlNewNs(radice, aXml(uriNamespace.toUtf8()), prefisso.isEmpty() ? nullptr : aXml(p));
    xmlSetNs(radice, ns);
  }
  return Documento(doc);
}

qint64 Documento::dimensioneMassimaFile() {
  const int mb = settings::leggi(settings::Chiave::DimensioneMassimaXml).toInt();
  // Zero, negative or unreadable settings give 20, that is 20971520 bytes. Widening to qint64
  // comes before the product, as 2048 MB would already overflow an int.
  return qint64(mb > 0 ? mb : 20) * 1024 * 1024;
}

bool Documento::caricaFile(const QString& percorso, QString* errore) {
  return caricaFile(percorso, errore, dimensioneMassimaFile());
}

bool Documento::caricaFile(const QString& percorso, QString* errore, qint64 limite) {
  // The old tree goes first, so a failed load leaves the document empty rather than holding the
  // previous file.
  if (doc_) xmlFreeDoc(doc_);
  doc_ = nullptr;
  // A file larger than any invoice or filing would take the memory of the whole
  // tree (several times its size): refused before a byte of it is read.
  const qint64 dimensione = QFileInfo(percorso).size();
  if (dimensione > limite) {
    if (errore)
      *errore = QStringLiteral("Il file %1 è troppo grande per essere letto (%2 MB; il limite fissato nelle "
                               "impostazioni dell'installazione è di %3 MB)")
                    .arg(nomeBreve(percorso))
                    .arg(QString::number(double(dimensione) / (1024 * 1024), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')))
                    .arg(limite / (1024 * 1024));
    return false;
  }
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly)) {
    if (errore) *errore = QStringLiteral("Impossibile leggere il file %1: %2").arg(percorso, f.errorString());
    return false;
  }
  return caricaDati(f.readAll(), errore, percorso);
}

bool Documento::caricaDati(const QByteArray& dati, QString* errore, const QString& nomeFile) {
  if (doc_) xmlFreeDoc(doc_);
  doc_ = nullptr;
  // Takes over libxml2's messages while this function runs; the text shown to the user comes from
  // the parser context instead.
  interno::RaccoltaErrori raccolta;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    if (errore) *errore = QStringLiteral("Memoria insufficiente per leggere il file XML");
    return false;
  }
  GuardiaDtd guardia;
  // The default handler is saved before being replaced, since a plain DOCTYPE still needs it. The
  // SAX table belongs to this context, so other parsers are not touched.
  guardia.sottoinsiemeInterno = ctxt->sax->internalSubset;
  ctxt->sax->internalSubset = &sottoinsiemeInterno;
  ctxt->sax->entityDecl = &dichiarazioneEntita;
  ctxt->_private = &guardia;
  const QByteArray url = nomeFile.toUtf8();
  xmlDoc* doc = xmlCtxtReadMemory(ctxt, dati.constData(), static_cast<int>(dati.size()),
                                  url.isEmpty() ? nullptr : url.constData(), nullptr,
                                  interno::opzioniLetturaSicura());
  // Both results are read before the context is freed, as the error's strings belong to it.
  const bool benFormato = ctxt->wellFormed;
  const ErroreXml primo = interno::daErrore(xmlCtxtGetLastError(ctxt));
  xmlFreeParserCtxt(ctxt);

  const QString chi = nomeBreve(nomeFile).isEmpty() ? QStringLiteral("Il file XML") : QStringLiteral("Il file %1").arg(nomeBreve(nomeFile));
  // Tested before well-formedness: stopping the parser also fails the parse, and the user would be
  // told of invalid XML instead of the refused DOCTYPE.
  if (guardia.rifiutato) {
    if (doc) xmlFreeDoc(doc);
    if (errore)
      *errore = chi + QStringLiteral(" contiene una dichiarazione DOCTYPE con entità o con un DTD esterno "
                                     "e per sicurezza non viene letto");
    return false;
  }
  if (!doc || !benFormato || !xmlDocGetRootElement(doc)) {
    if (doc) xmlFreeDoc(doc);
    if (errore) {
      QString dove = primo.riga > 0 ? QStringLiteral(" (riga %1)").arg(primo.riga) : QString();
      *errore = chi + QStringLiteral(" non è un documento XML valido") + dove +
                (primo.messaggio.isEmpty() ? QString() : QStringLiteral(": ") + primo.messaggio);
    }
    return false;
  }
  doc_ = doc;
  return true;
}

Nodo Documento::radice() const { return doc_ ? Nodo(xmlDocGetRootElement(doc_)) : Nodo(); }

// Call it before adding elements or attributes with that prefix, since namespaceDi looks it up in
// the tree. A prefix already declared on the root keeps its first URI.
void Documento::dichiaraNamespace(const QString& prefisso, const QString& uri) {
  xmlNode* r = doc_ ? xmlDocGetRootElement(doc_) : nullptr;
  if (!r) return;
  const QByteArray p = prefisso.toUtf8();
  xmlNewNs(r, aXml(uri.toUtf8()), prefisso.isEmpty() ? nullptr : aXml(p));
}

void Documento::aggiungiIstruzione(const QString& destinazione, const QString& contenuto) {
  xmlNode* r = doc_ ? xmlDocGetRootElement(doc_) : nullptr;
  if (!r) return;
  xmlNode* pi = xmlNewDocPI(doc_, aXml(destinazione.toUtf8()), aXml(contenuto.toUtf8()));
  // Each call inserts right before the root, so several instructions come out in the order of the
  // calls.
  xmlAddPrevSibling(r, pi);
}

QByteArray Documento::scrivi(Formato formato) const {
  if (!doc_) return {};
  xmlChar* mem = nullptr;
  int dimensione = 0;
  // libxml2 adds no indentation inside an element that holds text nodes, so a file read with its
  // own line breaks keeps them even with Leggibile.
  xmlDocDumpFormatMemoryEnc(doc_, &mem, &dimensione, "UTF-8", formato == Formato::Leggibile ? 1 : 0);
  QByteArray r(reinterpret_cast<const char*>(mem), dimensione);
  xmlFree(mem);
  return r;
}

bool Documento::salva(const QString& percorso, Formato formato, QString* errore) const {
  const QByteArray dati = scrivi(formato);
  // No bytes means no document or a failed dump; stopping here leaves an existing file of that
  // name as it was.
  if (dati.isEmpty()) {
    if (errore) *errore = QStringLiteral("Impossibile scrivere il file %1").arg(percorso);
    return false;
  }
  return scrittura::ScriviFileSicuro(percorso, dati, errore);
}

}  // namespace xml
