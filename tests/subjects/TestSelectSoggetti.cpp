// The subject picker driven by its keys and buttons in its three modes: the list
// (one or several subjects, the codes filter, the quick search typed on the grid),
// a new subject of a fixed group and the detail of one subject without the right to
// edit (the detail's "Modifica" then OK, and a new client posted with the counter's
// next code, from the sign-in: TestPercorsoSelezione.cpp).
#include "ArchivioScheda.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/griglie/VistaGriglia.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <iostream>

using namespace shared;

namespace {

class Selezione : public provascheda::ArchivioScheda {
 protected:
  void SetUp() override {
    ArchivioScheda::SetUp();
    if (HasFatalFailure()) return;
    rossi = soggetto({{"COGNOME-RAGSOC", "ROSSI"}, {"NOME", "ANNA"}, {"CLIENTI", "SI"}, {"CODICEUTENTE", "10"},
                      {"LDIRES", "PRATO"}, {"PDIRES", "PO"}});
    rosati = soggetto({{"COGNOME-RAGSOC", "Rosati"}, {"NOME", "PIERO"}, {"CLIENTI", "SI"}, {"CODICEUTENTE", "11"}});
    bianchi = soggetto({{"COGNOME-RAGSOC", "BIANCHI SRL"}, {"NATURA", "PERSONA GIURIDICA"}, {"CLIENTI", "SI"},
                        {"LDIRES", "PRATO"}, {"LSEDELEG", "FIRENZE"}, {"PSEDELEG", "FI"}, {"CODICEUTENTE", "12"}});
    verdi = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"FORNITORI", "SI"}, {"CODICEUTENTE", "13"}});
  }
  std::unique_ptr<SelectSoggettiForm> picker(qint64 id = 0, bool multi = false) {
    auto f = std::make_unique<SelectSoggettiForm>();
    f->lMultiSelezione = multi;
    f->nIDSoggetto = id;
    return f;
  }
  void mostra(SelectSoggettiForm& f) {
    EXPECT_TRUE(f.prepara());
    f.resize(900, 650);
    f.show();
  }
  QString cella(SelectSoggettiForm& f, int riga, int colonna) {
    return f.GridSOGGETTI->model()->index(riga, colonna).data().toString();
  }
  void clicRiga(SelectSoggettiForm& f, qint64 codice, Qt::KeyboardModifiers mod = {}) {
    const int r = f.rigaDelCodice(codice);
    ASSERT_GE(r, 0);
    QTableView* g = f.GridSOGGETTI;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, mod, g->visualRect(g->model()->index(r, 1)).center());
  }
  void schermata(SelectSoggettiForm& f, const char* nome) {
    const QString png = provascheda::cartellaSchermate() + QLatin1Char('/') + QString::fromLatin1(nome);
    f.grab().save(png);
    std::cout << "schermata: " << png.toStdString() << std::endl;
  }
  qint64 rossi = 0, rosati = 0, bianchi = 0, verdi = 0;
};

