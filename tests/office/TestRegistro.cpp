// The protocol register's picker, the entry editor's openings that no walk reaches and
// the register prints, on archives of the factory dictionary. (The register page, the
// editor's numbering, drops, follow-ups and mail are walked from the sign-in.)

#include "office/CalcolatriceDate.h"
#include "office/DettaglioRegistro.h"
#include "office/RegistroProtocolli.h"
#include "office/StampaRegistro.h"
#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "practices/ServiziPratiche.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Protocolli.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/EditorData.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"
#include "support/Ambiente.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using shared::RisponditoreMessaggi;

namespace {

// Lays down a small register archive for the tests and swaps process-wide hooks for test ones: the
// current day, the temporary folder and the opener of files. SetUp creates the tables, fills them,
// then selects user 1 as the current user; each test drives a picker, an editor or a print on
// those rows and compares what is shown, printed or stored. Files a print hands to the desktop end
// up in `aperti`. TearDown must put the hooks back, because they outlive the fixture.
class Registro : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so it has to be checked
    // here before touching an archive that may not exist.
    if (HasFatalFailure()) return;
    for (const char* t : {"REGISTRO", "PROGRESSIVI", "IMPOSTAZIONI", "SOGGETTI", "PRATICHE", "INTESTAZIONE", "GRIDLAYOUT", "CATEGORIE"})
      crea(testsupport::definizioneFabbrica(QLatin1String(t)));
    // The counters agree with the rows inserted below: three incoming protocols and one outgoing.
    esegui(QStringLiteral("INSERT INTO PROGRESSIVI (PROTOCOLLIIN, PROTOCOLLIOUT) VALUES (3, 1)"));
    esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASEPROT, PROTOCOLLIPATH) VALUES (1, ?)"), {base.path()});
    esegui(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1) VALUES ('Studio Tecnico Prova')"));
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, LOGIN, UTENTI, PERMESSI) VALUES (1, 'ROSSI', 'Anna', "
                          "'ANNA', 'SI', '7777777777777777')"));
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, LOGIN, UTENTI) VALUES (2, 'VERDI', 'Luca', 'LUCA', 'SI')"));
    esegui(QStringLiteral("INSERT INTO PRATICHE (IDUNICO, ARCHIVIOPRATICA, DESCRIZIONEBREVE) VALUES (5, '12/2021', 'Rilievo')"));
    // The empty archive number is what the print title test relies on; practice 5 keeps a real
    // one.
    esegui(QStringLiteral("INSERT INTO PRATICHE (IDUNICO, ARCHIVIOPRATICA, DESCRIZIONEBREVE) VALUES (6, '', 'Perizia')"));
    // Protocols in no order of their numbers, and a diary entry without one.
    voce("IN-2021-000001", QDate(2021, 3, 1), 1, true, 5);
    // The dates sit on both sides of March's edges: 1 and 31 March are the bounds themselves, 28
    // February and 1 April fall one day outside. This entry is also the one of user 1 not marked
    // for examination, which tells the two user selections apart.
    voce("IN-2021-000003", QDate(2021, 3, 31), 1, false, 5);
    voce("IN-2021-000002", QDate(2021, 2, 28), 2, true, 0);
    voce("OUT-2021-000001", QDate(2021, 4, 1), 1, true, 0);
    voce(QString(), QDate(2021, 3, 15), 1, true, 5);
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
    // User 1 becomes the current user, so records the editor inserts are expected to carry 1 in
    // INSERITODA.
    main->TableUTENTECORRENTE.setFilter(QStringLiteral("CODICE = ?"), {1});
    shared::ImpostaOggi(QDate(2021, 5, 3));
    shared::TempPath = temp.path();
    // The lambda holds `this`: it must be removed before the fixture is destroyed. Returning true
    // reports the file as opened, and no desktop program starts.
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl({});
    shared::ImpostaOggi(QDate());
    testsupport::ProvaArchivio::TearDown();
  }
  // Inserts one entry, with the direction taken from the protocol's prefix: "OUT..." gets ICONA 2,
  // anything else 1, so the diary entry without a protocol also gets 1. An empty protocol is bound
  // as a null string and described as "Voce diario". Time 09:30, no parent, no subject and not
  // digital are the same for every row; tests that need otherwise update the row afterwards.
  void voce(const QString& protocollo, const QDate& data, qint64 utente, bool esame, qint64 pratica) {
    esegui(QStringLiteral("INSERT INTO REGISTRO (PADRE, IDSOGGETTO, IDPRATICA, DATA, ORA, DESCRIZIONE, PROTOCOLLO, ICONA, "
                          "DAESAMINARE, INSERITODA, ASSEGNATOA, FATTODA, DIGITALE) VALUES (0, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"),
           {pratica, data, QTime(9, 30), QString(QStringLiteral("Voce ") + (protocollo.isEmpty() ? QStringLiteral("diario") : protocollo)),
            protocollo.isEmpty() ? QVariant(QString()) : QVariant(protocollo), protocollo.startsWith(QLatin1String("OUT")) ? 2 : 1,
            esame, utente, false});
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return db::scalar(dati(), sql, p); }
  // Reads the protocols in the order of the grid's rows, from model column 2. The form must still
  // be alive, so the picker test calls it from inside the dialog's callback.
  QStringList protocolli(const office::RegistroProtocolliForm& f) {
    QStringList l;
    const QAbstractItemModel* m = f.GridREGISTRO->model();
    for (int r = 0; r < m->rowCount(); ++r) l << m->index(r, 2).data().toString();
    return l;
  }
  QTemporaryDir base, temp;
  QStringList aperti;
};

