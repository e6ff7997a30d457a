#pragma once
// A studio archive with fee notes (the fee-note fixture) and a print model built
// row by row in the test, through the model's own definition.
#include "feenotes/ArchivioParcelle.h"

#include "archive/Ristruttura.h"
#include "printing/ModelloStampa.h"
#include "printing/StampaParcella.h"
#include "shared/dati/Messaggi.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QPointer>
#include <QVariantMap>
#include <functional>

namespace prova {

class ArchivioStampa : public ArchivioParcelle {
 protected:
  // Creates the model table (once) and appends an element; its IDUNICO.
  qint64 elemento(const QString& tabella, const QVariantMap& campi) {
    if (!dati().tableExists(tabella)) {
      EXPECT_TRUE(dati().createTable(printing::DefinizioneModello(tabella)));
    }
    QStringList nomi, segni;
    QVariantList valori;
    for (auto it = campi.cbegin(); it != campi.cend(); ++it) {
      nomi << db::nomeSql(it.key());
      segni << QStringLiteral("?");
      valori << it.value();
    }
    esegui(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + nomi.join(QLatin1Char(',')) +
               QStringLiteral(") VALUES (") + segni.join(QLatin1Char(',')) + QLatin1Char(')'),
           valori);
    return db::scalar(dati(), QStringLiteral("SELECT MAX(IDUNICO) FROM ") + tabella).toLongLong();
  }
  qint64 etichetta(const QString& t, int top, const QString& caption, QVariantMap altri = {}) {
    altri.insert(QStringLiteral("PADRE"), altri.value(QStringLiteral("PADRE"), -1));
    altri.insert(QStringLiteral("TIPO"), printing::Etichetta);
    altri.insert(QStringLiteral("LEFT"), altri.value(QStringLiteral("LEFT"), 30));
    altri.insert(QStringLiteral("TOP"), top);
    altri.insert(QStringLiteral("WIDTH"), altri.value(QStringLiteral("WIDTH"), 560));
    altri.insert(QStringLiteral("HEIGHT"), 16);
    altri.insert(QStringLiteral("CAPTION"), caption);
    altri.insert(QStringLiteral("FONTNAME"), QStringLiteral("Arial"));
    altri.insert(QStringLiteral("FONTSIZE"), 9);
    return elemento(t, altri);
  }
  void sql(const QString& s, const QVariantList& p = {}) { esegui(s, p); }
};

// The same archive with the fee note's print dialog worked through the user driver:
// its boxes are real and answered by their buttons.
class DialogoStampa : public ArchivioStampa {
 protected:
  void SetUp() override {
    ArchivioStampa::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::RisponditoreMessaggi::disattiva();
    shared::RisponditoreInput::disattiva();
  }
  // The modal dialog `apri` runs; `azione` acts in it through the driver. A dialog the
  // action leaves open is closed by its "Annulla"/"Chiudi", so a failure never hangs.
  bool dialogo(const std::function<bool()>& apri, const std::function<void()>& azione) {
    u.quandoAppare([&] {
      QPointer<QWidget> d = u.finestra();
      azione();
      if (!d || !d->isVisible()) return;
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (b->isVisible() && (b->text() == QLatin1String("Annulla") || b->text() == QLatin1String("Chiudi"))) {
          u.clicca(b);
          return;
        }
    });
    const bool accettato = apri();
    EXPECT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
    return accettato;
  }
  // The print dialog of `documento` as the fee note's "Stampa" opens it (the model
  // management with `modifica`).
  bool dialogo(qint64 documento, const std::function<void()>& azione, bool modifica = false) {
    return dialogo([&] { return printing::EseguiStampaParcella(documento, modifica, {}, {}, false, 1); }, azione);
  }
  // The dialog on show, for what it shows.
  printing::StampaParcellaForm* stampa() { return qobject_cast<printing::StampaParcellaForm*>(u.finestra()); }
  template <class T>
  T* nelDialogo(const char* nome) {
    T* w = u.finestra() ? u.finestra()->findChild<T*>(QLatin1String(nome)) : nullptr;
    EXPECT_TRUE(w) << nome;
    return w;
  }
  testsupport::Utente u;
};

}  // namespace prova
