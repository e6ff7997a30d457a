/*
 * Loads one document with the rows it refers to, and turns the $...$ placeholders of print texts
 * into values. DatiDocumento::carica() has to run first, since every lookup reads the TabellaDati
 * it fills. Label texts go through risolviVariabili() to valoreEtichetta(), grid texts through
 * risolviVariabiliGriglia() to valoreGriglia(); both share the scanner SostituisciVariabili(). Fee
 * and expense totals for both come from totaleStampato(), which works from the stored totals and
 * the lines in righeSaldo. A name that cannot be resolved is printed as '#' followed by the name.
 */
#include "printing/DatiDocumento.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/report/Documento.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Permessi.h"

#include <functional>

namespace printing {

namespace {

// The one form for keys of TabellaDati::campi: filling and lookup must both go through it, or a
// field would be stored under one spelling and sought under another.
QString chiave(const QString& nome) { return db::nomeSql(nome).toUpper(); }

// Matches anywhere in the name and in any case, so such columns are refused by both the label and
// the grid lookup and end up as '#' plus the name.
bool password(const QString& campo) { return campo.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive); }

// Fixed at four decimals with a decimal comma before the zeros are trimmed: 4.5 reaches
// EliminaZeriFinali() as "4,5000".
QString testoAliquota(double aliquota) { return shared::EliminaZeriFinali(QString::number(aliquota, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(','))); }

}  // namespace

// Reads the matching rows and the field definitions into t, discarding what it held. Returns false
// only when the query cannot be opened. The text of dove goes into the SQL as it stands, so
// variable values belong in p, one for each question mark and in the same order.
bool LeggiTabella(db::Session& s, const QString& tabella, const QString& dove, const QVariantList& p, TabellaDati* t,
                  QString* errore, bool ordinaPerIndice) {
  *t = {};
  // A table that is absent counts as success with esiste left unset and no rows; callers tell the
  // two apart by esiste, not by the return value.
  if (!s.tableExists(tabella)) return true;
  t->esiste = true;
  db::TableDef def;
  QString ordine = QStringLiteral("IDUNICO");
  // If the description cannot be read, campi stays empty and the order stays IDUNICO; haCampo()
  // then depends on the first row and decimali() answers 2 for every name.
  if (s.describeTable(tabella, &def)) {
    for (const db::FieldDef& f : def.fields) t->campi.insert(chiave(f.name), f);
    const db::IndexDef* primario = def.index(QString());
    // With ordinaPerIndice the rows follow the fields of this index, in index order, which keeps
    // document lines in their own sequence; without such an index IDUNICO stays.
    if (ordinaPerIndice && primario) {
      QStringList campi;
      for (const QString& c : primario->fields) campi << db::nomeSql(c);
      ordine = campi.join(QLatin1Char(','));
    }
    // Ordering by a column the table does not have would make the whole query fail, so the ORDER
    // BY is dropped.
    if (!def.field(QStringLiteral("IDUNICO")) && !ordinaPerIndice) ordine.clear();
  }
  db::Query q(&s);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT ") + shared::ColonneLeggibili(s, tabella) + QStringLiteral(" FROM ") + db::nomeSql(tabella) + (dove.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dove) +
           (ordine.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordine));
  for (const QVariant& v : p) q.addBind(v);
  if (!q.open(errore)) return false;
  const QStringList nomi = q.fieldNames();
  for (; !q.eof(); q.next()) {
    // Keys are stored in upper case so that Valore() finds them at its first attempt.
    QVariantMap r;
    for (int i = 0; i < nomi.size(); ++i) r.insert(nomi.at(i).toUpper(), q.value(i));
    t->righe.append(r);
  }
  return true;
}

// The first row is consulted too because carica() adds names to the FATTURE row that have no
// column definition.
bool TabellaDati::haCampo(const QString& nome) const {
  const QString k = chiave(nome);
  return campi.contains(k) || (prima() && prima()->contains(k));
}

// The pointer leads into campi, so it must not be kept across a reload of the table.
const db::FieldDef* TabellaDati::campo(const QString& nome) const {
  const auto it = campi.constFind(chiave(nome));
  return it == campi.constEnd() ? nullptr : &*it;
}

// For type '#' the field size is the number of decimals, '$' has two, and other known types have
// none. An unknown field gets 2, the usual figure for an amount.
int TabellaDati::decimali(const QString& nome) const {
  const db::FieldDef* f = campo(nome);
  if (!f) return 2;
  if (f->type == QLatin1Char('#')) return f->size;
  if (f->type == QLatin1Char('$')) return 2;
  return 0;
}

