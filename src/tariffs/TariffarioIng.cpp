/*
 * Builds the entry pages of tariff 2 and turns what is typed there into a fee. The constructor
 * creates the pages and fills three maps: item to list, check box to percentage spin, edit to exit
 * check. preparaVoce then sets up the page of one item, fills its list from TableINGVOCI, writes
 * the starting values and loads the bound editors. Clicks on lists and boxes adjust the page, and
 * CalcolaTariffa gathers it all into an InputIng for CalcolaTariffaIng. The methods share nNum,
 * the chosen row, and the range and cursor of TableINGVOCI, so a range must be set before a
 * position in it is used.
 */
#include "tariffs/TariffarioIng.h"

#include "platform/db/Query.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "tariffs/CalcoloIng.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tariffs {

namespace {

// The amount quoted here is the 129.11 that cxDBTextEditExit compares against. The two must change
// together, or the text will contradict the moment at which it appears.
const QString kAvvisoImporto = QStringLiteral("Per importi minori di 129,11 euro l'onorario si calcola a discrezione");
// Compared with the row text in cxDBListBoxClick, so it has to match the DESCRIZIONE of the entry
// character for character. A changed description would switch the page to the estimate-value
// layout.
const QString kBeniRustici = QStringLiteral("Inventari e consegne di beni rustici");
const QStringList kScaleRilievi{QStringLiteral("1:500"), QStringLiteral("1:1000"), QStringLiteral("1:2000"),
                                QStringLiteral("1:5000")};
const QStringList kNature{QStringLiteral("Pianura"), QStringLiteral("Collina"), QStringLiteral("Montagna")};
// preparaVoce writes the first of these as a literal default for items 4 and 24. Rewording it here
// without changing it there would leave the default without a matching choice.
const QStringList kTipiLavori{QStringLiteral("Nuove opere"), QStringLiteral("Riparazioni e trasformazioni"),
                              QStringLiteral("Aggiunte e ampliamenti"), QStringLiteral("Ordinaria manutenzione")};
// Role under which RiempiElenco keeps an entry's CODTAB beside its visible text. CalcolaTariffa
// reads the codes of the services back through it.
constexpr int kRuoloCodice = Qt::UserRole + 1;

// The page of the items below the groups: their own page; the classes of works show
// their group's page (2).
int paginaFiglio(int id) {
  // Indexed by id - 21, one place for each id from 21 to 41: id 23 gives index 2 and page 4, id 30
  // gives index 9 and page 12. Ids outside that span give -1, which paginaVoce takes as a request
  // for the parent's page. A new id needs both a new place and a wider range test.
  static const int pagine[] = {3, 5, 4, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 15, 16, 17, 17, 18, 19, 20, 21};
  return id >= 21 && id <= 41 ? pagine[id - 21] : -1;
}

// Groups rows under one named widget, so that mostra can show or hide them together with their
// captions. The new layout comes back through l and its margins are zero, so the nested rows don't
// gain an extra indent. Callers reuse one lp variable, which therefore refers to the latest panel.
QWidget* pannello(QWidget* p, const QString& nome, QFormLayout** l) {
  auto* w = new QWidget(p);
  w->setObjectName(nome);
  *l = new QFormLayout(w);
  (*l)->setContentsMargins(0, 0, 0, 0);
  return w;
}

}  // namespace

// The tables are opened later, in apriTabelleTariffa, so the pages are built here with empty
// lists. preparaVoce fills them once an item is known.
TariffarioIngForm::TariffarioIngForm(QWidget* parent)
    : FormTariffario(2, QStringLiteral("Tariffario degli Architetti/Ingegneri (Legge 143/1949 e successive modifiche ed integrazioni)"),
                     QStringLiteral("INGTARIFFE"), QStringLiteral("PageControlTARIFFARIO"), parent),
      tabelle_(QStringLiteral("2")) {
  setObjectName(QStringLiteral("TariffarioIngForm"));
  costruisciPagine();
}

TariffarioIngForm::~TariffarioIngForm() = default;

QListWidget* TariffarioIngForm::lista(QWidget* pagina, const QString& nome) {
  return listaVoci(pagina, nome, [this](QListWidget* l) { cxDBListBoxClick(l); });
}

// The object name of the box is the key to its spin, and CheckBoxClick and nascondiPannelli look
// the spin up by it. An empty campo leaves the box unbound, as the urgency box needs because its
// field changes with the item. An empty spinCampo gives a plain box. tabellaSpin lets the
// percentage live in another table than the flag, and nomeSpin replaces the name derived from
// nome.
QCheckBox* TariffarioIngForm::casella(QFormLayout* l, const QString& nome, const QString& testo, const QString& campo,
                                      const QString& spinCampo, double minimo, double massimo, db::Table* tabellaSpin,
                                      const QString& nomeSpin) {
  QWidget* p = l->parentWidget();
  auto* c = new QCheckBox(testo, p);
  c->setObjectName(QStringLiteral("cxDBCheckBox") + nome);
  if (!campo.isEmpty()) lega(c, campo);
  if (spinCampo.isEmpty()) {
    l->addRow(c);
  } else {
    auto* s = new QDoubleSpinBox(p);
    s->setObjectName(nomeSpin.isEmpty() ? QStringLiteral("cxDBSpinEdit") + nome : nomeSpin);
    s->setRange(minimo, massimo);
    s->setSuffix(QStringLiteral(" %"));
    // Disabled until CheckBoxClick finds the box checked, so a percentage can't be edited while
    // its increase is off.
    s->setEnabled(false);
    lega(s, spinCampo, tabellaSpin);
    spinDiCasella_.insert(c->objectName(), s);
    l->addRow(c, s);
  }
  // clicked is emitted for user actions and not when a stored value is loaded with setChecked.
  // That is why preparaVoce calls CheckBoxClick itself after loading.
  connect(c, &QCheckBox::clicked, this, [this, c] { CheckBoxClick(c); });
  return c;
}


// The table argument decides what a field name means. IMPORTO1 without a table belongs to the
// calculation line, while IMPORTO1 with TableINGVOCI is the rate of the current tariff entry.
// Several pages show both side by side.
QLineEdit* TariffarioIngForm::riga(QFormLayout* l, QWidget* p, const QString& didascalia, const QString& nome,
                                   const QString& campo, db::Table* t) {
  QLineEdit* e = editorTesto(p, nome);
  l->addRow(didascalia, lega(e, campo, t));
  return e;
}

// activated reports a choice made by the user, not an index set by code. After loading a class of
// works preparaVoce must therefore run the handler on its own.
QComboBox* TariffarioIngForm::combo(QFormLayout* l, QWidget* p, const QString& didascalia, const QString& nome,
                                    const QStringList& valori, const QString& campo, db::Table* t) {
  QComboBox* c = sceltaFissa(p, nome, valori);
  l->addRow(didascalia, lega(c, campo, t));
  connect(c, &QComboBox::activated, this, &TariffarioIngForm::cxDBComboBoxDESCRIZIONE2PropertiesChange);
  return c;
}

// The order of the four calls fixes the page numbers: they add pages 1 to 6, 7 to 11, 12 to 16 and
// 17 to 21. paginaVoce and cxDBTextEditExit use these numbers, so a page inserted in the middle
// shifts all that follow.
void TariffarioIngForm::costruisciPagine() {
  QList<QLineEdit*> uscite;
  pagineOpere(uscite);
  pagineAgrarie(uscite);
  pagineRilievi(uscite);
  pagineNavali(uscite);
  // The edits collected by the builders have a warning label to drive. The flag is looked up when
  // editing ends, not when connecting, so preparaVoce and cxDBListBoxClick can switch the check on
  // and off as the item or entry changes.
  for (QLineEdit* e : uscite) {
    controlloUscita_.insert(e, true);
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      if (controlloUscita_.value(e)) cxDBTextEditExit(e);
    });
  }
  // Kept out of uscite because its check starts switched off. preparaVoce turns it on for item 23
  // and off again for items 4 and 24, which share the edit.
  QLineEdit* misuraImporto = findChild<QLineEdit*>(QStringLiteral("cxDBTextEditIMPORTOMISURACONTABILITA"));
  controlloUscita_.insert(misuraImporto, false);
  connect(misuraImporto, &QLineEdit::editingFinished, this, [this, misuraImporto] {
    if (controlloUscita_.value(misuraImporto)) cxDBTextEditExit(misuraImporto);
  });
  for (const char* n : {"cxDBCheckBoxDIRITTOFISSO", "cxDBCheckBoxCOMPESSO"}) {
    auto* c = findChild<QCheckBox*>(QString::fromLatin1(n));
    connect(c, &QCheckBox::clicked, this, [this, c] { CheckBoxClick(c); });
  }

  // The urgency, under every page but the empty one.
  db::Table* voci = &TableVOCI;
  auto* bottom = new QWidget(areaCondizionale);
  bottom->setObjectName(QStringLiteral("PanelBOTTOM"));
  auto* lb = new QFormLayout(bottom);
  lb->setContentsMargins(0, 0, 0, 0);
  // Built without a field for the box: preparaVoce binds it to the LOGIC field that belongs to the
  // item. The percentage is PERC2 of TableVOCI, a different value from the PERC2 of the
  // calculation line that page 12 uses for subdivisions.
  urgenza_ = casella(lb, QStringLiteral("URGENZA"), QStringLiteral("Speciale urgenza (15%)"), {}, QStringLiteral("PERC2"), 0, 25, voci);
  areaCondizionale->layout()->addWidget(bottom);
}

