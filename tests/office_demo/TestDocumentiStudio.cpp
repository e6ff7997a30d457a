// The office documents as a studio uses them, on the demonstration archive and on
// both engines, through the user driver only: MARCO signs in on the login page and
// composes a circular for three selected clients from a base text of the archive's
// circulars folder (the names bold as their markers, the three rows still selected);
// asks for an engagement whose kind has no template (told, no number taken, the
// empty amounts shown empty); opens, describes and closes a protocol entry (its
// seconds kept) and types a time (stored on the minute); learns of unread mail at
// login and sees a message delivered by another workstation appear on his open mail
// page. A second workstation with only the registry file is asked for the server
// administrator's password once and keeps it privately. Message boxes are real.

#include "ProvaDemo.h"

#include "office/Circolari.h"
#include "office/FinestraDocumento.h"
#include "office/PostaInterna.h"
#include "platform/db/Session.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/documenti/DocumentiTesto.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

using namespace primogiorno;
using testsupport::Utente;

namespace {

const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");

class DocumentiStudio : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<office::FinestraDocumento*>(w)) w->close();
    programma.reset();
    shared::ImpostaOggi(QDate());
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  bool pg() const { return GetParam() == db::Engine::PostgreSQL; }
  std::string messaggi() const { return u.messaggi().join(QLatin1Char('|')).toStdString(); }
  // The program started and MARCO signed in on its login page.
  bool entra() {
    programma = Avvia();
    shell::MainForm& f = programma->main();
    return testsupport::attendiFinche([&] { return !f.TimerINIZIO->isActive(); }) && Accedi(u, f, QStringLiteral("DEMO"));
  }
  QVariant leggi(const QString& sql, const QVariantList& valori = {}) {
    QString e;
    const QVariant v = LeggiSuArchivio(GetParam(), archivio, sql, valori, &e);
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return v;
  }
  // The archive as another workstation reaches it.
  bool apriComeAltraPostazione(db::Session& s) {
    if (!pg()) return s.openLocal(archivio);
    db::ServerParams p;
    if (!testsupport::parametriPg(&p)) return false;
    p.database = archivio;
    return bool(s.openServer(p));
  }
  // A message from another workstation's user to MARCO, delivered by that program.
  bool consegnaAMarco(const QString& oggetto) {
    db::Session s(QStringLiteral("AltraPostazione"));
    if (!apriComeAltraPostazione(s)) return false;
    office::MessaggioPosta m{oggetto, QStringLiteral("{\\rtf1 ") + oggetto + QStringLiteral("}"), QStringLiteral("MARCO")};
    QString e;
    const bool ok = office::InviaMessaggio(s, office::UtentePosta{1, QStringLiteral("MARCO"), {}}, 0, m, &e);
    EXPECT_TRUE(ok) << e.toStdString();
    return ok;
  }
  office::FinestraDocumento* documentoAperto() {
    office::FinestraDocumento* finestra = nullptr;
    testsupport::attendiFinche([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<office::FinestraDocumento*>(w); x && x->isVisible()) finestra = x;
      return finestra != nullptr;
    });
    return finestra;
  }

  Installazione inst{Installazione::Messaggi::Veri};
  Utente u;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
};

