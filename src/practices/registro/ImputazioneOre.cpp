#include "practices/registro/ImputazioneOre.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "practices/registro/Scrittura.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Globali.h"
#include "shared/moduli/LegamiCampi.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Permessi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace practices {

double QuantitaOreDaDurata(double giorni) {
  if (!(giorni > 0)) return 0;
  const qint64 secondi = qint64(std::llround((giorni - std::floor(giorni)) * 86400.0));
  const qint64 ore = (secondi / 3600) % 24, minuti = (secondi % 3600) / 60;
  return shared::Arrotonda(2, double(ore) + double(minuti) / 60.0);
}

qint64 InserisciOreIter(db::Session& dati, const RigaOre& r, QString* errore) {
  db::Transaction ore(dati, QStringLiteral("Imputazione ore"));
  const qint64 id =
      ore.ok() ? InserisciRigaInCoda(dati, QStringLiteral("ITER"),
                                     QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, TIPODSP, FATTOIL, FATTODA, UNITA, "
                                                    "DESCRIZIONE, QUANTITA, UNITARIO, TOTALE) VALUES (?, ?, '3', ?, ?, 'ore', ?, ?, ?, ?)"),
                                     {r.pratica, r.iter, r.data, r.utente, r.descrizione, r.quantita, r.unitario, r.totale}, errore)
               : 0;
  return id > 0 && ore.commit(errore) ? id : 0;
}

namespace {

QString importo(double v) { return shared::LocaleItaliano().toString(v, 'f', 2); }

// The value of an amount editor; false (the message shown, the focus put there) on bad input.
bool leggiImporto(QLineEdit* e, const QString& nome, double* valore) {
  QString errore;
  const QVariant v = shared::ValoreDaTesto(QLatin1Char('#'), e->text(), &errore);
  if (!errore.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Il valore indicato in «%1» non è un numero valido").arg(nome));
    e->setFocus();
    return false;
  }
  *valore = v.toDouble();
  return true;
}

qint64 utenteCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}

}  // namespace

namespace {

// The hours dialog's editors and the price list behind its description choices.
struct CampiOre {
  struct Voce {
    double quantita, unitario;
  };
  QCheckBox* assegna = nullptr;
  shared::EditorData* data = nullptr;
  QComboBox* descrizione = nullptr;
  QLineEdit *quantita = nullptr, *unitario = nullptr, *totale = nullptr;
  QPushButton *si = nullptr, *no = nullptr;
  QList<Voce> listino{{0, 0}};
};

// The hour entries of the price list, as the description's choices.
void caricaListinoOre(db::Session& dati, CampiOre& c) {
  c.descrizione->addItem(QString());
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT DESCRIZIONE, QUANTITA, UNITARIO FROM TABELLASPESEPRESTAZIONI WHERE TIPODSP = '3' "
                          "ORDER BY DESCRIZIONE"));
  for (q.open(); q.isActive() && !q.eof(); q.next()) {
    c.descrizione->addItem(q.value(0).toString());
    c.listino.append({q.value(1).toDouble(), q.value(2).toDouble()});
  }
  c.descrizione->setCurrentText(QString());
}

