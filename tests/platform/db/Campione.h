/*
 * Builds one table definition in memory and returns it by value, so nothing reaches a database
 * until a caller hands it to createTable. Tests lean on its exact names and sizes: the 40 given to
 * NOME is the limit their refusal message quotes.
 */
#pragma once
// A small table shaped like the archive's: every type code, a hyphenated name, a
// reserved word, and indexes with each option.

#include "platform/db/Definizioni.h"

// The default name is the one the queries spell out. SQL reaches the field COGNOME-RAGSOC as
// COGNOME_RAGSOC, while the index and full-text lists below use the hyphenated form, as the field
// list does.
inline db::TableDef tabellaCampione(const QString& tabella = QStringLiteral("CLIENTI")) {
  db::TableDef t;
  t.name = tabella;
  t.fields = {{QStringLiteral("IDUNICO"), QLatin1Char('+'), 0},  {QStringLiteral("COGNOME-RAGSOC"), QLatin1Char('A'), 60},
              {QStringLiteral("NOME"), QLatin1Char('A'), 40},    {QStringLiteral("CITTA"), QLatin1Char('A'), 30},
              {QStringLiteral("ANNO"), QLatin1Char('I'), 0},     {QStringLiteral("LIVELLO"), QLatin1Char('S'), 0},
              {QStringLiteral("IMPORTO"), QLatin1Char('$'), 0},  {QStringLiteral("SALDO"), QLatin1Char('#'), 0},
              {QStringLiteral("PESO"), QLatin1Char('N'), 0},     {QStringLiteral("ATTIVO"), QLatin1Char('L'), 0},
              {QStringLiteral("NASCITA"), QLatin1Char('D'), 0},  {QStringLiteral("ORA"), QLatin1Char('T'), 0},
              {QStringLiteral("AGGIORNATO"), QLatin1Char('@'), 0}, {QStringLiteral("NOTE"), QLatin1Char('M'), 0},
              {QStringLiteral("TESTO"), QLatin1Char('F'), 0},    {QStringLiteral("FOTO"), QLatin1Char('G'), 0},
              {QStringLiteral("DATI"), QLatin1Char('B'), 0},     {QStringLiteral("PRIMARY"), QLatin1Char('A'), 10},
              {QStringLiteral("STRANO"), QLatin1Char('Z'), 5}};
  db::IndexDef pri;
  pri.name = QStringLiteral("Primario");
  pri.fields = {QStringLiteral("IDUNICO")};
  pri.primary = pri.unique = true;
  db::IndexDef nome;
  nome.name = QStringLiteral("NomeIndex");
  nome.fields = {QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("NOME")};
  nome.caseInsensitive = true;
  db::IndexDef anno;
  anno.name = QStringLiteral("AnnoIndex");
  anno.fields = {QStringLiteral("ANNO"), QStringLiteral("IDUNICO")};
  anno.descending = true;
  // Only ANNO is listed as descending; IDUNICO, the second field of the same index, is left out,
  // so the definition mixes both directions.
  anno.descendingFields = {QStringLiteral("ANNO")};
  db::IndexDef citta;
  citta.name = QStringLiteral("CittaIndex");
  citta.fields = {QStringLiteral("CITTA"), QStringLiteral("COGNOME-RAGSOC")};
  t.indexes = {pri, nome, anno, citta};
  t.fullTextFields = {QStringLiteral("COGNOME-RAGSOC"), QStringLiteral("NOTE")};
  return t;
}
