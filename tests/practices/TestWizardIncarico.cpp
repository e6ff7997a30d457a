// The assignment wizard's rules: pages and defaults by model, the ceiling rate, and
// the data taken from a fee document on both engines (numbered services, the decree
// services of the super-bonus model with their fulfilments, the flat-rate line). The
// wizard's window is walked from the main window (TestPercorsoWizardIncarico).

#include "ArchivioPratiche.h"

#include "office/ServiziUfficio.h"
#include "practices/registro/WizardIncarico.h"


using namespace practices;

namespace prova {
namespace {

using P = PaginaIncarico;

// Checks the assignment wizard's rules first as plain functions, then against a database holding
// two small fee documents. The wizard's answers travel in one QVariantMap that the default and
// import functions change in place, so the order of calls matters and values set earlier can still
// be seen later. In this first case the same map goes through GM, SP, LP and ST in turn, each call
// adding to or overwriting what the one before left. The fixture below fills the tables, and its
// case reads them back for each target and model.
TEST(RegoleIncarico, PagineDefaultEMassimale) {
  const struct {
    const char* modello;
    QList<P> pagine;
    int tipo;
  } casi[] = {
      {"ST", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiST}, 2},
      {"GM", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiGM, P::AltriGM}, 3},
      {"AI", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiAI, P::AltriAI}, 4},
      {"LP", {P::Setup, P::Oggetto, P::Descrizione, P::CompensiAI, P::AltriAI}, 5},
      {"SP", {P::Setup, P::Descrizione, P::CompensiGM, P::AltriGM}, 6},
  };
  for (const auto& c : casi) {
    const QString m = QString::fromLatin1(c.modello);
    EXPECT_EQ(PagineIncarico(m), c.pagine) << c.modello;
    EXPECT_EQ(TipoComposizioneIncarico(m), c.tipo) << c.modello;
  }
  EXPECT_EQ(ModelloInizialeIncarico(false, QStringLiteral("Architetto")), QStringLiteral("AI"));
  EXPECT_EQ(ModelloInizialeIncarico(false, QStringLiteral("Ingegnere")), QStringLiteral("AI"));
  EXPECT_EQ(ModelloInizialeIncarico(false, QStringLiteral("Geometra")), QStringLiteral("GM"));
  EXPECT_EQ(ModelloInizialeIncarico(true, QStringLiteral("Architetto")), QStringLiteral("SP"));

  QVariantMap d{{QStringLiteral("ALLEGATOPREVENTIVO"), true}};
  DefaultModelloIncarico(d, QStringLiteral("GM"));
  EXPECT_FALSE(d.value(QStringLiteral("ALLEGATOPREVENTIVO")).toBool());
  DefaultModelloIncarico(d, QStringLiteral("SP"));
  EXPECT_TRUE(d.value(QStringLiteral("ALLEGATOPREVENTIVO")).toBool());
  EXPECT_EQ(d.value(QStringLiteral("NUMEROCOPIE")).toInt(), 2);
  DefaultModelloIncarico(d, QStringLiteral("LP"));
  EXPECT_EQ(d.value(QStringLiteral("CASO1")).toString(), QStringLiteral("NO"));
  d.insert(QStringLiteral("OPZIONECASO2"), true);
  ImpostaCasiIncarico(d);
  EXPECT_EQ(d.value(QStringLiteral("CASO1")).toString() + d.value(QStringLiteral("CASO2")).toString(), QStringLiteral("NOSI"));
  d.insert(QStringLiteral("OPZIONEA"), true);
  DefaultModelloIncarico(d, QStringLiteral("ST"));
  EXPECT_EQ(d.value(QStringLiteral("TEMPIESPLETAMENTO")).toString(), QStringLiteral("Non sono richieste con carattere d'urgenza"));
  EXPECT_EQ(d.value(QStringLiteral("MODALITADETERMINAZIONECOMPENSI")).toString(), QStringLiteral("OPZIONEA"));
  EXPECT_EQ(ModalitaCompensi(true, true), QStringLiteral("OPZIONEAB"));
  EXPECT_EQ(ModalitaCompensi(false, true), QStringLiteral("OPZIONEB"));
  EXPECT_EQ(ModalitaCompensi(false, false), QString());
  EXPECT_EQ(MassimoVariazioneIncarico(QStringLiteral("GM")), 10);
  EXPECT_EQ(MassimoVariazioneIncarico(QStringLiteral("SP")), 0);

  EXPECT_EQ(PercentualeMassimale(5000000.00), 10);
  EXPECT_EQ(PercentualeMassimale(5000000.01), 20);
}

