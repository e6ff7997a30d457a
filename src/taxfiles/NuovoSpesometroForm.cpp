/*
 * Runs the dialog for the VAT operations communication, from the work tables to the written file
 * or the printed summary. EseguiNuovoSpesometro creates and fills the work tables, opens the form
 * on them and drops them when it is gone. The form keeps one table for the header data and one per
 * frame, each limited to its own kind of row, and bound editors write straight into them. Static
 * lists describe the frames, their columns and their detail panels, and the widgets are built from
 * those lists. Before a file or a print is made, pending edits are posted, because the rows are
 * then read again from the work tables.
 */
#include "taxfiles/NuovoSpesometroForm.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/ErroriCampo.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/moduli/RecordSoggetto.h"
#include "taxfiles/DocumentiComunicazioni.h"
#include "taxfiles/LavoroNSP00.h"
#include "taxfiles/StampaNuovoSpesometro.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace taxfiles {

namespace {

// One frame of the communication. kQuadri is indexed by the frame number used all over the form,
// so its order has to follow the Quadro constants.
struct DefQuadro {
  // Kind of row within its table: prepara limits the frame to it and Appendi writes it. The same
  // kind can occur twice, as "1" does for FA and FE, because `analitici` picks a different table.
  const char* tipo;
  bool analitici;
  // Must end in the two-letter code of the frame: the object names of the grid and of the detail
  // panel are made from the last two characters.
  const char* titolo;
  bool aMano;      // rows appended, duplicated and deleted by the user
  bool selezione;  // a selection column, toggled by a double click too
  bool doppioClic;
};

const DefQuadro kQuadri[NumeroQuadriNSP00] = {
    {"1", false, "Operazioni documentate da fattura - Quadro FA", false, true, true},
    {"2", false, "Operazioni senza fattura - Quadro SA", true, false, true},
    {"3", false, "Operaz./acquisto servizi da/con soggetti non residenti/Black-List - Quadro BL", true, false, false},
    {"1", true, "Fatture emesse - Quadro FE", false, true, true},
    {"2", true, "Fatture ricevute - Quadro FR", false, true, true},
    {"3", true, "Note di variazione emesse - Quadro NE", false, true, true},
    {"4", true, "Note di variazione ricevute - Quadro NR", false, true, true},
    {"5", true, "Operazioni senza fattura - Quadro DF", true, false, false},
    {"6", true, "Operazioni con soggetti non residenti - Quadro FN", true, false, false},
    {"7", true, "Acquisto di servizi da non residenti - Quadro SE", true, false, false},
    {"8", true, "Operazioni legate al turismo - Quadro TU", true, false, false}};

// In tab order, so the index here is also the tab index that mostraPagine and SelezionaTutto use.
// Without its spaces the caption names the side list too: "Altri Quadri" gives "BarraAltriQuadri".
const char* const kPagine[] = {"Dati anagrafici", "Dati aggregati", "Dati analitici", "Altri Quadri"};
// The frames of each page of frames: first and last.
const int kPrimoQuadro[] = {-1, QuadroFA, QuadroFE, QuadroSE};
// The first page holds no frames, hence -1. The frames of a page must be consecutive, because
// paginaQuadri runs from first to last and SelezionaTutto adds the group's index to the first.
const int kUltimoQuadro[] = {-1, QuadroBL, QuadroFN, QuadroTU};

using Valori = QList<shared::LegameCampo::ValoreFisso>;

// The pairs are written value first and stored text first, as the combo boxes and bindings take
// them: {"F", "PERSONA FISICA"} becomes the text "PERSONA FISICA" with the value "F".
Valori valori(std::initializer_list<std::pair<const char*, const char*>> l) {
  Valori v;
  for (const auto& [valore, testo] : l) v.append({QString::fromUtf8(testo), QString::fromUtf8(valore)});
  return v;
}

const Valori& kNature() {
  static const Valori v = valori({{"F", "PERSONA FISICA"}, {"G", "PERSONA GIURIDICA"}});
  return v;
}
const Valori& kNoleggi() {
  // The empty entry at the top stands for no rental, so a choice can be taken back.
  static const Valori v = valori({{"", ""}, {"A", "Autovetture"}, {"B", "Caravan"}, {"C", "Altri veicoli"},
                                  {"D", "Unità da diporto"}, {"E", "Aeromobili"}});
  return v;
}
const Valori& kTipologieBL() {
  static const Valori v =
      valori({{"1", "Operazioni con soggetti aventi sede e/o residenza in paesi Black-list"},
              {"2", "Operazioni con soggetti non residenti"}, {"3", "Acquisti di servizi da non residenti"}});
  return v;
}
const Valori& kAteco() {
  static const Valori v = valori({{"433901", "Attività non specializzate di lavori edili (muratori)"},
                                  {"683100", "Attività di mediazione immobiliare"},
                                  {"691010", "Attività degli studi legali"},
                                  {"691020", "Attività degli studi notarili"},
                                  {"692011", "Servizi forniti da dottori commercialisti"},
                                  {"692012", "Servizi forniti da ragionieri e periti commerciali"},
                                  {"711100", "Attività degli studi di architettura"},
                                  {"711210", "Attività degli studi di ingegneria"},
                                  {"711230", "Attività tecniche svolte da geometri"},
                                  {"711250", "Attività di studio geologico e di prospezione geognostica e mineraria"},
                                  {"749011", "Consulenza agraria fornita da agronomi"},
                                  {"749091", "Attività tecniche svolte da periti industriali"},
                                  {"829999", "Altri servizi di sostegno alle imprese nca"}});
  return v;
}
const Valori& kCariche() {
  static const Valori v = valori(
      {{"01", "Rappresentante legale, negoziale o di fatto, socio amministratore"},
       {"02", "Amministratore di eredità devoluta sotto condizione sospensiva"},
       {"03", "Curatore fallimentare"},
       {"04", "Commissario liquidatore"},
       {"05", "Commissario giudiziale, o custode giudiziario , o rappresentante dei beni sequestrati"},
       {"06", "Rappresentante fiscale di soggetto non residente"},
       {"07", "Erede"},
       {"08", "Liquidatore (liquidazione volontaria)"},
       {"09", "Soggetto tenuto a presentare la dichiarazione ai fini IVA per conto del soggetto estinto"},
       {"10", "Rappresentante fiscale di soggetto non residente con limitazioni art. 44 DL 331/1993"},
       {"11", "Soggetto esercente l’attività tutoria del minore o interdetto "},
       {"12", "Liquidatore"}});
  return v;
}

// A yes/no flag of a work table, "1"/"0" (or 1/0 in an integer field), shown as a
// check box: a click writes and posts the current row; a flag never set stays empty.
class LegameFlag : public QObject {
 public:
  // The check box is the parent, so the binding goes away with it. The table must be open for a
  // value to show; carica is run once here because the table may already stand on a row and send
  // no signal.
  LegameFlag(QCheckBox* casella, db::Table* t, const QString& campo) : QObject(casella), c_(casella), t_(t), campo_(campo) {
    connect(t, &db::Table::afterScroll, this, &LegameFlag::carica);
    connect(t, &db::Table::afterOpen, this, &LegameFlag::carica);
    connect(t, &db::Table::rowsReset, this, &LegameFlag::carica);
    connect(casella, &QCheckBox::toggled, this, &LegameFlag::scrivi);
    carica();
  }

 private:
  void carica() {
    // setChecked sends `toggled` when the state changes, which would reach scrivi and post a row
    // just for having been scrolled to. The mark tells loading from a real click.
    caricando_ = true;
    // Only "1" ticks the box; "0", an empty value, an empty frame and a closed table all show it
    // clear.
    c_->setChecked(t_->isActive() && !t_->isEmpty() && t_->value(campo_).toString() == QLatin1String("1"));
    caricando_ = false;
  }
  void scrivi(bool on) {
    if (caricando_ || !t_->isActive() || t_->isEmpty()) return;
    const db::FieldDef* f = t_->definition().field(campo_);
    // An integer field gets the number 1 or 0, other types the text "1" or "0"; carica compares as
    // text, so both kinds read back alike.
    const bool intero = f && f->type == u'I';
    shared::ImpostaValoreCampo(*t_, campo_, intero ? QVariant(on ? 1 : 0) : QVariant(on ? QStringLiteral("1") : QStringLiteral("0")));
    QString e;
    if (!t_->post(&e)) shared::MessaggioErrore(QStringLiteral("Impossibile salvare l'operazione"), e);
  }
  QCheckBox* c_;
  db::Table* t_;
  QString campo_;
  bool caricando_ = false;
};

// A tax code is refused when it is neither 16 characters (a person) nor 11 (a
// company's number): said, and the focus kept, before the binding would write it.
class ControlloCodiceFiscale : public QObject {
 public:
  explicit ControlloCodiceFiscale(QLineEdit* e) : QObject(e), e_(e) {
    // The class declares no meta-object of its own, so findChildren cannot search for its type:
    // costruisci finds the checks by this name and then casts them.
    setObjectName(QStringLiteral("ControlloCodiceFiscale"));
    e->installEventFilter(this);
  }
  // Ahead of the filters installed since.
  void metti() {
    // Qt runs the filter installed last before the others, so taking this one off and putting it
    // back moves it to the front.
    e_->removeEventFilter(this);
    e_->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* ev) override {
    if (ev->type() != QEvent::FocusOut) return false;
    const int n = e_->text().trimmed().size();
    // Only the length is checked, spaces at the ends not counted. An empty code passes, so the
    // field can be cleared, while 15 characters are refused.
    if (n == 0 || n == 11 || n == 16) return false;
    shared::SegnalaErroreCampo(e_, QStringLiteral("Il codice fiscale deve essere di 16 caratteri (11 per una società)"));
    // Stops the event here: filters installed earlier and the editor itself do not see the focus
    // leave, so the refused code is not written on that way out.
    return true;
  }