// Works: time-based fees, execution, testing, accounting, calculations review, appraisal.
void TariffarioIngForm::pagineOpere(QList<QLineEdit*>& uscite) {
  // Edits bound to this table show the rates of the entry under the cursor and must be reloaded
  // whenever the cursor moves. The table is opened read-only unless tariffs may be modified.
  db::Table* righe = &TableINGVOCI;
  QFormLayout* l = nullptr;
  QFormLayout* lp = nullptr;
  // 1: time-based fees.
  QWidget* p = aggiungiPagina(QStringLiteral("TabSheetONORARIVACAZIONE"), &l);
  // The assignment inside the call registers the list as that of item 1 while adding it to the
  // page. Without the registration preparaVoce would treat the item as one that has no list.
  l->addRow(listaDiVoce_[1] = lista(p, QStringLiteral("cxDBListBoxVACAZIONE")));
  riga(l, p, QStringLiteral(" Numero ore o frazione di ora: "), QStringLiteral("cxDBTextEditORE"), QStringLiteral("NUM1"));
  riga(l, p, QStringLiteral(" Tariffa oraria:"), QStringLiteral("cxDBTextEditTARIFFAORARIA"), QStringLiteral("IMPORTO1"), righe);
  riga(l, p, QStringLiteral(" Numero di ore di aiutanti iscritti all'albo: "), QStringLiteral("cxDBTextEditOREISCRITTI"), QStringLiteral("NUM2"));
  riga(l, p, QStringLiteral(" Tariffa oraria:"), QStringLiteral("cxDBTextEditTARIFFAISCRITTI"), QStringLiteral("IMPORTO2"), righe);
  riga(l, p, QStringLiteral(" Numero ore di aiutanti di concetto:"), QStringLiteral("cxDBTextEditOREAIUTANTI"), QStringLiteral("NUM3"));
  riga(l, p, QStringLiteral(" Tariffa oraria:"), QStringLiteral("cxDBTextEditTARIFFAAIUTANTI"), QStringLiteral("IMPORTO3"), righe);
  // Flag and percentage sit in different tables: LOGIC1 in the calculation line, PERC in the
  // tariff entry. CalcolaTariffa reads them in the same way and passes the percentage on when the
  // flag is set.
  casella(l, QStringLiteral("DISAGEVOLI"), QStringLiteral("Aumento per condizioni disagevoli"), QStringLiteral("LOGIC1"),
          QStringLiteral("PERC"), 0, 100, righe);
  // 2: the classes of works.
  p = aggiungiPagina(QStringLiteral("TabSheetPRESTAZIONIESECUZIONE"), &l);
  QListWidget* classi = lista(p, QStringLiteral("cxDBListBoxPRESTAZIONIESECUZIONE"));
  l->addRow(classi);
  // The nine classes share one page and one list. preparaVoce refills the list for each of them,
  // so its content depends on the item and not on the page.
  for (int id = 12; id <= 20; ++id) listaDiVoce_[id] = classi;
  combo(l, p, QStringLiteral(" Tipo di opera:"), QStringLiteral("cxDBComboBoxDESCRIZIONE2"),
        {QStringLiteral("Esecuzione integrale"), QStringLiteral("Esecuzione non integrale")}, QStringLiteral("DESCRIZIONE2"));
  // Being in uscite makes the name matter. cxDBTextEditExit drops the first 19 characters,
  // "cxDBTextEditIMPORTO", and looks for LabelWARNING plus the rest, here LabelWARNINGCOSTRUZIONI.
  // Renaming the edit or the label alone silences the warning.
  uscite << riga(l, p, QStringLiteral(" Importo lavori:"), QStringLiteral("cxDBTextEditIMPORTOCOSTRUZIONI"), QStringLiteral("IMPORTO1"));
  // Holds the services that can be marked when the execution is not integral. It stays out of
  // listaDiVoce_ because its marks are extra data of the line and not the chosen tariff entry.
  prestazioni_ = new QListWidget(p);
  prestazioni_->setObjectName(QStringLiteral("cxCheckListBoxESECUZIONENONINTEGRALE"));
  prestazioni_->setMaximumHeight(170);
  prestazioni_->setEnabled(false);
  l->addRow(prestazioni_);
  casella(l, QStringLiteral("PERCDIRLAV"), QStringLiteral("Aumento per direzione lavori senza assistenza (max 50%):"),
          QStringLiteral("LOGIC1"), QStringLiteral("NUM2"), 0, 50);
  avviso(l, QStringLiteral("LabelWARNINGCOSTRUZIONI"), kAvvisoImporto);
  // 3: testing.
  p = aggiungiPagina(QStringLiteral("TabSheetCOLLAUDO"), &l);
  combo(l, p, QStringLiteral(" Tipo di collaudo:"), QStringLiteral("cxDBComboBoxCOLLAUDO"),
        {QStringLiteral("Senza riparto spese"), QStringLiteral("Con riparto spese")}, QStringLiteral("DESCRIZIONE2"));
  riga(l, p, QStringLiteral(" Importo lavori:"), QStringLiteral("cxDBTextEditIMPORTOCOLLAUDO"), QStringLiteral("IMPORTO1"));
  // The spin can't go below 15 or above 30, the bounds quoted in the caption. preparaVoce starts a
  // new calculation from 30.
  casella(l, QStringLiteral("VISITEPERIODICHE"), QStringLiteral("Aumento per obbligo di visite periodiche (dal 15% al 30%):"),
          QStringLiteral("LOGIC1"), QStringLiteral("NUM2"), 15, 30);
  casella(l, QStringLiteral("MANUTENZIONE"), QStringLiteral("Aumento per opere di manutenzione (max 50%):"), QStringLiteral("LOGIC2"),
          QStringLiteral("NUM3"), 0, 50);
  // 4: measurement and accounting, price update and review.
  p = aggiungiPagina(QStringLiteral("TabSheetMISURACONTABILITA"), &l);
  QListWidget* misura = lista(p, QStringLiteral("cxDBListBoxMISURACONTABILITA"));
  l->addRow(misura);
  // One list serves three items. Their differences, such as which combo and which boxes are in
  // use, are set by preparaVoce after the page is chosen.
  listaDiVoce_[4] = listaDiVoce_[23] = listaDiVoce_[24] = misura;
  riga(l, p, QStringLiteral(" Importo lavori:"), QStringLiteral("cxDBTextEditIMPORTOMISURACONTABILITA"), QStringLiteral("IMPORTO1"));
  combo(l, p, QStringLiteral(" Tipo di lavori:"), QStringLiteral("cxDBComboBoxCONTABILITA"), kTipiLavori, QStringLiteral("DESCRIZIONE2"));
  // Bound to DESCRIZIONE2 like the combo above. Two live bindings on one field would compete for
  // its text, so preparaVoce uses legaSoloSe to keep just the one that suits the item.
  combo(l, p, QStringLiteral(" Tipo di aggiornamento:"), QStringLiteral("cxDBComboBoxPREZZI"),
        {QStringLiteral("Nuove analisi dei prezzi"), QStringLiteral("Semplici variazioni percentuali")}, QStringLiteral("DESCRIZIONE2"));
  QWidget* revisione = pannello(p, QStringLiteral("PanelREVISIONE"), &lp);
  combo(lp, revisione, QStringLiteral(" Tipo di revisione:"), QStringLiteral("cxDBComboBoxREVISIONE"),
        {QStringLiteral("Revisione analitica dei prezzi"), QStringLiteral("In base ad analisi già compilate")},
        QStringLiteral("DESCRIZIONE3"));
  l->addRow(revisione);
  // Shares LOGIC1 with the box that follows. Item 24 shows this one, item 23 the other and item 4
  // neither, so the meaning of the flag depends on the item.
  casella(l, QStringLiteral("INCARICATOSVOLOPERA"),
          QStringLiteral("Incaricato anche dello svolgimento dell'intera opera e tenuta contabilità"), QStringLiteral("LOGIC1"));
  casella(l, QStringLiteral("PROGPROF"), QStringLiteral("Aggiornamento su progetto eseguito da professionista"), QStringLiteral("LOGIC1"));
  avviso(l, QStringLiteral("LabelWARNINGMISURACONTABILITA"), kAvvisoImporto);
  // 5: review of stability calculations.
  p = aggiungiPagina(QStringLiteral("TabSheetREVISIONECALCOLI"), &l);
  l->addRow(listaDiVoce_[22] = lista(p, QStringLiteral("cxDBListBoxREVISIONECALCOLI")));
  uscite << riga(l, p, QStringLiteral(" Introduci l'importo delle opere verificate:"), QStringLiteral("cxDBTextEditIMPORTOREVISIONECALCOLI"),
                 QStringLiteral("IMPORTO1"));
  avviso(l, QStringLiteral("LabelWARNINGREVISIONECALCOLI"), kAvvisoImporto);
  // 6: estimate appraisal.
  p = aggiungiPagina(QStringLiteral("TabSheetPERIZIAESTIMATIVA"), &l);
  l->addRow(listaDiVoce_[25] = lista(p, QStringLiteral("cxDBListBoxPERIZIAESTIMATIVA")));
  combo(l, p, QStringLiteral(" Tipo di perizia:"), QStringLiteral("cxDBComboBoxPERIZIA"),
        {QStringLiteral("Analitica"), QStringLiteral("Particolareggiata"), QStringLiteral("Sommaria")}, QStringLiteral("DESCRIZIONE2"));
  uscite << riga(l, p, QStringLiteral(" Importo stimato:"), QStringLiteral("cxDBTextEditIMPORTOPERIZIAESTIMATIVA"), QStringLiteral("IMPORTO1"));
  // The three increases of this page use the pairs LOGIC1/NUM1, LOGIC2/NUM2 and LOGIC3/NUM3. On
  // other pages the number of the flag and that of the percentage differ, for example LOGIC1 with
  // NUM2 for testing, so pairs can't be assumed.
  casella(l, QStringLiteral("AUMDIFFPERIZIA"), QStringLiteral("Aumento in relazione alla difficoltà di perizia (max 25%):"),
          QStringLiteral("LOGIC1"), QStringLiteral("NUM1"), 0, 25);
  casella(l, QStringLiteral("AUMDIVISCONTR"), QStringLiteral("Aumento per divisioni o contradditorio (max 100%):"),
          QStringLiteral("LOGIC2"), QStringLiteral("NUM2"), 0, 100);
  casella(l, QStringLiteral("AUMDIVPROG"), QStringLiteral("Aumento per divisione con progetto divisorio (max 200%):"),
          QStringLiteral("LOGIC3"), QStringLiteral("NUM3"), 0, 200);
  avviso(l, QStringLiteral("LabelWARNINGPERIZIAESTIMATIVA"), kAvvisoImporto);
}

