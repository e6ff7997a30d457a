/*
 * Extracts text and page images from a PDF through poppler. A successful apri must come first,
 * since the page methods read the document it leaves in the shared state and give empty results
 * without one. For the positioned forms, testoPagina has frammenti rebuild runs from poppler's
 * words and riga format each of them; the plain form takes poppler's own layout instead. Page
 * numbers start at 1 here and at 0 in poppler, hence the subtraction at each create_page.
 */
#include "platform/pdf/TestoPdf.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>
#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

namespace pdf {

struct TestoPdf::Dati {
  std::unique_ptr<poppler::document> documento;
};

TestoPdf::TestoPdf() : d(std::make_unique<Dati>()) {}
// Defined here because unique_ptr can only destroy Dati where the type is complete.
TestoPdf::~TestoPdf() = default;

namespace {

QString daUstring(const poppler::ustring& s) {
  const poppler::byte_array utf8 = s.to_utf8();
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString numero(double v) {
  // Two decimals with "." whatever the locale; never "-0.00".
  const double r = std::round(v * 100) / 100;
  // Rounding -0.004 gives negative zero, which compares equal to 0 and is therefore replaced by
  // plain 0.0.
  return QString::number(r == 0 ? 0.0 : r, 'f', 2);
}

QString traVirgolette(const QString& s) {
  QString t = s;
  t.replace(QLatin1Char('"'), QLatin1String("\\\""));
  return QLatin1Char('"') + t + QLatin1Char('"');
}

}  // namespace

bool TestoPdf::apri(const QString& file, QString* errore) {
  // The old document goes first, so a failed load leaves none open rather than the previous one.
  d->documento.reset();
  if (!QFileInfo(file).isFile()) {
    if (errore) *errore = QStringLiteral("Il file %1 non esiste").arg(file);
    return false;
  }
  d->documento.reset(poppler::document::load_from_file(QFile::encodeName(file).toStdString()));
  // poppler can return a document that still waits for its password; it is dropped here and
  // reported like an unreadable file.
  if (!d->documento || d->documento->is_locked()) {
    d->documento.reset();
    if (errore) *errore = QStringLiteral("Il file %1 non è un PDF leggibile").arg(file);
    return false;
  }
  return true;
}

int TestoPdf::numeroPagine() const { return d->documento ? d->documento->pages() : 0; }

QSizeF TestoPdf::dimensionePagina(int pagina) const {
  if (!d->documento || pagina < 1 || pagina > numeroPagine()) return {};
  std::unique_ptr<poppler::page> p(d->documento->create_page(pagina - 1));
  if (!p) return {};
  const poppler::rectf r = p->page_rect(poppler::media_box);
  return QSizeF(r.width(), r.height());
}

QVector<Frammento> TestoPdf::frammenti(int pagina) const {
  QVector<Frammento> r;
  if (!d->documento || pagina < 1 || pagina > numeroPagine()) return r;
  std::unique_ptr<poppler::page> p(d->documento->create_page(pagina - 1));
  if (!p) return r;
  const poppler::rectf area = p->page_rect(poppler::media_box);
  const double altezza = area.height();
  const std::vector<poppler::text_box> parole = p->text_list(poppler::page::text_list_include_font);

  // poppler hands out words; the readers expect the runs a producer wrote, so
  // words that follow one another on a line in one font are joined again.
  bool spazioDopoUltima = false;
  for (const poppler::text_box& w : parole) {
    const poppler::rectf b = w.bbox();
    const QString testo = daUstring(w.text());
    const QString font = w.has_font_info() ? QString::fromStdString(w.get_font_name()) : QString();
    const double dim = w.get_font_size();
    Frammento f;
    f.testo = testo;
    f.font = font;
    f.dimensione = dim;
    f.sinistra = b.left() - area.left();
    f.destra = b.right() - area.left();
    // poppler measures downwards from the top, the runs upwards from the bottom. On a page 842
    // points high, a word from 100 to 112 gets alto 742 and basso 730, so alto is the larger of
    // the two.
    f.alto = altezza - (b.top() - area.top());
    f.basso = altezza - (b.bottom() - area.top());
    if (!r.isEmpty()) {
      Frammento& u = r.last();
      const double scarto = f.sinistra - u.destra;
      // The tolerance follows the smaller font size: at 10 points the bottoms may differ by less
      // than 2.5 and the tops by less than 5. Sizes under 1 count as 1.
      const bool stessaRiga = std::abs(f.basso - u.basso) < 0.25 * std::max(1.0, std::min(dim, u.dimensione)) &&
                              std::abs(f.alto - u.alto) < 0.5 * std::max(1.0, std::min(dim, u.dimensione));
      const bool stessoFont = u.font == font && std::abs(u.dimensione - dim) < 0.01;
      if (stessaRiga && stessoFont && scarto > -0.5) {
        // The flag tells whether a space followed the previous word. With it, at 10 points, a gap
        // of up to 5 points joins the words with one space; without it, only a gap of up to 1
        // point joins them, directly. Anything wider, such as the space between table columns,
        // starts a new run.
        if (spazioDopoUltima && scarto <= 0.5 * dim) {
          u.testo += QLatin1Char(' ') + testo;
          u.destra = f.destra;
          u.alto = std::max(u.alto, f.alto);
          spazioDopoUltima = w.has_space_after();
          continue;
        }
        if (!spazioDopoUltima && scarto <= 0.1 * dim) {
          u.testo += testo;
          u.destra = f.destra;
          u.alto = std::max(u.alto, f.alto);
          spazioDopoUltima = w.has_space_after();
          continue;
        }
      }
    }
    // Each path through the loop must refresh the flag, because the next word is judged by the one
    // just handled.
    spazioDopoUltima = w.has_space_after();
    r.append(f);
  }

  // Runs printed on one line share their vertical position: the bottom edge
  // of the first run met on that line. poppler orders by text columns; the
  // readers expect a table row by row, so lines go top to bottom and the runs
  // of a line left to right.
  struct RigaVisiva {
    double basso, alto;
  };
  QVector<RigaVisiva> righe;
  for (Frammento& f : r) {
    const double centro = (f.basso + f.alto) / 2;
    bool trovata = false;
    for (const RigaVisiva& rv : righe) {
      const double h = std::min(rv.alto - rv.basso, f.alto - f.basso);
      // Centres are compared, so runs of different sizes can share a line: with heights 10 and 20
      // they must lie less than 3 points apart. The entry keeps the box of its first run, so the
      // reference does not drift as more runs match, and the first line that fits wins.
      if (std::abs((rv.basso + rv.alto) / 2 - centro) < 0.3 * std::max(h, 1.0)) {
        f.baseline = rv.basso;
        trovata = true;
        break;
      }
    }
    if (!trovata) {
      righe.append({f.basso, f.alto});
      f.baseline = f.basso;
    }
  }
  // Exact comparison of the doubles works because the runs of a line hold copies of the same
  // value. A larger baseline is higher on the page and comes first; full ties keep poppler's
  // order.
  std::stable_sort(r.begin(), r.end(), [](const Frammento& a, const Frammento& b) {
    if (a.baseline != b.baseline) return a.baseline > b.baseline;
    return a.sinistra < b.sinistra;
  });
  return r;
}

QString TestoPdf::riga(const Frammento& f, FormaTesto forma) {
  if (forma == FormaTesto::Caratteri) {
    return traVirgolette(f.font) + QLatin1Char(',') + QString::number(f.colore) + QLatin1Char(',') +
           numero(f.dimensione) + QLatin1Char(',') + numero(f.sinistra) + QLatin1Char(',') + numero(f.basso) +
           QLatin1Char(',') + numero(f.destra) + QLatin1Char(',') + numero(f.basso) + QLatin1Char(',') +
           numero(f.destra) + QLatin1Char(',') + numero(f.alto) + QLatin1Char(',') + numero(f.sinistra) +
           QLatin1Char(',') + numero(f.alto) + QLatin1Char(',') + traVirgolette(f.testo);
  }
  // Any form but Caratteri ends here. This layout writes the shared baseline, which frammenti
  // fills in, while the corners above use the run's own bottom.
  return numero(f.sinistra) + QLatin1Char(',') + numero(f.baseline) + QLatin1Char(',') + numero(f.dimensione) +
         QLatin1Char(',') + QString::number(f.colore) + QLatin1Char(',') + traVirgolette(f.font) + QLatin1Char(',') +
         traVirgolette(f.testo);
}

QString TestoPdf::testoPagina(int pagina, FormaTesto forma) const {
  if (!d->documento || pagina < 1 || pagina > numeroPagine()) return {};
  if (forma == FormaTesto::Semplice) {
    std::unique_ptr<poppler::page> p(d->documento->create_page(pagina - 1));
    if (!p) return {};
    QString t = daUstring(p->text(p->page_rect(), poppler::page::physical_layout));
    // Line ends are first reduced to a bare LF, so the last replacement cannot double a CR;
    // trailing line ends and form feeds are dropped in between.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\f'))) t.chop(1);
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
  }
  QStringList righe;
  for (const Frammento& f : frammenti(pagina)) righe << riga(f, forma);
  return righe.join(QLatin1String("\r\n"));
}

QString TestoPdf::testoDocumento(FormaTesto forma) const {
  QString r;
  // Pages "A" and "B" give CR LF, A, CR LF, B; a page without text still adds its CR LF.
  for (int p = 1; p <= numeroPagine(); ++p) r += QLatin1String("\r\n") + testoPagina(p, forma);
  return r;
}

QImage TestoPdf::immaginePagina(int pagina, double dpi) const {
  if (!d->documento || pagina < 1 || pagina > numeroPagine()) return {};
  std::unique_ptr<poppler::page> p(d->documento->create_page(pagina - 1));
  if (!p) return {};
  poppler::page_renderer renderer;
  renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
  renderer.set_image_format(poppler::image::format_argb32);
  poppler::image img = renderer.render_page(p.get(), dpi, dpi);
  if (!img.is_valid()) return {};
  // This view borrows poppler's pixels, so its format must match the one set on the renderer, and
  // the row length is passed because it need not equal width times 4.
  QImage vista(reinterpret_cast<const uchar*>(img.const_data()), img.width(), img.height(), img.bytes_per_row(),
               QImage::Format_ARGB32);
  return vista.copy();  // poppler's buffer dies with img
}

// The reason for a failed load is not passed on: the caller just gets an empty string, as for a
// document without pages.
QString testoFile(const QString& file, FormaTesto forma) {
  TestoPdf t;
  if (!t.apri(file)) return {};
  return t.testoDocumento(forma);
}

}  // namespace pdf