// A null row or an absent name gives an invalid QVariant, so callers can pass prima() or doc()
// without testing them first.
QVariant Valore(const QVariantMap* riga, const QString& nome) {
  if (!riga) return {};
  // A row's names are SQL names in upper case, which chiave() leaves as they are: a
  // name asked in that form (nearly every one) is found without being made again.
  if (const auto it = riga->constFind(nome); it != riga->constEnd()) return *it;
  return riga->value(chiave(nome));
}
// Null, absent and non-numeric values all count as 0, so sums need no checks of their own.
double Importo(const QVariantMap* riga, const QString& nome) { return Valore(riga, nome).toDouble(); }

// Works in two stages: first the document, its lines and the general tables, then the tables whose
// keys are read from those rows. It stops at the first failing query and returns false, leaving
// the members partly filled. A document id that matches no row is not reported as an error.
bool DatiDocumento::carica(db::Session& s, qint64 id, QString* e) {
  documento = id;
  if (!LeggiTabella(s, QStringLiteral("FATTURE"), QStringLiteral("IDUNICO = ?"), {id}, &fatture, e) ||
      !LeggiTabella(s, QStringLiteral("DETTAGLI"), QStringLiteral("PARCELLA = ?"), {id}, &dettagli, e, true) ||
      !LeggiTabella(s, QStringLiteral("RIEPILOGOIVA"), QStringLiteral("CODPARCELLA = ?"), {id}, &riepilogoIva, e, true) ||
      !LeggiTabella(s, QStringLiteral("INTESTAZIONE"), {}, {}, &intestazione, e) ||
      !LeggiTabella(s, QStringLiteral("PARAMETRI"), {}, {}, &parametri, e) ||
      !LeggiTabella(s, QStringLiteral("IMPOSTAZIONI"), {}, {}, &impostazioni, e) ||
      !LeggiTabella(s, QStringLiteral("PROGRESSIVI"), {}, {}, &progressivi, e))
    return false;
  // The rights and stamp-duty descriptions as variables of the document (read, never written back).
  if (!fatture.righe.isEmpty()) {
    // A reference, not a copy: the names added below must land in the row that the label and grid
    // lookups read.
    QVariantMap& f = fatture.righe.first();
    // Both names are set to empty text first, so that haCampo() knows them even when the document
    // has no such line; otherwise the placeholder would be printed as an unresolved name.
    f.insert(QStringLiteral("DESCRIZIONEDIRAPP"), QString());
    f.insert(QStringLiteral("DESCRIZIONEBOLLO"), QString());
    for (const QVariantMap& r : dettagli.righe) {
      const int ordine = Valore(&r, QStringLiteral("ORDINE")).toInt();
      // ORDINE 1000 marks the rights line and 998 the stamp-duty line, the same values
      // rigaRiservata() is asked for. Should a value occur twice, the last description wins here,
      // while rigaRiservata() takes the first amount.
      if (ordine == 1000) f.insert(QStringLiteral("DESCRIZIONEDIRAPP"), Valore(&r, QStringLiteral("DESCRIZIONE")));
      if (ordine == 998) f.insert(QStringLiteral("DESCRIZIONEBOLLO"), Valore(&r, QStringLiteral("DESCRIZIONE")));
    }
  }
  // Valid only now that FATTURE is loaded. A link that is empty or not a number is sought as key
  // 0.
  const QVariantMap* d = doc();
  if (!LeggiTabella(s, QStringLiteral("SOGGETTI"), QStringLiteral("CODICE = ?"), {Valore(d, QStringLiteral("CODICECLIENTE")).toLongLong()},
             &soggetti, e) ||
      !LeggiTabella(s, QStringLiteral("SEZIONALI"), QStringLiteral("IDUNICO = ?"), {Valore(d, QStringLiteral("SEZIONALE")).toLongLong()},
             &sezionali, e) ||
      !LeggiTabella(s, QStringLiteral("PRATICHE"), QStringLiteral("IDUNICO = ?"), {Valore(d, QStringLiteral("PRATICA")).toLongLong()},
             &pratiche, e))
    return false;
  // The VAT code comes from the first line alone, so the ALIQUOTAIVA label describes that line's
  // code even if later lines use another.
  const QString codiceIva = dettagli.prima() ? Valore(dettagli.prima(), QStringLiteral("CODICEIVA")).toString() : QString();
  if (!LeggiTabella(s, QStringLiteral("TABELLAIVA"), QStringLiteral("CODICEIVA = ?"), {codiceIva}, &tabellaIva, e)) return false;
  // The advance documents a balance note deducts, in the order of FATTUREACCONTO.
  acconti = fatture;
  // The copy keeps the existence flag and field definitions of FATTURE, which the advances share;
  // the current document's own row must go.
  acconti.righe.clear();
  righeSaldo.clear();
  // The list is separated by semicolons: "12; 15;" loads documents 12 and 15, the blank being
  // trimmed and the empty last part skipped.
  for (const QString& voce : Valore(d, QStringLiteral("FATTUREACCONTO")).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    TabellaDati a;
    if (!LeggiTabella(s, QStringLiteral("FATTURE"), QStringLiteral("IDUNICO = ?"), {voce.trimmed().toLongLong()}, &a, e)) return false;
    // An advance that is not found still takes an empty row, so positions in acconti keep matching
    // the entries of the list.
    acconti.righe.append(a.prima() ? *a.prima() : QVariantMap());
  }
  // The column test matters because a WHERE on an absent column would fail the load. When this is
  // skipped righeSaldo stays empty, and totaleStampato() then gives the same figure with or
  // without advances.
  if (!acconti.righe.isEmpty() && dettagli.haCampo(QStringLiteral("IDPARCELLASALDO"))) {
    TabellaDati saldo;
    if (!LeggiTabella(s, QStringLiteral("DETTAGLI"), QStringLiteral("IDPARCELLASALDO = ?"), {id}, &saldo, e)) return false;
    righeSaldo = saldo.righe;
  }
  return true;
}

