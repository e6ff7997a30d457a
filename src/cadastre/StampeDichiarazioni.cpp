/*
 * Reads one record of the repertory and turns it into one of five PDF prints. ScriviDichiarazione
 * leads the work: LeggiDatiDichiarazione gathers the record, its parties, the professional and the
 * letterhead into a DatiDichiarazione, ComponiDichiarazione draws it through a Disegno, and the
 * result is saved under the name found in VociStampa. For the declaration and the delegation the
 * first printing date is stored and the data read again before drawing. The type number of the
 * record, 1 to 5, decides which prints are offered and much of their wording.
 */
#include "cadastre/StampeDichiarazioni.h"

#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "shared/dati/Date.h"
#include "shared/dati/DescrizioneDichiarante.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/documenti/DocumentiTesto.h"

#include <QDir>
#include <QFile>

namespace cadastre {

namespace {

using report::Allineamento;
const QString kArial = QStringLiteral("Arial");

QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// The long form has no leading zero and a lower-case month: day 5 prints as "5", and an invalid
// date gives an empty string, which leaves the place on the page blank.
QString dataEstesa(const QDate& d) {
  return d.isValid() ? QString::number(d.day()) + QLatin1Char(' ') + shared::NomeMese(d.month()).toLower() + QLatin1Char(' ') +
                           QString::number(d.year())
                     : QString();
}

// One row of a table by key: the columns asked, by their dictionary names.
QVariantMap riga(db::Session& dati, const QString& tabella, const char* chiave, const QVariant& valore, const QStringList& campi) {
  QStringList sql;
  // Dictionary names such as COGNOME-RAGSOC hold a hyphen that plain SQL would read as a minus,
  // hence the conversion. The result map is still keyed by the dictionary name, which is what the
  // callers look up.
  for (const QString& c : campi) sql << db::nomeSql(c);
  db::Query q(&dati);
  // Only the value is bound; table and key column become part of the statement text, so they must
  // be fixed names, as they are in the calls below.
  q.setSql(QStringLiteral("SELECT ") + sql.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabella + QStringLiteral(" WHERE ") +
           QLatin1String(chiave) + QStringLiteral(" = ?"));
  q.addBind(valore);
  QVariantMap r;
  // An empty map stands both for a row that is not there and for a query that did not open.
  if (q.open() && !q.eof())
    for (int i = 0; i < campi.size(); ++i) r.insert(campi.at(i), q.value(i));
  return r;
}

// The number as the prints show it: "DOCFA-00012-2024".
QString numeroStampato(const DatiDichiarazione& d) {
  return TipoDi(d.tipo).prefisso + NumeroRepertorio(d.progressivo, d.dataTrasmissione).replace(QLatin1Char('/'), QLatin1Char('-'));
}

// The match on "MASCHILE" is exact; every other value, an empty one included, takes the feminine
// form.
QString parolaSoggetto(const QString& sesso, bool delegante) {
  const bool m = sesso == QLatin1String("MASCHILE");
  if (delegante) return m ? QStringLiteral("Il delegante") : QStringLiteral("La delegante");
  return m ? QStringLiteral("Il sottoscritto") : QStringLiteral("La sottoscritta");
}

// Compares the whole role without regard to case. The names are decoded as UTF-8 because one of
// them, "Autorità giudiziaria", has an accented letter.
bool qualitaTra(const QString& qualita, std::initializer_list<const char*> ruoli) {
  for (const char* r : ruoli)
    if (qualita.compare(QString::fromUtf8(r), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// "- DESCRIPTION in qualità di role" of a party, the role lower-cased.
QString conQualita(const ParteStampa& p) {
  return p.qualita.isEmpty() ? p.descrizione : p.descrizione + QStringLiteral(" in qualità di ") + p.qualita.toLower();
}

// The drawing of the five prints, on a report whose units are millimetres.
class Disegno {
 public:
  explicit Disegno(const DatiDichiarazione& d) : d_(d) {}

  // Sets size, bold and italic together, so nothing of the previous style carries over:
  // carattere(12) after a bold title is also the way back to plain text.
  void carattere(double punti, bool grassetto = false, bool corsivo = false) {
    r.setFont(kArial, punti);
    r.setGrassetto(grassetto);
    r.setCorsivo(corsivo);
  }
  // A paragraph across the printable width, a new page before a line when fewer than 2 are left.
  void paragrafo(const QString& testo, Allineamento a = Allineamento::Giustificato, double rientro = 0) {
    // An empty text leaves the position where it is, which lets callers pass optional values
    // without a test of their own.
    if (testo.isEmpty()) return;
    // Each line break starts a new memo, and an empty piece becomes a blank line: "TITLE\n\ntext"
    // prints the title, one blank line and the text.
    for (const QString& p : testo.split(QLatin1Char('\n'))) {
      report::Memo m;
      m.setTesto(p);
      m.inizio = r.margineSinistro() + rientro;
      m.fine = r.margineSinistro() + r.larghezzaStampabile();
      m.allineamento = a;
      if (p.isEmpty()) r.nuovaRiga();
      // The memo is printed one line per turn and keeps what is left, so the room on the page is
      // checked before every line and a long paragraph can go on over the page.
      while (!m.vuoto()) {
        if (r.righeRimaste() < 2) r.nuovaPagina();
        r.stampaMemo(m, 1);
      }
    }
  }
  void centrato(const QString& testo) { paragrafo(testo, Allineamento::Centro); }
  // The pen stays as set here after the call. That is why the methods that draw thinner lines
  // afterwards first set a default Penna.
  void lineaOrizzontale(double y, double spessore = 0.1, const QColor& colore = Qt::black) {
    r.setPenna(report::Penna{colore, spessore, Qt::SolidLine});
    r.linea(r.margineSinistro(), y, r.margineSinistro() + r.larghezzaStampabile(), y);
  }
  // Three centred thirds: captions, two blank lines, then the lines to sign on.
  void firme(const QString& a, const QString& b, const QString& c, bool primaLinea) {
    // With a printable width of 150 the thirds are 50 wide: captions centred at 25, 75 and 125,
    // signing lines from 5 to 45 and from 105 to 145. The middle third has a caption but no line.
    const double terzo = r.larghezzaStampabile() / 3;
    const double x = r.margineSinistro();
    const QString t[] = {a, b, c};
    for (int i = 0; i < 3; ++i) r.stampaCentro(t[i], x + terzo * i + terzo / 2);
    r.nuovaRiga(3);
    r.setPenna(report::Penna{});
    // The left line is optional because the delegation is signed only on the right.
    if (primaLinea) r.linea(x + 5, r.yPos(), x + terzo - 5, r.yPos());
    r.linea(x + 2 * terzo + 5, r.yPos(), x + 3 * terzo - 5, r.yPos());
    r.nuovaRiga();
  }
  // The callers choose the day: the declaration and the delegation pass the date of first
  // printing, the other two the date of transmission.
  void luogoEData(const QDate& giorno) {
    r.stampaSinistra(d_.sedeProfessionista + QStringLiteral(", ") + data(giorno), r.margineSinistro());
    r.nuovaRiga();
  }
  // The subject is the opening of the sentence and has to agree with " dichiara di aver ricevuto",
  // as "Il sottoscritto" does. Font and italics are set here and not put back.
  void consenso(const QString& soggetto) {
    carattere(10, false, true);
    paragrafo(QStringLiteral("DICHIARAZIONE DI CONSENSO AL TRATTAMENTO DEI DATI SENSIBILI\n\n") + soggetto +
              QStringLiteral(" dichiara di aver ricevuto le informazioni di cui agli artt. 13 e 14 del Regolamento UE 679/2016 "
                             "in particolare riguardo ai diritti riconosciuti dal Regolamento UE 679/2016 agli artt. 15, 16, 17, 18, 19, "
                             "20, 21 e 22, ed acconsente al trattamento dei propri dati con le modalità e per le finalità indicate nella "
                             "informativa stessa, comunque strettamente connesse e strumentali all'incarico professionale conferito."));
    r.nuovaRiga(2);
    const double terzo = r.larghezzaStampabile() / 3;
    r.setPenna(report::Penna{});
    r.linea(r.margineSinistro() + 5, r.yPos(), r.margineSinistro() + terzo - 5, r.yPos());
    // The caption stands to the right of the line, at the start of the second third, unlike the
    // captions above the lines in firme.
    r.stampaSinistra(QStringLiteral("(Firma)"), r.margineSinistro() + terzo);
    r.nuovaRiga();
  }
  // "Rep. Num.: DOCFA-00012-2024" and "Pagina n di N" under a rule, 3 points smaller.
  void piePagina() {
    // The footer is drawn in its own font, so the current one is saved here and restored at the
    // end.
    const report::Carattere prima = r.carattere();
    carattere(7);
    // The text sits 6 mm below the lower edge of the printable area and the rule 2 mm below it, so
    // the footer takes no room from the body.
    const double y = r.altezzaPagina() - r.margineInferiore() + 6;
    lineaOrizzontale(y - 4);
    r.stampaAllineato(QStringLiteral("Rep. Num.: ") + numeroStampato(d_), r.margineSinistro(), y, Allineamento::Sinistra);
    r.stampaAllineato(shared::PaginaDiTotale(), r.margineSinistro() + r.larghezzaStampabile(), y, Allineamento::Destra);
    r.setCarattere(prima);
  }

  void copertina();
  void dichiarazione();
  void dichiarazioneCorpo();
  void incarico();
  void impegno();
  void delega();

  // Public because ComponiDichiarazione sets the page format and the callbacks on it directly.
  report::Report r;

 private:
  void partiCopertina();
  void righeCopertina();
  // A reference, not a copy: the data must outlive the drawing.
  const DatiDichiarazione& d_;
};

// The cover is built on fixed heights in millimetres: letterhead from the top, a rule at 80, the
// property and titles from 90, a second rule at 160, the parties from 170. Larger fonts or more
// lines in one block have to fit before the next height.
void Disegno::copertina() {
  for (int i = 0; i < d_.intestazione.size(); ++i) {
    // Empty letterhead lines are skipped without leaving a gap. The bold 11 point style belongs to
    // the first position, so when that one is empty the second line still prints in plain 9.
    if (d_.intestazione.at(i).isEmpty()) continue;
    carattere(i == 0 ? 11 : 9, i == 0);
    r.stampaSinistra(d_.intestazione.at(i), r.margineSinistro());
    r.nuovaRiga();
  }
  if (!d_.logo.isNull()) {
    // Fits the logo in a 40 by 40 mm square with its proportions kept: 800 by 400 pixels become 40
    // by 20. It is then placed against the right margin.
    const QSizeF s = QSizeF(d_.logo.size()).scaled(40, 40, Qt::KeepAspectRatio);
    const double destra = r.margineSinistro() + r.larghezzaStampabile();
    r.immagine(destra - s.width(), r.margineSuperiore(), destra, r.margineSuperiore() + s.height(), d_.logo);
  }
  lineaOrizzontale(80, 1.2, Qt::gray);
  carattere(12);
  r.setYPos(90);
  // Type 5 is a succession and has no single property to show, so the place block is left out.
  if (d_.tipo != 5) {
    centrato(QStringLiteral("Immobile sito in"));
    carattere(12, true);
    centrato(QStringLiteral("Comune di ") + d_.comune + QStringLiteral(" (") + d_.provincia + QLatin1Char(')'));
    carattere(12);
    centrato(d_.indirizzo);
  }
  carattere(23.5, true);
  r.nuovaRiga();
  // Type 1 puts its act after a fixed phrase, type 5 has a fixed title, and the others print the
  // act as it stands.
  centrato(d_.tipo == 1 ? QStringLiteral("DICHIARAZIONE DI ") + d_.tipoAtto
                        : d_.tipo == 5 ? QStringLiteral("DICHIARAZIONE DI SUCCESSIONE") : d_.tipoAtto);
  carattere(19.5, true);
  const QString successione = QStringLiteral("DICHIARAZIONE DI SUCCESSIONE DI");
  // For type 5 the title above already says what the print is. The phrase is 31 characters long,
  // so mid(32) drops it together with the space after it and leaves the rest of the text. The cut
  // counts from the start of causale.
  if (!d_.causale.isEmpty()) centrato(d_.tipo == 5 && d_.causale.contains(successione) ? d_.causale.mid(32) : d_.causale);
  carattere(15.5, true);
  // Approval is stated only with its date or protocol: a record not yet approved says nothing.
  if (d_.tipo != 3 && (d_.dataApprovazione.isValid() || !d_.protocollo.isEmpty()))
    centrato(QStringLiteral("Approvato ") + (d_.dataApprovazione.isValid() ? QStringLiteral("in data ") + data(d_.dataApprovazione) : QString()) +
             (d_.protocollo.isEmpty() ? QString() : QStringLiteral(" con prot. ") + d_.protocollo));
  carattere(11, false, true);
  centrato(QStringLiteral("Numero di repertorio telematico ") + numeroStampato(d_));
  if (!d_.archivio.isEmpty()) centrato(QStringLiteral("Pratica n. ") + d_.archivio);
  lineaOrizzontale(160, 0.6, Qt::gray);
  // Set explicitly, so the parties start at the same height however many title lines were printed
  // above.
  r.setYPos(170);
  partiCopertina();
  righeCopertina();
}

// The role of each party is added only for type 5; elsewhere the description stands alone.
void Disegno::partiCopertina() {
  carattere(10, true);
  paragrafo(d_.tipo == 3 ? QStringLiteral("Richiedente/intestatari:") : QStringLiteral("Ditta:"), Allineamento::Sinistra);
  carattere(10);
  for (const ParteStampa& p : d_.parti)
    paragrafo(QStringLiteral("- ") + (d_.tipo == 5 ? conQualita(p) : p.descrizione));
  if (!d_.documenti.isEmpty()) {
    carattere(10, true);
    paragrafo(QStringLiteral("Documenti:"), Allineamento::Sinistra);
    carattere(10);
    paragrafo(d_.documenti);
  }
}

// Prints the cadastral rows grouped by operation, one paragraph per group, such as "[Variazione]
// Fgl. 12, num. 345, sub. 3; Fgl. 12, num. 346". The notes follow for every type, while the
// cadastral part is skipped for type 5.
void Disegno::righeCopertina() {
  if (d_.tipo != 5) {
    carattere(10, true);
    paragrafo(QStringLiteral("Dati catastali:"), Allineamento::Sinistra);
    carattere(10);
    QVector<std::pair<QString, QString>> gruppi;  // operation, label
    // The list fixes both the labels and the order in which the groups appear; for types 1 and 2 a
    // row whose operation is not listed does not print.
    if (d_.tipo == 1) gruppi = {{"C", "[Costituzione] "}, {"S", "[Soppressione] "}, {"V", "[Variazione] "}};
    else if (d_.tipo == 2) gruppi = {{"O", "[Originale] "}, {"S", "[Soppressione] "}, {"V", "[Variazione] "}, {"C", "[Costituzione] "}};
    else gruppi = {{QString(), QStringLiteral("- ")}};
    for (const auto& [op, etichetta] : gruppi) {
      QStringList voci;
      for (const RigaCatastale& u : d_.righe) {
        // Types other than 1 and 2 have a single group without an operation, so the filter must
        // not apply to them.
        if ((d_.tipo == 1 || d_.tipo == 2) && u.op != op) continue;
        if (u.foglio.isEmpty() && u.mappale.isEmpty() && u.sub.isEmpty()) continue;
        QStringList parti;
        if (!u.foglio.isEmpty()) parti << QStringLiteral("Fgl. ") + u.foglio;
        if (!u.mappale.isEmpty()) parti << QStringLiteral("num. ") + u.mappale;
        if (!u.sub.isEmpty()) parti << QStringLiteral("sub. ") + u.sub;
        voci << parti.join(QStringLiteral(", "));
      }
      // A group without usable rows prints nothing, not even its label.
      if (!voci.isEmpty()) paragrafo(etichetta + voci.join(QStringLiteral("; ")));
    }
  }
  if (!d_.note.isEmpty()) {
    carattere(10, true);
    paragrafo(QStringLiteral("Note:"), Allineamento::Sinistra);
    carattere(10);
    paragrafo(d_.note);
  }
}

// Serves types 1 and 2, the two for which VociStampa offers it. docfa switches the legal
// references, the land registry named and the grammatical gender of the sentences.
void Disegno::dichiarazione() {
  const bool docfa = d_.tipo == 1;
  carattere(16, true);
  centrato(QStringLiteral("D I C H I A R A Z I O N E"));
  carattere(8.5, false, true);
  centrato(docfa ? QStringLiteral("ai sensi dell'art. 7 del Provvedimento AdT del 22 marzo 2005, pubblicato nella G.U. 70 del 25 marzo 2005 e\n"
                                  "dell'art. 3 del Provvedimento AdT del 22 marzo 2005, pubblicato nella G.U. 77 del 4 aprile 2005")
                 : QStringLiteral("ai sensi dell'art. 4 del Provvedimento AdT del 22 dicembre 2006, pubblicato nella G.U. 1 del 2 gennaio 2007"));
  r.nuovaRiga(2);
  carattere(12, true);
  centrato(QStringLiteral("UFFICIO PROVINCIALE DI ") + d_.catasto);
  centrato(docfa ? QStringLiteral("CATASTO FABBRICATI") : QStringLiteral("CATASTO TERRENI"));
  r.nuovaRiga();
  if (!d_.parti.isEmpty()) {
    // A single party gets the form that agrees with its sex, several get the plural; the verb "ha"
    // or "hanno" further down follows the same count.
    centrato(d_.parti.size() == 1 ? parolaSoggetto(d_.parti.first().sesso, false) : QStringLiteral("I sottoscritti"));
    carattere(12);
    for (int i = 0; i < d_.parti.size(); ++i) {
      const ParteStampa& p = d_.parti.at(i);
      QString t = QStringLiteral("- ") + p.descrizione;
      // Some descriptions may already end in a comma; the test prevents a double one before the
      // role.
      if (!p.qualita.isEmpty()) t += (t.endsWith(QLatin1Char(',')) ? QString() : QStringLiteral(",")) + QStringLiteral(" in qualità di ") + p.qualita;
      r.nuovaRiga();
      paragrafo(t, Allineamento::Sinistra);
    }
    r.nuovaRiga();
    paragrafo((d_.parti.size() == 1 ? QStringLiteral("ha") : QStringLiteral("hanno")) +
              QStringLiteral(" presentato, tramite invio telematico a cura del professionista ") + d_.professionista);
  }
  carattere(12);
  const double x = r.margineSinistro();
  r.stampaSinistra(docfa ? QStringLiteral("per l'immobile sito in Comune di:") : QStringLiteral("per la particella sita in Comune di:"), x);
  r.setGrassetto(true);
  r.stampaSinistra(d_.comune + QStringLiteral(" (") + d_.provincia + QLatin1Char(')'), x + 72);
  r.setPenna(report::Penna{});
  // The underline starts 2 mm before the value and runs to the right margin. It needs the current
  // line's bottom, so it is drawn before moving to the next line.
  r.linea(x + 70, r.fondoRiga(), x + r.larghezzaStampabile(), r.fondoRiga());
  r.nuovaRiga();
  if (!d_.indirizzo.isEmpty()) {
    r.stampaSinistra(d_.indirizzo, x);
    r.linea(x, r.fondoRiga(), x + r.larghezzaStampabile(), r.fondoRiga());
    r.nuovaRiga();
  }
  r.setGrassetto(false);
  dichiarazioneCorpo();
}

// The cadastral identification, the act, the registration and the reminder, then the signatures.
void Disegno::dichiarazioneCorpo() {
  const bool docfa = d_.tipo == 1;
  // One filled field is enough for the sentence to print; parcel and sub are added only when
  // present.
  if (!d_.foglio.isEmpty() || !d_.particella.isEmpty() || !d_.sub.isEmpty()) {
    QString t = (docfa ? QStringLiteral("distinto al Catasto Fabbricati con il foglio ") : QStringLiteral("distinta al Catasto Terreni con il foglio ")) +
                d_.foglio;
    if (!d_.particella.isEmpty()) t += QStringLiteral(", n. ") + d_.particella;
    if (!d_.sub.isEmpty()) t += QStringLiteral(", sub. ") + d_.sub;
    paragrafo(t);
  }
  r.nuovaRiga();
  // The article here and the participle two lines below agree with the noun: "la DICHIARAZIONE ...
  // redatta" for type 1, "il ... redatto" for type 2.
  QString atto = docfa ? QStringLiteral("la DICHIARAZIONE DI ") + d_.tipoAtto : QStringLiteral("il ") + d_.tipoAtto;
  if (!d_.causale.isEmpty()) atto += QStringLiteral(" per \"") + d_.causale + QLatin1Char('"');
  atto += docfa ? QStringLiteral(" redatta con procedura DOCFA.") : QStringLiteral(" redatto con procedura PREGEO.");
  paragrafo(atto);
  r.nuovaRiga(2);
  // Captions end 2 mm left of this position and values begin on it. It lies 35 mm right of the
  // middle because the last caption is long.
  const double mezzo = r.margineSinistro() + r.larghezzaStampabile() / 2 + 35;
  const std::pair<QString, QString> registrazione[] = {{QStringLiteral("Registrata in data:"), dataEstesa(d_.dataApprovazione)},
                                                       {QStringLiteral("Con protocollo:"), d_.protocollo},
                                                       {QStringLiteral("Codice di Riscontro documentazione firmata:"), d_.riscontro}};
  // Captions print even when the value is still empty, as before approval, when date and protocol
  // are not known.
  for (const auto& [etichetta, valore] : registrazione) {
    r.setCorsivo(true);
    r.stampaDestra(etichetta, mezzo - 2);
    r.setCorsivo(false);
    r.stampaSinistra(valore, mezzo);
    r.nuovaRiga();
  }
  carattere(10, false, true);
  // Moves 20 mm down to set the reminder apart. The page check comes after the move and before the
  // rule, so the rule and the first line of the reminder land on the same page.
  r.setYPos(r.yPos() + 20);
  if (r.righeRimaste() < 2) r.nuovaPagina();
  lineaOrizzontale(r.yPos() - 7);
  paragrafo(QStringLiteral("Si rammenta che, ai sensi dell'") +
            (docfa ? QStringLiteral("art. 7 del Provvedimento Agenzia del Territorio del 22 marzo 2005, pubblicato nella G.U. 70 del 25 "
                                    "marzo 2005 e dell'art. 3 del Provvedimento Agenzia del Territorio del 22 marzo 2005, pubblicato nella "
                                    "G.U. 77 del 4 aprile 2005")
                   : QStringLiteral("art. 4 del Provvedimento Agenzia del Territorio del 22 dicembre 2006, pubblicato nella G.U. 1 del 2 "
                                    "gennaio 2007")) +
            QStringLiteral(", i documenti originali cartacei relativi al \"Modello Unico Informatico Catastale\", comprensivi degli "
                           "allegati, devono essere sottoscritti e conservati, per un periodo di cinque anni, dal professionista e da "
                           "almeno uno dei soggetti titolari dei diritti reali sui beni interessati."));
  lineaOrizzontale(r.cimaRiga());
  carattere(12);
  // Four lines are the three skipped below and the one with place and date.
  if (r.righeRimaste() < 4) r.nuovaPagina();
  r.nuovaRiga(3);
  luogoEData(d_.dataStampa.date());
  // Six lines keep the signature block whole: two blank, the captions, two blank and the signing
  // line.
  if (r.righeRimaste() < 6) r.nuovaPagina();
  r.nuovaRiga(2);
  firme(QStringLiteral("Il soggetto dichiarante"), {}, QStringLiteral("Il professionista"), true);
}

void Disegno::incarico() {
  carattere(16, true);
  centrato(QStringLiteral("INCARICO PROFESSIONALE"));
  carattere(9, false, true);
  centrato(QStringLiteral("ai sensi dell'art. 3, comma 2, lettera a) del Provvedimento Agenzia del Territorio prot. 47477 del 16 settembre 2010"));
  r.nuovaRiga(2);
  carattere(12);
  // The client: the only party, or the first in one of the requesters' roles.
  const ParteStampa* cliente = d_.parti.size() == 1 ? &d_.parti.first() : nullptr;
  for (const ParteStampa& p : d_.parti)
    if (!cliente && qualitaTra(p.qualita, {"Erede", "Autorità giudiziaria", "Promissario acquirente", "Rappresentante legale", "Intestatario"}))
      cliente = &p;
  const QString parola = cliente ? parolaSoggetto(cliente->sesso, false) : QString();
  // Without a client the heading and the description are left out, and the text goes on from "I N
  // C A R I C A".
  if (cliente) {
    carattere(12, true);
    centrato(parola);
    r.nuovaRiga();
    carattere(12);
    paragrafo(QStringLiteral("- ") + conQualita(*cliente), Allineamento::Sinistra);
  }
  r.nuovaRiga();
  carattere(12, true);
  centrato(QStringLiteral("I N C A R I C A"));
  r.nuovaRiga(2);
  carattere(12);
  paragrafo(QStringLiteral("Il professionista ") + d_.professionista);
  const QString luogo = d_.comune + QStringLiteral(" (") + d_.provincia + QLatin1Char(')');
  paragrafo(QStringLiteral("affinchè acquisisca per via telematica le planimetrie relative ") +
            (d_.righe.size() <= 1 ? QStringLiteral("all'immobile sito in Comune di ") + luogo + QStringLiteral(" così distinto al Catasto Fabbricati:")
                                  : QStringLiteral("agli immobili siti nel Comune di ") + luogo +
                                        QStringLiteral(" così distinti al Catasto Fabbricati:")));
  r.nuovaRiga();
  for (const RigaCatastale& u : d_.righe) {
    // A row with no sheet, number or sub would print a bare dash.
    if (u.foglio.isEmpty() && u.mappale.isEmpty() && u.sub.isEmpty()) continue;
    QStringList parti;
    if (!u.foglio.isEmpty()) parti << QStringLiteral("Foglio ") + u.foglio;
    if (!u.mappale.isEmpty()) parti << QStringLiteral("n. ") + u.mappale;
    if (!u.sub.isEmpty()) parti << QStringLiteral("sub. ") + u.sub;
    paragrafo(QStringLiteral("- ") + parti.join(QStringLiteral(", ")), Allineamento::Sinistra);
  }
  r.nuovaRiga();
  paragrafo(QStringLiteral("Ai sensi dell'art. 3, comma 3, del sopracitato Provvedimento Agenzia del Territorio, prot. 47477 del 16 settembre "
                           "2010, il presente incarico professionale verrà conservato, in originale, per un periodo di almeno 5 anni."));
  r.nuovaRiga();
  if (r.righeRimaste() < 4) r.nuovaPagina();
  luogoEData(d_.dataTrasmissione);
  firme(QStringLiteral("Il soggetto dichiarante"), {}, QStringLiteral("Il professionista"), true);
  r.nuovaRiga(4);
  // Uses the same word as the heading, so both agree with the client.
  consenso(parola);
}

// The party who delegates: the only one, or the first that signs or holds one of the roles.
const ParteStampa* delegante(const QVector<ParteStampa>& parti, const std::function<bool(const ParteStampa&)>& ruolo) {
  // A single party is returned without looking at its role or signature. Otherwise list order
  // decides: a party with a matching role that comes before the signer is the one taken.
  if (parti.size() == 1) return &parti.first();
  for (const ParteStampa& p : parti)
    if (p.firmatario || ruolo(p)) return &p;
  // Also the result for an empty list, so callers test the pointer. A pointer that is not null
  // refers to an element of parti and lasts only as long as the list is unchanged.
  return nullptr;
}

// DescriviProfessionista ends its text with ", " so that a sentence can go on after it. Where the
// sentence ends or continues without a pause, that ending is cut off here.
QString senzaChiusura(const QString& t) { return t.endsWith(QStringLiteral(", ")) ? t.chopped(2) : t; }

void Disegno::impegno() {
  carattere(16, true);
  centrato(QStringLiteral("IMPEGNO ALLA TRASMISSIONE TELEMATICA"));
  r.nuovaRiga(3);
  carattere(12);
  paragrafo(QStringLiteral("Il professionista ") + senzaChiusura(d_.professionista));
  carattere(12, true);
  centrato(QStringLiteral("SI IMPEGNA"));
  r.nuovaRiga(2);
  carattere(12);
  // Among several parties a signer or one of these three roles can delegate; the list is shorter
  // than the one used for the client in incarico.
  const ParteStampa* p = delegante(d_.parti, [](const ParteStampa& x) {
    return qualitaTra(x.qualita, {"Erede", "Autorità giudiziaria", "Rappresentante legale"});
  });
  QString t = QStringLiteral("a presentare in via telematica la ") + d_.causale;
  // Without parties the sentence closes right after the causale, with no mention of a delegation.
  if (!d_.parti.isEmpty()) t += QStringLiteral(" per delega di") + (p ? QLatin1Char(' ') + conQualita(*p) : QString());
  paragrafo(t + QLatin1Char('.'));
  r.nuovaRiga();
  luogoEData(d_.dataTrasmissione);
  firme(p ? parolaSoggetto(p->sesso, true) : QString(), {}, QStringLiteral("L'intermediario"), true);
  r.nuovaRiga(2);
  // The subject is fixed here and does not follow the sex of the delegating party.
  consenso(QStringLiteral("Il sottoscritto"));
}

void Disegno::delega() {
  carattere(16, true);
  centrato(QStringLiteral("DELEGA PER LA PRESENTAZIONE DI\nDOMANDA DI VOLTURA CATASTALE"));
  r.nuovaRiga(3);
  const ParteStampa* p =
      delegante(d_.parti, [](const ParteStampa& x) { return x.qualita.toUpper().contains(QLatin1String("PROPRIETARI")); });
  const QString parola = p ? parolaSoggetto(p->sesso, false) : QString();
  carattere(12, true);
  // With no delegating party the word is empty and nothing is printed, as paragrafo returns at
  // once.
  centrato(parola);
  r.nuovaRiga(2);
  carattere(12);
  if (p) paragrafo(conQualita(*p));
  carattere(12, true);
  centrato(QStringLiteral("DELEGA"));
  r.nuovaRiga(2);
  carattere(12);
  paragrafo(QStringLiteral("Il professionista ") + senzaChiusura(d_.professionista) +
            QStringLiteral(" a presentare in sua vece la domanda di voltura catastale."));
  r.nuovaRiga();
  luogoEData(d_.dataStampa.date());
  // Only the right third is used: its caption names the delegating party and the left signing line
  // is switched off.
  firme({}, {}, p ? parolaSoggetto(p->sesso, true) : QString(), false);
}

}  // namespace

// The cover is offered for every type and comes first; types 1 to 5 add one print of their own.
// ScriviDichiarazione takes the file name from this list, so a new print needs an entry here as
// well as a case in ComponiDichiarazione.
QVector<VoceStampa> VociStampa(int tipo) {
  QVector<VoceStampa> v{{StampaDichiarazione::Copertina, QStringLiteral("Stampa copertina"), QStringLiteral("Copertina"),
                         QStringLiteral("ActionSTAMPACOPERTINA"), QString()}};
  if (tipo == 1 || tipo == 2)
    v << VoceStampa{StampaDichiarazione::Dichiarazione, QStringLiteral("Stampa dichiarazione per committenza"),
                    QStringLiteral("Dichiarazione committenza"), QStringLiteral("ActionSTAMPADICHIARAZIONE"),
                    QStringLiteral("Dichiarazione per committenza")};
  if (tipo == 3)
    v << VoceStampa{StampaDichiarazione::Incarico, QStringLiteral("Stampa incarico professionale"),
                    QStringLiteral("Incarico professionale planimetrie"), QStringLiteral("ActionSTAMPAINCARICO"),
                    QStringLiteral("Incarico professionale")};
  if (tipo == 5)
    v << VoceStampa{StampaDichiarazione::Impegno, QStringLiteral("Stampa impegno a trasmettere"), QStringLiteral("Impegno a trasmettere"),
                    QStringLiteral("ActionSTAMPAIMPEGNO"), QStringLiteral("Impegno a trasmettere")};
  if (tipo == 4)
    v << VoceStampa{StampaDichiarazione::Delega, QStringLiteral("Stampa delega per presentazione"),
                    QStringLiteral("Delega presentazione voltura"), QStringLiteral("ActionSTAMPADELEGA"), QStringLiteral("Delega")};
  return v;
}

// Looks for the template without regard to case and returns the name as it is spelled on disk,
// which matters where file names are case sensitive. When none matches, the path is built from the
// name asked for, and that file need not exist.
QString ModelloEditabile(const QString& nome) {
  const QDir cartella(shared::SottocartellaModelli(QStringLiteral("Repertorio Telematico")));
  const QString file = nome + QStringLiteral(".ROVIV");
  for (const QString& n : cartella.entryList(QDir::Files))
    if (n.compare(file, Qt::CaseInsensitive) == 0) return cartella.filePath(n);
  return cartella.filePath(file);
}

bool SegnaPrimaStampa(db::Session& dati, qint64 id, StampaDichiarazione stampa, QString* errore) {
  // The other prints do not record a date, so for them this succeeds without touching the
  // database.
  if (stampa != StampaDichiarazione::Dichiarazione && stampa != StampaDichiarazione::Delega) return true;
  // The condition on NULL keeps the first date: a second call, or another user printing in
  // between, finds the column filled and changes nothing.
  return dati.execute(QStringLiteral("UPDATE REPERTORIO SET DATASTAMPARICEVUTA = ? WHERE IDUNICO = ? AND DATASTAMPARICEVUTA IS NULL"),
                      {QDateTime(shared::Oggi(), QTime::currentTime()), id}, errore);
}

// Builds the text piece by piece: name, then " iscritto all'ALBO X al n° 123", then ", con studio
// in AVEZZANO (AQ)". The number appears only with a register, the province and the address only
// with a town. The town also goes to sede, for the line with place and date.
QString DescriviProfessionista(db::Session& dati, qint64 utente, QString* sede) {
  const QVariantMap s = riga(dati, QStringLiteral("SOGGETTI"), "CODICE", utente,
                             {"TITOLOPROFESSIONALE", "COGNOME-RAGSOC", "NOME", "ALBO", "NUMEROALBO", "LSEDELEG", "PSEDELEG", "ISEDELEG"});
  const auto v = [&](const char* n) { return s.value(QLatin1String(n)).toString().trimmed(); };
  if (sede) *sede = v("LSEDELEG");
  // The name is trimmed before upper-casing, so a missing surname or first name leaves no stray
  // space.
  QString r = v("TITOLOPROFESSIONALE") + QLatin1Char(' ') + QString(v("COGNOME-RAGSOC") + QLatin1Char(' ') + v("NOME")).trimmed().toUpper() +
              QLatin1Char(',');
  if (!v("ALBO").isEmpty()) {
    r += QStringLiteral(" iscritto all'") + v("ALBO");
    if (!v("NUMEROALBO").isEmpty()) r += QStringLiteral(" al n° ") + v("NUMEROALBO");
  }
  if (!v("LSEDELEG").isEmpty()) {
    r += QStringLiteral(", con studio in ") + v("LSEDELEG");
    if (!v("PSEDELEG").isEmpty()) r += QStringLiteral(" (") + v("PSEDELEG") + QLatin1Char(')');
    if (!v("ISEDELEG").isEmpty()) r += QStringLiteral(", ") + v("ISEDELEG");
  }
  // Trimming removes the leading space left by an empty title; the closing ", " is then always
  // present, and senzaChiusura relies on it.
  return r.trimmed() + QStringLiteral(", ");
}

bool LeggiDatiDichiarazione(db::Session& dati, qint64 id, DatiDichiarazione* d, QString* errore) {
  const QVariantMap x = riga(dati, QStringLiteral("REPERTORIO"), "IDUNICO", id,
                             {"TIPO", "PROGRESSIVO", "DATATRASMISSIONE", "DATAAPPROVAZIONE", "DATASTAMPARICEVUTA", "COMUNE", "PROVINCIA",
                              "CATASTO", "INDIRIZZO", "FOGLIO", "PARTICELLA", "SUB", "TIPOATTO", "CAUSALE", "PROTAPPROVAZIONE",
                              "CODICERISCONTRO", "DOCUMENTI", "NOTE", "ARCHIVIOPRATICHE", "DATICATASTALI", "CURATADA"});
  // With no row to print from, the caller gets the reason and d is left as it was.
  if (x.isEmpty()) {
    if (errore) *errore = QStringLiteral("Il record del repertorio non esiste più");
    return false;
  }
  const auto v = [&](const char* n) { return x.value(QLatin1String(n)).toString().trimmed(); };
  *d = DatiDichiarazione{};
  // The object has just been reset because parties and letterhead lines are appended to their
  // lists, and ScriviDichiarazione reads into the same object twice.
  d->tipo = x.value(QStringLiteral("TIPO")).toInt();
  d->progressivo = x.value(QStringLiteral("PROGRESSIVO")).toLongLong();
  d->dataTrasmissione = x.value(QStringLiteral("DATATRASMISSIONE")).toDate();
  d->dataApprovazione = x.value(QStringLiteral("DATAAPPROVAZIONE")).toDate();
  d->dataStampa = x.value(QStringLiteral("DATASTAMPARICEVUTA")).toDateTime();
  d->comune = v("COMUNE"), d->provincia = v("PROVINCIA"), d->catasto = v("CATASTO"), d->indirizzo = v("INDIRIZZO");
  d->foglio = v("FOGLIO"), d->particella = v("PARTICELLA"), d->sub = v("SUB"), d->tipoAtto = v("TIPOATTO");
  d->causale = v("CAUSALE"), d->protocollo = v("PROTAPPROVAZIONE"), d->riscontro = v("CODICERISCONTRO");
  d->documenti = v("DOCUMENTI"), d->note = v("NOTE"), d->archivio = v("ARCHIVIOPRATICHE");
  // Needs d->tipo, so the type has to be set before this line.
  d->righe = LeggiDatiCatastali(d->tipo, x.value(QStringLiteral("DATICATASTALI")).toString());
  d->professionista = DescriviProfessionista(dati, x.value(QStringLiteral("CURATADA")).toLongLong(), &d->sedeProfessionista);
  db::Query q(&dati);
  // The order matters beyond the layout, since the client and the delegating party are the first
  // that match.
  q.setSql(QStringLiteral("SELECT IDSOGGETTO, QUALITA, FIRMATARIO FROM PARTI WHERE IDPRATICA = ? ORDER BY ORDINE, IDUNICO"));
  // The parties of a repertory record are kept under its negated id: record 42 reads the rows with
  // IDPRATICA = -42.
  q.addBind(-id);
  // Failing to read the parties fails the whole call, while a letterhead that cannot be read only
  // leaves the top of the cover empty.
  if (!q.open(errore)) return false;
  for (; !q.eof(); q.next()) {
    ParteStampa p;
    p.descrizione = shared::DescriviDichiarante(dati, q.value(0).toLongLong(), &p.sesso);
    p.qualita = q.value(1).toString().trimmed();
    p.firmatario = q.value(2).toBool();
    d->parti << p;
  }
  // The studio's letterhead: the first row of its table.
  db::Query studio(&dati);
  studio.setSql(QStringLiteral("SELECT INTESTA1, INTESTA2, INTESTA3, INTESTA4, INTESTA5, INTESTA6, FIGURA FROM INTESTAZIONE ORDER BY IDUNICO"));
  if (studio.open() && !studio.eof()) {
    // Blank lines are stored too, so that position 0 is still INTESTA1 when the cover picks its
    // bold line.
    for (int i = 0; i < 6; ++i) d->intestazione << studio.value(i).toString().trimmed();
    // Bytes that are missing or not an image give a null QImage, which the cover tests before
    // drawing.
    d->logo = QImage::fromData(studio.value(6).toByteArray());
  }
  return true;
}

// The callbacks capture g, d and stampa by reference, so they may run only during this call;
// ComponiStampa is given the report while all three are alive.
bool ComponiDichiarazione(StampaDichiarazione stampa, const DatiDichiarazione& d, report::Documento* documento, QString* errore) {
  Disegno g(d);
  // The literal positions in Disegno, such as the rules at 80 and 160, are millimetres and depend
  // on this unit.
  g.r.setUnita(report::Unita::Millimetri);
  g.r.setFormato(QPageSize::A4);
  g.r.setMargini(20, 15, 20, 20);
  g.r.setTitolo(QStringLiteral("Repertorio telematico"));
  // Every page begins at the top of the printable area with the plain 10 point font; each print
  // then sets its own.
  g.r.NuovaPagina = [&](report::Report& r) {
    r.inizio();
    g.carattere(10);
  };
  // The cover already states the repertory number in its text and has no footer.
  if (stampa != StampaDichiarazione::Copertina) g.r.PiePagina = [&](report::Report&) { g.piePagina(); };
  g.r.Stampa = [&](report::Report&) {
    switch (stampa) {
      case StampaDichiarazione::Copertina: g.copertina(); break;
      case StampaDichiarazione::Dichiarazione: g.dichiarazione(); break;
      case StampaDichiarazione::Incarico: g.incarico(); break;
      case StampaDichiarazione::Impegno: g.impegno(); break;
      case StampaDichiarazione::Delega: g.delega(); break;
    }
  };
  return shared::ComponiStampa(g.r, documento, errore);
}

// Returns the path of the PDF, or an empty string with the reason in errore. The print must be one
// that VociStampa lists for the record's type, since the file name comes from there.
QString ScriviDichiarazione(db::Session& dati, qint64 id, StampaDichiarazione stampa, const QString& cartella, QString* errore) {
  DatiDichiarazione d;
  if (!LeggiDatiDichiarazione(dati, id, &d, errore)) return {};
  // The declaration and the delegation keep the date of their first printing.
  if (!d.dataStampa.isValid() && (stampa == StampaDichiarazione::Dichiarazione || stampa == StampaDichiarazione::Delega)) {
    // Reading again after the update brings the stored date into d, so the page shows what the
    // record holds, and later prints show the same day.
    if (!SegnaPrimaStampa(dati, id, stampa, errore) || !LeggiDatiDichiarazione(dati, id, &d, errore)) return {};
  }
  report::Documento doc;
  if (!ComponiDichiarazione(stampa, d, &doc, errore)) return {};
  QString nome;
  for (const VoceStampa& v : VociStampa(d.tipo))
    if (v.stampa == stampa) nome = v.file;
  const QString file = QDir(cartella).filePath(nome + QStringLiteral(".PDF"));
  // The name does not depend on the record, so an earlier print in the same folder is replaced. A
  // file that cannot be removed is reported as in use and nothing is written.
  if (QFile::exists(file) && !QFile::remove(file)) {
    if (errore) *errore = QStringLiteral("Il file ") + file + QStringLiteral(" è in uso da un altro programma");
    return {};
  }
  if (!report::salvaPdf(doc, file, errore)) return {};
  return file;
}

}  // namespace cadastre
