// Owners read back from small searches made with the report layer, their insertion
// as clients, and the reading's messages.
#include "Visura.h"
#include "elenco_soggetti/Ambiente.h"
#include "platform/db/DateIso.h"
#include "platform/pdf/TestoPdf.h"
#include "subjects/imports/ImportaSoggettiVisure.h"
#include "subjects/imports/Visura.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace subjects::imports;

namespace {

const QVector<QPair<QString, QString>> kVisura{
    {QStringLiteral("DATI ANAGRAFICI"), QStringLiteral("CODICE FISCALE")},
    {QStringLiteral("ROSSI Mario nato a ROMA (RM) il 03/04/1975"), QStringLiteral("RSSMRA75D03H501X")},
    {QStringLiteral("D`ANGELO DE LUCA Anna Maria nata in GERMANIA (EE) il 12/10/1980"), QStringLiteral("DNGNMR80R52Z112K")},
    {QStringLiteral("Proprieta' 1/1"), {}},
    {QStringLiteral("ROSSI Mario nato a ROMA (RM) il 03/04/1975"), QStringLiteral("RSSMRA75D03H501X")},
    {QStringLiteral("BIANCHI Luca nato a MILANO (MI) il 01/01/1960"), QStringLiteral("BNCLCU60ALMF205X")},
    {QStringLiteral("Riferimento C.F. VERDI Ugo nato a PISA (PI) il 05/06/1970"), {}},
    {QStringLiteral("GIA' PRESENTE Ugo nato a PISA (PI) il 31/02/1970"), QStringLiteral("GPRUGO70H05G702Z")},
    {QStringLiteral("ULTIMO Carlo nato a BARI (BA) il 02/02/1950"), {}}};

class LetturaVisura : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella.isValid());
    file = cartella.filePath(QStringLiteral("visura.pdf"));
    prova::scriviVisura(file, kVisura);
  }
  QTemporaryDir cartella;
  QString file;
};

TEST_F(LetturaVisura, ProprietariDalTestoPerPosizioni) {
  const QStringList testi = TestiVisura(pdf::testoFile(file, pdf::FormaTesto::Posizioni));
  ASSERT_TRUE(testi.contains(QStringLiteral("RSSMRA75D03H501X"))) << testi.join(QStringLiteral(" / ")).toStdString();
  const QVector<ProprietarioVisura> p = LeggiProprietari(testi);
  ASSERT_EQ(p.size(), 5) << testi.join(QStringLiteral(" / ")).toStdString();
  struct Atteso {
    const char* cognome;
    const char* nome;
    const char* luogo;
    QDate data;
    const char* codice;
  };
  // Reading order; the owner named twice once; the "C.F." line is no owner.
  const Atteso attesi[] = {{"ROSSI", "MARIO", "ROMA (RM)", QDate(1975, 4, 3), "RSSMRA75D03H501X"},
                           {"D'ANGELO DE LUCA", "ANNA MARIA", "GERMANIA (EE)", QDate(1980, 10, 12), "DNGNMR80R52Z112K"},
                           {"BIANCHI", "LUCA", "MILANO (MI)", QDate(1960, 1, 1), "BNCLCU60ALMF205X"},
                           {"GIA' PRESENTE", "UGO", "PISA (PI)", QDate(), "GPRUGO70H05G702Z"},
                           {"ULTIMO", "CARLO", "BARI (BA)", QDate(1950, 2, 2), ""}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p[i].cognome, QLatin1String(attesi[i].cognome));
    EXPECT_EQ(p[i].nome, QLatin1String(attesi[i].nome));
    EXPECT_EQ(p[i].ldinas, QLatin1String(attesi[i].luogo));
    EXPECT_EQ(p[i].ddinas, attesi[i].data);
    EXPECT_EQ(p[i].codiceFiscale, QLatin1String(attesi[i].codice));
    EXPECT_TRUE(p[i].selezione);
  }
}

TEST(RigheVisura, TestoDellUltimoValoreEProvaDelProprietario) {
  EXPECT_EQ(TestiVisura(QStringLiteral("10.00,20.00,9,0,\"Arial\",\"ROSSI Mario, nato a ROMA\"\r\n\r\n1,2,9,0,\"Arial\",\"a \\\"b\\\"\"")),
            (QStringList{"ROSSI Mario, nato a ROMA", "a b"}));
  EXPECT_TRUE(RigaProprietario(QStringLiteral("X Y nata a Z")));
  EXPECT_TRUE(RigaProprietario(QStringLiteral("X Y NATO IN Z")));
  EXPECT_FALSE(RigaProprietario(QStringLiteral("C.F. X Y nato a Z")));
  EXPECT_FALSE(RigaProprietario(QStringLiteral("Rinato")));
  const struct {
    const char* codice;
    const char* sesso;
  } sessi[] = {{"RSSMRA75D03H501X", "MASCHILE"}, {"RSSMRA75D41H501X", "FEMMINILE"}, {"RSSMRA75D71H501X", "FEMMINILE"},
               {"RSSMRA75D31H501X", "MASCHILE"}, {"RSSMRA75DLMH501X", "MASCHILE"}, {"", "MASCHILE"}};
  for (const auto& s : sessi) EXPECT_EQ(SessoDaCodiceFiscale(QLatin1String(s.codice)), QLatin1String(s.sesso)) << s.codice;
}

