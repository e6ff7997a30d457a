// The practice register's deletion routine on both engines, all or nothing (the
// sorting, the layout, the picker, the search, the hosted editor, the quick practice
// and the deletion from the page are driven from the main window).

#include "ArchivioPratiche.h"

#include "practices/registro/OperazioniRegistro.h"

using namespace practices;

namespace prova {
namespace {

class RegistroPratiche : public ArchivioPratiche {
 protected:
  qint64 praticaCon(const QString& codice, const QString& stato, const QString& descrizione, qint64 sottostato = 0,
                    const QDate& apertura = QDate(2021, 1, 1)) {
    return inserisci(QStringLiteral("INSERT INTO PRATICHE (TIPO, DESCRIZIONEBREVE, STATO, DATAAPERTURA, ARCHIVIOPRATICA, "
                                    "SOTTOSTATO, TOTALEDOVUTO) VALUES (0, ?, ?, ?, ?, ?, 100)"),
                     {descrizione, stato, apertura, codice, sottostato});
  }
};

// (The default columns and order, the sub-state shown and the order of a click on a
// column's title: TestPercorsoOrdineRegistro.cpp; the amounts' columns a user without
// right 12 never sees and the layout only the page writes: TestPercorsoLayoutRegistro.cpp.)

// (The picker from an agenda event and from the multi-practice booking:
// TestPercorsoSelettorePratiche.cpp.)

TEST_P(RegistroPratiche, EliminazioneCompletaOppureNulla) {
  auto popola = [&](qint64 p) {
    parte(p, soggetto(10 + p, QStringLiteral("ROSSI")), 1);
    iter(p, -p, 1, QStringLiteral("Rilievo"));
    const qint64 e = inserisci(QStringLiteral("INSERT INTO PRATICHEEDILIZIE (IDPRATICA, ORDINE, DESCRIZIONE) VALUES (?, 1, 'SCIA')"), {p});
    inserisci(QStringLiteral("INSERT INTO OPERE (IDPRATICAEDILIZIA) VALUES (?)"), {e});
    inserisci(QStringLiteral("INSERT INTO INTERVENTIDIA (IDPRATICAEDILIZIA, DESCRIZIONE) VALUES (?, 'Tinteggiatura')"), {e});
    for (const char* t : {"AFFITTI", "DOCUMENTI", "IMMOBILI", "SUCCESSIONI", "PREGRESSO"})
      inserisci(QStringLiteral("INSERT INTO %1 (IDPRATICA) VALUES (?)").arg(QLatin1String(t)), {p});
    inserisci(QStringLiteral("INSERT INTO REGISTRO (IDPRATICA, PROTOCOLLO) VALUES (?, 'IN 12/2021')"), {p});
    inserisci(QStringLiteral("INSERT INTO REGISTRO (IDPRATICA, PROTOCOLLO) VALUES (?, '')"), {p});
    inserisci(QStringLiteral("INSERT INTO FATTURE (PRATICA, ANNO) VALUES (?, 2021)"), {p});
  };
  auto conta = [&](qint64 p) {
    int n = 0;
    for (const char* t : {"PARTI", "ITER", "AFFITTI", "REGISTRO", "DOCUMENTI", "IMMOBILI", "SUCCESSIONI", "PREGRESSO",
                          "PRATICHEEDILIZIE"})
      n += valore(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDPRATICA = ?").arg(QLatin1String(t)), {p}).toInt();
    n += valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE WHERE IDUNICO = ?"), {p}).toInt();
    n += valore(QStringLiteral("SELECT COUNT(*) FROM OPERE")).toInt() + valore(QStringLiteral("SELECT COUNT(*) FROM INTERVENTIDIA")).toInt();
    return n;
  };
  const qint64 prima = praticaCon(QStringLiteral("0001/2016"), QStringLiteral("1"), QStringLiteral("Prima"));
  const qint64 id = praticaCon(QStringLiteral("0002/2016"), QStringLiteral("1"), QStringLiteral("Da eliminare"));
  popola(id);
  const int tutte = conta(id);
  // A failure on the last statement: nothing goes.
  if (pg()) {
    esegui(QStringLiteral("CREATE FUNCTION NEGA() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'negato'; END $$ LANGUAGE plpgsql"));
    esegui(QStringLiteral("CREATE TRIGGER NEGAPRATICHE BEFORE DELETE ON PRATICHE FOR EACH ROW EXECUTE FUNCTION NEGA()"));
  } else {
    esegui(QStringLiteral("CREATE TRIGGER NEGAPRATICHE BEFORE DELETE ON PRATICHE BEGIN SELECT RAISE(ABORT, 'negato'); END"));
  }
  QString e;
  EXPECT_FALSE(EliminaPratica(dati(), id, &e));
  EXPECT_EQ(conta(id), tutte);
  esegui(QStringLiteral("DROP TRIGGER NEGAPRATICHE") + (pg() ? QStringLiteral(" ON PRATICHE") : QString()));

  // Without the failure: everything but the protocolled entry and the fee note (the
  // deletion from the register's page: TestPercorsoRegistroPratiche.cpp).
  ASSERT_TRUE(EliminaPratica(dati(), id, &e)) << e.toStdString();
  EXPECT_EQ(conta(id), 1);  // the protocolled entry
  EXPECT_EQ(valore(QStringLiteral("SELECT PROTOCOLLO FROM REGISTRO WHERE IDPRATICA = ?"), {id}).toString(), QStringLiteral("IN 12/2021"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE PRATICA = ?"), {id}).toInt(), 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM PRATICHE WHERE IDUNICO = ?"), {prima}).toInt(), 1);
}

QUORLEN_SU_OGNI_MOTORE(RegistroPratiche);

}  // namespace
}  // namespace prova
