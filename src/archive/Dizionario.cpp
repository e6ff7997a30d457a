/*
 * Turns the rows of the system session's dictionary tables into table definitions and a file list,
 * and copies the listed files between two folders. The schema readers fill their output in stages:
 * fields are gathered and ordered first, then the index rows are attached to the tables already
 * found. Files take two calls, LeggiFileDaSistema for the rows and CopiaFileDaSistema for the work
 * on disk, which needs no session. The functions that can fail return false with the text in the
 * optional errore, and their output is meant to be used only after true.
 */
#include "archive/Dizionario.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <limits>
#include <vector>

namespace archive {

namespace {
// Passes through db::nomeSql the column names, such as PRIMARY and UNIQUE, that are also SQL
// keywords.
QString campo(const char* nome) { return db::nomeSql(QLatin1String(nome)); }

// Callers may pass a null errore, so the text is written only when there is somewhere to put it.
void imposta(QString* errore, const QString& testo) {
  if (errore) *errore = testo;
}

// A dictionary path as a relative path with "/" that stays inside its folder.
bool percorsoRelativo(QString p, QString* out) {
  // Backslashes are turned first, so that the checks below see one kind of separator: "..\x"
  // becomes "../x" and is refused.
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  p = p.trimmed();
  if (p.isEmpty() || QDir::isAbsolutePath(p)) return false;
  // Whole segments are compared: "a/../b" is refused, while a name such as "a..b" passes. *out is
  // written only on success.
  for (const QString& parte : p.split(QLatin1Char('/')))
    if (parte == QLatin1String("..")) return false;
  *out = p;
  return true;
}

// "modelli/x/y.txt" gives "modelli/x"; a bare file name gives an empty string, which unisci then
// reads as the base folder itself.
QString cartellaDi(const QString& relativo) {
  const int i = relativo.lastIndexOf(QLatin1Char('/'));
  return i < 0 ? QString() : relativo.left(i);
}

QString unisci(const QString& a, const QString& b) { return b.isEmpty() ? a : a + QLatin1Char('/') + b; }

// An existing target that may not be replaced counts as success and is left as it is. One that may
// be replaced is removed first, because QFile::copy refuses to write over an existing file.
bool copia(const QString& da, const QString& a, bool sostituisci, QString* errore) {
  if (QFile::exists(a)) {
    if (!sostituisci) return true;
    if (!QFile::remove(a)) {
      imposta(errore, QStringLiteral("Impossibile sostituire il file ") + a);
      return false;
    }
  }
  // QFile::copy does not create folders, so the parents of the target are made before it.
  if (!QDir().mkpath(QFileInfo(a).absolutePath()) || !QFile::copy(da, a)) {
    imposta(errore, QStringLiteral("Impossibile copiare il file ") + da + QStringLiteral(" in ") + a);
    return false;
  }
  return true;
}
}  // namespace

// The list is cleared only once the query has opened, so a failed open leaves the caller's names
// as they were.
bool NomiTabelleDizionario(db::Session& sistema, QStringList* nomi, QString* errore) {
  db::Query q(&sistema);
  q.setSql(QStringLiteral("SELECT DISTINCT NOMETABELLA FROM TABELLE WHERE DATATABLE = ? ORDER BY NOMETABELLA"));
  q.addBind(true);
  if (!q.open(errore)) return false;
  nomi->clear();
  for (; !q.eof(); q.next()) nomi->append(q.value(0).toString().trimmed());
  return true;
}

// Rows are grouped by table name as written, each group is ordered by ORDINE, and groups whose
// trimmed upper-case names match are merged into one TableDef. With an empty dictionary, or a
// table it does not list, the result is true with an empty list.
bool LeggiDizionario(db::Session& sistema, const QString& tabella, QVector<db::TableDef>* tabelle, QString* errore) {
  tabelle->clear();
  const bool una = !tabella.isEmpty();
  // Read in the stored order and put in order here, table by table: ordering by the
  // engine would walk the index and fetch each row from it apart.
  db::Query q(&sistema);
  q.setSql(QStringLiteral("SELECT NOMETABELLA, NOMECAMPO, TIPOCAMPODAT, ") + campo("SIZE") +
           QStringLiteral(", ORDINE FROM TABELLE WHERE DATATABLE = ?") +
           (una ? QStringLiteral(" AND UPPER(NOMETABELLA) = ?") : QString()) + QStringLiteral(" ORDER BY IDUNICO"));
  q.addBind(true);
  if (una) q.addBind(tabella.trimmed().toUpper());
  if (!q.open(errore)) return false;
  // The rows of each name as written, with their place (no place first).
  struct Gruppo {
    QString scritto;
    QVector<std::pair<qint64, db::FieldDef>> campi;
  };
  // The current group is kept as an index, not a pointer or reference, because push_back can move
  // the vector's elements.
  std::vector<Gruppo> gruppi;
  QHash<QString, int> perNome;
  int corrente = -1;
  for (; !q.eof(); q.next()) {
    const QString scritto = q.value(0).toString();
    // The rows mostly come table by table: the name is looked up only when it changes.
    if (corrente < 0 || scritto != gruppi[size_t(corrente)].scritto) {
      auto it = perNome.constFind(scritto);
      if (it == perNome.constEnd()) {
        it = perNome.insert(scritto, int(gruppi.size()));
        gruppi.push_back({scritto, {}});
      }
      corrente = *it;
    }
    db::FieldDef f;
    f.name = q.value(1).toString().trimmed();
    const QString tipo = q.value(2).toString();
    // Only the first character of the type counts, and an empty or null type becomes 'A'.
    f.type = tipo.isEmpty() ? QLatin1Char('A') : tipo.at(0);
    f.size = q.value(3).toInt();
    const QVariant posto = q.value(4);
    // A null ORDINE becomes the smallest qint64, which puts the field ahead of those with a place.
    gruppi[size_t(corrente)].campi.append({posto.isNull() ? std::numeric_limits<qint64>::min() : posto.toLongLong(), std::move(f)});
  }
  q.close();
  // This order decides both the order of the tables and which spelling names a merged one:
  // "CLIENTI" sorts before "Clienti", so it gives the name and its fields come first.
  std::sort(gruppi.begin(), gruppi.end(), [](const Gruppo& a, const Gruppo& b) { return a.scritto < b.scritto; });
  // Names as written that differ only in case or spaces are one table.
  QHash<QString, int> posizione;  // upper-case name -> index in *tabelle
  for (Gruppo& gr : gruppi) {
    auto prima = [](const auto& a, const auto& b) { return a.first < b.first; };
    // The sort must be stable: fields with the same place, or with none, keep the IDUNICO order of
    // the query. Places 2, 1, 1 become 1, 1, 2 with the two 1s still in reading order.
    if (!std::is_sorted(gr.campi.cbegin(), gr.campi.cend(), prima)) std::stable_sort(gr.campi.begin(), gr.campi.end(), prima);
    const QString nome = gr.scritto.trimmed();
    const QString chiave = nome.toUpper();
    auto it = posizione.constFind(chiave);
    if (it == posizione.constEnd()) {
      it = posizione.insert(chiave, int(tabelle->size()));
      db::TableDef t;
      t.name = nome;
      tabelle->append(t);
    }
    // Taken only after the append above, which may reallocate *tabelle and would leave an earlier
    // reference dangling.
    QVector<db::FieldDef>& campi = (*tabelle)[*it].fields;
    campi.reserve(campi.size() + gr.campi.size());
    for (auto& c : gr.campi) campi.append(std::move(c.second));
  }
  if (tabelle->isEmpty()) return true;

  db::Query qi(&sistema);
  qi.setSql(QStringLiteral("SELECT TABELLA, NOME, CAMPI, ") + campo("PRIMARY") + QStringLiteral(", ") + campo("UNIQUE") +
            QStringLiteral(", ") + campo("DESCENDING") + QStringLiteral(", ") + campo("CASEINSENSITIVE") +
            QStringLiteral(", ") + campo("FULLTEXTINDEX") + QStringLiteral(" FROM TABINDEX") +
            (una ? QStringLiteral(" WHERE UPPER(TABELLA) = ?") : QString()) + QStringLiteral(" ORDER BY TABELLA, IDUNICO"));
  if (una) qi.addBind(tabella.trimmed().toUpper());
  if (!qi.open(errore)) return false;
  for (; !qi.eof(); qi.next()) {
    // Matched on the same trimmed upper-case key as the tables; index rows of a table not
    // collected above are ignored.
    const auto it = posizione.constFind(qi.value(0).toString().trimmed().toUpper());
    if (it == posizione.constEnd()) continue;
    db::TableDef& t = (*tabelle)[*it];
    QStringList campi;
    // "CODICE; DATA;" gives CODICE and DATA: the empty part after the last semicolon is dropped
    // and the spaces are trimmed.
    for (const QString& c : qi.value(2).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) campi.append(c.trimmed());
    if (qi.value(7).toBool()) {
      t.fullTextFields = std::move(campi);  // a later full-text row replaces an earlier one
      continue;
    }
    db::IndexDef i;
    i.name = qi.value(1).toString().trimmed();
    i.fields = std::move(campi);
    i.primary = qi.value(3).toBool();
    // A primary index is marked unique whatever its own UNIQUE column says.
    i.unique = qi.value(4).toBool() || i.primary;
    i.descending = qi.value(5).toBool();
    i.caseInsensitive = qi.value(6).toBool();
    t.indexes.append(std::move(i));
  }
  return true;
}

// Separators are normalised here, but the paths are not checked; CopiaFileDaSistema does that
// before it uses them.
bool LeggiFileDaSistema(db::Session& sistema, QVector<FileDaSistema>* file, QString* errore) {
  file->clear();
  db::Query q(&sistema);
  q.setSql(QStringLiteral("SELECT PATHSRC, PATHDST, OVERWRITE FROM TABFROMSYSTEM ORDER BY IDUNICO"));
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    FileDaSistema f;
    f.origine = q.value(0).toString().trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    f.destinazione = q.value(1).toString().trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    f.sovrascrivi = q.value(2).toBool();
    file->append(f);
  }
  return true;
}

