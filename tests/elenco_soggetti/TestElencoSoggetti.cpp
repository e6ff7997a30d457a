// The subjects list without its widgets: column texts, the category flags, the
// group selector, quick search, title, the filter (criteria and typed), and the
// per-user layout record.
#include "subjects/ElencoSoggetti.h"

#include "Ambiente.h"
#include "shared/dati/CategorieSoggetto.h"
#include "subjects/GetFilterForm.h"

#include <QVariantMap>
#include <gtest/gtest.h>

using namespace subjects;
using shared::RisponditoreMessaggi;

namespace {

// Finds a column by its caption, so the cases do not depend on the columns' order.
const ColonnaElenco& colonna(const char* didascalia) {
  for (const ColonnaElenco& c : ColonneElencoSoggetti())
    if (c.didascalia == QString::fromUtf8(didascalia)) return c;
  // Static because the function returns a reference, which has to outlive the call even when the
  // caption is not found. ADD_FAILURE marks the test as failed without stopping it.
  static const ColonnaElenco nessuna{};
  ADD_FAILURE() << "colonna mancante " << didascalia;
  return nessuna;
}

struct CasoColonna {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* nome;
  const char* colonna;
  // Only the fields that matter to the case; the others read as null.
  QVariantMap riga;
  const char* testo;
};

class TestiColonne : public ::testing::TestWithParam<CasoColonna> {};

TEST_P(TestiColonne, Regola) {
  const CasoColonna& c = GetParam();
  // The rule asks for its fields through a function, so a map can stand in for a table row and no
  // database is needed. A missing key gives an invalid QVariant.
  const QString t = TestoColonnaElenco(colonna(c.colonna), [&](const QString& campo) { return c.riga.value(campo); });
  EXPECT_EQ(t, QString::fromUtf8(c.testo));
}

// The seat's value wins over the residence's unless it is empty or null. For the telephone the
// office comes first, then the mobile, then the home, each with its own prefix. The house number
// follows the address chosen: with only "Via Roma" filled in, the seat's number 20 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Casi, TestiColonne,
    ::testing::Values(
        CasoColonna{"CittaDellaSedeLegale", "Città", {{"LDIRES", "Lodi"}, {"LSEDELEG", "Milano"}}, "Milano"},
        CasoColonna{"CittaDiResidenza", "Città", {{"LDIRES", "Lodi"}, {"LSEDELEG", ""}}, "Lodi"},
        CasoColonna{"ProvinciaSedeNulla", "Prov.", {{"PDIRES", "LO"}, {"PSEDELEG", QVariant()}}, "LO"},
        CasoColonna{"CapDellaSede", "CAP", {{"CAPDIRES", "26900"}, {"CAPSEDELEG", "20100"}}, "20100"},
        CasoColonna{"TelefonoUfficioVince",
                    "Telefono",
                    {{"TELABI1", "0371 1"}, {"CELLULARE1", "333 2"}, {"TELUFF1", "02 3"}},
                    "(uff. 02 3)"},
        CasoColonna{"CellulareSuAbitazione", "Telefono", {{"TELABI1", "0371 1"}, {"CELLULARE1", "333 2"}}, "(cell. 333 2)"},
        CasoColonna{"SoloAbitazione", "Telefono", {{"TELABI1", "0371 1"}, {"TELUFF1", ""}}, "(ab. 0371 1)"},
        CasoColonna{"NessunTelefono", "Telefono", {}, ""},
        CasoColonna{"TelefonoAbitazioneComeScritto", "Telefono abitazione", {{"TELABI1", "0371 1"}, {"TELUFF1", "02"}}, "0371 1"},
        CasoColonna{"IndirizzoDellaSede",
                    "Indirizzo",
                    {{"IDIRES", "Via Roma"}, {"NCIVICODIRES", "1"}, {"ISEDELEG", "Corso Italia"}, {"NCIVICOSEDELEG", "20"}},
                    "Corso Italia, n. 20"},
        CasoColonna{"IndirizzoDiResidenzaSenzaCivico", "Indirizzo", {{"IDIRES", "Via Roma"}, {"NCIVICOSEDELEG", "20"}},
                    "Via Roma"},
        CasoColonna{"IndirizzoDiResidenzaConCivico", "Indirizzo", {{"IDIRES", "Via Roma"}, {"NCIVICODIRES", "1"}},
                    "Via Roma, n. 1"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(LayoutElenco, RecordVecchiAllargati) {
  // Nine flags predate the three telephone columns after the sixth.
  EXPECT_EQ(AllargaSettaggiElencoSoggetti(QStringLiteral("111111111")), QStringLiteral("111111000111"));
  // Six flags get three zeros at the end and become nine; the twelve of the next case are left as
  // they are.
  EXPECT_EQ(AllargaSettaggiElencoSoggetti(QStringLiteral("110111")), QStringLiteral("110111000"));
  EXPECT_EQ(AllargaSettaggiElencoSoggetti(QStringLiteral("111111000000")), QStringLiteral("111111000000"));
  int contati = 0;
  // The comparison adds 1 or 0, so columns with a negative tag are left out of the total.
  for (const ColonnaElenco& c : ColonneElencoSoggetti()) contati += c.tag >= 0;
  EXPECT_EQ(contati, 20);
}

// A kind as stored, what it becomes and the flags it should give.
struct CasoTipologia {
  const char* tipologia;
  const char* dopo;
  const char* flag;  // the flags CLIENTI … ALTRISOGGETTI
};

class Categorie : public prova::Soggetti {};

// The first six digits map to the six flags in order: 10110100 gives SI NO SI SI NO SI, and its
// last two digits set none. Six zeros turn into 000001, the last category, while eight zeros stay
// as they are with every flag "NO".
TEST_P(Categorie, TipologiaSpecchiataNeiFlag) {
  db::Table& t = main->TableSOGGETTI;
  soggetto(QStringLiteral("Rossi"));
  for (const CasoTipologia& c : {CasoTipologia{"010000", "010000", "NO SI NO NO NO NO"},
                                 CasoTipologia{"000000", "000001", "NO NO NO NO NO SI"},
                                 CasoTipologia{"00000000", "00000000", "NO NO NO NO NO NO"},
                                 CasoTipologia{"10110100", "10110100", "SI NO SI SI NO SI"}}) {
    // The same row is reused for all the cases, so each one also has to clear the flags left by
    // the one before.
    ASSERT_TRUE(t.edit());
    t.setValue(QStringLiteral("TIPOLOGIA"), QString::fromLatin1(c.tipologia));
    // Posted first, so that the Edit state checked below can only come from
    // ImpostaCategorieSoggetto.
    ASSERT_TRUE(t.post());
    shared::ImpostaCategorieSoggetto(t);
    EXPECT_EQ(t.state(), db::DataSetState::Edit);  // left for the card to post
    QStringList flag;
    for (const QString& f : shared::CampiCategoriaSoggetto()) flag << t.value(f).toString();
    EXPECT_EQ(t.value(QStringLiteral("TIPOLOGIA")).toString(), QLatin1String(c.dopo));
    EXPECT_EQ(flag.join(QLatin1Char(' ')), QLatin1String(c.flag)) << c.tipologia;
    ASSERT_TRUE(t.post());
  }
  // A legal person is subject to withholding; turning back does not clear it.
  ASSERT_TRUE(t.edit());
  t.setValue(QStringLiteral("NATURA"), QStringLiteral("PERSONA GIURIDICA"));
  shared::AggiornaSoggettoRA(t);
  EXPECT_TRUE(t.value(QStringLiteral("SOGGETTORA")).toBool());
  ASSERT_TRUE(t.post());
  // Called this time with no edit open: the function starts one itself, and the assignment below
  // depends on it.
  shared::AggiornaSoggettoRA(t);
  EXPECT_EQ(t.state(), db::DataSetState::Edit);
  t.setValue(QStringLiteral("NATURA"), QStringLiteral("PERSONA FISICA"));
  shared::AggiornaSoggettoRA(t);
  ASSERT_TRUE(t.post());
  EXPECT_TRUE(t.value(QStringLiteral("SOGGETTORA")).toBool());
}

TEST_P(Categorie, GruppiRicercaVeloceETitolo) {
  db::Table& t = main->TableSOGGETTI;
  // Appends a subject with a kind and then derives its flags, which the groups select on. It
  // relies on soggetto leaving the table on the new row.
  const auto nuovo = [&](const char* cognome, const char* tipologia) {
    soggetto(QString::fromLatin1(cognome), {{QStringLiteral("TIPOLOGIA"), QString::fromLatin1(tipologia)}});
    ASSERT_TRUE(t.edit());
    shared::ImpostaCategorieSoggetto(t);
    ASSERT_TRUE(t.post());
  };
  nuovo("Verdi", "10000000");
  nuovo("Bianchi", "01000000");
  nuovo("Rossi", "11000000");
  nuovo("Azzurri", "00100000");
  ASSERT_TRUE(ImpostaGruppoSoggetti(t, 2, QStringLiteral("Fornitori")));
  // Bianchi and Rossi have the second digit set. Bianchi is first by surname.
  EXPECT_EQ(t.recordCount(), 2);
  EXPECT_EQ(t.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Bianchi"));
  EXPECT_EQ(TitoloElencoSoggetti(t.recordCount(), false), QStringLiteral("     Elenco soggetti (2)"));
  // Moves to the first surname that begins with the text, whatever the case, without narrowing the
  // list; an empty text goes back to the first row.
  RicercaVeloceSoggetti(t, QStringLiteral("ro"));
  EXPECT_EQ(t.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Rossi"));
  RicercaVeloceSoggetti(t, QString());
  EXPECT_EQ(t.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Bianchi"));
  // A studio group without a name: the message, and index and range as they were.
  EXPECT_FALSE(ImpostaGruppoSoggetti(t, 7, QString::fromLatin1(GruppoSenzaNome)));
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("E' stato selezionato un \"gruppo definibile dall'utente\".")});
  // The group is refused before the table is touched, so the suppliers' index and its two rows are
  // still in place.
  EXPECT_EQ(t.indexName(), QStringLiteral("FornitoriIndex"));
  EXPECT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(ImpostaGruppoSoggetti(t, 0, QStringLiteral("Tutti")));
  EXPECT_TRUE(t.indexName().isEmpty());
  EXPECT_EQ(t.recordCount(), 4);
  RicercaVeloceSoggetti(t, QString());
  // The first by surname, although it was the last one added.
  EXPECT_EQ(t.value(QStringLiteral("COGNOME-RAGSOC")).toString(), QStringLiteral("Azzurri"));
  EXPECT_EQ(TitoloElencoSoggetti(4, true), QStringLiteral("     Ricerche avanzate su elenco soggetti (4)"));
}

// Tries the three sources of a filter on the same three subjects: the criteria table, a typed
// expression and neither. Each call replaces the filter left by the previous one.
TEST_P(Categorie, FiltroDaiCriteriODigitato) {
  db::Table& t = main->TableSOGGETTI;
  soggetto(QStringLiteral("Rossi"), {{QStringLiteral("NOME"), QStringLiteral("Mario")}, {QStringLiteral("LSEDELEG"), QStringLiteral("Milano")}});
  soggetto(QStringLiteral("Bianchi"), {{QStringLiteral("NOME"), QStringLiteral("Rosa")}});
  soggetto(QStringLiteral("Verdi"), {{QStringLiteral("NOME"), QStringLiteral("Ugo")}});
  db::Table criteri;
  ASSERT_TRUE(shared::ApriTabellaFILTRO(criteri));
  // The first criterion has no boolean operator, as there is nothing before it to join. The values
  // are in capitals while the names are not, so a match also shows that case is ignored.
  for (const auto& [booleano, campo, operatore, valore] :
       {std::tuple{"", "NOME", "contiene", "ROS"}, std::tuple{"OR", "COMUNE", "è uguale a", "MILANO"}}) {
    ASSERT_TRUE(criteri.append());
    criteri.setValue(QStringLiteral("OPERATOREBOOLEANO"), QString::fromUtf8(booleano));
    criteri.setValue(QStringLiteral("CAMPO"), QString::fromUtf8(campo));
    criteri.setValue(QStringLiteral("OPERATORE"), QString::fromUtf8(operatore));
    criteri.setValue(QStringLiteral("VALORE"), QString::fromUtf8(valore));
    ASSERT_TRUE(criteri.post());
  }
  // With an empty typed text the expression is built from the criteria table.
  FiltroElenco f = ApplicaFiltroSoggetti(t, QString(), false, true);
  EXPECT_TRUE(f.attivo);
  EXPECT_EQ(t.recordCount(), 2);  // Rosa by name, Rossi by his legal seat
  EXPECT_EQ(f.didascaliaPulsante, QStringLiteral("Modifica filtro"));
  EXPECT_EQ(f.suggerimento, QStringLiteral("Modifica filtro: ") + f.mostrato);
  EXPECT_TRUE(f.mostrato.startsWith(QStringLiteral("UPPER(NOME) LIKE '%ROS%' OR")));

  f = ApplicaFiltroSoggetti(t, QStringLiteral("\"COGNOME-RAGSOC\" = 'Ver*' OR NOME = 'Mario'"), false, false);
  EXPECT_TRUE(f.attivo);
  // The asterisk works as a wildcard: 'Ver*' finds Verdi, and the name Mario adds Rossi.
  EXPECT_EQ(t.recordCount(), 2);
  EXPECT_EQ(f.mostrato, QStringLiteral("\"COGNOME-RAGSOC\" = 'Ver*' OR NOME = 'Mario'"));

  // Smuggled SQL: refused with the grammar's message, the list unfiltered, SOGGETTI intact.
  f = ApplicaFiltroSoggetti(t, QStringLiteral("NOME = 'x'; DELETE FROM SOGGETTI"), false, false);
  EXPECT_FALSE(f.attivo);
  EXPECT_EQ(f.didascaliaPulsante, QStringLiteral("Imposta filtro"));
  EXPECT_EQ(f.suggerimento, QStringLiteral("Imposta filtro su elenco soggetti"));
  EXPECT_EQ(t.recordCount(), 3);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 3);
  // The only box since the start of the test, so the two valid filters above showed none. ASSERT
  // protects the reading of the first element below.
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(RisponditoreMessaggi::mostrati().first().tipo, shared::TipoBox::Errore);
  // The position counts from 1: NOME = 'x' takes ten characters, and the semicolon is the
  // eleventh.
  EXPECT_TRUE(RisponditoreMessaggi::testi().first().startsWith(
      QStringLiteral("Espressione di filtro non valida al carattere 11")));

  // No criteria at all: no filter.
  ASSERT_TRUE(criteri.session()->execute(QStringLiteral("DELETE FROM FILTRO")));
  f = ApplicaFiltroSoggetti(t, QString(), false, false);
  EXPECT_FALSE(f.attivo);
  EXPECT_TRUE(f.mostrato.isEmpty());
  EXPECT_EQ(t.recordCount(), 3);
}

TEST_P(Categorie, LayoutProtocolliEDidascalieLibere) {
  const qint64 utente = 42;
  ASSERT_TRUE(CreaLayoutProtocolliPredefinito(dati(), utente));
  // Repeated on purpose: the second call has to succeed without adding a row, as the count of 1
  // below checks.
  ASSERT_TRUE(CreaLayoutProtocolliPredefinito(dati(), utente));
  EXPECT_EQ(LeggiLayoutGriglia(dati(), GrigliaProtocolli, utente).settaggi, QStringLiteral("11111110"));
  EXPECT_EQ(conta(QStringLiteral("GRIDLAYOUT WHERE IDGRID = 7 AND LASTORDER = 0")), 1);

  db::Table& label = main->TableLABEL;
  apri(label, "LABEL");
  // Whether the table already has its row is not assumed: it is added or edited accordingly.
  if (label.isEmpty()) {
    ASSERT_TRUE(label.append());
  } else {
    ASSERT_TRUE(label.edit());
  }
  label.setValue(QStringLiteral("CAMPO1"), QStringLiteral("  Zona  "));
  label.setValue(QStringLiteral("CAMPO3"), QStringLiteral("Amministratore"));
  ASSERT_TRUE(label.post());
  const QStringList d = DidascalieCampiLiberi(label);
  // ASSERT, because at() below must not be reached with a shorter list. The captions are trimmed
  // and follow the fields' order, so CAMPO3 is at index 2.
  ASSERT_EQ(d.size(), 5);
  EXPECT_EQ(d.at(0), QStringLiteral("Zona"));
  EXPECT_EQ(d.at(2), QStringLiteral("Amministratore"));
}

// Covers the tests that need an archive; the column texts above have their own list of cases and
// run without an engine.
QUORLEN_SU_OGNI_MOTORE(Categorie);

}  // namespace
