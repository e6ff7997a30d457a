#pragma once
// The fixed vocabulary of customer documents: the kinds stored in
// FATTURE.TIPODOCUMENTO, the fee-note kinds, the line kinds of DETTAGLI.TEMPN1,
// the tariff codes of DETTAGLI.TIPO, the three closing lines with their reserved
// order numbers and the VAT-code classes the totals rely on. Every other file of
// the fee notes takes these names from here.

#include <QString>

namespace feenotes {

// Document kinds, stored as written.
inline constexpr const char* ParcellaEmessa = "Parcella emessa";
inline constexpr const char* NotaCreditoCliente = "Nota di credito a cliente";
inline constexpr const char* AvvisoParcella = "Avviso di parcella";
inline constexpr const char* Preventivo = "Preventivo";
inline constexpr const char* FatturaPassiva = "Fattura passiva";
inline constexpr const char* NotaCreditoFornitore = "Nota di credito da fornitore";

// Subject text a new credit note starts with.
inline constexpr const char* OggettoNotaCredito = "Con la presente nota Vi accreditiamo per l'importo indicato:";

// Whether a kind gets a fiscal number of its series and year.
bool TipoNumerato(const QString& tipoDocumento);
// Whether a kind is one of the supplier's documents of accounting.
bool TipoPassivo(const QString& tipoDocumento);

// FATTURE.TIPOPARCELLA.
inline constexpr const char* ParcellaOrdinaria = "";
inline constexpr const char* ParcellaInAcconto = "1";
inline constexpr const char* ParcellaASaldo = "2";

// DETTAGLI.TEMPN1: what a line is.
enum class TipoRiga : int { Onorario = 0, Spesa = 1, Anticipazione = 2 };

// DETTAGLI.TIPO: what priced a line.
enum class CodiceTariffa : int {
  Nessuna = 0,
  Geometri = 1,
  IngegneriArchitetti = 2,
  PeritiIndustriali = 3,
  LavoriPubblici = 4,
  PeriziaGiudiziaria = 5,
  Urbanistica = 6,
  TariffarioLibero = 7,
  OrientamentoCollegio = 8,
  DM1402012 = 9,
  DM1432013 = 10,
  DM17062016 = 11,
};

// The closing lines and their fixed places at the end of a document.
inline constexpr int OrdineMarcaDaBollo = 998;
inline constexpr int OrdineSpeseRimborsabili = 999;
inline constexpr int OrdineDirittiApprovazione = 1000;

inline constexpr const char* DescrizioneSpeseRimborsabili = "Spese rimborsabili";
inline constexpr const char* TestoMarcaDaBollo = "Marca da bollo";
// Account of the reimbursable-expenses and approval-fees lines.
inline constexpr const char* ContoRigheAutomatiche = "01.04.09";
// VAT code of the approval fees, and of advances excluded from the VAT base.
inline constexpr const char* CodiceEscluso = "E15";
// VAT code an empty line code becomes.
inline constexpr const char* CodiceIvaPredefinito = "22";

// The states a document goes through, read from its row.
enum class StatoDocumento {
  NonNumerato,          // NUMDOCUMENTO 0
  Registrato,           // number taken and booked (STAMPATA)
  StampatoRegistroIva,  // printed in the VAT register: read-only (STAMPATAREGISTRO)
};

// Right and levels of fee-note work.
inline constexpr int LivelloModificaParcelle = 3;
inline constexpr int LivelloEliminaParcelle = 7;

// VAT-code classes: taxable when the rate is not 0 or the flat-rate flag is set; an
// untaxed code is excluded (art. 15) when it begins with "E15", non-taxable (art. 8)
// with "E08", exempt otherwise.
enum class ClasseIva { Imponibile, Escluso, NonImponibile, Esente };
ClasseIva ClassificaCodiceIva(const QString& codice, double percentuale, bool forfettone);

}  // namespace feenotes
