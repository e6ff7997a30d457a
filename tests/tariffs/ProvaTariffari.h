#pragma once
// The calculators on a studio's archive of each engine and on the factory system
// tables, with a signed-in user holding every right. The tariffs' amounts come from
// small synthetic tables written here, marked as such: the factory tables carry no
// figures the statutory texts were not transcribed for.

#include "feenotes/ArchivioParcelle.h"
#include "feenotes/Ingressi.h"
#include "feenotes/RigheSorelle.h"
#include "platform/db/Table.h"
#include "support/DialogoModale.h"
#include "tariffs/Scambio.h"
#include "tariffs/ServiziTariffari.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <functional>

namespace prova {

class ProvaTariffari : public ArchivioParcelle {
 protected:
  void SetUp() override {
    ArchivioParcelle::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // The exchange records are this session's own, as the program makes them.
    QString e;
    ASSERT_TRUE(tariffs::PreparaScambio(sistemaSessione(), &e)) << e.toStdString();
  }
  void sistemaSql(const QString& sql, const QVariantList& p = {}) {
    QString e;
    ASSERT_TRUE(sistemaSessione().execute(sql, p, &e)) << e.toStdString() << " in " << sql.toStdString();
  }
  void descrizioneCalcoli(bool si) { esegui(QStringLiteral("UPDATE PARAMETRI SET DESCRIZIONECALCOLI = ?"), {si}); }
  tariffs::Record risultati() { return tariffs::LeggiRisultati(sistemaSessione()); }
  // The fee notes reach the calculators as the start-up wires them; undone in TearDown.
  void collegaParcelle() {
    feenotes::ingressi().tariffario = [](int codice, qint64 id, bool nuovo, bool standAlone) {
      return tariffs::EseguiTariffario(codice, id, nuovo, standAlone);
    };
    feenotes::ingressi().risultati = [] { return tariffs::RisultatiTariffa(); };
    feenotes::ingressi().ritornaTariffa = [](const QVariantMap& r) { tariffs::ScriviRitornoTariffa(r); };
  }
  // "Modifica" on a stored line of DETTAGLI: its hand-back record handed over; its item.
  qint64 riportaRiga(qint64 riga) {
    db::Table t;
    t.setSession(&dati());
    t.setTableName(QStringLiteral("DETTAGLI"));
    EXPECT_TRUE(t.open());
    EXPECT_TRUE(t.moveToKey(riga));
    feenotes::ingressi().ritornaTariffa(feenotes::RecordRitornoTariffa(t));
    return t.value(QStringLiteral("TARIFFATIPO")).toLongLong();
  }
  void TearDown() override {
    feenotes::ingressi().tariffario = {};
    feenotes::ingressi().risultati = {};
    feenotes::ingressi().ritornaTariffa = {};
    ArchivioParcelle::TearDown();
  }

  // Runs the entry routine; `azione` acts on the form once it shows, and the form is
  // cancelled afterwards unless the action closed it.
  template <typename Form, typename Esegui>
  bool apri(Esegui esegui, std::function<void(Form*)> azione) {
    testsupport::quandoAperto([azione](QDialog* d) {
      auto* f = qobject_cast<Form*>(d);
      if (f) azione(f);
      if (d->isVisible()) d->reject();
    });
    return esegui();
  }
};

// A calculator's tests with the calculation text in the line and the fee notes wired.
class ProvaCollegata : public ProvaTariffari {
 protected:
  void SetUp() override {
    ProvaTariffari::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    descrizioneCalcoli(true);
    collegaParcelle();
  }
};

template <typename T>
T* figlio(QWidget* w, const char* nome) {
  T* c = w->findChild<T*>(QString::fromLatin1(nome));
  EXPECT_NE(c, nullptr) << nome;
  return c;
}
inline void scrivi(QWidget* f, const char* nome, const QString& testo) {
  if (auto* e = figlio<QLineEdit>(f, nome)) e->setText(testo);
}
inline void premi(QWidget* f, const char* nome) {
  if (auto* b = figlio<QAbstractButton>(f, nome)) b->click();
}
inline QString totale(QWidget* f) { return figlio<QLabel>(f, "cxLabelTOTALE")->text(); }
// The folder of the pictures and prints a person looks at, beside the test program.
inline QString cartellaProve() {
  const QString cartella = QCoreApplication::applicationDirPath() + QStringLiteral("/foto-tariffe");
  QDir().mkpath(cartella);
  return cartella;
}
inline QString fileProva(const QString& nome) { return cartellaProve() + QLatin1Char('/') + nome; }
// Each page of the form as a picture for a person to look at.
inline void fotografa(QWidget* f, QStackedWidget* pagine, const QString& nome) {
  // The page as laid out once the rows its item hides are gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QString cartella = cartellaProve();
  f->grab().save(cartella + QLatin1Char('/') + nome + QLatin1Char('-') + pagine->currentWidget()->objectName() +
                 QStringLiteral(".png"));
}

}  // namespace prova
