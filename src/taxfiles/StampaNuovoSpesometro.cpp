/*
 * Turns the rows of the communication into lines of labelled cells and prints them as framed
 * blocks in a PDF. Small helpers format single fields, the block builders join them into a Blocco,
 * and Riepilogo lays each Blocco out on the report. ScriviRiepilogoNSP00 supplies the page header,
 * footer and body as callbacks, composes the document, writes it to a temporary file and publishes
 * it. The body prints the front page first and then the sections, picking rows by their TIPO. Font
 * size and bold belong to the shared report, so a method that changes them sets them back before
 * it ends.
 */
#include "taxfiles/StampaNuovoSpesometro.h"

#include "shared/dati/Numeri.h"
#include "shared/documenti/CorniceStampa.h"

#include <QColor>
#include <QDate>

namespace taxfiles {

namespace {

// Body font size, from which the others are derived: a section title is set in kPunti + 3 = 11,
// and sezione then goes back to 8.
constexpr double kPunti = 8;

// One line of a block: its cells spread evenly over the width, or a bold centred title.
struct Riga {
  QStringList celle;
  // Selects bold and centring; a lone cell without it is printed plain and left aligned over the
  // whole width.
  bool titolo = false;
};
using Blocco = QVector<Riga>;

QString v(const RigaNSP00& r, const char* campo) { return r.value(QLatin1String(campo)).toString().trimmed(); }
QString importo(const RigaNSP00& r, const char* campo) {
  return shared::FormattaNumeroNonZero(2, r.value(QLatin1String(campo)).toDouble());
}
QString data(const RigaNSP00& r, const char* campo) {
  const QDate d = r.value(QLatin1String(campo)).toDate();
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
// Only the exact text "1" counts as set; an empty field or any other value gives NO.
QString si(const RigaNSP00& r, const char* campo) {
  return v(r, campo) == QLatin1String("1") ? QStringLiteral("SI") : QStringLiteral("NO");
}
// Here NOLEGGIO is read as a letter from A to E, while the aggregated blocks read the same field
// name as a "1" flag through si().
QString noleggio(const RigaNSP00& r) {
  static const char* const kTesti[] = {"Autovetture", "Caravan", "Altri veicoli", "Unità di diporto", "Aeromobili"};
  const QString n = v(r, "NOLEGGIO");
  // The length is tested first because at(0) must not be called on an empty string. Anything but a
  // single letter in the range gives empty text, which also keeps the index below within the five
  // entries.
  if (n.size() != 1 || n.at(0) < u'A' || n.at(0) > u'E') return {};
  // The letter's distance from A is the index: "C" gives 2, so the text is "Noleggio: Altri
  // veicoli".
  return QStringLiteral("Noleggio: ") + QString::fromUtf8(kTesti[n.at(0).unicode() - u'A']);
}

// Cells in lines of at most `perRiga`.
void aggiungi(Blocco* b, const QStringList& celle, int perRiga = 3) {
  // The last line takes what is left: seven cells by three give lines of 3, 3 and 1. Since righe()
  // divides the width by each line's own count, that last cell gets the full width. perRiga must
  // be above zero or the loop would not advance.
  for (int i = 0; i < celle.size(); i += perRiga) b->append({celle.mid(i, perRiga)});
}

// The prefix p goes before every field name; with the default the plain names are read.
QStringList persona(const RigaNSP00& r, const QString& p = {}) {
  auto c = [&](const char* campo) { return r.value(p + QLatin1String(campo)).toString().trimmed(); };
  const QDate nascita = r.value(p + QStringLiteral("DDINAS")).toDate();
  // An invalid birth date leaves its label with nothing after it, so the list always has five
  // cells and those appended later keep their places.
  return {QStringLiteral("Cognome/Denominazione: ") + c("COGNOME"), QStringLiteral("Nome: ") + c("NOME"),
          QStringLiteral("Data di nascita: ") + (nascita.isValid() ? nascita.toString(QStringLiteral("dd/MM/yyyy")) : QString()),
          QStringLiteral("Comune/Stato estero di nascita: ") + c("LDINAS"), QStringLiteral("Provincia: ") + c("PDINAS")};
}

QStringList estero(const RigaNSP00& r) {
  return {QStringLiteral("Cod.Stato estero: ") + v(r, "CODICEESTERO"),
          QStringLiteral("Indirizzo stato estero: ") + v(r, "INDIRIZZOESTERO")};
}

// data1 is the label of DATADOC alone; invoices pass "Data documento: " in place of the default.
QStringList documento(const RigaNSP00& r, const char* data1 = "Data emissione: ") {
  return {QString::fromUtf8(data1) + data(r, "DATADOC"), QStringLiteral("Data registrazione: ") + data(r, "DATAREG"),
          QStringLiteral("Num. Doc.: ") + v(r, "NUMDOC")};
}

QStringList importi(const RigaNSP00& r) {
  return {QStringLiteral("Importo: ") + importo(r, "IMPORTO"), QStringLiteral("Imposta: ") + importo(r, "IMPOSTA")};
}

// Gives eight lines: two for the five general cells, then for each side a title and two lines of
// amounts.
Blocco bloccoFA(const RigaNSP00& r) {
  Blocco b;
  aggiungi(&b, {QStringLiteral("C.F.: ") + v(r, "CODFIS"), QStringLiteral("P.I.: ") + v(r, "PIVA"),
                QStringLiteral("Num. ope. attive: ") + v(r, "NOPEATT"), QStringLiteral("Num. ope. passive: ") + v(r, "NOPEPASS"),
                QStringLiteral("Noleggio: ") + si(r, "NOLEGGIO")});
  // The side is also the prefix of the field names, so "ATTIVE-" with "TOTOPE" reads
  // ATTIVE-TOTOPE. Its first letter chooses the title.
  for (const char* lato : {"ATTIVE-", "PASSIVE-"}) {
    const QString l = QLatin1String(lato);
    auto i = [&](const char* campo) { return shared::FormattaNumeroNonZero(2, r.value(l + QLatin1String(campo)).toDouble()); };
    b.append({{lato[0] == 'A' ? QStringLiteral("Operazioni Attive") : QStringLiteral("Operazioni Passive")}, true});
    aggiungi(&b, {QStringLiteral("Totale operazioni: ") + i("TOTOPE"), QStringLiteral("Totale imposta: ") + i("TOTIMPOSTA"),
                  QStringLiteral("Operazioni con IVA non esposta:") + i("IVANONESPOSTA"),
                  QStringLiteral("Totale Note di credito: ") + i("TOTNOTEVAR"),
                  QStringLiteral("Imposte su Note di credito:") + i("TOTIMPOSTENOTVAR")});
  }
  return b;
}

Blocco bloccoBL(const RigaNSP00& r) {
  Blocco b;
  // Five personal cells, two foreign address cells and these four make eleven, laid out as 3, 3, 3
  // and 2.
  aggiungi(&b, persona(r) + estero(r) +
                   QStringList{QStringLiteral("Codice I.V.A.: ") + v(r, "CODICEIVA"),
                               QStringLiteral("Operazioni Black-list: ") + si(r, "BLACK-LIST"),
                               QStringLiteral("Operazioni: ") + si(r, "OPERAZIONINONRES"),
                               QStringLiteral("Acquisti di servizi: ") + si(r, "SERVIZINORES")});
  // Adds a plain subtitle line and, under it, one line with one or two amounts; la and lb replace
  // the labels where the amounts are not a total and its tax.
  auto coppia = [&](const char* titolo, const char* a, const char* b2, const char* la = "Importo complessivo: ",
                    const char* lb = "Totale imposta: ") {
    b.append({{QString::fromUtf8(titolo)}});
    QStringList c{QString::fromUtf8(la) + importo(r, a)};
    if (b2) c << QString::fromUtf8(lb) + importo(r, b2);
    aggiungi(&b, c);
  };
  b.append({{QStringLiteral("Operazioni Attive")}, true});
  coppia("Operazioni imponibili, non imponibili ed esenti", "ATTIVE-TOTOPE", "ATTIVE-TOTIMPOSTA");
  coppia("Operazioni non soggette ad I.V.A.", "ATTIVE-CESSIONE", "ATTIVE-PRESTAZIONE", "Cessione di beni: ",
         "Prestazioni di servizi: ");
  coppia("Note di variazione", "ATTIVE-TOTNOTEVAR", "ATTIVE-TOTIMPOSTENOTVAR");
  b.append({{QStringLiteral("Operazioni Passive")}, true});
  coppia("Operazioni imponibili, non imponibili ed esenti", "PASSIVE-TOTOPE", "PASSIVE-TOTIMPOSTA");
  // The null second field leaves a single amount, which then spans the full width.
  coppia("Operazioni non soggette ad I.V.A.", "PASSIVE-IVANONESPOSTA", nullptr);
  coppia("Note di variazione", "PASSIVE-TOTNOTEVAR", "PASSIVE-TOTIMPOSTENOTVAR");
  return b;
}

// The block of a row of a frame, by the frame's table and TIPO.
Blocco blocco(bool analitici, int tipo, const RigaNSP00& r) {
  Blocco b;
  // Built before the choice of block because several of the layouts below open with one or both of
  // them.
  const QString cf = QStringLiteral("C.F.: ") + v(r, "CODFIS"), pi = QStringLiteral("P.I.: ") + v(r, "PIVA");
  if (!analitici) {
    if (tipo == 1) return bloccoFA(r);
    if (tipo == 3) return bloccoBL(r);
    // TIPO 2 arrives here, as 1 and 3 have returned above; four cells per line keep the whole row
    // on one line.
    aggiungi(&b, {cf, QStringLiteral("Num. operazioni: ") + v(r, "NOPEATT"),
                  QStringLiteral("Totale operazioni: ") + importo(r, "ATTIVE-TOTOPE"), QStringLiteral("Noleggio: ") + si(r, "NOLEGGIO")},
             4);
    return b;
  }
  // Shared by the two kinds of invoice, TIPO 1 and 2.
  const QStringList flagDoc{QStringLiteral("Documento riepilogativo: ") + si(r, "RIEPILOGATIVO"),
                            QStringLiteral("I.V.A. non esposta in fattura: ") + si(r, "IVA")};
  switch (tipo) {
    case 1:
      // Eleven cells, so four lines. When noleggio() returns empty text its cell is still there,
      // and "Auto fattura" stays in the second column of the last line.
      aggiungi(&b, QStringList{cf, pi} + documento(r, "Data documento: ") + importi(r) + flagDoc +
                       QStringList{noleggio(r), QStringLiteral("Auto fattura: ") + si(r, "AUTOFATTURA")});
      break;
    case 2:
      // Ten cells, with no tax code: the lines are 3, 3, 3 and 1, so "Auto fattura" ends up alone
      // on the last one.
      aggiungi(&b, QStringList{pi} + documento(r, "Data documento: ") + importi(r) + flagDoc +
                       QStringList{QStringLiteral("Operazioni reverse change: ") + si(r, "REVERSE"),
                                   QStringLiteral("Auto fattura: ") + si(r, "AUTOFATTURA")});
      break;
    case 3: aggiungi(&b, QStringList{cf, pi} + documento(r) + importi(r)); break;
    case 4: aggiungi(&b, QStringList{pi} + documento(r) + importi(r)); break;
    case 5:
      // One date and one amount, with no registration date, number or tax; four per line makes the
      // block a single line.
      aggiungi(&b, {cf, QStringLiteral("Data operazione: ") + data(r, "DATADOC"),
                    QStringLiteral("Importo complessivo: ") + importo(r, "IMPORTO"), noleggio(r)},
               4);
      break;
    // Thirteen cells on five lines; the rental text comes before the amounts, so an empty one
    // leaves a gap between the document number and the amount.
    case 6: aggiungi(&b, persona(r) + estero(r) + documento(r) + QStringList{noleggio(r)} + importi(r)); break;
    case 7:
      aggiungi(&b, persona(r) + estero(r) + QStringList{QStringLiteral("Codice I.V.A.: ") + v(r, "CODICEIVA")} +
                       documento(r) + importi(r));
      break;
    // Reached by TIPO 8, the last one that the sections ask for.
    default: aggiungi(&b, persona(r) + estero(r) + documento(r) + importi(r)); break;
  }
  return b;
}

// titoliQuadri is indexed by TIPO less primo, so it must hold at least ultimo - primo + 1 titles.
struct Sezione {
  const char* titolo;
  bool analitici;
  int primo, ultimo;  // TIPO of its frames
  const char* const* titoliQuadri;
};
const char* const kTitoliAggregati[] = {"OPERAZIONI DOCUMENTATE DA FATTURA", "OPERAZIONI SENZA FATTURA",
                                        "OPERAZIONI/ACQUISTI DI SERVIZI DA/CON SOGGETTI NON RESIDENTI/BLACK-LIST"};
// In TIPO order, starting from 1. The third section begins at entry 6, so its TIPO 7 finds the San
// Marino title at index 0 and TIPO 8 the tourism one at index 1.
const char* const kTitoliAnalitici[] = {"FATTURE EMESSE", "FATTURE RICEVUTE", "NOTE DI VARIAZIONE EMESSE",
                                        "NOTE DI VARIAZIONE RICEVUTE", "OPERAZIONI SENZA FATTURA",
                                        "OPERAZIONI CON SOGGETTI NON RESIDENTI", "ACQUISTI DA OPERATORI DI SAN MARINO",
                                        "OPERAZIONI LEGATE AL TURISMO"};

// Keeps references to the report and the front page data, so both must outlive it; it is created
// inside the body callback and dies there.
class Riepilogo {
 public:
  Riepilogo(report::Report& p, const FrontespizioNSP00& f) : p_(p), f_(f) {}
  void frontespizio();
  void sezione(const Sezione& s, const QVector<RigaNSP00>& righe);

 private:
  // A framed block under the previous one; on a new page when it would not fit.
  void stampa(const Blocco& b);
  void righe(const Blocco& b, double sinistra, double larghezza);
  // Upper-cases the front page texts, which also makes the comparison of TIPOLOGIA with "O" and
  // "S" indifferent to case.
  QString a(const char* campo) const { return f_.valori.value(QLatin1String(campo)).toString().trimmed().toUpper(); }

  report::Report& p_;
  const FrontespizioNSP00& f_;
};

void Riepilogo::righe(const Blocco& b, double sx, double larghezza) {
  for (const Riga& r : b) {
    // The grid is rebuilt for each line because neighbouring lines can have different numbers of
    // cells.
    p_.cancellaColonne();
    if (r.titolo || r.celle.size() == 1) {
      p_.setGrassetto(r.titolo);
      p_.aggiungiColonna(sx, r.titolo ? report::Allineamento::Centro : report::Allineamento::Sinistra, larghezza);
    } else {
      // Equal shares: three cells over a width of 180 start at 0, 60 and 120 from sx. The lower
      // bound of 1 avoids dividing by zero for a line without cells.
      const double w = larghezza / std::max<qsizetype>(1, r.celle.size());
      for (int i = 0; i < r.celle.size(); ++i) p_.aggiungiColonna(sx + i * w, report::Allineamento::Sinistra, w);
    }
    p_.primaColonna();
    for (const QString& c : r.celle) p_.stampaColonna(c);
    // Clears the bold of a title so that it does not carry over to the next line.
    p_.setGrassetto(false);
    p_.nuovaRiga();
  }
}

void Riepilogo::stampa(const Blocco& b) {
  const double sx = p_.margineSinistro(), larghezza = p_.larghezzaStampabile(), spazio = p_.daMm(1.5);
  // Worked out before printing, counting one printed row per Riga plus 1.5 mm of padding above and
  // below.
  const double altezza = b.size() * p_.altezzaRiga() + 2 * spazio;
  // Also keeps 6 mm clear above the bottom margin. The test must come before cima is read, since a
  // new page moves the position where the frame starts.
  if (p_.cimaRiga() + altezza > p_.altezzaPagina() - p_.margineInferiore() - p_.daMm(6)) p_.nuovaPagina();
  const double cima = p_.cimaRiga();
  p_.setYPos(p_.yPos() + spazio);
  righe(b, sx + p_.daMm(1), larghezza - p_.daMm(2));
  // Taken from the position reached after the text, so the frame follows what was really printed
  // and not the estimate.
  const double fondo = p_.cimaRiga() + spazio;
  // The frame is drawn after the text, so a fill left set would cover the cells.
  p_.setRiempimento(std::nullopt);
  p_.rettangolo(sx, cima, sx + larghezza, fondo);
  // Half of this 3 mm reaches the bottom edge of the frame, the other half separates it from the
  // next block.
  p_.setYPos(p_.yPos() + 2 * spazio);
}

void Riepilogo::frontespizio() {
  const QString tipo = a("TIPOLOGIA");
  // Any TIPOLOGIA other than O or S, an empty one included, is printed as a cancellation.
  stampa({{{QStringLiteral("DATI GENERALI")}, true},
          {{QStringLiteral("Anno di riferimento: ") + a("ANNO"), QStringLiteral("Mese di riferimento: ") + a("MESE"),
            tipo == QLatin1String("O")   ? QStringLiteral("Tipo comunicazione: Ordinaria")
            : tipo == QLatin1String("S") ? QStringLiteral("Tipo comunicazione: Sostitutiva")
                                         : QStringLiteral("Tipo comunicazione: Annulamento")}},
          {{QStringLiteral("Protocollo comunicazione da sostituire/annulare: ") + a("PROTOCOLLO-COMUNICAZIONE"),
            QStringLiteral("Protocollo del documento da sostituire/annulare: ") + a("PROTOCOLLO-DOCUMENTO")}}});
  // The taxpayer and the declarant have the same eight fields under different prefixes. A NATURA
  // other than "F", even an empty one, is shown as a legal person.
  auto soggetto = [&](const QString& p) {
    auto c = [&](const char* campo) { return f_.valori.value(p + QLatin1String(campo)).toString().trimmed().toUpper(); };
    const QDate nascita = f_.valori.value(p + QStringLiteral("DDINAS")).toDate();
    return QStringList{QStringLiteral("Cognome/Denominazione: ") + c("COGNOME"), QStringLiteral("Nome: ") + c("NOME"),
                       QStringLiteral("Luogo di nascita: ") + c("LDINAS"), QStringLiteral("Provincia: ") + c("PDINAS"),
                       QStringLiteral("Data di nascita: ") + (nascita.isValid() ? nascita.toString(QStringLiteral("dd/MM/yyyy")) : QString()),
                       QStringLiteral("Sesso: ") + c("SESSO"),
                       c("NATURA") == QLatin1String("F") ? QStringLiteral("Natura: PERSONA FISICA")
                                                         : QStringLiteral("Natura: PERSONA GIURIDICA"),
                       QStringLiteral("Codice fiscale: ") + c("CODFIS")};
  };
  Blocco b{{{QStringLiteral("DATI DEL SOGGETTO A CUI SI RIFERISCE LA COMUNICAZIONE")}, true}};
  aggiungi(&b, soggetto(QStringLiteral("CONTRIBUENTE-")) +
                   QStringList{QStringLiteral("Partita I.V.A.: ") + a("CONTRIBUENTE-PIVA"),
                               QStringLiteral("Email: ") + a("CONTRIBUENTE-EMAIL"),
                               QStringLiteral("Telefono: ") + a("CONTRIBUENTE-TELEFONO"),
                               QStringLiteral("Fax: ") + a("CONTRIBUENTE-FAX"),
                               QStringLiteral("Codice attività: ") + a("CONTRIBUENTE-CODATECO")});
  stampa(b);
  // The declarant's box and the intermediary's box depend on separate flags, so either can appear
  // without the other.
  if (f_.soggettoDiverso) {
    auto d = [&](const char* campo) {
      const QDate x = f_.valori.value(QLatin1String(campo)).toDate();
      return x.isValid() ? x.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    Blocco c{{{QStringLiteral("DATI DEL SOGGETTO TENUTO ALLA DICHIARAZIONE")}, true}};
    aggiungi(&c, soggetto(QStringLiteral("COMUNICAZIONE-")) +
                     QStringList{QStringLiteral("Codice carica: ") + a("COMUNICAZIONE-CARICA"),
                                 QStringLiteral("Data inizio procedura: ") + d("COMUNICAZIONE-DATAINIPROC"),
                                 QStringLiteral("Data fine procedura: ") + d("COMUNICAZIONE-DATAFINEPROC")});
    stampa(c);
  }
  if (f_.intermediario) {
    const QDate impegno = f_.valori.value(QStringLiteral("INTERMEDIARIO-DATAIMPEGNO")).toDate();
    Blocco c{{{QStringLiteral("DATI DEL SOGGETTO INTERMEDIARIO")}, true}};
    aggiungi(&c, {QStringLiteral("Data dell'impegno: ") + (impegno.isValid() ? impegno.toString(QStringLiteral("dd/MM/yyyy")) : QString()),
                  QStringLiteral("Codice fiscale: ") + a("INTERMEDIARIO-CODFIS"),
                  QStringLiteral("Num. iscrizione Albo dei C.A.F.: ") + a("INTERMEDIARIO-ALBOCAF")});
    stampa(c);
  }
}

// Each frame with rows on a new page, headed by the section's and the frame's titles.
void Riepilogo::sezione(const Sezione& s, const QVector<RigaNSP00>& righe) {
  // Goes through all the rows once per TIPO, so the frames come out in order however the rows are
  // mixed, and rows of one TIPO keep their relative order.
  for (int tipo = s.primo; tipo <= s.ultimo; ++tipo) {
    bool primo = true;
    for (const RigaNSP00& r : righe) {
      // The comparison is on text, so a TIPO stored as "01" would not match "1".
      if (r.value(QStringLiteral("TIPO")).toString() != QString::number(tipo)) continue;
      if (primo) {
        // The page is opened only at the first matching row; a frame without rows therefore leaves
        // no empty page.
        p_.nuovaPagina();
        // Must follow nuovaPagina(), because the page callback sets the font back to kPunti.
        p_.setDimensioneFont(kPunti + 3);
        p_.setGrassetto(true);
        p_.stampaSinistra(QLatin1String(s.titolo), p_.margineSinistro());
        p_.setGrassetto(false);
        p_.nuovaRiga();
        p_.setDimensioneFont(kPunti);
        // The titles are printed once per frame; when stampa() moves to another page, that page
        // has just the general header.
        stampa({{{QString::fromUtf8(s.titoliQuadri[tipo - s.primo])}, true}});
        primo = false;
      }
      stampa(blocco(s.analitici, tipo, r));
    }
  }
}

}  // namespace

QString ScriviRiepilogoNSP00(const QString& studio, const FrontespizioNSP00& f, const QVector<RigaNSP00>& aggregati,
                             const QVector<RigaNSP00>& analitici, QString* errore) {
  report::Report rep;
  rep.setTitolo(QStringLiteral("RIEPILOGO SPESOMETRO"));
  rep.NuovaPagina = [&](report::Report& p) {
    p.inizio();
    p.setFont(QStringLiteral("Arial"), kPunti);
    shared::TitoloPaginaStampa(p, QStringLiteral("RIEPILOGO SPESOMETRO"), studio, kPunti - 2, kPunti);
    p.nuovaRiga();
  };
  rep.PiePagina = [&](report::Report& p) { shared::PiePaginaStampa(p, QString(), kPunti - 2, kPunti); };
  rep.Stampa = [&](report::Report& p) {
    Riepilogo r(p, f);
    r.frontespizio();
    // The second and third sections read the same analytic rows and differ in the range of TIPO
    // they accept.
    const Sezione sezioni[] = {{"DATI AGGREGATI", false, 1, 3, kTitoliAggregati},
                               {"DATI ANALITICI", true, 1, 6, kTitoliAnalitici},
                               {"ALTRI QUADRI", true, 7, 8, kTitoliAnalitici + 6}};
    if (f.datiAggregati) r.sezione(sezioni[0], aggregati);
    if (f.datiAnalitici) r.sezione(sezioni[1], analitici);
    // The frames of TIPO 7 and 8 go with either format, so they are printed from analitici even if
    // only the aggregated data is chosen.
    if (f.datiAggregati || f.datiAnalitici) r.sezione(sezioni[2], analitici);
  };
  report::Documento documento;
  // The callbacks capture locals and parameters by reference, so composing has to finish before
  // this function returns.
  if (!shared::ComponiStampa(rep, &documento, errore)) return {};
  const QString temporaneo = shared::ScriviStampaTemporanea(documento, errore);
  // Publishing happens only once the temporary file exists; on a failed write the empty path is
  // returned, with errore handed to the helper that failed.
  return temporaneo.isEmpty() ? QString() : shared::PubblicaStampa(temporaneo, QStringLiteral("Nuovo spesometro"), errore);
}

}  // namespace taxfiles
