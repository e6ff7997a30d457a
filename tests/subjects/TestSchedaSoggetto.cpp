// The subject card: which tabs a subject and a user get, the practices of a
// client by state and sub-state, the default purchase account, the insurance text,
// the free field's rename (the code's: TestPercorsoPulsantiScheda.cpp), the e-mail
// locks, and the read-only card of a user who may only look.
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

TEST(RegoleScheda, VisibilitaDelleSchede) {
  struct Caso {
    const char* nome;
    DatiVisibilita d;
    VisibilitaSchede atteso;
  };
  DatiVisibilita tutti;
  tutti.dirittoContabili = tutti.dirittoPratiche = tutti.dirittoParcelle = true;
  auto con = [&](auto f) {
    DatiVisibilita d = tutti;
    f(d);
    return d;
  };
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
  const std::pair<const char*, const char*> casi[] = {
      {"04.0101", "04.01.01"}, {"040101", "04.01.01"}, {"04.01.01", "04.01.01"}, {"0401", "0401"},
      {"04010", "04010"},      {"4.01.01", "4.01.01"}, {"0401011", "04.01.011"}, {"", ""}};
  for (const auto& [digitato, atteso] : casi)
    EXPECT_EQ(NormalizzaContoDefault(QString::fromLatin1(digitato)), QString::fromLatin1(atteso)) << digitato;
}

TEST(RegoleScheda, QueryPraticheConStatoESottostato) {
  const QueryPratiche entrambi = ComponiQueryPratiche({QStringLiteral("7"), QStringLiteral("9")}, StatoInCorso, 3);
  EXPECT_TRUE(entrambi.sql.contains(QLatin1String("IDUNICO IN (?, ?) AND STATO = ? AND SOTTOSTATO = ?")));
  EXPECT_TRUE(entrambi.sql.endsWith(QLatin1String(" ORDER BY DATAAPERTURA DESC")));
  EXPECT_EQ(entrambi.valori, (QVariantList{7LL, 9LL, QStringLiteral("1"), 3LL}));
  const QueryPratiche tutte = ComponiQueryPratiche({QStringLiteral("7")}, StatoTutte, 0);
  EXPECT_FALSE(tutte.sql.contains(QLatin1String("STATO =")));
  EXPECT_EQ(tutte.valori, QVariantList{7LL});
  EXPECT_TRUE(ComponiQueryPratiche({}, StatoInCorso, 3).sql.isEmpty());
}

class Scheda : public provascheda::ArchivioScheda {
 protected:
  std::unique_ptr<SchedaSoggetto> nuovaScheda(bool configurazioneProdotto = false) {
    auto s = std::make_unique<SchedaSoggetto>(&main->TableSOGGETTI);
    s->impostaConfigurazioneProdotto(configurazioneProdotto);
    s->resize(1000, 520);
    s->show();
    return s;
  }
  void vaiA(qint64 codice) { ASSERT_TRUE(main->TableSOGGETTI.locate(QStringLiteral("CODICE"), {codice})); }
  void permessi(const char* p) {
    esegui(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE CODICE = ?"), {QString::fromLatin1(p), utente});
    accedi();
  }
  qint64 pratica(const char* data, const char* codice, const char* stato, const QVariant& sottostato, qint64 cliente) {
    esegui(QStringLiteral("INSERT INTO PRATICHE (DATAAPERTURA, ARCHIVIOPRATICA, DESCRIZIONEBREVE, STATO, SOTTOSTATO) "
                          "VALUES (?, ?, ?, ?, ?)"),
           {QDate::fromString(QString::fromLatin1(data), Qt::ISODate), QString::fromLatin1(codice),
            QString(QStringLiteral("Pratica ") + QString::fromLatin1(codice)), QString::fromLatin1(stato), sottostato});
    const qint64 id = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
    esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, ORDINE, IDSOGGETTO) VALUES (?, 1, ?)"), {id, cliente});
    return id;
  }
  QStringList colonna(QTableView* g, int c) {
    QStringList t;
    for (int r = 0; r < g->model()->rowCount(); ++r) t << g->model()->index(r, c).data().toString();
    return t;
  }
};

