// Received e-invoices registered through the cash book as the program runs it: the
// page reads the file, the purchase editor opens on the work tables, asks its one-shot
// questions and registers the document. The official samples and small constructed
// files; the rows written are checked against the files' own figures.
#include "ArchivioContabile.h"

#include "accounting/editori/DettaglioFatturaPassivaForm.h"
#include "accounting/pagine/FatturaElettronicaRicevuta.h"
#include "accounting/pagine/PrimaNotaForm.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziPagineContabili.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/DialogoModale.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace accounting;
using accounting::pagine::PrimaNotaForm;
using prova::cent;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

const QString kEsempi = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples/");

// A received invoice of Studio Gamma Srl (VAT 99988877766) to the buyer given, with
// the summaries and the printed total given.
QByteArray ricevuta(const char* committente, const QString& riepiloghi, const char* totale) {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<p:FatturaElettronica versione=\"FPR12\" xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">"
             "<FatturaElettronicaHeader><CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese>"
             "<IdCodice>99988877766</IdCodice></IdFiscaleIVA><Anagrafica><Denominazione>Studio Gamma Srl</Denominazione>"
             "</Anagrafica></DatiAnagrafici></CedentePrestatore><CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA>"
             "<IdPaese>IT</IdPaese><IdCodice>%1</IdCodice></IdFiscaleIVA></DatiAnagrafici></CessionarioCommittente>"
             "</FatturaElettronicaHeader><FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento>"
             "<TipoDocumento>TD01</TipoDocumento><Divisa>EUR</Divisa><Data>2020-03-15</Data><Numero>G-8</Numero>"
             "<ImportoTotaleDocumento>%3</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>"
             "<DatiBeniServizi>%2</DatiBeniServizi></FatturaElettronicaBody></p:FatturaElettronica>")
      .arg(QLatin1String(committente), riepiloghi, QLatin1String(totale))
      .toUtf8();
}

QString sommaRiepilogo(const char* natura, const char* base, const char* imposta) {
  return QStringLiteral("<DatiRiepilogo><AliquotaIVA>%1</AliquotaIVA>%2<ImponibileImporto>%3</ImponibileImporto>"
                        "<Imposta>%4</Imposta></DatiRiepilogo>")
      .arg(*natura ? QStringLiteral("0.00") : QStringLiteral("22.00"),
           *natura ? QStringLiteral("<Natura>%1</Natura>").arg(QLatin1String(natura)) : QString(), QLatin1String(base),
           QLatin1String(imposta));
}

const QString kDomandaPiva = QStringLiteral(
    "La partita IVA a cui è intestata la fattura è differente da quella indicata nelle impostazioni generali del "
    "programma.\n\nPartita IVA committente: %1\nPartita IVA impostazioni: 11111111111\n\nContinuare?");

class FatturaRicevutaEditori : public prova::ArchivioContabile {
 protected:
  void SetUp() override {
    ArchivioContabile::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    parametri(true, false);
    if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0)
      esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('STUDIO')"));
    esegui(QStringLiteral("UPDATE INTESTAZIONE SET PIVA = '11111111111'"));
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    pagine::EliminaTabelleFatturaXml(dati());
    shared::ServiziAree::pagineContabili() = {};
    shared::ServiziAree::fattureRicevute().confrontaDatiFatturaXML = nullptr;
    ArchivioContabile::TearDown();
  }

 public:
  QString scrivi(const char* nome, const QByteArray& testo) { return prova::scriviFile(cartella, nome, testo); }
  // Imports a file through the page, answering the editor's questions as given; once
  // `domande` questions were asked and the editor is still open, `azione` works it.
  void importa(PrimaNotaForm& pagina, const QString& xml, QList<Pulsante> risposte, int domande,
               std::function<void(DettaglioFatturaPassivaForm*)> azione) {
    importaCon([&] { pagina.importaFatture({xml}); }, risposte, domande, std::move(azione));
  }
  void importaCon(const std::function<void()>& avvia, QList<Pulsante> risposte, int domande,
                  std::function<void(DettaglioFatturaPassivaForm*)> azione) {
    RisponditoreMessaggi::azzera();
    for (Pulsante p : risposte) RisponditoreMessaggi::accodaRisposta(p);
    QObject guardia;
    auto* t = new QTimer(&guardia);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, domande, azione] {
      auto* f = qobject_cast<DettaglioFatturaPassivaForm*>(QApplication::activeModalWidget());
      if (!f || !f->isVisible() || RisponditoreMessaggi::testi().size() < domande) return;
      t->stop();
      azione(f);
    });
    t->start();
    avvia();
  }
  int soggetti() { return valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(); }
  int documenti() { return valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE")).toInt(); }
  QTemporaryDir cartella;
};

