/*
 * Asks the update service for a newer release, downloads its setup and checks the setup's
 * signature. ControllaAggiornamento builds the request, reads the reply and compares versions; the
 * link it returns is what ScaricaAggiornamento fetches, and VerificaFirmaSetup then decides
 * whether the fetched file may stay on disk. The calls share no state: results travel in the
 * returned structs and the out parameters. The text, name and date helpers depend on their
 * arguments alone.
 */
#include "archive/AutoAggiornamento.h"

#include "platform/net/Http.h"
#include "shared/dati/Globali.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTime>
#include <gpgme.h>

namespace archive {

QString IndirizzoRichiestaAggiornamento(const QString& servizio) {
  QString base = servizio.trimmed();
  if (!base.contains(QStringLiteral("://"))) base.prepend(QStringLiteral("https://"));
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base + QStringLiteral("/zelbobin/update.aspx?prodotto=") + QString::number(ProdottoAggiornamenti) +
         QStringLiteral("&versione=") + QLatin1String(shared::VersioneProgramma) + QStringLiteral("&anno=") +
         QLatin1String(AnnoRilascio);
}

RispostaAggiornamento LeggiRispostaAggiornamento(const QByteArray& corpo) {
  // The first piece is ignored; the version is read from the second after nine skipped characters,
  // the link from the third. A second piece "Versione:2.21c" gives "2.21c". With fewer than three
  // pieces the link stays empty, and the reply is not valid.
  const QStringList righe = QString::fromUtf8(corpo).split(QStringLiteral("<br>"), Qt::SkipEmptyParts);
  RispostaAggiornamento r;
  if (righe.size() > 1) r.versione = righe.at(1).mid(9, 99).trimmed();
  if (righe.size() > 2) r.link = righe.at(2).trimmed();
  r.valida = !r.link.isEmpty();
  return r;
}

bool VersionePiuRecente(const QString& offerta, const QString& corrente) {
  return QString::compare(offerta, corrente, Qt::CaseSensitive) > 0;
}

QString NomeFileSetup(const QString& cartella, const QString& versione) {
  // Version "2.21b" gives "setup221b.exe". The version is copied first because remove() edits the
  // string in place.
  return cartella + QStringLiteral("/setup") + QString(versione).remove(QLatin1Char('.')) + QStringLiteral(".exe");
}

namespace {
QString kb(qint64 byte) { return QLocale(QLocale::Italian, QLocale::Italy).toString(byte / 1024); }
}  // namespace

QString TestoDimensione(qint64 byte) { return QStringLiteral("Dimensione del file: ") + kb(byte) + QStringLiteral(" Kb."); }

QString TestoAvanzamento(qint64 ricevuti, qint64 totale, qint64 ms) {
  // Before the first byte nothing can be foretold: no division by zero.
  const qint64 resto = ricevuti > 0 ? qint64(double(ms) * double(totale) / double(ricevuti)) - ms : 0;
  // 10 Kb of 100 Kb in 1000 ms foretell 10000 ms in all, so 9000 remain: "00:00:09". The bounds
  // keep the value within one day, since QTime wraps past midnight and a long wait would show as a
  // short one; a negative rest becomes zero.
  const QTime t = QTime(0, 0).addMSecs(int(qBound<qint64>(0, resto, qint64(86399999))));
  return QStringLiteral("Download in corso (") + kb(ricevuti) + QStringLiteral(" Kb. di ") + kb(totale) + QStringLiteral(" Kb.) - ") +
         t.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" al termine");
}

bool ControlloDovuto(const QDate& ultimo, int frequenza, const QDate& oggi) {
  // With a frequency of 7 the check is due from the seventh day after the last one. An invalid
  // last date means not due.
  return frequenza > 0 && ultimo.isValid() && ultimo.daysTo(oggi) >= frequenza;
}

ControlloAggiornamento ControllaAggiornamento(const QString& servizio, const QString& versioneCorrente) {
  ControlloAggiornamento c;
  net::RichiestaHttp richiesta;
  richiesta.url = IndirizzoRichiestaAggiornamento(servizio);
  richiesta.intestazioni = {{"Accept", "text/html, */*"}};
  const net::RispostaHttp r = net::HttpGet(richiesta);
  // The outcome still has its initial value, NessunaConnessione, so a reply with any code other
  // than 200 is reported like a missing connection.
  if (!r.ok() || r.codiceRisposta != 200) {
    c.dettaglio = r.errore + (r.dettaglio.isEmpty() ? QString() : QStringLiteral(" (") + r.dettaglio + QLatin1Char(')'));
    return c;
  }
  c.risposta = LeggiRispostaAggiornamento(r.corpo);
  // A reply without a link counts as up to date, the same as a version that is not newer.
  if (!c.risposta.valida || !VersionePiuRecente(c.risposta.versione, versioneCorrente)) {
    c.esito = EsitoControllo::Aggiornato;
    return c;
  }
  c.esito = EsitoControllo::Disponibile;
  net::RichiestaHttp testa;
  testa.url = c.risposta.link;
  const net::RispostaHttp h = net::HttpHead(testa);
  // The size is only informative: when the HEAD request fails it stays -1 and the update is still
  // offered.
  if (h.ok()) c.dimensione = h.lunghezzaContenuto;
  return c;
}