// Limits which tables a label may name freely. SEZIONALI, PRATICHE and TABELLAIVA are loaded but
// answer null here, so their data reaches the labels only through the computed names of
// valoreEtichetta().
const TabellaDati* DatiDocumento::tabella(const QString& nome) const {
  const QString n = nome.toUpper();
  if (n == QLatin1String("FATTURE")) return &fatture;
  if (n == QLatin1String("DETTAGLI")) return &dettagli;
  if (n == QLatin1String("SOGGETTI")) return &soggetti;
  if (n == QLatin1String("INTESTAZIONE")) return &intestazione;
  if (n == QLatin1String("PARAMETRI")) return &parametri;
  if (n == QLatin1String("IMPOSTAZIONI")) return &impostazioni;
  if (n == QLatin1String("PROGRESSIVI")) return &progressivi;
  return nullptr;
}

QString DatiDocumento::importo(int decimali, double valore) { return shared::FormattaNumeroNonZero(decimali, valore); }

// The type comes from the column definition, or is derived from the value when there is none, as
// for the two descriptions added by carica(). Types '#' and '$' are formatted as amounts, the rest
// as plain text.
QString DatiDocumento::testoCampo(const TabellaDati& t, const QVariantMap* riga, const QString& campo) {
  const QVariant v = Valore(riga, campo);
  const db::FieldDef* f = t.campo(campo);
  const QChar tipo = f ? f->type : db::codiceDaValore(v);
  if (tipo == QLatin1Char('#') || tipo == QLatin1Char('$')) return importo(t.decimali(campo), v.toDouble());
  return db::Table::plainText(tipo, v);
}

// Adds up lines of one class, held in TEMPN1: 0 for fees, 1 for taxable expenses, 2 for excluded
// amounts, as totaleStampato() uses them. TEMPN1 is read as a double, hence the rounding before
// the comparison.
double DatiDocumento::somma(int classe, bool lordo, bool conSaldo) const {
  double s = 0;
  auto aggiungi = [&](const QVector<QVariantMap>& righe) {
    for (const QVariantMap& r : righe)
      if (qRound(Importo(&r, QStringLiteral("TEMPN1"))) == classe)
        s += Importo(&r, lordo ? QStringLiteral("COMPENSOLORDO") : QStringLiteral("COMPENSONETTO"));
  };
  aggiungi(dettagli.righe);
  if (conSaldo) aggiungi(righeSaldo);
  return s;
}

