#include "einvoice/RichiesteFatturaPA.h"

#include "shared/dati/Messaggi.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace einvoice {

namespace {

QPushButton* pulsante(QWidget* padre, QHBoxLayout* riga, const char* nome, const QString& testo, const QString& suggerimento = {}) {
  auto* b = new QPushButton(testo, padre);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  if (!suggerimento.isEmpty()) b->setToolTip(suggerimento);
  riga->addWidget(b);
  return b;
}

QLabel* testo(QWidget* padre, QVBoxLayout* l, const QString& t) {
  auto* label = new QLabel(t, padre);
  label->setObjectName(QStringLiteral("LabelTESTO"));
  label->setWordWrap(true);
  label->setMinimumWidth(460);
  l->addWidget(label);
  return label;
}

QSet<QString>& nonValidi() {
  static QSet<QString> s;
  return s;
}

}  // namespace

void SegnaFileFatturaPA(const QString& file, bool valido) {
  if (valido) nonValidi().remove(QFileInfo(file).absoluteFilePath());
  else nonValidi().insert(QFileInfo(file).absoluteFilePath());
}

bool FileFatturaPANonValido(const QString& file) { return nonValidi().contains(QFileInfo(file).absoluteFilePath()); }

ChiediFatturaPAForm::ChiediFatturaPAForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ChiediFatturaPAForm"));
  setWindowTitle(QStringLiteral("Richiesta operazione"));
  auto* l = new QVBoxLayout(this);
  testo(this, l,
        QStringLiteral("La parcella in formato XML è già stata precedentemente creata. Nel caso si desideri ricreare il file "
                       "selezionare l'apposita opzione. Attenzione: l'operazione è irreversibile."));
  auto* r = new QHBoxLayout;
  ButtonRICREA = pulsante(this, r, "ButtonRICREA", QStringLiteral("&Ricrea file XML"), QStringLiteral("Sovrascrivi file XML"));
  ButtonVISUALIZZA = pulsante(this, r, "ButtonVISUALIZZA", QStringLiteral("Visualizza file &XML"), QStringLiteral("Visualizza file XML"));
  ButtonCARTELLA = pulsante(this, r, "ButtonCARTELLA", QStringLiteral("Visualizza &cartella"),
                            QStringLiteral("Visualizza cartella di archiviazione"));
  ButtonANNULLA = pulsante(this, r, "ButtonANNULLA", QStringLiteral("Annulla"));
  l->addLayout(r);
  connect(ButtonRICREA, &QPushButton::clicked, this, [this] { ricrea(); });
  connect(ButtonVISUALIZZA, &QPushButton::clicked, this, [this] { scegli(QStringLiteral("VIEW")); });
  connect(ButtonCARTELLA, &QPushButton::clicked, this, [this] { scegli(QStringLiteral("VIEWDIR")); });
  connect(ButtonANNULLA, &QPushButton::clicked, this, [this] { scegli({}); });
}

void ChiediFatturaPAForm::ricrea() {
  const bool nuovo = shared::ChiediConferma(
      QStringLiteral("Creare un nuovo progressivo di invio?\r\n\r\nAttenzione: nel caso la fattura sia già stata inviata e "
                     "successivamente scartata dallo SDI, o fosse necessario per qualsiasi motivo un nuovo invio è "
                     "obbligatorio premere SI"),
      shared::Pulsante::Yes);
  scegli(nuovo ? QStringLiteral("NEW") : QStringLiteral("RENEW"));
}

void ChiediFatturaPAForm::scegli(const QString& r) {
  cResult = r;
  if (r.isEmpty()) reject();
  else accept();
}

void ChiediFatturaPAForm::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text().toUpper();
  if (t == QLatin1String("R")) ricrea();
  else if (t == QLatin1String("X")) scegli(QStringLiteral("VIEW"));
  else if (t == QLatin1String("C")) scegli(QStringLiteral("VIEWDIR"));
  else if (e->key() == Qt::Key_Escape) scegli({});
  else QDialog::keyPressEvent(e);
}

