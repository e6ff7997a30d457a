// The guideline calculator's page rules through the user driver, on the demonstration
// archive, on both engines and on the factory tables: after the sign-in the calculator
// is opened from its menu entry (or from a new fee note's "Preleva da tariffario"),
// each item found in the tree by its title, its inputs typed, chosen and ticked where a
// person reaches them (an inner tab clicked first), the real message boxes answered.
#include "UtenteTariffario.h"

#include "shared/dati/Globali.h"
#include "tariffs/TariffarioVQT.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

using namespace primogiorno;

namespace {

class Orientamento : public UtenteTariffario {
 protected:
  Orientamento() {
    finestra_ = "Orientamento tariffario";
    menu_ = "Tariffario Collegio dei Geometri di Ostrenia e Provincia";
    voceTariffari_ = "Orientamento tariffario Collegio dei Geometri di Ostrenia";
    prefisso_ = "orientamento-";
  }
  tariffs::TariffarioVQTForm* calcolatore() const { return qobject_cast<tariffs::TariffarioVQTForm*>(u->finestra()); }
  // An item titled `titolo` under the branch `ramo` (several items share a title), clicked.
  bool voceDi(const QString& ramo, const QString& titolo) {
    auto* albero = qobject_cast<QAbstractItemView*>(u->senzaTesto(QStringLiteral("cxDBTreeListTARIFFARIO")));
    if (!albero) return false;
    QAbstractItemModel* m = albero->model();
    for (const QModelIndex& r : m->match(m->index(0, 0), Qt::DisplayRole, ramo, -1, Qt::MatchExactly | Qt::MatchRecursive))
      for (int i = 0; i < m->rowCount(r); ++i)
        if (m->index(i, 0, r).data().toString() == titolo) return u->cliccaCella(albero, m->index(i, 0, r));
    return false;
  }
  // A page's input by its field; its inner tab clicked first, as a person does.
  QWidget* input(int pagina, const char* campo) {
    auto* f = calcolatore();
    QWidget* w = f ? f->controllo(pagina, QLatin1String(campo)) : nullptr;
    if (!w) return nullptr;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (auto* schede = qobject_cast<QTabWidget*>(p)) {
        for (int i = 0; i < schede->count(); ++i)
          if (schede->widget(i)->isAncestorOf(w) && schede->currentIndex() != i &&
              !u->clicca(schede->tabBar(), schede->tabBar()->tabRect(i).center()))
            return nullptr;
        break;
      }
    return w;
  }
  template <typename T>
  T* dellaFinestra(const char* nome) const {
    return u->finestra() ? u->finestra()->findChild<T*>(QLatin1String(nome)) : nullptr;
  }
  bool visibile(const char* nome) const {
    auto* w = dellaFinestra<QWidget>(nome);
    return w && w->isVisible();
  }
  // The entry of the combo box at `riga`, chosen from its opened list.
  bool scegliRiga(const QString& etichetta, int riga) {
    auto* c = qobject_cast<QComboBox*>(u->campo(etichetta));
    return c && riga < c->count() && u->scegli(c, c->itemText(riga)) && c->currentIndex() == riga;
  }
};

// Set-up and rules of the pages, each reached from the tree by its item's title:
// - a survey of 5 hectares becomes 6 with its warning, 30 keeps its value;
// - deliveries of 4,5 hectares become 5 with their warning;
// - acceptance tests below 5.164,57 warn, from 5.164,57 not;
// - a 1:500 scale on front views becomes 1:200 with its warning;
// - the common parts' box enables their fee, set to its minimum 516,00;
// - "Case d'abitazione" offers its own two conducts and chooses "Amministrazione";
// - the public works' class picks the first category of its list;
// - item 23 lists its 13 categories with the first chosen.
TEST_P(Orientamento, ImpostazioniERegoleDellePagine) {
  ASSERT_TRUE(accedi()) << messaggi();
  ASSERT_TRUE(dalMenu([&] {
    ASSERT_TRUE(voce(QStringLiteral("Art. 40 - Rilievi topografici")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Superficie (ha):"), QStringLiteral("5")));
    EXPECT_TRUE(visibile("LabelWARNINGRILIEVI"));
    EXPECT_EQ(testo(u->campo(QStringLiteral(" Superficie (ha):"))), QStringLiteral("6"));
    EXPECT_EQ(dellaFinestra<QLabel>("LabelWARNINGRILIEVI")->text(),
              QStringLiteral("Per superfici fino a 5 ettari l''onorario si calcola a vacazione"));
    foto("rilievi-5-ettari");
    ASSERT_TRUE(u->compila(QStringLiteral(" Superficie (ha):"), QStringLiteral("30")));
    EXPECT_FALSE(visibile("LabelWARNINGRILIEVI"));
    EXPECT_EQ(testo(u->campo(QStringLiteral(" Superficie (ha):"))), QStringLiteral("30"));

    ASSERT_TRUE(voce(QStringLiteral("Consegne, riconsegne, inventari, bilanci di fondi rustici")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Superficie (ha):"), QStringLiteral("4,5")));
    EXPECT_TRUE(visibile("LabelWARNINGCONSEGNE"));
    EXPECT_EQ(testo(u->campo(QStringLiteral(" Superficie (ha):"))), QStringLiteral("5"));

    ASSERT_TRUE(voce(QStringLiteral("Art. 58 - Collaudi di opere di terzi")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo dell'opera (€):"), QStringLiteral("5164,56")));
    EXPECT_TRUE(visibile("LabelWARNINGCOLLAUDO"));
    ASSERT_TRUE(u->compila(QStringLiteral(" Importo dell'opera (€):"), QStringLiteral("5164,57")));
    EXPECT_FALSE(visibile("LabelWARNINGCOLLAUDO"));

    ASSERT_TRUE(voce(QStringLiteral("Art. 45 - Rilievo di fabbricati e delle aree fabbricabili")));
    ASSERT_TRUE(scegliRiga(QStringLiteral(" Rilievo:"), 3));
    ASSERT_TRUE(u->scegli(QStringLiteral(" Scala:"), QStringLiteral("1:500")));
    EXPECT_EQ(testo(u->campo(QStringLiteral(" Scala:"))), QStringLiteral("1:200"));
    EXPECT_TRUE(visibile("LabelWARNINGRILIEVO"));
    foto("rilievo-scala");

    ASSERT_TRUE(voce(QStringLiteral("09) Compensi per amministrazione di immobili. Edifici in condominio")));
    const QString compensoComuni = QStringLiteral(" Calcolo del compenso (minimo €. 516,00) :");
    EXPECT_FALSE(u->campo(compensoComuni)->isEnabled());
    ASSERT_TRUE(spuntata(QStringLiteral("Parti comuni a diversi stabili")));
    auto* compenso = qobject_cast<QDoubleSpinBox*>(u->campo(compensoComuni));
    ASSERT_NE(compenso, nullptr);
    EXPECT_TRUE(compenso->isEnabled());
    EXPECT_DOUBLE_EQ(compenso->value(), 516);

    ASSERT_TRUE(voce(QStringLiteral("Funzioni contabili e amministrative di case e beni rustici")));
    ASSERT_TRUE(scegliRiga(QStringLiteral(" Natura dell'incarico:"), 2));
    auto* conduzione = qobject_cast<QComboBox*>(u->campo(QStringLiteral(" Conduzione:")));
    ASSERT_NE(conduzione, nullptr);
    EXPECT_EQ(conduzione->count(), 2);
    EXPECT_EQ(conduzione->currentText(), QStringLiteral("Amministrazione"));
    EXPECT_FALSE(u->pulsante(QStringLiteral("Richiesta la tenuta dei conti colonici"))->isEnabled());

    ASSERT_TRUE(voceDi(QStringLiteral("Sicurezza sul lavoro"), QStringLiteral("Classe V - Macchine")));
    QListWidget* categorie = calcolatore()->lista(QStringLiteral("cxDBListBoxSICUREZZA"));
    ASSERT_TRUE(categorie && categorie->isVisible() && categorie->currentItem());
    EXPECT_EQ(categorie->currentItem()->text(), QStringLiteral("Macchine isolate e loro parti"));
    ASSERT_TRUE(voceDi(QStringLiteral("Sicurezza sul lavoro"), QStringLiteral("Classe I - Edilizia")));
    ASSERT_TRUE(categorie->currentItem());
    EXPECT_EQ(categorie->currentItem()->text(), QStringLiteral("A) Costruzioni informate a grande semplicità"));

    ASSERT_TRUE(voce(QStringLiteral("Art. 57 - I Lettera")));
    QListWidget* costruzioni = calcolatore()->lista(QStringLiteral("cxDBListBoxCOSTRUZIONI1"));
    ASSERT_TRUE(costruzioni && costruzioni->isVisible());
    EXPECT_EQ(costruzioni->count(), 13);
    EXPECT_EQ(costruzioni->currentRow(), 0);
  })) << messaggi();
}

// Item 62 (OR. 3) priced into a new fee note and reopened through "Modifica". Both
// boxes ticked, the fixed fee raised to 400,00, 2 stations at the guideline's fixed
// 77,00 (read-only), 3 boundary points, the report raised to 300,00:
// 400 + 2 x 77 + (2 x 103 + 1 x 31) + 300 = 400 + 154 + 237 + 300 = 1.091,00.
// Reopened, its own two amounts come back as typed and the 77,00 in between; "Importa"
// is offered; moving to another item and back brings the typed amount again.
TEST_P(Orientamento, RiconfinamentoRiapertoConLeSueCifre) {
  QAbstractItemView* righe = nuovaParcella();
  ASSERT_NE(righe, nullptr) << messaggi();
  const QString riconfinamenti = QStringLiteral("03) Riconfinamenti"), fisso = QStringLiteral(" Diritto fisso (€):"),
                stazione = QStringLiteral(" Per ogni stazione di tracciamento (€):"),
                verbale = QStringLiteral(" Compenso per contraddittori e verbale (€):");
  QString perStazione, totale;
  bool solaLettura = false;
  ASSERT_TRUE(dalTariffario(righe, [&] {
    ASSERT_TRUE(voce(riconfinamenti));
    perStazione = testo(u->campo(stazione));
    auto* e = qobject_cast<QLineEdit*>(u->campo(stazione));
    solaLettura = e && e->isReadOnly();
    ASSERT_TRUE(spuntata(QStringLiteral("Diritto fisso per rilievo e inquadramento catastale preliminare (minimo € 362,00)")));
    ASSERT_TRUE(u->compila(fisso, QStringLiteral("400")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Stazioni di tracciamento (n°):"), QStringLiteral("2")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Punti di confine ripristinati (n°):"), QStringLiteral("3")));
    ASSERT_TRUE(spuntata(QStringLiteral("Contraddittori con i confinanti e verbale di confine (minimo € 258,00)")));
    ASSERT_TRUE(u->compila(verbale, QStringLiteral("300")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totale = importo();
    foto("riconfinamenti");
    u->clicca(QStringLiteral("Importa"));
  })) << messaggi();
  EXPECT_EQ(perStazione, QStringLiteral("77,00"));
  EXPECT_TRUE(solaLettura);
  EXPECT_EQ(totale, QStringLiteral("1.091,00"));
  ASSERT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM DETTAGLI WHERE PARCELLA = ? AND TARIFFATIPO = '62'"), {parcella}).toInt(), 1)
      << messaggi();
  EXPECT_EQ(righeNota("COMPENSOLORDO", "TARIFFATIPO = '62'"), 109100);

  QString primo, terzo, stazioneRiaperta, tornato;
  bool importa = false;
  ASSERT_TRUE(riapri(righe, QStringLiteral("1.091,00"), [&] {
    EXPECT_EQ(calcolatore()->voceCorrente(), 62);
    primo = testo(u->campo(fisso));
    stazioneRiaperta = testo(u->campo(stazione));
    terzo = testo(u->campo(verbale));
    importa = u->pulsante(QStringLiteral("Importa")) && u->pulsante(QStringLiteral("Importa"))->isEnabled();
    ASSERT_TRUE(voce(QStringLiteral("04) Rilievi planimetrici")));
    ASSERT_TRUE(voce(riconfinamenti));
    tornato = testo(u->campo(fisso));
    u->clicca(QStringLiteral("Annulla"));
  })) << messaggi();
  EXPECT_EQ(primo, QStringLiteral("400,00"));
  EXPECT_EQ(stazioneRiaperta, QStringLiteral("77,00"));
  EXPECT_EQ(terzo, QStringLiteral("300,00"));
  EXPECT_TRUE(importa);
  EXPECT_EQ(tornato, QStringLiteral("400,00"));
}

// "Art. 41" on 10 stations: 10 x 9,74 = 97,40 for a triangulation, 10 x 6,82 = 68,20 for
// a subsidiary one, 10 x 3,90 = 39,00 for a traverse; the operation chosen stays on the
// item for the next time.
TEST_P(Orientamento, TriangolazioniConIlLoroParametro) {
  ASSERT_TRUE(accedi()) << messaggi();
  QStringList totali;
  bool sussidiaria = false;
  ASSERT_TRUE(dalMenu([&] {
    ASSERT_TRUE(voce(QStringLiteral("Art. 41 - Triangolazioni e poligonazioni")));
    ASSERT_TRUE(u->compila(QStringLiteral(" Numero di stazioni (n°):"), QStringLiteral("10")));
    ASSERT_TRUE(u->scegli(QStringLiteral(" Operazione:"), QStringLiteral("Triangolazione")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totali << importo();
    sussidiaria = u->pulsante(QStringLiteral("Operazione sussidiaria ad un rilievo topografico"))->isEnabled();
    ASSERT_TRUE(spuntata(QStringLiteral("Operazione sussidiaria ad un rilievo topografico")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totali << importo();
    ASSERT_TRUE(u->scegli(QStringLiteral(" Operazione:"), QStringLiteral("Poligonazione")));
    ASSERT_TRUE(u->clicca(QStringLiteral("Calcola")));
    totali << importo();
    foto("poligonazione");
  })) << messaggi();
  EXPECT_TRUE(sussidiaria);
  EXPECT_EQ(totali, (QStringList{QStringLiteral("97,40"), QStringLiteral("68,20"), QStringLiteral("39,00")}));
  EXPECT_EQ(db::scalar(shared::MainForm()->SessionSYSTEM, QStringLiteral("SELECT CONDUZIONE FROM VQT_GEOTARIFFE WHERE IDUNICO = 10"))
                .toString(),
            QStringLiteral("Poligonazione"));
}

// The energy certificate's kind of building and the machinery appraisal's fee at
// discretion enable their page's inputs; the two boxes of other pages that apply the
// appraisal's rule ("Contabilità lavori" of item 23, the certificate's several levels)
// apply it when clicked, and keep their own.
TEST_P(Orientamento, RegoleDiCertificazioneEPerizie) {
  ASSERT_TRUE(accedi()) << messaggi();
  ASSERT_TRUE(dalMenu([&] {
    auto* f = calcolatore();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(voce(QStringLiteral("15 - Certificazione energetica")));
    const QString tipo = QStringLiteral(" Tipo di edificio:"), piani = QStringLiteral("Appartamento su più livelli (maggiorazione fino al 30%)");
    EXPECT_EQ(qobject_cast<QComboBox*>(u->campo(tipo))->currentIndex(), 0);
    EXPECT_TRUE(u->pulsante(piani)->isEnabled());
    ASSERT_TRUE(scegliRiga(tipo, 3));
    EXPECT_FALSE(f->controllo(43, QStringLiteral("LOGIC1"))->isEnabled());
    EXPECT_EQ(dellaFinestra<QLabel>("cxLabelCERTIFICAZIONESOFTWARE")->text(), QStringLiteral(" Volume mc.:"));
    ASSERT_TRUE(scegliRiga(tipo, 1));
    EXPECT_TRUE(u->pulsante(piani)->isEnabled());
    EXPECT_EQ(dellaFinestra<QLabel>("cxLabelCERTIFICAZIONESOFTWARE")->text(), QStringLiteral(" Totale vani:"));

    ASSERT_TRUE(voce(QStringLiteral("13) Stime di macchinari, mobili e attrezzature")));
    auto* discrezione = qobject_cast<QCheckBox*>(input(41, "LOGIC2"));
    ASSERT_NE(discrezione, nullptr);
    EXPECT_EQ(discrezione->text(), QStringLiteral("Importo di stima inferiore a € 129,11: onorario a discrezione"));
    const auto tabellato = [f] {
      return f->controllo(41, QStringLiteral("IMPORTO3"))->isEnabled() && f->controllo(41, QStringLiteral("DESCRIZIONE2"))->isEnabled() &&
             f->controllo(41, QStringLiteral("DESCRIZIONE4"))->isEnabled() && f->controllo(41, QStringLiteral("LOGIC1"))->isEnabled() &&
             !f->controllo(41, QStringLiteral("IMPORTO2"))->isEnabled();
    };
    EXPECT_TRUE(tabellato());
    ASSERT_TRUE(u->clicca(discrezione));
    EXPECT_TRUE(discrezione->isChecked());
    EXPECT_TRUE(f->controllo(41, QStringLiteral("IMPORTO2"))->isEnabled());
    EXPECT_FALSE(f->controllo(41, QStringLiteral("IMPORTO3"))->isEnabled());
    EXPECT_FALSE(f->controllo(41, QStringLiteral("DESCRIZIONE2"))->isEnabled());
    foto("perizie");
    ASSERT_TRUE(u->clicca(discrezione));
    EXPECT_TRUE(tabellato());

    // The appraisal's box ticked, then each of the other two boxes clicked on its own
    // item's page: the appraisal's inputs follow the appraisal's box, whichever box
    // applied the rule.
    struct Altra {
      const char* titolo;
      int pagina;
      const char* campo;
    };
    for (const Altra& a : {Altra{"Art. 57 - I Lettera", 5, "TEMPL1"}, Altra{"15 - Certificazione energetica", 43, "LOGIC1"}}) {
      SCOPED_TRACE(a.campo);
      for (const bool aDiscrezione : {true, false}) {
        ASSERT_TRUE(voce(QStringLiteral("13) Stime di macchinari, mobili e attrezzature")));
        if (discrezione->isChecked() != aDiscrezione) {
          ASSERT_TRUE(u->clicca(input(41, "LOGIC2")));
        }
        ASSERT_TRUE(voce(QString::fromUtf8(a.titolo)));
        const bool prima = discrezione->isChecked();
        auto* altra = qobject_cast<QCheckBox*>(input(a.pagina, a.campo));
        ASSERT_NE(altra, nullptr);
        const bool propria = altra->isChecked();
        ASSERT_TRUE(u->clicca(altra));
        EXPECT_NE(altra->isChecked(), propria);
        EXPECT_EQ(tabellato(), !prima);
        EXPECT_EQ(f->controllo(41, QStringLiteral("IMPORTO2"))->isEnabled(), prima);
        // The certificate's surcharge still enables its percentage.
        if (a.pagina == 43) {
          EXPECT_EQ(f->controllo(43, QStringLiteral("NUM6"))->isEnabled(), altra->isChecked());
        }
      }
    }
  })) << messaggi();
}

// The "Aggiornamento di progetto" boxes of the design stages of item 23, clicked: an
// updated stage's percentage is disabled and set to 100, unticked it is enabled and
// keeps its value; the partial-services surcharge is offered only while no stage is
// updated, and again on a fresh item.
TEST_P(Orientamento, AggiornamentoDiProgettoDegliStadi) {
  ASSERT_TRUE(accedi()) << messaggi();
  ASSERT_TRUE(dalMenu([&] {
    ASSERT_TRUE(voce(QStringLiteral("Art. 57 - I Lettera")));
    const auto casella = [this](const char* campo) { return qobject_cast<QCheckBox*>(input(5, campo)); };
    const auto percentuale = [this](const char* campo) { return qobject_cast<QDoubleSpinBox*>(input(5, campo)); };
    QCheckBox* parziali = casella("LOGIC7");
    ASSERT_NE(parziali, nullptr);
    EXPECT_EQ(parziali->text(), QStringLiteral("Aumento per prestazioni parziali (25%)"));
    EXPECT_TRUE(parziali->isEnabled());
    struct Stadio {
      const char *proprio, *aggiornamento, *percentuale;
    };
    const Stadio esecutivo{"LOGIC3", "LOGIC8", "NUM3"}, preventivo{"LOGIC4", "LOGIC9", "NUM4"};
    for (const Stadio& s : {esecutivo, preventivo}) {
      SCOPED_TRACE(s.proprio);
      ASSERT_NE(casella(s.aggiornamento), nullptr);
      EXPECT_FALSE(casella(s.aggiornamento)->isEnabled());
      ASSERT_TRUE(u->clicca(casella(s.proprio)));
      EXPECT_TRUE(casella(s.aggiornamento)->isEnabled());
      QDoubleSpinBox* p = percentuale(s.percentuale);
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(p->isEnabled());
      ASSERT_TRUE(u->compila(p, QStringLiteral("50")));
      EXPECT_DOUBLE_EQ(p->value(), 50);
      ASSERT_TRUE(u->clicca(casella(s.aggiornamento)));
      EXPECT_FALSE(p->isEnabled());
      EXPECT_DOUBLE_EQ(p->value(), 100);
      EXPECT_FALSE(parziali->isEnabled());
    }
    foto("aggiornamento");
    // One stage unticked: its input back with its 100; the other stage still updated.
    ASSERT_TRUE(u->clicca(casella(esecutivo.aggiornamento)));
    EXPECT_TRUE(percentuale(esecutivo.percentuale)->isEnabled());
    EXPECT_DOUBLE_EQ(percentuale(esecutivo.percentuale)->value(), 100);
    EXPECT_FALSE(parziali->isEnabled());
    ASSERT_TRUE(u->clicca(casella(preventivo.aggiornamento)));
    EXPECT_TRUE(parziali->isEnabled());
    ASSERT_TRUE(u->compila(percentuale(preventivo.percentuale), QStringLiteral("40")));
    EXPECT_DOUBLE_EQ(percentuale(preventivo.percentuale)->value(), 40);
    // A fresh item offers the surcharge again.
    ASSERT_TRUE(u->clicca(casella(preventivo.aggiornamento)));
    EXPECT_FALSE(parziali->isEnabled());
    ASSERT_TRUE(voce(QStringLiteral("Art. 57 - II Lettera")));
    EXPECT_TRUE(casella("LOGIC7")->isEnabled());
  })) << messaggi();
}

// The design phases of the public works (item 159) on the factory tables, which ship no
// design coefficients: " Preleva importo dal progetto" says so, as "Calcola" does, and
// the fee input keeps the 1.234,00 typed there (the figures on priced phases are checked
// below the window).
TEST_P(Orientamento, ProgettazionePrelevaImportoDalProgetto) {
  ASSERT_TRUE(accedi()) << messaggi();
  QString prima, dopo;
  int parti = -1;
  ASSERT_TRUE(dalMenu([&] {
    ASSERT_TRUE(voceDi(QStringLiteral("Progettazione e direzione lavori"), QStringLiteral("Classe I - Edilizia")));
    if (QListWidget* l = calcolatore()->lista(QStringLiteral("cxCheckListBoxCOSTRDMPROGPREL"))) parti = l->count();
    ASSERT_TRUE(u->compila(input(55, "IMPORTO1"), QStringLiteral("100000")));
    ASSERT_TRUE(u->compila(input(55, "IMPORTO2"), QStringLiteral("1234")));
    prima = testo(input(55, "IMPORTO2"));
    ASSERT_TRUE(u->clicca(QStringLiteral("Parte 1/4")));
    // The link clicked on its words, at the left of its row.
    auto* collegamento = dellaFinestra<QLabel>("LabelTORNA");
    ASSERT_TRUE(collegamento && collegamento->isVisible());
    const int larghezza = collegamento->fontMetrics().horizontalAdvance(QStringLiteral(" Preleva importo dal progetto "));
    u->rispondi(QStringLiteral("OK"), QStringLiteral("Tariffa non disponibile: mancano i valori della tabella VQT_MERLONITABELLE"));
    ASSERT_TRUE(u->clicca(collegamento, QPoint(collegamento->contentsRect().left() + larghezza / 2, collegamento->height() / 2)));
    ASSERT_TRUE(u->attendiRisposte());
    dopo = testo(input(55, "IMPORTO2"));
    foto("progetto");
  })) << messaggi();
  EXPECT_EQ(parti, 0);
  EXPECT_EQ(prima, QStringLiteral("1.234,00"));
  EXPECT_EQ(dopo, QStringLiteral("1.234,00"));
}

QUORLEN_SU_OGNI_MOTORE(Orientamento);

}  // namespace
