// The variables built into the language for the engagement documents ("VQT-", on
// the composer's DOCUMENTO record) and the telematic filings repertory
// ("REPERTORIO-", on the entry window's tables and progressive-number box).

#include "office/LinguaggioCAT.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Date.h"
#include "shared/dati/DescrizioneDichiarante.h"
#include "shared/dati/Numeri.h"

#include <QLineEdit>

namespace office {

namespace {

// The field of a "VQT-" name, empty when the name is not one of the 74.
QString campoVQT(const QString& nome) {
  // These names yield their field by rule: the four characters of "VQT-" are dropped and the
  // hyphens removed, so "VQT-QUOTA-ALBO" reads QUOTAALBO. A name belongs here only when its column
  // follows that pattern exactly; otherwise it needs an entry in tabella.
  static const QStringList perRegola = {
      "VQT-DESCRIZIONE-INCARICO", "VQT-PROTOCOLLO", "VQT-QUOTA-ALBO", "VQT-MOROSITA", "VQT-TARIFFA-LIQUIDAZIONE",
      "VQT-DATADISCIPLINARE", "VQT-LUOGODISCIPLINARE", "VQT-DURATA-PREVISTA", "VQT-IMPORTO-ONORARIO",
      "VQT-IMPORTO-PRESTAZIONI", "VQT-IMPORTO-SPESE", "VQT-PERC-SPESE", "VQT-PERC-SCONTO", "VQT-SPESE-AUTO",
      "VQT-GIORNI-PAGAMENTO", "VQT-DOCUMENTAZIONE-COMMITTENTE", "VQT-SEDE-MEDIAZIONE", "VQT-FORO-ESCLUSIVO",
      "VQT-GIORNI-RECESSO", "VQT-TEMPI-SVOLGIMENTO", "VQT-PRESTAZIONI-ESCLUSE", "VQT-NUMERO-COPIE",
      "VQT-DESCRIZIONE-IMMOBILE", "VQT-NUMERO-RIUNIONI", "VQT-GIORNI-PRELIMINARE", "VQT-GIORNI-DEFINITIVO",
      "VQT-GIORNI-ESECUTIVO", "VQT-CASO1", "VQT-CASO2", "VQT-PERC-MASSIMALE", "VQT-DETERMINAZIONI-DIRIGENZIALI",
      "VQT-PRESTAZIONI-COORDINAMENTO", "VQT-GIORNI-MAX-RITARDO", "VQT-GIORNI-MAX-PATTUIZIONE", "VQT-RITARDO-ADEGUAMENTO",
      "VQT-MESI-SOSPENSIONE-MAX", "VQT-GIORNI-CONTESTAZIONE-MAX", "VQT-GIORNI-CONCILIAZIONE-MAX", "VQT-CURRICULUM"};
  // Names whose column differs from what the hyphen rule would give, such as "VQT-DATA-SCHEDA",
  // stored in DATASTAMPASCHEDA. Keys are matched exactly, case included, so changing the spelling
  // of one makes the variable unknown.
  static const QHash<QString, QString> tabella = {
      {"VQT-OGGETTO-INCARICO", "OGGETTO"},
      {"VQT-TEMPI-PRESTAZIONE", "TEMPIESPLETAMENTO"},
      {"VQT-MODALITA-COMPENSI", "MODALITADETERMINAZIONECOMPENSI"},
      {"VQT-OPZIONEA-DESCRIZIONE-COMPENSI", "DESCRIZIONECOMPENSIOPZIONEA"},
      {"VQT-OPZIONEA-DESCRIZIONE-PAGAMENTO", "DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEA"},
      {"VQT-OPZIONEA-IMPORARIO-VACAZIONI", "IMPORTOORARIOVACAZIONI"},
      {"VQT-OPZIONEA-RIMBORSO-SPESE", "PERCSPESERIMBORSABILIOPZIONEA"},
      {"VQT-OPZIONEB-DESCRIZIONE-PAGAMENTO", "DESCRIZIONEPAGAMENTOCOMPENSIOPZIONEB"},
      {"VQT-OPZIONEB-RIDUZIONE-IMPORTI", "RIDUZIONEIMPORTIOPZIONEB"},
      {"VQT-OPZIONEB-RIMBORSO-SPESE", "PERCSPESERIMBORSABILIOPZIONEB"},
      {"VQT-PERIODO-RICHIESTA-PRESTAZIONI", "RICHIESTAPRESTAZIONI"},
      {"VQT-MOTIVO-CONFORMITA", "CONFORMITANECESSARIA"},
      {"VQT-METODOLOGIA-INCARICO", "MODALITAINCARICO"},
      {"VQT-TIPO-INCARICO-SCRITTO", "MODALITAINCARICOSCRITTO"},
      {"VQT-DATA-SCHEDA", "DATASTAMPASCHEDA"},
      {"VQT-VARIAZIONE-MAGG-ONOROSITA", "VARIAZMAGGONOROSITA"},
      {"VQT-DISCIPLINARE-ALLEGATI", "ALLEGATI"},
      {"VQT-LIVELLO-PROGETTUALE", "PROGETTAZIONECOMPLETA"},
      {"VQT-IMPORTO-OPERA", "IMPORTOPRESUNTOOPERA"},
      {"VQT-COLLABORATORI", "COLLABORATORIRTP"}};
  if (perRegola.contains(nome)) return nome.mid(4).remove(QLatin1Char('-'));
  if (const auto it = tabella.constFind(nome); it != tabella.constEnd()) return it.value();
  // The number is parsed and then printed back for comparison, so only its plain form passes:
  // "VQT-ALLEGATO-12" gives SCHEDAALLEGATO12, while "VQT-ALLEGATO-07", "VQT-ALLEGATO-0" and
  // "VQT-ALLEGATO-16" are refused.
  if (nome.startsWith(QLatin1String("VQT-ALLEGATO-"))) {
    bool ok = false;
    const int n = nome.mid(13).toInt(&ok);
    if (ok && n >= 1 && n <= 15 && nome.mid(13) == QString::number(n)) return QStringLiteral("SCHEDAALLEGATO") + QString::number(n);
  }
  // The empty string is the signal for an unknown name; ValutaVQT tests it before touching the
  // table.
  return {};
}

// Turns a null field into an empty string without asking the table for its text, so callers can
// append or compare the result directly.
QString vuotoSeNullo(const db::Table& t, const QString& campo) {
  const QVariant v = t.value(campo);
  return v.isNull() ? QString() : t.text(campo);
}

}  // namespace

// Resolves a name to a field of the composer's record, then formats by field type first and by
// field name afterwards. Numeric fields leave through the '#' branch, so the special cases further
// down apply to the other types alone.
QString LinguaggioCAT::ValutaVQT(const QString& nome) {
  const QString campo = campoVQT(nome);
  db::Table* d = componente(QStringLiteral("TableDOCUMENTO"));
  // An unknown name, an absent or closed table and a record without the column all give an empty
  // string. ValutaRepertorio differs here: it answers with errore(nome) when a component it needs
  // is not available.
  if (campo.isEmpty() || !d || !d->isActive() || !d->hasField(campo)) return {};
  const QChar tipo = d->fieldType(campo);
  if (tipo == QLatin1Char('#')) {
    // The number of decimals comes from the size in the field's definition, matched without regard
    // to case. Two decimals remain when the definition has no positive size.
    int scala = 2;
    for (const db::FieldDef& f : d->definition().fields)
      if (f.name.compare(campo, Qt::CaseInsensitive) == 0 && f.size > 0) scala = f.size;
    // A null amount converts to 0, so it is printed as a formatted zero and not as an empty
    // string.
    const double v = d->value(campo).toDouble();
    QString r = shared::FormattaNumero(scala, false, v);
    // These two amounts are followed by the same value in words, in the form "<number> (<words>
    // Euro)". Both texts come from v, so they cannot drift apart.
    if (campo == QLatin1String("IMPORTOONORARIO") || campo == QLatin1String("SPESEAUTO"))
      r += QStringLiteral(" (") + shared::NumeroInLettere(v, true, false) + QStringLiteral(" Euro)");
    return letterale(r);
  }
  const QString valore = vuotoSeNullo(*d, campo);
  if (campo == QLatin1String("TEMPIESPLETAMENTO")) {
    // The stored choice is lowercased to continue the sentence, but the comparison below uses the
    // untouched value, capital included. With that choice the result is "Le prestazioni saranno
    // espletate entro la seguente scadenza: " plus the deadline; a null deadline adds nothing
    // after the colon.
    QString r = QStringLiteral("Le prestazioni ") + valore.toLower();
    if (valore == QLatin1String("Saranno espletate entro la seguente scadenza") && d->hasField(QStringLiteral("DATASCADENZAPRESTAZIONE")))
      r += QStringLiteral(": ") + vuotoSeNullo(*d, QStringLiteral("DATASCADENZAPRESTAZIONE"));
    return letterale(r);
  }
  // This value has meaning only when the companion field MODALITAINCARICO is exactly "Scritto";
  // for any other mode the variable is empty even if a value is still stored.
  if (campo == QLatin1String("MODALITAINCARICOSCRITTO"))
    return d->hasField(QStringLiteral("MODALITAINCARICO")) && d->text(QStringLiteral("MODALITAINCARICO")) == QLatin1String("Scritto")
               ? letterale(valore)
               : QString();
  // The field is a string of flags, one character per line of righe in the same order. "1011"
  // yields the first, third and fourth lines; a shorter string leaves the remaining lines out, and
  // a character other than '1' counts as off. Reordering righe would change the meaning of stored
  // records.
  if (campo == QLatin1String("ALLEGATI")) {
    static const char* const righe[] = {
        "- Schede relative alle specifiche tecniche di cui agli Standard di qualità della prestazione;",
        "- Informativa sul trattamento dei dati personali;", "- Copia del documento identificativo del Committente;",
        "- Preventivo dettagliato dell'onorario professionale;"};
    QStringList r;
    for (int i = 0; i < 4 && i < valore.size(); ++i)
      if (valore.at(i) == QLatin1Char('1')) r << QString::fromUtf8(righe[i]);
    // Joining puts the line break between entries only, so there is none after the last and no
    // selection gives an empty string.
    return r.join(QStringLiteral("\r\n"));
  }
  // A true flag gives the fixed wording; a false or null one falls back to the level written in
  // LIVELLOPROGETTUALE.
  if (campo == QLatin1String("PROGETTAZIONECOMPLETA"))
    return d->value(campo).toBool() ? QStringLiteral("documento preliminare alla progettazione")
                                    : letterale(vuotoSeNullo(*d, QStringLiteral("LIVELLOPROGETTUALE")));
  // The leading space lets the variable follow a word directly in the document: when the flag is
  // off, neither the text nor a stray space is left.
  if (campo == QLatin1String("CURRICULUM"))
    return d->value(campo).toBool() ? QStringLiteral(" (si veda l'allegato curriculum vitae)") : QString();
  // The test is on the value and not on the field, so any field reaching this point with exactly
  // this phrase gets the longer wording.
  if (valore == QLatin1String("Richiesta di decreto ingiuntivo o per causa legale"))
    return letterale(valore + QStringLiteral(", al fine di giungere all'incasso della parcella"));
  return letterale(valore);
}

// Each recognised name reads its own table, and a table that is absent or closed gives
// errore(nome). A name outside the recognised ones gives an empty string, which keeps the two
// outcomes distinguishable for the caller.
QString LinguaggioCAT::ValutaRepertorio(const QString& nome) {
  if (nome == QLatin1String("REPERTORIO-ELENCO-DATI-CATASTALI")) {
    db::Table* t = componente(QStringLiteral("TableIMMOBILIRICEVUTA"));
    if (!t || !t->isActive()) return errore(nome);
    QString r;
    for (t->first(); !t->eof(); t->next()) {
      const QString f = t->text(QStringLiteral("FOGLIO")), m = t->text(QStringLiteral("MAPPALE")), s = t->text(QStringLiteral("SUB"));
      // A row with none of the three cadastral values would leave a bare dash in the list, so it
      // is skipped. In other rows each part is written only if it is filled.
      if (f.isEmpty() && m.isEmpty() && s.isEmpty()) continue;
      r += QStringLiteral("- ");
      if (!f.isEmpty()) r += QStringLiteral("Foglio n. ") + f + QStringLiteral(", ");
      if (!m.isEmpty()) r += QStringLiteral(" n. ") + m + QStringLiteral(", ");
      if (!s.isEmpty()) r += QStringLiteral("sub. ") + s;
      r += QStringLiteral("\r\n");
    }
    return letterale(r);
  }
  if (nome == QLatin1String("REPERTORIO-NUM")) {
    db::Table* t = componente(QStringLiteral("TableREPERTORIO"));
    // Without a form there is no box to search, and the null pointer joins the error test below.
    auto* progressivo = contesto_.form ? contesto_.form->findChild<QLineEdit*>(QStringLiteral("TextEditPROGRESSIVO")) : nullptr;
    if (!t || !t->isActive() || !progressivo) return errore(nome);
    static const char* const tipi[] = {"SUCCESSIONI-", "DOCFA-", "PREGEO-", "PLAN-", "VOLTURE-"};
    // TIPO indexes tipi directly for 1 to 4; anything else, a null included, takes entry 0. Type 2
    // with "15/2024" in the box gives "PREGEO-15-2024". The slash is replaced in the copy returned
    // by text(), so the box keeps what the user typed.
    const int tipo = int(t->value(QStringLiteral("TIPO")).toLongLong());
    return QLatin1String(tipi[tipo >= 1 && tipo <= 4 ? tipo : 0]) + letterale(progressivo->text().replace(QLatin1Char('/'), QLatin1Char('-')));
  }
  const bool firmatario = nome == QLatin1String("REPERTORIO-FIRMATARIO");
  const bool sottoscritto = nome == QLatin1String("REPERTORIO-SOTTOSCRITTO");
  const bool delega = nome == QLatin1String("REPERTORIO-DELEGA-SESSO");
  if (!firmatario && !sottoscritto && !delega) return {};
  db::Table* parti = componente(QStringLiteral("TablePARTI"));
  if (!parti || !parti->isActive()) return errore(nome);
  // The party is the one on the current row of TablePARTI, so the result follows the table's
  // position.
  const qint64 codice = parti->value(QStringLiteral("IDSOGGETTO")).toLongLong();
  if (firmatario) {
    QString r = DescrizioneSoggetto(codice);
    const QString qualita = parti->text(QStringLiteral("QUALITA"));
    if (!qualita.isEmpty()) r += QStringLiteral(" in qualità di ") + qualita.toLower();
    return letterale(r);
  }
  QString sesso;
  // Without a database, or when the query fails or finds no row, sesso stays empty and the test
  // below selects the feminine wording, as it does for any value other than "MASCHILE".
  if (contesto_.dati) {
    db::Query q(contesto_.dati);
    q.setSql(QStringLiteral("SELECT SESSO FROM SOGGETTI WHERE CODICE = ?"));
    q.addBind(codice);
    if (q.open() && !q.eof()) sesso = q.value(0).toString();
  }
  const bool maschio = sesso == QLatin1String("MASCHILE");
  if (sottoscritto) return maschio ? QStringLiteral("Il sottoscritto") : QStringLiteral("La sottoscritta");
  return maschio ? QStringLiteral("Il delegante") : QStringLiteral("La delegante");
}

// The description needs a reference to the database, so the pointer is checked before it is
// dereferenced; without one the result is empty.
QString LinguaggioCAT::DescrizioneSoggetto(qint64 codice) {
  return contesto_.dati ? shared::DescriviDichiarante(*contesto_.dati, codice).trimmed() : QString();
}

}  // namespace office
