#pragma once
// The check for a newer release of the program at the maker's update service: the
// request, the reply's reading, the version rule, the size and progress texts, the
// download with cancel, and the check of the downloaded setup's detached signature
// against the installation's public key. A downloaded file is never started here:
// on this system the program is updated by its package, so the user is told where
// the file was saved.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>

namespace archive {

// Outcomes the callers test besides a file name.
inline constexpr const char* NessunAggiornamento = "NOUPDATE";
inline constexpr const char* OperazioneAnnullata = "ANNULLAOP";

// The product's code at the update service and the program's release year.
inline constexpr int ProdottoAggiornamenti = 30;
inline constexpr const char* AnnoRilascio = "2018";

// The request: "/zelbobin/update.aspx?prodotto=30&versione=2.21b&anno=2018" on the
// service's address (an installation setting; https unless the setting says otherwise).
QString IndirizzoRichiestaAggiornamento(const QString& servizio);

struct RispostaAggiornamento {
  QString versione;  // from the 10th character of the second line, at most 99
  QString link;      // the third line
  bool valida = false;  // three lines at least: only then may a download start
};
// The body cut at every "<br>", empty pieces dropped.
RispostaAggiornamento LeggiRispostaAggiornamento(const QByteArray& corpo);
// Plain ordinal comparison of the texts: "2.21c" and "2.3" are newer than "2.21b".
bool VersionePiuRecente(const QString& offerta, const QString& corrente);
// "setup" + the version without its dots + ".exe" in the folder.
QString NomeFileSetup(const QString& cartella, const QString& versione);
// "Dimensione del file: 1.234 Kb."
QString TestoDimensione(qint64 byte);
// "Download in corso (10 Kb. di 100 Kb.) - 00:00:09 al termine"
QString TestoAvanzamento(qint64 ricevuti, qint64 totale, qint64 millisecondiTrascorsi);
// Whether the automatic check is due (a frequency of 0 or less switches it off).
bool ControlloDovuto(const QDate& ultimo, int frequenza, const QDate& oggi);

// What a check found.
enum class EsitoControllo { NessunaConnessione, Aggiornato, Disponibile };
struct ControlloAggiornamento {
  EsitoControllo esito = EsitoControllo::NessunaConnessione;
  RispostaAggiornamento risposta;
  qint64 dimensione = -1;  // from the HEAD request; -1 unknown
  QString dettaglio;       // the network library's text
};
ControlloAggiornamento ControllaAggiornamento(const QString& servizio, const QString& versioneCorrente);

// Downloads the link into the file; `progresso` returns false to cancel, and a
// cancelled or failed download leaves no file.
using ProgressoDownload = std::function<bool(qint64 ricevuti, qint64 totale)>;
bool ScaricaAggiornamento(const QString& link, const QString& file, const ProgressoDownload& progresso, bool* annullato,
                          QString* errore);

// The detached signature (the link + ".sig") of a downloaded setup, verified against
// the ASCII-armoured public key file; a file that fails the check is deleted.
bool VerificaFirmaSetup(const QString& file, const QString& firma, const QString& chiavePubblica, QString* errore);

}  // namespace archive
