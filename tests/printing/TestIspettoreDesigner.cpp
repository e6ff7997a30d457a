// The fee-note designer's inspector on both engines: a page for every element kind,
// what each editor writes into the working copy and shows on the view, the lists it
// offers (colours, conditional fields, memo fields), the picture and grid buttons.
#include "ProvaDesigner.h"

#include "printing/designer/DialogoPosizionamento.h"
#include "printing/designer/EditorDidascalia.h"
#include "support/DialogoModale.h"
#include "support/Utente.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace printing;

namespace {

// Name of the model's table. The tests pass it to the designer and also join it unquoted into SQL,
// as in the UPDATE of AUTOLOGO, so it has to stay a plain identifier.
const QString M = prova::ArchivioDesigner::M;

QByteArray bmp(int w, int h, Qt::GlobalColor colore) {
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(colore);
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  i.save(&buf, "BMP");
  return b;
}

// Fixture that puts one element of each kind into the model and keeps their ids by kind. A test
// opens a designer on the model, finds a view by its id, selects it, works the editor of one
// column and then reads the working copy's row and the view. The helpers stand in for the user's
// gestures and take any QWidget, checking its real type themselves.
class IspettoreDesigner : public prova::ArchivioDesigner {
 protected:
  // One element of every kind besides the panel and its label.
  void SetUp() override {
    // The base comes first: the panel and its inner label, whose ids are copied at the end of this
    // method, are not created here.
    ArchivioDesigner::SetUp();
    // A failed ASSERT or a skip in the base's SetUp returns only from that function, so without
    // this check the inserts below would still run.
    if (HasFatalFailure() || IsSkipped()) return;
    // The designer's boxes are real: the driver answers them.
    shared::RisponditoreMessaggi::disattiva();
    // The font columns shared by both grids and the memo; each copies this map and then adds its
    // own columns.
    const QVariantMap carattere{{QStringLiteral("FONTNAME"), QStringLiteral("Arial")}, {QStringLiteral("FONTSIZE"), 10}, {QStringLiteral("FONTCOLOR"), 0}};
    // Adds the columns common to all five new elements, inserts the row and returns its id. The
    // map is taken by value, so the caller's copy stays as it was. LEFT is 20 for each of them, a
    // figure the geometry checks further down rely on.
    auto nuovo = [&](int tipo, int top, QVariantMap campi) {
      campi.insert(QStringLiteral("PADRE"), -1);
      campi.insert(QStringLiteral("TIPO"), tipo);
      campi.insert(QStringLiteral("LEFT"), 20);
      campi.insert(QStringLiteral("TOP"), top);
      return elemento(M, campi);
    };
    QVariantMap griglia = carattere;
    // Merges the second map into the first. COLONNE holds one line per column, its parts separated
    // by tabs and the line closed by CR LF; the dialog test compares this text exactly.
    griglia.insert({{QStringLiteral("WIDTH"), 320}, {QStringLiteral("HEIGHT"), 120}, {QStringLiteral("TABELLA"), QStringLiteral("DETTAGLI")},
                    {QStringLiteral("COLONNE"), QStringLiteral("1\tDESCRIZIONE\tDescrizione\t200\t \r\n")}});
    ids[GrigliaDati] = nuovo(GrigliaDati, 300, griglia);
    ids[Linea] = nuovo(Linea, 280, {{QStringLiteral("WIDTH"), 185}, {QStringLiteral("HEIGHT"), 11}, {QStringLiteral("ORIENTAMENTO"), QStringLiteral("Orizzontale")}});
    QVariantMap memo = carattere;
    memo.insert({{QStringLiteral("WIDTH"), 185}, {QStringLiteral("HEIGHT"), 90}, {QStringLiteral("TABELLA"), QStringLiteral("FATTURE")},
                 {QStringLiteral("CAPTION"), QStringLiteral("OGGETTO")}});
    ids[MemoCampo] = nuovo(MemoCampo, 450, memo);
    ids[Immagine] = nuovo(Immagine, 560, {{QStringLiteral("WIDTH"), 140}, {QStringLiteral("HEIGHT"), 100}, {QStringLiteral("IMAGE"), bmp(40, 20, Qt::blue)}});
    QVariantMap manuale = carattere;
    // The two columns of 150 add up to the WIDTH of 300, the figure that the manual grid's dialog
    // is later expected to receive.
    manuale.insert({{QStringLiteral("WIDTH"), 300}, {QStringLiteral("HEIGHT"), 60}, {QStringLiteral("COLONNE"), QStringLiteral("1\t150\t0\r\n2\t150\t1\r\n")},
                    {QStringLiteral("RIGHE"), QStringLiteral("Totale\t$FATTURE.TOTALEDOCUMENTO$\r\n")}, {QStringLiteral("ALLINEAMENTI"), QStringLiteral("S\tD\r\n")}});
    ids[GrigliaManuale] = nuovo(GrigliaManuale, 700, manuale);
    ids[Pannello] = pannello;
    ids[Etichetta] = etichettaInterna;
  }
  // Every field of every row of a table, as text.
  QStringList righe(const QString& tabella) {
    // Rows are ordered by id, so two snapshots of an unchanged table are equal whatever order the
    // engine would return them in. A null and an empty string both come out as empty text here, so
    // this comparison can't tell one from the other.
    QStringList l;
    db::Query q(&dati());
    q.setSql(QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" ORDER BY IDUNICO"));
    EXPECT_TRUE(q.open());
    for (; !q.eof(); q.next()) {
      QStringList c;
      // Binary columns go through hex, because turning picture bytes straight into a string would
      // lose the ones that are not valid text, and a changed picture could then look unchanged.
      for (int i = 0; i < q.fieldNames().size(); ++i)
        c << (q.value(i).typeId() == QMetaType::QByteArray ? QString::fromLatin1(q.value(i).toByteArray().toHex()) : q.value(i).toString());
      l << c.join(QLatin1Char('|'));
    }
    return l;
  }
  // The user's ways with each kind of editor.
  static void digita(QWidget* w, const QString& testo) {
    // An ASSERT in a helper leaves only the helper: the calling test goes on with its next line.
    // It also needs a function returning void, as these are.
    ASSERT_TRUE(w);
    w->setFocus();
    // Selecting the old content makes the typed text replace it. Without this, typing 20 over a 10
    // would leave both numbers in the field. The closing Return commits the value.
    if (auto* s = qobject_cast<QSpinBox*>(w)) s->selectAll();
    if (auto* l = qobject_cast<QLineEdit*>(w)) l->selectAll();
    QTest::keyClicks(w, testo);
    QTest::keyClick(w, Qt::Key_Return);
  }
  // Setting the index from code does not emit activated, which Qt reserves for a choice made by
  // the user, so the signal is sent by hand after the index has changed.
  static void scegli(QWidget* w, int indice) {
    auto* c = qobject_cast<QComboBox*>(w);
    ASSERT_TRUE(c);
    c->setCurrentIndex(indice);
    Q_EMIT c->activated(indice);
  }
  // The text is looked up first because a missing one gives −1, and passing that on would clear
  // the selection instead of failing.
  static void scegliTesto(QWidget* w, const QString& testo) {
    auto* c = qobject_cast<QComboBox*>(w);
    ASSERT_TRUE(c);
    ASSERT_GE(c->findText(testo), 0) << testo.toStdString();
    scegli(w, c->findText(testo));
  }
  // A click toggles the box and emits clicked as the mouse would, while setChecked would not emit
  // clicked. The cases that expect true therefore need a box that starts unticked.
  static void spunta(QWidget* w) {
    auto* c = qobject_cast<QCheckBox*>(w);
    ASSERT_TRUE(c);
    c->click();
  }
  // Element kind to row id. Reading a missing kind with [] would insert a 0 and not fail, so SetUp
  // has to fill in all seven.
  QHash<int, qint64> ids;
  // The designer closed from its title bar, its changes not saved, as a person leaves it.
  void chiudiSenzaSalvare(printing::DesignParcellaForm& f) {
    // The question is expected only if something was changed, and its answer has to be ready
    // before the window is asked to close. With an unmodified designer no answer is prepared.
    if (f.lModificato) u.rispondi(QStringLiteral("No"), QStringLiteral("Salvare le modifiche effettuate al modello?"));
    EXPECT_TRUE(u.chiudi(&f));
    EXPECT_TRUE(u.attendiRisposte());
  }
  testsupport::Utente u;
};

