/*
 * Fills the official lease and succession forms from a practice's tables and leaves each one's
 * data in a modello.db file in that form's own folder. A print action reaches
 * EseguiModelloLocazione, which saves the edited tables, has CompilaModello build the values in
 * memory and hands them to ScriviModello, which replaces the file's content in one transaction.
 * The functions that compile values and those that declare columns are tied together only by
 * column names written as strings. A name set on one side and not declared on the other makes the
 * whole write fail, so the two must change together. A column that is never set stays out of the
 * INSERT.
 */
#include "practices/economia/ModelliLocazione.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "practices/ServiziPratiche.h"
#include "practices/economia/AnagraficaPratica.h"
#include "practices/form/CablaggioPratica.h"
#include "practices/form/PraticaForm.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>

namespace practices {

using M = ModelloLocazione;

// Overwrites a column already present, otherwise appends it. Each name therefore occurs once,
// which the INSERT built from this list needs, and the columns keep the order in which they were
// first set.
void RigaModello::imposta(const QString& colonna, const QVariant& valore) {
  for (auto& [c, v] : colonne_)
    if (c == colonna) {
      v = valore;
      return;
    }
  colonne_.append({colonna, valore});
}

// An absent column gives an invalid QVariant, the same answer as a column set to an invalid value;
// contiene tells the two apart.
QVariant RigaModello::valore(const QString& colonna) const {
  for (const auto& [c, v] : colonne_)
    if (c == colonna) return v;
  return {};
}

bool RigaModello::contiene(const QString& colonna) const {
  for (const auto& [c, v] : colonne_)
    if (c == colonna) return true;
  return false;
}

namespace {

// How many of each numbered group the official forms hold.
constexpr int kPartiMod69 = 7, kPartiDenuncia = 6, kDeleganti = 6, kNegoziE = 4, kPertinenzeE = 9, kRigheF = 10;

QString n(int i) { return QString::number(i); }
// Pads on the left and never cuts: zeri(3, 2) is "03", zeri(123, 2) stays "123".
QString zeri(int i, int cifre) { return QString::number(i).rightJustified(cifre, QLatin1Char('0')); }

// ---- the tables' columns ----

struct Colonne {
  // Kept in the order of the calls. preparaTabella compares this list with the table found in the
  // file, so a change of order, type or size rebuilds the table at the next write.
  QVector<db::FieldDef> campi;
  Colonne& a(const QString& nome) { return add(nome, 'A', 255); }
  // Returns the object itself so that calls can be chained; a size is given only for text, through
  // a().
  Colonne& add(const QString& nome, char tipo, int misura = 0) {
    campi.append({nome, QChar::fromLatin1(tipo), misura});
    return *this;
  }
};

// Declares the columns that persona() fills, under the same suffix k. An empty k gives the bare
// names used by the form with a single person. With residenza false the five address columns do
// not exist, so persona() must get the same flag.
void colonnePersona(Colonne& c, const QString& k, bool residenza) {
  c.a(QStringLiteral("COGNOME") + k).a(QStringLiteral("NOME") + k).a(QStringLiteral("CODFISC") + k)
      .a(QStringLiteral("COMNASCITA") + k).a(QStringLiteral("PROVNASCITA") + k).add(QStringLiteral("DATANASCITA") + k, 'D')
      .a(QStringLiteral("SEX") + k);
  if (residenza)
    c.a(QStringLiteral("COMRESID") + k).a(QStringLiteral("PROVRESID") + k).a(QStringLiteral("CAP") + k)
        .a(QStringLiteral("INDIRIZZO") + k).a(QStringLiteral("NCIVICO") + k);
}

Colonne colonneF23() {
  Colonne c;
  c.a(QStringLiteral("CONCESSIONARIO")).a(QStringLiteral("DELEGA")).a(QStringLiteral("AGENZIA")).a(QStringLiteral("PROVAGENZIA"))
      .add(QStringLiteral("STAMPADESCRIZIONI"), 'L');
  // Both person blocks are declared without residence, as f23() fills them.
  colonnePersona(c, n(1), false);
  colonnePersona(c, n(2), false);
  c.a(QStringLiteral("CODENTE")).a(QStringLiteral("CAUSALE")).a(QStringLiteral("ANNO")).a(QStringLiteral("NUMERO"));
  for (int i = 1; i <= 6; ++i)
    c.a(QStringLiteral("CODTRIB") + n(i)).a(QStringLiteral("DESCRIZIONE") + n(i)).add(QStringLiteral("IMPORTO") + n(i), 'N');
  c.add(QStringLiteral("TOTALENUM"), 'N').a(QStringLiteral("CCBANCA")).a(QStringLiteral("BANCAABI")).a(QStringLiteral("BANCACAB"))
      .add(QStringLiteral("DATAVERSAMENTO1"), 'D').a(QStringLiteral("AZIENDA")).a(QStringLiteral("AZIENDACAB"));
  return c;
}

Colonne colonneMod69() {
  Colonne c;
  // One block per party that contaParti may number: its limit for this form is the same constant,
  // so a number never lacks its columns.
  for (int s = 1; s <= kPartiMod69; ++s) {
    c.a(QStringLiteral("NORD") + n(s));
    colonnePersona(c, n(s), true);
  }
  c.a(QStringLiteral("UFFICIO")).add(QStringLiteral("USOABITATIVO"), 'L').add(QStringLiteral("ADEMPIMENTO"), 'I')
      .a(QStringLiteral("CF_RICHIEDENTE")).add(QStringLiteral("DATASTIPULA"), 'D').a(QStringLiteral("NUMORD1"))
      .a(QStringLiteral("TIPOLOGIA-ATTO")).a(QStringLiteral("CODNEG1")).add(QStringLiteral("IVATO1"), 'L')
      .add(QStringLiteral("VALORI1"), 'N').add(QStringLiteral("TOTALE"), 'N');
  // The first party's column has no further digit and the others append theirs: DANTI-CAUSA1,
  // DANTI-CAUSA12, … DANTI-CAUSA16. mod69() composes the names by the same rule.
  for (const char* parte : {"DANTI-CAUSA1", "AVENTI-CAUSA1"})
    for (int s = 1; s <= 6; ++s) c.add(QLatin1String(parte) + (s > 1 ? n(s) : QString()), 'I');
  c.add(QStringLiteral("TOTFOGLI"), 'I');
  for (int s = 1; s <= kDeleganti; ++s) c.a(QStringLiteral("CFDELEGA") + n(s));
  c.a(QStringLiteral("DELEGATO-COGNOME")).a(QStringLiteral("DELEGATO-NOME")).a(QStringLiteral("DELEGATO-CF"));
  for (int s = 1; s <= kNegoziE; ++s) {
    c.a(QStringLiteral("QUADROE-NORDNEG") + n(s)).a(QStringLiteral("QUADROE-NORDIMM") + n(s));
    // Two indexes in a row, dwelling then appurtenance: QUADROE-NORDPERT23 is the third
    // appurtenance of the second dwelling. The names stay unambiguous because both indexes have
    // one digit.
    for (int j = 1; j <= kPertinenzeE; ++j) c.a(QStringLiteral("QUADROE-NORDPERT") + n(s) + n(j));
  }
  for (int s = 1; s <= kRigheF; ++s)
    c.a(QStringLiteral("QUADROF-NORDNEG") + n(s)).a(QStringLiteral("QUADROF-NORDIMM") + n(s)).a(QStringLiteral("QUADROF-USOABIT") + n(s))
        .a(QStringLiteral("QUADROF-CAT") + n(s)).add(QStringLiteral("QUADROF-RENDITA") + n(s), 'N')
        .add(QStringLiteral("QUADROF-CANCONC") + n(s), 'L').add(QStringLiteral("QUADROF-NORDSOG") + n(s), 'I')
        .add(QStringLiteral("QUADROF-PERCPOSS") + n(s), 'N').a(QStringLiteral("QUADROF-OPZIONECED") + n(s));
  return c;
}

Colonne colonneDenuncia() {
  Colonne c;
  for (int i = 1; i <= kPartiDenuncia; ++i) {
    c.a(QStringLiteral("L/C") + n(i));
    colonnePersona(c, n(i), true);
  }
  c.a(QStringLiteral("UFFICIO")).add(QStringLiteral("DATACONVENZIONE"), 'D').a(QStringLiteral("DATIIMMOBILE"))
      .a(QStringLiteral("INDIRIZZOIMM")).a(QStringLiteral("PIANO")).a(QStringLiteral("USO")).add(QStringLiteral("AFFITTODAL"), 'D')
      .add(QStringLiteral("AFFITTOAL"), 'D').add(QStringLiteral("CORRISPETTIVI"), 'N');
  return c;
}

Colonne colonneCDC() {
  Colonne c;
  // One person and no number, hence the empty suffix; cdc() passes the same to persona().
  colonnePersona(c, {}, false);
  c.a(QStringLiteral("IDENTIFICATIVO")).a(QStringLiteral("UFFICIO")).a(QStringLiteral("ANNO")).a(QStringLiteral("SERIE"))
      .a(QStringLiteral("NUMERO")).add(QStringLiteral("TOTFOGLI"), 'I').add(QStringLiteral("DATA"), 'D');
  return c;
}

// The two parties do not have the same columns: the CEDENTE has SESSO, the CESSIONARIO has
// CITTADINANZA and the identity document. parteCessione follows this difference through its flag.
Colonne colonneCessione() {
  Colonne c;
  for (const char* nome : {"CEDENTE-COGNOME", "CEDENTE-NOME", "CEDENTE-SESSO", "CEDENTE-COMNASCITA", "CEDENTE-PROVNASCITA"})
    c.a(QLatin1String(nome));
  c.add(QStringLiteral("CEDENTE-DATANASCITA"), 'D');
  for (const char* nome : {"CEDENTE-COMRESID", "CEDENTE-INDIRIZZO", "CEDENTE-NUMTEL"}) c.a(QLatin1String(nome));
  c.add(QStringLiteral("DATASTIPULA"), 'D').a(QStringLiteral("CESSIONARIO-COGNOME")).a(QStringLiteral("CESSIONARIO-NOME"))
      .add(QStringLiteral("CESSIONARIO-DATANASCITA"), 'D');
  for (const char* nome : {"CESSIONARIO-COMNASCITA", "CESSIONARIO-PROVNASCITA", "CESSIONARIO-CITTADINANZA", "CESSIONARIO-COMRESID",
                           "CESSIONARIO-INDIRIZZO", "CESSIONARIO-NUMTEL", "CESSIONARIO-TIPODOC", "CESSIONARIO-NUMDOC",
                           "CESSIONARIO-RILASCIATARIO"})
    c.a(QLatin1String(nome));
  c.add(QStringLiteral("CESSIONARIO-DATARILASCIO"), 'D');
  for (const char* nome : {"OGGETTOCESS", "FABBRICATO-COMUNE", "FABBRICATO-PROV", "FABBRICATO-UBICAZIONE", "FABBRICATO-NUMCIV",
                           "FABBRICATO-CAP", "FABBRICATO-PIANO", "FABBRICATO-SCALA", "FABBRICATO-INTERNO", "FABBRICATO-VANI",
                           "FABBRICATO-ACCESSORI", "FABBRICATO-INGRESSI", "USO", "USOPREC"})
    c.a(QLatin1String(nome));
  return c;
}

// Puts the key IDUNICO before the form's own columns. No compiled row sets it, so its value comes
// from the database, and the last row of the grid is found through it.
db::TableDef definizione(const QString& nome, const Colonne& c) {
  db::TableDef d;
  d.name = nome;
  d.fields.append({QStringLiteral("IDUNICO"), QLatin1Char('+'), 0});
  d.fields += c.campi;
  d.indexes.append({QStringLiteral("Primario"), {QStringLiteral("IDUNICO")}, true, true});
  return d;
}

// ---- the values ----

QString testo(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toString(); }
QVariant valore(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)); }
// 30 December 1899 is day zero of the OLE date count, so a date stored as zero is treated like a
// missing one.
bool dataPiena(const QDate& d) { return d.isValid() && d > QDate(1899, 12, 30); }
QDate data(const db::Table& t, const char* campo) { return t.value(QLatin1String(campo)).toDate(); }

