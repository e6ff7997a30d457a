/*
 * Turns the page text of the agency's PDF documents into a Ricevuta by looking for printed
 * markers, run order and horizontal positions. LeggiRicevuta extracts the text in the form the
 * type needs, hands it to that type's reader and, once the reader answers Letto, adds the
 * transmission date and the attachments. DOCFA receipts and volture share one line-by-line pass,
 * with ValoriRegistrazione carrying values from line to line; the certificate is read by fonts and
 * run order, the succession notice by word sequences with whole-line markers as fallback. These
 * text readers first check that the document is of their kind, so on NonValido *r keeps its old
 * content, and otherwise it is reset before being filled.
 */
#include "cadastre/LettoriRicevute.h"

#include "platform/pdf/TestoPdf.h"
#include "shared/dati/Date.h"

#include <QDir>
#include <QFileInfo>

namespace cadastre {

namespace {

const QString kRicevutaNonValida = QStringLiteral("Il file selezionato non è una Ricevuta di registrazione valida");
const QString kAttestatoNonValido = QStringLiteral("Il file selezionato non è un Attestato di approvazione valido");
const QString kComunicazioneNonValida = QStringLiteral("Il file selezionato non è una Comunicazione di avvenuto ricevimento valida");
const QString kFisica = QStringLiteral("PERSONA FISICA");
const QString kGiuridica = QStringLiteral("PERSONA GIURIDICA");

QString senzaVirgolette(QString t) { return t.remove(QLatin1Char('"')); }
// The last comma-separated piece is where a positioned line carries its text. For an empty line
// the index is -1 and value() gives an empty string, so callers may pass a line beyond the end.
QString ultimoCampo(const QString& riga) { return senzaVirgolette(CampiRiga(riga).value(CampiRiga(riga).size() - 1)).trimmed(); }
// Bounds-checked access: the readers look several lines ahead and get an empty string past either
// end.
QString riga(const QStringList& righe, qsizetype i) { return i >= 0 && i < righe.size() ? righe.at(i) : QString(); }
// `n` characters of the line from `k` after the start of the marker found at `pos`, unquoted and trimmed.
QString dopo(const QString& l, qsizetype pos, int k, int n) { return senzaVirgolette(l.mid(pos + k, n)).trimmed(); }
// The office named on a line after its first "DI".
QString dopoDi(const QString& l) {
  // The offset 3 covers "DI" and the blank after it: "DI ROMA" gives "ROMA".
  const qsizetype p = l.indexOf(QLatin1String("DI"));
  return p < 0 ? QString() : dopo(l, p, 3, 100);
}
// A place as the receipts print it, its bracketed province dropped.
QString senzaParentesi(const QString& t) {
  const qsizetype p = t.indexOf(QLatin1Char('('));
  return (p < 0 ? t : t.left(p)).trimmed();
}
// The lookup receives a pointer to a local copy, so whatever it does to the name, the place stored
// in the receipt keeps its printed form. No lookup function or a blank place gives an empty
// province.
QString provinciaDi(const CercaProvincia& provincia, const QString& luogo) {
  if (!provincia || luogo.trimmed().isEmpty()) return {};
  QString nome = luogo;
  return provincia(&nome);
}

// A person's words from `k`, joined up to (not including) a word of `fine`.
QString parole(const QStringList& w, qsizetype* k, const QStringList& fine, bool tagliaParentesi = false) {
  // Stops with *k on the word of `fine`, or at w.size() when none is found; the caller steps over
  // that word itself. With tagliaParentesi the text is cut after every word: "ROMA", then "ROMA
  // (RM)", which becomes "ROMA" again.
  QString t;
  for (; *k < w.size() && !fine.contains(w.at(*k)); ++*k) {
    t = QString(t + QLatin1Char(' ') + w.at(*k)).trimmed();
    if (tagliaParentesi && t.contains(QLatin1Char('('))) t = senzaParentesi(t);
  }
  return t;
}

// "1. DE LUCA MARIO NATO A ROMA (RM) IL 01/02/1950," with the tax code on the next line.
void personaFisica(const QString& l, const QString& successiva, const CercaProvincia& provincia, Ricevuta* r) {
  // Only the field holding the marker is kept, which leaves out the position fields before it and
  // the comma ending the line. In the sample line the words are then 0 "1.", 1 "DE", 2 "LUCA", 4
  // "NATO", 6 "ROMA", 8 "IL" and 9 the date.
  QString testo;
  for (const QString& c : CampiRiga(l))
    if (c.contains(QLatin1String("NATO A")) || c.contains(QLatin1String("NATA A"))) testo = senzaVirgolette(c);
  const QStringList w = testo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Word 0 is the list number, so fewer than two words means there is no surname and no person is
  // added.
  if (w.size() < 2) return;
  SoggettoRicevuta s;
  s.natura = kFisica;
  qsizetype k = 2;
  s.cognome = w.at(1);
  // A first word of up to three letters counts as a particle and takes the next word with it: "DE"
  // becomes "DE LUCA", and the first name then starts at word 3 instead of 2.
  if (s.cognome.size() <= 3 && w.size() > 2) s.cognome += QLatin1Char(' ') + w.at(k++);
  s.nome = parole(w, &k, {QStringLiteral("NATO"), QStringLiteral("NATA")});
  k += 2;  // "NATO A"
  s.luogoNascita = parole(w, &k, {QStringLiteral("IL")}, true);
  // True only when "IL" was found. Without it `parole` has consumed all the words, and both
  // province and birth date stay empty.
  if (k < w.size()) {
    s.provinciaNascita = provinciaDi(provincia, s.luogoNascita);
    s.dataNascita = shared::LeggiData(QString(w.value(k + 1)).remove(QLatin1Char(',')));
  }
  s.codiceFiscale = ultimoCampo(successiva);
  r->soggetti << s;
}

// "2. EDILIZIA SRL CON SEDE IN ROMA (RM)," with the tax code on the next line.
void personaGiuridica(const QString& l, const QString& successiva, const CercaProvincia& provincia, Ricevuta* r) {
  QString testo;
  for (const QString& c : CampiRiga(l))
    if (c.contains(QLatin1String("CON SEDE IN"))) testo = senzaVirgolette(c);
  const QStringList w = testo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  SoggettoRicevuta s;
  // A company uses the same fields as a person: its whole name goes into cognome and its seat into
  // luogoNascita.
  s.natura = kGiuridica;
  qsizetype k = 1;
  // Stops on "CON" or on the word before "SEDE". In the sample line words 1 and 2 make "EDILIZIA
  // SRL", k stops at 3, and the step of 3 below lands on "ROMA".
  for (; k < w.size() && w.at(k) != QLatin1String("CON") && w.value(k + 1) != QLatin1String("SEDE"); ++k)
    s.cognome = QString(s.cognome + QLatin1Char(' ') + w.at(k)).trimmed();
  k += 3;  // "CON SEDE IN"
  s.luogoNascita = parole(w, &k, {}, true);
  s.provinciaNascita = provinciaDi(provincia, s.luogoNascita);
  s.codiceFiscale = ultimoCampo(successiva);
  r->soggetti << s;
}

// Horizontal ranges, both ends included, in which the sheet, parcel and sub cells of one table
// layout begin. They are compared with a line's first field.
struct Finestre {
  double foglioDa, foglioA, mappaleDa, mappaleA, subDa, subA;
};
// The two DOCFA layouts differ in where the columns stand; rigaRegistrazione picks one from the
// position of the row's operation cell.
constexpr Finestre kDocfaA{136, 175, 193, 232, 250, 287};
constexpr Finestre kDocfaB{135, 175, 180, 238, 238, 268};
constexpr Finestre kVoltura{150, 180, 220, 250, 290, 320};

// The cells of a row: the lines after the start line printed at its height.
RigaCatastale celleRiga(const QStringList& righe, qsizetype i, const Finestre& f) {
  RigaCatastale u;
  // Field 1 is the height on the page, compared as text, so the cells of a row must carry it
  // written identically. The scan ends at the first line with another height.
  const QString y = CampiRiga(righe.at(i)).value(1);
  for (qsizetype j = i + 1; j < righe.size() && CampiRiga(righe.at(j)).value(1) == y; ++j) {
    // Six characters hold exactly a normalised three-digit position such as "136.00". A shorter
    // one drags its comma along ("72.00,"), is no number and matches no window, which is harmless
    // because the windows start at 135.
    const QString x = righe.at(j).left(6);
    const QString v = ultimoCampo(righe.at(j));
    if (NumeroInIntervallo(x, f.foglioDa, f.foglioA)) u.foglio = v;
    if (NumeroInIntervallo(x, f.mappaleDa, f.mappaleA)) u.mappale = v;
    if (NumeroInIntervallo(x, f.subDa, f.subA)) u.sub = v;
  }
  return u;
}

// A volture office "ROMA - TERRITORIO" or "ROMA TERRITORIO" is ROMA.
QString senzaTerritorio(const QString& ufficio) {
  const qsizetype p = ufficio.indexOf(QLatin1String("TERRITORIO"));
  if (p < 0) return ufficio;
  // In "ROMA - TERRITORIO" the word starts at 7 and the hyphen stands at 5, two places before it.
  // What is left is "ROMA " with its blank, which the caller trims.
  if (p >= 2 && ufficio.at(p - 2) == QLatin1Char('-')) return ufficio.left(ufficio.indexOf(QLatin1Char('-')));
  return QString(ufficio).remove(QLatin1String(" TERRITORIO"));
}

// State of one pass over a receipt. `codice` is the last operation read, needed by rows whose
// operation cell is empty; `ufficio` and `data` reach the receipt only after the last line.
struct ValoriRegistrazione {
  QString ufficio, data, genere, codice;
};

// The header values a line of a registration receipt carries.
void regoleTestata(const QString& l, const QString& successiva, bool voltura, ValoriRegistrazione* v, Ricevuta* r) {
  // Each offset below is the marker's length plus one for the blank after it: "DATA:" has 5
  // characters, so its value starts at 6 and takes 10, the width of dd/mm/yyyy.
  qsizetype p = -1;
  // This heading overwrites the office, while the two rules after it act only when the office is
  // still empty, so their order decides which heading wins. Here the name is on the next line,
  // after its "DI".
  if (!voltura && l.contains(QLatin1String("DIREZIONE PROVINCIALE"))) v->ufficio = dopoDi(successiva);
  if (v->ufficio.isEmpty() && (p = l.indexOf(QLatin1String("UFFICIO PROVINCIALE DI"))) >= 0) v->ufficio = dopo(l, p, 23, 100);
  if (v->ufficio.isEmpty() && l.contains(QLatin1String("UFFICIO PROVINCIALE"))) v->ufficio = dopoDi(successiva);
  // Runs again for every line of a voltura, which changes nothing once the suffix has gone.
  if (voltura) v->ufficio = senzaTerritorio(v->ufficio).trimmed();
  if ((p = l.indexOf(QLatin1String("DATA:"))) >= 0) v->data = dopo(l, p, 6, 10);
  if ((p = l.indexOf(QLatin1String("COMUNE DI"))) >= 0) {
    const QString t = l.mid(p + 10, 100).trimmed();
    // A municipality counts only with its bracketed province: "COMUNE DI ROMA (RM)" gives "ROMA",
    // while a "COMUNE DI" line without a bracket empties the field.
    r->comune = t.contains(QLatin1Char('(')) ? senzaParentesi(senzaVirgolette(t)) : QString();
  }
  if ((p = l.indexOf(QLatin1String("PROTOCOLLO N.:"))) >= 0) r->protocollo = dopo(l, p, 15, 100);
  if ((p = l.indexOf(QLatin1String("CODICE DI RISCONTRO:"))) >= 0) r->riscontro = dopo(l, p, 21, 100);
  if (!voltura) {
    if ((p = l.indexOf(QLatin1String("MOTIVO DELLA VARIAZIONE:"))) >= 0) r->causale = dopo(l, p, 25, 100);
    if ((p = l.indexOf(QLatin1String("MOTIVO DELLA VARIAZIONE :"))) >= 0) r->causale = dopo(l, p, 26, 100);
  } else {
    if ((p = l.indexOf(QLatin1String("CAUSALE:"))) >= 0) r->causale = dopo(l, p, 9, 100);
    if ((p = l.indexOf(QLatin1String("GENERE DEL DOCUMENTO:"))) >= 0) v->genere = NormalizzaGenereDocumento(dopo(l, p, 22, 100));
  }
}

// A cadastral row starting at line i, when it is one (DOCFA rows carry their operation).
bool rigaRegistrazione(const QStringList& righe, qsizetype i, bool voltura, ValoriRegistrazione* v, Ricevuta* r) {
  // Five characters are enough for a normalised two-digit position ("72.00"), and the upper limit
  // still works with three digits: "100.00" is cut to "100.0". The lines must therefore come from
  // RigheRicevuta with `normalizza` set.
  const QString inizio = righe.at(i).left(5);
  if (voltura) {
    if (!NumeroInIntervallo(inizio, 94, 100)) return false;
    RigaCatastale u = celleRiga(righe, i, kVoltura);
    u.op = QStringLiteral("OP");
    r->immobili << u;
    return true;
  }
  // A start at 72 to 76 selects layout A; from 69 up to, but not including, 72 it selects layout
  // B. 74.50 reads the parcel at 193 to 232, 70.00 at 180 to 238.
  const bool a = NumeroInIntervallo(inizio, 72, 76);
  if (!a && !NumeroInIntervallo(inizio, 69, 76)) return false;
  QString op = ultimoCampo(righe.at(i));
  // Other text can begin at the same position, so anything but S, C, V or an empty cell is no row.
  // The remembered operation is left as it was.
  if (!op.isEmpty() && op != QLatin1String("S") && op != QLatin1String("C") && op != QLatin1String("V")) return false;
  if (op.isEmpty()) op = v->codice;  // an empty cell repeats the operation above
  v->codice = op;
  RigaCatastale u = celleRiga(righe, i, a ? kDocfaA : kDocfaB);
  u.op = op;
  r->immobili << u;
  return true;
}

EsitoLettura leggiRegistrazione(const QString& testo, bool voltura, const CercaProvincia& provincia, Ricevuta* r,
                                QString* messaggio) {
  const QString t = testo.toUpper();
  // The land register is accepted for volture only; a DOCFA text must name the buildings register.
  if (!t.contains(QLatin1String("CATASTO FABBRICATI")) && !(voltura && t.contains(QLatin1String("CATASTO TERRENI")))) {
    if (messaggio) *messaggio = kRicevutaNonValida;
    return EsitoLettura::NonValido;
  }
  *r = Ricevuta{};
  r->tipo = voltura ? 4 : 1;
  ValoriRegistrazione v;
  // The two-decimal form is required here: the row rules cut positions at a fixed width, and the
  // DOCFA address is recognised by the literal "295.00".
  const QStringList righe = RigheRicevuta(t, true);
  const QString indirizzo = voltura ? QStringLiteral("270") : QStringLiteral("295.00");
  // Every line goes through all the rules. They must run in document order, because a row with an
  // empty operation cell depends on the rows before it, and where a rule overwrites its value the
  // last matching line wins.
  for (qsizetype i = 0; i < righe.size(); ++i) {
    const QString& l = righe.at(i);
    regoleTestata(l, riga(righe, i + 1), voltura, &v, r);
    if (l.contains(QLatin1String("NATO A")) || l.contains(QLatin1String("NATA A"))) personaFisica(l, riga(righe, i + 1), provincia, r);
    if (l.contains(QLatin1String("CON SEDE IN"))) personaGiuridica(l, riga(righe, i + 1), provincia, r);
    // The address is the sixth field of the line at this position. The line with the "UBICAZIONE"
    // label is skipped so that the label is not taken for the address.
    if (l.contains(indirizzo) && !l.contains(QLatin1String("UBICAZIONE")) && CampiRiga(l).size() > 5)
      r->indirizzo = senzaVirgolette(CampiRiga(l).at(5)).trimmed();
    rigaRegistrazione(righe, i, voltura, &v, r);
  }
  r->tipoAtto = voltura ? v.genere
                        : (t.contains(QLatin1String("DENUNCIA DI VARIAZIONE")) ? QStringLiteral("VARIAZIONE")
                                                                               : QStringLiteral("NUOVA COSTRUZIONE"));
  r->catasto = v.ufficio;
  r->dataApprovazione = shared::LeggiData(v.data);
  r->provincia = provinciaDi(provincia, r->comune);
  return EsitoLettura::Letto;
}


// ---- The PREGEO certificate (runs with their fonts) ----

// A run's text: field 12, or 13 when a comma inside the text split it.
QString testoCarattere(const QString& l, qsizetype campo = -1) {
  const QStringList c = CampiRiga(l);
  // Counted from zero, so 11 is the twelfth field. A caller that already knows the layout passes
  // the index and skips this choice.
  if (campo < 0) campo = c.size() >= 13 ? 12 : 11;
  return senzaVirgolette(c.value(campo)).trimmed();
}

bool monospaziato(const QString& l) {
  // The text must already be upper-cased. Subsetted fonts in a PDF carry a prefix ending in "+",
  // hence "+COURIER".
  return l.contains(QLatin1String("COURIERNEW")) || l.contains(QLatin1String("+COURIER")) ||
         l.contains(QLatin1String("ANONYMOUSPRO"));
}

// A parcel row: a run of one of the operation letters, its parcel and sub in the runs after it.
void rigaPregeo(const QStringList& righe, qsizetype r, const QString& foglio, Ricevuta* ric) {
  QString op;
  // The letter must be the whole quoted run, as in "S" between its quotes; a letter inside a
  // longer text does not start a row.
  for (const char* c : {"O", "S", "V", "C", "D"})
    if (righe.at(r).contains(QLatin1Char('"') + QLatin1String(c) + QLatin1Char('"'))) op = QLatin1String(c);
  if (op.isEmpty()) return;
  QString sub = ultimoCampo(riga(righe, r + 2));
  bool numero = false;
  const int n = sub.toInt(&numero);
  // Leading zeros go, so "003" becomes "3"; "000" and anything that is not a number mean no sub.
  sub = (!numero || sub == QLatin1String("000")) ? QString() : QString::number(n);
  const QStringList campi = CampiRiga(riga(righe, r + 1));
  QString mappale = ultimoCampo(riga(righe, r + 1));
  // When the run after the letter is "000", the parcel is taken from the third run after the
  // letter instead. The comparison includes the quotes because the raw field still has them.
  if (campi.value(campi.size() - 1) == QLatin1String("\"000\"")) mappale = ultimoCampo(riga(righe, r + 3));
  // A row with the same operation, parcel and sub as one already listed is dropped; the sheet is
  // not part of the comparison.
  for (const RigaCatastale& u : std::as_const(ric->immobili))
    if (u.op == op && u.mappale == mappale && u.sub == sub) return;
  ric->immobili << RigaCatastale{op, foglio, mappale, sub};
}

// ---- The succession notice ----

struct Successione {
  // Values shared by both readers of the notice. Strings stay empty and dates null where their
  // marker is not met.
  QString defunto, anno, numero, volume, ufficio, protocollo, codiceFiscale, dichiarante;
  QDate acquisizione, presentazione;
};

// The run's text of a positioned line (what follows its first "\",\""), trimmed.
QString codaRun(const QString& l) {
  // Cuts at the quotes rather than at commas, so a comma inside the text survives, unlike with
  // CampiRiga. From a line ending in "F","ROMA" it returns ROMA without the closing quote; without
  // the separator it takes everything from the fourth character.
  const qsizetype p = l.indexOf(QLatin1String("\",\""));
  QString t = (p < 0 ? l.mid(3) : l.mid(p + 3)).trimmed();
  if (t.endsWith(QLatin1Char('"'))) t = t.chopped(1).trimmed();
  return t;
}
QString valoreRun(const QString& l) { return senzaVirgolette(codaRun(l).left(99)).trimmed(); }

// The tails of the lines after i, joined with spaces, up to the one reading "CODICE"
// (its index in *fine) or the end.
QString finoACodice(const QStringList& righe, qsizetype i, qsizetype* fine) {
  QString t;
  qsizetype j = i + 1;
  for (; j < righe.size(); ++j) {
    const QString c = codaRun(righe.at(j));
    if (c.isEmpty()) continue;
    // The run must be exactly this word, in any case. If it never comes, everything to the end is
    // joined and *fine equals righe.size(), which the caller tests before reading the tax code.
    if (c.compare(QLatin1String("CODICE"), Qt::CaseInsensitive) == 0) break;
    t = QString(t + QLatin1Char(' ') + c).trimmed();
  }
  if (fine) *fine = j;
  return t;
}

QDate dataRun(const QString& l) {
  const QString v = valoreRun(l);
  // Day, month and year are taken by place, whatever the separators: "05/03/2021" gives 5, 3 and
  // 2021. Pieces that are not numbers become 0 and make the date invalid.
  const QDate d(v.mid(6, 4).toInt(), v.mid(3, 2).toInt(), v.left(2).toInt());
  return d.isValid() ? d : QDate();  // an unread date stays empty
}

void protocolloSuccessione(const QStringList& righe, qsizetype i, Successione* s) {
  // The first protocol found is kept. If the third rule below meets an empty run the field stays
  // empty, and later lines get another try.
  if (!s->protocollo.isEmpty()) return;
  const QString& l = righe.at(i);
  qsizetype p = -1;
  // Matched on the raw text with its case, the more specific wordings first, since a line with
  // "con protocollo " also satisfies the last test. This marker includes its trailing blank, so 15
  // is its exact length.
  if ((p = l.indexOf(QLatin1String("con protocollo "))) >= 0) s->protocollo = dopo(l, p, 15, 17);
  else if ((p = l.indexOf(QLatin1String("Protocollo Telematico:"))) >= 0) s->protocollo = dopo(l, p, 22, 17);
  else if (l.contains(QLatin1String("protocollo"))) s->protocollo = senzaVirgolette(codaRun(riga(righe, i + 1)).left(17)).trimmed();
}

// The notice read run by run; false when its heading is not there.
bool leggiComunicazioneRun(const QString& testo, Successione* s) {
  const QStringList righe = RigheRicevuta(testo, false);
  auto su = [&](qsizetype i) { return riga(righe, i).toUpper(); };
  bool dentro = false;
  // Starts at 1 and stops one short of the end because the rules look at the runs before and
  // after; larger steps ahead go through `riga`.
  for (qsizetype i = 1; i < righe.size() - 1; ++i) {
    // Volume, number, year and the two dates count only after the heading, which the test below
    // recognises as four consecutive runs. Deceased, declarant, office and protocol are read
    // wherever they stand.
    if (dentro) {
      if (su(i).contains(QLatin1String("VOLUME"))) {
        // The label words are runs of their own, so the values stand at every second run: volume
        // at +1, number at +3, year at +5.
        s->volume = valoreRun(riga(righe, i + 1));
        s->numero = valoreRun(riga(righe, i + 3));
        s->anno = valoreRun(riga(righe, i + 5));
      }
      // The date is the run before "ALLE ORE"; for "PRESENTATA IL" it is the run after the two
      // words.
      if (su(i).contains(QLatin1String("ALLE")) && su(i + 1).contains(QLatin1String("ORE"))) s->acquisizione = dataRun(riga(righe, i - 1));
      if (su(i).contains(QLatin1String("PRESENTATA")) && su(i + 1).contains(QLatin1String("IL")))
        s->presentazione = dataRun(riga(righe, i + 2));
    }
    if (su(i).contains(QLatin1String("COMUNICAZIONE")) && su(i + 1).contains(QLatin1String("DI")) &&
        su(i + 2).contains(QLatin1String("ACQUISIZIONE")) && su(i + 3).contains(QLatin1String("DICHIARAZIONE")))
      dentro = true;
    if (su(i).contains(QLatin1String("DEFUNTO:"))) s->defunto = finoACodice(righe, i, nullptr);
    if (su(i).contains(QLatin1String("DICHIARANTE:"))) {
      qsizetype fine = 0;
      s->dichiarante = finoACodice(righe, i, &fine);
      // The tax code is two runs past "CODICE", the run between them being the rest of the label.
      s->codiceFiscale = fine < righe.size() ? codaRun(riga(righe, fine + 2)) : QString();
    }
    if (su(i).contains(QLatin1String("DIREZIONE")) && su(i + 1).contains(QLatin1String("PROVINCIALE")) &&
        su(i + 2).contains(QLatin1String("DI"))) {
      // The office's name is the printed line after the heading: the runs at its
      // height (the text layer gives no blank run to end it).
      s->ufficio.clear();
      const QString y = CampiRiga(riga(righe, i + 3)).value(1);
      for (qsizetype j = i + 3; j < righe.size() && !codaRun(righe.at(j)).isEmpty() && CampiRiga(righe.at(j)).value(1) == y; ++j)
        s->ufficio = QString(s->ufficio + QLatin1Char(' ') + codaRun(righe.at(j))).trimmed();
    }
    protocolloSuccessione(righe, i, s);
  }
  return dentro;
}

// The older notice: every marker of a line upper-cased.
bool leggiComunicazioneRighe(const QString& testo, Successione* s) {
  const QString t = testo.toUpper();
  // Here the heading must stand in one piece, whereas the run reader expects its words on
  // consecutive lines.
  if (!t.contains(QLatin1String("COMUNICAZIONE DI ACQUISIZIONE DICHIARAZIONE DI SUCCESSIONE"))) return false;
  for (const QString& l : RigheRicevuta(t, false)) {
    qsizetype p = -1;
    // Each value is cut by position and maximum width, so what follows on the same line stays out:
    // the tax code takes 16 characters, the year 4. Offsets are again marker length plus one
    // blank.
    if ((p = l.indexOf(QLatin1String("DIREZIONE PROVINCIALE DI"))) >= 0) s->ufficio = dopo(l, p, 25, 50);
    if ((p = l.indexOf(QLatin1String("IN DATA"))) >= 0) s->acquisizione = shared::LeggiData(dopo(l, p, 8, 10));
    if ((p = l.indexOf(QLatin1String("CON PROTOCOLLO"))) >= 0) s->protocollo = dopo(l, p, 15, 26);
    if ((p = l.indexOf(QLatin1String("DEFUNTO:"))) >= 0) s->defunto = dopo(l, p, 9, 30);
    if ((p = l.indexOf(QLatin1String("DICHIARANTE:"))) >= 0) {
      s->dichiarante = dopo(l, p, 13, 26);
      const qsizetype c = l.indexOf(QLatin1String("CODICE FISCALE"));
      if (c >= 0) s->codiceFiscale = dopo(l, c, 15, 16);
    }
    if ((p = l.indexOf(QLatin1String("PRESENTATA IL"))) >= 0) s->presentazione = shared::LeggiData(dopo(l, p, 14, 10));
    if ((p = l.indexOf(QLatin1String("AL VOLUME"))) >= 0) {
      s->volume = dopo(l, p, 10, 5);
      const qsizetype n = l.indexOf(QLatin1String("NUMERO"));
      if (n >= 0) s->numero = dopo(l, n, 7, 6);
      const qsizetype a = l.indexOf(QLatin1String("ANNO"));
      if (a >= 0) s->anno = dopo(l, a, 5, 4);
    }
  }
  return true;
}

// The name of a file in its folder whatever the case of either; empty when absent.
QString fileNellaCartella(const QDir& cartella, const QString& nome) {
  // The listing is compared by hand because a file system may distinguish case, and opening the
  // name directly would then miss a file written differently.
  for (const QString& e : cartella.entryList(QDir::Files))
    if (e.compare(nome, Qt::CaseInsensitive) == 0) return cartella.filePath(e);
  return {};
}

// The receipt's own name up to its "DRG" or "PRG" (nothing when the code is not there).
QString prefissoNome(const QString& file, const QLatin1String& codice) {
  // "X1DRG7.pdf" gives "X1". A name that starts with the code gives an empty prefix too, which
  // ProponiAllegati must ignore.
  const QString n = QFileInfo(file).fileName().toUpper().remove(QLatin1String(".PDF"));
  const qsizetype p = n.indexOf(codice);
  return p < 0 ? QString() : n.left(p);
}
}  // namespace

bool NumeroInIntervallo(const QString& testo, double da, double a) {
  bool ok = false;
  const double v = testo.trimmed().toDouble(&ok);  // positions are written with "."
  // Both ends belong to the range; text that is not entirely a number, such as "72.00,", is
  // outside every range.
  return ok && v >= da && v <= a;
}

QString NormalizzaGenereDocumento(const QString& testo) {
  return testo.contains(QLatin1String("SUCCESSIONE")) ? QStringLiteral("SUCCESSIONE") : testo;
}

QStringList RigheRicevuta(const QString& testo, bool normalizza) {
  // Splits at CR LF only, so a text with bare line feeds would stay a single line.
  QStringList righe = testo.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  if (!normalizza) return righe;
  for (QString& l : righe) {
    // Without a comma, left(-1) returns the whole line, so a line that is just a number is
    // normalised as well. Rounding comes before the window tests: "135.996" becomes "136.00" and
    // falls inside a range starting at 136.
    const QString primo = l.left(l.indexOf(QLatin1Char(',')));
    bool ok = false;
    const double v = primo.toDouble(&ok);
    if (ok) l.replace(l.indexOf(primo), primo.size(), QString::number(v, 'f', 2));
  }
  return righe;
}

// Quotes do not protect a comma, so text containing one yields extra fields. An empty quoted field
// still counts because its quotes remain, but two adjacent commas shift all later indexes down by
// one.
QStringList CampiRiga(const QString& riga) { return riga.split(QLatin1Char(','), Qt::SkipEmptyParts); }

EsitoLettura LeggiTestoRicevutaDocfa(const QString& testo, const CercaProvincia& provincia, Ricevuta* r, QString* messaggio) {
  return leggiRegistrazione(testo, false, provincia, r, messaggio);
}

EsitoLettura LeggiTestoRicevutaVoltura(const QString& testo, const CercaProvincia& provincia, Ricevuta* r, QString* messaggio) {
  return leggiRegistrazione(testo, true, provincia, r, messaggio);
}


EsitoLettura LeggiTestoAttestatoPregeo(const QString& testoCaratteri, const CercaProvincia& provincia, Ricevuta* r,
                                       QString* messaggio) {
  const QString t = testoCaratteri.toUpper();
  if (!t.contains(QLatin1String("CODICE FILE PREGEO"))) {
    if (messaggio) *messaggio = kAttestatoNonValido;
    return EsitoLettura::NonValido;
  }
  *r = Ricevuta{};
  r->tipo = 2;
  // The first title found wins, so the longest must come first: "TIPO FRAZIONAMENTO" is also
  // contained in "TIPO FRAZIONAMENTO E MAPPALE".
  for (const char* a : {"TIPO FRAZIONAMENTO E MAPPALE", "TIPO MAPPALE", "TIPO FRAZIONAMENTO", "TIPO PARTICELLARE"})
    if (r->tipoAtto.isEmpty() && t.contains(QLatin1String(a))) r->tipoAtto = QLatin1String(a);
  const QStringList righe = RigheRicevuta(t, true);
  QString foglio, data;
  int monospaziati = 1;
  for (qsizetype i = 0; i < righe.size(); ++i) {
    const QString& l = righe.at(i);
    qsizetype p = l.indexOf(QLatin1String("UFFICIO PROVINCIALE DI"));
    if (p >= 0) {
      r->catasto = dopo(l, p, 23, 100);
      // Nothing after the marker on its own line means the office name is a separate run, read
      // five lines further on.
      if (r->catasto.isEmpty()) r->catasto = testoCarattere(riga(righe, i + 5));
    }
    // The order of the monospaced runs is the only key: the first is the municipality, the second
    // the sheet, later ones are just counted. Parcel rows met before the second one get an empty
    // sheet.
    if (monospaziato(l)) {
      if (monospaziati == 1) r->comune = testoCarattere(l);
      else if (monospaziati == 2) foglio = testoCarattere(l);
      ++monospaziati;
    }
    if (l.contains(QLatin1String("DATA DI APPROVAZIONE:")) && r->protocollo.isEmpty() && data.isEmpty()) {
      // The protocol line decides the field index for the date line too, so both are read in the
      // same layout. Once either value is filled, later occurrences of the marker are ignored.
      const qsizetype campo = CampiRiga(riga(righe, i + 1)).size() >= 13 ? 12 : 11;
      r->protocollo = testoCarattere(riga(righe, i + 1), campo);
      data = testoCarattere(riga(righe, i + 2), campo);
    }
    rigaPregeo(righe, i, foglio, r);
  }
  r->dataApprovazione = shared::LeggiData(data);
  r->provincia = provinciaDi(provincia, r->comune);
  return EsitoLettura::Letto;
}

EsitoLettura LeggiTestoComunicazioneSuccessione(const QString& testo, Ricevuta* r, QString* messaggio) {
  Successione s;
  if (!leggiComunicazioneRun(testo, &s)) {
    // The failed run reader may already have filled some fields, so the fallback starts from an
    // empty record.
    s = Successione{};
    if (!leggiComunicazioneRighe(testo, &s)) {
      if (messaggio) *messaggio = kComunicazioneNonValida;
      return EsitoLettura::NonValido;
    }
  }
  *r = Ricevuta{};
  r->tipo = 5;
  r->tipoAtto = QStringLiteral("PRIMA DICHIARAZIONE");
  r->causale = QStringLiteral("DICHIARAZIONE DI SUCCESSIONE DI ") + s.defunto;
  r->dataApprovazione = s.acquisizione;
  r->protocollo = s.protocollo;
  r->riscontro = QStringLiteral("Volume ") + s.volume + QStringLiteral(" numero ") + s.numero + QStringLiteral(" anno ") + s.anno;
  r->catasto = s.ufficio;
  r->dataTrasmissione = s.presentazione;
  // The declarant becomes a person only with both name and tax code; otherwise the receipt has no
  // subjects.
  if (!s.dichiarante.isEmpty() && !s.codiceFiscale.isEmpty()) {
    const QStringList w = s.dichiarante.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    SoggettoRicevuta d;
    d.natura = kFisica;
    d.codiceFiscale = s.codiceFiscale.toUpper();
    // Same particle rule as in personaFisica, but with no list number in front: the surname is
    // word 0, or words 0 and 1 when word 0 has at most three letters. The first name is the single
    // word after it.
    const bool breve = w.value(0).size() <= 3;
    d.cognome = breve ? QString(w.value(0) + QLatin1Char(' ') + w.value(1)).trimmed() : w.value(0);
    d.nome = w.value(breve ? 2 : 1);
    r->soggetti << d;
  }
  return EsitoLettura::Letto;
}

QDate DataRicevutaTrasmissione(int tipo, const QString& file) {
  const QFileInfo fi(file);
  const QDir cartella = fi.dir();
  const QLatin1String codice(tipo == 2 ? "PRG" : "DRG");
  QString nome = fi.fileName();
  const qsizetype p = nome.indexOf(codice, 0, Qt::CaseInsensitive);
  QString trovato = fileNellaCartella(cartella, QStringLiteral("Ricevuta di Trasmissione.pdf"));
  // Tried only when the generic name is absent and the code occurs in the document's name:
  // "X1DRG7.pdf" looks for "RDT_X1_OK7.pdf". The replacement alters `nome`, which is not used
  // afterwards.
  if (trovato.isEmpty() && p >= 0) trovato = fileNellaCartella(cartella, QStringLiteral("RDT_") + nome.replace(p, 3, QStringLiteral("_OK")));
  if (trovato.isEmpty()) return {};
  const QString t = pdf::testoFile(trovato, pdf::FormaTesto::Posizioni).toUpper();
  const QLatin1String marcatore(tipo == 2 ? "RICEVUTA DEL:" : "DATA RICEVUTA:");
  const qsizetype m = t.indexOf(marcatore);
  // Ten characters, the width of a full date, are taken after the marker and one blank; a receipt
  // without the marker gives a null date.
  return m < 0 ? QDate() : shared::LeggiData(dopo(t, m, marcatore.size() + 1, 10));
}

void ProponiAllegati(int tipo, const QString& file, Ricevuta* r) {
  const QFileInfo fi(file);
  // Subfolders are listed along with files, sorted by name, and the document itself is among them.
  r->allegati = fi.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  r->spuntati.clear();
  QStringList chiavi;
  switch (tipo) {
    case 3: r->spuntati = r->allegati; return;
    case 5: chiavi = {QStringLiteral("COMUNICAZIONE"), fi.fileName().toUpper().remove(QLatin1String(".PDF"))}; break;
    case 2: chiavi = {QStringLiteral("RICEVUTA"), prefissoNome(file, QLatin1String("PRG"))}; break;
    default: chiavi = {QStringLiteral("RICEVUTA"), prefissoNome(file, QLatin1String("DRG"))}; break;
  }
  for (const QString& a : std::as_const(r->allegati))
    for (const QString& c : std::as_const(chiavi))
      if (!c.isEmpty() && a.toUpper().contains(c) && !r->spuntati.contains(a)) r->spuntati << a;
}

EsitoLettura LeggiRicevuta(int tipo, const QString& file, const CercaProvincia& provincia, Ricevuta* r, QString* messaggio) {
  // Floor-plan requests go to their own reader before any text is extracted here, and its result
  // is returned as it is.
  if (tipo == 3) return LeggiRichiestaPlanimetria(file, r, messaggio);
  // Only the certificate is extracted with its fonts, which its reader needs to find the
  // municipality and the sheet; the others work on positions.
  const QString testo = pdf::testoFile(file, tipo == 2 ? pdf::FormaTesto::Caratteri : pdf::FormaTesto::Posizioni);
  EsitoLettura e = EsitoLettura::NonValido;
  switch (tipo) {
    case 1: e = LeggiTestoRicevutaDocfa(testo, provincia, r, messaggio); break;
    case 2: e = LeggiTestoAttestatoPregeo(testo, provincia, r, messaggio); break;
    case 4: e = LeggiTestoRicevutaVoltura(testo, provincia, r, messaggio); break;
    // Any type other than 1 to 4 is read as a succession notice.
    default: e = LeggiTestoComunicazioneSuccessione(testo, r, messaggio); break;
  }
  if (e != EsitoLettura::Letto) return e;
  if (tipo == 1 || tipo == 2) {
    r->dataTrasmissione = DataRicevutaTrasmissione(tipo, file);
    // Set only when a transmission receipt supplied a valid date.
    r->dataTrasmissioneFissa = r->dataTrasmissione.isValid();
  }
  ProponiAllegati(tipo, file, r);
  return e;
}

QString TitoloImportazione(int tipo) {
  switch (tipo) {
    case 2: return QStringLiteral("Importazione dati da attestato di approvazione");
    case 3: return QStringLiteral("Importazione dati da richiesta di planimetria");
    case 5: return QStringLiteral("Importazione dati da comunicazione di avvenuto ricevimento");
    // Types 1 and 4 share this caption, as does any unlisted type.
    default: return QStringLiteral("Importazione dati da ricevuta di registrazione");
  }
}

}  // namespace cadastre
