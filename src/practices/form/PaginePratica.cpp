// The pages of the practice form, built in code: editors, grids and trees named as
// the routines and the tests find them. Nothing is bound here: Inizializza binds
// every editor and grid at its end, when the tables are open and ranged.

#include "practices/economia/EconomiaPratica.h"
#include "practices/economia/ImposteLocazione.h"
#include "practices/economia/PaginaPerizia.h"
#include "shared/griglie/ModelloAlbero.h"
#include "practices/form/OrganigrammaPratica.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Ricerche.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/Griglie.h"
#include "shared/griglie/VistaGriglia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace practices {

// Makes the widgets of the pages and enters them in the form's lists. Each helper creates one
// widget, gives it the object name by which it is looked up, records in the form which table and
// field it belongs to, and adds it to a layout. The page methods are built from these helpers and
// put their page into the form's tab widget. An instance lives only while the pages are being
// built, so a function object that stays in a widget or column must capture the form and never
// this builder.
class CostruttorePagine {
 public:
  explicit CostruttorePagine(TPraticaForm& f) : f_(f) {}

  // Lets fields widen with the page, except those whose size policy is fixed.
  QFormLayout* modulo(QWidget* w) {
    auto* l = new QFormLayout(w);
    l->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return l;
  }
  // The binding keeps a pointer to the table, so `t` has to be a table that lives as long as the
  // form, not a temporary. The default name is "Edit" plus the field, for instance
  // EditCOMUNEIMMOBILE. A field shown by several editors needs an explicit name for each, as
  // DESCRIZIONE does on the three detail pages of the iter.
  template <class W>
  W* editor(QFormLayout* l, const QString& etichetta, db::Table& t, const QString& campo, const QString& nome = {}) {
    auto* w = new W;
    w->setObjectName(nome.isEmpty() ? QStringLiteral("Edit") + campo : nome);
    f_.legami_.append({w, &t, campo});
    l->addRow(etichetta, w);
    return w;
  }
  // A text of the record; a date field gets the program's date editor.
  QLineEdit* testo(QFormLayout* l, const QString& etichetta, db::Table& t, const QString& campo) {
    // Both branches return a line edit, so callers can make it read-only or rename it without
    // knowing which kind they got.
    if (campoData(t, campo)) return editor<shared::EditorData>(l, etichetta, t, campo);
    return editor<QLineEdit>(l, etichetta, t, campo);
  }
  // Asks the database session for the table's definition and not the table object, which need not
  // be open while the pages are built. With no main form, a closed session, or an unknown table or
  // field the answer is false, and the caller falls back on a plain text editor. The session must
  // therefore be open beforehand for date fields to get their own editor.
  static bool campoData(const db::Table& t, const QString& campo) {
    shared::DatiMainForm* m = shared::MainForm();
    QString tabella = t.objectName();
    // The session knows the table without the prefix of the form's member: "TablePRATICHE" is
    // looked up as "PRATICHE".
    if (tabella.startsWith(QLatin1String("Table"))) tabella = tabella.mid(5);
    db::TableDef d;
    if (!m || !m->SessionDATA.isOpen() || !m->SessionDATA.describeTable(tabella, &d)) return false;
    const db::FieldDef* f = d.field(campo);
    // Two type codes count as dates here; any other gets a plain text editor.
    return f && (f->type == u'D' || f->type == u'@');
  }
  // The height is capped so that a memo does not push the other rows of the form off the page.
  QPlainTextEdit* memo(QFormLayout* l, const QString& etichetta, db::Table& t, const QString& campo) {
    auto* m = editor<QPlainTextEdit>(l, etichetta, t, campo, QStringLiteral("Memo") + campo);
    m->setMaximumHeight(70);
    m->setTabChangesFocus(true);  // Return breaks a line, Tab goes on to the next field
    return m;
  }
  // The caption belongs to the check box itself, so the label column of the row stays empty.
  QCheckBox* casella(QFormLayout* l, const QString& etichetta, db::Table& t, const QString& campo) {
    auto* c = new QCheckBox(etichetta);
    c->setObjectName(QStringLiteral("CheckBox") + campo);
    f_.legami_.append({c, &t, campo});
    l->addRow(QString(), c);
    return c;
  }
  // The registration office: name and code read-only, chosen from the offices table
  // ("...") or cleared ("X"); `suffisso` tells the succession page's buttons apart.
  void ufficioEntrate(QFormLayout* l, db::Table& t, const QString& suffisso) {
    // Two bound fields and two buttons share one form row, which the editor helper cannot produce,
    // so names and bindings are entered by hand. With the suffix "_SUC" the name field becomes
    // EditUFFICIO_SUC; with an empty suffix it is plain EditUFFICIO. The suffix changes object
    // names only: on either page the fields are UFFICIO and CODICEUFFICIO of the table passed in.
    auto* riga = new QWidget;
    auto* h = new QHBoxLayout(riga);
    h->setContentsMargins(0, 0, 0, 0);
    auto* nome = new QLineEdit;
    nome->setObjectName(QStringLiteral("EditUFFICIO") + suffisso);
    nome->setReadOnly(true);
    f_.legami_.append({nome, &t, QStringLiteral("UFFICIO")});
    auto* codice = new QLineEdit;
    codice->setObjectName(QStringLiteral("EditCODICEUFFICIO") + suffisso);
    codice->setReadOnly(true);
    codice->setMaximumWidth(90);
    f_.legami_.append({codice, &t, QStringLiteral("CODICEUFFICIO")});
    auto* scegli = new QToolButton;
    scegli->setObjectName(QStringLiteral("ButtonEditUFFICIO") + suffisso);
    scegli->setText(QStringLiteral("..."));
    scegli->setToolTip(QStringLiteral("Scegli l'ufficio dalla tabella degli uffici"));
    auto* azzera = new QToolButton;
    azzera->setObjectName(QStringLiteral("ButtonAzzeraUFFICIO") + suffisso);
    azzera->setText(QStringLiteral("X"));
    azzera->setToolTip(QStringLiteral("Azzera l'ufficio ed il relativo codice"));
    h->addWidget(nome, 1);
    h->addWidget(new QLabel(QStringLiteral("Codice:")));
    h->addWidget(codice);
    h->addWidget(scegli);
    h->addWidget(azzera);
    l->addRow(QStringLiteral("Agenzia delle entrate"), riga);
  }
  // With `modificabile` false the user can pick only from the list, so the list must hold the
  // values wanted; with true, other text may be typed.
  QComboBox* combo(QFormLayout* l, const QString& etichetta, db::Table& t, const QString& campo, bool modificabile) {
    auto* c = editor<QComboBox>(l, etichetta, t, campo, QStringLiteral("ComboBox") + campo);
    c->setEditable(modificabile);
    return c;
  }
  // Creates a grid and registers it with the form under its name, together with its table and
  // columns. No model is attached here: the definition waits in the form's list. The columns are
  // taken by value, so later changes to the caller's list have no effect on the grid.
  shared::VistaGriglia* griglia(const QString& nome, db::Table& t, QList<shared::ColonnaGriglia> colonne) {
    auto* g = new shared::VistaGriglia;
    g->setObjectName(nome);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells are read-only unless the caller sets other triggers on the returned grid, as the
    // properties and valuation pages do.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f_.griglie_.insert(nome, g);
    // The form sees the grid's events before the grid does, so its event filter must let through
    // whatever it does not handle.
    g->installEventFilter(&f_);
    f_.definizioniGriglie_.append({g, &t, std::move(colonne)});
    f_.vistaInAggiornamento_.append(g);
    return g;
  }
  // Unlike a grid, a tree is not entered in the form's list of definitions, so no table or columns
  // are recorded for it. Callers store the returned pointer in the form.
  QTreeView* albero(const QString& nome) {
    auto* a = new QTreeView;
    a->setObjectName(nome);
    a->setSelectionMode(QAbstractItemView::ExtendedSelection);
    a->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row and apply its height to the rest, which is quicker for long
    // trees. It holds only while no row needs a different height.
    a->setUniformRowHeights(true);
    a->installEventFilter(&f_);
    f_.vistaInAggiornamento_.append(a);
    return a;
  }
  // Tabs are appended, so the order in which pages are created is their order on screen. The
  // form's tab widget has to exist before the first call.
  QWidget* pagina(const QString& nome, const QString& titolo) {
    auto* w = new QWidget;
    w->setObjectName(nome);
    f_.pagine_->addTab(w, titolo);
    return w;
  }
  // The bookings' kind as its description ("Anticipazione cont." once posted).
  static shared::ColonnaGriglia tipoSpesa() {
    // Shared by the two bookings grids, so the kind reads the same on the iter page and in the
    // economic analysis. The field stays TIPODSP; only the shown text comes from the function.
    shared::ColonnaGriglia c = col("TIPODSP", "Tipo");
    c.testo = TestoTipoSpesaGriglia;
    return c;
  }
  // Field names are plain ASCII and read as Latin-1, whereas titles go through UTF-8 because some
  // carry accents, such as "Quantità".
  static shared::ColonnaGriglia col(const char* campo, const char* titolo, bool visibile = true, int tag = 0) {
    shared::ColonnaGriglia c;
    c.campo = QLatin1String(campo);
    c.titolo = QString::fromUtf8(titolo);
    c.visibile = visibile;
    c.tag = tag;
    return c;
  }

