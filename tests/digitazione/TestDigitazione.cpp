// What a user types into the fee-note editor, on the demonstration archive and on both
// engines: the real program started and signed into, the editor reached from the
// documents' tree and the register, every value typed with the keyboard into the
// focused widget, the editor left by "Torna al registro".
#include "Programma.h"

#include "accounting/pagine/ContabilitaOrdinariaForm.h"
#include "feenotes/Parcella.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/moduli/Pagina.h"
#include "shared/griglie/VistaGriglia.h"
#include "shell/BarraNavigazione.h"
#include "shell/MainForm.h"
#include "support/Archivi.h"
#include "support/Attesa.h"
#include "support/DialogoModale.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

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
    ASSERT_TRUE(Accedi(programma->main(), QStringLiteral("DEMO"))) << messaggi();
  }
  void TearDown() override {
    QLocale::setDefault(localeIniziale);
    programma.reset();
    if (GetParam() == db::Engine::PostgreSQL && !archivio.isEmpty()) EliminaArchivioServer(archivio);
  }
  shell::MainForm& f() { return programma->main(); }
  std::string messaggi() const { return RisponditoreMessaggi::testi().join(QLatin1Char('|')).toStdString(); }
  QString motore() const { return QString::fromStdString(testsupport::nomeMotore(GetParam())); }
  QVariant leggi(const QString& sql, const QVariantList& valori) {
    return db::scalar(shared::MainForm()->SessionDATA, sql, valori);
  }

  // The first fee note of the register, opened with a double click on its row.
  feenotes::ParcellaForm* apriParcella() {
    if (!registro) {
      QTreeWidget* documenti = f().TreeListPARCELLAZIONE;
      QTest::mouseClick(documenti->viewport(), Qt::LeftButton, {},
                        documenti->visualItemRect(documenti->topLevelItem(0)).center());
      if (!testsupport::attendiFinche([&] {
            return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Registro fatture");
          }))
        return nullptr;
      registro = f().foglioOspitato();
    }
    auto* fatture = registro->findChild<QTableView*>(QStringLiteral("GridREGISTROFATTURE"));
    if (!fatture || !testsupport::attendiFinche([&] { return fatture->model() && fatture->model()->rowCount() > 0; }))
      return nullptr;
    const QPoint prima = fatture->visualRect(fatture->model()->index(0, 1)).center();
    QTest::mouseClick(fatture->viewport(), Qt::LeftButton, {}, prima);
    QTest::mouseDClick(fatture->viewport(), Qt::LeftButton, {}, prima);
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
    if (!label || !label->isVisible()) return false;
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    QApplication::processEvents();
    return !registro->findChild<feenotes::ParcellaForm*>(QStringLiteral("ParcellaForm"));
  }

  Installazione inst;
  QString archivio;
  std::unique_ptr<shell::Programma> programma;
  QWidget* registro = nullptr;
  const QLocale localeIniziale;
};

// Brings a widget's page to the front and types into it as the user does: entered
// with Tab, the old text selected and typed over.
void digita(QWidget* w, const QString& testo) {
  for (QWidget* figlio = w; figlio && figlio->parentWidget(); figlio = figlio->parentWidget())
    if (auto* pile = qobject_cast<QStackedWidget*>(figlio->parentWidget())) {
      if (auto* schede = qobject_cast<QTabWidget*>(pile->parentWidget())) schede->setCurrentWidget(figlio);
      else pile->setCurrentWidget(figlio);
    }
  w->setFocus(Qt::TabFocusReason);
  testsupport::attendiFinche([w] { return w->hasFocus(); }, 1000);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->selectAll();
  QTest::keyClicks(w, testo);
}

