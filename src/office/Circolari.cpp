/*
 * Turns the subjects selected in a grid into one joined document. EseguiCircolari runs the dialog
 * modally; showing it starts a timer, and the timer's handler does the work, so the window with
 * its progress bar comes up before the first letter is made. The handler reads the selection as
 * keys, and ComposizioneCircolari places the subjects' table on one key after another before
 * composing. That table belongs to the main window, so the work moves the user's own grid, whose
 * selection is saved beforehand and put back at the end.
 */
#include "office/Circolari.h"

#include "office/ComponiTesti.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/griglie/ModelloTabella.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace office {

namespace {

// Cuts at the first ".ROVIV", wherever it stands in the file name: "modelli/Avviso.ROVIV" gives
// "Avviso", and a name without it is returned whole. The match is case-sensitive.
QString baseDi(const QString& testoBase) {
  const QString nome = QFileInfo(testoBase).fileName();
  const int r = int(nome.indexOf(QLatin1String(".ROVIV")));
  return r < 0 ? nome : nome.left(r);
}

}  // namespace

ComposizioneCircolari::ComposizioneCircolari(ContestoComposizione contesto, db::Table& soggetti, QString testoBase,
                                             QList<qint64> chiavi)
    : contesto_(std::move(contesto)), soggetti_(soggetti), base_(std::move(testoBase)), chiavi_(std::move(chiavi)) {}

QString ComposizioneCircolari::FileRisultato(const QString& testoBase) {
  return QDir(shared::TempPath).filePath(baseDi(testoBase) + QStringLiteral(".ROVIV"));
}

QString ComposizioneCircolari::ComponiCircolari(const std::function<void(int)>& progresso) {
  const QString base = baseDi(base_);
  const QString risultato = FileRisultato(base_);
  // The previous run's result goes first, so a run that fails leaves no old document to be taken
  // for the new one.
  QFile::remove(risultato);
  // The letters of one run, in a folder nobody else can write into.
  QTemporaryDir parti(QDir(shared::TempPath).filePath(QStringLiteral("circolari-XXXXXX")));
  if (!parti.isValid()) return {};
  shared::SuperficieTesto TX, TempTX;
  shared::ImpostaPaginaA4TX(TX, true);
  shared::ImpostaPaginaA4TX(TempTX, true);
  shared::RecordPagina record;
  bool primo = true;
  for (int i = 0; i < chiavi_.size(); ++i) {
    if (progresso) progresso(int(qint64(i) * 100 / std::max<qsizetype>(1, chiavi_.size())));
    soggetti_.moveToKey(chiavi_.at(i));
    // The position in the list, not the key, makes the name unique.
    const QString parte = parti.filePath(base + QStringLiteral(" (") + QString::number(i) + QStringLiteral(").ROVIV"));
    EseguiComponiTesti(contesto_, base_, parte, false);
    // A letter not composed is told by the opening, and the others go on.
    if (primo) {
      // The first letter that opens becomes the base of the joined document, with no page break
      // before it. If letter 0 fails, primo stays true and letter 1 takes its place.
      if (shared::ApriDocumentoTX(parte, text::Format::Native, false, record, false, TX, nullptr)) primo = false;
      continue;
    }
    if (!shared::ApriDocumentoTX(parte, text::Format::Native, false, record, false, TempTX, nullptr)) continue;
    // Letters after the first are opened on their own surface, then saved as RTF, the form in
    // which they are added to TX.
    const QString rtf = parti.filePath(base + QStringLiteral(" (") + QString::number(i) + QStringLiteral(").RTF"));
    if (!shared::SalvaDocumentoTX(rtf, 0, nullptr, record, false, TempTX)) continue;
    TX.cursore.movePosition(QTextCursor::End);
    // The form feed starts the new page. The cursor goes to the end before it and again after it,
    // so that the next letter follows the break.
    shared::InserisciTestoTX(TX, QStringLiteral("\f"), TX.cursore.position());
    TX.cursore.movePosition(QTextCursor::End);
    shared::ApriDocumentoTX(rtf, text::Format::Rtf, true, record, false, TX, nullptr);
  }
  if (progresso) progresso(100);
  if (!shared::SalvaDocumentoTX(risultato, 0, nullptr, record, false, TX)) return {};
  return risultato;
}