  void datiGenerali();
  void immobili();
  std::function<bool(int, const QVariant&)> scriviImmobile(const QString& campo);
  void praticheEdilizie();
  void datiContratto();
  void successione();
  void perizia();
  void iter();
  void documenti();
  void repertorio();
  void contatti();
  void analisiEconomica();

 private:
  TPraticaForm& f_;
};

// The practice's own fields stand on the left; on the right a vertical splitter holds the
// organisation chart above the parties. The left side and the chart belong to the practice row,
// the parties' grid and its editors to TablePARTI.
void CostruttorePagine::datiGenerali() {
  QWidget* p = pagina(QStringLiteral("TabSheetDATIGENERALI"), QStringLiteral("Dati generali "));
  auto* v = new QHBoxLayout(p);
  auto* sinistra = new QWidget;
  QFormLayout* l = modulo(sinistra);
  db::Table& t = f_.TablePRATICHE;
  testo(l, QStringLiteral("Descrizione breve"), t, QStringLiteral("DESCRIZIONEBREVE"));
  testo(l, QStringLiteral("Data apertura"), t, QStringLiteral("DATAAPERTURA"));
  testo(l, QStringLiteral("Data chiusura"), t, QStringLiteral("DATACHIUSURA"));
  testo(l, QStringLiteral("N. archivio"), t, QStringLiteral("ARCHIVIOPRATICA"));
  testo(l, QStringLiteral("N. archivio storico"), t, QStringLiteral("ARCHIVIOSTORICO"));
  testo(l, QStringLiteral("N. archivio disegni"), t, QStringLiteral("ARCHIVIODISEGNI"));
  combo(l, QStringLiteral("Stato"), t, QStringLiteral("STATO"), false)->setProperty("valoriFissi", true);
  // The form keeps this pointer, so it can reach the list directly and not by object name.
  f_.comboSottostato_ = combo(l, QStringLiteral("Sottostato"), t, QStringLiteral("SOTTOSTATO"), false);
  combo(l, QStringLiteral("Priorità"), t, QStringLiteral("PRIORITA"), false);
  combo(l, QStringLiteral("A firma di"), t, QStringLiteral("CURATADA"), false);
  // Built without the editor helper and not entered among the bindings: no field of the practice
  // row is tied to this edit, so whatever it shows has to be set on it explicitly.
  auto* ufficio = new QLineEdit;
  ufficio->setObjectName(QStringLiteral("ButtonEditUFFICIOTECNICO"));
  ufficio->setReadOnly(true);
  l->addRow(QStringLiteral("Ufficio tecnico"), ufficio);
  memo(l, QStringLiteral("Oggetto della pratica"), t, QStringLiteral("DESCRIZIONEESTESA"));
  memo(l, QStringLiteral("Note"), t, QStringLiteral("NOTE"));
  v->addWidget(sinistra, 1, Qt::AlignTop);

  auto* destra = new QSplitter(Qt::Vertical);
  auto* organigramma = new QGroupBox(QStringLiteral("Organigramma"));
  organigramma->setObjectName(QStringLiteral("GroupBoxORGANIGRAMMA"));
  QFormLayout* o = modulo(organigramma);
  // Each pair holds the field of the practice row and its label. The first string must match the
  // field name exactly: EditRuoloOrganigramma reads and writes that field and builds the object
  // name from it, so GEOLOGO gives ButtonEditGEOLOGO.
  static const char* const kRuoli[][2] = {
      {"PROGETTISTAARCHITETTONICO", "Progettista architettonico"}, {"PROGETTISTASTRUTTURALE", "Progettista strutturale"},
      {"PROGETTISTAIMPIANTI", "Progettista impianti"}, {"DLARCHITETTONICO", "D.L. architettonico"},
      {"DLSTRUTTURALE", "D.L. strutturale"}, {"DLIMPIANTI", "D.L. impianti"},
      {"COORDINATORE494PROG", "Coord. sicurezza progettazione"}, {"COORDINATORE494ESEC", "Coord. sicurezza esecuzione"},
      {"RESPONSABILELAVORI", "Responsabile lavori"}, {"DIRETTORECANTIERE", "Direttore cantiere"},
      {"DIRETTORETECNICO", "Direttore tecnico"}, {"MEDICOCOMPETENTE", "Medico competente"},
      {"COLLAUDATORE", "Collaudatore"}, {"ASSISTENTECANTIERE", "Assistente cantiere"}, {"GEOLOGO", "Geologo"},
      {"RAPPRESENTANTELAVORATORI", "Rappresentante lavoratori"}, {"CERTIFICATOREENERGETICO", "Certificatore energetico"}};
  // The roles show names, not the codes they hold: no field binding, the edits follow the row.
  for (const auto& r : kRuoli) o->addRow(QString::fromUtf8(r[1]), EditRuoloOrganigramma(f_, QLatin1String(r[0])));
  // The firm's text may also be typed freely: the memo stays bound beside its buttons.
  auto* impresa = new QPlainTextEdit;
  // Made by hand and not with the memo helper, because that helper would add the memo to the form
  // layout as a row of its own, while here it has to share a row with its buttons.
  impresa->setObjectName(QStringLiteral("MemoIMPRESA"));
  impresa->setMaximumHeight(70);
  impresa->setTabChangesFocus(true);
  f_.legami_.append({impresa, &t, QStringLiteral("IMPRESA")});
  o->addRow(QStringLiteral("Impresa"), RigaImpresaOrganigramma(f_, impresa));
  // Remains bound, so it shows the stored text, but typing is blocked; the button below it is the
  // visible way to the additional firms.
  memo(o, QStringLiteral("Imprese aggiuntive"), t, QStringLiteral("IMPRESEAGGIUNTIVE"))->setReadOnly(true);
  auto* imprese = new QPushButton(QStringLiteral("Imprese aggiuntive ..."));
  imprese->setObjectName(QStringLiteral("ButtonIMPRESEAGGIUNTIVE"));
  o->addRow(QString(), imprese);
  memo(o, QStringLiteral("A.S.L."), t, QStringLiteral("ASL"));
  auto* asl = new QPushButton(QStringLiteral("A.S.L. ..."));
  asl->setObjectName(QStringLiteral("ButtonASL"));
  o->addRow(QString(), asl);
  destra->addWidget(organigramma);

  auto* parti = new QWidget;
  auto* lp = new QVBoxLayout(parti);
  QList<shared::ColonnaGriglia> c;
  shared::ColonnaGriglia soggetto = col("IDSOGGETTO", "Soggetto");
  // Copied into a local pointer because the column's function outlives this builder. Capturing
  // `this` to reach f_ would leave it with a dangling pointer once costruisciPagine returns.
  TPraticaForm* form = &f_;
  // The grid shows a name while the field holds a code, which is looked up again each time the
  // cell's text is asked for. A value that does not convert to a number is looked up as code 0.
  soggetto.testo = [form](const shared::RigaGriglia& r) {
    return shared::NomeSoggetto(&form->TableSOGGETTI, r.valore(QStringLiteral("IDSOGGETTO")).toLongLong());
  };
  c << soggetto << col("QUALITA", "Qualità") << col("GRADOPARENTELA", "Grado di parentela")
    << col("PERCPOSSESSO", "% Poss.") << col("FIRMATARIO", "Firmatario");
  lp->addWidget(griglia(QStringLiteral("GridPARTI"), f_.TablePARTI, c), 1);
  auto* dettaglio = new QWidget;
  QFormLayout* d = modulo(dettaglio);
  // These editors and the grid above share TablePARTI, so they show and change the party that is
  // current in that table.
  f_.comboQualita_ = combo(d, QStringLiteral("Qualità"), f_.TablePARTI, QStringLiteral("QUALITA"), true);
  // The list only suggests the usual degrees: the combo is editable, so a stored or typed value
  // outside it can still be shown.
  auto* grado = combo(d, QStringLiteral("Grado di parentela"), f_.TablePARTI, QStringLiteral("GRADOPARENTELA"), true);
  grado->addItems({QStringLiteral("CONIUGE"), QStringLiteral("FIGLIO"), QStringLiteral("NIPOTE IN LINEA RETTA"),
                   QStringLiteral("PRONIPOTE IN LINEA RETTA"), QStringLiteral("ABNIPOTE IN LINEA RETTA"),
                   QStringLiteral("GENITORE"), QStringLiteral("ASCENDENTE MATERNO"), QStringLiteral("ASCENDENTE PATERNO"),
                   QStringLiteral("FRATELLO GERMANO"), QStringLiteral("FRATELLO UNILATERALE"),
                   QStringLiteral("NIPOTE LINEA COLLATERALE"), QStringLiteral("PRONIPOTE LINEA COLLATER."),
                   QStringLiteral("ABNIPOTE LINEA COLLATERALE"), QStringLiteral("PARENTE FINO AL IV GRADO"),
                   QStringLiteral("AFFINE IN LINEA RETTA"), QStringLiteral("AFFINE FINO AL III GRADO"),
                   QStringLiteral("ALTRO SOGGETTO")});
  casella(d, QStringLiteral("Firmatario"), f_.TablePARTI, QStringLiteral("FIRMATARIO"));
  lp->addWidget(dettaglio);
  destra->addWidget(parti);
  // Gives the right side two thirds of the width and the left one third, as its stretch is 1.
  v->addWidget(destra, 2);
}

