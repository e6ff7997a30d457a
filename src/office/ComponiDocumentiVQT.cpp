/*
 * Collects the data of six kinds of document in a dialog and has the text composer fill the
 * matching template. The constructor opens the tables, builds the pages from static row lists,
 * fills a one-row memory table and then connects the rules between controls. Editors are bound to
 * that row, which the rules and the composer read. Composing first posts the row and checks the
 * template, then may enter the engagement in the register before writing the document. The
 * register keeps the row as a single text, from which the dialog can be filled again.
 */
#include "office/ComponiDocumentiVQT.h"

#include "office/ComponiTesti.h"
#include "office/DocumentoIncarico.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Protocolli.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/documenti/DocumentiTesto.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziParcelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace office {

namespace {

// A record is stored as name#t#value#c# for one field after another. Inside a value a mark is
// written as the escape, its middle letter and "#". The functions below step by three characters
// for a mark and five for an escaped one, so the lengths must stay as they are.
const QString kSep = QStringLiteral("#t#"), kFine = QStringLiteral("#c#"), kEsc = QStringLiteral("#e#");

// The title serves both as the window's caption and as the start of the composed file's name. The
// template's name is held without its extension, which ModelloDocumentoIncarico adds.
struct Genere {
  const char* titolo;
  const char* cartella;
  const char* modello;
};
// The order is the kind's number: kind 1 is the first entry and kind 6 the last. A new entry also
// needs the upper bound raised in genere and in the constructor.
const Genere kGeneri[] = {
    {"Scheda accompagnatoria a parcelle in liquidazione", "VQT", "Scheda accompagnatoria liquidazione parcella"},
    {"Incarico professionale", "VQT", "Incarico professionale"},
    {"Incarico professionale geometri", "DISCIPLINARI", "Incarico professionale geometri"},
    {"Incarico professionale architetti-ingegneri (lavori privati)", "DISCIPLINARI",
     "Incarico professionale ingegneri (committenti privati)"},
    {"Incarico professionale architetti-ingegneri (lavori pubblici)", "DISCIPLINARI",
     "Incarico professionale ingegneri (committenti pubblici)"},
    {"Incarico professionale Superbonus 110%", "DISCIPLINARI", "Incarico professionale Superbonus 110%"},
};

// Out-of-range kinds are brought to the nearest valid one: 0 reads the first entry and 9 the
// sixth.
const Genere& genere(int tipo) { return kGeneri[qBound(1, tipo, 6) - 1]; }

// The escapes of a value: the separators and the escape itself.
QString protetto(const QString& v) {
  QString r;
  r.reserve(v.size());
  for (int i = 0; i < v.size();) {
    const QStringView resto = QStringView(v).mid(i);
    if (resto.startsWith(kSep) || resto.startsWith(kFine) || resto.startsWith(kEsc)) {
      // The middle letter tells which mark was there: "a#c#b" becomes "a#e#c#b", and pezzi turns
      // it back into "a#c#b".
      r += kEsc + v.at(i + 1) + QLatin1Char('#');
      i += 3;
    } else {
      r += v.at(i++);
    }
  }
  return r;
}

// The text form of a field, which valoreDaTesto reads back by the same type letters. A null gives
// an empty text, so the difference between null and empty is not kept: an empty amount comes back
// as 0, an empty date as a null date.
QString testoCampo(const db::Table& t, const db::FieldDef& f) {
  const QVariant v = t.value(f.name);
  if (v.isNull()) return {};
  switch (f.type.toLatin1()) {
    case 'L': return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case 'D': return v.toDate().toString(Qt::ISODate);
    // For an amount the field's size is its number of decimals, with 2 when it is not set: 12.5 is
    // written "12.50". QString::number uses the point whatever the locale, so the text does not
    // depend on the machine.
    case '#': return QString::number(v.toDouble(), 'f', f.size > 0 ? f.size : 2);
    case 'I': return QString::number(v.toLongLong());
    default: return v.toString();
  }
}

// A number as the old texts wrote it too: only digits and the decimal separator
// count ("," where present, else "."), a leading "-" makes it negative.
double numeroIndulgente(const QString& testo) {
  // A comma anywhere makes the points mere thousands marks: "1.234,50" is 1234.50, while "1.234"
  // without a comma is 1.234.
  const QChar decimale = testo.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char('.');
  QString cifre;
  for (const QChar c : testo)
    if (c.isDigit()) cifre += c;
    else if (c == decimale && !cifre.contains(QLatin1Char('.'))) cifre += QLatin1Char('.');
  // With no digits at all the conversion fails and gives 0.
  const double n = cifre.toDouble();
  return testo.trimmed().startsWith(QLatin1Char('-')) ? -n : n;
}

// The reverse of testoCampo. Whole numbers are cut, not rounded ("12,9" gives 12), and a logical
// field is true for exactly "True".
QVariant valoreDaTesto(QChar tipo, const QString& v) {
  switch (tipo.toLatin1()) {
    case '#': return numeroIndulgente(v);
    case 'I': return qint64(numeroIndulgente(v));
    case 'L': return v == QLatin1String("True");
    case 'D': {
      if (v.isEmpty()) return QVariant(QMetaType(QMetaType::QDate));
      QDate d = QDate::fromString(v, Qt::ISODate);
      // The ISO form written by testoCampo is tried first; another way of writing a date goes to
      // InterpretaData. What neither can read becomes a null date, which still carries the date
      // type.
      if (!d.isValid()) shared::InterpretaData(v, &d);
      return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    }
    default: return v;
  }
}

// The pieces of a stored text, the escapes undone: (name, value) pairs.
QList<QPair<QString, QString>> pezzi(const QString& testo) {
  QList<QPair<QString, QString>> r;
  // corrente points to the half of the pair being filled: the name until the separator is met, the
  // value afterwards, and the name again once the pair is closed.
  QString nome, valore, *corrente = &nome;
  bool haSep = false;
  for (int i = 0; i < testo.size();) {
    const QStringView resto = QStringView(testo).mid(i);
    // The length is checked before characters 3 and 4 are read. An escape cut short at the end of
    // the text is copied as ordinary characters.
    if (resto.startsWith(kEsc) && resto.size() >= 5 && resto.at(4) == QLatin1Char('#')) {
      *corrente += QLatin1Char('#') + resto.at(3) + QLatin1Char('#');
      i += 5;
    } else if (!haSep && resto.startsWith(kSep)) {
      // The first separator alone divides the pair. While haSep is true a further one belongs to
      // the value and is copied as it stands.
      haSep = true;
      corrente = &valore;
      i += 3;
    } else if (resto.startsWith(kFine)) {
      // Two closing marks in a row yield no pair, but a name with an empty value is kept, so that
      // loading can clear the field.
      if (!nome.isEmpty() || !valore.isEmpty()) r.append({nome, valore});
      nome.clear();
      valore.clear();
      corrente = &nome;
      haSep = false;
      i += 3;
    } else {
      *corrente += testo.at(i++);
    }
  }
  // A last pair without its closing mark still counts, provided it has a name.
  if (!nome.isEmpty()) r.append({nome, valore});
  return r;
}

}  // namespace

QString TitoloDocumentoIncarico(int tipo) { return QString::fromUtf8(genere(tipo).titolo); }

QString ModelloDocumentoIncarico(int tipo) {
  const Genere& g = genere(tipo);
  // The folder comes from the kind's entry, placed under the templates' folder; the file may not
  // exist, which ButtonCOMPONIClick checks before going on.
  return QDir(shared::SottocartellaModelli(QLatin1String(g.cartella))).filePath(QString::fromUtf8(g.modello) + QStringLiteral(".ROVIV"));
}

