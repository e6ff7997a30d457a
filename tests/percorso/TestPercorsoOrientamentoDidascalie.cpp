// The inputs of the guideline tariff's pages and of the industrial experts' pages say
// what they are, as a person reads them: each calculator opened from its menu entry,
// its tree walked item by item with the arrow keys; on each item's page every input
// shown has a caption (its check box text, or a label whose buddy it is), none a
// placeholder; the captions the guideline and the experts' tariff quote are there as
// quoted (with the unit of what is typed). The windows fit a 1280x800 screen. Below
// the windows, every field of the guideline's pages has its caption in the table.
#include "UtenteTariffario.h"

#include "tariffs/PagineVQT.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeView>

using namespace primogiorno;

namespace {

// What a window atlas refuses as a caption.
bool segnaposto(const QString& didascalia) {
  static const QRegularExpression numerata(QStringLiteral("^(Importo|Quantità|Valore|Opzione|Descrizione)( aggiuntiva)? \\d+:?$"));
  static const QRegularExpression oggetto(QStringLiteral("\\b[A-Z][A-Z0-9_]{5,}\\b"));
  const QString t = didascalia.trimmed();
  return t.isEmpty() || t == QLatin1String(":") || numerata.match(t).hasMatch() || oggetto.match(t).hasMatch();
}

// Shown for the item: on the window or on the item's page, nothing between it and the
// window hidden but the other tabs of an inner page control.
bool mostrato(QWidget* w, QWidget* finestra, QStackedWidget* pagine) {
  for (QWidget* p = w; p && p != finestra; p = p->parentWidget()) {
    if (p->parentWidget() == pagine) return p == pagine->currentWidget();
    if (p->isHidden() && !qobject_cast<QStackedWidget*>(p->parentWidget())) return false;
  }
  return true;
}

// The caption as shown: a check box's text, else the text of the label whose buddy it is
// (`etichette`: the window's labels by their buddy).
QString didascalia(QWidget* w, const QHash<QWidget*, QLabel*>& etichette) {
  if (auto* c = qobject_cast<QCheckBox*>(w)) return c->text();
  if (QLabel* l = etichette.value(w)) return l->text();
  return {};
}

// The inputs a person can fill in: editors, choices, boxes, lists.
QList<QWidget*> inputs(QWidget* finestra) {
  QList<QWidget*> r;
  for (QWidget* w : finestra->findChildren<QWidget*>()) {
    const bool dentro = qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget());
    if (!dentro && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                    qobject_cast<QCheckBox*>(w) || qobject_cast<QListWidget*>(w) || qobject_cast<QPlainTextEdit*>(w)))
      r << w;
  }
  return r;
}

struct Citata {
  char modulo;  // O guideline, P industrial experts
  int voce;
  const char* didascalia;
};
const Citata kCitate[] = {
    {'O', 68, "Compenso fisso di minimo base (€. 516,00)"},
    {'O', 68, " Per ogni box (minimo €. 5,00)"},
    {'O', 68, " Per le altre destinazioni (minimo €. 25,00)"},
    {'O', 68, " Calcolo del compenso (minimo €. 516,00) :"},
    {'O', 68, "Compenso fisso di minimo base (€. 258,00)"},
    {'O', 3, " Coltura:"},
    {'O', 6, "Richiesta la tenuta dei conti colonici"},
    {'O', 10, "Operazione sussidiaria ad un rilievo topografico"},
    {'O', 13, "Rilievo altimetrico"},
    {'O', 13, "Rilievo planimetrico"},
    {'O', 14, "Aumento discrezionale area fabbricabile ad alto valore"},
    {'O', 15, "Aumento per lottizzazione (20% ÷ 100%)"},
    {'O', 17, "Riduzione limitata alla sola misura (riduzione del 30%)"},
    {'O', 23, "Aumento per prestazioni parziali (25%)"},
    {'O', 23, "Onorario calcolato integralmente con parzializzazioni superiori al 80%"},
    {'O', 40, "Terreni alberati, chiusi da siepi o vigneti (+30%)"},
    {'O', 56, "Contraddittorio (20% ÷ 30%)"},
    {'O', 99, " Numero di vacazioni:"},
    {'O', 134, " Numero di campioni:"},
    {'O', 105, " Onorario (minimo € 145,12 - massimo € 970,42)"},
    {'O', 121, " Minimo (€):"},
    {'O', 121, " Medio (€):"},
    {'O', 121, " Massimo (€):"},
    {'O', 148, " Totale vani:"},
    {'O', 150, " Importo delle opere, €.:"},
    {'O', 159, " Importo lavori, €.:"},
    {'O', 159, " Importo dell'onorario,  €.:"},
    {'O', 168, " Importo o valore dell'opera (€):"},
    {'O', 168, "Spese contabilità lavori"},
    {'O', 26, "Percentuale rimborso spese"},
    {'P', 1, "Speciale urgenza (25%)"},
    {'P', 32, "Ulteriore controllo dopo un primo esito non positivo"},
    {'P', 31, " Attività prevalente:"},
    {'P', 31, " prestazioni professionali integrate:"},
    {'P', 112, "Valore stimato del giacimento (€):"},
    {'P', 112, "Stima particolareggiata"},
    {'P', 112, "Valore stimato delle costruzioni (€):"},
    {'P', 116, "Lunghezza del campione (m):"},
    {'P', 117, "Quantità di campione (kg):"},
    {'P', 119, "Distanza (km):"},
    {'P', 121, "Lavori in sotterraneo"},
    {'P', 122, "Mine (n°):"},
    {'P', 122, "Volate in sotterraneo"},
    {'P', 122, "Volate a tiro controllato"},
    {'P', 124, "Valore di abbattimento (€):"},
    {'P', 125, "Roccia abbattuta (m³):"},
    {'P', 126, "Superficie/volumetria del taglio (m² o m³):"},
};

