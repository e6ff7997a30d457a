// The main window's commands on the pages of the demonstration archive, on both
// engines, through the user driver on real message boxes: each page answers with its
// own commands, and a command that cannot act says why instead of doing nothing.
#include "Programma.h"

#include "shared/dati/Date.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class ComandiPagine : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    programma = Avvia();
    f = &programma->main();
    ASSERT_TRUE(Accedi(u, *f, QStringLiteral("DEMO"))) << messaggi();
    navigazione = u.senzaTesto(QStringLiteral("NavBarMAIN"));
    ASSERT_NE(navigazione, nullptr);
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QString leggi(const char* sql) {
    QString e;
    return LeggiSuArchivio(GetParam(), archivio, QString::fromUtf8(sql), {}, &e).toString();
  }
  bool link(const char* didascalia) {
    if (!u.clicca(QString::fromUtf8(didascalia), navigazione)) return false;
    return testsupport::attendiFinche([&] { return !QApplication::overrideCursor(); });
  }
  bool ospitata(const char* titolo) {
    return testsupport::attendiFinche([&] {
      return f->foglioOspitato() && f->foglioOspitato()->windowTitle() == QString::fromUtf8(titolo) &&
             f->PageControlNAVBAR->currentWidget() == f->foglioOspitato();
    });
  }
  // Whether the button's drop-down offers the entry: a refusal here is the answer, not a failure.
  bool offre(const char* pulsante, const QStringList& voci) {
    u.falliscoSuRifiuto(false);
    const bool c = u.menuPulsante(QString::fromUtf8(pulsante), voci);
    u.falliscoSuRifiuto(true);
    if (!c) u.premi(Qt::Key_Escape);
    return c;
  }
  bool inMenu(const QStringList& percorso) {
    u.falliscoSuRifiuto(false);
    const bool c = u.menu(percorso);
    u.falliscoSuRifiuto(true);
    if (!c) {
      u.premi(Qt::Key_Escape);
      u.premi(Qt::Key_Escape);
    }
    return c;
  }
  // The entry chosen and the message it gives read and closed.
  ::testing::AssertionResult dice(const std::function<bool()>& azione, const char* testo) {
    u.rispondi(QStringLiteral("OK"), QString::fromUtf8(testo));
    if (!azione()) return ::testing::AssertionFailure() << "non eseguita: " << u.ultimoRifiuto().toStdString();
    if (!u.attendiRisposte()) return ::testing::AssertionFailure() << "nessun messaggio «" << testo << "»: " << messaggi();
    return ::testing::AssertionSuccess();
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  shell::MainForm* f = nullptr;
  QWidget* navigazione = nullptr;
};

}  // namespace

TEST_P(ComandiPagine, OgniPaginaHaIComandiSuoi) {
  // The agenda's "Operazioni" are the calendar's, not the hidden subjects list's; on
  // its list the list's.
  ASSERT_TRUE(link("Agenda"));
  EXPECT_TRUE(offre("Operazioni", {QStringLiteral("Vai alla data odierna")}));
  EXPECT_FALSE(offre("Operazioni", {QStringLiteral("Personalizza layout ...")}));
  ASSERT_TRUE(u.clicca(QStringLiteral("Elenco")));
  EXPECT_TRUE(offre("Operazioni", {QStringLiteral("Esporta elenco in formato Excel")}));
  EXPECT_TRUE(dice([&] { return u.menuPulsante(QStringLiteral("Timer"), {QStringLiteral("Avvia timer")}); },
                   "Il timer di lavoro non è disponibile"));

  // The search page has no records: no append there, and its print says what it lacks.
  ASSERT_TRUE(link("Ricerca ipertestuale"));
  EXPECT_FALSE(offre("Operazioni", {QStringLiteral("Visualizza/Nascondi elenco soggetti")}));
  EXPECT_FALSE(u.pulsante(QStringLiteral("Appendi"))->isEnabled());
  EXPECT_TRUE(dice([&] { return u.menuPulsante(QStringLiteral("Operazioni"), {QStringLiteral("Stampa risultato della ricerca ...")}); },
                   "Nessun risultato da stampare"));

  // "Copia" on a practice of the register: its row goes to the desktop's clipboard.
  ASSERT_TRUE(link("Registro pratiche"));
  ASSERT_TRUE(ospitata("Registro pratiche"));
  QAbstractItemView* g = u.griglia(QStringLiteral("Data di apertura"));
  ASSERT_NE(g, nullptr);
  ASSERT_GT(g->model()->rowCount(), 1);
  const QModelIndex seconda = g->model()->index(1, 0);
  ASSERT_TRUE(u.cliccaCella(g, seconda));
  QApplication::clipboard()->clear();
  EXPECT_TRUE(dice([&] { return u.clicca(QStringLiteral("Copia")); }, "copiate nel blocco degli appunti"));
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith(seconda.data().toString() + QLatin1Char('\t')))
      << QApplication::clipboard()->text().toStdString();
  // No page here searches its records: "Trova" is not offered.
  EXPECT_FALSE(inMenu({QStringLiteral("Modifica"), QStringLiteral("Trova ...")}));

  // A category of the resources has no card to print, and the page says so.
  ASSERT_TRUE(link("Gestione delle risorse"));
  ASSERT_TRUE(ospitata("Gestione delle risorse"));
  auto* albero = qobject_cast<QTreeWidget*>(u.senzaTesto(QStringLiteral("TreeListRISORSE")));
  ASSERT_NE(albero, nullptr);
  ASSERT_TRUE(u.cliccaCella(albero, albero->model()->index(0, 0)));
  EXPECT_TRUE(dice([&] { return u.menuPulsante(QStringLiteral("Operazioni"), {QStringLiteral("Stampa scheda risorsa")}); },
                   "Selezionare una risorsa registrata"));
}

