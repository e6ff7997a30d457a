/*
 * Connects the print actions, looked up by name, to handlers that act on the subjects page.
 * Nothing is read from the page when connecting: each handler takes the group, current row or
 * selection when its action is triggered. Most go through SoggettiDellaPagina, which gathers that
 * state for the print forms, while the handlers that save first do so before gathering it. The
 * expense lists take another path and hand practice ids to a function registered by another area.
 */
#include "subjects/prints/AzioniStampe.h"

#include "shared/dati/AccessoDati.h"
#include "shared/moduli/Comandi.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/servizi/ServiziAree.h"
#include "subjects/PaginaSoggetti.h"
#include "subjects/prints/RichiestaDati.h"
#include "subjects/prints/Rubrica.h"
#include "subjects/prints/SoggettiStampa.h"
#include "subjects/prints/StampaElenchiForm.h"
#include "subjects/prints/StampaEtichetteForm.h"
#include "subjects/prints/StampaScheda.h"
#include "subjects/scheda/SchedaSoggetto.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>

namespace subjects::prints {

namespace {

// Tables that are not active are passed over, so a handler can call this without knowing which
// ones are open.
void salva(db::Table& t) {
  if (t.isActive()) shared::SalvaDataSet(t);
}

// The lists of personal and economic data are kept to all subjects, clients and suppliers.
bool gruppoContabile(const PaginaSoggetti& p) { return p.LookupComboBoxGRUPPI->currentIndex() <= 2; }

// Group indexes up to 2 ask for a year; higher ones never do. With group 4, tipo 2 prints for
// "TUTTI" at once and tipo 3 only shows the message.
void elencoConAnno(PaginaSoggetti& p, int tipo) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  // Both tables are saved before any refusal or question, so the edits are stored even if nothing
  // is printed in the end.
  salva(m->TableSOGGETTI);
  salva(m->TableFATTURE);
  if (!gruppoContabile(p)) {
    if (tipo == 3) {
      shared::MostraMessaggio(QStringLiteral("La stampa è disponibile solo per i gruppi Clienti e Fornitori"));
      return;
    }
    EseguiStampaElenchi(SoggettiDellaPagina(p), tipo, QStringLiteral("TUTTI"));
    return;
  }
  // An empty year means that none was chosen, and the print is dropped.
  const QString anno = EseguiSelectAnno();
  if (!anno.isEmpty()) EseguiStampaElenchi(SoggettiDellaPagina(p), tipo, anno);
}

// The expense and service lists of the current subject's practices: the card brings its
// practices tab forward, and the practices it lists there are the ones printed.
void stampaSpeseSoggetto(PaginaSoggetti& p) {
  // The print function may be unregistered and the page may have no card yet; either way the
  // command does nothing.
  const auto& stampa = shared::ServiziAree::registroPratiche().stampaSpeseSoggetto;
  auto* card = p.findChild<SchedaSoggetto*>();
  if (!stampa || !card) return;
  if (shared::DatiMainForm* m = shared::MainForm()) salva(m->TableSOGGETTI);
  // Setting a tab that is already current emits no change signal, so in that case the list is
  // reloaded directly. Both branches must come before the grid is read below.
  if (card->PageControlANAGRAFICA->currentWidget() == card->TabSheetSOGGETTIPRATICHE) card->CaricaPratiche();
  else card->PageControlANAGRAFICA->setCurrentWidget(card->TabSheetSOGGETTIPRATICHE);
  // The ids come from column 0 in the order of the grid. A grid without model or rows still calls
  // the print function, with an empty list.
  QList<qint64> pratiche;
  if (const QAbstractItemModel* m = card->GridPRATICHE->model())
    for (int r = 0; r < m->rowCount(); ++r) pratiche << m->index(r, 0).data(Qt::UserRole + 1).toLongLong();
  stampa(pratiche);
}

}  // namespace

