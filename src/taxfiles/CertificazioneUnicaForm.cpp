#include "taxfiles/CertificazioneUnicaForm.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/moduli/AzioniCampo.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/moduli/RecordSoggetto.h"
#include "taxfiles/LavoroCertificazioneUnica.h"
#include "taxfiles/LavoroSalvatoCU.h"
#include "taxfiles/ModuliCertificazioneUnica.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace taxfiles {

namespace {

struct CampoDati {
  const char* etichetta;
  const char* nome;
  int massimo;
  bool maiuscolo;
  QString DatiCU::* membro;
};
const CampoDati kSostituto[] = {
    {" Cognome o ragione sociale:", "SOSTITUTO-COGNOME-RAGSOC", 60, false, &DatiCU::sostitutoCognome},
    {" Nome:", "SOSTITUTO-NOME", 20, false, &DatiCU::sostitutoNome},
    {" Codice fiscale:", "SOSTITUTO-CODFIS", 16, true, &DatiCU::sostitutoCodFis},
    {" Comune:", "SOSTITUTO-LDIRES", 40, false, &DatiCU::sostitutoComune},
    {" Provincia:", "SOSTITUTO-PDIRES", 2, true, &DatiCU::sostitutoProvincia},
    {" Indirizzo:", "SOSTITUTO-IDIRES", 40, false, &DatiCU::sostitutoIndirizzo},
    {" CAP:", "SOSTITUTO-CAPDIRES", 5, false, &DatiCU::sostitutoCap},
    {" Email:", "SOSTITUTO-EMAIL", 100, false, &DatiCU::sostitutoEmail},
    {" Telefono:", "SOSTITUTO-TELEFONO", 12, false, &DatiCU::sostitutoTelefono},
    {" Codice sede:", "SOSTITUTO-CODSEDE", 3, false, &DatiCU::sostitutoCodSede}};
const CampoDati kFirmatario[] = {
    {" Cognome o ragione sociale:", "FORNITORE-COGNOME", 24, false, &DatiCU::fornitoreCognome},
    {" Nome:", "FORNITORE-NOME", 20, false, &DatiCU::fornitoreNome},
    {" Codice fiscale:", "FORNITORE-CODFIS", 16, true, &DatiCU::fornitoreCodFis},
    {" Codice fiscale società o ente dichiarante:", "FORNITORE-CODFISENTE", 16, true, &DatiCU::fornitoreCodFisEnte},
    {" Codice Fiscale dell'intermediario:", "INTERMEDIARIO-CODFIS", 16, true, &DatiCU::intermediarioCodFis}};

struct CampoRiga {
  const char* etichetta;
  const char* nome;
  int massimo;
  bool maiuscolo;
  QString RigaAutonomo::* membro;
};
const CampoRiga kPercipiente[] = {
    {" Cognome / Rag. Soc:", "COGNOME-RAGSOC", 60, false, &RigaAutonomo::cognome},
    {" Nome:", "NOME", 20, false, &RigaAutonomo::nome},
    {" Codice Fiscale:", "CODFIS", 16, true, &RigaAutonomo::codFis},
    {" Comune di nascita:", "LDINAS", 40, false, &RigaAutonomo::luogoNascita},
    {" Provincia di nascita:", "PDINAS", 2, true, &RigaAutonomo::provinciaNascita},
    {" Categorie particolari:", "CATEGORIEPART", 2, true, &RigaAutonomo::categorie},
    {" Domicilio fiscale al 01/01/2020:", "LDIRES", 40, false, &RigaAutonomo::comune},
    {" Provincia:", "PDIRES", 2, true, &RigaAutonomo::provincia},
    {" Fusione comune:", "FUSIONECOM", 4, true, &RigaAutonomo::fusioneComune},
    {" Domicilio fiscale al 01/01/2021:", "LDIRES15", 40, false, &RigaAutonomo::comune15},
    {" Provincia (2021):", "PDIRES15", 2, true, &RigaAutonomo::provincia15},
    {" Fusione comune (2021):", "FUSIONECOM15", 4, true, &RigaAutonomo::fusioneComune15},
    {" Stato estero:", "CODSTATOESTERORES", 3, false, &RigaAutonomo::codStatoEsteroRes},
    {" Codice fiscale estero:", "CODFISESTERO", 16, true, &RigaAutonomo::codFisEstero},
    {" Località estera:", "LDIRESESTERO", 40, false, &RigaAutonomo::localitaEstero},
    {" Indirizzo estero:", "IDIRESESTERO", 35, false, &RigaAutonomo::indirizzoEstero},
    {" Identificativo dell'invio:", "IDENTIFICATIVOST", 17, false, &RigaAutonomo::identificativoSt},
    {" Progressivo attribuito dal Servizio Telematico alla singola CU:", "PROGCUST", 6, false, &RigaAutonomo::progCuSt}};
const CampoRiga kModulo[] = {{" Anno:", "ANNO", 4, false, &RigaAutonomo::anno}};
const char* const kCodiciNonSoggette[][2] = {{"", ""},
                                             {"1", "Compensi percepiti da docenti"},
                                             {"5", "Soggetti D.lgs 147 2015 - 50% dell'ammontare"},
                                             {"6", "Assegni di servizio civile di cui all’art. 16 del D.lgs. n. 40 del 2017"},
                                             {"7", "Redditi non soggetti a ritenuta"},
                                             {"8", "Redditi esenti"},
                                             {"9", "Soggetti D.lgs 147 2015 comma 1 - 70% dell'ammontare"},
                                             {"10", "Soggetti D.lgs 147 2015 comma 5-bis - 90% dell'ammontare"},
                                             {"11", "Soggetti D.lgs 147 2015 comma 5-quater - 50% dell'ammontare"},
                                             {"12", "Soggetti in regime forfettario"},
                                             {"13", "Decreto legge 23/2020"}};
const char* const kEventi[][2] = {{"", ""},
                                  {"1", "Richieste estorsive"},
                                  {"15", "Per i contribuenti colpiti da altri eventi eccezionali"}};
const char* const kEtichetteImporti[18] = {
    " Ammontare lordo corrisposto:", " Somme non soggette a ritenute:", " Altre somme non soggette a ritenuta:", " Imponibile:",
    " Ritenute a titolo d'acconto:", " Ritenute a titolo d'imposta:", " Ritenute sospese:",
    " Addizionale regionale a titolo d'acconto:", " Addizionale regionale a titolo d'imposta:", " Addizionale regionale sospesa:",
    " Addizionale comunale a titolo d'acconto:", " Addizionale comunale a titolo d'imposta:", " Addizionale comunale sospesa:",
    " Imponibile anni precedenti:", " Ritenute operate anni precedenti:", " Spese rimborsate:", " Ritenute rimborsate:",
    " Somme restituite al netto della ritenuta subita:"};
const char* const kAttivita[][2] = {{"433901", "Attività non specializzate di lavori edili (muratori)"},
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
                                    {"829999", "Altri servizi di sostegno alle imprese nca"},
                                    {"683200", "Amministrazione di condomini"}};
const char* const kCariche[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15"};
const char* const kCausali[] = {"A", "B", "C", "D", "E", "G", "H", "I", "L", "L1", "J", "M", "M1", "M2", "N", "O", "O1",
                                "P", "Q", "R", "S", "T", "U", "V", "V2", "W", "X", "Y", "ZO"};

QComboBox* combo(QWidget* w, const char* nome) {
  auto* c = new QComboBox(w);
  c->setObjectName(QLatin1String(nome));
  return c;
}

QLineEdit* testo(QWidget* w, const char* nome, int massimo, bool maiuscolo) {
  auto* e = new QLineEdit(w);
  e->setObjectName(QStringLiteral("cxDBTextEdit") + QLatin1String(nome));
  e->setMaxLength(massimo);
  // A fiscal code or a province in capitals as typed.
  if (maiuscolo) QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) {
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
      }
    });
  return e;
}

