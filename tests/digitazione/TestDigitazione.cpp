// What a user types into the fee-note editor, on the demonstration archive and on both
// engines: the real program started and signed into, the editor reached from the
// documents' tree and the register, every value typed with the keyboard into the
// focused widget, the editor left by "Torna al registro".
#include "Programma.h"

#include "accounting/editori/RigheCostoModello.h"
#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "agenda/pagina/PaginaAgenda.h"
#include "agenda/pagina/VistaAgenda.h"
#include "agenda/storage/ControlEvent.h"
#include "feenotes/GrigliaRighe.h"
#include "feenotes/Parametri.h"
#include "feenotes/Parcella.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "practices/form/PraticaForm.h"
#include "practices/form/RegolePratica.h"
#include "practices/registro/RegistroPratiche.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Date.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/moduli/Pagina.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/Utente.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

using namespace primogiorno;
using shared::RisponditoreMessaggi;

namespace {

class Digitazione : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    QUORLEN_RICHIEDI_MOTORE(GetParam());
    ASSERT_TRUE(inst.ok()) << inst.errore().toStdString();
    shared::ImpostaOggi(QDate(2018, 11, 30));
    QString e;
    ASSERT_TRUE(CreaArchivioDimostrativo(GetParam(), inst, &archivio, &e)) << e.toStdString();
    programma = Avvia();
    // Every box from here on is a real one, answered by the driver.
    RisponditoreMessaggi::disattiva();
    ASSERT_TRUE(Accedi(u, programma->main(), QStringLiteral("DEMO"))) << messaggi();
  }
  void TearDown() override {
    QLocale::setDefault(localeIniziale);
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  shell::MainForm& f() { return programma->main(); }
  std::string messaggi() const { return detti().toStdString(); }
  // What the message boxes answered so far said, "title: text" joined by '|'.
  QString detti() const { return u.messaggi().join(QLatin1Char('|')); }
  // The demonstration's notes are registered: a change of their amounts asks before
  // it re-books them. Yes, for each change a case makes.
  void riscritturaConsentita(int volte = 1) {
    for (int i = 0; i < volte; ++i) u.rispondi(QStringLiteral("Sì"), QStringLiteral("è registrata in contabilità"));
  }
  // A cell typed over through its editor, opened with F2 (a double click on the
  // fee note's lines opens the line editor), the text over what it holds, Enter.
  bool digitaCella(QAbstractItemView* g, const QModelIndex& cella, const QString& testo, bool pausa = true) {
    const bool ok = u.scriviCella(g, cella, testo, testsupport::Utente::Avvio::F2);
    if (pausa) QTest::qWait(300);
    return ok;
  }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  QVariant leggi(const QString& sql, const QVariantList& valori) {
    return db::scalar(shared::MainForm()->SessionDATA, sql, valori);
  }

  // The first fee note of the register, opened with a double click on its row.
  feenotes::ParcellaForm* apriParcella() {
    if (!registro) {
      QTreeWidget* documenti = f().TreeListPARCELLAZIONE;
      if (!u.clicca(documenti->viewport(), documenti->visualItemRect(documenti->topLevelItem(0)).center())) return nullptr;
      if (!testsupport::attendiFinche([&] {
            return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Registro fatture");
          }))
        return nullptr;
      registro = f().foglioOspitato();
    }
    auto* fatture = registro->findChild<QTableView*>(QStringLiteral("GridREGISTROFATTURE"));
    if (!fatture || !testsupport::attendiFinche([&] { return fatture->model() && fatture->model()->rowCount() > 0; }))
      return nullptr;
    const QModelIndex prima = fatture->model()->index(0, 1);
    if (!u.cliccaCella(fatture, prima) || !u.doppioClicCella(fatture, prima)) return nullptr;
    feenotes::ParcellaForm* p = nullptr;
    testsupport::attendiFinche([&] {
      p = registro->findChild<feenotes::ParcellaForm*>(QStringLiteral("ParcellaForm"));
      return p && p->isVisible();
    });
    return p;
  }
  // "Torna al registro" clicked; true once the register's list is back.
  bool torna() {
    auto* label = registro->findChild<QLabel*>(QStringLiteral("LabelTORNA"));
    if (!label || !label->isVisible() || !u.clicca(label)) return false;
    QApplication::processEvents();
    return !registro->findChild<feenotes::ParcellaForm*>(QStringLiteral("ParcellaForm"));
  }

  Installazione inst;
  QString archivio;
  testsupport::Utente u;
  std::unique_ptr<shell::Programma> programma;
  QWidget* registro = nullptr;
  const QLocale localeIniziale;
};

// Brings a widget's page to the front and types into it as the user does: entered
// with Tab, the old text selected and typed over.
// With `soloVisibili`, only where a person sees the field: a tab its record hides or
// an inner page it does not show (a company's page for a person) is not brought up,
// and nothing is typed (false).
bool digita(QWidget* w, const QString& testo, bool soloVisibili = false) {
  for (QWidget* figlio = w; figlio && figlio->parentWidget(); figlio = figlio->parentWidget())
    if (auto* pile = qobject_cast<QStackedWidget*>(figlio->parentWidget())) {
      if (auto* schede = qobject_cast<QTabWidget*>(pile->parentWidget())) {
        if (soloVisibili && !schede->isTabVisible(schede->indexOf(figlio))) return false;
        schede->setCurrentWidget(figlio);
      } else if (!soloVisibili) {
        pile->setCurrentWidget(figlio);
      }
    }
  if (!w->isVisible()) return false;
  w->setFocus(Qt::TabFocusReason);
  testsupport::attendiFinche([w] { return w->hasFocus(); }, 1000);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->selectAll();
  QTest::keyClicks(w, testo);
  return true;
}

// What was typed into one bound editor.
struct Digitato {
  QString campo, oggetto;
  QChar tipo;
  QString testo;
};

// A distinct value for a field of the dictionary's type, as the user types it.
QString valorePer(QChar tipo, int n, int larghezza) {
  switch (tipo.unicode()) {
    case 'D': return QStringLiteral("%1/03/2018").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    case '$': case '#': case 'N': return QStringLiteral("%1,50").arg(100 + n);
    case 'S': case 'I': return QString::number(10 + n);
    default: return QStringLiteral("Testo %1").arg(n).left(larghezza > 0 ? larghezza : 100);
  }
}

// Whether the user can bring `w` to the front: every tab page above it has its tab
// shown, and every plain stack above it shows the page that holds it.
bool raggiungibile(QWidget* w, QWidget* radice) {
  for (QWidget* figlio = w; figlio && figlio != radice; figlio = figlio->parentWidget()) {
    auto* pile = qobject_cast<QStackedWidget*>(figlio->parentWidget());
    if (!pile) continue;
    if (auto* schede = qobject_cast<QTabWidget*>(pile->parentWidget())) {
      if (!schede->isTabVisible(schede->indexOf(figlio))) return false;
    } else if (pile->currentWidget() != figlio) {
      return false;
    }
  }
  return true;
}