// Writes the fields in the order of the table's definition. The protocol number comes from the
// argument and not from the record, because protocollaIncarico stores this text before the number
// has been written to the record.
QString DatiIncaricoInTesto(const db::Table& documento, const QString& protocollo) {
  QString r;
  for (const db::FieldDef& f : documento.definition().fields) {
    const QString v = f.name == QLatin1String("PROTOCOLLO") ? protocollo : testoCampo(documento, f);
    r += f.name + kSep + protetto(v) + kFine;
  }
  return r;
}

bool CaricaDatiIncarico(db::Table& documento, const QString& testo, QString* errore) {
  if (!documento.isActive()) return false;
  // The table holds one row: it is added when missing and otherwise overwritten, so loading twice
  // does not leave two records. Fields that the text does not name keep their value.
  if (documento.isEmpty() ? !documento.append() : !documento.edit()) return false;
  for (const auto& [nome, valore] : pezzi(testo)) {
    // A name the record does not have is not ours to write.
    if (!documento.hasField(nome)) continue;
    documento.setValue(nome, valoreDaTesto(documento.fieldType(nome), valore));
  }
  return documento.post(errore);
}

// The code stored in MODALITADETERMINAZIONECOMPENSI; with neither option ticked it is empty.
QString ModalitaCompensi(bool opzioneA, bool opzioneB) {
  if (opzioneA && opzioneB) return QStringLiteral("OPZIONEAB");
  if (opzioneA) return QStringLiteral("OPZIONEA");
  if (opzioneB) return QStringLiteral("OPZIONEB");
  return {};
}

// The limit itself belongs to the lower band: 5,000,000 gives 10 and 5,000,000.01 gives 20.
double PercentualeMassimale(double importoOpera) { return importoOpera > 5000000.0 ? 20 : 10; }

// One digit per attachment, at a fixed position, so the order of the arguments is part of the
// code: the first and third alone give "1010".
QString CodiceAllegati(bool specifiche, bool privacy, bool documenti, bool preventivo) {
  QString r;
  for (bool b : {specifiche, privacy, documenti, preventivo}) r += b ? QLatin1Char('1') : QLatin1Char('0');
  return r;
}

// One row of a page: the editor kind, its caption, its field (for a "Preleva" link
// what it fetches), and for a bounded number its limits.
struct ComponiDocumentiVQTForm::Riga {
  // The letter selects the widget in editore. Limits and step are read for P rows and the items
  // for L rows; on the others the defaults stay unused.
  char tipo;  // T text, M memo, D date, N amount, I whole number, P bounded number, L list, C check, G group, R link
  const char* etichetta;
  const char* campo;
  double minimo = 0, massimo = 0, passo = 1;
  const char* valori = nullptr;  // the list's items, "|" between them
};