// Columns copied from fields of one row, as they are.
void copia(RigaModello& r, const db::Table& t, std::initializer_list<std::pair<const char*, const char*>> campi) {
  // Nulls are copied too: the column is then present in the row with a null value. For dates that
  // may hold the zero date, colonnaData is the one that filters.
  for (const auto& [colonna, campo] : campi) r.imposta(QLatin1String(colonna), t.value(QLatin1String(campo)));
}

// A date column, written only for a date after the zero date.
void colonnaData(RigaModello& r, const QString& colonna, const db::Table& t, const char* campo) {
  if (const QDate d = data(t, campo); dataPiena(d)) r.imposta(colonna, d);
}

// The year of the contract's registration, when it was registered.
void annoRegistrazione(RigaModello& r, const db::Table& affitti) {
  // Without a registration date ANNO is not set at all, rather than set to an empty text.
  if (const QDate d = data(affitti, "DATAREGISTRAZIONE"); dataPiena(d)) r.imposta(QStringLiteral("ANNO"), n(d.year()));
}

// Person block k: name, tax code, birth; with residence the residence of a person
// or the registered office of a company.
void persona(RigaModello& r, const QString& k, const TAnagrafica& a, bool residenza) {
  r.imposta(QStringLiteral("COGNOME") + k, a.cCognomeRagSoc);
  r.imposta(QStringLiteral("NOME") + k, a.cNome);
  r.imposta(QStringLiteral("CODFISC") + k, a.cCodFis);
  r.imposta(QStringLiteral("COMNASCITA") + k, a.cLDiNas);
  r.imposta(QStringLiteral("PROVNASCITA") + k, a.cPDiNas);
  // The only column of the block that may be left unset; the others are written even when their
  // text is empty.
  if (dataPiena(a.dDDiNas)) r.imposta(QStringLiteral("DATANASCITA") + k, a.dDDiNas);
  r.imposta(QStringLiteral("SEX") + k, a.cSesso == QLatin1String("MASCHILE") ? QStringLiteral("M") : QStringLiteral("F"));
  if (!residenza) return;
  const bool fisica = a.lPersonaFisica;
  r.imposta(QStringLiteral("COMRESID") + k, fisica ? a.cLDiRes : a.cLSedeLeg);
  r.imposta(QStringLiteral("PROVRESID") + k, fisica ? a.cPDiRes : a.cPSedeLeg);
  r.imposta(QStringLiteral("CAP") + k, fisica ? a.cCapDiRes : a.cCapSedeLeg);
  r.imposta(QStringLiteral("INDIRIZZO") + k, fisica ? a.cIDiRes : a.cISedeLeg);
  r.imposta(QStringLiteral("NCIVICO") + k, fisica ? a.cNCivicoDiRes : a.cNCivicoSedeLeg);
}

