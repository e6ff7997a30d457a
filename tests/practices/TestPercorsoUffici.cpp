// The public offices table of the system folder, as a studio reaches it: signed in
// on the demonstration archive, the picker of the succession page of practice
// 0002/2018 ("..." beside "Agenzia delle entrate"), the kind and "Solo attivi"
// filters, the search by town, the "X" that clears the office after its question;
// and File -> Tabelle -> Modulistica PDF -> "Archivio uffici ...", where the list's
// pop-up appends a new office.
#include "PercorsoPratica.h"

#include "platform/db/Session.h"
#include "practices/economia/TabellaUfficiForm.h"
#include "shared/griglie/ModelloTabella.h"
#include "shared/griglie/VistaGriglia.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace prova {
namespace {

using practices::TTabellaUfficiForm;

class PercorsoUffici : public PercorsoPratica {
 protected:
  static QStringList citta(TTabellaUfficiForm& f) {
    QStringList l;
    shared::ModelloTabella* m = f.lista()->modello();
    for (int r = 0; r < m->rowCount(); ++r) l << m->data(m->index(r, 0)).toString();
    return l;
  }
  // What to do in the offices table when it shows; `*visto` set once it did.
  void quandoTabella(bool* visto, std::function<void(TTabellaUfficiForm&)> azione) {
    u.quandoAppare(
        [this, visto, azione] {
          auto* t = qobject_cast<TTabellaUfficiForm*>(u.finestra());
          ASSERT_NE(t, nullptr);
          if (visto) *visto = true;
          azione(*t);
        },
        QStringLiteral("Tabella Uffici"));
  }
  QString ufficio(const char* campo) {
    return leggi(QStringLiteral("SELECT %1 FROM SUCCESSIONI WHERE IDPRATICA = ?").arg(QLatin1String(campo)), {pratica}).toString();
  }
  // The installation's system tables, where the offices live.
  QVariant sistema(const QString& sql) {
    db::Session s(QStringLiteral("UfficiSistema"));
    QString e;
    EXPECT_TRUE(s.openFile(inst.percorso(QStringLiteral("sistema/sistema.db")), &e)) << e.toStdString();
    return db::scalar(s, sql);
  }
  qint64 pratica = 0;
};

TEST_P(PercorsoUffici, SceltaDallaPraticaDiSuccessione) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  pratica = f->nIDPratica();
  ASSERT_TRUE(pagina(QStringLiteral("Dati generali della successione")));
  // The demonstration's office is not in the factory table.
  ASSERT_EQ(ufficio("CODICEUFFICIO"), QStringLiteral("RED"));

  bool visto = false;
  quandoTabella(&visto, [&](TTabellaUfficiForm& t) {
    // Revenue Agency offices, on the first row; closed ones listed with their period.
    EXPECT_EQ(t.findChild<QComboBox*>(QStringLiteral("ComboBoxTIPOUFFICIO"))->currentText(),
              QStringLiteral("UFFICIO DELLE ENTRATE"));
    EXPECT_EQ(citta(t), (QStringList{"ANCONA", "FABRIANO", "JESI fino al 2012", "MACERATA", "PESARO"}));
    EXPECT_EQ(t.TableUFFICI.value(QStringLiteral("CITTA")).toString(), QStringLiteral("ANCONA"));
    EXPECT_EQ(t.findChild<QPushButton*>(QStringLiteral("ButtonCHIUDI"))->text(), QStringLiteral("Annulla"));
    EXPECT_TRUE(t.findChild<QLineEdit*>(QStringLiteral("EditCODICE"))->isReadOnly());
    u.clicca(QStringLiteral("Solo attivi"));
    EXPECT_EQ(citta(t), (QStringList{"ANCONA", "FABRIANO", "MACERATA", "PESARO"}));
    u.clicca(u.campo(QStringLiteral("Ricerca Uffici:")));
    u.scrivi(QStringLiteral("mac"));
    EXPECT_EQ(t.TableUFFICI.value(QStringLiteral("CITTA")).toString(), QStringLiteral("MACERATA"));
    u.fotografa(QStringLiteral("tabella-uffici"));
    u.clicca(QStringLiteral("OK"));
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Scegli l'ufficio dalla tabella degli uffici")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(visto);
  EXPECT_EQ(ufficio("CODICEUFFICIO"), QStringLiteral("ZA4"));
  EXPECT_EQ(ufficio("UFFICIO"), QStringLiteral("MACERATA"));

  // Opened again on the stored code; Annulla changes nothing.
  quandoTabella(nullptr, [&](TTabellaUfficiForm& t) {
    EXPECT_EQ(t.TableUFFICI.value(QStringLiteral("CODICE")).toString(), QStringLiteral("ZA4"));
    u.clicca(QStringLiteral("Annulla"));
  });
  ASSERT_TRUE(u.clicca(QStringLiteral("Scegli l'ufficio dalla tabella degli uffici")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(ufficio("CODICEUFFICIO"), QStringLiteral("ZA4"));

  // "X" clears both after Yes.
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Azzerare l'ufficio ed il relativo codice?"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Azzera l'ufficio ed il relativo codice")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_TRUE(ufficio("CODICEUFFICIO").isEmpty());
  EXPECT_TRUE(ufficio("UFFICIO").isEmpty());
}

// Browse mode from the File menu: every kind (the ENTE among them), no "OK", and a
// new office of the kind shown appended from the list's pop-up after its question.
TEST_P(PercorsoUffici, ConsultazioneENuovoUfficio) {
  bool visto = false;
  quandoTabella(&visto, [&](TTabellaUfficiForm& t) {
    ASSERT_TRUE(t.TableUFFICI.isActive());
    auto* tipo = qobject_cast<QComboBox*>(u.campo(QStringLiteral("Tipo Ufficio:")));
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->count(), 5);
    EXPECT_EQ(tipo->findText(QStringLiteral("ENTE")), 0);
    EXPECT_FALSE(t.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->isVisible());
    ASSERT_TRUE(u.scegli(tipo, QStringLiteral("U.P.T. CATASTO")));
    EXPECT_EQ(citta(t), QStringList{"ANCONA"});
    QAbstractItemView* lista = t.lista();
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Inserire un nuovo ufficio?"));
    u.menuContestuale(lista, lista->model()->index(0, 0), {QStringLiteral("Appendi nuovo ufficio")});
    u.attendiRisposte();
    const QStringList dopo = citta(t);  // where an empty town sorts is the engine's business
    EXPECT_EQ(dopo.size(), 2);
    EXPECT_TRUE(dopo.contains(QStringLiteral("NUOVO UFFICIO")));
    u.fotografa(QStringLiteral("archivio-uffici"));
    u.clicca(QStringLiteral("Chiudi"));
  });
  ASSERT_TRUE(u.menu({QStringLiteral("File"), QStringLiteral("Tabelle"), QStringLiteral("Modulistica PDF"),
                      QStringLiteral("Archivio uffici ...")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  ASSERT_TRUE(visto);
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM UFFICI WHERE UFFICIO = 'U.P.T. CATASTO'")).toInt(), 2);
}

QUORLEN_SU_OGNI_MOTORE(PercorsoUffici);

}  // namespace
}  // namespace prova