 private:
  QLineEdit* e_;
};

void maiuscolo(QLineEdit* e) {
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    // setText puts the cursor at the end, so a letter typed in the middle would throw the user out
    // of place; the position is kept and restored. setText does not send `textEdited`, so the
    // handler does not call itself.
    const int p = e->cursorPosition();
    e->setText(t.toUpper());
    e->setCursorPosition(p);
  });
}

// Adds a labelled text editor bound to a column and returns it. Extras go by the ending of the
// column's name, so "CODFIS" in a frame and "CONTRIBUENTE-CODFIS" in the header data get the same
// upper case and length check.
QLineEdit* testo(QFormLayout* f, const QString& etichetta, db::Table* t, const QString& campo) {
  auto* e = new QLineEdit;
  e->setObjectName(QStringLiteral("Edit") + campo);
  f->addRow(etichetta, e);
  // Bound before the tax-code check is created, which leaves the check's filter in front of any
  // the binding has installed on the editor.
  shared::LegameCampo::lega(e, t, campo);
  if (campo.endsWith(QLatin1String("CODFIS"))) {
    maiuscolo(e);
    new ControlloCodiceFiscale(e);
  }
  if (campo.endsWith(QLatin1String("PDINAS"))) maiuscolo(e);
  if (campo.endsWith(QLatin1String("LDINAS"))) shared::CompletamentoComuni(e);
  return e;
}

shared::EditorData* campoData(QFormLayout* f, const QString& etichetta, db::Table* t, const QString& campo) {
  auto* e = new shared::EditorData;
  e->setObjectName(QStringLiteral("Edit") + campo);
  // Lets the user clear a date, which an optional one such as the end of a procedure needs.
  e->setPermettiVuota(true);
  f->addRow(etichetta, e);
  shared::LegameCampo::lega(e, t, campo);
  return e;
}

QComboBox* elenco(QFormLayout* f, const QString& etichetta, db::Table* t, const QString& campo, const Valori& v) {
  auto* c = new QComboBox;
  c->setObjectName(QStringLiteral("Combo") + campo);
  // The shown text goes with its code as item data. The same list is handed to the binding below,
  // so items and binding have to come from one `v`.
  for (const auto& [testo, valore] : v) c->addItem(testo, valore);
  f->addRow(etichetta, c);
  shared::LegameCampo::lega(c, t, campo)->impostaValori(v);
  return c;
}

QCheckBox* flag(QFormLayout* f, const QString& testo, db::Table* t, const QString& campo) {
  auto* c = new QCheckBox(testo);
  c->setObjectName(QStringLiteral("CheckBox") + campo);
  f->addRow(c);
  new LegameFlag(c, t, campo);
  return c;
}

// The detail panels, field by field: kinds of editor and where a box starts.
enum class Tipo { Testo, Data, Natura, Noleggio, Tipologia, Flag, Persona, Riquadro, Titolo };
// One line of a detail panel. pannelloQuadro turns it into widgets in list order; a Riquadro entry
// opens a new box, and the entries after it go inside that box until the next one.
struct CampoPannello {
  Tipo tipo;
  const char* etichetta;
  // Stays empty for kinds that are not tied to one column: Riquadro and Titolo only show a
  // caption, Persona makes several fields with fixed names.
  const char* campo = "";
};

// The BL panel: the counterpart, its kind of operations and flags, the two sides' boxes.
QVector<CampoPannello> campiBL(const QVector<CampoPannello>& estero) {
  using T = Tipo;
  // The foreign address fields come from campiPannello, which shares them with FN and SE; here
  // they go between the kind of operation and the VAT code.
  return QVector<CampoPannello>{{T::Persona, ""}, {T::Natura, " Natura:", "NATURA"},
                                {T::Tipologia, " Tipologia operazione:", "TIPOLOGIA"}} +
         estero +
         QVector<CampoPannello>{
             {T::Testo, " Codice identificativo I.V.A.:", "CODICEIVA"},
             {T::Flag, "Operazioni Black-List", "BLACK-LIST"},
             {T::Flag, "Operazioni con non residenti", "OPERAZIONINONRES"},
             {T::Flag, "Acquisti di servizi da non residenti", "SERVIZINORES"},
             {T::Riquadro, "Operazioni attive"},
             {T::Titolo, " Operazioni imponibili, non imponibili ed esenti"},
             {T::Testo, " Importo complessivo:", "ATTIVE-TOTOPE"},
             {T::Testo, " Imposta:", "ATTIVE-TOTIMPOSTA"},
             {T::Titolo, " Operazioni non soggette ad I.V.A."},
             {T::Testo, " Cessione di beni:", "ATTIVE-CESSIONE"},
             {T::Testo, " Prestazione di servizi :", "ATTIVE-PRESTAZIONE"},
             {T::Titolo, " Note di variazione"},
             {T::Testo, " Importo complessivo:", "ATTIVE-TOTNOTEVAR"},
             {T::Testo, " Imposta:", "ATTIVE-TOTIMPOSTENOTVAR"},
             {T::Riquadro, "Operazioni passive"},
             {T::Titolo, " Operazioni imponibili, non imponibili ed esenti"},
             {T::Testo, " Importo complessivo:", "PASSIVE-TOTOPE"},
             {T::Testo, " Imposta:", "PASSIVE-TOTIMPOSTA"},
             {T::Titolo, " Operazioni non soggette ad I.V.A."},
             {T::Testo, " Importo complessivo:", "PASSIVE-IVANONESPOSTA"},
             {T::Titolo, " Note di variazione"},
             {T::Testo, " Importo complessivo:", "PASSIVE-TOTNOTEVAR"},
             {T::Testo, " Imposta:", "PASSIVE-TOTIMPOSTENOTVAR"}};
}

