// The internal mail below its windows, on archives of the factory dictionary: default
// folders, delivery by login, group and "TUTTI", the unread counts after every
// operation, the recipients' entries, and a drop on a folder of the mailbox page.
// (The composing form, the picker and the mailbox page are walked from the sign-in.)

#include "office/NuovaMail.h"
#include "office/PostaForm.h"
#include "office/PostaInterna.h"
#include "platform/db/Query.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "support/Ambiente.h"
#include "support/DialogoModale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

using namespace office;
using shared::RisponditoreMessaggi;

namespace {

class Posta : public testsupport::ProvaArchivio {
 protected:
  void SetUp() override {
    testsupport::ProvaArchivio::SetUp();
    if (HasFatalFailure()) return;
    for (const char* t : {"POSTA", "SOGGETTI", "REGISTRO", "PRATICHE"}) crea(testsupport::definizioneFabbrica(QLatin1String(t)));
    const QString utente = QStringLiteral("INSERT INTO SOGGETTI (CODICE, COGNOME_RAGSOC, NOME, LOGIN, GRUPPO, UTENTI) VALUES (?, ?, '', ?, ?, ?)");
    esegui(utente, {1, QStringLiteral("ROSSI"), QStringLiteral("ANNA"), QStringLiteral("Tecnici"), QStringLiteral("SI")});
    esegui(utente, {2, QStringLiteral("VERDI"), QStringLiteral("LUCA"), QStringLiteral("tecnici"), QStringLiteral("SI")});
    esegui(utente, {3, QStringLiteral("BIANCHI"), QStringLiteral("PIA"), QStringLiteral("Segreteria"), QStringLiteral("SI")});
    esegui(utente, {4, QStringLiteral("NERI SRL"), QString(), QString(), QStringLiteral("NO")});  // a client, no user
    apri(main->TableUTENTECORRENTE, "SOGGETTI");
    main->TableUTENTECORRENTE.setFilter(QStringLiteral("CODICE = ?"), {1});
    shared::ImpostaOggi(QDate(2024, 3, 5));
    RisponditoreMessaggi::azzera();
  }
  void TearDown() override {
    shared::ImpostaOggi(QDate());
    testsupport::ProvaArchivio::TearDown();
  }
  qint64 n(const QString& sql, const QVariantList& p = {}) { return db::scalar(dati(), sql, p).toLongLong(); }
  qint64 cartella(qint64 utente, int tipo) { return CartellaPosta(dati(), utente, tipo); }
  qint64 daLeggere(qint64 c) { return n(QStringLiteral("SELECT NUMMSGDALEGGERE FROM POSTA WHERE IDUNICO = ?"), {c}); }
  // Every folder's count equals its unread messages; every message's kind agrees with LETTO.
  void verificaConteggi() {
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA c WHERE c.TIPO NOT IN (7, 8) AND c.NUMMSGDALEGGERE <> "
                               "(SELECT COUNT(*) FROM POSTA m WHERE m.PADRE = c.IDUNICO AND m.TIPO = 8)")),
              0);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE (TIPO = 7 AND LETTO = ?) OR (TIPO = 8 AND LETTO = ?)"), {false, true}), 0);
  }
  bool invia(const QString& destinatari, QString* errore = nullptr, qint64 mittente = 1) {
    const UtentePosta da{mittente, mittente == 1 ? QStringLiteral("ANNA") : QStringLiteral("LUCA"), {}};
    return InviaMessaggio(dati(), da, cartella(mittente, TipoPosta::Inviata), {QStringLiteral("Sopralluogo"), QStringLiteral("<b>Alle 9</b>"), destinatari},
                          errore);
  }
  void cartellePer(std::initializer_list<qint64> utenti) {
    for (qint64 u : utenti) ASSERT_TRUE(CreaCartellePredefinite(dati(), u));
  }
};

TEST_P(Posta, CartellePredefiniteUnaVolta) {
  cartellePer({1});
  cartellePer({1});
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = 1")), 4);
  for (auto [tipo, nome] : {std::pair{1, "Posta in arrivo"}, {2, "Posta inviata"}, {3, "Posta letta"}, {4, "Posta eliminata"}})
    EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT OGGETTO FROM POSTA WHERE IDUTENTE = 1 AND TIPO = ? AND PADRE = 0"), {tipo}).toString(),
              QLatin1String(nome));
  // An older trash of kind 5 stands for "Posta eliminata".
  esegui(QStringLiteral("INSERT INTO POSTA (IDUTENTE, PADRE, TIPO, OGGETTO, NUMMSGDALEGGERE) VALUES (2, 0, 5, 'Cestino', 0)"));
  cartellePer({2});
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = 2")), 4);
  EXPECT_EQ(cartella(2, TipoPosta::Eliminata), n(QStringLiteral("SELECT IDUNICO FROM POSTA WHERE IDUTENTE = 2 AND TIPO = 5")));
}

