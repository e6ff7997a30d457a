#pragma once
// The agenda entries the deadline buttons of the areas propose, as the event entry
// dialog expects them from each caller: a practice step, the residue of a fee note,
// a register entry, a studio resource.

#include "shared/dati/Ricerche.h"
#include "shared/servizi/ServiziAree.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace shared {

// A practice step's deadline: "step [Pratica code]", the office and locality as place.
inline NuovaVoceAgenda VoceScadenzaIter(qint64 iter, qint64 pratica, const QString& descrizioneIter,
                                        const QString& archivioPratica, const QString& ufficio, const QString& localita,
                                        const QString& descrizionePratica, const QDateTime& adesso) {
  NuovaVoceAgenda v;
  v.tipoLink = LinkIter;
  v.idLink = iter;
  v.idLink2 = pratica;
  v.titolo = descrizioneIter + QStringLiteral(" [Pratica ") + archivioPratica + QLatin1Char(']');
  v.luogo = ufficio.isEmpty() ? localita : localita.isEmpty() ? ufficio : ufficio + QStringLiteral(" (") + localita + QLatin1Char(')');
  v.descrizione = QStringLiteral("Esame attività per ") + descrizionePratica;
  v.inizio = v.fine = adesso;
  v.tuttoIlGiorno = true;
  v.tipoChiamante = 1;
  return v;
}

// The residue of a fee note (or of a credit note) falling due.
inline NuovaVoceAgenda VoceResiduoParcella(qint64 documento, bool notaCredito, const QString& numero, const QDate& data,
                                           const QDate& scadenza, const QTime& adesso) {
  NuovaVoceAgenda v;
  v.tipoLink = LinkResiduoParcella;
  v.idLink = documento;
  v.titolo = QStringLiteral("Scadenza residuo") + (notaCredito ? QStringLiteral(" nota di credito") : QStringLiteral(" parcella")) +
             QLatin1Char(' ') + numero + QStringLiteral(" del ") + data.toString(QStringLiteral("dd/MM/yyyy"));
  v.inizio = v.fine = QDateTime(scadenza, adesso);
  v.tuttoIlGiorno = true;
  v.tipoChiamante = 3;
  return v;
}

// A register entry to examine: "Esame attività (subject): protocol".
inline NuovaVoceAgenda VoceRegistro(qint64 voce, const QString& soggetto, const QString& protocollo, const QDateTime& adesso) {
  NuovaVoceAgenda v;
  v.tipoLink = LinkRegistro;
  v.idLink = voce;
  v.titolo = QStringLiteral("Esame attività");
  if (!soggetto.isEmpty()) v.titolo += QStringLiteral(" (") + soggetto + QLatin1Char(')');
  if (!protocollo.isEmpty()) v.titolo += QStringLiteral(": ") + protocollo;
  v.inizio = v.fine = adesso;
  v.tuttoIlGiorno = true;
  v.tipoChiamante = 3;
  return v;
}

// A studio resource's deadline (kinds 1, 2, 3 with their own captions, or 9 to 11 with its label).
inline NuovaVoceAgenda VoceRisorsa(int tipoLink, qint64 risorsa, const QString& etichetta, const QString& nome, const QDate& data) {
  NuovaVoceAgenda v;
  v.tipoLink = tipoLink;
  v.idLink = risorsa;
  switch (tipoLink) {
    case LinkGaranziaRisorsa:
      v.titolo = QStringLiteral("Garanzia attrezzatura");
      v.descrizione = QStringLiteral("Scadenza garanzia relativa a ") + nome;
      break;
    case LinkManutenzioneRisorsa:
      v.titolo = QStringLiteral("Contratto di manutenzione attrezzatura");
      v.descrizione = QStringLiteral("Scadenza contratto di manutenzione relativo a ") + nome;
      break;
    case LinkManutenzioneSoftware:
      v.titolo = QStringLiteral("Contratto di manutenzione software");
      v.descrizione = QStringLiteral("Scadenza contratto di manutenzione relativo a ") + nome;
      break;
    default:
      v.titolo = etichetta;
      v.descrizione = QStringLiteral("Scadenza relativa a ") + nome;
      break;
  }
  v.inizio = v.fine = QDateTime(data, QTime(0, 0));
  v.tuttoIlGiorno = true;
  v.tipoChiamante = 2;
  return v;
}

}  // namespace shared
