// The subject imports as a studio runs them: signed in on the demonstration archive,
// Strumenti -> Importazione soggetti and the subjects list's pop-up; the file chosen
// in the real open dialog, the wizard's pages, cells and ticks worked with the mouse
// and keys, real questions. The files are written by the test, as another program
// would leave them.
#include "subjects_prints/PercorsoSoggetti.h"
#include "Visura.h"

#include "shared/dati/Password.h"
#include "subjects/imports/ImportaAnagraficheDaRoviv.h"
#include "subjects/imports/ImportaSoggettiVisure.h"
#include "subjects/imports/ImportaTXT.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QTemporaryDir>

using namespace subjects::imports;

namespace {

class Dialoghi : public prova::PercorsoSoggetti {
 protected:
  void SetUp() override {
    prova::PercorsoSoggetti::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(cartella.isValid());
  }
  QString scrivi(const QString& nome, const QByteArray& contenuto) {
    QFile f(cartella.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenuto);
    return f.fileName();
  }
  // The open dialog answered as a person does: the path typed into its name box, Enter.
  void scegliFile(const QString& percorso) {
    u.quandoAppare([this, percorso] {
      auto* d = qobject_cast<QFileDialog*>(u.finestra());
      ASSERT_NE(d, nullptr) << u.titolo().toStdString();
      ASSERT_TRUE(u.compila(d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), percorso, false));
      ASSERT_TRUE(u.premi(Qt::Key_Return));
    });
  }
  // Strumenti -> Importazione soggetti -> the entry (under "Da applicazioni Roviv" for
  // the maker's programs); true once every window said for it has come and gone.
  bool importa(const QStringList& voce) {
    return u.menu(QStringList{QStringLiteral("Strumenti"), QStringLiteral("Importazione soggetti")} + voce) &&
           u.attendiRisposte(20000);
  }
  // The map's target of a source row, picked from the cell's list.
  bool destinazione(QTableView* g, int riga, const QString& campo) {
    if (!u.cliccaCella(g, g->model()->index(riga, 1))) return false;
    // The click opens the cell's list at once.
    QComboBox* c = nullptr;
    testsupport::attendiFinche([&] { return (c = g->viewport()->findChild<QComboBox*>()) != nullptr; }, 1000);
    return c && u.scegli(c, campo) && u.premi(Qt::Key_Return);
  }
  QString avanti() { return QStringLiteral("Avanti >>"); }
  QTemporaryDir cartella;
};

