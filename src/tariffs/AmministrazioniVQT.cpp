// Section OR. 9 of the guideline: the fees of the administrator of a building in
// condominium (fixed and per-unit fees, discretionary adjustments, common parts,
// centralised heating, extraordinary services, works, leased property and the
// alternative percentage method). The labels are the guideline's own, spelling included.
#include "tariffs/CalcoloVQT.h"

namespace tariffs::vqt {

namespace {

QString c(const char* nome, int n) { return QString::fromLatin1(nome) + QString::number(n); }

// A bracket table priced in layout `tipo` over the whole of `valore`.
double scaglioni(const ContestoVQT& ctx, DatiCalcoloVQT& d, const char* tabella, double valore, int tipo) {
  const QString t = QString::fromLatin1(tabella);
  int n = 0;
  QString riga;
  ContaScaglioni(ctx.tabelle->geo, t, &n, &riga, valore);
  return CalcolaScaglioni(ctx.tabelle->geo, QStringLiteral("1.") + t + QStringLiteral(".01."), QStringLiteral("1.") + t + QLatin1Char('.'),
                          valore, n, tipo, &d.Calcoli);
}

struct VoceStraordinaria {
  int logic;
  const char* etichetta;
  const char* campo;
};

const VoceStraordinaria kStraordinarie[] = {
    {6, "- Pratica assicurazione comprendente: denuncia con allegati, firma ed invio quietanza,incasso rimborso e ripartizione per competenza (minimo € 26,00):", "IMPORTO4"},
    {7, "- Pratica per sollecito pagamento rateo scaduto: raccomandata con elenco scoperture e messa in mora (escluse postali) da addebitare al singolo (minimo € 18,00):", "IMPORTO5"},
    {8, "- sessione con legale, raccolta documentazione, firma del mandato (minimo € 52,00):", "IMPORTO15"},
    {9, "- Comunicazione ASL per lavori straordinari e/o soggetti a rischi fisici, chimici, biologici (minimo € 26,00):", "IMPORTO6"},
    {10, "- compenso fisso minimo base per cadauna pratica di inizio o fine lavori: € 258,00", nullptr},
    {11, "- Assemblea straordinaria comprendente: convocazione, presenza, invio verbale (nei giorni feriali):", "IMPORTO7"},
    {12, "- Assemblea straordinaria comprendente: convocazione, presenza, invio verbale (nei giorni festivi):", "IMPORTO8"},
    {13, "- Riunioni straordinarie nei giorni feriali con i Consiglieri o Commissioni specifiche e relativo verbale (minimo € 77,00):", "IMPORTO9"},
    {14, "- Conto corrente bancario o postale del condominio: compenso fisso per apertura, chiusura o subentro sul conto corrente condominiale (minimo € 77,00):", "IMPORTO10"},
    {15, "- Compenso per calcolo interessi passivi all'unità morosa (minimo € 15,00):", "IMPORTO11"},
    {16, "- Passaggio consegne tra amministratore uscente e subentrante:compenso fisso comprendente: esame documenti, riscontri, conteggi, consegnem a ciascun amministratore (minimo € 155,00):", "IMPORTO12"},
    {17, "- Calcolo importi in suddivisione di competenza per cambio di proprietà e/o inquilino (per gestione spese e riscaldamento) (minimo € 26,00):", "IMPORTO13"},
    {18, "Riparto spese ripetibili a carico del conduttore(minimo € 26,00):", "IMPORTO14"},
};

const char* const kPercentuali[] = {
    "- Edificio con ascensori: ",
    "- Edificio con autoclave: ",
    "- Edificio con aree verdi: ",
    "- Edificio con portineria: ",
    "- Edificio con acqua calda centralizzata: ",
    "- Edificio con riscaldamento centralizzato (se facente parte della gestione ordinaria): ",
    "- Edificio con impianti sportivi e/o specifici: ",
    "- Edificio con centri commerciali e/o uffici: ",
    "- Fabbricati per la produzione e/o magazzini: ",
};

}  // namespace

void CalcolaAmministrazioniVQT(ContestoVQT& ctx, DatiCalcoloVQT& d) {
  auto riga = [&d](const QString& s) { d.Calcoli += s + kAcapo; };
  auto num = [&ctx](const QString& campo) { return Num(ctx, campo); };
  auto flag = [&ctx](const QString& campo) { return Flag(ctx, campo); };
  double& F = d.Totale;
  double B = 0;

  ApriSezione(ctx, d, QStringLiteral("- OR. 9 - Orientamenti Tariffari della Fondazione dei Geometri di Ostrenia"));
  riga(QStringLiteral("Compensi per amministrazione di immobili. Edifici in condominio"));

  // Ordinary fees.
  const double box = num(QStringLiteral("TEMPN30")), altre = num(QStringLiteral("TEMPN2"));
  if (flag(QStringLiteral("LOGIC1")) || box > 0 || altre > 0) {
    riga(QStringLiteral("Spese"));
    if (flag(QStringLiteral("LOGIC1"))) {
      riga(QStringLiteral("- Compenso fisso di minimo base: € 516,00"));
      F += 516;
    }
    if (box > 0 || altre > 0) {
      const double i1 = num(QStringLiteral("IMPORTO1")), i2 = num(QStringLiteral("IMPORTO2"));
      riga(QStringLiteral("- Compenso aggiuntivo per cadauna unità immobiliare:"));
      if (box > 0)
        riga(QStringLiteral("(minimo € 5,00) cad. box: n° ") + Q(box) + QStringLiteral(" x € ") + M(i1) + QStringLiteral(" = € ") + M(i1 * box));
      if (altre > 0)
        riga(QStringLiteral("(minimo € 25,00) altre destinazioni: n° ") + Q(altre) + QStringLiteral(" x € ") + M(i2) + QStringLiteral(" = € ") +
             M(i2 * altre));
      B += i1 * box + i2 * altre;
      F += i1 * box + i2 * altre;
      bool alcuna = false;
      for (int i = 1; i <= 9; ++i) alcuna = alcuna || num(c("NUM", i)) != 0;
      if (alcuna) {
        riga(QStringLiteral("Con applicazione a discrezione di percentuali in aumento o diminuizione per:"));
        for (int i = 1; i <= 9; ++i) {
          const double p = num(c("NUM", i));
          if (p == 0) continue;
          riga(QString::fromUtf8(kPercentuali[i - 1]) + M(p) + QStringLiteral("% x € ") + M(B) + QStringLiteral(" = € ") + M(p * B / 100));
          F += p * B / 100;
        }
      }
    }
  }

  // Common parts of several buildings.
  if (flag(QStringLiteral("LOGIC2"))) {
    riga(QStringLiteral("Parti  comuni  a  diversi  stabili"));
    riga(QStringLiteral("- Calcolo del compenso (minimo € 516,00): €") + M(num(QStringLiteral("IMPORTO3"))));
    F += num(QStringLiteral("IMPORTO3"));
  }

  // Centralised heating.
  const double volume = num(QStringLiteral("TEMPN3")), potenza = num(QStringLiteral("TEMPN4"));
  if (flag(QStringLiteral("LOGIC3")) || volume > 0 || potenza > 0) {
    riga(QStringLiteral("Riscaldamento centralizzato"));
    if (flag(QStringLiteral("LOGIC3"))) {
      riga(QStringLiteral("Compenso fisso minimo di base: € 258,00"));
      F += 258;
    }
    if (volume > 0 || potenza > 0) {
      riga(QStringLiteral("Compenso aggiuntivo in funzione della quota proporzionale:"));
      if (volume > 0) {
        riga(QStringLiteral("con criterio della consistenza-cubatura da riscaldare"));
        riga(QStringLiteral("Mc. ") + Q(volume));
        const double a = scaglioni(ctx, d, "R90", volume, 8);
        F += a;
        B += a;
      }
      if (potenza > 0) {
        riga(QStringLiteral("con criterio della potenzialità termica installata"));
        riga(QStringLiteral("kWh. ") + Q(potenza));
        const double a = scaglioni(ctx, d, "R91", potenza, 8);
        F += a;
        B += a;
      }
      if (flag(QStringLiteral("LOGIC4"))) {
        const double p = num(QStringLiteral("TEMPN12"));
        riga(QStringLiteral("Compenso aggiuntivo in funzione della ripartizione con il criterio di contaore o similari e ") +
             QStringLiteral("contabilizzazione separata:"));
        riga(QStringLiteral("Aumento dell'importo come predeterminato al punto B.2 (minimo + 30%)"));
        riga(QStringLiteral("€ ") + M(B) + QStringLiteral(" x ") + M(p) + QStringLiteral("% = € ") + M(p * B / 100));
        F += p * B / 100;
      }
    }
  }

  // Extraordinary services.
  bool straordinarie = num(QStringLiteral("TEMPN7")) > 0 || num(QStringLiteral("IMPORTO26")) > 0 || num(QStringLiteral("TEMPN9")) > 0;
  for (int i = 6; i <= 18; ++i) straordinarie = straordinarie || flag(c("LOGIC", i));
  if (straordinarie) {
    riga(QStringLiteral("Prestazioni straordinarie"));
    riga(QStringLiteral("Compenso eccedente l'ordinaria amministrazione per:"));
    for (const VoceStraordinaria& v : kStraordinarie) {
      const QString etichetta = QString::fromUtf8(v.etichetta);
      if (v.logic == 8) {
        const double udienze = num(QStringLiteral("TEMPN7")), perUdienza = num(QStringLiteral("IMPORTO16"));
        if (!flag(QStringLiteral("LOGIC8")) && udienze <= 0) continue;
        riga(QStringLiteral("- Incarico a legale per recupero crediti, e/o per cause attive o passive,comprendente:"));
        if (flag(QStringLiteral("LOGIC8"))) {
          riga(etichetta + QStringLiteral(" € ") + M(num(QStringLiteral("IMPORTO15"))));
          F += num(QStringLiteral("IMPORTO15"));
        }
        if (udienze > 0) {
          riga(QStringLiteral("- presenza all'udienza di causa, per cadauna udienza: n° ") + Q(udienze) + QStringLiteral(" x € ") +
               M(perUdienza) + QStringLiteral(" = € ") + M(perUdienza * udienze));
          F += perUdienza * udienze;
        }
        continue;
      }
      if (v.logic == 10) {
        const double lavori = num(QStringLiteral("IMPORTO26"));
        if (flag(QStringLiteral("LOGIC10")) || lavori > 0) {
          riga(QStringLiteral("- Pratica Centro Servizi Finanziari di denuncia inizio/fine gestione lavori straordinari compresi ") +
               QStringLiteral("allegati e tabelle ripartizione:"));
          if (flag(QStringLiteral("LOGIC10"))) {
            riga(etichetta);
            F += 258;
          }
          if (lavori >= 2582.28) {
            // One value for the whole amount, from the bracket that holds it.
            int n = 0;
            QString r;
            ContaScaglioni(ctx.tabelle->geo, QStringLiteral("R92"), &n, &r, lavori);
            const double a = ctx.tabelle->geo.facoltativa(QStringLiteral("1.R92.01.") + r).value_or(Aliquota{}).imp1;
            riga(QStringLiteral("- compenso a percentuale in funzione dell'importo lavori:"));
            riga(QStringLiteral("Importo lavori: € ") + M(lavori) + QStringLiteral(": € ") + M(a));
            F += a;
          }
        }
        const double unita = num(QStringLiteral("TEMPN9")), perUnita = num(QStringLiteral("IMPORTO21"));
        if (unita > 0 && perUnita > 0) {
          riga(QStringLiteral("Eventuale raccolta dati personali per pratiche varie condominiali e fiscali:"));
          riga(QStringLiteral("per cadauna unità una sola volta: n° ") + Q(unita) + QStringLiteral(" x € ") + M(perUnita) +
               QStringLiteral(" = € ") + M(perUnita * unita));
          F += perUnita * unita;
        }
        continue;
      }
      if (!flag(c("LOGIC", v.logic))) continue;
      const double importo = num(QString::fromLatin1(v.campo));
      riga(etichetta + QStringLiteral(" € ") + M(importo));
      F += importo;
    }
  }

  // Works beyond the ordinary administration.
  const double lavori = num(QStringLiteral("IMPORTO23"));
  if (flag(QStringLiteral("LOGIC5")) || lavori > 0) {
    riga(QStringLiteral("Competenze amministrative per lavori eccedenti l'ordinaria amministrazione"));
    if (flag(QStringLiteral("LOGIC5"))) {
      riga(QStringLiteral("Quota fissa: € 258,00"));
      F += 258;
    }
    if (lavori > 0) {
      riga(QStringLiteral("- Quota percentuale sull'importo lavori "));
      riga(QStringLiteral("Importo lavori: € ") + M(lavori));
      F += scaglioni(ctx, d, "R93", lavori, 9);
    }
  }

  // Leased property.
  const double canone = num(QStringLiteral("IMPORTO27"));
  if (canone > 0) {
    riga(QStringLiteral("Amministrazione di proprietà in locazione"));
    riga(QStringLiteral("- amministrazione di singole unità immobiliari ") + QStringLiteral("indipendenti"));
    riga(QStringLiteral("- quota percentuale sul canone locativo annuo di cadauna unità  immobiliare:"));
    riga(QStringLiteral("Canone locativo annuo: € ") + M(canone));
    F += scaglioni(ctx, d, "R94", canone, 9);
  }

  // Services beyond the administration.
  const double aggiornamenti = num(QStringLiteral("TEMPN11"));
  if (flag(QStringLiteral("LOGIC19")) || flag(QStringLiteral("LOGIC20")) || flag(QStringLiteral("TEMPL1")) ||
      flag(QStringLiteral("TEMPL2")) || aggiornamenti > 0) {
    riga(QStringLiteral("Compenso per prestazioni esorbitanti l'amministrazione:"));
    if (flag(QStringLiteral("LOGIC19"))) {
      riga(QStringLiteral("Consulenza alla proprietà sullo stato dell'unità immobiliare, ricerche di mercato e determinazione ") +
           QStringLiteral("del canone locativo, verifica referenze del potenziale inquilino, individuazione modalità contrattuali secondo ") +
           QStringLiteral("le varie possibilità consentite per legge:"));
      riga(QStringLiteral("- compenso forfetario pari ad 1/12 (un dodicesimo) del canone ") + QStringLiteral("annuo con un minimo di € 129,00: € ") +
           M(num(QStringLiteral("IMPORTO22"))));
      F += num(QStringLiteral("IMPORTO22"));
    }
    if (flag(QStringLiteral("LOGIC20"))) {
      riga(QStringLiteral("Visita col potenziale inquilino all'unità immobiliare da locare, indicazione dei costi gestionali e ") +
           QStringLiteral("contrattuali, verifica referenze prodotte:"));
      riga(QStringLiteral("- compenso forfetario pari ad 1/12 (un dodicesimo) del canone ") + QStringLiteral("annuo con un minimo di € 77,00: € ") +
           M(num(QStringLiteral("IMPORTO17"))));
      F += num(QStringLiteral("IMPORTO17"));
    }
    if (flag(QStringLiteral("TEMPL1"))) {
      riga(QStringLiteral("Stesura contratto, compilazione modulistica per pagamento registrazione, registrazione, denuncia alle ") +
           QStringLiteral("Autorità, ritiro e consegna copia registrata (minimo di € 103,00): € ") + M(num(QStringLiteral("IMPORTO18"))));
      F += num(QStringLiteral("IMPORTO18"));
    }
    if (aggiornamenti > 0) {
      const double perUnita = num(QStringLiteral("IMPORTO20"));
      riga(QStringLiteral("Aggiornamento del canone locativo, integrazioni, adeguamenti, disdette; pratica per cadauna unità ") +
           QStringLiteral("comprendente calcoli, stesura lettere e/o comunicazioni varie (minimo € 26,00):"));
      riga(QStringLiteral("Unità immobiliari: n° ") + Q(aggiornamenti) + QStringLiteral(" x € ") + M(perUnita) + QStringLiteral(" = € ") +
           M(perUnita * aggiornamenti));
      F += perUnita * aggiornamenti;
    }
    if (flag(QStringLiteral("TEMPL2"))) {
      riga(QStringLiteral("Rinnovo periodico della registrazione contratto comprendente: compilazione modulistica per pagamento e ") +
           QStringLiteral("registrazione, registrazione, ritiro copia registrata: (minimo di € 77,00): € ") + M(num(QStringLiteral("IMPORTO19"))));
      F += num(QStringLiteral("IMPORTO19"));
    }
  }

  // The alternative percentage method.
  const double servizi = num(QStringLiteral("IMPORTO24")), combustibile = num(QStringLiteral("IMPORTO25"));
  if (servizi > 0 || combustibile > 0) {
    riga(QStringLiteral("Metodo alternativo al punto 1 di calcolo del compenso: a percentuale"));
    riga(QStringLiteral("Detto metodo calcola il compenso ") +
         QStringLiteral("base dell'Amministratore per la gestione annuale delle spese ordinarie e straordinarie facenti parte della stessa ") +
         QStringLiteral("gestione e rendiconto, compreso il riscaldamento ambiente e/o acqua calda sanitaria se facenti parte della stessa ") +
         QStringLiteral("gestione e rendiconto"));
    if (servizi > 0) {
      riga(QStringLiteral("Totale complessivo spese e servizi: = € ") + M(servizi));
      F += scaglioni(ctx, d, "R95", servizi, 9);
      d.Calcoli += kAcapo;
    }
    if (combustibile > 0) {
      riga(QStringLiteral("Fornitura di combustibile (solido, liquido, gassoso): = € ") + M(combustibile));
      F += scaglioni(ctx, d, "R96", combustibile, 9);
      d.Calcoli += kAcapo;
    }
  }

  ChiudiSezioneVQT(ctx, d);
}

}  // namespace tariffs::vqt
