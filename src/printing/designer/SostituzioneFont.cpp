/*
 * A modal dialog replaces font names in the FONTNAME column of one model table. The constructor
 * gathers the selectable fonts and wires the controls, AggiornaOK decides whether the current
 * choice can be carried out, and Sostituisci runs the UPDATE through the main form's data session.
 * The dialog is accepted only after that UPDATE succeeds, so EseguiModificaFont returns true just
 * in that case.
 */
#include "printing/designer/SostituzioneFont.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace printing {

namespace {
db::Session& dati() { return shared::MainForm()->SessionDATA; }
}  // namespace

ModificaFontForm::ModificaFontForm(const QString& cTableName, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ModificaFontForm"));
  setWindowTitle(QStringLiteral("Modifica font"));
  // Keeps what follows the last separator of either kind: "C:\dati\MODELLO" has it at 7, so mid(8)
  // gives "MODELLO". With no separator both searches give -1 and the whole name stays.
  m_tabella = cTableName.mid(std::max(cTableName.lastIndexOf(QLatin1Char('\\')), cTableName.lastIndexOf(QLatin1Char('/'))) + 1);
  // The installed fonts, and those the model names: a model made elsewhere may name a
  // font this computer lacks, and that is the one to replace.
  QStringList fonts = QFontDatabase::families();
  db::Query q(&dati());
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT DISTINCT FONTNAME FROM ") + db::nomeSql(m_tabella) + QStringLiteral(" WHERE FONTNAME IS NOT NULL"));
  // If the query fails to open, the dialog still appears, with the installed fonts alone. The
  // duplicate check is case-sensitive, so spellings that differ in case are listed separately.
  if (q.open())
    for (; !q.eof(); q.next())
      if (const QString f = q.value(0).toString(); !f.isEmpty() && !fonts.contains(f)) fonts << f;
  fonts.sort(Qt::CaseInsensitive);

  auto* colonna = new QVBoxLayout(this);
  auto* campi = new QFormLayout;
  ComboTIPOLOGIA = new QComboBox(this);
  ComboTIPOLOGIA->setObjectName(QStringLiteral("ComboTIPOLOGIA"));
  ComboTIPOLOGIA->addItems({QStringLiteral("TUTTI I FONT"), QStringLiteral("FONT SELEZIONATO")});
  ComboTIPOLOGIA->setCurrentIndex(1);
  auto lista = [&](const char* nome) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(fonts);
    c->setCurrentIndex(-1);
    c->setMinimumWidth(240);
    // Connected only after the list is filled and reset to -1: filling an empty combo box changes
    // its index, and AggiornaOK would then run before both lists and ButtonOK exist.
    connect(c, &QComboBox::currentIndexChanged, this, &ModificaFontForm::AggiornaOK);
    return c;
  };
  ComboORIGINARIO = lista("ComboORIGINARIO");
  ComboNUOVO = lista("ComboNUOVO");
  campi->addRow(QStringLiteral("Tipologia modifica:"), ComboTIPOLOGIA);
  campi->addRow(QStringLiteral(" Font originario:"), ComboORIGINARIO);
  campi->addRow(QStringLiteral(" Nuovo font:"), ComboNUOVO);
  colonna->addLayout(campi);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("ButtonANNULLA"));
  pulsanti->addWidget(ButtonOK);
  pulsanti->addWidget(ButtonANNULLA);
  colonna->addLayout(pulsanti);
  connect(ComboTIPOLOGIA, &QComboBox::currentIndexChanged, this, &ModificaFontForm::AggiornaOK);
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    if (Sostituisci()) accept();
  });
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
  // No signal has reached AggiornaOK yet, so the initial state of the controls is set here.
  AggiornaOK();
}

void ModificaFontForm::AggiornaOK() {
  const bool tutti = ComboTIPOLOGIA->currentIndex() == 0;
  ComboORIGINARIO->setEnabled(!tutti);
  const QString nuovo = ComboNUOVO->currentText(), originario = ComboORIGINARIO->currentText();
  // Index 0 ignores the original font; otherwise both must be chosen and differ, so Arial to Arial
  // leaves OK disabled.
  ButtonOK->setEnabled(!nuovo.isEmpty() && (tutti || (!originario.isEmpty() && originario != nuovo)));
}

bool ModificaFontForm::Sostituisci() {
  // Relies on the button state as its validation, so AggiornaOK must stay in step with the combo
  // boxes.
  if (!ButtonOK->isEnabled()) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool tutti = ComboTIPOLOGIA->currentIndex() == 0;
  QString e;
  // Every font, or the one chosen exactly as written.
  const bool ok = tutti ? dati().execute(QStringLiteral("UPDATE ") + db::nomeSql(m_tabella) +
                                             QStringLiteral(" SET FONTNAME = ? WHERE FONTNAME IS NOT NULL AND FONTNAME <> ''"),
                                         {ComboNUOVO->currentText()}, &e)
                        : dati().execute(QStringLiteral("UPDATE ") + db::nomeSql(m_tabella) + QStringLiteral(" SET FONTNAME = ? WHERE FONTNAME = ?"),
                                         {ComboNUOVO->currentText(), ComboORIGINARIO->currentText()}, &e);
  // Restored before the error message, which would otherwise show under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (!ok) shared::MessaggioErrore(QStringLiteral("Impossibile sostituire il font del modello."), e);
  return ok;
}

bool EseguiModificaFont(const QString& cTableName, QWidget* parent) {
  // Without a parent, the dialog attaches to the modal window currently active, if there is one.
  ModificaFontForm f(cTableName, parent ? parent : QApplication::activeModalWidget());
  return f.exec() == QDialog::Accepted;
}

}  // namespace printing