// Starts from the document's stored totals instead of summing lines. With COMPENSONETTO 1000,
// TOTALESPESEIMPONIBILI 100 and SCONTO 50, net fees are 900 and gross fees 950. If righeSaldo
// holds one fee line of 300, both net and gross, conAcconti false gives 600 and 650.
double DatiDocumento::totaleStampato(Totale quale, bool conAcconti) const {
  const QVariantMap* d = doc();
  const double speseImponibili = Importo(d, QStringLiteral("TOTALESPESEIMPONIBILI"));
  double totale = 0;
  // Class 0, the fees, serves both fee totals; the other cases set their own.
  int classe = 0;
  bool lordo = false;
  switch (quale) {
    case Totale::OnorariLordi:
      // The discount of the taxable lines is the stored gross minus the stored net.
      totale = Importo(d, QStringLiteral("COMPENSONETTO")) - speseImponibili + Importo(d, QStringLiteral("SCONTO"));
      // Makes the deduction below use the gross of the advance lines, so that gross is taken from
      // gross.
      lordo = true;
      break;
    case Totale::OnorariNetti: totale = Importo(d, QStringLiteral("COMPENSONETTO")) - speseImponibili; break;
    case Totale::Spese:
      totale = speseImponibili;
      classe = 1;
      break;
    case Totale::Escluse:
      totale = Importo(d, QStringLiteral("TOTALEESCLUSO"));
      classe = 2;
      break;
  }
  // The stored totals of a balance note hold the deducted advance notes' lines; the
  // document's own figure leaves them out.
  if (!conAcconti) {
    // Only lines of the class being totalled are deducted: an advance's expense line must not
    // reduce the fees.
    for (const QVariantMap& r : righeSaldo)
      if (qRound(Importo(&r, QStringLiteral("TEMPN1"))) == classe)
        totale -= Importo(&r, lordo ? QStringLiteral("COMPENSOLORDO") : QStringLiteral("COMPENSONETTO"));
  }
  // Rounded once, after all deductions, so that line fractions do not add up to a rounding
  // difference.
  return shared::Arrotonda(2, totale);
}

// Net amount of the first line with this ORDINE, or 0 when there is none, so callers can subtract
// it without checking that the line exists.
double DatiDocumento::rigaRiservata(int ordine) const {
  for (const QVariantMap& r : dettagli.righe)
    if (Valore(&r, QStringLiteral("ORDINE")).toInt() == ordine) return Importo(&r, QStringLiteral("COMPENSONETTO"));
  return 0;
}

// Cuts by position into the parts of an Italian IBAN: country, check digits, control letter, two
// bank codes and account. "IT00A1234567890000000000012" becomes "IT  00  A  12345  67890
// 000000000012". Positions count every character, so the text should hold no spaces; a short text
// simply yields fewer parts.
QString IbanSpaziato(const QString& iban) {
  QStringList parti;
  for (const auto& [da, quanti] : {std::pair{0, 2}, {2, 2}, {4, 1}, {5, 5}, {10, 5}, {15, -1}}) {
    const QString p = iban.mid(da, quanti);
    if (!p.isEmpty()) parti << p;
  }
  return parti.join(QStringLiteral("  "));
}

// Replaces each pair of dollar signs and the name between them by what valore returns. When the
// callback sets its flag, that value becomes the whole result: "Tot. $X$ euro" with X worth 5
// gives "Tot. 5 euro", but just "5" with the flag set.
QString SostituisciVariabili(const QString& testo, const std::function<QString(const QString&, bool*)>& valore) {
  QString r;
  qsizetype pos = 0;
  while (true) {
    const qsizetype i = testo.indexOf(QLatin1Char('$'), pos);
    const qsizetype j = i < 0 ? -1 : testo.indexOf(QLatin1Char('$'), i + 1);
    // A dollar sign without a partner is ordinary text and is copied with the rest.
    if (j < 0) return r + testo.mid(pos);
    bool intero = false;
    const QString v = valore(testo.mid(i + 1, j - i - 1), &intero);
    if (intero) return v;
    r += testo.mid(pos, i - pos) + v;
    // Scanning resumes after the closing sign in the source text, so a dollar sign inside an
    // inserted value is never taken for a placeholder.
    pos = j + 1;
  }
}

QString DatiDocumento::risolviVariabili(const QString& testo, int pagina) const {
  return SostituisciVariabili(testo, [&](const QString& v, bool* intero) -> QString {
    QString valore;
    return valoreEtichetta(v, pagina, &valore, intero) ? valore : QLatin1Char('#') + v;
  });
}

