// The subject card's rules, and what of the card no window of this product shows:
// the product's configuration, the default purchase account and the sector studies'
// client type it hides, the read-only card's code and account (the card as a studio
// meets it: TestPercorsoScheda.cpp, TestPercorsoPulsantiScheda.cpp).
#include "ArchivioScheda.h"
#include "shared/moduli/CaselleCombo.h"
#include "shared/moduli/RecordSoggetto.h"
#include "subjects/scheda/RegoleScheda.h"
#include "subjects/scheda/SchedaSoggetto.h"
#include "shared/griglie/VistaGriglia.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <iostream>

using namespace subjects;
using shared::RisponditoreMessaggi;

namespace {

// Each case starts from a subject with all three rights and changes only what its name says, so a
// difference in the result can be traced to one cause.
TEST(RegoleScheda, VisibilitaDelleSchede) {
  struct Caso {
    const char* nome;
    DatiVisibilita d;
    VisibilitaSchede atteso;
  };
  DatiVisibilita tutti;
  tutti.dirittoContabili = tutti.dirittoPratiche = tutti.dirittoParcelle = true;
  // Works on a copy of tutti, so that what one case sets does not leak into the next.
  auto con = [&](auto f) {
    DatiVisibilita d = tutti;
    f(d);
    return d;
  };
  // The expected flags are matched by position. For a client, losing only dirittoPratiche turns
  // off the last flag; losing all three rights turns off the third and fourth too. The case
  // without rights starts from a default DatiVisibilita instead of tutti for this reason.
  const Caso casi[] = {
      {"persona utente", con([](DatiVisibilita& d) { d.utente = true; }), {true, false, false, true, false, false}},
      {"impresa né cliente né fornitore", con([](DatiVisibilita& d) { d.impresa = true; }),
       {false, true, false, true, false, false}},
      {"cliente", con([](DatiVisibilita& d) { d.cliente = true; }), {false, false, true, true, false, true}},
      {"fornitore professionista", con([](DatiVisibilita& d) { d.fornitore = d.professionista = true; }),
       {true, false, true, true, false, false}},
      {"cliente senza diritti",
       [] {
         DatiVisibilita d;
         d.cliente = true;
         return d;
       }(),
       {false, false, false, false, false, false}},
      {"cliente senza pratiche", con([](DatiVisibilita& d) {
         d.cliente = true;
         d.dirittoPratiche = false;
       }),
       {false, false, true, true, false, false}},
  };
  for (const Caso& c : casi) EXPECT_EQ(CalcolaVisibilitaSchede(c.d), c.atteso) << c.nome;
}

TEST(RegoleScheda, ContoDefaultDigitato) {
  // With six digits or more the dots are placed again after the second and the fourth: 0401011
  // becomes 04.01.011, the rest staying together. With fewer the text is left as typed, dots
  // included, so 4.01.01 with its five digits does not change.
  const std::pair<const char*, const char*> casi[] = {
      {"04.0101", "04.01.01"}, {"040101", "04.01.01"}, {"04.01.01", "04.01.01"}, {"0401", "0401"},
      {"04010", "04010"},      {"4.01.01", "4.01.01"}, {"0401011", "04.01.011"}, {"", ""}};
  for (const auto& [digitato, atteso] : casi)
    EXPECT_EQ(NormalizzaContoDefault(QString::fromLatin1(digitato)), QString::fromLatin1(atteso)) << digitato;
}

TEST(RegoleScheda, QueryPraticheConStatoESottostato) {
  // Values are bound by position, so their order must follow the question marks: the two keys,
  // then the state, then the substate. The keys arrive as text and are bound as numbers, while the
  // state is bound as the text "1".
  const QueryPratiche entrambi = ComponiQueryPratiche({QStringLiteral("7"), QStringLiteral("9")}, StatoInCorso, 3);
  EXPECT_TRUE(entrambi.sql.contains(QLatin1String("IDUNICO IN (?, ?) AND STATO = ? AND SOTTOSTATO = ?")));
  EXPECT_TRUE(entrambi.sql.endsWith(QLatin1String(" ORDER BY DATAAPERTURA DESC")));
  EXPECT_EQ(entrambi.valori, (QVariantList{7LL, 9LL, QStringLiteral("1"), 3LL}));
  const QueryPratiche tutte = ComponiQueryPratiche({QStringLiteral("7")}, StatoTutte, 0);
  // SOTTOSTATO = also contains this text, so the single check excludes both conditions.
  EXPECT_FALSE(tutte.sql.contains(QLatin1String("STATO =")));
  EXPECT_EQ(tutte.valori, QVariantList{7LL});
  // With no keys the IN list would have nothing between its brackets, so no query is composed, and
  // a caller has to handle the empty text.
  EXPECT_TRUE(ComponiQueryPratiche({}, StatoInCorso, 3).sql.isEmpty());
}

// The card works on the main window's SOGGETTI table, so moving that table's record changes the
// subject shown. The card keeps a pointer to the table; each test holds it in a local unique_ptr,
// which destroys it before TearDown closes the archive.
class Scheda : public provascheda::ArchivioScheda {
 protected:
  // The product's configuration is off by default, since most tests here exercise fields that it
  // would hide. It is applied before the card is shown.
  std::unique_ptr<SchedaSoggetto> nuovaScheda(bool configurazioneProdotto = false) {
    auto s = std::make_unique<SchedaSoggetto>(&main->TableSOGGETTI);
    s->impostaConfigurazioneProdotto(configurazioneProdotto);
    s->resize(1000, 520);
    s->show();
    return s;
  }
  // A failed ASSERT leaves only this helper: the test goes on with whatever record is current.
  void vaiA(qint64 codice) { ASSERT_TRUE(main->TableSOGGETTI.locate(QStringLiteral("CODICE"), {codice})); }
  // Writes the rights straight into the user's row and then runs accedi(), so that they are in
  // force before a card is built on the table.
  void permessi(const char* p) {
    esegui(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE CODICE = ?"), {QString::fromLatin1(p), utente});
    accedi();
  }
};

// This product's configuration hides its tabs and two fields whatever the rules say
// (the tabs by subject and by rights, as the program shows them: TestPercorsoScheda.cpp).
TEST_P(Scheda, ConfigurazioneDelProdottoNascondeSchedeECampi) {
  // A user, a company and a client are used because the rules give each of them different tabs.
  // With the configuration on, the result must be the same for all three.
  const qint64 utenteLuigi = soggetto({{"COGNOME-RAGSOC", "BIANCHI"}, {"UTENTI", "SI"}, {"LOGIN", "LUIGI"}});
  const qint64 impresa = soggetto({{"COGNOME-RAGSOC", "EDILSUD SRL"}, {"NATURA", "PERSONA GIURIDICA"}, {"IMPRESE", "SI"}});
  const qint64 cliente = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"CLIENTI", "SI"}});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  auto prodotto = nuovaScheda(true);
  for (qint64 c : {utenteLuigi, impresa, cliente}) {
    vaiA(c);
    for (QWidget* w : {prodotto->TabSheetANAGRAFICA, prodotto->TabSheetRECAPITI}) EXPECT_TRUE(prodotto->schedaVisibile(w));
    for (QWidget* w : {prodotto->TabSheetCAMPILIBERI, prodotto->TabSheetRUOLI, prodotto->TabSheetREGISTRO,
                       prodotto->TabSheetPROFESSIONISTA, prodotto->TabSheetSOGGETTIPRATICHE,
                       prodotto->TabSheetDOCUMENTIIDENTITA, prodotto->TabSheetIMPRESA})
      EXPECT_FALSE(prodotto->schedaVisibile(w)) << w->objectName().toStdString();
  }
  EXPECT_FALSE(prodotto->ButtonEditCODICEALFACPDEFAULT->isVisibleTo(prodotto.get()));
  EXPECT_FALSE(prodotto->LabelSS_CLIENTELA->isVisibleTo(prodotto.get()));
  prodotto->PageControlANAGRAFICA->setCurrentWidget(prodotto->TabSheetDATICONTABILI);
  vaiA(cliente);
  // The images are for people to look at; no check reads them. The client is made current first so
  // that the accounting tab has a suitable subject to show.
  prodotto->grab().save(provascheda::cartellaSchermate() + QStringLiteral("/scheda-soggetto-contabili.png"));
  prodotto->PageControlANAGRAFICA->setCurrentWidget(prodotto->TabSheetANAGRAFICA);
  const QString png = provascheda::cartellaSchermate() + QStringLiteral("/scheda-soggetto.png");
  prodotto->grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
}

