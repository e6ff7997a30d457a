#include "shared/dati/RegoleCodiceFiscale.h"

#include <gtest/gtest.h>

using namespace shared;

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

// A homocode of `codice` at `livello`: the last `livello` digit positions turned
// into letters, from the right, and the check letter recomputed.
QString omocodice(QString codice, int livello) {
  for (int i = 0; i < livello; ++i) {
    const int p = kPosizioniNumeriche[6 - i];
    codice[p] = QLatin1Char("LMNPQRSTUV"[codice[p].digitValue()]);
  }
  codice[15] = CarattereControllo(codice);
  return codice;
}
}  // namespace

TEST(RegoleCodiceFiscale, LettereDiCognomeENome) {
  const struct { const char* testo; const char* cognome; const char* nome; } casi[] = {
      {"D'ANGELO", "DNG", "DGL"},  {"FO", "FOX", "FOX"},          {"EA", "EAX", "EAX"},
      {"A", "   ", "   "},         {"", "   ", "   "},            {"ROSSI", "RSS", "RSS"},
      {"Caccamo", "CCC", "CCM"},   {"GIANFRANCO", "GNF", "GFR"},  {"Alessandro", "LSS", "LSN"},
      {"Dario", "DRA", "DRA"},     {"Giovanni", "GVN", "GNN"},    {"Hu", "HUX", "HUX"},
      {"Maria", "MRA", "MRA"},     {"Michele", "MCH", "MHL"},     {"Ait Hadda", "THD", "TDD"},
      {"Yuuki", "YKU", "YKU"},     {"Takakura", "TKK", "TKR"},    {"Olegs", "LGS", "LGS"},
      // Accented letters count as their plain letter.
      {"Fò", "FOX", "FOX"},        {"RÈ", "REX", "REX"},          {"NICOLÒ", "NCL", "NCL"},
      {"Ò", "   ", "   "},         {"Müller", "MLL", "MLR"},      {"ÉÀ", "EAX", "EAX"},
      // Blanks, apostrophes, hyphens and digits do not take part.
      {"DE LA-CRUZ 2", "DLC", "DCR"},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(ParteCognome(s(c.testo)), s(c.cognome)) << c.testo;
    EXPECT_EQ(ParteNome(s(c.testo)), s(c.nome)) << c.testo;
  }
}

TEST(RegoleCodiceFiscale, MeseECarattereDiControllo) {
  EXPECT_EQ(LetteraMese(6), QLatin1Char('H'));
  EXPECT_EQ(LetteraMese(7), QLatin1Char('L'));
  EXPECT_EQ(LetteraMese(12), QLatin1Char('T'));
  EXPECT_EQ(LetteraMese(13), QLatin1Char(' '));
  EXPECT_EQ(MeseDaLettera(QLatin1Char('R')), 10);
  EXPECT_EQ(MeseDaLettera(QLatin1Char('F')), 0);
  // Codes published by the revenue agency's examples and public test suites.
  const char* codici[] = {
      "RSSMRA80A01H501U", "DNGGFR85T45F205T", "CCCFBA85D03L219P", "MRTNTN23M02D969P", "MRSMSR81D60Z611H",
      "RCDLSN84S16D969Z", "BNCSFN85T58G702W", "THDSDA95P08Z330H", "BLSLGS84C22Z145O", "BRNGNN71B26L219T",
      "GMBLSN84A05G674H", "MRTMRA83T56A269B", "PNLMHL79R27I158P", "QTRDRA71P13G388J", "TKKYKU87B68L219F",
      "RSSMRA50B17A558W", "RSSMRA04S29L219G", "MCHFDA07A01D877A", "CCCFBA85D03L885C",
  };
  for (const char* c : codici) {
    const QString codice = s(c);
    EXPECT_EQ(CarattereControllo(codice.left(15)), codice[15]) << c;
    EXPECT_TRUE(CodiceFiscaleValido(codice)) << c;
  }
}

