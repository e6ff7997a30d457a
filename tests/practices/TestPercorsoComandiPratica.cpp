// The practice form's row commands as a studio gives them, signed in on the
// demonstration archive: the parties chosen in the real subjects' picker (the first
// ones signatories, a subject already a party skipped, several inserted before a
// row), steps appended from the step templates the program ships through their
// picker and its search, the properties' descriptions copied to the clipboard, and
// a user who may only look at practices changing nothing.
#include "PercorsoPratica.h"

#include "digitazione/AccessoConDiritti.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/dati/Permessi.h"
#include "shared/griglie/VistaGriglia.h"

#include <QToolBar>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeView>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace prova {
namespace {

class PercorsoComandiPratica : public PercorsoPratica {
 protected:
  // The catalogue of building works has no window of its own: the studio's two works
  // are in the archive before the program starts, the first ticked by default.
  void primaDellAvvio() override {
    QString e;
    for (const auto& [descrizione, scelto] : {std::pair{"Manutenzione straordinaria", true}, std::pair{"Restauro", false}})
      ASSERT_TRUE(primogiorno::EseguiSuArchivio(GetParam(), archivio,
                                                QStringLiteral("INSERT INTO TIPIINTERVENTIDIA (DESCRIZIONE, SELEZIONATO) VALUES (?, ?)"),
                                                {QLatin1String(descrizione), scelto}, &e))
          << e.toStdString();
  }
  // The practice's parties as "subject:signatory", in their order.
  QStringList parti() {
    QStringList l;
    const int n = leggi(QStringLiteral("SELECT COUNT(*) FROM PARTI WHERE IDPRATICA = ?"), {id}).toInt();
    for (int i = 0; i < n; ++i)
      l << leggi(QStringLiteral("SELECT CAST(IDSOGGETTO AS VARCHAR(20)) || ':' || CASE WHEN FIRMATARIO THEN '1' ELSE '0' END "
                                "FROM PARTI WHERE IDPRATICA = ? ORDER BY ORDINE, IDUNICO LIMIT 1 OFFSET ?"),
                 {id, i})
               .toString();
    return l;
  }
  // In the subjects' picker (the active window): `cerca` typed in its search, the
  // row found and the `altre` rows below it taken too (Shift+Down), "OK".
  void scegliSoggetti(const QString& cerca, int altre = 0) {
    u.quandoAppare(
        [this, cerca, altre] {
          QWidget* d = u.finestra();
          titoli << u.titolo();
          ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("TextEditRICERCASOGGETTI")), cerca, false));
          auto* g = d->findChild<QAbstractItemView*>(QStringLiteral("GridSOGGETTI"));
          ASSERT_NE(g, nullptr);
          ASSERT_TRUE(testsupport::attendiFinche([&] { return g->currentIndex().isValid(); }));
          ASSERT_TRUE(u.cliccaCella(g, g->currentIndex()));
          for (int i = 0; i < altre; ++i) ASSERT_TRUE(u.premi(Qt::Key_Down, Qt::ShiftModifier));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Selezione soggett"));
  }
  // "Adempimenti" > "Appendi da archivio ..." from the pop-up of the iter's step
  // "INCARICO", what was said for the picker done in it.
  bool adempimentiDaArchivio(practices::TPraticaForm& f) {
    auto* albero = f.findChild<QTreeView*>(QStringLiteral("TreeListITER"));
    return albero &&
           u.menuContestuale(albero, nodoDiTesto(albero, QStringLiteral("INCARICO")),
                             {QStringLiteral("Adempimenti"), QStringLiteral("Appendi da archivio ...")}) &&
           u.attendiRisposte();
  }
  qint64 id = 0;
  QStringList titoli;  // of the subjects' pickers shown
};

