// The fee-note designer's editing commands: cut, copy, paste, duplicate and delete
// of the selected element, the keyboard nudges, the undo of the last move, and the
// line's orientation and length.
#include "printing/DatiDocumento.h"
#include "printing/ModelloStampa.h"
#include "printing/designer/DesignParcella.h"
#include "printing/designer/ImmaginiDesigner.h"
#include "printing/designer/VisteCopertina.h"
#include "printing/designer/VisteElementi.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QWidget>

namespace printing {

namespace {

db::Session& dati() { return shared::MainForm()->SessionDATA; }
// A field's key in the rows read back (its SQL name).
QString k(const char* campo) { return db::nomeSql(QString::fromLatin1(campo)).toUpper(); }
// A row with no PADRE counts as lying on the page, and -1 is also what Incolla writes as PADRE for
// the page, so both forms read back alike.
qint64 padreDi(const QVariantMap& r) {
  const QVariant p = Valore(&r, QStringLiteral("PADRE"));
  return p.isNull() ? -1 : p.toLongLong();
}

}  // namespace

void DesignParcellaForm::costruisciMenu() {
  PopupMenuMAIN = new QMenu(this);
  PopupMenuMAIN->setObjectName(QStringLiteral("PopupMenuMAIN"));
  // Makes one command: a menu entry with its object name, its shortcut and its slot. The object
  // name matters, because aggiornaMenu and Incolla look the actions up by it through azione().
  auto voce = [&](QMenu* menu, const char* nome, const char* testo, QKeySequence tasto, auto fn) {
    QAction* a = menu->addAction(QString::fromUtf8(testo));
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tasto);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);  // the shortcuts work with the menu closed
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  voce(PopupMenuMAIN, "MenuItemTAGLIA", "Taglia", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Taglia(); });
  voce(PopupMenuMAIN, "MenuItemCOPIA", "Copia", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { Copia(); });
  voce(PopupMenuMAIN, "MenuItemINCOLLA", "Incolla", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Incolla(); });
  voce(PopupMenuMAIN, "MenuItemDUPLICA", "Duplica", QKeySequence(Qt::Key_F7), [this] { Duplica(); });
  voce(PopupMenuMAIN, "MenuItemELIMINA", "Elimina", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { Elimina(); });
  voce(PopupMenuMAIN, "MenuItemANNULLA", "Annulla spostamento", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { AnnullaSpostamento(); });
  // Reached through their shortcuts only.
  QMenu* sposta = PopupMenuMAIN->addMenu(QStringLiteral("Sposta"));
  // The submenu's entry is hidden, but its actions were also added to the dialog by voce, so their
  // shortcuts still work.
  sposta->menuAction()->setVisible(false);
  voce(sposta, "MenuItemSPOSTASU", "Sposta su", QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { Sposta(0, -1); });
  voce(sposta, "MenuItemSPOSTAGIU", "Sposta giù", QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { Sposta(0, 1); });
  voce(sposta, "MenuItemSPOSTASX", "Sposta a sx", QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { Sposta(-1, 0); });
  voce(sposta, "MenuItemSPOSTADX", "Sposta a dx", QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { Sposta(1, 0); });
  QMenu* dimensione = PopupMenuMAIN->addMenu(QStringLiteral("Dimensione"));
  dimensione->menuAction()->setVisible(false);
  voce(dimensione, "MenuItemALTEZZAPIU", "Altezza +", QKeySequence(Qt::SHIFT | Qt::Key_Down), [this] { Ridimensiona(0, 1); });
  voce(dimensione, "MenuItemALTEZZAMENO", "Altezza -", QKeySequence(Qt::SHIFT | Qt::Key_Up), [this] { Ridimensiona(0, -1); });
  voce(dimensione, "MenuItemLARGHEZZAPIU", "Larghezza +", QKeySequence(Qt::SHIFT | Qt::Key_Right), [this] { Ridimensiona(1, 0); });
  voce(dimensione, "MenuItemLARGHEZZAMENO", "Larghezza -", QKeySequence(Qt::SHIFT | Qt::Key_Left), [this] { Ridimensiona(-1, 0); });
  // What can be pasted, and whether an element is selected, change between two openings, so the
  // entries are brought up to date each time the menu is about to show.
  connect(PopupMenuMAIN, &QMenu::aboutToShow, this, [this] { aggiornaMenu(); });
  PanelPAGINA->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(PanelPAGINA, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // The page is selected before the menu opens, so that the commands chosen from it act on the
    // page and not on the element selected earlier.
    seleziona(PanelPAGINA);
    PopupMenuMAIN->popup(PanelPAGINA->mapToGlobal(p));
  });
}

