/*
 * Unpacks a practice-type package into a temporary folder, checks its SQLite file and copies one
 * practice type into the archive. The package is read through a session of its own, while
 * everything written goes to the archive's session inside one transaction. Keys are never carried
 * over: each copied row gets a new one, and references between rows are rebuilt from the new keys
 * as the copy proceeds. Steps, categories and variables the archive already has are recognised by
 * description or name. The two outer functions turn the outcome into message boxes or into an
 * error text.
 */
#include "archive/ImportaTipologiaPratica.h"

#include "archive/CursoreAttesa.h"
#include "archive/PassiComuni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/zip/Zip.h"
#include "shared/dati/FileEsterni.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QUuid>
#include <QtEndian>

namespace archive {

using namespace passi;

namespace {

// One row of any of the package's tables, held by column name because a package's columns need not
// match the archive's. Reading a column the row lacks gives an invalid QVariant, which converts to
// 0 or to an empty string.
struct Riga {
  QHash<QString, QVariant> campi;  // by SQL name
  QVariant operator[](const char* c) const { return campi.value(QLatin1String(c)); }
};

// The table name and the condition become part of the SQL text, so callers pass literals there and
// give values through `p`, which is bound. Rows are appended to `out`, which is not cleared first.
bool leggiRighe(db::Session& s, const QString& tabella, const QString& condizione, const QVariantList& p, QVector<Riga>* out,
                QString* e) {
  db::Query q(&s);
  // VARIABILI is sorted by key alone; the other two tables by parent, then by place among
  // brothers, so that taking the first row gives the same answer on each run.
  q.setSql(QStringLiteral("SELECT * FROM ") + tabella + (condizione.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condizione) +
           (tabella == QLatin1String("VARIABILI") ? QStringLiteral(" ORDER BY IDUNICO") : QStringLiteral(" ORDER BY PADRE, ORDINE, IDUNICO")));
  for (const QVariant& v : p) q.addBind(v);
  if (!q.open(e)) return false;
  const QStringList nomi = q.fieldNames();
  for (; !q.eof(); q.next()) {
    Riga r;
    for (int i = 0; i < nomi.size(); ++i) r.campi.insert(db::nomeSql(nomi.at(i)), q.value(i));
    out->append(r);
  }
  return true;
}

// A package row copied into the archive's table: every field both have, but the key
// and the fields given apart.
bool copiaRiga(db::Session& dati, const QString& tabella, const Riga& r, const QHash<QString, QVariant>& imposta, qint64* chiave,
               QString* e) {
  // The archive's own definition drives the loop, so a package column unknown to the archive is
  // dropped and no column name from the package reaches the SQL.
  db::TableDef def;
  if (!dati.describeTable(tabella, &def, e)) return false;
  QStringList campi;
  QVariantList valori;
  for (const db::FieldDef& f : def.fields) {
    const QString n = db::nomeSql(f.name);
    // The key is left to the insert, which hands the new one back through `chiave`.
    if (n == QLatin1String("IDUNICO")) continue;
    // A value given by the caller wins over the package's. With PADRE given as 340, a row holding
    // PADRE 12 is inserted with 340. A column found in neither place is left out of the insert.
    if (imposta.contains(n)) {
      campi.append(n);
      valori.append(imposta.value(n));
    } else if (r.campi.contains(n)) {
      campi.append(n);
      valori.append(r.campi.value(n));
    }
  }
  return inserisci(dati, tabella, campi, valori, e, chiave);
}

// The state shared by the parts of one import. The sessions are borrowed and must outlive it, and
// `e` must not be null, since the helpers write through it.
struct Lavoro {
  db::Session& dati;
  db::Session& pacchetto;
  QString cartellaLavoro, cartellaFile;
  QString* e;
  // Lets a second practice row that names the same package root reuse the tree already copied.
  QHash<qint64, qint64> alberiCopiati;  // root step in the package → new root in the archive