TEST_P(Scheda, VisibilitaSchedePerSoggetto) {
  const qint64 utenteLuigi = soggetto({{"COGNOME-RAGSOC", "BIANCHI"}, {"UTENTI", "SI"}, {"LOGIN", "LUIGI"}});
  const qint64 impresa = soggetto({{"COGNOME-RAGSOC", "EDILSUD SRL"}, {"NATURA", "PERSONA GIURIDICA"}, {"IMPRESE", "SI"}});
  const qint64 cliente = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"CLIENTI", "SI"}});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  auto s = nuovaScheda();
  EXPECT_EQ(s->PageControlANAGRAFICA->widget(s->PageControlANAGRAFICA->count() - 1), s->TabSheetPROFESSIONISTA);
  struct Caso {
    qint64 codice;
    std::vector<QWidget*> visibili;
    int paginaPersona;
  };
  const std::vector<QWidget*> sempre{s->TabSheetANAGRAFICA, s->TabSheetRECAPITI, s->TabSheetCAMPILIBERI,
                                     s->TabSheetRUOLI, s->TabSheetDOCUMENTIIDENTITA, s->TabSheetSOGGETTIFATTURE};
  const Caso casi[] = {
      {utenteLuigi, {s->TabSheetPROFESSIONISTA}, 0},
      {impresa, {s->TabSheetIMPRESA}, 1},
      {cliente, {s->TabSheetDATICONTABILI, s->TabSheetSOGGETTIPRATICHE}, 0},
  };
  const QList<QWidget*> variabili{s->TabSheetPROFESSIONISTA, s->TabSheetIMPRESA, s->TabSheetDATICONTABILI,
                                  s->TabSheetSOGGETTIPRATICHE, s->TabSheetREGISTRO};
  for (const Caso& c : casi) {
    vaiA(c.codice);
    SCOPED_TRACE(main->TableSOGGETTI.value(QStringLiteral("COGNOME-RAGSOC")).toString().toStdString());
    EXPECT_EQ(s->PageControlPERSONA->currentIndex(), c.paginaPersona);
    for (QWidget* w : sempre) EXPECT_TRUE(s->schedaVisibile(w)) << w->objectName().toStdString();
    for (QWidget* w : variabili)
      EXPECT_EQ(s->schedaVisibile(w), std::find(c.visibili.begin(), c.visibili.end(), w) != c.visibili.end())
          << w->objectName().toStdString();
  }
  // Without accounting and fee-note rights a client loses those tabs.
  permessi("7077777707777777");
  auto ridotta = nuovaScheda();
  vaiA(cliente);
  EXPECT_FALSE(ridotta->schedaVisibile(ridotta->TabSheetDATICONTABILI));
  EXPECT_FALSE(ridotta->schedaVisibile(ridotta->TabSheetSOGGETTIFATTURE));
  EXPECT_TRUE(ridotta->schedaVisibile(ridotta->TabSheetSOGGETTIPRATICHE));

  // The product's configuration hides its tabs and two fields whatever the rules say.
  ridotta->impostaConfigurazioneProdotto(true);
  vaiA(utenteLuigi);
  for (QWidget* w : {s->TabSheetANAGRAFICA, s->TabSheetRECAPITI}) EXPECT_TRUE(s->schedaVisibile(w));
  auto prodotto = nuovaScheda(true);
  for (qint64 c : {utenteLuigi, impresa, cliente}) {
    vaiA(c);
    for (QWidget* w : {prodotto->TabSheetCAMPILIBERI, prodotto->TabSheetRUOLI, prodotto->TabSheetREGISTRO,
                       prodotto->TabSheetPROFESSIONISTA, prodotto->TabSheetSOGGETTIPRATICHE,
                       prodotto->TabSheetDOCUMENTIIDENTITA, prodotto->TabSheetIMPRESA})
      EXPECT_FALSE(prodotto->schedaVisibile(w)) << w->objectName().toStdString();
  }
  EXPECT_FALSE(prodotto->ButtonEditCODICEALFACPDEFAULT->isVisibleTo(prodotto.get()));
  EXPECT_FALSE(prodotto->LabelSS_CLIENTELA->isVisibleTo(prodotto.get()));
  prodotto->PageControlANAGRAFICA->setCurrentWidget(prodotto->TabSheetDATICONTABILI);
  vaiA(cliente);
  prodotto->grab().save(provascheda::cartellaSchermate() + QStringLiteral("/scheda-soggetto-contabili.png"));
  prodotto->PageControlANAGRAFICA->setCurrentWidget(prodotto->TabSheetANAGRAFICA);
  const QString png = provascheda::cartellaSchermate() + QStringLiteral("/scheda-soggetto.png");
  prodotto->grab().save(png);
  std::cout << "schermata: " << png.toStdString() << std::endl;
}

