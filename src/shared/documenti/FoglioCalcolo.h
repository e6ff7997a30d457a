#pragma once
// Writing one formatted cell of a workbook the way the list and register
// prints fill their spreadsheets: number format by code, font, colours
// (Windows colour values, red in the low byte), borders, merged blocks, word
// wrap and formulas; the column counter moves on by one cell.

#include "platform/sheet/LibroXlsx.h"

#include <QString>

namespace shared {

enum StileFont : unsigned {
  FontNormale = 0,
  FontGrassetto = 1,
  FontCorsivo = 2,
  FontSottolineato = 4,
  FontBarrato = 8,
};

inline constexpr int ColoreNessuno = 0;           // font colour left automatic
inline constexpr int SfondoNessuno = 16777215;    // white: no fill

// Number format codes: 100 "0", 101 "#,#0.0", 102 "#,##0.00", 103 "#,###0.000",
// 104 "#,####0.0000"; any other value is the workbook's built-in format of that
// number (0 general, 1 "0", 2 "0.00", 3 "#,##0", 4 "#,##0.00" ...).
void ScriviCellaFoglio(sheet::LibroXlsx& foglio, int indiceFoglio, const QString& testo, int riga, int& colonna,
                       sheet::AllineamentoOrizzontale allineamento, int coloreFont, double dimensioneFont,
                       unsigned stileFont, int coloreSfondo, int codiceFormato, sheet::StileBordo bordoAlto,
                       sheet::StileBordo bordoBasso, sheet::StileBordo bordoSinistro, sheet::StileBordo bordoDestro,
                       bool unisci, int colonneUnite, int righeUnite, sheet::StileBordo bordoUnione, bool aCapo,
                       bool formula);

// What a text written into a cell becomes: a number when it reads as one the
// Italian way ("1234,5", "1.234,50", "-3"), a date for "gg/mm/aaaa", else the
// text itself. Codes with a leading zero ("01234567890") stay texts.
QVariant ValoreCellaDaTesto(const QString& testo);

}  // namespace shared