// Rents, rural inventories, handover balances, stocks and discretionary fees.
void TariffarioIngForm::pagineAgrarie(QList<QLineEdit*>& uscite) {
  db::Table* righe = &TableINGVOCI;
  QFormLayout* l = nullptr;
  QFormLayout* lp = nullptr;
  // 7: rent appraisal.
  QWidget* p = aggiungiPagina(QStringLiteral("TabSheetPERIZIAFFITTO"), &l);
  riga(l, p, QStringLiteral(" Importo annuo di affitto:"), QStringLiteral("cxDBTextEditIMPORTOAFFITTO"), QStringLiteral("IMPORTO1"));
  // 8: inventories and handovers of property.
  p = aggiungiPagina(QStringLiteral("TabSheetINVENTARIBENIRUSTICI"), &l);
  l->addRow(listaDiVoce_[27] = lista(p, QStringLiteral("cxDBListBoxINVENTARIBENIRUSTICI")));
  auto* affitto = casella(l, QStringLiteral("BENIAFFITTO"), QStringLiteral("Beni in affitto"), QStringLiteral("LOGIC1"));
  // A second handler besides the one connected by casella. It chooses which of the two amount
  // edits accepts input.
  connect(affitto, &QCheckBox::clicked, this, &TariffarioIngForm::cxDBCheckBoxBENIAFFITTOClick);
  // The caption and the unit have names because cxDBListBoxClick rewrites them. IMPORTO1 means
  // hectares for rural goods and an estimated value in euro for the other entries.
  auto* superficie = new QLabel(QStringLiteral(" Superficie:"), p);
  superficie->setObjectName(QStringLiteral("cxLabelSUPETTARI"));
  QLineEdit* stimaBene = editorTesto(p, QStringLiteral("cxDBTextEditIMPORTOSTIMABENE"));
  lega(stimaBene, QStringLiteral("IMPORTO1"));
  auto* unita = new QLabel(QStringLiteral("ha"), p);
  unita->setObjectName(QStringLiteral("cxLabelSUPETTARIUM"));
  auto* rigaStima = new QHBoxLayout;
  rigaStima->addWidget(stimaBene);
  rigaStima->addWidget(unita);
  l->addRow(superficie, rigaStima);
  QWidget* canone = pannello(p, QStringLiteral("PanelCANONE"), &lp);
  QLineEdit* canoneEdit = editorTesto(canone, QStringLiteral("cxDBTextEditIMPORTOCANONE"));
  lp->addRow(QStringLiteral(" Canone annuo di affitto o canone corrente:"), lega(canoneEdit, QStringLiteral("IMPORTO2")));
  l->addRow(canone);
  casella(l, QStringLiteral("EXNOVO"), QStringLiteral("Aumento per impostazione ex-novo (max 30%):"), QStringLiteral("LOGIC2"),
          QStringLiteral("NUM2"), 0, 30);
  casella(l, QStringLiteral("PIANTEVIVAI"), QStringLiteral("Aumento per classificazione piante o parchi e vivai (max 100%):"),
          QStringLiteral("LOGIC3"), QStringLiteral("NUM3"), 0, 100);
  avviso(l, QStringLiteral("LabelWARNINGSTIMABENE"), kAvvisoImporto);
  avviso(l, QStringLiteral("LabelWARNINGCANONE"), kAvvisoImporto);
  // Both edits take part in the exit check, but cxDBListBoxClick leaves just one of them active:
  // the estimate for ordinary goods, the rent for rural ones.
  uscite << stimaBene << canoneEdit;
  // 9: handover balances.
  p = aggiungiPagina(QStringLiteral("TabSheetBILANCI"), &l);
  l->addRow(listaDiVoce_[28] = lista(p, QStringLiteral("cxDBListBoxBILANCI")));
  riga(l, p, QStringLiteral(" Cumulo delle due partite finali di debito e credito: "), QStringLiteral("cxDBTextEditCUMULO"), QStringLiteral("IMPORTO1"));
  riga(l, p, QStringLiteral(" Canone di affitto del primo anno di locazione:"), QStringLiteral("cxDBTextEditCANONEAFFITTO"), QStringLiteral("IMPORTO2"));
  riga(l, p, QStringLiteral(" Numero di ettari:"), QStringLiteral("cxDBTextEditNUMETTARI"), QStringLiteral("IMPORTO3"));
  // A panel of its own, since the reduction concerns just the two handover balances of urban
  // property and industrial plants. cxDBListBoxClick hides it for other entries.
  QWidget* riduzione = pannello(p, QStringLiteral("PanelRIDUZIONEALIQUOTAAFFITTO"), &lp);
  casella(lp, QStringLiteral("RIDAFFITTIECC"), QStringLiteral("Riduzione discrezionale aliquota affitto per affitti eccezionali:"),
          QStringLiteral("LOGIC1"), QStringLiteral("NUM2"), 0, 100);
  l->addRow(riduzione);
  casella(l, QStringLiteral("AUMMCONTRADDITORIO"), QStringLiteral("Aumento per contradditorio (max 50%):"), QStringLiteral("LOGIC2"),
          QStringLiteral("NUM3"), 0, 50);
  // 10: rural stocks and plantations.
  p = aggiungiPagina(QStringLiteral("TabSheetINVENTARISCORTE"), &l);
  const char* const quintali[] = {" Quintali di fieni e stramaglie per mangimi misurati:", " Quintali di paglie e lettiere per mangimi misurati:",
                                  " Quintali di legna in cataste misurati:"};
  // Each turn adds a quantity and its rate. For i = 0 these are NUM1 of the line and IMPORTO1 of
  // the tariff entry, for i = 2 they are NUM3 and IMPORTO3. CalcolaTariffa hands the rates over as
  // r1, r2 and r3.
  for (int i = 0; i < 3; ++i) {
    riga(l, p, QString::fromUtf8(quintali[i]), QStringLiteral("cxDBTextEditQUINTALI%1").arg(i + 1), QStringLiteral("NUM%1").arg(i + 1));
    riga(l, p, QStringLiteral(" Compenso (Eurocent):"), QStringLiteral("cxDBTextEditCOMPENSO%1").arg(i + 1), QStringLiteral("IMPORTO%1").arg(i + 1), righe);
  }
  // IMPORTO1 of the calculation line, so it doesn't collide with the first rate above, which is
  // IMPORTO1 of the tariff entry.
  riga(l, p, QStringLiteral(" Valori di stima per le piantagioni:"), QStringLiteral("cxDBTextEditIMPORTOPIANTAGIONI"), QStringLiteral("IMPORTO1"));
  casella(l, QStringLiteral("RIDBOSCHI"), QStringLiteral("Riduzione per boschi estesi e regolari (max 50%):"), QStringLiteral("LOGIC1"),
          QStringLiteral("PERC1"), 0, 50);
  // 11: discretionary fees.
  p = aggiungiPagina(QStringLiteral("TabSheetONORARIDISCREZIONE"), &l);
  l->addRow(listaDiVoce_[11] = lista(p, QStringLiteral("cxDBListBoxONORARIDISCREZIONE")));
  riga(l, p, QStringLiteral(" Introduci l'importo:"), QStringLiteral("cxDBTextEditIMPORTODISCREZIONE"), QStringLiteral("IMPORTO1"));
  // Visible for the entry "Spese" alone, as set by cxDBListBoxClick.
  casella(l, QStringLiteral("SPESAESENTE"), QStringLiteral("Spese esente"), QStringLiteral("LOGIC1"));
}

