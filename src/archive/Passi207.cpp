// The version steps of the releases up to 2.09v (positions 2 to 47 of the upgrade).
// Structure changes of dictionary tables are already made by the upgrade's
// structure pass when a step runs: only their data part is left here.

#include "archive/ImportaTipologiaPratica.h"
#include "archive/PassiComuni.h"
#include "archive/PassiVersione.h"
#include "archive/StudiSettore.h"
#include "platform/db/Session.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"

#include <QDate>
#include <QTime>

namespace archive {

namespace {
using namespace passi;
using Fn = std::function<bool(db::Session&, db::Session&, QString*)>;

// A short name for the maker of steps, so that the long table below stays readable.
constexpr auto passo = &passoVersione;

// The data part was done by the structure pass (the field is in the dictionary).
bool nienteDaFare(db::Session&, db::Session&, QString*) { return true; }

// The two purchase kinds, in the order in which they are bound to "TIPODOCUMENTO IN (?, ?)" by the
// steps that work on purchase documents.
const QStringList kAcquisti{QLatin1String(FatturaPassiva), QLatin1String(NotaCreditoDaFornitore)};

// Purchase documents whose summary is rebuilt, chosen by a condition on FATTURE.
bool ricostruisciRiepiloghi(db::Session& d, const QString& condizione, QString* e) {
  // All the ids are read before the first rebuild, so changes made by the rebuilding cannot alter
  // the set being walked. The condition is pasted between parentheses: an OR inside it could not
  // escape the test on the document kind.
  Righe r;
  if (!leggi(d, QStringLiteral("SELECT IDUNICO FROM FATTURE WHERE TIPODOCUMENTO IN (?, ?) AND (") + condizione +
                    QStringLiteral(") ORDER BY IDUNICO"),
             {kAcquisti.at(0), kAcquisti.at(1)}, &r, e))
    return false;
  // This comes before the test on the routine, so an archive with no matching document passes even
  // where the routine has not been set.
  if (r.isEmpty()) return true;
  // The routine is a hook that may be empty. With documents waiting the step fails with a message,
  // since skipping them in silence would leave their summaries stale.
  if (!RoutineContabili().aggiornaRiepilogoIVA) {
    *e = QStringLiteral("Il riepilogo IVA dei documenti passivi non è disponibile.");
    return false;
  }
  for (const QVariantList& riga : std::as_const(r))
    if (!RoutineContabili().aggiornaRiepilogoIVA(d, riga.value(0).toLongLong(), true, e)) return false;
  return true;
}

// Unread messages of every mail folder.
bool contaPostaDaLeggere(db::Session& d, db::Session&, QString* e) {
  // Kinds 7 and 8 are the messages, every other row is a folder. The test for NULL is needed
  // because NULL NOT IN (7, 8) is not true in SQL and would pass over folders without a kind. Only
  // direct children count: a folder with three messages, one of them read, gets 2. The number is
  // computed afresh, so the function can serve two steps.
  return esegui(d,
                QStringLiteral("UPDATE POSTA SET NUMMSGDALEGGERE = (SELECT COUNT(*) FROM POSTA M WHERE M.PADRE = POSTA.IDUNICO "
                               "AND M.LETTO = ? AND M.TIPO IN (7, 8)) WHERE TIPO IS NULL OR TIPO NOT IN (7, 8)"),
                {false}, e);
}

// Agenda events linked to a practice step (kind 6) or a diary entry (kind 4) learn
// the practice of what they point to.
bool collegaPratica(db::Session& d, const QString& tabella, int tipoLink, const QString& origine, QString* e) {
  // An event with IDLINK 40 gets IDLINK2 = 7 when row 40 of the origin table has IDPRATICA 7. The
  // EXISTS repeats the lookup on purpose: without it, rows whose target is gone or has no practice
  // would have IDLINK2 overwritten with NULL. Table names cannot be bound as parameters, so they
  // are joined into the text; the callers pass fixed names.
  return esegui(d,
                QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET IDLINK2 = (SELECT O.IDPRATICA FROM ") + origine +
                    QStringLiteral(" O WHERE O.IDUNICO = ") + tabella + QStringLiteral(".IDLINK) WHERE TIPOLINK = ? AND IDLINK > 0 "
                                                                                       "AND EXISTS (SELECT 1 FROM ") +
                    origine + QStringLiteral(" O WHERE O.IDUNICO = ") + tabella +
                    QStringLiteral(".IDLINK AND O.IDPRATICA IS NOT NULL)"),
                {tipoLink}, e);
}

bool eventiDiPratica(db::Session& d, db::Session&, QString* e) {
  // Shared by the two steps on practice events; the later one adds the diary entries to it.
  return collegaPratica(d, QStringLiteral("SCHEDULER"), 6, QStringLiteral("ITER"), e);
}

// A field added to every layout table that lacks it, then the table's data part.
bool suTabelleLayout(db::Session& d, const QString& sonda, const QVector<db::FieldDef>& campi,
                     const std::function<bool(const QString&)>& dopo, QString* e) {
  for (const QString& t : tabelleLayout(d)) {
    // The probe field stands for the whole change: a table that has it is skipped, data part
    // included, so values set since then are not reset. The probe must therefore be one of the
    // fields in campi, as it is for each caller here.
    if (haCampo(d, t, sonda)) continue;
    if (!aggiungiCampi(d, t, campi, e) || (dopo && !dopo(t))) return false;
  }
  return true;
}

QString sostituisciSenzaMaiuscole(QString testo, const QString& cerca, const QString& nuovo) {
  qsizetype i = 0;
  while ((i = testo.indexOf(cerca, i, Qt::CaseInsensitive)) >= 0) {
    testo.replace(i, cerca.size(), nuovo);
    // The search goes on after the inserted text, so a replacement that contains the searched
    // words is not replaced again without end. The searched text must not be empty, because an
    // empty one is found at every position.
    i += nuovo.size();
  }
  return testo;
}

const db::FieldDef campoIntero(const char* n) { return {QString::fromLatin1(n), QLatin1Char('I'), 0}; }
const db::FieldDef campoLogico(const char* n) { return {QString::fromLatin1(n), QLatin1Char('L'), 0}; }

// Every caption of every layout table rewritten by `cambia`.
bool riscriviDidascalie(db::Session& d, const std::function<QString(const QString&)>& cambia, QString* e) {
  // A layout table without a CAPTION column is passed over and is not an error. The first failed
  // rewrite stops the loop.
  for (const QString& t : tabelleLayout(d))
    if (haCampo(d, t, QStringLiteral("CAPTION")) && !riscriviTesti(d, t, QStringLiteral("CAPTION"), cambia, e)) return false;
  return true;
}

}  // namespace

PassoVersione passoVersione(int posizione, const char* versione, const char* nome,
                            std::function<bool(db::Session&, db::Session&, QString*)> esegui) {
  // The identifier joins version and name: "2.02d" and "modelli-successione-docfa" give
  // "2.02d-modelli-successione-docfa". Several steps share one version, 2.03h for instance, so the
  // name is what tells them apart and must differ within a version.
  const QString v = QString::fromLatin1(versione);
  return {v + QLatin1Char('-') + QString::fromLatin1(nome), v, std::move(esegui), posizione};
}

// The entries stand in the order of their positions, and later steps build on earlier ones, so a
// new entry must not disturb either. Each function receives the archive first and the system
// session second; few of them use the second. The step functions capture nothing and can run long
// after this function has returned. Position 25 carries an empty function, which must be tested
// for before it is called.
QVector<PassoVersione> PassiFinoA209v() {
  return {
      passo(2, "2.02d", "modelli-successione-docfa",
            [](db::Session& d, db::Session&, QString* e) {
              QVector<QPair<QString, QVariantList>> l;
              // Both tables have the two columns, so the loop prepares four updates. The
              // description must match exactly: a row whose wording was changed keeps the model it
              // has.
              for (const char* t : {"ITER", "TIPOLOGIEADEMPIMENTI"}) {
                const QString sql = QStringLiteral("UPDATE ") + QLatin1String(t) + QStringLiteral(" SET MODELLODSP = ? WHERE DESCRIZIONE = ?");
                l.append({sql, {QStringLiteral("ESPORTAZIONE KO.P.R. II"), QStringLiteral("Dichiarazione di successione")}});
                l.append({sql, {QStringLiteral("ESPORTAZIONE DO.C.FA."), QStringLiteral("Elaborato DO.C.FA.")}});
              }
              return eseguiTutte(d, l, e);
            }),
      passo(3, "2.03d", "riepiloghi-iva-da-totali",
            [](db::Session& d, db::Session&, QString* e) {
              Righe r;
              // Only purchase documents with no summary row at all are taken. That protects
              // existing summaries and makes a second run insert nothing for the documents served
              // by the first.
              if (!leggi(d, QStringLiteral("SELECT IDUNICO, IMPONIBILE_IVA, TOTALEIVA, TOTALEESENTE, TOTALEESCLUSO, TOTALENONIMPONIBILE "
                                           "FROM FATTURE WHERE TIPODOCUMENTO IN (?, ?) AND NOT EXISTS (SELECT 1 FROM RIEPILOGOIVA R "
                                           "WHERE R.CODPARCELLA = FATTURE.IDUNICO) ORDER BY IDUNICO"),
                         {kAcquisti.at(0), kAcquisti.at(1)}, &r, e))
                return false;
              const QStringList campi{QStringLiteral("CODPARCELLA"), QStringLiteral("CODICEIVA"), QStringLiteral("DESCRIZIONE"),
                                      QStringLiteral("IMPONIBILE"), QStringLiteral("IMPORTOIVA"), QStringLiteral("IMPORTOIVADETRAIBILE")};
              for (const QVariantList& f : std::as_const(r)) {
                const QVariant id = f.at(0);
                // The taxed part becomes one row with no code and no description, and the whole
                // tax is entered as deductible too: a taxable 100 with tax 20 gives 100, 20, 20. A
                // NULL total reads as 0 and makes no row.
                if (f.at(1).toDouble() != 0 &&
                    !inserisci(d, QStringLiteral("RIEPILOGOIVA"), campi, {id, QVariant(), QVariant(), f.at(1), f.at(2), f.at(2)}, e))
                  return false;
                // The first number is the column's position in the SELECT above, so the two must
                // change together. An exempt total of 50 in column 3 gives a row with code E10,
                // taxable 50 and tax 0.
                const struct { int colonna; const char* codice; const char* descrizione; } esenti[] = {
                    {3, "E10", "Esente IVA"}, {4, "E15", "Escluso IVA"}, {5, "E08", "Non imponibile"}};
                // A document can get up to four rows in all, one for each total that is not zero.
                // These three kinds use the first five field names and leave the deductible tax
                // unset.
                for (const auto& x : esenti)
                  if (f.at(x.colonna).toDouble() != 0 &&
                      !inserisci(d, QStringLiteral("RIEPILOGOIVA"), campi.mid(0, 5),
                                 {id, QString::fromLatin1(x.codice), QString::fromLatin1(x.descrizione), f.at(x.colonna), 0}, e))
                    return false;
              }
              return true;
            }),
      passo(4, "2.03e", "riepiloghi-iva-senza-detraibile",
            [](db::Session& d, db::Session&, QString* e) {
              // COALESCE makes a missing deductible total count as 0; compared directly, a NULL
              // would not equal 0 and the document would be left out.
              return ricostruisciRiepiloghi(d, QStringLiteral("COALESCE(TOTALEIVADETRAIBILE, 0) = 0"), e);
            }),
      passo(5, "2.03f", "nota-credito-da-fornitore",
            [](db::Session& d, db::Session&, QString* e) {
              // Rows with the old wording of the kind take the constant that the other steps
              // search for. From here on the purchase queries find them as well.
              return esegui(d, QStringLiteral("UPDATE FATTURE SET TIPODOCUMENTO = ? WHERE TIPODOCUMENTO = ?"),
                            {QLatin1String(NotaCreditoDaFornitore), QStringLiteral("Nota di credito a fornitore")}, e);
            }),
      passo(6, "2.03h", "titolo-tariffario-memo", nienteDaFare),
      passo(7, "2.03h", "affitti-imposte",
            [](db::Session& d, db::Session&, QString* e) {
              // The first update has no condition and resets these three fields on every lease:
              // tax not applied, amount 3.72, one copy.
              QVector<QPair<QString, QVariantList>> l{
                  {QStringLiteral("UPDATE AFFITTI SET APPLICAIMPTS = ?, IMPTS = ?, NUMCOPIE = ?"), {false, 3.72, 1}}};
              const struct { const char* tipo; double aliquota; } aliquote[] = {
                  {"ABITATIVO", 2}, {"STRUMENTALI PASSIVI I.V.A.", 1}, {"STRUMENTALI NON PASSIVI I.V.A.", 2},
                  {"FONDI RUSTICI", 0.5}, {"ALTRI IMMOBILI", 2}};
              // The rate depends on the exact contract kind: "FONDI RUSTICI" gets 0.5. A kind
              // outside the list keeps the rate it has.
              for (const auto& a : aliquote)
                l.append({QStringLiteral("UPDATE AFFITTI SET ALIQUOTAREGISTRO = ? WHERE TIPOCONTRATTO = ?"),
                          {a.aliquota, QString::fromLatin1(a.tipo)}});
              // Runs after the rates. "NON ABITATIVO" is not in the list above, so these leases
              // lose their kind and keep their rate.
              l.append({QStringLiteral("UPDATE AFFITTI SET TIPOCONTRATTO = ? WHERE TIPOCONTRATTO = ?"),
                        {QString(QLatin1String("")), QStringLiteral("NON ABITATIVO")}});
              return eseguiTutte(d, l, e);
            }),
      passo(8, "2.03i", "orario-utenti",
            [](db::Session& d, db::Session&, QString* e) {
              // Only the subjects marked as users are touched. They all get the hours 08:00 to
              // 19:00 and a public agenda, whatever the fields held before.
              return esegui(d, QStringLiteral("UPDATE SOGGETTI SET ORALAVOROINI = ?, ORALAVOROFIN = ?, AGENDAPRIVATE = ? WHERE UTENTI = ?"),
                            {QTime(8, 0), QTime(19, 0), false, QStringLiteral("SI")}, e);
            }),
      passo(9, "2.04", "prima-nota-ordine-e-totali",
            [](db::Session& d, db::Session&, QString* e) {
              Righe r;
              // The order by date, then by the old number, keeps the sequence within a day; the id
              // settles equal numbers. The new numbering runs through the whole journal and does
              // not restart with the year: the first row gets 1, the second 2.
              if (!leggi(d, QStringLiteral("SELECT IDUNICO FROM PRIMANOTA ORDER BY DATA, ORDINE, IDUNICO"), {}, &r, e)) return false;
              // The key holds IDUNICO, so the final numbers can be written at once.
              for (qsizetype i = 0; i < r.size(); ++i)
                if (!esegui(d, QStringLiteral("UPDATE PRIMANOTA SET ORDINE = ? WHERE IDUNICO = ?"), {i + 1, r.at(i).at(0)}, e))
                  return false;
              Righe anni;
              if (!leggi(d, QStringLiteral("SELECT ANNO FROM PROGRESSIVIANNUALI ORDER BY ANNO"), {}, &anni, e)) return false;
              // With no years there are no totals to compute, so the missing routine matters only
              // after this point.
              if (anni.isEmpty()) return true;
              if (!RoutineContabili().aggiornaTotaliPrimaNota) {
                *e = QStringLiteral("Il ricalcolo dei totali di prima nota non è disponibile.");
                return false;
              }
              // The accounting year is a global that is changed for each pass of the loop. The old
              // value is put back after success and failure alike, which is why the loop leaves
              // with break and not with return: returning there would leave the program in another
              // year.
              const qint32 annoPrima = shared::AnnoContabile;
              bool ok = true;
              for (const QVariantList& a : std::as_const(anni)) {
                shared::AnnoContabile = a.value(0).toInt();
                // From the year's first row: an id of no row of the year.
                if (!(ok = RoutineContabili().aggiornaTotaliPrimaNota(d, 0, e))) break;
              }
              shared::AnnoContabile = annoPrima;
              return ok;
            }),
      passo(10, "2.04d", "semestre-stima",
            [](db::Session& d, db::Session&, QString* e) {
              // The old values 0, 1 and 2 were positions; each becomes a value that can be read by
              // itself, so a practice holding 1 gets 2007.01.
              return rinumera(d, QStringLiteral("PRATICHE"), QStringLiteral("SEMESTRESTIMA"),
                              coppie("0 → 2006.02, 1 → 2007.01, 2 → 2007.02"), e);
            }),
      passo(11, "2.04d", "posta-da-leggere", contaPostaDaLeggere),
      passo(12, "2.04e", "oneri-totali",
            [](db::Session& d, db::Session&, QString* e) {
              // Neither update has a condition, so every row is changed. The intervention kind is
              // bound as the text "1", and the primary charge takes over the value of
              // ONEREDELIBERATOU.
              return eseguiTutte(d, {{QStringLiteral("UPDATE ONERITOTALI SET TIPOINTERVENTO = ?"), {QStringLiteral("1")}},
                                     {QStringLiteral("UPDATE ONERITOTALI SET ONEREPRIMARIO = ONEREDELIBERATOU"), {}}},
                                 e);
            }),
      passo(13, "2.04e", "risorse-scadenze-libere",
            [](db::Session& d, db::Session&, QString* e) {
              // Only rows that lie under a parent get the three captions; rows with PADRE 0 or
              // NULL stay as they are. Captions already present are replaced.
              return esegui(d, QStringLiteral("UPDATE RISORSE SET ETICHETTASCADENZALIBERA1 = ?, ETICHETTASCADENZALIBERA2 = ?, "
                                              "ETICHETTASCADENZALIBERA3 = ? WHERE PADRE > 0"),
                            {QStringLiteral("Scadenza generica n. 1"), QStringLiteral("Scadenza generica n. 2"),
                             QStringLiteral("Scadenza generica n. 3")},
                            e);
            }),
      passo(14, "2.04g", "modelli-permesso-costruire-81-2008",
            [](db::Session& d, db::Session&, QString* e) {
              QVector<QPair<QString, QVariantList>> l;
              // The model is filled in only where none is set, so a model already chosen survives.
              // The description is compared in capitals and may contain other words around the
              // searched ones.
              for (const char* t : {"ITER", "TIPOLOGIEADEMPIMENTI"})
                l.append({QStringLiteral("UPDATE ") + QLatin1String(t) +
                              QStringLiteral(" SET MODELLODSP = ? WHERE (MODELLODSP IS NULL OR MODELLODSP = ?) "
                                             "AND UPPER(DESCRIZIONE) LIKE ? AND TIPODSP = ?"),
                          {QStringLiteral("Modelli\\Comune\\Richiesta di permesso di costruire.roviv"), QString(QLatin1String("")),
                           QStringLiteral("%PERMESSO DI COSTRUIRE%"), QStringLiteral("1")}});
              // The column is put in capitals before the comparison, so the constant on the right
              // must stay in capitals too. The same holds for the model path in the next update:
              // one small letter in it and no row would match.
              l.append({QStringLiteral("UPDATE TIPOLOGIEADEMPIMENTI SET DESCRIZIONE = ? WHERE UPPER(DESCRIZIONE) = ?"),
                        {QStringLiteral("ADEMPIMENTO D. LGS. 81/2008"), QStringLiteral("ADEMPIMENTO D.LGS. 494/96")}});
              l.append({QStringLiteral("UPDATE TIPOLOGIEADEMPIMENTI SET MODELLODSP = ? WHERE UPPER(MODELLODSP) = ?"),
                        {QStringLiteral("Modelli\\Common\\Notifica preliminare ASL D. Lgs. 81-2008.roviv"),
                         QStringLiteral("MODELLI\\COMMON\\NOTIFICA PRELIMINARE ASL D.LGS. 494-96.ROVIV")}});
              return eseguiTutte(d, l, e);
            }),
      passo(15, "2.04h", "eventi-di-pratica", eventiDiPratica),
      passo(16, "2.04h", "riepiloghi-iva-detraibile-diverso",
            [](db::Session& d, db::Session&, QString* e) {
              // Takes the documents whose deductible tax differs from the tax. Missing values
              // count as 0: a tax of 20 with no deductible value is rebuilt, while two missing
              // values are equal and are not.
              return ricostruisciRiepiloghi(d, QStringLiteral("COALESCE(TOTALEIVA, 0) <> COALESCE(TOTALEIVADETRAIBILE, 0)"), e);
            }),
      passo(17, "2.04i", "colore-categorie",
            [](db::Session& d, db::Session&, QString* e) {
              // The test for NULL keeps the colours already chosen; just the categories of kind 11
              // without one are filled.
              return esegui(d, QStringLiteral("UPDATE CATEGORIE SET COLORE = 16777215 WHERE TIPO = 11 AND COLORE IS NULL"), {}, e);
            }),
      passo(18, "2.04i", "eventi-di-pratica-e-diario",
            [](db::Session& d, db::Session& s, QString* e) {
              // Repeats the practice steps for events that are now in the agenda, then does the
              // same for diary entries, which are read from REGISTRO. The two kinds touch
              // different rows, so neither undoes the other, and a failure of the first prevents
              // the second.
              return eventiDiPratica(d, s, e) && collegaPratica(d, QStringLiteral("SCHEDULER"), 4, QStringLiteral("REGISTRO"), e);
            }),
      passo(19, "2.04m", "preventivi-adempimenti", nienteDaFare),
      passo(20, "2.05a", "nessuna-modifica", nienteDaFare),
      passo(21, "2.05d", "diritti-approvazione-parcella",
            [](db::Session& d, db::Session&, QString* e) {
              // The seven values are bound by position: rate 3, minimum 0 and maximum 898.6 for
              // the fees, then 0.5, 2.58 and 25.82 for the expenses, then 14.62 for the stamp.
              // Moving a column in the text means moving its value in the list.
              return esegui(d, QStringLiteral("UPDATE PARAMETRI SET DIRITTIAPPPARCELLAALIQUOTA = ?, DIRITTIAPPPARCELLAMIN = ?, "
                                              "DIRITTIAPPPARCELLAMAX = ?, SPESEAPPPARCELLAALIQUOTA = ?, SPESEAPPPARCELLAMIN = ?, "
                                              "SPESEAPPPARCELLAMAX = ?, BOLLOAPPPARCELLA = ?"),
                            {3.0, 0.0, 898.6, 0.5, 2.58, 25.82, 14.62}, e);
            }),
      passo(22, "2.05f", "variabile-catasto-graffati",
            [](db::Session& d, db::Session&, QString* e) {
              // Set when the variable was really added. Only then is its placeholder appended to
              // DATI-CATASTALI; an archive that already has the variable would otherwise print the
              // same text twice.
              bool inserita = false;
              // The text is appended and not replaced, so a customised DATI-CATASTALI keeps its
              // content. COALESCE is needed because in SQL a NULL joined to a text is NULL, and
              // the placeholder would be lost.
              return inserisciVariabile(d, {QStringLiteral("CATASTO-GRAFFATI"), 4,
                                            QStringLiteral("(#SE# [(|IMMOBILI.GRAFFATITESTO|) !><] [, (|IMMOBILI.GRAFFATITESTO|)] [] #)")},
                                        e, &inserita) &&
                     (!inserita || esegui(d, QStringLiteral("UPDATE VARIABILI SET VALORE = COALESCE(VALORE, ?) || ? WHERE NOME = ?"),
                                          {QString(QLatin1String("")), QStringLiteral("(^CATASTO-GRAFFATI^)"),
                                           QStringLiteral("DATI-CATASTALI")},
                                          e));
            }),
      passo(23, "2.05g", "imponibile-cassa-esente",
            [](db::Session& d, db::Session&, QString* e) {
              Righe r;
              // The LEFT JOIN keeps documents whose fund code is not in the rate table; for them
              // T.IDUNICO comes back NULL, which the loop uses to tell "not found" from a rate of
              // 0. Only documents with both a fund amount and an exempt total are read.
              if (!leggi(d, QStringLiteral("SELECT F.IDUNICO, F.ALIQUOTAIVACASSA, F.TOTALECASSA, T.PERCENTUALE, T.IDUNICO FROM FATTURE F "
                                           "LEFT JOIN TABELLAIVA T ON T.CODICEIVA = F.ALIQUOTAIVACASSA "
                                           "WHERE COALESCE(F.TOTALECASSA, 0) <> 0 AND COALESCE(F.TOTALEESENTE, 0) <> 0"),
                         {}, &r, e))
                return false;
              for (const QVariantList& f : std::as_const(r)) {
                const QString codice = f.at(1).toString();
                // A fund with a known code and a rate other than 0 is taxed and needs no change.
                // What goes on is a fund with no code, with an unknown code or with a rate of 0.
                if (!codice.isEmpty() && !f.at(4).isNull() && f.at(3).toDouble() != 0) continue;
                QVariant id;
                bool trovato = false;
                // The summary row must carry the same code as the fund, with a missing code on the
                // row compared as an empty one. If several rows match, the one with the lowest id
                // is taken.
                if (!valore(d, QStringLiteral("SELECT IDUNICO FROM RIEPILOGOIVA WHERE CODPARCELLA = ? AND COALESCE(CODICEIVA, ?) = ? "
                                              "ORDER BY IDUNICO"),
                            {f.at(0), QString(QLatin1String("")), codice}, &id, e, &trovato))
                  return false;
                // A document without a fitting summary row is left as it is; no row is made for
                // it.
                if (!trovato) continue;
                QVariant imponibile;
                // The fund is added to the taxable amount: 100 with a fund of 4 becomes 104,
                // rounded to two decimals. This is an addition and not a fresh computation, so
                // running it again on the same archive would add the fund twice.
                if (!valore(d, QStringLiteral("SELECT IMPONIBILE FROM RIEPILOGOIVA WHERE IDUNICO = ?"), {id}, &imponibile, e) ||
                    !esegui(d, QStringLiteral("UPDATE RIEPILOGOIVA SET IMPONIBILE = ? WHERE IDUNICO = ?"),
                            {shared::Arrotonda(2, imponibile.toDouble() + f.at(2).toDouble()), id}, e))
                  return false;
              }
              return true;
            }),
      passo(24, "2.05h", "variabile-cassa-associato",
            [](db::Session& d, db::Session&, QString* e) {
              bool inserita = false;
              if (!inserisciVariabile(
                      d,
                      {QStringLiteral("NOMECASSAPREVIDENZA_ASSOCIATO"), 7,
                       QStringLiteral("Contributo cassa nazionale di previdenza (#SE# [(|PROGRESSIVI.ASSOCIATO|) = True] "
                                      "[(^NOMECASSA1PREVIDENZA^)(^NOMECASSA2PREVIDENZA^)(^NOMECASSA3PREVIDENZA^)(^NOMECASSA4PREVIDENZA^)] "
                                      "[(|FATTURE.ALIQUOTACASSA|)% su (|FATTURE.IMPONIBILE-RA-CASSA|)] #)")},
                      e, &inserita))
                return false;
              // If the variable was there already, the two texts below may have been adapted
              // since, and they are left alone.
              if (!inserita) return true;
              const QString sql = QStringLiteral("UPDATE VARIABILI SET VALORE = ? WHERE NOME = ?");
              // Unlike the step on CATASTO-GRAFFATI, these updates replace the whole text of two
              // existing variables; a variable missing from the archive is not created.
              return eseguiTutte(
                  d,
                  {{sql, {QStringLiteral("*CICLO.IMMOBILI* [;] [;] [.] [SI] [CATASTO = 'CT'] [(^DATI-IMMOBILE^]*)"),
                          QStringLiteral("ELENCO-DATI-IMMOBILE-NCT")}},
                   {sql, {QStringLiteral("(°CONTARECORD.IMMOBILI° [CATASTO = 'CT'] °) "), QStringLiteral("NUMERO-IMMOBILI-NCT")}}},
                  e);
            }),
      {QStringLiteral("2.05h-nessuna-modifica"), QStringLiteral("2.05h"), nullptr, 25},
      passo(26, "2.06b", "layout-altezze",
            [](db::Session& d, db::Session&, QString* e) {
              // UGUALEPERTUTTE is the probe: a layout table that has it is taken as done, and the
              // other seven fields are not looked for one by one.
              return suTabelleLayout(
                  d, QStringLiteral("UGUALEPERTUTTE"),
                  {campoIntero("HEIGHTFIRST"), campoIntero("HEIGHTOTHERS"), campoIntero("HEIGHTLAST"), campoIntero("TOPFIRST"),
                   campoIntero("TOPOTHERS"), campoIntero("TOPLAST"), campoLogico("UGUALEPERTUTTE"), campoLogico("TRASPARENTE")},
                  [&](const QString& t) {
                    // Runs only for a table that has just received the fields. Kinds 3 and 7 start
                    // with one height for all pages and kind 1 starts transparent; other kinds
                    // keep what the new columns hold.
                    return eseguiTutte(d, {{QStringLiteral("UPDATE ") + t + QStringLiteral(" SET UGUALEPERTUTTE = ? WHERE TIPO IN (3, 7)"), {true}},
                                           {QStringLiteral("UPDATE ") + t + QStringLiteral(" SET TRASPARENTE = ? WHERE TIPO = 1"), {true}}},
                                       e);
                  },
                  e);
            }),
      passo(27, "2.07g", "posta-da-leggere", contaPostaDaLeggere),
      passo(28, "2.07g", "schemi-studi-settore", nienteDaFare),
      passo(29, "2.07i", "layout-diritti-approvazione",
            [](db::Session& d, db::Session&, QString* e) {
              return suTabelleLayout(d, QStringLiteral("STAMPADIRAPP"), {campoLogico("STAMPADIRAPP")},
                                     [&](const QString& t) {
                                       // The column is widened to 30 first, so that the table name
                                       // written after it is sure to fit; if the widening fails,
                                       // no row is changed.
                                       return allargaCampoTesto(d, t, QStringLiteral("TABELLA"), 30, e) &&
                                              eseguiTutte(d,
                                                          {{QStringLiteral("UPDATE ") + t + QStringLiteral(" SET STAMPADIRAPP = ? WHERE TIPO = 3"), {true}},
                                                           {QStringLiteral("UPDATE ") + t + QStringLiteral(" SET TABELLA = ? WHERE TIPO = 5"), {QStringLiteral("FATTURE")}},
                                                           {QStringLiteral("UPDATE ") + t + QStringLiteral(" SET TABELLA = NULL WHERE TIPO = 2"), {}}},
                                                          e);
                                     },
                                     e);
            }),
      passo(30, "2.07i", "schemi-sconto", nienteDaFare),
      passo(31, "2.07l", "schemi-tipo-sconto", nienteDaFare),
      passo(32, "2.07l", "dettagli-sconto-percentuale",
            [](db::Session& d, db::Session&, QString* e) {
              // Every detail is marked as discounted by amount, then the matching percentage is
              // worked out: 25 off a gross of 200 gives 12.5. The conditions leave out rows
              // without a discount and avoid a division by a gross of 0.
              return eseguiTutte(d, {{QStringLiteral("UPDATE DETTAGLI SET TIPOSCONTO = ?"), {QStringLiteral("€")}},
                                     {QStringLiteral("UPDATE DETTAGLI SET SCONTOPERC = SCONTO * 100 / COMPENSOLORDO WHERE SCONTO <> 0 "
                                                     "AND SCONTO IS NOT NULL AND COMPENSOLORDO <> 0 AND COMPENSOLORDO IS NOT NULL"),
                                      {}}},
                                 e);
            }),
      passo(33, "2.07m", "schemi-parcella-saldo", nienteDaFare),
      passo(34, "2.07n", "saldo-dovuto-pratiche",
            [](db::Session& d, db::Session&, QString* e) {
              // What is still due is the total less what was collected on printed, issued
              // invoices. With 1000 due and one invoice of 400 that has 100 open, 300 was
              // collected and 700 remains. The outer COALESCE serves practices without such
              // invoices: SUM over no rows is NULL and would wipe the balance.
              return esegui(d, QStringLiteral("UPDATE PRATICHE SET SALDODOVUTO = TOTALEDOVUTO - COALESCE((SELECT "
                                              "SUM(COALESCE(F.TOTALEDOCUMENTO, 0) - COALESCE(F.SALDO, 0)) FROM FATTURE F "
                                              "WHERE F.PRATICA = PRATICHE.IDUNICO AND F.STAMPATA = ? AND F.TIPODOCUMENTO = ?), 0) "
                                              "WHERE TOTALEDOVUTO <> 0"),
                            {true, QLatin1String(ParcellaEmessa)}, e);
            }),
      passo(35, "2.07p", "schemi-specifica-sorella", nienteDaFare),
      passo(36, "2.08a", "layout-tipo-numero-documento",
            [](db::Session& d, db::Session&, QString* e) {
              return riscriviDidascalie(
                  d,
                  [](QString c) {
                    // Two spellings are handled, with single and with double spaces around "n.";
                    // the match is exact, and a caption written in another way keeps its two
                    // separate fields.
                    return c.replace(QStringLiteral("$FATTURE.DESCTIPODOC$ n. $FATTURE.NUMDOCUMENTO$"), QStringLiteral("$FATTURE.DESCTIPONUMDOC$"))
                        .replace(QStringLiteral("$FATTURE.DESCTIPODOC$  n.  $FATTURE.NUMDOCUMENTO$"), QStringLiteral("$FATTURE.DESCTIPONUMDOC$"));
                  },
                  e);
            }),
      passo(37, "2.08c", "studi-settore-geometri-architetti", Passo208c),
      passo(38, "2.08d", "adempimenti-modello-cdc",
            [](db::Session& d, db::Session&, QString* e) {
              const QString descrizione = QStringLiteral("Predisposizione Mod. 69, Mod. CDC e Mod. F23");
              // Both rows get the new wording by their fixed ids, whatever their description says
              // now.
              if (!esegui(d, QStringLiteral("UPDATE TIPOLOGIEADEMPIMENTI SET DESCRIZIONE = ? WHERE IDUNICO IN (269, 276)"), {descrizione}, e))
                return false;
              // Each pair is a parent and the place of its new child: parent 269 gets the child at
              // 724, parent 276 at 722.
              for (const auto& [padre, ordine] : {std::pair{269, 724}, std::pair{276, 722}}) {
                // The two rows belong under the factory templates: not under a missing parent.
                QVariant n;
                if (!valore(d, QStringLiteral("SELECT COUNT(*) FROM TIPOLOGIEADEMPIMENTI WHERE IDUNICO = ?"), {padre}, &n, e)) return false;
                // Passes over this parent alone; the other one can still receive its row.
                if (n.toInt() == 0) continue;
                if (!inserisci(d, QStringLiteral("TIPOLOGIEADEMPIMENTI"),
                               {QStringLiteral("PADRE"), QStringLiteral("ORDINE"), QStringLiteral("DESCRIZIONE"), QStringLiteral("TIPODSP"),
                                QStringLiteral("MODELLODSP")},
                               {padre, ordine, QStringLiteral("Modello CDC"), QStringLiteral("1"), QStringLiteral("Modello CDC.PDF")}, e))
                  return false;
              }
              return true;
            }),
      passo(39, "2.09a", "layout-colore-bordo",
            [](db::Session& d, db::Session&, QString* e) {
              return suTabelleLayout(d, QStringLiteral("BORDERCOLOR"), {campoIntero("BORDERCOLOR")},
                                     [&](const QString& t) {
                                       // FONTCOLOR is not among the fields added here, so the
                                       // layout tables must already have it. Only rows of kind 1
                                       // are coloured.
                                       return esegui(d, QStringLiteral("UPDATE ") + t +
                                                            QStringLiteral(" SET BORDERCOLOR = 0, FONTCOLOR = 16777215 WHERE TIPO = 1"),
                                                     {}, e);
                                     },
                                     e);
            }),
      passo(40, "2.09a", "oneri-provincia",
            [](db::Session& d, db::Session& sistema, QString* e) {
              Righe r;
              // Only charges without a province are read, so one entered by hand is kept.
              if (!leggi(d, QStringLiteral("SELECT IDUNICO, COMUNE FROM ONERI WHERE PROVINCIA IS NULL OR PROVINCIA = ?"),
                         {QString(QLatin1String(""))}, &r, e))
                return false;
              for (const QVariantList& o : std::as_const(r)) {
                const QString comune = o.at(1).toString().trimmed();
                // A row without a municipality offers nothing to search for and is left without a
                // province.
                if (comune.isEmpty()) continue;
                QVariant provincia;
                bool trovato = false;
                // The places that exist today come first among the rows of one name.
                if (!valore(sistema, QStringLiteral("SELECT PROVINCIA FROM COMUNI WHERE UPPER(COMUNE) = ? ORDER BY IDUNICO"),
                            {comune.toUpper()}, &provincia, e, &trovato))
                  return false;
                // A name unknown to the system's list is not an error: the row stays empty and the
                // step goes on.
                if (!trovato) continue;
                const QString p = provincia.toString();
                // The province and the flag derived from it are written together, so they cannot
                // disagree.
                if (!esegui(d, QStringLiteral("UPDATE ONERI SET PROVINCIA = ?, PIEMONTE = ? WHERE IDUNICO = ?"),
                            {p, shared::ProvinciaDelCollegio(p), o.at(0)}, e))
                  return false;
              }
              return true;
            }),
      passo(41, "2.09h", "variabili-annotazioni-fattura",
            [](db::Session& d, db::Session&, QString* e) {
              bool esiste = false;
              // The first variable answers for the pair: if it exists, neither is added. The two
              // must therefore be introduced together, as the return below does.
              if (!esisteVariabile(d, QStringLiteral("ANNOTAZIONI2-FATTURA"), &esiste, e)) return false;
              if (esiste) return true;
              return inserisciVariabile(d, {QStringLiteral("ANNOTAZIONI2-FATTURA"), 7,
                                            QStringLiteral("(#SE# [(|FATTURE.ANNOTAZIONI2|) !>< ] [(|FATTURE.ANNOTAZIONI2|)] [ ]#)")},
                                        e) &&
                     inserisciVariabile(d, {QStringLiteral("ANNOTAZIONI3-FATTURA"), 7,
                                            QStringLiteral("(#SE# [(|FATTURE.ANNOTAZIONI3|) !>< ] [(|FATTURE.ANNOTAZIONI3|)] [ ]#)")},
                                        e);
            }),
      passo(42, "2.09h", "promemoria-priorita-e-pratica",
            [](db::Session& d, db::Session&, QString* e) {
              // Only missing priorities become 0. The link to the practice then follows the same
              // rule as for agenda events of kind 6, on the reminders table.
              return esegui(d, QStringLiteral("UPDATE TODOLIST SET PRIORITA = 0 WHERE PRIORITA IS NULL"), {}, e) &&
                     collegaPratica(d, QStringLiteral("TODOLIST"), 6, QStringLiteral("ITER"), e);
            }),
      passo(43, "2.09l", "studi-settore-ingegneri-periti", Passo209l),
      passo(44, "2.09l", "tipologia-scia",
            [](db::Session& d, db::Session&, QString* e) {
              // The content comes from a file in the system folder, not from this code, and the
              // result of the import is the result of the step.
              return ImportaTipologiaPraticaSilenziosa(d, shared::SystemPath + QStringLiteral("/AGGITER_209L_SCIA.ITR"), e);
            }),
      passo(45, "2.09r", "iva-21",
            [](db::Session& d, db::Session&, QString* e) {
              // The new rate is added first and the move from 20 to 21 follows, so nothing is
              // moved to a rate whose addition failed.
              return aggiungiAliquotaIva(d, QStringLiteral("21"), {QStringLiteral("20")}, e) &&
                     portaAliquotaIva(d, QStringLiteral("20"), QStringLiteral("21"), e);
            }),
      passo(46, "2.09r", "layout-iva-aliquota",
            [](db::Session& d, db::Session&, QString* e) {
              return riscriviDidascalie(
                  d,
                  [](const QString& c) {
                    // Two passes are needed because "IVA 20%" does not occur inside "I.V.A. 20%".
                    // Capitals are ignored in the search but the new text has its own: "Importo
                    // Iva 20%" becomes "Importo IVA $FATTURE.ALIQUOTAIVA$". The caption then names
                    // the rate field of the document in place of a fixed number.
                    return sostituisciSenzaMaiuscole(
                        sostituisciSenzaMaiuscole(c, QStringLiteral("I.V.A. 20%"), QStringLiteral("I.V.A. $FATTURE.ALIQUOTAIVA$")),
                        QStringLiteral("IVA 20%"), QStringLiteral("IVA $FATTURE.ALIQUOTAIVA$"));
                  },
                  e);
            }),
      passo(47, "2.09v", "schemi-annotazioni", nienteDaFare),
  };
}

}  // namespace archive
