// The directory of public offices as a studio uses it: signed in on the demonstration
// archive (which has no offices), "Rubrica uffici" in the navigation; offices and
// their staff typed in the page, appended, duplicated and deleted from the grids'
// pop-ups and the toolbar, real questions; then a user who may only look.
#include "PercorsoSoggetti.h"

#include "shared/dati/FileSistema.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/directory/PaginaRubricaUffici.h"

#include <QApplication>
#include <QUrl>

using subjects::directory::PaginaRubricaUffici;

namespace {

class PercorsoUffici : public prova::PercorsoSoggetti {
 protected:
  void SetUp() override {
    prova::PercorsoSoggetti::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    shared::ImpostaApritoreUrl([this](const QUrl& indirizzo) {
      aperti << indirizzo.toString();
      return true;
    });
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    prova::PercorsoSoggetti::TearDown();
  }
  // "Rubrica uffici" in the navigation; the page once it shows.
  PaginaRubricaUffici* apri() {
    shell::MainForm& f = programma->main();
    if (!u.clicca(QStringLiteral("Rubrica uffici"), u.senzaTesto(QStringLiteral("NavBarMAIN")))) return nullptr;
    PaginaRubricaUffici* p = nullptr;
    testsupport::attendiFinche([&] {
      p = f.foglioOspitato() ? f.foglioOspitato()->findChild<PaginaRubricaUffici*>() : nullptr;
      return p && p->isVisible();
    });
    return p;
  }
  QAbstractItemView* uffici() { return u.griglia(QStringLiteral("UFFICIO")); }
  QAbstractItemView* addetti() { return u.griglia(QStringLiteral("Nominativo")); }
  // An entry of the offices' pop-up, on that office's row (the empty grid: its blank area).
  bool voceUffici(const QString& ufficio, const char* voce) {
    QAbstractItemView* g = uffici();
    if (ufficio.isEmpty()) return u.menuContestuale(g->viewport(), QPoint(60, g->viewport()->height() - 10), {QString::fromUtf8(voce)});
    return u.menuContestuale(g, u.cella(g, QStringLiteral("UFFICIO"), ufficio), {QString::fromUtf8(voce)});
  }
  // "Appendi" of the staff's pop-up, below the rows, then the new member's cells typed.
  bool addetto(const QString& qualifica, const QString& nominativo) {
    QAbstractItemView* g = addetti();
    if (!u.menuContestuale(g->viewport(), QPoint(60, g->viewport()->height() - 10), {QStringLiteral("Appendi")})) return false;
    const int riga = g->currentIndex().row();
    if (riga < 0) return false;
    return (qualifica.isEmpty() || u.scriviCella(g, g->model()->index(riga, 0), qualifica)) &&
           (nominativo.isEmpty() || u.scriviCella(g, g->model()->index(riga, 1), nominativo));
  }
  QStringList aperti;
};

TEST_P(PercorsoUffici, ComandiEDiritti) {
  PaginaRubricaUffici* p = apri();
  ASSERT_TRUE(p) << messaggi();
  ASSERT_EQ(uffici()->model()->rowCount(), 0);

  // The land registry of Forlì with its contacts, Saturday's hours and two technicians;
  // the town hall with a phone and a staff member known by role only.
  ASSERT_TRUE(voceUffici({}, "Appendi"));
  EXPECT_FALSE(p->PanelADDETTI->isEnabled());  // nothing typed yet
  for (auto [etichetta, testo] : {std::pair{"Descrizione ufficio:", "Catasto"}, std::pair{"Sede di:", "Forlì"},
                                  std::pair{"Telefoni:", "0543 1"}, std::pair{"Fax:", "0543 2"},
                                  std::pair{"e-mail:", "catasto@x.it"}, std::pair{"Sabato:", "9-12"}})
    ASSERT_TRUE(u.compila(QString::fromUtf8(etichetta), QString::fromUtf8(testo))) << etichetta;
  EXPECT_TRUE(p->PanelADDETTI->isEnabled());
  ASSERT_TRUE(addetto(QStringLiteral("Tecnico"), QStringLiteral("Addetto 1")));
  ASSERT_TRUE(addetto(QStringLiteral("Tecnico"), QStringLiteral("Addetto 2")));
  ASSERT_TRUE(voceUffici(QStringLiteral("Catasto di Forlì"), "Appendi"));
  ASSERT_TRUE(u.compila(QStringLiteral("Descrizione ufficio:"), QStringLiteral("Comune")));
  ASSERT_TRUE(u.compila(QStringLiteral("Telefoni:"), QStringLiteral("0547 3")));
  ASSERT_TRUE(addetto(QStringLiteral("Responsabile"), {}));

  QAbstractItemView* g = uffici();
  ASSERT_EQ(g->model()->rowCount(), 2);
  // The office and its seat; the contacts one a line, the e-mail in lower case.
  EXPECT_EQ(g->model()->index(0, 0).data().toString(), QStringLiteral("Catasto di Forlì"));
  EXPECT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("Tel. 0543 1\r\nFax 0543 2\r\ne-mail catasto@x.it"));
  EXPECT_EQ(g->model()->index(1, 0).data().toString(), QStringLiteral("Comune"));
  EXPECT_EQ(g->model()->index(1, 1).data().toString(), QStringLiteral("Tel. 0547 3"));
  EXPECT_EQ(addetti()->model()->rowCount(), 1);
  const qint64 catasto = leggi(QStringLiteral("SELECT IDUNICO FROM RUBRICAUFFICI WHERE NOMEUFFICIO = ?"), {QStringLiteral("Catasto")}).toLongLong();
  ASSERT_GT(catasto, 0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT ORARISAB FROM RUBRICAUFFICI WHERE IDUNICO = ?"), {catasto}), QStringLiteral("9-12"));
  EXPECT_EQ(conta(QStringLiteral("RUBRICAUFFICISOGGETTI WHERE IDUFFICIO = ? AND QUALIFICA = ?"), {catasto, QStringLiteral("Tecnico")}), 2);
  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, QStringLiteral("UFFICIO"), QStringLiteral("Catasto di Forlì"))));
  EXPECT_EQ(addetti()->model()->rowCount(), 2);
  u.fotografa(QStringLiteral("rubrica-uffici-pagina"));

  // "Appendi" of the toolbar with the focus in the office grid: an office, written once
  // filled in (one left as it came is dropped); the staff's "Appendi": a member, last, in edit mode.
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  EXPECT_EQ(p->TableRUBRICAUFFICI.text(QStringLiteral("NOMEUFFICIO")), QStringLiteral("Nuovo ufficio"));
  EXPECT_EQ(addetti()->model()->rowCount(), 0);
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  EXPECT_EQ(conta(QStringLiteral("RUBRICAUFFICI")), 2);
  // The new office's name typed: its staff panel opens to the mouse.
  ASSERT_TRUE(u.compila(QStringLiteral("Descrizione ufficio:"), QStringLiteral("Genio civile"), false));
  EXPECT_TRUE(p->PanelADDETTI->isEnabled());
  ASSERT_TRUE(addetto({}, {}));
  EXPECT_EQ(conta(QStringLiteral("RUBRICAUFFICI")), 3);
  EXPECT_EQ(p->TableRUBRICAUFFICI.text(QStringLiteral("NOMEUFFICIO")), QStringLiteral("Genio civile"));
  EXPECT_TRUE(p->modificaAddetti());
  const qint64 nuovo = p->TableRUBRICAUFFICISOGGETTI.currentKey();
  EXPECT_EQ(leggi(QStringLiteral("SELECT IDUFFICIO FROM RUBRICAUFFICISOGGETTI WHERE IDUNICO = ?"), {nuovo}).toLongLong(),
            p->TableRUBRICAUFFICI.currentKey());
  EXPECT_EQ(leggi(QStringLiteral("SELECT ORDINE FROM RUBRICAUFFICISOGGETTI WHERE IDUNICO = ?"), {nuovo}).toLongLong(), nuovo);
  // In edit mode a cell is typed in place.
  ASSERT_TRUE(u.scriviCella(addetti(), addetti()->model()->index(0, 1), QStringLiteral("Verdi")));
  EXPECT_EQ(leggi(QStringLiteral("SELECT SOGGETTO FROM RUBRICAUFFICISOGGETTI WHERE IDUNICO = ?"), {nuovo}), QStringLiteral("Verdi"));

  // Duplica copies the office, not its staff; the mail button writes to the office.
  ASSERT_TRUE(u.cliccaCella(g, u.cella(g, QStringLiteral("UFFICIO"), QStringLiteral("Catasto di Forlì"))));
  EXPECT_FALSE(p->modificaAddetti());  // another office ends edit mode
  ASSERT_TRUE(voceUffici(QStringLiteral("Catasto di Forlì"), "Duplica"));
  EXPECT_EQ(p->TableRUBRICAUFFICI.text(QStringLiteral("NOMEUFFICIO")), QStringLiteral("Copia di Catasto"));
  EXPECT_EQ(p->TableRUBRICAUFFICI.text(QStringLiteral("EMAIL")), QStringLiteral("catasto@x.it"));
  EXPECT_EQ(addetti()->model()->rowCount(), 0);
  ASSERT_TRUE(u.clicca(p->ButtonEMAIL));
  EXPECT_EQ(aperti, QStringList{QStringLiteral("mailto:catasto@x.it")});
  // Elimina on an office: asked, then the office with all its staff.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare l'ufficio selezionato?"));
  ASSERT_TRUE(voceUffici(QStringLiteral("Catasto di Forlì"), "Elimina"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("RUBRICAUFFICI WHERE IDUNICO = ?"), {catasto}), 0);
  EXPECT_EQ(conta(QStringLiteral("RUBRICAUFFICISOGGETTI WHERE IDUFFICIO = ?"), {catasto}), 0);

  // Signed in again without the right to change: the directory is read-only and the commands say nothing.
  ASSERT_TRUE(riaccediConPermessi(QStringLiteral("7717777777777777"))) << messaggi();
  p = apri();
  ASSERT_TRUE(p) << messaggi();
  EXPECT_TRUE(p->TableRUBRICAUFFICI.isReadOnly());
  const int prima = conta(QStringLiteral("RUBRICAUFFICI"));
  const auto detti = u.messaggi().size();
  ASSERT_TRUE(voceUffici(QStringLiteral("Comune"), "Appendi"));
  ASSERT_TRUE(voceUffici(QStringLiteral("Comune"), "Elimina"));
  EXPECT_EQ(conta(QStringLiteral("RUBRICAUFFICI")), prima);
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoUffici);

}  // namespace
