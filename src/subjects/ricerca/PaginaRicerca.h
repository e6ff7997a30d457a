#pragma once
// The main window's hypertext-search page: the search box (upper case, one ellipsis
// button) and the read-only report under it. Leaving the box or pressing its button
// runs ActionRICERCAIPERTESTUALE; ActionSTAMPA prints the report while the page is
// on show. The report's links go to the memory table TXTSEARCH of the data session,
// which the main window's TableTXTSEARCH reads. The page's navigation link stays
// hidden in this product: the page is reached by code.

#include "shared/moduli/Pagina.h"

#include <QPointer>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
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

  // ActionRICERCAIPERTESTUALE and ActionSTAMPA on this page.
  void ActionRICERCAIPERTESTUALEExecute();
  bool stampa();
  // The last search text, in single quotes.
  const QString& cTestoRicercaIpertestuale() const { return testoRicerca_; }

  QWidget* focusPredefinito() const override;
  void riusa(const shared::ParametriPagina& p) override;
  void dopoAccesso() override;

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
