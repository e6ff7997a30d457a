#pragma once
// The pickers and booking dialogs of the practice register that the agenda's editors
// open (and the register's own dialogs that pick a practice). Filled by the practices
// area (practices::registraServizi(), the register's part) at start-up; reached
// through ServiziAree::registroPratiche(). An entry left empty means the register is
// not there yet: the controls that need it stay disabled.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace shared {

struct ServiziRegistroPratiche {
  // The practice register as a modal picker; the chosen practice's IDUNICO, 0 when none.
  std::function<qint64(qint64 pratica, qint64 soggetto, bool multiPratica, bool soloAperte)> registroPratiche;
  // Picks or appends a step of the practice; the chosen ITER.IDUNICO, 0 when none.
  std::function<qint64(qint64 pratica, bool multi, int tipoAttivita, bool soloDaFare, bool sceltaTipo)> selezionaIter;
  // "Imputazione ore" for the step, with the event's caption and duration (days); true when booked.
  std::function<bool(qint64 iter, const QString& didascalia, double durata)> impostaOreTimer;
  // "Imputazione spese e prestazioni": fills and keeps the memory table TMPITER_5;
  // false (and the table dropped) when cancelled.
  std::function<bool(const QString& idSpese, qint64 pratica, qint64 padre, const QDate& data)> imputaSpese;
  // The register's prints of the practices it lists (its memory table, its order in
  // words of SQL): the practice lists and the expense and service lists.
  std::function<void(const QString& memoria, const QString& ordinamento)> stampaElencoPratiche;
  std::function<void(const QString& memoria, const QString& ordinamento)> stampaSpesePratiche;
  // The expense and service lists of one subject's practices (the subjects page), in
  // the order its card lists them; the parties' column is left out.
  std::function<void(const QList<qint64>& pratiche)> stampaSpeseSoggetto;
  // The professional-assignment wizard for a client and a fee document (0 = none).
  std::function<void(qint64 soggetto, qint64 fattura, bool superBonus)> wizardIncarico;
};

}  // namespace shared
