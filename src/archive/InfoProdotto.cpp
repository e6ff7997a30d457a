/*
 * Builds two dialogs: the product box, filled from texts fixed at compile time, and a browser of
 * the archive's tables. In the browser the session supplies the table names, the open button opens
 * the chosen table, a model is laid over it and the grid over the model. That chain is taken down
 * from the grid inwards, both before another table is opened and in the destructor.
 */
#include "archive/InfoProdotto.h"

#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef QUORLEN_PRODUTTORE_INDIRIZZO
// The guard lets a definition given by the build win over this one. The value must be a string
// literal, because DatiProduttoreBuild pastes it into QStringLiteral.
#define QUORLEN_PRODUTTORE_INDIRIZZO ""
#endif
#ifndef QUORLEN_PRODUTTORE_TELEFONO
#define QUORLEN_PRODUTTORE_TELEFONO ""
#endif
#ifndef QUORLEN_PRODUTTORE_FAX
#define QUORLEN_PRODUTTORE_FAX ""
#endif
#ifndef QUORLEN_PRODUTTORE_ASSISTENZA
#define QUORLEN_PRODUTTORE_ASSISTENZA ""
#endif
#ifndef QUORLEN_PRODUTTORE_SITO
#define QUORLEN_PRODUTTORE_SITO ""
#endif
#ifndef QUORLEN_PRODUTTORE_MAIL_INFO
#define QUORLEN_PRODUTTORE_MAIL_INFO ""
#endif
#ifndef QUORLEN_PRODUTTORE_MAIL_ASSISTENZA
#define QUORLEN_PRODUTTORE_MAIL_ASSISTENZA ""
#endif
#ifndef QUORLEN_VERSIONE_FILE
#define QUORLEN_VERSIONE_FILE "2.21.0.0"
#endif

namespace archive {

using namespace shared;

// The values fill the structure by position, so they must keep the order in which DatiProduttore
// declares its members. All seven are strings, and a swap would compile unnoticed.
DatiProduttore DatiProduttoreBuild() {
  return {QStringLiteral(QUORLEN_PRODUTTORE_INDIRIZZO),   QStringLiteral(QUORLEN_PRODUTTORE_TELEFONO),
          QStringLiteral(QUORLEN_PRODUTTORE_FAX),         QStringLiteral(QUORLEN_PRODUTTORE_ASSISTENZA),
          QStringLiteral(QUORLEN_PRODUTTORE_SITO),        QStringLiteral(QUORLEN_PRODUTTORE_MAIL_INFO),
          QStringLiteral(QUORLEN_PRODUTTORE_MAIL_ASSISTENZA)};
}

AboutForm::AboutForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("Informazioni sul prodotto [Build ") + QStringLiteral(QUORLEN_VERSIONE_FILE) + QLatin1Char(']'));
  auto* l = new QVBoxLayout(this);
  TitoloLabel = new QLabel(TitoloProgramma);
  TitoloLabel->setObjectName(QStringLiteral("TitoloLabel"));
  QFont f = TitoloLabel->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.6);
  TitoloLabel->setFont(f);
  l->addWidget(TitoloLabel);
  VersioneLabel = new QLabel((ModalitaServer ? QStringLiteral("CLIENT/SERVER versione ") : QStringLiteral("versione ")) +
                             QLatin1String(VersioneProgramma));
  VersioneLabel->setObjectName(QStringLiteral("VersioneLabel"));
  l->addWidget(VersioneLabel);
  l->addWidget(new QLabel(QStringLiteral("è un prodotto Roviv")));
  const DatiProduttore d = DatiProduttoreBuild();
  // The prefix is joined only to a value that exists: a bare "Fax " would not be empty and would
  // pass the test in the loop.
  for (const QString& riga : {d.indirizzo, d.telefono.isEmpty() ? QString() : QStringLiteral("Tel. ") + d.telefono,
                              d.fax.isEmpty() ? QString() : QStringLiteral("Fax ") + d.fax,
                              d.assistenza.isEmpty() ? QString() : QStringLiteral("Assistenza tecnica: ") + d.assistenza})
    if (!riga.isEmpty()) l->addWidget(new QLabel(riga));
  // The links go to the desktop's browser and mail program; a failure says which.
  auto collegamento = [&](const char* nome, const QString& testo, const QString& url, const QString& errore) {
    // An empty text makes no button, which is why the callers leave out their "e-mail: " prefix
    // when the address is empty.
    if (testo.isEmpty()) return;
    auto* b = new QPushButton(testo);
    b->setObjectName(QLatin1String(nome));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    // url and errore are copied into the slot, because the parameters of collegamento are gone by
    // the time the button is clicked.
    connect(b, &QPushButton::clicked, this, [url, errore] {
      if (!ApriFile(url)) MessaggioErrore(errore);
    });
    l->addWidget(b, 0, Qt::AlignLeft);
  };
  collegamento("Label8", d.sito, d.sito, QStringLiteral("Impossibile avviare il browser"));
  collegamento("Label7", d.mailInformazioni.isEmpty() ? QString() : QStringLiteral("e-mail: ") + d.mailInformazioni,
               QStringLiteral("mailto:") + d.mailInformazioni, QStringLiteral("Impossibile avviare il gestore e-mail"));
  collegamento("Label4", d.mailAssistenza.isEmpty() ? QString() : QStringLiteral("e-mail: ") + d.mailAssistenza,
               QStringLiteral("mailto:") + d.mailAssistenza, QStringLiteral("Impossibile avviare il gestore e-mail"));
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("Button1"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  l->addWidget(ok, 0, Qt::AlignRight);
}

