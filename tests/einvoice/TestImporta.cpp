// The import of received e-invoices: a drop of several files reaches the purchase
// editor once per document through the accounting's registered entry, with the
// supplier, the document and its lines in the work tables; other files are
// ignored, faulty ones told, and nothing happens without the accounting right.

#include "einvoice/ArchivioFatture.h"
#include "einvoice/ImportaFattureRicevute.h"
#include "shared/servizi/ServiziContabilita.h"
#include "shared/servizi/ServiziPagineContabili.h"

#include <QFile>

namespace {

using shared::RisponditoreMessaggi;

const QString kEsempi = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples");

struct Visto {
  qint64 codice = 0;
  QString numero;
  int righe = 0;
  QString fornitore;
  QString file;
};

class Importa : public prova::ArchivioConServizi {
 protected:
  void SetUp() override {
    ArchivioConServizi::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // A signed-in user with every right.
    inserisci("SOGGETTI", {{"CODICE", 900}, {"COGNOME-RAGSOC", "Operatore"}, {"PERMESSI", QString(20, QLatin1Char('7'))}});
    main->TableUTENTECORRENTE.setSession(&dati());
    main->TableUTENTECORRENTE.setTableName(QStringLiteral("SOGGETTI"));
    ASSERT_TRUE(main->TableUTENTECORRENTE.open());
    ASSERT_TRUE(main->TableUTENTECORRENTE.locate(QStringLiteral("CODICE"), {900}));
    shared::ServiziAree::fattureRicevute().dettaglioFatturaPassivaDaXML = [this](const shared::FatturaRicevuta& f) -> qint64 {
      Visto v;
      v.file = QFileInfo(f.fileXml).fileName();
      db::Query q(&dati());
      q.setSql(QStringLiteral("SELECT CODICECLIENTE, NUMEROFATTURAPASSIVA FROM ") + dati().memoryTableSql(f.tabellaFatture) +
               QStringLiteral(" WHERE IDUNICO = ?"));
      q.addBind(f.documento);
      if (q.open() && !q.eof()) {
        v.codice = q.value(0).toLongLong();
        v.numero = q.value(1).toString().trimmed();
      }
      v.righe = db::scalar(dati(), QStringLiteral("SELECT COUNT(*) FROM ") + dati().memoryTableSql(f.tabellaDettagli) +
                                       QStringLiteral(" WHERE PARCELLA = ?"), {f.documento}).toInt();
      const qint64 riga = v.codice < 0 ? -v.codice : 0;
      if (riga > 0)
        v.fornitore = db::scalar(dati(), QStringLiteral("SELECT PIVA FROM ") + dati().memoryTableSql(f.tabellaSoggetti) +
                                             QStringLiteral(" WHERE CODICE = ?"), {riga}).toString().trimmed();
      visti.append(v);
      return 100 + visti.size();
    };
  }
  void TearDown() override {
    shared::ServiziAree::fattureRicevute().dettaglioFatturaPassivaDaXML = {};
    ArchivioConServizi::TearDown();
  }
  QString copia(const QString& esempio, const QString& nome) {
    const QString p = file.filePath(nome);
    QFile::copy(kEsempi + u'/' + esempio, p);
    return p;
  }
  QList<Visto> visti;
};

TEST_P(Importa, TrascinamentoDiPiuFile) {
  // FPA03 has two bodies; FPR01's supplier is already in the archive; the PDF is ignored.
  inserisci("SOGGETTI", {{"CODICE", 700}, {"COGNOME-RAGSOC", "Fornitore noto"}, {"PIVA", "01234567890"}, {"FORNITORI", "SI"}});
  const QString pdf = file.filePath(QStringLiteral("nota.pdf"));
  QFile(pdf).open(QIODevice::WriteOnly);
  const QStringList trascinati{copia(QStringLiteral("IT01234567890_FPA03.xml"), QStringLiteral("LOTTO.XML")), pdf,
                               copia(QStringLiteral("IT01234567890_FPR01.xml"), QStringLiteral("singola.xml"))};
  EXPECT_EQ(einvoice::FileImportabili(trascinati).size(), 2);
  EXPECT_EQ(shared::ServiziAree::pagineContabili().importaFatturaElettronica(nullptr, trascinati), 103);
  ASSERT_EQ(visti.size(), 3);
  EXPECT_EQ(visti[0].file, QStringLiteral("LOTTO.XML"));
  EXPECT_EQ(visti[1].file, QStringLiteral("LOTTO.XML"));
  EXPECT_EQ(visti[2].file, QStringLiteral("singola.xml"));
  for (const Visto& v : visti) EXPECT_EQ(v.codice, 700) << v.file.toStdString();
  EXPECT_NE(visti[0].numero, visti[1].numero);
  EXPECT_GT(visti[0].righe, 0);
  // The work tables are gone once the import ends.
  for (const char* t : {einvoice::TabellaFornitoreXml, einvoice::TabellaDocumentoXml, einvoice::TabellaRigheXml})
    EXPECT_FALSE(dati().memoryTableExists(QString::fromLatin1(t))) << t;
}

TEST_P(Importa, FornitoreNuovoFileDifettosiESenzaDiritto) {
  const QString buono = copia(QStringLiteral("IT01234567890_FPR01.xml"), QStringLiteral("a.xml"));
  const QString rotto = file.filePath(QStringLiteral("rotto.xml"));
  {
    QFile f(rotto);
    f.open(QIODevice::WriteOnly);
    f.write("<FatturaElettronica><non chiuso>");
  }
  const QString senzaPiva = file.filePath(QStringLiteral("senza.xml"));
  {
    QFile f(senzaPiva);
    f.open(QIODevice::WriteOnly);
    f.write("<?xml version=\"1.0\"?><FatturaElettronica><FatturaElettronicaHeader/></FatturaElettronica>");
  }
  RisponditoreMessaggi::azzera();
  EXPECT_EQ(einvoice::ImportaFattureElettroniche(dati(), {rotto, senzaPiva, buono}), 101);
  // The broken file is told; the one without the supplier's VAT number is skipped silently.
  ASSERT_EQ(RisponditoreMessaggi::testi().size(), 1);
  EXPECT_TRUE(RisponditoreMessaggi::testi().at(0).startsWith(QStringLiteral("Impossibile importare il file rotto.xml")));
  ASSERT_EQ(visti.size(), 1);
  EXPECT_LT(visti[0].codice, 0);  // a supplier still to be made
  EXPECT_EQ(visti[0].fornitore, QStringLiteral("01234567890"));

  // Without the accounting right at level 3 nothing happens.
  esegui(QStringLiteral("UPDATE SOGGETTI SET PERMESSI = ? WHERE CODICE = 900"), {QString(20, QLatin1Char('1'))});
  main->TableUTENTECORRENTE.refresh();
  visti.clear();
  EXPECT_EQ(einvoice::ImportaFattureElettroniche(dati(), {buono}), 0);
  EXPECT_TRUE(visti.isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(Importa);

}  // namespace