// Describes the panel of a frame, nothing else: no widget is made here. An empty list means a
// frame without a panel, which is the case of the two variation note frames.
QVector<CampoPannello> campiPannello(int quadro) {
  using T = Tipo;
  const QVector<CampoPannello> estero = {{T::Testo, " Città estera della sede legale:", "CITTAESTERO"},
                                         {T::Testo, " Cod. stato estero:", "CODICEESTERO"},
                                         {T::Testo, " Indirizzo estrero della sede legale:", "INDIRIZZOESTERO"}};
  const QVector<CampoPannello> fattura = {{T::Testo, " Numero fattura:", "NUMDOC"},
                                          {T::Data, " Data emissione:", "DATADOC"},
                                          {T::Data, " Data registrazione:", "DATAREG"},
                                          {T::Testo, " Imponibile/Importo:", "IMPORTO"},
                                          {T::Testo, " Imposta:", "IMPOSTA"}};
  switch (quadro) {
    case QuadroFA:
      // The list starts with a box, so no loose fields come before it; pannelloQuadro then gives
      // the first cell to the box. The untitled box at the end keeps the two flags apart from the
      // passive operations.
      return {{T::Riquadro, "Operazioni attive"},
              {T::Testo, " Totale ope. imponibili, non imponibili ed esenti:", "ATTIVE-TOTOPE"},
              {T::Testo, " Totale imposta:", "ATTIVE-TOTIMPOSTA"},
              {T::Testo, " Operazioni con I.V.A. non esposta:", "ATTIVE-IVANONESPOSTA"},
              {T::Testo, " Totale note di credito:", "ATTIVE-TOTNOTEVAR"},
              {T::Testo, " Totale imposta su note di credito:", "ATTIVE-TOTIMPOSTENOTVAR"},
              {T::Riquadro, "Operazioni passive"},
              {T::Testo, " Totale ope. imponibili, non imponibili ed esenti:", "PASSIVE-TOTOPE"},
              {T::Testo, " Totale imposta:", "PASSIVE-TOTIMPOSTA"},
              {T::Testo, " I.V.A. non esposta:", "PASSIVE-IVANONESPOSTA"},
              {T::Testo, " Totale note di credito:", "PASSIVE-TOTNOTEVAR"},
              {T::Testo, " Totale imposta su note di credito:", "PASSIVE-TOTIMPOSTENOTVAR"},
              {T::Riquadro, ""},
              {T::Flag, "Noleggio/Leasing", "NOLEGGIO"},
              {T::Flag, "Documento riepilogativo", "RIEPILOGATIVO"}};
    case QuadroSA:
      // The rental is a plain flag here and in FA, while FE and DF choose a kind of vehicle from a
      // list, though the column has the same name.
      return {{T::Testo, " Codice fiscale:", "CODFIS"}, {T::Testo, " Numero operazioni:", "NOPEATT"},
              {T::Testo, " Importo:", "ATTIVE-TOTOPE"}, {T::Flag, "Noleggio", "NOLEGGIO"}};
    case QuadroBL:
      return campiBL(estero);
    case QuadroFE:
      return {{T::Flag, "Documento riepilogativo", "RIEPILOGATIVO"}, {T::Flag, "I.V.A. non esposta in fattura", "IVA"},
              {T::Flag, "Auto fattura", "AUTOFATTURA"}, {T::Noleggio, " Noleggio:", "NOLEGGIO"}};
    case QuadroFR:
      return {{T::Flag, "Documento riepilogativo", "RIEPILOGATIVO"}, {T::Flag, "I.V.A. non esposta in fattura", "IVA"},
              {T::Flag, "Operazioni in reverse change", "REVERSE"}, {T::Flag, "Auto fattura", "AUTOFATTURA"}};
    case QuadroDF:
      return {{T::Testo, " Codice fiscale:", "CODFIS"}, {T::Data, " Data:", "DATADOC"},
              {T::Testo, " Importo:", "IMPORTO"}, {T::Noleggio, " Noleggio:", "NOLEGGIO"}};
    case QuadroFN:
      return QVector<CampoPannello>{{T::Persona, ""}, {T::Natura, " Natura:", "NATURA"}} + estero + fattura;
    case QuadroSE: {
      QVector<CampoPannello> f = fattura;
      // Changes the caption in a copy, so the other frames keep theirs. It counts on the document
      // number being the first entry of `fattura`.
      f[0].etichetta = " Num. Fattura:";
      return QVector<CampoPannello>{{T::Persona, ""}, {T::Natura, " Natura:", "NATURA"}} + estero +
             QVector<CampoPannello>{{T::Testo, " Codice identificativo I.V.A.:", "CODICEIVA"}} + f;
    }
    case QuadroTU:
      return QVector<CampoPannello>{{T::Persona, ""},
                                    {T::Testo, " Città estera della residenza", "CITTAESTERO"},
                                    {T::Testo, " Cod. stato estero:", "CODICEESTERO"},
                                    {T::Testo, " Indirizzo estero di residenza:", "INDIRIZZOESTERO"}} +
             fattura;
    default:
      return {};
  }
}

// The grid's columns of a frame: field and caption; a rental or flag column shows its text.
QList<shared::ColonnaGriglia> colonneQuadro(int quadro, db::Table* t) {
  // Starting point of the columns: field and caption only. The other helpers take its result and
  // add how the cell is shown or written.
  auto col = [](const char* campo, const char* titolo) {
    shared::ColonnaGriglia c;
    c.campo = QLatin1String(campo);
    c.titolo = QString::fromUtf8(titolo);
    return c;
  };
  auto spunta = [&](const char* campo, const char* titolo) {
    shared::ColonnaGriglia c = col(campo, titolo);
    c.spunta = true;
    // The function is kept by the column and called after this method has returned, so it holds
    // its own copy of `c` for the field name.
    c.valore = [c](const shared::RigaGriglia& r) { return r.valore(c.campo).toString() == QLatin1String("1"); };
    return c;
  };
  auto noleggio = [&] {
    shared::ColonnaGriglia c = col("NOLEGGIO", "Noleggio / Leasing");
    c.testo = [](const shared::RigaGriglia& r) {
      const QString v = r.valore(QStringLiteral("NOLEGGIO")).toString();
      // Turns the stored code into its description: "B" shows "Caravan". An empty or unknown code
      // leaves the cell empty.
      for (const auto& [testo, valore] : kNoleggi())
        if (!v.isEmpty() && valore.toString() == v) return testo;
      return QString();
    };
    return c;
  };
  // Columns of a person, shared by the frames whose counterpart is entered by name; only the
  // caption of the first one varies.
  auto persona = [&](const char* cognome) {
    return QList<shared::ColonnaGriglia>{col("COGNOME", cognome), col("NOME", "Nome"), col("LDINAS", "Comune"),
                                         col("PDINAS", "Prov."), col("DDINAS", "Data di nascita")};
  };
  QList<shared::ColonnaGriglia> c;
  // `c` holds the selection column or nothing. A frame marked `selezione` must put `c` in front of
  // its own columns in the switch below, or the check boxes would not appear in its grid.
  if (kQuadri[quadro].selezione) {
    shared::ColonnaGriglia s = col("SELEZIONATO", "");
    s.spunta = true;
    s.scrivi = [t](int riga, const QVariant& v) {
      // The cell clicked need not be on the table's current row, so the table is moved there
      // first. A failed move, edit or post returns false to the grid.
      if (!t->moveTo(riga) || !t->edit()) return false;
      t->setValue(QStringLiteral("SELEZIONATO"), v.toBool());
      return t->post();
    };
    c.append(s);
  }
  switch (quadro) {
    case QuadroFA: {
      shared::ColonnaGriglia riepilogo = col("", "Documento riepilogativo");
      riepilogo.testo = [](const shared::RigaGriglia&) { return QString(); };
      return c + QList<shared::ColonnaGriglia>{col("CODFIS", "Codice fiscale"), col("PIVA", "Partita Iva"),
                                               col("NOPEATT", "N. Operazioni attive"), col("NOPEPASS", "N. Operazioni passive"),
                                               spunta("NOLEGGIO", "Noleggio / Leasing"), riepilogo};
    }
    case QuadroSA:
      return {col("CODFIS", "Codice fiscale"), col("NOPEATT", "Numero operazioni"), col("ATTIVE-TOTOPE", "Importo complessivo"),
              spunta("NOLEGGIO", "Noleggio / Leasing")};
    case QuadroBL:
      return persona("Cognome/Rag.Soc.");
    case QuadroFE:
    case QuadroNE:
      return c + QList<shared::ColonnaGriglia>{col("PIVA", "Partita I.V.A."), col("CODFIS", "Codice fiscale"),
                                               col("NUMDOC", "Numero documento"), col("DATADOC", "Data del documento"),
                                               col("DATAREG", "Data di registrazione"), col("IMPORTO", "Importo"),
                                               col("IMPOSTA", "Imposta")};
    case QuadroFR:
    case QuadroNR:
      return c + QList<shared::ColonnaGriglia>{col("PIVA", "Partita I.V.A."), col("DATADOC", "Data del documento"),
                                               col("DATAREG", "Data di registrazione"), col("IMPORTO", "Importo"),
                                               col("IMPOSTA", "Imposta")};
    case QuadroDF:
      return {col("CODFIS", "Codice fiscale"), col("DATADOC", "Data"), col("IMPORTO", "Importo complessivo"), noleggio()};
    default:
      return persona("Cognome / Ragione sociale");
  }
}

// The first non-empty of the subject's fields.
QString primo(const db::Query& q, std::initializer_list<int> colonne) {
  // The numbers are positions in the SELECT of CompilaDatiSoggetto, in order of preference. A
  // value of spaces only counts as empty.
  for (int i : colonne)
    if (const QString v = q.value(i).toString().trimmed(); !v.isEmpty()) return v;
  return {};
}

// A frame's detail panel under its grid: it scrolls down when long, and is never
// narrower than its fields.
class ScorrimentoVerticale : public QScrollArea {
 public:
  explicit ScorrimentoVerticale(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  QSize minimumSizeHint() const override { return QSize(larghezza(), QScrollArea::minimumSizeHint().height()); }
  QSize sizeHint() const override { return QSize(larghezza(), QScrollArea::sizeHint().height()); }

 private:
  int larghezza() const {
    // Adds the width of the vertical bar to that of the fields. With the horizontal bar switched
    // off, a narrower area would cut the fields on the right with no way to reach them.
    return (widget() ? widget()->minimumSizeHint().width() : 0) + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  }
};

}  // namespace

