// The reference tables on the demonstration archive and the installation's factory
// system tables, opened from the main window's menus after MARCO (an administrator)
// signs in, typed into as a person does: the ISTAT revaluation worked out by hand, the
// index grid (a year appended, a letter refused, the point as decimal comma), the
// municipalities' search and new row, the legal-rate tree, the counters, the value
// lists by type, the date calculator; a user who is not an administrator only reads
// them. Grid commands come from the grids' pop-up menus; boxes are real.

#include "ProvaDemo.h"

#include "platform/db/Query.h"
#include "practices/economia/ImposteLocazione.h"
#include "shared/dati/Globali.h"
#include "support/Utente.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>

using namespace primogiorno;

namespace {

class TabelleRiferimentoDemo : public ProvaDemoUtente {
 protected:
  // The table opened from the menu `percorso`; `passi` act in it, then "Chiudi".
  void nellaTabella(const QStringList& percorso, const QString& titolo, std::function<void()> passi) {
    u.quandoAppare(
        [this, passi] {
          passi();
          EXPECT_TRUE(u.clicca(QStringLiteral("Chiudi")));
        },
        titolo);
    ASSERT_TRUE(u.menu(percorso));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  static QStringList tabelle(const char* voce, const char* sotto = nullptr) {
    QStringList p{QStringLiteral("File"), QStringLiteral("Tabelle")};
    if (sotto) p << QLatin1String(sotto);
    return p << QString::fromUtf8(voce);
  }
  QVariant sistema(const QString& sql, const QVariantList& p = {}) { return valore(shared::MainForm()->SessionSYSTEM, sql, p); }
  QVariant dati(const QString& sql, const QVariantList& p = {}) { return valore(shared::MainForm()->SessionDATA, sql, p); }
  static QVariant valore(db::Session& s, const QString& sql, const QVariantList& p) {
    db::Query q(&s);
    q.setSql(sql);
    for (const QVariant& v : p) q.addBind(v);
    return q.open() && !q.eof() ? q.value(0) : QVariant();
  }
  // The field's text selected and cleared, as Ctrl+A and Delete do.
  bool svuota(QWidget* campo) { return u.clicca(campo) && u.premi(Qt::Key_A, Qt::ControlModifier) && u.premi(Qt::Key_Delete); }
  QTableView* grigliaTabella() { return qobject_cast<QTableView*>(u.senzaTesto(QStringLiteral("GridTABELLA"))); }
};

// 101,5 (March 2026, base 2025) ÷ 119,4 (March 2024, base 2015) × 1,214 = 1,0320;
// at 75 % 0,7740.
TEST_P(TabelleRiferimentoDemo, RivalutazioneIstatETassoLegaleAMano) {
  nellaTabella({QStringLiteral("Strumenti"), QStringLiteral("Calcolo incremento ISTAT ...")}, QStringLiteral("Calcolo incremento ISTAT"),
               [this] {
                 auto* cento = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Variazione al 100%:")));
                 auto* settantacinque = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Variazione al 75%:")));
                 ASSERT_TRUE(cento && settantacinque);
                 ASSERT_TRUE(u.compila(QStringLiteral("Data inizio:"), QStringLiteral("15/03/2024")));
                 EXPECT_TRUE(cento->text().isEmpty());
                 ASSERT_TRUE(u.compila(QStringLiteral("Data fine:"), QStringLiteral("10/03/2026")));
                 EXPECT_EQ(cento->text().toStdString(), "1,0320 ");
                 EXPECT_EQ(settantacinque->text().toStdString(), "0,7740 ");
                 u.fotografa(QStringLiteral("calcolo-istat"));
                 // Going back the base change divides: 119,4 ÷ 101,5 ÷ 1,214 = 0,9690.
                 ASSERT_TRUE(u.compila(QStringLiteral("Data inizio:"), QStringLiteral("10/03/2026")));
                 ASSERT_TRUE(u.compila(QStringLiteral("Data fine:"), QStringLiteral("15/03/2024")));
                 EXPECT_EQ(cento->text().toStdString(), "0,9690 ");
                 // An emptied date is no error: closing afterwards shows no box.
                 ASSERT_TRUE(svuota(u.campo(QStringLiteral("Data fine:"))));
                 EXPECT_TRUE(cento->text().isEmpty() && settantacinque->text().isEmpty());
               });
  // The periods now hang from one root; the lease still finds today's rate.
  EXPECT_DOUBLE_EQ(practices::TassoLegaleAllaData(QDate(2026, 3, 10)), 1.6);
  EXPECT_DOUBLE_EQ(practices::TassoLegaleAllaData(QDate(2024, 6, 1)), 2.5);
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM TASSOLEGALE WHERE PADRE = 0")).toInt(), 1);
  // The linking coefficients: the three the source gives, read-only.
  nellaTabella(tabelle("Coefficienti di raccordo ISTAT ...", "Parcelle"), QStringLiteral("Coefficienti di Raccordi ISTAT"), [this] {
    QTableView* g = grigliaTabella();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->model()->rowCount(), 3);
    EXPECT_EQ(g->model()->index(2, 2).data().toString(), QStringLiteral("1,214"));
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, 2)) & Qt::ItemIsEditable);
  });
}

