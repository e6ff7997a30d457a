#pragma once
// "Certificazioni delle ritenute operate": for one supplier or the whole archive,
// the yearly certificate of the fees paid and the withholdings made (art. 7 bis
// D.P.R. 600/1973), one per supplier with withheld documents, each on a page of
// its own: the studio and the payee, the documents by payment date, the totals and
// the signature block.

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Session;
}
namespace report {
struct Documento;
}

namespace accounting::stampe {

struct RigaCertificato {
  QString versamento, estremi, totale, ritenuta;
};

struct Certificato {
  QStringList studio, percipiente;  // the identity texts, line by line
  QVector<RigaCertificato> righe;
  double totale = 0, ritenute = 0;
};

struct RichiestaCertificazione {
  int anno = 0;
  qint64 fornitore = 0;  // 0: every supplier ("INTERO ARCHIVIO")
  QString dataStampa;    // printed after "Data:"
};

bool CalcolaCertificazioni(db::Session& dati, const RichiestaCertificazione& r, QVector<Certificato>* certificati, QString* errore);
bool ComponiCertificazioni(const QVector<Certificato>& c, const RichiestaCertificazione& r, report::Documento* documento);
QString StampaCertificazioni(db::Session& dati, const RichiestaCertificazione& r);

void EseguiStampaCertificazioneRitenute();

}  // namespace accounting::stampe
