#pragma once
// The editor of one expense, service or advance of a practice (an ITER row of kind
// "2", "3" or "4"), opened from the practice form's list of bookings: edit the
// focused row, add one, or copy or delete the focused row without a dialog. New and
// copied rows are booked on the practice itself. One statement each, then the
// practice's list is read again with the row selected.

#include <QDate>
#include <QString>

class QWidget;

namespace db {
class Session;
}

namespace practices {

class TPraticaForm;

enum class ModoEditorSpesa { Modifica = 0, Appendi = 1, Duplica = 2, Elimina = 3 };

struct RigaSpesa {
  QDate fattoIl;  // invalid: none (an edit then keeps the stored date)
  qint64 fattoDa = 0;
  QString tipo = QStringLiteral("2");
  QString descrizione, unita;
  double quantita = 0, unitario = 0, totale = 0;
  bool passatoParcella = false;
};

// Writes the row: an update of `id`, its deletion, or a new row under the practice that
// sorts last. The key of the row to select afterwards (the new one), 0 on failure.
qint64 ScriviSpesa(db::Session& dati, ModoEditorSpesa modo, qint64 id, qint64 pratica, const RigaSpesa& r,
                   QString* errore = nullptr);

// The editor on the practice form's focused booking (`form` is the TPraticaForm).
void EseguiEditorSpesa(QWidget* form, ModoEditorSpesa modo);

}  // namespace practices
