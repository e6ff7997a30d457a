#pragma once
// The office tests' start: the demonstration archive of a fresh installation on
// either engine, "today" 30/11/2018, and MARCO signed in to the real main window by
// typing his password on the login page, every message box a real one.

#include "Programma.h"

#include "agenda/pagina/PaginaAgenda.h"
#include "digitazione/AccessoConDiritti.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Permessi.h"
#include "shared/moduli/Pagina.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QStackedWidget>
#include <QTabBar>
#include <gtest/gtest.h>
#include <memory>

namespace primogiorno {

class ProvaDemo : public ::testing::TestWithParam<db::Engine> {
 protected:
  explicit ProvaDemo(Installazione::Messaggi messaggi) : inst(messaggi) {}
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    programma = Avvia();
    ASSERT_TRUE(programma);
    ASSERT_TRUE(accedi());
  }
  // The sign-in, as the tests below make it.
  virtual bool accedi() = 0;
  void TearDown() override {
    programma.reset();
    shared::ImpostaOggi(QDate());
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  // The page of that kind hosted by the main window, once it shows; else null.
  template <typename T>
  T* paginaOspitata() {
    shell::MainForm& f = programma->main();
    T* p = nullptr;
    testsupport::attendiFinche([&] {
      p = f.foglioOspitato() ? f.foglioOspitato()->findChild<T*>() : nullptr;
      return p && p->isVisible();
    });
    return p && p->isVisible() ? p : nullptr;
  }
  // The first line of each row the agenda's list shows.
  static QStringList righeAgenda() {
    QStringList righe;
    db::Table& r = shared::MainForm()->TableSCHEDULERELENCO;
    if (!r.isActive()) return righe;
    for (r.first(); !r.eof(); r.next()) righe << r.value(QStringLiteral("MESSAGE")).toString().section(QStringLiteral("\r\n"), 0, 0);
    return righe;
  }
  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

// The same start for the tests that act as a person does: real message boxes, and
// MARCO signs in through the user driver, typing into the login page.
class ProvaDemoUtente : public ProvaDemo {
 protected:
  ProvaDemoUtente() : ProvaDemo(Installazione::Messaggi::Veri) {}
  bool accedi() override {
    shell::MainForm& f = programma->main();
    return testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }) && Accedi(u, f, QStringLiteral("DEMO"));
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  // LETTORE, a user of the studio who is not an administrator, made by MARCO in
  // "Gestione utenti ..." with every right left whole and signed in; true once on the
  // main page as that user.
  bool accediNonAmministratore() {
    shared::DatiMainForm* m = shared::MainForm();
    return prova::AccediConDiritti(u, programma->main(), QStringLiteral("LETTORE"), shared::FunzioneRegistroAzioni, true, true,
                                   true) &&
           m->TableUTENTECORRENTE.value(QStringLiteral("LOGIN")).toString() == QLatin1String("LETTORE") &&
           !m->TableUTENTECORRENTE.value(QStringLiteral("ISADMIN")).toBool();
  }
  // The visible grid with a column of that title, once it holds rows; else null.
  QAbstractItemView* grigliaConRighe(const QString& colonna) {
    QAbstractItemView* g = nullptr;
    testsupport::attendiFinche([&] {
      u.falliscoSuRifiuto(false);
      g = u.griglia(colonna);
      u.falliscoSuRifiuto(true);
      return g && g->model() && g->model()->rowCount() > 0;
    });
    return g && g->model() && g->model()->rowCount() > 0 ? g : nullptr;
  }
  // The cell of that column reading `testo`, read down the column only (another column
  // may read the same, as a historical number does); invalid when none.
  QModelIndex cellaNellaColonna(QAbstractItemView* g, const QString& colonna, const QString& testo) {
    const QModelIndex primo = u.cella(g, colonna, QString());
    for (int r = 0; primo.isValid() && r < g->model()->rowCount(); ++r)
      if (const QModelIndex i = g->model()->index(r, primo.column()); i.data().toString() == testo) return i;
    return {};
  }
  // "Agenda" in the navigation bar, then its "Elenco" view: the first line of each row.
  QStringList elencoAgenda() {
    shell::MainForm& f = programma->main();
    if (!u.clicca(QStringLiteral("Agenda"), f.NavBarMAIN) ||
        !testsupport::attendiFinche([&] { return f.PageControlNAVBAR->currentIndex() == shared::PaginaMain::Agenda; }))
      return {};
    auto* pagina = f.findChild<agenda::PaginaAgenda*>();
    if (!pagina || !u.clicca(QStringLiteral("Elenco"), pagina)) return {};
    return righeAgenda();
  }
  testsupport::Utente u;
};

}  // namespace primogiorno