QList<qint64> ChiaviSelezionate(QAbstractItemView* griglia) {
  QList<qint64> r;
  if (!griglia || !griglia->selectionModel()) return r;
  QModelIndexList righe = griglia->selectionModel()->selectedRows();
  // selectedRows reports a row only when its whole width is selected. With single cells selected
  // the rows are gathered from the cells, one index per row: cells in rows 4, 2 and 4 give rows 4
  // and 2, sorted below to 2 and 4.
  if (righe.isEmpty()) {
    QList<int> viste;
    for (const QModelIndex& i : griglia->selectionModel()->selectedIndexes())
      if (!viste.contains(i.row())) {
        viste << i.row();
        righe << i;
      }
  }
  std::sort(righe.begin(), righe.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  for (QModelIndex i : righe) {
    // Sorting used the view's row numbers; the key needs the row of the table itself, so the index
    // is taken down through each proxy until a plain model is reached.
    const QAbstractItemModel* m = i.model();
    while (auto* p = qobject_cast<const QAbstractProxyModel*>(m)) {
      i = p->mapToSource(i);
      m = p->sourceModel();
    }
    if (auto* t = qobject_cast<const shared::ModelloTabella*>(m); t && t->tabella()) r << t->tabella()->keyAt(i.row());
  }
  return r;
}

CircolariForm::CircolariForm(QString testoBase, QAbstractItemView* griglia, QWidget* parent)
    : QDialog(parent), cFileName(std::move(testoBase)), cxGridSOGGETTISELECT(griglia) {
  setObjectName(QStringLiteral("CircolariForm"));
  // The progress bar and the timer are created here, so the connection to the timer has to come
  // after.
  PreparaFinestraAvanzamento(this, QStringLiteral("Composizione Circolari"), &ProgressBarMAIN, &TimerOPEN);
  connect(TimerOPEN, &QTimer::timeout, this, &CircolariForm::TimerOPENTimer);
}

void CircolariForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog shown again does not compose twice: a result already obtained or a timer already
  // running stops the start.
  if (risultato_.isEmpty() && !TimerOPEN->isActive()) TimerOPEN->start();
}

void CircolariForm::TimerOPENTimer() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) {
    reject();
    return;
  }
  // The main window is the calling form: its subjects and users, and the studio's
  // heading opened here.
  db::Table intestazione;
  intestazione.setObjectName(QStringLiteral("TableINTESTAZIONE"));
  intestazione.setSession(&m->SessionDATA);
  intestazione.setTableName(QStringLiteral("INTESTAZIONE"));
  intestazione.open();
  ContestoComposizione c = ContestoDi(nullptr);
  c.nomeForm = QStringLiteral("MainForm");
  // The lambda holds intestazione by reference. The table is declared before the context and the
  // composer, so it outlives both; a context kept beyond this method would point to a dead table.
  c.tabella = [m, &intestazione](const QString& n) -> db::Table* {
    if (n == QLatin1String("TableSOGGETTI")) return &m->TableSOGGETTI;
    if (n == QLatin1String("TableUTENTI")) return &m->TableUTENTI;
    if (n == QLatin1String("TableFATTURE")) return &m->TableFATTURE;
    if (n == QLatin1String("TableUTENTECORRENTE")) return &m->TableUTENTECORRENTE;
    if (n == QLatin1String("TableINTESTAZIONE")) return &intestazione;
    return nullptr;
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ComposizioneCircolari cc(c, m->TableSOGGETTI, cFileName, ChiaviSelezionate(cxGridSOGGETTISELECT));
  risultato_ = cc.ComponiCircolari([this](int p) { ProgressBarMAIN->setValue(p); });
  QApplication::restoreOverrideCursor();
  if (!risultato_.isEmpty()) shared::ApriFile(risultato_);
  risultato_.isEmpty() ? reject() : accept();
}

void EseguiCircolari(const QString& testoBase, QAbstractItemView* griglia) {
  // The subjects' table visits each addressee, and the grid's current row follows it:
  // the addressees are selected again afterwards, as the user left them.
  QItemSelectionModel* scelta = griglia ? griglia->selectionModel() : nullptr;
  const QItemSelection selezionati = scelta ? scelta->selection() : QItemSelection();
  const QPersistentModelIndex corrente = scelta ? QPersistentModelIndex(scelta->currentIndex()) : QPersistentModelIndex();
  {
    // The inner block destroys the dialog before the selection is touched again.
    CircolariForm f(testoBase, griglia, shared::MainForm() ? shared::MainForm()->finestra : nullptr);
    f.exec();
  }
  if (!scelta) return;
  // NoUpdate moves the current row without altering the selection, which the next call then
  // replaces as a whole.
  if (corrente.isValid()) scelta->setCurrentIndex(corrente, QItemSelectionModel::NoUpdate);
  scelta->select(selezionati, QItemSelectionModel::ClearAndSelect);
}

}  // namespace office