// Document 10 has a number, a subject, services, a chosen decree list and a flat-rate line;
// document 11 has number 0, no subject and expenses too small to show. Together they cover the
// full and the nearly empty import.
class PrelievoIncarico : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    // A fatal failure or a skip in the base SetUp only leaves that function, so without this
    // return the inserts would run on an archive that was not set up.
    if (HasFatalFailure() || IsSkipped()) return;
    office::registraServizi();
    documento(10, 4, 15, QStringLiteral("Ristrutturazione villino"));
    documento(11, 0, 10, QString());
    riga(10, 1, 0, QStringLiteral("Rilievo"), 1000, QString());
    riga(10, 2, 1, QStringLiteral("Bollo"), 77, QString());  // neither a service nor the flat-rate line
    // The last field is a list with CRLF between rows: first the destination code, then one
    // service id a row, with an optional tab and count. Here service 12 has count 2 and service 15
    // has none.
    riga(10, 3, 0, QStringLiteral("Progettazione"), 500, QStringLiteral("E.01\r\n12\t2\r\n15\r\n"));
    riga(10, 999, 1, QStringLiteral("Spese forfettarie"), 150, QString());
    riga(11, 1, 0, QStringLiteral("Pratica catastale"), 300, QString());
    riga(11, 999, 1, QStringLiteral("Spese"), 0.004, QString());
    esegui(QStringLiteral("CREATE TABLE TAVOLAZ1 (IDDESTINAZIONEFUNZIONALE VARCHAR(10))"));
    esegui(QStringLiteral("CREATE TABLE TAVOLAZ2 (IDPRESTAZIONE VARCHAR(10), DESCRIZIONEPRESTAZIONE VARCHAR(200))"));
    esegui(QStringLiteral("INSERT INTO TAVOLAZ1 VALUES ('E.01')"));
    // Service 13 is chosen on no line, so it would show up in the text if the import listed the
    // whole table instead of the selection.
    esegui(QStringLiteral("INSERT INTO TAVOLAZ2 VALUES ('12', 'Progetto definitivo'), ('13', 'Relazione geologica'), "
                          "('15', 'Direzione lavori')"));
  }
  // The rate goes to ALIQUOTACONGLOBAMENTO, which the import returns as PERCSPESE. Number 0 stands
  // for a document without a number.
  void documento(qint64 id, int numero, double perc, const QString& oggetto) {
    esegui(QStringLiteral("INSERT INTO FATTURE (IDUNICO, TIPODOCUMENTO, NUMDOCUMENTO, DATA, ALIQUOTACONGLOBAMENTO, OGGETTO) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
           {id, QStringLiteral("Preventivo"), numero, QDate(2024, 2, 3), perc, oggetto});
  }
  // The type lands in TEMPN1: 0 marks a service. The flat-rate line has type 1 together with order
  // 999; type 1 with another order, like the stamp line, is left out of every amount.
  void riga(qint64 doc, int ordine, int tipo, const QString& descrizione, double compenso, const QString& scelta) {
    esegui(QStringLiteral("INSERT INTO DETTAGLI (PARCELLA, ORDINE, TEMPN1, DESCRIZIONE, COMPENSONETTO, IDPRESTAZIONISELEZIO) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
           {doc, ordine, tipo, descrizione, compenso, scelta});
  }
  static double num(const QVariantMap& d, const char* campo) { return d.value(QString::fromLatin1(campo)).toDouble(); }
  // The posted row of the engagement record, as the composer reads it.
  QVariantMap recordPosted() {
    QVariantMap r;
    if (!dati().memoryTableExists(QStringLiteral("DOCUMENTO"))) return r;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT * FROM ") + dati().memoryTableSql(QStringLiteral("DOCUMENTO")));
    EXPECT_TRUE(q.open());
    EXPECT_FALSE(q.eof());
    const QStringList campi = q.fieldNames();
    for (int i = 0; !q.eof() && i < campi.size(); ++i) r.insert(campi.at(i).toUpper(), q.value(i));
    q.next();
    EXPECT_TRUE(q.eof()) << "one row only";
    return r;
  }
};

TEST_P(PrelievoIncarico, EtichettaOggettoServiziESpese) {
  // A negative id finds the same document as the positive one. Number 0 drops the "n." part, and
  // an unknown id gives an empty label.
  EXPECT_EQ(EtichettaDocumentoIncarico(dati(), -10), QStringLiteral("Preventivo n. 4 del 03-02-2024"));
  EXPECT_EQ(EtichettaDocumentoIncarico(dati(), 11), QStringLiteral("Preventivo del 03-02-2024"));
  EXPECT_EQ(EtichettaDocumentoIncarico(dati(), 99), QString());

  QVariantMap d;
  PrelevaDaDocumentoIncarico(dati(), &dati(), 10, DestinazionePrelievo::Oggetto, QStringLiteral("GM"), d);
  // Comparing the whole map also proves that the subject target writes no other key.
  EXPECT_EQ(d, (QVariantMap{{QStringLiteral("OGGETTO"), QStringLiteral("Ristrutturazione villino")}}));

  // Other models number the lines' own descriptions and take the services only.
  d.clear();
  PrelevaDaDocumentoIncarico(dati(), &dati(), 10, DestinazionePrelievo::ImportoEDescrizione, QStringLiteral("GM"), d);
  EXPECT_EQ(d.value(QStringLiteral("DESCRIZIONEINCARICO")).toString(), QStringLiteral("1) Rilievo\r\n\r\n2) Progettazione"));
  // 1000 + 500: the stamp's 77 and the flat-rate 150 stay out for this model.
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOONORARIO"), 1500);
  EXPECT_FALSE(d.contains(QStringLiteral("IMPORTOSPESE")));

  // The super-bonus model lists the decree services chosen on a line, with count + 1 fulfilments.
  d.clear();
  PrelevaDaDocumentoIncarico(dati(), &dati(), -10, DestinazionePrelievo::ImportoEDescrizione, QStringLiteral("SP"), d);
  EXPECT_EQ(d.value(QStringLiteral("DESCRIZIONEINCARICO")).toString(),
            QStringLiteral("1) Rilievo\r\n\r\n2) Progetto definitivo (3 adempimenti)\r\n\r\n3) Direzione lavori"));
  // 1500 of services plus 150 of flat-rate expenses.
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOONORARIO"), 1650);
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOPRESTAZIONI"), 1500);
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOSPESE"), 150);
  // The rate is the one stored on the document, not worked out from the amounts: 150 on 1500 would
  // give 10.
  EXPECT_DOUBLE_EQ(num(d, "PERCSPESE"), 15);

  // Expenses that round to 0,00 clear the rate; the amount target leaves the text alone.
  d = {{QStringLiteral("DESCRIZIONEINCARICO"), QStringLiteral("scritto a mano")}};
  PrelevaDaDocumentoIncarico(dati(), &dati(), 11, DestinazionePrelievo::Importo, QStringLiteral("SP"), d);
  EXPECT_EQ(d.value(QStringLiteral("DESCRIZIONEINCARICO")).toString(), QStringLiteral("scritto a mano"));
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOPRESTAZIONI"), 300);
  // Both checks are needed, because value() returns an invalid QVariant for a missing key too. The
  // key must be there with a null value, even though document 11 has a stored rate of 10.
  EXPECT_TRUE(d.contains(QStringLiteral("PERCSPESE")));
  EXPECT_FALSE(d.value(QStringLiteral("PERCSPESE")).isValid());

  // A document that is not found gives an empty text and zero amounts.
  d.clear();
  PrelevaDaDocumentoIncarico(dati(), &dati(), 99, DestinazionePrelievo::ImportoEDescrizione, QStringLiteral("GM"), d);
  EXPECT_EQ(d.value(QStringLiteral("DESCRIZIONEINCARICO")).toString(), QString());
  EXPECT_DOUBLE_EQ(num(d, "IMPORTOONORARIO"), 0);
}

// A TEST_P body runs only for the parameters an instantiation supplies, so the case above depends
// on this line.
QUORLEN_SU_OGNI_MOTORE(PrelievoIncarico);

}  // namespace
}  // namespace prova