class InserimentoVisura : public prova::Soggetti {
 protected:
  void SetUp() override {
    prova::Soggetti::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(cartella.isValid());
    file = cartella.filePath(QStringLiteral("visura.pdf"));
    prova::scriviVisura(file, kVisura);
    accedi(QStringLiteral("7777777777777777"));
  }
  QTemporaryDir cartella;
  QString file;
};

TEST_P(InserimentoVisura, SpuntatiInseritiComeClientiNellOrdineDellaTabella) {
  soggetto(QStringLiteral("GIA' PRESENTE"), {{QStringLiteral("CODFIS"), QStringLiteral("GPRUGO70H05G702Z")}});
  esegui(QStringLiteral("UPDATE PROGRESSIVI SET SOGGETTI = 7"));
  const int prima = conta(QStringLiteral("SOGGETTI"));
  ImportaSoggettiVisureForm form(file);
  ASSERT_TRUE(form.LeggiProprietariVisura());
  ASSERT_EQ(shared::RisponditoreMessaggi::testi().size(), 1);
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi()[0].startsWith(QStringLiteral("Operazione terminata. Sono stati importati n. 5 soggetti. ")));
  ASSERT_EQ(form.SOGGETTIVISURA.size(), 5);
  // Without a tax code first, then by code; the one the archive has starts unticked.
  EXPECT_EQ(form.SOGGETTIVISURA[0].cognome, QStringLiteral("ULTIMO"));
  EXPECT_EQ(form.SOGGETTIVISURA[3].cognome, QStringLiteral("GIA' PRESENTE"));
  EXPECT_FALSE(form.SOGGETTIVISURA[3].selezione);
  form.inserisci();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), prima + 4);
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT CODICEUTENTE, COGNOME_RAGSOC, CODFIS, CALCCODICE, SESSO, TIPOLOGIA, CLIENTI, NAZIONEDIRES, NATURA, DDINAS "
                          "FROM SOGGETTI WHERE CODICEUTENTE IS NOT NULL AND CODICEUTENTE <> '' ORDER BY CODICE"));
  QString errore;
  ASSERT_TRUE(q.open(&errore)) << errore.toStdString();
  const struct {
    const char* codice;
    const char* cognome;
    bool calcola;
    const char* sesso;
  } attesi[] = {{"8", "ULTIMO", true, "MASCHILE"},
                {"9", "BIANCHI", false, "MASCHILE"},
                {"10", "D'ANGELO DE LUCA", false, "FEMMINILE"},
                {"11", "ROSSI", false, "MASCHILE"}};
  for (const auto& a : attesi) {
    ASSERT_FALSE(q.eof()) << a.cognome;
    EXPECT_EQ(q.value(0).toString(), QLatin1String(a.codice));
    EXPECT_EQ(q.value(1).toString(), QLatin1String(a.cognome));
    EXPECT_EQ(q.value(3).toBool(), a.calcola) << a.cognome;
    EXPECT_EQ(q.value(4).toString(), QLatin1String(a.sesso)) << a.cognome;
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("10000000"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("SI"));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("ITALIA"));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("PERSONA FISICA"));
    q.next();
  }
  EXPECT_TRUE(q.eof());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_P(InserimentoVisura, FileIlleggibileOSenzaTesto) {
  const QString rotto = cartella.filePath(QStringLiteral("rotto.pdf"));
  {
    QFile f(rotto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non un pdf");
  }
  ImportaSoggettiVisureForm illeggibile(rotto);
  EXPECT_FALSE(illeggibile.LeggiProprietariVisura());
  ASSERT_EQ(shared::RisponditoreMessaggi::mostrati().size(), 1);
  EXPECT_EQ(shared::RisponditoreMessaggi::mostrati()[0].tipo, shared::TipoBox::Errore);
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi()[0].startsWith(QStringLiteral("Impossibile leggere il file selezionato: ")));

  shared::RisponditoreMessaggi::azzera();
  const QString vuoto = cartella.filePath(QStringLiteral("scansione.pdf"));
  prova::scriviVisura(vuoto, {});
  ImportaSoggettiVisureForm senzaTesto(vuoto);
  EXPECT_FALSE(senzaTesto.LeggiProprietariVisura());
  EXPECT_EQ(shared::RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Nessun dato disponibile nel file selezionato.")});
}

QUORLEN_SU_OGNI_MOTORE(InserimentoVisura);

}  // namespace
