// The fee-note designer's buttons that open a dialog: the caption editor, pictures,
// the grid dialogs supplied from outside, the tree inspector and the font
// replacement, with the views built again after the last two.
#include "printing/DatiDocumento.h"
#include "printing/ModelloStampa.h"
#include "printing/designer/AlberoElementi.h"
#include "printing/designer/DesignParcella.h"
#include "printing/designer/EditorDidascalia.h"
#include "printing/designer/SostituzioneFont.h"
#include "printing/designer/VisteElementi.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>

namespace printing {

// Edits the caption in a dialog, stores it and then has rispecchia show it. The text is written
// directly with scriviCampi, not through the inspector's line edit.
void DesignParcellaForm::ModificaTitolo() {
  auto* l = qobject_cast<QLabel*>(oControlloCorrente);
  if (!l || TipoVista(l) != Etichetta) return;
  const qint64 id = idCorrente();
  // Opening the dialog takes the focus from the caption's line edit, which then reports that its
  // editing is finished. With the handler detached that report isn't taken for an edit.
  SettaEventi(false);
  const QString prima = Valore(&m_righe[id], QStringLiteral("CAPTION")).toString();
  const QString dopo = EseguiEditVariabile(prima, designCopertina(), this);
  // An unchanged text writes nothing, so closing the dialog without a change doesn't touch the
  // row.
  const bool cambiato = dopo != prima && scriviCampi(id, {{QStringLiteral("CAPTION"), dopo}});
  SettaEventi(true);
  if (!cambiato) return;
  SettaEventi(false);
  // rispecchia selects the label again after fitting its height; the handler stays detached so
  // that refreshed editors don't write back.
  rispecchia(l, QStringLiteral("CAPTION"));
  SettaEventi(true);
}

void DesignParcellaForm::CaricaImmagineDaFile() {
  if (TipoVista(oControlloCorrente) != Immagine) return;
  const QString file = scegliImmagine ? scegliImmagine() : QString();
  // The form is painted again at once, so that the place the file dialog covered isn't left stale
  // while the picture is being loaded.
  repaint();
  if (!file.isEmpty()) CaricaImmagine(file);
}

void DesignParcellaForm::EliminaImmagine() {
  auto* l = qobject_cast<QLabel*>(oControlloCorrente);
  if (!l || TipoVista(l) != Immagine || !shared::ChiediConfermaOK(QStringLiteral("Eliminare l'immagine associata?"))) return;
  // A null of byte array type, so that the parameter keeps the type of a picture field while
  // emptying it.
  if (scriviCampi(idCorrente(), {{QStringLiteral("IMAGE"), QVariant(QMetaType(QMetaType::QByteArray))}})) l->setPixmap(QPixmap());
}

// Replaces one view by a new one made from its row, for changes such as a grid's columns that
// can't simply be set on the existing view.
void DesignParcellaForm::RicostruisciVista(qint64 id) {
  QWidget* vecchia = m_viste.value(id);
  if (!vecchia || !m_righe.contains(id)) return;
  // Noted before the view is deleted, since afterwards the selection has to be given to the new
  // view, or to the page if none could be made.
  const bool scelta = vecchia == oControlloCorrente;
  m_mover->SwitchEnabled(false);
  m_viste.remove(id);
  delete vecchia;
  QWidget* nuova = CreaElemento(m_righe.value(id));
  m_mover->SwitchEnabled(true);
  if (scelta) seleziona(nuova ? nuova : PanelPAGINA);
}

void DesignParcellaForm::GestioneColonne() {
  const qint64 id = idCorrente();
  if (!id || TipoVista(oControlloCorrente) != GrigliaDati || !EseguiGridColonne) return;
  const QVariantMap& r = m_righe[id];
  // The dialog works on this copy of the text. When it returns false the function ends and the row
  // keeps its columns.
  QString colonne = Valore(&r, QStringLiteral("COLONNE")).toString();
  if (!EseguiGridColonne(Valore(&r, QStringLiteral("TABELLA")).toString(), colonne)) return;
  if (scriviCampi(id, {{QStringLiteral("COLONNE"), colonne}})) RicostruisciVista(id);
}

void DesignParcellaForm::GestioneColonneEDati() {
  const qint64 id = idCorrente();
  if (!id || TipoVista(oControlloCorrente) != GrigliaManuale || !EseguiGridDati) return;
  const QVariantMap& r = m_righe[id];
  QString colonne = Valore(&r, QStringLiteral("COLONNE")).toString(), righe = Valore(&r, QStringLiteral("RIGHE")).toString(),
          allineamenti = Valore(&r, QStringLiteral("ALLINEAMENTI")).toString();
  if (!EseguiGridDati(colonne, righe, allineamenti, oControlloCorrente->width())) return;
  if (scriviCampi(id, {{QStringLiteral("COLONNE"), colonne}, {QStringLiteral("RIGHE"), righe}, {QStringLiteral("ALLINEAMENTI"), allineamenti}}))
    RicostruisciVista(id);
}

void DesignParcellaForm::GestioneAvanzata() {
  const qint64 id = idCorrente();
  if (!id || TipoVista(oControlloCorrente) != GrigliaDati || !EseguiDesignParcellaGestAdv) return;
  EseguiDesignParcellaGestAdv(*this);
  // The dialog writes the row through scriviCampiElemento and not the view, so the view is brought
  // to the stored place and size here.
  RiallineaVista(id);
}

// Copies place and size from the row to the view, with a width and height of at least 1 even when
// the row has none. The selected view is selected again so that what surrounds it follows.
void DesignParcellaForm::RiallineaVista(qint64 id) {
  QWidget* v = vista(id);
  if (!v) return;
  const QVariantMap& r = m_righe[id];
  v->setGeometry(Valore(&r, QStringLiteral("LEFT")).toInt(), Valore(&r, QStringLiteral("TOP")).toInt(),
                 std::max(1, Valore(&r, QStringLiteral("WIDTH")).toInt()), std::max(1, Valore(&r, QStringLiteral("HEIGHT")).toInt()));
  if (v == oControlloCorrente) seleziona(v);
}

// Throws away the views and builds them again from the working copy, after a dialog has changed
// rows in the table itself. The order matters: nodes out, views deleted, map emptied, selection on
// the page, and then the reading.
void DesignParcellaForm::RicaricaViste() {
  SettaEventi(false);
  m_mover->SwitchEnabled(false);
  // The grab nodes may sit inside a panel's view: they stay the mover's.
  m_mover->SetNodesVisible(false);
  for (int i = 0; i < 8; ++i)
    if (QWidget* n = m_mover->nodo(i)) n->setParent(nullptr);
  // The page's own views, all found before any goes: nested views go with their
  // container, and asking a gone one for its parent would read freed memory.
  QList<QWidget*> sullaPagina;
  for (QWidget* v : std::as_const(m_viste))
    if (v->parentWidget() == PanelPAGINA) sullaPagina.append(v);
  // Deleting the views that lie directly on the page takes the nested ones with them, so m_viste
  // holds only dead pointers until the next line empties it.
  qDeleteAll(sullaPagina);
  m_viste.clear();
  oControlloCorrente = PanelPAGINA;
  CaricaModello();
  SettaEventi(true);
  lModificato = true;
  seleziona(PanelPAGINA);
}

void DesignParcellaForm::TreeInspector() {
  // Every row's place before, so that Ctrl+Z can give an alignment back.
  QHash<qint64, QRect> prima;
  for (auto it = m_righe.cbegin(); it != m_righe.cend(); ++it)
    prima.insert(it.key(), QRect(Valore(&it.value(), QStringLiteral("LEFT")).toInt(), Valore(&it.value(), QStringLiteral("TOP")).toInt(),
                                 Valore(&it.value(), QStringLiteral("WIDTH")).toInt(), Valore(&it.value(), QStringLiteral("HEIGHT")).toInt()));
  if (!EseguiTreeInspector(tabellaLavoro(), designCopertina(), this)) return;
  RicaricaViste();
  QVector<Geometria> passo;
  for (auto it = m_righe.cbegin(); it != m_righe.cend(); ++it) {
    const QRect ora(Valore(&it.value(), QStringLiteral("LEFT")).toInt(), Valore(&it.value(), QStringLiteral("TOP")).toInt(),
                    Valore(&it.value(), QStringLiteral("WIDTH")).toInt(), Valore(&it.value(), QStringLiteral("HEIGHT")).toInt());
    // Only rows that existed before the dialog and whose rectangle differs enter the step. An
    // element taken from LEFT 40 to 60 is recorded with its 40, which AnnullaSpostamento writes
    // back.
    if (prima.contains(it.key()) && prima.value(it.key()) != ora) passo.append({it.key(), prima.value(it.key())});
  }
  // The alignment of many elements is one step, undone by a single Ctrl+Z; a dialog that moved
  // nothing adds no empty step.
  if (!passo.isEmpty()) m_annulla.append(passo);
}

void DesignParcellaForm::ModificaFont() {
  if (!EseguiModificaFont(tabellaLavoro(), this)) return;
  // Building a whole layout again can take a moment, so the wait cursor is shown for its duration.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RicaricaViste();
  QApplication::restoreOverrideCursor();
}

}  // namespace printing
