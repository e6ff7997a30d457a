// The routines behind the card's buttons where no window path reaches them: the web
// address rule, the identity-document deadline among other users' and other kinds'
// rows and without an agenda, a document whose kind is gone from the kinds' table, and
// subjects dragged from the list of one archive into another's, on both engines (the
// card's contact buttons, the roles' buttons, the deadline put in the agenda and taken
// off, the document chosen from the subject's ones and the legal representative
// clicked: TestPercorsoPulsantiScheda.cpp).
#include "ArchivioScheda.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Ricerche.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/servizi/ServiziAree.h"
#include "subjects/Contatti.h"
#include "subjects/LineaFinta.h"
#include "subjects/DescrizioniSoggetto.h"
#include "subjects/TrascinaSoggetti.h"
#include "subjects/scheda/PulsantiScheda.h"
#include "subjects/scheda/SchedaSoggetto.h"
#include "support/DialogoModale.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>

using namespace subjects;
using shared::Pulsante;
using shared::RisponditoreMessaggi;

namespace {

using provascheda::LineaFinta;

// Arms the answer to a modal dialog that is not open yet, so it must be called before the routine
// that opens it: that call does not return until the dialog closes. A row of 0 or more is selected
// and confirmed, a negative one cancels. The row is captured by value because the lambda may run
// after this function has returned.
void scegliRiga(int riga) {
  testsupport::quandoAperto([riga](QDialog* d) {
    if (riga >= 0) d->findChild<QListWidget*>(QStringLiteral("ListBoxELENCO"))->setCurrentRow(riga);
    d->findChild<QPushButton*>(riga >= 0 ? QStringLiteral("ButtonOK") : QStringLiteral("ButtonANNULLA"))->click();
  });
}

// Puts recorders in place of the phone line, the URL scheme check and the URL opener, so the
// buttons can be run without starting a call or a browser. These hooks are global and outlive the
// fixture, while what they hold points into it; TearDown therefore has to remove them.
class PulsantiScheda : public provascheda::ArchivioScheda {
 protected:
  void SetUp() override {
    ArchivioScheda::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so without this check the hooks
    // would be installed over an archive that did not open.
    if (HasFatalFailure()) return;
    ImpostaLineaTelefonica(std::make_unique<LineaFinta>(&linea));
    // The flag is read at each call through the captured this, so a test can change it after SetUp
    // and the next check sees the new value.
    ImpostaVerificaSchemaUrl([this](const QString& s) { return s == QLatin1String("skype") && skype; });
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toString();
      return true;
    });
  }
  void TearDown() override {
    ImpostaLineaTelefonica(nullptr);
    ImpostaVerificaSchemaUrl(nullptr);
    shared::ImpostaApritoreUrl(nullptr);
    // A test may have set this to a lambda that refers to its own local variables. Those are gone
    // by now, and a later test calling it would write into a dead stack frame.
    shared::ServiziAree::azioniRecord().inserisciEvento = nullptr;
    ArchivioScheda::TearDown();
  }
  // The main window's SOGGETTI on the subject of that code.
  db::Table& su(qint64 codice) {
    // The rows are also changed by direct SQL, so the table is read again before the search. What
    // comes back is the one shared table and not a copy: a later su() with another code moves the
    // record under references taken earlier. The check below is an EXPECT because an ASSERT cannot
    // be used in a function that returns a value.
    main->TableSOGGETTI.refresh();
    EXPECT_TRUE(main->TableSOGGETTI.locate(QStringLiteral("CODICE"), {codice}));
    return main->TableSOGGETTI;
  }
  QStringList linea;
  QStringList aperti;
  bool skype = true;
};

}  // namespace

TEST(IndirizzoWeb, SoloHttpEHttps) {
  struct Caso {
    const char* memorizzato;
    const char* aperto;
  };
  const Caso casi[] = {{"www.studio.it", "http://www.studio.it"},
                       {"https://studio.it/contatti", "https://studio.it/contatti"},
                       {"http://studio.it", "http://studio.it"},
                       {"studio.it:8080/x", "http://studio.it:8080/x"},
                       {"file:///bin/sh", ""},
                       {"/usr/bin/xterm", ""},
                       {"C:\\Windows\\calc.exe", ""},
                       {"javascript:alert(1)", ""},
                       {"ftp://studio.it", ""},
                       {"mailto:a@b.it", ""},
                       {"", ""}};
  for (const Caso& c : casi)
    EXPECT_EQ(IndirizzoWeb(QString::fromLatin1(c.memorizzato)), QString::fromLatin1(c.aperto)) << c.memorizzato;
}