TEST_P(Selezione, ElencoDeiClientiConRicercaDigitata) {
  auto f = picker();
  f->nGruppoFisso = 1;
  mostra(*f);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Selezione soggetto"));
  EXPECT_FALSE(f->LookupComboBoxGRUPPI->isEnabled());
  EXPECT_EQ(f->LookupComboBoxGRUPPI->currentText(), QStringLiteral("CLIENTI"));
  ASSERT_EQ(f->righeElenco(), 3) << "the supplier and the user are not clients";
  EXPECT_EQ(f->rigaDelCodice(verdi), -1);
  // The legal seat's city and province stand for the residence's.
  const int b = f->rigaDelCodice(bianchi);
  EXPECT_EQ(cella(*f, b, 3), QStringLiteral("FIRENZE"));
  EXPECT_EQ(cella(*f, b, 4), QStringLiteral("FI"));
  EXPECT_EQ(cella(*f, f->rigaDelCodice(rossi), 3), QStringLiteral("PRATO"));

  f->GridSOGGETTI->setFocus();
  QTest::keyClicks(f->GridSOGGETTI, QStringLiteral("ros"));
  EXPECT_EQ(f->TextEditRICERCASOGGETTI->text(), QStringLiteral("ros"));
  EXPECT_EQ(f->GridSOGGETTI->currentIndex().row(), f->rigaDelCodice(rosati)) << "ROSATI comes before ROSSI";
  QTest::keyClick(f->GridSOGGETTI, Qt::Key_Backspace);
  EXPECT_EQ(f->TextEditRICERCASOGGETTI->text(), QStringLiteral("ro"));
  QTest::keyClicks(f->GridSOGGETTI, QStringLiteral("ss"));
  EXPECT_EQ(f->GridSOGGETTI->currentIndex().row(), f->rigaDelCodice(rossi));
  schermata(*f, "selezione-soggetti-elenco.png");
  QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
  EXPECT_EQ(f->result(), QDialog::Accepted);
  EXPECT_EQ(f->cResult, QString::number(rossi));
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
}

TEST_P(Selezione, SceltaMultiplaNellOrdineDiSelezione) {
  auto f = picker(0, true);
  mostra(*f);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Selezione soggetti"));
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
  clicRiga(*g, rossi);
  QTest::mouseDClick(g->GridSOGGETTI->viewport(), Qt::LeftButton, {},
                     g->GridSOGGETTI->visualRect(g->GridSOGGETTI->currentIndex()).center());
  EXPECT_EQ(g->result(), QDialog::Accepted) << "a double click is OK";
  EXPECT_EQ(g->cResult, QStringLiteral("ROSSI ANNA"));
}

TEST_P(Selezione, FiltroDeiCodiciEGruppoPredefinito) {
  auto uno = picker();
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
  libero->nGruppoDefault = 2;
  mostra(*libero);
  EXPECT_TRUE(libero->LookupComboBoxGRUPPI->isEnabled());
  EXPECT_EQ(libero->righeElenco(), 1);
  auto tutti = picker();
  mostra(*tutti);
  EXPECT_EQ(tutti->LookupComboBoxGRUPPI->currentText(), QStringLiteral("CLIENTI")) << "the clients without a default";
}

TEST_P(Selezione, NuovoSoggettoDelGruppoFisso) {
  auto f = picker(-1);
  f->nGruppoFisso = 2;
  mostra(*f);
  QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
  ASSERT_EQ(f->result(), QDialog::Accepted) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  const qint64 nuovo = f->cResult.toLongLong();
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
  f->nGruppoDefault = 7;
  mostra(*f);
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("E' stato selezionato un \"gruppo definibile dall'utente\".")});
  EXPECT_EQ(f->LookupComboBoxGRUPPI->currentIndex(), 1);
  EXPECT_EQ(f->righeElenco(), 3) << "the clients stay listed";
}

TEST_P(Selezione, SenzaDirittoDiModificaNessunNuovoSoggetto) {
  esegui(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE CODICE = ?"), {QStringLiteral("1777777777777777"), utente});
  accedi();
  const int prima = valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();
  EXPECT_TRUE(EseguiSelectSoggetti(false, 1, std::nullopt, -1, nullptr, {}, -1, false).isEmpty());
  EXPECT_EQ(RisponditoreMessaggi::testi().size(), 1);
  EXPECT_TRUE(RisponditoreMessaggi::testi().value(0).startsWith(
      QStringLiteral("L'utente corrente non è abilitato all'utilizzo della funzione ")));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), prima);
  auto f = picker(rossi);
  mostra(*f);
  EXPECT_EQ(f->ButtonOK->text(), QStringLiteral("OK")) << "no Modifica for who may only look";
  EXPECT_FALSE(f->PanelANAGRAFICA->isEnabled());
  QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
  EXPECT_EQ(f->cResult, QString::number(rossi));
}

QUORLEN_SU_OGNI_MOTORE(Selezione);

}  // namespace