// Two values of TIPO count as a succession; a lease is only -1. A practice of another type is
// neither, and each form then takes its non-lease or non-succession branch.
bool successione(const db::Table& pratiche) {
  const int tipo = pratiche.value(QStringLiteral("TIPO")).toInt();
  return tipo == -2 || tipo == -6;
}
bool locazione(const db::Table& pratiche) { return pratiche.value(QStringLiteral("TIPO")).toInt() == -1; }
bool abitativo(const db::Table& affitti) { return testo(affitti, "TIPOCONTRATTO") == QLatin1String("ABITATIVO"); }

// A party counted in the forms' numbering: its number and its share owned.
struct Contata {
  // The number is that of the person block on the form, so other tables of the form can refer to
  // the party by it.
  int numero;
  QVariant possesso;
};

// The parties of the roles, the landlords' pass first, numbered across the passes;
// only parties whose subject exists count, at most `massimo`. `scrivi` gets each
// with its number and registry data.
void contaParti(TabelleLocazione& t, const QStringList& ruoli, int massimo,
                const std::function<void(int ruolo, int numero, const TAnagrafica&)>& scrivi, QVector<QVector<Contata>>* perRuolo) {
  // Declared outside the loop over the roles, so numbering goes on from one pass to the next: two
  // landlords take 1 and 2, the first tenant 3.
  int s = 0;
  // Done before any party is read, so there is a list for every role, empty if nobody holds it,
  // and callers can index by role.
  perRuolo->resize(ruoli.size());
  for (int ruolo = 0; ruolo < ruoli.size(); ++ruolo) {
    PercorriTabella(t.parti, [&] {
      // The limit covers all the roles together. With a limit of 7 and seven landlords, the
      // tenants' pass ends at once and counts nobody.
      if (s >= massimo) return false;
      // An empty role takes every party whatever its QUALITA, as mod69() asks for practices that
      // are not leases.
      const bool preso = ruoli[ruolo].isEmpty() || testo(t.parti, "QUALITA") == ruoli[ruolo];
      // The search also places t.soggetti on the party's subject, which is read just below. A
      // party without a subject is skipped before the number grows, so it leaves no gap.
      if (!preso || !TrovaSoggettoParte(t.parti, t.soggetti)) return true;
      TAnagrafica a;
      LeggiAnagraficaSoggetto(t.soggetti, a);
      scrivi(ruolo, ++s, a);
      (*perRuolo)[ruolo].append({s, valore(t.parti, "PERCPOSSESSO")});
      return true;
    });
  }
}

// The comparison ignores case and outer blanks: " nceu " gives "U". A register not listed here
// gives an empty code instead of a guess.
QString codiceCatasto(const QString& catasto) {
  const QString c = catasto.trimmed().toUpper();
  if (c == QLatin1String("NCT") || c == QLatin1String("CT")) return QStringLiteral("T");
  if (c == QLatin1String("NCEU") || c == QLatin1String("CF")) return QStringLiteral("U");
  return {};
}

// One row per property in table order, numbered from 1. The two forms with a grid differ only in
// the width of the number: "01" for two digits, "001" for three.
QVector<RigaModello> righeImmobili(TabelleLocazione& t, int cifre) {
  QVector<RigaModello> righe;
  PercorriTabella(t.immobili, [&] {
    RigaModello r;
    r.imposta(QStringLiteral("NORD"), zeri(int(righe.size()) + 1, cifre));
    r.imposta(QStringLiteral("CODCOMUNE"),
              t.sistema ? CodiceComune(*t.sistema, testo(t.immobili, "COMUNE"), testo(t.immobili, "PROVINCIA")) : QString());
    r.imposta(QStringLiteral("CATASTO"), codiceCatasto(testo(t.immobili, "CATASTO")));
    // The share is whole, "I", only when numerator and denominator are equal and not zero: 1/1 or
    // 2/2. A share of 1/2 is "P", and so is 0/0, where nothing was entered.
    const qint64 divendo = valore(t.immobili, "DIVENDO").toLongLong(), divore = valore(t.immobili, "DIVORE").toLongLong();
    r.imposta(QStringLiteral("QUOTA"), divore != 0 && divendo == divore ? QStringLiteral("I") : QStringLiteral("P"));
    r.imposta(QStringLiteral("SEZIONE"), testo(t.immobili, "SEZIONE"));
    r.imposta(QStringLiteral("FOGLIO"), testo(t.immobili, "FOGLIO"));
    const QString mappale = testo(t.immobili, "MAPPALE");
    // "123/4" becomes numerator "123" and denominator "4", split at the first slash. Without a
    // slash the whole text is the numerator and DENOMINATORE is not set.
    const qsizetype barra = mappale.indexOf(QLatin1Char('/'));
    r.imposta(QStringLiteral("NUMERATORE"), barra < 0 ? mappale : mappale.left(barra));
    if (barra >= 0) r.imposta(QStringLiteral("DENOMINATORE"), mappale.mid(barra + 1));
    r.imposta(QStringLiteral("SUB"), testo(t.immobili, "SUB"));
    righe.append(r);
    return true;
  });
  return righe;
}

