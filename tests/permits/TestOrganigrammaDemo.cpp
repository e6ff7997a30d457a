// The demonstration practice 0003/2018 through the user driver from login, on both
// engines: the organisation chart named with the role edits' buttons (a new subject,
// one from the list), shown by name, stored by code, removed after the question; the
// object typed over five lines and the technical report printed from an appended iter
// row straight after typing its model, told what it could not write; the end of works
// in Roma, where Lazio's forms know no applicant field, naming whom it could not place.
#include "Programma.h"
#include "digitazione/AccessoConDiritti.h"
#include "shared/dati/Permessi.h"

#include "permits/RoutineModelli.h"
#include "permits/TitoliModelli.h"
#include "platform/db/Definizioni.h"
#include "platform/pdf/DocumentoPdf.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/ModelliProva.h"
#include "support/Utente.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QComboBox>
#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QHeaderView>
#include <QTreeView>
#include <QUrl>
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
    permits::RegistraRoutineModelli();
    shared::ImpostaApritoreUrl({});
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
  // `tagli`: the rights of a second user, made in "Gestione utenti" by the
  // administrator, who then signs in in his place.
  void apriPratica(const std::vector<prova::Diritti>* tagli = nullptr) {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }));
    ASSERT_TRUE(Accedi(u, f, QStringLiteral("DEMO"))) << messaggi();
    if (tagli) {
      ASSERT_TRUE(prova::AccediConDiritti(u, f, QStringLiteral("LUCA"), *tagli)) << messaggi();
    }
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
  // "Dati ufficio tecnico" from the general page: the office's town and province, and
  // the national models when `nazionali` (else the region's own).
  void ufficioTecnico(const QString& comune, const QString& provincia, bool nazionali) {
    QWidget* ufficio = u.campo(QStringLiteral("Ufficio tecnico"));
    ASSERT_NE(ufficio, nullptr);
    u.quandoAppare([&] {
      u.compila(QStringLiteral("Comune e provincia:"), comune);
      u.compila(u.finestra()->findChild<QLineEdit*>(QStringLiteral("cxDBTextEditUFFICIOTECNICOPROVINCIA")), provincia);
      if (nazionali) {
        u.clicca(QStringLiteral("Utilizza modulistica di altra regione"));
        u.scegli(u.finestra()->findChild<QComboBox*>(QStringLiteral("cxComboBoxMODELLOFORZATO")), QStringLiteral("NAZIONALE"));
      }
      u.fotografa(QStringLiteral("ufficio-tecnico-") + comune);
      u.clicca(QStringLiteral("OK"));
    }, QStringLiteral("Dati ufficio tecnico"));
    ASSERT_TRUE(u.clicca(QStringLiteral("..."), ufficio));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_EQ(pratica("UFFICIOTECNICOPROVINCIA").toString(), provincia);
    ASSERT_EQ(pratica("MODELLOFORZATO").toString(), nazionali ? QStringLiteral("ITA") : QString());
  }
  void modelliNazionali() { ufficioTecnico(QStringLiteral("Avezzano"), QStringLiteral("AQ"), true); }
  // The national titles the blocks know, each once, in the blocks' order: a synthetic template's fields.
  static QStringList titoliNazionali(std::initializer_list<const char*> blocchi) {
    QStringList t;
    for (const char* b : blocchi)
      for (const QString& r : permits::RigheBlocco(QLatin1String(b)))
        if (const QString x = permits::TitoliRiga(QLatin1String(b), r)[permits::ITA]; permits::TitoloNoto(x) && !t.contains(x)) t << x;
    return t;
  }
  static QList<testsupport::CampoProva> campiProva(const QStringList& titoli) {
    QList<testsupport::CampoProva> c;
    for (const QString& t : titoli) c.push_back({t, t.startsWith(QLatin1String("CHECK_"))});
    return c;
  }
  // "Iter della pratica" with every step opened, the row of that description selected.
  QAbstractItemView* rigaIter(const QString& descrizione) {
    if (!u.clicca(QStringLiteral("Iter della pratica"))) return nullptr;
    QAbstractItemView* iter = u.griglia(QStringLiteral("Scadenza"));
    if (!iter) return nullptr;
    for (int r = 0; r < iter->model()->rowCount(); ++r)
      if (!u.cliccaCella(iter, iter->model()->index(r, 0)) || !u.premi(Qt::Key_Asterisk)) return nullptr;
    return u.clicca(descrizione) ? iter : nullptr;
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

  // The national SCIA: the professionals and the firm on the annex, by the annex's own fields.
  ASSERT_NO_FATAL_FAILURE(modelliNazionali());
  const QString cartella = inst.percorso(QStringLiteral("sistema/MODELLIPDF/MUE/SCIA/ITA"));
  ASSERT_TRUE(QDir().mkpath(cartella));
  const QStringList modello = titoliNazionali({"scia_modello", "scia_titolare_persona", "scia_titolare_ditta", "scia_firma"});
  const QStringList allegato = titoliNazionali({"allegato_generico_pagina", "allegato_generico"});
  ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartella).filePath(QStringLiteral("Modello.pdf")), campiProva(modello)));
  ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartella).filePath(QStringLiteral("Soggetti.pdf")), campiProva(allegato)));
  QStringList aperti;
  shared::ImpostaApritoreUrl([&aperti](const QUrl& url) {
    aperti << url.toLocalFile();
    return true;
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Iter della pratica")));
  QAbstractItemView* iter = u.griglia(QStringLiteral("Scadenza"));
  ASSERT_NE(iter, nullptr);
  for (int r = 0; r < iter->model()->rowCount(); ++r) {
    ASSERT_TRUE(u.cliccaCella(iter, iter->model()->index(r, 0)));
    ASSERT_TRUE(u.premi(Qt::Key_Asterisk));
  }
  ASSERT_TRUE(u.clicca(QStringLiteral("Compilazione della segnalazione certificata di inizio attività")));
  u.rispondi(QStringLiteral("OK"));  // what the synthetic templates could not take, if anything
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !aperti.isEmpty(); })) << messaggi();
  u.lasciaAttese();
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(aperti.first()));
  ASSERT_GE(d.numeroCampi(), modello.size() + allegato.size()) << messaggi();
  // The joined file renumbers every field in order: the annex's first page follows the model.
  const auto campo = [&](const char* titolo) {
    const int i = allegato.indexOf(QLatin1String(titolo));
    return i < 0 ? QStringLiteral("<assente>") : d.valoreCampo(int(modello.size()) + i + 1);
  };
  EXPECT_EQ(campo("CHECK_18"), QStringLiteral("Yes"));
  EXPECT_EQ(campo("TESTO_19"), QStringLiteral("BIANCHI LUCA"));
  EXPECT_EQ(campo("TESTO_20"), QStringLiteral("BNCLCU75M12F205T"));
  EXPECT_EQ(campo("TESTO_37"), QStringLiteral("GEOMETRI"));
  for (int t = 44; t <= 68; ++t) {
    const QByteArray titolo = "TESTO_" + QByteArray::number(t);
    if (allegato.contains(QLatin1String(titolo))) {
      EXPECT_EQ(campo(titolo.constData()), QString()) << titolo.constData();
    }
  }
  EXPECT_EQ(campo("TESTO_120"), QStringLiteral("SICUREZZA IN FASE ESECUTIVA"));
  EXPECT_EQ(campo("TESTO_121"), QStringLiteral("VERDI CARLA"));
  EXPECT_EQ(campo("TESTO_159"), QStringLiteral("EDIL MARSICA SRL"));
  EXPECT_EQ(campo("TESTO_160"), QStringLiteral("01876540327"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Dati generali")));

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

TEST_P(OrganigrammaDemo, RelazioneDaUnaRigaAppesaConLOggettoSuCinqueRighe) {
  // The national report's four description lines, as synthetic fields.
  const QString cartella = inst.percorso(QStringLiteral("sistema/MODELLIPDF/MUE/PDC/ITA"));
  ASSERT_TRUE(QDir().mkpath(cartella));
  ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartella).filePath(QStringLiteral("Asseverazione.pdf")),
                                              {{QStringLiteral("TESTO_26")}, {QStringLiteral("TESTO_27")},
                                               {QStringLiteral("TESTO_28")}, {QStringLiteral("TESTO_29")},
                                               {QStringLiteral("TESTO_227")}}));
  QStringList aperti;
  shared::ImpostaApritoreUrl([&aperti](const QUrl& url) {
    aperti << url.toLocalFile();
    return true;
  });
  ASSERT_NO_FATAL_FAILURE(apriPratica());

  ASSERT_NO_FATAL_FAILURE(modelliNazionali());

  // The object, a line each, Return between them.
  const QStringList righe{QStringLiteral("Demolizione tramezzi"), QStringLiteral("Rifacimento bagno"),
                          QStringLiteral("Sostituzione infissi"), QStringLiteral("Nuovo impianto elettrico"),
                          QStringLiteral("Tinteggiatura")};
  ASSERT_TRUE(u.compila(QStringLiteral("Oggetto della pratica"), righe.first(), false));
  for (int i = 1; i < righe.size(); ++i) {
    ASSERT_TRUE(u.premi(Qt::Key_Return));
    ASSERT_TRUE(u.scrivi(righe.at(i)));
  }
  ASSERT_TRUE(u.premi(Qt::Key_Tab));
  EXPECT_EQ(pratica("DESCRIZIONEESTESA").toString().split(QLatin1Char('\n')), righe);

  // The iter: every step opened, a model row appended to the report's task, its model typed.
  ASSERT_TRUE(u.clicca(QStringLiteral("Iter della pratica")));
  QAbstractItemView* iter = u.griglia(QStringLiteral("Scadenza"));
  ASSERT_NE(iter, nullptr);
  for (int r = 0; r < iter->model()->rowCount(); ++r) {
    ASSERT_TRUE(u.cliccaCella(iter, iter->model()->index(r, 0)));
    ASSERT_TRUE(u.premi(Qt::Key_Asterisk));
  }
  ASSERT_TRUE(u.clicca(QStringLiteral("Compilazione della relazione tecnica di asseverazione")));
  ASSERT_TRUE(u.menuContestuale(iter, iter->currentIndex(), {QStringLiteral("Modelli e documenti"), QStringLiteral("Appendi")}));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return iter->currentIndex().data().toString() == QStringLiteral("Nuovo documento"); }))
      << iter->currentIndex().data().toString().toStdString();
  ASSERT_TRUE(u.compila(QStringLiteral("Modello"), QStringLiteral("Asseverazione_PDC.PDF"), false));

  // "Stampa" at once: the box tells the fifth line in the studio's words, and only that.
  const auto prima = u.messaggi().size();
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Testi non riportati per intero:\r\n\r\n- Oggetto della pratica: \u00ABTinteggiatura\u00BB"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !aperti.isEmpty(); })) << messaggi();
  u.fotografa(QStringLiteral("relazione"));
  ASSERT_EQ(u.messaggi().size(), prima + 1) << messaggi();
  EXPECT_FALSE(u.messaggi().last().contains(QStringLiteral("Soggetti non riportati"))) << messaggi();
  QString e;
  EXPECT_EQ(LeggiSuArchivio(GetParam(), archivio,
                            QStringLiteral("SELECT COUNT(*) FROM ITER WHERE DESCRIZIONE = 'Nuovo documento' AND MODELLODSP = ?"),
                            {QStringLiteral("Asseverazione_PDC.PDF")}, &e)
                .toInt(),
            1)
      << e.toStdString();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti.first()).fileName(), QStringLiteral("Relazione tecnica di asseverazione.PDF"));
  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(aperti.first()));
  ASSERT_EQ(d.numeroCampi(), 5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.valoreCampo(i + 1), righe.at(i)) << i;
}

