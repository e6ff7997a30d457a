/*
 * Reads Access tables through libmdb, which writes each column of the current row as text into
 * buffers bound beforehand; that text is then converted to a QVariant by type letter. The file's
 * signature and size are checked before the library opens it, and the database stays open while
 * tables are selected one after another. A table must be opened before its rows are read, and
 * opening another replaces it.
 */
#include "archive/importazione/LettoreMdb.h"

#include "shared/dati/FileEsterni.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <mdbtools.h>

namespace archive::importazione {

namespace {
constexpr size_t DimensioneValore = 262144;  // a memo of 65,535 characters, three bytes each
}

// Owns the library's handles and the buffers it writes into. valori and lunghezze are bound by
// address, so they must not be resized while the open table is being read.
struct LettoreMdb::Stato {
  MdbHandle* mdb = nullptr;
  MdbTableDef* tabella = nullptr;
  std::vector<QByteArray> valori;
  std::vector<int> lunghezze;
  qint64 lette = 0, massime = 0;  // no table holds more rows than its file has bytes
  // The table definition refers to its database handle, so it is freed first.
  ~Stato() {
    if (tabella) mdb_free_tabledef(tabella);
    if (mdb) mdb_close(mdb);
  }
};

LettoreMdb::LettoreMdb(QString file) : file_(PercorsoSenzaMaiuscole(file)) {}
// Defined here because unique_ptr needs the complete Stato to delete it.
LettoreMdb::~LettoreMdb() = default;

QChar LettoreMdb::TipoColonna(int t) {
  switch (t) {
    case MDB_TEXT: return QLatin1Char('A');
    case MDB_MEMO: return QLatin1Char('M');
    case MDB_BOOL: return QLatin1Char('L');
    case MDB_BYTE: case MDB_INT: case MDB_LONGINT: return QLatin1Char('I');
    case MDB_MONEY: case MDB_FLOAT: case MDB_DOUBLE: case MDB_NUMERIC: return QLatin1Char('N');
    case MDB_DATETIME: return QLatin1Char('@');
    default: return QLatin1Char('B');
  }
}

// Null text becomes an empty string; other nulls, and numbers or dates that do not parse, become a
// null QVariant.
QVariant LettoreMdb::Valore(QChar tipo, const QByteArray& testo, bool nullo) {
  if (nullo) return tipo == QLatin1Char('A') || tipo == QLatin1Char('M') ? QVariant(QString()) : QVariant();
  bool ok = false;
  switch (tipo.unicode()) {
    case 'A': case 'M': return QString::fromUtf8(testo);
    case 'L': return testo != "0" && !testo.isEmpty();
    case 'I': {
      const qint64 n = testo.toLongLong(&ok);
      return ok ? QVariant(n) : QVariant();
    }
    case 'N': {
      const double n = QLocale::c().toDouble(QString::fromLatin1(testo), &ok);
      return ok ? QVariant(n) : QVariant();
    }
    case '@': {
      const QDateTime d = QDateTime::fromString(QString::fromLatin1(testo), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (!d.isValid()) return QVariant();
      // Midnight is taken as no time: "2024-03-05 00:00:00" gives a QDate, "2024-03-05 14:30:00" a
      // QDateTime, so one column can deliver both.
      return d.time() == QTime(0, 0) ? QVariant(d.date()) : QVariant(d);
    }
    default: return testo;
  }
}

namespace {
// The Jet or ACE signature and the page size its version implies; the file must hold
// at least the header page and the catalogue's. The library reads pages by number
// from what the file says, so a file that is no database never reaches it.
QString ControllaIntestazioneMdb(const QString& file, qint64* dimensione) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return f.errorString();
  *dimensione = f.size();
  const QByteArray h = f.read(0x20);
  // The lengths are explicit because the signatures contain NUL bytes, where a plain string
  // constructor would stop.
  if (h.size() < 0x20 || !h.startsWith(QByteArray("\x00\x01\x00\x00", 4)) ||
      (h.mid(4, 16) != QByteArray("Standard Jet DB\0", 16) && h.mid(4, 16) != QByteArray("Standard ACE DB\0", 16)))
    return QStringLiteral("non è un database Access");
  const qint64 pagina = h.at(0x14) == 0 ? 2048 : 4096;
  if (*dimensione < 2 * pagina) return QStringLiteral("il database è troncato");
  return {};
}
}  // namespace

bool LettoreMdb::apriDatabase(QString* errore) {
  // s_ is set only after the catalogue has been read, so once it exists tabelle_ is filled too.
  if (s_) return true;
  qint64 dimensione = 0;
  if (const QString motivo = ControllaIntestazioneMdb(file_, &dimensione); !motivo.isEmpty()) {
    errore_ = shared::FileNonValido(file_, motivo);
    if (errore) *errore = errore_;
    return false;
  }
  // Jet 3 keeps its text in Windows-1252 whatever the environment says.
  qputenv("MDB_JET3_CHARSET", "CP1252");
  // Kept local until everything has succeeded: on an early return ~Stato closes the handle and s_
  // stays empty.
  auto s = std::make_unique<Stato>();
  s->mdb = mdb_open(QFile::encodeName(file_).constData(), MDB_NOFLAGS);
  if (!s->mdb || !mdb_read_catalog(s->mdb, MDB_TABLE)) {
    errore_ = shared::FileNonValido(file_, s->mdb ? QStringLiteral("l'elenco delle tabelle non si legge")
                                                  : QStringLiteral("il database non si apre"));
    if (errore) *errore = errore_;
    return false;
  }
  // This limit must match the buffers apri allocates; a larger one would let the library write
  // past them.
  mdb_set_bind_size(s->mdb, DimensioneValore);
  // Both formats are the pattern Valore parses; another would turn dates into null.
  mdb_set_date_fmt(s->mdb, "%Y-%m-%d %H:%M:%S");
  mdb_set_shortdate_fmt(s->mdb, "%Y-%m-%d %H:%M:%S");
  mdb_set_boolean_fmt_numbers(s->mdb);
  tabelle_.clear();
  for (unsigned int i = 0; i < s->mdb->num_catalog; ++i) {
    auto* voce = static_cast<MdbCatalogEntry*>(g_ptr_array_index(s->mdb->catalog, i));
    if (voce->object_type == MDB_TABLE && mdb_is_user_table(voce)) tabelle_.append(QString::fromUtf8(voce->object_name));
  }
  s->massime = dimensione;
  s_ = std::move(s);
  return true;
}

bool LettoreMdb::apri(const QString& tabella, QString* errore) {
  if (!apriDatabase(errore)) return false;
  const auto fallisci = [&](const QString& t) {
    errore_ = t;
    if (errore) *errore = t;
    return false;
  };
  if (s_->tabella) {
    mdb_free_tabledef(s_->tabella);
    s_->tabella = nullptr;
  }
  campi_.clear();
  s_->lette = 0;
  QByteArray nome = tabella.toUtf8();
  s_->tabella = mdb_read_table_by_name(s_->mdb, nome.data(), MDB_TABLE);
  if (!s_->tabella || !mdb_read_columns(s_->tabella) || !mdb_rewind_table(s_->tabella))
    return fallisci(QStringLiteral("Impossibile aprire la tabella ") + tabella);
  const unsigned int n = s_->tabella->num_cols;
  // Sized before binding, since growing the vectors later would leave the library with dangling
  // addresses. Each column takes 262144 bytes, so 20 columns need about 5 MB.
  s_->valori.assign(n, QByteArray());
  s_->lunghezze.assign(n, 0);
  for (unsigned int i = 0; i < n; ++i) {
    auto* c = static_cast<MdbColumn*>(g_ptr_array_index(s_->tabella->columns, i));
    campi_.append({QString::fromUtf8(c->name), TipoColonna(c->col_type), c->col_size});
    s_->valori[i].fill('\0', qsizetype(DimensioneValore));
    // The library numbers columns from 1, the vectors from 0.
    mdb_bind_column(s_->tabella, int(i) + 1, s_->valori[i].data(), &s_->lunghezze[i]);
  }
  return true;
}

bool LettoreMdb::prossimaRiga(QVariantList* riga) {
  if (!s_ || !s_->tabella) return false;
  // Ends the reading of a damaged table whose rows would otherwise never run out.
  if (s_->lette >= s_->massime) {
    errore_ = shared::FileNonValido(file_, QStringLiteral("la tabella dichiara più righe di quelle che contiene"));
    return false;
  }
  if (!mdb_fetch_row(s_->tabella)) return false;
  ++s_->lette;
  riga->clear();
  for (qsizetype i = 0; i < campi_.size(); ++i) {
    // The byte count comes from the latest fetch. Zero is taken as null, so empty and null text
    // look alike. The bytes are copied because the next fetch overwrites the buffer.
    const int n = s_->lunghezze[size_t(i)];
    riga->append(Valore(campi_.at(i).tipo, QByteArray(s_->valori[size_t(i)].constData(), n), n == 0));
  }
  return true;
}

}  // namespace archive::importazione