void EseguiAbout() {
  DatiMainForm* m = MainForm();
  AboutForm f(m ? m->finestra : nullptr);
  f.exec();
}

DBBrowserForm::DBBrowserForm(db::Session* sessione, QWidget* parent) : QDialog(parent), sessione_(sessione) {
  setObjectName(QStringLiteral("DBBrowserForm"));
  setWindowTitle(QStringLiteral("Database Browser"));
  resize(900, 560);
  auto* l = new QVBoxLayout(this);
  auto* riga = new QHBoxLayout;
  riga->addWidget(new QLabel(QStringLiteral("Tabella:")));
  ComboBoxTABELLA = new QComboBox;
  ComboBoxTABELLA->setObjectName(QStringLiteral("ComboBoxTABELLA"));
  // Without an open session the list stays empty, and ButtonAPRIClick then returns on the empty
  // name.
  if (sessione_ && sessione_->isOpen()) ComboBoxTABELLA->addItems(sessione_->tables());
  riga->addWidget(ComboBoxTABELLA, 1);
  ButtonAPRI = new QPushButton(QStringLiteral("Apri"));
  ButtonAPRI->setObjectName(QStringLiteral("ButtonAPRI"));
  riga->addWidget(ButtonAPRI);
  l->addLayout(riga);
  DBGridBROWSER = new VistaGriglia;
  DBGridBROWSER->setObjectName(QStringLiteral("DBGridBROWSER"));
  DBGridBROWSER->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->addWidget(DBGridBROWSER, 1);
  ButtonCHIUDI = new QPushButton(QStringLiteral("Chiudi"));
  ButtonCHIUDI->setObjectName(QStringLiteral("ButtonCHIUDI"));
  l->addWidget(ButtonCHIUDI, 0, Qt::AlignRight);
  connect(ButtonAPRI, &QPushButton::clicked, this, &DBBrowserForm::ButtonAPRIClick);
  connect(ButtonCHIUDI, &QPushButton::clicked, this, &QDialog::reject);
}

DBBrowserForm::~DBBrowserForm() {
  // The model is a child of the dialog, but leaving it to QObject would delete it after the member
  // table is already destroyed. So the grid lets go of it, it is deleted, and the table is closed
  // last.
  DBGridBROWSER->setModel(nullptr);
  delete modello_;
  TableBROWSER.close();
}

void DBBrowserForm::ButtonAPRIClick() {
  const QString nome = ComboBoxTABELLA->currentText();
  if (nome.isEmpty() || !sessione_) return;
  DBGridBROWSER->setModel(nullptr);
  delete modello_;
  // Cleared at once: if the open below fails, the next click or the destructor deletes a null
  // pointer and not the old model a second time.
  modello_ = nullptr;
  TableBROWSER.close();
  TableBROWSER.setSession(sessione_);
  TableBROWSER.setTableName(nome);
  // Set before the open, so that the table itself refuses changes and the grid's lack of edit
  // triggers is not the sole barrier.
  TableBROWSER.setReadOnly(true);
  QString errore;
  if (!TableBROWSER.open(&errore)) {
    MessaggioErrore(QStringLiteral("Impossibile aprire la tabella ") + nome, errore);
    return;
  }
  QList<ColonnaGriglia> colonne;
  for (const db::FieldDef& c : TableBROWSER.definition().fields) colonne.append({c.name, c.name});
  modello_ = new ModelloTabella(&TableBROWSER, colonne, this);
  DBGridBROWSER->impostaModello(modello_);
  // The count is written the Italian way whatever the desktop's locale: 12345 rows of FATTURE give
  // "Database Browser [FATTURE - 12.345 records]".
  setWindowTitle(QStringLiteral("Database Browser [") + nome + QStringLiteral(" - ") +
                 QLocale(QLocale::Italian, QLocale::Italy).toString(TableBROWSER.recordCount()) + QStringLiteral(" records]"));
}

void EseguiDBBrowser() {
  DatiMainForm* m = MainForm();
  if (!m) return;
  // The dialog borrows the main window's session and closes just its own table, so the session
  // outlives it.
  DBBrowserForm f(&m->SessionDATA, m->finestra);
  f.exec();
}

}  // namespace archive
