#pragma once
// A studio archive with fee notes (the fee-note fixture) and a print model built
// row by row in the test, through the model's own definition.
#include "feenotes/ArchivioParcelle.h"

#include "archive/Ristruttura.h"
#include "printing/ModelloStampa.h"

#include <QVariantMap>

namespace prova {

class ArchivioStampa : public ArchivioParcelle {
 protected:
  // Creates the model table (once) and appends an element; its IDUNICO.
  qint64 elemento(const QString& tabella, const QVariantMap& campi) {
    if (!dati().tableExists(tabella)) {
      EXPECT_TRUE(dati().createTable(printing::DefinizioneModello(tabella)));
    }
    QStringList nomi, segni;
    QVariantList valori;
    for (auto it = campi.cbegin(); it != campi.cend(); ++it) {
      nomi << db::nomeSql(it.key());
      segni << QStringLiteral("?");
      valori << it.value();
    }
    esegui(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + nomi.join(QLatin1Char(',')) +
               QStringLiteral(") VALUES (") + segni.join(QLatin1Char(',')) + QLatin1Char(')'),
           valori);
    return db::scalar(dati(), QStringLiteral("SELECT MAX(IDUNICO) FROM ") + tabella).toLongLong();
  }
  qint64 etichetta(const QString& t, int top, const QString& caption, QVariantMap altri = {}) {
    altri.insert(QStringLiteral("PADRE"), altri.value(QStringLiteral("PADRE"), -1));
    altri.insert(QStringLiteral("TIPO"), printing::Etichetta);
    altri.insert(QStringLiteral("LEFT"), altri.value(QStringLiteral("LEFT"), 30));
    altri.insert(QStringLiteral("TOP"), top);
    altri.insert(QStringLiteral("WIDTH"), altri.value(QStringLiteral("WIDTH"), 560));
    altri.insert(QStringLiteral("HEIGHT"), 16);
    altri.insert(QStringLiteral("CAPTION"), caption);
    altri.insert(QStringLiteral("FONTNAME"), QStringLiteral("Arial"));
    altri.insert(QStringLiteral("FONTSIZE"), 9);
    return elemento(t, altri);
  }
  void sql(const QString& s, const QVariantList& p = {}) { esegui(s, p); }
};

}  // namespace prova