TEST_P(DocumentiStudio, CircolareInGrassettoPerTreClienti) {
  ASSERT_TRUE(entra()) << messaggi();
  // A new archive holds the circulars' folder; the studio keeps its base text there,
  // the two names bold as the markers are.
  const QString cartella = shared::CartellaCircolari(shared::CartellaArchivio());
  ASSERT_TRUE(QDir(cartella).exists()) << cartella.toStdString();
  EXPECT_TRUE(cartella.endsWith(QStringLiteral("/MODELLI/Circolari"))) << cartella.toStdString();
  const QString base = QDir(cartella).filePath(QStringLiteral("Auguri.roviv"));
  {
    shared::SuperficieTesto s;
    s.cursore.insertText(QStringLiteral("#TESTOCAT#Spett.le "));
    QTextCharFormat grassetto;
    grassetto.setFontWeight(QFont::Bold);
    s.cursore.insertText(QStringLiteral("(|SOGGETTI.COGNOME-RAGSOC|) (|SOGGETTI.NOME|)"), grassetto);
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(base, 0, nullptr, r, false, s));
  }

  // Abate, Agostini and Albanese selected: a click and two Shift+Down.
  QAbstractItemView* soggetti = u.griglia(kCognome);
  ASSERT_NE(soggetti, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return soggetti->model() && soggetti->model()->rowCount() > 3; }));
  const QModelIndex abate = u.cella(soggetti, kCognome, QStringLiteral("Abate"));
  ASSERT_TRUE(abate.isValid());
  ASSERT_TRUE(u.cliccaCella(soggetti, abate));
  ASSERT_TRUE(u.premi(Qt::Key_Down, Qt::ShiftModifier));
  ASSERT_TRUE(u.premi(Qt::Key_Down, Qt::ShiftModifier));
  const auto selezionati = [&] {
    QStringList nomi;
    QModelIndexList righe = soggetti->selectionModel()->selectedRows(abate.column());
    std::sort(righe.begin(), righe.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : righe) nomi << i.data().toString();
    return nomi;
  };
  ASSERT_EQ(selezionati(), (QStringList{QStringLiteral("Abate"), QStringLiteral("Agostini"), QStringLiteral("Albanese")}));

  // The dialog opens in the folder, with no file name; the base text is typed there.
  QString dove, nomeProposto = QStringLiteral("?");
  u.quandoAppare(
      [&] {
        auto* d = qobject_cast<QFileDialog*>(u.finestra());
        ASSERT_NE(d, nullptr);
        dove = d->directory().absolutePath();
        auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nome, nullptr);
        nomeProposto = nome->text();
        u.fotografa(QStringLiteral("circolari-scelta"));
        ASSERT_TRUE(u.compila(nome, QStringLiteral("Auguri.roviv"), false));
        ASSERT_TRUE(u.premi(Qt::Key_Return));
      },
      QStringLiteral("Selezione modello (testo base)"));
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Composizione circolari ...")})) << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(dove, QDir(cartella).absolutePath());
  EXPECT_EQ(nomeProposto, QString());

  // The letters, gathered and opened; read back from the file.
  ASSERT_NE(documentoAperto(), nullptr) << messaggi();
  u.fotografa(QStringLiteral("circolari-documento"));
  shared::SuperficieTesto letto;
  shared::RecordPagina r;
  ASSERT_TRUE(shared::ApriDocumentoTX(office::ComposizioneCircolari::FileRisultato(base), text::Format::Native, false, r, false,
                                      letto, nullptr));
  QTextDocument& d = letto.documento.body();
  const QString testo = d.toPlainText();
  const auto inGrassetto = [&](const QString& parte) {
    const int i = int(testo.indexOf(parte));
    if (i < 0) return QStringLiteral("assente");
    QString pesi;
    for (int p = i; p < i + parte.size(); ++p) {
      QTextCursor c(&d);
      c.setPosition(p + 1);
      pesi += c.charFormat().fontWeight() >= QFont::Bold ? QLatin1Char('B') : QLatin1Char('-');
    }
    return pesi;
  };
  EXPECT_EQ(inGrassetto(QStringLiteral("Abate Monica")).toStdString(), std::string(12, 'B')) << testo.toStdString();
  EXPECT_EQ(inGrassetto(QStringLiteral("Agostini Angelo")).toStdString(), std::string(15, 'B'));
  EXPECT_EQ(inGrassetto(QStringLiteral("Albanese Maria Grazia")).toStdString(), std::string(21, 'B'));
  EXPECT_EQ(inGrassetto(QStringLiteral("Spett.le")).toStdString(), std::string(8, '-'));
  // The grid keeps the three addressees selected.
  EXPECT_EQ(selezionati(), (QStringList{QStringLiteral("Abate"), QStringLiteral("Agostini"), QStringLiteral("Albanese")}));
  ASSERT_TRUE(u.chiudi(documentoAperto()));
  u.fotografa(QStringLiteral("circolari-griglia"));
}

