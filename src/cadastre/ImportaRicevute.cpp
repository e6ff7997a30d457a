#include "cadastre/ImportaRicevute.h"

#include "cadastre/ImmobiliVisura.h"
#include "cadastre/RepertorioTelematico.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cadastre {

namespace {

QLineEdit* casella(QWidget* padre, const char* nome, const QString& testo) {
  auto* e = new QLineEdit(testo, padre);
  e->setObjectName(QLatin1String(nome));
  e->setEnabled(false);  // shown, not editable
  return e;
}

QDate leggiData(const QString& testo) {
  const QString t = testo.trimmed();
  for (const char* f : {"dd/MM/yyyy", "d/M/yyyy"}) {
    const QDate d = QDate::fromString(t, QLatin1String(f));
    if (d.isValid()) return d;
  }
  return {};
}

}  // namespace

TImportaRicevuteForm::TImportaRicevuteForm(const QString& file, const Ricevuta& r, TRepertorioTelematicoForm* pagina,
                                           QWidget* padre)
    : QDialog(padre), cFileName(file), ricevuta_(r), pagina_(pagina) {
  setObjectName(QStringLiteral("ImportaRicevuteDocfaPregeoForm"));
  setWindowTitle(QStringLiteral("Importazione dati da richiesta di planimetria"));
  resize(501, 481);
  auto* v = new QVBoxLayout(this);
  auto* testa = new QFormLayout;
  testa->addRow(QStringLiteral(" Tipo atto:"), casella(this, "cxTextEditTIPOATTO", r.tipoAtto));
  data_ = new QLineEdit(r.dataTrasmissione.isValid() ? r.dataTrasmissione.toString(QStringLiteral("dd/MM/yyyy")) : QString(), this);
  data_->setObjectName(QStringLiteral("cxDateEditDATATRASMISSIONE"));
  data_->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
  auto* etichettaData = new QLabel(QStringLiteral(" Data richiesta:"), this);
  etichettaData->setObjectName(QStringLiteral("cxLabel6"));
  testa->addRow(etichettaData, data_);
  testa->addRow(QStringLiteral(" Ufficio provinciale di:"), casella(this, "cxTextEditCATASTO", r.catasto));
  auto* comune = new QHBoxLayout;
  comune->addWidget(casella(this, "cxTextEditCOMUNE", r.comune), 1);
  auto* prov = casella(this, "cxTextEditPROVINCIA", r.provincia);
  prov->setMaximumWidth(40);
  comune->addWidget(prov);
  testa->addRow(QStringLiteral(" Comune e provincia:"), comune);
  v->addLayout(testa);

  auto* g = new QTableWidget(r.immobili.size(), 4, this);
  g->setObjectName(QStringLiteral("cxGridIMMOBILI"));
  g->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Foglio"), QStringLiteral("Numero"), QStringLiteral("Sub.")});
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setAlternatingRowColors(true);
  g->verticalHeader()->hide();
  for (int i = 0; i < r.immobili.size(); ++i) {
    const RigaCatastale& u = r.immobili.at(i);
    const QString celle[] = {QString::number(i + 1), u.foglio, u.mappale, u.sub};
    for (int c = 0; c < 4; ++c) {
      auto* it = new QTableWidgetItem(celle[c]);
      if (c > 0) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      g->setItem(i, c, it);
    }
  }
  v->addWidget(g, 1);

  allegati_ = new QListWidget(this);
  allegati_->setObjectName(QStringLiteral("cxCheckListBoxALLEGATI"));
  for (const QString& a : r.allegati) {
    auto* it = new QListWidgetItem(a, allegati_);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Checked);
  }
  allegati_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* menu = new QMenu(allegati_);
  menu->setObjectName(QStringLiteral("PopupMenuALLEGATI"));
  for (bool tutti : {true, false})
    menu->addAction(tutti ? QStringLiteral("Seleziona tutto") : QStringLiteral("Deseleziona tutto"), this, [this, tutti] {
      for (int i = 0; i < allegati_->count(); ++i) allegati_->item(i)->setCheckState(tutti ? Qt::Checked : Qt::Unchecked);
    });
  connect(allegati_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->popup(allegati_->viewport()->mapToGlobal(p)); });
  v->addWidget(allegati_, 1);

  auto* piede = new QHBoxLayout;
  avviso_ = new QLabel(QStringLiteral("Inserire la data della richiesta"), this);
  avviso_->setObjectName(QStringLiteral("cxLabelACHTUNG"));
  QFont f = avviso_->font();
  f.setBold(true);
  avviso_->setFont(f);
  avviso_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  piede->addWidget(avviso_, 1);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ButtonOK"));
  auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  piede->addWidget(ok_);
  piede->addWidget(annulla);
  v->addLayout(piede);
  connect(ok_, &QPushButton::clicked, this, &TImportaRicevuteForm::ButtonOKClick);
  connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(data_, &QLineEdit::textChanged, this, &TImportaRicevuteForm::AggiornaData);
  AggiornaData();
}