// Surveys, geological prospecting, quarries and mines.
void TariffarioIngForm::pagineRilievi(QList<QLineEdit*>& uscite) {
  // Scale and nature of the ground are kept in the item table, in AMMCUR and CONDUZIONE, and not
  // in the calculation line. CalcolaTariffa reads them from there, so these bindings must keep
  // naming this table.
  db::Table* voci = &TableVOCI;
  db::Table* righe = &TableINGVOCI;
  QFormLayout* l = nullptr;
  QFormLayout* lp = nullptr;
  // 12: land surveys.
  QWidget* p = aggiungiPagina(QStringLiteral("TabSheetRILIEVITERRENI"), &l);
  l->addRow(listaDiVoce_[30] = lista(p, QStringLiteral("cxDBListBoxRILIEVITERRENI")));
  combo(l, p, QStringLiteral(" Scala utilizzata:"), QStringLiteral("cxDBComboBoxSCALATERRENI"), kScaleRilievi, QStringLiteral("AMMCUR"), voci);
  combo(l, p, QStringLiteral(" Tipo terreno:"), QStringLiteral("cxDBComboBoxTIPOTERRENO"),
        {QStringLiteral("Terreni nudi o poco alberati, con scarse strade, case ecc."),
         QStringLiteral("Terreni paludosi o frastagliati da piantagioni, strade, ecc."), QStringLiteral("Terreni a boschi, vigneti e frutteti")},
        QStringLiteral("DESCRIZIONE2"));
  combo(l, p, QStringLiteral(" Natura del territorio:"), QStringLiteral("cxDBComboBoxNATURATERRENI"), kNature, QStringLiteral("CONDUZIONE"), voci);
  // The edit holds hectares in NUM1, yet its name keeps the IMPORTO prefix. Without it the
  // 19-character cut in cxDBTextEditExit would not lead to LabelWARNINGDIMETTARITERRENO.
  uscite << riga(l, p, QStringLiteral(" Introduci le dimensioni del terreno: "), QStringLiteral("cxDBTextEditIMPORTODIMETTARITERRENO"),
                 QStringLiteral("NUM1"));
  riga(l, p, QStringLiteral(" Numero di particelle rilevate inferiori a 500 mq:"), QStringLiteral("cxDBTextEditPARTICELLE"), QStringLiteral("NUM2"));
  riga(l, p, QStringLiteral(" Tariffa:"), QStringLiteral("cxDBTextEditTARIFFAPARTICELLE"), QStringLiteral("IMPORTO1"), righe);
  riga(l, p, QStringLiteral(" N° di particelle con indicazioni di confini e colture:"), QStringLiteral("cxDBTextEditCONFINI"), QStringLiteral("NUM3"));
  riga(l, p, QStringLiteral(" Tariffa:"), QStringLiteral("cxDBTextEditTARIFFACONFINI"), QStringLiteral("IMPORTO2"), righe);
  // The spin has a name unrelated to its box. Enabling still works because spinDiCasella_ is keyed
  // by the box and stores the spin's pointer.
  casella(l, QStringLiteral("AUMTIPI"), QStringLiteral("Aumento per formazione di piani o tipi parcellari (max 10%):"),
          QStringLiteral("LOGIC1"), QStringLiteral("PERC1"), 0, 10, nullptr, QStringLiteral("cxDBSpinEdit1"));
  casella(l, QStringLiteral("AUMLOTIZZA"), QStringLiteral("Aumento per lottizzazione con descrizione particolareggiata (150%):"),
          QStringLiteral("LOGIC2"), QStringLiteral("PERC2"), 0, 150, nullptr, QStringLiteral("cxDBSpinEdit2"));
  avviso(l, QStringLiteral("LabelWARNINGDIMETTARITERRENO"), QStringLiteral("Per superfici fino a 10 ettari l'onorario si calcola a vacazione."));
  // 13: surveys of built-up areas.
  p = aggiungiPagina(QStringLiteral("TabSheetRILIEVIABITATI"), &l);
  // Copies the shared scales and adds an empty choice for this page, leaving the list used by land
  // surveys unchanged.
  combo(l, p, QStringLiteral(" Scala utilizzata:"), QStringLiteral("cxDBComboBoxSCALAABITATI"), QStringList(kScaleRilievi) << QString(),
        QStringLiteral("AMMCUR"), voci);
  combo(l, p, QStringLiteral(" Natura del territorio:"), QStringLiteral("cxDBComboBoxNATURAABITATI"), kNature, QStringLiteral("CONDUZIONE"), voci);
  uscite << riga(l, p, QStringLiteral(" Dimensioni del centro abitato: "), QStringLiteral("cxDBTextEditIMPORTODIMETTARIABITATO"),
                 QStringLiteral("NUM1"));
  avviso(l, QStringLiteral("LabelWARNINGDIMETTARIABITATO"), QStringLiteral("Per superfici fino a 5 ettari l'onorario si calcola a vacazione."));
  // 14: surveys of buildings.
  p = aggiungiPagina(QStringLiteral("TabSheetRILIEVIEDIFICI"), &l);
  combo(l, p, QStringLiteral(" Scala utilizzata:"), QStringLiteral("cxDBComboBoxSCALAEDIFICI"),
        {QStringLiteral("1:50"), QStringLiteral("1:100"), QStringLiteral("1:200"), QStringLiteral("1:500")}, QStringLiteral("AMMCUR"), voci);
  combo(l, p, QStringLiteral(" Tipo di edificio:"), QStringLiteral("cxDBComboBoxEDIFICI"),
        {QStringLiteral("Edifici con pianta semplice e ambienti regolari"),
         QStringLiteral("Edifici con pianta complicata e ambienti di varia forma ")},
        QStringLiteral("DESCRIZIONE2"));
  // This edit and the next store areas, although their fields are called IMPORTO1 and IMPORTO2.
  // The rates further down use the same two names in the tariff entry.
  riga(l, p, QStringLiteral(" Area rilevata del primo piano disegnato: "), QStringLiteral("cxDBTextEditAREAPRIMOPIANO"), QStringLiteral("IMPORTO1"));
  riga(l, p, QStringLiteral(" Area complessiva degli altri piani eventualmente disegnati: "), QStringLiteral("cxDBTextEditAREAALTRIPIANI"),
       QStringLiteral("IMPORTO2"));
  riga(l, p, QStringLiteral(" Per le sezioni verticali, m³ dell'edificio:"), QStringLiteral("cxDBTextEditSEZIONI"), QStringLiteral("NUM1"));
  riga(l, p, QStringLiteral(" Tariffa:"), QStringLiteral("cxDBTextEditTARIFFASEZIONI"), QStringLiteral("IMPORTO1"), righe);
  riga(l, p, QStringLiteral(" Prospetti eventualmente disegnati, m²:"), QStringLiteral("cxDBTextEditPROSPETTI"), QStringLiteral("NUM2"));
  riga(l, p, QStringLiteral(" Tariffa:"), QStringLiteral("cxDBTextEditTARIFFAPROSPETTI"), QStringLiteral("IMPORTO2"), righe);
  // 15: geological prospecting and visits to mines: one amount edit, labelled by item.
  p = aggiungiPagina(QStringLiteral("TabSheetPROSPEZIONEGEOLOGICA"), &l);
  QWidget* prosgeo = pannello(p, QStringLiteral("PanelPROSGEO"), &lp);
  // Has no spin, but CheckBoxClick enables the edit whose name ends in the same COMPESSO. The two
  // suffixes must stay equal.
  casella(lp, QStringLiteral("COMPESSO"), QStringLiteral("Compenso fisso per presunzione valore industriale:"), QStringLiteral("LOGIC1"));
  lp->addRow(QStringLiteral(" Compenso fisso:"), lega(editorTesto(prosgeo, QStringLiteral("cxDBTextEditCOMPESSO")), QStringLiteral("IMPORTO1"), righe));
  casella(lp, QStringLiteral("DELIMITAZIONI"), QStringLiteral("Aumento per delimitazioni su topografia al 25.000 e tre piani al 10.000 (25%)"),
          QStringLiteral("LOGIC2"));
  l->addRow(prosgeo);
  // preparaVoce changes this caption: item 33 asks for the hectares of the area, item 34 for the
  // cubic metres of the deposit. Both go into IMPORTO1.
  auto* metri = new QLabel(QStringLiteral(" Metri cubi di giacimento: "), p);
  metri->setObjectName(QStringLiteral("LabelMETRICUBI"));
  l->addRow(metri, lega(editorTesto(p, QStringLiteral("cxDBTextEditMETRICUBI")), QStringLiteral("IMPORTO1")));
  // 16: quarries and mines.
  p = aggiungiPagina(QStringLiteral("TabSheetSTIME"), &l);
  l->addRow(listaDiVoce_[35] = lista(p, QStringLiteral("cxDBListBoxSTIME")));
  riga(l, p, QStringLiteral(" Introduci il valore complessivo del giacimento:"), QStringLiteral("cxDBTextEditVALOREGIACIMENTO"), QStringLiteral("IMPORTO1"));
}