TEST_P(DocumentiStudio, IncaricoSenzaModelloNonProtocolla) {
  ASSERT_TRUE(entra()) << messaggi();
  const QVariant numero = leggi(QStringLiteral("SELECT PROTOCOLLIOUT FROM PROGRESSIVI"));
  const qint64 righe = leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO")).toLongLong();
  QString copie = QStringLiteral("?"), vacazioni = QStringLiteral("?");
  u.quandoAppare([&] {
    QWidget* d = u.finestra();
    auto* numeroCopie = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Numero copie cartacee elaborati:")));
    ASSERT_NE(numeroCopie, nullptr);
    copie = numeroCopie->text();
    u.fotografa(QStringLiteral("incarico-senza-modello"));
    // No protocol question: the missing template is told first.
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Il modello associato all'adempimento non è presente nella posizione "));
    ASSERT_TRUE(u.clicca(QStringLiteral("Componi")));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_TRUE(d->isVisible());
    ASSERT_TRUE(u.premi(Qt::Key_Escape));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Composizione incarico professionale"),
                      QStringLiteral("Composizione incarico professionale Architetti/Ingegneri ...")}))
      << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(copie, QString());
  EXPECT_EQ(u.messaggi().filter(QStringLiteral("Il modello associato")).size(), 1) << messaggi();
  EXPECT_TRUE(u.messaggi().filter(QStringLiteral("protocollare")).isEmpty()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROTOCOLLIOUT FROM PROGRESSIVI")), numero);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO")).toLongLong(), righe);

  // The engagement whose page has the hourly fee: empty, not 0.
  ASSERT_TRUE(testsupport::attendiFinche([&] { return programma->main().isActiveWindow(); }));
  u.quandoAppare([&] {
    auto* e = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Importo orario onorari a vacazione:")));
    ASSERT_NE(e, nullptr);
    vacazioni = e->text();
    ASSERT_TRUE(u.premi(Qt::Key_Escape));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Composizione incarico professionale"),
                      QStringLiteral("Composizione incarico professionale ...")}))
      << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(vacazioni, QString());
}

// An engagement protocolled with its amounts left empty, reopened from the register's
// entry ("Modifica Incarico"): the boxes are empty again, not 0.
TEST_P(DocumentiStudio, IncaricoRiapertoConICampiVuoti) {
  ASSERT_TRUE(entra()) << messaggi();
  // The kind's template, as the studio keeps it among its models.
  const QString modello = shared::SottocartellaModelli(QStringLiteral("DISCIPLINARI")) +
                          QStringLiteral("/Incarico professionale ingegneri (committenti privati).ROVIV");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(modello).path()));
  {
    shared::SuperficieTesto s;
    s.cursore.insertText(QStringLiteral("#TESTOCAT#Incarico a (|SOGGETTI.COGNOME-RAGSOC|)"));
    shared::RecordPagina r;
    ASSERT_TRUE(shared::SalvaDocumentoTX(modello, 0, nullptr, r, false, s));
  }
  const QString kCopie = QStringLiteral("Numero copie cartacee elaborati:"), kOpera = QStringLiteral("Importo presunto dell'opera:");
  const auto testo = [&](const QString& etichetta) {
    auto* e = qobject_cast<QLineEdit*>(u.campo(etichetta));
    return e ? e->text() : QStringLiteral("?");
  };
  u.quandoAppare([&] {
    EXPECT_EQ(testo(kCopie), QString());
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Si vuole protocollare l'incarico professionale?"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Componi")));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("Stampe"), QStringLiteral("Composizione incarico professionale"),
                      QStringLiteral("Composizione incarico professionale Architetti/Ingegneri ...")}))
      << messaggi();
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_NE(documentoAperto(), nullptr) << messaggi();
  ASSERT_TRUE(u.chiudi(documentoAperto()));
  ASSERT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE PROTOCOLLO = 'OUT-2018-000001'")).toInt(), 1);

  ASSERT_TRUE(testsupport::attendiFinche([&] { return programma->main().isActiveWindow(); }));
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro dei protocolli")));
  ASSERT_TRUE(u.clicca(QStringLiteral("OUT")));
  QAbstractItemView* g = u.griglia(QStringLiteral("PROTOCOLLO"));
  ASSERT_NE(g, nullptr);
  const QModelIndex riga = u.cella(g, QStringLiteral("PROTOCOLLO"), QStringLiteral("OUT-2018-000001"));
  ASSERT_TRUE(riga.isValid());
  QString copie = QStringLiteral("?"), opera = QStringLiteral("?");
  u.quandoAppare([&] {
    u.quandoAppare([&] {
      copie = testo(kCopie);
      opera = testo(kOpera);
      u.fotografa(QStringLiteral("incarico-riaperto"));
      ASSERT_TRUE(u.clicca(QStringLiteral("Annulla")));
    });
    ASSERT_TRUE(u.clicca(QStringLiteral("Modifica Incarico")));
    ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
  });
  ASSERT_TRUE(u.doppioClicCella(g, riga));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(copie, QString());
  EXPECT_EQ(opera, QString());
}

