#include "platform/scan/Scanner.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <cstring>
#include <sane/sane.h>
#include <sane/saneopts.h>
#include <vector>

namespace scan {

namespace {

// sane_init and sane_exit bracket every use of the library; they are counted so
// that nested users share one initialisation.
QMutex& mutexLibreria() {
  static QMutex m;
  return m;
}
int& utentiLibreria() {
  static int n = 0;
  return n;
}

QString testoStato(SANE_Status s) { return QString::fromLocal8Bit(sane_strstatus(s)); }

class Libreria {
 public:
  Libreria() {
    QMutexLocker l(&mutexLibreria());
    if (utentiLibreria() == 0) {
      SANE_Int versione = 0;
      stato_ = sane_init(&versione, nullptr);
      if (stato_ != SANE_STATUS_GOOD) return;
    }
    ++utentiLibreria();
    attiva_ = true;
  }
  ~Libreria() {
    if (!attiva_) return;
    QMutexLocker l(&mutexLibreria());
    if (--utentiLibreria() == 0) sane_exit();
  }
  Libreria(const Libreria&) = delete;
  Libreria& operator=(const Libreria&) = delete;
  bool attiva() const { return attiva_; }
  QString errore() const { return QStringLiteral("SANE non disponibile: ") + testoStato(stato_); }

 private:
  bool attiva_ = false;
  SANE_Status stato_ = SANE_STATUS_GOOD;
};

// One frame as the device sends it.
struct Fotogramma {
  SANE_Parameters p{};
  QByteArray dati;
  int righe() const {
    if (p.bytes_per_line <= 0) return 0;
    const int lette = int(dati.size() / p.bytes_per_line);
    return p.lines > 0 ? std::min(p.lines, lette) : lette;  // a hand scanner says -1: what arrived
  }
  // Sample `i` of row `y` brought to 0..255; 1-bit grey is 1 for black.
  int campione(int y, int i, bool grigio) const {
    const auto* riga = reinterpret_cast<const uchar*>(dati.constData()) + qsizetype(y) * p.bytes_per_line;
    switch (p.depth) {
      case 1: {
        const bool acceso = (riga[i / 8] >> (7 - i % 8)) & 1;
        return acceso != grigio ? 255 : 0;
      }
      case 16: {
        quint16 v;
        std::memcpy(&v, riga + qsizetype(i) * 2, 2);  // host byte order, as SANE sends it
        return v >> 8;
      }
      default:
        return riga[i];
    }
  }
};

QImage componi(const std::vector<Fotogramma>& fotogrammi) {
  if (fotogrammi.empty()) return {};
  const Fotogramma& primo = fotogrammi.front();
  const int larghezza = primo.p.pixels_per_line;
  int altezza = primo.righe();
  for (const Fotogramma& f : fotogrammi) altezza = std::min(altezza, f.righe());
  if (larghezza <= 0 || altezza <= 0) return {};
  if (primo.p.format == SANE_FRAME_GRAY) {
    QImage img(larghezza, altezza, QImage::Format_Grayscale8);
    for (int y = 0; y < altezza; ++y) {
      uchar* r = img.scanLine(y);
      for (int x = 0; x < larghezza; ++x) r[x] = uchar(primo.campione(y, x, true));
    }
    return img;
  }
  QImage img(larghezza, altezza, QImage::Format_RGB888);
  img.fill(Qt::black);
  for (const Fotogramma& f : fotogrammi) {
    for (int y = 0; y < altezza; ++y) {
      uchar* r = img.scanLine(y);
      for (int x = 0; x < larghezza; ++x) {
        if (f.p.format == SANE_FRAME_RGB) {
          for (int c = 0; c < 3; ++c) r[x * 3 + c] = uchar(f.campione(y, x * 3 + c, false));
        } else {
          const int c = f.p.format == SANE_FRAME_RED ? 0 : f.p.format == SANE_FRAME_GREEN ? 1 : 2;
          r[x * 3 + c] = uchar(f.campione(y, x, false));
        }
      }
    }
  }
  return img;
}

}  // namespace

QString DeviceInfo::label() const {
  const QString testo = QString(vendor + QLatin1Char(' ') + model).trimmed();
  return testo.isEmpty() ? name : testo;
}

QList<DeviceInfo> devices(QString* error) {
  Libreria libreria;
  if (!libreria.attiva()) {
    if (error) *error = libreria.errore();
    return {};
  }
  const SANE_Device** elenco = nullptr;
  const SANE_Status s = sane_get_devices(&elenco, SANE_FALSE);
  if (s != SANE_STATUS_GOOD) {
    if (error) *error = testoStato(s);
    return {};
  }
  QList<DeviceInfo> r;
  for (int i = 0; elenco && elenco[i]; ++i)
    r.append({QString::fromLocal8Bit(elenco[i]->name), QString::fromLocal8Bit(elenco[i]->vendor),
              QString::fromLocal8Bit(elenco[i]->model), QString::fromLocal8Bit(elenco[i]->type)});
  return r;
}

struct Device::Data {
  std::unique_ptr<Libreria> libreria;
  SANE_Handle handle = nullptr;
  std::atomic<bool> annullato{false};

