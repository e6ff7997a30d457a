#pragma once
// A practice written into an archive of the program's own dictionary, its subjects and
// parcels, and a building-permit routine run on it as the print does for one family:
// what reaches a field of that family's template, as "key|title|value".

#include "ArchivioPratiche.h"
#include "permits/RoutineModelli.h"
#include "permits/TitoliModelli.h"

#include <QStringList>

namespace prova {

class RighePratica : public ArchivioPratiche {
 protected:
  void imposta(std::initializer_list<std::pair<const char*, QVariant>> valoriCampi) {
    for (const auto& [campo, v] : valoriCampi)
      esegui(QStringLiteral("UPDATE PRATICHE SET %1 = ? WHERE IDUNICO = ?").arg(QLatin1String(campo)), {v, id});
  }
  void persona(qint64 codice, std::initializer_list<std::pair<const char*, QVariant>> valoriCampi,
               const char* natura = "PERSONA FISICA") {
    esegui(QStringLiteral("INSERT INTO SOGGETTI (CODICE, NATURA) VALUES (?, ?)"), {codice, QString::fromLatin1(natura)});
    for (const auto& [campo, v] : valoriCampi)
      esegui(QStringLiteral("UPDATE SOGGETTI SET %1 = ? WHERE CODICE = ?").arg(db::nomeSql(QLatin1String(campo))), {v, codice});
  }
  void parteCon(qint64 soggetto, int ordine, const char* qualita, bool firma) {
    const qint64 p = parte(id, soggetto, ordine);
    esegui(QStringLiteral("UPDATE PARTI SET QUALITA = ?, FIRMATARIO = ? WHERE IDUNICO = ?"), {QString::fromLatin1(qualita), firma, p});
  }
  // A professional in a role field of the practice (its subject code as text).
  void ruolo(const char* campo, qint64 codice) {
    esegui(QStringLiteral("UPDATE PRATICHE SET %1 = ? WHERE IDUNICO = ?").arg(QLatin1String(campo)), {QString::number(codice), id});
  }
  void immobile(int ordine, const char* catasto, const char* sezione, const char* foglio, const char* mappale, const char* sub) {
    inserisci(QStringLiteral("INSERT INTO IMMOBILI (IDPRATICA, ORDINE, CATASTO, SEZIONE, FOGLIO, MAPPALE, SUB) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {id, ordine, QString::fromLatin1(catasto), QString::fromLatin1(sezione), QString::fromLatin1(foglio),
               QString::fromLatin1(mappale), QString::fromLatin1(sub)});
  }

  // Runs `routine` on the practice as the print does for the family, with the grid on
  // property row `rigaImmobile`; the rows that reach a field of the family's template.
  // An annex's saved pages are the field tables at each save.
  QStringList lancia(const permits::RoutineModello& routine, int famiglia, std::array<int, 4> conteggi,
                     int rigaImmobile = 0, const QString& regione = {}) {
    db::Table pratiche, immobili;
    apri(pratiche, "PRATICHE");
    EXPECT_TRUE(pratiche.locate(QStringLiteral("IDUNICO"), {id}));
    apri(immobili, "IMMOBILI");
    immobili.setFilter(QStringLiteral("IDPRATICA = ?"), {id});
    immobili.first();
    for (int i = 0; i < rigaImmobile; ++i) immobili.next();
    QString e;
    soggetti = {};
    EXPECT_TRUE(permits::CreaSoggettiPratica(pratiche, soggetti, &e)) << e.toStdString();
    campi.svuota();
    salvate.clear();
    documenti.clear();
    righeSalvate.clear();
    tagliSalvati.clear();
    permits::ContestoModello c;
    c.pratiche = &pratiche;
    c.immobili = &immobili;
    c.campi = &campi;
    c.soggetti = &soggetti;
    c.famiglia = famiglia;
    c.codiceModello = permits::CodiciFamiglia()[std::size_t(famiglia)];
    c.regione = regione;
    c.nomeProvincia = QStringLiteral("Roma");
    c.conteggi = conteggi;
    c.titoloDocumento = QStringLiteral("Comunicazione fine lavori");
    c.salvaPagina = [this, famiglia](const QString&, const QString& documento) {
      salvate << titolate(famiglia);
      QStringList tutte;
      for (const permits::RigaCampi& x : campi.righe()) tutte << x.campo + QLatin1Char('|') + x.valore;
      righeSalvate << tutte;
      QStringList tagli;
      for (const permits::Campi::Troncamento& t : campi.troncamenti())
        tagli << QString::number(t.famiglia) + QLatin1Char('|') + t.dato + QLatin1Char('|') + t.perso;
      tagliSalvati << tagli;
      documenti << documento;
      return QString();
    };
    permits::AzzeraRigheMancanti();
    routine(c);
    EXPECT_EQ(permits::RigheMancanti(), QStringList());
    if (!immobili.isEmpty()) {
      EXPECT_EQ(immobili.recNo(), rigaImmobile);  // the grid does not move
    }
    return titolate(famiglia);
  }
  QStringList titolate(int famiglia) const {
    QStringList r;
    for (const permits::RigaCampi& x : campi.righe())
      if (const QString& t = x.titoli[std::size_t(famiglia)]; permits::TitoloNoto(t))
        r << x.campo + QLatin1Char('|') + t + QLatin1Char('|') + x.valore;
    return r;
  }
  // The values of a title in `righe`, in order: the last one shows.
  static QStringList valori(const QStringList& righe, const QString& titolo) {
    QStringList r;
    for (const QString& riga : righe)
      if (riga.section(QLatin1Char('|'), 1, 1) == titolo) r << riga.section(QLatin1Char('|'), 2);
    return r;
  }
  static QString mancanti(const QStringList& r, const QStringList& attese) {
    QStringList m;
    for (const QString& a : attese)
      if (!r.contains(a)) m << a;
    return m.isEmpty() ? QString()
                       : QStringLiteral("missing:\n") + m.join(QLatin1Char('\n')) + QStringLiteral("\nin:\n") + r.join(QLatin1Char('\n'));
  }

  qint64 id = 0;
  permits::SoggettiPratica soggetti;
  permits::Campi campi;
  QList<QStringList> salvate;       // the titled rows of each saved page
  QList<QStringList> righeSalvate;  // every row of each saved page, "key|value"
  QList<QStringList> tagliSalvati;  // the texts cut on each saved page, "family|datum|lost"
  QStringList documenti;
};

}  // namespace prova
