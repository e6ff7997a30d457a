/*
 * Lays out a dialog with two independent halves, one that calculates a tax code and one that
 * checks a typed code. calcola copies the fields into a fresh CodiceFiscale and shows either the
 * full code or the reason it is incomplete. verifica decodes the typed code and describes the
 * person in words, using luogoDelCodice to turn the place code into a name. Both halves read the
 * same municipalities table, which may be null or closed.
 */
#include "subjects/fiscalcode/CodiceFiscaleForm.h"

#include "platform/db/Table.h"
#include "shared/moduli/EditorData.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "subjects/fiscalcode/CodiceFiscale.h"
#include "subjects/fiscalcode/LuoghiNascita.h"
#include "shared/dati/RegoleCodiceFiscale.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace subjects {

// The tax-code rules live in the shared library.
using shared::CodiceDecodificato;
using shared::CodiceNormalizzato;
using shared::DecodificaCodiceFiscale;

namespace {

// A length of 0 leaves the line edit at Qt's own limit.
QLineEdit* campo(QWidget* parent, const QString& nome, int lunghezza = 0) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nome);
  if (lunghezza > 0) e->setMaxLength(lunghezza);
  return e;
}

// Word wrap lets the longer messages, such as an ambiguous birthplace, run over several lines
// instead of widening the dialog.
QLabel* esito(QWidget* parent, const QString& nome) {
  auto* l = new QLabel(parent);
  l->setObjectName(nome);
  l->setWordWrap(true);
  return l;
}

// The birthplace a code names: the place of that code valid on the birth date.
QString luogoDelCodice(db::Table* comuni, const CodiceDecodificato& d) {
  // An empty result means the place cannot be named, either because the table is not available or
  // because no single row fits; verifica then shows the bare code.
  if (!comuni || !comuni->isActive() || !comuni->session()) return {};
  const QVector<LuogoNascita> righe = LuoghiPerCodice(*comuni->session(), comuni->tableName(), d.codiceComune);
  // A code carries no province, so an empty one is passed and the birth date alone chooses among
  // the rows of that code.
  const SceltaLuogo s = ScegliLuogoNascita(righe, QString(), d.dataNascita, shared::Oggi());
  if (s.esito != EsitoLuogo::Trovato) return {};
  const LuogoNascita& l = righe[s.indice];
  // Foreign states are stored under the province "EE", which is left out of the text; an Italian
  // place is shown as "SAN TEODORO (ME)".
  return l.provincia == QLatin1String("EE") ? l.comune : QStringLiteral("%1 (%2)").arg(l.comune, l.provincia);
}

}  // namespace

