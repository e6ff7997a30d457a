#pragma once
// The event storage bound to the archive table SCHEDULER: one row per stored event
// (the standard fields in their columns, the program's custom fields in theirs, the
// event's identity in the integer key ID), read for the agenda shown and written
// back field by field with bound values. A new event takes its ID from its own
// INSERT. The task, group and per-resource reminder fields have no column and stay
// in memory. Its one resource is the user whose agenda is shown.

#include "agenda/storage/SchedulerStorage.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace db {
class Session;
class Table;
}  // namespace db

namespace agenda {

class SchedulerDBStorage : public SchedulerStorage {
 public:
  explicit SchedulerDBStorage(db::Session* sessione, QString tabella = QStringLiteral("SCHEDULER"));
  ~SchedulerDBStorage() override;

  // Learns the table's columns; false (with the reason) when it cannot be read.
  bool Apri(QString* errore = nullptr);
  db::Session* Sessione() const { return sessione_; }
  // The column bound to a field; empty for a field without one.
  QString NomeColonna(int indice) const;
  bool IsFieldActive(int indice) const override { return !NomeColonna(indice).isEmpty(); }
  bool IsDataBound() const override { return true; }

  // The rows read are those whose RESOURCEID is the shown user's code (Null: all).
  void SetFiltroRisorsa(const QVariant& codice) { filtro_ = codice; }
  const QVariant& FiltroRisorsa() const { return filtro_; }
  // The shown resource: id CODICE, name LOGIN, colour AGENDACOLORE, image AGENDAIMAGEINDEX.
  void ImpostaRisorsa(const QVariant& codice, const QString& nome, int colore = ColorePredefinito, int immagine = -1);
  void ImpostaRisorsaDaUtente(const db::Table& utente);
  // Re-points the storage to another user's agenda and reloads it.
  void CaricaAgendaUtente(const QVariant& codice, const QString& nome);

  bool SmartRefresh = true;
  void DeleteEvent(SchedulerEvent& evento) override;

 protected:
  bool InsertEventRecord(SchedulerEvent& evento) override;
  bool EditEventRecord(SchedulerEvent& evento) override;
  void WriteEventValue(SchedulerEvent& evento, int indice) override;
  bool PostEventRecord(SchedulerEvent& evento) override;
  bool DeleteEventRecord(SchedulerEvent& evento) override;
  bool ReloadEvents() override;
  bool CheckRequiredFields() const override;
  void OnUltimaChiusura() override;

 private:
  QVariant valoreDaScrivere(int indice, const QVariant& v) const;
  QVariant valoreLetto(int indice, const QVariant& v) const;

  db::Session* sessione_;
  QString tabella_;
  QVector<QString> colonne_;  // by field index
  QVector<QChar> tipi_;       // dictionary type codes, by field index
  QVariant filtro_;
  QVector<QPair<QString, QVariant>> inScrittura_;
  bool aperto_ = false;
};

}  // namespace agenda
