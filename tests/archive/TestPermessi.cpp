/*
 * Checks how a user's permission string is read: one digit per function, picked by its 1-based
 * position and then tested against a level. The first test drives PermessoConcesso through a table
 * of strings, the second asks UtenteAbilitato with nobody signed in, and the third covers the
 * binary conversions and the list of descriptions.
 */
#include "shared/dati/Permessi.h"

#include <gtest/gtest.h>

using namespace shared;

TEST(Permessi, CifreELivelli) {
  const struct {
    const char* nome;
    const char* permessi;
    int funzione;
    // Levels build on each other. Digit 3 grants modify and 7 grants delete, but 5 has no modify
    // bit and so refuses delete, and 2 refuses modify because view is missing. Level 0 only asks
    // for a valid digit at that position, so "0" passes it while "X" or a string that is too short
    // does not.
    int livello;
    bool atteso;
  } casi[] = {
      {"stringa corta", "77777", 9, 1, false},
      {"stringa corta livello 0", "77777", 9, 0, false},
      {"nuovo utente: agenda altrui negata", PermessiNuovoUtente, FunzioneAgendaAltriUtenti, 1, false},
      {"nuovo utente: agenda altrui presente", PermessiNuovoUtente, FunzioneAgendaAltriUtenti, 0, true},
      {"solo elimina non concede modifica", "7777777477777777", 8, LivelloModifica, false},
      {"solo elimina non concede vista", "7777777477777777", 8, LivelloVisualizza, false},
      {"vista e modifica senza elimina", "3", 1, LivelloModifica, true},
      {"vista e modifica non eliminano", "3", 1, LivelloElimina, false},
      {"tutto", "7", 1, LivelloElimina, true},
      {"vista ed elimina senza modifica", "5", 1, LivelloElimina, false},
      {"vista ed elimina: vista", "5", 1, LivelloVisualizza, true},
      {"modifica senza vista", "2", 1, LivelloModifica, false},
      {"nessun diritto", "0", 1, LivelloVisualizza, false},
      {"nessun diritto: presente", "0", 1, LivelloPresente, true},
      {"carattere non cifra", "77X7", 3, LivelloPresente, false},
      {"cifra fuori scala", "9", 1, LivelloVisualizza, false},
      {"funzione 0", "7777", 0, 1, false},
      {"ultima posizione", PermessiAmministratore, 16, LivelloElimina, true},
      {"stringa vuota", "", 1, 0, false},
  };
  for (const auto& c : casi)
    EXPECT_EQ(PermessoConcesso(QString::fromLatin1(c.permessi), c.funzione, c.livello), c.atteso) << c.nome;
}

TEST(Permessi, NessunUtenteCollegato) {
  // Even the lowest level, which a digit 0 would satisfy, is refused when no user is signed in.
  for (int f = 1; f <= NumeroFunzioni; ++f) EXPECT_FALSE(UtenteAbilitato(f, LivelloPresente));
}

TEST(Permessi, BinarioEIntero) {
  EXPECT_EQ(InteroInBinario(0), QStringLiteral("0"));
  EXPECT_EQ(InteroInBinario(1), QStringLiteral("1"));
  EXPECT_EQ(InteroInBinario(5), QStringLiteral("101"));
  EXPECT_EQ(InteroInBinario(6), QStringLiteral("110"));
  EXPECT_EQ(BinarioInIntero(QStringLiteral("101")), 5);
  // Leading zeros are accepted on the way back, though InteroInBinario does not produce them: 1
  // gives "1", and "001" still gives 1.
  EXPECT_EQ(BinarioInIntero(QStringLiteral("001")), 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(BinarioInIntero(InteroInBinario(i)), i);
  EXPECT_EQ(DescrizioniFunzioni().size(), NumeroFunzioni);
  // Functions count from 1 and the list from 0, hence the minus one.
  EXPECT_EQ(DescrizioniFunzioni().at(FunzioneAgendaAltriUtenti - 1), QStringLiteral("Gestione agenda altri utenti"));
}