// The picker on the directions no window asks it for (the resources and the accounting
// pages ask for "IN"; the resources' request is walked from the sign-in): any other text
// lists the outgoing protocols, an empty one none, and "OK" on an empty list gives nothing.
TEST_P(Registro, IlSelettorePerDirezione) {
  struct Caso {
    const char* direzione;
    bool ok;
    const char* atteso;
    QStringList elenco;
  };
  const QList<Caso> casi{{"ALTRO", true, "OUT-2021-000001", {"OUT-2021-000001"}}, {"", true, "", {}}};
  for (const Caso& c : casi) {
    QStringList visti;
    // The callback has to be registered before the picker is run, since that call returns only
    // when the dialog closes.
    testsupport::quandoAperto([&](QDialog* d) {
      auto* f = d->findChild<office::RegistroProtocolliForm*>();
      ASSERT_NE(f, nullptr);
      // With an empty direction the table may not be open at all; `visti` then stays empty, which
      // is what that case expects.
      if (f->TableREGISTRO.isActive()) visti = protocolli(*f);
      (c.ok ? f->ButtonOK : f->ButtonANNULLA)->click();
    });
    EXPECT_EQ(office::EseguiRegistroProtocolli(QLatin1String(c.direzione)), QLatin1String(c.atteso)) << c.direzione;
    EXPECT_EQ(visti, c.elenco) << c.direzione;
  }
  // An empty list: OK hands back nothing.
  esegui(QStringLiteral("DELETE FROM REGISTRO WHERE ICONA = 2"));
  testsupport::quandoAperto([](QDialog* d) { d->findChild<office::RegistroProtocolliForm*>()->ButtonOK->click(); });
  EXPECT_EQ(office::EseguiRegistroProtocolli(QStringLiteral("OUT")), QString());
}

