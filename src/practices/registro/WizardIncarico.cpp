/*
 * Runs a wizard that gathers the data of a professional engagement in a one-row memory table and
 * hands them to a composing service. The free functions hold the rules of the five models: pages,
 * defaults, amounts and derived fields. A static list of descriptions drives the building of the
 * pages, where editors are bound to fields of TableDOCUMENTO. A user's change passes through
 * daEditore into the record, then to regole and abilita. The sign of nIDFattura is shared state:
 * negative for the document given at opening, positive for one picked later, 0 for none.
 */
#include "practices/registro/WizardIncarico.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziParcelle.h"
#include "shared/servizi/ServiziUfficio.h"
#include "shared/moduli/EditorImporto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace practices {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The services chosen on a line: the destination, then "id" or "id<TAB>count" per line.
struct SceltaDecreto {
  // Matched against IDDESTINAZIONEFUNZIONALE; empty when the text is empty.
  QString destinazione;
  // Id and count, in the order of the text; vociDecreto lists them by id instead.
  QList<QPair<QString, int>> prestazioni;
};

// Reads the text by position: the first line is the destination even when blank, blank lines after
// it are skipped. "R1\nA\t2\nB" gives destination R1 and the pairs (A, 2) and (B, 0).
SceltaDecreto leggiScelta(const QString& testo) {
  SceltaDecreto s;
  const QStringList righe = QString(testo).replace(kCrLf, QStringLiteral("\n")).split(QLatin1Char('\n'));
  for (int i = 0; i < righe.size(); ++i) {
    const QString r = righe.at(i).trimmed();
    if (i == 0) {
      s.destinazione = r;
      continue;
    }
    if (r.isEmpty()) continue;
    // Splits the untrimmed line: in the trimmed one a leading tab would be gone and the count
    // would be taken for the id.
    const QStringList p = righe.at(i).split(QLatin1Char('\t'));
    // A missing or non-numeric count becomes 0, which vociDecreto shows without a suffix.
    s.prestazioni.append({p.at(0).trimmed(), p.size() > 1 ? p.at(1).trimmed().toInt() : 0});
  }
  return s;
}

// The numbered entries of a decree choice, appended to `voci`.
void vociDecreto(db::Session* decreto, const QString& scelta, QStringList& voci) {
  // Without a decree session the choice adds no entry; the caller still adds the row's fee to its
  // total.
  if (!decreto) return;
  const SceltaDecreto s = leggiScelta(scelta);
  db::Query t(decreto);
  t.setSql(QStringLiteral("SELECT COUNT(*) FROM TAVOLAZ1 WHERE IDDESTINAZIONEFUNZIONALE = ?"));
  t.addBind(s.destinazione);
  // Only the existence of the destination matters here: one that TAVOLAZ1 doesn't hold, or a
  // failed query, leaves `voci` as it was.
  if (!t.open() || t.eof() || t.value(0).toLongLong() == 0) return;
  // Keyed by id for the lookup below; when an id occurs twice in the choice, the last count wins.
  QHash<QString, int> conteggi;
  for (const auto& p : s.prestazioni) conteggi.insert(p.first, p.second);
  db::Query q(decreto);
  q.setSql(QStringLiteral("SELECT IDPRESTAZIONE, DESCRIZIONEPRESTAZIONE FROM TAVOLAZ2 ORDER BY IDPRESTAZIONE"));
  if (!q.open()) return;
  // Walks the whole of TAVOLAZ2 and picks the chosen ids, so entries come out by IDPRESTAZIONE and
  // a chosen id without a row there is dropped.
  for (; !q.eof(); q.next()) {
    const QString id = q.value(0).toString().trimmed();
    if (!conteggi.contains(id)) continue;
    // The number goes on from what `voci` already holds: after three entries from earlier detail
    // rows the next one is "4) ".
    QString v = QString::number(voci.size() + 1) + QStringLiteral(") ") + q.value(1).toString();
    // The figure shown is the stored count plus one: 2 gives "(3 adempimenti)", while 0 gives no
    // suffix.
    if (conteggi.value(id) > 0) v += QStringLiteral(" (") + QString::number(conteggi.value(id) + 1) + QStringLiteral(" adempimenti)");
    voci << v;
  }
}

}  // namespace

// The order is part of the contract: TipoComposizioneIncarico turns the position into a number,
// and righeSetup pairs the captions of the model box with these codes by index. Reordering or
// inserting a code changes both.
const QStringList& ModelliIncarico() {
  static const QStringList m = {QStringLiteral("ST"), QStringLiteral("GM"), QStringLiteral("AI"), QStringLiteral("LP"),
                                QStringLiteral("SP")};
  return m;
}

// Position plus two: ST 2, GM 3, AI 4, LP 5, SP 6. A code not in the list has position -1 and
// gives 1.
int TipoComposizioneIncarico(const QString& modello) { return int(ModelliIncarico().indexOf(modello)) + 2; }

// The list order is the order in which nextId visits the pages. GM goes Setup, Oggetto,
// Descrizione, CompensiGM, AltriGM; SP does the same without Oggetto; ST ends at CompensiST; AI
// and LP end at AltriAI.
QList<PaginaIncarico> PagineIncarico(const QString& m) {
  QList<PaginaIncarico> p{PaginaIncarico::Setup};
  if (m != QLatin1String("SP")) p << PaginaIncarico::Oggetto;
  p << PaginaIncarico::Descrizione;
  if (m == QLatin1String("ST")) p << PaginaIncarico::CompensiST;
  const bool gm = m == QLatin1String("GM") || m == QLatin1String("SP");
  const bool ai = m == QLatin1String("AI") || m == QLatin1String("LP");
  if (gm) p << PaginaIncarico::CompensiGM;
  if (ai) p << PaginaIncarico::CompensiAI;
  if (gm) p << PaginaIncarico::AltriGM;
  if (ai) p << PaginaIncarico::AltriAI;
  return p;
}

// The superbonus flag wins over the title. The title must match exactly, case included; an empty
// or different one falls to GM.
QString ModelloInizialeIncarico(bool superBonus, const QString& titolo) {
  if (superBonus) return QStringLiteral("SP");
  return titolo == QLatin1String("Architetto") || titolo == QLatin1String("Ingegnere") ? QStringLiteral("AI")
                                                                                      : QStringLiteral("GM");
}

// Changes the map only, and only the keys set here; whatever the user entered for another model
// stays in it.
void DefaultModelloIncarico(QVariantMap& d, const QString& m) {
  // Reset for each model before the SP branch, so leaving SP also clears the mark of the attached
  // estimate.
  d.insert(QStringLiteral("ALLEGATOPREVENTIVO"), false);
  if (m == QLatin1String("SP")) {
    d.insert(QStringLiteral("ALLEGATOPREVENTIVO"), true);
    d.insert(QStringLiteral("NUMEROCOPIE"), 2);
  } else if (m == QLatin1String("LP")) {
    d.insert(QStringLiteral("CASO1"), QStringLiteral("NO"));
    d.insert(QStringLiteral("CASO2"), QStringLiteral("NO"));
  } else if (m == QLatin1String("ST")) {
    d.insert(QStringLiteral("TEMPIESPLETAMENTO"), QStringLiteral("Non sono richieste con carattere d'urgenza"));
    // Derived from the two options already in the map, so coming back to ST keeps the mode in step
    // with its check boxes.
    d.insert(QStringLiteral("MODALITADETERMINAZIONECOMPENSI"),
             ModalitaCompensi(d.value(QStringLiteral("OPZIONEA")).toBool(), d.value(QStringLiteral("OPZIONEB")).toBool()));
  }
}

