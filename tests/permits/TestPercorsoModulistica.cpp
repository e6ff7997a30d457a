// The SCIA of the demonstration practice 0003/2018 (Avezzano, Abruzzo) as a studio
// prints it, signed in on the demonstration archive: "Registro pratiche", the practice
// double-clicked, its page "Iter della pratica", the model's document row clicked and
// the toolbar's "Stampa". The filing lands in the practice's documents folder, is
// opened, and its fields are read back against the stored practice. The Abruzzo
// templates are synthetic ones with fields whose titles are known; the subjects annex
// finds nobody left, so the filing is the model alone. The technical office's dialog
// from the button of the practice's field.
#include "practices_elenchi/DallaPratica.h"

#include "platform/pdf/DocumentoPdf.h"
#include "shared/dati/FileSistema.h"
#include "support/ModelliProva.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>

namespace {

// The practice opened as the practices' lists open it, the files opened recorded in `aperti`.
class PercorsoModulistica : public prova::DallaPratica {
 protected:
  // The Abruzzo SCIA templates; the practice's "Iter della pratica", the SCIA's document
  // row clicked and the toolbar's "Stampa"; true once a file was opened.
  void stampaScia() {
    const QString cartellaModello = inst.percorso(QStringLiteral("sistema/MODELLIPDF/MUE/SCIA/ABR"));
    ASSERT_TRUE(QDir().mkpath(cartellaModello));
    ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartellaModello).filePath(QStringLiteral("Modello.pdf")),
                                                {{QStringLiteral("TESTO_1")},
                                                 {QStringLiteral("TESTO_13")},
                                                 {QStringLiteral("TESTO_27")},
                                                 {QStringLiteral("CHECK_83"), true, QStringLiteral("Yes")},
                                                 {QStringLiteral("CHECK_84"), true, QStringLiteral("Yes")}}));
    ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartellaModello).filePath(QStringLiteral("Soggetti.pdf")),
                                                {{QStringLiteral("TESTO_4")}, {QStringLiteral("TESTO_197")}}));
    ASSERT_TRUE(u.clicca(QStringLiteral("Iter della pratica")));
    auto* albero = programma->main().foglioOspitato()->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
    ASSERT_NE(albero, nullptr);
    const QModelIndexList righe =
        albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole,
                               QStringLiteral("Compilazione della segnalazione certificata di inizio attività"), 1,
                               Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(righe.size(), 1);
    ASSERT_TRUE(u.cliccaCella(albero, righe.first()));
    // The synthetic templates leave fields without a title: said once, at most.
    const qsizetype prima = u.messaggi().size();
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Campi del modello non compilati per mancanza del titolo"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN)) << messaggi();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !aperti.isEmpty(); }, 10000)) << messaggi();
    u.lasciaAttese();
    EXPECT_LE(u.messaggi().size(), prima + 1) << messaggi();
  }
};

TEST_P(PercorsoModulistica, SciaDellaPraticaDalRegistroAllaCartellaDocumenti) {
  ASSERT_TRUE(apriPratica(QStringLiteral("0003/2018"))) << messaggi();
  ASSERT_NO_FATAL_FAILURE(stampaScia());
  const qint64 id = leggi(QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE ARCHIVIOPRATICA = '0003/2018'")).toLongLong();
  const QString cartella = leggi(QStringLiteral("SELECT PATHDOCUMENTI FROM PRATICHE WHERE IDUNICO = ?"), {id});
  ASSERT_FALSE(cartella.isEmpty());
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti.first()).absoluteFilePath(),
            QFileInfo(QDir(cartella).filePath(QStringLiteral("Segnalazione certificata di inizio attività.PDF"))).absoluteFilePath());

  // The fields against the stored rows: the addressee, the applicant, the register of the unit.
  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(aperti.first()));
  ASSERT_EQ(d.numeroCampi(), 5);
  EXPECT_EQ(d.numeroPagine(), 1);  // the model alone: the annex had nobody to list
  const QString cognome = db::nomeSql(QStringLiteral("COGNOME-RAGSOC"));
  const QString richiedente = leggi(QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ? AND FIRMATARIO = ?"), {id, true});
  EXPECT_EQ(leggi(QStringLiteral("SELECT ") + cognome + QStringLiteral(" || ' ' || NOME FROM SOGGETTI WHERE CODICE = ?"), {richiedente}),
            QStringLiteral("Sartori Barbara"));
  const QString comune = leggi(QStringLiteral("SELECT COMUNEIMMOBILE FROM PRATICHE WHERE IDUNICO = ?"), {id});
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_0000001"))), comune.toUpper());
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_0000002"))),
            leggi(QStringLiteral("SELECT CODFIS FROM SOGGETTI WHERE CODICE = ?"), {richiedente}));
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_0000003"))), QString());  // a person: no company name
  const bool fabbricati =
      leggi(QStringLiteral("SELECT CATASTO FROM IMMOBILI WHERE IDPRATICA = ? ORDER BY ORDINE, IDUNICO"), {id}) == QStringLiteral("CF");
  EXPECT_TRUE(fabbricati);
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("CHECK_0000004"))), fabbricati ? QStringLiteral("Yes") : QStringLiteral("Off"));
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("CHECK_0000005"))), fabbricati ? QStringLiteral("Off") : QStringLiteral("Yes"));
  EXPECT_EQ(d.informazione(pdf::Informazione::Titolo), QStringLiteral("Segnalazione certificata di inizio attività"));
  u.fotografa(QStringLiteral("modulistica-scia"));
}