// Sets up the tables without opening them; prepara has to be called before the dialog is shown.
// The two chooser functions are members, so a caller can replace them and run the form without
// their dialogs.
NuovoSpesometroForm::NuovoSpesometroForm(db::Session& dati, QWidget* parent) : QDialog(parent), dati_(dati) {
  setObjectName(QStringLiteral("NuovoSpesometroForm"));
  setWindowTitle(QStringLiteral("Comunicazione operazioni rilevanti ai fini I.V.A. (Spesometro)"));
  anag_.setSession(&dati_);
  anag_.setMemory(true);
  anag_.setTableName(kTabellaAnagraficaNSP00);
  for (int q = 0; q < NumeroQuadriNSP00; ++q) {
    quadri_[q].setSession(&dati_);
    quadri_[q].setMemory(true);
    // Several table objects stand on the same work table. Each keeps its own range and current
    // row, so moving in one frame leaves the others where they are.
    quadri_[q].setTableName(kQuadri[q].analitici ? kTabellaAnalitici : kTabellaAggregati);
  }
  scegliCartella = [this](const QString& inizio) {
    return QFileDialog::getExistingDirectory(this, QStringLiteral("Selezione directory"), inizio, QFileDialog::ShowDirsOnly);
  };
  scegliSoggetto = [this] {
    // There may be no main form; the database name is then passed empty. A choice that is not a
    // number becomes 0, which scegliEPiazza ignores.
    shared::DatiMainForm* m = shared::MainForm();
    return shared::EseguiSelectSoggetti(false, 0, std::nullopt, -1, &dati_, m ? m->DatabaseDati() : QString(), 0, false)
        .toLongLong();
  };
}

NuovoSpesometroForm::~NuovoSpesometroForm() {
  // The order matters: views let go of the models, the models are deleted, then the tables they
  // read are closed. The grids are child widgets and outlive this body, so they must not be left
  // with a pointer to a deleted model. The null test covers a form whose widgets were not built.
  for (shared::VistaGriglia* g : Griglie)
    if (g) g->setModel(nullptr);
  for (auto*& m : modelli_) delete m;
  for (db::Table& t : quadri_) t.close();
  anag_.close();
}

// Opens the data, then builds the widgets. The tables come first because costruisci reads them at
// once, for the format boxes and to see which frames are empty. After a false return the form has
// no content and must not be shown.
bool NuovoSpesometroForm::prepara(QString* errore) {
  if (!anag_.open(errore)) return false;
  anag_.first();
  for (int q = 0; q < NumeroQuadriNSP00; ++q) {
    db::Table& t = quadri_[q];
    // The range leaves in each table just the rows of its frame, so loops and emptiness tests
    // elsewhere in the form concern that frame alone.
    if (!t.open(errore) || !t.setRange(QString::fromLatin1(kQuadri[q].tipo))) {
      // setRange is given no string for its message, so when it fails the reason is taken from the
      // table; a text already set by open is kept.
      if (errore && errore->isEmpty()) *errore = t.lastError();
      return false;
    }
    t.first();
  }
  costruisci();
  return true;
}

// Builds from top to bottom and connects last. Header and pages must exist before collega, which
// uses their widgets without testing them.
void NuovoSpesometroForm::costruisci() {
  auto* principale = new QVBoxLayout(this);
  principale->addWidget(testata());
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControlSPESOMETRO"));
  PageControl->addTab(paginaAnagrafica(), QLatin1String(kPagine[0]));
  for (int p = 1; p < 4; ++p)
    PageControl->addTab(paginaQuadri(p, kPrimoQuadro[p], kUltimoQuadro[p]), QLatin1String(kPagine[p]));
  principale->addWidget(PageControl, 1);
  PulsantiComunicazione p;
  auto* pulsanti = CreaPulsantiComunicazione(this, QStringLiteral("Crea file"), &p);
  ButtonCREAFILE = p.creaFile;
  ButtonSTAMPA = p.stampa;
  ButtonCHIUDI = p.chiudi;
  principale->addLayout(pulsanti);
  resize(900, 720);
  // Connected only now, so the first loading of the two format boxes in legaTestata did not count
  // as a change by the user and posted nothing. The three calls below then bring pages, groups and
  // panels in line with the data.
  collega();
  mostraPagine();
  mostraGruppiAnagrafica();
  abilitaPannelli();
  // Enter moves on to the next control, the wheel moves the grids row by row.
  shared::InstallaGestoriForm(this);
  // The tax-code check goes first again, before anything writes the field on leaving it.
  for (QObject* o : findChildren<QObject*>(QStringLiteral("ControlloCodiceFiscale")))
    if (auto* c = dynamic_cast<ControlloCodiceFiscale*>(o)) c->metti();
}

QWidget* NuovoSpesometroForm::testata() {
  auto* w = new QWidget(this);
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  // Puts the caption in column `c` and the editor in the one after it, so a second pair on the
  // same row starts at column 2.
  auto riga = [&](int r, int c, const char* etichetta, QWidget* e) {
    g->addWidget(new QLabel(QString::fromUtf8(etichetta), w), r, c);
    g->addWidget(e, r, c + 1);
  };
  EditANNO = new QLineEdit(w);
  EditANNO->setObjectName(QStringLiteral("EditANNO"));
  // The year is shown but cannot be changed here.
  EditANNO->setEnabled(false);
  auto* mese = new QLineEdit(w);
  mese->setObjectName(QStringLiteral("EditMESE"));
  ComboTIPOLOGIA = new QComboBox(w);
  ComboTIPOLOGIA->setObjectName(QStringLiteral("ComboTIPOLOGIA"));
  auto* protocollo = new QLineEdit(w);
  protocollo->setObjectName(QStringLiteral("EditPROTOCOLLO-COMUNICAZIONE"));
  auto* documento = new QLineEdit(w);
  documento->setObjectName(QStringLiteral("EditPROTOCOLLO-DOCUMENTO"));
  riga(0, 0, " Anno di riferimento:", EditANNO);
  riga(0, 2, " Mese di riferimento (solo per acquisti da San Marino):", mese);
  riga(1, 0, " Tipo comunicazione:", ComboTIPOLOGIA);
  riga(2, 0, " Protocollo comunicazione da sostituire/annullare:", protocollo);
  riga(2, 2, " Protocollo del documento da sostituire/annulare:", documento);
  CheckBoxAGGREGATI = new QCheckBox(QStringLiteral("Dati aggregati"), w);
  CheckBoxAGGREGATI->setObjectName(QStringLiteral("CheckBoxDATI-AGGREGATI"));
  CheckBoxANALITICI = new QCheckBox(QStringLiteral("Dati analitici"), w);
  CheckBoxANALITICI->setObjectName(QStringLiteral("CheckBoxDATI-ANALITICI"));
  g->addWidget(CheckBoxAGGREGATI, 1, 2);
  g->addWidget(CheckBoxANALITICI, 1, 3);
  // Comes after the names are set, since legaTestata finds the line editors by name among the
  // form's children.
  legaTestata();
  return w;
}

void NuovoSpesometroForm::legaTestata() {
  for (const char* campo : {"ANNO", "MESE", "PROTOCOLLO-COMUNICAZIONE", "PROTOCOLLO-DOCUMENTO"})
    shared::LegameCampo::lega(findChild<QLineEdit*>(QStringLiteral("Edit") + QLatin1String(campo)), &anag_,
                              QLatin1String(campo));
  const Valori tipi = valori({{"O", "ORDINARIA"}, {"S", "SOSTITUTIVA"}, {"N", "ANNULLAMENTO"}});
  for (const auto& [testo, valore] : tipi) ComboTIPOLOGIA->addItem(testo, valore);
  // Binding and items use the same list, so the stored letter and the shown word stay paired: "S"
  // is shown as "SOSTITUTIVA".
  shared::LegameCampo::lega(ComboTIPOLOGIA, &anag_, QStringLiteral("TIPOLOGIA"))->impostaValori(tipi);
  // The two format boxes have no binding: they are loaded once here and written back by
  // formatoCambiato, which has to keep them opposite.
  CheckBoxAGGREGATI->setChecked(anag_.value(QStringLiteral("DATI-AGGREGATI")).toBool());
  CheckBoxANALITICI->setChecked(anag_.value(QStringLiteral("DATI-ANALITICI")).toBool());
}

