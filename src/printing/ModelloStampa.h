#pragma once
// The print-layout model: a small archive table with one row per drawn element
// (panels, labels, data grids, lines, memos, pictures, manual grids), on a page
// 641 design units wide for the 210 mm of an A4 sheet. One definition serves the
// fee-note models, the cover models, the designers' working copies and the
// factory tables of the system folder. Rows keep their IDUNICO wherever they are
// copied, because PADRE points at it.

#include "shared/documenti/Colori.h"
#include "platform/db/Definizioni.h"

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Session;
}

namespace printing {

enum TipoElemento { Pannello = 1, Etichetta = 2, GrigliaDati = 3, Linea = 4, MemoCampo = 5, Immagine = 6, GrigliaManuale = 7 };

// The element row's definition, under the table name given.
db::TableDef DefinizioneModello(const QString& tabella);

// Windows colour values (0x00BBGGRR) to and from Qt: pure red is stored as 255.
using shared::ColoreDaWindows;
using shared::ColoreWindows;

// Design units to millimetres: units × 210 / 641.
double PixelInMm(double unita);

// One element as read from its row.
struct ElementoModello {
  qint64 id = 0;
  qint64 padre = -1;
  int tipo = 0;
  int left = 0, top = 0, width = 0, height = 0;
  QString caption, tabella, fontName, allineamento, orientamento;
  double fontSize = 10;
  qint64 fontColor = 0, borderColor = 0;
  bool fontBold = false, fontItalic = false, fontUnderline = false, maiuscolo = false;
  bool topBorder = false, bottomBorder = false, leftBorder = false, rightBorder = false;
  bool roundedBorder = false, printBorder = false, trasparente = false;
  bool header = false, footer = false;
  int headerHeight = 0, footerHeight = 0;
  bool primaPagina = false, ultimaPagina = false, multiPagina = false, ugualePerTutte = false;
  int topFirst = 0, heightFirst = 0, topOthers = 0, heightOthers = 0, topLast = 0, heightLast = 0;
  QString colonne, righe, allineamenti;
  QByteArray image;
  bool autoLogo = false, stampaDirApp = false, stampaBollo = false;
};

using Modello = QVector<ElementoModello>;

// Reads every element in table order. False, with the engine's reason, when the
// table cannot be read.
bool CaricaModello(db::Session& sessione, const QString& tabella, Modello* modello, QString* errore = nullptr);

// The offset of an element's container on the page: the LEFT/TOP of every
// ancestor up the PADRE chain, stopping at a missing parent and after 500 steps.
QPointF PosizioneAssoluta(const Modello& modello, const ElementoModello& elemento);
// Index of the element with that id, -1 when missing.
int IndiceElemento(const Modello& modello, qint64 id);

// Copies the rows of `origine` (only those whose NOMEMODELLO is `nomeModello`
// when that is not empty) into the table `destinazione` of `arrivo`, created
// when missing, keeping every IDUNICO, then moves the counter past them. The two
// sessions may be different engines: rows go through the db layer.
bool CopiaRigheModello(db::Session& partenza, const QString& origine, const QString& nomeModello, db::Session& arrivo,
                       const QString& destinazione, QString* errore = nullptr);

// Brings an older model table to the current fields (adding them and widening
// TABELLA and CAPTION by rebuilding the table, then setting the flags each step
// sets) and rewrites the captions written for older variables.
bool AggiornaStrutturaModello(db::Session& sessione, const QString& tabella, QString* errore = nullptr);
// The caption rewrite alone.
QString RiscriviCaption(const QString& caption);

}  // namespace printing