TEST_P(Registro, RigheDelleStampe) {
  struct Caso {
    const char* nome;
    office::SelezioneRegistro selezione;
    QStringList descrizioni;
  };
  // `tutte` stays as constructed and shows the defaults: no restriction, entries by date.
  office::SelezioneRegistro pratica, utente, marzo, tutte, decrescente;
  pratica.pratica = 5;
  utente.utente = 1;
  marzo.dal = QDate(2021, 3, 1);
  marzo.al = QDate(2021, 3, 31);
  decrescente.ordinamento = 4;
  decrescente.decrescente = true;
  // Unlike `utente`, this keeps entries already examined: IN-2021-000003 appears in the last case
  // but not in "utente da esaminare". The entry without a protocol comes last in descending order.
  decrescente.filtroUtente = 1;
  const QList<Caso> casi{
      {"pratica", pratica, {"Voce IN-2021-000001", "Voce diario", "Voce IN-2021-000003"}},
      {"utente da esaminare", utente, {"Voce IN-2021-000001", "Voce diario", "Voce OUT-2021-000001"}},
      {"marzo compresi gli estremi", marzo, {"Voce IN-2021-000001", "Voce diario", "Voce IN-2021-000003"}},
      {"tutte", tutte, {"Voce IN-2021-000002", "Voce IN-2021-000001", "Voce diario", "Voce IN-2021-000003", "Voce OUT-2021-000001"}},
      {"protocollo decrescente di un utente",
       decrescente,
       {"Voce OUT-2021-000001", "Voce IN-2021-000003", "Voce IN-2021-000001", "Voce diario"}},
  };
  for (const Caso& c : casi) {
    QVector<office::RigaStampaRegistro> righe;
    QString e;
    ASSERT_TRUE(office::LeggiRigheRegistro(dati(), c.selezione, &righe, &e)) << e.toStdString();
    QStringList d;
    for (const auto& r : righe) d << r.testi[0];
    EXPECT_EQ(d, c.descrizioni) << c.nome;
  }
  // Spot checks on the first row of practice 5, the entry of 1 March: the user appears by login,
  // the time without seconds, the practice by its short description.
  QVector<office::RigaStampaRegistro> righe;
  ASSERT_TRUE(office::LeggiRigheRegistro(dati(), pratica, &righe));
  EXPECT_EQ(righe.first().testi[1], QStringLiteral("ANNA"));
  EXPECT_EQ(righe.first().testi[3], QStringLiteral("09:30"));
  EXPECT_EQ(righe.first().testi[7], QStringLiteral("Rilievo"));
  EXPECT_DOUBLE_EQ(office::LarghezzaColonnaRegistro(1) + office::LarghezzaColonnaRegistro(4), 60.0);
}