TEST_P(Dialoghi, ImportazioneGuidataDaFileDiTesto) {
  const QString file = scrivi(QStringLiteral("clienti.csv"), "Cognome;Nome;Citt\xE0\r\nRossi;Mario;Forl\xEC\r\nBianchi;Anna;Roma\r\n");
  const QString clientiFornitori = QStringLiteral("SOGGETTI WHERE TIPOLOGIA = '11000000' AND CLIENTI = 'SI' AND FORNITORI = 'SI'");
  const int prima = conta(clientiFornitori);
  const int rossiPrima = conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ? AND LDIRES = ?"), {QStringLiteral("Rossi"), QStringLiteral("Forlì")});
  bool fatto = false;
  scegliFile(file);
  u.quandoAppare(
      [&] {
        auto* form = qobject_cast<ImportaTXTForm*>(u.finestra());
        ASSERT_TRUE(form);
        auto* pagine = form->PageControlMAIN;
        u.fotografa(QStringLiteral("importatxt-0-tipo"));
        ASSERT_TRUE(u.compila(QStringLiteral("Inizia ad importare alla riga:"), QStringLiteral("2")));
        ASSERT_TRUE(u.clicca(avanti()));
        ASSERT_EQ(pagine->currentIndex(), 1);
        ASSERT_TRUE(u.clicca(QStringLiteral("Punto e virgola")));
        ASSERT_EQ(form->GridDELIMITATI->model()->columnCount(), 3);
        EXPECT_EQ(form->GridDELIMITATI->model()->index(0, 2).data().toString(), QStringLiteral("Forlì"));
        u.fotografa(QStringLiteral("importatxt-1-delimitati"));
        ASSERT_TRUE(u.clicca(avanti()));
        ASSERT_EQ(pagine->currentIndex(), 3);
        EXPECT_EQ(form->ButtonAVANTI->text(), QStringLiteral("Fine"));
        QTableView* mappa = form->GridASSOCIAZIONE;
        ASSERT_EQ(mappa->model()->rowCount(), 3);
        EXPECT_EQ(mappa->model()->index(0, 0).data().toString(), QStringLiteral("Rossi"));
        // Back and forth: delimited text gets its map anew, targets empty.
        ASSERT_TRUE(destinazione(mappa, 0, QStringLiteral("COGNOME-RAGSOC")));
        EXPECT_EQ(mappa->model()->index(0, 1).data().toString(), QStringLiteral("COGNOME-RAGSOC"));
        ASSERT_TRUE(u.clicca(QStringLiteral("<< Indietro")));
        EXPECT_EQ(pagine->currentIndex(), 1);
        EXPECT_EQ(form->ButtonAVANTI->text(), avanti());
        ASSERT_TRUE(u.clicca(avanti()));
        EXPECT_TRUE(mappa->model()->index(0, 1).data().toString().isEmpty());
        // A field the subjects do not have is not among the targets.
        u.falliscoSuRifiuto(false);
        EXPECT_FALSE(destinazione(mappa, 0, QStringLiteral("NONESISTE")));
        u.falliscoSuRifiuto(true);
        ASSERT_TRUE(destinazione(mappa, 0, QStringLiteral("COGNOME-RAGSOC")));
        ASSERT_TRUE(destinazione(mappa, 1, QStringLiteral("NOME")));
        ASSERT_TRUE(destinazione(mappa, 2, QStringLiteral("LDIRES")));
        // Categories: client (checked from the start) and supplier.
        QListWidget* categorie = form->CheckComboBoxTIPOLOGIA;
        ASSERT_GE(categorie->count(), 2);
        EXPECT_EQ(categorie->item(0)->checkState(), Qt::Checked);
        ASSERT_TRUE(u.spuntaCella(categorie, categorie->model()->index(1, 0)));
        EXPECT_EQ(categorie->item(1)->checkState(), Qt::Checked);
        u.fotografa(QStringLiteral("importatxt-3-associazione"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Fine")));
        fatto = true;
      },
      QStringLiteral("Importazione guidata testo"));
  ASSERT_TRUE(importa({QStringLiteral("Da file di testo (txt, csv) ...")})) << messaggi();
  ASSERT_TRUE(fatto);
  EXPECT_EQ(conta(clientiFornitori), prima + 2);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ? AND LDIRES = ?"), {QStringLiteral("Rossi"), QStringLiteral("Forlì")}),
            rossiPrima + 1);
}

// A spreadsheet's UTF-8 export through the wizard, with the subjects' list open: the
// names arrive as written and the list's caption counts the new subjects.
TEST_P(Dialoghi, FileUtf8ELaDidascaliaDellElenco) {
  const int prima = conta(QStringLiteral("SOGGETTI"));
  const QString didascalia = QStringLiteral("Elenco soggetti (%1)");
  const auto* titolo = programma->main().findChild<QLabel*>(QStringLiteral("TitoloPanelRovivSOGGETTI"));
  ASSERT_NE(titolo, nullptr);
  EXPECT_EQ(titolo->text().trimmed(), didascalia.arg(prima));
  const QString file = scrivi(QStringLiteral("foglio.csv"), "Niccol\xC3\xB2;Forl\xC3\xAC\r\nFran\xC3\xA7ois;Aosta\r\n");
  bool fatto = false;
  scegliFile(file);
  u.quandoAppare(
      [&] {
        auto* form = qobject_cast<ImportaTXTForm*>(u.finestra());
        ASSERT_TRUE(form);
        ASSERT_TRUE(u.clicca(avanti()));
        ASSERT_TRUE(u.clicca(QStringLiteral("Punto e virgola")));
        ASSERT_TRUE(u.clicca(avanti()));
        ASSERT_TRUE(destinazione(form->GridASSOCIAZIONE, 0, QStringLiteral("COGNOME-RAGSOC")));
        ASSERT_TRUE(destinazione(form->GridASSOCIAZIONE, 1, QStringLiteral("LDIRES")));
        ASSERT_TRUE(u.clicca(QStringLiteral("Fine")));
        fatto = true;
      },
      QStringLiteral("Importazione guidata testo"));
  ASSERT_TRUE(importa({QStringLiteral("Da file di testo (txt, csv) ...")})) << messaggi();
  ASSERT_TRUE(fatto);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ? AND LDIRES = ?"), {QStringLiteral("Niccolò"), QStringLiteral("Forlì")}), 1);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("François")}), 1);
  EXPECT_EQ(titolo->text().trimmed(), didascalia.arg(prima + 2));
}

TEST_P(Dialoghi, AppuntiALarghezzaFissaConservanoLeDimensioni) {
  // Copied in another program.
  QApplication::clipboard()->setText(QStringLiteral("ROSSI Mario\r\n\r\nVERDI Luca \r\n"));
  bool fatto = false;
  u.quandoAppare(
      [&] {
        auto* form = qobject_cast<ImportaTXTForm*>(u.finestra());
        ASSERT_TRUE(form);
        EXPECT_EQ(form->procedura.righe().size(), 2);  // the clipboard's empty line dropped
        ASSERT_TRUE(u.clicca(QStringLiteral("Larghezza fissa")));
        ASSERT_TRUE(u.compila(QStringLiteral("Numero colonne:"), QStringLiteral("2")));
        ASSERT_TRUE(u.clicca(avanti()));
        ASSERT_EQ(form->PageControlMAIN->currentIndex(), 2);
        QTableView* dimensioni = form->GridDIMENSIONI;
        ASSERT_TRUE(u.scriviCella(dimensioni, dimensioni->model()->index(0, 1), QStringLiteral("6")));
        EXPECT_EQ(form->GridLARGHEZZAFISSA->model()->index(0, 1).data().toString(), QStringLiteral("Mario"));
        u.fotografa(QStringLiteral("importatxt-2-larghezza"));
        ASSERT_TRUE(u.clicca(avanti()));
        ASSERT_TRUE(destinazione(form->GridASSOCIAZIONE, 0, QStringLiteral("COGNOME-RAGSOC")));
        ASSERT_TRUE(destinazione(form->GridASSOCIAZIONE, 1, QStringLiteral("COGNOME-RAGSOC")));
        // Back to page 0 and forward unchanged: widths and targets stay.
        ASSERT_TRUE(u.clicca(QStringLiteral("<< Indietro")));
        ASSERT_TRUE(u.clicca(QStringLiteral("<< Indietro")));
        ASSERT_TRUE(u.clicca(avanti()));
        EXPECT_EQ(form->GridDIMENSIONI->model()->index(0, 1).data().toInt(), 6);
        ASSERT_TRUE(u.clicca(avanti()));
        EXPECT_EQ(form->GridASSOCIAZIONE->model()->index(1, 1).data().toString(), QStringLiteral("COGNOME-RAGSOC"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Fine")));
        fatto = true;
      },
      QStringLiteral("Importazione guidata testo"));
  ASSERT_TRUE(importa({QStringLiteral("Da blocco degli appunti ...")})) << messaggi();
  ASSERT_TRUE(fatto);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("ROSSI Mario")}), 1);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ?"), {QStringLiteral("VERDI Luca")}), 1);
}

