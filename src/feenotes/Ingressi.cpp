/*
 * Keeps one table of callable slots for the whole program and wraps them in functions that can be
 * called whether or not a slot is filled. Each wrapper looks at its slot at the moment of the
 * call, so owners may register in any order as long as they do so before the first use. An empty
 * slot shows a message and, where there is a result, returns false, which a caller cannot tell
 * from a false given by the routine itself.
 */
#include "feenotes/Ingressi.h"

#include "shared/dati/Messaggi.h"

#include <QStringList>

namespace feenotes {

namespace {
// `che` opens the sentence, so callers pass a capitalised singular subject with its article.
void nonDisponibile(const QString& che) {
  shared::MostraMessaggio(che + QStringLiteral(" non è ancora disponibile in questa versione del programma"));
}
}  // namespace

// The object is built on the first call, so an owner can register from its own static
// initialisation without depending on the order of the source files.
Ingressi& ingressi() {
  static Ingressi i;
  return i;
}

// Codes start at 1 and the list at 0: code 7 reads index 6, "Tariffario Libero". For a code
// outside 1 to 8, value() returns an empty string instead of failing.
QString NomeTariffario(int codice) {
  static const QStringList nomi{
      QStringLiteral("Tariffario Geometri (L. 144/1949 e succ. agg.ti)"),
      QStringLiteral("Tariffario Architetti ed Ingegneri (L. 143/1949 e succ. agg.ti)"),
      QStringLiteral("Tariffario Periti Industriali (Legge 146/1957 e succ. agg.ti)"),
      QStringLiteral("Tariffario Opere Pubbliche (D.M. 4 aprile 2001)"),
      QStringLiteral("Tariffario Giudiziario (D.M. 30 maggio 2002)"),
      QStringLiteral("Tariffario Urbanistico (C.M.LL.PP. 1 dicembre 1969, n. 6679)"),
      QStringLiteral("Tariffario Libero"),
      QStringLiteral("Tariffario Fondazione dei Geometri di Ostrenia e Provincia")};
  return nomi.value(codice - 1);
}

bool EseguiWizardDM1402012(qint64 documento, qint64 riga, bool schema, bool daDettaglio) {
  if (ingressi().wizardDM1402012) return ingressi().wizardDM1402012(documento, riga, schema, daDettaglio);
  nonDisponibile(QStringLiteral("Il calcolo secondo il D.M. 140/2012"));
  return false;
}

// One slot serves both decrees: `variante2016` is passed on to the routine and here only chooses
// the wording of the message.
bool EseguiWizardDM1432013(qint64 documento, qint64 riga, bool schema, bool variante2016, bool daDettaglio) {
  if (ingressi().wizardDM1432013) return ingressi().wizardDM1432013(documento, riga, schema, variante2016, daDettaglio);
  nonDisponibile(variante2016 ? QStringLiteral("Il calcolo secondo il D.M. 17/06/2016")
                              : QStringLiteral("Il calcolo secondo il D.M. 143/2013"));
  return false;
}

bool EseguiWizardParcella(qint64 documento) {
  if (ingressi().wizardParcella) return ingressi().wizardParcella(documento);
  nonDisponibile(QStringLiteral("La creazione guidata della parcella"));
  return false;
}

bool EseguiSelezioneAcconti(qint64 documento) {
  if (ingressi().selezioneAcconti) return ingressi().selezioneAcconti(documento);
  nonDisponibile(QStringLiteral("La scelta delle parcelle in acconto"));
  return false;
}

// The slot returns nothing, so true means that the dialog routine was called, not that the
// document was printed or registered.
bool EseguiStampaParcella(qint64 documento, int sezionale, bool soloRegistrazione) {
  if (!ingressi().stampaParcella) {
    nonDisponibile(soloRegistrazione ? QStringLiteral("La registrazione della parcella")
                                     : QStringLiteral("La stampa della parcella"));
    return false;
  }
  ingressi().stampaParcella(documento, sezionale, soloRegistrazione);
  return true;
}

bool EseguiImportaSpesePratica(qint64 documento, qint64 pratica, qint64 cliente) {
  if (ingressi().importaSpesePratica) return ingressi().importaSpesePratica(documento, pratica, cliente);
  nonDisponibile(QStringLiteral("L'importazione di spese e prestazioni dalla pratica"));
  return false;
}

// With no result to return, the message is the only sign that the routine is absent.
void EseguiFatturaElettronica(int posizione, qint64 documento) {
  if (ingressi().fatturaElettronica) {
    ingressi().fatturaElettronica(posizione, documento);
    return;
  }
  nonDisponibile(QStringLiteral("La fatturazione elettronica"));
}

// Looks at operazioneRegistro alone. A caller that wants operazioneRegistroSezionale must test and
// call that slot itself, or it gets the message even when that one is filled.
bool EseguiOperazioneRegistro(int posizione, int tipoRegistro, qint64 documento) {
  if (ingressi().operazioneRegistro) return ingressi().operazioneRegistro(posizione, tipoRegistro, documento);
  nonDisponibile(QStringLiteral("Questa funzione del registro fatture"));
  return false;
}

// As with EseguiStampaParcella, true says only that a print routine was there and ran.
bool EseguiStampaElencoRegistro(const StampaElencoRegistro& s) {
  if (!ingressi().stampaElenco) {
    nonDisponibile(QStringLiteral("La stampa degli elenchi"));
    return false;
  }
  ingressi().stampaElenco(s);
  return true;
}

bool CallTariffario(int codice, qint64 idTariffa, bool nuovo, bool standAlone) {
  // A code out of range returns false silently, before the slot is looked at, so the message below
  // always has a name to show. Code 7 with no calculator reports Il calcolatore "Tariffario
  // Libero"; code 9 reports nothing.
  if (codice < 1 || codice > 8) return false;
  if (ingressi().tariffario) return ingressi().tariffario(codice, idTariffa, nuovo, standAlone);
  nonDisponibile(QStringLiteral("Il calcolatore \"") + NomeTariffario(codice) + QLatin1Char('"'));
  return false;
}

}  // namespace feenotes