TEST_P(PulsantiScheda, EliminaScadenzaSoloDelSoggettoEDelTipo) {
  const qint64 c = soggetto({{"COGNOME-RAGSOC", "BIANCHI"}, {"VALIDITADOC", QDate(2027, 12, 31)}});
  const qint64 altro = soggetto({{"COGNOME-RAGSOC", "VERDI"}});
  const int tipo = shared::LinkDocumentoIdentita;
  for (const auto& [t, link, id, risorsa] :
       {std::tuple{"SCHEDULER", tipo, c, utente}, std::tuple{"SCHEDULER", tipo, c, utente + 100},
        std::tuple{"SCHEDULER", 4, c, utente}, std::tuple{"SCHEDULER", tipo, altro, utente},
        std::tuple{"TODOLIST", tipo, c, utente + 100}, std::tuple{"TODOLIST", 6, c, utente}}) {
    // The two tables name the user's column differently, RESOURCEID in the agenda and IDUTENTE in
    // the to-do list. Table and column names cannot be bound as parameters, so they are joined
    // into the text and only the values are bound.
    const bool agenda = QLatin1String(t) == QLatin1String("SCHEDULER");
    esegui(QStringLiteral("INSERT INTO ") + QLatin1String(t) +
               (agenda ? QStringLiteral(" (TIPOLINK, IDLINK, RESOURCEID) VALUES (?, ?, ?)")
                       : QStringLiteral(" (TIPOLINK, IDLINK, IDUTENTE) VALUES (?, ?, ?)")),
           {link, id, risorsa});
  }
  QWidget scheda;
  QToolButton pulsante(&scheda);
  pulsante.setProperty("Tag", tipo);
  // The button carries the kind of link in Tag and its state in ImageIndex: 1 when a deadline
  // exists for the current subject, 0 when there is none. The refresh has to find the planted rows
  // by itself, since nothing sets ImageIndex here.
  shared::AggiornaPulsanteScadenza(&pulsante, su(c));
  ASSERT_EQ(pulsante.property("ImageIndex").toInt(), 1);
  // The answer is queued before the call, because the question is asked inside it. Cancel must
  // give false and leave all four agenda rows.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Cancel);
  EXPECT_FALSE(EseguiPulsanteScadenzaDocumento(&pulsante, su(c)));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER")).toInt(), 4);
  RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
  EXPECT_TRUE(EseguiPulsanteScadenzaDocumento(&pulsante, su(c)));
  EXPECT_EQ(RisponditoreMessaggi::testi().last(), QStringLiteral("Eliminare gli eventi correlati alla risorsa selezionata?"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE IDLINK = ? AND TIPOLINK = ?"), {c, tipo}).toInt(), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TODOLIST WHERE IDLINK = ? AND TIPOLINK = ?"), {c, tipo}).toInt(), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER")).toInt(), 2);  // other kind, other subject
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TODOLIST")).toInt(), 1);
  EXPECT_EQ(pulsante.property("ImageIndex").toInt(), 0);
  EXPECT_EQ(pulsante.toolTip(), QStringLiteral("Inserisci scadenza in agenda/to-do-list"));
}

// Without a registered insert function the button is unavailable; once one is set, the routine
// composes the entry from the subject's record and hands it over. The fake keeps the proposal for
// the checks and returns 5 as the key of the new event.
TEST_P(PulsantiScheda, NuovaScadenzaDalDialogoDellAgenda) {
  const qint64 c = soggetto({{"COGNOME-RAGSOC", "BIANCHI"}, {"NOME", "ANNA"}, {"TIPODOC", "Carta d'identità"},
                             {"VALIDITADOC", QDate(2027, 12, 31)}});
  QToolButton pulsante;
  pulsante.setProperty("Tag", shared::LinkDocumentoIdentita);
  // The state starts at 0 by hand, so the 1 expected at the end can only come from the insertion.
  pulsante.setProperty("ImageIndex", 0);
  EXPECT_FALSE(PulsanteScadenzaDisponibile(&pulsante));  // no agenda yet
  shared::NuovaVoceAgenda proposta;
  shared::ServiziAree::azioniRecord().inserisciEvento = [&](const shared::NuovaVoceAgenda& v) {
    proposta = v;
    return qint64(5);
  };
  EXPECT_TRUE(PulsanteScadenzaDisponibile(&pulsante));
  EXPECT_TRUE(EseguiPulsanteScadenzaDocumento(&pulsante, su(c)));
  // The kind of document is stored as "Carta d'identità" but enters the sentence in lower case.
  // The expiry date becomes an all-day entry starting at midnight of 31 December 2027.
  EXPECT_EQ(proposta.descrizione, QStringLiteral("Scadenza carta d'identità di BIANCHI ANNA"));
  EXPECT_EQ(proposta.titolo, QStringLiteral("Scadenza documento di riconoscimento"));
  EXPECT_EQ(proposta.inizio, QDateTime(QDate(2027, 12, 31), QTime(0, 0)));
  EXPECT_TRUE(proposta.tuttoIlGiorno && proposta.promemoria && !proposta.privato);
  EXPECT_EQ(proposta.idLink, c);
  EXPECT_EQ(pulsante.property("ImageIndex").toInt(), 1);
}