bool ScaricaAggiornamento(const QString& link, const QString& file, const ProgressoDownload& progresso, bool* annullato,
                          QString* errore) {
  *annullato = false;
  net::RichiestaHttp richiesta;
  richiesta.url = link;
  const net::RispostaHttp r = net::HttpGet(
      richiesta,
      [&](qint64 fatto, qint64 totale) {
        if (progresso && !progresso(fatto, totale)) {
          *annullato = true;
          return false;
        }
        return true;
      },
      file);
  if (r.ok()) return true;
  QFile::remove(file);  // nothing half-downloaded stays behind
  // A cancel can also be reported by the network library itself, so the flag is set from its
  // outcome too. The flag pointer must not be null; the error pointer may be.
  if (r.esito == net::EsitoRete::Annullato) *annullato = true;
  if (errore) *errore = r.errore;
  return false;
}

namespace {
struct ContestoGpg {
  gpgme_ctx_t ctx = nullptr;
  ~ContestoGpg() {
    if (ctx) gpgme_release(ctx);
  }
};
struct DatiGpg {
  gpgme_data_t d = nullptr;
  ~DatiGpg() {
    if (d) gpgme_data_release(d);
  }
};
bool leggiFile(const QString& percorso, QByteArray* out) {
  QFile f(percorso);
  if (!f.open(QIODevice::ReadOnly)) return false;
  *out = f.readAll();
  return true;
}
}  // namespace

bool VerificaFirmaSetup(const QString& file, const QString& firma, const QString& chiavePubblica, QString* errore) {
  // Every refusal goes through here, so no failing path can leave the setup on disk. The signature
  // file is left to the caller.
  const auto rifiuta = [&](const QString& motivo) {
    QFile::remove(file);
    if (errore) *errore = motivo;
    return false;
  };
  QByteArray dati, sig, chiave;
  if (!leggiFile(file, &dati)) return rifiuta(QStringLiteral("Il file scaricato non è leggibile."));
  if (!leggiFile(firma, &sig)) return rifiuta(QStringLiteral("La firma del file scaricato manca."));
  if (chiavePubblica.isEmpty() || !leggiFile(chiavePubblica, &chiave))
    return rifiuta(QStringLiteral("La chiave pubblica degli aggiornamenti non è configurata."));
  // A keyring of its own: only the installation's key can vouch for the file.
  QTemporaryDir casa;
  if (!casa.isValid()) return rifiuta(QStringLiteral("Cartella temporanea non disponibile."));
  // gpgme requires this call before its other functions, as it initialises the library.
  gpgme_check_version(nullptr);
  ContestoGpg c;
  if (gpgme_new(&c.ctx) != 0 ||
      gpgme_ctx_set_engine_info(c.ctx, GPGME_PROTOCOL_OpenPGP, nullptr, QFile::encodeName(casa.path()).constData()) != 0)
    return rifiuta(QStringLiteral("Verifica della firma non disponibile."));
  // The last argument 0 below tells gpgme not to copy the buffers, so the byte arrays must outlive
  // these handles; being declared earlier, they are destroyed later.
  DatiGpg k, s, d;
  if (gpgme_data_new_from_mem(&k.d, chiave.constData(), size_t(chiave.size()), 0) != 0 || gpgme_op_import(c.ctx, k.d) != 0)
    return rifiuta(QStringLiteral("La chiave pubblica degli aggiornamenti non è valida."));
  gpgme_import_result_t importate = gpgme_op_import_result(c.ctx);
  if (!importate || importate->considered == 0 || !importate->imports)
    return rifiuta(QStringLiteral("La chiave pubblica degli aggiornamenti non è valida."));
  QByteArrayList impronte;
  for (gpgme_import_status_t i = importate->imports; i; i = i->next)
    if (i->fpr) impronte.append(QByteArray(i->fpr));
  if (gpgme_data_new_from_mem(&s.d, sig.constData(), size_t(sig.size()), 0) != 0 ||
      gpgme_data_new_from_mem(&d.d, dati.constData(), size_t(dati.size()), 0) != 0 || gpgme_op_verify(c.ctx, s.d, d.d, nullptr) != 0)
    return rifiuta(QStringLiteral("La firma del file scaricato non è valida."));
  gpgme_verify_result_t esito = gpgme_op_verify_result(c.ctx);
  bool buona = false;
  for (gpgme_signature_t g = esito ? esito->signatures : nullptr; g; g = g->next) {
    // A signature counts only when its own status is clean; a file may carry several, and one good
    // signature by an imported key is enough.
    if (gpgme_err_code(g->status) != GPG_ERR_NO_ERROR || !g->fpr) continue;
    for (const QByteArray& f : std::as_const(impronte))
      if (f.endsWith(QByteArray(g->fpr)) || QByteArray(g->fpr).endsWith(f)) buona = true;
  }
  if (!buona) return rifiuta(QStringLiteral("La firma del file scaricato non è valida."));
  return true;
}

}  // namespace archive