template <size_t N>
QComboBox* lista(QWidget* w, const char* nome, const char* const (&voci)[N][2]) {
  QComboBox* c = combo(w, nome);
  for (const auto& v : voci) c->addItem(QString::fromUtf8(v[1]), QLatin1String(v[0]));
  return c;
}

// A value the list lacks (a work from elsewhere) is added rather than lost.
void scegli(QComboBox* c, const QString& valore) {
  int i = c->findData(valore);
  if (i < 0) {
    c->addItem(valore, valore);
    i = c->count() - 1;
  }
  c->setCurrentIndex(i);
}

QLineEdit* intero(QWidget* w, const char* nome, int massimo) {
  QLineEdit* e = testo(w, nome, massimo, false);
  e->setValidator(new QIntValidator(0, 999, e));
  return e;
}

std::optional<int> leggiIntero(const QComboBox* c) {
  bool ok = false;
  const int v = c->currentData().toString().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}
std::optional<int> leggiIntero(const QLineEdit* e) {
  bool ok = false;
  const int v = e->text().trimmed().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}
QString testoIntero(std::optional<int> v) { return v ? QString::number(*v) : QString(); }

}  // namespace

CertificazioneUnicaForm::CertificazioneUnicaForm(db::Session& dati, db::Session& sistema, const DatiCU& frontespizio,
                                                 const QVector<RigaAutonomo>& r, QWidget* parent)
    : QDialog(parent), datiCU(frontespizio), righe(r), dati_(dati), sistema_(sistema) {
  setObjectName(QStringLiteral("CertificazioneUnicaForm"));
  setWindowTitle(QStringLiteral("Certificazione unica"));
  auto* l = new QVBoxLayout(this);
  auto* schede = new QTabWidget(this);
  schede->setObjectName(QStringLiteral("cxPageControl"));
  schede->addTab(paginaFrontespizio(), QStringLiteral("Frontespizio"));
  auto* lavoro = new QWidget;
  auto* h = new QHBoxLayout(lavoro);
  TreeAUTONOMO = new QTreeWidget(lavoro);
  TreeAUTONOMO->setObjectName(QStringLiteral("cxTreeListAUTONOMO"));
  TreeAUTONOMO->setHeaderHidden(true);
  TreeAUTONOMO->setContextMenuPolicy(Qt::CustomContextMenu);
  h->addWidget(TreeAUTONOMO, 1);
  PagineRiga = new QStackedWidget(lavoro);
  PagineRiga->addWidget(paginaPercipiente());
  PagineRiga->addWidget(paginaModulo());
  h->addWidget(PagineRiga, 2);
  schede->addTab(lavoro, QStringLiteral("Lavoro autonomo"));
  l->addWidget(schede, 1);
  auto* bottoni = new QHBoxLayout;
  const auto bottone = [&](const char* nome, const char* testo) {
    auto* b = new QPushButton(QString::fromUtf8(testo), this);
    b->setObjectName(QLatin1String(nome));
    bottoni->addWidget(b);
    return b;
  };
  ButtonSTAMPA = bottone("cxButtonSTAMPA", "Stampa");
  ButtonFISCONLINE = bottone("cxButtonINVIA", "Fisconline");
  ButtonENTRATEL = bottone("cxButtonENTRATEL", "Entratel");
  ButtonDATI = bottone("cxButtonDATI", "Gestione dati");
  bottoni->addStretch(1);
  ButtonCHIUDI = bottone("cxButtonCHIUDI", "Chiudi");
  l->addLayout(bottoni);
  resize(1000, 700);
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
  connect(TreeAUTONOMO, &QTreeWidget::currentItemChanged, this, [this] { mostraRiga(); });
  connect(TreeAUTONOMO, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it) {
    for (RigaAutonomo& x : righe)
      if (x.id == it->data(0, Qt::UserRole).toLongLong() && x.tipo == 0) x.selezionato = it->checkState(0) == Qt::Checked;
    if (CheckBoxSELEZIONATO && it == TreeAUTONOMO->currentItem()) CheckBoxSELEZIONATO->setChecked(it->checkState(0) == Qt::Checked);
  });
  auto* menuAlbero = new QMenu(this);
  connect(menuAlbero->addAction(QStringLiteral("Seleziona tutto")), &QAction::triggered, this, [this] { selezionaTutto(true); });
  connect(menuAlbero->addAction(QStringLiteral("Deseleziona tutto")), &QAction::triggered, this, [this] { selezionaTutto(false); });
  connect(TreeAUTONOMO, &QWidget::customContextMenuRequested, this,
          [this, menuAlbero](const QPoint& p) { menuAlbero->popup(TreeAUTONOMO->viewport()->mapToGlobal(p)); });
  collegaPulsanti();
  azioniCampi();
  caricaAlbero();
}

