#pragma once
// The print dialog's window tests: signed in on the demonstration archive, the files
// the program hands to the desktop recorded, a new fee note made in its editor and
// the dialog opened from the main toolbar's "Stampa".
#include "feenotes/PercorsoParcelle.h"

#include "shared/dati/FileSistema.h"

#include <QPointer>
#include <QToolBar>
#include <QUrl>
#include <functional>

namespace prova {

class PercorsoStampa : public PercorsoParcelle {
 protected:
  void SetUp() override {
    PercorsoParcelle::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    PercorsoParcelle::TearDown();
  }
  // A new note for Fabbri from the register, its own line's gross typed (and its
  // description, when given): its editor (its key in `documento`), null when it did
  // not show.
  feenotes::ParcellaForm* nuovaNota(const QString& lordo = QStringLiteral("100"), const QString& descrizione = {}) {
    if (!registroParcelle() || !appendi(QStringLiteral("Creazione guidata parcella"), QStringLiteral("Fabbri"))) return nullptr;
    auto* f = programma->main().findChild<feenotes::ParcellaForm*>();
    if (!f) return nullptr;
    documento = f->nIDParcella;
    QAbstractItemView* g = f->GridDETTAGLI;
    const auto cella = [&](const char* colonna) {
      return u.cella(g, QString::fromUtf8(colonna), g->model()->index(0, 0).data().toString());
    };
    if (!u.scriviCella(g, cella("Importo lordo"), lordo, testsupport::Utente::Avvio::F2)) return nullptr;
    if (!descrizione.isEmpty() && !u.scriviCella(g, cella("Descrizione specifica"), descrizione, testsupport::Utente::Avvio::F2))
      return nullptr;
    return f;
  }
  // The main toolbar's "Stampa" on the open note: `azione` acts in its print dialog,
  // which is closed by its "Annulla" when the action leaves it open.
  void stampa(const std::function<void()>& azione, const QString& titolo = QStringLiteral("Stampa parcella")) {
    u.quandoAppare(
        [&] {
          QPointer<QWidget> d = u.finestra();
          azione();
          if (d && d->isVisible() && u.finestra() == d) u.clicca(QStringLiteral("Annulla"));
        },
        titolo);
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // A widget of the dialog on show, by its object name.
  template <class T>
  T* nelDialogo(const char* nome) {
    T* w = u.finestra() ? u.finestra()->findChild<T*>(QLatin1String(nome)) : nullptr;
    EXPECT_TRUE(w) << nome;
    return w;
  }

  QStringList aperti;
};

}  // namespace prova
