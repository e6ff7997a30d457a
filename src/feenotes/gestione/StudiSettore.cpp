/*
 * Shows and edits the sector-study data of one fee note: the client type and the other accounting
 * year on its FATTURE row, and the codes on its DETTAGLI lines. carica sets documento_ and fills
 * the header fields, then caricaRighe fills the grid, with righe_ holding the line ids in row
 * order. The codes come from choosers reached through ingressi(), which may not be set and are
 * tested before use. Changes to the document are announced with documentoCambiato and not reloaded
 * here, while changes to the lines reload the grid directly.
 */
#include "feenotes/gestione/StudiSettore.h"

#include "feenotes/CostantiParcella.h"
#include "feenotes/Ingressi.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dialoghi/Input.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace feenotes {

namespace {

// The order is that of the grid headers and, for the code columns, of the fields in the SELECT of
// caricaRighe. Moving one means changing all three places.
enum Colonna { ColDescrizione = 0, ColImponibile, ColAree, ColAttivita, ColComplementari };

// Empty for the description and the amount, which is how a double click on them is ignored.
QString campoDiColonna(int c) {
  switch (c) {
    case ColAree: return QStringLiteral("SS_AREE");
    case ColAttivita: return QStringLiteral("SS_ATTIVITA");
    case ColComplementari: return QStringLiteral("SS_COMPLEMENTARI");
    default: return {};
  }
}

}  // namespace