// Resolves TABLE.FIELD for labels, returning false when the name is unknown. Computed names are
// tried before stored columns and therefore hide a column of the same name: IMPONIBILE-IVA, for
// instance, is blank when TOTALEIVA is 0, whatever the column holds.
bool DatiDocumento::valoreEtichetta(const QString& v, int pagina, QString* valore, bool* intero) const {
  if (!v.contains(QLatin1Char('.'))) return false;
  // Only the first dot separates table from field; later dots stay in the field name.
  const QString t = v.section(QLatin1Char('.'), 0, 0).toUpper();
  const QString f = v.section(QLatin1Char('.'), 1).toUpper();
  const QVariantMap* d = doc();
  auto imp = [&](const char* campo) { return Importo(d, QString::fromLatin1(campo)); };
  auto fmt = [&](const char* campo) -> QString { return importo(fatture.decimali(QString::fromLatin1(campo)), imp(campo)); };
  auto cent = [&](double x) -> QString { return importo(2, x); };
  const QString tipoDoc = Valore(d, QStringLiteral("TIPODOCUMENTO")).toString();
  // Only these two document types carry a composed number; for others DESCTIPONUMDOC falls back to
  // the title alone.
  const bool numerabile = tipoDoc == QLatin1String("Parcella emessa") || tipoDoc == QLatin1String("Nota di credito a cliente");
  auto numeroComposto = [&] {
    return shared::NumeroDocumentoConSezionale(Valore(d, QStringLiteral("NUMDOCUMENTO")).toLongLong(),
                                               Valore(d, QStringLiteral("SEZIONALE")).toLongLong(),
                                               Valore(d, QStringLiteral("DATA")).toDate());
  };
  if (t == QLatin1String("FATTURE")) {
    // Either amount is 0 when its line is absent, which leaves the "SENZA" totals below equal to
    // the stored ones.
    const double r998 = rigaRiservata(998), r1000 = rigaRiservata(1000);
    const double totale = imp("TOTALEDOCUMENTO"), escluso = imp("TOTALEESCLUSO");
    if (f == QLatin1String("ALIQUOTAIVA")) {
      *valore = dettagli.righe.isEmpty() ? QString() : Valore(tabellaIva.prima(), QStringLiteral("DESCRIZIONECODICE")).toString();
      return true;
    }
    // Each entry is evaluated only when its name is asked for. With a total of 1222, rights of 20
    // and stamp duty of 2, TOTALESENZABOLLO is 1220, TOTALESENZADIRAPP 1202 and
    // TOTALESENZADIRAPPBOLLO 1200. The functions capture this call's locals by reference, so the
    // table must not outlive the call.
    const std::pair<const char*, std::function<QString()>> calcolati[] = {
        {"DIRITTILIQUIDAZIONE", [&]() -> QString { return cent(r1000); }},
        {"MARCADABOLLO", [&]() -> QString { return cent(r998); }},
        {"TOTALESENZADIRAPP", [&]() -> QString { return cent(totale - r1000); }},
        {"TOTALEESCLUSOSENZADIRAPP", [&]() -> QString { return cent(escluso - r1000); }},
        {"TOTALESENZABOLLO", [&]() -> QString { return cent(totale - r998); }},
        {"TOTALEESCLUSOSENZABOLLO", [&]() -> QString { return cent(escluso - r998); }},
        {"TOTALESENZADIRAPPBOLLO", [&]() -> QString { return cent(totale - r998 - r1000); }},
        {"TOTALEESCLUSOSENZADIRAPPBOLLO", [&]() -> QString { return cent(escluso - r998 - r1000); }},
        {"COPIACORTESIA", [&]() -> QString { return Valore(intestazione.prima(), QStringLiteral("COPIACORTESIA")).toString(); }},
        {"CALCOLOINPS", [&]() -> QString { return imp("TOTALEINPS") > 0 ? testoAliquota(imp("ALIQUOTAINPS")) + QStringLiteral("% su € ") + fmt("IMPONIBILE-INPS") : QString(); }},
        {"CALCOLORA", [&]() -> QString { return imp("TOTALERITACC") > 0 ? testoAliquota(imp("ALIQUOTARA")) + QStringLiteral("% su € ") + fmt("IMPONIBILE-RA-CASSA") : QString(); }},
        {"CALCOLOCASSA", [&]() -> QString { return imp("TOTALECASSA") > 0 && imp("COMPENSONETTO") != 0 ? testoAliquota(imp("ALIQUOTACASSA")) + QStringLiteral("% su € ") + fmt("IMPONIBILECASSA") : QString(); }},
        {"NUMPAGINA", [&]() -> QString { return QStringLiteral("Pagina %1 di ").arg(pagina) + report::MacroTotalePagine; }},
        {"DESCTIPODOC", [&]() -> QString { return titolo; }},
        {"IDENTIFICATIVODOC", [&]() -> QString { const qint64 n = Valore(d, QStringLiteral("NUMDOCUMENTO")).toLongLong(); return n > 0 ? titolo + QStringLiteral(" n. ") + QString::number(n) : titolo; }},
        {"DESCTIPONUMDOC", [&]() -> QString { return numerabile ? titolo + QStringLiteral(" n. ") + numeroComposto() : titolo; }},
        {"SIGLASEZIONALE", [&]() -> QString { return Valore(sezionali.prima(), QStringLiteral("SIGLA")).toString(); }},
        {"DESCRIZIONESEZIONALE", [&]() -> QString { return Valore(sezionali.prima(), QStringLiteral("DESCRIZIONE")).toString(); }},
        {"NUMPRATICA", [&]() -> QString { return Valore(pratiche.prima(), QStringLiteral("ARCHIVIOPRATICA")).toString(); }},
        {"NUMPRATICASTORICO", [&]() -> QString { return Valore(pratiche.prima(), QStringLiteral("ARCHIVIOSTORICO")).toString(); }},
        {"DATAAPERTURAPRATICA", [&]() -> QString { return db::Table::plainText(QLatin1Char('D'), Valore(pratiche.prima(), QStringLiteral("DATAAPERTURA"))); }},
        {"TIPOPARCELLA", [&]() -> QString { const QString tp = Valore(d, QStringLiteral("TIPOPARCELLA")).toString(); return tp == QLatin1String("1") ? QStringLiteral("Parcella in acconto") : tp == QLatin1String("2") ? QStringLiteral("Parcella a saldo") : QString(); }},
        {"TOTONORARIONETTO", [&]() -> QString { return cent(imp("COMPENSONETTO") - imp("TOTALESPESEIMPONIBILI")); }},
        {"TOTALESENZASPESE", [&]() -> QString { return cent(imp("IMPONIBILE-IVA") + imp("TOTALEIVA")); }},
        {"IMPONIBILE-IVA", [&]() -> QString { return imp("TOTALEIVA") != 0 ? fmt("IMPONIBILE-IVA") : QString(); }},
    };
    for (const auto& [nome, fn] : calcolati)
      if (f == QLatin1String(nome)) {
        *valore = fn();
        return true;
      }
    if (f == QLatin1String("NUMDOCUMENTOCOMPOSTO")) {
      // Kept out of the table above because it can fail, while an entry there always counts as
      // resolved.
      if (!numerabile) return false;
      *valore = numeroComposto();
      return true;
    }
    // The document's own figures, with the deducted advance lines left out.
    const double onorari = totaleStampato(Totale::OnorariNetti, false);
    const double spese = totaleStampato(Totale::Spese, false);
    // These three replace the whole label text, including any words around the placeholder.
    // TOTONORARIO is the net fee here, whereas in valoreGriglia() it is the gross.
    if (f == QLatin1String("TOTONORARIO") || f == QLatin1String("TOTALESPESE") || f == QLatin1String("TOTALECOMPETENZE")) {
      *intero = true;
      *valore = cent(f == QLatin1String("TOTONORARIO") ? onorari : f == QLatin1String("TOTALESPESE") ? spese : onorari + spese);
      return true;
    }
  }
  if (t == QLatin1String("SOGGETTI")) {
    const QVariantMap* c = soggetti.prima();
    auto s = [&](const char* campo) { return Valore(c, QString::fromLatin1(campo)).toString(); };
    // Decides which address is printed: residence fields for a natural person, registered-office
    // fields for anyone else.
    const bool fisica = s("NATURA") == QLatin1String("PERSONA FISICA");
    auto conCivico = [](const QString& via, const QString& civico) -> QString { return civico.isEmpty() ? via : via + QStringLiteral(", ") + civico; };
    auto citta = [](const QString& cap, const QString& luogo, const QString& prov) -> QString {
      return cap + QStringLiteral(" - ") + luogo + QStringLiteral(" (") + prov + QLatin1Char(')');
    };
    // Cleared only when no computed name matches, so that plain SOGGETTI columns go on to the
    // general lookup at the end.
    bool calcolato = true;
    if (f == QLatin1String("INTESTAZIONE")) *valore = QString(s("COGNOME-RAGSOC") + QLatin1Char(' ') + s("NOME")).trimmed();
    else if (f == QLatin1String("INDIRIZZO-VIA"))
      *valore = fisica ? conCivico(s("IDIRES"), s("NCIVICODIRES")) : conCivico(s("ISEDELEG"), s("NCIVICOSEDELEG"));
    else if (f == QLatin1String("INDIRIZZO-CITTA"))
      *valore = fisica ? citta(s("CAPDIRES"), s("LDIRES"), s("PDIRES")) : citta(s("CAPSEDELEG"), s("LSEDELEG"), s("PSEDELEG"));
    else if (f == QLatin1String("TITOLOESTESO")) *valore = QString(s("APERTURA") + QLatin1Char(' ') + s("TITOLO")).trimmed();
    else if (f == QLatin1String("CODICEFISCALE")) *valore = s("CODFIS").isEmpty() ? QString() : QStringLiteral("Codice fiscale ") + s("CODFIS");
    else if (f == QLatin1String("PARTITAIVA")) *valore = s("PIVA").isEmpty() ? QString() : QStringLiteral("Partita I.V.A. ") + s("PIVA");
    else calcolato = false;
    if (calcolato) return true;
  }
  if (t == QLatin1String("INTESTAZIONE") && f == QLatin1String("IBANSPAZIATO")) {
    *valore = IbanSpaziato(Valore(intestazione.prima(), QStringLiteral("IBAN")).toString());
    return true;
  }
  // Must precede the general lookup, which would print a stored column of the same name without
  // its wording and without the check for repetition.
  if (t == QLatin1String("INTESTAZIONE") && valoreStudio(f, valore)) return true;
  const TabellaDati* tab = tabella(t);
  // Only the first row of a table is printed this way, so a DETTAGLI label shows the first line of
  // the document.
  if (!tab || !tab->esiste || password(f) || !tab->haCampo(f)) return false;
  *valore = testoCampo(*tab, tab->prima(), f);
  return true;
}

