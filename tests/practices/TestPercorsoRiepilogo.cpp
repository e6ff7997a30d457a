// The practice's economic summary print, as a studio reaches it: the demonstration's
// practice opened from the register, its economic analysis page, "Stampa" in the
// toolbar; the PDF the dialog writes, read back from what it hands to the desktop.
#include "DallaPratica.h"

#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"

#include <QToolBar>
#include <QUrl>

namespace {

class PercorsoRiepilogo : public prova::DallaPratica {
 protected:
  void TearDown() override {
    shared::ImpostaApritoreUrl(nullptr);
    prova::DallaPratica::TearDown();
  }
  // The printed lines of the whole file, blanks squeezed.
  static QStringList righe(const QString& percorso) {
    pdf::TestoPdf t;
    QString e;
    EXPECT_TRUE(t.apri(percorso, &e)) << e.toStdString();
    QStringList out;
    for (const QString& r : t.testoDocumento(pdf::FormaTesto::Semplice).split(QStringLiteral("\r\n"))) out << r.simplified();
    return out;
  }
  static QString riga(const QStringList& righe, const QString& testo) {
    for (const QString& r : righe)
      if (r.contains(testo)) return r;
    return {};
  }
};

// The form's print command on the economic analysis page opens the summary's dialog.
TEST_P(PercorsoRiepilogo, StampaDallaPaginaAnalisi) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  ASSERT_EQ(f->paginaCorrente(), practices::PaginaPratica::AnalisiEconomica);
  QString aperto;
  u.quandoAppare(
      [&] {
        aperto = u.finestra()->objectName();
        u.fotografa(QStringLiteral("riepilogo-economico-") + motore());
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Stampa riepilogo economico pratica"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(aperto, QStringLiteral("TStampaRiepilogoEconomicoPraticaForm"));
}

// A direct service of 0,00 appended to 0003/2018 is listed at 0,00; the PDF, printed
// without the users, is opened from the temporary folder with its page count.
TEST_P(PercorsoRiepilogo, StampaPdfConRigaAZero) {
  QStringList aperti;
  shared::ImpostaApritoreUrl([&](const QUrl& indirizzo) {
    aperti << indirizzo.toLocalFile();
    return true;
  });
  ASSERT_NE(apriPratica(QStringLiteral("0003/2018")), nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Analisi economica")));
  u.quandoAppare(
      [&] {
        u.scegli(QStringLiteral("Tipo:"), QStringLiteral("Prestazione"));
        u.compila(QStringLiteral("Descrizione:"), QStringLiteral("Sopralluogo"));
        u.compila(QStringLiteral("Quantità:"), QStringLiteral("1"));
        u.compila(QStringLiteral("Importo unitario:"), QStringLiteral("0"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Inserimento nuovo record"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  const qsizetype detti = u.messaggi().size();
  u.quandoAppare(
      [&] {
        u.clicca(QStringLiteral("Stampa utente che ha sostenuto la spesa/prestazione"));
        u.fotografa(QStringLiteral("stampa-riepilogo-economico-") + motore());
        u.clicca(QStringLiteral("Stampa"));
      },
      QStringLiteral("Stampa riepilogo economico pratica"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(aperti[0], QDir(shared::TempPath).filePath(QStringLiteral("RIEPILOGO ECONOMICO PRATICA.PDF")));
  const QStringList t = righe(aperti[0]);
  EXPECT_FALSE(riga(t, QStringLiteral("RIEPILOGO ECONOMICO DELLA PRATICA AL")).isEmpty()) << t.join(u'\n').toStdString();
  EXPECT_TRUE(riga(t, QStringLiteral("Sopralluogo")).endsWith(QStringLiteral("0,00"))) << t.join(u'\n').toStdString();
  EXPECT_FALSE(riga(t, QStringLiteral("Pagina 1 di")).isEmpty());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRiepilogo);

}  // namespace
