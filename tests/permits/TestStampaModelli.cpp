// The print dispatch from the practice form, with stand-in fillers and annexes
// that record what they are handed: the template by municipality, province,
// region or forced family, the questions, the missing template and documents
// folder, the Friuli copies, the Emilia-Romagna CILA report, forms not built yet,
// and a run that fails leaving the earlier filing whole.
#include "ArchivioPratiche.h"
#include "permits/StampaModelli.h"
#include "platform/pdf/DocumentoPdf.h"
#include "practices/ServiziPratiche.h"
#include "practices/form/AzioniPratica.h"
#include "shared/dati/FileSistema.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"
#include "support/ModelliProva.h"

#include <QDir>
#include <QUrl>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace permits;
using A = practices::AzionePratica;

namespace {

class Dispatch : public prova::ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
    permits::registraServizi();
    shared::TempPath = temp.path();
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << QFileInfo(u.toLocalFile()).fileName();
      return true;
    });
    // Stand-ins that record their arguments and write one titled row.
    for (const char* r : {"CompilaModelloSCIA", "CompilaModelloGenerale", "CompilaAsseverazione", "CompilaAsseverazioneGenerica"})
      RoutineModelli()[QLatin1String(r)] = [this, n = QString::fromLatin1(r)](ContestoModello& c) {
        chiamate << QStringLiteral("%1 %2/%3 %4%5%6%7 %8").arg(n, c.regione, c.codiceModello).arg(c.conteggi[0]).arg(c.conteggi[1])
                        .arg(c.conteggi[2]).arg(c.conteggi[3]).arg(c.tipo);
        Titoli t;
        t[std::size_t(c.famiglia)] = QStringLiteral("TESTO_1");
        c.campi->aggiungi(QStringLiteral("COMUNE"), t, n, false);
      };
    for (const char* r : {"StampaAllegatoSoggetti", "StampaAllegatoSoggettiGenerico"})
      RoutineModelli()[QLatin1String(r)] = [this, n = QString::fromLatin1(r)](ContestoModello& c) {
        chiamate << QStringLiteral("%1 %2 %3,%4 %5").arg(n, c.regione).arg(c.conteggi[0]).arg(c.conteggi[1]).arg(c.tipo);
        c.campi->svuota();
        if (guastaAllegato) {
          c.parti->append(temp.filePath(QStringLiteral("guasto.pdf")));
          QFile g(c.parti->last());
          if (g.open(QIODevice::WriteOnly)) g.write("rotto");
          return;
        }
        const QString f = c.salvaPagina(c.modelloAllegato, c.titoloDocumento + QStringLiteral(" (Soggetti 1)"));
        if (!f.isEmpty()) c.parti->append(f);
      };
    id = pratica(0);
    documenti = archivio.filePath(QStringLiteral("Documenti pratica"));
    esegui(QStringLiteral("UPDATE PRATICHE SET PATHDOCUMENTI = ? WHERE IDUNICO = ?"), {documenti, id});
  }
  void TearDown() override {
    host.reset();
    RegistraRoutineModelli();
    shared::ServiziAree::pratiche().stampaModelloEdilizio = {};
    shared::ServiziAree::pratiche().verificaCartellaDocumenti = {};
    shared::ImpostaApritoreUrl({});
    ArchivioPratiche::TearDown();
  }
  void modello(const QString& relativo, const QString& nome = QStringLiteral("Modello.pdf")) {
    const QString cartella = QDir(shared::SystemPath).filePath(QStringLiteral("MODELLIPDF/MUE/") + relativo);
    QDir().mkpath(cartella);
    ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartella).filePath(nome), {{QStringLiteral("TESTO_1")}}));
  }
  void luogo(const char* comune, const char* provincia) {
    esegui(QStringLiteral("UPDATE PRATICHE SET COMUNEIMMOBILE = ?, PROVINCIAIMMOBILE = ? WHERE IDUNICO = ?"),
           {QString::fromLatin1(comune), QString::fromLatin1(provincia), id});
  }
  void stampa(A azione) {
    chiamate.clear();
    aperti.clear();
    shared::RisponditoreMessaggi::azzera();
    host.reset();
    apriPratica(id).form->Trafficator(int(azione), 0);
  }
  QStringList fileDocumenti() const {
    QStringList f = QDir(documenti).entryList(QDir::Files);
    f.sort();
    return f;
  }
  QStringList messaggi() const { return shared::RisponditoreMessaggi::testi(); }
  QString campo(const QString& nome, const QString& titolo) const {
    pdf::DocumentoPdf d;
    if (!d.carica(QDir(documenti).filePath(nome))) return QStringLiteral("<illeggibile>");
    return d.valoreCampo(d.trovaCampo(titolo));
  }

  QTemporaryDir temp, archivio;
  qint64 id = 0;
  QString documenti;
  QStringList chiamate, aperti;
  bool guastaAllegato = false;
};

