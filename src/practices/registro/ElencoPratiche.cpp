#include "practices/registro/ElencoPratiche.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <cstdlib>

namespace practices {

namespace {

const ColonnaPratiche kColonne[NumeroColonnePratiche] = {
    {"DATAAPERTURA", "Data di apertura", true, true},
    {"ARCHIVIOPRATICA", "Codice archivio", true, true},
    {"STATO", "Stato", true, true},
    {"DESCRIZIONEBREVE", "Descrizione", true, true},
    {"TEMPPARTI", "Parti", true, true},
    {"ARCHIVIOSTORICO", "Archivio storico", true, true},
    {"DATACHIUSURA", "Data di chiusura", false, true},
    {"", "", false, false},
    {"", "", false, false},
    {"IDUNICO", "", false, false},
    {"PRIORITA", "Priorità", false, true},
    {"TOTALEDOVUTO", "Totale dovuto", false, true},
    {"SALDODOVUTO", "Saldo", false, true},
    {"ARCHIVIODISEGNI", "Archivio disegni", false, true},
    {"SOTTOSTATO", "", false, false},
};

const char* const kRicerca[NumeroColonnePratiche] = {
    "DATA DI APERTURA", "CODICE ARCHIVIO", "STATO", "DESCRIZIONE", "PARTI", "ARCHIVIO STORICO", "DATA DI CHIUSURA", "",
    "", "", "PRIORITÀ", "TOTALE DOVUTO", "SALDO", "ARCHIVIO DISEGNI", ""};

}  // namespace

const ColonnaPratiche& ColonnaElencoPratiche(int indice) {
  return kColonne[qBound(0, indice, NumeroColonnePratiche - 1)];
}

bool ColonnaOrdinabile(int indice) {
  return indice >= 0 && indice < NumeroColonnePratiche && *kColonne[indice].titolo != '\0';
}

QString OrdinamentoStampa(int ordine) {
  const int colonna = std::abs(OrdinePraticheValido(ordine)) - 1;
  return QString::fromLatin1(kColonne[colonna].campo) + (ordine < 0 ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

QString TestoElencoPratiche(const RichiestaPratiche& r, QVariantList* valori) {
  QString sql = QStringLiteral("SELECT PRATICHE.* FROM PRATICHE");
  if (r.soloColonneElenco) {
    QStringList campi{QStringLiteral("PRATICHE.IDUNICO"), QStringLiteral("PRATICHE.TIPO")};
    for (const ColonnaPratiche& c : kColonne)
      if (*c.campo != '\0' && qstrcmp(c.campo, "IDUNICO") != 0) campi << QStringLiteral("PRATICHE.") + QString::fromLatin1(c.campo);
    sql = QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM PRATICHE");
  }
  if (r.soggetto > 0)
    sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM PARTI WHERE PARTI.IDPRATICA = PRATICHE.IDUNICO AND PARTI.IDSOGGETTO = ?) AND");
  else
    sql += QStringLiteral(" WHERE");
  if (r.soggetto > 0) valori->append(r.soggetto);
  if (r.soloInCorso) {
    sql += QStringLiteral(" PRATICHE.STATO = ? AND");
    valori->append(QStringLiteral("1"));
  } else if (r.stato >= 2 && r.stato <= 5) {
    sql += QStringLiteral(" PRATICHE.STATO = ? AND");
    valori->append(QString::number(r.stato - 1));
  }
  sql += QStringLiteral(" PRATICHE.IDUNICO > 0 ORDER BY ");
  const int ordine = OrdinePraticheValido(r.ordine);
  const QString verso = ordine < 0 ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
  const int colonna = std::abs(ordine) - 1;
  sql += QStringLiteral("PRATICHE.") + QString::fromLatin1(kColonne[colonna].campo) + verso;
  // The sub-state follows the state in the same direction.
  if (colonna == ColonnaPratica::Stato) sql += QStringLiteral(", PRATICHE.SOTTOSTATO") + verso;
  return sql + QStringLiteral(", PRATICHE.IDUNICO");
}

bool CaricaElencoPratiche(db::Session& dati, const RichiestaPratiche& r, const QString& memoria, QString* errore) {
  QVariantList valori;
  db::Query q(&dati);
  q.setSql(TestoElencoPratiche(r, &valori));
  for (const QVariant& v : valori) q.addBind(v);
  return q.selectInto(memoria, errore);
}

int OrdinePraticheDopoClic(int ordine, int colonna) {
  return ordine == -(colonna + 1) ? colonna + 1 : -(colonna + 1);
}

int OrdinePraticheValido(int ordine) {
  const int colonna = std::abs(ordine) - 1;
  if (ordine == 0 || !ColonnaOrdinabile(colonna)) return -(ColonnaPratica::CodiceArchivio + 1);
  return ordine;
}

QString EtichettaRicercaPratiche(int colonna) {
  if (!ColonnaOrdinabile(colonna)) colonna = ColonnaPratica::CodiceArchivio;
  return QStringLiteral(" Ricerca [") + QString::fromUtf8(kRicerca[colonna]) + QStringLiteral("]:");
}

QString TitoloRegistroPratiche(int stato) {
  switch (stato) {
    case 2: return QStringLiteral("     Registro pratiche in corso");
    case 3: return QStringLiteral("     Registro pratiche sospese");
    case 4: return QStringLiteral("     Registro pratiche chiuse");
    case 5: return QStringLiteral("     Registro pratiche annullate");
    default: return QStringLiteral("     Registro pratiche");
  }
}

QString TestoStatoPratica(const QString& stato) {
  if (stato == QLatin1String("1")) return QStringLiteral("IN CORSO");
  if (stato == QLatin1String("2")) return QStringLiteral("SOSPESA");
  if (stato == QLatin1String("3")) return QStringLiteral("CHIUSA");
  if (stato == QLatin1String("4")) return QStringLiteral("ANNULLATA");
  return {};
}

QString TestoPrioritaPratica(const QString& priorita) {
  if (priorita == QLatin1String("4")) return QStringLiteral("URGENTE");
  if (priorita == QLatin1String("3")) return QStringLiteral("ALTA");
  if (priorita == QLatin1String("2")) return QStringLiteral("MEDIA");
  if (priorita == QLatin1String("1")) return QStringLiteral("BASSA");
  return QStringLiteral("VALUTARE");
}

}  // namespace practices