ChiediFatturaPAInvioForm::ChiediFatturaPAInvioForm(const QString& file, const QString& tipoFattura, bool prova, bool valido,
                                                   QWidget* parent)
    : QDialog(parent), file_(file), privato_(tipoFattura == QLatin1String("PR")), prova_(prova), valido_(valido) {
  setObjectName(QStringLiteral("ChiediFatturaPAInvioForm"));
  setWindowTitle(QStringLiteral("Richiesta operazione"));
  auto* l = new QVBoxLayout(this);
  const QFileInfo fi(file);
  QString t = QStringLiteral("Il file ") + fi.fileName() + QStringLiteral(" è stato creato in ") +
              QDir::toNativeSeparators(fi.absolutePath() + QLatin1Char('/')) + QStringLiteral("\n\n");
  if (!valido_)
    t = QStringLiteral("File non valido: ") + t +
        QStringLiteral("Il file non ha superato i controlli e non può essere inviato: correggere i dati indicati nel "
                       "rapporto e ricreare il file");
  else if (privato_)
    t += QStringLiteral("Per la fatturazione elettronica fra privati non è richiesta l'apposizione della firma elettronica e "
                        "si può quindi inviare direttamente il file XML generato");
  else
    t += QStringLiteral("Per la fatturazione elettronica verso la Pubblica Amministrazione è richiesta l'apposizione della "
                        "firma elettronica prima di procedere all'invio del file P7M. Per apporre la firma elettronica "
                        "premere il pulsante Visualizza cartella e selezionare il file XML");
  LabelTESTO = testo(this, l, t);
  auto* r = new QHBoxLayout;
  ButtonINVIA = pulsante(this, r, "ButtonINVIA", QStringLiteral("&Invia fattura XML tramite PEC"));
  ButtonVISUALIZZA = pulsante(this, r, "ButtonVISUALIZZA", QStringLiteral("Visualizza file &XML"));
  ButtonCARTELLA = pulsante(this, r, "ButtonCARTELLA", QStringLiteral("Visualizza &cartella"));
  ButtonANNULLA = pulsante(this, r, "ButtonANNULLA", QStringLiteral("Annulla"));
  l->addLayout(r);
  connect(ButtonINVIA, &QPushButton::clicked, this, [this] { scegli(QStringLiteral("INVIA")); });
  connect(ButtonVISUALIZZA, &QPushButton::clicked, this, [this] { scegli(QStringLiteral("VIEW")); });
  connect(ButtonCARTELLA, &QPushButton::clicked, this, [this] { scegli(QStringLiteral("VIEWDIR")); });
  connect(ButtonANNULLA, &QPushButton::clicked, this, [this] { scegli({}); });
  // The signed copy appears while the prompt is open: the buttons follow it.
  controllo_ = new QTimer(this);
  controllo_->setInterval(250);
  connect(controllo_, &QTimer::timeout, this, [this] { aggiornaPulsanti(); });
  controllo_->start();
  aggiornaPulsanti();
}

void ChiediFatturaPAInvioForm::aggiornaPulsanti() {
  ButtonCARTELLA->setVisible(!privato_);
  ButtonINVIA->setVisible(privato_ || QFileInfo::exists(file_ + QStringLiteral(".p7m")));
  ButtonINVIA->setEnabled(!prova_ && valido_);
}

void ChiediFatturaPAInvioForm::scegli(const QString& r) {
  cResult = r;
  if (r.isEmpty()) reject();
  else accept();
}

void ChiediFatturaPAInvioForm::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text().toUpper();
  if (t == QLatin1String("I")) {
    if (privato_ && !prova_ && valido_) scegli(QStringLiteral("INVIA"));
  } else if (t == QLatin1String("X")) {
    scegli(QStringLiteral("VIEW"));
  } else if (t == QLatin1String("C")) {
    if (!privato_) scegli(QStringLiteral("VIEWDIR"));
  } else if (e->key() == Qt::Key_Escape) {
    scegli({});
  } else {
    QDialog::keyPressEvent(e);
  }
}

QString EseguiChiediFatturaPA() {
  ChiediFatturaPAForm f;
  f.exec();
  return f.cResult;
}

QString EseguiChiediFatturaPAInvio(const QString& file, const QString& tipoFattura, bool prova) {
  ChiediFatturaPAInvioForm f(file, tipoFattura, prova, !FileFatturaPANonValido(file));
  f.exec();
  return f.cResult;
}

}  // namespace einvoice