namespace {

using Riga = ComponiDocumentiVQTForm::Riga;

// The order counts: regola opens the deadline's date when the third item, index 2, is chosen.
const char* const kTempi =
    "Non sono richieste con carattere d'urgenza|Saranno espletate nel più breve tempo possibile|Saranno espletate entro la "
    "seguente scadenza";
const char* const kPagamento = " Descrizione pagamento dei compensi, delle spese, dei rimborsi ";

// Page of kind 1. It ends with the heading of the attachments, whose fifteen boxes are added by
// costruisciPagina. In MODALITAINCARICO the second item, index 1, is the one that opens the list
// below it. The defaults set in creaRecord repeat the first items word for word, so a change of
// wording here must be made there too.
const Riga kScheda[] = {
    {'T', " Quota albo pagata per l'anno:", "QUOTAALBO"},
    {'G', " Dati parcella", nullptr},
    {'L', " Relativa a prestazioni richieste:", "RICHIESTAPRESTAZIONI", 0, 0, 1, "Prima del 04/07/2006|Dopo il 04/07/2006"},
    {'L', " Liquidazione:", "TARIFFALIQUIDAZIONE", 0, 0, 1,
     "Tariffa legge 02/03/1949 n. 144|Tariffa Opat|Tariffa consigliata Consiglio Nazionale"},
    {'G', " Dichiarazione professionista", nullptr},
    {'L', " Necessaria la conformità per:", "CONFORMITANECESSARIA", 0, 0, 1,
     "Prassi d'obbligo per ottenere il pagamento|Prevedibile contestazione del cliente|Richiesta di decreto ingiuntivo o per "
     "causa legale"},
    {'L', " Modalità ricevimento incarico:", "MODALITAINCARICO", 0, 0, 1, "Verbale|Scritto"},
    {'L', "", "MODALITAINCARICOSCRITTO", 0, 0, 1, "con riferimento alla tariffa|concordato ai sensi dell'art. 2233 c.c."},
    {'D', " Data:", "DATASTAMPASCHEDA"},
    {'G', " Allegati", nullptr},
};
// Page of kind 2, also shown for kind 6. Its closing heading introduces the two options and their
// tabs, which costruisciOpzioni adds below.
const Riga kIncarico[] = {
    {'D', " Data di sottoscrizione:", "DATADISCIPLINARE"},
    {'M', " Oggetto dell'incarico", "OGGETTO"},
    {'M', " Descrizione dell'incarico, modalità e tempi di svolgimento", "DESCRIZIONEINCARICO"},
    {'L', " Tempi espletamento prestazioni:", "TEMPIESPLETAMENTO", 0, 0, 1, kTempi},
    {'D', " Data scadenza prestazioni:", "DATASCADENZAPRESTAZIONE"},
    {'G', " Compensi, indennità, rimborsi spese, modalità di pagamento per prestazione", nullptr},
};
// First tab of the options. The payment description is the same field that kinds 3, 4 and 5 use on
// their own pages.
const Riga kOpzioneA[] = {
    {'N', " Importo orario onorari a vacazione:", "IMPORTOORARIOVACAZIONI"},
    {'P', " Percentuale spese rimborsabili:", "PERCSPESERIMBORSABILIOPZIONEA", 0, 30, 1},
    {'M', kPagamento, "DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEA"},
    {'M', " Compenso spettante stabilito secondo quanto in appresso specificato ", "DESCRIZIONECOMPENSIOPZIONEA"},
};
// Second tab of the options, with fields of its own, so that what was typed under one option does
// not overwrite the other.
const Riga kOpzioneB[] = {
    {'P', " Percentuale riduzione importi:", "RIDUZIONEIMPORTIOPZIONEB", 0, 100, 1},
    {'P', " Percentuale spese rimborsabili:", "PERCSPESERIMBORSABILIOPZIONEB", 0, 30, 1},
    {'M', kPagamento, "DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEB"},
};
// Page of kind 3. An R row names what to fetch, not a bound field: "SPECIFICHE" fills
// DESCRIZIONEINCARICO and "IMPORTO" fills IMPORTOONORARIO, as prelevaDaPreventivo decides. A link
// may share its name with a field, as OGGETTO does, because the two widgets get different
// prefixes.
const Riga kGeometri[] = {
    {'D', " Data di sottoscrizione:", "DATADISCIPLINARE"},
    {'T', " presso:", "LUOGODISCIPLINARE"},
    {'M', " Oggetto dell'incarico", "OGGETTO"},
    {'R', "Preleva da preventivo", "OGGETTO"},
    {'M', " Descrizione analitica dell'incarico", "DESCRIZIONEINCARICO"},
    {'R', "Preleva da preventivo", "SPECIFICHE"},
    {'G', " Tempi di svolgimento ", nullptr},
    {'T', " Durata prevista prestazione:", "DURATAPREVISTA"},
    {'G', " Onorari e rimborso spese", nullptr},
    {'R', "Preleva da preventivo", "IMPORTO"},
    {'N', " Importo onorario professionale spettante:", "IMPORTOONORARIO"},
    {'N', " Spese uso auto (distanza superiore a 10 km):", "SPESEAUTO"},
    {'P', " Variazione maggiori onerosità sopravvenute:", "VARIAZMAGGONOROSITA", 0, 10, 1},
    {'G', kPagamento, nullptr},
    {'M', "", "DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEA"},
    {'I', " Giorni per il pagamento:", "GIORNIPAGAMENTO"},
    {'M', " Documentazione fornita dal Committente", "DOCUMENTAZIONECOMMITTENTE"},
    {'G', " Clausola controversie", nullptr},
    {'T', " Città sede di mediazione:", "SEDEMEDIAZIONE"},
    {'T', " Foro competente:", "FOROESCLUSIVO"},
    {'I', " Giorni preavviso per recesso:", "GIORNIRECESSO"},
    {'G', " Allegati", nullptr},
    {'C', "Schede relative alle \"Specifiche\" di cui agli Standard di qualità della prestazione", "ALLEGATOSPECIFICHE"},
    {'C', "Informativa sul trattamento dei dati personali", "ALLEGATOPRIVACY"},
    {'C', "Copia del documento identificativo del Committente", "ALLEGATODOCUMENTI"},
};
// Page of kind 4. The presumed amount of the work has a rule attached: leaving its box
// recalculates PERCMASSIMALE.
const Riga kPrivati[] = {
    {'D', " Data di sottoscrizione:", "DATADISCIPLINARE"},
    {'T', " presso:", "LUOGODISCIPLINARE"},
    {'M', " Oggetto dell'incarico", "OGGETTO"},
    {'R', "Preleva da preventivo", "OGGETTO"},
    {'M', " Descrizione analitica dell'incarico", "DESCRIZIONEINCARICO"},
    {'M', " Descrizione immobile", "DESCRIZIONEIMMOBILE"},
    {'M', " Prestazioni escluse dall'incarico", "PRESTAZIONIESCLUSE"},
    {'M', " Modalità e tempi di svolgimento e importo opera", "TEMPISVOLGIMENTO"},
    {'N', " Importo presunto dell'opera:", "IMPORTOPRESUNTOOPERA"},
    {'M', kPagamento, "DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEA"},
    {'M', " Documentazione fornita dal Committente  e numero copie elaborati", "DOCUMENTAZIONECOMMITTENTE"},
    {'I', " Numero copie cartacee elaborati:", "NUMEROCOPIE"},
};
// Page of kind 5. VARIAZMAGGONOROSITA is the field that kind 3 shows with limits 0 to 10; here it
// runs from 0.5 to 1.0 in steps of 0.1. The two OPZIONECASO checks are copied by a rule into CASO1
// and CASO2 as SI or NO.
const Riga kPubblici[] = {
    {'D', " Data di sottoscrizione:", "DATADISCIPLINARE"},
    {'T', " presso:", "LUOGODISCIPLINARE"},
    {'T', " Determinazioni diregenziali:", "DETERMINAZIONIDIRIGENZIALI"},
    {'M', " Oggetto dell'incarico", "OGGETTO"},
    {'R', "Preleva da preventivo", "OGGETTO"},
    {'M', " Descrizione analitica dell'incarico", "DESCRIZIONEINCARICO"},
    {'T', " Livello progettuale precedente a quello dell'incarico:", "LIVELLOPROGETTUALE"},
    {'C', "Incarico comprendente tutti i livelli della progettazione", "PROGETTAZIONECOMPLETA"},
    {'M', " Prestazioni per cui si svolge azione di coordinamento ", "PRESTAZIONICOORDINAMENTO"},
    {'M', " Nominativo collaboratori facenti parti del RTP", "COLLABORATORIRTP"},
    {'M', " Prestazioni escluse dall'incarico", "PRESTAZIONIESCLUSE"},
    {'G', " Tempi di svolgimento, importo opera e numero copie elaborati", nullptr},
    {'I', " Giorni svolgimento fase preliminare:", "GIORNIPRELIMINARE"},
    {'I', " Giorni svolgimento progetto definitivo:", "GIORNIDEFINITIVO"},
    {'I', " Giorni svolgimento progetto esecutivo:", "GIORNIESECUTIVO"},
    {'N', " Importo presunto dell'opera:", "IMPORTOPRESUNTOOPERA"},
    {'I', " Numero copie cartacee elaborati:", "NUMEROCOPIE"},
    {'M', kPagamento, "DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEA"},
    {'G', " Adempimenti previdenziali ed assicurativi", nullptr},
    {'C', "Caso 1: Progettazione, PSC in fase di progettazione e attività di supporto al RUP", "OPZIONECASO1"},
    {'C', "Caso 2: DL, contabilità , collaudo e coordinamento per la sicurezza in fase esecutiva", "OPZIONECASO2"},
    {'G', " Penali e riunioni", nullptr},
    {'P', " Penale presentazione tardiva elaborati:", "VARIAZMAGGONOROSITA", 0.5, 1.0, 0.1},
    {'I', " Numero massimo riunioni:", "NUMERORIUNIONI"},
};

// Takes the array by reference, so its length is known at compile time; a plain pointer is refused
// by the compiler instead of giving a wrong count.
template <std::size_t N>
constexpr int conta(const Riga (&)[N]) {
  return int(N);
}

// The five pages exist together and repeat many fields, so the page number keeps the names apart:
// OGGETTO on page 3 is "cxDBOGGETTO_3". The rules find their controls by this name.
QString nomeEditore(const QString& campo, int tipo) {
  return QStringLiteral("cxDB") + campo + QLatin1Char('_') + QString::number(tipo);
}

// The users that may sign: LOGIN shown, CODICE (as text) stored.
QList<shared::LegameCampo::ValoreFisso> firmatari(db::Session* s) {
  QList<shared::LegameCampo::ValoreFisso> r;
  if (!s) return r;
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT CODICE, LOGIN FROM SOGGETTI WHERE UTENTI = ? ORDER BY LOGIN"));
  q.addBind(QStringLiteral("SI"));
  // The columns are swapped on purpose: the query returns CODICE first, while a fixed value wants
  // the shown text before the stored one. A query that fails to open leaves the list empty.
  for (q.open(); q.isActive() && !q.eof(); q.next()) r.append({q.value(1).toString(), q.value(0).toString()});
  return r;
}

// The code of the user at work, or 0 when there is no main window or its table is closed.
qint64 utenteCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}

}  // namespace