// The iter's description takes the width the deadline leaves, at the first opening and
// after going back to the register and opening the practice again.
TEST_P(OrganigrammaDemo, DescrizioneDellIterLargaAdOgniApertura) {
  ASSERT_NO_FATAL_FAILURE(apriPratica());
  for (int apertura = 1; apertura <= 2; ++apertura) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Iter della pratica")));
    auto* iter = qobject_cast<QTreeView*>(u.griglia(QStringLiteral("Scadenza")));
    ASSERT_NE(iter, nullptr);
    ASSERT_TRUE(testsupport::attendiFinche([&] { return iter->model()->rowCount() > 0; }));
    QHeaderView* h = iter->header();
    EXPECT_EQ(h->sectionSize(0) + h->sectionSize(1), iter->viewport()->width()) << apertura;
    u.fotografa(QStringLiteral("iter-") + QString::number(apertura));
    if (apertura == 2) break;
    ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro pratiche")));
    QAbstractItemView* registro = u.griglia(QStringLiteral("Codice archivio"));
    ASSERT_NE(registro, nullptr);
    ASSERT_TRUE(u.doppioClicCella(registro, u.cella(registro, QStringLiteral("Codice archivio"), QStringLiteral("0003/2018"))));
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      auto* editor = programma->main().foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA"));
      return editor && editor->isVisible();
    }));
  }
}

