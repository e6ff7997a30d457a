#include "printing/designer/NavigatoreDXF.h"

#include "shared/dati/FileEsterni.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>

namespace printing {

namespace {

constexpr double kPixelFont = 100;          // texts are laid out at this size, then scaled to their height
constexpr int kProfonditaBlocchi = 16;       // blocks inserted inside blocks, at most this deep
constexpr qint64 kElementiMassimi = 2000000;  // a drawing expanded past this is cut short
constexpr qint64 kByteMassimi = 256LL * 1024 * 1024;
constexpr int kPuntiPerMetro96Dpi = 3780;

QFont carattereTesti() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(int(kPixelFont));
  return f;
}

struct TestoLocale {
  QString testo;
  QTransform posizione;
  int allineamento = 0;  // 0 left, 1 centre, 2 right of the anchor
};

struct Inserto {
  QString blocco;
  QVector<QTransform> copie;  // one per cell of the insert's array
};

struct Blocco {
  QPointF base;
  QPainterPath tratti;
  QVector<TestoLocale> testi;
  QVector<Inserto> inserti;
};

// dxflib hands over the entities one by one; polylines come as a header and their vertices.
class Lettore : public DL_CreationAdapter {
 public:
  Blocco modello;
  QHash<QString, Blocco> blocchi;

  void fine() { chiudiPolilinea(); }

  void addBlock(const DL_BlockData& d) override {
    chiudiPolilinea();
    m_nomeBlocco = QString::fromStdString(d.name).toUpper();
    Blocco& b = blocchi[m_nomeBlocco];
    b = Blocco{};
    b.base = QPointF(d.bpx, d.bpy);
  }
  void endBlock() override {
    chiudiPolilinea();
    m_nomeBlocco.clear();
  }
  void addLine(const DL_LineData& d) override {
    chiudiPolilinea();
    corrente().tratti.moveTo(d.x1, d.y1);
    corrente().tratti.lineTo(d.x2, d.y2);
  }
  void addCircle(const DL_CircleData& d) override {
    chiudiPolilinea();
    if (d.radius > 0) corrente().tratti.addEllipse(QPointF(d.cx, d.cy), d.radius, d.radius);
  }
  void addArc(const DL_ArcData& d) override {
    chiudiPolilinea();
    if (d.radius <= 0) return;
    // Counter-clockwise from the first angle to the second, in a drawing whose y grows upwards.
    double ampiezza = std::fmod(d.angle2 - d.angle1, 360.0);
    if (ampiezza <= 0) ampiezza += 360.0;
    arco(corrente().tratti, QPointF(d.cx, d.cy), d.radius, d.angle1, ampiezza, true);
  }
  void addPolyline(const DL_PolylineData& d) override {
    chiudiPolilinea();
    m_polilinea = true;
    m_chiusa = d.flags & 1;
    m_vertici.clear();
  }
  void addVertex(const DL_VertexData& d) override {
    if (m_polilinea) m_vertici.append({QPointF(d.x, d.y), d.bulge});
  }
  void endSequence() override { chiudiPolilinea(); }
  void addText(const DL_TextData& d) override {
    chiudiPolilinea();
    // A justified text hangs on its second alignment point.
    const bool allineato = d.hJustification != 0 || d.vJustification != 0;
    testo(QString::fromStdString(d.text), allineato ? QPointF(d.apx, d.apy) : QPointF(d.ipx, d.ipy), d.height,
          d.xScaleFactor > 0 ? d.xScaleFactor : 1, d.angle, d.hJustification == 1 || d.hJustification == 4 ? 1 : d.hJustification == 2 ? 2 : 0);
  }
  void addMText(const DL_MTextData& d) override {
    chiudiPolilinea();
    QString t = QString::fromStdString(d.text);
    t.replace(QStringLiteral("\\P"), QStringLiteral("\n"));
    t.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    const QStringList righe = t.split(QLatin1Char('\n'));
    // The lines run down from the insertion point, one and two thirds of the height apart.
    for (int i = 0; i < righe.size(); ++i) {
      const QTransform r = QTransform().rotateRadians(d.angle);
      const QPointF passo = r.map(QPointF(0, -(i + 1) * d.height * 5.0 / 3.0 + d.height * 2.0 / 3.0));
      testo(righe.at(i), QPointF(d.ipx, d.ipy) + passo, d.height, 1, d.angle, 0);
    }
  }
  void addInsert(const DL_InsertData& d) override {
    chiudiPolilinea();
    Inserto ins;
    ins.blocco = QString::fromStdString(d.name).toUpper();
    const double sx = d.sx == 0 ? 1 : d.sx, sy = d.sy == 0 ? 1 : d.sy;
    const int colonne = std::clamp(d.cols, 1, 100), righe = std::clamp(d.rows, 1, 100);
    for (int c = 0; c < colonne; ++c)
      for (int r = 0; r < righe; ++r)
        ins.copie.append(QTransform::fromScale(sx, sy) * QTransform::fromTranslate(c * d.colSp, r * d.rowSp) * QTransform().rotate(d.angle) *
                         QTransform::fromTranslate(d.ipx, d.ipy));
    corrente().inserti.append(ins);
  }

