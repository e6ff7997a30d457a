/*
 * Shows the taxpayer's data and the year's operations in a dialog, lets the user adjust them, and
 * then prints them or writes the communication file. The constructor only builds and connects the
 * controls; prepara must follow, since it opens the taxpayer's table, creates the in-memory detail
 * table and loads the documents into it. Three table objects look at that one detail table, each
 * limited to one kind of operation and shown in its own grid. Edits go into the detail table, and
 * both the print and the file read the operations back from there, together with the taxpayer's
 * data as the controls show them.
 */
#include "taxfiles/SpesometroForm.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/moduli/EditorData.h"
#include "shared/moduli/EditorImporto.h"
#include "shared/dati/FileSistema.h"
#include "shared/documenti/CorniceStampa.h"
#include "taxfiles/DocumentiComunicazioni.h"
#include "taxfiles/OperazioniART21.h"
#include "taxfiles/StampaSpesometro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace taxfiles {

namespace {

// Labels keyed by the same names that nuovoCampo receives. A field added to the form without an
// entry here gets an empty label, because etichetta then returns an empty string.
const char* const kTestiCampi[][2] = {
    {"COGNOME", "Cognome:"}, {"NOME", "Nome:"}, {"LDINAS", "Luogo di nascita:"}, {"PDINAS", "Provincia:"},
    {"RAGSOC", "Ragione sociale:"}, {"LSEDELEG", "Sede legale:"}, {"PSEDELEG", "Provincia:"},
    {"CODFIS", "Codice fiscale:"}, {"PIVA", "Partita IVA:"}, {"CODFISCINTERMEDIARIO", "Codice fiscale intermediario:"},
    {"ALBOINTERMEDIARIO", "Numero iscrizione albo C.A.F.:"}};

// The position gives the code: entry 0 is stored as "1", entry 2 as "3". Both testoModalita and
// the choices of the grid column count on this, so reordering the texts would change the meaning
// of stored codes.
const QString kModalita[] = {QStringLiteral("Importo frazionato"), QStringLiteral("Importo non frazionato"),
                             QStringLiteral("Corrispettivi periodici")};

QString testoModalita(const QString& codice) {
  // A text that is not a number converts to 0 and falls outside the range, so it gives an empty
  // cell instead of a read before the array. Code "2" gives kModalita[1], "Importo non
  // frazionato".
  const int i = codice.toInt();
  return i >= 1 && i <= 3 ? kModalita[i - 1] : QString();
}
QString testoTipologia(const QString& codice) {
  if (codice == QLatin1String("1")) return QStringLiteral("Cessione e/o prestazione");
  if (codice == QLatin1String("2")) return QStringLiteral("Acquisto e/o prestazione ricevuta");
  return {};
}

db::TableDef definizioneDettagli() {
  db::TableDef d;
  d.name = kTabellaDettagliSpesometro;
  // These names are the keys with which CaricaOperazioni writes a row, operazioni() reads it back,
  // and the grids and the non-resident panel show it. Renaming a field means changing it in all
  // those places.
  const std::pair<const char*, std::pair<char, int>> campi[] = {
      {"IDUNICO", {'+', 0}},          {"DETTAGLIO", {'A', 1}},        {"DATA", {'D', 0}},
      {"CODFIS", {'A', 16}},          {"PIVA", {'A', 11}},            {"NATURA", {'A', 17}},
      {"COGNOME", {'A', 24}},         {"NOME", {'A', 20}},            {"DATANASCITA", {'D', 0}},
      {"LDINAS", {'A', 40}},          {"PDINAS", {'A', 2}},           {"STATODINAS", {'A', 3}},
      {"RAGIONESOCIALE", {'A', 100}}, {"LSEDELEG", {'A', 40}},        {"STATOSEDELEG", {'A', 3}},
      {"ISEDELEG", {'A', 40}},        {"TIPOPAGAMENTO", {'A', 1}},    {"MODALITAPAGAMENTO", {'A', 1}},
      {"NUMEROFATTURA", {'A', 15}},   {"IMPORTO", {'#', 2}},          {"IMPOSTA", {'#', 2}}};
  for (const auto& [nome, tipo] : campi) d.fields.append({QLatin1String(nome), QChar(tipo.first), tipo.second});
  db::IndexDef p;
  p.name = QStringLiteral("Primary");
  // DETTAGLIO leads the key so that setRange with a single value can cut out one kind of
  // operation; IDUNICO tells apart the rows within a kind.
  p.fields = {QStringLiteral("DETTAGLIO"), QStringLiteral("IDUNICO")};
  p.primary = true;
  d.indexes.append(p);
  return d;
}

// Gives the grid columns for kind 1, 2 or 3; a value other than 1 and 2 gets the columns of kind
// 3. The table pointer is kept inside the column's write function, so the table must outlive the
// model that holds these columns.
QList<shared::ColonnaGriglia> colonne(int tipo, db::Table* t) {
  auto col = [](const char* campo, const char* titolo, int larghezza = 0) {
    shared::ColonnaGriglia c;
    c.campo = QLatin1String(campo);
    c.titolo = QString::fromUtf8(titolo);
    c.larghezza = larghezza;
    return c;
  };
  shared::ColonnaGriglia modalita = col("MODALITAPAGAMENTO", "Modalità di pagamento", 150);
  modalita.testo = [](const shared::RigaGriglia& r) { return testoModalita(r.valore(QStringLiteral("MODALITAPAGAMENTO")).toString()); };
  modalita.scelte = [](const shared::RigaGriglia&) {
    QList<shared::SceltaCella> s;
    for (int i = 0; i < 3; ++i) s.append({kModalita[i], QString::number(i + 1)});
    return s;
  };
  // Writes the chosen mode straight into the detail table and returns true only when the row has
  // been posted. Codes other than "1", "2" and "3" are refused with a message before the table is
  // touched.
  modalita.scrivi = [t](int riga, const QVariant& v) {
    const QString codice = v.toString();
    if (codice != QLatin1String("1") && codice != QLatin1String("2") && codice != QLatin1String("3")) {
      shared::MostraMessaggio(QStringLiteral("Scegliere una modalità di pagamento dall'elenco"));
      return false;
    }
    // The grid passes a row number, so the table is first moved there; without the move the value
    // would go into whatever row is current.
    if (!t->moveTo(riga) || !t->edit()) return false;
    t->setValue(QStringLiteral("MODALITAPAGAMENTO"), codice);
    return t->post();
  };
  shared::ColonnaGriglia tipologia = col("TIPOPAGAMENTO", "Tipologia operazione", 180);
  tipologia.testo = [](const shared::RigaGriglia& r) { return testoTipologia(r.valore(QStringLiteral("TIPOPAGAMENTO")).toString()); };
  if (tipo == 1) return {col("CODFIS", "Codice fiscale", 150), col("DATA", "Data"), modalita, col("IMPORTO", "Importo")};
  if (tipo == 2)
    return {col("PIVA", "Partita IVA", 110), col("DATA", "Data"), col("NUMEROFATTURA", "Numero"), modalita,
            col("IMPORTO", "Importo"), tipologia};
  return {col("RAGIONESOCIALE", "Ragione sociale", 180), col("DATA", "Data"), col("NUMEROFATTURA", "Numero fattura"),
          modalita, col("IMPORTO", "Importo dovuto"), col("IMPOSTA", "Imposta"), tipologia};
}

}  // namespace

