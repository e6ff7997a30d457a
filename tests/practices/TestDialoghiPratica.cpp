// The practice area's small dialogs driven offscreen on both engines: the task
// picker, the bulk deletion of bookings with its rights, and the picture viewer; a
// screenshot of each (the health-authority offices as table and picker, and the
// dialogs opened from the practice form: TestPercorsoDialoghi.cpp).

#include "ArchivioPratiche.h"

#include "practices/ServiziPratiche.h"
#include "practices/economia/DialoghiPratica.h"
#include "shared/dati/Messaggi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/DialogoModale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

using namespace practices;

namespace prova {
namespace {

// Tests add their own rows through modello and spesa, then register with quandoAperto the steps to
// carry out on the dialog. The registration has to come before the call that opens it, because
// that call returns only when the dialog has closed.
class DialoghiPratica : public ArchivioPratiche {
 protected:
  void SetUp() override {
    ArchivioPratiche::SetUp();
    // A fatal failure or a skip in the base SetUp returns only from that function, so it has to be
    // checked here before going on without an archive.
    if (HasFatalFailure() || IsSkipped()) return;
    practices::registraServizi();
  }
  static void schermata(QWidget* w, const char* nome) {
    w->grab().save(cartellaSchermate() + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
  }
  // The default for tipo is a null that still carries a string type, so TIPODSP goes in as NULL:
  // such a template is a step or a task, while '1' makes it a document. ORDINE is 1 for all of
  // them, so siblings tie.
  qint64 modello(qint64 padre, const char* descrizione, const QVariant& tipo = QVariant(QMetaType(QMetaType::QString))) {
    return inserisci(QStringLiteral("INSERT INTO TIPOLOGIEADEMPIMENTI (PADRE, ORDINE, DESCRIZIONE, TIPODSP) VALUES (?, 1, ?, ?)"),
                     {padre, QString::fromLatin1(descrizione), tipo});
  }
  // PADRE = -pratica hangs the row directly under the practice; a positive PADRE would be the
  // IDUNICO of another ITER row.
  qint64 spesa(qint64 pratica, const char* tipo, qint64 utente) {
    return inserisci(QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, ORDINE, TIPODSP, FATTODA, TOTALE) VALUES (?, ?, 1, ?, ?, 10)"),
                     {pratica, -pratica, QString::fromLatin1(tipo), utente});
  }
  // Counts the rows of one kind for all users together, so whose row is left needs a query of its
  // own.
  int conta(qint64 pratica, const char* tipo) {
    return valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDPRATICA = ? AND TIPODSP = ?"), {pratica, QString::fromLatin1(tipo)})
        .toInt();
  }
};

// Searches every level for the exact text and gives the first match or nullptr; the descriptions
// in a test must therefore differ.
QTreeWidgetItem* voce(QTreeWidget* a, const QString& testo) {
  const QList<QTreeWidgetItem*> l = a->findItems(testo, Qt::MatchExactly | Qt::MatchRecursive);
  return l.isEmpty() ? nullptr : l.first();
}

TEST_P(DialoghiPratica, SelezioneIncombenze) {
  const qint64 passo = modello(0, "Accatastamento");
  const qint64 rilievo = modello(passo, "Rilievo");
  const qint64 docfa = modello(passo, "Pratica DOCFA");
  modello(rilievo, "Modello", QStringLiteral("1"));  // a document: not offered
  testsupport::quandoAperto([&](QDialog* d) {
    auto* a = d->findChild<QTreeWidget*>(QStringLiteral("DBTreeListADEMPIMENTI"));
    auto& f = *static_cast<TSelezioneIncombenzeForm*>(d);
    EXPECT_EQ(voce(a, QStringLiteral("Modello")), nullptr);
    f.cambiaStato(voce(a, QStringLiteral("Accatastamento")));  // a step cannot be chosen
    // Goes through the tree's signal instead of cambiaStato, so the dialog's own connection to the
    // double click is exercised too.
    Q_EMIT a->itemDoubleClicked(voce(a, QStringLiteral("Pratica DOCFA")), 0);
    f.cambiaStato(voce(a, QStringLiteral("Rilievo")));
    f.cambiaStato(voce(a, QStringLiteral("Rilievo")));  // twice: not chosen again
    // The third call on the same entry: chosen, dropped, chosen again, so Rilievo is in the
    // result.
    f.cambiaStato(voce(a, QStringLiteral("Rilievo")));
    schermata(d, "selezione-incombenze");
    d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
  });
  // The ids come back separated by a space. Rilievo stands first although Pratica DOCFA was chosen
  // before it, so the order is not that of the choices.
  EXPECT_EQ(EseguiSelezioneIncombenze(), QString::number(rilievo) + QLatin1Char(' ') + QString::number(docfa));
  testsupport::quandoAperto([](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("ButtonANNULLA"))->click(); });
  EXPECT_TRUE(EseguiSelezioneIncombenze().isEmpty());
}

TEST_P(DialoghiPratica, EliminaSpeseEPrestazioniSecondoIDiritti) {
  esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, LOGIN, UTENTI) VALUES (2, 'ALTRO', 'SI')"));
  const qint64 id = pratica(0);
  // Two users by three kinds: six rows, two of each kind.
  for (qint64 u : {1, 2})
    for (const char* t : {"2", "3", "4"}) spesa(id, t, u);
  // Without 13/7 only one's own bookings are offered (the dialog's own use, from the
  // analysis page: TestPercorsoDialoghi.cpp).
  permessi(conCifra(13, '3'));
  testsupport::quandoAperto([](QDialog* d) {
    auto* u = d->findChild<QComboBox*>(QStringLiteral("ImageComboBoxUTENTI"));
    EXPECT_EQ(u->count(), 1);
    EXPECT_EQ(u->itemText(0), QStringLiteral("PROVA"));
    d->findChild<QCheckBox*>(QStringLiteral("CheckBoxPRESTAZIONI"))->setChecked(true);
    // The answer is queued before the click, because the confirmation is asked while click() is
    // still running.
    shared::RisponditoreMessaggi::accodaRisposta(shared::Pulsante::Yes);
    d->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
  });
  EXPECT_TRUE(EseguiEliminaSPUtente(id));
  EXPECT_EQ(conta(id, "3"), 1);
  // Of the two rows of kind 3, the one left belongs to user 2: the deletion took only the current
  // user's.
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTODA FROM ITER WHERE IDPRATICA = ? AND TIPODSP = '3'"), {id}).toInt(), 2);
  // Without 8/7 the dialog does not open.
  permessi(conCifra(8, '3'));
  // No quandoAperto is registered for this call: false must come back without a dialog, which
  // nothing here would close.
  EXPECT_FALSE(EseguiEliminaSPUtente(id));
}

