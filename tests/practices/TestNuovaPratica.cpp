// The new practice on both engines: the practice and its type rows, the step tree
// from templates three levels deep, and nothing written when a statement fails (the
// wizard's archive number drawn only by "Fine" is walked from the main window in
// TestPercorsoNuovaPratica.cpp).

#include "ArchivioPratiche.h"

#include "practices/registro/NuovaPratica.h"
#include "shared/dati/Messaggi.h"
#include "support/DialogoModale.h"


using namespace practices;

namespace prova {
namespace {

// Three kinds of rows feed the creation. A type lies under a category in TIPOLOGIEPRATICHE, its
// proposals lie under it in the same table and point to templates through IDADEMPIMENTO, and the
// templates form their own tree in TIPOLOGIEADEMPIMENTI. CreaNuovaPratica turns the proposals and
// the trees below them into ITER rows.
class NuovaPratica : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Recorded messages would carry over from one test to the next, and the last test expects
    // exactly one.
    shared::RisponditoreMessaggi::azzera();
    // The types here are the test's own, not the shipped ones the upgrade brought.
    esegui(QStringLiteral("DELETE FROM TIPOLOGIEPRATICHE"));
    esegui(QStringLiteral("DELETE FROM TIPOLOGIEADEMPIMENTI"));
    // Parent 0 makes this a root, under which the tests hang their types.
    categoria = tipologia(0, "Catasto", 0);
    // Two root templates: rilievo has two children, and its child sopralluogo has two more, the
    // only ones with a TIPODSP; docfa has none. Copying both therefore gives six steps.
    rilievo = modello(0, 1, "Rilievo");
    sopralluogo = modello(rilievo, 1, "Sopralluogo");
    modello(rilievo, 2, "Misure");
    modello(sopralluogo, 1, "Spesa viaggio", "2");
    modello(sopralluogo, 2, "Relazione", "1");
    docfa = modello(0, 2, "Pratica DOCFA");
  }
  // IDADEMPIMENTO 0 tells a type from a proposal. The code decides which extra row the creation
  // writes: -1 brings one in AFFITTI, -6 one in SUCCESSIONI.
  qint64 tipologia(qint64 padre, const char* descrizione, int codice, bool edilizia = false, bool dia = false) {
    return inserisci(QStringLiteral("INSERT INTO TIPOLOGIEPRATICHE (PADRE, ORDINE, DESCRIZIONE, IDADEMPIMENTO, CODICETIPOLOGIA, "
                                    "PRATICAEDILIZIA, DIA, TIPOPRATICAEDILIZIA) VALUES (?, 1, ?, 0, ?, ?, ?, 'SCIA')"),
                     {padre, QString::fromUtf8(descrizione), codice, edilizia, dia});
  }
  // The description is left empty because the step takes its text from the template that
  // adempimento points to.
  qint64 proposta(qint64 tipo, qint64 adempimento, int ordine, bool scelta = true) {
    return inserisci(QStringLiteral("INSERT INTO TIPOLOGIEPRATICHE (PADRE, ORDINE, DESCRIZIONE, IDADEMPIMENTO, SELECTED) "
                                    "VALUES (?, ?, '', ?, ?)"),
                     {tipo, ordine, adempimento, scelta});
  }
  // Without a tipoDsp the column is bound as a NULL of string type, which is not the same as an
  // empty text.
  qint64 modello(qint64 padre, int ordine, const char* descrizione, const char* tipoDsp = nullptr) {
    return inserisci(QStringLiteral("INSERT INTO TIPOLOGIEADEMPIMENTI (PADRE, ORDINE, DESCRIZIONE, TIPODSP, PREVENTIVOSPESE) "
                                    "VALUES (?, ?, ?, ?, 10)"),
                     {padre, ordine, QString::fromUtf8(descrizione),
                      tipoDsp ? QVariant(QString::fromLatin1(tipoDsp)) : QVariant(QMetaType(QMetaType::QString))});
  }
  // The opening date also supplies the year of the archive number, so the first practice becomes
  // 0001/2021.
  DatiNuovaPratica richiesta(qint64 tipo) {
    DatiNuovaPratica d;
    d.tipologia = tipo;
    d.nome = QStringLiteral("Accatastamento villetta");
    d.utente = 1;
    d.apertura = QDate(2021, 3, 15);
    return d;
  }
  // The steps as "level.order description under parent-description".
  QStringList albero(qint64 pratica) {
    QStringList l;
    db::Query q(&dati());
    // Top steps have the negated practice id as PADRE, which matches no IDUNICO. The left join
    // keeps them, and COALESCE shows their parent as "-".
    q.setSql(QStringLiteral("SELECT I.ORDINE, I.DESCRIZIONE, COALESCE(P.DESCRIZIONE, '-') FROM ITER I LEFT JOIN ITER P "
                            "ON P.IDUNICO = I.PADRE WHERE I.IDPRATICA = ? ORDER BY I.IDUNICO"));
    q.addBind(pratica);
    for (q.open(); q.isActive() && !q.eof(); q.next())
      l << QStringLiteral("%1 %2 < %3").arg(q.value(0).toInt()).arg(q.value(1).toString(), q.value(2).toString());
    // Sorting the texts makes the result independent of the order in which the steps were
    // inserted. With one-digit orders it puts all the 1s before all the 2s.
    l.sort();
    return l;
  }
  int contatore() { return valore(QStringLiteral("SELECT COALESCE(PRATICHE, 0) FROM PROGRESSIVI")).toInt(); }
  // Makes each later INSERT into the given table fail. PostgreSQL needs a function behind the
  // trigger, while SQLite takes the RAISE in its body. ABORT in SQLite undoes only the failing
  // statement, so removing the earlier rows is up to the routine under test.
  void forzaErrore(const char* tabella) {
    if (pg()) {
      esegui(QStringLiteral("CREATE FUNCTION NEGA() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'negato'; END $$ LANGUAGE plpgsql"));
      esegui(QStringLiteral("CREATE TRIGGER NEGA BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION NEGA()").arg(QLatin1String(tabella)));
    } else {
      esegui(QStringLiteral("CREATE TRIGGER NEGA BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'negato'); END").arg(QLatin1String(tabella)));
    }
  }
  qint64 categoria = 0, rilievo = 0, sopralluogo = 0, docfa = 0;
};

