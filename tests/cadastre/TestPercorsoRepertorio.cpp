// The telematic repertory as a studio reaches it, on the demonstration archive and
// on both engines: "Repertorio DOCFA" in the navigation opens the page in type mode
// (and the group shows only to a user with the repertory's right), where rows are
// inserted, sorted, searched, deleted and the renumbering refused without its
// number; practice 1 from "Registro pratiche" shows its filings in its tab, where
// a filing of another type is added.
#include "Programma.h"
#include "ConfigurazioneSane.h"
#include "RicevutePdf.h"

#include "cadastre/DettaglioRepertorio.h"
#include "cadastre/ImportaRicevute.h"
#include "shared/scansione/SequenzaScansione.h"
#include "cadastre/RepertorioTelematico.h"
#include "cadastre/StampeDichiarazioni.h"
#include "office/FinestraDocumento.h"
#include "platform/text/Formats.h"
#include "shared/documenti/DocumentiTesto.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QRegularExpression>
#include "cadastre/Repertorio.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"
#include "shared/dialoghi/Input.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"
#include "support/Utente.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

using namespace primogiorno;
using testsupport::Utente;

namespace {

// The header arrow a style draws for a sort indicator, as a picture.
QImage freccia(const QStyle* stile, QStyleOptionHeader::SortIndicator verso) {
  QImage i(16, 16, QImage::Format_ARGB32);
  i.fill(Qt::white);
  QStyleOptionHeader o;
  o.rect = i.rect();
  o.sortIndicator = verso;
  o.palette = QApplication::palette();
  QPainter pittore(&i);
  stile->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &o, &pittore);
  return i;
}

