#pragma once
// The properties of the practice on the practice form as the ruled landscape
// worksheet "BROGLIACCIO IMMOBILI": one line per property with its cadastral
// identifiers, classification, consistency, income, share and value.

#include <QString>
#include <QVector>

class QWidget;

namespace db {
class Table;
}

namespace practices {

struct RigaBrogliaccio {
  QString comune, sezione, foglio, mappale, sub, ubicazione, zona, categoria, classe;
  QString consistenza, rendita, quota, valore;  // as printed
};

// The rows of a property table in its current order, its current row left alone.
QVector<RigaBrogliaccio> RigheBrogliaccio(const db::Table& immobili);
// The consistency printed: the first of rooms, hectares, cubic and square metres that is filled.
QString ConsistenzaBrogliaccio(const QVariant& vani, const QVariant& ettari, const QVariant& metriCubi, const QVariant& metriQuadri);
// "numerator/denominator", a denominator of 0 printed as 1.
QString QuotaBrogliaccio(int numeratore, int denominatore);

bool StampaBrogliaccioPdf(const QVector<RigaBrogliaccio>& righe, const QString& intestazione, const QString& descrizione,
                          const QString& file, QString* errore = nullptr);

// The practice form's print: "BROGLIACCIO IMMOBILI.PDF" in the temporary folder,
// opened; the file written, empty when none.
QString EseguiStampaBrogliaccioImmobili(QWidget* praticaForm);

}  // namespace practices
