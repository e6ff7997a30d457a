/*
 * Shows a consultation page in a modal browser until the user's security code brings up the
 * values, then returns that page's markup with a result code. After each load the document is read
 * back asynchronously and classified by phrases found in it: 0 keeps the dialog open, while 1 or 2
 * closes it. Browsing is confined to the host of the starting link, in a profile that belongs to
 * the dialog and has to outlive its page.
 */
#include "cadastre/WebBrowserRovivOMI.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace cadastre {

namespace {

// A page that only follows links of the consultation site's own host.
class PaginaSito : public QWebEnginePage {
 public:
  PaginaSito(QWebEngineProfile* profilo, QString host, QObject* parent) : QWebEnginePage(profilo, parent), host_(std::move(host)) {}

 protected:
  // The host must match as a whole, apart from letter case, so a link to a subdomain or to another
  // site is refused, as is a scheme other than http and https.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    const QString schema = url.scheme().toLower();
    return (schema == QLatin1String("http") || schema == QLatin1String("https")) &&
           url.host().compare(host_, Qt::CaseInsensitive) == 0;
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }  // no pop-up windows

 private:
  QString host_;
};

}  // namespace

// The order of the tests matters: a page that still asks for the destination counts as 0 even if
// it also contains "Tipologia". Text with none of the phrases gives 0 too, so the dialog goes on
// waiting.
int EsitoPaginaOMI(const QString& pagina) {
  if (pagina.contains(QLatin1String("Selezionare la destinazione"))) return 0;
  if (pagina.contains(QLatin1String("Tipologia"))) return 1;
  if (pagina.contains(QLatin1String("Il campo Codice di sicurezza "))) return 2;
  return 0;
}

WebBrowserROVIVForm::WebBrowserROVIVForm(const QString& link, const QString& pagina, QWidget* parent)
    : QDialog(parent), cLink_(QUrl(link)), cPagina_(pagina) {
  setObjectName(QStringLiteral("WebBrowserROVIVForm"));
  setFixedSize(906, 648);
  auto* v = new QVBoxLayout(this);
  auto* gruppo = new QGroupBox(QStringLiteral(" Inserire il codice captcha visualizzato e premere il tasto MOSTRA VALORI "));
  gruppo->setObjectName(QStringLiteral("cxGroupBox1"));
  QFont grassetto = gruppo->font();
  grassetto.setBold(true);
  gruppo->setFont(grassetto);
  auto* g = new QVBoxLayout(gruppo);
  // A profile of its own, kept in memory: nothing of the site stays on disk.
  profilo_ = new QWebEngineProfile(this);
  profilo_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profilo_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  connect(profilo_, &QWebEngineProfile::downloadRequested, this, [](QWebEngineDownloadRequest* d) { d->cancel(); });
  WebBrowserROVIV_ = new QWebEngineView(gruppo);
  WebBrowserROVIV_->setObjectName(QStringLiteral("WebBrowserROVIV"));
  // The page is a child of the view, so deleting the view in the destructor deletes it as well.
  auto* p = new PaginaSito(profilo_, cLink_.host(), WebBrowserROVIV_);
  QWebEngineSettings* s = p->settings();
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  WebBrowserROVIV_->setPage(p);
  g->addWidget(WebBrowserROVIV_);
  v->addWidget(gruppo, 1);
  auto* riga = new QHBoxLayout;
  riga->addStretch();
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDIPERIZIA"));
  chiudi->setFont(font());
  riga->addWidget(chiudi);
  v->addLayout(riga);
  connect(chiudi, &QPushButton::clicked, this, [this] {
    nResult_ = 0;
    reject();
  });
  connect(p, &QWebEnginePage::loadFinished, this, [this] { paginaCaricata(); });
}

WebBrowserROVIVForm::~WebBrowserROVIVForm() {
  // The page goes before its profile.
  delete WebBrowserROVIV_;
}

void WebBrowserROVIVForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog hidden and shown again keeps its page and result instead of loading the link afresh.
  if (avviato_) return;
  avviato_ = true;
  nResult_ = 0;
  setWindowTitle(cLink_.host());
  WebBrowserROVIV_->load(cLink_);
}

void WebBrowserROVIVForm::paginaCaricata() {
  QWebEnginePage* p = WebBrowserROVIV_->page();
  // The call returns at once and the markup arrives later in the callback, so whatever depends on
  // the page has to happen there.
  p->runJavaScript(QStringLiteral("document.documentElement ? document.documentElement.outerHTML : null"),
                   [this, p](const QVariant& markup) {
                     // A load without a document leaves the page read before.
                     if (markup.isValid() && !markup.isNull()) {
                       cPagina_ = markup.toString();
                       p->runJavaScript(QStringLiteral("window.scrollTo(0, 150)"));
                     }
                     const int esito = EsitoPaginaOMI(cPagina_);
                     // The dialog may have been closed while the script was running; a late answer
                     // must not replace the 0 set by "Chiudi" or accept a closed dialog.
                     if (esito == 0 || !isVisible()) return;
                     nResult_ = esito;
                     accept();
                   });
}

// pagina works both ways: its text is what gets classified if a load yields no document, and on
// return it holds the last page read, even when the result is 0.
int EseguiWebBrowserRovivOMI(QString& pagina, const QString& link) {
  WebBrowserROVIVForm f(link, pagina, QApplication::activeWindow());
  f.exec();
  pagina = f.pagina();
  return f.risultato();
}

}  // namespace cadastre
