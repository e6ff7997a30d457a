// Record actions of the subjects page on both engines, where no window reaches them:
// the groups the disabled selector would set, refusals over rows the demonstration
// lacks, a subject's register entries and links of other kinds, a deletion broken
// half way (all or nothing), documents in the VAT registers, register subtrees, a
// practice's works and protocolled entries and the services of later areas (new,
// duplicated, refused and deleted subjects, practices, fee notes, roles, identity
// documents and the to-do order from the windows: TestPercorsoAzioniRecord.cpp).
#include "shared/dati/AzioniRecord.h"

#include "subjects/AzioniPaginaSoggetti.h"
#include "shared/servizi/ServiziAree.h"

#include "Ambiente.h"
#include "shared/dati/OperazioniRecord.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace shared;

namespace {

// The rights each test of this class signs in with.
const QString kTutti = QStringLiteral("7777777777777777");
// Compared as a whole text, so a change to the question's wording has to be made here too.
const QString kNuovo = QStringLiteral("Richiesta operazione di inserimento di un nuovo record nell'archivio dei soggetti. Proseguire?");

class AzioniRecord : public prova::Soggetti {
 protected:
  // The protocols' folders (identity-document scans among them) in a folder of the test.
  void protocolliIn(const QString& cartella) {
    // The settings table starts without rows, and an UPDATE alone would then change nothing; the
    // row is made first and filled by the statement below.
    if (conta(QStringLiteral("IMPOSTAZIONI")) == 0) esegui(QStringLiteral("INSERT INTO IMPOSTAZIONI (TIPODIRBASEPROT) VALUES (1)"));
    esegui(QStringLiteral("UPDATE IMPOSTAZIONI SET TIPODIRBASEPROT = ?, PROTOCOLLIPATH = ?"), {1, cartella});
  }
  // Reads the current row of the subjects table, so the caller has to be positioned on the right
  // subject.
  QString testo(const char* campo) { return main->TableSOGGETTI.value(QString::fromLatin1(campo)).toString(); }
  // Runs an INSERT and returns the new row's key, for tests that link other rows to it. RETURNING
  // is added here, so the statement passed in must not end with a semicolon or a clause of its
  // own, and its table needs an IDUNICO column.
  qint64 inserisci(const QString& sql, const QVariantList& valori) {
    db::Query q(&dati());
    q.setSql(sql + QStringLiteral(" RETURNING IDUNICO"));
    for (const QVariant& v : valori) q.addBind(v);
    QString e;
    EXPECT_TRUE(q.exec(&e)) << e.toStdString() << " in " << sql.toStdString();
    return q.lastInsertId().toLongLong();
  }
};

// What a new subject is expected to hold when it is appended from a given group.
struct CasoGruppo {
  int gruppo;
  const char* tipologia;
  const char* flag;  // the one flag "SI", or "" for none
};

// The groups the page's disabled selector would set: each group's own kind and flag
// (all subjects, the counter and the questions, from the toolbar: TestPercorsoAzioniRecord.cpp).
TEST_P(AzioniRecord, AppendiDaiDefaultDelGruppo) {
  accedi(kTutti);
  db::Table& t = main->TableSOGGETTI;
  t.refresh();
  // Here the group's number is the place of the 1 in the kind: group 2 gives 01000000 and group 7
  // gives 00000010. The seventh place has none of the six flags checked below, so all of them stay
  // "NO".
  for (const CasoGruppo& c : {CasoGruppo{2, "01000000", "FORNITORI"}, CasoGruppo{7, "00000010", ""}}) {
    // Messages pile up between calls; without this the second group would find the first one's
    // question in the list as well.
    RisponditoreMessaggi::azzera();
    // The answer is queued before the call because the question is asked, and answered, inside it.
    RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
    ASSERT_TRUE(AppendiSoggetto(t, c.gruppo, QString())) << c.gruppo;
    EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{kNuovo});
    // The table is left on the new row, which the readings through testo below rely on.
    EXPECT_EQ(t.currentKey(), t.lastInsertedKey());
    EXPECT_EQ(testo("TIPOLOGIA"), QLatin1String(c.tipologia));
    // Checking all six flags also catches one set by mistake: for group 2 only FORNITORI compares
    // equal and expects "SI", the other five expect "NO".
    for (const char* f : {"CLIENTI", "FORNITORI", "PROFESSIONISTI", "IMPRESE", "UTENTI", "ALTRISOGGETTI"})
      EXPECT_EQ(testo(f), qstrcmp(f, c.flag) == 0 ? QStringLiteral("SI") : QStringLiteral("NO")) << f << " " << c.gruppo;
  }
}

