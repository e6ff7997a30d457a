#pragma once
// What the tax communications' tests from the real main window share: the
// installation with the demonstration archive on the engine of the case (December
// 2018, the demonstration's year), the sign-in as MARCO/DEMO, the tools-menu entry
// that opens a form handed to the test, screenshots named by the engine, and the
// clicks and keys a user gives check boxes and lists.
#include "Programma.h"

#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "support/Utente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QTest>
#include <functional>

namespace primogiorno {

class PercorsoComunicazione : public ::testing::TestWithParam<db::Engine> {
 protected:
  // `prefisso` names the screenshots of the test program; `messaggi` says whether the
  // boxes are real (a walk through the user driver) or the stand-in's.
  explicit PercorsoComunicazione(const char* prefisso, Installazione::Messaggi messaggi = Installazione::Messaggi::Sostituto)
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
  static std::string messaggi() {
    return shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  void schermata(QWidget* w, const QString& nome) { Schermata(w, prefisso_ + nome + QLatin1Char('-') + motore()); }
  void schermata(QWidget* w, const char* nome) { schermata(w, QString::fromUtf8(nome)); }
  shell::MainForm& entra() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(Accedi(f, QStringLiteral("DEMO"))) << messaggi();
    return f;
  }
  void esegui(const QString& sql, const QVariantList& valori) {
    QString e;
    ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, sql, valori, &e)) << e.toStdString();
  }
  // The form the tools-menu entry opens, handed to `guida`; closed afterwards whatever happened.
  template <class Form>
  void conIlForm(shell::MainForm& f, const char* comando, const std::function<void(Form*)>& guida) {
    bool aperto = false;
    testsupport::quandoAperto([&](QDialog* d) {
      aperto = true;
      if (auto* w = dynamic_cast<Form*>(d)) guida(w);
      if (d->isVisible()) d->reject();
    });
    DalloStrumenti(f, comando);
    ASSERT_TRUE(testsupport::attendiFinche([&] { return aperto && !QApplication::activeModalWidget(); }, 30000))
        << messaggi();
  }
  // A check box clicked on its box.
  static void spunta(QCheckBox* c) {
    ASSERT_NE(c, nullptr);
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->height() / 2, c->height() / 2));
  }
  // A list's entry chosen with the keyboard, as a user picks it.
  static void scegli(QComboBox* c, const QString& voce) {
    ASSERT_NE(c, nullptr);
    const int i = c->findText(voce);
    ASSERT_GE(i, 0) << voce.toStdString();
    Clicca(c);
    c->hidePopup();
    while (c->currentIndex() < i) QTest::keyClick(c, Qt::Key_Down);
    while (c->currentIndex() > i) QTest::keyClick(c, Qt::Key_Up);
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;

  const QString& prefisso() const { return prefisso_; }

 private:
  QString prefisso_;
};

// The same walk through the user driver: the sign-in typed, the entry picked from the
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
  // The program started again and signed into: the address question was answered at the first sign-in.
  shell::MainForm& rientra() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive() && f.isVisible() && f.isActiveWindow(); }));
    EXPECT_TRUE(u.compila(QStringLiteral("Password:"), QStringLiteral("DEMO"), false));
    EXPECT_TRUE(u.clicca(QStringLiteral("Accedi")));
    EXPECT_TRUE(testsupport::attendiFinche(
        [&] { return f.PageControlMAIN->currentIndex() == 1 && !f.TimerPAGINAATTIVA->isActive(); }, 20000))
        << messaggi();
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