SpesometroForm::SpesometroForm(db::Session& dati, QWidget* parent) : QDialog(parent), dati_(dati) {
  setObjectName(QStringLiteral("SpesometroForm"));
  setWindowTitle(QStringLiteral("Comunicazione operazioni I.V.A. (Spesometro) ANNO 2012"));
  costruisci();
}

SpesometroForm::~SpesometroForm() {
  // The models were built on pointers to the tables, so they go before the tables are closed. The
  // memory table is dropped last, when the three table objects no longer have it open.
  for (auto*& m : modelli_) delete m;
  for (db::Table& t : dettagli_) t.close();
  contribuente_.close();
  dati_.dropMemoryTable(kTabellaDettagliSpesometro);
}

void SpesometroForm::costruisci() {
  auto* principale = new QVBoxLayout(this);
  auto* corpo = new QHBoxLayout;
  principale->addLayout(corpo, 1);
  auto* colonna = new QVBoxLayout;
  auto* destra = new QVBoxLayout;
  corpo->addLayout(colonna);
  corpo->addLayout(destra, 1);
  costruisciSoglia(colonna);
  colonna->addWidget(gruppoContribuente());
  colonna->addWidget(gruppoImpegno());
  colonna->addStretch();
  destra->addWidget(gruppoDettagli(), 1);
  destra->addWidget(gruppoRiepilogo());
  principale->addLayout(pulsanti());
  resize(1180, 640);
  // The signals are connected after every group has been built, because collega uses the controls'
  // pointers. It also means that the initial tick and amount of the threshold, set while building,
  // do not start a load before the detail table exists.
  collega();
  // These two calls bring the enabled fields and the visible page in line with the initial
  // choices, as no signal has been handled yet.
  aggiornaIntermediario();
  aggiornaNatura();
}

void SpesometroForm::costruisciSoglia(QVBoxLayout* colonna) {
  auto* soglia = new QHBoxLayout;
  CheckBoxMINIMO = new QCheckBox(QStringLiteral("Considera solo importi superiori a"), this);
  CheckBoxMINIMO->setObjectName(QStringLiteral("CheckBoxMINIMO"));
  CheckBoxMINIMO->setChecked(true);
  EditMINIMO = new shared::EditorImporto(2, this);
  EditMINIMO->setObjectName(QStringLiteral("EditMINIMO"));
  // The same amount is used by CaricaOperazioni when the text cannot be read as a number, so the
  // two should be changed together.
  EditMINIMO->impostaValore(3000.0);
  soglia->addWidget(CheckBoxMINIMO);
  soglia->addWidget(EditMINIMO);
  soglia->addWidget(new QLabel(QStringLiteral("Euro"), this));
  soglia->addStretch();
  colonna->addLayout(soglia);
}

QLineEdit* SpesometroForm::nuovoCampo(const char* campo, QWidget* padre) {
  auto* e = new QLineEdit(padre);
  e->setObjectName(QStringLiteral("Edit") + QLatin1String(campo));
  // The key is also the column name in the table CONTRIBUENTE: mostraContribuente and
  // SalvaContribuente walk this map to read and write the columns. A field created here therefore
  // needs a column of the same name in that table.
  campi.insert(QLatin1String(campo), e);
  return e;
}

QString SpesometroForm::etichetta(const char* campo) {
  for (const auto& t : kTestiCampi)
    if (qstrcmp(t[0], campo) == 0) return QString::fromUtf8(t[1]);
  return QString();
}