// The users' group, which the page's disabled selector would set: refused after the question.
TEST_P(AzioniRecord, AppendiUnUtenteRifiutato) {
  accedi(kTutti);
  db::Table& t = main->TableSOGGETTI;
  t.refresh();
  // Counted after the sign-in, so that the user's own row is not taken for a new subject.
  const int prima = conta(QStringLiteral("SOGGETTI"));
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  EXPECT_FALSE(AppendiSoggetto(t, GruppoUtenti, QString()));
  // The order matters: the question comes first and the refusal only after "Yes", unlike the
  // deletions below, which are refused without asking.
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            (QStringList{kNuovo, QStringLiteral("Impossibile inserire direttamente un utente dall'archivio dei soggetti.\r\n"
                                                "Utilizzare la funzione File | Gestione Utenti.")}));
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), prima);
}

// A protocol linked to the subject (the demonstration links none to a subject) and the
// users' group the page's disabled selector would set (documents and administrators,
// from the toolbar: TestPercorsoAzioniRecord.cpp).
TEST_P(AzioniRecord, EliminaRifiutaProtocolliEUtenti) {
  accedi(kTutti);
  const qint64 conProtocollo = soggetto(QStringLiteral("Con protocollo"));
  esegui(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PROTOCOLLO) VALUES (?, ?)"),
         {conProtocollo, QStringLiteral("2024-IN-3")});
  db::Table& t = main->TableSOGGETTI;
  const int prima = conta(QStringLiteral("SOGGETTI"));
  // EliminaSoggetto works on the table's current row, so the subject is located first.
  ASSERT_TRUE(t.locate(QStringLiteral("CODICE"), {conProtocollo}));
  // No answer is queued: the refusal comes before any question, as the single message expected
  // below confirms.
  EXPECT_FALSE(EliminaSoggetto(t, 0));
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Al soggetto selezionato sono stati associati uno o più protocolli. E' necessario "
                                       "eliminare tutte le associazioni per poter cancellare il soggetto.")});
  RisponditoreMessaggi::azzera();
  // The current row still has its protocol, yet the message is the users' one: the group is looked
  // at before the subject's links.
  EXPECT_FALSE(EliminaSoggetto(t, GruppoUtenti));
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Impossibile eliminare direttamente un utente dall'archivio dei soggetti.\r\n"
                                       "Utilizzare la funzione File | Gestione Utenti.")});
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), prima);
}

