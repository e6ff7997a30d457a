// An incrementing field of the field dictionary, printed by two workstations at once:
// each print takes a value of its own, and the field ends raised once per print.

#include "ArchivioUfficio.h"
#include "support/Archivi.h"
#include "support/TabelleSistema.h"

#include "platform/db/Query.h"

#include <QProcessEnvironment>
#include <QSet>
#include <cstdio>

namespace {

constexpr int kStampe = 60;  // per workstation
const char* const kCampo = "(|FATTURE.COMPENSOLORDO|)";

// The dictionary of the session's system folder with the fee note's gross marked as
// incrementing by one.
void marcaIncrementante(db::Session& sistema) {
  QString e;
  ASSERT_TRUE(sistema.execute(QStringLiteral("UPDATE TABELLE SET INCREMENTANTE = ?, PASSO = ? WHERE NOMETABELLA = 'FATTURE' "
                                             "AND NOMECAMPO = 'COMPENSOLORDO'"),
                              {true, 1.0}, &e))
      << e.toStdString();
}

// `n` prints of the field on the fee note the form's table stands on; the values printed.
QStringList stampa(db::Session& dati, db::Session& sistema, int n) {
  QObject form;
  form.setObjectName(QStringLiteral("StampaParcellaForm"));
  db::Table fatture(&form);
  fatture.setObjectName(QStringLiteral("TableFATTURE"));
  fatture.setSession(&dati);
  fatture.setTableName(QStringLiteral("FATTURE"));
  QStringList valori;
  if (!fatture.open() || !fatture.first()) return valori;
  office::ContestoComposizione c;
  c.form = &form;
  c.nomeForm = form.objectName();
  c.dati = &dati;
  c.sistema = &sistema;
  office::LinguaggioCAT l(c);
  if (!l.carica()) return valori;
  for (int i = 0; i < n; ++i) valori << office::LinguaggioCAT::senzaProtezione(l.ValutaTesto(QString::fromLatin1(kCampo)));
  return valori;
}

// The second workstation: its own system folder with the same dictionary, the
// parent's archive; prints when told to start and writes each value it got.
QUORLEN_ROUTINE_FIGLIO(StampaIncrementante) {
  db::Session dati(QStringLiteral("SecondaPostazione"));
  db::Session sistema(QStringLiteral("SistemaSecondaPostazione"));
  QTemporaryDir cartella;
  QString e;
  ASSERT_TRUE(testsupport::apriArchivioDelPadre(dati, &e)) << e.toStdString();
  ASSERT_TRUE(testsupport::copiaSistemaFabbrica(cartella.path(), &e)) << e.toStdString();
  ASSERT_TRUE(sistema.openFile(cartella.filePath(QStringLiteral("sistema.db")), &e)) << e.toStdString();
  marcaIncrementante(sistema);
  std::printf("PRONTO\n");
  std::fflush(stdout);
  char via[8];
  ASSERT_NE(std::fgets(via, sizeof via, stdin), nullptr);
  for (const QString& v : stampa(dati, sistema, kStampe)) std::printf("VALORE %s\n", qPrintable(v));
  std::fflush(stdout);
}

class CampoIncrementante : public testsupport::ProvaUfficio {};

TEST_P(CampoIncrementante, DuePostazioniNonStampanoLoStessoValore) {
  marcaIncrementante(sistemaSessione());
  QProcessEnvironment env;
  testsupport::AltroProcesso altro(*archivio, QStringLiteral("StampaIncrementante"), env);
  ASSERT_TRUE(altro.pronto()) << altro.uscita().toStdString();
  altro.scrivi("VIA\n");
  const QStringList qui = stampa(dati(), sistemaSessione(), kStampe);
  ASSERT_TRUE(altro.attendiFine(120000)) << altro.uscita().toStdString();
  QStringList la;
  for (const QString& riga : altro.uscita().split(QLatin1Char('\n')))
    if (riga.startsWith(QLatin1String("VALORE "))) la << riga.mid(7).trimmed();
  ASSERT_EQ(qui.size(), kStampe);
  ASSERT_EQ(la.size(), kStampe) << altro.uscita().toStdString();
  // The values printed are the ones before each step: 0,00 to 119,00, each once.
  QSet<QString> tutti;
  for (const QString& v : qui + la) tutti.insert(v);
  QSet<QString> attesi;
  for (int i = 0; i < 2 * kStampe; ++i) attesi.insert(QStringLiteral("%1,00").arg(i));
  EXPECT_EQ(tutti, attesi);
  // Each workstation's own values rise.
  for (const QStringList* l : {&qui, static_cast<const QStringList*>(&la)})
    for (int i = 1; i < l->size(); ++i)
      EXPECT_LT(l->at(i - 1).chopped(3).toInt(), l->at(i).chopped(3).toInt()) << l->at(i).toStdString();
  EXPECT_EQ(db::scalar(dati(), QStringLiteral("SELECT COMPENSOLORDO FROM FATTURE WHERE NUMDOCUMENTO = 12")).toDouble(), 2.0 * kStampe);
}

QUORLEN_SU_OGNI_MOTORE(CampoIncrementante);

}  // namespace
