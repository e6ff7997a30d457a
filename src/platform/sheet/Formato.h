#pragma once
// How a spreadsheet cell looks: number format, font, colours, borders and
// alignment. Used both to write workbooks and to read back what one holds.
// Number formats are the spreadsheet's built-in ones by number (0 general,
// 1 "0", 2 "0.00", 3 "#,##0", 4 "#,##0.00", 7 the currency format with two
// decimals, 14 the short date ...) or a format text of one's own.

#include <QColor>
#include <QString>

namespace sheet {

// In the order the workbook format numbers them.
enum class StileBordo {
  Nessuno = 0,
  Sottile,
  Medio,
  Tratteggiato,
  Punteggiato,
  Spesso,
  Doppio,
  Capello,
  MedioTratteggiato,
  TrattoPunto,
  MedioTrattoPunto,
  TrattoPuntoPunto,
  MedioTrattoPuntoPunto,
  TrattoPuntoObliquo,
};

enum class AllineamentoOrizzontale { Generale = 0, Sinistra, Centro, Destra };
enum class AllineamentoVerticale { Basso = 0, Alto, Centro };

struct FormatoCella {
  int formatoNumerico = 0;   // built-in number; ignored when `codiceFormato` is set
  QString codiceFormato;     // a format text of one's own ("#,#0.0")
  QString font;              // empty: the workbook's default
  double dimensione = 0;     // points; 0: the workbook's default
  bool grassetto = false;
  bool corsivo = false;
  bool sottolineato = false;
  bool barrato = false;
  QColor coloreFont;         // invalid: automatic
  QColor sfondo;             // invalid: no fill
  StileBordo bordoAlto = StileBordo::Nessuno;
  StileBordo bordoBasso = StileBordo::Nessuno;
  StileBordo bordoSinistro = StileBordo::Nessuno;
  StileBordo bordoDestro = StileBordo::Nessuno;
  AllineamentoOrizzontale orizzontale = AllineamentoOrizzontale::Generale;
  AllineamentoVerticale verticale = AllineamentoVerticale::Basso;
  bool aCapo = false;  // word wrap

  bool operator==(const FormatoCella&) const = default;
  // The built-in format text of a number (the ones the workbook files fix), empty when unknown.
  static QString codiceIncorporato(int numero);
};

}  // namespace sheet
