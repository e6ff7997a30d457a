/*
 * Finds the focused editor or grid, fills and sizes string grids from tab-separated texts, fits
 * header sections to their titles and exports a grid to a workbook. The list from colonneVisibili
 * sets both the sheet's column order and the positions ColonneDecimaliGriglia reports, so the two
 * must keep using it together. The file and folder questions share one static state: while it is
 * active, queued names answer in place of the dialogs. Two registered functions, also held in
 * statics, reformat and open the exported file.
 */
#include "shared/griglie/Griglie.h"

#include "platform/sheet/LibroXlsx.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QQueue>
#include <QStyle>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QUrl>

namespace shared {

namespace {

bool eEditor(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QCheckBox*>(w);
}

// Editors made of an inner editor: the inner part stands for its owner.
bool eEditoreComposto(const QWidget* w) {
  return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}

// "a\r\nb\r\n" gives two lines, "a" and "b". Only one empty line at the end is dropped, so "a\n\n"
// gives "a" and an empty line.
QStringList righeTesto(const QString& testo) {
  // Lines as a string list reads them: CR LF or LF, no empty last line.
  QString t = testo;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList r = t.split(QLatin1Char('\n'));
  if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
  return r;
}

// A width field: a number the Italian or the plain way, taken whole.
bool larghezza(const QString& campo, int* px) {
  // The Italian reading goes first, so "1.200" is 1200 and not 1; the plain reading gets only what
  // the Italian one refuses. "120,5" rounds to 121. On failure *px is left untouched, and the
  // callers then keep the column's present width.
  bool ok = false;
  double v = QLocale(QLocale::Italian, QLocale::Italy).toDouble(campo.trimmed(), &ok);
  if (!ok) v = campo.trimmed().toDouble(&ok);
  if (ok) *px = int(std::lround(v));
  return ok;
}

int righeFisse(const QTableView* g) {
  const QVariant v = g->property("righeFisse");
  return v.isValid() ? v.toInt() : 1;
}

// Grows or shrinks the model at its end, so the cells that remain keep their contents. Callers
// that want new contents must write them over the old ones.
void dimensiona(QAbstractItemModel* m, int righe, int colonne) {
  if (m->columnCount() < colonne) m->insertColumns(m->columnCount(), colonne - m->columnCount());
  if (m->columnCount() > colonne) m->removeColumns(colonne, m->columnCount() - colonne);
  if (m->rowCount() < righe) m->insertRows(m->rowCount(), righe - m->rowCount());
  if (m->rowCount() > righe) m->removeRows(righe, m->rowCount() - righe);
}

// The function-local static is built at first use, so a registration works however early it runs.
// An empty function means nothing is registered, and callers test for that before calling.
FormattaExcelFn& formattaExcel() {
  static FormattaExcelFn fn;
  return fn;
}

ApriFileFn& apriFile() {
  static ApriFileFn fn;
  return fn;
}

// The state behind RisponditoreSalvataggio, shared by the save, open and folder questions. Names
// are taken in the order queued, whichever question comes next, so a test must queue them in the
// order the questions are asked. The proposal and filter are those of the latest question.
struct StatoRisponditore {
  bool attivo = false;
  QQueue<QString> nomi;
  QString proposta;
  QString filtro;
};
StatoRisponditore& risponditore() {
  static StatoRisponditore s;
  return s;
}

QString chiediFileSalvataggio(QWidget* genitore, const QString& proposta, const QString& filtro) {
  StatoRisponditore& r = risponditore();
  if (r.attivo) {
    r.proposta = proposta;
    r.filtro = filtro;
    // An empty result means Cancel, as it does from the real dialog.
    return r.nomi.isEmpty() ? QString() : r.nomi.dequeue();
  }
  return QFileDialog::getSaveFileName(genitore, QString(), proposta, filtro);
}

bool colonnaDecimale(const QAbstractItemModel* m, int colonna) {
  const QString tipo = m->headerData(colonna, Qt::Horizontal, RuoloTipoCampo).toString();
  return tipo == QLatin1String("$") || tipo == QLatin1String("#");
}

// The shown columns in their on-screen order.
QList<int> colonneVisibili(QAbstractItemView* g) {
  QList<int> r;
  const QAbstractItemModel* m = g->model();
  if (!m) return r;
  const auto* tabella = qobject_cast<QTableView*>(g);
  const QHeaderView* h = tabella ? tabella->horizontalHeader() : nullptr;
  for (int v = 0; v < m->columnCount(); ++v) {
    // Goes through on-screen positions and turns each into the model's column, so columns the user
    // has moved come out where they are seen. Only a table view has its header consulted; other
    // views give the model's columns in order, without leaving out hidden ones.
    const int logica = h ? h->logicalIndex(v) : v;
    if (h && h->isSectionHidden(logica)) continue;
    r << logica;
  }
  return r;
}

}  // namespace

QWidget* EditorAttivo() {
  QWidget* w = QApplication::focusWidget();
  if (!w || !eEditor(w)) return nullptr;
  QWidget* p = w->parentWidget();
  // A line edit inside a combo or spin box yields that box. An editor that is itself composite is
  // returned as it is, even when its parent is composite too.
  if (p && eEditoreComposto(p) && !eEditoreComposto(w)) return p;
  return w;
}

QString TestoRigheSelezionate(const QAbstractItemView* vista) {
  const QAbstractItemModel* m = vista ? vista->model() : nullptr;
  if (!m) return {};
  // Three sources in turn: rows selected whole, then rows with at least one selected cell, then
  // the current row. Column 0 stands for the row, so several selected cells of one row give a
  // single line.
  QModelIndexList righe = vista->selectionModel() ? vista->selectionModel()->selectedRows() : QModelIndexList{};
  if (righe.isEmpty() && vista->selectionModel())
    for (const QModelIndex& i : vista->selectionModel()->selectedIndexes())
      if (!righe.contains(i.siblingAtColumn(0))) righe.append(i.siblingAtColumn(0));
  if (righe.isEmpty() && vista->currentIndex().isValid()) righe.append(vista->currentIndex().siblingAtColumn(0));
  // The selection model lists rows in no promised order, so they are sorted by vertical position
  // to read as on screen.
  std::sort(righe.begin(), righe.end(), [vista](const QModelIndex& a, const QModelIndex& b) {
    return vista->visualRect(a).top() < vista->visualRect(b).top();
  });
  const auto* tabella = qobject_cast<const QTableView*>(vista);
  const auto* albero = qobject_cast<const QTreeView*>(vista);
  QStringList linee;
  for (const QModelIndex& r : std::as_const(righe)) {
    QStringList celle;
    // Columns follow the model's order here, not the on-screen order the export uses. The count is
    // asked of the row's parent because in a tree each level can have its own.
    for (int c = 0; c < m->columnCount(r.parent()); ++c) {
      if ((tabella && tabella->isColumnHidden(c)) || (albero && albero->isColumnHidden(c))) continue;
      celle << r.siblingAtColumn(c).data(Qt::DisplayRole).toString();
    }
    linee << celle.join(QLatin1Char('\t'));
  }
  return linee.join(QLatin1Char('\n'));
}

bool AppuntiEditorAttivo(int comando) {
  QWidget* e = EditorAttivo();
  // A combo that is not editable has no line edit: the pointer becomes null, the casts below fail
  // and the answer is false. A spin or date box also gives false, since EditorAttivo returns the
  // box and not its inner line.
  if (auto* c = qobject_cast<QComboBox*>(e)) e = c->lineEdit();
  const auto esegui = [comando](auto* editor) {
    // Values other than 1 and 2 paste, so the caller must pass only the three commands.
    comando == 1 ? editor->cut() : comando == 2 ? editor->copy() : editor->paste();
    return true;
  };
  if (auto* l = qobject_cast<QLineEdit*>(e)) return esegui(l);
  if (auto* p = qobject_cast<QPlainTextEdit*>(e)) return esegui(p);
  if (auto* t = qobject_cast<QTextEdit*>(e)) return esegui(t);
  return false;
}

bool VerificaFocusGriglia(QAbstractItemView* griglia) {
  QWidget* w = QApplication::focusWidget();
  if (!w) return false;
  QAbstractItemView* trovata = qobject_cast<QAbstractItemView*>(w);
  if (!trovata) {
    // An editor open in a cell lives in the grid's viewport.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
      QWidget* sopra = p->parentWidget();
      // Only a widget below the viewport counts: one placed elsewhere in the grid, such as in its
      // header, is not a cell editor. The walk goes outwards and stops at the innermost grid.
      if (auto* v = qobject_cast<QAbstractItemView*>(sopra); v && v->viewport() == p) {
        trovata = v;
        break;
      }
    }
  }
  return trovata && (!griglia || trovata == griglia);
}