// Types a distinct value into every bound text, memo, number and date editor of
// `tabella` under `radice` that the user can reach, but the fields `esclusi`: those
// in view, or with `ognipagina` those of every page the user can bring forward.
QList<Digitato> digitaLegami(QWidget* radice, const db::Table* tabella, const QStringList& esclusi = {},
                             bool ognipagina = false) {
  QList<Digitato> campi;
  int n = 0;
  for (shared::LegameCampo* l : radice->findChildren<shared::LegameCampo*>(QStringLiteral("LegameCampo"))) {
    QWidget* w = l->editor();
    auto* e = qobject_cast<QLineEdit*>(w);
    auto* m = qobject_cast<QPlainTextEdit*>(w);
    if (l->tabella() != tabella || (!e && !m) || !(ognipagina ? raggiungibile(w, radice) : w->isVisibleTo(radice)) ||
        !w->isEnabled() ||
        (e && e->isReadOnly()) || (m && m->isReadOnly()) || esclusi.contains(l->campo()))
      continue;
    const QString testo = valorePer(l->tipo(), ++n, shared::LarghezzaCampo(*tabella, l->campo()));
    digita(w, testo);
    campi.removeIf([&](const Digitato& c) { return c.campo == l->campo(); });
    campi.append({l->campo(), w->objectName(), l->tipo(), testo});
  }
  return campi;
}

// Each typed value against the stored one (`letto` reads a field of the row) and
// against the editor of the same name under `radice`, both as the editor shows them.
void confrontaLegami(const QList<Digitato>& campi, QWidget* radice, const std::function<QVariant(const QString&)>& letto) {
  for (const Digitato& c : campi) {
    SCOPED_TRACE(c.campo.toStdString());
    const QString atteso = shared::TestoValore(c.tipo, shared::ValoreDaTesto(c.tipo, c.testo));
    EXPECT_EQ(shared::TestoValore(c.tipo, letto(c.campo)), atteso);
    const shared::LegameCampo* l = nullptr;
    for (const shared::LegameCampo* x : radice->findChildren<shared::LegameCampo*>(QStringLiteral("LegameCampo")))
      if (x->campo() == c.campo && x->editor()->objectName() == c.oggetto) l = x;
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(shared::TestoValore(c.tipo, l->valoreEditor()), atteso);
  }
}

// Qt's warnings about an editor committed or closed twice, gathered while alive.
class AvvisiEditori {
 public:
  AvvisiEditori() { precedente_ = qInstallMessageHandler(&AvvisiEditori::raccogli); }
  ~AvvisiEditori() { qInstallMessageHandler(precedente_); }
  static QStringList& testi() {
    static QStringList t;
    return t;
  }

 private:
  static void raccogli(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
    if (testo.contains(QLatin1String("does not belong to this view"))) testi().append(testo);
    else if (precedente_) precedente_(tipo, contesto, testo);
  }
  static inline QtMessageHandler precedente_ = nullptr;
};

}  // namespace

// Bad input in the header and in an amount cell: each gets its Italian message, the
// user stays in the editor, and the subject typed before is saved once the bad value
// is mended.
TEST_P(Digitazione, ValoriErratiNellaParcella) {
  struct Caso {
    const char* nome;
    bool cella;  // the lines grid's amount, or the header's date
    QString errato;
    QString corretto;
    QString messaggio;
  };
  const Caso casi[] = {
      {"data impossibile", false, QStringLiteral("31/02/2018"), QStringLiteral("15/03/2018"), QStringLiteral("31/02/2018")},
      {"lettere nell'importo", true, QStringLiteral("abc"), QStringLiteral("150,25"),
       QStringLiteral("«abc» non è un numero valido")},
  };
  int n = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    feenotes::ParcellaForm* p = apriParcella();
    ASSERT_NE(p, nullptr) << messaggi();
    const qint64 id = p->nIDParcella;
    const QString oggetto = QStringLiteral("Oggetto digitato %1").arg(++n);
    digita(p->DBMemoOGGETTO, oggetto);
    const qsizetype giaDetti = u.messaggi().size();
    const auto dettiOra = [&] { return u.messaggi().mid(giaDetti).join(QLatin1Char('|')); };
    u.rispondi(QStringLiteral("OK"), c.messaggio);
    if (c.cella) {
      auto* g = p->GridDETTAGLI;
      ASSERT_TRUE(g->model() && g->model()->rowCount() > 0);
      const QModelIndex lordo = g->model()->index(0, 1);
      const QString prima = lordo.data().toString();
      ASSERT_TRUE(digitaCella(g, lordo, c.errato));
      ASSERT_TRUE(u.attendiRisposte());
      EXPECT_TRUE(dettiOra().contains(c.messaggio)) << messaggi();
      ASSERT_TRUE(u.premi(Qt::Key_Escape));
      EXPECT_EQ(g->model()->index(0, 1).data().toString(), prima);
      riscritturaConsentita();
      ASSERT_TRUE(digitaCella(g, g->model()->index(0, 1), c.corretto));
      ASSERT_TRUE(u.attendiRisposte());
      EXPECT_EQ(g->model()->index(0, 1).data().toString(), c.corretto);
      u.fotografa(QStringLiteral("digitazione-parcella-righe-") + motore());
      ASSERT_TRUE(torna()) << messaggi();
    } else {
      digita(p->DBDateEditDATA, c.errato);
      EXPECT_FALSE(torna());
      ASSERT_TRUE(u.attendiRisposte());
      EXPECT_TRUE(dettiOra().contains(c.messaggio)) << messaggi();
      EXPECT_TRUE(p->DBDateEditDATA->hasFocus());
      digita(p->DBDateEditDATA, c.corretto);
      ASSERT_TRUE(torna()) << messaggi();
      EXPECT_EQ(leggi(QStringLiteral("SELECT DATA FROM FATTURE WHERE IDUNICO = ?"), {id}).toDate(),
                QDate::fromString(c.corretto, QStringLiteral("dd/MM/yyyy")));
    }
    EXPECT_EQ(leggi(QStringLiteral("SELECT OGGETTO FROM FATTURE WHERE IDUNICO = ?"), {id}).toString(), oggetto);
  }
}