TEST_P(TabelleRiferimentoDemo, IndiciIstatDigitatiNellaGriglia) {
  const auto indice = [this](const char* mese) {
    return sistema(QStringLiteral("SELECT ") + QLatin1String(mese) + QStringLiteral(" FROM INDICIISTAT WHERE ANNO = 2027"));
  };
  nellaTabella(tabelle("Indici ISTAT ...", "Parcelle"), QStringLiteral("Indici ISTAT"), [this, indice] {
    QTableView* g = grigliaTabella();
    ASSERT_NE(g, nullptr);
    QAbstractItemModel* m = g->model();
    const int ultimo = m->rowCount() - 1;
    // The factory table ends with 2026.
    EXPECT_EQ(m->index(ultimo, 0).data().toString(), QStringLiteral("2026"));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo anno ?"));
    ASSERT_TRUE(u.menuContestuale(g, m->index(ultimo, 0), {QStringLiteral("Appendi nuovo anno")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_EQ(m->rowCount(), ultimo + 2);
    EXPECT_EQ(m->index(ultimo + 1, 0).data().toString(), QStringLiteral("2027"));
    EXPECT_TRUE(indice("GEN").isNull());
    // The point typed is the decimal comma.
    ASSERT_TRUE(u.scriviCella(g, m->index(ultimo + 1, 1), QStringLiteral("104.2")));
    EXPECT_DOUBLE_EQ(indice("GEN").toDouble(), 104.2);
    // A letter in a filled cell: told, the index kept, the next value written.
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Valore non valido: 10a"));
    ASSERT_TRUE(u.scriviCella(g, m->index(ultimo + 1, 1), QStringLiteral("10a")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_DOUBLE_EQ(indice("GEN").toDouble(), 104.2);
    EXPECT_EQ(m->index(ultimo + 1, 1).data().toString(), QStringLiteral("104,2"));
    ASSERT_TRUE(u.scriviCella(g, m->index(ultimo + 1, 2), QStringLiteral("104,5")));
    EXPECT_DOUBLE_EQ(indice("FEB").toDouble(), 104.5);
    u.rispondi(QStringLiteral("Annulla"), QStringLiteral("Eliminare l'anno 2027 ?"));
    ASSERT_TRUE(u.menuContestuale(g, m->index(ultimo + 1, 0), {QStringLiteral("Elimina anno")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM INDICIISTAT WHERE ANNO = 2027")).toInt(), 1);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare l'anno 2027 ?"));
    ASSERT_TRUE(u.menuContestuale(g, m->index(ultimo + 1, 0), {QStringLiteral("Elimina anno")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  });
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM INDICIISTAT WHERE ANNO = 2027")).toInt(), 0);
}

TEST_P(TabelleRiferimentoDemo, ComuniRicercaENuovoComune) {
  nellaTabella(tabelle("Comuni e C.A.P. ..."), QStringLiteral("Tabella comuni"), [this] {
    QTableView* g = grigliaTabella();
    ASSERT_NE(g, nullptr);
    QAbstractItemModel* m = g->model();
    int comune = -1;
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Comune")) comune = c;
    ASSERT_GE(comune, 0);
    ASSERT_TRUE(u.compila(QStringLiteral("Ricerca:"), QStringLiteral("rom"), false));
    const int r = g->currentIndex().row();
    ASSERT_GE(r, 0);
    EXPECT_TRUE(m->index(r, comune).data().toString().startsWith(QStringLiteral("ROM"), Qt::CaseInsensitive));
    // The first of them in the table's order.
    EXPECT_FALSE(r > 0 && m->index(r - 1, comune).data().toString().startsWith(QStringLiteral("ROM"), Qt::CaseInsensitive));
    ASSERT_TRUE(svuota(u.campo(QStringLiteral("Ricerca:"))));
    EXPECT_EQ(g->currentIndex().row(), 0);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo comune?"));
    ASSERT_TRUE(u.menuContestuale(g, m->index(0, 0), {QStringLiteral("Appendi nuovo comune")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM COMUNI WHERE COMUNE = 'Nuovo comune ...' AND CODICE = '' AND "
                                     "PROVINCIA = '' AND CAP = ''"))
                  .toInt(),
              1);
    const int nuovo = g->currentIndex().row();
    EXPECT_EQ(m->index(nuovo, comune).data().toString(), QStringLiteral("Nuovo comune ..."));
    ASSERT_TRUE(u.scriviCella(g, u.cella(g, QStringLiteral("C.A.P."), QStringLiteral("Nuovo comune ...")), QStringLiteral("00100")));
    u.fotografa(QStringLiteral("tabella-comuni"));
  });
  EXPECT_EQ(sistema(QStringLiteral("SELECT CAP FROM COMUNI WHERE COMUNE = 'Nuovo comune ...'")).toString(), QStringLiteral("00100"));
}

TEST_P(TabelleRiferimentoDemo, TassiLegaliPeriodi) {
  nellaTabella(tabelle("Tassi legali ...", "Pratiche"), QStringLiteral("Tassi Legali"), [this] {
    auto* t = qobject_cast<QTreeWidget*>(u.senzaTesto(QStringLiteral("TreePERIODI")));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->topLevelItemCount(), 1);
    EXPECT_EQ(t->topLevelItem(0)->text(0), QStringLiteral("Tassi legali"));
    ASSERT_EQ(t->topLevelItem(0)->childCount(), 24);
    const auto periodo = [t](int i) { return t->model()->index(i, 0, t->model()->index(0, 0)); };
    auto* nome = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Descrizione periodo:")));
    auto* tasso = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Tasso legale (%):")));
    ASSERT_TRUE(nome && tasso);
    ASSERT_TRUE(u.cliccaCella(t, periodo(23)));
    EXPECT_EQ(nome->text(), QStringLiteral("Dal 01/01/2026"));
    EXPECT_EQ(tasso->text(), QStringLiteral("1,6"));
    EXPECT_FALSE(tasso->isEnabled());
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Duplicare il periodo Dal 01/01/2025 al 31/12/2025?"));
    ASSERT_TRUE(u.menuContestuale(t, periodo(22), {QStringLiteral("Duplica periodo selezionato")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_EQ(t->topLevelItem(0)->childCount(), 25);  // the tree is read again, the copy last
    EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM TASSOLEGALE WHERE NOME = 'Dal 01/01/2025 al 31/12/2025' AND "
                                     "VALIDADA = ? AND VALIDAA = ? AND TASSO = 2 AND PADRE = 1"),
                      {QDate(2025, 1, 1), QDate(2025, 12, 31)})
                  .toInt(),
              2);
    // The copy edited: a wrong date is told and keeps the period shown; mended, saved.
    ASSERT_TRUE(u.menuContestuale(t, periodo(24), {QStringLiteral("Modifica parametri periodi")}));
    ASSERT_TRUE(u.compila(QStringLiteral("Valido fino al:"), QStringLiteral("31/02/2025"), false));
    // The date's own box as it loses the focus, then the period's, which is not saved.
    u.rispondi(QStringLiteral("OK"), QStringLiteral("«31/02/2025» non è una data valida"));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("«31/02/2025» non è una data valida"));
    ASSERT_TRUE(u.cliccaCella(t, periodo(0)));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(t->currentIndex(), periodo(24));
    ASSERT_TRUE(u.compila(QStringLiteral("Valido fino al:"), QStringLiteral("30/06/2025"), false));
    ASSERT_TRUE(u.cliccaCella(t, periodo(0)));
    EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM TASSOLEGALE WHERE VALIDAA = ?"), {QDate(2025, 6, 30)}).toInt(), 1);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare dalla tabella il periodo"));
    ASSERT_TRUE(u.menuContestuale(t, periodo(24), {QStringLiteral("Elimina periodo selezionato")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    u.fotografa(QStringLiteral("tassi-legali"));
  });
  // The root and its 24 periods, the copy gone again.
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM TASSOLEGALE")).toInt(), 25);
  EXPECT_EQ(sistema(QStringLiteral("SELECT COUNT(*) FROM TASSOLEGALE WHERE VALIDAA = ?"), {QDate(2025, 6, 30)}).toInt(), 0);
}

TEST_P(TabelleRiferimentoDemo, ProgressiviDellAmministratore) {
  const QVariant protocolliIn = dati(QStringLiteral("SELECT PROTOCOLLIIN FROM PROGRESSIVI"));
  const QString titolo = QStringLiteral("Tabella progressivi");
  u.quandoAppare(
      [this, titolo] {
        auto* soggetti = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Soggetti:")));
        auto* in = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Protocolli IN:")));
        auto* pratiche = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Pratiche in corso:")));
        ASSERT_TRUE(soggetti && in && pratiche);
        // The demonstration's last subject code (PROGRESSIVI.SOGGETTI of its data).
        EXPECT_EQ(soggetti->text(), QStringLiteral("188"));
        EXPECT_TRUE(in->isReadOnly());
        EXPECT_FALSE(pratiche->isReadOnly());
        ASSERT_TRUE(u.compila(pratiche, QStringLiteral("1x"), false));
        // Told, the dialog still open with what was typed, nothing written.
        u.rispondi(QStringLiteral("OK"), QStringLiteral("Il progressivo deve essere un numero intero"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
        ASSERT_TRUE(u.attendiRisposte()) << messaggi();
        EXPECT_TRUE(u.titolo().contains(titolo)) << u.titolo().toStdString();
        EXPECT_EQ(pratiche->text(), QStringLiteral("1x"));
        EXPECT_EQ(dati(QStringLiteral("SELECT PRATICHE FROM PROGRESSIVI")).toInt(), 3);
        ASSERT_TRUE(u.compila(pratiche, QStringLiteral("15"), false));
        u.fotografa(QStringLiteral("progressivi"));
        ASSERT_TRUE(u.clicca(QStringLiteral("Chiudi")));
      },
      titolo);
  ASSERT_TRUE(u.menu(tabelle("Progressivi ...")));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_EQ(dati(QStringLiteral("SELECT PRATICHE FROM PROGRESSIVI")).toInt(), 15);
  EXPECT_EQ(dati(QStringLiteral("SELECT PROTOCOLLIIN FROM PROGRESSIVI")), protocolliIn);
}

// A studio's user who is not an administrator (see `accediNonAmministratore`): the
// usufruct coefficients open no cell editor (the first row's rate stays as the factory
// ships it); the counters' thirteen boxes are all read only.
TEST_P(TabelleRiferimentoDemo, SoloLetturaPerChiNonEAmministratore) {
  ASSERT_TRUE(accediNonAmministratore()) << messaggi();
  nellaTabella(tabelle("Coefficienti usufrutto ...", "Pratiche"), QStringLiteral("Tabella Coefficienti Usufrutto"), [this] {
    QAbstractItemView* g = u.griglia(QStringLiteral("Aliquota"));
    ASSERT_NE(g, nullptr);
    ASSERT_GT(g->model()->rowCount(), 0);
    const QModelIndex i = g->model()->index(0, u.cella(g, QStringLiteral("Aliquota"), QString()).column());
    const QString prima = i.data().toString();
    u.falliscoSuRifiuto(false);
    EXPECT_FALSE(u.scriviCella(g, i, QStringLiteral("9")));
    u.falliscoSuRifiuto(true);
    EXPECT_EQ(i.data().toString(), prima);
  });
  nellaTabella(tabelle("Progressivi ..."), QStringLiteral("Tabella progressivi"), [this] {
    int contatori = 0;
    for (QLineEdit* e : u.finestra()->findChildren<QLineEdit*>())
      if (e->isVisible()) {
        ++contatori;
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
      }
    EXPECT_EQ(contatori, 13);
    u.fotografa(QStringLiteral("progressivi-sola-lettura"));
  });
}

TEST_P(TabelleRiferimentoDemo, CategoriePerTipo) {
  const auto categorie = [this](int tipo) {
    return dati(QStringLiteral("SELECT COUNT(*) FROM CATEGORIE WHERE TIPO = ?"), {tipo}).toInt();
  };
  const int tutte = dati(QStringLiteral("SELECT COUNT(*) FROM CATEGORIE")).toInt();
  EXPECT_EQ(categorie(5), 0);  // no software maker in the demonstration's lists
  nellaTabella(tabelle("Valori predefiniti (combo box) ..."), QStringLiteral("Tabella categorie"), [this, categorie, tutte] {
    auto* t = qobject_cast<QTreeWidget*>(u.senzaTesto(QStringLiteral("TreeCATEGORIE")));
    ASSERT_NE(t, nullptr);
    const auto voce = [t](const char* testo, const char* padre) {
      for (const QModelIndex& i : t->model()->match(t->model()->index(0, 0), Qt::DisplayRole, QString::fromUtf8(testo), -1,
                                                    Qt::MatchExactly | Qt::MatchRecursive))
        if (i.parent().data().toString() == QLatin1String(padre)) return i;
      return QModelIndex();
    };
    // A group shows no list and takes no value.
    ASSERT_TRUE(u.cliccaCella(t, voce("ATTREZZATURE", "Gestione delle risorse")));
    ASSERT_TRUE(u.menuContestuale(t, voce("ATTREZZATURE", "Gestione delle risorse"), {QStringLiteral("Appendi")}));
    u.falliscoSuRifiuto(false);
    EXPECT_EQ(grigliaTabella(), nullptr);
    u.falliscoSuRifiuto(true);
    EXPECT_EQ(dati(QStringLiteral("SELECT COUNT(*) FROM CATEGORIE")).toInt(), tutte);
    // A type clicked: its list (the click not lost as the list shows), and "Appendi"
    // opens the new row's cell for typing.
    ASSERT_TRUE(u.cliccaCella(t, voce("Produttore", "SOFTWARE")));
    ASSERT_EQ(t->currentIndex(), voce("Produttore", "SOFTWARE"));
    ASSERT_TRUE(u.menuContestuale(t, voce("Produttore", "SOFTWARE"), {QStringLiteral("Appendi")}));
    QTableView* g = grigliaTabella();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(u.scrivi(QStringLiteral("Acme")));
    ASSERT_TRUE(u.premi(Qt::Key_Return));
    EXPECT_EQ(dati(QStringLiteral("SELECT DESCRIZIONE FROM CATEGORIE WHERE TIPO = 5")).toString(), QStringLiteral("Acme"));
    ASSERT_TRUE(u.cliccaCella(t, voce("Produttore", "ATTREZZATURE")));
    EXPECT_EQ(g->model()->rowCount(), categorie(2));
    ASSERT_TRUE(u.cliccaCella(t, voce("Produttore", "SOFTWARE")));
    ASSERT_EQ(g->model()->rowCount(), 1);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Eliminare la categoria selezionata."));
    ASSERT_TRUE(u.menuContestuale(g, u.cella(g, QStringLiteral("Descrizione"), QStringLiteral("Acme")), {QStringLiteral("Elimina")}));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    u.fotografa(QStringLiteral("tabella-categorie"));
  });
  EXPECT_EQ(categorie(5), 0);
  EXPECT_EQ(dati(QStringLiteral("SELECT COUNT(*) FROM CATEGORIE")).toInt(), tutte);
}

// "Calcolatrice date" from the tools menu: 10/01/2021 + 10 days is 20/01/2021; a
// number of days that is not a whole number says so and keeps the result; from
// 01/03/2021 to 31/03/2021 are 30 days, 31 counting the day of departure. Enter in
// the number of days computes and leaves the calculator open.
TEST_P(TabelleRiferimentoDemo, CalcolatriceDate) {
  nellaTabella({QStringLiteral("Strumenti"), QStringLiteral("Calcolatrice date ...")}, QStringLiteral("Calcolatrice Date"), [this] {
    auto* data = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Risultato (data):")));
    auto* giorni = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("Risultato (n. giorni):")));
    ASSERT_TRUE(data && giorni);
    ASSERT_TRUE(u.compila(QStringLiteral("Data di partenza:"), QStringLiteral("10/01/2021")));
    ASSERT_TRUE(u.compila(QStringLiteral("N. giorni da sommare:"), QStringLiteral("10"), false));
    ASSERT_TRUE(u.premi(Qt::Key_Return));
    EXPECT_EQ(data->text(), QStringLiteral("20/01/2021"));
    ASSERT_TRUE(u.premi(Qt::Key_End));
    ASSERT_TRUE(u.scrivi(QStringLiteral("x")));
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Data non valida!"));
    ASSERT_TRUE(u.premi(Qt::Key_Return));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    EXPECT_EQ(data->text(), QStringLiteral("20/01/2021"));
    ASSERT_TRUE(u.compila(QStringLiteral("Prima data:"), QStringLiteral("01/03/2021")));
    ASSERT_TRUE(u.compila(QStringLiteral("Seconda data:"), QStringLiteral("31/03/2021")));
    EXPECT_EQ(giorni->text(), QStringLiteral("30"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Conteggia anche il giorno di partenza"),
                         u.gruppo(QStringLiteral("Calcolo numero di giorni fra due date:"))));
    EXPECT_EQ(giorni->text(), QStringLiteral("31"));
    u.fotografa(QStringLiteral("calcolatrice-date"));
  });
}

QUORLEN_SU_OGNI_MOTORE(TabelleRiferimentoDemo);

}  // namespace
