#pragma once
// What the surveyors' and the engineers' window tests share on top of the tariff
// user's fixture: the widget state they read back, the spin box a person types into
// beside its check box, and the installation's system tables read to check what the
// calculator wrote there.
#include "UtenteTariffario.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "tariffs/FormTariffario.h"

#include <QAbstractSpinBox>
#include <QListWidget>
#include <QSet>
#include <QStackedWidget>
#include <ostream>

// Texts in a failure as a person reads them.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace primogiorno {

class PercorsoTariffe : public UtenteTariffario {
 protected:
  QWidget* widget(const char* nome) const {
    return u->finestra() ? u->finestra()->findChild<QWidget*>(QLatin1String(nome)) : nullptr;
  }
  bool mostrato(const char* nome) const {
    QWidget* w = widget(nome);
    return w && w->isVisible();
  }
  bool abilitato(const char* nome) const {
    QWidget* w = widget(nome);
    return w && w->isEnabled();
  }
  QString testoDi(const char* nome) const { return testo(widget(nome)); }
  // The page the calculator shows.
  QString pagina() const {
    auto* p = qobject_cast<QStackedWidget*>(widget("PageControlTARIFFARIO"));
    return p && p->currentWidget() ? p->currentWidget()->objectName() : QString();
  }
  int voceCorrente() const {
    auto* f = qobject_cast<tariffs::FormTariffario*>(u->finestra());
    return f ? f->voceCorrente() : 0;
  }
  // Every item of `voci` clicked in the tree by its title; the pages shown (each pictured
  // the first time) into `pagine`. The ids of the items not reached.
  QStringList ogniVoce(const QVector<VoceAlbero>& voci, QSet<QString>* pagine) {
    QStringList nonRaggiunte;
    for (const VoceAlbero& v : voci) {
      if (!voce(v.titolo) || voceCorrente() != v.id) {
        nonRaggiunte << QString::number(v.id);
        continue;
      }
      if (!pagine->contains(pagina())) {
        pagine->insert(pagina());
        foto(("pagina-" + pagina().toStdString()).c_str());
      }
    }
    return nonRaggiunte;
  }
  // The entries of a list or of a combo box, in order.
  QStringList vociDi(const char* nome) const {
    QStringList l;
    if (auto* lista = qobject_cast<QListWidget*>(widget(nome)))
      for (int i = 0; i < lista->count(); ++i) l << lista->item(i)->text();
    if (auto* c = qobject_cast<QComboBox*>(widget(nome)))
      for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }
  // The spin box a person sees at the right of the check box so captioned (the
  // percentage of an increase has no caption of its own).
  QWidget* accanto(const QString& casella) {
    QAbstractButton* c = u->pulsante(casella);
    if (!c) return nullptr;
    const QRect g(c->mapToGlobal(QPoint(0, 0)), c->size());
    QWidget* migliore = nullptr;
    int distanza = 1 << 30;
    for (QAbstractSpinBox* s : c->window()->findChildren<QAbstractSpinBox*>()) {
      if (!s->isVisible()) continue;
      const QRect r(s->mapToGlobal(QPoint(0, 0)), s->size());
      if (r.left() < g.right() - 2 || r.top() > g.center().y() || r.bottom() < g.center().y()) continue;
      if (r.left() - g.right() < distanza) distanza = r.left() - g.right(), migliore = s;
    }
    return migliore;
  }
  // The increase ticked and its percentage typed beside it.
  bool aumento(const QString& casella, const QString& percentuale) {
    if (!spuntata(casella)) return false;
    QWidget* s = accanto(casella);
    return s && u->compila(s, percentuale);
  }
  // A value of the installation's system tables (the tariff tables, the exchange records).
  QVariant diSistema(const QString& sql, const QVariantList& valori = {}) {
    db::Session s(QStringLiteral("PercorsoTariffeSistema"));
    QString e;
    EXPECT_TRUE(s.openFile(inst.percorso(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    const QVariant v = db::scalar(s, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  // A field of the last result the program's calculators left (the exchange records are
  // the program's own session's).
  QVariant risultato(const char* campo) {
    return db::scalar(shared::MainForm()->SessionSYSTEM, QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM RISULTATI"));
  }
  // The fee lines of the new note from the calculator of `tipo`: `colonna` of the last line of item `voce`.
  QVariant diRiga(int tipo, const char* colonna, int voce) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(colonna) +
                     QStringLiteral(" FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = ? AND TARIFFATIPO = ? ORDER BY IDUNICO DESC"),
                 {parcella, tipo, QString::number(voce)});
  }
  qint64 centesimi(const QVariant& v) const { return qRound64(v.toDouble() * 100); }
  int righeDi(int tipo) {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = ?"), {parcella, tipo}).toInt();
  }
  // The expense lines beside the note's fee lines of `tipo`.
  int sorelle(int tipo) {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI S JOIN DETTAGLI R ON S.IDSPECIFICASORELLA = R.IDUNICO "
                                "WHERE R.PARCELLA = ? AND R.TIPO = ?"),
                 {parcella, tipo})
        .toInt();
  }
  qint64 nettoNota() {
    return centesimi(leggi(QStringLiteral("SELECT COMPENSONETTO FROM FATTURE WHERE IDUNICO = ?"), {parcella}));
  }
};

}  // namespace primogiorno