// Naval works, settlements, salvage, damage and ship valuations.
void TariffarioIngForm::pagineNavali(QList<QLineEdit*>& uscite) {
  db::Table* righe = &TableINGVOCI;
  QFormLayout* l = nullptr;
  QFormLayout* lp = nullptr;
  // 17: naval constructions, repairs and conversions.
  QWidget* p = aggiungiPagina(QStringLiteral("TabSheetNUOVECOSTRUZIONI"), &l);
  QListWidget* navali = lista(p, QStringLiteral("cxDBListBoxNUOVECOSTRUZIONI"));
  l->addRow(navali);
  listaDiVoce_[36] = listaDiVoce_[37] = navali;
  riga(l, p, QStringLiteral(" Importo dell'opera:"), QStringLiteral("cxDBTextEditIMPORTOOPERA"), QStringLiteral("IMPORTO1"));
  QWidget* offerte = pannello(p, QStringLiteral("PanelALTREOFFERTE"), &lp);
  // IMPORTO2 carries a count here, the projects or offers beyond the first. cxDBListBoxClick
  // enables the edit for the two review entries.
  lp->addRow(QStringLiteral(" Numero di progetti o offerte revisionati oltre il primo:"),
             lega(editorTesto(offerte, QStringLiteral("cxDBTextEditALTREOFFERTE")), QStringLiteral("IMPORTO2")));
  l->addRow(offerte);
  // Shown for item 36 and hidden for item 37, which shares the page but gets no preset for these
  // increases.
  QWidget* aumenti = pannello(p, QStringLiteral("PanelAUMENTINUOVECOSTR"), &lp);
  casella(lp, QStringLiteral("AUMMNAVICISTERNA"), QStringLiteral("Aumento per navi cisterna o frigorifero (dal 15% al 20%):"),
          QStringLiteral("LOGIC1"), QStringLiteral("NUM2"), 15, 20);
  casella(lp, QStringLiteral("AUMMNAVIPAS"), QStringLiteral("Aumento per navi passeggeri (30%):"), QStringLiteral("LOGIC2"),
          QStringLiteral("NUM3"), 0, 30);
  l->addRow(aumenti);
  // 18: settlements of works.
  p = aggiungiPagina(QStringLiteral("TabSheetLIQUIDAZIONI"), &l);
  riga(l, p, QStringLiteral(" Importo dell'opera liquidata:"), QStringLiteral("cxDBTextEditIMPORTOLIQUIDATO"), QStringLiteral("IMPORTO1"));
  // Paired by its suffix with the DIRITTOFISSO edit below, which CheckBoxClick enables. The fixed
  // sum itself comes from IMPORTO1 of the tariff entry, while IMPORTO1 of the line is the settled
  // amount.
  casella(l, QStringLiteral("DIRITTOFISSO"), QStringLiteral("Diritto fisso per la prima visita a bordo:"), QStringLiteral("LOGIC1"));
  riga(l, p, QStringLiteral(" Diritto fisso:"), QStringLiteral("cxDBTextEditDIRITTOFISSO"), QStringLiteral("IMPORTO1"), righe);
  riga(l, p, QStringLiteral(" Numero di visite a bordo successive alla prima: "), QStringLiteral("cxDBTextEditVISITE"), QStringLiteral("NUM1"));
  riga(l, p, QStringLiteral(" Tariffa:"), QStringLiteral("cxDBTextEditTARIFFAVISITE"), QStringLiteral("IMPORTO2"), righe);
  riga(l, p, QStringLiteral(" Visite in bacino, interne di caldaia, gavoni, ecc.:"), QStringLiteral("cxDBTextEditVISITEBACINO"), QStringLiteral("NUM2"));
  riga(l, p, QStringLiteral(" Tariffa:"), QStringLiteral("cxDBTextEditTARIFFABACINO"), QStringLiteral("IMPORTO3"), righe);
  casella(l, QStringLiteral("LIQUIDALAVORI"), QStringLiteral("Lavori diretti dallo stesso professionista che liquida i lavori"), QStringLiteral("LOGIC2"));
  casella(l, QStringLiteral("LIQUIDASENZVISTA"), QStringLiteral("Liquidazione delle fatture senza aver visto i lavori"), QStringLiteral("LOGIC3"));
  // 19: salvage and recovery.
  p = aggiungiPagina(QStringLiteral("TabSheetSALVATAGGI"), &l);
  riga(l, p, QStringLiteral(" Valore del corpo da salvare:"), QStringLiteral("cxDBTextEditVALORECORPO"), QStringLiteral("IMPORTO1"));
  riga(l, p, QStringLiteral(" Valore della merce da salvare:"), QStringLiteral("cxDBTextEditVALOREMERCE"), QStringLiteral("IMPORTO2"));
  casella(l, QStringLiteral("ASSISTENZA"), QStringLiteral(" Assistenza lavori senza averne la direzione"), QStringLiteral("LOGIC1"));
  casella(l, QStringLiteral("STUDIORECUPERO"), QStringLiteral("Studio del recupero senza direzione lavori e assistenza"), QStringLiteral("LOGIC2"));
  casella(l, QStringLiteral("SALVATAGGIO"), QStringLiteral("Salvataggio o recupero non riuscito"), QStringLiteral("LOGIC3"));
  // 20: damage appraisals.
  p = aggiungiPagina(QStringLiteral("TabSheetPERIZIEACCERTAMENTO"), &l);
  riga(l, p, QStringLiteral(" Importo del danno:"), QStringLiteral("cxDBTextEditIMPORTODANNO"), QStringLiteral("IMPORTO1"));
  casella(l, QStringLiteral("SENZATRATTATIVE"), QStringLiteral("Accertamento e valutazione danni senza computi metrici e trattative"),
          QStringLiteral("LOGIC1"));
  casella(l, QStringLiteral("SENZARELAZIONE"), QStringLiteral("Assistenza a perizie di parte senza relazione"), QStringLiteral("LOGIC2"));
  // 21: ship valuations.
  p = aggiungiPagina(QStringLiteral("TabSheet1"), &l);
  p->setWindowTitle(QStringLiteral("TabSheetPERIZIEVALNAVI"));
  l->addRow(listaDiVoce_[41] = lista(p, QStringLiteral("cxDBListBoxPERIZIEVALNAVI")));
  riga(l, p, QStringLiteral(" Stazza lorda:"), QStringLiteral("cxDBTextEditSTAZZA"), QStringLiteral("IMPORTO1"));
  casella(l, QStringLiteral("VALORIDEMOLIZIONE"), QStringLiteral("Stima di valori di demolizione"), QStringLiteral("LOGIC1"));
  casella(l, QStringLiteral("MOTONAVIVECCHIE"),
          QStringLiteral("Motonavi di oltre 16 anni, velieri di oltre 20 anni o certif. di classe in scadenza"), QStringLiteral("LOGIC2"));
  casella(l, QStringLiteral("PERIZIAANALITICA"), QStringLiteral("Perizia analitica o basata su specifici criteri o di particolare difficoltà"),
          QStringLiteral("LOGIC3"));

}

// A failure while loading the coefficient tables returns before TableINGVOCI is opened. Other
// methods therefore test isActive before they use that table. An absent TOTINCR reads as false.
bool TariffarioIngForm::apriTabelleTariffa(QString* errore) {
  lTotIncr = db::scalar(shared::MainForm()->SessionDATA, QStringLiteral("SELECT TOTINCR FROM PARAMETRI")).toBool();
  if (!tabelle_.carica(sistema(), QStringLiteral("ING"), errore)) return false;
  // Read-only unless tariffeModificabili allows changes. With write access, an edit bound to this
  // table changes the tariff entry itself and not just the current calculation.
  return shared::ApriTabellaProtetta(TableINGVOCI, &sistema(), shared::SystemPath, QStringLiteral("INGVOCI"), {},
                                     {.solaLettura = !tariffeModificabili()});
}

// Extends the list of the base class, so the tables it already names stay in it.
QList<db::Table*> TariffarioIngForm::tabelleForm() { return FormTariffario::tabelleForm() << &TableINGVOCI; }