// The table pointer is kept for the later button clicks, so the table must outlive the dialog. The
// widgets belong to their group boxes and go with the form.
CodiceFiscaleForm::CodiceFiscaleForm(db::Table* comuni, QWidget* parent) : QDialog(parent), comuni_(comuni) {
  setObjectName(QStringLiteral("CodiceFiscaleForm"));
  setWindowTitle(QStringLiteral("Calcolo e verifica del codice fiscale"));

  auto* gruppoCalcolo = new QGroupBox(QStringLiteral(" Calcolo del codice fiscale "), this);
  editCOGNOME = campo(gruppoCalcolo, QStringLiteral("editCOGNOME"));
  editNOME = campo(gruppoCalcolo, QStringLiteral("editNOME"));
  comboSESSO = new QComboBox(gruppoCalcolo);
  comboSESSO->setObjectName(QStringLiteral("comboSESSO"));
  // These words are passed unchanged to CodiceFiscale, which compares the sex with exactly them;
  // translating or shortening them here would make each calculation end with a missing sex. The
  // first entry is the one preselected.
  comboSESSO->addItems({QStringLiteral("MASCHILE"), QStringLiteral("FEMMINILE")});
  editDATANASCITA = new shared::EditorData(gruppoCalcolo);
  editDATANASCITA->setObjectName(QStringLiteral("editDATANASCITA"));
  // An empty date is allowed in the field, and Calcola reports it as missing.
  editDATANASCITA->setPermettiVuota(true);
  editLUOGONASCITA = campo(gruppoCalcolo, QStringLiteral("editLUOGONASCITA"));
  editLUOGONASCITA->setPlaceholderText(QStringLiteral("comune o stato estero"));
  editPROVINCIANASCITA = campo(gruppoCalcolo, QStringLiteral("editPROVINCIANASCITA"), 2);
  btnCALCOLA = new QPushButton(QStringLiteral("Calcola"), gruppoCalcolo);
  btnCALCOLA->setObjectName(QStringLiteral("btnCALCOLA"));
  editCODICECALCOLATO = campo(gruppoCalcolo, QStringLiteral("editCODICECALCOLATO"));
  editCODICECALCOLATO->setReadOnly(true);
  labelESITOCALCOLO = esito(gruppoCalcolo, QStringLiteral("labelESITOCALCOLO"));

  auto* luogo = new QHBoxLayout;
  luogo->addWidget(editLUOGONASCITA, 1);
  luogo->addWidget(new QLabel(QStringLiteral("Prov.:"), gruppoCalcolo));
  luogo->addWidget(editPROVINCIANASCITA);
  // Wide enough for three of the widest letters plus a margin, so the two letters of a province
  // fit in the font in use.
  editPROVINCIANASCITA->setFixedWidth(editPROVINCIANASCITA->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
  auto* risultato = new QHBoxLayout;
  risultato->addWidget(editCODICECALCOLATO, 1);
  risultato->addWidget(btnCALCOLA);
  auto* formCalcolo = new QFormLayout(gruppoCalcolo);
  formCalcolo->addRow(QStringLiteral("Cognome:"), editCOGNOME);
  formCalcolo->addRow(QStringLiteral("Nome:"), editNOME);
  formCalcolo->addRow(QStringLiteral("Sesso:"), comboSESSO);
  formCalcolo->addRow(QStringLiteral("Data di nascita:"), editDATANASCITA);
  formCalcolo->addRow(QStringLiteral("Luogo di nascita:"), luogo);
  formCalcolo->addRow(QStringLiteral("Codice fiscale:"), risultato);
  formCalcolo->addRow(labelESITOCALCOLO);

  auto* gruppoVerifica = new QGroupBox(QStringLiteral(" Verifica di un codice fiscale "), this);
  editCODICEVERIFICA = campo(gruppoVerifica, QStringLiteral("editCODICEVERIFICA"), 19);
  btnVERIFICA = new QPushButton(QStringLiteral("Verifica"), gruppoVerifica);
  btnVERIFICA->setObjectName(QStringLiteral("btnVERIFICA"));
  labelESITOVERIFICA = esito(gruppoVerifica, QStringLiteral("labelESITOVERIFICA"));
  auto* riga = new QHBoxLayout;
  riga->addWidget(editCODICEVERIFICA, 1);
  riga->addWidget(btnVERIFICA);
  auto* formVerifica = new QFormLayout(gruppoVerifica);
  formVerifica->addRow(QStringLiteral("Codice fiscale:"), riga);
  formVerifica->addRow(labelESITOVERIFICA);

  auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Only the caption changes. The button keeps its Close role, which is why a click arrives
  // through the rejected signal connected below.
  pulsanti->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gruppoCalcolo);
  layout->addWidget(gruppoVerifica);
  layout->addWidget(pulsanti);

  connect(btnCALCOLA, &QPushButton::clicked, this, &CodiceFiscaleForm::calcola);
  connect(btnVERIFICA, &QPushButton::clicked, this, &CodiceFiscaleForm::verifica);
  connect(editCODICEVERIFICA, &QLineEdit::returnPressed, this, &CodiceFiscaleForm::verifica);
  connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// A new CodiceFiscale for each click means that nothing from an earlier calculation, such as its
// message or place code, can leak into this one.
void CodiceFiscaleForm::calcola() {
  CodiceFiscale cf;
  cf.setDataSetCOMUNI(comuni_);
  cf.setCognome(editCOGNOME->text());
  cf.setNome(editNOME->text());
  cf.setSesso(comboSESSO->currentText());
  cf.setLuogodiNascita(editLUOGONASCITA->text());
  cf.setProvinciadiNascita(editPROVINCIANASCITA->text());
  cf.setDatadiNascita(editDATANASCITA->text().trimmed());
  // Writes back the date as it was understood, in dd/MM/yyyy. A text that is no date has already
  // raised its message and comes back empty, so Calcola then treats the date as missing.
  editDATANASCITA->setText(cf.DatadiNascita());
  const QString codice = cf.Calcola();
  // Calcola puts a blank in place of the check letter when anything is missing, so trimming an
  // incomplete code leaves fewer than sixteen characters. With only the day blank because the sex
  // is unknown 15 remain after padding; with no usable surname three more go from the front,
  // leaving 12.
  const bool completo = codice.trimmed().size() == 16;
  editCODICECALCOLATO->setText(completo ? codice : QString());
  labelESITOCALCOLO->setText(completo ? QString() : QStringLiteral("Codice non calcolabile: ") + cf.Esito() + QLatin1Char('.'));
}

// The typed text is upper-cased first, so a code in small letters is accepted. For an invalid code
// the method stops at the warning, and the decoded fields are not used.
void CodiceFiscaleForm::verifica() {
  const QString codice = editCODICEVERIFICA->text().toUpper();
  const CodiceDecodificato d = DecodificaCodiceFiscale(codice, shared::Oggi());
  if (!d.valido) {
    labelESITOVERIFICA->setText(QStringLiteral("Attenzione! Codice fiscale non valido."));
    return;
  }
  QStringList righe{QStringLiteral("Codice fiscale valido.")};
  // In a homocode some digits are replaced by letters to keep two people's codes apart. The
  // message gives the number of replaced digits and the normalised code.
  if (d.livelloOmocodia > 0)
    righe << QStringLiteral("Codice di un caso di omocodia (%1 cifre sostituite da lettere): il codice base è %2.")
                 .arg(d.livelloOmocodia)
                 .arg(CodiceNormalizzato(codice));
  const QString luogo = luogoDelCodice(comuni_, d);
  // All four values go into one arg call, which fills the places in a single pass; a percent sign
  // inside a place name is therefore not taken for a placeholder. A woman's line reads like
  // "Femmina, nata il 05/03/1987 a SAN TEODORO (ME)."
  righe << QStringLiteral("%1, nat%2 il %3 a %4.")
               .arg(d.femmina ? QStringLiteral("Femmina") : QStringLiteral("Maschio"),
                    d.femmina ? QStringLiteral("a") : QStringLiteral("o"),
                    d.dataNascita.toString(QStringLiteral("dd/MM/yyyy")),
                    luogo.isEmpty() ? QStringLiteral("luogo di codice %1 (non in tabella)").arg(d.codiceComune) : luogo);
  labelESITOVERIFICA->setText(righe.join(QLatin1Char('\n')));
}

// Without a main window the form still opens, with no table and no parent: codes can be checked,
// but the birthplace is shown only by its code. The call returns when the dialog is closed.
void EseguiCalcoloCodiceFiscale() {
  shared::DatiMainForm* mf = shared::MainForm();
  CodiceFiscaleForm form(mf ? &mf->TableCOMUNI : nullptr, mf ? mf->finestra : nullptr);
  form.exec();
}

}  // namespace subjects
