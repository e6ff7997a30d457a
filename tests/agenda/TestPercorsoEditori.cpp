// The event editor as a studio meets it: the deadline of practice 0002/2018 on
// 19 October double-clicked in the day view, its program fields shown (the practice,
// the step's code, its activity, the "Prestazioni" button), a new subject typed and
// "Privato" ticked, saved with its link to the step untouched; a subject pasted past
// its field's width; the recurrence set from its "Ricorrenza" (and done on one of its
// occurrences from the pop-up); a change and a new event the archive refuses; the
// categories table
// behind its category button; the expenses booked from its "Prestazioni" and kept in
// step with the practice's steps; the entry editor opened for a register entry's deadline
// (also with its dates emptied and its hours set) and for a resource's.
#include "PercorsoAgenda.h"
#include "digitazione/AccessoConDiritti.h"

#include "agenda/ServiziAgenda.h"
#include "agenda/editor/EditorEvento.h"
#include "agenda/editor/EditorRicorrenza.h"
#include "agenda/editor/InserisciEvento.h"
#include "agenda/storage/RecurrenceInfo.h"
#include "office/GestioneRisorse.h"
#include "shared/dati/Permessi.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorOra.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class PercorsoEditori : public prova::PercorsoAgenda {
 protected:
  using EditorEvento = agenda::EditorEventoForm;
  using Inserimento = agenda::InserisciEventoForm;
  // The deadline of 19 October double-clicked in the day view; `azione` acts in its editor.
  bool apriVoltura(std::function<void(agenda::EditorEventoForm*)> azione);
  // A check of the test's archive that refuses the place "Vietato" on an INSERT or UPDATE
  // (PostgreSQL: as the archive's owner, which the program's role is not).
  bool vietaLuogo(const QString& quando) {
    QString e;
    if (GetParam() != db::Engine::PostgreSQL)
      return shared::MainForm()->SessionDATA.execute(
          QStringLiteral("CREATE TRIGGER LUOGOVIETATO BEFORE %1 ON SCHEDULER WHEN NEW.LOCATION = 'Vietato' "
                         "BEGIN SELECT RAISE(ABORT, 'luogo vietato'); END").arg(quando));
    db::ServerParams p;
    testsupport::parametriPg(&p);
    p.database = archivio;
    db::Session proprietario(QStringLiteral("ProprietarioArchivio"));
    return proprietario.openServer(p, &e) &&
           proprietario.execute(
               QStringLiteral("ALTER TABLE SCHEDULER ADD CONSTRAINT LUOGOVIETATO CHECK (LOCATION IS NULL OR LOCATION <> 'Vietato')"), {}, &e);
  }
  // "Associa l'evento ai contatti della pratica" in the editor shown, its question
  // confirmed: the register entry it made.
  qint64 associaAlRegistro() {
    u.rispondi(QStringLiteral("OK"),
               QStringLiteral("Cambiare la tipologia di collegamento ed inserire un nuovo record nel registro contatti?"));
    u.clicca(QStringLiteral("Associa l'evento ai contatti della pratica"));
    u.attendiRisposte();
    return leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM REGISTRO")).toLongLong();
  }
  QString campo(const char* nome) { return leggi(QStringLiteral("SELECT %1 FROM SCHEDULER WHERE ID = 2").arg(QLatin1String(nome))); }
};

const QString kVoltura = QStringLiteral("Esame attività (Pratica 0002/2018) - Presentazione della domanda di voltura");

bool PercorsoEditori::apriVoltura(std::function<void(agenda::EditorEventoForm*)> azione) {
  if (!giorno(QDate(2018, 10, 19))) return false;
  agenda::SchedulerControlEvent* voltura = mostrato(kVoltura);
  if (!voltura) return false;
  const QRect r = pagina->Scheduler1->rettangoloEvento(voltura);
  u.quandoAppare(
      [=, this] {
        auto* f = qobject_cast<agenda::EditorEventoForm*>(u.finestra());
        if (!f) ADD_FAILURE() << "no event editor";
        else azione(f);
      },
      QStringLiteral("Evento"));
  // The day opens on the working hours: the all-day strip is the one pinned at the top.
  const int cima = pagina->ScrollScheduler->verticalScrollBar()->value();
  return u.doppioClic(pagina->Scheduler1, r.center() + QPoint(0, cima)) && u.attendiRisposte();
}

}  // namespace

TEST_P(PercorsoEditori, CampiDelProgrammaCaricatiESalvati) {
  ASSERT_TRUE(apriVoltura([=, this](agenda::EditorEventoForm* f) {
        u.fotografa(QStringLiteral("editor-evento"));
        EXPECT_EQ(f->teSubject->text(), kVoltura);
        EXPECT_EQ(f->teLocation->text(), QStringLiteral("UdT (CATASTO)"));
        EXPECT_FALSE(f->cxCheckBoxDONE->isChecked());
        EXPECT_FALSE(f->cxCheckBoxPRIVATO->isChecked());
        EXPECT_EQ(f->cxImageComboBoxCATEGORIE->currentText(), QString());
        EXPECT_EQ(f->cxButtonEditPRATICA->text(), QStringLiteral("0002/2018"));
        EXPECT_EQ(f->cxButtonEditIDLINK->text(), QStringLiteral("ITER.47"));
        EXPECT_TRUE(f->SpeedButtonSPESE->isVisible());
        EXPECT_TRUE(f->cxButtonEditPRATICA->isEnabled());
        EXPECT_FALSE(f->cxMemoATTIVITA->toPlainText().isEmpty());
        u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Presentazione della voltura"));
        u.clicca(QStringLiteral("Privato"));
        u.clicca(QStringLiteral("OK"));
      }));
  EXPECT_EQ(campo("CAPTION"), QStringLiteral("Presentazione della voltura"));
  EXPECT_EQ(campo("CASE WHEN PRIVATE THEN 1 ELSE 0 END"), QStringLiteral("1"));
  EXPECT_EQ(campo("COALESCE(CATEGORIA, '')"), QString());
  EXPECT_EQ(campo("LABELCOLOR"), QStringLiteral("536870912"));
  EXPECT_EQ(campo("TIPOLINK"), QStringLiteral("6"));
  EXPECT_EQ(campo("IDLINK"), QStringLiteral("47"));
  EXPECT_EQ(campo("IDLINK2"), QStringLiteral("2"));
}

