// A lease practice as a studio works it: signed in on the demonstration archive, a
// new "Registrazione contratto di locazione" made from the register; the contract
// page's act chosen by its description and stored as its code, the copy-fee controls
// following it, the office chosen from the offices table and cleared by its button
// only after Yes; the taxes computed by its button; Mod. 69 printed from the page's
// pop-up, the communication CDC from the iter's print; and the system tables each
// kind of practice opens.
#include "PercorsoPratica.h"

#include "AlberoIter.h"

#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "practices/economia/ModelliLocazione.h"
#include "practices/form/PraticaForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeView>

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
  // The model's file the print wrote: its DATI and DATIGRID rows in `dati` and `griglia`.
  bool apriModello(practices::ModelloLocazione m) {
    QString e;
    const bool ok = modello.openFile(practices::FileModello(m), &e);
    for (auto [t, nome] : {std::pair{&dati, "DATI"}, std::pair{&griglia, "DATIGRID"}}) {
      t->setSession(&modello);
      t->setTableName(QLatin1String(nome));
      if (ok && !t->open(&e)) break;
    }
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    return ok && e.isEmpty();
  }
  qint64 id = 0;
  db::Session modello{QStringLiteral("LetturaModello")};
  db::Table dati, griglia;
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
  ASSERT_TRUE(apriModello(practices::ModelloLocazione::Mod69));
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

// "Calcola imposte" of the contract page of a new lease, on 30/11/2018 (legal rate 0,3
// in the factory table). Without an act: the message, nothing written. The single
// stipulation of a dwelling, 10.000,00 a year for 4 years: B = 40.000, T = 2 % = 800,
// D = 0,3 x 0,5 x 4 x 800 / 100 = 4,8, 795,2 rounded to 795 on line 1 (107T); one copy
// at 3,72 on line 2 (964T); a second run writes the same lines again. The extension
// of the same contract: 795 again on line 1 (114T) with its suffix, the copy line cleared.
// Farmland sets the rate to 0,5.
TEST_P(PercorsoLocazione, CalcoloImposteDallaPagina) {
  id = nuovaPratica(QStringLiteral("Registrazione contratto di locazione"), QStringLiteral("Locazione con imposte"));
  ASSERT_GT(id, 0) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Dati del contratto")));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Specificare la tipologia del contratto"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Calcola imposte")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(affitto("CODICETRIBUTO1").toString().isEmpty());

  ASSERT_TRUE(u.scegli(QStringLiteral("Tipo immobile"), QStringLiteral("ABITATIVO")));
  ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia contratto"), QStringLiteral("Stipula del contratto (unica soluzione)")));
  ASSERT_TRUE(u.compila(QStringLiteral("Durata del contratto, anni"), QStringLiteral("4")));
  ASSERT_TRUE(u.compila(QStringLiteral("Importo canone annuale"), QStringLiteral("10000")));
  ASSERT_TRUE(u.compila(QStringLiteral("Diritto per copia"), QStringLiteral("3,72")));
  ASSERT_TRUE(u.compila(QStringLiteral("Numero copie"), QStringLiteral("1")));
  for (int volta = 0; volta < 2; ++volta) {
    SCOPED_TRACE(volta);
    const qsizetype detti = u.messaggi().size();
    ASSERT_TRUE(u.clicca(QStringLiteral("Calcola imposte")));
    EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
    EXPECT_EQ(affitto("CODICETRIBUTO1").toString(), QStringLiteral("107T"));
    EXPECT_DOUBLE_EQ(affitto("IMPORTOTRIBUTO1").toDouble(), 795);
    EXPECT_EQ(affitto("DESCRIZIONETRIBUTO1").toString(), QStringLiteral("IMPOSTA DI REGISTRO - LOCAZIONE FABBRICATI - INTERO PERIODO"));
    EXPECT_EQ(affitto("CODICETRIBUTO2").toString(), QStringLiteral("964T"));
    EXPECT_DOUBLE_EQ(affitto("IMPORTOTRIBUTO2").toDouble(), 3.72);
    EXPECT_EQ(affitto("DESCRIZIONETRIBUTO2").toString(), QStringLiteral("DIRITTI PER COPIE RILASCIATE"));
    EXPECT_TRUE(affitto("CODICETRIBUTO3").toString().isEmpty());
  }
  u.fotografa(QStringLiteral("imposte-calcolate"));

  ASSERT_TRUE(u.scegli(QStringLiteral("Tipologia contratto"), QStringLiteral("Proroga del contratto (unica soluzione)")));
  ASSERT_TRUE(u.clicca(QStringLiteral("Calcola imposte")));
  EXPECT_EQ(affitto("CODICETRIBUTO1").toString(), QStringLiteral("114T"));
  EXPECT_DOUBLE_EQ(affitto("IMPORTOTRIBUTO1").toDouble(), 795);
  EXPECT_EQ(affitto("DESCRIZIONETRIBUTO1").toString(),
            QStringLiteral("IMPOSTA DI REGISTRO - PROROGA DEL CONTRATTO DI LOCAZIONE - INTERA DURATA DEL CONTRATTO"));
  EXPECT_TRUE(affitto("CODICETRIBUTO2").toString().isEmpty());
  EXPECT_DOUBLE_EQ(affitto("IMPORTOTRIBUTO2").toDouble(), 0);

  ASSERT_TRUE(u.scegli(QStringLiteral("Tipo immobile"), QStringLiteral("FONDI RUSTICI")));
  ASSERT_TRUE(testsupport::attendiFinche([&] { return affitto("ALIQUOTAREGISTRO").toDouble() == 0.5; }))
      << affitto("ALIQUOTAREGISTRO").toDouble();
}

// The iter's print of a document whose model is the land agency's communication
// (CDC): in the demonstration's succession 0002/2018 the document "Certificato di
// morte" gets the model typed, the toolbar's "Stampa" writes the form's data. The
// succession is no lease: its signatory, the heir Fabbri Elisabetta, signs; its one
// house in Castellammare di Stabia is the one property row.
TEST_P(PercorsoLocazione, ComunicazioneDalComandoDiStampaDellIter) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  ASSERT_TRUE(pagina(QStringLiteral("Iter della pratica")));
  ASSERT_TRUE(CertificatoDiMorte(u, f->findChild<QTreeView*>(QStringLiteral("TreeListITER"))));
  ASSERT_TRUE(u.compila(QStringLiteral("Modello"), QStringLiteral("modello cdc.pdf"), false));
  const qsizetype detti = u.messaggi().size();
  ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), main().ToolBarMAIN));
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  ASSERT_TRUE(apriModello(practices::ModelloLocazione::CDC));
  ASSERT_EQ(dati.recordCount(), 1);
  EXPECT_EQ(dati.value(QStringLiteral("COGNOME")).toString(), QStringLiteral("Fabbri"));
  EXPECT_EQ(griglia.recordCount(), 1);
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