TEST_P(Scheda, ContoDefaultDigitatoERegistrato) {
  const qint64 c = soggetto({{"COGNOME-RAGSOC", "FORNITORE"}, {"FORNITORI", "SI"}});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  auto s = nuovaScheda();
  vaiA(c);
  QLineEdit* e = s->ButtonEditCODICEALFACPDEFAULT;
  // The second pair overwrites the account stored by the first, which shows that a short account
  // is saved as typed and does not leave 04.01.01 in place.
  for (const auto& [digitato, atteso] : {std::pair{"04.0101", "04.01.01"}, std::pair{"0401", "0401"}}) {
    e->setText(QString::fromLatin1(digitato));
    // setText does not emit editingFinished, so the signal is raised by hand. Its handler has to
    // normalise the text, write it to the record and post it; Browse afterwards means that no edit
    // is left pending.
    Q_EMIT e->editingFinished();
    EXPECT_EQ(e->text(), QString::fromLatin1(atteso));
    EXPECT_EQ(main->TableSOGGETTI.state(), db::DataSetState::Browse) << "posted";
    EXPECT_EQ(valore(QStringLiteral("SELECT CODICEALFACPDEFAULT FROM SOGGETTI WHERE CODICE = ?"), {c}).toString(),
              QString::fromLatin1(atteso));
  }
}

