#pragma once
// The single certification's telematic file for the revenue agency, supply "CUR21"
// (Certificazione Unica 2021, income year 2020): fixed records of 1898 characters
// and CR LF in Windows-1252 (A header, B frontispiece of a communication, D payee,
// H module of self-employment income, Z trailer). The records are pure functions of
// the work data; the file is written whole or not at all.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace taxfiles {

// The edition, in one place.
inline constexpr int kAnnoRedditiCU = 2020;
inline constexpr const char* kFornituraCU = "CUR21";

// The frontispiece (the work table DATI).
struct DatiCU {
  bool annullamento = false, sostituzione = false;
  QString eventi;  // empty, or a number
  QString sostitutoCodFis, sostitutoCognome, sostitutoNome, sostitutoComune, sostitutoProvincia, sostitutoIndirizzo,
      sostitutoCap, sostitutoEmail, sostitutoTelefono, sostitutoAttivita, sostitutoCodSede;
  QString fornitoreCodFis, fornitoreCarica = QStringLiteral("00"), fornitoreCognome, fornitoreNome, fornitoreCodFisEnte;
  QDate dataDocumento;
  QString tipoImpegno = QStringLiteral("1");
  QDate dataImpegno;
  bool intermediario = false;
  QString intermediarioCodFis;
};

// A row of AUTONOMO: a payee (tipo 0) or one of its modules (tipo 1).
struct RigaAutonomo {
  qint64 padre = 0, id = 0;
  int tipo = 0;
  bool selezionato = true;
  QString codFis, cognome, nome, sesso;
  QDate dataNascita;
  QString luogoNascita, provinciaNascita;
  std::optional<int> eventi, esclusione, statoEstero;
  QString categorie, statoEsteroRes, codStatoEsteroRes;  // the foreign state of residence: its name, its code
  QString comune, provincia, codiceComune, fusioneComune;
  QString comune15, provincia15, codiceComune15, fusioneComune15;
  QString codFisEstero, localitaEstero, indirizzoEstero;
  bool nonResidenteSchumaker = false;
  QString causale = QStringLiteral("A"), anno, codice;
  bool anticipazione = false;
  // LORDO, NONSOGGETTECONV, NONSOGGETTEALTRO, IMPONIBILE, RITENUTEACC, RITENUTEIMP,
  // RITENUTESOSP, ADDIZIONALEACC/IMP/SOSP, ADDIZCOMCC/IMP/SOSP, IMPONIBILEPREC,
  // RITENUTEPREC, SPESERIMB, RITENUTERIMB, SOMMERESTITUITE, in that order.
  std::array<double, 18> importi{};
  int prog = 0;  // a module's number within its payee; a payee's running number (PROGCERT)
  QString identificativoSt, progCuSt;
};

enum class ModoInvio { Contribuente = 1, Entratel = 2 };

// The field helpers: a text padded (cut to the width, control characters blanked),
// a number padded with zeros, a date as DDMMYYYY ("00000000" when not set).
QString TestoCampo(const QString& testo, int larghezza, bool destra = false);
QString TestoNumero(int larghezza, qint64 valore);
QString TestoData(const QDate& data);
// An amount as the non-positional fields write it: "1234", "1234,5", "1234,56".
QString TestoImporto(double valore);

QString ComponiRecordA(const DatiCU& dati, ModoInvio modo);
// `certificazioni`: the D records of this communication.
QString ComponiRecordB(const DatiCU& dati, ModoInvio modo, int certificazioni, const QString& codiceProduttore,
                       const QDate& oggi);
QString ComponiRecordD(const DatiCU& dati, const RigaAutonomo& percipiente, int numero);
QString ComponiRecordH(const DatiCU& dati, const RigaAutonomo& modulo, int numero);
QString ComponiRecordZ(int recordB, int recordD, int recordH);

// The lines of one communication (B, then D and H for each selected payee); the
// payees and their modules in `righe`, numbering from `primoNumero`. Empty, with
// the reason, when the data cannot go into the file.
struct Comunicazione {
  QStringList righe;
  int recordD = 0, recordH = 0;
};
bool ComponiComunicazione(const DatiCU& dati, const QVector<RigaAutonomo>& righe, ModoInvio modo, int primoNumero,
                          const QString& codiceProduttore, const QDate& oggi, Comunicazione* c, QString* errore);

// "<codice fiscale>_CUR21.cur": the declarant's code when it sends the file itself,
// the signatory's for Entratel.
QString NomeFileCU(const DatiCU& dati, ModoInvio modo);
// A new file (A, the communication, Z) in the folder; false with the reason.
bool ScriviFileCU(const QString& cartella, const DatiCU& dati, const QVector<RigaAutonomo>& righe, ModoInvio modo,
                  const QString& codiceProduttore, const QDate& oggi, QString* file, QString* errore);
// A further Entratel communication appended to an existing file: its header and
// communications kept, the trailer's counts carried on; the file is unchanged on failure.
bool AggiungiAFileCU(const QString& file, const DatiCU& dati, const QVector<RigaAutonomo>& righe,
                     const QString& codiceProduttore, const QDate& oggi, QString* errore);

}  // namespace taxfiles
