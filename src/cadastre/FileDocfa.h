#pragma once
// The import file of the land agency's DOCFA 4.0 program: records of 350
// Windows-1252 bytes and CR LF, no header and no trailer, written from the
// declaration's memory tables; then packed as the only entry of a ZIP archive
// (".DC3"), under its bare file name. The .DAT file stays beside the archive.

#include <QByteArray>
#include <QString>
#include <functional>

namespace cadastre {

class DichiarazioneDocfa;

// à è ì ò ù become A' E' I' O' U'; any other character stays.
QString SostituisciAccentate(const QString& testo);
// Accents replaced, then the letters a-z in capitals (é, ç … stay as they are).
QString TestoDocfa(const QString& testo);
// A/2 -> A02, A/10 -> A10.
QString CategoriaDocfa(const QString& categoria);
// The reason's code from its text: "Divisione [DIV]" -> "DIV", "Accatastamento [NC]" -> "NC ".
QString CodiceCausale(const QString& testoCausale);

// The whole file, every record with its CR LF.
QByteArray ContenutoFileDocfa(DichiarazioneDocfa& dichiarazione, bool variazione, const QString& codiceComune);

// The .DAT path of an archive name: its last three characters become "DAT".
QString NomeFileDat(const QString& nomeArchivio);

// Writes the .DAT file and its archive. When the archive exists `sovrascrivi`
// is asked first; a refusal writes nothing and answers false. A failure shows
// the writer's error box and answers false; files written before stay whole.
bool ScriviFileDocfa(DichiarazioneDocfa& dichiarazione, bool variazione, const QString& codiceComune,
                     const QString& nomeArchivio, const std::function<bool(const QString& archivio)>& sovrascrivi);

}  // namespace cadastre