TEST_P(Scheda, PraticheDelClientePerStatoESottostato) {
  esegui(QStringLiteral("DELETE FROM SOTTOSTATI"));
  esegui(QStringLiteral("INSERT INTO SOTTOSTATI (ORDINE, DESCRIZIONE) VALUES (1, 'In attesa del Comune')"));
  esegui(QStringLiteral("INSERT INTO SOTTOSTATI (ORDINE, DESCRIZIONE) VALUES (2, 'Da fatturare')"));
  const qint64 attesa = valore(QStringLiteral("SELECT IDUNICO FROM SOTTOSTATI WHERE ORDINE = 1")).toLongLong();
  const qint64 fatturare = valore(QStringLiteral("SELECT IDUNICO FROM SOTTOSTATI WHERE ORDINE = 2")).toLongLong();
  const qint64 cliente = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"CLIENTI", "SI"}});
  const qint64 altro = soggetto({{"COGNOME-RAGSOC", "NERI"}, {"CLIENTI", "SI"}});
  pratica("2024-03-01", "P-1", "1", attesa, cliente);
  pratica("2024-05-10", "P-2", "1", fatturare, cliente);
  pratica("2023-01-15", "P-3", "3", QVariant(QMetaType(QMetaType::LongLong)), cliente);
  pratica("2024-06-01", "P-9", "1", attesa, altro);
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  auto s = nuovaScheda();
  vaiA(cliente);
  s->PageControlANAGRAFICA->setCurrentWidget(s->TabSheetSOGGETTIPRATICHE);
  EXPECT_EQ(colonna(s->GridPRATICHE, 1), (QStringList{QStringLiteral("P-2"), QStringLiteral("P-1"), QStringLiteral("P-3")}));
  EXPECT_EQ(colonna(s->GridPRATICHE, 2),
            (QStringList{QStringLiteral("Da fatturare"), QStringLiteral("In attesa del Comune"), QStringLiteral("CHIUSA")}));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MEMORY.TMPPRAT_1")).toInt(), 3);
  EXPECT_FALSE(s->ImageComboBoxSOTTOSTATO->isVisible());

  s->ComboBoxSTATO->setCurrentIndex(StatoInCorso);
  EXPECT_TRUE(s->ImageComboBoxSOTTOSTATO->isVisible());
  EXPECT_EQ(colonna(s->GridPRATICHE, 1), (QStringList{QStringLiteral("P-2"), QStringLiteral("P-1")}));
  s->ImageComboBoxSOTTOSTATO->setCurrentIndex(s->ImageComboBoxSOTTOSTATO->findData(attesa));
  EXPECT_EQ(colonna(s->GridPRATICHE, 1), QStringList{QStringLiteral("P-1")});
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM MEMORY.TMPPRAT_1")).toInt(), 1);

  s->ComboBoxSTATO->setCurrentIndex(StatoTutte);
  EXPECT_FALSE(s->ImageComboBoxSOTTOSTATO->isVisible());
  EXPECT_EQ(s->ImageComboBoxSOTTOSTATO->currentData().toInt(), 0);
  EXPECT_EQ(colonna(s->GridPRATICHE, 1).size(), 3) << "both conditions dropped";

  const qint64 senza = soggetto({{"COGNOME-RAGSOC", "ZANI"}, {"CLIENTI", "SI"}});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  vaiA(senza);
  EXPECT_EQ(s->GridPRATICHE->model()->rowCount(), 0);
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
}

