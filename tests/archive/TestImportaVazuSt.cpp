#include "ArchivioFabbrica.h"
#include "ScrittoreParadox.h"

#include "archive/ConnessioniServer.h"
#include "archive/importazione/ImportaVazuSt.h"
#include "shared/dati/Password.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <iostream>
#include <QStringEncoder>

using namespace archive::importazione;

// Readable failures: texts as texts.
void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Campi = QVector<prova::CampoParadox>;
constexpr char A = pxfAlpha, N = pxfNumber, D = pxfDate, L = pxfLogical;

class ImportaVazuSt : public prova::ArchivioFabbrica {
 protected:
  void tabella(const QString& dove, const QString& nome, const Campi& campi, const QVector<QVariantList>& righe,
               const char* password = nullptr) {
    QDir().mkpath(dove);
    // Text in the table's own code page.
    QVector<QVariantList> byte = righe;
    for (QVariantList& r : byte)
      for (QVariant& v : r)
        if (v.typeId() == QMetaType::QString) v = QByteArray(QStringEncoder("windows-1252").encode(v.toString()));
    ASSERT_TRUE(prova::ScriviParadox(dove + QLatin1Char('/') + nome, campi, byte, 1252, {}, password)) << nome.toStdString();
  }
  // The earlier edition's folders, file names in every letter case Windows copies give.
  void scriviOrigine() {
    const QString d = dati(), s = sistemaVst();
    const QString lungo = QStringLiteral("Condominio ") + QString(50, QLatin1Char('x'));
    tabella(d, "SOGGETTI.DB", {{"CODICE", N, 8}, {"COGNOME-RAGSOC", A, 80}, {"CLIENTI", A, 2}, {"FORNITORI", A, 2}},
            {{10, "Rossi", "SI", "NO"}, {20, "Città Srl", "NO", "SI"}, {30, lungo, "NO", "NO"}});
    tabella(d, "pratiche.db", {{"CODICE", N, 8}, {"DESCRIZIONEBREVE", A, 40}, {"CURATADA", N, 8}, {"DLIMPIANTI", A, 10}, {"EXTRA", A, 5}},
            {{100, "Villa", 1, "77", "x"}, {101, "Garage", 3, "", {}}});
    QVector<QVariantList> parti{{1, 100, 10}, {2, 100, 20}};
    for (int i = 0; i < 5; ++i) parti.append({10 + i, 101, 30});
    tabella(d, "Parti.DB", {{"CODICE", N, 8}, {"PRATICA", N, 8}, {"SOGGETTO", N, 8}}, parti);
    tabella(d, "AFFITTI.DB", {{"CODICE", N, 8}, {"PRATICA", N, 8}, {"TIPOCONTRATTO", A, 20}},
            {{1, 100, "ABITATIVO"}, {2, 100, "COMMERCIALE"}});
    tabella(d, "CONTATTI.DB", {{"CODICE", N, 8}, {"PRATICA", N, 8}, {"PARLATOCON", N, 8}, {"DATAORA", D, 4}},
            {{1, 100, 2, QDate(2014, 5, 6)}});
    for (const char* t : {"DOCUMENTI", "IMMOBILI", "PREGRESSO", "PRATICHEEDILIZIE", "INTERVENTIDIA", "OPERE", "RIEPILOGOIVA",
                          "REGCESPITI", "ACCCESPITI"})
      tabella(d, QLatin1String(t) + QStringLiteral(".DB"), {{"CODICE", N, 8}}, {});
    tabella(d, "ADEMPIMENTI.DB", {{"CODICE", N, 8}, {"PRATICA", N, 8}, {"ORDINE", N, 8}, {"DESCRIZIONE", A, 30}},
            {{500, 100, 1, "Progetto"}});
    tabella(d, "INCOMBENZE.DB",
            {{"CODICE", N, 8}, {"ADEMPIMENTO", N, 8}, {"PRATICA", N, 8}, {"DESCRIZIONE", A, 30}, {"FATTODA", N, 8}, {"FATTO", L, 1},
             {"FATTOIL", D, 4}, {"DATASCADENZA", D, 4}, {"ASSEGNATOA", N, 8}},
            {{600, 500, 100, "Rilievo", 0, false, {}, QDate(2014, 3, 10), 0},
             {601, 500, 100, "Consegna", 0, true, QDate(2014, 1, 5), QDate(2014, 2, 1), 2},
             {602, 999, 100, "Orfano", 0, false, {}, QDate(2014, 3, 1), 0},
             {603, 500, 100, "Visita", 0, false, {}, QDate(2014, 4, 1), 3}});
    tabella(d, "ONORASPESE.DB",
            {{"INCOMBENZA", N, 8}, {"PRATICA", N, 8}, {"DESCRIZIONE", A, 30}, {"TIPO", A, 20}, {"IMPORTO", N, 8}},
            {{600, 100, "Rilievo", "Prestazione", 150.0}, {-100, 100, "Bollo", "SPESA ESENTE", 16.0}, {602, 100, "Persa", "SPESA", 1.0}});
    tabella(d, "MODELLI.DB", {{"INCOMBENZA", N, 8}, {"PRATICA", N, 8}, {"NOMEMODELLO", A, 20}, {"PATHMODELLO", A, 60}},
            {{600, 100, "F23", "[VEXAMOD]Modello F23"}, {600, 100, "Mio", "C:\\MOD\\mio.doc"}, {602, 100, "Perso", "x"}});
    tabella(d, "FATTURE.DB", {{"CODICE", N, 8}, {"TIPODOCUMENTO", A, 30}, {"TOTALEESENTE", N, 8}},
            {{700, "Parcella", 50.0}, {701, "Nota Credito Ricevuta", 5.0}});
    tabella(d, "DETTAGLI.DB", {{"CODICE", N, 8}, {"PARCELLA", N, 8}, {"TIPO", N, 8}},
            {{1, 700, 1}, {2, 700, 3}, {3, 700, 5}, {4, 700, 6}, {5, 700, 0}});
    tabella(d, "BANCHE.DB", {{"NOMECAMPO", A, 10}, {"DESCBREVE", A, 20}}, {{"banca2", "Nostra"}});
    tabella(d, "PROGRESSIVI.DB", {{"SOGGETTI", N, 8}, {"PRATICHEINCORSO", N, 8}, {"PRATICHESTORICO", N, 8}}, {{30, 101, 5}});
    tabella(d + QStringLiteral("/ANNO2013"), "PRIMANOTA.DB", {{"CODICE", N, 8}, {"DESCRIZIONE", A, 20}}, {{1, "Apertura"}});
    tabella(d + QStringLiteral("/ANNO2013"), "PROGRESSIVIANNO.DB", {{"PARCELLE", N, 8}, {"TIPOCONTABILITA", N, 8}}, {{4, 1}});
    tabella(d + QStringLiteral("/anno2014"), "Movimenti.db",
            {{"CODICE", N, 8}, {"CONTO", N, 8}, {"PROGRESSIVO", A, 10}}, {{1, 1, "12"}, {2, 0, "A1"}});
    tabella(d + QStringLiteral("/anno2014"), "progressivianno.DB",
            {{"PARCELLE", N, 8}, {"PROGRESSIVO", N, 8}, {"TIPOCONTABILITA", N, 8}}, {{7, 33, 2}});

    tabella(s, "UTENTI.DB", {{"CODICE", N, 8}, {"NOME", A, 20}, {"PASSWORD", A, 20}, {"LIVELLO", A, 10}, {"NOMINATIVO", A, 40}},
            {{1, {}, {}, "MASSIMO", "Primo senza accesso"}, {2, "mario", "se&gr=eta", "MASSIMO", "Mario"},
             {3, "anna", "x", "MINIMO", "Anna"}},
            "RWT83X96PB");
    tabella(s, "PIACON.DB", {{"CODICE", N, 8}, {"CODICEALFA", A, 10}, {"DESCRIZIONE", A, 20}}, {{1, "01.01", "Cassa"}});
    tabella(s, "PARAMETRI.DB", {{"ALFAALIQUOTAIVA", A, 5}, {"ALIQUOTARA", N, 8}, {"ZZZ", A, 2}}, {{"22", 20.0, "q"}});
    tabella(s, "ANNOTAZIONIFATTURE.DB", {{"DESCRIZIONE", A, 30}}, {{"Nota A"}});
    tabella(s, "OGGETTOFATTURE.DB", {{"DESCRIZIONE", A, 30}}, {{"Oggetto B"}});
    tabella(s, "TABELLAIVA.DB", {{"CODICEIVA", A, 5}, {"DESCRIZIONECODICE", A, 30}, {"PERCENTUALE", N, 8}}, {{"22", "IVA 22%", 22.0}});
    tabella(s, "RUBRICA.DB", {{"DESCRIZIONE", A, 30}}, {});
    tabella(s, "CATTARFREE.DB", {{"CODICE", N, 8}, {"ORDINE", N, 8}, {"DESCRIZIONE", A, 30}}, {{40, 1, "Rilievi"}});
    tabella(s, "VOCITARFREE.DB", {{"PADRE", N, 8}, {"ORDINE", N, 8}, {"DESCRIZIONE", A, 30}, {"TIPO", A, 10}}, {{40, 1, "A corpo", "Forfait"}});
    tabella(s, "CATPOSTA.DB", {{"CODICE", N, 8}, {"UTENTE", N, 8}, {"PADRE", N, 8}, {"TIPO", N, 8}, {"DESCRIZIONE", A, 30}},
            {{50, 2, 0, 0, "Arrivo"}, {51, 2, 0, 3, "Mia"}});
    tabella(s, "POSTA.DB", {{"UTENTE", N, 8}, {"TIPO", N, 8}, {"OGGETTO", A, 30}, {"LETTO", L, 1}},
            {{2, 0, "Ciao", true}, {2, 3, "Altro", false}});
  }
  QString dati() const { return origine.path() + QStringLiteral("/DATI"); }
  QString sistemaVst() const { return origine.path() + QStringLiteral("/SYSTEM"); }
  bool importa(QString* errore, OpzioniVazuSt opzioni = {}) {
    Avanzamento av;
    av.posizione = [this](int p) { posizioni << p; };
    return ImportaDatiVazuSt(sessione(), dati(), sistemaVst(), opzioni, av, &esito, errore);
  }
  qint64 codiceUtente(const char* login) {
    return valore(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = ?"), {QLatin1String(login)}).toLongLong();
  }

  QTemporaryDir origine;
  EsitoVazuSt esito;
  QList<int> posizioni;
};

}  // namespace