// The sheets of the form: a form with no property still prints its first sheet of properties.
int fogliMod69(int immobili) {
  const int n = std::max(immobili, 1);
  // Twelve properties to a sheet, rounded up, plus two fixed sheets: 1 to 12 properties give 3, 13
  // give 4. The first case keeps exact multiples from counting a sheet more.
  return n % 12 == 0 ? n / 12 + 2 : n / 12 + 3;
}
int fogliCDC(int immobili) {
  const int n = std::max(immobili, 1);
  // Five properties to a sheet, rounded up and with no fixed sheets: 5 give 1, 6 give 2.
  return n % 5 == 0 ? n / 5 : n / 5 + 1;
}

void richiedente(RigaModello& r, TabelleLocazione& t) {
  TAnagrafica f;
  LeggiAnagraficaFirmatario(t.parti, t.soggetti, f);
  // A person is identified by the tax code, a company by its VAT number. With no signatory the
  // column is left unset.
  if (!f.lEmpty) r.imposta(QStringLiteral("CF_RICHIEDENTE"), f.lPersonaFisica ? f.cCodFis : f.cPIVA);
}

void adempimento(RigaModello& r, const db::Table& affitti) {
  bool ok = false;
  // Text that is not a number leaves ok false and is looked up as 0, which is not in the table, so
  // ADEMPIMENTO stays unset. The same happens for a number outside 1 to 8.
  const int tipologia = testo(affitti, "TIPOLOGIACONTRATTO").trimmed().toInt(&ok);
  static const QHash<int, int> codici = {{1, 0}, {2, 0}, {3, 0}, {4, 2}, {5, 2}, {6, 3}, {7, 1}, {8, 1}};
  if (codici.contains(ok ? tipologia : 0)) r.imposta(QStringLiteral("ADEMPIMENTO"), codici.value(tipologia));
}

DatiModello f23(TabelleLocazione& t) {
  DatiModello d;
  RigaModello& r = d.dati;
  const db::Table& a = t.affitti;
  copia(r, a, {{"CONCESSIONARIO", "CONCESSIONARIOF23"}, {"DELEGA", "DELEGAF23"}, {"AGENZIA", "AGENZIAF23"},
               {"PROVAGENZIA", "PROVINCIAF23"}});
  r.imposta(QStringLiteral("STAMPADESCRIZIONI"), valore(a, "STAMPADESCRIZIONIF23").toBool());
  // Every practice that is not a succession uses the lease roles, whatever its TIPO.
  const bool suc = successione(t.pratiche);
  // A succession pays for the heirs (block 1) on the deceased's behalf (block 2).
  for (const auto& [k, ruolo] : {std::pair{2, suc ? "de cuius" : "conduttore"}, std::pair{1, suc ? "erede" : "locatore"}}) {
    TAnagrafica p;
    LeggiAnagraficaPerQualita(t.parti, t.soggetti, p, QLatin1String(ruolo));
    // A missing party leaves its block unset and the other block is still filled.
    if (p.lEmpty) continue;
    if (p.lPersonaFisica) {
      persona(r, n(k), p, false);
    } else {
      // A company has no birth data: its registered office goes in the place of the birth
      // municipality, and first name, birth province, date and sex stay unset.
      r.imposta(QStringLiteral("COGNOME") + n(k), p.cCognomeRagSoc);
      r.imposta(QStringLiteral("CODFISC") + n(k), p.cCodFis);
      r.imposta(QStringLiteral("COMNASCITA") + n(k), p.cLSedeLeg);
    }
  }
  r.imposta(QStringLiteral("CODENTE"), testo(a, "CODICEUFFICIO"));
  const QString estremi = testo(a, "ESTREMIREGISTRAZIONE");
  // The reason code is given only while the contract has no registration details; once they exist,
  // they go in NUMERO instead, whole, unlike in cdc(), which splits them.
  if (estremi.isEmpty()) r.imposta(QStringLiteral("CAUSALE"), QStringLiteral("RP"));
  annoRegistrazione(r, a);
  r.imposta(QStringLiteral("NUMERO"), estremi);
  double totale = 0;
  // All six lines are written even when empty; a null amount reads as 0 and does not change the
  // total.
  for (int i = 1; i <= 6; ++i) {
    r.imposta(QStringLiteral("CODTRIB") + n(i), a.value(QStringLiteral("CODICETRIBUTO") + n(i)).toString());
    r.imposta(QStringLiteral("DESCRIZIONE") + n(i), a.value(QStringLiteral("DESCRIZIONETRIBUTO") + n(i)).toString());
    const double importo = a.value(QStringLiteral("IMPORTOTRIBUTO") + n(i)).toDouble();
    r.imposta(QStringLiteral("IMPORTO") + n(i), importo);
    totale += importo;
  }
  // Rounded once on the finished sum, which removes the binary residue of adding doubles: 0.1 +
  // 0.2 goes out as 0.3.
  r.imposta(QStringLiteral("TOTALENUM"), shared::Arrotonda(2, totale));
  copia(r, a, {{"CCBANCA", "CCBANCARIOF23"}, {"BANCAABI", "ABIF23"}, {"BANCACAB", "CABF23"}, {"DATAVERSAMENTO1", "DATAVERSAMENTO"},
               {"AZIENDA", "AZIENDA"}, {"AZIENDACAB", "AZIENDACAB"}});
  return d;
}