QWidget* SpesometroForm::gruppoContribuente() {
  auto* gruppo = new QGroupBox(QStringLiteral(" Dati del contribuente"), this);
  auto* g = new QFormLayout(gruppo);
  ComboNATURA = new QComboBox(gruppo);
  ComboNATURA->setObjectName(QStringLiteral("ComboNATURA"));
  // The item data "F" or "G" is what is stored in TIPO and tested elsewhere. The person must stay
  // first and the company second, since mostraContribuente selects them by index 0 and 1.
  ComboNATURA->addItem(QStringLiteral("PERSONA FISICA"), QStringLiteral("F"));
  ComboNATURA->addItem(QStringLiteral("PERSONA GIURIDICA"), QStringLiteral("G"));
  g->addRow(QStringLiteral("Natura:"), ComboNATURA);
  // These two fields stay outside the stacked pages because a person and a company both have them.
  for (const char* c : {"PIVA", "CODFIS"}) {
    nuovoCampo(c, gruppo)->setMaxLength(QLatin1String(c) == QLatin1String("PIVA") ? 11 : 16);
    g->addRow(etichetta(c), campi.value(QLatin1String(c)));
  }
  CheckBoxCALCCODICE = new QCheckBox(QStringLiteral("Calcolo codice fiscale in automatico"), gruppo);
  CheckBoxCALCCODICE->setObjectName(QStringLiteral("CheckBoxCALCCODICE"));
  g->addRow(QString(), CheckBoxCALCCODICE);
  PageNATURA = new QStackedWidget(gruppo);
  auto* persona = new QWidget(PageNATURA);
  auto* fp = new QFormLayout(persona);
  for (const char* c : {"COGNOME", "NOME", "LDINAS", "PDINAS"}) fp->addRow(etichetta(c), nuovoCampo(c, persona));
  campi.value(QStringLiteral("PDINAS"))->setMaxLength(2);
  EditDDINAS = new shared::EditorData(persona);
  EditDDINAS->setObjectName(QStringLiteral("EditDDINAS"));
  EditDDINAS->setPermettiVuota(true);
  fp->addRow(QStringLiteral("Data di nascita:"), EditDDINAS);
  ComboSESSO = new QComboBox(persona);
  ComboSESSO->setObjectName(QStringLiteral("ComboSESSO"));
  ComboSESSO->addItems({QString(), QStringLiteral("FEMMINILE"), QStringLiteral("MASCHILE")});
  fp->addRow(QStringLiteral("Sesso:"), ComboSESSO);
  auto* societa = new QWidget(PageNATURA);
  auto* fs = new QFormLayout(societa);
  for (const char* c : {"RAGSOC", "LSEDELEG", "PSEDELEG"}) fs->addRow(etichetta(c), nuovoCampo(c, societa));
  campi.value(QStringLiteral("PSEDELEG"))->setMaxLength(2);
  // The order of the pages matters: aggiornaNatura shows index 0 for a person and index 1 for a
  // company.
  PageNATURA->addWidget(persona);
  PageNATURA->addWidget(societa);
  g->addRow(PageNATURA);
  return gruppo;
}

QWidget* SpesometroForm::gruppoImpegno() {
  auto* impegno = new QGroupBox(QStringLiteral(" Impegno alla presentazione telematica"), this);
  auto* fi = new QFormLayout(impegno);
  CheckBoxINTERMEDIARIO = new QCheckBox(QStringLiteral("Trasmissione tramite intermediario"), impegno);
  CheckBoxINTERMEDIARIO->setObjectName(QStringLiteral("CheckBoxINTERMEDIARIO"));
  fi->addRow(CheckBoxINTERMEDIARIO);
  for (const char* c : {"CODFISCINTERMEDIARIO", "ALBOINTERMEDIARIO"}) fi->addRow(etichetta(c), nuovoCampo(c, impegno));
  campi.value(QStringLiteral("CODFISCINTERMEDIARIO"))->setMaxLength(16);
  EditDATAIMPEGNO = new shared::EditorData(impegno);
  EditDATAIMPEGNO->setObjectName(QStringLiteral("EditDATAIMPEGNO"));
  EditDATAIMPEGNO->setPermettiVuota(true);
  fi->addRow(QStringLiteral("Data impegno:"), EditDATAIMPEGNO);
  ComboIMPEGNO = new QComboBox(impegno);
  ComboIMPEGNO->setObjectName(QStringLiteral("ComboIMPEGNO"));
  // The empty first entry stands for no choice. mostraContribuente falls back to index 0 when the
  // stored code is not in the list, so it must remain the first.
  ComboIMPEGNO->addItem(QString(), QString());
  ComboIMPEGNO->addItem(QStringLiteral("Comunicazione predisposta dal contribuente"), QStringLiteral("1"));
  ComboIMPEGNO->addItem(QStringLiteral("Comunicazione predisposta da chi effettua l'invio"), QStringLiteral("2"));
  fi->addRow(QStringLiteral("Impegno a trasmettere in via telematica la comunicazione:"), ComboIMPEGNO);
  return impegno;
}

QWidget* SpesometroForm::gruppoDettagli() {
  auto* invio = new QGroupBox(QStringLiteral(" Dettagli dell'invio"), this);
  auto* vi = new QVBoxLayout(invio);
  PageControlSPESOMETRO = new QTabWidget(invio);
  PageControlSPESOMETRO->setObjectName(QStringLiteral("PageControlSPESOMETRO"));
  const char* const titoli[] = {" Soggetti residenti in Italia non titolari di partita IVA",
                                " Soggetti residenti in Italia titolari di partita IVA", " Soggetti non residenti in Italia"};
  for (int i = 0; i < 3; ++i) {
    auto* pagina = new QWidget(PageControlSPESOMETRO);
    auto* vp = new QVBoxLayout(pagina);
    vp->addWidget(new QLabel(QLatin1String(titoli[i]), pagina));
    Griglie[i] = new shared::VistaGriglia(pagina);
    Griglie[i]->setObjectName(QStringLiteral("GrigliaDETTAGLIO%1").arg(i + 1));
    vp->addWidget(Griglie[i], 1);
    // Only the third page, the one for non-residents, gets the panel with the personal and
    // registered office data that its grid has no columns for.
    if (i == 2) vp->addWidget(pannelloEstero(pagina));
    PageControlSPESOMETRO->addTab(pagina, QStringLiteral("Dettaglio %1").arg(i + 1));
  }
  vi->addWidget(PageControlSPESOMETRO);
  return invio;
}

