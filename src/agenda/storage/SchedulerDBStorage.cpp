/*
 * Keeps calendar events in a database table: it matches field indexes to the table's columns,
 * reads rows into events and turns changed values into parameterised INSERT, UPDATE and DELETE
 * statements. Apri fills colonne_ and tipi_, and the later steps rely on both: a field with no
 * column name there is skipped in reads and writes. A stored event changes in three steps:
 * EditEventRecord empties inScrittura_, WriteEventValue queues column and value pairs, and
 * PostEventRecord sends them as one UPDATE. Statements that fail are reported through
 * SegnalaErrore.
 */
#include "agenda/storage/SchedulerDBStorage.h"

#include "agenda/storage/ValoriImpacchettati.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "shared/dati/Globali.h"

#include <QDateTime>

namespace agenda {

namespace {
// The standard fields' columns, by field index; the last six have none.
const char* const kColonneStandard[PrimoCampoPersonalizzato] = {
    "CAPTION", "TYPE", "FINISH", "LABELCOLOR", "LOCATION", "MESSAGE", "OPTIONS", "PARENTID", "RECURRENCEINDEX",
    "RECURRENCEINFO", "REMINDERDATE", "REMINDERMINUTES", "RESOURCEID", "START", "STATE", "ACTUALFINISH", "ACTUALSTART",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Picks the type of the null bound to a column, so that an empty value still carries the column's
// type. Codes without a case of their own give a null QString.
QMetaType tipoNullo(QChar tipo) {
  switch (tipo.toLatin1()) {
    case 'I': case '+': return QMetaType::fromType<qint64>();
    case 'L': return QMetaType::fromType<bool>();
    case 'B': return QMetaType::fromType<QByteArray>();
    case '@': return QMetaType::fromType<QDateTime>();
    case 'D': return QMetaType::fromType<QDate>();
    case 'T': return QMetaType::fromType<QTime>();
    case 'N': case '$': case '#': return QMetaType::fromType<double>();
    default: return QMetaType::fromType<QString>();
  }
}

bool eTempo(QChar tipo) { return tipo == QLatin1Char('@') || tipo == QLatin1Char('D'); }
}  // namespace

SchedulerDBStorage::SchedulerDBStorage(db::Session* sessione, QString tabella)
    : sessione_(sessione), tabella_(std::move(tabella)) {
  // The global is read when the function is called, not here, so a later change to it is seen.
  AggiornaAgenda = [] { return shared::AgendaAggiornabile; };
}

SchedulerDBStorage::~SchedulerDBStorage() = default;

// Both vectors are emptied before the table is described, so after a failed description no field
// has a column. ID is the one column the table must have; another that is missing just leaves its
// field inactive.
bool SchedulerDBStorage::Apri(QString* errore) {
  colonne_ = QVector<QString>(FieldCount());
  tipi_ = QVector<QChar>(FieldCount());
  db::TableDef def;
  if (!sessione_ || !sessione_->describeTable(tabella_, &def, errore)) return false;
  const auto trova = [&](const QString& nome) -> const db::FieldDef* {
    for (const db::FieldDef& f : def.fields)
      if (f.name.compare(nome, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
  };
  for (int i = 0; i < FieldCount(); ++i) {
    // Custom names start at index PrimoCampoPersonalizzato, hence the subtraction: that index
    // takes the first name in the list. Standard fields without a column yield an empty name and
    // are passed over.
    const QString nome = i < PrimoCampoPersonalizzato ? QString::fromLatin1(kColonneStandard[i] ? kColonneStandard[i] : "")
                                                      : CustomFieldNames()[i - PrimoCampoPersonalizzato];
    if (nome.isEmpty()) continue;
    if (const db::FieldDef* f = trova(nome)) {
      colonne_[i] = f->name.toUpper();
      tipi_[i] = f->type;
    }
  }
  aperto_ = trova(QStringLiteral("ID")) != nullptr;
  if (!aperto_ && errore) *errore = QStringLiteral("La tabella ") + tabella_ + QStringLiteral(" non ha la colonna ID");
  return aperto_;
}

QString SchedulerDBStorage::NomeColonna(int indice) const { return colonne_.value(indice); }

// A date column becomes a day number just when the field is declared as date and time too; a
// custom field of another kind keeps the value as the query returned it.
QVariant SchedulerDBStorage::valoreLetto(int indice, const QVariant& v) const {
  if (v.isNull()) return QVariant();
  if (FieldValueType(indice) == TipoValoreCampo::DataEOra && eTempo(tipi_[indice])) return DataOraDaVariant(v, 0.0);
  if (tipi_[indice] == QLatin1Char('B')) return v.toByteArray();
  return v;
}

// The inverse of valoreLetto: the column's type code decides the conversion, and empty values
// become typed nulls. Day numbers turn into QDateTime or QDate, while values that already have
// that Qt type pass unchanged.
QVariant SchedulerDBStorage::valoreDaScrivere(int indice, const QVariant& v) const {
  const QChar tipo = tipi_[indice];
  if (!v.isValid() || v.isNull() || VarIsEmpty(v)) return QVariant(tipoNullo(tipo));
  QVariant valore = v;
  // RESOURCEID stays a user code: a shared event keeps its first user there.
  if (indice == CampoResourceID) {
    // An event for users 7 and 12 stores 7. An empty list gives a null at value(0), which the
    // check below turns into a typed null.
    valore = UnpackValue(v);
    if (VarIsArray(valore)) valore = valore.toList().value(0);
    if (valore.isNull()) return QVariant(tipoNullo(tipo));
  }
  switch (tipo.toLatin1()) {
    case '@':
      if (valore.typeId() == QMetaType::QDateTime) return valore;
      return DataOraQt(DataOraDaVariant(valore, 0.0));
    case 'D':
      if (valore.typeId() == QMetaType::QDate) return valore;
      return DataQt(DataOraDaVariant(valore, 0.0));
    case 'I': case '+': return valore.toLongLong();
    case 'L': return valore.toBool();
    case 'B': return valore.toByteArray();
    case 'N': case '$': case '#': return valore.toDouble();
    default: return valore.toString();
  }
}

bool SchedulerDBStorage::ReloadEvents() {
  SvuotaEventi();
  if (!aperto_ && !Apri()) return false;
  // Without the type, options, start and finish columns no event is loaded; the list stays empty
  // and the reload still counts as successful.
  if (!CheckRequiredFields()) return true;
  QStringList colonne{QStringLiteral("ID")};
  QVector<int> indici;
  for (int i = 0; i < FieldCount(); ++i)
    if (IsFieldActive(i)) {
      colonne.append(colonne_[i]);
      indici.append(i);
    }
  db::Query q(sessione_);
  q.setReadOnly(true);
  QString sql = QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabella_;
  if (!filtro_.isNull() && filtro_.isValid()) {
    sql += QStringLiteral(" WHERE RESOURCEID = ?");
    q.addBind(filtro_);
  }
  q.setSql(sql + QStringLiteral(" ORDER BY ID"));
  QString errore;
  if (!q.open(&errore)) {
    SegnalaErrore(errore);
    return false;
  }
  for (; !q.eof(); q.next()) {
    QVector<QVariant> valori(FieldCount());
    // Result column 0 holds ID, so the field listed at indici[k] is found at k + 1. Inactive
    // fields keep a null in their slot.
    for (int k = 0; k < indici.size(); ++k) valori[indici[k]] = valoreLetto(indici[k], q.value(k + 1));
    AddLoadedEvent(std::move(valori), q.value(0));
  }
  return true;
}

bool SchedulerDBStorage::CheckRequiredFields() const {
  return IsFieldActive(CampoEventType) && IsFieldActive(CampoOptions) && IsFieldActive(CampoStart) &&
         IsFieldActive(CampoFinish);
}

// Column names, placeholders and values are gathered in one loop, which keeps the three lists in
// the same order. The generated ID comes back through RETURNING and is given to the event, whose
// later updates and deletion need it.
bool SchedulerDBStorage::InsertEventRecord(SchedulerEvent& evento) {
  QStringList colonne, segnaposto;
  QVariantList valori;
  for (int i = 0; i < FieldCount(); ++i) {
    if (!IsFieldActive(i)) continue;
    colonne.append(colonne_[i]);
    segnaposto.append(QStringLiteral("?"));
    valori.append(valoreDaScrivere(i, evento.Valori().value(i)));
  }
  db::Query q(sessione_);
  q.setSql(QStringLiteral("INSERT INTO ") + tabella_ + QStringLiteral(" (") + colonne.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + segnaposto.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING ID"));
  for (const QVariant& v : std::as_const(valori)) q.addBind(v);
  QString errore;
  if (!q.exec(&errore)) {
    SegnalaErrore(errore);
    return false;
  }
  evento.SetID(q.lastInsertId().toLongLong());
  return true;
}

// Drops values left queued by an earlier edit, so they can't slip into this event's UPDATE. An
// event without an ID has no row to change and is refused.
bool SchedulerDBStorage::EditEventRecord(SchedulerEvent& evento) {
  inScrittura_.clear();
  return !evento.ID().isNull();
}

void SchedulerDBStorage::WriteEventValue(SchedulerEvent& evento, int indice) {
  if (!IsFieldActive(indice)) return;
  inScrittura_.append({colonne_[indice], valoreDaScrivere(indice, evento.Valori().value(indice))});
}

bool SchedulerDBStorage::PostEventRecord(SchedulerEvent& evento) {
  // The queue is emptied before the statement runs, so a failed UPDATE leaves nothing behind for
  // the next one. With no queued value there is no SQL to send, and that counts as success.
  const auto valori = std::exchange(inScrittura_, {});
  if (valori.isEmpty()) return true;
  QStringList assegnazioni;
  for (const auto& [colonna, valore] : valori) assegnazioni.append(colonna + QStringLiteral(" = ?"));
  db::Query q(sessione_);
  q.setSql(QStringLiteral("UPDATE ") + tabella_ + QStringLiteral(" SET ") + assegnazioni.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE ID = ?"));
  for (const auto& [colonna, valore] : valori) q.addBind(valore);
  // The ID is bound last because its placeholder follows those of the SET list.
  q.addBind(evento.ID());
  QString errore;
  if (!q.exec(&errore)) {
    SegnalaErrore(errore);
    return false;
  }
  return true;
}

bool SchedulerDBStorage::DeleteEventRecord(SchedulerEvent& evento) {
  // An event that was never stored has no row, so there is nothing to delete.
  if (evento.ID().isNull()) return true;
  QString errore;
  if (!sessione_->execute(QStringLiteral("DELETE FROM ") + tabella_ + QStringLiteral(" WHERE ID = ?"), {evento.ID()}, &errore)) {
    SegnalaErrore(errore);
    return false;
  }
  return true;
}

void SchedulerDBStorage::DeleteEvent(SchedulerEvent& evento) {
  // A pattern leaves with its whole chain, or not at all.
  db::Transaction transazione(*sessione_, QStringLiteral("eliminazione evento"));
  SchedulerStorage::DeleteEvent(evento);
  // The base method returns nothing, so the recorded error is what decides whether to commit.
  if (UltimoErrore().isEmpty()) transazione.commit();
}

// With SmartRefresh on and no refresh needed, a change of structure is announced and the rows are
// not read again; otherwise a full refresh follows.
void SchedulerDBStorage::OnUltimaChiusura() {
  if (!SmartRefresh || RefreshNeeded())
    FullRefresh();
  else
    StructureChanged();
}

void SchedulerDBStorage::ImpostaRisorsa(const QVariant& codice, const QString& nome, int colore, int immagine) {
  Resources().BeginUpdate();
  Resources().Clear();
  SchedulerStorageResourceItem* r = Resources().Add();
  r->SetResourceID(codice);
  r->SetName(nome);
  r->SetColor(colore);
  r->SetImageIndex(immagine);
  Resources().EndUpdate();
}

void SchedulerDBStorage::ImpostaRisorsaDaUtente(const db::Table& utente) {
  const QVariant colore = utente.value(QStringLiteral("AGENDACOLORE"));
  const QVariant immagine = utente.value(QStringLiteral("AGENDAIMAGEINDEX"));
  // A null colour or image falls back to its default, while a stored 0 is kept as 0.
  ImpostaRisorsa(utente.value(QStringLiteral("CODICE")), utente.value(QStringLiteral("LOGIN")).toString(),
                 colore.isNull() ? ColorePredefinito : colore.toInt(), immagine.isNull() ? -1 : immagine.toInt());
}

// The filter must be set before FullRefresh, or the reload would still select the previous user's
// rows. An existing resource is renamed in place and so keeps its colour and image.
void SchedulerDBStorage::CaricaAgendaUtente(const QVariant& codice, const QString& nome) {
  SetFiltroRisorsa(codice);
  if (Resources().Count() > 0) {
    Resources().Item(0)->SetResourceID(codice);
    Resources().Item(0)->SetName(nome);
  } else {
    ImpostaRisorsa(codice, nome);
  }
  FullRefresh();
}

}  // namespace agenda