// A cell of the lines grid typed over: F2 opens its editor with the stored value,
// the text replaces it and Enter confirms. Returns the editor that got the keys.
QWidget* digitaCella(QTableView* g, const QModelIndex& cella, const QString& testo) {
  g->setFocus(Qt::OtherFocusReason);
  g->setCurrentIndex(cella);
  QTest::keyClick(g->viewport(), Qt::Key_F2);
  QWidget* editor = nullptr;
  testsupport::attendiFinche([&] {
    editor = QApplication::focusWidget();
    return editor && editor != g && g->isAncestorOf(editor);
  }, 2000);
  if (!editor) return nullptr;
  if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
  QTest::keyClicks(editor, testo);
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::qWait(300);
  return editor;
}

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
    RisponditoreMessaggi::disattiva();
    RisponditoreMessaggi::attiva();
    if (c.cella) {
      auto* g = p->GridDETTAGLI;
      ASSERT_TRUE(g->model() && g->model()->rowCount() > 0);
      const QModelIndex lordo = g->model()->index(0, 1);
      const QString prima = lordo.data().toString();
      ASSERT_NE(digitaCella(g, lordo, c.errato), nullptr);
      EXPECT_TRUE(RisponditoreMessaggi::testi().join(QLatin1Char('|')).contains(c.messaggio)) << messaggi();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_EQ(g->model()->index(0, 1).data().toString(), prima);
      ASSERT_NE(digitaCella(g, g->model()->index(0, 1), c.corretto), nullptr);
      EXPECT_EQ(g->model()->index(0, 1).data().toString(), c.corretto);
      Schermata(&f(), QStringLiteral("digitazione-parcella-righe-") + motore());
      ASSERT_TRUE(torna()) << messaggi();
    } else {
      digita(p->DBDateEditDATA, c.errato);
      EXPECT_FALSE(torna());
      EXPECT_TRUE(RisponditoreMessaggi::testi().join(QLatin1Char('|')).contains(c.messaggio)) << messaggi();
      EXPECT_TRUE(p->DBDateEditDATA->hasFocus());
      digita(p->DBDateEditDATA, c.corretto);
      ASSERT_TRUE(torna()) << messaggi();
      EXPECT_EQ(leggi(QStringLiteral("SELECT DATA FROM FATTURE WHERE IDUNICO = ?"), {id}).toDate(),
                QDate::fromString(c.corretto, QStringLiteral("dd/MM/yyyy")));
    }
    EXPECT_EQ(leggi(QStringLiteral("SELECT OGGETTO FROM FATTURE WHERE IDUNICO = ?"), {id}).toString(), oggetto);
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
    ASSERT_NE(digitaCella(g, g->model()->index(0, 1), QStringLiteral("12,00")), nullptr);
    ASSERT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("12,00")) << messaggi();
    ASSERT_NE(digitaCella(g, g->model()->index(0, 1), c.digitato), nullptr);
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("704,50")) << messaggi();
    const qint64 riga =
        p->TableDETTAGLI.valueAt(0, p->TableDETTAGLI.fieldIndex(QStringLiteral("IDUNICO"))).toLongLong();
    EXPECT_DOUBLE_EQ(leggi(QStringLiteral("SELECT COMPENSOLORDO FROM %1 WHERE IDUNICO = ?").arg(righe), {riga}).toDouble(),
                     704.5);
  }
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
  Schermata(&f(), QStringLiteral("digitazione-parcella-testata-") + motore());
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

// The subject card under the list: a distinct value typed into every bound text,
// memo, number and date editor of the current subject, the page left for the agenda
// through the navigation bar and entered again, each field compared with the stored
// row and with the screen.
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
    digita(w, testo);
    // A field shown by more than one editor keeps what was typed last.
    campi.removeIf([&](const Campo& c) { return c.campo == l->campo(); });
    campi.append({l->campo(), w->objectName(), testo, l->tipo()});
  }
  ASSERT_GE(campi.size(), 10);
  Schermata(&f(), QStringLiteral("digitazione-scheda-soggetto-") + motore());
  QToolButton* agenda = f().NavBarMAIN->link(QStringLiteral("NavBarMAINItemAGENDA"));
  ASSERT_NE(agenda, nullptr);
  Clicca(agenda);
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
  Clicca(f().NavBarMAIN->link(QStringLiteral("NavBarMAINItemELENCOSOGGETTI")));
  ASSERT_TRUE(testsupport::attendiFinche(
      [&] { return f().PageControlNAVBAR->currentIndex() == shared::PaginaMain::ElencoSoggetti; }));
  ASSERT_EQ(soggetti->value(QStringLiteral("CODICE")).toLongLong(), id);
  for (const Campo& c : campi) {
    auto* w = scheda->findChild<QWidget*>(c.oggetto);
    ASSERT_NE(w, nullptr) << c.oggetto.toStdString();
    const QString schermo = qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w)->text()
                                                        : qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    double numero = 0;
    if (shared::InterpretaNumero(schermo, &numero)) EXPECT_EQ(testoDi(c.tipo, numero), c.digitato) << c.campo.toStdString();
    else EXPECT_EQ(schermo, c.digitato) << c.campo.toStdString();
  }
}