// A typed cell of the properties' grid into its field, read by the field's type; a
// text that is no number is refused with its message and the old value kept.
std::function<bool(int, const QVariant&)> CostruttorePagine::scriviImmobile(const QString& campo) {
  // The builder is gone once the pages stand: the form is what the writer keeps.
  TPraticaForm* f = &f_;
  // The field name is copied into the closure, so each column gets its own writer. The grid passes
  // the row's position and the typed value; true means the value was posted, false that it was
  // not.
  return [f, campo](int riga, const QVariant& v) {
    db::Table& t = f->TableIMMOBILI;
    // The right to modify is checked at each write and not when the column is built, so a change
    // of rights takes effect at once. The refusal shows no message.
    if (t.isReadOnly() || !f->diritti().modifica) return false;
    const QChar tipo = t.fieldType(campo);
    QString errore;
    // The grid's number editor hands over a number already read: as text, a large one
    // would read "2e+09" and be refused.
    const bool numero = v.typeId() == QMetaType::Double && (tipo == u'$' || tipo == u'#' || tipo == u'N');
    // The conversion comes before the table is moved or put in edit, so a refused text leaves both
    // the current row and its values as they were.
    const QVariant valore = numero ? v : shared::ValoreDaTesto(tipo, v.toString(), &errore);
    if (!errore.isEmpty()) {
      shared::MostraMessaggio(QStringLiteral("Il valore digitato non è valido: ") + errore);
      return false;
    }
    // The write always goes to the table's current row, hence the move to the edited row first. If
    // the move or the edit is refused, nothing has been set yet and there is nothing to undo.
    if (!t.moveTo(riga) || !t.edit()) return false;
    t.setValue(campo, valore);
    if (t.post(&errore)) return true;
    // Leaves the edit state after a failed post; otherwise the refused value would stay pending in
    // the row and could go out with a later post.
    t.cancel();
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare il dato dell'immobile"), errore);
    return false;
  };
}

