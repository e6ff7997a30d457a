/*
 * Turns rows of the certification's work data into filled PDF pages, in steps that share one list
 * of positions. CampiDatiCU and CampiAutonomo lay a row out as a map from field name to typed
 * value. CompilaPosizioni looks the names up in that map and leaves the printable text in
 * `stringa` of one page's positions. CompilaPaginaCU then loads the model, places the texts as
 * fields or drawings and saves the result. It takes `stringa` as it finds it, so a page's
 * positions must be filled before that page is made.
 */
#include "taxfiles/ModuliCertificazioneUnica.h"

#include "platform/pdf/DocumentoPdf.h"

#include <QFileInfo>
#include <QLocale>

namespace taxfiles {

namespace {
// The order is that of `importi` in RigaAutonomo: CampiAutonomo pairs name i with amount i, from
// LORDO at 0 to SOMMERESTITUITE at 17. Moving a name alone would print amounts under the wrong
// fields.
const char* const kImporti[18] = {"LORDO",          "NONSOGGETTECONV", "NONSOGGETTEALTRO", "IMPONIBILE",     "RITENUTEACC",
                                  "RITENUTEIMP",    "RITENUTESOSP",    "ADDIZIONALEACC",   "ADDIZIONALEIMP", "ADDIZIONALESOSP",
                                  "ADDIZCOMCC",     "ADDIZCOMIMP",     "ADDIZCOMSOSP",     "IMPONIBILEPREC", "RITENUTEPREC",
                                  "SPESERIMB",      "RITENUTERIMB",    "SOMMERESTITUITE"};

// A missing number becomes a null variant that still has type int, so testoCaselle can tell it
// from 0 and leaves the boxes blank; a real 0 prints "00".
QVariant intero(const std::optional<int>& n) { return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::Int)); }

int allineamento(const QString& g) { return g == QLatin1String("DESTRA") ? 2 : g == QLatin1String("CENTRO") ? 1 : 0; }

// The value's text spread over boxes: texts as they are, dates DDMMYY(YY), numbers on two digits.
QString testoCaselle(const QVariant& v, int quanti) {
  QString t;
  if (v.typeId() == QMetaType::QString) t = v.toString();
  else if (v.typeId() == QMetaType::QDate) t = v.toDate().isValid() ? v.toDate().toString(quanti == 6 ? QStringLiteral("ddMMyy") : QStringLiteral("ddMMyyyy")) : QString();
  else if (v.typeId() == QMetaType::Int && !v.isNull()) t = QString::number(v.toInt()).rightJustified(2, QLatin1Char('0'));
  // Padded and cut to exactly `quanti` characters, so the caller may take character j without a
  // range check: "RM" over 4 boxes gives "RM" and two spaces.
  return t.leftJustified(quanti, QLatin1Char(' '), true);
}

QString testoCampo(const QString& nome, const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QString: return nome.contains(QLatin1String("SEX")) ? v.toString().left(1) : v.toString();
    case QMetaType::QDate: return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    case QMetaType::Double: return v.toDouble() == 0 ? QString() : QLocale(QLocale::Italian).toString(v.toDouble(), 'f', 2);
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("X") : QString();
    // An int ends here and prints nothing: numbers of that type have a text only when QUANTI
    // spreads them over boxes.
    default: return {};
  }
}
}  // namespace

QVariantMap CampiDatiCU(const DatiCU& d) {
  return {{QStringLiteral("ANNOCONTABILE"), QString::number(kAnnoRedditiCU)},
          {QStringLiteral("ANNULAMENTO"), d.annullamento},
          {QStringLiteral("SOSTITUZIONE"), d.sostituzione},
          {QStringLiteral("EVENTI"), d.eventi},
          {QStringLiteral("SOSTITUTO-CODFIS"), d.sostitutoCodFis},
          {QStringLiteral("SOSTITUTO-COGNOME-RAGSOC"), d.sostitutoCognome},
          {QStringLiteral("SOSTITUTO-NOME"), d.sostitutoNome},
          {QStringLiteral("SOSTITUTO-LDIRES"), d.sostitutoComune},
          {QStringLiteral("SOSTITUTO-PDIRES"), d.sostitutoProvincia},
          {QStringLiteral("SOSTITUTO-IDIRES"), d.sostitutoIndirizzo},
          {QStringLiteral("SOSTITUTO-CAPDIRES"), d.sostitutoCap},
          {QStringLiteral("SOSTITUTO-EMAIL"), d.sostitutoEmail},
          {QStringLiteral("SOSTITUTO-TELEFONO"), d.sostitutoTelefono},
          {QStringLiteral("SOSTITUTO-ATTIVITA"), d.sostitutoAttivita},
          {QStringLiteral("SOSTITUTO-CODSEDE"), d.sostitutoCodSede},
          {QStringLiteral("FORNITORE-CODFIS"), d.fornitoreCodFis},
          {QStringLiteral("FORNITORE-CARICA"), d.fornitoreCarica},
          {QStringLiteral("FORNITORE-COGNOME"), d.fornitoreCognome},
          {QStringLiteral("FORNITORE-NOME"), d.fornitoreNome},
          {QStringLiteral("FORNITORE-CODFISENTE"), d.fornitoreCodFisEnte},
          {QStringLiteral("DATADOC"), d.dataDocumento},
          {QStringLiteral("TIPOIMPEGNO"), d.tipoImpegno},
          {QStringLiteral("DATAIMPEGNO"), d.dataImpegno},
          {QStringLiteral("INTERMEDIARIO"), d.intermediario},
          {QStringLiteral("INTERMEDIARIO-CODFIS"), d.intermediarioCodFis}};
}

