/*
 * Draws a practice cover from a model's elements and the rows read for one practice, and runs the
 * dialog around it. DatiCopertina has to be loaded first; RenderCopertina then holds references to
 * it and to the model, walks the element tree and asks it for each caption and memo, whose
 * variables all end in valore(). Stampa() chains the steps: model, data, file name, PDF, opening
 * the file. The dialog has two modes set by lModifica: printing a model, or managing the models
 * and opening the designer.
 */
#include "printing/StampaCopertina.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "printing/GestioneModelli.h"
#include "printing/PittoriElementi.h"
#include "printing/designer/DesignCopertina.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Ricerche.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <cmath>

namespace printing {

namespace {

// Elements are measured in design units and the report draws in millimetres, so offsets inside the
// brackets are units and those outside are millimetres.
double mm(double unita) { return PixelInMm(unita); }

// Fields of PRATICHE holding the code of a subject. valore() prints the subject's name for these;
// a role left out of the list would print its bare code.
const char* const campiRuolo[] = {"PROGETTISTAARCHITETTONICO", "PROGETTISTASTRUTTURALE", "PROGETTISTAIMPIANTI", "COORDINATORE494PROG",
                                  "RESPONSABILELAVORI", "DIRETTORECANTIERE", "DIRETTORETECNICO", "MEDICOCOMPETENTE",
                                  "CERTIFICATOREENERGETICO", "DLARCHITETTONICO", "DLSTRUTTURALE", "DLIMPIANTI",
                                  "COORDINATORE494ESEC", "COLLAUDATORE", "ASSISTENTECANTIERE", "GEOLOGO", "RAPPRESENTANTELAVORATORI"};

// Field and printed label, in print order. Both AltezzaScheda() and parti() walk this table, so a
// ninth contact would need 9 x 8 = 72 units and outgrow the 69-unit card.
const std::pair<const char*, const char*> contatti[] = {{"TELUFF1", "Tel. ufficio:"},    {"FAXUFF", "Fax ufficio:"},
                                                        {"TELABI1", "Tel. abitazione:"}, {"FAXABI", "Fax abitazione:"},
                                                        {"CELLULARE1", "Cellulare:"},    {"PEC", "pec:"},
                                                        {"EMAIL1", "e-mail:"},           {"EMAIL2", "e-mail 2:"}};

// Any other nature, an empty one included, counts as a company and takes the registered-office
// fields in place of the home address.
bool persona(const QVariantMap& s) { return Valore(&s, QStringLiteral("NATURA")).toString() == QLatin1String("PERSONA FISICA"); }
QString testo(const QVariantMap& s, const char* campo) { return Valore(&s, QString::fromLatin1(campo)).toString(); }

}  // namespace

// Stops at the first read that fails, so the error text is that of the failing table; the object
// is then only partly filled.
bool DatiCopertina::carica(db::Session& s, qint64 id, QString* e) {
  pratica = id;
  soggettiParti.clear();
  // An id of 0 or less reads PRATICHE without a condition. A row may then be present that belongs
  // to no chosen practice, which is why other methods test pratica > 0 as well as the row.
  if (!LeggiTabella(s, QStringLiteral("PRATICHE"), id > 0 ? QStringLiteral("IDUNICO = ?") : QString(), id > 0 ? QVariantList{id} : QVariantList{},
                    &pratiche, e) ||
      !LeggiTabella(s, QStringLiteral("PARTI"), QStringLiteral("IDPRATICA = ?"), {id}, &parti, e) ||
      !LeggiTabella(s, QStringLiteral("INTESTAZIONE"), {}, {}, &intestazione, e))
    return false;
  // One lookup for each party, in order, because soggettiParti is indexed with the same number as
  // parti.righe.
  for (const QVariantMap& p : parti.righe) {
    TabellaDati sog;
    if (!LeggiTabella(s, QStringLiteral("SOGGETTI"), QStringLiteral("CODICE = ?"), {Valore(&p, QStringLiteral("IDSOGGETTO")).toLongLong()},
                      &sog, e))
      return false;
    // soggetti receives just the column names, from the first lookup that has them; the rows
    // themselves go to soggettiParti.
    if (soggetti.campi.isEmpty()) soggetti.campi = sog.campi;
    // A party whose subject is not found still gets an empty map: skipping it would shift the
    // later subjects onto the wrong parties.
    soggettiParti.append(sog.prima() ? *sog.prima() : QVariantMap());
  }
  soggetti.esiste = true;
  return true;
}

// With several parties flagged the first one wins; with none flagged the first party stands in as
// signatory.
int DatiCopertina::firmatario() const {
  for (int i = 0; i < parti.righe.size(); ++i)
    if (Valore(&parti.righe.at(i), QStringLiteral("FIRMATARIO")).toBool()) return i;
  return parti.righe.isEmpty() ? -1 : 0;
}

QString DatiCopertina::risolviVariabili(const QString& t) const {
  return SostituisciVariabili(t, [this](const QString& v, bool*) -> QString {
    QString x;
    return valore(v, &x) ? x : QLatin1Char('#') + v;
  });
}

// Resolves TABLE.FIELD, ignoring case. The result says whether the name is known, not whether it
// has content: true with an empty string is a valid answer.
bool DatiCopertina::valore(const QString& v, QString* out) const {
  if (!v.contains(QLatin1Char('.'))) return false;
  QString t = v.section(QLatin1Char('.'), 0, 0).toUpper();
  const QString f = v.section(QLatin1Char('.'), 1).toUpper();
  // Password fields count as unknown names, whatever their table; testoMemo() applies the same
  // rule.
  if (f.contains(QLatin1String("PASSWORD"))) return false;
  // The signatory's data can be asked for as PRATICHE.FIRMATARIO... too, but it is worked out from
  // the parties, so the table is switched before the branches below.
  if (t == QLatin1String("PRATICHE") && f.startsWith(QLatin1String("FIRMATARIO"))) t = QStringLiteral("PARTI");
  const QVariantMap* pr = pratiche.prima();
  if (t == QLatin1String("PRATICHE")) {
    if (!pratiche.esiste || !pr) return false;
    // Computed, so it is answered before the column check. Without an archive number it prints
    // ruled blanks to fill in by hand; with one, the closing date is added only when valid.
    if (f == QLatin1String("DATAARCHIVIO")) {
      if (pratica <= 0) return false;
      const QString storico = Valore(pr, QStringLiteral("ARCHIVIOSTORICO")).toString();
      const QDate chiusura = Valore(pr, QStringLiteral("DATACHIUSURA")).toDate();
      *out = storico.isEmpty() ? QStringLiteral("Archivio n. _________________ / ________ in data ________________ ")
                               : QStringLiteral("Archivio n. ") + storico +
                                     (chiusura.isValid() ? QStringLiteral(" in data ") + shared::DataEstesa(chiusura) : QString());
      return true;
    }
    // Roles go before the plain column read, which would give the code. Without a practice they
    // fall through to that read.
    for (const char* ruolo : campiRuolo)
      if (pratica > 0 && f == QLatin1String(ruolo)) {
        // A code of 0 or less means nobody holds the role: the variable resolves to an empty
        // string and does not stay as #name.
        const qint64 codice = Valore(pr, f).toLongLong();
        *out = codice > 0 ? shared::NomeSoggettoConTitolo(nullptr, codice) : QString();
        return true;
      }
    if (!pratiche.haCampo(f)) return false;
    *out = DatiDocumento::testoCampo(pratiche, pr, f);
    return true;
  }
  if (t == QLatin1String("PARTI")) {
    const int i = firmatario();
    if (i < 0) return false;
    // The signatory's index is valid here too because carica() keeps both lists the same length.
    const QVariantMap& s = soggettiParti.at(i);
    const bool p = persona(s);
    // Trimming drops the separator when one half is missing: a street without a number gives "Via
    // Roma", with no trailing space.
    auto via = [&](const char* a, const char* b) { return QString(testo(s, a) + QLatin1Char(' ') + testo(s, b)).trimmed(); };
    // Each entry is a function so that only the requested value is computed. For a person the
    // address comes from the home fields and the fiscal value is the tax code; for a company, the
    // registered office and the VAT number.
    const std::pair<const char*, std::function<QString()>> firma[] = {
        {"FIRMATARIOINTESTAZIONE", [&]() -> QString { return via("COGNOME-RAGSOC", "NOME").toUpper(); }},
        {"FIRMATARIOINDIRIZZO", [&]() -> QString { return p ? via("IDIRES", "NCIVICODIRES") : via("ISEDELEG", "NCIVICOSEDELEG"); }},
        {"FIRMATARIOCOMUNE", [&]() -> QString { return testo(s, p ? "LDIRES" : "LSEDELEG"); }},
        {"FIRMATARIOPROVINCIA", [&]() -> QString { return testo(s, p ? "PDIRES" : "PSEDELEG"); }},
        {"FIRMATARIOPIVACF", [&]() -> QString { return p ? shared::FormattaCodiceFiscale(testo(s, "CODFIS")) : testo(s, "PIVA"); }},
        {"FIRMATARIOCAP", [&]() -> QString { return testo(s, p ? "CAPDIRES" : "CAPSEDELEG"); }},
        {"FIRMATARIOCELL", [&]() -> QString { return testo(s, "CELLULARE1"); }},
        {"FIRMATARIOTELABI", [&]() -> QString { return testo(s, "TELABI1"); }},
        {"FIRMATARIOTELUFF", [&]() -> QString { return testo(s, "TELUFF1"); }},
        {"FIRMATARIOFAX", [&]() -> QString { return testo(s, "FAXUFF"); }},
    };
    for (const auto& [nome, fn] : firma)
      if (f == QLatin1String(nome)) {
        *out = fn();
        return true;
      }
    // Names outside the table above are read as plain columns of the signatory's row in PARTI.
    if (!parti.haCampo(f)) return false;
    *out = DatiDocumento::testoCampo(parti, &parti.righe.at(i), f);
    return true;
  }
  if (t == QLatin1String("INTESTAZIONE")) {
    // Not a column but a formatted view of IBAN, so it comes before the row and column check and
    // resolves even when the letterhead has no row.
    if (f == QLatin1String("IBANSPAZIATO")) {
      *out = IbanSpaziato(Valore(intestazione.prima(), QStringLiteral("IBAN")).toString());
      return true;
    }
    if (!intestazione.prima() || !intestazione.haCampo(f)) return false;
    *out = DatiDocumento::testoCampo(intestazione, intestazione.prima(), f);
    return true;
  }
  return false;
}

// The element's tabella names the table and its caption the field. Other tables, unknown fields
// and a missing row all give an empty text, which memo() skips.
QString DatiCopertina::testoMemo(const ElementoModello& e) const {
  const QString t = e.tabella.trimmed().toUpper(), f = e.caption.trimmed().toUpper();
  const TabellaDati* tab = t == QLatin1String("PRATICHE") ? &pratiche : t == QLatin1String("INTESTAZIONE") ? &intestazione : nullptr;
  if (!tab || f.isEmpty() || f.contains(QLatin1String("PASSWORD")) || !tab->prima() || !tab->haCampo(f)) return {};
  return risolviVariabili(DatiDocumento::testoCampo(*tab, tab->prima(), f));
}

// Contacts take 8 units each: seven need 56 and fit in 60, eight need 64 and call for the taller
// card. One empty contact is enough for 60.
int AltezzaScheda(const QVariantMap& soggetto) {
  for (const auto& [campo, etichetta] : contatti)
    if (testo(soggetto, campo).isEmpty()) return 60;
  return 69;
}

// Both arguments are kept by reference and must outlive the renderer.
RenderCopertina::RenderCopertina(const Modello& modello, const DatiCopertina& dati) : m_modello(modello), m_dati(dati) {}

report::Documento RenderCopertina::esegui() {
  report::Report r;
  r.setMargini(15, 15, 15, 15);
  r.Stampa = [this](report::Report& rr) {
    // Each element on the page, then its contents depth first, every element once.
    QSet<qint64> fatti;
    for (const ElementoModello& radice : m_modello) {
      // Drawing starts from elements without a container; one whose chain of parents does not
      // reach such a root is not drawn.
      if (radice.padre != -1) continue;
      QVector<int> pila{IndiceElemento(m_modello, radice.id)};
      while (!pila.isEmpty()) {
        const ElementoModello& e = m_modello.at(pila.takeLast());
        // Besides avoiding repeats, this ends the walk if containers refer to each other in a
        // circle.
        if (fatti.contains(e.id)) continue;
        fatti.insert(e.id);
        disegna(rr, e);
        // Pushed backwards because the stack is emptied from its end: children at 3 and 5 go in as
        // 5, 3 and come out as 3, then its contents, then 5. Later elements thus paint over
        // earlier ones.
        for (int k = m_modello.size() - 1; k >= 0; --k)
          if (m_modello.at(k).padre == e.id) pila.append(k);
      }
    }
  };
  r.esegui();
  return r.documento();
}

// o is the origin of the element's container; the element's own left and top are still to be
// added.
void RenderCopertina::disegna(report::Report& r, const ElementoModello& e) {
  const QPointF o = PosizioneAssoluta(m_modello, e);
  switch (e.tipo) {
    case Pannello: DisegnaPannello(r, e, o, true); break;
    case Etichetta: DisegnaEtichetta(r, e, o, m_dati.risolviVariabili(e.caption), false); break;
    case Linea: DisegnaLinea(r, e, o); break;
    case MemoCampo: memo(r, e, o); break;
    // The picture comes from the letterhead's FIGURA, the same for each picture element.
    case Immagine: DisegnaImmagine(r, e, o, Valore(m_dati.intestazione.prima(), QStringLiteral("FIGURA")).toByteArray()); break;
    // On a cover the manual grid stands for the table of the parties.
    case GrigliaManuale: parti(r, e, o); break;
    default: break;  // a cover has no data grid
  }
}

void RenderCopertina::memo(report::Report& r, const ElementoModello& e, QPointF o) {
  const QString t = m_dati.testoMemo(e);
  if (t.isEmpty()) return;
  // The font must be set before the text is split, since the line breaks and the line height
  // depend on it.
  ImpostaCarattere(r, e, false);
  // Keeps the text about a millimetre inside the box, on whole millimetres: edges at 20.6 and
  // 100.4 give 21 and 99, a line width of 78.
  const double sinistra = std::floor(mm(e.left + o.x()) + 1), destra = std::floor(mm(e.left + o.x() + e.width) - 1);
  double y = mm(e.top + o.y() + 11);
  for (const report::Memo::Riga& riga : report::Memo::spezza(t, r.carattere(), destra - sinistra)) {
    r.stampaGiustificato(riga.testo, sinistra, destra, y, riga.fineParagrafo);
    y += r.altezzaRiga();
  }
}

// Stacks one card per party from the top of the element: name, address, town and fiscal data on
// the left, contacts in a 200-unit column on the right.
void RenderCopertina::parti(report::Report& r, const ElementoModello& e, QPointF o) {
  // Not even the shortest card would fit.
  if (e.height < 60) return;
  const double x = e.left + o.x(), fondo = e.top + o.y() + e.height;
  double y = e.top + o.y();
  // Draws a text through a throwaway label in the grid's font and colour. Positions are already
  // absolute, hence the empty origin, and are cut to whole units.
  auto riga = [&](double left, double top, double width, const QString& t, double punti, bool grassetto) {
    ElementoModello c;
    c.left = int(left);
    c.top = int(top);
    c.width = int(width);
    c.fontName = e.fontName;
    c.fontSize = punti;
    c.fontColor = e.fontColor;
    c.fontBold = grassetto;
    DisegnaEtichetta(r, c, {}, t, false);
  };
  for (const QVariantMap& s : m_dati.soggettiParti) {
    const int h = AltezzaScheda(s);
    // The first card that does not fit ends the table, even if a later one is shorter. Cards of 60
    // start at 0, 70 and 140, so a height of 200 holds three and 199 only two.
    if (y + h > fondo) break;
    const bool p = persona(s);
    riga(x + 5, y + 2, e.width - 200, QString(testo(s, "COGNOME-RAGSOC") + QLatin1Char(' ') + testo(s, "NOME")).trimmed(), 11, true);
    riga(x + 5, y + 16, e.width - 200, QString(testo(s, p ? "IDIRES" : "ISEDELEG") + QLatin1Char(' ') + testo(s, p ? "NCIVICODIRES" : "NCIVICOSEDELEG")).trimmed(), 11, false);
    riga(x + 5, y + 30, e.width - 200,
         testo(s, p ? "CAPDIRES" : "CAPSEDELEG") + QStringLiteral(" - ") + testo(s, p ? "LDIRES" : "LSEDELEG") + QStringLiteral(" (") +
             testo(s, p ? "PDIRES" : "PSEDELEG") + QLatin1Char(')'),
         11, false);
    const QString cf = testo(s, "CODFIS"), piva = testo(s, "PIVA");
    QString fiscale;
    // With both codes they share one line; with the VAT number alone it takes the line, and with
    // neither the line stays blank.
    if (!cf.isEmpty()) fiscale = QStringLiteral("Codice Fiscale: ") + shared::FormattaCodiceFiscale(cf) + (piva.isEmpty() ? QString() : QStringLiteral(" - Partita IVA: ") + piva);
    else if (!piva.isEmpty()) fiscale = QStringLiteral("Partita IVA: ") + piva;
    riga(x + 5, y + 44, e.width - 200, fiscale, 11, false);
    // Contacts have their own y, advanced only for those filled in, so empty ones leave no gap.
    double yc = y;
    const double destra = x + e.width;
    for (const auto& [campo, etichetta] : contatti) {
      const QString valore = testo(s, campo);
      if (valore.isEmpty()) continue;
      // The label spans 56 units, from 196 to 140 before the right edge, exactly where the value
      // starts.
      riga(destra - 196, yc, 56, QString::fromUtf8(etichetta), 7, false);
      riga(destra - 140, yc, 138, valore, 7, false);
      yc += 8;
    }
    r.setPenna({Qt::black, 0.2, Qt::SolidLine});
    // The frame is drawn after the texts, so it must have no fill or it would cover them.
    r.setRiempimento(std::nullopt);
    r.linea(mm(destra - 200), mm(y), mm(destra - 200), mm(y + h));
    r.rettangolo(mm(x), mm(y), mm(destra), mm(y + h));
    y += h + 10;
  }
}

QString RenderCopertina::NomeBase(const DatiCopertina& dati, const QString& tabellaModello) {
  // The row alone is not enough: without a practice id PRATICHE is read unfiltered, and the name
  // would come from an unrelated practice.
  const QVariantMap* p = dati.pratica > 0 ? dati.pratiche.prima() : nullptr;
  if (!p) return shared::TempPath + QLatin1Char('/') + tabellaModello;
  // The archive number ("12/2020") is part of the file's name, not a folder.
  return shared::TempPath + QLatin1Char('/') +
         shared::RendiNomeFileValido(QStringLiteral("Pratica n. ") + Valore(p, QStringLiteral("ARCHIVIOPRATICA")).toString() +
                                         QStringLiteral(" del ") + Valore(p, QStringLiteral("DATAAPERTURA")).toDate().toString(QStringLiteral("dd-MM-yyyy")),
                                     QStringLiteral("_"));
}

StampaCopertinaForm::StampaCopertinaForm(qint64 id, bool modifica, const QString& tabella, QWidget* parent)
    : QDialog(parent), nIDPratica(id), lModifica(modifica), cTableNameModello(tabella) {
  setObjectName(QStringLiteral("StampaCopertinaForm"));
  auto* l = new QVBoxLayout(this);
  cxListBoxMODELLI = new QListWidget(this);
  cxListBoxMODELLI->setObjectName(QStringLiteral("cxListBoxMODELLI"));
  l->addWidget(cxListBoxMODELLI);
  auto* lb = new QHBoxLayout;
  SpeedButtonSTAMPA = new QPushButton(lModifica ? QStringLiteral("Modifica") : QStringLiteral("Stampa"), this);
  SpeedButtonSTAMPA->setObjectName(QStringLiteral("SpeedButtonSTAMPA"));
  ButtonANNULLA = new QPushButton(lModifica ? QStringLiteral("Chiudi") : QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  lb->addStretch();
  lb->addWidget(SpeedButtonSTAMPA);
  lb->addWidget(ButtonANNULLA);
  l->addLayout(lb);
  setWindowTitle(lModifica ? QStringLiteral("Gestione modelli di stampa") : QStringLiteral("Stampa copertina della pratica"));
  // Button and double click both go through this one action, which callers can also reach by name
  // with azione().
  auto* stampa = new QAction(SpeedButtonSTAMPA->text(), this);
  stampa->setObjectName(QStringLiteral("ActionSTAMPA"));
  addAction(stampa);
  connect(stampa, &QAction::triggered, this, [this] { SpeedButtonSTAMPAClick(); });
  connect(SpeedButtonSTAMPA, &QPushButton::clicked, stampa, &QAction::trigger);
  connect(cxListBoxMODELLI, &QListWidget::itemDoubleClicked, stampa, &QAction::trigger);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  PopupMenuMAIN = new QMenu(this);
  db::Session& dati = shared::MainForm()->SessionDATA;
  // Adds a menu entry. Its object name is the key azione() looks up. The list is reloaded after
  // each command, even a cancelled one, which moves the selection back to the first model.
  auto voce = [&](const char* nome, const char* testo, QKeySequence tasto, std::function<void()> fn) {
    QAction* a = PopupMenuMAIN->addAction(QString::fromUtf8(testo));
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tasto);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, [this, fn] {
      fn();
      CaricaElencoModelli();
    });
  };
  // The names as typed become table names; a refusal says why.
  auto chiedi = [](const char* titolo, const char* domanda, const QString& iniziale) {
    return shared::ChiediTesto(QString::fromUtf8(titolo), QString::fromUtf8(domanda), iniziale);
  };
  auto esito = [](bool ok, const QString& e) {
    if (!ok) shared::MessaggioAvviso(e);
  };
  voce("MenuItemNUOVO", "Nuovo modello", {}, [&dati, chiedi, esito] {
    QString e;
    if (const auto n = chiedi("Nuovo modello", "Nome del nuovo modello:", QStringLiteral("Nuovo modello")))
      esito(NuovoModello(dati, shared::MainForm()->SessionSYSTEM, TipoModello::Copertina, *n, &e), e);
  });
  // Deletion needs a selected model and two confirmations; the second is asked only if the first
  // is accepted.
  voce("MenuItemELIMINA", "Elimina modello", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this, &dati] {
    const QString n = modelloSelezionato();
    if (n.isEmpty() || !shared::ChiediConferma(QStringLiteral("Eliminare il modello <") + n + QStringLiteral(">?")) ||
        !shared::ChiediConferma(QStringLiteral("Attenzione l'operazione è irreversibile. Continuare?")))
      return;
    if (!EliminaModello(dati, TipoModello::Copertina, n)) shared::MostraMessaggio(QStringLiteral("Impossibile eliminare il modello"));
  });
  voce("MemuItemDUPLICA", "Duplica modello", QKeySequence(Qt::Key_F7), [this, &dati, chiedi, esito] {
    const QString n = modelloSelezionato();
    QString e;
    // The prompt starts from the current name, so confirming it unchanged counts as a cancel, as
    // does having no model selected.
    if (const auto nuovo = n.isEmpty() ? std::nullopt : chiedi("Duplicazione modello", "Nome del nuovo modello:", n); nuovo && *nuovo != n)
      esito(DuplicaModello(dati, TipoModello::Copertina, n, *nuovo, &e), e);
  });
  voce("MenuItemRINOMINA", "Rinomina modello", QKeySequence(Qt::Key_F2), [this, &dati, chiedi, esito] {
    const QString n = modelloSelezionato();
    QString e;
    // An unchanged name is dropped here too, before the rename is tried.
    if (const auto nuovo = n.isEmpty() ? std::nullopt : chiedi("Rinomina modello", "Nuovo nome da assegnare al modello:", n); nuovo && *nuovo != n)
      esito(RinominaModello(dati, TipoModello::Copertina, n, *nuovo, &e), e);
  });
  // Only management mode offers the commands to the user; when printing, the actions exist but no
  // menu opens and the list does not hold them.
  if (lModifica) {
    cxListBoxMODELLI->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxListBoxMODELLI, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuMAIN->popup(cxListBoxMODELLI->mapToGlobal(p)); });
    // The shortcuts work within the widget that holds the action, so the list needs them itself
    // for F2, F7 and Ctrl+Delete to act without opening the menu.
    cxListBoxMODELLI->addActions(PopupMenuMAIN->actions());
  }
  CaricaElencoModelli();
}