// A generic practice has no parties: the first ones chosen are all signatories,
// later ones not; a subject already a party is skipped without a word; those inserted
// before the second party take its place, in the picker's order. The demonstration's
// subjects in the picker's order by name: Amato Francesca (6), Amato Renato (8),
// Andreoli Sonia (10); Sartori Barbara (160), Sartori Emilio (161).
TEST_P(PercorsoComandiPratica, PartiAggiunteFirmatariESaltate) {
  ASSERT_NE(registro(), nullptr);
  auto* r = main().foglioOspitato()->findChild<practices::TRegistroPraticheForm*>();
  ASSERT_NE(r, nullptr);
  praticaGenerica(QStringLiteral("Divisione ereditaria"));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(testsupport::attendiFinche([&] { return pagine() != nullptr && r->editor; }));
  id = r->editor->nIDPratica();
  ASSERT_GT(id, 0);
  ASSERT_TRUE(parti().isEmpty());
  QAbstractItemView* g = r->editor->griglia(QStringLiteral("GridPARTI"));
  ASSERT_TRUE(u.clicca(g->viewport(), QPoint(60, 20)));
  scegliSoggetti(QStringLiteral("Amato"), 1);
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(parti(), (QStringList{"6:1", "8:1"})) << parti().join(QLatin1Char(' ')).toStdString();
  // The picker of the whole list (no fixed group), several at once.
  EXPECT_EQ(titoli, QStringList{QStringLiteral("Selezione soggetti")});
  const qsizetype detti = u.messaggi().size();
  scegliSoggetti(QStringLiteral("Amato"), 2);  // both parties, and Andreoli Sonia below them
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(parti(), (QStringList{"6:1", "8:1", "10:0"})) << parti().join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  // Two inserted before the second, by "Inserisci" of the page's menu with the second focused.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 3; }));
  ASSERT_TRUE(u.cliccaCella(g, g->model()->index(1, 0)));
  scegliSoggetti(QStringLiteral("Sartori"), 1);
  ASSERT_TRUE(u.menuPulsante(main().foglioOspitato()->findChild<QToolButton*>(QStringLiteral("JvXPToolButton1")),
                             {QStringLiteral("Inserisci")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(parti(), (QStringList{"6:1", "160:0", "161:0", "8:1", "10:0"})) << parti().join(QLatin1Char(' ')).toStdString();
  // "Appendi nuovo soggetto ...": a subject typed in the editor of a new one becomes the last party.
  u.quandoAppare(
      [this] {
        u.compila(QStringLiteral("Cognome:"), QStringLiteral("Neri"));
        u.compila(QStringLiteral("Nome:"), QStringLiteral("Paolo"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Nuovo soggetto"));
  ASSERT_TRUE(u.menuPulsante(main().foglioOspitato()->findChild<QToolButton*>(QStringLiteral("JvXPToolButton1")),
                             {QStringLiteral("Appendi nuovo soggetto ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(parti().size(), 6) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT S.NOME FROM PARTI P JOIN SOGGETTI S ON S.CODICE = P.IDSOGGETTO WHERE P.IDPRATICA = ? "
                                 "ORDER BY P.ORDINE DESC, P.IDUNICO DESC LIMIT 1"),
                  {id})
                .toString(),
            QStringLiteral("Paolo"));
  u.fotografa(QStringLiteral("parti-aggiunte-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));
}

// Practice 0001/2018 has 31 iter rows, 28 of them in the tree (3 steps, 15 tasks, 10
// documents; the bookings 28, 30 and 31 are not). Chosen: "PRATICA PER SCIA" and the
// one after it in the picker, "PRATICA PER SCIA (MODELLI UNICI EDILIZIA)", both
// building practices by a D.I.A. The first holds three tasks, the second four of the
// 2.14 package and, since 2.11, "Stesura elaborati (modulistica)" in place of the
// architectural drawings and "Stesura comunicazione fine lavori" last, with its
// document. The steps take 28 + 1 and 28 + 2 in the order chosen; each step's tasks
// count from the tree's new 30 (31, 32, 33 and 31 to 35); each task's documents from
// the tree's 38 (39, 40). Each step brings its building practice with the two works
// of the catalogue (4 rows, 2 ticked), and the building practices' page is shown.
TEST_P(PercorsoComandiPratica, AdempimentiDaArchivioDopoQuelliEsistenti) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0001/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  id = f->nIDPratica();
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  const qint64 ultima = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong();
  const int modelli = leggi(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = 0")).toInt();
  ASSERT_GT(modelli, 2);
  // "Annulla" in the picker appends nothing.
  u.quandoAppare([this] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Selezione adempimenti"));
  ASSERT_TRUE(adempimentiDaArchivio(*f)) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong(), ultima);
  int elencati = -1, dopoRicercaVana = -1, conParentesi = -1;
  u.quandoAppare(
      [&] {
        auto* l = u.finestra()->findChild<QListWidget*>(QStringLiteral("GridADEMPIMENTI"));
        auto* cerca = u.finestra()->findChild<QLineEdit*>(QStringLiteral("ButtonEditRICERCA"));
        ASSERT_TRUE(l && cerca);
        elencati = l->count();
        // A text that matches nothing leaves the whole list; case is ignored.
        ASSERT_TRUE(u.compila(cerca, QStringLiteral("nulla di simile"), false));
        dopoRicercaVana = l->count();
        ASSERT_TRUE(u.compila(cerca, QStringLiteral("scia ("), false));
        conParentesi = l->count();
        ASSERT_TRUE(u.compila(cerca, QString(), false));
        ASSERT_TRUE(u.clicca(QStringLiteral("PRATICA PER SCIA"), l));
        ASSERT_TRUE(u.premi(Qt::Key_Down, Qt::ShiftModifier));
        u.fotografa(QStringLiteral("selezione-adempimenti"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Selezione adempimenti"));
  ASSERT_TRUE(adempimentiDaArchivio(*f)) << messaggi();
  EXPECT_EQ(elencati, modelli);
  EXPECT_EQ(dopoRicercaVana, modelli);
  EXPECT_EQ(conParentesi, 1);  // "PRATICA PER SCIA (MODELLI UNICI EDILIZIA)" alone
  QStringList righe;
  db::Query q(&shared::MainForm()->SessionDATA);
  q.setSql(QStringLiteral("SELECT I.DESCRIZIONE, I.ORDINE, COALESCE(P.DESCRIZIONE, '-'), COALESCE(I.TIPODSP, '-') FROM ITER I "
                          "LEFT JOIN ITER P ON P.IDUNICO = I.PADRE WHERE I.IDPRATICA = ? AND I.IDUNICO > ? ORDER BY I.IDUNICO"));
  q.addBind(id);
  q.addBind(ultima);
  for (q.open(); q.isActive() && !q.eof(); q.next())
    righe << QStringLiteral("%1:%2<%3:%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                              q.value(3).toString());
  const QString a = QStringLiteral("PRATICA PER SCIA"), b = QStringLiteral("PRATICA PER SCIA (MODELLI UNICI EDILIZIA)");
  const QString pa = QStringLiteral("Predisposizione della segnalazione certificata di inizio attività");
  const QString pb = QStringLiteral("Stesura elaborati (modulistica)");
  const QString pf = QStringLiteral("Stesura comunicazione fine lavori");
  EXPECT_EQ(righe, (QStringList{a + ":29<-:-", b + ":30<-:-", "Sopralluogo e rilievo dello stato di fatto:31<" + a + ":-",
                                pa + ":32<" + a + ":-", "Presentazione della segnalazione allo sportello unico:33<" + a + ":-",
                                "Sopralluogo e rilievo dello stato di fatto:31<" + b + ":-", pb + ":32<" + b + ":-",
                                "Presentazione della segnalazione certificata di inizio attività:33<" + b + ":-",
                                "Comunicazione di inizio lavori:34<" + b + ":-", pf + ":35<" + b + ":-",
                                "Compilazione della segnalazione certificata di inizio attività:39<" + pa + ":1",
                                "Compilazione della relazione tecnica di asseverazione:40<" + pa + ":1",
                                "Compilazione del modulo unificato:39<" + pb + ":1",
                                "Compilazione della relazione tecnica di asseverazione:40<" + pb + ":1",
                                "Comunicazione fine lavori:39<" + pf + ":1"}))
      << righe.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHEEDILIZIE WHERE IDPRATICA = ? AND DIA = ?"), {id, true}).toInt(), 2);
  const QString lavori = QStringLiteral("SELECT COUNT(*) FROM INTERVENTIDIA I JOIN PRATICHEEDILIZIE E ON E.IDUNICO = "
                                        "I.IDPRATICAEDILIZIA WHERE E.IDPRATICA = ?");
  EXPECT_EQ(leggi(lavori, {id}).toInt(), 4);
  EXPECT_EQ(leggi(lavori + QStringLiteral(" AND I.SELEZIONATO = ?"), {id, true}).toInt(), 2);
  EXPECT_TRUE(f->paginaVisibile(practices::PaginaPratica::PraticheEdilizie));
  EXPECT_EQ(f->paginaCorrente(), practices::PaginaPratica::PraticheEdilizie);
}

// Practice 0002/2018 holds one property: Castellammare di Stabia (NA), CF, section 3,
// sheet 234/78, parcel 5, sub 2, via verdi 36, census zone B, 3 rooms, R.C. 1.237,82.
// A second one appended takes the practice's municipality; typed as a land parcel
// (CT, sheet 3, parcel 77, R.D. 10,20). Both selected and copied: a dash list, the
// first ending " e", the last ".".
TEST_P(PercorsoComandiPratica, ImmobiliNegliAppunti) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Immobili")));
  QAbstractItemView* g = u.griglia(QStringLiteral("Cat."));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(u.cliccaCella(g, g->model()->index(0, 0)));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() == 2; })) << messaggi();
  for (const auto& [colonna, testo] : {std::pair{"Catasto", "CT"}, std::pair{"Foglio", "3"}, std::pair{"Mappale", "77"},
                                       std::pair{"R.C. / R.D.", "10,20"}}) {
    const QModelIndex c = u.cella(g, QLatin1String(colonna), QString());
    ASSERT_TRUE(c.isValid()) << colonna;
    ASSERT_TRUE(u.scriviCella(g, g->model()->index(1, c.column()), QLatin1String(testo), testsupport::Utente::Avvio::DoppioClic,
                              Qt::Key_Return))
        << colonna;
  }
  // Any of the three clipboard commands copies the properties' descriptions.
  for (const char* comando : {"Copia", "Incolla"}) {
    SCOPED_TRACE(comando);
    ASSERT_TRUE(u.cliccaCella(g, g->model()->index(0, 0)));
    ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
    QGuiApplication::clipboard()->clear();
    u.rispondi(QStringLiteral("OK"), QStringLiteral("L'elenco immobili è stato copiato nel blocco degli appunti"));
    ASSERT_TRUE(u.clicca(QString::fromLatin1(comando), main().ToolBarMAIN));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("- unità immobiliare sita in Comune di Castellammare di Stabia (NA) identificata al CF del Comune di "
                             "cui sopra, sezione 3, foglio n. 234/78, mappale 5, sub. 2, via verdi 36, zona censuaria B vani 3, "
                             "R.C. € 1.237,82 e\n"
                             "- unità immobiliare sita in Comune di Castellammare di Stabia (NA) identificata al CT del Comune di "
                             "cui sopra, foglio n. 3, mappale 77, R.D. € 10,20.\n"));
  }
}

// Right 8 at view only: the commands of the parties and of the iter change nothing
// and ask nothing.
TEST_P(PercorsoComandiPratica, SenzaDirittoDiModificaNienteCambia) {
  ASSERT_TRUE(AccediConDiritti(u, main(), QStringLiteral("LUCA"), shared::FunzioneGestionePratiche, true, false, false))
      << messaggi();
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0001/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  id = f->nIDPratica();
  const int iter = leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ?"), {id}).toInt();
  const qsizetype detti = u.messaggi().size();
  auto comandi = [&](QAbstractItemView* vista) {
    ASSERT_TRUE(u.cliccaCella(vista, vista->model()->index(0, 0)));
    for (const char* c : {"Appendi", "Duplica", "Elimina"}) {
      QAbstractButton* b = u.pulsante(QLatin1String(c));
      ASSERT_NE(b, nullptr) << c;
      if (b->isEnabled()) u.clicca(b);
    }
  };
  comandi(f->griglia(QStringLiteral("GridPARTI")));
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  comandi(f->findChild<QTreeView*>(QStringLiteral("TreeListITER")));
  EXPECT_EQ(parti(), QStringList{"6:1"});
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ?"), {id}).toInt(), iter);
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
}

// The practice's pickers, on 0001/2018. The step template "PRATICA PER SCIA" brings a
// building practice by a D.I.A. with the catalogue's works, "Manutenzione
// straordinaria" ticked: its yes/no column reads "Sì". "Interventi ...": "Restauro"
// ticked too, each tick stored at once, the chosen works joined by "; " in the memo.
// "Vincoli ...": five wordings, the third chosen by its double click. A new property's
// "Particelle graffate ...": a parcel of sheet, number and sub and a line of a sub
// only, kept as typed; the picker shows them again. "Imprese aggiuntive ...": a person
// and a company (the Partita IVA 0123456789 with its check digit 7) made as new firms,
// the person deleted after the question naming him, "OK" writes the company's code and
// block.
TEST_P(PercorsoComandiPratica, ScelteDellaPratica) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0001/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  id = f->nIDPratica();
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  u.quandoAppare(
      [this] {
        auto* l = u.finestra()->findChild<QListWidget*>(QStringLiteral("GridADEMPIMENTI"));
        ASSERT_NE(l, nullptr);
        u.clicca(QStringLiteral("PRATICA PER SCIA"), l);
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Selezione adempimenti"));
  ASSERT_TRUE(adempimentiDaArchivio(*f)) << messaggi();
  ASSERT_EQ(f->paginaCorrente(), practices::PaginaPratica::PraticheEdilizie);
  shared::VistaGriglia* edilizie = f->griglia(QStringLiteral("GridPRATICHEEDILIZIE"));
  ASSERT_EQ(edilizie->model()->rowCount(), 1);
  EXPECT_EQ(edilizie->modello()->index(0, edilizie->modello()->colonnaDi(QStringLiteral("DIA"))).data().toString(), QStringLiteral("Sì"));
  EXPECT_FALSE(f->griglia(QStringLiteral("GridINTERVENTIDIA"))->modello()->headerData(0, Qt::Horizontal).toString().isEmpty());

  // The works.
  u.quandoAppare(
      [this] {
        auto* g = u.finestra()->findChild<QTableWidget*>(QStringLiteral("GridINTERVENTI"));
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->rowCount(), 2);
        ASSERT_TRUE(u.spuntaCella(g, g->model()->index(1, 0)));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Interventi D.I.A./S.C.I.A."));
  ASSERT_TRUE(u.clicca(QStringLiteral("Interventi ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(f->findChild<QPlainTextEdit*>(QStringLiteral("MemoINTERVENTIDIA"))->toPlainText(),
            QStringLiteral("Manutenzione straordinaria; Restauro"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM INTERVENTIDIA WHERE SELEZIONATO = ?"), {true}).toInt(), 2);

  // The constraints.
  int vincoli = 0;
  u.quandoAppare(
      [&] {
        auto* g = u.finestra()->findChild<QTableWidget*>(QStringLiteral("GridVINCOLI"));
        ASSERT_NE(g, nullptr);
        vincoli = g->rowCount();
        u.doppioClicCella(g, g->model()->index(2, 0));
      },
      QStringLiteral("Vincoli di cui al D. Lgs."));
  ASSERT_TRUE(u.clicca(QStringLiteral("Vincoli ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(vincoli, 5);
  EXPECT_TRUE(leggi(QStringLiteral("SELECT VINCOLI FROM PRATICHE WHERE IDUNICO = ?"), {id})
                  .toString()
                  .startsWith(QStringLiteral("vincolato ai sensi dell'art. 140 ")));
  const QString scelto = leggi(QStringLiteral("SELECT VINCOLI FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString();
  // "Annulla" keeps what was chosen.
  u.quandoAppare([this] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Vincoli di cui al D. Lgs."));
  ASSERT_TRUE(u.clicca(QStringLiteral("Vincoli ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT VINCOLI FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(), scelto);
  u.fotografa(QStringLiteral("pratica-edilizie-") + QString::fromStdString(testsupport::nomeMotore(GetParam())));

  // The linked parcels of a new property.
  ASSERT_TRUE(pagina(QStringLiteral("Immobili")));
  QAbstractItemView* immobili = u.griglia(QStringLiteral("Cat."));
  ASSERT_NE(immobili, nullptr);
  ASSERT_TRUE(u.clicca(immobili->viewport(), QPoint(60, 20)));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return immobili->model()->rowCount() == 1; })) << messaggi();
  u.quandoAppare(
      [this] {
        auto* g = u.finestra()->findChild<QTableWidget*>(QStringLiteral("GridGRAFFATI"));
        ASSERT_NE(g, nullptr);
        const QStringList righe[] = {{"12", "345", "6"}, {"", "", "7"}};
        for (int r = 0; r < 2; ++r) {
          ASSERT_TRUE(u.menuContestuale(g->viewport(), QPoint(40, 10), {QStringLiteral("Appendi nuova particella")}));
          for (int c = 0; c < 3; ++c)
            if (!righe[r].at(c).isEmpty()) {
              ASSERT_TRUE(u.scriviCella(g, g->model()->index(r, c), righe[r].at(c)));
            }
        }
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Particella graffate"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Particelle graffate ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  const QString graffati = QStringLiteral("SELECT GRAFFATI FROM IMMOBILI WHERE IDPRATICA = ?");
  EXPECT_EQ(leggi(graffati, {id}).toString(), QStringLiteral("12\t345\t6\r\n\t\t7"));
  int mostrate = 0;
  u.quandoAppare(
      [&] {
        auto* g = u.finestra()->findChild<QTableWidget*>(QStringLiteral("GridGRAFFATI"));
        mostrate = g ? g->rowCount() : -1;
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Particella graffate"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Particelle graffate ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(mostrate, 2);
  EXPECT_EQ(leggi(graffati, {id}).toString(), QStringLiteral("12\t345\t6\r\n\t\t7"));

  // The additional firms.
  ASSERT_TRUE(pagina(QStringLiteral("Dati generali")));
  QStringList righeImprese;
  u.quandoAppare(
      [&] {
        QWidget* d = u.finestra();
        u.quandoAppare(
            [this] {
              u.compila(QStringLiteral("Cognome:"), QStringLiteral("Verdi"));
              u.compila(QStringLiteral("Nome:"), QStringLiteral("Luca"));
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Nuovo soggetto"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Nuova impresa ...")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        u.quandoAppare(
            [this] {
              u.scegli(QStringLiteral("Natura:"), QStringLiteral("PERSONA GIURIDICA"));
              u.compila(QStringLiteral("Ragione sociale:"), QStringLiteral("EDILCOSTRUZIONI SRL"));
              u.compila(QStringLiteral("Partita IVA:"), QStringLiteral("01234567897"));
              u.compila(QStringLiteral("Sede legale in:"), QStringLiteral("AREZZO"));
              u.compila(QStringLiteral("Prov.:"), QStringLiteral("AR"));
              u.fotografa(QStringLiteral("nuova-impresa"));
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Nuovo soggetto"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Nuova impresa ...")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        auto* t = d->findChild<QTreeWidget*>();
        ASSERT_NE(t, nullptr);
        for (int i = 0; i < t->topLevelItemCount(); ++i) righeImprese << t->topLevelItem(i)->text(0);
        u.fotografa(QStringLiteral("imprese-aggiuntive"));
        ASSERT_TRUE(u.cliccaCella(t, t->indexFromItem(t->topLevelItem(0))));
        u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare l'impresa selezionata (VERDI LUCA)?"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Elimina")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Imprese aggiuntive"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Imprese aggiuntive ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  // A person by residence (none typed), a company by its registered office and VAT number.
  EXPECT_EQ(righeImprese, (QStringList{QStringLiteral("VERDI LUCA, residenza:  ()"),
                                       QStringLiteral("EDILCOSTRUZIONI SRL, sede legale: AREZZO (AR), P.I.: 01234567897")}))
      << righeImprese.join(QLatin1Char('|')).toStdString();
  const QString impresa = leggi(QStringLiteral("SELECT MAX(CODICE) FROM SOGGETTI")).toString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT IDIMPRESEAGGIUNTIVE FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(), impresa);
  // The block: name, office with the C.A.P. the town's look-up gave (Arezzo, 52100), no
  // street nor number typed, the VAT number.
  EXPECT_EQ(leggi(QStringLiteral("SELECT IMPRESEAGGIUNTIVE FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("EDILCOSTRUZIONI SRL\r\n Sede legale: AREZZO (AR) 52100\r\n  n. \r\n P.I.: 01234567897"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoComandiPratica);

}  // namespace
}  // namespace prova
