/*
 * Fills spreadsheet cells from text, with their formatting. ScriviCellaFoglio merges if asked,
 * sets the format, stores a formula or the value that ValoreCellaDaTesto recognises, then draws
 * the merge's borders and moves the caller's column on, so consecutive calls fill a row from left
 * to right.
 */
#include "shared/documenti/FoglioCalcolo.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace shared {

namespace {

// Red is in the lowest byte, the reverse of the usual RRGGBB notation: 0x336699 gives red 0x99,
// green 0x66 and blue 0x33.
QColor daColorRef(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Codes 100 to 104 are this program's own; other codes pass through as the format number. 101, 103
// and 104 set a format string and leave formatoNumerico untouched.
void formatoNumerico(sheet::FormatoCella& f, int codice) {
  switch (codice) {
    case 100: f.formatoNumerico = 1; break;
    case 101: f.codiceFormato = QStringLiteral("#,#0.0"); break;
    case 102: f.formatoNumerico = 4; break;
    case 103: f.codiceFormato = QStringLiteral("#,###0.000"); break;
    case 104: f.codiceFormato = QStringLiteral("#,####0.0000"); break;
    default: f.formatoNumerico = codice; break;
  }
}

void tuttiIBordi(sheet::FormatoCella& f, sheet::StileBordo s) {
  f.bordoAlto = f.bordoBasso = f.bordoSinistro = f.bordoDestro = s;
}

}  // namespace

QVariant ValoreCellaDaTesto(const QString& testo) {
  // Points are accepted only between groups of three digits: "1.234,50" is 1234.5 and "1.234" is
  // 1234, while "12.34" stays text.
  static const QRegularExpression numero(QStringLiteral("^-?(\\d+|\\d{1,3}(\\.\\d{3})+)(,\\d+)?$"));
  static const QRegularExpression data(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  const QString t = testo.trimmed();
  if (numero.match(t).hasMatch()) {
    // The sign is removed first so that "-012" is recognised as a code too. "0" and "0,5" remain
    // numbers.
    const QString cifre = t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
    // A code such as a VAT number would lose its leading zeros as a number.
    if (!(cifre.size() > 1 && cifre.startsWith(QLatin1Char('0')) && cifre.at(1) != QLatin1Char(','))) {
      bool ok = false;
      // The Italian locale is fixed, so point and comma keep their roles whatever the machine's
      // settings.
      const double v = QLocale(QLocale::Italian, QLocale::Italy).toDouble(t, &ok);
      if (ok) return v;
    }
  }
  if (const auto m = data.match(t); m.hasMatch()) {
    // The groups are day, month and year. An impossible date such as 31/02/2024 fails isValid and
    // falls through to text.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (d.isValid()) return d;
  }
  // The original text is returned, with the surrounding spaces that only the matching ignored.
  return testo;
}

void ScriviCellaFoglio(sheet::LibroXlsx& foglio, int indiceFoglio, const QString& testo, int riga, int& colonna,
                       sheet::AllineamentoOrizzontale allineamento, int coloreFont, double dimensioneFont,
                       unsigned stileFont, int coloreSfondo, int codiceFormato, sheet::StileBordo bordoAlto,
                       sheet::StileBordo bordoBasso, sheet::StileBordo bordoSinistro, sheet::StileBordo bordoDestro,
                       bool unisci, int colonneUnite, int righeUnite, sheet::StileBordo bordoUnione, bool aCapo,
                       bool formula) {
  sheet::Foglio& f = foglio.foglio(indiceFoglio);
  const int c = colonna, r = riga;
  if (unisci) {
    // The two counts are extra cells beyond the first: row 2, column 3 with colonneUnite 2 and
    // righeUnite 1 merges rows 2 to 3 and columns 3 to 5.
    f.unisci(r, c, r + righeUnite, c + colonneUnite);
    for (int i = c; i <= c + colonneUnite; ++i) f.cella(r, i);
    for (int j = r; j <= r + righeUnite; ++j) f.cella(j, c);
  }
  sheet::Cella& cella = f.cella(r, c);
  sheet::FormatoCella& x = cella.formato;
  formatoNumerico(x, codiceFormato);
  x.grassetto = stileFont & FontGrassetto;
  x.corsivo = stileFont & FontCorsivo;
  x.sottolineato = stileFont & FontSottolineato;
  x.barrato = stileFont & FontBarrato;
  x.dimensione = dimensioneFont;
  // The two "none" values leave the colour the cell already has; they do not reset it.
  if (coloreFont != ColoreNessuno) x.coloreFont = daColorRef(coloreFont);
  if (coloreSfondo != SfondoNessuno) x.sfondo = daColorRef(coloreSfondo);
  // Single borders apply only to unmerged cells, and Nessuno keeps an existing line. A merged area
  // takes bordoUnione instead.
  if (!unisci) {
    if (bordoAlto != sheet::StileBordo::Nessuno) x.bordoAlto = bordoAlto;
    if (bordoBasso != sheet::StileBordo::Nessuno) x.bordoBasso = bordoBasso;
    if (bordoSinistro != sheet::StileBordo::Nessuno) x.bordoSinistro = bordoSinistro;
    if (bordoDestro != sheet::StileBordo::Nessuno) x.bordoDestro = bordoDestro;
  }
  x.orizzontale = allineamento;
  x.verticale = sheet::AllineamentoVerticale::Centro;
  x.aCapo = aCapo;
  // Both the flag and the leading "=" are needed. Without the flag, "=A1" is stored as plain text.
  if (formula && testo.startsWith(QLatin1Char('='))) {
    cella.valore = testo;
    cella.formula = true;
  } else {
    cella.formula = false;
    cella.valore = ValoreCellaDaTesto(testo);
    // A date in a general cell would show as a day number.
    if (cella.valore.typeId() == QMetaType::QDate && x.formatoNumerico == 0 && x.codiceFormato.isEmpty())
      x.codiceFormato = QStringLiteral("dd/mm/yyyy");
  }
  if (unisci && bordoUnione != sheet::StileBordo::Nessuno) {
    for (int i = c; i <= c + colonneUnite; ++i) tuttiIBordi(f.cella(r, i).formato, bordoUnione);
    for (int j = r; j <= r + righeUnite; ++j) tuttiIBordi(f.cella(j, c).formato, bordoUnione);
  }
  // The column advances by one whatever the merge's width: after a merge over columns 3 to 5 it is
  // 4.
  ++colonna;
}

}  // namespace shared
