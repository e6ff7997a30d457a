#include "platform/net/Mail.h"

#include "platform/file/FileSicuro.h"

#include "platform/net/Curl.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>
#include <cstring>

namespace net {

namespace {

const QByteArray kCrLf = "\r\n";

// A header value on one line: a line break inside could add headers of its own.
QString suUnaRiga(QString s) {
  s.replace(QLatin1String("\r\n"), QLatin1String(" "));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

bool soloAsciiStampabile(const QByteArray& b) {
  for (char c : b)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
  return true;
}

// RFC 2047 encoded words of 39 bytes (64 characters each, so that even the first
// one after "Subject: " stays within 78), never splitting a character.
QByteArray parolaCodificata(const QString& testo) {
  const QByteArray utf8 = testo.toUtf8();
  QList<QByteArray> parole;
  int inizio = 0;
  while (inizio < utf8.size()) {
    int fine = qMin<int>(inizio + 39, utf8.size());
    while (fine < utf8.size() && fine > inizio && (static_cast<unsigned char>(utf8.at(fine)) & 0xC0) == 0x80) --fine;
    parole << "=?UTF-8?B?" + utf8.mid(inizio, fine - inizio).toBase64() + "?=";
    inizio = fine;
  }
  return parole.join(kCrLf + ' ');
}

QByteArray valoreIntestazione(const QString& testo) {
  const QByteArray b = suUnaRiga(testo).toUtf8();
  if (soloAsciiStampabile(b) && !b.contains("=?") && b.size() <= 900) return b;
  return parolaCodificata(suUnaRiga(testo));
}

QByteArray conNome(const QString& nome, const QString& indirizzo) {
  if (nome.trimmed().isEmpty()) return indirizzo.toUtf8();
  const QByteArray b = suUnaRiga(nome).toUtf8();
  QByteArray visibile;
  if (soloAsciiStampabile(b) && !b.contains("=?")) {
    QByteArray protetto = b;
    protetto.replace('\\', "\\\\").replace('"', "\\\"");
    visibile = '"' + protetto + '"';
  } else {
    visibile = parolaCodificata(suUnaRiga(nome));
  }
  return visibile + " <" + indirizzo.toUtf8() + '>';
}

// Quoted-printable (RFC 2045): lines of at most 76 characters, CR LF line ends.
QByteArray quotedPrintable(const QString& testo) {
  QString normalizzato = testo;
  normalizzato.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QByteArray out;
  const QList<QByteArray> righe = normalizzato.toUtf8().split('\n');
  for (int r = 0; r < righe.size(); ++r) {
    const QByteArray& riga = righe[r];
    QByteArray linea;
    for (int i = 0; i < riga.size(); ++i) {
      const auto c = static_cast<unsigned char>(riga[i]);
      const bool ultimo = i == riga.size() - 1;
      QByteArray pezzo;
      if ((c == ' ' || c == '\t') && !ultimo)
        pezzo = QByteArray(1, static_cast<char>(c));
      else if (c >= 33 && c <= 126 && c != '=' && !(c == '.' && linea.isEmpty()))
        pezzo = QByteArray(1, static_cast<char>(c));
      else
        pezzo = '=' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
      if (linea.size() + pezzo.size() > 75) {
        out += linea + '=' + kCrLf;
        linea.clear();
        if (pezzo == ".") pezzo = "=2E";
      }
      linea += pezzo;
    }
    out += linea;
    if (r < righe.size() - 1) out += kCrLf;
  }
  return out;
}

QByteArray base64ARighe(const QByteArray& dati) {
  const QByteArray b64 = dati.toBase64();
  QByteArray out;
  out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
  for (int i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + kCrLf;
  return out;
}

QByteArray parametroNomeFile(const char* parametro, const QString& nome) {
  const QByteArray utf8 = suUnaRiga(nome).toUtf8();
  if (soloAsciiStampabile(utf8)) {
    QByteArray protetto = utf8;
    protetto.replace('\\', "\\\\").replace('"', "\\\"");
    return QByteArray(parametro) + "=\"" + protetto + '"';
  }
  // RFC 2231: the UTF-8 name percent-encoded.
  return QByteArray(parametro) + "*=UTF-8''" + utf8.toPercentEncoding();
}

struct Lettura {
  const QByteArray* dati;
  qsizetype posizione = 0;
};

size_t leggiMessaggio(char* buffer, size_t dimensione, size_t n, void* ud) {
  auto* l = static_cast<Lettura*>(ud);
  const size_t resto = static_cast<size_t>(l->dati->size() - l->posizione);
  const size_t quanti = qMin(resto, dimensione * n);
  std::memcpy(buffer, l->dati->constData() + l->posizione, quanti);
  l->posizione += static_cast<qsizetype>(quanti);
  return quanti;
}

RisultatoRete rifiuto(const QString& errore) {
  RisultatoRete r;
  r.esito = EsitoRete::ImpostazioniErrate;
  r.errore = errore;
  return r;
}

}  // namespace

bool IndirizzoValido(const QString& indirizzo) {
  const int chiocciola = indirizzo.indexOf(QLatin1Char('@'));
  if (chiocciola <= 0 || chiocciola != indirizzo.lastIndexOf(QLatin1Char('@')) || chiocciola == indirizzo.size() - 1)
    return false;
  for (QChar c : indirizzo)
    if (c.unicode() <= 0x20 || c.unicode() == 0x7F || QStringLiteral("<>()[],;:\"\\").contains(c)) return false;
  return true;
}

bool ComponiMessaggio(const MessaggioMail& m, QByteArray* testo, QString* errore) {
  if (!IndirizzoValido(m.mittente)) {
    if (errore) *errore = QStringLiteral("L'indirizzo del mittente \"%1\" non è valido").arg(m.mittente);
    return false;
  }
  if (m.destinatari.isEmpty()) {
    if (errore) *errore = QStringLiteral("Indicare almeno un destinatario");
    return false;
  }
  for (const QString& d : m.destinatari) {
    if (!IndirizzoValido(d)) {
      if (errore) *errore = QStringLiteral("L'indirizzo del destinatario \"%1\" non è valido").arg(d);
      return false;
    }
  }
  const QByteArray confine = "=_Quorlen_" + QUuid::createUuid().toByteArray(QUuid::Id128);
  const QString dominio = m.mittente.mid(m.mittente.indexOf(QLatin1Char('@')) + 1);
  const QDateTime quando = m.data.isValid() ? m.data : QDateTime::currentDateTime();

  QByteArray t;
  t += "Date: " + quando.toString(Qt::RFC2822Date).toLatin1() + kCrLf;
  t += "From: " + conNome(m.nomeMittente, m.mittente) + kCrLf;
  t += "To: " + m.destinatari.join(QStringLiteral(", ")).toUtf8() + kCrLf;
  t += "Subject: " + valoreIntestazione(m.oggetto) + kCrLf;
  t += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + dominio.toUtf8() + '>' + kCrLf;
  t += "MIME-Version: 1.0" + kCrLf;
  // An HTML page is the root of a multipart/related message (RFC 2387), whose type
  // parameter names the root's type.
  const bool html = !m.corpoHtml.isEmpty();
  t += (html ? QByteArray("Content-Type: multipart/related; type=\"text/html\";") : QByteArray("Content-Type: multipart/mixed;")) +
       kCrLf + " boundary=\"" + confine + '"' + kCrLf;
  t += kCrLf;
  t += "--" + confine + kCrLf;
  t += (html ? QByteArray("Content-Type: text/html; charset=UTF-8") : QByteArray("Content-Type: text/plain; charset=UTF-8")) + kCrLf;
  t += "Content-Transfer-Encoding: quoted-printable" + kCrLf + kCrLf;
  t += quotedPrintable(html ? m.corpoHtml : m.corpo) + kCrLf;

  const QMimeDatabase tipi;
  for (const QString& percorso : m.allegati) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
      if (errore) *errore = QStringLiteral("Impossibile leggere l'allegato %1: %2").arg(percorso, f.errorString());
      return false;
    }
    const QString nome = QFileInfo(percorso).fileName();
    const QByteArray tipo = tipi.mimeTypeForFile(percorso, QMimeDatabase::MatchExtension).name().toLatin1();
    t += "--" + confine + kCrLf;
    t += "Content-Type: " + tipo + "; " + parametroNomeFile("name", nome) + kCrLf;
    t += "Content-Disposition: attachment; " + parametroNomeFile("filename", nome) + kCrLf;
    t += "Content-Transfer-Encoding: base64" + kCrLf + kCrLf;
    t += base64ARighe(f.readAll());
  }
  t += "--" + confine + "--" + kCrLf;
  if (testo) *testo = t;
  return true;
}

RisultatoRete InviaMessaggio(const ServerSmtp& server, const QString& mittente, const QStringList& destinatari,
                             const QByteArray& messaggio, const Progresso& progresso) {
  if (server.host.trimmed().isEmpty()) return rifiuto(QStringLiteral("Indicare il server di posta"));
  if (server.autenticazione && server.sicurezza == SicurezzaSmtp::Nessuna)
    return rifiuto(QStringLiteral("L'autenticazione al server di posta richiede una connessione protetta: "
                                  "attivare TLS nelle impostazioni di posta"));
  if (!IndirizzoValido(mittente)) return rifiuto(QStringLiteral("L'indirizzo del mittente \"%1\" non è valido").arg(mittente));
  if (destinatari.isEmpty()) return rifiuto(QStringLiteral("Indicare almeno un destinatario"));

  interno::Curl curl;
  if (!curl.valido()) return rifiuto(QStringLiteral("Impossibile inizializzare il client di posta"));
  QString errore;
  if (!curl.impostaTls(server.tls, &errore)) return rifiuto(errore);

  QString host = server.host.trimmed();
  if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))) host = QLatin1Char('[') + host + QLatin1Char(']');
  const bool implicito = server.sicurezza == SicurezzaSmtp::TlsImplicito;
  QString url = (implicito ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + host;
  if (server.porta > 0) url += QLatin1Char(':') + QString::number(server.porta);
  const QByteArray urlUtf8 = url.toUtf8();
  CURL* h = curl.h();
  curl_easy_setopt(h, CURLOPT_URL, urlUtf8.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  if (server.sicurezza != SicurezzaSmtp::Nessuna) curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));

  const QByteArray utente = server.utente.toUtf8();
  const QByteArray password = server.password.toUtf8();
  if (server.autenticazione) {
    curl_easy_setopt(h, CURLOPT_USERNAME, utente.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
  }
  const QByteArray da = '<' + mittente.toUtf8() + '>';
  curl_easy_setopt(h, CURLOPT_MAIL_FROM, da.constData());
  interno::ListaCurl rcpt;
  for (const QString& d : destinatari) {
    if (!IndirizzoValido(d)) return rifiuto(QStringLiteral("L'indirizzo del destinatario \"%1\" non è valido").arg(d));
    rcpt.l = curl_slist_append(rcpt.l, QByteArray('<' + d.toUtf8() + '>').constData());
  }
  curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.l);

  Lettura lettura{&messaggio};
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &leggiMessaggio);
  curl_easy_setopt(h, CURLOPT_READDATA, &lettura);
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(messaggio.size()));
  curl.impostaProgresso(&progresso);

  const QString nomeServer = server.porta > 0 ? server.host + QLatin1Char(':') + QString::number(server.porta) : server.host;
  return curl.esegui(interno::Servizio::Posta, nomeServer);
}

RisultatoRete InviaMail(const ServerSmtp& server, const MessaggioMail& m, QByteArray* inviato, const Progresso& progresso) {
  QByteArray testo;
  QString errore;
  if (!ComponiMessaggio(m, &testo, &errore)) return rifiuto(errore);
  RisultatoRete r = InviaMessaggio(server, m.mittente, m.destinatari, testo, progresso);
  if (inviato) *inviato = testo;
  return r;
}

bool SalvaMessaggioEml(const QByteArray& messaggio, const QString& percorso, QString* errore) {
  // The copy of a sent message may hold private data: owner only, never through a link.
  QString motivo;
  if (!scrittura::ScriviFileSicuro(percorso, messaggio, &motivo, scrittura::kPermessiPrivati)) {
    if (errore) *errore = QStringLiteral("Impossibile salvare la copia del messaggio %1: %2").arg(percorso, motivo);
    return false;
  }
  return true;
}

}  // namespace net
