/*
 * Sheets, cells, merged blocks and sizes are only collected in memory; nothing reaches the disk
 * until the save walks them and hands them to libxlsxwriter. The walk goes sheet by sheet: sizes
 * first, then merged blocks, then cells, since a later write to a cell replaces what the merge put
 * there. Equal cell formats share one workbook format through a cache that lives as long as one
 * save. The workbook is built under a temporary name beside the target and takes the real name
 * only after the library has closed it without error.
 */
#include "platform/sheet/LibroXlsx.h"

#include "platform/file/FileSicuro.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QFileInfo>
#include <QHash>
#include <xlsxwriter.h>

namespace sheet {

QString FormatoCella::codiceIncorporato(int numero) {
  static const QHash<int, QString> codici{
      {0, QStringLiteral("General")},      {1, QStringLiteral("0")},          {2, QStringLiteral("0.00")},
      {3, QStringLiteral("#,##0")},        {4, QStringLiteral("#,##0.00")},   {9, QStringLiteral("0%")},
      {10, QStringLiteral("0.00%")},       {11, QStringLiteral("0.00E+00")},  {12, QStringLiteral("# ?/?")},
      {13, QStringLiteral("# ?\?/?\?")},     {14, QStringLiteral("mm-dd-yy")},  {15, QStringLiteral("d-mmm-yy")},
      {16, QStringLiteral("d-mmm")},       {17, QStringLiteral("mmm-yy")},    {18, QStringLiteral("h:mm AM/PM")},
      {19, QStringLiteral("h:mm:ss AM/PM")}, {20, QStringLiteral("h:mm")},    {21, QStringLiteral("h:mm:ss")},
      {22, QStringLiteral("m/d/yy h:mm")}, {37, QStringLiteral("#,##0 ;(#,##0)")},
      {38, QStringLiteral("#,##0 ;[Red](#,##0)")}, {39, QStringLiteral("#,##0.00;(#,##0.00)")},
      {40, QStringLiteral("#,##0.00;[Red](#,##0.00)")}, {45, QStringLiteral("mm:ss")},
      {46, QStringLiteral("[h]:mm:ss")},   {47, QStringLiteral("mmss.0")},    {48, QStringLiteral("##0.0E+0")},
      {49, QStringLiteral("@")},
  };
  return codici.value(numero);
}

// Asking for a cell creates it, and a created cell is written at save even if left empty; use
// trova to look without creating. The reference stays good while other cells are added, because
// std::map does not move its nodes.
Cella& Foglio::cella(int riga, int colonna) { return m_celle[{riga, colonna}]; }

const Cella* Foglio::trova(int riga, int colonna) const {
  auto it = m_celle.find({riga, colonna});
  return it == m_celle.end() ? nullptr : &it->second;
}

void Foglio::unisci(int riga1, int colonna1, int riga2, int colonna2) {
  // QRect's corners are both inside the block, with columns as x and rows as y: unisci(2, 1, 2, 3)
  // gives left 1, right 3, top and bottom 2, so width 3 and height 1.
  const QRect r = QRect(QPoint(colonna1, riga1), QPoint(colonna2, riga2)).normalized();
  if (r.width() == 1 && r.height() == 1) return;  // a single cell is no merge
  // A block overlapping an earlier one replaces it, as merging over a merge does.
  m_unioni.erase(std::remove_if(m_unioni.begin(), m_unioni.end(), [&](const QRect& u) { return u.intersects(r); }),
                 m_unioni.end());
  // Whatever overlapped r is gone by now, so the blocks in the list stay disjoint. Excel treats a
  // sheet with overlapping merges as damaged.
  m_unioni.append(r);
}

LibroXlsx::LibroXlsx() = default;

// Read only at save, so it also applies to cells filled in before the call.
void LibroXlsx::setFontPredefinito(const QString& font, double punti) {
  m_font = font;
  m_punti = punti;
}

int LibroXlsx::aggiungiFoglio(const QString& nome) {
  m_fogli.append(Foglio(nome));
  return int(m_fogli.size()) - 1;
}

// Index 2 in an empty workbook adds three unnamed sheets. The index must not be negative. The
// reference points into the vector, so adding another sheet can invalidate it.
Foglio& LibroXlsx::foglio(int indice) {
  while (m_fogli.size() <= indice) aggiungiFoglio();
  return m_fogli[indice];
}

namespace {

// Packs the colour as 0xRRGGBB and drops alpha: red 255, green 128, blue 0 gives 0xFF8000.
lxw_color_t colore(const QColor& c) { return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue()); }

// Hands out one workbook format for each distinct FormatoCella. The formats are freed with the
// workbook, so no pointer from here may be used after workbook_close.
class Formati {
 public:
  Formati(lxw_workbook* wb, QString font, double punti) : m_wb(wb), m_font(std::move(font)), m_punti(punti) {}

