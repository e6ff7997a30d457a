#pragma once
// One journal entry as its editor holds it: header values and lines, each an account
// or a client/supplier line with a side and an amount. The checks "Conferma" runs
// (sides compared in cents) and the write, which replaces an existing entry's rows
// or numbers a new one inside one transaction under the year's lock. No widgets.

#include <QDate>
#include <QString>
#include <QVector>

namespace db {
class Session;
}

namespace accounting {

struct RigaEditorMovimento {
  bool soggetto = false;   // a client/supplier line
  QString codice;          // account code, or the subject's ledger code
  QString descrizione;
  QString segno;           // "DARE", "AVERE" or empty
  double importo = 0;      // 0: an empty line, never written
  qint64 id = 0;           // PIANODEICONTI.IDUNICO, or the subject's CODICE
};

struct MovimentoEditato {
  int anno = 0;            // the entry's own year
  qint64 numero = 0;       // 0: a new entry, numbered when written
  QDate data;
  QString descrizione;
  qint64 idFattura = 0;
  bool stampato = false, movimentoChiusura = false, movimentoApertura = false;
  bool chiusuraPatrimoniale = false, stampatoIva = false;
  QString progressivo = QStringLiteral("=");
  QVector<RigaEditorMovimento> righe;
};

enum class EsitoControlloMovimento { Valido, DataNonValida, RigaIncompleta, Sbilanciato, Vuoto };

// The checks in the order "Conferma" runs them; the date must fall in the entry's year.
EsitoControlloMovimento ControllaMovimento(const MovimentoEditato& m);
// The message of a refusal ("Vuoto" has none: nothing happens).
QString TestoControlloMovimento(EsitoControlloMovimento esito, int anno);

// Reads an entry; false when it has no rows.
bool LeggiMovimento(db::Session& dati, int anno, qint64 numero, MovimentoEditato* m, QString* errore = nullptr);
// Writes it; its number (the next of its year for a new one), 0 on failure.
qint64 ScriviMovimento(db::Session& dati, const MovimentoEditato& m, QString* errore = nullptr);

}  // namespace accounting
