#pragma once
// What the electronic invoicing lends to the fee notes, the print dialog and the
// accounting: filled by einvoice::registraServizi() at start-up. An entry left
// empty means the e-invoicing is not there: its callers say so and do nothing.

#include <QString>
#include <functional>

namespace shared {

// A FatturaPA file as the storage left it.
struct FileFatturaPA {
  QString file;     // full path; empty when no file was written
  bool valido = false;  // valid against the schema and free of the exchange system's refusals
  QString report;   // the schema report and the findings (CR LF between lines), empty when clean
  QString errore;   // why no file was written
};

// The choices that make a file without the wizard's pages.
struct RichiestaFileFatturaPA {
  qint64 documento = 0;                  // FATTURE.IDUNICO of an issued document
  QString tipoDocumento = QStringLiteral("TD06");
  qint64 progressivo = 0;                // 0: the document's own, or the studio's last + 1 when it has none
  bool nuovoInvio = false;               // a new transmission: the studio's last + 1, the old one into the history
  bool prova = false;                    // a test file in TempPath, no progressive
  qint64 fatturaRiferimento = 0;         // the invoice a credit note refers to
};

struct ServiziFatturaElettronica {
  // Writes, stores, validates and checks the file of a document; nothing is asked.
  std::function<FileFatturaPA(const RichiestaFileFatturaPA&)> generaFile;
};

}  // namespace shared