TEST_P(Dialoghi, SenzaDirittoNienteDialogo) {
  // Signed in again as a user who may only look at everything (the repertory's right,
  // whose row the users' window hides in this product, stays whole).
  ASSERT_TRUE(riaccediConPermessi(QStringLiteral("1111111111111117"))) << messaggi();
  const auto detti = u.messaggi().size();
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(importa({QStringLiteral("Da blocco degli appunti ...")})) << messaggi();
  ASSERT_EQ(u.messaggi().size(), detti + 1);
  EXPECT_TRUE(u.messaggi().last().endsWith(QStringLiteral(": Non si dispongono i diritti di accesso per la funzione selezionata.")))
      << messaggi();
}

TEST_P(Dialoghi, SoggettiDaPraticaKopr) {
  QString r1(238, QLatin1Char(' ')), r2(238, QLatin1Char(' '));
  r1.replace(0, 2, QStringLiteral("04")).replace(12, 5, QStringLiteral("ROSSI")).replace(113, 9, QStringLiteral("030419751"));
  r1.replace(123, 16, QStringLiteral("RSSMRA75D03H501X"));
  r2.replace(0, 2, QStringLiteral("04")).replace(12, 5, QStringLiteral("VERDI")).replace(113, 9, QStringLiteral("010119802"));
  r2.replace(123, 16, QStringLiteral("VRDNNA80A41H501Y"));
  const QString file = scrivi(QStringLiteral("pratica.KOPR"), shared::TestoInAnsi(r1 + QStringLiteral("\r\n") + r2 + QStringLiteral("\r\n")));
  bool fatto = false;
  scegliFile(file);
  u.quandoAppare(
      [&] {
        auto* form = qobject_cast<ImportaAnagraficheDaRovivForm*>(u.finestra());
        ASSERT_TRUE(form);
        QTableView* g = form->GridPRELEVASOGGETTI;
        ASSERT_EQ(g->model()->rowCount(), 2);
        EXPECT_EQ(g->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Unticking asks first; Annulla keeps the tick, OK takes it off.
        u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Escludere il soggetto selezionato dall'elenco?"));
        ASSERT_TRUE(u.doppioClicCella(g, g->model()->index(1, 1)));
        ASSERT_TRUE(u.attendiRisposte());
        EXPECT_EQ(g->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Escludere il soggetto selezionato dall'elenco?"));
        ASSERT_TRUE(u.doppioClicCella(g, g->model()->index(1, 1)));
        ASSERT_TRUE(u.attendiRisposte());
        EXPECT_EQ(g->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        u.fotografa(QStringLiteral("importaroviv-kopr"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Operazione terminata"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Importa")));
        fatto = true;
      },
      QStringLiteral("Importazione soggetti da pratica di KO.P.R II"));
  ASSERT_TRUE(importa({QStringLiteral("Da applicazioni Roviv"), QStringLiteral("KO.P.R. II")})) << messaggi();
  ASSERT_TRUE(fatto);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE CODFIS = ? AND SESSO = 'MASCHILE' AND CLIENTI = 'SI'"),
                  {QStringLiteral("RSSMRA75D03H501X")}),
            1);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE CODFIS = ?"), {QStringLiteral("VRDNNA80A41H501Y")}), 0);
}

