#include "shared/FiltroSoggetti.h"

#include "StampaQt.h"

#include <gtest/gtest.h>

using namespace shared;

namespace {
RigaRicerca R(const char* campo, const char* op, const char* valore, const char* booleano = "AND") {
  return {QString::fromUtf8(campo), QString::fromUtf8(op), QString::fromUtf8(booleano), QString::fromUtf8(valore)};
}
}  // namespace

struct CasoFiltro {
  const char* nome;
  QList<RigaRicerca> righe;
  bool ignoraMaiuscole;
  const char* condizione;
  QVariantList valori;
};

class Filtro : public ::testing::TestWithParam<CasoFiltro> {};

TEST_P(Filtro, Condizione) {
  const CasoFiltro& c = GetParam();
  const FiltroRicerca f = CostruisciFiltroRicerca(c.righe, c.ignoraMaiuscole);
  EXPECT_EQ(f.condizione, QString::fromUtf8(c.condizione));
  EXPECT_EQ(f.valori, c.valori);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Filtro,
    ::testing::Values(
        // The value is upper-cased too, so that the search really ignores letter case.
        CasoFiltro{"ContieneSenzaMaiuscole", {R("NOME", "contiene", "ros")}, true, "UPPER(NOME) LIKE ?", {"%ROS%"}},
        CasoFiltro{"ContieneEsatto", {R("NOME", "contiene", "ros")}, false, "NOME LIKE ?", {"%ros%"}},
        CasoFiltro{"IniziaCon", {R("CODICE FISCALE", "inizia con", "RSS")}, false, "CODFIS LIKE ?", {"RSS%"}},
        CasoFiltro{"CodiceECognome",
                   {R("CODICE", "è uguale a", "C01"), R("COGNOME (RAGIONE SOCIALE)", "è maggiore di", "M")},
                   false,
                   "CODICEUTENTE = ? AND COGNOME_RAGSOC > ?",
                   {"C01", "M"}},
        CasoFiltro{"DiversoInGruppoConAnd",
                   {R("EMAIL", "è diverso da", "x")},
                   false,
                   "(EMAIL1 <> ? AND EMAIL2 <> ? AND PEC <> ?)",
                   {"x", "x", "x"}},
        CasoFiltro{"VuotoTrovaAncheTestiVuoti",
                   {R("COMUNE", "è vuoto", "")},
                   false,
                   "((LDIRES IS NULL OR LDIRES = '') OR (LSEDELEG IS NULL OR LSEDELEG = '') OR "
                   "(LSEDEOPE IS NULL OR LSEDEOPE = ''))",
                   {}},
        CasoFiltro{"NonVuoto", {R("PARTITA IVA", "non è vuoto", "")}, false, "(PIVA IS NOT NULL AND PIVA <> '')", {}},
        CasoFiltro{"DataNonInMaiuscolo",
                   {R("DATA DI NASCITA", "è minore di", "07/01/1970")},
                   true,
                   "DDINAS < ?",
                   {QDate(1970, 1, 7)}},
        CasoFiltro{"DataVuota", {R("DATA DI NASCITA", "è vuoto", "")}, true, "DDINAS IS NULL", {}},
        CasoFiltro{"DataContiene",
                   {R("DATA DI NASCITA", "contiene", "1970")},
                   false,
                   "CAST(DDINAS AS VARCHAR(10)) LIKE ?",
                   {"%1970%"}},
        CasoFiltro{"OrPoiAndParentesi",
                   {R("NOME", "è uguale a", "A"), R("NOME", "è uguale a", "B", "OR"),
                    R("CAP", "è uguale a", "10100", "AND"), R("PARTITA IVA", "è vuoto", "", "OR")},
                   false,
                   "(NOME = ? OR NOME = ?) AND (CAPDIRES = ? OR CAPSEDELEG = ? OR CAPSEDEOPE = ?) OR "
                   "(PIVA IS NULL OR PIVA = '')",
                   {"A", "B", "10100", "10100", "10100"}},
        CasoFiltro{"AndPoiOr",
                   {R("NOME", "è uguale a", "A"), R("NOME", "è uguale a", "B", "AND"), R("NOME", "è uguale a", "C", "OR")},
                   false,
                   "NOME = ? AND NOME = ? OR NOME = ?",
                   {"A", "B", "C"}},
        CasoFiltro{"SoloOrSenzaParentesi",
                   {R("NOME", "è uguale a", "A"), R("NOME", "è uguale a", "B", "OR"), R("NOME", "è uguale a", "C", "OR")},
                   false,
                   "NOME = ? OR NOME = ? OR NOME = ?",
                   {"A", "B", "C"}},
        CasoFiltro{"RigaIncompletaSaltata",
                   {R("", "è uguale a", "X"), R("NOME", "", "Y", "OR"), R("NOME", "è uguale a", "A", "OR"),
                    R("PARTITA IVA", "è uguale a", "1", "AND")},
                   false,
                   "NOME = ? AND PIVA = ?",
                   {"A", "1"}},
        CasoFiltro{"CampoSconosciutoSaltato", {R("COLORE", "è uguale a", "X")}, false, "", {}},
        CasoFiltro{"NessunaRiga", {}, false, "", {}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Filtro, ApostrofoNellAnteprima) {
  const FiltroRicerca f = CostruisciFiltroRicerca({R("COGNOME (RAGIONE SOCIALE)", "è uguale a", "D'Amico")}, false);
  EXPECT_EQ(f.valori, QVariantList{QStringLiteral("D'Amico")});  // bound as it was typed
  EXPECT_EQ(f.anteprima(), QStringLiteral("COGNOME_RAGSOC = 'D''Amico'"));
  const FiltroRicerca v = CostruisciFiltroRicerca({R("NOME", "è vuoto", ""), R("NOME", "contiene", "?", "OR")}, false);
  EXPECT_EQ(v.anteprima(), QStringLiteral("(NOME IS NULL OR NOME = '') OR NOME LIKE '%?%'"));
}

TEST(Filtro, TestoContatore) {
  EXPECT_EQ(TestoContatoreDaEsaminare(0), QString());
  EXPECT_EQ(TestoContatoreDaEsaminare(1), QStringLiteral("Hai ancora un record del registro da esaminare!"));
  EXPECT_EQ(TestoContatoreDaEsaminare(4), QStringLiteral("Hai ancora 4 record del registro da esaminare!"));
}

// ---- On the archive ----

#include "support/Ambiente.h"

#include <QLabel>

namespace {

class FiltroArchivio : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    if (HasFatalFailure()) return;
    crea(testsupport::definizioneFabbrica(QStringLiteral("SOGGETTI")));
    const QString ins = QStringLiteral(
        "INSERT INTO SOGGETTI (CODICEUTENTE, COGNOME_RAGSOC, NOME, DDINAS, LDIRES, LSEDELEG, LSEDEOPE) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QVariant n;
    esegui(ins, {"C1", "Rossi", "Mario", QDate(1969, 5, 3), "Torino", "Torino", "Torino"});          // 1
    esegui(ins, {"C2", "D'Amico", "Rosa", QDate(1970, 2, 1), "Cuneo", "", "Cuneo"});                 // 2: empty text
    esegui(ins, {"C3", "ROSSINI", "Ugo", n, "Asti", "Asti", n});                                     // 3: null
    esegui(ins, {"C4", "Verdi", "Anna", QDate(1980, 1, 1), "Alba", "Alba", "Alba"});                 // 4
  }
  QList<int> trova(const QList<RigaRicerca>& righe, bool ignoraMaiuscole) {
    const FiltroRicerca f = CostruisciFiltroRicerca(righe, ignoraMaiuscole);
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE ") + f.condizione + QStringLiteral(" ORDER BY CODICE"));
    for (const QVariant& v : f.valori) q.addBind(v);
    QString errore;
    EXPECT_TRUE(q.open(&errore)) << errore.toStdString() << " in " << f.condizione.toStdString();
    QList<int> codici;
    while (q.isActive() && !q.eof()) {
      codici << q.value(0).toInt();
      q.next();
    }
    return codici;
  }
};

TEST_P(FiltroArchivio, CondizioniEseguite) {
  EXPECT_EQ(trova({R("NOME", "contiene", "ros")}, true), QList<int>{2});
  EXPECT_EQ(trova({R("COGNOME (RAGIONE SOCIALE)", "inizia con", "ros")}, true), (QList<int>{1, 3}));
  EXPECT_EQ(trova({R("COGNOME (RAGIONE SOCIALE)", "è uguale a", "D'Amico")}, false), QList<int>{2});
  EXPECT_EQ(trova({R("COGNOME (RAGIONE SOCIALE)", "è uguale a", "x' OR '1'='1")}, false), QList<int>{});
  EXPECT_EQ(trova({R("COMUNE", "è vuoto", "")}, false), (QList<int>{2, 3}));  // '' and null alike
  EXPECT_EQ(trova({R("COMUNE", "non è vuoto", "")}, false), (QList<int>{1, 2, 3, 4}));
  EXPECT_EQ(trova({R("COMUNE", "è diverso da", "Torino")}, false), (QList<int>{2, 4}));  // a null seat compares to nothing
  EXPECT_EQ(trova({R("DATA DI NASCITA", "è minore di", "01/02/1970")}, true), QList<int>{1});
  EXPECT_EQ(trova({R("DATA DI NASCITA", "è maggiore o uguale a", "01/02/1970")}, false), (QList<int>{2, 4}));
  EXPECT_EQ(trova({R("DATA DI NASCITA", "contiene", "1970")}, false), QList<int>{2});
  EXPECT_EQ(trova({R("DATA DI NASCITA", "è vuoto", "")}, false), QList<int>{3});
  EXPECT_EQ(trova({R("CODICE", "è uguale a", "C4"), R("NOME", "è uguale a", "Mario", "OR"),
                   R("COMUNE", "è uguale a", "Torino", "AND")},
                  false),
            QList<int>{1});
}

TEST_P(FiltroArchivio, ContatoreDaEsaminare) {
  crea(testsupport::definizione("REGISTRO", {{"IDUNICO", '+'}, {"INSERITODA", 'I'}, {"DAESAMINARE", 'L'}}));
  for (auto [utente, daEsaminare] : QList<QPair<int, bool>>{{1, true}, {1, false}, {2, true}, {1, true}})
    esegui(QStringLiteral("INSERT INTO REGISTRO (INSERITODA, DAESAMINARE) VALUES (?, ?)"), {utente, daEsaminare});
  EXPECT_EQ(ContaRegistroDaEsaminare(dati(), 1), 2);
  EXPECT_EQ(ContaRegistroDaEsaminare(dati(), 3), 0);

  apri(main->TableUTENTEAGENDA, "SOGGETTI", nullptr, "CodIndex");
  main->TableUTENTEAGENDA.first();  // agenda user: subject 1
  QWidget finestra;
  QLabel* etichetta = new QLabel(&finestra);
  AggiornaContatoreDaEsaminare(etichetta);
  EXPECT_EQ(etichetta->text(), QStringLiteral("Hai ancora 2 record del registro da esaminare!"));
  EXPECT_FALSE(etichetta->isHidden());
  esegui(QStringLiteral("UPDATE REGISTRO SET DAESAMINARE = ?"), {false});
  AggiornaContatoreDaEsaminare(etichetta);
  EXPECT_TRUE(etichetta->isHidden());
}

QUORLEN_SU_OGNI_MOTORE(FiltroArchivio);

}  // namespace