// The location fields above belong to the practice row, the two inner tabs to tables of their own:
// the cadastral rows to TableIMMOBILI, the earlier planning history to TablePREGRESSO. Only the
// cadastral grid can be edited in its cells.
void CostruttorePagine::immobili() {
  QWidget* p = pagina(QStringLiteral("TabSheetIMMOBILI"), QStringLiteral("Immobili "));
  auto* v = new QVBoxLayout(p);
  auto* ubicazione = new QWidget;
  QFormLayout* l = modulo(ubicazione);
  db::Table& t = f_.TablePRATICHE;
  testo(l, QStringLiteral("Comune"), t, QStringLiteral("COMUNEIMMOBILE"));
  testo(l, QStringLiteral("Provincia"), t, QStringLiteral("PROVINCIAIMMOBILE"));
  testo(l, QStringLiteral("C.A.P."), t, QStringLiteral("CAPIMMOBILE"));
  testo(l, QStringLiteral("Frazione"), t, QStringLiteral("FRAZIONEIMMOBILE"));
  testo(l, QStringLiteral("Indirizzo"), t, QStringLiteral("INDIRIZZOIMMOBILE"));
  memo(l, QStringLiteral("Precedenti proprietari"), t, QStringLiteral("PRECEDENTIPROPRIETARI"));
  v->addWidget(ubicazione);
  f_.pagineImmobili_ = new QTabWidget;
  f_.pagineImmobili_->setObjectName(QStringLiteral("PageControlIMMOBILI"));
  QList<shared::ColonnaGriglia> c;
  c << col("COMUNE", "Comune") << col("CATASTO", "Catasto") << col("SEZIONE", "Sez.") << col("FOGLIO", "Foglio")
    << col("MAPPALE", "Mappale") << col("SUB", "Sub.") << col("GRAFFATITESTO", "Graffati") << col("CATEGORIA", "Cat.")
    << col("CLASSE", "Classe") << col("RENDITA", "R.C. / R.D.") << col("DIRITTO", "Diritto") << col("DIVENDO", "Quota")
    << col("DIVORE", "/") << col("VALORE", "Valore");
  auto* catastali = new QWidget;
  // This container's name is carried in a property and not as its object name, so a lookup by
  // object name will not find it.
  catastali->setProperty("pagina", QStringLiteral("TabSheetDATICATASTALI"));
  auto* cv = new QVBoxLayout(catastali);
  cv->setContentsMargins(0, 0, 0, 0);
  // The cadastral data are typed in their cells, as in the valuation's grid of the same
  // rows; the grouped parcels keep their own editor.
  for (shared::ColonnaGriglia& colonna : c)
    if (colonna.campo != QLatin1String("GRAFFATITESTO")) colonna.scrivi = scriviImmobile(colonna.campo);
  // Every column must have its writer before this call, because the grid's definition receives a
  // copy of the list.
  shared::VistaGriglia* righe = griglia(QStringLiteral("GridIMMOBILI"), f_.TableIMMOBILI, c);
  // "Copia" there copies the properties' descriptions (the practice's clipboard commands).
  righe->setProperty(shared::ProprietaCopiaDellaPagina, true);
  // Turns back on the editing that the grid helper switches off. Without these triggers a double
  // click or the edit key would open no cell editor and the writers set above would not be
  // reached.
  righe->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                         QAbstractItemView::EditKeyPressed);
  cv->addWidget(righe, 1);
  auto* graffati = new QPushButton(QStringLiteral("Particelle graffate ..."));
  graffati->setObjectName(QStringLiteral("ButtonEditGRAFFATI"));
  // The stretch after the button keeps it at its natural width on the left.
  auto* gr = new QHBoxLayout;
  gr->addWidget(graffati);
  gr->addStretch();
  cv->addLayout(gr);
  f_.pagineImmobili_->addTab(catastali, QStringLiteral("Dati catastali "));
  QList<shared::ColonnaGriglia> pr;
  pr << col("TIPOPRATICAEDILIZIA", "Tipo pratica") << col("NUMEROPRATICAEDILIZIA", "Numero")
     << col("DATAPRATICAEDILIZIA", "Data") << col("NUMERODOCAUTORIZZATIVO", "N. autorizzazione")
     << col("DATADOCAUTORIZZATIVO", "Data autorizzazione");
  // The grid itself serves as the tab's page, with no container around it, since nothing else
  // stands beside it.
  f_.pagineImmobili_->addTab(griglia(QStringLiteral("GridPREGRESSO"), f_.TablePREGRESSO, pr),
                             QStringLiteral("Situazione urbanistica pregressa "));
  v->addWidget(f_.pagineImmobili_, 1);
}

