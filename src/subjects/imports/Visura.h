#pragma once
// The owners named in a cadastral search ("visura") printed as a PDF: the owner
// lines of its text, each split into surname, first name, birthplace and birth
// date, with the tax code of the run that follows it on the page; which of them
// the archive holds already; and their insertion as clients.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Session;
}

namespace subjects::imports {

// A row of the owners' list (the dialog's IMMOBILISOGGETTI).
struct ProprietarioVisura {
  int prog = 0;  // reading order
  QString cognome;
  QString nome;
  QDate ddinas;  // invalid when the line had no valid date
  QString ldinas;
  QString codiceFiscale;  // empty when none followed
  bool selezione = true;
};

// The texts of the runs, in page order, from the text of a document in the
// positions form: one run a line, its text the line's last comma-separated value
// without double quotes; grave accents become apostrophes; empty runs dropped.
QStringList TestiVisura(const QString& testoPosizioni);

// Whether a run's text names an owner: "NATO A", "NATA A", "NATO IN" or "NATA IN"
// (any case) and no "C.F.".
bool RigaProprietario(const QString& testo);

// The owners in reading order, one per tax code.
QVector<ProprietarioVisura> LeggiProprietari(const QStringList& testi);

// The owners' table in its order: by tax code, those without one first, each
// group in reading order.
void OrdinaProprietari(QVector<ProprietarioVisura>& proprietari);

// Unticks every owner whose tax code a subject already has.
void PreselezionaProprietari(db::Session& dati, QVector<ProprietarioVisura>& proprietari);

// "MASCHILE" or "FEMMINILE" by characters 10-11 of the tax code (a day above 31 is
// a woman's); "MASCHILE" when they are not a number or there is no code.
QString SessoDaCodiceFiscale(const QString& codice);

// Appends each ticked owner, in the table's order, as a client. False with the
// reason and nothing written when a row cannot be written.
bool InserisciProprietari(db::Session& dati, const QVector<ProprietarioVisura>& proprietari, int* inseriti, QString* errore);

}  // namespace subjects::imports