TEST_P(Posta, ConsegnaPerLoginGruppoETutti) {
  cartellePer({1, 2, 3});
  struct Caso {
    const char* destinatari;
    QList<qint64> copie;  // per user 1, 2, 3 (the sender's sent copy not counted)
  };
  const QList<Caso> casi{{"TUTTI", {1, 1, 1}},
                         {"TeCnIcI", {1, 1, 0}},
                         {" PIA ;; LUCA ", {0, 1, 1}},
                         {"LUCA; TECNICI", {1, 2, 0}},  // LUCA named twice: two copies
                         {"", {0, 0, 0}}};
  for (const Caso& c : casi) {
    esegui(QStringLiteral("DELETE FROM POSTA WHERE TIPO IN (7, 8)"));
    esegui(QStringLiteral("UPDATE POSTA SET NUMMSGDALEGGERE = 0"));
    QString e;
    ASSERT_TRUE(invia(QLatin1String(c.destinatari), &e)) << c.destinatari << e.toStdString();
    for (qint64 u = 1; u <= 3; ++u) {
      const qint64 in = cartella(u, TipoPosta::InArrivo);
      EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE PADRE = ? AND TIPO = 8 AND IDUTENTE = ?"), {in, u}), c.copie[u - 1])
          << c.destinatari << " user " << u;
      EXPECT_EQ(daLeggere(in), c.copie[u - 1]) << c.destinatari;
    }
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE TIPO = 7 AND IDUTENTE = 1 AND PADRE = ? AND MITTENTE = 'ANNA' "
                               "AND DESTINATARIO = ?"),
                {cartella(1, TipoPosta::Inviata), QString::fromLatin1(c.destinatari)}),
              1)
        << c.destinatari;
    verificaConteggi();
  }
}

TEST_P(Posta, DestinatarioIgnotoOSenzaCartelle) {
  cartellePer({1});
  // An unknown name stops the send: nothing written, not even the sender's copy.
  QString e;
  EXPECT_FALSE(invia(QStringLiteral("LUCA; ROSSIX"), &e));
  EXPECT_EQ(e, QStringLiteral("Destinatario non valido: ROSSIX"));
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE TIPO IN (7, 8)")), 0);
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = 2")), 0);
  // A client is no user, and a login is matched exactly.
  EXPECT_FALSE(invia(QStringLiteral("NERI SRL")));
  EXPECT_FALSE(invia(QStringLiteral("luca")));
  // LUCA never opened the mail: he gets the default folders and the message.
  ASSERT_TRUE(invia(QStringLiteral("LUCA"), &e)) << e.toStdString();
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = 2 AND TIPO IN (1, 2, 3, 4)")), 4);
  EXPECT_EQ(daLeggere(cartella(2, TipoPosta::InArrivo)), 1);
  // A sender without a sent folder: the copy is in no folder.
  ASSERT_TRUE(InviaMessaggio(dati(), {3, QStringLiteral("PIA"), {}}, 0, {QStringLiteral("Nota"), QString(), QStringLiteral("ANNA")}, &e));
  EXPECT_EQ(n(QStringLiteral("SELECT PADRE FROM POSTA WHERE IDUTENTE = 3 AND TIPO = 7")), 0);
  verificaConteggi();
}

TEST_P(Posta, SegnaSpostaEliminaTengonoIConteggi) {
  cartellePer({1, 2});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(invia(QStringLiteral("LUCA")));
  const qint64 in = cartella(2, TipoPosta::InArrivo), cestino = cartella(2, TipoPosta::Eliminata);
  QList<qint64> msg;
  db::Query q(&dati());
  q.setSql(QStringLiteral("SELECT IDUNICO FROM POSTA WHERE PADRE = ? ORDER BY IDUNICO"));
  q.addBind(in);
  ASSERT_TRUE(q.open());
  for (; !q.eof(); q.next()) msg << q.value(0).toLongLong();
  ASSERT_EQ(msg.size(), 3);
  EXPECT_EQ(daLeggere(in), 3);

  ASSERT_TRUE(SegnaMessaggi(dati(), in, {msg[0]}, true));
  EXPECT_EQ(daLeggere(in), 2);
  ASSERT_TRUE(SegnaMessaggi(dati(), in, {msg[0]}, true));  // already read: no change
  EXPECT_EQ(daLeggere(in), 2);
  verificaConteggi();
  // Three selected, two unread, to the trash.
  ASSERT_TRUE(SpostaMessaggi(dati(), in, cestino, msg));
  EXPECT_EQ(daLeggere(in), 0);
  EXPECT_EQ(daLeggere(cestino), 2);
  verificaConteggi();
  // Onto the folder they are already in: nothing changes.
  ASSERT_TRUE(SpostaMessaggi(dati(), cestino, cestino, msg));
  EXPECT_EQ(daLeggere(cestino), 2);
  // Two read ones marked unread raise the count by 2.
  ASSERT_TRUE(SegnaMessaggi(dati(), cestino, msg, true));
  EXPECT_EQ(daLeggere(cestino), 0);
  ASSERT_TRUE(SegnaMessaggi(dati(), cestino, {msg[1], msg[2]}, false));
  EXPECT_EQ(daLeggere(cestino), 2);
  verificaConteggi();
  // Another user's message, or one of another folder, is left alone.
  ASSERT_TRUE(EliminaMessaggi(dati(), in, msg));
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE PADRE = ?"), {cestino}), 3);
  ASSERT_TRUE(EliminaMessaggi(dati(), cestino, msg));
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE PADRE = ?"), {cestino}), 0);
  EXPECT_EQ(daLeggere(cestino), 0);
  verificaConteggi();
}

