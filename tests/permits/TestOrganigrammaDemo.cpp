// The organisation chart of the demonstration practice 0003/2018, through the user
// driver from login on both engines: professionals and the firm named with the role
// edits' buttons (a new subject, one from the list), shown by name, stored by code,
// removed after the question.
#include "Programma.h"

#include "shared/dati/Date.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

using namespace primogiorno;
using testsupport::Utente;

namespace {

class OrganigrammaDemo : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    programma.reset();
    shared::ImpostaOggi({});
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  QVariant pratica(const char* campo) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio,
                                       QStringLiteral("SELECT ") + QLatin1String(campo) +
                                           QStringLiteral(" FROM PRATICHE WHERE ARCHIVIOPRATICA = '0003/2018'"),
                                       {}, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  // The subject of that tax code, or of that VAT number.
  QString codiceDi(const QString& codice) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE CODFIS = ? OR PIVA = ?"),
                                       {codice, codice}, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v.toString();
  }
  // Login, "Registro pratiche", 0003/2018 opened by a double click on its row.
  void apriPratica() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
    ASSERT_TRUE(u.clicca(QStringLiteral("Registro pratiche")));
    QAbstractItemView* registro = u.griglia(QStringLiteral("Codice archivio"));
    ASSERT_NE(registro, nullptr);
    ASSERT_TRUE(testsupport::attendiFinche([&] { return registro->model() && registro->model()->rowCount() > 0; }));
    ASSERT_TRUE(u.doppioClicCella(registro, u.cella(registro, QStringLiteral("Codice archivio"), QStringLiteral("0003/2018"))));
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      auto* editor = f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA"));
      return editor && editor->isVisible();
    })) << messaggi();
  }
  // The role's button of that tooltip clicked; `nelDialogo` acts in the subject picker.
  bool pulsanteRuolo(const QString& ruolo, const QString& pulsante, std::function<void()> nelDialogo = {}) {
    QWidget* campo = u.campo(ruolo);
    if (!campo) return false;
    if (nelDialogo) u.quandoAppare(std::move(nelDialogo));
    return u.clicca(pulsante, campo) && (!nelDialogo || u.attendiRisposte());
  }
  // A new professional typed into the picker's record and confirmed.
  void nuovoProfessionista(const QString& cognome, const QString& nome, const QString& cf, const QString& albo = {},
                           const QString& numero = {}) {
    u.compila(QStringLiteral("Cognome:"), cognome);
    u.compila(QStringLiteral("Nome:"), nome);
    u.compila(QStringLiteral("Codice fiscale:"), cf);
    if (!albo.isEmpty()) {
      u.clicca(QStringLiteral("Dati professionista"));
      u.compila(QStringLiteral("Tipologia:"), albo);
      u.compila(QStringLiteral("Numero:"), numero);
    }
    u.fotografa(QStringLiteral("nuovo-") + cognome);
    u.clicca(QStringLiteral("OK"));
  }
  QString testoCampo(const QString& ruolo) {
    auto* e = qobject_cast<QLineEdit*>(u.campo(ruolo));
    return e ? e->text() : QStringLiteral("<nessun campo>");
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

}  // namespace