// 0 stands for "no limit of its own": cambioModello then gives the spin box a very high maximum
// instead of 0.
double MassimoVariazioneIncarico(const QString& m) { return m == QLatin1String("SP") ? 0 : 10; }

// The threshold itself belongs to the lower band: 5000000.00 gives 10, 5000000.01 gives 20.
double PercentualeMassimale(double importo) { return importo > 5000000.0 ? 20 : 10; }

// Turns the two independent check boxes into one stored code; with neither set the result is a
// null string.
QString ModalitaCompensi(bool a, bool b) {
  if (a && b) return QStringLiteral("OPZIONEAB");
  if (a) return QStringLiteral("OPZIONEA");
  if (b) return QStringLiteral("OPZIONEB");
  return QString();
}

// Rewrites both cases whichever box changed; a key missing from the map reads as false and gives
// "NO".
void ImpostaCasiIncarico(QVariantMap& d) {
  d.insert(QStringLiteral("CASO1"), d.value(QStringLiteral("OPZIONECASO1")).toBool() ? QStringLiteral("SI") : QStringLiteral("NO"));
  d.insert(QStringLiteral("CASO2"), d.value(QStringLiteral("OPZIONECASO2")).toBool() ? QStringLiteral("SI") : QStringLiteral("NO"));
}

// Builds the label from type, number and date. A number below 1 is left out: type "Parcella" with
// number 7 starts "Parcella n. 7 del ", with number 0 it starts "Parcella del ".
QString EtichettaDocumentoIncarico(db::Session& dati, qint64 id) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT TIPODOCUMENTO, NUMDOCUMENTO, DATA FROM FATTURE WHERE IDUNICO = ?"));
  // Callers may pass nIDFattura as it is; its sign carries a state of the wizard and isn't part of
  // the key.
  q.addBind(id < 0 ? -id : id);
  // A failed query and a missing document both give an empty label.
  if (!q.open() || q.eof()) return QString();
  const QString data = q.value(2).toDate().toString(QStringLiteral("dd-MM-yyyy"));
  const qint64 numero = q.value(1).toLongLong();
  return q.value(0).toString() + (numero < 1 ? QString() : QStringLiteral(" n. ") + QString::number(numero)) +
         QStringLiteral(" del ") + data;
}

// Reads one fee document and puts into `d` only what `dest` asks for: the object, the description,
// the amounts, or description and amounts. Nothing reaches the record here; the caller passes the
// map to scriviMappa.
void PrelevaDaDocumentoIncarico(db::Session& dati, db::Session* decreto, qint64 idFattura, DestinazionePrelievo dest,
                                const QString& modello, QVariantMap& d) {
  const qint64 id = idFattura < 0 ? -idFattura : idFattura;
  // These keep 0 and empty when the document isn't found, so asking for the object then puts an
  // empty OGGETTO in the map.
  double percSpese = 0;
  QString oggetto;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT ALIQUOTACONGLOBAMENTO, OGGETTO FROM FATTURE WHERE IDUNICO = ?"));
    q.addBind(id);
    if (q.open() && !q.eof()) {
      percSpese = q.value(0).toDouble();
      oggetto = q.value(1).toString();
    }
  }
  // The object comes from the document's header alone, so the detail rows aren't read.
  if (dest == DestinazionePrelievo::Oggetto) {
    d.insert(QStringLiteral("OGGETTO"), oggetto);
    return;
  }
  const bool sp = modello == QLatin1String("SP");
  QStringList voci;
  double prestazioni = 0, spese = 0;
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT TEMPN1, ORDINE, DESCRIZIONE, COMPENSONETTO, IDPRESTAZIONISELEZIO FROM DETTAGLI "
                          "WHERE PARCELLA = ? ORDER BY PARCELLA, ORDINE"));
  q.addBind(id);
  if (q.open()) {
    for (; !q.eof(); q.next()) {
      const double tipo = q.value(0).toDouble();
      // Two kinds of row count: TEMPN1 0 is a service, with an entry and a fee; TEMPN1 1 with
      // ORDINE 999 adds to the expenses. Other rows are passed over.
      if (tipo == 0) {
        // For SP a filled choice is expanded through the decree tables, so one row can give
        // several entries or none. In the other cases the row gives one entry with its own
        // description.
        const QString scelta = q.value(4).toString();
        if (sp && !scelta.trimmed().isEmpty())
          vociDecreto(decreto, scelta, voci);
        else
          voci << QString::number(voci.size() + 1) + QStringLiteral(") ") + q.value(2).toString();
        // Added once per service row, however many entries the row gave.
        prestazioni += q.value(3).toDouble();
      } else if (tipo == 1 && q.value(1).toInt() == 999) {
        spese += q.value(3).toDouble();
      }
    }
  }
  // A blank line separates the entries in the memo.
  const QString testo = voci.join(kCrLf + kCrLf);
  if (dest == DestinazionePrelievo::Descrizione || dest == DestinazionePrelievo::ImportoEDescrizione)
    d.insert(QStringLiteral("DESCRIZIONEINCARICO"), testo);
  if (dest == DestinazionePrelievo::Descrizione) return;
  // Outside SP the fee is the services alone. With services of 1000 and expenses of 200, GM gets
  // IMPORTOONORARIO 1000, while SP gets 1200 together with its two parts, 1000 and 200.
  if (!sp) {
    d.insert(QStringLiteral("IMPORTOONORARIO"), prestazioni);
    return;
  }
  d.insert(QStringLiteral("IMPORTOONORARIO"), prestazioni + spese);
  d.insert(QStringLiteral("IMPORTOPRESTAZIONI"), prestazioni);
  d.insert(QStringLiteral("IMPORTOSPESE"), spese);
  // When the expenses round to zero the percentage is written as null, so a value taken from an
  // earlier document doesn't stay behind.
  d.insert(QStringLiteral("PERCSPESE"), shared::Arrotonda(2, spese) != 0 ? QVariant(percSpese) : QVariant());
}

}  // namespace practices