TEST_P(ImportaVazuSt, ArchivioCompleto) {
  scriviOrigine();
  QString e;
  ASSERT_TRUE(importa(&e)) << e.toStdString();
  EXPECT_EQ(posizioni, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 9}));

  // Users: the first "MASSIMO" without a login is the administrator's code, the next one with a login its login.
  const qint64 primo = valore(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE ") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
                              QStringLiteral(" = 'Primo senza accesso'")).toLongLong();
  const qint64 mario = codiceUtente("mario"), anna = codiceUtente("anna");
  EXPECT_GT(primo, 30);
  EXPECT_EQ(esito.codicePrimoAdmin, primo);
  EXPECT_EQ(esito.loginPrimoAdmin, QStringLiteral("mario"));
  EXPECT_EQ(colonna(QStringLiteral("SELECT PROFESSIONISTI || TIPOLOGIA || PERMESSI FROM SOGGETTI WHERE CODICE = ?"), {primo}),
            QStringList{QStringLiteral("SI00100000") + QString(16, QLatin1Char('7'))});
  EXPECT_EQ(valore(QStringLiteral("SELECT ISADMIN FROM SOGGETTI WHERE CODICE = ?"), {primo}).toBool(), true);
  EXPECT_EQ(colonna(QStringLiteral("SELECT TIPOLOGIA || PERMESSI FROM SOGGETTI WHERE CODICE = ?"), {anna}),
            QStringList{QStringLiteral("000010001111111111111011")});
  const QString hash = valore(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE CODICE = ?"), {mario}).toString();
  EXPECT_TRUE(shared::PasswordUtenteInHash(hash));
  EXPECT_EQ(shared::VerificaPasswordUtente(QStringLiteral("se&gr=eta"), hash), shared::EsitoPassword::Corretta);

  // Subjects keep their codes; TIPOLOGIA from the groups; the parties' names, the long list cut.
  EXPECT_EQ(colonna(QStringLiteral("SELECT TIPOLOGIA FROM SOGGETTI WHERE CODICE IN (10, 20) ORDER BY CODICE")),
            (QStringList{"10000000", "01000000"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT TEMPPARTI FROM PRATICHE WHERE IDUNICO = 100")).toString(), QStringLiteral("Rossi; Città Srl"));
  const QString lunga = valore(QStringLiteral("SELECT TEMPPARTI FROM PRATICHE WHERE IDUNICO = 101")).toString();
  EXPECT_EQ(lunga.size(), 249);
  EXPECT_TRUE(lunga.endsWith(QStringLiteral("x ..."))) << lunga.toStdString();

  // User codes remapped in the practices; an unknown one becomes 0.
  EXPECT_EQ(colonna(QStringLiteral("SELECT CURATADA || '/' || COALESCE(DLIMPIANTI, '') FROM PRATICHE ORDER BY IDUNICO")),
            (QStringList{QString::number(primo) + QStringLiteral("/0"), QString::number(anna) + QStringLiteral("/")}));
  EXPECT_EQ(colonna(QStringLiteral("SELECT COALESCE(TIPOCONTRATTO, '') || '/' || COALESCE(CAST(ALIQUOTAREGISTRO AS INTEGER), -1) || '/' || NUMCOPIE FROM AFFITTI "
                                   "ORDER BY IDUNICO")),
            (QStringList{"ABITATIVO/2/1", "/-1/1"}));
  EXPECT_EQ(colonna(QStringLiteral("SELECT INSERITODA || '/' || PADRE || '/' || IDPRATICA FROM REGISTRO")),
            QStringList{QString::number(mario) + QStringLiteral("/0/100")});
  EXPECT_EQ(valore(QStringLiteral("SELECT DATA FROM REGISTRO")).toDate(), QDate(2014, 5, 6));

  // Steps: the phase keeps its code, the orphan task and what hangs from it are left out.
  const qint64 rilievo =
      valore(QStringLiteral("SELECT IDUNICO FROM ITER WHERE DESCRIZIONE = 'Rilievo' AND PADRE = 500")).toLongLong();
  const QString r = QString::number(rilievo);
  EXPECT_EQ(colonna(QStringLiteral("SELECT DESCRIZIONE || '/' || PADRE || '/' || COALESCE(TIPODSP, '') || '/' || "
                                   "COALESCE(MODELLODSP, '') || '/' || COALESCE(FATTODA, 0) FROM ITER ORDER BY IDUNICO")),
            (QStringList{"Progetto/-100///0", "Rilievo/500///0", "Consegna/500///-1", "Visita/500///0", "Rilievo/" + r + "/3//0",
                         "Bollo/-100/4//0", "F23/" + r + "/1/Modello F23.PDF/0", "Mio/" + r + "/1/C:\\MOD\\mio.doc/0"}));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE ORDINE = IDUNICO AND PADRE <> 500 AND PADRE <> -100")).toInt(), 3);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE DESCRIZIONE = 'Bollo' AND ORDINE = IDUNICO")).toInt(), 1);
  // The agenda: the unassigned task goes to the first administrator, the assigned one to its user.
  EXPECT_EQ(colonna(QStringLiteral("SELECT S.CAPTION || '/' || S.RESOURCEID || '/' || S.TIPOLINK || '/' || I.DESCRIZIONE "
                                   "FROM SCHEDULER S JOIN ITER I ON I.IDUNICO = S.IDLINK ORDER BY S.START")),
            (QStringList{QStringLiteral("Esame attività pratica (Rilievo)/%1/6/Rilievo").arg(primo),
                         QStringLiteral("Esame attività pratica (Visita)/%1/6/Visita").arg(anna)}));

  // Mail: folder kinds, messages under their folders, a "Posta eliminata" folder for the user.
  EXPECT_EQ(colonna(QStringLiteral("SELECT OGGETTO || '/' || TIPO || '/' || PADRE || '/' || IDUTENTE FROM POSTA ORDER BY IDUNICO")),
            (QStringList{QStringLiteral("Arrivo/1/0/%1").arg(mario), QStringLiteral("Mia/6/0/%1").arg(mario),
                         QStringLiteral("Ciao/7/50/%1").arg(mario), QStringLiteral("Altro/8/51/%1").arg(mario),
                         QStringLiteral("Posta eliminata/4/0/%1").arg(mario)}));

  // Fee notes: kinds converted, the exempt total of an issued fee note moved.
  EXPECT_EQ(colonna(QStringLiteral("SELECT TIPODOCUMENTO || '/' || COALESCE(CAST(TOTALEESENTE AS INTEGER), -1) || '/' || "
                                   "COALESCE(CAST(TOTALEESCLUSO AS INTEGER), -1) "
                                   "FROM FATTURE ORDER BY IDUNICO")),
            (QStringList{"Parcella emessa/0/50", "Nota di credito da fornitore/5/-1"}));
  EXPECT_EQ(colonna(QStringLiteral("SELECT COALESCE(TIPO, -1) FROM DETTAGLI ORDER BY IDUNICO")), (QStringList{"1", "0", "7", "-1", "-1"}));

  // Accounts, parameters by the "ALFA" rule, yearly folders, banks merged by name.
  EXPECT_EQ(colonna(QStringLiteral("SELECT CODICEALFA FROM PIANODEICONTI")), QStringList{"01.01"});
  EXPECT_EQ(colonna(QStringLiteral("SELECT ALIQUOTAIVA FROM PARAMETRI")), QStringList{"22"});
  EXPECT_EQ(colonna(QStringLiteral("SELECT PROGRESSIVO || '/' || COALESCE(CONTOALFA, '') FROM MOVIMENTI ORDER BY IDUNICO")),
            (QStringList{"0000012/01.01", "A1/"}));
  EXPECT_EQ(colonna(QStringLiteral("SELECT DESCRIZIONE FROM PRIMANOTA")), QStringList{"Apertura"});
  EXPECT_EQ(colonna(QStringLiteral("SELECT NOMECAMPO || '/' || DESCBREVE FROM PRIMANOTABANCHE ORDER BY NOMECAMPO")),
            (QStringList{"BANCA1/Banca n. 1", "BANCA2/Nostra", "BANCA3/Banca n. 3", "BANCA4/Banca n. 4", "BANCA5/Banca n. 5"}));
  EXPECT_EQ(colonna(QStringLiteral("SELECT ANNO || '/' || PARCELLE || '/' || COALESCE(PROGCRONOLOGICO, 0) FROM PROGRESSIVIANNUALI "
                                   "WHERE ANNO IN (2013, 2014) ORDER BY ANNO")),
            (QStringList{"2013/4/0", "2014/7/33"}));
  EXPECT_EQ(colonna(QStringLiteral("SELECT SOGGETTI || '/' || PRATICHE || '/' || STORICO FROM PROGRESSIVI")), QStringList{"30/101/5"});
  EXPECT_EQ(colonna(QStringLiteral("SELECT CODICEIVA FROM TABELLAIVA")), QStringList{"22"});
  EXPECT_EQ(colonna(QStringLiteral("SELECT DESCRIZIONE || '/' || TIPO || '/' || (ORDINE = IDUNICO) FROM ANNOTAZIONIPARCELLE "
                                   "WHERE DESCRIZIONE IN ('Nota A', 'Oggetto B') ORDER BY TIPO")).size(), 2);
  EXPECT_EQ(colonna(QStringLiteral("SELECT TITOLO || '/' || TIPO || '/' || PADRE || '/' || COALESCE(TIPOVOCE, '') FROM "
                                   "TARIFFARIOLIBERO ORDER BY TIPO")),
            (QStringList{"Rilievi/1/0/", "A corpo/2/40/F"}));
  EXPECT_TRUE(esito.campiNonImportati.contains(QStringLiteral("PRATICHE.EXTRA")));
  EXPECT_TRUE(esito.campiNonImportati.contains(QStringLiteral("PARAMETRI.ZZZ")));
  EXPECT_FALSE(esito.campiNonImportati.contains(QStringLiteral("PARAMETRI.ALFAALIQUOTAIVA")));

  // The counters moved past the kept keys: a new subject, practice and step get fresh ones.
  const auto nuovo = [this](const QString& tabella, const QString& chiave, const QString& campo) {
    db::Query q(&sessione());
    q.setSql(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + campo + QStringLiteral(") VALUES ('Nuovo') RETURNING ") +
             chiave);
    QString errore;
    EXPECT_TRUE(q.exec(&errore)) << errore.toStdString();
    return q.lastInsertId().toLongLong();
  };
  const qint64 maxSoggetti = valore(QStringLiteral("SELECT MAX(CODICE) FROM SOGGETTI")).toLongLong();
  EXPECT_GT(nuovo(QStringLiteral("SOGGETTI"), QStringLiteral("CODICE"), QStringLiteral("NOME")), maxSoggetti);
  EXPECT_GT(nuovo(QStringLiteral("PRATICHE"), QStringLiteral("IDUNICO"), QStringLiteral("DESCRIZIONEBREVE")), 101);
  EXPECT_GT(nuovo(QStringLiteral("FATTURE"), QStringLiteral("IDUNICO"), QStringLiteral("TIPODOCUMENTO")), 701);
  EXPECT_GT(nuovo(QStringLiteral("POSTA"), QStringLiteral("IDUNICO"), QStringLiteral("OGGETTO")), 51);
}