// The building applications fill the upper grid; below it the interventions and the works stand
// side by side, each on its own table. The two rows of grids have equal stretch and share the
// height left over by the buttons and texts.
void CostruttorePagine::praticheEdilizie() {
  QWidget* p = pagina(QStringLiteral("TabSheetPRATICHEEDILIZIE"), QStringLiteral("Pratiche edilizie "));
  auto* v = new QVBoxLayout(p);
  QList<shared::ColonnaGriglia> c;
  c << col("DESCRIZIONE", "Descrizione") << col("TIPOPRATICAEDILIZIA", "Tipo pratica")
    << col("NUMEROPRATICAEDILIZIA", "Numero") << col("DATAPRATICAEDILIZIA", "Data") << col("DIA", "D.I.A.");
  v->addWidget(griglia(QStringLiteral("GridPRATICHEEDILIZIE"), f_.TablePRATICHEEDILIZIE, c), 1);
  auto* riga = new QHBoxLayout;
  QList<shared::ColonnaGriglia> i;
  i << col("SELEZIONATO", "Scelto") << col("DESCRIZIONE", "Interventi");
  riga->addWidget(griglia(QStringLiteral("GridINTERVENTIDIA"), f_.TableINTERVENTIDIA, i));
  QList<shared::ColonnaGriglia> o;
  o << col("STRUTTURALE", "Opera strutturale") << col("DESCRIZIONE", "Descrizione") << col("TIPO", "Tipo");
  riga->addWidget(griglia(QStringLiteral("GridOPERE"), f_.TableOPERE, o));
  v->addLayout(riga, 1);
  auto* pulsanti = new QHBoxLayout;
  // Both buttons are made by the same loop, which picks the caption by comparing the name. A third
  // name added to the list would get the caption "Interventi ..." unless the condition is extended
  // too.
  for (const char* n : {"ButtonINTERVENTIDIA", "ButtonVINCOLI"}) {
    auto* b = new QPushButton(QLatin1String(n) == QLatin1String("ButtonVINCOLI") ? QStringLiteral("Vincoli ...")
                                                                                  : QStringLiteral("Interventi ..."));
    b->setObjectName(QLatin1String(n));
    pulsanti->addWidget(b);
  }
  pulsanti->addStretch();
  v->addLayout(pulsanti);
  auto* vincoli = new QWidget;
  QFormLayout* vl = modulo(vincoli);
  // Not tied to any field, unlike the constraints' memo below it, which is bound to VINCOLI of the
  // practice row.
  auto* lavori = new QPlainTextEdit;
  lavori->setObjectName(QStringLiteral("MemoINTERVENTIDIA"));
  lavori->setMaximumHeight(60);
  vl->addRow(QStringLiteral("Interventi"), lavori);
  memo(vl, QStringLiteral("Vincoli"), f_.TablePRATICHE, QStringLiteral("VINCOLI"))->setReadOnly(true);
  v->addWidget(vincoli);
}

// All the fields of this page belong to the rental row in TableAFFITTI and not to the practice
// row, so they have nothing to show where a practice has no such row.
void CostruttorePagine::datiContratto() {
  QWidget* p = pagina(QStringLiteral("TabSheetDATICONTRATTO"), QStringLiteral("Dati del contratto "));
  QFormLayout* l = modulo(p);
  db::Table& t = f_.TableAFFITTI;
  // The empty suffix leaves the office widgets with their plain names; the succession page has to
  // use another one.
  ufficioEntrate(l, t, QString());
  testo(l, QStringLiteral("Data stipula"), t, QStringLiteral("DATASTIPULA"));
  testo(l, QStringLiteral("Natura dell'atto"), t, QStringLiteral("NATURAATTO"));
  // The combo is not editable, so these five texts are the ones a user can choose. They are also
  // the values of the bound field: changing their wording would leave stored rows with a text that
  // is no longer in the list.
  combo(l, QStringLiteral("Tipo immobile"), t, QStringLiteral("TIPOCONTRATTO"), false)
      ->addItems({QStringLiteral("ABITATIVO"), QStringLiteral("STRUMENTALI PASSIVI I.V.A."),
                  QStringLiteral("STRUMENTALI NON PASSIVI I.V.A."), QStringLiteral("FONDI RUSTICI"),
                  QStringLiteral("ALTRI IMMOBILI")});
  // The rate is shown but cannot be typed over. Being read-only concerns the user alone: the bound
  // field can still be changed by code.
  testo(l, QStringLiteral("Aliquota (%)"), t, QStringLiteral("ALIQUOTAREGISTRO"))->setReadOnly(true);
  // The types come from a function and not from a list written here, so this page offers whatever
  // that function returns.
  combo(l, QStringLiteral("Tipologia contratto"), t, QStringLiteral("TIPOLOGIACONTRATTO"), false)
      ->addItems(TipologieContratto());
  testo(l, QStringLiteral("Durata del contratto, anni"), t, QStringLiteral("DURATAANNI"));
  testo(l, QStringLiteral("Dal"), t, QStringLiteral("DALGIORNO"));
  testo(l, QStringLiteral("Al"), t, QStringLiteral("ALGIORNO"));
  testo(l, QStringLiteral("Importo canone annuale"), t, QStringLiteral("CANONEANNUALE"));
  testo(l, QStringLiteral("Agevolazione (%)"), t, QStringLiteral("AGEVOLAZIONEIMPOSTA"));
  casella(l, QStringLiteral("Soggetto ad I.V.A."), t, QStringLiteral("SOGGETTOIVA"));
  // The box holds only the yes or no in APPLICAIMPTS; the amount per copy and the number of copies
  // are separate fields below it.
  casella(l, QStringLiteral("Diritti per copie rilasciate:"), t, QStringLiteral("APPLICAIMPTS"));
  testo(l, QStringLiteral("Diritto per copia"), t, QStringLiteral("IMPTS"));
  testo(l, QStringLiteral("Numero copie"), t, QStringLiteral("NUMCOPIE"));
  // An ordinary button despite the "Label" in its name. Nothing is connected to it here; the
  // object name is the handle by which it can be found, so renaming it would break such a lookup.
  auto* calcola = new QPushButton(QStringLiteral("Calcola imposte"));
  calcola->setObjectName(QStringLiteral("LabelCALCOLA"));
  l->addRow(QString(), calcola);
  // The F23's bank, filled from the archive of banks.
  auto* banche = new QPushButton(QStringLiteral("Preleva dati da archivio banche"));
  banche->setObjectName(QStringLiteral("LabelArchivioBanche"));
  // Drawn without a frame, so it looks like a link among the fields while still behaving as a
  // button.
  banche->setFlat(true);
  l->addRow(QString(), banche);
  testo(l, QStringLiteral("Banca (F23)"), t, QStringLiteral("DELEGAF23"));
  testo(l, QStringLiteral("Agenzia"), t, QStringLiteral("AGENZIAF23"));
  // The suffix in the field name keeps this editor, EditPROVINCIAF23, apart from the province of
  // the property on another page.
  testo(l, QStringLiteral("Provincia"), t, QStringLiteral("PROVINCIAF23"));
  testo(l, QStringLiteral("Codice azienda"), t, QStringLiteral("AZIENDA"));
  testo(l, QStringLiteral("CAB"), t, QStringLiteral("AZIENDACAB"));
  testo(l, QStringLiteral("Concessionario"), t, QStringLiteral("CONCESSIONARIOF23"));
}