PannelloStudiSettore::PannelloStudiSettore(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelSTUDIDISETTORE"));
  auto* l = new QGridLayout(this);
  l->setContentsMargins(0, 2, 0, 0);
  ButtonEditSS_CLIENTELA = new QLineEdit(this);
  ButtonEditSS_CLIENTELA->setObjectName(QStringLiteral("cxDBButtonEditSS_CLIENTELA"));
  // The text is changed through the two actions on the field, not by typing.
  ButtonEditSS_CLIENTELA->setReadOnly(true);
  ActionSCEGLICLIENTELA = ButtonEditSS_CLIENTELA->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                            QLineEdit::TrailingPosition);
  ActionSCEGLICLIENTELA->setObjectName(QStringLiteral("ButtonEditSS_CLIENTELAScegli"));
  // The line's buttons show no text: their hints name them.
  ActionSCEGLICLIENTELA->setToolTip(QStringLiteral("Scegli la tipologia di cliente"));
  ActionELIMINACLIENTELA =
      ButtonEditSS_CLIENTELA->addAction(style()->standardIcon(QStyle::SP_DialogDiscardButton), QLineEdit::TrailingPosition);
  ActionELIMINACLIENTELA->setObjectName(QStringLiteral("ButtonEditSS_CLIENTELAElimina"));
  ActionELIMINACLIENTELA->setToolTip(QStringLiteral("Elimina la tipologia di cliente"));
  connect(ActionSCEGLICLIENTELA, &QAction::triggered, this, &PannelloStudiSettore::scegliClientela);
  connect(ActionELIMINACLIENTELA, &QAction::triggered, this, &PannelloStudiSettore::eliminaClientela);
  LabelANNOSS = new QPushButton(QStringLiteral("Considera la parcella in altro anno contabile"), this);
  LabelANNOSS->setObjectName(QStringLiteral("cxLabelANNOSS"));
  LabelANNOSS->setFlat(true);
  connect(LabelANNOSS, &QPushButton::clicked, this, &PannelloStudiSettore::altroAnno);
  DBLabelANNOSS = new QLabel(this);
  DBLabelANNOSS->setObjectName(QStringLiteral("cxDBLabelANNOSS"));
  l->addWidget(new QLabel(QStringLiteral(" Tipologia cliente:"), this), 0, 0);
  l->addWidget(ButtonEditSS_CLIENTELA, 0, 1);
  l->addWidget(LabelANNOSS, 0, 2);
  l->addWidget(DBLabelANNOSS, 0, 3);
  l->setColumnStretch(1, 1);

  GridDETTAGLI = new QTableWidget(0, 5, this);
  GridDETTAGLI->setObjectName(QStringLiteral("cxGridDETTAGLI"));
  GridDETTAGLI->setHorizontalHeaderLabels({QStringLiteral("Descrizione specifica"), QStringLiteral("Imponibile"),
                                           QStringLiteral("Area specialistica"), QStringLiteral("Tipologia attività"),
                                           QStringLiteral("Dati complementari")});
  // The column is hidden but still filled, and its reset command stays in the menu.
  GridDETTAGLI->setColumnHidden(ColComplementari, true);
  for (int c = ColAree; c <= ColComplementari; ++c) GridDETTAGLI->setColumnWidth(c, 140);
  GridDETTAGLI->horizontalHeader()->setSectionResizeMode(ColDescrizione, QHeaderView::Stretch);
  GridDETTAGLI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridDETTAGLI->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridDETTAGLI->setSelectionMode(QAbstractItemView::SingleSelection);
  GridDETTAGLI->verticalHeader()->hide();
  GridDETTAGLI->setMaximumHeight(160);
  // The code columns' button: a double click on the cell.
  connect(GridDETTAGLI, &QTableWidget::cellDoubleClicked, this, [this](int, int c) {
    if (const QString campo = campoDiColonna(c); !campo.isEmpty()) scegliCodice(campo);
  });
  l->addWidget(GridDETTAGLI, 1, 0, 1, 4);

  PopupMenuDETTAGLI = new QMenu(this);
  PopupMenuDETTAGLI->setObjectName(QStringLiteral("PopupMenuDETTAGLI"));
  const struct {
    const char* nome;
    const char* testo;
    const char* campo;
  } voci[] = {{"Azzeravaloreareaspecialistica1", "Azzera valore area specialistica", "SS_AREE"},
              {"Azzeravaloretipologiaattivit1", "Azzera valore tipologia attività", "SS_ATTIVITA"},
              {"Azzeravaloredaticomplementari1", "Azzera valore dati complementari", "SS_COMPLEMENTARI"}};
  for (const auto& v : voci) {
    // The labels hold accented letters, so they are read as UTF-8; the object names are plain
    // ASCII.
    QAction* a = PopupMenuDETTAGLI->addAction(QString::fromUtf8(v.testo));
    a->setObjectName(QString::fromLatin1(v.nome));
    addAction(a);
    // A copy for the lambda, which runs long after the loop variable is gone.
    const QString campo = QString::fromLatin1(v.campo);
    connect(a, &QAction::triggered, this, [this, campo] { azzeraCodice(campo); });
  }
  PopupMenuDETTAGLI->addSeparator();
  QAction* multi = PopupMenuDETTAGLI->addAction(QStringLiteral("Assegnamento multiplo"));
  multi->setObjectName(QStringLiteral("MenuItemASSEGNAMULTIPLO"));
  addAction(multi);
  connect(multi, &QAction::triggered, this, &PannelloStudiSettore::assegnamentoMultiplo);
  GridDETTAGLI->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GridDETTAGLI, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuDETTAGLI->popup(GridDETTAGLI->viewport()->mapToGlobal(p)); });
}

// Null when there is no main form.
db::Session* PannelloStudiSettore::dati() const {
  shared::DatiMainForm* m = shared::MainForm();
  return m ? &m->SessionDATA : nullptr;
}

// The gate for the methods that write from this panel. It also proves that dati() is not null,
// which is why they use dati()-> without a further test.
bool PannelloStudiSettore::abilitato() const {
  return documento_ > 0 && dati() && shared::UtenteAbilitato(shared::FunzioneGestioneParcelle, LivelloModificaParcelle);
}

// value() gives 0 for an index out of range, so no current row (-1) yields 0, which callers take
// as no line.
qint64 PannelloStudiSettore::rigaCorrente() const { return righe_.value(GridDETTAGLI->currentRow()); }

void PannelloStudiSettore::carica(qint64 documento) {
  // Set even when it is 0: the fields and the grid are then emptied and abilitato() turns false.
  documento_ = documento;
  ButtonEditSS_CLIENTELA->clear();
  DBLabelANNOSS->clear();
  db::Session* s = dati();
  if (s && documento_ > 0) {
    db::Query q(s);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT SS_CLIENTELA, ANNOSS FROM FATTURE WHERE IDUNICO = ?"));
    q.addBind(documento_);
    // A document that is not found leaves both header fields blank.
    if (q.open() && !q.eof()) {
      ButtonEditSS_CLIENTELA->setText(q.value(0).toString());
      DBLabelANNOSS->setText(q.value(1).isNull() ? QString() : q.value(1).toString());
    }
  }
  caricaRighe();
}

