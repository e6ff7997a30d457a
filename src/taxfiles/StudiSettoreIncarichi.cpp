/*
 * Prepares two prints on the year's engagements: a detail by practice in four classes, and a
 * summary by kind, code and document. For each, a calculating function fills plain structs and a
 * drawing function lays them out through callbacks that the report runs. The summary can also
 * become workbooks, where CompilaRiepilogoISA writes formulas for the totals. Drawing and workbook
 * both depend on the summary's sorting, which puts a block's total row ahead of its codes and
 * documents. The dialog picks the format and runs calculation, drawing and saving in turn,
 * stopping at the first failure.
 */
#include "taxfiles/StudiSettoreIncarichi.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/sheet/LibroXlsx.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/documenti/FoglioCalcolo.h"
#include "taxfiles/StudiSettoreTabelle.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace taxfiles {

namespace {

const QString kNotaCredito = QStringLiteral("Nota di credito a cliente");
const QString kData = QStringLiteral("dd/MM/yyyy");

// A class's title and the test that puts a practice in it; dateClasse supplies the values for the
// question marks.
struct Classe {
  const char* titolo;
  const char* condizione;
  int date;  // how many of D1, D2 it binds, in the order of the text: 1 [D1, D2]; 2 [D1, D1, D2]; 3 [D1, D2, D2]
};
// The order is that of the array DettaglioIncarichi fills. A practice fits at most one class, and
// one both opened and closed before the year fits none.
const Classe kClassi[4] = {
    {"Incarichi iniziati in anni precedenti e non ancora completati nell'anno",
     "DATAAPERTURA < ? AND (DATACHIUSURA IS NULL OR DATACHIUSURA > ?)", 1},
    {"Incarichi iniziati in anni precedenti e completati nell'anno", "DATAAPERTURA < ? AND DATACHIUSURA >= ? AND DATACHIUSURA <= ?", 2},
    {"Incarichi iniziati e completati nell'anno", "DATAAPERTURA >= ? AND DATAAPERTURA <= ? AND DATACHIUSURA <= ?", 3},
    {"Incarichi iniziati nell'anno e non ancora completati",
     "DATAAPERTURA >= ? AND DATAAPERTURA <= ? AND (DATACHIUSURA IS NULL OR DATACHIUSURA > ?)", 3}};

QVariantList dateClasse(const Classe& c, int anno) {
  const QDate d1(anno, 1, 1), d2(anno, 12, 31);
  // For 2023, a class with date 2 gets 01/01, 01/01 and 31/12: one value per question mark, in the
  // order of its condition.
  if (c.date == 1) return {d1, d2};
  if (c.date == 2) return {d1, d1, d2};
  return {d1, d2, d2};
}

// The numbered, printed notes of the year by practice: their signed fees and the
// signed fees of their lines by activity code.
struct NotePratica {
  // The fees come from the notes and the codes from their lines, so the codes may add up to less
  // than the fees when some lines have no code.
  double compensi = 0;
  QMap<QString, double> codici;
};
// Two queries with the same filter fill one map. Joining notes and lines in a single query would
// repeat a note's fee for each of its lines and swell the sum.
bool notePerPratica(db::Session& d, int anno, QHash<qint64, NotePratica>* r, QString* e) {
  const QString dove = QStringLiteral(
      " WHERE F.ANNO = ? AND F.TIPODOCUMENTO IN (?, ?) AND F.NUMDOCUMENTO > 0 AND F.STAMPATA = ? AND F.PRATICA > 0");
  // Bound by both queries, so nothing with a placeholder of its own may come before dove in either
  // text.
  const QVariantList v{anno, QStringLiteral("Parcella emessa"), kNotaCredito, true};
  db::Query q(&d);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT F.PRATICA, F.TIPODOCUMENTO, F.COMPENSONETTO FROM FATTURE F") + dove);
  for (const QVariant& x : v) q.addBind(x);
  if (!q.open(e)) return false;
  for (; !q.eof(); q.next())
    (*r)[q.value(0).toLongLong()].compensi += (q.value(1).toString() == kNotaCredito ? -1 : 1) * q.value(2).toDouble();
  db::Query l(&d);
  l.setReadOnly(true);
  l.setSql(QStringLiteral("SELECT F.PRATICA, F.TIPODOCUMENTO, D.SS_ATTIVITA, SUM(D.COMPENSONETTO) FROM FATTURE F JOIN DETTAGLI D "
                          "ON (D.PARCELLA = F.IDUNICO OR D.IDPARCELLASALDO = F.IDUNICO)") +
           dove + QStringLiteral(" AND D.SS_ATTIVITA IS NOT NULL AND D.SS_ATTIVITA <> '' GROUP BY F.PRATICA, F.TIPODOCUMENTO, D.SS_ATTIVITA"));
  for (const QVariant& x : v) l.addBind(x);
  if (!l.open(e)) return false;
  // Added and not assigned, because the query groups fee notes and credit notes apart: 500.00 and
  // a credit of 200.00 under one code leave 300.00.
  for (; !l.eof(); l.next())
    (*r)[l.value(0).toLongLong()].codici[l.value(2).toString()] +=
        (l.value(1).toString() == kNotaCredito ? -1 : 1) * l.value(3).toDouble();
  return true;
}

// Zero gives an empty text, so the cell stays blank.
QString euro(double v) { return v == 0 ? QString() : QStringLiteral("€ ") + shared::FormattaNumero(2, false, v); }

}  // namespace