TEST_P(OrganigrammaDemo, ProfessionistiEImpresaDaiPulsantiDeiRuoli) {
  ASSERT_NO_FATAL_FAILURE(apriPratica());
  const QString albo = QStringLiteral("Albo dei Geometri e dei Geometri Laureati della Provincia di L'Aquila");
  ASSERT_TRUE(pulsanteRuolo(QStringLiteral("Progettista architettonico"), QStringLiteral("Nuovo soggetto"), [&] {
    nuovoProfessionista(QStringLiteral("Bianchi"), QStringLiteral("Luca"), QStringLiteral("BNCLCU75M12F205T"), albo,
                        QStringLiteral("1234567"));
  })) << messaggi();
  const QString bianchi = codiceDi(QStringLiteral("BNCLCU75M12F205T"));
  ASSERT_FALSE(bianchi.isEmpty()) << messaggi();
  EXPECT_EQ(pratica("PROGETTISTAARCHITETTONICO").toString(), bianchi);
  EXPECT_EQ(testoCampo(QStringLiteral("Progettista architettonico")), QStringLiteral(" BIANCHI LUCA"));

  // The same professional from the list, for the works direction.
  ASSERT_TRUE(pulsanteRuolo(QStringLiteral("D.L. architettonico"), QStringLiteral("Scegli soggetto"), [&] {
    u.compila(QStringLiteral("Ricerca veloce (su cognome o ragione sociale):"), QStringLiteral("Bianchi"), false);
    testsupport::attendiFinche([] { return false; }, 300);
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  EXPECT_EQ(pratica("DLARCHITETTONICO").toString(), bianchi);
  EXPECT_EQ(testoCampo(QStringLiteral("D.L. architettonico")), QStringLiteral(" BIANCHI LUCA"));

  ASSERT_TRUE(pulsanteRuolo(QStringLiteral("Coord. sicurezza esecuzione"), QStringLiteral("Nuovo soggetto"), [&] {
    nuovoProfessionista(QStringLiteral("Verdi"), QStringLiteral("Carla"), QStringLiteral("VRDCRL80C43A345K"));
  })) << messaggi();
  EXPECT_EQ(pratica("COORDINATORE494ESEC").toString(), codiceDi(QStringLiteral("VRDCRL80C43A345K")));

  // The firm: a company, its text in the memo.
  ASSERT_TRUE(pulsanteRuolo(QStringLiteral("Impresa"), QStringLiteral("Nuovo soggetto"), [&] {
    u.scegli(QStringLiteral("Natura:"), QStringLiteral("PERSONA GIURIDICA"));
    u.compila(QStringLiteral("Ragione sociale:"), QStringLiteral("Edil Marsica Srl"));
    u.compila(QStringLiteral("Partita IVA:"), QStringLiteral("01876540327"));
    u.fotografa(QStringLiteral("nuova-impresa"));
    u.clicca(QStringLiteral("OK"));
  })) << messaggi();
  const QString impresa = codiceDi(QStringLiteral("01876540327"));
  ASSERT_FALSE(impresa.isEmpty()) << messaggi();
  EXPECT_EQ(pratica("IDIMPRESA").toString(), impresa);
  const QString testo = pratica("IMPRESA").toString();
  EXPECT_TRUE(testo.startsWith(QStringLiteral("Edil Marsica Srl\r\n Sede legale: "))) << testo.toStdString();
  EXPECT_TRUE(testo.endsWith(QStringLiteral("\r\n P.I.: 01876540327;"))) << testo.toStdString();
  auto* memo = u.campo(QStringLiteral("Impresa"))->findChild<QPlainTextEdit*>(QStringLiteral("MemoIMPRESA"));
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("Edil Marsica Srl")));
  u.fotografa(QStringLiteral("organigramma"));

  // Removal asks first: "No" keeps the role, "Sì" clears it; the firm loses both fields.
  u.rispondi(QStringLiteral("No"), QStringLiteral("Eliminare il soggetto dall'organigramma?"));
  ASSERT_TRUE(pulsanteRuolo(QStringLiteral("D.L. architettonico"), QStringLiteral("Rimuovi dall'organigramma")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(pratica("DLARCHITETTONICO").toString(), bianchi);
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare il soggetto dall'organigramma?"));
  ASSERT_TRUE(pulsanteRuolo(QStringLiteral("D.L. architettonico"), QStringLiteral("Rimuovi dall'organigramma")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(pratica("DLARCHITETTONICO").toString(), QString());
  EXPECT_EQ(testoCampo(QStringLiteral("D.L. architettonico")), QString());
  EXPECT_EQ(pratica("PROGETTISTAARCHITETTONICO").toString(), bianchi);
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare l'impresa dall'organigramma?"));
  ASSERT_TRUE(pulsanteRuolo(QStringLiteral("Impresa"), QStringLiteral("Rimuovi dall'organigramma")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(pratica("IDIMPRESA").toString(), QString());
  EXPECT_EQ(pratica("IMPRESA").toString(), QString());
  EXPECT_EQ(memo->toPlainText(), QString());
}

QUORLEN_SU_OGNI_MOTORE(OrganigrammaDemo);
