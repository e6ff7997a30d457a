#pragma once
// The multi-practice booking of expenses, services and advances: the nine kinds of
// row and where each hangs, the rows the agenda proposes (the user's events and to-do
// items linked to a practice and not yet done) and the writing of the filled rows,
// all in one transaction, with the agenda items ticked "Fatto" marked done.

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Session;
}

namespace practices {

struct TipoInputMultiplo {
  const char* codice;  // "SG", "PA", …
  const char* titolo;  // "SG - Spesa generale"
  const char* tipoDsp; // ITER.TIPODSP
  int livello;         // 0 the practice, 1 a step, 2 a sub-step
};
const QList<TipoInputMultiplo>& TipiInputMultiplo();
// The kind's entry; nullptr for an unknown code.
const TipoInputMultiplo* TipoInput(const QString& codice);

struct RigaInputMultiplo {
  QDate fattoIl;
  qint64 fattoDa = 0;
  QString tipo;  // kind code
  qint64 pratica = 0;
  QString descPratica;
  qint64 iter = 0;  // the chosen step or sub-step
  QString descIter;
  QString descrizione, unita;
  double quantita = 0, unitario = 0, totale = 0;
  bool fatto = false;
  int tipoScadenzario = 0;  // 1 agenda event, 2 to-do item, 0 typed
  qint64 idScadenzario = 0;
  bool vuota() const { return !fattoIl.isValid() && fattoDa == 0 && tipo.isEmpty() && pratica == 0; }
};

struct FiltroAgenda {
  QDate dal, al;
  QString luogo, categoria;
  qint64 utente = 0;  // 0: every user ("TUTTI")
  qint64 utenteCorrente = 0;
  bool todo = false;  // the to-do items too
};
// Events (then to-do items) linked to a practice and not done, newest first; another
// user's private events are left out unless he is the current user.
QList<RigaInputMultiplo> RigheDaAgenda(db::Session& dati, const FiltroAgenda& f);

struct EsitoInputMultiplo {
  bool ok = false;
  int scritte = 0;
  QString errore;
};
// Writes every row with a practice and a quantity above 0; the sources of the rows
// ticked "Fatto" are marked done.
EsitoInputMultiplo ScriviInputMultiplo(db::Session& dati, const QList<RigaInputMultiplo>& righe);
// The booking grid ("Imputazione multi-pratica di spese, prestazioni ed anticipazioni").
void EseguiInputMultiploOre();

// "Operazione completata. E' stato inserito un record" / "… Sono stati inseriti n record".
QString MessaggioInputMultiplo(int scritte);

}  // namespace practices
