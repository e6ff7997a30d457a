#include "archive/importazione/LettoreParadox.h"

#include "shared/dati/FileEsterni.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

// The library's header declares no C linkage of its own.
extern "C" {
#include <paradox.h>
}

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace archive::importazione {

struct LettoreParadox::Documento {
  pxdoc_t* px = nullptr;
  QByteArray record;
  QString messaggio;  // the library's last error
  QFile mb;           // the blob file, read here: the library's own reader of it overruns its stack
};

namespace {
void ErrorePx(pxdoc_t*, int livello, const char* messaggio, void* dati) {
  if (livello == PX_Warning) return;
  static_cast<LettoreParadox::Documento*>(dati)->messaggio = QString::fromLocal8Bit(messaggio);
}

// The codec of a DOS or Windows code page number.
QByteArray CodificaPagina(int pagina) {
  if (pagina >= 1250 && pagina <= 1258) return "windows-" + QByteArray::number(pagina);
  if (pagina > 0) {
    const QByteArray nome = "IBM" + QByteArray::number(pagina);
    if (QStringDecoder(nome.constData()).isValid()) return nome;
  }
  return "windows-1252";
}

// A blob field: its first bytes in the record, then a pointer into the ".MB" (offset,
// with the slot of a shared block in its low byte, 0xFF for a block of its own;
// length; modification number). Shared blocks list their slots after a 12-byte
// header, 5 bytes each (data offset / 16, length / 16, modification, length % 16);
// a block of its own has a 9-byte header before the data.
std::optional<QByteArray> LeggiBlob(QFile& mb, const char* campo, int lunghezza) {
  const int testa = lunghezza - 10;
  const auto* p = reinterpret_cast<const uchar*>(campo + testa);
  const quint32 posizione = qFromLittleEndian<quint32>(p);
  const quint32 dimensione = qFromLittleEndian<quint32>(p + 4);
  if (dimensione == 0) return std::nullopt;
  if (dimensione <= quint32(testa)) return QByteArray(campo, qsizetype(dimensione));
  if (!mb.isOpen()) return std::nullopt;
  const quint32 slot = posizione & 0xFF;
  const qint64 blocco = posizione & 0xFFFFFF00u;
  qint64 dati = blocco + 9;
  if (slot != 0xFF) {
    if (!mb.seek(blocco + 12 + qint64(slot) * 5)) return std::nullopt;
    const QByteArray voce = mb.read(5);
    if (voce.size() < 5) return std::nullopt;
    dati = blocco + qint64(quint8(voce.at(0))) * 16;
  }
  // A length past the end of the blob file is a damaged pointer: nothing is read by it.
  if (dati < 0 || qint64(dimensione) > mb.size() - dati || !mb.seek(dati)) return std::nullopt;
  QByteArray b = mb.read(qint64(dimensione));
  if (b.size() != qsizetype(dimensione)) return std::nullopt;
  return b;
}

// The header and the chain of data blocks, checked here before the library reads the
// file: it allocates and seeks by what the header says, walks the chain as far as the
// header's block count and trusts each block's record count. A header whose parts lie
// outside the file, a chain that leaves the file or runs in a circle, or a block that
// claims more records than it holds is refused; the records the chain really holds
// bound what is read.
// The header's encryption word (0: not protected); version 4 and later tables keep it
// at 0x5C, with a marker in the older place.
quint32 CifraturaParadox(const QByteArray& h) {
  if (h.size() < 0x29) return 0;
  const quint32 cifratura = qFromLittleEndian<quint32>(h.constData() + 0x25);
  if (cifratura != 0xFF00FF00u) return cifratura;
  return h.size() >= 0x60 ? qFromLittleEndian<quint32>(h.constData() + 0x5C) : 0;
}

struct ControlloParadox {
  QString motivo;
  qint64 righe = 0;
  bool cifrata = false;
};
ControlloParadox ControllaParadox(const QString& file) {
  ControlloParadox esito;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    esito.motivo = f.errorString();
    return esito;
  }
  const qint64 dimensione = f.size();
  const QByteArray h = f.read(0x78);
  const auto parola = [&](int o) { return qFromLittleEndian<quint16>(h.constData() + o); };
  if (h.size() < 0x58) {
    esito.motivo = QStringLiteral("intestazione incompleta");
    return esito;
  }
  const int dimensioneRecord = parola(0x00), dimensioneIntestazione = parola(0x02);
  const int tipoFile = quint8(h.at(0x04)), kiloBlocco = quint8(h.at(0x05));
  const quint32 righe = qFromLittleEndian<quint32>(h.constData() + 0x06);
  const int blocchi = parola(0x0C), primoBlocco = parola(0x0E);
  const int campi = parola(0x21);
  const int versione = quint8(h.at(0x39));
  if (tipoFile != pxfFileTypIndexDB && tipoFile != pxfFileTypNonIndexDB) {
    esito.motivo = QStringLiteral("non è una tabella Paradox");
    return esito;
  }
  if (versione < 3 || versione > 12 || kiloBlocco < 1 || kiloBlocco > 32 || dimensioneRecord < 1 || campi < 1) {
    esito.motivo = QStringLiteral("intestazione non valida");
    return esito;
  }
  // The field descriptors, the table name's pointers, the table name and the field
  // names all sit in the header, and the header in the file.
  const int inizioCampi = versione >= 5 ? 0x78 : 0x58;
  const int nomeTabella = versione >= 12 ? 261 : 79;
  if (h.size() < inizioCampi || qint64(inizioCampi) + qint64(campi) * 6 + 4 + nomeTabella + campi > dimensioneIntestazione ||
      dimensioneIntestazione > dimensione) {
    esito.motivo = QStringLiteral("intestazione non valida");
    return esito;
  }
  const qint64 blocco = qint64(kiloBlocco) * 1024;
  if (dimensioneRecord > blocco - 6 || qint64(dimensioneIntestazione) + qint64(blocchi) * blocco > dimensione) {
    esito.motivo = QStringLiteral("la tabella è troncata");
    return esito;
  }
  // A protected table keeps its blocks encrypted: their heads cannot be read here, so
  // the records are bounded by what its blocks could hold.
  if (CifraturaParadox(h) != 0) {
    const qint64 capienza = qint64(blocchi) * ((blocco - 6) / dimensioneRecord);
    if (righe > capienza) {
      esito.motivo = QStringLiteral("la tabella dichiara più record di quelli che contiene");
      return esito;
    }
    esito.righe = righe;
    esito.cifrata = true;
    return esito;
  }
  QVector<bool> visti(blocchi + 1, false);
  qint64 contati = 0;
  int n = primoBlocco;
  for (int passi = 0; n != 0 && passi < blocchi; ++passi) {
    if (n > blocchi || visti.at(n)) {
      esito.motivo = QStringLiteral("catena dei blocchi non valida");
      return esito;
    }
    visti[n] = true;
    if (!f.seek(dimensioneIntestazione + qint64(n - 1) * blocco)) break;
    const QByteArray testa = f.read(6);
    if (testa.size() < 6) {
      esito.motivo = QStringLiteral("la tabella è troncata");
      return esito;
    }
    const int prossimo = qFromLittleEndian<quint16>(testa.constData());
    const int ultimo = qFromLittleEndian<qint16>(testa.constData() + 4);  // offset of the block's last record
    if (ultimo < -dimensioneRecord || ultimo % dimensioneRecord != 0 || ultimo + dimensioneRecord > blocco - 6) {
      esito.motivo = QStringLiteral("blocco %1 non valido").arg(n);
      return esito;
    }
    contati += ultimo / dimensioneRecord + 1;
    n = prossimo;
  }
  // The chain ends within the blocks the header counts.
  if (n != 0) {
    esito.motivo = QStringLiteral("catena dei blocchi non valida");
    return esito;
  }
  if (righe > contati) {
    esito.motivo = QStringLiteral("la tabella dichiara più record di quelli che contiene");
    return esito;
  }
  esito.righe = righe;
  return esito;
}

#ifdef Q_OS_UNIX
void SenzaMessaggi(pxdoc_t*, int, const char*, void*) {}

// A protected table's blocks are encrypted, so their chain cannot be checked here and
// the library can loop on a damaged one. Its first pass over the table (open, every
// record) runs in a child process with a time bound; a child that is still working,
// or that crashed, means a damaged table. The real reading follows in this process.
bool PassaggioLimitato(const QString& file) {
  const QByteArray nome = QFile::encodeName(file);
  const int secondi = 10 + int(QFileInfo(file).size() / (1024 * 1024));
  const pid_t figlio = fork();
  if (figlio < 0) return true;  // no child: read as before
  if (figlio == 0) {
    int esito = 1;
    if (pxdoc_t* px = PX_new3(SenzaMessaggi, nullptr, nullptr, nullptr, nullptr); px && PX_open_file(px, nome.constData()) == 0) {
      QByteArray record(PX_get_recordsize(px), '\0');
      esito = 0;
      for (int i = 0, n = PX_get_num_records(px); i < n; ++i) {
        int cancellata = 0;
        if (!PX_get_record2(px, i, record.data(), &cancellata, nullptr)) break;
      }
    }
    _exit(esito);
  }
  for (int passo = 0; passo < secondi * 20; ++passo) {
    int stato = 0;
    if (waitpid(figlio, &stato, WNOHANG) == figlio) return WIFEXITED(stato);
    usleep(50000);
  }
  kill(figlio, SIGKILL);
  waitpid(figlio, nullptr, 0);
  return false;
}
#endif

// A Paradox date counts days from 1 January of year 1.
constexpr long GiornoGiulianoAnnoUno = 1721425;
QDate DataParadox(long giorni) {
  int a = 0, m = 0, g = 0;
  PX_SdnToGregorian(giorni + GiornoGiulianoAnnoUno, &a, &m, &g);
  return QDate(a, m, g);
}
}  // namespace

