#pragma once
// The bookings of an agenda event, as its editor's "Prestazioni" opens them: the copy
// the editor reads back, the dialog's cells typed, the saved event "Sopralluogo"
// opened again from the agenda's list, and the practice's rows of its task.
#include "DallaPratica.h"

#include "practices/registro/ImputaSpese.h"
#include "shared/dati/Numeri.h"

#include <QTreeWidget>
#include <functional>

namespace prova {

class SpeseEvento : public DallaPratica {
 protected:
  // The copy as the event editor reads it: "IDUNICO|new|DESCRIZIONE|QUANTITA" by order.
  QStringList copia() {
    db::Session& s = shared::MainForm()->SessionDATA;
    QStringList r;
    if (!s.memoryTableExists(practices::TabellaImputaSpese)) return r;
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT IDUNICO, NUOVORECORD, DESCRIZIONE, QUANTITA FROM ") + s.memoryTableSql(practices::TabellaImputaSpese) +
             QStringLiteral(" ORDER BY ORDINE, IDUNICO"));
    for (q.open(); q.isActive() && !q.eof(); q.next())
      r << QStringLiteral("%1|%2|%3|%4")
               .arg(q.value(0).toString(), q.value(1).toBool() ? QStringLiteral("nuova") : QStringLiteral("letta"), q.value(2).toString())
               .arg(shared::Arrotonda(2, q.value(3).toDouble()));
    return r;
  }
  QAbstractItemView* griglia() { return u.griglia(QStringLiteral("Importo unitario")); }
  // In the bookings dialog: a cell of the row whose description reads `riga` (empty: the current row) typed.
  void scrivi(const QString& riga, const QString& colonna, const QString& testo) {
    if (QAbstractItemView* g = griglia()) u.scriviCella(g, u.cella(g, colonna, riga), testo);
  }
  // In the step picker: the task "Visure catastali" (43) of practice 0002/2018.
  void visure(QTreeWidget* t) {
    u.cliccaCella(t, t->indexFromItem(t->findItems(QStringLiteral("Visure catastali"), Qt::MatchExactly | Qt::MatchRecursive).value(0)));
    u.clicca(QStringLiteral("OK"));
  }
  // The event "Sopralluogo" from the agenda's list, opened by a double click; `nelleditor` acts in its editor.
  void riapri(const std::function<void()>& nelleditor) {
    u.quandoAppare(nelleditor, QStringLiteral("Evento"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Agenda"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
    ASSERT_TRUE(u.clicca(QStringLiteral("Elenco")));
    QAbstractItemView* elenco = u.griglia(QStringLiteral("DESCRIZIONE"));
    ASSERT_NE(elenco, nullptr);
    // The list loads after the page shows; the description column holds the subject.
    QModelIndex evento;
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      for (int r = 0; r < elenco->model()->rowCount() && !evento.isValid(); ++r)
        for (int c = 0; c < elenco->model()->columnCount() && !evento.isValid(); ++c)
          if (elenco->model()->index(r, c).data().toString().startsWith(QStringLiteral("Sopralluogo"))) evento = elenco->model()->index(r, c);
      return evento.isValid();
    }));
    ASSERT_TRUE(u.doppioClicCella(elenco, evento));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // A field of the row of that description under the task "Visure catastali" (43) of 0002/2018.
  QString iter(const char* descrizione, const char* campo = "IDUNICO") {
    return leggi(QStringLiteral("SELECT %1 FROM ITER WHERE IDPRATICA = 2 AND PADRE = 43 AND DESCRIZIONE = ?").arg(QLatin1String(campo)),
                 {QString::fromLatin1(descrizione)});
  }
};

}  // namespace prova