QWidget* SpesometroForm::pannelloEstero(QWidget* padre) {
  auto* pannello = new QGroupBox(padre);
  pannello->setObjectName(QStringLiteral("PannelloESTERO"));
  auto* g = new QGridLayout(pannello);
  const char* const voci[][2] = {{"NATURA", "Natura:"},           {"COGNOME", "Cognome:"},
                                  {"NOME", "Nome:"},               {"DATANASCITA", "Data di nascita:"},
                                  {"LDINAS", "Luogo di nascita:"}, {"PDINAS", "Provincia:"},
                                  {"RAGIONESOCIALE", "Ragione sociale:"}, {"LSEDELEG", "Sede legale:"},
                                  {"ISEDELEG", "Indirizzo:"}};
  int n = 0;
  for (const auto& [campo, testo] : voci) {
    auto* e = new QLineEdit(pannello);
    e->setObjectName(QStringLiteral("EditESTERO") + QLatin1String(campo));
    e->setReadOnly(true);
    // The key is the field name in the detail table, so mostraEstero can fill each box by looking
    // up its own key.
    campiEstero.insert(QLatin1String(campo), e);
    // Two label and box pairs per row. For n = 3, the date of birth, this gives row 1 with the
    // label in column 2 and the box in column 3.
    g->addWidget(new QLabel(QString::fromUtf8(testo), pannello), n / 2, (n % 2) * 2);
    g->addWidget(e, n / 2, (n % 2) * 2 + 1);
    ++n;
  }
  ComboSTATODINAS = new QComboBox(pannello);
  ComboSTATODINAS->setObjectName(QStringLiteral("ComboSTATODINAS"));
  ComboSTATOSEDELEG = new QComboBox(pannello);
  ComboSTATOSEDELEG->setObjectName(QStringLiteral("ComboSTATOSEDELEG"));
  // The two states on a line of their own, so the data above keep their width.
  auto* stati = new QHBoxLayout;
  stati->addWidget(new QLabel(QStringLiteral("Stato estero del domicilio:"), pannello));
  stati->addWidget(ComboSTATODINAS, 1);
  stati->addWidget(new QLabel(QStringLiteral("Stato sede legale:"), pannello));
  stati->addWidget(ComboSTATOSEDELEG, 1);
  // The nine fields fill rows 0 to 4, and (9 + 1) / 2 = 5 puts the states on the next free row.
  // Rounding up keeps them clear of a last row that is only half full.
  g->addLayout(stati, (n + 1) / 2, 0, 1, 4);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  // Only a state the user picks is written: showing another row changes nothing.
  connect(ComboSTATODINAS, &QComboBox::activated, this, [this] { scriviStato(QStringLiteral("STATODINAS"), ComboSTATODINAS); });
  connect(ComboSTATOSEDELEG, &QComboBox::activated, this,
          [this] { scriviStato(QStringLiteral("STATOSEDELEG"), ComboSTATOSEDELEG); });
  return pannello;
}

// The states of NAZIONI by name, led by an empty choice (no state).
void SpesometroForm::elencoNazioni(const QHash<QString, QString>& nazioni) {
  QStringList nomi = nazioni.keys();
  std::sort(nomi.begin(), nomi.end());
  for (QComboBox* c : {ComboSTATODINAS, ComboSTATOSEDELEG}) {
    // Clearing loses the shown selection, so mostraEstero has to run afterwards to select the
    // states of the current row again, as CaricaOperazioni does at its end.
    c->clear();
    c->addItem(QString(), QString());
    for (const QString& nome : nomi) c->addItem(nome, nazioni.value(nome));
  }
}

// The focused non-resident's data; nothing shown when the grid is empty.
void SpesometroForm::mostraEstero() {
  db::Table& t = dettagli_[2];
  // All three conditions are needed for a current row to exist; without one the boxes are emptied
  // and the state lists disabled, so that no state can be picked for nothing.
  const bool riga = t.isActive() && !t.isEmpty() && !t.eof();
  for (auto it = campiEstero.cbegin(); it != campiEstero.cend(); ++it) {
    const QVariant v = riga ? t.value(it.key()) : QVariant();
    it.value()->setText(v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString());
    it.value()->setCursorPosition(0);  // a long name shows its beginning
  }
  const std::pair<const char*, QComboBox*> stati[] = {{"STATODINAS", ComboSTATODINAS}, {"STATOSEDELEG", ComboSTATOSEDELEG}};
  for (const auto& [campo, c] : stati) {
    c->setEnabled(riga);
    // findData returns -1 for a code that is not in the list, and qMax turns that into index 0,
    // the empty choice. The row itself keeps its code, because setting the index does not emit
    // activated.
    c->setCurrentIndex(riga ? qMax(0, c->findData(t.value(QLatin1String(campo)).toString())) : 0);
  }
}

