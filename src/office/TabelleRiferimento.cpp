/*
 * Serves one database table to a Qt view from rows held in memory, each paired with its IDUNICO
 * key. Loading fills that copy from a query built on the columns, the filter and the ordering.
 * Edits and deletions go to the database first and touch the copy only once the statement has
 * succeeded, whereas an insertion reloads everything to learn where the new row falls.
 */
#include "office/TabelleRiferimento.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Messaggi.h"
#include "shared/moduli/LegamiCampi.h"


namespace office {

ModelloRiferimento::ModelloRiferimento(db::Session* sessione, QString tabella, QList<ColonnaRiferimento> colonne,
                                       QString ordine, bool solaLettura, QObject* parent)
    : QAbstractTableModel(parent), sessione_(sessione), tabella_(std::move(tabella)), ordine_(std::move(ordine)),
      colonne_(std::move(colonne)), solaLettura_(solaLettura) {}

bool ModelloRiferimento::carica() {
  if (!sessione_) return false;
  QStringList campi{QStringLiteral("IDUNICO")};
  // IDUNICO takes position 0 of the query, so grid column c is query field c + 1; with two columns
  // the loop below reads fields 1 and 2 into cells 0 and 1.
  for (const ColonnaRiferimento& c : colonne_) campi << db::nomeSql(QLatin1String(c.campo));
  db::Query q(sessione_);
  q.setReadOnly(true);
  q.setSql(QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabella_ +
           (condizione_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condizione_) + QStringLiteral(" ORDER BY ") + ordine_);
  for (const QVariant& v : valori_) q.addBind(v);
  QString e;
  if (!q.open(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aprire la tabella ") + tabella_, e);
    return false;
  }
  // The reset starts only after the query has opened, so a failed reading leaves the previous rows
  // on show.
  beginResetModel();
  righe_.clear();
  for (; !q.eof(); q.next()) {
    QVariantList v;
    for (int c = 1; c < campi.size(); ++c) v << q.value(c);
    righe_.append({q.value(0).toLongLong(), v});
  }
  endResetModel();
  return true;
}

// The condition stays in force for later loads too, including the one made by appendi; the values
// must follow the order of its question marks.
void ModelloRiferimento::filtra(const QString& condizione, const QVariantList& valori) {
  condizione_ = condizione;
  valori_ = valori;
  carica();
}

QVariant ModelloRiferimento::data(const QModelIndex& i, int ruolo) const {
  if (!i.isValid() || i.row() >= righe_.size()) return {};
  const QVariant& v = righe_[i.row()].second.value(i.column());
  const char tipo = colonne_[i.column()].tipo;
  if (ruolo == Qt::TextAlignmentRole && tipo != 'A') return int(Qt::AlignRight | Qt::AlignVCenter);
  if (ruolo != Qt::DisplayRole && ruolo != Qt::EditRole) return {};
  // A database null shows as an empty cell, whatever the column's kind.
  if (v.isNull()) return QString();
  return tipo == 'N' ? shared::TestoValore(QLatin1Char('N'), v) : v.toString();
}

bool ModelloRiferimento::setData(const QModelIndex& i, const QVariant& v, int ruolo) {
  if (!i.isValid() || ruolo != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable)) return false;
  const ColonnaRiferimento& c = colonne_[i.column()];
  QString e;
  // Text is stored as typed, outer spaces included; the other kinds are trimmed and converted, and
  // a message left in e marks the refusal.
  const QVariant nuovo = c.tipo == 'A' ? QVariant(v.toString()) : shared::ValoreDaTesto(QLatin1Char(c.tipo), v.toString().trimmed(), &e);
  if (!e.isEmpty()) {
    shared::MessaggioErrore(QStringLiteral("Valore non valido: ") + v.toString(), e);
    return false;
  }
  if (!sessione_->execute(QStringLiteral("UPDATE ") + tabella_ + QStringLiteral(" SET ") + db::nomeSql(QLatin1String(c.campo)) +
                              QStringLiteral(" = ? WHERE IDUNICO = ?"),
                          {nuovo, righe_[i.row()].first}, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile registrare il valore"), e);
    return false;
  }
  // The row keeps its place even when the edited field is part of the ordering; the next load
  // moves it.
  righe_[i.row()].second[i.column()] = nuovo;
  Q_EMIT dataChanged(i, i);
  return true;
}

Qt::ItemFlags ModelloRiferimento::flags(const QModelIndex& i) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(i);
  if (i.isValid() && !solaLettura_ && colonne_[i.column()].modificabile) f |= Qt::ItemIsEditable;
  return f;
}

QVariant ModelloRiferimento::headerData(int sezione, Qt::Orientation o, int ruolo) const {
  if (o != Qt::Horizontal || ruolo != Qt::DisplayRole || sezione >= colonne_.size()) return {};
  return QString::fromUtf8(colonne_[sezione].titolo);
}

// Finds only fields among the grid's columns; another field, or a row out of range, gives an
// invalid QVariant.
QVariant ModelloRiferimento::valore(int riga, const char* campo) const {
  for (int c = 0; c < colonne_.size(); ++c)
    if (qstrcmp(colonne_[c].campo, campo) == 0) return righe_.value(riga).second.value(c);
  return {};
}

// Names, placeholders and values grow in step, so two pairs give two fields and "?, ?". The new
// row must satisfy the current filter to be found after the reload.
int ModelloRiferimento::appendi(const QList<QPair<QString, QVariant>>& valori) {
  QStringList campi, segni;
  QVariantList v;
  for (const auto& [campo, valore] : valori) {
    campi << db::nomeSql(campo);
    segni << QStringLiteral("?");
    v << valore;
  }
  QString e;
  db::Query q(sessione_);
  q.setSql(QStringLiteral("INSERT INTO ") + tabella_ + QStringLiteral(" (") + campi.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + segni.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING IDUNICO"));
  for (const QVariant& x : v) q.addBind(x);
  if (!q.exec(&e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile aggiungere la riga"), e);
    return -1;
  }
  const qint64 id = q.lastInsertId().toLongLong();
  if (!carica()) return -1;
  for (int r = 0; r < righe_.size(); ++r)
    if (righe_[r].first == id) return r;
  return -1;
}

bool ModelloRiferimento::elimina(int riga) {
  QString e;
  // A row out of range stops before the DELETE with e still empty, so it returns false without a
  // message.
  if (riga < 0 || riga >= righe_.size() ||
      !sessione_->execute(QStringLiteral("DELETE FROM ") + tabella_ + QStringLiteral(" WHERE IDUNICO = ?"), {righe_[riga].first}, &e)) {
    if (!e.isEmpty()) shared::MessaggioErrore(QStringLiteral("Impossibile eliminare la riga"), e);
    return false;
  }
  beginRemoveRows({}, riga, riga);
  righe_.removeAt(riga);
  endRemoveRows();
  return true;
}

}  // namespace office