// The page works on TableSUCCESSIONI throughout. General data come first and the will has its own
// group box, whose fields are columns of the same row and not of a separate table.
void CostruttorePagine::successione() {
  QWidget* p = pagina(QStringLiteral("TabSheetSUCCESSIONE"), QStringLiteral("Dati generali della successione "));
  auto* v = new QVBoxLayout(p);
  auto* dati = new QWidget;
  QFormLayout* l = modulo(dati);
  db::Table& t = f_.TableSUCCESSIONI;
  // This page and the contract page sit in the same form, so equal object names would make a
  // search by name return just one of the two sets. The suffix prevents that.
  ufficioEntrate(l, t, QStringLiteral("_SUC"));
  testo(l, QStringLiteral("Luogo del decesso"), t, QStringLiteral("LDIMOR"));
  testo(l, QStringLiteral("Data del decesso"), t, QStringLiteral("DDIMOR"));
  testo(l, QStringLiteral("Data di presentazione"), t, QStringLiteral("DDIPRES"));
  v->addWidget(dati);
  auto* testamento = new QGroupBox(QStringLiteral("Testamento"));
  testamento->setObjectName(QStringLiteral("PanelTESTAMENTO"));
  QFormLayout* tl = modulo(testamento);
  testo(tl, QStringLiteral("Notaio"), t, QStringLiteral("TESTAMENTONOT"));
  testo(tl, QStringLiteral("Data dell'atto"), t, QStringLiteral("TESTAMENTODAT"));
  testo(tl, QStringLiteral("Registrazione"), t, QStringLiteral("TESTAMENTOREG"));
  // Kept by the form so that the group can be handled as a whole, for example shown or hidden with
  // its three fields.
  f_.pannelloTestamento_ = testamento;
  v->addWidget(testamento);
  // Takes up the free height, so the fields stay together at the top of the page.
  v->addStretch();
}

// Chooses municipality, semester and zone above the valuation grid. The choices are fields of the
// practice row, whereas the grid shows the properties in TableIMMOBILI, the same table as the
// cadastral grid, so the two views share its rows and its current position.
void CostruttorePagine::perizia() {
  QWidget* p = pagina(QStringLiteral("TabSheetPERIZIA"), QStringLiteral("Perizia di stima immobile "));
  auto* v = new QVBoxLayout(p);
  auto* dati = new QWidget;
  QFormLayout* l = modulo(dati);
  // The properties page already has an editor for this field under the default name, so this one
  // is renamed after creation. The binding holds the widget's pointer and is not affected by the
  // new name.
  testo(l, QStringLiteral("Comune"), f_.TablePRATICHE, QStringLiteral("COMUNEIMMOBILE"))
      ->setObjectName(QStringLiteral("EditCOMUNEIMMOBILESTIMA"));
  // The semester (its list bound to SEMESTRESTIMA) and the link that loads its zones.
  auto* semestre = new QWidget;
  auto* h = new QHBoxLayout(semestre);
  h->setContentsMargins(0, 0, 0, 0);
  f_.comboSemestre_ = new QComboBox;
  f_.comboSemestre_->setObjectName(QStringLiteral("ComboBoxSEMESTRESTIMA"));
  // Entered by hand because the combo shares its row with two buttons and cannot be added by the
  // editor helper. The form also keeps the pointer, through which the list can be filled.
  f_.legami_.append({f_.comboSemestre_, &f_.TablePRATICHE, QStringLiteral("SEMESTRESTIMA")});
  auto* zone = new QPushButton(QStringLiteral("Carica Zone"));
  zone->setObjectName(QStringLiteral("LabelCARICAZONE"));
  zone->setFlat(true);
  zone->setToolTip(QStringLiteral("Carica le zone OMI del comune dal sito di consultazione"));
  auto* nuovo = new QPushButton(QStringLiteral("Nuovo semestre ..."));
  nuovo->setObjectName(QStringLiteral("LabelNUOVOSEMESTRE"));
  nuovo->setFlat(true);
  nuovo->setToolTip(QStringLiteral("Aggiunge un semestre delle quotazioni OMI (aaaa.0s)"));
  h->addWidget(f_.comboSemestre_, 1);
  h->addWidget(nuovo);
  h->addWidget(zone);
  l->addRow(QStringLiteral("Semestre:"), semestre);
  // Where the semesters are looked for, while there is none.
  auto* avviso = new QLabel;
  avviso->setObjectName(QStringLiteral("LabelNESSUNSEMESTRE"));
  avviso->setWordWrap(true);
  // Starts hidden and without text, so the row takes part in the page only once something sets the
  // message and shows it.
  avviso->setVisible(false);
  l->addRow(avviso);
  // The zone: the zones of the municipality (their names shown, the code stored).
  editor<QComboBox>(l, QStringLiteral("Zona:"), f_.TablePRATICHE, QStringLiteral("FASCIAZONASTIMA"),
                    QStringLiteral("LookupComboBoxFASCIAZONASTIMA"));
  v->addWidget(dati);
  // The columns are supplied by a function that receives the form, so they are decided outside
  // this page. As with the cadastral grid, the triggers set next are what allows typing in the
  // cells.
  shared::VistaGriglia* g = griglia(QStringLiteral("GridPERIZIA"), f_.TableIMMOBILI, ColonnePerizia(f_));
  g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                     QAbstractItemView::EditKeyPressed);
  v->addWidget(g, 1);
}