// Table E of Mod. 69: the dwellings of the contract, each with the appurtenances that follow it.
void quadroE(RigaModello& r, TabelleLocazione& t) {
  // s is the dwelling being filled, p the position of the property in the contract, j the next
  // free appurtenance of that dwelling, 0 until a dwelling has been met.
  int s = 0, p = 0, j = 0;
  PercorriTabella(t.immobili, [&] {
    if (s >= kNegoziE) return false;
    // Without a dwelling yet there is nothing to attach an appurtenance to, so the property opens
    // a line of its own. Categories A/2, C/6, C/2, A/3 give dwelling 01 with appurtenances 02 and
    // 03, then dwelling 04.
    if (testo(t.immobili, "CATEGORIA").contains(QLatin1String("A/")) || j == 0) {
      ++s;
      // Grows for every property, in both branches, so that it matches the NORD that righeImmobili
      // gives the same property in the grid.
      ++p;
      r.imposta(QStringLiteral("QUADROE-NORDNEG") + n(s), QStringLiteral("1"));
      r.imposta(QStringLiteral("QUADROE-NORDIMM") + n(s), zeri(p, 2));
      if (testo(t.immobili, "CATEGORIA").contains(QLatin1String("A/"))) j = 1;
    } else {
      ++p;
      // The form has room for nine appurtenances of a dwelling.
      if (j <= kPertinenzeE) r.imposta(QStringLiteral("QUADROE-NORDPERT") + n(s) + n(j), zeri(p, 2));
      // Goes on past nine, so further appurtenances are passed over while p still counts them.
      ++j;
    }
    return true;
  });
}

// Table F of Mod. 69: the rent-tax option, one line per property and landlord.
void quadroF(RigaModello& r, TabelleLocazione& t, const QVector<Contata>& locatori) {
  int s = 1, p = 1;
  const bool concordato = valore(t.affitti, "CANONECONCORDATO").toBool();
  PercorriTabella(t.immobili, [&] {
    const QString categoria = testo(t.immobili, "CATEGORIA");
    for (const Contata& l : locatori) {
      // Ten lines at most: with four properties and three landlords the last two of the twelve
      // pairs are not written.
      if (s > kRigheF) break;
      r.imposta(QStringLiteral("QUADROF-NORDNEG") + n(s), QStringLiteral("1"));
      r.imposta(QStringLiteral("QUADROF-NORDIMM") + n(s), zeri(p, 2));
      r.imposta(QStringLiteral("QUADROF-USOABIT") + n(s),
                categoria.contains(QLatin1String("A/")) ? QStringLiteral("SI") : QStringLiteral("NO"));
      r.imposta(QStringLiteral("QUADROF-CAT") + n(s), categoria);
      r.imposta(QStringLiteral("QUADROF-RENDITA") + n(s), valore(t.immobili, "RENDITA"));
      r.imposta(QStringLiteral("QUADROF-CANCONC") + n(s), concordato);
      // The number of the landlord's person block on the same form, which is why the parties have
      // to be counted before this table is filled.
      r.imposta(QStringLiteral("QUADROF-NORDSOG") + n(s), l.numero);
      r.imposta(QStringLiteral("QUADROF-PERCPOSS") + n(s), l.possesso);
      r.imposta(QStringLiteral("QUADROF-OPZIONECED") + n(s), QStringLiteral("NO"));
      ++s;
    }
    ++p;
    return true;
  });
}

DatiModello mod69(TabelleLocazione& t) {
  DatiModello d;
  RigaModello& r = d.dati;
  const db::Table& a = t.affitti;
  // Decides most of the form: on a practice that is not a lease, only the parties, the office, the
  // obligation, the applicant and the properties are compiled.
  const bool lease = locazione(t.pratiche);
  QVector<QVector<Contata>> contate;
  // A lease gives two lists, landlords at index 0 and tenants at index 1. Any other practice gives
  // a single list, so index 1 may be read only under lease.
  contaParti(
      t, lease ? QStringList{QStringLiteral("locatore"), QStringLiteral("conduttore")} : QStringList{QString()}, kPartiMod69,
      [&](int, int s, const TAnagrafica& p) {
        r.imposta(QStringLiteral("NORD") + n(s), n(s));
        persona(r, n(s), p, true);
      },
      &contate);
  r.imposta(QStringLiteral("UFFICIO"), testo(a, "UFFICIO"));
  if (abitativo(a)) r.imposta(QStringLiteral("USOABITATIVO"), true);
  adempimento(r, a);
  richiedente(r, t);
  if (lease) {
    colonnaData(r, QStringLiteral("DATASTIPULA"), a, "DATASTIPULA");
    r.imposta(QStringLiteral("NUMORD1"), QStringLiteral("1"));
    r.imposta(QStringLiteral("TIPOLOGIA-ATTO"), testo(a, "NATURAATTO"));
    r.imposta(QStringLiteral("CODNEG1"), abitativo(a) ? QStringLiteral("7202") : QStringLiteral("7102"));
    r.imposta(QStringLiteral("IVATO1"), valore(a, "SOGGETTOIVA").toBool());
    // The form carries a single act, numbered 1, so its value and the total are the same yearly
    // rent.
    r.imposta(QStringLiteral("VALORI1"), valore(a, "CANONEANNUALE"));
    r.imposta(QStringLiteral("TOTALE"), valore(a, "CANONEANNUALE"));
    for (int ruolo = 0; ruolo < 2; ++ruolo)
      for (int s = 1; s <= 6 && s <= contate[ruolo].size(); ++s)
        r.imposta(QLatin1String(ruolo == 0 ? "DANTI-CAUSA1" : "AVENTI-CAUSA1") + (s > 1 ? n(s) : QString()),
                  contate[ruolo][s - 1].numero);
  }
  d.griglia = righeImmobili(t, 2);
  // Must come after the grid is filled, since the sheets are counted from its rows.
  r.imposta(QStringLiteral("TOTFOGLI"), fogliMod69(int(d.griglia.size())));
  if (!lease) return d;
  // The delegation is compiled only if the delegate has a surname. Each landlord with a subject
  // then takes the next CFDELEGA, up to six, with no gaps for those skipped.
  if (!testo(a, "DELEGACOGNOME").isEmpty()) {
    int s = 0;
    PercorriTabella(t.parti, [&] {
      if (s >= kDeleganti) return false;
      if (testo(t.parti, "QUALITA") == QLatin1String("locatore") && TrovaSoggettoParte(t.parti, t.soggetti))
        r.imposta(QStringLiteral("CFDELEGA") + n(++s), testo(t.soggetti, "NATURA") == QLatin1String("PERSONA FISICA")
                                                           ? testo(t.soggetti, "CODFIS")
                                                           : testo(t.soggetti, "PIVA"));
      return true;
    });
    r.imposta(QStringLiteral("DELEGATO-COGNOME"), testo(a, "DELEGACOGNOME"));
    r.imposta(QStringLiteral("DELEGATO-NOME"), testo(a, "DELEGANOME"));
    r.imposta(QStringLiteral("DELEGATO-CF"), testo(a, "DELEGACODFIS"));
  }
  if (abitativo(a)) {
    quadroE(r, t);
    // Only the landlords, index 0, enter table F; this call is reached on leases alone.
    quadroF(r, t, contate[0]);
  }
  return d;
}