bool CopiaFileDaSistema(const QVector<FileDaSistema>& file, const QString& cartellaSistema,
                        const QString& cartellaArchivio, bool sempre, QString* errore) {
  // Rows are handled in order, so when two share a target the first copy stays unless the later
  // row may replace it. The first failed copy ends the work, and files already copied remain.
  for (const FileDaSistema& f : file) {
    QString da, a;
    if (!percorsoRelativo(f.origine, &da) || !percorsoRelativo(f.destinazione, &a)) continue;
    const bool sostituisci = sempre || f.sovrascrivi;
    if (!f.modello()) {
      // A listed file that is absent from the system folder is passed over without an error.
      if (!QFileInfo(unisci(cartellaSistema, da)).isFile()) continue;
      if (!copia(unisci(cartellaSistema, da), unisci(cartellaArchivio, a), sostituisci, errore)) return false;
      continue;
    }
    const QString estensione = da.mid(da.lastIndexOf(QLatin1String("*.")) + 1);  // ".roviv"
    const QString radice = unisci(cartellaSistema, cartellaDi(da));
    // For a pattern only the folder part of the destination is used; the files keep their own
    // names.
    const QString destinazione = unisci(cartellaArchivio, cartellaDi(a));
    QDirIterator it(radice, QStringList{QLatin1Char('*') + estensione}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString sorgente = it.next();
      const QString relativo = QDir(radice).relativeFilePath(sorgente);
      if (!copia(sorgente, unisci(destinazione, relativo), sostituisci, errore)) return false;
    }
  }
  return true;
}