const QString Scia = QStringLiteral("Segnalazione certificata di inizio attività.PDF");

TEST_P(Dispatch, ModelloPerComuneProvinciaRegioneEForzato) {
  // Lazio: the municipality's own folder wins, filled as the region's family.
  luogo("Roma", "rm");
  modello(QStringLiteral("SCIA/LAZ"));
  modello(QStringLiteral("SCIA/LAZ/RM/H501"));
  modello(QStringLiteral("SCIA/LAZ/RM/H501"), QStringLiteral("Soggetti.pdf"));
  stampa(A::STAMPA_SCIA);
  EXPECT_EQ(chiamate, (QStringList{"CompilaModelloSCIA LAZ/LAZ 1010 ", "StampaAllegatoSoggettiGenerico  1,0 "}));
  EXPECT_EQ(messaggi(), QStringList());
  EXPECT_EQ(fileDocumenti(), QStringList{Scia});
  EXPECT_EQ(aperti, QStringList{Scia});
  // The model's and the annex page's fields, renumbered in one run.
  EXPECT_EQ(campo(Scia, QStringLiteral("TESTO_0000001")), QStringLiteral("CompilaModelloSCIA"));
  EXPECT_EQ(campo(Scia, QStringLiteral("TESTO_0000002")), QString());
  EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());  // the working folder is gone

  // A forced family whose folder exists overrides the region everywhere.
  modello(QStringLiteral("SCIA/TOS"));
  modello(QStringLiteral("SCIA/TOS"), QStringLiteral("Soggetti.pdf"));
  esegui(QStringLiteral("UPDATE PRATICHE SET FORZAMODELLO = ?, MODELLOFORZATO = 'TOS' WHERE IDUNICO = ?"), {true, id});
  stampa(A::STAMPA_SCIA);
  EXPECT_EQ(chiamate, (QStringList{"CompilaModelloSCIA TOS/TOS 1010 ", "StampaAllegatoSoggetti  3,3 "}));
  // A forced value that is no family, or leaves the kind's folder, is a missing folder.
  for (const char* forzato : {"../SCIA/TOS", "RM", "PIE"}) {
    esegui(QStringLiteral("UPDATE PRATICHE SET MODELLOFORZATO = ? WHERE IDUNICO = ?"), {QString::fromLatin1(forzato), id});
    stampa(A::STAMPA_SCIA);
    EXPECT_EQ(chiamate.value(0), QStringLiteral("CompilaModelloSCIA LAZ/LAZ 1010 ")) << forzato;
  }

  // The province's folder when the municipality has none.
  luogo("Fiumicino", "RM");
  esegui(QStringLiteral("UPDATE PRATICHE SET FORZAMODELLO = ? WHERE IDUNICO = ?"), {false, id});
  modello(QStringLiteral("SCIA/LAZ/RM"));
  modello(QStringLiteral("SCIA/LAZ/RM"), QStringLiteral("Soggetti.pdf"));
  stampa(A::STAMPA_SCIA);
  EXPECT_EQ(chiamate.value(0), QStringLiteral("CompilaModelloSCIA LAZ/LAZ 1010 "));
}

