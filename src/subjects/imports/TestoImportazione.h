#pragma once
// The text import of subjects without its window: the lines of a file or of the
// clipboard, their split at a delimiter or their cut into fixed-width columns, the
// map of source columns onto the fields of SOGGETTI, what the wizard keeps or
// prepares again when the user goes back and forth, and the writing of the rows.
// Every line from the start row on becomes one new subject; the whole import is one
// transaction, so a value a field cannot take writes nothing at all.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QIODevice;

namespace db {
class Session;
struct TableDef;
}  // namespace db

namespace subjects::imports {

// The longest line a text import reads, in bytes without its break: a longer one
// belongs to no list of subjects, and reading on would only fill the memory.
inline constexpr qint64 kRigaMassimaTesto = qint64(1) << 20;

enum class EsitoLettura { Letto, Annullato, Rifiutato };
// The bytes of a text file for the import, read block by block from `in`. A line
// longer than kRigaMassimaTesto stops the reading once one byte past the limit is in:
// Rifiutato, with "File non valido o danneggiato: " + `nome` + " (riga n troppo
// lunga)."; so does a read error. `progresso` hears the bytes read and the file's
// size after each block; its false cancels (Annullato).
EsitoLettura LeggiFileTesto(QIODevice& in, const QString& nome, QByteArray* contenuto, QString* errore,
                            const std::function<bool(qint64 letti, qint64 totale)>& progresso = {});

// A file's text: UTF-8 when it opens with the byte-order mark (dropped) or its bytes
// are valid UTF-8 with at least one multi-byte sequence, Windows-1252 otherwise.
QString TestoFile(const QByteArray& contenuto);
// A file's lines, decoded as TestoFile says; empty lines are kept.
QStringList RigheFile(const QByteArray& contenuto);
// The lines of a decoded text, empty lines kept, no empty line after a final break.
QStringList RigheTesto(const QString& testo);
// The clipboard's lines: split at the line breaks, empty lines dropped.
QStringList RigheAppunti(const QString& testo);

// The split or cut values (the wizard's MEMORY_TABLE2): the column names and one
// row of values per imported line, each as long as the columns.
struct TabellaValori {
  QStringList campi;
  QVector<QStringList> righe;
  int primaRiga = 1;  // the source line of the first row, counted from 1
};

// Split at every occurrence of the delimiter, empty values kept; the columns come
// from the start row (the last line when the start row is beyond it). With a
// qualifier a value loses a leading and then a trailing one, after the split.
TabellaValori DividiTestoDelimitato(const QStringList& righe, int rigaIniziale, const QString& delimitatore,
                                    const QString& qualificatore);

// A row of the map (the wizard's CAMPI).
struct CampoMappa {
  QString nomeCampoOrigine;   // "CAMPO0" … for delimited text, "CAMPO1" … for fixed width
  QString campoOrigine;       // the sample: the column's value in the first imported row
  QString campoDestinazione;  // the SOGGETTI field; empty: not imported
  int dimensione = 20;        // fixed width only
};

// The width table of fixed-width text: "CAMPO1" … "CAMPOn", 20 characters each.
QVector<CampoMappa> PreparaCampiLarghezzaFissa(int colonne);
// A width as typed: above 0 as typed, 1 otherwise; false (nothing stored) for a text
// that is no whole number.
bool ImpostaDimensione(CampoMappa& campo, const QString& testo);
// Consecutive pieces from the first character, each trimmed.
TabellaValori TagliaTestoLarghezzaFissa(const QStringList& righe, int rigaIniziale, const QVector<CampoMappa>& campi);

// The map of delimited text: one row per column with its sample, no targets.
QVector<CampoMappa> PreparaAssociazioneDelimitata(const TabellaValori& valori);
// The samples of fixed-width text filled in; the chosen targets stay.
void AggiornaCampioni(QVector<CampoMappa>& campi, const TabellaValori& valori);

// The fields a column may go to: every field of SOGGETTI but its automatic key.
QStringList CampiDestinazione(const db::TableDef& soggetti);

// TIPOLOGIA and its six flags from the checked categories' text.
struct Categorie {
  QString tipologia = QStringLiteral("00000000");
  QStringList flag;  // CLIENTI … ALTRISOGGETTI, "SI" or "NO"
};
Categorie CategorieDaTesto(const QString& testo);

// What the wizard remembers of the text it prepared, and the tables it keeps.
class ProceduraTesto {
 public:
  enum Tipo { Nessuno = -1, Delimitato = 0, LarghezzaFissa = 1 };

  explicit ProceduraTesto(QStringList righe = {}) : righe_(std::move(righe)) {}
  const QStringList& righe() const { return righe_; }

  // The delimiter and qualifier of delimited text ("NESSUNO": none).
  QString delimitatore = QStringLiteral("\t");
  QString qualificatore = QStringLiteral("NESSUNO");

  // "Avanti >>" on the first page: prepares the text again only when kind, start
  // row or column count changed since the last time. True when it did.
  bool avanti(Tipo tipo, int riga, int colonne);
  // Split again with the current delimiter (a change on the delimiters' page).
  void dividi();
  // A width typed on the widths' page; the preview is cut again.
  bool impostaDimensione(int indice, const QString& testo);
  // Entering the map page: delimited text always gets a new map, fixed-width text
  // keeps its targets and gets its samples.
  void preparaAssociazione();

  int nTipo = Nessuno;
  int nRiga = 0;
  int nColonna = 0;
  TabellaValori valori;
  QVector<CampoMappa> campi;

 private:
  QStringList righe_;
};

// Writes one subject per row of `valori`: CODICEUTENTE from the counter "SOGGETTI",
// the mapped values (several columns onto one field joined by one blank) converted
// by the field's type as typed input is, NATURA "PERSONA FISICA", the categories.
// False with the Italian reason (the line, the field and the value) and nothing
// written when a value does not fit.
bool ImportaSoggettiDaTesto(db::Session& dati, const TabellaValori& valori, const QVector<CampoMappa>& campi,
                            const QString& testoCategorie, int* importati, QString* errore);

}  // namespace subjects::imports