class PercorsoRepertorio : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  shell::MainForm& accedi() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    EXPECT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    EXPECT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
    return f;
  }
  // The list's pop-up entry by its caption, from a right click on the current row
  // (on the empty list, inside it).
  bool voce(cadastre::TRepertorioTelematicoForm* p, const QString& testo) {
    auto* g = p->findChild<QTableView*>(QStringLiteral("GridREPERTORIO"));
    if (g->currentIndex().isValid()) return u.menuContestuale(g, g->currentIndex(), {testo});
    return u.menuContestuale(g->viewport(), QPoint(40, 40), {testo});
  }
  // A file dialog answered as a person does: the path typed into its name field, Return.
  void sceglieFile(const QString& percorso) {
    u.quandoAppare([this, percorso] {
      u.scrivi(percorso);
      u.premi(Qt::Key_Return);
    });
  }
  // A pop-up entry shown but refused as disabled.
  bool disabilitata(cadastre::TRepertorioTelematicoForm* p, const QString& testo) {
    u.falliscoSuRifiuto(false);
    const bool scelta = voce(p, testo);
    u.falliscoSuRifiuto(true);
    return !scelta && u.ultimoRifiuto().contains(QStringLiteral("è disabilitata"));
  }
  // The practice form's tab of that caption, clicked.
  bool scheda(const QString& testo) { return u.clicca(testo, u.senzaTesto(QStringLiteral("PageControlPRATICA"))); }
  // The detail dialog's "Stampa" button and its entry.
  void stampa(const QString& testo) { u.menuPulsante(QStringLiteral("Stampa"), {testo}); }
  // Practice 1 from "Registro pratiche", opened by a double click on its row: its
  // form, or null (with the failure recorded) when it did not open.
  QWidget* apriPratica1(shell::MainForm& f) {
    if (!u.clicca(QStringLiteral("Registro pratiche"), u.senzaTesto(QStringLiteral("NavBarMAIN")))) return nullptr;
    QAbstractItemView* registro = u.griglia(QStringLiteral("Codice archivio"));
    if (!registro) return nullptr;
    if (!testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; })) return nullptr;
    const QModelIndex riga = u.cella(registro, QStringLiteral("Codice archivio"), QStringLiteral("Accatastamento fabbricato rurale"));
    if (!riga.isValid()) {
      ADD_FAILURE() << "practice 1 is not listed";
      return nullptr;
    }
    if (!u.doppioClicCella(registro, riga)) return nullptr;
    if (!testsupport::attendiFinche([&] {
          auto* e = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA"));
          return e && e->isVisible();
        })) {
      ADD_FAILURE() << "the practice form: " << messaggi();
      return nullptr;
    }
    return f.foglioOspitato();
  }
  // The repertory page opened by its navigation link, or null (the failure recorded).
  cadastre::TRepertorioTelematicoForm* apriRepertorio(shell::MainForm& f, const char* link) {
    u.clicca(QLatin1String(link), u.senzaTesto(QStringLiteral("NavBarMAIN")));
    if (!testsupport::attendiFinche([&] { return f.foglioOspitato() && f.foglioOspitato()->findChild<cadastre::TRepertorioTelematicoForm*>(); })) {
      ADD_FAILURE() << link << ": " << messaggi();
      return nullptr;
    }
    return f.foglioOspitato()->findChild<cadastre::TRepertorioTelematicoForm*>();
  }
  static QStringList colonna(QTableView* g, int c) {
    QStringList l;
    for (int r = 0; r < g->model()->rowCount(); ++r) l << g->model()->index(r, c).data().toString();
    return l;
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(PercorsoRepertorio, PaginaPerTipoDallaNavigazione) {
  shell::MainForm& f = accedi();
  QToolButton* docfa = f.NavBarMAIN->link(QStringLiteral("NavBarMAINItemREPERTORIODOCFA"));
  ASSERT_NE(docfa, nullptr);
  ASSERT_TRUE(docfa->isVisibleTo(docfa->parentWidget()));
  ASSERT_TRUE(u.clicca(QStringLiteral("Repertorio DOCFA"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f.foglioOspitato() && f.foglioOspitato()->findChild<cadastre::TRepertorioTelematicoForm*>(); }))
      << messaggi();
  auto* p = f.foglioOspitato()->findChild<cadastre::TRepertorioTelematicoForm*>();
  auto* titolo = p->findChild<QLabel*>(QStringLiteral("LabelTITOLO"));
  EXPECT_EQ(titolo->text(), QStringLiteral("     Repertorio telematico DOCFA (0)"));
  auto* g = p->findChild<QTableView*>(QStringLiteral("GridREPERTORIO"));
  // The list opens newest first under a down arrow (Qt hands a descending header an "up" indicator).
  EXPECT_EQ(g->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
  EXPECT_EQ(freccia(g->horizontalHeader()->style(), QStyleOptionHeader::SortUp),
            freccia(QApplication::style(), QStyleOptionHeader::SortDown));
  EXPECT_NE(freccia(QApplication::style(), QStyleOptionHeader::SortUp), freccia(QApplication::style(), QStyleOptionHeader::SortDown));

  // Two new rows, each after the question and through its detail; the toolbar's
  // "Appendi" reaches the page. In the first detail an impossible date is refused
  // with its message, then the right one saved with the act typed.
  const QString domanda = QStringLiteral("Inserire un nuovo record nel repertorio telematico con contestuale creazione di protocollo digitale?");
  u.rispondi(QStringLiteral("Sì"), domanda);
  bool dettaglio = false;
  u.quandoAppare(
      [&] {
        QWidget* d = u.finestra();
        auto* data = d->findChild<QLineEdit*>(QStringLiteral("cxDBDateEditDATATRASMISSIONE"));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("TextEditPROGRESSIVO"))->text(), QStringLiteral("00001/2018"));
        u.compila(data, QStringLiteral("31/02/2018"), false);
        u.rispondi(QStringLiteral("OK"), QStringLiteral("La data di trasmissione non è valida: scriverla nella forma gg/mm/aaaa."));
        u.clicca(QStringLiteral("Chiudi"));
        EXPECT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_TRUE(d->isVisible());
        u.compila(data, QStringLiteral("29/11/2018"), false);
        u.compila(d->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditCODICERISCONTRO")), QStringLiteral("ABC123"), false);
        u.fotografa(QStringLiteral("repertorio-dettaglio-docfa-") + motore());
        u.clicca(QStringLiteral("Chiudi"));
        dettaglio = !d->isVisible();
      },
      QStringLiteral("Dettaglio record repertorio telematico"));
  ASSERT_TRUE(voce(p, QStringLiteral("Appendi ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(dettaglio);
  {
    QString e;
    EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT CODICERISCONTRO FROM REPERTORIO WHERE TIPO = 1"), {}, &e)
                  .toString(),
              QStringLiteral("ABC123"));
  }
  shared::ImpostaOggi(QDate(2018, 12, 3));
  u.rispondi(QStringLiteral("Sì"), domanda);
  u.quandoAppare([&] { u.clicca(QStringLiteral("Chiudi")); }, QStringLiteral("Dettaglio record repertorio telematico"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), u.senzaTesto(QStringLiteral("ToolBarMAIN"))));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(colonna(g, 0), (QStringList{"00002/2018", "00001/2018"}));
  EXPECT_EQ(titolo->text(), QStringLiteral("     Repertorio telematico DOCFA (2)"));
  // "Data trasmissione" sorts newest first, then oldest first.
  auto* h = g->horizontalHeader();
  u.clicca(h->viewport(), QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
  EXPECT_EQ(colonna(g, 1), (QStringList{"03/12/2018", "29/11/2018"}));
  u.clicca(h->viewport(), QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
  EXPECT_EQ(colonna(g, 1), (QStringList{"29/11/2018", "03/12/2018"}));
  EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("LabelRICERCA"))->text(), QStringLiteral(" Ricerca [DATA TRASMISSIONE]:"));
  // The search, typed, finds the row of 3 December.
  u.compila(p->findChild<QLineEdit*>(QStringLiteral("EditRICERCA")), QStringLiteral("03/12"), false);
  // Found as typed; Return looks for the next one, past the last row.
  u.rispondi(QStringLiteral("No"), QStringLiteral("Si è raggiunta la fine dell'archivio."));
  u.premi(Qt::Key_Return);
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(g->currentIndex().row(), 1);
  u.fotografa(QStringLiteral("repertorio-docfa-") + motore());

  // The renumbering refused when the number typed is not the one asked.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Questa funzione procederà con la rinumerazione dell'intero repertorio"));
  u.quandoAppare(
      [&] {
        u.scrivi(QStringLiteral("123"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Conferma operazione"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Operazione non effettuata"));
  ASSERT_TRUE(voce(p, QStringLiteral("Rinumera progressivi repertorio")));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();

  // The deletion of the current row after its question.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il record selezionato e gli eventuali file protocollati?"));
  ASSERT_TRUE(voce(p, QStringLiteral("Elimina")));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(colonna(g, 0), (QStringList{"00001/2018"}));
  QString e;
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT COUNT(*) FROM REPERTORIO"), {}, &e).toInt(), 1);

  // The PREGEO link shows the PREGEO repertory on the same page.
  u.clicca(QStringLiteral("Repertorio PREGEO"), u.senzaTesto(QStringLiteral("NavBarMAIN")));
  EXPECT_TRUE(testsupport::attendiFinche([&] { return titolo->text() == QStringLiteral("     Repertorio telematico PREGEO (0)"); }))
      << titolo->text().toStdString();
}

// The repertory's right (function 16) is not in this product's users' window (its row
// is hidden there and a new user gets it whole), so only an archive whose rights came
// from elsewhere holds a user without it: written into the archive.
TEST_P(PercorsoRepertorio, SenzaDirittoNessunGruppo) {
  QString e;
  // Function 16 at level 0.
  ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = ?"),
                               {QStringLiteral("7777777777777770"), QStringLiteral("MARCO")}, &e))
      << e.toStdString();
  shell::MainForm& f = accedi();
  QToolButton* docfa = f.NavBarMAIN->link(QStringLiteral("NavBarMAINItemREPERTORIODOCFA"));
  ASSERT_NE(docfa, nullptr);
  EXPECT_FALSE(docfa->isVisibleTo(docfa->parentWidget()));
  QWidget* gruppo = docfa->parentWidget();
  while (gruppo && gruppo->objectName() != QStringLiteral("NavBarMAINGroupREPERTORIO")) gruppo = gruppo->parentWidget();
  ASSERT_NE(gruppo, nullptr);
  EXPECT_FALSE(gruppo->isVisibleTo(gruppo->parentWidget()));
}

// With the repertory's right only to look (level 1), a filing's detail opens but
// neither its scanner nor its changes are offered, though a scanner is there. The
// right, as above, only an archive from elsewhere holds.
TEST_P(PercorsoRepertorio, ScansioneSoloConIlDiritto) {
  QString e;
  ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio, QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE LOGIN = ?"),
                               {QStringLiteral("7777777777777771"), QStringLiteral("MARCO")}, &e))
      << e.toStdString();
  ASSERT_TRUE(EseguiSuArchivio(GetParam(), archivio,
                               QStringLiteral("INSERT INTO REPERTORIO (TIPO, PROGRESSIVO, DATATRASMISSIONE) VALUES (1, 4, ?)"),
                               {QDate(2018, 11, 2)}, &e))
      << e.toStdString();
  ASSERT_TRUE(provasane::configura(1));
  shell::MainForm& f = accedi();
  auto* p = apriRepertorio(f, "Repertorio DOCFA");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(disabilitata(p, QStringLiteral("Appendi ...")));
  EXPECT_TRUE(disabilitata(p, QStringLiteral("Importa dati da Ricevuta di registrazione")));
  bool aperto = false;
  u.quandoAppare(
      [&] {
        aperto = true;
        auto* d = qobject_cast<cadastre::TDettaglioRepertorioForm*>(u.finestra());
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("ButtonSCANNER"))->isEnabled());
        EXPECT_FALSE(d->Scansiona());
        EXPECT_TRUE(d->scansione()->cScanState().isEmpty());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Dettaglio record repertorio telematico"));
  ASSERT_TRUE(voce(p, QStringLiteral("Visualizza dettagli")));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(aperto);
}