// A new journal entry from the double-entry page's chronological journal and
// "Appendi": an impossible date and letters in an amount each get their Italian
// message and keep the editor open; once mended, the entry is written with every
// other value typed.
TEST_P(Digitazione, ValoriErratiNelMovimento) {
  Clicca(f().NavBarMAIN->link(QStringLiteral("NavBarMAINItemCONTABILITA")));
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Contabilità ordinaria");
  })) << messaggi();
  auto* pagina = f().findChild<accounting::pagine::ContabilitaOrdinariaForm*>();
  ASSERT_NE(pagina, nullptr);
  pagina->PageControl->setCurrentIndex(accounting::pagine::ContabilitaOrdinariaForm::SchedaCronologico);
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
  testsupport::quandoAperto([&](QDialog* d) {
    auto* data = d->findChild<QLineEdit*>(QStringLiteral("DateEditDATAMOVIMENTO"));
    auto* descrizione = d->findChild<QLineEdit*>(QStringLiteral("TextEditDESCRIZIONEMOVIMENTO"));
    auto* righe = d->findChild<QTableView*>(QStringLiteral("GridDETTAGLIOMOVIMENTO"));
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
    if (!data || !descrizione || !righe || !ok) return d->reject();
    digita(descrizione, QStringLiteral("Movimento digitato"));
    RisponditoreMessaggi::disattiva();
    RisponditoreMessaggi::attiva();
    digita(data, QStringLiteral("31/02/2018"));
    Clicca(ok);
    messaggiData = RisponditoreMessaggi::testi();
    digita(data, QStringLiteral("20/11/2018"));
    const QAbstractItemModel* m = righe->model();
    digitaCella(righe, m->index(0, 1), dare);
    digitaCella(righe, m->index(0, 3), QStringLiteral("DARE"));
    RisponditoreMessaggi::disattiva();
    RisponditoreMessaggi::attiva();
    digitaCella(righe, m->index(0, 4), QStringLiteral("abc"));
    messaggiImporto = RisponditoreMessaggi::testi();
    if (QApplication::focusWidget() && righe->isAncestorOf(QApplication::focusWidget()))
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    apertoDopoErrori = d->isVisible();
    digitaCella(righe, m->index(0, 4), QStringLiteral("704.50"));
    digitaCella(righe, m->index(1, 1), avere);
    digitaCella(righe, m->index(1, 3), QStringLiteral("AVERE"));
    digitaCella(righe, m->index(1, 4), QStringLiteral("704,50"));
    Schermata(d, QStringLiteral("digitazione-movimento-") + motore());
    Clicca(ok);
    fatto = true;
    if (d->isVisible()) d->reject();
  });
  f().comando(QStringLiteral("btnAppendi"))->trigger();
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
}

// The cash book, once the studio switches to it from the toolbar: a new row from
// "Appendi", typed into its cells. An impossible date and letters in the cash amount
// each get their Italian message; the description and the mended amount are saved.
TEST_P(Digitazione, ValoriErratiNellaPrimaNota) {
  f().comando(QStringLiteral("btnSelezionePrimaNota"))->trigger();
  QToolButton* link = f().NavBarMAIN->link(QStringLiteral("NavBarMAINItemPRIMANOTA"));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return link && link->isVisible(); })) << messaggi();
  Clicca(link);
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    return f().foglioOspitato() && f().foglioOspitato()->windowTitle() == QStringLiteral("Prima nota");
  })) << messaggi();
  auto* g = f().foglioOspitato()->findChild<QTableView*>(QStringLiteral("cxGridPRIMANOTA"));
  ASSERT_NE(g, nullptr);
  f().comando(QStringLiteral("btnAppendi"))->trigger();
  const qint64 id = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM PRIMANOTA"), {}).toLongLong();
  ASSERT_GT(id, 0);
  const auto cella = [g](int colonna) { return g->model()->index(g->currentIndex().row(), colonna); };
  const auto annulla = [g] {
    if (QApplication::focusWidget() && g->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != g)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
  };
  ASSERT_NE(digitaCella(g, cella(1), QStringLiteral("Versamento digitato")), nullptr);
  RisponditoreMessaggi::disattiva();
  RisponditoreMessaggi::attiva();
  ASSERT_NE(digitaCella(g, cella(0), QStringLiteral("31/02/2018")), nullptr);
  const QString messaggioData = RisponditoreMessaggi::testi().join(QLatin1Char('|'));
  annulla();
  RisponditoreMessaggi::disattiva();
  RisponditoreMessaggi::attiva();
  ASSERT_NE(digitaCella(g, cella(2), QStringLiteral("abc")), nullptr);
  const QString messaggioImporto = RisponditoreMessaggi::testi().join(QLatin1Char('|'));
  annulla();
  ASSERT_NE(digitaCella(g, cella(2), QStringLiteral("704.50")), nullptr);
  Schermata(&f(), QStringLiteral("digitazione-prima-nota-") + motore());
  EXPECT_TRUE(messaggioData.contains(QStringLiteral("31/02/2018"))) << messaggioData.toStdString();
  EXPECT_TRUE(messaggioImporto.contains(QStringLiteral("«abc» non è un numero valido"))) << messaggioImporto.toStdString();
  EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONE FROM PRIMANOTA WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("Versamento digitato"));
  EXPECT_DOUBLE_EQ(leggi(QStringLiteral("SELECT CASSA FROM PRIMANOTA WHERE IDUNICO = ?"), {id}).toDouble(), 704.5);
  // The refused date changed nothing: the row keeps the day it was appended on.
  EXPECT_EQ(leggi(QStringLiteral("SELECT DATA FROM PRIMANOTA WHERE IDUNICO = ?"), {id}).toDate(), QDate(2018, 11, 30));
}

QUORLEN_SU_OGNI_MOTORE(Digitazione);
