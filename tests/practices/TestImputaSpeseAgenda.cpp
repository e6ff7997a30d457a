// The event booking as the agenda's event editor opens it, on both engines: the rows
// booked in the dialog reach ITER when the event is saved, a row removed in a later
// edit goes, and a later opening left with "Annulla" changes nothing.

#include "agenda/AmbienteAgenda.h"
#include "agenda/editor/EditorEvento.h"
#include "agenda/storage/SchedulerDBStorage.h"
#include "practices/registro/ImputaSpese.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/griglie/VistaGriglia.h"
#include "support/DialogoModale.h"

#include <QPushButton>

using namespace prova;

namespace {

// Drives the booking dialog through the event editor, from the click on the button to the rows
// stored in ITER. SetUp links one event to a phase of a practice and registers the dialog with the
// shared services, which is how the editor reaches it. prenota runs a whole cycle: reload, open,
// act in the dialog, save. The test chains two such cycles, then opens the dialog twice within one
// editor session, and each stage starts from the rows left by the one before.
class SpeseEvento : public AmbienteAgenda {
 protected:
  void SetUp() override {
    AmbienteAgenda::SetUp();
    if (HasFatalFailure()) return;
    QString e;
    // The price list table is created here, before any dialog is opened.
    ASSERT_EQ(archive::CreaTabelleArchivio(dati(), main->SessionSYSTEM, file.path(), QStringLiteral("TABELLASPESEPRESTAZIONI"), false, &e),
              archive::EsitoCreazione::Eseguita)
        << e.toStdString();
    ASSERT_TRUE(dati().execute(QStringLiteral("INSERT INTO PRATICHE (ARCHIVIOPRATICA, DESCRIZIONEBREVE) VALUES (?, ?)"),
                               {QStringLiteral("2025/007"), QStringLiteral("Frazionamento")}));
    // The highest key is that of the practice just inserted; the phase below is found in the same
    // way.
    pratica = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM PRATICHE")).toLongLong();
    // A phase at the top of a practice has the negated practice key as its parent, while IDPRATICA
    // holds the positive one.
    ASSERT_TRUE(dati().execute(QStringLiteral("INSERT INTO ITER (PADRE, IDPRATICA, DESCRIZIONE, ORDINE) VALUES (?, ?, 'Rilievo', 1)"),
                               {-pratica, pratica}));
    fase = valore(QStringLiteral("SELECT MAX(IDUNICO) FROM ITER")).toLongLong();
    ServiziAgenda::ApriStorage(dati(), mario, QStringLiteral("MARIO"));
    main->TableUTENTEAGENDA.locate(QStringLiteral("CODICE"), {mario});
    // The event is tied to the phase by IDLINK and to the practice by IDLINK2. The booked rows
    // later take their parent from the first.
    consegna = evento(mario, QStringLiteral("Picchettamento"), t(10, 9), t(10, 10),
                      {{QStringLiteral("TIPOLINK"), 6}, {QStringLiteral("IDLINK"), fase}, {QStringLiteral("IDLINK2"), pratica}});
    ricarica();
    practices::registraImputaSpese();
  }
  // The registry is shared by the whole process, so the registered functions are removed or they
  // would stay for the next test. The memory table is dropped while the archive is still open,
  // before the base TearDown.
  void TearDown() override {
    shared::ServiziAree::registroPratiche() = {};
    dati().dropMemoryTable(practices::TabellaImputaSpese);
    AmbienteAgenda::TearDown();
  }
  void ricarica() {
    shared::AgendaAggiornabile = true;
    ServiziAgenda::Storage()->FullRefresh();
  }
  // Opens the event, the dialog through "Prestazioni" (acting on it as given), saves the event.
  void prenota(const std::function<void(practices::TImputaSpeseForm&)>& azione) {
    // The agenda is reloaded first and the event looked up by its key, so no event pointer is
    // carried over from an earlier save.
    ricarica();
    auto f = std::make_unique<EditorEventoForm>(ServiziAgenda::EventoPerID(consegna), false);
    f->show();
    ASSERT_TRUE(f->SpeedButtonSPESE->isEnabled());
    // The action is set up before the click, because the click opens a modal dialog and returns
    // only once that is closed.
    testsupport::quandoAperto([azione](QDialog* d) {
      auto* form = dynamic_cast<practices::TImputaSpeseForm*>(d);
      ASSERT_NE(form, nullptr);
      azione(*form);
    });
    f->SpeedButtonSPESE->click();
    // ITER is checked only after this call: it is the save of the event that writes the booked
    // rows.
    EXPECT_TRUE(f->conferma());
  }
  // Writes through the model, as a cell editor does. In this test column 2 is the description, 4
  // the quantity and 5 the unit amount; the result tells whether the model took the value.
  static bool scrivi(practices::TImputaSpeseForm& f, int r, int c, const QVariant& v) {
    QAbstractItemModel* m = f.GridSPESE->model();
    return m->setData(m->index(r, c), v);
  }
  QString idSpese() { return valore(QStringLiteral("SELECT IDSPESE FROM SCHEDULER WHERE ID = ?"), {consegna}).toString(); }
  qint64 pratica = 0, fase = 0, consegna = 0;
};

TEST_P(SpeseEvento, PrenotateScritteInIterAlSalvataggio) {
  prenota([](practices::TImputaSpeseForm& f) {
    // With nothing booked yet, the dialog already offers one row to fill in.
    EXPECT_EQ(f.GridSPESE->model()->rowCount(), 1);
    EXPECT_TRUE(scrivi(f, 0, 2, QStringLiteral("Sopralluogo")));
    EXPECT_TRUE(scrivi(f, 0, 4, QStringLiteral("2")));
    // The decimal sign is a comma: 2 x 30,5 must come out as 61.0 in TOTALE.
    EXPECT_TRUE(scrivi(f, 0, 5, QStringLiteral("30,5")));
    schermata(&f, "imputa_spese_da_evento");
    f.ButtonOK->click();
  });
  const qint64 rigaSopralluogo = valore(QStringLiteral("SELECT IDUNICO FROM ITER WHERE DESCRIZIONE = 'Sopralluogo'")).toLongLong();
  // A missing row would read as key 0, and the checks that follow would then say nothing useful.
  ASSERT_GT(rigaSopralluogo, 0);
  EXPECT_EQ(valore(QStringLiteral("SELECT PADRE FROM ITER WHERE IDUNICO = ?"), {rigaSopralluogo}).toLongLong(), fase);
  EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT TOTALE FROM ITER WHERE IDUNICO = ?"), {rigaSopralluogo}).toDouble(), 61.0);
  // Type, person and date were not typed in the dialog: the row gets type "3", the event's user
  // and the event's day.
  EXPECT_EQ(valore(QStringLiteral("SELECT TIPODSP FROM ITER WHERE IDUNICO = ?"), {rigaSopralluogo}).toString(), QStringLiteral("3"));
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTODA FROM ITER WHERE IDUNICO = ?"), {rigaSopralluogo}).toLongLong(), mario);
  EXPECT_EQ(valore(QStringLiteral("SELECT FATTOIL FROM ITER WHERE IDUNICO = ?"), {rigaSopralluogo}).toDate(), QDate(2025, 3, 10));
  // The event keeps the keys of its booked rows in IDSPESE, and the list must hold this one alone.
  EXPECT_EQ(practices::IdSpeseEvento(idSpese()), QList<qint64>{rigaSopralluogo});
  EXPECT_FALSE(dati().memoryTableExists(practices::TabellaImputaSpese));

  // The next edit of the event: the booked row is shown, removed, and a new one takes its place.
  prenota([](practices::TImputaSpeseForm& f) {
    ASSERT_EQ(f.GridSPESE->model()->rowCount(), 1);
    EXPECT_EQ(f.GridSPESE->model()->index(0, 2).data().toString(), QStringLiteral("Sopralluogo"));
    f.GridSPESE->setCurrentIndex(f.GridSPESE->model()->index(0, 2));
    // The answer is queued before Elimina, which asks for confirmation.
    RisponditoreMessaggi::accodaRisposta(Pulsante::OK);
    EXPECT_TRUE(f.Elimina());
    EXPECT_TRUE(f.Appendi());
    EXPECT_TRUE(scrivi(f, 0, 2, QStringLiteral("Trasferta")));
    f.ButtonOK->click();
  });
  // The removed row is deleted from ITER itself, not just taken off the event's list.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ITER WHERE IDUNICO = ?"), {rigaSopralluogo}).toInt(), 0);
  const qint64 trasferta = valore(QStringLiteral("SELECT IDUNICO FROM ITER WHERE DESCRIZIONE = 'Trasferta'")).toLongLong();
  ASSERT_GT(trasferta, 0);
  EXPECT_EQ(practices::IdSpeseEvento(idSpese()), QList<qint64>{trasferta});

  // "OK", then a second opening changed and left with "Annulla": the first "OK" is saved.
  ricarica();
  SchedulerEvent* ev = ServiziAgenda::EventoPerID(consegna);
  auto f = std::make_unique<EditorEventoForm>(ev, false);
  f->show();
  // Showing the editor must not mark the event, otherwise the check after the first "OK" would
  // prove nothing.
  EXPECT_FALSE(ev->IsModified());
  testsupport::quandoAperto([](QDialog* d) {
    auto* form = dynamic_cast<practices::TImputaSpeseForm*>(d);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(scrivi(*form, 0, 4, QStringLiteral("3")));
    form->ButtonOK->click();
  });
  f->SpeedButtonSPESE->click();
  EXPECT_TRUE(ev->IsModified());  // the booking's "OK" marks the event modified
  testsupport::quandoAperto([](QDialog* d) {
    auto* form = dynamic_cast<practices::TImputaSpeseForm*>(d);
    ASSERT_NE(form, nullptr);
    // The event has not been saved in between, so this 3 comes from the first "OK" and not from
    // ITER. The grid shows quantities with four decimals.
    EXPECT_EQ(form->GridSPESE->model()->index(0, 4).data().toString(), QStringLiteral("3,0000"));
    EXPECT_TRUE(scrivi(*form, 0, 4, QStringLiteral("8")));
    form->ButtonANNULLA->click();
  });
  f->SpeedButtonSPESE->click();
  ASSERT_TRUE(f->conferma());
  // "Annulla" drops the 8 typed in the second opening but not the 3 confirmed in the first.
  EXPECT_DOUBLE_EQ(valore(QStringLiteral("SELECT QUANTITA FROM ITER WHERE IDUNICO = ?"), {trasferta}).toDouble(), 3.0);
}

QUORLEN_SU_OGNI_MOTORE(SpeseEvento);

}  // namespace