  static void arco(QPainterPath& p, QPointF centro, double raggio, double inizio, double ampiezza, bool sposta) {
    // QPainterPath counts angles as a screen does (y downwards): the signs turn for a drawing.
    const double a = inizio * std::numbers::pi / 180.0;
    const QPointF primo = centro + QPointF(raggio * std::cos(a), raggio * std::sin(a));
    if (sposta) p.moveTo(primo);
    p.arcTo(QRectF(centro.x() - raggio, centro.y() - raggio, 2 * raggio, 2 * raggio), -inizio, -ampiezza);
  }

 private:
  Blocco& corrente() { return m_nomeBlocco.isEmpty() ? modello : blocchi[m_nomeBlocco]; }

  void testo(const QString& t, QPointF punto, double altezza, double scalaX, double angolo, int allineamento) {
    if (t.isEmpty() || altezza <= 0) return;
    const double k = altezza / kPixelFont;
    corrente().testi.append({t, QTransform::fromScale(k * scalaX, -k) * QTransform().rotateRadians(angolo) * QTransform::fromTranslate(punto.x(), punto.y()),
                             allineamento});
  }

  void chiudiPolilinea() {
    if (!m_polilinea) return;
    m_polilinea = false;
    const int n = int(m_vertici.size());
    if (n < 2) return;
    QPainterPath& p = corrente().tratti;
    p.moveTo(m_vertici.first().punto);
    const int lati = m_chiusa ? n : n - 1;
    for (int i = 0; i < lati; ++i) segmento(p, m_vertici.at(i), m_vertici.at((i + 1) % n).punto);
  }

  struct Vertice {
    QPointF punto;
    double bulge;
  };
  // A straight side, or the arc its bulge says (the tangent of a quarter of the included angle).
  static void segmento(QPainterPath& p, const Vertice& da, QPointF a) {
    const QPointF corda = a - da.punto;
    const double c = std::hypot(corda.x(), corda.y());
    if (std::abs(da.bulge) < 1e-9 || c == 0) {
      p.lineTo(a);
      return;
    }
    const double angolo = 4 * std::atan(da.bulge);  // counter-clockwise when positive
    const QPointF normale(-corda.y() / c, corda.x() / c);
    const QPointF centro = (da.punto + a) / 2 + normale * (c / 2 / std::tan(angolo / 2));
    const double raggio = std::hypot(da.punto.x() - centro.x(), da.punto.y() - centro.y());
    const double inizio = std::atan2(da.punto.y() - centro.y(), da.punto.x() - centro.x()) * 180.0 / std::numbers::pi;
    arco(p, centro, raggio, inizio, angolo * 180.0 / std::numbers::pi, false);
  }