DatiModello denunciaVerbale(TabelleLocazione& t) {
  DatiModello d;
  RigaModello& r = d.dati;
  const db::Table& a = t.affitti;
  const db::Table& p = t.pratiche;
  QVector<QVector<Contata>> contate;
  // Landlords and tenants share the six blocks in one numbering, so the L/C column says which side
  // each block belongs to.
  contaParti(
      t, {QStringLiteral("locatore"), QStringLiteral("conduttore")}, kPartiDenuncia,
      [&](int ruolo, int i, const TAnagrafica& x) {
        r.imposta(QStringLiteral("L/C") + n(i), ruolo == 0 ? QStringLiteral("LOCATORE") : QStringLiteral("CONDUTTORE"));
        persona(r, n(i), x, true);
      },
      &contate);
  r.imposta(QStringLiteral("UFFICIO"), testo(a, "UFFICIO"));
  colonnaData(r, QStringLiteral("DATACONVENZIONE"), a, "DATASTIPULA");
  // Municipality, province and hamlet in one text, each added with its own separator only when
  // present: "FORLÌ (FC) - VILLANOVA", or just "FORLÌ".
  QString immobile = testo(p, "COMUNEIMMOBILE");
  if (!testo(p, "PROVINCIAIMMOBILE").isEmpty()) immobile += QStringLiteral(" (") + testo(p, "PROVINCIAIMMOBILE") + QLatin1Char(')');
  if (!testo(p, "FRAZIONEIMMOBILE").isEmpty()) immobile += QStringLiteral(" - ") + testo(p, "FRAZIONEIMMOBILE");
  r.imposta(QStringLiteral("DATIIMMOBILE"), immobile);
  copia(r, p, {{"INDIRIZZOIMM", "INDIRIZZOIMMOBILE"}, {"PIANO", "PIANOIMMOBILE"}, {"USO", "DESTINAZIONEIMMOBILE"}});
  colonnaData(r, QStringLiteral("AFFITTODAL"), a, "DALGIORNO");
  colonnaData(r, QStringLiteral("AFFITTOAL"), a, "ALGIORNO");
  r.imposta(QStringLiteral("CORRISPETTIVI"), valore(a, "CANONEANNUALE"));
  return d;
}

DatiModello cdc(TabelleLocazione& t) {
  DatiModello d;
  RigaModello& r = d.dati;
  const db::Table& a = t.affitti;
  const bool lease = locazione(t.pratiche);
  TAnagrafica f;
  LeggiAnagraficaFirmatario(t.parti, t.soggetti, f);
  // Nobody to sign: no person's columns (not even a sex made up from an empty record).
  if (!f.lEmpty) persona(r, {}, f, false);
  if (lease)
    r.imposta(QStringLiteral("IDENTIFICATIVO"), f.cQualita.toUpper() == QLatin1String("CONDUTTORE") ? QStringLiteral("2") : QStringLiteral("1"));
  r.imposta(QStringLiteral("UFFICIO"), testo(a, "CODICEUFFICIO"));
  if (lease) {
    annoRegistrazione(r, a);
    const QString estremi = testo(a, "ESTREMIREGISTRAZIONE");
    // "3T/1234" gives SERIE "3T" and NUMERO "1234". Without a slash the whole text goes in NUMERO
    // and SERIE is not set.
    const qsizetype barra = estremi.indexOf(QLatin1Char('/'));
    if (barra >= 0) r.imposta(QStringLiteral("SERIE"), estremi.left(barra));
    r.imposta(QStringLiteral("NUMERO"), barra >= 0 ? estremi.mid(barra + 1, 99) : estremi);
  }
  d.griglia = righeImmobili(t, 3);
  r.imposta(QStringLiteral("TOTFOGLI"), fogliCDC(int(d.griglia.size())));
  // The day of compilation, not a date of the contract: compiling again on another day changes it.
  r.imposta(QStringLiteral("DATA"), shared::Oggi());
  return d;
}

// The prefix picks the party's columns, and cessionario keeps out those it does not have. Writing
// SESSO for the CESSIONARIO or CITTADINANZA for the CEDENTE would name an undeclared column and
// make the insert fail.
void parteCessione(RigaModello& r, const QString& prefisso, const TAnagrafica& x, bool cessionario) {
  r.imposta(prefisso + QStringLiteral("COGNOME"), x.cCognomeRagSoc);
  if (x.lPersonaFisica) {
    r.imposta(prefisso + QStringLiteral("NOME"), x.cNome);
    if (!cessionario) r.imposta(prefisso + QStringLiteral("SESSO"), x.cSesso);
    r.imposta(prefisso + QStringLiteral("COMNASCITA"), x.cLDiNas);
    r.imposta(prefisso + QStringLiteral("PROVNASCITA"), x.cPDiNas);
    if (dataPiena(x.dDDiNas)) r.imposta(prefisso + QStringLiteral("DATANASCITA"), x.dDDiNas);
    if (cessionario) r.imposta(prefisso + QStringLiteral("CITTADINANZA"), QStringLiteral("ITALIANA"));
    r.imposta(prefisso + QStringLiteral("COMRESID"), x.cLDiRes);
    r.imposta(prefisso + QStringLiteral("INDIRIZZO"), QString(x.cIDiRes + QStringLiteral(", ") + x.cNCivicoDiRes));
    r.imposta(prefisso + QStringLiteral("NUMTEL"), x.cTelAbi);
  } else {
    // For a company the registered office takes the place of the residence and the office
    // telephone that of the home one; no birth data is written.
    r.imposta(prefisso + QStringLiteral("COMRESID"), x.cLSedeLeg);
    r.imposta(prefisso + QStringLiteral("INDIRIZZO"), QString(x.cISedeLeg + QStringLiteral(", ") + x.cNCivicoSedeLeg));
    r.imposta(prefisso + QStringLiteral("NUMTEL"), x.cTelUff);
  }
}

