#pragma once
// The electronic-invoice commands of a fee note or credit note, from the editor and
// from the register: the checks on the client, the registration asked for an
// unnumbered document, the archive folder of the current transmission (the protocol
// folder "PA-2019-000012"), and the wizard, viewer, folder and certified-mail steps.
// Writing the file and mailing it belong to the electronic-invoicing area, reached
// through shared::ingressiFatturaElettronica().

#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;

namespace db {
class Session;
}

namespace feenotes {

enum class AzioneFatturaPA { Esporta, Visualizza, Cartella, InviaPec };

// "PA-2019-000012": the protocol code of a transmission's folder.
QString CodiceProtocolloFatturaPA(const QString& tipoDestinatario, int anno, qint64 progressivo);

// The files the certified mail may send from a folder: the signed copy of the current
// file, else the ".p7m" files below the folder, else (private recipients) the ".xml" ones.
QStringList FileInvioPec(const QString& cartella, const QString& fileCorrente, bool privato);

struct ContestoFatturaPA {
  // "Registra ..." of the editor or of the register: true when it ran.
  std::function<bool()> registra;
  // Opens a folder with the desktop's program (tests record it).
  std::function<void(const QString& cartella)> apriCartella;
  // Shows an invoice file.
  std::function<void(const QString& file)> visualizza;
};

// The dispatcher; `azione` tells the command.
void EseguiAzioneFatturaPA(db::Session& dati, qint64 documento, AzioneFatturaPA azione, const ContestoFatturaPA& c);

// The captions of the folder entries: "Progressivo invio n. 12 (Attuale) ..." or
// "Non presente"; and the earlier progressives of STORICOINVIOPA.
QString TestoCartellaAttuale(qint64 progressivo);
QList<qint64> ProgressiviPrecedenti(const QString& storico);

// The folder of an earlier transmission ("PA-2019-000011"), opened when it exists.
void ApriCartellaPrecedente(db::Session& dati, qint64 documento, qint64 progressivo, const ContestoFatturaPA& c);
// The folder submenu of a document, as it opens: its first entry (`attuale`)
// captioned by the current transmission and enabled only when there is one, then,
// after a separator, one entry "Progressivo invio n. 11 ..." per earlier transmission.
// Without `apriCartella` in `c` the folders open with the desktop.
void PreparaMenuCartelle(QMenu* menu, QAction* attuale, db::Session& dati, qint64 documento, ContestoFatturaPA c = {});

}  // namespace feenotes
