#pragma once
// Where a drawn report goes: a PDF file, a printer, the print preview, a
// picture of one page, or an RTF file. All of them read the same page model,
// so every output shows the same pages.

#include "platform/report/Documento.h"

#include <QImage>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace report {

// Draws one page (from 1) on a painter whose device has the given resolution
// and whose origin is the page's top-left corner.
void disegnaPagina(const Documento& documento, int pagina, QPainter& painter, double dpi);

// Writes the PDF. False, with the reason, when the file cannot be written.
bool salvaPdf(const Documento& documento, const QString& file, QString* errore = nullptr);
// Prints every page, each on paper of its own size and orientation.
bool stampaSuStampante(const Documento& documento, QPrinter& stampante);
// The preview dialog over the pages, ready to show; printing from it prints the report.
std::unique_ptr<QPrintPreviewDialog> creaAnteprima(const Documento& documento, QWidget* genitore = nullptr);
// Shows the preview modally.
void mostraAnteprima(const Documento& documento, QWidget* genitore = nullptr);
// One page as a picture, white background.
QImage immaginePagina(const Documento& documento, int pagina, double dpi = 96);

// Writes the pages as RTF: each text, rule, box and picture where the page
// model puts it (positioned frames and shapes), a page break between pages.
bool salvaRtf(const Documento& documento, const QString& file, QString* errore = nullptr);
QByteArray testoRtf(const Documento& documento);

}  // namespace report
