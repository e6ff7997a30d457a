#pragma once
// "Creazione nuova pratica": a practice made from a practice type, with its
// type-specific rows (building practice and interventions, lease contract,
// succession), the step tree copied from the ticked templates three levels deep and
// the client as signatory party, all in one transaction.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace db {
class Session;
}

namespace practices {

struct DatiNuovaPratica {
  qint64 tipologia = 0;  // the TIPOLOGIEPRATICHE type row
  QString nome;
  QString archivio;            // as shown on page 2
  bool archivioProposto = true;  // still the proposal: the number is drawn on writing
  qint64 cliente = 0;          // a subject made signatory party (0: none)
  qint64 utente = 0;
  QDate apertura;
  // The type's proposed templates ticked in the wizard (TIPOLOGIEPRATICHE keys);
  // without it, the ticks the type's rows keep.
  std::optional<QList<qint64>> scelti;
};

// The archive code the settings' pattern gives now, without drawing the counter.
QString PropostaArchivioPratica(db::Session& dati, const QDate& data);
// The archive code with the counter drawn (in the caller's transaction when there is one).
QString NuovoArchivioPratica(db::Session& dati, const QDate& data);

// Writes the practice; its key, 0 on failure (nothing written, *errore says why).
qint64 CreaNuovaPratica(db::Session& dati, const DatiNuovaPratica& d, QString* errore = nullptr);

// The wizard; the new practice's key, -1 when nothing was written.
qint64 EseguiNuovaPratica(qint64 nIDCliente, QWidget* padre = nullptr);

}  // namespace practices