QWidget* NuovoSpesometroForm::paginaAnagrafica() {
  auto* pagina = new QWidget(PageControl);
  auto* h = new QHBoxLayout(pagina);
  Barre[0] = new QListWidget(pagina);
  Barre[0]->setObjectName(QStringLiteral("BarraDatiAnagrafici"));
  Barre[0]->setFixedWidth(230);
  Barre[0]->setWordWrap(true);
  Gruppi[0] = new QStackedWidget(pagina);
  const char* const titoli[] = {"Dati del soggetto cui si riferisce la comunicazione",
                                "Dati del soggetto tenuto alla comunicazione",
                                "Dati del soggetto che assume l'impegno alla trasmissione telematica"};
  for (const char* t : titoli) Barre[0]->addItem(QString::fromUtf8(t));
  // Added in the order of the captions in the side list, because the row chosen there is used as
  // the index of the group. mostraGruppiAnagrafica relies on it as well when it hides rows 1 and
  // 2.
  Gruppi[0]->addWidget(gruppoPersona(QStringLiteral("CONTRIBUENTE-"), false));
  Gruppi[0]->addWidget(gruppoPersona(QStringLiteral("COMUNICAZIONE-"), true));
  Gruppi[0]->addWidget(gruppoIntermediario());
  h->addWidget(Barre[0]);
  h->addWidget(Gruppi[0], 1);
  return pagina;
}

// A text editor with a button that picks a subject from the registry. `quadro` is the frame whose
// row is filled, or -1 when the data go into the header record.
QLineEdit* NuovoSpesometroForm::pulsanteSoggetto(QFormLayout* f, const QString& etichetta, const QString& campo,
                                                 db::Table* t, DestinazioneSoggetto d, int quadro) {
  QLineEdit* e = testo(f, etichetta, t, campo);
  // testo has just added the last row of the form. Its editor is taken out and put back in the
  // same place inside a container, together with the button; the caption, the binding and the
  // checks made by testo stay.
  const int riga = f->rowCount() - 1;
  f->removeWidget(e);
  auto* contenitore = new QWidget;
  auto* h = new QHBoxLayout(contenitore);
  h->setContentsMargins(0, 0, 0, 0);
  auto* b = new QToolButton(contenitore);
  b->setText(QStringLiteral("..."));
  // COGNOME occurs in several frames, so the frame number is added to keep the names apart, while
  // the header fields already differ by their prefix.
  b->setObjectName(QStringLiteral("ButtonSOGGETTO") + campo + (quadro >= 0 ? QString::number(quadro) : QString()));
  h->addWidget(e, 1);
  h->addWidget(b);
  f->setWidget(riga, QFormLayout::FieldRole, contenitore);
  connect(b, &QToolButton::clicked, this, [this, d, quadro] { scegliEPiazza(d, quadro); });
  auto* giu = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), e);
  // Alt+Down works only while this editor has the focus. Several editors use the same keys, and
  // with a wider context Qt would find them ambiguous.
  giu->setContext(Qt::WidgetShortcut);
  connect(giu, &QShortcut::activated, this, [this, d, quadro] { scegliEPiazza(d, quadro); });
  return e;
}

// Both subjects share the fields up to the tax code, told apart by the prefix `p` of their
// columns. After that the one who sends the communication has procedure dates and office, the
// taxpayer has contacts, activity and the boxes that open the other two groups.
QWidget* NuovoSpesometroForm::gruppoPersona(const QString& p, bool comunicazione) {
  auto* g = new QGroupBox(this);
  auto* f = new QFormLayout(g);
  const auto d = comunicazione ? DestinazioneSoggetto::Comunicazione : DestinazioneSoggetto::Contribuente;
  pulsanteSoggetto(f, QStringLiteral(" Cognome / Ragione sociale:"), p + QStringLiteral("COGNOME"), &anag_, d, -1);
  testo(f, QStringLiteral(" Nome:"), &anag_, p + QStringLiteral("NOME"));
  testo(f, QStringLiteral(" Luogo di nascita:"), &anag_, p + QStringLiteral("LDINAS"));
  testo(f, QStringLiteral(" Provincia:"), &anag_, p + QStringLiteral("PDINAS"));
  campoData(f, QStringLiteral(" Data di nascita:"), &anag_, p + QStringLiteral("DDINAS"));
  elenco(f, QStringLiteral(" Sesso:"), &anag_, p + QStringLiteral("SESSO"),
         valori({{"", ""}, {"MASCHILE", "MASCHILE"}, {"FEMMINILE", "FEMMINILE"}}));
  elenco(f, QStringLiteral(" Natura:"), &anag_, p + QStringLiteral("NATURA"), kNature());
  testo(f, QStringLiteral(" Codice fiscale:"), &anag_, p + QStringLiteral("CODFIS"));
  if (comunicazione) {
    // campoData needs a form layout to add its row to, so each date gets one of its own without a
    // caption, and both stand side by side under a single label.
    auto* date = new QWidget;
    auto* h = new QHBoxLayout(date);
    h->setContentsMargins(0, 0, 0, 0);
    auto* ff = new QFormLayout;
    h->addLayout(ff);
    campoData(ff, QString(), &anag_, QStringLiteral("COMUNICAZIONE-DATAINIPROC"));
    auto* ff2 = new QFormLayout;
    h->addLayout(ff2);
    campoData(ff2, QString(), &anag_, QStringLiteral("COMUNICAZIONE-DATAFINEPROC"));
    f->addRow(QStringLiteral(" Data di inizio e fine procedura:"), date);
    elenco(f, QStringLiteral(" Codice carica:"), &anag_, QStringLiteral("COMUNICAZIONE-CARICA"), kCariche());
    return g;
  }
  testo(f, QStringLiteral(" Partita IVA:"), &anag_, QStringLiteral("CONTRIBUENTE-PIVA"));
  testo(f, QStringLiteral(" Fax:"), &anag_, QStringLiteral("CONTRIBUENTE-FAX"));
  testo(f, QStringLiteral(" Telefono:"), &anag_, QStringLiteral("CONTRIBUENTE-TELEFONO"));
  testo(f, QStringLiteral(" Email:"), &anag_, QStringLiteral("CONTRIBUENTE-EMAIL"));
  elenco(f, QStringLiteral(" Codice Attività (ATECO):"), &anag_, QStringLiteral("CONTRIBUENTE-CODATECO"), kAteco());
  // Created only for the taxpayer's group, and the form needs both boxes: collega,
  // mostraGruppiAnagrafica and frontespizio use them without a test. They are not bound to a
  // column, so their state lasts as long as the form.
  CheckBoxSOGGETTODIVERSO = new QCheckBox(
      QStringLiteral("Soggetto che effetua la comunicazione diverso dal soggetto cui si riferisce la comunicazione"), g);
  CheckBoxSOGGETTODIVERSO->setObjectName(QStringLiteral("CheckBoxSOGGETTODIVERSO"));
  CheckBoxINVIOINTERMEDIARIO = new QCheckBox(QStringLiteral("Invio tramite intermediario"), g);
  CheckBoxINVIOINTERMEDIARIO->setObjectName(QStringLiteral("CheckBoxINVIOINTERMEDIARIO"));
  f->addRow(CheckBoxSOGGETTODIVERSO);
  f->addRow(CheckBoxINVIOINTERMEDIARIO);
  return g;
}

QWidget* NuovoSpesometroForm::gruppoIntermediario() {
  auto* g = new QGroupBox(this);
  auto* f = new QFormLayout(g);
  pulsanteSoggetto(f, QStringLiteral(" Codice fiscale:"), QStringLiteral("INTERMEDIARIO-CODFIS"), &anag_,
                   DestinazioneSoggetto::Intermediario, -1);
  testo(f, QStringLiteral(" Numero iscrizione albo C.A.F.:"), &anag_, QStringLiteral("INTERMEDIARIO-ALBOCAF"));
  campoData(f, QStringLiteral(" Data impegno:"), &anag_, QStringLiteral("INTERMEDIARIO-DATAIMPEGNO"));
  auto* impegno = new QCheckBox(QStringLiteral("Impegno a trasmettere in via telematica la comunicazione:"), g);
  impegno->setObjectName(QStringLiteral("CheckBoxINTERMEDIARIO"));
  f->addRow(impegno);
  shared::LegameCampo::lega(impegno, &anag_, QStringLiteral("INTERMEDIARIO"));
  return g;
}

