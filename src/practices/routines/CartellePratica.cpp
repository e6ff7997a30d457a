/*
 * Keeps the DOCUMENTI rows of a practice in step with the folders and files on disk. Adding one
 * file, linking chosen paths and scanning the practice folder all end in the same insert, which
 * first finds or creates the chain of folder rows above the file. A row with TIPO above 0 is a
 * file, otherwise a folder; PATHCOMPOSTO is the folder that holds the entry, NOMECOMPOSTO its own
 * name, and PADRE the parent row, 0 at the top. Path comparisons rely on one normal form, so paths
 * pass through NormalizzaCartella before they are stored or compared.
 */
#include "practices/routines/CartellePratica.h"

#include "platform/db/Query.h"
#include "practices/routines/ArchivioPratica.h"
#include "platform/db/Session.h"
#include "shared/dati/Date.h"
#include "shared/dati/Messaggi.h"

#include <QDateTime>
#include <QFile>
#include <QHash>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

namespace practices {

// The normal form has forward slashes, no "." or ".." steps and one closing slash:
// "C:\Lavori\..\Pratiche" becomes "C:/Pratiche/". Blank input stays empty, which callers test as
// "no folder". Letter case is kept.
QString NormalizzaCartella(const QString& cartella) {
  QString c = cartella.trimmed();
  if (c.isEmpty()) return c;
  c.replace(QLatin1Char('\\'), QLatin1Char('/'));
  c = QDir::cleanPath(c);
  if (!c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
  return c;
}

// A folder counts as inside itself, so callers that must spare the base need a further test. An
// empty base or "/" contains nothing here; otherwise every path would match. The closing slash
// keeps "/p/123/" out of "/p/12/".
bool DentroCartella(const QString& cartella, const QString& base) {
  const QString b = NormalizzaCartella(base);
  if (b.isEmpty() || b == QLatin1String("/")) return false;
  return NormalizzaCartella(cartella).startsWith(b);  // both end with "/": whole components
}

// Each forbidden character becomes a hyphen, so the archive number "0012/2024" gives the folder
// name "0012-2024" instead of two nested folders.
QString NomeFileValido(const QString& nome) {
  QString n = nome;
  for (const QChar c : QStringLiteral("\\/:*?\"<>|")) n.replace(c, QLatin1Char('-'));
  return n;
}

// Returns the row of the folder holding `file`, creating the missing ones from the top down. 0
// means the file belongs at the top level and -1 means failure, so callers must test for a
// negative value, not for zero.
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
    // A linked folder becomes a top-level row itself, hence the size less one. With base
    // "/x/foto/" and file "/x/foto/a/1.jpg", the relative path is "foto/a" and the starting path
    // is "/x/". A file outside the practice folder with no base leaves the path empty and goes to
    // the top.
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
      // Folders get their negated key as order and files their positive key, so an ascending sort
      // puts folders before files. The key is known only after the insert, hence the second
      // statement.
      if (!q.exec(errore) || (k = q.lastInsertId().toLongLong()) <= 0 ||
          !s.execute(QStringLiteral("UPDATE DOCUMENTI SET ORDINE = -IDUNICO WHERE IDUNICO = ?"), {k}, errore))
        return -1;
    }
    // Extended only after the insert, because a folder row stores the path of its parent, not its
    // own.
    percorso += c + QLatin1Char('/');
    padre = k;
  }
  return cartelle.commit(errore) ? padre : -1;
}

