/*
 * Loading and saving each choose their path by a switch on the format, with RTF as the common
 * route for Word and native documents. A binary Word file is refused by the loader and has to go
 * through the LibreOffice conversion first, whose output can then be loaded as RTF. PDF is only
 * written, by laying out a copy of the body and painting it page by page. No state is kept between
 * calls; failures come back as a message beside a false result.
 */
#include "platform/text/Formats.h"

#include "platform/file/FileSicuro.h"
#include "platform/text/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUrl>

namespace text {

// The dot is not looked at: "pagina.html" is recognised by "TML", and a name merely ending in
// "txt" counts as plain text.
Format formatForFileName(const QString& fileName) {
  const QString e = fileName.right(3).toUpper();
  if (e == QLatin1String("RTF")) return Format::Rtf;
  if (e == QLatin1String("HTM") || e == QLatin1String("TML")) return Format::Html;
  if (e == QLatin1String("TXT")) return Format::PlainText;
  if (e == QLatin1String("DOC")) return Format::Word;
  if (e == QLatin1String("PDF")) return Format::Pdf;
  return Format::Native;
}

QString decodePlainText(const QByteArray& data) {
  // Stateless makes a sequence cut off at the end of the data count as an error instead of being
  // kept for a next call. A lone byte E8, "è" in Windows-1252, is such a case and goes to the
  // fallback.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Decoding happens on conversion to QString, so hasError() means something only after this line.
  QString s = utf8(data);
  if (!utf8.hasError()) {
    if (s.startsWith(QChar(0xFEFF))) s.remove(0, 1);
    return s;
  }
  return decodeWindows1252(data);
}

bool isBinaryWord(const QByteArray& data) { return data.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }

// With a cursor the content is inserted there; without one it replaces the body. The returned end
// counts from the start of data, not from offset; plain text and HTML always use everything up to
// the end.
LoadResult loadBytes(const QByteArray& data, Format format, TextDocument& document, QTextCursor* at, qsizetype offset) {
  LoadResult r;
  const QByteArray bytes = offset > 0 ? data.mid(offset) : data;
  switch (format) {
    case Format::PlainText: {
      const QString t = decodePlainText(bytes);
      if (at) {
        at->insertText(t);
      } else {
        document.body().clear();
        QTextCursor(&document.body()).insertText(t);
      }
      r.ok = true;
      r.end = data.size();
      return r;
    }
    case Format::Html: {
      const QString html = decodePlainText(bytes);
      if (at) at->insertHtml(html);
      else document.body().setHtml(html);
      r.ok = true;
      r.end = data.size();
      return r;
    }
    case Format::Word:
    case Format::Rtf:
    case Format::Native: {
      if (isBinaryWord(bytes)) {
        r.error = QStringLiteral("il documento è un file Word binario: va prima convertito in RTF");
        return r;
      }
      // Gets the whole data with the offset, not the cut copy, so that rr.end is a position in
      // data. readRoviv relies on it to find the next part.
      const RtfReadResult rr = readRtf(data, document, at, offset);
      r.ok = rr.ok;
      r.error = rr.error;
      r.page = rr.page;
      r.end = rr.end;
      return r;
    }
    case Format::Pdf:
      break;
  }
  r.error = QStringLiteral("formato non leggibile");
  return r;
}

QByteArray saveBytes(const TextDocument& document, Format format) {
  switch (format) {
    case Format::PlainText:
      return document.body().toPlainText().toUtf8();
    case Format::Html:
      return document.body().toHtml().toUtf8();
    // RTF, Word and native all end up here as bare RTF; the native header is put in front by
    // writeRoviv.
    default:
      return writeRtf(document);
  }
}

bool writePdf(const TextDocument& document, const QString& file, QString* error) {
  // Laid out at 96 dots per inch, the documents' own unit (15 twips a pixel).
  const PageSetup& p = document.page;
  QPdfWriter writer(file + QStringLiteral(".part"));
  writer.setResolution(96);
  // Twips divided by 20 are points: an A4 width of 11906 gives 595.3.
  writer.setPageSize(QPageSize(QSizeF(p.width / 20.0, p.height / 20.0), QPageSize::Point));
  // No writer margins, so the origin is the corner of the paper; the document's own margins are
  // added by the translations below.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  const double w = twipsToPixels(p.width - p.left - p.right);
  const double h = twipsToPixels(p.height - p.top - p.bottom);
  if (w <= 0 || h <= 0) {
    if (error) *error = QStringLiteral("margini più ampi della pagina");
    return false;
  }
  // Device and page size change the layout, so a clone takes them and the caller's document stays
  // as it is.
  std::unique_ptr<QTextDocument> body(document.body().clone());
  body->documentLayout()->setPaintDevice(&writer);
  body->setPageSize(QSizeF(w, h));
  const int pages = std::max(1, body->pageCount());
  QPainter painter;
  if (!painter.begin(&writer)) {
    if (error) *error = QStringLiteral("impossibile creare il file PDF");
    return false;
  }
  // Laid out anew for each page because the page number changes the text. The header is centred in
  // the top margin: 96 pixels and a 20 pixel header give y = 38, and one taller than the margin
  // starts at 0. The footer is centred in the bottom margin: on a page 1100 pixels high with a
  // margin of 96, 1100 - 48 - 10 = 1042.
  const auto part = [&](const QTextDocument& d, int page, bool top) {
    std::unique_ptr<QTextDocument> c = TextDocument::withPageNumber(d, page, pages);
    c->documentLayout()->setPaintDevice(&writer);
    c->setTextWidth(w);
    const double ph = c->size().height();
    const double y = top ? std::max(0.0, twipsToPixels(p.top) - ph) / 2 : twipsToPixels(p.height) - twipsToPixels(p.bottom) / 2 - ph / 2;
    painter.save();
    painter.translate(twipsToPixels(p.left), y);
    c->drawContents(&painter);
    painter.restore();
  };
  for (int i = 0; i < pages; ++i) {
    if (i > 0) writer.newPage();
    painter.save();
    // The body is one tall strip cut every h pixels. With h = 900 and a top margin of 96, the
    // third page (i = 2) shifts by 96 - 1800 and draws only the strip from 1800 to 2700.
    painter.translate(twipsToPixels(p.left), twipsToPixels(p.top) - i * h);
    body->drawContents(&painter, QRectF(0, i * h, w, h));
    painter.restore();
    if (document.headerEnabled && !document.header().isEmpty()) part(document.header(), i + 1, true);
    if (document.footerEnabled && !document.footer().isEmpty()) part(document.footer(), i + 1, false);
  }
  // The PDF is completed when painting ends, so the rename has to wait for this.
  painter.end();
  QFile::remove(file);
  if (!QFile::rename(file + QStringLiteral(".part"), file)) {
    QFile::remove(file + QStringLiteral(".part"));
    if (error) *error = QStringLiteral("impossibile scrivere ") + file;
    return false;
  }
  return true;
}

bool convertWordToRtf(const QString& file, QByteArray* rtf, QString* error, int timeoutMs) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) {
    if (error) *error = QStringLiteral("LibreOffice non è installato: il documento Word non può essere letto");
    return false;
  }
  QTemporaryDir dir;
  if (!dir.isValid()) {
    if (error) *error = QStringLiteral("impossibile creare una cartella temporanea");
    return false;
  }
  // A fixed name makes the output name known in advance, documento.rtf, and keeps the user's file
  // name off the command line.
  const QString copy = dir.filePath(QStringLiteral("documento.doc"));
  if (!QFile::copy(file, copy)) {
    if (error) *error = QStringLiteral("impossibile leggere ") + file;
    return false;
  }
  QProcess p;
  p.setWorkingDirectory(dir.path());
  // A profile of its own, so a LibreOffice the user has open is neither used nor disturbed.
  const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profilo"))).toString();
  p.start(soffice, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                    QStringLiteral("--convert-to"), QStringLiteral("rtf"), QStringLiteral("--outdir"), dir.path(), copy});
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    // Gives the killed process time to go before the folder is deleted. The folder, declared
    // before the process, is destroyed after it.
    p.waitForFinished(2000);
    if (error) *error = QStringLiteral("la conversione del documento Word non è terminata in tempo");
    return false;
  }
  QFile out(dir.filePath(QStringLiteral("documento.rtf")));
  // Exit code 0 is not enough; the converted file must also be there. The caller's rtf is assigned
  // only past this test.
  if (p.exitCode() != 0 || !out.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("la conversione del documento Word non è riuscita");
    return false;
  }
  *rtf = out.readAll();
  return true;
}

bool writeFile(const QString& file, const QByteArray& data, QString* error) {
  return scrittura::ScriviFileSicuro(file, data, error);
}

}  // namespace text