// A value the editor refuses (an impossible date in the header, letters left in an
// open amount cell) holds the user in the fee-note editor whatever the way out: a
// link of the navigation bar, or closing the main window. The message is said again,
// and once the value is mended the editor is left as usual.
TEST_P(Digitazione, ValoreRifiutatoTrattieneNellaParcella) {
  struct Caso {
    const char* nome;
    bool cella;
    bool chiudi;  // closing the main window, else the agenda's link
  };
  const Caso casi[] = {{"data, navigazione", false, false}, {"data, chiusura", false, true},
                       {"cella, navigazione", true, false}, {"cella, chiusura", true, true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    feenotes::ParcellaForm* p = apriParcella();
    ASSERT_NE(p, nullptr) << messaggi();
    const QDate data = p->TableFATTURE.value(QStringLiteral("DATA")).toDate();
    QString atteso;
    if (c.cella) {
      atteso = QStringLiteral("«abc» non è un numero valido");
      u.rispondi(QStringLiteral("OK"), atteso);
      ASSERT_TRUE(digitaCella(p->GridDETTAGLI, p->GridDETTAGLI->model()->index(0, 1), QStringLiteral("abc")));
      ASSERT_TRUE(u.attendiRisposte());
    } else {
      digita(p->DBDateEditDATA, QStringLiteral("31/02/2018"));
      atteso = QStringLiteral("31/02/2018");
    }
    const qsizetype giaDetti = u.messaggi().size();
    u.rispondi(QStringLiteral("OK"), atteso);
    if (c.chiudi) {
      // From the title bar, as the window manager closes it.
      ASSERT_TRUE(u.chiudi(&f()));
    } else {
      ASSERT_TRUE(u.clicca(f().NavBarMAIN->link(QStringLiteral("NavBarMAINItemAGENDA"))));
    }
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_TRUE(u.messaggi().mid(giaDetti).join(QLatin1Char('|')).contains(atteso)) << messaggi();
    EXPECT_TRUE(f().isVisible());
    EXPECT_EQ(f().foglioOspitato(), registro);
    EXPECT_EQ(registro->findChild<feenotes::ParcellaForm*>(QStringLiteral("ParcellaForm")), p);
    EXPECT_TRUE(p->isVisible());
    if (c.cella) {
      QWidget* editore = QApplication::focusWidget();
      ASSERT_TRUE(editore && p->GridDETTAGLI->isAncestorOf(editore));
      ASSERT_TRUE(u.premi(Qt::Key_Escape));
    } else {
      EXPECT_TRUE(p->DBDateEditDATA->hasFocus());
      digita(p->DBDateEditDATA, data.toString(QStringLiteral("dd/MM/yyyy")));
    }
    ASSERT_TRUE(torna()) << messaggi();
  }
}

// A filled amount cell typed over with either decimal mark gives 704,50, whatever the
// machine's locale: shown in the grid and stored in the line.
TEST_P(Digitazione, ImportoDigitatoSuCellaPiena) {
  const struct {
    const char* nome;
    QLocale locale;
    QString digitato;
  } casi[] = {
      {"italiano, punto", QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("704.50")},
      {"italiano, virgola", QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("704,50")},
      {"C, punto", QLocale::c(), QStringLiteral("704.50")},
      {"C, virgola", QLocale::c(), QStringLiteral("704,50")},
  };
  feenotes::ParcellaForm* p = apriParcella();
  ASSERT_NE(p, nullptr) << messaggi();
  auto* g = p->GridDETTAGLI;
  ASSERT_TRUE(g->model() && g->model()->rowCount() > 0);
  const QString righe = p->TableDETTAGLI.tableName();
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    QLocale::setDefault(c.locale);
    // The cell is filled with something else first, so every case types over a filled cell.
    riscritturaConsentita(2);
    ASSERT_TRUE(digitaCella(g, g->model()->index(0, 1), QStringLiteral("12,00")));
    ASSERT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("12,00")) << messaggi();
    ASSERT_TRUE(digitaCella(g, g->model()->index(0, 1), c.digitato));
    ASSERT_TRUE(u.attendiRisposte());
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("704,50")) << messaggi();
    const qint64 riga =
        p->TableDETTAGLI.valueAt(0, p->TableDETTAGLI.fieldIndex(QStringLiteral("IDUNICO"))).toLongLong();
    EXPECT_DOUBLE_EQ(leggi(QStringLiteral("SELECT COMPENSOLORDO FROM %1 WHERE IDUNICO = ?").arg(righe), {riga}).toDouble(),
                     704.5);
  }
}

// Cells of the lines grid typed one after the other with no pause between them, as a
// fast typist does: every value reaches its cell and its line, and no editor is
// committed twice.
TEST_P(Digitazione, CelleDigitateDiSeguito) {
  feenotes::ParcellaForm* p = apriParcella();
  ASSERT_NE(p, nullptr) << messaggi();
  auto* g = p->GridDETTAGLI;
  ASSERT_TRUE(g->model() && g->model()->rowCount() > 0);
  using R = feenotes::ModelloRighe;
  struct Cella {
    int riga, colonna;
    QString digitato, mostrato, campo;
  };
  QList<Cella> celle = {
      {0, R::Lordo, QStringLiteral("321.50"), QStringLiteral("321,50"), QStringLiteral("COMPENSOLORDO")},
      {0, R::Descrizione, QStringLiteral("Riga digitata di seguito"), QStringLiteral("Riga digitata di seguito"),
       QStringLiteral("DESCRIZIONE")},
      {0, R::Lordo, QStringLiteral("1.220,00"), QStringLiteral("1.220,00"), QStringLiteral("COMPENSOLORDO")},
  };
  if (g->model()->rowCount() > 1)
    celle.append({1, R::Lordo, QStringLiteral("45,10"), QStringLiteral("45,10"), QStringLiteral("COMPENSOLORDO")});
  AvvisiEditori avvisi;
  AvvisiEditori::testi().clear();
  riscritturaConsentita(int(celle.size()));
  for (const Cella& c : celle) ASSERT_TRUE(digitaCella(g, g->model()->index(c.riga, c.colonna), c.digitato, false));
  QTest::qWait(500);
  // Only a change of the amounts asks: the description asks nothing.
  u.lasciaAttese();
  EXPECT_TRUE(AvvisiEditori::testi().isEmpty()) << AvvisiEditori::testi().join(u'|').toStdString();
  const QString righe = p->TableDETTAGLI.tableName();
  // The last value typed into each cell is the one kept.
  for (int i = 0; i < celle.size(); ++i) {
    const Cella& c = celle[i];
    if (std::any_of(celle.begin() + i + 1, celle.end(),
                    [&](const Cella& d) { return d.riga == c.riga && d.colonna == c.colonna; }))
      continue;
    SCOPED_TRACE(c.digitato.toStdString());
    EXPECT_EQ(g->model()->index(c.riga, c.colonna).data().toString(), c.mostrato) << messaggi();
    const qint64 riga = p->TableDETTAGLI.valueAt(c.riga, p->TableDETTAGLI.fieldIndex(QStringLiteral("IDUNICO"))).toLongLong();
    const QVariant v = leggi(QStringLiteral("SELECT %1 FROM %2 WHERE IDUNICO = ?").arg(c.campo, righe), {riga});
    if (c.colonna == R::Descrizione) EXPECT_EQ(v.toString(), c.digitato);
    else EXPECT_EQ(shared::LocaleItaliano().toString(v.toDouble(), 'f', 2), c.mostrato);
  }
  ASSERT_TRUE(torna()) << messaggi();
}

// The header's bound editors round trip: a distinct value typed into each, the editor
// left by "Torna al registro" and opened again, each field compared with the stored
// row and with the screen.
TEST_P(Digitazione, TestataDellaParcellaRestaDopoIlRitorno) {
  feenotes::ParcellaForm* p = apriParcella();
  ASSERT_NE(p, nullptr) << messaggi();
  const qint64 id = p->nIDParcella;
  struct Campo {
    QString campo;
    QString oggetto;
    QString digitato;
  };
  QList<Campo> campi;
  int n = 0;
  for (shared::LegameCampo* l : p->findChildren<shared::LegameCampo*>(QStringLiteral("LegameCampo"))) {
    QWidget* w = l->editor();
    auto* e = qobject_cast<QLineEdit*>(w);
    auto* m = qobject_cast<QPlainTextEdit*>(w);
    if (l->tabella() != &p->TableFATTURE || (!e && !m) || !w->isEnabled() || (e && e->isReadOnly()) ||
        (m && m->isReadOnly()))
      continue;
    ++n;
    const QString testo = l->tipo() == u'D' ? QStringLiteral("%1/04/2018").arg(n + 10)
                                            : QStringLiteral("Testo %1 del campo %2").arg(n).arg(l->campo());
    digita(w, testo);
    campi.append({l->campo(), w->objectName(), testo});
  }
  ASSERT_GE(campi.size(), 5);  // the date, the subject and the three notes
  u.fotografa(QStringLiteral("digitazione-parcella-testata-") + motore());
  ASSERT_TRUE(torna()) << messaggi();
  for (const Campo& c : campi) {
    const QVariant v = leggi(QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = ?").arg(c.campo), {id});
    const QString salvato = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                                ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                : v.toString();
    EXPECT_EQ(salvato, c.digitato) << c.campo.toStdString();
  }
  p = apriParcella();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->nIDParcella, id);
  for (const Campo& c : campi) {
    auto* w = p->findChild<QWidget*>(c.oggetto);
    ASSERT_NE(w, nullptr) << c.oggetto.toStdString();
    const QString schermo = qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w)->text()
                                                        : qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    EXPECT_EQ(schermo, c.digitato) << c.campo.toStdString();
  }
}