TEST_P(Dispatch, DomandeEMessaggi) {
  modello(QStringLiteral("SCIA/ITA"));
  modello(QStringLiteral("SCIA/ITA"), QStringLiteral("Soggetti.pdf"));
  const QString nazionale = QStringLiteral(" Si desidera stampare il modello nazionale?");
  struct Caso {
    const char* comune;
    const char* provincia;
    QString domanda;
  };
  const Caso casi[] = {
      {"", "", QStringLiteral("Non sono stati indicati comune e/o provincia dell'immobile.") + nazionale},
      {"Atlantide", "AQ", QStringLiteral("Comune non trovato: (Atlantide).") + nazionale},
      {"Avezzano", "AQ", QStringLiteral("Provincia non trovata: (AQ).") + nazionale},
  };
  ASSERT_TRUE(sistemaSessione().execute(QStringLiteral("DELETE FROM PROVINCE WHERE SIGLA = 'AQ'")));
  for (const Caso& k : casi) {
    luogo(k.comune, k.provincia);
    stampa(A::STAMPA_SCIA);  // No, the default: nothing
    EXPECT_EQ(messaggi(), QStringList{k.domanda});
    EXPECT_TRUE(chiamate.isEmpty());
    EXPECT_TRUE(fileDocumenti().isEmpty());
    shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
    chiamate.clear();
    host.reset();
    apriPratica(id).form->Trafficator(int(A::STAMPA_SCIA), 0);
    // The national model, with an empty region code: the annex chosen by the model code.
    EXPECT_EQ(chiamate, (QStringList{"CompilaModelloSCIA /ITA 1010 ", "StampaAllegatoSoggettiGenerico  1,0 "})) << k.comune;
    EXPECT_EQ(fileDocumenti(), QStringList{Scia});
    QFile::remove(QDir(documenti).filePath(Scia));
  }

  // A region without its template says so.
  luogo("Pescara", "PE");
  modello(QStringLiteral("SCIA/ABR"), QStringLiteral("Soggetti.pdf"));
  stampa(A::STAMPA_SCIA);
  EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Impossibile trovare il file ") +
                                    QDir::toNativeSeparators(QDir(shared::SystemPath).filePath(QStringLiteral("MODELLIPDF/MUE/SCIA/ABR/Modello.pdf"))) +
                                    QLatin1Char('.')});
  // Neither the region's folder nor the national model: both places are named.
  const QDir scia(QDir(shared::SystemPath).filePath(QStringLiteral("MODELLIPDF/MUE/SCIA")));
  ASSERT_TRUE(QDir(scia.filePath(QStringLiteral("ABR"))).removeRecursively());
  QDir(scia.filePath(QStringLiteral("ITA"))).removeRecursively();
  stampa(A::STAMPA_SCIA);
  EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Impossibile trovare il modello: manca la cartella della regione ") +
                                    QDir::toNativeSeparators(scia.filePath(QStringLiteral("ABR"))) +
                                    QStringLiteral(" e manca anche il modello nazionale ") +
                                    QDir::toNativeSeparators(scia.filePath(QStringLiteral("ITA/Modello.pdf"))) +
                                    QLatin1Char('.')});
  EXPECT_TRUE(chiamate.isEmpty());
  // Forms this edition does not fill yet: said, nothing written.
  luogo("Bari", "BA");
  // Every entry of the print table is filled.
  RegistraRoutineModelli();
  for (auto i = RoutineModelli().cbegin(); i != RoutineModelli().cend(); ++i) EXPECT_TRUE(bool(i.value())) << i.key().toStdString();
}