void CertificazioneUnicaForm::scegliFirmatario() {
  const qint64 codice =
      shared::EseguiSelectSoggetti(false, 0, std::nullopt, -1, nullptr, QString(), 0, false).section(QLatin1Char(';'), 0, 0).toLongLong();
  if (codice <= 0) return;
  db::Query q(&dati_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT NATURA, COGNOME_RAGSOC, NOME, CODFIS FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(codice);
  if (!q.open() || q.eof()) return;
  if (q.value(0).toString().trimmed() != QLatin1String("PERSONA FISICA"))
    return shared::MostraMessaggio(QStringLiteral("In questa sezione è possibile inserire solo dati di persone fisiche"));
  testi.value(QStringLiteral("FORNITORE-COGNOME"))->setText(q.value(1).toString());
  testi.value(QStringLiteral("FORNITORE-NOME"))->setText(q.value(2).toString());
  testi.value(QStringLiteral("FORNITORE-CODFIS"))->setText(q.value(3).toString().toUpper());
  ComboCARICA->setCurrentIndex(std::max(0, ComboCARICA->findData(QStringLiteral("01"))));
}

void CertificazioneUnicaForm::azioniCampi() {
  // The fields are named after the work's columns, so that the common field actions
  // read and fill them as they would a subject's.
  for (auto i = testi.cbegin(); i != testi.cend(); ++i) i.value()->setProperty(shared::ProprietaNomeCampo, i.key());
  ComboSESSO->setProperty(shared::ProprietaNomeCampo, QStringLiteral("SESSO"));
  EditDDINAS->setProperty(shared::ProprietaNomeCampo, QStringLiteral("DDINAS"));
  static const char* const kAzioni[][2] = {
      {"SOSTITUTO-PDIRES", "TROVAPROVINCIA;SOSTITUTO-LDIRES;SOSTITUTO-PDIRES"},
      {"SOSTITUTO-CAPDIRES", "TROVACAP;SOSTITUTO-LDIRES;SOSTITUTO-CAPDIRES"},
      {"CODFIS", "CALCOLACF;COGNOME-RAGSOC;NOME;LDINAS;SESSO;DDINAS;CODFIS"},
      {"PDINAS", "TROVAPROVINCIA;LDINAS;PDINAS"},
      {"PDIRES", "TROVAPROVINCIA;LDIRES;PDIRES"},
      {"PDIRES15", "TROVAPROVINCIA;LDIRES15;PDIRES15"}};
  for (const auto& [campo, azione] : kAzioni) shared::DichiaraAzioneCampo(testi.value(QLatin1String(campo)), QLatin1String(azione));
  for (const char* comune : {"SOSTITUTO-LDIRES", "LDINAS", "LDIRES", "LDIRES15"}) shared::CompletamentoComuni(testi.value(QLatin1String(comune)));
  shared::InstallaGestoriForm(this);
}

void CertificazioneUnicaForm::collegaPulsanti() {
  // The buttons' menus; the window closes only after a file written.
  auto* menuStampa = new QMenu(this);
  connect(menuStampa->addAction(QStringLiteral("Modello sintetico (percipienti delle somme)")), &QAction::triggered, this,
          [this] { stampa(QStringLiteral("MODELLOCUSINTETICO")); });
  connect(menuStampa->addAction(QStringLiteral("Modello ordinario (Agenzia delle Entrate)")), &QAction::triggered, this,
          [this] { stampa(QStringLiteral("MODELLOCU")); });
  ButtonSTAMPA->setMenu(menuStampa);
  const auto cartella = [this] { return QFileDialog::getExistingDirectory(this, QString(), shared::CartellaDocumenti); };
  connect(ButtonFISCONLINE, &QPushButton::clicked, this, [this, cartella] {
    leggiFrontespizio();
    if (datiCU.sostitutoAttivita.isEmpty()) return shared::MostraMessaggio(QStringLiteral("Indicare il codice attività"));
    const QString c = cartella();
    if (!c.isEmpty() && QDir(c).exists() && scriviFile(c, ModoInvio::Contribuente)) accept();
  });
  auto* menuEntratel = new QMenu(this);
  connect(menuEntratel->addAction(QStringLiteral("Crea nuovo file")), &QAction::triggered, this, [this, cartella] {
    leggiFrontespizio();
    if (datiCU.sostitutoAttivita.isEmpty()) return shared::MostraMessaggio(QStringLiteral("Indicare il codice attività"));
    const QString c = cartella();
    if (!c.isEmpty() && QDir(c).exists() && scriviFile(c, ModoInvio::Entratel)) accept();
  });
  connect(menuEntratel->addAction(QStringLiteral("Aggiungi a file esistente")), &QAction::triggered, this, [this] {
    const QString f = QFileDialog::getOpenFileName(this, QString(), shared::TempPath, QStringLiteral("File flusso invio CU (*.cur)"));
    if (!f.isEmpty() && aggiungiAFile(f)) accept();
  });
  ButtonENTRATEL->setMenu(menuEntratel);
  auto* menuDati = new QMenu(this);
  connect(menuDati->addAction(QStringLiteral("Salva modello ...")), &QAction::triggered, this, [this] {
    const QString f = QFileDialog::getSaveFileName(this, QString(), shared::CartellaDocumenti, QStringLiteral("Lavori CU (*.CU)"));
    if (!f.isEmpty()) salvaLavoro(f);
  });
  connect(menuDati->addAction(QStringLiteral("Carica modello ...")), &QAction::triggered, this, [this] {
    const QString f = QFileDialog::getOpenFileName(this, QString(), shared::CartellaDocumenti, QStringLiteral("Lavori CU (*.CU)"));
    if (!f.isEmpty()) caricaLavoro(f);
  });
  ButtonDATI->setMenu(menuDati);
}

void CertificazioneUnicaForm::opzioniStampa(QWidget* p, QGridLayout* g, int& r) {
  g->addWidget(new QLabel(QStringLiteral(" Opzioni di stampa"), p), r, 0);
  const auto opzione = [&](QCheckBox*& c, const char* nome, const char* testo, bool spunta) {
    c = new QCheckBox(QString::fromUtf8(testo), p);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(spunta);
    g->addWidget(c, r++, 1, 1, 2);
  };
  opzione(CheckBoxMODIFICABILE, "cxCheckBoxMODIFICABILE", "Genera PDF modificabile", true);
  opzione(CheckBoxPERFORNITORE, "cxCheckBoxPERFORNITORE", "Genera singolo file PDF per ogni fornitore", false);
  opzione(CheckBoxGRASSETTO, "cxCheckBoxGRASSETTO", "Stampa campi in \"grassetto\"", true);
}

QWidget* CertificazioneUnicaForm::paginaFrontespizio() {
  auto* p = new QWidget;
  auto* g = new QGridLayout(p);
  int r = 0;
  CheckBoxANNULAMENTO = new QCheckBox(QStringLiteral("Annullamento"), p);
  CheckBoxANNULAMENTO->setObjectName(QStringLiteral("cxDBCheckBoxANNULAMENTO"));
  CheckBoxSOSTITUZIONE = new QCheckBox(QStringLiteral("Sostituzione"), p);
  CheckBoxSOSTITUZIONE->setObjectName(QStringLiteral("cxDBCheckBoxSOSTITUZIONE"));
  g->addWidget(new QLabel(QStringLiteral(" Tipo di comunicazione"), p), r, 0);
  g->addWidget(CheckBoxANNULAMENTO, r, 1);
  g->addWidget(CheckBoxSOSTITUZIONE, r++, 2);
  // At most one kind: ticking one clears the other, and says what the payees' pages want.
  connect(CheckBoxANNULAMENTO, &QCheckBox::toggled, this, [this](bool on) {
    if (on) CheckBoxSOSTITUZIONE->setChecked(false);
    tipoComunicazioneCambiato(on ? 2 : 0);
  });
  connect(CheckBoxSOSTITUZIONE, &QCheckBox::toggled, this, [this](bool on) {
    if (on) CheckBoxANNULAMENTO->setChecked(false);
    tipoComunicazioneCambiato(on ? 1 : 0);
  });
  const auto campi = [&](const CampoDati* elenco, int quanti) {
    for (int i = 0; i < quanti; ++i) {
      const CampoDati& c = elenco[i];
      QLineEdit* e = testo(p, c.nome, c.massimo, c.maiuscolo);
      e->setText(datiCU.*c.membro);
      testi.insert(QLatin1String(c.nome), e);
      g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), p), r, 0);
      if (qstrcmp(c.nome, "FORNITORE-COGNOME") != 0) {
        g->addWidget(e, r++, 1, 1, 2);
        continue;
      }
      auto* scegli = new QPushButton(QStringLiteral("..."), p);
      scegli->setObjectName(QStringLiteral("cxDBButtonEditFORNITORE-COGNOME"));
      scegli->setMaximumWidth(40);
      connect(scegli, &QPushButton::clicked, this, &CertificazioneUnicaForm::scegliFirmatario);
      g->addWidget(e, r, 1);
      g->addWidget(scegli, r++, 2, Qt::AlignLeft);
    }
  };
  campi(kSostituto, int(std::size(kSostituto)));
  ComboATTIVITA = combo(p, "cxDBLookupComboBoxSOSTITUTO-ATTIVITA");
  ComboATTIVITA->addItem(QString(), QString());
  for (const auto& a : kAttivita) ComboATTIVITA->addItem(QLatin1String(a[0]) + QStringLiteral(" - ") + QString::fromUtf8(a[1]), QLatin1String(a[0]));
  ComboATTIVITA->setCurrentIndex(std::max(0, ComboATTIVITA->findData(datiCU.sostitutoAttivita)));
  g->addWidget(new QLabel(QStringLiteral(" Codice attività:"), p), r, 0);
  g->addWidget(ComboATTIVITA, r++, 1, 1, 2);
  campi(kFirmatario, int(std::size(kFirmatario)));
  ComboCARICA = combo(p, "cxDBLookupComboBoxFORNITORE-CARICA");
  for (const char* c : kCariche) ComboCARICA->addItem(QLatin1String(c), QLatin1String(c));
  ComboCARICA->setCurrentIndex(std::max(0, ComboCARICA->findData(datiCU.fornitoreCarica)));
  g->addWidget(new QLabel(QStringLiteral(" Codice carica:"), p), r, 0);
  g->addWidget(ComboCARICA, r++, 1, 1, 2);
  LabelNUMCERT = new QLabel(p);
  LabelNUMCERT->setObjectName(QStringLiteral("cxDBLabelNUMCERTAUTONOMO"));
  g->addWidget(new QLabel(QStringLiteral(" Numero certificazioni lavoro autonomo e provvigioni:"), p), r, 0);
  g->addWidget(LabelNUMCERT, r++, 1);
  EditDATADOC = new shared::EditorData(datiCU.dataDocumento, p);
  EditDATADOC->setObjectName(QStringLiteral("cxDBDateEditDATADOC"));
  g->addWidget(new QLabel(QStringLiteral(" Data documento:"), p), r, 0);
  g->addWidget(EditDATADOC, r++, 1);
  sezioneImpegno(p, g, r);
  {
    const QSignalBlocker a(CheckBoxANNULAMENTO), b(CheckBoxSOSTITUZIONE);
    CheckBoxANNULAMENTO->setChecked(datiCU.annullamento);
    CheckBoxSOSTITUZIONE->setChecked(datiCU.sostituzione);
  }
  opzioniStampa(p, g, r);
  g->setRowStretch(r, 1);
  return p;
}