// A new client from the fee-note header's "Inserisci nuovo cliente": a distinct value
// typed into every bound text, memo, number and date editor of the picker's record
// pages, then OK. The note takes the new subject and its row holds every value; the
// picker opened again from "Seleziona cliente", with the surname typed into its
// search, shows them all on that subject.
TEST_P(Digitazione, NuovoClienteDalSelettore) {
  QTreeWidget* documenti = f().TreeListPARCELLAZIONE;
  ASSERT_TRUE(u.clicca(documenti->viewport(), documenti->visualItemRect(documenti->topLevelItem(0)).center()));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Registro fatture"); }));
  QAbstractItemView* fatture = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    fatture = qobject_cast<QAbstractItemView*>(f().foglioOspitato()->findChild<QTableView*>(QStringLiteral("GridREGISTROFATTURE")));
    return fatture && fatture->model() && fatture->model()->rowCount() > 0;
  }));
  const QModelIndex prima = fatture->model()->index(0, 1);
  ASSERT_TRUE(u.cliccaCella(fatture, prima));
  ASSERT_TRUE(u.doppioClicCella(fatture, prima));
  feenotes::ParcellaForm* p = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    p = f().foglioOspitato()->findChild<feenotes::ParcellaForm*>(QStringLiteral("ParcellaForm"));
    return p && p->isVisible();
  }));
  const qint64 id = p->nIDParcella;
  // The code is the program's counter; the category and the default account take
  // only a code their lists hold.
  const QStringList esclusi = {QStringLiteral("CODICEUTENTE"), QStringLiteral("SS_CLIENTELA"),
                               QStringLiteral("CODICEALFACPDEFAULT")};
  QList<Digitato> campi;
  u.quandoAppare([&] {
    auto* s = qobject_cast<shared::SelectSoggettiForm*>(u.finestra());
    if (!s) return;
    int n = 0;
    for (shared::LegameCampo* l : s->findChildren<shared::LegameCampo*>(QStringLiteral("LegameCampo"))) {
      QWidget* w = l->editor();
      auto* e = qobject_cast<QLineEdit*>(w);
      auto* m = qobject_cast<QPlainTextEdit*>(w);
      if (l->tabella() != &s->TableSOGGETTI || (!e && !m) || !raggiungibile(w, s) || !w->isEnabled() ||
          (e && e->isReadOnly()) || (m && m->isReadOnly()) || esclusi.contains(l->campo()))
        continue;
      // Its page brought forward by its tab, as a person does.
      for (QWidget* figlio = w; figlio && figlio != s; figlio = figlio->parentWidget())
        if (auto* pile = qobject_cast<QStackedWidget*>(figlio->parentWidget()))
          if (auto* schede = qobject_cast<QTabWidget*>(pile->parentWidget()); schede && schede->currentWidget() != figlio)
            u.clicca(schede->tabText(schede->indexOf(figlio)));
      if (!w->isVisible()) continue;
      // A field the program checks, or looks up the next ones from, takes a value
      // that passes: a real IBAN, VAT number, tax code, municipality.
      const QStringList comuni = {QStringLiteral("LDINAS"), QStringLiteral("LDIRES"), QStringLiteral("LSEDELEG")};
      const QString testo = l->campo() == QLatin1String("IBAN")     ? QStringLiteral("IT60X0542811101000000123456")
                            : l->campo() == QLatin1String("PIVA")   ? QStringLiteral("01234567897")
                            : l->campo() == QLatin1String("CODFIS") ? QStringLiteral("ZNCMRA50B17C287U")
                            : comuni.contains(l->campo())           ? QStringLiteral("Castelvetro di Modena")
                                                                  : valorePer(l->tipo(), ++n, shared::LarghezzaCampo(s->TableSOGGETTI, l->campo()));
      if (!u.compila(w, testo)) continue;
      campi.removeIf([&](const Digitato& c) { return c.campo == l->campo(); });
      campi.append({l->campo(), w->objectName(), l->tipo(), testo});
    }
    u.fotografa(QStringLiteral("nuovo-cliente-dal-selettore"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Inserisci nuovo cliente")));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_GE(campi.size(), 10);
  const qint64 codice = leggi(QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE IDUNICO = ?"), {id}).toLongLong();
  ASSERT_GT(codice, 0);
  const auto letto = [&](const QString& campo) {
    return leggi(QStringLiteral("SELECT %1 FROM SOGGETTI WHERE CODICE = ?").arg(db::nomeSql(campo)), {codice});
  };
  for (const Digitato& c : campi)
    EXPECT_EQ(shared::TestoValore(c.tipo, letto(c.campo)),
              shared::TestoValore(c.tipo, shared::ValoreDaTesto(c.tipo, c.testo)))
        << c.campo.toStdString();

  const auto cognome = std::find_if(campi.begin(), campi.end(), [](const Digitato& c) {
    return c.campo == QLatin1String("COGNOME-RAGSOC");
  });
  ASSERT_NE(cognome, campi.end());
  bool trovato = false;
  u.quandoAppare([&] {
    auto* s = qobject_cast<shared::SelectSoggettiForm*>(u.finestra());
    if (!s) return;
    u.scrivi(cognome->testo);
    trovato = testsupport::attendiFinche(
        [&] { return s->TableSOGGETTI.value(QStringLiteral("CODICE")).toLongLong() == codice; }, 3000);
    if (trovato) confrontaLegami(campi, s, letto);
    u.clicca(QStringLiteral("Annulla"));
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Seleziona cliente da archivio soggetti")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_TRUE(trovato);
}

// The subject card under the list: a distinct value typed into every bound text,
// memo, number and date editor the current subject shows, each field compared with
// the stored row once left with Tab, then again after the page was left for the
// agenda through the navigation bar and entered again, and with the screen.
TEST_P(Digitazione, SchedaDelSoggettoRestaDopoLUscita) {
  auto* griglia = f().findChild<QTableView*>(QStringLiteral("GridSOGGETTIDBTableView1"));
  ASSERT_NE(griglia, nullptr);
  ASSERT_TRUE(testsupport::attendiFinche([&] { return griglia->model() && griglia->model()->rowCount() > 0; }));
  QWidget* scheda = f().findChild<QWidget*>(QStringLiteral("PanelSCHEDA"));
  ASSERT_NE(scheda, nullptr);
  db::Table* soggetti = &shared::MainForm()->TableSOGGETTI;
  const qint64 id = soggetti->value(QStringLiteral("CODICE")).toLongLong();
  ASSERT_GT(id, 0);
  struct Campo {
    QString campo;
    QString oggetto;
    QString digitato;
    QChar tipo;
  };
  QList<Campo> campi;
  int n = 0;
  for (shared::LegameCampo* l : scheda->findChildren<shared::LegameCampo*>(QStringLiteral("LegameCampo"))) {
    QWidget* w = l->editor();
    auto* e = qobject_cast<QLineEdit*>(w);
    auto* m = qobject_cast<QPlainTextEdit*>(w);
    // The supplier category and the default account take only a code their lists hold.
    if (l->tabella() != soggetti || (!e && !m) || !w->isEnabled() || (e && e->isReadOnly()) ||
        (m && m->isReadOnly()) || l->campo() == QLatin1String("SS_CLIENTELA") ||
        l->campo() == QLatin1String("CODICEALFACPDEFAULT"))
      continue;
    ++n;
    QString testo;
    switch (l->tipo().unicode()) {
      case 'D': testo = QStringLiteral("%1/05/1970").arg(n % 28 + 1, 2, 10, QLatin1Char('0')); break;
      case '$': case '#': case 'N': testo = QStringLiteral("%1,50").arg(100 + n); break;
      case 'S': case 'I': testo = QString::number(10 + n); break;
      default: {
        const int larghezza = shared::LarghezzaCampo(*soggetti, l->campo());
        testo = QStringLiteral("T%1 %2").arg(n).arg(l->campo()).left(larghezza > 0 ? larghezza : 60);
      }
    }
    // A field the program checks on leaving takes a value that passes: a real IBAN,
    // VAT number and tax code.
    if (l->campo() == QLatin1String("IBAN")) testo = QStringLiteral("IT60X0542811101000000123456");
    else if (l->campo() == QLatin1String("PIVA")) testo = QStringLiteral("01234567897");
    else if (l->campo() == QLatin1String("CODFIS")) testo = QStringLiteral("ZNCMRA50B17C287U");
    // A field its subject does not show (a company's page for a person, a category's
    // tab it lacks) is no field a person types into.
    if (!digita(w, testo, true)) continue;
    // A field shown by more than one editor keeps what was typed last.
    campi.removeIf([&](const Campo& c) { return c.campo == l->campo(); });
    campi.append({l->campo(), w->objectName(), testo, l->tipo()});
  }
  ASSERT_GE(campi.size(), 10);
  // Each field is in the archive once left with Tab, before the page is left.
  // (a note takes Tab as a character: Ctrl+Tab leaves it)
  if (QWidget* ultimo = QApplication::focusWidget())
    QTest::keyClick(ultimo, Qt::Key_Tab, qobject_cast<QPlainTextEdit*>(ultimo) ? Qt::ControlModifier : Qt::NoModifier);
  QApplication::processEvents();
  const auto tipoDi = [](QChar tipo, const QVariant& v) {
    return tipo == u'$' || tipo == u'#' || tipo == u'N' ? QString::number(v.toDouble(), 'f', 2).replace(u'.', u',')
                                                         : shared::TestoValore(tipo, v);
  };
  for (const Campo& c : campi)
    EXPECT_EQ(tipoDi(c.tipo, leggi(QStringLiteral("SELECT %1 FROM SOGGETTI WHERE CODICE = ?").arg(db::nomeSql(c.campo)), {id})),
              c.digitato)
        << "al Tab: " << c.campo.toStdString();
  u.fotografa(QStringLiteral("digitazione-scheda-soggetto-") + motore());
  QToolButton* agenda = f().NavBarMAIN->link(QStringLiteral("NavBarMAINItemAGENDA"));
  ASSERT_NE(agenda, nullptr);
  ASSERT_TRUE(u.clicca(agenda));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f().PageControlNAVBAR->currentIndex() == shared::PaginaMain::Agenda; }))
      << messaggi();
  // Numbers are compared as numbers, the rest as the editor shows them.
  const auto testoDi = [](QChar tipo, const QVariant& v) {
    return tipo == u'$' || tipo == u'#' || tipo == u'N' ? QString::number(v.toDouble(), 'f', 2).replace(u'.', u',')
                                                         : shared::TestoValore(tipo, v);
  };
  for (const Campo& c : campi) {
    const QVariant v =
        leggi(QStringLiteral("SELECT %1 FROM SOGGETTI WHERE CODICE = ?").arg(db::nomeSql(c.campo)), {id});
    EXPECT_EQ(testoDi(c.tipo, v), c.digitato) << c.campo.toStdString();
  }
  ASSERT_TRUE(u.clicca(f().NavBarMAIN->link(QStringLiteral("NavBarMAINItemELENCOSOGGETTI"))));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f().PageControlNAVBAR->currentIndex() == shared::PaginaMain::ElencoSoggetti; }));
  ASSERT_EQ(soggetti->value(QStringLiteral("CODICE")).toLongLong(), id);
  for (const Campo& c : campi) {
    auto* w = scheda->findChild<QWidget*>(c.oggetto);
    ASSERT_NE(w, nullptr) << c.oggetto.toStdString();
    const QString schermo = qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w)->text()
                                                        : qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    double numero = 0;
    const bool numerico = c.tipo == u'$' || c.tipo == u'#' || c.tipo == u'N';
    if (numerico && shared::InterpretaNumero(schermo, &numero)) EXPECT_EQ(testoDi(c.tipo, numero), c.digitato) << c.campo.toStdString();
    else EXPECT_EQ(schermo, c.digitato) << c.campo.toStdString();
  }
}