// Two subjects get the same set of dependent rows and only Rossi is deleted. Bianchi's rows are
// the control: a deletion that forgot its condition on the subject would empty the tables and
// still pass a check made on Rossi alone.
TEST_P(AzioniRecord, EliminaIlSoggettoConTuttoCioCheGliAppartiene) {
  accedi(kTutti);
  // Has to come before the folder of the scans is asked for, so that it is created under the
  // test's temporary folder.
  protocolliIn(cartellaFile.path());
  const qint64 rossi = soggetto(QStringLiteral("Rossi"));
  const qint64 bianchi = soggetto(QStringLiteral("Bianchi"));
  for (qint64 s : {rossi, bianchi}) {
    esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO) VALUES (?, ?)"), {1, s});
    esegui(QStringLiteral("INSERT INTO RUOLI (IDSOGGETTO, RUOLO) VALUES (?, ?)"), {s, QStringLiteral("Tecnico")});
    inserisci(QStringLiteral("INSERT INTO DOCIDENTITA (IDSOGGETTO, NUMERO) VALUES (?, ?)"), {s, QStringLiteral("AX1")});
    // The key is kept because one of the agenda links below points to the register entry and not
    // to the subject.
    const qint64 voce = inserisci(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE) VALUES (?, ?)"), {s, 0});
    for (const char* tabella : {"SCHEDULER", "TODOLIST"}) {
      // A fee note's residual payment (kind 12) whose number happens to be the code stays.
      for (const auto& [tipo, id] : {std::pair<int, qint64>{LinkResiduoParcella, s}, {LinkVoceRegistro, voce},
                                     {LinkScadenzaDocumento, s}})
        esegui(QStringLiteral("INSERT INTO %1 (TIPOLINK, IDLINK) VALUES (?, ?)").arg(QLatin1String(tabella)), {tipo, id});
    }
  }
  // A link of another kind whose number happens to be Rossi's code stays.
  esegui(QStringLiteral("INSERT INTO SCHEDULER (TIPOLINK, IDLINK) VALUES (?, ?)"), {6, rossi});
  // Read while the row exists: the folder of the scans is derived from the document's key, which
  // cannot be looked up after the deletion.
  const qint64 docRossi =
      db::scalar(dati(), QStringLiteral("SELECT IDUNICO FROM DOCIDENTITA WHERE IDSOGGETTO = ?"), {rossi}).toLongLong();
  const QString scansioni = CartellaProtocollo(CodiceProtocolloDocumentoIdentita(docRossi));
  ASSERT_FALSE(scansioni.isEmpty());
  // Without this check the last one on the folder would prove nothing, since a folder that was
  // never there is also missing at the end.
  ASSERT_TRUE(QDir(scansioni).exists());

  db::Table& t = main->TableSOGGETTI;
  t.refresh();
  ASSERT_TRUE(t.locate(QStringLiteral("CODICE"), {rossi}));
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  ASSERT_TRUE(EliminaSoggetto(t, 0)) << RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Eliminare il soggetto selezionato?")});
  // Each condition is counted twice with a different code: no row left for Rossi, exactly one for
  // Bianchi.
  for (const char* where : {"SOGGETTI WHERE CODICE = ?", "PARTI WHERE IDSOGGETTO = ?", "RUOLI WHERE IDSOGGETTO = ?",
                            "DOCIDENTITA WHERE IDSOGGETTO = ?", "REGISTRO WHERE IDSOGGETTO = ?"}) {
    EXPECT_EQ(conta(QString::fromLatin1(where), {rossi}), 0) << where;
    EXPECT_EQ(conta(QString::fromLatin1(where), {bianchi}), 1) << where;
  }
  // Three links for each of two subjects make 6, and the one of kind 6 makes 7. Rossi loses the
  // link to the register entry and the one to the document's expiry, which leaves 5.
  EXPECT_EQ(conta(QStringLiteral("SCHEDULER")), 5);
  EXPECT_EQ(conta(QStringLiteral("SCHEDULER WHERE TIPOLINK = 6")), 1);
  EXPECT_EQ(conta(QStringLiteral("SCHEDULER WHERE TIPOLINK = 12 AND IDLINK = ?"), {rossi}), 1);
  // The same sum without the extra link: 6 rows less Rossi's two.
  EXPECT_EQ(conta(QStringLiteral("TODOLIST")), 4);
  EXPECT_FALSE(QDir(scansioni).exists());
  // The signed-in user and Bianchi.
  EXPECT_EQ(t.recordCount(), 2);
}

