// Identity documents as a studio keeps them: signed in on the demonstration archive,
// a subject's "Documenti di identità" tab and its pop-up, the detail dialog typed
// in, its folder taking a dropped file, its scan through SANE's "test" backend; the
// types table from File -> Tabelle, rows appended, renamed in place and deleted from
// its pop-up; real questions throughout.
#include "subjects_prints/PercorsoSoggetti.h"

#include "digitazione/AccessoConDiritti.h"
#include "platform/scan/ConfigurazioneSane.h"
#include "shared/dati/Permessi.h"
#include "shared/scansione/SceltaScanner.h"
#include "shared/scansione/SequenzaScansione.h"

#include "shared/moduli/EditorData.h"
#include "subjects/documents/CartellaFile.h"
#include "subjects/documents/DettaglioDocIdentita.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QLabel>
#include <QUrl>
#include <functional>
#define POINTERHOLDER_TRANSITION 4  // the pointers as qpdf 11 gives them
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace {

const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");

class PercorsoDocumentiIdentita : public prova::PercorsoSoggetti {
 protected:
  // The subject of that surname chosen in the list, its identity documents' tab shown;
  // the tab's grid.
  QAbstractItemView* documentiDi(const QString& cognome) {
    QAbstractItemView* elenco = u.griglia(kCognome);
    if (!elenco || !u.cliccaCella(elenco, u.cella(elenco, kCognome, cognome)) ||
        !u.clicca(QStringLiteral("Documenti di identità")))
      return nullptr;
    return u.griglia(QStringLiteral("Rilasciato da"));
  }
  // An entry of the documents' pop-up: on the row of that number, or below the rows.
  bool voce(QAbstractItemView* g, const QString& numero, const char* testo) {
    if (numero.isEmpty())
      return u.menuContestuale(g->viewport(), QPoint(60, g->viewport()->height() - 10), {QString::fromUtf8(testo)});
    return u.menuContestuale(g, u.cella(g, QStringLiteral("Numero"), numero), {QString::fromUtf8(testo)});
  }
  // "Appendi" of the tab's pop-up after its question: `azione` acts in the new
  // document's dialog; true once the dialog came and went.
  bool nuovoDocumento(QAbstractItemView* g, const std::function<void(subjects::DettaglioDocIdentitaForm*)>& azione) {
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo documento di identità per il soggetto selezionato?"));
    u.quandoAppare(
        [this, azione] {
          auto* f = qobject_cast<subjects::DettaglioDocIdentitaForm*>(u.finestra());
          if (!f) {
            ADD_FAILURE() << "non è il dialogo del documento";
            return;
          }
          azione(f);
        },
        QStringLiteral("Dettaglio documento di identità"));
    return voce(g, {}, "Appendi") && u.attendiRisposte();
  }
  // A new document of the subject, its kind chosen and its number typed in the dialog.
  bool nuovo(QAbstractItemView* g, const QString& tipo, const QString& numero) {
    return nuovoDocumento(g, [&](subjects::DettaglioDocIdentitaForm*) {
      u.scegli(QStringLiteral("Tipo documento:"), tipo);
      u.compila(QStringLiteral("Numero:"), numero);
      u.clicca(QStringLiteral("Chiudi"));
    });
  }
  qint64 soggetto(const QString& cognome, const QString& nome) {
    return leggi(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE COGNOME_RAGSOC = ? AND NOME = ?"), {cognome, nome}).toLongLong();
  }
  static QStringList righe(QAbstractItemView* g) {
    QStringList r;
    for (int i = 0; i < g->model()->rowCount(); ++i) r << g->model()->index(i, 0).data().toString();
    return r;
  }
};

// "Appendi" of the tab's pop-up asks, then opens the dialog on the new document; its
// editors write the row (the number in capitals, Delete clearing a date) and its
// folder is the protocol folder DOC-nnnnn, which takes dropped files.
TEST_P(PercorsoDocumentiIdentita, DialogoDallaSchedaConCartellaEditori) {
  const qint64 abate = soggetto(QStringLiteral("Abate"), QStringLiteral("Monica"));
  ASSERT_GT(abate, 0);
  QAbstractItemView* g = documentiDi(QStringLiteral("Abate"));
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->model()->rowCount(), 0);

  QString cartella;
  QTemporaryDir fuori;
  const QString lettera = fuori.filePath(QStringLiteral("delega.pdf"));
  QFile(lettera).open(QIODevice::WriteOnly);
  ASSERT_TRUE(nuovoDocumento(g, [&](subjects::DettaglioDocIdentitaForm* f) {
        cartella = f->cDirProtocollo;
        EXPECT_EQ(f->ImageComboBoxTIPO->count(), 4);
        EXPECT_EQ(f->TrackBarCOMPRESSIONE->value(), 50);
        EXPECT_TRUE(u.scegli(QStringLiteral("Tipo documento:"), QStringLiteral("Passaporto")));
        EXPECT_TRUE(u.compila(QStringLiteral("Numero:"), QStringLiteral("ya1234"), false));
        EXPECT_EQ(f->EditNUMERO->text(), QStringLiteral("YA1234"));
        EXPECT_TRUE(u.compila(QStringLiteral("Data validità:"), QStringLiteral("03/02/2020")));
        EXPECT_TRUE(u.compila(QStringLiteral("Data scadenza:"), QStringLiteral("02/02/2030"), false));
        EXPECT_TRUE(u.premi(Qt::Key_Delete));
        EXPECT_TRUE(f->DateEditDATASCADENZA->text().isEmpty());
        EXPECT_TRUE(u.compila(QStringLiteral("Rilasciato da:"), QStringLiteral("Comune di Lodi")));
        // A file dragged from the file manager and dropped as a copy on the folder's
        // list; the same name again refused in an error box, nothing replaced.
        EXPECT_TRUE(u.lasciaFile(f->ShellListViewFILE, {lettera}, QPoint(-1, -1), Qt::ControlModifier));
        EXPECT_TRUE(testsupport::attendiFinche([&] { return QFile::exists(QDir(cartella).filePath(QStringLiteral("delega.pdf"))); }));
        const auto detti = u.messaggi().size();
        u.rispondi(QStringLiteral("OK"));
        EXPECT_TRUE(u.lasciaFile(f->ShellListViewFILE, {lettera}, QPoint(-1, -1), Qt::ControlModifier));
        EXPECT_TRUE(u.attendiRisposte());
        EXPECT_EQ(u.messaggi().size(), detti + 1);
        EXPECT_TRUE(u.messaggi().last().startsWith(QStringLiteral("Errore: "))) << messaggi();
        QFileSystemModel* m = f->ShellListViewFILE->modelloFile();
        EXPECT_TRUE(testsupport::attendiFinche([&] { return m->rowCount(f->ShellListViewFILE->rootIndex()) == 1; }));
        u.fotografa(QStringLiteral("dettaglio-documento-identita"));
        u.clicca(QStringLiteral("Chiudi"));
      })) << messaggi();

  const qint64 id = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM DOCIDENTITA")).toLongLong();
  EXPECT_TRUE(cartella.endsWith(QStringLiteral("/DOC/%1").arg(id, 5, 10, QLatin1Char('0')))) << cartella.toStdString();
  EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{QStringLiteral("delega.pdf")});
  auto campo = [&](const char* f) {
    return leggi(QStringLiteral("SELECT %1 FROM DOCIDENTITA WHERE IDUNICO = ?").arg(QLatin1String(f)), {id});
  };
  EXPECT_EQ(campo("IDSOGGETTO").toLongLong(), abate);
  EXPECT_EQ(campo("TIPO"), leggi(QStringLiteral("SELECT IDUNICO FROM TIPIDOCIDENTITA WHERE DESCRIZIONE = ?"), {QStringLiteral("Passaporto")}));
  EXPECT_EQ(campo("NUMERO"), QStringLiteral("YA1234"));
  EXPECT_TRUE(campo("DATAVALIDITA").startsWith(QStringLiteral("2020-02-03"))) << campo("DATAVALIDITA").toStdString();
  EXPECT_TRUE(campo("DATASCADENZA").isEmpty());
  EXPECT_EQ(campo("RILASCIATODA"), QStringLiteral("Comune di Lodi"));
  EXPECT_EQ(righe(g), QStringList{QStringLiteral("Passaporto")});

  // "Visualizza dettaglio" on the same row opens it again, with what was saved.
  QString numero, tipo;
  u.quandoAppare(
      [&] {
        auto* f = qobject_cast<subjects::DettaglioDocIdentitaForm*>(u.finestra());
        ASSERT_TRUE(f);
        numero = f->EditNUMERO->text();
        tipo = f->ImageComboBoxTIPO->currentText();
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Dettaglio documento di identità"));
  ASSERT_TRUE(voce(g, QStringLiteral("YA1234"), "Visualizza dettaglio"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(numero, QStringLiteral("YA1234"));
  EXPECT_EQ(tipo, QStringLiteral("Passaporto"));
  if (!cartella.isEmpty()) QDir(cartella).removeRecursively();
}

// The File menu's entry: append (OK, then renamed in place and Enter moves on), a
// Cancel that changes nothing, delete; afterwards the card's grid reads the kinds
// again. Without right 1 at level 3 the list is only shown.
TEST_P(PercorsoDocumentiIdentita, TabellaTipologieDalMenu) {
  QAbstractItemView* g = documentiDi(QStringLiteral("Abate"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(nuovo(g, QStringLiteral("Patente di guida"), QStringLiteral("U1")));
  const QString patente =
      leggi(QStringLiteral("SELECT IDUNICO FROM TIPIDOCIDENTITA WHERE DESCRIZIONE = ?"), {QStringLiteral("Patente di guida")});
  ASSERT_FALSE(patente.isEmpty());

  QStringList dopo;
  u.quandoAppare(
      [&] {
        auto* t = qobject_cast<QAbstractItemView*>(u.senzaTesto(QStringLiteral("GridTIPI")));
        ASSERT_TRUE(t);
        EXPECT_EQ(righe(t), (QStringList{QStringLiteral("Carta d'identità"), QStringLiteral("Patente di guida"),
                                         QStringLiteral("Passaporto"), QStringLiteral("Tessera sanitaria")}));
        const auto tipi = [&](const QModelIndex& i, const char* testo) {
          return u.menuContestuale(t, i, {QString::fromUtf8(testo)});
        };
        u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Inserire una nuova tipologia di documento di identità?"));
        EXPECT_TRUE(tipi(t->model()->index(0, 0), "Appendi nuova tipologia di documento"));
        EXPECT_TRUE(u.attendiRisposte());
        EXPECT_EQ(t->model()->rowCount(), 4);
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire una nuova tipologia di documento di identità?"));
        EXPECT_TRUE(tipi(t->model()->index(0, 0), "Appendi nuova tipologia di documento"));
        EXPECT_TRUE(u.attendiRisposte());
        ASSERT_EQ(t->model()->rowCount(), 5);
        EXPECT_EQ(t->currentIndex().row(), 4);
        EXPECT_EQ(t->currentIndex().data().toString(), QStringLiteral("Nuova tipologia di documento..."));
        // The new row is being edited: the typed name replaces the proposal.
        EXPECT_TRUE(u.premi(Qt::Key_A, Qt::ControlModifier));
        EXPECT_TRUE(u.scrivi(QStringLiteral("Porto d'armi")));
        EXPECT_TRUE(u.premi(Qt::Key_Return));
        EXPECT_TRUE(testsupport::attendiFinche(
            [&] { return t->model()->index(4, 0).data().toString() == QStringLiteral("Porto d'armi"); }));
        // Enter on the second row moves to the third.
        EXPECT_TRUE(u.cliccaCella(t, t->model()->index(1, 0)));
        EXPECT_TRUE(u.premi(Qt::Key_Return));
        EXPECT_EQ(t->currentIndex().row(), 2);
        u.fotografa(QStringLiteral("tabella-tipologie-documenti"));
        // The second row is the driving licence, which the new document uses: deleted all the same.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare la tipologia selezionata?"));
        EXPECT_TRUE(tipi(t->model()->index(1, 0), "Elinina nuova tipologia di documento"));
        EXPECT_TRUE(u.attendiRisposte());
        dopo = righe(t);
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella tipologie documenti di identita"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Tabella tipologie documenti d'identità ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(dopo, (QStringList{QStringLiteral("Carta d'identità"), QStringLiteral("Passaporto"), QStringLiteral("Tessera sanitaria"),
                               QStringLiteral("Porto d'armi")}));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM TIPIDOCIDENTITA WHERE IDUNICO = ?"), {patente}), QStringLiteral("0"));
  // The card's documents grid shows no kind for the orphaned document, the new kinds for the others.
  ASSERT_TRUE(nuovo(g, QStringLiteral("Porto d'armi"), QStringLiteral("U2")));
  QStringList tipi = righe(g);
  tipi.sort();  // the rows' order follows keys the engines draw differently
  EXPECT_EQ(tipi, (QStringList{QString(), QStringLiteral("Porto d'armi")}));

  // Read-only without the right: the pop-up's entries greyed, the names not editable.
  ASSERT_TRUE(riaccediConPermessi(QStringLiteral("1777777777777777"))) << messaggi();
  u.quandoAppare(
      [&] {
        auto* t = qobject_cast<QAbstractItemView*>(u.senzaTesto(QStringLiteral("GridTIPI")));
        ASSERT_TRUE(t);
        u.falliscoSuRifiuto(false);
        for (const char* v : {"Appendi nuova tipologia di documento", "Elinina nuova tipologia di documento"}) {
          EXPECT_FALSE(u.menuContestuale(t, t->model()->index(0, 0), {QString::fromUtf8(v)})) << v;
          EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("disabilitat"))) << u.ultimoRifiuto().toStdString();
          if (QApplication::activePopupWidget()) u.premi(Qt::Key_Escape);
        }
        EXPECT_FALSE(u.scriviCella(t, t->model()->index(0, 0), QStringLiteral("Altro")));
        EXPECT_TRUE(u.ultimoRifiuto().contains(QStringLiteral("non apre un editor"))) << u.ultimoRifiuto().toStdString();
        u.falliscoSuRifiuto(true);
        EXPECT_EQ(t->model()->rowCount(), 4);
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Tabella tipologie documenti di identita"));
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Tabella tipologie documenti d'identità ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM TIPIDOCIDENTITA")), QStringLiteral("4"));
}

// "Acquisizione documento da scanner" in a new document's dialog: with no scanner the
// message and nothing else; for a user without right 6 at level 3 nothing at all.
TEST_P(PercorsoDocumentiIdentita, ScansioneSenzaScannerOSenzaDiritto) {
  ASSERT_TRUE(provasane::configura(0));
  const auto prova = [&](bool conMessaggio) {
    QAbstractItemView* g = documentiDi(QStringLiteral("Abate"));
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(nuovoDocumento(g, [&](subjects::DettaglioDocIdentitaForm* f) {
          const qsizetype detti = u.messaggi().size();
          if (conMessaggio) u.rispondi(QStringLiteral("OK"), QStringLiteral("Impossibile continuare. Nessuno scanner installato"));
          EXPECT_TRUE(u.clicca(QStringLiteral("Acquisizione documento da scanner")));
          EXPECT_TRUE(u.attendiRisposte()) << messaggi();
          EXPECT_EQ(u.messaggi().size(), detti + (conMessaggio ? 1 : 0)) << messaggi();
          EXPECT_EQ(QApplication::activeModalWidget(), f);  // no chooser, no scanner window
          EXPECT_TRUE(f->scansione()->cScanState().isEmpty());
          EXPECT_EQ(f->scansione()->nTwainSource(), -1);
          u.clicca(QStringLiteral("Chiudi"));
        })) << messaggi();
  };
  ASSERT_NO_FATAL_FAILURE(prova(true));
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("LUCIA"), shared::FunzioneRegistroProtocolli, true,
                                      false, false))
      << messaggi();
  ASSERT_TRUE(provasane::configura(2));
  ASSERT_NO_FATAL_FAILURE(prova(false));
}

// Two scanners: the chooser; two pages taken from the scanner's window while the
// dialog keeps answering; "Fine" ends the scan and writes one PDF of two A4 pages into
// the document's folder, listed by the dialog. A second scan with one scanner skips
// the chooser; its window closed at once writes nothing.
TEST_P(PercorsoDocumentiIdentita, DuePagineDalDialogoInUnPdf) {
  ASSERT_TRUE(provasane::configura(2, {QStringLiteral("read-limit true"), QStringLiteral("read-limit-size 1024"),
                                       QStringLiteral("read-delay true"), QStringLiteral("read-delay-duration 200000"),
                                       QStringLiteral("resolution 100.0")}));
  const QDir temporanea(shared::TempPath);
  const QStringList temporaneiPrima = temporanea.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  QAbstractItemView* g = documentiDi(QStringLiteral("Abate"));
  ASSERT_NE(g, nullptr);
  QString cartella, pdf;
  QStringList scelta;
  ASSERT_TRUE(nuovoDocumento(g, [&](subjects::DettaglioDocIdentitaForm* f) {
        cartella = f->cDirProtocollo;
        shared::SequenzaScansione* s = f->scansione();
        u.quandoAppare(
            [&] {
              auto* c = qobject_cast<shared::ScannerForm*>(u.finestra());
              ASSERT_TRUE(c);
              for (int i = 0; i < c->ComboBoxDISPOSITIVO->count(); ++i) scelta << c->ComboBoxDISPOSITIVO->itemText(i);
              EXPECT_EQ(c->ComboBoxDISPOSITIVO->currentIndex(), 0);
              u.fotografa(QStringLiteral("scansione-scelta-dispositivo"));
              u.scegli(QStringLiteral("Selezione dispositivo:"), scelta.value(1));
              u.clicca(QStringLiteral("OK"));
            },
            QStringLiteral("Scansione documenti"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Acquisizione documento da scanner")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_EQ(scelta.size(), 2);
        EXPECT_EQ(s->nTwainSource(), 1);
        // The scanner opens and its window shows.
        ASSERT_TRUE(testsupport::attendiFinche([&] { return s->cScanState() == QStringLiteral("scan"); }, 5000));
        shared::AcquisizioneScannerForm* w = s->finestraPagine();
        ASSERT_TRUE(w && w->isVisible());
        ASSERT_TRUE(testsupport::attendiFinche([&] { return w->ButtonACQUISISCIPAGINA->isEnabled(); }));
        for (int pagina = 1; pagina <= 2; ++pagina) {
          ASSERT_TRUE(u.clicca(QStringLiteral("Acquisisci pagina"), w));
          if (pagina == 1) {
            // The dialog answers while the page is read.
            EXPECT_TRUE(s->acquisizioneInCorso());
            EXPECT_TRUE(u.compila(QStringLiteral("Rilasciato da:"), QStringLiteral("Questura"), false));
            EXPECT_EQ(f->EditRILASCIATODA->text(), QStringLiteral("Questura"));
            EXPECT_TRUE(s->acquisizioneInCorso()) << "the page came too quickly to show the dialog at work";
          }
          ASSERT_TRUE(testsupport::attendiFinche([&] { return s->pagineAcquisite() == pagina && !s->acquisizioneInCorso(); },
                                                 20000));
        }
        EXPECT_EQ(w->LabelSTATO->text(), QStringLiteral("Pagine acquisite: 2"));
        u.fotografa(QStringLiteral("scansione-finestra-pagine"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Fine"), w));
        ASSERT_TRUE(testsupport::attendiFinche([&] { return s->cScanState() == QStringLiteral("idle"); }, 10000));
        pdf = s->ultimoPdf();
        QFileSystemModel* m = f->ShellListViewFILE->modelloFile();
        EXPECT_TRUE(testsupport::attendiFinche([&] { return m->rowCount(f->ShellListViewFILE->rootIndex()) == 1; }));
        u.fotografa(QStringLiteral("dettaglio-documento-dopo-scansione"));

        ASSERT_TRUE(provasane::configura(1));
        ASSERT_TRUE(u.clicca(QStringLiteral("Acquisizione documento da scanner")));
        EXPECT_EQ(s->nTwainSource(), 0);
        ASSERT_TRUE(testsupport::attendiFinche([&] { return s->cScanState() == QStringLiteral("scan"); }, 5000));
        ASSERT_TRUE(u.chiudi(s->finestraPagine()));
        ASSERT_TRUE(testsupport::attendiFinche([&] { return s->cScanState() == QStringLiteral("idle"); }, 5000));
        u.clicca(QStringLiteral("Chiudi"));
      })) << messaggi();
  EXPECT_EQ(QDir(cartella).entryList(QDir::Files, QDir::Name), QStringList{QStringLiteral("DOCUMENTO 001.PDF")});
  EXPECT_EQ(pdf, cartella + QStringLiteral("/DOCUMENTO 001.PDF"));
  QPDF q;
  q.processFile(QFile::encodeName(pdf).constData());
  const std::vector<QPDFPageObjectHelper> pagine = QPDFPageDocumentHelper(q).getAllPages();
  ASSERT_EQ(pagine.size(), 2u);
  for (QPDFPageObjectHelper p : pagine) {
    const QPDFObjectHandle::Rectangle m = p.getMediaBox().getArrayAsRectangle();
    EXPECT_NEAR(m.urx - m.llx, 210 * 72 / 25.4, 0.01);
    EXPECT_NEAR(m.ury - m.lly, 297 * 72 / 25.4, 0.01);
    EXPECT_EQ(p.getImages().size(), 1u);
  }
  // The scan's page files went with it: the temporary folder is as it was.
  EXPECT_EQ(temporanea.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), temporaneiPrima);
  if (!cartella.isEmpty()) QDir(cartella).removeRecursively();
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDocumentiIdentita);

}  // namespace