void DesignParcellaForm::aggiornaMenu() {
  const bool pagina = oControlloCorrente == PanelPAGINA || !oControlloCorrente;
  // Pasting needs something cut or copied and a place that can hold it: the page, a panel, or
  // another view that VistaContenitore accepts.
  azione("MenuItemINCOLLA")->setEnabled(nCopiedControlID != 0 && (pagina || TipoVista(oControlloCorrente) == Pannello || VistaContenitore(oControlloCorrente)));
  for (const char* n : {"MenuItemTAGLIA", "MenuItemCOPIA", "MenuItemDUPLICA", "MenuItemELIMINA"}) azione(n)->setVisible(!pagina);
}

// Walks the tree breadth first over a list that grows while it is read. With 8 inside 5 and 9
// inside 8, starting from 5 the list goes {5}, {5,8}, {5,8,9}. Duplica relies on a parent coming
// before its children; siblings come in the hash's order, which means nothing.
QVector<qint64> DesignParcellaForm::discendenti(qint64 radice) const {
  QVector<qint64> l{radice};
  for (int i = 0; i < l.size(); ++i)
    for (auto it = m_righe.cbegin(); it != m_righe.cend(); ++it)
      if (padreDi(it.value()) == l.at(i) && it.key() != radice && !l.contains(it.key())) l.append(it.key());
  return l;
}

// Inserts a copy of a row into the working copy and into m_righe, and returns its new id, or 0
// with the reason in errore. On failure m_righe is left as it was. The view is not made here: the
// caller does that, Duplica only after its commit.
qint64 DesignParcellaForm::inserisciCopia(const QVariantMap& riga, const QVariantMap& cambi, QString* errore) {
  QStringList nomi, segni;
  db::Query q(&dati());
  // The row's fields with the changes over them; a row lacks its empty fields, and a
  // change may give one of them a value.
  QVariantMap campi = riga;
  for (auto it = cambi.cbegin(); it != cambi.cend(); ++it) campi.insert(it.key(), it.value());
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) {
    // The id is left out so that the database assigns a new one, which RETURNING hands back.
    if (it.key() == QLatin1String("IDUNICO")) continue;
    nomi << it.key();
    segni << QStringLiteral("?");
    // Names, marks and bound values are added in the same pass, so the n-th mark belongs to the
    // n-th name. Fields CAPTION and LEFT give "(CAPTION,LEFT) VALUES (?,?)".
    q.addBind(it.value());
  }
  q.setSql(QStringLiteral("INSERT INTO ") + tabellaLavoro() + QStringLiteral(" (") + nomi.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
           segni.join(QLatin1Char(',')) + QStringLiteral(") RETURNING IDUNICO"));
  if (!q.exec(errore)) return 0;
  const qint64 nuovo = q.lastInsertId().toLongLong();
  QVariantMap copia = riga;
  for (auto it = cambi.cbegin(); it != cambi.cend(); ++it) copia.insert(it.key(), it.value());
  // The copied map still carries the source's IDUNICO, which must be replaced before the row is
  // stored under its new key.
  copia.insert(QStringLiteral("IDUNICO"), nuovo);
  m_righe.insert(nuovo, copia);
  return nuovo;
}

// Cutting only notes the id with a minus sign, element 42 as -42. The row and its view stay where
// they are until Incolla gives the row another parent.
void DesignParcellaForm::Taglia() {
  if (oControlloCorrente && oControlloCorrente != PanelPAGINA) nCopiedControlID = -oControlloCorrente->property("idunico").toLongLong();
}

