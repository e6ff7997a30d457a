// Received e-invoices registered as a studio does it on the demonstration archive: the
// purchases register's pop-up "Importa fattura elettronica ..." or files dropped on it
// from the file manager, in the cash book (the toolbar's "Prima nota") or in double
// entry, the file typed into the file dialog, the editor's one-shot questions answered
// on their real boxes, the lines' accounts typed in the grid, "Registra" and its
// payment dialog. The official samples and small
// constructed files addressed to the studio's own VAT number (04812030965, the one the
// demonstration's "Parametri" carry); the rows written are checked against the files'
// own figures.
#include "FatturaRicevutaXml.h"
#include "PercorsoEditoriPassivi.h"

#include "shared/dati/Globali.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using prova::PercorsoEditoriPassivi;
using prova::ricevuta;
using prova::sommaRiepilogo;

const QString kEsempi = QStringLiteral(QUORLEN_SOURCE_DIR "/../shared/data/fatturapa/v1.2.2/examples/");
const QString kPivaStudio = QStringLiteral("04812030965");

const QString kDomandaPiva = QStringLiteral(
    "La partita IVA a cui è intestata la fattura è differente da quella indicata nelle impostazioni generali del "
    "programma.\n\nPartita IVA committente: %1\nPartita IVA impostazioni: 04812030965\n\nContinuare?");

// Two lines of consulting, 150.00 each at 22 % (33.00 of VAT each): taxable 300.00,
// VAT 66.00, 366.00 in all, from the supplier of that VAT number and name.
QByteArray consulenze(const QString& committente, const char* totale, const char* piva, const char* nome) {
  QString corpo;
  for (int i = 1; i <= 2; ++i)
    corpo += QStringLiteral("<DettaglioLinee><NumeroLinea>%1</NumeroLinea><Descrizione>Consulenza %1</Descrizione>"
                            "<Quantita>1.00</Quantita><PrezzoUnitario>150.00</PrezzoUnitario><PrezzoTotale>150.00</PrezzoTotale>"
                            "<AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>")
                 .arg(i);
  return ricevuta(committente, corpo + sommaRiepilogo("", "300.00", "66.00"), totale)
      .replace("99988877766", piva)
      .replace("Studio Gamma Srl", nome);
}

class PercorsoFattureRicevute : public PercorsoEditoriPassivi {
 protected:
  QString scriviFile(const char* nome, const QByteArray& testo) {
    const QString percorso = cartella.filePath(QLatin1String(nome));
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(testo) == testo.size()) << nome;
    return percorso;
  }
  int soggetti() { return valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(); }
  // "Contabilità ordinaria", the toolbar's "Prima nota", its purchases register.
  void registroAcquistiPrimaNota() {
    ASSERT_TRUE(u.clicca(QStringLiteral("Contabilità ordinaria")));
    ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota")));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return valore(QStringLiteral("SELECT PRIMANOTA FROM PARAMETRI")).toBool(); }));
    ASSERT_TRUE(u.clicca(QStringLiteral("Registro I.V.A. acquisti")));
  }
  // The file dialog of the import answered as a person does: the path typed into its
  // name box, Enter.
  void scegliFile(const QString& percorso) {
    u.quandoAppare([this, percorso] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QDir::toNativeSeparators(percorso), false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
  }
  // The editor that opens once the questions said before are answered: `guida` in it.
  void nellEditor(bool* aperto, std::function<void(DettaglioFatturaPassivaForm*)> guida) {
    u.quandoAppare([this, aperto, guida] {
      auto* f = dynamic_cast<DettaglioFatturaPassivaForm*>(u.finestra());
      *aperto = f != nullptr;
      ASSERT_NE(f, nullptr) << u.titolo().toStdString();
      guida(f);
    });
  }
  // The register's pop-up "Importa fattura elettronica ...", with what was said for
  // the windows it opens; true once they all showed and closed.
  bool importa() {
    QAbstractItemView* g = u.griglia(QStringLiteral("Imponibile"));
    if (!g || !g->model() || g->model()->rowCount() == 0) return false;
    return u.menuContestuale(g, g->model()->index(0, 0), {QStringLiteral("Importa fattura elettronica ...")}) &&
           u.attendiRisposte(30000);
  }
  // `file` imported from the register's pop-up, `guida` in the editor it opens, which
  // leaves it registered: the new document's key (0 when none).
  qint64 registrata(const QString& file, const std::function<void(DettaglioFatturaPassivaForm*)>& guida) {
    qint64 id = 0;
    bool aperto = false;
    scegliFile(file);
    nellEditor(&aperto, [&](DettaglioFatturaPassivaForm* f) {
      guida(f);
      id = f->nResult;
    });
    EXPECT_TRUE(importa()) << u.messaggi().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(aperto);
    return id;
  }
  QTemporaryDir cartella;
};