// Walks through all the kinds, then compares the whole working table with a snapshot taken before
// the first selection. Filling the editors can fire their change signals, and this is where a
// write caused by that would show.
TEST_P(IspettoreDesigner, UnaPaginaPerTipoESelezionareNonScriveNulla) {
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  f.resize(1280, 800);
  f.show();
  const QStringList prima = righe(f.tabellaLavoro());
  // Indexed by the kind's number, hence the empty first entry; the order has to follow the
  // enumeration. The names also go into the names of the screenshots.
  const char* const nomi[] = {"", "pannello", "etichetta", "tabella-dettagli", "linea", "memo", "immagine", "tabella-riepilogativa"};
  for (int tipo = Pannello; tipo <= GrigliaManuale; ++tipo) {
    SCOPED_TRACE(nomi[tipo]);
    ASSERT_TRUE(f.vista(ids[tipo]));
    f.seleziona(f.vista(ids[tipo]));
    // The stack's page index and the kind are the same number, so a page put in at another
    // position would break this.
    EXPECT_EQ(f.PageControlOBJECTINSPECTOR->currentIndex(), tipo);
    ASSERT_TRUE(f.SpinLEFT);
    EXPECT_EQ(f.SpinLEFT->value(), f.vista(ids[tipo])->x());
    fotografia(f, QStringLiteral("ispettore-") + QLatin1String(nomi[tipo]));
  }
  // Showing the rows in the editors is no edit.
  EXPECT_FALSE(f.lModificato);
  // Checked besides the flag, since a write that failed to set lModificato would get past the flag
  // alone.
  EXPECT_EQ(righe(f.tabellaLavoro()), prima);
  // The groups fold.
  auto* opzioni = f.paginaIspettore(Etichetta)->findChild<QWidget*>(QStringLiteral("GruppoETICHETTAOPZIONI"));
  ASSERT_TRUE(opzioni);
  auto* testa = opzioni->findChild<QToolButton*>();
  testa->click();
  // Visibility is asked relative to the page. The loop ended on the manual grid, so the label's
  // page is not the one in front and a plain isVisible would be false whether the group is folded
  // or not.
  EXPECT_FALSE(f.editoreIspettore(Etichetta, QStringLiteral("MULTIPAGINA"))->isVisibleTo(f.paginaIspettore(Etichetta)));
  testa->click();
  EXPECT_TRUE(f.editoreIspettore(Etichetta, QStringLiteral("MULTIPAGINA"))->isVisibleTo(f.paginaIspettore(Etichetta)));
  chiudiSenzaSalvare(f);
}