void DesignParcellaForm::Copia() {
  if (oControlloCorrente && oControlloCorrente != PanelPAGINA) nCopiedControlID = oControlloCorrente->property("idunico").toLongLong();
}

// A cut element moves into the selected container with all it holds, since its children go on
// pointing to it. A copied one gives a new row for that element alone; Duplica is the command that
// copies the nested elements too.
void DesignParcellaForm::Incolla() {
  // The shortcut gets here without the menu having been opened, so the state of the paste entry is
  // worked out again before it is trusted.
  aggiornaMenu();
  if (!azione("MenuItemINCOLLA")->isEnabled()) return;
  const qint64 sorgente = std::abs(nCopiedControlID);
  // The element may have been deleted after it was cut or copied; its id then has no row and there
  // is nothing to paste.
  if (!m_righe.contains(sorgente)) return;
  QWidget* contenitore = oControlloCorrente ? oControlloCorrente : PanelPAGINA;
  const qint64 idContenitore = contenitore == PanelPAGINA ? -1 : contenitore->property("idunico").toLongLong();
  QString e;
  if (nCopiedControlID < 0) {
    // Into itself or into what it holds the tree would close on itself.
    if (discendenti(sorgente).contains(idContenitore)) return;
    // Only the parent changes. LEFT and TOP keep their numbers and are now measured from the new
    // container.
    if (!scriviCampi(sorgente, {{QStringLiteral("PADRE"), idContenitore}})) return;
    if (QWidget* v = vista(sorgente)) {
      // setParent hides a widget and puts it at (0, 0) of its new parent, so the position is saved
      // first, and the move and the show after it are both needed.
      const QPoint p = v->pos();
      v->setParent(contenitore);
      v->move(p);
      v->show();
    }
    return;
  }
  m_mover->SwitchEnabled(false);
  const QVariantMap& r = m_righe[sorgente];
  // The copy is set 5 units right and down so that it doesn't cover its source: LEFT 100 and TOP
  // 40 become 105 and 45.
  const qint64 nuovo = inserisciCopia(r, {{k("PADRE"), idContenitore}, {k("LEFT"), Valore(&r, QStringLiteral("LEFT")).toInt() + 5},
                                          {k("TOP"), Valore(&r, QStringLiteral("TOP")).toInt() + 5}},
                                      &e);
  if (nuovo) {
    CreaElemento(m_righe.value(nuovo));
    lModificato = true;
  } else {
    shared::MessaggioErrore(QStringLiteral("Impossibile incollare l'elemento."), e);
  }
  m_mover->SwitchEnabled(true);
}

// Copies the selected element with everything inside it, in one transaction. The rows go in first,
// parents before children; the views are made only once the commit has succeeded.
void DesignParcellaForm::Duplica() {
  if (!oControlloCorrente || oControlloCorrente == PanelPAGINA ||
      !shared::ChiediConfermaOK(QStringLiteral("Duplicare l'oggetto selezionato?")))
    return;
  m_mover->SwitchEnabled(false);
  const qint64 radice = oControlloCorrente->property("idunico").toLongLong();
  QHash<qint64, qint64> nuovi;  // old id → its copy
  QString e;
  db::Transaction tr(dati(), QStringLiteral("duplicazione di un elemento del modello"));
  bool ok = true;
  for (const qint64 vecchio : discendenti(radice)) {
    // A copy of the row, not a reference: inserisciCopia adds to m_righe, and a hash that grows
    // may move its entries.
    const QVariantMap r = m_righe.value(vecchio);
    QVariantMap cambi;
    if (vecchio == radice) {
      // Only the root is shifted. The nested elements are placed relative to their container and
      // move along with it.
      cambi.insert(k("LEFT"), Valore(&r, QStringLiteral("LEFT")).toInt() + 5);
      cambi.insert(k("TOP"), Valore(&r, QStringLiteral("TOP")).toInt() + 5);
    } else {
      // The child is hung on the copy of its parent, which is already in the map thanks to the
      // order of discendenti. If 5 was copied as 20, its child 8 gets PADRE 20.
      cambi.insert(k("PADRE"), nuovi.value(padreDi(r)));
    }
    const qint64 copia = inserisciCopia(r, cambi, &e);
    if (!copia) {
      ok = false;
      break;
    }
    nuovi.insert(vecchio, copia);
  }
  if (ok && tr.commit(&e)) {
    // Asking for the descendants again gives the same elements although the copies are now in
    // m_righe, because the copies hang on the new ids and not on the old ones. Containers still
    // come first, so a nested view finds its parent.
    for (const qint64 vecchio : discendenti(radice)) CreaElemento(m_righe.value(nuovi.value(vecchio)));
    lModificato = true;
  } else {
    // inserisciCopia put the new rows in m_righe before the outcome was known, so they are taken
    // out again to keep the map equal to the table.
    for (const qint64 copia : nuovi) m_righe.remove(copia);
    shared::MessaggioErrore(QStringLiteral("Impossibile duplicare l'elemento."), e);
  }
  m_mover->SwitchEnabled(true);
}

