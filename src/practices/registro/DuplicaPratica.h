#pragma once
// "Duplica pratica": a new practice in progress copied from another one, with the
// parts the user ticks and a choice about the expenses and services of its steps;
// all in one transaction, the archive number drawn inside it.

#include <QDate>
#include <QString>

class QWidget;

namespace db {
class Session;
}

namespace practices {

// What the expense combo offers.
enum class CopiaSpese { No = 0, Si = 1, ComePreventivo = 2 };

struct OpzioniDuplica {
  qint64 sorgente = 0;
  bool parti = true, iter = true, documenti = true, immobili = true;
  bool locazione = false, praticheEdilizie = false, successione = false, perizia = false;
  CopiaSpese spese = CopiaSpese::No;
  qint64 utente = 0;
  QDate apertura;
};

// The type-dependent boxes for a practice's TIPO, each ticked exactly when enabled.
struct CaselleTipo {
  bool locazione, praticheEdilizie, successione, perizia;
};
CaselleTipo CaselleDuplicaPerTipo(int tipo);

inline const char* const kPassoPreventivo = "PREVENTIVO SPESE E PRESTAZIONI DELLA PRATICA";

// Copies every row of a detail table of the source practice to the new one: the
// copies take their own key as order (a folder row of DOCUMENTI keeps its negative
// order), IMMOBILI keeps the source's; the document tree's parents follow the copies.
bool CopiaDettaglioPratica(db::Session& dati, const QString& tabella, qint64 sorgente, qint64 nuova, QString* errore = nullptr);

// The copy's key, 0 on failure (nothing written, *errore says why).
qint64 DuplicaPratica(db::Session& dati, const OpzioniDuplica& o, QString* errore = nullptr);

// The dialog; the new practice's key, 0 when none was made.
qint64 EseguiDuplicaPratica(qint64 nIDPratica, int nTipoPratica, qint64 nIDSoggetto, QWidget* padre = nullptr);

}  // namespace practices