TEST_P(Dispatch, FriuliCopieEEmiliaRelazione) {
  luogo("Udine", "UD");
  modello(QStringLiteral("SCIA/FVG"));
  modello(QStringLiteral("SCIA/FVG"), QStringLiteral("Soggetti.pdf"));
  stampa(A::STAMPA_SCIA);
  EXPECT_EQ(chiamate, (QStringList{"CompilaModelloSCIA FVG/FVG 1111 ", "StampaAllegatoSoggetti FVG 1,1 "}));
  const QString pagina = QStringLiteral("Segnalazione certificata di inizio attività (Soggetti 1).PDF");
  QStringList fvg{Scia, pagina};
  EXPECT_EQ(aperti, fvg);  // each part opened, in the order they were made
  fvg.sort();
  EXPECT_EQ(fileDocumenti(), fvg);
  EXPECT_EQ(campo(Scia, QStringLiteral("TESTO_1")), QStringLiteral("CompilaModelloSCIA"));  // parts keep their own fields

  luogo("Bologna", "BO");
  for (const QString& f : fileDocumenti()) QFile::remove(QDir(documenti).filePath(f));
  modello(QStringLiteral("CILA/EMR"));
  modello(QStringLiteral("CILA/EMR"), QStringLiteral("Asseverazione.pdf"));
  modello(QStringLiteral("CILA/EMR"), QStringLiteral("Soggetti.pdf"));
  stampa(A::STAMPA_CILA);
  EXPECT_EQ(chiamate, (QStringList{"CompilaModelloGenerale EMR/EMR 4441 CILA", "CompilaAsseverazione /EMR 0000 CILA",
                                   "StampaAllegatoSoggettiGenerico  3,0 "}));
  const QString cila = QStringLiteral("Comunicazione di inizio lavori asseverata.PDF");
  EXPECT_EQ(fileDocumenti(), QStringList{cila});
  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(QDir(documenti).filePath(cila)));
  EXPECT_EQ(d.numeroPagine(), 3);
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_0000002"))), QStringLiteral("CompilaAsseverazione"));
  // The report of the CILA: Emilia-Romagna's own filler, the general one elsewhere, no annex.
  modello(QStringLiteral("CILA/EMR"), QStringLiteral("Asseverazione.pdf"));
  stampa(A::STAMPA_ASSEVERAZIONE_CILA);
  EXPECT_EQ(chiamate, QStringList{"CompilaAsseverazione /EMR 0000 CILA"});
  luogo("Avezzano", "AQ");
  modello(QStringLiteral("CILA/ABR"), QStringLiteral("Asseverazione.pdf"));
  stampa(A::STAMPA_ASSEVERAZIONE_CILA);
  EXPECT_EQ(chiamate, QStringList{"CompilaAsseverazioneGenerica /ABR 0000 "});
}