// Runs a table of edits on one designer, in order and without resetting between them. Some cases
// lean on earlier ones: the header's height can be edited only after the header has been ticked,
// and the memo's change of table starts from the field chosen just before it.
TEST_P(IspettoreDesigner, OgniModificaNellaRigaESullaVista) {
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  f.show();
  const QString lavoro = f.tabellaLavoro();
  // The first installed family, whatever it is: a fixed name might be missing on the machine
  // running the test.
  const QString unFont = QFontDatabase::families().value(0);
  ASSERT_FALSE(unFont.isEmpty());
  // Looks the view up at each call instead of keeping a pointer, because the designer may replace
  // a view when its element changes.
  auto etichetta = [&] { return qobject_cast<QLabel*>(f.vista(ids[Etichetta])); };
  // One edit and its outcome. The campo entry names the editor and, if atteso is valid, the column
  // to read back too; an invalid atteso skips the column check, as for LUNGHEZZA, which has its
  // result in WIDTH. A null vista means that nothing is checked on the view.
  struct Caso {
    const char* nome;
    int tipo;
    const char* campo;
    std::function<void(QWidget*)> azione;
    QVariant atteso;
    std::function<bool(QWidget*)> vista;  // what the view shows afterwards
  };
  // Colours are stored as COLORREF, with red in the lowest byte and blue in the third. Pure red is
  // thus 255, and navy, blue 128, is 0x800000, while QColor takes the parts in red, green, blue
  // order.
  const QColor rosso(255, 0, 0), blu(0, 0, 128);
  // The header's height shows what happens to a number beyond the limit of 100: the spin box takes
  // 1 and 2, refuses the 0 that would make 120, and 12 is stored. The value is not clamped to 100.
  const Caso casi[] = {
      {"font dell'etichetta", Etichetta, "FONTNAME", [&](QWidget* w) { scegliTesto(w, unFont); }, unFont,
       [&](QWidget* v) { return v->font().family() == unFont; }},
      {"dimensione: l'altezza segue", Etichetta, "FONTSIZE", [](QWidget* w) { digita(w, QStringLiteral("20")); }, 20,
       [](QWidget* v) { return v->height() == QFontMetrics(v->font()).height() && v->font().pointSize() == 20; }},
      {"grassetto", Etichetta, "FONTBOLD", spunta, true, [](QWidget* v) { return v->font().bold(); }},
      {"colore rosso come COLORREF", Etichetta, "FONTCOLOR", [](QWidget* w) { scegli(w, 5); }, 255,
       [&](QWidget* v) { return v->palette().color(QPalette::WindowText) == rosso; }},
      {"allineamento", Etichetta, "ALLINEAMENTO", [](QWidget* w) { scegli(w, 1); }, QStringLiteral("Centro"),
       [&](QWidget*) { return bool(etichetta()->alignment() & Qt::AlignHCenter); }},
      {"maiuscolo: solo la riga", Etichetta, "MAIUSCOLO", spunta, true, [](QWidget* v) { return v->font().capitalization() == QFont::MixedCase; }},
      {"solo se multipagina", Etichetta, "MULTIPAGINA", spunta, true, nullptr},
      {"sfondo del pannello blu marino", Pannello, "FONTCOLOR", [](QWidget* w) { scegli(w, 12); }, 0x800000,
       [&](QWidget* v) { return v->palette().color(QPalette::Window) == blu; }},
      {"bordo del pannello", Pannello, "BORDERCOLOR", [](QWidget* w) { scegli(w, 5); }, 255, nullptr},
      {"bordo superiore", Pannello, "TOPBORDER", spunta, true, nullptr},
      {"trasparente", Pannello, "TRASPARENTE", spunta, true, nullptr},
      {"solo su ultima pagina", Pannello, "ULTIMAPAGINA", spunta, true, nullptr},
      {"larghezza del pannello", Pannello, "WIDTH", [](QWidget* w) { digita(w, QStringLiteral("200")); }, 200,
       [](QWidget* v) { return v->width() == 200; }},
      {"tabella della griglia", GrigliaDati, "TABELLA", [](QWidget* w) { scegli(w, 1); }, QStringLiteral("RIEPILOGOIVA"), nullptr},
      {"corsivo della griglia", GrigliaDati, "FONTITALIC", spunta, true, [](QWidget* v) { return v->font().italic(); }},
      {"header della griglia e la sua altezza", GrigliaDati, "HEADER", spunta, true,
       [&](QWidget*) { return f.SpinHEADERHEIGHT && f.SpinHEADERHEIGHT->isEnabled(); }},
      {"altezza dell'header: al più 100", GrigliaDati, "HEADERHEIGHT", [](QWidget* w) { digita(w, QStringLiteral("120")); }, 12, nullptr},
      {"marca da bollo", GrigliaDati, "STAMPABOLLO", spunta, true, nullptr},
      {"colore della griglia: solo la riga", GrigliaDati, "FONTCOLOR", [](QWidget* w) { scegli(w, 5); }, 255, nullptr},
      {"altezza della griglia", GrigliaDati, "HEIGHT", [](QWidget* w) { digita(w, QStringLiteral("150")); }, 150,
       [](QWidget* v) { return v->height() == 150; }},
      {"dimensione della tabella riepilogativa", GrigliaManuale, "FONTSIZE", [](QWidget* w) { digita(w, QStringLiteral("12")); }, 12,
       [](QWidget* v) { return v->font().pointSize() == 12; }},
      {"sottolineato del testo multilinea", MemoCampo, "FONTUNDERLINE", spunta, true, [](QWidget* v) { return v->font().underline(); }},
      {"campo del testo multilinea", MemoCampo, "CAPTION", [](QWidget* w) { scegliTesto(w, QStringLiteral("ANNOTAZIONI")); },
       QStringLiteral("ANNOTAZIONI"), [](QWidget* v) { return qobject_cast<QLabel*>(v)->text() == QLatin1String("$FATTURE.ANNOTAZIONI$"); }},
      // INTESTAZIONE has no ANNOTAZIONI: its first memo field by name, ALTRIIBAN.
      {"tabella del testo multilinea", MemoCampo, "TABELLA", [](QWidget* w) { scegli(w, 1); }, QStringLiteral("INTESTAZIONE"),
       [](QWidget* v) { return qobject_cast<QLabel*>(v)->text() == QLatin1String("$INTESTAZIONE.ALTRIIBAN$"); }},
      {"bordo destro dell'immagine", Immagine, "RIGHTBORDER", spunta, true, nullptr},
      {"linea più lunga", Linea, "LUNGHEZZA", [](QWidget* w) { digita(w, QStringLiteral("300")); }, QVariant(),
       [](QWidget* v) { return v->width() == 300 && TrattoLinea(v)->width() == 298; }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    QWidget* v = f.vista(ids[c.tipo]);
    ASSERT_TRUE(v);
    f.seleziona(v);
    // Fetched after the selection, since a kind's page exists only once an element of that kind
    // has been selected.
    QWidget* editore = f.editoreIspettore(c.tipo, QString::fromLatin1(c.campo));
    ASSERT_TRUE(editore);
    ASSERT_TRUE(editore->isEnabled());
    c.azione(editore);
    if (c.atteso.isValid()) {
      // Compared as text, so a number matches whichever integer type the engine returns the column
      // in.
      EXPECT_EQ(campo(lavoro, ids[c.tipo], c.campo).toString(), c.atteso.toString());
    }
    // Taken again because the edit may have rebuilt the view, which would leave the earlier
    // pointer dangling.
    v = f.vista(ids[c.tipo]);
    if (c.vista) {
      EXPECT_TRUE(c.vista(v));
    }
  }
  // Changing the table also rewrote the field: ANNOTAZIONI, chosen one case earlier, has given way
  // to ALTRIIBAN in the row and not just in the list.
  EXPECT_EQ(campo(lavoro, ids[MemoCampo], "CAPTION").toString(), QStringLiteral("ALTRIIBAN"));
  EXPECT_EQ(campo(lavoro, ids[Linea], "WIDTH").toInt(), 300);
  EXPECT_TRUE(f.lModificato);
  // The memo's field list holds the memo fields of its table only, by name.
  f.seleziona(f.vista(ids[MemoCampo]));
  // The memo's table is INTESTAZIONE by now, left so by the last memo case, and the expected list
  // is that table's.
  auto* campiMemo = qobject_cast<QComboBox*>(f.editoreIspettore(MemoCampo, QStringLiteral("CAPTION")));
  QStringList offerti;
  for (int i = 0; i < campiMemo->count(); ++i) offerti << campiMemo->itemText(i);
  EXPECT_EQ(offerti, (QStringList{QStringLiteral("ALTRIIBAN"), QStringLiteral("DICITURACOPIAFATTURA"), QStringLiteral("REGIMEFISCALE")}));
  // The sixteen swatches, without names, black first and aqua last.
  auto* colori = qobject_cast<QComboBox*>(f.editoreIspettore(Pannello, QStringLiteral("BORDERCOLOR")));
  // Positions count as well as colours: the cases above pick red as entry 5 and navy as entry 12,
  // so reordering the swatches would change what they choose.
  ASSERT_EQ(colori->count(), 16);
  EXPECT_TRUE(colori->itemText(0).isEmpty());
  EXPECT_EQ(colori->itemData(0).toLongLong(), 0);
  EXPECT_EQ(colori->itemData(15).toLongLong(), 0xFFFF00);  // aqua, 0x00FFFF as RGB
  chiudiSenzaSalvare(f);
}

// Goes through one designer in three stages, condition, caption and picture, then closes it
// without saving and opens a second one to see what happens to the logo on loading.
TEST_P(IspettoreDesigner, CampoCondizionaleTitoloEImmagine) {
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  f.show();
  const QString lavoro = f.tabellaLavoro();
  f.seleziona(f.vista(ids[Etichetta]));
  // Computed names and the text, memo and amount fields of FATTURE, sorted.
  auto* condizione = qobject_cast<QComboBox*>(f.editoreIspettore(Etichetta, QStringLiteral("TABELLA")));
  QStringList voci;
  for (int i = 0; i < condizione->count(); ++i) voci << condizione->itemText(i);
  for (const char* n : {"CALCOLOINPS", "DESCRIZIONESEZIONALE", "TIPODOCUMENTO", "OGGETTO", "TOTALEDOCUMENTO"})
    EXPECT_TRUE(voci.contains(QLatin1String(n))) << n;
  // The key, the document's number, its date and the printed flag are fields of the table too, but
  // are not offered as conditions.
  for (const char* n : {"IDUNICO", "NUMDOCUMENTO", "DATA", "STAMPATA"}) EXPECT_FALSE(voci.contains(QLatin1String(n))) << n;
  QStringList ordinate = voci;
  ordinate.sort();
  EXPECT_EQ(voci, ordinate);
  // The row has no condition yet, and the box shows this as no selection instead of falling back
  // on its first entry.
  EXPECT_EQ(condizione->currentIndex(), -1);
  scegliTesto(condizione, QStringLiteral("CALCOLOINPS"));
  EXPECT_EQ(campo(lavoro, ids[Etichetta], "TABELLA").toString(), QStringLiteral("CALCOLOINPS"));
  condizione->setFocus();
  QTest::keyClick(condizione, Qt::Key_Delete);
  // Delete stores a null and not an empty string, so the row is back to having no condition.
  EXPECT_TRUE(campo(lavoro, ids[Etichetta], "TABELLA").isNull());
  EXPECT_EQ(condizione->currentIndex(), -1);

  // The caption's ellipsis: the caption editor of the fee-note kind, its text stored.
  testsupport::quandoAperto([](QDialog* d) {
    auto* e = qobject_cast<EditVariabileForm*>(d);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->sottomenu(QStringLiteral("PRATICHE")));
    // The variable is added to the text already there: the result expected below still begins with
    // the label's own "Dentro".
    e->InserisciVariabile(QStringLiteral("$FATTURE.NUMPAGINA$"));
    e->ButtonOK->click();
  });
  f.paginaIspettore(Etichetta)->findChild<QToolButton*>(QStringLiteral("ButtonCAPTION"))->click();
  EXPECT_EQ(campo(lavoro, ids[Etichetta], "CAPTION").toString(), QStringLiteral("Dentro $FATTURE.NUMPAGINA$"));
  EXPECT_EQ(qobject_cast<QLabel*>(f.vista(ids[Etichetta]))->text(), QStringLiteral("Dentro $FATTURE.NUMPAGINA$"));
  EXPECT_EQ(f.EditCAPTION->text(), QStringLiteral("Dentro $FATTURE.NUMPAGINA$"));

  // Pictures: loaded from a file, deleted after the question, the letterhead's logo.
  f.seleziona(f.vista(ids[Immagine]));
  auto* carica = f.findChild<QPushButton*>(QStringLiteral("ButtonCARICAIMMAGINE"));
  auto* elimina = f.findChild<QPushButton*>(QStringLiteral("ButtonELIMINAIMMAGINE"));
  ASSERT_TRUE(carica && elimina);
  EXPECT_TRUE(carica->isEnabled());
  QTemporaryDir dir;
  const QByteArray verde = bmp(30, 10, Qt::green);
  QFile verdeBmp(dir.filePath(QStringLiteral("verde.bmp")));
  ASSERT_TRUE(verdeBmp.open(QIODevice::WriteOnly));
  verdeBmp.write(verde);
  // Closed before the designer reads it, so that the buffered bytes are on disk.
  verdeBmp.close();
  // Takes the place of the file picker and returns the path to load. The lambda holds a reference
  // to the file object, which must live as long as the hook can be called.
  f.scegliImmagine = [&] { return verdeBmp.fileName(); };
  carica->click();
  // The column receives the file's bytes exactly as they are, not a picture decoded and encoded
  // again.
  EXPECT_EQ(campo(lavoro, ids[Immagine], "IMAGE").toByteArray(), verde);
  // A file that is no picture: said, and the row keeps the picture it had.
  QFile finta(dir.filePath(QStringLiteral("finta.jpg")));
  ASSERT_TRUE(finta.open(QIODevice::WriteOnly));
  finta.write("testo qualsiasi");
  finta.close();
  f.scegliImmagine = [&] { return finta.fileName(); };
  // The messages add up over the test, so the count is taken beforehand to show that the bad file
  // causes exactly one.
  const qsizetype messaggi = u.messaggi().size();
  u.rispondi(QStringLiteral("OK"));
  ASSERT_TRUE(u.clicca(carica));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(u.messaggi().size(), messaggi + 1);
  EXPECT_EQ(campo(lavoro, ids[Immagine], "IMAGE").toByteArray(), verde);
  EXPECT_EQ(qobject_cast<QLabel*>(f.vista(ids[Immagine]))->pixmap().size(), QSize(30, 10));
  // The same question is answered twice: "Annulla" must leave the bytes alone, and only "OK" turns
  // the column into a null.
  u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Eliminare l'immagine associata?"));
  ASSERT_TRUE(u.clicca(elimina));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_EQ(campo(lavoro, ids[Immagine], "IMAGE").toByteArray(), verde);
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare l'immagine associata?"));
  ASSERT_TRUE(u.clicca(elimina));
  ASSERT_TRUE(u.attendiRisposte());
  EXPECT_TRUE(campo(lavoro, ids[Immagine], "IMAGE").isNull());
  const QByteArray logo = bmp(50, 25, Qt::red);
  // An UPDATE on an empty table changes nothing and reports no error, so the letterhead's row is
  // inserted if there is none.
  if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0) sql(QStringLiteral("INSERT INTO INTESTAZIONE (FIGURA) VALUES (?)"), {logo});
  else sql(QStringLiteral("UPDATE INTESTAZIONE SET FIGURA = ?"), {logo});
  // The picture was deleted just above, so the bytes found in IMAGE afterwards can only have come
  // from the letterhead's FIGURA through this tick.
  spunta(f.editoreIspettore(Immagine, QStringLiteral("AUTOLOGO")));
  EXPECT_TRUE(campo(lavoro, ids[Immagine], "AUTOLOGO").toBool());
  EXPECT_EQ(campo(lavoro, ids[Immagine], "IMAGE").toByteArray(), logo);
  EXPECT_FALSE(carica->isEnabled());
  EXPECT_FALSE(elimina->isEnabled());
  EXPECT_EQ(qobject_cast<QLabel*>(f.vista(ids[Immagine]))->pixmap().size(), QSize(50, 25));
  fotografia(f, QStringLiteral("ispettore-immagine-logo"));
  // Selected again, the buttons stay as the flag says.
  f.seleziona(f.PanelPAGINA);
  f.seleziona(f.vista(ids[Immagine]));
  EXPECT_FALSE(carica->isEnabled());
  chiudiSenzaSalvare(f);
  // Opening a model whose picture takes the logo: the letterhead's logo of today.
  sql(QStringLiteral("UPDATE ") + M + QStringLiteral(" SET AUTOLOGO = ? WHERE IDUNICO = ?"), {true, ids[Immagine]});
  const QByteArray nuovo = bmp(24, 12, Qt::yellow);
  sql(QStringLiteral("UPDATE INTESTAZIONE SET FIGURA = ?"), {nuovo});
  DesignParcellaForm g(0, M);
  ASSERT_TRUE(g.Apri());
  EXPECT_EQ(campo(g.tabellaLavoro(), ids[Immagine], "IMAGE").toByteArray(), nuovo);
  EXPECT_EQ(qobject_cast<QLabel*>(g.vista(ids[Immagine]))->pixmap().size(), QSize(24, 12));
  // Taking over the current logo while opening does not count as the user's change, so closing has
  // nothing to ask about.
  EXPECT_FALSE(g.lModificato);
  g.reject();
}