// A top-level item with children has nothing to compute and gets page 0. Without children its id
// is also its page number, so item 11 gives page 11. A class of works such as 14 has no place in
// paginaFiglio and falls back to its parent.
int TariffarioIngForm::paginaVoce(int id, int padre, bool figli) const {
  if (padre == -1) return figli ? 0 : id;
  const int p = paginaFiglio(id);
  return p >= 0 ? p : padre;
}

bool TariffarioIngForm::voceCalcolata(int id) const { return VoceCalcolataIng(id); }

// The urgency spin sits outside the pages and would keep its state from one item to the next. It
// is disabled here, and preparaVoce enables it again if the box turns out checked.
void TariffarioIngForm::nascondiPannelli() {
  nascondiAvvisi();
  if (auto* s = spinDiCasella_.value(QStringLiteral("cxDBCheckBoxURGENZA"))) s->setEnabled(false);
}

// Writes one field of the current item and posts it at once. On a read-only table it does nothing
// and reports nothing, so callers can't rely on the value having been stored.
void TariffarioIngForm::impostaOpzione(const QString& campo, const QVariant& valore) {
  if (TableVOCI.isReadOnly()) return;
  shared::ImpostaValoreCampo(TableVOCI, campo, valore);
  TableVOCI.post();
}

// Reloads a saved calculation into the temporary line. The saved record carries the urgency
// percentage under URGENZA, put there by CalcolaTariffa, and it has to go back to PERC2 of the
// item because both the spin and the next calculation read it there.
bool TariffarioIngForm::ripristinaCalcolo() {
  Record r;
  const bool ok = RipristinaCalcolo(sistema(), TableTARIFFARIOTEMP, &r);
  // The item's urgency as it stood when the line was computed.
  impostaOpzione(QStringLiteral("PERC2"), r.value(QStringLiteral("URGENZA")));
  return ok;
}

// Rows are added in table order, so a row number is also the position of the entry within the
// range. vaiVoce relies on this, and sorting the list would make it pick wrong entries. If the
// table is not open, the list is left empty.
void TariffarioIngForm::RiempiElenco(QListWidget* l, int chiave) {
  l->clear();
  if (!TableINGVOCI.isActive()) return;
  // The range stays on this key after the loop and the cursor ends past the last entry. A caller
  // that needs another key or a current entry must set it again.
  TableINGVOCI.setRange(QVariant(chiave));
  for (bool ok = TableINGVOCI.first(); ok && !TableINGVOCI.eof(); ok = TableINGVOCI.next()) {
    auto* v = new QListWidgetItem(TableINGVOCI.value(QStringLiteral("DESCRIZIONE")).toString(), l);
    v->setData(kRuoloCodice, TableINGVOCI.value(QStringLiteral("CODTAB")).toString());
  }
}

// Moves to the entry at position n of the range now in force, counted from 0. A negative n, as
// from a list without a selection, becomes 0. With a closed table or an empty range nothing moves.
void TariffarioIngForm::vaiVoce(int n) {
  if (!TableINGVOCI.isActive() || TableINGVOCI.isEmpty()) return;
  TableINGVOCI.first();
  TableINGVOCI.moveTo(qMax(0, n));
}

// Finds widgets by object name and skips names that don't exist, so a misspelt name has no effect
// and gives no error.
void TariffarioIngForm::mostra(std::initializer_list<const char*> nomi, bool si) {
  for (const char* n : nomi)
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setVisible(si);
}

// Creates or removes the binding between an editor and its field, and shows or hides the editor to
// match. The field name is read from the property campoTariffa, which outlives the binding, so the
// editor can be bound again later. Repeating a call with the same argument changes nothing, as an
// existing binding is kept and deleting a null pointer is harmless.
void TariffarioIngForm::legaSoloSe(QWidget* editor, bool si) {
  shared::LegameCampo* b = shared::LegameCampo::di(editor);
  if (si && !b)
    shared::LegameCampo::lega(editor, &TableTARIFFARIOTEMP, editor->property("campoTariffa").toString());
  else if (!si)
    delete b;
  editor->setVisible(si);
  // setVisible on the editor doesn't touch its caption in the form layout, so the caption is
  // switched separately.
  if (auto* l = qobject_cast<QFormLayout*>(editor->parentWidget()->layout()))
    if (QWidget* etichetta = l->labelForField(editor)) etichetta->setVisible(si);
}

// The order of the steps matters. Bindings and lists come first, then the starting values, then
// the loading of the editors, and last the handlers that enable or hide parts according to what
// was loaded. With ripristinato set, the line already holds saved values and the defaults are
// skipped.
void TariffarioIngForm::preparaVoce(int id, bool ripristinato) {
  // Page 0 belongs to groups that compute nothing, so the urgency is hidden there.
  if (auto* bottom = findChild<QWidget*>(QStringLiteral("PanelBOTTOM"))) bottom->setVisible(PageControl->currentIndex() != 0);
  // FlagUrgenzaIng gives the number of the LOGIC field that records the urgency for this item: a
  // result of 4 would bind the box to LOGIC4. Zero means that no binding is made here.
  if (const int f = FlagUrgenzaIng(id)) shared::LegameCampo::lega(urgenza_, &TableTARIFFARIOTEMP, QStringLiteral("LOGIC%1").arg(f));
  // Null for items without a list, such as 21 or 38. The later steps then use the item's title in
  // place of the first entry.
  listaCorrente_ = listaDiVoce_.value(id);
  auto predefinito = [&](const char* campo, const QVariant& v) {
    if (!ripristinato) impostaCampo(QString::fromLatin1(campo), v);
  };
  const bool classe = id >= 12 && id <= 20;
  if (classe) {
    // The services are stored under the key -12, apart from the entries of the classes. This fill
    // must come before that of the item's own list, because both move the range of TableINGVOCI
    // and the item's range has to be the one left in force.
    RiempiElenco(prestazioni_, -12);
    for (int i = 0; i < prestazioni_->count(); ++i) {
      // The flags leave out selection, so a row can be ticked but not highlighted. Row 0 takes its
      // mark from LOGIC10 and row 10 from LOGIC20. Later rows, and all rows of a new calculation,
      // start unticked.
      prestazioni_->item(i)->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
      // The marks travel in LOGIC10..LOGIC20: the first 11 services only.
      const bool segnata = ripristinato && i <= 10 && flag(QStringLiteral("LOGIC%1").arg(10 + i));
      prestazioni_->item(i)->setCheckState(segnata ? Qt::Checked : Qt::Unchecked);
    }
  }
  if (listaCorrente_) {
    RiempiElenco(listaCorrente_, id);
  } else if (TableINGVOCI.isActive()) {
    // With no list to fill, the range alone is moved to the item, so that the rate edits and
    // CalcolaTariffa still find its entries.
    TableINGVOCI.setRange(QVariant(id));
  }
  // Filling a list leaves the cursor past the end. It returns to the first entry here, so the rate
  // edits have a record to show.
  if (TableINGVOCI.isActive()) TableINGVOCI.first();
  const QString primaVoce = listaCorrente_ && listaCorrente_->count() > 0 ? listaCorrente_->item(0)->text() : QString();
  const QString titolo = TableVOCI.value(QStringLiteral("TITOLO")).toString();
  // Page set-ups of the measurement page: A (item 4), B (23), C (24).
  if (id == 4 || id == 23 || id == 24) {
    // Item 23 chooses a kind of price update, items 4 and 24 a kind of works, and both go into
    // DESCRIZIONE2. This must precede CaricaLegami, so that the combo in use is the one that gets
    // loaded.
    legaSoloSe(findChild<QComboBox*>(QStringLiteral("cxDBComboBoxCONTABILITA")), id != 23);
    legaSoloSe(findChild<QComboBox*>(QStringLiteral("cxDBComboBoxPREZZI")), id == 23);
    mostra({"PanelREVISIONE", "cxDBCheckBoxINCARICATOSVOLOPERA"}, id == 24);
    mostra({"cxDBCheckBoxPROGPROF"}, id == 23);
    // The small-amount warning applies to price updates. For items 4 and 24 the same edit is left
    // without a check.
    controlloUscita_[findChild<QLineEdit*>(QStringLiteral("cxDBTextEditIMPORTOMISURACONTABILITA"))] = id == 23;
  }
  if (id == 33 || id == 34) {
    mostra({"PanelPROSGEO"}, id == 33);
    findChild<QLabel*>(QStringLiteral("LabelMETRICUBI"))
        ->setText(id == 33 ? QStringLiteral(" Introduci il numero di ettari dell'area:") : QStringLiteral(" Metri cubi di giacimento: "));
  }
  if (id == 36 || id == 37) mostra({"PanelAUMENTINUOVECOSTR"}, id == 36);
  // Starting values for a new calculation. DESCRIZIONE1 is the first entry of the list, or the
  // title where there is no list. Percentages mostly begin at the maximum named in the caption, as
  // with 25, 100 and 200 for item 25. They are stored even while their box is unticked.
  switch (id) {
    case 1: case 11: case 22: case 35: case 41: predefinito("DESCRIZIONE1", primaVoce); break;
    case 4:
      predefinito("DESCRIZIONE1", primaVoce);
      predefinito("DESCRIZIONE2", QStringLiteral("Nuove opere"));
      break;
    case 21:
      predefinito("DESCRIZIONE1", titolo);
      predefinito("DESCRIZIONE2", QStringLiteral("Senza riparto spese"));
      predefinito("NUM2", 30);
      predefinito("NUM3", 50);
      break;
    case 23:
      predefinito("DESCRIZIONE1", primaVoce);
      predefinito("DESCRIZIONE2", QStringLiteral("Nuove analisi dei prezzi"));
      break;
    case 24:
      predefinito("DESCRIZIONE1", primaVoce);
      predefinito("DESCRIZIONE2", QStringLiteral("Nuove opere"));
      predefinito("DESCRIZIONE3", QStringLiteral("Revisione analitica dei prezzi"));
      break;
    case 25:
      predefinito("DESCRIZIONE1", primaVoce);
      predefinito("DESCRIZIONE2", QStringLiteral("Particolareggiata"));
      predefinito("NUM1", 25);
      predefinito("NUM2", 100);
      predefinito("NUM3", 200);
      break;
    case 26: case 31: case 33: case 34: case 38: case 39: case 40: predefinito("DESCRIZIONE1", titolo); break;
    case 27:
      predefinito("DESCRIZIONE1", primaVoce);
      predefinito("NUM2", 30);
      predefinito("NUM3", 100);
      break;
    case 28:
      predefinito("DESCRIZIONE1", primaVoce);
      // A reduction, so it starts from zero, unlike the increase in the next line.
      predefinito("NUM2", 0);
      predefinito("NUM3", 50);
      break;
    case 29:
      predefinito("DESCRIZIONE1", titolo);
      predefinito("PERC1", 50);
      break;
    case 30:
      predefinito("DESCRIZIONE1", primaVoce);
      predefinito("DESCRIZIONE2", QStringLiteral("Terreni nudi o poco alberati, con scarse strade, case ecc."));
      predefinito("PERC1", 10);
      predefinito("PERC2", 150);
      break;
    case 32:
      predefinito("DESCRIZIONE1", titolo);
      predefinito("DESCRIZIONE2", QStringLiteral("Edifici con pianta semplice e ambienti regolari"));
      break;
    case 36:
      predefinito("DESCRIZIONE1", primaVoce);
      predefinito("NUM2", 20);
      predefinito("NUM3", 30);
      break;
    case 37: predefinito("DESCRIZIONE1", primaVoce); break;
    // Items 12 to 20 are recognised by the range test above and not by single cases. An item
    // outside both groups gets no starting values.
    default:
      if (classe) {
        predefinito("DESCRIZIONE1", primaVoce);
        predefinito("DESCRIZIONE2", QStringLiteral("Esecuzione integrale"));
        predefinito("NUM2", 50);
      }
      break;
  }
  // Copies the fields into the editors. It has to follow the defaults, or the editors would show
  // what was there before them.
  shared::CaricaLegami(this);
  // Needs the combo already loaded, because its index decides whether the services can be ticked.
  if (classe) cxDBComboBoxDESCRIZIONE2PropertiesChange();
  // The list follows the line's entry: the stored one when restoring, else the first.
  if (listaCorrente_ && listaCorrente_->count() > 0) {
    // DESCRIZIONE1 holds the text of the entry, so the row is found by exact match. If the
    // description has changed since the line was saved, nothing matches and the first row is
    // taken.
    const QList<QListWidgetItem*> trovati = listaCorrente_->findItems(testo(QStringLiteral("DESCRIZIONE1")), Qt::MatchExactly);
    listaCorrente_->setCurrentItem(trovati.isEmpty() ? listaCorrente_->item(0) : trovati.first());
    // Brings nNum, the table cursor and the page layout into line with the row just selected.
    cxDBListBoxClick(listaCorrente_);
  }
  // Goes through the boxes of all pages, not just the visible one, since loading values doesn't
  // emit clicked. Spins whose box came back checked would otherwise stay disabled.
  for (const QString& nome : spinDiCasella_.keys())
    if (auto* c = findChild<QCheckBox*>(nome)) CheckBoxClick(c);
  for (const char* n : {"cxDBCheckBoxDIRITTOFISSO", "cxDBCheckBoxCOMPESSO"}) CheckBoxClick(findChild<QCheckBox*>(QString::fromLatin1(n)));
}