// Returns false, with valore untouched, for names it does not handle, so that the caller goes on
// to the stored columns.
bool DatiDocumento::valoreStudio(const QString& f, QString* valore) const {
  const QVariantMap* s = intestazione.prima();
  auto campo = [&](const char* nome) { return Valore(s, QString::fromLatin1(nome)).toString().trimmed(); };
  // The studio's tax code and VAT number, each printed once: a letterhead line that
  // already carries it (the studio's own wording) makes the structured one silent.
  const auto nellaIntestazione = [&](const QString& codice) {
    // Looks through INTESTA1 to INTESTA6. If one reads "P. IVA 01234567890" and PIVA is
    // 01234567890, the PARTITAIVA label is blank but still counts as resolved.
    for (int i = 1; i <= 6; ++i)
      if (Valore(s, QStringLiteral("INTESTA%1").arg(i)).toString().contains(codice, Qt::CaseInsensitive)) return true;
    return false;
  };
  const auto codice = [&](const char* nome, const QString& etichetta) {
    const QString c = campo(nome);
    return c.isEmpty() || nellaIntestazione(c) ? QString() : etichetta + c;
  };
  if (f == QLatin1String("CODICEFISCALE")) *valore = codice("CODFIS", QStringLiteral("Codice fiscale "));
  else if (f == QLatin1String("PARTITAIVA")) *valore = codice("PIVA", QStringLiteral("Partita I.V.A. "));
  else if (f == QLatin1String("COORDINATEBANCARIE")) {
    // Spaces are removed before grouping because IbanSpaziato() cuts at fixed positions.
    const QString iban = campo("IBAN").remove(QLatin1Char(' ')).toUpper();
    const QString bic = campo("BIC");
    *valore = iban.isEmpty() ? QString()
                             : QStringLiteral("Bonifico bancario su IBAN ") + IbanSpaziato(iban) +
                                   (bic.isEmpty() ? QString() : QStringLiteral(" (BIC ") + bic + QLatin1Char(')'));
  } else
    return false;
  return true;
}