// A small picture gets the minimum of 250 x 200; one that fits gets its own size plus 10 and 26
// (400 x 300 gives 410 x 326). At 900 x 300 the width is too much, and the window becomes 800 x
// 600 in both directions, with the picture scrolled.
TEST(VisualizzatoreImmagini, DimensioniDellaFinestra) {
  QPixmap piccola(100, 50);
  piccola.fill(Qt::darkCyan);
  TViewImgForm a(piccola);
  EXPECT_EQ(a.size(), QSize(250, 200));
  QPixmap media(400, 300);
  media.fill(Qt::darkCyan);
  TViewImgForm b(media);
  EXPECT_EQ(b.size(), QSize(410, 326));
  QPixmap larga(900, 300);
  larga.fill(Qt::darkCyan);
  TViewImgForm c(larga);
  // The scroll bar's range is worked out by the layout, so the window has to be shown before its
  // maximum is read.
  c.show();
  EXPECT_EQ(c.size(), QSize(800, 600));
  EXPECT_GT(c.area()->horizontalScrollBar()->maximum(), 0);
  c.grab().save(cartellaSchermate() + QStringLiteral("/visualizzatore-immagini.png"));
}

// The picture viewer through the entry the settings dialog calls (the practice's
// dialogs opened from the practice form: TestPercorsoDialoghi.cpp).
TEST_P(DialoghiPratica, VisualizzatoreDallaVoce) {
  ASSERT_TRUE(shared::ServiziAree::pratiche().viewImg);
  QPixmap immagine(300, 200);
  immagine.fill(Qt::darkCyan);
  testsupport::quandoAperto([](QDialog* d) {
    EXPECT_TRUE(qobject_cast<TViewImgForm*>(d));
    schermata(d, "visualizzatore-dalla-voce");
    d->reject();
  });
  shared::ServiziAree::pratiche().viewImg(immagine);
}

QUORLEN_SU_OGNI_MOTORE(DialoghiPratica);

}  // namespace
}  // namespace prova
