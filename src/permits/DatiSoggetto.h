#pragma once
// What the subject blocks of the building-permit forms derive from a subject row,
// the wordings of roles and registers, and the municipality look-ups they make in
// the system folder's COMUNI (rows valid today preferred, ceased ones kept).

#include <QDate>
#include <QString>
#include <optional>

namespace permits {

struct SoggettoPratica;

struct Comune {
  QString nome;
  QString provincia;
  QString codice;
};

// By cadastral code (a foreign state's Z code too), the homocode letters of
// characters 2 to 4 turned back into digits: the row valid today, else the latest.
std::optional<Comune> ComunePerCodice(const QString& codice);
// By name without regard to case: a row valid today first.
std::optional<Comune> ComunePerNome(const QString& nome);
// By name and province among the rows valid today ("SAMONE" is in TO and in TN).
std::optional<Comune> ComuneValidoOggi(const QString& nome, const QString& provincia);
// The four characters of a cadastral code with homocode letters undone ("H7RP" -> "H753").
QString CodiceCatastaleSenzaOmocodia(const QString& codice);

struct DatiSoggetto {
  QString nazioneNascita;
  QString nazioneSede;
  QString telefonoUfficio;
  QString cellulare;
  QString email;
  QString telefono;
  QString emailOrdinaria;  // only on request (the regional annexes' block)
};
DatiSoggetto PreparaDatiSoggetto(const SoggettoPratica& s, bool conEmailOrdinaria = false);

// The wording of a professional role 5 to 16; empty for any other.
void DescrizioneRuoloTecnico(int ruolo, QString& testo);
// The register named in a free text ("Collegio dei Geometri della Provincia di Roma").
QString DescrizioneAlboProfessionale(const QString& albo);

// Dates as the forms write them.
QString DataCompatta(const QDate& d);   // ddMMyyyy
QString DataConBarre(const QDate& d);   // dd/MM/yyyy

}  // namespace permits
