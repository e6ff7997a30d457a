#include "einvoice/WizardFatturaPA.h"

#include "einvoice/ArchivioFatturaPA.h"
#include "einvoice/DettaglioAltriIBAN.h"
#include "einvoice/RichiesteFatturaPA.h"
#include "einvoice/ScritturaFatturaPA.h"
#include "einvoice/TestiFatturaPA.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Session.h"
#include "platform/xml/Documento.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Controlli.h"
#include "shared/dati/Date.h"
#include "shared/documenti/FatturaPAFile.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziParcelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace einvoice {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QDate kDal2017(2017, 1, 1);
const QDate kSenzaRF03(2017, 3, 24);
const QDate kCausaliCU(2019, 7, 30);
const QDate kNuoviTipi(2020, 5, 4);
const QDate kDal2021(2021, 1, 1);
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

using Voci = QList<std::pair<QString, QString>>;

const Voci kRegimi{{S("RF01"), S("Ordinario")},
                   {S("RF02"), S("Contribuenti minimi (art.1, c.96-117, L. 244/07)")},
                   {S("RF03"), S("Nuove iniziative produttive (art.13, L. 388/00)")},
                   {S("RF16"), S("IVA per cassa P.A. (art.6, c.5, DPR 633/72)")},
                   {S("RF17"), S("IVA per cassa soggetti con volume d'affari inferiore ad € 200.000 (art.7, DL 185/2008)")},
                   {S("RF18"), S("Altro")},
                   {S("RF19"), S("Regime forfettario (art.1, c.54-89, L. 190/2014)")}};

const Voci kCasse{{S("TC03"), S("Cassa previdenza e assistenza geometri")},
                  {S("TC04"), S("Cassa nazionale previdenza e assistenza ingegneri e architetti liberi professionisti")},
                  {S("TC06"), S("Cassa nazionale previdenza e assistenza ragionieri e periti commerciali")},
                  {S("TC17"), S("Ente previdenza periti industriali e periti industriali laureati (EPPI)")},
                  {S("TC18"), S("Ente previdenza e assistenza pluricategoriale (EPAP)")}};

const Voci kPagamenti{{QString(), S("Non specificato")},
                      {S("MP01"), S("Contanti")},
                      {S("MP02"), S("Assegno")},
                      {S("MP03"), S("Assegno circolare")},
                      {S("MP05"), S("Bonifico")},
                      {S("MP06"), S("Vaglia cambiario")},
                      {S("MP07"), S("Bollettino bancario")},
                      {S("MP08"), S("Carta di pagamento")},
                      {S("MP09"), S("RID")},
                      {S("MP10"), S("RID utenze")},
                      {S("MP11"), S("RID veloce")},
                      {S("MP12"), S("RIBA")},
                      {S("MP13"), S("MAV")},
                      {S("MP14"), S("Quietanza erario")},
                      {S("MP15"), S("Giroconto su conti di contabilità\u00a0 speciale")},
                      {S("MP16"), S("Domiciliazione bancaria")},
                      {S("MP17"), S("Domiciliazione postale")},
                      {S("MP18"), S("Bollettino di c/c postale")},
                      {S("MP19"), S("SEPA Direct Debit")},
                      {S("MP20"), S("SEPA Direct Debit CORE")},
                      {S("MP21"), S("SEPA Direct Debit B2B")},
                      {S("MP22"), S("Trattenuta su somme già riscosse")}};

// The withholding reasons of the two tax forms, as published in their instructions.
const Voci kDescrizioniCausali{
    {S("A"), S("prestazioni di lavoro autonomo rientranti nell'esercizio di arte o professione abituale")},
    {S("B"), S("utilizzazione economica, da parte dell'autore o dell'inventore, di opere dell'ingegno, di brevetti industriali e di processi, formule o informazioni relativi ad esperienze acquisite in campo industriale, commerciale o scientifico")},
    {S("C"), S("utili derivanti da contratti di associazione in partecipazione e da contratti di cointeressenza, quando l'apporto è costituito esclusivamente dalla prestazione di lavoro")},
    {S("D"), S("utili spettanti ai soci promotori ed ai soci fondatori delle società di capitali")},
    {S("E"), S("levata di protesti cambiari da parte dei segretari comunali")},
    {S("F"), S("prestazioni rese dagli sportivi con contratto di lavoro autonomo")},
    {S("G"), S("indennità corrisposte per la cessazione di attività sportiva professionale")},
    {S("H"), S("indennità corrisposte per la cessazione dei rapporti di agenzia delle persone fisiche e delle società di persone")},
    {S("I"), S("indennità corrisposte per la cessazione da funzioni notarili")},
    {S("L"), S("redditi derivanti dall'utilizzazione economica di opere dell'ingegno, di brevetti industriali e di processi, formule e informazioni relativi ad esperienze acquisite, corrisposti a soggetti che abbiano acquistato a titolo oneroso i diritti alla loro utilizzazione")},
    {S("L1"), S("redditi derivanti dall'utilizzazione economica di opere dell'ingegno, di brevetti industriali e di processi, formule e informazioni relativi ad esperienze acquisite, corrisposti a soggetti che abbiano acquistato a titolo oneroso i diritti alla loro utilizzazione")},
    {S("M"), S("prestazioni di lavoro autonomo non esercitate abitualmente")},
    {S("M1"), S("redditi derivanti dall'assunzione di obblighi di fare, di non fare o permettere")},
    {S("M2"), S("prestazioni di lavoro autonomo non esercitate abitualmente per le quali sussiste l'obbligo di iscrizione alla Gestione Separata ENPAPI")},
    {S("N"), S("indennità di trasferta, rimborso forfetario di spese, premi e compensi erogati nell'esercizio diretto di attività sportive dilettantistiche")},
    {S("O"), S("prestazioni di lavoro autonomo non esercitate abitualmente, per le quali non sussiste l'obbligo di iscrizione alla gestione separata")},
    {S("O1"), S("redditi derivanti dall'assunzione di obblighi di fare, di non fare o permettere, per le quali non sussiste l'obbligo di iscrizione alla gestione separata")},
    {S("P"), S("compensi corrisposti a soggetti non residenti privi di stabile organizzazione per l'uso o la concessione in uso di attrezzature industriali, commerciali o scientifiche")},
    {S("Q"), S("provvigioni corrisposte ad agente o rappresentante di commercio monomandatario")},
    {S("R"), S("provvigioni corrisposte ad agente o rappresentante di commercio plurimandatario")},
    {S("S"), S("provvigioni corrisposte a commissionario")},
    {S("T"), S("provvigioni corrisposte a mediatore")},
    {S("U"), S("provvigioni corrisposte a procacciatore di affari")},
    {S("V"), S("provvigioni corrisposte a incaricato per le vendite a domicilio o per la vendita porta a porta")},
    {S("V1"), S("redditi derivanti da attività commerciali non esercitate abitualmente")},
    {S("W"), S("corrispettivi erogati nel 2015 per prestazioni relative a contratti d'appalto cui si sono resi applicabili le disposizioni contenute nell'art. 25-ter del D.P.R. n. 600 del 1973")},
    {S("X"), S("canoni corrisposti nel 2004 da società o enti residenti ovvero da stabili organizzazioni di società estere")},
    {S("Y"), S("canoni corrisposti dal 1° gennaio 2005 al 26 luglio 2005 da società o enti residenti ovvero da stabili organizzazioni di società estere")},
    {S("Z"), S("titolo diverso dai precedenti")},
    {S("ZO"), S("titolo diverso dai precedenti")}};

void riempi(QComboBox* c, const Voci& voci, bool conCodice = true) {
  c->clear();
  for (const auto& [codice, descrizione] : voci)
    c->addItem(conCodice && !codice.isEmpty() ? codice + S(" - ") + descrizione : descrizione, codice);
}

QString valoreCombo(const QComboBox* c) {
  if (c->isEditable()) return c->currentText().trimmed();
  return c->currentData().isValid() ? c->currentData().toString() : c->currentText();
}

void impostaCombo(QComboBox* c, const QString& v) {
  const int i = c->findData(v);
  if (i >= 0) c->setCurrentIndex(i);
  else if (c->isEditable()) c->setEditText(v);
  else if (const int t = c->findText(v); t >= 0) c->setCurrentIndex(t);
  else c->setCurrentIndex(v.isEmpty() && c->count() > 0 && c->itemData(0).toString().isEmpty() ? 0 : -1);
}

// A number as typed: "1.234,50" or "1234.5".
double numeroDigitato(QString t) {
  if (t.contains(QLatin1Char(','))) t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
  return t.toDouble();
}

QDate leggiData(const shared::EditorData* e) { return e->valida() ? e->valore() : QDate(); }

}  // namespace

QStringList CausaliRitenuta(const QDate& data) {
  if (data.isValid() && data >= kCausaliCU)
    return S("A;B;C;D;E;G;H;I;L;L1;M;M1;M2;N;O;O1;P;Q;R;S;T;U;V;V1;W;X;Y;ZO").split(u';');
  QStringList l;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (c != 'J' && c != 'K') l.append(QString(QLatin1Char(c)));
  return l;
}