// Stores the picked state in the current row of the non-residents' table. It writes the code held
// as item data, not the name shown, and choosing the empty entry clears the code.
void SpesometroForm::scriviStato(const QString& campo, QComboBox* c) {
  db::Table& t = dettagli_[2];
  QString e;
  if (!t.isActive() || t.isEmpty() || !t.edit()) return;
  t.setValue(campo, c->currentData().toString());
  if (!t.post(&e)) shared::MessaggioErrore(QStringLiteral("Impossibile salvare lo stato scelto"), e);
}

QWidget* SpesometroForm::gruppoRiepilogo() {
  auto* riepilogo = new QGroupBox(QStringLiteral(" Riepilogo totali"), this);
  auto* fr = new QFormLayout(riepilogo);
  const char* const righe[] = {
      " Operazioni con soggetti residenti non titolari di partita IVA:",
      " Operazioni con soggetti residenti titolari di partita IVA:", " Operazioni con soggetti non residenti:",
      " Operazioni con soggetti residenti non titolari di partita IVA - Note di variazione:",
      " Operazioni con soggetti residenti titolari di partita IVA - Note di variazione:"};
  for (int i = 0; i < 5; ++i) {
    LabelTOTALI[i] = new QLabel(QStringLiteral("n. 0"), riepilogo);
    LabelTOTALI[i]->setObjectName(QStringLiteral("LabelTOTALE%1").arg(i + 1));
    fr->addRow(QLatin1String(righe[i]), LabelTOTALI[i]);
  }
  return riepilogo;
}

QHBoxLayout* SpesometroForm::pulsanti() {
  PulsantiComunicazione p;
  QHBoxLayout* riga = CreaPulsantiComunicazione(this, QStringLiteral("Crea File"), &p);
  // The buttons are made by the shared helper, which returns them through p; the members keep the
  // pointers so that collega can connect them.
  ButtonCREAFILE = p.creaFile;
  ButtonSTAMPA = p.stampa;
  ButtonCHIUDI = p.chiudi;
  return riga;
}

void SpesometroForm::collega() {
  // Switching the threshold on or off changes which documents are selected, so the operations are
  // read again at once.
  connect(CheckBoxMINIMO, &QCheckBox::toggled, this, [this](bool on) {
    EditMINIMO->setEnabled(on);
    CaricaOperazioni();
  });
  connect(EditMINIMO, &QLineEdit::editingFinished, this, [this] {
    QString e;
    if (!EditMINIMO->valida(&e)) {
      shared::MostraMessaggio(e);
      EditMINIMO->setFocus();
      // An amount that does not validate stops here: the operations already loaded stay as they
      // are and the focus returns to the field.
      return;
    }
    CaricaOperazioni();
  });
  connect(CheckBoxINTERMEDIARIO, &QCheckBox::toggled, this, [this] { aggiornaIntermediario(); });
  connect(ComboNATURA, &QComboBox::currentIndexChanged, this, [this] { aggiornaNatura(); });
  connect(ButtonCREAFILE, &QPushButton::clicked, this, [this] { creaFileClick(); });
  connect(ButtonSTAMPA, &QPushButton::clicked, this, [this] { Stampa(); });
  connect(ButtonCHIUDI, &QPushButton::clicked, this, [this] {
    SalvaContribuente();
    reject();
  });
  // Kept as a replaceable function, so that the folder can be supplied without the dialog.
  // creaFileClick calls whatever is set here and treats an unset function like an empty choice.
  scegliCartella = [this](const QString& inizio) {
    return QFileDialog::getExistingDirectory(this, QStringLiteral("Selezione directory"), inizio, QFileDialog::ShowDirsOnly);
  };
}

// Only enables or disables the intermediary's fields and leaves their contents alone.
// contribuente() still returns those contents with the box unticked, so it is the intermediario
// flag, not an empty field, that says whether an intermediary is used.
void SpesometroForm::aggiornaIntermediario() {
  const bool on = CheckBoxINTERMEDIARIO->isChecked();
  campi.value(QStringLiteral("CODFISCINTERMEDIARIO"))->setEnabled(on);
  campi.value(QStringLiteral("ALBOINTERMEDIARIO"))->setEnabled(on);
  EditDATAIMPEGNO->setEnabled(on);
  ComboIMPEGNO->setEnabled(on);
}

void SpesometroForm::aggiornaNatura() { PageNATURA->setCurrentIndex(ComboNATURA->currentData().toString() == QLatin1String("F") ? 0 : 1); }

// Creates the in-memory detail table and binds three table objects, three models and three grids
// to it. It has to run before CaricaOperazioni, which writes through those tables, and once per
// form, since it allocates the models and connects the row signal.
bool SpesometroForm::creaTabella(QString* errore) {
  // Made anew at every opening: rows of an earlier opening are never shown again.
  if (dati_.memoryTableExists(kTabellaDettagliSpesometro)) dati_.dropMemoryTable(kTabellaDettagliSpesometro);
  if (!dati_.createMemoryTable(definizioneDettagli(), errore)) return false;
  for (int i = 0; i < 3; ++i) {
    db::Table& t = dettagli_[i];
    t.setSession(&dati_);
    t.setMemory(true);
    t.setTableName(kTabellaDettagliSpesometro);
    // Grid 0 shows kind "1", grid 1 kind "2" and grid 2 kind "3": the range is the index plus one,
    // the same rule used when the rows are counted.
    if (!t.open(errore) || !t.setRange(QString::number(i + 1))) {
      // setRange takes no error text, so if it is the one that fails, the message is fetched from
      // the table; a text already given by open is kept.
      if (errore && errore->isEmpty()) *errore = t.lastError();
      return false;
    }
    modelli_[i] = new shared::ModelloTabella(&t, colonne(i + 1, &t));
    Griglie[i]->impostaModello(modelli_[i]);
    Griglie[i]->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
  }
  // Connected after the grids have their models. From here on, moving to another non-resident
  // refreshes the panel below the grid.
  connect(Griglie[2], &shared::VistaGriglia::rigaCambiata, this, [this] { mostraEstero(); });
  return true;
}

