// The documents page of a practice as a studio uses it, signed in on the demonstration
// archive: the practice's folder typed in, files and folders dragged from the file
// manager onto the tree (linked where they lie, copied with Ctrl held), the folder's
// files registered under folder rows, and the rows deleted from the tree's pop-up with
// the real questions answered.
#include "DallaPratica.h"

#include "shared/dati/FileSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

void scriviFile(const QString& file) {
  QDir().mkpath(QFileInfo(file).path());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
}

class PercorsoDocumenti : public prova::DallaPratica {
 protected:
  // The register's rows of practice 0002/2018: "name<parent name" and '-' for a folder row, '+' for a file.
  QStringList righe() {
    QStringList r;
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(QStringLiteral("SELECT D.NOMECOMPOSTO, COALESCE(P.NOMECOMPOSTO, '-'), CASE WHEN D.ORDINE < 0 THEN '-' ELSE '+' END "
                            "FROM DOCUMENTI D LEFT JOIN DOCUMENTI P ON P.IDUNICO = D.PADRE JOIN PRATICHE X ON X.IDUNICO = D.IDPRATICA "
                            "WHERE X.ARCHIVIOPRATICA = '0002/2018' ORDER BY D.NOMECOMPOSTO"));
    for (q.open(); q.isActive() && !q.eof(); q.next())
      r << q.value(0).toString() + QLatin1Char('<') + q.value(1).toString() + q.value(2).toString();
    return r;
  }
  // The tree's row showing that text.
  QModelIndex nodo(QTreeView* albero, const QString& testo) {
    const QModelIndexList m =
        albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole, testo, 1, Qt::MatchRecursive | Qt::MatchExactly);
    EXPECT_EQ(m.size(), 1) << testo.toStdString();
    return m.value(0);
  }
  // That row clicked, then "Elimina" from the page's menu of the register's button, the questions answered in order.
  void elimina(QTreeView* albero, const QString& testo, const QList<std::pair<QString, QString>>& risposte) {
    ASSERT_TRUE(u.cliccaCella(albero, nodo(albero, testo)));
    for (const auto& [pulsante, domanda] : risposte) u.rispondi(pulsante, domanda);
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Elimina")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  QTemporaryDir radice, fuori;
};

TEST_P(PercorsoDocumenti, RilasciScansioneEdEliminazioni) {
  const QString cartella = radice.path() + QStringLiteral("/Pratiche/0002-2018/");
  scriviFile(cartella + QStringLiteral("a.pdf"));
  scriviFile(cartella + QStringLiteral("Rilievi/Foto/b.jpg"));
  const QString esterno = fuori.path() + QStringLiteral("/Esterni/");
  scriviFile(esterno + QStringLiteral("c.doc"));
  scriviFile(esterno + QStringLiteral("Sub/d.txt"));
  const QString foglio = fuori.path() + QStringLiteral("/e.xls");
  scriviFile(foglio);

  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Documenti")));
  auto* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListDOCUMENTI"));
  ASSERT_NE(albero, nullptr);
  // The folder typed in; back on the page, its files are registered under folder rows (negative order).
  ASSERT_TRUE(u.compila(QStringLiteral("Percorso di memorizzazione dei documenti:"), cartella));
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  ASSERT_TRUE(pagina(QStringLiteral("Documenti")));
  // A linked folder and a linked file dropped twice: registered once.
  for (int volta = 0; volta < 2; ++volta) ASSERT_TRUE(u.lasciaFile(albero, {esterno, foglio}));
  EXPECT_EQ(righe(), (QStringList{"Esterni<--", "Foto<Rilievi-", "Rilievi<--", "Sub<Esterni-", "a.pdf<-+", "b.jpg<Foto+",
                                  "c.doc<Esterni+", "d.txt<Sub+", "e.xls<-+"}))
      << righe().join(QLatin1Char(' ')).toStdString();
  // The tree shows the names without extension, a linked file after an arrow.
  nodo(albero, QStringLiteral("a"));
  nodo(albero, QStringLiteral("→ e"));
  // Dropped with Ctrl held: copied into the practice folder and registered once.
  ASSERT_TRUE(u.lasciaFile(albero, {foglio}, QPoint(-1, -1), Qt::ControlModifier));
  EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("e.xls")));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTI WHERE NOMECOMPOSTO = 'e.xls' AND PATHCOMPOSTO = ?"), {cartella}).toInt(),
            1);

  const QString no = QStringLiteral("No"), si = QStringLiteral("Sì");
  // A linked folder: one question; its rows go, its files stay.
  elimina(albero, QStringLiteral("Esterni"),
          {{si, QStringLiteral("Eliminare la cartella selezionata dal registro documenti?\nI file ad essa collegati non verranno "
                               "eliminati.")}});
  EXPECT_TRUE(QFile::exists(esterno + QStringLiteral("Sub/d.txt")));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTI WHERE NOMECOMPOSTO IN ('Esterni', 'Sub', 'c.doc', 'd.txt')")).toInt(), 0);
  // A folder inside the practice folder: two questions; No to the second keeps everything.
  const QString seconda = QStringLiteral("Attenzione verranno eliminati anche il file ad essa collegati. Continuare?");
  elimina(albero, QStringLiteral("Rilievi"), {{si, QStringLiteral("Eliminare la cartella selezionata dal registro documenti?")}, {no, seconda}});
  EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("Rilievi/Foto/b.jpg")));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTI WHERE NOMECOMPOSTO = 'Rilievi'")).toInt(), 1);
  // Yes to both: rows, files and the folder go; the rest of the practice folder stays.
  elimina(albero, QStringLiteral("Rilievi"), {{si, QStringLiteral("Eliminare la cartella selezionata dal registro documenti?")}, {si, seconda}});
  EXPECT_FALSE(QDir(cartella + QStringLiteral("Rilievi")).exists());
  EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("a.pdf")));
  // A linked file: its row only.
  elimina(albero, QStringLiteral("→ e"), {{si, QStringLiteral("Eliminare il documento selezionato dal registro documenti?")}});
  EXPECT_EQ(righe(), (QStringList{"a.pdf<-+", "e.xls<-+"})) << righe().join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(QFile::exists(foglio));
  EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("e.xls")));
}