TEST_P(Scheda, RuoliEFattureDelSoggetto) {
  const qint64 cliente = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"CLIENTI", "SI"}});
  const qint64 altro = soggetto({{"COGNOME-RAGSOC", "NERI"}, {"CLIENTI", "SI"}});
  for (const auto& [chi, ruolo] : {std::pair{cliente, "Amministratore"}, std::pair{cliente, "Geometra"},
                                   std::pair{altro, "Custode"}})
    esegui(QStringLiteral("INSERT INTO RUOLI (IDSOGGETTO, RUOLO) VALUES (?, ?)"), {chi, QString::fromLatin1(ruolo)});
  esegui(QStringLiteral("DELETE FROM PROGRESSIVIANNUALI"));
  for (int anno : {2023, 2024}) {
    esegui(QStringLiteral("INSERT INTO PROGRESSIVIANNUALI (ANNO) VALUES (?)"), {anno});
    esegui(QStringLiteral("INSERT INTO FATTURE (ANNO, TIPODOCUMENTO, NUMDOCUMENTO, DATA, CODICECLIENTE, TOTALEDOCUMENTO) "
                          "VALUES (?, 'Parcella emessa', ?, ?, ?, ?)"),
           {anno, anno - 2020, QDate(anno, 3, 1), cliente, 1220.5});
  }
  esegui(QStringLiteral("INSERT INTO FATTURE (ANNO, TIPODOCUMENTO, NUMDOCUMENTO, DATA, CODICECLIENTE) "
                        "VALUES (2024, 'Parcella emessa', 9, ?, ?)"),
         {QDate(2024, 5, 1), altro});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  main->TableFATTURE.refresh();
  main->TableRUOLI.refresh();
  auto s = nuovaScheda();
  vaiA(cliente);
  s->PageControlANAGRAFICA->setCurrentWidget(s->TabSheetRUOLI);
  EXPECT_EQ(colonna(s->GridRUOLI, 0), (QStringList{QStringLiteral("Amministratore"), QStringLiteral("Geometra")}));
  vaiA(altro);
  EXPECT_EQ(colonna(s->GridRUOLI, 0), QStringList{QStringLiteral("Custode")});
  vaiA(cliente);
  s->PageControlANAGRAFICA->setCurrentWidget(s->TabSheetSOGGETTIFATTURE);
  EXPECT_EQ(s->ImageComboBoxANNO->count(), 3);
  EXPECT_EQ(s->ImageComboBoxANNO->currentText(), QStringLiteral("Tutte"));
  EXPECT_EQ(colonna(s->GridFATTURE, 2), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
  EXPECT_EQ(colonna(s->GridFATTURE, 9), (QStringList{QStringLiteral("1.220,50"), QStringLiteral("1.220,50")}));
  s->ImageComboBoxANNO->setCurrentIndex(s->ImageComboBoxANNO->findData(2024));
  EXPECT_EQ(colonna(s->GridFATTURE, 2), QStringList{QStringLiteral("4")});
  vaiA(altro);
  EXPECT_EQ(colonna(s->GridFATTURE, 2), QStringList{QStringLiteral("9")}) << "the year stays chosen";
}

TEST_P(Scheda, PulsanteScadenzaDelDocumento) {
  const qint64 con = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"VALIDITADOC", QDate(2027, 6, 30)}});
  const qint64 senza = soggetto({{"COGNOME-RAGSOC", "NERI"}});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  auto s = nuovaScheda();
  s->PageControlANAGRAFICA->setCurrentWidget(s->TabSheetCAMPILIBERI);
  for (const auto& [codice, visibile] : {std::pair{con, true}, std::pair{senza, false}, std::pair{con, true}}) {
    vaiA(codice);
    EXPECT_EQ(s->ToolButtonAGENDADOC->isVisibleTo(s.get()), visibile) << codice;
  }
}