TEST_P(DocumentiStudio, OraDelProtocolloSoloSeCambiata) {
  ASSERT_TRUE(entra()) << messaggi();
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro dei protocolli")));
  ASSERT_TRUE(u.clicca(QStringLiteral("IN")));
  // A new incoming protocol, described and closed.
  const auto descrivi = [&](const QString& testo, const QString& ora) {
    QWidget* editor = u.finestra();
    auto* memo = editor->findChild<QPlainTextEdit*>(QStringLiteral("MemoDESCRIZIONE"));
    ASSERT_NE(memo, nullptr);
    ASSERT_TRUE(u.clicca(memo->viewport()));
    ASSERT_TRUE(u.premi(Qt::Key_End, Qt::ControlModifier));
    ASSERT_TRUE(u.scrivi(testo));
    if (!ora.isEmpty()) {
      ASSERT_TRUE(u.compila(editor->findChild<QWidget*>(QStringLiteral("EditORA")), ora));
    }
    u.fotografa(QStringLiteral("protocollo-editor"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
  };
  // The protocol takes the moment it is written, seconds included: appended at a
  // moment whose seconds are not 0, so that losing them shows.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo protocollo IN?"));
  u.quandoAppare([&] { descrivi(QStringLiteral("Lettera del Comune"), {}); });
  ASSERT_TRUE(testsupport::attendiFinche([] { const int s = QTime::currentTime().second(); return s > 0 && s < 55; }, 8000));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  const qint64 id = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM REGISTRO WHERE PROTOCOLLO = 'IN-2018-000001'")).toLongLong();
  ASSERT_GT(id, 0) << messaggi();
  const QTime scritta = leggi(QStringLiteral("SELECT ORA FROM REGISTRO WHERE IDUNICO = ?"), {id}).toTime();
  ASSERT_TRUE(scritta.isValid());
  EXPECT_NE(scritta.second(), 0);
  ASSERT_TRUE(u.clicca(QStringLiteral("OUT")));
  ASSERT_TRUE(u.clicca(QStringLiteral("IN")));
  QAbstractItemView* g = u.griglia(QStringLiteral("PROTOCOLLO"));
  ASSERT_NE(g, nullptr);
  const QModelIndex riga = u.cella(g, QStringLiteral("PROTOCOLLO"), QStringLiteral("IN-2018-000001"));
  ASSERT_TRUE(riga.isValid());
  EXPECT_EQ(g->model()->index(riga.row(), 1).data().toString(), scritta.toString(QStringLiteral("HH:mm")));

  // Opened, described, closed: the seconds stay.
  u.quandoAppare([&] { descrivi(QStringLiteral(" - protocollata"), {}); });
  ASSERT_TRUE(u.doppioClicCella(g, riga));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONE FROM REGISTRO WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("Lettera del Comune - protocollata"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT ORA FROM REGISTRO WHERE IDUNICO = ?"), {id}).toTime(), scritta);

  // A typed time is stored on the minute.
  u.quandoAppare([&] { descrivi(QString(), QStringLiteral("09:05")); });
  ASSERT_TRUE(u.doppioClicCella(g, u.cella(g, QStringLiteral("PROTOCOLLO"), QStringLiteral("IN-2018-000001"))));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT ORA FROM REGISTRO WHERE IDUNICO = ?"), {id}).toTime(), QTime(9, 5, 0));
  Q_UNUSED(f)
}

TEST_P(DocumentiStudio, PostaNonLettaDallAccessoEAlRinfresco) {
  // Two messages waiting since before the sign-in.
  ASSERT_TRUE(consegnaAMarco(QStringLiteral("Preventivo Abate")));
  ASSERT_TRUE(consegnaAMarco(QStringLiteral("Sopralluogo Agostini")));
  ASSERT_TRUE(entra()) << messaggi();
  shell::MainForm& f = programma->main();
  QAbstractButton* posta = u.pulsante(QStringLiteral("Posta interna (2)"));
  ASSERT_NE(posta, nullptr);
  EXPECT_TRUE(posta->font().bold());
  u.fotografa(QStringLiteral("posta-accesso"));

  ASSERT_TRUE(u.clicca(posta));
  QAbstractItemView* messaggiGriglia = u.griglia(QStringLiteral("Oggetto"));
  ASSERT_NE(messaggiGriglia, nullptr);
  const auto oggetti = [&] {
    QStringList r;
    QAbstractItemModel* m = messaggiGriglia->model();
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Oggetto"))
        for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, c).data().toString();
    return r;
  };
  ASSERT_TRUE(testsupport::attendiFinche([&] { return oggetti().size() == 2; })) << oggetti().join(u'|').toStdString();

  // A third from another workstation: the open page shows it at the main window's
  // next refresh, nothing clicked. The refresh runs every minute; the test waits less.
  EXPECT_EQ(f.TimerREFRESH->interval(), 60000);
  EXPECT_TRUE(f.TimerREFRESH->isActive());
  ASSERT_TRUE(consegnaAMarco(QStringLiteral("Rinnovo incarico Albanese")));
  f.TimerREFRESH->start(200);
  EXPECT_TRUE(testsupport::attendiFinche([&] { return oggetti().contains(QStringLiteral("Rinnovo incarico Albanese")); }, 5000))
      << oggetti().join(u'|').toStdString();
  EXPECT_TRUE(f.findChild<QToolButton*>(QStringLiteral("NavBarMAINItemPOSTA"))->text().startsWith(QStringLiteral("Posta interna (")));
  u.fotografa(QStringLiteral("posta-rinfresco"));
}

TEST_P(DocumentiStudio, SecondaPostazioneSenzaPasswordAmministratore) {
  // Only the registry file came from the first workstation.
  const QString privato = settings::percorsoFilePrivato(inst.registro());
  QFile::remove(privato);
  ASSERT_FALSE(QFile::exists(privato));
  QString domanda = QStringLiteral("?");
  db::ServerParams admin;
  if (pg()) {
    ASSERT_TRUE(testsupport::parametriPg(&admin));
    u.quandoAppare(
        [&] {
          auto* d = qobject_cast<QInputDialog*>(u.finestra());
          ASSERT_NE(d, nullptr);
          domanda = d->labelText();
          u.fotografa(QStringLiteral("seconda-postazione"));
          ASSERT_TRUE(u.scrivi(admin.password));
          EXPECT_EQ(d->textValue(), admin.password);
          QWidget* ok = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
          ASSERT_TRUE(u.clicca(ok));
        },
        QStringLiteral("Password dell'amministratore del server"));
  }
  ASSERT_TRUE(entra()) << messaggi();
  EXPECT_EQ(programma->main().pannelliStato[1]->text().trimmed(), QStringLiteral("MARCO"));
  if (!pg()) {
    // A local archive needs no server administrator.
    EXPECT_FALSE(QFile::exists(privato) && settings::presente(settings::Chiave::PasswordAmministratore, inst.registro()));
    return;
  }
  EXPECT_TRUE(domanda.startsWith(QStringLiteral("Su questa postazione manca la password dell'amministratore del server del "
                                                "database (postgres)")))
      << domanda.toStdString();
  // Nothing went to the server before it was typed: the only box is the e-mail question.
  EXPECT_TRUE(u.messaggi().filter(QStringLiteral("Impossibile")).isEmpty()) << messaggi();
  // Kept, sealed, in a file only its owner reads.
  ASSERT_TRUE(QFile::exists(privato));
  EXPECT_EQ(QFile::permissions(privato) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions());
  QFile file(privato);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains(admin.password.toUtf8()));
  EXPECT_EQ(settings::leggi(settings::Chiave::PasswordAmministratore, inst.registro()).toString(), admin.password);
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(DocumentiStudio);
