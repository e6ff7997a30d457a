// The 2016 communication's work tables filled from a studio's archive on each
// engine, the figures worked out by hand from the documents written here.
#include "ArchivioContabile.h"

#include "platform/db/Session.h"
#include "taxfiles/LavoroNSP00.h"

namespace {

using taxfiles::RigaNSP00;

// Writes counterparties and documents into the archive, has the work tables built from them and
// compares their rows with literal strings. The order matters: CreaTabelleLavoroNSP00 makes the
// tables, CostruisciOperazioni fills them from the documents, and righe reads one back as one
// string per row, its fields joined by a blank. The last steps make the tables anew, expect the
// totals empty, then remove them.
class LavoroNSP00 : public prova::ArchivioContabile {
 public:
  qint64 controparte(const char* cognome, const char* natura, const char* piva, const char* codfis,
                     const char* psedeleg = "") {
    const qint64 id = soggetto(cognome, "", "SI", "SI");
    // The tax data are set by an update keyed on the code soggetto has just returned. City and
    // street are the same for everyone, so whether a city shows in the totals depends on the other
    // fields.
    esegui(QStringLiteral("UPDATE SOGGETTI SET NATURA = ?, PIVA = ?, CODFIS = ?, PSEDELEG = ?, LSEDELEG = ?, ISEDELEG = ? "
                          "WHERE CODICE = ?"),
           QVariantList{QString::fromLatin1(natura), QString::fromLatin1(piva), QString::fromLatin1(codfis),
                        QString::fromLatin1(psedeleg), QStringLiteral("Wien"), QStringLiteral("Ring 1"), id});
    return id;
  }
  qint64 doc(qint64 sogg, const char* tipo, const QDate& data, double imponibile, double iva, const char* spesometro = "",
             const QDate& dataFornitore = {}) {
    const qint64 id = documentoContabile(tipo, data, sogg, {{"IMPONIBILE-IVA", imponibile}, {"TOTALEIVA", iva}}, {});
    // Without a supplier's date the document takes its own date for both, so the last argument is
    // passed only where the two must differ. The number is 9 for every document.
    imposta(id, {{"NUMDOCUMENTO", 9}, {"DATAFATTURAPASSIVA", dataFornitore.isValid() ? dataFornitore : data}});
    // An empty argument leaves SPESOMETRO as the document was created, instead of writing an empty
    // value over it.
    if (*spesometro) imposta(id, {{"SPESOMETRO", QString::fromLatin1(spesometro)}});
    return id;
  }
  QStringList righe(const QString& tabella, const QStringList& campi) {
    QVector<RigaNSP00> l;
    QString e;
    EXPECT_TRUE(taxfiles::LeggiRigheNSP00(dati(), tabella, &l, &e)) << e.toStdString();
    QStringList r;
    for (const RigaNSP00& x : l) {
      QStringList v;
      for (const QString& c : campi) {
        const QVariant val = x.value(c);
        // A null prints as nothing and a zero as 0, so consecutive blanks in an expected row stand
        // for empty fields. Dates print without their year.
        v << (val.isNull() ? QString()
              : val.typeId() == QMetaType::QDate ? val.toDate().toString(QStringLiteral("dd/MM"))
                                                 : val.toString());
      }
      r << v.join(QLatin1Char(' '));
    }
    return r;
  }
};

TEST_P(LavoroNSP00, OperazioniDellAnno2016) {
  const qint64 alfa = controparte("Alfa", "PERSONA FISICA", "", "LFAMRA60A01H501X");
  const qint64 fornitore2 = controparte("Beta", "PERSONA GIURIDICA", "01234567890", "01234567899");
  const qint64 estero = controparte("Gamma", "PERSONA GIURIDICA", "", "", "EE");
  doc(alfa, "Parcella emessa", QDate(2016, 2, 1), 500, 110);
  doc(alfa, "Parcella emessa", QDate(2016, 3, 1), 500, 110);
  doc(alfa, "Nota di credito a cliente", QDate(2016, 4, 1), 100, 22);
  doc(alfa, "Parcella emessa", QDate(2016, 5, 1), 9000, 1980, "1");  // excluded
  doc(alfa, "Parcella emessa", QDate(2015, 5, 1), 9000, 1980);       // another year
  doc(controparte("Delta", "PERSONA FISICA", "", "DLTMRA60A01H501X"), "Parcella emessa", QDate(2016, 6, 1), 0, 0);  // nothing to say
  doc(fornitore2, "Fattura passiva", QDate(2016, 5, 10), 200, 44, "", QDate(2016, 5, 2));
  // Amounts below one: both 0.5 and 0.11 are expected as 1, which rounding to the nearest unit
  // would not give for 0.11.
  doc(estero, "Parcella emessa", QDate(2016, 7, 1), 0.5, 0.11);
  // The value 2 does not leave a document out as 1 does: this purchase is expected in both tables.
  doc(estero, "Fattura passiva", QDate(2016, 8, 1), 300, 0, "2", QDate(2016, 7, 20));
  QString e;
  ASSERT_TRUE(taxfiles::CreaTabelleLavoroNSP00(dati(), &e)) << e.toStdString();
  ASSERT_TRUE(taxfiles::CostruisciOperazioni(dati(), &e)) << e.toStdString();
  // An empty tax code sorts first on one engine and last on the other: the rows, in any order.
  QStringList aggregati = righe(taxfiles::kTabellaAggregati,
                  {"TIPO", "COGNOME", "NATURA", "PIVA", "CODFIS", "NOPEATT", "NOPEPASS", "ATTIVE-TOTOPE", "ATTIVE-TOTIMPOSTA",
                   "ATTIVE-TOTNOTEVAR", "ATTIVE-TOTIMPOSTENOTVAR", "PASSIVE-TOTOPE", "PASSIVE-TOTIMPOSTA", "CITTAESTERO"});
  aggregati.sort();
  // Alfa counts 3 operations, 500 + 500 = 1000 with tax 220, and the credit note's 100 and 22 stay
  // in columns of their own instead of being subtracted. Beta has both codes, yet only the VAT
  // number is kept here.
  EXPECT_EQ(aggregati, (QStringList{"1 Alfa F  LFAMRA60A01H501X 3  1000 220 100 22   ",
                                    "1 Beta G 01234567890   1     200 44 Wien", "3 Gamma G   1 1 1 1   300 0 Wien"}));
  // One row per document, compared in the order read. Both of Gamma's documents have type 6, sale
  // and purchase alike. Purchases show no number, and their document date is the supplier's: 02/05
  // against 10/05 for the registration.
  EXPECT_EQ(righe(taxfiles::kTabellaAnalitici, {"TIPO", "COGNOME", "PIVA", "CODFIS", "NUMDOC", "DATADOC", "DATAREG", "IMPORTO",
                                                "IMPOSTA", "IDSOGGETTO"}),
            (QStringList{QStringLiteral("1 Alfa  LFAMRA60A01H501X 9 01/02 01/02 500 110 %1").arg(alfa),
                         QStringLiteral("1 Alfa  LFAMRA60A01H501X 9 01/03 01/03 500 110 %1").arg(alfa),
                         QStringLiteral("2 Beta 01234567890 01234567899  02/05 10/05 200 44 %1").arg(fornitore2),
                         QStringLiteral("3 Alfa  LFAMRA60A01H501X 9 01/04 01/04 100 22 %1").arg(alfa),
                         QStringLiteral("6 Gamma    20/07 01/08 300 0 %1").arg(estero),
                         QStringLiteral("6 Gamma   9 01/07 01/07 1 1 %1").arg(estero)}));
  // The frontispiece's first row; opening again starts from empty tables.
  EXPECT_EQ(righe(taxfiles::kTabellaAnagraficaNSP00, {"ANNO", "TIPOLOGIA", "COMUNICAZIONE-CARICA"}), QStringList{"2016 O 01"});
  ASSERT_TRUE(taxfiles::CreaTabelleLavoroNSP00(dati(), &e)) << e.toStdString();
  EXPECT_TRUE(righe(taxfiles::kTabellaAggregati, {"TIPO"}).isEmpty());
  taxfiles::EliminaTabelleLavoroNSP00(dati());
  EXPECT_FALSE(dati().memoryTableExists(taxfiles::kTabellaAggregati));
}

QUORLEN_SU_OGNI_MOTORE(LavoroNSP00);

}  // namespace
