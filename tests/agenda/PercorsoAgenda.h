#pragma once
// The agenda's walks: signed in on the demonstration archive (30 November 2018, MARCO,
// whose agenda holds two all-day deadlines of practice 0002/2018 on 16 and 19 October
// and "Provare Quorlen!" on 23 March), the page opened from the navigation bar's
// "Agenda"; days are picked in the date navigator as a person picks them.
#include "../digitazione/DallAccesso.h"
#include "digitazione/AccessoConDiritti.h"

#include "agenda/editor/EditorEvento.h"
#include "agenda/editor/EditorRicorrenza.h"
#include "agenda/pagina/NavigatoreDate.h"
#include "agenda/pagina/PaginaAgenda.h"
#include "agenda/pagina/VistaAgenda.h"
#include "agenda/storage/ControlEvent.h"
#include "agenda/storage/SchedulerEvent.h"
#include "office/DettaglioRegistro.h"
#include "shell/BarraNavigazione.h"
#include "shared/moduli/EditorOra.h"

#include <QApplication>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace prova {

inline QDateTime alle(int anno, int mese, int giorno, int ora, int minuti = 0) {
  return QDateTime(QDate(anno, mese, giorno), QTime(ora, minuti));
}

class PercorsoAgenda : public DallAccesso {
 protected:
  void SetUp() override {
    DallAccesso::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(apriAgenda());
  }
  // The navigation bar's "Agenda", until its page shows.
  bool apriAgenda() {
    return u.clicca(QStringLiteral("Agenda")) && testsupport::attendiFinche([&] {
             return (pagina = programma->main().findChild<agenda::PaginaAgenda*>()) && pagina->isVisible();
           });
  }
  // The day clicked in the navigator, its months moved by their title's arrows first.
  bool giorno(const QDate& g) {
    agenda::NavigatoreDate* n = pagina->DateNavigator;
    for (int i = 0; i < 120 && n->rettangoloGiorno(g).isEmpty(); ++i) {
      const bool indietro = g < n->primoMese();
      if (!u.clicca(n, QPoint(indietro ? 12 : n->width() - 12, 8))) return false;
    }
    const QRect r = n->rettangoloGiorno(g);
    if (r.isEmpty() || !u.clicca(n, r.center())) return false;
    QApplication::processEvents();
    return n->inizioSelezione() == g;
  }
  // The event of that caption among those the calendar shows, or null.
  agenda::SchedulerControlEvent* mostrato(const QString& inizio) {
    for (agenda::SchedulerControlEvent* e : pagina->Scheduler1->eventiMostrati())
      if (e->Caption().startsWith(inizio)) return e;
    return nullptr;
  }
  // `azione` in the next window titled so, once it is a `Editor`.
  template <class Editor>
  void quandoAppareEditor(const QString& titolo, std::function<void(Editor*)> azione) {
    u.quandoAppare(
        [=, this] {
          auto* f = qobject_cast<Editor*>(u.finestra());
          if (!f)
            ADD_FAILURE() << "no editor in " << titolo.toStdString();
          else
            azione(f);
        },
        titolo);
  }
  // "Provare Quorlen!" of the day shown double-clicked, its "Ricorrenza" pressed: `azione`
  // acts in the recurrence editor, then its OK and the event editor's.
  bool ricorrenzaDiProva(std::function<void(agenda::EditorRicorrenzaForm*)> azione) {
    agenda::SchedulerControlEvent* prova = mostrato(QStringLiteral("Provare Quorlen!"));
    if (!prova) return false;
    const QPoint punto = pagina->Scheduler1->rettangoloEvento(prova).center();
    u.quandoAppare(
        [=, this] {
          quandoAppareEditor<agenda::EditorRicorrenzaForm>(QStringLiteral("Ricorrenza evento"),
                                                           [=, this](agenda::EditorRicorrenzaForm* r) {
                                                             azione(r);
                                                             u.clicca(QStringLiteral("OK"));
                                                           });
          u.clicca(QStringLiteral("Ricorrenza"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Evento"));
    return u.doppioClic(pagina->Scheduler1, punto) && u.attendiRisposte();
  }
  // In the event editor `f`, the categories table behind its category button: a new row
  // appended ("NUOVA ...", in white) and picked with a double click.
  void nuovaCategoria(agenda::EditorEventoForm* f) { nuovaCategoria(f->SpeedButtonCATEGORIE); }
  // An incoming protocol made in "Registro dei protocolli" ("Appendi", then "IN"):
  // `azione` acts in its detail, then "Chiudi" there.
  bool nuovoProtocolloIn(std::function<void(office::DettaglioRegistroForm*)> azione) {
    shell::MainForm& m = programma->main();
    if (!u.clicca(QStringLiteral("Registro dei protocolli"), m.NavBarMAIN)) return false;
    u.quandoAppare(
        [=, this] {
          u.quandoAppare([=, this] {
            auto* d = dynamic_cast<office::DettaglioRegistroForm*>(u.finestra());
            if (!d) {
              ADD_FAILURE() << "nessun dettaglio del registro: " << u.titolo().toStdString();
              return;
            }
            azione(d);
            u.clicca(d->ButtonCHIUDI);
          });
          u.clicca(QStringLiteral("IN"));
        },
        QStringLiteral("Inserimento protocollo"));
    return u.clicca(QStringLiteral("Appendi"), m.ToolBarMAIN) && u.attendiRisposte();
  }
  // "Nuovo elemento" on the to-do list's pop-up, under its rows.
  bool nuovoElementoToDo(QAbstractItemView* lista) {
    return u.menuContestuale(lista->viewport(), QPoint(20, lista->viewport()->height() - 10), {QStringLiteral("Nuovo elemento")});
  }
  // A double click on the day view at `inizio`: in the editor the subject, the end
  // hour and "Privato" when asked, then OK.
  bool nuovoEvento(const QDateTime& inizio, const QTime& fine, const QString& oggetto, bool privato = false) {
    quandoAppareEditor<agenda::EditorEventoForm>(QStringLiteral("Evento"), [=, this](agenda::EditorEventoForm* f) {
      u.compila(QStringLiteral("Oggetto:"), oggetto);
      u.compila(f->teEnd, fine.toString(QStringLiteral("HH:mm")));
      if (privato) u.clicca(QStringLiteral("Privato"));
      u.clicca(QStringLiteral("OK"));
    });
    return u.doppioClic(pagina->Scheduler1, pagina->Scheduler1->puntoDi(inizio) + QPoint(0, 5)) && u.attendiRisposte();
  }
  // A colleague, LUCA, made by MARCO in "Gestione utenti ..." with every right; signed
  // in, he books on Tuesday 20 November 2018 a private event at 11:00-12:00 and a public
  // one at 14:00-15:00; then MARCO signs in again, on his agenda.
  bool collegaConDueEventi() {
    shell::MainForm& f = programma->main();
    if (!prova::AccediConDiritti(u, f, QStringLiteral("LUCA"), std::vector<prova::Diritti>{}) || !apriAgenda() ||
        !giorno(QDate(2018, 11, 20)))
      return false;
    if (!nuovoEvento(alle(2018, 11, 20, 11), QTime(12, 0), QStringLiteral("Privato di Luca"), true) ||
        !nuovoEvento(alle(2018, 11, 20, 14), QTime(15, 0), QStringLiteral("Pubblico di Luca")))
      return false;
    return prova::Disconnetti(u, f) && prova::AccediCome(u, f, QStringLiteral("MARCO"), QStringLiteral("DEMO"), false) &&
           apriAgenda();
  }
  // The categories table behind a dialog's category button `pulsante`: a new row appended
  // ("NUOVA ...", in white), renamed `nome` by typing when one is given, and picked with
  // a double click.
  void nuovaCategoria(QAbstractButton* pulsante, const QString& nome = {}) {
    u.quandoAppare(
        [=, this] {
          auto* g = u.finestra()->findChild<QTableWidget*>(QStringLiteral("cxGridCATEGORIE"));
          if (!g) return;
          u.menuPulsante(QStringLiteral("▼"), {QStringLiteral("Appendi")});
          const auto riga = [g](const QString& testo) {
            const QList<QTableWidgetItem*> t = g->findItems(testo, Qt::MatchExactly);
            return t.isEmpty() ? QModelIndex() : g->model()->index(t.first()->row(), 0);
          };
          QModelIndex i = riga(QStringLiteral("NUOVA ..."));
          if (i.isValid() && !nome.isEmpty()) {
            u.scriviCella(g, i, nome, testsupport::Utente::Avvio::F2, Qt::Key_Tab);
            i = riga(nome.toUpper());
          }
          if (i.isValid()) u.doppioClicCella(g, i);
        },
        QStringLiteral("Tabella categorie"));
    u.clicca(pulsante);
    u.attendiRisposte();
  }
  agenda::PaginaAgenda* pagina = nullptr;
};

}  // namespace prova