TEST_P(IspettoreDesigner, PulsantiDelleGriglieSoloConIDialoghi) {
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  f.show();
  const QString lavoro = f.tabellaLavoro();
  // The designer opens the grid dialogs of its own; without them the buttons do
  // nothing and stay off. Each kind's page is there once an element of it is selected.
  f.seleziona(f.vista(ids[GrigliaDati]));
  auto* colonne = f.findChild<QPushButton*>(QStringLiteral("ButtonGESTIONECOLONNE"));
  auto* avanzata = f.findChild<QPushButton*>(QStringLiteral("ButtonGESTIONEAVANZATA"));
  ASSERT_TRUE(colonne && avanzata);
  EXPECT_TRUE(colonne->isEnabled());
  EXPECT_TRUE(avanzata->isEnabled());
  f.seleziona(f.vista(ids[GrigliaManuale]));
  auto* datiManuali = f.findChild<QPushButton*>(QStringLiteral("ButtonGESTIONECOLONNEEDATI"));
  ASSERT_TRUE(datiManuali);
  EXPECT_TRUE(datiManuali->isEnabled());
  f.EseguiGridColonne = nullptr;
  f.EseguiGridDati = nullptr;
  f.EseguiDesignParcellaGestAdv = nullptr;
  // The buttons' state is worked out when an element is selected, so clearing the hooks shows only
  // after a new selection. The same goes for setting one again further down.
  f.seleziona(f.vista(ids[GrigliaDati]));
  EXPECT_FALSE(colonne->isEnabled());
  EXPECT_FALSE(avanzata->isEnabled());
  f.seleziona(f.vista(ids[GrigliaManuale]));
  EXPECT_FALSE(datiManuali->isEnabled());

  // The columns dialog gets the grid's table and column list; confirmed, the text is stored and the view rebuilt.
  QString tabellaVista, colonneViste;
  // Captured by reference, so one hook serves for both the cancelled and the confirmed run.
  bool conferma = false;
  f.EseguiGridColonne = [&](const QString& tabella, QString& testo) {
    tabellaVista = tabella;
    colonneViste = testo;
    // The text is rewritten even when the dialog is about to be cancelled. The designer must
    // therefore go by the returned value and drop the changed text, which the check after the
    // first click proves.
    testo = QStringLiteral("1\tDESCRIZIONE\tDescrizione\t150\t1\r\n2\t$DETTAGLI.ONORARI$\tOnorari\t80\t2\r\n");
    return conferma;
  };
  f.seleziona(f.vista(ids[GrigliaDati]));
  ASSERT_TRUE(colonne->isEnabled());
  const QString primaColonne = campo(lavoro, ids[GrigliaDati], "COLONNE").toString();
  colonne->click();  // "Annulla": nothing changes
  EXPECT_EQ(campo(lavoro, ids[GrigliaDati], "COLONNE").toString(), primaColonne);
  conferma = true;
  colonne->click();
  EXPECT_EQ(tabellaVista, QStringLiteral("DETTAGLI"));
  // On the second call the dialog again got the original columns, so nothing of the cancelled text
  // was kept.
  EXPECT_EQ(colonneViste, primaColonne);
  EXPECT_EQ(campo(lavoro, ids[GrigliaDati], "COLONNE").toString(),
            QStringLiteral("1\tDESCRIZIONE\tDescrizione\t150\t1\r\n2\t$DETTAGLI.ONORARI$\tOnorari\t80\t2\r\n"));
  // The rebuilt view has to become the current control as well, or the selection would still point
  // to the one it replaced.
  EXPECT_EQ(f.oControlloCorrente, f.vista(ids[GrigliaDati]));
  EXPECT_EQ(f.vista(ids[GrigliaDati])->geometry(), QRect(20, 300, 320, 120));
  // The new view is the mover's: a Ctrl-drag moves it.
  QWidget* nuova = f.vista(ids[GrigliaDati]);
  evento(f, nuova, QEvent::MouseButtonPress, {30, 310}, Qt::ControlModifier);
  // Five moves of one pixel take the pointer from 30 to 35, so LEFT goes from 20 to 25.
  for (int i = 1; i <= 5; ++i) evento(f, nuova, QEvent::MouseMove, {30 + i, 310}, Qt::ControlModifier);
  evento(f, nuova, QEvent::MouseButtonRelease, {35, 310}, Qt::ControlModifier);
  EXPECT_EQ(campo(lavoro, ids[GrigliaDati], "LEFT").toInt(), 25);
  // Takes the move back: the geometry expected after the advanced placement has its left at 20
  // again.
  f.AnnullaSpostamento();
  fotografia(f, QStringLiteral("ispettore-tabella-dettagli-colonne"));

  // The manual grid's dialog: the three texts and the view's width.
  int larghezza = 0;
  f.EseguiGridDati = [&](QString& c, QString& r, QString& a, int nWidth) {
    larghezza = nWidth;
    EXPECT_EQ(c, QStringLiteral("1\t150\t0\r\n2\t150\t1\r\n"));
    c = QStringLiteral("1\t100\t1\r\n2\t200\t0\r\n");
    // The second row holds only blanks. It has to be stored as it is, since trimming the text
    // would lose the row.
    r = QStringLiteral("A\tB\r\n \t \r\n");
    a = QStringLiteral("S\tD\r\nA\tA\r\n");
    return true;
  };
  f.seleziona(f.vista(ids[GrigliaManuale]));
  datiManuali->click();
  EXPECT_EQ(larghezza, 300);
  EXPECT_EQ(campo(lavoro, ids[GrigliaManuale], "COLONNE").toString(), QStringLiteral("1\t100\t1\r\n2\t200\t0\r\n"));
  EXPECT_EQ(campo(lavoro, ids[GrigliaManuale], "RIGHE").toString(), QStringLiteral("A\tB\r\n \t \r\n"));
  EXPECT_EQ(campo(lavoro, ids[GrigliaManuale], "ALLINEAMENTI").toString(), QStringLiteral("S\tD\r\nA\tA\r\n"));

  // The advanced placement works on the designer's current row; the view follows.
  f.EseguiDesignParcellaGestAdv = [](DesignParcellaForm& d) {
    // Writes to the row only and leaves the view alone, so the new position checked below must
    // come from the designer reading the row again once the hook returns.
    d.scriviCampiElemento(d.idCorrente(), {{QStringLiteral("TOP"), 333}, {QStringLiteral("HEIGHT"), 99}, {QStringLiteral("TOPFIRST"), 40}});
  };
  f.seleziona(f.vista(ids[GrigliaDati]));
  avanzata->click();
  EXPECT_EQ(campo(lavoro, ids[GrigliaDati], "TOPFIRST").toInt(), 40);
  EXPECT_EQ(f.vista(ids[GrigliaDati])->geometry(), QRect(20, 333, 320, 99));
  // The inspector's editor has to follow too, or it would go on showing the old top of 300.
  EXPECT_EQ(f.SpinTOP->value(), 333);
  chiudiSenzaSalvare(f);
}