namespace practices {

namespace {

const QString kTitolo = QStringLiteral("Autocomposizione incarico professionale (Legge 4 agosto 2017, n. 124)");
// Subtitle of the pages for which nuovaPagina has no text of their own: the three fee pages and
// AltriGM.
const QString kDescrizionePagamento = QStringLiteral("Specificare compensi, indennità, rimborsi spese, modalità di pagamento per prestazione");

// Chooses the editor in creaEditore. Tempi and Utenti are both combo boxes and differ in where
// their values come from: aggiungiControllo fills the first, costruisci the second.
enum class Tipo { Testo, Memo, Spunta, Data, Intero, Euro, Percentuale, Tempi, Utenti };

// One control of one page. Adding an entry to definizioni() is enough to get an editor that is
// bound, captioned and shown by model; a new Tipo also needs its case in creaEditore.
struct DefinizioneControllo {
  PaginaIncarico pagina;
  // Field of TableDOCUMENTO. The same field can have an editor on several pages, as NUMEROCOPIE
  // has on Setup and AltriAI, so the name alone doesn't identify a control.
  const char* campo;
  // Goes on the box itself for a Spunta, in a label beside the editor for the other kinds.
  const char* didascalia;
  Tipo tipo;
  const char* modelli;  // empty: every model
  // Bounds of a Percentuale; a maximum of 0 means 100. An Euro editor uses only the minimum, and
  // the other kinds ignore both.
  double minimo = 0, massimo = 0;
};

// Entries of the same page appear in the order they have here. The list is static and constant
// because each Controllo keeps a pointer to its entry for as long as the form lives.
const QList<DefinizioneControllo>& definizioni() {
  using P = PaginaIncarico;
  static const QList<DefinizioneControllo> d = {
      {P::Setup, "CURATADA", "Incarico a firma di:", Tipo::Utenti, ""},
      {P::Setup, "CURRICULUM", "Curriculum allegato", Tipo::Spunta, "GM AI LP"},
      {P::Setup, "DATADISCIPLINARE", "Data di sottoscrizione:", Tipo::Data, ""},
      {P::Setup, "LUOGODISCIPLINARE", "presso:", Tipo::Testo, "ST"},
      {P::Setup, "NUMEROCOPIE", "Numero copie:", Tipo::Intero, "SP"},
      {P::Setup, "DETERMINAZIONIDIRIGENZIALI", "Determinazioni diregenziali:", Tipo::Testo, "LP"},
      {P::Oggetto, "OGGETTO", "Oggetto dell'incarico", Tipo::Memo, ""},
      {P::Descrizione, "DESCRIZIONEINCARICO", "Descrizione analitica dell'incarico", Tipo::Memo, ""},
      {P::Descrizione, "PROGETTAZIONECOMPLETA", "Incarico comprendente tutti i livelli della progettazione", Tipo::Spunta, "LP"},
      {P::Descrizione, "LIVELLOPROGETTUALE", "Livello progettuale precedente a quello dell'incarico:", Tipo::Testo, "LP"},
      {P::Descrizione, "TEMPIESPLETAMENTO", "Tempi espletamento prestazioni:", Tipo::Tempi, "ST"},
      {P::Descrizione, "DATASCADENZAPRESTAZIONE", "Data scadenza:", Tipo::Data, "ST"},
      {P::Descrizione, "DURATAPREVISTA", "Durata prevista prestazione:", Tipo::Testo, "GM SP"},
      {P::Descrizione, "DESCRIZIONEIMMOBILE", "Descrizione dell'immobile:", Tipo::Memo, "AI SP"},
      {P::Descrizione, "PRESTAZIONICOORDINAMENTO", "Prestazioni per cui si svolge il coordinamento:", Tipo::Memo, "LP"},
      {P::Descrizione, "COLLABORATORIRTP", "Collaboratori facenti parti del RTP:", Tipo::Memo, "LP"},
      {P::Descrizione, "PRESTAZIONIESCLUSE", "Prestazioni escluse dall'incarico:", Tipo::Memo, "AI LP"},
      {P::Descrizione, "TEMPISVOLGIMENTO", "Modalità e tempi di svolgimento:", Tipo::Memo, "AI"},
      {P::Descrizione, "GIORNIPRELIMINARE", "Giorni svolgimento fase preliminare:", Tipo::Intero, "LP"},
      {P::Descrizione, "GIORNIDEFINITIVO", "Giorni svolgimento progetto definitivo:", Tipo::Intero, "LP"},
      {P::Descrizione, "GIORNIESECUTIVO", "Giorni svolgimento progetto esecutivo:", Tipo::Intero, "LP"},
      {P::CompensiST, "OPZIONEA", "Opzione A - Determinati prima dell'esecuzione della prestazione", Tipo::Spunta, ""},
      {P::CompensiST, "OPZIONEB", "Opzione B - Non determinati prima dell'esecuzione della prestazione", Tipo::Spunta, ""},
      {P::CompensiST, "DESCRIZIONECOMPENSIOPZIONEA", "Compenso spettante stabilito secondo quanto in appresso specificato",
       Tipo::Memo, ""},
      {P::CompensiST, "IMPORTOORARIOVACAZIONI", "Importo orario onorari a vacazione:", Tipo::Euro, ""},
      {P::CompensiST, "PERCSPESERIMBORSABILIOPZIONEA", "Spese rimborsabili:", Tipo::Percentuale, "", 0, 30},
      {P::CompensiST, "DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEA", "Descrizione pagamento dei compensi, delle spese, dei rimborsi",
       Tipo::Memo, ""},
      {P::CompensiGM, "IMPORTOONORARIO", "Importo onorario professionale:", Tipo::Euro, ""},
      {P::CompensiGM, "IMPORTOPRESTAZIONI", "- Di cui per per prestazioni professionali:", Tipo::Euro, "SP"},
      {P::CompensiGM, "IMPORTOSPESE", "- Di cui per spese ed oneri accessori:", Tipo::Euro, "SP"},
      {P::CompensiGM, "PERCSPESE", "(pari al", Tipo::Percentuale, "SP", 0, 25},
      {P::CompensiGM, "SPESEAUTO", "Spese uso auto (distanza superiore a 10 km):", Tipo::Euro, "GM"},
      {P::CompensiGM, "VARIAZMAGGONOROSITA", "Variazione maggiori onerosità sopravvenute:", Tipo::Percentuale, "", 0, 10},
      {P::CompensiGM, "PERCSCONTO", "Sconto:", Tipo::Percentuale, "SP", 0, 100},
      {P::CompensiGM, "DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEA", "Descrizione pagamento dei compensi, delle spese e dei rimborsi",
       Tipo::Memo, ""},
      {P::CompensiGM, "GIORNIPAGAMENTO", "Giorni per il pagamento:", Tipo::Intero, ""},
      {P::CompensiAI, "IMPORTOPRESUNTOOPERA", "Importo presunto dell'opera:", Tipo::Euro, ""},
      {P::CompensiAI, "DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEA", "Descrizione pagamento dei compensi, delle spese e dei rimborsi",
       Tipo::Memo, ""},
      {P::AltriGM, "DOCUMENTAZIONECOMMITTENTE", "Documentazione fornita dal committente", Tipo::Memo, ""},
      {P::AltriGM, "SEDEMEDIAZIONE", "Città sede di mediazione:", Tipo::Testo, ""},
      {P::AltriGM, "FOROESCLUSIVO", "Foro competente:", Tipo::Testo, ""},
      {P::AltriGM, "GIORNIRECESSO", "Giorni preavviso per recesso:", Tipo::Intero, ""},
      {P::AltriGM, "ALLEGATODOCUMENTI", "Copia del documento identificativo del committente", Tipo::Spunta, ""},
      {P::AltriGM, "ALLEGATOPRIVACY", "Informativa sul trattamento dei dati personali", Tipo::Spunta, ""},
      {P::AltriGM, "ALLEGATOSPECIFICHE",
       "Schede relative alle \"Specifiche\" di cui agli Standard di qualità della prestazione", Tipo::Spunta, ""},
      {P::AltriGM, "ALLEGATOPREVENTIVO", "Preventivo dettagliato dell'onorario professionale", Tipo::Spunta, "SP"},
      {P::AltriAI, "DOCUMENTAZIONECOMMITTENTE", "Documentazione fornita dal committente", Tipo::Memo, "AI"},
      {P::AltriAI, "NUMEROCOPIE", "Numero copie cartacee elaborati:", Tipo::Intero, ""},
      {P::AltriAI, "OPZIONECASO1", "Caso 1: Progettazione, PSC in fase di progettazione e attività di supporto al RUP",
       Tipo::Spunta, "LP"},
      {P::AltriAI, "OPZIONECASO2", "Caso 2: DL, contabilità , collaudo e coordinamento per la sicurezza in fase esecutiva",
       Tipo::Spunta, "LP"},
      {P::AltriAI, "VARIAZMAGGONOROSITA", "Penale presentazione tardiva elaborati:", Tipo::Percentuale, "", 0.5, 1},
      {P::AltriAI, "NUMERORIUNIONI", "Numero massimo riunioni:", Tipo::Intero, "LP"},
  };
  return d;
}

// Compares whole codes split at single blanks: "AI LP" holds "LP" but not "L".
bool perModello(const char* modelli, const QString& m) {
  const QString s = QString::fromLatin1(modelli);
  return s.isEmpty() || s.split(QLatin1Char(' ')).contains(m);
}

// The session belongs to the main form and isn't owned here; without a main form the result is
// null.
db::Session* sessioneDati() {
  shared::DatiMainForm* m = shared::MainForm();
  return m ? &m->SessionDATA : nullptr;
}

}  // namespace

// Ties a description to the widgets made from it. controlli_ owns these objects, while the widgets
// belong to their pages.
struct TWizardIncaricoForm::Controllo {
  // Points into the static list of definizioni() and is never deleted.
  const DefinizioneControllo* d = nullptr;
  QWidget* widget = nullptr;
  // Null for check boxes, which carry their own caption.
  QWidget* etichetta = nullptr;
  QWidget* riga = nullptr;  // what the page holds: the editor, or the editor with its button
};

// The incoming document is stored with a negative sign whatever sign it had: 120 and -120 both
// become -120, and 0 stays 0. It turns positive only when the user picks one, which lets preleva
// word its question accordingly.
TWizardIncaricoForm::TWizardIncaricoForm(qint64 soggetto, qint64 fattura, bool superBonus, QWidget* parent)
    : QWizard(parent), nIDSoggetto(soggetto), nIDFattura(fattura < 0 ? fattura : -fattura), lSuperBonus(superBonus) {
  setObjectName(QStringLiteral("WizardIncaricoForm"));
  setWindowTitle(kTitolo);
  setButtonText(QWizard::BackButton, QStringLiteral("&Indietro"));
  setButtonText(QWizard::NextButton, QStringLiteral("A&vanti"));
  setButtonText(QWizard::CancelButton, QStringLiteral("&Annulla"));
  setButtonText(QWizard::FinishButton, QStringLiteral("&Fine"));
  setOption(QWizard::NoBackButtonOnStartPage, false);
  TableDOCUMENTO.setParent(this);
  TableDOCUMENTO.setObjectName(QStringLiteral("TableDOCUMENTO"));
  // The record comes before the pages, because building them binds the editors to TableDOCUMENTO.
  const bool record = creaRecord();
  costruisci();
  // Without a record the pages exist but stay unfilled; EseguiWizardIncarico sees the closed table
  // and doesn't show the form.
  if (!record) return;
  shared::DatiMainForm* m = shared::MainForm();
  QString titolo;
  if (m && m->TableUTENTECORRENTE.isActive()) {
    scriviCampo(QStringLiteral("CURATADA"), m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toString());
    titolo = m->TableUTENTECORRENTE.value(QStringLiteral("TITOLOPROFESSIONALE")).toString();
  }
  impostaSoggetto(nIDSoggetto);
  scriviCampo(QStringLiteral("CURRICULUM"), true);
  scriviCampo(QStringLiteral("DATADISCIPLINARE"), shared::Oggi());
  registra();
  // Has to follow costruisci and the first field writes: it leads to cambioModello, which walks
  // the controls, copies the whole record and enables editors from its values.
  impostaModello(ModelloInizialeIncarico(lSuperBonus, titolo));
  resize(760, 620);
}

TWizardIncaricoForm::~TWizardIncaricoForm() {
  // Frees the descriptions' companions only; the widgets go with their pages.
  qDeleteAll(controlli_);
  // The session is read before closing and the memory table dropped after it, so the table is no
  // longer open when it goes. An empty name means none was created.
  db::Session* s = TableDOCUMENTO.session();
  TableDOCUMENTO.close();
  if (s && !TableDOCUMENTO.tableName().isEmpty()) s->dropMemoryTable(TableDOCUMENTO.tableName());
}

// Gets the table's structure from the office service, opens it and adds the row. On false the user
// has already been told and the table is closed, which is the state other methods test with
// isActive().
bool TWizardIncaricoForm::creaRecord() {
  const auto& crea = shared::ServiziAree::ufficio().creaTabellaDocumento;
  QString e;
  // The service is a callable that may not be set.
  if (!crea) {
    shared::MostraMessaggio(QStringLiteral("Composizione del documento non disponibile"));
    return false;
  }
  if (db::Session* s = sessioneDati()) TableDOCUMENTO.setSession(s);
  // The first edit of the empty table makes its one row.
  if (!crea(TableDOCUMENTO, &e) || !TableDOCUMENTO.open(&e) || !TableDOCUMENTO.append()) {
    // The chain above can fail at the append, with the table already open.
    TableDOCUMENTO.close();
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile preparare i dati dell'incarico"), e);
    return false;
  }
  return true;
}

// A snapshot of the row, one key per field; changing it doesn't touch the record until
// scriviMappa. It is empty when the table is closed.
QVariantMap TWizardIncaricoForm::documento() const {
  QVariantMap d;
  if (!TableDOCUMENTO.isActive()) return d;
  for (const QString& c : TableDOCUMENTO.fieldNames()) d.insert(c, TableDOCUMENTO.value(c));
  return d;
}

// Does nothing on a closed table, so callers needn't test it. The value isn't posted until
// registra.
void TWizardIncaricoForm::scriviCampo(const QString& campo, const QVariant& valore) {
  if (TableDOCUMENTO.isActive()) shared::ImpostaValoreCampo(TableDOCUMENTO, campo, valore);
}

// Writes back only what differs from the record, so a full snapshot with one changed key makes one
// edit.
void TWizardIncaricoForm::scriviMappa(const QVariantMap& valori) {
  if (!TableDOCUMENTO.isActive()) return;
  for (auto i = valori.cbegin(); i != valori.cend(); ++i) {
    const QVariant prima = TableDOCUMENTO.value(i.key());
    // Null is compared apart from the value, so that a null field and a 0 or an empty text count
    // as different even where the variants compare equal.
    if (prima.isNull() != i.value().isNull() || prima != i.value()) scriviCampo(i.key(), i.value());
  }
}

// Posts the pending edits. A failure is shown to the user but not returned, so callers go on.
void TWizardIncaricoForm::registra() {
  if (!shared::SalvaDataSet(TableDOCUMENTO))
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile registrare i dati dell'incarico"), TableDOCUMENTO.lastError());
}

// Copies the client's id, name and tax code into the record without posting; callers follow it
// with registra. For a client that isn't found the id is still written, with empty name and code.
void TWizardIncaricoForm::impostaSoggetto(qint64 soggetto) {
  QString nome, cf;
  if (db::Session* s = sessioneDati()) {
    db::Query q(s);
    // The column name holds a hyphen, which plain SQL would read as a minus, hence nomeSql.
    q.setSql(QStringLiteral("SELECT ") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
             QStringLiteral(", NOME, NATURA, CODFIS, PIVA FROM SOGGETTI WHERE CODICE = ?"));
    q.addBind(soggetto);
    if (q.open() && !q.eof()) {
      // Trimmed after joining, so a client without NOME leaves no trailing blank.
      nome = shared::ConvertiInMaiuscolo(QString(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString()).trimmed());
      const QString codfis = q.value(3).toString();
      // A natural person gets CODFIS even when it is empty; others get CODFIS when filled and PIVA
      // otherwise.
      cf = q.value(2).toString() == QLatin1String("PERSONA FISICA") || !codfis.isEmpty() ? codfis : q.value(4).toString();
    }
  }
  scriviCampo(QStringLiteral("IDSOGGETTO"), soggetto);
  scriviCampo(QStringLiteral("NOMESOGGETTO"), nome);
  scriviCampo(QStringLiteral("CODFISPIVA"), cf);
}

namespace {

// Indexed by the numeric value of PaginaIncarico, so names and enumerators have to keep the same
// order.
const char* const kNomiPagine[] = {"SETUP",       "INCARICO_1",  "INCARICO_2",   "INCARICO_ST",
                                   "INCARICO_GM", "INCARICO_AI", "INCARICO_GM2", "INCARICO_AI2"};

QString nomePagina(PaginaIncarico p) { return QString::fromLatin1(kNomiPagine[int(p)]); }

// The users that may sign: LOGIN shown, CODICE (as text) stored.
QList<shared::LegameCampo::ValoreFisso> utentiFirmatari() {
  // Stays empty without a session or when the query fails; isActive() in the loop covers the
  // failed open.
  QList<shared::LegameCampo::ValoreFisso> utenti;
  if (db::Session* s = sessioneDati()) {
    db::Query q(s);
    q.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = ? ORDER BY LOGIN"));
    q.addBind(QStringLiteral("SI"));
    for (q.open(); q.isActive() && !q.eof(); q.next()) utenti.append({q.value(1).toString(), q.value(0).toString()});
  }
  return utenti;
}

}  // namespace

// One builder per part of a page: the page itself, the set-up rows, the "Preleva"
// button, one control per description of definizioni(), the estimate row.
void TWizardIncaricoForm::costruisci() {
  // All pages are built once, whatever the model: a change of model only shows or hides controls.
  // This order doesn't decide the navigation, which nextId takes from PagineIncarico.
  const QList<PaginaIncarico> tutte = {PaginaIncarico::Setup,      PaginaIncarico::Oggetto,    PaginaIncarico::Descrizione,
                                       PaginaIncarico::CompensiST, PaginaIncarico::CompensiGM, PaginaIncarico::CompensiAI,
                                       PaginaIncarico::AltriGM,    PaginaIncarico::AltriAI};
  // Read once, before the loop over the pages.
  const QList<shared::LegameCampo::ValoreFisso> utenti = utentiFirmatari();
  for (PaginaIncarico p : tutte) {
    QWizardPage* pagina = nuovaPagina(p);
    auto* f = new QFormLayout(pagina);
    // The row order on Setup matters: the model has to be row 0 and the estimate, added after the
    // described controls, the last one, because cambioModello finds both by index.
    if (p == PaginaIncarico::Setup) righeSetup(pagina, f);
    if (p == PaginaIncarico::Oggetto || p == PaginaIncarico::Descrizione || p == PaginaIncarico::CompensiGM)
      rigaPreleva(pagina, f, p);
    for (const DefinizioneControllo& d : definizioni()) {
      if (d.pagina != p) continue;
      // The new Controllo passes to controlli_ inside the call.
      shared::LegameCampo* legame = aggiungiControllo(pagina, f, new Controllo{&d, nullptr, nullptr, nullptr});
      if (d.tipo == Tipo::Utenti) legame->impostaValori(utenti);
    }
    if (p == PaginaIncarico::Setup) rigaPreventivo(pagina, f);
    // The page id is the enumerator's value, which nextId converts back.
    setPage(int(p), pagina);
  }
}

// The page has no parent yet; the wizard takes it over at setPage.
QWizardPage* TWizardIncaricoForm::nuovaPagina(PaginaIncarico p) {
  auto* pagina = new QWizardPage;
  pagina->setObjectName(QStringLiteral("dxWizardControlPage") + nomePagina(p));
  pagina->setTitle(kTitolo);
  switch (p) {
    case PaginaIncarico::Setup: pagina->setSubTitle(QStringLiteral("Selezionare il modello di riferimento")); break;
    case PaginaIncarico::Oggetto:
      pagina->setSubTitle(QStringLiteral("Specificare l'oggetto dell'incarico eventualemente prelevandolo da una pratica, "
                                         "un preventivo, un avviso di parcella o una parcella"));
      break;
    case PaginaIncarico::Descrizione:
      pagina->setSubTitle(QStringLiteral("Specificare la descrizione analitica dell'incarico eventualemente prelevandola da "
                                         "una pratica, un preventivo, un avviso di parcella o una parcella"));
      break;
    case PaginaIncarico::AltriAI: pagina->setSubTitle(QStringLiteral("Altri dati")); break;
    default: pagina->setSubTitle(kDescrizionePagamento);
  }
  return pagina;
}

// The model and the client of the set-up page.
void TWizardIncaricoForm::righeSetup(QWizardPage* pagina, QFormLayout* f) {
  cxImageComboBoxMODELLO = new QComboBox(pagina);
  cxImageComboBoxMODELLO->setObjectName(QStringLiteral("cxImageComboBoxMODELLO"));
  // Captions by position: each has to stand at the index its code has in ModelliIncarico().
  const char* voci[] = {"STANDARD", "GEOMETRI", "ARCHITETTI / INGEGNERI (LAVORI PRIVATI)", "ARCHITETTI / INGEGNERI (LAVORI PUBBLICI)",
                        "SUPERBONUS 110%"};
  // The code travels as item data, and modello() reads it from there.
  for (int i = 0; i < 5; ++i) cxImageComboBoxMODELLO->addItem(QString::fromUtf8(voci[i]), ModelliIncarico().at(i));
  f->addRow(QStringLiteral("Modello di riferimento:"), cxImageComboBoxMODELLO);
  // Connected after the items are added: the first item makes the current index 0, and
  // cambioModello would then run before the Setup page is part of the wizard.
  connect(cxImageComboBoxMODELLO, &QComboBox::currentIndexChanged, this, &TWizardIncaricoForm::cambioModello);
  auto* riga = new QHBoxLayout;
  auto* nome = new QLineEdit(pagina);
  nome->setObjectName(QStringLiteral("cxDBTextEditNOMESOGGETTO"));
  auto* scegli = new QToolButton(pagina);
  scegli->setObjectName(QStringLiteral("ButtonSOGGETTO"));
  scegli->setText(QStringLiteral("..."));
  connect(scegli, &QToolButton::clicked, this, [this] {
    const QString c = shared::EseguiSelectSoggetti(false, 0, std::nullopt, 0, sessioneDati(), QString(), nIDSoggetto, false);
    // A cancelled or non-numeric choice leaves the client as it was.
    if (c.toLongLong() <= 0) return;
    // The member changes too, so the next opening of the picker gets the new client.
    impostaSoggetto(nIDSoggetto = c.toLongLong());
    registra();
  });
  riga->addWidget(nome);
  riga->addWidget(scegli);
  f->addRow(QStringLiteral("Soggetto committente:"), riga);
  auto* cf = new QLineEdit(pagina);
  cf->setObjectName(QStringLiteral("cxDBTextEditCODFISPIVA"));
  f->addRow(QStringLiteral("Codice fiscale / Partita  IVA:"), cf);
  // Shown from the record, set by code only.
  for (auto [e, campo] : {std::pair{nome, "NOMESOGGETTO"}, std::pair{cf, "CODFISPIVA"}}) {
    shared::LegameCampo::lega(e, &TableDOCUMENTO, QLatin1String(campo));
    // Only impostaSoggetto changes these fields, which keeps name and tax code consistent with
    // IDSOGGETTO.
    e->setReadOnly(true);
  }
}

// "Preleva": the object, the description or the amount from another document.
void TWizardIncaricoForm::rigaPreleva(QWizardPage* pagina, QFormLayout* f, PaginaIncarico p) {
  auto* b = new QPushButton(QStringLiteral("Preleva"), pagina);
  b->setObjectName(QStringLiteral("ButtonPRELEVA_") + nomePagina(p));
  auto* menu = new QMenu(b);
  // On the fee page the button takes amounts only, so a description already written stays; the
  // step from page to page in superbonus mode uses ImportoEDescrizione instead.
  const DestinazionePrelievo d = p == PaginaIncarico::Oggetto       ? DestinazionePrelievo::Oggetto
                                 : p == PaginaIncarico::Descrizione ? DestinazionePrelievo::Descrizione
                                                                    : DestinazionePrelievo::Importo;
  const QPair<const char*, const char*> voci[] = {{"Preventivo ...", "Preventivo"},
                                                  {"Avviso di parcella ...", "Avviso di parcella"},
                                                  {"Parcella ...", "Parcella emessa"}};
  // The first text is the caption, the second the document type handed to selectFatture; they can
  // differ, as "Parcella ..." and "Parcella emessa" do.
  for (const auto& v : voci) {
    const QString tipo = QString::fromLatin1(v.second);
    menu->addAction(QString::fromLatin1(v.first), this, [this, d, tipo] { preleva(d, tipo); });
  }
  b->setMenu(menu);
  f->addRow(QString(), b);
}

// The editor of a description. Each editor's own change goes first into the record,
// then through the rules; texts and memos are written when left (their binding
// reloads them otherwise).
QWidget* TWizardIncaricoForm::creaEditore(QWizardPage* pagina, const Controllo& c) {
  const DefinizioneControllo& d = *c.d;
  const QString campo = QString::fromLatin1(d.campo);
  switch (d.tipo) {
    case Tipo::Testo: {
      auto* e = new QLineEdit(pagina);
      connect(e, &QLineEdit::editingFinished, this, [this, campo, e] { daEditore(e, campo); });
      return e;
    }
    // No signal is connected: eventFilter writes a memo on focus out or Enter.
    case Tipo::Memo: return new QPlainTextEdit(pagina);
    case Tipo::Spunta: {
      auto* e = new QCheckBox(QString::fromUtf8(d.didascalia), pagina);
      connect(e, &QCheckBox::toggled, this, [this, campo, e] { daEditore(e, campo); });
      return e;
    }
    case Tipo::Data: {
      auto* e = new shared::EditorData(pagina);
      e->setCalendarPopup(true);
      e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
      connect(e, &shared::EditorData::dateChanged, this, [this, campo, e] { daEditore(e, campo); });
      return e;
    }
    case Tipo::Intero: {
      auto* e = new QSpinBox(pagina);
      // An integer field can't go below 0 from the editor.
      e->setRange(0, 99999);
      connect(e, &QSpinBox::valueChanged, this, [this, campo, e] { daEditore(e, campo); });
      return e;
    }
    case Tipo::Euro:
    case Tipo::Percentuale: {
      // An amount in euro reads and shows as every amount field does.
      QDoubleSpinBox* e = d.tipo == Tipo::Euro ? new shared::CampoImporto(pagina) : new QDoubleSpinBox(pagina);
      e->setDecimals(2);
      // The range is set before the connection, so a value moved from 0 up to a minimum of 0.5
      // doesn't count as an edit.
      e->setRange(d.minimo, d.tipo == Tipo::Euro ? 999999999.99 : (d.massimo > 0 ? d.massimo : 100));
      // Between 0.5 and 1 the default step of 1 would jump from one end to the other.
      if (d.minimo == 0.5) e->setSingleStep(0.1);
      e->setSuffix(d.tipo == Tipo::Euro ? QStringLiteral(" €") : QStringLiteral(" %"));
      connect(e, &QDoubleSpinBox::valueChanged, this, [this, campo, e] { daEditore(e, campo); });
      return e;
    }
    case Tipo::Tempi:
    case Tipo::Utenti: {
      auto* e = new QComboBox(pagina);
      // Its items come later through the binding's impostaValori; until the binding exists
      // daEditore returns at once.
      connect(e, &QComboBox::currentIndexChanged, this, [this, campo, e] { daEditore(e, campo); });
      return e;
    }
  }
  return nullptr;
}

// One control of a page: its editor bound to the record, its caption, and for the
// execution times the button that takes the analytic description's text.
shared::LegameCampo* TWizardIncaricoForm::aggiungiControllo(QWizardPage* pagina, QFormLayout* f, Controllo* c) {
  const DefinizioneControllo& d = *c->d;
  const QString campo = QString::fromLatin1(d.campo);
  c->widget = creaEditore(pagina, *c);
  // The page name keeps apart two editors of the same field.
  c->widget->setObjectName(QStringLiteral("cxDB") + campo + QStringLiteral("_") + nomePagina(d.pagina));
  shared::LegameCampo* legame = shared::LegameCampo::lega(c->widget, &TableDOCUMENTO, campo);
  // Shown text and stored text are the same. abilita compares the field with the third one word
  // for word, so the two places have to change together.
  if (d.tipo == Tipo::Tempi) {
    QList<shared::LegameCampo::ValoreFisso> tempi;
    for (const char* v : {"Non sono richieste con carattere d'urgenza", "Saranno espletate nel più breve tempo possibile",
                          "Saranno espletate entro la seguente scadenza"})
      tempi.append({QString::fromUtf8(v), QString::fromUtf8(v)});
    legame->impostaValori(tempi);
  }
  QWidget* campoRiga = c->widget;
  if (campo == QLatin1String("TEMPISVOLGIMENTO")) {
    auto* preleva = new QToolButton(pagina);
    preleva->setObjectName(QStringLiteral("ButtonTEMPISVOLGIMENTO"));
    preleva->setText(QStringLiteral("..."));
    preleva->setToolTip(QStringLiteral("Prelevare il testo dalla descrizione analitica dell'incarico"));
    connect(preleva, &QToolButton::clicked, this, &TWizardIncaricoForm::prelevaTempiSvolgimento);
    // Editor and button share one container, which becomes the control's `riga`: hiding it for a
    // model hides the button as well.
    campoRiga = new QWidget(pagina);
    auto* riga = new QHBoxLayout(campoRiga);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addWidget(c->widget, 1);
    riga->addWidget(preleva, 0, Qt::AlignTop);
  }
  // A check box takes the whole row, since its caption is its own text.
  if (d.tipo == Tipo::Spunta) {
    f->addRow(c->widget);
  } else {
    auto* l = new QLabel(QString::fromUtf8(d.didascalia), pagina);
    c->etichetta = l;
    f->addRow(l, campoRiga);
  }
  c->riga = campoRiga;
  // Needed for Enter to move on and for memos to be stored when left.
  c->widget->installEventFilter(this);
  // From here the list owns `c`.
  controlli_.append(c);
  return legame;
}

// The estimate of reference, chosen among the fee documents.
void TWizardIncaricoForm::rigaPreventivo(QWizardPage* pagina, QFormLayout* f) {
  LabelPREVENTIVO = new QLabel(pagina);
  LabelPREVENTIVO->setObjectName(QStringLiteral("LabelPREVENTIVO"));
  auto* scegli = new QToolButton(pagina);
  scegli->setObjectName(QStringLiteral("ButtonPREVENTIVO"));
  scegli->setText(QStringLiteral("..."));
  connect(scegli, &QToolButton::clicked, this, [this] {
    const auto& sel = shared::ServiziAree::parcelle().selectFatture;
    // Without the service the id is 0, which has the effect of a cancelled choice: document and
    // label stay as they were.
    const qint64 id = sel ? sel(QStringLiteral("Preventivo")) : 0;
    if (id > 0) {
      // Stored positive, which marks it as the user's choice rather than the document given at
      // opening.
      nIDFattura = id;
      if (db::Session* s = sessioneDati()) LabelPREVENTIVO->setText(EtichettaDocumentoIncarico(*s, id));
    }
  });
  auto* riga = new QHBoxLayout;
  riga->addWidget(LabelPREVENTIVO, 1);
  riga->addWidget(scegli);
  auto* e = new QLabel(QStringLiteral("Preventivo di riferimento:"), pagina);
  e->setObjectName(QStringLiteral("LabelPREVENTIVODIRIFERIMENTO"));
  f->addRow(e, riga);
}

bool TWizardIncaricoForm::eventFilter(QObject* o, QEvent* e) {
  // Enter without Ctrl moves to the next control, in memos too.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // With Ctrl held the key goes on to the editor; other modifiers don't change the move.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ControlModifier)) {
      // Stores the value before the focus moves, so regole and abilita have run when the next
      // control is chosen and one just enabled can be reached.
      if (auto* w = qobject_cast<QWidget*>(o))
        if (shared::LegameCampo* l = shared::LegameCampo::di(w)) daEditore(w, l->campo());
      focusNextChild();
      // Consumed here, so Enter reaches neither a memo as a new line nor the wizard's default
      // button.
      return true;
    }
  }
  // A memo goes into the record when the user leaves it.
  if (e->type() == QEvent::FocusOut)
    if (auto* m = qobject_cast<QPlainTextEdit*>(o))
      if (shared::LegameCampo* l = shared::LegameCampo::di(m)) daEditore(m, l->campo());
  // The focus event is passed on as well, because the editor needs it for its own handling.
  return QWizard::eventFilter(o, e);
}

