#pragma once
// The land agency's documents that become filings of the telematic repertory:
// what a reader takes from a file (the floor-plan request in XML here, the PDF
// receipts in LettoriRicevute.h), and the registration of what was read: the new
// repertory row completed, the subjects found by tax code or created, the parties
// linked, all in one transaction, and the chosen files copied into the row's
// protocol folder after the commit.

#include "cadastre/Repertorio.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Session;
}

namespace cadastre {

struct SoggettoRicevuta {
  QString cognome, nome, codiceFiscale, natura, luogoNascita, provinciaNascita;
  QDate dataNascita;
  QString qualita;  // floor-plan requests only
  bool firmatario = false;
};

struct Ricevuta {
  int tipo = 0;
  QString tipoAtto, causale, protocollo, riscontro, indirizzo, comune, provincia, catasto;
  QDate dataTrasmissione, dataApprovazione;
  QVector<RigaCatastale> immobili;
  QVector<SoggettoRicevuta> soggetti;
  QStringList allegati;  // the entries of the file's folder, proposed for copying
  QStringList spuntati;  // those of them ticked at first
  bool dataTrasmissioneFissa = false;  // read from the agency's transmission receipt: not to be changed
};

// "P" "Intestatario", "G" "Autorità giudiziaria", "E" "Erede", "R" "Rappresentante
// legale", "A" "Promissario acquirente"; empty for any other code.
QString DescriviRuoloRichiedente(const QString& ruolo);

enum class EsitoLettura { Letto, NonValido };
// A floor-plan request ("richiesta"): its owners and requester, its definitive
// units and municipality. NonValido, with the message to show, for a file that is
// not well-formed or has another root. Entities and external DTDs are refused.
EsitoLettura LeggiRichiestaPlanimetria(const QString& file, Ricevuta* r, QString* messaggio);
// Whether the file is a floor-plan request (its root is "richiesta").
bool VerificaXMLPlanimetrie(const QString& file);

// The surname and first names as a natural person's tax code has them: when the
// code's first-name group is not that of the names, the first word of the names
// belongs to the surname ("ROSSI" "BIANCHI MARIO" with MARIO's group gives
// "ROSSI BIANCHI" "MARIO").
void CorreggiCognomeNome(const QString& codiceFiscale, QString* cognome, QString* nome);
// "MASCHILE" or "FEMMINILE" from the day in the tax code (homocode letters read as digits).
QString SessoDaCodiceFiscale(const QString& codiceFiscale);

// Registers the document as a new row of its type for the practice (empty: none):
// one transaction for the row, the subjects and the parties; then the chosen
// files of `allegati` are copied into the row's folder (an existing file is kept).
// The new row's key, 0 on failure with the reason.
qint64 RegistraRicevuta(db::Session& dati, const Ricevuta& r, const QString& archivioPratica, qint64 utente, const QDate& oggi,
                        const QString& cartellaFile, const QStringList& allegati, QString* errore = nullptr);

// Whether a row already holds the approval protocol (an empty text matches an empty one).
bool ProtocolloGiaRegistrato(db::Session& dati, const QString& protocollo);

}  // namespace cadastre