TEST_P(ImportaVazuSt, UnErroreNonLasciaNulla) {
  scriviOrigine();
  const int soggetti = valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt();
  const QStringList banche = colonna(QStringLiteral("SELECT DESCBREVE FROM PRIMANOTABANCHE ORDER BY IDUNICO"));
  // A value the target field cannot take, in a table read after the practices and subjects.
  tabella(dati() + QStringLiteral("/ANNO2014"), "Movimenti.db", {{"CODICE", N, 8}, {"DATA", A, 10}}, {{1, "non data"}});
  QString e;
  EXPECT_FALSE(importa(&e));
  EXPECT_TRUE(e.contains(QStringLiteral("MOVIMENTI.DATA"))) << e.toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(), 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI")).toInt(), soggetti);
  EXPECT_EQ(colonna(QStringLiteral("SELECT DESCBREVE FROM PRIMANOTABANCHE ORDER BY IDUNICO")), banche);
  // A missing table is named.
  QFile::remove(sistemaVst() + QStringLiteral("/PIACON.DB"));
  tabella(dati() + QStringLiteral("/ANNO2014"), "Movimenti.db", {{"CODICE", N, 8}}, {});
  EXPECT_FALSE(importa(&e));
  EXPECT_TRUE(e.contains(QStringLiteral("PIACON.DB"))) << e.toStdString();
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(), 0);
}

