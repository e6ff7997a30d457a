#include "practices/routines/CartellePratica.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/Messaggi.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

namespace practices {

QString NormalizzaCartella(const QString& cartella) {
  QString c = cartella.trimmed();
  if (c.isEmpty()) return c;
  c.replace(QLatin1Char('\\'), QLatin1Char('/'));
  c = QDir::cleanPath(c);
  if (!c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
  return c;
}

bool DentroCartella(const QString& cartella, const QString& base) {
  const QString b = NormalizzaCartella(base);
  if (b.isEmpty() || b == QLatin1String("/")) return false;
  return NormalizzaCartella(cartella).startsWith(b);  // both end with "/": whole components
}

QString NomeFileValido(const QString& nome) {
  QString n = nome;
  for (const QChar c : QStringLiteral("\\/:*?\"<>|")) n.replace(c, QLatin1Char('-'));
  return n;
}

qint64 CartelleDocumentoPratica(db::Session& s, qint64 pratica, const QString& file, const QString& base,
                                const QString& radice, QString* errore) {
  const QString d = NormalizzaCartella(QFileInfo(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'))).path());
  const QString r = NormalizzaCartella(radice);
  if (d.compare(r, Qt::CaseInsensitive) == 0) return 0;
  QString relativo, inizio;
  if (!r.isEmpty() && d.startsWith(r)) {
    relativo = d.mid(r.size());
    inizio = r;
  } else if (!base.isEmpty()) {
    const QStringList parti = NormalizzaCartella(base).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList dParti = d.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    relativo = QStringList(dParti.mid(parti.size() - 1)).join(QLatin1Char('/'));
    inizio = NormalizzaCartella(QFileInfo(NormalizzaCartella(base).chopped(1)).path());
  }
  const QStringList componenti = relativo.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (componenti.isEmpty()) return 0;
  db::Transaction cartelle(s, QStringLiteral("Cartelle dei documenti"));
  qint64 padre = 0;
  QString percorso = inizio;
  for (const QString& c : componenti) {
    qint64 k = db::scalar(s, QStringLiteral("SELECT IDUNICO FROM DOCUMENTI WHERE IDPRATICA = ? AND PADRE = ? AND NOMECOMPOSTO = ?"),
                          {pratica, padre, c})
                   .toLongLong();
    if (!k) {
      db::Query q(&s);
      q.setSql(QStringLiteral("INSERT INTO DOCUMENTI (IDPRATICA, PADRE, TIPO, PATHCOMPOSTO, NOMECOMPOSTO, ORDINE) "
                              "VALUES (?, ?, 0, ?, ?, 0) RETURNING IDUNICO"));
      for (const QVariant& v : QVariantList{pratica, padre, percorso, c}) q.addBind(v);
      if (!q.exec(errore) || (k = q.lastInsertId().toLongLong()) <= 0 ||
          !s.execute(QStringLiteral("UPDATE DOCUMENTI SET ORDINE = -IDUNICO WHERE IDUNICO = ?"), {k}, errore))
        return -1;
    }
    percorso += c + QLatin1Char('/');
    padre = k;
  }
  return cartelle.commit(errore) ? padre : -1;
}

bool RinominaCartellaPratica(db::Session& s, qint64 pratica, const QString& cartella, const QString& vecchioNumero,
                             const QString& nuovoNumero, QString* nuova, QString* errore) {
  const QString vecchia = NormalizzaCartella(cartella);
  if (vecchia.isEmpty() || !QDir(vecchia).exists()) return false;
  const QString vecchioNome = NomeFileValido(vecchioNumero), nuovoNome = NomeFileValido(nuovoNumero);
  const QString padre = NormalizzaCartella(QFileInfo(vecchia.chopped(1)).path());
  QString ultima = QFileInfo(vecchia.chopped(1)).fileName();
  if (vecchioNome.isEmpty() || !ultima.contains(vecchioNome)) return false;
  ultima.replace(vecchioNome, nuovoNome);
  const QString destinazione = padre + ultima + QLatin1Char('/');
  if (destinazione == vecchia) return false;
  int voci = 0;
  for (QDirIterator i(vecchia, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
       i.hasNext() && voci < 3; i.next())
    ++voci;
  if (voci >= 3 &&
      !shared::ChiediConfermaOK(QStringLiteral("Verrà rinominata la cartella di salvataggio dei documenti della pratica. Continuare?")))
    return false;
  if (QFileInfo::exists(destinazione) || !QDir().rename(vecchia.chopped(1), destinazione.chopped(1))) {
    if (errore) *errore = QStringLiteral("Impossibile rinominare la cartella %1 in %2.").arg(vecchia, destinazione);
    return false;
  }
  // The register follows: every row whose folder is the old one or lies below it.
  db::Transaction righe(s, QStringLiteral("Cartella dei documenti della pratica"));
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT IDUNICO, PATHCOMPOSTO FROM DOCUMENTI WHERE IDPRATICA = ?"));
  q.addBind(pratica);
  QList<std::pair<qint64, QString>> aggiorna;
  for (q.open(errore); q.isActive() && !q.eof(); q.next()) {
    const QString p = NormalizzaCartella(q.value(1).toString());
    if (DentroCartella(p, vecchia)) aggiorna.append({q.value(0).toLongLong(), destinazione + p.mid(vecchia.size())});
  }
  q.close();
  for (const auto& [k, p] : aggiorna)
    if (!s.execute(QStringLiteral("UPDATE DOCUMENTI SET PATHCOMPOSTO = ? WHERE IDUNICO = ?"), {p, k}, errore)) {
      QDir().rename(destinazione.chopped(1), vecchia.chopped(1));
      return false;
    }
  if (!s.execute(QStringLiteral("UPDATE PRATICHE SET PATHDOCUMENTI = ? WHERE IDUNICO = ?"), {destinazione, pratica}, errore) ||
      !righe.commit(errore)) {
    QDir().rename(destinazione.chopped(1), vecchia.chopped(1));
    return false;
  }
  if (nuova) *nuova = destinazione;
  return true;
}

}  // namespace practices
