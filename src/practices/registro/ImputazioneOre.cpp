/*
 * Books worked hours under a step of a practice and, separately, asks which kind of document to
 * insert. EseguiImpostaOreTimer turns the event's span into hours with QuantitaOreDaDurata, shows
 * them beside a price and, on "Si", fills a RigaOre that InserisciOreIter writes to ITER in one
 * transaction. Whether anything is written hangs on that first conversion: a span that gives 0
 * hours locks the fields, and "Si" then closes the dialog without touching the archive.
 * EseguiTipoDoc shares no data with this path and just returns the number of the button pressed.
 */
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

// The fraction of the day is rounded to a whole second first, so that floating-point noise cannot
// cost a minute. A span of 0.0694444 days is 5999.996 seconds: rounded to 6000 it gives 1 hour and
// 40 minutes, so 1.67, while cutting it to 5999 would give 39 minutes and 1.65.
double QuantitaOreDaDurata(double giorni) {
  // The negated test also turns away a NaN, which a plain "giorni <= 0" would let through.
  if (!(giorni > 0)) return 0;
  const qint64 secondi = qint64(std::llround((giorni - std::floor(giorni)) * 86400.0));
  // Rounding can carry a fraction just under 1 up to 86400 seconds; the modulo turns those 24
  // hours into 0, the same result as for a whole day.
  const qint64 ore = (secondi / 3600) % 24, minuti = (secondi % 3600) / 60;
  return shared::Arrotonda(2, double(ore) + double(minuti) / 60.0);
}

// The values follow the eight question marks in order; the kind and the unit are fixed in the SQL
// text, so a caller cannot book anything but hours here.
qint64 InserisciOreIter(db::Session& dati, const RigaOre& r, QString* errore) {
  db::Transaction ore(dati, QStringLiteral("Imputazione ore"));
  // When the transaction did not open, no insert is tried and errore stays as the caller passed
  // it; the 0 then makes the return skip the commit too.
  const qint64 id =
      ore.ok() ? InserisciRigaInCoda(dati, QStringLiteral("ITER"),
                                     QStringLiteral("INSERT INTO ITER (IDPRATICA, PADRE, TIPODSP, FATTOIL, FATTODA, UNITA, "
                                                    "DESCRIZIONE, QUANTITA, UNITARIO, TOTALE) VALUES (?, ?, '3', ?, ?, 'ore', ?, ?, ?, ?)"),
                                     {r.pratica, r.iter, r.data, r.utente, r.descrizione, r.quantita, r.unitario, r.totale}, errore)
               : 0;
  return id > 0 && ore.commit(errore) ? id : 0;
}

namespace {

// Zero is written out as 0,00, so the price and total fields do not start blank.
QString importo(double v) { return shared::LocaleItaliano().toString(v, 'f', 2); }

// The value of an amount editor; false (the message shown, the focus put there) on bad input.
bool leggiImporto(QLineEdit* e, const QString& nome, double* valore) {
  // *valore is set only on success; after a bad entry the caller's field keeps what it had.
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

// Gives 0 when no user record is open, and the row is then booked with FATTODA 0.
qint64 utenteCorrente() {
  shared::DatiMainForm* m = shared::MainForm();
  return m && m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("CODICE")).toLongLong() : 0;
}

}  // namespace

