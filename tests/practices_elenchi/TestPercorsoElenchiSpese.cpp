// The expense and service list of a practice as a studio prints it, signed in on the
// demonstration archive: the practice opened from "Registro pratiche", its "Analisi
// economica" page and the page's "▾" > "Stampa elenco spese e prestazioni"; the kinds,
// dates, user and format chosen in the dialog; the PDF and the workbook read back.
//
// Practice 0002/2018 (Denuncia di Successione di Amato Renato), every entry done by
// MARCO and none invoiced: expenses 2,58 + 1,29 + 2 x 25,00 + 75,00 = 128,87; services
// 25,00 + 125,00 + 25,00 = 175,00 in 3 hours; the exempt expense 36,15; 340,02 in all.
// Practice 0001/2018 (Accatastamento fabbricato rurale): two cadastral fees of 5,00
// (16/10/2018) and 6,00 (25/10/2018) by MARCO, and an undated "Nuova spesa" of nothing.
#include "DallaPratica.h"

#include "platform/pdf/TestoPdf.h"
#include "platform/sheet/CartellaXlsx.h"

#include <QAbstractButton>

namespace prova {
namespace {

class PercorsoElenchiSpese : public DallaPratica {
 protected:
  const QString kSuccessione = QStringLiteral("Denuncia di Successione di Amato Renato");
  // The practice's list dialog, its work said in `azione`.
  void stampa(const QString& pratica, std::function<void()> azione) {
    ASSERT_TRUE(apriPratica(pratica)) << messaggi();
    ASSERT_TRUE(u.clicca(QStringLiteral("Analisi economica")));
    u.quandoAppare(std::move(azione), QStringLiteral("Stampa elenchi spese e prestazioni"));
    ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Stampa elenco spese e prestazioni")})) << messaggi();
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // The dialog's second date box, beside the first under one label.
  QWidget* dataFinale() { return u.finestra()->findChild<QWidget*>(QStringLiteral("cxDateEditFINE")); }
  void nessunTipo() {
    for (const char* c : {"Visualizza le spese", "Visualizza le spese esenti", "Visualizza le prestazioni"})
      if (QAbstractButton* b = u.pulsante(QString::fromUtf8(c)); b && b->isChecked()) u.clicca(b);
  }
  static QStringList righe(const QString& file) {
    pdf::TestoPdf t;
    QStringList r;
    if (t.apri(file))
      for (const QString& x : t.testoDocumento(pdf::FormaTesto::Semplice).split(QStringLiteral("\r\n"))) r << x.simplified();
    return r;
  }
};

TEST_P(PercorsoElenchiSpese, PdfTotaliFatturatoEUtenti) {
  stampa(kSuccessione, [=, this] {
    u.fotografa(QStringLiteral("stampa-elenchi-spese"));
    u.clicca(QStringLiteral("Stampa"));
  });
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  pdf::TestoPdf t;
  ASSERT_TRUE(t.apri(aperti[0]));
  t.immaginePagina(1, 80).save(QCoreApplication::applicationDirPath() + QStringLiteral("/elenco-spese-prestazioni.png"));
  const QStringList r = righe(aperti[0]);
  const auto riga = [&](const QString& inizio) {
    for (const QString& x : r)
      if (x.startsWith(inizio)) return x;
    return QString();
  };
  const std::string tutto = r.join(u'\n').toStdString();
  EXPECT_TRUE(riga(QStringLiteral("12/10/2018")).startsWith(QStringLiteral("12/10/2018 Richiesta destinazione urbanistica MARCO")))
      << tutto;
  EXPECT_TRUE(riga(QStringLiteral("12/10/2018")).endsWith(QStringLiteral("2,00 25,00 50,00"))) << tutto;
  EXPECT_EQ(riga(QStringLiteral("Totale spese, Euro")), QStringLiteral("Totale spese, Euro 128,87")) << tutto;
  EXPECT_EQ(riga(QStringLiteral("Totale prestazioni, Euro")), QStringLiteral("Totale prestazioni, Euro 175,00"));
  EXPECT_EQ(riga(QStringLiteral("Totale anticipazioni, Euro")), QStringLiteral("Totale anticipazioni, Euro 36,15"));
  EXPECT_EQ(riga(QStringLiteral("- MARCO")), QStringLiteral("- MARCO 3,00 175,00"));
  EXPECT_EQ(riga(QStringLiteral("Totale, Euro")), QStringLiteral("Totale, Euro 340,02"));
  // Nothing invoiced: each kind's and the whole list's share is zero.
  EXPECT_EQ(r.count(QStringLiteral("di cui fatturato, Euro 0,00")), 4) << tutto;
  EXPECT_TRUE(r.contains(QStringLiteral("di cui da fatturare, Euro 340,02"))) << tutto;
}

// Input that selects nothing prints the empty totals, no rows and no crash: no kind
// ticked (the PDF's grand total lines and the workbook's "Totale Euro" row alone, on
// its second row), and a date range ending before it starts (every kind's empty subtotal).
TEST_P(PercorsoElenchiSpese, NessunTipoODateRovesciate) {
  stampa(kSuccessione, [=, this] {
    nessunTipo();
    u.clicca(QStringLiteral("Stampa"));
  });
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  QStringList r = righe(aperti[0]);
  EXPECT_TRUE(r.contains(QStringLiteral("Totale, Euro"))) << r.join(u'\n').toStdString();
  EXPECT_TRUE(r.contains(QStringLiteral("di cui fatturato, Euro 0,00")));
  EXPECT_TRUE(r.contains(QStringLiteral("di cui da fatturare, Euro 0,00")));
  for (const QString& x : r)
    EXPECT_FALSE(x.contains(QStringLiteral("Visure")) || x.contains(QStringLiteral("Totale spese")) ||
                 x.contains(QStringLiteral("Totale prestazioni")))
        << x.toStdString();

  stampa(kSuccessione, [=, this] {
    nessunTipo();
    u.scegli(QStringLiteral(" Formato di stampa:"), QStringLiteral("Stampa in formato EXCEL"));
    u.clicca(QStringLiteral("Stampa"));
  });
  ASSERT_EQ(aperti.size(), 2) << messaggi();
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(aperti[1]));
  EXPECT_EQ(c.ultimaRiga(), 1);
  EXPECT_EQ(c.testo(1, 0), QStringLiteral("Totale Euro"));

