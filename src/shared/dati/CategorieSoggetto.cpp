/*
 * Builds the category string of a new subject and carries an existing string over into the SI/NO
 * fields of the current record. Both functions that write go through inModifica first and leave
 * the posting to their caller.
 */
#include "shared/dati/CategorieSoggetto.h"

#include "platform/db/Table.h"

namespace shared {

const QStringList& CampiCategoriaSoggetto() {
  static const QStringList k{QStringLiteral("CLIENTI"), QStringLiteral("FORNITORI"), QStringLiteral("PROFESSIONISTI"),
                             QStringLiteral("IMPRESE"), QStringLiteral("UTENTI"),    QStringLiteral("ALTRISOGGETTI")};
  return k;
}

QString TipologiaNuovoSoggetto(int gruppo) {
  QString t(8, QLatin1Char('0'));
  // Group 3 gives "00100000"; a number outside 1 to 8 falls on the first position, so the write
  // stays inside the string.
  t[gruppo >= 1 && gruppo <= 8 ? gruppo - 1 : 0] = QLatin1Char('1');
  return t;
}

namespace {
bool inModifica(db::Table& t) {
  if (t.state() == db::DataSetState::Edit || t.state() == db::DataSetState::Insert) return true;
  return t.edit();
}
}  // namespace

void ImpostaCategorieSoggetto(db::Table& soggetti, const QString& campoTipologia) {
  if (!soggetti.isActive() || !inModifica(soggetti)) return;
  QString tipologia = soggetti.value(campoTipologia).toString();
  if (tipologia == QLatin1String("000000")) {
    tipologia = QStringLiteral("000001");
    soggetti.setValue(campoTipologia, tipologia);
  }
  const QStringList& campi = CampiCategoriaSoggetto();
  for (int i = 0; i < campi.size(); ++i) {
    // A string shorter than six counts as zeros from its end on: "01" sets FORNITORI to SI and the
    // other five to NO.
    const bool zero = i >= tipologia.size() || tipologia.at(i) == QLatin1Char('0');
    soggetti.setValue(campi.at(i), zero ? QStringLiteral("NO") : QStringLiteral("SI"));
  }
}

void AggiornaSoggettoRA(db::Table& soggetti) {
  if (!soggetti.isActive() || soggetti.value(QStringLiteral("NATURA")).toString() != QLatin1String("PERSONA GIURIDICA"))
    return;
  if (inModifica(soggetti)) soggetti.setValue(QStringLiteral("SOGGETTORA"), true);
}

}  // namespace shared