// FPR02: a supplier new to the archive, taxable 27.00 and VAT 5.95 (two lines at 22 %),
// no printed total, no VAT number of the buyer.
TEST_P(FatturaRicevutaEditori, CampioneUfficialeRegistratoInPrimaNota) {
  PrimaNotaForm pagina;
  ASSERT_TRUE(pagina.carica());
  const int prima = soggetti();
  bool visto = false;
  importa(pagina, kEsempi + QStringLiteral("IT01234567890_FPR02.xml"), {Pulsante::Yes, Pulsante::Yes}, 2,
          [&](DettaglioFatturaPassivaForm* f) {
            visto = true;
            EXPECT_EQ(f->objectName(), QStringLiteral("DettaglioFatturaPassivaPrimaNotaForm"));
            EXPECT_EQ(f->SpinEditIMPONIBILEIVA->value(), 27);
            EXPECT_EQ(f->SpinEditTOTALEIVA->value(), 5.95);
            EXPECT_EQ(f->SpinEditTOTALEIVAINDETRAIBILE->value(), 0);
            EXPECT_EQ(f->TextEditTOTALEDOCUMENTO->text(), QStringLiteral("32,95"));
            EXPECT_EQ(f->TextEditNUMEROFATTURAPASSIVA->text(), QStringLiteral("123"));
            EXPECT_TRUE(f->ButtonEditINTESTAZIONE->text().contains(QStringLiteral("SOCIETA' ALPHA SRL")));
            EXPECT_TRUE(f->ButtonVISUALIZZAXML->isVisible());
            EXPECT_FALSE(f->ButtonSELEZIONAFORNITORE->isVisible());
            prova::fotografa(*f, QStringLiteral("fattura-ricevuta-prima-nota"));
            // The first "Registra" appends the supplier, which stays when the payment is cancelled.
            testsupport::quandoAperto([](QDialog* d) { d->reject(); });
            QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
            EXPECT_EQ(soggetti(), prima + 1);
            EXPECT_EQ(documenti(), 0);
            EXPECT_TRUE(f->isVisible());
            testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click(); });
            QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
          });
  ASSERT_TRUE(visto);
  ASSERT_GE(RisponditoreMessaggi::testi().size(), 2);
  EXPECT_EQ(RisponditoreMessaggi::testi().at(0), kDomandaPiva.arg(QString()));
  EXPECT_EQ(RisponditoreMessaggi::testi().at(1),
            QStringLiteral("L'importo totale della fattura è differente da quello calcolato da ") + shared::TitoloProgramma +
                QStringLiteral(".\n\nImporto fattura: \nImporto calcolato: 32,95\n\nContinuare?"));
  ASSERT_EQ(documenti(), 1);
  const qint64 id = valore(QStringLiteral("SELECT IDUNICO FROM FATTURE")).toLongLong();
  EXPECT_EQ(valore(QStringLiteral("SELECT NUMEROFATTURAPASSIVA FROM FATTURE")).toString(), QStringLiteral("123"));
  EXPECT_EQ(valore(QStringLiteral("SELECT DATAFATTURAPASSIVA FROM FATTURE")).toDate(), QDate(2014, 12, 18));
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPODOCUMENTO FROM FATTURE")).toString(), QStringLiteral("Fattura passiva"));
  EXPECT_EQ(cent(campo(id, "IMPONIBILE_IVA")), 27);
  EXPECT_EQ(cent(campo(id, "TOTALEIVA")), 5.95);
  EXPECT_EQ(cent(campo(id, "TOTALEDOCUMENTO")), 32.95);
  EXPECT_EQ(cent(campo(id, "SALDO")), 0);
  // On the supplier appended once, with its counter.
  const qint64 codice = valore(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE")).toLongLong();
  EXPECT_EQ(valore(QStringLiteral("SELECT PIVA FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString(),
            QStringLiteral("01234567890"));
  EXPECT_FALSE(valore(QStringLiteral("SELECT CODICEUTENTE FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString().isEmpty());
  EXPECT_EQ(soggetti(), prima + 1);
  EXPECT_EQ(cent(campo(id, "TOTALEIVADETRAIBILE")), 5.95);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SUM(IMPORTOIVA) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {id}).toDouble()),
            5.95);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SUM(IMPORTOIVADETRAIBILE) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {id})
                     .toDouble()),
            5.95);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT CASSA FROM PRIMANOTA WHERE IDFATTURA = ?"), {id}).toDouble()), -32.95);
  // The page shows the purchases on the registered document.
  EXPECT_EQ(pagina.PageControl->currentIndex(), 2);
  EXPECT_EQ(pagina.TableFATTUREPASSIVE.value(QStringLiteral("IDUNICO")).toLongLong(), id);
  EXPECT_FALSE(dati().memoryTableExists(QLatin1String(pagine::TabellaFatturaXml)));
  pagina.FormDestroy();
}