TEST_P(Scheda, LuoghiDaiComuni) {
  ASSERT_TRUE(shared::ApriTabellaProtetta(main->TableCOMUNIFORLOOKUP, &main->SessionSYSTEM, shared::SystemPath,
                                          QStringLiteral("COMUNI")));
  auto s = nuovaScheda();
  auto* nascita = s->findChild<QLineEdit*>(QStringLiteral("TextEditLDINAS"));
  ASSERT_TRUE(nascita && nascita->completer());
  QCompleter* c = nascita->completer();
  c->setCompletionPrefix(QStringLiteral("prat"));
  QStringList proposti;
  for (int i = 0; c->setCurrentRow(i); ++i) proposti << c->currentCompletion();
  EXPECT_TRUE(proposti.contains(QStringLiteral("PRATO"))) << proposti.join(QLatin1Char(',')).toStdString();
  EXPECT_TRUE(s->findChild<QLineEdit*>(QStringLiteral("TextEditLSEDEOPE"))->completer());
  EXPECT_FALSE(s->findChild<QLineEdit*>(QStringLiteral("TextEditNOME"))->completer());
}

TEST_P(Scheda, TestoAssicurazione) {
  const qint64 c = soggetto({{"COGNOME-RAGSOC", "BIANCHI"}, {"PROFESSIONISTI", "SI"},
                             {"ASSICURAZIONEPRESSO", "Assicura Spa"}, {"ASSICURAZIONENUMERO", "123/A"},
                             {"ASSICURAZIONEDATA", QDate(2024, 2, 1)}, {"ASSICURAZIONEMASSIMALE", 0.0},
                             {"ASSICURAZIONEPRESSOSP110", "Polizze Srl"}, {"ASSICURAZIONEMASSIMALESP110", 1500000.5}});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  vaiA(c);
  EXPECT_EQ(shared::ComponiTestoAssicurazione(main->TableSOGGETTI, false),
            QStringLiteral("Assicura Spa, Num. 123/A, Data 01/02/2024"));
  EXPECT_EQ(shared::ComponiTestoAssicurazione(main->TableSOGGETTI, true),
            QStringLiteral("Polizze Srl, Massimale € 1.500.000,50"));
  auto s = nuovaScheda();
  s->PageControlANAGRAFICA->setCurrentWidget(s->TabSheetPROFESSIONISTA);
  EXPECT_EQ(s->ButtonEditASSICURAZIONE->text(), QStringLiteral("Assicura Spa, Num. 123/A, Data 01/02/2024"));
  EXPECT_EQ(s->ButtonEditASSICURAZIONESP110->text(), QStringLiteral("Polizze Srl, Massimale € 1.500.000,50"));
}

TEST_P(Scheda, ContoDefaultDigitatoERegistrato) {
  const qint64 c = soggetto({{"COGNOME-RAGSOC", "FORNITORE"}, {"FORNITORI", "SI"}});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  auto s = nuovaScheda();
  vaiA(c);
  QLineEdit* e = s->ButtonEditCODICEALFACPDEFAULT;
  for (const auto& [digitato, atteso] : {std::pair{"04.0101", "04.01.01"}, std::pair{"0401", "0401"}}) {
    e->setText(QString::fromLatin1(digitato));
    Q_EMIT e->editingFinished();
    EXPECT_EQ(e->text(), QString::fromLatin1(atteso));
    EXPECT_EQ(main->TableSOGGETTI.state(), db::DataSetState::Browse) << "posted";
    EXPECT_EQ(valore(QStringLiteral("SELECT CODICEALFACPDEFAULT FROM SOGGETTI WHERE CODICE = ?"), {c}).toString(),
              QString::fromLatin1(atteso));
  }
}

TEST_P(Scheda, EtichettaCampoLibero) {
  auto s = nuovaScheda();
  EXPECT_EQ(s->LabelCAMPILIBERI[1]->text(), QStringLiteral(" Campo libero [2]"));
  s->chiediTesto = [](const QString& titolo, const QString& domanda, const QString&) -> std::optional<QString> {
    EXPECT_EQ(titolo, QStringLiteral("Modifica etichetta campo libero"));
    EXPECT_EQ(domanda, QStringLiteral("Digitare la nuova etichetta:"));
    return QStringLiteral("Committente");
  };
  QTest::mouseDClick(s->LabelCAMPILIBERI[1], Qt::LeftButton);
  EXPECT_EQ(s->LabelCAMPILIBERI[1]->text(), QStringLiteral("Committente"));
  EXPECT_EQ(valore(QStringLiteral("SELECT CAMPO2 FROM LABEL")).toString(), QStringLiteral("Committente"));
}

