/*
 * Compares a supplier's data in an invoice with the archive's record and writes back the fields
 * the user leaves ticked. The comparison touches neither database nor screen and returns one row
 * per difference; the dialog only changes the tick of those rows; the last function reads the
 * record, runs both and builds a single UPDATE from the ticked rows. The field names in the
 * comparison lists tie the three together, since they are the keys into both records and the
 * columns of the UPDATE.
 */
#include "einvoice/ConfrontoFornitore.h"

#include "einvoice/TestiFatturaPA.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace einvoice {

namespace {

// Both pointers refer to string literals, so copies in a list stay valid. The label is read as
// UTF-8 because of its accents, the field name as Latin-1.
struct Voce {
  const char* descrizione;
  const char* campo;
};

// The share capital is an amount: compared and written as one.
bool importo(const QString& campo) { return campo == QLatin1String("CAPSOC"); }

// Both sides go through the same formatting, so a capital of 10000 and one of 10000.0 give equal
// text. A null capital gives an empty text rather than a zero amount, and so counts as not stated.
QString testoDi(const Record& r, const QString& campo) {
  if (importo(campo)) return r.valore(campo).isNull() ? QString() : FormattaImportoXML(r.numero(campo));
  return r.testo(campo);
}

}  // namespace

// The invoice's own NATURA chooses between the person's and the company's fields, whatever the
// archive says; the contact fields follow in both cases. Rows keep the order of the lists.
QList<RigaConfronto> ConfrontaFornitore(const Record& xml, const Record& archivio) {
  static const Voce kGiuridica[] = {{"Ragione sociale", "COGNOME-RAGSOC"},
                                    {"Codice fiscale", "CODFIS"},
                                    {"Indirizzo", "ISEDELEG"},
                                    {"Numero civico", "NCIVICOSEDELEG"},
                                    {"Cap", "CAPSEDELEG"},
                                    {"Città", "LSEDELEG"},
                                    {"Provincia", "PSEDELEG"},
                                    {"Iscrizione REA - Tribunale", "TRIBUNALE"},
                                    {"Iscrizione REA - Numero", "REA"},
                                    {"Iscrizione REA - Capitale sociale", "CAPSOC"}};
  static const Voce kFisica[] = {{"Cognome", "COGNOME-RAGSOC"}, {"Nome", "NOME"},         {"Codice fiscale", "CODFIS"},
                                 {"Indirizzo", "IDIRES"},        {"Numero civico", "NCIVICODIRES"}, {"Cap", "CAPDIRES"},
                                 {"Città", "LDIRES"},            {"Provincia", "PDIRES"}};
  static const Voce kContatti[] = {{"Telefono", "TELUFF1"}, {"Fax", "FAXUFF"}, {"E-mail", "EMAIL1"}};
  QList<Voce> voci;
  if (xml.testo(QStringLiteral("NATURA")).toUpper() == QLatin1String("PERSONA FISICA"))
    voci = QList<Voce>(std::begin(kFisica), std::end(kFisica));
  else
    voci = QList<Voce>(std::begin(kGiuridica), std::end(kGiuridica));
  voci += QList<Voce>(std::begin(kContatti), std::end(kContatti));
  QList<RigaConfronto> righe;
  for (const Voce& v : voci) {
    const QString campo = QString::fromLatin1(v.campo);
    const QString origine = testoDi(xml, campo);
    const QString destinazione = testoDi(archivio, campo);
    // Data missing from the invoice never proposes to blank the archive, and a difference in case
    // alone is ignored: "ROMA" against "Roma" is skipped, while "Via Po" against an empty field is
    // listed.
    if (origine.isEmpty() || origine.compare(destinazione, Qt::CaseInsensitive) == 0) continue;
    // Each row starts ticked, so the user takes away what must not be overwritten.
    righe.append({true, QString::fromUtf8(v.descrizione), campo, origine, destinazione});
  }
  return righe;
}

