#pragma once
// The practice lists' window tests: signed in on the demonstration archive, the
// files the program opens recorded instead of shown, the practice register reached
// from the navigation bar and a practice opened by a double click on its row.
#include "digitazione/DallAccesso.h"

#include "shared/dati/FileSistema.h"

#include <QStringList>
#include <QUrl>

namespace prova {

class DallaPratica : public DallAccesso {
 protected:
  void SetUp() override {
    DallAccesso::SetUp();
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    DallAccesso::TearDown();
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  // "Registro pratiche" in the navigation bar, then the practice of that description
  // double-clicked (an archive number may also be another's historical number); true
  // once its editor shows.
  bool apriPratica(const QString& descrizione) {
    shell::MainForm& f = programma->main();
    // From an open practice, back by its link; else from the navigation bar.
    auto* torna = f.foglioOspitato() ? f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("LabelTORNA")) : nullptr;
    if (!(torna && torna->isVisible() ? u.clicca(QStringLiteral("Torna al registro pratiche"))
                                      : u.clicca(QStringLiteral("Registro pratiche"), u.senzaTesto(QStringLiteral("NavBarMAIN")))))
      return false;
    QAbstractItemView* g = nullptr;
    if (!testsupport::attendiFinche([&] {
          u.falliscoSuRifiuto(false);
          g = u.griglia(QStringLiteral("Codice archivio"));
          u.falliscoSuRifiuto(true);
          return g && g->model() && g->model()->rowCount() > 0;
        }))
      return false;
    if (!u.doppioClicCella(g, u.cella(g, QStringLiteral("Codice archivio"), descrizione))) return false;
    return testsupport::attendiFinche([&] {
      auto* e = f.foglioOspitato() ? f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA")) : nullptr;
      return e && e->isVisible();
    });
  }
  // "Anagrafica clienti" and the subject's row clicked in the list.
  bool soggetto(const QString& cognome) {
    if (!u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN")))) return false;
    const QString colonna = QStringLiteral("Cognome (o ragione sociale)");
    QAbstractItemView* g = u.griglia(colonna);
    if (!g || !testsupport::attendiFinche([&] { return g->model() && g->model()->rowCount() > 3; })) return false;
    return u.cliccaCella(g, u.cella(g, colonna, cognome));
  }

  QStringList aperti;
};

}  // namespace prova
