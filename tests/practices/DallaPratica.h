#pragma once
// The practice form's window tests: signed in on the demonstration archive, the
// register from the navigation bar, a practice opened by a double click on its row,
// its pages by their tabs.
#include "digitazione/DallAccesso.h"

#include "practices/form/PraticaForm.h"

#include <QTreeWidget>
#include <functional>

namespace prova {

class DallaPratica : public DallAccesso {
 protected:
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  // "Registro pratiche" in the navigation: the register, its rows loaded; else null.
  QAbstractItemView* registro() {
    if (!u.clicca(QStringLiteral("Registro pratiche"), u.senzaTesto(QStringLiteral("NavBarMAIN")))) return nullptr;
    QAbstractItemView* g = u.griglia(QStringLiteral("Codice archivio"));
    if (g && !testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; })) return nullptr;
    return g;
  }
  // The practice of that archive number opened from the register; its form once it shows it, else null.
  practices::TPraticaForm* apriPratica(const QString& numero) {
    QAbstractItemView* g = registro();
    if (!g || !u.doppioClicCella(g, u.cella(g, QStringLiteral("Codice archivio"), numero))) return nullptr;
    practices::TPraticaForm* pratica = nullptr;
    testsupport::attendiFinche([&] {
      for (practices::TPraticaForm* x : programma->main().foglioOspitato()->findChildren<practices::TPraticaForm*>())
        if (x->isVisible() && x->inizializzata() && x->TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString() == numero)
          pratica = x;
      return pratica != nullptr;
    });
    return pratica;
  }
  // In the agenda's event editor (the active window): the subject "Sopralluogo", the
  // practice 0002/2018 chosen in the register's picker (the closed ones listed too),
  // then "Associa l'evento all'iter della pratica", `sceltaIter` acting in the step picker.
  void eventoDellaSuccessione(const std::function<void(QTreeWidget*)>& sceltaIter) {
    u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Sopralluogo"));
    u.quandoAppare(
        [&] {
          QAbstractItemView* g = u.griglia(QStringLiteral("Codice archivio"));
          if (!g) return;
          // The succession is closed: the picker lists the practices in progress until told otherwise.
          u.clicca(QStringLiteral("Visualizza solo pratiche in corso"));
          testsupport::attendiFinche([&] { return g->model()->rowCount() == 3; });
          u.cliccaCella(g, u.cella(g, QStringLiteral("Codice archivio"), QStringLiteral("0002/2018")));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Registro pratiche"));
    u.clicca(u.finestra()->findChild<QWidget*>(QStringLiteral("ButtonPRATICA")));
    u.quandoAppare(
        [&] {
          auto* t = u.finestra()->findChild<QTreeWidget*>(QStringLiteral("TreeListITER"));
          if (t) sceltaIter(t);
        },
        QStringLiteral("Seleziona iter"));
    u.clicca(QStringLiteral("Associa l'evento all'iter della pratica"));
  }
  // A tab of the practice's pages, by its caption.
  bool pagina(const QString& titolo) { return u.clicca(titolo, u.senzaTesto(QStringLiteral("PageControlPRATICA"))); }
};

}  // namespace prova
