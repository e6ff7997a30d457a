#pragma once
// The window tests of the tariff calculators through the user driver only, on the real
// message boxes: sign-in, a new fee note for a demonstration client from the documents'
// register, then each item reached from the note's "Preleva da tariffario", found in
// the tree by its title and filled in by its inputs' captions; lines reopened from
// "Visualizza dettagli" ▸ "Modifica". Shared by the guideline's and the industrial
// experts' paths.
#include "Programma.h"

#include "digitazione/AccessoConDiritti.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"
#include "tariffs/FormTariffario.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>

namespace primogiorno {

class UtenteTariffario : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    datiDiSistema();
    if (HasFatalFailure()) return;
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  // The test's own rows, written into the installation's system file before the start.
  virtual void datiDiSistema() {}
  void scriviSistema(std::initializer_list<const char*> istruzioni) {
    db::Session s(QStringLiteral("UtenteTariffarioSistema"));
    QString e;
    ASSERT_TRUE(s.openFile(inst.percorso(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    for (const char* sql : istruzioni) ASSERT_TRUE(s.execute(QString::fromUtf8(sql), {}, &e)) << e.toStdString();
  }
  // The items of a calculator's tree as the installation's system file holds them.
  struct VoceAlbero {
    int id = 0, padre = 0;
    bool figli = false;
    QString titolo, ramo;  // its title and its parent's
  };
  QVector<VoceAlbero> vociDiSistema(const char* tabella) {
    QVector<VoceAlbero> voci;
    db::Session s(QStringLiteral("UtenteTariffarioVoci"));
    QString e;
    EXPECT_TRUE(s.openFile(inst.percorso(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    const QString t = QLatin1String(tabella);
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT T.IDUNICO, T.PADRE, (SELECT COUNT(*) FROM ") + t +
             QStringLiteral(" F WHERE F.PADRE = T.IDUNICO), T.TITOLO, P.TITOLO FROM ") + t + QStringLiteral(" T LEFT JOIN ") + t +
             QStringLiteral(" P ON P.IDUNICO = T.PADRE ORDER BY T.IDUNICO"));
    if (!q.open()) return voci;
    for (; !q.eof(); q.next())
      voci.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt() > 0, q.value(3).toString(), q.value(4).toString()});
    return voci;
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return (passati_ + u->messaggi()).join(QLatin1Char('|')).toStdString(); }
  void foto(const char* passo) { u->fotografa(QLatin1String(prefisso_) + QLatin1String(passo)); }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  static QString testo(QWidget* campo) {
    if (auto* e = qobject_cast<QLineEdit*>(campo)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(campo)) return c->currentText();
    if (auto* n = qobject_cast<QAbstractSpinBox*>(campo)) return n->text();
    return {};
  }
  // What the calculator's bottom bar shows: the amount and its split.
  QString importo() const { return u->finestra()->findChild<QLabel*>(QStringLiteral("cxLabelTOTALE"))->text().trimmed(); }
  QString diCui() const { return u->finestra()->findChild<QLabel*>(QStringLiteral("LabelPanelRovivVACAZIONI"))->text(); }

  // The program started and MARCO signed in through the login page.
  bool accedi() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    return testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }) && Accedi(*u, f, QStringLiteral("DEMO"));
  }
  // Signed in (when not yet) as MARCO, a second user of the studio made in "Gestione
  // utenti" with the rights of function `funzione` (its row of the rights grid) cut to
  // the ticks view `v`, modify `m`, delete `c`; then MARCO signs out and the new user
  // signs in with the password the window showed.
  bool accediConDiritti(const QString& login, int funzione, bool v, bool m, bool c) {
    if (!programma && !accedi()) return false;
    mani();
    return prova::AccediConDiritti(*u, programma->main(), login, funzione, v, m, c);
  }
  // Signed in (when not yet), a new fee note for the first demonstration client: its
  // editor's lines grid.
  QAbstractItemView* nuovaParcella() {
    if (!programma && !accedi()) return nullptr;
    const QString cliente =
        leggi(QStringLiteral("SELECT MIN(S.") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
              QStringLiteral(") FROM SOGGETTI S JOIN FATTURE F ON F.CODICECLIENTE = S.CODICE"))
            .toString();
    if (!u->clicca(QStringLiteral("Fatture e parcelle"))) return nullptr;
    // The page comes up from the main window's timer, a moment after the click.
    QAbstractItemView* fatture = nullptr;
    u->falliscoSuRifiuto(false);
    testsupport::attendiFinche([&] { return (fatture = u->griglia(QStringLiteral("Intestazione"))) != nullptr; });
    u->falliscoSuRifiuto(true);
    if (!fatture) fatture = u->griglia(QStringLiteral("Intestazione"));
    if (!fatture || !testsupport::attendiFinche([&] { return fatture->model() && fatture->model()->rowCount() > 0; })) return nullptr;
    if (!u->clicca(fatture->viewport())) return nullptr;
    ultima = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
    u->quandoAppare(
        [&] {
          u->quandoAppare(
              [&] {
                u->compila(QStringLiteral("Ricerca veloce (su cognome o ragione sociale):"), cliente, false);
                testsupport::attendiFinche([] { return false; }, 300);
                u->clicca(QStringLiteral("OK"));
              },
              QStringLiteral("Selezione soggett"));
          u->clicca(QStringLiteral("Seleziona cliente da archivio soggetti"));
          u->clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Creazione guidata parcella"));
    if (!u->clicca(QStringLiteral("Appendi")) || !u->attendiRisposte()) return nullptr;
    parcella = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM FATTURE")).toLongLong();
    if (parcella <= ultima) return nullptr;
    QAbstractItemView* righe = nullptr;
    testsupport::attendiFinche([&] {
      righe = u->griglia(QStringLiteral("Descrizione specifica"));
      return righe != nullptr;
    });
    return righe;
  }
  // `azione` in the calculator; when it stops halfway (a failed step), the calculator
  // left with "Annulla", so the test goes on to its end.
  void nelCalcolatore(const std::function<void()>& azione) {
    QWidget* calcolatore = u->finestra();
    azione();
    if (calcolatore && calcolatore->isVisible() && u->finestra() == calcolatore) u->clicca(QStringLiteral("Annulla"));
  }
  // A box ticked as a person ticks it (a click when it is not ticked yet).
  bool spuntata(const QString& didascalia) {
    QAbstractButton* b = u->pulsante(didascalia);
    return b && (b->isChecked() || u->clicca(b)) && b->isChecked();
  }
  // The calculator opened by `apri` (a menu walk), `azione` in it.
  bool aprendo(const std::function<bool()>& apri, const std::function<void()>& azione) {
    mani();
    bool aperto = false;
    u->quandoAppare(
        [&] {
          aperto = true;
          nelCalcolatore(azione);
        },
        QString::fromUtf8(finestra_));
    return apri() && u->attendiRisposte() && aperto;
  }
  // The calculator opened on its own from its entry under File ▸ Tabelle ▸ Parcelle ▸
  // Tariffari (`voceTariffari_`, else the caption it has under "Preleva da
  // tariffario"), `azione` in it.
  bool dalMenu(const std::function<void()>& azione) {
    return aprendo(
        [&] {
          return u->menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"), QStringLiteral("Tariffari"),
                          QString::fromUtf8(voceTariffari_ ? voceTariffari_ : menu_)});
        },
        azione);
  }
  // The calculator from the lines' menu: `azione` in it.
  bool dalTariffario(QAbstractItemView* righe, const std::function<void()>& azione) {
    return aprendo(
        [&] {
          return u->menuContestuale(righe->viewport(), QPoint(-1, -1),
                                    {QStringLiteral("Preleva da tariffario"), QString::fromUtf8(menu_)});
        },
        azione);
  }
  // The line showing `importo` reopened: "Visualizza dettagli", "Modifica", `azione` in the
  // calculator, then the line's "OK".
  bool riapri(QAbstractItemView* righe, const QString& importoRiga, const std::function<void()>& azione) {
    mani();
    QModelIndex riga;
    for (int r = 0; r < righe->model()->rowCount() && !riga.isValid(); ++r)
      for (int c = 0; c < righe->model()->columnCount(); ++c)
        if (righe->model()->index(r, c).data().toString() == importoRiga) riga = righe->model()->index(r, c);
    if (!riga.isValid()) return false;
    bool aperto = false;
    u->quandoAppare(
        [&] {
          u->quandoAppare(
              [&] {
                aperto = true;
                nelCalcolatore(azione);
              },
              QString::fromUtf8(finestra_));
          u->clicca(QStringLiteral("Modifica"));
          u->clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Dettaglio specifica"));
    return u->menuContestuale(righe, riga, {QStringLiteral("Visualizza dettagli")}) && u->attendiRisposte() && aperto;
  }
  // An item of the tree, found by its title as a person reads it, clicked.
  bool voce(const QString& titolo) {
    auto* albero = qobject_cast<QAbstractItemView*>(u->senzaTesto(QStringLiteral("cxDBTreeListTARIFFARIO")));
    if (!albero) return false;
    const QModelIndexList l =
        albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole, titolo, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return !l.isEmpty() && u->cliccaCella(albero, l.first());
  }
  // The studio's price list opened on its own from the menu, `azione` in it, then "Chiudi".
  bool nelListino(const std::function<void()>& azione) {
    mani();
    bool aperto = false;
    u->quandoAppare(
        [&] {
          aperto = true;
          QWidget* listino = u->finestra();
          azione();
          if (listino && listino->isVisible() && u->finestra() == listino) u->clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Tariffario libero"));
    return u->menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Parcelle"), QStringLiteral("Tariffari"),
                    QStringLiteral("Tariffario Libero")}) &&
           u->attendiRisposte() && aperto;
  }
  // In the price list, the list's pop-up menu opened on its current row (below the rows
  // when it has none) and its entries chosen.
  bool dalMenuDelListino(const QStringList& voci) {
    auto* albero = qobject_cast<QAbstractItemView*>(u->senzaTesto(QStringLiteral("cxDBTreeListTARIFFARIO")));
    if (!albero) return false;
    if (albero->currentIndex().isValid()) return u->menuContestuale(albero, albero->currentIndex(), voci);
    return u->menuContestuale(albero->viewport(), QPoint(albero->viewport()->width() / 2, albero->viewport()->height() - 3), voci);
  }
  // A category appended to the price list and its title typed.
  bool nuovaCategoria(const QString& titolo) {
    return dalMenuDelListino({QStringLiteral("Appendi"), QStringLiteral("Categoria")}) &&
           u->compila(QStringLiteral(" Descrizione categoria: "), titolo, false);
  }
  // An item appended under the current category: its title, its kind ("Importo" or
  // "Percentuale") and its unit amount or percentage typed.
  bool nuovaVoce(const QString& titolo, const QString& tipo, const QString& valore, const QString& unita = {}) {
    if (!dalMenuDelListino({QStringLiteral("Appendi"), QStringLiteral("Voce")}) ||
        !u->compila(QStringLiteral(" Descrizione voce: "), titolo, false) || !u->scegli(QStringLiteral(" Tipo di onorario:"), tipo))
      return false;
    if (tipo == QLatin1String("Percentuale")) return u->compila(QStringLiteral(" Percentuale da applicare:"), valore);
    return u->compila(QStringLiteral(" Importo unitario:"), valore) && (unita.isEmpty() || u->compila(QStringLiteral(" Unità di misura:"), unita));
  }
  // A sum over the note's lines that meet `condizione`, in cents.
  qint64 righeNota(const char* colonna, const char* condizione) {
    return qRound64(leggi(QStringLiteral("SELECT SUM(") + QLatin1String(colonna) + QStringLiteral(") FROM DETTAGLI WHERE PARCELLA = ? AND ") +
                              QLatin1String(condizione),
                          {parcella})
                        .toDouble() *
                    100);
  }

  // The calculator: its window's title (a part of it), its entry under "Preleva da
  // tariffario", the pictures' prefix.
  const char* finestra_ = "";
  const char* menu_ = "";
  const char* prefisso_ = "";
  const char* voceTariffari_ = nullptr;
  Installazione inst{Installazione::Messaggi::Veri};
  // A fresh driver for each opening of the calculator: the driver counts a modal window
  // it has answered once as handled for good, and the calculator is one window shown
  // again at each opening.
  void mani() {
    if (u) passati_ << u->messaggi();
    u = std::make_unique<testsupport::Utente>();
  }
  std::unique_ptr<testsupport::Utente> u = std::make_unique<testsupport::Utente>();
  QStringList passati_;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  qint64 ultima = 0, parcella = 0;
};

// A calculator's tests on the factory tables: its items by their titles (under their
// branch, where two share a title), its widgets' state read by name, the new note's
// lines of its tariff. `tabella_` names its items' table, `pagine_` its pages, `codice_`
// the tariff as the note's lines keep it.
class CalcolatoreDiFabbrica : public UtenteTariffario {
 protected:
  void SetUp() override {
    UtenteTariffario::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (const VoceAlbero& v : vociDiSistema(tabella_)) voci_.insert(v.id, v);
  }
  tariffs::FormTariffario* calcolatore() const { return qobject_cast<tariffs::FormTariffario*>(u->finestra()); }
  QStackedWidget* pagine() const { return u->finestra() ? u->finestra()->findChild<QStackedWidget*>(QLatin1String(pagine_)) : nullptr; }
  // The item of that number clicked in the tree by its title, the one under its
  // branch's title when more items read the same; true once it is the current one.
  bool vai(int id) {
    auto* albero = qobject_cast<QAbstractItemView*>(u->senzaTesto(QStringLiteral("cxDBTreeListTARIFFARIO")));
    if (!albero || !voci_.contains(id)) return false;
    const VoceAlbero& v = voci_[id];
    const QModelIndexList l = albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole, v.titolo, -1,
                                                     Qt::MatchExactly | Qt::MatchRecursive);
    for (const QModelIndex& i : l)
      if (i.parent().data().toString() == v.ramo)
        return u->cliccaCella(albero, i) && calcolatore() && calcolatore()->voceCorrente() == id;
    return false;
  }
  QWidget* widget(const char* nome) const { return u->finestra() ? u->finestra()->findChild<QWidget*>(QLatin1String(nome)) : nullptr; }
  bool visibile(const char* nome) const { return widget(nome) && widget(nome)->isVisible(); }
  bool abilitato(const char* nome) const { return widget(nome) && widget(nome)->isEnabled(); }
  QVariant diRiga(const char* colonna, int voceTariffa) {
    return leggi(QStringLiteral("SELECT MAX(") + QLatin1String(colonna) + QStringLiteral(") FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = ") +
                     QString::number(codice_) + QStringLiteral(" AND TARIFFATIPO = ?"),
                 {parcella, QString::number(voceTariffa)});
  }
  int righeDellaTariffa() {
    return leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND TIPO = ") + QString::number(codice_), {parcella})
        .toInt();
  }
  static QString senzaCr(QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
  static QString mancante(const char* tabella, const QString& titolo) {
    return QStringLiteral("Tariffa non disponibile: mancano i valori della tabella ") + QLatin1String(tabella) + QStringLiteral(" per ") +
           titolo + QLatin1Char('.');
  }

  const char* tabella_ = "";
  const char* pagine_ = "";
  int codice_ = 0;
  QHash<int, VoceAlbero> voci_;
};

}  // namespace primogiorno