  // The search is linear because FormatoCella offers equality but neither order nor hash; its cost
  // grows with the number of different formats, not of cells. The key is the format as asked for,
  // before defaults: an empty font and the default font named outright make two entries.
  lxw_format* per(const FormatoCella& f) {
    for (const auto& [chiave, formato] : m_cache)
      if (chiave == f) return formato;
    lxw_format* x = workbook_add_format(m_wb);
    const QByteArray nome = (f.font.isEmpty() ? m_font : f.font).toUtf8();
    format_set_font_name(x, nome.constData());
    format_set_font_size(x, f.dimensione > 0 ? f.dimensione : m_punti);
    if (f.grassetto) format_set_bold(x);
    if (f.corsivo) format_set_italic(x);
    if (f.sottolineato) format_set_underline(x, LXW_UNDERLINE_SINGLE);
    if (f.barrato) format_set_font_strikeout(x);
    if (f.coloreFont.isValid()) format_set_font_color(x, colore(f.coloreFont));
    if (f.sfondo.isValid()) {
      format_set_pattern(x, LXW_PATTERN_SOLID);
      // In a solid pattern the visible colour is the foreground one, so the cell's background goes
      // there.
      format_set_fg_color(x, colore(f.sfondo));
    }
    // A format text wins over the number. Number 0 needs no call, being the General format a new
    // one starts with, and the upper bound keeps the cast to uint8_t from wrapping.
    if (!f.codiceFormato.isEmpty()) {
      const QByteArray codice = f.codiceFormato.toUtf8();
      format_set_num_format(x, codice.constData());
    } else if (f.formatoNumerico > 0 && f.formatoNumerico < 256) {
      format_set_num_format_index(x, uint8_t(f.formatoNumerico));
    }
    // The casts rely on StileBordo having the same numbers as the library's border constants, for
    // example Doppio = 6 = LXW_BORDER_DOUBLE. Reordering the enumerators would change the lines
    // drawn.
    format_set_top(x, uint8_t(f.bordoAlto));
    format_set_bottom(x, uint8_t(f.bordoBasso));
    format_set_left(x, uint8_t(f.bordoSinistro));
    format_set_right(x, uint8_t(f.bordoDestro));
    switch (f.orizzontale) {
      case AllineamentoOrizzontale::Sinistra: format_set_align(x, LXW_ALIGN_LEFT); break;
      case AllineamentoOrizzontale::Centro: format_set_align(x, LXW_ALIGN_CENTER); break;
      case AllineamentoOrizzontale::Destra: format_set_align(x, LXW_ALIGN_RIGHT); break;
      case AllineamentoOrizzontale::Generale: break;
    }
    // The library keeps horizontal and vertical alignment apart, so this call does not undo the
    // one above. Basso needs none, as bottom is the default.
    switch (f.verticale) {
      case AllineamentoVerticale::Alto: format_set_align(x, LXW_ALIGN_VERTICAL_TOP); break;
      case AllineamentoVerticale::Centro: format_set_align(x, LXW_ALIGN_VERTICAL_CENTER); break;
      case AllineamentoVerticale::Basso: break;
    }
    if (f.aCapo) format_set_text_wrap(x);
    m_cache.emplace_back(f, x);
    return x;
  }

 private:
  lxw_workbook* m_wb;
  QString m_font;
  double m_punti;
  std::vector<std::pair<FormatoCella, lxw_format*>> m_cache;  // owned by the workbook
};

lxw_error scriviCella(lxw_worksheet* ws, int r, int c, const Cella& cella, lxw_format* f) {
  const QVariant& v = cella.valore;
  // Tested before the formula flag, so a formula cell without a value is written blank. Writing a
  // blank with its format is what keeps borders and fill on empty cells.
  if (v.isNull() || !v.isValid()) return worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f);
  if (cella.formula) {
    const QByteArray t = v.toString().toUtf8();
    return worksheet_write_formula(ws, lxw_row_t(r), lxw_col_t(c), t.constData(), f);
  }
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      // Workbook numbers are doubles: integers beyond 2^53 lose their last digits.
      return worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v.toDouble(), f);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
      // A plain date takes the start of its day. Fractions of a second are dropped, so
      // 10:15:30.750 becomes 10:15:30. The workbook stores a serial number, which shows as a date
      // only if the cell's format is a date one, such as 14.
      const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
      lxw_datetime x{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                     double(dt.time().second())};
      return worksheet_write_datetime(ws, lxw_row_t(r), lxw_col_t(c), &x, f);
    }
    // Types not listed above are written as their text, so a bool becomes "true" or "false". Empty
    // text turns into a blank cell.
    default: {
      const QByteArray t = v.toString().toUtf8();
      if (t.isEmpty()) return worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f);
      return worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), t.constData(), f);
    }
  }
}

}  // namespace