  QString m_nomeBlocco;
  bool m_polilinea = false;
  bool m_chiusa = false;
  QVector<Vertice> m_vertici;
};

// dxflib trusts the counts a file declares (the vertices of a light polyline, the
// knots and points of a spline, the vertices of a leader) and allocates by them, and
// it stops reading at a line it cannot hold. So the groups are read here first: each
// code must be a number, each count no more than the entity really carries, no
// vertex value may come before its count; the library then reads the groups as they
// were checked, one clean line each.
struct ConteggioDXF {
  int codiceConteggio;  // the group that declares the count
  int codiceElemento;   // the group that opens each counted element
};

bool GruppiDXF(const QByteArray& contenuto, std::string* pulito, QString* motivo) {
  constexpr qsizetype kLunghezzaRiga = 1000;  // below the library's own line buffer
  constexpr int kCodiceMassimo = 1071;
  QList<QByteArrayView> righe;
  for (qsizetype inizio = 0; inizio < contenuto.size();) {
    qsizetype fine = contenuto.indexOf('\n', inizio);
    if (fine < 0) fine = contenuto.size();
    // As the library reads a line: the line break goes, blanks stay (a text may begin with one).
    QByteArrayView r(contenuto.constData() + inizio, fine - inizio);
    // The library keeps a line as a C string: a zero byte ends it there.
    if (const qsizetype zero = r.indexOf('\0'); zero >= 0) r.truncate(zero);
    while (!r.isEmpty() && (r.back() == '\r' || r.back() == '\n')) r.chop(1);
    righe.append(r);
    inizio = fine + 1;
  }
  if (righe.size() < 2) {
    *motivo = QStringLiteral("nessun gruppo DXF");
    return false;
  }
  // The counts of an entity, checked when the next entity begins.
  QByteArray entita;
  QHash<int, qint64> dichiarati, contati;
  bool primoVertice = false;  // a light polyline's bulge needs a vertex before it
  const auto controlla = [&]() {
    const ConteggioDXF* regole = nullptr;
    int n = 0;
    static const ConteggioDXF polilinea[] = {{90, 10}};
    static const ConteggioDXF spline[] = {{72, 40}, {73, 10}, {74, 11}};
    static const ConteggioDXF leader[] = {{76, 10}};
    if (entita == "LWPOLYLINE") regole = polilinea, n = 1;
    else if (entita == "SPLINE") regole = spline, n = 3;
    else if (entita == "LEADER") regole = leader, n = 1;
    for (int i = 0; i < n; ++i)
      if (dichiarati.value(regole[i].codiceConteggio) > contati.value(regole[i].codiceElemento)) return false;
    return true;
  };
  pulito->reserve(size_t(contenuto.size()));
  for (qsizetype i = 0; i + 1 < righe.size(); i += 2) {
    bool ok = false;
    const int codice = QByteArray(righe.at(i).data(), righe.at(i).size()).trimmed().toInt(&ok);
    const QByteArrayView valore = righe.at(i + 1);
    if (!ok || codice < 0 || codice > kCodiceMassimo) {
      *motivo = QStringLiteral("gruppo non valido alla riga %1").arg(i + 1);
      return false;
    }
    if (valore.size() > kLunghezzaRiga) {
      *motivo = QStringLiteral("riga %1 troppo lunga").arg(i + 2);
      return false;
    }
    if (codice == 0) {
      if (!controlla()) {
        *motivo = QStringLiteral("un elemento %1 dichiara più punti di quelli che contiene").arg(QString::fromLatin1(entita));
        return false;
      }
      entita = QByteArray(valore.data(), valore.size()).trimmed().toUpper();
      dichiarati.clear();
      contati.clear();
      primoVertice = false;
    } else if (entita == "LWPOLYLINE" || entita == "SPLINE" || entita == "LEADER") {
      const bool conteggio = (entita == "LWPOLYLINE" && codice == 90) || (entita == "SPLINE" && codice >= 72 && codice <= 74) ||
                             (entita == "LEADER" && codice == 76);
      if (conteggio) {
        if (dichiarati.contains(codice)) {
          *motivo = QStringLiteral("un elemento %1 dichiara due volte i suoi punti").arg(QString::fromLatin1(entita));
          return false;
        }
        const qint64 n = QByteArray(valore.data(), valore.size()).trimmed().toLongLong(&ok);
        if (!ok || n < 0 || n > contenuto.size()) {
          *motivo = QStringLiteral("numero di punti non valido alla riga %1").arg(i + 2);
          return false;
        }
        dichiarati.insert(codice, n);
      } else {
        contati[codice] += 1;
        if (entita == "LWPOLYLINE" && (codice == 10 || codice == 20 || codice == 30 || codice == 42)) {
          if (!dichiarati.contains(90) || (codice == 42 && !primoVertice)) {
            *motivo = QStringLiteral("vertice prima del numero dei vertici alla riga %1").arg(i + 2);
            return false;
          }
          if (codice == 10) primoVertice = true;
        }
      }
    }
    pulito->append(std::to_string(codice)).append(1, '\n').append(valore.data(), size_t(valore.size())).append(1, '\n');
  }
  if (!controlla()) {
    *motivo = QStringLiteral("un elemento %1 dichiara più punti di quelli che contiene").arg(QString::fromLatin1(entita));
    return false;
  }
  return true;
}

QRectF rettangoloTesto(const DisegnoDXF::Testo& t) {
  const QFontMetricsF m(carattereTesti());
  return t.posizione.mapRect(QRectF(0, -m.ascent(), m.horizontalAdvance(t.testo), m.height()));
}

}  // namespace