LettoreParadox::LettoreParadox(QString file) : file_(PercorsoSenzaMaiuscole(file)) {}

bool LettoreParadox::Protetta(const QString& file) {
  QFile f(PercorsoSenzaMaiuscole(file));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray h = f.read(0x78);
  const int tipoFile = h.size() > 4 ? quint8(h.at(0x04)) : -1;
  return (tipoFile == pxfFileTypIndexDB || tipoFile == pxfFileTypNonIndexDB) && CifraturaParadox(h) != 0;
}

LettoreParadox::~LettoreParadox() { chiudi(); }

void LettoreParadox::chiudi() {
  if (!doc_) return;
  if (doc_->px) {
    PX_close(doc_->px);
    PX_delete(doc_->px);
  }
  delete doc_;
  doc_ = nullptr;
}

QStringList LettoreParadox::nomiTabelle() const { return {QFileInfo(file_).completeBaseName()}; }

bool LettoreParadox::apri(const QString&, QString* errore) {
  const auto fallisci = [&](const QString& t) {
    errore_ = t;
    if (errore) *errore = t;
    chiudi();
    return false;
  };
  chiudi();
  campi_.clear();
  tipi_.clear();
  posizioni_.clear();
  letta_ = 0;
  doc_ = new Documento;
  doc_->px = PX_new3(ErrorePx, nullptr, nullptr, nullptr, doc_);
  if (!doc_->px) return fallisci(QStringLiteral("Memoria insufficiente per aprire ") + file_);
  if (!QFileInfo(file_).isFile()) return fallisci(QStringLiteral("Impossibile aprire la tabella Paradox ") + file_);
  const ControlloParadox controllo = ControllaParadox(file_);
  if (!controllo.motivo.isEmpty()) return fallisci(shared::FileNonValido(file_, controllo.motivo));
#ifdef Q_OS_UNIX
  if (controllo.cifrata && !PassaggioLimitato(file_))
    return fallisci(shared::FileNonValido(file_, QStringLiteral("la lettura della tabella protetta non termina")));
#endif
  if (PX_open_file(doc_->px, QFile::encodeName(file_).constData()) < 0)
    return fallisci(shared::FileNonValido(file_, doc_->messaggio));
  const pxhead_t* testa = doc_->px->px_head;
  codifica_ = CodificaPagina(testa->px_doscodepage);
  righe_ = int(qMin<qint64>(controllo.righe, PX_get_num_records(doc_->px)));
  bool blob = false;
  int posizione = 0;
  for (int i = 0; i < PX_get_num_fields(doc_->px); ++i) {
    const pxfield_t* f = PX_get_field(doc_->px, i);
    QChar tipo;
    switch (f->px_ftype) {
      case pxfAlpha: tipo = QLatin1Char('A'); break;
      case pxfDate: tipo = QLatin1Char('D'); break;
      case pxfShort: case pxfLong: case pxfAutoInc: tipo = QLatin1Char('I'); break;
      case pxfCurrency: case pxfNumber: case pxfBCD: tipo = QLatin1Char('N'); break;
      case pxfLogical: tipo = QLatin1Char('L'); break;
      case pxfMemoBLOb: case pxfFmtMemoBLOb: tipo = QLatin1Char('M'); blob = true; break;
      case pxfTime: tipo = QLatin1Char('T'); break;
      case pxfTimestamp: tipo = QLatin1Char('@'); break;
      case pxfBLOb: case pxfOLE: case pxfGraphic: tipo = QLatin1Char('B'); blob = true; break;
      default: tipo = QLatin1Char('B');
    }
    // Every field lies in the record; a blob keeps its ten-byte pointer after its head.
    const bool conBlob = tipo == QLatin1Char('M') || f->px_ftype == pxfBLOb || f->px_ftype == pxfOLE || f->px_ftype == pxfGraphic;
    if (f->px_flen < 1 || posizione + f->px_flen > PX_get_recordsize(doc_->px) || (conBlob && f->px_flen < 10) ||
        (f->px_ftype == pxfBCD && f->px_fdc > 32))
      return fallisci(shared::FileNonValido(file_, QStringLiteral("campo %1 non valido").arg(i + 1)));
    campi_.append({QString::fromLatin1(f->px_fname ? f->px_fname : ""), tipo, f->px_flen});
    tipi_.append(f->px_ftype);
    posizioni_.append(posizione);
    posizione += f->px_flen;
  }
  if (blob) {
    const QFileInfo fi(file_);
    const QString mb = FileSenzaMaiuscole(fi.absolutePath(), fi.completeBaseName() + QStringLiteral(".MB"));
    doc_->mb.setFileName(mb);
    if (mb.isEmpty() || !doc_->mb.open(QIODevice::ReadOnly))
      return fallisci(QStringLiteral("Il file dei memo della tabella ") + file_ + QStringLiteral(" manca"));
  }
  doc_->record.resize(PX_get_recordsize(doc_->px));
  return true;
}