// Makes the clicked row the current tariff entry and adapts the page to it. It assumes that the
// range of TableINGVOCI is still that of the item, as preparaVoce leaves it. A null list or one
// without a current row is ignored, which keeps nNum as it was.
void TariffarioIngForm::cxDBListBoxClick(QListWidget* l) {
  if (!l || l->currentRow() < 0) return;
  nNum = l->currentRow();
  vaiVoce(nNum);
  const QString voce = l->currentItem()->text();
  auto abilita = [this](const char* nome, bool si) {
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome))) w->setEnabled(si);
  };
  // The list is told apart by its object name. Lists not named below need no more than the new
  // cursor position and the reload at the end.
  const QString nome = l->objectName();
  if (nome == QLatin1String("cxDBListBoxINVENTARIBENIRUSTICI")) {
    // Rural goods are measured in hectares and also need the rent, so the rent edit opens and the
    // box for rented goods is disabled. Other entries ask for an estimated value and leave the
    // choice to that box.
    const bool rustici = voce == kBeniRustici;
    abilita("cxDBTextEditIMPORTOCANONE", rustici);
    abilita("cxDBCheckBoxBENIAFFITTO", !rustici);
    findChild<QLabel*>(QStringLiteral("cxLabelSUPETTARI"))->setText(rustici ? QStringLiteral(" Superficie:") : QStringLiteral(" Importo di stima del bene:"));
    findChild<QLabel*>(QStringLiteral("cxLabelSUPETTARIUM"))->setText(rustici ? QStringLiteral("ha") : QStringLiteral("Euro"));
    // When the edit holds hectares the threshold in euro makes no sense, so its check is off and
    // that of the rent is on. For other entries it is the reverse.
    controlloUscita_[findChild<QLineEdit*>(QStringLiteral("cxDBTextEditIMPORTOSTIMABENE"))] = !rustici;
    controlloUscita_[findChild<QLineEdit*>(QStringLiteral("cxDBTextEditIMPORTOCANONE"))] = rustici;
  } else if (nome == QLatin1String("cxDBListBoxBILANCI")) {
    const bool rustici = voce == QLatin1String("Valutazione dei debiti e crediti di beni rustici");
    const bool sommari = voce == QLatin1String("Sommari e sommarioni dei beni rustici");
    const bool bilanci = voce == QLatin1String("Bilanci di consegna e riconsegna di beni stabili urbani") ||
                         voce == QLatin1String("Bilanci di consegna e riconsegna di impianti industriali");
    // Summaries use hectares alone. The valuation of rural debts and credits uses hectares and the
    // cumulated sum, and the two handover balances use the sum, the rent and the optional
    // reduction.
    abilita("cxDBTextEditNUMETTARI", rustici || sommari);
    abilita("cxDBTextEditCANONEAFFITTO", bilanci);
    mostra({"PanelRIDUZIONEALIQUOTAAFFITTO"}, bilanci);
    abilita("cxDBTextEditCUMULO", !sommari);
  } else if (nome == QLatin1String("cxDBListBoxNUOVECOSTRUZIONI")) {
    abilita("cxDBTextEditALTREOFFERTE", voce == QLatin1String("Revisione di progetti o offerte per nuove costruzioni navali") ||
                                            voce == QLatin1String("Revisione di progetti/offerte per riparazioni o trasform. navali"));
  } else if (nome == QLatin1String("cxDBListBoxONORARIDISCREZIONE")) {
    mostra({"cxDBCheckBoxSPESAESENTE"}, voce == QLatin1String("Spese"));
    // In a new calculation each click replaces the amount: the tariff's own figure for the issue
    // of certificates, zero for the rest. It depends on vaiVoce having already moved the cursor.
    // Saved calculations keep the amount they were stored with.
    if (lNuovo)
      impostaCampo(QStringLiteral("IMPORTO1"), voce == QLatin1String("Rilascio di certificati")
                                                   ? TableINGVOCI.value(QStringLiteral("IMPORTO1")).toDouble()
                                                   : 0.0);
  }
  // The cursor now stands on another entry, so the bound rate edits are loaded again. Without this
  // they would go on showing the rates of the previous row.
  shared::CaricaLegami(this);
}

void TariffarioIngForm::CheckBoxClick(QCheckBox* c) {
  if (!c) return;
  if (QDoubleSpinBox* s = spinDiCasella_.value(c->objectName())) s->setEnabled(c->isChecked());
  // These two boxes govern an amount edit and not a spin. Cutting the 12 characters of
  // "cxDBCheckBox" leaves the common suffix, so cxDBCheckBoxCOMPESSO leads to
  // cxDBTextEditCOMPESSO.
  if (c->objectName() == QLatin1String("cxDBCheckBoxDIRITTOFISSO") || c->objectName() == QLatin1String("cxDBCheckBoxCOMPESSO"))
    findChild<QLineEdit*>(QStringLiteral("cxDBTextEdit") + c->objectName().mid(12))->setEnabled(c->isChecked());
}

