// A lease practice as a studio works it: signed in on the demonstration archive, a
// new "Registrazione contratto di locazione" made from the register; the contract
// page's act chosen by its description and stored as its code, the copy-fee controls
// following it, the office chosen from the offices table and cleared by its button
// only after Yes; Mod. 69 printed from the page's pop-up; and the system tables each
// kind of practice opens.
#include "PercorsoPratica.h"

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "practices/economia/ModelliLocazione.h"
#include "practices/form/PraticaForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace prova {
namespace {

class PercorsoLocazione : public PercorsoPratica {
 protected:
  practices::TPraticaForm* formAperto() {
    for (practices::TPraticaForm* x : main().foglioOspitato()->findChildren<practices::TPraticaForm*>())
      if (x->isVisible() && x->inizializzata()) return x;
    return nullptr;
  }
  QVariant affitto(const char* campo) {
    return leggi(QStringLiteral("SELECT %1 FROM AFFITTI WHERE IDPRATICA = ?").arg(QLatin1String(campo)), {id});
  }
  // The contract's office chosen in the offices table: "mac" searched, OK.
  bool ufficioDiMacerata() {
    u.quandoAppare(
        [&] {
          u.clicca(u.campo(QStringLiteral("Ricerca Uffici:")));
          u.scrivi(QStringLiteral("mac"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Tabella Uffici"));
    return u.clicca(QStringLiteral("Scegli l'ufficio dalla tabella degli uffici")) && u.attendiRisposte();
  }
  qint64 id = 0;
};

TEST_P(PercorsoLocazione, PaginaDelContratto) {
  id = nuovaPratica(QStringLiteral("Registrazione contratto di locazione"), QStringLiteral("Locazione alloggio"));
  ASSERT_GT(id, 0) << messaggi();
  practices::TPraticaForm* f = formAperto();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(pagina(QStringLiteral("Dati del contratto")));
  auto* atto = qobject_cast<QComboBox*>(u.campo(QStringLiteral("Tipologia contratto")));
  auto* copie = f->findChild<QCheckBox*>(QStringLiteral("CheckBoxAPPLICAIMPTS"));
  auto* ufficio = f->findChild<QLineEdit*>(QStringLiteral("EditUFFICIO"));
  ASSERT_TRUE(atto && copie && ufficio);
  ASSERT_EQ(atto->count(), 8);
  // The single-payment stipulation ticks its copy fees; the office of Macerata.
  ASSERT_TRUE(u.scegli(atto, QStringLiteral("Stipula del contratto (unica soluzione)")));
  EXPECT_TRUE(copie->isEnabled());
  EXPECT_TRUE(copie->isChecked());
  ASSERT_TRUE(ufficioDiMacerata()) << messaggi();
  EXPECT_EQ(ufficio->text(), QStringLiteral("MACERATA"));
  EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("EditCODICEUFFICIO"))->text(), QStringLiteral("ZA4"));
  EXPECT_EQ(affitto("TIPOLOGIACONTRATTO").toString(), QStringLiteral("1"));
  EXPECT_TRUE(affitto("APPLICAIMPTS").toBool());

  // The termination: its code 6, and no copy fees.
  ASSERT_TRUE(u.scegli(atto, QStringLiteral("Risoluzione del contratto (unica soluzione)")));
  EXPECT_EQ(affitto("TIPOLOGIACONTRATTO").toString(), QStringLiteral("6"));
  EXPECT_FALSE(copie->isEnabled());
  EXPECT_FALSE(affitto("APPLICAIMPTS").toBool());

  // "X": No keeps the office, Yes clears it.
  u.rispondi(QStringLiteral("No"), QStringLiteral("Azzerare l'ufficio ed il relativo codice?"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Azzera l'ufficio ed il relativo codice")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(affitto("CODICEUFFICIO").toString(), QStringLiteral("ZA4"));
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Azzerare l'ufficio ed il relativo codice?"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Azzera l'ufficio ed il relativo codice")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(affitto("CODICEUFFICIO").toString().isEmpty());
  EXPECT_TRUE(affitto("UFFICIO").toString().isEmpty());
  EXPECT_TRUE(ufficio->text().isEmpty());
  u.fotografa(QStringLiteral("pagina-contratto"));
}

// "Stampa Modello 69 ..." from the contract page's pop-up (the register's practice
// button) of a new lease: the model's DATI row written for the office and the act
// chosen in the page, no property row; the practice's documents folder made.
TEST_P(PercorsoLocazione, Modello69DalMenuDellaPagina) {
  id = nuovaPratica(QStringLiteral("Registrazione contratto di locazione"), QStringLiteral("Locazione ufficio"));
  ASSERT_GT(id, 0) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Dati del contratto")));
  ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia contratto"), QStringLiteral("Risoluzione del contratto (unica soluzione)")));
  ASSERT_TRUE(ufficioDiMacerata()) << messaggi();
  const qsizetype detti = u.messaggi().size();
  ASSERT_TRUE(u.menuPulsante(QStringLiteral("▾"), {QStringLiteral("Stampa Modello 69 ...")}));
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  db::Session modello(QStringLiteral("LetturaModello69"));
  QString e;
  ASSERT_TRUE(modello.openFile(practices::FileModello(practices::ModelloLocazione::Mod69), &e)) << e.toStdString();
  db::Table dati, griglia;
  for (auto [t, nome] : {std::pair{&dati, "DATI"}, std::pair{&griglia, "DATIGRID"}}) {
    t->setSession(&modello);
    t->setTableName(QLatin1String(nome));
    ASSERT_TRUE(t->open(&e)) << e.toStdString();
  }
  ASSERT_EQ(dati.recordCount(), 1);
  EXPECT_EQ(dati.value(QStringLiteral("UFFICIO")).toString(), QStringLiteral("MACERATA"));
  EXPECT_EQ(dati.value(QStringLiteral("ADEMPIMENTO")).toInt(), 3);  // act 6, a termination
  EXPECT_EQ(dati.value(QStringLiteral("NUMORD1")).toString(), QStringLiteral("1"));
  // No property: no grid row, and the first sheet of properties still counted (1 div 12 + 3).
  EXPECT_EQ(griglia.recordCount(), 0);
  EXPECT_EQ(dati.value(QStringLiteral("TOTFOGLI")).toInt(), 3);
  EXPECT_TRUE(dati.value(QStringLiteral("NORD1")).isNull());  // nobody in the practice yet
  EXPECT_FALSE(leggi(QStringLiteral("SELECT PATHDOCUMENTI FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString().isEmpty());
}

// The offices and the F23 codes open with a lease practice, and only the offices
// with a succession; a building practice opens neither.
TEST_P(PercorsoLocazione, TabelleDiSistemaPerTipoDiPratica) {
  struct Caso {
    const char* pratica;  // the archive number, or empty for a new lease
    bool uffici;
    bool tributi;
  };
  for (const Caso c : {Caso{"", true, true}, Caso{"0002/2018", true, false}, Caso{"0003/2018", false, false}}) {
    SCOPED_TRACE(c.pratica);
    practices::TPraticaForm* f = nullptr;
    if (*c.pratica) {
      ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro pratiche")));
      f = apriPratica(QLatin1String(c.pratica));
    } else {
      ASSERT_GT(nuovaPratica(QStringLiteral("Registrazione contratto di locazione"), QStringLiteral("Locazione negozio")), 0);
      f = formAperto();
    }
    ASSERT_NE(f, nullptr) << messaggi();
    EXPECT_EQ(f->TableUFFICI.isActive(), c.uffici);
    EXPECT_EQ(f->TableTRIBUTI.isActive(), c.tributi);
    if (c.tributi) {
      ASSERT_TRUE(f->TableTRIBUTI.locate(QStringLiteral("CODICE"), {QStringLiteral("964T")}));
      EXPECT_EQ(f->TableTRIBUTI.value(QStringLiteral("DESCRIZIONE")).toString(), QStringLiteral("DIRITTI PER COPIE RILASCIATE"));
    }
    if (c.uffici) {
      // Ranged on the Revenue Agency's offices.
      ASSERT_FALSE(f->TableUFFICI.isEmpty());
      EXPECT_EQ(f->TableUFFICI.value(QStringLiteral("UFFICIO")).toString(), QStringLiteral("UFFICIO DELLE ENTRATE"));
    }
  }
}

QUORLEN_SU_OGNI_MOTORE(PercorsoLocazione);

}  // namespace
}  // namespace prova
