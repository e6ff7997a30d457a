#pragma once
// The decree fee wizards' steps as a studio takes them, for the fee notes' window
// tests: the work chosen in table Z-1, the services ticked in their phase's grid.
#include "PercorsoParcelle.h"

#include "feenotes/gestione/WizardDM.h"

#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace prova {

class ConWizardDM : public PercorsoParcelle {
 protected:
  feenotes::WizardDMForm* wizard() { return dynamic_cast<feenotes::WizardDMForm*>(u.finestra()); }
  // The work of table Z-1 whose text starts so, clicked.
  void scegliOpera(feenotes::WizardDMForm* w, const QString& inizio) {
    for (QTreeWidgetItemIterator i(w->TreeZ1); *i; ++i)
      if ((*i)->text(0).startsWith(inizio)) {
        ASSERT_TRUE(u.cliccaCella(w->TreeZ1, w->TreeZ1->indexFromItem(*i)));
        return;
      }
    FAIL() << inizio.toStdString();
  }
  // The tabs that hold `w` clicked, outermost first, so that it shows.
  void mostra(QWidget* w) {
    QList<std::pair<QTabWidget*, QWidget*>> schede;
    for (QWidget* figlio = w; figlio && figlio->parentWidget(); figlio = figlio->parentWidget())
      if (auto* t = qobject_cast<QTabWidget*>(figlio->parentWidget()->parentWidget()); t && t->indexOf(figlio) >= 0)
        schede.prepend({t, figlio});
    for (const auto& [t, pagina] : schede) {
      const int i = t->indexOf(pagina);
      if (t->currentIndex() != i) {
        ASSERT_TRUE(u.clicca(t->tabBar(), t->tabBar()->tabRect(i).center()));
      }
    }
  }
  // The service of that code ticked in its grid.
  void spunta(feenotes::WizardDMForm* w, const char* codice) {
    QTableWidget* t = w->grigliaDi(QString::fromLatin1(codice));
    ASSERT_NE(t, nullptr) << codice;
    mostra(t);
    const QModelIndex c = u.cella(t, QStringLiteral("Codice prestazione"), QString::fromLatin1(codice));
    ASSERT_TRUE(c.isValid()) << codice;
    ASSERT_TRUE(u.spuntaCella(t, t->model()->index(c.row(), 0)));
  }
  // Its further fulfilments typed into their cell.
  void ulteriori(feenotes::WizardDMForm* w, const char* codice, int n) {
    QTableWidget* t = w->grigliaDi(QString::fromLatin1(codice));
    ASSERT_NE(t, nullptr) << codice;
    const QModelIndex c = u.cella(t, QStringLiteral("Ulteriori adempimenti*"), QString::fromLatin1(codice));
    ASSERT_TRUE(c.isValid()) << codice;
    ASSERT_TRUE(u.scriviCella(t, c, QString::number(n)));
  }
  // The decree's wizard from the lines' pop-up, `azione` acting in it; true once it closed.
  bool calcola(feenotes::ParcellaForm* f, const QString& decreto, std::function<void()> azione) {
    u.quandoAppare(std::move(azione), QStringLiteral("DM ") + decreto);
    return voceRighe(f, QStringLiteral("Preleva da D.M. ") + decreto) && u.attendiRisposte(20000);
  }
  bool avanti() { return u.clicca(QStringLiteral("Avanti")); }
  // "Avanti" refused with that message.
  void avantiRifiutato(const QString& messaggio) {
    u.rispondi(QStringLiteral("OK"), messaggio);
    ASSERT_TRUE(avanti());
    ASSERT_TRUE(u.attendiRisposte());
  }
};

}  // namespace prova
