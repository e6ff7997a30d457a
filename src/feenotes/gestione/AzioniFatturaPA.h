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

}  // namespace feenotes
