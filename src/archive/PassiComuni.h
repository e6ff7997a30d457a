#pragma once
// Small tools the version steps share: statements, probes, the layout tables of
// the archive, template variables and code renumberings. Every step runs inside the
// transaction the upgrade driver opens for it, so these never open one themselves.

#include "platform/db/Definizioni.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace db {
class Session;
}

namespace archive::passi {

using Righe = QVector<QVariantList>;

// All rows of a selection, read whole before the caller writes (a PostgreSQL
// result stays open while it is read).
bool leggi(db::Session& s, const QString& sql, const QVariantList& parametri, Righe* righe, QString* errore);
// First column of the first row; `trovato` false when there is none.
bool valore(db::Session& s, const QString& sql, const QVariantList& parametri, QVariant* v, QString* errore,
            bool* trovato = nullptr);
bool esegui(db::Session& s, const QString& sql, const QVariantList& parametri, QString* errore);
// Several statements, in order, stopping at the first failure.
bool eseguiTutte(db::Session& s, const QVector<QPair<QString, QVariantList>>& istruzioni, QString* errore);
// Inserts a row from field names and values; `chiave` receives the new IDUNICO when given.
bool inserisci(db::Session& s, const QString& tabella, const QStringList& campi, const QVariantList& valori,
               QString* errore, qint64* chiave = nullptr);

// Whether a table of the archive has a field (the engine's catalogue counts).
bool haCampo(db::Session& s, const QString& tabella, const QString& campo);
// Adds the fields a table lacks (ALTER TABLE … ADD).
bool aggiungiCampi(db::Session& s, const QString& tabella, const QVector<db::FieldDef>& campi, QString* errore);
// Gives a text field a new length where the engine keeps one.
bool allargaCampoTesto(db::Session& s, const QString& tabella, const QString& campo, int lunghezza, QString* errore);

// The layout tables of the archive: its tables whose names begin with "_", as the
// session's catalogue names them (SQL names, safe to write in a statement).
QStringList tabelleLayout(db::Session& s);
// The SQL name of a layout table given by its layout name ("_MODELLO A TRE COLONNE …").
QString nomeTabellaLayout(const QString& nomeLayout);
// Rewrites the distinct values of a text field where `cambia` gives a different text.
bool riscriviTesti(db::Session& s, const QString& tabella, const QString& campo,
                   const std::function<QString(const QString&)>& cambia, QString* errore);

// Template variables: inserted only when no row has the name.
struct Variabile {
  QString nome;
  qint64 categoria = 0;
  QString valore;
  bool grassetto = false;
};
bool esisteVariabile(db::Session& s, const QString& nome, bool* esiste, QString* errore);
bool inserisciVariabile(db::Session& s, const Variabile& v, QString* errore, bool* inserita = nullptr);

// Ordered pairs old → new applied one statement each, in order, to one field.
using Coppie = QVector<QPair<QString, QString>>;
bool rinumera(db::Session& s, const QString& tabella, const QString& campo, const Coppie& coppie, QString* errore,
              const QString& condizione = {}, const QVariantList& parametriCondizione = {});
// "A → B, C → D" written as text, for the lists of the code migrations.
Coppie coppie(const char* elenco);

// A new VAT rate `codice` ("21": "21%", 21 %, withholding and contributions on)
// unless present; its flat-rate flag is the one of the first of `fonti` present.
bool aggiungiAliquotaIva(db::Session& s, const QString& codice, const QStringList& fonti, QString* errore);
// PARAMETRI: the default rate and the fund's rate move from `da` to `a` when the default is `da`.
bool portaAliquotaIva(db::Session& s, const QString& da, const QString& a, QString* errore);

// Keys of a tree table's node and its descendants, depth first (the node first).
bool discendenti(db::Session& s, const QString& tabella, qint64 nodo, QVector<qint64>* chiavi, QString* errore);

// The folder of the archive's files (the server's file folder in server mode), as
// the upgrade driver was given it for the run under way.
const QString& cartellaFile();
void impostaCartellaFile(const QString& cartella);

}  // namespace archive::passi