DatiModello cessioneFabbricato(TabelleLocazione& t) {
  DatiModello d;
  RigaModello& r = d.dati;
  const db::Table& a = t.affitti;
  const db::Table& p = t.pratiche;
  TAnagrafica cedente, cessionario;
  LeggiAnagraficaPerQualita(t.parti, t.soggetti, cedente, QStringLiteral("locatore"));
  if (!cedente.lEmpty) parteCessione(r, QStringLiteral("CEDENTE-"), cedente, false);
  colonnaData(r, QStringLiteral("DATASTIPULA"), a, "DATASTIPULA");
  LeggiAnagraficaPerQualita(t.parti, t.soggetti, cessionario, QStringLiteral("conduttore"));
  if (!cessionario.lEmpty) parteCessione(r, QStringLiteral("CESSIONARIO-"), cessionario, true);
  copia(r, a, {{"CESSIONARIO-TIPODOC", "TIPODOCCF"}, {"CESSIONARIO-NUMDOC", "NUMDOCCF"}, {"CESSIONARIO-RILASCIATARIO", "AUTDOCCF"},
               {"CESSIONARIO-DATARILASCIO", "DATADOCCF"}});
  r.imposta(QStringLiteral("OGGETTOCESS"), QStringLiteral("AFFITTO"));
  copia(r, p, {{"FABBRICATO-COMUNE", "COMUNEIMMOBILE"}, {"FABBRICATO-PROV", "PROVINCIAIMMOBILE"}});
  // "VIA ROMA 12": the street with its blank, and the number when the last word is one.
  const QString indirizzo = testo(p, "INDIRIZZOIMMOBILE");
  const qsizetype spazio = indirizzo.lastIndexOf(QLatin1Char(' '));
  const QString civico = spazio >= 0 ? indirizzo.mid(spazio) : indirizzo;
  r.imposta(QStringLiteral("FABBRICATO-UBICAZIONE"), spazio >= 0 ? indirizzo.left(spazio + 1) : QString());
  // The check works on the trimmed text, but the column receives civico as it was cut, with the
  // blank in front: " 12".
  if (!civico.trimmed().isEmpty() && shared::VerificaNumero(civico.trimmed(), false))
    r.imposta(QStringLiteral("FABBRICATO-NUMCIV"), civico);
  copia(r, p, {{"FABBRICATO-CAP", "CAPIMMOBILE"}, {"FABBRICATO-PIANO", "PIANOIMMOBILE"}, {"FABBRICATO-SCALA", "SCALAIMMOBILE"},
               {"FABBRICATO-INTERNO", "INTERNOIMMOBILE"}});
  copia(r, a, {{"FABBRICATO-VANI", "VANICF"}, {"FABBRICATO-ACCESSORI", "ACCESSORICF"}, {"FABBRICATO-INGRESSI", "INGRESSICF"},
               {"USO", "USOCF"}, {"USOPREC", "USOPRECCF"}});
  return d;
}

// Replaces a table of the model file when its columns are not ours any more.
bool preparaTabella(db::Session& s, const db::TableDef& def, QString* errore) {
  db::TableDef attuale;
  // A table with the same columns is only emptied; otherwise it is dropped and created again. Only
  // the fields are compared, so a change to the indexes alone does not rebuild it. The first write
  // to a new file also goes through the drop, with no table there yet.
  if (s.tableExists(def.name) && s.describeTable(def.name, &attuale) && attuale.fields == def.fields)
    return s.execute(QStringLiteral("DELETE FROM ") + def.name, {}, errore);
  return s.dropTable(def.name, errore) && s.createTable(def, errore);
}

bool inserisci(db::Session& s, const db::TableDef& def, const RigaModello& r, QString* errore) {
  QStringList campi, segni;
  QVariantList valori;
  for (const auto& [colonna, v] : r.colonne()) {
    // Stops at the first column the definition lacks and names it in the message, so a mismatch
    // between compiling and declaring shows up here and not as an SQL error.
    if (!def.field(colonna)) {
      if (errore) *errore = QStringLiteral("La tabella %1 non ha la colonna %2").arg(def.name, colonna);
      return false;
    }
    // Names such as L/C1 or TIPOLOGIA-ATTO are not plain SQL identifiers and have to pass through
    // nomeSql. The values travel as bound parameters, in the same order as the names.
    campi << db::nomeSql(colonna);
    segni << QStringLiteral("?");
    valori << v;
  }
  // An empty column list is not valid SQL in the ordinary form, and a form with nothing compiled
  // must still get its row.
  if (campi.isEmpty()) return s.execute(QStringLiteral("INSERT INTO ") + def.name + QStringLiteral(" DEFAULT VALUES"), {}, errore);
  return s.execute(QStringLiteral("INSERT INTO ") + def.name + QStringLiteral(" (") + campi.join(QStringLiteral(", ")) +
                       QStringLiteral(") VALUES (") + segni.join(QStringLiteral(", ")) + QLatin1Char(')'),
                   valori, errore);
}

}  // namespace

QString CartellaModello(ModelloLocazione m) {
  // Indexed by the value of the enum, so the names must follow the order of ModelloLocazione and a
  // new form needs its entry at the same position.
  static const char* const nomi[] = {"MODELLOF23", "MODELLO69", "MODELLODVL", "MODELLOCDC", "MODELLOCESSFABB"};
  return shared::SystemPath + QStringLiteral("/MODELLIPDF/") + QLatin1String(nomi[int(m)]);
}

QString FileModello(ModelloLocazione m) { return CartellaModello(m) + QStringLiteral("/modello.db"); }

// Must name the forms whose compilation fills griglia: rows compiled for any other form would not
// be written, and a form listed here gets its DATIGRID emptied even with no property.
bool ModelloConGriglia(ModelloLocazione m) { return m == M::Mod69 || m == M::CDC; }

// Every form calls its table DATI; they do not clash because each has its own file.
db::TableDef DefinizioneDati(ModelloLocazione m) {
  switch (m) {
    case M::F23: return definizione(QStringLiteral("DATI"), colonneF23());
    case M::Mod69: return definizione(QStringLiteral("DATI"), colonneMod69());
    case M::DenunciaVerbale: return definizione(QStringLiteral("DATI"), colonneDenuncia());
    case M::CDC: return definizione(QStringLiteral("DATI"), colonneCDC());
    case M::CessioneFabbricato: return definizione(QStringLiteral("DATI"), colonneCessione());
  }
  return {};
}

// The first nine columns are those set by righeImmobili. ORDINE is not set there: ScriviModello
// fills it after the rows are in.
db::TableDef DefinizioneDatiGrid() {
  Colonne c;
  for (const char* nome : {"NORD", "CODCOMUNE", "CATASTO", "QUOTA", "SEZIONE", "FOGLIO", "NUMERATORE", "DENOMINATORE", "SUB"})
    c.a(QLatin1String(nome));
  c.add(QStringLiteral("ORDINE"), 'I');
  return definizione(QStringLiteral("DATIGRID"), c);
}

