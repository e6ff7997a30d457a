// The fitness-for-use filing and its annex, on archives of both engines with the factory
// COMUNI: per family the rows that reach a field of its template, written by hand.
#include "RighePratica.h"
#include "permits/ModelloAgibilita.h"

#include <QRegularExpression>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;

namespace {

class RigheAgibilita : public prova::RighePratica {
 protected:
  void SetUp() override {
    RighePratica::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    id = pratica(0, QStringLiteral("Agibilità"));
    imposta({{"UFFICIOTECNICOCOMUNE", "Perugia"}, {"UFFICIOTECNICOSUE", true}, {"COMUNEIMMOBILE", "Assisi"},
             {"INDIRIZZOIMMOBILE", "Via San Francesco 3"}, {"DESTINAZIONEIMMOBILE", "civile abitazione"},
             {"DESCRIZIONEESTESA", "Nuova costruzione"}});
    for (int i = 1; i <= 5; ++i) {
      persona(40 + i, {{"COGNOME-RAGSOC", QStringLiteral("Parte%1").arg(i)}, {"NOME", "Anna"}, {"LDIRES", "Foligno"},
                       {"TELABI2", "0742 2"}, {"TELUFF2", "0742 9"}});
      parteCon(40 + i, i, "proprietaria", i == 2);
    }
  }
};

// The office, the signing applicant, the works in Umbria, three parcels from the selected one.
TEST_P(RigheAgibilita, ModelloConParticelle) {
  immobile(1, "CF", "A", "1", "10", "1");
  immobile(2, "CT", "B", "2", "20", "2");
  immobile(3, "CF", "C", "3", "30", "3");
  immobile(4, "CF", "D", "4", "40", "4");
  const QStringList ita = lancia(CompilaModelloAgibilita, ITA, {}, 1);
  EXPECT_EQ(mancanti(ita, {"COMUNE|TESTO_1|PERUGIA", "COMUNE|TESTO_91|PERUGIA", "COMUNE_UFFICIOTECNICOSUE|CHECK_5|Yes",
                           "TITOLARE_NOMINATIVO|TESTO_6|PARTE2 ANNA", "TITOLARE_TEL|TESTO_19|", "LUOGO|TESTO_90|FOLIGNO, li 15 marzo 2021",
                           "IMMOBILE_COMUNE|TESTO_49|ASSISI", "IMMOBILE_INDIRIZZO|TESTO_51|VIA SAN FRANCESCO",
                           "IMMOBILE_INDIRIZZOCIVICO|TESTO_52|3", "IMMOBILE_FOGLIO1|TESTO_59|2", "IMMOBILE_CT1|CHECK_58|Yes",
                           "IMMOBILE_FOGLIO2|TESTO_63|3", "IMMOBILE_FOGLIO3|TESTO_67|4", "IMMOBILE_SEZIONE3|TESTO_70|D"}),
            QString());
  EXPECT_TRUE(valori(ita, QStringLiteral("CHECK_57")).isEmpty());  // the later parcels tick no box here
  EXPECT_EQ(soggetti.perCodice(42)->stampato, 1);
  const QStringList emr = lancia(CompilaModelloAgibilita, EMR, {});
  EXPECT_EQ(mancanti(emr, {"TITOLARE_COGNOME|Testo1|PARTE2", "IMMOBILE_CF1|Casella di controllo27|Sì",
                           "IMMOBILE_CT1|Casella di controllo30j|Sì", "IMMOBILE_CF1|Casella di controllo29|Sì"}),
            QString());
  EXPECT_EQ(valori(lancia(CompilaModelloAgibilita, UMB, {}), QStringLiteral("TESTO_78")), QStringList{"Nuova costruzione"});
  EXPECT_EQ(valori(lancia(CompilaModelloAgibilita, FVG, {}), QStringLiteral("Campo di testo 1_17")), QStringList{"0742 2"});
  EXPECT_TRUE(lancia(CompilaModelloAgibilita, VEN, {}).filter(QStringLiteral("TITOLARE_")).isEmpty());
  EXPECT_EQ(soggetti.perCodice(42)->stampato, 0);  // Veneto has no applicant fields: left for the annex
}

// A company keeps its full address where the plain street would lose the civic number.
TEST_P(RigheAgibilita, DittaEUnaParticella) {
  esegui(QStringLiteral("DELETE FROM PARTI WHERE IDPRATICA = ?"), {id});
  persona(60, {{"COGNOME-RAGSOC", "Edil srl"}, {"ISEDELEG", "Via Roma"}, {"NCIVICOSEDELEG", "7"}, {"TELUFF2", "075 1"}},
          "PERSONA GIURIDICA");
  parteCon(60, 1, "proprietaria", true);
  immobile(1, "CF", "A", "1", "10", "1");
  const QStringList ita = lancia(CompilaModelloAgibilita, ITA, {});
  EXPECT_EQ(valori(ita, QStringLiteral("TESTO_28")), QStringList{"VIA ROMA 7"});
  EXPECT_EQ(valori(ita, QStringLiteral("CHECK_57")), QStringList{"Yes"});
  EXPECT_TRUE(valori(ita, QStringLiteral("TESTO_63")).isEmpty());
  const QStringList mar = lancia(CompilaModelloAgibilita, MAR, {});
  EXPECT_EQ(valori(mar, QStringLiteral("TESTO_36")), QStringList{"VIA ROMA"});
  EXPECT_EQ(valori(mar, QStringLiteral("TESTO_37")), QStringList{"7"});
  EXPECT_EQ(valori(lancia(CompilaModelloAgibilita, FVG, {}), QStringLiteral("Campo di testo 1_35")), QStringList{"075 1"});
}

// The annex: five parties two a page, the certifying technician on page 1, the same signatory
// town everywhere; without parties a page only for the technician.
TEST_P(RigheAgibilita, AllegatoConTecnico) {
  persona(30, {{"COGNOME-RAGSOC", "Neri"}, {"NOME", "Paolo"}, {"CODFIS", "NREPLA75B10A944X"}, {"TELUFF2", "075 5"}});
  ruolo("DLSTRUTTURALE", 30);
  lancia(StampaAllegatoSoggettiAgibilita, ITA, {2, 0, 0, 0});
  ASSERT_EQ(salvate.size(), 3);
  EXPECT_EQ(valori(salvate[0], QStringLiteral("TESTO_1")), QStringList{"PARTE1 ANNA"});
  EXPECT_EQ(valori(salvate[0], QStringLiteral("TESTO_14")), QStringList{"PARTE2 ANNA"});
  EXPECT_EQ(valori(salvate[2], QStringLiteral("TESTO_1")), QStringList{"PARTE5 ANNA"});
  for (const QStringList& p : salvate) {
    EXPECT_EQ(valori(p, QStringLiteral("TESTO_27")), QStringList{"FOLIGNO, li 15 marzo 2021"});
    EXPECT_EQ(valori(p, QStringLiteral("TESTO_28")), QStringList{"PERUGIA"});
  }
  lancia(StampaAllegatoSoggettiAgibilita, FVG, {1, 0, 0, 0});
  ASSERT_EQ(salvate.size(), 5);
  EXPECT_EQ(mancanti(salvate[0], {"TEC_ASSEVER_CHECK|Casella di controllo 2|Yes", "TEC_ASSEVER_COGNOME|Campo di testo 19|NERI",
                                  "TEC_ASSEVER_CODFIS|Campo di testo 21|NREPLA75B10A944X", "TEC_ASSEVER_TELEFONO|Campo di testo 40|"}),
            QString());
  EXPECT_TRUE(salvate[1].filter(QStringLiteral("TEC_ASSEVER_")).isEmpty());
  EXPECT_EQ(soggetti.perCodice(30)->stampato, 1);
  // No party left to place: Veneto's template has technician fields only.
  lancia(StampaAllegatoSoggettiAgibilita, VEN, {2, 0, 0, 0});
  ASSERT_EQ(salvate.size(), 1);
  EXPECT_EQ(valori(salvate[0], QStringLiteral("TESTO_70")), QStringList{"NREPLA75B10A944X"});
  EXPECT_EQ(soggetti.perCodice(41)->stampato, 0);
  esegui(QStringLiteral("DELETE FROM PARTI WHERE IDPRATICA = ?"), {id});
  esegui(QStringLiteral("UPDATE PRATICHE SET DLSTRUTTURALE = NULL WHERE IDUNICO = ?"), {id});
  lancia(StampaAllegatoSoggettiAgibilita, ITA, {2, 0, 0, 0});
  EXPECT_TRUE(salvate.isEmpty());
  lancia(StampaAllegatoSoggettiAgibilita, FVG, {1, 0, 0, 0});
  EXPECT_EQ(salvate.size(), 1);
}

// The report: the designer declares, the works-director box when he also directs, the
// contacts without fallback, the parcels from the selected one in Emilia-Romagna.
TEST_P(RigheAgibilita, Relazione) {
  immobile(1, "CF", "A", "1", "10", "1");
  immobile(2, "CT", "B", "2", "20", "2");
  const QStringList senza = lancia(CompilaAsseverazioneAgibilita, ITA, {});
  EXPECT_EQ(senza, QStringList{"COMUNE|TESTO_126|PERUGIA"});  // no designer: the privacy notice's office only
  persona(30, {{"COGNOME-RAGSOC", "Neri"}, {"NOME", "Paolo"}, {"PDINAS", "EE"}, {"CODFIS", "NREPLA75B10Z133X"}, {"LDINAS", "Berna"},
               {"LSEDELEG", "Spoleto"}, {"PSEDELEG", "PG"}, {"TELUFF2", "0743 2"}, {"CELLULARE2", "340 1"}, {"EMAIL1", "n@x.it"},
               {"DDINAS", QDate(1970, 3, 5)}});
  ruolo("PROGETTISTAARCHITETTONICO", 30);
  const QStringList ita = lancia(CompilaAsseverazioneAgibilita, ITA, {});
  EXPECT_EQ(mancanti(ita, {"PROG_OPERE_ARCH_CHECK|CHECK_2|Yes", "PROG_OPERE_ARCH_NOMINATIVO|TESTO_3|NERI PAOLO",
                           "PROG_OPERE_ARCH_NAZIONENASCITA|TESTO_7|SVIZZERA", "PROG_OPERE_ARCH_DATANASCITA|TESTO_8|05031970",
                           "PROG_OPERE_ARCH_NAZIONESTUDIO|TESTO_17|ITALIA", "LUOGO|TESTO_125|SPOLETO, li 15 marzo 2021"}),
            QString());
  EXPECT_EQ(valori(ita, QStringLiteral("TESTO_24")).last(), QString());  // TELUFF1 only
  EXPECT_EQ(valori(ita, QStringLiteral("TESTO_26")).last(), QString());  // CELLULARE1 only
  EXPECT_EQ(valori(ita, QStringLiteral("TESTO_27")), QStringList{QString()});
  ruolo("DLARCHITETTONICO", 30);
  EXPECT_EQ(valori(lancia(CompilaAsseverazioneAgibilita, PUG, {}), QStringLiteral("direttore dei lavori")), QStringList{"On"});
  const QStringList emr = lancia(CompilaAsseverazioneAgibilita, EMR, {}, 1);
  EXPECT_EQ(mancanti(emr, {"PROG_OPERE_ARCH_CHECK|Casella di controllo3|Sì", "IMMOBILE_FOGLIO1|Testo3j|2",
                           "IMMOBILE_CT1|Casella di controllo28|Yes", "IMMOBILE_INDIRIZZO|Testo41q|VIA SAN FRANCESCO"}),
            QString());
  EXPECT_TRUE(valori(emr, QStringLiteral("Testo3aj")).isEmpty());  // one parcel after the selected one: none
  EXPECT_EQ(valori(lancia(CompilaAsseverazioneAgibilita, CAL, {}), QStringLiteral("nato a.1")), QStringList{"05/03/1970"});
}

QUORLEN_SU_OGNI_MOTORE(RigheAgibilita);

}  // namespace