// A supplier the archive knows: its data are compared with the file's, on the work
// row of this file, and no subject is appended.
TEST_P(FatturaRicevutaEditori, FornitoreNotoConfrontato) {
  esegui(QStringLiteral("UPDATE SOGGETTI SET PIVA = '01234567890' WHERE CODICE = ?"), {fornitore});
  QStringList confronti;
  shared::ServiziAree::fattureRicevute().confrontaDatiFatturaXML = [&](qint64 codice, const QString& tabella, qint64 riga) {
    confronti.append(QStringLiteral("%1 %2").arg(codice == fornitore ? QStringLiteral("fornitore") : QString::number(codice),
                                                 valore(QStringLiteral("SELECT PIVA FROM MEMORY.%1 WHERE CODICE = ?").arg(tabella),
                                                        {riga})
                                                     .toString()));
  };
  PrimaNotaForm pagina;
  ASSERT_TRUE(pagina.carica());
  const int prima = soggetti();
  importa(pagina, kEsempi + QStringLiteral("IT01234567890_FPA01.xml"), {Pulsante::Yes, Pulsante::Yes}, 2,
          [](DettaglioFatturaPassivaForm* f) {
            EXPECT_TRUE(f->ButtonEditINTESTAZIONE->text().contains(QStringLiteral("BIANCHI SRL")));
            testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click(); });
            QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
          });
  EXPECT_EQ(confronti, QStringList{QStringLiteral("fornitore 01234567890")});
  EXPECT_EQ(soggetti(), prima);
  ASSERT_EQ(documenti(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE")).toLongLong(), fornitore);
  // 5.00 at 22 %: 1.10 of VAT, 6.10 paid.
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT TOTALEDOCUMENTO FROM FATTURE")).toDouble()), 6.10);
  pagina.FormDestroy();
}

TEST_P(FatturaRicevutaEditori, DomandeDellaFatturaRicevuta) {
  const QString giusta = scrivi("giusta.xml", ricevuta("11111111111", sommaRiepilogo("", "200.00", "44.00") +
                                                                           sommaRiepilogo("N4", "100.00", "0.00"), "344.00"));
  const QString sbagliata = scrivi("sbagliata.xml", ricevuta("11111111111", sommaRiepilogo("", "200.00", "44.00"), "344.00"));
  const QString altroStudio = scrivi("altro.xml", ricevuta("22222222222", sommaRiepilogo("", "200.00", "44.00"), "244.00"));
  const struct {
    const char* nome;
    QString file;
    QList<Pulsante> risposte;
    QStringList domande;  // their beginnings
    bool aperto;          // the editor still open after them
  } casi[] = {
      {"tutto in ordine", giusta, {}, {}, true},
      {"totale diverso, No", sbagliata, {Pulsante::No}, {"L'importo totale della fattura è differente"}, false},
      {"totale diverso, Sì", sbagliata, {Pulsante::Yes}, {"L'importo totale della fattura è differente"}, true},
      {"altro committente, No", altroStudio, {Pulsante::No}, {"La partita IVA a cui è intestata la fattura"}, false},
      {"campione senza committente, No", kEsempi + QStringLiteral("IT01234567890_FPA01.xml"), {Pulsante::No},
       {"La partita IVA a cui è intestata la fattura"}, false},
  };
  PrimaNotaForm pagina;
  ASSERT_TRUE(pagina.carica());
  const int prima = soggetti();
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    bool aperto = false;
    importa(pagina, c.file, c.risposte, c.domande.size(), [&](DettaglioFatturaPassivaForm* f) {
      aperto = true;
      if (!c.aperto) f->reject();  // not expected open: closed, so the test goes on
      else QTest::mouseClick(f->ButtonANNULLA, Qt::LeftButton);
    });
    EXPECT_EQ(aperto, c.aperto);
    ASSERT_EQ(RisponditoreMessaggi::testi().size(), c.domande.size());
    for (int i = 0; i < c.domande.size(); ++i) EXPECT_TRUE(RisponditoreMessaggi::testi().at(i).startsWith(c.domande.at(i)));
    // Nothing registered, no supplier appended, when the editor is left or closed by a No.
    EXPECT_EQ(documenti(), 0);
    EXPECT_EQ(soggetti(), prima);
  }
  pagina.FormDestroy();
}