int IndiceFormFiglio(QWidget* controllo) {
  if (!controllo) return -1;
  int i = 0;
  for (QObject* o : controllo->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // Layouts and other children that are not widgets do not advance the index, so it cannot be
    // used directly on children().
    if (!w) continue;
    if (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w) || w->property("form").toBool()) return i;
    ++i;
  }
  return -1;
}

void RaccogliControlli(QWidget* controllo, QList<QWidget*>& controlli) {
  if (!controllo) return;
  for (QObject* o : controllo->children())
    if (auto* w = qobject_cast<QWidget*>(o)) {
      controlli.append(w);
      RaccogliControlli(w, controlli);
    }
}

Visibilita VisibilitaDaBooleano(bool visibile) { return visibile ? Visibilita::Sempre : Visibilita::Mai; }

void ImpostaColonneGriglia(QTableView* griglia, const QString& layout) {
  if (!griglia || !griglia->model()) return;
  QAbstractItemModel* m = griglia->model();
  const QStringList righe = layout.isEmpty() ? QStringList() : righeTesto(layout);
  // The rows stay as many as they were, and an empty layout still leaves one column. Each line of
  // the layout is one column: its third field goes to row 0, its second to row 1 and its fourth is
  // the width. Fields or rows that are absent are passed over.
  dimensiona(m, m->rowCount(), std::max<int>(1, int(righe.size())));
  for (int c = 0; c < righe.size(); ++c) {
    const QStringList campi = righe[c].split(QLatin1Char('\t'));
    if (campi.size() >= 3 && m->rowCount() > 0) m->setData(m->index(0, c), campi[2]);
    if (campi.size() >= 2 && m->rowCount() > 1) m->setData(m->index(1, c), campi[1]);
    int px = 0;
    if (campi.size() >= 4 && larghezza(campi[3], &px)) griglia->setColumnWidth(c, px);
  }
}

