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
#include <functional>
#include <memory>

class QBoxLayout;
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

class CostruttoreIspettore;

class DesignParcellaForm : public QDialog, public DesignerDelMover {
  friend class CostruttoreIspettore;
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
  // The inspector: one page per kind, each of collapsible groups of editors that
  // show the selected element's row and write what the user changes into it, the
  // view following at once. The members below are the editors of the page shown.
  QWidget* GroupPOSIZIONE = nullptr;  // "Distanza dai margini" (null on the page)
  QSpinBox* SpinLEFT = nullptr;
  QSpinBox* SpinTOP = nullptr;
  QSpinBox* SpinWIDTH = nullptr;
  QSpinBox* SpinHEIGHT = nullptr;
  QSpinBox* SpinLUNGHEZZA = nullptr;  // a line's WIDTH or HEIGHT, as it lies
  QLineEdit* EditCAPTION = nullptr;   // stored when the editor is left
  QComboBox* ComboALLINEAMENTO = nullptr;
  QCheckBox* CheckHEADER = nullptr;  // panel or data grid, with heights of 6 to 100
  QCheckBox* CheckFOOTER = nullptr;
  QSpinBox* SpinHEADERHEIGHT = nullptr;
  QSpinBox* SpinFOOTERHEIGHT = nullptr;
  QComboBox* ComboORIENTAMENTO = nullptr;
  // The editor of a field on a kind's page ("LUNGHEZZA" for a line's length); null when none.
  // Either builds the kind's page if it is not there yet.
  QWidget* editoreIspettore(int tipo, const QString& campo);
  QWidget* paginaIspettore(int tipo);
  // Builds every page of the inspector now (a kind's page is otherwise built when first needed).
  void costruisciPagineIspettore();
  // Detaches (false) or attaches again (true) the inspector's handler, so that what the
  // designer shows by itself never comes back as an edit. Detaches nest.
  void SettaEventi(bool lAttacca);
  // The grid dialogs, supplied from outside; while one is not given its button stays disabled.
  std::function<bool(const QString& cTabella, QString& cMemo)> EseguiGridColonne;
  std::function<bool(QString& cMemo1, QString& cMemo2, QString& cMemo3, int nWidth)> EseguiGridDati;
  std::function<void(DesignParcellaForm& designer)> EseguiDesignParcellaGestAdv;
  // The file "Carica immagine" loads; an open-picture dialog unless replaced (tests).
  std::function<QString()> scegliImmagine;
  // The selected element's row and the writing of its fields, for the dialogs that
  // edit it (the advanced placement); the view follows through RiallineaVista.
  qint64 idCorrente() const;
  bool scriviCampiElemento(qint64 idunico, const QVariantMap& campi) { return scriviCampi(idunico, campi); }
  void RiallineaVista(qint64 idunico);
  // The toolbox's "Modifica font intero modello" and "Tree inspector": their dialog on
  // the working copy, then every view built again when it changed rows.
  void ModificaFont();
  void TreeInspector();
  void CaricaImmagineDaFile();
  void EliminaImmagine();
  void ModificaTitolo();  // the caption's ellipsis button
  void GestioneColonne();
  void GestioneColonneEDati();
  void GestioneAvanzata();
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
  // Fills a colour list with the sixteen swatches of HTML 4, each item's data the
  // colour as rows keep it (0x00BBGGRR).
  static void RiempiColori(QComboBox* lista);
  void done(int r) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void costruisci();
  void CaricaModello();
  QWidget* CreaElemento(const QVariantMap& riga);
  void creaElemento(int tipo);
  void ChangePage();
  // The inspector: its pages, the refresh from the row, the handler of an edit and
  // what the edit changes on the view.
  struct LegameIspettore {
    int tipo;
    QString campo;
    QWidget* editore;
  };
  void costruisciIspettore(QBoxLayout* colonna);
  void costruisciPaginaIspettore(int tipo);
  int legame(int tipo, const QString& campo, QWidget* editore);
  void AggiornaIspettore();
  void cxDBTextEditValueChanged(int legame);
  bool tastoCampoCondizionale(QObject* oggetto, QEvent* evento);
  void abilitaPulsantiImmagine(bool si);  // off while the picture is the letterhead's logo
  void rispecchia(QWidget* vista, const QString& campo);
  void riempiCampiMemo(const QString& tabella, bool rileggi);
  void RicaricaViste();  // every view again, from the working copy
  void RicostruisciVista(qint64 idunico);
  bool designCopertina() const { return lIsDesignCopertina; }
  void costruisciMenu();
  void aggiornaMenu();
  QVector<qint64> discendenti(qint64 radice) const;  // the element first, parents before children
  qint64 inserisciCopia(const QVariantMap& riga, const QVariantMap& cambi, QString* errore);
  QWidget* ContenitoreDi(QWidget* vista) const;
  int strumentoAttivo() const;
  bool scriviCampi(qint64 id, const QVariantMap& campi);
  // Writes the working copy over the model (asking first when another workstation
  // changed it since the opening); with `chiudi` the working copy is dropped once
  // the model is written.
  bool copiaSulModello(QString* errore, bool chiudi = false);
  QByteArray statoModello() const;

  qint64 nIDParcella;
  QString cTableNameModello;
  QString m_lavoro;
  quint64 m_connessione = 0;  // the session's connection the working copy was made on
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
  QVector<LegameIspettore> m_legami;
  QVector<QWidget*> m_pagine;  // the inspector's pages by kind
  int m_eventiStaccati = 0;
  QStringList m_campiCondizionali;
  QHash<QString, QStringList> m_campiMemo;  // memo fields by table, as last read
  bool m_chiusa = false;
};

// The entry of the print dialog's "Modifica": true when the model was saved.
bool EseguiDesignParcella(qint64 nIDParcella, const QString& cTableNameModello);

}  // namespace printing
