/*
 * Computes a unit value inside a quotation band from floor and surface, and hands these functions,
 * with other tools of the area, to the rest of the program. registraServizi fills the shared
 * service slots, so it has to run before a caller uses them.
 */
#include "cadastre/ValoriOMI.h"

#include "cadastre/EsportazioneDocfa.h"
#include "cadastre/EsportazioneDocte.h"
#include "cadastre/StimaOMI.h"
#include "cadastre/TabellaBancheF23F24.h"
#include "cadastre/WebBrowserRovivOMI.h"
#include "shared/moduli/Pagina.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziPratiche.h"
#include "shared/servizi/ServiziCatasto.h"

namespace cadastre {

double FattoreSuperficieKOMI(double superficie) {
  // The limits are strict and tested from the largest down: exactly 150 gives 0.3, and exactly 45
  // gives 1.
  if (superficie > 150) return 0;
  if (superficie > 120) return 0.3;
  if (superficie > 70) return 0.5;
  if (superficie > 45) return 0.8;
  return 1;
}

double FattorePianoKOMI(int piano) {
  switch (piano) {
    case 2: return 0.2;
    case 3: return 0.4;
    case 4: return 0.5;
    case 5: return 0.8;
    case 6: return 1;
    default: return 0;
  }
}

// Dividing by the total weight of 4 keeps K between 0 and 1. Floor code 3 and 60 m² give (0.8 + 3
// × 0.4) / 4 = 0.5.
double CoefficienteKOMI(int piano, double superficie) {
  return (FattoreSuperficieKOMI(superficie) + 3 * FattorePianoKOMI(piano)) / 4;
}

// K 0 gives the minimum and K 1 the maximum; a band of 1000 to 1400 with K 0.5 gives 1200.
double ValoreUnitarioOMI(double minimo, double massimo, double k) { return minimo + (massimo - minimo) * k; }

void registraServizi() {
  shared::ServiziCatasto& s = shared::ServiziAree::catasto();
  s.coefficienteKOMI = CoefficienteKOMI;
  s.fattoreSuperficieKOMI = FattoreSuperficieKOMI;
  s.fattorePianoKOMI = FattorePianoKOMI;
  s.valoreUnitarioOMI = ValoreUnitarioOMI;
  shared::ServiziAree::pratiche().stimaTipologiaOMIMancante = StimaTipologiaOMIMancante;
  shared::ServiziAree::pratiche().tabellaBancheF23F24 = EseguiTabellaBancheF23F24;
  shared::ServiziAree::pratiche().webBrowserRovivOMI = EseguiWebBrowserRovivOMI;
  // The declaration wizards of the practice form; the tools menu's entries send
  // the practice register the command that reaches them.
  shared::ServiziAree::pratiche().esportazioneDocfa = [](QWidget* form, const QString& file) {
    return EseguiEsportazioneDocfa(form, file);
  };
  shared::ServiziAree::pratiche().esportazioneDocte = [](QWidget* form, const QString& file) {
    EseguiEsportazioneDocte(form, file);
  };
  shared::RegistroVoci::registra(QStringLiteral("btnEsportaDocfa"));
  shared::RegistroVoci::registra(QStringLiteral("btnEsportaDocte"));
}

}  // namespace cadastre
