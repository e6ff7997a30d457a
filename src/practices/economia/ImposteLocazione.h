#pragma once
// The registration tax of a lease contract (DPR 131/1986, Tariffa parte I art. 5)
// written into the F23 tax lines of the practice's AFFITTI row: the act taxed
// ("1" to "8"), the rate by kind of property, the discount of half the legal rate
// a year for paying the whole term at once, the 67 € minimum where the act has
// one, and the copy fees. Whole euros, half away from zero.

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Table;
}

namespace practices {

class TPraticaForm;

// The kinds of property of TIPOCONTRATTO, in the list's order, and their rates.
const QStringList& TipiImmobileLocazione();
double AliquotaRegistroPerTipo(const QString& tipoContratto);  // 0 for an unknown kind

struct DatiLocazione {
  QString tipoContratto;  // TIPOCONTRATTO
  QString tipologia;      // TIPOLOGIACONTRATTO, "1" … "8"
  double durata = 0;      // DURATAANNI (Y)
  double canone = 0;      // CANONEANNUALE (R)
  double aliquota = 0;    // ALIQUOTAREGISTRO (Q)
  double agevolazione = 0;  // AGEVOLAZIONEIMPOSTA (A)
  bool soggettoIva = false;
  bool applicaDiritti = false;  // APPLICAIMPTS
  double dirittoCopia = 0;      // IMPTS
  double numeroCopie = 0;       // NUMCOPIE
  QStringList codici;           // CODICETRIBUTO1 … 6 as they stand
};

// A tax line the computation writes: its number (1 to 6), amount and code; an
// empty code clears the line. `suffisso` goes after the line's description.
struct RigaTributo {
  int riga = 0;
  double importo = 0;
  QString codice;
  QString suffisso;
};

struct EsitoImposte {
  bool eseguito = false;
  QString messaggio;  // why nothing was written
  QList<RigaTributo> righe;
};

// The first line whose code is empty or one of the lease codes; 0 when none.
int RigaTributoAffitto(const QStringList& codici);
EsitoImposte CalcolaImposte(const DatiLocazione& dati, double tassoLegale);

// The legal interest rate (art. 1284 c.c.) of the system table TASSOLEGALE on a
// date: the last period containing it, else the first row's rate; 0 for an empty table.
double TassoLegaleAllaData(const QDate& data);

// The form's routines: the computation from "CALCOLA IMPORTI", the rate by kind of
// property, and the copy-fee controls by act.
bool CalcolaImposteLocazione(TPraticaForm& form);
// The registration office of the lease or succession row: button 0 picks it from
// the public offices, button 1 clears it after a question. True when it changed.
bool ScegliUfficioEntrate(db::Table& riga, int pulsante);
// The acts of TIPOLOGIACONTRATTO in the order of their codes: the i-th is code i + 1.
QStringList TipologieContratto();
void registraRoutineLocazione();

}  // namespace practices