// Rented goods are assessed on the rent and the others on their estimated value, so exactly one of
// the two edits is enabled after a click. For rural goods cxDBListBoxClick disables the box, and
// this choice can't be made.
void TariffarioIngForm::cxDBCheckBoxBENIAFFITTOClick() {
  const bool affitto = findChild<QCheckBox*>(QStringLiteral("cxDBCheckBoxBENIAFFITTO"))->isChecked();
  findChild<QLineEdit*>(QStringLiteral("cxDBTextEditIMPORTOSTIMABENE"))->setEnabled(!affitto);
  findChild<QLineEdit*>(QStringLiteral("cxDBTextEditIMPORTOCANONE"))->setEnabled(affitto);
}

// Stores the combo's text before using its index. Index 1 is "Esecuzione non integrale", the one
// case in which single services are chosen. Reordering the choices in pagineOpere would break this
// test.
void TariffarioIngForm::cxDBComboBoxDESCRIZIONE2PropertiesChange() {
  auto* opera = findChild<QComboBox*>(QStringLiteral("cxDBComboBoxDESCRIZIONE2"));
  if (shared::LegameCampo* b = shared::LegameCampo::di(opera)) b->scrivi();
  prestazioni_->setEnabled(opera->currentIndex() == 1);
}

// Writes and posts the typed value first, because num reads the field and not the edit. Without
// that the check would work on the previous amount.
void TariffarioIngForm::cxDBTextEditExit(QLineEdit* e) {
  if (shared::LegameCampo* b = shared::LegameCampo::di(e)) b->scrivi();
  TableTARIFFARIOTEMP.post();
  const double importo = num(QStringLiteral("IMPORTO1"));
  const double rata = TableINGVOCI.isActive() && !TableINGVOCI.isEmpty() ? TableINGVOCI.value(QStringLiteral("IMPORTO1")).toDouble() : 0;
  // With no amount in the line and none in the tariff entry there is nothing to judge, and the
  // label stays as it is.
  if (importo == 0 && rata == 0) return;
  auto* a = findChild<QLabel*>(QStringLiteral("LabelWARNING") + e->objectName().mid(19));
  if (!a) return;
  const int pagina = PageControl->currentIndex();
  const double ettari = num(QStringLiteral("NUM1"));
  // Surveys on pages 12 and 13 are judged by the hectares in NUM1, other pages by IMPORTO1 of the
  // line. An amount of 129.10 shows the warning and one of 129.11 hides it.
  a->setVisible(pagina == 12 ? ettari < 11 : pagina == 13 ? ettari < 6 : importo < 129.11);
}

// Collects the input from three places: the tariff entry chosen in the list, the calculation line
// and the item record. It returns no value when the engine did not calculate, when
// tariffaDisponibile rejects what is missing, or when the results can't be written.
std::optional<double> TariffarioIngForm::CalcolaTariffa(int id) {
  InputIng in;
  in.voce = id;
  const QString t = TableVOCI.value(QStringLiteral("TITOLO")).toString();
  auto voce = [this](const char* c) { return TableINGVOCI.value(QString::fromLatin1(c)); };
  // Time-based fees are recognised by title. The three hourly rates come from the chosen entry,
  // and the increase for hard conditions is passed on just when its flag is set.
  if (t == QLatin1String("ONORARI A VACAZIONE")) {
    vaiVoce(nNum);
    in.r1 = voce("IMPORTO1").toDouble();
    in.r2 = voce("IMPORTO2").toDouble();
    in.r3 = voce("IMPORTO3").toDouble();
    if (flag(QStringLiteral("LOGIC1"))) in.p = voce("PERC").toDouble();
  } else if (t == QLatin1String("Inventari e valutazioni di scorte rurali e piantagioni") && TableINGVOCI.isActive()) {
    // The rates for stocks belong to item 29, so its range is set explicitly before they are read.
    TableINGVOCI.setRange(QVariant(29));
    vaiVoce(nNum);
    in.r1 = voce("IMPORTO1").toDouble();
    in.r2 = voce("IMPORTO2").toDouble();
    in.r3 = voce("IMPORTO3").toDouble();
  }
  // The chosen entry: position nNum of the item's entries (the first for an item without a list).
  if (TableINGVOCI.isActive()) {
    // Sets range and position again, whatever the steps above left. The position counts from the
    // start of the range, so vaiVoce has to come after setRange.
    TableINGVOCI.setRange(QVariant(id));
    vaiVoce(nNum);
  }
  const bool suVoce = TableINGVOCI.isActive() && !TableINGVOCI.isEmpty();
  // An item without tariff entries skips this part, and the fields keep the values InputIng gives
  // them.
  if (suVoce) {
    in.codtab = voce("CODTAB").toString();
    in.tipoVoce = voce("TIPO").toInt();
    in.percVoce = voce("PERC").toDouble();
    // These are the amounts of the tariff entry. The fields of the same name in the calculation
    // line go into importo below, and the engine receives the two sets separately.
    for (int n = 0; n < 3; ++n) in.importoVoce[n] = voce(n == 0 ? "IMPORTO1" : n == 1 ? "IMPORTO2" : "IMPORTO3").toDouble();
  }
  if (listaCorrente_ && listaCorrente_->currentItem()) in.voceSelezionata = listaCorrente_->currentItem()->text();
  in.descrizione2 = testo(QStringLiteral("DESCRIZIONE2"));
  in.descrizione3 = testo(QStringLiteral("DESCRIZIONE3"));
  for (int n = 0; n < 3; ++n) {
    in.num[n] = num(QStringLiteral("NUM%1").arg(n + 1));
    in.importo[n] = num(QStringLiteral("IMPORTO%1").arg(n + 1));
  }
  in.perc1 = num(QStringLiteral("PERC1"));
  in.perc2 = num(QStringLiteral("PERC2"));
  // The index equals the number in the field name, so logic[1] is LOGIC1 and place 0 isn't filled
  // here.
  for (int n = 1; n <= 20; ++n) in.logic[n] = flag(QStringLiteral("LOGIC%1").arg(n));
  in.ammcur = TableVOCI.value(QStringLiteral("AMMCUR")).toString();
  in.conduzione = TableVOCI.value(QStringLiteral("CONDUZIONE")).toString();
  // Taken from the item and not from the line. It is also saved under URGENZA below, so that
  // ripristinaCalcolo can bring it back.
  in.urgenza = TableVOCI.value(QStringLiteral("PERC2")).toDouble();
  const bool classe = id >= 12 && id <= 20;
  if (classe)
    for (int i = 0; i < prestazioni_->count(); ++i) {
      // Three parallel lists, in which the same index describes the same service. All services are
      // passed on, ticked or not, and the third list tells them apart.
      in.codiciPrestazioni << prestazioni_->item(i)->data(kRuoloCodice).toString();
      in.testiPrestazioni << prestazioni_->item(i)->text();
      in.prestazioniSpuntate << (prestazioni_->item(i)->checkState() == Qt::Checked);
    }
  in.totIncr = lTotIncr;
  const EsitoIng e = CalcolaTariffaIng(in, tabelle_);
  if (!e.calcolato || !tariffaDisponibile(e.mancante)) return std::nullopt;
  // Values saved with the result besides the descriptions and the total. CONTRAD comes from PERC1
  // of the item, which is not the PERC1 of the line read above.
  Record extra{{QStringLiteral("ESENTE"), e.esente},
               {QStringLiteral("CONTRAD"), TableVOCI.value(QStringLiteral("PERC1")).toDouble()},
               {QStringLiteral("URGENZA"), in.urgenza}};
  // Stores the ticks as LOGIC10 to LOGIC20, the same mapping that preparaVoce reads: service 0
  // goes to LOGIC10 and service 10 to LOGIC20. At i = 11 the sum is 21 and the loop ends. Just the
  // ticked services add a field.
  for (int i = 0; classe && i < in.prestazioniSpuntate.size() && 10 + i <= 20; ++i)
    if (in.prestazioniSpuntate.at(i)) extra.insert(QStringLiteral("LOGIC%1").arg(10 + i), true);
  // The first description is the one in the line, while the second and third come back from the
  // engine, which may differ from what the combos hold.
  if (!scriviRisultati({testo(QStringLiteral("DESCRIZIONE1")), e.descrizione2, e.descrizione3}, e.totale, e.testo, 9, extra))
    return std::nullopt;
  return e.totale;
}

bool EseguiTariffarioIng(qint64 nIDTariffa, bool lNuovo, bool standAlone) {
  return EseguiCalcolatore<TariffarioIngForm>(nIDTariffa, lNuovo, standAlone);
}

}  // namespace tariffs
