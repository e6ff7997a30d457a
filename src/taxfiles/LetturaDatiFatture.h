#pragma once
// Reading an invoice-data file sent before, to cancel one of its documents: one
// entry per document in file order, whose value is its position in the file.

#include <QList>
#include <QString>

namespace taxfiles {

struct VoceDocumentoInviato {
  QString descrizione;
  int posizione = 0;  // from 1, over all the counterparts of the file
  bool operator==(const VoceDocumentoInviato&) const = default;
};

// The entries of the file's documents (issued ones when the file has both). False
// with the Italian reason when the file cannot be read or is not such a supply.
bool LeggiFileDatiFatture(const QString& percorso, QList<VoceDocumentoInviato>* voci, QString* errore);

}  // namespace taxfiles