QWidget* NuovoSpesometroForm::paginaQuadri(int pagina, int primo, int ultimo) {
  auto* w = new QWidget(PageControl);
  auto* h = new QHBoxLayout(w);
  Barre[pagina] = new QListWidget(w);
  Barre[pagina]->setObjectName(QStringLiteral("Barra") + QString::fromLatin1(kPagine[pagina]).remove(QLatin1Char(' ')));
  Barre[pagina]->setFixedWidth(230);
  Barre[pagina]->setWordWrap(true);
  Gruppi[pagina] = new QStackedWidget(w);
  // Row in the side list, index in the stack and distance from `primo` are the same number: on the
  // last page SE is 0 and TU is 1.
  for (int q = primo; q <= ultimo; ++q) {
    Barre[pagina]->addItem(QString::fromUtf8(kQuadri[q].titolo));
    Gruppi[pagina]->addWidget(gruppoQuadro(q));
  }
  h->addWidget(Barre[pagina]);
  h->addWidget(Gruppi[pagina], 1);
  return w;
}

QWidget* NuovoSpesometroForm::gruppoQuadro(int q) {
  auto* g = new QGroupBox(QString::fromUtf8(kQuadri[q].titolo), this);
  auto* v = new QVBoxLayout(g);
  Griglie[q] = new shared::VistaGriglia(g);
  Griglie[q]->setObjectName(QStringLiteral("Griglia") + QString::fromLatin1(kQuadri[q].titolo).right(2));
  // The model gets no parent, so the form deletes it in its destructor. It reads the frame's table
  // directly, which therefore has to live longer.
  modelli_[q] = new shared::ModelloTabella(&quadri_[q], colonneQuadro(q, &quadri_[q]));
  Griglie[q]->impostaModello(modelli_[q]);
  Griglie[q]->setSelectionBehavior(QAbstractItemView::SelectRows);
  Griglie[q]->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are not typed in: values change through the panel below, while the selection column has
  // its own write function.
  Griglie[q]->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(Griglie[q], 1);
  menuGriglia(q);
  Dettagli[q] = pannelloQuadro(q);
  // Frames without a panel keep a null pointer here, so other methods test Dettagli before using
  // it.
  if (Dettagli[q]) {
    auto* scorrimento = new ScorrimentoVerticale(g);
    scorrimento->setWidget(Dettagli[q]);
    v->addWidget(scorrimento, 2);
  }
  return g;
}

// Lays out the panel as a grid two cells wide: loose fields in cell 0, boxes from cell 1. In BL
// the fields are at row 0, column 0, the active operations at row 0, column 1 and the passive ones
// at row 1, column 0.
QWidget* NuovoSpesometroForm::pannelloQuadro(int q) {
  const QVector<CampoPannello> campi = campiPannello(q);
  if (campi.isEmpty()) return nullptr;
  db::Table* t = &quadri_[q];
  auto* pannello = new QWidget(this);
  pannello->setObjectName(QStringLiteral("Dettaglio") + QString::fromLatin1(kQuadri[q].titolo).right(2));
  // The fields, then each box, two to a row: three side by side would not fit the screen.
  auto* celle = new QGridLayout(pannello);
  int cella = 1;
  auto* f = new QFormLayout;
  celle->addLayout(f, 0, 0, Qt::AlignTop);
  for (const CampoPannello& c : campi) {
    const QString etichetta = QString::fromUtf8(c.etichetta), campo = QLatin1String(c.campo);
    switch (c.tipo) {
      case Tipo::Riquadro: {
        // No field has come before the first box, as in FA. The empty form is removed and its cell
        // reused, so the three boxes of FA take row 0 left, row 0 right and row 1 left.
        if (cella == 1 && f->rowCount() == 0) {
          celle->removeItem(f);
          delete f;
          cella = 0;
        }
        auto* box = new QGroupBox(etichetta, pannello);
        // From here on `f` is the form inside the box, which is how the following entries end up
        // in it.
        f = new QFormLayout(box);
        celle->addWidget(box, cella / 2, cella % 2, Qt::AlignTop);
        ++cella;
        break;
      }
      case Tipo::Titolo: f->addRow(new QLabel(etichetta)); break;
      // Ignores the entry's caption and column: the fields of a person are the same in each frame
      // that asks for them.
      case Tipo::Persona: {
        const auto d = DestinazioneSoggetto::Riga;
        pulsanteSoggetto(f, QStringLiteral(" Cognome / Ragione sociale:"), QStringLiteral("COGNOME"), t, d, q);
        testo(f, QStringLiteral(" Nome:"), t, QStringLiteral("NOME"));
        testo(f, QStringLiteral(" Luogo di nascita:"), t, QStringLiteral("LDINAS"));
        testo(f, QStringLiteral(" Provincia:"), t, QStringLiteral("PDINAS"));
        campoData(f, QStringLiteral(" Data di nascita:"), t, QStringLiteral("DDINAS"));
        break;
      }
      case Tipo::Testo: testo(f, etichetta, t, campo); break;
      case Tipo::Data: campoData(f, etichetta, t, campo); break;
      case Tipo::Natura: elenco(f, etichetta, t, campo, kNature()); break;
      case Tipo::Noleggio: elenco(f, etichetta, t, campo, kNoleggi()); break;
      case Tipo::Tipologia: elenco(f, etichetta, t, campo, kTipologieBL()); break;
      case Tipo::Flag: flag(f, etichetta, t, campo); break;
    }
  }
  // A stretching row below the last one takes the spare height, so the boxes stay at the top.
  celle->setRowStretch(celle->rowCount(), 1);
  return pannello;
}

// Needs the grid already created. Frames filled by hand can add, copy and delete rows; the others,
// whose rows are not added by hand, can only select or deselect them all.
void NuovoSpesometroForm::menuGriglia(int q) {
  shared::VistaGriglia* g = Griglie[q];
  g->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto azione = [&](const char* testo, const char* nome, auto&& fa) {
    auto* a = new QAction(QString::fromUtf8(testo), g);
    a->setObjectName(QLatin1String(nome));
    g->addAction(a);
    connect(a, &QAction::triggered, this, fa);
  };
  if (kQuadri[q].aMano) {
    // The action does not pass its frame on: Appendi, Duplica and Elimina work on the grid that
    // has the focus.
    azione("Appendi", "ActionAPPENDI", [this] { Appendi(); });
    azione("Duplica", "ActionDUPLICA", [this] { Duplica(); });
    azione("Elimina", "ActionELIMINA", [this] { Elimina(); });
  } else {
    azione("Seleziona tutto", "ActionSELEZIONATUTTO", [this] { SelezionaTutto(true); });
    azione("Deseleziona tutto", "ActionDESELEZIONATUTTO", [this] { SelezionaTutto(false); });
  }
  if (kQuadri[q].doppioClic)
    connect(g, &QAbstractItemView::doubleClicked, this, [this, q] { invertiSelezione(q); });
}

void NuovoSpesometroForm::collega() {
  connect(CheckBoxAGGREGATI, &QCheckBox::toggled, this, [this] { formatoCambiato(CheckBoxAGGREGATI); });
  connect(CheckBoxANALITICI, &QCheckBox::toggled, this, [this] { formatoCambiato(CheckBoxANALITICI); });
  connect(CheckBoxSOGGETTODIVERSO, &QCheckBox::toggled, this, [this] { mostraGruppiAnagrafica(); });
  connect(CheckBoxINVIOINTERMEDIARIO, &QCheckBox::toggled, this, [this] { mostraGruppiAnagrafica(); });
  for (int p = 0; p < 4; ++p)
    connect(Barre[p], &QListWidget::currentRowChanged, Gruppi[p], [this, p](int r) {
      // In the pages of frames the open group first writes what is being typed; if that is
      // refused, the group stays in view with its value. The first page changes group without this
      // step.
      if (r >= 0 && (p == 0 || shared::ScriviLegamiInUscita(Gruppi[p]->currentWidget()))) Gruppi[p]->setCurrentIndex(r);
    });
  // Moving to a page of frames shows its first group.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int p) {
    if (p > 0 && p < 4) Barre[p]->setCurrentRow(0);
  });
  // Runs after the connections above, so choosing the first row also brings up the first group.
  for (int p = 0; p < 4; ++p) Barre[p]->setCurrentRow(0);
  connect(ButtonCREAFILE, &QPushButton::clicked, this, [this] { creaFileClick(); });
  connect(ButtonSTAMPA, &QPushButton::clicked, this, [this] { StampaRiepilogo(); });
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
}