// Makes a statement in the middle of the deletion fail and expects the rows removed before it to
// be back, which holds only if all the statements belong to one transaction.
TEST_P(AzioniRecord, EliminazioneInterrottaLasciaTuttoComEra) {
  accedi(kTutti);
  const qint64 rossi = soggetto(QStringLiteral("Rossi"));
  esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO) VALUES (?, ?)"), {1, rossi});
  esegui(QStringLiteral("INSERT INTO RUOLI (IDSOGGETTO, RUOLO) VALUES (?, ?)"), {rossi, QStringLiteral("Tecnico")});
  esegui(QStringLiteral("INSERT INTO SCHEDULER (TIPOLINK, IDLINK) VALUES (?, ?)"), {LinkScadenzaDocumento, rossi});
  esegui(QStringLiteral("INSERT INTO DOCIDENTITA (IDSOGGETTO) VALUES (?)"), {rossi});
  esegui(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO) VALUES (?)"), {rossi});
  // The to-do statement comes after the subject's links, roles and agenda rows are gone: make it fail.
  esegui(QStringLiteral("DROP TABLE TODOLIST"));
  const auto conteggi = [&] {
    QList<int> n;
    for (const char* tabella : {"SOGGETTI", "PARTI", "RUOLI", "DOCIDENTITA", "REGISTRO", "SCHEDULER"})
      n << conta(QString::fromLatin1(tabella));
    return n;
  };
  const QList<int> prima = conteggi();
  db::Table& t = main->TableSOGGETTI;
  t.refresh();
  ASSERT_TRUE(t.locate(QStringLiteral("CODICE"), {rossi}));
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  EXPECT_FALSE(EliminaSoggetto(t, 0));
  EXPECT_EQ(conteggi(), prima);
  // Also pins the starting counts, since two lists of zeros would compare equal. The 2 is the user
  // plus Rossi.
  EXPECT_EQ(prima, (QList<int>{2, 1, 1, 1, 1, 1}));
  // The question and then the error. ASSERT, because the lines below read the second box by index.
  ASSERT_EQ(RisponditoreMessaggi::mostrati().size(), 2);
  EXPECT_EQ(RisponditoreMessaggi::mostrati().at(1).tipo, TipoBox::Errore);
  // Only the opening is compared; what follows it in the message is left free.
  EXPECT_TRUE(RisponditoreMessaggi::mostrati().at(1).testo.startsWith(QStringLiteral("Impossibile eliminare il soggetto selezionato.")));
  // The open table still finds the subject too, so the view agrees with the rows on the archive.
  EXPECT_TRUE(t.locate(QStringLiteral("CODICE"), {rossi}));
}

// A credit note already in the VAT registers (the demonstration prints none there)
// is refused, its lines kept (a printed fee note deleted with its lines and VAT rows,
// from the card: TestPercorsoAzioniRecord.cpp).
TEST_P(AzioniRecord, DocumentoStampatoNeiRegistriRifiutato) {
  accedi(kTutti);
  const qint64 rossi = soggetto(QStringLiteral("Rossi"));
  const qint64 registrata = inserisci(
      QStringLiteral("INSERT INTO FATTURE (CODICECLIENTE, TIPODOCUMENTO, STAMPATAREGISTRO) VALUES (?, ?, ?)"),
      {rossi, QStringLiteral("Nota di credito da fornitore"), true});
  esegui(QStringLiteral("INSERT INTO DETTAGLI (PARCELLA) VALUES (?)"), {registrata});
  esegui(QStringLiteral("INSERT INTO RIEPILOGOIVA (CODPARCELLA) VALUES (?)"), {registrata});
  db::Table& f = main->TableFATTURE;
  // Opened after the inserts, so the note is among the rows the table reads.
  apri(f, "FATTURE");
  ASSERT_TRUE(f.locate(QStringLiteral("IDUNICO"), {registrata}));
  // No answer is queued here either: the refusal is the only message, with no question before it.
  EXPECT_FALSE(EliminaDocumento(f));
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("La nota di credito selezionata risulta già essere stampata nei registri IVA. "
                                       "Impossibile completare l'operazione.")});
  EXPECT_EQ(conta(QStringLiteral("FATTURE")), 1);
  // The counts show that the check comes before the lines and the VAT rows are touched, not only
  // before the note itself.
  EXPECT_EQ(conta(QStringLiteral("DETTAGLI")), 1);
  EXPECT_EQ(conta(QStringLiteral("RIEPILOGOIVA")), 1);
  EXPECT_EQ(DomandaEliminaDocumento(QStringLiteral("Avviso di parcella"), false),
            QStringLiteral("Eliminare l'avviso di parcella selezionata?"));
}

