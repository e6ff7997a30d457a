#pragma once
// The small buttons of the subject card that feed it from elsewhere: the identity
// document's deadline put into the agenda or taken out again, one of the subject's
// identity documents copied into the card, and the legal representative picked
// from the archive. Each works on the main window's current subject.

#include <QString>
#include <QStringList>

class QAbstractButton;

namespace db {
class Session;
class Table;
}  // namespace db

namespace subjects {

// The DESCRIZIONE of the identity-document type of that key; empty when the key
// is empty or unknown.
QString DescrizioneTipoDocIdentita(const QString& chiave);

// Copies the current DOCIDENTITA row into the subject's identity fields and posts.
bool CopiaDocIdentitaInSoggetto(db::Table& soggetti, const db::Table& documenti);
// The chooser's line of each document: type, " n. " number, " - Scadenza " expiry.
QStringList ElencoDocumentiIdentita(db::Table& documenti);
// The document button: the subject's documents; one is copied at once, several are
// offered in "Selezione documento". The documents table keeps its row.
void ScegliDocumentoIdentita(db::Table& soggetti, db::Table& documenti);

// The agenda and to-do rows of every user linked to the record, in one transaction.
bool EliminaEventiCollegati(db::Session& sessione, int tipoLink, qint64 idLink, QString* errore = nullptr);
// The deadline button (its "Tag" the link kind, "ImageIndex" 0 or 1): a new entry
// through the agenda's event dialog, or the removal of the linked entries after the
// question. False when nothing changed.
bool EseguiPulsanteScadenzaDocumento(QAbstractButton* pulsante, db::Table& soggetti);
// Whether the button can act: removing always, adding only once the agenda lends
// its event dialog.
bool PulsanteScadenzaDisponibile(const QAbstractButton* pulsante);

// The legal representative: the picker without a fixed group; the chosen subject's
// code into IDLEGALE and its plain identity text into LEGALI, posted.
bool ScegliLegaleRappresentante(db::Table& soggetti);

}  // namespace subjects