QList<std::pair<QString, QString>> TipiDocumentoFatturaPA(const QDate& data) {
  Voci v{{S("TD01"), S("Fattura")},
         {S("TD02"), S("Acconto/anticipo su fattura")},
         {S("TD03"), S("Acconto/anticipo su parcella")},
         {S("TD04"), S("Nota di credito")},
         {S("TD06"), S("Parcella")}};
  const Voci brevi{{S("TD24"), S("Fattura differita comma 4a")},
                   {S("TD25"), S("Fattura differita comma 4b")},
                   {S("TD26"), S("Cessione beni ammortizzabili")},
                   {S("TD27"), S("Fattura per autoconsumo")}};
  if (!data.isValid() || data < kNuoviTipi) return v + brevi;
  // From 2020-05-04 the new kinds, each once with its long description.
  v.insert(4, {S("TD05"), S("Nota di debito")});
  v += Voci{{S("TD16"), S("Integrazione fattura reverse charge interno")},
            {S("TD17"), S("Integrazione/autofattura per acquisto servizi dall'estero")},
            {S("TD18"), S("Integrazione per acquisto di beni intracomunitari")},
            {S("TD19"), S("Integrazione/autofattura per acquisto di beni ex art. 17 c. 2 DPR 633/72")},
            {S("TD20"), S("Autofattura per regolarizzazione e integrazione delle fatture (ex art. 6 c. 8 D. Lgs. 471/97 o art. "
                          "46 c. 5 D.L. 331/93)")},
            {S("TD21"), S("Autofattura per splafonamento")},
            {S("TD22"), S("Estrazione beni da Deposito IVA")},
            {S("TD23"), S("Estrazione beni da Deposito IVA con versamento dell'IVA")},
            {S("TD24"), S("Fattura differita di cui all'art. 21, comma 4, lett. a)")},
            {S("TD25"), S("Fattura differita di cui all'art. 21, comma 4, terzo periodo lett. b)")},
            {S("TD26"), S("Cessione di beni ammortizzabili e per passaggi interni (ex art. 36 DPR 633/72)")},
            {S("TD27"), S("Fattura per autoconsumo o per cessioni gratuite senza rivalsa")}};
  return v;
}

// One editor bound to one field of one of the copies.
struct WizardFatturaElettronicaForm::Legame {
  QWidget* w;
  Record* r;
  QString campo;
};

WizardFatturaElettronicaForm::WizardFatturaElettronicaForm(db::Session& dati, db::Session* sistema, QWidget* parent)
    : QWizard(parent), dati_(dati), sistema_(sistema) {
  setObjectName(S("WizardFatturaElettronicaForm"));
  setWindowTitle(S("Fatturazione Elettronica"));
  setWizardStyle(QWizard::ClassicStyle);
  setOption(QWizard::NoBackButtonOnStartPage, false);
  setButtonText(QWizard::BackButton, S("&Indietro"));
  setButtonText(QWizard::NextButton, S("A&vanti"));
  setButtonText(QWizard::CancelButton, S("&Annulla"));
  setButtonText(QWizard::FinishButton, S("&Fine"));
  button(QWizard::BackButton)->setObjectName(S("ButtonINDIETRO"));
  button(QWizard::NextButton)->setObjectName(S("ButtonAVANTI"));
  button(QWizard::CancelButton)->setObjectName(S("ButtonANNULLA"));
  button(QWizard::FinishButton)->setObjectName(S("ButtonFINE"));
  costruisci();
}

WizardFatturaElettronicaForm::~WizardFatturaElettronicaForm() { qDeleteAll(legami_); }

void WizardFatturaElettronicaForm::lega(QWidget* w, Record* r, const QString& campo) { legami_.append(new Legame{w, r, campo}); }

// ---- The pages ----
//
// costruisci() calls one builder per page; each makes its page's widgets in tab
// order, names them and binds them to the record fields. Text fields that look
// alike are described in a table (CampoTesto) read by aggiungiTesti().

namespace {

QLineEdit* testo(QWidget* padre, const char* nome, int lunghezza = 0) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(QString::fromLatin1(nome));
  if (lunghezza > 0) e->setMaxLength(lunghezza);
  return e;
}

// The program's date editor; the wizard's dates may stay empty.
shared::EditorData* editorData(QWidget* padre, const char* nome) {
  auto* e = new shared::EditorData(padre);
  e->setObjectName(QString::fromLatin1(nome));
  e->setPermettiVuota(true);
  return e;
}

QComboBox* combo(QWidget* padre, const char* nome, bool modificabile = false) {
  auto* c = new QComboBox(padre);
  c->setObjectName(QString::fromLatin1(nome));
  c->setEditable(modificabile);
  return c;
}

QGroupBox* gruppo(QWidget* padre, const char* nome, const char* titolo) {
  auto* g = new QGroupBox(S(titolo), padre);
  g->setObjectName(QString::fromLatin1(nome));
  return g;
}

QPushButton* tasto(QWidget* padre, const char* nome, const QString& t) {
  auto* b = new QPushButton(t, padre);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  return b;
}

QCheckBox* casella(QWidget* padre, const char* nome, const char* t) {
  auto* c = new QCheckBox(S(t), padre);
  c->setObjectName(QString::fromLatin1(nome));
  return c;
}

const QStringList& nature() {
  static const QStringList n{S("PERSONA FISICA"), S("PERSONA GIURIDICA")};
  return n;
}

const QStringList& titoli() {
  static const QStringList t{S("Architetto"), S("Dottore"), S("Dottoressa"), S("Geometra"), S("Ingegnere"), S("Perito")};
  return t;
}

}  // namespace

// One text field of a page: the member it fills, its object name, its length (0: any),
// its caption and the record field it is bound to (none when null).
struct WizardFatturaElettronicaForm::CampoTesto {
  QLineEdit* WizardFatturaElettronicaForm::*membro;
  const char* nome;
  int lunghezza;
  const char* etichetta;
  const char* campo;
};

void WizardFatturaElettronicaForm::aggiungiTesti(QWidget* padre, QFormLayout* righe, Record* record,
                                                 std::initializer_list<CampoTesto> campi) {
  for (const CampoTesto& c : campi) this->*c.membro = testo(padre, c.nome, c.lunghezza);
  for (const CampoTesto& c : campi) {
    righe->addRow(S(c.etichetta), this->*c.membro);
    if (c.campo) lega(this->*c.membro, record, S(c.campo));
  }
}

QWizardPage* WizardFatturaElettronicaForm::nuovaPagina(const char* nome, const char* descrizione) {
  auto* p = new QWizardPage(this);
  p->setObjectName(QString::fromLatin1(nome));
  p->setTitle(S("Fatturazione Elettronica"));
  p->setSubTitle(S(descrizione));
  addPage(p);
  return p;
}

