// The creation wizard's routine: what OK writes for each kind of content, the
// back-calculated net, copies of earlier documents, the series of e-invoice clients
// (the dialog itself is walked from the sign-in).
#include "ArchivioParcelle.h"

#include "feenotes/gestione/CreazioneParcella.h"

#include <functional>

using prova::cent;
namespace fn = feenotes;

namespace {

// Creates documents as the wizard's confirmation does and reads back the FATTURE and DETTAGLI rows
// written. A test fills a request, passes it on, and takes from the result the document's id, the
// tariff code and whether a recalculation is due; the calculation itself is left to the caller.
// The same routine fills an existing document when the request names one, and copies an earlier
// one when it names a source. The net worked back from a gross amount and the date of a copy are
// also tried as plain functions.
class CreazioneParcella : public prova::ArchivioParcelle {
 protected:
  // The archive must be set up first. A fatal failure or a skip inside the base SetUp merely
  // returns from it, so both are checked here before the archive is used.
  void SetUp() override {
    ArchivioParcelle::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // A global that the routine depends on: the ANNO and DATA expected below hold for an
    // accounting year of 2020.
    shared::AnnoContabile = 2020;
    // The client that the requests name; its RIFAMM is expected on the lines created for it.
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, RIFAMM) VALUES (50, 'Rossi', 'R1')"));
  }
  // Returns the raw value so that a test can tell NULL from an empty or zero one. The field name
  // cannot be a bound parameter, hence it is built into the statement.
  QVariant di(qint64 d, const char* campo) {
    return valore(QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = ?").arg(db::nomeSql(QString::fromLatin1(campo))), {d});
  }
  int righe(qint64 d) { return valore(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ?"), {d}).toInt(); }
  // Meant for documents with one line: with more, the query does not say which row comes first, so
  // tests check the count beforehand.
  QVariant dellaRiga(qint64 d, const char* campo) {
    return valore(QStringLiteral("SELECT %1 FROM DETTAGLI WHERE PARCELLA = ?").arg(QString::fromLatin1(campo)), {d});
  }
  // The request carries the description of the cassa's VAT code, not the code, so it is looked up
  // in the table instead of being written in the tests.
  QString descrizioneIva(const char* codice) {
    return valore(QStringLiteral("SELECT DESCRIZIONECODICE FROM TABELLAIVA WHERE CODICEIVA = ?"), {QString::fromLatin1(codice)})
        .toString();
  }
  fn::RichiestaCreazione richiesta(int contenuto) {
    fn::RichiestaCreazione r;
    r.tipoDocumento = QStringLiteral("Parcella emessa");
    r.cliente = 50;
    r.sezionale = 1;
    r.contenuto = contenuto;
    return r;
  }
  fn::EsitoCreazione crea(const fn::RichiestaCreazione& r) {
    fn::EsitoCreazione e;
    QString errore;
    // A failure here does not stop the test: the result comes back as it is, and callers that need
    // a document check its id.
    EXPECT_TRUE(fn::CreaDocumento(dati(), r, &e, &errore)) << errore.toStdString();
    return e;
  }
};

}  // namespace

TEST(QuotaRitroso, SommaDelleAliquote) {
  fn::OpzioniDocumento o;
  // -1 stands for a VAT that does not apply, here the one on the contributions.
  EXPECT_DOUBLE_EQ(fn::QuotaRitroso(o, -1, 22), 22.0);
  o.calcolaInps = o.calcolaCassa = true;
  o.aliquotaInps = o.aliquotaCassa = 4;
  // 4, then 4 + 0.16 + 4 = 8.16, then + 22 % of it = 9.9552, then + 22.
  EXPECT_NEAR(fn::QuotaRitroso(o, -1, -1), 8.16, 1e-9);
  EXPECT_NEAR(fn::QuotaRitroso(o, 22, -1), 9.9552, 1e-9);
  EXPECT_NEAR(fn::QuotaRitroso(o, 22, 22), 31.9552, 1e-9);
  // The share is a percentage on top of the net: 1319.55 / 1.319552 = 1000.00.
  EXPECT_EQ(cent(fn::NettoDaLordo(1319.55, 31.9552)), 1000.0);
  // With nothing to take off, the gross amount is the net.
  EXPECT_EQ(fn::NettoDaLordo(50, 0), 50.0);
}

TEST(DataCopia, AnnoContabile) {
  const QDate oggi(2020, 5, 14);
  EXPECT_EQ(fn::DataCopia(QDate(2020, 1, 3), 2020, oggi), QDate(2020, 1, 3));
  // A source from another year does not keep its day and month: the copy takes today's, within the
  // accounting year.
  EXPECT_EQ(fn::DataCopia(QDate(2018, 1, 3), 2020, oggi), QDate(2020, 5, 14));
  // 29 February does not exist in 2021, so the date falls back to the 28th.
  EXPECT_EQ(fn::DataCopia(QDate(2020, 2, 29), 2021, QDate(2020, 2, 29)), QDate(2021, 2, 28));
}

TEST_P(CreazioneParcella, TabellaDeiTipi) {
  struct Caso {
    const char* nome;
    std::function<void(fn::RichiestaCreazione&)> prepara;
    int righe;
    int tipoRiga;        // DETTAGLI.TIPO of the one line
    double importo;      // its COMPENSONETTO
    // -1 when the content involves no tariff; otherwise the code handed back to the caller.
    int tariffa;         // nTipoTariffa
    bool ricalcola;
  };
  const std::vector<Caso> casi = {
      {"vuota", [](auto& r) { r.contenuto = fn::ContenutoWizard::Vuota; }, 1, 0, 0, -1, false},
      {"da tariffario: nessuna riga, il codice",
       [](auto& r) {
         // A tariff document starts without lines: the routine returns the code and does not ask
         // for a recalculation.
         r.contenuto = fn::ContenutoWizard::DaTariffario;
         r.tariffa = 6;
       },
       0, 0, 0, 6, false},
      {"D.M. 140/2012", [](auto& r) { r.contenuto = fn::ContenutoWizard::DM1402012; }, 1, 9, 0, 9, true},
      {"D.M. 143/2013", [](auto& r) { r.contenuto = fn::ContenutoWizard::DM1432013; }, 1, 10, 0, 10, true},
      {"D.M. 17/06/2016", [](auto& r) { r.contenuto = fn::ContenutoWizard::DM17062016; }, 1, 11, 0, 11, true},
      {"importo 122,00 al 22 % senza opzioni",
       [](auto& r) {
         r.contenuto = fn::ContenutoWizard::ImportoCalcolato;
         // With VAT at 22 % and no other option, 122 / 1.22 = 100 becomes the net of the single
         // line.
         r.totale = 122;
       },
       1, 0, 100, -1, true},
      {"importo 0",
       [](auto& r) {
         r.contenuto = fn::ContenutoWizard::ImportoCalcolato;
         // A zero amount still creates its line, at 0, and still asks for the recalculation.
         r.totale = 0;
       },
       1, 0, 0, -1, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    fn::RichiestaCreazione r = richiesta(0);
    c.prepara(r);
    const fn::EsitoCreazione e = crea(r);
    ASSERT_GT(e.documento, 0);
    EXPECT_EQ(e.tipoTariffa, c.tariffa);
    EXPECT_EQ(e.ricalcola, c.ricalcola);
    // A new document has no number yet; 0 stands for that.
    EXPECT_EQ(di(e.documento, "NUMDOCUMENTO").toInt(), 0);
    EXPECT_EQ(di(e.documento, "ANNO").toInt(), 2020);
    ASSERT_EQ(righe(e.documento), c.righe);
    // Without a line the field checks below would read empty values.
    if (c.righe == 0) continue;
    EXPECT_EQ(dellaRiga(e.documento, "TIPO").toInt(), c.tipoRiga);
    EXPECT_EQ(cent(dellaRiga(e.documento, "COMPENSONETTO").toDouble()), c.importo);
    EXPECT_EQ(dellaRiga(e.documento, "DESCRIZIONE").toString(), QStringLiteral("Nuova specifica"));
    EXPECT_EQ(dellaRiga(e.documento, "CODICEIVA").toString(), QStringLiteral("22"));
    EXPECT_EQ(dellaRiga(e.documento, "RIFAMM").toString(), QStringLiteral("R1"));
  }
}

TEST_P(CreazioneParcella, RitrosoConContributiERitenuta) {
  fn::RichiestaCreazione r = richiesta(fn::ContenutoWizard::ImportoCalcolato);
  r.totale = 1319.55;
  // The withholding is switched on too, to show that it does not enter the back-calculation: it
  // changes what is paid, not the document's total.
  r.opzioni.calcolaInps = r.opzioni.calcolaCassa = r.opzioni.calcolaRitenuta = true;
  r.opzioni.aliquotaInps = r.opzioni.aliquotaCassa = 4;
  r.opzioni.aliquotaRitenuta = 20;
  r.opzioni.descrizioneIvaCassa = descrizioneIva("22");
  const fn::EsitoCreazione e = crea(r);
  ASSERT_EQ(righe(e.documento), 1);
  EXPECT_EQ(cent(dellaRiga(e.documento, "COMPENSONETTO").toDouble()), 1000.0);
  // The description given in the request has been turned back into its code.
  EXPECT_EQ(di(e.documento, "ALIQUOTAIVACASSA").toString(), QStringLiteral("22"));
  // The round trip: from the net of 1000 the calculation must reach the 1319.55 we started from,
  // and 1319.55 - 208 = 1111.55 to pay.
  ASSERT_TRUE(calcola(e.documento));
  EXPECT_EQ(cent(campo(e.documento, "TOTALEDOCUMENTO")), 1319.55);
  EXPECT_EQ(cent(campo(e.documento, "NETTOAPAGARE")), 1111.55);
}

TEST_P(CreazioneParcella, RiempimentoDiUnDocumentoNumerato) {
  const qint64 d = documento();
  // Number and type are set to values that the request does not have, so that an overwrite would
  // show.
  imposta(d, {{"NUMDOCUMENTO", 7}, {"CODICECLIENTE", 50}, {"TIPODOCUMENTO", QStringLiteral("Nota di credito a cliente")}});
  riga(d, 10, "22");
  riga(d, 20, "22");
  fn::RichiestaCreazione r = richiesta(fn::ContenutoWizard::ImportoCalcolato);
  // Naming a document switches the routine from creating to filling.
  r.documento = d;
  r.totale = 244;
  r.opzioni.splitPayment = true;
  const fn::EsitoCreazione e = crea(r);
  EXPECT_EQ(e.documento, d);
  EXPECT_EQ(di(d, "NUMDOCUMENTO").toInt(), 7);
  EXPECT_EQ(di(d, "TIPODOCUMENTO").toString(), QStringLiteral("Nota di credito a cliente"));
  // The two lines already there are replaced, not added to; 244 / 1.22 = 200 is the net of the one
  // left.
  ASSERT_EQ(righe(d), 1);
  EXPECT_EQ(cent(dellaRiga(d, "COMPENSONETTO").toDouble()), 200.0);
  EXPECT_TRUE(di(d, "SPLITPAYMENT").toBool());
  EXPECT_TRUE(di(d, "ANNOTAZIONI").toString().contains(QStringLiteral("art. 17 ter del D.P.R. 633/1972")));
}

TEST_P(CreazioneParcella, CopiaDiUnAvvisoDiUnAltroAnno) {
  const qint64 avviso = documento(QDate(2018, 3, 2), "Avviso di parcella");
  imposta(avviso, {{"STAMPATA", true}, {"SCADENZA", QDate(2018, 4, 1)}, {"OGGETTO", QStringLiteral("Rilievo")}});
  const qint64 principale = riga(avviso, 100, "22");
  const qint64 sorella = riga(avviso, 5, "22", 1, 1);
  // Links the second line to the first by id, so that the copy has a link to carry over.
  esegui(QStringLiteral("UPDATE DETTAGLI SET IDSPECIFICASORELLA = ? WHERE IDUNICO = ?"), {principale, sorella});
  fn::RichiestaCreazione r = richiesta(fn::ContenutoWizard::DaAvviso);
  r.origine = avviso;
  const fn::EsitoCreazione e = crea(r);
  ASSERT_GT(e.documento, 0);
  EXPECT_TRUE(e.ricalcola);
  EXPECT_EQ(di(e.documento, "TIPODOCUMENTO").toString(), QStringLiteral("Parcella emessa"));
  // The source is of 2018, outside the accounting year, so its 2 March is not kept.
  EXPECT_EQ(di(e.documento, "DATA").toDate(), QDate(2020, 5, 14));
  EXPECT_EQ(di(e.documento, "ANNO").toInt(), 2020);
  EXPECT_EQ(di(e.documento, "OGGETTO").toString(), QStringLiteral("Rilievo"));
  EXPECT_EQ(di(e.documento, "CODICECLIENTE").toInt(), 50);
  // The printed mark belongs to the source and is not copied.
  EXPECT_FALSE(di(e.documento, "STAMPATA").toBool());
  // The advice note is no longer pending; its due date is emptied, not the zero date.
  EXPECT_FALSE(di(avviso, "STAMPATA").toBool());
  EXPECT_TRUE(di(avviso, "SCADENZA").isNull());
  ASSERT_EQ(righe(e.documento), 2);
  const qint64 copiaSorella =
      valore(QStringLiteral("SELECT IDUNICO FROM DETTAGLI WHERE PARCELLA = ? AND TEMPN1 = 1"), {e.documento}).toLongLong();
  const qint64 copiaPrincipale =
      valore(QStringLiteral("SELECT IDUNICO FROM DETTAGLI WHERE PARCELLA = ? AND TEMPN1 = 0"), {e.documento}).toLongLong();
  // The link must point to the new main line. Copied as it stands, it would still lead to the
  // advice note's.
  EXPECT_EQ(valore(QStringLiteral("SELECT IDSPECIFICASORELLA FROM DETTAGLI WHERE IDUNICO = ?"), {copiaSorella}).toLongLong(),
            copiaPrincipale);
  // A source of the accounting year keeps its date; a missing source writes nothing.
  const qint64 preventivo = documento(QDate(2020, 1, 9), "Preventivo");
  r.contenuto = fn::ContenutoWizard::DaPreventivo;
  r.origine = preventivo;
  // The request is reused with another content and source, and 9 January 2020 is kept because it
  // lies in the accounting year.
  EXPECT_EQ(di(crea(r).documento, "DATA").toDate(), QDate(2020, 1, 9));
  r.origine = avviso;  // not a quote
  const int prima = valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt();
  // A source of the wrong type is not an error: the call succeeds, returns document 0 and leaves
  // the number of documents unchanged.
  EXPECT_EQ(crea(r).documento, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt(), prima);
}

TEST_P(CreazioneParcella, SezionaleDeiClientiFatturaElettronica) {
  esegui(QStringLiteral("UPDATE SOGGETTI SET TIPOFATTURAPA = 'PA', CODICEIPA = 'UFABCD' WHERE CODICE = 50"));
  fn::RichiestaCreazione r = richiesta(fn::ContenutoWizard::Vuota);
  r.sezionale = 3;
  fn::EsitoCreazione e = crea(r);
  // The client's type prevails over the series 3 asked for.
  EXPECT_EQ(di(e.documento, "SEZIONALE").toInt(), 2);
  // A private client never gets series 2.
  esegui(QStringLiteral("UPDATE SOGGETTI SET TIPOFATTURAPA = 'PR', CODICEIPA = NULL, CODICEIPAPRIVATI = '0000000' "
                        "WHERE CODICE = 50"));
  // Series 2 is asked for on purpose, to show that it is refused and not merely never chosen.
  r.sezionale = 2;
  e = crea(r);
  EXPECT_NE(di(e.documento, "SEZIONALE").toInt(), 2);
  // The series reaches an advice note too, only above 1.
  esegui(QStringLiteral("UPDATE SOGGETTI SET TIPOFATTURAPA = 'PA', CODICEIPA = 'UFABCD' WHERE CODICE = 50"));
  r.tipoDocumento = QStringLiteral("Avviso di parcella");
  // The request has no series above 1 here, yet the advice note gets 2 from the client.
  r.sezionale = 0;
  e = crea(r);
  EXPECT_EQ(di(e.documento, "SEZIONALE").toInt(), 2);
}

QUORLEN_SU_OGNI_MOTORE(CreazioneParcella);
