// The agenda's "Elenco" as MARCO filters it on the demonstration archive. His events:
// the all-day deadlines "Esame attività ... Stesura ..." (16 October 2018) and "...
// voltura" (19 October, at "UdT (CATASTO)"), "Provare Quorlen!" (23 March, 10:00, given
// here a message and a category in the editor) and a "Consegna" made done (22 March,
// 9:00); a to-do entry due on 10 December 2018; the colleague LUCA's public and private
// events of 20 November. Rows come latest first; a header click orders them.
#include "PercorsoAgenda.h"

#include "agenda/editor/InserisciEvento.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/EditorData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>

namespace {

using prova::alle;

const QString kStesura = QStringLiteral("Esame attività (Pratica 0002/2018) - Stesura");
const QString kVoltura = QStringLiteral("Esame attività (Pratica 0002/2018) - Presentazione");

class PercorsoElenco : public prova::PercorsoAgenda {
 protected:
  // The list's rows in their order: the first line of the description, a deadline's
  // cut to the words above.
  QStringList elenco() {
    QStringList righe;
    db::Table& r = shared::MainForm()->TableSCHEDULERELENCO;
    if (!r.isActive()) return righe;
    for (r.first(); !r.eof(); r.next()) {
      QString riga = r.value(QStringLiteral("MESSAGE")).toString().section(QStringLiteral("\r\n"), 0, 0);
      for (const QString& lunga : {kStesura, kVoltura})
        if (riga.startsWith(lunga)) riga = lunga;
      righe << riga;
    }
    return righe;
  }
  // A field emptied as a person does: clicked, all selected, deleted, Tab.
  bool svuota(QWidget* w) {
    return u.clicca(w) && u.premi(Qt::Key_A, Qt::ControlModifier) && u.premi(Qt::Key_Delete) && u.premi(Qt::Key_Tab);
  }
  bool intestazione(int sezione) {
    QHeaderView* h = pagina->GridAGENDAELENCO->horizontalHeader();
    return u.clicca(h->viewport(), QPoint(h->sectionViewportPosition(sezione) + h->sectionSize(sezione) / 2, h->height() / 2));
  }
  // MARCO's week of March and his to-do entry, made in the editors.
  bool eventiDiMarco() {
    agenda::VistaAgenda* v = pagina->Scheduler1;
    if (!giorno(QDate(2018, 3, 23))) return false;
    quandoAppareEditor<agenda::EditorEventoForm>(QStringLiteral("Evento"), [=, this](agenda::EditorEventoForm* f) {
      u.clicca(f->meMessage);
      u.scrivi(QStringLiteral("Portare il metro"));
      nuovaCategoria(f);
      u.clicca(QStringLiteral("OK"));
    });
    if (!u.doppioClic(v, v->rettangoloEvento(mostrato(QStringLiteral("Provare Quorlen!"))).center()) || !u.attendiRisposte() ||
        !giorno(QDate(2018, 3, 22)))
      return false;
    quandoAppareEditor<agenda::EditorEventoForm>(QStringLiteral("Evento"), [=, this](agenda::EditorEventoForm* f) {
      u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Consegna"));
      u.compila(f->teEnd, QStringLiteral("10:00"));
      u.clicca(QStringLiteral("Segna come già fatto"));
      u.clicca(QStringLiteral("OK"));
    });
    if (!u.doppioClic(v, v->puntoDi(alle(2018, 3, 22, 9)) + QPoint(0, 5)) || !u.attendiRisposte()) return false;
    quandoAppareEditor<agenda::InserisciEventoForm>(QStringLiteral("Inserimento evento"), [=, this](agenda::InserisciEventoForm* f) {
      u.clicca(f->MemoDESCRIZIONETDL);
      u.scrivi(QStringLiteral("Chiamare il geometra"));
      u.compila(f->DateEditSCADENZA, QStringLiteral("10/12/2018"));
      u.clicca(QStringLiteral("OK"));
    });
    return nuovoElementoToDo(u.griglia(QStringLiteral("TO-DO-LIST"))) && u.attendiRisposte();
  }
};

}  // namespace