// A new journal entry from the double-entry page's chronological journal and
// "Appendi": an impossible date and letters in an amount each get their Italian
// message and keep the editor open; once mended, the entry is written with every
// other value typed.
TEST_P(Digitazione, ValoriErratiNelMovimento) {
  ASSERT_TRUE(u.clicca(f().NavBarMAIN->link(QStringLiteral("NavBarMAINItemCONTABILITA"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Contabilità ordinaria");
  })) << messaggi();
  auto* pagina = f().findChild<accounting::pagine::ContabilitaOrdinariaForm*>();
  ASSERT_NE(pagina, nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Registro movimenti cronologico")));
  // Two accounts of the chart the demonstration journal already books on.
  const QString sql = QStringLiteral(
      "SELECT %1(P.CODICEALFA) FROM MOVIMENTI M JOIN PIANODEICONTI P ON P.IDUNICO = M.IDCONTO "
      "WHERE M.IDCLIENTEFORNITORE = 0 AND M.ANNO = 2018");
  const QString dare = leggi(sql.arg(QStringLiteral("MIN")), {}).toString();
  const QString avere = leggi(sql.arg(QStringLiteral("MAX")), {}).toString();
  ASSERT_FALSE(dare.isEmpty());
  ASSERT_NE(dare, avere);
  const int prima = leggi(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE DESCRIZIONE = ?"),
                          {QStringLiteral("Movimento digitato")}).toInt();
  ASSERT_EQ(prima, 0);
  QStringList messaggiData, messaggiImporto;
  bool apertoDopoErrori = false;
  bool fatto = false;
  u.quandoAppare([&] {
    QWidget* d = u.finestra();
    auto* data = d->findChild<QLineEdit*>(QStringLiteral("DateEditDATAMOVIMENTO"));
    auto* descrizione = d->findChild<QLineEdit*>(QStringLiteral("TextEditDESCRIZIONEMOVIMENTO"));
    auto* righe = d->findChild<QTableView*>(QStringLiteral("GridDETTAGLIOMOVIMENTO"));
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
    if (!data || !descrizione || !righe || !ok) {
      ADD_FAILURE() << "il movimento non mostra data, descrizione, righe e OK";
      u.clicca(QStringLiteral("Annulla"), d);
      return;
    }
    u.compila(descrizione, QStringLiteral("Movimento digitato"), false);
    u.compila(data, QStringLiteral("31/02/2018"), false);
    qsizetype giaDetti = u.messaggi().size();
    u.rispondi(QStringLiteral("OK"), QStringLiteral("31/02/2018"));
    u.clicca(ok);
    u.attendiRisposte();
    messaggiData = u.messaggi().mid(giaDetti);
    u.compila(data, QStringLiteral("20/11/2018"), false);
    const QAbstractItemModel* m = righe->model();
    digitaCella(righe, m->index(0, 1), dare);
    // The side picked from the cell's list with the mouse.
    const auto segno = [&](int riga, const QString& lato) {
      u.cliccaCella(righe, m->index(riga, 3));
      u.premi(Qt::Key_F2);
      auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
      if (!lista) return ADD_FAILURE() << "la cella «Segno» non apre il suo elenco", void();
      u.scegli(lista, lato);
    };
    segno(0, QStringLiteral("DARE"));
    giaDetti = u.messaggi().size();
    u.rispondi(QStringLiteral("OK"), QStringLiteral("«abc» non è un numero valido"));
    digitaCella(righe, m->index(0, 4), QStringLiteral("abc"));
    u.attendiRisposte();
    messaggiImporto = u.messaggi().mid(giaDetti);
    if (QApplication::focusWidget() && righe->isAncestorOf(QApplication::focusWidget())) u.premi(Qt::Key_Escape);
    apertoDopoErrori = d->isVisible();
    digitaCella(righe, m->index(0, 4), QStringLiteral("704.50"));
    digitaCella(righe, m->index(1, 1), avere);
    segno(1, QStringLiteral("AVERE"));
    digitaCella(righe, m->index(1, 4), QStringLiteral("704,50"));
    u.fotografa(QStringLiteral("digitazione-movimento-") + motore());
    u.clicca(ok);
    fatto = true;
  }, QStringLiteral("Dettaglio movimento contabile"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(fatto);
  EXPECT_TRUE(messaggiData.join(QLatin1Char('|')).contains(QStringLiteral("31/02/2018"))) << messaggiData.join(u'|').toStdString();
  EXPECT_TRUE(messaggiImporto.join(QLatin1Char('|')).contains(QStringLiteral("«abc» non è un numero valido")))
      << messaggiImporto.join(u'|').toStdString();
  EXPECT_TRUE(apertoDopoErrori);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTI WHERE DESCRIZIONE = ? AND DATA = ?"),
                  {QStringLiteral("Movimento digitato"), QDate(2018, 11, 20)}).toInt(), 2)
      << messaggi();
  EXPECT_DOUBLE_EQ(leggi(QStringLiteral("SELECT SUM(IMPORTO) FROM MOVIMENTI WHERE DESCRIZIONE = ? AND SEGNO = 'DARE'"),
                         {QStringLiteral("Movimento digitato")}).toDouble(), 704.5);

  // Opened again with a double click on its row of the journal, the editor shows what was typed.
  shared::VistaGriglia* giornale = pagina->GridCRONOLOGICO;
  QModelIndex trovata;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    const QAbstractItemModel* m = giornale->model();
    for (int r = 0; m && r < m->rowCount() && !trovata.isValid(); ++r)
      for (int c = 0; c < m->columnCount(); ++c)
        if (!giornale->isColumnHidden(c) && m->index(r, c).data().toString() == QLatin1String("Movimento digitato"))
          trovata = m->index(r, c);
    return trovata.isValid();
  }));
  QString dataRiletta, descrizioneRiletta;
  QStringList righeRilette;
  QString aperto;
  u.quandoAppare([&] {
    QWidget* d = u.finestra();
    aperto = d->objectName();
    if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("DateEditDATAMOVIMENTO"))) dataRiletta = e->text();
    if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("TextEditDESCRIZIONEMOVIMENTO"))) descrizioneRiletta = e->text();
    if (auto* g = d->findChild<QTableView*>(QStringLiteral("GridDETTAGLIOMOVIMENTO")))
      for (int r = 0; r < 2 && r < g->model()->rowCount(); ++r)
        righeRilette.append(QStringList{g->model()->index(r, 1).data().toString(), g->model()->index(r, 3).data().toString(),
                                        g->model()->index(r, 4).data().toString()}
                                .join(u' '));
    u.clicca(QStringLiteral("Annulla"));
  });
  ASSERT_TRUE(u.cliccaCella(giornale, trovata));
  ASSERT_TRUE(u.doppioClicCella(giornale, trovata));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(aperto, QStringLiteral("DettaglioMovimentoForm"))
      << messaggi() << " visibile " << giornale->isVisible() << " scheda " << pagina->PageControl->currentIndex();
  EXPECT_EQ(dataRiletta, QStringLiteral("20/11/2018"));
  EXPECT_EQ(descrizioneRiletta, QStringLiteral("Movimento digitato"));
  EXPECT_EQ(righeRilette, (QStringList{dare + QStringLiteral(" DARE 704,50"), avere + QStringLiteral(" AVERE 704,50")}));
}