// Comes from the combo box, not from the record, so it still answers after accept has closed the
// table.
QString TWizardIncaricoForm::modello() const { return cxImageComboBoxMODELLO->currentData().toString(); }

// setCurrentIndex signals only a real change. After the box is filled ST is already current, so
// choosing ST would run nothing without the direct call.
void TWizardIncaricoForm::impostaModello(const QString& m) {
  const int i = cxImageComboBoxMODELLO->findData(m);
  if (i == cxImageComboBoxMODELLO->currentIndex())
    cambioModello();
  else
    cxImageComboBoxMODELLO->setCurrentIndex(i);
}

// Brings the pages in line with the chosen model, then the record, then the enabled state. It runs
// for the initial model as well as for the user's choice.
void TWizardIncaricoForm::cambioModello() {
  const QString m = modello();
  // In superbonus mode the model is fixed, so its whole row goes, caption included.
  cxImageComboBoxMODELLO->setVisible(!lSuperBonus);
  if (auto* f = qobject_cast<QFormLayout*>(page(int(PaginaIncarico::Setup))->layout())) f->setRowVisible(0, !lSuperBonus);
  // Hiding a control doesn't clear its field, so the value is there again when the user returns to
  // the earlier model.
  for (Controllo* c : controlli_) {
    const bool v = perModello(c->d->modelli, m);
    c->riga->setVisible(v);
    if (c->etichetta) c->etichetta->setVisible(v);
    if (QLatin1String(c->d->campo) == QLatin1String("DESCRIZIONEIMMOBILE") && c->etichetta)
      static_cast<QLabel*>(c->etichetta)->setText(m == QLatin1String("SP") ? QStringLiteral("Ubicazione dell'immobile:")
                                                                          : QStringLiteral("Descrizione dell'immobile:"));
    // Limited to CompensiGM, because AltriAI has an editor of the same field with its own range
    // from 0.5 to 1.
    if (QLatin1String(c->d->campo) == QLatin1String("VARIAZMAGGONOROSITA") && c->d->pagina == PaginaIncarico::CompensiGM) {
      const double massimo = MassimoVariazioneIncarico(m);
      static_cast<QDoubleSpinBox*>(c->widget)->setMaximum(massimo > 0 ? massimo : 999999.99);
    }
  }
  // The last row of Setup is the estimate, shown in superbonus mode only.
  if (auto* f = qobject_cast<QFormLayout*>(page(int(PaginaIncarico::Setup))->layout()))
    f->setRowVisible(f->rowCount() - 1, lSuperBonus);
  if (lSuperBonus && nIDFattura != 0)
    if (db::Session* s = sessioneDati()) LabelPREVENTIVO->setText(EtichettaDocumentoIncarico(*s, nIDFattura));
  // Defaults are applied to a snapshot, so scriviMappa writes just the fields that really change.
  QVariantMap d = documento();
  DefaultModelloIncarico(d, m);
  scriviMappa(d);
  registra();
  // Comes last, since it reads the values the defaults have just set.
  abilita();
}