// False with `errore` untouched means there was nothing to rename or the user declined; a failed
// rename on disk writes a message there. With "0012/2024" changed to "0013/2024", "/p/0012-2024
// villa/" becomes "/p/0013-2024 villa/", so the rest of the name survives.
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
  // Counting stops at three entries, subfolders included, since only the threshold matters and a
  // large tree need not be walked. A folder with fewer is renamed without asking.
  int voci = 0;
  for (QDirIterator i(vecchia, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
       i.hasNext() && voci < 3; i.next())
    ++voci;
  if (voci >= 3 &&
      !shared::ChiediConfermaOK(QStringLiteral("Verrà rinominata la cartella di salvataggio dei documenti della pratica. Continuare?")))
    return false;
  // The disk changes before the rows do. From here on, each failing update or commit must rename
  // the folder back, so that it matches the paths the rows still hold.
  if (QFileInfo::exists(destinazione) || !QDir().rename(vecchia.chopped(1), destinazione.chopped(1))) {
    if (errore) *errore = QStringLiteral("Impossibile rinominare la cartella %1 in %2.").arg(vecchia, destinazione);
    return false;
  }
  // The register follows: every row whose folder is the old one or lies below it.
  db::Transaction righe(s, QStringLiteral("Cartella dei documenti della pratica"));
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT IDUNICO, PATHCOMPOSTO FROM DOCUMENTI WHERE IDPRATICA = ?"));
  q.addBind(pratica);
  // The new paths are gathered first and written once the query is closed, so no row changes while
  // it is being read. With "/p/12/" renamed to "/p/13/", a stored "/p/12/foto/" becomes
  // "/p/13/foto/".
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


namespace practices {

namespace {
QString barre(QString p) { return p.replace(QLatin1Char('\\'), QLatin1Char('/')); }
}  // namespace

namespace {
// Appends the row of a file not yet registered, dated `data` (none: left empty).
qint64 registraDocumento(db::Session& s, qint64 pratica, const QFileInfo& fi, const QString& base, const QString& radice,
                         const QDate& data, QString* errore) {
  // Opened before the folder rows are made, and left uncommitted on every failing return. Failure
  // is 0 here, not the -1 of the folder routine, because a valid key is above 0.
  db::Transaction aggiunta(s, QStringLiteral("Documento della pratica"));
  const qint64 padre = CartelleDocumentoPratica(s, pratica, fi.filePath(), base, radice, errore);
  if (padre < 0) return 0;
  db::Query q(&s);
  q.setSql(QStringLiteral("INSERT INTO DOCUMENTI (IDPRATICA, PADRE, PATHCOMPOSTO, NOMECOMPOSTO, DATA, TIPO, ORDINE) "
                          "VALUES (?, ?, ?, ?, ?, ?, 0) RETURNING IDUNICO"));
  // An invalid date is bound as a null of date type. Only the last suffix picks the picture:
  // "a.tar.gz" is looked up as ".GZ", and a name without a suffix as ".", which gives 1.
  for (const QVariant& v : QVariantList{pratica, padre, NormalizzaCartella(fi.path()), fi.fileName(),
                                        data.isValid() ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate)),
                                        IndiceIconaDocumento(QLatin1Char('.') + fi.suffix().toUpper())})
    q.addBind(v);
  qint64 k = 0;
  if (!q.exec(errore) || (k = q.lastInsertId().toLongLong()) <= 0 ||
      !s.execute(QStringLiteral("UPDATE DOCUMENTI SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {k}, errore) ||
      !aggiunta.commit(errore))
    return 0;
  return k;
}
}  // namespace

// A file already registered under the same folder and name returns its existing row unchanged, so
// repeated calls add nothing. A new row carries today's date, whereas the folder scan uses the
// file's modification date.
qint64 AggiungiDocumentoPratica(db::Session& s, qint64 pratica, const QString& file, const QString& base,
                                const QString& cartellaPratica, QString* errore) {
  const QFileInfo fi(barre(file));
  if (const qint64 k = db::scalar(s,
                                  QStringLiteral("SELECT IDUNICO FROM DOCUMENTI WHERE IDPRATICA = ? AND NOMECOMPOSTO = ? AND "
                                                 "PATHCOMPOSTO = ?"),
                                  {pratica, fi.fileName(), NormalizzaCartella(fi.path())})
                           .toLongLong())
    return k;
  return registraDocumento(s, pratica, fi, base, cartellaPratica, shared::Oggi(), errore);
}

int CollegaDocumentiPratica(db::Session& s, qint64 pratica, const QStringList& percorsi, const QString& cartellaPratica,
                            QString* errore) {
  int aggiunti = 0;
  for (const QString& p : percorsi) {
    const QFileInfo fi(barre(p));
    // Tested before isDir and isFile, which look through a link to its target. Paths that are
    // neither folder nor file are passed over without error.
    if (fi.isSymLink()) continue;
    if (fi.isDir()) {
      // The chosen folder is passed on as the base, so its own name heads the tree of its files.
      const QString base = NormalizzaCartella(fi.filePath());
      for (QDirIterator i(base, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories); i.hasNext();) {
        const QString f = i.next();
        if (QFileInfo(f).isSymLink()) continue;
        if (!AggiungiDocumentoPratica(s, pratica, f, base, cartellaPratica, errore)) return -1;
        // Files that already had a row are counted too.
        ++aggiunti;
      }
    } else if (fi.isFile()) {
      if (!AggiungiDocumentoPratica(s, pratica, fi.filePath(), {}, cartellaPratica, errore)) return -1;
      ++aggiunti;
    }
  }
  return aggiunti;
}

// Registers files found in the practice folder that have no row yet; rows whose file is gone are
// left alone. With `completa` it also corrects the parent of known files and revisits linked
// folders. The result counts new files of the practice folder only, or is -1 on failure.
int SincronizzaDocumentiPratica(db::Session& s, qint64 pratica, const QString& cartellaPratica, bool completa,
                                QString* errore) {
  const QString stored = barre(cartellaPratica.trimmed());
  // The stored path must end with a slash; without one nothing is scanned. This is checked before
  // normalizing, which would add the slash.
  if (stored.isEmpty() || !stored.endsWith(QLatin1Char('/'))) return 0;
  const QString radice = NormalizzaCartella(stored);
  // What is registered, by folder and name without regard to case.
  QHash<QString, std::pair<qint64, qint64>> registrati;  // key -> (row, parent)
  QList<std::pair<QString, QString>> cartelleCollegate;
  {
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT IDUNICO, PADRE, PATHCOMPOSTO, NOMECOMPOSTO, TIPO FROM DOCUMENTI WHERE IDPRATICA = ?"));
    q.addBind(pratica);
    for (q.open(errore); q.isActive() && !q.eof(); q.next()) {
      const QString cartella = NormalizzaCartella(q.value(2).toString());
      if (q.value(4).toInt() > 0)
        registrati.insert((cartella + q.value(3).toString()).toUpper(), {q.value(0).toLongLong(), q.value(1).toLongLong()});
      else if (q.value(1).toLongLong() == 0 && !DentroCartella(cartella, radice) && cartella != radice)
        cartelleCollegate.append({cartella, q.value(3).toString()});
    }
  }
  int aggiunti = 0;
  db::Transaction scansione(s, QStringLiteral("Documenti della cartella della pratica"));
  for (QDirIterator i(radice, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories); i.hasNext();) {
    const QString f = i.next();
    if (QFileInfo(f).isSymLink()) continue;
    const QFileInfo fi(f);
    const QString chiave = (NormalizzaCartella(fi.path()) + fi.fileName()).toUpper();
    if (registrati.contains(chiave)) {
      if (!completa) continue;
      const auto [riga, padre] = registrati.value(chiave);
      const qint64 giusto = CartelleDocumentoPratica(s, pratica, f, {}, radice, errore);
      if (giusto < 0) return -1;
      if (giusto != padre && !s.execute(QStringLiteral("UPDATE DOCUMENTI SET PADRE = ? WHERE IDUNICO = ?"), {giusto, riga}, errore))
        return -1;
      continue;
    }
    if (!registraDocumento(s, pratica, fi, {}, radice, fi.lastModified().date(), errore)) return -1;
    // Marks the key as known, so a later name in this scan that differs only in case gets no
    // second row.
    registrati.insert(chiave, {0, 0});
    ++aggiunti;
  }
  if (completa)
    for (const auto& [cartella, nome] : cartelleCollegate)
      if (QFileInfo(cartella + nome).isDir()) {
        const int n = CollegaDocumentiPratica(s, pratica, {cartella + nome}, radice, errore);
        if (n < 0) return -1;
      }
  return scansione.commit(errore) ? aggiunti : -1;
}

// Folder names are shown whole, and files lose their last suffix: "a.tar.gz" shows as "a.tar". A
// name such as ".profile" has nothing before its suffix and is kept entire. The arrow marks a file
// held outside the practice folder.
QString TestoNomeDocumento(const QString& nome, const QString& cartella, bool cartellaRiga, const QString& cartellaPratica) {
  if (cartellaRiga) return nome;
  const QFileInfo fi(nome);
  const QString senza = fi.completeBaseName().isEmpty() ? nome : nome.left(nome.size() - fi.suffix().size() - (fi.suffix().isEmpty() ? 0 : 1));
  return DentroCartella(cartella, cartellaPratica) ? senza : QStringLiteral("→ ") + senza;
}

// The list is both result and work queue: each row's children are appended and visited in turn, so
// parents precede their children and `riga` comes first. The index loop is needed because the list
// grows meanwhile, and the duplicate test ends the walk even if parents form a loop.
QList<qint64> DiscendentiDocumento(db::Session& s, qint64 pratica, qint64 riga) {
  QList<qint64> l{riga};
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT IDUNICO FROM DOCUMENTI WHERE IDPRATICA = ? AND PADRE = ?"));
  for (int i = 0; i < l.size(); ++i) {
    q.clearBinds();
    q.addBind(pratica);
    q.addBind(l.at(i));
    for (q.open(); q.isActive() && !q.eof(); q.next())
      if (const qint64 k = q.value(0).toLongLong(); !l.contains(k)) l << k;
    q.close();
  }
  return l;
}

bool EliminaDocumentiPratica(db::Session& s, qint64 pratica, qint64 riga, bool conFile, const QString& cartellaPratica,
                             QString* errore) {
  const QString radice = NormalizzaCartella(barre(cartellaPratica));
  struct Riga {
    qint64 k;
    QString cartella, nome;
    bool cartellaRiga;
  };
  // Paths and names are read before the deletion, because the disk step needs them once the rows
  // are gone.
  QList<Riga> righe;
  for (qint64 k : DiscendentiDocumento(s, pratica, riga)) {
    db::Query q(&s);
    q.setSql(QStringLiteral("SELECT PATHCOMPOSTO, NOMECOMPOSTO, TIPO FROM DOCUMENTI WHERE IDUNICO = ?"));
    q.addBind(k);
    if (q.open(errore) && !q.eof())
      righe.append({k, NormalizzaCartella(q.value(0).toString()), q.value(1).toString(), q.value(2).toInt() <= 0});
  }
  db::Transaction eliminazione(s, QStringLiteral("Eliminazione di documenti"));
  for (const Riga& r : righe)
    if (!s.execute(QStringLiteral("DELETE FROM DOCUMENTI WHERE IDUNICO = ?"), {r.k}, errore)) return false;
  // The disk is touched only after the commit, so a failed deletion of rows leaves every file in
  // place.
  if (!eliminazione.commit(errore)) return false;
  if (!conFile) return true;
  // Only what lies inside the practice folder leaves the disk; links are never followed.
  for (const Riga& r : righe) {
    if (!DentroCartella(r.cartella, radice) || r.nome.isEmpty()) continue;
    const QFileInfo fi(r.cartella + r.nome);
    if (r.cartellaRiga) {
      // The normalized path is checked again because the name is joined to it: a name of ".."
      // would lead out, and "." would mean the practice folder itself, which the last test spares.
      // Removal is recursive and takes unregistered files too; rows further down then find nothing
      // left to remove.
      if (fi.isDir() && !fi.isSymLink() && DentroCartella(fi.filePath(), radice) && NormalizzaCartella(fi.filePath()) != radice)
        QDir(fi.filePath()).removeRecursively();
    } else if (fi.exists() || fi.isSymLink()) {
      // For a link this removes the link and not its target. The separate link test above also
      // catches links whose target is gone, for which exists() is false.
      QFile::remove(fi.filePath());
    }
  }
  return true;
}

// Texts come first, one per title, the first model winning; PDF forms follow. PDFs sharing a title
// are told apart by file name: "a.pdf" and "b.pdf", both "Scheda", become "Scheda (a.pdf)" and
// "Scheda (b.pdf)". The same PDF under the same title is listed once, ignoring case.
QList<VoceComponi> VociComponiDocumenti(const QList<std::pair<QString, QString>>& righe) {
  QList<VoceComponi> testi, fincati;
  for (const auto& [modello, descrizione] : righe) {
    if (modello.trimmed().isEmpty()) continue;
    const bool pdf = modello.trimmed().toUpper().endsWith(QLatin1String(".PDF"));
    if (!pdf) {
      bool c = false;
      for (const VoceComponi& v : testi) c = c || v.titolo == descrizione;
      if (!c) testi.append({descrizione, modello, false});
      continue;
    }
    const QString file = QFileInfo(barre(modello)).fileName();
    int uguale = -1;
    bool stesso = false;
    for (int i = 0; i < fincati.size(); ++i) {
      const VoceComponi& v = fincati.at(i);
      const bool titolo = v.titolo == descrizione || v.titolo.startsWith(descrizione + QStringLiteral(" ("));
      if (titolo && v.modello.compare(modello, Qt::CaseInsensitive) == 0) stesso = true;
      if (titolo && v.titolo == descrizione) uguale = i;
    }
    if (stesso) continue;
    // Once the first entry has been renamed, no title equals the plain description, so a third PDF
    // is recognised by the "Scheda (" prefix instead.
    bool presente = uguale >= 0;
    for (const VoceComponi& v : fincati) presente = presente || v.titolo.startsWith(descrizione + QStringLiteral(" ("));
    if (uguale >= 0)
      fincati[uguale].titolo = descrizione + QStringLiteral(" (") + QFileInfo(barre(fincati.at(uguale).modello)).fileName() + QLatin1Char(')');
    fincati.append({presente ? descrizione + QStringLiteral(" (") + file + QLatin1Char(')') : descrizione, modello, true});
  }
  return testi + fincati;
}

}  // namespace practices
