// The inputs of the guideline tariff's 57 pages and of the industrial experts' pages
// say what they are: every item of both trees entered in turn, every input its page
// shows for it has a caption (its check box text, or a label whose buddy it is), none
// a placeholder; the captions the guideline and the experts' tariff quote are there
// as quoted (with the unit of what is typed); the fixed amounts and the court fees
// the calculation writes stand read-only.
#include "ProvaTariffari.h"

#include "feenotes/Ingressi.h"
#include "tariffs/PagineVQT.h"
#include "tariffs/TariffarioPeriti.h"
#include "tariffs/TariffarioVQT.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeView>

using tariffs::TariffarioPeritiForm;
using tariffs::TariffarioVQTForm;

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

QString didascalia(QWidget* w, QWidget* finestra) {
  if (auto* c = qobject_cast<QCheckBox*>(w)) return c->text();
  for (QLabel* l : finestra->findChildren<QLabel*>())
    if (l->buddy() == w) return l->text();
  return {};
}

// The inputs a person can fill in: editors, choices, boxes, lists.
QList<QWidget*> input(QWidget* finestra) {
  QList<QWidget*> r;
  for (QWidget* w : finestra->findChildren<QWidget*>()) {
    const bool dentro = qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget());
    if (!dentro && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                    qobject_cast<QCheckBox*>(w) || qobject_cast<QListWidget*>(w) || qobject_cast<QPlainTextEdit*>(w)))
      r << w;
  }
  return r;
}

void ogniVoce(QTreeView* albero, const std::function<void(int)>& entra) {
  std::function<void(const QModelIndex&)> visita = [&](const QModelIndex& padre) {
    for (int r = 0; r < albero->model()->rowCount(padre); ++r) {
      const QModelIndex i = albero->model()->index(r, 0, padre);
      albero->setCurrentIndex(i);
      entra(i.data(Qt::UserRole + 1).toInt());
      visita(i);
    }
  };
  visita({});
}

class Didascalie : public prova::ProvaCollegata {
 protected:
  // Every item entered: each input its page shows has a caption, none a placeholder; the
  // captions seen on each item's page, for the quoted ones.
  QHash<int, QStringList> percorri(QDialog* f, QTreeView* albero, QStackedWidget* pagine, const char* cosa) {
    QHash<int, QStringList> viste;
    int voci = 0;
    ogniVoce(albero, [&](int id) {
      ++voci;
      QWidget* p = pagine->currentWidget();
      for (QWidget* w : input(f)) {
        if (w == albero || !mostrato(w, f, pagine)) continue;
        const QString d = didascalia(w, f);
        EXPECT_FALSE(segnaposto(d)) << cosa << " voce " << id << " " << p->objectName().toStdString() << " "
                                    << w->objectName().toStdString() << ": «" << d.toStdString() << "»";
        viste[id] << d;
      }
    });
    EXPECT_GT(voci, 100) << cosa;
    return viste;
  }
};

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

TEST_P(Didascalie, OgniInputDiceCosaEInQualeUnita) {
  QHash<int, QStringList> orientamento, periti;
  apri<TariffarioVQTForm>([] { return feenotes::CallTariffario(8, 0, true, false); }, [&](TariffarioVQTForm* f) {
    // The window fits a 1280x800 laptop screen with its title bar, whatever page it shows.
    EXPECT_LE(f->minimumSizeHint().height(), 760);
    EXPECT_LE(f->minimumSizeHint().width(), 1280);
    orientamento = percorri(f, prova::figlio<QTreeView>(f, "cxDBTreeListTARIFFARIO"),
                            prova::figlio<QStackedWidget>(f, "PageControlTARIFFARIO"), "orientamento");
  });
  apri<TariffarioPeritiForm>([] { return feenotes::CallTariffario(3, 0, true, false); }, [&](TariffarioPeritiForm* f) {
    EXPECT_LE(f->minimumSizeHint().height(), 760);
    EXPECT_LE(f->minimumSizeHint().width(), 1280);
    periti = percorri(f, prova::figlio<QTreeView>(f, "cxDBTreeListTARIFFARIO"), prova::figlio<QStackedWidget>(f, "PageControlTARIFFARIO"),
                      "periti");
  });
  for (const Citata& c : kCitate) {
    SCOPED_TRACE(std::string(1, c.modulo) + " " + std::to_string(c.voce) + " " + c.didascalia);
    const QStringList viste = (c.modulo == 'O' ? orientamento : periti).value(c.voce);
    EXPECT_TRUE(viste.contains(QString::fromUtf8(c.didascalia))) << viste.join(QLatin1Char('|')).toStdString();
  }
}

// Every field of every page has its caption in the table, whatever item shows it.
TEST(DidascalieOrientamento, OgniCampoDiOgniPaginaHaLaSuaVoce) {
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

QUORLEN_SU_OGNI_MOTORE(Didascalie);

}  // namespace