// The single way from an editor into the record. It returns early without a binding, which is the
// case while the control is still being built, and on a closed table.
void TWizardIncaricoForm::daEditore(QWidget* editore, const QString& campo) {
  shared::LegameCampo* l = shared::LegameCampo::di(editore);
  if (!l || !TableDOCUMENTO.isActive()) return;
  // While a binding shows the record's value its write does nothing, so only what
  // the user changed reaches the rules.
  const QVariant prima = TableDOCUMENTO.value(campo);
  l->scrivi();
  const QVariant dopo = TableDOCUMENTO.value(campo);
  // The rules run only on a real change, so passing through a field doesn't recompute anything.
  if (prima.isNull() != dopo.isNull() || prima != dopo) regole(campo);
  abilita();
}

// Recomputes what depends on `campo`: an IMPORTOPRESUNTOOPERA of 6000000 sets PERCMASSIMALE to 20.
// The derived fields have no editor in definizioni(), so writing them doesn't start another round
// of rules.
void TWizardIncaricoForm::regole(const QString& campo) {
  QVariantMap d = documento();
  if (campo == QLatin1String("IMPORTOPRESUNTOOPERA"))
    d.insert(QStringLiteral("PERCMASSIMALE"), PercentualeMassimale(d.value(campo).toDouble()));
  else if (campo == QLatin1String("OPZIONEA") || campo == QLatin1String("OPZIONEB"))
    d.insert(QStringLiteral("MODALITADETERMINAZIONECOMPENSI"),
             ModalitaCompensi(d.value(QStringLiteral("OPZIONEA")).toBool(), d.value(QStringLiteral("OPZIONEB")).toBool()));
  else if (campo.startsWith(QLatin1String("OPZIONECASO")))
    ImpostaCasiIncarico(d);
  else
    return;
  scriviMappa(d);
}