void WizardFatturaElettronicaForm::costruisci() {
  paginaStudio();
  paginaContabili();
  paginaCliente();
  paginaTrasmittente();
  paginaDocumento();
  paginaAllegati();
  paginaTracciato();
  // Enter moves to the next control, as in every form of the program.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

// 1: the studio's general data.
void WizardFatturaElettronicaForm::paginaStudio() {
  using W = WizardFatturaElettronicaForm;
  QWizardPage* p = nuovaPagina("PaginaSTUDIO", "Indicare - qualora risultassero mancanti - i dati generali dello studio");
  auto* l = new QVBoxLayout(p);
  QGroupBox* g = gruppo(p, "GroupSTUDIO", " Dati dello studio ");
  auto* f = new QFormLayout(g);
  ComboNATURA = combo(g, "ComboNATURA");
  ComboNATURA->addItems(nature());
  ComboTITOLO = combo(g, "ComboTITOLO", true);
  ComboTITOLO->addItems(titoli());
  f->addRow(S(" Natura:"), ComboNATURA);
  f->addRow(S(" Titolo:"), ComboTITOLO);
  aggiungiTesti(g, f, &d_.studio,
                {{&W::EditCOGNOME, "EditCOGNOME", 60, " Cognome / Ragione sociale:", "COGNOME-RAGSOC"},
                 {&W::EditNOME, "EditNOME", 60, " Nome:", "NOME"},
                 {&W::EditCODFIS, "EditCODFIS", 16, " Codice fiscale:", "CODFIS"},
                 {&W::EditPIVA, "EditPIVA", 11, " Partita IVA:", "PIVA"},
                 {&W::EditSEDECOMUNE, "EditSEDECOMUNE", 60, " Comune:", "SEDECOMUNE"},
                 {&W::EditSEDEPROVINCIA, "EditSEDEPROVINCIA", 2, " Provincia:", "SEDEPROVINCIA"},
                 {&W::EditSEDECAP, "EditSEDECAP", 5, " C.A.P.:", "SEDECAP"},
                 {&W::EditSEDEINDIRIZZO, "EditSEDEINDIRIZZO", 60, " Indirizzo:", "SEDEINDIRIZZO"},
                 {&W::EditSEDENCIVICO, "EditSEDENCIVICO", 8, " N. civico:", "SEDENCIVICO"},
                 {&W::EditTELEFONO, "EditTELEFONO", 0, " Telefono:", "TELEFONO"},
                 {&W::EditFAX, "EditFAX", 0, " Fax:", "FAX"},
                 {&W::EditEMAIL, "EditEMAIL", 0, " E-mail:", "EMAIL"}});
  l->addWidget(g);
  QGroupBox* a = gruppo(p, "GroupALBO", " Dati di iscrizione all'albo ");
  auto* fa = new QFormLayout(a);
  ComboALBO = combo(a, "ComboALBO", true);
  ComboALBO->addItems({S("Albo dei Geometri"), S("Albo dei Periti Industriali"), S("Ordine degli Architetti"),
                       S("Ordine degli Ingegneri"), S("Ordine dei Dottori Agronomi e Forestali"),
                       S("Ordine dei Periti Agrari e dei Periti Agrari Laureati")});
  fa->addRow(S(" Albo:"), ComboALBO);
  aggiungiTesti(a, fa, &d_.studio,
                {{&W::EditNUMEROALBO, "EditNUMEROALBO", 60, " Numero:", "NUMEROALBO"},
                 {&W::EditPROVINCIAALBO, "EditPROVINCIAALBO", 2, " Provincia:", "PROVINCIAALBO"}});
  EditDATAALBO = editorData(a, "EditDATAALBO");
  fa->addRow(S(" Data:"), EditDATAALBO);
  lega(EditDATAALBO, &d_.studio, S("DATAALBO"));
  l->addWidget(a);
  connect(ComboNATURA, &QComboBox::currentTextChanged, this,
          [this] { naturaCambiata(ComboNATURA, ComboTITOLO, EditCOGNOME, EditNOME); });
  connect(EditSEDECOMUNE, &QLineEdit::editingFinished, this, [this] { cercaComune(); });
  lega(ComboNATURA, &d_.studio, S("NATURA"));
  lega(ComboTITOLO, &d_.studio, S("TITOLO"));
  lega(ComboALBO, &d_.studio, S("ALBO"));
}

// 2: the studio's register and tax data.
void WizardFatturaElettronicaForm::paginaContabili() {
  using W = WizardFatturaElettronicaForm;
  QWizardPage* p = nuovaPagina("PaginaCONTABILI", "Indicare - qualora risultassero mancanti - i dati contabili dello studio");
  auto* l = new QVBoxLayout(p);
  QGroupBox* g = gruppo(p, "GroupREA", " Iscrizione R.E.A. - Repertorio Economico Amministrativo ");
  auto* f = new QFormLayout(g);
  aggiungiTesti(g, f, &d_.studio,
                {{&W::EditREAUFFICIO, "EditREAUFFICIO", 2, " Ufficio (provincia):", "REAUFFICIO"},
                 {&W::EditREANUMERO, "EditREANUMERO", 20, " Numero R.E.A.:", "REANUMERO"},
                 {&W::EditREACAPITALE, "EditREACAPITALE", 0, " Capitale sociale:", "REACAPITALE"}});
  CheckSOCIOUNICO = casella(g, "CheckSOCIOUNICO", "Socio unico");
  CheckLIQUIDAZIONE = casella(g, "CheckLIQUIDAZIONE", "Società in liquidazione");
  f->addRow(CheckSOCIOUNICO);
  f->addRow(CheckLIQUIDAZIONE);
  l->addWidget(g);
  QGroupBox* r = gruppo(p, "GroupREGIME", " Regime fiscale ");
  auto* fr = new QVBoxLayout(r);
  ComboREGIMEFISCALE = combo(r, "ComboREGIMEFISCALE");
  fr->addWidget(ComboREGIMEFISCALE);
  l->addWidget(r);
  l->addStretch();
  lega(ComboREGIMEFISCALE, &d_.studio, S("REGIMEFISCALEFATTURA"));
}

// 3: the client and the references of the order.
void WizardFatturaElettronicaForm::paginaCliente() {
  QWizardPage* p = nuovaPagina("PaginaCLIENTE", "Indicare - qualora risultassero mancanti - i dati del cliente");
  auto* l = new QVBoxLayout(p);
  GroupCLIENTE = gruppo(p, "GroupCLIENTE", " Dati cliente ");
  auto* f = new QFormLayout(GroupCLIENTE);
  LabelCLIENTE = new QLabel(GroupCLIENTE);
  LabelCLIENTE->setObjectName(S("LabelCLIENTE"));
  LabelCLIENTE->setWordWrap(true);
  f->addRow(LabelCLIENTE);
  auto* riga = new QHBoxLayout;
  EditCODICEDESTINATARIO = testo(GroupCLIENTE, "EditCODICEDESTINATARIO", 7);
  ButtonAIUTODESTINATARIO = tasto(GroupCLIENTE, "ButtonAIUTODESTINATARIO", S("?"));
  ButtonAIUTODESTINATARIO->setFixedWidth(32);
  riga->addWidget(EditCODICEDESTINATARIO);
  riga->addWidget(ButtonAIUTODESTINATARIO);
  LabelCODICEDESTINATARIO = new QLabel(S(" Codice destinatario:"), GroupCLIENTE);
  f->addRow(LabelCODICEDESTINATARIO, riga);
  EditPECCLIENTE = testo(GroupCLIENTE, "EditPECCLIENTE", 100);
  f->addRow(S(" PEC:"), EditPECCLIENTE);
  EditNAZIONECLIENTE = testo(GroupCLIENTE, "EditNAZIONECLIENTE");
  EditNAZIONECLIENTE->setToolTip(S("Sigla di due lettere dello stato estero del cliente (ad esempio FR)"));
  f->addRow(S(" Stato estero (sigla):"), EditNAZIONECLIENTE);
  l->addWidget(GroupCLIENTE);
  l->addWidget(gruppoCommessa(p));
  connect(ButtonAIUTODESTINATARIO, &QPushButton::clicked, this, [this] {
    shared::MostraMessaggio(
        cFormatoTrasmissione == QLatin1String("FPA12")
            ? S("Indicare il codice dell'ufficio dell'amministrazione dello stato destinatario della fattura, definito "
                "dall'amministrazione di appartenenza come riportato nella rubrica \"Indice PA\"")
            : S("Indicare il codice, di 7 caratteri, assegnato dal SDI ai soggetti che hanno accreditato un canale (Codice "
                "destinatario). Qualora il destinatario non abbia accreditato un canale presso SDI e riceva via PEC le "
                "fatture, indicare l'indirizzo PEC nel relativo campo"));
  });
  lega(EditPECCLIENTE, &d_.cliente, S("PEC"));
}

// The order's references, two sets chosen by the buttons 1 and 2.
QGroupBox* WizardFatturaElettronicaForm::gruppoCommessa(QWidget* p) {
  using W = WizardFatturaElettronicaForm;
  QGroupBox* c = gruppo(p, "GroupCOMMESSA", " Dati commessa ");
  auto* fc = new QFormLayout(c);
  auto* scelta = new QHBoxLayout;
  ButtonCOMMESSA1 = tasto(c, "ButtonCOMMESSA1", S("1"));
  ButtonCOMMESSA2 = tasto(c, "ButtonCOMMESSA2", S("2"));
  ButtonCOMMESSA1->setCheckable(true);
  ButtonCOMMESSA2->setCheckable(true);
  ButtonCOMMESSA1->setChecked(true);
  scelta->addWidget(ButtonCOMMESSA1);
  scelta->addWidget(ButtonCOMMESSA2);
  scelta->addStretch();
  fc->addRow(scelta);
  ComboTIPOCOMMESSA = combo(c, "ComboTIPOCOMMESSA");
  riempi(ComboTIPOCOMMESSA, {{S("0"), QString()}, {S("1"), S("ORDINE DI ACQUISTO")}, {S("2"), S("CONTRATTO")},
                             {S("3"), S("CONVENZIONE")}}, false);
  fc->addRow(S(" Tipo:"), ComboTIPOCOMMESSA);
  // Not bound: the two sets are read and written by scegliCommessa().
  aggiungiTesti(c, fc, nullptr, {{&W::EditNUMCOMMESSA, "EditNUMCOMMESSA", 20, "Numero", nullptr}});
  EditDATACOMMESSA = editorData(c, "EditDATACOMMESSA");
  fc->addRow(S("Data"), EditDATACOMMESSA);
  aggiungiTesti(c, fc, nullptr,
                {{&W::EditCUPCOMMESSA, "EditCUPCOMMESSA", 15, "Codice CUP", nullptr},
                 {&W::EditCIGCOMMESSA, "EditCIGCOMMESSA", 15, "Codice CIG", nullptr},
                 {&W::EditCODICECOMMESSA, "EditCODICECOMMESSA", 100, "Codice commessa", nullptr}});
  connect(ComboTIPOCOMMESSA, &QComboBox::currentIndexChanged, this, [this] { tipoCommessaCambiato(); });
  connect(ButtonCOMMESSA1, &QPushButton::clicked, this, [this] { scegliCommessa(1); });
  connect(ButtonCOMMESSA2, &QPushButton::clicked, this, [this] { scegliCommessa(2); });
  return c;
}

// 4: the intermediary and the transmitter.
void WizardFatturaElettronicaForm::paginaTrasmittente() {
  using W = WizardFatturaElettronicaForm;
  QWizardPage* p = nuovaPagina("PaginaTRASMITTENTE",
                               "Indicare i dati del soggetto trasmittente qualora fosse differente dal soggetto che emette "
                               "la fattura e - qualora fosse necessario - i dati del terzo intermediario");
  auto* l = new QVBoxLayout(p);
  GroupINTERMEDIARIO = gruppo(p, "GroupINTERMEDIARIO", "Dati dell'intermediario o soggetto emittente ");
  GroupINTERMEDIARIO->setCheckable(true);
  auto* f = new QFormLayout(GroupINTERMEDIARIO);
  ComboINTERMEDIARIONATURA = combo(GroupINTERMEDIARIO, "ComboINTERMEDIARIONATURA");
  ComboINTERMEDIARIONATURA->addItems(nature());
  ComboINTERMEDIARIOTITOLO = combo(GroupINTERMEDIARIO, "ComboINTERMEDIARIOTITOLO", true);
  ComboINTERMEDIARIOTITOLO->addItems(titoli());
  f->addRow(S(" Natura:"), ComboINTERMEDIARIONATURA);
  f->addRow(S(" Titolo:"), ComboINTERMEDIARIOTITOLO);
  aggiungiTesti(GroupINTERMEDIARIO, f, &d_.studio,
                {{&W::EditINTERMEDIARIOCOGNOME, "EditINTERMEDIARIOCOGNOME", 80, " Cognome / Denominazione:",
                  "INTERMEDIARIOCOGNOME-RAGSOC"},
                 {&W::EditINTERMEDIARIONOME, "EditINTERMEDIARIONOME", 60, " Nome:", "INTERMEDIARIONOME"},
                 {&W::EditINTERMEDIARIOPAESE, "EditINTERMEDIARIOPAESE", 2, " Paese:", "INTERMEDIARIOPAESE"},
                 {&W::EditINTERMEDIARIOPIVA, "EditINTERMEDIARIOPIVA", 28, " Partita IVA:", "INTERMEDIARIOPIVA"},
                 {&W::EditINTERMEDIARIOCODFIS, "EditINTERMEDIARIOCODFIS", 16, " Codice fiscale:", "INTERMEDIARIOCODFIS"},
                 {&W::EditINTERMEDIARIOEORI, "EditINTERMEDIARIOEORI", 17, " Codice EORI:", "INTERMEDIARIOEORI"}});
  ComboINTERMEDIARIOEMITTENTE = combo(GroupINTERMEDIARIO, "ComboINTERMEDIARIOEMITTENTE");
  riempi(ComboINTERMEDIARIOEMITTENTE, {{QString(), QString()}, {S("CC"), S("Cessionario / committente")},
                                       {S("TZ"), S("Terzo intermediario")}});
  f->addRow(S(" Soggetto emittente:"), ComboINTERMEDIARIOEMITTENTE);
  l->addWidget(GroupINTERMEDIARIO);
  GroupTRASMITTENTE = gruppo(p, "GroupTRASMITTENTE",
                             "Dati soggetto trasmittente (indicare se differenti dal soggetto che emette fattura) ");
  GroupTRASMITTENTE->setCheckable(true);
  auto* ft = new QFormLayout(GroupTRASMITTENTE);
  aggiungiTesti(GroupTRASMITTENTE, ft, &d_.studio,
                {{&W::EditTRASMITTENTEPAESE, "EditTRASMITTENTEPAESE", 2, " Paese:", "TRASMITTENTEPAESE"},
                 {&W::EditTRASMITTENTEPIVA, "EditTRASMITTENTEPIVA", 28, " Partita IVA / codice fiscale:",
                  "TRASMITTENTEPIVA"},
                 {&W::EditTRASMITTENTETEL, "EditTRASMITTENTETEL", 30, " Telefono:", "TRASMITTENTETEL"},
                 {&W::EditTRASMITTENTEEMAIL, "EditTRASMITTENTEEMAIL", 100, " E-mail:", "TRASMITTENTEEMAIL"}});
  l->addWidget(GroupTRASMITTENTE);
  connect(ComboINTERMEDIARIONATURA, &QComboBox::currentTextChanged, this, [this] {
    naturaCambiata(ComboINTERMEDIARIONATURA, ComboINTERMEDIARIOTITOLO, EditINTERMEDIARIOCOGNOME, EditINTERMEDIARIONOME);
  });
  lega(GroupINTERMEDIARIO, &d_.studio, S("INTERMEDIARIO"));
  lega(ComboINTERMEDIARIONATURA, &d_.studio, S("INTERMEDIARIONATURA"));
  lega(ComboINTERMEDIARIOTITOLO, &d_.studio, S("INTERMEDIARIOTITOLO"));
  lega(ComboINTERMEDIARIOEMITTENTE, &d_.studio, S("INTERMEDIARIOEMITTENTE"));
  lega(GroupTRASMITTENTE, &d_.studio, S("TRASMITTENTE"));
}

// 5: the document: its kind and number, the withholding and the pension fund (here),
// the payment and the stamp (righePagamento), the handlers (collegaDocumento).
void WizardFatturaElettronicaForm::paginaDocumento() {
  QWizardPage* p = nuovaPagina("PaginaDOCUMENTO", "Indicare - qualora risultassero mancanti - i dati della fattura");
  auto* f = new QFormLayout(p);
  ComboTIPODOCUMENTO = combo(p, "ComboTIPODOCUMENTO");
  LabelPROGRESSIVO = new QLabel(S(" Progressivo:"), p);
  EditPROGRESSIVO = testo(p, "EditPROGRESSIVO");
  EditPROGRESSIVO->setReadOnly(true);
  auto* causale = new QHBoxLayout;
  ComboCAUSALERA = combo(p, "ComboCAUSALERA");
  ButtonAIUTOCAUSALE = tasto(p, "ButtonAIUTOCAUSALE", S("?"));
  ButtonAIUTOCAUSALE->setFixedWidth(32);
  causale->addWidget(ComboCAUSALERA);
  causale->addWidget(ButtonAIUTOCAUSALE);
  GroupCASSA = gruppo(p, "GroupCASSA", " Cassa di previdenza ");
  auto* fc = new QFormLayout(GroupCASSA);
  ComboTIPOCASSA = combo(GroupCASSA, "ComboTIPOCASSA");
  riempi(ComboTIPOCASSA, Voci{{QString(), QString()}} + kCasse);
  EditALIQUOTACASSA = testo(GroupCASSA, "EditALIQUOTACASSA");
  EditALIQUOTACASSA->setReadOnly(true);
  ButtonTIPOLOGIE = tasto(GroupCASSA, "ButtonTIPOLOGIE", S("Definizione tipologie"));
  fc->addRow(S(" Tipologia:"), ComboTIPOCASSA);
  fc->addRow(S(" Aliquota:"), EditALIQUOTACASSA);
  fc->addRow(ButtonTIPOLOGIE);
  f->addRow(S(" Tipo documento:"), ComboTIPODOCUMENTO);
  f->addRow(LabelPROGRESSIVO, EditPROGRESSIVO);
  f->addRow(S(" Causale pagamento ritenuta d'acconto:"), causale);
  f->addRow(GroupCASSA);
  righePagamento(p, f);
  collegaDocumento();
}

void WizardFatturaElettronicaForm::righePagamento(QWidget* p, QFormLayout* f) {
  auto* rif = new QHBoxLayout;
  EditFATTURARIF = testo(p, "EditFATTURARIF");
  EditFATTURARIF->setReadOnly(true);
  ButtonFATTURARIF = tasto(p, "ButtonFATTURARIF", S("..."));
  rif->addWidget(EditFATTURARIF);
  rif->addWidget(ButtonFATTURARIF);
  ComboMODALITAPAGAMENTO = combo(p, "ComboMODALITAPAGAMENTO");
  riempi(ComboMODALITAPAGAMENTO, kPagamenti);
  EditSCADENZA = new shared::EditorData(p);
  EditSCADENZA->setObjectName(QStringLiteral("EditSCADENZA"));
  auto* iban = new QHBoxLayout;
  EditIBAN = testo(p, "EditIBAN", 34);
  EditBIC = testo(p, "EditBIC", 11);
  ButtonSELEZIONEIBAN = tasto(p, "ButtonSELEZIONEIBAN", S("..."));
  ButtonSELEZIONEIBAN->setFixedWidth(32);
  ButtonSELEZIONEIBAN->setToolTip(S("Selezione IBAN da archivio"));
  iban->addWidget(EditIBAN, 3);
  iban->addWidget(EditBIC, 1);
  iban->addWidget(ButtonSELEZIONEIBAN);
  CheckPROVA = casella(p, "CheckPROVA", "Genera XML di prova (non verrà attribuito il progressivo)");
  auto* bollo = new QHBoxLayout;
  CheckBOLLOVIRTUALE = casella(p, "CheckBOLLOVIRTUALE", "Bollo virtuale (€ 2,00)");
  EditBOLLOVIRTUALEIMP = testo(p, "EditBOLLOVIRTUALEIMP");
  bollo->addWidget(CheckBOLLOVIRTUALE);
  bollo->addWidget(EditBOLLOVIRTUALEIMP);
  f->addRow(S(" Fattura di riferimento:"), rif);
  f->addRow(S(" Modalità del pagamento:"), ComboMODALITAPAGAMENTO);
  f->addRow(S(" Data scadenza del pagamento:"), EditSCADENZA);
  f->addRow(S(" IBAN/BIC:"), iban);
  f->addRow(CheckPROVA);
  f->addRow(bollo);
}

void WizardFatturaElettronicaForm::collegaDocumento() {
  connect(ComboMODALITAPAGAMENTO, &QComboBox::currentIndexChanged, this, [this] { pagamentoCambiato(); });
  connect(ComboTIPODOCUMENTO, &QComboBox::currentIndexChanged, this, [this] { tipoDocumentoCambiato(); });
  connect(CheckPROVA, &QCheckBox::toggled, this, [this](bool v) { LabelPROGRESSIVO->setEnabled(!v); });
  connect(CheckBOLLOVIRTUALE, &QCheckBox::toggled, this, [this](bool v) { EditBOLLOVIRTUALEIMP->setEnabled(v); });
  connect(ButtonSELEZIONEIBAN, &QPushButton::clicked, this, [this] { scegliIban(); });
  connect(ButtonFATTURARIF, &QPushButton::clicked, this, [this] { scegliFatturaRiferimento(); });
  connect(ButtonTIPOLOGIE, &QPushButton::clicked, this, [this] { definizioneTipologie(); });
  connect(ButtonAIUTOCAUSALE, &QPushButton::clicked, this, [this] {
    const bool cu = d_.documento.data(S("DATA")) >= kCausaliCU;
    QStringList righe{cu ? S("Indicare la causale del pagamento della ritenuta d'acconto come da codifiche del Modello "
                             "Certificazione Unica:")
                         : S("Indicare la causale del pagamento della ritenuta d'acconto come da codifiche del Modello 770S:"),
                      QString()};
    const QStringList offerte = CausaliRitenuta(d_.documento.data(S("DATA")));
    for (const auto& [codice, descrizione] : kDescrizioniCausali)
      if (offerte.contains(codice)) righe.append(codice + S(" - ") + descrizione);
    shared::MostraMessaggio(righe.join(S("\r\n")));
  });
  lega(ComboCAUSALERA, &d_.documento, S("CAUSALERA"));
  lega(ComboTIPOCASSA, &d_.documento, S("TIPOCASSA"));
  lega(ComboMODALITAPAGAMENTO, &d_.documento, S("MODALITAPAGAMENTO"));
  lega(EditSCADENZA, &d_.documento, S("SCADENZA"));
  lega(EditIBAN, &d_.documento, S("IBAN"));
  lega(EditBIC, &d_.documento, S("BIC"));
  lega(CheckBOLLOVIRTUALE, &d_.documento, S("BOLLOVIRTUALE"));
  lega(EditBOLLOVIRTUALEIMP, &d_.documento, S("BOLLOVIRTUALEIMP"));
}

// 6: the attachments.
void WizardFatturaElettronicaForm::paginaAllegati() {
  QWizardPage* p = nuovaPagina("PaginaALLEGATI", "Indicare - qualora lo si ritenga necessario - file da allegare alla fattura");
  auto* l = new QVBoxLayout(p);
  QGroupBox* g = gruppo(p, "GroupALLEGATI", " Allegati ");
  auto* lg = new QVBoxLayout(g);
  GridALLEGATI = new QTableWidget(0, 1, g);
  GridALLEGATI->setObjectName(S("GridALLEGATI"));
  GridALLEGATI->setHorizontalHeaderLabels({S("Nome del file")});
  GridALLEGATI->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  GridALLEGATI->verticalHeader()->hide();
  GridALLEGATI->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridALLEGATI->setSelectionMode(QAbstractItemView::SingleSelection);
  GridALLEGATI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* comandi = new QHBoxLayout;
  ButtonINSERISCIALLEGATO = tasto(g, "ButtonINSERISCIALLEGATO", S("Inserisci allegato alla fattura"));
  ButtonELIMINAALLEGATO = tasto(g, "ButtonELIMINAALLEGATO", S("Elimina allegato"));
  comandi->addWidget(ButtonINSERISCIALLEGATO);
  comandi->addWidget(ButtonELIMINAALLEGATO);
  comandi->addStretch();
  lg->addLayout(comandi);
  lg->addWidget(GridALLEGATI);
  GroupDESCRIZIONEALLEGATO = gruppo(g, "GroupDESCRIZIONEALLEGATO", " Descrizione: ");
  auto* ld = new QVBoxLayout(GroupDESCRIZIONEALLEGATO);
  EditDESCRIZIONEALLEGATO = testo(GroupDESCRIZIONEALLEGATO, "EditDESCRIZIONEALLEGATO", 100);
  ld->addWidget(EditDESCRIZIONEALLEGATO);
  lg->addWidget(GroupDESCRIZIONEALLEGATO);
  l->addWidget(g);
  connect(ButtonINSERISCIALLEGATO, &QPushButton::clicked, this, [this] { inserisciAllegato(); });
  connect(ButtonELIMINAALLEGATO, &QPushButton::clicked, this, [this] { eliminaAllegato(); });
  connect(GridALLEGATI, &QTableWidget::currentCellChanged, this, [this] { aggiornaAllegato(); });
  connect(EditDESCRIZIONEALLEGATO, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int r = GridALLEGATI->currentRow();
    if (r >= 0 && r < allegati_.size()) allegati_[r].descrizione = t;
  });
}

