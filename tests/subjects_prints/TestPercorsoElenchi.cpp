// The subjects' lists as a studio prints them: signed in on the demonstration archive,
// "Stampa elenchi soggetti" in the prints menu. The customisable list's groups follow
// the user's rights and a list too wide for the sheet is refused; the economic list
// of all subjects asks its year and prints the demonstration's documents of that year
// (the PDF handed to the viewer is recorded and read back).
#include "PercorsoSoggetti.h"

#include "platform/pdf/TestoPdf.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

class PercorsoElenchi : public prova::PercorsoSoggetti {
 protected:
  bool elenco(const char* voce) {
    return u.menu({QStringLiteral("Stampe"), QStringLiteral("Stampa elenchi soggetti"), QString::fromUtf8(voce)});
  }
  QStringList voci(const char* lista) {
    QStringList r;
    if (auto* l = u.finestra()->findChild<QListWidget*>(QLatin1String(lista)))
      for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
  bool stampaAttiva() {
    auto* b = u.finestra()->findChild<QPushButton*>(QStringLiteral("ButtonSTAMPA"));
    return b && b->isEnabled();
  }
  // The last PDF opened, its first page's text with the runs of blanks made one.
  QString primaPagina() {
    if (aperti.isEmpty()) return {};
    pdf::TestoPdf p;
    QString errore;
    EXPECT_TRUE(p.apri(aperti.last(), &errore)) << errore.toStdString();
    return p.numeroPagine() > 0 ? p.testoPagina(1, pdf::FormaTesto::Semplice) : QString();
  }
  QString rigaDi(const QString& testo, const char* nome) {
    for (const QString& r : testo.split(QStringLiteral("\r\n")))
      if (r.contains(QLatin1String(nome))) return r.simplified();
    return {};
  }
  prova::ApertureRegistrate registro{true};
  QStringList& aperti = registro.aperti;
};

// With every right the accounting group is offered; without the fee notes' right it
// is not. Everything chosen is wider than the sheet: refused in a box, nothing
// printed, the print button off until a group goes back.
TEST_P(PercorsoElenchi, PersonalizzabileTroppoLargaEDiritti) {
  QStringList offerti;
  u.quandoAppare(
      [this, &offerti] {
        offerti = voci("cxListBox1");
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Stampa elenchi"));
  ASSERT_TRUE(elenco("Stampa elenco soggetti personalizzabile ..."));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(offerti.size(), 4) << offerti.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(offerti.contains(QStringLiteral("DATI CONTABILI")));

  ASSERT_TRUE(riaccediConPermessi(QStringLiteral("7777777707777777")));  // no right on fee notes
  bool vuotaSpenta = false, pienaAccesa = false, rifiutataSpenta = false, riaccesa = false;
  QStringList scelti;
  u.quandoAppare(
      [&, this] {
        offerti = voci("cxListBox1");
        u.clicca(QStringLiteral("<<"));  // nothing chosen, nothing to print
        vuotaSpenta = !stampaAttiva();
        u.clicca(QStringLiteral(">>"));  // everything: too wide
        scelti = voci("cxListBox2");
        pienaAccesa = stampaAttiva();
        u.rispondi(QStringLiteral("OK"), QStringLiteral("La dimensione della stampa supera la lunghezza del foglio.\n\n"
                                                        "Deselezionare una o più colonne."));
        u.clicca(QStringLiteral("Stampa"));
        rifiutataSpenta = !stampaAttiva();
        u.clicca(QStringLiteral("<"));
        riaccesa = stampaAttiva();
        u.clicca(QStringLiteral("Annulla"));
      },
      QStringLiteral("Stampa elenchi"));
  ASSERT_TRUE(elenco("Stampa elenco soggetti personalizzabile ..."));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(offerti.size(), 3) << offerti.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(offerti.contains(QStringLiteral("DATI CONTABILI")));
  EXPECT_EQ(scelti.size(), 7) << scelti.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(vuotaSpenta);
  EXPECT_TRUE(pienaAccesa);
  EXPECT_TRUE(rifiutataSpenta);
  EXPECT_TRUE(riaccesa);
  EXPECT_TRUE(aperti.isEmpty()) << aperti.join(QLatin1Char('|')).toStdString();
}

// On all subjects the year is asked, its last entry the current year: cancelled,
// nothing is printed; 2018 prints the demonstration's documents of that year.
TEST_P(PercorsoElenchi, DatiEconomiciDellAnno) {
  QString ultimo;
  u.quandoAppare(
      [this, &ultimo] {
        if (auto* c = u.finestra()->findChild<QComboBox*>()) ultimo = c->itemText(c->count() - 1);
        u.clicca(QStringLiteral("Annulla"));
      },
      QString());
  ASSERT_TRUE(elenco("Stampa elenco soggetti (dati economici) ..."));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(ultimo, QStringLiteral("2018"));
  EXPECT_TRUE(aperti.isEmpty());

  u.quandoAppare(
      [this] {
        u.scegli(u.finestra()->findChild<QComboBox*>(), QStringLiteral("2018"));
        u.fotografa(QStringLiteral("seleziona-anno"));
        u.clicca(QStringLiteral("OK"));
      },
      QString());
  ASSERT_TRUE(elenco("Stampa elenco soggetti (dati economici) ..."));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  const QString t = primaPagina();
  // The demonstration's 2018 documents: ENERGIA TIRRENA S.P.A. (code 181, tax code
  // 07359140212) one purchase of 86.00 taxable + 18.92 VAT = 104.92, listed as positive.
  EXPECT_EQ(rigaDi(t, "ENERGIA TIRRENA").toStdString(), "181 ENERGIA TIRRENA S.P.A. 07359140212 86,00 18,92 104,92");
  EXPECT_TRUE(rigaDi(t, "Abate").isEmpty()) << "no documents: all sums 0";
}

QUORLEN_SU_OGNI_MOTORE(PercorsoElenchi);

}  // namespace