TEST_P(NuovaPratica, TreLivelliDiModelliEOrdiniPerLivello) {
  const qint64 tipo = tipologia(categoria, "Accatastamento", 0);
  // The proposals are inserted out of order, so the expected tree shows that ORDINE decides and
  // not the order of insertion.
  proposta(tipo, docfa, 2);
  proposta(tipo, rilievo, 1);
  proposta(tipo, 999999, 3);  // a template that no longer exists: skipped without a gap
  const qint64 id = CreaNuovaPratica(dati(), richiesta(tipo));
  ASSERT_GT(id, 0);
  // The order starts again at 1 below each parent: Sopralluogo and Misure are 1 and 2 under
  // Rilievo, Spesa viaggio and Relazione are 1 and 2 under Sopralluogo.
  EXPECT_EQ(albero(id).join(QLatin1Char('|')),
            QStringLiteral("1 Rilievo < -|1 Sopralluogo < Rilievo|1 Spesa viaggio < Sopralluogo|2 Misure < Rilievo|"
                           "2 Pratica DOCFA < -|2 Relazione < Sopralluogo"));
  EXPECT_EQ(valore(QStringLiteral("SELECT PADRE FROM ITER WHERE DESCRIZIONE = 'Rilievo'")).toLongLong(), -id);
  EXPECT_EQ(valore(QStringLiteral("SELECT ARCHIVIOPRATICA FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("0001/2021"));
  // In SQL, joining with NULL gives NULL, so this one text also proves that none of the three
  // columns was left unset.
  EXPECT_EQ(valore(QStringLiteral("SELECT STATO || VALUTAIMPORTI || METODOSTIMA FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("1Euro1"));
  EXPECT_EQ(contatore(), 1);
  // An unticked template is left out.
  esegui(QStringLiteral("UPDATE TIPOLOGIEPRATICHE SET SELECTED = ? WHERE IDADEMPIMENTO = ?"), {false, rilievo});
  const qint64 altra = CreaNuovaPratica(dati(), richiesta(tipo));
  // DOCFA had order 2 among the proposals and now gets 1, because the numbers are given to the
  // steps kept. The whole tree below Rilievo is left out with it.
  EXPECT_EQ(albero(altra).join(QLatin1Char('|')), QStringLiteral("1 Pratica DOCFA < -"));
}

TEST_P(NuovaPratica, LocazioneSuccessioneEdEdilizia) {
  // The list is replaced by two known entries, one ticked and one not, so the counts below can be
  // exact.
  esegui(QStringLiteral("DELETE FROM TIPIINTERVENTIDIA"));
  esegui(QStringLiteral("INSERT INTO TIPIINTERVENTIDIA (DESCRIZIONE, SELEZIONATO) VALUES ('Tinteggiatura', ?), ('Infissi', ?)"),
         {true, false});
  const qint64 locazione = CreaNuovaPratica(dati(), richiesta(tipologia(categoria, "Contratto", -1)));
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT TIPOCONTRATTO, TIPORATE, NATURAATTO, SOGGETTOIVA, ALIQUOTAREGISTRO, IMPTS, NUMCOPIE "
                          "FROM AFFITTI WHERE IDPRATICA = ?"));
  q.addBind(locazione);
  ASSERT_TRUE(q.open());
  // The request holds none of these values; they are the defaults that the creation gives to a new
  // lease.
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("ABITATIVO"));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("mensili"));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("CONTRATTO DI LOCAZIONE"));
  EXPECT_FALSE(q.value(3).toBool());
  EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 2);
  EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 3.72);
  EXPECT_EQ(q.value(6).toInt(), 1);
  q.close();
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPO FROM PRATICHE WHERE IDUNICO = ?"), {locazione}).toInt(), -1);
  const qint64 successione = CreaNuovaPratica(dati(), richiesta(tipologia(categoria, "Successione", -6)));
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPODICHIARAZIONE FROM SUCCESSIONI WHERE IDPRATICA = ?"), {successione}).toString(),
            QStringLiteral("1"));
  const qint64 dia = CreaNuovaPratica(dati(), richiesta(tipologia(categoria, "SCIA", 0, true, true)));
  // Both entries are copied with their tick, and only Tinteggiatura has it, hence 1.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM INTERVENTIDIA I JOIN PRATICHEEDILIZIE E ON E.IDUNICO = I.IDPRATICAEDILIZIA "
                                  "WHERE E.IDPRATICA = ? AND I.SELEZIONATO = ?"),
                   {dia, true})
                .toInt(),
            1);
  const qint64 senzaDia = CreaNuovaPratica(dati(), richiesta(tipologia(categoria, "Permesso", 0, true, false)));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHEEDILIZIE WHERE IDPRATICA = ?"), {senzaDia}).toInt(), 1);
  // The two rows come from the DIA practice. The one without DIA got its PRATICHEEDILIZIE row but
  // added none here.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM INTERVENTIDIA")).toInt(), 2);
}