// 7: the record layout.
void WizardFatturaElettronicaForm::paginaTracciato() {
  QWizardPage* p = nuovaPagina("PaginaTRACCIATO",
                               "Indicare la versione del tracciato record da utilizzarsi per la creazione del file XML");
  auto* l = new QVBoxLayout(p);
  QGroupBox* g = gruppo(p, "GroupVXML", " Versione del tracciato record ");
  auto* lg = new QVBoxLayout(g);
  ComboVXML = combo(g, "ComboVXML");
  lg->addWidget(ComboVXML);
  l->addWidget(g);
  l->addStretch();
  lega(ComboVXML, &d_.documento, S("VXML"));
}

void WizardFatturaElettronicaForm::naturaCambiata(QComboBox* natura, QComboBox* titolo, QLineEdit* cognome, QLineEdit* nome) {
  const bool giuridica = natura->currentText() == QLatin1String("PERSONA GIURIDICA");
  titolo->setVisible(!giuridica);
  nome->setVisible(!giuridica);
  if (auto* f = qobject_cast<QFormLayout*>(titolo->parentWidget()->layout())) {
    f->setRowVisible(titolo, !giuridica);
    f->setRowVisible(nome, !giuridica);
  }
  cognome->setPlaceholderText(giuridica ? S("Ragione sociale") : S("Cognome"));
}

