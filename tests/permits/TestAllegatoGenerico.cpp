// The regional subjects annex, page by page, on archives of both engines: which subjects
// each page takes, the blocks in the national numbering and Friuli's, the closing rows.
#include "RighePratica.h"
#include "permits/AllegatoGenerico.h"
#include "permits/AllegatoPDC.h"

#include <QRegularExpression>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;

namespace {

class AllegatoGenerico : public prova::RighePratica {
 protected:
  void SetUp() override {
    RighePratica::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    id = pratica(0, QStringLiteral("Ampliamento"));
    imposta({{"UFFICIOTECNICOCOMUNE", "Bologna"}, {"UFFICIOTECNICOPEC", "protocollo@pec.comune.bologna.it"}});
  }
  void richiedente(qint64 codice, const char* cognome, int ordine, bool firma = false) {
    persona(codice, {{"COGNOME-RAGSOC", cognome}, {"NOME", "Anna"}, {"LDIRES", "Imola"}});
    parteCon(codice, ordine, "proprietaria", firma);
  }
  void tecnico(qint64 codice, const char* cognome, const char* campo) {
    persona(codice, {{"COGNOME-RAGSOC", cognome}, {"NOME", "Luca"}, {"ALBO", "Collegio dei Geometri della Provincia di Bologna"},
                     {"NUMEROALBO", "77"}, {"LSEDELEG", "Bologna"}});
    ruolo(campo, codice);
  }
  // The pages of the annex for a family and its applicants per page.
  void pagineDi(int famiglia, int richiedenti, const QString& tipo = {}) {
    lanciaAllegato = [tipo](ContestoModello& c) {
      c.tipo = tipo;
      StampaAllegatoSoggettiGenerico(c);
    };
    lancia(lanciaAllegato, famiglia, {richiedenti, 0, 0, 0});
  }
  // The subjects on each page: the names of the rows' blocks ("SOGGETTI_NOMINATIVO|ROSA ANNA").
  QStringList nomi(int pagina) const {
    return righeSalvate[pagina].filter(QRegularExpression(QStringLiteral("^(SOGGETTI|PROG_OPERE_ARCH|DIR_OPERE_ARCH|PROG_OPERE_STRUT|"
                                                                            "DIR_OPERE_STRUT|ALTRI_TEC|IMPRESA)_(NOMINATIVO|RAGSOC)\\d?\\|")));
  }
  RoutineModello lanciaAllegato;
};

// Four parties, one a page, with the designer, a geologist and an energy certifier: four
// pages, the designer and the geologist on the first, the certifier on the second.
TEST_P(AllegatoGenerico, CicloDellePagineNazionale) {
  richiedente(40, "Bianchi", 1);
  richiedente(41, "Gialli", 2, true);
  richiedente(42, "Rosa", 3);
  richiedente(43, "Viola", 4);
  tecnico(30, "Neri", "PROGETTISTAARCHITETTONICO");
  tecnico(31, "Verdi", "GEOLOGO");
  tecnico(32, "Blu", "CERTIFICATOREENERGETICO");
  pagineDi(ITA, 1);
  ASSERT_EQ(salvate.size(), 4);
  EXPECT_EQ(documenti.last(), QStringLiteral("Comunicazione fine lavori (Soggetti 4)"));
  EXPECT_EQ(nomi(0), (QStringList{"SOGGETTI_NOMINATIVO|BIANCHI ANNA", "PROG_OPERE_ARCH_NOMINATIVO|NERI LUCA",
                                  "ALTRI_TEC_NOMINATIVO|VERDI LUCA"}));
  EXPECT_EQ(nomi(1), (QStringList{"SOGGETTI_NOMINATIVO|GIALLI ANNA", "ALTRI_TEC_NOMINATIVO|BLU LUCA"}));
  EXPECT_EQ(nomi(3), QStringList{"SOGGETTI_NOMINATIVO|VIOLA ANNA"});
  EXPECT_EQ(mancanti(salvate[0], {"SOGGETTI_NOMINATIVO|TESTO_1|BIANCHI ANNA", "PROG_OPERE_ARCH_NOMINATIVO|TESTO_19|NERI LUCA",
                                  "PROG_OPERE_ARCH_ORDINE|TESTO_37|GEOMETRI", "PROG_OPERE_ARCH_PROVORDINE|TESTO_38|BOLOGNA",
                                  "PROG_OPERE_ARCH_NUMORDINE|TESTO_39|77", "ALTRI_TEC_INCARICO|TESTO_120|PERIZIA GEOLOGICA",
                                  "ALTRI_TEC_NOMINATIVO|TESTO_121|VERDI LUCA", "SUE_COMUNE|TESTO_193|BOLOGNA"}),
            QString());
  EXPECT_EQ(valori(salvate[1], QStringLiteral("TESTO_120")), QStringList{"CERTIFICAZIONE ENERGETICA"});
  for (const QStringList& p : righeSalvate)  // the signing party, although printed on page 2
    EXPECT_TRUE(p.contains(QStringLiteral("LUOGO|IMOLA, li 15 marzo 2021"))) << p.join(QLatin1Char('\n')).toStdString();
  for (const SoggettoPratica& s : soggetti.righe()) EXPECT_EQ(s.stampato, 1) << s.nominativo().toStdString();
}

// Emilia-Romagna: three parties a page; the structural designer counts as the page's one
// other technician there and in Veneto, and comes in addition to it in Lazio.
TEST_P(AllegatoGenerico, StrutturistaEPartiPerPagina) {
  for (int i = 0; i < 5; ++i) richiedente(40 + i, "Parte", i + 1, i == 0);
  tecnico(31, "Verdi", "PROGETTISTASTRUTTURALE");
  tecnico(32, "Blu", "COORDINATORE494PROG");
  pagineDi(EMR, 3);
  ASSERT_EQ(salvate.size(), 2);
  EXPECT_EQ(nomi(0).filter(QStringLiteral("SOGGETTI_")).size(), 3);
  EXPECT_EQ(nomi(1).filter(QStringLiteral("SOGGETTI_")).size(), 2);
  EXPECT_TRUE(righeSalvate[0].contains(QStringLiteral("ALTRI_TEC_INCARICO|PROGETTAZIONE STRUTTURALE")));
  EXPECT_TRUE(righeSalvate[1].contains(QStringLiteral("ALTRI_TEC_INCARICO|SICUREZZA IN FASE DI PROGETTAZIONE")));
  pagineDi(VEN, 1);
  ASSERT_EQ(salvate.size(), 5);
  EXPECT_EQ(nomi(0).filter(QStringLiteral("ALTRI_TEC_")), QStringList{"ALTRI_TEC_NOMINATIVO|VERDI LUCA"});
  EXPECT_EQ(nomi(1).filter(QStringLiteral("ALTRI_TEC_")), QStringList{"ALTRI_TEC_NOMINATIVO|BLU LUCA"});
  pagineDi(LAZ, 1);
  ASSERT_EQ(salvate.size(), 5);
  EXPECT_EQ(nomi(0), (QStringList{"SOGGETTI_NOMINATIVO|PARTE ANNA", "PROG_OPERE_STRUT_NOMINATIVO|VERDI LUCA",
                                  "ALTRI_TEC_NOMINATIVO|BLU LUCA"}));
}

// The designer who also directs: the box on the designer, the director's row placed without
// fields. Three firms, one a page, with their representatives and funds; Friuli's numbering.
TEST_P(AllegatoGenerico, DirettoreProgettistaEImprese) {
  tecnico(30, "Neri", "PROGETTISTAARCHITETTONICO");
  ruolo("DLARCHITETTONICO", 30);
  persona(60, {{"COGNOME-RAGSOC", "Edil Nord srl"}, {"PIVA", "01234567890"}, {"TRIBUNALE", "Bologna"}, {"IDLEGALE", 61},
               {"CASSAEDILESEDE", "Bologna"}, {"CASSAEDILECODICECASSA", "BO01"}},
          "PERSONA GIURIDICA");
  persona(61, {{"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"}, {"PEC", "rossi@pec.it"}, {"EMAIL1", "rossi@example.it"}});
  persona(62, {{"COGNOME-RAGSOC", "Edil Sud srl"}, {"CODFIS", "09876543210"}, {"TRIBUNALE", "Nonesiste"}}, "PERSONA GIURIDICA");
  persona(63, {{"COGNOME-RAGSOC", "Edil Est srl"}}, "PERSONA GIURIDICA");
  ruolo("IDIMPRESA", 60);
  imposta({{"IDIMPRESEAGGIUNTIVE", "62;63"}});
  pagineDi(ITA, 1);
  ASSERT_EQ(salvate.size(), 3);
  EXPECT_EQ(mancanti(salvate[0], {"PROG_OPERE_ARCH_CHECK|CHECK_18|Yes", "IMPRESA_RAGSOC|TESTO_159|EDIL NORD SRL",
                                  "IMPRESA_PIVA|TESTO_160|01234567890", "IMPRESA_CCIAAPROV|TESTO_162|BO",
                                  "IMPRESA_NOMINATIVOLEGALE|TESTO_170|ROSSI MARIO", "IMPRESA_EMAILLEGALE|TESTO_179|rossi@pec.it",
                                  "IMPRESACASSAEDILE_CHECK|CHECK_180|Yes", "IMPRESA_CASSAEDILECODICECASSA|TESTO_183|BO01"}),
            QString());
  EXPECT_TRUE(valori(salvate[0], QStringLiteral("TESTO_44")).isEmpty());  // the director: no block
  EXPECT_TRUE(valori(salvate[0], QStringLiteral("CHECK_184")).isEmpty());
  EXPECT_EQ(valori(salvate[1], QStringLiteral("TESTO_160")), QStringList{"09876543210"});
  EXPECT_TRUE(valori(salvate[1], QStringLiteral("TESTO_162")).isEmpty());  // no such chamber town
  EXPECT_EQ(valori(salvate[2], QStringLiteral("TESTO_159")), QStringList{"EDIL EST SRL"});
  pagineDi(FVG, 1);
  ASSERT_EQ(salvate.size(), 3);
  EXPECT_EQ(mancanti(salvate[0], {"IMPRESA_RAGSOC|Campo di testo 127|EDIL NORD SRL", "IMPRESA_PIVA|Campo di testo 129|01234567890",
                                  "IMPRESA_COGNOMELEGALE|Campo di testo 141|ROSSI", "IMPRESA_PECLEGALE|Campo di testo 147|rossi@pec.it",
                                  "IMPRESA_EMAILLEGALE|Campo di testo 149|rossi@example.it"}),
            QString());
  // Apulia ticks its fund box with "On".
  pagineDi(PUG, 1);
  EXPECT_EQ(valori(salvate[0], QStringLiteral("Cassa edile")), QStringList{"On"});
  EXPECT_EQ(valori(salvate[0], QStringLiteral("incaricato anche come direttore dei lavori delle opere architettoniche")),
            QStringList{"On"});
}

// A represented party; nobody left; Friuli's empty page; the Lombard kind box.
TEST_P(AllegatoGenerico, PartiRappresentateESenzaSoggetti) {
  pagineDi(ITA, 1);
  EXPECT_TRUE(salvate.isEmpty());
  pagineDi(FVG, 1);
  EXPECT_EQ(salvate.size(), 1);
  persona(70, {{"COGNOME-RAGSOC", "Immobiliare srl"}, {"PIVA", "01234567890"}, {"LSEDELEG", "Ferrara"}, {"IDLEGALE", 71}},
          "PERSONA GIURIDICA");
  persona(71, {{"COGNOME-RAGSOC", "Rossi"}, {"NOME", "Mario"}, {"TELUFF2", "051 2"}});
  parteCon(70, 1, "proprietaria", true);
  pagineDi(ITA, 1);
  ASSERT_EQ(salvate.size(), 1);
  EXPECT_EQ(mancanti(salvate[0], {"SOGGETTI_DITTA_QUALITA|TESTO_3|LEGALE RAPPRESENTANTE",
                                  "SOGGETTI_DITTA_RAGIONE|TESTO_4|IMMOBILIARE SRL", "TITOLARE_DITTA_PIVA|TESTO_5|01234567890",
                                  "SOGGETTI_NOMINATIVO|TESTO_1|ROSSI MARIO", "SOGGETTI_TELEFONO|TESTO_17|051 2"}),
            QString());
  EXPECT_TRUE(righeSalvate[0].contains(QStringLiteral("LUOGO|FERRARA, li 15 marzo 2021")));  // a company signs from its seat
  pagineDi(LOM, 1, QStringLiteral("CFL"));
  EXPECT_EQ(valori(salvate[0], QStringLiteral("CHECK_6")), QStringList{"Yes"});
  pagineDi(LOM, 1);
  EXPECT_FALSE(righeSalvate[0].join(QLatin1Char('\n')).contains(QStringLiteral("TIPO_DOCUMENTO")));
}

// The permit request's annex: Campania with three applicants and one firm a page, Lazio with
// one applicant and three firms; the designer who also directs; Lazio's boxes cut to size.
TEST_P(AllegatoGenerico, AllegatoDelPermessoDiCostruire) {
  richiedente(40, "Bianchi", 1, true);
  richiedente(41, "Gialli", 2);
  tecnico(30, "Neri", "PROGETTISTAARCHITETTONICO");
  ruolo("DLARCHITETTONICO", 30);
  esegui(QStringLiteral("UPDATE SOGGETTI SET NUMEROALBO = '1234567', CODFIS = 'NREPLA75B10A944X' WHERE CODICE = 30"));
  tecnico(31, "Verdi", "COORDINATORE494PROG");
  tecnico(32, "Blu", "COLLAUDATORE");
  persona(60, {{"COGNOME-RAGSOC", "Edil Nord srl"}, {"CODFIS", "01234567890"}, {"REGIMP", "BO12345"}}, "PERSONA GIURIDICA");
  ruolo("IDIMPRESA", 60);
  lancia(StampaAllegatoSoggettiPDC, CAM, {1, 3, 0, 0});
  ASSERT_EQ(salvate.size(), 2);
  EXPECT_EQ(nomi(0), (QStringList{"SOGGETTI_NOMINATIVO1|BIANCHI ANNA", "SOGGETTI_NOMINATIVO2|GIALLI ANNA",
                                  "PROG_OPERE_ARCH_NOMINATIVO|NERI LUCA", "ALTRI_TEC_NOMINATIVO|VERDI LUCA",
                                  "IMPRESA_RAGSOC|EDIL NORD SRL"}));
  EXPECT_EQ(nomi(1), QStringList{"ALTRI_TEC_NOMINATIVO|BLU LUCA"});
  EXPECT_EQ(mancanti(salvate[0], {"SOGGETTI_COMUNE|TESTO_227|BOLOGNA", "SOGGETTI_NOMINATIVO1|TESTO_4|BIANCHI ANNA",
                                  "PROG_OPERE_ARCH_CHECK|CHECK_49|Yes", "LUOGO|TESTO_225|IMOLA", "DATA|TESTO_224|15032021"}),
            QString());
  EXPECT_TRUE(righeSalvate[0].filter(QStringLiteral("DIR_OPERE_ARCH_")).isEmpty());
  EXPECT_TRUE(righeSalvate[0].contains(QStringLiteral("ALTRI_TEC_INCARICO|SICUREZZA IN FASE DI PROGETTAZIONE")));
  // Campania has no boxes for the register number: nothing of it is lost there.
  for (const QStringList& tagli : tagliSalvati)
    for (const QString& t : tagli) EXPECT_FALSE(t.startsWith(QStringLiteral("%1|").arg(int(CAM))) && t.contains(QStringLiteral("NERI"))) << t.toStdString();
  lancia(StampaAllegatoSoggettiPDC, LAZ, {3, 1, 0, 0});
  ASSERT_EQ(salvate.size(), 2);
  EXPECT_EQ(nomi(0), (QStringList{"SOGGETTI_NOMINATIVO1|BIANCHI ANNA", "PROG_OPERE_ARCH_NOMINATIVO|NERI LUCA",
                                  "ALTRI_TEC_NOMINATIVO|VERDI LUCA", "IMPRESA_RAGSOC|EDIL NORD SRL"}));
  EXPECT_EQ(nomi(1), (QStringList{"SOGGETTI_NOMINATIVO1|GIALLI ANNA", "ALTRI_TEC_NOMINATIVO|BLU LUCA"}));
  // Seven characters in five boxes: the first five, as the boxes allow; the tax code in sixteen.
  EXPECT_EQ(valori(salvate[0], QStringLiteral("num2_5")), QStringList{"5"});
  EXPECT_TRUE(valori(salvate[0], QStringLiteral("num2_6")).isEmpty());
  // What the boxes dropped is told with whose datum it was, for Lazio only.
  EXPECT_TRUE(tagliSalvati[0].contains(QStringLiteral("%1|Numero di iscrizione all'albo di NERI LUCA|67").arg(int(LAZ))))
      << tagliSalvati[0].join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(valori(salvate[0], QStringLiteral("cf6_16")), QStringList{"X"});
  EXPECT_EQ(valori(salvate[0], QStringLiteral("num9_7")), QStringList{"5"});  // the firm's register number, seven boxes
  EXPECT_EQ(valori(salvate[0], QStringLiteral("Check Box149B")), QStringList{"Yes"});
  // Calabria's template has one applicant's fields: the print gives it one a page.
  EXPECT_EQ(PostiModelli().value(QStringLiteral("StampaAllegatoSoggettiPDC"))(CAL)[1], 1);
}

QUORLEN_SU_OGNI_MOTORE(AllegatoGenerico);

}  // namespace