TEST_P(Posta, CategorieESottocategorie) {
  cartellePer({2});
  const qint64 cat = NuovaCategoria(dati(), 2, 0, QStringLiteral("Cantieri"));
  const qint64 sotto = NuovaCategoria(dati(), 2, cat, QStringLiteral("Via Roma"));
  ASSERT_GT(cat, 0);
  ASSERT_GT(sotto, 0);
  ASSERT_TRUE(invia(QStringLiteral("LUCA")));
  const qint64 msg = n(QStringLiteral("SELECT IDUNICO FROM POSTA WHERE IDUTENTE = 2 AND TIPO = 8"));
  ASSERT_TRUE(SpostaMessaggi(dati(), cartella(2, TipoPosta::InArrivo), sotto, {msg}));
  EXPECT_EQ(daLeggere(sotto), 1);
  ASSERT_TRUE(RinominaCategoria(dati(), sotto, QStringLiteral("Via Po")));
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT OGGETTO FROM POSTA WHERE IDUNICO = ?"), {sotto}).toString(), QStringLiteral("Via Po"));
  // The default folders are neither renamed nor deleted.
  QString e;
  EXPECT_FALSE(RinominaCategoria(dati(), cartella(2, TipoPosta::InArrivo), QStringLiteral("X"), &e));
  EXPECT_FALSE(EliminaCategoria(dati(), cartella(2, TipoPosta::InArrivo), &e));
  EXPECT_FALSE(e.isEmpty());
  // Deleting the category takes its sub-category and the message in it.
  ASSERT_TRUE(EliminaCategoria(dati(), cat));
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUNICO IN (?, ?, ?)"), {cat, sotto, msg}), 0);
  EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM POSTA WHERE IDUTENTE = 2")), 4);
}

TEST_P(Posta, SceltaDeiDestinatari) {
  const QStringList voci = VociDestinatari(UtentiPosta(dati()));
  EXPECT_EQ(voci, (QStringList{"ANNA", "LUCA", "PIA", "TECNICI", "SEGRETERIA", "TUTTI"}));
  struct Caso {
    const char* testo;
    QList<int> spuntate;
  };
  for (const Caso& c : QList<Caso>{{"ANNA; PIA; TUTTI", {0, 2, 5}}, {" tecnici ;luca", {1, 3}}, {"", {}}, {"NESSUNO", {}}})
    EXPECT_EQ(VociSpuntate(voci, QLatin1String(c.testo)), c.spuntate) << c.testo;
  EXPECT_EQ(TestoDestinatari(voci, {5, 0, 2}), QStringLiteral("ANNA; PIA; TUTTI"));
}

// Messages dropped on a folder of the tree: on their own folder nothing moves; on
// "Posta letta" the selection moves with its count. (A drag started in the grid needs
// the desktop's drag-and-drop service, which the tests' screen does not have: the drop's
// handling is reached here, the rest of the page from the sign-in.)
TEST_P(Posta, RilascioSullaCartella) {
  cartellePer({1, 2});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(invia(QStringLiteral("ANNA"), nullptr, 2));
  PostaForm f;
  f.resize(900, 600);
  ASSERT_TRUE(f.carica());
  f.show();
  ASSERT_EQ(f.GridPOSTA->rowCount(), 3);
  const qint64 in = cartella(1, TipoPosta::InArrivo), letta = cartella(1, TipoPosta::Letta);
  f.GridPOSTA->selectRow(1);
  f.SpostaSuCartella(in);
  EXPECT_EQ(f.GridPOSTA->rowCount(), 3);
  EXPECT_EQ(daLeggere(in), 3);
  f.SpostaSuCartella(letta);
  EXPECT_EQ(daLeggere(in), 2);
  EXPECT_EQ(daLeggere(letta), 1);
  EXPECT_EQ(f.GridPOSTA->rowCount(), 2);
  verificaConteggi();
}

}  // namespace

QUORLEN_SU_OGNI_MOTORE(Posta);