// FPR02: a supplier new to the archive, taxable 27.00 and VAT 5.95 (two lines at 22 %),
// no printed total, no VAT number of the buyer: both questions asked and said "Sì".
TEST_P(PercorsoFattureRicevute, CampioneUfficialeRegistratoInPrimaNota) {
  ASSERT_NO_FATAL_FAILURE(registroAcquistiPrimaNota());
  const int prima = soggetti(), documentiPrima = documenti();
  const qsizetype visti = u.messaggi().size();
  bool aperto = false;
  scegliFile(kEsempi + QStringLiteral("IT01234567890_FPR02.xml"));
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("La partita IVA a cui è intestata la fattura"));
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("L'importo totale della fattura è differente"));
  nellEditor(&aperto, [&](DettaglioFatturaPassivaForm* f) {
    EXPECT_EQ(f->objectName(), QStringLiteral("DettaglioFatturaPassivaPrimaNotaForm"));
    EXPECT_EQ(f->SpinEditIMPONIBILEIVA->value(), 27);
    EXPECT_EQ(f->SpinEditTOTALEIVA->value(), 5.95);
    EXPECT_EQ(f->SpinEditTOTALEIVAINDETRAIBILE->value(), 0);
    EXPECT_EQ(f->TextEditTOTALEDOCUMENTO->text(), QStringLiteral("32,95"));
    EXPECT_EQ(f->TextEditNUMEROFATTURAPASSIVA->text(), QStringLiteral("123"));
    EXPECT_TRUE(f->ButtonEditINTESTAZIONE->text().contains(QStringLiteral("SOCIETA' ALPHA SRL")));
    EXPECT_TRUE(f->ButtonVISUALIZZAXML->isVisible());
    EXPECT_FALSE(f->ButtonSELEZIONAFORNITORE->isVisible());
    foto(QStringLiteral("fattura-ricevuta-prima-nota"));
    // The first "Registra" appends the supplier, which stays when the payment is cancelled.
    ASSERT_NO_FATAL_FAILURE(registra(f, Pagamento::Annulla));
    EXPECT_EQ(soggetti(), prima + 1);
    EXPECT_EQ(documenti(), documentiPrima);
    EXPECT_TRUE(f->isVisible());
    ASSERT_NO_FATAL_FAILURE(registra(f));
  });
  ASSERT_TRUE(importa()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(aperto);
  EXPECT_EQ(detti(visti), (QStringList{kDomandaPiva.arg(QString()),
                                       QStringLiteral("L'importo totale della fattura è differente da quello calcolato da ") +
                                           shared::TitoloProgramma +
                                           QStringLiteral(".\n\nImporto fattura: \nImporto calcolato: 32,95\n\nContinuare?")}));
  ASSERT_EQ(documenti(), documentiPrima + 1);
  const qint64 id = ultimo();
  EXPECT_EQ(valore(QStringLiteral("SELECT NUMEROFATTURAPASSIVA FROM FATTURE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("123"));
  EXPECT_EQ(valore(QStringLiteral("SELECT DATAFATTURAPASSIVA FROM FATTURE WHERE IDUNICO = ?"), {id}).toDate(), QDate(2014, 12, 18));
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPODOCUMENTO FROM FATTURE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("Fattura passiva"));
  EXPECT_EQ(cent(campo(id, "IMPONIBILE_IVA")), 27);
  EXPECT_EQ(cent(campo(id, "TOTALEIVA")), 5.95);
  EXPECT_EQ(cent(campo(id, "TOTALEIVADETRAIBILE")), 5.95);
  EXPECT_EQ(cent(campo(id, "TOTALEDOCUMENTO")), 32.95);
  EXPECT_EQ(cent(campo(id, "SALDO")), 0);
  // On the supplier appended once, with its counter.
  const qint64 codice = valore(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"), {id}).toLongLong();
  EXPECT_EQ(valore(QStringLiteral("SELECT PIVA FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString(), QStringLiteral("01234567890"));
  EXPECT_FALSE(valore(QStringLiteral("SELECT CODICEUTENTE FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString().isEmpty());
  EXPECT_EQ(soggetti(), prima + 1);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SUM(IMPORTOIVA) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {id}).toDouble()), 5.95);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT SUM(IMPORTOIVADETRAIBILE) FROM RIEPILOGOIVA WHERE CODPARCELLA = ?"), {id}).toDouble()),
            5.95);
  EXPECT_EQ(cent(valore(QStringLiteral("SELECT CASSA FROM PRIMANOTA WHERE IDFATTURA = ?"), {id}).toDouble()), -32.95);
  // The register shows the purchases on the registered document.
  QAbstractItemView* g = u.griglia(QStringLiteral("Imponibile"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->currentIndex().isValid());
  QStringList riga;
  for (int c = 0; c < g->model()->columnCount(); ++c) riga << g->model()->index(g->currentIndex().row(), c).data().toString();
  EXPECT_TRUE(riga.contains(QStringLiteral("32,95"))) << riga.join(QLatin1Char('|')).toStdString();
}

// A supplier the archive knows (TELEFONIA ALPINA S.R.L., VAT 09026815374), named
// otherwise in the file: the two names are shown in "Dati fornitore", the archive's
// kept by "Annulla", and no subject is appended. 100.00 at 22 %: 22.00 of VAT, 122.00 paid.
TEST_P(PercorsoFattureRicevute, FornitoreNotoConfrontato) {
  const QString file = scriviFile("alpina.xml", ricevuta(kPivaStudio, sommaRiepilogo("", "100.00", "22.00"), "122.00")
                                                     .replace("99988877766", "09026815374")
                                                     .replace("Studio Gamma Srl", "Telefonia Alpina Srl"));
  ASSERT_NO_FATAL_FAILURE(registroAcquistiPrimaNota());
  const int prima = soggetti(), documentiPrima = documenti();
  const qint64 fornitore = alpina();
  ASSERT_GT(fornitore, 0);
  bool aperto = false, confronto = false;
  scegliFile(file);
  nellEditor(&aperto, [&](DettaglioFatturaPassivaForm* f) {
    EXPECT_TRUE(f->ButtonEditINTESTAZIONE->text().contains(QStringLiteral("TELEFONIA ALPINA")));
    u.quandoAppare(
        [&] {
          confronto = true;
          EXPECT_TRUE(u.titolo().contains(QStringLiteral("Telefonia Alpina Srl"))) << u.titolo().toStdString();
          EXPECT_TRUE(u.clicca(QStringLiteral("Annulla")));
        },
        QStringLiteral("Dati fornitore"));
    ASSERT_NO_FATAL_FAILURE(registra(f));
  });
  ASSERT_TRUE(importa()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(aperto);
  EXPECT_TRUE(confronto);
  EXPECT_EQ(soggetti(), prima);
  ASSERT_EQ(documenti(), documentiPrima + 1);
  const qint64 id = ultimo();
  EXPECT_EQ(campo(id, "CODICECLIENTE"), fornitore);
  EXPECT_EQ(cent(campo(id, "TOTALEDOCUMENTO")), 122);
  EXPECT_EQ(valore(QStringLiteral("SELECT COGNOME_RAGSOC FROM SOGGETTI WHERE CODICE = ?"), {fornitore}).toString(),
            QStringLiteral("TELEFONIA ALPINA S.R.L."));
}

TEST_P(PercorsoFattureRicevute, DomandeDellaFatturaRicevuta) {
  const QString giusta = scriviFile("giusta.xml", ricevuta(kPivaStudio, sommaRiepilogo("", "200.00", "44.00") +
                                                                            sommaRiepilogo("N4", "100.00", "0.00"), "344.00"));
  const QString sbagliata = scriviFile("sbagliata.xml", ricevuta(kPivaStudio, sommaRiepilogo("", "200.00", "44.00"), "344.00"));
  const QString altroStudio =
      scriviFile("altro.xml", ricevuta(QStringLiteral("22222222222"), sommaRiepilogo("", "200.00", "44.00"), "244.00"));
  const struct {
    const char* nome;
    QString file;
    QStringList risposte;
    QStringList domande;  // their beginnings
    bool aperto;          // the editor still open after them
  } casi[] = {
      {"tutto in ordine", giusta, {}, {}, true},
      {"totale diverso, No", sbagliata, {"No"}, {"L'importo totale della fattura è differente"}, false},
      {"totale diverso, Sì", sbagliata, {"Sì"}, {"L'importo totale della fattura è differente"}, true},
      {"altro committente, No", altroStudio, {"No"}, {"La partita IVA a cui è intestata la fattura"}, false},
      {"campione senza committente, No", kEsempi + QStringLiteral("IT01234567890_FPA01.xml"), {"No"},
       {"La partita IVA a cui è intestata la fattura"}, false},
  };
  ASSERT_NO_FATAL_FAILURE(registroAcquistiPrimaNota());
  const int prima = soggetti(), documentiPrima = documenti();
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const qsizetype visti = u.messaggi().size();
    bool aperto = false;
    scegliFile(c.file);
    for (const QString& r : c.risposte) u.rispondi(r);
    if (c.aperto) {
      nellEditor(&aperto, [this](DettaglioFatturaPassivaForm* f) { EXPECT_TRUE(u.clicca(f->ButtonANNULLA)); });
    }
    ASSERT_TRUE(importa()) << u.messaggi().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(aperto, c.aperto);
    const QStringList detto = detti(visti);
    ASSERT_EQ(detto.size(), c.domande.size()) << detto.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < c.domande.size(); ++i) EXPECT_TRUE(detto.at(i).startsWith(c.domande.at(i))) << detto.at(i).toStdString();
    // Nothing registered, no supplier appended, when the editor is left or closed by a No.
    EXPECT_EQ(documenti(), documentiPrima);
    EXPECT_EQ(soggetti(), prima);
  }
}

// In double entry: the same questions once the editor shows, on an invoice of two
// lines at 22 % computed at 366,00.
TEST_P(PercorsoFattureRicevute, ControlliAllAperturaInPartitaDoppia) {
  const struct {
    const char* nome;
    QString committente;
    const char* totale;
    QStringList risposte;
    bool aperto;
  } casi[] = {{"tutto in ordine", kPivaStudio, "366.00", {}, true},
              {"altro committente, No", QStringLiteral("22222222222"), "366.00", {"No"}, false},
              {"altro committente, Sì", QStringLiteral("22222222222"), "366.00", {"Sì"}, true},
              {"totale diverso, No", kPivaStudio, "366.01", {"No"}, false},
              {"totale diverso, Sì", kPivaStudio, "366.01", {"Sì"}, true}};
  ASSERT_NE(registroAcquisti(), nullptr);
  const int documentiPrima = documenti();
  int n = 0;
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const QString file =
        scriviFile(QStringLiteral("caso%1.xml").arg(++n).toLatin1().constData(), consulenze(c.committente, c.totale, "01234567890", "Verdi Spa"));
    const qsizetype visti = u.messaggi().size();
    bool aperto = false;
    scegliFile(file);
    for (const QString& r : c.risposte) u.rispondi(r);
    if (c.aperto) {
      nellEditor(&aperto, [this](DettaglioFatturaPassivaForm* f) { EXPECT_TRUE(u.clicca(f->ButtonANNULLA)); });
    }
    ASSERT_TRUE(importa()) << u.messaggi().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(aperto, c.aperto);
    EXPECT_EQ(detti(visti).size(), c.risposte.size()) << detti(visti).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(documenti(), documentiPrima);
  }
  EXPECT_EQ(detti(u.messaggi().size() - 1),
            QStringList{QStringLiteral("L'importo totale della fattura è differente da quello calcolato da ") + shared::TitoloProgramma +
                        QStringLiteral(".\n\nImporto fattura: 366,01\nImporto calcolato: 366,00\n\nContinuare?")});
}

// A supplier new to the archive and no default account: "Registra" asks for the lines'
// accounts, typed then into the grid; the lines left apart, the payment cancelled,
// the supplier stays; a second "Registra" registers the document on it.
TEST_P(PercorsoFattureRicevute, SenzaContoENuovoFornitoreTenuto) {
  const QString file = scriviFile("verdi.xml", consulenze(kPivaStudio, "366.00", "01234567890", "Verdi Spa"));
  ASSERT_NE(registroAcquisti(), nullptr);
  const int prima = soggetti(), documentiPrima = documenti();
  const qint64 id = registrata(file, [&](DettaglioFatturaPassivaForm* f) {
    const qsizetype visti = u.messaggi().size();
    u.rispondi(QStringLiteral("OK"));
    ASSERT_TRUE(u.clicca(f->ButtonOK));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(detti(visti), QStringList{QStringLiteral("Indicare il codice conto per le specifiche.")});
    for (int r = 0; r < 2; ++r)
      ASSERT_TRUE(u.scriviCella(f->GridDETTAGLIOFATTURAPASSIVA, f->righe->index(r, RigheCostoModello::Conto),
                                QStringLiteral("03.01.01"), Utente::Avvio::F2));
    u.rispondi(QStringLiteral("No"), QStringLiteral("Accorpare le righe di dettaglio"));
    ASSERT_NO_FATAL_FAILURE(registra(f, Pagamento::Annulla));
    EXPECT_EQ(documenti(), documentiPrima);
    EXPECT_EQ(soggetti(), prima + 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT PIVA FROM SOGGETTI WHERE COGNOME_RAGSOC = 'Verdi Spa'")).toString(),
              QStringLiteral("01234567890"));
    ASSERT_NO_FATAL_FAILURE(registra(f));
  });
  ASSERT_GT(id, 0);
  EXPECT_EQ(soggetti(), prima + 1);
  EXPECT_EQ(righeDettagli(id), (QStringList{QStringLiteral("1 03.01.01 150.00 22 33.00 100 33.00"),
                                            QStringLiteral("2 03.01.01 150.00 22 33.00 100 33.00")}));
  bilanciati();
}

// Files dragged from the file manager onto the cash book's purchases register, in one
// drop: the PDF is passed over, each XML file opens the editor in its turn, the
// unreadable one is said. giusta.xml: 200.00 at 22 % (44.00) and 100.00 exempt (N4),
// 344.00 as printed, registered; the official FPA01, addressed to no VAT number and
// with no printed total, both asked ("Sì") and left by "Annulla". The register then stands on the registered document.
TEST_P(PercorsoFattureRicevute, TrascinateSullaGrigliaDegliAcquisti) {
  const QString giusta = scriviFile("giusta.xml", ricevuta(kPivaStudio, sommaRiepilogo("", "200.00", "44.00") +
                                                                            sommaRiepilogo("N4", "100.00", "0.00"), "344.00"));
  const QString pdf = scriviFile("b.pdf", "%PDF-1.4");
  const QString rotto = scriviFile("c.XML", "<FatturaElettronica><Fattura");
  ASSERT_NO_FATAL_FAILURE(registroAcquistiPrimaNota());
  QAbstractItemView* registro = u.griglia(QStringLiteral("Imponibile"));
  ASSERT_NE(registro, nullptr);
  const int prima = soggetti(), documentiPrima = documenti();
  const qsizetype visti = u.messaggi().size();
  bool primo = false, secondo = false;
  nellEditor(&primo, [&](DettaglioFatturaPassivaForm* f) {
    EXPECT_EQ(f->TextEditNUMEROFATTURAPASSIVA->text(), QStringLiteral("G-8"));
    EXPECT_TRUE(f->ButtonEditINTESTAZIONE->text().contains(QStringLiteral("STUDIO GAMMA SRL")))
        << f->ButtonEditINTESTAZIONE->text().toStdString();
    EXPECT_EQ(f->TextEditTOTALEDOCUMENTO->text(), QStringLiteral("344,00"));
    EXPECT_EQ(f->SpinEditTOTALEESENTE->value(), 100);
    ASSERT_NO_FATAL_FAILURE(registra(f));
    // What comes after this editor, in the files' order.
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Il file c.XML non è una fattura elettronica leggibile"));
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("La partita IVA a cui è intestata la fattura"));
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("L'importo totale della fattura è differente"));
    nellEditor(&secondo, [&](DettaglioFatturaPassivaForm* g) {
      EXPECT_EQ(g->TextEditNUMEROFATTURAPASSIVA->text(), QStringLiteral("123"));
      EXPECT_TRUE(g->ButtonEditINTESTAZIONE->text().contains(QStringLiteral("ALPHA SRL")))
          << g->ButtonEditINTESTAZIONE->text().toStdString();
      EXPECT_TRUE(u.clicca(g->ButtonANNULLA));
    });
  });
  ASSERT_TRUE(u.lasciaFile(registro->viewport(), {pdf, giusta, rotto, kEsempi + QStringLiteral("IT01234567890_FPA01.xml")}));
  ASSERT_TRUE(u.attendiRisposte(30000)) << u.messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(primo);
  ASSERT_TRUE(secondo);
  const QStringList detto = detti(visti);
  ASSERT_EQ(detto.size(), 3) << detto.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(detto.at(0).startsWith(QStringLiteral("Il file c.XML non è una fattura elettronica leggibile: "))) << detto.at(0).toStdString();
  // The reader's work tables are gone.
  EXPECT_FALSE(dati().memoryTableExists(QStringLiteral("TMPFTR_FE_1_MEM")));
  ASSERT_EQ(documenti(), documentiPrima + 1);
  const qint64 id = ultimo();
  EXPECT_EQ(cent(campo(id, "TOTALEDOCUMENTO")), 344);
  EXPECT_EQ(cent(campo(id, "TOTALEESENTE")), 100);
  EXPECT_EQ(valore(QStringLiteral("SELECT NUMEROFATTURAPASSIVA FROM FATTURE WHERE IDUNICO = ?"), {id}).toString(), QStringLiteral("G-8"));
  // Studio Gamma Srl appended as the supplier; ALPHA SRL, left, not.
  EXPECT_EQ(soggetti(), prima + 1);
  const qint64 codice = valore(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"), {id}).toLongLong();
  EXPECT_EQ(valore(QStringLiteral("SELECT PIVA FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString(), QStringLiteral("99988877766"));
  registro = u.griglia(QStringLiteral("Imponibile"));
  ASSERT_NE(registro, nullptr);
  ASSERT_TRUE(registro->currentIndex().isValid());
  QStringList riga;
  for (int c = 0; c < registro->model()->columnCount(); ++c)
    riga << registro->model()->index(registro->currentIndex().row(), c).data().toString();
  EXPECT_TRUE(riga.contains(QStringLiteral("344,00"))) << riga.join(QLatin1Char('|')).toStdString();
}

// A supplier with a default cost account: every line of its received invoice takes the
// account and the account's deductible share (03.01.01, 100 %), and "Registra" offers
// to merge the lines of one account and VAT code: "Sì" gives one line of 300.00 and
// 66.00 of VAT (2 x 150.00, 2 x 33.00). This product's subject card hides the default
// account (it comes with an archive of the studio's earlier program): it is written
// here as such an archive holds it, on the demonstration's TELEFONIA ALPINA S.R.L.
TEST_P(PercorsoFattureRicevute, ContoPredefinitoEAccorpamento) {
  const qint64 fornitore = alpina();
  ASSERT_GT(fornitore, 0);
  ASSERT_TRUE(dati().execute(QStringLiteral("UPDATE SOGGETTI SET CODICEALFACPDEFAULT = '03.01.01' WHERE CODICE = ?"), {fornitore}));
  const QString file = scriviFile("alpina.xml", consulenze(kPivaStudio, "366.00", "09026815374", "TELEFONIA ALPINA S.R.L."));
  ASSERT_NE(registroAcquisti(), nullptr);
  const int prima = soggetti(), documentiPrima = documenti();
  const qint64 id = registrata(file, [&](DettaglioFatturaPassivaForm* f) {
    EXPECT_TRUE(f->ButtonVISUALIZZAXML->isVisible());
    EXPECT_FALSE(f->ButtonSELEZIONAFORNITORE->isVisible());
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(f->righe->data(f->righe->index(r, RigheCostoModello::Conto)).toString(), QStringLiteral("03.01.01")) << r;
      EXPECT_EQ(f->righe->data(f->righe->index(r, RigheCostoModello::DescrizioneConto)).toString(),
                QStringLiteral("Consulenza %1").arg(r + 1));
      EXPECT_EQ(f->righe->data(f->righe->index(r, RigheCostoModello::PercDetraibile), Qt::EditRole).toDouble(), 100) << r;
    }
    foto(QStringLiteral("fattura-ricevuta-conto-predefinito"));
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Accorpare le righe di dettaglio"));
    ASSERT_NO_FATAL_FAILURE(registra(f));
  });
  ASSERT_GT(id, 0);
  ASSERT_EQ(documenti(), documentiPrima + 1);
  EXPECT_EQ(soggetti(), prima);
  EXPECT_EQ(righeDettagli(id), QStringList{QStringLiteral("1 03.01.01 300.00 22 66.00 100 66.00")});
  EXPECT_EQ(campo(id, "CODICECLIENTE"), fornitore);
  bilanciati();
}

INSTANTIATE_TEST_SUITE_P(Motori, PercorsoFattureRicevute, ::testing::ValuesIn(testsupport::Motori()), testsupport::NomeMotore());

}  // namespace