// The cash book, once the studio switches to it from the toolbar: a new row from
// "Appendi", typed into its cells. An impossible date and letters in the cash amount
// each get their Italian message; the description and the mended amount are saved.
TEST_P(Digitazione, ValoriErratiNellaPrimaNota) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Prima nota"), f().ToolBarMAIN));
  QToolButton* link = f().NavBarMAIN->link(QStringLiteral("NavBarMAINItemPRIMANOTA"));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return link && link->isVisible(); })) << messaggi();
  ASSERT_TRUE(u.clicca(link));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Prima nota");
  })) << messaggi();
  auto* g = f().foglioOspitato()->findChild<QTableView*>(QStringLiteral("cxGridPRIMANOTA"));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f().ToolBarMAIN));
  const qint64 id = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM PRIMANOTA"), {}).toLongLong();
  ASSERT_GT(id, 0);
  const auto cella = [g](int colonna) { return g->model()->index(g->currentIndex().row(), colonna); };
  const auto annulla = [&] {
    if (QApplication::focusWidget() && g->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != g)
      u.premi(Qt::Key_Escape);
    QApplication::processEvents();
  };
  // The message a refused cell brings, answered "OK" and given back.
  const auto rifiutata = [&](int colonna, const QString& testo) {
    const qsizetype giaDetti = u.messaggi().size();
    u.rispondi(QStringLiteral("OK"));
    EXPECT_TRUE(digitaCella(g, cella(colonna), testo));
    EXPECT_TRUE(u.attendiRisposte());
    return u.messaggi().mid(giaDetti).join(QLatin1Char('|'));
  };
  ASSERT_TRUE(digitaCella(g, cella(1), QStringLiteral("Versamento digitato")));
  const QString messaggioData = rifiutata(0, QStringLiteral("31/02/2018"));
  annulla();
  const QString messaggioImporto = rifiutata(2, QStringLiteral("abc"));
  annulla();
  ASSERT_TRUE(digitaCella(g, cella(2), QStringLiteral("704.50")));
  u.fotografa(QStringLiteral("digitazione-prima-nota-") + motore());
  EXPECT_TRUE(messaggioData.contains(QStringLiteral("31/02/2018"))) << messaggioData.toStdString();
  EXPECT_TRUE(messaggioImporto.contains(QStringLiteral("«abc» non è un numero valido"))) << messaggioImporto.toStdString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONE FROM PRIMANOTA WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("Versamento digitato"));
  EXPECT_DOUBLE_EQ(leggi(QStringLiteral("SELECT CASSA FROM PRIMANOTA WHERE IDUNICO = ?"), {id}).toDouble(), 704.5);
  // The refused date changed nothing: the row keeps the day it was appended on.
  EXPECT_EQ(leggi(QStringLiteral("SELECT DATA FROM PRIMANOTA WHERE IDUNICO = ?"), {id}).toDate(), QDate(2018, 11, 30));
}