void WizardFatturaElettronicaForm::pagamentoCambiato() {
  const bool bonifico = valoreCombo(ComboMODALITAPAGAMENTO) == QLatin1String("MP05");
  EditIBAN->setEnabled(bonifico);
  EditBIC->setEnabled(bonifico);
  ButtonSELEZIONEIBAN->setEnabled(bonifico);
  if (bonifico && EditIBAN->text().trimmed().isEmpty()) {
    EditIBAN->setText(d_.studio.testo(S("IBAN")));
    EditBIC->setText(d_.studio.testo(S("BIC")));
  }
}

void WizardFatturaElettronicaForm::tipoDocumentoCambiato() {
  const bool nota = valoreCombo(ComboTIPODOCUMENTO) == QLatin1String("TD04");
  EditFATTURARIF->setVisible(nota);
  ButtonFATTURARIF->setVisible(nota);
  if (auto* f = qobject_cast<QFormLayout*>(EditFATTURARIF->parentWidget()->layout()))
    if (QLayoutItem* i = f->itemAt(f->rowCount() > 4 ? 4 : 0, QFormLayout::FieldRole); i && i->layout())
      f->setRowVisible(i->layout(), nota);
}

void WizardFatturaElettronicaForm::tipoCommessaCambiato() {
  const bool attivo = ComboTIPOCOMMESSA->currentIndex() > 0;
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{EditNUMCOMMESSA, EditDATACOMMESSA, EditCUPCOMMESSA, EditCIGCOMMESSA, EditCODICECOMMESSA})
    e->setEnabled(attivo);
}

void WizardFatturaElettronicaForm::scegliCommessa(int insieme) {
  // The editors of one set go back to the copy before the other set is shown.
  const QString suf = insiemeCommessa_ == 2 ? S("2") : QString();
  Record& doc = d_.documento;
  doc.imposta(S("TIPOCOMMESSA") + suf, ComboTIPOCOMMESSA->currentIndex() > 0 ? QString::number(ComboTIPOCOMMESSA->currentIndex())
                                                                              : QString());
  doc.imposta(S("NUMCOMMESSA") + suf, EditNUMCOMMESSA->text().trimmed());
  const QDate quando = leggiData(EditDATACOMMESSA);
  doc.imposta(S("DATACOMMESSA") + suf, quando.isValid() ? QVariant(quando) : QVariant());
  doc.imposta(S("CUPCOMMESSA") + suf, EditCUPCOMMESSA->text().trimmed());
  doc.imposta(S("CIGCOMMESSA") + suf, EditCIGCOMMESSA->text().trimmed());
  doc.imposta(S("CODICECOMMESSA") + suf, EditCODICECOMMESSA->text().trimmed());
  insiemeCommessa_ = insieme;
  const QString nuovo = insieme == 2 ? S("2") : QString();
  ComboTIPOCOMMESSA->setCurrentIndex(std::clamp(int(doc.intero(S("TIPOCOMMESSA") + nuovo)), 0, 3));
  EditNUMCOMMESSA->setText(doc.testo(S("NUMCOMMESSA") + nuovo));
  const QDate d = doc.data(S("DATACOMMESSA") + nuovo);
  EditDATACOMMESSA->setDate(d);
  EditCUPCOMMESSA->setText(doc.testo(S("CUPCOMMESSA") + nuovo));
  EditCIGCOMMESSA->setText(doc.testo(S("CIGCOMMESSA") + nuovo));
  EditCODICECOMMESSA->setText(doc.testo(S("CODICECOMMESSA") + nuovo));
  ButtonCOMMESSA1->setChecked(insieme == 1);
  ButtonCOMMESSA2->setChecked(insieme == 2);
  tipoCommessaCambiato();
}

void WizardFatturaElettronicaForm::cercaComune() {
  if (!sistema_ || !sistema_->isOpen() || EditSEDECOMUNE->text().trimmed().isEmpty()) return;
  db::Query q(sistema_);
  q.setReadOnly(true);
  q.setSql(S("SELECT PROVINCIA, CAP FROM COMUNI WHERE UPPER(COMUNE) = UPPER(?) AND DATAFINE IS NULL ORDER BY IDUNICO"));
  q.addBind(EditSEDECOMUNE->text().trimmed());
  if (!q.open() || q.eof()) return;
  if (EditSEDEPROVINCIA->text().trimmed().isEmpty()) EditSEDEPROVINCIA->setText(q.value(0).toString().trimmed());
  if (EditSEDECAP->text().trimmed().isEmpty()) EditSEDECAP->setText(q.value(1).toString().trimmed());
}