// The office in Roma with Lazio's own end-of-works forms, whose applicant fields have no
// known title yet. Abate Monica is added as second party from the parties grid. The print
// names exactly the parties no field of known title took, and tells the "?" count once,
// as the run's field table gives it.
TEST_P(OrganigrammaDemo, FineLavoriARomaNominaChiNonTrovaPosto) {
  // Lazio's model with the fields whose title is known; an annex page.
  const QString cartella = inst.percorso(QStringLiteral("sistema/MODELLIPDF/MUE/FL/LAZ"));
  ASSERT_TRUE(QDir().mkpath(cartella));
  QStringList modello;
  for (const QString& r : permits::RigheBlocco(QStringLiteral("fine_lavori")))
    if (const QString t = permits::TitoliRiga(QStringLiteral("fine_lavori"), r)[permits::LAZ]; permits::TitoloNoto(t) && !modello.contains(t))
      modello << t;
  ASSERT_FALSE(modello.isEmpty());
  ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartella).filePath(QStringLiteral("Modello.pdf")), campiProva(modello)));
  ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartella).filePath(QStringLiteral("Soggetti.pdf")), {{QStringLiteral("TESTO_1")}}));

  // The field table of each part as it is saved: the values of known title, and the
  // values whose title is "?".
  QStringList scritti;
  int senzaTitolo = 0;
  const auto leggiTabella = [&](const permits::Campi& campi) {
    for (const permits::RigaCampi& r : campi.righe()) {
      const QString& t = r.titoli[std::size_t(permits::LAZ)];
      if (permits::TitoloNoto(t)) scritti << r.valore;
      else if (t == QLatin1String("?") && !r.valore.isEmpty()) ++senzaTitolo;
    }
  };
  QStringList aperti;
  shared::ImpostaApritoreUrl([&aperti](const QUrl& url) {
    aperti << url.toLocalFile();
    return true;
  });
  ASSERT_NO_FATAL_FAILURE(apriPratica());
  // The program's fillers, observed as they run.
  auto& routine = permits::RoutineModelli();
  const permits::RoutineModello compila = routine.value(QStringLiteral("CompilaModelloFineLavori"));
  const permits::RoutineModello allegato = routine.value(QStringLiteral("StampaAllegatoSoggettiFineLavori"));
  ASSERT_TRUE(compila && allegato);
  routine[QStringLiteral("CompilaModelloFineLavori")] = [&, compila](permits::ContestoModello& c) {
    compila(c);
    leggiTabella(*c.campi);
  };
  routine[QStringLiteral("StampaAllegatoSoggettiFineLavori")] = [&, allegato](permits::ContestoModello& c) {
    const auto salva = c.salvaPagina;
    c.salvaPagina = [&, salva](const QString& m, const QString& d) {
      leggiTabella(*c.campi);
      return salva(m, d);
    };
    allegato(c);
  };

  // "Dati ufficio tecnico": the office in Roma, the region's own forms.
  ASSERT_NO_FATAL_FAILURE(ufficioTecnico(QStringLiteral("Roma"), QStringLiteral("RM"), false));

  // Abate Monica from the list, appended to the parties.
  QAbstractItemView* parti = u.griglia(QStringLiteral("Qualità"));
  ASSERT_NE(parti, nullptr);
  ASSERT_TRUE(u.cliccaCella(parti, parti->model()->index(0, 0)));
  u.quandoAppare([&] {
    u.compila(QStringLiteral("Ricerca veloce (su cognome o ragione sociale):"), QStringLiteral("Abate"), false);
    testsupport::attendiFinche([] { return false; }, 300);
    u.fotografa(QStringLiteral("parte-abate"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return parti->model()->rowCount() == 2; }));
  EXPECT_EQ(u.cella(parti, QStringLiteral("Soggetto"), QStringLiteral("Abate Monica")).isValid(), true);

  // The iter opened whole, the end-of-works row, "Stampa"; every box answered.
  ASSERT_TRUE(u.clicca(QStringLiteral("Iter della pratica")));
  QAbstractItemView* iter = u.griglia(QStringLiteral("Scadenza"));
  ASSERT_NE(iter, nullptr);
  for (int r = 0; r < iter->model()->rowCount(); ++r) {
    ASSERT_TRUE(u.cliccaCella(iter, iter->model()->index(r, 0)));
    ASSERT_TRUE(u.premi(Qt::Key_Asterisk));
  }
  ASSERT_TRUE(u.clicca(QStringLiteral("Comunicazione fine lavori")));
  const auto prima = u.messaggi().size();
  for (int i = 0; i < 3; ++i) u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return !aperti.isEmpty(); })) << messaggi();
  testsupport::attendiFinche([&] { return u.messaggi().size() >= prima + 2; }, 3000);
  u.lasciaAttese();
  u.fotografa(QStringLiteral("fine-lavori-roma"));
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  EXPECT_EQ(QFileInfo(aperti.first()).fileName(), QStringLiteral("Comunicazione fine lavori.PDF"));
  const QStringList detti = u.messaggi().mid(prima);

  // Named: the parties none of whose data (name, tax code, the town of residence where
  // they sign) is in a value of known title.
  QStringList senzaPosto;
  for (const auto& [cognome, nome] : {std::pair{"Sartori", "Barbara"}, std::pair{"Abate", "Monica"}}) {
    QStringList dati{QString::fromLatin1(cognome).toUpper()};
    for (const char* campo : {"CODFIS", "LDIRES"}) {
      QString e;
      const QString v = LeggiSuArchivio(GetParam(), archivio,
                                        QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM SOGGETTI WHERE ") +
                                            db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) + QStringLiteral(" = ? AND NOME = ?"),
                                        {QLatin1String(cognome), QLatin1String(nome)}, &e)
                            .toString();
      if (!v.isEmpty()) dati << v.toUpper();
    }
    const bool trovato = std::any_of(scritti.cbegin(), scritti.cend(), [&](const QString& v) {
      return std::any_of(dati.cbegin(), dati.cend(), [&](const QString& d) { return v.toUpper().contains(d); });
    });
    if (!trovato) senzaPosto << QLatin1String(cognome) + QLatin1Char(' ') + QLatin1String(nome);
  }
  EXPECT_TRUE(senzaPosto.contains(QStringLiteral("Abate Monica"))) << scritti.join(QLatin1Char('|')).toStdString();
  const QStringList soggetti = detti.filter(QStringLiteral("Soggetti non riportati nei modelli: "));
  ASSERT_EQ(soggetti.size(), 1) << detti.join(QLatin1Char('|')).toStdString();
  QString elenco = soggetti.first().section(QStringLiteral("Soggetti non riportati nei modelli: "), 1);
  if (elenco.endsWith(QLatin1Char('.'))) elenco.chop(1);
  QStringList nominati = elenco.split(QStringLiteral(", "));
  nominati.sort();
  senzaPosto.sort();
  EXPECT_EQ(nominati, senzaPosto) << scritti.join(QLatin1Char('|')).toStdString();

  // The "?" count, once, with the figure of the field table.
  ASSERT_GT(senzaTitolo, 0);
  const QString conteggio = QStringLiteral("Campi del modello non compilati per mancanza del titolo: %1.").arg(senzaTitolo);
  int volte = 0;
  for (const QString& m : detti) volte += int(m.count(QStringLiteral("Campi del modello non compilati per mancanza del titolo")));
  EXPECT_EQ(volte, 1) << detti.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(detti.filter(conteggio).size(), 1) << conteggio.toStdString() << " / " << detti.join(QLatin1Char('|')).toStdString();
}

