#pragma once
// The data of the lease's official forms (F23, Mod. 69, the oral lease notice, CDC
// and the building-transfer communication): each print action writes one DATI row,
// and for Mod. 69 and CDC one DATIGRID row per property, into its model folder under
// the system folder. The folder's two tables live in a SQLite file of their own
// ("modello.db"), whatever engine holds the archive; whatever fills the official
// model reads them. A run replaces what the previous one wrote, in one transaction.

#include "platform/db/Definizioni.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

namespace db {
class Session;
class Table;
}  // namespace db

namespace practices {

class TPraticaForm;

enum class ModelloLocazione { F23, Mod69, DenunciaVerbale, CDC, CessioneFabbricato };

// A row of a model table: its columns in the order they are written.
class RigaModello {
 public:
  void imposta(const QString& colonna, const QVariant& valore);
  QVariant valore(const QString& colonna) const;
  bool contiene(const QString& colonna) const;
  const QVector<QPair<QString, QVariant>>& colonne() const { return colonne_; }

 private:
  QVector<QPair<QString, QVariant>> colonne_;
};

struct DatiModello {
  RigaModello dati;
  QVector<RigaModello> griglia;  // DATIGRID rows, for the forms with properties
};

// The model's folder, "<system folder>/MODELLIPDF/MODELLO69", and its file.
QString CartellaModello(ModelloLocazione modello);
QString FileModello(ModelloLocazione modello);
bool ModelloConGriglia(ModelloLocazione modello);
// The tables as this program defines them: every column the action may write.
db::TableDef DefinizioneDati(ModelloLocazione modello);
db::TableDef DefinizioneDatiGrid();

// The practice tables the values come from, positioned on the practice; `sistema`
// holds COMUNI.
struct TabelleLocazione {
  db::Table& pratiche;
  db::Table& parti;
  db::Table& soggetti;
  db::Table& immobili;
  db::Table& affitti;
  db::Session* sistema;
};
DatiModello CompilaModello(ModelloLocazione modello, TabelleLocazione& t);

// The cadastral code of a municipality in its province (a name without province:
// the one municipality of that name today); empty when not found or ambiguous.
QString CodiceComune(db::Session& sistema, const QString& comune, const QString& provincia);

// Replaces the model's DATI (and DATIGRID) rows with `dati`. False with the reason.
bool ScriviModello(ModelloLocazione modello, const DatiModello& dati, QString* errore);

// The practice form's print action of the model.
void EseguiModelloLocazione(TPraticaForm& form, ModelloLocazione modello);
void registraModelliLocazione();

}  // namespace practices