// The result points at the live table of the main form and does not copy it. Without a main form
// it comes back with nothing filled in.
SoggettiStampa SoggettiDellaPagina(const PaginaSoggetti& pagina) {
  SoggettiStampa s;
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return s;
  s.soggetti = &m->TableSOGGETTI;
  // A selector with no choice has index -1, which is treated as group 0.
  s.gruppo = std::max(0, pagina.LookupComboBoxGRUPPI->currentIndex());
  s.testoGruppo = pagina.LookupComboBoxGRUPPI->currentText();
  s.corrente = s.soggetti->isActive() ? s.soggetti->currentKey() : 0;
  // A key of 0 stands for no record here, so such rows are left out, and the fallback below needs
  // a current key other than 0.
  for (int riga : pagina.righeSelezionate())
    if (const qint64 k = s.soggetti->keyAt(riga)) s.selezionati << k;
  if (s.selezionati.isEmpty() && s.corrente) s.selezionati << s.corrente;
  return s;
}

void CollegaStampe(PaginaSoggetti& pagina, shared::ElencoAzioni& azioni) {
  PaginaSoggetti* p = &pagina;
  // The page is the context object of the connection, so Qt drops the connection when the page is
  // destroyed and p cannot outlive it. An action missing from the list is skipped. While the page
  // is hidden the command does nothing, without a message.
  const auto collega = [&](const char* nome, auto gestore) {
    if (QAction* a = azioni.perNome(QString::fromLatin1(nome)))
      QObject::connect(a, &QAction::triggered, p, [p, gestore] {
        if (p->isVisible()) gestore();
      });
  };
  collega("ActionSTAMPAELENCHIPERSONALIZZABILE", [p] {
    if (shared::DatiMainForm* m = shared::MainForm()) salva(m->TableSOGGETTI);
    EseguiStampaElenchi(SoggettiDellaPagina(*p), 1, QString());
  });
  // Outside the subjects page these two only say where to go.
  const auto suSoggetti = [&](const char* nome, const char* altrove, auto gestore) {
    // The handler is captured by value because it runs long after this function has returned;
    // altrove is kept as a bare pointer, so it must be a string literal.
    if (QAction* a = azioni.perNome(QString::fromLatin1(nome)))
      QObject::connect(a, &QAction::triggered, p, [p, altrove, gestore] {
        if (!p->isVisible()) {
          shared::MostraMessaggio(QString::fromUtf8(altrove));
          return;
        }
        if (shared::DatiMainForm* m = shared::MainForm()) salva(m->TableSOGGETTI);
        gestore();
      });
  };
  suSoggetti("ActionSTAMPASCHEDA", "Selezionare i soggetti di cui si desidera stampare le schede anagrafiche",
             [p] { EseguiStampaScheda(SoggettiDellaPagina(*p)); });
  suSoggetti("ActionSTAMPARICHIESTADATI", "Selezionare i soggetti per cui si desidera stampare la richiesta dati",
             [p] { EseguiStampaRichiestaDati(SoggettiDellaPagina(*p)); });
  collega("ActionSTAMPAETICHETTE", [p] { MostraStampaEtichette(SoggettiDellaPagina(*p)); });
  collega("ActionSTAMPAETICHETTESELEZIONE", [p] { EseguiStampaEtichetteSelezione(SoggettiDellaPagina(*p)); });
  // The phone book gets only the group, not the selected rows.
  collega("ActionSTAMPARUBRICATELEFONICA",
          [p] { EseguiStampaRubrica(std::max(0, p->LookupComboBoxGRUPPI->currentIndex())); });
  collega("ActionSTAMPAELENCODATIANAGRAFICI", [p] { elencoConAnno(*p, 2); });
  collega("ActionSTAMPAELENCODATIECONOMICI", [p] { elencoConAnno(*p, 3); });
  collega("ActionSTAMPAELENCHISPSOGGETTO", [p] { stampaSpeseSoggetto(*p); });
}

}  // namespace subjects::prints
