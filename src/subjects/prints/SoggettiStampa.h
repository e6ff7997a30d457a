#pragma once
// What a print of the subjects registry reads of the subjects page: the main
// window's subjects table as the page shows it (group, search, order), the group
// selector, and the rows selected in the grid. The prints read rows by position
// and never move the table's current row, so the page's row, selection and
// handlers are as before when they end.

#include "platform/db/Table.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace report {
class Report;
}

namespace subjects::prints {

struct SoggettiStampa {
  db::Table* soggetti = nullptr;
  int gruppo = 0;            // the selector's position (0: all subjects)
  QString testoGruppo;       // its text, the plural group name
  QList<qint64> selezionati; // keys, in the order of the selection
  qint64 corrente = 0;       // the current row's key
};

// Field texts of one row of a table, read by position: the plain Italian text of
// the stored value (dates "gg/mm/aaaa", comma decimals).
class RigaTabella {
 public:
  explicit RigaTabella(const db::Table& tabella) : t_(tabella) {}
  void setPosizione(int posizione) { pos_ = posizione; }
  int posizione() const { return pos_; }
  QString testo(const QString& campo) const;
  QVariant valore(const QString& campo) const;

 private:
  struct Campo {
    int indice = -1;
    QChar tipo;
  };
  const Campo& campo(const QString& nome) const;
  const db::Table& t_;
  int pos_ = 0;
  mutable QHash<QString, Campo> campi_;
};

// "ELENCO SOGGETTI" on the first group, else "ELENCO " + the selector's text.
QString TitoloElenco(const SoggettiStampa& s);
// INTESTA1 of the studio's letterhead (empty when the archive has none).
QString PrimaRigaIntestazione();
// The decimals the data dictionary declares for a field (its size), or `altrimenti`.
int DecimaliDichiarati(const QString& tabella, const QString& campo, int altrimenti = 2);
// The rows of the keys, in their order, a new page before each but the first;
// keys no longer among the table's rows are passed over.
void PerOgniSoggetto(report::Report& r, const db::Table& soggetti, const QList<qint64>& chiavi,
                     const std::function<void(const RigaTabella&, qint64)>& stampa);

// A new font size for the line the cursor is on, its top kept where it is: the
// baseline moves with the new ascent, so a taller line never rises into the one above.
void DimensioneRiga(report::Report& r, double punti);

// Two texts joined by one blank, trimmed (no blank left over when one is empty).
QString Unisci(const QString& a, const QString& b);
// The surname (or business name) and the name, trimmed.
QString Nominativo(const RigaTabella& r);

}  // namespace subjects::prints
