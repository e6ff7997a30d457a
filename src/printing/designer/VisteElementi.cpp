/*
 * Turns an element row, a map of column values, into a Qt widget for the design page.
 * CreaVistaElemento() chooses the widget by TIPO, then gives every kind the same finish: geometry,
 * background role, identifying properties and mouse handling. Both grid kinds end in one painted
 * widget, VistaGriglia, after their tab-separated COLONNE and RIGHE texts have been parsed. Fonts,
 * alignment and hints come from small functions that other views can call with the same row.
 */
#include "printing/designer/VisteElementi.h"

#include "printing/DatiDocumento.h"
#include "printing/ModelloStampa.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace printing {

namespace {

QString testo(const QVariantMap& r, const char* campo) { return Valore(&r, QString::fromLatin1(campo)).toString(); }
int intero(const QVariantMap& r, const char* campo) { return Valore(&r, QString::fromLatin1(campo)).toInt(); }


// Columns and rows of a grid as its view draws them.
class VistaGriglia : public QWidget {
 public:
  // The outer vector of `celle` holds rows, each a list of cells by column. `righeOrizzontali`
  // selects the look as well as the lines: true gives a white ground with row lines, false a grey
  // ground without them.
  VistaGriglia(QWidget* padre, QVector<int> larghezze, QVector<QStringList> celle, int altezzaRiga, bool righeOrizzontali)
      : QWidget(padre), m_larghezze(std::move(larghezze)), m_celle(std::move(celle)), m_riga(altezzaRiga), m_orizzontali(righeOrizzontali) {}

 protected:
  // Draws column by column, with x as the running left edge. The widths decide how many columns
  // appear: cells beyond them are not drawn, and a row with fewer cells leaves the rest blank.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), m_orizzontali ? QColor(Qt::white) : QColor(0xD6, 0xD6, 0xD6));
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(font());
    int x = 0;
    for (int c = 0; c < m_larghezze.size(); ++c) {
      const int w = m_larghezze.at(c);
      for (int r = 0; r < m_celle.size(); ++r) {
        const QStringList& riga = m_celle.at(r);
        if (c < riga.size()) p.drawText(QRect(x + 2, r * m_riga, w - 4, m_riga), Qt::AlignVCenter | Qt::AlignLeft, riga.at(c).trimmed());
      }
      x += w;
      p.drawLine(x, 0, x, height());
    }
    // The row height is the step of the loop, so it must be positive; the two builders pass 21 and
    // 18.
    if (m_orizzontali)
      for (int y = m_riga; y < height(); y += m_riga) p.drawLine(0, y, width(), y);
  }

 private:
  QVector<int> m_larghezze;
  QVector<QStringList> m_celle;
  int m_riga;
  bool m_orizzontali;
};

// Splits on line feeds after dropping carriage returns, then removes empty lines at the end:
// "a\r\nb\r\n" gives "a" and "b", and an empty text gives no lines. Empty lines in the middle
// stay, since a row's position matters.
QStringList righeTesto(const QString& t) {
  QStringList r = QString(t).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
  while (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
  return r;
}

// Each line of COLONNE is one column, with tab-separated parts: part 1 is shown as the field, part
// 2 as the title, part 3 is the width. The view has two rows, titles above field names. value()
// returns an empty text for a missing part, so a short line still yields a column.
QWidget* grigliaDati(const QVariantMap& r, QWidget* padre) {
  QVector<int> larghezze;
  QStringList titoli, campi;
  for (const QString& riga : righeTesto(testo(r, "COLONNE"))) {
    const QStringList c = riga.split(QLatin1Char('\t'));
    bool numero = false;
    const int w = c.value(3).trimmed().toInt(&numero);
    // A missing or non-numeric width falls back to 64; a written 0 is a number and is kept.
    larghezze << (numero ? w : 64);
    campi << c.value(1);
    titoli << c.value(2);
  }
  return new VistaGriglia(padre, larghezze, {titoli, campi}, 21, false);
}

// Here the width is part 1 of a COLONNE line, and one that is not a number becomes 0. Each line of
// RIGHE is one row of the grid, its cells separated by tabs.
QWidget* grigliaManuale(const QVariantMap& r, QWidget* padre) {
  QVector<int> larghezze;
  for (const QString& riga : righeTesto(testo(r, "COLONNE"))) larghezze << riga.split(QLatin1Char('\t')).value(1).trimmed().toInt();
  QVector<QStringList> celle;
  for (const QString& riga : righeTesto(testo(r, "RIGHE"))) celle << riga.split(QLatin1Char('\t'));
  return new VistaGriglia(padre, larghezze, celle, 18, true);
}

}  // namespace

