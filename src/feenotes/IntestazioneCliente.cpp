/*
 * The subject's row is read once for address, tax data and VAT code, the name comes from the
 * shared lookup on the caller's table, and the caption grows by appending each part that is filled
 * in.
 */
#include "feenotes/IntestazioneCliente.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Ricerche.h"

namespace feenotes {

IntestazioneCliente AggiornaIntestazioneCliente(db::Session& dati, db::Table* soggetti, qint64 codice) {
  IntestazioneCliente r;
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT NATURA, LSEDELEG, PSEDELEG, ISEDELEG, NCIVICOSEDELEG, PIVA, LDIRES, PDIRES, IDIRES, "
                          "NCIVICODIRES, CODFIS, ALIQUOTAIVA FROM SOGGETTI WHERE CODICE = ?"));
  q.addBind(codice);
  // A code of zero or less returns before the query is opened. A failed open or a missing row
  // gives the same empty result, with trovato left false.
  if (codice <= 0 || !q.open() || q.eof()) return r;
  r.trovato = true;
  r.codiceIva = q.value(11).toString();
  r.testo = shared::NomeSoggetto(soggetti, codice);
  // The positions below follow the SELECT list: a person reads columns 6 to 9 and CODFIS at 10,
  // anything else 1 to 4 and PIVA at 5.
  const bool persona = q.value(0).toString() == QLatin1String("PERSONA FISICA");
  // Office (company) or residence (person): town, province, street, number.
  const int base = persona ? 6 : 1;
  const QString luogo = q.value(base).toString(), provincia = q.value(base + 1).toString();
  const QString indirizzo = q.value(base + 2).toString(), civico = q.value(base + 3).toString();
  if (!luogo.isEmpty()) {
    r.testo += (persona ? QStringLiteral(", res. in ") : QStringLiteral(", con sede in ")) + luogo;
    if (!provincia.isEmpty()) r.testo += QStringLiteral(" (") + provincia + QLatin1Char(')');
    if (!indirizzo.isEmpty()) {
      r.testo += QStringLiteral(", ") + indirizzo;
      if (!civico.isEmpty()) r.testo += QStringLiteral(" n. ") + civico;
    }
  }
  const QString fiscale = q.value(persona ? 10 : 5).toString();
  if (!fiscale.isEmpty()) r.testo += (persona ? QStringLiteral(", codice fiscale ") : QStringLiteral(", partita IVA ")) + fiscale;
  return r;
}

}  // namespace feenotes