TEST_P(ImportaVazuSt, TreBancheSostituisconoQuelleDiFabbrica) {
  scriviOrigine();
  tabella(dati(), "BANCHE.DB", {{"NOMECAMPO", A, 10}, {"DESCBREVE", A, 20}}, {{"banca1", "Una"}, {"BANCA2", "Due"}, {"banca7", "Tre"}});
  QString e;
  ASSERT_TRUE(importa(&e)) << e.toStdString();
  EXPECT_EQ(colonna(QStringLiteral("SELECT NOMECAMPO || '/' || DESCBREVE FROM PRIMANOTABANCHE ORDER BY NOMECAMPO")),
            (QStringList{"BANCA1/Una", "BANCA2/Due", "BANCA7/Tre"}));
}

TEST_P(ImportaVazuSt, SenzaAmministratoreEServer) {
  scriviOrigine();
  tabella(sistemaVst(), "UTENTI.DB", {{"CODICE", N, 8}, {"NOME", A, 20}, {"PASSWORD", A, 20}, {"LIVELLO", A, 10}},
          {{2, "mario", {}, "MEDIO"}, {3, "annavst", "x", "MINIMO"}}, "RWT83X96PB");
  // Server roles belong to the whole cluster: a login no other test uses.
  OpzioniVazuSt o;
  o.server = pg();
  o.database = sessione().database();
  o.generaPassword = [] { return QStringLiteral("ABCDEFGHJK12"); };
  QString e;
  ASSERT_TRUE(importa(&e, o)) << e.toStdString();
  EXPECT_EQ(esito.codicePrimoAdmin, 0);
  EXPECT_EQ(esito.loginPrimoAdmin, QString());
  // With no administrator the unassigned task's event has no resource.
  EXPECT_EQ(colonna(QStringLiteral("SELECT RESOURCEID FROM SCHEDULER ORDER BY START")),
            (QStringList{"0", QString::number(codiceUtente("annavst"))}));
  if (!pg()) return;
  // On the server the user without a password gets one, on his role and in the archive.
  ASSERT_EQ(esito.passwordGenerate.size(), 1);
  EXPECT_EQ(esito.passwordGenerate.first().first, QStringLiteral("MARIO"));
  EXPECT_EQ(shared::VerificaPasswordUtente(QStringLiteral("ABCDEFGHJK12"),
                                           valore(QStringLiteral("SELECT PASSWORD FROM SOGGETTI WHERE LOGIN = 'mario'")).toString()),
            shared::EsitoPassword::Corretta);
  for (const char* l : {"MARIO", "ANNAVST"}) {
    const QString ruolo = archive::NomeRuoloServer(QLatin1String(l));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {ruolo}).toInt(), 1) << l;
    esegui(QStringLiteral("DROP ROLE IF EXISTS ") + ruolo);
  }
}

