#pragma once
// The accounting windows' tests start as a studio does: the demonstration archive,
// signed in through the user driver (every box a real one), then "Contabilità
// ordinaria" in the navigation and the register's tab.
#include "DallAccesso.h"
#include "digitazione/AccessoConDiritti.h"

#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Permessi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolButton>

namespace prova {

class PercorsoContabile : public DallAccesso {
 protected:
  void SetUp() override {
    DallAccesso::SetUp();
    // The desktop's program for the PDFs the prints write: only what it is given is kept.
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    DallAccesso::TearDown();
  }
  std::string detti() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  // The texts of the message boxes answered from the `da`-th on, without their titles.
  QStringList testiDa(qsizetype da) const {
    QStringList l;
    for (const QString& m : u.messaggi().mid(da)) l << m.section(QStringLiteral(": "), 1);
    return l;
  }
  // "Contabilità ordinaria" in the navigation, then the register's tab of that caption.
  accounting::pagine::ContabilitaOrdinariaForm* contabilita(const QString& scheda) {
    QWidget* navigazione = u.senzaTesto(QStringLiteral("NavBarMAIN"));
    if (!navigazione || !u.clicca(QStringLiteral("Contabilità ordinaria"), navigazione)) return nullptr;
    accounting::pagine::ContabilitaOrdinariaForm* p = nullptr;
    testsupport::attendiFinche([&] {
      p = qobject_cast<accounting::pagine::ContabilitaOrdinariaForm*>(programma->main().paginaOspitata());
      return p && p->isVisible();
    });
    return p && u.clicca(scheda) ? p : nullptr;
  }
  // A second user of the studio with the accounting functions' rights (row 10 of the
  // rights grid) cut to the ticks `v`, `m`, `c`, signed in.
  bool accediConDirittiContabili(const QString& login, bool v, bool m, bool c) {
    return AccediConDiritti(u, programma->main(), login, shared::FunzioneGestioneContabilita, v, m, c);
  }
  // The journal printed in its final form from the "Stampe" menu ("OK" to the
  // question), the PDF handed to the desktop.
  bool giornaleInDefinitivo() {
    bool stampato = false;
    u.quandoAppare(
        [&] {
          QWidget* d = u.finestra();
          if (!u.clicca(d->findChild<QCheckBox*>(QStringLiteral("cxCheckBoxDEFINITIVA")))) return;
          u.rispondi(QStringLiteral("OK"), QStringLiteral("Richiesta operazione di stampa definitiva"));
          stampato = u.clicca(QStringLiteral("Stampa"), d);
        },
        QStringLiteral("Stampa Registro Cronologico"));
    const qsizetype prima = aperti.size();
    return u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa registro cronologico ...")}) && u.attendiRisposte(30000) &&
           stampato && aperti.size() == prima + 1;
  }
  // A new accounting year `anno` appended in "Anni contabili e progressivi annuali".
  bool nuovoAnnoContabile(int anno) {
    bool fatto = false;
    u.quandoAppare(
        [&] {
          auto* g = u.finestra()->findChild<QTableWidget*>(QStringLiteral("GridPROGRESSIVIANNUALI"));
          if (!g) {
            ADD_FAILURE() << "tabella dei progressivi senza griglia";
            return;
          }
          u.quandoAppare(
              [&] {
                u.compila(u.finestra()->findChild<QLineEdit*>(), QString::number(anno), false);
                u.clicca(QStringLiteral("OK"));
              },
              QStringLiteral("Inserimento nuovo anno contabile"));
          fatto = menuGriglia(g, {QStringLiteral("Appendi nuovo anno contabile")}) && u.attendiRisposte();
          u.clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Tabella progressivi annuali"));
    return u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"),
                   QStringLiteral("Anni contabili e progressivi annuali ...")}) &&
           u.attendiRisposte() && fatto &&
           valore(QStringLiteral("SELECT COUNT(*) FROM PROGRESSIVIANNUALI WHERE ANNO = ?"), {anno}).toInt() == 1;
  }
  // A grid's pop-up, opened on its current row (else its first), or in its empty area
  // when it has none.
  bool menuGriglia(QAbstractItemView* g, const QStringList& voci) {
    if (g->currentIndex().isValid()) return u.menuContestuale(g, g->currentIndex(), voci);
    if (g->model() && g->model()->rowCount() > 0) return u.menuContestuale(g, g->model()->index(0, 0), voci);
    return u.menuContestuale(g->viewport(), QPoint(40, 12), voci);
  }
  // Every branch of a tree opened: "*" on each of its top rows.
  void apriRami(QAbstractItemView* albero) {
    for (int i = 0; i < albero->model()->rowCount(); ++i) {
      u.cliccaCella(albero, albero->model()->index(i, 0));
      u.premi(Qt::Key_Asterisk);
    }
  }
  // The chart of accounts' entry of the menu bar.
  static QStringList pianoDeiConti() {
    return {QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Contabilità"), QStringLiteral("Contabilità ordinaria"),
            QStringLiteral("Piano dei conti ...")};
  }
  // The first cell of a grid that contains `testo`, or an invalid index.
  static QModelIndex cellaCon(QAbstractItemView* g, const QString& testo) {
    const QAbstractItemModel* m = g->model();
    for (int r = 0; m && r < m->rowCount(); ++r)
      for (int c = 0; c < m->columnCount(); ++c)
        if (m->index(r, c).data().toString().contains(testo)) return m->index(r, c);
    return {};
  }
  QVariant valore(const QString& sql, const QVariantList& valori = {}) {
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(sql);
    for (const QVariant& v : valori) q.addBind(v);
    return q.open() && !q.eof() ? q.value(0) : QVariant();
  }
  // The journal lines as "number.order account side amount".
  QStringList movimenti(const QString& dove) {
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(QStringLiteral("SELECT NUMERO, ORDINE, CONTOALFA, SEGNO, IMPORTO FROM MOVIMENTI WHERE ") + dove +
             QStringLiteral(" ORDER BY NUMERO, ORDINE"));
    QStringList l;
    for (q.open(); q.isActive() && !q.eof(); q.next())
      l << QStringLiteral("%1.%2 %3 %4 %5")
               .arg(q.value(0).toLongLong())
               .arg(q.value(1).toInt())
               .arg(q.value(2).toString(), q.value(3).toString(), QString::number(q.value(4).toDouble(), 'f', 2));
    return l;
  }
  // The cash book's rows as "date cash bank1 bank2".
  QStringList righePrimaNota(const QString& dove, const QVariantList& valori = {}) {
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(QStringLiteral("SELECT DATA, CASSA, BANCA1, BANCA2 FROM PRIMANOTA WHERE ") + dove + QStringLiteral(" ORDER BY IDUNICO"));
    for (const QVariant& v : valori) q.addBind(v);
    QStringList l;
    for (q.open(); q.isActive() && !q.eof(); q.next())
      l << q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
               QString::number(q.value(1).toDouble(), 'f', 2) + QLatin1Char(' ') + QString::number(q.value(2).toDouble(), 'f', 2) +
               QLatin1Char(' ') + QString::number(q.value(3).toDouble(), 'f', 2);
    return l;
  }
  // Every entry of the archive balances in cents.
  void bilanciati() {
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM (SELECT ANNO, NUMERO FROM MOVIMENTI GROUP BY ANNO, NUMERO "
                                    "HAVING ROUND(SUM(CASE WHEN SEGNO = 'DARE' THEN IMPORTO ELSE -IMPORTO END) * 100) <> 0) s"))
                  .toInt(),
              0);
  }
  int righeGiornale() { return valore(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI")).toInt(); }
  // The files the prints handed to the desktop to open, in order.
  QStringList aperti;
  // The "..." button at the right of a field.
  static QToolButton* scelta(QWidget* campo) {
    QToolButton* migliore = nullptr;
    for (QToolButton* b : campo->window()->findChildren<QToolButton*>())
      if (b->text() == QLatin1String("...") &&
          qAbs(b->mapTo(campo->window(), b->rect().center()).y() - campo->mapTo(campo->window(), campo->rect().center()).y()) < 8)
        migliore = b;
    return migliore;
  }
};

}  // namespace prova
