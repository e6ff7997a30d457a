#pragma once
// The input pages of the industrial experts' calculator as data: one description per
// page, in the page control's order, each a list of controls with their names,
// captions, bound fields, limits and coded choices. The form builds every page from
// these descriptions with one builder.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace tariffs {

enum class TipoControlloPeriti {
  Testo,        // a line edit
  Numero,       // a spin box with limits
  Scelta,       // a combo of texts, storing the text
  Codificata,   // a combo whose entries store a value, not their text
  Casella,      // a check box on a LOGIC field
  Lista,        // the list of the item's rows; choosing writes DESCRIZIONE1
  ListaSpunte,  // a check list of rows
  Etichetta,    // a caption, a warning or a notice
  Griglia,      // the activity grid (PERONORARI) or the mine grid
  Pannello,     // starts a named group of the following controls ("" ends it)
};

// Where a control's field lives.
enum class SorgentePeriti { Temporaneo, Voce, RigaVoce, Attivita };

struct SceltaPeriti {
  QString testo;
  QVariant valore;
};

struct ControlloPeriti {
  TipoControlloPeriti tipo = TipoControlloPeriti::Testo;
  QString nome;
  QString didascalia;
  QString campo;
  SorgentePeriti sorgente = SorgentePeriti::Temporaneo;
  double minimo = 0, massimo = 0, passo = 0;
  QVector<SceltaPeriti> scelte;
  QString etichetta;  // the name of the caption's label, when a rule changes it
  bool nascosto = false;

  ControlloPeriti& in(SorgentePeriti s) {
    sorgente = s;
    return *this;
  }
  ControlloPeriti& conEtichetta(const QString& nomeEtichetta) {
    etichetta = nomeEtichetta;
    return *this;
  }
  ControlloPeriti& nascondi() {
    nascosto = true;
    return *this;
  }
};

struct PaginaPeriti {
  QString nome;
  QList<ControlloPeriti> controlli;
};

// The 101 pages, page 0 the blank one.
const QVector<PaginaPeriti>& PaginePeriti();

// The page an item shows, by its id, its parent and whether it has children.
int PaginaVocePeriti(int id, int padre, bool figli);

// The controls a check box enables as it is checked.
QStringList CompagniCasellaPeriti(const QString& casella);

}  // namespace tariffs
