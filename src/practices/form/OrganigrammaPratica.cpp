/*
 * Builds the widgets of the organisation chart and carries out their three buttons. A click goes
 * through ScegliSoggettoOrganigramma to scrivi, which sets the fields of the current practice row
 * and posts it. The widgets are not updated by the click itself: the table's afterPost signal
 * reaches the callback registered through segui, which shows the text again and enables the
 * buttons anew. Button indexes 0, 1 and 2 mean the same in the button table, the enabling rule and
 * the click handler, so they must change together.
 */
#include "practices/form/OrganigrammaPratica.h"

#include "practices/form/ComandiRighe.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Ricerche.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

namespace practices {

namespace {

const QString kImpresa = QStringLiteral("IMPRESA");

struct Pulsante {
  QStyle::StandardPixmap icona;
  const char* suggerimento;
};
// New subject, choose one, remove: the order of the buttons' indexes.
constexpr Pulsante kPulsanti[] = {{QStyle::SP_FileIcon, "Nuovo soggetto"},
                                  {QStyle::SP_DirOpenIcon, "Scegli soggetto"},
                                  {QStyle::SP_DialogDiscardButton, "Rimuovi dall'organigramma"}};

bool impresa(const QString& campo) { return campo.compare(kImpresa, Qt::CaseInsensitive) == 0; }

// Sets all the values before one single post, so the firm's code and its text reach the database
// together. An empty, closed or read-only table gives false without a message; a failed post shows
// its error.
bool scrivi(TPraticaForm& f, const QList<std::pair<QString, QVariant>>& valori) {
  db::Table& t = f.TablePRATICHE;
  if (!t.isActive() || t.isReadOnly() || t.isEmpty()) return false;
  for (const auto& [campo, valore] : valori)
    if (!shared::ImpostaValoreCampo(t, campo, valore)) return false;
  QString errore;
  if (t.post(&errore)) return true;
  shared::MessaggioErrore(QStringLiteral("Impossibile registrare le modifiche"), errore);
  return false;
}

// The buttons follow the user's rights: level 3 to name a subject, 7 to remove one.
void abilita(const TPraticaForm& f, const QList<QAction*>& azioni) {
  const bool scrivibile = f.TablePRATICHE.isActive() && !f.TablePRATICHE.isReadOnly();
  // Positions in the list stand for the button indexes: 0 and 1 need the modify right, 2 the
  // delete right. The list must therefore arrive in that order.
  for (int i = 0; i < azioni.size(); ++i)
    azioni.at(i)->setEnabled(scrivibile && (i < 2 ? f.diritti().modifica : f.diritti().elimina));
}

// Runs `mostra` whenever the practice row or the subjects' names may have changed.
template <class Fn>
void segui(TPraticaForm& f, QObject* contesto, Fn mostra) {
  // Not the subjects' scrolls: the names are looked up by moving that table.
  QObject::connect(&f.TableSOGGETTI, &db::Table::afterOpen, contesto, mostra);
  QObject::connect(&f.TablePRATICHE, &db::Table::afterOpen, contesto, mostra);
  // A scroll brings another practice into view, a post brings the values just written by the
  // buttons. The context object ends the connections when the widget is destroyed.
  QObject::connect(&f.TablePRATICHE, &db::Table::afterScroll, contesto, mostra);
  QObject::connect(&f.TablePRATICHE, &db::Table::afterPost, contesto, mostra);
}

}  // namespace

QString TestoRuoloOrganigramma(db::Table* soggetti, const QString& campo, const QString& testo) {
  // The number test comes before the field test, so even in IMPRESA a text such as " 12 " is
  // looked up as subject 12 and not shown as typed.
  if (shared::VerificaNumero(testo.trimmed(), false))
    return shared::NomeSoggetto(soggetti, testo.trimmed().toLongLong(), true, false, false, true);
  const bool libero = impresa(campo) || campo.compare(QStringLiteral("IMPRESEAGGIUNTIVE"), Qt::CaseInsensitive) == 0;
  return libero ? testo : QString();
}

QString TestoImpresaOrganigramma(const db::Table& s) {
  const auto c = [&s](const char* nome) { return s.value(QLatin1String(nome)).toString(); };
  const QString acapo = QStringLiteral("\r\n");
  // The nature is compared without regard to case or outer spaces. Labels are written even when
  // their fields are empty, and the CR LF pairs become part of the stored text.
  if (c("NATURA").trimmed().toUpper() == QLatin1String("PERSONA GIURIDICA"))
    return c("COGNOME-RAGSOC") + acapo + QStringLiteral(" Sede legale: ") + c("LSEDELEG") + QStringLiteral(" (") +
           c("PSEDELEG") + QStringLiteral(") ") + c("CAPSEDELEG") + acapo + QLatin1Char(' ') + c("ISEDELEG") +
           QStringLiteral(" n. ") + c("NCIVICOSEDELEG") + acapo + QStringLiteral(" C.F.: ") + c("CODFIS") + acapo +
           QStringLiteral(" P.I.: ") + c("PIVA") + QLatin1Char(';');
  return c("COGNOME-RAGSOC") + QLatin1Char(' ') + c("NOME") + acapo + QStringLiteral(" Residenza: ") + c("LDIRES") +
         QStringLiteral(" (") + c("PDIRES") + QStringLiteral(") ") + c("CAPDIRES") + acapo + QLatin1Char(' ') + c("IDIRES") +
         QStringLiteral(" n. ") + c("NCIVICODIRES") + acapo + QStringLiteral(" C.F.: ") + c("CODFIS") + acapo +
         QStringLiteral(" P.I.: ") + c("PIVA") + QLatin1Char(';');
}

// Rights are checked again here, whatever state the buttons are in. An index other than 0, 1 or 2
// does nothing.
void ScegliSoggettoOrganigramma(TPraticaForm& f, const QString& campo, int pulsante) {
  const bool ditta = impresa(campo);
  if (pulsante == 0 || pulsante == 1) {
    if (!f.diritti().modifica) return;
    // Just the first code of a semicolon-separated answer is used: "12;15" gives "12". An empty
    // answer ends the command with the row untouched.
    const QString codice = SceltaSoggettiPratica()(false, ditta ? 4 : 3, pulsante == 0 ? -1 : 0).section(QLatin1Char(';'), 0, 0);
    if (codice.isEmpty()) return;
    // A subject made just now is not yet among the names the form read at opening.
    f.aggiornaTabella(f.TableSOGGETTI);
    if (!ditta) {
      scrivi(f, {{campo, codice}});
      return;
    }
    QString testo;
    // The text is composed from the row that locate makes current, which is why the table is
    // refreshed first. If the code is not found, the code is stored with an empty text.
    if (f.TableSOGGETTI.locate(QStringLiteral("CODICE"), {codice.toLongLong()})) testo = TestoImpresaOrganigramma(f.TableSOGGETTI);
    scrivi(f, {{QStringLiteral("IDIMPRESA"), codice}, {kImpresa, testo}});
    return;
  }
  if (pulsante != 2 || !f.diritti().elimina) return;
  if (!shared::ChiediConferma(ditta ? QStringLiteral("Eliminare l'impresa dall'organigramma?")
                                    : QStringLiteral("Eliminare il soggetto dall'organigramma?")))
    return;
  if (ditta)
    scrivi(f, {{QStringLiteral("IDIMPRESA"), QString()}, {kImpresa, QString()}});
  else
    scrivi(f, {{campo, QString()}});
}

QLineEdit* EditRuoloOrganigramma(TPraticaForm& f, const QString& campo) {
  auto* e = new QLineEdit;
  e->setObjectName(QStringLiteral("ButtonEdit") + campo);
  e->setReadOnly(true);
  QList<QAction*> azioni;
  // Trailing actions stack from the right end: the last added shows leftmost.
  for (int i = 2; i >= 0; --i) {
    // Qt makes the edit the parent of this action, so both are destroyed together.
    QAction* a = e->addAction(e->style()->standardIcon(kPulsanti[i].icona), QLineEdit::TrailingPosition);
    a->setObjectName(e->objectName() + QStringLiteral("_PULSANTE") + QString::number(i));
    a->setToolTip(QString::fromUtf8(kPulsanti[i].suggerimento));
    QObject::connect(a, &QAction::triggered, e, [&f, campo, i] { ScegliSoggettoOrganigramma(f, campo, i); });
    // The loop runs from 2 down to 0, and prepending restores the order 0, 1, 2 that abilita
    // relies on.
    azioni.prepend(a);
  }
  segui(f, e, [&f, e, campo, azioni] {
    const db::Table& t = f.TablePRATICHE;
    const QString testo = t.isActive() && !t.isEmpty() ? t.value(campo).toString() : QString();
    e->setText(TestoRuoloOrganigramma(&f.TableSOGGETTI, campo, testo));
    // Brings the beginning of a name longer than the field into view.
    e->setCursorPosition(0);
    abilita(f, azioni);
  });
  // Sets the buttons' state before any table signal has arrived; the text waits for the first one.
  abilita(f, azioni);
  return e;
}

// The memo is placed in the returned widget's layout, which takes it over as a child; the caller
// has to give the row itself a parent.
QWidget* RigaImpresaOrganigramma(TPraticaForm& f, QPlainTextEdit* memo) {
  auto* riga = new QWidget;
  riga->setObjectName(QStringLiteral("PanelIMPRESA"));
  auto* h = new QHBoxLayout(riga);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(memo, 1);
  // Side by side at the top: the memo is low, three buttons stacked would not fit it.
  auto* colonna = new QHBoxLayout;
  colonna->setSpacing(0);
  colonna->setAlignment(Qt::AlignTop);
  QList<QAction*> azioni;
  for (int i = 0; i < 3; ++i) {
    auto* a = new QAction(riga->style()->standardIcon(kPulsanti[i].icona), QString::fromUtf8(kPulsanti[i].suggerimento), riga);
    a->setObjectName(QStringLiteral("MemoIMPRESA_PULSANTE") + QString::number(i));
    QObject::connect(a, &QAction::triggered, riga, [&f, i] { ScegliSoggettoOrganigramma(f, kImpresa, i); });
    auto* b = new QToolButton;
    b->setDefaultAction(a);
    b->setAutoRaise(true);
    colonna->addWidget(b);
    azioni << a;
  }
  h->addLayout(colonna);
  // Only the buttons follow the table here; the memo's text is left to its field binding.
  segui(f, riga, [&f, azioni] { abilita(f, azioni); });
  abilita(f, azioni);
  return riga;
}

}  // namespace practices