TEST_P(Scheda, EmailBloccateSullaRigaDiUnAltroUtente) {
  const qint64 luigi = soggetto({{"COGNOME-RAGSOC", "BIANCHI"}, {"UTENTI", "SI"}, {"LOGIN", "LUIGI"}});
  const qint64 cliente = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"CLIENTI", "SI"}});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  auto s = nuovaScheda();
  for (const auto& [codice, abilitate] : {std::pair{luigi, false}, std::pair{utente, true}, std::pair{cliente, true},
                                          std::pair{luigi, false}}) {
    vaiA(codice);
    EXPECT_EQ(s->ButtonEditEMAIL1->isEnabled(), abilitate) << codice;
    EXPECT_EQ(s->ButtonEditEMAIL2->isEnabled(), abilitate) << codice;
  }
}

TEST_P(Scheda, TipoFatturaElettronicaECodiciDestinatario) {
  const qint64 ente = soggetto({{"COGNOME-RAGSOC", "COMUNE"}, {"CLIENTI", "SI"}, {"TIPOFATTURAPA", "PA"}});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  auto s = nuovaScheda();
  vaiA(ente);
  EXPECT_EQ(s->ImageComboBoxTIPOFATTURAPA->currentText(), QStringLiteral("Amministrazione pubblica"));
  EXPECT_TRUE(s->TextEditCODICEIPA->isEnabled());
  EXPECT_FALSE(s->TextEditCODICEIPAPRIVATI->isEnabled());
  s->ImageComboBoxTIPOFATTURAPA->setCurrentIndex(1);
  Q_EMIT s->ImageComboBoxTIPOFATTURAPA->activated(1);
  EXPECT_EQ(main->TableSOGGETTI.value(QStringLiteral("TIPOFATTURAPA")).toString(), QStringLiteral("PR"));
  EXPECT_FALSE(s->TextEditCODICEIPA->isEnabled());
  EXPECT_TRUE(s->TextEditCODICEIPAPRIVATI->isEnabled());
}

TEST_P(Scheda, ClientelaStudiSettoreEliminataDopoLaDomanda) {
  const qint64 c = soggetto({{"COGNOME-RAGSOC", "VERDI"}, {"CLIENTI", "SI"}, {"SS_CLIENTELA", "ABC123"}});
  ASSERT_TRUE(main->TableSOGGETTI.refresh());
  auto s = nuovaScheda();
  vaiA(c);
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Cancel);
  s->EliminaClientelaStudiSettore();
  EXPECT_EQ(valore(QStringLiteral("SELECT SS_CLIENTELA FROM SOGGETTI WHERE CODICE = ?"), {c}).toString(),
            QStringLiteral("ABC123"));
  RisponditoreMessaggi::accodaRisposta(shared::Pulsante::OK);
  s->EliminaClientelaStudiSettore();
  EXPECT_TRUE(valore(QStringLiteral("SELECT SS_CLIENTELA FROM SOGGETTI WHERE CODICE = ?"), {c}).toString().isEmpty());
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList(2, QStringLiteral("Eliminare la tipologia di cliente associata alla soggetto selezionato?")));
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
  bool chiesto = false;
  s->chiediTesto = [&](const QString&, const QString&, const QString&) -> std::optional<QString> {
    chiesto = true;
    return QStringLiteral("NUOVO");
  };
  s->RinominaCodice();
  EXPECT_FALSE(chiesto);
  s->ButtonEditCODICEALFACPDEFAULT->setText(QStringLiteral("040101"));
  s->ValidaContoDefault();
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICEUTENTE FROM SOGGETTI WHERE CODICE = ?"), {c}).toString(), QStringLiteral("V1"));
  EXPECT_TRUE(valore(QStringLiteral("SELECT CODICEALFACPDEFAULT FROM SOGGETTI WHERE CODICE = ?"), {c}).toString().isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(Scheda);

}  // namespace