// Builds a small tree through PADRE, where 0 marks a root: the root has two children and the first
// child has one of its own. A second root stays outside the tree to show where the deletion stops.
TEST_P(AzioniRecord, VoceDiRegistroConIDiscendenti) {
  accedi(kTutti);
  const qint64 radice = inserisci(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE) VALUES (?, ?)"), {1, 0});
  const qint64 figlio = inserisci(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE) VALUES (?, ?)"), {1, radice});
  inserisci(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE) VALUES (?, ?)"), {1, radice});
  const qint64 nipote = inserisci(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE) VALUES (?, ?)"), {1, figlio});
  const qint64 altra = inserisci(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE) VALUES (?, ?)"), {1, 0});
  // The protocol is put two levels below the entry to be deleted, so a check limited to the entry
  // and its direct children would miss it.
  esegui(QStringLiteral("UPDATE REGISTRO SET PROTOCOLLO = ? WHERE IDUNICO = ?"), {QStringLiteral("2024-IN-1"), nipote});
  EXPECT_FALSE(EliminaVoceRegistro(dati(), radice));
  // With the protocol cleared, the same call goes on to the question.
  esegui(QStringLiteral("UPDATE REGISTRO SET PROTOCOLLO = ? WHERE IDUNICO = ?"), {QString(), nipote});
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  EXPECT_TRUE(EliminaVoceRegistro(dati(), radice));
  // Both calls are in one list because nothing is reset between them. "Tre" counts the descendants
  // only: two children and one grandchild, without the selected entry.
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            (QStringList{QStringLiteral("Impossibile eliminare il record selezionato in quanto esistono uno o più "
                                        "protocolli ad esso associati."),
                         QStringLiteral("Eliminare il record selezionato? Attenzione! Verranno eliminati anche i tre "
                                        "record correlati!")}));
  EXPECT_EQ(conta(QStringLiteral("REGISTRO")), 1);
  EXPECT_EQ(conta(QStringLiteral("REGISTRO WHERE IDUNICO = ?"), {altra}), 1);
  // The argument includes the selected entry: 2 means one related entry, hence the singular
  // wording. The tree above corresponds to 4 and reads "tre".
  EXPECT_EQ(DomandaEliminaRegistro(2),
            QStringLiteral("Eliminare il record selezionato? Attenzione! Verrà eliminato anche il record correlato!"));
}