void PannelloStudiSettore::caricaRighe() {
  // Read before righe_ and the grid are emptied, or the selection could not be put back at the
  // end.
  const qint64 attuale = rigaCorrente();
  righe_.clear();
  GridDETTAGLI->setRowCount(0);
  db::Session* s = dati();
  if (!s || documento_ <= 0) return;
  db::Query q(s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT IDUNICO, DESCRIZIONE, COMPENSONETTO, SS_AREE, SS_ATTIVITA, SS_COMPLEMENTARI FROM DETTAGLI "
                          "WHERE PARCELLA = ? ORDER BY ORDINE, IDUNICO"));
  q.addBind(documento_);
  for (q.open(); !q.eof(); q.next()) {
    const int r = GridDETTAGLI->rowCount();
    GridDETTAGLI->insertRow(r);
    righe_.append(q.value(0).toLongLong());
    GridDETTAGLI->setItem(r, ColDescrizione, new QTableWidgetItem(q.value(1).toString()));
    auto* imponibile = new QTableWidgetItem(shared::FormattaNumero(2, false, q.value(2).toDouble()));
    imponibile->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GridDETTAGLI->setItem(r, ColImponibile, imponibile);
    // The query puts the codes in fields 3 to 5 and the grid has them in columns 2 to 4, hence c +
    // 1: ColAree is 2 and reads field 3, SS_AREE.
    for (int c = ColAree; c <= ColComplementari; ++c)
      GridDETTAGLI->setItem(r, c, new QTableWidgetItem(q.value(c + 1).toString()));
  }
  const int r = righe_.indexOf(attuale);
  GridDETTAGLI->setCurrentCell(r >= 0 ? r : (righe_.isEmpty() ? -1 : 0), 0);
}

void PannelloStudiSettore::scegliClientela() {
  if (!abilitato() || !ingressi().tabellaStudiSettore) return;
  const QString codice = ingressi().tabellaStudiSettore(2);
  // A client type has exactly 6 characters. Another length, an empty answer included, changes
  // nothing and shows no message.
  if (codice.size() != 6) return;
  // The field on screen is not refreshed here: the new value appears when the document is loaded
  // again through carica.
  if (dati()->execute(QStringLiteral("UPDATE FATTURE SET SS_CLIENTELA = ? WHERE IDUNICO = ?"), {codice, documento_}))
    Q_EMIT documentoCambiato(documento_);
}

void PannelloStudiSettore::eliminaClientela() {
  if (!abilitato() ||
      !shared::ChiediConfermaOK(QStringLiteral("Eliminare la tipologia di cliente associata alla parcella selezionata?")))
    return;
  // The cleared state is stored as "-", not NULL; scegliCodice treats both as no client type.
  if (dati()->execute(QStringLiteral("UPDATE FATTURE SET SS_CLIENTELA = ? WHERE IDUNICO = ?"),
                      {QStringLiteral("-"), documento_}))
    Q_EMIT documentoCambiato(documento_);
}