void CertificazioneUnicaForm::sezioneImpegno(QWidget* p, QGridLayout* g, int& r) {
  ComboIMPEGNO = combo(p, "cxDBImageComboBoxTIPOIMPEGNO");
  ComboIMPEGNO->addItem(QString(), QStringLiteral("0"));
  ComboIMPEGNO->addItem(QStringLiteral("La dichiarazione è stata predisposta dal contribuente"), QStringLiteral("1"));
  ComboIMPEGNO->addItem(QStringLiteral("La dichiarazione è stata predisposta da chi effettua l'invio"), QStringLiteral("2"));
  ComboIMPEGNO->setCurrentIndex(std::max(0, ComboIMPEGNO->findData(datiCU.tipoImpegno)));
  g->addWidget(new QLabel(QStringLiteral(" Impegno a presentare in via telematica la dichiarazione:"), p), r, 0);
  g->addWidget(ComboIMPEGNO, r++, 1, 1, 2);
  EditDATAIMPEGNO = new shared::EditorData(p);
  EditDATAIMPEGNO->setObjectName(QStringLiteral("cxDBDateEditDATAIMPEGNO"));
  EditDATAIMPEGNO->setPermettiVuota(true);
  EditDATAIMPEGNO->setDate(datiCU.dataImpegno);
  g->addWidget(new QLabel(QStringLiteral(" Data dell'impegno:"), p), r, 0);
  g->addWidget(EditDATAIMPEGNO, r++, 1);
  CheckBoxINTERMEDIARIO = new QCheckBox(QStringLiteral("Invio effettuato da parte dell'intemediario"), p);
  CheckBoxINTERMEDIARIO->setObjectName(QStringLiteral("cxDBCheckBoxINTERMEDIARIO"));
  CheckBoxINTERMEDIARIO->setChecked(datiCU.intermediario);
  g->addWidget(CheckBoxINTERMEDIARIO, r++, 1, 1, 2);
  testi.value(QStringLiteral("INTERMEDIARIO-CODFIS"))->setEnabled(datiCU.intermediario);
  connect(CheckBoxINTERMEDIARIO, &QCheckBox::toggled, testi.value(QStringLiteral("INTERMEDIARIO-CODFIS")), &QWidget::setEnabled);
}