// The rows of the dialog: what the hours are for (evento, pratica, passo, login), then date, description and amounts.
QFormLayout* moduloOre(QDialog& d, CampiOre& c, const QStringList& testi, bool importi, db::Session& dati) {
  auto* modulo = new QFormLayout;
  auto etichetta = [&](const QString& testo, const char* nome) {
    auto* l = new QLabel(testo, &d);
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    return l;
  };
  modulo->addRow(QStringLiteral(" Evento:"), etichetta(testi.value(0), "LabelEVENTO"));
  modulo->addRow(QStringLiteral(" Pratica:"), etichetta(testi.value(1), "LabelPRATICA"));
  modulo->addRow(QStringLiteral(" Adempimento/Incombenza:"), etichetta(testi.value(2), "LabelITER"));
  c.data = new shared::EditorData(QDate::currentDate(), &d);
  c.data->setObjectName(QStringLiteral("DateEditFATTOIL"));
  c.data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  c.data->setCalendarPopup(true);
  modulo->addRow(QStringLiteral(" Fatto il:"), c.data);
  modulo->addRow(QStringLiteral(" Fatto da:"), etichetta(testi.value(3), "LabelFATTODA"));
  c.descrizione = new QComboBox(&d);
  c.descrizione->setObjectName(QStringLiteral("ComboBoxDESCRIZIONE"));
  c.descrizione->setEditable(true);
  caricaListinoOre(dati, c);
  modulo->addRow(QStringLiteral(" Descrizione:"), c.descrizione);
  c.quantita = new QLineEdit(&d);
  c.quantita->setObjectName(QStringLiteral("EditQUANTITA"));
  c.unitario = new QLineEdit(importo(0), &d);
  c.unitario->setObjectName(QStringLiteral("EditUNITARIO"));
  c.totale = new QLineEdit(importo(0), &d);
  c.totale->setObjectName(QStringLiteral("EditTOTALE"));
  c.totale->setReadOnly(true);
  modulo->addRow(QStringLiteral(" Quantità (ore):"), c.quantita);
  modulo->addRow(QStringLiteral(" Importo unitario:"), c.unitario);
  modulo->addRow(QStringLiteral(" Importo totale:"), c.totale);
  // Without full booking rights the amounts come from the price list unseen.
  for (QWidget* w : {static_cast<QWidget*>(c.unitario), static_cast<QWidget*>(c.totale)}) {
    w->setVisible(importi);
    if (QWidget* l = modulo->labelForField(w)) l->setVisible(importi);
  }
  return modulo;
}

QHBoxLayout* pulsantiOre(QDialog& d, CampiOre& c) {
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  c.si = new QPushButton(QStringLiteral("Si"), &d);
  c.si->setObjectName(QStringLiteral("ButtonOK"));
  c.si->setDefault(true);
  c.no = new QPushButton(QStringLiteral("No"), &d);
  c.no->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(c.si);
  pulsanti->addWidget(c.no);
  return pulsanti;
}

// The total follows quantity and unit price; a price-list choice fills them in.
void collegaImportiOre(QDialog& d, const CampiOre& c) {
  auto ricalcola = [=] {
    bool okq = false, oku = false;
    const double q = shared::LocaleItaliano().toDouble(c.quantita->text().trimmed(), &okq);
    const double u = shared::LocaleItaliano().toDouble(c.unitario->text().trimmed(), &oku);
    c.totale->setText(importo(okq && oku ? shared::Arrotonda(2, q * u) : 0));
  };
  QObject::connect(c.quantita, &QLineEdit::textEdited, &d, ricalcola);
  QObject::connect(c.unitario, &QLineEdit::textEdited, &d, ricalcola);
  QObject::connect(c.descrizione, &QComboBox::activated, &d, [=](int i) {
    if (i <= 0 || i >= c.listino.size() || !shared::UtenteAbilitato(8, 3)) return;
    if (c.listino.at(i).unitario != 0) c.unitario->setText(importo(c.listino.at(i).unitario));
    if (c.listino.at(i).quantita != 0) c.quantita->setText(importo(c.listino.at(i).quantita));
    ricalcola();
  });
}

// "Si" books the hours on the step (when assigned) and closes; a bad amount keeps the dialog open.
bool registraOre(db::Session& dati, const CampiOre& c, qint64 pratica, qint64 iter) {
  if (!c.assegna->isChecked()) return true;
  RigaOre r;
  if (!leggiImporto(c.quantita, QStringLiteral("Quantità"), &r.quantita) ||
      !leggiImporto(c.unitario, QStringLiteral("Importo unitario"), &r.unitario))
    return false;
  r.pratica = pratica;
  r.iter = iter;
  r.data = c.data->date();
  r.utente = utenteCorrente();
  r.descrizione = c.descrizione->currentText();
  r.totale = shared::Arrotonda(2, r.quantita * r.unitario);
  QString errore;
  if (InserisciOreIter(dati, r, &errore) <= 0) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile registrare le ore"), errore);
    return false;
  }
  return true;
}

}  // namespace

