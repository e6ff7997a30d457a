#pragma once
// The main window's hypertext-search page: the search box (upper case, one ellipsis
// button) and the read-only report under it. Leaving the box or pressing its button
// runs ActionRICERCAIPERTESTUALE; ActionSTAMPA prints the report while the page is
// on show. The report's links go to the memory table TXTSEARCH of the data session,
// which the main window's TableTXTSEARCH reads: over a title the pointer becomes a
// hand, and a click opens the title's record. The page's navigation link stays
// hidden in this product: the page is reached by code.

#include "shared/moduli/Pagina.h"
#include "subjects/ricerca/Resoconto.h"

#include <QPointer>
#include <QString>
#include <optional>

class QAction;
class QPoint;
class QLabel;
class QLineEdit;
class QMenu;
class QTextBrowser;

namespace subjects::ricerca {

class PaginaRicerca : public shared::Pagina {
  Q_OBJECT
 public:
  explicit PaginaRicerca(QWidget* parent = nullptr);
  ~PaginaRicerca() override;

  QLabel* TitoloRICERCAIPERTESTUALE;
  QLineEdit* ButtonEditRICERCAIPERTESTUALE;
  QTextBrowser* RichEditRICERCAIPERTESTUALE;
  QMenu* PopupMenuRICERCAIPERSTESTUALE;

  // ActionRICERCAIPERTESTUALE and ActionSTAMPA on this page.
  void ActionRICERCAIPERTESTUALEExecute();
  bool stampa();
  // The last search text, in single quotes.
  const QString& cTestoRicercaIpertestuale() const { return testoRicerca_; }

  // The link of the report's character under a point of its viewport, from the
  // links table; none off the titles or before a search.
  std::optional<Collegamento> collegamentoIn(const QPoint& puntoVista) const;
  // A click on a title: the register entry, the subject in the list, the practice,
  // the agenda event.
  void apriCollegamento(const Collegamento& c);

  QWidget* focusPredefinito() const override;
  // The page has no records of its own: the record commands stay off here, and its
  // "Operazioni" are its own (the print of the result).
  shared::StatoComando statoComando(int comando, int variante) const override;
  QMenu* menuOperazioni() override { return PopupMenuRICERCAIPERSTESTUALE; }
  void riusa(const shared::ParametriPagina& p) override;
  void dopoAccesso() override;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void collegaAzioni();
  void mostraQui();
  QString testoRicerca_;
  QPointer<QObject> azioniCollegate_;  // the action list the commands are connected to
  QPointer<QAction> pulsanteStampa_;
};

// Registers the page as the main window's built-in search page.
void registraPaginaRicerca();

}  // namespace subjects::ricerca
