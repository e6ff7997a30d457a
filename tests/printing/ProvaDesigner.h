/*
 * Builds on the print fixture by seeding a panel and its child label before each test and
 * diverting opened URLs into a list. Tests then drive a designer's views with synthetic events
 * sent straight to the widget, and check the outcome by reading table rows back through the base
 * fixture's query helper.
 */
#pragma once
// The designers' fixture: a model "_PROVA" with a panel at (100, 200) holding a
// label, mouse events given at page points, the rows read back, screenshots.
#include "ProvaStampa.h"

#include "printing/designer/DesignParcella.h"
#include "shared/dati/FileSistema.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QUrl>

namespace prova {

class ArchivioDesigner : public ArchivioStampa {
 public:
  static inline const QString M = QStringLiteral("_PROVA");

 protected:
  void SetUp() override {
    ArchivioStampa::SetUp();
    // A fatal failure in the base set-up only leaves that function, so it is tested here before
    // rows are inserted.
    if (HasFatalFailure() || IsSkipped()) return;
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
    shared::TempPath = file.path();
    // The panel goes in first because the label's PADRE needs its key.
    pannello = elemento(M, {{QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), printing::Pannello}, {QStringLiteral("LEFT"), 100},
                            {QStringLiteral("TOP"), 200}, {QStringLiteral("WIDTH"), 185}, {QStringLiteral("HEIGHT"), 60}});
    etichettaInterna = etichetta(M, 5, QStringLiteral("Dentro"), {{QStringLiteral("PADRE"), pannello}, {QStringLiteral("LEFT"), 5},
                                                                  {QStringLiteral("WIDTH"), 100}});
  }
  void TearDown() override {
    // The installed opener captures this fixture, so it is removed before the object goes away.
    shared::ImpostaApritoreUrl({});
    ArchivioStampa::TearDown();
  }
  // Mouse events at page points, delivered to a view.
  static void evento(printing::DesignParcellaForm& f, QWidget* w, QEvent::Type tipo, QPoint puntoPagina, Qt::KeyboardModifiers tasti = {}) {
    const QPoint g = f.PanelPAGINA->mapToGlobal(puntoPagina);
    // A move carries no button of its own but keeps the left one held, which makes it a drag; a
    // release names the left button with none still held. For a view whose corner is at page point
    // (100, 200), point (110, 210) arrives as (10, 10).
    QMouseEvent e(tipo, w->mapFromGlobal(g), g, tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, tasti);
    QApplication::sendEvent(w, &e);
  }
  static void clic(printing::DesignParcellaForm& f, QWidget* w, QPoint p) {
    evento(f, w, QEvent::MouseButtonPress, p);
    evento(f, w, QEvent::MouseButtonRelease, p);
  }
  QVariant campo(const QString& tabella, qint64 id, const char* nome) {
    return valore(QStringLiteral("SELECT %1 FROM %2 WHERE IDUNICO = ?").arg(db::nomeSql(QString::fromLatin1(nome)), tabella), {id});
  }
  // On an empty table MAX yields NULL, which reads as 0.
  qint64 ultimo(const QString& tabella) { return valore(QStringLiteral("SELECT MAX(IDUNICO) FROM ") + tabella).toLongLong(); }
  void fotografia(QWidget& w, const QString& nome) {
    w.show();
    QApplication::processEvents();
    const QString cartella = QCoreApplication::applicationDirPath() + QStringLiteral("/foto");
    QDir().mkpath(cartella);
    w.grab().save(cartella + QLatin1Char('/') + nome + QStringLiteral(".png"));
  }
  qint64 pannello = 0, etichettaInterna = 0;
  QStringList aperti;
};

}  // namespace prova