void CaricaGrigliaDaTesto(QTableView* griglia, const QString& colonne, const QString& righe, int& colonnaChiave) {
  // Set before the early return, so the caller gets a valid key column even without a grid. The
  // number counts from 1: a mark on the third line gives 3, and with several marks the last one
  // wins.
  colonnaChiave = 1;
  if (!griglia || !griglia->model()) return;
  QAbstractItemModel* m = griglia->model();
  const QStringList col = colonne.isEmpty() ? QStringList() : righeTesto(colonne);
  // Without column texts the grid gets 3 columns, and without row texts 4 rows, fixed ones
  // included.
  const int nColonne = col.isEmpty() ? 3 : int(col.size());
  dimensiona(m, m->rowCount(), nColonne);
  for (int c = 0; c < col.size(); ++c) {
    const QStringList campi = col[c].split(QLatin1Char('\t'));
    int px = 0;
    if (campi.size() >= 2 && larghezza(campi[1], &px)) griglia->setColumnWidth(c, px);
    if (campi.size() >= 3 && campi[2] == QLatin1String("1")) colonnaChiave = c + 1;
  }
  const QStringList rig = righe.isEmpty() ? QStringList() : righeTesto(righe);
  const int fisse = righeFisse(griglia);
  dimensiona(m, rig.isEmpty() ? 4 : int(rig.size()) + fisse, nColonne);
  for (int r = 0; r < rig.size(); ++r) {
    // Data starts below the fixed rows: with one fixed row, the first line goes to row 1. Cells
    // beyond the last column are dropped, and cells a short line does not reach keep their
    // contents.
    const int riga = fisse + r;
    if (riga >= m->rowCount()) break;
    const QStringList celle = rig[r].split(QLatin1Char('\t'));
    for (int c = 0; c < celle.size() && c < m->columnCount(); ++c) m->setData(m->index(riga, c), celle[c]);
  }
}