// The order of the steps matters: the tables must be open before the pages bind to them, and the
// record filled before the rules are connected, so that loading does not set them off. When the
// tables cannot be opened the dialog stays without controls, and callers must test pronto() before
// using it.
ComponiDocumentiVQTForm::ComponiDocumentiVQTForm(int tipo, bool nuovo, qint64 soggetto, QString datiIncarico,
                                                 qint64 fattura, QWidget* parent, bool tabellaDelChiamante)
    : QDialog(parent), nTipo(qBound(1, tipo, 6)), lNuovo(nuovo), nIDSoggetto(soggetto), nIDFattura(fattura),
      cDatiIncarico(std::move(datiIncarico)), delChiamante_(tabellaDelChiamante) {
  setObjectName(QStringLiteral("ComponiDocumentiVQTForm"));
  setWindowTitle(TitoloDocumentoIncarico(nTipo));
  for (auto [t, n] : {std::pair{&TableDOCUMENTO, "DOCUMENTO"}, {&TableSOGGETTI, "SOGGETTI"}, {&TableUTENTI, "UTENTI"},
                      {&TableINTESTAZIONE, "INTESTAZIONE"}, {&TableFATTURE, "FATTURE"}})
  {
    // Children of the dialog: the composer finds them by name.
    t->setObjectName(QStringLiteral("Table") + QLatin1String(n));
    // The tables are members as well as children. Members are destroyed before the base class
    // deletes its children, and each leaves its parent as it goes, so none is deleted twice.
    t->setParent(this);
  }
  // While this is true the rules on the options set the controls but do not write to the record.
  caricando_ = true;
  if (!apriTabelle()) {
    caricando_ = false;
    return;
  }
  auto* l = new QVBoxLayout(this);
  Pagine = new QStackedWidget(this);
  Pagine->setObjectName(QStringLiteral("PageControlDOCUMENTI"));
  // The five pages are built whatever the kind; page k stands at index k - 1, and just the current
  // one is shown.
  for (int k = 1; k <= 5; ++k) Pagine->addWidget(costruisciPagina(k));
  // The super-bonus engagement has no page: it shares the engagement's client box.
  Pagine->setCurrentIndex(nTipo == 6 ? 1 : nTipo - 1);
  l->addWidget(Pagine, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  auto* componiB = new QPushButton(QStringLiteral("Componi"), this);
  componiB->setObjectName(QStringLiteral("ButtonCOMPONI"));
  auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
  annulla->setObjectName(QStringLiteral("ButtonCHIUDI"));
  pulsanti->addWidget(componiB);
  pulsanti->addWidget(annulla);
  l->addLayout(pulsanti);
  connect(componiB, &QPushButton::clicked, this, [this] { ButtonCOMPONIClick(); });
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  creaRecord();
  collegaRegole();
  caricando_ = false;
  resize(820, 640);
}

ComponiDocumentiVQTForm::~ComponiDocumentiVQTForm() {
  // The record goes with the dialog; the caller's stays with the caller.
  TableDOCUMENTO.close();
  // The table is closed before it is dropped, and dropped only if this dialog created it.
  if (db::Session* s = TableDOCUMENTO.session(); s && recordProprio_) s->dropMemoryTable(TabellaDocumento);
}

bool ComponiDocumentiVQTForm::apriTabelle() {
  db::Session* s = shared::SessioneDati();
  if (!s) {
    shared::MessaggioErrore(QStringLiteral("Nessun archivio aperto"));
    return false;
  }
  // Equal ends make the range a filter on one value: here, the subjects marked as users.
  TableUTENTI.setRange(QVariantList{QStringLiteral("SI")}, QVariantList{QStringLiteral("SI")});
  // A reopened engagement has its client inside the stored text, not yet read at this point. The
  // range is put on 0 for now, and creaRecord moves it once the client is known.
  const qint64 cliente = lNuovo ? nIDSoggetto : 0;
  TableSOGGETTI.setRange(QVariantList{cliente}, QVariantList{cliente});
  TableFATTURE.setRange(QVariantList{nIDFattura}, QVariantList{nIDFattura});
  QString e;
  // The table's name is put before the error, so the message tells which one failed.
  const auto apri = [&](db::Table& t, const char* nome, const char* indice) {
    t.close();
    t.setSession(s);
    t.setTableName(QLatin1String(nome));
    t.setReadOnly(false);
    if (!t.setIndexName(QLatin1String(indice), &e) || !t.open(&e)) {
      e = QLatin1String(nome) + QStringLiteral(": ") + e;
      return false;
    }
    return true;
  };
  // The chain stops at the first failure, so e still holds that table's error when the message is
  // shown.
  bool ok = apri(TableUTENTI, "SOGGETTI", "UtentiIndex") && apri(TableSOGGETTI, "SOGGETTI", "CodIndex") &&
            apri(TableINTESTAZIONE, "INTESTAZIONE", "");
  // The fee notes only for the accompanying sheet: to the composer a table not
  // opened is a missing one.
  if (ok && nTipo == 1) ok = apri(TableFATTURE, "FATTURE", "CodIndex");
  TableDOCUMENTO.setSession(s);
  // The caller's record is used only if the caller announced it and the memory table really exists
  // in this session. In the other cases the dialog makes its own and must also drop it.
  recordProprio_ = !(delChiamante_ && s->memoryTableExists(TabellaDocumento));
  if (!recordProprio_) {
    TableDOCUMENTO.setTableName(TabellaDocumento);
    TableDOCUMENTO.setMemory(true);
  }
  // CreaTabellaDocumento runs just for a record of our own: creating it over the caller's would
  // put at risk what the caller has already filled in.
  ok = ok && (!recordProprio_ || CreaTabellaDocumento(TableDOCUMENTO, &e)) && TableDOCUMENTO.open(&e);
  if (!ok) shared::MessaggioErrore(QStringLiteral("Impossibile aprire i dati del documento"), e);
  pronto_ = ok;
  return ok;
}

// The record's first row: the kind's defaults for a new document, the stored
// text for a reopened engagement.
void ComponiDocumentiVQTForm::creaRecord() {
  db::Table& d = TableDOCUMENTO;
  // Kept as text, since CURATADA holds the user's code in that form.
  const QString firmatario = QString::number(utenteCorrente());
  const qint64 cliente = lNuovo ? nIDSoggetto : 0;
  // The tax code, or the VAT number where the tax code is blank; empty when the client is not
  // found in the range set on TableSOGGETTI.
  const auto codice = [this](qint64 c) -> QString {
    if (!TableSOGGETTI.locate(QStringLiteral("CODICE"), {c})) return {};
    const QString cf = TableSOGGETTI.text(QStringLiteral("CODFIS")).trimmed();
    return cf.isEmpty() ? TableSOGGETTI.text(QStringLiteral("PIVA")).trimmed() : cf;
  };
  if (nTipo == 1) {
    d.append();
    d.setValue(QStringLiteral("CURATADA"), firmatario);
    // These texts must equal the items in kScheda, because a list stores the very text it shows.
    for (auto [c, v] : {std::pair{"RICHIESTAPRESTAZIONI", "Prima del 04/07/2006"},
                        {"TARIFFALIQUIDAZIONE", "Tariffa legge 02/03/1949 n. 144"},
                        {"CONFORMITANECESSARIA", "Prassi d'obbligo per ottenere il pagamento"}, {"MODALITAINCARICO", "Verbale"},
                        {"MODALITAINCARICOSCRITTO", "con riferimento alla tariffa"}})
      d.setValue(QLatin1String(c), QString::fromUtf8(v));
    d.setValue(QStringLiteral("DATASTAMPASCHEDA"), shared::Oggi());
    d.post();
  } else if (!recordProprio_ && !d.isEmpty()) {
    d.first();  // the caller's record, as it filled it
  } else if (lNuovo) {
    d.append();
    d.setValue(QStringLiteral("IDSOGGETTO"), cliente);
    d.setValue(QStringLiteral("CODFISPIVA"), codice(cliente));
    d.setValue(QStringLiteral("CURATADA"), firmatario);
    if (nTipo == 2) d.setValue(QStringLiteral("TEMPIESPLETAMENTO"), QString::fromUtf8("Non sono richieste con carattere d'urgenza"));
    // Kind 5 starts with both cases written as NO, the same value the rule writes for a check left
    // empty.
    if (nTipo == 5)
      for (const char* c : {"CASO1", "CASO2"}) d.setValue(QLatin1String(c), QStringLiteral("NO"));
    d.post();
  } else {
    QString e;
    if (!CaricaDatiIncarico(d, cDatiIncarico, &e)) shared::MessaggioErrore(QStringLiteral("Impossibile leggere i dati dell'incarico"), e);
    const qint64 c = d.value(QStringLiteral("IDSOGGETTO")).toLongLong();
    // The range has to follow the client just read before codice looks for it; until here it was
    // on 0.
    TableSOGGETTI.setRange(QVariantList{c}, QVariantList{c});
    // A tax code already stored is kept as it was; it is looked up just when the text brought
    // none.
    if (d.text(QStringLiteral("CODFISPIVA")).isEmpty()) scrivi(QStringLiteral("CODFISPIVA"), codice(c));
  }
  // The record of kind 1 is not given the client's code, so the subject passed to the constructor
  // is shown instead.
  const qint64 mostrato = nTipo == 1 ? nIDSoggetto : d.value(QStringLiteral("IDSOGGETTO")).toLongLong();
  // Each page has its own box under the same name, hence the search for all of them.
  for (auto* box : findChildren<QLineEdit*>(QStringLiteral("cxButtonEditCOGNOME")))
    box->setText(shared::NomeSoggetto(nullptr, mostrato, false, false, false, true));
  // The client of a protocolled engagement cannot change.
  for (auto* b : findChildren<QToolButton*>(QStringLiteral("ButtonCLIENTE"))) b->setEnabled(lNuovo);
  // Brings the record into the bound editors. The rules called next read the record and not the
  // editors, and with caricando_ still true they just enable or disable the tabs.
  shared::CaricaLegami(this);
  if (nTipo == 2 || nTipo == 6) {
    regola(QStringLiteral("OPZIONEA"));
    regola(QStringLiteral("OPZIONEB"));
  }
  if (nTipo == 5) regola(QStringLiteral("PROGETTAZIONECOMPLETA"));
}

QWidget* ComponiDocumentiVQTForm::costruisciPagina(int tipo) {
  auto* scorre = new QScrollArea(Pagine);
  scorre->setObjectName(QStringLiteral("TabSheetTIPO") + QString::number(tipo));
  scorre->setWidgetResizable(true);
  auto* pagina = new QWidget(scorre);
  auto* f = new QFormLayout(pagina);
  righeCliente(pagina, f, tipo);
  // Kind 6 has no case here because the constructor asks for pages 1 to 5 only; the default branch
  // is page 5.
  switch (tipo) {
    case 1:
      aggiungiRighe(pagina, f, tipo, kScheda, conta(kScheda));
      // The attachments are numbered fields, SCHEDAALLEGATO1 to SCHEDAALLEGATO15, and the number
      // is also the row's caption. The table must have a field for each.
      for (int i = 1; i <= 15; ++i) {
        auto* e = new QLineEdit(pagina);
        e->setObjectName(nomeEditore(QStringLiteral("SCHEDAALLEGATO") + QString::number(i), tipo));
        shared::LegameCampo::lega(e, &TableDOCUMENTO, QStringLiteral("SCHEDAALLEGATO") + QString::number(i));
        f->addRow(QString::number(i), e);
      }
      break;
    case 2:
      aggiungiRighe(pagina, f, tipo, kIncarico, conta(kIncarico));
      costruisciOpzioni(pagina, f);
      break;
    case 3: aggiungiRighe(pagina, f, tipo, kGeometri, conta(kGeometri)); break;
    case 4: aggiungiRighe(pagina, f, tipo, kPrivati, conta(kPrivati)); break;
    default: aggiungiRighe(pagina, f, tipo, kPubblici, conta(kPubblici)); break;
  }
  scorre->setWidget(pagina);
  return scorre;
}

// The top of every page: the client, its tax code and the signer.
void ComponiDocumentiVQTForm::righeCliente(QWidget* pagina, QFormLayout* f, int tipo) {
  auto* riga = new QHBoxLayout;
  auto* nome = new QLineEdit(pagina);
  nome->setObjectName(QStringLiteral("cxButtonEditCOGNOME"));
  nome->setReadOnly(true);
  auto* scegli = new QToolButton(pagina);
  scegli->setObjectName(QStringLiteral("ButtonCLIENTE"));
  scegli->setText(QStringLiteral("..."));
  scegli->setToolTip(QStringLiteral("Seleziona cliente da archivio soggetti"));
  connect(scegli, &QToolButton::clicked, this, [this, tipo] { scegliCliente(tipo); });
  riga->addWidget(nome, 1);
  riga->addWidget(scegli);
  f->addRow(QStringLiteral(" Soggetto Committente:"), riga);
  auto* cf = new QLineEdit(pagina);
  cf->setObjectName(nomeEditore(QStringLiteral("CODFISPIVA"), tipo));
  // Read-only because the code follows the client: impostaCliente writes it together with the
  // client's code.
  cf->setReadOnly(true);
  shared::LegameCampo::lega(cf, &TableDOCUMENTO, QStringLiteral("CODFISPIVA"));
  f->addRow(QStringLiteral(" Codice fiscale / Partita  IVA:"), cf);
  auto* firma = new QComboBox(pagina);
  firma->setObjectName(nomeEditore(QStringLiteral("CURATADA"), tipo));
  // The list shows the login and stores the code as text, the form in which creaRecord writes the
  // current user.
  shared::LegameCampo::lega(firma, &TableDOCUMENTO, QStringLiteral("CURATADA"))->impostaValori(firmatari(TableSOGGETTI.session()));
  f->addRow(QStringLiteral(" A firma di:"), firma);
}

void ComponiDocumentiVQTForm::aggiungiRighe(QWidget* pagina, QFormLayout* f, int tipo, const Riga* righe, int n) {
  for (int i = 0; i < n; ++i) {
    const Riga& r = righe[i];
    const QString etichetta = QString::fromUtf8(r.etichetta);
    if (r.tipo == 'G') {
      // The caption goes into rich text for the bold, so its own special characters are escaped
      // first.
      auto* titolo = new QLabel(QStringLiteral("<b>") + etichetta.toHtmlEscaped() + QStringLiteral("</b>"), pagina);
      f->addRow(titolo);
      continue;
    }
    QWidget* w = editore(pagina, r, tipo);
    // A check and a link carry their caption themselves and take the whole row; the others get it
    // as the label beside them.
    if (r.tipo == 'C' || r.tipo == 'R') f->addRow(w);
    else f->addRow(etichetta, w);
  }
}

// Creates the widget for a row, names it and binds it to the record's field. The name is set
// before the binding and follows nomeEditore, without which the rules would not find the control.
QWidget* ComponiDocumentiVQTForm::editore(QWidget* pagina, const Riga& r, int tipo) {
  const QString campo = QString::fromLatin1(r.campo);
  QWidget* w = nullptr;
  switch (r.tipo) {
    // A link has no field behind it: it returns before the binding below, and its click passes on
    // the name of what to fetch.
    case 'R': {
      auto* b = new QPushButton(QString::fromUtf8(r.etichetta), pagina);
      b->setObjectName(QStringLiteral("cxLabelPRELEVA") + campo + QLatin1Char('_') + QString::number(tipo));
      b->setFlat(true);
      connect(b, &QPushButton::clicked, this, [this, campo] { prelevaDaPreventivo(campo); });
      return b;
    }
    case 'M': w = new QPlainTextEdit(pagina); break;
    case 'D': w = new shared::EditorData(pagina); break;
    case 'C': w = new QCheckBox(QString::fromUtf8(r.etichetta), pagina); break;
    case 'L': w = new QComboBox(pagina); break;
    case 'P': {
      auto* sp = new QDoubleSpinBox(pagina);
      sp->setRange(r.minimo, r.massimo);
      sp->setSingleStep(r.passo);
      sp->setDecimals(2);
      // A zero shows as an empty box.
      if (r.minimo == 0) sp->setSpecialValueText(QStringLiteral(" "));
      w = sp;
      break;
    }
    // Text, amounts and whole numbers share the plain line editor.
    default: w = new QLineEdit(pagina); break;
  }
  w->setObjectName(nomeEditore(campo, tipo));
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setFixedHeight(72);
  if (r.tipo == 'T' && campo == QLatin1String("DURATAPREVISTA")) w->setToolTip(QStringLiteral("(es. tre mesi, 90 giorni ecc.)"));
  // An amount or a count at zero shows as an empty box, as the percentages do; what
  // the user types stays as typed.
  if (auto* e = qobject_cast<QLineEdit*>(w); e && (r.tipo == 'N' || r.tipo == 'I'))
    connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
      double n = 0;
      // Clears the box only for a zero that came from the record: while the box has the focus the
      // user may be typing "0,5", and the "0" must not vanish halfway.
      if (e->hasFocus() || t.isEmpty() || !shared::InterpretaNumero(t, &n) || n != 0) return;
      // With signals blocked, clearing the box does not call this slot again, nor does it reach
      // other listeners as a change by the user.
      const QSignalBlocker blocco(e);
      e->clear();
    });
  shared::LegameCampo* legame = shared::LegameCampo::lega(w, &TableDOCUMENTO, campo);
  if (r.tipo == 'L') {
    QList<shared::LegameCampo::ValoreFisso> valori;
    // Shown and stored text are the same, so rewording an item leaves records saved with the old
    // wording without a match in the list.
    for (const QString& v : QString::fromUtf8(r.valori).split(QLatin1Char('|'))) valori.append({v, v});
    legame->impostaValori(valori);
  }
  return w;
}

