/*
 * Checks the list of upgrade steps that archive::PassiVersione() returns, first as plain data,
 * then by running it against an archive. AggiornaArchivio carries out a full upgrade, and its
 * result gives the error text, the version reached and the ids of the steps run. The narrower
 * tests instead prepare rows with esegui and inserisci, run one step by its id through passo, and
 * read the outcome back with valore or colonna. The step list is shared, modifiable state: the
 * failure test wraps one of its entries and must put the list back before it ends.
 */
#include "ArchivioFabbrica.h"

#include <QSet>

using prova::ArchivioFabbrica;

namespace {
// The fixture adds nothing to its base; it gives these tests a suite name of their own. It has the
// same name as the function archive::PassiVersione, so calls to the function need the archive::
// qualifier.
class PassiVersione : public ArchivioFabbrica {};
}  // namespace

// A plain TEST, because the list is examined as data and no archive is needed.
TEST(SequenzaPassi, OgniPosizioneUnaVoltaInOrdine) {
  const QVector<archive::PassoVersione>& passi = archive::PassiVersione();
  QSet<QString> ids;
  int posizione = 0;
  for (const archive::PassoVersione& p : passi) {
    // Ids must be unique because a step is picked by its id, as passo and the failure test below
    // do. This check comes before the skip for position 0, so unnumbered steps are covered as
    // well.
    EXPECT_FALSE(ids.contains(p.id)) << p.id.toStdString();
    ids.insert(p.id);
    // Position 0 marks a step outside the numbering. It may stand between numbered steps without
    // breaking the count: 1, 2, 0, 3 passes.
    if (p.posizione == 0) continue;
    // Each numbered step must be exactly one above the previous numbered one, so a gap, a repeat
    // or a swap fails. With 1, 3 the second step is expected to be 2. The counter then takes the
    // position found, so a single gap is reported once.
    EXPECT_EQ(p.posizione, posizione + 1) << p.id.toStdString();
    posizione = p.posizione;
    // Positions count from 1 and the version list from 0, so position 1 is compared with entry 0.
    EXPECT_EQ(p.versione, archive::VersioniPosizioni().at(p.posizione - 1)) << p.id.toStdString();
  }
  // The loop alone would not notice steps missing from the end of the list. Adding a numbered step
  // means raising this number too.
  EXPECT_EQ(posizione, 103);
}

