#include "printing/designer/DesignCopertina.h"

#include "printing/DatiDocumento.h"
#include "printing/GestioneModelli.h"
#include "printing/ModelloStampa.h"
#include "printing/StampaCopertina.h"
#include "printing/designer/VisteElementi.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace printing {

namespace {

const QStringList kTabelleMemo{QStringLiteral("PRATICHE"), QStringLiteral("INTESTAZIONE")};

QWidget* pagina(QWidget* padre, const QList<QWidget*>& gruppi) {
  auto* foglio = new QWidget(padre);
  auto* colonna = new QVBoxLayout(foglio);
  colonna->setContentsMargins({});
  for (QWidget* g : gruppi) colonna->addWidget(g);  // the layout takes them into the page
  colonna->addStretch(1);
  return foglio;
}

}  // namespace

TipoDesigner TipoDi(const DesignParcellaForm& designer) {
  return designer.lIsDesignCopertina ? TipoDesigner::Copertina : TipoDesigner::Parcella;
}

DesignCopertinaForm::DesignCopertinaForm(qint64 pratica, const QString& tabella, QWidget* parent)
    : DesignParcellaForm(0, tabella, parent), nIDPratica(pratica) {
  setObjectName(QStringLiteral("DesignCopertinaForm"));
  lIsDesignCopertina = true;
  setWindowTitle(QStringLiteral("Design copertine della pratica [") + NomeMostrato(TipoModello::Copertina, cTableNameModello) + QLatin1Char(']'));
  // The toolbox: no grids; the last element tool makes parties tables.
  if (QAbstractButton* b = m_strumenti->button(GrigliaDati)) b->hide();
  if (QAbstractButton* b = m_strumenti->button(GrigliaManuale)) {
    b->setObjectName(QStringLiteral("SpeedButtonPANELPARTI"));
    b->setToolTip(QStringLiteral("Tabella riepilogativa delle parti"));
    b->setText(QStringLiteral("Parti"));
  }
  // The preview prints the working copy through the cover print.
  QAction* stampa = azione("ActionSTAMPA");
  disconnect(stampa, &QAction::triggered, this, nullptr);
  connect(stampa, &QAction::triggered, this, [this] { Anteprima(); });
  riduciIspettore();
}

void DesignCopertinaForm::riduciIspettore() {
  costruisciPagineIspettore();  // every page is changed here
  // A cover has one page: no page flags, no options of labels, lines and memos, no conditional field.
  const QStringList soloParcelle{QStringLiteral("Stampa solo su prima pagina"), QStringLiteral("Stampa solo su ultima pagina"),
                                 QStringLiteral("Stampa solo se multipagina")};
  for (QCheckBox* c : PageControlOBJECTINSPECTOR->findChildren<QCheckBox*>())
    if (soloParcelle.contains(c->text())) c->hide();
  for (const int tipo : {int(Etichetta), int(Linea), int(MemoCampo)})
    if (QWidget* p = PageControlOBJECTINSPECTOR->widget(tipo))
      for (QWidget* g : p->findChildren<QWidget*>())
        if (g->objectName().startsWith(QLatin1String("Gruppo")) &&
            (g->objectName().endsWith(QLatin1String("OPZIONI")) || g->objectName().endsWith(QLatin1String("CONDIZIONE"))))
          g->hide();

  // The memo page is the fee-note one, its table list offering the cover's tables;
  // its field list follows the table chosen.
  ComboTABELLAMEMO = qobject_cast<QComboBox*>(editoreIspettore(MemoCampo, QStringLiteral("TABELLA")));
  ComboCAMPOMEMO = qobject_cast<QComboBox*>(editoreIspettore(MemoCampo, QStringLiteral("CAPTION")));
  if (ComboTABELLAMEMO) {
    const QSignalBlocker b(ComboTABELLAMEMO);
    ComboTABELLAMEMO->clear();
    ComboTABELLAMEMO->addItems(kTabelleMemo);
  }

  // "Tabella riepilogativa delle parti": its place and size are the position group's, its font here.
  auto* carattere = new QGroupBox(QStringLiteral("Carattere"));
  auto* righe = new QFormLayout(carattere);
  ComboFONTNAMEPARTI = new QFontComboBox(carattere);
  ComboFONTNAMEPARTI->setObjectName(QStringLiteral("ComboFONTNAMEPARTI"));
  ComboFONTCOLORPARTI = new QComboBox(carattere);
  ComboFONTCOLORPARTI->setObjectName(QStringLiteral("ComboFONTCOLORPARTI"));
  RiempiColori(ComboFONTCOLORPARTI);
  righe->addRow(QStringLiteral(" Tipo:"), ComboFONTNAMEPARTI);
  righe->addRow(QStringLiteral(" Colore:"), ComboFONTCOLORPARTI);
  connect(ComboFONTNAMEPARTI, &QComboBox::activated, this, &DesignCopertinaForm::carattereParti);
  connect(ComboFONTCOLORPARTI, &QComboBox::activated, this, &DesignCopertinaForm::colorePartiDaIspettore);
  auto* titolo = new QLabel(QStringLiteral("Tabella riepilogativa delle parti"));
  titolo->setWordWrap(true);
  m_paginaParti = PageControlOBJECTINSPECTOR->addWidget(pagina(PageControlOBJECTINSPECTOR, {titolo, carattere}));
}