const QStringList& ParoleVuote() {
  // Built once, at the first call, and then shared by reference. The words are lower case, and
  // elided forms such as "dell'" keep their apostrophe, so a caller comparing exactly must supply
  // words in that form. New words need a space between them, also across the joined string pieces.
  static const QStringList parole = QString::fromUtf8(
      "a b c d e f g h i j k l m n o p q r s t u v w x y z il lo la gli le un uno una di da in su per "
      "con tra fra al allo alla ai agli alle dal dallo dalla dai dagli dalle del dello della dei degli "
      "delle nel nello nella nei negli nelle sul sullo sulla sui sugli sulle davanti dietro stante "
      "durante sopra sotto salvo accanto avanti verso presso contro circa intorno fuori malgrado vicino "
      "lontano dentro indietro insieme assieme oltre senza attraverso nondimeno mio mia miei mie tuo "
      "tua tuoi tue suo sua suoi sue nostro nostra nostri nostre vostro vostra vostri vostre loro "
      "questo codesto cotesto quello ciò questa codesta cotesta quella io tu egli esso ella essa noi "
      "voi essi esse me mi te ti lui lei ce ci ve vi se si ne che colui colei cui chi sono sei è siamo "
      "siete sarebbe sarà essendo ho hai ha abbiamo avete hanno avrebbe avrà avendo avuto l' un' all' "
      "dall' dell' sull' nell' quell' c' v' po' può potrà potrebbe potuto deve dovrà dovrebbe dovuto ma "
      "però anzi tuttavia pure invece perciò quindi dunque pertanto ebbene orbene né neppure neanche "
      "nemmeno sia oppure ossia altrimenti cioè infatti invero difatti perché poiché giacché quando "
      "mentre finché affinché acciocché qualora purché sebbene quantunque benché nonostante come quasi "
      "fuorché tranne eccetto laddove ah oh eh orsù urrà ahimè suvvia basta insomma così qui qua lì là "
      "già allora prima dopo ora poi sempre mai presto tardi intanto frattanto talvolta spesso molto "
      "troppo poco più meno assai niente nulla alquanto altrettanto anche perfino persino altresì "
      "finanche abbastanza almeno ancora appunto attualmente certamente comunque altrove dove dovunque "
      "effettivamente forse generalmente inoltre insufficientemente inutilmente naturalmente no non "
      "nuovamente ovunque ovviamente piuttosto precedentemente probabilmente realmente realmente "
      "semplicemente sì solitamente soprattutto specificamente successivamente sufficientemente "
      "veramente alcune alcuni alcuno altri altro certo chiunque ciascuno molti nessun nessuno ogni "
      "ognuno parecchi parecchio pochi qualche qualcosa qualcuno qualunque tanto tutti tutto qual quale "
      "quali quanto anno bene cosa cose data esempio male scelta vero via aperto attuale breve chiuso "
      "corto differente difficile dissimile diverso entrambe entrambi esterno facile falso grande "
      "inusuale inutile lungo impossibile improbabile insolito insufficiente maggiore maggior minore "
      "minor piccolo pieno possibile probabile pronto semplice siffatto simile sufficiente usuale utile "
      "vuoto interno mediante modo ovvio precedente primi propri proprio prossimo reale scelto soli "
      "solito solo soltanto specifico stessi stesso subito successivo super tale totale totali uguale "
      "uguali ulteriore ultimi ultimo vari vario verso"  ).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return parole;
}

}  // namespace archive
