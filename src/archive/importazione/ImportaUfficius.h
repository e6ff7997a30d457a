#pragma once
// A new archive filled from an Ufficius archive (one Access database read in place).
// Practices, activity phases, subjects and invoices keep the Ufficius identifiers as
// keys; the lists Ufficius keeps as XML-like row texts (actors, parties, costs,
// drawings, invoice lines) are cut by the pure parsers below. The whole import is
// one transaction on the new archive.

#include "archive/importazione/CopiaRighe.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class QWidget;

namespace db {
class Session;
}

namespace archive::importazione {

// The rows of one kind in a column: the pieces cut at "<" holding the marker
// ("ROW IdAttore" …), "/>" removed, each cut into items at every double quote
// followed by a blank (empty items dropped).
QVector<QStringList> RigheUfficius(const QString& colonna, const QString& marcatore);
// An item's value: the prefix ("IdAnagrafica=") removed, double quotes removed and
// XML character references ("&#092;", "&amp;" …) decoded.
QString ValoreUfficius(const QString& item, const QString& prefisso);
// The invoice lines of DETTAGLIOFATTURA ("z:row" elements, attributes in
// apostrophes): each line's values by attribute name.
QVector<QHash<QString, QString>> RigheDettaglioUfficius(const QString& testo);
// A number written with a decimal point, whatever the process locale; none when it is not one.
std::optional<double> NumeroUfficius(const QString& testo);
// "yyyyMMdd" (an invalid date when it is not one).
QDate DataUfficius(const QString& testo);
// The folder part (with its final backslash) and the file name of a Windows path.
QPair<QString, QString> CartellaEFileUfficius(const QString& percorso);

struct OpzioniUfficius {
  bool server = false;  // users get roles on the server (the session is an administrator's)
  QString database;
  std::function<QString()> generaPassword;          // every Ufficius user is given one
  std::function<int(const QString&)> indiceIcona;   // a document's picture by its upper-cased extension with its dot
};

struct EsitoUfficius {
  // The users made, with the password each was given (server mode only).
  QVector<QPair<QString, QString>> passwordGenerate;
};

// `origine` answers the tables PRATICHE, FASIATTIVITA, TANAGRAFICA, FATTURE and ANNUALITA.
bool ImportaDatiUfficius(db::Session& dati, TabellaEsterna& origine, const OpzioniUfficius& opzioni, const Avanzamento& avanzamento,
                         EsitoUfficius* esito, QString* errore);

// The set-up wizard's import: "UFFICIUS.UFC" of the Ufficius folder read in place
// into the new archive. False when it failed (the user has been told why and the
// archive holds nothing of the source).
bool EseguiImportaUfficius(const QString& archivio, const QString& cartella, QWidget* wizard,
                           const std::function<QString()>& generaPassword, const std::function<int(const QString&)>& indiceIcona);

}  // namespace archive::importazione
