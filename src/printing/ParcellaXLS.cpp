/*
 * Fills a spreadsheet template with the data of one document and saves the result to the path
 * given. Compilatore walks the first sheet cell by cell: "#" words are replaced in place, a "$"
 * word starts a block that writes one record per row downwards, and "&LOGO" gives way to the
 * studio's picture. Blocks insert and delete rows during the walk, so the last row to visit and
 * the rows spanned by the current template row are members that the walk and the blocks share.
 * EseguiParcellaXLS loads the data, has the template filled, and opens the saved file when asked.
 */
#include "printing/ParcellaXLS.h"

#include "platform/db/Definizioni.h"
#include "platform/sheet/CartellaXlsx.h"
#include "printing/DatiDocumento.h"
#include "printing/ProgrammiEsterni.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Numeri.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <optional>

namespace printing {

namespace {

// What a word or a block gives a cell: a text, and the number when the value is an amount.
struct ValoreCella {
  QString testo;
  // Set only for amounts, so that the cell receives a real number and not its text.
  std::optional<double> numero;
};

// An amount whose text comes back empty gets no number either, so scrivi empties the cell instead
// of showing a zero. Rounding comes first, so that text and number agree.
ValoreCella numero(double v) {
  v = shared::Arrotonda(2, v);
  ValoreCella r{shared::NumeroInTestoNonZero(v), {}};
  if (!r.testo.isEmpty()) r.numero = v;
  return r;
}

// Matches any field with PASSWORD anywhere in its name, in any case; such a field is treated as if
// the table did not have it.
bool password(const QString& campo) { return campo.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive); }

// The class of a line: 0 for fees, 1 for taxable expenses, 2 for advances. Importo returns a
// double, hence the rounding.
int classe(const QVariantMap& riga) { return qRound(Importo(&riga, QStringLiteral("TEMPN1"))); }

// A null or invalid date gives an empty text.
QString data(const QVariant& v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

// The value of a field by the common rule; nullopt when the table has no such field.
// `soloTesti`: numbers give the empty text (the client's fields).
std::optional<ValoreCella> valoreComune(const TabellaDati& t, const QVariantMap* riga, const QString& campo, bool soloTesti = false) {
  if (password(campo) || !t.haCampo(campo)) return std::nullopt;
  const QVariant v = Valore(riga, campo);
  const db::FieldDef* f = t.campo(campo);
  // Without a definition the type is taken from the value itself.
  const QChar tipo = f ? f->type : db::codiceDaValore(v);
  if (tipo == QLatin1Char('D')) return ValoreCella{data(v), {}};
  if (db::isTextType(tipo) || tipo == QLatin1Char('M')) return ValoreCella{v.toString(), {}};
  // Dates and texts have been answered above, so with soloTesti the client's dates still print and
  // only the other types come out empty.
  if (soloTesti) return ValoreCella{};
  if (tipo == QLatin1Char('#') || tipo == QLatin1Char('$')) return numero(v.toDouble());
  if (tipo == QLatin1Char('I') || tipo == QLatin1Char('S') || tipo == QLatin1Char('+'))
    return ValoreCella{v.isNull() ? QString() : QString::number(v.toLongLong()), {}};
  // Any other type gives an empty value, not nullopt: the word is replaced by nothing instead of
  // being reported as unknown.
  return ValoreCella{};
}

// The field name of a word: what follows its first "." without punctuation.
QString nomeCampo(const QString& parola) {
  // "#FATTURE.IMPONIBILE-IVA," gives "IMPONIBILE-IVA": the comma goes, the hyphen belongs to the
  // name and stays. A word without "." has an empty name.
  const qsizetype punto = parola.indexOf(QLatin1Char('.'));
  QString n = punto < 0 ? QString() : parola.mid(punto + 1);
  for (const QChar c : QStringLiteral(",.()%\":;")) n.remove(c);
  return n.toUpper();
}

bool contiene(const QString& testo, const QString& cosa) { return testo.contains(cosa, Qt::CaseInsensitive); }

// Keeps references to the data and the workbook, so both must outlive it. The row counters below
// are valid only while esegui runs.
class Compilatore {
 public:
  Compilatore(const DatiDocumento& d, sheet::CartellaXlsx& c) : m_d(d), m_c(c) {}

  bool esegui(QString* errore) {
    const int colonne = m_c.ultimaColonna() + 1;  // one beyond the used area, as the fill has always gone
    m_limite = m_c.ultimaRiga() + 1;
    for (int r = 0; r <= m_limite; ++r) {
      // A block of 4 records on row 10 leaves 4 here, and the walk goes on at row 14, past the
      // rows just written.
      m_righeBlocco = 1;
      for (int col = 0; col <= colonne; ++col) {
        if (m_c.formula(r, col)) continue;  // "$A$1" in a formula is a reference, not a word
        const QVariant v = m_c.valore(r, col);
        if (v.typeId() != QMetaType::QString) continue;
        const QString testo = v.toString();
        if (testo.contains(QLatin1Char('#')) || testo.contains(QLatin1Char('$'))) {
          if (cellaMarcatori(r, col, testo)) {
            // Every row of the block went: the next template row took this one's place.
            m_righeBlocco = 1;
            // The loop's increment brings the column back to 0, so the row that moved up is read
            // from its first cell.
            col = -1;
          }
        } else if (testo.contains(QLatin1String("&LOGO"))) {
          if (!logo(r, col, errore)) return false;
        }
      }
      // The rows a block filled hold data, never words to read again.
      r += m_righeBlocco - 1;
    }
    return true;
  }

 private:
  // True when the cell's row was deleted (a list of advances that all went).
  bool cellaMarcatori(int r, int c, const QString& testo) {
    // Splitting keeps the empty pieces between double blanks, so joining the words again restores
    // the spacing.
    const QStringList parole = testo.split(QLatin1Char(' '));
    bool campi = false;
    // One "#" word is enough to make the whole cell a field cell, and no block starts from it.
    for (const QString& p : parole) campi = campi || p.contains(QLatin1Char('#'));
    if (campi) {
      // A cell of field words is rewritten; "$" words in it stay as written.
      QStringList uscita;
      std::optional<double> solo;
      for (const QString& p : parole) {
        if (!p.contains(QLatin1Char('#'))) {
          uscita << p;
          continue;
        }
        const std::optional<ValoreCella> v = parolaCampo(p);
        if (!v) continue;  // a word that names nothing is dropped
        uscita << v->testo;
        solo = v->numero;
      }
      // The cell becomes a number only when a single word fills it: an amount after a label such
      // as "Totale" is written as text. When its only word was dropped, the joined text is empty
      // and the cell is cleared.
      scrivi(r, c, parole.size() == 1 && uscita.size() == 1 ? ValoreCella{uscita.first(), solo} : ValoreCella{uscita.join(QLatin1Char(' ')), {}});
      return false;
    }
    for (const QString& p : parole) {
      if (!p.contains(QLatin1Char('$'))) continue;
      // ACCONTI is searched for without its "$", so a word such as "$TABELLAACCONTI" also reaches
      // bloccoAcconti. When that removes the row, the remaining words are abandoned because their
      // cell is gone.
      if (contiene(p, QStringLiteral("$DETTAGLI")) || contiene(p, QStringLiteral("$SPESEESENTI")) || contiene(p, QStringLiteral("$ONORARI")) ||
          contiene(p, QStringLiteral("$SPESE")))
        bloccoDettagli(r, c, p);
      else if (contiene(p, QStringLiteral("ACCONTI")) && bloccoAcconti(r, c, p))
        return true;
    }
    return false;
  }

  // A number wins over its text, and a text of blanks empties the cell instead of storing an empty
  // string.
  void scrivi(int r, int c, const ValoreCella& v) {
    const QString t = v.testo.trimmed();
    if (v.numero) m_c.setNumero(r, c, *v.numero);
    else if (t.isEmpty()) m_c.svuota(r, c);
    else m_c.setTesto(r, c, t);
  }

  // ---- field words ----
  std::optional<ValoreCella> parolaCampo(const QString& parola) const {
    static const QStringList tabelle{QStringLiteral("#INTESTAZIONE"), QStringLiteral("#FATTURE"), QStringLiteral("#SOGGETTI"),
                                     QStringLiteral("#RIEPILOGOIVA")};
    QString tabella;
    for (const QString& t : tabelle)
      if (contiene(parola, t)) {
        tabella = t;
        break;
      }
    if (tabella.isEmpty()) return std::nullopt;
    const QString campo = nomeCampo(parola);
    std::optional<ValoreCella> v;
    if (tabella == tabelle[0]) {
      const TabellaDati& t = m_d.intestazione;
      if (t.haCampo(campo) && !password(campo)) {
        v = valoreComune(t, t.prima(), campo);
      } else if (campo == QLatin1String("IBANSPAZIATO")) {
        // This value and the letterhead line below return at once, so they replace the whole word,
        // punctuation included.
        return ValoreCella{IbanSpaziato(Valore(t.prima(), QStringLiteral("IBAN")).toString()), {}};
      } else {
        // Any other name is a letterhead line, numbered by the word's last character.
        const QString riga = QStringLiteral("INTESTA") + parola.right(1);
        // A word ending in 3 reads INTESTA3. With a comma after the 3 no field is found and the
        // word is dropped.
        if (!t.haCampo(riga)) return std::nullopt;
        return ValoreCella{Valore(t.prima(), riga).toString(), {}};
      }
    } else if (tabella == tabelle[1]) {
      v = campoFatture(campo);
    } else if (tabella == tabelle[2]) {
      v = campoSoggetti(campo);
    } else {
      v = campoRiepilogo(campo);
    }
    if (!v) return std::nullopt;
    // Only the marker is replaced, so "(#FATTURE.NUMDOCUMENTO)" keeps its brackets. The number
    // survives only when the word is exactly the marker, since any other character makes it text.
    const QString marcatore = tabella + QLatin1Char('.') + campo;
    const bool esatta = parola.compare(marcatore, Qt::CaseInsensitive) == 0;
    ValoreCella r{QString(parola).replace(marcatore, v->testo, Qt::CaseInsensitive), esatta ? v->numero : std::nullopt};
    return r;
  }

  std::optional<ValoreCella> campoFatture(const QString& campo) const {
    const QVariantMap* d = m_d.doc();
    // g is the gross and n the net of the fee lines (class 0). From n the fee part of each advance
    // is taken away: with a net of 1000 and an advance of 300 that includes 50 of taxable
    // expenses, n is 1000 - (300 - 50) = 750.
    const double g = m_d.somma(0, true);
    double n = m_d.somma(0, false);
    for (const QVariantMap& a : m_d.acconti.righe) n -= Importo(&a, QStringLiteral("COMPENSONETTO")) - Importo(&a, QStringLiteral("TOTALESPESEIMPONIBILI"));
    // The computed names come first: ALIQUOTAIVA is also a field, which the templates never meant.
    if (campo == QLatin1String("ALIQUOTAIVA")) {
      // The rate is worked back from the stored totals: VAT of 220 on a taxable 1000 gives 22 and
      // prints "del 22%". A result other than 20, 21 or 22, as mixed rates can give, prints
      // nothing, and a zero taxable amount returns before the division.
      const double imponibile = Importo(d, QStringLiteral("IMPONIBILE-IVA"));
      if (imponibile == 0) return ValoreCella{};
      const double aliquota = shared::Arrotonda(2, Importo(d, QStringLiteral("TOTALEIVA")) * 100 / imponibile);
      for (int a : {20, 21, 22})
        if (aliquota == a) return ValoreCella{QStringLiteral("del %1%").arg(a), {}};
      return ValoreCella{};
    }
    if (campo == QLatin1String("PERCSCONTO")) {
      // Prints nothing when gross and net agree to the cent or there is no positive gross to
      // divide by. Otherwise a SCONTO of 100 on a gross of 1000 gives 10.
      if (shared::Arrotonda(2, g) == shared::Arrotonda(2, n) || g <= 0) return ValoreCella{};
      return ValoreCella{shared::FormattaNumeroNonZero(m_d.dettagli.decimali(QStringLiteral("COMPENSOLORDO")),
                                                       Importo(d, QStringLiteral("SCONTO")) * 100 / g),
                         {}};
    }
    if (campo == QLatin1String("NUMPRATICA") || campo == QLatin1String("DATAAPERTURAPRATICA")) {
      const QVariantMap* p = m_d.pratiche.prima();
      // With no matter the word is dropped from the cell, whereas an empty value would leave its
      // punctuation.
      if (!p) return std::nullopt;
      return campo == QLatin1String("NUMPRATICA") ? ValoreCella{Valore(p, QStringLiteral("ARCHIVIOPRATICA")).toString(), {}}
                                                  : ValoreCella{data(Valore(p, QStringLiteral("DATAAPERTURA"))), {}};
    }
    if (campo == QLatin1String("PRESTAZIONILORDO")) return g > 0 ? numero(g) : ValoreCella{};
    // Advances can bring the net to zero or below, and then nothing is printed.
    if (campo == QLatin1String("PRESTAZIONINETTO")) return n > 0 ? numero(n) : ValoreCella{};
    if (campo == QLatin1String("TOTALESPESE")) return numero(m_d.somma(1, false));
    if (campo == QLatin1String("TOTALEANTICIPAZIONI")) return numero(m_d.somma(2, false));
    if (campo == QLatin1String("TIPOFATTURA")) {
      const QString t = Valore(d, QStringLiteral("TIPOPARCELLA")).toString();
      return ValoreCella{t == QLatin1String("1") ? QStringLiteral("Parcella in acconto") : t == QLatin1String("2") ? QStringLiteral("Parcella a saldo") : QString(), {}};
    }
    return valoreComune(m_d.fatture, d, campo);
  }

  std::optional<ValoreCella> campoSoggetti(QString campo) const {
    const QVariantMap* c = m_d.soggetti.prima();
    // The field is checked under the name the template uses, before a company's residence fields
    // are exchanged for those of its registered office.
    if (!c || !m_d.soggetti.haCampo(campo)) return std::nullopt;
    // A company lives at its registered office.
    static const QHash<QString, QString> sede{{QStringLiteral("IDIRES"), QStringLiteral("ISEDELEG")},
                                              {QStringLiteral("NCIVICODIRES"), QStringLiteral("NCIVICOSEDELEG")},
                                              {QStringLiteral("CAPDIRES"), QStringLiteral("CAPSEDELEG")},
                                              {QStringLiteral("LDIRES"), QStringLiteral("LSEDELEG")},
                                              {QStringLiteral("PDIRES"), QStringLiteral("PSEDELEG")},
                                              {QStringLiteral("NAZIONEDIRES"), QStringLiteral("NAZIONESEDELEG")}};
    if (Valore(c, QStringLiteral("NATURA")).toString() == QLatin1String("PERSONA GIURIDICA")) campo = sede.value(campo, campo);
    return valoreComune(m_d.soggetti, c, campo, true);
  }

  std::optional<ValoreCella> campoRiepilogo(const QString& campo) const {
    // The last digit picks the summary row, counted from 1: "IMPONIBILE2" is the field IMPONIBILE
    // of the second row. One digit reaches row 9 at most.
    if (campo.isEmpty() || !campo.back().isDigit()) return std::nullopt;
    const int n = campo.back().digitValue();
    const QString nome = QString(campo).remove(campo.back());
    // A row the document does not have drops the word, so a template can list more rates than are
    // used.
    if (n < 1 || n > m_d.riepilogoIva.righe.size() || !m_d.riepilogoIva.haCampo(nome)) return std::nullopt;
    const QVariantMap* riga = &m_d.riepilogoIva.righe.at(n - 1);
    if (nome == QLatin1String("DESCRIZIONE")) return ValoreCella{QStringLiteral("I.V.A. ") + Valore(riga, nome).toString(), {}};
    return valoreComune(m_d.riepilogoIva, riga, nome);
  }

  // ---- blocks ----
  // The rows below r that a block of k records needs beyond those the row already spans.
  void righePerBlocco(int r, int k) {
    // Blocks side by side on one template row share their rows. If the first has 3 records it adds
    // 2 rows; a second with 5 adds only 2 more, and one with 2 adds none. m_limite grows by the
    // same amount, so the rows pushed down are still visited.
    if (k <= m_righeBlocco) return;
    m_c.inserisciRighe(r + m_righeBlocco - 1, k - m_righeBlocco);
    m_limite += k - m_righeBlocco;
    m_righeBlocco = k;
  }

  void bloccoDettagli(int r, int c, const QString& parola) {
    int filtro = -1;  // "$DETTAGLI": every line
    // "$SPESEESENTI" must be tested before plain "$SPESE". The filter values are those of classe,
    // with -1 for every line.
    if (contiene(parola, QStringLiteral("$DETTAGLI"))) filtro = -1;
    else if (contiene(parola, QStringLiteral("$SPESEESENTI"))) filtro = 2;
    else if (contiene(parola, QStringLiteral("$ONORARI"))) filtro = 0;
    else filtro = 1;
    QVector<const QVariantMap*> righe;
    for (const QVariantMap& riga : m_d.dettagli.righe)
      if (filtro < 0 || classe(riga) == filtro) righe << &riga;
    const QString campo = nomeCampo(parola);
    // Emptied first, so that the marker does not stay on the sheet when no line matches.
    m_c.svuota(r, c);
    righePerBlocco(r, int(righe.size()));
    for (int i = 0; i < righe.size(); ++i) {
      // Each further row starts as a copy of the template cell, which scrivi then fills or clears.
      if (i > 0) m_c.copiaCella(r, c, r + i, c);
      const QVariantMap& riga = *righe.at(i);
      const db::FieldDef* f = m_d.dettagli.campo(campo);
      ValoreCella v;
      // A real field of the lines comes first; only a name the table does not have is tried as an
      // amount column of one class. A text with two line breaks counts as 3 lines and gets a
      // height of 45 points.
      if (const auto comune = valoreComune(m_d.dettagli, &riga, campo)) {
        v = *comune;
        // A text that runs over several lines gets a row tall enough (20 pixels a line).
        if (f && (db::isTextType(f->type) || f->type == QLatin1Char('M') || f->type == QLatin1Char('D')))
          m_c.setAltezzaRiga(r + i, 15.0 * double(v.testo.trimmed().count(QLatin1Char('\n')) + 1));
      } else {
        // A line of another class leaves its cell empty, so in a "$DETTAGLI" table fees, expenses
        // and advances stand in separate columns with their rows aligned. SPESEALL takes both
        // classes of expenses.
        const int k = classe(riga);
        const bool vale = (campo == QLatin1String("ONORARI") && k == 0) || (campo == QLatin1String("SPESEALL") && (k == 1 || k == 2)) ||
                          (campo == QLatin1String("SPESE") && k == 1) || (campo == QLatin1String("ANTICIPAZIONI") && k == 2);
        if (vale) v = numero(Importo(&riga, QStringLiteral("COMPENSOLORDO")));
      }
      scrivi(r + i, c, v);
    }
  }

  // True when the template row itself went.
  bool bloccoAcconti(int r, int c, const QString& parola) {
    // A word with TABELLA makes a table, where every advance keeps its row. Without it the block
    // is a list, and rows with no amount are removed below.
    const bool tabella = contiene(parola, QStringLiteral("TABELLA"));
    const QString campo = nomeCampo(parola);
    const bool importo = campo.contains(QLatin1String("IMPORTO"));
    const int k = int(m_d.acconti.righe.size());
    m_c.svuota(r, c);
    righePerBlocco(r, k);
    QVector<int> vuote;
    for (int i = 0; i < k; ++i) {
      if (i > 0) m_c.copiaCella(r, c, r + i, c);
      const QVariantMap& a = m_d.acconti.righe.at(i);
      ValoreCella v;
      if (!a.isEmpty() && campo.contains(QLatin1String("DESCRIZIONE"))) {
        // What is left of the name chooses the ending: DESCRIZIONESPESE leaves SPESE and adds "
        // (spesa)", while DESCRIZIONE alone adds nothing.
        const QString tipo = QString(campo).remove(QStringLiteral("DESCRIZIONE"));
        v.testo = (tabella ? QStringLiteral("A detrarre acconto, parcella n. ") : QStringLiteral("- Acconto, parcella n. ")) +
                  Valore(&a, QStringLiteral("NUMDOCUMENTO")).toString() + QStringLiteral(" del ") + data(Valore(&a, QStringLiteral("DATA"))) +
                  (tipo == QLatin1String("SPESE") ? QStringLiteral(" (spesa)") : tipo == QLatin1String("ANTICIPAZIONI") ? QStringLiteral(" (anticipazione)") : QString());
      } else if (!a.isEmpty() && importo) {
        const QString tipo = QString(campo).remove(QStringLiteral("IMPORTO"));
        // Deductions are written as negative amounts. COMPENSONETTO includes the taxable expenses,
        // so 300 with 50 of expenses gives -250 for fees and -50 for expenses.
        if (tipo == QLatin1String("ONORARI"))
          v = numero(-(Importo(&a, QStringLiteral("COMPENSONETTO")) - Importo(&a, QStringLiteral("TOTALESPESEIMPONIBILI"))));
        else if (tipo == QLatin1String("SPESE"))
          v = numero(-Importo(&a, QStringLiteral("TOTALESPESEIMPONIBILI")));
        else if (tipo == QLatin1String("ANTICIPAZIONI"))
          v = numero(-Importo(&a, QStringLiteral("TOTALEESCLUSO")));
      }
      scrivi(r + i, c, v);
      if (!tabella && importo && v.testo.isEmpty()) vuote << i;
    }
    // In a list an advance with nothing to deduct of this kind leaves it, description and all.
    for (auto it = vuote.crbegin(); it != vuote.crend(); ++it) {
      m_c.eliminaRiga(r + *it);
      --m_limite;
      --m_righeBlocco;
    }
    // The count falls below 1 only when every row the block spanned was deleted. With no advances
    // at all nothing is deleted and the emptied template row stays.
    return m_righeBlocco < 1;
  }

  bool logo(int r, int c, QString* errore) {
    // The marker goes even when the studio has no picture, which is not a failure.
    m_c.svuota(r, c);
    const QByteArray figura = Valore(m_d.intestazione.prima(), QStringLiteral("FIGURA")).toByteArray();
    if (figura.isEmpty()) return true;
    QImage immagine;
    if (!immagine.loadFromData(figura)) {
      if (errore) *errore = QStringLiteral("Il logo dello studio (Dati dello studio) non è un'immagine leggibile.");
      return false;
    }
    // The picture is encoded again as JPEG whatever format it was stored in.
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    immagine.save(&b, "JPEG");
    // The area passed runs from the marker's cell to 8 rows below and 5 columns to the right.
    return m_c.aggiungiImmagine(r, c, r + 8, c + 5, jpeg, errore);
  }

  const DatiDocumento& m_d;
  sheet::CartellaXlsx& m_c;
  int m_limite = 0;       // the last row visited; grows and shrinks with the blocks
  int m_righeBlocco = 1;  // the sheet rows the current template row spans
};

}  // namespace

bool CompilaParcellaXLS(const DatiDocumento& dati, const QString& modello, const QString& uscita, QString* errore) {
  if (!QFileInfo(modello).isFile()) {
    if (errore) *errore = QStringLiteral("Il modello di stampa %1 non esiste.").arg(QDir::toNativeSeparators(modello));
    return false;
  }
  sheet::CartellaXlsx cartella;
  // Only the first sheet is filled; words on other sheets stay as written.
  if (!cartella.apri(modello, errore) || !cartella.setFoglioCorrente(0)) return false;
  Compilatore compilatore(dati, cartella);
  // The output is saved only after the whole fill has succeeded, so a failure on the way writes no
  // file.
  return compilatore.esegui(errore) && cartella.salva(uscita, errore);
}

bool EseguiParcellaXLS(qint64 nIDFattura, const QString& cNomeModello, const QString& cNomeModelloComposto, bool lEseguiXLS,
                       QString* errore) {
  DatiDocumento d;
  // A missing document is not a failure of carica, so the template is still filled, with empty
  // tables.
  if (!d.carica(shared::MainForm()->SessionDATA, nIDFattura, errore) || !CompilaParcellaXLS(d, cNomeModello, cNomeModelloComposto, errore))
    return false;
  // True means that the file was written; the outcome of opening it is not part of the result.
  if (lEseguiXLS) ApriFoglioCalcolo(cNomeModelloComposto, Valore(d.impostazioni.prima(), QStringLiteral("TIPOEXCEL")).toString());
  return true;
}

}  // namespace printing