bool DisegnoDXF::carica(const QString& file, QString* errore) {
  auto rifiuta = [&](const QString& motivo) {
    if (errore) *errore = motivo;
    return false;
  };
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return rifiuta(QStringLiteral("Impossibile leggere il file %1").arg(file));
  if (f.size() > kByteMassimi) return rifiuta(QStringLiteral("Il disegno %1 è troppo grande per essere importato").arg(file));
  std::string pulito;
  QString motivo;
  if (!GruppiDXF(f.readAll(), &pulito, &motivo)) return rifiuta(shared::FileNonValido(file, motivo));
  std::istringstream flusso(std::move(pulito));
  Lettore l;
  try {
    DL_Dxf dxf;
    if (!dxf.in(flusso, &l)) return rifiuta(shared::FileNonValido(file, QStringLiteral("non è un disegno DXF leggibile")));
  } catch (const std::exception&) {
    // The library allocates as the file says; what it cannot hold is a damaged file.
    return rifiuta(shared::FileNonValido(file));
  }
  l.fine();
  *this = DisegnoDXF{};
  qint64 elementi = 0;
  // Inserts are expanded into the model space; a block that inserts itself stops at the depth limit.
  std::function<void(const Blocco&, const QTransform&, int)> espandi = [&](const Blocco& b, const QTransform& t, int profondita) {
    if (elementi > kElementiMassimi) return;
    elementi += 1 + b.tratti.elementCount() + b.testi.size();  // an empty block inserted in an array counts too
    m_tratti.addPath(t.map(b.tratti));
    for (const TestoLocale& testo : b.testi) {
      QTransform posizione = testo.posizione;
      if (testo.allineamento) {
        const double w = QFontMetricsF(carattereTesti()).horizontalAdvance(testo.testo);
        posizione = QTransform::fromTranslate(-w * testo.allineamento / 2, 0) * posizione;
      }
      m_testi.append({testo.testo, posizione * t});
    }
    if (profondita >= kProfonditaBlocchi) return;
    for (const Inserto& ins : b.inserti) {
      const auto it = l.blocchi.constFind(ins.blocco);
      if (it == l.blocchi.cend()) continue;
      for (const QTransform& copia : ins.copie) espandi(*it, QTransform::fromTranslate(-it->base.x(), -it->base.y()) * copia * t, profondita + 1);
    }
  };
  espandi(l.modello, QTransform(), 0);
  if (vuoto()) return rifiuta(QStringLiteral("Il file %1 non contiene un disegno DXF da importare").arg(file));
  m_limiti = m_tratti.boundingRect();
  for (const Testo& t : m_testi) m_limiti = m_limiti.isNull() ? rettangoloTesto(t) : m_limiti.united(rettangoloTesto(t));
  return true;
}

void DisegnoDXF::disegna(QPainter& p, const QTransform& verso, double spessore) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPen penna(Qt::black, spessore);
  penna.setCosmetic(true);
  p.setPen(penna);
  p.setBrush(Qt::NoBrush);
  p.setTransform(verso, true);
  p.drawPath(m_tratti);
  p.setFont(carattereTesti());
  const QTransform base = p.transform();
  for (const Testo& t : m_testi) {
    p.setTransform(t.posizione * base);
    p.drawText(QPointF(0, 0), t.testo);
  }
  p.restore();
}

NavigatoreDXF::NavigatoreDXF(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sgDrawingNavigatorIMG"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
}

void NavigatoreDXF::imposta(const DisegnoDXF* disegno) {
  m_disegno = disegno;
  FitToSize();
}

QRectF NavigatoreDXF::adattato() const {
  const QRectF area = QRectF(rect()).adjusted(10, 10, -10, -10);
  if (!m_disegno || area.width() <= 0 || area.height() <= 0) return area;
  QSizeF s = m_disegno->limiti().size();
  if (s.width() <= 0) s.setWidth(s.height() > 0 ? s.height() / 100 : 1);
  if (s.height() <= 0) s.setHeight(s.width() / 100);
  s.scale(area.size(), Qt::KeepAspectRatio);
  return QRectF(area.center() - QPointF(s.width() / 2, s.height() / 2), s);
}

void NavigatoreDXF::FitToSize() {
  m_quadro = m_disegno ? adattato() : QRectF();
  m_toccato = false;
  cambiato();
}

double NavigatoreDXF::Scale() const {
  const double w = adattato().width();
  return w > 0 ? m_quadro.width() / w : 1;
}

