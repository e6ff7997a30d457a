#pragma once
// The field table of the building-permit forms (CAMPI): what a filler wants
// written, one row per logical key, with the value and, for each of the fourteen
// template families, the title of the form field that receives it. Rows are kept
// in the order they were appended, which is the order they are applied in, so the
// last row of a title wins. The table knows nothing of PDF files.
// A title "?" marks a field the family's template has but whose title is not
// known yet: such a row is kept and writes nothing; the print counts it in its
// closing box, and it places no subject.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace permits {

constexpr int NumeroFamiglie = 14;
// Family codes in the order of the title columns (TITOLO_ITA ... TITOLO_PUG).
const std::array<QString, NumeroFamiglie>& CodiciFamiglia();
int IndiceFamiglia(const QString& codice);   // "LAZ" -> 2; -1 when it is no family
int IndiceColonna(const QString& colonna);   // "TITOLO_LAZ" -> 2; -1 otherwise
QString ColonnaFamiglia(int famiglia);       // 2 -> "TITOLO_LAZ"
enum Famiglia { ITA, MAR, LAZ, TOS, EMR, FVG, CAM, VEN, LOM, ABR, UMB, CAL, SIC, PUG };

using Titoli = std::array<QString, NumeroFamiglie>;
inline bool TitoloNoto(const QString& t) { return !t.isEmpty() && t != QLatin1String("?"); }

struct RigaCampi {
  int idunico = 0;
  QString campo;
  Titoli titoli;
  QString valore;
  int gruppo = 0;  // the text spread this row is a line of (0: none)
};

class Campi {
 public:
  void svuota();
  const std::vector<RigaCampi>& righe() const { return righe_; }
  int numeroRighe() const { return int(righe_.size()); }
  // With `maiuscolo` the value is upper-cased by the Italian rules (accents too).
  void aggiungi(const QString& campo, const Titoli& titoli, const QString& valore, bool maiuscolo, int gruppo = 0);

  // A spread text, named for the studio ("Oggetto della pratica"): its lines are one group.
  int nuovoGruppo(const QString& dato = {});
  QString datoGruppo(int gruppo) const;
  // Text that found no field: a spread's lines past its last field (per group), or the
  // characters past the last box of a family (gruppo 0, that family), with the datum's
  // words and what was lost.
  struct Troncamento {
    int gruppo;
    QString campo;
    int famiglia = -1;
    QString dato;
    QString perso;
  };
  void segnaTestoTroncato(const Troncamento& t);
  const std::vector<Troncamento>& troncamenti() const { return troncati_; }

  // Rows from `da` on with a known title in the family's column.
  int righeScritte(int da, int famiglia) const;

 private:
  std::vector<RigaCampi> righe_;
  std::vector<Troncamento> troncati_;
  QStringList datiGruppi_;  // the words of group n at n - 1
  int prossimo_ = 1;
};

// The four routines that append rows.
void AggiungiCampo(Campi& tabella, const QString& campo, const Titoli& titoli, const QString& valore, bool maiuscolo);
// One row per character of the text (tax codes, dates, postal codes in boxes);
// titles only for Lazio (prefix, number, suffix) and Campania (prefix, number). The
// characters past `massimo` are recorded as cut for the family whose boxes these are,
// under `dato` (else the words DatoCampo gives the key).
void AggiungiCampiCarattere(Campi& tabella, const QString& prefissoCampo, const QString& testo, int massimo,
                            const QString& prefissoLazio, int inizio, const QString& prefissoCampania,
                            const QString& suffissoLazio, const QString& dato = {});
// The words a studio reads for a key of the field table ("SOGGETTI_CODFIS" is "Codice
// fiscale"); the key itself when it has none.
QString DatoCampo(const QString& chiave);
// A multi-line text over `numeroCampi` single-line fields of `lunghezza` characters;
// titoli[f] lists the family's field titles, first field first. Emilia-Romagna
// never gets a title. Lines that find no field are recorded as cut, under `dato`: every
// form spreads the practice's object this way.
void DistribuisciTestoSuCampi(Campi& tabella, int numeroCampi, int lunghezza, const QString& prefissoCampo,
                              const std::array<QStringList, NumeroFamiglie>& titoli, const QString& testo,
                              const QString& dato = QStringLiteral("Oggetto della pratica"));
// Splits "Via Roma 12" into street type "Via", street "Roma", number "12"; an
// address it cannot split stays whole in `via`. `numero` and `tipo` come in empty.
void DividiIndirizzo(QString& via, QString& numero, QString& tipo);

}  // namespace permits