TEST_P(PassiVersione, NuovoArchivioArrivaAllaVersioneCorrente) {
  // Starting from the version given to a new archive, the whole list has to run, unnumbered steps
  // included; the size comparison below relies on that.
  const archive::EsitoAggiornamento r =
      archive::AggiornaArchivio(sessione(), sistema, file.path(), QLatin1String(archive::VersioneNuovoArchivio));
  ASSERT_TRUE(r.errore.isEmpty()) << r.errore.toStdString();
  EXPECT_EQ(r.versione, QStringLiteral("2.21b"));
  EXPECT_EQ(r.eseguiti.size(), archive::PassiVersione().size());
  // VERSIONEPASSI must end up with as many rows as there are steps, so one left unrecorded or
  // recorded twice changes the count.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM VERSIONEPASSI")).toInt(), archive::PassiVersione().size());
  // The rows the later work relies on.
  EXPECT_EQ(colonna(QStringLiteral("SELECT CAMPOPROGRESSIVO FROM SEZIONALI ORDER BY IDUNICO")),
            (QStringList{"PARCELLE", "FATTUREPA", "FATTURE3", "FATTURE4", "FATTURE5"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT OPZIONE1 FROM SEZIONALI WHERE IDUNICO = 2")).toInt(), 2);
  EXPECT_EQ(valore(QStringLiteral("SELECT PRDEFAULT FROM SEZIONALI WHERE IDUNICO = 1")).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM CAUSALIREPERTORIO WHERE TIPO = 4")).toInt(), 16);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPIDOCIDENTITA")).toInt(), 4);
  // Exactly one row, not merely at least one: a second row for code 22 would fail here.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("22")}).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT BOLD FROM VARIABILI WHERE NOME = ?"), {QStringLiteral("DELEGA")}).toBool(), true);
  EXPECT_EQ(valore(QStringLiteral("SELECT VALORE FROM VARIABILI WHERE NOME = ?"), {QStringLiteral("NUMERO-IMMOBILI-NCT")}).toString(),
            QString());  // only set together with its companion variable
  // The row with CATEGORIA 0 is the heading itself, and its IDUNICO is what the variables below it
  // carry in CATEGORIA. The id is looked up rather than written as a constant, then used by the
  // next two checks.
  const QVariant repertorio =
      valore(QStringLiteral("SELECT IDUNICO FROM VARIABILI WHERE NOME = ? AND CATEGORIA = 0"), {QStringLiteral("REPERTORIO TELEMATICO")});
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM VARIABILI WHERE CATEGORIA = ? AND NOME LIKE ?"), {repertorio, QStringLiteral("%REPERTORIO%")}).toInt(), 8);
  EXPECT_EQ(valore(QStringLiteral("SELECT CATEGORIA FROM VARIABILI WHERE NOME = ?"), {QStringLiteral("HANNO-PRESENTATO")}), repertorio);
  EXPECT_EQ(valore(QStringLiteral("SELECT CONTOBOLLI FROM PARAMETRI")).toString(), QStringLiteral("04.01.01"));
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().isEmpty()) << shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();

  // A second sign-in runs nothing.
  const archive::EsitoAggiornamento di_nuovo = archive::AggiornaArchivio(sessione(), sistema, file.path(), r.versione);
  EXPECT_TRUE(di_nuovo.errore.isEmpty());
  EXPECT_TRUE(di_nuovo.eseguiti.isEmpty());
  // Starts as true so that the false expected below can only come from the call writing its
  // answer.
  bool necessario = true;
  ASSERT_TRUE(archive::AggiornamentoNecessario(sessione(), sistema, r.versione, &necessario));
  EXPECT_FALSE(necessario);
}