QString CodiceComune(db::Session& sistema, const QString& comune, const QString& provincia) {
  QString nome = comune.trimmed().toUpper();
  // "FORLI'" as typewriters spell it is "FORLÌ" in the table.
  static const QHash<QChar, QChar> accentate = {{u'A', u'À'}, {u'E', u'È'}, {u'I', u'Ì'}, {u'O', u'Ò'}, {u'U', u'Ù'}};
  // The lookup has only capitals, which is enough because the name is already in upper case. The
  // length test comes first because the letter before the apostrophe is read at size - 2.
  if (nome.size() >= 2 && nome.endsWith(QLatin1Char('\'')) && accentate.contains(nome.at(nome.size() - 2)))
    nome = nome.left(nome.size() - 2) + accentate.value(nome.at(nome.size() - 2));
  if (nome.isEmpty()) return {};
  db::Query q(&sistema);
  const QString sigla = provincia.trimmed().toUpper();
  if (!sigla.isEmpty()) {
    // A municipality still in being comes first, then the one that ended last, and only the first
    // row is read. The CASE is needed because the place of nulls in a descending order depends on
    // the database.
    q.setSql(QStringLiteral("SELECT CODICE FROM COMUNI WHERE COMUNE = ? AND PROVINCIA = ? "
                            "ORDER BY CASE WHEN DATAFINE IS NULL THEN 0 ELSE 1 END, DATAFINE DESC"));
    q.addBind(nome);
    q.addBind(sigla);
    return q.open() && !q.eof() ? q.value(0).toString() : QString();
  }
  // No province: only a name that no other municipality of today shares.
  q.setSql(QStringLiteral("SELECT CODICE FROM COMUNI WHERE COMUNE = ? AND DATAFINE IS NULL"));
  q.addBind(nome);
  QStringList codici;
  // A query that fails to open is not active, so the loop does not run and the answer is empty, as
  // for an unknown name.
  for (q.open(); q.isActive() && !q.eof(); q.next()) codici << q.value(0).toString();
  // Two or more matches also give an empty code: without the province there is no way to choose
  // between them.
  return codici.size() == 1 ? codici.first() : QString();
}

// Builds the values in memory only, with no access to the model file. It takes the tables as
// modifiable because the compilation walks through their rows.
DatiModello CompilaModello(ModelloLocazione m, TabelleLocazione& t) {
  switch (m) {
    case M::F23: return f23(t);
    case M::Mod69: return mod69(t);
    case M::DenunciaVerbale: return denunciaVerbale(t);
    case M::CDC: return cdc(t);
    case M::CessioneFabbricato: return cessioneFabbricato(t);
  }
  return {};
}

bool ScriviModello(ModelloLocazione m, const DatiModello& dati, QString* errore) {
  // The folder has to exist before the database file can be opened in it.
  if (!QDir().mkpath(CartellaModello(m))) {
    if (errore) *errore = QStringLiteral("Impossibile creare la cartella %1").arg(QDir::toNativeSeparators(CartellaModello(m)));
    return false;
  }
  // Gives every session a name of its own, Modello1, Modello2 and so on, even when two writes
  // overlap; the counter is atomic for that reason.
  static std::atomic<int> progressivo{0};
  db::Session s(QStringLiteral("Modello%1").arg(++progressivo));
  if (!s.openFile(FileModello(m), errore)) return false;
  const db::TableDef def = DefinizioneDati(m), griglia = DefinizioneDatiGrid();
  // Covers emptying or rebuilding the tables as well as the inserts, and only the last line
  // commits, so no early return commits a half-written form. Declared after the session, it is
  // also destroyed before it.
  db::Transaction tr(s, QStringLiteral("Scrittura dei dati del modello"));
  if (!tr.ok() || !preparaTabella(s, def, errore) || !inserisci(s, def, dati.dati, errore)) return false;
  if (ModelloConGriglia(m)) {
    if (!preparaTabella(s, griglia, errore)) return false;
    for (const RigaModello& r : dati.griglia)
      if (!inserisci(s, griglia, r, errore)) return false;
    // Only the last row gets an ORDINE, equal to its own IDUNICO; in the others it stays null. The
    // last row is looked up by the highest key and not by the number of rows, so it does not
    // matter where the keys start.
    if (!dati.griglia.isEmpty() &&
        !s.execute(QStringLiteral("UPDATE DATIGRID SET ORDINE = IDUNICO WHERE IDUNICO = (SELECT MAX(IDUNICO) FROM DATIGRID)"), {},
                   errore))
      return false;
  }
  return tr.commit(errore);
}

void EseguiModelloLocazione(TPraticaForm& f, ModelloLocazione m) {
  // Compilation reads the tables, so edits still pending are saved first; otherwise the form could
  // miss what the user has just typed.
  for (db::Table* t : {&f.TablePRATICHE, &f.TableAFFITTI, &f.TablePARTI, &f.TableIMMOBILI}) shared::SalvaDataSet(*t);
  shared::DatiMainForm* main = shared::MainForm();
  // Without an open system database the pointer is null and the form is still compiled, with
  // CODCOMUNE left empty in the grid.
  TabelleLocazione t{f.TablePRATICHE, f.TablePARTI, f.TableSOGGETTI, f.TableIMMOBILI, f.TableAFFITTI,
                     main && main->SessionSYSTEM.isOpen() ? &main->SessionSYSTEM : nullptr};
  QString errore;
  // On failure the user sees the reason and the routine ends here, before the step on the
  // documents folder.
  if (!ScriviModello(m, CompilaModello(m, t), &errore)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere i dati del modello"), errore);
    return;
  }
  VerificaCartellaDocumenti(f);
}

void registraModelliLocazione() {
  using A = AzionePratica;
  for (const auto& [azione, modello] : {std::pair{A::STAMPAMODF23, M::F23}, std::pair{A::STAMPAMOD69, M::Mod69},
                                        std::pair{A::STAMPAMODDVL, M::DenunciaVerbale}, std::pair{A::STAMPAMODCDC, M::CDC},
                                        std::pair{A::STAMPAMODCESSFABB, M::CessioneFabbricato}})
    CablaggioPratica::registraAzione(azione, [m = modello](TPraticaForm& f) { EseguiModelloLocazione(f, m); });
}

}  // namespace practices
