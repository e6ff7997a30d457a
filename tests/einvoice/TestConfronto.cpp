// The supplier comparison: which fields differ, and the dialog that overwrites
// the ticked ones.

#include "einvoice/ArchivioFatture.h"
#include "einvoice/ConfrontoFornitore.h"
#include "support/DialogoModale.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <QPushButton>

namespace {

using einvoice::Record;

Record record(std::initializer_list<std::pair<const char*, QVariant>> campi) {
  Record r;
  for (const auto& [c, v] : campi) r.imposta(QString::fromLatin1(c), v);
  return r;
}

QStringList campi(const QList<einvoice::RigaConfronto>& righe) {
  QStringList l;
  for (const auto& r : righe) l.append(r.campo);
  return l;
}

TEST(Confronto, CampiDiversi) {
  const Record archivio = record({{"COGNOME-RAGSOC", "Forniture Srl"}, {"CODFIS", "07654321012"}, {"ISEDELEG", "Via Po"},
                                  {"CAPSEDELEG", "40100"}, {"LSEDELEG", "Bologna"}, {"TELUFF1", "051 1"}, {"CAPSOC", 10000.0},
                                  {"IDIRES", "Via Verdi"}});
  struct Caso {
    const char* nome;
    Record xml;
    QStringList attesi;
  };
  const QList<Caso> casi{
      {"tutto uguale, maiuscole a parte",
       record({{"NATURA", "PERSONA GIURIDICA"}, {"COGNOME-RAGSOC", "FORNITURE SRL"}, {"LSEDELEG", "bologna"}, {"CAPSOC", 10000.0}}), {}},
      {"un campo vuoto nella fattura non sovrascrive",
       record({{"NATURA", "PERSONA GIURIDICA"}, {"COGNOME-RAGSOC", "Forniture Srl"}, {"TELUFF1", ""}}), {}},
      {"indirizzo e REA diversi",
       record({{"NATURA", "PERSONA GIURIDICA"}, {"ISEDELEG", "Via Emilia"}, {"TRIBUNALE", "BO"}, {"REA", "123456"},
               {"CAPSOC", 20000.0}, {"EMAIL1", "a@b.it"}}),
       {QStringLiteral("ISEDELEG"), QStringLiteral("TRIBUNALE"), QStringLiteral("REA"), QStringLiteral("CAPSOC"), QStringLiteral("EMAIL1")}},
      {"persona fisica: residenza e nome",
       record({{"NATURA", "PERSONA FISICA"}, {"COGNOME-RAGSOC", "Verdi"}, {"NOME", "Anna"}, {"IDIRES", "Via Verdi"},
               {"ISEDELEG", "Via Emilia"}}),
       {QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("NOME")}},
  };
  for (const Caso& c : casi) EXPECT_EQ(campi(einvoice::ConfrontaFornitore(c.xml, archivio)), c.attesi) << c.nome;
}

class DialogoConfronto : public prova::ArchivioFatture {};

TEST_P(DialogoConfronto, SovrascriveSoloISpuntati) {
  inserisci("SOGGETTI", {{"CODICE", 600}, {"NATURA", "PERSONA GIURIDICA"}, {"COGNOME-RAGSOC", "Forniture Srl"},
                         {"PIVA", "07654321012"}, {"ISEDELEG", "Via Po"}, {"TELUFF1", "051 1"}});
  const Record xml = record({{"NATURA", "PERSONA GIURIDICA"}, {"COGNOME-RAGSOC", "Forniture Srl"}, {"ISEDELEG", "Via Emilia"},
                             {"TELUFF1", "051 2"}, {"CAPSOC", 15000.0}});
  // Annulla changes nothing.
  testsupport::quandoAperto([](QDialog* d) { static_cast<einvoice::ConfrontaDatiFatturaXMLForm*>(d)->ButtonANNULLA->click(); });
  EXPECT_FALSE(einvoice::EseguiConfrontaDatiFatturaXML(dati(), xml, 600));
  // Every row unticked: nothing either.
  testsupport::quandoAperto([](QDialog* d) {
    auto* f = static_cast<einvoice::ConfrontaDatiFatturaXMLForm*>(d);
    for (int i = 0; i < f->Grid->rowCount(); ++i) Q_EMIT f->Grid->cellDoubleClicked(i, 1);
    f->ButtonOK->click();
  });
  EXPECT_FALSE(einvoice::EseguiConfrontaDatiFatturaXML(dati(), xml, 600));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT ISEDELEG FROM SOGGETTI WHERE CODICE = 600")).toString().trimmed(),
            QStringLiteral("Via Po"));
  // The telephone unticked, the rest taken.
  testsupport::quandoAperto([](QDialog* d) {
    auto* f = static_cast<einvoice::ConfrontaDatiFatturaXMLForm*>(d);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Dati fornitore [Forniture Srl]"));
    ASSERT_EQ(f->Grid->rowCount(), 3);
    EXPECT_EQ(f->Grid->item(2, 1)->text(), QStringLiteral("Telefono"));
    EXPECT_EQ(f->Grid->item(2, 3)->text(), QStringLiteral("051 1"));
    Q_EMIT f->Grid->cellDoubleClicked(2, 1);
    f->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/ConfrontaDatiFatturaXML.png"));
    f->ButtonOK->click();
  });
  EXPECT_TRUE(einvoice::EseguiConfrontaDatiFatturaXML(dati(), xml, 600));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT ISEDELEG FROM SOGGETTI WHERE CODICE = 600")).toString().trimmed(),
            QStringLiteral("Via Emilia"));
  EXPECT_DOUBLE_EQ(db::scalar(dati(), QStringLiteral("SELECT CAPSOC FROM SOGGETTI WHERE CODICE = 600")).toDouble(), 15000.0);
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT TELUFF1 FROM SOGGETTI WHERE CODICE = 600")).toString().trimmed(),
            QStringLiteral("051 1"));
  // A supplier whose fields all match shows nothing.
  EXPECT_FALSE(einvoice::EseguiConfrontaDatiFatturaXML(
      dati(), record({{"NATURA", "PERSONA GIURIDICA"}, {"ISEDELEG", "VIA EMILIA"}}), 600));
}

QUORLEN_SU_OGNI_MOTORE(DialogoConfronto);

}  // namespace
