#pragma once
// Look-ups many areas share: display names of subjects, captions of practices,
// steps, register entries and agenda links, the state of the agenda button of a
// record, and who did, is assigned or is due on a step or a register entry. Each
// opens what it needs on the main window's data session and closes it again;
// a look-up that finds nothing gives an empty text or 0 and shows nothing.

#include <QDate>
#include <QString>

class QAbstractButton;
class QWidget;

namespace db {
class Table;
}

namespace shared {

// Agenda link kinds (TIPOLINK): what IDLINK (and, for 4 and 6, IDLINK2) of a
// SCHEDULER or TODOLIST row point at.
inline constexpr int LinkNessuno = 0;
inline constexpr int LinkGaranziaRisorsa = 1;            // RISORSE.IDUNICO, equipment warranty
inline constexpr int LinkManutenzioneRisorsa = 2;        // RISORSE.IDUNICO, equipment maintenance contract
inline constexpr int LinkManutenzioneSoftware = 3;       // RISORSE.IDUNICO, software maintenance contract
inline constexpr int LinkRegistro = 4;                   // REGISTRO.IDUNICO; IDLINK2 its practice
inline constexpr int LinkIter = 6;                       // ITER.IDUNICO (0: the practice); IDLINK2 the practice
inline constexpr int LinkScadenzaRisorsa1 = 9;           // RISORSE.IDUNICO, first free deadline
inline constexpr int LinkScadenzaRisorsa2 = 10;
inline constexpr int LinkScadenzaRisorsa3 = 11;
inline constexpr int LinkResiduoParcella = 12;           // FATTURE.IDUNICO, residual payment of a fee note
// SOGGETTI.CODICE, expiry of the subject's identity document. Older archives kept
// these under 12 too; the archive upgrade moves them here once.
inline constexpr int LinkDocumentoIdentita = 13;

// The name of a subject ("ROSSI MARIO", with options); `soggetti` may be null.
QString NomeSoggetto(db::Table* soggetti, qint64 codice, bool spazioIniziale = false, bool login = false,
                     bool codiceFiscale = false, bool maiuscolo = false);
QString NomeSoggettoConTitolo(db::Table* soggetti, qint64 codice);
bool SoggettoHaPartitaIVA(db::Table* soggetti, qint64 codice);
// CODICE of the subject with that tax code, else with that VAT number, else 0.
qint64 TrovaSoggettoDaCodFisPIva(const QString& codiceFiscale, const QString& partitaIva);
// Ledger account of a subject: "01.05." + code for clients, "02.04." + code for suppliers.
QString ContoSoggetto(db::Table* soggetti, qint64 codice);

QString DescrizionePratica(qint64 pratica, bool spazioIniziale = false, bool numeroArchivio = true,
                           bool descrizione = true);
QString DescrizioneIter(qint64 iter);
QString DescrizioneRegistro(qint64 registro, bool spazioIniziale = false, qint64* soggetto = nullptr);
QString DescrizioneCollegamento(int tipoLink, qint64 collegato, qint64 pratica);
qint64 PraticaDaIter(qint64 iter);
qint64 PraticaDaRegistro(qint64 registro);
qint64 PraticaDaArchivio(const QString& archivioPratica);

// The agenda button of a record: its "Tag" property is the link kind; the picture
// index (property "ImageIndex"), the tooltip and the companion control follow
// whether the record has entries in the agenda or the to-do list.
void AggiornaPulsanteScadenza(QAbstractButton* pulsante, db::Table& record, QWidget* compagno = nullptr);

// Who did a register entry (the signed-in user) or nobody.
void ImpostaFattoDaRegistro(qint64 registro, bool fatto);
// Who did a step and when (a null date means today); not done clears both.
void ImpostaFattoDaIter(qint64 iter, bool fatto, const QDate& data = {});
// Assigns a step to the user whose agenda is shown, due on the date.
void AssegnaIter(qint64 iter, const QDate& data);
void ImpostaScadenzaIter(qint64 iter, const QDate& data);

}  // namespace shared
