// The practice register as a studio reaches it: signed in on the demonstration
// archive, "Registro pratiche" in the navigation; its list sorted by a click on a
// column title, the search that starts again from the top after its question, and
// the practice's editor shown in its place and left by "Torna al registro pratiche",
// the quick practice of the register's menu, numbered by the counter, and the
// deletion of the last practice after its question.
#include "PercorsoPratica.h"

#include "practices/registro/RegistroPratiche.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace prova {
namespace {

class PercorsoRegistroPratiche : public PercorsoPratica {
 protected:
  practices::TRegistroPraticheForm* pagina() {
    return main().foglioOspitato() ? main().foglioOspitato()->findChild<practices::TRegistroPraticheForm*>() : nullptr;
  }
  QString corrente() { return pagina()->TablePRATICHE.value(QStringLiteral("ARCHIVIOPRATICA")).toString(); }
  // A click on the list's "Codice archivio" title: sorted ascending by it.
  bool perCodice(QAbstractItemView* elenco) {
    auto* titoli = qobject_cast<QTableView*>(elenco)->horizontalHeader();
    for (int c = 0; c < elenco->model()->columnCount(); ++c)
      if (elenco->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Codice archivio"))
        return u.clicca(titoli->viewport(),
                        QPoint(titoli->sectionViewportPosition(c) + titoli->sectionSize(c) / 2, titoli->height() / 2));
    return false;
  }
  // The search text typed over the field's one, then Enter.
  void cerca(const QString& testo) {
    auto* campo = pagina()->findChild<QLineEdit*>(QStringLiteral("ButtonEditRICERCA"));
    ASSERT_TRUE(campo);
    ASSERT_TRUE(u.compila(campo, testo, false));
    ASSERT_TRUE(u.premi(Qt::Key_Return));
  }
};

TEST_P(PercorsoRegistroPratiche, RicercaConRipresaDallInizio) {
  QAbstractItemView* elenco = registro();
  ASSERT_NE(elenco, nullptr);
  ASSERT_NE(pagina(), nullptr);
  // A click on "Codice archivio": ascending, the current row is 0001/2018.
  ASSERT_TRUE(perCodice(elenco));
  ASSERT_EQ(corrente(), QStringLiteral("0001/2018"));
  const int detti = int(u.messaggi().size());
  cerca(QStringLiteral("02"));
  EXPECT_EQ(corrente(), QStringLiteral("0002/2018"));
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  // Nothing after it: the question, answered Yes, finds it again from the first row.
  u.rispondi(QStringLiteral("Sì"),
             QStringLiteral("Si è raggiunta la fine dell'archivio pratiche. Si desidera continuare la ricerca dall'inizio?"));
  cerca(QStringLiteral("02"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(corrente(), QStringLiteral("0002/2018"));
  // A text no practice holds: No, and the list stays where it was.
  u.rispondi(QStringLiteral("No"), QStringLiteral("Si è raggiunta la fine dell'archivio pratiche."));
  cerca(QStringLiteral("9999"));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(corrente(), QStringLiteral("0002/2018"));
  EXPECT_EQ(u.messaggi().size(), detti + 2) << messaggi();
}

TEST_P(PercorsoRegistroPratiche, EditorOspitatoERitornoSenzaRilettura) {
  practices::TPraticaForm* f = apriPratica(QStringLiteral("0002/2018"));
  ASSERT_NE(f, nullptr) << messaggi();
  practices::TRegistroPraticheForm& r = *pagina();
  const qint64 id = f->nIDPratica();
  // Written meanwhile by another workstation: the list keeps what it showed.
  QString e;
  ASSERT_TRUE(primogiorno::EseguiSuArchivio(GetParam(), archivio,
                                            QStringLiteral("INSERT INTO PRATICHE (IDUNICO, TIPO, DESCRIZIONEBREVE, STATO, "
                                                           "DATAAPERTURA, ARCHIVIOPRATICA) VALUES (90, 0, 'Voltura', '1', ?, "
                                                           "'0090/2018')"),
                                            {QDate(2018, 11, 29)}, &e))
      << e.toStdString();
  ASSERT_FALSE(r.elencoVisibile());
  EXPECT_EQ(r.editor->nIDPratica(), id);
  EXPECT_EQ(r.LabelTORNA->text(), QStringLiteral("Torna al registro pratiche"));
  EXPECT_TRUE(r.LabelTORNA->isVisible());
  EXPECT_FALSE(r.PanelRICERCA->isVisible());
  u.fotografa(QStringLiteral("registro-pratiche-editor"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro pratiche")));
  EXPECT_TRUE(r.elencoVisibile());
  EXPECT_FALSE(r.LabelTORNA->isVisible());
  EXPECT_EQ(r.TablePRATICHE.recordCount(), 3);
  EXPECT_EQ(r.TablePRATICHE.value(QStringLiteral("IDUNICO")).toLongLong(), id);
}

TEST_P(PercorsoRegistroPratiche, PraticaGenericaDalContatore) {
  ASSERT_NE(registro(), nullptr);
  // From the search box too the new practice is opened at once.
  ASSERT_TRUE(u.clicca(pagina()->findChild<QLineEdit*>(QStringLiteral("ButtonEditRICERCA"))));
  praticaGenerica(QStringLiteral("Rilievo dell'area"));
  ASSERT_FALSE(HasFatalFailure());
  practices::TRegistroPraticheForm& r = *pagina();
  ASSERT_FALSE(r.elencoVisibile());
  // The demonstration's counter stands at 3: the next number of 2018.
  EXPECT_EQ(r.TitoloPanelRovivPRATICHE->text().trimmed(), QStringLiteral("[0004/2018] Rilievo dell'area"));
  const qint64 id = r.editor->nIDPratica();
  ASSERT_TRUE(u.clicca(QStringLiteral("Torna al registro pratiche")));
  ASSERT_TRUE(r.elencoVisibile());
  EXPECT_EQ(leggi(QStringLiteral("SELECT ARCHIVIOPRATICA FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("0004/2018"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(),
            QStringLiteral("Rilievo dell'area"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT STATO FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(), QStringLiteral("1"));
  // An empty description writes nothing, and says why.
  praticaGenerica(QStringLiteral("  "), QStringLiteral("La descrizione della pratica non può essere vuota"));
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHE")).toInt(), 4);
  EXPECT_EQ(leggi(QStringLiteral("SELECT PRATICHE FROM PROGRESSIVI")).toInt(), 4);
}

// The demonstration's 0003/2018 (4), last by archive number, deleted with "Elimina"
// after its question: its parties, iter, properties and building practice go, its fee
// note 2/2018 stays; the list moves to the row before it.
TEST_P(PercorsoRegistroPratiche, EliminazioneDellUltimaPratica) {
  QAbstractItemView* elenco = registro();
  ASSERT_NE(elenco, nullptr);
  ASSERT_TRUE(perCodice(elenco));
  ASSERT_TRUE(u.cliccaCella(elenco, u.cella(elenco, QStringLiteral("Codice archivio"), QStringLiteral("0003/2018"))));
  ASSERT_EQ(corrente(), QStringLiteral("0003/2018"));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare la pratica selezionata? Eventuali fatture e protocolli associati alla "
                                                  "pratica non verranno eliminati"));
  ASSERT_TRUE(u.clicca(QStringLiteral("Elimina"), main().ToolBarMAIN));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  for (const char* t : {"PARTI", "ITER", "IMMOBILI", "PRATICHEEDILIZIE"})
    EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDPRATICA = 4").arg(QLatin1String(t))).toInt(), 0) << t;
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM PRATICHE WHERE IDUNICO = 4")).toInt(), 0);
  EXPECT_EQ(leggi(QStringLiteral("SELECT COUNT(*) FROM FATTURE WHERE PRATICA = 4")).toInt(), 1);
  EXPECT_EQ(elenco->model()->rowCount(), 2);
  EXPECT_EQ(corrente(), QStringLiteral("0002/2018"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoRegistroPratiche);

}  // namespace
}  // namespace prova