  // The model of a copied step, unless the archive already has one of that name.
  void copiaModello(const QString& modello) {
    // Packages may write the path with backslashes. The same cleaned relative path is used below
    // both the unpacked folder and the archive's file folder, and one that cleans to nothing is
    // skipped.
    const QString relativo = compressione::NomePulitoVoce(QString(modello).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (relativo.isEmpty()) return;
    const QString destinazione = cartellaFile + QLatin1Char('/') + relativo;
    const QString origine = cartellaLavoro + QLatin1Char('/') + relativo;
    // An existing model is kept, even when its content differs from the package's; a model the
    // package names but does not contain is passed over without an error.
    if (QFile::exists(destinazione) || !QFile::exists(origine)) return;
    // QFile::copy does not create folders, so the destination's folder has to exist first.
    QDir().mkpath(QFileInfo(destinazione).absolutePath());
    QFile::copy(origine, destinazione);
  }

  // The step tree of a package root, copied once; its new root.
  bool copiaAlbero(qint64 radice, qint64* nuova) {
    if (alberiCopiati.contains(radice)) {
      *nuova = alberiCopiati.value(radice);
      return true;
    }
    // The loop below needs the root and each parent listed before their children, because a
    // child's new PADRE is looked up among the rows already copied.
    QVector<qint64> chiavi;
    if (!discendenti(pacchetto, QStringLiteral("TIPOLOGIEADEMPIMENTI"), radice, &chiavi, e)) return false;
    QHash<qint64, qint64> mappa;
    for (const qint64 k : std::as_const(chiavi)) {
      QVector<Riga> r;
      if (!leggiRighe(pacchetto, QStringLiteral("TIPOLOGIEADEMPIMENTI"), QStringLiteral("IDUNICO = ?"), {k}, &r, e)) return false;
      if (r.isEmpty()) continue;
      const qint64 padre = r.first()["PADRE"].toLongLong();
      QHash<QString, QVariant> imposta;
      // The root goes in with PADRE 0. For a child the package's parent key is translated: if step
      // 12 was inserted as 340, a step with PADRE 12 gets 340.
      imposta.insert(QStringLiteral("PADRE"), k == radice ? 0 : mappa.value(padre, padre));
      qint64 id = 0;
      if (!copiaRiga(dati, QStringLiteral("TIPOLOGIEADEMPIMENTI"), r.first(), imposta, &id, e)) return false;
      // Recorded as soon as the row exists, for the children that follow.
      mappa.insert(k, id);
      // The new root sorts after its brothers.
      if (k == radice &&
          !esegui(dati, QStringLiteral("UPDATE TIPOLOGIEADEMPIMENTI SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {id}, e))
        return false;
      const QString modello = r.first()["MODELLODSP"].toString();
      if (!modello.isEmpty()) copiaModello(modello);
    }
    *nuova = mappa.value(radice);
    alberiCopiati.insert(radice, *nuova);
    return true;
  }

  // The archive's step template a package step names: an archive root of the same
  // description, else a copy of the package's tree. 0: none.
  bool adempimento(qint64 passo, qint64* nuovo) {
    *nuovo = 0;
    QVector<Riga> r;
    if (!leggiRighe(pacchetto, QStringLiteral("TIPOLOGIEADEMPIMENTI"), QStringLiteral("IDUNICO = ?"), {passo}, &r, e)) return false;
    // A practice row may name a step the package does not hold; that is no error and leaves
    // `nuovo` at 0.
    if (r.isEmpty()) return true;
    Righe esistente;
    // Sorting by PADRE brings a root, whose PADRE is 0, ahead of nested steps with the same
    // description, so the first row alone tells whether there is a root.
    if (!leggi(dati, QStringLiteral("SELECT IDUNICO, PADRE FROM TIPOLOGIEADEMPIMENTI WHERE DESCRIZIONE = ? ORDER BY PADRE, ORDINE, IDUNICO"),
               {r.first()["DESCRIZIONE"]}, &esistente, e))
      return false;
    if (!esistente.isEmpty()) {
      if (esistente.first().at(1).toLongLong() == 0) *nuovo = esistente.first().at(0).toLongLong();
      return true;
    }
    return copiaAlbero(passo, nuovo);
  }

  bool variabili() {
    Righe righe;
    // Rows with CATEGORIA 0 are the categories themselves; they are copied only when a variable
    // needs them.
    if (!leggi(pacchetto, QStringLiteral("SELECT IDUNICO FROM VARIABILI WHERE CATEGORIA > 0 ORDER BY IDUNICO"), {}, &righe, e))
      return false;
    for (const QVariantList& k : std::as_const(righe)) {
      QVector<Riga> v;
      if (!leggiVariabile(k.at(0), &v)) return false;
      if (v.isEmpty()) continue;
      bool esiste = false;
      if (!esisteVariabile(dati, v.first()["NOME"].toString(), &esiste, e)) return false;
      // A variable whose name is already in the archive keeps the archive's definition.
      if (esiste) continue;
      QVector<Riga> categoria;
      if (!leggiVariabile(v.first()["CATEGORIA"], &categoria)) return false;
      if (categoria.isEmpty()) continue;  // a variable without its category is not imported
      QVariant idCategoria;
      bool trovata = false;
      // The category is matched by name, since its key in the package means nothing in the
      // archive. One created for an earlier variable is found here by the next, as both go through
      // the same session.
      if (!valore(dati, QStringLiteral("SELECT IDUNICO FROM VARIABILI WHERE CATEGORIA = 0 AND NOME = ? ORDER BY IDUNICO"),
                  {categoria.first()["NOME"]}, &idCategoria, e, &trovata))
        return false;
      if (!trovata) {
        qint64 id = 0;
        if (!copiaRiga(dati, QStringLiteral("VARIABILI"), categoria.first(), {{QStringLiteral("CATEGORIA"), 0}}, &id, e)) return false;
        idCategoria = id;
      }
      qint64 id = 0;
      if (!copiaRiga(dati, QStringLiteral("VARIABILI"), v.first(), {{QStringLiteral("CATEGORIA"), idCategoria}}, &id, e)) return false;
    }
    return true;
  }

  bool leggiVariabile(const QVariant& id, QVector<Riga>* out) {
    return leggiRighe(pacchetto, QStringLiteral("VARIABILI"), QStringLiteral("IDUNICO = ?"), {id}, out, e);
  }
};

// A fresh random name for each import, so that two package sessions do not share one.
QString nomeSessione() { return QStringLiteral("Pacchetto_") + QUuid::createUuid().toString(QUuid::Id128); }

// The package's tables file is an SQLite database: its header is checked before the
// engine opens it (the signature, a page size the format allows, a file made of whole
// pages, as many as the header counts), so a damaged or foreign file is refused
// before anything reads it.
bool fileTabelleSano(const QString& tabelle, QString* e) {
  QFile f(tabelle);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // The SQLite header takes the first 100 bytes, and its numbers are big-endian whatever the
  // machine.
  const QByteArray h = f.read(100);
  const qint64 dimensione = f.size();
  const auto rifiuta = [&](const QString& motivo) {
    *e = shared::FileNonValido(tabelle, motivo);
    return false;
  };
  if (h.size() < 100 || !h.startsWith(QByteArray("SQLite format 3\0", 16))) return rifiuta(QStringLiteral("non è un database SQLite"));
  // The page size is a 16-bit field, too small for 65536, which the format stores as 1.
  qint64 pagina = qFromBigEndian<quint16>(h.constData() + 16);
  if (pagina == 1) pagina = 65536;
  // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
  // 992 and is refused.
  if (pagina < 512 || (pagina & (pagina - 1)) != 0 || dimensione % pagina != 0) return rifiuta(QStringLiteral("pagine non valide"));
  const quint32 cambi = qFromBigEndian<quint32>(h.constData() + 24), pagine = qFromBigEndian<quint32>(h.constData() + 28);
  const quint32 valido = qFromBigEndian<quint32>(h.constData() + 92);
  // The page count is believed only when the header's two counters agree, because a writer that
  // does not maintain it leaves them different. With 10 pages of 4096 bytes the file must measure
  // exactly 40960.
  if (pagine != 0 && valido == cambi && qint64(pagine) * pagina != dimensione) return rifiuta(QStringLiteral("il database è troncato"));
  return true;
}

// The three tables are tables (a view could make reading them do any amount of work)
// and the file passes the engine's own quick check.
bool tabellePacchettoSane(db::Session& pacchetto, const QString& tabelle, QString* e) {
  // Names are compared in upper case, so the case used by the package does not matter; a view of
  // the same name is not counted and leaves the total below 3.
  const QVariant vere = db::scalar(pacchetto, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                                             "UPPER(name) IN ('TIPOLOGIEPRATICHE', 'TIPOLOGIEADEMPIMENTI', 'VARIABILI')"));
  const QVariant controllo = db::scalar(pacchetto, QStringLiteral("PRAGMA quick_check"));
  if (vere.toInt() == 3 && controllo.toString() == QLatin1String("ok")) return true;
  *e = shared::FileNonValido(tabelle);
  return false;
}

}  // namespace

// Everything that can be refused is checked before the transaction opens: file, folder, ZIP,
// database, tables, category and type, and last whether the type is already there. Only then are
// rows copied, the type's tree first and the variables after it.
EsitoTipologia ImportaTipologiaPratica(db::Session& dati, const QString& file, const QString& cartellaFile, QString* errore) {
  QString scarto;
  // Later code writes to `*e` without testing it, so a caller who passes null gets a local string
  // instead.
  QString* e = errore ? errore : &scarto;
  if (!QFileInfo(file).isFile()) return EsitoTipologia::FileMancante;
  CursoreAttesa cursore;
  // QTemporaryDir does not create missing parent folders. It replaces the X's with a unique suffix
  // and removes the folder with its contents when `lavoro` goes out of scope.
  QDir().mkpath(shared::TempPath.isEmpty() ? QDir::tempPath() : shared::TempPath);
  QTemporaryDir lavoro((shared::TempPath.isEmpty() ? QDir::tempPath() : shared::TempPath) + QStringLiteral("/ITR-XXXXXX"));
  if (!lavoro.isValid()) return EsitoTipologia::CartellaNonCreata;
  if (!compressione::EstraiZip(file, lavoro.path(), e)) return EsitoTipologia::PacchettoNonValido;
  const QString tabelle = lavoro.path() + QLatin1Char('/') + QLatin1String(FileTabellePacchetto);
  if (!QFile::exists(tabelle) || !fileTabelleSano(tabelle, e)) return EsitoTipologia::PacchettoNonValido;

  EsitoTipologia esito = EsitoTipologia::Errore;
  {
    // Declared after `lavoro` and in an inner block, so the session is gone before the temporary
    // folder is removed; Windows does not delete a file that is still open.
    db::Session pacchetto(nomeSessione());
    if (!pacchetto.openFile(tabelle, e) || !tabellePacchettoSane(pacchetto, tabelle, e)) return EsitoTipologia::PacchettoNonValido;
    for (const char* t : {"TIPOLOGIEPRATICHE", "TIPOLOGIEADEMPIMENTI", "VARIABILI"})
      if (!pacchetto.tableExists(QLatin1String(t))) return EsitoTipologia::PacchettoNonValido;
    QVector<Riga> categorie, tipi;
    if (!leggiRighe(pacchetto, QStringLiteral("TIPOLOGIEPRATICHE"), QStringLiteral("PADRE = 0"), {}, &categorie, e))
      return EsitoTipologia::PacchettoNonValido;
    if (categorie.isEmpty()) return EsitoTipologia::PacchettoNonValido;
    // One package brings in one type: the first category and the first type under it. Further ones
    // are ignored.
    const Riga categoria = categorie.first();
    if (!leggiRighe(pacchetto, QStringLiteral("TIPOLOGIEPRATICHE"), QStringLiteral("PADRE = ?"), {categoria["IDUNICO"]}, &tipi, e))
      return EsitoTipologia::PacchettoNonValido;
    if (tipi.isEmpty()) return EsitoTipologia::PacchettoNonValido;
    const Riga tipo = tipi.first();

    QVariant n;
    if (!valore(dati, QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE = ?"), {tipo["DESCRIZIONE"]}, &n, e))
      return EsitoTipologia::Errore;
    // For this outcome `e` carries the type's description rather than an error, and the
    // interactive form puts it in its message.
    if (n.toLongLong() > 0) {
      *e = tipo["DESCRIZIONE"].toString();
      return EsitoTipologia::GiaPresente;
    }

    // From here on a return before the commit abandons all the rows written so far.
    db::Transaction tr(dati, QStringLiteral("importazione tipologia pratica"));
    if (!tr.ok()) return EsitoTipologia::Errore;
    Lavoro w{dati, pacchetto, lavoro.path(), cartellaFile, e, {}};
    QVector<qint64> albero;
    if (!discendenti(pacchetto, QStringLiteral("TIPOLOGIEPRATICHE"), tipo["IDUNICO"].toLongLong(), &albero, e))
      return EsitoTipologia::Errore;

    QVariant idCategoria;
    bool trovata = false;
    if (!valore(dati, QStringLiteral("SELECT IDUNICO FROM TIPOLOGIEPRATICHE WHERE DESCRIZIONE = ? ORDER BY PADRE, ORDINE, IDUNICO"),
                {categoria["DESCRIZIONE"]}, &idCategoria, e, &trovata))
      return EsitoTipologia::Errore;
    if (!trovata) {
      qint64 id = 0;
      if (!copiaRiga(dati, QStringLiteral("TIPOLOGIEPRATICHE"), categoria, {{QStringLiteral("PADRE"), 0}}, &id, e))
        return EsitoTipologia::Errore;
      idCategoria = id;
    }
    qint64 nuovoTipo = 0;
    // The list must start with the type itself: row 0 is attached to the category and gives
    // `nuovoTipo`, and the rows after it are attached directly to that new type.
    for (qsizetype i = 0; i < albero.size(); ++i) {
      QVector<Riga> r;
      if (!leggiRighe(pacchetto, QStringLiteral("TIPOLOGIEPRATICHE"), QStringLiteral("IDUNICO = ?"), {albero.at(i)}, &r, e))
        return EsitoTipologia::Errore;
      if (r.isEmpty()) continue;
      qint64 id = 0;
      if (!copiaRiga(dati, QStringLiteral("TIPOLOGIEPRATICHE"), r.first(),
                     {{QStringLiteral("PADRE"), i == 0 ? idCategoria : QVariant(nuovoTipo)}}, &id, e))
        return EsitoTipologia::Errore;
      if (i == 0) nuovoTipo = id;
      // This is still the package's key for the step; once the archive's step is known, the UPDATE
      // below puts the right key into the row just inserted.
      const qint64 passo = r.first()["IDADEMPIMENTO"].toLongLong();
      if (passo <= 0) continue;
      qint64 nuovo = 0;
      if (!w.adempimento(passo, &nuovo)) return EsitoTipologia::Errore;
      if (nuovo > 0 &&
          !esegui(dati, QStringLiteral("UPDATE TIPOLOGIEPRATICHE SET IDADEMPIMENTO = ? WHERE IDUNICO = ?"), {nuovo, id}, e))
        return EsitoTipologia::Errore;
    }
    if (!w.variabili() || !tr.commit(e)) return EsitoTipologia::Errore;
    esito = EsitoTipologia::Importata;
  }
  return esito;
}

bool ImportaTipologiaPratica(db::Session& dati, const QString& file, bool silenzioso) {
  QString errore;
  // The folder for the models depends on the mode: the configured server path, or the place of the
  // local database.
  const EsitoTipologia esito = ImportaTipologiaPratica(dati, file, shared::ModalitaServer ? shared::PercorsoDatabaseServer : dati.database(), &errore);
  switch (esito) {
    case EsitoTipologia::Importata:
      if (!silenzioso) shared::MostraMessaggio(QStringLiteral("Importazione tipologia pratica terminata con successo"));
      return true;
    case EsitoTipologia::GiaPresente:
      if (!silenzioso)
        shared::MostraMessaggio(QStringLiteral("La tipologia di pratica \"") + errore + QStringLiteral("\" è già presente in archivio"));
      return false;
    case EsitoTipologia::FileMancante:
    case EsitoTipologia::CartellaNonCreata:
      return false;
    case EsitoTipologia::PacchettoNonValido:
    case EsitoTipologia::Errore:
      if (!silenzioso)
        shared::MessaggioErrore(QStringLiteral("É stato riscontrato un errore durante l'importazione della tipologia pratica"), errore);
      return false;
  }
  return false;
}

bool ImportaTipologiaPraticaSilenziosa(db::Session& dati, const QString& file, QString* errore) {
  QString motivo;
  const EsitoTipologia esito = ImportaTipologiaPratica(dati, file, passi::cartellaFile(), &motivo);
  const QString nome = QFileInfo(file).fileName();
  QString testo;
  switch (esito) {
    // An upgrade step that runs again finds the type already there and goes on.
    case EsitoTipologia::Importata:
    case EsitoTipologia::GiaPresente:
      return true;
    // A shipped package that cannot be read leaves the archive without its practice
    // type: the upgrade stops and says which one.
    case EsitoTipologia::FileMancante:
      testo = QStringLiteral("Il pacchetto della tipologia di pratica ") + nome + QStringLiteral(" non è nella cartella di sistema (") +
              QFileInfo(file).absolutePath() + QLatin1Char(')');
      break;
    case EsitoTipologia::CartellaNonCreata:
      testo = QStringLiteral("Impossibile creare la cartella temporanea per il pacchetto ") + nome;
      break;
    case EsitoTipologia::PacchettoNonValido:
      testo = QStringLiteral("Il pacchetto della tipologia di pratica ") + nome + QStringLiteral(" non è valido");
      break;
    case EsitoTipologia::Errore:
      testo = QStringLiteral("Impossibile importare la tipologia di pratica del pacchetto ") + nome;
      break;
  }
  // The engine's reason is added after a colon when there is one, so the text names the package
  // even without it.
  if (!motivo.isEmpty()) testo += QStringLiteral(": ") + motivo;
  if (errore) *errore = testo;
  return false;
}

}  // namespace archive