// Goes through both outcomes with the same practice: while another subject is linked only the link
// goes, and once the last link is removed the practice itself can go.
TEST_P(AzioniRecord, PraticaSoloIlLegameOTuttaConLeSueRighe) {
  accedi(kTutti);
  const qint64 pratica = inserisci(QStringLiteral("INSERT INTO PRATICHE (DESCRIZIONEBREVE) VALUES (?)"), {QStringLiteral("Frazionamento")});
  // The codes 10 and 11 are used only as link values; no subject with those codes is created here.
  esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO) VALUES (?, ?)"), {pratica, 10});
  esegui(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO) VALUES (?, ?)"), {pratica, 11});
  esegui(QStringLiteral("INSERT INTO ITER (IDPRATICA) VALUES (?)"), {pratica});
  // The works hang from the building practice and not from the practice, so this key is needed to
  // link them, and the deletion has to go through it to reach them.
  const qint64 edilizia = inserisci(QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA) VALUES (?)"), {pratica});
  esegui(QStringLiteral("INSERT INTO OPERE (IDPRATICAEDILIZIA) VALUES (?)"), {edilizia});
  // One register entry with a protocol and one without, to tell apart what goes with the practice
  // from what is kept.
  esegui(QStringLiteral("INSERT INTO REGISTRO (IDPRATICA, PROTOCOLLO) VALUES (?, ?)"), {pratica, QStringLiteral("2024-IN-9")});
  esegui(QStringLiteral("INSERT INTO REGISTRO (IDPRATICA) VALUES (?)"), {pratica});

  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  EXPECT_TRUE(EliminaPraticaSoggetto(dati(), pratica, 10));
  EXPECT_EQ(RisponditoreMessaggi::testi(), QStringList{QStringLiteral("Eliminare la pratica selezionata?")});
  // Subject 11 is still linked, so the practice stays and no second question is asked.
  EXPECT_EQ(conta(QStringLiteral("PARTI")), 1);
  EXPECT_EQ(conta(QStringLiteral("PRATICHE")), 1);

  RisponditoreMessaggi::azzera();
  // Two answers, used in order: the first for the deletion, the second for removing the practice
  // that is left without subjects.
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  RisponditoreMessaggi::accodaRisposta(Pulsante::Yes);
  EXPECT_TRUE(EliminaPraticaSoggetto(dati(), pratica, 11));
  // value(1) gives an empty string when there is no second message, so a missing question shows up
  // as a failed comparison and not as an index out of range.
  EXPECT_EQ(RisponditoreMessaggi::testi().value(1),
            QStringLiteral("La pratica selezionata non ha più soggetti associati si desidera eliminarla anche dal "
                           "registro pratiche? Eventuali fatture e protocolli associati alla pratica non verranno eliminati."));
  for (const char* t : {"PARTI", "PRATICHE", "ITER", "PRATICHEEDILIZIE", "OPERE"}) EXPECT_EQ(conta(QString::fromLatin1(t)), 0) << t;
  // The protocolled register entry stays with the practice gone.
  EXPECT_EQ(conta(QStringLiteral("REGISTRO")), 1);
}