void TImportaRicevuteForm::AggiornaData() {
  ok_->setEnabled(leggiData(data_->text()).isValid());
  avviso_->setVisible(!ok_->isEnabled());
}

void TImportaRicevuteForm::ButtonOKClick() {
  if (!shared::UtenteAbilitato(shared::FunzioneRepertorioTelematico, shared::LivelloModifica)) return;
  db::Session* s = shared::SessioneDati();
  shared::DatiMainForm* m = shared::MainForm();
  if (!s || !m) return;
  Ricevuta r = ricevuta_;
  r.dataTrasmissione = leggiData(data_->text());
  if (!r.dataTrasmissione.isValid()) return;
  if (r.tipo != 3 && ProtocolloGiaRegistrato(*s, r.protocollo) &&
      !shared::ChiediConferma(QStringLiteral("Attenzione! Il repertorio contiene già una pratica con protocollo di approvazione ") +
                              r.protocollo + QStringLiteral(". Procedere comunque con l'inserimento?"))) {
    accept();
    return;
  }
  QStringList scelti;
  for (int i = 0; i < allegati_->count(); ++i)
    if (allegati_->item(i)->checkState() == Qt::Checked) scelti << allegati_->item(i)->text();
  const qint64 utente = m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
  QString errore;
  nIdUnicoNuovoRepertorio = RegistraRicevuta(*s, r, pagina_ ? pagina_->cArchivioPratiche : QString(), utente, shared::Oggi(),
                                             QFileInfo(cFileName).absolutePath(), scelti, &errore);
  if (nIdUnicoNuovoRepertorio <= 0) {
    nIdUnicoNuovoRepertorio = 0;
    // Nothing was written: the dialog stays open with what was read.
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare la richiesta nel repertorio telematico"), errore);
    return;
  }
  accept();
}

bool FileRicevutaLeggibile(const QString& file) {
  return QFileInfo(file).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0 && VerificaXMLPlanimetrie(file);
}

qint64 EseguiImportaRicevute(const QString& file, TRepertorioTelematicoForm* pagina) {
  Ricevuta r;
  QString messaggio;
  if (LeggiRichiestaPlanimetria(file, &r, &messaggio) != EsitoLettura::Letto) {
    shared::MostraMessaggio(messaggio);
    return -1;
  }
  if (shared::DatiMainForm* m = shared::MainForm(); m && !r.comune.isEmpty()) {
    QString nome = r.comune;
    r.provincia = ProvinciaDaComuni(m->SessionSYSTEM)(&nome);
    if (!r.provincia.isEmpty()) {
      r.comune = nome;
      r.catasto = db::scalar(m->SessionSYSTEM, QStringLiteral("SELECT DESCRIZIONE FROM PROVINCE WHERE SIGLA = ?"), {r.provincia})
                      .toString();
    }
  }
  TImportaRicevuteForm f(file, r, pagina, pagina);
  f.exec();
  return f.nIdUnicoNuovoRepertorio;
}

}  // namespace cadastre