TEST_P(ComandiPagine, LeImpostazioniElencanoLeLineeTelefoniche) {
  // The general settings offer the line the card's telephone buttons dial through.
  u.quandoAppare(
      [&] {
        ASSERT_TRUE(u.clicca(QStringLiteral("Altre preferenze")));
        auto* c = qobject_cast<QComboBox*>(u.campo(QStringLiteral("Dispositivo:")));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->findText(QStringLiteral("Programma telefonico del sistema")), 0) << c->count();
        u.premi(Qt::Key_Escape);
      },
      QStringLiteral("Impostazioni"));
  ASSERT_TRUE(u.menu({QStringLiteral("Strumenti"), QStringLiteral("Impostazioni generali ...")}));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
}

TEST_P(ComandiPagine, LaNuovaPraticaScriveSoloAllaFine) {
  // Ticks chosen in the new-practice wizard and cancelled leave the practice types as they were.
  const QString somma = QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE WHERE SELECTED = ?");
  QString e;
  const QVariant prima = LeggiSuArchivio(GetParam(), archivio, somma, {true}, &e);
  ASSERT_TRUE(prima.isValid()) << e.toStdString();
  ASSERT_TRUE(link("Registro pratiche"));
  ASSERT_TRUE(ospitata("Registro pratiche"));
  u.quandoAppare(
      [&] {
        auto* tipi = qobject_cast<QTreeWidget*>(u.senzaTesto(QStringLiteral("TreeListTIPOLOGIE")));
        ASSERT_NE(tipi, nullptr);
        QTreeWidgetItem* tipo = nullptr;
        for (QTreeWidgetItemIterator it(tipi); *it && !tipo; ++it)
          if ((*it)->parent()) tipo = *it;
        ASSERT_NE(tipo, nullptr);
        ASSERT_TRUE(u.cliccaCella(tipi, tipi->indexFromItem(tipo)));
        ASSERT_TRUE(u.clicca(QStringLiteral("Avanti >")));
        auto* modelli = qobject_cast<QAbstractItemView*>(u.senzaTesto(QStringLiteral("GridADEMPIMENTI")));
        ASSERT_NE(modelli, nullptr);
        if (modelli->model()->rowCount() > 0) {
          const QModelIndex primo = modelli->model()->index(0, 0);
          const QRect r = modelli->visualRect(primo);
          // The tick box sits at the row's left.
          const QVariant spunta = primo.data(Qt::CheckStateRole);
          ASSERT_TRUE(u.clicca(modelli->viewport(), QPoint(r.left() + r.height() / 2, r.center().y())));
          EXPECT_NE(primo.data(Qt::CheckStateRole), spunta);
        }
        ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));
      },
      QStringLiteral("Creazione nuova pratica"));
  QAbstractItemView* g = u.griglia(QStringLiteral("Data di apertura"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(u.menuContestuale(g, g->model()->index(0, 0), {QStringLiteral("Appendi ...")}));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, somma, {true}, &e).toLongLong(), prima.toLongLong());
}

QUORLEN_SU_OGNI_MOTORE(ComandiPagine);

// The agenda's list opens the row's event: by a double click and by "Visualizza
// dettaglio" of its pop-up, in the event's own editor; "Annulla" leaves the row as it was.
TEST_P(ComandiPagine, LElencoDellAgendaApreLEvento) {
  ASSERT_TRUE(link("Agenda"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Elenco")));
  QAbstractItemView* g = u.griglia(QStringLiteral("DESCRIZIONE"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; }));
  const int colonna = [&] {
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (g->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("DESCRIZIONE")) return c;
    return -1;
  }();
  ASSERT_GE(colonna, 0);
  const QModelIndex riga = g->model()->index(0, colonna);
  // The list's description starts with the event's subject.
  const QString oggetto = riga.data().toString().section(QLatin1Char('\n'), 0, 0).trimmed();
  ASSERT_FALSE(oggetto.isEmpty());
  const auto apre = [&](const std::function<bool()>& azione) -> ::testing::AssertionResult {
    QString letto;
    u.quandoAppare(
        [&] {
          if (QWidget* s = u.campo(QStringLiteral("Oggetto:"))) letto = s->property("text").toString();
          u.fotografa(QStringLiteral("agenda-elenco-dettaglio-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
          u.clicca(QStringLiteral("Annulla"));
        },
        QStringLiteral("Evento"));
    if (!azione()) return ::testing::AssertionFailure() << "non eseguita: " << u.ultimoRifiuto().toStdString();
    if (!u.attendiRisposte()) return ::testing::AssertionFailure() << "nessun editor: " << messaggi();
    if (letto != oggetto) return ::testing::AssertionFailure() << "oggetto «" << letto.toStdString() << "»";
    return ::testing::AssertionSuccess();
  };
  const QString prima = leggi("SELECT COUNT(*) FROM SCHEDULER");
  EXPECT_TRUE(apre([&] { return u.doppioClicCella(g, riga); }));
  EXPECT_TRUE(apre([&] { return u.menuContestuale(g, g->model()->index(0, colonna), {QStringLiteral("Visualizza dettaglio")}); }));
  EXPECT_EQ(leggi("SELECT COUNT(*) FROM SCHEDULER"), prima);
}