TEST_P(PulsantiScheda, DocumentoUnoODueConScelta) {
  // The kinds are emptied first, so that Passaporto is the only one and tipo + 50 further down
  // surely matches no row. Reading the key back with MAX works the same on both engines, with no
  // need for an engine's own way of returning the last key.
  esegui(QStringLiteral("DELETE FROM TIPIDOCIDENTITA"));
  esegui(QStringLiteral("INSERT INTO TIPIDOCIDENTITA (DESCRIZIONE) VALUES (?)"), {QStringLiteral("Passaporto")});
  const qint64 tipo = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM TIPIDOCIDENTITA")).toLongLong();
  const qint64 uno = soggetto({{"COGNOME-RAGSOC", "BIANCHI"}});
  const qint64 due = soggetto({{"COGNOME-RAGSOC", "VERDI"}});
  const QString ins = QStringLiteral(
      "INSERT INTO DOCIDENTITA (IDSOGGETTO, TIPO, NUMERO, RILASCIATODA, DATAVALIDITA, DATASCADENZA) VALUES (?, ?, ?, ?, ?, ?)");
  esegui(ins, {uno, tipo, QStringLiteral("AB1"), QStringLiteral("Questura"), QDate(2020, 1, 2), QDate(2030, 1, 2)});
  esegui(ins, {due, tipo, QStringLiteral("YA9"), QStringLiteral("Questura"), QDate(2019, 5, 6), QDate(2029, 5, 6)});
  esegui(ins, {due, tipo + 50, QString(), QStringLiteral("Comune di Pavia"), QDate(2021, 3, 4), QDate(2031, 3, 4)});
  db::Table& doc = main->TableDOCIDENTITA;
  doc.refresh();
  // This subject has one document, so it is copied with no dialog and no answer is armed. The
  // field names mislead: DATASCADENZA goes into VALIDITADOC, while DATAVALIDITA goes into DATADOC.
  // TIPO holds a key, but TIPODOC receives the description found for it.
  ScegliDocumentoIdentita(su(uno), doc);
  EXPECT_EQ(su(uno).value(QStringLiteral("TIPODOC")).toString(), QStringLiteral("Passaporto"));
  EXPECT_EQ(su(uno).value(QStringLiteral("NUMDOC")).toString(), QStringLiteral("AB1"));
  EXPECT_EQ(su(uno).value(QStringLiteral("VALIDITADOC")).toDate(), QDate(2030, 1, 2));

  // The list routine receives only the table and no subject, so the range must be set first. An
  // entry without kind and number shrinks to its expiry date, as the second one does.
  doc.setRange(due);
  EXPECT_EQ(ElencoDocumentiIdentita(doc),
            (QStringList{QStringLiteral("Passaporto n. YA9 - Scadenza 06/05/2029"), QStringLiteral("- Scadenza 04/03/2031")}));
  // Row 1 is the second entry, the one expiring in 2031, whose kind and number are both missing.
  scegliRiga(1);
  ScegliDocumentoIdentita(su(due), doc);
  db::Table& t = su(due);
  EXPECT_EQ(t.value(QStringLiteral("TIPODOC")).toString(), QString());  // a type missing from the table
  EXPECT_EQ(t.value(QStringLiteral("RILASCIATARIODOC")).toString(), QStringLiteral("Comune di Pavia"));
  EXPECT_EQ(t.value(QStringLiteral("DATADOC")).toDate(), QDate(2021, 3, 4));
  EXPECT_TRUE(t.value(QStringLiteral("NUMDOC")).toString().isEmpty());
  EXPECT_EQ(t.value(QStringLiteral("VALIDITADOC")).toDate(), QDate(2031, 3, 4));
}

