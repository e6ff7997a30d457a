// The hosted pages of the main window as the administrator of the demonstration
// archive moves between them with the navigation bar: one hosted page at most; the
// fee-note register kept while only its kind changes, made again after another area;
// a note opened in the register turns its list prints into the note's print.
#include "digitazione/DallAccesso.h"

#include "shared/moduli/Pagina.h"

#include <QAction>
#include <QPointer>

namespace {

class PercorsoPagine : public prova::DallAccesso {
 protected:
  shared::Pagina* ospitata() const { return programma->main().paginaOspitata(); }
  QString titolo() const {
    QWidget* f = programma->main().foglioOspitato();
    return f ? f->windowTitle() : QString();
  }
  bool mostra(const QString& voce, const QString& atteso) {
    return u.clicca(voce, u.senzaTesto(QStringLiteral("NavBarMAIN"))) &&
           testsupport::attendiFinche([&] { return titolo() == atteso && ospitata(); });
  }
  bool visibile(const char* comando) const {
    QAction* a = programma->main().comando(QLatin1String(comando));
    return a && a->isVisible();
  }
};

TEST_P(PercorsoPagine, RegistroRiusatoTraTipiRifattoDopoUnAltraArea) {
  shell::MainForm& f = programma->main();
  ASSERT_TRUE(mostra(QStringLiteral("Fatture e parcelle"), QStringLiteral("Registro fatture")));
  QPointer<shared::Pagina> primo = ospitata();
  EXPECT_EQ(f.PageControlNAVBAR->currentWidget(), f.foglioOspitato());
  const int pagine = f.PageControlNAVBAR->count();
  EXPECT_EQ(primo->parametri().tipoDocumento, 1);
  // The register's own list prints, not a note's.
  EXPECT_TRUE(visibile("btnStampaElenchiParcelleAvvisiPreventivi"));
  EXPECT_FALSE(visibile("btnStampaParcella"));

  // Another register kind: the same page, only the kind changes.
  ASSERT_TRUE(u.clicca(QStringLiteral("Avvisi di parcella"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return ospitata() && ospitata()->parametri().tipoDocumento == 2; }));
  EXPECT_EQ(ospitata(), primo.data());

  // Accounting and back: the register is made again; never two hosted pages.
  ASSERT_TRUE(mostra(QStringLiteral("Contabilità ordinaria"), QStringLiteral("Contabilità ordinaria")));
  EXPECT_FALSE(primo);
  EXPECT_EQ(f.PageControlNAVBAR->count(), pagine);
  ASSERT_TRUE(mostra(QStringLiteral("Fatture e parcelle"), QStringLiteral("Registro fatture")));
  EXPECT_EQ(ospitata()->parametri().tipoDocumento, 1);
  EXPECT_EQ(f.PageControlNAVBAR->count(), pagine);

  // Note 1 (424,32) opened in the register: its print instead of the list's.
  QAbstractItemView* g = u.griglia(QStringLiteral("Importo"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return g->model()->rowCount() > 0; }));
  ASSERT_TRUE(u.doppioClicCella(g, u.cella(g, QStringLiteral("Importo"), QStringLiteral("424,32"))));
  ASSERT_NE(righeDellaParcella(), nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return visibile("btnStampaParcella"); }));
  EXPECT_FALSE(visibile("btnStampaElenchiParcelleAvvisiPreventivi"));
  EXPECT_TRUE(f.comando(QStringLiteral("btnInserisci"))->isEnabled());
  u.fotografa(QStringLiteral("parcella-nel-registro"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPagine);

}  // namespace