  stampa(kSuccessione, [=, this] {
    u.compila(QStringLiteral(" Dalla data: /  Alla data:"), QStringLiteral("20/10/2018"));
    u.compila(dataFinale(), QStringLiteral("10/10/2018"));
    u.scegli(QStringLiteral(" Formato di stampa:"), QStringLiteral("Stampa in formato PDF"));
    u.clicca(QStringLiteral("Stampa"));
  });
  ASSERT_EQ(aperti.size(), 3) << messaggi();
  r = righe(aperti[2]);
  for (const char* t : {"Totale spese, Euro", "Totale prestazioni, Euro", "Totale anticipazioni, Euro", "Totale, Euro"})
    EXPECT_TRUE(r.contains(QLatin1String(t))) << t << '\n' << r.join(u'\n').toStdString();
  for (const QString& x : r)
    for (const char* voce : {"Visure", "Richiesta", "Dichiarazione", "Domanda", "Diritti"})
      EXPECT_FALSE(x.contains(QLatin1String(voce))) << x.toStdString();
}

// A start date leaves out the undated entry; the user keeps his own: 5,00 + 6,00.
TEST_P(PercorsoElenchiSpese, FiltriEFoglioDiCalcolo) {
  stampa(QStringLiteral("Accatastamento fabbricato rurale"), [=, this] {
    u.compila(QStringLiteral(" Dalla data: /  Alla data:"), QStringLiteral("01/01/2018"));
    u.scegli(QStringLiteral(" Utente:"), QStringLiteral("MARCO"));
    u.scegli(QStringLiteral(" Formato di stampa:"), QStringLiteral("Stampa in formato EXCEL"));
    u.clicca(QStringLiteral("Stampa"));
  });
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  sheet::CartellaXlsx c;
  ASSERT_TRUE(c.apri(aperti[0]));
  EXPECT_EQ(c.nomeFoglio(0), QStringLiteral("Spese e prestazioni"));
  EXPECT_EQ(c.testo(0, 0), QStringLiteral("Data"));
  EXPECT_EQ(c.testo(1, 1), QStringLiteral("Diritti catastali"));
  EXPECT_EQ(c.testo(2, 1), QStringLiteral("Diritti catastali"));
  EXPECT_EQ(c.testo(3, 0), QStringLiteral("Totale spese Euro "));
  const int ultima = c.ultimaRiga();
  EXPECT_EQ(c.testo(ultima, 0), QStringLiteral("Totale Euro"));
  EXPECT_DOUBLE_EQ(c.valore(ultima, c.ultimaColonna()).toDouble(), 11);  // 5,00 + 6,00
}

QUORLEN_SU_OGNI_MOTORE(PercorsoElenchiSpese);

}  // namespace
}  // namespace prova