// Leaves the hook as the designer sets it, so the button opens the real dialog, and a new top of
// 280 in place of 300 goes all the way to the row and the view.
TEST_P(IspettoreDesigner, GestioneAvanzataConIlSuoDialogo) {
  // The designer's own placement dialog: a changed top, confirmed, goes into the
  // working copy and moves the view.
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  f.show();
  const QString lavoro = f.tabellaLavoro();
  f.seleziona(f.vista(ids[GrigliaDati]));
  // Set up before the click for the same reason as with the caption editor: the dialog is modal.
  // The value counts only once it is confirmed, so the handler presses the button after setting
  // it.
  testsupport::quandoAperto([](QDialog* d) {
    auto* g = qobject_cast<DesignParcellaGestAdvForm*>(d);
    ASSERT_TRUE(g);
    g->editor(QStringLiteral("TOP"))->setValue(280);
    g->ButtonCONFERMA->click();
  });
  f.findChild<QPushButton*>(QStringLiteral("ButtonGESTIONEAVANZATA"))->click();
  EXPECT_EQ(campo(lavoro, ids[GrigliaDati], "TOP").toInt(), 280);
  EXPECT_EQ(f.vista(ids[GrigliaDati])->y(), 280);
  chiudiSenzaSalvare(f);
}

// Tests written with TEST_P run only when their suite is instantiated with parameters, which makes
// this line necessary for all the tests above.
QUORLEN_SU_OGNI_MOTORE(IspettoreDesigner);

}  // namespace