void WizardFatturaElettronicaForm::mostraValori() {
  for (const Legame* l : legami_) {
    const QVariant v = l->r->valore(l->campo);
    if (auto* ed = qobject_cast<shared::EditorData*>(l->w)) {
      ed->setDate(v.toDate());
    } else if (auto* e = qobject_cast<QLineEdit*>(l->w)) {
      if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) e->setText(v.toDate().toString(kFormatoData));
      else if (v.typeId() == QMetaType::Double) e->setText(shared::FormattaNumero(2, false, v.toDouble()));
      else e->setText(v.isNull() ? QString() : v.toString().trimmed());
    } else if (auto* c = qobject_cast<QComboBox*>(l->w)) {
      impostaCombo(c, v.toString().trimmed());
    } else if (auto* g = qobject_cast<QGroupBox*>(l->w)) {
      g->setChecked(l->r->vero(l->campo));
    } else if (auto* b = qobject_cast<QCheckBox*>(l->w)) {
      b->setChecked(l->r->vero(l->campo));
    }
  }
}

void WizardFatturaElettronicaForm::leggiValori() {
  for (const Legame* l : legami_) {
    const QVariant prima = l->r->valore(l->campo);
    QVariant v;
    if (auto* ed = qobject_cast<shared::EditorData*>(l->w)) {
      // As the editor reads it ("28/12" is of this year).
      const QDate giorno = ed->valida() ? ed->valore() : QDate();
      v = giorno.isValid() ? QVariant(giorno) : QVariant();
    } else if (auto* e = qobject_cast<QLineEdit*>(l->w)) {
      const QString t = e->text().trimmed();
      const bool campoData = prima.typeId() == QMetaType::QDate || prima.typeId() == QMetaType::QDateTime ||
                        l->campo.startsWith(S("DATA")) || l->campo == QLatin1String("SCADENZA");
      const bool numero = prima.typeId() == QMetaType::Double || l->campo == QLatin1String("REACAPITALE") ||
                          l->campo == QLatin1String("BOLLOVIRTUALEIMP");
      if (campoData) {
        const QDate d = QDate::fromString(t, kFormatoData);
        v = d.isValid() ? QVariant(d) : QVariant();
      } else if (numero) {
        v = t.isEmpty() ? QVariant() : QVariant(numeroDigitato(t));
      } else {
        v = t;
      }
    } else if (auto* c = qobject_cast<QComboBox*>(l->w)) {
      v = valoreCombo(c);
    } else if (auto* g = qobject_cast<QGroupBox*>(l->w)) {
      v = g->isChecked();
    } else if (auto* b = qobject_cast<QCheckBox*>(l->w)) {
      v = b->isChecked();
    }
    l->r->imposta(l->campo, v);
  }
  d_.studio.imposta(S("REASOCIOUNICO"), CheckSOCIOUNICO->isChecked() ? S("SU") : S("SM"));
  d_.studio.imposta(S("REASTATOLIQUIDAZIONE"), CheckLIQUIDAZIONE->isChecked() ? S("LS") : S("LN"));
  // The recipient code belongs to the field of the client's kind.
  d_.cliente.imposta(cFormatoTrasmissione == QLatin1String("FPR12") ? S("CODICEIPAPRIVATI") : S("CODICEIPA"),
                     EditCODICEDESTINATARIO->text().trimmed().toUpper());
  scegliCommessa(insiemeCommessa_);
  d_.allegati = allegati_;
  d_.paeseCliente = PaeseCliente(d_.cliente);
}