void TWizardIncaricoForm::abilita() {
  // On a closed table gives a null value, which reads as empty or false.
  const auto valore = [this](const char* campo) {
    return TableDOCUMENTO.isActive() ? TableDOCUMENTO.value(QLatin1String(campo)) : QVariant();
  };
  // Three dependencies are handled: the deadline needs the third text of the execution times, the
  // previous design level needs the "all levels" box off, and the other CompensiST fields need
  // option A. Controls outside them aren't touched.
  for (Controllo* c : controlli_) {
    const QString nome = QString::fromLatin1(c->d->campo);
    if (nome == QLatin1String("DATASCADENZAPRESTAZIONE"))
      c->widget->setEnabled(valore("TEMPIESPLETAMENTO").toString() == QStringLiteral("Saranno espletate entro la seguente scadenza"));
    else if (nome == QLatin1String("LIVELLOPROGETTUALE"))
      c->widget->setEnabled(!valore("PROGETTAZIONECOMPLETA").toBool());
    else if (c->d->pagina == PaginaIncarico::CompensiST && !nome.startsWith(QLatin1String("OPZIONE")))
      c->widget->setEnabled(valore("OPZIONEA").toBool());
  }
}

void TWizardIncaricoForm::prelevaTempiSvolgimento() {
  if (!TableDOCUMENTO.isActive() ||
      !shared::ChiediConferma(QStringLiteral("Prelevare il testo dalla descrizione analitica dell'incarico?")))
    return;
  // A description still being edited has to reach the record first, or the old text would be
  // copied. A failed write stops the copy.
  if (!shared::ScriviLegamiInUscita(this)) return;
  // Replaces the whole text, which is why the user is asked first.
  scriviCampo(QStringLiteral("TEMPISVOLGIMENTO"), TableDOCUMENTO.value(QStringLiteral("DESCRIZIONEINCARICO")));
  registra();
}

