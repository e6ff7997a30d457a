#pragma once
// The subjects kept by the maker's other programs, read from their files into the
// list the import dialog offers (its PRELEVASOGGETTI), and the import of the ticked
// rows that the archive does not hold yet.
//
// Each reader works in a fresh temporary folder of its own, removed when it ends,
// so a copy left by an earlier run is never read. The succession program's model-4
// file (".KOPR") and the data packets of kinds 5 to 7 are read here; the others
// hold tables in the earlier database engine's own format, reached through
// LettoreTabelle, which on this system reads none of them.

#include "subjects/imports/ScritturaSoggetti.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

namespace db {
class Session;
}

namespace subjects::imports {

// The source kinds, as the tools menu numbers them.
enum TipoOrigine { Ombrisca = 1, Kopr = 2, Dravenio = 3, SarveltTrasferimenti = 5, SarveltLocazioni = 6, SarveltStime = 7,
                   SarveltImu = 8 };

// What the file dialog of a kind shows.
struct OrigineSoggetti {
  int tipo = 0;
  QString titolo;       // the window's caption
  QString estensione;   // default extension or file name
  QString filtro;       // "Descrizione | *.EST" as the programs write them
  QStringList chiavi;   // registry keys whose DataPath is the initial folder, in order
};
// Nothing (tipo 0) for a kind that does not exist.
OrigineSoggetti Origine(int tipo);
// The DataPath of the first key that exists (read-only), empty when none.
QString CartellaDatiProgramma(const OrigineSoggetti& origine);

// A row of the list: ticked, and the SOGGETTI fields it carries.
struct RigaPrelievo {
  bool selezionato = true;
  NuovoSoggetto campi;
  QString testo(const QString& campo) const { return campi.value(campo).toString(); }
};

// The tables of the earlier database engine, one row after the other. The program
// has no reader of that format: the stand-in that is registered by default fails
// every file with "Formato di archivio non supportato".
class LettoreTabelle {
 public:
  virtual ~LettoreTabelle() = default;
  // Opens the table `nome` whose files are in `cartella` (upgrading an older format
  // when asked). False with the reason.
  virtual bool apri(const QString& cartella, const QString& nome, bool aggiorna, QString* errore) = 0;
  // The next row by field name; false at the end.
  virtual bool prossimaRiga(QHash<QString, QVariant>* riga) = 0;
};
using FabbricaLettoreTabelle = std::function<std::unique_ptr<LettoreTabelle>()>;
// Replaces the reader (tests); an empty function restores the default.
void ImpostaLettoreTabelle(FabbricaLettoreTabelle fabbrica);
extern const char* const kFormatoNonSupportato;  // "Formato di archivio non supportato"

// The readers, each given the file chosen: false with the reason, nothing read.
bool LeggiArchivioSoggetti(const QString& file, int tipo, QVector<RigaPrelievo>* righe, QString* errore);
bool LeggiSoggettiSuccessione(const QString& file, QVector<RigaPrelievo>* righe, QString* errore);
inline constexpr qint64 DimensioneMassimaModello4 = 16LL * 1024 * 1024;
bool LeggiImpreseSicurezza(const QString& file, QVector<RigaPrelievo>* righe, QString* errore);
bool LeggiSoggettiXML(const QString& file, QVector<RigaPrelievo>* righe, QString* errore);
// The reader of the kind.
bool LeggiOrigine(int tipo, const QString& file, QVector<RigaPrelievo>* righe, QString* errore);

// The model-4 records "04" of a succession file's lines (Windows-1252 already
// decoded); false at a birth date that is no DDMMYYYY date.
bool LeggiRecordModello4(const QStringList& righe, QVector<RigaPrelievo>* righe4, QString* errore);
// The rows of a client-dataset XML data packet.
bool LeggiPacchettoDati(const QByteArray& xml, QVector<QHash<QString, QString>>* righe, QString* errore);

// The list's order: COGNOME-RAGSOC, NOME, then reading order.
void OrdinaPrelievo(QVector<RigaPrelievo>& righe);

// The import of the ticked rows: a row is new when none of its filled codes
// (CODFIS, PIVA) is held by a subject yet, rows added earlier in the run included.
struct EsitoPrelievo {
  int inseriti = 0;
  int saltati = 0;
};
bool ImportaPrelievo(db::Session& dati, int tipo, const QVector<RigaPrelievo>& righe, EsitoPrelievo* esito, QString* errore,
                     const std::function<void(int fatti)>& progresso = {});

}  // namespace subjects::imports