// Must be called once before the dialog is shown. On false the form is not usable and the reason
// is in errore when the failing step gives one; the caller should not go on to exec.
bool SpesometroForm::prepara(QString* errore) {
  contribuente_.setSession(&dati_);
  contribuente_.setTableName(QStringLiteral("CONTRIBUENTE"));
  if (!contribuente_.open(errore)) return false;
  contribuente_.first();
  mostraContribuente();
  // A first use shows a person whose code is worked out; the row is made when something is saved.
  if (contribuente_.isEmpty()) CheckBoxCALCCODICE->setChecked(true);
  // The snapshot is taken after the default tick above, so that this default does not count as
  // something typed. Taken earlier, closing an untouched form would create a taxpayer row.
  mostrato_ = statoControlli();
  if (!creaTabella(errore)) return false;
  return CaricaOperazioni(errore);
}

void SpesometroForm::mostraContribuente() {
  auto& t = contribuente_;
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) it.value()->setText(t.value(it.key()).toString());
  // Only "G" selects the company; an empty table or any other value shows a person.
  ComboNATURA->setCurrentIndex(t.value(QStringLiteral("TIPO")).toString() == QLatin1String("G") ? 1 : 0);
  ComboSESSO->setCurrentText(t.value(QStringLiteral("SESSO")).toString());
  EditDDINAS->setDate(t.value(QStringLiteral("DDINAS")).toDate());
  EditDATAIMPEGNO->setDate(t.value(QStringLiteral("DATAIMPEGNO")).toDate());
  CheckBoxCALCCODICE->setChecked(t.value(QStringLiteral("CALCCODICE")).toBool());
  CheckBoxINTERMEDIARIO->setChecked(t.value(QStringLiteral("PRESENTAZIONEINTERMEDIARIO")).toBool());
  ComboIMPEGNO->setCurrentIndex(qMax(0, ComboIMPEGNO->findData(t.value(QStringLiteral("CODICEIMPEGNO")).toString())));
  // Called directly because Qt emits no change signal when the index or tick set above equals the
  // previous one.
  aggiornaNatura();
  aggiornaIntermediario();
}

// Reads the documents again with the current threshold and refills the detail table, its counts
// and the panel. Payment modes and states changed by hand are replaced by the values derived from
// the documents. With errore given, a failed reading of the documents is reported to the caller;
// without it, the user sees a message.
bool SpesometroForm::CaricaOperazioni(QString* errore) {
  SelezioneART21 s;
  s.soglia = CheckBoxMINIMO->isChecked();
  double minimo = 0;
  if (!shared::InterpretaNumero(EditMINIMO->text(), &minimo)) minimo = 3000;
  s.minimo = minimo;
  // Without an open system archive the map stays empty: the operations are still loaded, but their
  // state codes are blank and the state lists hold only the empty choice.
  if (shared::DatiMainForm* m = shared::MainForm(); m && m->SessionSYSTEM.isOpen()) s.nazioni = LeggiNazioni(m->SessionSYSTEM);
  elencoNazioni(s.nazioni);
  QVector<OperazioneART21> ops;
  QString e;
  // The documents are read in full before the old rows are deleted, so a failed reading leaves the
  // grids as they were.
  if (!CaricaOperazioniART21(dati_, s, &ops, &e)) {
    if (errore) *errore = e;
    else shared::MessaggioErrore(QStringLiteral("Impossibile leggere i documenti dell'anno 2012"), e);
    return false;
  }
  db::Query vuota(&dati_);
  vuota.setSql(QStringLiteral("DELETE FROM ") + dati_.memoryTableSql(kTabellaDettagliSpesometro));
  if (!vuota.exec()) return false;
  db::Table& t = dettagli_[0];
  // The first table normally sees only kind "1", but rows of all three kinds are appended through
  // it, so its range is lifted here and set again in the loop below.
  t.cancelRange();
  for (int& n : nTotDettagli) n = 0;
  for (const OperazioneART21& o : ops) {
    if (!t.append()) break;
    const std::pair<const char*, QVariant> valori[] = {
        {"DETTAGLIO", o.dettaglio},   {"DATA", o.data},         {"CODFIS", o.codfis},          {"PIVA", o.piva},
        {"NATURA", o.natura},         {"COGNOME", o.cognome},   {"NOME", o.nome},              {"DATANASCITA", o.dataNascita},
        {"LDINAS", o.ldinas},         {"PDINAS", o.pdinas},     {"STATODINAS", o.statoNascita}, {"RAGIONESOCIALE", o.ragioneSociale},
        {"LSEDELEG", o.lsedeleg},     {"STATOSEDELEG", o.statoSede}, {"ISEDELEG", o.isedeleg}, {"TIPOPAGAMENTO", o.tipoPagamento},
        {"MODALITAPAGAMENTO", o.modalitaPagamento}, {"NUMEROFATTURA", o.numeroFattura}, {"IMPORTO", o.importo},
        {"IMPOSTA", o.imposta}};
    for (const auto& [campo, v] : valori) t.setValue(QLatin1String(campo), v);
    if (!t.post(&e)) break;
    // Counted only after the row has been posted. The kind is "1", "2" or "3" from
    // CaricaOperazioniART21, so "3" adds to nTotDettagli[2] and the index stays within 0 to 2.
    ++nTotDettagli[o.dettaglio.toInt() - 1];
  }
  for (int i = 0; i < 3; ++i) {
    dettagli_[i].setRange(QString::number(i + 1));
    // The rows were deleted by a query and added through the first table, so each table is
    // refreshed to show its own part of them.
    dettagli_[i].refresh();
    LabelTOTALI[i]->setText(QStringLiteral("n. %1").arg(nTotDettagli[i]));
  }
  LabelTOTALI[3]->setText(QStringLiteral("n. 0"));
  LabelTOTALI[4]->setText(QStringLiteral("n. 0"));
  dettagli_[2].first();
  // Called explicitly to fill the panel for the first row, or to empty it when no non-resident was
  // loaded.
  mostraEstero();
  return true;
}