// The practice's "Dati generali", from the practice register of the navigation tree:
// a distinct value typed into every bound text, memo, number and date editor, the
// practice left by "Torna al registro pratiche", opened again with a double click,
// each field compared with the stored row and with the screen.
TEST_P(Digitazione, DatiGeneraliDellaPratica) {
  QTreeWidget* albero = f().TreeListPRATICHE;
  ASSERT_TRUE(u.clicca(albero->viewport(), albero->visualItemRect(albero->topLevelItem(0)).center()));
  practices::TRegistroPraticheForm* registroPratiche = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] { return (registroPratiche = f().findChild<practices::TRegistroPraticheForm*>()); }))
      << messaggi();
  const auto apri = [&]() -> practices::TPraticaForm* {
    auto* g = registroPratiche->GridREGISTROPRATICHE;
    if (!testsupport::attendiFinche([g] { return g->model() && g->model()->rowCount() > 0; })) return nullptr;
    int colonna = 0;
    while (colonna < g->model()->columnCount() && g->isColumnHidden(colonna)) ++colonna;
    const QModelIndex riga = g->model()->index(0, colonna);
    if (!u.cliccaCella(g, riga) || !u.doppioClicCella(g, riga)) return nullptr;
    practices::TPraticaForm* p = nullptr;
    testsupport::attendiFinche([&] { return (p = registroPratiche->findChild<practices::TPraticaForm*>()) && p->isVisible(); });
    return p;
  };
  practices::TPraticaForm* pratica = apri();
  ASSERT_NE(pratica, nullptr) << messaggi();
  const qint64 id = pratica->TablePRATICHE.value(QStringLiteral("IDUNICO")).toLongLong();
  QWidget* pagina = pratica->PageControlPRATICA()->widget(int(practices::PaginaPratica::DatiGenerali));
  pratica->PageControlPRATICA()->setCurrentWidget(pagina);
  const QList<Digitato> campi = digitaLegami(pagina, &pratica->TablePRATICHE);
  ASSERT_GE(campi.size(), 5);
  u.fotografa(QStringLiteral("digitazione-pratica-") + motore());
  ASSERT_TRUE(u.clicca(registroPratiche->LabelTORNA));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return registroPratiche->elencoVisibile(); })) << messaggi();
  pratica = apri();
  ASSERT_NE(pratica, nullptr);
  ASSERT_EQ(pratica->TablePRATICHE.value(QStringLiteral("IDUNICO")).toLongLong(), id);
  confrontaLegami(campi, pratica->PageControlPRATICA()->widget(int(practices::PaginaPratica::DatiGenerali)),
                  [&](const QString& campo) {
                    return leggi(QStringLiteral("SELECT %1 FROM PRATICHE WHERE IDUNICO = ?").arg(db::nomeSql(campo)), {id});
                  });
}

// A new event from a double click on a free hour of the agenda's day view: subject,
// place, start and end typed over, the reminder and the "show time as" chosen with the
// keyboard, notes typed, "OK". Opened again with a double click on it, every value is
// read back from the editor and from the stored row.
TEST_P(Digitazione, EventoDellAgenda) {
  ASSERT_TRUE(u.clicca(f().NavBarMAIN->link(QStringLiteral("NavBarMAINItemAGENDA"))));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return f().PageControlNAVBAR->currentIndex() == shared::PaginaMain::Agenda; }));
  auto* pagina = f().findChild<agenda::PaginaAgenda*>();
  ASSERT_NE(pagina, nullptr);
  agenda::VistaAgenda* vista = pagina->Scheduler1;
  vista->mostra(agenda::ModoVista::Giorno, QDate(2018, 11, 30), 1);
  QApplication::processEvents();
  const QStringList campi = {QStringLiteral("teSubject"), QStringLiteral("teLocation"), QStringLiteral("deStart"),
                             QStringLiteral("teStart"),   QStringLiteral("deEnd"),      QStringLiteral("teEnd")};
  const QStringList digitati = {QStringLiteral("Sopralluogo digitato"), QStringLiteral("Via Roma 12, Ferrara"),
                                QStringLiteral("03/12/2018"), QStringLiteral("10:30"), QStringLiteral("03/12/2018"),
                                QStringLiteral("11:45")};
  QString promemoria, disponibilita;
  int minutiScelti = -1, statoScelto = -1;
  bool chiuso = false;
  u.quandoAppare([&] {
    QWidget* d = u.finestra();
    for (int i = 0; i < campi.size(); ++i)
      if (auto* e = d->findChild<QLineEdit*>(campi[i])) digita(e, digitati[i]);
    auto* avviso = d->findChild<QCheckBox*>(QStringLiteral("cbReminder"));
    auto* minuti = d->findChild<QComboBox*>(QStringLiteral("cbReminderMinutes"));
    auto* stato = d->findChild<QComboBox*>(QStringLiteral("cbShowTimeAs"));
    if (avviso && !avviso->isChecked()) u.clicca(avviso);
    // Two entries down each list, opened with the mouse.
    for (QComboBox* c : {minuti, stato}) {
      if (!c) continue;
      u.clicca(c);
      u.premi(Qt::Key_Down);
      u.premi(Qt::Key_Down);
      u.premi(Qt::Key_Return);
    }
    if (minuti) promemoria = minuti->currentText(), minutiScelti = minuti->currentData().toInt();
    if (stato) disponibilita = stato->currentText(), statoScelto = stato->currentIndex();
    if (auto* note = d->findChild<QPlainTextEdit*>(QStringLiteral("meMessage"))) digita(note, QStringLiteral("Portare le chiavi"));
    u.fotografa(QStringLiteral("digitazione-evento-") + motore());
    u.clicca(d->findChild<QPushButton*>(QStringLiteral("btnOk")));
    chiuso = !d->isVisible();
  });
  ASSERT_TRUE(u.doppioClic(vista, vista->puntoDi(QDateTime(QDate(2018, 11, 30), QTime(15, 0)))));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(chiuso) << messaggi();
  ASSERT_FALSE(promemoria.isEmpty());
  db::Query q(&shared::MainForm()->SessionDATA);
  q.setSql(QStringLiteral("SELECT LOCATION, START, FINISH, MESSAGE, REMINDERMINUTES, STATE FROM SCHEDULER WHERE CAPTION = ?"));
  q.addBind(digitati[0]);
  ASSERT_TRUE(q.open() && !q.eof()) << messaggi();
  EXPECT_EQ(q.value(0).toString(), digitati[1]);
  EXPECT_EQ(q.value(1).toDateTime(), QDateTime(QDate(2018, 12, 3), QTime(10, 30)));
  EXPECT_EQ(q.value(2).toDateTime(), QDateTime(QDate(2018, 12, 3), QTime(11, 45)));
  EXPECT_EQ(q.value(3).toString(), QStringLiteral("Portare le chiavi"));
  EXPECT_EQ(q.value(4).toInt(), minutiScelti);
  EXPECT_EQ(q.value(5).toInt(), statoScelto);
  q.close();
  vista->mostra(agenda::ModoVista::Giorno, QDate(2018, 12, 3), 1);
  QApplication::processEvents();
  agenda::SchedulerControlEvent* evento = nullptr;
  for (agenda::SchedulerControlEvent* e : vista->eventiMostrati())
    if (e->Caption() == digitati[0]) evento = e;
  ASSERT_NE(evento, nullptr);
  QStringList riletti;
  QString promemoriaRiletto, disponibilitaRiletta, noteRilette;
  u.quandoAppare([&] {
    QWidget* d = u.finestra();
    for (const QString& c : campi) riletti.append(d->findChild<QLineEdit*>(c) ? d->findChild<QLineEdit*>(c)->text() : QString());
    if (auto* c = d->findChild<QComboBox*>(QStringLiteral("cbReminderMinutes"))) promemoriaRiletto = c->currentText();
    if (auto* c = d->findChild<QComboBox*>(QStringLiteral("cbShowTimeAs"))) disponibilitaRiletta = c->currentText();
    if (auto* n = d->findChild<QPlainTextEdit*>(QStringLiteral("meMessage"))) noteRilette = n->toPlainText();
    u.clicca(d->findChild<QPushButton*>(QStringLiteral("btnCancel")));
  });
  ASSERT_TRUE(u.doppioClic(vista, vista->rettangoloEvento(evento).center()));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(riletti, digitati);
  EXPECT_EQ(promemoriaRiletto, promemoria);
  EXPECT_EQ(disponibilitaRiletta, disponibilita);
  EXPECT_EQ(noteRilette, QStringLiteral("Portare le chiavi"));
}