// A tree on the left chooses a row of TableITER and a stack on the right holds one page for each
// of three kinds of row. All three pages are bound to the same table, and several fields appear on
// more than one of them; each copy therefore carries its own object name. Below them stands the
// bookings panel with its grid and total.
void CostruttorePagine::iter() {
  QWidget* p = pagina(QStringLiteral("TabSheetITER"), QStringLiteral("Iter della pratica "));
  auto* v = new QVBoxLayout(p);
  auto* sopra = new QSplitter(Qt::Horizontal);
  sopra->setObjectName(QStringLiteral("SplitterITER"));
  f_.alberoIter_ = albero(QStringLiteral("TreeListITER"));
  sopra->addWidget(f_.alberoIter_);
  f_.dettaglio_ = new QStackedWidget;
  f_.dettaglio_->setObjectName(QStringLiteral("PageControlDETTAGLIO"));
  db::Table& t = f_.TableITER;
  // Builds the same estimate box for two pages, numbered 0 and 1. The number ends up in the
  // editors' names, such as EditTOTALE1, and is the index in the form's array, so a third box
  // would need a larger array as well as a name of its own. Capturing by reference is fine because
  // the lambda is called only inside this method.
  auto preventivo = [&](QFormLayout* l, int n) {
    auto* g = new QGroupBox(QStringLiteral("Preventivo"));
    g->setObjectName(n == 0 ? QStringLiteral("GroupBoxPREVENTIVOADEMPIMENTO") : QStringLiteral("GroupBoxPREVENTIVOINCOMBENZA"));
    QFormLayout* gl = modulo(g);
    editor<QLineEdit>(gl, QStringLiteral("Spese"), t, QStringLiteral("PREVENTIVOSPESE"),
                      QStringLiteral("EditPREVENTIVOSPESE%1").arg(n));
    editor<QLineEdit>(gl, QStringLiteral("Prestazioni"), t, QStringLiteral("PREVENTIVOPRESTAZIONI"),
                      QStringLiteral("EditPREVENTIVOPRESTAZIONI%1").arg(n));
    // The total is for reading only; the user types expenses and fees in the two fields above it.
    editor<QLineEdit>(gl, QStringLiteral("Totale"), t, QStringLiteral("TOTALE"), QStringLiteral("EditTOTALE%1").arg(n))
        ->setReadOnly(true);
    f_.preventivi_[n] = g;
    l->addRow(g);
  };
  auto* adempimento = new QWidget;
  adempimento->setObjectName(QStringLiteral("TabSheetADEMPIMENTO"));
  QFormLayout* a = modulo(adempimento);
  // DESCRIZIONE is bound three times, once per page, with the names ending in ADEMPIMENTO,
  // INCOMBENZA and MODELLO. The notes follow the same pattern.
  editor<QLineEdit>(a, QStringLiteral("Adempimento"), t, QStringLiteral("DESCRIZIONE"), QStringLiteral("EditDESCRIZIONEADEMPIMENTO"));
  editor<QPlainTextEdit>(a, QStringLiteral("Note"), t, QStringLiteral("NOTE"), QStringLiteral("MemoNOTEADEMPIMENTO"));
  preventivo(a, 0);
  auto* incombenza = new QWidget;
  incombenza->setObjectName(QStringLiteral("TabSheetINCOMBENZA"));
  QFormLayout* i = modulo(incombenza);
  editor<QLineEdit>(i, QStringLiteral("Incombenza"), t, QStringLiteral("DESCRIZIONE"), QStringLiteral("EditDESCRIZIONEINCOMBENZA"));
  editor<QLineEdit>(i, QStringLiteral("Località"), t, QStringLiteral("LOCALITA"));
  auto* scadenza = new QHBoxLayout;
  // The date editor is created directly, without asking the database for the field's type, and is
  // bound by hand because two buttons share its row.
  auto* dataScadenza = new shared::EditorData;
  dataScadenza->setObjectName(QStringLiteral("EditDATASCADENZA"));
  f_.legami_.append({dataScadenza, &t, QStringLiteral("DATASCADENZA")});
  scadenza->addWidget(dataScadenza);
  for (const char* n : {"ToolButtonAGENDA", "ToolButtonMODIFICA"}) {
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(n));
    b->setText(QLatin1String(n) == QLatin1String("ToolButtonAGENDA") ? QStringLiteral("Agenda") : QStringLiteral("Modifica"));
    scadenza->addWidget(b);
  }
  i->addRow(QStringLiteral("Scadenza"), scadenza);
  testo(i, QStringLiteral("Fatto il"), t, QStringLiteral("FATTOIL"));
  // Has no entry among the bindings, so its text does not come from a field by itself; being
  // read-only, it can be changed only by code.
  auto* stato = new QPlainTextEdit;
  stato->setObjectName(QStringLiteral("MemoSTATO"));
  stato->setReadOnly(true);
  stato->setMaximumHeight(50);
  i->addRow(QStringLiteral("Stato"), stato);
  editor<QPlainTextEdit>(i, QStringLiteral("Note"), t, QStringLiteral("NOTE"), QStringLiteral("MemoNOTEINCOMBENZA"));
  preventivo(i, 1);
  auto* modello = new QWidget;
  modello->setObjectName(QStringLiteral("TabSheetMODELLO"));
  QFormLayout* m = modulo(modello);
  editor<QLineEdit>(m, QStringLiteral("Documento"), t, QStringLiteral("DESCRIZIONE"), QStringLiteral("EditDESCRIZIONEMODELLO"));
  editor<QLineEdit>(m, QStringLiteral("Modello"), t, QStringLiteral("MODELLODSP"), QStringLiteral("ButtonEditMODELLODSP"));
  editor<QLineEdit>(m, QStringLiteral("Copie"), t, QStringLiteral("NUMEROCOPIE"));
  editor<QPlainTextEdit>(m, QStringLiteral("Note"), t, QStringLiteral("NOTE"), QStringLiteral("MemoNOTEMODELLO"));
  // The order of insertion fixes the page numbers in the stack: 0 adempimento, 1 incombenza, 2
  // modello. The first two agree with the numbers of their estimate boxes, so swapping pages here
  // would break that match.
  f_.dettaglio_->addWidget(adempimento);
  f_.dettaglio_->addWidget(incombenza);
  f_.dettaglio_->addWidget(modello);
  sopra->addWidget(f_.dettaglio_);
  v->addWidget(sopra, 2);
  // The form holds the whole panel, so grid and total can be shown or hidden together.
  f_.pannelloSpese_ = new QWidget;
  f_.pannelloSpese_->setObjectName(QStringLiteral("PanelITERBOTTOM"));
  auto* sp = new QVBoxLayout(f_.pannelloSpese_);
  sp->setContentsMargins(0, 0, 0, 0);
  QList<shared::ColonnaGriglia> c;
  // The bookings of the iter, with the unit of measure, which the similar grid of the economic
  // analysis leaves out.
  c << col("FATTOIL", "Data") << tipoSpesa() << col("DESCRIZIONE", "Descrizione") << col("UNITA", "U.M.")
    << col("QUANTITA", "Quantità") << col("UNITARIO", "Unitario") << col("TOTALE", "Totale")
    << col("PASSATOPARCELLA", "Fatt.");
  sp->addWidget(griglia(QStringLiteral("GridITERSP"), f_.TableITERSP, c));
  // Created empty: the figure has to be written into it by name whenever the bookings change.
  auto* totale = new QLabel;
  totale->setObjectName(QStringLiteral("LabelTOTALESPESE"));
  totale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sp->addWidget(totale);
  // Two parts of the height go to the tree and its details, one to the bookings.
  v->addWidget(f_.pannelloSpese_, 1);
}