QUORLEN_SU_OGNI_MOTORE(ImportaVazuSt);

// The wizard's side, on a local archive: the error told and nothing kept, then the
// success told with the fields no target took, and the administrator's login returned.
TEST_P(ImportaVazuSt, DallaProceduraGuidata) {
  if (pg()) GTEST_SKIP() << "l'archivio locale della procedura guidata";
  scriviOrigine();
  QStringList finestre;
  QTimer chiudi;
  QObject::connect(&chiudi, &QTimer::timeout, [&finestre] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/importa-vazu-") + QString::number(finestre.size()) + QStringLiteral(".png");
    w->grab().save(png);
    std::cout << "schermata: " << png.toStdString() << std::endl;
    finestre << w->windowTitle();
    w->close();
  });
  chiudi.start(50);
  const QString piacon = sistemaVst() + QStringLiteral("/PIACON.DB");
  ASSERT_TRUE(QFile::rename(piacon, piacon + QStringLiteral(".via")));
  shared::RisponditoreMessaggi::azzera();
  EXPECT_EQ(EseguiImportaVazuSt(sessione().database(), dati(), sistemaVst(), nullptr, {}), QString());
  ASSERT_EQ(shared::RisponditoreMessaggi::testi().size(), 1);
  EXPECT_TRUE(shared::RisponditoreMessaggi::testi().first().startsWith(
      QStringLiteral("Attenzione! L'operazione di importazione è stata interrotta a causa di un errore.")));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(), 0);

  ASSERT_TRUE(QFile::rename(piacon + QStringLiteral(".via"), piacon));
  shared::RisponditoreMessaggi::azzera();
  EXPECT_EQ(EseguiImportaVazuSt(sessione().database(), dati(), sistemaVst(), nullptr, {}), QStringLiteral("mario"));
  EXPECT_EQ(shared::RisponditoreMessaggi::testi(), QStringList{"Operazione di importazione terminata correttamente."})
      << shared::RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(finestre, QStringList{"Campi non importati"});
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(), 2);
}