TEST_P(PassiVersione, UnPassoCheFallisceLasciaLeRigheERiprende) {
  archive::EsitoAggiornamento r;
  // A step fails: its changes go, the next sign-in resumes there.
  QVector<archive::PassoVersione> originali = archive::PassiVersione();
  bool guasto = true;
  // Iterates over the shared list itself, not a copy, so the replacement below is what
  // AggiornaArchivio will run. The copy in originali keeps the untouched steps.
  for (archive::PassoVersione& p : archive::PassiVersione())
    if (p.id == QLatin1String("2.21-sottostati")) {
      auto vero = p.esegui;
      // The original function is captured by value, since p.esegui is being overwritten. guasto is
      // captured by reference, so clearing it later lets the same wrapper succeed.
      p.esegui = [vero, &guasto](db::Session& d, db::Session& s, QString* e) {
        // The real step runs first and the failure is reported afterwards. By then its rows have
        // been written, which makes the later count of 0 a test of the rollback and not of a step
        // that never started.
        if (!vero(d, s, e)) return false;
        if (guasto) *e = QStringLiteral("guasto simulato");
        return !guasto;
      };
    }
  // Emptied beforehand so that the count tells the outcomes apart: 0 after the failed run, 4 after
  // the successful one.
  esegui(QStringLiteral("DELETE FROM SOTTOSTATI"));
  r = archive::AggiornaArchivio(sessione(), sistema, file.path(), QStringLiteral("2.01"));
  EXPECT_TRUE(r.errore.contains(QStringLiteral("guasto simulato")));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOTTOSTATI")).toInt(), 0);
  guasto = false;
  // The same starting version is passed again on purpose. The run must still begin at the failed
  // step, so the resume point cannot come from this argument alone.
  r = archive::AggiornaArchivio(sessione(), sistema, file.path(), QStringLiteral("2.01"));
  EXPECT_TRUE(r.errore.isEmpty());
  // The failed step comes first, followed by those after it in the list. Steps completed before
  // the failure must not appear again.
  EXPECT_EQ(r.eseguiti, (QStringList{"2.21-sottostati", "2.21b-scadenze-documento-identita", "2.21b-protocolli-unici",
                                     "2.21b-saldi-al-centesimo"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOTTOSTATI")).toInt(), 4);
  // Must be reached before the test returns, because the wrapper refers to the local guasto and
  // later tests use the same list. The checks above are therefore EXPECT, which carries on after a
  // failure; an ASSERT would leave the function and skip this line.
  archive::PassiVersione() = originali;
}

TEST_P(PassiVersione, AliquoteIvaEBanche) {
  esegui(QStringLiteral("DELETE FROM TABELLAIVA WHERE CODICEIVA IN (?, ?, ?)"), {QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22")});
  // Code 20 is entered with FORFETTONE set, so the check on code 22 further down can show that the
  // flag reaches the new row.
  inserisci(QStringLiteral("TABELLAIVA"), {QStringLiteral("CODICEIVA"), QStringLiteral("PERCENTUALE"), QStringLiteral("FORFETTONE")},
            {QStringLiteral("20"), 20, true});
  // Rates 20 and 21 must both become 22, while an unrelated rate such as 10 stays as it is.
  const struct { const char* prima; const char* dopo; } casi[] = {{"20", "22"}, {"21", "22"}, {"10", "10"}};
  for (const auto& c : casi) {
    esegui(QStringLiteral("UPDATE PARAMETRI SET ALIQUOTAIVA = ?, ALIQUOTAIVACASSA = ?"), {QLatin1String(c.prima), QLatin1String(c.prima)});
    // Removed in each round so that the step has to create the row again. The checks after the
    // loop read the row made in the last round, where the rate was 10: code 22 is created even
    // when the parameters do not change.
    esegui(QStringLiteral("DELETE FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("22")});
    ASSERT_TRUE(passo(QStringLiteral("2.12e-iva-22")));
    EXPECT_EQ(valore(QStringLiteral("SELECT ALIQUOTAIVA FROM PARAMETRI")).toString(), QLatin1String(c.dopo)) << c.prima;
    EXPECT_EQ(valore(QStringLiteral("SELECT ALIQUOTAIVACASSA FROM PARAMETRI")).toString(), QLatin1String(c.dopo)) << c.prima;
  }
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONECODICE FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("22")}).toString(),
            QStringLiteral("22%"));
  EXPECT_TRUE(valore(QStringLiteral("SELECT FORFETTONE FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("22")}).toBool());

  // Banks: five rows stay five; three get banks 4 and 5; four holding bank 5 get only bank 4.
  ASSERT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTABANCHE")).toInt(), 5);
  ASSERT_TRUE(passo(QStringLiteral("2.12h-banche-4-e-5")));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTABANCHE")).toInt(), 5);
  esegui(QStringLiteral("DELETE FROM PRIMANOTABANCHE WHERE NOMECAMPO IN (?, ?)"), {QStringLiteral("BANCA4"), QStringLiteral("BANCA5")});
  ASSERT_TRUE(passo(QStringLiteral("2.12h-banche-4-e-5")));
  EXPECT_EQ(colonna(QStringLiteral("SELECT DESCESTESA FROM PRIMANOTABANCHE WHERE NOMECAMPO IN (?, ?) ORDER BY NOMECAMPO"),
                    {QStringLiteral("BANCA4"), QStringLiteral("BANCA5")}),
            (QStringList{"Banca n. 4", "Banca n. 5"}));
  esegui(QStringLiteral("DELETE FROM PRIMANOTABANCHE WHERE NOMECAMPO = ?"), {QStringLiteral("BANCA4")});
  ASSERT_TRUE(passo(QStringLiteral("2.12h-banche-4-e-5")));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTABANCHE WHERE NOMECAMPO = ?"), {QStringLiteral("BANCA5")}).toInt(), 1);
  // Three other banks, the kept BANCA5 and one added row make 5. Together with the single BANCA5
  // counted above, this shows that only the missing bank was inserted.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRIMANOTABANCHE")).toInt(), 5);
}

TEST_P(PassiVersione, CodiceForfetarioDellUtente) {
  esegui(QStringLiteral("DELETE FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("FORF")});
  // Clears the flag on the existing rows, so that MIO, inserted next, is the only one marked as
  // flat-rate.
  esegui(QStringLiteral("UPDATE TABELLAIVA SET FORFETTONE = ?"), {false});
  inserisci(QStringLiteral("TABELLAIVA"),
            {QStringLiteral("CODICEIVA"), QStringLiteral("PERCENTUALE"), QStringLiteral("CASSAPREVIDENZA"), QStringLiteral("FORFETTONE")},
            {QStringLiteral("MIO"), 0, true, true});
  ASSERT_TRUE(passo(QStringLiteral("2.18w-iva-forfetario")));
  // A code of the user's own with the flag set is enough: the step must not add FORF beside it.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("FORF")}).toInt(), 0);
  // This step has to find the row by its properties and not by the code FORF, which does not exist
  // at this point.
  ASSERT_TRUE(passo(QStringLiteral("2.18z-natura-forfetario")));
  EXPECT_EQ(valore(QStringLiteral("SELECT NATURA FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("MIO")}).toString(), QStringLiteral("N2"));
  // Without it, FORF is made.
  esegui(QStringLiteral("DELETE FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("MIO")});
  ASSERT_TRUE(passo(QStringLiteral("2.18w-iva-forfetario")));
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONECODICE FROM TABELLAIVA WHERE CODICEIVA = ?"), {QStringLiteral("FORF")}).toString(),
            QStringLiteral("Forfetario"));
}

// A residual within half a cent of 0 reads 0 after the upgrade; anything a cent or
// more away, and an empty residual, stays as it was.
TEST_P(PassiVersione, SaldiAlCentesimo) {
  const struct {
    QVariant saldo;
    QVariant atteso;
  } casi[] = {{-1.1e-13, 0.0}, {0.004, 0.0}, {-0.0049, 0.0}, {0.01, 0.01}, {704.55, 704.55}, {QVariant(), QVariant()}};
  // Ids are collected in the order of casi, so index i links a stored row to its expected value.
  QList<qint64> id;
  for (const auto& c : casi)
    id << inserisci(QStringLiteral("FATTURE"), {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("SALDO")},
                    {QStringLiteral("Parcella emessa"), c.saldo});
  ASSERT_TRUE(passo(QStringLiteral("2.21b-saldi-al-centesimo")));
  for (int i = 0; i < id.size(); ++i) {
    const QVariant v = valore(QStringLiteral("SELECT SALDO FROM FATTURE WHERE IDUNICO = ?"), {id[i]});
    EXPECT_EQ(v.isNull(), casi[i].atteso.isNull()) << i;
    if (!casi[i].atteso.isNull()) {
      // The comparison is exact on purpose: with a tolerance, an untouched -1.1e-13 would pass as
      // 0.
      EXPECT_EQ(v.toDouble(), casi[i].atteso.toDouble()) << i;
    }
  }
}

TEST_P(PassiVersione, UfficiVariabiliEPromemoria) {
  // Only slots 2 and 5 of the numbered columns are filled, each through a different column. One
  // filled column is enough for a slot to become a row with that number as ORDINE, and the empty
  // slots give none.
  const qint64 ufficio = inserisci(QStringLiteral("RUBRICAUFFICI"), {QStringLiteral("NOMEUFFICIO"), QStringLiteral("QUALIFICA2"), QStringLiteral("TELEFONO5")},
                                   {QStringLiteral("Catasto"), QStringLiteral("Geometra"), QStringLiteral("0123")});
  ASSERT_TRUE(passo(QStringLiteral("2.11d-rubrica-uffici-soggetti")));
  EXPECT_EQ(colonna(QStringLiteral("SELECT ORDINE FROM RUBRICAUFFICISOGGETTI WHERE IDUFFICIO = ? ORDER BY ORDINE"), {ufficio}),
            (QStringList{"2", "5"}));
  ASSERT_TRUE(passo(QStringLiteral("2.11d-rubrica-uffici-soggetti")));  // the table is not empty any more
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM RUBRICAUFFICISOGGETTI")).toInt(), 2);

  // PROF-QUALIFICA takes the place of the profession, trailing line breaks go.
  inserisci(QStringLiteral("VARIABILI"), {QStringLiteral("CATEGORIA"), QStringLiteral("NOME"), QStringLiteral("VALORE")},
            {3, QStringLiteral("FIRMA"), QStringLiteral("Il (|UTENTI.PROFESSIONE|) (|UTENTI.NOME|)\r\n\r\n")});
  ASSERT_TRUE(passo(QStringLiteral("2.20n-qualifica-professionale")));
  EXPECT_EQ(valore(QStringLiteral("SELECT VALORE FROM VARIABILI WHERE NOME = ?"), {QStringLiteral("FIRMA")}).toString(),
            QStringLiteral("Il (^PROF-QUALIFICA^) (|UTENTI.NOME|)"));
  // The variable's own text still names the profession field. The replacement checked above must
  // not reach it, or the variable would refer to itself.
  EXPECT_EQ(valore(QStringLiteral("SELECT VALORE FROM VARIABILI WHERE NOME = ?"), {QStringLiteral("PROF-QUALIFICA")}).toString(),
            QStringLiteral("(#SE# [(|UTENTI.PROFESSIONE|) !>< ] [(|UTENTI.PROFESSIONE|)] [(|UTENTI.TITOLOPROFESSIONALE|)] #)"));

  // To-do items and events learn the practice of their step; a missing step leaves them alone.
  const qint64 iter = inserisci(QStringLiteral("ITER"), {QStringLiteral("IDPRATICA"), QStringLiteral("DESCRIZIONE")}, {77, QStringLiteral("x")});
  // The three items start with different IDLINK2 values, 1, 5 and 8, so an untouched value cannot
  // be mistaken for a reset one. Only the first points to an existing step and must change to that
  // step's practice, 77.
  const qint64 buono = inserisci(QStringLiteral("TODOLIST"), {QStringLiteral("TIPOLINK"), QStringLiteral("IDLINK"), QStringLiteral("IDLINK2")}, {6, iter, 1});
  const qint64 orfano = inserisci(QStringLiteral("TODOLIST"), {QStringLiteral("TIPOLINK"), QStringLiteral("IDLINK"), QStringLiteral("IDLINK2")}, {6, 99999, 5});
  const qint64 zero = inserisci(QStringLiteral("TODOLIST"), {QStringLiteral("TIPOLINK"), QStringLiteral("IDLINK"), QStringLiteral("IDLINK2")}, {6, 0, 8});
  ASSERT_TRUE(passo(QStringLiteral("2.09h-promemoria-priorita-e-pratica")));
  EXPECT_EQ(valore(QStringLiteral("SELECT IDLINK2 FROM TODOLIST WHERE IDUNICO = ?"), {buono}).toInt(), 77);
  EXPECT_EQ(valore(QStringLiteral("SELECT IDLINK2 FROM TODOLIST WHERE IDUNICO = ?"), {orfano}).toInt(), 5);
  EXPECT_EQ(valore(QStringLiteral("SELECT IDLINK2 FROM TODOLIST WHERE IDUNICO = ?"), {zero}).toInt(), 8);
  // The item was inserted without a priority and its link leads nowhere, yet PRIORITA must read 0:
  // filling it does not depend on finding the step.
  EXPECT_EQ(valore(QStringLiteral("SELECT PRIORITA FROM TODOLIST WHERE IDUNICO = ?"), {zero}).toInt(), 0);
}

TEST_P(PassiVersione, ModelliUniciEdilizia) {
  // Both tables hold trees: PADRE is the IDUNICO of the parent row, and 0 marks a root.
  const QStringList nodo{QStringLiteral("PADRE"), QStringLiteral("DESCRIZIONE")};
  const qint64 scia = inserisci(QStringLiteral("TIPOLOGIEADEMPIMENTI"), nodo, {0, QStringLiteral("PRATICA PER SCIA (MODELLI UNICI EDILIZIA)")});
  const qint64 figlio = inserisci(QStringLiteral("TIPOLOGIEADEMPIMENTI"), nodo, {scia, QStringLiteral("Predisposizione elaborati architettonici")});
  const qint64 cil = inserisci(QStringLiteral("TIPOLOGIEADEMPIMENTI"), nodo, {0, QStringLiteral("PRATICA PER CIL (MODELLI UNICI EDILIZIA)")});
  inserisci(QStringLiteral("TIPOLOGIEADEMPIMENTI"), nodo, {cil, QStringLiteral("figlio del CIL")});
  const qint64 vecchio = inserisci(QStringLiteral("TIPOLOGIEADEMPIMENTI"), nodo, {0, QStringLiteral("RICHIESTA DI AGIBILITA'")});
  const qint64 categoria = inserisci(QStringLiteral("TIPOLOGIEPRATICHE"), nodo, {0, QStringLiteral("EDILIZIA")});
  const qint64 tipo = inserisci(QStringLiteral("TIPOLOGIEPRATICHE"), nodo,
                                {categoria, QStringLiteral("S.C.I.A. (Segnalazione certificata di inizio attività) (MODELLI UNICI EDILIZIA)")});
  // This row points to the old template, so it shows whether the step moves existing links to the
  // new one.
  const qint64 link = inserisci(QStringLiteral("TIPOLOGIEPRATICHE"), {QStringLiteral("PADRE"), QStringLiteral("IDADEMPIMENTO")}, {tipo, vecchio});
  ASSERT_TRUE(passo(QStringLiteral("2.16f-modelli-unici-edilizia")));
  EXPECT_EQ(valore(QStringLiteral("SELECT DESCRIZIONE FROM TIPOLOGIEADEMPIMENTI WHERE IDUNICO = ?"), {figlio}).toString(),
            QStringLiteral("Stesura elaborati (modulistica)"));
  const QVariant fine = valore(QStringLiteral("SELECT IDUNICO FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = ? AND UFFICIO = 18"), {scia});
  // The added node's ORDINE must equal its own id, which is known only once the row exists.
  EXPECT_EQ(valore(QStringLiteral("SELECT ORDINE FROM TIPOLOGIEADEMPIMENTI WHERE IDUNICO = ?"), {fine}), fine);
  EXPECT_EQ(valore(QStringLiteral("SELECT MODELLODSP FROM TIPOLOGIEADEMPIMENTI WHERE PADRE = ?"), {fine}).toString(), QStringLiteral("Modello_FL.PDF"));
  // Looks for the root and for rows below it, so a child left behind without its parent is caught
  // too.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI WHERE IDUNICO = ? OR PADRE = ?"), {cil, cil}).toInt(), 0);
  const QVariant nuovo = valore(QStringLiteral("SELECT IDUNICO FROM TIPOLOGIEADEMPIMENTI WHERE DESCRIZIONE = ?"),
                                {QStringLiteral("RICHIESTA DI AGIBILITÀ (MODELLI UNICI EDILIZIA)")});
  // Stops here if the new template was not created, since the link check below compares against
  // its id.
  ASSERT_TRUE(nuovo.isValid());
  EXPECT_EQ(valore(QStringLiteral("SELECT IDADEMPIMENTO FROM TIPOLOGIEPRATICHE WHERE IDUNICO = ?"), {link}), nuovo);
  EXPECT_EQ(valore(QStringLiteral("SELECT ORDINE FROM TIPOLOGIEPRATICHE WHERE IDUNICO = ?"), {tipo}).toInt(), 2);
  // Once more: no second template, no link changed.
  esegui(QStringLiteral("UPDATE TIPOLOGIEPRATICHE SET IDADEMPIMENTO = ? WHERE IDUNICO = ?"), {vecchio, link});
  ASSERT_TRUE(passo(QStringLiteral("2.16f-modelli-unici-edilizia")));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI WHERE DESCRIZIONE = ?"),
                   {QStringLiteral("RICHIESTA DI AGIBILITÀ (MODELLI UNICI EDILIZIA)")}).toInt(), 1);
  // The link was set back to the old template by hand before this second run. It must still point
  // there, so relinking belongs to the run that creates the template.
  EXPECT_EQ(valore(QStringLiteral("SELECT IDADEMPIMENTO FROM TIPOLOGIEPRATICHE WHERE IDUNICO = ?"), {link}).toLongLong(), vecchio);
}

TEST_P(PassiVersione, TabelleDiStampaETabellaMancante) {
  // A layout table has blanks and brackets in its name; the db layer names it.
  const QString t = archive::passi::nomeTabellaLayout(QStringLiteral("_MODELLO A TRE COLONNE (REGIME FORFETARIO)"));
  ASSERT_TRUE(passo(QStringLiteral("2.19e-layout-forfetario-marca-bollo")));  // no such table: nothing to do
  // The table is created without BORDERCOLOR, so the final check can read that column only if a
  // step has added it. The name is joined into the text because SQL placeholders stand for values,
  // not table names.
  esegui(QStringLiteral("CREATE TABLE ") + t + QStringLiteral(" (IDUNICO INTEGER, TIPO INTEGER, CAPTION VARCHAR(100), FONTCOLOR INTEGER)"));
  // Each row feeds a different caption rewrite: the exempt total, the fixed 20% in two spellings,
  // and the type and number pair with its double spaces.
  esegui(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (IDUNICO, TIPO, CAPTION) VALUES (1, 2, ?), (2, 1, ?), (3, 2, ?)"),
         {QStringLiteral("$FATTURE.TOTALEESENTE$"), QStringLiteral("Totale iva 20% e I.V.A. 20%"),
          QStringLiteral("$FATTURE.DESCTIPODOC$  n.  $FATTURE.NUMDOCUMENTO$")});
  ASSERT_TRUE(passo(QStringLiteral("2.19e-layout-forfetario-marca-bollo")));
  ASSERT_TRUE(passo(QStringLiteral("2.09r-layout-iva-aliquota")));
  ASSERT_TRUE(passo(QStringLiteral("2.08a-layout-tipo-numero-documento")));
  ASSERT_TRUE(passo(QStringLiteral("2.09a-layout-colore-bordo")));
  EXPECT_EQ(colonna(QStringLiteral("SELECT CAPTION FROM ") + t + QStringLiteral(" ORDER BY IDUNICO")),
            (QStringList{"$FATTURE.MARCADABOLLO$", "Totale IVA $FATTURE.ALIQUOTAIVA$ e I.V.A. $FATTURE.ALIQUOTAIVA$",
                         "$FATTURE.DESCTIPONUMDOC$"}));
  // Row 2 was inserted without a FONTCOLOR, so this value has to come from one of the steps.
  EXPECT_EQ(valore(QStringLiteral("SELECT FONTCOLOR FROM ") + t + QStringLiteral(" WHERE IDUNICO = 2")).toInt(), 16777215);
  EXPECT_EQ(valore(QStringLiteral("SELECT BORDERCOLOR FROM ") + t + QStringLiteral(" WHERE IDUNICO = 2")).toInt(), 0);
}

// TEST_P bodies run only for a suite that has been instantiated. The fixture is in an unnamed
// namespace, so that has to happen in the same source file, after the class.
QUORLEN_SU_OGNI_MOTORE(PassiVersione);