// A report and two mail messages dragged onto the contacts register: the direction
// asked first (the box closed with Esc: nothing written), then "OUT": one protocolled
// entry of the practice, the first outgoing number of 2018 (the demonstration has
// none), its files in the protocol's folder, the entry's detail shown. A follow-up
// added there with "Appendi record correlato" is a contact of the practice too.
TEST_P(PercorsoDocumenti, RilascioSulRegistroContattiProtocollato) {
  const QString relazione = radice.path() + QStringLiteral("/Relazione.pdf");
  scriviFile(relazione);
  const QString primo = radice.path() + QStringLiteral("/primo.eml"), secondo = radice.path() + QStringLiteral("/secondo.eml");
  for (const auto& [file, testo] : {std::pair{primo, QByteArray("From: a@b.it\r\nTo: c@d.it\r\n\r\nSubject: non un'intestazione\r\n")},
                                    std::pair{secondo, QByteArray("From: a@b.it\r\n\r\ncorpo")}}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
  }
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Registro contatti")));
  auto* contatti = f->findChild<QTreeView*>(QStringLiteral("TreeListREGISTRO"));
  ASSERT_NE(contatti, nullptr);
  const int prima = leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO")).toInt();
  u.quandoAppare([this] { u.premi(Qt::Key_Escape); }, QStringLiteral("Inserimento protocollo"));
  ASSERT_TRUE(u.lasciaFile(contatti, {relazione, primo, secondo}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO")).toInt(), prima);
  bool dettaglio = false;
  u.quandoAppare([this] { u.clicca(QStringLiteral("OUT")); }, QStringLiteral("Inserimento protocollo"));
  u.quandoAppare(
      [this, &dettaglio] {
        dettaglio = true;
        u.clicca(QStringLiteral("Appendi record correlato"));
        u.clicca(QStringLiteral("Chiudi"));
      },
      QStringLiteral("Dettaglio registro"));
  ASSERT_TRUE(u.lasciaFile(contatti, {relazione, primo, secondo}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(dettaglio);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM REGISTRO WHERE IDPRATICA = 2 AND PADRE = "
                                 "(SELECT IDUNICO FROM REGISTRO WHERE PROTOCOLLO = 'OUT-2018-000001')")).toInt(),
            1);
  EXPECT_EQ(leggi(QStringLiteral("SELECT PROTOCOLLO || '|' || ICONA || '|' || MEDIA || '|' || IDPRATICA || '|' || "
                                 "CASE WHEN DIGITALE THEN 1 ELSE 0 END FROM REGISTRO WHERE PROTOCOLLO <> ''")),
            QStringLiteral("OUT-2018-000001|2|E-MAIL|2|1"));
  const QString cartella = shared::CartellaProtocolli() + QStringLiteral("/OUT/2018/000001/");
  for (const char* n : {"Relazione.pdf", "E-mail.eml", "E-mail (1).eml"})
    EXPECT_TRUE(QFile::exists(cartella + QLatin1String(n))) << cartella.toStdString() << n;
}

QUORLEN_SU_OGNI_MOTORE(PercorsoDocumenti);

}  // namespace
