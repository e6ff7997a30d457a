#pragma once
// The fee notes' window tests: signed in on the demonstration archive (see
// DallAccesso), with the studio's way of making a new document.
#include "digitazione/AccessoConDiritti.h"
#include "digitazione/DallAccesso.h"

#include "feenotes/Ingressi.h"
#include "feenotes/Parcella.h"
#include "shared/dati/Permessi.h"
#include "shared/griglie/VistaGriglia.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolBar>
#include <functional>

namespace prova {

class PercorsoParcelle : public DallAccesso {
 protected:
  // What a case lends the fee notes in place of another area's windows ends with it.
  void SetUp() override {
    DallAccesso::SetUp();
    ingressi_ = feenotes::ingressi();
  }
  void TearDown() override {
    feenotes::ingressi() = ingressi_;
    DallAccesso::TearDown();
  }
  // "Appendi" on the main toolbar over a register: the creation wizard with no content,
  // the client of that surname taken from the subjects' archive (none when empty); true
  // once the new document's editor shows.
  bool appendi(const QString& titoloWizard, const QString& cliente = {}) {
    u.quandoAppare(
        [&] {
          u.scegli(QStringLiteral("Tipologia:"), QStringLiteral("VUOTA"));
          if (cliente.isEmpty()) {
            u.rispondi(QStringLiteral("Sì"), QStringLiteral("Non è stato inserito il nominativo del cliente"));
          } else {
            u.quandoAppare(
                [&] {
                  u.fotografa(QStringLiteral("scelta-cliente"));
                  QAbstractItemView* g = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
                  if (g) u.doppioClicCella(g, u.cella(g, QStringLiteral("Cognome (o ragione sociale)"), cliente));
                },
                QStringLiteral("Selezione soggetto"));
            u.clicca(QStringLiteral("Seleziona cliente da archivio soggetti"));
          }
          u.clicca(QStringLiteral("OK"));
        },
        titoloWizard);
    return u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN) && u.attendiRisposte() &&
           righeDellaParcella() != nullptr;
  }
  // "Fatture e parcelle": the register of the issued notes, its rows loaded; null when
  // it did not show.
  QAbstractItemView* registroParcelle() {
    if (!u.clicca(QStringLiteral("Fatture e parcelle"))) return nullptr;
    // The register comes in place of the page on show once the click is handled.
    QAbstractItemView* g = nullptr;
    testsupport::attendiFinche([&] {
      u.falliscoSuRifiuto(false);
      g = u.griglia(QStringLiteral("Importo"));
      u.falliscoSuRifiuto(true);
      return g != nullptr;
    });
    if (!g) g = u.griglia(QStringLiteral("Importo"));  // the refusal, with its picture
    if (g && !testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; })) return nullptr;
    return g;
  }
  // The issued note of that total opened from its register by a double click: its
  // editor, null when it did not show.
  feenotes::ParcellaForm* apriParcella(const QString& importo) {
    QAbstractItemView* r = registroParcelle();
    if (!r || !u.doppioClicCella(r, u.cella(r, QStringLiteral("Importo"), importo)) || !righeDellaParcella()) return nullptr;
    return programma->main().findChild<feenotes::ParcellaForm*>();
  }
  // "Fatture e parcelle", then an empty note without a client appended: its editor,
  // null when it did not show; its key in `documento`.
  feenotes::ParcellaForm* nuovaParcella() {
    if (!registroParcelle() || !appendi(QStringLiteral("Creazione guidata parcella"))) return nullptr;
    auto* f = programma->main().findChild<feenotes::ParcellaForm*>();
    if (f) documento = f->nIDParcella;
    return f;
  }
  // The lines' pop-up on the note's first line, that entry chosen.
  bool voceRighe(feenotes::ParcellaForm* f, const QString& voce) {
    QAbstractItemView* g = f->GridDETTAGLI;
    return u.menuContestuale(g, g->model()->index(0, 0), {voce});
  }
  // The note's first line's detail, `azione` acting in it.
  bool dettaglio(feenotes::ParcellaForm* f, std::function<void()> azione) {
    QAbstractItemView* g = f->GridDETTAGLI;
    u.quandoAppare(std::move(azione), QStringLiteral("Dettaglio specifica"));
    return u.cliccaCella(g, g->model()->index(0, 0)) && voceRighe(f, QStringLiteral("Visualizza dettagli")) &&
           u.attendiRisposte();
  }
  // In an archive of stock texts (the subjects of notes, their annotations): a new
  // entry appended from the list's pop-up and `testo` typed into it.
  void appendiTestoArchivio(const QString& testo) {
    QAbstractItemView* a = u.griglia(QStringLiteral("Descrizione"));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(u.menuContestuale(a->viewport(), QPoint(40, 30), {QStringLiteral("Appendi")}));
    auto* memo = u.finestra()->findChild<QPlainTextEdit*>(QStringLiteral("MemoDESCRIZIONE"));
    ASSERT_NE(memo, nullptr);
    ASSERT_TRUE(u.clicca(memo->viewport()));
    if (!testo.isEmpty()) {
      ASSERT_TRUE(u.scrivi(testo));
    }
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  // A second user of the studio with the rights of `funzione` cut to `v`, `m`, `c`, signed in.
  bool accediConDiritti(const QString& login, int funzione, bool v, bool m, bool c) {
    return prova::AccediConDiritti(u, programma->main(), login, funzione, v, m, c);
  }

  qint64 documento = 0;

 private:
  feenotes::Ingressi ingressi_;
};

}  // namespace prova
