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

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace prova {
namespace {

class PercorsoComandiPratica : public PercorsoPratica {
 protected:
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
  qint64 id = 0;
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
// the tree's 38 (39, 40). Each step brings its building practice with the works of
// the catalogue, and the building practices' page is shown.
TEST_P(PercorsoComandiPratica, AdempimentiDaArchivioDopoQuelliEsistenti) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0001/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  id = f->nIDPratica();
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  auto* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  ASSERT_NE(albero, nullptr);
  const qint64 ultima = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong();
  const int modelli = leggi(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = 0")).toInt();
  ASSERT_GT(modelli, 2);
  // "Annulla" in the picker appends nothing.
  u.quandoAppare([this] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Selezione adempimenti"));
  ASSERT_TRUE(u.menuContestuale(albero, nodoDiTesto(albero, QStringLiteral("INCARICO")),
                                {QStringLiteral("Adempimenti"), QStringLiteral("Appendi da archivio ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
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
  ASSERT_TRUE(u.menuContestuale(albero, nodoDiTesto(albero, QStringLiteral("INCARICO")),
                                {QStringLiteral("Adempimenti"), QStringLiteral("Appendi da archivio ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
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
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM INTERVENTIDIA I JOIN PRATICHEEDILIZIE E ON E.IDUNICO = I.IDPRATICAEDILIZIA "
                                 "WHERE E.IDPRATICA = ?"),
                  {id})
                .toInt(),
            2 * leggi(QStringLiteral("SELECT COUNT(*) FROM TIPIINTERVENTIDIA")).toInt());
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
  ASSERT_TRUE(u.cliccaCella(g, g->model()->index(0, 0)));
  ASSERT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("L'elenco immobili è stato copiato nel blocco degli appunti"));
  // Any of the three clipboard commands copies the properties' descriptions.
  ASSERT_TRUE(u.clicca(QStringLiteral("Incolla")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("- unità immobiliare sita in Comune di Castellammare di Stabia (NA) identificata al CF del Comune di cui "
                           "sopra, sezione 3, foglio n. 234/78, mappale 5, sub. 2, via verdi 36, zona censuaria B vani 3, "
                           "R.C. € 1.237,82 e\n"
                           "- unità immobiliare sita in Comune di Castellammare di Stabia (NA) identificata al CT del Comune di cui "
                           "sopra, foglio n. 3, mappale 77, R.D. € 10,20.\n"));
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

QUORLEN_SU_OGNI_MOTORE(PercorsoComandiPratica);

}  // namespace
}  // namespace prova