// The real fillers and annexes by the practice's named actions: the national end of works
// joined with its annex, Friuli's one file per part, the national and Friuli CIL,
// Emilia-Romagna's CILA with the model,
// the report and the regional annex; read back by position through the renumbered names.
TEST_P(Dispatch, FormeVereDalleAzioniDellaPratica) {
  RegistraRoutineModelli();
  for (int i = 1; i <= 5; ++i) {
    soggetto(40 + i, QStringLiteral("Parte%1").arg(i), QStringLiteral("Anna"));
    esegui(QStringLiteral("UPDATE SOGGETTI SET NATURA = 'PERSONA FISICA', LDIRES = 'Imola' WHERE CODICE = ?"), {40 + i});
    parte(id, 40 + i, i);
  }
  const auto modelloCon = [](const QString& relativo, const QString& nome, const QStringList& titoli) {
    const QString cartella = QDir(shared::SystemPath).filePath(QStringLiteral("MODELLIPDF/MUE/") + relativo);
    QDir().mkpath(cartella);
    QList<testsupport::CampoProva> campi;
    for (const QString& t : titoli) campi.push_back({t});
    ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartella).filePath(nome), campi));
  };
  const auto posizione = [](const pdf::DocumentoPdf& d, int n) {
    return d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_%1").arg(n, 7, 10, QLatin1Char('0'))));
  };
  pdf::DocumentoPdf d;

  // National: the first party on the model, the second and third on the annex page, the
  // fourth and fifth on the next one.
  luogo("Roma", "RM");
  modelloCon(QStringLiteral("FL/ITA"), QStringLiteral("Modello.pdf"), {"TESTO_1"});
  modelloCon(QStringLiteral("FL/ITA"), QStringLiteral("Soggetti.pdf"), {"TESTO_1", "TESTO_14", "TESTO_27"});
  stampa(A::STAMPA_FL);
  const QString fl = QStringLiteral("Comunicazione fine lavori.PDF");
  ASSERT_EQ(fileDocumenti(), QStringList{fl}) << messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(d.carica(QDir(documenti).filePath(fl)));
  EXPECT_EQ(d.numeroPagine(), 3);
  EXPECT_EQ(posizione(d, 1), QStringLiteral("ROMA"));
  EXPECT_EQ(posizione(d, 2), QStringLiteral("PARTE2 ANNA"));
  EXPECT_EQ(posizione(d, 3), QStringLiteral("PARTE3 ANNA"));
  EXPECT_EQ(posizione(d, 4), QStringLiteral("IMOLA, li 15 marzo 2021"));
  EXPECT_EQ(posizione(d, 5), QStringLiteral("PARTE4 ANNA"));
  // The small templates lack most fields: only that is said.
  EXPECT_EQ(messaggi().filter(QStringLiteral("Campi non trovati")), messaggi());

  // Friuli: one file per part.
  QFile::remove(QDir(documenti).filePath(fl));
  luogo("Udine", "UD");
  modelloCon(QStringLiteral("FL/FVG"), QStringLiteral("Modello.pdf"), {"Campo di testo 1_5", "Campo di testo 1"});
  modelloCon(QStringLiteral("FL/FVG"), QStringLiteral("Soggetti.pdf"), {"Campo di testo 1"});
  stampa(A::STAMPA_FL);
  EXPECT_EQ(aperti, (QStringList{fl, "Comunicazione fine lavori (Soggetti 1).PDF", "Comunicazione fine lavori (Soggetti 2).PDF",
                                 "Comunicazione fine lavori (Soggetti 3).PDF", "Comunicazione fine lavori (Soggetti 4).PDF"}));
  EXPECT_EQ(campo(fl, QStringLiteral("Campo di testo 1_5")), QStringLiteral("UDINE"));
  EXPECT_EQ(campo(fl, QStringLiteral("Campo di testo 1")), QStringLiteral("PARTE1"));
  for (const QString& f : fileDocumenti()) QFile::remove(QDir(documenti).filePath(f));

  // The national CIL: the first party on the model, one page per further party.
  luogo("Roma", "RM");
  modelloCon(QStringLiteral("CIL/ITA"), QStringLiteral("Modello.pdf"), {"TESTO_1"});
  modelloCon(QStringLiteral("CIL/ITA"), QStringLiteral("Soggetti.pdf"), {"TESTO_111"});
  stampa(A::STAMPA_CIL);
  const QString cil = QStringLiteral("Comunicazione di inizio lavori.PDF");
  ASSERT_EQ(fileDocumenti(), QStringList{cil});
  ASSERT_TRUE(d.carica(QDir(documenti).filePath(cil)));
  EXPECT_EQ(d.numeroPagine(), 5);
  EXPECT_EQ(posizione(d, 1), QStringLiteral("ROMA"));
  EXPECT_EQ(posizione(d, 2), QStringLiteral("PARTE2 ANNA"));
  EXPECT_EQ(posizione(d, 5), QStringLiteral("PARTE5 ANNA"));
  QFile::remove(QDir(documenti).filePath(cil));
  // Friuli's CIL (the general model): one file per part.
  luogo("Udine", "UD");
  modelloCon(QStringLiteral("CIL/FVG"), QStringLiteral("Modello.pdf"), {"Campo di testo 1", "Campo di testo 1_4"});
  modelloCon(QStringLiteral("CIL/FVG"), QStringLiteral("Soggetti.pdf"), {"Campo di testo 11"});
  stampa(A::STAMPA_CIL);
  ASSERT_EQ(aperti.size(), 5) << aperti.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(aperti[0], cil);
  EXPECT_EQ(campo(cil, QStringLiteral("Campo di testo 1")), QStringLiteral("UDINE"));
  EXPECT_EQ(campo(cil, QStringLiteral("Campo di testo 1_4")), QStringLiteral("PARTE1"));
  EXPECT_EQ(campo(QStringLiteral("Comunicazione di inizio lavori (Soggetti 1).PDF"), QStringLiteral("Campo di testo 11")),
            QStringLiteral("PARTE2"));
  for (const QString& f : fileDocumenti()) QFile::remove(QDir(documenti).filePath(f));

  // Emilia-Romagna's CILA: four parties on the model, the fifth on the regional annex.
  luogo("Bologna", "BO");
  modelloCon(QStringLiteral("CILA/EMR"), QStringLiteral("Modello.pdf"), {"Testo29"});
  modelloCon(QStringLiteral("CILA/EMR"), QStringLiteral("Asseverazione.pdf"), {"Testo109"});
  modelloCon(QStringLiteral("CILA/EMR"), QStringLiteral("Soggetti.pdf"), {"Testo120"});
  stampa(A::STAMPA_CILA);
  const QString cila = QStringLiteral("Comunicazione di inizio lavori asseverata.PDF");
  ASSERT_EQ(fileDocumenti(), QStringList{cila});
  ASSERT_TRUE(d.carica(QDir(documenti).filePath(cila)));
  EXPECT_EQ(d.numeroPagine(), 3);
  EXPECT_EQ(posizione(d, 3), QStringLiteral("PARTE5"));
}

