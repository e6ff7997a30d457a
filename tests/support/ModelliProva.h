#pragma once
// Synthetic building-permit templates: A4 pages captioned "MODELLO DI PROVA" with
// form fields added through qpdf's object API. A dotted title ("Testo2.1.1") becomes
// nested fields, blanks in a title are kept, and each check box has the on-state it
// is given ("Yes", "Sì", "On").

#include <QList>
#include <QString>

namespace testsupport {

struct CampoProva {
  QString titolo;
  bool spunta = false;
  QString statoAttivo = QStringLiteral("Yes");
  int pagina = 1;
  int maxLen = 0;  // text fields: the longest text the field takes, 0 none
};

bool scriviModelloProva(const QString& file, const QList<CampoProva>& campi, int pagine = 1, QString* errore = nullptr);
// A copy of `origine` that asks `password` to open (AES-256).
bool proteggiConPassword(const QString& origine, const QString& destinazione, const QString& password,
                         QString* errore = nullptr);
// Text fields "<prefisso>1" … "<prefisso>n" on one page, for the volume tests.
QList<CampoProva> campiNumerati(const QString& prefisso, int n, int pagina = 1);

}  // namespace testsupport
