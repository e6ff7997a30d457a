#pragma once
// What the tax communications' tests from the real main window share: the
// installation with the demonstration archive on the engine of the case (December
// 2018, the demonstration's year), the sign-in as MARCO/DEMO through the user driver,
// the tools-menu entry that opens a form handed to the test, screenshots named by the
// engine.
#include "Programma.h"

#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <functional>

namespace primogiorno {

class PercorsoComunicazione : public ::testing::TestWithParam<db::Engine> {
 protected:
  // `prefisso` names the screenshots of the test program; every box is a real one,
  // answered through the user driver.
  explicit PercorsoComunicazione(const char* prefisso, Installazione::Messaggi messaggi = Installazione::Messaggi::Veri)
      : inst(messaggi), prefisso_(QLatin1String(prefisso)) {}
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    // The accounting year the program signs in with.
    shared::ImpostaOggi(QDate(2018, 12, 20));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  void esegui(const QString& sql, const QVariantList& valori) {
    QString e;
    ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, sql, valori, &e)) << e.toStdString();
  }
  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;

  const QString& prefisso() const { return prefisso_; }

 private:
  QString prefisso_;
};

// The walk through the user driver: the sign-in typed, the entry picked from the
// Strumenti menu by its caption, every message box a real one answered by its button.
class PercorsoUtente : public PercorsoComunicazione {
 protected:
  explicit PercorsoUtente(const char* prefisso) : PercorsoComunicazione(prefisso, Installazione::Messaggi::Veri) {}
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  shell::MainForm& entra() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
    return f;
  }
  void foto(const QString& nome) { u.fotografa(prefisso() + nome + QLatin1Char('-') + motore()); }
  void foto(const char* nome) { foto(QString::fromUtf8(nome)); }
  // Strumenti -> `voce`, `guida` in the window it opens; then `chiudi` clicked while it shows.
  template <class Form>
  void conIlForm(const QString& voce, const QString& chiudi, const std::function<void(Form*)>& guida) {
    bool aperto = false;
    u.quandoAppare([&] {
      auto* w = dynamic_cast<Form*>(u.finestra());
      aperto = w != nullptr;
      ASSERT_NE(w, nullptr) << u.titolo().toStdString();
      guida(w);
      if (w->isVisible()) {
        EXPECT_TRUE(u.clicca(chiudi));
      }
    });
    ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), voce}));
    ASSERT_TRUE(u.attendiRisposte(30000)) << messaggi();
    ASSERT_TRUE(aperto);
  }
  // The line edit of that name under `pagina`, typed over and left with Tab.
  void scrivi(QWidget* pagina, const char* nome, const QString& testo) {
    auto* e = pagina->findChild<QLineEdit*>(QLatin1String(nome));
    ASSERT_NE(e, nullptr) << nome;
    ASSERT_TRUE(u.compila(e, testo));
  }
  // The same, refused by a message box that says `atteso` (any text when empty), answered "OK".
  void rifiutato(QWidget* pagina, const char* nome, const QString& testo, const QString& atteso = {}) {
    u.rispondi(QStringLiteral("OK"), atteso);
    scrivi(pagina, nome, testo);
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // The next folder dialog: the folder typed into its name field, Enter; where it opened.
  void scegliCartella(const QString& cartella, QString* inizio = nullptr) {
    u.quandoAppare([this, cartella, inizio] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      if (inizio) *inizio = d->directory().absolutePath();
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(cartella), false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
  }
  // The text of the last box answered, without its title.
  QString ultimoMessaggio() const {
    const QString m = u.messaggi().value(u.messaggi().size() - 1);
    return m.mid(m.indexOf(QStringLiteral(": ")) + 2);
  }

  testsupport::Utente u;
};

}  // namespace primogiorno