// Files dropped from the file manager on the purchase grid: the XML one is registered.
TEST_P(FatturaRicevutaEditori, TrascinataSullaGrigliaDegliAcquisti) {
  const QString giusta = scrivi("giusta.xml", ricevuta("11111111111", sommaRiepilogo("", "200.00", "44.00") +
                                                                           sommaRiepilogo("N4", "100.00", "0.00"), "344.00"));
  const QString altro = scrivi("nota.txt", "non una fattura");
  PrimaNotaForm pagina;
  ASSERT_TRUE(pagina.carica());
  pagina.resize(1000, 600);
  pagina.show();
  pagina.PageControl->setCurrentIndex(2);
  QWidget* bersaglio = pagina.GridIVAACQUISTI->viewport();
  auto* mime = new QMimeData;
  mime->setUrls({QUrl::fromLocalFile(altro), QUrl::fromLocalFile(giusta)});
  const QPointF punto(bersaglio->width() / 2.0, bersaglio->height() / 2.0);
  QDragEnterEvent entra(punto.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bersaglio, &entra);
  EXPECT_TRUE(entra.isAccepted());
  bool visto = false;
  importaCon(
      [&] {
        QDropEvent lascia(punto, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bersaglio, &lascia);
      },
      {}, 0,
      [&](DettaglioFatturaPassivaForm* f) {
        visto = true;
        EXPECT_EQ(f->TextEditTOTALEDOCUMENTO->text(), QStringLiteral("344,00"));
        EXPECT_EQ(f->SpinEditTOTALEESENTE->value(), 100);
        testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click(); });
        QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
      });
  delete mime;
  ASSERT_TRUE(visto);
  EXPECT_TRUE(RisponditoreMessaggi::testi().isEmpty()) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(documenti(), 1);
  const qint64 id = valore(QStringLiteral("SELECT IDUNICO FROM FATTURE")).toLongLong();
  EXPECT_EQ(cent(campo(id, "TOTALEDOCUMENTO")), 344);
  EXPECT_EQ(cent(campo(id, "TOTALEESENTE")), 100);
  EXPECT_EQ(valore(QStringLiteral("SELECT NUMEROFATTURAPASSIVA FROM FATTURE")).toString(), QStringLiteral("G-8"));
  EXPECT_EQ(pagina.TableFATTUREPASSIVE.value(QStringLiteral("IDUNICO")).toLongLong(), id);
  pagina.FormDestroy();
}

QUORLEN_SU_OGNI_MOTORE(FatturaRicevutaEditori);

}  // namespace