void DesignCopertinaForm::IspettoreMostrato() {
  // The cover's own pages stand after the fee-note ones, which stay as they are for the fee-note designer's refreshes.
  const int tipo = oControlloCorrente && oControlloCorrente != PanelPAGINA ? TipoVista(oControlloCorrente) : 0;
  if (tipo == GrigliaManuale) PageControlOBJECTINSPECTOR->setCurrentIndex(m_paginaParti);
  aggiornaPagine();
}

void DesignCopertinaForm::aggiornaPagine() {
  QWidget* v = oControlloCorrente;
  if (!v || v == PanelPAGINA) return;
  const QVariantMap& r = m_righe[v->property("idunico").toLongLong()];
  if (TipoVista(v) == GrigliaManuale) {
    const QSignalBlocker b1(ComboFONTNAMEPARTI), b2(ComboFONTCOLORPARTI);
    const QString nome = Valore(&r, QStringLiteral("FONTNAME")).toString();
    ComboFONTNAMEPARTI->setCurrentFont(QFont(nome.isEmpty() ? QStringLiteral("Arial") : nome));
    ComboFONTCOLORPARTI->setCurrentIndex(ComboFONTCOLORPARTI->findData(Valore(&r, QStringLiteral("FONTCOLOR")).toLongLong()));
  }
}

void DesignCopertinaForm::carattereParti() {
  QWidget* v = oControlloCorrente;
  if (TipoVista(v) != GrigliaManuale || v == PanelPAGINA) return;
  const QString nome = ComboFONTNAMEPARTI->currentFont().family();
  if (!scriviCampi(v->property("idunico").toLongLong(), {{QStringLiteral("FONTNAME"), nome}})) return;
  if (v->font().family() != nome) {
    QFont f = v->font();
    f.setFamily(nome);
    v->setFont(f);
  }
}

void DesignCopertinaForm::colorePartiDaIspettore() {
  QWidget* v = oControlloCorrente;
  // Only stored: the view does not show the text colour.
  if (TipoVista(v) == GrigliaManuale && v != PanelPAGINA)
    scriviCampi(v->property("idunico").toLongLong(), {{QStringLiteral("FONTCOLOR"), ComboFONTCOLORPARTI->currentData()}});
}

void DesignCopertinaForm::Anteprima() {
  // Given a table, the cover print draws it at once: the unsaved layout is what shows.
  EseguiStampaCopertina(nIDPratica, false, tabellaLavoro());
}

bool EseguiDesignCopertina(qint64 nIDPratica, const QString& cTableNameModello) {
  DesignCopertinaForm f(nIDPratica, cTableNameModello, shared::MainForm() ? shared::MainForm()->finestra : nullptr);
  QString e;
  const bool aperto = f.Apri(&e);
  if (aperto) f.exec();
  else shared::MessaggioErrore(QStringLiteral("Impossibile aprire il modello di stampa."), e);
  return aperto;
}

}  // namespace printing
