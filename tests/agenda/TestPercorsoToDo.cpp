// The to-do list beside MARCO's calendar, on the demonstration archive (whose list is
// empty): entries made with "Nuovo elemento", then worked through the list's pop-up:
// the two orders, done and "da fare", the finished entries shown struck out, a move
// and a deletion.
#include "PercorsoAgenda.h"

#include "agenda/editor/InserisciEvento.h"
#include "agenda/pagina/PannelloToDo.h"
#include "platform/db/Query.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/AzioniRecord.h"
#include "shared/griglie/VistaGriglia.h"

#include <QCheckBox>
#include <QFont>
#include <QPlainTextEdit>

namespace {

class PercorsoToDo : public prova::PercorsoAgenda {
 protected:
  void SetUp() override {
    PercorsoAgenda::SetUp();
    if (HasFatalFailure()) return;
    lista = u.griglia(QStringLiteral("TO-DO-LIST"));
    ASSERT_NE(lista, nullptr);
  }
  // A new entry of that priority and text, from the list's pop-up.
  bool nuova(const QString& priorita, const QString& testo) {
    quandoAppareEditor<agenda::InserisciEventoForm>(QStringLiteral("Inserimento evento"), [=, this](agenda::InserisciEventoForm* f) {
      u.scegli(QStringLiteral("Priorità:"), priorita);
      u.clicca(f->MemoDESCRIZIONETDL);
      u.scrivi(testo);
      u.clicca(QStringLiteral("OK"));
    });
    return nuovoElementoToDo(lista) && u.attendiRisposte();
  }
  // The list's first column as MARCO reads it, top to bottom.
  QString righe() {
    QStringList l;
    QAbstractItemModel* m = lista->model();
    for (int r = 0; m && r < m->rowCount(); ++r) l << m->index(r, 0).data().toString();
    return l.join(QStringLiteral(" | "));
  }
  // The pop-up opened on the row of that text, and its entry clicked.
  bool voceMenu(const QString& riga, const QString& voce) {
    return u.menuContestuale(lista, u.cella(lista, QStringLiteral("TO-DO-LIST"), riga), {voce});
  }
  QVariant todo(const char* campo, const char* descrizione) {
    return db::scalar(shared::MainForm()->SessionDATA,
                      QStringLiteral("SELECT %1 FROM TODOLIST WHERE DESCRIZIONE = ?").arg(QLatin1String(campo)),
                      {QLatin1String(descrizione)});
  }
  agenda::PannelloToDo* pannello() { return pagina->ToDo; }
  QAbstractItemView* lista = nullptr;
};

}  // namespace