TEST_P(PercorsoElenco, CondizioniOrdiniECompletamento) {
  ASSERT_TRUE(collegaConDueEventi());
  ASSERT_TRUE(eventiDiMarco());
  ASSERT_TRUE(u.clicca(QStringLiteral("Elenco")));
  EXPECT_EQ(pagina->ComboBoxUTENTE->currentText(), QStringLiteral("MARCO"));
  const QString provare = QStringLiteral("Provare Quorlen!");
  struct Caso {
    std::function<bool()> filtro;
    QStringList righe;
  };
  const Caso casi[] = {
      // Done events and to-do entries left out.
      {[] { return true; }, {kVoltura, kStesura, provare}},
      // Everybody's, the colleague's private event left out.
      {[&] { return u.scegli(pagina->ComboBoxUTENTE, QStringLiteral("TUTTI")); },
       {QStringLiteral("Pubblico di Luca"), kVoltura, kStesura, provare}},
      {[&] { return u.scegli(pagina->ComboBoxUTENTE, QStringLiteral("LUCA")); }, {QStringLiteral("Pubblico di Luca")}},
      {[&] {
         return u.scegli(pagina->ComboBoxUTENTE, QStringLiteral("MARCO")) && u.clicca(QStringLiteral("Visualizza anche eventi terminati"));
       },
       {kVoltura, kStesura, provare, QStringLiteral("Consegna")}},
      // The place matched whatever its case.
      {[&] {
         return u.clicca(QStringLiteral("Visualizza anche eventi terminati")) &&
                u.compila(pagina->LookupComboBoxLUOGO, QStringLiteral("udt (catasto)"));
       },
       {kVoltura}},
      {[&] { return svuota(pagina->LookupComboBoxLUOGO) && u.scegli(pagina->ComboBoxCATEGORIA, QStringLiteral("NUOVA ...")); }, {provare}},
      // From the 16th of October, the all-day deadline of that day included.
      {[&] {
         return u.scegli(pagina->ComboBoxCATEGORIA, QString()) && u.compila(pagina->DateEditDALLADATA, QStringLiteral("16/10/2018"));
       },
       {kVoltura, kStesura}},
      // A start that is no date is refused with its message and emptied; up to the
      // 17th of October.
      {[&] {
         u.rispondi(QStringLiteral("OK"), QStringLiteral("«non è una data» non è una data valida"));
         return u.compila(pagina->DateEditDALLADATA, QStringLiteral("non è una data")) && u.attendiRisposte() &&
                svuota(pagina->DateEditDALLADATA) && u.compila(pagina->DateEditALLADATA, QStringLiteral("17/10/2018"));
       },
       {kStesura, provare}},
      {[&] { return svuota(pagina->DateEditALLADATA) && u.clicca(QStringLiteral("Visualizza anche to-do-list")); },
       {kVoltura, kStesura, provare, QStringLiteral("Chiamare il geometra")}},
  };
  for (int n = 0; n < int(std::size(casi)); ++n) {
    ASSERT_TRUE(casi[n].filtro()) << "caso " << n;
    QStringList righe = elenco();
    // A to-do entry has no start: the engines put an empty key at different ends.
    if (righe.removeAll(QStringLiteral("Chiamare il geometra"))) righe.append(QStringLiteral("Chiamare il geometra"));
    EXPECT_EQ(righe, casi[n].righe) << "caso " << n;
  }
  u.fotografa(QStringLiteral("elenco-filtrato"));
  // The to-do row and the completion pass.
  db::Table& r = shared::MainForm()->TableSCHEDULERELENCO;
  ASSERT_TRUE(r.locate(QStringLiteral("MESSAGE"), {QStringLiteral("Chiamare il geometra")}));
  EXPECT_LT(r.value(QStringLiteral("TRUEID")).toLongLong(), 0);
  EXPECT_FALSE(r.value(QStringLiteral("ISSCHEDULERFIELD")).toBool());
  EXPECT_EQ(r.value(QStringLiteral("DATASCADENZA")).toDate(), QDate(2018, 12, 10));
  ASSERT_TRUE(r.locate(QStringLiteral("ID"), {4}));
  EXPECT_EQ(r.value(QStringLiteral("MESSAGE")).toString(), QStringLiteral("Provare Quorlen!\r\nPortare il metro"));
  EXPECT_EQ(r.value(QStringLiteral("UTENTE")).toString(), QStringLiteral("MARCO"));
  // An all-day event ends on its own day.
  ASSERT_TRUE(r.locate(QStringLiteral("ID"), {1}));
  EXPECT_EQ(r.value(QStringLiteral("FINISH")).toDateTime(), alle(2018, 10, 16, 0));
  // Header clicks: INIZIO ascending; then LUOGO descending, kept by a later filter change.
  ASSERT_TRUE(u.clicca(QStringLiteral("Visualizza anche to-do-list")));
  ASSERT_TRUE(intestazione(2));
  EXPECT_EQ(elenco(), (QStringList{provare, kStesura, kVoltura}));
  ASSERT_TRUE(intestazione(4));
  ASSERT_TRUE(u.scegli(pagina->ComboBoxUTENTE, QStringLiteral("TUTTI")));
  EXPECT_EQ(pagina->ordineElenco().campo, QStringLiteral("LOCATION"));
  EXPECT_TRUE(pagina->ordineElenco().discendente);
  EXPECT_EQ(elenco().value(0), kVoltura);  // the only event with a place
}

QUORLEN_SU_OGNI_MOTORE(PercorsoElenco);
