#pragma once
// The calculation behind "Calcola" of the guideline tariff: the routing of an item to
// the section that prices it, the working record those sections share and their
// common closing. Routing is two tables of item ids (the form's sections, then the
// further sections, then OR. 2/III); a section is a function under a name in one
// registry. Adding a section: write its function and add its row to the registry
// in CalcoloVQT.cpp. An item whose section is not in the registry has no
// calculation: nothing is written and the form keeps "Importa" off.

#include "tariffs/RisultatoVQT.h"
#include "tariffs/ScaglioniVQT.h"

#include <functional>
#include <optional>

namespace tariffs::vqt {

// The working record of one calculation, fresh at every call.
struct DatiCalcoloVQT {
  QString Calcoli;
  double Totale = 0;
  double TotaleVacazioni = 0;
  double RimborsoSpese1 = 0, RimborsoSpese2 = 0, RimborsoSpese3 = 0;
  QString DescRimborsoSpese1, DescRimborsoSpese2, DescRimborsoSpese3;
  QString CodiceTabella;
  QString Titolo;  // the routing table's title; sections that choose their own replace it
  double Quantita = 0;
  bool gruppo = false;
  double Parametro1 = 0, Parametro2 = 0, Parametro3 = 0;
  bool nessunRisultato = false;  // the section had nothing to write (art. 15 without rows)
};

using CalcolatoreSezione = std::function<void(ContestoVQT&, DatiCalcoloVQT&)>;
struct SezioneVQT {
  CalcolatoreSezione calcola;
  std::function<bool(int)> prezza;  // the ids it prices among those routed to it; none: all of them
};

// The registry (also for tests' stand-ins); RipristinaSezioniVQT puts back the program's.
void RegistraSezioneVQT(const QString& nome, SezioneVQT sezione);
void RipristinaSezioniVQT();
// The section an id reaches ("" when none of the tables names it, which cannot happen:
// every id falls to OR. 2/III at last).
QString SezioneDellaVoce(int id);
bool VoceCalcolataVQT(int id);

// The grand total (fee plus reimbursements), not rounded; nullopt for an item no
// section prices, or when the result could not be written (ctx.errore).
std::optional<double> CalcolaTariffaVQT(ContestoVQT& ctx, double parametro1, double parametro2, double parametro3);
// The further sections: the fee alone with ctx.soloImporto, else fee plus reimbursements.
std::optional<double> CalcolaSezioneVQT(ContestoVQT& ctx, double parametro1 = 0, double parametro2 = 0,
                                        double parametro3 = 0);

// Helpers for the sections.
double Num(const ContestoVQT& ctx, const QString& campo);
bool Flag(const ContestoVQT& ctx, const QString& campo);
QString Testo(const ContestoVQT& ctx, const QString& campo);
// A grid cell's number: a double, or text in the Italian form as a reopened grid holds it; 0 when empty.
double NumeroCella(const QVariant& v);
// label · count · " x € " · price · `uguale` · product, the product added to Totale, when
// the count field is above 0.
void ConteggioVQT(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* etichetta, const char* numero, const char* prezzo,
                  const char* uguale = " = € ");
// The heading line and MEMO1 when it is not empty.
void ApriSezione(const ContestoVQT& ctx, DatiCalcoloVQT& d, const QString& intestazione);
// The closing: the reimbursement on Totale when LOGICSPESE1, then (with `vacazioni`)
// the vacation fees into Totale, TEMPN1 0 and TEMPA1 "22", the result written.
void ChiudiSezioneVQT(ContestoVQT& ctx, DatiCalcoloVQT& d, bool vacazioni = false);
// The result written as it stands, with the kind of line (TEMPN1: 0 fee, 1 reimbursement,
// 2 expense excluded by art. 15) and its VAT code.
void ScriviSezioneVQT(ContestoVQT& ctx, DatiCalcoloVQT& d, int tipoRiga, const QString& iva);
// Table `tabella` ("R90") priced bracket by bracket over `valore`, in layout `tipo`, with
// its value column `colonna` ("01"); the lines go to the text. Returns the amount.
double ScaglioniSezioneVQT(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* tabella, const char* colonna, double valore,
                           int tipo);
// The time-unit pair of a block: an empty line, the heading, the article's line and the
// professional's and assistant's lines; the fee goes to TotaleVacazioni.
void CoppiaVacazioniVQT(DatiCalcoloVQT& d, const QString& intestazione, const QString& articolo, double u1, double t1,
                        double u2, double t2);

// The sections this file's registry holds.
void CalcolaAmministrazioniVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);  // OR. 9
void CalcolaTipoMappaleSemplificatoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);  // OR. 2/IB
void CalcolaTipoMappaleConformitaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);    // OR. 2/IC
void CalcolaTipoMappaleVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);              // OR. 2/IA, editions 8 to 10
void CalcolaTipoMappalePregeo750VQT(ContestoVQT& ctx, DatiCalcoloVQT& d);     // OR. 2/IA/7
void CalcolaFrazionamentoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);            // OR. 2/II
void CalcolaVacazioniVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);                // Art. 31, 32
void CalcolaConferenzeVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);               // Art. 36
void CalcolaTipiFrazionamentoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);        // Art. 37
void CalcolaOnorarioDiscrezioneVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);      // Art. 60
void CalcolaStatiConsistenzaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);         // OR. 1
void CalcolaAcquisizioneAreeVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);         // OR. 3
void CalcolaRiconfinamentiVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);           // OR. 4
void CalcolaRilieviPlanimetriciVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);      // OR. 5
void CalcolaAgibilitaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);                // OR. 6
void CalcolaPianiSicurezzaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);           // OR. 8
void CalcolaCollaudiTecniciVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);          // OR. 10
void CalcolaCondonoTerVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);               // OR. 7 bis
void CalcolaSanatoriaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);                // OR. 7
void CalcolaSezioneOR2III(ContestoVQT& ctx, DatiCalcoloVQT& d);               // OR. 2/III and art. 1 (96 to 99)
void CalcolaVenditaEdiliziaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);          // OR. 11
void CalcolaIndaginiIpocatastaliVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);     // OR. 12
void CalcolaPerizieMacchinariVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);        // OR. 13
void CalcolaSuccessioniVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);              // OR. 14
void CalcolaRimborsiSpeseOrientamentoVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);  // OR. RS, OR. RS bis
void CalcolaSpeseEscluseVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);             // art. 15 (172)
void CalcolaArticoliGiudiziariVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);       // the court articles
void CalcolaCertificazioneEnergeticaVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);  // OR. 15
void CalcolaLavoriPubbliciDMVQT(ContestoVQT& ctx, DatiCalcoloVQT& d);         // safety, design phases, accounting

}  // namespace tariffs::vqt