// Avezzano is in Abruzzo: with no Abruzzo folder the national model is the fallback, and
// when that is missing too the message names both. A national model that asks a password
// to open says so, and nothing is written or opened.
TEST_P(OrganigrammaDemo, ModelloMancanteOProtettoDaPassword) {
  const QString mue = inst.percorso(QStringLiteral("sistema/MODELLIPDF/MUE/SCIA"));
  const QString regionale = QDir(mue).filePath(QStringLiteral("ABR"));
  const QString nazionale = QDir(mue).filePath(QStringLiteral("ITA"));
  ASSERT_TRUE(QDir(regionale).removeRecursively() && QDir(nazionale).removeRecursively());
  QStringList aperti;
  shared::ImpostaApritoreUrl([&aperti](const QUrl& url) {
    aperti << url.toLocalFile();
    return true;
  });
  ASSERT_NO_FATAL_FAILURE(apriPratica());
  ASSERT_NO_FATAL_FAILURE(ufficioTecnico(QStringLiteral("Avezzano"), QStringLiteral("AQ"), false));
  const QString scia = QStringLiteral("Compilazione della segnalazione certificata di inizio attività");
  ASSERT_NE(rigaIter(scia), nullptr) << messaggi();

  const QString modello = QDir(nazionale).filePath(QStringLiteral("Modello.pdf"));
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  u.fotografa(QStringLiteral("modello-mancante"));
  EXPECT_EQ(u.messaggi().last(), QStringLiteral("Informazione: Impossibile trovare il modello: manca la cartella della regione ") +
                                     QDir::toNativeSeparators(regionale) +
                                     QStringLiteral(" e manca anche il modello nazionale ") + QDir::toNativeSeparators(modello) +
                                     QLatin1Char('.'));

  // The national model now there, but locked.
  ASSERT_TRUE(QDir().mkpath(nazionale));
  const QString chiaro = QDir(inst.percorso(QStringLiteral("sistema"))).filePath(QStringLiteral("Chiaro.pdf"));
  QString errore;
  ASSERT_TRUE(testsupport::scriviModelloProva(chiaro, {{QStringLiteral("TESTO_1")}}, 1, &errore)) << errore.toStdString();
  ASSERT_TRUE(testsupport::proteggiConPassword(chiaro, modello, QStringLiteral("segreta"), &errore)) << errore.toStdString();
  ASSERT_TRUE(testsupport::scriviModelloProva(QDir(nazionale).filePath(QStringLiteral("Soggetti.pdf")), {{QStringLiteral("TESTO_1")}}));
  const QDateTime inizio = QDateTime::currentDateTime().addSecs(-1);
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  u.fotografa(QStringLiteral("modello-protetto"));
  EXPECT_EQ(u.messaggi().last(), QStringLiteral("Errore: Impossibile aprire il modello ") + QDir::toNativeSeparators(modello) +
                                     QStringLiteral(": il file è protetto da una password."));
  testsupport::attendiFinche([] { return false; }, 300);
  EXPECT_EQ(u.lasciaAttese(), 0) << messaggi();
  EXPECT_TRUE(aperti.isEmpty()) << aperti.join(QLatin1Char('|')).toStdString();
  // The practice's documents folder, made ready before the run, gained nothing.
  const QString documenti = pratica("PATHDOCUMENTI").toString();
  ASSERT_TRUE(QFileInfo(documenti).isDir()) << documenti.toStdString();
  QDirIterator i(documenti, QDir::Files, QDirIterator::Subdirectories);
  while (i.hasNext()) {
    const QFileInfo f(i.next());
    EXPECT_LT(f.lastModified(), inizio) << f.filePath().toStdString();
  }
}