void PannelloStudiSettore::scegliCodice(const QString& campo) {
  // Taken before the chooser opens, so the code goes to the line that was current at the double
  // click.
  const qint64 riga = rigaCorrente();
  if (!abilitato() || riga <= 0) return;
  // Read from the table and not from the field on screen, so it reflects what is stored now.
  const QString clientela =
      db::scalar(*dati(), QStringLiteral("SELECT SS_CLIENTELA FROM FATTURE WHERE IDUNICO = ?"), {documento_}).toString();
  // The first three characters of the client type decide: "012345" gives "012". NULL gives an
  // empty text and "-" stays "-", and both stop here with a message.
  const QString tipo = clientela.left(3).trimmed();
  if (tipo.isEmpty() || tipo == QLatin1String("-")) {
    shared::MostraMessaggio(QStringLiteral("E' necessario prima compilare il campo \"Tipologia cliente\""));
    return;
  }
  // Page of the chooser: 0 stays for SS_ATTIVITA, 1 is for SS_AREE and 3 for SS_COMPLEMENTARI;
  // page 2 is the client type, asked by scegliClientela.
  int pagina = 0;
  if (campo == QLatin1String("SS_COMPLEMENTARI")) {
    pagina = 3;
  } else if (campo == QLatin1String("SS_AREE")) {
    // For these client types the area is refused before the chooser opens. If the check is not
    // set, the area can be chosen as usual.
    if (ingressi().clientelaGeometri && ingressi().clientelaGeometri(tipo)) {
      shared::MostraMessaggio(QStringLiteral("I dati inerenti le \"AREE SPECIALISTICHE\" non sono più richiesti sul "
                                             "modello YK03U (Attività svolte da geometri)"));
      return;
    }
    pagina = 1;
  }
  if (!ingressi().tabellaStudiSettore) return;
  const QString codice = ingressi().tabellaStudiSettore(pagina);
  // Codes of 1 to 7 characters are accepted; an empty answer leaves the stored code alone.
  if (codice.isEmpty() || codice.size() > 7) return;
  // A column name cannot be a bound value, so campo is joined into the statement. It must be one
  // of the fixed SS_ names, as passed by campoDiColonna and the menu table.
  if (dati()->execute(QStringLiteral("UPDATE DETTAGLI SET ") + campo + QStringLiteral(" = ? WHERE IDUNICO = ?"),
                      {codice, riga}))
    caricaRighe();
}

void PannelloStudiSettore::azzeraCodice(const QString& campo) {
  const qint64 riga = rigaCorrente();
  if (!abilitato() || riga <= 0) return;
  // The last text serves for whatever is neither SS_AREE nor SS_ATTIVITA, so a new code field
  // needs its own case here.
  const QString domanda =
      campo == QLatin1String("SS_AREE")       ? QStringLiteral("Eliminare l'area specialistica associata alla specifica selezionata?")
      : campo == QLatin1String("SS_ATTIVITA") ? QStringLiteral("Eliminare la tipologia di attività associata alla specifica selezionata?")
                                              : QStringLiteral("Eliminare il dato complementare associato alla specifica selezionata?");
  if (!shared::ChiediConfermaOK(domanda)) return;
  // A line's code is cleared to NULL, unlike the client type, which becomes "-".
  if (dati()->execute(QStringLiteral("UPDATE DETTAGLI SET ") + campo + QStringLiteral(" = NULL WHERE IDUNICO = ?"), {riga}))
    caricaRighe();
}

void PannelloStudiSettore::assegnamentoMultiplo() {
  // Whoever sees the register opens it: the window's "Salva" asks for the right to
  // change fee notes, and says so.
  if (documento_ <= 0 || !dati() || !ingressi().studiSettoreMulti) return;
  // The grid is reloaded only when the window reports true; otherwise the rows stay as shown.
  if (ingressi().studiSettoreMulti(documento_)) caricaRighe();
}

void PannelloStudiSettore::altroAnno() {
  if (!abilitato()) return;
  const std::optional<QString> t =
      shared::ChiediTesto(QStringLiteral("Indici sintetici di affidabilità (Studi di settore)"), QStringLiteral("Anno:"),
                          DBLabelANNOSS->text());
  // No text at all means the prompt was cancelled, so nothing is written. An empty text is an
  // answer and clears the year.
  if (!t) return;
  bool ok = false;
  // " 2023 " is trimmed and gives 2023; "20x3" fails to convert and sets ok to false.
  const int anno = t->trimmed().toInt(&ok);
  // Not a number counts as 0, and 0 or less empties the field.
  const bool scritto =
      ok && anno > 0
          ? dati()->execute(QStringLiteral("UPDATE FATTURE SET ANNOSS = ? WHERE IDUNICO = ?"), {anno, documento_})
          : dati()->execute(QStringLiteral("UPDATE FATTURE SET ANNOSS = NULL WHERE IDUNICO = ?"), {documento_});
  // Sent for a cleared year too, but not when the update failed.
  if (scritto) Q_EMIT documentoCambiato(documento_);
}

}  // namespace feenotes