// A subject pasted past its field's width is cut to it, with a word, alike on both
// engines; what is left is what gets saved.
TEST_P(PercorsoEditori, OggettoOltreLaLarghezzaTagliato) {
  ASSERT_TRUE(apriVoltura([=, this](agenda::EditorEventoForm* f) {
    // Three hundred letters copied from elsewhere.
    QGuiApplication::clipboard()->setText(QString(300, QLatin1Char('a')));
    u.clicca(f->teSubject);
    u.premi(Qt::Key_A, Qt::ControlModifier);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Il testo supera la lunghezza del campo ed è stato troncato a 250 caratteri"));
    u.premi(Qt::Key_V, Qt::ControlModifier);
    u.attendiRisposte();
    EXPECT_EQ(f->teSubject->text().size(), 250);
    u.clicca(QStringLiteral("OK"));
  }));
  EXPECT_EQ(campo("CAPTION"), QString(250, QLatin1Char('a')));
}

// The recurrence set from the event editor's "Ricorrenza" on "Provare Quorlen!"
// (Friday 23 March 2018, 10:00): the last ticked week day cannot be unticked; with
// Wednesday ticked, Friday may go and come back; four occurrences. Then a monthly rule
// on the 28th every two months without end moves the start to the first occurrence,
// Wednesday 28 March at the same hour.
TEST_P(PercorsoEditori, RicorrenzaConUnGiornoSempreSpuntato) {
  ASSERT_TRUE(giorno(QDate(2018, 3, 23)));
  ASSERT_TRUE(ricorrenzaDiProva([=, this](agenda::EditorRicorrenzaForm* r) {
    EXPECT_TRUE(r->rbSettimanale->isChecked());
    EXPECT_TRUE(r->cbDayOfWeek[4]->isChecked());
    u.clicca(QStringLiteral("venerdì"));  // the last ticked day stays ticked
    EXPECT_TRUE(r->cbDayOfWeek[4]->isChecked());
    u.clicca(QStringLiteral("mercoledì"));
    u.clicca(QStringLiteral("venerdì"));  // with Wednesday ticked, Friday may go
    EXPECT_FALSE(r->cbDayOfWeek[4]->isChecked());
    u.clicca(QStringLiteral("venerdì"));
    u.clicca(QStringLiteral("Termina dopo"));
    u.compila(r->seOccorrenze, QStringLiteral("4"));
    u.fotografa(QStringLiteral("ricorrenza-settimanale"));
  }));
  db::Session& s = shared::MainForm()->SessionDATA;
  const auto ricorrenza = [&] {
    return agenda::RecordRicorrenza::Leggi(db::scalar(s, QStringLiteral("SELECT RECURRENCEINFO FROM SCHEDULER WHERE ID = 4")).toByteArray());
  };
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT TYPE FROM SCHEDULER WHERE ID = 4")).toInt(), 1);  // a pattern
  const agenda::RecordRicorrenza w = ricorrenza();
  EXPECT_EQ(w.recurrence(), agenda::Recurrence::reWeekly);
  EXPECT_EQ(w.OccurDays, agenda::BitGiorno(agenda::dWednesday) | agenda::BitGiorno(agenda::dFriday));
  EXPECT_EQ(w.Count, 4);

  // The pattern opened again from its first occurrence, the 23rd.
  QApplication::processEvents();
  ASSERT_TRUE(ricorrenzaDiProva([=, this](agenda::EditorRicorrenzaForm* r) {
    EXPECT_TRUE(r->rbFineDopo->isChecked());
    u.clicca(QStringLiteral("Mensile"));
    u.clicca(QStringLiteral("Il giorno"));
    u.compila(r->seGiornoMese, QStringLiteral("28"));
    u.compila(r->seMesi, QStringLiteral("2"));
    u.clicca(QStringLiteral("Nessuna data di fine"));
    u.fotografa(QStringLiteral("ricorrenza-mensile"));
  }));
  const agenda::RecordRicorrenza m = ricorrenza();
  EXPECT_EQ(m.recurrence(), agenda::Recurrence::reMonthly);
  EXPECT_EQ(m.DayNumber, 28);
  EXPECT_EQ(m.Periodicity, 2);
  EXPECT_EQ(m.Count, -1);
  EXPECT_EQ(db::scalar(s, QStringLiteral("SELECT START FROM SCHEDULER WHERE ID = 4")).toDateTime(),
            QDateTime(QDate(2018, 3, 28), QTime(10, 0)));
}

// Done on one occurrence only, from the event's pop-up: "Provare Quorlen!" made a
// weekly pattern on Wednesdays and Fridays from the editor, its occurrence of Wednesday
// 28 March (the second, index 1) marked done becomes a changed occurrence (TYPE 4)
// of the pattern; marked "da fare" again, the row stays with DONE cleared.
TEST_P(PercorsoEditori, FattoSuUnaSolaOccorrenza) {
  ASSERT_TRUE(giorno(QDate(2018, 3, 23)));
  ASSERT_TRUE(ricorrenzaDiProva([=, this](agenda::EditorRicorrenzaForm*) {
    u.clicca(QStringLiteral("mercoledì"));
    u.clicca(QStringLiteral("Termina dopo"));
  }));
  ASSERT_TRUE(giorno(QDate(2018, 3, 28)));
  agenda::SchedulerControlEvent* o = mostrato(QStringLiteral("Provare Quorlen!"));
  ASSERT_NE(o, nullptr);
  ASSERT_TRUE(u.menuContestuale(pagina->Scheduler1, pagina->Scheduler1->rettangoloEvento(o).center(),
                                {QStringLiteral("Segna come già fatto")}));
  db::Session& s = shared::MainForm()->SessionDATA;
  const QString riga = QStringLiteral("SELECT %1 FROM SCHEDULER WHERE TYPE = 4 AND PARENTID = 4 AND RECURRENCEINDEX = 1");
  const auto valore = [&](const char* c) { return db::scalar(s, riga.arg(QLatin1String(c))); };
  EXPECT_TRUE(valore("DONE").toBool());
  EXPECT_EQ(valore("START").toDateTime(), QDateTime(QDate(2018, 3, 28), QTime(10, 0)));
  // The stored occurrence, marked "da fare" again.
  QApplication::processEvents();
  o = mostrato(QStringLiteral("Provare Quorlen!"));
  ASSERT_NE(o, nullptr);
  ASSERT_TRUE(u.menuContestuale(pagina->Scheduler1, pagina->Scheduler1->rettangoloEvento(o).center(),
                                {QStringLiteral("Segna come da fare")}));
  EXPECT_EQ(valore("COUNT(*)").toInt(), 1);
  EXPECT_FALSE(valore("DONE").toBool());
  EXPECT_FALSE(db::scalar(s, QStringLiteral("SELECT DONE FROM SCHEDULER WHERE ID = 4")).toBool());
}