QWidget* CertificazioneUnicaForm::paginaPercipiente() {
  auto* p = new QWidget;
  auto* g = new QGridLayout(p);
  int r = 0;
  for (const CampoRiga& c : kPercipiente) {
    QLineEdit* e = testo(p, c.nome, c.massimo, c.maiuscolo);
    testi.insert(QLatin1String(c.nome), e);
    g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), p), r, 0);
    g->addWidget(e, r++, 1);
  }
  EditDDINAS = new shared::EditorData(p);
  EditDDINAS->setObjectName(QStringLiteral("cxDBDateEditDDINAS"));
  EditDDINAS->setPermettiVuota(true);
  g->addWidget(new QLabel(QStringLiteral(" Data di nascita:"), p), r, 0);
  g->addWidget(EditDDINAS, r++, 1);
  ComboSESSO = combo(p, "cxDBComboBoxSESSO");
  for (const char* x : {"", "F", "M"}) ComboSESSO->addItem(QLatin1String(x), QLatin1String(x));
  ComboEVENTI = lista(p, "cxDBImageComboBoxEVENTI", kEventi);
  EditESCLUSIONE = intero(p, "ESCLUSIONE", 2);
  EditSTATOESTERO = intero(p, "STATOESTERO", 3);
  for (const auto& [etichetta, campo] : {std::pair<const char*, QWidget*>{" Sesso:", ComboSESSO},
                                         {" Eventi eccezionali:", ComboEVENTI},
                                         {" Casi di esclusione dalla precompilata:", EditESCLUSIONE},
                                         {" Codice stato estero:", EditSTATOESTERO}}) {
    g->addWidget(new QLabel(QString::fromUtf8(etichetta), p), r, 0);
    g->addWidget(campo, r++, 1);
  }
  CheckBoxNONRESSCHUMAKER = new QCheckBox(QStringLiteral("Non residenti schumaker"), p);
  CheckBoxNONRESSCHUMAKER->setObjectName(QStringLiteral("cxDBCheckBoxNONRESSCHUMAKER"));
  g->addWidget(CheckBoxNONRESSCHUMAKER, r++, 1, Qt::AlignLeft);
  ComboCAUSALE = combo(p, "cxDBLookupComboBoxCAUSALE");
  for (const char* c : kCausali) ComboCAUSALE->addItem(QLatin1String(c), QLatin1String(c));
  g->addWidget(new QLabel(QStringLiteral(" Causale:"), p), r, 0);
  g->addWidget(ComboCAUSALE, r++, 1);
  CheckBoxSELEZIONATO = new QCheckBox(QStringLiteral("Certificazione da inviare"), p);
  CheckBoxSELEZIONATO->setObjectName(QStringLiteral("cxDBCheckBoxSELEZIONATO"));
  g->addWidget(CheckBoxSELEZIONATO, r++, 1, Qt::AlignLeft);
  g->setRowStretch(r, 1);
  return p;
}

QWidget* CertificazioneUnicaForm::paginaModulo() {
  auto* p = new QWidget;
  auto* g = new QGridLayout(p);
  int r = 0;
  CheckBoxANTICIPAZIONE = new QCheckBox(QStringLiteral("Anticipazione"), p);
  CheckBoxANTICIPAZIONE->setObjectName(QStringLiteral("cxDBCheckBoxANTICIPAZIONE"));
  g->addWidget(CheckBoxANTICIPAZIONE, r++, 1, Qt::AlignLeft);  // a click beside the text is no tick
  for (const CampoRiga& c : kModulo) {
    QLineEdit* e = testo(p, c.nome, c.massimo, c.maiuscolo);
    testi.insert(QLatin1String(c.nome) + QStringLiteral("_MODULO"), e);
    g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), p), r, 0);
    g->addWidget(e, r++, 1);
  }
  // The code of the non-subject sums, its number shown beside the description.
  ComboCODICE = lista(p, "cxDBImageComboBoxCODICE", kCodiciNonSoggette);
  auto* numero = new QLineEdit(p);
  numero->setObjectName(QStringLiteral("cxDBTextEditCODICE"));
  numero->setReadOnly(true);
  numero->setMaximumWidth(50);
  connect(ComboCODICE, &QComboBox::currentIndexChanged, numero, [this, numero] { numero->setText(ComboCODICE->currentData().toString()); });
  auto* codice = new QHBoxLayout;
  codice->addWidget(ComboCODICE, 1);
  codice->addWidget(numero);
  g->addWidget(new QLabel(QStringLiteral(" Codice:"), p), r, 0);
  g->addLayout(codice, r++, 1);
  const QStringList nomi = CampiAutonomo(RigaAutonomo{}).keys();
  const char* const campi[18] = {"LORDO",          "NONSOGGETTECONV", "NONSOGGETTEALTRO", "IMPONIBILE",     "RITENUTEACC",
                                 "RITENUTEIMP",    "RITENUTESOSP",    "ADDIZIONALEACC",   "ADDIZIONALEIMP", "ADDIZIONALESOSP",
                                 "ADDIZCOMCC",     "ADDIZCOMIMP",     "ADDIZCOMSOSP",     "IMPONIBILEPREC", "RITENUTEPREC",
                                 "SPESERIMB",      "RITENUTERIMB",    "SOMMERESTITUITE"};
  for (int i = 0; i < 18; ++i) {
    auto* e = new shared::EditorImporto(2, p);
    e->setObjectName(QStringLiteral("cxDBCurrencyEdit") + QLatin1String(campi[i]));
    importi.insert(QLatin1String(campi[i]), e);
    // A text that is no amount is refused with its message; the amount typed before stays.
    connect(e, &QLineEdit::editingFinished, this, [this, e, i] {
      QString errore;
      if (e->valida(&errore)) return leggiRiga();
      RigaAutonomo* m = rigaCorrente();
      e->impostaValore(m && m->importi[size_t(i)] != 0 ? QVariant(m->importi[size_t(i)]) : QVariant());
      shared::MostraMessaggio(errore);
    });
    g->addWidget(new QLabel(QString::fromUtf8(kEtichetteImporti[i]), p), r, 0);
    g->addWidget(e, r++, 1);
  }
  g->setRowStretch(r, 1);
  return p;
}

