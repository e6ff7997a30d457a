#pragma once
// The designers' window tests: signed in on the demonstration archive, the files the
// program opens recorded, a temporary folder of their own; a designer reached from
// the File menu's tables through the model management, a bare spot of its page, and
// leaving it without saving.
#include "practices_elenchi/DallaPratica.h"

#include "platform/db/Query.h"
#include "printing/designer/DesignParcella.h"
#include "shared/dati/FileSistema.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace prova {

class DalDesigner : public DallaPratica {
 protected:
  static inline const QString kSalvare = QStringLiteral("Salvare le modifiche effettuate al modello?");

  void SetUp() override {
    DallaPratica::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(temp.isValid());
    shared::TempPath = temp.path();
  }
  // The program's own session: the designer's working copy lives in it.
  static QVariant valore(const QString& sql, const QVariantList& valori = {}) {
    return db::scalar(shared::MainForm()->SessionDATA, sql, valori);
  }
  static QVariant campo(const QString& tabella, qint64 id, const char* nome) {
    return valore(QStringLiteral("SELECT %1 FROM %2 WHERE IDUNICO = ?").arg(db::nomeSql(QString::fromLatin1(nome)), tabella), {id});
  }
  // The working copy's element of the factory model's IDUNICO, for a model made from
  // it: the copy keeps the factory's rows in their order.
  static qint64 id(const QString& lavoro, qint64 fabbrica) {
    return valore(QStringLiteral("SELECT MIN(IDUNICO) FROM ") + lavoro).toLongLong() + fabbrica - 1;
  }
  static qint64 ultimo(const QString& tabella) { return valore(QStringLiteral("SELECT MAX(IDUNICO) FROM ") + tabella).toLongLong(); }
  // In the model management on show, the model listed as `nome` clicked; one not listed
  // yet is made first from the factory's by "Nuovo modello" of the list's pop-up, under
  // the name `digitato` typed in its prompt.
  void sceltoIlModello(const QString& nome, const QString& digitato = {}) {
    auto* lista = u.finestra()->findChild<QListWidget*>(QStringLiteral("cxListBoxMODELLI"));
    ASSERT_NE(lista, nullptr);
    if (!digitato.isEmpty() && lista->findItems(nome, Qt::MatchExactly).isEmpty()) {
      u.quandoAppare(
          [this, digitato] {
            u.compila(u.finestra()->findChild<QLineEdit*>(), digitato, false);
            u.clicca(QStringLiteral("OK"));
          },
          QStringLiteral("Nuovo modello"));
      ASSERT_TRUE(u.menuContestuale(lista->viewport(), QPoint(20, lista->viewport()->height() - 10), {QStringLiteral("Nuovo modello")}));
      ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    }
    const QList<QListWidgetItem*> trovati = lista->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(trovati.size(), 1) << nome.toStdString();
    ASSERT_TRUE(u.cliccaCella(lista, lista->indexFromItem(trovati.first())));
  }
  // The File menu's entry `voce` (the model management), the model `nome` chosen (made as
  // `digitato` when missing) and "Modifica": `azione` acts in the designer titled
  // `titolo`, which is left without saving if still open. The management is closed after
  // by its "Chiudi".
  void nelDesigner(const QStringList& voce, const QString& nome, const QString& digitato, const QString& titolo,
                   const std::function<void(printing::DesignParcellaForm&)>& azione) {
    u.quandoAppare(
        [&] {
          sceltoIlModello(nome, digitato);
          u.quandoAppare(
              [&] {
                QPointer<printing::DesignParcellaForm> f = qobject_cast<printing::DesignParcellaForm*>(u.finestra());
                ASSERT_NE(f, nullptr);
                azione(*f);
                if (f && f->isVisible()) chiudiSenzaSalvare(*f);
              },
              titolo);
          u.clicca(QStringLiteral("Modifica"));
          u.clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Gestione modelli di stampa"));
    ASSERT_TRUE(u.menu(voce)) << messaggi();
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // The fee-note designer of the model `nome` (made as `digitato` the first time) from
  // File > Tabelle > Parcelle > "Visual designer parcelle ...".
  void nelDesignerParcelle(const QString& nome, const QString& digitato, const std::function<void(printing::DesignParcellaForm&)>& azione) {
    nelDesigner({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"), QStringLiteral("Visual designer parcelle ...")},
                nome, digitato, QStringLiteral("Design parcelle"), azione);
  }
  // A bare spot of the page where the scroll box shows it (from the bottom up), or (-1, -1).
  static QPoint puntoLibero(printing::DesignParcellaForm& f) {
    QWidget* vista = f.ScrollBoxMAIN->viewport();
    const QRect visibile = QRect(f.PanelPAGINA->mapFrom(vista, QPoint(0, 0)), vista->size()).intersected(f.PanelPAGINA->rect());
    for (int y = visibile.bottom() - 20; y > visibile.top(); y -= 20)
      for (int x = visibile.left() + 20; x < visibile.right(); x += 20)
        if (!f.PanelPAGINA->childAt(QPoint(x, y))) return QPoint(x, y);
    return QPoint(-1, -1);
  }
  // A click on a bare spot of the page: the page selected.
  bool selezionaPagina(printing::DesignParcellaForm& f) {
    const QPoint p = puntoLibero(f);
    return p.x() >= 0 && u.clicca(f.PanelPAGINA, p);
  }
  // A widget inside a scroll area brought into its view by the wheel over the area's
  // scroll bar (over the content it would turn a value or be the designer's), as a
  // person scrolls to reach it; true once a person could click it at `punto`.
  bool inVista(QWidget* w, QPoint punto) {
    QAbstractScrollArea* area = nullptr;
    for (QWidget* p = w ? w->parentWidget() : nullptr; p && !area; p = p->parentWidget()) area = qobject_cast<QAbstractScrollArea*>(p);
    if (!w || !area) return w != nullptr;
    QWidget* vista = area->viewport();
    for (int i = 0; i < 30 && !testsupport::Utente::ostacolo(w, punto).isEmpty(); ++i) {
      const QPoint p = vista->mapFromGlobal(w->mapToGlobal(punto));
      const bool ascissa = (p.x() < 0 || p.x() >= vista->width()) && area->horizontalScrollBar()->isVisible();
      if (!u.rotella(ascissa ? static_cast<QWidget*>(area->horizontalScrollBar()) : area->verticalScrollBar(),
                     (ascissa ? p.x() > vista->width() / 2 : p.y() > vista->height() / 2) ? -1 : 1))
        return false;
    }
    const QString ostacolo = testsupport::Utente::ostacolo(w, punto);
    EXPECT_TRUE(ostacolo.isEmpty()) << ostacolo.toStdString();
    return ostacolo.isEmpty();
  }
  // The element's view brought into the page's view by the wheel, then clicked where
  // a person can, nearest its middle and off its own elements: selected.
  bool seleziona(printing::DesignParcellaForm& f, qint64 id, QPoint* cliccato = nullptr) {
    QWidget* v = f.vista(id);
    if (!v) return false;
    const QPoint centro = v->rect().center();
    if (!inVista(v, QPoint(std::min(10, centro.x()), std::min(10, centro.y())))) return false;
    QList<QPoint> punti;
    for (int y = 1; y < v->height() - 1; y += 2)
      for (int x = 1; x < v->width() - 1; x += 4) punti << QPoint(x, y);
    std::sort(punti.begin(), punti.end(),
              [&](QPoint a, QPoint b) { return (a - centro).manhattanLength() < (b - centro).manhattanLength(); });
    for (const QPoint& p : punti)
      if (!v->childAt(p) && testsupport::Utente::ostacolo(v, p).isEmpty()) {
        if (cliccato) *cliccato = p;
        const bool fatto = u.clicca(v, p) && f.oControlloCorrente == v;
        EXPECT_TRUE(fatto) << u.ultimoRifiuto().toStdString();
        return fatto;
      }
    ADD_FAILURE() << "nessun punto libero: " << testsupport::Utente::ostacolo(v, centro).toStdString();
    return false;
  }
  // The file typed in the file dialog that `apri` opens; `poi` says, in the dialog, what
  // is done in the windows that follow it.
  void scegliFile(const QString& file, const std::function<void()>& apri, const std::function<void()>& poi = {}) {
    u.quandoAppare([this, file, poi] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      if (poi) poi();
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(file), false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
    apri();
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // Leaving the designer from its title bar, its changes not saved.
  void chiudiSenzaSalvare(printing::DesignParcellaForm& f) {
    if (f.lModificato) u.rispondi(QStringLiteral("No"), kSalvare);
    EXPECT_TRUE(u.chiudi(&f));
  }

  QTemporaryDir temp;
};

}  // namespace prova
