/*
 * Carries out the contact buttons of a subject's card and of its roles, by way of the telephone
 * line or of a URL handed to the desktop. The two EseguiPulsante routines post the row's pending
 * edit, read the stored value and pick the action by field name; the action then cleans or checks
 * the value before it opens anything. The line in use and the scheme check sit in two
 * function-local statics that callers can replace. Dialling also needs the main window, since the
 * chosen line is kept in its SETTAGGI table.
 */
#include "subjects/Contatti.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dialoghi/DialoghiComuni.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace subjects {

namespace {

// An empty pointer means that no line has been set; lineaTelefonica() fills it on demand.
std::unique_ptr<LineaTelefonica>& lineaInUso() {
  static std::unique_ptr<LineaTelefonica> l;
  return l;
}

// While this function is empty, SchemaUrlGestito asks the desktop through schemaDelDesktop.
VerificaSchemaUrl& verificaSchema() {
  static VerificaSchemaUrl v;
  return v;
}

// Asks the desktop which program handles a URL scheme (none: the scheme is not handled).
bool schemaDelDesktop(const QString& schema) {
  QProcess p;
  p.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                       QStringLiteral("x-scheme-handler/") + schema});
  // Blocks the caller for up to three seconds; a program that cannot start, or is still running by
  // then, counts as "not handled".
  if (!p.waitForFinished(3000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
  return !p.readAllStandardOutput().trimmed().isEmpty();
}

bool inModifica(const db::Table& t) {
  return t.state() == db::DataSetState::Edit || t.state() == db::DataSetState::Insert;
}

// Empty without a main window or an open session, in which case the number is dialled as it is.
QString prefissoLineaEsterna() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionDATA.isOpen()) return {};
  return db::scalar(m->SessionDATA, QStringLiteral("SELECT NUMACCESSOESTERNO FROM IMPOSTAZIONI")).toString().trimmed();
}

// SETTAGGI.DISPOSITIVOTELEFONICO, asked once through the list of lines when not chosen yet.
int lineaScelta() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->TableSETTAGGI.isActive() || !m->TableSETTAGGI.hasField(QStringLiteral("DISPOSITIVOTELEFONICO")))
    return -1;
  db::Table& s = m->TableSETTAGGI;
  const QVariant v = s.value(QStringLiteral("DISPOSITIVOTELEFONICO"));
  // The null test is needed because a null converts to 0, which is a valid line index.
  if (!v.isNull() && v.toInt() >= 0) return v.toInt();
  const int scelta = shared::EseguiStringListSelection(lineaTelefonica().nomiLinee(),
                                                       QStringLiteral("Selezione dispositivo"), QString(), false);
  // If the table refuses the edit, the choice still serves this call and is asked again at the
  // next one. A negative choice is also asked again, as it fails the test above.
  if (s.edit()) {
    s.setValue(QStringLiteral("DISPOSITIVOTELEFONICO"), scelta);
    s.post();
  }
  return scelta;
}

// For "+39021234" the URL reads "skype:+39021234?call".
void apriSkype(const QString& destinatario) {
  QUrl u;
  u.setScheme(QStringLiteral("skype"));
  u.setPath(destinatario);
  u.setQuery(QStringLiteral("call"));
  // As with the earlier program, the result of the desktop is not reported.
  shared::ApriUrl(u);
}

}  // namespace

LineaTelefonica::~LineaTelefonica() = default;

QStringList LineaDesktop::nomiLinee() const { return {QStringLiteral("Programma telefonico del sistema")}; }

// The line index is ignored, there being one line. "02 12,34" is handed over as "tel:021234"; 1 is
// the only error code.
int LineaDesktop::componi(int, const QString& numero) {
  QString n = numero;
  n.remove(QLatin1Char(' ')).remove(QLatin1Char(','));
  return shared::ApriUrl(QUrl(QStringLiteral("tel:") + n)) ? 0 : 1;
}

// The reference lasts until the next ImpostaLineaTelefonica, which destroys the line it replaces,
// so don't keep it.
LineaTelefonica& lineaTelefonica() {
  if (!lineaInUso()) lineaInUso() = std::make_unique<LineaDesktop>();
  return *lineaInUso();
}

void ImpostaLineaTelefonica(std::unique_ptr<LineaTelefonica> linea) { lineaInUso() = std::move(linea); }

bool SchemaUrlGestito(const QString& schema) {
  return verificaSchema() ? verificaSchema()(schema) : schemaDelDesktop(schema);
}

void ImpostaVerificaSchemaUrl(VerificaSchemaUrl verifica) { verificaSchema() = std::move(verifica); }

void ComponiNumero(const QString& numero) {
  QString n = shared::FiltraCaratteriNumerici(numero);
  // Checked before the line is looked up, so an empty field never brings up the device selection.
  if (n.isEmpty()) return;
  n = prefissoLineaEsterna() + n;
  const int linea = lineaScelta();
  if (linea < 0) return;
  LineaTelefonica& l = lineaTelefonica();
  // Nothing closes the line after dialling, so it may still be active from the last call; the
  // result of closing it is ignored.
  l.disattiva(linea);
  if (const int e = l.attiva(linea); e != 0) {
    shared::MostraMessaggio(QStringLiteral("Errore attivazione linea (") + QString::number(e) + QLatin1Char(')'));
    return;
  }
  if (const int e = l.componi(linea, n); e != 0)
    shared::MostraMessaggio(QStringLiteral("Errore composizione (") + QString::number(e) + QLatin1Char(')'));
}