// The search is recursive, so it also finds the entries owned by the menu; null for an unknown
// name.
QAction* StampaCopertinaForm::azione(const char* nome) const { return findChild<QAction*>(QString::fromLatin1(nome)); }

QString StampaCopertinaForm::modelloSelezionato() const {
  const QListWidgetItem* i = cxListBoxMODELLI->currentItem();
  return i ? i->text() : QString();
}

void StampaCopertinaForm::CaricaElencoModelli() {
  cxListBoxMODELLI->clear();
  cxListBoxMODELLI->addItems(ElencoModelli(shared::MainForm()->SessionDATA, TipoModello::Copertina));
  // Selects a model at once so the button has something to act on; an empty list leaves no
  // selection, and the click does nothing.
  if (cxListBoxMODELLI->count() > 0) cxListBoxMODELLI->setCurrentRow(0);
}

void StampaCopertinaForm::SpeedButtonSTAMPAClick() {
  if (modelloSelezionato().isEmpty()) return;
  // In management mode the same button opens the designer on the model's table and the dialog
  // stays open.
  if (lModifica) {
    EseguiDesignCopertina(nIDPratica, TabellaModello(TipoModello::Copertina, modelloSelezionato()));
    return;
  }
  // A failed print leaves the dialog open, so another model can be tried.
  if (!Stampa().isEmpty()) accept();
}