// The engagement's two ways of fixing the fees, each with its tab.
void ComponiDocumentiVQTForm::costruisciOpzioni(QWidget* pagina, QFormLayout* f) {
  for (auto [campo, testo] : {std::pair{"OPZIONEA", "Opzione A - Determinati prima dell'esecuzione della prestazione"},
                              {"OPZIONEB", "Opzione B - Non determinati prima dell'esecuzione della prestazione"}}) {
    auto* c = new QCheckBox(QString::fromUtf8(testo), pagina);
    // The fixed suffix 2 is right because this part is built on page 2 alone.
    c->setObjectName(nomeEditore(QLatin1String(campo), 2));
    shared::LegameCampo::lega(c, &TableDOCUMENTO, QLatin1String(campo));
    f->addRow(c);
  }
  TabOPZIONI = new QTabWidget(pagina);
  TabOPZIONI->setObjectName(QStringLiteral("PageControlOPZIONI"));
  // The tabs' order is relied on by regola, which takes index 0 for option A and 1 for option B.
  // The row count travels with the pointer, since the array loses its length inside the tuple.
  for (auto [righe, n, titolo] : {std::tuple{kOpzioneA, conta(kOpzioneA), "Determinati prima dell'esecuzione"},
                                  {kOpzioneB, conta(kOpzioneB), "Non determinati prima dell'esecuzione"}}) {
    auto* scheda = new QWidget(TabOPZIONI);
    auto* fs = new QFormLayout(scheda);
    aggiungiRighe(scheda, fs, 2, righe, n);
    TabOPZIONI->addTab(scheda, QString::fromUtf8(titolo));
  }
  f->addRow(TabOPZIONI);
}