// The FATTURE prefix is optional in grid texts and case does not matter: "$Fatture.TotaleSpese$"
// and "$TOTALESPESE$" reach valoreGriglia() as the same name.
QString DatiDocumento::risolviVariabiliGriglia(const QString& testo) const {
  return SostituisciVariabili(testo, [&](const QString& v, bool* intero) {
    return valoreGriglia(QString(v).remove(QStringLiteral("FATTURE."), Qt::CaseInsensitive).toUpper(), intero);
  });
}

// Names outside the list are answered from the stored columns first, then from two computed ones.
// Names in the list bypass the columns even where one exists: TOTALEESCLUSO is given without the
// advance lines, not as stored.
QString DatiDocumento::valoreGriglia(const QString& nome, bool* intero) const {
  static const QStringList somme{QStringLiteral("ALIQUOTAIVA"),       QStringLiteral("TOTALESPESE"),
                                 QStringLiteral("PERCSCONTO"),        QStringLiteral("TOTONORARIO"),
                                 QStringLiteral("TOTONORARIONETTO"),  QStringLiteral("TOTALEESCLUSO"),
                                 QStringLiteral("TOTALESPESENETTO"),  QStringLiteral("TOTALEESCLUSONETTO")};
  const QVariantMap* d = doc();
  auto imp = [&](const char* campo) { return Importo(d, QString::fromLatin1(campo)); };
  auto cent = [&](double x) -> QString { return importo(2, x); };
  if (!somme.contains(nome)) {
    if (!password(nome) && d && fatture.haCampo(nome)) {
      const QString testo = testoCampo(fatture, d, nome);
      // A value whose text passes as a number is formatted afresh from the raw value; a known
      // column of a type other than '#' and '$' then gets no decimals.
      if (shared::VerificaNumero(testo, true)) return importo(fatture.decimali(nome), Valore(d, nome).toDouble());
      return testo;
    }
    if (nome == QLatin1String("CALCOLOCASSA"))
      return imp("TOTALECASSA") <= 0 || imp("COMPENSONETTO") == 0
                 ? QString()
                 : QStringLiteral("del ") + testoAliquota(imp("ALIQUOTACASSA")) + QStringLiteral("% (su € ") +
                       importo(fatture.decimali(QStringLiteral("IMPONIBILECASSA")), imp("IMPONIBILECASSA")) + QLatin1Char(')');
    // Replaces the whole cell text: a taxable base of 1000 and VAT of 220 give 1220.
    if (nome == QLatin1String("TOTALESENZASPESE")) {
      *intero = true;
      return cent(imp("IMPONIBILE-IVA") + imp("TOTALEIVA"));
    }
    return QLatin1Char('#') + nome;
  }
  // The listed names need at least one document line; without lines they are left visibly
  // unresolved.
  if (dettagli.righe.isEmpty()) return QLatin1Char('#') + nome;
  if (nome == QLatin1String("ALIQUOTAIVA")) {
    // Avoids a division by zero when the document has no taxable base.
    if (imp("IMPONIBILE-IVA") == 0) return {};
    // The rate is worked back from the totals: 220 on 1000 gives 22 and prints "del 22%". Mixed
    // rates yielding 160 on 1000 give 16, outside the range of 20 to 22, and print nothing.
    const int aliquota = int(shared::Arrotonda(0, imp("TOTALEIVA") * 100 / imp("IMPONIBILE-IVA")));
    return aliquota >= 20 && aliquota <= 22 ? QStringLiteral("del %1%").arg(aliquota) : QString();
  }
  // The figures are the document's stored totals, the ones the editor, the
  // e-invoice and the books show; the lines only list. "…NETTO" takes the deducted
  // advance notes in.
  const double netti = totaleStampato(Totale::OnorariNetti, nome == QLatin1String("TOTONORARIONETTO"));
  // The gross never includes advances, while the net above does for TOTONORARIONETTO, so on a
  // balance note the two can differ without a discount.
  const double lordi = totaleStampato(Totale::OnorariLordi, false);
  // Blank when there is no difference between own gross and own net, or no positive gross to
  // divide by. A discount of 50 on a gross of 1000 gives 5. It returns before the flag is set, so
  // the words around it are kept.
  if (nome == QLatin1String("PERCSCONTO"))
    return lordi == totaleStampato(Totale::OnorariNetti, false) || lordi <= 0 ? QString() : cent(imp("SCONTO") * 100 / lordi);
  *intero = true;
  // The names ending in NETTO pass true and so keep the advance lines in the figure.
  if (nome == QLatin1String("TOTALESPESE") || nome == QLatin1String("TOTALESPESENETTO"))
    return cent(totaleStampato(Totale::Spese, nome == QLatin1String("TOTALESPESENETTO")));
  if (nome == QLatin1String("TOTALEESCLUSO") || nome == QLatin1String("TOTALEESCLUSONETTO"))
    return cent(totaleStampato(Totale::Escluse, nome == QLatin1String("TOTALEESCLUSONETTO")));
  if (nome == QLatin1String("TOTONORARIO")) return cent(lordi);
  // Only TOTONORARIONETTO is left here. It is blank when it would repeat the gross, and since the
  // flag is set the whole cell text then disappears.
  return lordi != netti ? cent(netti) : QString();
}

}  // namespace printing
