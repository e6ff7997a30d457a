// The agenda's prints rendered to PDF and read back: the to-do, done and combined
// lists with their headings, prefixes and page numbers, a done list without items,
// and the agenda list in landscape with a three-line message.
#include "AmbienteAgenda.h"
#include "agenda/pagina/ElencoAgenda.h"
#include "agenda/stampe/EsportaAgenda.h"
#include "agenda/stampe/StampeAgenda.h"
#include "platform/sheet/CartellaXlsx.h"
#include "platform/pdf/TestoPdf.h"
#include "shared/dati/FileSistema.h"

#include <QHash>
#include <QSet>
#include <QUrl>

using namespace prova;

namespace {

// Parametrised fixture that adds to the agenda environment a temporary folder for the PDFs, a
// recorder of the files the prints open, and three to-do rows for mario. The folder and the opener
// live in shared state outside the fixture, so SetUp and TearDown must stay a matched pair.
class Stampe : public AmbienteAgenda {
 protected:
  void SetUp() override {
    AmbienteAgenda::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the check stops here
    // before main, mario or the session are used half prepared.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(temp.isValid());
    shared::TempPath = temp.path();
    // Replaces the real opener: the path is recorded and true reported, so no viewer starts during
    // a run. The lambda captures this, which is why TearDown has to take it out again.
    shared::ImpostaApritoreUrl([this](const QUrl& u) {
      aperti << u.toLocalFile();
      return true;
    });
    // The to-do print receives no user argument; it follows the current record of this table, so
    // the cursor must be placed before printing.
    main->TableUTENTEAGENDA.locate(QStringLiteral("CODICE"), {mario});
    // A null category is bound as a typed null QString, not as empty text. ORDINE comes from the
    // pre-incremented counter, so the rows get 1, 2 and 3. The ASSERT inside leaves only the
    // lambda, not SetUp.
    const auto voce = [&](const char* testo, bool fatto, int priorita, const char* categoria) {
      ASSERT_TRUE(dati().execute(
          QStringLiteral("INSERT INTO TODOLIST (IDUTENTE, DESCRIZIONE, DONE, PRIORITA, CATEGORIA, ORDINE) VALUES (?, ?, ?, ?, ?, ?)"),
          {mario, QString::fromUtf8(testo), fatto, priorita,
           categoria ? QVariant(QString::fromUtf8(categoria)) : QVariant(QMetaType::fromType<QString>()), ++ordine}));
    };
    // The rows are chosen to tell the prints apart: priority 4 with a category, priority 0 without
    // one, and a single done item.
    voce("Richiedere la visura", false, 4, "CANTIERE");
    voce("Archiviare le tavole", false, 0, nullptr);
    voce("Pagare il bollo", true, 2, nullptr);
  }
  void TearDown() override {
    shared::ImpostaApritoreUrl(nullptr);
    shared::TempPath.clear();
    AmbienteAgenda::TearDown();
  }
  // Collapses all white space, so an expected phrase matches even where the page breaks it over
  // two lines. A failed open is reported but does not stop the caller; pagine may be null.
  QString testo(const QString& percorso, int* pagine = nullptr) {
    pdf::TestoPdf t;
    QString e;
    EXPECT_TRUE(t.apri(percorso, &e)) << e.toStdString();
    if (pagine) *pagine = t.numeroPagine();
    return t.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  }
  QTemporaryDir temp;
  QStringList aperti;
  int ordine = 0;
};

}  // namespace

