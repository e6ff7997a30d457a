/*
 * Prints the operations as a landscape table in three parts, one per value of dettaglio, each with
 * its own columns. Elenco is shared by two callbacks: righe() prints the rows and asks for new
 * pages, and the page callback runs intestazione() to head them. They communicate through tipo_
 * and completa_, which righe() must set before it asks for a page. The entry point composes the
 * document, writes it to a temporary file and publishes it.
 */
#include "taxfiles/StampaSpesometro.h"

#include "shared/dati/Numeri.h"
#include "shared/documenti/CorniceStampa.h"

#include <QColor>

namespace taxfiles {

namespace {

constexpr double kPunti = 8;

// An unknown or empty code gives empty text, so the cell stays blank and the columns keep their
// places.
QString modalita(const QString& c) {
  if (c == QLatin1String("1")) return QStringLiteral("Importo frazionato");
  if (c == QLatin1String("2")) return QStringLiteral("Importo non frazionato");
  if (c == QLatin1String("3")) return QStringLiteral("Corrispettivi periodici");
  return {};
}
QString tipologia(const QString& c) {
  if (c == QLatin1String("1")) return QStringLiteral("Cessione e/o prestazione");
  if (c == QLatin1String("2")) return QStringLiteral("Acquisto e/o prestazione ricevuta");
  return {};
}
QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString importo(double v) { return shared::FormattaNumeroNonZero(2, v); }

// The widths of a kind's cells (mm, left or right aligned), the last filling the area.
struct Cella {
  double larghezza;  // below 0: the printable width less the others
  // Right alignment, used for numbers and amounts; the other cells are left aligned.
  bool destra;
};
// Each kind must have as many cells here as in titoli() and valori(), in the same order: 4, 6 and
// 7. Only one width per kind may be negative, since colonne() gives the whole remainder to each
// negative one.
QVector<Cella> celle(int tipo) {
  if (tipo == 1) return {{60, false}, {25, false}, {-1, false}, {25, true}};
  if (tipo == 2) return {{30, false}, {25, false}, {15, true}, {50, false}, {25, true}, {-1, false}};
  return {{-1, false}, {20, true}, {15, true}, {40, false}, {25, true}, {25, true}, {49, false}};
}
QStringList titoli(int tipo) {
  if (tipo == 1) return {QStringLiteral("Codice fiscale"), QStringLiteral("Data"), QStringLiteral("Modalità di pagamento"),
                         QStringLiteral("Importo")};
  if (tipo == 2)
    return {QStringLiteral("Partita IVA"), QStringLiteral("Data"), QStringLiteral("Numero"),
            QStringLiteral("Modalità di pagamento"), QStringLiteral("Importo"), QStringLiteral("Tipologia operazione")};
  return {QStringLiteral("Ragione sociale"), QStringLiteral("Data"), QStringLiteral("Numero"),
          QStringLiteral("Modalità di pagamento"), QStringLiteral("Importo"), QStringLiteral("Imposta"),
          QStringLiteral("Tipologia operazione")};
}
// Only kind 3 shows the tax; kind 1 identifies the customer by tax code, kind 2 by VAT number and
// kind 3 by name.
QStringList valori(const OperazioneART21& o, int tipo) {
  if (tipo == 1) return {o.codfis, data(o.data), modalita(o.modalitaPagamento), importo(o.importo)};
  if (tipo == 2)
    return {o.piva, data(o.data), o.numeroFattura, modalita(o.modalitaPagamento), importo(o.importo), tipologia(o.tipoPagamento)};
  return {o.ragioneSociale, data(o.data), o.numeroFattura, modalita(o.modalitaPagamento), importo(o.importo),
          importo(o.imposta), tipologia(o.tipoPagamento)};
}

class Elenco {
 public:
  Elenco(report::Report& p, const ContribuenteART21& c) : p_(p), c_(c) {}
  void intestazione();
  void righe(const QVector<OperazioneART21>& operazioni);