bool EseguiImpostaOreTimer(qint64 nIDIter, const QString& cDescrizioneEvento, double nOre) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || nIDIter == 0) return false;
  db::Session& dati = m->SessionDATA;
  // The practice is read from the step's own row, so the booked hours and the step they hang from
  // name the same practice.
  const qint64 pratica = db::scalar(dati, QStringLiteral("SELECT IDPRATICA FROM ITER WHERE IDUNICO = ?"), {nIDIter}).toLongLong();
  const QString passo = db::scalar(dati, QStringLiteral("SELECT DESCRIZIONE FROM ITER WHERE IDUNICO = ?"), {nIDIter}).toString();
  const QString nomePratica =
      db::scalar(dati, QStringLiteral("SELECT DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"), {pratica}).toString();
  const bool importi = shared::UtenteAbilitato(13, 7);

  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("ImpostaOreTimerForm"));
  d.setWindowTitle(QStringLiteral("Imputazione ore"));
  auto* radice = new QVBoxLayout(&d);
  auto* assegna = new QCheckBox(QStringLiteral("Assegnare le ore all'adempimento/incombenza sotto indicato?"), &d);
  assegna->setObjectName(QStringLiteral("CheckBoxASSEGNA"));
  assegna->setAttribute(Qt::WA_TransparentForMouseEvents);  // read-only: the span decides
  assegna->setFocusPolicy(Qt::NoFocus);
  radice->addWidget(assegna);
  auto* modulo = new QFormLayout;
  auto etichetta = [&](const QString& testo, const char* nome) {
    auto* l = new QLabel(testo, &d);
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    return l;
  };
  modulo->addRow(QStringLiteral(" Evento:"), etichetta(cDescrizioneEvento, "LabelEVENTO"));
  modulo->addRow(QStringLiteral(" Pratica:"), etichetta(nomePratica, "LabelPRATICA"));
  modulo->addRow(QStringLiteral(" Adempimento/Incombenza:"), etichetta(passo, "LabelITER"));
  auto* data = new shared::EditorData(QDate::currentDate(), &d);
  data->setObjectName(QStringLiteral("DateEditFATTOIL"));
  data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  data->setCalendarPopup(true);
  modulo->addRow(QStringLiteral(" Fatto il:"), data);
  modulo->addRow(QStringLiteral(" Fatto da:"),
                 etichetta(m->TableUTENTECORRENTE.isActive() ? m->TableUTENTECORRENTE.value(QStringLiteral("LOGIN")).toString() : QString(),
                           "LabelFATTODA"));
  auto* descrizione = new QComboBox(&d);
  descrizione->setObjectName(QStringLiteral("ComboBoxDESCRIZIONE"));
  descrizione->setEditable(true);
  descrizione->addItem(QString());
  struct Voce {
    double quantita, unitario;
  };
  // Runs parallel to the combo's items: entry 0 pairs the blank item with no amounts, so one index
  // serves both lists. An item added to one of them alone would shift the prices.
  QList<Voce> listino{{0, 0}};
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT DESCRIZIONE, QUANTITA, UNITARIO FROM TABELLASPESEPRESTAZIONI WHERE TIPODSP = '3' "
                            "ORDER BY DESCRIZIONE"));
    for (q.open(); q.isActive() && !q.eof(); q.next()) {
      descrizione->addItem(q.value(0).toString());
      listino.append({q.value(1).toDouble(), q.value(2).toDouble()});
    }
  }
  descrizione->setCurrentText(QString());
  modulo->addRow(QStringLiteral(" Descrizione:"), descrizione);
  auto* quantita = new QLineEdit(&d);
  quantita->setObjectName(QStringLiteral("EditQUANTITA"));
  auto* unitario = new QLineEdit(importo(0), &d);
  unitario->setObjectName(QStringLiteral("EditUNITARIO"));
  auto* totale = new QLineEdit(importo(0), &d);
  totale->setObjectName(QStringLiteral("EditTOTALE"));
  totale->setReadOnly(true);
  modulo->addRow(QStringLiteral(" Quantità (ore):"), quantita);
  modulo->addRow(QStringLiteral(" Importo unitario:"), unitario);
  modulo->addRow(QStringLiteral(" Importo totale:"), totale);
  // Without full booking rights the amounts come from the price list unseen.
  for (QWidget* w : {static_cast<QWidget*>(unitario), static_cast<QWidget*>(totale)}) {
    w->setVisible(importi);
    // Hiding a field does not hide its label in a form layout, so the label is looked up and
    // treated alike. The hidden fields still feed the total and the saved row.
    if (QWidget* l = modulo->labelForField(w)) l->setVisible(importi);
  }
  radice->addLayout(modulo);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  auto* si = new QPushButton(QStringLiteral("Si"), &d);
  si->setObjectName(QStringLiteral("ButtonOK"));
  si->setDefault(true);
  auto* no = new QPushButton(QStringLiteral("No"), &d);
  no->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(si);
  pulsanti->addWidget(no);
  radice->addLayout(pulsanti);

  const double ore = QuantitaOreDaDurata(nOre);
  quantita->setText(importo(ore));
  // The tick is settled here once; editing the quantity later does not move it.
  assegna->setChecked(ore > 0);
  for (QWidget* w : {static_cast<QWidget*>(data), static_cast<QWidget*>(descrizione), static_cast<QWidget*>(quantita),
                     static_cast<QWidget*>(unitario)})
    w->setEnabled(assegna->isChecked());
  // Preview of the total: 1,50 hours at 80,00 show 120,00. While either text does not read as a
  // number the total shows 0,00 without a message, which waits for "Si".
  auto ricalcola = [=] {
    bool okq = false, oku = false;
    const double q = shared::LocaleItaliano().toDouble(quantita->text().trimmed(), &okq);
    const double u = shared::LocaleItaliano().toDouble(unitario->text().trimmed(), &oku);
    totale->setText(importo(okq && oku ? shared::Arrotonda(2, q * u) : 0));
  };
  QObject::connect(quantita, &QLineEdit::textEdited, &d, ricalcola);
  QObject::connect(unitario, &QLineEdit::textEdited, &d, ricalcola);
  QObject::connect(descrizione, &QComboBox::activated, &d, [=](int i) {
    if (i <= 0 || i >= listino.size() || !shared::UtenteAbilitato(8, 3)) return;
    // A zero in the price list proposes nothing: the field keeps its value, for instance the hours
    // worked out from the span.
    if (listino.at(i).unitario != 0) unitario->setText(importo(listino.at(i).unitario));
    if (listino.at(i).quantita != 0) quantita->setText(importo(listino.at(i).quantita));
    // setText does not raise textEdited, so the total must be refreshed by an explicit call.
    ricalcola();
  });
  QObject::connect(no, &QPushButton::clicked, &d, &QDialog::reject);
  // The locals captured by reference are still alive whenever this slot runs, because d.exec()
  // returns before they go out of scope.
  QObject::connect(si, &QPushButton::clicked, &d, [&] {
    if (!assegna->isChecked()) {
      d.accept();
      return;
    }
    RigaOre r;
    // The first bad amount stops the check, so the user gets one message at a time and the dialog
    // stays open.
    if (!leggiImporto(quantita, QStringLiteral("Quantità"), &r.quantita) ||
        !leggiImporto(unitario, QStringLiteral("Importo unitario"), &r.unitario))
      return;
    r.pratica = pratica;
    r.iter = nIDIter;
    r.data = data->date();
    r.utente = utenteCorrente();
    r.descrizione = descrizione->currentText();
    // Worked out again from the two values just parsed, so the saved total does not depend on the
    // text of the preview.
    r.totale = shared::Arrotonda(2, r.quantita * r.unitario);
    QString errore;
    // After a failure the dialog stays open with what was typed, and "Si" can be pressed again.
    if (InserisciOreIter(dati, r, &errore) <= 0) {
      shared::MessaggioErrore(QStringLiteral("Non è stato possibile registrare le ore"), errore);
      return;
    }
    d.accept();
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
  // Stays 0 when the dialog is closed by "Annulla" or by its window; a button's slot sets it
  // before accepting.
  int risposta = 0;
  const char* const testi[5] = {"&Parcella emessa", "&Avviso di parcella", "&Nota di credito", "&Fattura passiva",
                                "&Nota di credito"};
  for (int pagina = 0; pagina < 2; ++pagina) {
    auto* foglio = new QWidget(pagine);
    foglio->setObjectName(pagina == 0 ? QStringLiteral("TabSheetCLIENTI") : QStringLiteral("TabSheetFORNITORI"));
    auto* l = new QVBoxLayout(foglio);
    // Buttons 1 to 3 go on the first page, 4 and 5 on the second. Numbers 3 and 5 carry the same
    // caption, so the number alone tells the two apart.
    for (int n = pagina == 0 ? 1 : 4; n <= (pagina == 0 ? 3 : 5); ++n) {
      auto* b = new QPushButton(QString::fromUtf8(testi[n - 1]), foglio);
      b->setObjectName(QStringLiteral("Button%1").arg(n));
      l->addWidget(b);
      // The answer is the number the button's name ends with.
      QObject::connect(b, &QPushButton::clicked, &d, [&d, &risposta, b] {
        bool ok = false;
        // One character is read, so "Button4" gives 4. The object names are part of the result,
        // and a two-digit number would be cut to its last digit.
        const int numero = b->objectName().right(1).toInt(&ok);
        risposta = ok ? numero : 0;
        d.accept();
      });
    }
    pagine->addTab(foglio, pagina == 0 ? QStringLiteral("Clienti ") : QStringLiteral("Fornitori "));
    // Reading past the end of the string gives an empty piece, so a page the state does not cover
    // is hidden: "1" works like "10".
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