// A new event the archive refuses (a check of the test's archive on the place): the
// editor stays open with what was typed after the real error, and the second attempt
// stores one event.
TEST_P(PercorsoEditori, EventoNuovoRifiutatoPoiSalvatoUnaVolta) {
  ASSERT_TRUE(vietaLuogo(QStringLiteral("INSERT")));
  ASSERT_TRUE(giorno(QDate(2018, 11, 20)));
  const QPoint alle9 = pagina->Scheduler1->puntoDi(QDateTime(QDate(2018, 11, 20), QTime(9, 0))) + QPoint(0, 5);
  const QString conta = QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE CAPTION = 'Rilievo nuovo'");
  u.quandoAppare(
      [=, this] {
        u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Rilievo nuovo"));
        u.compila(QStringLiteral("Luogo:"), QStringLiteral("Vietato"));
        u.rispondi(QStringLiteral("OK"), QStringLiteral("L'evento non è stato salvato"));
        u.clicca(QStringLiteral("OK"));
        u.attendiRisposte();
        auto* f = qobject_cast<agenda::EditorEventoForm*>(u.finestra());
        if (!f) {
          ADD_FAILURE() << "the editor closed";
          return;
        }
        EXPECT_EQ(f->teSubject->text(), QStringLiteral("Rilievo nuovo"));
        EXPECT_EQ(leggi(conta), QStringLiteral("0"));
        u.compila(QStringLiteral("Luogo:"), QStringLiteral("Ufficio"));
        u.clicca(QStringLiteral("OK"));
      },
      QStringLiteral("Evento"));
  ASSERT_TRUE(u.doppioClic(pagina->Scheduler1, alle9));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER WHERE CAPTION = 'Rilievo nuovo' AND LOCATION = 'Ufficio'")),
            QStringLiteral("1"));
  EXPECT_EQ(leggi(conta), QStringLiteral("1"));
}