QVariantMap CampiAutonomo(const RigaAutonomo& r) {
  QVariantMap m{{QStringLiteral("CODFIS"), r.codFis},           {QStringLiteral("COGNOME-RAGSOC"), r.cognome},
                {QStringLiteral("NOME"), r.nome},               {QStringLiteral("SESSO"), r.sesso},
                {QStringLiteral("DDINAS"), r.dataNascita},      {QStringLiteral("LDINAS"), r.luogoNascita},
                {QStringLiteral("PDINAS"), r.provinciaNascita}, {QStringLiteral("EVENTI"), intero(r.eventi)},
                {QStringLiteral("CATEGORIEPART"), r.categorie}, {QStringLiteral("ESCLUSIONE"), intero(r.esclusione)},
                {QStringLiteral("STATOESTERORES"), r.statoEsteroRes}, {QStringLiteral("CODSTATOESTERORES"), r.codStatoEsteroRes},
                {QStringLiteral("LDIRES"), r.comune},           {QStringLiteral("PDIRES"), r.provincia},
                {QStringLiteral("CODICECOM"), r.codiceComune},  {QStringLiteral("FUSIONECOM"), r.fusioneComune},
                {QStringLiteral("LDIRES15"), r.comune15},       {QStringLiteral("PDIRES15"), r.provincia15},
                {QStringLiteral("CODICECOM15"), r.codiceComune15}, {QStringLiteral("FUSIONECOM15"), r.fusioneComune15},
                {QStringLiteral("CODFISESTERO"), r.codFisEstero}, {QStringLiteral("LDIRESESTERO"), r.localitaEstero},
                {QStringLiteral("IDIRESESTERO"), r.indirizzoEstero}, {QStringLiteral("NONRESSCHUMAKER"), r.nonResidenteSchumaker},
                {QStringLiteral("STATOESTERO"), intero(r.statoEstero)}, {QStringLiteral("CAUSALE"), r.causale},
                {QStringLiteral("ANNO"), r.anno},               {QStringLiteral("ANTICIPAZIONE"), r.anticipazione},
                {QStringLiteral("CODICE"), r.codice},           {QStringLiteral("PROG"), r.prog},
                {QStringLiteral("SELEZIONATO"), r.selezionato}, {QStringLiteral("IDENTIFICATIVOST"), r.identificativoSt},
                {QStringLiteral("PROGCUST"), r.progCuSt}};
  for (int i = 0; i < 18; ++i) m.insert(QLatin1String(kImporti[i]), r.importi[size_t(i)]);
  return m;
}

