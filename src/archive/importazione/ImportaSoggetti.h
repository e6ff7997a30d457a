#pragma once
// Subjects loaded from another program's table: each field of SOGGETTI filled from a
// source field, a constant (written between double quotes) or the next user code
// ("$AUTOINC$"), every row given the chosen subject groups. The whole import runs in
// one transaction with the codes drawn inside it: a failing row leaves nothing behind.

#include "archive/importazione/TabellaEsterna.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace db {
class Session;
}

namespace archive::importazione {

inline constexpr const char* ValoreAutoincrementante = "$AUTOINC$";

struct Corrispondenza {
  QString contenuto;       // the SOGGETTI field
  QString corrispondenza;  // a source field, "\"constant\"", "$AUTOINC$" or empty
};

// DOS memo characters: soft line breaks dropped, the accented letters restored.
QString ConvertiAccentiDOS(QString testo);
// One row per SOGGETTI field but the key and the group fields, with the default
// mappings (NATURA, CALCCODICE, CODICEUTENTE and the fields of the same name).
bool MappaturaPredefinita(db::Session& dati, const QStringList& campiOrigine, QVector<Corrispondenza>* mappa, QString* errore);

// The group flags and TIPOLOGIA from the checked groups' text.
struct Gruppi {
  QString clienti = QStringLiteral("NO"), fornitori = QStringLiteral("NO"), professionisti = QStringLiteral("NO"),
          imprese = QStringLiteral("NO"), utenti = QStringLiteral("NO"), altri = QStringLiteral("NO");
  QString tipologia = QStringLiteral("00000000");
};
Gruppi GruppiDaTesto(const QString& gruppiScelti);

// Imports every row; the number imported. False with the error's text, nothing written.
bool ImportaSoggetti(db::Session& dati, TabellaEsterna& origine, const QVector<Corrispondenza>& mappa, const QString& gruppiScelti,
                     int* importati, QString* errore);

}  // namespace archive::importazione