void NavigatoreDXF::setScale(double scala) {
  if (scala < 0.1 || Scale() <= 0) return;
  zoomAttorno(QRectF(rect()).center(), scala / Scale());
}

void NavigatoreDXF::zoomAttorno(QPointF centro, double fattore) {
  m_quadro = QRectF(centro + (m_quadro.topLeft() - centro) * fattore, m_quadro.size() * fattore);
  m_toccato = true;
  cambiato();
}

void NavigatoreDXF::MovePictureRect(QPointF spostamento) {
  m_quadro.translate(spostamento);
  m_toccato = true;
  cambiato();
}

QTransform NavigatoreDXF::versoSchermo() const {
  if (!m_disegno) return {};
  QRectF e = m_disegno->limiti();
  const QRectF a = adattato();
  // The fitted picture's proportions, whatever the extents' (a single line has no height).
  const double k = a.width() > 0 ? m_quadro.width() / a.width() : 1;
  const double scala = e.width() > 0 && e.height() > 0 ? std::min(m_quadro.width() / e.width(), m_quadro.height() / e.height())
                       : e.width() > 0                 ? m_quadro.width() / e.width()
                       : e.height() > 0                ? m_quadro.height() / e.height()
                                                       : k;
  const QPointF centroDisegno = e.center();
  return QTransform::fromTranslate(-centroDisegno.x(), -centroDisegno.y()) * QTransform::fromScale(scala, -scala) *
         QTransform::fromTranslate(m_quadro.center().x(), m_quadro.center().y());
}

QImage NavigatoreDXF::cattura(int larghezza) const {
  const int w = std::max(1, width()), h = std::max(1, height());
  const int altezza = std::max(1, int(std::lround(double(larghezza) * h / w)));
  QImage immagine(larghezza, altezza, QImage::Format_RGB32);
  immagine.fill(Qt::white);
  immagine.setDotsPerMeterX(kPuntiPerMetro96Dpi);
  immagine.setDotsPerMeterY(kPuntiPerMetro96Dpi);
  if (!m_disegno) return immagine;
  QPainter p(&immagine);
  const double kx = double(larghezza) / w, ky = double(altezza) / h;
  m_disegno->disegna(p, versoSchermo() * QTransform::fromScale(kx, ky), std::max(1.0, kx));
  return immagine;
}

void NavigatoreDXF::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (m_disegno) m_disegno->disegna(p, versoSchermo());
  if (!m_rettangolo.isNull()) {
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p.drawRect(m_rettangolo);
  }
}

void NavigatoreDXF::resizeEvent(QResizeEvent* e) {
  // Fitted until the user zooms or pans: a window that grows shows the whole drawing again.
  if (!m_toccato) FitToSize();
  else m_quadro.translate(QPointF(e->size().width() - e->oldSize().width(), e->size().height() - e->oldSize().height()) / 2);
  QWidget::resizeEvent(e);
  cambiato();
}

void NavigatoreDXF::cambiato() {
  update();
  Q_EMIT quadroCambiato();
}

void NavigatoreDXF::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  if (m_zoom) m_inizioRettangolo = e->position();
  else PointTemp = e->position();
}

void NavigatoreDXF::mouseMoveEvent(QMouseEvent* e) {
  if (!m_zoom && PointTemp != QPointF(-1, -1)) {
    MovePictureRect(e->position() - PointTemp);
    PointTemp = e->position();
  } else if (m_zoom && m_inizioRettangolo != QPointF(-1, -1)) {
    m_rettangolo = QRectF(m_inizioRettangolo, e->position()).normalized();
    update();
  }
}

void NavigatoreDXF::mouseReleaseEvent(QMouseEvent*) {
  PointTemp = QPointF(-1, -1);
  const QRectF r = m_rettangolo;
  m_inizioRettangolo = QPointF(-1, -1);
  m_rettangolo = QRectF();
  // The rectangle drawn fills the window.
  if (m_zoom && r.width() > 4 && r.height() > 4) {
    const double f = std::min(width() / r.width(), height() / r.height());
    const QPointF centro = QRectF(rect()).center();
    m_quadro = QRectF(centro + (m_quadro.topLeft() - r.center()) * f, m_quadro.size() * f);
    m_toccato = true;
  }
  cambiato();
}

void NavigatoreDXF::wheelEvent(QWheelEvent* e) {
  if (!m_zoom || e->angleDelta().y() == 0) return;
  const double f = e->angleDelta().y() > 0 ? 1.25 : 0.8;
  if (Scale() * f >= 0.05) zoomAttorno(e->position(), f);
}

}  // namespace printing