// The document's parameters, from the fee-note editor's "Parametri ..." command: a
// distinct value typed into every bound text and number editor, "Chiudi", the
// command again, each field compared with the stored document and with the screen.
TEST_P(Digitazione, ParametriDellaParcella) {
  feenotes::ParcellaForm* p = apriParcella();
  ASSERT_NE(p, nullptr) << messaggi();
  const qint64 id = p->nIDParcella;
  QList<Digitato> campi;
  bool chiuso = false;
  u.quandoAppare([&] {
    auto* f = qobject_cast<feenotes::ParametriForm*>(u.finestra());
    if (!f) {
      ADD_FAILURE() << "non si è aperto «Parametri»";
      u.premi(Qt::Key_Escape);
      return;
    }
    campi = digitaLegami(f, &f->TablePARAMETRI);
    // The fund's kind, which the computed contribution needs, chosen from its list.
    for (shared::LegameCampo* l : f->findChildren<shared::LegameCampo*>(QStringLiteral("LegameCampo")))
      if (auto* c = qobject_cast<QComboBox*>(l->editor()); c && l->campo() == QLatin1String("TIPOCASSA")) {
        u.clicca(c);
        u.premi(Qt::Key_Down);
        u.premi(Qt::Key_Return);
        campi.append({l->campo(), c->objectName(), l->tipo(), l->valoreEditor().toString()});
      }
    u.fotografa(QStringLiteral("digitazione-parametri-") + motore());
    riscritturaConsentita();
    u.clicca(f->ButtonCHIUDI);
    chiuso = !f->isVisible();
  });
  // "Parametri ..." of the lines grid's pop-up menu.
  QAbstractItemView* righe = p->GridDETTAGLI;
  ASSERT_TRUE(u.menuContestuale(righe, righe->model()->index(0, 1), {QStringLiteral("Parametri ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  ASSERT_TRUE(chiuso) << messaggi();
  ASSERT_GE(campi.size(), 3);
  bool riletto = false;
  u.quandoAppare([&] {
    if (auto* f = qobject_cast<feenotes::ParametriForm*>(u.finestra())) {
      confrontaLegami(campi, f, [&](const QString& campo) {
        return leggi(QStringLiteral("SELECT %1 FROM FATTURE WHERE IDUNICO = ?").arg(db::nomeSql(campo)), {id});
      });
      riletto = true;
      u.clicca(f->ButtonCHIUDI);
    } else {
      u.premi(Qt::Key_Escape);
    }
  });
  ASSERT_TRUE(u.menuContestuale(righe, righe->model()->index(0, 1), {QStringLiteral("Parametri ...")}));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_TRUE(riletto);
  ASSERT_TRUE(torna()) << messaggi();
}

// Every page the navigation bar opens, and the registers of its two trees, fits the
// 1280×800 window: the window does not grow and the page needs no horizontal
// scrolling. A picture of each is saved to be looked at.
TEST_P(Digitazione, PagineNellaFinestra) {
  auto* scorrimento = f().findChild<QScrollArea*>(QStringLiteral("ScrollBoxNAVBAR"));
  ASSERT_NE(scorrimento, nullptr);
  QStringList larghe;
  const auto misura = [&](const QString& nome) {
    QTest::qWait(400);
    u.fotografa(QStringLiteral("pagina-%1-").arg(nome) + motore());
    const int eccesso = scorrimento->horizontalScrollBar()->maximum();
    if (f().width() > 1280 || f().height() > 800 || eccesso > 0)
      larghe.append(QStringLiteral("%1 (%2×%3, %4 px in più)").arg(nome).arg(f().width()).arg(f().height()).arg(eccesso));
  };
  for (shell::GruppoNavigazione* g : f().NavBarMAIN->gruppi())
    for (QToolButton* link : g->link()) {
      if (link->isHidden()) continue;
      // A link that asks something first is answered with "Annulla".
      u.quandoAppare([&] {
        if (!u.clicca(QStringLiteral("Annulla"))) u.premi(Qt::Key_Escape);
      });
      ASSERT_TRUE(u.clicca(link));
      u.lasciaAttese();
      misura(link->objectName());
    }
  for (QTreeWidget* albero : {f().TreeListPARCELLAZIONE, f().TreeListPRATICHE}) {
    ASSERT_TRUE(u.clicca(albero->viewport(), albero->visualItemRect(albero->topLevelItem(0)).center()));
    misura(albero->objectName());
  }
  EXPECT_TRUE(larghe.isEmpty()) << larghe.join(QStringLiteral("; ")).toStdString();
}

QUORLEN_SU_OGNI_MOTORE(Digitazione);