bool LettoreParadox::prossimaRiga(QVariantList* riga) {
  if (!doc_) return false;
  pxdoc_t* px = doc_->px;
  QStringDecoder decodifica(codifica_.constData());
  const auto testo = [&](const char* dati, qsizetype n) {
    const QByteArray b(dati, n);
    return decodifica.isValid() ? decodifica.decode(b) : QString::fromLatin1(b);
  };
  while (letta_ < righe_) {
    int cancellata = 0;
    char* record = doc_->record.data();
    if (!PX_get_record2(px, letta_++, record, &cancellata, nullptr)) {
      errore_ = shared::FileNonValido(file_, doc_->messaggio);
      return false;
    }
    if (cancellata) continue;
    riga->clear();
    for (qsizetype i = 0; i < campi_.size(); ++i) {
      char* dati = record + posizioni_.at(i);
      const int n = campi_.at(i).lunghezza;
      QVariant v;
      switch (tipi_.at(i)) {
        case pxfAlpha: {
          char* s = nullptr;
          if (PX_get_data_alpha(px, dati, n, &s) > 0 && s) {
            v = testo(s, qsizetype(std::strlen(s)));
            px->free(px, s);
          }
          break;
        }
        case pxfDate: {
          long g = 0;
          if (PX_get_data_long(px, dati, n, &g) > 0 && g > 0) v = DataParadox(g);  // an empty field reads as day 0
          break;
        }
        case pxfShort: {
          short s = 0;
          if (PX_get_data_short(px, dati, n, &s) > 0) v = qint64(s);
          break;
        }
        case pxfLong: case pxfAutoInc: {
          long l = 0;
          if (PX_get_data_long(px, dati, n, &l) > 0) v = qint64(l);
          break;
        }
        case pxfCurrency: case pxfNumber: {
          double d = 0;
          if (PX_get_data_double(px, dati, n, &d) > 0) v = d;
          break;
        }
        case pxfBCD: {
          char* s = nullptr;
          if (PX_get_data_bcd(px, reinterpret_cast<unsigned char*>(dati), PX_get_field(px, int(i))->px_fdc, &s) > 0 && s) {
            v = std::strtod(s, nullptr);
            px->free(px, s);
          }
          break;
        }
        case pxfLogical: {
          char c = 0;
          if (PX_get_data_byte(px, dati, n, &c) > 0) v = c != 0;
          break;
        }
        case pxfTime: {
          long ms = 0;
          if (PX_get_data_long(px, dati, n, &ms) > 0) v = QTime::fromMSecsSinceStartOfDay(int(ms));
          break;
        }
        case pxfTimestamp: {
          double ms = 0;
          // Milliseconds since year 1: beyond year 9999 (or not a number) it is no time at all.
          if (PX_get_data_double(px, dati, n, &ms) > 0 && std::isfinite(ms) && ms >= 0 && ms < 3.2e14) {
            const qint64 tot = qint64(ms);
            v = QDateTime(DataParadox(long(tot / 86400000)), QTime::fromMSecsSinceStartOfDay(int(tot % 86400000)));
          }
          break;
        }
        case pxfMemoBLOb: case pxfFmtMemoBLOb: case pxfBLOb: case pxfOLE: case pxfGraphic: {
          const std::optional<QByteArray> b = LeggiBlob(doc_->mb, dati, n);
          if (campi_.at(i).tipo == QLatin1Char('M'))
            v = b ? testo(b->constData(), b->size()) : QString();
          else if (b)
            v = *b;
          break;
        }
        default: {
          char* b = nullptr;
          if (PX_get_data_bytes(px, dati, n, &b) > 0 && b) {
            v = QByteArray(b, n);
            px->free(px, b);
          }
        }
      }
      riga->append(v);
    }
    return true;
  }
  return false;
}

}  // namespace archive::importazione