void CertificazioneUnicaForm::caricaAlbero() {
  const QSignalBlocker blocco(TreeAUTONOMO);
  TreeAUTONOMO->clear();
  corrente_ = -1;
  QVector<RigaAutonomo> ordinate = righe;
  std::stable_sort(ordinate.begin(), ordinate.end(), [](const RigaAutonomo& a, const RigaAutonomo& b) { return a.id < b.id; });
  int percipienti = 0;
  for (const RigaAutonomo& p : std::as_const(ordinate)) {
    if (p.tipo != 0 || p.padre != 0) continue;
    ++percipienti;
    QString t = p.cognome;
    if (!p.nome.isEmpty()) t += QLatin1Char(' ') + p.nome;
    if (!p.codFis.isEmpty()) t += QStringLiteral(" - ") + p.codFis;
    auto* voce = new QTreeWidgetItem(TreeAUTONOMO, {t});
    voce->setData(0, Qt::UserRole, p.id);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    voce->setCheckState(0, p.selezionato ? Qt::Checked : Qt::Unchecked);
    for (const RigaAutonomo& m : std::as_const(ordinate))
      if (m.padre == p.id && m.tipo == 1) {
        auto* figlio = new QTreeWidgetItem(voce, {QStringLiteral("Modulo n° %1").arg(m.prog)});
        figlio->setData(0, Qt::UserRole, m.id);
      }
  }
  TreeAUTONOMO->expandAll();
  LabelNUMCERT->setText(QString::number(percipienti));
  if (TreeAUTONOMO->topLevelItemCount() > 0) TreeAUTONOMO->setCurrentItem(TreeAUTONOMO->topLevelItem(0));
  mostraRiga();
}

RigaAutonomo* CertificazioneUnicaForm::rigaCorrente() {
  for (RigaAutonomo& r : righe)
    if (r.id == corrente_) return &r;
  return nullptr;
}

void CertificazioneUnicaForm::leggiRiga() {
  RigaAutonomo* r = rigaCorrente();
  if (!r) return;
  if (r->tipo == 0) {
    for (const CampoRiga& c : kPercipiente) (*r).*c.membro = testi.value(QLatin1String(c.nome))->text().trimmed();
    r->dataNascita = EditDDINAS->valore();
    r->selezionato = CheckBoxSELEZIONATO->isChecked();
    r->causale = ComboCAUSALE->currentData().toString();
    r->sesso = ComboSESSO->currentData().toString();
    r->eventi = leggiIntero(ComboEVENTI);
    r->esclusione = leggiIntero(EditESCLUSIONE);
    r->statoEstero = leggiIntero(EditSTATOESTERO);
    r->nonResidenteSchumaker = CheckBoxNONRESSCHUMAKER->isChecked();
    // The reason of a payee is its modules' (the excluded sums' module keeps none).
    for (RigaAutonomo& m : righe)
      if (m.padre == r->id && m.tipo == 1 && !m.causale.isEmpty()) m.causale = r->causale;
    r->codiceComune = CodiceComuneCU(sistema_, r->comune, r->provincia, QDate(kAnnoRedditiCU, 1, 1));
    r->codiceComune15 = CodiceComuneCU(sistema_, r->comune15, r->provincia15, QDate(kAnnoRedditiCU + 1, 1, 1));
    return;
  }
  for (const CampoRiga& c : kModulo) (*r).*c.membro = testi.value(QLatin1String(c.nome) + QStringLiteral("_MODULO"))->text().trimmed();
  r->codice = ComboCODICE->currentData().toString();
  r->anticipazione = CheckBoxANTICIPAZIONE->isChecked();
  int i = 0;
  for (const char* nome : {"LORDO", "NONSOGGETTECONV", "NONSOGGETTEALTRO", "IMPONIBILE", "RITENUTEACC", "RITENUTEIMP", "RITENUTESOSP",
                           "ADDIZIONALEACC", "ADDIZIONALEIMP", "ADDIZIONALESOSP", "ADDIZCOMCC", "ADDIZCOMIMP", "ADDIZCOMSOSP",
                           "IMPONIBILEPREC", "RITENUTEPREC", "SPESERIMB", "RITENUTERIMB", "SOMMERESTITUITE"}) {
    double v = 0;
    if (shared::InterpretaNumero(importi.value(QLatin1String(nome))->text(), &v)) r->importi[size_t(i)] = v;
    ++i;
  }
}

void CertificazioneUnicaForm::mostraRiga() {
  leggiRiga();
  QTreeWidgetItem* voce = TreeAUTONOMO->currentItem();
  corrente_ = voce ? voce->data(0, Qt::UserRole).toLongLong() : -1;
  const RigaAutonomo* r = rigaCorrente();
  PagineRiga->setEnabled(r != nullptr);
  if (!r) return;
  PagineRiga->setCurrentIndex(r->tipo == 0 ? 0 : 1);
  if (r->tipo == 0) {
    for (const CampoRiga& c : kPercipiente) testi.value(QLatin1String(c.nome))->setText((*r).*c.membro);
    EditDDINAS->setDate(r->dataNascita);
    CheckBoxSELEZIONATO->setChecked(r->selezionato);
    ComboCAUSALE->setCurrentIndex(std::max(0, ComboCAUSALE->findData(r->causale)));
    scegli(ComboSESSO, r->sesso);
    scegli(ComboEVENTI, testoIntero(r->eventi));
    EditESCLUSIONE->setText(testoIntero(r->esclusione));
    EditSTATOESTERO->setText(testoIntero(r->statoEstero));
    CheckBoxNONRESSCHUMAKER->setChecked(r->nonResidenteSchumaker);
    const bool precedente = CheckBoxANNULAMENTO->isChecked() || CheckBoxSOSTITUZIONE->isChecked();
    for (const char* n : {"IDENTIFICATIVOST", "PROGCUST"}) testi.value(QLatin1String(n))->setEnabled(precedente);
    return;
  }
  for (const CampoRiga& c : kModulo) testi.value(QLatin1String(c.nome) + QStringLiteral("_MODULO"))->setText((*r).*c.membro);
  scegli(ComboCODICE, r->codice);
  CheckBoxANTICIPAZIONE->setChecked(r->anticipazione);
  int i = 0;
  for (shared::EditorImporto* e : {importi.value(QStringLiteral("LORDO")), importi.value(QStringLiteral("NONSOGGETTECONV")),
                                   importi.value(QStringLiteral("NONSOGGETTEALTRO")), importi.value(QStringLiteral("IMPONIBILE")),
                                   importi.value(QStringLiteral("RITENUTEACC")), importi.value(QStringLiteral("RITENUTEIMP")),
                                   importi.value(QStringLiteral("RITENUTESOSP")), importi.value(QStringLiteral("ADDIZIONALEACC")),
                                   importi.value(QStringLiteral("ADDIZIONALEIMP")), importi.value(QStringLiteral("ADDIZIONALESOSP")),
                                   importi.value(QStringLiteral("ADDIZCOMCC")), importi.value(QStringLiteral("ADDIZCOMIMP")),
                                   importi.value(QStringLiteral("ADDIZCOMSOSP")), importi.value(QStringLiteral("IMPONIBILEPREC")),
                                   importi.value(QStringLiteral("RITENUTEPREC")), importi.value(QStringLiteral("SPESERIMB")),
                                   importi.value(QStringLiteral("RITENUTERIMB")), importi.value(QStringLiteral("SOMMERESTITUITE"))}) {
    const double v = r->importi[size_t(i++)];
    e->impostaValore(v != 0 ? QVariant(v) : QVariant());
  }
}

