#pragma once
// Internal to the xml layer: the pieces of libxml2 handling that Documento, Schema
// and FoglioStile share. Not for use outside src/platform/xml.

#include "platform/xml/ErroreXml.h"

#include <libxml/xmlerror.h>
#include <libxml/xmlstring.h>

#include <QByteArray>
#include <QList>
#include <QString>

namespace xml::interno {

inline QString daXml(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }
inline const xmlChar* aXml(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }

ErroreXml daErrore(const xmlError* e);

// While alive, libxml2's messages go to the list instead of the standard error
// stream; the previous handler is put back at the end of the scope.
class RaccoltaErrori {
 public:
  RaccoltaErrori();
  ~RaccoltaErrori();
  RaccoltaErrori(const RaccoltaErrori&) = delete;
  RaccoltaErrori& operator=(const RaccoltaErrori&) = delete;

  QList<ErroreXml> errori;
  static void raccogli(void* contesto, xmlErrorPtr errore);

 private:
  xmlStructuredErrorFunc precedente_;
  void* contestoPrecedente_;
  xmlGenericErrorFunc genericoPrecedente_;
  void* contestoGenericoPrecedente_;
};

// Options for every document read from outside: no network, no DTD, no entity
// substitution, line numbers past 65535.
int opzioniLetturaSicura();

}  // namespace xml::interno
