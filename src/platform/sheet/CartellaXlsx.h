#pragma once
// An existing .xlsx workbook opened to be read or filled in place: the cells,
// formats, merges and row heights of its sheets are read from the workbook's
// own parts (sheet XML, shared strings, styles), edited there and saved back,
// so styles, column widths, pictures and everything else not touched stay as
// the template has them. Rows and columns count from 0; cell operations work
// on the current sheet (the first, unless another is chosen).
//
// Edits move cells, their row heights and the merged blocks; formulas,
// conditional formats and pictures already in the sheet keep their
// references (templates put their markers in plain cells).

#include "platform/sheet/Formato.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace sheet {

class CartellaXlsx {
 public:
  CartellaXlsx();
  ~CartellaXlsx();
  CartellaXlsx(const CartellaXlsx&) = delete;
  CartellaXlsx& operator=(const CartellaXlsx&) = delete;

  // False, with the reason, when the file is no readable workbook.
  bool apri(const QString& file, QString* errore = nullptr);
  bool salva(const QString& file, QString* errore = nullptr);

  int numeroFogli() const;
  QString nomeFoglio(int indice) const;
  bool setFoglioCorrente(int indice);

  // The used area: the last row and column holding a cell, -1 when empty.
  int ultimaRiga() const;
  int ultimaColonna() const;

  // A text cell gives its string, a number a double, a boolean a bool; empty: null.
  QVariant valore(int riga, int colonna) const;
  bool formula(int riga, int colonna) const;
  QString testoFormula(int riga, int colonna) const;  // without the leading "="
  // The cell as text: strings as they are, numbers in the shortest Italian form ("1234,5").
  QString testo(int riga, int colonna) const;
  FormatoCella formato(int riga, int colonna) const;
  QVector<QRect> unioni() const;  // x = column, y = row
  double altezzaRiga(int riga) const;  // points; 0 when the row keeps the default
  int numeroImmagini() const;          // pictures anchored on the current sheet

  // Edits of the current sheet; a cell keeps its style.
  void setTesto(int riga, int colonna, const QString& testo);
  void setNumero(int riga, int colonna, double numero);
  void svuota(int riga, int colonna);
  void setFormatoNumerico(int riga, int colonna, int formatoIncorporato);
  void copiaCella(int riga, int colonna, int rigaDestinazione, int colonnaDestinazione);  // value and style
  void inserisciRighe(int dopoRiga, int quante);  // the rows below `dopoRiga` move down
  void eliminaRiga(int riga);                      // the rows below move up
  void setAltezzaRiga(int riga, double punti);
  // A picture floating over the cells from (riga1, colonna1) to (riga2,
  // colonna2), framed by a grey rounded rectangle (half transparent, 1 pt) on
  // a light gradient. `jpeg` holds the picture's JPEG bytes.
  bool aggiungiImmagine(int riga1, int colonna1, int riga2, int colonna2, const QByteArray& jpeg,
                        QString* errore = nullptr);

  // "A1" for (0, 0).
  static QString riferimento(int riga, int colonna);
  static bool leggiRiferimento(const QString& rif, int* riga, int* colonna);

 private:
  struct Dati;
  std::unique_ptr<Dati> d;
};

}  // namespace sheet