  // The option's number and description, -1 when the device has no such option.
  int cerca(const QString& nome, const SANE_Option_Descriptor** descrizione) const {
    if (!handle) return -1;
    SANE_Int quante = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &quante, nullptr) != SANE_STATUS_GOOD) return -1;
    const QByteArray voluto = nome.toLatin1();
    for (int i = 1; i < quante; ++i) {
      const SANE_Option_Descriptor* o = sane_get_option_descriptor(handle, i);
      if (o && o->name && voluto == o->name) {
        *descrizione = o;
        return i;
      }
    }
    return -1;
  }
};

Device::Device() : d(std::make_unique<Data>()) {}
Device::~Device() { close(); }

bool Device::open(const QString& name, QString* error) {
  close();
  d->libreria = std::make_unique<Libreria>();
  if (!d->libreria->attiva()) {
    if (error) *error = d->libreria->errore();
    d->libreria.reset();
    return false;
  }
  const QByteArray nome = name.toLocal8Bit();
  const SANE_Status s = sane_open(nome.constData(), &d->handle);
  if (s != SANE_STATUS_GOOD) {
    d->handle = nullptr;
    d->libreria.reset();
    if (error) *error = QStringLiteral("Impossibile aprire lo scanner %1: %2").arg(name, testoStato(s));
    return false;
  }
  return true;
}

bool Device::isOpen() const { return d->handle != nullptr; }

void Device::close() {
  if (d->handle) sane_close(d->handle);
  d->handle = nullptr;
  d->libreria.reset();
}

QStringList Device::choices(const QString& option) const {
  const SANE_Option_Descriptor* o = nullptr;
  if (d->cerca(option, &o) < 0 || o->constraint_type != SANE_CONSTRAINT_STRING_LIST) return {};
  QStringList r;
  for (const SANE_String_Const* v = o->constraint.string_list; v && *v; ++v) r << QString::fromLocal8Bit(*v);
  return r;
}

QVariant Device::option(const QString& option) const {
  const SANE_Option_Descriptor* o = nullptr;
  const int n = d->cerca(option, &o);
  if (n < 0 || !SANE_OPTION_IS_ACTIVE(o->cap) || o->size <= 0) return {};
  std::vector<char> buffer(size_t(o->size) + 1, 0);
  if (sane_control_option(d->handle, n, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) != SANE_STATUS_GOOD) return {};
  SANE_Word w;
  switch (o->type) {
    case SANE_TYPE_BOOL:
      std::memcpy(&w, buffer.data(), sizeof w);
      return w != SANE_FALSE;
    case SANE_TYPE_INT:
      std::memcpy(&w, buffer.data(), sizeof w);
      return int(w);
    case SANE_TYPE_FIXED:
      std::memcpy(&w, buffer.data(), sizeof w);
      return SANE_UNFIX(w);
    case SANE_TYPE_STRING:
      return QString::fromLocal8Bit(buffer.data());
    default:
      return {};
  }
}

