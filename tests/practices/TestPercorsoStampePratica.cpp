// The practice form's iter as a studio prints and posts from it, signed in on the
// demonstration archive, practice 0002/2018: the task's booking of the cadastral fees
// of 36,15 (an advance, kind 4) posted by the grid's pop-up "Passa spesa esente in
// contabilità ...", the guided entry's real window cancelled, then confirmed, the
// question when it was posted already; a document's model found in the archive's
// folder by the toolbar's "Stampa".
#include "DallaPratica.h"

#include "AlberoIter.h"

#include "platform/db/Query.h"

#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QToolBar>
#include <QUrl>
#include <QLineEdit>
#include <QTreeView>

namespace {

class PercorsoStampePratica : public prova::DallaPratica {
 protected:
  // The advance's booking and the task that holds it.
  qint64 anticipo() { return leggi(QStringLiteral("SELECT MIN(IDUNICO) FROM ITER WHERE IDPRATICA = 2 AND TIPODSP = '4'")).toLongLong(); }
  bool passato() {
    const QString v = leggi(QStringLiteral("SELECT PASSATOCONTABILITA FROM ITER WHERE IDUNICO = ?"), {anticipo()});
    return v == QLatin1String("1") || v == QLatin1String("true");
  }
  // The entries of the accounts that name the practice (double entry: their lines), read
  // through the program's own session: "year/number" each.
  QStringList movimenti() {
    db::Query q(&shared::MainForm()->SessionDATA);
    q.setSql(QStringLiteral("SELECT DISTINCT ANNO, NUMERO FROM MOVIMENTI WHERE DESCRIZIONE LIKE ? ORDER BY ANNO, NUMERO"));
    q.addBind(QStringLiteral("%(pratica 0002/2018)"));
    QStringList r;
    for (q.open(); q.isActive() && !q.eof(); q.next()) r << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
    return r;
  }
};

// The booking 71, "Diritti catastali" of 36,15, under the task "Presentazione della
// domanda di voltura" of the step "DOMANDA DI VOLTURA".
TEST_P(PercorsoStampePratica, AnticipoInContabilita) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  auto* albero = f->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
  ASSERT_NE(albero, nullptr);

  ASSERT_TRUE(prova::ApriRamoIter(u, albero, QStringLiteral("DOMANDA DI VOLTURA")));
  ASSERT_TRUE(u.cliccaCella(albero, prova::NodoIter(albero, QStringLiteral("Presentazione della domanda di voltura"))));
  QAbstractItemView* spese = u.griglia(QStringLiteral("U.M."));
  ASSERT_NE(spese, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return u.cella(spese, QStringLiteral("Tipo"), QStringLiteral("36,15")).isValid(); }));
  auto passa = [&] {
    return u.menuContestuale(spese, u.cella(spese, QStringLiteral("Tipo"), QStringLiteral("36,15")),
                             {QStringLiteral("Passa spesa esente in contabilità ...")});
  };
  const QString giorno = QDate::fromString(leggi(QStringLiteral("SELECT FATTOIL FROM ITER WHERE IDUNICO = 71")).left(10), Qt::ISODate)
                             .toString(QStringLiteral("dd/MM/yyyy"));
  ASSERT_TRUE(movimenti().isEmpty());
  // Cancelled: nothing posted, the booking not marked.
  u.quandoAppare([this] { u.clicca(QStringLiteral("Annulla")); }, QStringLiteral("Registrazione movimento guidato"));
  ASSERT_TRUE(passa());
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_FALSE(passato());
  EXPECT_TRUE(movimenti().isEmpty());
  // Confirmed: the day and amount of the booking, the practice's number in the text;
  // the booking then reads as posted.
  QString testo, data, importo;
  u.quandoAppare(
      [&] {
        for (QLineEdit* e : u.finestra()->findChildren<QLineEdit*>()) {
          if (e->text().contains(QStringLiteral("pratica"))) testo = e->text();
          if (e->text() == giorno) data = e->text();
          if (e->text() == QStringLiteral("36,15")) importo = e->text();
        }
        u.fotografa(QStringLiteral("anticipo"));
        u.clicca(QStringLiteral("Conferma"));
      },
      QStringLiteral("Registrazione movimento guidato"));
  ASSERT_TRUE(passa());
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(testo.endsWith(QStringLiteral("(pratica 0002/2018)"))) << testo.toStdString();
  EXPECT_EQ(data, giorno);
  EXPECT_EQ(importo, QStringLiteral("36,15"));
  EXPECT_TRUE(passato());
  const QStringList registrati = movimenti();
  ASSERT_EQ(registrati.size(), 1);
  // Paid from the cash (01.01.01, offered first) to the advances made for clients (01.04.09 of the factory chart).
  EXPECT_EQ(righe(registrati[0].section(QLatin1Char('/'), 0, 0).toInt(), registrati[0].section(QLatin1Char('/'), 1).toLongLong()),
            (QStringList{"01.04.09 DARE 36.15", "01.01.01 AVERE 36.15"}));
  EXPECT_TRUE(u.cella(spese, QStringLiteral("Tipo"), QStringLiteral("Anticipazione cont.")).isValid());
  // Posted already: asked first; No posts nothing more.
  u.rispondi(QStringLiteral("No"), QStringLiteral("La spesa è già stata passata in contabilità. Confermare ugualmente l'operazione?"));
  ASSERT_TRUE(passa());
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(movimenti(), registrati);
}

// A bare model name of an iter document is looked for in the archive's folder: on the
// server the server archive's folder, a studio's shared folder, else the local
// archive's. The document "Certificato di morte" gets "Domanda.pdf", a file the
// studio keeps there; the toolbar's "Stampa" hands it to the desktop.
TEST_P(PercorsoStampePratica, ModelloNellaCartellaDellArchivio) {
  const QString cartella = shared::CartellaArchivio();
  EXPECT_EQ(shared::ModalitaServer, GetParam() == db::Engine::PostgreSQL);
  if (shared::ModalitaServer) {
    EXPECT_EQ(cartella, shared::PercorsoDatabaseServer);
  }
  ASSERT_FALSE(cartella.isEmpty());
  ASSERT_TRUE(QDir().mkpath(cartella));
  const QString modello = QDir(cartella).filePath(QStringLiteral("Domanda.pdf"));
  {
    QFile m(modello);
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
  }
  QStringList aperti;
  shared::ImpostaApritoreUrl([&aperti](const QUrl& indirizzo) {
    aperti << indirizzo.toLocalFile();
    return true;
  });
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  ASSERT_TRUE(prova::CertificatoDiMorte(u, f->findChild<QTreeView*>(QStringLiteral("TreeListITER"))));
  ASSERT_TRUE(u.compila(QStringLiteral("Modello"), QStringLiteral("Domanda.pdf"), false));
  const qsizetype detti = u.messaggi().size();
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN));
  shared::ImpostaApritoreUrl({});
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  EXPECT_EQ(aperti, QStringList{modello});
  QFile::remove(modello);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoStampePratica);

}  // namespace
