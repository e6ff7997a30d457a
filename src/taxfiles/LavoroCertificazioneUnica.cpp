/*
 * Turns one income year of purchase documents and supplier credit notes into the certification's
 * rows: a payee row followed by one or two module rows that point back to it. RaccogliPercipienti
 * reads the documents and their subjects in one query, then takes the subjects in the query's
 * order and adds their documents into a first module and, where needed, into a second one for
 * excluded amounts. The data session supplies documents, subjects and heading, while the system
 * session serves the municipality lookup.
 */
#include "taxfiles/LavoroCertificazioneUnica.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Numeri.h"

#include <QHash>
#include <cmath>
#include <QMap>

namespace taxfiles {

namespace {

// Positions in a module's importi that the accumulation fills; the others keep what RigaAutonomo
// starts with.
enum Importo { Lordo = 0, NonSoggetteAltro = 2, Imponibile = 3, RitenuteAcconto = 4 };

// Filled by position in leggiDocumenti, so the member order has to follow columns 0 to 8 of its
// SELECT.
struct Documento {
  qint64 fornitore = 0;
  bool credito = false, minimi = false;
  double imponibileRa = 0, imponibileIva = 0, nonImponibile = 0, esente = 0, escluso = 0, ritenuta = 0;
};

struct Fornitore {
  qint64 codice = 0;
  QString codFis, natura, cognome, nome, comune, provincia, nazione, comuneSede, provinciaSede, nazioneSede, piva, luogoNascita,
      provinciaNascita, sesso;
  QDate nascita;
};

// The payee row of a subject, its domicile from the residence of a person, else the legal seat.
RigaAutonomo percipiente(db::Session& sistema, const Fornitore& f) {
  RigaAutonomo p;
  p.id = f.codice;
  p.codFis = f.codFis;
  p.cognome = f.cognome.toUpper();
  p.nome = f.nome.toUpper();
  const bool fisica = f.natura == QLatin1String("PERSONA FISICA");
  if (fisica) {
    p.luogoNascita = f.luogoNascita.toUpper();
    p.provinciaNascita = f.provinciaNascita;
    p.dataNascita = f.nascita;
    p.sesso = f.sesso.left(1);
  }
  const QString comune = fisica ? f.comune : f.comuneSede, provincia = fisica ? f.provincia : f.provinciaSede;
  const QString nazione = (fisica ? f.nazione : f.nazioneSede).trimmed().toUpper();
  // A blank nation counts as Italy; a foreign domicile fills only localitaEstero and gets no
  // municipality code.
  if (!nazione.isEmpty() && nazione != QLatin1String("ITALIA")) {
    p.localitaEstero = comune;
  } else {
    p.comune = comune;
    p.provincia = provincia;
    p.codiceComune = CodiceComuneCU(sistema, comune, provincia, QDate(kAnnoRedditiCU, 1, 1));
  }
  p.anno = QString::number(kAnnoRedditiCU);
  return p;
}

bool leggiDocumenti(db::Session& d, QVector<Documento>* documenti, QMap<qint64, Fornitore>* fornitori, QVector<qint64>* ordine,
                    QString* e) {
  db::Query q(&d);
  q.setReadOnly(true);
  q.setSql(QStringLiteral(
      "SELECT F.CODICECLIENTE, F.TIPODOCUMENTO, F.REGIMEMINIMI, F.IMPONIBILERA, F.IMPONIBILE_IVA, F.TOTALENONIMPONIBILE, "
      "F.TOTALEESENTE, F.TOTALEESCLUSO, F.TOTALERITACC, S.CODFIS, S.NATURA, S.COGNOME_RAGSOC, S.NOME, S.LDIRES, S.PDIRES, "
      "S.NAZIONEDIRES, S.LSEDELEG, S.PSEDELEG, S.NAZIONESEDELEG, S.PIVA, S.LDINAS, S.PDINAS, S.DDINAS, S.SESSO "
      "FROM FATTURE F JOIN SOGGETTI S ON S.CODICE = F.CODICECLIENTE WHERE F.ANNO = ? AND F.TIPODOCUMENTO IN (?, ?) AND "
      "((F.TOTALERITACC IS NOT NULL AND F.TOTALERITACC <> 0) OR (F.REGIMEMINIMI = ? AND (F.TOTALERITACC IS NULL OR "
      "F.TOTALERITACC = 0))) ORDER BY S.COGNOME_RAGSOC, S.NOME, S.CODICE, F.DATAVERSAMENTORA, F.IDUNICO"));
  for (const QVariant& v : QVariantList{kAnnoRedditiCU, QStringLiteral("Fattura passiva"), QStringLiteral("Nota di credito da fornitore"), true})
    q.addBind(v);
  if (!q.open(e)) return false;
  for (; !q.eof(); q.next()) {
    const qint64 codice = q.value(0).toLongLong();
    documenti->append({codice, q.value(1).toString() == QLatin1String("Nota di credito da fornitore"), q.value(2).toBool(),
                       q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble(),
                       q.value(7).toDouble(), q.value(8).toDouble()});
    // Each joined row repeats the subject, so the first one is enough. The separate ordine list
    // keeps the query's alphabetical sequence, which the map, sorted by code, would lose.
    if (fornitori->contains(codice)) continue;
    Fornitore f{codice};
    QString* testi[] = {&f.codFis, &f.natura, &f.cognome, &f.nome, &f.comune, &f.provincia, &f.nazione, &f.comuneSede,
                        &f.provinciaSede, &f.nazioneSede, &f.piva, &f.luogoNascita, &f.provinciaNascita};
    // The thirteen targets pair with columns 9 to 21; a column added to the SELECT before 22
    // shifts this loop and the two reads below it.
    for (int i = 0; i < 13; ++i) *testi[i] = q.value(9 + i).toString().trimmed();
    f.nascita = q.value(22).toDate();
    f.sesso = q.value(23).toString().trimmed();
    fornitori->insert(codice, f);
    ordine->append(codice);
  }
  return true;
}

// What one document adds to its payee's modules.
void accumula(const Documento& x, RigaAutonomo& primo, RigaAutonomo& esclusi, bool* conEsclusi) {
  const double s = x.credito ? -1 : 1;
  double n = x.nonImponibile + x.esente + x.escluso;
  double g = 0, t = 0;
  // With a withholding base of 1000 and 40 exempt, g is 1040, t 1000 and n 40; without a base the
  // VAT taxable amount takes its place.
  if (x.imponibileRa > 0) {
    g = x.imponibileRa + n;  // the gross is the withholding base and what is not subject to it
    t = x.imponibileRa;
  } else {
    g = x.imponibileIva + n;
    t = g - n;
  }
  // A withholding with no taxable amount has its base rebuilt at 20 percent: 200 withheld on 1200
  // all exempt gives t 1000 and n 200, and that remainder sets code 7. Had the exempt amount been
  // 1000, n would be 0 and the code left alone.
  if (x.ritenuta > 0 && std::abs(t) < 0.005) {
    t = x.ritenuta * 100 / 20;
    n = g - t;
    if (n > 0.0049) primo.codice = QStringLiteral("7");
  }
  primo.importi[Lordo] = shared::Arrotonda(2, primo.importi[Lordo] + s * g);
  if (!x.minimi) {
    primo.importi[NonSoggetteAltro] = shared::Arrotonda(2, primo.importi[NonSoggetteAltro] + s * n);
    primo.importi[Imponibile] = shared::Arrotonda(2, primo.importi[Imponibile] + s * t);
    primo.importi[RitenuteAcconto] = shared::Arrotonda(2, primo.importi[RitenuteAcconto] + s * x.ritenuta);
    return;
  }
  // Flat-rate documents add nothing to Imponibile or RitenuteAcconto. With 1000 taxable for VAT
  // and 2 excluded, the gross grows by 1002, the first module takes 1000 under code 7 and the
  // second takes 2.
  primo.importi[NonSoggetteAltro] = shared::Arrotonda(2, primo.importi[NonSoggetteAltro] + s * (g - x.escluso));
  primo.codice = QStringLiteral("7");
  if (x.escluso == 0) return;
  *conEsclusi = true;
  esclusi.importi[NonSoggetteAltro] = shared::Arrotonda(2, esclusi.importi[NonSoggetteAltro] + s * x.escluso);
}

}  // namespace

DatiCU FrontespizioCU(db::Session& dati, const QDate& oggi) {
  DatiCU d;
  db::Query q(&dati);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT CODFIS, COGNOME_RAGSOC, NOME, SEDECOMUNE, SEDEPROVINCIA, SEDEINDIRIZZO, SEDECAP, EMAIL, TELEFONO "
                          "FROM INTESTAZIONE ORDER BY IDUNICO"));
  // A failed query or an empty heading leaves the declarant's fields as DatiCU starts them, with
  // the date still set; of several headings the lowest IDUNICO counts.
  if (q.open() && !q.eof()) {
    QString* campi[] = {&d.sostitutoCodFis, &d.sostitutoCognome, &d.sostitutoNome, &d.sostitutoComune, &d.sostitutoProvincia,
                        &d.sostitutoIndirizzo, &d.sostitutoCap, &d.sostitutoEmail, &d.sostitutoTelefono};
    // Widths paired by index with campi and with the SELECT columns; longer text is cut.
    const int misure[] = {16, 60, 20, 40, 2, 40, 5, 100, 12};
    for (int i = 0; i < 9; ++i) *campi[i] = q.value(i).toString().trimmed().left(misure[i]);
  }
  d.dataDocumento = oggi;
  return d;
}