// The controls that govern others; the rules follow the user's changes.
void ComponiDocumentiVQTForm::collegaRegole() {
  // Looks a control up by field and page. One that is not found is skipped, so a rule whose
  // control is missing is simply not connected.
  const auto su = [this](const QString& campo, int tipo) { return findChild<QWidget*>(nomeEditore(campo, tipo)); };
  for (auto [campo, tipo] : {std::pair{"TEMPIESPLETAMENTO", 2}, {"MODALITAINCARICO", 1}})
    if (auto* c = qobject_cast<QComboBox*>(su(QLatin1String(campo), tipo)))
      connect(c, &QComboBox::currentIndexChanged, this, [this, campo = QString::fromLatin1(campo)] {
        if (!caricando_) regola(campo);
      });
  for (auto [campo, tipo] : {std::pair{"OPZIONEA", 2}, {"OPZIONEB", 2}, {"OPZIONECASO1", 5}, {"OPZIONECASO2", 5},
                             {"PROGETTAZIONECOMPLETA", 5}})
    if (auto* c = qobject_cast<QCheckBox*>(su(QLatin1String(campo), tipo)))
      connect(c, &QCheckBox::toggled, this, [this, campo = QString::fromLatin1(campo)] {
        if (!caricando_) regola(campo);
      });
  // The ceiling is recalculated when the editing ends, not at each key, so half-typed amounts do
  // not reach PERCMASSIMALE.
  for (int tipo : {4, 5})
    if (auto* e = qobject_cast<QLineEdit*>(su(QStringLiteral("IMPORTOPRESUNTOOPERA"), tipo)))
      connect(e, &QLineEdit::editingFinished, this, [this] { regola(QStringLiteral("IMPORTOPRESUNTOOPERA")); });
  // The dependent controls start disabled: only a change of their list opens them.
  for (auto [campo, tipo] : {std::pair{"DATASCADENZAPRESTAZIONE", 2}, {"MODALITAINCARICOSCRITTO", 1}})
    if (QWidget* w = su(QLatin1String(campo), tipo)) w->setEnabled(false);
}

// Applies the rule of one field. The two lists are judged by the item shown in their control, the
// checks and the amount by the value in the record, so the latter must have been written there
// before this is called.
void ComponiDocumentiVQTForm::regola(const QString& campo) {
  const auto su = [this](const char* c, int tipo) { return findChild<QWidget*>(nomeEditore(QLatin1String(c), tipo)); };
  const auto vero = [this](const char* c) { return TableDOCUMENTO.value(QLatin1String(c)).toBool(); };
  if (campo == QLatin1String("TEMPIESPLETAMENTO")) {
    auto* c = qobject_cast<QComboBox*>(su("TEMPIESPLETAMENTO", 2));
    if (QWidget* w = su("DATASCADENZAPRESTAZIONE", 2)) w->setEnabled(c && c->currentIndex() == 2);
  } else if (campo == QLatin1String("MODALITAINCARICO")) {
    auto* c = qobject_cast<QComboBox*>(su("MODALITAINCARICO", 1));
    if (QWidget* w = su("MODALITAINCARICOSCRITTO", 1)) w->setEnabled(c && c->currentIndex() == 1);
  } else if (campo == QLatin1String("OPZIONEA") || campo == QLatin1String("OPZIONEB")) {
    const int scheda = campo == QLatin1String("OPZIONEA") ? 0 : 1;
    // The option's tab is enabled or not according to its check; its fields keep their content
    // even when disabled.
    if (TabOPZIONI) TabOPZIONI->widget(scheda)->setEnabled(vero(campo == QLatin1String("OPZIONEA") ? "OPZIONEA" : "OPZIONEB"));
    // Both options are read again, whichever changed, because the code describes the pair.
    if (!caricando_) scrivi(QStringLiteral("MODALITADETERMINAZIONECOMPENSI"), ModalitaCompensi(vero("OPZIONEA"), vero("OPZIONEB")));
  } else if (campo.startsWith(QLatin1String("OPZIONECASO"))) {
    // The checks are logical fields, whereas CASO1 and CASO2 hold SI or NO as text. Both are
    // rewritten whichever check was changed.
    scrivi(QStringLiteral("CASO1"), vero("OPZIONECASO1") ? QStringLiteral("SI") : QStringLiteral("NO"));
    scrivi(QStringLiteral("CASO2"), vero("OPZIONECASO2") ? QStringLiteral("SI") : QStringLiteral("NO"));
  } else if (campo == QLatin1String("PROGETTAZIONECOMPLETA")) {
    // An engagement that covers the whole design has no preceding level to state, so the box is
    // closed while the check is on.
    if (QWidget* w = su("LIVELLOPROGETTUALE", 5)) w->setEnabled(!vero("PROGETTAZIONECOMPLETA"));
  } else if (campo == QLatin1String("IMPORTOPRESUNTOOPERA")) {
    scrivi(QStringLiteral("PERCMASSIMALE"), PercentualeMassimale(TableDOCUMENTO.value(QStringLiteral("IMPORTOPRESUNTOOPERA")).toDouble()));
  }
}

