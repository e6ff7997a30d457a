/*
 * Builds the short texts and the picture index that stand for a practice and its documents.
 * Archive numbers come from a formatting step that receives the counter as a callback, so the
 * pattern decides whether a number is drawn at all. The picture index does more than choose an
 * image, because the document register stores it as a row's type. The text builders append one
 * part at a time and leave out a part that is empty or an invalid date.
 */
#include "practices/routines/ArchivioPratica.h"

#include "platform/db/Table.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/OperazioniRecord.h"

#include <QHash>
#include <QStringList>

namespace practices {

// With a counter at 7 and the year 2024, an empty format gives "0007/2024"; 12345 keeps its five
// digits, since four is only the minimum width. A null callback counts as 0.
QString ComponiNumeroArchivio(const QString& formato, int anno, const std::function<qint64()>& prossimo) {
  QString t = formato.isEmpty() ? QStringLiteral("$NUM-ZERI$/$ANNO$") : formato;
  if (t.contains(QLatin1String("$NUM$")) || t.contains(QLatin1String("$NUM-ZERI$"))) {
    // Drawn before both replacements, so a pattern that holds both placeholders shows the same
    // number in each.
    const qint64 n = prossimo ? prossimo() : 0;
    t.replace(QLatin1String("$NUM$"), QString::number(n));
    t.replace(QLatin1String("$NUM-ZERI$"), QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
  }
  return t.replace(QLatin1String("$ANNO$"), QString::number(anno));
}

QString NumeroArchivioPratica(const QString& contatore) {
  const QString formato = shared::LeggiValoreSQL(QStringLiteral("IMPOSTAZIONI"), QStringLiteral("FORMATOARCHIVIOPRATICA")).toString();
  return ComponiNumeroArchivio(formato.trimmed(), shared::Oggi().year(), [&] { return shared::ProssimoProgressivo(contatore); });
}

// The lookup is exact: a lower-case or unknown extension falls back to 1. Keep every index above
// 0, because document rows store it in TIPO, where a positive value tells a file from a folder.
int IndiceIconaDocumento(const QString& e) {
  // The maker's other programs' documents keep the places the picture list gives them.
  static const QHash<QString, int> kIndici = {
      {QStringLiteral(".ROVIV"), 11}, {QStringLiteral(".PDF"), 12},  {QStringLiteral(".KOPR"), 23},
      {QStringLiteral(".KOPRX"), 32}, {QStringLiteral(".JPG"), 28},  {QStringLiteral(".JPEG"), 28},
      {QStringLiteral(".BMP"), 28},   {QStringLiteral(".GIF"), 28},  {QStringLiteral(".PNG"), 28},
      {QStringLiteral(".DOC"), 29},   {QStringLiteral(".DOCX"), 29}, {QStringLiteral(".DCF"), 13},
      {QStringLiteral(".DCT"), 14},   {QStringLiteral(".PGO"), 15},  {QStringLiteral(".PLN"), 16},
      {QStringLiteral(".VLT"), 17},   {QStringLiteral(".SUC"), 18},  {QStringLiteral(".PRG"), 19},
      {QStringLiteral(".CTE"), 20},   {QStringLiteral(".CEN"), 21},  {QStringLiteral(".STM"), 22},
      {QStringLiteral(".VAR"), 24},   {QStringLiteral(".UIU"), 25},  {QStringLiteral(".DOF"), 26},
      {QStringLiteral(".TAR"), 27},   {QStringLiteral(".FAB"), 30},  {QStringLiteral(".ACC"), 31}};
  return kIndici.value(e, 1);
}

QString TestoUfficioTecnico(const db::Table& t) {
  const QString comune = t.value(QStringLiteral("UFFICIOTECNICOCOMUNE")).toString().trimmed();
  if (comune.isEmpty()) return {};
  QString s = QStringLiteral("Comune di ") + comune;
  if (const QString p = t.value(QStringLiteral("UFFICIOTECNICOPROVINCIA")).toString().trimmed(); !p.isEmpty())
    s += QStringLiteral(" (") + p + QLatin1Char(')');
  if (const QString i = t.value(QStringLiteral("UFFICIOTECNICOINDIRIZZO")).toString().trimmed(); !i.isEmpty())
    s += QStringLiteral(", ") + i;
  // The two desks are tested separately, so both can appear, SUAP first.
  if (t.value(QStringLiteral("UFFICIOTECNICOSUAP")).toBool()) s += QStringLiteral(" - Sportello Unico Attività Produttive");
  if (t.value(QStringLiteral("UFFICIOTECNICOSUE")).toBool()) s += QStringLiteral(" - Sportello Unico Edilizia");
  return s;
}

// Kind "PdC" with number "12" and 3 February 2024 gives "PdC, num. 12 del 03/02/2024"; without the
// number it gives "PdC, del 03/02/2024".
QString TestoPraticaEdilizia(const QString& tipo, const QString& numero, const QDate& data, const QString& numeroAut,
                             const QDate& dataAut) {
  auto d = [](const QDate& x) { return x.toString(QStringLiteral("dd/MM/yyyy")); };
  QString t = tipo;
  if (!numero.isEmpty()) {
    t += QStringLiteral(", num. ") + numero;
    if (data.isValid()) t += QStringLiteral(" del ") + d(data);
  } else if (data.isValid()) {
    t += QStringLiteral(", del ") + d(data);
  }
  if (!numeroAut.isEmpty()) {
    t += QStringLiteral(", concessione num. ") + numeroAut;
    if (dataAut.isValid()) t += QStringLiteral(" del ") + d(dataAut);
  } else if (dataAut.isValid()) {
    t += QStringLiteral(", del ") + d(dataAut);
  }
  return t;
}

}  // namespace practices