QFont FontElemento(const QVariantMap& r) {
  QFont f(testo(r, "FONTNAME").isEmpty() ? QStringLiteral("Arial") : testo(r, "FONTNAME"));
  const double punti = Valore(&r, QStringLiteral("FONTSIZE")).toDouble();
  // Qt does not accept a point size of zero or less, so such a value, or one that is not a number,
  // becomes 10.
  f.setPointSizeF(punti > 0 ? punti : 10);
  f.setBold(Valore(&r, QStringLiteral("FONTBOLD")).toBool());
  f.setItalic(Valore(&r, QStringLiteral("FONTITALIC")).toBool());
  f.setUnderline(Valore(&r, QStringLiteral("FONTUNDERLINE")).toBool());
  return f;
}

// A text that is neither "Destra" nor "Centro", the empty one included, aligns left; the vertical
// centring applies to each case.
Qt::Alignment AllineamentoEtichetta(const QString& a) {
  return (a == QLatin1String("Destra") ? Qt::AlignRight : a == QLatin1String("Centro") ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

QString SuggerimentoElemento(const QVariantMap& r) {
  // Indexed by TIPO, so the order must follow the numbers of the element kinds. A number outside 1
  // to 7 gives an empty name instead of reading past the array.
  static const char* const nomi[] = {"", "Pannello", "Etichetta", "Tabella dettagli", "Linea", "Testo multilinea", "Immagine", "Tabella riepilogativa"};
  const int tipo = intero(r, "TIPO");
  QString s = QString::fromLatin1(tipo >= 1 && tipo <= 7 ? nomi[tipo] : "") + QStringLiteral("\nPosizione: %1, %2\nDimensione: %3")
                                                                                 .arg(intero(r, "LEFT"))
                                                                                 .arg(intero(r, "TOP"))
                                                                                 .arg(intero(r, "WIDTH"));
  // Labels and lines show the width alone, so a label 185 wide reads "Dimensione: 185" where a
  // panel reads "Dimensione: 185, 41".
  if (tipo != Etichetta && tipo != Linea) s += QStringLiteral(", %1").arg(intero(r, "HEIGHT"));
  return s + QStringLiteral("\nId. %1").arg(Valore(&r, QStringLiteral("IDUNICO")).toLongLong());
}

// The switch creates the widget and sets what is special to its kind; the code after it is shared.
// The new view is a child of `contenitore`, which therefore owns it, and LEFT and TOP count from
// that parent's corner.
QWidget* CreaVistaElemento(const QVariantMap& r, QWidget* contenitore) {
  const int tipo = intero(r, "TIPO");
  // At least one pixel each way, so a row with a zero or negative size still gets a view that is
  // not empty.
  const QRect g(intero(r, "LEFT"), intero(r, "TOP"), std::max(1, intero(r, "WIDTH")), std::max(1, intero(r, "HEIGHT")));
  QWidget* v = nullptr;
  switch (tipo) {
    case Pannello: {
      auto* f = new QFrame(contenitore);
      f->setFrameShape(QFrame::Box);
      f->setAutoFillBackground(true);
      QPalette p = f->palette();
      const qint64 colore = Valore(&r, QStringLiteral("FONTCOLOR")).toLongLong();
      p.setColor(QPalette::Window, colore == 0 ? QColor(Qt::white) : ColoreDaWindows(colore));
      f->setPalette(p);
      v = f;
      break;
    }
    case Etichetta: {
      const QString caption = testo(r, "CAPTION");
      // An empty caption shows the row's key, "Label4" for IDUNICO 4, so that the label can still
      // be seen and told apart.
      auto* l = new QLabel(caption.isEmpty() ? QStringLiteral("Label%1").arg(Valore(&r, QStringLiteral("IDUNICO")).toLongLong()) : caption, contenitore);
      l->setFont(FontElemento(r));
      l->setAlignment(AllineamentoEtichetta(testo(r, "ALLINEAMENTO")));
      QPalette p = l->palette();
      p.setColor(QPalette::WindowText, ColoreDaWindows(Valore(&r, QStringLiteral("FONTCOLOR")).toLongLong()));
      l->setPalette(p);
      l->setFrameShape(QFrame::Box);
      // Without this QLabel guesses the format, and a caption that looks like HTML would be
      // rendered instead of shown as typed.
      l->setTextFormat(Qt::PlainText);
      v = l;
      // The height follows the font, as the printed label's does.
      v->setGeometry(g.x(), g.y(), g.width(), QFontMetrics(l->font()).height());
      break;
    }
    case GrigliaDati:
      v = grigliaDati(r, contenitore);
      // The grid paints with its widget font, so setting it here is enough to reach paintEvent().
      v->setFont(FontElemento(r));
      break;
    // The view is a white strip that holds the visible stroke, a black child one pixel thick set 5
    // pixels in. The strip gives the mouse a larger target than the stroke itself.
    case Linea: {
      v = new QWidget(contenitore);
      v->setAutoFillBackground(true);
      QPalette p = v->palette();
      p.setColor(QPalette::Window, Qt::white);
      v->setPalette(p);
      auto* tratto = new QFrame(v);
      tratto->setAutoFillBackground(true);
      QPalette pt = tratto->palette();
      pt.setColor(QPalette::Window, Qt::black);
      tratto->setPalette(pt);
      // Every value but "Verticale" means horizontal, so an empty ORIENTAMENTO does too.
      const bool orizzontale = testo(r, "ORIENTAMENTO") != QLatin1String("Verticale");
      v->setProperty("orientamento", orizzontale ? QStringLiteral("Orizzontale") : QStringLiteral("Verticale"));
      if (orizzontale) tratto->setGeometry(0, 5, std::max(1, g.width() - 2), 1);
      else tratto->setGeometry(5, 0, 1, std::max(1, g.height() - 2));
      break;
    }
    case MemoCampo: {
      // Shows the placeholder built from the row's TABELLA and CAPTION, not the content of the
      // field.
      auto* l = new QLabel(QLatin1Char('$') + testo(r, "TABELLA") + QLatin1Char('.') + testo(r, "CAPTION") + QLatin1Char('$'), contenitore);
      l->setFont(FontElemento(r));
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      l->setWordWrap(true);
      l->setFrameShape(QFrame::Box);
      l->setTextFormat(Qt::PlainText);
      v = l;
      break;
    }
    case Immagine: {
      auto* l = new QLabel(contenitore);
      QPixmap px;
      // Bytes that are not a readable picture leave the pixmap null, and the view is then an empty
      // box of the row's size.
      px.loadFromData(Valore(&r, QStringLiteral("IMAGE")).toByteArray());
      l->setPixmap(px);
      // The picture is stretched to the view's width and height, without keeping its proportions.
      l->setScaledContents(true);
      l->setFrameShape(QFrame::Box);
      v = l;
      break;
    }
    case GrigliaManuale:
      v = grigliaManuale(r, contenitore);
      v->setFont(FontElemento(r));
      break;
    // Leaves before the shared part, which uses the view without testing it for null.
    default:
      return nullptr;
  }
  // Labels already have their geometry, with the height taken from the font; setting it again
  // would put back the row's HEIGHT.
  if (tipo != Etichetta) v->setGeometry(g);
  // Views paint with their own colours, never the grey the scroll box hands down.
  v->setBackgroundRole(QPalette::Window);
  for (QWidget* figlio : v->findChildren<QWidget*>()) figlio->setBackgroundRole(QPalette::Window);
  v->setProperty("tipoElemento", tipo);
  v->setProperty("idunico", Valore(&r, QStringLiteral("IDUNICO")).toLongLong());
  if (tipo != GrigliaDati) v->setToolTip(SuggerimentoElemento(r));
  // At this point the children are just the view's own inner widgets, such as a line's stroke.
  // Element views placed in a panel later are not touched, so they still receive the mouse.
  for (QWidget* figlio : v->findChildren<QWidget*>()) figlio->setAttribute(Qt::WA_TransparentForMouseEvents);
  return v;
}

}  // namespace printing
