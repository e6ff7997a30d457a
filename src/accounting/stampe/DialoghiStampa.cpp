/*
 * Builds and reads controls shared by the print dialogs. The building functions create widgets
 * that belong to the dialog through Qt parenting and hand back plain pointers, so these must not
 * be used after the dialog is gone. The reading functions return false once the reason has been
 * shown, which lets a caller stop at the first bad field. LeggiPeriodoONumero combines the date
 * and number readers over the two tabs made by SceltaPeriodoONumero.
 */
#include "accounting/stampe/DialoghiStampa.h"

#include "shared/moduli/EditorData.h"
#include "shared/moduli/ErroriCampo.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Permessi.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace accounting::stampe {

// Chiudi is wired here to reject, while the click on the returned Stampa button is left to the
// caller.
QPushButton* PulsantiStampa(QDialog& dialogo, QBoxLayout* layout) {
  auto* riga = new QHBoxLayout;
  riga->addStretch(1);
  auto* stampa = new QPushButton(QStringLiteral("Stampa"), &dialogo);
  stampa->setObjectName(QStringLiteral("ButtonSTAMPA"));
  stampa->setDefault(true);
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), &dialogo);
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  riga->addWidget(stampa);
  riga->addWidget(chiudi);
  layout->addLayout(riga);
  QObject::connect(chiudi, &QPushButton::clicked, &dialogo, &QDialog::reject);
  return stampa;
}

shared::EditorData* EditorPeriodo(QDialog& dialogo, const char* nome, const QDate& data) {
  auto* e = new shared::EditorData(data, &dialogo);
  e->setObjectName(QLatin1String(nome));
  e->setPermettiVuota(true);
  e->setCalendarPopup(true);
  return e;
}

// The caller still has to put s.pagine in a layout, whereas OpzioniStampaRegistro adds its
// controls to the one it is given.
PeriodoONumero SceltaPeriodoONumero(QDialog& d, const char* const nomi[7], const QString& paginaData,
                                    const QString& paginaNumero, int anno) {
  PeriodoONumero s;
  s.pagine = new QTabWidget(&d);
  s.pagine->setObjectName(QLatin1String(nomi[0]));
  auto* perData = new QWidget;
  perData->setObjectName(QLatin1String(nomi[1]));
  auto* fd = new QFormLayout(perData);
  s.dal = EditorPeriodo(d, nomi[3], QDate(anno, 1, 1));
  s.al = EditorPeriodo(d, nomi[4], QDate(anno, 12, 31));
  fd->addRow(QStringLiteral(" Dalla data:"), s.dal);
  fd->addRow(QStringLiteral(" Alla data:"), s.al);
  auto* perNumero = new QWidget;
  perNumero->setObjectName(QLatin1String(nomi[2]));
  auto* fn = new QFormLayout(perNumero);
  s.dalNumero = new QLineEdit(&d);
  s.dalNumero->setObjectName(QLatin1String(nomi[5]));
  s.alNumero = new QLineEdit(&d);
  s.alNumero->setObjectName(QLatin1String(nomi[6]));
  fn->addRow(QStringLiteral(" Dal numero:"), s.dalNumero);
  fn->addRow(QStringLiteral(" Al numero:"), s.alNumero);
  // The order of the tabs matters: LeggiPeriodoONumero takes index 1 as the numbers' page. addTab
  // also gives the two pages, created without a parent, their owner.
  s.pagine->addTab(perData, paginaData);
  s.pagine->addTab(perNumero, paginaNumero);
  return s;
}

OpzioniRegistro OpzioniStampaRegistro(QDialog& d, QBoxLayout* layout, const char* nomeDefinitiva,
                                      const QString& testoDefinitiva, const char* nomeIntestazione,
                                      const QString& testoIntestazione) {
  OpzioniRegistro o;
  o.definitiva = new QCheckBox(testoDefinitiva, &d);
  o.definitiva->setObjectName(QLatin1String(nomeDefinitiva));
  QFont grassetto = o.definitiva->font();
  grassetto.setBold(true);
  o.definitiva->setFont(grassetto);
  // The box starts unticked, so for a user without the right it stays off.
  o.definitiva->setEnabled(shared::UtenteAbilitato(10, 3));
  o.intestazione = new QCheckBox(testoIntestazione, &d);
  o.intestazione->setObjectName(QLatin1String(nomeIntestazione));
  o.intestazione->setChecked(true);
  o.primaPagina = new QSpinBox(&d);
  o.primaPagina->setObjectName(QStringLiteral("cxSpinEditNUMEROPRIMAPAGINA"));
  o.primaPagina->setRange(1, 99999);
  o.primaPagina->setValue(1);
  auto* f = new QFormLayout;
  f->addRow(o.definitiva);
  f->addRow(o.intestazione);
  f->addRow(QStringLiteral(" Numero prima pagina:"), o.primaPagina);
  layout->addLayout(f);
  return o;
}

bool LeggiPeriodoONumero(const PeriodoONumero& s, int annoVuoto, SceltaLetta* l) {
  // The dates are read whichever tab is in front, and the test stops at the first bad one, so a
  // single message appears.
  if (!LeggiDataDigitata(s.dal, &l->dal) || !LeggiDataDigitata(s.al, &l->al)) return false;
  if (!l->dal.isValid()) s.dal->setDate(l->dal = QDate(annoVuoto, 1, 1));
  if (!l->al.isValid()) s.al->setDate(l->al = QDate(annoVuoto, 12, 31));
  l->perNumero = s.pagine->currentIndex() == 1;
  // The numbers are read just when their tab is in front, so a bad entry on the hidden page does
  // not block a print by date.
  return !l->perNumero || (LeggiNumeroDigitato(s.dalNumero, QStringLiteral("Dal numero"), &l->dalNumero) &&
                           LeggiNumeroDigitato(s.alNumero, QStringLiteral("Al numero"), &l->alNumero));
}

bool LeggiDataDigitata(shared::EditorData* editor, QDate* data) {
  QString errore;
  if (!editor->valida(&errore)) {
    // Said as the field says it: a click on "Stampa" that leaves the field has just
    // had the field refuse the date, and the person reads the reason once.
    shared::SegnalaErroreCampo(editor, errore);
    return false;
  }
  *data = editor->valore();
  return true;
}

bool LeggiNumeroDigitato(QLineEdit* editor, const QString& etichetta, std::optional<qint64>* numero) {
  const QString t = editor->text().trimmed();
  // Cleared first, so an empty box succeeds with no bound and a refused entry leaves none. "12"
  // gives 12 and "0" is accepted, while "12a", "-3" or a number too big for 64 bits is refused.
  numero->reset();
  if (t.isEmpty()) return true;
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  if (!ok || n < 0) {
    shared::MostraMessaggio(QStringLiteral("Il valore di \"") + etichetta +
                            QStringLiteral("\" non è un numero intero: correggerlo o lasciare il campo vuoto"));
    editor->setFocus();
    // With the text selected, the next keystroke replaces it.
    editor->selectAll();
    return false;
  }
  *numero = n;
  return true;
}

}  // namespace accounting::stampe