// At level 3 of the practices' right the user names a professional but cannot take one
// off the chart.
TEST_P(OrganigrammaDemo, AlLivelloTreNonSiRimuove) {
  // A user made in "Gestione utenti" with the practices at level 3 (view and change).
  const std::vector<prova::Diritti> tagli{{shared::FunzioneGestionePratiche, true, true, false}};
  ASSERT_NO_FATAL_FAILURE(apriPratica(&tagli));
  const QString ruolo = QStringLiteral("Coord. sicurezza esecuzione");
  ASSERT_TRUE(pulsanteRuolo(ruolo, QStringLiteral("Nuovo soggetto"), [&] {
    nuovoProfessionista(QStringLiteral("Verdi"), QStringLiteral("Carla"), QStringLiteral("VRDCRL80C43A345K"));
  })) << messaggi();
  const QString verdi = codiceDi(QStringLiteral("VRDCRL80C43A345K"));
  ASSERT_FALSE(verdi.isEmpty()) << messaggi();
  ASSERT_EQ(pratica("COORDINATORE494ESEC").toString(), verdi);

  QAbstractButton* rimuovi = u.pulsante(QStringLiteral("Rimuovi dall'organigramma"), u.campo(ruolo));
  ASSERT_NE(rimuovi, nullptr);
  u.fotografa(QStringLiteral("livello-tre"));
  EXPECT_FALSE(rimuovi->isEnabled());
  EXPECT_TRUE(u.pulsante(QStringLiteral("Scegli soggetto"), u.campo(ruolo))->isEnabled());
  u.falliscoSuRifiuto(false);
  EXPECT_FALSE(u.clicca(rimuovi));
  u.falliscoSuRifiuto(true);
  EXPECT_TRUE(u.messaggi().filter(QStringLiteral("organigramma?")).isEmpty()) << messaggi();
  EXPECT_EQ(pratica("COORDINATORE494ESEC").toString(), verdi);
  EXPECT_EQ(testoCampo(ruolo), QStringLiteral(" VERDI CARLA"));
}

QUORLEN_SU_OGNI_MOTORE(OrganigrammaDemo);