TEST_P(Stampe, ToDoFattiEdEntrambi) {
  struct Caso {
    TipoStampaToDo tipo;
    const char* indice;
    const char* nome;
    QStringList presenti, assenti;
  };
  // The same rows under different indexes: with Primario the priority prefix is left out, while
  // PrioritaIndex prints priority 4 as [URGENTE] and 0 as [DA VALUTARE]. The combined list carries
  // neither of the two single headings.
  const Caso casi[] = {
      {TipoStampaToDo::DaFare, "Primario", "TODOLIST di MARIO.PDF",
       {"TO-DO-LIST di MARIO", "- [CANTIERE] Richiedere la visura", "- Archiviare le tavole", "Pagina 1 di 1",
        "Elenco stampato in data"},
       {"Pagare il bollo", "[URGENTE]"}},
      {TipoStampaToDo::DaFare, "PrioritaIndex", "TODOLIST di MARIO.PDF",
       {"- [URGENTE] [CANTIERE] Richiedere la visura", "- [DA VALUTARE] Archiviare le tavole"}, {}},
      {TipoStampaToDo::Fatti, "Primario", "DONELIST di MARIO.PDF", {"DONE-LIST di MARIO", "- Pagare il bollo"}, {"visura"}},
      {TipoStampaToDo::Entrambi, "Primario", "DONETODOLIST di MARIO.PDF",
       {"MARIO", "Richiedere la visura", "Pagare il bollo"}, {"TO-DO-LIST", "DONE-LIST"}},
  };
  for (const Caso& c : casi) {
    QString stampato;
    ASSERT_TRUE(EseguiStampaToDoList(c.tipo, QLatin1String(c.indice), &stampato));
    EXPECT_EQ(QFileInfo(stampato).fileName(), QLatin1String(c.nome));
    // The last path handed to the opener must be the file just written. With value() an empty list
    // gives an empty string and a plain failure instead of an out-of-range access.
    EXPECT_EQ(aperti.value(aperti.size() - 1), stampato);
    const QString t = testo(stampato);
    for (const QString& p : c.presenti) EXPECT_TRUE(t.contains(p)) << c.nome << ": " << p.toStdString() << " in " << t.toStdString();
    for (const QString& a : c.assenti) EXPECT_FALSE(t.contains(a)) << c.nome << ": " << a.toStdString();
  }
  // A user without done items: heading, frame and foot only.
  main->TableUTENTEAGENDA.locate(QStringLiteral("CODICE"), {luca});
  QString stampato;
  ASSERT_TRUE(EseguiStampaToDoList(TipoStampaToDo::Fatti, QStringLiteral("Primario"), &stampato));
  int pagine = 0;
  const QString t = testo(stampato, &pagine);
  EXPECT_EQ(pagine, 1);
  EXPECT_TRUE(t.contains(QStringLiteral("DONE-LIST di LUCA")));
  // Item lines start with a hyphen and a space. The hyphen in DONE-LIST has no space after it, so
  // this finds items only.
  EXPECT_FALSE(t.contains(QStringLiteral("- ")));
}

TEST_P(Stampe, ElencoAgendaInOrizzontale) {
  // Long enough to need at least three lines in its column, which the fragment check at the end
  // relies on.
  dati().execute(QStringLiteral("UPDATE SCHEDULER SET MESSAGE = ? WHERE ID = ?"),
                 {QStringLiteral("Portare il metro, la livella e il treppiede per il rilievo del fabbricato e delle sue pertinenze "
                                 "scoperte, compresi i confini verso la strada comunale e il fosso di scolo a nord"),
                  sopralluogo});
  ASSERT_TRUE(CostruisciElenco(dati(), {}, {}, mario));
  db::Table& r = main->TableSCHEDULERELENCO;
  // Session, memory mode and table name are set before open; the index is chosen on the open
  // table, which is then passed to the print.
  r.setSession(&dati());
  r.setMemory(true);
  r.setTableName(QLatin1String(TabellaElenco));
  ASSERT_TRUE(r.open());
  r.setIndexName(QLatin1String(IndiceElenco));
  QString stampato;
  ASSERT_TRUE(EseguiStampaAgendaElenco(r, &stampato));
  EXPECT_EQ(QFileInfo(stampato).fileName(), QStringLiteral("Agenda elenco.PDF"));
  pdf::TestoPdf pdf;
  ASSERT_TRUE(pdf.apri(stampato));
  EXPECT_GT(pdf.dimensionePagina(1).width(), pdf.dimensionePagina(1).height());  // landscape
  const QString t = pdf.testoDocumento(pdf::FormaTesto::Semplice).simplified();
  // The words about the ditch are the end of the message, so finding them shows that the text was
  // not cut at the column or row height.
  for (const char* atteso : {"Elenco scadenze in agenda", "UTENTE", "DESCRIZIONE", "INIZIO", "FINE", "LUOGO", "CATEGORIA", "MARIO",
                             "Sopralluogo", "03/03/2025 09:00", "Lodi", "CANTIERE", "fosso di scolo a nord", "Pagina 1 di 1"})
    EXPECT_TRUE(t.contains(QLatin1String(atteso))) << atteso << " in " << t.toStdString();
  // The long message wraps inside its column, the other columns on its first line.
  QSet<int> righe;
  double inizio = -1, luogo = -1;
  // Collects the height of the fragments that are pieces of the caption plus message. Heights are
  // cut to whole units, so several fragments on one line count once.
  for (const pdf::Frammento& f : pdf.frammenti(1)) {
    if (QStringLiteral("Sopralluogo Portare il metro, la livella e il treppiede per il rilievo del fabbricato e delle sue pertinenze "
                       "scoperte, compresi i confini verso la strada comunale e il fosso di scolo a nord")
            .contains(f.testo.trimmed()) &&
        !f.testo.trimmed().isEmpty())
      righe.insert(int(f.basso));
    if (f.testo.contains(QStringLiteral("Sopralluogo"))) inizio = f.basso;
    if (f.testo.contains(QStringLiteral("Lodi"))) luogo = f.basso;
  }
  EXPECT_GE(righe.size(), 3);
  // Place and caption may differ by one unit at most, which puts them on the same printed line.
  EXPECT_NEAR(luogo, inizio, 1.0);
}