// Looks up the current page in the model's list and returns the one after it; -1 tells QWizard
// that the page is final. With ST, Descrizione leads to CompensiST and CompensiST to -1.
int TWizardIncaricoForm::nextId() const {
  const QList<PaginaIncarico> pagine = PagineIncarico(cxImageComboBoxMODELLO->currentData().toString());
  const int i = int(pagine.indexOf(PaginaIncarico(currentId())));
  // A current page that isn't in the list, such as the -1 before the start, also gives -1.
  return i >= 0 && i + 1 < pagine.size() ? int(pagine.at(i + 1)) : -1;
}

// QWizard calls this before leaving a page forwards and before finishing; false keeps the user on
// the page.
bool TWizardIncaricoForm::validateCurrentPage() {
  // Pending edits are written first, so what follows works on the values shown.
  if (!shared::ScriviLegamiInUscita(this)) return false;
  // The estimate concerns superbonus engagements only, and not their final page.
  if (!lSuperBonus || nextId() < 0) return true;
  if (nIDFattura != 0) {
    // The empty type tells preleva to use nIDFattura as it stands, without asking.
    preleva(DestinazionePrelievo::ImportoEDescrizione, QString());
    return true;
  }
  return shared::ChiediConferma(QStringLiteral("Continuare senza selezionare il preventivo di riferimento?"));
}