 private:
  void colonne(int tipo, unsigned bordi);
  void riquadro(const QString& titolo, const QList<QStringList>& righe, bool grigio);
  report::Report& p_;
  const ContribuenteART21& c_;
  // The kind whose column headings the next full header prints; it starts at 1 for the first page.
  int tipo_ = 1;
  bool completa_ = true;  // the next page gets the taxpayer's boxes and the headings
};

void Elenco::colonne(int tipo, unsigned bordi) {
  p_.cancellaColonne();
  const QVector<Cella> cc = celle(tipo);
  double fissa = 0;
  // The negative marker counts as zero, so fissa is the sum of the fixed widths alone: 60 + 25 +
  // 25 = 110 mm for kind 1.
  for (const Cella& c : cc) fissa += std::max(0.0, c.larghezza);
  double x = p_.margineSinistro();
  for (const Cella& c : cc) {
    // With 270 mm printable, kind 1's payment column would get 270 - 110 = 160 mm.
    const double w = c.larghezza < 0 ? p_.larghezzaStampabile() - p_.daMm(fissa) : p_.daMm(c.larghezza);
    p_.aggiungiColonna(x, c.destra ? report::Allineamento::Destra : report::Allineamento::Sinistra, w, -1, bordi);
    // Each column starts where the previous one ends, so the borders meet.
    x += w;
  }
  p_.primaColonna();
}

// A box across the page with its centred title and lines of label-value pairs.
void Elenco::riquadro(const QString& titolo, const QList<QStringList>& righe, bool grigio) {
  const double sx = p_.margineSinistro(), w = p_.larghezzaStampabile(), cima = p_.cimaRiga();
  // Computed in advance as one row for the title, one per line and 1 mm more; three lines make
  // four row heights plus 1 mm. The box is drawn first so that a grey fill lies behind the text.
  const double fondo = cima + (righe.size() + 1) * p_.altezzaRiga() + p_.daMm(1);
  if (grigio) {
    p_.setRiempimento(QColor(237, 237, 237));
    p_.rettangolo(sx, cima, sx + w, fondo);
    // Removes the grey so that it does not fill whatever is drawn next.
    p_.setRiempimento(std::nullopt);
  } else {
    p_.rettangolo(sx, cima, sx + w, fondo);
  }
  p_.setGrassetto(true);
  p_.stampaCentro(titolo, sx + w / 2);
  p_.nuovaRiga();
  for (const QStringList& r : righe) {
    // Entries alternate label and value, so four of them are two pairs, each with half the width;
    // a line with one pair has it all.
    const double passo = w / std::max<qsizetype>(1, r.size() / 2);
    // Stops before a label that has no value after it.
    for (int i = 0; i + 1 < r.size(); i += 2) {
      const double x = sx + p_.daMm(1) + (i / 2) * passo;
      p_.setGrassetto(true);
      p_.stampaSinistra(r.at(i), x);
      p_.setGrassetto(false);
      p_.setCorsivo(true);
      p_.stampaSinistra(r.at(i + 1), x + p_.larghezzaTesto(r.at(i)) + p_.daMm(1));
      p_.setCorsivo(false);
    }
    p_.nuovaRiga();
  }
  p_.setYPos(p_.yPos() + p_.daMm(3));
}

void Elenco::intestazione() {
  // A page that continues the same kind gets only a 5 mm gap under the title, without boxes or
  // headings.
  if (!completa_) {
    p_.setYPos(p_.yPos() + p_.daMm(5));
    return;
  }
  p_.setDimensioneFont(kPunti + 1);
  const QString sesso = c_.sesso;
  // Type "F" prints personal and birth data; any other value prints the company name and
  // registered office.
  const QList<QStringList> contribuente =
      c_.tipo == QLatin1String("F")
          ? QList<QStringList>{{QStringLiteral("NOME:"), c_.nome, QStringLiteral("COGNOME:"), c_.cognome},
                               {QStringLiteral("LUOGO DI NASCITA:"), c_.ldinas + QStringLiteral(" (") + c_.pdinas + QLatin1Char(')'),
                                QStringLiteral("DATA DI NASCITA:"), data(c_.ddinas), QStringLiteral("SESSO:"), sesso},
                               {QStringLiteral("CODICE FISCALE:"), c_.codfis, QStringLiteral("PARTITA IVA:"), c_.piva}}
          : QList<QStringList>{{QStringLiteral("RAGIONE SOCIALE:"), c_.ragsoc},
                               {QStringLiteral("SEDE LEGALE:"), c_.lsedeleg + QStringLiteral(" (") + c_.psedeleg + QLatin1Char(')')},
                               {QStringLiteral("CODICE FISCALE:"), c_.codfis, QStringLiteral("PARTITA IVA:"), c_.piva}};
  riquadro(QStringLiteral("DATI DEL CONTRIBUENTE"), contribuente, false);
  const bool i = c_.intermediario;
  // Without an intermediary or a code the text is empty; "1" names the taxpayer, and any other
  // code names the sender.
  const QString impegno = !i || c_.codiceImpegno.isEmpty()              ? QString()
                          : c_.codiceImpegno == QLatin1String("1") ? QStringLiteral("Comunicazione predisposta dal contribuente")
                                                                   : QStringLiteral("Comunicazione predisposta da chi effettua l'invio");
  // The box is printed even without an intermediary, but greyed and with blank values, so the
  // header keeps the same height.
  riquadro(QStringLiteral("DATI DELL'INTERMEDIARIO"),
           {{QStringLiteral("CODICE FISCALE:"), i ? c_.codfisIntermediario : QString(), QStringLiteral("NUMERO ISCRIZIONE C.A.F.:"),
             i ? c_.alboIntermediario : QString(), QStringLiteral("DATA IMPEGNO:"), i ? data(c_.dataImpegno) : QString()},
            {QStringLiteral("IMPEGNO A TRASMETTERE IN VIA TELEMATICA LA COMUNICAZIONE:"), impegno}},
           !i);
  p_.setDimensioneFont(kPunti);
  p_.setGrassetto(true);
  // Uses tipo_, not a parameter, because this runs from the page callback, where the kind being
  // printed is not passed.
  colonne(tipo_, report::TuttiIBordi);
  for (const QString& t : titoli(tipo_)) p_.stampaColonna(t);
  p_.setGrassetto(false);
  p_.nuovaRiga();
  p_.setYPos(p_.yPos() + p_.daMm(1.7));
}

// Kind by kind, each from a new page with its headings; a full page goes on with the title line only.
void Elenco::righe(const QVector<OperazioneART21>& operazioni) {
  for (int tipo = 1; tipo <= 3; ++tipo) {
    bool dopoInterruzione = false;
    for (const OperazioneART21& o : operazioni) {
      // An operation whose dettaglio is not "1", "2" or "3" is never printed.
      if (o.dettaglio != QString::number(tipo)) continue;
      // Set again for each row, since the header leaves its own columns with all borders. Rows
      // normally draw no top edge, as the row above supplies it; after a page break there are no
      // headings, so the top border is added for the rest of the kind.
      colonne(tipo, report::BordoSinistro | report::BordoDestro | report::BordoInferiore |
                        (dopoInterruzione ? report::BordoSuperiore : 0u));
      for (const QString& v : valori(o, tipo)) p_.stampaColonna(v);
      p_.nuovaRiga();
      if (p_.righeRimaste() < 2) {
        // Must precede nuovaPagina(), whose callback reads this flag to choose the short header.
        completa_ = false;
        dopoInterruzione = true;
        p_.nuovaPagina();
      }
    }
    // Moves on even if the kind had no rows, so each of the three kinds has at least one page with
    // its headings. Nothing follows kind 3, so no page is opened after it.
    if (tipo < 3) {
      tipo_ = tipo + 1;
      completa_ = true;
      p_.nuovaPagina();
    }
  }
}

}  // namespace

QString ScriviStampaSpesometro(const QString& studio, const ContribuenteART21& c,
                               const QVector<OperazioneART21>& operazioni, QString* errore) {
  report::Report rep;
  rep.setOrientamento(QPageLayout::Landscape);
  rep.setTitolo(QStringLiteral("ELENCO OPERAZIONI I.V.A."));
  // One object serves both callbacks because they share its state. That state is not reset at the
  // end: after righe() tipo_ is 3, so another run would need a new Elenco.
  Elenco elenco(rep, c);
  rep.NuovaPagina = [&](report::Report& p) {
    p.inizio();
    p.setFont(QStringLiteral("Arial"), kPunti);
    shared::TitoloPaginaStampa(p, QStringLiteral("ELENCO OPERAZIONI I.V.A."), studio, kPunti - 1, kPunti);
    elenco.intestazione();
  };
  rep.PiePagina = [&](report::Report& p) { shared::PiePaginaStampa(p, QString(), kPunti - 1, kPunti); };
  rep.Stampa = [&](report::Report&) { elenco.righe(operazioni); };
  report::Documento documento;
  // A failure in composing or writing ends with an empty path, and nothing is published.
  if (!shared::ComponiStampa(rep, &documento, errore)) return {};
  const QString temporaneo = shared::ScriviStampaTemporanea(documento, errore);
  return temporaneo.isEmpty() ? QString() : shared::PubblicaStampa(temporaneo, QStringLiteral("Spesometro"), errore);
}

}  // namespace taxfiles