int LarghezzaTitoloColonna(const QHeaderView* h, int sezione) {
  const QAbstractItemModel* m = h ? h->model() : nullptr;
  if (!m) return 0;
  const QString titolo = m->headerData(sezione, h->orientation()).toString();
  // A blank title needs no room, so ColonneLargheComeTitoli leaves its column as it is.
  if (titolo.trimmed().isEmpty()) return 0;
  const QVariant carattere = m->headerData(sezione, h->orientation(), Qt::FontRole);
  // The model may give a title its own font; measuring with the header's would make a bold title
  // come out too narrow.
  const QFontMetrics fm(carattere.isValid() ? carattere.value<QFont>() : h->font());
  int testo = 0;
  for (const QString& riga : titolo.split(QLatin1Char('\n'))) testo = std::max(testo, fm.horizontalAdvance(riga));
  return testo + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
}

void ColonneLargheComeTitoli(QHeaderView* h) {
  if (!h || h->orientation() != Qt::Horizontal || !h->model()) return;
  // The earlier value is put back at the end instead of false, so a call made inside another does
  // not clear the mark while the outer one is still widening.
  const bool prima = h->property("quorlenLarghezzaTitoli").toBool();
  h->setProperty("quorlenLarghezzaTitoli", true);
  // The last shown section takes what is left when the header stretches it.
  int ultima = -1;
  // The last section is sought by on-screen position, since a moved column can be last on screen
  // without being last in the model.
  for (int v = h->count() - 1; v >= 0 && ultima < 0; --v)
    if (!h->isSectionHidden(h->logicalIndex(v))) ultima = h->logicalIndex(v);
  for (int s = 0; s < h->count(); ++s) {
    if (h->isSectionHidden(s)) continue;
    const QHeaderView::ResizeMode modo = h->sectionResizeMode(s);
    if (modo == QHeaderView::Stretch || modo == QHeaderView::ResizeToContents) continue;
    if (h->stretchLastSection() && s == ultima) continue;
    const int serve = LarghezzaTitoloColonna(h, s);
    // Sections only grow: with a title that needs 85 pixels, a width of 60 becomes 85 and one of
    // 120 stays.
    if (h->sectionSize(s) < serve) h->resizeSection(s, serve);
  }
  h->setProperty("quorlenLarghezzaTitoli", prima);
}

