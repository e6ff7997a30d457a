#pragma once
// The field titles of the building-permit templates, per block of a filler: text
// tables built into the program (data/templates/MUE/titoli/<block>.csv), one row per
// row the block appends, one column per template family. A cell holds the title,
// nothing where the family's template has no such field, or "?" where it has one
// whose title is still unknown. Values and conditions stay in the fillers.

#include "permits/Campi.h"

#include <QString>
#include <QStringList>

namespace permits {

// The titles of one row of a block. A row the tables lack gives no title anywhere
// and is remembered (RigheMancanti), so a test can tell the tables and the code apart.
Titoli TitoliRiga(const QString& blocco, const QString& riga);
QStringList RigheMancanti();
void AzzeraRigheMancanti();

// Every block and its rows, as the tables hold them.
QStringList BlocchiTitoli();
QStringList RigheBlocco(const QString& blocco);

// A value in capitals by the Italian rules, for the templates' capital fields.
QString MaiuscoloItaliano(const QString& s);

// The logical key of a row: its name up to "#" or "@" ("LUOGO#data" -> "LUOGO").
QString ChiaveRiga(const QString& riga);

// Writes rows of one block into the fields: each row's key, its titles in the block
// (the row's name followed by the slot's suffix, "@2", when given), the value, in
// capitals or as written.
struct ScriviRighe {
  Campi& campi;
  QString blocco;
  QString suffisso;
  void operator()(const QString& riga, const QString& valore, bool maiuscolo) const {
    campi.aggiungi(ChiaveRiga(riga), TitoliRiga(blocco, riga + suffisso), valore, maiuscolo);
  }
};

}  // namespace permits