TEST(RegoleCodiceFiscale, Verifica) {
  const struct { const char* codice; bool valido; } casi[] = {
      {"RSSMRA80A01H501U", true},
      {"RSSMRA80A01H501U ", true},
      {"RSS MRA 80A01 H501U", true},  // as FormattaCodiceFiscale writes it
      {"rssmra80a01h501u", false},
      {"RSSMRA80A01H501", false},
      {"", false},
      {"RSSMRA80A01H501V", false},    // wrong check letter
      {"RSSMRA80A01H501UX", false},   // seventeen characters
      {"RSSMRA80F01H501U", false},    // F is no month letter
      {"RSSMRA80A35H501U", false},    // no day 35
      {"RSSMRA80A0AH501U", false},    // A is no homocode letter
      {"123456789012345A", false},    // letters and digits out of place
  };
  for (const auto& c : casi) EXPECT_EQ(CodiceFiscaleValido(s(c.codice)), c.valido) << c.codice;
  // "Q" and "X" keep the check letter by chance, but the layout still says no.
  EXPECT_FALSE(CodiceFiscaleValido(s("RSSMRA80A01H50QU")));
}

TEST(RegoleCodiceFiscale, Omocodie) {
  const QString base = s("RSSMRA80A01H501U");
  for (int livello = 1; livello <= 7; ++livello) {
    const QString o = omocodice(base, livello);
    EXPECT_TRUE(CodiceFiscaleValido(o)) << livello << " " << o.toStdString();
    EXPECT_EQ(CodiceNormalizzato(o), base) << livello;
    EXPECT_TRUE(StessoCodiceFiscale(o, base));
    const CodiceDecodificato d = DecodificaCodiceFiscale(o, QDate(2025, 6, 1));
    EXPECT_EQ(d.livelloOmocodia, livello);
    EXPECT_EQ(d.dataNascita, QDate(1980, 1, 1));
    EXPECT_EQ(d.codiceComune, s("H501"));
  }
  EXPECT_EQ(omocodice(base, 1), s("RSSMRA80A01H50MM"));
  EXPECT_FALSE(StessoCodiceFiscale(base, s("RSSMRA80A01H501V")));
  EXPECT_FALSE(StessoCodiceFiscale(s(""), s("")));
}

TEST(RegoleCodiceFiscale, Decodifica) {
  const QDate oggi(2025, 6, 1);
  const struct { const char* codice; QDate data; bool femmina; const char* comune; } casi[] = {
      {"MRTMRA83T56A269B", QDate(1983, 12, 16), true, "A269"},
      {"RSSMRA04S29L219G", QDate(2004, 11, 29), false, "L219"},
      {"RSSMRA50B17A558W", QDate(1950, 2, 17), false, "A558"},
      {"MCHFDA07A01D877A", QDate(2007, 1, 1), false, "D877"},  // the code cannot tell 1907 from 2007
      {"TKKYKU87B68L219F", QDate(1987, 2, 28), true, "L219"},
  };
  for (const auto& c : casi) {
    const CodiceDecodificato d = DecodificaCodiceFiscale(s(c.codice), oggi);
    EXPECT_TRUE(d.valido) << c.codice;
    EXPECT_EQ(d.dataNascita, c.data) << c.codice;
    EXPECT_EQ(d.femmina, c.femmina) << c.codice;
    EXPECT_EQ(d.codiceComune, s(c.comune)) << c.codice;
    EXPECT_EQ(d.livelloOmocodia, 0);
  }
  EXPECT_EQ(DecodificaCodiceFiscale(s("RSSMRA25E01H501"), oggi).valido, false);
  // A year that would fall after today belongs to the century before.
  EXPECT_EQ(DecodificaCodiceFiscale(s("RSSMRA25L01H501") + CarattereControllo(s("RSSMRA25L01H501")), oggi).dataNascita,
            QDate(1925, 7, 1));
  EXPECT_FALSE(DecodificaCodiceFiscale(s("RSSMRA80B31H501") + CarattereControllo(s("RSSMRA80B31H501")), oggi).valido);
}
