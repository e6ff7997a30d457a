#pragma once
// The revenue agency's OMI consultation page in an embedded browser: the site asks
// a security code before it shows a zone's quotations, so the user types it here and
// presses the page's own button. The dialog closes by itself on the quotation table
// or on the wrong-code answer, and hands back the page's whole markup. Navigation
// stays on the site's host: no other site, no local file, no download.

#include <QDialog>
#include <QString>
#include <QUrl>

class QWebEngineProfile;
class QWebEngineView;

namespace cadastre {

// What a loaded page means, by three texts looked for in this order (case counts):
// 0 the dialog stays open, 1 the quotations are shown, 2 the security code was wrong.
int EsitoPaginaOMI(const QString& pagina);

class WebBrowserROVIVForm : public QDialog {
  Q_OBJECT
 public:
  WebBrowserROVIVForm(const QString& link, const QString& pagina, QWidget* parent = nullptr);
  ~WebBrowserROVIVForm() override;

  const QString& pagina() const { return cPagina_; }
  int risultato() const { return nResult_; }
  QWebEngineView* browser() const { return WebBrowserROVIV_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void paginaCaricata();
  QUrl cLink_;
  QString cPagina_;
  int nResult_ = 0;
  bool avviato_ = false;
  QWebEngineProfile* profilo_ = nullptr;
  QWebEngineView* WebBrowserROVIV_ = nullptr;
};

// Shows the page of `link`; `pagina` is the last page read, in every case. The result
// as EsitoPaginaOMI, 0 when the user closed the dialog.
int EseguiWebBrowserRovivOMI(QString& pagina, const QString& link);

}  // namespace cadastre