void ChiamaConSkype(const QString& numero) {
  // Checked before the number, so a missing handler is reported even for an empty field;
  // ChiamaContattoSkype does it the other way round.
  if (!SchemaUrlGestito(QStringLiteral("skype"))) {
    shared::MostraMessaggio(
        QStringLiteral("Skype non risulta essere correttamente installato. Impossibile effettuare la chiamata"));
    return;
  }
  QString n = shared::FiltraCaratteriNumerici(numero);
  n.remove(QLatin1Char(' ')).remove(QLatin1Char(','));
  if (n.isEmpty()) return;
  if (!n.startsWith(QLatin1Char('+'))) {
    if (!shared::ChiediConferma(QStringLiteral("Per effettuare la chiamata con Skype è necessario specificare il "
                                               "prefisso internazionale. Si desidera utilizzare il prefisso per "
                                               "l'Italia (+39)?"),
                                shared::Pulsante::Yes))
      return;
    // "021234" becomes "+39021234", with its leading zero kept; declining the question ends the
    // call.
    n = QStringLiteral("+39") + n;
  }
  apriSkype(n);
}

void ChiamaContattoSkype(const QString& contatto) {
  const QString c = contatto.trimmed();
  if (c.isEmpty()) return;
  if (!SchemaUrlGestito(QStringLiteral("skype"))) {
    shared::MostraMessaggio(
        QStringLiteral("Skype non risulta essere correttamente installato. Impossibile comunicare con il contatto ") + c);
    return;
  }
  apriSkype(c);
}

void ApriPostaElettronica(const QString& indirizzo) {
  const QString a = indirizzo.trimmed();
  if (a.isEmpty()) return;
  QUrl u;
  u.setScheme(QStringLiteral("mailto"));
  // Set as a path, so a "?" in the field is encoded as %3F and does not start a list of message
  // headers.
  u.setPath(a);
  shared::ApriFile(u.toString(QUrl::FullyEncoded));
}

// An address that has its scheme comes back as typed and needs only a host. One without a scheme
// also needs a dot in the host, so a bare "localhost" gives an empty result; "localhost:8080"
// already fails as an unknown scheme.
QString IndirizzoWeb(const QString& indirizzo) {
  const QString a = indirizzo.trimmed();
  if (a.isEmpty()) return {};
  const QUrl u(a, QUrl::StrictMode);
  const QString schema = u.scheme().toLower();
  if (schema == QLatin1String("http") || schema == QLatin1String("https"))
    return u.isValid() && !u.host().isEmpty() ? a : QString();
  // Another scheme ("file:", "javascript:", "c:") or a path is no web address; a
  // host name with a port ("www.studio.it:8080") reads as a scheme with a dot.
  if (!schema.isEmpty() && !schema.contains(QLatin1Char('.'))) return {};
  // Paths such as "~/nota.txt" have no scheme and so get past the test above.
  if (a.startsWith(QLatin1Char('/')) || a.startsWith(QLatin1Char('.')) || a.startsWith(QLatin1Char('~')) ||
      a.contains(QLatin1Char('\\')))
    return {};
  const QUrl w(QStringLiteral("http://") + a, QUrl::StrictMode);
  return w.isValid() && w.host().contains(QLatin1Char('.')) ? w.toString() : QString();
}

void ApriSitoWeb(const QString& indirizzo) {
  const QString a = indirizzo.trimmed();
  if (a.isEmpty()) return;
  const QString web = IndirizzoWeb(a);
  if (web.isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Impossibile avviare il file\nPer sicurezza i programmi e gli script non "
                                           "vengono avviati"),
                            a);
    return;
  }
  shared::ApriFile(web);
}

void EseguiPulsanteContatto(db::Table& soggetti, const QString& campo, int pulsante) {
  if (!soggetti.isActive() || soggetti.isEmpty()) return;
  // Must come before the value is read, so that the action uses what the row holds after posting.
  if (inModifica(soggetti)) shared::SalvaDataSet(soggetti);
  const QString valore = soggetti.value(campo).toString();
  if (campo == QLatin1String("CONTATTOSKYPE")) {
    ChiamaContattoSkype(valore);
  } else if (campo == QLatin1String("SITOWEB")) {
    ApriSitoWeb(valore);
  } else if (campo == QLatin1String("PEC") || campo.startsWith(QLatin1String("EMAIL"))) {
    ApriPostaElettronica(valore);
  } else {
    // Every field name not matched above is taken for a telephone; a button other than 1 dials
    // through the line.
    pulsante == 1 ? ChiamaConSkype(valore) : ComponiNumero(valore);
  }
}

// The edit is posted before the column is examined, so a button on a column without an action
// still saves the row.
void EseguiPulsanteRuolo(db::Table& ruoli, const QString& campoFocalizzato, int pulsante) {
  if (!ruoli.isActive() || ruoli.isEmpty()) return;
  if (inModifica(ruoli)) shared::SalvaDataSet(ruoli);
  if (campoFocalizzato == QLatin1String("EMAIL")) {
    ApriPostaElettronica(ruoli.value(campoFocalizzato).toString());
  } else if (campoFocalizzato == QLatin1String("TELEFONO") || campoFocalizzato == QLatin1String("CELLULARE")) {
    const QString numero = ruoli.value(campoFocalizzato).toString();
    pulsante == 1 ? ChiamaConSkype(numero) : ComponiNumero(numero);
  }
}

}  // namespace subjects