TEST_P(PulsantiScheda, TrascinaInUnAltroArchivioSuiFornitori) {
  // The receiving window: another archive with its own main window data.
  testsupport::Archivio altro(GetParam());
  ASSERT_TRUE(altro.ok()) << altro.errore().toStdString();
  QTemporaryDir cartella;
  QString e;
  ASSERT_EQ(archive::CreaTabelleArchivio(altro.sessione(), main->SessionSYSTEM, cartella.path(), {}, false, &e),
            archive::EsitoCreazione::Eseguita)
      << e.toStdString();
  const qint64 a = soggetto({{"COGNOME-RAGSOC", "BIANCHI"}, {"NOME", "ANNA"}, {"DDINAS", QDate(1980, 1, 2)},
                             {"CLIENTI", "SI"}, {"TIPOLOGIA", "10000000"}, {"CODICEUTENTE", "7"}});
  const qint64 b = soggetto({{"COGNOME-RAGSOC", "ACME"}, {"NATURA", "PERSONA GIURIDICA"}, {"CAPSOCINTVERS", true}});
  db::Table& sorgente = main->TableSOGGETTI;
  sorgente.refresh();
  // The drag works on row positions, not on keys. They are taken after the refresh because a
  // position holds only for the current content and order of the table.
  const QList<int> righe{sorgente.positionOfKey(a), sorgente.positionOfKey(b)};
  std::unique_ptr<QMimeData> dati(CreaDatiTrascinamento(sorgente, righe, QStringLiteral("finestra-1")));
  EXPECT_EQ(dati->text(), QStringLiteral("- BIANCHI ANNA e\n- ACME.\n"));
  EXPECT_TRUE(dati->data(QLatin1String(MimeRtf)).startsWith("{\\rtf1\\ansi"));
  EXPECT_TRUE(dati->data(QLatin1String(MimeSylk)).startsWith("ID;P\r\nC;Y1;X1;K\"BIANCHI\""));

  // Dropped on its own window: nothing.
  EXPECT_EQ(ImportaSoggettiTrascinati(dati.get(), QStringLiteral("finestra-1"), sorgente, 2), 0);

  shared::DatiMainForm ricevente;
  ASSERT_TRUE(pg() ? ricevente.SessionDATA.openServer(altro.parametri(), &e) : ricevente.SessionDATA.openLocal(altro.nome(), &e))
      << e.toStdString();
  ASSERT_TRUE(shared::ApriTabella(ricevente.TableSOGGETTI, &ricevente.SessionDATA, altro.nome(), QStringLiteral("SOGGETTI")));
  const qint64 progressivo = db::scalar(ricevente.SessionDATA, QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toLongLong();
  // The import reaches the receiving archive through the global main form too, so it is switched
  // just for this call. It must be put back before any ASSERT can leave the test, or the global
  // pointer would outlive the local object.
  shared::ImpostaMainForm(&ricevente);  // in its own process the receiving window is the main window
  const int aggiunti = ImportaSoggettiTrascinati(dati.get(), QStringLiteral("finestra-2"), ricevente.TableSOGGETTI, 2);
  shared::ImpostaMainForm(main.get());
  EXPECT_EQ(aggiunti, 2);
  db::Query q(&ricevente.SessionDATA);
  q.setSql(QStringLiteral("SELECT CODICEUTENTE, TIPOLOGIA, CLIENTI, FORNITORI, DDINAS, CAPSOCINTVERS FROM SOGGETTI "
                          "ORDER BY CODICE"));
  ASSERT_TRUE(q.open());
  QStringList codici;
  // The list dropped on decides the class, not the source: 10000000 with CLIENTI SI becomes
  // 01000000 with FORNITORI SI. Ordering by CODICE puts BIANCHI first, so row 0 checks the date
  // and row 1 the boolean.
  for (int i = 0; !q.eof(); q.next(), ++i) {
    codici << q.value(0).toString();
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("01000000"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("NO"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("SI"));
    if (i == 0) {
      EXPECT_EQ(q.value(4).toDate(), QDate(1980, 1, 2));
    } else {
      EXPECT_TRUE(q.value(5).toBool());
    }
  }
  // The codes are new ones counted from the receiving archive's own counter, read before the
  // import; the 7 that BIANCHI had is not kept. Comparing the whole list also proves that just two
  // rows arrived.
  EXPECT_EQ(codici, (QStringList{QString::number(progressivo + 1), QString::number(progressivo + 2)}));
}

// Parameterised tests run only once they are instantiated, so without this line the TEST_P cases
// above would not be executed.
QUORLEN_SU_OGNI_MOTORE(PulsantiScheda);
