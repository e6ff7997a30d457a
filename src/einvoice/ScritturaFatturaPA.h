#pragma once
// The FatturaPA writer: one issued document, read from its copy (DatiFatturaPA) and
// the wizard's choices, becomes the document tree of a FatturaPA 1.2 file
// (FPA12 or FPR12, the only formats the exchange system takes). Every element,
// condition and order of the format as this program writes it lives here; storing
// the file is ArchivioFatturaPA's. Texts are fitted to their element's type before
// they are written; a value that cannot be fitted stops the writer with the wizard
// page that edits it and the field named, and nothing is written.

#include "einvoice/DatiFatturaPA.h"

#include <QDate>
#include <QString>

namespace xml {
class Documento;
}

namespace einvoice {

inline constexpr const char* NamespaceFatturaPA = "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2";

// The wizard's pages, for the problems the writer reports.
enum class PaginaWizard { Studio = 1, StudioContabile = 2, Cliente = 3, Trasmittente = 4, Documento = 5, Allegati = 6,
                          Tracciato = 7 };

struct ScelteFatturaPA {
  QString tipoDocumento = QStringLiteral("TD06");
  qint64 progressivo = 0;
  bool prova = false;   // test file: ProgressivoInvio "0"
  QDate oggi;           // the clock reading of the nature rule; invalid: shared::Oggi()
};

struct ProblemaFatturaPA {
  PaginaWizard pagina = PaginaWizard::Studio;
  QString campo;      // the archive field to edit
  QString messaggio;  // one Italian sentence naming the field
};

// "FPR12" for a private client (TIPOFATTURAPA "PR"), else "FPA12".
QString FormatoTrasmissione(const DatiFatturaPA& dati);

// Rate and nature of a VAT code: the VAT table, the record layout (VXML "1.3"
// keeps the generic natures, and only for documents dated before 2021), the
// detailed natures from 2021 and the fallback by code. The nature is empty
// whenever the rate is not 0. `cassa` uses the pension-fund fallback ("FORF" N2.1).
struct AliquotaNatura {
  double aliquota = 0;
  QString natura;
};
AliquotaNatura RegolaNatura(const DatiFatturaPA& dati, const QString& codiceIva, const QDate& oggi, bool cassa = false);

// Builds the tree into *documento. False with the problem when a value cannot be fitted.
bool GeneraXMLFatturaPA(const DatiFatturaPA& dati, const ScelteFatturaPA& scelte, xml::Documento* documento,
                        ProblemaFatturaPA* problema = nullptr);

// The lines of the attachment list as stored in FATTURE.ALLEGATI (file, TAB,
// description; CR LF between lines).
QString ElencoAllegatiFatturaPA(const QList<AllegatoFatturaPA>& allegati);

}  // namespace einvoice