void WizardFatturaElettronicaForm::ImpostaFatturaRiferimento(qint64 id) {
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(S("SELECT NUMDOCUMENTO, DATA FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(id);
  if (!q.open() || q.eof()) return;
  riferimento_ = id;
  EditFATTURARIF->setText(q.value(0).toString() + QLatin1Char('/') + QString::number(q.value(1).toDate().year()));
  db::Query r(&dati_);
  r.setReadOnly(true);
  r.setSql(S("SELECT * FROM FATTURE WHERE IDUNICO = ?"));
  r.addBind(id);
  if (r.open() && !r.eof()) {
    QVariantMap m;
    for (const QString& campo : r.fieldNames()) m.insert(campo, r.value(campo));
    d_.fatturaRiferimento = Record(m);
  }
}

bool WizardFatturaElettronicaForm::CaricaDatiFattura() {
  QString e;
  if (!CaricaDatiFatturaPA(dati_, nIDParcella, 0, &d_, &e, sistema_)) return false;
  Record& doc = d_.documento;
  const QDate dataDoc = doc.data(S("DATA"));
  const QDate oggi = shared::Oggi();
  if (doc.testo(S("VXML")).isEmpty()) doc.imposta(S("VXML"), oggi >= kDal2021 ? S("1.3.1") : S("1.3"));
  // The document kind proposed.
  QString tipo = S("TD06");
  if (doc.testo(S("TIPODOCUMENTO")) == QLatin1String("Nota di credito a cliente")) tipo = S("TD04");
  else if (doc.testo(S("TIPODOCUMENTO")) == QLatin1String("Parcella emessa") && doc.testo(S("TIPOPARCELLA")) == QLatin1String("1"))
    tipo = S("TD03");
  if (doc.testo(S("MODALITAPAGAMENTO")) == QLatin1String("MP05") && doc.testo(S("IBAN")).isEmpty()) {
    doc.imposta(S("IBAN"), d_.studio.testo(S("IBAN")));
    doc.imposta(S("BIC"), d_.studio.testo(S("BIC")));
  }
  const bool cassa = doc.vero(S("CALCOLACASSA"));
  const bool associato = d_.parametri.vero(S("ASSOCIATO"));
  GroupCASSA->setVisible(cassa);
  ComboTIPOCASSA->setEnabled(doc.testo(S("TIPOCASSA")).isEmpty());
  ComboTIPOCASSA->setVisible(!associato);
  ButtonTIPOLOGIE->setVisible(associato);
  EditALIQUOTACASSA->setText(shared::FormattaNumero(2, false, doc.numero(S("ALIQUOTACASSA"))));
  ComboCAUSALERA->setVisible(doc.vero(S("CALCOLARA")));
  ButtonAIUTOCAUSALE->setVisible(doc.vero(S("CALCOLARA")));

  mostraCliente();

  // The progressive.
  const qint64 proprio = doc.intero(S("PROGRESSIVOINVIO"));
  const qint64 progressivo = proprio == 0 || lNuovoInvio ? d_.studio.intero(S("PROGRESSIVOINVIO")) + 1 : proprio;
  EditPROGRESSIVO->setText(QString::number(progressivo));
  if (doc.intero(S("FATTURARIF")) > 0) ImpostaFatturaRiferimento(doc.intero(S("FATTURARIF")));
  CheckSOCIOUNICO->setChecked(d_.studio.testo(S("REASOCIOUNICO")) == QLatin1String("SU"));
  CheckLIQUIDAZIONE->setChecked(d_.studio.testo(S("REASTATOLIQUIDAZIONE")) == QLatin1String("LS"));

  mostraElenchi(dataDoc);

  if (!datiAccettabili(cassa && associato)) return false;
  allegati_ = d_.allegati;
  originale_ = d_;
  mostraValori();
  impostaCombo(ComboTIPODOCUMENTO, tipo);
  tipoDocumentoCambiato();
  pagamentoCambiato();
  naturaCambiata(ComboNATURA, ComboTITOLO, EditCOGNOME, EditNOME);
  naturaCambiata(ComboINTERMEDIARIONATURA, ComboINTERMEDIARIOTITOLO, EditINTERMEDIARIOCOGNOME, EditINTERMEDIARIONOME);
  mostraCommessa();
  tipoCommessaCambiato();
  EditBOLLOVIRTUALEIMP->setEnabled(CheckBOLLOVIRTUALE->isChecked());
  GridALLEGATI->setRowCount(0);
  for (const AllegatoFatturaPA& a : allegati_) {
    const int r = GridALLEGATI->rowCount();
    GridALLEGATI->insertRow(r);
    GridALLEGATI->setItem(r, 0, new QTableWidgetItem(a.file));
  }
  aggiornaAllegato();
  return true;
}

// The client's box, and its country code when it is abroad.
void WizardFatturaElettronicaForm::mostraCliente() {
  const Record& c = d_.cliente;
  const bool giuridica = c.testo(S("NATURA")) != QLatin1String("PERSONA FISICA");
  QStringList box{QString(c.testo(S("COGNOME-RAGSOC")) + QLatin1Char(' ') + c.testo(S("NOME"))).trimmed()};
  auto indirizzo = [&](const char* via, const char* civico, const char* cap, const char* comune, const char* prov) {
    QString t = c.testo(S(via));
    if (!c.testo(S(civico)).isEmpty()) t += S(" n. ") + c.testo(S(civico));
    return QString(t + QLatin1Char(' ') + c.testo(S(cap)) + QLatin1Char(' ') + c.testo(S(comune)) + QLatin1Char(' ') +
                   c.testo(S(prov))).simplified();
  };
  if (giuridica) {
    box.append(indirizzo("ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG", "LSEDELEG", "PSEDELEG"));
    box.append(!c.testo(S("CODFIS")).isEmpty() ? S(" Codice fiscale: ") + c.testo(S("CODFIS"))
                                                : S(" Partita IVA: IT ") + c.testo(S("PIVA")));
  } else {
    box.append(indirizzo("IDIRES", "NCIVICODIRES", "CAPDIRES", "LDIRES", "PDIRES"));
    box.append(S(" Codice fiscale: ") + c.testo(S("CODFIS")));
  }
  LabelCLIENTE->setText(box.join(u'\n'));
  // A client abroad: its country code is edited here.
  const bool estero = c.testo(giuridica ? S("PSEDELEG") : S("PDIRES")).toUpper() == QLatin1String("EE");
  if (auto* f = qobject_cast<QFormLayout*>(GroupCLIENTE->layout())) f->setRowVisible(EditNAZIONECLIENTE, estero);
  if (estero) lega(EditNAZIONECLIENTE, &d_.cliente, giuridica ? S("NAZIONESEDELEG") : S("NAZIONEDIRES"));
}

// The lists that depend on the document's date and the client's kind.
void WizardFatturaElettronicaForm::mostraElenchi(const QDate& dataDoc) {
  const Record& c = d_.cliente;
  const bool privato = c.testo(S("TIPOFATTURAPA")) == QLatin1String("PR");
  cFormatoTrasmissione = privato ? S("FPR12") : S("FPA12");
  LabelCODICEDESTINATARIO->setText(privato ? S(" Codice destinatario:") : S(" Codice Univoco ufficio:"));
  GroupCLIENTE->setTitle(privato ? S(" Dati cliente ") : S(" Dati pubblica amministrazione "));
  EditCODICEDESTINATARIO->setMaxLength(privato ? 7 : 6);
  EditCODICEDESTINATARIO->setText(c.testo(privato ? S("CODICEIPAPRIVATI") : S("CODICEIPA")));
  Voci regimi = kRegimi;
  if (dataDoc >= kSenzaRF03) regimi.removeIf([](const auto& v) { return v.first == QLatin1String("RF03"); });
  riempi(ComboREGIMEFISCALE, Voci{{QString(), QString()}} + regimi);
  ComboCAUSALERA->clear();
  ComboCAUSALERA->addItem(QString(), QString());
  for (const QString& v : CausaliRitenuta(dataDoc)) ComboCAUSALERA->addItem(v, v);
  const bool nuovi = dataDoc >= kNuoviTipi;
  EditBOLLOVIRTUALEIMP->setVisible(nuovi);
  CheckBOLLOVIRTUALE->setText(nuovi ? S("Bollo virtuale") : S("Bollo virtuale (€ 2,00)"));
  {
    const QSignalBlocker b(ComboTIPODOCUMENTO);
    riempi(ComboTIPODOCUMENTO, TipiDocumentoFatturaPA(dataDoc));
  }
  if (nuovi) ComboMODALITAPAGAMENTO->addItem(S("MP23 - PagoPA"), S("MP23"));
  // Layout "1.3" writes the generic natures refused from 2021: offered only before.
  ComboVXML->clear();
  ComboVXML->addItem(S("Versione 1.3.1, obbligatoria a partire dal 1° gennaio 2021"), S("1.3.1"));
  if (!dataDoc.isValid() || dataDoc < kDal2021) ComboVXML->addItem(S("Versione 1.3 o precedenti"), S("1.3"));
}

// The refusals before the wizard opens: the pension-fund shares of an associate
// studio that do not add up, a line without description, a description too long
// that the user will not have cut.
bool WizardFatturaElettronicaForm::datiAccettabili(bool cassaAssociati) {
  if (cassaAssociati) {
    double somma = 0;
    for (int n = 1; n <= 4; ++n) somma += shared::Arrotonda(2, d_.parametri.numero(QStringLiteral("CASSA%1_QUOTA").arg(n)));
    if (std::abs(shared::Arrotonda(2, somma) - 100.0) > 0.001) {
      shared::MostraMessaggio(
          S("Per procedere all'esportazione della fattura è necessario specificare correttamente le tipologie di aliquota "
            "della cassa di previdenza e relative quote attraverso la funzione \"Calcola aliquota\" disponibile dal menu "
            "\"File | Tabelle | Parcelle | Parametri\""));
      return false;
    }
  }
  for (int i = 0; i < d_.righe.size(); ++i) {
    const QString descrizione = PulisciTestoFatturaPA(d_.righe[i].testo(S("DESCRIZIONE")), true);
    if (descrizione.trimmed().isEmpty()) {
      shared::MostraMessaggio(S("Per procedere all'esportazione della fattura è necessario specificare correttamente la "
                                "descrizione di tutte le specifiche presenti"));
      return false;
    }
    if (descrizione.size() > 1000 &&
        !shared::ChiediConferma(S("La descrizione della ") + shared::NumeroOrdinale(i + 1, false, true) +
                                S(" riga di specifiche supera la dimensione massima consentita (1000 caratteri).\r\n\r\nSi "
                                  "desidera continuare la procedura di esportazione e troncare automaticamente il testo alla "
                                  "dimensione massima del campo?"),
                                shared::Pulsante::Yes))
      return false;
  }
  return true;
}

// The first set of the order's references.
void WizardFatturaElettronicaForm::mostraCommessa() {
  insiemeCommessa_ = 1;
  Record& dd = d_.documento;
  ComboTIPOCOMMESSA->setCurrentIndex(std::clamp(int(dd.intero(S("TIPOCOMMESSA"))), 0, 3));
  EditNUMCOMMESSA->setText(dd.testo(S("NUMCOMMESSA")));
  const QDate dc = dd.data(S("DATACOMMESSA"));
  EditDATACOMMESSA->setDate(dc);
  EditCUPCOMMESSA->setText(dd.testo(S("CUPCOMMESSA")));
  EditCIGCOMMESSA->setText(dd.testo(S("CIGCOMMESSA")));
  EditCODICECOMMESSA->setText(dd.testo(S("CODICECOMMESSA")));
}

void WizardFatturaElettronicaForm::aggiornaAllegato() {
  GroupDESCRIZIONEALLEGATO->setVisible(!allegati_.isEmpty());
  ButtonELIMINAALLEGATO->setEnabled(!allegati_.isEmpty());
  if (!allegati_.isEmpty() && GridALLEGATI->currentRow() < 0) GridALLEGATI->setCurrentCell(0, 0);
  const int r = GridALLEGATI->currentRow();
  const QSignalBlocker b(EditDESCRIZIONEALLEGATO);
  EditDESCRIZIONEALLEGATO->setText(r >= 0 && r < allegati_.size() ? allegati_[r].descrizione : QString());
}

void WizardFatturaElettronicaForm::inserisciAllegato() {
  const QString file = QFileDialog::getOpenFileName(
      this, S("Selezione allegato"), QString(),
      S("File ammessi (*.pdf *.doc *.docx *.xls *.xlsx *.tiff *.jpg *.bmp *.png *.xml *.txt)"));
  if (file.isEmpty()) return;
  allegati_.append({file, QString()});
  const int r = GridALLEGATI->rowCount();
  GridALLEGATI->insertRow(r);
  GridALLEGATI->setItem(r, 0, new QTableWidgetItem(file));
  GridALLEGATI->setCurrentCell(r, 0);
  aggiornaAllegato();
}

void WizardFatturaElettronicaForm::eliminaAllegato() {
  const int r = GridALLEGATI->currentRow();
  if (r < 0 || r >= allegati_.size() || !shared::ChiediConferma(S("Eliminare l'allegato selezionato?"))) return;
  allegati_.removeAt(r);
  GridALLEGATI->removeRow(r);
  aggiornaAllegato();
}

void WizardFatturaElettronicaForm::scegliIban() {
  const QString scelto = EseguiDettaglioAltriIBAN(dati_, true, this);
  if (scelto.isEmpty()) return;
  const QStringList p = scelto.split(QLatin1Char('\t'));
  EditIBAN->setText(p.value(0));
  EditBIC->setText(p.value(1));
}

void WizardFatturaElettronicaForm::scegliFatturaRiferimento() {
  const auto& scegli = shared::ServiziAree::parcelle().selectFatture;
  if (!scegli) return;
  const qint64 id = scegli(S("Parcella emessa"));
  if (id > 0) ImpostaFatturaRiferimento(id);
}

void WizardFatturaElettronicaForm::definizioneTipologie() {
  const auto& quote = shared::ServiziAree::parcelle().quoteCassaPrev;
  if (!quote) return;
  quote(true);
  // The kinds just defined are read again for the page check.
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(S("SELECT * FROM PARAMETRI ORDER BY IDUNICO"));
  if (!q.open() || q.eof()) return;
  QVariantMap m;
  for (const QString& campo : q.fieldNames()) m.insert(campo, q.value(campo));
  d_.parametri = Record(m);
}

bool WizardFatturaElettronicaForm::ferma(QWidget* campo, const QString& messaggio) {
  shared::MostraMessaggio(messaggio);
  if (campo) campo->setFocus();
  return false;
}

bool WizardFatturaElettronicaForm::controllaPagina(int pagina) {
  switch (pagina) {
    case 0: {
      const bool giuridica = ComboNATURA->currentText() == QLatin1String("PERSONA GIURIDICA");
      if (giuridica && EditCOGNOME->text().trimmed().isEmpty()) return ferma(EditCOGNOME, S("Indicare la ragione sociale dello studio"));
      if (!giuridica && (EditCOGNOME->text().trimmed().isEmpty() || EditNOME->text().trimmed().isEmpty()))
        return ferma(EditCOGNOME->text().trimmed().isEmpty() ? EditCOGNOME : EditNOME,
                     S("Indicare cognome e nome dell'intestatario dello studio"));
      if (EditPIVA->text().trimmed().isEmpty())
        return ferma(EditPIVA, giuridica ? S("Indicare la partita IVA dello studio") : S("Indicare la partita IVA"));
      if (!shared::ControllaPartitaIVA(EditPIVA->text().trimmed())) return ferma(EditPIVA, S("Partita IVA non corretta"));
      if (EditSEDEINDIRIZZO->text().trimmed().isEmpty()) return ferma(EditSEDEINDIRIZZO, S("Indicare l'indirizzo dello studio"));
      if (EditSEDECAP->text().trimmed().isEmpty()) return ferma(EditSEDECAP, S("Indicare il CAP dello studio"));
      if (EditSEDECOMUNE->text().trimmed().isEmpty()) return ferma(EditSEDECOMUNE, S("Indicare il comune dello studio"));
      return true;
    }
    case 1:
      if (valoreCombo(ComboREGIMEFISCALE).isEmpty()) return ferma(ComboREGIMEFISCALE, S("Indicare il regime fiscale"));
      return true;
    case 2: {
      const bool pa = cFormatoTrasmissione == QLatin1String("FPA12");
      const QString codice = EditCODICEDESTINATARIO->text().trimmed();
      if (!shared::VerificaDestinatarioFatturaPA(pa ? S("PA") : S("PR"), pa ? codice : QString(), pa ? QString() : codice,
                                                 EditPECCLIENTE->text().trimmed()))
        return ferma(EditCODICEDESTINATARIO,
                     pa ? S("Indicare il \"Codice Univoco ufficio\" della pubblica amministrazione a cui emettere fattura")
                        : S("Indicare il codice assegnato dal SDI ai soggetti che hanno accreditato un canale (Codice "
                            "destinatario). Qualora il destinatario non abbia accreditato un canale presso SDI e riceva via "
                            "PEC le fatture, indicare l'indirizzo PEC nel relativo campo"));
      const QString messaggio = S("Indicare il numero della commessa/convenzione/acquisto");
      if (ComboTIPOCOMMESSA->currentIndex() > 0 && EditNUMCOMMESSA->text().trimmed().isEmpty())
        return ferma(EditNUMCOMMESSA, messaggio);
      const int altro = insiemeCommessa_ == 1 ? 2 : 1;
      const QString suf = altro == 2 ? S("2") : QString();
      if (d_.documento.intero(S("TIPOCOMMESSA") + suf) > 0 && d_.documento.testo(S("NUMCOMMESSA") + suf).isEmpty()) {
        scegliCommessa(altro);
        return ferma(EditNUMCOMMESSA, messaggio);
      }
      return true;
    }
    case 4: {
      const Record& doc = d_.documento;
      if (doc.vero(S("CALCOLACASSA"))) {
        if (d_.parametri.vero(S("ASSOCIATO"))) {
          for (int n = 1; n <= 4; ++n) {
            const QString p = QStringLiteral("CASSA%1_").arg(n);
            if (d_.parametri.numero(p + S("ALIQUOTA")) > 0 && d_.parametri.numero(p + S("QUOTA")) > 0 &&
                d_.parametri.testo(p + S("TIPO")).isEmpty())
              return ferma(ButtonTIPOLOGIE, S("Indicare le tipologie di aliquota della cassa di previdenza premendo il "
                                              "pulsante \"Definizione tipologie\""));
          }
        } else if (valoreCombo(ComboTIPOCASSA).isEmpty()) {
          return ferma(ComboTIPOCASSA, S("Indicare la tipologia della cassa di previdenza"));
        }
      }
      if (valoreCombo(ComboTIPODOCUMENTO) == QLatin1String("TD04")) {
        if (riferimento_ <= 0) return ferma(ButtonFATTURARIF, S("Indicare la fattura di riferimento per la nota di credito"));
        if (d_.fatturaRiferimento.data(S("DATA")) > doc.data(S("DATA")))
          return ferma(ButtonFATTURARIF,
                       S("La fattura di riferimento selezionata ha una data di emissione successiva alla nota di credito"));
      }
      if (!ComboCAUSALERA->isHidden() && valoreCombo(ComboCAUSALERA).isEmpty())
        return ferma(ComboCAUSALERA, S("Indicare la causale del pagamento della ritenuta d'acconto come da codifiche del "
                                       "Modello 770S"));
      if (valoreCombo(ComboMODALITAPAGAMENTO) == QLatin1String("MP05")) {
        if (EditIBAN->text().trimmed().isEmpty()) return ferma(EditIBAN, S("Indicare il codice IBAN dello studio"));
        if (!shared::ControllaIBAN(EditIBAN->text().trimmed()))
          return ferma(EditIBAN, S("Il codice IBAN dello studio non risulta essere corretto"));
      }
      return true;
    }
    default:
      return true;
  }
}

bool WizardFatturaElettronicaForm::validateCurrentPage() {
  if (!controllaPagina(currentId())) return false;
  leggiValori();
  return true;
}

bool WizardFatturaElettronicaForm::scriviModifiche(QString* errore) {
  // Only the fields the pages changed, each row in its own statement.
  auto scrivi = [&](const QString& tabella, const Record& nuovo, const Record& vecchio, const QString& chiave, const QVariant& id) {
    QStringList campi;
    QVariantList valori;
    QSet<QString> visti;
    auto aggiungi = [&](const QString& campo) {
      const QString nome = db::nomeSql(campo);
      if (visti.contains(nome)) return;
      visti.insert(nome);
      const QVariant v = nuovo.valore(campo), p = vecchio.valore(campo);
      if (v == p || (v.isNull() && p.isNull()) || (v.toString().trimmed() == p.toString().trimmed() && v.typeId() == p.typeId()))
        return;
      campi.append(nome + S(" = ?"));
      valori.append(v);
    };
    for (const Legame* l : legami_)
      if (l->r == &nuovo) aggiungi(l->campo);
    if (&nuovo == &d_.studio) {
      aggiungi(S("REASOCIOUNICO"));
      aggiungi(S("REASTATOLIQUIDAZIONE"));
    } else if (&nuovo == &d_.cliente) {
      aggiungi(S("CODICEIPA"));
      aggiungi(S("CODICEIPAPRIVATI"));
    } else {
      for (const char* c : {"TIPOCOMMESSA", "NUMCOMMESSA", "DATACOMMESSA", "CUPCOMMESSA", "CIGCOMMESSA", "CODICECOMMESSA"}) {
        aggiungi(S(c));
        aggiungi(S(c) + S("2"));
      }
    }
    if (campi.isEmpty()) return true;
    db::Query q(&dati_);
    q.setSql(S("UPDATE ") + tabella + S(" SET ") + campi.join(S(", ")) + S(" WHERE ") + chiave + S(" = ?"));
    for (const QVariant& v : valori) q.addBind(v);
    q.addBind(id);
    return q.exec(errore);
  };
  db::Transaction t(dati_, S("Dati della fattura elettronica"));
  const bool ok = t.ok() &&
                  scrivi(S("INTESTAZIONE"), d_.studio, originale_.studio, S("IDUNICO"), d_.studio.valore(S("IDUNICO"))) &&
                  scrivi(S("SOGGETTI"), d_.cliente, originale_.cliente, S("CODICE"), d_.cliente.valore(S("CODICE"))) &&
                  scrivi(S("FATTURE"), d_.documento, originale_.documento, S("IDUNICO"), nIDParcella);
  return ok && t.commit(errore);
}

bool WizardFatturaElettronicaForm::fine() {
  if (CheckPROVA->isChecked() &&
      !shared::ChiediConferma(S("Attenzione si è scelto di generare un file di prova. Il numero progressivo della fattura non "
                                "verrà incrementato. Continuare?")))
    return false;
  leggiValori();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ScelteFatturaPA s;
  s.tipoDocumento = valoreCombo(ComboTIPODOCUMENTO);
  s.progressivo = EditPROGRESSIVO->text().toLongLong();
  s.prova = CheckPROVA->isChecked();
  if (s.tipoDocumento != QLatin1String("TD04")) d_.fatturaRiferimento = Record();
  xml::Documento doc;
  ProblemaFatturaPA problema;
  if (!GeneraXMLFatturaPA(d_, s, &doc, &problema)) {
    // Back to the page that edits the value, nothing written.
    QApplication::restoreOverrideCursor();
    shared::MostraMessaggio(problema.messaggio);
    while (currentId() > int(problema.pagina) - 1) back();
    return false;
  }
  QString errore;
  if (!scriviModifiche(&errore)) {
    QApplication::restoreOverrideCursor();
    shared::MessaggioErrore(S("Impossibile salvare i dati della fattura elettronica"), errore);
    return true;
  }
  RichiestaArchiviazione r;
  r.progressivo = s.progressivo;
  r.nuovoInvio = lNuovoInvio;
  r.prova = s.prova;
  r.fatturaRiferimento = s.tipoDocumento == QLatin1String("TD04") ? riferimento_ : 0;
  const EsitoArchiviazione e = ArchiviaFatturaPA(dati_, d_, doc, r);
  QApplication::restoreOverrideCursor();
  if (!e.errore.isEmpty()) shared::MessaggioErrore(e.errore);
  if (!e.file.isEmpty()) {
    SegnaFileFatturaPA(e.file, e.stato == StatoFileFatturaPA::Valido);
    if (!e.report.isEmpty())
      shared::MessaggioAvviso(e.stato == StatoFileFatturaPA::Valido ? S("Il file è stato creato con le seguenti segnalazioni")
                                                                    : S("File non valido"),
                              e.report);
  }
  cResult = e.file;
  return true;
}

void WizardFatturaElettronicaForm::accept() {
  if (fine()) QWizard::accept();
}

QString EseguiWizardFatturaElettronica(db::Session& dati, qint64 documento, bool nuovoInvio, db::Session* sistema, QWidget* parent) {
  WizardFatturaElettronicaForm f(dati, sistema, parent);
  f.nIDParcella = documento;
  f.lNuovoInvio = nuovoInvio;
  if (!f.CaricaDatiFattura()) return {};
  f.exec();
  return f.result() == QDialog::Accepted ? f.cResult : QString();
}

}  // namespace einvoice
