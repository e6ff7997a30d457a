/*
 * Builds one fixed table of 101 form pages, each a page name with a flat list of control
 * descriptions, and answers two questions about it: which page an item opens, and which controls
 * follow a given check box. Small builder functions describe single controls and choice lists,
 * seven functions append pages in order, and PaginePeriti() runs them once and then hands out the
 * same table. A page has no stored number: its position is its number, and PaginaVocePeriti
 * returns such positions as plain integers, so the order of the pages and of the seven calls must
 * not change without changing its maps. Control names are the other link, because
 * CompagniCasellaPeriti looks up companions by the exact names used in the pages.
 */
#include "tariffs/PaginePeriti.h"

#include <QHash>

namespace tariffs {

namespace {

using T = TipoControlloPeriti;
using S = SorgentePeriti;

// The braces fill ControlloPeriti by position: type, name, caption, field. Name, caption and field
// are all strings, so swapping two of them, here or in the struct, would still compile and give
// wrong controls. Captions go through fromUtf8 because many hold "€" or accented letters; read as
// Latin-1, the three UTF-8 bytes of "€" would become three separate characters.
ControlloPeriti testo(const char* nome, const char* didascalia, const char* campo) {
  return {T::Testo, QString::fromUtf8(nome), QString::fromUtf8(didascalia), QString::fromLatin1(campo)};
}
// The limits are set after the four positional members, so only numeric controls carry them. The
// step is 1 unless the caller gives one: the hardship percentage runs 0 to 60 in whole points,
// while the charge per hectometre passes 0.01 to reach amounts between 6.97 and 13.94.
ControlloPeriti numero(const char* nome, const char* didascalia, const char* campo, double minimo, double massimo,
                       double passo = 1) {
  ControlloPeriti c{T::Numero, QString::fromUtf8(nome), QString::fromUtf8(didascalia), QString::fromLatin1(campo)};
  c.minimo = minimo;
  c.massimo = massimo;
  c.passo = passo;
  return c;
}
// Each entry is stored with its caption as its value, so the wording is also the data. Rewording a
// voice, even dropping the trailing space in "Edifici con pianta complicata e ambienti di varia
// forma ", gives a value that no longer equals the one produced before. Use codificata when
// caption and value have to differ.
ControlloPeriti scelta(const char* nome, const char* didascalia, const char* campo, std::initializer_list<const char*> voci) {
  ControlloPeriti c{T::Scelta, QString::fromUtf8(nome), QString::fromUtf8(didascalia), QString::fromLatin1(campo)};
  for (const char* v : voci) c.scelte.append({QString::fromUtf8(v), QString::fromUtf8(v)});
  return c;
}
// Takes ready-made caption and value pairs, normally from numeri() or codici(), and moves them in.
// Unlike scelta, the caption can be reworded here without touching the value.
ControlloPeriti codificata(const char* nome, const char* didascalia, const char* campo, QVector<SceltaPeriti> scelte) {
  ControlloPeriti c{T::Codificata, QString::fromUtf8(nome), QString::fromUtf8(didascalia), QString::fromLatin1(campo)};
  c.scelte = std::move(scelte);
  return c;
}
// Used throughout with LOGIC fields. Where a box governs other controls, that link is not stored
// here: it lives by name in CompagniCasellaPeriti.
ControlloPeriti casella(const char* nome, const char* didascalia, const char* campo) {
  return {T::Casella, QString::fromUtf8(nome), QString::fromUtf8(didascalia), QString::fromLatin1(campo)};
}
// The field is left empty, so the table ties a list to no field. The entries are not given either;
// only the name and the caption are known here.
ControlloPeriti lista(const char* nome, const char* didascalia) {
  return {T::Lista, QString::fromLatin1(nome), QString::fromUtf8(didascalia)};
}
ControlloPeriti spunte(const char* nome, const char* didascalia = "") {
  return {T::ListaSpunte, QString::fromLatin1(nome), QString::fromUtf8(didascalia)};
}
// Static text: the second argument is the text to show, placed in the caption position, and the
// field stays empty.
ControlloPeriti etichetta(const char* nome, const char* testo) {
  return {T::Etichetta, QString::fromLatin1(nome), QString::fromUtf8(testo)};
}
ControlloPeriti griglia(const char* nome) { return {T::Griglia, QString::fromLatin1(nome)}; }
// Opens a group. The page list is flat, so the controls that belong to the panel are simply those
// that follow, up to the next fine(). Each group in this file is closed before another is opened,
// and none is nested.
ControlloPeriti pannello(const char* nome) { return {T::Pannello, QString::fromLatin1(nome)}; }
// The closing mark is a panel with an empty name, which is why a real panel must always have one.
// Leaving out a fine() would make the controls that follow look like part of the same group.
ControlloPeriti fine() { return {T::Pannello}; }

// A control of a numbered family ("cxDBTextEditPROVA3" on "TEMPN3").
ControlloPeriti numerato(ControlloPeriti c, const QString& nome, const QString& campo) {
  // Replaces the name and field of an already built control. The builders take const char*, while
  // numbered names are put together at run time as QString, so callers pass "" for both and fill
  // them in here. Caption, type and limits stay as built.
  c.nome = nome;
  c.campo = campo;
  return c;
}

// Values are stored as double, even when written as whole numbers, as in {"Normale", 1}. Captions
// may contain non-ASCII text such as "già", hence fromUtf8.
QVector<SceltaPeriti> numeri(std::initializer_list<std::pair<const char*, double>> l) {
  QVector<SceltaPeriti> v;
  for (const auto& [t, n] : l) v.append({QString::fromUtf8(t), n});
  return v;
}
// The counterpart of numeri() for codes that must stay text: "00" and "07" would lose their
// leading zero if stored as numbers.
QVector<SceltaPeriti> codici(std::initializer_list<std::pair<const char*, const char*>> l) {
  QVector<SceltaPeriti> v;
  for (const auto& [t, n] : l) v.append({QString::fromUtf8(t), QString::fromLatin1(n)});
  return v;
}

// Eight area bands rising by 0.5, from 1 to 4.5. Pages that use this list also have a numeric
// control captioned "Oltre 20.000 mq" on the same field, starting at 4 with the same 0.5 step, so
// values above 4.5 can be expressed too.
QVector<SceltaPeriti> superfici() {
  return numeri({{"fino a 100 mq", 1}, {"da 101 a 500 mq", 1.5}, {"da 501 a 1000 mq", 2}, {"da 1001 a 5000 mq", 2.5},
                 {"da 5001 a 10000 mq", 3}, {"da 10001 a 15000 mq", 3.5}, {"da 15001 a 20000 mq", 4}, {"oltre 20000 mq", 4.5}});
}
// "da 21 a 40" between its neighbours 0.8 and 0.5.
QVector<SceltaPeriti> riduzioni() { return numeri({{"da 1 a 10", 1}, {"da 11 a 20", 0.8}, {"da 21 a 40", 0.6}, {"oltre 41", 0.5}}); }
// The values run from -2 to 2 and include 0, so code that reads them cannot treat 0 or a negative
// number as "nothing chosen". On TabSheetSTATODIFATTO the numeric control on the same field has
// the range 0 to 99, which leaves out -2 and -1.
QVector<SceltaPeriti> impianti() {
  return numeri({{"ambiente a maggior rischio di incendio", -2}, {"già classificati zona 1 - 2", -1}, {"già classificati zona 0", 0},
                 {"locali ad uso medico di GR 0", 1.2}, {"locali ad uso medico di GR 1", 1.5}, {"locali ad uso medico di GR 2", 2}});
}
// Used by the exposure and acoustics pages. The electrical pages use complessitaSpin instead,
// which offers steps of 0.1 between 1 and 2 rather than these three fixed levels.
QVector<SceltaPeriti> complessita() { return numeri({{"Normale", 1}, {"Media", 1.25}, {"Difficile", 1.5}}); }
// The increments shrink as the count grows: 1, 1.25, 1.4, then 0.1 for each further unit up to
// 1.7. The caption is the count and the value is the coefficient, so choosing "3" stores 1.4, not
// 3.
QVector<SceltaPeriti> erogatori() { return numeri({{"1", 1}, {"2", 1.25}, {"3", 1.4}, {"4", 1.5}, {"5", 1.6}, {"6", 1.7}}); }
// Six load bands, one step of 0.1 each, from 1 to 1.5. Both fire prevention pages that have a fire
// load panel share this list, so a change here reaches both.
QVector<SceltaPeriti> carichi() {
  return numeri({{"fino a 30 kg/mq", 1}, {"> di 30 e fino a 60 kg/mq", 1.1}, {"> di 60 e fino a 90 kg/mq", 1.2},
                 {"> di 90 e fino a 120 kg/mq", 1.3}, {"> 120 e fino a 180 kg/mq", 1.4}, {"> 180 e fino a 240 kg/mq", 1.5}});
}

// The value of a category is its position counted from 1, not its letter code: "A" is 1, "C CUOI,
// ..." is 7, "M1 PROVE SU LEGHE METALLICHE" is 15 and "X VETRI " is 43. Inserting or reordering a
// name shifts the number of those after it, so a new category keeps the present numbers only at
// the end.
QVector<SceltaPeriti> categorie() {
  static const char* const nomi[] = {
      "A", "B1", "B2  CONSERVE ALIMENTARI, ESTRATTI DI CARNE", "B3 CRUSCAMI, ERBA MEDICA, FARINE ANIMALI",
      "B4  DOLCIUMI, CONFETTI, GELATI", "B5  GRASSI ED OLII ANIMALI E VEGETALI", "C CUOI, PELLI, CINGHIE, ESTRATTI TANNICI",
      "D COSMETICI, PROFUMI, DENTIFRICI, CREME ", "E MATERIE PLASTICHE", "F  FANGHI E CONCIMI", "G GAS ED EMISSIONI ATMOSFERICHE",
      "H DETERMINAZIONI DI CARATTERE GENERALE", "I IMBALLAGGI", "L  CARTA", "M1 PROVE SU LEGHE METALLICHE", "M2 OTTICA",
      "M3 ANALISI CHIMICHE STRUMENTALI", "M4 PROVE MECCANICHE", "M5 PREPARAZIONE PROVINI", "M6 ESAMI METALLOGRAFICI",
      "M7  ESAMI MACROGRAFICI", "M8 PROVE DI CORROSIONE ACCELLERATA", "N IGIENE AMBIENTALE E INDUSTRIALE", "O  COLLE",
      "P1  PETROLIFERI E PETROLCHIMICI GENERALE", "P2  STIROLO", "P3 LATTICE", "P4 GREZZO - MATERIE PRIME",
      "P5  FUEL GAS, METANO, GPL", "P6  PETROLIO-JET A1", "P7 VIRGIN NAPHTHA, BENZINA COMMERCIALE ",
      "P8 GASOLIO, GASOLIO DA VUOTO", "P9 OLIO COMBUSTIBILE, STRAIGHT RUN", "P10 OLIO LUBRIFICANTE", "P11 PARAFFINA, BITUME ",
      "P12 CARBONE", "Q  ESPLOSIVI", "R1 RIFIUTI SPECIALI E TOSSICO-NOCIVI", "R2 RIFIUTI SOLIDI URBANI", "S  TESSILI ",
      "T  TERRENI", "U MATERIALI ASSORBENTI", "X VETRI "};
  QVector<SceltaPeriti> v;
  // The bound 43 is the number of names in the array and has to be kept equal to it by hand. With
  // a larger bound the loop would read past the array; with a smaller one the last categories
  // would be missing. The first pass stores 1 and the last stores 43.
  for (int i = 0; i < 43; ++i) v.append({QString::fromUtf8(nomi[i]), double(i + 1)});
  return v;
}

using Pagine = QVector<PaginaPeriti>;
// The new page gets the current size of the table as its index, which is the number
// PaginaVocePeriti uses. Pages therefore have to be appended in their final order, and a page
// inserted in the middle moves up the number of each one after it.
void pagina(Pagine* p, const char* nome, QList<ControlloPeriti> c) { p->append({QString::fromLatin1(nome), std::move(c)}); }

// Pages 0 to 9: time, execution, testing, analyses, appraisals, building surveys.
void paginePrime(Pagine* p) {
  // Shared by the two survey pages below, so both offer the same four scales. The array behind a
  // named initializer_list lives as long as the list itself, and scelta copies the strings into
  // QString, so nothing in the pages refers to it after this function returns.
  const std::initializer_list<const char*> scale{"1:50", "1:100", "1:200", "1:500"};
  // Index 0 is the page without controls. PaginaVocePeriti returns it for a top-level item that
  // has children, so it must remain first.
  pagina(p, "TabSheetEMPTY", {});
  // The two hourly rates and the percentage are tagged S::RigaVoce, while the hours and the check
  // boxes keep the default source. The tag is part of the binding, so a field name alone does not
  // say where a value belongs. The hardship box on LOGIC1 governs the 0 to 60 percentage through
  // CompagniCasellaPeriti.
  pagina(p, "TabSheetONORARIVACAZIONE",
         {lista("cxDBListBoxVACAZIONE", " Prestazione a vacazione:"), testo("cxDBTextEditORE", " Numero ore o frazione di ora (ore):", "NUM1"),
          testo("cxDBTextEditTARIFFAORARIA", " Tariffa oraria (€):", "IMPORTO1").in(S::RigaVoce),
          testo("cxDBTextEditOREAIUTANTI", " Numero di ore di aiutanti di concetto (ore):", "NUM2"),
          testo("cxDBTextEditTARIFFAAIUTANTI", " Tariffa oraria degli aiutanti (€):", "IMPORTO2").in(S::RigaVoce),
          casella("cxDBCheckBoxDISAGEVOLI", "Aumento per condizioni disagevoli ", "LOGIC1"),
          numero("cxDBSpinEditDISAGEVOLI", " Aumento per condizioni disagevoli (%):", "PERC", 0, 60).in(S::RigaVoce),
          casella("cxDBCheckBoxRIDONORARIOINTEGRATIVO", "Riduzione del 50% per onorario integrativo", "LOGIC2")});
  // LOGIC1 and NUM2 form a pair: the box for works direction without assistance has
  // cxDBSpinEditPERCDIRLAV as its companion. The upper limit of 50 repeats the "max 50%" in the
  // box's caption, so the two should change together.
  pagina(p, "TabSheet1",
         {lista("cxDBListBoxPRESTAZIONIESECUZIONE", " Categoria dell'opera:"),
          scelta("cxDBComboBoxDESCRIZIONE2", " Tipo di opera:", "DESCRIZIONE2", {"Esecuzione integrale", "Esecuzione non integrale"}),
          testo("cxDBTextEditIMPORTOCOSTRUZIONI", " Importo lavori (€):", "IMPORTO1"), spunte("cxCheckListBoxESECUZIONENONINTEGRALE", " Prestazioni eseguite:"),
          casella("cxDBCheckBoxMAGGINCARICOPARZIALE", "Maggiorazione per incarico parziale ", "LOGIC8"),
          casella("cxDBCheckBoxPERCDIRLAV", "Aumento per direzione lavori senza assistenza (max 50%):", "LOGIC1"),
          numero("cxDBSpinEditPERCDIRLAV", " Aumento per direzione lavori (%):", "NUM2", 0, 50)});
  pagina(p, "TabSheetCOLLAUDO",
         {testo("cxDBTextEditIMPORTOCOLLAUDO", " Importo o valore dell'opera (€):", "IMPORTO1"),
          scelta("cxDBComboBoxCOLLAUDO", " Tipo collaudo:", "DESCRIZIONE2",
                 {"Collaudo e riparto spese fra condomini, coutenti ecc.", "Collaudo ed esame atti contabili"})});
  // conEtichetta gives the caption its own name, so it can be addressed apart from the input. The
  // minimum-fee notice is marked hidden from the start and has no field.
  pagina(p, "TabSheetPERITICHIMICI",
         {testo("cxDBTextEditIMPORTOANALISI", " Valore stimato (€):", "IMPORTO1").conEtichetta("cxLabelPERCHIMICI"),
          etichetta("LabelWARNINGANALISI", "Per ogni analisi deve essere corrisposto un minimo di 12,91 euro").nascondi()});
  pagina(p, "TabSheetONORARIDISCREZIONE",
         {lista("cxDBListBoxONORARIDISCREZIONE", " Prestazione a discrezione:"), testo("cxDBTextEditIMPORTODISCREZIONE", " Importo onorario (€):", "IMPORTO1")});
  // Two boxes on this page have companions, each with its own pair of fields: LOGIC1 with the
  // percentage in NUM2, and LOGIC2 with the amount in NUM1. The notice about amounts below 258,23
  // euro is only text, marked hidden; the table itself enforces no threshold.
  pagina(p, "TabSheetPERIZIEESTIMATIVE",
         {lista("cxDBListBoxPERIZIAESTIMATIVA", " Oggetto della perizia:"),
          scelta("cxDBComboBoxPERIZIA", " Tipo di perizia:", "DESCRIZIONE2",
                 {"Parere estimativo", "Perizia estimativa normale", "Perizia estimativa particolareggiata"}),
          testo("cxDBTextEditIMPORTOPERIZIE", " Importo stimato (€):", "IMPORTO1"),
          etichetta("LabelWARNINGPERIZIE", "Per importi minori di 258,23 euro l'onorario si calcola a discrezione").nascondi(),
          casella("cxDBCheckBoxSTIMADANNI", "Aumento per stima di danni causati da sinistri ", "LOGIC1"),
          numero("cxDBSpinEditSTIMADANNI", " Aumento per stima di danni (%):", "NUM2", 0, 100),
          casella("cxDBCheckBoxPERIZIECOMPENSO", "Compenso per migliorie straordinarie", "LOGIC2"),
          testo("cxDBTextEditPERIZIECOMPENSO", " Compenso per migliorie straordinarie (€):", "NUM1")});
  // The scale and the base drawing are tagged S::Voce, while the building type, also a choice
  // list, is not. The reduction runs from 0 to 25 percent and is the companion of the LOGIC1 box.
  pagina(p, "TabSheetRILIEVIEDILIZIE",
         {scelta("cxDBComboBoxRILABIAMMCUR", " Scala utilizzata:", "AMMCUR", scale).in(S::Voce),
          scelta("cxDBComboBoxTIPODISEGNO", " Disegno base:", "CONDUZIONE", {"Pianta o sezione", "Prospetto"}).in(S::Voce),
          testo("cxDBTextEditDIMEDIFICIO", " Dimensioni edificio: ", "NUM1"),
          scelta("cxDBComboBoxTIPOEDIFICIO", " Tipo edificio:", "DESCRIZIONE2",
                 {"Edifici con pianta semplice e ambienti regolari", "Edifici con pianta complicata e ambienti di varia forma "}),
          casella("cxDBCheckBoxRIDPRIMO", "Riduzione per altri disegni sulla base del primo e senza misurazione totalitaria", "LOGIC1"),
          numero("cxDBSpinEditRIDPRIMO", " Riduzione per altri disegni (%):", "NUM2", 0, 25)});
  pagina(p, "TabSheetRILIEVIAREEFABBRICABILI",
         {scelta("cxDBComboBoxAREEAMMCUR", " Scala utilizzata:", "AMMCUR", scale).in(S::Voce),
          testo("cxDBTextEditDIMAREE", " Dimensioni edificio: ", "NUM1")});
}

// Pages 10 to 19: land surveys and the rest of the valuations, fire prevention, energy, heating.
void pagineSeconde(Pagine* p) {
  // This page has index 9, the number PaginaVocePeriti gives for item 33. Check box fields do not
  // follow the screen order: LOGIC6 comes before LOGIC5. The LOGIC5 box has two companions, the
  // hectometres in NUM3 and the charge in NUM2. The charge is built by numero in spite of its
  // TextEdit name, with limits 6.97 and 13.94, so the name does not tell the control type.
  pagina(p, "TabSheetRILIEVITERRENI",
         {scelta("cxDBComboBoxSITTERRENO", " Situazione terreno:", "DESCRIZIONE2",
                 {"Terreno di normale percorribilità", "Terreno accidentato o difficoltosa percorribilità",
                  "Terreno molto accidentato o di difficile percorribilità"}),
          scelta("cxDBComboBoxRILTERCONDUZIONE", " Natura del territorio:", "CONDUZIONE", {"Pianura", "Collina", "Montagna"}).in(S::Voce),
          testo("cxDBTextEditDIMTERRENO", " Dimensioni del terreno (ha):", "IMPORTO1"), etichetta("cxLabelOPERAZIONI", " Operazioni eseguite "),
          casella("cxDBCheckBoxPLANIMETRICO", "Rilievo e disegno planimetrico con linee poligonali", "LOGIC1"),
          casella("cxDBCheckBoxRILALTIMETRICO", "Rilievo e disegno altimetrico con tracciamento curve di livello orizzontali", "LOGIC2"),
          testo("cxDBTextEditRILALTIMETRICO", " Distanza tra le curve orizzontali, da 2 a 10 metri (m):", "NUM1"),
          casella("cxDBCheckBoxCALCOLOGRAFICO", "Calcolo grafico delle superfici", "LOGIC3"),
          casella("cxDBCheckBoxAUMSCALAMAGG", "Disegni in scala più grande: aumento dal 10 al 20%", "LOGIC4"),
          numero("cxDBSpinEditAUMSCALAMAGG", " Aumento per disegni in scala più grande (%):", "PERC1", 10, 20),
          casella("cxDBCheckBoxSTRADE", "Rilievi di zone per la costruzione di strade e canali", "LOGIC6"),
          casella("cxDBCheckBoxPROFLONG", "Profili longitudinali: compenso addizionale", "LOGIC5"),
          testo("cxDBTextEditNUMETTPROFLONG", " Ettometri (hm):", "NUM3"),
          numero("cxDBTextEditDIRITTOFISSO", " Compenso per ettometro (€):", "NUM2", 6.97, 13.94, 0.01)});
  // Both the caption of the input and the unit "ha" are separately named labels, so either can be
  // addressed without rebuilding the input.
  pagina(p, "TabSheetPROSPEZIONE",
         {testo("cxDBTextEditIMPORTOPROSPEZIONE", " Dimensione area:", "IMPORTO1").conEtichetta("cxLabelPROSPEZIONELABEL"),
          etichetta("cxLabelPROSPEZIONEUM", "ha")});
  pagina(p, "TabSheetSTIMANAVI",
         {scelta("cxDBComboBoxTIPONAVE", " Tipo nave:", "CONDUZIONE", {"Piroscafi", "Velieri", "Motovelieri"}).in(S::Voce),
          scelta("cxDBComboBoxTIPONAVIALTRO", " Impiego:", "DESCRIZIONE2", {"Carico", "Cisterna"}),
          casella("cxDBCheckBoxMOTONAVIVECCHIE", "Piroscafi di oltre 16 anni, velieri di oltre 20 anni o certif. di classe in scadenza", "LOGIC4"),
          scelta("cxDBComboBoxTIPOVISITA", " Tipo incarico:", "DESCRIZIONE3",
                 {"Visita dettagliata per compravendita", "Visita sommaria per compilazione bilancio",
                  "Visita sommaria per valore contribuente", "Senza visita per stabilire il valore da assicurare"}),
          testo("cxDBTextEditSTAZZA", " Stazza lorda:", "IMPORTO1")});
  pagina(p, "TabSheetCONTABILITA",
         {testo("cxDBTextEditIMPORTOCONTABILITA", " Importo stimato (€):", "IMPORTO1"),
          scelta("cxDBComboBoxTIPOLAVORICONTABILITA", " Tipologia lavori:", "DESCRIZIONE2",
                 {"Riparazioni e trasformazioni", "Aggiunte ed ampliamenti", "Ordinaria manutenzione", "Altro"}),
          casella("cxDBCheckBoxRIDDIRLAVORI", "Riduzione in caso di aumento per direzione lavori senza assistenza", "LOGIC1")});
  pagina(p, "TabSheetINVENTARI",
         {testo("cxDBTextEditCANONE", " Canone annuo di locazione (€):", "IMPORTO1"), casella("cxDBCheckBoxEXNOVO", "Impostazione ex-novo", "LOGIC1")});
  // Repeats part of the land survey page with the same fields: LOGIC4 with PERC1 for the larger
  // scale, and LOGIC5 with NUM3 and NUM2 for the profiles. The limits, 10 to 20 percent and 6.97
  // to 13.94, are written out in both places and have to be kept equal by hand. Control names
  // differ, so each page has its own entries in CompagniCasellaPeriti.
  pagina(p, "TabSheetRILIEVIPICCOLICENTRIURBANI",
         {testo("cxDBTextEditDIMCENTRI", " Dimensioni del terreno (ha):", "IMPORTO1"),
          scelta("cxDBComboBoxTIPORILIEVOCENTRI", " Tipo rilievo:", "DESCRIZIONE2", {"Piccoli centri urbani", "Aree non fabbricabili"}),
          casella("cxDBCheckBoxAUMSCALA", "Disegni in scala più grande: aumento dal 10 al 20%", "LOGIC4"),
          numero("cxDBSpinEditAUMSCALA", " Aumento per disegni in scala più grande (%):", "PERC1", 10, 20),
          casella("cxDBCheckBoxPROFLONGCENTRI", "Profili longitudinali: compenso addizionale", "LOGIC5"),
          testo("cxDBTextEditETTOMETRICENTRI", " Ettometri (hm):", "NUM3"),
          numero("cxDBTextEditCOMPCENTRI", " Compenso per ettometro (€):", "NUM2", 6.97, 13.94, 0.01)});
  // The four panels hold alternative inputs for only two fields. NUM1 is a plain quantity in
  // PanelNUM1 and a dispenser coefficient in PanelEROGATORI; NUM2 is a quantity in PanelNUM2 and a
  // fire load coefficient in PanelCARICO. All four are tagged S::Attivita, so what the stored
  // number means depends on the panel that applies.
  pagina(p, "TabSheetCONFORMITAANTINCENDIO",
         {griglia("cxGridANTINCENDIO"), pannello("PanelNUM1"), testo("cxDBTextEditANTNUM1", " Quantità:", "NUM1").in(S::Attivita), fine(),
          pannello("PanelNUM2"), testo("cxDBTextEditANTNUM2", " Quantità:", "NUM2").in(S::Attivita).conEtichetta("cxLabelANTNUM2"), fine(),
          pannello("PanelCARICO"), codificata("cxDBImageComboBoxCARICOINCENDIO", " Carico d'incendio:", "NUM2", carichi()).in(S::Attivita),
          fine(), pannello("PanelEROGATORI"), codificata("cxDBImageComboBox36", " Erogatori:", "NUM1", erogatori()).in(S::Attivita), fine(),
          spunte("cxCheckListBoxFASIANTINC", " Fasi:"),
          casella("cxDBCheckBoxRINNOVOCERTI", "Ulteriore controllo dopo un primo esito non positivo", "LOGIC1")});
  // NUM1 has two controls: the list, which stores a coefficient, and the number of derogations.
  // Choosing "3" stores 0.4, while ">6" stores 1. The discretionary Kd value is kept apart in
  // NUM2.
  pagina(p, "TabSheetRICHIESTADEROGA",
         {codificata("cxDBImageComboBoxDEROGA", " Coefficiente Kd", "NUM1",
                     numeri({{"1", 0.6}, {"2", 0.5}, {"3", 0.4}, {"4", 0.35}, {"5", 0.32}, {"6", 0.3}, {">6", 1}})),
          etichetta("cxLabelDEROGA", " Deroghe oltre la sesta:"), testo("cxDBTextEditDEROGA", " Numero di deroghe:", "NUM1"),
          testo("cxDBTextEditDEROGHEPLUS", " Valore di Kd a discrezione: ", "NUM2")});
  // NUM1 occurs with and without S::Attivita: the quantity and dispenser inputs carry the tag, the
  // number of load-bearing elements does not. The tag is all that separates these bindings, so
  // dropping .in(S::Attivita) would put unrelated values on one field. The panels from PanelK
  // onward need more inputs than the NUM fields offer and spill over to IMPORTO1 to IMPORTO3,
  // PERC1 and PERC3.
  pagina(p, "TabSheetCERTDIA",
         {lista("cxDBListBoxCERTDIA", " Prestazione di prevenzione incendi:"), griglia("cxGridOPCA"), pannello("PanelOPCA1"),
          testo("cxDBTextEditOPCANUM1", " Quantità:", "NUM1").in(S::Attivita), fine(), pannello("PanelOPCA2"),
          testo("cxDBTextEditOPCANUM2", " Quantità:", "NUM2").in(S::Attivita).conEtichetta("cxLabelOPCANUM2"), fine(),
          pannello("PanelOPCAQ"), codificata("cxDBImageComboBox37", " Carico d'incendio:", "NUM2", carichi()).in(S::Attivita), fine(),
          pannello("PanelOPCAE"), codificata("cxDBImageComboBox1", " Erogatori:", "NUM1", erogatori()).in(S::Attivita), fine(),
          pannello("PanelOPCA"), spunte("cxCheckListBoxOPCA", " Fasi:"), fine(), pannello("PanelK"),
          codificata("cxDBImageComboBox2", " Attività prevalente:", "IMPORTO1",
                     numeri({{"Civile, uso commerciale e terziario", 1}, {"Stabilimento industria o similari", 0.8}, {"Impianto", 0.5}})),
          fine(), pannello("PanelKP"),
          codificata("cxDBImageComboBox3", " prestazioni professionali integrate:", "IMPORTO2",
                     numeri({{"Depositi del CPI e DIA VVF o direzione lavori", 1},
                             {"2 o più prestazioni relative alla prevenzione incendi", 1.25},
                             {"non ha redatto la documentazione per la RPC", 1.4}})),
          fine(), pannello("PanelNG"), testo("cxDBTextEditELABORATI", " Numero degli elaborati grafici: ", "PERC1"), fine(),
          pannello("PanelNE"), testo("cxDBTextEditELEMENTI", " Numero degli elementi portanti e separanti: ", "NUM1"), fine(),
          pannello("PanelNA"), testo("cxDBTextEditATTIVITA", " Numero delle attività:", "IMPORTO3"), fine(), pannello("PanelNP"),
          testo("cxDBTextEditPERSONE", " Numero delle persone presenti: ", "PERC3"), fine()});
  // The first list has an empty field, so its selection is not bound to stored data. Its three
  // entries correspond to the three coefficient lists below, held in IMPORTO1, IMPORTO2 and
  // IMPORTO3. In the last of these the values 1, 2 and 3 simply number the cases, whereas the
  // first two store factors such as 0.9. The volume bands for E.8 buildings have their own field,
  // NUM2.
  pagina(p, "TabSheetEFFICENZAENERGETICA",
         {testo("cxDBTextEditVOLUME", " Volume lordo riscaldato (mc):", "NUM1"),
          scelta("cxComboBoxCASI", " Coefficiente correttivo:", "", {"Metodo di calcolo", "Tipo di intervento", "Pluralità di unità immob."}),
          codificata("cxDBImageComboBoxCOEFFK1", " Metodo di calcolo:", "IMPORTO1", numeri({{"Metodo A", 1}, {"Metodo B", 0.9}, {"Metodo C", 0.5}})),
          codificata("cxDBImageComboBoxCOEFFK2", " Tipo di intervento:", "IMPORTO2",
                     numeri({{"con relazione tecnica di intervento tipo A", 1}, {"con relazione tecnica di intervento tipo B", 0.9},
                             {"con relazione tecnica di intervento tipo C", 0.5}})),
          casella("cxDBCheckBoxPOTENZA", "Potenza inferiore a 34 KW", "LOGIC1"),
          codificata("cxDBImageComboBoxCOEFFK3", " Pluralità di unità immob.:", "IMPORTO3",
                     numeri({{"con impianto centralizzato", 1}, {"con impianti di riscaldamento autonomi,", 2}, {"edifici classificati E.8", 3}})),
          codificata("cxDBImageComboBoxEDIFICIE8", " Volume degli edifici E.8:", "NUM2",
                     numeri({{"fino a 10.000 m3", 0.5}, {"da 10.001 a 50.000 m3", 0.4}, {"da 50.001 a 100.000 m3", 0.3}, {"oltre 100.001 m3", 0.25}})),
          testo("cxDBTextEditUNITA", " Unità immobiliari (n°):", "NUM3").conEtichetta("cxLabelUNITA")});
  // Nine fields serve nine panels, and only IMPORTO1 is shared: by the list of power bands and the
  // free input for power above 6.000 kW. The list entry "oltre 6.000" stores 0, while "da 117 a
  // 350" stores 1.6, so 0 marks the case with no fixed coefficient. TEMPN1 to TEMPN3 are used
  // because the three NUM and three IMPORTO fields are already taken.
  pagina(p, "TabSheetIMPIANTI",
         {lista("cxDBListBoxIMPIANTI", " Prestazione sugli impianti termici:"), pannello("PanelKF"),
          codificata("cxDBImageComboBoxPOTFOCOLARE", " Potenzialità dei focolari o apparecchi in kW:", "IMPORTO1",
                     numeri({{"da 34,88 a 116", 1}, {"da 117 a 350", 1.6}, {"da 351 a 500", 2.4}, {"da 501 a 700", 3}, {"da 701 a 1.000", 3.7},
                             {"da 1.001 a 2.000", 5}, {"a 2.000 a 4.000", 8.4}, {"da 4001 a 6000", 11}, {"oltre 6.000", 0}})),
          testo("cxDBTextEditPOTFOCOLARE", " Potenzialità oltre 6.000 kW (kW):", "IMPORTO1"), fine(), pannello("PanelKM"),
          codificata("cxDBImageComboBox6", " Coefficiente moltiplicatore:", "IMPORTO2",
                     numeri({{"impianto a vaso aperto e/o chiuso", 1}, {"impianto con generatore policombustibile", 1.5},
                             {"per denunce a completamento del progetto dell’impianto", 0.8}})),
          fine(), pannello("PanelKN"), testo("cxDBTextEditCOMPONENTI", " Numero di componenti o strutture (n°):", "NUM1"), fine(),
          pannello("PanelKV"), testo("cxDBTextEditSERBATOIO", " Volume di ogni m³ del serbatoio (n°):", "NUM2"), fine(), pannello("PanelKR"),
          numero("cxDBSpinEdit1", " Coefficiente di riduzione: ", "NUM3", 0.5, 1, 0.1), fine(), pannello("PanelKW"),
          testo("cxDBTextEditCENTRALE", " Potenzialità della centrale termica (kW):", "TEMPN1"), fine(), pannello("PanelE"),
          codificata("cxDBImageComboBox7", " Esponente:", "TEMPN2",
                     numeri({{"camini della centrale termica", 0.2}, {"canne fumarie collettive ramificate", 0.38}})),
          fine(), pannello("PanelMISURE"), testo("cxDBTextEditMISURE", " Misure o verifiche eseguite (n°):", "TEMPN3"), fine(),
          pannello("PanelNC"), testo("cxDBTextEditCAMINI", " Numero dei camini (n°):", "IMPORTO3"), fine()});
}

// One place for the 1 to 2 range with step 0.1, so the electrical pages agree on it. The field
// defaults to IMPORTO1; a page that already uses IMPORTO1 for something else must pass another
// one, as TabSheetFULMINAZIONE does with IMPORTO2, or two unrelated values would share a field.
ControlloPeriti complessitaSpin(const char* nome, const char* campo = "IMPORTO1") {
  return numero(nome, " Coefficiente di complessità:", campo, 1, 2, 0.1);
}

// Pages 20 to 38: the checks of electrical installations.
void pagineElettriche(Pagine* p) {
  // Several controls edit the same value: IMPORTO1 has the area list and its numeric extension,
  // and IMPORTO2 has the installation list, a free coefficient and a numeric one for risk zones.
  // Changing the field of one means changing it for the whole group.
  pagina(p, "TabSheetSTATODIFATTO",
         {codificata("cxDBImageComboBoxSTATODIFATTOKS", " Coefficiente di superficie:", "IMPORTO1", superfici()),
          numero("cxDBSpinEditSTATODIFATTOKS", " Oltre 20.000 mq:", "IMPORTO1", 4, 9999, 0.5),
          codificata("cxDBImageComboBoxSTATODIFATTOKI", " Coefficiente per impianti: ", "IMPORTO2", impianti()),
          testo("cxDBTextEditSTATODIFATTOKI", " Coefficiente a discrezione:", "IMPORTO2"),
          numero("cxDBSpinEditSTATODIFATTOKI", " Coefficiente per zone a rischio:", "IMPORTO2", 0, 99, 0.1),
          complessitaSpin("cxDBSpinEdit2", "IMPORTO3")});
  pagina(p, "TabSheetFULMINAZIONE",
         {lista("cxDBListBoxFULMINAZIONE", " Tipo di verifica:"), codificata("cxDBImageComboBoxFULMINAZIONEKS", " Coefficiente di superficie:", "IMPORTO1", superfici()),
          numero("cxDBSpinEditFULMINAZIONEKS", " Oltre 20.000 mq:", "IMPORTO1", 4, 9999, 0.5), complessitaSpin("cxDBSpinEdit5", "IMPORTO2")});
  // The type of calculation has no field. The two methods keep separate coefficients: complexity
  // is in IMPORTO2 for one and in NUM2 for the other, reduction in IMPORTO3 and in NUM3. Values
  // entered for one method therefore do not overwrite the other's. The dust increase starts at 50
  // percent and is the companion of the LOGIC1 box.
  pagina(p, "TabSheetCLASSIFICAZIONE",
         {scelta("cxComboBoxTIPOCALCOLO", " Tipo di calcolo:", "",
                 {"calcolo di ogni locale confinato", "per ogni sorgente di emissione di macchine con unico contesto di produzione"}),
          codificata("cxDBImageComboBoxCLASSIFICAZIONEKS", " Coefficiente di superficie:", "IMPORTO1", superfici()).conEtichetta("cxLabelCLASSIFICAZIONEKS"),
          numero("cxDBSpinEditCLASSIFICAZIONEKS", " Oltre 20.000 mq:", "IMPORTO1", 4, 9999, 0.5),
          complessitaSpin("cxDBSpinEditCOMPLESITAKC", "IMPORTO2").conEtichetta("cxLabelCOMPLESITAKC"),
          codificata("cxDBImageComboBoxRIDUZIONEKR", " Coefficiente di riduzione:", "IMPORTO3", riduzioni()).conEtichetta("cxLabelRIDUZIONEKR"),
          complessitaSpin("cxDBSpinEditSORGCOMPLESITAKC", "NUM2").conEtichetta("cxLabelSORGCOMPLESITAKC"),
          codificata("cxDBImageComboBoxSORGRIDUZIONEKR", " Coefficiente di riduzione:", "NUM3", riduzioni()).conEtichetta("cxLabelSORGRIDUZIONEKR"),
          casella("cxDBCheckBoxPOLVERI", "Presenza di polveri", "LOGIC1"), numero("cxDBSpinEditPOLVERI", " Aumento per presenza di polveri (%):", "NUM1", 50, 9999)});
  pagina(p, "TabSheetPROTEZIONECOND", {complessitaSpin("cxDBSpinEdit6"), testo("cxDBTextEditPROTQUADRI", " Numero quadri: ", "NUM1"),
                                       testo("cxDBTextEditPROTLINEE", " Numero linee da verificare: ", "NUM2")});
  pagina(p, "TabSheetISOLINEEIMPIANTI",
         {complessitaSpin("cxDBSpinEdit10"), codificata("cxDBImageComboBox10", " Coefficiente di riduzione:", "IMPORTO2", riduzioni()),
          testo("cxDBTextEditISOQUADRI", " Numero quadri: ", "NUM1"), testo("cxDBTextEditISOMISURE", " Misure effettuate: ", "NUM2")});
  // Three controls share IMPORTO1, as on the state-of-fact page, but the numeric one here runs
  // from 1 to 2 instead of 0 to 99. Since IMPORTO1 is taken, complexity is moved to IMPORTO2.
  pagina(p, "TabSheetISOCONDUCIBILITA",
         {codificata("cxDBImageComboBoxKISOCODUCIBILITA", " Coefficiente per impianti: ", "IMPORTO1", impianti()),
          testo("cxDBTextEditKISOCODUCIBILITA", " Coefficiente a discrezione:", "IMPORTO1"),
          numero("cxDBSpinEditKISOCODUCIBILITA", " Coefficiente per zone a rischio:", "IMPORTO1", 1, 2, 0.1),
          complessitaSpin("cxDBSpinEdit12", "IMPORTO2"), testo("cxDBTextEditISOVERIFICHE", " Numero verifiche: ", "NUM1")});
  // Panels and machines are alternatives that share NUM1 for the count and NUM2 for the checks on
  // each. The list that chooses between them has no field. The named captions let each pair be
  // addressed together with its labels.
  pagina(p, "TabSheetCOLLEGEQUIPOT",
         {complessitaSpin("cxDBSpinEdit11"), scelta("cxComboBoxCOLLEGEQUIPOT", " Collegamenti di:", "", {"Quadri", "Macchine"}),
          testo("cxDBTextEditNUMQUADRI", " Numero quadri: ", "NUM1").conEtichetta("cxLabelNUMQUADRI"),
          testo("cxDBTextEditVERIFICHEQUADR", " Verifiche per quadro: ", "NUM2").conEtichetta("cxLabelVERIFICHEQUADR"),
          testo("cxDBTextEditMACCHINENUM", " Numero macchine: ", "NUM1").conEtichetta("cxLabelMACCHINENUM"),
          testo("cxDBTextEditVERIFICHEMACH", " Verifiche per macchina: ", "NUM2").conEtichetta("cxLabelVERIFICHEMACH")});
  pagina(p, "TabSheetRESISTIVITA",
         {complessitaSpin("cxDBSpinEdit14"), testo("cxDBTextEditTERRENI", " Numero terreni da misurare: ", "NUM1"),
          testo("cxDBTextEditPUNTIZONA", " Punti di misura a zona: ", "NUM2"), testo("cxDBTextEditPUNTIAREA", " Punti di misura su area: ", "NUM3")});
  // The named captions on the area coefficient and on the number of checks allow them to be
  // addressed separately, while the complexity control keeps a plain caption. Both area controls
  // write IMPORTO1.
  pagina(p, "TabSheetVOLTAMPEROMETRICO",
         {lista("cxDBListBoxVOLTAMPEROMETRICHE", " Tipo di misura:"),
          codificata("cxDBImageComboBoxVOLTAMPEROMETRICOKS", " Coefficiente di superficie:", "IMPORTO1", superfici())
              .conEtichetta("cxLabelVOLTAMPEROMETRICOKS"),
          numero("cxDBSpinEditVOLTAMPEROMETRICOKS", " Oltre 20.000 mq:", "IMPORTO1", 4, 9999, 0.5), complessitaSpin("cxDBSpinEdit16", "IMPORTO2"),
          testo("cxDBTextEditVERIFICHEVOLT", " Numero verifiche: ", "NUM1").conEtichetta("cxLabelVERIFICHEVOLT")});
  pagina(p, "TabSheetTENSIONECONT",
         {complessitaSpin("cxDBSpinEdit17"), testo("cxDBTextEditIICAT", " Numero impianti di II categoria: ", "NUM1"),
          testo("cxDBTextEditIIICAT", " Numero impianti di III categoria: ", "NUM2"), testo("cxDBTextEditTENSMISURE", " Numero delle misure: ", "NUM3"),
          testo("cxDBTextEditONORARIOIII", " Onorario per impianti di III categoria (€):", "IMPORTO2")});
  // These three pages differ only in their names, so they are generated. The order of the rows
  // fixes their indices, 30, 31 and 32, which items 57, 58 and 59 rely on.
  const char* const anelli[][2] = {{"TabSheetRESANELLO", "cxDBSpinEdit18"}, {"TabSheetIMPANELLO", "cxDBSpinEdit19"},
                                   {"TabSheetCONTINUITACOND", "cxDBSpinEdit20"}};
  // mid(8) drops the eight characters of "TabSheet", so "TabSheetRESANELLO" gives the control name
  // "cxDBTextEditCIRCUITIRESANELLO". A row whose page name lacks that prefix would lose eight
  // characters of its real name. All three pages store the count in NUM1 and the complexity in the
  // default IMPORTO1.
  for (const auto& [nome, spin] : anelli)
    pagina(p, nome, {complessitaSpin(spin), numerato(testo("", " Numero circuiti da misurare: ", ""),
                                                     QStringLiteral("cxDBTextEditCIRCUITI") + QString::fromLatin1(nome).mid(8),
                                                     QStringLiteral("NUM1"))});
  pagina(p, "TabSheetFUNZALLARME", {testo("cxDBTextEditALLQUADRI", " Numero quadri da verificare: ", "NUM1"),
                                    testo("cxDBTextEditALLPROVE", " Numero prove effetuate: ", "NUM2")});
  pagina(p, "TabSheetTRASFORMISOL", {testo("cxDBTextEditTRASQUADRI", " Numero quadri da verificare: ", "NUM1"),
                                     testo("cxDBTextEditTRASVERIFICHE", " Numero verifiche: ", "NUM2")});
  pagina(p, "TabSheetFUNZDISPPROT",
         {complessitaSpin("cxDBSpinEdit21"), codificata("cxDBImageComboBox16", " Coefficiente di riduzione:", "IMPORTO2", riduzioni()),
          testo("cxDBTextEditMODULARI", " Numero misure su interuttori modulari: ", "NUM1"),
          testo("cxDBTextEditSCATOLATI", " Numero misure su interuttori scatolati: ", "NUM2"),
          testo("cxDBTextEditRELEE", " Numero misure su relee indiretti: ", "NUM3")});
  pagina(p, "TabSheetILLUMINSICUR",
         {codificata("cxDBImageComboBox17", " Coefficiente di riduzione:", "IMPORTO1", riduzioni()),
          testo("cxDBTextEditSORGENTI", " Numero sorgenti centralizzate o centrali di autodiagnosi: ", "NUM1"),
          testo("cxDBTextEditPERIFERICHE", " Numero apparecchiature periferiche: ", "NUM2"),
          testo("cxDBTextEditAUTONOME", " Numero sorgenti autonome sprovviste di autodiagnosi: ", "NUM3")});
  // Insertions and days have separate fields, NUM1 and NUM2, although they belong to alternative
  // types of calculation. The amount for category II, in NUM3, is the companion of the LOGIC1 box
  // even though it stands before it in the list.
  pagina(p, "TabSheetGRANDEZELETTRIC",
         {scelta("cxComboBoxTIPOCALCOLOGRANDEZZA", " Tipo di calcolo:", "",
                 {"calcolo per numero di inserzioni", "per ogni giorno o frazione di giorno in registrazione continua"}),
          complessitaSpin("cxDBSpinEditGRANDEZKC").conEtichetta("cxLabelGRANDEZKC"),
          testo("cxDBTextEditNUMINSERZIONI", " Numero inserzioni: ", "NUM1").conEtichetta("cxLabelNUMINSERZIONI"),
          testo("cxDBTextEditNUMGIORNI", " Numero giorni o frazione di giorni: ", "NUM2").conEtichetta("cxLabelNUMGIORNI"),
          testo("cxDBTextEditIMPORTOIICAT", " Importo per impianti di II categoria (€):", "NUM3"),
          casella("cxDBCheckBoxIICATEGORIA", "Misura su impianti di II categoria", "LOGIC1")});
  // Three coefficients fill all three IMPORTO fields: reduction, complexity and area. The area
  // list and its numeric extension must stay on IMPORTO3 together.
  pagina(p, "TabSheetILLUMININTEST",
         {codificata("cxDBImageComboBox18", " Coefficiente di riduzione:", "IMPORTO1", riduzioni()), complessitaSpin("cxDBSpinEdit22", "IMPORTO2"),
          codificata("cxDBImageComboBoxILLUMININTESTKS", " Coefficiente di superficie:", "IMPORTO3", superfici()),
          numero("cxDBSpinEditILLUMININTESTKS", " Oltre 20.000 mq:", "IMPORTO3", 4, 9999, 0.5),
          testo("cxDBTextEditESTERNO", " Numero misurazioni in esterno: ", "NUM1"), testo("cxDBTextEditINTERNO", " Numero misurazioni interne: ", "NUM2")});
}

// Pages 39 to 50: surveys, new buildings, spot heights.
void pagineRilievi(Pagine* p) {
  pagina(p, "TabSheetPUNTIFID", {testo("cxDBTextEditPARTICELLE", "Numero particelle:", "NUM1")});
  pagina(p, "TabSheetRETICOLOCATAST",
         {testo("cxDBTextEditSTAZIONI7", "Stazioni con almeno 7 punti fiduciali:", "NUM1"),
          testo("cxDBTextEditPUNTIOLTRE7", "Punti sucessivi rilevati oltre i 7:", "NUM2"),
          casella("cxDBCheckBoxISTITUZIONE", "istituzione punto fiduciale completo di scheda grafica e documentazione fotografica", "LOGIC1")});
  // The 10 to 30 percent increase is kept in IMPORTO1 because the three NUM fields already hold
  // length, points and vertices. It is the companion of the LOGIC1 box.
  pagina(p, "TabSheetPOLIGONALICOLLEG",
         {testo("cxDBTextEditLUNGHEZZA", " Lunghezza della poligonale (km):", "NUM1"), testo("cxDBTextEditPUNTIRILEVATI", "Punti rilevati:", "NUM2"),
          testo("cxDBTextEditVERTICI", "Vertici della poligonale:", "NUM3"),
          casella("cxDBCheckBoxFRAZIONAMENTI", "I rilievi per frazionamenti di aree edificate, in terreni accidentati", "LOGIC1"),
          numero("cxDBSpinEditFRAZIONAMENTI", " Aumento per frazionamenti in terreni accidentati (%):", "IMPORTO1", 10, 30)});
  pagina(p, "TabSheetTIPOFRAZIONAMENTO", {testo("cxDBTextEditDERIVATE", "Particelle derivate:", "NUM1"),
                                          testo("cxDBTextEditDERIVATEREALI", "Particelle derivate con sup. reale:", "NUM2")});
  pagina(p, "TabSheetCAPISALDI", {testo("cxDBTextEditFABBRICATICAP", "Fabbricati:", "NUM1"),
                                  testo("cxDBTextEditACCESSORICAP", "Fabbricati accessori:", "NUM2")});
  pagina(p, "TabSheetRILIEVOSTRUM", {testo("cxDBTextEditSTAZIONIFINO7", "Stazioni fino a 7 punti rilevati:", "NUM1"),
                                     testo("cxDBTextEditPUNTISUCC", "Punti successivi rilevati oltre i 7:", "NUM2")});
  pagina(p, "TabSheetTIPOMAPPALE", {testo("cxDBTextEditFABBRICATIMAP", "Fabbricati:", "NUM1"),
                                    testo("cxDBTextEditACCESSORIMAP", "Fabbricati accessori:", "NUM2")});
  // A page without controls still has to be appended: it holds index 46, which item 78 maps to.
  // Removing it would shift every later page down by one.
  pagina(p, "TabSheetPUNTITRIGON", {});
  pagina(p, "TabSheetPUNTICONFINE", {testo("cxDBTextEditPUNTICONFINE", "Punti di confine:", "NUM1")});
  pagina(p, "TabSheetCONTRADIT", {numero("cxDBSpinEdit26", "Coefficiente di complessità:", "IMPORTO1", 200, 99999, 10)});
  // The plan type is stored as the text "00" or "01" in DESCRIZIONE2, hence codici() and not
  // numeri(). This page, at index 49, is reached by the top-level item 68, not through the ranges
  // for child items.
  pagina(p, "TabSheetDENNUOVCOSTR",
         {lista("cxDBListBoxNUOVACOSTR", " Tipo di denuncia:"),
          codificata("cxDBImageComboBoxPIANTA", "Tipo pianta:", "DESCRIZIONE2", codici({{"Pianta semplice", "00"}, {"Pianta complessa ", "01"}})),
          testo("cxDBTextEditSUPERFICIE", "Superficie (m²):", "NUM1"), casella("cxDBCheckBoxACCESSORIE", "Unità Accessorie", "LOGIC1"),
          testo("cxDBTextEditACCESSORIE", " Numero unità accessorie:", "NUM2")});
  pagina(p, "TabSheetPIANOQUOT",
         {testo("cxDBTextEditSTAZIONI", "Stazioni successive:", "NUM1"), testo("cxDBTextEditPUNTIBATTUTI", "Punti battuti:", "NUM2"),
          casella("cxDBCheckBoxRESTITUZIONE", "Restituzione grafica dei punti battuti con planimetria", "LOGIC1"),
          casella("cxDBCheckBoxCURVE", "Integrazione planimetria con inserimento curve di livello", "LOGIC2"),
          casella("cxDBCheckBoxTRIDIMENSIONALE", "Integrazione elaborato con rappresentazione tridimensionale", "LOGIC3")});
}

// Pages 51 to 72: property practices, condominiums, damage appraisals.
void paginePratiche(Pagine* p) {
  pagina(p, "TabSheetDIA", {spunte("cxCheckListBoxDIA", " Prestazioni:")});
  pagina(p, "TabSheetSUCCESSIONE", {numero("cxDBSpinEdit13", "Compenso minimo per ogni pratica (€):", "IMPORTO1", 800, 1e7, 10)});
  pagina(p, "TabSheetVOLTURA", {testo("cxDBTextEditVOLTURE", "Volture presentate al C.T. e al N.C.E.U.:", "NUM1")});
  // The box switches between two inputs. Checked, it enables the discretionary fee and
  // cxLabelSTORICO; unchecked, the number of consultations and cxLabelMISURA. The captions are
  // named through conEtichetta precisely so that CompagniCasellaPeriti can list them beside their
  // inputs.
  pagina(p, "TabSheetVISURE",
         {casella("cxDBCheckBoxSTORICO", " Consultazioni storiche o complesse", "LOGIC1"),
          testo("cxDBTextEditSTORICO", "Onorario a discrezione (€):", "NUM1").conEtichetta("cxLabelSTORICO"),
          testo("cxDBTextEditMISURA", "Numero di consultazioni presso l'ufficio:", "NUM2").conEtichetta("cxLabelMISURA")});
  pagina(p, "TabSheetUSUFRUTTO", {numero("cxDBSpinEdit27", "Onorario a discrezione (€):", "IMPORTO1", 300, 99999, 10)});
  pagina(p, "TabSheetINFORMATICA", {spunte("cxCheckListBoxINFORMATICA", " Prestazioni:"), testo("cxDBTextEditAGGIORNAMENTI", "Aggiornamenti:", "NUM1"),
                                    testo("cxDBTextEditREPERIMENTI", "Reperimenti:", "NUM2")});
  pagina(p, "TabSheetCLASSAMENTO", {testo("cxDBTextEditUNITACLASS", "Unità immobiliari:", "NUM1")});
  pagina(p, "TabSheetCORREZIONE", {testo("cxDBTextEditCORREZIONE", "Onorario a discrezione (€):", "NUM1")});
  pagina(p, "TabSheetOPEREINTERNE",
         {testo("cxDBTextEditUNITAINTERNE", "Unità immobiliari:", "NUM1"),
          casella("cxDBCheckBoxRILIEVOINTERNE", "Eventuale rilievo, documentazione catastale, verifica statica", "LOGIC1"),
          testo("cxDBTextEditRILIEVOINTERNE", " Compenso (€):", "IMPORTO1")});
  pagina(p, "TabSheetCOMPREVENDITA", {testo("cxDBTextEditCONTRATTO", "Entità del contratto (€):", "IMPORTO1")});
  pagina(p, "TabSheetCESSIONEFABBR", {testo("cxDBTextEditDENUNCE", "Denuncie:", "NUM1")});
  pagina(p, "TabSheetDESTURBAN", {testo("cxDBTextEditRICHIESTE", "Richieste:", "NUM1")});
  // The values "500" and "750" are stored as text in DESCRIZIONE2. The fee is a separate number in
  // IMPORTO1 that starts at 500, so choosing "750" does not raise its lower limit in this table.
  pagina(p, "TabSheetLICESERCIZ",
         {codificata("cxDBImageComboBoxLICESERCIZ", "Attività commerciali:", "DESCRIZIONE2",
                     codici({{"Negozi:", "500"}, {"Alberghi e pensioni (minimo 15 stanze):", "750"}})),
          numero("cxDBSpinEditLICENZA", "Onorario a discrezione (€):", "IMPORTO1", 500, 99999, 10)});
  // Codes "00" to "07" follow the order of the captions and are written out, so captions can be
  // reordered or reworded without changing a code.
  pagina(p, "TabSheetURBANISTICA",
         {codificata("cxDBImageComboBox22", "Prestazioni:", "DESCRIZIONE2",
                     codici({{"relazione tecnica-economico-finanziaria;", "00"}, {"planimetria generale del comprensorio", "01"},
                             {"piani planovolumetrici per utilizzazione di aree edificabili e di lottizzazione", "02"},
                             {"piani di insediamenti produttivi", "03"}, {"piani di ristrutturazione, di risanamento e di recupero", "04"},
                             {"piani di servizi, di recupero di standards e simili", "05"},
                             {"piani per la valorizzazione turistica e simili", "06"}, {"regolamenti per i piani sopra menzionati", "07"}})),
          testo("cxDBTextEditSUPURBANISTICA", "Superficie (m²):", "NUM1")});
  pagina(p, "TabSheetARREDO",
         {etichetta("cxLabelARREDO", "Per i progetti di arredo utilizzare la sezione \"PRESTAZIONI PER L'ESECUZIONE D'OPERE\".")});
  pagina(p, "TabSheetAMMINISTNOCOND",
         {testo("cxDBTextEditINQUILINI", "Inquilini:", "NUM1"), testo("cxDBTextEditCANONEANNUO", "Canone Annuo (€):", "IMPORTO1"),
          casella("cxDBCheckBoxPRIMAVOLTA", "Immobili locati per la prima volta", "LOGIC1"), testo("cxDBTextEditIMMOBILI", "Immobili:", "NUM2")});
  pagina(p, "TabSheetAMMINISTCOND",
         {testo("cxDBTextEditCONDOMINI", "Condòmini:", "NUM1"), testo("cxDBTextEditSPESECOND", "Spese ordinarie e straordinarie (€):", "IMPORTO1"),
          numero("cxDBSpinEdit8", "Compenso annuo per condomino (€):", "IMPORTO2", 92, 999999),
          testo("cxDBTextEditNUMCONDOMINI", "Condomini:", "NUM2"), numero("cxDBSpinEdit3", "Compenso minimo per condomino (€):", "IMPORTO3", 925, 999999, 5)});
  // Six pairs of a check box and an area. For j = 3 the loop adds cxDBCheckBoxMILLESIMI3,
  // "Lastrici solari", on LOGIC3, and then cxDBTextEditMILLESIMI3 on TEMPN3. CompagniCasellaPeriti
  // derives the second name from the first, so both must keep the same ending.
  QList<ControlloPeriti> millesimi;
  const char* const parti[] = {"Proprietà generale", "Scale", "Lastrici solari", "Riscaldamento", "Colonne scarico", "Discendenti e pluviali"};
  // j counts from 1 because control and field names do, hence parti[j - 1]. The limit 6 must match
  // the number of entries in parti.
  for (int j = 1; j <= 6; ++j)
    millesimi << numerato(casella("", parti[j - 1], ""), QStringLiteral("cxDBCheckBoxMILLESIMI%1").arg(j), QStringLiteral("LOGIC%1").arg(j))
              << numerato(testo("", " Superficie (mq):", ""), QStringLiteral("cxDBTextEditMILLESIMI%1").arg(j), QStringLiteral("TEMPN%1").arg(j));
  pagina(p, "TabSheetMILLESIMI", millesimi);
  pagina(p, "TabSheetREGOLAMENTO", {casella("cxDBCheckBoxSUPERCONDOMINIO", "condomini complessi o supercondomini,", "LOGIC1"),
                                    numero("cxDBSpinEditSUPERCONDOMINIO", " Aumento per condomini complessi (%):", "IMPORTO1", 50, 100, 5)});
  pagina(p, "TabSheetDANNIVACAZ",
         {lista("cxDBListBoxDANNIVAC", " Tipo di stima dei danni:"), etichetta("cxLabelDANNIVACAZ", "L'onorario si determina nella sezione \"ONORARI A VACAZIONE\".")});
  pagina(p, "TabSheetDANNIDISCR", {lista("cxDBListBoxDANNIDISCR", " Tipo di stima dei danni:"), testo("cxDBTextEditDANNIDISCR", "Onorario a discrezione (€):", "IMPORTO1")});
  pagina(p, "TabSheetDANNIRCA",
         {testo("cxDBTextEditVALORESTIMATO", "Valore Stimato (€):", "IMPORTO1"), casella("cxDBCheckBoxARD", "Perizie per il ramo A.R.D.", "LOGIC1")});
}

// Pages 73 to 83: workers' exposure, acoustics, workplace and site safety, analyses.
void pagineSicurezza(Pagine* p) {
  pagina(p, "TabSheetLAVORATORI",
         {testo("cxDBTextEditMISUREEFF", " Misure effettuate:", "NUM1"), testo("cxDBTextEditSCHEDE", " Schede di valutazione:", "NUM2"),
          codificata("cxDBImageComboBox33", " Coefficiente di complessità:", "NUM3", complessita())});
  // Four counts need four fields, so the fourth goes to TEMPN1. The unit cost list stores an
  // amount, for example 80 for sound pressure or 3900 for a week, while the period list stores a
  // factor from 1 to 3.
  pagina(p, "TabSheetIMPATTOACUS",
         {testo("cxDBTextEditASSISTITE", "Misure assistite:", "NUM1"), testo("cxDBTextEditNONASSISTITE", "Misure non assistite", "NUM2"),
          testo("cxDBTextEditRICETTORI", "Ricettori valutati:", "NUM3"), testo("cxDBTextEditSORGENTIVAL", "Sorgenti valutate:", "TEMPN1"),
          codificata("cxDBImageComboBox24", "Costo unitario misura:", "IMPORTO1",
                     numeri({{"pressione sonora", 80}, {"vibrazioni", 160}, {"24 ore assistita", 1638}, {"24 ore non assistita", 840}, {"1 settimana", 3900}})),
          codificata("cxDBImageComboBox31", " Coefficiente di complessità:", "IMPORTO2", complessita()),
          codificata("cxDBImageComboBox32", " Periodo della misura:", "IMPORTO3",
                     numeri({{"Diurno feriale", 1}, {"Diurno festiva", 1.5}, {"Notturno feriale", 2}, {"Notturno festiva", 3}}))});
  pagina(p, "TabSheetACUSTICAEDIL",
         {testo("cxDBTextEditAPPARTAMENTI", "Numero di appartamenti:", "NUM1"),
          testo("cxDBTextEditSUPLORDA", "Superficie lorda complessiva in pianta (m²):", "NUM2"),
          codificata("cxDBImageComboBox30", " Coefficiente di complessità:", "IMPORTO1", complessita())});
  QList<ControlloPeriti> collaudo;
  const char* const prove[] = {"Misure riverberazione:", "Prove calpestio:", "Prove aereo:", "Prove facciata:",
                               "Prove impianti continui:", "Prove impianti discontinui:", "Prove vibrazioni:"};
  // Each test j uses TEMPNj, so "Prove calpestio:" is in TEMPN2 and "Prove vibrazioni:" in TEMPN7.
  // Reordering the captions would attach existing numbers to other tests. The limit 7 must match
  // the length of prove.
  for (int j = 1; j <= 7; ++j)
    collaudo << numerato(testo("", prove[j - 1], ""), QStringLiteral("cxDBTextEditPROVA%1").arg(j), QStringLiteral("TEMPN%1").arg(j));
  collaudo << codificata("cxDBImageComboBox29", " Coefficiente di complessità:", "NUM1", complessita());
  pagina(p, "TabSheetACUSTICACOLL", collaudo);
  pagina(p, "TabSheetACUSTICAIMP",
         {testo("cxDBTextEditRIVERBERAZIONE", "Misure riverberazione:", "TEMPN1"),
          testo("cxDBTextEditIMPCONTINUI", "Prove impianti continui::", "TEMPN2"),
          codificata("cxDBImageComboBox28", " Coefficiente di complessità:", "NUM1", complessita())});
  pagina(p, "TabSheetRISANAMENTOACU", {testo("cxDBTextEditIMPORTOLAVORI", "Importo lavori (€):", "NUM1"),
                                       codificata("cxDBImageComboBox27", " Coefficiente di complessità:", "NUM2", complessita())});
  pagina(p, "TabSheetELETTRODIFF",
         {testo("cxDBTextEditPISTE", "Piste da ballo:", "NUM1"),
          codificata("cxDBImageComboBox25", " Livello massimo:", "NUM2", numeri({{"Lasmax non supera il limite", 0.5}, {"Lasmax supera il limite", 1}})),
          codificata("cxDBImageComboBox26", " Coefficiente di complessità:", "NUM3", complessita())});
  pagina(p, "TabSheetZONIZZAZIONE", {testo("cxDBTextEditABITANTI", "Numero di abitanti:", "NUM1")});
  // Complexity here runs from 1 to 5 in steps of 0.5, so it calls numero directly instead of
  // complessitaSpin, whose upper limit is 2.
  QList<ControlloPeriti> sicurezza{spunte("cxCheckListBoxLEGGE626", " Prestazioni:"),
                                   testo("cxDBTextEditPARTE1", " Numero addetti:", "NUM1").conEtichetta("cxLabelPARTE1"),
                                   testo("cxDBTextEditPARTE2", " Numero postazioni di lavoro:", "NUM2").conEtichetta("cxLabelPARTE2"),
                                   testo("cxDBTextEditPARTE3", " Numero comparti operativi:", "NUM3").conEtichetta("cxLabelPARTE3"),
                                   numero("cxDBSpinEdit28", " Coefficiente di complessità:", "IMPORTO1", 1, 5, 0.5)};
  // The four pairs have identical captions, so only the number in the name and field tells them
  // apart. They probably look alike on screen, but LOGIC2 always goes with TEMPN2. As with the
  // thousandths page, the companion name comes from the shared ending.
  for (int j = 1; j <= 4; ++j)
    sicurezza << numerato(casella("", "Consulenza periodica", ""), QStringLiteral("cxDBCheckBoxCONSULENZA%1").arg(j), QStringLiteral("LOGIC%1").arg(j))
              << numerato(testo("", " Numero:", ""), QStringLiteral("cxDBTextEditCONSULENZA%1").arg(j), QStringLiteral("TEMPN%1").arg(j));
  pagina(p, "TabSheetLEGGE626", sicurezza);
  pagina(p, "TabSheetLEGGE494",
         {lista("cxDBListBoxLEGGE494", " Categoria dei lavori:"), testo("cxDBTextEditIMPORTOLAVORI494", " Importo dei lavori (€):", "IMPORTO1"),
          spunte("cxCheckListBoxFASI", " Fasi:"), spunte("cxCheckListBoxINCREMENTI", " Incrementi:"),
          spunte("cxCheckListBoxMAGGIORAZIONI", " Maggiorazioni:")});
  // The category list stores the position number from categorie(), not a coefficient, although its
  // caption speaks of one. The three panels separate a fee based on the tender amount, one based
  // on time, and the box for tests with witnesses; each has its own field.
  pagina(p, "TabSheetANALISI",
         {codificata("cxDBImageComboBoxCATEGORIE", " Coefficiente di tipologia misura:", "NUM1", categorie()), lista("cxDBListBoxANALISI", " Analisi:"),
          pannello("PanelPERC"), testo("cxDBTextEditIMPORTOGARA", " Importo gara d'appalto (€):", "IMPORTO1"), fine(), pannello("PanelTEMPO"),
          testo("cxDBTextEditIMPORTOTEMPO", "Onorario da determinare in base al tempo (€):", "IMPORTO2"), fine(),
          pannello("PanelPERCPLASTICHE"), casella("cxDBCheckBoxCOLLAUDATORI", "Prove in presenza di collaudatori e/o clienti", "LOGIC1"), fine()});
}

// Pages 84 to 100: mining, geotechnical tests, works direction, explosives.
void pagineMiniere(Pagine* p) {
  // Items 112 and 113 both open this page, at index 84. The value of the buildings, in NUM2, is
  // the companion of the detailed appraisal box.
  pagina(p, "TabSheetESTRAZIONE",
         {testo("cxDBTextEditGIACIMENTO", "Valore stimato del giacimento (€):", "NUM1"),
          casella("cxDBCheckBoxSTIMAPART", "Stima particolareggiata", "LOGIC1"),
          testo("cxDBTextEditSTIMAPART", "Valore stimato delle costruzioni (€):", "NUM2")});
  pagina(p, "TabSheetSCAVI", {testo("cxDBTextEditSCAVI", "Onorario a discrezione (€):", "NUM1")});
  pagina(p, "TabSheetSUPERVISIONE", {testo("cxDBTextEditSUPERVISIONE", "Onorario a discrezione (€):", "NUM1")});
  pagina(p, "TabSheetGEOTECNICHEA",
         {lista("cxDBListBoxGEOTECNICHEA", " Prova:"), pannello("PanelGEOTECNICHEA1"), testo("cxDBTextEditLUNGCAMPIONE", "Lunghezza del campione (m):", "NUM1"),
          fine(), pannello("PanelGEOTECNICHEALTRO"), testo("cxDBTextEditCAMPIONI", "Campioni:", "NUM2"), fine()});
  pagina(p, "TabSheetGEOTECNICHEB",
         {lista("cxDBListBoxGEOTECNICHEB", " Prova:"), pannello("PanelGEOTECNICHEB5"), testo("cxDBTextEditANALISIB", "Analisi:", "NUM2"),
          testo("cxDBTextEditQUANTITAB", "Quantità di campione (kg):", "NUM3"), fine(), pannello("PanelGEOTECNICHEALTROB"),
          testo("cxDBTextEditDETERMINAZIONIB", "Determinazioni:", "NUM1"), fine()});
  // "Determinazioni:" appears twice with different fields: NUM1 in PanelGEOTECNICHEDET and
  // IMPORTO2 in the discretionary panel. The soaking box comes after the last fine(), so it
  // belongs to no panel. The discretionary fee in NUM3 is the companion of the LOGIC1 box.
  pagina(p, "TabSheetGEOTECNICHEC",
         {lista("cxDBListBoxGEOTECNICHEC", " Prova:"), pannello("PanelGEOTECNICHEDET"), testo("cxDBTextEditDETERMINAZIONIC", "Determinazioni:", "NUM1"),
          fine(), pannello("PanelGEOTECNICHEPROVA"), testo("cxDBTextEditPROVEC", "Prove:", "NUM2"), fine(), pannello("PanelGEOTECNICHECICLI"),
          testo("cxDBTextEditCICLI", "Cicli supplementari:", "IMPORTO1"), fine(), pannello("PanelGEOTECNICHEDISCR"),
          casella("cxDBCheckBoxDISCREZIONEC", "A discrezione", "LOGIC1"), testo("cxDBTextEditDISCREZIONEC", " Onorario (€):", "NUM3"),
          testo("cxDBTextEditDETERMINAZIONIC2", "Determinazioni:", "IMPORTO2"), fine(),
          casella("cxDBCheckBoxGEOTERMICHEIMBIBI", " Imbibizione", "LOGIC2")});
  // Each of the seven panels holds one input with its own field, so any combination of panels can
  // apply without a clash. The base list stores a factor that falls as the base gets longer, from
  // 5.07 at 55 m to 3 at 380 m.
  pagina(p, "TabSheetGEOTECNICHED",
         {lista("cxDBListBoxGEOTECNICHED", " Prova:"), pannello("PanelGEOTECNICHEDGIORN"), testo("cxDBTextEditGIORNATE", "Giornate:", "NUM1"), fine(),
          pannello("PanelGEOTECNICHEDSPOST"), testo("cxDBTextEditSPOSTAMENTI", "Spostamenti:", "NUM2"), fine(),
          pannello("PanelGEOTECNICHEDMETR"), testo("cxDBTextEditLUNGHEZZAD", "Lunghezza/profondità (m):", "TEMPN2"), fine(),
          pannello("PanelGEOTECNICHEDLETT"), testo("cxDBTextEditLETTURA", "Lettura:", "NUM3"), fine(), pannello("PanelGEOTECNICHEDDISCR"),
          testo("cxDBTextEditDISCREZIONED", " Onorario a discrezione (€):", "IMPORTO1"), fine(), pannello("PanelGEOTECNICHEDDIST"),
          testo("cxDBTextEditDISTANZA", "Distanza (km):", "TEMPN1"), fine(), pannello("PanelGEOTECNICHEDBASE"),
          codificata("cxDBImageComboBox34", "Tipo base:", "TEMPN3",
                     numeri({{"Base da 55 m", 5.07}, {"Base da 110 m", 4.5}, {"Base da 220 m", 4}, {"Base da 380 m", 3}})),
          fine()});
  pagina(p, "TabSheetDIRLAVOR1", {lista("cxDBListBoxDIRLAVOR1", " Direzione lavori:"), testo("cxDBTextEditGIORNI1", "Giorni (n°):", "NUM1")});
  pagina(p, "TabSheetDIRLAVOR2", {lista("cxDBListBoxDIRLAVOR2", " Direzione lavori:"), testo("cxDBTextEditGIORNI2", "Giorni (n°):", "NUM1"),
                                  casella("cxDBCheckBoxSOTTERANEODIR", "Lavori in sotterraneo", "LOGIC1")});
  pagina(p, "TabSheetESPLOSIVICAVE",
         {numero("cxDBSpinEditMINE", "Mine (n°):", "NUM1", 0, 999), griglia("cxGridBILANCIO"),
          casella("cxDBCheckBoxVOLATESOTT", "Volate in sotterraneo", "LOGIC1"), casella("cxDBCheckBoxVOLATECONTR", "Volate a tiro controllato", "LOGIC2")});
  pagina(p, "TabSheet2",
         {numero("cxDBSpinEditVOLATE", "Volate (n°):", "NUM1", 0, 999), griglia("cxGridGALLERIE"),
          codificata("cxDBImageComboBox35", "Classificazione delle rocce:", "NUM2",
                     numeri({{"Da stabile a leggermente friabile", 4}, {"Molto friabile", 3}, {"Da franoso a molto franoso", 2},
                             {"Spingente", 1}, {"Molto spingente/materiale sciolto", 1}})),
          casella("cxDBCheckBoxVOLATEGALL", "Volate a tiro controllato", "LOGIC1")});
  pagina(p, "TabSheetESPLOSIVIDEMOLIZ", {testo("cxDBTextEditABBATTIMENTO", "Valore di abbattimento (€):", "NUM1"),
                                         casella("cxDBCheckBoxURBANO", "Lavoro eseguito in centro urbano", "LOGIC1")});
  pagina(p, "TabSheetESPLOSIVISTRADE",
         {testo("cxDBTextEditROCCIA", "Roccia abbattuta (m³):", "NUM1"),
          casella("cxDBCheckBoxVOLATESTRAD", "Vicinanza di edifici od altre opere che potrebbero essere danneggiate", "LOGIC1")});
  pagina(p, "TabSheetESPLOSIVOORNA",
         {testo("cxDBTextEditTAGLIO", "Superficie/volumetria del taglio (m² o m³):", "NUM1"),
          codificata("cxDBImageComboBoxTAGLIO", "Tipo di taglio:", "NUM2",
                     numeri({{"Taglio di roccia con miccia detonante.", 3}, {"Taglio di roccia con polvere nera.", 6}, {"Volate con polvere nera.", 1}})),
          casella("cxDBCheckBoxSOTTERANEO", "Volate in sotterraneo", "LOGIC1")});
  pagina(p, "TabSheetESPLOSIVISUBAQUEI", {numero("cxDBSpinEditMINESUB", "Mine (n°):", "NUM1", 0, 999), griglia("cxGridSUBAQUEI"),
                                          casella("cxDBCheckBoxSUBVOLATE", "Volate a tiro controllato", "LOGIC1")});
  pagina(p, "TabSheetESPLOSIVIMINE",
         {etichetta("cxLabelESPLOSIVIMINE", "L'onorario si determina nella sezione \"ONORARI A VACAZIONE\" come 2 vacazioni.")});
  pagina(p, "TabSheetESPLOSIVIVIBRO",
         {lista("cxDBListBoxVIBRAZIONI", " Misura delle vibrazioni:"), testo("cxDBTextEditGIORNI", "Giorni (n°):", "NUM1").conEtichetta("cxLabelGIORNI")});
}

}  // namespace

// Returns a reference to one table that lives until the program ends, so callers can keep
// references to pages without copying them. The table is const, hence any change of state during
// use has to be kept elsewhere.
const QVector<PaginaPeriti>& PaginePeriti() {
  // The lambda runs on the first call only, and C++ guarantees that a local static is initialised
  // once even if several threads arrive together. The seven calls must stay in this order: for
  // instance, swapping pagineElettriche and pagineRilievi would make item 47 open a survey page
  // instead of TabSheetSTATODIFATTO.
  static const QVector<PaginaPeriti> pagine = [] {
    Pagine p;
    paginePrime(&p);
    pagineSeconde(&p);
    pagineElettriche(&p);
    pagineRilievi(&p);
    paginePratiche(&p);
    pagineSicurezza(&p);
    pagineMiniere(&p);
    return p;
  }();
  return pagine;
}

// Turns an item into a page index. Top-level items, those with padre equal to -1, and child items
// use separate maps with different fallbacks; figli matters only for the former. The result is not
// compared with the table size, whose last index is 100, so ids must come from the set these maps
// were written for.
int PaginaVocePeriti(int id, int padre, bool figli) {
  if (padre == -1) {
    if (figli) return 0;
    // Lists only the top-level items whose id differs from their page index. Item 43 gives 81, the
    // workplace safety page.
    static const QHash<int, int> proprie{{3, 12}, {22, 5}, {34, 18}, {37, 19}, {42, 73}, {43, 81}, {44, 82},
                                         {45, 83}, {68, 49}, {70, 50}, {96, 68}, {97, 69}, {103, 74}, {106, 80}};
    // Without an entry the id is itself the page index: item 2 gives page 2.
    return proprie.value(id, id);
  }
  // Several items may share a page: 18 and 23 both give 4, 29 and 32 both give 15. The single
  // entries cover the irregular ids; the loops below add runs where id and index differ by a
  // constant. No id occurs twice, so no insert replaces an earlier entry.
  static const QHash<int, int> sotto = [] {
    QHash<int, int> h{{16, 7},  {17, 8},  {18, 4},  {19, 10}, {20, 11}, {21, 3},  {23, 4},  {24, 10},
                      {25, 6},  {29, 15}, {30, 16}, {31, 17}, {32, 15}, {33, 9},  {35, 13}, {36, 14},
                      {98, 66}, {99, 67}, {100, 70}, {101, 71}, {102, 72}, {112, 84}, {113, 84}};
    // Covers the electrical pages: 47 gives 20 and 65 gives 38.
    for (int i = 47; i <= 65; ++i) h.insert(i, i - 27);
    // From 71, giving 39, to 80, giving 48. Pages 49 and 50 are left to the top-level items 68 and
    // 70.
    for (int i = 71; i <= 80; ++i) h.insert(i, i - 32);
    // The offset changes from 32 to 30 because the two pages just skipped lie between the runs: 80
    // gives 48, but 81 gives 51. The run ends with 95, giving 65.
    for (int i = 81; i <= 95; ++i) h.insert(i, i - 30);
    // Acoustics pages 75 to 79. Pages 73, 74 and 80 to 83, around this run, are reached from
    // top-level items.
    for (int i = 107; i <= 111; ++i) h.insert(i, i - 32);
    // From 114, giving 85, to 129, giving 100, the last page. A page added at the end of the table
    // needs this bound extended or an entry of its own.
    for (int i = 114; i <= 129; ++i) h.insert(i, i - 29);
    return h;
  }();
  // A child without an entry uses its parent's id directly as the page index, without passing
  // through the map of top-level items. Under parent 1 such a child opens page 1, the hourly fee
  // page.
  return sotto.value(id, padre);
}

// Gives the names of the controls whose enabled state depends on a check box. Keys and values must
// equal the names in the pages, including case; a renamed control would raise no error here and
// would just no longer be found.
QStringList CompagniCasellaPeriti(const QString& casella) {
  // A name starting with "!" is enabled while the box is not checked.
  static const QHash<QString, QStringList> coppie{
      {QStringLiteral("cxDBCheckBoxDISAGEVOLI"), {QStringLiteral("cxDBSpinEditDISAGEVOLI")}},
      {QStringLiteral("cxDBCheckBoxPERCDIRLAV"), {QStringLiteral("cxDBSpinEditPERCDIRLAV")}},
      {QStringLiteral("cxDBCheckBoxSTIMADANNI"), {QStringLiteral("cxDBSpinEditSTIMADANNI")}},
      {QStringLiteral("cxDBCheckBoxRIDPRIMO"), {QStringLiteral("cxDBSpinEditRIDPRIMO")}},
      {QStringLiteral("cxDBCheckBoxAUMSCALAMAGG"), {QStringLiteral("cxDBSpinEditAUMSCALAMAGG")}},
      {QStringLiteral("cxDBCheckBoxAUMSCALA"), {QStringLiteral("cxDBSpinEditAUMSCALA")}},
      {QStringLiteral("cxDBCheckBoxURGENZA"), {QStringLiteral("cxDBSpinEditURGENZA")}},
      {QStringLiteral("cxDBCheckBoxRILALTIMETRICO"), {QStringLiteral("cxDBTextEditRILALTIMETRICO")}},
      {QStringLiteral("cxDBCheckBoxPERIZIECOMPENSO"), {QStringLiteral("cxDBTextEditPERIZIECOMPENSO")}},
      {QStringLiteral("cxDBCheckBoxPOLVERI"), {QStringLiteral("cxDBSpinEditPOLVERI")}},
      {QStringLiteral("cxDBCheckBoxPROFLONG"), {QStringLiteral("cxDBTextEditDIRITTOFISSO"), QStringLiteral("cxDBTextEditNUMETTPROFLONG")}},
      {QStringLiteral("cxDBCheckBoxPROFLONGCENTRI"), {QStringLiteral("cxDBTextEditCOMPCENTRI"), QStringLiteral("cxDBTextEditETTOMETRICENTRI")}},
      {QStringLiteral("cxDBCheckBoxFRAZIONAMENTI"), {QStringLiteral("cxDBSpinEditFRAZIONAMENTI")}},
      {QStringLiteral("cxDBCheckBoxSUPERCONDOMINIO"), {QStringLiteral("cxDBSpinEditSUPERCONDOMINIO")}},
      {QStringLiteral("cxDBCheckBoxSTIMAPART"), {QStringLiteral("cxDBTextEditSTIMAPART")}},
      {QStringLiteral("cxDBCheckBoxRILIEVOINTERNE"), {QStringLiteral("cxDBTextEditRILIEVOINTERNE")}},
      {QStringLiteral("cxDBCheckBoxACCESSORIE"), {QStringLiteral("cxDBTextEditACCESSORIE")}},
      {QStringLiteral("cxDBCheckBoxDISCREZIONEC"), {QStringLiteral("cxDBTextEditDISCREZIONEC")}},
      {QStringLiteral("cxDBCheckBoxIICATEGORIA"), {QStringLiteral("cxDBTextEditIMPORTOIICAT")}},
      {QStringLiteral("cxDBCheckBoxSTORICO"),
       {QStringLiteral("cxDBTextEditSTORICO"), QStringLiteral("cxLabelSTORICO"), QStringLiteral("!cxDBTextEditMISURA"),
        QStringLiteral("!cxLabelMISURA")}},
  };
  // A box without an entry gives an empty list, so callers can ask about any box without testing
  // first.
  QStringList l = coppie.value(casella);
  // Numbered boxes are handled by rule instead of one entry each. mid(12) removes "cxDBCheckBox",
  // which has 12 characters, so "cxDBCheckBoxCONSULENZA4" gives "cxDBTextEditCONSULENZA4". This
  // works only while the box and its input end in the same text and number, as the loops that
  // build them ensure.
  if (casella.startsWith(QLatin1String("cxDBCheckBoxMILLESIMI")) || casella.startsWith(QLatin1String("cxDBCheckBoxCONSULENZA")))
    l << QStringLiteral("cxDBTextEdit") + casella.mid(12);
  return l;
}

}  // namespace tariffs