class DidascalieOrientamento : public UtenteTariffario {
 protected:
  DidascalieOrientamento() {
    finestra_ = "Orientamento tariffario";
    voceTariffari_ = "Orientamento tariffario Collegio dei Geometri di Ostrenia";
    prefisso_ = "didascalie-";
  }
  // In the calculator just opened: its first item clicked, then the arrow key down from
  // item to item (the tree shows every branch open) to the last; on each item's page the
  // captions of the inputs shown, a placeholder or a missing caption noted in `difetti`.
  QHash<int, QStringList> percorri(const char* cosa, QStringList* difetti) {
    QHash<int, QStringList> viste;
    QWidget* f = u->finestra();
    EXPECT_LE(f->minimumSizeHint().height(), 760) << cosa;
    EXPECT_LE(f->minimumSizeHint().width(), 1280) << cosa;
    auto* albero = qobject_cast<QTreeView*>(u->senzaTesto(QStringLiteral("cxDBTreeListTARIFFARIO")));
    auto* pagine = f->findChild<QStackedWidget*>(QStringLiteral("PageControlTARIFFARIO"));
    if (!albero || !pagine || !u->cliccaCella(albero, albero->model()->index(0, 0))) {
      ADD_FAILURE() << cosa << ": albero non raggiunto";
      return viste;
    }
    // The window's inputs and labels are built once; each item shows some and captions them.
    const QList<QWidget*> tutti = inputs(f);
    QHash<QWidget*, QLabel*> etichette;
    for (QLabel* l : f->findChildren<QLabel*>())
      if (l->buddy() && !etichette.contains(l->buddy())) etichette.insert(l->buddy(), l);
    for (QModelIndex corrente;;) {
      if (albero->currentIndex() == corrente) break;
      corrente = albero->currentIndex();
      const int id = corrente.data(Qt::UserRole + 1).toInt();
      for (QWidget* w : tutti) {
        if (w == albero || !mostrato(w, f, pagine)) continue;
        const QString d = didascalia(w, etichette);
        if (segnaposto(d))
          *difetti << QStringLiteral("%1 voce %2 %3 %4: «%5»")
                          .arg(QLatin1String(cosa))
                          .arg(id)
                          .arg(pagine->currentWidget()->objectName(), w->objectName(), d);
        viste[id] << d;
      }
      if (QApplication::focusWidget() != albero && !u->clicca(albero->viewport(), albero->visualRect(corrente).center())) break;
      if (!u->premi(Qt::Key_Down)) break;
    }
    EXPECT_GT(viste.size(), 100) << cosa;
    return viste;
  }
};

TEST_P(DidascalieOrientamento, OgniInputDiceCosaEInQualeUnita) {
  ASSERT_TRUE(accedi()) << messaggi();
  QStringList difetti;
  QHash<int, QStringList> orientamento, periti;
  ASSERT_TRUE(dalMenu([&] { orientamento = percorri("orientamento", &difetti); })) << messaggi();
  finestra_ = "Tariffario dei Periti Industriali";
  voceTariffari_ = "Tariffario Periti Industriali (Legge 146/1957 e succ. agg.ti)";
  ASSERT_TRUE(dalMenu([&] { periti = percorri("periti", &difetti); })) << messaggi();
  EXPECT_TRUE(difetti.isEmpty()) << difetti.join(QLatin1Char('\n')).toStdString();
  for (const Citata& c : kCitate) {
    SCOPED_TRACE(std::string(1, c.modulo) + " " + std::to_string(c.voce) + " " + c.didascalia);
    const QStringList viste = (c.modulo == 'O' ? orientamento : periti).value(c.voce);
    EXPECT_TRUE(viste.contains(QString::fromUtf8(c.didascalia))) << viste.join(QLatin1Char('|')).toStdString();
  }
}

QUORLEN_SU_OGNI_MOTORE(DidascalieOrientamento);

// Every field of every page has its caption in the table, whatever item shows it.
TEST(DidascalieDellaTabella, OgniCampoDiOgniPaginaHaLaSuaVoce) {
  const auto& pagine = tariffs::vqt::PagineVQT();
  for (int n = 1; n < pagine.size(); ++n) {
    QStringList campi = tariffs::vqt::CampiPagina(pagine.at(n));
    campi.removeAll(QStringLiteral("DESCRIZIONE1"));
    for (const QString& a : QString::fromLatin1(pagine.at(n).albero).split(QLatin1Char(' '), Qt::SkipEmptyParts)) campi << a;
    for (const QString& c : campi) {
      const tariffs::vqt::ControlloVQT* k = tariffs::vqt::ControlloDi(n, c);
      EXPECT_NE(k, nullptr) << pagine.at(n).nome << " " << c.toStdString();
      if (k) {
        EXPECT_FALSE(segnaposto(QString::fromUtf8(k->didascalia))) << pagine.at(n).nome << " " << c.toStdString();
      }
    }
  }
}

}  // namespace