// A file the reader cannot take: its message, and no list (a window nobody waits for
// fails the test).
TEST_P(Dialoghi, ArchivioNonLeggibileNonMostraLElenco) {
  const QString file = scrivi(QStringLiteral("SOGGETTI.DAT"), "dati del motore");
  const int prima = conta(QStringLiteral("SOGGETTI"));
  const auto detti = u.messaggi().size();
  scegliFile(file);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Formato di archivio non supportato"));
  ASSERT_TRUE(importa({QStringLiteral("Da applicazioni Roviv"), QStringLiteral("Ombrisca")})) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti + 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), prima);
}

// The subjects list's pop-up: the owners of a cadastral search, ticked and unticked in its list.
TEST_P(Dialoghi, SoggettiDaVisuraDalMenuDellElenco) {
  const QString file = cartella.filePath(QStringLiteral("visura.PDF"));
  prova::scriviVisura(file, {{QStringLiteral("NERI Ada nata a SIENA (SI) il 01/02/1990"), QStringLiteral("NREDAA90B41I726T")},
                             {QStringLiteral("NERI Bruno nato a SIENA (SI) il 01/02/1992"), QStringLiteral("NREBRN92B01I726Q")}});
  bool fatto = false;
  scegliFile(file);
  // The owners read are told first, then shown for the choice.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Operazione terminata. Sono stati importati n. 2 soggetti."));
  u.quandoAppare(
      [&] {
        auto* form = qobject_cast<ImportaSoggettiVisureForm*>(u.finestra());
        ASSERT_TRUE(form);
        QTableView* g = form->GridSOGGETTIVISURA;
        ASSERT_EQ(g->model()->rowCount(), 2);
        EXPECT_EQ(g->model()->index(0, 5).data().toString(), QStringLiteral("NREBRN92B01I726Q"));
        // A double-click takes the tick off without asking; the pop-up takes every tick off.
        ASSERT_TRUE(u.doppioClicCella(g, g->model()->index(0, 1)));
        EXPECT_EQ(g->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        ASSERT_TRUE(u.menuContestuale(g, g->model()->index(1, 1), {QStringLiteral("Deseleziona tutto")}));
        EXPECT_EQ(g->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        ASSERT_TRUE(u.doppioClicCella(g, g->model()->index(1, 1)));
        u.fotografa(QStringLiteral("importavisura"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Inserisci")));
        fatto = true;
      },
      QStringLiteral("Importa soggetti da visura"));
  QAbstractItemView* elenco = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(elenco, nullptr);
  ASSERT_TRUE(u.menuContestuale(elenco, elenco->model()->index(0, 1), {QStringLiteral("Importa soggetti da visura (PDF) ...")}));
  ASSERT_TRUE(u.attendiRisposte(20000)) << messaggi();
  ASSERT_TRUE(fatto);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE CODFIS = ? AND SESSO = 'FEMMINILE'"), {QStringLiteral("NREDAA90B41I726T")}), 1);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE CODFIS = ?"), {QStringLiteral("NREBRN92B01I726Q")}), 0);
}

// A search of five owners from the subjects list's pop-up: those without a tax code
// first, then by code; the one the archive holds already comes unticked. "Inserisci"
// makes the four others clients, natural persons of Italy, under the counter's next
// codes in the list's order, the sex from the tax code (else male), the code computed
// only for the one without. An unreadable file and one without text are each told in
// a real box, and no list shows.
TEST_P(Dialoghi, SoggettiDaVisuraInseritiNellOrdineDellElenco) {
  // The owner the studio has, made on the card with his tax code typed.
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Richiesta operazione di inserimento di un nuovo record nell'archivio dei soggetti"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(u.compila(QStringLiteral("Cognome:"), QStringLiteral("GIA' PRESENTE")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Calcolo codice fiscale in automatico")));
  // The search's code fails its check: the card says so, and keeps it as typed.
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Attenzione! Codice fiscale non valido."));
  ASSERT_TRUE(u.compila(QStringLiteral("Codice fiscale:"), QStringLiteral("GPRUGO70H05G702Z")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(testsupport::attendiFinche([&] { return conta(QStringLiteral("SOGGETTI WHERE CODFIS = 'GPRUGO70H05G702Z'")) == 1; }));
  const qint64 contatore = leggi(QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toLongLong();
  const qint64 ultimo = leggi(QStringLiteral("SELECT MAX(CODICE) FROM SOGGETTI")).toLongLong();
  const int prima = conta(QStringLiteral("SOGGETTI"));

  const QString file = cartella.filePath(QStringLiteral("visura.pdf"));
  prova::scriviVisura(file, prova::kVisuraCinqueProprietari);
  QAbstractItemView* elenco = u.griglia(QStringLiteral("Cognome (o ragione sociale)"));
  ASSERT_NE(elenco, nullptr);
  const auto daVisura = [&] {
    return u.menuContestuale(elenco, elenco->model()->index(0, 1), {QStringLiteral("Importa soggetti da visura (PDF) ...")}) &&
           u.attendiRisposte(20000);
  };
  QStringList cognomi;
  QList<bool> spunte;
  scegliFile(file);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Operazione terminata. Sono stati importati n. 5 soggetti. "));
  u.quandoAppare(
      [&] {
        auto* form = qobject_cast<ImportaSoggettiVisureForm*>(u.finestra());
        ASSERT_TRUE(form);
        for (const auto& p : form->SOGGETTIVISURA) {
          cognomi << p.cognome;
          spunte << p.selezione;
        }
        u.clicca(QStringLiteral("Inserisci"));
      },
      QStringLiteral("Importa soggetti da visura"));
  ASSERT_TRUE(daVisura()) << messaggi();
  ASSERT_EQ(cognomi.size(), 5);
  EXPECT_EQ(cognomi[0], QStringLiteral("ULTIMO"));
  EXPECT_EQ(cognomi[3], QStringLiteral("GIA' PRESENTE"));
  EXPECT_EQ(spunte, (QList<bool>{true, true, true, false, true}));
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), prima + 4);
  const struct {
    const char* cognome;
    bool calcola;
    const char* sesso;
  } attesi[] = {{"ULTIMO", true, "MASCHILE"},
                {"BIANCHI", false, "MASCHILE"},
                {"D'ANGELO DE LUCA", false, "FEMMINILE"},
                {"ROSSI", false, "MASCHILE"}};
  int n = 0;
  for (const auto& a : attesi) {
    SCOPED_TRACE(a.cognome);
    ++n;
    const qint64 codice =
        leggi(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE CODICE > ? AND COGNOME_RAGSOC = ?"), {ultimo, QLatin1String(a.cognome)})
            .toLongLong();
    ASSERT_GT(codice, ultimo);
    const auto campo = [&](const char* f) {
      return leggi(QStringLiteral("SELECT ") + QLatin1String(f) + QStringLiteral(" FROM SOGGETTI WHERE CODICE = ?"), {codice});
    };
    EXPECT_EQ(campo("CODICEUTENTE"), QString::number(contatore + n));
    const QString calcola = campo("CALCCODICE");
    EXPECT_EQ(calcola == QLatin1String("1") || calcola == QLatin1String("true"), a.calcola) << calcola.toStdString();
    EXPECT_EQ(campo("SESSO"), QLatin1String(a.sesso));
    EXPECT_EQ(campo("TIPOLOGIA"), QStringLiteral("10000000"));
    EXPECT_EQ(campo("CLIENTI"), QStringLiteral("SI"));
    EXPECT_EQ(campo("NAZIONEDIRES"), QStringLiteral("ITALIA"));
    EXPECT_EQ(campo("NATURA"), QStringLiteral("PERSONA FISICA"));
  }

  const QString rotto = scrivi(QStringLiteral("rotto.pdf"), "non un pdf");
  scegliFile(rotto);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile leggere il file selezionato: "));
  ASSERT_TRUE(daVisura()) << messaggi();
  EXPECT_TRUE(u.messaggi().last().startsWith(QStringLiteral("Errore: "))) << messaggi();
  const QString vuoto = cartella.filePath(QStringLiteral("scansione.pdf"));
  prova::scriviVisura(vuoto, {});
  scegliFile(vuoto);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Nessun dato disponibile nel file selezionato."));
  ASSERT_TRUE(daVisura()) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), prima + 4);
}

QUORLEN_SU_OGNI_MOTORE(Dialoghi);

}  // namespace