bool LibroXlsx::salva(const QString& file, QString* errore) const {
  // Written beside the target under a new name of its own, then moved over it, so a
  // failure never leaves half a workbook under the real name and no link planted
  // at a predictable name is written through.
  if (scrittura::CollegamentoSimbolico(file)) {
    if (errore) *errore = QStringLiteral("Il file %1 è un collegamento simbolico: non viene scritto.").arg(file);
    return false;
  }
  // Same folder as the target, so the final rename stays on one file system. Saving conto.xlsx
  // reserves a name like .conto.xlsx.AbCdEf.
  QTemporaryFile riserva(QFileInfo(file).absolutePath() + QStringLiteral("/.") + QFileInfo(file).fileName() + QStringLiteral(".XXXXXX"));
  // The object only reserves the name; its destructor must leave the file alone.
  riserva.setAutoRemove(false);
  if (!riserva.open()) {
    if (errore) *errore = QStringLiteral("Impossibile creare il foglio di calcolo %1").arg(file);
    return false;
  }
  // The XXXXXX is filled in by open(), so the name can be read only after it. The handle is then
  // closed because the library opens the path itself.
  const QString parziale = riserva.fileName();
  riserva.close();
  const QByteArray percorso = QFile::encodeName(parziale);
  // Zeroed options leave constant_memory off. That mode wants rows in order, while merged blocks
  // here are written ahead of the cells.
  lxw_workbook_options opzioni{};
  const QByteArray temp = QFile::encodeName(QDir::tempPath());
  opzioni.tmpdir = const_cast<char*>(temp.constData());
  lxw_workbook* wb = workbook_new_opt(percorso.constData(), &opzioni);
  if (!wb) {
    if (errore) *errore = QStringLiteral("Impossibile creare il foglio di calcolo %1").arg(file);
    return false;
  }
  Formati formati(wb, m_font, m_punti);
  // A workbook file needs at least one sheet, so an empty book is saved with one unnamed sheet.
  const QVector<Foglio> fogli = m_fogli.isEmpty() ? QVector<Foglio>{Foglio()} : m_fogli;
  for (const Foglio& f : fogli) {
    const QByteArray nome = f.nome().toUtf8();
    // With a null name the library numbers the sheet itself (Sheet1, Sheet2). It returns null for
    // a name it refuses: longer than 31 characters, already used, or holding one of []:*?/\.
    lxw_worksheet* ws = workbook_add_worksheet(wb, f.nome().isEmpty() ? nullptr : nome.constData());
    if (!ws) {
      // Closing is what frees the workbook, but it also writes the file, so the removal has to
      // come after it.
      workbook_close(wb);
      QFile::remove(parziale);
      if (errore) *errore = QStringLiteral("Nome di foglio non valido: %1").arg(f.nome());
      return false;
    }
    for (const auto& [c, w] : f.larghezze()) worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), w, nullptr);
    for (const auto& [r, h] : f.altezze()) worksheet_set_row(ws, lxw_row_t(r), h, nullptr);
    // Merged blocks first: their first cell is then written over the merge with its own value.
    for (const QRect& u : f.unioni()) {
      // The whole block takes the format of its top left cell, or a plain one if that cell was
      // never created. QRect's bottom() and right() are the last row and column inside, as the
      // library expects.
      const Cella* primo = f.trova(u.top(), u.left());
      worksheet_merge_range(ws, lxw_row_t(u.top()), lxw_col_t(u.left()), lxw_row_t(u.bottom()),
                            lxw_col_t(u.right()), "", formati.per(primo ? primo->formato : FormatoCella{}));
    }
    for (const auto& [rc, cella] : f.celle()) scriviCella(ws, rc.first, rc.second, cella, formati.per(cella.formato));
  }
  // The file is assembled and written here, so disk errors show up at this point. The workbook and
  // its formats are freed even when an error is returned.
  const lxw_error e = workbook_close(wb);
  if (e != LXW_NO_ERROR) {
    QFile::remove(parziale);
    if (errore)
      *errore = QStringLiteral("Impossibile scrivere il foglio di calcolo %1: %2").arg(file, QString::fromUtf8(lxw_strerror(e)));
    return false;
  }
  // The link test is repeated because the target may have changed while the workbook was being
  // written. The old file is removed first since QFile::rename does not replace an existing one.
  if (scrittura::CollegamentoSimbolico(file) || (QFileInfo::exists(file) && !QFile::remove(file))) {
    QFile::remove(parziale);
    if (errore) *errore = QStringLiteral("Il file %1 è in uso e non può essere sostituito").arg(file);
    return false;
  }
  if (!QFile::rename(parziale, file)) {
    QFile::remove(parziale);
    if (errore) *errore = QStringLiteral("Impossibile scrivere il foglio di calcolo %1").arg(file);
    return false;
  }
  return true;
}

}  // namespace sheet
