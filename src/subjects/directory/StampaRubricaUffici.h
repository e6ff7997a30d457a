#pragma once
// The printed directory of public offices: portrait A4 pages (15 mm margins), each
// office in a framed block with its data, its opening hours and its staff; a block
// that does not fit the rest of the page starts a new one, and a staff list that
// runs over the page end goes on under "... segue" and the office's name.

#include "platform/report/Documento.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Session;
}

namespace subjects::directory {

struct Addetto {
  QString qualifica, soggetto, telefono, cellulare, email;
};

struct Ufficio {
  qint64 id = 0;
  QString nome, sede, indirizzo, telefoni, fax, email, pec, sitoWeb, ccSegreteria;
  QStringList orari;  // Monday to Saturday
  QVector<Addetto> addetti;  // in ORDINE order
};

// The lines a block needs by the keep-together estimate (the staff counts two lines).
int RigheUfficio(const Ufficio& u);
// "n. " is not part of it: the name and role, then the contacts; empty when there is nothing.
QString TestoAddetto(const Addetto& a);

// The offices in the directory's order (by name), each with its staff; false with the reason.
bool LeggiUffici(db::Session& dati, QVector<Ufficio>* uffici, QString* errore = nullptr);

report::Documento RubricaUffici(const QVector<Ufficio>& uffici, const QString& intestazione, const QDate& oggi);

}  // namespace subjects::directory
