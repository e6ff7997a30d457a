#pragma once
// Small record operations many areas share: progressive counters, the order of
// rows in ordered tables, invoice sections and their document numbers, practice
// sub-states, remembered states of print options, deleting the selected rows of a
// grid, the folder of a protocol entry, and the copy of sector-study codes.

#include <QDate>
#include <QString>

class QAbstractItemView;
class QComboBox;

namespace db {
class Table;
}
namespace report {
class Report;
}

namespace shared {

// Draws the next value of a PROGRESSIVI counter (SOGGETTI, PRATICHE, PROTOCOLLIIN …)
// with one UPDATE … SET c = c + 1 and its read inside one transaction, so two
// workstations never take the same number; a caller that saves its record in a
// transaction of its own draws the number inside it. With a dataset and a target
// field the value is written there as text; with `controlla` the values its rows
// already hold in that field are skipped. 0 when the counter cannot be drawn.
qint64 ProssimoProgressivo(const QString& contatore, db::Table* dataset = nullptr, const QString& campo = {},
                           bool controlla = false);

// Copies one integer field into another in the current row (IDUNICO into ORDINE,
// so that a new row sorts last) and posts.
bool ImpostaOrdineDaIdUnico(db::Table& tabella, const QString& origine, const QString& destinazione);
// Makes room for `passo` rows before the current one: every row whose order is at
// least the current row's moves on by `passo`. Returns the current row's former order.
int SpostaOrdineSuccessivi(db::Table& tabella, const QString& campoOrdine, int passo);
// Swaps the current row with the previous (up) or next one, only among rows of the
// same group (PADRE for trees); nothing at the start or the end of the group.
void SpostaRecordInOrdine(db::Table& tabella, bool su, const QString& campoGruppo, const QString& campoOrdine,
                          const QString& campoChiave);

// Invoice sections in a combo box (item data: the section's IDUNICO).
void CaricaComboSezionali(QComboBox* combo, bool tuttiISezionali);
qint64 SezionaleDefault();
// "12/2019/A": the number with the section's acronym and/or year as its options say.
QString NumeroDocumentoConSezionale(qint64 numero, qint64 sezionale, const QDate& data);
void CaricaComboSottostati(QComboBox* combo, bool vocePerNessuno);
void SelezionaVoceComboPerDescrizione(QComboBox* combo, const QString& descrizione);

// The state text a user's control keeps in SETTAGGISTAMPE (stored on first use;
// overwritten when `salva`).
QString SalvaStatoControlli(qint64 utente, const QString& nomeForm, const QString& nomeComponente,
                            const QString& stato, bool salva);

// Deletes the rows selected in the grid (row i of the grid is row i of the table)
// after the question for one or several rows (none: at once). Nothing without
// delete rights on `funzione` (-1: no right needed) or on an empty table.
// True when rows were deleted.
bool EliminaRigheSelezionate(db::Table& tabella, QAbstractItemView* griglia, const QString& domandaUna,
                             const QString& domandaPiu, int funzione);

// The document folder of a protocol entry ("IN-2021-000125" → base/IN/2021/000125,
// "DOCFA-12" → base/DOCFA/12), created when missing; empty for a code of another
// shape or with a part that is not made of letters and digits.
QString CartellaProtocollo(const QString& codiceProtocollo);

// Whether the province code is one of the professional body's region (an
// installation setting, eight codes by default).
bool ProvinciaDelCollegio(const QString& provincia);

// Writes the report as an RTF file named like `file` with the extension ".rtf",
// and opens it with the desktop's program when asked. False when it cannot be written.
bool EsportaReportRTF(const report::Report& report, const QString& file, bool apriDopo);

// Copies SS_AREE, SS_ATTIVITA, SS_COMPLEMENTARI of the fee-note lines of the
// accounting year into the lines of their copies (PARCELLA = -document key).
bool CopiaStudiSettoreDettagli();

}  // namespace shared
