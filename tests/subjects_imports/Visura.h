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