// Sets one field and posts the row. The post also takes in fields set earlier and not yet posted,
// as impostaCliente relies on. When the value cannot be set, nothing is posted.
void ComponiDocumentiVQTForm::scrivi(const QString& campo, const QVariant& valore) {
  if (!shared::ImpostaValoreCampo(TableDOCUMENTO, campo, valore)) return;
  QString e;
  if (!TableDOCUMENTO.post(&e)) shared::MessaggioErrore(QStringLiteral("Impossibile registrare i dati del documento"), e);
}

void ComponiDocumentiVQTForm::scegliCliente(int tipo) {
  Q_UNUSED(tipo);
  const QString scelto = shared::EseguiSelectSoggetti(false, 1, std::nullopt, -1, TableSOGGETTI.session(), {}, 0, false);
  bool ok = false;
  // The choice comes back as text. What is not a number above 0 leaves the client as it was.
  const qint64 codice = scelto.toLongLong(&ok);
  if (ok && codice > 0) impostaCliente(codice);
}

void ComponiDocumentiVQTForm::impostaCliente(qint64 codice) {
  // The table is placed on the new client before its codes are read further down, and stays there
  // for the composer, which takes the client's data from it.
  TableSOGGETTI.setRange(QVariantList{codice}, QVariantList{codice});
  TableSOGGETTI.first();
  for (auto* box : findChildren<QLineEdit*>(QStringLiteral("cxButtonEditCOGNOME")))
    box->setText(shared::NomeSoggetto(nullptr, codice, false, false, false, true));
  // The main window's subjects list follows the choice.
  if (shared::DatiMainForm* m = shared::MainForm(); m && m->TableSOGGETTI.isActive())
    m->TableSOGGETTI.locate(QStringLiteral("CODICE"), {codice});
  const QString cf = TableSOGGETTI.text(QStringLiteral("CODFIS")).trimmed();
  // Set without posting: the scrivi that follows posts the client and its tax code together.
  shared::ImpostaValoreCampo(TableDOCUMENTO, QStringLiteral("IDSOGGETTO"), codice);
  scrivi(QStringLiteral("CODFISPIVA"), cf.isEmpty() ? TableSOGGETTI.text(QStringLiteral("PIVA")).trimmed() : cf);
}

// "Preleva da preventivo": the object, the description of the priced lines or the
// total of a quote the user picks in the fee-note register.
void ComponiDocumentiVQTForm::prelevaDaPreventivo(const QString& destinazione) {
  // The choice of a quote is a function supplied by another area of the program and may not be
  // there, so it is tested before being called.
  const auto& seleziona = shared::ServiziAree::parcelle().selectFatture;
  db::Session* s = TableSOGGETTI.session();
  if (!seleziona || !s) {
    shared::MostraMessaggio(QStringLiteral("Selezione dei preventivi non disponibile"));
    return;
  }
  // What was typed goes into the record before the quote is read; if the editors' values are
  // refused, the method stops and fetches nothing.
  if (!shared::ScriviLegami(this)) return;
  const qint64 id = seleziona(QStringLiteral("Preventivo"));
  // A result of 0 or less counts as no choice, and the fields stay as they are.
  if (id <= 0) return;
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT OGGETTO, TOTALEDOCUMENTO FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(id);
  if (!q.open() || q.eof()) return;
  if (destinazione == QLatin1String("OGGETTO")) {
    scrivi(QStringLiteral("OGGETTO"), q.value(0).toString());
  } else if (destinazione == QLatin1String("IMPORTO")) {
    scrivi(QStringLiteral("IMPORTOONORARIO"), q.value(1).toDouble());
  } else {
    // Everything other than OGGETTO and IMPORTO comes here, in practice the SPECIFICHE link.
    db::Query r(s);
    r.setReadOnly(true);
    // COALESCE lets in the lines where TEMPN1 is null along with those at 0. ORDINE gives the
    // sequence within the quote, and IDUNICO settles lines with an equal one.
    r.setSql(QStringLiteral("SELECT DESCRIZIONE FROM DETTAGLI WHERE PARCELLA = ? AND COALESCE(TEMPN1, 0) = 0 "
                            "ORDER BY PARCELLA, ORDINE, IDUNICO"));
    r.addBind(id);
    QStringList righe;
    for (r.open(); r.isActive() && !r.eof(); r.next()) righe << r.value(0).toString();
    // An empty line is left between descriptions: "Rilievo" and "Progetto" become two paragraphs,
    // replacing the text that was there.
    scrivi(QStringLiteral("DESCRIZIONEINCARICO"), righe.join(QStringLiteral("\r\n\r\n")));
  }
}

// The register row of a new engagement: an outgoing protocol, numbered in the
// transaction that writes it, holding the whole record. Empty when none was written.
QString ComponiDocumentiVQTForm::protocollaIncarico() {
  db::Session* s = TableSOGGETTI.session();
  if (!s) return {};
  const qint64 cliente = TableDOCUMENTO.value(QStringLiteral("IDSOGGETTO")).toLongLong();
  const QString nome = shared::NomeSoggetto(nullptr, cliente, false, false, false, true).trimmed();
  const QString descrizione = nome.isEmpty() ? QStringLiteral("Incarico professionale") : QStringLiteral("Incarico professionale - ") + nome;
  QString e, numero;
  {
    // The block bounds the transaction's life. The error message and the refresh of the register
    // come after it, so the transaction is not held while the user reads a message.
    db::Transaction t(*s, QStringLiteral("protocollo dell'incarico"));
    numero = shared::PrendiNumeroProtocollo(*s, QStringLiteral("OUT"), shared::Oggi(), &e);
    // INSERITODA is read from the row TableUTENTI stands on, which ButtonCOMPONIClick has moved to
    // the signer beforehand. Without a number the INSERT is not attempted, and e still holds the
    // reason.
    const bool scritto =
        !numero.isEmpty() &&
        s->execute(QStringLiteral("INSERT INTO REGISTRO (IDSOGGETTO, PADRE, DATA, ORA, MEDIA, DESCRIZIONE, PROTOCOLLO, ICONA, "
                                  "DIGITALE, DAESAMINARE, INSERITODA, DATIINCARICO, TIPOINCARICO, IDPRATICA, ASSEGNATOA, FATTODA) "
                                  "VALUES (?, 0, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, 0, 0, 0)"),
                   {cliente, shared::Oggi(), QTime::currentTime(), QStringLiteral("LETTERA"), descrizione, numero, true, false,
                    TableUTENTI.value(QStringLiteral("CODICE")).toLongLong(), DatiIncaricoInTesto(TableDOCUMENTO, numero), nTipo},
                   &e);
    // A number counts only once committed. If the insert or the commit fails it is cleared, and
    // the caller sees an empty text and composes nothing.
    if (!scritto || !t.commit(&e)) numero.clear();
  }
  if (numero.isEmpty()) shared::MessaggioErrore(QStringLiteral("Impossibile protocollare l'incarico professionale"), e);
  // The register page shows the new row.
  if (shared::DatiMainForm* m = shared::MainForm(); m && m->QueryREGISTRO.isActive()) {
    // Closing and opening again runs the query afresh.
    m->QueryREGISTRO.close();
    m->QueryREGISTRO.open();
  }
  return numero;
}

