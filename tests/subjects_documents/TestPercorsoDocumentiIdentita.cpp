// Identity documents as a studio keeps them: signed in on the demonstration archive,
// a subject's "Documenti di identità" tab and its pop-up, the detail dialog typed
// in, its folder taking a dropped file; the types table from File -> Tabelle, rows
// appended, renamed in place and deleted from its pop-up; real questions throughout.
#include "subjects_prints/PercorsoSoggetti.h"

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
#include <QUrl>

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
  // A new document of the subject, its kind chosen and its number typed in the dialog.
  bool nuovo(QAbstractItemView* g, const QString& tipo, const QString& numero) {
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo documento di identità per il soggetto selezionato?"));
    u.quandoAppare(
        [&] {
          u.scegli(QStringLiteral("Tipo documento:"), tipo);
          u.compila(QStringLiteral("Numero:"), numero);
          u.clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Dettaglio documento di identità"));
    return voce(g, {}, "Appendi") && u.attendiRisposte();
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
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo documento di identità per il soggetto selezionato?"));
  u.quandoAppare(
      [&] {
        auto* f = qobject_cast<subjects::DettaglioDocIdentitaForm*>(u.finestra());
        ASSERT_TRUE(f);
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
        // A file dropped as a copy; the same name again refused in an error box, nothing replaced.
        EXPECT_EQ(subjects::RiceviFileInCartella({QUrl::fromLocalFile(lettera)}, cartella, false), 1);
        const auto detti = u.messaggi().size();
        u.rispondi(QStringLiteral("OK"));
        EXPECT_EQ(subjects::RiceviFileInCartella({QUrl::fromLocalFile(lettera)}, cartella, false), 0);
        EXPECT_TRUE(u.attendiRisposte());
        EXPECT_EQ(u.messaggi().size(), detti + 1);
        EXPECT_TRUE(u.messaggi().last().startsWith(QStringLiteral("Errore: "))) << messaggi();
        QFileSystemModel* m = f->ShellListViewFILE->modelloFile();
        EXPECT_TRUE(testsupport::attendiFinche([&] { return m->rowCount(f->ShellListViewFILE->rootIndex()) == 1; }));
        u.fotografa(QStringLiteral("dettaglio-documento-identita"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Dettaglio documento di identità"));
  ASSERT_TRUE(voce(g, {}, "Appendi"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();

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

QUORLEN_SU_OGNI_MOTORE(PercorsoDocumentiIdentita);

}  // namespace
