/*
 * Holds the fee calculator's input pages and items as static tables, with the small lookups that
 * read them. An item id is turned into a page number by PaginaVoceVQT, and that number is the key
 * the control, group and pair tables are searched by. The same id finds the item's row in
 * ImpostazioniVQT, whose compact "FIELD=value;..." texts ValoriImpostazione parses and whose
 * caption rule DescrizioneVoce applies. SolaLetturaVQT joins these sources to decide whether a
 * field can be edited. The tables refer to one another by bare numbers and field names, so a
 * change in one usually needs a matching change in others.
 */
#include "tariffs/PagineVQT.h"

#include <QRegularExpression>

namespace tariffs::vqt {

// A row's position is its page number: kPagine, CoppieVQT and the page arguments of the lookups
// below all count from the blank row at 0. TabSheetCOSTRUZIONI, for example, is page 5, which
// kPagine gives to items 23 to 25 and CoppieVQT uses for the percentage pairs. Add new pages at
// the end, because a row inserted or moved in the middle silently shifts the pages after it.
const QVector<PaginaVQT>& PagineVQT() {
  // Field lists use the short form that CampiPagina expands. The long list of
  // TabSheetAMMIMMOBILIARE is built from adjacent literals that the compiler joins, so each piece
  // but the last must end with a space. Without it "TEMPN12" and "LOGIC5" would become the single
  // word "TEMPN12LOGIC5", which the pattern in CampiPagina rejects, and both fields would vanish
  // without an error.
  static const QVector<PaginaVQT> p{
      {"TabSheetEMPTY", ""},
      {"TabSheetONORARIVACAZIONE", "DESCRIZIONE1 IMPORTO1-3 LOGIC1 MEMO1 NUM1-3 PERC1"},
      {"TabSheetRILIEVITOPOGRAFICI", "DESCRIZIONE1-2 LOGIC1-6 MEMO1 NUM1-2", 0, "AMMCUR CONDUZIONE"},
      {"TabSheetCONSEGNE", "DESCRIZIONE1-2 LOGIC1 MEMO1 NUM1", 0, "AMMCUR CONDUZIONE"},
      {"TabSheetSTATICONSISTENZA", "DESCRIZIONE1,3-4 IMPORTO1-2 LOGIC1-2 MEMO1 NUM1-3 PERC1-2"},
      {"TabSheetCOSTRUZIONI", "DESCRIZIONE1-2 IMPORTO1-3 LOGIC1-14,16-20 MEMO1 NUM1-9 TEMPL1-5 TEMPN2-4", 3, "", "cxPageControlCOSTRUZIONI"},
      {"TabSheetCONTABILI", "DESCRIZIONE1-3 IMPORTO1 LOGIC1 MEMO1"},
      {"TabSheetCOMPRAVENDITE", "DESCRIZIONE1-2 IMPORTO1 MEMO1"},
      {"TabSheetONORARIDISCREZIONE", "DESCRIZIONE1 IMPORTO1 LOGIC1 MEMO1 NUM1"},
      {"TabSheetRILIEVICENTRIABITATI", "DESCRIZIONE1-2 LOGIC1,4 MEMO1 NUM1", 0, "AMMCUR CONDUZIONE"},
      {"TabSheetRILIEVOFABBRICATI", "DESCRIZIONE1-2,4 LOGIC1 MEMO1 NUM1-2"},
      {"TabSheetCONTABILITA", "DESCRIZIONE1 IMPORTO1 LOGIC1 MEMO1 NUM1"},
      {"TabSheetCOLLAUDO", "DESCRIZIONE1-2 IMPORTO1 MEMO1"},
      {"TabSheetSCORTEMORTE", "DESCRIZIONE1 IMPORTO1 LOGIC1 MEMO1"},
      {"TabSheetPERIZIEAFFITTI", "DESCRIZIONE1-2 IMPORTO1 MEMO1"},
      {"TabSheetDIVISIONE", "DESCRIZIONE1 IMPORTO1 LOGIC1 MEMO1"},
      {"TabSheetESPROPRI", "DESCRIZIONE1-2,4 IMPORTO1 MEMO1"},
      {"TabSheetSTIMAFONDI", "DESCRIZIONE1-2,4 IMPORTO1 LOGIC1-2 MEMO1 NUM1"},
      {"TabSheetFONDIRUSTICI", "DESCRIZIONE1 LOGIC1-5 MEMO1 NUM1-3", 0, "CONDUZIONE"},
      {"TabSheetRILIEVISTRADE", "DESCRIZIONE1-2 MEMO1 NUM1-4", 0, "CONDUZIONE"},
      {"TabSheetPOLIGONAZIONI", "DESCRIZIONE1 LOGIC1 MEMO1 NUM1", 0, "CONDUZIONE"},
      {"TabSheetESPROPRIMERLONI", "DESCRIZIONE1 LOGIC1 MEMO1 NUM1-5 TEMPN2-5,30"},
      {"TabSheetRILIEVIPLANOALTIMETRICI", "DESCRIZIONE1 LOGIC1-6 MEMO1 NUM1-4 PERC1 TEMPN2,30", 0, "AMMCUR"},
      {"TabSheetIMPATTOAMBIENTALE", "DESCRIZIONE1-9 IMPORTO1 MEMO1"},
      {"TabSheetMAPPPALEPREGEO750", "DESCRIZIONE1 IMPORTO1-2,4-11 LOGIC1-5 MEMO1 NUM2-3 TEMPN2-7,30", 2, "", "cxPageControlMAPPPALEPREGEO750"},
      {"TabSheetMAPPALESEMPLPREGEO750", "DESCRIZIONE1 IMPORTO1-6 LOGIC1,3,5 MEMO1 NUM1-5"},
      {"TabSheetFRAZPREGEO750", "DESCRIZIONE1 IMPORTO2-10,12-22 LOGIC1-7 MEMO1 NUM2-10 TEMPN2-7,30", 3, "", "cxPageControlFRAZPREGEO750"},
      {"TabSheetMAPPALEPREGEO8", "DESCRIZIONE1 IMPORTO2-20 LOGIC1-3,5-7 MEMO1 NUM2-10 TEMPN2-4,6-7,9-10,30", 2, "", "cxPageControlMAPPALEPREGEO8"},
      {"TabSheetFRAZPREGEO8", "DESCRIZIONE1 IMPORTO2-25 LOGIC1-4,6-8 MEMO1 NUM2-10 TEMPN2-8,10-13,30", 3, "", "cxPageControlFRAZPREGEO8"},
      {"TabSheetPRESTTOPORICONFINAMENTI", "DESCRIZIONE1 IMPORTO1-3 LOGIC1-2 MEMO1 NUM1-2"},
      {"TabSheetRILIEVIPLANIALTIMETRICI", "DESCRIZIONE1 LOGIC1-2 MEMO1 NUM1-2"},
      {"TabSheetPRATICHEAGIBILITA", "DESCRIZIONE1 IMPORTO2-15,22 LOGIC1-12 MEMO1-2 NUM1-7", 2, "", "cxPageControlPRATICHEAGIBILITA"},
      {"TabSheetPRATICAUNITACT", "DESCRIZIONE1 IMPORTO1-6,9-16,18,20 LOGIC1-2 MEMO1 NUM1-9 TEMPN2-23,30", 5, "", "cxPageControlPRATICAUNITACT"},
      {"TabSheetPIANISICUREZZAOSTRENIA", "DESCRIZIONE1-2,4 IMPORTO1 MEMO1"},
      {"TabSheetACQUISIZIONEPROVOSTRENIA", "DESCRIZIONE1 IMPORTO1-23 LOGIC1-5 MEMO1-3 NUM1-10 TEMPN2-12,30", 4, "", "cxPageControlACQUISIZIONEPROVOSTRENIA"},
      {"TabSheetCOLLAUDIOSTRENIA", "DESCRIZIONE1 IMPORTO1-4 LOGIC1-2 MEMO1 NUM3 PERC1"},
      {"TabSheetISTANZESANATORIA", "DESCRIZIONE1-2,4-7 IMPORTO1-8 MEMO1 NUM1-6,8-10", 2, "", "cxPageControlISTANZESANATORIA"},
      {"TabSheetISTANZASANATORIABIS", "DESCRIZIONE1-2,4-6 IMPORTO1-8 LOGIC1-5 MEMO1 NUM1-5"},
      {"TabSheetAMMIMMOBILIARE", "DESCRIZIONE1 MEMO1 LOGIC1 TEMPN30 IMPORTO1 TEMPN2 IMPORTO2 NUM1-9 LOGIC2 IMPORTO3 LOGIC3 TEMPN3-4 LOGIC4 TEMPN12 "
                                 "LOGIC5 IMPORTO23 IMPORTO24-25 LOGIC6 IMPORTO4 LOGIC7 IMPORTO5 LOGIC8 IMPORTO15 TEMPN7 IMPORTO16 LOGIC9 IMPORTO6 "
                                 "LOGIC10 IMPORTO26 TEMPN9 IMPORTO21 LOGIC11 IMPORTO7 LOGIC12 IMPORTO8 LOGIC13 IMPORTO9 LOGIC14 IMPORTO10 "
                                 "LOGIC15 IMPORTO11 LOGIC16 IMPORTO12 LOGIC17 IMPORTO13 LOGIC18 IMPORTO14 IMPORTO27 LOGIC19 IMPORTO22 "
                                 "LOGIC20 IMPORTO17 TEMPL1 IMPORTO18 TEMPN11 IMPORTO20 TEMPL2 IMPORTO19",
       4, "", "cxPageControlAMMIMMOBILIARE"},
      {"TabSheetVENDITABENIEDILIZIA", "DESCRIZIONE1 IMPORTO1-7 LOGIC1 MEMO1 NUM1-9", 2, "", "cxPageControlVENDITABENIEDILIZIA"},
      {"TabSheetINDAGINIIPO", "DESCRIZIONE1 IMPORTO1-4 MEMO1 NUM1-9", 2, "", "cxPageControlINDAGINIIPO"},
      {"TabSheetPERIZIEESTIMATIVE", "DESCRIZIONE1-2,4 IMPORTO1-3 LOGIC1-2 MEMO1"},
      {"TabSheetSUCCESSIONI", "DESCRIZIONE1 IMPORTO1-14 LOGIC1-5 MEMO1 NUM1-10 TEMPN2-5,30", 3, "", "cxPageControlSUCCESSIONE"},
      {"TabSheetCERTIFICAZIONE", "DESCRIZIONE1-2,4-5 IMPORTO1-3 LOGIC1-4 MEMO1 NUM1-7"},
      {"TabSheetRIMBORSOSPESE", "DESCRIZIONE1 IMPORTO1-25 NUM1-2,5,7,9 TEMPN2-16,30", 3, "", "cxPageControlRIMBORSOSPESE"},
      {"TabSheetRIMBORSOSPESEBIS", "DESCRIZIONE1 IMPORTO1-37 NUM1-10 TEMPN2-30", 3, "", "cxPageControlRIMBORSOSPESEBIS"},
      {"TabSheetSICUREZZA", "DESCRIZIONE1-2 IMPORTO1 LOGIC1 MEMO1 NUM1"},
      {"TabSheetGIUDIZVACAZIONE", "DESCRIZIONE1 MEMO1 NUM1"},
      {"TabSheetGIUDIZAMMINISTRATIVA", "DESCRIZIONE1-2 IMPORTO1-4 MEMO1"},
      {"TabSheetGIUDIZINVENTARI", "DESCRIZIONE1 IMPORTO1 MEMO1"},
      {"TabSheetGIUDIZPITTURA", "DESCRIZIONE1-2 IMPORTO1 MEMO1 NUM1"},
      {"TabSheetPERMEDICOIMMEDIATA", "DESCRIZIONE1-2 MEMO1"},
      {"TabSheetMEDICORELAZIONE", "DESCRIZIONE1-2 IMPORTO1 MEMO1 NUM2"},
      {"TabSheetGIUDIZACCANIMALI", "DESCRIZIONE1-2 IMPORTO1 LOGIC1 MEMO1"},
      {"TabSheetRILEVOMANUFATTI", "DESCRIZIONE1 LOGIC1-3 MEMO1 NUM1-8"},
      {"TabSheetCOSTRUZIONIDM", "DESCRIZIONE1-2 IMPORTO1-2 MEMO1", 4, "", "cxPageControlDMCOSTRUZIONI"},
      {"TabSheetRIMBORSOSPESENONIMPONIBILI", "DESCRIZIONE1"},
  };
  return p;
}

// Expands a page's short field list into full field names, in the order written. "DESCRIZIONE1,3-4
// LOGIC1" becomes DESCRIZIONE1, DESCRIZIONE3, DESCRIZIONE4, LOGIC1. An empty list, as on the blank
// page, gives an empty result.
QStringList CampiPagina(const PaginaVQT& p) {
  // The first group takes the capital letters and the second takes the digits, commas and dashes
  // up to the end of the word. A name with no number does not match and is skipped, so a misspelt
  // entry shows up only as an absent field.
  static const QRegularExpression voce(QStringLiteral("^([A-Z]+)([0-9,\\-]+)$"));
  QStringList r;
  for (const QString& t : QString::fromLatin1(p.campi).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = voce.match(t);
    if (!m.hasMatch()) continue;
    for (const QString& parte : m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const int da = parte.section(QLatin1Char('-'), 0, 0).toInt();
      // A lone number is treated as a range of one, so "4" runs from 4 to 4. In "3-4" the loop
      // runs from 3 to 4 inclusive, while a range written backwards would add nothing.
      const int a = parte.contains(QLatin1Char('-')) ? parte.section(QLatin1Char('-'), 1, 1).toInt() : da;
      for (int i = da; i <= a; ++i) {
        const QString c = m.captured(1) + QString::number(i);
        // A field named twice, or covered by two overlapping ranges, is kept once, at the place
        // where it first appears.
        if (!r.contains(c)) r << c;
      }
    }
  }
  return r;
}

// Item 148's preset for DESCRIZIONE4 repeats the first of these texts letter for letter. Change
// both together, or the preset will no longer equal an entry of this list.
const QStringList& TipiEdificioVQT() {
  static const QStringList t{
      QStringLiteral("Appartamento in edificio a disposizione regolare con consistenza maggiore di quattro unità immobilari residenziali"),
      QStringLiteral("Appartamento in edificio a disposizione regolare con consistenza fino a quattro unità immobiliari residenziali"),
      QStringLiteral("Edifici uni/bifamiliari (compresi i fabbricati a schiera)"),
      QStringLiteral("Edifici diversi dagli edifici residenziali")};
  return t;
}

// The presets in ImpostazioniVQT quote these texts in full: item 14 uses the first for
// DESCRIZIONE2, and items 58, 65, 66 and 148 use the second. "Prospetti semplici" is quoted as
// well, so rewording an entry means searching that table too.
const QStringList& RilieviFabbricatiVQT() {
  static const QStringList t{QStringLiteral("Piante delle aree fabbricabili"), QStringLiteral("Piante o sezioni di edifici semplici"),
                             QStringLiteral("Piante o sezioni di edifici con disposizione e forme irregolari"),
                             QStringLiteral("Prospetti semplici"), QStringLiteral("Prospetti complessi")};
  return t;
}

// The letters follow the Italian alphabet and skip J and K, so a position cannot be worked out
// from a letter: "I)" is at index 8 and "L)" is at index 9. "A) Costruzioni rurali comuni" is also
// quoted by the presets of items 23 to 25, 65 and 67 and must stay identical there.
const QStringList& CategorieH4VQT() {
  static const QStringList t{QStringLiteral("A) Costruzioni rurali comuni"),
                             QStringLiteral("B) Costruzioni per aziende rurali"),
                             QStringLiteral("C) Case di abitazione comuni ed economiche"),
                             QStringLiteral("D) Restauri, trasformazioni e sopraelevazioni di fabbricati"),
                             QStringLiteral("E) Impianti di servizi primari e impianti di illuminazione"),
                             QStringLiteral("F) Strade e canali"),
                             QStringLiteral("G) Strade di collina alta e di montagna"),
                             QStringLiteral("H) Arginature e lavori di terra"),
                             QStringLiteral("I) Manufatti per opere stradali e idrauliche a se stanti"),
                             QStringLiteral("L) Impianti per provvista, condotta, distribuzione d'acqua, fognature urbane"),
                             QStringLiteral("M) Bonifiche idrauliche ed irrigazioni a gravità"),
                             QStringLiteral("N) Bonifiche idrauliche ed irrigazioni con sollevamento meccanico"),
                             QStringLiteral("O) Progetti di bonifica agraria")};
  return t;
}

// Finds a control by page and field alone and returns the first row that fits, even if that row is
// limited to certain items. When a field has different controls for different items, use the
// overload that also takes the item. The result points into the table, so the caller must not
// delete it, and it is null when nothing fits.
const ControlloVQT* ControlloDi(int pagina, const QString& campo) {
  for (const ControlloVQT& c : ControlliVQT())
    if (c.pagina == pagina && campo == QLatin1String(c.campo)) return &c;
  return nullptr;
}

// Tells whether a control applies to an item, from its space-separated list of ids and inclusive
// ranges. With "33 35-36", items 33, 35 and 36 are served and 34 is not. An empty list means the
// control has no restriction.
bool ServeVoce(const ControlloVQT& c, int voce) {
  const QString v = QString::fromLatin1(c.voci);
  if (v.isEmpty()) return true;
  for (const QString& t : v.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const int da = t.section(QLatin1Char('-'), 0, 0).toInt();
    const int a = t.contains(QLatin1Char('-')) ? t.section(QLatin1Char('-'), 1, 1).toInt() : da;
    // toInt gives 0 for text that is not a number, so the test on da makes a malformed entry serve
    // no item instead of matching from 0 upwards.
    if (da > 0 && voce >= da && voce <= a) return true;
  }
  return false;
}

// Picks the control for one item, preferring a row that names the item over a row with no item
// list. The order of the two kinds in the table therefore does not matter. If the field has only
// rows meant for other items, the result is null, where the two-argument form would still return
// one of them.
const ControlloVQT* ControlloDi(int pagina, const QString& campo, int voce) {
  const ControlloVQT* pagine = nullptr;
  for (const ControlloVQT& c : ControlliVQT()) {
    if (c.pagina != pagina || campo != QLatin1String(c.campo)) continue;
    if (*c.voci && ServeVoce(c, voce)) return &c;
    // The first unrestricted row is only remembered here, because a later row may still name the
    // item. Returning at once would hide that more specific control.
    if (!*c.voci && !pagine) pagine = &c;
  }
  return pagine;
}

// Returns the first group on the page that lists the field, or null. Names are compared whole
// after splitting on spaces, so IMPORTO1 is not found inside IMPORTO10. The ranges understood by
// CampiPagina are not expanded here, so a group has to spell out its fields one by one.
const GruppoVQT* GruppoDi(int pagina, const QString& campo) {
  for (const GruppoVQT& g : GruppiVQT())
    if (g.pagina == pagina && QString::fromLatin1(g.campi).split(QLatin1Char(' ')).contains(campo)) return &g;
  return nullptr;
}

// Decides in steps whether a field is locked for an item. A field in a result group is locked at
// once; otherwise it is locked only if the item's "sempre" text sets it and neither exception
// below applies. An item without a settings row locks nothing beyond its result groups.
bool SolaLetturaVQT(int voce, int pagina, const QString& campo) {
  if (const GruppoVQT* g = GruppoDi(pagina, campo); g && g->risultati) return true;
  const ImpostazioneVQT* s = ImpostazioneDi(voce);
  // Only the field's presence in the parsed text counts, not its value, so a preset of 0 or false
  // locks a field just as a larger amount does. Descriptions are left out of the lock, so a preset
  // text can still be changed.
  if (!s || !ValoriImpostazione(s->sempre).contains(campo) || campo.startsWith(QLatin1String("DESCRIZIONE"))) return false;
  // A field that is the value side of a pair on this page stays editable even though it is preset.
  // PERC1 on page 1 is one such case, through its pair with LOGIC1. Removing a row from CoppieVQT
  // can therefore lock a field as well as drop its limits.
  for (const CoppiaVQT& c : CoppieVQT())
    if (c.pagina == pagina && campo == QLatin1String(c.valore)) return false;
  return true;
}

namespace {

// A run of item ids, both ends included, that share one page.
struct PaginaVoci {
  int da, a, pagina;
};

// The runs are not sorted, as 19 stands before 17 to 18 and 82 to 83 before 80, so the table has
// to be scanned and cannot be searched by halves. No two runs overlap, which means their order
// does not affect the result; keep it so when adding items. Some ids, such as 8 and 37, have no
// run.
const PaginaVoci kPagine[] = {
    {3, 3, 3},       {6, 6, 6},       {7, 7, 7},       {9, 9, 2},       {10, 10, 20},    {11, 11, 19},    {12, 12, 18},
    {13, 13, 9},     {14, 15, 10},    {16, 16, 17},    {19, 19, 17},    {17, 18, 13},    {20, 20, 15},    {21, 21, 16},
    {22, 22, 14},    {23, 25, 5},     {26, 26, 12},    {33, 36, 1},     {38, 38, 21},    {39, 39, 54},    {40, 40, 22},
    {41, 41, 23},    {44, 57, 8},     {58, 58, 4},     {61, 61, 34},    {62, 62, 29},    {63, 63, 30},    {64, 64, 31},
    {65, 65, 36},    {66, 66, 37},    {67, 67, 33},    {68, 68, 38},    {69, 69, 35},    {70, 70, 39},    {71, 71, 40},
    {72, 72, 41},    {73, 73, 42},    {74, 74, 44},    {75, 75, 45},    {77, 77, 24},    {78, 79, 25},    {82, 83, 25},
    {88, 89, 25},    {93, 94, 25},    {80, 80, 26},    {81, 81, 27},    {87, 87, 27},    {92, 92, 27},    {84, 84, 28},
    {90, 90, 28},    {95, 95, 28},    {96, 98, 32},    {99, 99, 47},    {134, 135, 47},  {100, 101, 48},  {103, 104, 48},
    {107, 108, 48},  {113, 114, 48},  {117, 117, 48},  {121, 123, 48},  {125, 125, 48},  {105, 105, 49},  {110, 111, 49},
    {116, 116, 49},  {119, 120, 49},  {124, 124, 49},  {129, 129, 49},  {133, 133, 49},  {136, 136, 49},  {145, 147, 49},
    {115, 115, 50},  {127, 128, 50},  {131, 131, 51},  {132, 132, 52},  {137, 137, 52},  {142, 143, 52},  {139, 140, 53},
    {148, 148, 43},  {150, 158, 46},  {159, 167, 55},  {168, 169, 11},  {172, 172, 56},
};

}  // namespace

// Chooses the page for an item of the tree. The possible results are a page number, 0 for the
// blank page, or -1 when a childless item has no page, so check for -1 before using the result as
// an index into PagineVQT.
int PaginaVoceVQT(int id, int padre, bool figli) {
  // Top-level items, marked by parent -1, never reach the table. One with children shows the blank
  // page, and one without uses its own id as the page number, so id 6 gives page 6. Such an id
  // must stay within the rows of PagineVQT.
  if (padre == -1) return figli ? 0 : id;
  // The table is consulted before the children are considered, so a nested item listed there keeps
  // its page even when it has children.
  for (const PaginaVoci& p : kPagine)
    if (id >= p.da && id <= p.a) return p.pagina;
  // An unlisted parent only groups other items and gets the blank page. An unlisted leaf gets -1,
  // which keeps "no page" distinct from "blank page".
  return figli ? 0 : -1;
}

// Links an enabling field to the value it governs on one page, with the value's lower and upper
// limits where given. Several limits go with presets in ImpostazioniVQT: item 68 opens page 38
// with IMPORTO3=516 and TEMPN12=30, exactly the lower limits of their pairs here. When a tariff
// changes, look at both tables. SolaLetturaVQT also reads these rows, so they affect locking too.
const QVector<CoppiaVQT>& CoppieVQT() {
  static const QVector<CoppiaVQT> c{
      {1, "LOGIC1", "PERC1"},
      {2, "LOGIC3", "NUM2"},
      {4, "LOGIC1", "PERC2", 0, 100},
      {5, "LOGIC1", "NUM1", 0, 100},
      {5, "LOGIC2", "NUM2", 0, 100},
      {5, "LOGIC3", "NUM3", 0, 100, "LOGIC8"},
      {5, "LOGIC4", "NUM4", 0, 100, "LOGIC9"},
      {5, "LOGIC5", "NUM5", 0, 100, "LOGIC10"},
      {5, "LOGIC6", "NUM6", 0, 100, "LOGIC11"},
      {5, "LOGIC12", "NUM7", 0, 100},
      {5, "LOGIC13", "NUM8", 0, 100},
      {5, "LOGIC14", "NUM9", 0, 100},
      {5, "LOGIC18", "TEMPN2"},
      {5, "LOGIC19", "TEMPN3"},
      {5, "TEMPL5", "TEMPN4"},
      {8, "LOGIC1", "NUM1", 20, 30},
      {10, "LOGIC1", "NUM2", 20, 100},
      {11, "LOGIC1", "NUM1", 0, 30},
      {17, "LOGIC1", "NUM1", 0, 30},
      {18, "LOGIC1", "NUM2", 0, 30},
      {18, "LOGIC2", "NUM3", 0, 50},
      {22, "LOGIC1", "PERC1", 0, 100},
      {24, "LOGIC4", "IMPORTO9", 206.58, 387.34},
      {24, "LOGIC5", "IMPORTO11", 25.82, 51.65},
      {26, "LOGIC6", "IMPORTO21", 206.58, 387.34},
      {26, "LOGIC7", "IMPORTO22", 25.82, 51.65},
      {27, "LOGIC7", "IMPORTO18", 260, 600},
      {28, "LOGIC3", "IMPORTO22", 50, 100},
      {28, "LOGIC8", "IMPORTO23", 260, 600},
      {29, "LOGIC1", "IMPORTO1", 362, 999999},
      {29, "LOGIC2", "IMPORTO3", 258, 999999},
      {31, "LOGIC3", "IMPORTO7", 0, 52},
      {32, "LOGIC1", "IMPORTO16", 50, 100},
      {35, "LOGIC1", "IMPORTO1", 155, 258},
      {37, "LOGIC1", "IMPORTO8", 1200, 1600},
      {37, "LOGIC2", "IMPORTO1", 300, 999999},
      {37, "LOGIC3", "IMPORTO2", 450, 999999},
      {37, "LOGIC4", "IMPORTO3", 900, 1200},
      {37, "LOGIC5", "IMPORTO4", 1200, 1600},
      {38, "LOGIC2", "IMPORTO3", 516, 99999},
      {38, "LOGIC4", "TEMPN12", 30, 100},
      {38, "LOGIC6", "IMPORTO4", 26, 99999},
      {38, "LOGIC7", "IMPORTO5", 18, 99999},
      {38, "LOGIC8", "IMPORTO15", 52, 99999},
      {38, "LOGIC9", "IMPORTO6", 26, 99999},
      {38, "LOGIC11", "IMPORTO7", 103, 99999},
      {38, "LOGIC12", "IMPORTO8", 207, 99999},
      {38, "LOGIC13", "IMPORTO9", 77, 99999},
      {38, "LOGIC14", "IMPORTO10", 77, 99999},
      {38, "LOGIC15", "IMPORTO11", 15, 99999},
      {38, "LOGIC16", "IMPORTO12", 155, 99999},
      {38, "LOGIC17", "IMPORTO13", 26, 99999},
      {38, "LOGIC18", "IMPORTO14", 26, 99999},
      {38, "LOGIC19", "IMPORTO22", 129, 99999},
      {38, "LOGIC20", "IMPORTO17", 77, 99999},
      {38, "TEMPL1", "IMPORTO18", 103, 99999},
      {38, "TEMPL2", "IMPORTO19", 77, 99999},
      {39, "LOGIC1", "IMPORTO7", 0, 100},
      {41, "LOGIC1", "IMPORTO1", 0, 25},
      {42, "LOGIC2", "IMPORTO5", 77, 99999},
      {42, "LOGIC3", "IMPORTO6", 155, 99999},
      {42, "LOGIC4", "IMPORTO9", 52, 99999},
      {42, "LOGIC5", "TEMPN5", 0, 100},
      {43, "LOGIC1", "NUM6", 0, 30},
      {46, "LOGIC1", "NUM1", 0, 100},
      // Value edits without a check box: always enabled, within their limits.
      {19, "", "NUM2", 10, 50},
      {24, "", "IMPORTO10", 51.65, 77.47},
      {26, "", "IMPORTO20", 51.65, 77.47},
      {27, "", "IMPORTO10", 70, 130},
      {28, "", "IMPORTO10", 70, 130},
      {35, "", "PERC1", 20, 40},
      {37, "", "IMPORTO7", 154.94, 999999},
      {38, "", "IMPORTO20", 26, 999999},
      {38, "", "IMPORTO1", 5, 99999},
      {38, "", "IMPORTO2", 25, 99999},
  };
  return c;
}

// Gives the settings of items by id range: the caption rule read by DescrizioneVoce and the preset
// texts read by ValoriImpostazione. Because the table is static, its rows are built on the first
// call and the returned reference stays valid afterwards. The texts are not checked against the
// page's fields, so names here must match those in PagineVQT.
const QVector<ImpostazioneVQT>& ImpostazioniVQT() {
  // The fixed amounts the map-type and building-unit variants share.
  const QString kMappali = QStringLiteral(
      "IMPORTO1=160;IMPORTO2=22.47;IMPORTO3=13.94;IMPORTO4=80;IMPORTO5=80;IMPORTO6=100;IMPORTO7=60;IMPORTO8=22.47;IMPORTO9=13.94;"
      "IMPORTO11=170;IMPORTO12=17;IMPORTO13=80;IMPORTO14=9;IMPORTO15=75;");
  // This text ends without a semicolon while the one above ends with one, so what is appended to
  // it must begin with ";". Otherwise the last value would run into the next name, as in
  // "IMPORTO20=13.94IMPORTO5=22.47", which parses as IMPORTO20 set to 0 and leaves IMPORTO5 out.
  // The map-type text skips IMPORTO10 on purpose of its rows, which set it to 70 in their other
  // preset text.
  const QString kUnita = QStringLiteral(
      "IMPORTO1=22.47;IMPORTO2=13.94;IMPORTO3=22.47;IMPORTO4=13.94;IMPORTO13=22.47;IMPORTO14=13.94;IMPORTO18=22.47;IMPORTO20=13.94");
  // Ranges include both ends and do not overlap, so each id has at most one row and the row order
  // is free; 93, for instance, stands before 89. Numbers are written with a decimal point whatever
  // the user's locale, and a semicolon cannot be part of a description because it separates the
  // presets.
  static const QVector<ImpostazioneVQT> t{
      {3, 3, 1, "Consegne, riconsegne, inventari, bilanci di fondi rustici", false, "", "DESCRIZIONE2=Pianura"},
      {6, 6, 1, "Funzioni contabili e amministrative di case e beni rustici", false, "", "DESCRIZIONE2=Fondi rustici - Amministrazione"},
      {7, 7, 1, "Prestazioni per compravendite, affitti e colonie parziali.", false, "", "DESCRIZIONE2=Compravendita"},
      {9, 9, 1, "Rilievi topografici", false, "", "DESCRIZIONE2=Terreni nudi o poco alberati ...;NUM2=2"},
      {10, 10, 1, "Triangolazioni e poligonazioni", true},
      {11, 11, 1, "Rilievi di strade e canali", false, "", "DESCRIZIONE2=Terreni nudi o poco alberati ...;NUM2=10"},
      {12, 12, 1, "", false, "", "NUM2=30;NUM3=50;LOGIC3=false;LOGIC4=false"},
      {13, 13, 1, "Rilievi dei centri abitati", false, "", "DESCRIZIONE2=Calcolo delle superfici"},
      {14, 14, 1, "Rilievo di fabbricati e delle aree fabbricabili", false, "", "DESCRIZIONE2=Piante delle aree fabbricabili;DESCRIZIONE4=1:50"},
      {15, 15, 1, "Lottizzazioni", false, "", "DESCRIZIONE4=1:50;NUM2=20"},
      {16, 16, 1, "Stima di fondi rustici e delle aree fabbricabili", false, "", "DESCRIZIONE4=Fondi rustici;DESCRIZIONE2=Stima Analitica;NUM1=30"},
      {17, 17, 1, "Misura e stima delle scorte morte, della legna e delle piante"},
      {18, 18, 1, "Stima dei danni prodotti dall'incendio"},
      {19, 19, 1, "Stime, inventari e consegne di fabbricati", false, "", "DESCRIZIONE2=Stima Analitica;NUM1=0"},
      {20, 20, 1, "Divisione patrimoniale"},
      {21, 21, 1, "Stime per espropriazione", false, "", "DESCRIZIONE4=Fondi rustici;DESCRIZIONE2=Stima Analitica"},
      {22, 22, 1, "Perizie per affitti di fondi rustici e urbani", false, "", "DESCRIZIONE2=Fondo rustico"},
      // Items 24 and 25 take item 23's set-up (their lists are their own).
      {23, 25, 0, "COSTRUZIONI - |@1", false, "",
       "DESCRIZIONE2=A) Costruzioni rurali comuni;NUM1=100;NUM2=100;NUM3=100;NUM4=100;NUM5=100;NUM6=100;NUM7=100;NUM8=100;NUM9=100;"
       "LOGIC17=true"},
      {26, 26, 1, "Collaudi di opere di terzi", false, "", "DESCRIZIONE2=Collaudo ed esami di atti contabili"},
      {33, 33, 0, "Onorario integrativo a vacazione", false, "IMPORTO1=22.47;IMPORTO2=13.94;PERC1=50"},
      {34, 34, 0, "Onorario per lavori a vacazione", false, "IMPORTO1=44.93;IMPORTO2=28.41"},
      {35, 35, 1, "Conferenze", false, "", "IMPORTO1=0.339"},
      {36, 36, 1, "Tipi di frazionamento", false, "", "IMPORTO3=0.407"},
      {38, 38, 1, "@1", false, "TEMPN30=54.74;TEMPN2=20.66;TEMPN3=14.98;TEMPN4=76.95;TEMPN5=929.62"},
      {39, 40, 1, "@1"},
      {41, 41, 0, "@1", false, "",
       "DESCRIZIONE2=Prefattibilità ambientale;DESCRIZIONE3=Puntuali;DESCRIZIONE4=Nuove costruzioni;"
       "DESCRIZIONE5=3 componenti / impatti prevalenti;DESCRIZIONE6=Metodi empirico / descrittivi;DESCRIZIONE7=Cartografia tradizionale;"
       "DESCRIZIONE8=Assenza di alternative;DESCRIZIONE9=Analisi completa"},
      {44, 55, 1, "@4", true},
      {56, 57, 1, "@1", true},
      {58, 58, 1, "@4", false, "IMPORTO1=22.47;IMPORTO2=13.94",
       "DESCRIZIONE2=Congloberare tra il 30% e il 40%;DESCRIZIONE3=Piante o sezioni di edifici semplici;DESCRIZIONE4=1:50"},
      {61, 61, 1, "@4", false,
       "IMPORTO1=5;IMPORTO2=8;IMPORTO3=26;IMPORTO4=10;IMPORTO5=26;IMPORTO6=8;IMPORTO7=21;IMPORTO8=26;IMPORTO9=36;IMPORTO10=36;"
       "IMPORTO11=8;IMPORTO12=5;IMPORTO13=10;IMPORTO14=52;IMPORTO15=77;IMPORTO16=2.6;IMPORTO17=77;IMPORTO18=5;IMPORTO19=5;"
       "IMPORTO20=36;IMPORTO21=26"},
      {62, 62, 1, "@4", false, "IMPORTO2=77", "IMPORTO1=362;IMPORTO3=258"},
      {63, 63, 1, "@4"},
      {64, 64, 1, "@4", false,
       "IMPORTO3=26;IMPORTO4=10;IMPORTO5=26;IMPORTO6=15;IMPORTO8=52;IMPORTO9=10;IMPORTO10=10;IMPORTO11=10;IMPORTO12=10;"
       "IMPORTO13=10;IMPORTO14=10;IMPORTO15=10"},
      {65, 65, 1, "@4", false,
       "IMPORTO1=336;IMPORTO2=77;IMPORTO3=22.47;IMPORTO4=13.94;IMPORTO5=155;IMPORTO6=22.47;IMPORTO7=13.94",
       "DESCRIZIONE2=Piante o sezioni di edifici semplici;DESCRIZIONE4=1:50;DESCRIZIONE5=A) Costruzioni rurali comuni;"
       "DESCRIZIONE6=Prospetti semplici;DESCRIZIONE7=1:50"},
      {66, 66, 1, "@4", false,
       "IMPORTO1=300;IMPORTO2=450;IMPORTO3=900;IMPORTO4=1200;IMPORTO5=22.47;IMPORTO6=13.94;IMPORTO7=154.94;IMPORTO8=500",
       "DESCRIZIONE2=Piante o sezioni di edifici semplici;DESCRIZIONE4=1:50;DESCRIZIONE5=Prospetti semplici;DESCRIZIONE6=1:50"},
      {67, 67, 1, "@4", false, "", "DESCRIZIONE2=A) Costruzioni rurali comuni;DESCRIZIONE4=Prestazione completa"},
      {68, 68, 1, "@4", false, "IMPORTO1=5;IMPORTO2=25;IMPORTO16=77;IMPORTO20=26;IMPORTO21=26",
       "IMPORTO3=516;IMPORTO4=26;IMPORTO5=18;IMPORTO6=26;IMPORTO7=103;IMPORTO8=207;IMPORTO9=77;IMPORTO10=77;IMPORTO11=15;"
       "IMPORTO12=155;IMPORTO13=26;IMPORTO14=26;IMPORTO15=52;IMPORTO17=77;IMPORTO18=103;IMPORTO19=77;IMPORTO22=129;TEMPN12=30"},
      {69, 69, 1, "@5", false, "IMPORTO2=155;PERC1=20", "IMPORTO1=155"},
      {70, 70, 1, "@5", false, "IMPORTO1=26;IMPORTO2=13;IMPORTO3=18;IMPORTO4=9;IMPORTO5=15;IMPORTO6=41"},
      {71, 71, 1, "@5", false, "IMPORTO1=26;IMPORTO2=26;IMPORTO3=52;IMPORTO4=26"},
      {72, 72, 1, "@5", false, "", "DESCRIZIONE2=Perizia particolareggiata;DESCRIZIONE4=Impianti industriali completi"},
      {73, 73, 1, "@5", false,
       "IMPORTO1=26;IMPORTO2=52;IMPORTO3=26;IMPORTO4=52;IMPORTO7=52;IMPORTO8=52;IMPORTO10=77;IMPORTO11=77;IMPORTO12=2.5;"
       "IMPORTO13=129;IMPORTO14=129",
       "IMPORTO5=77;IMPORTO6=155;IMPORTO9=52"},
      {74, 74, 0, "@5", false,
       "IMPORTO1=0.52;IMPORTO2=0.77;IMPORTO3=30.99;IMPORTO4=25.82;IMPORTO5=103.29;IMPORTO6=154.94;IMPORTO7=6.2;IMPORTO8=0.21;"
       "IMPORTO9=5.16;IMPORTO10=0.46;IMPORTO11=6.97;IMPORTO12=1.29;IMPORTO13=18.08;IMPORTO14=25.82;IMPORTO15=30.99;IMPORTO16=36.15;"
       "IMPORTO17=41.32;IMPORTO18=9.04;IMPORTO19=129.11;IMPORTO20=36.15"},
      {75, 75, 0, "@10", false,
       "IMPORTO1=0.7;IMPORTO2=0.9;IMPORTO3=35;IMPORTO4=130;IMPORTO5=200;IMPORTO6=5;IMPORTO7=2;IMPORTO8=2.5;IMPORTO9=0.12;"
       "IMPORTO10=0.2;IMPORTO11=0.2;IMPORTO12=0.3;IMPORTO13=0.5;IMPORTO14=0.5;IMPORTO15=1.5;IMPORTO16=1.2;IMPORTO17=1.5;IMPORTO18=3;"
       "IMPORTO19=4;IMPORTO20=3.5;IMPORTO21=5;IMPORTO22=6;IMPORTO23=15;IMPORTO24=22;IMPORTO25=40;IMPORTO26=2.5;IMPORTO27=4.5;"
       "IMPORTO28=5.5;IMPORTO29=18;IMPORTO30=32;IMPORTO31=2;IMPORTO32=3;IMPORTO33=5;IMPORTO34=8;IMPORTO35=35;IMPORTO36=25;IMPORTO37=35"},
      {77, 77, 1, "@1", false,
       "IMPORTO1=22.47;IMPORTO2=13.94;IMPORTO3=129.11;IMPORTO4=154.94;IMPORTO5=15.49;IMPORTO6=67.14;IMPORTO7=7.75;IMPORTO8=51.65",
       "IMPORTO9=206.58;IMPORTO10=51.65;IMPORTO11=25.82"},
      {78, 78, 1, "@1", false, "IMPORTO1=7.75;IMPORTO2=361.52", "LOGIC1=true"},
      {79, 79, 1, "@1", false, "IMPORTO2=258.23;IMPORTO3=22.47;IMPORTO4=13.94", "LOGIC1=true"},
      {80, 80, 1, "@1", false,
       "IMPORTO1=129.11;IMPORTO2=22.47;IMPORTO3=13.94;IMPORTO4=154.94;IMPORTO5=15.49;IMPORTO6=67.14;IMPORTO7=7.75;IMPORTO8=51.65;"
       "IMPORTO9=25.82;IMPORTO10=15.49;IMPORTO12=25.82;IMPORTO13=41.32;IMPORTO14=22.47;IMPORTO15=13.94;IMPORTO16=51.65;"
       "IMPORTO17=7.75;IMPORTO18=22.47;IMPORTO19=13.94",
       "IMPORTO20=51.65;IMPORTO21=206.58;IMPORTO22=25.82"},
      {82, 82, 1, "@1", false, "IMPORTO1=9;IMPORTO2=400;IMPORTO3=22.47;IMPORTO4=13.94", "LOGIC1=true"},
      {83, 83, 1, "@1", false, "IMPORTO2=300;IMPORTO3=22.47;IMPORTO4=13.94", "LOGIC1=true"},
      {88, 88, 1, "@1", false, "IMPORTO1=10;IMPORTO2=400;IMPORTO3=22.47;IMPORTO4=13.94;IMPORTO5=22.47;IMPORTO6=13.94", "LOGIC1=true"},
      {93, 93, 1, "@1", false, "IMPORTO1=10;IMPORTO2=400;IMPORTO3=22.47;IMPORTO4=13.94;IMPORTO5=22.47;IMPORTO6=13.94", "LOGIC1=true"},
      {89, 89, 1, "@1", false, "IMPORTO2=300;IMPORTO3=22.47;IMPORTO4=13.94;IMPORTO5=22.47;IMPORTO6=13.94", "LOGIC1=true"},
      {94, 94, 1, "@1", false, "IMPORTO2=300;IMPORTO3=22.47;IMPORTO4=13.94;IMPORTO5=22.47;IMPORTO6=13.94", "LOGIC1=true"},
      {81, 81, 1, "@1", false,
       kMappali + QStringLiteral("IMPORTO16=22.47;IMPORTO17=13.94;IMPORTO19=22.47;IMPORTO20=13.94"),
       "IMPORTO10=70;IMPORTO18=260"},
      {87, 87, 1, "@1", false,
       kMappali + QStringLiteral("IMPORTO16=22.47;IMPORTO17=13.94;IMPORTO19=22.47;IMPORTO20=13.94"),
       "IMPORTO10=70;IMPORTO18=260"},
      {92, 92, 1, "@1", false,
       kMappali + QStringLiteral("IMPORTO16=22.47;IMPORTO17=13.94;IMPORTO19=22.47;IMPORTO20=13.94"),
       "IMPORTO10=70;IMPORTO18=260"},
      {84, 84, 1, "@1", false,
       kMappali + QStringLiteral("IMPORTO16=28;IMPORTO17=18;IMPORTO18=28;IMPORTO19=44;IMPORTO20=22.47;IMPORTO21=13.94;IMPORTO24=22.47;IMPORTO25=13.94;IMPORTO22=70"),
       "IMPORTO10=70;IMPORTO23=260"},
      {90, 90, 1, "@1", false,
       kMappali + QStringLiteral("IMPORTO16=20;IMPORTO17=10;IMPORTO18=28;IMPORTO19=44;IMPORTO20=22.47;IMPORTO21=13.94;IMPORTO24=22.47;IMPORTO25=13.94"),
       "IMPORTO10=70;IMPORTO23=260;IMPORTO22=50"},
      {95, 95, 1, "@1", false,
       kMappali + QStringLiteral("IMPORTO16=20;IMPORTO17=10;IMPORTO18=28;IMPORTO19=44;IMPORTO20=22.47;IMPORTO21=13.94;IMPORTO24=22.47;IMPORTO25=13.94"),
       "IMPORTO10=70;IMPORTO23=260;IMPORTO22=50"},
      {96, 96, 1, "@1", false,
       kUnita + QStringLiteral(";IMPORTO5=22.47;IMPORTO6=13.94;IMPORTO9=207;IMPORTO10=413.17"),
       "IMPORTO16=50"},
      {97, 97, 1, "@1", false,
       kUnita + QStringLiteral(";IMPORTO5=22.47;IMPORTO6=13.94;IMPORTO9=40"),
       "IMPORTO16=50"},
      {98, 98, 1, "@1", false,
       kUnita + QStringLiteral(";IMPORTO9=40")},
      {99, 99, 0, "@9"},
      {134, 135, 0, "@11"},
      {100, 101, 0, "@9", false, "DESCRIZIONE2=Minimo"},
      {103, 104, 0, "Perizia in materia di bilancio e conto di profitti e perdite - |@5", false, "DESCRIZIONE2=Minimo"},
      {107, 108, 0, "Perizia in materia di avarie - |@5", false, "DESCRIZIONE2=Minimo"},
      {113, 114, 0, "Accertamenti e analisi - |@5", false, "DESCRIZIONE2=Minimo"},
      {117, 117, 0, "@11", false, "DESCRIZIONE2=Minimo"},
      {121, 123, 0, "@11", false, "DESCRIZIONE2=Minimo"},
      {125, 125, 0, "@11", false, "DESCRIZIONE2=Minimo"},
      {105, 105, 0, "@9"},
      {110, 111, 0, "@5"},
      {116, 116, 0, "@11"},
      {124, 124, 0, "@11"},
      {129, 129, 0, "@11"},
      {133, 133, 0, "@11"},
      {136, 136, 0, "@11"},
      {119, 120, 0, "@4"},
      {145, 147, 0, "@4"},
      {115, 115, 0, "@9", false, "", "DESCRIZIONE2=Riduzione di 1/3"},
      {127, 128, 0, "@4", false, "", "DESCRIZIONE2=Riduzione di 1/3"},
      {131, 131, -1, "Perizia in materia medico-legale - |@4", false, "", "DESCRIZIONE2=Visita medico-legale"},
      {132, 132, 0, "Perizia in materia medico-legale - |@4", false, "", "DESCRIZIONE2=Visita medico-legale"},
      {137, 137, 0, "@11", false, "", "DESCRIZIONE2=Analisi qualitativa"},
      {143, 143, 0, "@11", false, "", "DESCRIZIONE2=Analisi qualitativa"},
      {142, 142, 0, "@4", false, "", "DESCRIZIONE2=Analisi qualitativa"},
      {139, 140, 0, "Perizia avente ad oggetto accertamenti diagnostici su animali - |@4", false, "", "DESCRIZIONE2=Visita clinica"},
      {148, 148, 1, "@6", false, "IMPORTO1=44.93;IMPORTO2=22.47;IMPORTO3=13.94",
       "DESCRIZIONE2=Piante o sezioni di edifici semplici;DESCRIZIONE5=Prospetti semplici;"
       "DESCRIZIONE4=Appartamento in edificio a disposizione regolare con consistenza maggiore di quattro unità immobilari residenziali"},
      {150, 158, 0, "Sicurezza sul lavoro |@1"},
      {159, 167, 0, "Costruzioni - |@1"},
      {168, 168, -1, "@1"},
      {172, 172, 0, "@1"},
  };
  return t;
}

// Scans for the row whose range holds the id. Null is a normal answer for ids outside the ranges,
// such as 8, so test the pointer before reading from it.
const ImpostazioneVQT* ImpostazioneDi(int id) {
  for (const ImpostazioneVQT& i : ImpostazioniVQT())
    if (id >= i.da && id <= i.a) return &i;
  return nullptr;
}

// Parses a preset text into typed values, choosing the type from the field's name.
// "DESCRIZIONE2=Pianura;NUM2=2;LOGIC3=false" gives a text, the double 2 and the boolean false.
// TEMPL fields are booleans like LOGIC, while TEMPN, IMPORTO, NUM and PERC fall through to
// numbers. An empty text gives an empty record.
Record ValoriImpostazione(const QString& testo) {
  Record r;
  for (const QString& coppia : testo.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString campo = coppia.section(QLatin1Char('='), 0, 0);
    // Everything after the first "=" is taken, so a description may itself contain that sign. For
    // the other types a wrong value raises no error: text that is not a number becomes 0, and a
    // boolean is true only when written exactly "true".
    const QString valore = coppia.section(QLatin1Char('='), 1);
    if (campo.startsWith(QLatin1String("DESCRIZIONE")))
      r.insert(campo, valore);
    else if (campo.startsWith(QLatin1String("LOGIC")) || campo.startsWith(QLatin1String("TEMPL")))
      r.insert(campo, valore == QLatin1String("true"));
    else
      r.insert(campo, valore.toDouble());
  }
  return r;
}

// Builds an item's caption from a rule and its title. "@n" means the title from its nth character,
// counted from 1, and text before "|" is put in front. With "COSTRUZIONI - |@1" the whole title
// follows the prefix, while "@4" drops the first three characters, so "a) Rilievi" becomes
// "Rilievi".
QString DescrizioneVoce(const char* regola, const QString& titolo) {
  const QString r = QString::fromUtf8(regola);
  const QString prefisso = r.contains(QLatin1Char('|')) ? r.section(QLatin1Char('|'), 0, 0) : QString();
  const QString resto = r.contains(QLatin1Char('|')) ? r.section(QLatin1Char('|'), 1) : r;
  // A rule without "@" is a fixed caption and the title is ignored. This includes the empty rule
  // of item 12, which gives an empty caption.
  if (!resto.startsWith(QLatin1Char('@'))) return r;
  // The rule counts from 1 and mid counts from 0, hence the subtraction: "@10" starts at index 9.
  // If the title is shorter than that, only the prefix is left.
  return prefisso + titolo.mid(resto.mid(1).toInt() - 1);
}

// Fee limits for the items that kPagine sends to pages 49 and 50, with each id listed once. Every
// row states its limits twice, as caption text in Italian notation and as numbers, as with
// "4.852,11" and 4852.11. Nothing derives one from the other, so update them together. An item
// added to either page needs its id here if it is to have limits.
const QVector<IntervalloOnorario>& IntervalliOnorarioVQT() {
  static const QVector<IntervalloOnorario> t{
      {{105, 119, 120, 124}, " Onorario (minimo € 145,12 - massimo € 970,42)", 145.12, 970.42},
      {{110}, " Onorario (minimo € 145,12 - massimo € 484,95)", 145.12, 484.95},
      {{111}, " Onorario (minimo € 193,67 - massimo € 582,05)", 193.67, 582.05},
      {{116}, " Onorario (minimo € 145,12 - massimo € 582,05)", 145.12, 582.05},
      {{128, 129}, " Onorario (minimo € 241,70 - massimo € 4.852,11)", 241.70, 4852.11},
      {{133}, " Onorario (minimo € 48,03 - massimo € 290,77)", 48.03, 290.77},
      {{136}, " Onorario (minimo € 96,58 - massimo € 387,86)", 96.58, 387.86},
      {{127, 145}, " Onorario (minimo € 48,03 - massimo € 145,12)", 48.03, 145.12},
      {{146}, " Onorario (minimo € 48,03 - massimo € 407,48)", 48.03, 407.48},
      {{147}, " Onorario (minimo € 48,03 - massimo € 484,95)", 48.03, 484.95},
      {{115}, " Onorario (minimo € 96,58 - massimo € 484,95)", 96.58, 484.95},
  };
  return t;
}

// Gives the default class text for two parallel runs of nine items, 150 to 158 and 159 to 167,
// which share one list. Items nine apart use the same entry: 150 and 159 both take the first.
// Other ids get an empty string.
QString ClassePredefinitaVQT(int id) {
  // The position in this list is the item's offset within its run, so the order must follow the
  // ids. The tests on 4 and 7 below depend on it too, and both id ranges would have to grow with
  // the list.
  static const char* const classi[] = {
      "Costruzioni informate a grande semplicità",
      "Impianti per industrie molitorie, cartarie, alimentari",
      "Impianti di fognatura domestica o industriale",
      "Impianti dell'elettrochimica e dell'elettrometallurgia",
      "Macchine isolate e loro parti",
      "Linee tramviarie e strade ferrate in pianure e collina",
      "Bonifiche ed irrigazioni a deflusso naturale",
      "Fognature urbane",
      "Costruzioni ed edifici per opere idrauliche",
  };
  if (id >= 150 && id <= 158) {
    const int k = id - 150;
    // Offsets 4 and 7 carry no category letter. Item 154 therefore gives "Macchine isolate e loro
    // parti" alone, while item 155 gives "A) Linee tramviarie e strade ferrate in pianure e
    // collina".
    return (k == 4 || k == 7 ? QString() : QStringLiteral("A) ")) + QString::fromUtf8(classi[k]);
  }
  if (id >= 159 && id <= 167) {
    const int k = id - 159;
    // The same two offsets lose only the category part and keep the rest of the prefix: item 166
    // has offset 7 and gives "Prog. e D.LL. - Fognature urbane", while item 159 begins with "CAT.
    // A - Prog. e D.LL. - ".
    return (k == 4 || k == 7 ? QStringLiteral("Prog. e D.LL. - ") : QStringLiteral("CAT. A - Prog. e D.LL. - ")) +
           QString::fromUtf8(classi[k]);
  }
  return {};
}

}  // namespace tariffs::vqt