// The technical office's dialog from the button of the practice's "Ufficio tecnico"
// field: "Annulla" writes nothing; a municipality that does not exist, a province that
// does not match it and a forced region with no templates are each refused on OK with
// the dialog kept; the right data stored, and the next SCIA addresses that office.
TEST_P(PercorsoModulistica, DatiUfficioTecnicoDallaPaginaDatiGenerali) {
  ASSERT_TRUE(apriPratica(QStringLiteral("0003/2018"))) << messaggi();
  const qint64 id = leggi(QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE ARCHIVIOPRATICA = '0003/2018'")).toLongLong();
  const auto campoPratica = [&](const char* c) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(c) + QStringLiteral(" FROM PRATICHE WHERE IDUNICO = ?"), {id});
  };
  ASSERT_TRUE(u.clicca(QStringLiteral("Dati generali")));
  auto* campo = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Ufficio tecnico")));
  ASSERT_NE(campo, nullptr);
  const QString kDialogo = QStringLiteral("Dati ufficio tecnico");

  u.quandoAppare(
      [=, this] {
        u.compila(QStringLiteral("Indirizzo:"), QStringLiteral("Via da non salvare 1"));
        u.clicca(QStringLiteral("Annulla"));
      },
      kDialogo);
  ASSERT_TRUE(u.clicca(u.pulsante(QStringLiteral("..."), campo)));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(campoPratica("UFFICIOTECNICOINDIRIZZO"), QString());

  QString provincia;
  bool chiuso = false;
  u.quandoAppare(
      [=, this, &provincia, &chiuso] {
        QWidget* d = u.finestra();
        QWidget* comune = u.campo(QStringLiteral("Comune e provincia:"));
        auto* sigla = d->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditUFFICIOTECNICOPROVINCIA"));
        ASSERT_TRUE(comune && sigla);
        const auto ok = [=, this](const char* messaggio) {
          u.rispondi(QStringLiteral("OK"), QString::fromUtf8(messaggio));
          u.clicca(QStringLiteral("OK"));
          EXPECT_TRUE(u.attendiRisposte()) << messaggio << "\n" << messaggi();
        };
        u.compila(comune, QStringLiteral("Paese che non esiste"));
        ok("Comune non trovato: Paese che non esiste");
        u.compila(comune, QStringLiteral("Celano"));
        provincia = sigla->text();
        u.compila(sigla, QStringLiteral("rm"));
        ok("La provincia \"RM\" non corrisponde al comune CELANO");
        u.compila(sigla, QStringLiteral("aq"));
        u.clicca(QStringLiteral("Utilizza modulistica di altra regione"));
        u.compila(d->findChild<QComboBox*>(QStringLiteral("cxComboBoxMODELLOFORZATO")), QStringLiteral("Atlantide"));
        ok("Modulistica non disponibile per la regione: Atlantide");
        u.clicca(QStringLiteral("Utilizza modulistica di altra regione"));
        u.compila(QStringLiteral("Indirizzo:"), QStringLiteral("Piazza Aia 1"));
        u.compila(QStringLiteral("Posta elettronica:"), QStringLiteral("protocollo@pec.comune.celano.aq.it"));
        u.clicca(QStringLiteral("Sportello Unico Edilizia"));
        u.fotografa(QStringLiteral("dati-ufficio-tecnico"));
        u.clicca(QStringLiteral("OK"));
        chiuso = !d->isVisible();
      },
      kDialogo);
  ASSERT_TRUE(u.clicca(u.pulsante(QStringLiteral("..."), campo)));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(chiuso);
  EXPECT_EQ(provincia, QStringLiteral("AQ"));  // from the municipality left
  // The completer of the list: the name as the municipalities' table spells it.
  EXPECT_EQ(campoPratica("UFFICIOTECNICOCOMUNE"), QStringLiteral("CELANO"));
  EXPECT_EQ(campoPratica("UFFICIOTECNICOPROVINCIA"), QStringLiteral("AQ"));
  EXPECT_EQ(campoPratica("UFFICIOTECNICOINDIRIZZO"), QStringLiteral("Piazza Aia 1"));
  EXPECT_EQ(campoPratica("UFFICIOTECNICOPEC"), QStringLiteral("protocollo@pec.comune.celano.aq.it"));
  EXPECT_EQ(campoPratica("UFFICIOTECNICOSUE"), QStringLiteral("true"));
  EXPECT_EQ(campoPratica("UFFICIOTECNICOSUAP"), QStringLiteral("false"));
  EXPECT_EQ(campoPratica("FORZAMODELLO"), QStringLiteral("false"));
  EXPECT_EQ(campo->text(), QStringLiteral("Comune di CELANO (AQ), Piazza Aia 1 - Sportello Unico Edilizia"));

  // The next print addresses the office (the works stay in Avezzano, Abruzzo's template).
  aperti.clear();
  ASSERT_NO_FATAL_FAILURE(stampaScia());
  ASSERT_EQ(aperti.size(), 1);
  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(aperti.first()));
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_0000001"))), QStringLiteral("CELANO"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoModulistica);

}  // namespace
