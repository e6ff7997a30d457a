/*
 * Signs a customer in to the support service, then posts a ticket with its attachments and turns
 * the replies into outcomes and Italian messages. AccediServizioTicket yields the customer code
 * that InviaTicket needs, so sign-in comes first. InviaTicket packs the files, checks the size of
 * the ZIP on disk, and only then uploads. The smaller functions build addresses, names and texts
 * or read a reply without touching the network. The functions share no state; what links the two
 * calls is the code and the e-mail the caller passes on.
 */
#include "archive/TicketAssistenza.h"

#include "platform/net/Http.h"
#include "platform/zip/Zip.h"
#include "shared/dati/Globali.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QUrl>

namespace archive {

// A setting without a scheme gets https, while one that names its scheme keeps it. Trailing
// slashes are cut, so the path added below never starts with a double slash.
QString IndirizzoTicket(const QString& servizio, const QString& modo) {
  QString base = servizio.trimmed();
  if (!base.contains(QStringLiteral("://"))) base.prepend(QStringLiteral("https://"));
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base + QStringLiteral("/zelbobin/insertticket.aspx?mode=") + modo;
}

// Encoding each value keeps an & or = inside a password from being read as a field separator.
QByteArray CorpoLoginTicket(const QString& email, const QString& password) {
  return "email=" + QUrl::toPercentEncoding(email) + "&password=" + QUrl::toPercentEncoding(password);
}

// `codiceCliente` is written only on Riuscito; the other outcomes leave the caller's value as it
// was.
EsitoLoginTicket LeggiRispostaLoginTicket(bool stato200, const QByteArray& corpo, qint64* codiceCliente) {
  if (!stato200) return EsitoLoginTicket::NessunaConnessione;
  const QByteArray t = corpo.trimmed();
  // The comparison is exact after trimming. Any other text that is not a number, such as an HTML
  // page sent with status 200, ends as NessunaConnessione.
  if (t == "NOLOGIN") return EsitoLoginTicket::Rifiutato;
  if (t.isEmpty()) {
    *codiceCliente = 0;
    return EsitoLoginTicket::Riuscito;
  }
  bool ok = false;
  // Read as a double with a decimal point, whatever the user's locale: "1234.0" and "1234.9" both
  // give 1234.
  const double n = QLocale::c().toDouble(QString::fromLatin1(t), &ok);
  if (!ok) return EsitoLoginTicket::NessunaConnessione;
  *codiceCliente = qint64(n);
  return EsitoLoginTicket::Riuscito;
}

EsitoLoginTicket AccediServizioTicket(const QString& servizio, const QString& email, const QString& password, qint64* codiceCliente) {
  net::RichiestaHttp richiesta;
  richiesta.url = IndirizzoTicket(servizio, QStringLiteral("login"));
  richiesta.intestazioni = {{"Accept", "text/html, */*"}};
  // The credentials travel in the body, never in the address.
  const net::RispostaHttp r =
      net::HttpPost(richiesta, CorpoLoginTicket(email, password), "application/x-www-form-urlencoded");
  // A transport failure and a status other than 200 are folded into one flag, so a refusal is
  // reported only when the service itself answered.
  return LeggiRispostaLoginTicket(r.ok() && r.codiceRisposta == 200, r.corpo, codiceCliente);
}

// Dots separate the time because Windows forbids colons in file names: 14:05:09 becomes 14.05.09.
// The name is precise to the second, so two calls within the same second give the same path.
QString NomeFileTicket(const QString& cartella, const QDateTime& quando) {
  return cartella + QStringLiteral("/TICKET_") + quando.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
         quando.toString(QStringLiteral("HH.mm.ss")) + QStringLiteral(".ZIP");
}

// The limit itself is accepted: 16777216 bytes pass, 16777217 do not.
bool DimensioneTicketAmmessa(qint64 byte) { return byte <= DimensioneMassimaTicket; }

QString TestoTicketTroppoGrande(qint64 byte) {
  const QLocale it(QLocale::Italian, QLocale::Italy);
  // Bytes are divided by 1024 * 1024 and shown with one decimal and the Italian comma: 18350080
  // bytes read "17,5".
  return QStringLiteral("La dimensione del file creato è pari a ") + it.toString(double(byte) / 1048576.0, 'f', 1) +
         QStringLiteral(" Mb (superiore alla dimensione massima consentita di 16 Mb).\r\n\r\nIl ticket di assistenza non verrà creato.");
}

// The result runs parallel to `file`, one name per path in the same order, and CreaZipTicket
// relies on that index.
QStringList NomiAllegatiTicket(const QStringList& file) {
  QStringList nomi;
  QSet<QString> presi;
  for (const QString& f : file) {
    const QFileInfo fi(f);
    QString nome = fi.fileName();
    // Names are compared in lower case, so "log.txt" and "LOG.txt" clash and the second becomes
    // "LOG (2).txt". Numbered names are checked too: after "a.txt" and "a (2).txt", another
    // "a.txt" becomes "a (3).txt".
    for (int n = 2; presi.contains(nome.toLower()); ++n)
      nome = fi.completeBaseName() + QStringLiteral(" (%1)").arg(n) + (fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix());
    presi.insert(nome.toLower());
    nomi.append(nome);
  }
  return nomi;
}

bool CreaZipTicket(const QStringList& file, const QString& zip, QString* errore) {
  // Names are assigned before unreadable files are skipped, so a skipped file still holds its name
  // and a later twin stays "(2)".
  const QStringList nomi = NomiAllegatiTicket(file);
  QList<compressione::Voce> voci;
  for (qsizetype i = 0; i < file.size(); ++i) {
    // Opened only to test that it can be read; the archive entry takes the path, not this handle.
    QFile f(file.at(i));
    if (!f.open(QIODevice::ReadOnly)) continue;  // a file that cannot be read is left out
    voci.append({file.at(i), nomi.at(i)});
  }
  return compressione::CreaZip(zip, voci, errore);
}

QString TestoProblemaTicket(const QString& titoloProgramma, const QString& descrizione, const QString& infoSistema) {
  return titoloProgramma + QStringLiteral(" v. ") + QLatin1String(shared::VersioneProgramma) + QStringLiteral("\r\n\r\n") + descrizione +
         QStringLiteral("\r\n\r\n") + infoSistema;
}

// The file part carries the path of the ZIP, and the service is told only its bare file name. A
// path that is empty or no longer exists gives a form without attachment, not an error.
QList<net::ParteModulo> CampiTicket(const QString& email, qint64 codiceCliente, const QString& problema, const QString& zip) {
  QList<net::ParteModulo> parti{
      {"email", email.toUtf8(), {}, {}, {}, {}},
      {"codicemorvella", QByteArray::number(codiceCliente), {}, {}, {}, {}},
      {"prodotto", "30", {}, {}, {}, {}},
      {"problema", problema.toUtf8(), {}, {}, "text/plain; charset=utf-8", "8bit"},
  };
  if (!zip.isEmpty() && QFile::exists(zip))
    parti.append({"allegato", {}, zip, QFileInfo(zip).fileName().toUtf8(), "application/octet-stream", {}});
  return parti;
}

RisultatoTicket InviaTicket(const QString& servizio, const QString& email, qint64 codiceCliente, const QString& problema,
                            const QStringList& allegati, const QString& zip, const net::Progresso& progresso) {
  // The outcome starts as ErroreInvio, so the early returns below need to set only the text.
  RisultatoTicket r;
  // Stays empty without attachments; then no file part is added and no file is removed.
  QString usato;
  if (!allegati.isEmpty()) {
    QString errore;
    if (!CreaZipTicket(allegati, zip, &errore)) {
      r.testo = errore;
      return r;
    }
    // Measured on the finished ZIP, since the limit concerns the compressed size and not the sum
    // of the attachments.
    const qint64 dimensione = QFileInfo(zip).size();
    if (!DimensioneTicketAmmessa(dimensione)) {
      QFile::remove(zip);
      r.esito = EsitoTicket::TroppoGrande;
      r.testo = TestoTicketTroppoGrande(dimensione);
      return r;
    }
    usato = zip;
  }
  net::RichiestaHttp richiesta;
  richiesta.url = IndirizzoTicket(servizio, QStringLiteral("insert"));
  richiesta.intestazioni = {{"Accept", "text/html, */*"}};
  const net::RispostaHttp risposta = net::HttpPostModulo(richiesta, CampiTicket(email, codiceCliente, problema, usato), progresso);
  // Any status but 200 is a failed ticket, told like a network error.
  if (!risposta.ok() || risposta.codiceRisposta != 200) {
    r.testo = risposta.errore;
    return r;
  }
  // Reached only after a 200 reply; a failed post has already returned and leaves the ZIP on disk.
  if (!usato.isEmpty()) QFile::remove(usato);
  r.esito = EsitoTicket::Creato;
  r.testo = QStringLiteral("Il tuo ticket è stato creato correttamente. Un nostro tecnico prenderà in carico la tua richiesta e ti "
                           "risponderà nel più breve tempo possibile.");
  return r;
}

// Subject and body are percent-encoded so that spaces, line breaks and & in the system information
// cannot end the field early. The encoded bytes are plain ASCII, so fromLatin1 loses nothing.
QString IndirizzoMailAssistenza(const QString& indirizzo, const QString& titoloProgramma, const QString& infoSistema) {
  return QStringLiteral("mailto:") + indirizzo + QStringLiteral("?subject=") +
         QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Richiesta assistenza per ") + titoloProgramma + QStringLiteral(" v. ") +
                                                     QLatin1String(shared::VersioneProgramma))) +
         QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(infoSistema));
}

}  // namespace archive