bool Device::setOption(const QString& option, const QVariant& value) {
  const SANE_Option_Descriptor* o = nullptr;
  const int n = d->cerca(option, &o);
  if (n < 0 || !SANE_OPTION_IS_ACTIVE(o->cap) || !SANE_OPTION_IS_SETTABLE(o->cap) || o->size <= 0) return false;
  std::vector<char> buffer(size_t(o->size) + 1, 0);
  SANE_Word w = 0;
  switch (o->type) {
    case SANE_TYPE_BOOL: w = value.toBool() ? SANE_TRUE : SANE_FALSE; break;
    case SANE_TYPE_INT: w = SANE_Word(value.toInt()); break;
    case SANE_TYPE_FIXED: w = SANE_FIX(value.toDouble()); break;
    case SANE_TYPE_STRING: {
      if (o->constraint_type == SANE_CONSTRAINT_STRING_LIST && !choices(option).contains(value.toString())) return false;
      const QByteArray testo = value.toString().toLocal8Bit();
      if (testo.size() >= o->size) return false;
      std::memcpy(buffer.data(), testo.constData(), size_t(testo.size()));
      break;
    }
    default:
      return false;
  }
  if (o->type != SANE_TYPE_STRING) std::memcpy(buffer.data(), &w, sizeof w);
  SANE_Int info = 0;
  return sane_control_option(d->handle, n, SANE_ACTION_SET_VALUE, buffer.data(), &info) == SANE_STATUS_GOOD;
}

void Device::setOptions(const Options& options) {
  for (const auto& [nome, valore] : options) setOption(nome, valore);
}

QImage Device::acquire(QString* error, bool* cancelled) {
  if (cancelled) *cancelled = false;
  if (!d->handle) {
    if (error) *error = QStringLiteral("Nessuno scanner aperto");
    return {};
  }
  d->annullato = false;
  std::vector<Fotogramma> fotogrammi;
  auto fallito = [&](SANE_Status s) {
    sane_cancel(d->handle);
    const bool annullato = s == SANE_STATUS_CANCELLED || d->annullato;
    if (cancelled) *cancelled = annullato;
    if (error) *error = annullato ? QStringLiteral("Acquisizione annullata") : testoStato(s);
    return QImage();
  };
  std::vector<SANE_Byte> blocco(64 * 1024);
  for (;;) {
    SANE_Status s = sane_start(d->handle);
    if (s != SANE_STATUS_GOOD) return fallito(s);
    Fotogramma f;
    s = sane_get_parameters(d->handle, &f.p);
    if (s != SANE_STATUS_GOOD) return fallito(s);
    if (f.p.lines > 0 && f.p.bytes_per_line > 0) f.dati.reserve(qsizetype(f.p.lines) * f.p.bytes_per_line);
    for (;;) {
      SANE_Int letti = 0;
      s = sane_read(d->handle, blocco.data(), SANE_Int(blocco.size()), &letti);
      if (s == SANE_STATUS_EOF) break;
      if (s != SANE_STATUS_GOOD || d->annullato) return fallito(d->annullato ? SANE_STATUS_CANCELLED : s);
      f.dati.append(reinterpret_cast<const char*>(blocco.data()), letti);
    }
    // Some backends answer a cancel with the end of the frame.
    if (d->annullato) return fallito(SANE_STATUS_CANCELLED);
    const bool ultimo = f.p.last_frame;
    fotogrammi.push_back(std::move(f));
    if (ultimo || fotogrammi.size() >= 3) break;
  }
  sane_cancel(d->handle);  // the page is complete: the device may rest
  QImage img = componi(fotogrammi);
  if (img.isNull()) {
    if (error) *error = QStringLiteral("Lo scanner non ha fornito alcuna immagine");
    return img;
  }
  const QVariant risoluzione = option(QStringLiteral(SANE_NAME_SCAN_RESOLUTION));
  if (risoluzione.isValid() && risoluzione.toDouble() > 0) {
    const int dpm = int(risoluzione.toDouble() / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
  }
  return img;
}

void Device::cancel() {
  d->annullato = true;
  if (d->handle) sane_cancel(d->handle);
}

}  // namespace scan