bool ComponiDocumentiVQTForm::componi(const QString& cartella) {
  // The first box found is enough: the pages' boxes are filled together with the same name.
  const auto* box = findChild<QLineEdit*>(QStringLiteral("cxButtonEditCOGNOME"));
  // A client's name may hold a slash ("A/B S.N.C."): it would make a folder of it.
  QString cliente = box ? box->text() : QString();
  cliente.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
  // For example "Incarico professionale di A-B S.N.C. del " followed by today's date, in the given
  // folder.
  const QString base = QDir(cartella).filePath(windowTitle() + QStringLiteral(" di ") + cliente + QStringLiteral(" del ") +
                                               shared::FormattaData(false, true, shared::Oggi()));
  const QString uscita = shared::NomeDocumentoUscita(base, QStringLiteral("ROVIV"), shared::DocumentoEsistente::Sovrascrivi);
  if (uscita.isEmpty()) return false;
  // The dialog itself is the context: the composer takes the data from its child tables, found by
  // the names given in the constructor.
  if (!EseguiComponiTesti(this, ModelloDocumentoIncarico(nTipo), uscita, true)) return false;
  // Set on success alone, since EseguiComponiDocumentiVQT judges the outcome by this path.
  composto_ = uscita;
  return true;
}

// The path shared by the button and by ComponiDiretto. It returns true, and closes the dialog as
// accepted, only if the document was composed; the early exits leave the dialog open with its
// data.
bool ComponiDocumentiVQTForm::ButtonCOMPONIClick() {
  if (!pronto_ || !shared::ScriviLegamiInUscita(this)) return false;
  // The row is posted if still being edited, so that the rules and the composer read settled
  // values.
  if (TableDOCUMENTO.state() != db::DataSetState::Browse) TableDOCUMENTO.post();
  // The kind's template before any question: a protocol number is never taken for a
  // document that cannot be made.
  if (const QString modello = ModelloDocumentoIncarico(nTipo); !QFileInfo::exists(modello)) {
    shared::MostraMessaggio(QStringLiteral("Il modello associato all'adempimento non è presente nella posizione ") + modello);
    return false;
  }
  // An amount written only now (the box never lost the focus) still sets its ceiling.
  if (nTipo == 4 || nTipo == 5) regola(QStringLiteral("IMPORTOPRESUNTOOPERA"));
  // Without the range the signer is sought among all the subjects, so one who is no longer marked
  // as a user is still found.
  TableUTENTI.cancelRange();
  if (const QString firma = TableDOCUMENTO.text(QStringLiteral("CURATADA")).trimmed(); !firma.isEmpty())
    TableUTENTI.locate(QStringLiteral("CODICE"), {firma.toLongLong()});
  // Kinds 3 and 6 alone use the attachments' code. It is worked out just before composing, from
  // the values the record holds at that moment.
  const auto allegati = [this] {
    if (nTipo != 3 && nTipo != 6) return;
    const auto v = [this](const char* c) { return TableDOCUMENTO.value(QLatin1String(c)).toBool(); };
    scrivi(QStringLiteral("ALLEGATI"), CodiceAllegati(v("ALLEGATOSPECIFICHE"), v("ALLEGATOPRIVACY"), v("ALLEGATODOCUMENTI"),
                                                     v("ALLEGATOPREVENTIVO")));
  };
  bool ok = false;
  if (nTipo == 1) {
    // The accompanying sheet is not entered in the register: it goes straight to the temporary
    // folder.
    ok = componi(shared::TempPath);
  } else if (lNuovo) {
    QString cartella = shared::TempPath;
    if (shared::ChiediConferma(QStringLiteral("Si vuole protocollare l'incarico professionale?"), shared::Pulsante::Yes)) {
      const QString numero = protocollaIncarico();
      // The user asked for a protocol and none could be assigned: nothing is composed, and lNuovo
      // stays true, so the attempt can be repeated.
      if (numero.isEmpty()) return false;
      protocollo_ = numero;
      // The register's row already has the number inside its text; this brings it into the record,
      // where the template and a later "Componi" look for it.
      scrivi(QStringLiteral("PROTOCOLLO"), numero);
      // From here on the engagement is the register's: a second "Componi" rewrites it.
      lNuovo = false;
      cartella = shared::CartellaProtocollo(numero);
    }
    allegati();
    // Without a protocol, or when its folder is not available, the document goes to the temporary
    // folder.
    ok = componi(cartella.isEmpty() ? shared::TempPath : cartella);
  } else {
    if (!shared::ChiediConferma(QStringLiteral("Il documento protocollato verrà sovrascritto. Si desidera continuare?")))
      return false;
    // An engagement without a number has no folder and no register row: it is composed in the
    // temporary folder and the update below is skipped.
    const QString numero = TableDOCUMENTO.text(QStringLiteral("PROTOCOLLO")).trimmed();
    const QString cartella = numero.isEmpty() ? QString() : shared::CartellaProtocollo(numero);
    allegati();
    ok = componi(cartella.isEmpty() ? shared::TempPath : cartella);
    QString e;
    // The register's text is renewed only after the document has been composed, so a failed
    // composition does not replace the stored data.
    if (ok && !numero.isEmpty() &&
        !TableSOGGETTI.session()->execute(QStringLiteral("UPDATE REGISTRO SET DATIINCARICO = ? WHERE PROTOCOLLO = ?"),
                                          {DatiIncaricoInTesto(TableDOCUMENTO, numero), numero}, &e))
      shared::MessaggioErrore(QStringLiteral("Impossibile aggiornare l'incarico nel registro"), e);
  }
  // A composition that failed keeps what was typed.
  if (ok) accept();
  return ok;
}

// Composes without showing the dialog, from a record the caller has prepared. It goes through the
// button's own handler, so the question about the protocol is still asked.
bool ComponiDocumentiVQTForm::ComponiDiretto(const QVariantMap& record) {
  if (!pronto_ || !TableDOCUMENTO.edit()) return false;
  // The caller's own table already holds the record; a record of ours is filled from the values.
  if (recordProprio_)
    for (auto it = record.cbegin(); it != record.cend(); ++it)
      if (TableDOCUMENTO.hasField(it.key())) TableDOCUMENTO.setValue(it.key(), it.value());
  // Posted before the client is read back, because the tables opened here must follow the record
  // and not the values passed in.
  if (!TableDOCUMENTO.post()) return false;
  const qint64 cliente = TableDOCUMENTO.value(QStringLiteral("IDSOGGETTO")).toLongLong();
  TableSOGGETTI.setRange(QVariantList{cliente}, QVariantList{cliente});
  TableSOGGETTI.first();
  // A name given by the caller wins over the one in the archive. It ends up in the box and from
  // there, through componi, in the file's name.
  const QString nome = record.value(QStringLiteral("NOMESOGGETTO")).toString();
  for (auto* box : findChildren<QLineEdit*>(QStringLiteral("cxButtonEditCOGNOME")))
    box->setText(nome.isEmpty() ? shared::NomeSoggetto(nullptr, cliente, false, false, false, true) : nome);
  return ButtonCOMPONIClick();
}

bool EseguiComponiDocumentiVQT(int tipo, bool nuovo, qint64 soggetto, const QString& datiIncarico, qint64 fattura) {
  ComponiDocumentiVQTForm f(tipo, nuovo, soggetto, datiIncarico, fattura, QApplication::activeWindow());
  // The tables' error has already been shown by the constructor, and a dialog without controls is
  // not opened.
  if (!f.pronto()) return false;
  f.exec();
  // Tells whether a file was written, not which button closed the dialog.
  return !f.fileComposto().isEmpty();
}

bool ComponiDocumentoIncarico(int tipo, const QVariantMap& record) {
  // The lower bound is 2, so the accompanying sheet cannot be made this way: a kind of 1 becomes
  // 2. The final true lets the dialog take over the caller's memory table, which it then leaves in
  // place.
  ComponiDocumentiVQTForm f(qBound(2, tipo, 6), true, record.value(QStringLiteral("IDSOGGETTO")).toLongLong(), {}, 0,
                            QApplication::activeWindow(), true);
  return f.pronto() && f.ComponiDiretto(record);
}

}  // namespace office