void CertificazioneUnicaForm::leggiFrontespizio() {
  for (const CampoDati& c : kSostituto) datiCU.*c.membro = testi.value(QLatin1String(c.nome))->text().trimmed();
  for (const CampoDati& c : kFirmatario) datiCU.*c.membro = testi.value(QLatin1String(c.nome))->text().trimmed();
  datiCU.sostitutoAttivita = ComboATTIVITA->currentData().toString();
  datiCU.fornitoreCarica = ComboCARICA->currentData().toString();
  datiCU.tipoImpegno = ComboIMPEGNO->currentData().toString();
  datiCU.dataDocumento = EditDATADOC->valore();
  datiCU.dataImpegno = EditDATAIMPEGNO->valore();
  datiCU.intermediario = CheckBoxINTERMEDIARIO->isChecked();
  datiCU.annullamento = CheckBoxANNULAMENTO->isChecked();
  datiCU.sostituzione = CheckBoxSOSTITUZIONE->isChecked();
  leggiRiga();
}

void CertificazioneUnicaForm::tipoComunicazioneCambiato(int tipo) {
  const bool precedente = CheckBoxANNULAMENTO->isChecked() || CheckBoxSOSTITUZIONE->isChecked();
  for (const char* n : {"IDENTIFICATIVOST", "PROGCUST"}) testi.value(QLatin1String(n))->setEnabled(precedente);
  if (tipo == 1)
    shared::MostraMessaggio(QStringLiteral("Selezionare i soli fornitori per i quali si desidera presentare una certificazione in "
                                           "sostituzione e compilare la sezione \"Sostituzione della certificazione\" nella pagina "
                                           "lavoratore autonomo"));
  if (tipo == 2)
    shared::MostraMessaggio(QStringLiteral("Selezionare i soli fornitori per i quali si desidera annullare una certificazione e "
                                           "compilare la sezione \"Annullamento della certificazione\" nella pagina lavoratore "
                                           "autonomo"));
}

void CertificazioneUnicaForm::selezionaTutto(bool spunta) {
  for (RigaAutonomo& r : righe) r.selezionato = spunta;  // payees and modules alike
  for (int i = 0; i < TreeAUTONOMO->topLevelItemCount(); ++i)
    TreeAUTONOMO->topLevelItem(i)->setCheckState(0, spunta ? Qt::Checked : Qt::Unchecked);
}

bool CertificazioneUnicaForm::scriviFile(const QString& cartella, ModoInvio modo) {
  leggiFrontespizio();
  if (datiCU.sostitutoAttivita.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Indicare il codice attività"));
    return false;
  }
  const QString percorso = QDir(cartella).filePath(NomeFileCU(datiCU, modo));
  if (QFile::exists(percorso) && !shared::ChiediConferma(QStringLiteral("Sovrascrivere il file ") + percorso + QLatin1Char('?')))
    return false;
  QString file, e;
  if (!ScriviFileCU(cartella, datiCU, righe, modo, settings::leggi(settings::Chiave::CodiceFiscaleProduttore).toString(),
                    shared::Oggi(), &file, &e)) {
    shared::MostraMessaggio(e);
    return false;
  }
  fileScritto = file;
  shared::MostraMessaggio(QStringLiteral("Il documento ") + NomeFileCU(datiCU, modo) + QStringLiteral(" è stato creato in \n") +
                          QDir::toNativeSeparators(cartella) + QDir::separator());
  return true;
}

bool CertificazioneUnicaForm::aggiungiAFile(const QString& file) {
  leggiFrontespizio();
  QString e;
  if (!AggiungiAFileCU(file, datiCU, righe, settings::leggi(settings::Chiave::CodiceFiscaleProduttore).toString(), shared::Oggi(), &e)) {
    shared::MostraMessaggio(e);
    return false;
  }
  fileScritto = file;
  shared::MostraMessaggio(QStringLiteral("Il documento ") + file + QStringLiteral(" è stato aggiornato con successo"));
  return true;
}

bool CertificazioneUnicaForm::salvaLavoro(const QString& file) {
  leggiFrontespizio();
  QString e;
  if (!SalvaLavoroCU(file, datiCU, righe, &e)) {
    shared::MostraMessaggio(e);
    return false;
  }
  fileScritto = file;
  return true;
}

bool CertificazioneUnicaForm::caricaLavoro(const QString& file) {
  DatiCU d;
  QVector<RigaAutonomo> r;
  QString e;
  if (!CaricaLavoroCU(file, &d, &r, &e)) {
    shared::MostraMessaggio(e);
    return false;
  }
  datiCU = d;
  righe = r;
  corrente_ = -1;
  for (const CampoDati& c : kSostituto) testi.value(QLatin1String(c.nome))->setText(datiCU.*c.membro);
  for (const CampoDati& c : kFirmatario) testi.value(QLatin1String(c.nome))->setText(datiCU.*c.membro);
  ComboATTIVITA->setCurrentIndex(std::max(0, ComboATTIVITA->findData(datiCU.sostitutoAttivita)));
  ComboCARICA->setCurrentIndex(std::max(0, ComboCARICA->findData(datiCU.fornitoreCarica)));
  ComboIMPEGNO->setCurrentIndex(std::max(0, ComboIMPEGNO->findData(datiCU.tipoImpegno)));
  EditDATADOC->setDate(datiCU.dataDocumento);
  EditDATAIMPEGNO->setDate(datiCU.dataImpegno);
  CheckBoxINTERMEDIARIO->setChecked(datiCU.intermediario);
  CheckBoxANNULAMENTO->setChecked(datiCU.annullamento);
  CheckBoxSOSTITUZIONE->setChecked(datiCU.sostituzione);
  caricaAlbero();
  shared::MostraMessaggio(QStringLiteral("Certificazione caricata con successo"));
  return true;
}

