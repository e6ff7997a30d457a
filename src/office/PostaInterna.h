#pragma once
// The internal mail kept in POSTA: every user's folders and messages are rows of
// the same table. A folder's NUMMSGDALEGGERE always equals its unread messages:
// every operation below changes the messages and the counts in one transaction,
// and writes nothing when it fails.

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Session;
}

namespace office {

namespace TipoPosta {
inline constexpr int InArrivo = 1;
inline constexpr int Inviata = 2;
inline constexpr int Letta = 3;
inline constexpr int Eliminata = 4;
inline constexpr int Cestino = 5;  // an older trash folder, taken as kind 4
inline constexpr int Categoria = 6;
inline constexpr int MessaggioLetto = 7;
inline constexpr int MessaggioDaLeggere = 8;
}  // namespace TipoPosta

struct UtentePosta {
  qint64 codice = 0;
  QString login;
  QString gruppo;
};

// The archive's users (SOGGETTI with UTENTI "SI"), by login.
QList<UtentePosta> UtentiPosta(db::Session& s);

// Adds the default folders the user lacks (in-box, sent, read, deleted; a kind 5
// folder counts as the deleted one). False with the reason when it could not.
bool CreaCartellePredefinite(db::Session& s, qint64 utente, QString* errore = nullptr);
// The user's folder of a kind (the trash: kind 4, otherwise 5); 0 when there is none.
qint64 CartellaPosta(db::Session& s, qint64 utente, int tipo);

// The users a recipients text designates, one per mention, in order: "TUTTI" every
// user, else the exact login, else every user of the group (case ignored). The names
// that designate no one go to `ignoti`.
QList<UtentePosta> UtentiDesignati(const QString& destinatari, const QList<UtentePosta>& utenti, QStringList* ignoti = nullptr);

struct MessaggioPosta {
  QString oggetto;
  QString testo;  // rich text, as RTF
  QString destinatari;
};

// Writes the sender's copy into `inviata` (0: in no folder) and one unread copy into
// the in-box of every designated user (whose default folders are made when missing).
// A name that designates no one stops it with "Destinatario non valido: " + the name.
bool InviaMessaggio(db::Session& s, const UtentePosta& mittente, qint64 inviata, const MessaggioPosta& m, QString* errore = nullptr);

// Marks the messages (all in `cartella`) read or unread.
bool SegnaMessaggi(db::Session& s, qint64 cartella, const QList<qint64>& messaggi, bool letti, QString* errore = nullptr);
// Moves the messages of `da` into `a`; nothing to do when the folders are the same.
bool SpostaMessaggi(db::Session& s, qint64 da, qint64 a, const QList<qint64>& messaggi, QString* errore = nullptr);
// Deletes the messages of `cartella` for good.
bool EliminaMessaggi(db::Session& s, qint64 cartella, const QList<qint64>& messaggi, QString* errore = nullptr);
// A user's category under `padre` (0: a top one): its IDUNICO, 0 when it failed.
qint64 NuovaCategoria(db::Session& s, qint64 utente, qint64 padre, const QString& nome, QString* errore = nullptr);
// Renames or deletes (with everything below it) a category; any other folder is refused.
bool RinominaCategoria(db::Session& s, qint64 categoria, const QString& nome, QString* errore = nullptr);
bool EliminaCategoria(db::Session& s, qint64 categoria, QString* errore = nullptr);

// The recipients picker's entries: the logins, the distinct groups in upper case in
// the order first met, "TUTTI".
QStringList VociDestinatari(const QList<UtentePosta>& utenti);
// The entries a recipients text names (case ignored), and the text the ticked
// entries make, joined by "; ".
QList<int> VociSpuntate(const QStringList& voci, const QString& destinatari);
QString TestoDestinatari(const QStringList& voci, const QList<int>& spuntate);

}  // namespace office
