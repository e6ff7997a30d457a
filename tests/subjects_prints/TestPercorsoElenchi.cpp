// The subjects' lists as a studio prints them: signed in on the demonstration archive,
// "Stampa elenchi soggetti" in the prints menu. The customisable list's groups moved
// between its two lists and printed, its groups following the user's rights, a list
// too wide for the sheet refused; the economic list of all subjects asks its year and
// prints the demonstration's documents of that year (the PDF handed to the viewer is
// recorded and read back).
#include "PercorsoSoggetti.h"

#include "platform/pdf/TestoPdf.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "subjects/PaginaSoggetti.h"
#include "subjects/prints/UscitaStampa.h"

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
  // The left edge (mm from the page's left) of the first run that is the text, -1 when none.
  static double sinistraMm(const pdf::TestoPdf& p, int pagina, const QString& testo) {
    for (const pdf::Frammento& f : p.frammenti(pagina))
      if (f.testo.trimmed() == testo) return f.sinistra * 25.4 / 72;
    return -1;
  }
  QString rigaDi(const QString& testo, const char* nome) {
    for (const QString& r : testo.split(QStringLiteral("\r\n")))
      if (r.contains(QLatin1String(nome))) return r.simplified();
    return {};
  }
  prova::ApertureRegistrate registro{true};
  QStringList& aperti = registro.aperti;
};

// A group moved to the chosen list goes to its far right; moved back and forth, to the
// far right again; the print shows the chosen groups in that order. The first page
// holds Abate Monica (born in Napoli on 7 November 1962, tax code BTAMNC62S47F839W,
// living in Genova, Via Corta 79).
TEST_P(PercorsoElenchi, PersonalizzabileDalDialogo) {
  QStringList offerti, dopoCodice, dopoNascita, dopoRitorno;
  int correnteDopoCodice = -1, correnteDopoRitorno = -1, ultimaDopoRitorno = -1;
  u.quandoAppare(
      [&, this] {
        auto* sinistra = u.finestra()->findChild<QListWidget*>(QStringLiteral("cxListBox1"));
        ASSERT_NE(sinistra, nullptr);
        offerti = voci("cxListBox1");
        u.clicca(QStringLiteral("CODICE SOGGETTO"));
        u.clicca(QStringLiteral(">"));
        dopoCodice = voci("cxListBox2");
        correnteDopoCodice = sinistra->currentRow();
        u.clicca(QStringLiteral("DATI DI NASCITA"));
        u.clicca(QStringLiteral("<"));
        dopoNascita = voci("cxListBox1");
        u.clicca(QStringLiteral("DATI DI NASCITA"));
        u.clicca(QStringLiteral(">"));
        dopoRitorno = voci("cxListBox2");
        correnteDopoRitorno = sinistra->currentRow();
        ultimaDopoRitorno = sinistra->count() - 1;
        u.fotografa(QStringLiteral("stampa-elenchi"));
        u.clicca(QStringLiteral("Stampa"));
      },
      QStringLiteral("Stampa elenchi"));
  ASSERT_TRUE(elenco("Stampa elenco soggetti personalizzabile ..."));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_EQ(offerti.size(), 4);  // with the right to see fee notes: the accounting group too
  EXPECT_EQ(offerti.value(1), QStringLiteral("CODICE SOGGETTO"));
  EXPECT_EQ(offerti.value(3), QStringLiteral("DATI CONTABILI"));
  EXPECT_EQ(dopoCodice.value(4), QStringLiteral("CODICE SOGGETTO"));
  EXPECT_EQ(correnteDopoCodice, 1);
  EXPECT_EQ(dopoNascita.value(dopoNascita.size() - 1), QStringLiteral("DATI DI NASCITA"));
  EXPECT_EQ(dopoRitorno.value(4), QStringLiteral("DATI DI NASCITA"));
  EXPECT_EQ(correnteDopoRitorno, ultimaDopoRitorno);  // the one before the removed last item

  ASSERT_EQ(aperti, QStringList{subjects::prints::FileStampa(QStringLiteral("Elenco soggetti"))});
  pdf::TestoPdf pdf;
  QString errore;
  ASSERT_TRUE(pdf.apri(aperti.last(), &errore)) << errore.toStdString();
  ASSERT_GE(pdf.numeroPagine(), 1);
  const QString t = pdf.testoPagina(1, pdf::FormaTesto::Semplice);
  for (const char* atteso : {"ELENCO SOGGETTI", "Studio Tecnico Geom. Marco Bertoni", "Pagina 1 di", "Abate Monica",
                             "BTAMNC62S47F839W", "Via Corta 79", "Genova", "07/11/1962"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
  // Columns on the 267 mm of a landscape sheet within its 15 mm margin: the name takes
  // what the others leave; codes at W/6.8, residence, then the moved groups in the
  // order they came.
  constexpr double W = 267;
  const double nome = W * (1 - (1 / 6.8 + 1. / 5 + 1. / 20 + 1. / 7 + 1. / 32 + 1. / 20 + 1. / 12 + 1. / 7 + 1. / 32));
  EXPECT_NEAR(sinistraMm(pdf, 1, QStringLiteral("BTAMNC62S47F839W")), 15 + nome + 1.27, 0.3);
  EXPECT_NEAR(sinistraMm(pdf, 1, QStringLiteral("Via Corta 79")), 15 + nome + W / 6.8 + 1.27, 0.3);
  EXPECT_LT(sinistraMm(pdf, 1, QStringLiteral("Dati di residenza")), sinistraMm(pdf, 1, QStringLiteral("Cod.")));
  EXPECT_LT(sinistraMm(pdf, 1, QStringLiteral("Cod.")), sinistraMm(pdf, 1, QStringLiteral("Dati di nascita")));
  // The company shows its registered office, not a residence.
  const QString tutto = pdf.testoDocumento(pdf::FormaTesto::Semplice);
  EXPECT_TRUE(tutto.contains(QStringLiteral("Via dei Mille 2")));
  // The page's row is where it was: the first.
  auto* pagina = programma->main().findChild<subjects::PaginaSoggetti*>();
  ASSERT_NE(pagina, nullptr);
  EXPECT_EQ(shared::MainForm()->TableSOGGETTI.currentKey(),
            pagina->modello()->chiave(pagina->GridSOGGETTIDBTableView1->currentIndex().row()));
}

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