// The tree of documents takes the free height; the path, revision and notes below it belong to the
// current row of TableDOCUMENTI.
void CostruttorePagine::documenti() {
  QWidget* p = pagina(QStringLiteral("TabSheetDOCUMENTI"), QStringLiteral("Documenti "));
  auto* v = new QVBoxLayout(p);
  f_.alberoDocumenti_ = albero(QStringLiteral("TreeListDOCUMENTI"));
  v->addWidget(f_.alberoDocumenti_, 1);
  auto* dati = new QWidget;
  QFormLayout* l = modulo(dati);
  // Renamed from the default EditPATHCOMPOSTO after creation; the binding already recorded still
  // refers to the same widget.
  testo(l, QStringLiteral("Percorso"), f_.TableDOCUMENTI, QStringLiteral("PATHCOMPOSTO"))
      ->setObjectName(QStringLiteral("ButtonEditPATHCOMPOSTO"));
  testo(l, QStringLiteral("Revisione"), f_.TableDOCUMENTI, QStringLiteral("REVISIONE"));
  memo(l, QStringLiteral("Note"), f_.TableDOCUMENTI, QStringLiteral("NOTE"));
  // The odd one out on this page: the storage path is a field of the practice row, so it stays the
  // same while the user moves among the documents.
  testo(l, QStringLiteral("Percorso di memorizzazione dei documenti:"), f_.TablePRATICHE, QStringLiteral("PATHDOCUMENTI"));
  v->addWidget(dati);
}

// Creates just the tab and an empty layout without margins, so whatever is added to that layout
// fills the page to its edges.
void CostruttorePagine::repertorio() {
  QWidget* p = pagina(QStringLiteral("TabSheetREPERTORIO"), QStringLiteral("Repertorio telematico"));
  auto* v = new QVBoxLayout(p);
  v->setContentsMargins(0, 0, 0, 0);
}

void CostruttorePagine::contatti() {
  QWidget* p = pagina(QStringLiteral("TabSheetCONTATTI"), QStringLiteral("Registro contatti "));
  auto* v = new QVBoxLayout(p);
  f_.alberoRegistro_ = albero(QStringLiteral("TreeListREGISTRO"));
  // The only one of the three trees on which drops are switched on.
  f_.alberoRegistro_->setAcceptDrops(true);
  v->addWidget(f_.alberoRegistro_);
}

// Rates and totals of the practice row come first, then the summary widget, then two tabs with
// bookings and fee notes. The fields belong to TablePRATICHE, the grids to TableITERSPGENERALI and
// TableFATTURE.
void CostruttorePagine::analisiEconomica() {
  QWidget* p = pagina(QStringLiteral("TabSheetANALISIECONOMICA"), QStringLiteral("Analisi economica "));
  auto* v = new QVBoxLayout(p);
  auto* dati = new QWidget;
  QFormLayout* l = modulo(dati);
  db::Table& t = f_.TablePRATICHE;
  testo(l, QStringLiteral("Spese generali (%)"), t, QStringLiteral("ALIQUOTASPESEGENERALI"));
  testo(l, QStringLiteral("Altri costi"), t, QStringLiteral("ALTRICOSTI"));
  testo(l, QStringLiteral("Cassa (%)"), t, QStringLiteral("ALIQUOTACASSA"));
  testo(l, QStringLiteral("I.V.A. (%)"), t, QStringLiteral("ALIQUOTAIVA"));
  // The total due can be typed, since the box below it makes its automatic calculation optional,
  // whereas the balance is read-only.
  testo(l, QStringLiteral("Totale dovuto"), t, QStringLiteral("TOTALEDOVUTO"));
  casella(l, QStringLiteral("Calcolo automatico del totale dovuto"), t, QStringLiteral("AUTOTOTALEDOVUTO"));
  testo(l, QStringLiteral("Saldo dovuto"), t, QStringLiteral("SALDODOVUTO"))->setReadOnly(true);
  casella(l, QStringLiteral("Solo imponibile"), t, QStringLiteral("SOLOIMPONIBILE"));
  v->addWidget(dati);
  // The summary is built by a function that receives the form and returns a ready widget; the page
  // only gives it a place between the fields and the tabs.
  v->addWidget(CreaRiepilogoEconomico(f_));
  f_.pagineAnalisi_ = new QTabWidget;
  f_.pagineAnalisi_->setObjectName(QStringLiteral("PageControlANALISI"));
  QList<shared::ColonnaGriglia> c;
  // The list differs from the one of the iter page by the missing unit column and is tied to
  // another table, so the two grids move independently.
  c << col("FATTOIL", "Data") << tipoSpesa() << col("DESCRIZIONE", "Descrizione")
    << col("QUANTITA", "Quantità") << col("UNITARIO", "Unitario") << col("TOTALE", "Totale")
    << col("PASSATOPARCELLA", "Fatt.");
  f_.pagineAnalisi_->addTab(griglia(QStringLiteral("GridANALISIECONOMICA"), f_.TableITERSPGENERALI, c),
                            QStringLiteral("Riepilogo spese e prestazioni "));
  // The fee-notes grid keeps a per-user layout (grid 8): the tags count its columns.
  QList<shared::ColonnaGriglia> f;
  // Tags run from 0 to 12 in the order of the list, and the last three columns start hidden. A
  // column inserted in the middle would shift the numbers after it, and a layout saved earlier
  // would then refer to other columns.
  f << col("DATA", "Data", true, 0) << col("TIPODOCUMENTO", "Tipo documento", true, 1)
    << col("NUMDOCUMENTO", "Numero progr.", true, 2) << col("NUMEROFATTURAPASSIVA", "Numero doc.", true, 3)
    << col("IMPONIBILE-IVA", "Imp. soggetto ad IVA", true, 4) << col("TOTALEESENTE", "Imp. esente IVA", true, 5)
    << col("TOTALEESCLUSO", "Imp. escluso IVA", true, 6) << col("TOTALENONIMPONIBILE", "Imp. non soggetto IVA", true, 7)
    << col("TOTALEIVA", "Totale IVA", true, 8) << col("TOTALEDOCUMENTO", "Totale documento", true, 9)
    << col("TOTALERITACC", "Ritenuta d'acconto", false, 10) << col("NETTOAPAGARE", "Netto a pagare", false, 11)
    << col("SALDO", "Saldo", false, 12);
  auto* parcelle = griglia(QStringLiteral("GridPARCELLE"), f_.TableFATTURE, f);
  f_.pagineAnalisi_->addTab(parcelle, QStringLiteral(" Parcelle "));
  v->addWidget(f_.pagineAnalisi_, 1);
}

// The tab widget must be created before the builder is used, because every page adds itself to it.
// The calls below fix the tab indexes: general data 0, valuation 5, economic analysis 10. Moving a
// call moves its tab, so code that goes by index has to follow. Each page is built whatever the
// kind of practice.
void TPraticaForm::costruisciPagine() {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  pagine_ = new QTabWidget;
  pagine_->setObjectName(QStringLiteral("PageControlPRATICA"));
  v->addWidget(pagine_);
  CostruttorePagine c(*this);
  c.datiGenerali();
  c.immobili();
  c.praticheEdilizie();
  c.datiContratto();
  c.successione();
  c.perizia();
  c.iter();
  c.documenti();
  c.repertorio();
  c.contatti();
  c.analisiEconomica();
}

}  // namespace practices