// Collects the taxpayer from the controls and not from the table, so the print and the file use
// what is on screen, saved or not. Text fields are trimmed here, so the length checks in
// SalvaContribuente do not count outer spaces.
ContribuenteART21 SpesometroForm::contribuente() const {
  ContribuenteART21 c;
  auto t = [this](const char* campo) { return campi.value(QLatin1String(campo))->text().trimmed(); };
  c.tipo = ComboNATURA->currentData().toString();
  c.cognome = t("COGNOME");
  c.nome = t("NOME");
  c.ldinas = t("LDINAS");
  c.pdinas = t("PDINAS");
  c.sesso = ComboSESSO->currentText();
  c.ddinas = EditDDINAS->valore();
  c.ragsoc = t("RAGSOC");
  c.lsedeleg = t("LSEDELEG");
  c.psedeleg = t("PSEDELEG");
  c.codfis = t("CODFIS");
  c.piva = t("PIVA");
  c.intermediario = CheckBoxINTERMEDIARIO->isChecked();
  c.codfisIntermediario = t("CODFISCINTERMEDIARIO");
  c.alboIntermediario = t("ALBOINTERMEDIARIO");
  c.codiceImpegno = ComboIMPEGNO->currentData().toString();
  c.dataImpegno = EditDATAIMPEGNO->valore();
  return c;
}

// Checks only the fields that belong to the given type: a company passes with an empty surname, a
// person with an empty company name. A value made of spaces counts as empty, and a type other than
// "F" and "G" is never complete.
bool SpesometroForm::DatiContribuenteCompleti(const ContribuenteART21& c) {
  auto pieni = [](std::initializer_list<QString> l) {
    return std::all_of(l.begin(), l.end(), [](const QString& s) { return !s.trimmed().isEmpty(); });
  };
  if (c.tipo == QLatin1String("F")) return pieni({c.cognome, c.nome, c.ldinas, c.pdinas, c.sesso, c.codfis, c.piva});
  if (c.tipo == QLatin1String("G")) return pieni({c.ragsoc, c.lsedeleg, c.psedeleg, c.codfis, c.piva});
  return false;
}

// Rebuilds the operations from the detail table, so modes and states changed in the form are
// included. Through the ranges of the three tables the result holds kind 1 first, then 2, then 3.
// It is the reverse of the writing in CaricaOperazioni, so a field added there must be read here
// too.
QVector<OperazioneART21> SpesometroForm::operazioni() {
  QVector<OperazioneART21> l;
  for (db::Table& t : dettagli_)
    for (bool r = t.first(); r && !t.eof(); r = t.next()) {
      OperazioneART21 o;
      auto s = [&](const char* campo) { return t.value(QLatin1String(campo)).toString(); };
      o.dettaglio = s("DETTAGLIO");
      o.data = t.value(QStringLiteral("DATA")).toDate();
      o.codfis = s("CODFIS");
      o.piva = s("PIVA");
      o.natura = s("NATURA");
      o.cognome = s("COGNOME");
      o.nome = s("NOME");
      o.dataNascita = t.value(QStringLiteral("DATANASCITA")).toDate();
      o.ldinas = s("LDINAS");
      o.pdinas = s("PDINAS");
      o.statoNascita = s("STATODINAS");
      o.ragioneSociale = s("RAGIONESOCIALE");
      o.lsedeleg = s("LSEDELEG");
      o.statoSede = s("STATOSEDELEG");
      o.isedeleg = s("ISEDELEG");
      o.tipoPagamento = s("TIPOPAGAMENTO");
      o.modalitaPagamento = s("MODALITAPAGAMENTO");
      o.numeroFattura = s("NUMEROFATTURA");
      o.importo = t.value(QStringLiteral("IMPORTO")).toDouble();
      o.imposta = t.value(QStringLiteral("IMPOSTA")).toDouble();
      l.append(o);
    }
  return l;
}

// What the taxpayer's controls show, to tell whether anything was typed since opening.
QString SpesometroForm::statoControlli() const {
  QStringList v;
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) v << it.value()->text();
  v << QString::number(ComboNATURA->currentIndex()) << ComboSESSO->currentText() << EditDDINAS->date().toString(Qt::ISODate)
    << EditDATAIMPEGNO->date().toString(Qt::ISODate) << QString::number(CheckBoxCALCCODICE->isChecked())
    << QString::number(CheckBoxINTERMEDIARIO->isChecked()) << QString::number(ComboIMPEGNO->currentIndex());
  // The control character between the values keeps neighbouring fields apart: "AB" and "C" give a
  // different text from "A" and "BC", which plain joining would make equal.
  return v.join(QChar(0x1f));
}

