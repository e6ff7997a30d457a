#pragma once
// User rights. A user's rights string (SOGGETTI.PERMESSI) holds one decimal digit per
// program function, each the sum of view 1, modify 2 and delete 4. An operation is
// allowed when every flag it needs is set: view needs 1, modify 1+2, delete 1+2+4,
// so a "delete only" digit never grants modify. The check shows nothing: the caller
// decides whether a refusal disables, hides or explains.

#include <QString>
#include <QStringList>

namespace db {
class Session;
}

namespace shared {

// Flags of one digit, as the rights editor shows them ("V", "M", "C").
inline constexpr int PermessoVisualizza = 1;
inline constexpr int PermessoModifica = 2;
inline constexpr int PermessoElimina = 4;

// Levels the callers ask for: 0 only asks that the string reaches the position.
inline constexpr int LivelloPresente = 0;
inline constexpr int LivelloVisualizza = 1;
inline constexpr int LivelloModifica = 3;
inline constexpr int LivelloElimina = 7;

inline constexpr int NumeroFunzioni = 16;

// Function numbers, in the order of the rows of the rights editor.
enum Funzione : int {
  FunzioneElencoSoggetti = 1,
  FunzioneDatiContabiliSoggetti = 2,
  FunzioneRubricaUffici = 3,
  FunzioneGestioneRisorse = 4,
  FunzioneRegistroAzioni = 5,
  FunzioneRegistroProtocolli = 6,
  FunzioneRicercaIpertestuale = 7,
  FunzioneGestionePratiche = 8,
  FunzioneGestioneParcelle = 9,
  FunzioneGestioneContabilita = 10,
  FunzioneGestioneOneriConcessori = 11,
  FunzioneAnalisiEconomicaPratica = 12,
  FunzioneImputazionePrestazioniIter = 13,
  FunzioneAgendaAltriUtenti = 14,
  FunzioneCalcoloImposte = 15,
  FunzioneRepertorioTelematico = 16,
};

// Rights of a new ordinary user (everything but the other users' agenda) and of
// the first user of a new archive.
inline constexpr const char* PermessiNuovoUtente = "7777777777777077";
inline constexpr const char* PermessiAmministratore = "7777777777777777";

// The editor texts of the sixteen functions, in function order.
const QStringList& DescrizioniFunzioni();

// The check on a rights string: false when the string does not reach the
// position, when the character there is not a rights digit (0 to 7), or when a
// flag the level needs is missing.
bool PermessoConcesso(const QString& permessi, int funzione, int livello);

// The check for the signed-in user (the main window's current-user table); false
// when nobody is signed in.
bool UtenteAbilitato(int funzione, int livello);

// "101" -> 5; every character counts as a decimal digit, most significant first.
int BinarioInIntero(const QString& testo);
// 5 -> "101", 0 -> "0"; without leading zeros.
QString InteroInBinario(int valore);

// The select list of every column of `tabella` the session may read ("*" when the
// table cannot be described). On the server a user reads no PASSWORD of SOGGETTI,
// so "SELECT *" on it is refused: whole rows are read through this list.
QString ColonneLeggibili(db::Session& sessione, const QString& tabella);

// Whether the program runs with the system administrator's rights.
bool VerificaDirittiAmministratore();

}  // namespace shared
