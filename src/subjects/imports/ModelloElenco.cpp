/*
 * Serves the import dialogs' lists with a table model that stores columns but no rows: the row
 * count, the cell values and the edits go through functions over the dialog's own data. The
 * columns are set first, then the grid is bound to the model. After that the dialog has to
 * announce its own changes through ricarica or rigaCambiata, since the model has no other way to
 * notice them. The free functions set up the grid, its tick menu and the dialog's layout, check
 * the user's right and ask for the file.
 */
#include "subjects/imports/ModelloElenco.h"

#include "shared/moduli/GestoriForm.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace subjects::imports {

// Call it before ImpostaGriglia, which reads the widths just once. The reset also makes attached
// views drop their selection and current row.
void ModelloElenco::impostaColonne(QVector<Colonna> colonne) {
  beginResetModel();
  colonne_ = std::move(colonne);
  endResetModel();
}

// The empty reset is enough: views ask righe_ for the count again and fetch the cells anew.
// Selection is lost, so a change within one row is better told through rigaCambiata.
void ModelloElenco::ricarica() {
  beginResetModel();
  endResetModel();
}

void ModelloElenco::rigaCambiata(int riga) { Q_EMIT dataChanged(index(riga, 0), index(riga, columnCount() - 1)); }

// A valid parent has no children, as Qt expects of a flat table.
int ModelloElenco::rowCount(const QModelIndex& genitore) const { return genitore.isValid() ? 0 : righe_(); }
int ModelloElenco::columnCount(const QModelIndex& genitore) const { return genitore.isValid() ? 0 : int(colonne_.size()); }

QVariant ModelloElenco::data(const QModelIndex& indice, int ruolo) const {
  // The row is checked against a fresh count, so an index taken before the dialog's list shrank
  // gives an empty value and dato is not called with a row past the end.
  if (!indice.isValid() || indice.column() >= colonne_.size() || indice.row() >= rowCount()) return {};
  const Colonna& c = colonne_[indice.column()];
  // An editor opens on the displayed value, and column functions need not handle EditRole.
  if (ruolo == Qt::EditRole) ruolo = Qt::DisplayRole;
  return c.dato ? c.dato(indice.row(), ruolo) : QVariant();
}

bool ModelloElenco::setData(const QModelIndex& indice, const QVariant& valore, int ruolo) {
  if (!indice.isValid() || ruolo != Qt::EditRole) return false;
  const Colonna& c = colonne_[indice.column()];
  // When scrivi refuses the value no signal goes out, and the view keeps showing what dato
  // returns.
  if (!c.scrivi || !c.scrivi(indice.row(), valore)) return false;
  Q_EMIT dataChanged(indice, indice);
  return true;
}

Qt::ItemFlags ModelloElenco::flags(const QModelIndex& indice) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(indice);
  if (indice.isValid() && colonne_[indice.column()].scrivi) f |= Qt::ItemIsEditable;
  return f;
}