// "Richiedere la visura" URGENTE (4), "Archiviare le tavole" BASSA (1), "Pagare il bollo"
// MEDIA (2), made in that order; the last marked done leaves the list, so the open ones
// show in the manual order (the order made), without the "!" column. By priority (the
// dictionary's descending order, as the to-do print lists them) the column shows and
// the urgent entry comes first; a second click keeps the order chosen.
TEST_P(PercorsoToDo, IntervalloOrdiniEFatto) {
  ASSERT_TRUE(nuova(QStringLiteral("URGENTE"), QStringLiteral("Richiedere la visura")));
  ASSERT_TRUE(nuova(QStringLiteral("BASSA"), QStringLiteral("Archiviare le tavole")));
  ASSERT_TRUE(nuova(QStringLiteral("MEDIA"), QStringLiteral("Pagare il bollo")));
  EXPECT_EQ(todo("PRIORITA", "Richiedere la visura").toInt(), 4);
  EXPECT_EQ(todo("PRIORITA", "Archiviare le tavole").toInt(), 1);
  ASSERT_TRUE(voceMenu(QStringLiteral("Pagare il bollo"), QStringLiteral("Segna come già fatto")));
  EXPECT_EQ(righe(), QStringLiteral("Richiedere la visura | Archiviare le tavole"));
  EXPECT_TRUE(pannello()->GridTODOLIST->isColumnHidden(1));

  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Ordinamento per priorità")));
  EXPECT_TRUE(pannello()->perPriorita());
  EXPECT_FALSE(pannello()->GridTODOLIST->isColumnHidden(1));
  EXPECT_EQ(righe(), QStringLiteral("Richiedere la visura | Archiviare le tavole"));
  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Ordinamento per priorità")));
  EXPECT_TRUE(pannello()->MenuItemINDEXPRIORITA->isChecked());
  EXPECT_FALSE(pannello()->MenuItemINDEXMAIN->isChecked());
  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Ordinamento manuale")));
  EXPECT_FALSE(pannello()->perPriorita());
  EXPECT_TRUE(pannello()->GridTODOLIST->isColumnHidden(1));

  // Done without the finished entries shown: the entry leaves the list, stamped.
  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Segna come già fatto")));
  EXPECT_EQ(righe(), QStringLiteral("Archiviare le tavole"));
  EXPECT_TRUE(shared::VariantInBooleano(todo("DONE", "Richiedere la visura")));
  EXPECT_FALSE(todo("LASTUPDATE", "Richiedere la visura").isNull());
  // With the finished entries shown they stay, struck out in grey, and the toggle reads "da fare".
  ASSERT_TRUE(voceMenu(QStringLiteral("Archiviare le tavole"), QStringLiteral("Visualizza anche le attività terminate")));
  EXPECT_EQ(righe().count(QStringLiteral(" | ")), 2);
  const QModelIndex bollo = u.cella(lista, QStringLiteral("TO-DO-LIST"), QStringLiteral("Pagare il bollo"));
  EXPECT_TRUE(bollo.data(Qt::FontRole).value<QFont>().strikeOut());
  EXPECT_EQ(bollo.data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
  u.fotografa(QStringLiteral("todo"));
  ASSERT_TRUE(voceMenu(QStringLiteral("Pagare il bollo"), QStringLiteral("Segna come da fare")));
  EXPECT_FALSE(shared::VariantInBooleano(todo("DONE", "Pagare il bollo")));
}

// Two entries of one priority (moves happen among those): "Sposta giu" on the first
// puts it second; "Elimina" on the other asks first, and OK removes it.
TEST_P(PercorsoToDo, SpostaEdElimina) {
  ASSERT_TRUE(nuova(QStringLiteral("URGENTE"), QStringLiteral("Richiedere la visura")));
  ASSERT_TRUE(nuova(QStringLiteral("URGENTE"), QStringLiteral("Seconda voce")));
  EXPECT_EQ(righe(), QStringLiteral("Richiedere la visura | Seconda voce"));
  ASSERT_TRUE(voceMenu(QStringLiteral("Richiedere la visura"), QStringLiteral("Sposta giu")));
  EXPECT_EQ(righe(), QStringLiteral("Seconda voce | Richiedere la visura"));
  u.rispondi(QStringLiteral("OK"), QLatin1String(shared::DomandaEliminaToDoUna));
  ASSERT_TRUE(voceMenu(QStringLiteral("Seconda voce"), QStringLiteral("Elimina")));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(righe(), QStringLiteral("Richiedere la visura"));
  EXPECT_EQ(todo("COUNT(*)", "Seconda voce").toInt(), 0);
}

// An incoming protocol made in "Registro dei protocolli" ("Appendi", "IN"), its
// description typed and "Record ancora da esaminare" ticked in its detail, beside one
// open to-do entry. Signed in again, the to-do pane says there is a record to
// examine; its label switches to the entries to examine and back; the entry
// double-clicked opens its detail, where it is unticked: the list of entries to
// examine empties and the to-do list is back.
TEST_P(PercorsoToDo, RegistroDaEsaminare) {
  ASSERT_TRUE(nuova(QStringLiteral("URGENTE"), QStringLiteral("Richiedere la visura")));
  const auto daEsaminare = [this](office::DettaglioRegistroForm* d, bool si) {
    if (d->CheckDAESAMINARE->isChecked() != si) u.clicca(QStringLiteral("Record ancora da esaminare"));
  };
  ASSERT_TRUE(nuovoProtocolloIn([=, this](office::DettaglioRegistroForm* d) {
    u.clicca(d->MemoDESCRIZIONE);
    u.scrivi(QStringLiteral("Telefonata del geometra"));
    daEsaminare(d, true);
  })) << u.messaggi().join(QLatin1Char('|')).toStdString();
  const auto registro = [](const char* campo) {
    return db::scalar(shared::MainForm()->SessionDATA,
                      QStringLiteral("SELECT %1 FROM REGISTRO WHERE DESCRIZIONE = 'Telefonata del geometra'").arg(QLatin1String(campo)));
  };
  ASSERT_TRUE(shared::VariantInBooleano(registro("DAESAMINARE")));
  EXPECT_EQ(registro("INSERITODA").toLongLong(), 1);

  shell::MainForm& f = programma->main();
  ASSERT_TRUE(prova::Disconnetti(u, f));
  ASSERT_TRUE(prova::AccediCome(u, f, QStringLiteral("MARCO"), QStringLiteral("DEMO"), false));
  ASSERT_TRUE(apriAgenda());
  lista = u.griglia(QStringLiteral("TO-DO-LIST"));
  ASSERT_NE(lista, nullptr);
  agenda::PannelloToDo* t = pannello();
  EXPECT_EQ(t->cxLabelCONTATTIDAESAMINARE->text(), QStringLiteral("Hai ancora un record del registro da esaminare!"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Hai ancora un record del registro da esaminare!")));
  EXPECT_TRUE(t->mostraDaEsaminare());
  EXPECT_EQ(lista->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Record da esaminare"));
  EXPECT_EQ(righe(), QStringLiteral("Telefonata del geometra"));
  EXPECT_EQ(t->cxLabelCONTATTIDAESAMINARE->text(), QStringLiteral("Hai un adempimento nella TO-DO-LIST"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Hai un adempimento nella TO-DO-LIST")));
  EXPECT_FALSE(t->mostraDaEsaminare());
  EXPECT_EQ(righe(), QStringLiteral("Richiedere la visura"));
  // Again, and the entry examined in the register's detail.
  ASSERT_TRUE(u.clicca(QStringLiteral("Hai ancora un record del registro da esaminare!")));
  EXPECT_EQ(righe(), QStringLiteral("Telefonata del geometra"));
  u.quandoAppare(
      [=, this] {
        auto* d = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
        if (!d) {
          ADD_FAILURE() << "nessun dettaglio del registro: " << u.titolo().toStdString();
          return;
        }
        daEsaminare(d, false);
        u.clicca(d->ButtonCHIUDI);
      },
      QStringLiteral("Dettaglio registro"));
  ASSERT_TRUE(u.doppioClicCella(lista, u.cella(lista, QStringLiteral("Record da esaminare"), QStringLiteral("Telefonata del geometra"))));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(shared::VariantInBooleano(registro("DAESAMINARE")));
  EXPECT_FALSE(t->mostraDaEsaminare());
  EXPECT_EQ(righe(), QStringLiteral("Richiedere la visura"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoToDo);