TEST_P(Scheda, ClientelaStudiSettoreEliminataDopoLaDomanda) {
  const qint64 c = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"CLIENTI", "SI"}, {"SS_CLIENTELA", "ABC123"}});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  auto s = nuovaScheda();
  vaiA(c);
  // Cancel is tried first, while there is still a value to lose. The value is read back by SQL and
  // not from the card, so only what was really stored counts.
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Cancel);
  s->EliminaClientelaStudiSettore();
  EXPECT_EQ(valore(QStringLiteral("SELECT SS_CLIENTELA FROM SOGGETTI WHERE CODICE = ?"), {c}).toString(),
            QStringLiteral("ABC123"));
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  s->EliminaClientelaStudiSettore();
  EXPECT_TRUE(valore(QStringLiteral("SELECT SS_CLIENTELA FROM SOGGETTI WHERE CODICE = ?"), {c}).toString().isEmpty());
  // Both calls ask the same question, the cancelled one included, hence two equal texts.
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList(2, QStringLiteral("Eliminare la tipologia di cliente associata alla soggetto selezionato?")));
  // Replaces the window where the code is picked. The field is empty at this point, so a wrongly
  // accepted XYZ would show up in the query; ZZZ999 then proves that the same path does store a
  // good code.
  s->eseguiTabellaStudiSettore = [] { return QStringLiteral("XYZ"); };
  s->ScegliClientelaStudiSettore();
  EXPECT_TRUE(valore(QStringLiteral("SELECT SS_CLIENTELA FROM SOGGETTI WHERE CODICE = ?"), {c}).toString().isEmpty())
      << "only a six-character code is taken";
  s->eseguiTabellaStudiSettore = [] { return QStringLiteral("ZZZ999"); };
  s->ScegliClientelaStudiSettore();
  EXPECT_EQ(valore(QStringLiteral("SELECT SS_CLIENTELA FROM SOGGETTI WHERE CODICE = ?"), {c}).toString(),
            QStringLiteral("ZZZ999"));
}

TEST_P(Scheda, SchedaInSolaLetturaSenzaDirittoDiModifica) {
  const qint64 c = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"CLIENTI", "SI"}, {"CODICEUTENTE", "V1"}});
  permessi("1777777777777777");
  // Everything below depends on this: if the new rights had not made the table read-only, the
  // later checks would say nothing about the locked card.
  ASSERT_TRUE(main->TableSOGGETTI.isReadOnly());
  auto s = nuovaScheda();
  vaiA(c);
  auto* cognome = s->findChild<QLineEdit*>(QStringLiteral("TextEditCOGNOMERAGSOC"));
  ASSERT_TRUE(cognome);
  EXPECT_EQ(cognome->text(), QStringLiteral("VERDI"));
  EXPECT_TRUE(cognome->isReadOnly());
  EXPECT_FALSE(s->ComboBoxNATURA->isEnabled());
  EXPECT_FALSE(s->CheckComboBoxTIPOLOGIA->isEnabled());
  EXPECT_FALSE(s->LabelCODICE->isEnabled());
  // If the renaming got as far as asking, the flag would turn true and the answer would be NUOVO.
  // It must stop before the question, and CODICEUTENTE must still be V1 at the end.
  bool chiesto = false;
  s->chiediTesto = [&](const QString&, const QString&, const QString&) -> std::optional<QString> {
    chiesto = true;
    return QStringLiteral("NUOVO");
  };
  s->RinominaCodice();
  EXPECT_FALSE(chiesto);
  // Setting the text from code works even on a locked field, so the validation is reached with a
  // good account, one that a writable card would store as 04.01.01. The column must stay empty all
  // the same.
  s->ButtonEditCODICEALFACPDEFAULT->setText(QStringLiteral("040101"));
  s->ValidaContoDefault();
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEUTENTE FROM SOGGETTI WHERE CODICE = ?"), {c}).toString(), QStringLiteral("V1"));
  EXPECT_TRUE(valore(QStringLiteral("SELECT CODICEALFACPDEFAULT FROM SOGGETTI WHERE CODICE = ?"), {c}).toString().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(Scheda);

}  // namespace