// Reads the notes once, then matches the practices of the four classes against them. A class takes
// its fees from the notes and its number of engagements from the distinct activity codes: a
// practice with two codes counts as two, and one whose lines have no code is listed but counts
// none.
bool DettaglioIncarichi(db::Session& d, int anno, std::array<ClasseIncarichi, 4>* classi, QString* e) {
  QHash<qint64, NotePratica> note;
  if (!notePerPratica(d, anno, &note, e)) return false;
  for (int c = 0; c < 4; ++c) {
    ClasseIncarichi& k = (*classi)[size_t(c)];
    // Whatever the caller had in the array is replaced.
    k = ClasseIncarichi{QString::fromUtf8(kClassi[c].titolo), {}, 0, 0};
    db::Query q(&d);
    q.setReadOnly(true);
    q.setSql(QStringLiteral("SELECT IDUNICO, ARCHIVIOPRATICA, DESCRIZIONEBREVE, DATAAPERTURA, DATACHIUSURA FROM PRATICHE WHERE ") +
             QLatin1String(kClassi[c].condizione) + QStringLiteral(" ORDER BY IDUNICO"));
    for (const QVariant& x : dateClasse(kClassi[c], anno)) q.addBind(x);
    if (!q.open(e)) return false;
    for (; !q.eof(); q.next()) {
      const auto it = note.constFind(q.value(0).toLongLong());
      if (it == note.cend()) continue;  // no note of the year: no engagement
      PraticaIncarichi p{it.key(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDate(), q.value(4).toDate(),
                         shared::Arrotonda(2, it->compensi), {}};
      // The map hands over the codes in ascending order, which the print keeps.
      for (auto c2 = it->codici.cbegin(); c2 != it->codici.cend(); ++c2) p.codici.append({c2.key(), shared::Arrotonda(2, c2.value())});
      // Rounded at each step, so binary remainders do not build up over many practices.
      k.compensi = shared::Arrotonda(2, k.compensi + p.compensi);
      k.incarichi += int(p.codici.size());
      k.pratiche.append(p);
    }
  }
  return true;
}

namespace {
// A set of columns side by side from the left margin, saved under `n`.
void insiemeColonne(report::Report& x, int n, std::initializer_list<std::pair<double, report::Allineamento>> colonne,
                    unsigned bordi, int ombra) {
  // Without this the new columns would join those of the set built before.
  x.cancellaColonne();
  double sinistra = x.margineSinistro();
  for (const auto& [larghezza, a] : colonne) {
    x.aggiungiColonna({sinistra, larghezza, a, -1, bordi, ombra});
    sinistra += larghezza;
  }
  x.salvaColonne(n);
}

// The sets are recalled by number: 2 for titles, 4 for a practice's heading, 5 for its code rows,
// 6 for the closing totals. The widths of a set add up to w, as in set 5: 15 + 15 + (w - 55) + 25.
void colonneDettaglio(report::Report& x) {
  using report::Allineamento;
  const double w = x.larghezzaStampabile();
  insiemeColonne(x, 2, {{15, Allineamento::Centro}, {w - 15, Allineamento::Sinistra}}, report::TuttiIBordi, 0);
  insiemeColonne(x, 4, {{5, Allineamento::Sinistra}, {w - 5, Allineamento::Sinistra}}, report::NessunBordo, 9);
  insiemeColonne(x, 5, {{15, Allineamento::Destra}, {15, Allineamento::Sinistra}, {w - 55, Allineamento::Sinistra}, {25, Allineamento::Destra}},
                 report::NessunBordo, 0);
  insiemeColonne(x, 6, {{10, Allineamento::Sinistra}, {w - 50, Allineamento::Sinistra}, {15, Allineamento::Destra}, {25, Allineamento::Destra}},
                 report::NessunBordo, 0);
}

// A practice's heading and its code rows, numbered on from `progressivo`.
void stampaPratica(report::Report& x, db::Session& sistema, const PraticaIncarichi& p, int& progressivo) {
  shared::NuovaPaginaSeServe(x, 3);
  // Comes after the page check, because a new page runs colonneDettaglio, which clears and
  // rebuilds the columns.
  x.ripristinaColonne(4);
  x.nuovaRiga();
  x.setCorsivo(true);
  x.colonnaVuota();
  // A practice without a closing date gets the opening date alone.
  x.stampaColonna(QStringLiteral("Pratica n. ") + p.archivio + QStringLiteral(", \"") + p.descrizione + QStringLiteral("\", aperta il ") +
                  p.apertura.toString(kData) +
                  (p.chiusura.isValid() ? QStringLiteral(" e chiusa il ") + p.chiusura.toString(kData) : QString()));
  x.setCorsivo(false);
  x.nuovaRiga();
  for (const auto& [codice, importo] : p.codici) {
    shared::NuovaPaginaSeServe(x, 2);
    // Size 8 holds for the code row alone; it goes back to 9 at the end, so the next page check
    // and heading find the size the body started with.
    x.setDimensioneFont(8);
    x.ripristinaColonne(5);
    // A code without a description prints neither code nor text, just its running number and
    // amount.
    const QString descrizione = DescrizioneCodiceIsa(sistema, QStringLiteral("SS_ATTIVITA"), codice);
    x.stampaColonna(QString::number(++progressivo) + QStringLiteral(") -->"));
    // Drops the three letters of the kind: PERD25 prints as D25.
    x.stampaColonna(descrizione.isEmpty() ? QString() : codice.mid(3, 3));
    x.stampaColonna(descrizione);
    x.stampaColonna(euro(importo));
    x.nuovaRiga();
    x.setDimensioneFont(9);
  }
}
}  // namespace

// The callbacks below hold references to classi, studio, sistema and the local titolo. They run
// inside ComponiStampa, before this function returns, and must not be kept beyond it.
bool DisegnaDettaglioIncarichi(db::Session& sistema, const std::array<ClasseIncarichi, 4>& classi, const QString& studio,
                               report::Documento* documento, QString* errore) {
  report::Report r;
  r.setUnita(report::Unita::Millimetri);
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(QStringLiteral("STAMPA DETTAGLIO INCARICHI"));
  r.PrimaDiStampare = [](report::Report& x) { x.setFont(QStringLiteral("Arial"), 9); };
  r.NuovaPagina = [&](report::Report& x) {
    x.inizio();
    shared::TitoloPaginaStampa(x, QStringLiteral("DETTAGLIO INCARICHI"), studio, 7, 9);
    // The columns are rebuilt after the page title, so the body finds them ready on a new page.
    x.setYPos(x.yPos() + 5);
    colonneDettaglio(x);
  };
  r.PiePagina = [](report::Report& x) { shared::PiePaginaStampa(x, QString(), 7, 9); };
  const auto titolo = [](report::Report& x, const QString& t) {
    x.setGrassetto(true);
    x.ripristinaColonne(2);
    x.colonnaVuota();
    x.stampaColonna(t.toUpper());
    x.setGrassetto(false);
    x.nuovaRiga();
  };
  r.Stampa = [&](report::Report& x) {
    for (const ClasseIncarichi& k : classi) {
      shared::NuovaPaginaSeServe(x, 4);
      titolo(x, k.titolo);
      // Numbering starts again in each class and runs on across its practices.
      int progressivo = 0;
      for (const PraticaIncarichi& p : k.pratiche) stampaPratica(x, sistema, p, progressivo);
      x.nuovaRiga();
    }
    shared::NuovaPaginaSeServe(x, 7);
    titolo(x, QStringLiteral("Totale incarichi"));
    x.ripristinaColonne(6);
    x.nuovaRiga();
    // The grand total adds the classes' own figures, so it agrees with the four rows above it.
    int n = 0;
    double f = 0;
    for (const ClasseIncarichi& k : classi) {
      x.stampaColonna(QStringLiteral("-"));
      x.stampaColonna(k.titolo);
      x.stampaColonna(QString::number(k.incarichi));
      x.stampaColonna(euro(k.compensi));
      x.nuovaRiga();
      n += k.incarichi;
      f += k.compensi;
    }
    x.nuovaRiga();
    // The rule above the grand total is the top border of its cells.
    for (report::Colonna& c : x.colonne()) c.bordi = report::BordoSuperiore;
    x.colonnaVuota();
    x.colonnaVuota();
    x.stampaColonna(QString::number(n));
    x.stampaColonna(euro(shared::Arrotonda(2, f)));
    x.nuovaRiga();
  };
  return shared::ComponiStampa(r, documento, errore);
}

namespace {
// The order of the calculation, not of the print: CalcolaRiepilogoISA sorts the kinds by name,
// which gives ARC, GEO, ING, PER.
const char* const kTipiRiepilogo[] = {"GEO", "PER", "ARC", "ING"};

// What a document row needs to name its note; the amounts come from the lines instead.
struct NotaRiepilogo {
  qint64 id = 0, pratica = 0;
  int numero = 0;
  QString tipoDocumento, tipoParcella;
  QDate data;
};

// The query must return the six columns of kCampiNota in that order, because they are read by
// position. A null ordine means the order is not wanted.
bool leggiNoteRiepilogo(db::Session& d, const QString& sql, const QVariantList& v, QHash<qint64, NotaRiepilogo>* note,
                        QVector<qint64>* ordine, QString* e) {
  db::Query q(&d);
  q.setReadOnly(true);
  q.setSql(sql);
  for (const QVariant& x : v) q.addBind(x);
  if (!q.open(e)) return false;
  for (; !q.eof(); q.next()) {
    const NotaRiepilogo n{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(), q.value(3).toString(),
                          q.value(4).toString(), q.value(5).toDate()};
    note->insert(n.id, n);
    if (ordine) ordine->append(n.id);
  }
  return true;
}

const QString kCampiNota = QStringLiteral("SELECT F.IDUNICO, F.PRATICA, F.NUMDOCUMENTO, F.TIPODOCUMENTO, F.TIPOPARCELLA, F.DATA FROM FATTURE F");

// One kind's blocks: the code rows and document rows of its notes, then the totals.
bool riepilogoTipo(db::Session& d, db::Session& sistema, int anno, const QString& k, QVector<RigaRiepilogoIsa>* righe, QString* e) {
  // The same filter serves the notes and their lines, so the note of a line is found in the map
  // read beforehand.
  const QString dove = QStringLiteral(" WHERE ((F.ANNO = ? AND F.ANNOSS IS NULL) OR F.ANNOSS = ?) AND F.TIPODOCUMENTO IN (?, ?) "
                                      "AND F.SS_CLIENTELA LIKE ?");
  const QVariantList v{anno, anno, QStringLiteral("Parcella emessa"), kNotaCredito, QString(k + QLatin1Char('%'))};
  QHash<qint64, NotaRiepilogo> note;
  QVector<qint64> ordine;
  if (!leggiNoteRiepilogo(d, kCampiNota + dove + QStringLiteral(" ORDER BY F.IDUNICO"), v, &note, &ordine, e)) return false;
  const char* const campi[2] = {"SS_ATTIVITA", "SS_AREE"};
  for (int b = 0; b < 2; ++b) {
    // Block 1 sums the activities and block 3 the areas, the same numbers as groups 1 and 3 of the
    // ISA figures.
    const int tipoCodice = b == 0 ? 1 : 3;
    const QString campo = QLatin1String(campi[b]);
    // The lines summed by code and by the note they belong to (working copies apart).
    db::Query q(&d);
    q.setReadOnly(true);
    // Grouping by D.PARCELLA too keeps a note's own lines apart from those it takes over from a
    // down payment, so they become separate document rows.
    q.setSql(QStringLiteral("SELECT F.IDUNICO, D.") + campo + QStringLiteral(", D.PARCELLA, SUM(D.COMPENSONETTO) FROM FATTURE F ") +
             QStringLiteral("JOIN DETTAGLI D ON (D.PARCELLA = F.IDUNICO OR D.IDPARCELLASALDO = F.IDUNICO)") + dove +
             QStringLiteral(" AND (D.TEMPN1 IS NULL OR D.TEMPN1 <> 2) AND D.") + campo +
             QStringLiteral(" LIKE ? GROUP BY F.IDUNICO, D.") + campo + QStringLiteral(", D.PARCELLA ORDER BY F.IDUNICO, D.") + campo);
    for (const QVariant& x : v) q.addBind(x);
    // Fills the last placeholder: the line's own code must begin with the kind as well. Lines
    // without a code fall out here and do not reach the totals.
    q.addBind(QString(k + QLatin1Char('%')));
    if (!q.open(e)) return false;
    // An index and not a pointer, because righe grows during the loop and may move its elements.
    QMap<QString, int> codici;  // code -> its row in `righe`
    QSet<QString> incarichi;
    int n = 0;
    double t = 0;
    for (; !q.eof(); q.next()) {
      const NotaRiepilogo& nota = note[q.value(0).toLongLong()];
      const QString c = q.value(1).toString();
      const qint64 parcella = q.value(2).toLongLong();
      // The sign comes from the note being summed, even when the document shown is the one its
      // lines were copied from.
      const double v2 = shared::Arrotonda(2, (nota.tipoDocumento == kNotaCredito ? -1 : 1) * q.value(3).toDouble());
      // The code row is added at the first line met with that code; its number and amount grow as
      // further lines arrive.
      if (!codici.contains(c)) {
        codici.insert(c, int(righe->size()));
        RigaRiepilogoIsa r{k, tipoCodice, c, 0};
        r.descrizione = DescrizioneCodiceIsa(sistema, campo, c);
        righe->append(r);
      }
      // This reference holds until the next append, so it is last used before the document row
      // goes in.
      RigaRiepilogoIsa& riga = (*righe)[codici[c]];
      // An engagement: a practice with a code, or a note without practice with a code.
      const QString chiave = nota.pratica != 0 ? QString(QString::number(nota.pratica) + QLatin1Char('~') + c)
                                               : QString(QStringLiteral("n") + QString::number(nota.id) + QLatin1Char('~') + c);
      // Practice 12 gives the key 12~ plus the code, and note 45 without a practice gives n45~
      // plus the code; the n keeps a note's id from passing for a practice's.
      if (!incarichi.contains(chiave)) {
        incarichi.insert(chiave);
        ++riga.numero;
        ++n;
      }
      riga.importo = shared::Arrotonda(2, riga.importo + v2);
      t += v2;
      // The fourth value is the kind of row: -1 the block's total, 0 a code, 2 a document.
      RigaRiepilogoIsa doc{k, tipoCodice, c, 2};
      doc.importo = v2;
      NotaRiepilogo origine = nota;
      // A negative D.PARCELLA points to the note the line was copied from: with -45 the row shows
      // note 45.
      if (parcella < 0) {
        QHash<qint64, NotaRiepilogo> copiata;
        if (!leggiNoteRiepilogo(d, kCampiNota + QStringLiteral(" WHERE F.IDUNICO = ?"), {-parcella}, &copiata, nullptr, e))
          return false;
        // If no such note is found the default stands in, with number 0 and an empty type and
        // date.
        origine = copiata.value(-parcella);
        // With no practice on the row, its text leaves out the practice's description.
        origine.pratica = 0;
      }
      doc.numDoc = origine.numero;
      doc.idParcella = origine.id;
      doc.idPratica = origine.pratica;
      doc.tipoDocumento = origine.tipoDocumento;
      doc.tipoParcella = origine.tipoParcella;
      doc.data = origine.data;
      righe->append(doc);
    }
    // A block without lines gets no total row, so neither the print nor the workbook opens a page
    // or sheet for it.
    if (n > 0) {
      // The empty code marks the total row; the print and the workbook recognise a new block by
      // it.
      RigaRiepilogoIsa totale{k, tipoCodice, QString(), -1};
      totale.numero = n;
      totale.importo = shared::Arrotonda(2, t);
      righe->append(totale);
    }
  }
  return true;
}
}  // namespace

bool CalcolaRiepilogoISA(db::Session& d, db::Session& sistema, int anno, QVector<RigaRiepilogoIsa>* righe, QString* e) {
  // Earlier content goes first; after a failure the list may hold the rows read so far, unsorted.
  righe->clear();
  for (const char* k : kTipiRiepilogo)
    if (!riepilogoTipo(d, sistema, anno, QLatin1String(k), righe, e)) return false;
  // The order of the table's index: kind, block, code, kind of row, number, note.
  std::stable_sort(righe->begin(), righe->end(), [](const RigaRiepilogoIsa& a, const RigaRiepilogoIsa& b) {
    // An empty code sorts before the others, so the total row, appended last, ends up first in its
    // block. Within a code the 0 of the code row precedes the 2 of its documents, which follow by
    // number and note.
    return std::tie(a.tipoProf, a.tipoCodice, a.codice, a.tipo, a.numDoc, a.idParcella) <
           std::tie(b.tipoProf, b.tipoCodice, b.codice, b.tipo, b.numDoc, b.idParcella);
  });
  return true;
}

QString TestoDocumentoRiepilogo(db::Session& d, const RigaRiepilogoIsa& r) {
  QString t = r.tipoDocumento;
  // Type "1" reads as a down payment, any other non-empty type as a balance; an empty one adds
  // nothing.
  if (r.tipoParcella == QLatin1String("1")) t += QStringLiteral(" in acconto ");
  else if (!r.tipoParcella.isEmpty()) t += QStringLiteral(" a saldo ");
  t += QStringLiteral(" n. ") + QString::number(r.numDoc) + QStringLiteral(" del ") + r.data.toString(kData);
  if (r.idPratica > 0) {
    // One query for each document row with a practice; an invalid result leaves the text without a
    // description.
    const QVariant p = db::scalar(d, QStringLiteral("SELECT DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"), {r.idPratica});
    if (p.isValid()) t += QStringLiteral(" - ") + p.toString();
  }
  return t;
}

namespace {
// Anything but the first three kinds gets the engineers' title, so a new entry in kTipiRiepilogo
// needs its own line here.
QString titoloTipo(const QString& k) {
  if (k == QLatin1String("GEO")) return QStringLiteral("71.12.30 - ATTIVITA' SVOLTE DA GEOMETRI");
  if (k == QLatin1String("PER")) return QStringLiteral("74.90.91 - ATTIVITA' SVOLTE DA PERITI INDUSTRIALI");
  if (k == QLatin1String("ARC")) return QStringLiteral("71.11.00 - ATTIVITA' DEGLI STUDI DI ARCHITETTURA");
  return QStringLiteral("71.12.10 - ATTIVITA' DEGLI STUDI DI INGEGNERIA");
}
QString titoloBlocco(int tipoCodice) {
  return tipoCodice == 1 ? QStringLiteral("TIPOLOGIA DELL'ATTIVITA'") : QStringLiteral("AREE SPECIALISTICHE");
}
// Unlike euro it writes a zero amount too, so callers that want a blank cell test for zero
// themselves.
QString importo(double v) { return shared::FormattaNumero(2, false, v); }
}  // namespace

namespace {
// The summary's page heading: the kind's title on the page that starts it, the
// block's title, the boxed column headings; then the body's columns.
void testataRiepilogo(report::Report& x, const RigaRiepilogoIsa* b, bool nuovoTipo) {
  using report::Allineamento;
  // A null b means there are no rows: both titles are left out and the heading box moves up.
  const double s = x.margineSinistro(), w = x.larghezzaStampabile(), alto = x.margineSuperiore();
  // How far the titles push the box down: 20 with both, 10 with the block's alone, 0 with none.
  // With 20 the box spans 25 to 35 below the top margin and the body starts at 38.
  double o = 0;
  x.setGrassetto(true);
  x.setDimensioneFont(11);
  if (b && nuovoTipo) {
    o = 10;
    x.stampaCentro(titoloTipo(b->tipoProf), s + w / 2);
  }
  if (b) {
    o += 10;
    x.stampaXY(s, alto + o, titoloBlocco(b->tipoCodice));
  }
  x.setDimensioneFont(9);
  x.rettangolo(s, alto + o + 5, s + w, alto + o + 15);
  // Running sums of the column widths set further down: 20, 20 + 197, 217 + 10, 227 + 25. A
  // changed width must be carried over here and to the centres, which are midpoints: (20 + 217) /
  // 2 = 118.5.
  const double divisori[] = {20, 217, 227, 252};
  for (double dx : divisori) x.linea(s + dx, alto + o + 5, s + dx, alto + o + 15);
  const double centri[] = {10, 118.5, 222, 239.5, (252 + w) / 2};
  const char* const testate[] = {"Attività", "Descrizione", "Num", "Importo", "%"};
  for (int i = 0; i < 5; ++i) x.stampaAllineato(QString::fromUtf8(testate[i]), s + centri[i], alto + o + 11, Allineamento::Centro);
  x.setGrassetto(false);
  x.setYPos(alto + o + 18);
  x.cancellaColonne();
  const std::pair<double, Allineamento> colonne[] = {{20, Allineamento::Sinistra}, {197, Allineamento::Sinistra}, {10, Allineamento::Destra},
                                                     {25, Allineamento::Destra}, {w - 252, Allineamento::Destra}};
  double sinistra = s;
  for (const auto& [larghezza, a] : colonne) {
    // Side borders alone; the rows that end a page or a block add the bottom one.
    x.aggiungiColonna({sinistra, larghezza, a, -1, report::BordoSinistro | report::BordoDestro, 0});
    sinistra += larghezza;
  }
  x.salvaColonne(1);
}
}  // namespace

bool DisegnaRiepilogoISA(db::Session& d, const QVector<RigaRiepilogoIsa>& righe, const QString& studio,
                         report::Documento* documento, QString* errore) {
  using report::Allineamento;
  report::Report r;
  r.setUnita(report::Unita::Millimetri);
  r.setOrientamento(QPageLayout::Landscape);
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(QStringLiteral("STAMPA RIEPILOGO ISA"));
  // Stampa moves this on and NuovaPagina reads it, which is how a page knows its titles.
  int blocco = -1;       // the row that starts the page's block
  bool nuovoTipo = true;  // the page starts a kind
  r.PrimaDiStampare = [](report::Report& x) { x.setFont(QStringLiteral("Arial"), 9); };
  r.NuovaPagina = [&](report::Report& x) {
    x.inizio();
    shared::TitoloPaginaStampa(x, QStringLiteral("RIEPILOGO ISA"), studio, 7, 9);
    // The bounds test covers an empty list, where blocco is -1.
    testataRiepilogo(x, blocco >= 0 && blocco < righe.size() ? &righe[blocco] : nullptr, nuovoTipo);
  };
  r.PiePagina = [](report::Report& x) { shared::PiePaginaStampa(x, QString(), 7, 9); };
  r.Stampa = [&](report::Report& x) {
    // The number and amount of the block being printed. They are taken from its total row, which
    // comes first, because the percentages need the total before the rows are printed.
    int n = 0;
    double t = 0;
    // Prints the total of the block just ended, so it must run before n and t take the next
    // block's figures.
    const auto chiudi = [&] {
      x.ripristinaColonne(1);
      x.setGrassetto(true);
      for (report::Colonna& c : x.colonne()) c.bordi |= report::BordoInferiore;
      x.colonnaVuota();
      x.stampaColonna(QStringLiteral("TOTALE"));
      x.stampaColonna(QString::number(n));
      x.stampaColonna(t != 0 ? importo(t) : QString());
      x.stampaColonna(importo(100));
      x.setGrassetto(false);
      x.nuovaRiga();
    };
    for (int i = 0; i < righe.size(); ++i) {
      const RigaRiepilogoIsa& g = righe[i];
      if (g.codice.isEmpty()) {  // a block starts on a page of its own
        // The first block needs no new page, since the opening page already shows its titles.
        if (i > 0) {
          chiudi();
          // Compared while blocco still points to the old block. Both variables must be set before
          // nuovaPagina, whose heading reads them.
          nuovoTipo = righe[blocco].tipoProf != g.tipoProf;
          blocco = i;
          x.nuovaPagina();
        }
        n = g.numero;
        t = g.importo;
        continue;
      }
      x.ripristinaColonne(1);
      // With three rows left this row is taken for the page's last and closes the box. The 3 goes
      // with the one passed to NuovaPaginaSeServe at the end of the loop; the two change together.
      if (x.righeRimaste() == 3)
        for (report::Colonna& c : x.colonne()) c.bordi |= report::BordoInferiore;
      for (report::Colonna& c : x.colonne()) c.ombreggiatura = g.tipo == 0 ? 9 : 0;
      x.stampaColonna(g.tipo == 0 ? g.codice.mid(3) : QString());
      x.stampaColonna(g.tipo == 0 ? g.descrizione : TestoDocumentoRiepilogo(d, g));
      x.stampaColonna(g.tipo == 0 ? QString::number(g.numero) : QString());
      x.stampaColonna(g.importo != 0 ? importo(g.importo) : QString());
      // An amount of 250.00 in a block of 1000.00 prints 25.00; a zero total leaves the cell blank
      // and avoids the division.
      x.stampaColonna(g.importo != 0 && t != 0 ? importo(shared::Arrotonda(2, g.importo * 100 / t)) : QString());
      x.nuovaRiga();
      shared::NuovaPaginaSeServe(x, 3);
    }
    // The last block has no total row after it to set off its closing.
    chiudi();
  };
  // The first page shows the first block's titles.
  blocco = righe.isEmpty() ? -1 : 0;
  return shared::ComponiStampa(r, documento, errore);
}

namespace {
// Turns a zero-based row and column into a cell name: (4, 3) gives D5. With a single letter it
// reaches column Z (25) at most.
QString cellaA1(int riga, int colonna) { return QString(QChar(u'A' + colonna)) + QString::number(riga + 1); }

// A block's sheet with its title and headings; the row of its total row in `riga`.
int iniziaBloccoRiepilogo(sheet::LibroXlsx& libro, int tipoCodice, int* riga) {
  using sheet::AllineamentoOrizzontale;
  const sheet::StileBordo b = sheet::StileBordo::Sottile;
  // A sheet's name cannot end with an apostrophe: the activities' sheet drops it.
  const int fg = libro.aggiungiFoglio(tipoCodice == 1 ? QStringLiteral("TIPOLOGIA DELL'ATTIVITA") : titoloBlocco(tipoCodice));
  int c = 0;
  // Two background colours packed as three bytes, lowest first, one for each sort of block.
  const int fondo = tipoCodice == 1 ? (250 | (225 << 8) | (180 << 16)) : (165 | (215 << 8) | (245 << 16));
  shared::ScriviCellaFoglio(libro, fg, titoloBlocco(tipoCodice), 0, c, AllineamentoOrizzontale::Centro, shared::ColoreNessuno, 12,
                            shared::FontNormale, fondo, 0, b, b, b, b, true, 5, 2, b, false, false);
  sheet::Foglio& f = libro.foglio(fg);
  const double larghezze[] = {8, 110, 5, 10, 6};
  for (int i = 0; i < 5; ++i) f.setLarghezzaColonna(i, larghezze[i]);
  // Back to the first column: writing a cell moves c on, which the loop of headings below relies
  // on too.
  c = 0;
  for (const char* t : {"Attività", "Descrizione", "Num", "Importo", "%"})
    shared::ScriviCellaFoglio(libro, fg, QString::fromUtf8(t), 2, c, AllineamentoOrizzontale::Centro, shared::ColoreNessuno, 10,
                              shared::FontGrassetto, shared::SfondoNessuno, 0, b, b, b, b, false, 0, 1, b, false, false);
  f.setAltezzaRiga(2, 22);
  *riga = 4;
  return fg;
}
}  // namespace

// Writes the rows of kind k in one pass, a sheet per block. A code's or block's amount depends on
// rows further down, so its cell is remembered by name and filled with a formula when the code or
// block closes. It needs the order of CalcolaRiepilogoISA; otherwise documents would be summed
// under the wrong code.
void CompilaRiepilogoISA(db::Session& d, const QVector<RigaRiepilogoIsa>& righe, const QString& k, sheet::LibroXlsx* libro) {
  using sheet::AllineamentoOrizzontale;
  const sheet::StileBordo b = sheet::StileBordo::Sottile;
  libro->setFontPredefinito(QStringLiteral("Arial"), 10);
  int fg = -1, r = 0, c = 0;
  QString tRef, pRef, codiceRef;
  QStringList codiciBlocco, documentiCodice;
  // Writes at the cursor r, c of the current sheet, so a block must have opened its sheet first.
  const auto cella = [&](const QString& testo, AllineamentoOrizzontale a, double font, unsigned stile, int fondo, int formato,
                         bool formula = false, int unite = 0, int righeUnite = 1) {
    shared::ScriviCellaFoglio(*libro, fg, testo, r, c, a, shared::ColoreNessuno, font, stile, fondo, formato, b, b, b, b,
                              unite > 1, unite, righeUnite, b, false, formula);
    if (unite > 1) c += unite - 1;
  };
  constexpr int kGrigio = 234 | (234 << 8) | (234 << 16);
  // With the total in D5, the 100 in E5 and a document in D7 this gives =(D7*E5/D5).
  const auto quota = [&](const QString& ref) -> QString { return QStringLiteral("=(") + ref + QLatin1Char('*') + pRef + QLatin1Char('/') + tRef + QLatin1Char(')'); };
  // A sum written back into the cell `ref` (column D) once its parts are known, with its share when asked.
  const auto somma = [&](const QString& ref, const QStringList& parti, unsigned stile, int fondo, bool conQuota) {
    // The cursor is set aside and put back, because the cell to fill lies above the row being
    // written.
    const int rr = r, cc = c;
    // For "D6" the number 6 becomes row 5 counted from zero. Parts D7 and D8 make =SUM(D7+D8).
    r = ref.mid(1).toInt() - 1;
    c = 3;
    cella(QStringLiteral("=SUM(") + parti.join(QLatin1Char('+')) + QLatin1Char(')'), AllineamentoOrizzontale::Destra, 10, stile,
          fondo, 4, true);
    // By now c has moved on to column E, where the share belongs.
    if (conQuota) cella(quota(ref), AllineamentoOrizzontale::Destra, 10, stile, fondo, 4, true);
    r = rr;
    c = cc;
  };
  const auto chiudiCodice = [&] {
    // There is nothing to close before a block's first code; clearing codiceRef below also keeps a
    // repeated call from writing again.
    if (codiceRef.isEmpty()) return;
    somma(codiceRef, documentiCodice, shared::FontNormale, kGrigio, true);
    codiciBlocco << codiceRef;
    codiceRef.clear();
    documentiCodice.clear();
  };
  const auto chiudiBlocco = [&] {
    // The last code closes first, so its cell is among the parts of the block's sum.
    chiudiCodice();
    if (!tRef.isEmpty()) somma(tRef, codiciBlocco, shared::FontGrassetto, shared::SfondoNessuno, false);
    codiciBlocco.clear();
  };
  for (const RigaRiepilogoIsa& g : righe) {
    if (g.tipoProf != k) continue;
    c = 0;
    if (g.codice.isEmpty()) {  // a block: its sheet, title, headings and total row
      // Must come before the new sheet, while fg, tRef and pRef are still those of the old block.
      chiudiBlocco();
      fg = iniziaBloccoRiepilogo(*libro, g.tipoCodice, &r);
      c = 0;
      tRef = cellaA1(r, 3);
      pRef = cellaA1(r, 4);
      cella(QString(), AllineamentoOrizzontale::Generale, 10, shared::FontGrassetto, shared::SfondoNessuno, 0);
      cella(QStringLiteral("TOTALE"), AllineamentoOrizzontale::Generale, 10, shared::FontGrassetto, shared::SfondoNessuno, 0);
      cella(QString(), AllineamentoOrizzontale::Generale, 10, shared::FontGrassetto, shared::SfondoNessuno, 0);
      c += 1;  // the amount: the block's sum, written when the block closes
      // The shares multiply by this cell, so it holds a number and not just a printed 100.
      cella(QStringLiteral("100"), AllineamentoOrizzontale::Destra, 10, shared::FontGrassetto, shared::SfondoNessuno, 4);
    } else if (g.tipo == 0) {
      chiudiCodice();
      cella(g.codice.mid(3), AllineamentoOrizzontale::Generale, 10, shared::FontNormale, kGrigio, 0);
      cella(g.descrizione, AllineamentoOrizzontale::Generale, 10, shared::FontNormale, kGrigio, 0);
      cella(QString::number(g.numero), AllineamentoOrizzontale::Destra, 10, shared::FontNormale, kGrigio, 0);
      // Amount and share stay blank for now; chiudiCodice writes them from the document rows that
      // follow.
      codiceRef = cellaA1(r, 3);
    } else {
      cella(QString(), AllineamentoOrizzontale::Generale, 10, shared::FontNormale, shared::SfondoNessuno, 0);
      cella(TestoDocumentoRiepilogo(d, g), AllineamentoOrizzontale::Generale, 10, shared::FontNormale, shared::SfondoNessuno, 0);
      cella(QString(), AllineamentoOrizzontale::Generale, 10, shared::FontNormale, shared::SfondoNessuno, 0);
      const QString ref = cellaA1(r, 3);
      // A zero amount leaves both cells empty; its reference still enters the sum, where an empty
      // cell counts as zero.
      if (g.importo != 0) {
        cella(shared::FormattaNumero(2, false, g.importo), AllineamentoOrizzontale::Destra, 10, shared::FontNormale,
              shared::SfondoNessuno, 4);
        cella(quota(ref), AllineamentoOrizzontale::Destra, 10, shared::FontNormale, shared::SfondoNessuno, 4, true);
      }
      documentiCodice << ref;
    }
    r += 1;
  }
  // Closes the last code and block; for a kind without rows it writes nothing.
  chiudiBlocco();
}

// tipoStampa decides what the PDF contains: 0 the detail by practice, another value the summary.
StampaDettaglioIncarichiForm::StampaDettaglioIncarichiForm(db::Session& dati, db::Session& sistema, int tipoStampa, QWidget* parent)
    : QDialog(parent), nTipoStampa(tipoStampa), dati_(dati), sistema_(sistema) {
  setObjectName(QStringLiteral("StampaDettaglioIncarichiForm"));
  setWindowTitle(QStringLiteral("Stampa riepilogo ISA "));
  auto* l = new QVBoxLayout(this);
  auto* riga = new QHBoxLayout;
  riga->addWidget(new QLabel(QStringLiteral(" Formato di stampa:"), this));
  ComboBoxFORMATO = new QComboBox(this);
  ComboBoxFORMATO->setObjectName(QStringLiteral("cxImageComboBoxFORMATO"));
  // The positions matter: ok takes index 1 as the workbook and anything else as the PDF.
  ComboBoxFORMATO->addItems({QStringLiteral("Adobe® Acrobat (PDF)"), QStringLiteral("Microsoft® Excel (XLS)")});
  riga->addWidget(ComboBoxFORMATO, 1);
  l->addLayout(riga);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch(1);
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonOK->setObjectName(QStringLiteral("cxButtonOK"));
  ButtonANNULLA = new QPushButton(QStringLiteral("Annulla"), this);
  ButtonANNULLA->setObjectName(QStringLiteral("cxButtonANNULLA"));
  bottoni->addWidget(ButtonOK);
  bottoni->addWidget(ButtonANNULLA);
  l->addLayout(bottoni);
  connect(ButtonOK, &QPushButton::clicked, this, &StampaDettaglioIncarichiForm::ok);
  connect(ButtonANNULLA, &QPushButton::clicked, this, &QDialog::reject);
}

bool StampaDettaglioIncarichiForm::stampaPDF() {
  shared::GuardiaStampa guardia(ButtonOK);
  shared::CopiaStudiSettoreDettagli();
  const QString studio = shared::IntestazioneStudio(dati_);
  report::Documento doc;
  QString e;
  bool ok = false;
  QString titolo;
  if (nTipoStampa == 0) {
    std::array<ClasseIncarichi, 4> classi;
    // The drawing runs only if the calculation succeeded, so e keeps the reason of the step that
    // failed.
    ok = DettaglioIncarichi(dati_, shared::AnnoContabile, &classi, &e) && DisegnaDettaglioIncarichi(sistema_, classi, studio, &doc, &e);
    titolo = QStringLiteral("STAMPA DETTAGLIO INCARICHI");
  } else {
    QVector<RigaRiepilogoIsa> righe;
    ok = CalcolaRiepilogoISA(dati_, sistema_, shared::AnnoContabile, &righe, &e) && DisegnaRiepilogoISA(dati_, righe, studio, &doc, &e);
    titolo = QStringLiteral("STAMPA RIEPILOGO ISA");
  }
  if (!ok) {
    shared::MostraMessaggio(e);
    return false;
  }
  QString file;
  // The file enters fileScritti only after it has been written, so a failure leaves the list as it
  // was.
  if (!shared::ScriviEApriStampa(doc, titolo, &file)) return false;
  fileScritti << file;
  return true;
}

// Exports the summary whatever nTipoStampa holds, since the detail by practice has no workbook
// form.
bool StampaDettaglioIncarichiForm::esportaXLS() {
  shared::GuardiaStampa guardia(ButtonOK);
  shared::CopiaStudiSettoreDettagli();
  QVector<RigaRiepilogoIsa> righe;
  QString e;
  if (!CalcolaRiepilogoISA(dati_, sistema_, shared::AnnoContabile, &righe, &e)) {
    shared::MostraMessaggio(e);
    return false;
  }
  QStringList tipi;
  // The rows are sorted by kind, so the kinds come out in alphabetical order, and each one gives a
  // workbook of its own.
  for (const RigaRiepilogoIsa& r : std::as_const(righe))
    if (!tipi.contains(r.tipoProf)) tipi << r.tipoProf;
  if (tipi.isEmpty()) {
    shared::MostraMessaggio(QStringLiteral("Nessuna parcella analizzata presente nel registro"));
    return false;
  }
  // The workbooks are saved one after another: if the second fails, the first stays written,
  // opened and listed in fileScritti.
  for (const QString& k : std::as_const(tipi)) {
    sheet::LibroXlsx libro;
    CompilaRiepilogoISA(dati_, righe, k, &libro);
    const QString file = shared::FileStampa(QStringLiteral("RIEPILOGO ISA ") + k, QStringLiteral("xlsx"));
    // An empty name counts as a failure before any saving is tried.
    if (file.isEmpty() || !libro.salva(file, &e)) {
      shared::MostraMessaggio(QStringLiteral("Impossibile creare il file ") + file);
      return false;
    }
    fileScritti << file;
    shared::ApriFile(file);
  }
  return true;
}

// The dialog closes after the attempt, also when it failed; the results of the two methods are not
// looked at.
void StampaDettaglioIncarichiForm::ok() {
  if (ComboBoxFORMATO->currentIndex() == 1) esportaXLS();
  else stampaPDF();
  accept();
}

// 0 prints the detail and a negative value the summary, both straight to PDF without showing the
// dialog. A positive value opens the dialog, for the summary in either format. Without a main form
// nothing happens.
void EseguiStampaDettaglioIncarichi(int tipoStampa) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  // A negative kind is the summary too.
  StampaDettaglioIncarichiForm f(m->SessionDATA, m->SessionSYSTEM, tipoStampa == 0 ? 0 : 1, QApplication::activeWindow());
  if (tipoStampa <= 0) f.stampaPDF();
  else f.exec();
}

}  // namespace taxfiles
