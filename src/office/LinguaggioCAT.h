#pragma once
// The template language ("linguaggio C.A.T."): the markers "(^ ^)" variable,
// "(| |)" field, "(# #)" condition, "(* *)" list, "(& &)" table, "(° °)" record
// count, "(% %)" counter, "(£ £)" conversion, "(~ ~)" date and "(/ /)" (always an
// error), the inline format tags and the engagement and repertory variables.
// A plain class over one composition: the calling form's tables and controls are
// found by object name, the dictionary and the variables are read once.
//
// Values read from the archive are inserted literally: they are wrapped in two
// private-use marks that every search of the language steps over, so a marker or
// a "/CATTAG" tag typed into a subject's name is printed as typed. The marks are
// removed when the document is finished (TogliProtezioni).

#include "shared/documenti/DocumentiTesto.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace db {
class Session;
class Table;
}  // namespace db

namespace db {
struct TableDef;
}

namespace office {

// Reads a marker's filter into a condition with "?" for each value and the values
// to bind; false when the text cannot be read. The subjects area owns the reader;
// the program sets it at start-up. Without one every marker filter is refused.
using AnalizzatoreFiltri =
    std::function<bool(const QString& testo, const db::TableDef& tabella, QString* condizione, QVariantList* valori)>;
void ImpostaAnalizzatoreFiltri(AnalizzatoreFiltri analizzatore);

inline constexpr QChar InizioLetterale = QChar(0xE000);
inline constexpr QChar FineLetterale = QChar(0xE001);
inline constexpr int ProfonditaMassima = 32;

// Where a composition reads its data.
struct ContestoComposizione {
  QObject* form = nullptr;  // the calling form: its children are found by object name
  QString nomeForm;         // "ComponiDocumentiVQTForm" turns missing data into "#DATI-MANCANTI#"
  db::Session* dati = nullptr;
  db::Session* sistema = nullptr;
  // Overrides the look-up of a dataset by component name (the main window's tables).
  std::function<db::Table*(const QString& componente)> tabella;
};

struct RigaDizionario {
  QString tabella, campo, componente, descrizione;
  int scala = 2;
  bool incrementante = false;
  double passo = 0;
};

struct Variabile {
  QString nome, valore, domanda;
  bool chiedi = false, grassetto = false, italico = false, sottolineato = false, dataEstesa = false;
  qint64 colore = 0;
};

// The question of a variable that asks its value: true when the user confirmed;
// the answer typed is written back into `valore` however the box was closed.
bool EseguiStopDomanda(const QString& titolo, const QString& domanda, QString& valore, const QString& nomeVariabile);

class LinguaggioCAT {
 public:
  explicit LinguaggioCAT(ContestoComposizione contesto);

  // Reads the field dictionary (system folder) and the variables (archive).
  bool carica(QString* errore = nullptr);
  // For tests and the editor: the variables as given.
  void impostaVariabili(const QList<Variabile>& variabili);

  QString ValutaTesto(const QString& testo);
  QString ValutaVariabile(const QString& nome);
  QString ValutaCampo(const QString& nome);
  QString ValutaCondizione(const QString& contenuto);
  QString ValutaContatore(const QString& parola);
  QString ValutaConversione(const QString& contenuto);
  QString ValutaData(const QString& parola);
  QString ValutaCiclo(const QString& contenuto);
  QString ValutaContaRecord(const QString& contenuto);
  // Deletes nothing itself: inserts the table at the caret of the surface; empty value.
  QString ValutaTabella(const QString& contenuto, shared::SuperficieTesto& superficie);
  QString ValutaVQT(const QString& nome);
  QString ValutaRepertorio(const QString& nome);
  QString DescrizioneSoggetto(qint64 codice);

  // Applies the inline tags to the whole surface, then the format of nothing
  // else: bold, underline, italic, colour, picture.
  void ApplicaTagFormato(shared::SuperficieTesto& superficie);
  static void TogliProtezioni(shared::SuperficieTesto& superficie);
  static void cancella(QTextDocument& documento, int posizione, int lunghezza);

  // The syntax helpers, public for the composer.
  static bool apertura(QChar tipo);
  // The closing pair of an opening whose content starts at `da` (nested markers and
  // literal values stepped over); -1 when none.
  static int trovaChiusura(const QString& t, int da, QChar tipo);
  // The next occurrence of `cosa` at or after `da` outside literal values.
  static int trovaFuori(const QString& t, const QString& cosa, int da);
  static QString letterale(const QString& valore);
  static QString senzaProtezione(QString t);
  static QString errore(const QString& contenuto) { return QStringLiteral("(ERRORE ") + contenuto + QLatin1Char(')'); }
  // Bracket parts of a content, at most `massimo` (nested markers may hold brackets).
  static QStringList partiQuadre(const QString& contenuto, int massimo = 1000, QStringList* conParentesi = nullptr);
  // The operator of a condition: index in the list, position and text; -1 when none.
  struct Operatore {
    int indice = -1, posizione = -1;
    QString testo;
  };
  static Operatore TrovaOperatore(const QString& condizione);
  static const QStringList& operatori();
  static bool parolaVera(const QString& parola);

  int nCounter = 0;
  int nLastTableID = 50;
  const ContestoComposizione& contesto() const { return contesto_; }

 private:
  db::Table* componente(const QString& nome) const;
  const RigaDizionario* riga(const QString& tabella, const QString& campo) const;
  const RigaDizionario* primaRiga(const QString& tabella) const;
  db::Table* datasetDi(const QString& tabella) const;
  QString valutaMarcatore(QChar tipo, const QString& contenuto);
  QString testoCampo(db::Table& t, const QString& campo, int scala) const;
  bool incrementa(db::Table& t, const RigaDizionario& r, QString* valore);
  bool filtra(db::Table& t, const QString& filtro);

  ContestoComposizione contesto_;
  QHash<QString, RigaDizionario> dizionario_;  // "TABELLA.CAMPO"
  QHash<QString, QString> primaDi_;            // table -> its first key
  QHash<QString, Variabile> variabili_;        // name in capitals
  int profondita_ = 0;
};

}  // namespace office