void ColonnaPrincipaleAlbero(QTreeView* albero, int principale) {
  QHeaderView* h = albero ? albero->header() : nullptr;
  if (!h) return;
  // Otherwise the last section would stretch as well and share the spare width with the main
  // column. The modes are set on existing sections, so the model must already have its columns
  // when this is called.
  h->setStretchLastSection(false);
  for (int c = 0; c < h->count(); ++c)
    h->setSectionResizeMode(c, c == principale ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

QString ColonneDecimaliGriglia(QAbstractItemView* griglia) {
  if (!griglia || !griglia->model()) return {};
  QString r;
  const QList<int> visibili = colonneVisibili(griglia);
  // Writes the position among the shown columns, not the model's number: with the second of three
  // columns hidden and the third decimal, the result is "1" and a tab. That is also the column's
  // place in the exported sheet.
  for (int i = 0; i < visibili.size(); ++i)
    if (colonnaDecimale(griglia->model(), visibili[i])) r += QString::number(i) + QLatin1Char('\t');
  return r;
}

QString ChiediFileApertura(QWidget* genitore, const QString& titolo, const QString& cartella, const QString& filtro) {
  StatoRisponditore& r = risponditore();
  if (r.attivo) {
    r.proposta = cartella;
    r.filtro = filtro;
    return r.nomi.isEmpty() ? QString() : r.nomi.dequeue();
  }
  return QFileDialog::getOpenFileName(genitore, titolo, cartella, filtro);
}

QString ChiediCartella(QWidget* genitore, const QString& titolo, const QString& iniziale) {
  StatoRisponditore& r = risponditore();
  if (r.attivo) {
    r.proposta = iniziale;
    r.filtro.clear();
    return r.nomi.isEmpty() ? QString() : r.nomi.dequeue();
  }
  // A starting folder that does not exist is replaced by an empty one, which leaves the choice to
  // the dialog.
  return QFileDialog::getExistingDirectory(genitore, titolo, QDir(iniziale).exists() ? iniziale : QString(),
                                           QFileDialog::ShowDirsOnly);
}

void RegistraFormattaExcel(FormattaExcelFn fn) { formattaExcel() = std::move(fn); }
void RegistraApriFileEsportazione(ApriFileFn fn) { apriFile() = std::move(fn); }

void EsportaGrigliaInExcel(QAbstractItemView* griglia) {
  if (!griglia || !griglia->model()) return;
  QAbstractItemModel* m = griglia->model();
  const QString proposta = QDir(TempPath.isEmpty() ? QDir::tempPath() : TempPath).filePath(griglia->toolTip());
  const QString filtro = QStringLiteral("File Microsoft Excel (*.xlsx)");
  // Painting stays off through the dialog and the writing. There is no return before it is turned
  // on again below, and a new early exit must keep it so, or the grid would stay frozen.
  griglia->setUpdatesEnabled(false);
  QString file = chiediFileSalvataggio(griglia->window(), proposta, filtro);
  bool esportato = false;
  if (!file.isEmpty()) {
    // "lista" becomes "lista.xlsx"; a name that already has an extension is kept.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".xlsx");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Repaints at once, because the export holds the event loop and the area the dialog covered
    // would otherwise stay unpainted until the end.
    if (MainForm() && MainForm()->finestra) MainForm()->finestra->repaint();
    sheet::LibroXlsx libro;
    sheet::Foglio& f = libro.foglio(0);
    const QList<int> colonne = colonneVisibili(griglia);
    sheet::FormatoCella titolo;
    titolo.grassetto = true;
    // Row 0 of the sheet takes the titles in bold, so grid row r goes to sheet row r + 1.
    for (int i = 0; i < colonne.size(); ++i)
      f.cella(0, i) = sheet::Cella{m->headerData(colonne[i], Qt::Horizontal, Qt::DisplayRole).toString(), false, titolo};
    for (int r = 0; r < m->rowCount(); ++r)
      for (int i = 0; i < colonne.size(); ++i) {
        const QModelIndex x = m->index(r, colonne[i]);
        // The sheet shows what the grid shows: a cell the grid leaves empty (an
        // empty field, or a 0 the list does not show) stays empty.
        const QString testo = m->data(x, Qt::DisplayRole).toString();
        if (testo.trimmed().isEmpty()) continue;
        sheet::Cella& c = f.cella(r + 1, i);
        bool numero = false;
        // Decimal columns are read through the edit role to get the value itself, not its
        // formatted text. When that value is null or does not convert, the shown text is written
        // instead, so nothing visible is lost.
        const QVariant valore = colonnaDecimale(m, colonne[i]) ? m->data(x, Qt::EditRole) : QVariant();
        const double v = valore.isNull() ? 0 : valore.toDouble(&numero);
        if (numero)
          c.valore = v;
        else
          c.valore = testo;
      }
    QString errore;
    esportato = libro.salva(file, &errore);
    // The wait cursor is removed before any message, which would otherwise appear under it.
    QApplication::restoreOverrideCursor();
    if (!esportato) {
      MessaggioErrore(QStringLiteral("Impossibile esportare la griglia nel foglio di calcolo"), DettagliErrore({file, errore}));
    } else {
      const QString decimali = ColonneDecimaliGriglia(griglia);
      // The reformatting works on the saved file, so it must come after the save and before the
      // file is opened.
      if (!decimali.isEmpty() && formattaExcel()) formattaExcel()(file, decimali);
    }
  }
  griglia->setUpdatesEnabled(true);
  if (esportato && QFileInfo::exists(file)) {
    if (apriFile())
      apriFile()(file);
    else
      QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  }
}

void RisponditoreSalvataggio::attiva() {
  // Starts from a blank state, so names queued before this call are lost: activate first, then
  // queue.
  risponditore() = StatoRisponditore{};
  risponditore().attivo = true;
}
// Also clears the recorded proposal and filter, so a test must read them before this call.
void RisponditoreSalvataggio::disattiva() { risponditore() = StatoRisponditore{}; }
bool RisponditoreSalvataggio::attivo() { return risponditore().attivo; }
void RisponditoreSalvataggio::accodaNome(const QString& file) { risponditore().nomi.enqueue(file); }
QString RisponditoreSalvataggio::ultimaProposta() { return risponditore().proposta; }
QString RisponditoreSalvataggio::ultimoFiltro() { return risponditore().filtro; }

}  // namespace shared