// Validates the controls and stores them in the single taxpayer row. It returns true also when
// there was nothing to save, and false after a refused value or a failed write; a refused value
// gets a message and the focus. creaFileClick goes on only when it returns true.
bool SpesometroForm::SalvaContribuente() {
  // No taxpayer yet and nothing typed: nothing to keep.
  if (contribuente_.isActive() && contribuente_.isEmpty() && statoControlli() == mostrato_) return true;
  QString e;
  for (shared::EditorData* d : {EditDDINAS, EditDATAIMPEGNO})
    if (!d->valida(&e)) {
      shared::MostraMessaggio(e);
      d->setFocus();
      return false;
    }
  const ContribuenteART21 c = contribuente();
  // A person's code has 16 characters; a company's 11 (its VAT number) or 16.
  const bool persona = c.tipo == QLatin1String("F");
  // An empty code is accepted here, so that unfinished data can be saved; DatiContribuenteCompleti
  // asks for it later, before the file is made. A code of 11 characters passes for a company and
  // is refused for a person.
  if (!c.codfis.isEmpty() && c.codfis.size() != 16 && (persona || c.codfis.size() != 11)) {
    shared::MostraMessaggio(QStringLiteral("Il codice fiscale deve essere di 16 caratteri (11 per una società)"));
    campi.value(QStringLiteral("CODFIS"))->setFocus();
    return false;
  }
  if (!c.codfisIntermediario.isEmpty() && c.codfisIntermediario.size() != 16 && c.codfisIntermediario.size() != 11) {
    shared::MostraMessaggio(QStringLiteral("Il codice fiscale dell'intermediario deve essere di 16 caratteri (11 per una società)"));
    campi.value(QStringLiteral("CODFISCINTERMEDIARIO"))->setFocus();
    return false;
  }
  bool numero = false;
  // The comma runs the conversion first and then tests its outcome: "123" passes, while "12A"
  // leaves numero false and is refused. An empty field skips the test.
  if (!c.alboIntermediario.isEmpty() && (c.alboIntermediario.toInt(&numero), !numero)) {
    shared::MostraMessaggio(QStringLiteral("Il numero di iscrizione all'albo C.A.F. deve essere un numero intero"));
    campi.value(QStringLiteral("ALBOINTERMEDIARIO"))->setFocus();
    return false;
  }
  auto& t = contribuente_;
  // The first save appends the row and later ones edit it, so this form keeps one taxpayer. All
  // checks come before this line, so a refused value never leaves the row open for editing.
  if (!t.isActive() || !(t.isEmpty() ? t.append() : t.edit())) return false;
  // Covers the text fields, whose map keys are column names; the lists, dates and ticks are not in
  // the map and are written one by one below.
  for (auto it = campi.cbegin(); it != campi.cend(); ++it) t.setValue(it.key(), it.value()->text().trimmed());
  t.setValue(QStringLiteral("TIPO"), c.tipo);
  t.setValue(QStringLiteral("SESSO"), c.sesso);
  t.setValue(QStringLiteral("DDINAS"), c.ddinas);
  t.setValue(QStringLiteral("DATAIMPEGNO"), c.dataImpegno);
  t.setValue(QStringLiteral("CALCCODICE"), CheckBoxCALCCODICE->isChecked());
  t.setValue(QStringLiteral("PRESENTAZIONEINTERMEDIARIO"), c.intermediario);
  t.setValue(QStringLiteral("CODICEIMPEGNO"), c.codiceImpegno);
  if (!t.post(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile salvare i dati del contribuente"), e);
    return false;
  }
  return true;
}

// Returns false for an empty or missing folder without writing anything. Cancelling the folder
// dialog gives an empty path, so it ends here too, and the form stays open.
bool SpesometroForm::CreaFile(const QString& cartella) {
  if (cartella.isEmpty() || !QDir(cartella).exists()) return false;
  return CreaFileART21(cartella, contribuente(), operazioni());
}

// Prints the operations and the taxpayer as shown, without saving or asking for complete data.
// Returns the path of the file after opening it, or an empty string when it could not be written.
QString SpesometroForm::Stampa() {
  CursoreOccupato cursore;
  QString e;
  const QString file = ScriviStampaSpesometro(shared::IntestazioneStudio(dati_), contribuente(), operazioni(), &e);
  if (file.isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile creare la stampa delle operazioni"), e);
    return {};
  }
  shared::ApriFile(file);
  return file;
}

void SpesometroForm::creaFileClick() {
  // Saving comes before the completeness check, so incomplete but valid data are kept even though
  // no file is made.
  if (!SalvaContribuente()) return;
  if (!DatiContribuenteCompleti(contribuente())) {
    shared::MostraMessaggio(QStringLiteral("I dati del contribuente non risultano completi"));
    return;
  }
  const QString cartella = scegliCartella ? scegliCartella(shared::CartellaDocumenti) : QString();
  // The form closes only once the file is written: after a failure what was typed stays.
  if (CreaFile(cartella)) accept();
}

void EseguiSpesometro() {
  // Both rights are required; lacking either one ends here, before the archive is touched.
  if (!shared::UtenteAbilitato(9, 1) || !shared::UtenteAbilitato(10, 1)) {
    shared::MostraMessaggio(QStringLiteral("Non si dispongono i diritti di accesso per la funzione selezionata"));
    return;
  }
  db::Session* dati = shared::SessioneDati();
  if (!dati) return;
  // The form lives on the stack, so its destructor drops the detail table on every way out,
  // including a failed prepara. The session is only borrowed and must stay open until then.
  SpesometroForm f(*dati);
  QString e;
  if (!f.prepara(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire la comunicazione delle operazioni I.V.A."), e);
    return;
  }
  f.exec();
}

}  // namespace taxfiles