namespace {
// The positions of a model folder, in the order of their index.
QVector<PosizioneCU> posizioniModello(db::Session& sistema, const QString& modello) {
  QVector<PosizioneCU> r;
  if (!sistema.tableExists(QStringLiteral("POSIZIONI"))) return r;
  db::Query q(&sistema);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT TABELLA, PAGINA, NOMECAMPO, COLONNA, RIGA, DIM, FONT, FONTSIZE, GIUSTIFICA, QUANTI FROM POSIZIONI "
                          "WHERE MODELLO = ? ORDER BY TABELLA, PAGINA, ORDINE, IDUNICO"));
  q.addBind(modello);
  for (q.open(); !q.eof(); q.next())
    r.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toDouble(), q.value(4).toDouble(),
              q.value(5).toDouble(), q.value(6).toInt(), q.value(7).toDouble(), q.value(8).toString(), q.value(9).toInt(), {}});
  return r;
}
}  // namespace

bool CertificazioneUnicaForm::stampa(const QString& modello) {
  leggiFrontespizio();
  if (datiCU.sostitutoAttivita.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Indicare il codice attività"));
    return false;
  }
  const bool ordinario = modello == QLatin1String("MODELLOCU");
  const QString cartella = shared::SystemPath + QStringLiteral("/MODELLIPDF/") + modello;
  QVector<PosizioneCU> posizioni = posizioniModello(sistema_, modello);
  const QStringList pagine = ordinario ? QStringList{QStringLiteral("FRONTESPIZIO.PDF"), QStringLiteral("PERCIPIENTE.PDF"), QStringLiteral("MODULO.PDF")}
                                       : QStringList{QStringLiteral("PERCIPIENTE.PDF"), QStringLiteral("MODULO.PDF")};
  bool presenti = QDir(cartella).exists() && !posizioni.isEmpty();
  for (const QString& p : pagine) presenti = presenti && QFile::exists(cartella + QLatin1Char('/') + p);
  if (!presenti) {
    shared::MostraMessaggio(QStringLiteral("Modelli PDF della Certificazione Unica non installati: ") + QDir::toNativeSeparators(cartella));
    return false;
  }
  const bool alcuno = std::any_of(righe.cbegin(), righe.cend(), [](const RigaAutonomo& r) { return r.tipo == 0 && r.selezionato; });
  if (!alcuno) {
    shared::MostraMessaggio(QStringLiteral("Nessun percipiente selezionato"));
    return false;
  }
  QTemporaryDir lavoro;  // the pages while they are made: private, gone afterwards
  const QString web = settings::leggi(settings::Chiave::IndirizzoWebProduttorePdf).toString();
  const OpzioniModuloCU opzioni{CheckBoxMODIFICABILE->isChecked(), CheckBoxGRASSETTO->isChecked()};
  int numero = 1, n = 0;
  QString e;
  // One page filled and saved apart, then appended to `uscita`.
  const auto pagina = [&](pdf::DocumentoPdf& uscita, int tipo, const RigaAutonomo* riga) {
    if (!ordinario && tipo == 1) CompilaPosizioni(posizioni, QStringLiteral("DATI"), 1, CampiDatiCU(datiCU));
    CompilaPosizioni(posizioni, QStringLiteral("DATI"), tipo, CampiDatiCU(datiCU));
    if (riga) CompilaPosizioni(posizioni, QStringLiteral("AUTONOMO"), tipo, CampiAutonomo(*riga));
    const QString file = lavoro.filePath(QStringLiteral("MODELLOCU%1.PDF").arg(++n));
    pdf::DocumentoPdf p;
    if (!CompilaPaginaCU(cartella + QLatin1Char('/') + pagine[tipo - 1], posizioni, tipo, opzioni, &numero, web, file, &e) ||
        !p.carica(file, &e))
      return false;
    return uscita.caricato() ? uscita.unisci(p, &e) : uscita.carica(file, &e);
  };
  const bool perFornitore = CheckBoxPERFORNITORE->isChecked();
  QVector<RigaAutonomo> ordinate = righe;
  std::stable_sort(ordinate.begin(), ordinate.end(), [](const RigaAutonomo& a, const RigaAutonomo& b) { return a.id < b.id; });
  fileStampati.clear();
  pdf::DocumentoPdf tutto;
  bool ok = true;
  int progressivo = 0;
  for (const RigaAutonomo& p : std::as_const(ordinate)) {
    if (!ok || p.tipo != 0 || p.padre != 0 || !p.selezionato) continue;
    pdf::DocumentoPdf proprio;
    pdf::DocumentoPdf& uscita = perFornitore ? proprio : tutto;
    if (ordinario && !uscita.caricato()) ok = pagina(uscita, 1, nullptr);
    ok = ok && pagina(uscita, ordinario ? 2 : 1, &p);
    for (const RigaAutonomo& m : std::as_const(ordinate))
      if (ok && m.padre == p.id && m.tipo == 1) ok = pagina(uscita, ordinario ? 3 : 2, &m);
    ++progressivo;
    if (ok && perFornitore) ok = scriviStampa(proprio, QString::number(progressivo), &e);
  }
  if (ok && !perFornitore) ok = scriviStampa(tutto, QString(), &e);
  if (!ok) {
    shared::MostraMessaggio(e);
    return false;
  }
  return true;
}

bool CertificazioneUnicaForm::scriviStampa(pdf::DocumentoPdf& doc, const QString& numero, QString* e) {
  const QString file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/Certificazioni Uniche ") +
                                                       QString::number(kAnnoRedditiCU) + numero,
                                                   QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
  if (file.isEmpty() || !doc.salva(file, e)) {
    if (e->isEmpty()) *e = QStringLiteral("Impossibile creare il file ") + file;
    return false;
  }
  fileScritto = file;
  fileStampati << file;
  shared::ApriFile(file);
  return true;
}

void EseguiCertificazioneUnica() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  if (!shared::UtenteAbilitato(shared::FunzioneGestioneContabilita, 1)) {
    shared::MostraMessaggio(QStringLiteral("L'utente corrente non è abilitato alla consultazione della contabilità"));
    return;
  }
  QVector<RigaAutonomo> righe;
  QString e;
  if (!RaccogliPercipienti(m->SessionDATA, m->SessionSYSTEM, &righe, &e)) {
    shared::MostraMessaggio(e);
    return;
  }
  if (righe.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Non sono presenti fatture passive soggette a ritenuta d'acconto nell'anno contabile ") +
                            QString::number(kAnnoRedditiCU));
    return;
  }
  CertificazioneUnicaForm f(m->SessionDATA, m->SessionSYSTEM, FrontespizioCU(m->SessionDATA, shared::Oggi()), righe,
                            QApplication::activeWindow());
  f.exec();
}

}  // namespace taxfiles