TEST_P(Stampe, EsportazioneDellAgenda) {
  // Stored with a carriage return and line feed; the cell is expected back with the line feed
  // alone.
  dati().execute(QStringLiteral("UPDATE SCHEDULER SET MESSAGE = ? WHERE ID = ?"), {QStringLiteral("Prima riga\r\nSeconda riga"), sopralluogo});
  evento(mario, QStringLiteral("Fine mese"), QDateTime(QDate(2025, 3, 31), QTime(10, 0)), QDateTime(QDate(2025, 3, 31), QTime(11, 0)));
  // The range proposed: to the day after the last selected day, or the whole year.
  EXPECT_EQ(IntervalloEsportazione({2025, 3, 3}, {2025, 3, 7}, false), qMakePair(QDate(2025, 3, 3), QDate(2025, 3, 8)));
  EXPECT_EQ(IntervalloEsportazione({2025, 3, 3}, {2025, 3, 3}, true), qMakePair(QDate(2025, 1, 1), QDate(2025, 12, 31)));
  const QString libro = temp.filePath(QStringLiteral("Agenda.xlsx"));
  QString e;
  ASSERT_TRUE(EsportaAgenda(libro, false, QDate(2025, 3, 1), QDate(2025, 3, 31), mario, &e)) << e.toStdString();
  sheet::CartellaXlsx x;
  ASSERT_TRUE(x.apri(libro, &e)) << e.toStdString();
  EXPECT_EQ(x.nomeFoglio(0), QStringLiteral("Agenda"));
  QHash<QString, QStringList> righe;
  // Rows are keyed by their first cell, the caption, so the checks do not depend on row order. The
  // heading row lands in the same map under "Oggetto".
  for (int r = 1; r <= x.ultimaRiga(); ++r) {
    QStringList celle;
    for (int c = 1; c <= 7; ++c) celle << x.testo(r, c);
    righe.insert(celle.value(0), celle);
  }
  EXPECT_EQ(righe.value(QStringLiteral("Oggetto")).value(3), QStringLiteral("Data inizio"));
  EXPECT_EQ(righe.value(QStringLiteral("Sopralluogo")),
            (QStringList{"Sopralluogo", "Prima riga\nSeconda riga", "Lodi", "03/03/2025", "09:00:00", "03/03/2025", "10:00:00"}));
  // All day from 4 March 00:00 to 5 March 00:00: no time cells.
  EXPECT_EQ(righe.value(QStringLiteral("Ferie")), (QStringList{"Ferie", "", "", "04/03/2025", "", "05/03/2025", ""}));
  EXPECT_FALSE(righe.contains(QStringLiteral("Fine mese")));  // its finish is after 31 March at 00:00
  // Every user's events; a colleague's private one masked.
  EXPECT_TRUE(righe.contains(QStringLiteral("Pubblico di Luca")));
  EXPECT_FALSE(righe.contains(QStringLiteral("Privato di Luca")));
  // The masked event loses its caption but keeps its dates, so the time still shows as taken.
  EXPECT_EQ(righe.value(QStringLiteral("Evento privato")).value(3), QStringLiteral("03/03/2025"));
  EXPECT_TRUE(righe.contains(QStringLiteral("Visita")));  // one's own private event stays whole
}

// googletest runs TEST_P bodies only for an instantiated suite, so the fixture has to be named
// here.
QUORLEN_SU_OGNI_MOTORE(Stampe);
