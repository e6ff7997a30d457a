// The supplier comparison: which fields differ, and no window when none does.

#include "einvoice/ArchivioFatture.h"
#include "einvoice/ConfrontoFornitore.h"


namespace {

using einvoice::Record;

Record record(std::initializer_list<std::pair<const char*, QVariant>> campi) {
  Record r;
  for (const auto& [c, v] : campi) r.imposta(QString::fromLatin1(c), v);
  return r;
}

// Keeps the order of the differences, so a test that compares this list also fixes the order in
// which the fields are reported.
QStringList campi(const QList<einvoice::RigaConfronto>& righe) {
  QStringList l;
  for (const auto& r : righe) l.append(r.campo);
  return l;
}

TEST(Confronto, CampiDiversi) {
  // The archive has no NATURA: the cases put it on the invoice's side. TRIBUNALE, REA, EMAIL1 and
  // NOME are absent too, so a value for them in the invoice counts as a difference.
  const Record archivio = record({{"COGNOME-RAGSOC", "Forniture Srl"}, {"CODFIS", "07654321012"}, {"ISEDELEG", "Via Po"},
                                  {"CAPSEDELEG", "40100"}, {"LSEDELEG", "Bologna"}, {"TELUFF1", "051 1"}, {"CAPSOC", 10000.0},
                                  {"IDIRES", "Via Verdi"}});
  struct Caso {
    const char* nome;
    Record xml;
    QStringList attesi;
  };
  // Fields the invoice lacks are not expected: the third case has no COGNOME-RAGSOC and lists
  // none. In the last case ISEDELEG differs, Via Emilia against Via Po, yet is not expected,
  // because for a PERSONA FISICA the registered office is left out; IDIRES is equal on both sides.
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

// A supplier whose fields all match the file's: no window, nothing written. The
// window itself is walked from the purchases register (TestPercorsoConfronto).
TEST_P(DialogoConfronto, NienteDaMostrareSeTuttoCoincide) {
  // Name and VAT number are stored but missing from the invoice's record, and the address differs
  // only in case: neither may count as a difference.
  inserisci("SOGGETTI", {{"CODICE", 600}, {"NATURA", "PERSONA GIURIDICA"}, {"COGNOME-RAGSOC", "Forniture Srl"},
                         {"PIVA", "07654321012"}, {"ISEDELEG", "Via Emilia"}});
  EXPECT_FALSE(einvoice::EseguiConfrontaDatiFatturaXML(
      dati(), record({{"NATURA", "PERSONA GIURIDICA"}, {"ISEDELEG", "VIA EMILIA"}}), 600));
}

QUORLEN_SU_OGNI_MOTORE(DialogoConfronto);

}  // namespace