// A practice without an archive number gives its short description alone in the
// brackets (the demonstration's practices all have one; the titles with a number and of
// the entries to examine are walked from the sign-in).
TEST_P(Registro, TitoloDellaPraticaSenzaNumero) {
  office::StampaRegistroForm f(nullptr, 6, 0);
  ASSERT_FALSE(f.Stampa().isEmpty());
  // Exactly one file must have reached the opener; its path is then read back as text.
  ASSERT_EQ(aperti.size(), 1);
  const QString testo = pdf::testoFile(aperti.first(), pdf::FormaTesto::Semplice);
  EXPECT_TRUE(testo.contains(QStringLiteral("REGISTRO AZIONI, CONTATTI E PROTOCOLLI [Perizia]"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Studio Tecnico Prova")));
}

// Prints the same entry in three states: not digital, digital with no files, digital with files.
// Only the last may show the attachments part.
TEST_P(Registro, SchedaDellaVoceConGliAllegati) {
  const qint64 id = valore(QStringLiteral("SELECT IDUNICO FROM REGISTRO WHERE PROTOCOLLO = 'IN-2021-000001'")).toLongLong();
  db::Table t;
  apri(t, "REGISTRO");
  ASSERT_TRUE(t.moveToKey(id));
  // Not digital: no attachments part.
  EXPECT_FALSE(pdf::testoFile(office::EseguiStampaDettaglioRegistro(t), pdf::FormaTesto::Semplice).contains(QStringLiteral("ALLEGATI")));
  esegui(QStringLiteral("UPDATE REGISTRO SET DIGITALE = ? WHERE IDUNICO = ?"), {true, id});
  // The update went around the open table, so it is read again and put back on the entry before
  // printing.
  t.refresh();
  t.moveToKey(id);
  const QString cartella = shared::CartellaProtocollo(QStringLiteral("IN-2021-000001"));
  ASSERT_FALSE(cartella.isEmpty());
  EXPECT_FALSE(pdf::testoFile(office::EseguiStampaDettaglioRegistro(t), pdf::FormaTesto::Semplice).contains(QStringLiteral("ALLEGATI")));
  QDir().mkpath(cartella + QStringLiteral("/scansioni"));
  // Empty files are enough, as only their names are printed. The one in the subfolder must appear
  // with its path relative to the protocol's folder.
  for (const char* f : {"/1.pdf", "/scansioni/pagina.pdf"}) {
    QFile x(cartella + QLatin1String(f));
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  }
  const QString testo = pdf::testoFile(office::EseguiStampaDettaglioRegistro(t), pdf::FormaTesto::Semplice);
  for (const char* atteso : {"DETTAGLIO REGISTRO", "CODICE RECORD", "RECORD INSERITO DA", "ANNA", "ALLEGATI", "1.pdf", "scansioni/pagina.pdf"})
    EXPECT_TRUE(testo.contains(QLatin1String(atteso))) << atteso << "\n" << testo.toStdString();
}

// Opened from the agenda the editor offers no reminder; a missing row gives the error
// and no window.
TEST_P(Registro, DallAgendaEVoceMancante) {
  const qint64 diario = valore(QStringLiteral("SELECT IDUNICO FROM REGISTRO WHERE PROTOCOLLO IS NULL OR PROTOCOLLO = ''")).toLongLong();
  ASSERT_GT(diario, 0);
  office::DettaglioRegistroForm f(diario, false, true, false, false);
  ASSERT_TRUE(f.CaricaDettaglio());
  // The form is never shown, so `isVisible` would be false for every button; `isVisibleTo` tells
  // whether it would appear with the form.
  EXPECT_FALSE(f.ButtonSCADENZA->isVisibleTo(&f));  // opened from the agenda
  EXPECT_TRUE(f.ButtonPROTOCOLLA->isVisibleTo(&f));
  // Cleared so that the comparison below sees only the message of the missing row.
  RisponditoreMessaggi::azzera();
  EXPECT_FALSE(office::EseguiDettaglioRegistro(9999, true, false, false, false));
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{shared::TestoMessaggio(QStringLiteral("Record non trovato. Errore nel database."))});
}

// "Appendi record correlato" outside a practice: a child of the entry and of its
// subject; the editor moves onto it and the dialog reports a change.
TEST_P(Registro, AppendeIlRecordCorrelatoDelSoggetto) {
  const qint64 voce = valore(QStringLiteral("SELECT IDUNICO FROM REGISTRO WHERE PROTOCOLLO = 'IN-2021-000001'")).toLongLong();
  // Entries start with subject 0; a distinct value proves that the child takes it from its parent.
  esegui(QStringLiteral("UPDATE REGISTRO SET IDSOGGETTO = 2 WHERE IDUNICO = ?"), {voce});
  office::DettaglioRegistroForm f(voce, false, false, true, false);
  ASSERT_TRUE(f.CaricaDettaglio());
  ASSERT_TRUE(f.ButtonCORRELATO->isVisibleTo(&f));
  f.ButtonCORRELATO->click();
  ASSERT_NE(f.nIDUnico, voce);
  EXPECT_EQ(f.LabelCODICE->text(), QString::number(f.nIDUnico));
  // Parent, subject, practice and author in one string. COALESCE lets a null practice count as 0,
  // since a null would blank the whole concatenation. The parent belongs to practice 5, yet the
  // child is expected with none.
  EXPECT_EQ(valore(QStringLiteral("SELECT PADRE || '|' || IDSOGGETTO || '|' || COALESCE(IDPRATICA, 0) || '|' || INSERITODA FROM REGISTRO "
                                  "WHERE IDUNICO = ?"),
                   {f.nIDUnico})
                .toString(),
            QString::number(voce) + QStringLiteral("|2|0|1"));
  EXPECT_TRUE(f.Termina());
}

// Parameterised tests run only once instantiated; this does it for the database engines.
QUORLEN_SU_OGNI_MOTORE(Registro);

}  // namespace

namespace {

// The difference is signed, and counting the starting day adds one: 1 to 31 March gives 30, or 31
// with it. Adding days mirrors this: 10 January plus 10 is the 20th, or the 19th when the 10th
// itself counts as the first day.
TEST(CalcolatriceDate, GiorniEDate) {
  struct Caso {
    const char* nome;
    QDate a, b;
    bool partenza;
    qint64 giorni;
  };
  const Caso giorni[] = {{"marzo", QDate(2021, 3, 1), QDate(2021, 3, 31), false, 30},
                         {"marzo con la partenza", QDate(2021, 3, 1), QDate(2021, 3, 31), true, 31},
                         {"all'indietro", QDate(2021, 3, 31), QDate(2021, 3, 1), false, -30},
                         {"anno bisestile", QDate(2024, 2, 1), QDate(2024, 3, 1), false, 29}};
  for (const Caso& c : giorni) EXPECT_EQ(office::GiorniFraDate(c.a, c.b, c.partenza), c.giorni) << c.nome;
  EXPECT_EQ(office::DataPiuGiorni(QDate(2021, 1, 10), 10, false), QDate(2021, 1, 20));
  EXPECT_EQ(office::DataPiuGiorni(QDate(2021, 1, 10), 10, true), QDate(2021, 1, 19));
}

}  // namespace