// A change the archive refuses keeps everything typed; "Ricorrenza" then changes only
// the recurrence; once the place is mended, it all goes in.
TEST_P(PercorsoEditori, SalvataggioRifiutatoTieneApertoConIlDigitato) {
  ASSERT_TRUE(vietaLuogo(QStringLiteral("UPDATE")));
  ASSERT_TRUE(apriVoltura([=, this](agenda::EditorEventoForm* f) {
    u.compila(QStringLiteral("Oggetto:"), QStringLiteral("Tracciamento"));
    u.compila(QStringLiteral("Luogo:"), QStringLiteral("Vietato"));
    u.clicca(f->meMessage);
    u.scrivi(QStringLiteral("Portare i picchetti"));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("L'evento non è stato salvato"));
    u.clicca(QStringLiteral("OK"));
    u.attendiRisposte();
    const auto digitato = [=] {
      EXPECT_EQ(f->teSubject->text(), QStringLiteral("Tracciamento"));
      EXPECT_EQ(f->teLocation->text(), QStringLiteral("Vietato"));
      EXPECT_EQ(f->meMessage->toPlainText(), QStringLiteral("Portare i picchetti"));
    };
    EXPECT_EQ(u.finestra(), f);
    digitato();
    EXPECT_EQ(campo("CAPTION"), kVoltura);
    u.quandoAppare(
        [=, this] {
          u.clicca(QStringLiteral("Termina dopo"));
          if (auto* r = qobject_cast<agenda::EditorRicorrenzaForm*>(u.finestra())) u.compila(r->seOccorrenze, QStringLiteral("3"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Ricorrenza evento"));
    u.clicca(QStringLiteral("Ricorrenza"));
    u.attendiRisposte();
    digitato();
    EXPECT_NE(f->lbRecurrencePattern->text(), QStringLiteral("Nessuna ricorrenza"));
    u.compila(QStringLiteral("Luogo:"), QStringLiteral("Cantiere nord"));
    u.clicca(QStringLiteral("OK"));
  }));
  EXPECT_EQ(campo("CAPTION"), QStringLiteral("Tracciamento"));
  EXPECT_EQ(campo("LOCATION"), QStringLiteral("Cantiere nord"));
  EXPECT_EQ(campo("MESSAGE"), QStringLiteral("Portare i picchetti"));
  EXPECT_EQ(agenda::RecordRicorrenza::Leggi(
                db::scalar(shared::MainForm()->SessionDATA, QStringLiteral("SELECT RECURRENCEINFO FROM SCHEDULER WHERE ID = 2")).toByteArray())
                .Count,
            3);
}

// The categories table from the event editor's category button: a row appended as
// "NUOVA ..." in white, renamed by typing in lower case and kept in upper case, picked
// with a double click into the event; "Chiudi" picks nothing; a category deleted after
// a confirmation stays on the event that has it.
TEST_P(PercorsoEditori, TabellaCategorie) {
  const QString kTitolo = QStringLiteral("Tabella categorie eventi agenda e to-do-list");
  const auto griglia = [=, this] { return u.finestra()->findChild<QTableWidget*>(QStringLiteral("cxGridCATEGORIE")); };
  const auto riga = [](QTableWidget* g, const QString& testo) {
    const QList<QTableWidgetItem*> t = g->findItems(testo, Qt::MatchExactly);
    return t.isEmpty() ? QModelIndex() : g->model()->index(t.first()->row(), 0);
  };
  const int prima = leggi(QStringLiteral("SELECT COUNT(*) FROM CATEGORIE WHERE TIPO = 11")).toInt();
  ASSERT_TRUE(apriVoltura([=, this](agenda::EditorEventoForm* f) {
    u.quandoAppare(
        [=, this] {
          QTableWidget* g = griglia();
          ASSERT_NE(g, nullptr);
          u.menuPulsante(QStringLiteral("▼"), {QStringLiteral("Appendi")});
          EXPECT_EQ(g->rowCount(), prima + 1);
          EXPECT_EQ(leggi(QStringLiteral("SELECT COLORE FROM CATEGORIE WHERE DESCRIZIONE = ?"), {QStringLiteral("NUOVA ...")}),
                    QStringLiteral("16777215"));
          u.fotografa(QStringLiteral("categorie"));
          u.scriviCella(g, riga(g, QStringLiteral("NUOVA ...")), QStringLiteral("cantiere esterno"),
                        testsupport::Utente::Avvio::F2, Qt::Key_Tab);
          EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM CATEGORIE WHERE DESCRIZIONE = ?"), {QStringLiteral("CANTIERE ESTERNO")}),
                    QStringLiteral("1"));
          u.doppioClicCella(g, riga(g, QStringLiteral("CANTIERE ESTERNO")));
        },
        kTitolo);
    u.clicca(f->findChild<QWidget*>(QStringLiteral("SpeedButtonCATEGORIE")));
    u.attendiRisposte();
    EXPECT_EQ(f->cxImageComboBoxCATEGORIE->currentText(), QStringLiteral("CANTIERE ESTERNO"));
    EXPECT_EQ(f->nColoreCategoria, 16777215);
    // Closed with "Chiudi": the category chosen stays.
    u.quandoAppare([=, this] { u.clicca(QStringLiteral("Chiudi")); }, kTitolo);
    u.clicca(f->findChild<QWidget*>(QStringLiteral("SpeedButtonCATEGORIE")));
    u.attendiRisposte();
    EXPECT_EQ(f->cxImageComboBoxCATEGORIE->currentText(), QStringLiteral("CANTIERE ESTERNO"));
    u.clicca(QStringLiteral("OK"));
  }));
  EXPECT_EQ(campo("CATEGORIA"), QStringLiteral("CANTIERE ESTERNO"));
  EXPECT_EQ(campo("LABELCOLOR"), QStringLiteral("16777215"));

  // Deleted from the table, after its question; the event keeps its category.
  ASSERT_TRUE(apriVoltura([=, this](agenda::EditorEventoForm* f) {
    u.quandoAppare(
        [=, this] {
          QTableWidget* g = griglia();
          ASSERT_NE(g, nullptr);
          u.cliccaCella(g, riga(g, QStringLiteral("CANTIERE ESTERNO")));
          u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare la categoria selezionata?"));
          u.menuPulsante(QStringLiteral("▼"), {QStringLiteral("Elimina")});
          u.attendiRisposte();
          EXPECT_FALSE(riga(g, QStringLiteral("CANTIERE ESTERNO")).isValid());
          u.clicca(QStringLiteral("Chiudi"));
        },
        kTitolo);
    u.clicca(f->findChild<QWidget*>(QStringLiteral("SpeedButtonCATEGORIE")));
    u.attendiRisposte();
    // The category shown is gone from the list: the editor asks before it drops that.
    u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche apportate?"));
    u.clicca(QStringLiteral("Annulla"));
  }));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM CATEGORIE WHERE TIPO = 11 AND DESCRIZIONE = ?"), {QStringLiteral("CANTIERE ESTERNO")}),
            QStringLiteral("0"));
  EXPECT_EQ(campo("CATEGORIA"), QStringLiteral("CANTIERE ESTERNO"));
}

// A category picked from its table and saved, then taken off with the category's
// "✕": the event keeps no category and the default colour (536870912), its link to
// the step (kind 6, ITER.47 of practice 2) untouched.
TEST_P(PercorsoEditori, CategoriaToltaCollegamentoIntatto) {
  ASSERT_TRUE(apriVoltura([=, this](agenda::EditorEventoForm* f) {
    nuovaCategoria(f);
    u.clicca(QStringLiteral("OK"));
  }));
  ASSERT_EQ(campo("CATEGORIA"), QStringLiteral("NUOVA ..."));
  ASSERT_EQ(campo("LABELCOLOR"), QStringLiteral("16777215"));
  ASSERT_TRUE(apriVoltura([=, this](agenda::EditorEventoForm* f) {
    EXPECT_EQ(f->cxImageComboBoxCATEGORIE->currentText(), QStringLiteral("NUOVA ..."));
    EXPECT_EQ(f->nColoreCategoria, 16777215);
    u.clicca(f->SpeedButtonELIMINACAT);
    EXPECT_EQ(f->cxImageComboBoxCATEGORIE->currentText(), QString());
    u.clicca(QStringLiteral("OK"));
  }));
  EXPECT_EQ(campo("COALESCE(CATEGORIA, '')"), QString());
  EXPECT_EQ(campo("LABELCOLOR"), QStringLiteral("536870912"));
  EXPECT_EQ(campo("TIPOLINK"), QStringLiteral("6"));
  EXPECT_EQ(campo("IDLINK"), QStringLiteral("47"));
  EXPECT_EQ(campo("IDLINK2"), QStringLiteral("2"));
}

// The deadline on the step ITER.47 made a timed event of 9:00-10:00 and ticked done:
// its "OK" offers the hour in the booking ("Quantità (ore)" 1,00 for one hour);
// "Si" with a unit amount of 40 books a service of 1 x 40,00 = 40,00 under the step.
// The event is done; the step too, on the event's day (19 October 2018: the event is
// over by the agenda's clock).
TEST_P(PercorsoEditori, FattoSullaFaseOffreLOra) {
  const QString ore = QStringLiteral("SELECT %1 FROM ITER WHERE PADRE = 47 AND TIPODSP = '3'");
  const int prima = leggi(ore.arg(QStringLiteral("COUNT(*)"))).toInt();
  QString quantita;
  ASSERT_TRUE(apriVoltura([&, this](agenda::EditorEventoForm* f) {
    u.clicca(QStringLiteral("Evento giornaliero"));
    u.compila(f->teStart, QStringLiteral("09:00"));
    u.compila(f->teEnd, QStringLiteral("10:00"));
    u.clicca(QStringLiteral("Segna come già fatto"));
    u.quandoAppare(
        [&, this] {
          if (auto* q = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Quantità (ore):")))) quantita = q->text();
          u.compila(QStringLiteral("Importo unitario:"), QStringLiteral("40"));
          u.fotografa(QStringLiteral("ore-dal-fatto"));
          u.clicca(QStringLiteral("Si"));
        },
        QStringLiteral("Imputazione ore"));
    u.clicca(QStringLiteral("OK"));
  }));
  EXPECT_EQ(quantita, QStringLiteral("1,00"));
  EXPECT_EQ(leggi(ore.arg(QStringLiteral("COUNT(*)"))).toInt(), prima + 1);
  const QString nuova = QStringLiteral("SELECT %1 FROM ITER WHERE IDUNICO = (SELECT MAX(IDUNICO) FROM ITER)");
  EXPECT_EQ(leggi(nuova.arg(QStringLiteral("PADRE || '|' || TIPODSP || '|' || UNITA"))), QStringLiteral("47|3|ore"));
  EXPECT_DOUBLE_EQ(leggi(nuova.arg(QStringLiteral("QUANTITA"))).toDouble(), 1);
  EXPECT_DOUBLE_EQ(leggi(nuova.arg(QStringLiteral("TOTALE"))).toDouble(), 40);
  EXPECT_EQ(campo("CASE WHEN DONE THEN 1 ELSE 0 END"), QStringLiteral("1"));
  EXPECT_EQ(QDate::fromString(leggi(QStringLiteral("SELECT FATTOIL FROM ITER WHERE IDUNICO = 47")).left(10), Qt::ISODate),
            QDate(2018, 10, 19));
}

// "Associa l'evento ai contatti della pratica" on the deadline of practice 0002/2018:
// one question, then a new entry of the practice's contacts register dated on the
// event's day, its text the subject and, on a line of its own, the message; the event's code shows
// it and, saved, the event is linked to it (kind 4).
TEST_P(PercorsoEditori, CollegatoAUnaNuovaVoceDelRegistro) {
  qint64 voce = 0;
  ASSERT_TRUE(apriVoltura([&, this](agenda::EditorEventoForm* f) {
    u.clicca(f->meMessage);
    u.scrivi(QStringLiteral("Portare i picchetti"));
    voce = associaAlRegistro();
    EXPECT_EQ(f->cxButtonEditIDLINK->text(), QStringLiteral("REG.%1").arg(voce));
    u.clicca(QStringLiteral("OK"));
  }));
  ASSERT_GT(voce, 0);
  const auto registro = [&](const char* c) {
    return leggi(QStringLiteral("SELECT %1 FROM REGISTRO WHERE IDUNICO = ?").arg(QLatin1String(c)), {voce});
  };
  EXPECT_EQ(registro("DESCRIZIONE"), kVoltura + QStringLiteral("\r\nPortare i picchetti"));
  EXPECT_EQ(registro("IDPRATICA"), QStringLiteral("2"));
  EXPECT_EQ(QDate::fromString(registro("DATA").left(10), Qt::ISODate), QDate(2018, 10, 19));
  EXPECT_EQ(campo("TIPOLINK"), QStringLiteral("4"));
  EXPECT_EQ(campo("IDLINK"), QString::number(voce));
}

// A to-do entry made from the agenda's to-do list ("Nuovo elemento" on its pop-up):
// the agenda choice off, priority "ALTA" (3), its text, the practice 0002/2018 typed.
// Stored as MARCO's, not done, ordered by its own key. Opened again by a double click:
// an archive code no practice has is refused with its real message and leaves no
// practice; 0002/2018 again, "Associa l'evento ai contatti della pratica" asks once and
// makes a register entry of the entry's two lines, dated now; ticked
// done and saved, the entry is done and linked to it (kind 4).
TEST_P(PercorsoEditori, ElementoDellaToDoListNuovoERiaperto) {
  QAbstractItemView* lista = u.griglia(QStringLiteral("TO-DO-LIST"));
  ASSERT_NE(lista, nullptr);
  const auto descrizione = [=, this](const QString& testo) {
    auto* f = qobject_cast<agenda::InserisciEventoForm*>(u.finestra());
    if (!f) return;
    u.clicca(f->MemoDESCRIZIONETDL);
    u.premi(Qt::Key_A, Qt::ControlModifier);
    const QStringList righe = testo.split(QLatin1Char('\n'));
    for (int i = 0; i < righe.size(); ++i) {
      if (i > 0) u.premi(Qt::Key_Return);
      u.scrivi(righe.at(i));
    }
  };
  quandoAppareEditor<Inserimento>(QStringLiteral("Inserimento evento"), [=, this](Inserimento* f) {
    EXPECT_FALSE(f->RadioButtonAGENDA->isEnabled());
    EXPECT_TRUE(f->RadioButtonTODOLIST->isChecked());
    u.scegli(QStringLiteral("Priorità:"), QStringLiteral("ALTA"));
    descrizione(QStringLiteral("Richiedere visura"));
    u.compila(QStringLiteral("Pratica correlata:"), QStringLiteral("0002/2018"));
    u.fotografa(QStringLiteral("todo-nuovo"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(nuovoElementoToDo(lista));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('\n')).toStdString();
  const qint64 voce = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM TODOLIST")).toLongLong();
  ASSERT_GT(voce, 0);
  const auto todo = [&](const char* c) {
    return leggi(QStringLiteral("SELECT %1 FROM TODOLIST WHERE IDUNICO = ?").arg(QLatin1String(c)), {voce});
  };
  EXPECT_EQ(todo("ORDINE"), QString::number(voce));
  EXPECT_EQ(todo("CASE WHEN DONE THEN 1 ELSE 0 END"), QStringLiteral("0"));
  EXPECT_EQ(todo("PRIORITA"), QStringLiteral("3"));
  EXPECT_EQ(todo("IDUTENTE"), leggi(QStringLiteral("SELECT CODICE FROM SOGGETTI WHERE LOGIN = 'MARCO'")));
  EXPECT_EQ(todo("DESCRIZIONE"), QStringLiteral("Richiedere visura"));
  EXPECT_EQ(todo("IDLINK2"), QStringLiteral("2"));

  qint64 registro = 0;
  quandoAppareEditor<Inserimento>(QStringLiteral("Inserimento evento"), [&, this](Inserimento* f) {
    EXPECT_TRUE(f->CheckBoxDONE->isVisible());
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Codice archivio pratica non trovato: 1999/999"));
    u.compila(QStringLiteral("Pratica correlata:"), QStringLiteral("1999/999"));
    u.attendiRisposte();
    EXPECT_FALSE(f->ButtonEditCODICE->isVisible());
    u.compila(QStringLiteral("Pratica correlata:"), QStringLiteral("0002/2018"));
    descrizione(QStringLiteral("Richiedere visura\ncatastale"));
    registro = associaAlRegistro();
    EXPECT_EQ(f->ButtonEditCODICE->text(), QStringLiteral("REG.%1").arg(registro));
    u.clicca(QStringLiteral("Segna come già fatto"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(u.doppioClicCella(lista, u.cella(lista, QStringLiteral("TO-DO-LIST"), QStringLiteral("Richiedere visura"))));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('\n')).toStdString();
  ASSERT_GT(registro, 0);
  const auto contatto = [&](const char* c) {
    return leggi(QStringLiteral("SELECT %1 FROM REGISTRO WHERE IDUNICO = ?").arg(QLatin1String(c)), {registro});
  };
  EXPECT_EQ(contatto("DESCRIZIONE"), QStringLiteral("Richiedere visura\r\ncatastale"));
  EXPECT_EQ(contatto("IDPRATICA"), QStringLiteral("2"));
  // Dated by the agenda's clock, the machine's (the demonstration fixes the program's day only).
  EXPECT_EQ(QDate::fromString(contatto("DATA").left(10), Qt::ISODate), QDate::currentDate());
  EXPECT_EQ(todo("CASE WHEN DONE THEN 1 ELSE 0 END"), QStringLiteral("1"));
  EXPECT_EQ(todo("TIPOLINK"), QStringLiteral("4"));
  EXPECT_EQ(todo("IDLINK"), QString::number(registro));
  EXPECT_EQ(todo("DESCRIZIONE"), QStringLiteral("Richiedere visura\r\ncatastale"));
}

// A second user of the studio without the right to book services (function 13 taken
// away): a new event of his, made by a double click on 9:00 of a day, has the practice,
// the step's code, its buttons and "Prestazioni" disabled; MARCO has them all (the
// deadline's walk above). The categories of a to-do entry, from its category button,
// show no colour.
TEST_P(PercorsoEditori, SenzaDirittoAlleCollegate) {
  ASSERT_TRUE(prova::AccediConDiritti(u, programma->main(), QStringLiteral("TIROCINANTE"),
                                      shared::FunzioneImputazionePrestazioniIter, false, false, false))
      << u.messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(apriAgenda());
  ASSERT_TRUE(giorno(QDate(2018, 11, 20)));
  const QPoint alle9 = pagina->Scheduler1->puntoDi(QDateTime(QDate(2018, 11, 20), QTime(9, 0))) + QPoint(0, 5);
  bool visto = false;
  quandoAppareEditor<EditorEvento>(QStringLiteral("Evento"), [&, this](EditorEvento* f) {
    visto = true;
    u.fotografa(QStringLiteral("editor-senza-prestazioni"));
    EXPECT_FALSE(f->cxButtonEditPRATICA->isEnabled());
    EXPECT_FALSE(f->cxButtonEditIDLINK->isEnabled());
    EXPECT_FALSE(f->SpeedButtonSPESE->isEnabled());
    EXPECT_FALSE(f->ButtonPRATICA->isEnabled());
    EXPECT_FALSE(f->ButtonITER->isEnabled());
    EXPECT_FALSE(f->ButtonREGISTRO->isEnabled());
    EXPECT_FALSE(f->ButtonNOLINK->isEnabled());
    u.clicca(QStringLiteral("Annulla"));
  });
  ASSERT_TRUE(u.doppioClic(pagina->Scheduler1, alle9));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(visto);

  QAbstractItemView* lista = u.griglia(QStringLiteral("TO-DO-LIST"));
  ASSERT_NE(lista, nullptr);
  bool senzaColore = false;
  quandoAppareEditor<Inserimento>(QStringLiteral("Inserimento evento"), [&, this](Inserimento* f) {
    u.quandoAppare(
        [&, this] {
          auto* g = u.finestra()->findChild<QTableWidget*>(QStringLiteral("cxGridCATEGORIE"));
          senzaColore = g && g->isColumnHidden(1) && !g->isColumnHidden(0);
          u.fotografa(QStringLiteral("categorie-todo"));
          u.clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Tabella categorie"));
    u.clicca(f->ButtonCATEGORIETDL);
    u.attendiRisposte();
    u.clicca(QStringLiteral("Annulla"));
  });
  ASSERT_TRUE(nuovoElementoToDo(lista));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(senzaColore);
}

// The deadline's "Prestazioni" (the practices' booking window, on its one empty row):
// "Picchetti" and, on a row appended from its pop-up, "Vernice", each 2 x 35,50 =
// 71,00; with the event's OK both become rows of ITER under the step ITER.47 of
// practice 2, ordered by their own key, and the event lists them. Opened again:
// "Picchetti" renamed and "Vernice" deleted after its question; with OK the first
// row is renamed in ITER, the second is gone, and the event lists the first only.
TEST_P(PercorsoEditori, SpeseRiconciliateConIter) {
  const QString kSpese = QStringLiteral("Imputazione spese e prestazioni");
  const auto cella = [](QAbstractItemView* g, int riga, const QString& titolo) {
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (g->model()->headerData(c, Qt::Horizontal).toString() == titolo) return g->model()->index(riga, c);
    return QModelIndex();
  };
  const auto riga = [&, this](QAbstractItemView* g, int r, const QString& descrizione) {
    u.scriviCella(g, cella(g, r, QStringLiteral("Descrizione")), descrizione);
    u.scriviCella(g, cella(g, r, QStringLiteral("Quantità")), QStringLiteral("2"));
    u.scriviCella(g, cella(g, r, QStringLiteral("Importo unitario")), QStringLiteral("35,50"));
  };
  ASSERT_TRUE(apriVoltura([=, this](agenda::EditorEventoForm*) {
    u.quandoAppare(
        [=, this] {
          QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"));
          if (!g) return;
          riga(g, 0, QStringLiteral("Picchetti"));
          u.menuContestuale(g, cella(g, 0, QStringLiteral("Descrizione")), {QStringLiteral("Appendi")});
          riga(g, 1, QStringLiteral("Vernice"));
          u.fotografa(QStringLiteral("spese"));
          u.clicca(QStringLiteral("OK"));
        },
        kSpese);
    u.clicca(QStringLiteral("Prestazioni"));
    u.attendiRisposte();
    u.clicca(QStringLiteral("OK"));
  }));
  const QString nuove = QStringLiteral("SELECT %1 FROM ITER WHERE DESCRIZIONE = ?");
  const auto iter = [&, this](const char* campo, const QString& descrizione) {
    return leggi(nuove.arg(QLatin1String(campo)), {descrizione});
  };
  const qint64 picchetti = iter("IDUNICO", QStringLiteral("Picchetti")).toLongLong();
  const qint64 vernice = iter("IDUNICO", QStringLiteral("Vernice")).toLongLong();
  ASSERT_GT(picchetti, 0);
  ASSERT_GT(vernice, picchetti);
  for (const QString& d : {QStringLiteral("Picchetti"), QStringLiteral("Vernice")}) {
    EXPECT_EQ(iter("ORDINE", d), iter("IDUNICO", d)) << d.toStdString();
    EXPECT_EQ(iter("COALESCE(LOCALITA, '')", d), QString()) << d.toStdString();
    EXPECT_EQ(iter("PADRE", d), QStringLiteral("47")) << d.toStdString();
    EXPECT_EQ(iter("IDPRATICA", d), QStringLiteral("2")) << d.toStdString();
    EXPECT_DOUBLE_EQ(iter("TOTALE", d).toDouble(), 71.0) << d.toStdString();
  }
  EXPECT_EQ(agenda::LeggiIdSpese(campo("IDSPESE")), (QList<qint64>{picchetti, vernice}));
  EXPECT_FALSE(shared::MainForm()->SessionDATA.memoryTableExists(QStringLiteral("TMPITER_5")));

  ASSERT_TRUE(apriVoltura([=, this](agenda::EditorEventoForm*) {
    u.quandoAppare(
        [=, this] {
          QAbstractItemView* g = u.griglia(QStringLiteral("Descrizione"));
          if (!g || g->model()->rowCount() != 2) {
            ADD_FAILURE() << "le spese dell'evento non sono due";
            return;
          }
          u.scriviCella(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Picchetti")), QStringLiteral("Picchetti in legno"));
          const QModelIndex v = u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Vernice"));
          u.cliccaCella(g, v);
          u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare il record selezionato?"));
          u.menuContestuale(g, v, {QStringLiteral("Elimina")});
          u.attendiRisposte();
          u.clicca(QStringLiteral("OK"));
        },
        kSpese);
    u.clicca(QStringLiteral("Prestazioni"));
    u.attendiRisposte();
    u.clicca(QStringLiteral("OK"));
  }));
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDUNICO = ?"), {vernice}), QStringLiteral("0"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONE FROM ITER WHERE IDUNICO = ?"), {picchetti}), QStringLiteral("Picchetti in legno"));
  EXPECT_EQ(agenda::LeggiIdSpese(campo("IDSPESE")), (QList<qint64>{picchetti}));
}

// The deadline of a register entry, as its detail asks for it: an incoming protocol
// made in "Registro dei protocolli" ("Appendi", "IN": IN-2018-000001, the year's first,
// of no subject), its detail's deadline button. "Inserimento evento" opens on
// "Esame attività: IN-2018-000001", no place, no practice nor related activity, all
// day, not done, for MARCO; with OK an all-day event of the program's day (30 November
// 2018) linked to the entry (kind 4), and the entry assigned to MARCO (code 1), no
// longer to examine.
TEST_P(PercorsoEditori, InserimentoDalRegistro) {
  bool visto = false;
  ASSERT_TRUE(nuovoProtocolloIn([&, this](office::DettaglioRegistroForm* d) {
    quandoAppareEditor<Inserimento>(QStringLiteral("Inserimento evento"), [&, this](Inserimento* f) {
      visto = true;
      u.fotografa(QStringLiteral("inserimento-dal-registro"));
      EXPECT_EQ(f->EditOGGETTO->text(), QStringLiteral("Esame attività: IN-2018-000001"));
      EXPECT_EQ(f->EditLUOGO->text(), QString());
      EXPECT_FALSE(f->GroupBoxATTIVITA->isVisible());
      EXPECT_FALSE(f->ButtonEditPRATICA->isVisible());
      EXPECT_TRUE(f->CheckBoxSENZAORARIO->isChecked());
      EXPECT_FALSE(f->CheckBoxDONE->isVisible());
      EXPECT_EQ(f->ComboBoxUTENTI->currentText(), QStringLiteral("MARCO"));
      u.clicca(QStringLiteral("OK"));
    });
    u.clicca(d->ButtonSCADENZA);
    u.attendiRisposte();
  })) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(visto);
  const QString voce = leggi(QStringLiteral("SELECT IDUNICO FROM REGISTRO WHERE PROTOCOLLO = 'IN-2018-000001'"));
  ASSERT_FALSE(voce.isEmpty());
  const QString evento = QStringLiteral("SELECT %1 FROM SCHEDULER WHERE TIPOLINK = 4 AND IDLINK = ?");
  EXPECT_EQ(leggi(evento.arg(QStringLiteral("CAPTION")), {voce}), QStringLiteral("Esame attività: IN-2018-000001"));
  EXPECT_EQ(leggi(evento.arg(QStringLiteral("RESOURCEID")), {voce}), QStringLiteral("1"));
  EXPECT_EQ(QDate::fromString(leggi(evento.arg(QStringLiteral("START")), {voce}).left(10), Qt::ISODate), QDate(2018, 11, 30));
  EXPECT_EQ(QDate::fromString(leggi(evento.arg(QStringLiteral("FINISH")), {voce}).left(10), Qt::ISODate), QDate(2018, 12, 1));
  EXPECT_EQ(leggi(QStringLiteral("SELECT ASSEGNATOA FROM REGISTRO WHERE IDUNICO = ?"), {voce}), QStringLiteral("1"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT CASE WHEN DAESAMINARE THEN 1 ELSE 0 END FROM REGISTRO WHERE IDUNICO = ?"), {voce}),
            QStringLiteral("0"));
}

// The register entry's deadline again, its dates emptied: "Evento senza orario
// stabilito" unticked, the start and end dates cleared, the reminder ticked and a new
// category "cantiere" made and picked from the category button (kept as CANTIERE). OK saves nothing and shows no message; with the start typed
// (14/12/2018 at 9:00) and no end, OK still saves nothing; ticked again, the end date
// is disabled and OK saves an all-day event of the 14th: start 14/12 at 0:00, finish
// the next day at 0:00, reminder at 9:00 of the 14th, the category's name and colour,
// its reminder on, "done" not written.
TEST_P(PercorsoEditori, InserimentoConDateMancantiOSenzaOrario) {
  const QString prima = leggi(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER"));
  const QString kSenzaOrario = QStringLiteral("Evento senza orario stabilito");
  const qsizetype risposte = u.messaggi().size();  // those of the sign-in
  bool visto = false;
  ASSERT_TRUE(nuovoProtocolloIn([&, this](office::DettaglioRegistroForm* d) {
    quandoAppareEditor<Inserimento>(QStringLiteral("Inserimento evento"), [&, this](Inserimento* f) {
      visto = true;
      u.clicca(kSenzaOrario);
      EXPECT_TRUE(f->DateEditFINE->isEnabled());
      u.compila(f->DateEditINIZIO, QString());
      u.compila(f->DateEditFINE, QString());
      // The demonstration has no categories: one made behind the category button.
      nuovaCategoria(f->ButtonCATEGORIE, QStringLiteral("cantiere"));
      EXPECT_EQ(f->ComboBoxCATEGORIA->currentText(), QStringLiteral("CANTIERE"));
      EXPECT_FALSE(f->CheckBoxAVVISO->isChecked());
      u.clicca(QStringLiteral("Mostra avviso nell'imminenza della scadenza"));
      u.clicca(QStringLiteral("OK"));  // no start date
      EXPECT_EQ(u.finestra(), f);
      u.compila(f->DateEditINIZIO, QStringLiteral("14/12/2018"));
      u.compila(f->TimeEditINIZIO, QStringLiteral("09:00"));
      u.fotografa(QStringLiteral("inserimento-senza-fine"));
      u.clicca(QStringLiteral("OK"));  // a timed event without its end date
      EXPECT_EQ(u.finestra(), f);
      EXPECT_EQ(u.messaggi().size(), risposte) << u.messaggi().join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM SCHEDULER")), prima);
      u.clicca(kSenzaOrario);
      EXPECT_FALSE(f->DateEditFINE->isEnabled());
      u.clicca(QStringLiteral("OK"));
    });
    u.clicca(d->ButtonSCADENZA);
    u.attendiRisposte();
  })) << u.messaggi().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(visto);
  const QString voce = leggi(QStringLiteral("SELECT IDUNICO FROM REGISTRO WHERE PROTOCOLLO = 'IN-2018-000001'"));
  ASSERT_FALSE(voce.isEmpty());
  const auto evento = [&, this](const char* c) {
    return leggi(QStringLiteral("SELECT %1 FROM SCHEDULER WHERE TIPOLINK = 4 AND IDLINK = ?").arg(QLatin1String(c)), {voce});
  };
  const auto istante = [](QString s) { return QDateTime::fromString(s.left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate); };
  EXPECT_EQ(istante(evento("START")), prova::alle(2018, 12, 14, 0));
  EXPECT_EQ(istante(evento("FINISH")), prova::alle(2018, 12, 15, 0));
  EXPECT_EQ(istante(evento("REMINDERDATE")), prova::alle(2018, 12, 14, 9));
  EXPECT_EQ(evento("OPTIONS & 5"), QStringLiteral("5"));  // all day (1) with its reminder (4)
  EXPECT_EQ(evento("CATEGORIA"), QStringLiteral("CANTIERE"));
  EXPECT_EQ(evento("LABELCOLOR"), QStringLiteral("16777215"));  // a new category's white
  EXPECT_EQ(evento("CASE WHEN DONE IS NULL THEN 1 ELSE 0 END"), QStringLiteral("1"));
}

// A resource's warranty deadline from "Gestione delle risorse": a "plotter" appended
// under the first root with its warranty due 30/06/2019, the button beside the date.
// "Inserimento evento" opens on "Garanzia attrezzatura", no place, its description
// naming the resource, no practice nor related activity (the link not editable), all
// day, not done, for MARCO.
TEST_P(PercorsoEditori, InserimentoDaUnaRisorsa) {
  shell::MainForm& m = programma->main();
  ASSERT_TRUE(u.clicca(QStringLiteral("Gestione delle risorse"), m.NavBarMAIN));
  office::GestioneRisorseForm* p = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    p = m.foglioOspitato() ? m.foglioOspitato()->findChild<office::GestioneRisorseForm*>() : nullptr;
    return p && p->isVisible() && p->TreeListRISORSE->topLevelItemCount() > 0;
  }));
  ASSERT_TRUE(u.cliccaCella(p->TreeListRISORSE, p->TreeListRISORSE->model()->index(0, 0)));
  ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), m.ToolBarMAIN));
  for (const auto& [nome, testo] : {std::pair{"cxDBNOME_1", "plotter"}, std::pair{"cxDBDATASCADENZAGARANZIA_1", "30/06/2019"}}) {
    QWidget* w = p->findChild<QWidget*>(QLatin1String(nome));
    ASSERT_NE(w, nullptr) << nome;
    ASSERT_TRUE(u.compila(w, QLatin1String(testo))) << nome;
  }
  auto* garanzia = p->findChild<QToolButton*>(QStringLiteral("ButtonSCADENZA1_1"));
  ASSERT_NE(garanzia, nullptr);
  bool visto = false;
  quandoAppareEditor<Inserimento>(QStringLiteral("Inserimento evento"), [&, this](Inserimento* f) {
    visto = true;
    u.fotografa(QStringLiteral("inserimento-da-risorsa"));
    EXPECT_EQ(f->EditOGGETTO->text(), QStringLiteral("Garanzia attrezzatura"));
    EXPECT_EQ(f->EditLUOGO->text(), QString());
    EXPECT_EQ(f->MemoDESCRIZIONE->toPlainText(), QStringLiteral("Scadenza garanzia relativa a plotter"));
    EXPECT_EQ(f->DateEditINIZIO->text(), QStringLiteral("30/06/2019"));
    EXPECT_FALSE(f->GroupBoxATTIVITA->isVisible());
    EXPECT_FALSE(f->ButtonEditPRATICA->isVisible());
    EXPECT_FALSE(f->ButtonEditPRATICA->isEnabled());
    EXPECT_TRUE(f->CheckBoxSENZAORARIO->isChecked());
    EXPECT_FALSE(f->CheckBoxDONE->isVisible());
    EXPECT_EQ(f->ComboBoxUTENTI->currentText(), QStringLiteral("MARCO"));
    u.clicca(QStringLiteral("Annulla"));
  });
  ASSERT_TRUE(u.clicca(garanzia));
  ASSERT_TRUE(u.attendiRisposte()) << u.messaggi().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(visto);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoEditori);
