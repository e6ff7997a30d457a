#pragma once
// The files the tax communications hand to the revenue agency. Each is checked
// against the agency's own schema, shipped in the system folder under agenzia/,
// before anything is said about it: a file the agency would refuse is never
// written nor announced. A file of the same name already in the folder is replaced
// only when the user says so; otherwise the new one takes a progressive that no
// file of the folder has.

#include <QByteArray>
#include <QString>

namespace xml {
struct ErroreXml;
}

namespace taxfiles {

// The schemas, as paths below SystemPath/agenzia.
inline const QString kSchemaDAT20 = QStringLiteral("dat20/DatiFatturav2.0.xsd");
inline const QString kSchemaIVP18 = QStringLiteral("ivp18/ivp/2018/fornituraIvp_2018_v1.xsd");

// The bytes about to be written checked against the schema. False when the schema
// cannot be read or refuses them: *frase names the element and the reason in one
// Italian sentence, *dettagli holds the validator's own lines.
bool ValidaFileAgenzia(const QByteArray& contenuto, const QString& schema, QString* frase, QString* dettagli = nullptr);

// One refusal of the validator as the user reads it: "Elemento Denominazione: il
// testo ha 90 caratteri, ne sono ammessi al massimo 80".
QString MotivoSchema(const xml::ErroreXml& errore);

// True when `file` is to be written under its name: it does not exist, or the user
// answered Yes to "Il file … esiste già. Sostituirlo?".
bool ScriviSottoIlNome(const QString& file);

// The progressive with its first character changed (2 to 9, then A to Z: never a
// month's digit, so never the progressive of another day) so that no file of the
// folder is named "…<prima><progressivo><dopo>"; empty when every one is taken.
QString ProgressivoLibero(const QString& cartella, const QString& progressivo, const QString& prima, const QString& dopo);

}  // namespace taxfiles
