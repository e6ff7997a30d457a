#pragma once
// The register's panel of practice-wide expenses, reached as a studio reaches it:
// signed in on the demonstration archive, "Registro pratiche" in the navigation, a
// practice's row clicked; rows appended from the panel's pop-up and typed in its cells.
#include "DallaPratica.h"

#include <QApplication>
#include <QComboBox>

namespace prova {

class PannelloSpesePratica : public DallaPratica {
 protected:
  // The practice of that archive number clicked in the register: the panel's grid once
  // it follows it (with `righe` rows), else null.
  QAbstractItemView* pannello(const QString& numero = QStringLiteral("0002/2018"), int righe = 0) {
    QAbstractItemView* g = registro();
    if (!g || !u.cliccaCella(g, u.cella(g, QStringLiteral("Codice archivio"), numero))) return nullptr;
    QAbstractItemView* spese = u.griglia(QStringLiteral("Importo unitario"));
    if (!spese || !testsupport::attendiFinche([&] { return spese->model()->rowCount() == righe; })) return nullptr;
    return spese;
  }
  // "Appendi ..." from the pop-up of the grid's empty part below its rows; the new row's key, else 0.
  qint64 appendi(QAbstractItemView* spese) {
    const int righe = spese->model()->rowCount();
    if (!u.menuContestuale(spese->viewport(), QPoint(60, spese->viewport()->height() - 10), {QStringLiteral("Appendi ...")}) ||
        !testsupport::attendiFinche([&] { return spese->model()->rowCount() == righe + 1; }))
      return 0;
    return leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong();
  }
  // The cell of that column on the grid's current row.
  QModelIndex cella(QAbstractItemView* spese, const char* colonna) { return u.cella(spese, QString::fromUtf8(colonna), QString()); }
  // The current row's kind chosen in its drop-down, opened by a double click.
  bool tipo(QAbstractItemView* spese, const char* voce) {
    const QModelIndex i = cella(spese, "Tipo");
    if (!u.doppioClicCella(spese, i)) return false;
    auto* c = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!c || !u.scegli(c, QString::fromUtf8(voce))) return false;
    // The choice is confirmed with Enter when the editor is still open.
    if (QApplication::focusWidget() == c) u.premi(Qt::Key_Return);
    return testsupport::attendiFinche([&] { return i.data().toString() == QString::fromUtf8(voce); });
  }
  QString campoSpesa(qint64 k, const char* campo) {
    return leggi(QStringLiteral("SELECT %1 FROM ITER WHERE IDUNICO = ?").arg(QLatin1String(campo)), {k});
  }
};

}  // namespace prova