// Takes data from a fee document into the record. A non-empty `tipo` comes from the button menu
// and may open the picker; an empty one goes straight to the copy.
void TWizardIncaricoForm::preleva(DestinazionePrelievo d, const QString& tipo) {
  db::Session* s = sessioneDati();
  if (!s || !TableDOCUMENTO.isActive()) return;
  if (!tipo.isEmpty()) {
    const auto& sel = shared::ServiziAree::parcelle().selectFatture;
    // With no document yet the picker opens without a question; otherwise the user decides, and a
    // refusal reuses the document already set.
    bool scegli = nIDFattura == 0;
    if (nIDFattura < 0)
      scegli = shared::ChiediConferma(QStringLiteral("L'incarico è associato al documento predefinito \"") +
                                      EtichettaDocumentoIncarico(*s, nIDFattura) + QStringLiteral("\".") + kCrLf + kCrLf +
                                      QStringLiteral("Si desidera selezionare un nuovo documento?"));
    else if (nIDFattura > 0)
      scegli = shared::ChiediConferma(QStringLiteral("Precedentemente sono stati prelevati dati dal documento:") + kCrLf + kCrLf +
                                      EtichettaDocumentoIncarico(*s, nIDFattura) + kCrLf + kCrLf +
                                      QStringLiteral("Si desidera selezionare un nuovo documento?"));
    if (scegli) nIDFattura = sel ? sel(tipo) : 0;
    if (nIDFattura == 0) return;
  }
  // Comes before the snapshot, so edits still in the editors are part of it and survive the write
  // back.
  if (!shared::ScriviLegamiInUscita(this)) return;
  QVariantMap documento = this->documento();
  // The same session serves the fee documents and the decree tables.
  PrelevaDaDocumentoIncarico(*s, s, nIDFattura, d, modello(), documento);
  // Not posted here; a later registra, at the latest the one in accept, does it.
  scriviMappa(documento);
}

void TWizardIncaricoForm::accept() {
  // "Fine": the record posted and closed, so the composer reads what the user saw.
  QVariantMap record;
  if (TableDOCUMENTO.isActive()) {
    // A value that can't be written keeps the wizard open.
    if (!shared::ScriviLegamiInUscita(this)) return;
    registra();
    // Copied before closing, since documento() gives an empty map on a closed table.
    record = documento();
    // Disabled before the table closes, so no editor takes input without a record behind it.
    for (Controllo* c : controlli_) c->widget->setEnabled(false);
    TableDOCUMENTO.close();
  }
  const auto& componi = shared::ServiziAree::azioniRecord().componiDocumentoIncarico;
  // The composer gets the type number and the copied record, not the table. Without that service
  // the user gets a message and the wizard closes all the same.
  if (componi)
    componi(TipoComposizioneIncarico(modello()), record);
  else
    shared::MostraMessaggio(QStringLiteral("Composizione del documento non disponibile"));
  QWizard::accept();
}

// Modal, with the form on the stack: when it returns, the destructor has dropped the memory table.
void EseguiWizardIncarico(qint64 soggetto, qint64 fattura, bool superBonus) {
  TWizardIncaricoForm f(soggetto, fattura, superBonus, QApplication::activeWindow());
  // The constructor has already shown why the record couldn't be made, so this ends silently.
  if (!f.TableDOCUMENTO.isActive()) return;
  f.exec();
}

}  // namespace practices