QString StampaCopertinaForm::Stampa() {
  db::Session& dati = shared::MainForm()->SessionDATA;
  // A table given to the constructor wins over the selection, which lets this run without showing
  // the dialog.
  const QString tabella = cTableNameModello.isEmpty() ? TabellaModello(TipoModello::Copertina, modelloSelezionato()) : cTableNameModello;
  Modello modello;
  DatiCopertina d;
  QString e;
  if (!CaricaModello(dati, tabella, &modello, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire il modello di stampa: verificare che esista ancora."), e);
    return {};
  }
  if (!d.carica(dati, nIDPratica, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere la pratica."), e);
    return {};
  }
  const QString file = shared::NomeDocumentoUscita(RenderCopertina::NomeBase(d, tabella), QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
  // Without a usable output name it gives up with no message of its own.
  if (file.isEmpty()) return {};
  // The temporary renderer refers to modello and d, both alive until the PDF is written.
  if (!report::salvaPdf(RenderCopertina(modello, d).esegui(), file, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere il documento: verificare che il file non sia aperto in un altro programma."),
                            shared::DettagliErrore({file, e}));
    return {};
  }
  shared::ApriFile(file);
  return file;
}

bool EseguiStampaCopertina(qint64 nIDPratica, bool lModifica, const QString& cTableNameModello) {
  StampaCopertinaForm f(nIDPratica, lModifica, cTableNameModello, shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  // Direct print: the form is built but not shown, and the result is whether a file was written.
  if (!lModifica && !cTableNameModello.isEmpty()) return !f.Stampa().isEmpty();
  // Only a successful print accepts the dialog, so management mode returns false.
  return f.exec() == QDialog::Accepted;
}

}  // namespace printing