// One format or the other: ticking one unticks the other, the row posted, the pages follow.
void NuovoSpesometroForm::formatoCambiato(QCheckBox* origine) {
  // Changing the other box sends its own `toggled` and calls this method again; the mark ends that
  // inner call, so the row is written once.
  if (cambiandoFormato_) return;
  cambiandoFormato_ = true;
  QCheckBox* altro = origine == CheckBoxAGGREGATI ? CheckBoxANALITICI : CheckBoxAGGREGATI;
  // Set to the opposite, not just cleared: unticking one box ticks the other, so after a click
  // exactly one is on.
  altro->setChecked(!origine->isChecked());
  shared::ImpostaValoreCampo(anag_, QStringLiteral("DATI-AGGREGATI"), CheckBoxAGGREGATI->isChecked());
  shared::ImpostaValoreCampo(anag_, QStringLiteral("DATI-ANALITICI"), CheckBoxANALITICI->isChecked());
  QString e;
  if (!anag_.post(&e)) shared::MessaggioErrore(QStringLiteral("Impossibile salvare il formato dei dati"), e);
  cambiandoFormato_ = false;
  mostraPagine();
}

// Follows the boxes, not the table. The last page goes with either format and is hidden only when
// neither is ticked, which can happen with the values first loaded.
void NuovoSpesometroForm::mostraPagine() {
  const bool aggregati = CheckBoxAGGREGATI->isChecked(), analitici = CheckBoxANALITICI->isChecked();
  PageControl->setTabVisible(1, aggregati);
  PageControl->setTabVisible(2, analitici);
  PageControl->setTabVisible(3, aggregati || analitici);
}

void NuovoSpesometroForm::mostraGruppiAnagrafica() {
  Barre[0]->item(1)->setHidden(!CheckBoxSOGGETTODIVERSO->isChecked());
  Barre[0]->item(2)->setHidden(!CheckBoxINVIOINTERMEDIARIO->isChecked());
  // Hiding a row does not move the current one, so a group just switched off would stay in view;
  // the first row, which is not hidden here, takes over.
  if (Barre[0]->currentItem() && Barre[0]->currentItem()->isHidden()) Barre[0]->setCurrentRow(0);
}

// With no rows there is nothing for the editors to write to, so the panel is off. Appendi and
// Elimina keep this up to date afterwards for their own frame.
void NuovoSpesometroForm::abilitaPannelli() {
  for (int q = 0; q < NumeroQuadriNSP00; ++q)
    if (Dettagli[q]) Dettagli[q]->setEnabled(!quadri_[q].isEmpty());
}

int NuovoSpesometroForm::quadroConFocus() const {
  const QWidget* f = QApplication::focusWidget();
  for (int q = 0; q < NumeroQuadriNSP00; ++q)
    if (f && Griglie[q] && (f == Griglie[q] || Griglie[q]->isAncestorOf(f))) return q;
  return -1;
}

