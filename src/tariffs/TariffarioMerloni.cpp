#include "tariffs/TariffarioMerloni.h"

#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Numeri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>

namespace tariffs {

namespace {

constexpr int kRuoloCodice = Qt::UserRole + 1;
const QString kAvviso = QStringLiteral("Per importi minori di 25.822,84 euro l'onorario si calcola a discrezione.");

// The class defaults of the design items 14 to 22.
const char* const kClassi[] = {"CAT. A - Prog. e D.LL. - Costruzioni informate a grande semplicità",
                               "CAT. A - Prog. e D.LL. - Impianti per industrie molitorie, cartarie, alimentari",
                               "CAT. A - Prog. e D.LL. - Impianti di fognatura domestica o industriale",
                               "CAT. A - Prog. e D.LL. - Impianti dell'elettrochimica e dell'elettrometallurgia",
                               "Prog. e D.LL. - Macchine isolate e loro parti",
                               "CAT. A - Prog. e D.LL. - Linee tramviarie e strade ferrate in pianure e collina",
                               "CAT. A - Prog. e D.LL. - Bonifiche ed irrigazioni a deflusso naturale",
                               "Prog. e D.LL. - Fognature urbane",
                               "CAT. A - Prog. e D.LL. - Costruzioni ed edifici per opere idrauliche"};
const int kVociFase[] = {9, 9, 5, 5};

}  // namespace

TariffarioMerloniForm::TariffarioMerloniForm(QWidget* parent)
    : FormTariffario(4, QStringLiteral("Tariffario D.M. 4 aprile 2001 (Lavori Pubblici Merloni-Ter)"), QStringLiteral("MERLONITARIFFE"),
                     QStringLiteral("PageControlMERLONI"), parent),
      tabelle_(QStringLiteral("4")) {
  setObjectName(QStringLiteral("TariffarioMerloniForm"));
  costruisciPagine();
}

TariffarioMerloniForm::~TariffarioMerloniForm() = default;

QListWidget* TariffarioMerloniForm::elenco(QFormLayout* l, const QString& nome, bool spunte) {
  QListWidget* w = nullptr;
  if (spunte) {
    w = new QListWidget(l->parentWidget());
    w->setObjectName(nome);
    w->setMaximumHeight(150);
  } else {
    w = listaVoci(l->parentWidget(), nome, [this](QListWidget* v) { cxDBListBoxClick(v); });
  }
  l->addRow(w);
  return w;
}

QLineEdit* TariffarioMerloniForm::riga(QFormLayout* l, QWidget* p, const QString& didascalia, const QString& nome,
                                       const QString& campo) {
  QLineEdit* e = editorTesto(p, nome);
  l->addRow(didascalia, lega(e, campo));
  return e;
}

QComboBox* TariffarioMerloniForm::combo(QFormLayout* l, QWidget* p, const QString& didascalia, const QString& nome,
                                        const QStringList& valori, const QString& campo,
                                        void (TariffarioMerloniForm::*gestore)()) {
  QComboBox* c = sceltaFissa(p, nome, valori);
  auto* etichetta = new QLabel(didascalia, p);
  etichetta->setObjectName(QStringLiteral("Label") + nome.mid(13));
  l->addRow(etichetta, lega(c, campo));
  if (gestore) connect(c, &QComboBox::activated, this, gestore);
  return c;
}


QCheckBox* TariffarioMerloniForm::casella(QFormLayout* l, QWidget* p, const QString& nome, const QString& testo,
                                          const QString& campo) {
  auto* c = new QCheckBox(testo, p);
  c->setObjectName(nome);
  lega(c, campo);
  l->addRow(c);
  return c;
}

// An amount whose exit checks it against the tariff's lowest value.
QLineEdit* TariffarioMerloniForm::importo(QLineEdit* e) {
  connect(e, &QLineEdit::editingFinished, this, [this, e] { cxDBTextEditExit(e); });
  return e;
}

void TariffarioMerloniForm::costruisciPagine() {
  pagineProgettazione();
  pagineRilievi();
}

// Discretionary fees, design and works direction, safety and environmental studies.
void TariffarioMerloniForm::pagineProgettazione() {
  QFormLayout* l = nullptr;
  QWidget* p = nullptr;
  // 1: discretionary fee.
  p = aggiungiPagina(QStringLiteral("TabSheetONORARIDISCR"), &l);
  discrezione_ = elenco(l, QStringLiteral("cxDBListBoxDISCREZIONE"), false);
  riga(l, p, QStringLiteral(" Importo:"), QStringLiteral("cxDBTextEditIMPORTODISCREZIONE"), QStringLiteral("IMPORTO1"));
  for (const char* t : {"Gli onorari a discrezione per prestazioni su opere di importo inferiore a 25.822,84 ",
                        "Euro devono essere stabiliti entro il limite massimo dell'onorario corrispondente alla ",
                        "prestazione per importi pari a 25.822,84 Euro"})
    l->addRow(new QLabel(QString::fromUtf8(t), p));
  // 2: design and works direction.
  p = aggiungiPagina(QStringLiteral("TabSheetPROGDLLBASE"), &l);
  classi_ = elenco(l, QStringLiteral("cxDBListBoxPROGDLLBASE"), false);
  importo(riga(l, p, QStringLiteral(" Importo lavori:"), QStringLiteral("cxDBTextEditIMPORTOPROGETTAZIONE"), QStringLiteral("IMPORTO1")));
  avviso(l, QStringLiteral("LabelWARNINGPROGETTAZIONE"), kAvviso);
  auto* interne = new QTabWidget(p);
  interne->setObjectName(QStringLiteral("PageControlFASI"));
  const char* const schede[] = {"Progetto preliminare", "Progetto definitivo", "Progetto esecutivo", "Direzione lavori"};
  const char* const nomi[] = {"cxCheckListBoxCOSTRDMPROGPREL", "cxCheckListBoxCOSTRDMPROGDEF", "cxCheckListBoxCOSTRDMPROGESEC",
                              "cxCheckListBoxCOSTRDMPROGDIRLAVORI"};
  for (int k = 0; k < 4; ++k) {
    fasi_[k] = new QListWidget(interne);
    fasi_[k]->setObjectName(QString::fromLatin1(nomi[k]));
    interne->addTab(fasi_[k], QString::fromUtf8(schede[k]));
  }
  l->addRow(interne);
  // 3: complete design, no calculation.
  p = aggiungiPagina(QStringLiteral("TabSheetPROGDLLINTEGRALE"), &l);
  elenco(l, QStringLiteral("cxDBListBoxPROGDLLINTEGRALE"), false);
  importo(riga(l, p, QStringLiteral(" Importo delle opere progettate:"), QStringLiteral("cxDBTextEditIMPORTOOPERE"), QStringLiteral("IMPORTO1")));
  elenco(l, QStringLiteral("cxCheckListBoxPRESTAZIONIPARZIALI"), true)->setEnabled(false);
  avviso(l, QStringLiteral("LabelWARNINGOPERE"), kAvviso);
  // 4: safety coordination.
  p = aggiungiPagina(QStringLiteral("TabSheetSICUREZZA"), &l);
  categorie_ = elenco(l, QStringLiteral("cxDBListBoxSICUREZZA"), false);
  importo(riga(l, p, QStringLiteral(" Importo delle opere:"), QStringLiteral("cxDBTextEditIMPORTOSICUREZZA"), QStringLiteral("IMPORTO1")));
  avviso(l, QStringLiteral("LabelWARNINGSICUREZZA"), kAvviso);
  l->addRow(new QLabel(QStringLiteral(" Descrizione delle fasi"), p));
  sicurezza_ = elenco(l, QStringLiteral("cxCheckListBoxSICUREZZA"), true);
  l->addRow(new QLabel(QStringLiteral(" Maggiorazioni ed incrementi"), p));
  maggiorazioni_ = elenco(l, QStringLiteral("cxCheckListBoxMAGGIORAZIONISIC"), true);
  // 5: environmental studies.
  p = aggiungiPagina(QStringLiteral("TabSheetIMPATTO"), &l);
  QLineEdit* ambiente = riga(l, p, QStringLiteral(" Importo delle opere:"), QStringLiteral("cxDBTextEditIMPORTOIMPATTO"), QStringLiteral("IMPORTO1"));
  combo(l, p, QStringLiteral(" Tipologie:"), QStringLiteral("cxDBComboBoxPRESTAZIONEIMPATTO"),
        {QStringLiteral("Prefattibilità ambientale"), QStringLiteral("Studio di impatto ambientale per opere soggette a VIA"),
         QStringLiteral("Studio di fattibilità ambientale per opere escluse da VIA")},
        QStringLiteral("DESCRIZIONE3"));
  l->addRow(new QLabel(QStringLiteral(" Descrizione delle prestazioni"), p));
  impatto_ = elenco(l, QStringLiteral("cxCheckListBoxIMPATTO"), true);
  avviso(l, QStringLiteral("LabelWARNINGIMPATTO"), QStringLiteral("Per importi minori di 258.228,45 euro l'onorario si calcola a discrezione."));
  connect(ambiente, &QLineEdit::editingFinished, this, [this, ambiente] { cxDBTextEditExit(ambiente); });
}

// Expropriations, the project manager, and the surveys.
void TariffarioMerloniForm::pagineRilievi() {
  QFormLayout* l = nullptr;
  QWidget* p = nullptr;
  // 6: expropriations.
  p = aggiungiPagina(QStringLiteral("TabSheetESPROPRI"), &l);
  riga(l, p, QStringLiteral(" Numero di partite catastali: "), QStringLiteral("cxDBTextEditPARTITE"), QStringLiteral("IMPORTO1"));
  riga(l, p, QStringLiteral(" Numero di particelle:"), QStringLiteral("cxDBTextEditPARTICELLE"), QStringLiteral("IMPORTO2"));
  casella(l, p, QStringLiteral("cxDBCheckBoxVERBALE"), QStringLiteral("Redazione del verbale di consistenza"), QStringLiteral("LOGIC1"));
  riga(l, p, QStringLiteral(" Numero di particelle:"), QStringLiteral("cxDBTextEditPARTICELLEVERBALE"), QStringLiteral("NUM1"));
  riga(l, p, QStringLiteral(" Numero dei fabbricati:"), QStringLiteral("cxDBTextEditFABBRICATI"), QStringLiteral("NUM2"));
  riga(l, p, QStringLiteral(" Numero di frazionamenti:"), QStringLiteral("cxDBTextEditFRAZIONAMENTI"), QStringLiteral("NUM3"));
  // 7: project manager and external support.
  p = aggiungiPagina(QStringLiteral("TabSheetRDP"), &l);
  combo(l, p, QStringLiteral(" Tipo di prestazione:"), QStringLiteral("cxDBComboBoxPRESTAZIONE"),
        {QStringLiteral("Prestazione integrale"), QStringLiteral("Prestazione non integrale")}, QStringLiteral("DESCRIZIONE2"),
        &TariffarioMerloniForm::cxDBComboBoxPRESTAZIONEPropertiesChange);
  rdp_ = elenco(l, QStringLiteral("cxCheckListBoxRDPNONINTEGR"), true);
  auto* supporto = casella(l, p, QStringLiteral("cxDBCheckBoxSUPPORTO"), QStringLiteral("Attività di supporto esterna all'amministrazione"),
                           QStringLiteral("LOGIC2"));
  connect(supporto, &QCheckBox::clicked, this, &TariffarioMerloniForm::cxDBCheckBoxSUPPORTOClick);
  riga(l, p, QStringLiteral("Onorario per progettazione e D.LL.:"), QStringLiteral("cxDBTextEditONORARIOPROG"), QStringLiteral("IMPORTO2"));
  importo(riga(l, p, QStringLiteral(" Importo delle opere:"), QStringLiteral("cxDBTextEditIMPORTORDPOPERE"), QStringLiteral("IMPORTO1")));
  avviso(l, QStringLiteral("LabelWARNINGRDPOPERE"), kAvviso);
  // 8: plano-altimetric survey.
  p = aggiungiPagina(QStringLiteral("TabSheetRILIEVIALTIMETRICI"), &l);
  combo(l, p, QStringLiteral(" Tipo di terreno:"), QStringLiteral("cxDBComboBoxTERRENO"),
        {QStringLiteral("Terreni medi e poco alberati"), QStringLiteral("Terreni alberati, chiusi da siepi o vigneti"),
         QStringLiteral("Terreni con bosco di alto fusto"), QStringLiteral("Terreni con bosco ceduo (necessario taglio con ronchetto)"),
         QStringLiteral("Terreni acquitrinosi od invasi dalle acque")},
        QStringLiteral("DESCRIZIONE2"));
  combo(l, p, QStringLiteral(" Tipo di scala:"), QStringLiteral("cxDBComboBoxSCALA"),
        {QStringLiteral("- Scala - 1:200; 100 Pt per ettaro; Equidistanza 20 cm"), QStringLiteral("- Scala - 1:500; 70 Pt per ettaro; Equidistanza 50 cm"),
         QStringLiteral("- Scala - 1:1000; 30 Pt per ettaro; Equidistanza 100 cm"),
         QStringLiteral("- Scala - 1:2000; 20 Pt per ettaro; Equidistanza 100 cm"),
         QStringLiteral("- Scala - 1:5000; 14 Pt per ettaro; Equidistanza 2500 cm"),
         QStringLiteral("- Scala - 1:10000; 8 Pt per ettaro; Equidistanza 2500 cm")},
        QStringLiteral("DESCRIZIONE3"));
  riga(l, p, QStringLiteral(" Dimensioni del terreno:"), QStringLiteral("cxDBTextEditETTARI"), QStringLiteral("NUM1"));
  casella(l, p, QStringLiteral("cxDBCheckBoxMONTAGNA"), QStringLiteral("Lavori in montagna a quota superiore a 1300 m"), QStringLiteral("LOGIC2"));
  auto* pendenza = casella(l, p, QStringLiteral("cxDBCheckBoxMAGTERRENI"), QStringLiteral("Terreni con pendenza superiore al 3%"), QStringLiteral("LOGIC1"));
  connect(pendenza, &QCheckBox::clicked, this, &TariffarioMerloniForm::cxDBCheckBoxMAGTERRENIClick);
  auto* spin = new QDoubleSpinBox(p);
  spin->setObjectName(QStringLiteral("cxDBSpinEditMAGTERRENO"));
  spin->setRange(0, 25);
  spin->setSingleStep(0.25);
  spin->setSuffix(QStringLiteral(" %"));
  l->addRow(QString(), lega(spin, QStringLiteral("NUM2")));
  // 9: profiles and sections; the sections count takes any value from 0.
  p = aggiungiPagina(QStringLiteral("TabSheetPROFILILONG"), &l);
  auto* sezioni = new QDoubleSpinBox(p);
  sezioni->setObjectName(QStringLiteral("cxDBTextEditNUMSEZIONI"));
  sezioni->setRange(0, 1e6);
  sezioni->setDecimals(0);
  l->addRow(QStringLiteral(" Numero sezioni trasv. (min 15):"), lega(sezioni, QStringLiteral("NUM2")));
  combo(l, p, QStringLiteral(" Tipo di scala (profili):"), QStringLiteral("cxDBComboBoxSCALAPROFILI"),
        {QStringLiteral("- Scala profili - 1:2000 (lunghezze); 1:200 (altezze)"), QStringLiteral("- Scala profili - 1:5000 (lunghezze); 1:500 (altezze)")},
        QStringLiteral("DESCRIZIONE2"), &TariffarioMerloniForm::cxDBComboBoxSCALAPROFILIPropertiesChange);
  auto* km = new QLabel(QStringLiteral(" Numero di km:"), p);
  km->setObjectName(QStringLiteral("LabelNUMKM"));
  l->addRow(km, lega(editorTesto(p, QStringLiteral("cxDBTextEditNUMKM")), QStringLiteral("NUM1")));
  combo(l, p, QStringLiteral(" Tipo di scala (sezioni):"), QStringLiteral("cxDBComboBoxSCALASEZIONI"), {QStringLiteral("- Scala sezioni - 1:200 - 1:100")},
        QStringLiteral("DESCRIZIONE3"));
  riga(l, p, QStringLiteral(" Larghezza delle sezioni in metri:"), QStringLiteral("cxDBTextEditLARGHEZZA"), QStringLiteral("NUM3"));
  // 10: GPS survey.
  p = aggiungiPagina(QStringLiteral("TabSheetRILIEVIGPS"), &l);
  riga(l, p, QStringLiteral(" Numero di punti con tolleranza planimetrica +/- 5 mm ed altimetrica  +/- 10 mm "), QStringLiteral("cxDBTextEditPUNTI"),
       QStringLiteral("NUM1"))
      ->setToolTip(QStringLiteral("Numero di punti con tolleranza planimetrica +/- 5 mm ed altimetrica  +/- 10 mm (Incluso raccordo topografico "
                                  "con 3 capisaldi e pilastrino in calcestruzzo)"));
  // 11: building survey.
  p = aggiungiPagina(QStringLiteral("TabSheetRILIEVIMANUFATTI"), &l);
  combo(l, p, QStringLiteral(" Tipo di edificio:"), QStringLiteral("cxDBComboBoxEDIFICIO"),
        {QStringLiteral("Edifici con pianta semplice e ambienti regolari"), QStringLiteral("Edifici con pianta complicata e ambienti di varia forma")},
        QStringLiteral("DESCRIZIONE3"));
  combo(l, p, QStringLiteral(" Scala:"), QStringLiteral("cxDBComboBoxSCALAEDIFICIO"),
        {QStringLiteral("1:10"), QStringLiteral("1:20"), QStringLiteral("1:50"), QStringLiteral("1:100"), QStringLiteral("1:200"), QStringLiteral("1:500")},
        QStringLiteral("DESCRIZIONE2"));
  riga(l, p, QStringLiteral(" Numero totale di piani (compresa la copertura):"), QStringLiteral("cxDBTextEditPIANI"), QStringLiteral("IMPORTO1"));
  riga(l, p, QStringLiteral(" Area rilevata del primo piano disegnato: "), QStringLiteral("cxDBTextEditAREA1"), QStringLiteral("IMPORTO2"));
  riga(l, p, QStringLiteral(" Area complessiva degli altri piani: "), QStringLiteral("cxDBTextEditAREA2"), QStringLiteral("IMPORTO3"));
  riga(l, p, QStringLiteral(" Volume dell'edificio:"), QStringLiteral("cxDBTextEditVOLUME"), QStringLiteral("NUM1"));
  riga(l, p, QStringLiteral(" Numero di prospetti disegnati:"), QStringLiteral("cxDBTextEditPROSPETTI"), QStringLiteral("NUM2"));
  riga(l, p, QStringLiteral(" Superficie totale dei prospetti disegnati:"), QStringLiteral("cxDBTextEditSUPPROSPETTI"), QStringLiteral("NUM3"));
  l->addRow(new QLabel(QStringLiteral(" Maggiorazioni"), p));
  rilievo_ = elenco(l, QStringLiteral("cxCheckListBoxMAGGIORIORAZIONIRIL"), true);
}

bool TariffarioMerloniForm::apriTabelleTariffa(QString* errore) {
  if (!tabelle_.carica(sistema(), QStringLiteral("MERLONI"), errore)) return false;
  return shared::ApriTabellaProtetta(TableMERLONIVOCI, &sistema(), shared::SystemPath, QStringLiteral("MERLONIVOCI"), {},
                                     {.solaLettura = true});
}

QList<db::Table*> TariffarioMerloniForm::tabelleForm() { return FormTariffario::tabelleForm() << &TableMERLONIVOCI; }

int TariffarioMerloniForm::paginaVoce(int id, int padre, bool figli) const {
  if (id >= 10 && id <= 13) return id - 2;
  if (id >= 14 && id <= 22) return 2;
  if (id >= 23 && id <= 31) return 3;
  if (id >= 32 && id <= 40) return 4;
  if (padre == -1) return figli ? 0 : id;
  return padre;
}

bool TariffarioMerloniForm::voceCalcolata(int id) const { return VoceCalcolataMerloni(id); }

void TariffarioMerloniForm::nascondiPannelli() {
  nascondiAvvisi();
}

void TariffarioMerloniForm::RiempiElenco(QListWidget* l, int gruppo, bool spunte) {
  l->clear();
  if (!TableMERLONIVOCI.isActive()) return;
  TableMERLONIVOCI.setRange(QVariant(gruppo));
  for (bool ok = TableMERLONIVOCI.first(); ok && !TableMERLONIVOCI.eof(); ok = TableMERLONIVOCI.next()) {
    auto* v = new QListWidgetItem(TableMERLONIVOCI.value(QStringLiteral("DESCRIZIONE")).toString(), l);
    v->setData(kRuoloCodice, TableMERLONIVOCI.value(QStringLiteral("CODTAB")).toString());
    if (spunte) {
      v->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
      v->setCheckState(Qt::Unchecked);
    }
  }
}

QList<QPair<QListWidget*, QStringList>> TariffarioMerloniForm::flagDiVoce(int id) const {
  auto flag = [](const char* g, int da, int a) {
    QStringList l;
    for (int n = da; n <= a; ++n) l << QString::fromLatin1(g) + QString::number(n);
    return l;
  };
  if (id == 5) return {{impatto_, flag("LOGIC", 1, 20)}};
  if (id == 7) return {{rdp_, flag("LOGIC", 1, 20)}};
  if (id == 13) return {{rilievo_, flag("LOGIC", 1, 20)}};
  if (id >= 14 && id <= 22)
    return {{fasi_[0], flag("LOGIC", 1, 9)},
            {fasi_[1], flag("LOGIC", 10, 18)},
            {fasi_[2], flag("LOGIC", 19, 20) + flag("TEMPL", 1, 3)},
            {fasi_[3], flag("TEMPL", 4, 8)}};
  if (id >= 32 && id <= 40) return {{sicurezza_, flag("LOGIC", 1, 5)}, {maggiorazioni_, flag("LOGIC", 6, 20)}};
  return {};
}

bool TariffarioMerloniForm::ripristinaCalcolo() { return RipristinaCalcolo(sistema(), TableTARIFFARIOTEMP, &ritorno_); }

void TariffarioMerloniForm::preparaVoce(int id, bool ripristinato) {
  auto predefinito = [&](const char* campo, const QVariant& v) {
    if (!ripristinato) impostaCampo(QString::fromLatin1(campo), v);
  };
  if (!ripristinato)
    for (int n = 1; n <= 8; ++n) impostaCampo(QStringLiteral("TEMPL%1").arg(n), false);
  const QString titolo = TableVOCI.value(QStringLiteral("TITOLO")).toString();
  switch (id) {
    case 1:
      RiempiElenco(discrezione_, 1, false);
      predefinito("DESCRIZIONE1", discrezione_->count() > 0 ? discrezione_->item(discrezione_->count() - 1)->text() : QString());
      break;
    case 5:
      RiempiElenco(impatto_, 5, true);
      predefinito("DESCRIZIONE1", titolo.toLower());
      predefinito("DESCRIZIONE3", QStringLiteral("Prefattibilità ambientale"));
      break;
    case 6:
      predefinito("LOGIC1", true);
      predefinito("DESCRIZIONE1", titolo.toLower());
      break;
    case 7:
      RiempiElenco(rdp_, 7, true);
      predefinito("LOGIC2", true);
      predefinito("DESCRIZIONE1", titolo.toLower());
      predefinito("DESCRIZIONE2", QStringLiteral("Prestazione integrale"));
      break;
    case 10:
      predefinito("DESCRIZIONE1", titolo);
      predefinito("DESCRIZIONE2", QStringLiteral("Terreni medi e poco alberati"));
      predefinito("DESCRIZIONE3", QStringLiteral("- Scala - 1:200; 100 Pt per ettaro; Equidistanza 20 cm"));
      predefinito("NUM2", 3.25);
      break;
    case 11:
      predefinito("DESCRIZIONE1", titolo);
      predefinito("DESCRIZIONE2", QStringLiteral("- Scala profili - 1:2000 (lunghezze); 1:200 (altezze)"));
      predefinito("DESCRIZIONE3", QStringLiteral("- Scala sezioni - 1:200 - 1:100"));
      break;
    case 12: predefinito("DESCRIZIONE1", titolo); break;
    case 13:
      RiempiElenco(rilievo_, 13, true);
      predefinito("DESCRIZIONE1", titolo);
      predefinito("DESCRIZIONE2", QStringLiteral("1:10"));
      predefinito("DESCRIZIONE3", QStringLiteral("Edifici con pianta semplice e ambienti regolari"));
      break;
    default:
      if (id >= 14 && id <= 22) {
        findChild<QTabWidget*>(QStringLiteral("PageControlFASI"))->setCurrentIndex(0);
        for (int k = 0; k < 4; ++k) RiempiElenco(fasi_[k], 8 + k, true);
        RiempiElenco(classi_, id, false);
        predefinito("DESCRIZIONE1", QString::fromUtf8(kClassi[id - 14]));
      } else if (id >= 32 && id <= 40) {
        RiempiElenco(sicurezza_, 41, true);
        RiempiElenco(maggiorazioni_, 42, true);
        // The categories of the class the calculation prices (item minus 18).
        RiempiElenco(categorie_, id - 18, false);
        predefinito("DESCRIZIONE1", QString());
      }
      break;
  }
  // A stored item without check lists gets its own TEMPL flags back (LOGIC came with the inputs).
  if (ripristinato && flagDiVoce(id).isEmpty())
    for (int n = 1; n <= 8; ++n) impostaCampo(QStringLiteral("TEMPL%1").arg(n), ritorno_.value(QStringLiteral("TEMPL%1").arg(n)).toBool());
  if (ripristinato)
    for (const auto& [lista, flag] : flagDiVoce(id))
      for (int i = 0; i < lista->count() && i < flag.size(); ++i)
        lista->item(i)->setCheckState(ritorno_.value(flag.at(i)).toBool() ? Qt::Checked : Qt::Unchecked);
  shared::CaricaLegami(this);
  for (QListWidget* l : {classi_, categorie_}) {
    if (l->count() == 0 || (l == classi_) != (id >= 14 && id <= 22) || (l == categorie_) != (id >= 32 && id <= 40)) continue;
    const QList<QListWidgetItem*> trovati = l->findItems(testo(QStringLiteral("DESCRIZIONE1")), Qt::MatchExactly);
    l->setCurrentItem(trovati.isEmpty() ? nullptr : trovati.first());
    if (l->currentRow() >= 0) cxDBListBoxClick(l);
  }
  if (id == 7) {
    cxDBComboBoxPRESTAZIONEPropertiesChange();
    cxDBCheckBoxSUPPORTOClick();
  }
  if (id == 10) cxDBCheckBoxMAGTERRENIClick();
  if (id == 11) cxDBComboBoxSCALAPROFILIPropertiesChange();
}

void TariffarioMerloniForm::cxDBListBoxClick(QListWidget* l) {
  if (!l || l->currentRow() < 0) return;
  nNum = l->currentRow();
}

void TariffarioMerloniForm::cxDBComboBoxPRESTAZIONEPropertiesChange() {
  auto* c = findChild<QComboBox*>(QStringLiteral("cxDBComboBoxPRESTAZIONE"));
  if (shared::LegameCampo* b = shared::LegameCampo::di(c)) b->scrivi();
  rdp_->setEnabled(c->currentIndex() == 1);
}

void TariffarioMerloniForm::cxDBComboBoxSCALAPROFILIPropertiesChange() {
  auto* c = findChild<QComboBox*>(QStringLiteral("cxDBComboBoxSCALAPROFILI"));
  if (shared::LegameCampo* b = shared::LegameCampo::di(c)) b->scrivi();
  findChild<QLabel*>(QStringLiteral("LabelNUMKM"))
      ->setText(c->currentIndex() == 1 ? QStringLiteral(" Scala per tratti limitati, introdurre l'estensione (max 10 km):")
                                       : QStringLiteral(" Numero di km:"));
}

void TariffarioMerloniForm::cxDBCheckBoxMAGTERRENIClick() {
  findChild<QWidget*>(QStringLiteral("cxDBSpinEditMAGTERRENO"))->setEnabled(findChild<QCheckBox*>(QStringLiteral("cxDBCheckBoxMAGTERRENI"))->isChecked());
}

void TariffarioMerloniForm::cxDBCheckBoxSUPPORTOClick() {
  const bool esterno = findChild<QCheckBox*>(QStringLiteral("cxDBCheckBoxSUPPORTO"))->isChecked();
  findChild<QWidget*>(QStringLiteral("cxDBTextEditIMPORTORDPOPERE"))->setEnabled(!esterno);
  findChild<QWidget*>(QStringLiteral("cxDBTextEditONORARIOPROG"))->setEnabled(esterno);
}

void TariffarioMerloniForm::cxDBTextEditExit(QLineEdit* e) {
  if (shared::LegameCampo* b = shared::LegameCampo::di(e)) b->scrivi();
  TableTARIFFARIOTEMP.post();
  const double v = num(QStringLiteral("IMPORTO1"));
  if (v == 0) return;  // the warning keeps its state
  if (auto* a = findChild<QLabel*>(QStringLiteral("LabelWARNING") + e->objectName().mid(19)))
    a->setVisible(v < (e->objectName() == QLatin1String("cxDBTextEditIMPORTOIMPATTO") ? 258228.45 : 25822.84));
}

ElencoSpuntato TariffarioMerloniForm::spuntato(QListWidget* l) const {
  ElencoSpuntato e;
  for (int i = 0; i < l->count(); ++i) {
    e.testi << l->item(i)->text();
    e.codici << l->item(i)->data(kRuoloCodice).toString();
    e.spuntate << (l->item(i)->checkState() == Qt::Checked);
  }
  return e;
}

std::optional<double> TariffarioMerloniForm::CalcolaTariffa(int id) {
  InputMerloni in;
  in.voce = id;
  in.titolo = TableVOCI.value(QStringLiteral("TITOLO")).toString();
  for (int n = 0; n < 3; ++n) {
    in.descrizione[n] = testo(QStringLiteral("DESCRIZIONE%1").arg(n + 1));
    in.num[n] = num(QStringLiteral("NUM%1").arg(n + 1));
    in.importo[n] = num(QStringLiteral("IMPORTO%1").arg(n + 1));
  }
  for (int n = 1; n <= 20; ++n) in.logic[n] = flag(QStringLiteral("LOGIC%1").arg(n));
  in.memo1 = testo(QStringLiteral("MEMO1"));
  const bool progetto = id >= 14 && id <= 22, sicurezza = id >= 32 && id <= 40;
  if ((progetto || sicurezza) && TableMERLONIVOCI.isActive()) {
    // The class entry at the list's position, in the group the calculation prices.
    TableMERLONIVOCI.setRange(QVariant(progetto ? id : id - 18));
    if (!TableMERLONIVOCI.isEmpty()) {
      TableMERLONIVOCI.first();
      TableMERLONIVOCI.moveTo(qMax(0, nNum));
      in.codiceClasse = TableMERLONIVOCI.value(QStringLiteral("CODTAB")).toString();
    }
  }
  for (int k = 0; k < 4; ++k) in.fasi[k] = spuntato(fasi_[k]);
  if (id == 5) in.elenco = spuntato(impatto_);
  if (id == 7) in.elenco = spuntato(rdp_);
  if (id == 13) in.elenco = spuntato(rilievo_);
  if (sicurezza) {
    in.elenco = spuntato(sicurezza_);
    in.maggiorazioni = spuntato(maggiorazioni_);
  }
  const EsitoMerloni e = CalcolaTariffaMerloni(in, tabelle_);
  if (!e.calcolato || !tariffaDisponibile(e.mancante)) return std::nullopt;
  if (sicurezza) {
    impostaCampo(QStringLiteral("TEMPN1"), 0);
    impostaCampo(QStringLiteral("TEMPA1"), QStringLiteral("22"));
  }
  Record extra{{QStringLiteral("RIMBORSOSPESE1"), e.spese}, {QStringLiteral("DESCRIMBORSOSPESE1"), e.testoSpese}};
  // The input record's descriptions, whatever the description lines of the line.
  for (int n = 1; n <= 3; ++n) extra.insert(QStringLiteral("DESCRIZIONE%1").arg(n), in.descrizione[n - 1]);
  const auto liste = flagDiVoce(id);
  for (int n = 1; n <= 8; ++n) extra.insert(QStringLiteral("TEMPL%1").arg(n), liste.isEmpty() && flag(QStringLiteral("TEMPL%1").arg(n)));
  for (const auto& [lista, flagLista] : liste) {
    for (int i = 0; i < flagLista.size(); ++i) extra.insert(flagLista.at(i), i < lista->count() && lista->item(i)->checkState() == Qt::Checked);
  }
  if (!scriviRisultati(e.descrizioni, e.totale, e.testo, liste.isEmpty() ? 20 : 0, extra)) return std::nullopt;
  return e.totale + e.spese;
}

bool EseguiTariffarioMerloni(qint64 nIDTariffa, bool lNuovo, bool standAlone) {
  return EseguiCalcolatore<TariffarioMerloniForm>(nIDTariffa, lNuovo, standAlone);
}

}  // namespace tariffs