void CompilaPosizioni(QVector<PosizioneCU>& posizioni, const QString& tabella, int pagina, const QVariantMap& campi) {
  // Indexes of the chosen positions, in list order. A value over several boxes runs along this
  // list, so positions of other tables or pages lying in between do not disturb it.
  QVector<int> scelte;
  for (int i = 0; i < posizioni.size(); ++i)
    if (posizioni[i].tabella == tabella && posizioni[i].pagina == pagina) {
      // The same list can be filled again for another row, and a field without a value is skipped
      // below, so the old text has to go first.
      posizioni[i].stringa.clear();
      scelte.append(i);
    }
  for (int k = 0; k < scelte.size(); ++k) {
    PosizioneCU& p = posizioni[scelte[k]];
    if (!campi.contains(p.nomeCampo)) {
      // Neither map above holds this name, so it gets a fixed 1; other names missing from the map
      // stay empty.
      if (p.nomeCampo == QLatin1String("NUMCERTAUTONOMOS")) p.stringa = QStringLiteral("1");
      continue;
    }
    QVariant v = campi.value(p.nomeCampo);
    // No commitment and no role print nothing; the work data keeps its codes.
    if ((p.nomeCampo == QLatin1String("TIPOIMPEGNO") && v.toString() == QLatin1String("0")) ||
        (p.nomeCampo == QLatin1String("FORNITORE-CARICA") && v.toString() == QLatin1String("00")))
      v = QString();
    if (p.quanti >= 1) {
      const QString t = testoCaselle(v, p.quanti);
      // For 5 March 2017 and QUANTI 8 the text is "05032017": this position gets "0", the next
      // "5", and so on. The second bound stops a value whose boxes run past the last chosen
      // position.
      for (int j = 0; j < p.quanti && k + j < scelte.size(); ++j) posizioni[scelte[k + j]].stringa = t.at(j);
      // Skips the boxes just filled, the loop's own step adding the last one. Without it the next
      // box would start the value again from its first character.
      k += p.quanti - 1;
      continue;
    }
    p.stringa = testoCampo(p.nomeCampo, v);
  }
}

// `errore` must point to a string, and `numeroCampo` to a counter when fields are editable, as
// both are used without a test. A false return means that `uscita` was not saved.
bool CompilaPaginaCU(const QString& modello, const QVector<PosizioneCU>& posizioni, int pagina, const OpzioniModuloCU& o,
                     int* numeroCampo, const QString& produttore, const QString& uscita, QString* errore) {
  pdf::DocumentoPdf doc;
  if (!QFileInfo::exists(modello) || !doc.carica(modello, errore)) {
    *errore = QStringLiteral("Modelli PDF della Certificazione Unica non installati: ") + QFileInfo(modello).absolutePath();
    return false;
  }
  // Asks the PDF viewer to build the look of the form fields from their values when the page is
  // opened.
  doc.impostaNeedAppearances(true);
  for (const PosizioneCU& p : posizioni) {
    if (p.pagina != pagina) continue;
    // A model file may hold fewer sheets than the page number says: page 3 in a file of one sheet
    // lands on sheet 1, page 2 in a file of two on sheet 2.
    const int foglio = std::clamp(p.pagina, 1, std::max(1, doc.numeroPagine()));
    if (o.modificabile) {
      const QString valore = p.nomeCampo.contains(QLatin1String("SEX")) || p.nomeCampo.contains(QLatin1String("L/C"))
                                 ? p.stringa.left(1)
                                 : p.stringa;
      // An editable field is made even when its text is empty, so that it can be typed in later.
      // The counter belongs to the caller and moves on with each field, which keeps the names
      // distinct across the pages of one print.
      if (doc.aggiungiCampoTesto(foglio, QStringLiteral("CAMPO%1").arg((*numeroCampo)++), p.colonna - 0.5, p.riga - 2.5, p.dim, 5,
                                 p.font, 0, allineamento(p.giustifica), valore) == 0) {
        *errore = QStringLiteral("Impossibile creare il campo ") + p.nomeCampo;
        return false;
      }
      continue;
    }
    if (p.stringa.isEmpty()) continue;
    // Drawn text in the bold face when asked, whatever the position's font.
    const int font = o.grassetto ? 1 : p.font;
    // Measured in the face really drawn, since the box depends on it: with a height of 3 and
    // `riga` at 100, the box starts at 98.2 and is 4 high.
    const double h = pdf::DocumentoPdf::altezzaTesto(font, p.fontSize);
    doc.disegnaTestoRiquadro(foglio, p.colonna, p.riga - (h / 2 + 0.3), p.dim, h + 1, p.stringa, font, p.fontSize,
                             allineamento(p.giustifica));
  }
  doc.impostaInformazione(pdf::Informazione::Autore, QStringLiteral("Roviv Srl"));
  doc.impostaInformazione(pdf::Informazione::Titolo, QStringLiteral("MODELLOCU"));
  doc.impostaInformazione(pdf::Informazione::Creatore, QStringLiteral("Quorlen"));
  doc.impostaInformazione(pdf::Informazione::Produttore,
                          produttore.isEmpty() ? QStringLiteral("Roviv Srl") : QStringLiteral("Roviv Srl (") + produttore + QLatin1Char(')'));
  return doc.salva(uscita, errore);
}

}  // namespace taxfiles