TEST_P(NuovaPratica, ErroreNellUltimaIstruzioneNonLasciaNulla) {
  const qint64 tipo = tipologia(categoria, "Accatastamento", 0);
  proposta(tipo, rilievo, 1);
  // The trigger goes on the table of the parties, which the creation reaches after the practice
  // and its steps; the client set below makes it write there.
  forzaErrore("PARTI");
  DatiNuovaPratica d = richiesta(tipo);
  d.cliente = soggetto(5, QStringLiteral("VERDI"));
  QString e;
  EXPECT_EQ(CreaNuovaPratica(dati(), d, &e), 0);
  EXPECT_FALSE(e.isEmpty());
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER")).toInt(), 0);
  // The counter is back at 0 too, so a failed creation does not use up an archive number.
  EXPECT_EQ(contatore(), 0);
  // A name of blanks counts as missing. The trigger is still in place, so getting this message
  // shows that the name is checked before the insert that would fail.
  d.nome = QStringLiteral("  ");
  EXPECT_EQ(CreaNuovaPratica(dati(), d, &e), 0);
  EXPECT_EQ(e, QStringLiteral("Il nome della nuova pratica è obbligatorio."));
}

// With no type under the categories the wizard would offer nothing to choose: it
// says so and points to the generic practice, and opens no window. No window of the
// program takes the types away (an archive's first upgrade brings them), so the
// archive is emptied here and the wizard's routine called as "Appendi" calls it.
TEST_P(NuovaPratica, SenzaTipologieLoDiceEIndicaLaPraticaGenerica) {
  // The archive's upgrade brought the shipped types: only the category stays.
  esegui(QStringLiteral("DELETE FROM TIPOLOGIEPRATICHE WHERE IDUNICO <> ?"), {categoria});
  bool aperta = false;
  // Should a window open after all, it is noted and closed at once, because a modal dialog would
  // otherwise hold up the test.
  testsupport::quandoAperto([&](QDialog* d) {
    aperta = true;
    d->reject();
  });
  // The routine returns -1 when no practice was made, while CreaNuovaPratica reports its failures
  // with 0.
  EXPECT_EQ(EseguiNuovaPratica(0), -1);
  EXPECT_FALSE(aperta);
  // A fatal check, because first() in the next line must not be called on an empty list.
  ASSERT_EQ(shared::RisponditoreMessaggi::testi().size(), 1);
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().first().contains(QStringLiteral("\"Appendi pratica generica ...\"")))
      << shared::RisponditoreMessaggi::testi().first().toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(), 0);
}

QUORLEN_SU_OGNI_MOTORE(NuovaPratica);

}  // namespace
}  // namespace prova