QVariant ModelloElenco::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
  if (orientamento != Qt::Horizontal || sezione < 0 || sezione >= colonne_.size()) return {};
  if (ruolo == Qt::DisplayRole) return colonne_[sezione].titolo;
  if (ruolo == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

namespace {

// "Descrizione|*.A;*.B" pattern lists into Qt's filters, every letter in both cases.
QString filtroQt(const QString& filtro) {
  // Descriptions and patterns alternate: "Testi|*.TXT;*.CSV" becomes "Testi (*.[tT][xX][tT]
  // *.[cC][sS][vV])". The loop takes whole pairs, so a last description without a pattern is
  // dropped.
  const QStringList parti = filtro.split(QLatin1Char('|'));
  QStringList filtri;
  for (int i = 0; i + 1 < parti.size(); i += 2) {
    QStringList modelli;
    for (const QString& m : parti[i + 1].trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      QString q;
      for (const QChar c : m.trimmed())
        q += c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
      modelli << q;
    }
    filtri << parti[i].trimmed() + QStringLiteral(" (") + modelli.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filtri.join(QStringLiteral(";;"));
}
}  // namespace

void ImpostaGriglia(QTableView* griglia, ModelloElenco* modello, bool selezioneMultipla) {
  griglia->setModel(modello);
  griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
  griglia->setSelectionMode(selezioneMultipla ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  griglia->verticalHeader()->hide();
  griglia->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  griglia->horizontalHeader()->setSectionsMovable(false);
  // With sorting off and columns fixed, a grid row number is also the row number the dialog's
  // functions receive.
  griglia->setSortingEnabled(false);
  // This has to follow setModel, because the header has no sections to size before it.
  for (int i = 0; i < modello->colonne().size(); ++i) griglia->setColumnWidth(i, modello->colonne()[i].larghezza);
}

void AllargaColonna(QTableView* griglia, int colonna) {
  // QTableView makes this method protected while the base class has it public; the call is
  // virtual, so the table's own measure is still used.
  const int contenuto = static_cast<QAbstractItemView*>(griglia)->sizeHintForColumn(colonna);
  // A width of 100 stays 100 for content of 80 and becomes 130 for content of 130.
  griglia->setColumnWidth(colonna, qMax(griglia->columnWidth(colonna), contenuto));
}

QMenu* MenuSpunte(QTableView* griglia, const QString& tutti, const QString& nessuno, std::function<void(bool)> spunta) {
  auto* menu = new QMenu(griglia);
  menu->setObjectName(QStringLiteral("PopupMenuSELEZIONE"));
  QAction* si = menu->addAction(tutti);
  si->setObjectName(QStringLiteral("MenuItemSELEZIONATUTTI"));
  QAction* no = menu->addAction(nessuno);
  no->setObjectName(QStringLiteral("MenuItemDESELEZIONATUTTI"));
  // Both entries hold a copy of spunta for as long as the menu lives, which is as long as the
  // grid; whatever it refers to must last that long too.
  QObject::connect(si, &QAction::triggered, menu, [spunta] { spunta(true); });
  QObject::connect(no, &QAction::triggered, menu, [spunta] { spunta(false); });
  griglia->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scroll area the requested point is in viewport coordinates, so the viewport and not the
  // grid maps it to the screen.
  QObject::connect(griglia, &QWidget::customContextMenuRequested, menu,
                   [griglia, menu](const QPoint& p) { menu->popup(griglia->viewport()->mapToGlobal(p)); });
  return menu;
}

QPushButton* NuovoPulsante(const char* nome, const QString& testo, QWidget* genitore) {
  auto* b = new QPushButton(testo, genitore);
  b->setObjectName(QLatin1String(nome));
  return b;
}

void DisponiDialogo(QDialog* dialogo, QWidget* centrale, std::initializer_list<QPushButton*> pulsanti) {
  auto* riga = new QHBoxLayout;
  riga->addStretch();
  for (QPushButton* b : pulsanti) riga->addWidget(b);
  // The dialog must not have a layout yet. Adding the widgets here also makes them its children.
  auto* l = new QVBoxLayout(dialogo);
  l->addWidget(centrale, 1);
  l->addLayout(riga);
  // Enter moves on, the wheel moves the grids' rows.
  shared::InstallaGestoriForm(dialogo);
}

// The refusal is shown here, so a caller has only to stop on false.
bool DirittoImportazione() {
  if (shared::UtenteAbilitato(shared::FunzioneElencoSoggetti, shared::LivelloModifica)) return true;
  shared::MostraMessaggio(QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata"));
  return false;
}

QString ScegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro, QWidget* genitore) {
  if (shared::RisponditoreInput::attivo()) {
    // With the responder active no window opens and neither folder nor filter is used; a missing
    // or empty answer counts as a cancel.
    const std::optional<QStringList> r = shared::RisponditoreInput::prossima(titolo);
    return r && !r->isEmpty() ? r->first() : QString();
  }
  return QFileDialog::getOpenFileName(genitore, titolo, cartella, filtroQt(filtro));
}

}  // namespace subjects::imports