bool EseguiImpostaOreTimer(qint64 nIDIter, const QString& cDescrizioneEvento, double nOre) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || nIDIter == 0) return false;
  db::Session& dati = m->SessionDATA;
  const qint64 pratica = db::scalar(dati, QStringLiteral("SELECT IDPRATICA FROM ITER WHERE IDUNICO = ?"), {nIDIter}).toLongLong();
  const QString passo = db::scalar(dati, QStringLiteral("SELECT DESCRIZIONE FROM ITER WHERE IDUNICO = ?"), {nIDIter}).toString();
  const QString nomePratica =
      db::scalar(dati, QStringLiteral("SELECT DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"), {pratica}).toString();
  const QString login =
      m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("LOGIN")).toString() : QString();

  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("ImpostaOreTimerForm"));
  d.setWindowTitle(QStringLiteral("Imputazione ore"));
  auto* radice = new QVBoxLayout(&d);
  CampiOre c;
  c.assegna = new QCheckBox(QStringLiteral("Assegnare le ore all'adempimento/incombenza sotto indicato?"), &d);
  c.assegna->setObjectName(QStringLiteral("CheckBoxASSEGNA"));
  c.assegna->setAttribute(Qt::WA_TransparentForMouseEvents);  // read-only: the span decides
  c.assegna->setFocusPolicy(Qt::NoFocus);
  radice->addWidget(c.assegna);
  radice->addLayout(moduloOre(d, c, {cDescrizioneEvento, nomePratica, passo, login}, shared::UtenteAbilitato(13, 7), dati));
  radice->addLayout(pulsantiOre(d, c));

  const double ore = QuantitaOreDaDurata(nOre);
  c.quantita->setText(importo(ore));
  c.assegna->setChecked(ore > 0);
  for (QWidget* w : {static_cast<QWidget*>(c.data), static_cast<QWidget*>(c.descrizione), static_cast<QWidget*>(c.quantita),
                     static_cast<QWidget*>(c.unitario)})
    w->setEnabled(c.assegna->isChecked());
  collegaImportiOre(d, c);
  QObject::connect(c.no, &QPushButton::clicked, &d, &QDialog::reject);
  QObject::connect(c.si, &QPushButton::clicked, &d, [&] {
    if (registraOre(dati, c, pratica, nIDIter)) d.accept();
  });
  return d.exec() == QDialog::Accepted;
}

int EseguiTipoDoc(const QString& cPageState) {
  shared::DatiMainForm* m = shared::MainForm();
  QDialog d(m ? m->finestra : nullptr);
  d.setObjectName(QStringLiteral("TipoDocForm"));
  d.setWindowTitle(QStringLiteral("Selezionare il tipo di documento da inserire"));
  auto* radice = new QVBoxLayout(&d);
  auto* pagine = new QTabWidget(&d);
  pagine->setObjectName(QStringLiteral("PageControlTIPODOC"));
  int risposta = 0;
  const char* const testi[5] = {"&Parcella emessa", "&Avviso di parcella", "&Nota di credito", "&Fattura passiva",
                                "&Nota di credito"};
  for (int pagina = 0; pagina < 2; ++pagina) {
    auto* foglio = new QWidget(pagine);
    foglio->setObjectName(pagina == 0 ? QStringLiteral("TabSheetCLIENTI") : QStringLiteral("TabSheetFORNITORI"));
    auto* l = new QVBoxLayout(foglio);
    for (int n = pagina == 0 ? 1 : 4; n <= (pagina == 0 ? 3 : 5); ++n) {
      auto* b = new QPushButton(QString::fromUtf8(testi[n - 1]), foglio);
      b->setObjectName(QStringLiteral("Button%1").arg(n));
      l->addWidget(b);
      // The answer is the number the button's name ends with.
      QObject::connect(b, &QPushButton::clicked, &d, [&d, &risposta, b] {
        bool ok = false;
        const int numero = b->objectName().right(1).toInt(&ok);
        risposta = ok ? numero : 0;
        d.accept();
      });
    }
    pagine->addTab(foglio, pagina == 0 ? QStringLiteral("Clienti ") : QStringLiteral("Fornitori "));
    pagine->setTabVisible(pagina, cPageState.mid(pagina, 1) == QLatin1String("1"));
  }
  radice->addWidget(pagine);
  auto* annulla = new QPushButton(QStringLiteral("Annulla"), &d);
  annulla->setObjectName(QStringLiteral("ButtonANNULLA"));
  QObject::connect(annulla, &QPushButton::clicked, &d, &QDialog::reject);
  radice->addWidget(annulla, 0, Qt::AlignRight);
  d.exec();
  return risposta;
}

}  // namespace practices