TEST_P(PercorsoRepertorio, SchedaDellaPratica1) {
  shell::MainForm& f = accedi();
  QWidget* form = apriPratica1(f);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(scheda(QStringLiteral("Repertorio telematico")));
  auto* p = form->findChild<cadastre::TRepertorioTelematicoForm*>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isVisible());
  EXPECT_FALSE(p->findChild<QLabel*>(QStringLiteral("LabelTITOLO"))->isVisible());
  // A transfer filing, its type chosen in the type dialog; its detail has no operation column.
  // The type dialog's letter "v" chooses the transfers.
  u.quandoAppare(
      [&] {
        EXPECT_EQ(u.finestra()->windowTitle(), QStringLiteral("Selezionare il tipo di repertorio da inserire"));
        u.fotografa(QStringLiteral("repertorio-tipo-") + motore());
        u.quandoAppare(
            [&] {
              auto* righe = u.finestra()->findChild<QTableView*>(QStringLiteral("GridIMMOBILIRICEVUTA"));
              EXPECT_TRUE(righe->isColumnHidden(1));
              u.fotografa(QStringLiteral("repertorio-dettaglio-volture-") + motore());
              u.clicca(QStringLiteral("Chiudi"));
            },
            QStringLiteral("Dettaglio record repertorio telematico"));
        u.premi(Qt::Key_V);
      },
      QStringLiteral("Selezionare il tipo di repertorio da inserire"));
  ASSERT_TRUE(voce(p, QStringLiteral("Appendi ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  auto* g = p->findChild<QTableView*>(QStringLiteral("GridREPERTORIO"));
  EXPECT_EQ(colonna(g, 0), (QStringList{"VOLTURE-00001/2018"}));
  QString e;
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT ARCHIVIOPRATICHE FROM REPERTORIO WHERE TIPO = 4"), {}, &e)
                .toString(),
            QStringLiteral("0001/2018"));
  EXPECT_TRUE(disabilitata(p, QStringLiteral("Rinumera progressivi repertorio")));
  u.fotografa(QStringLiteral("repertorio-pratica-") + motore());
}

// Floor-plan requests become filings: one chosen by dialog (a wrong date typed
// first keeps OK off), one dropped with its name in capitals; a file that is no
// request is refused by dialog and passed over when dropped; "No" to the
// duplicate-protocol question registers nothing.
TEST_P(PercorsoRepertorio, RichiestePlanimetrieDaDialogoETrascinamento) {
  shell::MainForm& f = accedi();
  auto* p = apriRepertorio(f, "Repertorio PLANIMETRIE");
  ASSERT_NE(p, nullptr);
  auto* g = p->findChild<QTableView*>(QStringLiteral("GridREPERTORIO"));
  QTemporaryDir cartella;
  auto scrivi = [&](const char* nome, const QByteArray& testo) {
    QDir().mkpath(QFileInfo(cartella.filePath(QLatin1String(nome))).path());
    QFile x(cartella.filePath(QLatin1String(nome)));
    EXPECT_TRUE(x.open(QIODevice::WriteOnly));
    x.write(testo);
    return x.fileName();
  };
  const QString richiesta = scrivi("uno/richiesta.xml", R"(<richiesta><soggetti_coinvolti>
    <soggetto_prop><cognome>ROSSI</cognome><nome>BIANCHI MARIO</nome><codice_fiscale>RSSBNC70A01A515X</codice_fiscale><tipo>PF</tipo></soggetto_prop>
    <soggetto_doc><cognome>VERDI</cognome><nome>LUCIA</nome><codice_fiscale>VRDLCU80A41A515Y</codice_fiscale><ruolo>R</ruolo></soggetto_doc>
    </soggetti_coinvolti><immobile><definitivo><foglio>12</foglio><numero>345</numero><subalterno>3</subalterno></definitivo>
    <denom_comune>AVEZZANO</denom_comune></immobile></richiesta>)");
  scrivi("uno/planimetria.pdf", "%PDF-1.4");

  sceglieFile(richiesta);
  bool registrata = false;
  u.quandoAppare([&] {
    QWidget* d = u.finestra();
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("cxTextEditCOMUNE"))->text(), QStringLiteral("AVEZZANO"));
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("cxTextEditPROVINCIA"))->text(), QStringLiteral("AQ"));
    EXPECT_EQ(d->findChild<QTableWidget*>(QStringLiteral("cxGridIMMOBILI"))->rowCount(), 1);
    EXPECT_EQ(d->findChild<QListWidget*>(QStringLiteral("cxCheckListBoxALLEGATI"))->count(), 2);
    auto* data = d->findChild<QLineEdit*>(QStringLiteral("cxDateEditDATATRASMISSIONE"));
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
    u.compila(data, QStringLiteral("31/11/2018"), false);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("cxLabelACHTUNG"))->isVisible());
    u.compila(data, QStringLiteral("15/11/2018"), false);
    EXPECT_TRUE(ok->isEnabled());
    u.fotografa(QStringLiteral("repertorio-importa-planimetria-") + motore());
    // The new filing's detail follows.
    u.quandoAppare(
        [&] {
          registrata = true;
          u.clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Dettaglio record repertorio telematico"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(voce(p, QStringLiteral("Importa dati da file di richiesta")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(registrata) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 1; }));
  EXPECT_EQ(colonna(g, 1), (QStringList{"15/11/2018"}));
  QString e;
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio,
                            QStringLiteral("SELECT COUNT(*) FROM PARTI P JOIN REPERTORIO R ON P.IDPRATICA = -R.IDUNICO WHERE R.TIPO = 3"),
                            {}, &e)
                .toInt(),
            2)
      << e.toStdString();
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT NOME FROM SOGGETTI WHERE CODFIS = 'RSSBNC70A01A515X'"), {}, &e)
                .toString(),
            QStringLiteral("MARIO"));
  EXPECT_TRUE(QFileInfo::exists(cadastre::CartellaRepertorio(3, 1) + QStringLiteral("/planimetria.pdf")));

  // By dialog, a file that is not a request: its message, nothing registered.
  const QString altro = scrivi("altro.xml", "<fattura/>");
  sceglieFile(altro);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il file selezionato non è una Richiesta di planimetrie valida."));
  ASSERT_TRUE(voce(p, QStringLiteral("Importa dati da file di richiesta")));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(g->model()->rowCount(), 1);

  // Dropped: the request in capitals is read, the other file refused with its message.
  const QString seconda = scrivi("due/RICHIESTA.XML", R"(<richiesta><soggetti_coinvolti><soggetto_prop><cognome>EDILIZIA SRL</cognome>
    <codice_fiscale>01234567890</codice_fiscale><tipo>PNF</tipo></soggetto_prop></soggetti_coinvolti></richiesta>)");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(altro), QUrl::fromLocalFile(seconda)});
  QDragEnterEvent entra(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(p, &entra);
  EXPECT_TRUE(entra.isAccepted());
  const int detti = u.messaggi().size();
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il file selezionato non è una Richiesta di planimetrie valida."));
  u.quandoAppare([&] {
    EXPECT_EQ(u.finestra()->findChild<QLineEdit*>(QStringLiteral("cxTextEditTIPOATTO"))->text(), QStringLiteral("RICHIESTA DI PLANIMETRIA"));
    u.clicca(QStringLiteral("OK"));
  });
  // The drop, as the file manager hands it over: the driver has no drag.
  QDropEvent lascia(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(p, &lascia);
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  // No detail follows a drop: the new row is made current.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 2; }));
  EXPECT_EQ(u.messaggi().mid(detti), QStringList{QStringLiteral("Informazione: Il file selezionato non è una Richiesta di planimetrie valida.")})
      << messaggi();
  EXPECT_EQ(g->currentIndex().row(), 0);
  u.fotografa(QStringLiteral("repertorio-planimetrie-") + motore());

  // The register of every year, written and handed to the viewer: the numbers and
  // dates the rows store, in the floor-plan layout.
  QString aperto;
  shared::ImpostaApritoreUrl([&](const QUrl& indirizzo) {
    aperto = indirizzo.toLocalFile();
    return true;
  });
  u.quandoAppare([&] {
    auto* anno = u.finestra()->findChild<QComboBox*>(QStringLiteral("cxComboBoxANNO"));
    EXPECT_EQ(anno->currentText(), QStringLiteral("2018"));
    u.scegli(anno, anno->itemText(0));
    u.fotografa(QStringLiteral("repertorio-stampa-") + motore());
    u.clicca(QStringLiteral("Stampa"));
  });
  ASSERT_TRUE(voce(p, QStringLiteral("Stampa repertorio")));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  shared::ImpostaApritoreUrl(nullptr);
  ASSERT_FALSE(aperto.isEmpty()) << messaggi();
  const QString registro = pdf::testoFile(aperto, pdf::FormaTesto::Semplice);
  for (const char* t : {"REPERTORIO TELEMATICO - PLANIMETRIE", "Richiedenti / intestatari", "00001/2018", "15/11/2018",
                        "ROSSI BIANCHI MARIO; VERDI LUCIA", "AVEZZANO, Foglio 12, Particella 345", "EDILIZIA SRL"})
    EXPECT_TRUE(registro.contains(QString::fromUtf8(t))) << t << "\n" << registro.toStdString();

  // A DOCFA receipt whose approval protocol is already registered (here on the
  // first request): "No" closes the dialog and registers nothing, no detail follows.
  ASSERT_TRUE(shared::SessioneDati()->execute(QStringLiteral("UPDATE REPERTORIO SET PROTAPPROVAZIONE = 'RM0123456' WHERE PROGRESSIVO = 1")));
  const QString ricevuta = cartella.filePath(QStringLiteral("T0012345DRG.PDF"));
  ASSERT_TRUE(prova::ScriviEstratto(ricevuta, prova::RicevutaDocfa()));
  auto* docfa = apriRepertorio(f, "Repertorio DOCFA");
  ASSERT_NE(docfa, nullptr);
  sceglieFile(ricevuta);
  u.quandoAppare(
      [&] {
        QWidget* d = u.finestra();
        u.compila(d->findChild<QLineEdit*>(QStringLiteral("cxDateEditDATATRASMISSIONE")), QStringLiteral("11/03/2024"), false);
        u.rispondi(QStringLiteral("No"),
                   QStringLiteral("Attenzione! Il repertorio contiene già una pratica con protocollo di approvazione RM0123456."));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Importazione dati da ricevuta di registrazione"));
  ASSERT_TRUE(voce(docfa, QStringLiteral("Importa dati da Ricevuta di registrazione")));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT COUNT(*) FROM REPERTORIO"), {}, &e).toInt(), 2);
}



// A DOCFA registration receipt in PDF chosen by dialog on the DOCFA repertory: a
// transmission date typed after the approval keeps OK off with its warning, the
// right one registers the filing with its parties; a dropped PDF that is no
// receipt gets the import's message and the DOCFA one.
TEST_P(PercorsoRepertorio, RicevutaDocfaDalDialogo) {
  shell::MainForm& f = accedi();
  auto* p = apriRepertorio(f, "Repertorio DOCFA");
  ASSERT_NE(p, nullptr);
  auto* g = p->findChild<QTableView*>(QStringLiteral("GridREPERTORIO"));
  QTemporaryDir cartella;
  const QString ricevuta = cartella.filePath(QStringLiteral("T0012345DRG.PDF"));
  ASSERT_TRUE(prova::ScriviEstratto(ricevuta, prova::RicevutaDocfa()));
  QFile altro(cartella.filePath(QStringLiteral("nota.txt")));
  ASSERT_TRUE(altro.open(QIODevice::WriteOnly));
  altro.write("nota");
  altro.close();

  QString aperto;
  shared::ImpostaApritoreUrl([&](const QUrl& indirizzo) {
    aperto = indirizzo.toLocalFile();
    return true;
  });
  sceglieFile(ricevuta);
  bool dettaglio = false;
  u.quandoAppare([&] {
    QWidget* d = u.finestra();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Importazione dati da ricevuta di registrazione"));
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("cxTextEditPROTAPPROVAZIONE"))->text(), QStringLiteral("RM0123456"));
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("cxTextEditPROVINCIA"))->text(), QStringLiteral("RM"));
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("cxTextEditINDIRIZZO"))->text(), QStringLiteral("VIA ROMA N. 5 PIANO: 1"));
    auto* righe = d->findChild<QTableWidget*>(QStringLiteral("cxGridIMMOBILI"));
    EXPECT_EQ(righe->rowCount(), 2);
    EXPECT_FALSE(righe->isColumnHidden(1));
    EXPECT_EQ(righe->item(1, 1)->text(), QStringLiteral("S"));
    auto* allegati = d->findChild<QListWidget*>(QStringLiteral("cxCheckListBoxALLEGATI"));
    ASSERT_EQ(allegati->count(), 2);
    EXPECT_EQ(allegati->item(0)->checkState(), Qt::Checked);    // the receipt itself
    EXPECT_EQ(allegati->item(1)->checkState(), Qt::Unchecked);  // nota.txt
    auto* data = d->findChild<QLineEdit*>(QStringLiteral("cxDateEditDATATRASMISSIONE"));
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
    auto* avviso = d->findChild<QLabel*>(QStringLiteral("cxLabelACHTUNG"));
    EXPECT_TRUE(data->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    u.compila(data, QStringLiteral("13/03/2024"), false);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(avviso->isVisible());
    EXPECT_EQ(avviso->text(), QStringLiteral("Inserire data trasmissione antecedente al 12/03/2024"));
    u.compila(data, QStringLiteral("11/03/2024"), false);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(avviso->isVisible());
    u.fotografa(QStringLiteral("repertorio-importa-docfa-") + motore());
    u.quandoAppare(
        [&] {
          QWidget* det = u.finestra();
          dettaglio = true;
          EXPECT_EQ(det->findChild<QTableWidget*>(QStringLiteral("GridPARTI"))->rowCount(), 2);
          u.fotografa(QStringLiteral("repertorio-dettaglio-ricevuta-") + motore());
          // The declaration for the two parties, PDF as the format dialog proposes.
          u.quandoAppare(
              [&] {
                EXPECT_EQ(u.finestra()->windowTitle(), QStringLiteral("Stampa"));
                u.fotografa(QStringLiteral("repertorio-formato-stampa-") + motore());
                u.clicca(QStringLiteral("OK"));
              },
              QStringLiteral("Stampa"));
          stampa(QStringLiteral("Stampa dichiarazione per committenza"));
          EXPECT_TRUE(u.attendiRisposte()) << messaggi();
          // Its first printing is recorded and shown.
          EXPECT_EQ(det->findChild<QLineEdit*>(QStringLiteral("cxDBDateEditDATASTAMPARICEVUTA"))->text(), QStringLiteral("30/11/2018"));
          u.clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Dettaglio record repertorio telematico"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(voce(p, QStringLiteral("Importa dati da Ricevuta di registrazione")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(dettaglio) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 1; }));
  EXPECT_EQ(colonna(g, 1), (QStringList{"11/03/2024"}));
  QString e;
  auto campo = [&](const char* c) {
    return LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT %1 FROM REPERTORIO WHERE TIPO = 1").arg(QLatin1String(c)), {},
                           &e);
  };
  EXPECT_EQ(campo("TIPOATTO").toString(), QStringLiteral("VARIAZIONE")) << e.toStdString();
  EXPECT_EQ(campo("CAUSALE").toString(), QStringLiteral("DIVISIONE"));
  EXPECT_EQ(campo("DATAAPPROVAZIONE").toDate(), QDate(2024, 3, 12));
  EXPECT_EQ(campo("PROTAPPROVAZIONE").toString(), QStringLiteral("RM0123456"));
  EXPECT_EQ(campo("CODICERISCONTRO").toString(), QStringLiteral("ABC123XYZ"));
  EXPECT_EQ(campo("COMUNE").toString() + campo("PROVINCIA").toString() + campo("CATASTO").toString(), QStringLiteral("ROMARMROMA"));
  EXPECT_EQ(campo("DATICATASTALI").toString(), QStringLiteral("C\t12\t345\t3\r\nS\t12\t346\t7"));
  EXPECT_EQ(campo("DITTA").toString(), QStringLiteral("DE LUCA MARIO GIUSEPPE; EDILIZIA ROMANA SRL"));
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio,
                            QStringLiteral("SELECT S.SESSO || '|' || P.QUALITA FROM PARTI P JOIN SOGGETTI S ON S.CODICE = P.IDSOGGETTO "
                                           "WHERE S.CODFIS = 'DLCMGS50B01H501X' AND P.IDPRATICA < 0"),
                            {}, &e)
                .toString(),
            QStringLiteral("MASCHILE|Comproprietario"))
      << e.toStdString();
  EXPECT_TRUE(QFileInfo::exists(cadastre::CartellaRepertorio(1, 1) + QStringLiteral("/T0012345DRG.PDF")));
  EXPECT_FALSE(QFileInfo::exists(cadastre::CartellaRepertorio(1, 1) + QStringLiteral("/nota.txt")));
  shared::ImpostaApritoreUrl(nullptr);
  EXPECT_EQ(aperto, cadastre::CartellaRepertorio(1, 1) + QStringLiteral("/Dichiarazione committenza.PDF"));
  const QString stampa = pdf::testoFile(aperto, pdf::FormaTesto::Semplice).simplified();
  for (const char* t : {"I sottoscritti", "- DE LUCA MARIO GIUSEPPE, nato a ROMA (RM) il 01/02/1950, codice fiscale DLC MGS 50B01 H501X",
                        "EDILIZIA ROMANA SRL con sede in ROMA (RM)", "hanno presentato", "la DICHIARAZIONE DI VARIAZIONE per \"DIVISIONE\"",
                        "12 marzo 2024", "RM0123456", "Rep. Num.: DOCFA-00001-2024"})
    EXPECT_TRUE(stampa.contains(QString::fromUtf8(t))) << t << "\n" << stampa.toStdString();
  EXPECT_TRUE(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT DATASTAMPARICEVUTA FROM REPERTORIO WHERE TIPO = 1"), {}, &e)
                  .toDateTime()
                  .isValid());

  // Dropped on the DOCFA repertory, a PDF that is no receipt: both messages, nothing registered.
  const QString estratto = cartella.filePath(QStringLiteral("visura.pdf"));
  ASSERT_TRUE(prova::ScriviEstratto(estratto, prova::EstrattoTerreniImmobile()));
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(estratto)});
  QDragEnterEvent entra(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(p, &entra);
  EXPECT_TRUE(entra.isAccepted());
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Il file selezionato non è una Ricevuta di registrazione valida."));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Per creare un repertorio DOCFA a partire da un documento in formato PDF"));
  QDropEvent lascia(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(p, &lascia);
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(g->model()->rowCount(), 1);
}

