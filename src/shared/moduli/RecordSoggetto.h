#pragma once
// Routines on one subject row that the subject card and the subject picker share:
// the category items of the TIPOLOGIA check combo, the defaults of a new subject,
// and the one-line text of a professional-liability policy. The category flags that
// follow TIPOLOGIA are CategorieSoggetto.h.

#include "shared/dati/CategorieSoggetto.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace db {
class Table;
}

namespace shared {

class CaselleCombo;

// The category items of a TIPOLOGIA check combo: the singular description of every
// GRUPPI row but "TUTTI I SOGGETTI", in table order; the users' item is disabled
// (users are made in the users editor). The table's position is kept.
void CaricaVociCategorie(CaselleCombo& combo, db::Table& gruppi);

// Appends a row with the defaults of a new subject of the group ("Nuovo soggetto",
// natural person, male, tax code computed automatically, Italy as nation of the
// three addresses) and its category flags. The code (CODICEUTENTE) is left to the
// caller, who draws it inside the transaction that posts the row.
bool AppendiNuovoSoggetto(db::Table& soggetti, int gruppo);

// The municipality look-up of a city editor: a completer over the names of the
// main window's COMUNIFORLOOKUP, read once and kept with that table. Nothing when
// the table is not open or the editor completes already.
void CompletamentoComuni(QLineEdit* editor);
// The same on every editor under `form` bound to a city of a subject (birth,
// residence, legal and operating seat).
void CompletamentoComuniSoggetto(QWidget* form);

// "Company, Num. number, Data date, Massimale € amount" of the ordinary policy or,
// with `secondaPolizza`, of the "Superbonus 110%" one (the fields ending in SP110);
// the number, date and maximum only when filled (the maximum when above 0).
QString ComponiTestoAssicurazione(const db::Table& soggetti, bool secondaPolizza);

}  // namespace shared
