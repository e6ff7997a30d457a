#pragma once
// Table, field and index definitions as the data dictionary describes them.
// The one-character type codes are the dictionary's own (TABELLE.TIPOCAMPODAT).

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

struct FieldDef {
  QString name;      // as the dictionary writes it ("COGNOME-RAGSOC"); db maps it to its SQL name
  QChar type = 'A';  // A M F S I $ N # + L D T @ B G; anything else is a string
  int size = 0;      // length of "A" fields; ignored by the other types
  bool operator==(const FieldDef&) const = default;
};

struct IndexDef {
  QString name;        // "Primario" for the primary index
  QStringList fields;  // in key order
  bool primary = false;
  bool unique = false;
  bool descending = false;
  bool caseInsensitive = false;
  // With descending set: the fields that sort descending; empty means all of them.
  QStringList descendingFields;
  bool isDescending(const QString& field) const;
  bool operator==(const IndexDef&) const = default;
};

struct TableDef {
  QString name;
  QVector<FieldDef> fields;
  QVector<IndexDef> indexes;
  QStringList fullTextFields;  // empty: no full-text index
  // Whether the table as the engine holds it keeps the folded key columns of its
  // case-insensitive indexes (Dialect::indexKey); false for an archive table made
  // before them, until the upgrade rebuilds it, which is then read by expressions.
  bool foldedKeys = true;

  const FieldDef* field(const QString& name) const;
  const IndexDef* index(const QString& name) const;  // an empty name: the primary index
};

// The SQL name of a dictionary identifier: "-" becomes "_", and names reserved by
// either engine get a trailing "_" ("PRIMARY" -> "PRIMARY_"). Upper case, never quoted.
QString nomeSql(const QString& dictionaryName);

// Whether a type code holds text (A M F and the unknown codes).
bool isTextType(QChar type);
// The type code that fits a C++ value ('?' when none does: strings, nulls).
QChar codiceDaValore(const QVariant& v);

// An amount rounded to `decimali` the way the program rounds every amount: half away
// from zero, after the binary noise below the fourth further decimal is dropped
// (2,675 gives 2,68). A field declared with two decimals is stored so.
double arrotonda(int decimali, double valore);

}  // namespace db
