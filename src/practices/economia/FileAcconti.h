#pragma once
// The advances file of a practice: the client's advance payments noted outside the
// fee notes, one text file per practice (IDUNICO + ".ACC") in the advances folder
// of the archive settings. Windows-1252, lines ended by CR LF; line 1 "E", then
// twenty entries of three lines (date, amount, note), the amounts on lines 3, 6, 9 …
// A file of two lines is the earlier layout that held only a total: it is read in
// place, its second line being the first entry's amount, until the editor saves it.

#include <QString>
#include <QStringList>

namespace practices {

inline constexpr int VociAcconti = 20;
inline constexpr int CampiAcconti = 3 * VociAcconti;

// An amount as people write it: blanks, "+" and "(" before it skipped, each "-"
// there changing the sign, thousands and decimal separators taken either way round
// ("1.500,00" and "1,500.00" both 1500). 0 for a text without digits.
double ImportoTollerante(const QString& testo);

// The file of the practice in the folder (a trailing separator of the folder dropped).
QString FileAcconti(const QString& cartella, qint64 pratica);
// The total of the practice's advances (TotaleAcconti of ServiziPratiche.h reads
// the practice's file in a folder); 0 when the file is missing or does not begin with "E".
double TotaleFileAcconti(const QString& file);

// The advances folder of the archive (IMPOSTAZIONI.ACCONTIDIR). An empty setting
// takes the archive folder (the server archive's in server mode), which is stored.
QString CartellaAcconti();

// The sixty fields of the editor from a file: empty fields for a file that is
// empty or does not begin with "E". False when the file cannot be read.
bool LeggiCampiAcconti(const QString& file, QStringList* campi);
// Writes "E" and the sixty fields, every one on its line (61 lines).
bool ScriviCampiAcconti(const QString& file, const QStringList& campi);
// The sum of the amount fields that read as numbers (thousands separators removed).
double TotaleCampiAcconti(const QStringList& campi);

}  // namespace practices
