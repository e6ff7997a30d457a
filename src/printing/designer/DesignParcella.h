#pragma once
// "Design parcelle": the editor of one fee-note layout model on an A4 page of
// 641 × 907 units. Everything is edited on the user's private working copy of the
// model table, made fresh on opening; the model is replaced by the working copy
// only when the user saves, in one transaction, after checking that nobody else
// saved the model meanwhile. One view per element row, built in tree order
// (containers first), moved and resized by the mover; the toolbox's tools are
// one-shot and a double-click on a tool creates at once.

#include "printing/designer/Mover.h"

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <QVariantMap>
#include <memory>

class QButtonGroup;
class QMenu;
class QScrollArea;
class QSpinBox;
class QComboBox;
class QCheckBox;
class QLineEdit;
class QGroupBox;
class QStackedWidget;
class QToolButton;

namespace printing {

class DesignParcellaForm : public QDialog, public DesignerDelMover {
  Q_OBJECT
  friend class DesignCopertinaForm;  // the same machine with the cover's differences
 public:
  DesignParcellaForm(qint64 nIDParcella, const QString& cTableNameModello, QWidget* parent = nullptr);
  ~DesignParcellaForm() override;

  // Makes the working copy and builds the views; false, with the reason, when the model cannot be read.
  bool Apri(QString* errore = nullptr);

  const QString& tabellaLavoro() const { return m_lavoro; }
  bool lModificato = false;
  QWidget* PanelPAGINA = nullptr;
  QScrollArea* ScrollBoxMAIN = nullptr;
  QStackedWidget* PageControlOBJECTINSPECTOR = nullptr;
  // The inspector's "Posizione" group: the selected element's LEFT, TOP, WIDTH and
  // HEIGHT, written to its row (and its view) when the user leaves an editor.
  QGroupBox* GroupPOSIZIONE = nullptr;
  QSpinBox* SpinLEFT = nullptr;
  QSpinBox* SpinTOP = nullptr;
  QSpinBox* SpinWIDTH = nullptr;
  QSpinBox* SpinHEIGHT = nullptr;
  // The label page: "Titolo" (CAPTION, stored when the editor is left) and "Allineamento".
  QLineEdit* EditCAPTION = nullptr;
  QComboBox* ComboALLINEAMENTO = nullptr;
  // The panel page's "Stampa header"/"Stampa footer" with their heights (6 to 100,
  // enabled by their flag), and the line page's orientation.
  QCheckBox* CheckHEADER = nullptr;
  QCheckBox* CheckFOOTER = nullptr;
  QSpinBox* SpinHEADERHEIGHT = nullptr;
  QSpinBox* SpinFOOTERHEIGHT = nullptr;
  QComboBox* ComboORIENTAMENTO = nullptr;
  QToolButton* strumento(const char* nome) const;
  QAction* azione(const char* nome) const;
  Mover& mover() { return *m_mover; }
  // The view of a row, null when it has none.
  QWidget* vista(qint64 idunico) const { return m_viste.value(idunico); }
  QVariantMap riga(qint64 idunico) const { return m_righe.value(idunico); }

  // The mover's half.
  void ScrollBoxMAINSetFocus() override;
  void PanelClick(QWidget* vista, const QPoint& punto) override;
  void WritePosFocusedControl() override;
  void WriteDimFocusedControl() override;

  void Salva();
  void Anteprima();

  // The editing commands of the context menu (the selected element, or the page).
  void Taglia();
  void Copia();
  void Incolla();
  void Duplica();
  void Elimina();
  void Sposta(int dx, int dy);
  void Ridimensiona(int dw, int dh);
  // Ctrl+Z: the rows of the last move, resize or nudge get their earlier place and size back.
  void AnnullaSpostamento();
  // A line's orientation and length, as the inspector sets them.
  void ImpostaOrientamento(const QString& orientamento);
  void ImpostaLunghezza(int lunghezza, bool scrivi = true);
  void seleziona(QWidget* vista);
  // "Carica immagine" on the selected image element: false, with a message, when the file gives no picture.
  bool CaricaImmagine(const QString& file);
  QMenu* PopupMenuMAIN = nullptr;
  qint64 nCopiedControlID = 0;  // + copied, − cut, 0 empty
  // The cover designer's session: its views, kinds and creation defaults (DesignCopertinaForm).
  bool lIsDesignCopertina = false;

 protected:
  // The inspector has shown the selected element's page: a designer with pages of its own refreshes them.
  virtual void IspettoreMostrato() {}
  void done(int r) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void costruisci();
  void CaricaModello();
  QWidget* CreaElemento(const QVariantMap& riga);
  void creaElemento(int tipo);
  void ChangePage();
  void AggiornaPosizione();      // the group shows the selected element's row
  void PosizioneDaIspettore();   // and writes what the user typed
  void AggiornaEtichetta();
  void TitoloDaIspettore();
  void AllineamentoDaIspettore();
  void AggiornaPannelloELinea();
  void ScriviCampoIspettore(const QString& campo, const QVariant& valore);
  void costruisciMenu();
  void aggiornaMenu();
  QVector<qint64> discendenti(qint64 radice) const;  // the element first, parents before children
  qint64 inserisciCopia(const QVariantMap& riga, const QVariantMap& cambi, QString* errore);
  QWidget* ContenitoreDi(QWidget* vista) const;
  int strumentoAttivo() const;
  bool scriviCampi(qint64 id, const QVariantMap& campi);
  bool copiaSulModello(QString* errore);
  QByteArray statoModello() const;

  qint64 nIDParcella;
  QString cTableNameModello;
  QString m_lavoro;
  QByteArray m_statoIniziale;  // the model as it was at opening, to see another user's save
  std::unique_ptr<Mover> m_mover;
  QHash<qint64, QWidget*> m_viste;
  QHash<qint64, QVariantMap> m_righe;
  QButtonGroup* m_strumenti = nullptr;
  int nXPos = 10, nYPos = 10;
  // The rows a move or resize changed, with their earlier LEFT, TOP, WIDTH, HEIGHT.
  struct Geometria {
    qint64 id;
    QRect prima;
  };
  QVector<QVector<Geometria>> m_annulla;
  bool m_chiusa = false;
};

// The entry of the print dialog's "Modifica": true when the model was saved.
bool EseguiDesignParcella(qint64 nIDParcella, const QString& cTableNameModello);

}  // namespace printing
