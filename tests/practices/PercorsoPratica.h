#pragma once
// The practice area's window tests: an installation, the demonstration archive on
// the engine of the case, 30 November 2018, the real program started and signed
// into as MARCO through the user driver; practices reached from "Registro pratiche"
// in the navigation, every message box a real one.
#include "Programma.h"

#include "practices/form/PraticaForm.h"
#include "shared/dati/Date.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QDir>
#include <QTabWidget>
#include <QToolButton>

namespace prova {

class PercorsoPratica : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(primogiorno::CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    primaDellAvvio();
    programma = primogiorno::Avvia();
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    ASSERT_TRUE(primogiorno::Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
  }
  void TearDown() override {
    programma.reset();
    shared::ImpostaOggi(QDate());
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) primogiorno::EliminaArchivioServer(archivio);
  }
  // What the installation holds before the program starts (files a studio puts in its folders).
  virtual void primaDellAvvio() {}

  shell::MainForm& main() { return programma->main(); }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = primogiorno::LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  // "Registro pratiche" in the navigation; its grid once it lists the practices.
  QAbstractItemView* registro() {
    if (!u.clicca(QStringLiteral("Registro pratiche"), u.senzaTesto(QStringLiteral("NavBarMAIN")))) return nullptr;
    QAbstractItemView* g = u.griglia(QStringLiteral("Codice archivio"));
    if (!g || !testsupport::attendiFinche([&] { return g->model() && g->model()->rowCount() > 0; })) return nullptr;
    return g;
  }
  // From the register, "Appendi": the new practice of that type named so, opened in
  // the register's editor; its key, 0 when it did not open.
  qint64 nuovaPratica(const QString& tipologia, const QString& nome) {
    if (!registro()) return 0;
    u.quandoAppare(
        [&] {
          u.clicca(tipologia);
          u.clicca(QStringLiteral("Avanti >"));
          u.compila(QStringLiteral("Nome della nuova pratica:"), nome, false);
          u.clicca(QStringLiteral("Fine"));
        },
        QStringLiteral("Creazione nuova pratica"));
    if (!u.clicca(QStringLiteral("Appendi")) || !u.attendiRisposte()) return 0;
    if (!testsupport::attendiFinche([&] { return pagine() != nullptr; })) return 0;
    return leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE WHERE DESCRIZIONEBREVE = ?"), {nome}).toLongLong();
  }
  // From the register, the practice of that archive number opened by a double click on
  // its row (another practice's historical number may read the same); its form once
  // it shows, else null.
  practices::TPraticaForm* apriPratica(const QString& numero) {
    QAbstractItemView* elenco = registro();
    if (!elenco) return nullptr;
    QModelIndex riga;
    for (int r = 0; r < elenco->model()->rowCount() && !riga.isValid(); ++r)
      for (int c = 0; c < elenco->model()->columnCount(); ++c)
        if (elenco->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Codice archivio") &&
            elenco->model()->index(r, c).data().toString() == numero)
          riga = elenco->model()->index(r, c);
    if (!riga.isValid() || !u.doppioClicCella(elenco, riga)) return nullptr;
    practices::TPraticaForm* f = nullptr;
    testsupport::attendiFinche([&] {
      for (practices::TPraticaForm* x : main().foglioOspitato()->findChildren<practices::TPraticaForm*>())
        if (x->isVisible() && x->inizializzata() &&
            x->TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString() == numero)
          f = x;
      return f != nullptr && pagine() != nullptr;
    });
    return f;
  }
  // "Appendi pratica generica ..." from the register's menu button, the description
  // typed over the one offered, OK; the refusal's box, when its text is given, answered OK.
  void praticaGenerica(const QString& descrizione, const QString& rifiuto = {}) {
    u.quandoAppare(
        [this, descrizione] {
          u.premi(Qt::Key_A, Qt::ControlModifier);
          u.scrivi(descrizione);
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Appendi pratica generica"));
    if (!rifiuto.isEmpty()) u.rispondi(QStringLiteral("OK"), rifiuto);
    ASSERT_TRUE(u.menuPulsante(main().foglioOspitato()->findChild<QToolButton*>(QStringLiteral("JvXPToolButton1")),
                               {QStringLiteral("Appendi pratica generica ...")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // The open practice's pages, or null.
  QTabWidget* pagine() {
    QWidget* ospitato = main().foglioOspitato();
    if (!ospitato) return nullptr;
    auto* p = ospitato->findChild<QTabWidget*>(QStringLiteral("PageControlPRATICA"));
    return p && p->isVisible() ? p : nullptr;
  }
  // The practice's page of that tab caption, clicked.
  bool pagina(const QString& titolo) { return u.clicca(titolo, pagine()); }
  // The row of a tree (the iter) showing that text, at any depth, the first in the tree's order; else invalid.
  static QModelIndex nodoDiTesto(QAbstractItemView* albero, const QString& testo) {
    const QModelIndexList l = albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole, testo, 1,
                                                     Qt::MatchExactly | Qt::MatchRecursive);
    return l.value(0);
  }

  primogiorno::Installazione inst{primogiorno::Installazione::Messaggi::Veri};
  testsupport::Utente u;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

}  // namespace prova