// Adds an empty row to the frame whose grid has the focus. It gives up when a pending change
// cannot be saved, because appending would leave that row.
bool NuovoSpesometroForm::Appendi() {
  const int q = quadroConFocus();
  if (q < 0 || !kQuadri[q].aMano || !Griglie[q]->registraModifiche()) return false;
  db::Table& t = quadri_[q];
  if (!t.append()) return false;
  t.setValue(QStringLiteral("SELEZIONATO"), true);
  // Without its kind the row would fall outside the range set in prepara and not belong to this
  // frame.
  t.setValue(QStringLiteral("TIPO"), QLatin1String(kQuadri[q].tipo));
  // A new BL row starts as an operation with non-resident subjects, the second choice of
  // kTipologieBL.
  if (q == QuadroBL) t.setValue(QStringLiteral("TIPOLOGIA"), QStringLiteral("2"));
  QString e;
  if (!t.post(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere l'operazione"), e);
    return false;
  }
  // Goes to the new row by its key, so the editors of the panel work on it wherever the order of
  // the table has placed it.
  t.moveToKey(t.lastInsertedKey());
  // The frame may have been empty until now, with its panel switched off.
  Dettagli[q]->setEnabled(true);
  return true;
}

bool NuovoSpesometroForm::Duplica() {
  const int q = quadroConFocus();
  if (q < 0 || !kQuadri[q].aMano || quadri_[q].isEmpty() || !Griglie[q]->registraModifiche()) return false;
  db::Table& t = quadri_[q];
  QHash<QString, QVariant> copia;
  // Read before append, which moves the table to a new row where the old values can no longer be
  // reached. IDUNICO is left out, so the copy does not carry the identifier of its source.
  for (const db::FieldDef& f : t.definition().fields)
    if (f.name != QLatin1String("IDUNICO")) copia.insert(f.name, t.value(f.name));
  if (!t.append()) return false;
  for (auto it = copia.cbegin(); it != copia.cend(); ++it) t.setValue(it.key(), it.value());
  QString e;
  if (!t.post(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile duplicare l'operazione"), e);
    return false;
  }
  t.moveToKey(t.lastInsertedKey());
  shared::SelezionaSoloRigaCorrente(Griglie[q]);
  return true;
}

bool NuovoSpesometroForm::Elimina() {
  const int q = quadroConFocus();
  if (q < 0 || !kQuadri[q].aMano || quadri_[q].isEmpty()) return false;
  const QString domanda = QStringLiteral("Eliminare l'operazione selezionata?");
  const bool eliminata = shared::EliminaRigheSelezionate(quadri_[q], Griglie[q], domanda, domanda, -1);
  shared::SelezionaSoloRigaCorrente(Griglie[q]);
  // Evaluated after the deletion, whether it happened or not: the panel goes off only when no row
  // is left.
  Dettagli[q]->setEnabled(!quadri_[q].isEmpty());
  return eliminata;
}

void NuovoSpesometroForm::SelezionaTutto(bool seleziona) {
  const int p = PageControl->currentIndex();
  if (p < 1) return;
  // The frame comes from the page and group in view, not from the focus: on the analytic page the
  // fourth group has index 3, and FE plus 3 is NR.
  const int q = kPrimoQuadro[p] + Gruppi[p]->currentIndex();
  db::Table& t = quadri_[q];
  if (!Griglie[q]->registraModifiche() || t.isEmpty()) return;
  // The loop moves the table's current row, so its key is kept and the row is found again at the
  // end.
  const qint64 corrente = modelli_[q]->chiave(modelli_[q]->rigaCorrente());
  // Stops at the first row that cannot be edited or posted; the rows before it have already been
  // posted and keep the new state.
  for (bool r = t.first(); r && !t.eof(); r = t.next()) {
    if (!t.edit()) break;
    t.setValue(QStringLiteral("SELEZIONATO"), seleziona);
    if (!t.post()) break;
  }
  t.moveToKey(corrente);
}

void NuovoSpesometroForm::invertiSelezione(int q) {
  db::Table& t = quadri_[q];
  // A change still open in the grid is saved first, so the toggle is posted on its own.
  if (t.isEmpty() || !Griglie[q]->registraModifiche() || !t.edit()) return;
  t.setValue(QStringLiteral("SELEZIONATO"), !t.value(QStringLiteral("SELEZIONATO")).toBool());
  t.post();
}

void NuovoSpesometroForm::scegliEPiazza(DestinazioneSoggetto d, int quadro) {
  // Data for a frame go into its current row, so with no rows the chooser is not even opened.
  if (d == DestinazioneSoggetto::Riga && quadri_[quadro].isEmpty()) return;
  const qint64 codice = scegliSoggetto ? scegliSoggetto() : 0;
  if (codice > 0) CompilaDatiSoggetto(d, quadro, codice);
}

// Copies a subject of the registry into the header record or into a frame's current row and posts
// it. False means that the subject was not found, that the frame has no row or that the post
// failed. `quadro` is used only for a row.
bool NuovoSpesometroForm::CompilaDatiSoggetto(DestinazioneSoggetto d, int quadro, qint64 codice) {
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT COGNOME_RAGSOC, NOME, NATURA, LDINAS, PDINAS, DDINAS, SESSO, CODFIS, PIVA, LSEDELEG, "
                          "ISEDELEG, TELABI1, TELUFF1, CELLULARE1, FAXUFF, FAXABI, PEC, EMAIL1, EMAIL2 "
                          "FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(codice);
  QString e;
  if (!q.open(&e) || q.eof()) return false;
  const bool riga = d == DestinazioneSoggetto::Riga;
  db::Table& t = riga ? quadri_[quadro] : anag_;
  if (riga && t.isEmpty()) return false;
  // Picks the group of header columns by prefix; a frame's columns have none. With it "CODFIS"
  // becomes "INTERMEDIARIO-CODFIS" for the intermediary and stays "CODFIS" for a row.
  const QString p = d == DestinazioneSoggetto::Contribuente    ? QStringLiteral("CONTRIBUENTE-")
                    : d == DestinazioneSoggetto::Comunicazione ? QStringLiteral("COMUNICAZIONE-")
                    : d == DestinazioneSoggetto::Intermediario ? QStringLiteral("INTERMEDIARIO-")
                                                               : QString();
  // Texts cut to the work table's widths, as a typed one would be.
  auto metti = [&](const QString& campo, const QVariant& v) {
    QVariant valore = v;
    // Only texts are trimmed and cut, and only where the column has a known width; dates and the
    // numeric code pass as they are.
    if (const int n = shared::LarghezzaCampo(t, p + campo); n > 0 && v.typeId() == QMetaType::QString)
      valore = v.toString().trimmed().left(n);
    shared::ImpostaValoreCampo(t, p + campo, valore);
  };
  // `i` counts the columns of the SELECT from 0, as the lists given to `primo` do: a column added
  // in the middle would shift them all.
  auto v = [&](int i) { return q.value(i).toString().trimmed(); };
  if (d == DestinazioneSoggetto::Intermediario) {
    // For the intermediary only the tax code is taken; the other fields of that group are typed by
    // the user.
    metti(QStringLiteral("CODFIS"), v(7));
    return t.post(&e);
  }
  const bool fisica = v(2) == QLatin1String("PERSONA FISICA");
  // SE and TU rows get no tax code from the registry.
  const bool senzaCodice = riga && (quadro == QuadroSE || quadro == QuadroTU);
  metti(QStringLiteral("COGNOME"), v(0));
  if (fisica) {
    metti(QStringLiteral("NOME"), v(1));
    metti(QStringLiteral("LDINAS"), v(3));
    metti(QStringLiteral("PDINAS"), v(4));
    // Taken as a date, not through `v`, which would make it a text.
    metti(QStringLiteral("DDINAS"), q.value(5).toDate());
    if (!riga) metti(QStringLiteral("SESSO"), v(6));
  }
  if (d == DestinazioneSoggetto::Contribuente) {
    // The first number filled in wins: TELABI1, then TELUFF1, then CELLULARE1. Fax and mail are
    // chosen the same way from their own columns.
    metti(QStringLiteral("TELEFONO"), primo(q, {11, 12, 13}));
    metti(QStringLiteral("FAX"), primo(q, {14, 15}));
    metti(QStringLiteral("EMAIL"), primo(q, {16, 17, 18}));
    metti(QStringLiteral("CODFIS"), v(7));
    metti(QStringLiteral("PIVA"), v(8));
  } else if (!senzaCodice) {
    // One column has to identify the subject, so the VAT number stands in when the tax code is
    // empty. The taxpayer above has a column for each and gets both.
    metti(QStringLiteral("CODFIS"), v(7).isEmpty() ? v(8) : v(7));
  }
  if (riga) {
    metti(QStringLiteral("CITTAESTERO"), v(9));
    metti(QStringLiteral("INDIRIZZOESTERO"), v(10));
    // A counterpart of the registry is known by its code, also where the frame writes no tax code.
    if (t.hasField(QStringLiteral("IDSOGGETTO"))) metti(QStringLiteral("IDSOGGETTO"), codice);
  } else {
    // The same letters as in kNature, so the combo box shows the matching entry.
    metti(QStringLiteral("NATURA"), fisica ? QStringLiteral("F") : QStringLiteral("G"));
  }
  if (t.post(&e)) return true;
  shared::MessaggioErrore(QStringLiteral("Impossibile riportare i dati del soggetto"), e);
  return false;
}

// Brings the tables up to date with the screen: first the editors write what is pending, then the
// tables left open for changes are posted. The reverse order would leave the last typed value
// unposted.
bool NuovoSpesometroForm::registraTutto() {
  if (!shared::ScriviLegamiInUscita(this)) return false;
  QString e;
  // The frames are listed one by one, so a new one has to be added here or its open row would not
  // be saved. A failure stops the loop; tables posted before it stay posted.
  for (db::Table* t : {&anag_, &quadri_[0], &quadri_[1], &quadri_[2], &quadri_[3], &quadri_[4], &quadri_[5],
                       &quadri_[6], &quadri_[7], &quadri_[8], &quadri_[9], &quadri_[10]})
    if (t->state() != db::DataSetState::Browse && !t->post(&e)) {
      shared::MessaggioErrore(QStringLiteral("Impossibile salvare i dati della comunicazione"), e);
      return false;
    }
  return true;
}

// Collects the header for file and print, posting everything first. CreaFile and StampaRiepilogo
// therefore call it before `righe`, which reads the work tables again through the session.
bool NuovoSpesometroForm::frontespizio(FrontespizioNSP00* f) {
  if (!registraTutto()) return false;
  f->valori.clear();
  // Passes on each column of the header record under its own name, so a column added to the work
  // table arrives without a change here.
  for (const db::FieldDef& c : anag_.definition().fields) f->valori.insert(c.name, anag_.value(c.name));
  // These two come from the check boxes because no column holds them, while the format comes from
  // the table, where formatoCambiato has written it.
  f->intermediario = CheckBoxINVIOINTERMEDIARIO->isChecked();
  f->soggettoDiverso = CheckBoxSOGGETTODIVERSO->isChecked();
  f->datiAggregati = anag_.value(QStringLiteral("DATI-AGGREGATI")).toBool();
  f->datiAnalitici = anag_.value(QStringLiteral("DATI-ANALITICI")).toBool();
  f->produttore = settings::leggi(settings::Chiave::CodiceFiscaleProduttore).toString().trimmed();
  f->oggi = shared::Oggi();
  return true;
}

bool NuovoSpesometroForm::righe(QVector<RigaNSP00>* aggregati, QVector<RigaNSP00>* analitici) {
  QString e;
  // The second table is read only if the first succeeded, so `e` describes the read that failed.
  if (LeggiRigheNSP00(dati_, kTabellaAggregati, aggregati, &e) && LeggiRigheNSP00(dati_, kTabellaAnalitici, analitici, &e))
    return true;
  shared::MessaggioErrore(QStringLiteral("Impossibile leggere le operazioni della comunicazione"), e);
  return false;
}

// Can be called with a folder already chosen. An empty or missing folder returns false without a
// message, which is what happens when the user cancels the choice.
bool NuovoSpesometroForm::CreaFile(const QString& cartella) {
  if (cartella.isEmpty() || !shared::EsisteCartella(cartella)) return false;
  FrontespizioNSP00 f;
  QVector<RigaNSP00> aggregati, analitici;
  if (!frontespizio(&f) || !righe(&aggregati, &analitici)) return false;
  return CreaFileNSP00(cartella, f, aggregati, analitici);
}

void NuovoSpesometroForm::creaFileClick() {
  // Posted before asking for the folder, so a refused value is reported at once and not after the
  // choice. CreaFile posts again through frontespizio and then normally finds nothing left to do.
  if (!registraTutto()) return;
  const QString cartella = scegliCartella ? scegliCartella(shared::CartellaDocumenti) : QString();
  // The form closes once the file is written; otherwise everything typed stays.
  if (CreaFile(cartella)) accept();
}

// Returns the path of the summary, or an empty text when saving, reading or writing failed; only a
// summary that was written is opened.
QString NuovoSpesometroForm::StampaRiepilogo() {
  FrontespizioNSP00 f;
  QVector<RigaNSP00> aggregati, analitici;
  if (!frontespizio(&f) || !righe(&aggregati, &analitici)) return {};
  CursoreOccupato cursore;
  QString e;
  const QString file = ScriviRiepilogoNSP00(shared::IntestazioneStudio(dati_), f, aggregati, analitici, &e);
  if (file.isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile creare la stampa di riepilogo"), e);
    return {};
  }
  shared::ApriFile(file);
  return file;
}

void EseguiNuovoSpesometro() {
  // Both rights are needed; lacking either one is enough to stop.
  if (!shared::UtenteAbilitato(9, 1) || !shared::UtenteAbilitato(10, 1)) {
    shared::MostraMessaggio(QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata"));
    return;
  }
  db::Session* dati = shared::SessioneDati();
  if (!dati) return;
  QString e;
  // The operations are built only if the tables were created; the first failure leaves its reason
  // in `e` for the message below.
  bool pronto = CreaTabelleLavoroNSP00(*dati, &e) && CostruisciOperazioni(*dati, &e);
  // The block ends the life of the form before the tables are dropped: its destructor closes them,
  // and they must not be open when EliminaTabelleLavoroNSP00 runs.
  if (pronto) {
    NuovoSpesometroForm f(*dati);
    pronto = f.prepara(&e);
    // How the dialog was closed does not matter here: `pronto` stays true, so leaving without a
    // file is not reported as an error.
    if (pronto) f.exec();
  }
  if (!pronto) shared::MessaggioErrore(QStringLiteral("Impossibile aprire la comunicazione delle operazioni I.V.A."), e);
  // Runs after a failure as well, so work tables already created do not stay behind.
  EliminaTabelleLavoroNSP00(*dati);
}

}  // namespace taxfiles
