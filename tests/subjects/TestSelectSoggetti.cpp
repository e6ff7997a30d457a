// The subject picker in the modes its callers in other areas set: several subjects
// in the order chosen, the name instead of the code, the codes filter and the fixed
// and default groups, a new subject of a fixed group, a user-defined default group
// (the list with its quick search, the detail's "Modifica" then OK, a new client and
// a user who may only look, from the sign-in: TestPercorsoSelezione.cpp).
#include "ArchivioScheda.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/griglie/VistaGriglia.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace shared;

namespace {

// Three clients (Rossi, Rosati, Bianchi) and one supplier, Verdi, are the stock every test counts
// on: 3 rows for the clients group, 1 for the suppliers. A subject added here or moved to another
// group changes the expected counts.
class Selezione : public provascheda::ArchivioScheda {
 protected:
  void SetUp() override {
    ArchivioScheda::SetUp();
    // A fatal assertion in the base SetUp ends only that function, so the failure has to be looked
    // for before anything is inserted.
    if (HasFatalFailure()) return;
    rossi = soggetto({{"COGNOME-RAGSOC", "ROSSI"}, {"NOME", "ANNA"}, {"CLIENTI", "SI"}, {"CODICEUTENTE", "10"},
                      {"LDIRES", "PRATO"}, {"PDIRES", "PO"}});
    rosati = soggetto({{"COGNOME-RAGSOC", "Rosati"}, {"NOME", "PIERO"}, {"CLIENTI", "SI"}, {"CODICEUTENTE", "11"}});
    // Bianchi has no NOME on purpose: the test of the name result uses it to show that nothing is
    // appended after the surname.
    bianchi = soggetto({{"COGNOME-RAGSOC", "BIANCHI SRL"}, {"NATURA", "PERSONA GIURIDICA"}, {"CLIENTI", "SI"},
                        {"LDIRES", "PRATO"}, {"LSEDELEG", "FIRENZE"}, {"PSEDELEG", "FI"}, {"CODICEUTENTE", "12"}});
    verdi = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"FORNITORI", "SI"}, {"CODICEUTENTE", "13"}});
  }
  // The form comes back not yet prepared. A test sets its remaining mode fields (group, codes
  // filter, name result) on it first and then calls mostra(), which runs prepara().
  std::unique_ptr<SelectSoggettiForm> picker(qint64 id = 0, bool multi = false) {
    auto f = std::make_unique<SelectSoggettiForm>();
    f->lMultiSelezione = multi;
    f->nIDSoggetto = id;
    return f;
  }
  // The form is given a size and shown because the clicks are aimed at cell rectangles, which need
  // a grid that has been laid out.
  void mostra(SelectSoggettiForm& f) {
    EXPECT_TRUE(f.prepara());
    f.resize(900, 650);
    f.show();
  }
  QString cella(SelectSoggettiForm& f, int riga, int colonna) {
    return f.GridSOGGETTI->model()->index(riga, colonna).data().toString();
  }
  // The row is found through the subject's code, so a test does not depend on how the list is
  // sorted. A negative row means the subject is not listed; the assertion then leaves this helper
  // only, and the calling test goes on.
  void clicRiga(SelectSoggettiForm& f, qint64 codice, Qt::KeyboardModifiers mod = {}) {
    const int r = f.rigaDelCodice(codice);
    ASSERT_GE(r, 0);
    QTableView* g = f.GridSOGGETTI;
    // visualRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the view around it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, mod, g->visualRect(g->model()->index(r, 1)).center());
  }
  qint64 rossi = 0, rosati = 0, bianchi = 0, verdi = 0;
};

TEST_P(Selezione, SceltaMultiplaNellOrdineDiSelezione) {
  auto f = picker(0, true);
  mostra(*f);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Selezione soggetti"));
  // The clicks follow neither the alphabet (Bianchi, Rosati, Rossi) nor the order of creation
  // (Rossi, Rosati, Bianchi), so the expected string can only come from the order of selection.
  // The later clicks hold Ctrl because a plain click would replace the selection.
  clicRiga(*f, rossi);
  clicRiga(*f, bianchi, Qt::ControlModifier);
  clicRiga(*f, rosati, Qt::ControlModifier);
  QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
  EXPECT_EQ(f->cResult, QStringLiteral("%1;%2;%3").arg(rossi).arg(bianchi).arg(rosati));
}