// Grid row i always shows righe_[i], and the OK handler relies on it to copy the ticks back.
// Sorting the grid would break that link.
ConfrontaDatiFatturaXMLForm::ConfrontaDatiFatturaXMLForm(QList<RigaConfronto> righe, const QString& fornitore, QWidget* parent)
    : QDialog(parent), righe_(std::move(righe)) {
  setObjectName(QStringLiteral("ConfrontaDatiFatturaXMLForm"));
  setWindowTitle(QStringLiteral("Dati fornitore [") + fornitore + QLatin1Char(']'));
  auto* l = new QVBoxLayout(this);
  auto* testo = new QLabel(QStringLiteral(
      "Uno o più campi dati del fornitore presentano delle differenze con i dati salvati nell'archivio del programma. "
      "Selezionare i dati da sovrascrivere e premere OK (premendo Annulla non verrà sovrascritto alcun dato presenti in archivio)."),
                           this);
  testo->setWordWrap(true);
  l->addWidget(testo);
  // Sized from the member: the parameter righe has already been moved from.
  Grid = new QTableWidget(int(righe_.size()), 4, this);
  Grid->setObjectName(QStringLiteral("GridCONFRONTO"));
  Grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Descrizione"), QStringLiteral("Fattura XML"), QStringLiteral("Archivio dati")});
  Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  Grid->verticalHeader()->hide();
  // Blocks the editing of texts only; the check boxes still work through their item flags.
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int i = 0; i < righe_.size(); ++i) {
    auto* spunta = new QTableWidgetItem;
    spunta->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    spunta->setCheckState(righe_.at(i).selezionato ? Qt::Checked : Qt::Unchecked);
    Grid->setItem(i, 0, spunta);
    Grid->setItem(i, 1, new QTableWidgetItem(righe_.at(i).descrizione));
    Grid->setItem(i, 2, new QTableWidgetItem(righe_.at(i).origine));
    Grid->setItem(i, 3, new QTableWidgetItem(righe_.at(i).destinazione));
  }
  l->addWidget(Grid, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  l->addLayout(pulsanti);
  resize(720, 380);
  // A double click toggles the row's tick.
  connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int r) {
    QTableWidgetItem* s = Grid->item(r, 0);
    s->setCheckState(s->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    // The ticks reach the rows only on OK; until then the rows keep the state they were given.
    for (int i = 0; i < righe_.size(); ++i) righe_[i].selezionato = Grid->item(i, 0)->checkState() == Qt::Checked;
    accept();
  });
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
}

// True only when the UPDATE has run. An unreadable or unknown supplier, no differences, a
// cancelled dialog and no ticks all give false without a message; a failed UPDATE shows one.
bool EseguiConfrontaDatiFatturaXML(db::Session& dati, const Record& xml, qint64 codice, QWidget* parent) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT ") + shared::ColonneLeggibili(dati, QStringLiteral("SOGGETTI")) +
           QStringLiteral(" FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(codice);
  QString errore;
  if (!q.open(&errore) || q.eof()) return false;
  QVariantMap valori;
  const QStringList nomi = q.fieldNames();
  // Keys are put in upper case to match the names in the comparison lists, whatever case the
  // database reports.
  for (int i = 0; i < nomi.size(); ++i) valori.insert(nomi.at(i).toUpper(), q.value(i));
  // Closed before the dialog opens, so no query stays open while the user decides.
  q.close();
  const QList<RigaConfronto> righe = ConfrontaFornitore(xml, Record(valori));
  if (righe.isEmpty()) return false;
  ConfrontaDatiFatturaXMLForm f(righe,
                                QString(xml.testo(QStringLiteral("COGNOME-RAGSOC")) + QLatin1Char(' ') + xml.testo(QStringLiteral("NOME"))).trimmed(),
                                parent);
  if (f.exec() != QDialog::Accepted) return false;
  QStringList set;
  QVariantList parametri;
  for (const RigaConfronto& r : f.righe()) {
    if (!r.selezionato) continue;
    // The name goes through nomeSql because a bare COGNOME-RAGSOC would read as a subtraction.
    set.append(db::nomeSql(r.campo) + QStringLiteral(" = ?"));
    // The capital travels as formatted text and goes back to a number here: "10000.00" is bound as
    // 10000.
    parametri.append(importo(r.campo) ? QVariant(r.origine.toDouble()) : QVariant(r.origine));
  }
  // Without ticks the SET clause would be empty and the statement invalid.
  if (set.isEmpty()) return false;
  // Added last because the WHERE mark follows those of the SET clause: two ticked fields make
  // three parameters, the code being the third.
  parametri.append(codice);
  // Field names come from the fixed comparison list, never from the invoice.
  if (!dati.execute(QStringLiteral("UPDATE SOGGETTI SET ") + set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE CODICE = ?"),
                    parametri, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiornare i dati del fornitore"), errore);
    return false;
  }
  return true;
}

}  // namespace einvoice