// The editable declaration of a DOCFA filing registered from its receipt: without
// the studio's template the print names the file it looked for and writes nothing;
// with one, the composed document in the protocol folder carries the row's number,
// municipality and approval, the party chosen in the grid and the cadastral rows
// as they are stored.
TEST_P(PercorsoRepertorio, DichiarazioneEditabileDalDettaglio) {
  shell::MainForm& f = accedi();
  auto* p = apriRepertorio(f, "Repertorio DOCFA");
  ASSERT_NE(p, nullptr);
  QTemporaryDir cartella;
  const QString ricevuta = cartella.filePath(QStringLiteral("T0012345DRG.PDF"));
  ASSERT_TRUE(prova::ScriviEstratto(ricevuta, prova::RicevutaDocfa()));
  const QString modello = cadastre::ModelloEditabile(QStringLiteral("Dichiarazione per committenza"));
  EXPECT_EQ(QFileInfo(modello).fileName(), QStringLiteral("Dichiarazione per committenza.ROVIV"));
  QFile::remove(modello);
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& indirizzo) {
    aperti << indirizzo.toLocalFile();
    return true;
  });
  // The format dialog: its second choice, the editable document, picked in its list.
  // `poi` says what follows the format dialog.
  const auto editabile = [&](const std::function<void()>& poi) {
    u.quandoAppare(
        [&] {
          auto* scelta = u.finestra()->findChild<QComboBox*>(QStringLiteral("cxImageComboBoxFORMATO"));
          u.scegli(scelta, scelta->itemText(1));
          EXPECT_EQ(scelta->currentData().toInt(), 0);
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Stampa"));
    poi();
    stampa(QStringLiteral("Stampa dichiarazione per committenza"));
  };
  QString composto;
  sceglieFile(ricevuta);
  u.quandoAppare([&] {
    QWidget* d = u.finestra();
    u.compila(d->findChild<QLineEdit*>(QStringLiteral("cxDateEditDATATRASMISSIONE")), QStringLiteral("11/03/2024"), false);
    u.quandoAppare([&] {
      QWidget* det = u.finestra();
      auto* dettaglio = qobject_cast<cadastre::TDettaglioRepertorioForm*>(det);
      ASSERT_NE(dettaglio, nullptr);
      const int prima = u.messaggi().size();
      editabile([&] {
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile aprire il modello ") + QDir::toNativeSeparators(modello) + QLatin1Char('.'));
      });
      EXPECT_TRUE(u.attendiRisposte()) << messaggi();
      EXPECT_EQ(u.messaggi().size(), prima + 1) << messaggi();
      EXPECT_TRUE(aperti.isEmpty());
      EXPECT_TRUE(det->findChild<QLineEdit*>(QStringLiteral("cxDBDateEditDATASTAMPARICEVUTA"))->text().isEmpty());
      // The studio's template, then the second party chosen in the grid.
      ASSERT_TRUE(QDir().mkpath(QFileInfo(modello).path()));
      {
        shared::SuperficieTesto t;
        t.cursore.insertText(QStringLiteral("#TESTOCAT#(^REPERTORIO-NUM^)\n(|REPERTORIO.COMUNE|) (|REPERTORIO.PROVINCIA|) "
                                            "(|REPERTORIO.PROTAPPROVAZIONE|)\n(^REPERTORIO-SOTTOSCRITTO^) (^REPERTORIO-FIRMATARIO^)\n"
                                            "(^REPERTORIO-ELENCO-DATI-CATASTALI^)(°CONTARECORD.IMMOBILIRICEVUTA° [] °) righe al "
                                            "foglio (|IMMOBILIRICEVUTA.FOGLIO|)"));
        shared::RecordPagina r;
        ASSERT_TRUE(shared::SalvaDocumentoTX(modello, 0, nullptr, r, false, t));
      }
      auto* parti = det->findChild<QTableWidget*>(QStringLiteral("GridPARTI"));
      ASSERT_EQ(parti->rowCount(), 2);
      u.cliccaCella(parti, parti->model()->index(1, 0));
      const int dopo = u.messaggi().size();
      editabile([] {});
      EXPECT_TRUE(u.attendiRisposte()) << messaggi();
      EXPECT_EQ(u.messaggi().size(), dopo) << messaggi();
      EXPECT_EQ(det->findChild<QLineEdit*>(QStringLiteral("cxDBDateEditDATASTAMPARICEVUTA"))->text(), QStringLiteral("30/11/2018"));
      // The document opens in the program's document window (or, when the archive
      // writes another format, in the desktop's program).
      office::FinestraDocumento* finestra = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<office::FinestraDocumento*>(w); x && x->isVisible()) finestra = x;
      composto = finestra ? finestra->file() : aperti.value(0);
      EXPECT_FALSE(composto.isEmpty()) << QDir(dettaglio->cartella()).entryList(QDir::Files).join(QLatin1Char('|')).toStdString();
      if (finestra) {
        u.fotografa(QStringLiteral("repertorio-dichiarazione-editabile-") + motore());
        u.chiudi(finestra);
      }
      u.fotografa(QStringLiteral("repertorio-dettaglio-editabile-") + motore());
      u.clicca(QStringLiteral("Chiudi"));
    }, QStringLiteral("Dettaglio record repertorio telematico"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(voce(p, QStringLiteral("Importa dati da Ricevuta di registrazione")));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  shared::ImpostaApritoreUrl(nullptr);
  ASSERT_FALSE(composto.isEmpty()) << messaggi();
  EXPECT_EQ(QFileInfo(composto).path(), cadastre::CartellaRepertorio(1, 1));
  EXPECT_EQ(QFileInfo(composto).completeBaseName(), QStringLiteral("Dichiarazione per committenza"));

  // The document against the stored row and the second party's subject.
  QString e;
  const auto leggi = [&](const QString& sql) { return LeggiSuArchivio(GetParam(), archivio, sql, {}, &e).toString(); };
  const QString riga = leggi(QStringLiteral("SELECT COMUNE || ' ' || PROVINCIA || ' ' || PROTAPPROVAZIONE FROM REPERTORIO WHERE TIPO = 1"));
  const QString ditta = leggi(QStringLiteral("SELECT CASE WHEN S.SESSO = 'MASCHILE' THEN 'Il sottoscritto ' ELSE 'La sottoscritta ' END || "
                                             "COALESCE(S.LEGALI, '') || ' in qualità di legale rappresentante della ditta ' || S.COGNOME_RAGSOC "
                                             "|| ' con sede in ' || S.LSEDELEG || ' (' || S.PSEDELEG || ')' || ' in qualità di ' || "
                                             "LOWER(P.QUALITA) FROM PARTI P JOIN SOGGETTI S ON S.CODICE = P.IDSOGGETTO WHERE "
                                             "P.IDPRATICA < 0 AND S.NATURA <> 'PERSONA FISICA'"));
  ASSERT_FALSE(ditta.isEmpty()) << e.toStdString();
  shared::SuperficieTesto letto;
  shared::RecordPagina r;
  ASSERT_TRUE(shared::ApriDocumentoTX(composto, text::formatForFileName(composto), false, r, false, letto, nullptr));
  const QStringList righe = letto.documento.body().toPlainText().trimmed().split(QLatin1Char('\n'));
  ASSERT_GE(righe.size(), 5) << letto.documento.body().toPlainText().toStdString();
  EXPECT_EQ(righe.at(0), QStringLiteral("DOCFA-00001-2024"));
  EXPECT_EQ(righe.at(1), riga);
  EXPECT_EQ(righe.at(2).simplified(), ditta.simplified());
  EXPECT_EQ(righe.at(3), QStringLiteral("- Foglio n. 12,  n. 345, sub. 3"));
  EXPECT_EQ(righe.at(4), QStringLiteral("- Foglio n. 12,  n. 346, sub. 7"));
  EXPECT_EQ(righe.value(5), QStringLiteral("2 righe al foglio 12"));
  EXPECT_TRUE(QFile::remove(modello));
}

// In practice 1's tab the type comes from the document: a PRG certificate dropped
// is a PREGEO filing (its date fixed by the transmission receipt beside it); a
// succession notice whose name tells nothing is typed through the type dialog.
TEST_P(PercorsoRepertorio, DocumentiNellaSchedaDellaPratica) {
  shell::MainForm& f = accedi();
  QWidget* form = apriPratica1(f);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(scheda(QStringLiteral("Repertorio telematico")));
  auto* p = form->findChild<cadastre::TRepertorioTelematicoForm*>();
  ASSERT_NE(p, nullptr);
  auto* g = p->findChild<QTableView*>(QStringLiteral("GridREPERTORIO"));

  QTemporaryDir cartella;
  const QString attestato = cartella.filePath(QStringLiteral("T0001PRG.pdf"));
  ASSERT_TRUE(prova::ScriviAttestato(attestato, prova::AttestatoPregeo()));
  ASSERT_TRUE(prova::ScriviEstratto(cartella.filePath(QStringLiteral("RDT_T0001_OK.pdf")),
                                    prova::RicevutaTrasmissione("Ricevuta del:", "14/03/2024")));
  u.quandoAppare(
      [&] {
        QWidget* d = u.finestra();
        EXPECT_FALSE(d->findChild<QLineEdit*>(QStringLiteral("cxDateEditDATATRASMISSIONE"))->isEnabled());
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("cxDateEditDATATRASMISSIONE"))->text(), QStringLiteral("14/03/2024"));
        EXPECT_EQ(d->findChild<QTableWidget*>(QStringLiteral("cxGridIMMOBILI"))->rowCount(), 3);
        u.fotografa(QStringLiteral("repertorio-importa-pregeo-") + motore());
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Importazione dati da attestato di approvazione"));
  // The drop, as the file manager hands it over: the driver has no drag.
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(attestato)});
  QDragEnterEvent entra(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(p, &entra);
  EXPECT_TRUE(entra.isAccepted());
  QDropEvent lascia(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(p, &lascia);
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 1; })) << messaggi();
  EXPECT_EQ(colonna(g, 0), (QStringList{"PREGEO-00001/2024"}));
  QString e;
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT ARCHIVIOPRATICHE FROM REPERTORIO WHERE TIPO = 2"), {}, &e)
                .toString(),
            QStringLiteral("0001/2018"));

  // Its detail: the cover printed into the protocol folder, then a scan after two
  // earlier ones becomes "SCANSIONE 003.PDF".
  const QString protocollo = cadastre::CartellaRepertorio(2, 1);
  for (const char* n : {"SCANSIONE 001.PDF", "SCANSIONE 002.PDF"}) {
    QFile x(protocollo + QLatin1Char('/') + QLatin1String(n));
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(provasane::configura(1, {QStringLiteral("resolution 50.0")}));
  QString copertina;
  shared::ImpostaApritoreUrl([&](const QUrl& indirizzo) {
    copertina = indirizzo.toLocalFile();
    return true;
  });
  u.quandoAppare(
      [&] {
        auto* d = qobject_cast<cadastre::TDettaglioRepertorioForm*>(u.finestra());
        ASSERT_NE(d, nullptr);
        stampa(QStringLiteral("Stampa copertina"));
        shared::SequenzaScansione* s = d->scansione();
        u.clicca(QStringLiteral("Scanner ..."));
        EXPECT_EQ(s->cScanState(), QStringLiteral("start")) << messaggi();
        ASSERT_TRUE(testsupport::attendiFinche([&] { return s->cScanState() == QStringLiteral("scan"); }, 5000));
        shared::AcquisizioneScannerForm* w = s->finestraPagine();
        ASSERT_TRUE(w && testsupport::attendiFinche([&] { return w->ButtonACQUISISCIPAGINA->isEnabled(); }));
        u.clicca(w->ButtonACQUISISCIPAGINA);
        ASSERT_TRUE(testsupport::attendiFinche([&] { return s->pagineAcquisite() == 1 && !s->acquisizioneInCorso(); }, 20000));
        u.clicca(w->ButtonFINE);
        ASSERT_TRUE(testsupport::attendiFinche([&] { return s->cScanState() == QStringLiteral("idle"); }, 10000));
        EXPECT_EQ(s->ultimoPdf(), protocollo + QStringLiteral("/SCANSIONE 003.PDF")) << messaggi();
        u.fotografa(QStringLiteral("repertorio-dettaglio-pregeo-") + motore());
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Dettaglio record repertorio telematico"));
  ASSERT_TRUE(u.cliccaCella(g, g->model()->index(0, 0)));
  ASSERT_TRUE(voce(p, QStringLiteral("Visualizza dettagli")));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  shared::ImpostaApritoreUrl(nullptr);
  EXPECT_TRUE(QFileInfo::exists(protocollo + QStringLiteral("/SCANSIONE 003.PDF")))
      << messaggi() << QDir(protocollo).entryList(QDir::Files).join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(copertina, protocollo + QStringLiteral("/Copertina.PDF"));
  const QString testoCopertina = pdf::testoFile(copertina, pdf::FormaTesto::Semplice).simplified();
  for (const char* t : {"TIPO FRAZIONAMENTO E MAPPALE", "Approvato in data 15/03/2024 con prot. 2024/RM123456",
                        "Numero di repertorio telematico PREGEO-00001-2024", "Pratica n. 0001/2018", "[Soppressione] Fgl. 12, num. 00345",
                        "[Costituzione] Fgl. 12, num. 346, sub. 5; Fgl. 12, num. 347"})
    EXPECT_TRUE(testoCopertina.contains(QString::fromUtf8(t))) << t << "\n" << testoCopertina.toStdString();

  const QString notifica = cartella.filePath(QStringLiteral("successione.pdf"));
  ASSERT_TRUE(prova::ScriviEstratto(notifica, prova::ComunicazioneSuccessione()));
  sceglieFile(notifica);
  auto importa = [&] {
    QWidget* d = u.finestra();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Importazione dati da comunicazione di avvenuto ricevimento"));
    EXPECT_FALSE(d->findChild<QTableWidget*>(QStringLiteral("cxGridIMMOBILI"))->isVisible());
    EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("PanelINDIRIZZO"))->isVisible());
    EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->isEnabled());
    u.fotografa(QStringLiteral("repertorio-importa-successione-") + motore());
    u.quandoAppare([&] { u.clicca(QStringLiteral("Chiudi")); }, QStringLiteral("Dettaglio record repertorio telematico"));
    u.clicca(QStringLiteral("OK"));
  };
  // Its name tells no type: the type dialog asks, and "s" answers.
  u.quandoAppare(
      [&] {
        u.quandoAppare(importa);
        u.premi(Qt::Key_S);
      },
      QStringLiteral("Selezionare il tipo di repertorio da inserire"));
  // The list's own title tells this tab's import.
  ASSERT_TRUE(voce(p, QStringLiteral("Importa dati da file PDF o XML")));
  EXPECT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 2; })) << messaggi();
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio,
                            QStringLiteral("SELECT P.QUALITA FROM PARTI P JOIN REPERTORIO R ON P.IDPRATICA = -R.IDUNICO WHERE R.TIPO = 5"),
                            {}, &e)
                .toString(),
            QStringLiteral("Erede"));
  u.fotografa(QStringLiteral("repertorio-pratica-documenti-") + motore());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRepertorio);

}  // namespace