TEST_P(Selezione, NomeAlPostoDelCodice) {
  auto f = picker();
  f->lRagioneSociale = true;
  mostra(*f);
  clicRiga(*f, bianchi);
  QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
  EXPECT_EQ(f->cResult, QStringLiteral("BIANCHI SRL")) << "no trailing blank without a first name";
  auto g = picker();
  g->lRagioneSociale = true;
  mostra(*g);
  // This single click makes Rossi's row current, and the double click below takes its position
  // from currentIndex().
  clicRiga(*g, rossi);
  QTest::mouseDClick(g->GridSOGGETTI->viewport(), Qt::LeftButton, {},
                     g->GridSOGGETTI->visualRect(g->GridSOGGETTI->currentIndex()).center());
  EXPECT_EQ(g->result(), QDialog::Accepted) << "a double click is OK";
  EXPECT_EQ(g->cResult, QStringLiteral("ROSSI ANNA"));
}

TEST_P(Selezione, FiltroDeiCodiciEGruppoPredefinito) {
  auto uno = picker();
  // Verdi is a supplier and no group is set, a case in which the list would otherwise start on the
  // clients. Finding the row shows that the codes filter is not narrowed by that starting group.
  uno->sCodiciSoggetti = QStringList{QString::number(verdi)};
  mostra(*uno);
  EXPECT_EQ(uno->righeElenco(), 1);
  EXPECT_EQ(cella(*uno, 0, 1), QStringLiteral("VERDI"));
  auto due = picker();
  due->sCodiciSoggetti = QStringList{QString::number(rossi), QString::number(verdi)};
  mostra(*due);
  EXPECT_EQ(due->righeElenco(), 2);
  EXPECT_GE(due->rigaDelCodice(rossi), 0);
  EXPECT_GE(due->rigaDelCodice(verdi), 0);

  // The caller's fixed group is the list's, whatever the default group says.
  auto fornitori = picker();
  fornitori->nGruppoFisso = 2;
  fornitori->nGruppoDefault = 0;
  mostra(*fornitori);
  EXPECT_EQ(fornitori->LookupComboBoxGRUPPI->currentText(), QStringLiteral("FORNITORI"));
  EXPECT_FALSE(fornitori->LookupComboBoxGRUPPI->isEnabled());
  EXPECT_EQ(fornitori->righeElenco(), 1);
  EXPECT_EQ(cella(*fornitori, 0, 1), QStringLiteral("VERDI"));
  // No group fixed: the default group starts the list and the selector stays free.
  auto libero = picker();
  // Group 2 is the same one fixed above, so the list again holds Verdi alone; what differs is that
  // the selector stays enabled.
  libero->nGruppoDefault = 2;
  mostra(*libero);
  EXPECT_TRUE(libero->LookupComboBoxGRUPPI->isEnabled());
  EXPECT_EQ(libero->righeElenco(), 1);
  auto tutti = picker();
  mostra(*tutti);
  EXPECT_EQ(tutti->LookupComboBoxGRUPPI->currentText(), QStringLiteral("CLIENTI")) << "the clients without a default";
}

TEST_P(Selezione, NuovoSoggettoDelGruppoFisso) {
  // The id -1 opens the picker on a new subject. Nothing is typed before OK, so the values read
  // back below come from the fixed group and the form's own defaults.
  auto f = picker(-1);
  f->nGruppoFisso = 2;
  mostra(*f);
  QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
  ASSERT_EQ(f->result(), QDialog::Accepted) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  const qint64 nuovo = f->cResult.toLongLong();
  // For group 2 the second character of TIPOLOGIA is the one set, and the SI/NO columns have to
  // agree with it: FORNITORI is SI, CLIENTI stays NO.
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPOLOGIA FROM SOGGETTI WHERE CODICE = ?"), {nuovo}).toString(),
            QStringLiteral("01000000"));
  EXPECT_EQ(valore(QStringLiteral("SELECT FORNITORI FROM SOGGETTI WHERE CODICE = ?"), {nuovo}).toString(),
            QStringLiteral("SI"));
  EXPECT_EQ(valore(QStringLiteral("SELECT CLIENTI FROM SOGGETTI WHERE CODICE = ?"), {nuovo}).toString(),
            QStringLiteral("NO"));
}

TEST_P(Selezione, GruppoDefinibileDallUtente) {
  esegui(QStringLiteral("INSERT INTO GRUPPI (DESCRIZIONEPLURALE, DESCRIZIONESINGOLARE, SISTEMA) VALUES (?, ?, ?)"),
         {QStringLiteral("< ... >"), QStringLiteral("< ... >"), false});
  auto f = picker();
  // This default brings up a message instead of filtering by the group: the selector ends at index
  // 1 and the three clients remain.
  f->nGruppoDefault = 7;
  mostra(*f);
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("E' stato selezionato un \"gruppo definibile dall'utente\".")});
  EXPECT_EQ(f->LookupComboBoxGRUPPI->currentIndex(), 1);
  EXPECT_EQ(f->righeElenco(), 3) << "the clients stay listed";
}

// TEST_P only registers a pattern; GoogleTest runs its cases once the suite is instantiated, which
// is why the fixture's name is given here.
QUORLEN_SU_OGNI_MOTORE(Selezione);

}  // namespace