// Deletes the element and its descendants from the table first, and touches the maps and the views
// only after the commit. A database error therefore leaves the designer as it was.
void DesignParcellaForm::Elimina() {
  if (!oControlloCorrente || oControlloCorrente == PanelPAGINA || !m_viste.values().contains(oControlloCorrente) ||
      !shared::ChiediConfermaOK(QStringLiteral("Eliminare l'oggetto selezionato?")))
    return;
  const qint64 radice = oControlloCorrente->property("idunico").toLongLong();
  const QVector<qint64> ids = discendenti(radice);
  db::Transaction tr(dati(), QStringLiteral("eliminazione di un elemento del modello"));
  QString e;
  bool ok = true;
  // After the first failure the remaining deletes are skipped, and e keeps that failure's reason.
  for (const qint64 i : ids) ok = ok && dati().execute(QStringLiteral("DELETE FROM ") + tabellaLavoro() + QStringLiteral(" WHERE IDUNICO = ?"), {i}, &e);
  if (!ok || !tr.commit(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile eliminare l'elemento."), e);
    return;
  }
  // The grab nodes are hidden while the view they surround still exists.
  m_mover->SetNodesVisible(false);
  for (const qint64 i : ids) {
    m_righe.remove(i);
    m_viste.remove(i);
  }
  // The nested views go with the element's own.
  delete oControlloCorrente;
  // The pointer now refers to a destroyed widget and must be moved to the page before anything
  // reads it.
  oControlloCorrente = PanelPAGINA;
  // Earlier steps may name rows that are gone, so the undo list starts afresh after a deletion.
  m_annulla.clear();
  lModificato = true;
  seleziona(PanelPAGINA);
}

// The view is moved first and WritePosFocusedControl then stores the place it finds, the same
// route an edit of LEFT or TOP in the inspector takes.
void DesignParcellaForm::Sposta(int dx, int dy) {
  QWidget* v = oControlloCorrente;
  if (!v || v == PanelPAGINA) return;
  v->move(v->x() + dx, v->y() + dy);
  WritePosFocusedControl();
  seleziona(v);
}

void DesignParcellaForm::Ridimensiona(int dw, int dh) {
  QWidget* v = oControlloCorrente;
  if (!v || v == PanelPAGINA) return;
  const int tipo = TipoVista(v);
  if (tipo == Etichetta || tipo == Linea) dh = 0;  // their height is not theirs to change this way
  v->resize(std::max(1, v->width() + dw), std::max(1, v->height() + dh));
  // The view already has its new size here; the call is made for the inner stroke, which has to
  // follow it. Passing false avoids storing the size twice, as the next line does it.
  if (tipo == Linea) ImpostaLunghezza(v->property("orientamento").toString() == QLatin1String("Verticale") ? v->height() : v->width(), false);
  WriteDimFocusedControl();
  seleziona(v);
}

// Undoes one whole step, which may hold several rows, and removes it from the list, so that
// repeated calls go further back.
void DesignParcellaForm::AnnullaSpostamento() {
  if (m_annulla.isEmpty()) return;
  const QVector<Geometria> passo = m_annulla.takeLast();
  for (const Geometria& g : passo) {
    // A row that no longer exists is passed over and the rest of the step is still applied.
    if (!m_righe.contains(g.id)) continue;
    scriviCampi(g.id, {{QStringLiteral("LEFT"), g.prima.x()}, {QStringLiteral("TOP"), g.prima.y()}, {QStringLiteral("WIDTH"), g.prima.width()},
                       {QStringLiteral("HEIGHT"), g.prima.height()}});
    if (QWidget* v = vista(g.id)) {
      // A label keeps its present height, because that follows its font and the font may have
      // changed since the move.
      v->setGeometry(g.prima.x(), g.prima.y(), std::max(1, g.prima.width()),
                     TipoVista(v) == Etichetta ? v->height() : std::max(1, g.prima.height()));
      if (TipoVista(v) == Linea) {
        QWidget* tratto = TrattoLinea(v);
        const bool verticale = v->property("orientamento").toString() == QLatin1String("Verticale");
        if (tratto) tratto->resize(verticale ? 1 : std::max(1, v->width() - 2), verticale ? std::max(1, v->height() - 2) : 1);
      }
    }
  }
  if (oControlloCorrente && oControlloCorrente != PanelPAGINA) seleziona(oControlloCorrente);
}

void DesignParcellaForm::ImpostaOrientamento(const QString& orientamento) {
  QWidget* v = oControlloCorrente;
  if (TipoVista(v) != Linea) return;
  const qint64 i = v->property("idunico").toLongLong();
  // The view's orientation, not the row's: an empty ORIENTAMENTO is a horizontal line.
  if (v->property("orientamento").toString() == orientamento) return;
  scriviCampi(i, {{QStringLiteral("ORIENTAMENTO"), orientamento}});
  v->setProperty("orientamento", orientamento);
  QWidget* tratto = TrattoLinea(v);
  if (orientamento == QLatin1String("Verticale")) {
    // The length passes from one side to the other and the thickness stays 11: a horizontal line
    // of 200 by 11 becomes 11 by 200, with a stroke of 1 by 198 at x 5, the middle of the 11.
    v->resize(11, v->width());
    if (tratto) tratto->setGeometry(5, 0, 1, std::max(1, v->height() - 2));
  } else {
    v->resize(v->height(), 11);
    if (tratto) tratto->setGeometry(0, 5, std::max(1, v->width() - 2), 1);
  }
  WriteDimFocusedControl();
  seleziona(v);
}

// Sets the side that runs along the line, at least 1, and fits the stroke to it. With scrivi false
// nothing is stored, and the caller has to do it.
void DesignParcellaForm::ImpostaLunghezza(int lunghezza, bool scrivi) {
  QWidget* v = oControlloCorrente;
  if (TipoVista(v) != Linea) return;
  QWidget* tratto = TrattoLinea(v);
  if (v->property("orientamento").toString() == QLatin1String("Verticale")) {
    v->resize(v->width(), std::max(1, lunghezza));
    if (tratto) tratto->resize(1, std::max(1, v->height() - 2));
  } else {
    v->resize(std::max(1, lunghezza), v->height());
    if (tratto) tratto->resize(std::max(1, v->width() - 2), 1);
  }
  if (scrivi) WriteDimFocusedControl();
}

bool DesignParcellaForm::CaricaImmagine(const QString& file) {
  QWidget* v = oControlloCorrente;
  if (TipoVista(v) != Immagine) return false;
  QByteArray bmp;
  QString e;
  if (!ImmagineElementoDaFile(file, &bmp, &e)) {
    if (!e.isEmpty()) shared::MessaggioErrore(e);  // empty: a drawing's capture cancelled
    return false;
  }
  // The picture goes into the row first; the view changes only if that worked, so the screen
  // doesn't show a picture the model lacks.
  if (!scriviCampi(v->property("idunico").toLongLong(), {{QStringLiteral("IMAGE"), bmp}})) return false;
  if (auto* l = qobject_cast<QLabel*>(v)) {
    QPixmap px;
    px.loadFromData(bmp);
    l->setPixmap(px);
  }
  return true;
}

}  // namespace printing
