#pragma once
// Small searches drawn with the report layer as the land agency lays out the owners'
// table: owner and tax code in two columns of one line.
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <gtest/gtest.h>

namespace prova {

// A search of five owners: two without a tax code (one only a reference), one twice,
// one with a foreign birthplace and an apostrophe typed as a backquote, one whose
// code a studio may hold already.
inline const QVector<QPair<QString, QString>> kVisuraCinqueProprietari{
    {QStringLiteral("DATI ANAGRAFICI"), QStringLiteral("CODICE FISCALE")},
    {QStringLiteral("ROSSI Mario nato a ROMA (RM) il 03/04/1975"), QStringLiteral("RSSMRA75D03H501X")},
    {QStringLiteral("D`ANGELO DE LUCA Anna Maria nata in GERMANIA (EE) il 12/10/1980"), QStringLiteral("DNGNMR80R52Z112K")},
    {QStringLiteral("Proprieta' 1/1"), {}},
    {QStringLiteral("ROSSI Mario nato a ROMA (RM) il 03/04/1975"), QStringLiteral("RSSMRA75D03H501X")},
    {QStringLiteral("BIANCHI Luca nato a MILANO (MI) il 01/01/1960"), QStringLiteral("BNCLCU60ALMF205X")},
    {QStringLiteral("Riferimento C.F. VERDI Ugo nato a PISA (PI) il 05/06/1970"), {}},
    {QStringLiteral("GIA' PRESENTE Ugo nato a PISA (PI) il 31/02/1970"), QStringLiteral("GPRUGO70H05G702Z")},
    {QStringLiteral("ULTIMO Carlo nato a BARI (BA) il 02/02/1950"), {}}};

inline void scriviVisura(const QString& file, const QVector<QPair<QString, QString>>& righe) {
  report::Report r;
  r.Stampa = [&righe](report::Report& rr) {
    rr.setFont(QStringLiteral("Liberation Sans"), 9);
    double y = 40;
    for (const auto& [proprietario, codice] : righe) {
      if (!proprietario.isEmpty()) rr.stampaXY(15, y, proprietario);
      if (!codice.isEmpty()) rr.stampaXY(150, y, codice);
      y += 7;
    }
  };
  ASSERT_TRUE(r.esegui());
  QString errore;
  ASSERT_TRUE(report::salvaPdf(r.documento(), file, &errore)) << errore.toStdString();
}

}  // namespace prova
