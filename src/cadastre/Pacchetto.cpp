/*
 * Moves whole memory tables to and from a ZIP of CSV entries. Saving builds every entry in memory
 * before it creates the archive, so a failing query leaves no half-made file. Loading works in two
 * phases: it first reads, checks and converts all entries into TabellaLetta records, then replaces
 * the tables' rows inside one transaction. Entry names and CSV headers link the two directions:
 * the name selects the table definition and the header selects the fields.
 */
#include "cadastre/Pacchetto.h"

#include "platform/db/Csv.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/zip/Zip.h"
#include "shared/dati/Date.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QVariant>

namespace cadastre {

namespace {
const QString kEstensioneTabella = QStringLiteral(".csv");
const QString kEstensioneMarcatore = QStringLiteral(".TXT");
const QString kNonValido = QStringLiteral("Il file %1 non è una pratica salvata da questo programma.");

// One table waiting to be written. Each row has one value per entry of `campi`, in the same order;
// `def` points into the caller's list of admitted tables.
struct TabellaLetta {
  const db::TableDef* def = nullptr;
  QList<QVariantList> righe;
  QStringList campi;  // the fields of the rows, as the package names them
};
}  // namespace

bool SalvaPacchetto(db::Session& sessione, const QString& file, const QList<db::TableDef>& tabelle, const QString& marcatore,
                    QString* errore) {
  QList<compressione::VoceDati> voci;
  for (const db::TableDef& t : tabelle) {
    QStringList nomi;
    for (const db::FieldDef& f : t.fields) nomi << f.name;
    QString testo = db::csvRecord(nomi);
    db::Query q(&sessione);
    q.setReadOnly(true);
    QStringList sql;
    for (const db::FieldDef& f : t.fields) sql << db::nomeSql(f.name);
    // Columns are named in the order of `t.fields`, because the loop below pairs value `i` with
    // field `i`.
    q.setSql(QStringLiteral("SELECT %1 FROM %2 ORDER BY IDUNICO").arg(sql.join(QStringLiteral(", ")), sessione.memoryTableSql(t.name)));
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) {
      QStringList campi;
      for (int i = 0; i < t.fields.size(); ++i) campi << db::csvField(t.fields[i], q.value(i));
      testo += db::csvRecord(campi);
    }
    voci.append({t.name + kEstensioneTabella, testo.toUtf8()});
  }
  if (!marcatore.isEmpty()) voci.append({marcatore + kEstensioneMarcatore, QByteArray()});
  return compressione::CreaZipDaDati(file, voci, errore);
}

bool CaricaPacchetto(db::Session& sessione, const QString& file, const QList<db::TableDef>& ammesse,
                     const QStringList& marcatori, QString* marcatore, QString* errore) {
  QList<compressione::VoceArchivio> voci;
  if (!compressione::ElencoZip(file, &voci, errore)) return false;
  QList<TabellaLetta> lette;
  QString trovato;
  for (const compressione::VoceArchivio& v : voci) {
    // Names are compared exactly, case included, with those SalvaPacchetto gives its entries.
    const db::TableDef* def = nullptr;
    for (const db::TableDef& t : ammesse)
      if (v.nome == t.name + kEstensioneTabella) def = &t;
    if (!def) {
      bool eMarcatore = false;
      for (const QString& m : marcatori) eMarcatore = eMarcatore || v.nome == m + kEstensioneMarcatore;
      // Refuses both an unknown entry and a second marker, so at most one marker is accepted.
      if (!eMarcatore || !trovato.isEmpty()) {
        if (errore) *errore = kNonValido.arg(QDir::toNativeSeparators(file));
        return false;
      }
      trovato = v.nome.chopped(kEstensioneMarcatore.size());
      continue;
    }
    QByteArray dati;
    if (!compressione::LeggiVoceZip(file, v.nome, &dati, errore)) return false;
    QList<QStringList> righe;
    QList<QList<bool>> quotati;
    QString motivo;
    // A table saved without rows still has its header, so an entry with no record at all is
    // refused.
    if (!db::parseCsv(QString::fromUtf8(dati), &righe, &quotati, &motivo) || righe.isEmpty()) {
      if (errore) *errore = kNonValido.arg(QDir::toNativeSeparators(file)) + QLatin1Char(' ') + motivo;
      return false;
    }
    TabellaLetta t;
    t.def = def;
    t.campi = righe.first();
    for (int r = 1; r < righe.size(); ++r) {
      // A single empty field is what a blank line looks like, so it is skipped before the width
      // check.
      if (righe[r].size() == 1 && righe[r].first().isEmpty()) continue;
      if (righe[r].size() != t.campi.size()) {
        if (errore) *errore = kNonValido.arg(QDir::toNativeSeparators(file));
        return false;
      }
      QVariantList valori;
      for (int c = 0; c < t.campi.size(); ++c) {
        // A column unknown to the definition is not an error: it leaves an invalid value in its
        // place, which keeps the row aligned with `campi`.
        const db::FieldDef* f = def->field(t.campi[c]);
        QVariant valore;
        QString perche;
        if (f && !db::csvValue(*f, righe[r][c], quotati[r][c], &valore, &perche)) {
          if (errore) *errore = kNonValido.arg(QDir::toNativeSeparators(file)) + QLatin1Char(' ') + perche;
          return false;
        }
        valori << valore;
      }
      t.righe << valori;
    }
    lette << t;
  }
  // When the caller names markers, one of them must be present; with an empty list, a marker entry
  // would already have been refused above.
  if (!marcatori.isEmpty() && trovato.isEmpty()) {
    if (errore) *errore = kNonValido.arg(QDir::toNativeSeparators(file));
    return false;
  }
  // Everything read: the tables change now, all in one go.
  if (!sessione.begin(errore)) return false;
  for (const TabellaLetta& t : lette) {
    QStringList nomi, segnaposto;
    // Positions of the known fields within a row. With columns A, X and B, where X is unknown, it
    // holds 0 and 2, so the bound values match the two placeholders.
    QList<int> colonne;
    for (int c = 0; c < t.campi.size(); ++c)
      if (t.def->field(t.campi[c])) {
        nomi << db::nomeSql(t.def->field(t.campi[c])->name);
        segnaposto << QStringLiteral("?");
        colonne << c;
      }
    const QString tabella = sessione.memoryTableSql(t.def->name);
    db::Query svuota(&sessione);
    svuota.setSql(QStringLiteral("DELETE FROM %1").arg(tabella));
    // A failure here or in an insert undoes the tables already replaced as well. Tables absent
    // from the package are not touched.
    if (!svuota.exec(errore)) return sessione.rollback(), false;
    for (const QVariantList& riga : t.righe) {
      db::Query ins(&sessione);
      ins.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabella, nomi.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", "))));
      for (const int c : colonne) ins.addBind(riga[c]);
      if (!ins.exec(errore)) return sessione.rollback(), false;
    }
  }
  if (!sessione.commit(errore)) return sessione.rollback(), false;
  // The rows arrived with their own keys, so the automatic keys are realigned once the commit has
  // succeeded.
  for (const TabellaLetta& t : lette) sessione.syncAutoInc(t.def->name);
  if (marcatore) *marcatore = trovato;
  return true;
}

QString NomePacchetto(const QString& cartella, const QString& descrizione, const QString& estensione) {
  const QString nome = shared::RendiNomeFileValido(descrizione.trimmed(), QStringLiteral("_"));
  // "." and ".." are valid text but name folders, so they count as unusable.
  if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) return {};
  return QDir(cartella).filePath(nome + estensione);
}

}  // namespace cadastre