// The documents tab reaches the editors of later areas through their services;
// without them its branches are not offered.
TEST_P(AzioniRecord, DocumentiDallaSchedaAttraversoIServizi) {
  accedi(kTutti);
  // A reference to a record shared by the whole program, not a copy: the assignments below change
  // what the page's actions see. It is emptied first so that the result does not depend on what
  // was registered before.
  ServiziAzioniRecord& s = ServiziAree::azioniRecord();
  s = {};
  ContestoSoggetti c;
  c.scheda = SchedaSoggetto::Documenti;
  c.anno = 2025;
  c.partitaDoppia = true;
  EXPECT_FALSE(AzioneDisponibile(AzioneRecord::Appendi, c));
  EXPECT_FALSE(AzioneDisponibile(AzioneRecord::VisualizzaEditor, c));
  // Deletion is offered even with no services, unlike the two actions above.
  EXPECT_TRUE(AzioneDisponibile(AzioneRecord::Elimina, c));
  c.scheda = SchedaSoggetto::Pratiche;
  EXPECT_FALSE(AzioneDisponibile(AzioneRecord::Appendi, c));
  // The practices' tab deletes the practice of its chosen row: with none, nothing to do.
  EXPECT_FALSE(AzioneDisponibile(AzioneRecord::Elimina, c));
  c.pratica = 4;
  EXPECT_TRUE(AzioneDisponibile(AzioneRecord::Elimina, c));
  // Puts the context back to no practice before the documents' tab is tried again.
  c.pratica = 0;
  c.scheda = SchedaSoggetto::Documenti;

  // Neither client nor supplier, for the refusal; the next subject is both.
  const qint64 nessuno = soggetto(QStringLiteral("Altro"), {{QStringLiteral("CLIENTI"), QStringLiteral("NO")},
                                                            {QStringLiteral("FORNITORI"), QStringLiteral("NO")}});
  const qint64 cliente = soggetto(QStringLiteral("Ente"), {{QStringLiteral("CLIENTI"), QStringLiteral("SI")},
                                                           {QStringLiteral("FORNITORI"), QStringLiteral("SI")},
                                                           {QStringLiteral("SPLITPAYMENT"), true},
                                                           {QStringLiteral("SOGGETTORA"), true}});
  apri(main->TableFATTURE, "FATTURE");
  QStringList chiamate;
  // Captured by reference, so assigning it later changes the kind the chooser returns without
  // registering the service again.
  int tipo = 1;
  s.tipoDocumento = [&](const QString& stato) { chiamate << QStringLiteral("tipo ") + stato; return tipo; };
  // Inserts a real row and returns its key, because the action goes on to write on the new
  // document and these checks read it back.
  s.nuovoDocumento = [&](int t, qint64 sog, int anno, bool ritenuta) {
    chiamate << QStringLiteral("nuovo %1 %2 %3").arg(t).arg(anno).arg(ritenuta);
    return inserisci(QStringLiteral("INSERT INTO FATTURE (CODICECLIENTE, TIPODOCUMENTO) VALUES (?, ?)"),
                     {sog, QStringLiteral("Parcella emessa")});
  };
  // Returns 0, that is no document made, to try the path where the editor gives nothing back.
  s.dettaglioFatturaPassiva = [&](int t, qint64 documento, bool doppia) {
    chiamate << QStringLiteral("passiva %1 %2 %3").arg(t).arg(documento).arg(doppia);
    return qint64(0);
  };
  s.apriPagina = [&](int pagina) { chiamate << QStringLiteral("pagina %1").arg(pagina); return true; };
  ASSERT_TRUE(AzioneDisponibile(AzioneRecord::Appendi, c));

  db::Table& t = main->TableSOGGETTI;
  ASSERT_TRUE(t.locate(QStringLiteral("CODICE"), {nessuno}));
  // Refused before the kind is asked for: the list of calls at the end has no entry for this
  // attempt.
  EXPECT_FALSE(EseguiAzionePaginaSoggetti(AzioneRecord::Appendi, c));
  EXPECT_EQ(RisponditoreMessaggi::testi(),
            QStringList{QStringLiteral("Per inserire documenti contabili è necessario selezionare un cliente o un fornitore.")});
  ASSERT_TRUE(t.locate(QStringLiteral("CODICE"), {cliente}));
  EXPECT_TRUE(EseguiAzionePaginaSoggetti(AzioneRecord::Appendi, c));
  // A split-payment client's new document carries the note; the editor page opens on it.
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT ANNOTAZIONI FROM FATTURE")).toString(),
            QString::fromUtf8(AnnotazioneSplitPayment));
  // Read from the table's current row, so it also shows that the table is positioned on the new
  // document.
  EXPECT_EQ(main->TableFATTURE.value(QStringLiteral("SPLITPAYMENT")).toBool(), true);
  tipo = 4;
  // Kind 4 goes to the passive invoice's service, which returns 0: the action reports failure and
  // opens no page.
  EXPECT_FALSE(EseguiAzionePaginaSoggetti(AzioneRecord::Appendi, c));
  EXPECT_TRUE(EseguiAzionePaginaSoggetti(AzioneRecord::VisualizzaEditor, c));
  // The first three calls are the successful append: the kind, the new document for 2025 with
  // withholding, then the page. The next two are the append that fails, with no page after it. The
  // last page belongs to the editor action alone.
  EXPECT_EQ(chiamate, (QStringList{QStringLiteral("tipo 11"), QStringLiteral("nuovo 1 2025 1"), QStringLiteral("pagina 10"),
                                   QStringLiteral("tipo 11"), QStringLiteral("passiva 4 0 1"), QStringLiteral("pagina 10")}));
  // The lambdas hold references to this test's local variables, so they must not stay in the
  // shared record after it returns.
  s = {};
}

// TEST_P only declares the tests; they run for the engines instantiated here.
QUORLEN_SU_OGNI_MOTORE(AzioniRecord);

}  // namespace