QString CodiceComuneCU(db::Session& sistema, const QString& comune, const QString& provincia, const QDate& data) {
  if (comune.trimmed().isEmpty() || !sistema.tableExists(QStringLiteral("COMUNI"))) return {};
  QString sql = QStringLiteral("SELECT CODICE FROM COMUNI WHERE UPPER(COMUNE) = ? AND (DATAINIZIO IS NULL OR DATAINIZIO <= ?) "
                               "AND (DATAFINE IS NULL OR DATAFINE >= ?)");
  QVariantList v{comune.trimmed().toUpper(), data, data};
  // The condition and its value are both appended last, so the placeholders and the bound list
  // stay in step.
  if (!provincia.trimmed().isEmpty()) {
    sql += QStringLiteral(" AND PROVINCIA = ?");
    v.append(provincia.trimmed().toUpper());
  }
  return db::scalar(sistema, sql, v).toString();
}

bool RaccogliPercipienti(db::Session& dati, db::Session& sistema, QVector<RigaAutonomo>* righe, QString* e) {
  righe->clear();
  QVector<Documento> documenti;
  QMap<qint64, Fornitore> fornitori;
  QVector<qint64> ordine;
  if (!leggiDocumenti(dati, &documenti, &fornitori, &ordine, e)) return false;
  // Module keys lie above every subject code gathered, so that a key names one row.
  qint64 prossimo = fornitori.isEmpty() ? 1 : fornitori.lastKey() + 1;
  int progressivo = 0;
  for (qint64 codice : std::as_const(ordine)) {
    const Fornitore& f = fornitori[codice];
    RigaAutonomo p = percipiente(sistema, f);
    p.prog = ++progressivo;  // the payee's running number, in alphabetical order
    RigaAutonomo primo, esclusi;
    for (RigaAutonomo* m : {&primo, &esclusi}) {
      m->padre = codice;
      m->tipo = 1;
      m->codFis = f.codFis.isEmpty() ? f.piva : f.codFis;
    }
    primo.prog = 1;
    // The second module carries no causale, while the first keeps the one RigaAutonomo gives it.
    esclusi.causale.clear();
    esclusi.codice = QStringLiteral("8");
    bool conEsclusi = false;
    for (const Documento& x : std::as_const(documenti))
      if (x.fornitore == codice) accumula(x, primo, esclusi, &conEsclusi);
    // With subjects 12 and 40 the first module gets key 41. A second key is taken only when an
    // excluded amount was met, so the numbering has no gaps.
    primo.id = prossimo++;
    righe->append(p);
    righe->append(primo);
    if (conEsclusi) {
      esclusi.id = prossimo++;
      esclusi.prog = 2;
      righe->append(esclusi);
    }
  }
  return true;
}

}  // namespace taxfiles
