#pragma once
// The first annual communication of VAT-relevant operations as the agency's "ART21"
// supply for the tax year 2012: a header, the operations of the three kinds and a
// trailer, each record 1,798 Windows-1252 characters ending in "A", then CR LF.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace taxfiles {

// The taxpayer and the intermediary, as the single CONTRIBUENTE row holds them.
struct ContribuenteART21 {
  QString tipo;  // "F" natural person, "G" legal person
  QString cognome, nome, ldinas, pdinas, sesso;
  QDate ddinas;
  QString ragsoc, lsedeleg, psedeleg;
  QString codfis, piva;
  bool intermediario = false;
  QString codfisIntermediario, alboIntermediario, codiceImpegno;
  QDate dataImpegno;
};

// One operation: kind "1" residents without a VAT number, "2" residents with one,
// "3" non-residents.
struct OperazioneART21 {
  QString dettaglio;
  QDate data;
  QString codfis, piva, natura, cognome, nome;
  QDate dataNascita;
  QString ldinas, pdinas, statoNascita, ragioneSociale, lsedeleg, statoSede, isedeleg;
  QString tipoPagamento;              // "1" sale, "2" purchase
  QString modalitaPagamento = QStringLiteral("2");
  QString numeroFattura;
  double importo = 0, imposta = 0;
};

// Runs of blanks become one blank, then the value is cut or filled to the width.
QString CampoAlfanumericoART21(const QString& valore, int larghezza);
// Digits filled with zeros on the left.
QString CampoNumericoART21(int larghezza, qint64 numero);
// DDMMYYYY, "00000000" for no date.
QString CampoDataART21(const QDate& data);
// Whole euros (half away from zero) on nine digits; a negative amount as its size.
QString ImportoART21(double valore);

// The header ("0") or the trailer ("9"), without the line end; an error when a
// field cannot be written (a register number that is not a whole number, a missing
// commitment code for an intermediary).
QByteArray RecordTestaCodaART21(const ContribuenteART21& c, bool testa, QString* errore = nullptr);
QByteArray RecordDettaglioART21(const OperazioneART21& o);

// The whole file: header, kinds 1, 2, 3 in the given order, trailer.
QByteArray FileART21(const ContribuenteART21& c, const QVector<OperazioneART21>& operazioni, QString* errore = nullptr);

// folder/<tax code>.art21
QString NomeFileART21(const QString& cartella, const QString& codiceFiscale);

// Writes the file under a temporary name and puts it in place only when whole; an
// existing file is replaced only after the user confirms. Tells the user the
// outcome; true when written.
bool CreaFileART21(const QString& cartella, const ContribuenteART21& c, const QVector<OperazioneART21>& operazioni);

}  // namespace taxfiles