TEST_P(Dispatch, UnaStampaFallitaLasciaIntattaQuellaDiPrima) {
  luogo("Roma", "RM");
  modello(QStringLiteral("SCIA/LAZ"));
  modello(QStringLiteral("SCIA/LAZ"), QStringLiteral("Soggetti.pdf"));
  stampa(A::STAMPA_SCIA);
  ASSERT_EQ(fileDocumenti(), QStringList{Scia});
  QFile f(QDir(documenti).filePath(Scia));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray prima = f.readAll();
  f.close();
  // A part that cannot be joined: the message, the earlier filing byte for byte.
  guastaAllegato = true;
  stampa(A::STAMPA_SCIA);
  EXPECT_EQ(messaggi().value(0), QStringLiteral("Impossibile unire le parti del modello."));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), prima);
  f.close();
  EXPECT_EQ(fileDocumenti(), QStringList{Scia});
  // A template that cannot be loaded: said, nothing saved.
  guastaAllegato = false;
  QFile rotto(QDir(shared::SystemPath).filePath(QStringLiteral("MODELLIPDF/MUE/SCIA/LAZ/Modello.pdf")));
  ASSERT_TRUE(rotto.open(QIODevice::WriteOnly | QIODevice::Truncate));
  rotto.write("%PDF-1.4 rotto");
  rotto.close();
  stampa(A::STAMPA_SCIA);
  EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Impossibile aprire il modello ") + QDir::toNativeSeparators(rotto.fileName()) +
                                    QLatin1Char('.')});
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), prima);
  // No documents folder to be had: nothing, silently.
  esegui(QStringLiteral("UPDATE PRATICHE SET PATHDOCUMENTI = ? WHERE IDUNICO = ?"), {QStringLiteral("/dev/null/documenti"), id});
  modello(QStringLiteral("SCIA/LAZ"));
  stampa(A::STAMPA_SCIA);
  EXPECT_EQ(messaggi(), QStringList());
  EXPECT_TRUE(chiamate.isEmpty());
}

// The municipality is looked up by name and province among today's rows.
TEST_P(Dispatch, OmonimiPerProvincia) {
  const QString base = QDir(shared::SystemPath).filePath(QStringLiteral("MODELLIPDF/MUE/SCIA"));
  EXPECT_EQ(ScegliModello(base, QStringLiteral("Samone"), QStringLiteral("TO"), false, {}).codiceComune, QStringLiteral("H753"));
  EXPECT_EQ(ScegliModello(base, QStringLiteral("SAMONE"), QStringLiteral("tn"), false, {}).codiceComune, QStringLiteral("H754"));
  const SceltaModello s = ScegliModello(base, QStringLiteral("Samone"), QStringLiteral("TO"), false, {});
  EXPECT_EQ(s.regione, QStringLiteral("PIE"));   // no family of its own: the national template
  EXPECT_EQ(s.famiglia, QStringLiteral("ITA"));
  EXPECT_EQ(s.nomeProvincia, QStringLiteral("Torino"));
  EXPECT_EQ(ScegliModello(base, QStringLiteral("Reggio nell'Emilia"), QStringLiteral("RE"), false, {}).nomeProvincia,
            QStringLiteral("Reggio Nell'Emilia"));
}

QUORLEN_SU_OGNI_MOTORE(Dispatch);

}  // namespace
