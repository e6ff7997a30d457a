// The valuation page of a practice, as a studio reaches it: signed in on the
// demonstration archive, a new "Perizia di stima immobile" made from the register,
// its properties typed on the page's grid; the semester list from the system
// folder's semester folders, choosing in it (the properties' OMI values back to 0
// only when the semester changed), and the value following the OMI fields typed.
#include "PercorsoPratica.h"

#include "practices/economia/PaginaPerizia.h"
#include "practices/form/PraticaForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>

namespace prova {
namespace {

class PercorsoPerizia : public PercorsoPratica {
 protected:
  void primaDellAvvio() override {
    for (const char* s : {"2018.02", "2019.01", "2019.02", "OMI"})
      QDir().mkpath(inst.percorso(QStringLiteral("sistema/PERIZIE/")) + QLatin1String(s));
  }
  // A new valuation practice, its valuation page shown.
  void apri() {
    id = nuovaPratica(QStringLiteral("Perizia di stima immobile"), QStringLiteral("Stima alloggio"));
    ASSERT_GT(id, 0) << messaggi();
    ASSERT_TRUE(pagina(QStringLiteral("Perizia di stima immobile")));
    for (practices::TPraticaForm* x : main().foglioOspitato()->findChildren<practices::TPraticaForm*>())
      if (x->isVisible()) form = x;
    ASSERT_NE(form, nullptr);
    griglia = u.griglia(QStringLiteral("Valore (Euro)"));
    ASSERT_NE(griglia, nullptr);
  }
  // A property appended on the grid ("Appendi" with the grid in hand), its category typed.
  void appendi(const QString& categoria) {
    const int righe = griglia->model()->rowCount();
    ASSERT_TRUE(righe == 0 ? u.clicca(griglia->viewport(), QPoint(60, 20)) : u.cliccaCella(griglia, griglia->model()->index(0, 0)));
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi")));
    ASSERT_TRUE(testsupport::attendiFinche([&] { return griglia->model()->rowCount() == righe + 1; })) << messaggi();
    ASSERT_TRUE(u.scriviCella(griglia, griglia->model()->index(righe, colonna(QStringLiteral("Cat."))), categoria));
  }
  int colonna(const QString& titolo) {
    for (int c = 0; c < griglia->model()->columnCount(); ++c)
      if (griglia->model()->headerData(c, Qt::Horizontal).toString() == titolo) return c;
    ADD_FAILURE() << titolo.toStdString();
    return 0;
  }
  // The cells of a row typed: column title and text.
  void scrivi(int riga, const QList<std::pair<const char*, QString>>& celle) {
    for (const auto& [titolo, testo] : celle)
      ASSERT_TRUE(u.scriviCella(griglia, griglia->model()->index(riga, colonna(QString::fromUtf8(titolo))), testo)) << titolo;
  }
  // A list cell: its editor opened by a double click, the entry picked from the list, Enter.
  void scegliCella(int riga, const QString& titolo, const QString& voce) {
    const QModelIndex i = griglia->model()->index(riga, colonna(titolo));
    ASSERT_TRUE(u.cliccaCella(griglia, i));
    ASSERT_TRUE(u.doppioClicCella(griglia, i));
    QComboBox* elenco = nullptr;
    ASSERT_TRUE(testsupport::attendiFinche([&] { return (elenco = qobject_cast<QComboBox*>(QApplication::focusWidget())); }))
        << titolo.toStdString();
    ASSERT_TRUE(u.scegli(elenco, voce)) << titolo.toStdString();
    ASSERT_TRUE(u.premi(Qt::Key_Return));
  }
  QList<double> valori() {
    QList<double> l;
    const int n = leggi(QStringLiteral("SELECT COUNT(*) FROM IMMOBILI WHERE IDPRATICA = ?"), {id}).toInt();
    for (int i = 0; i < n; ++i)
      l << leggi(QStringLiteral("SELECT COALESCE(OMIVALORE, 0) FROM IMMOBILI WHERE IDPRATICA = ? ORDER BY ORDINE LIMIT 1 OFFSET ?"),
                 {id, i})
               .toDouble();
    return l;
  }
  QVariant campo(int riga, const char* nome) {
    return leggi(QStringLiteral("SELECT %1 FROM IMMOBILI WHERE IDPRATICA = ? ORDER BY ORDINE LIMIT 1 OFFSET ?").arg(QLatin1String(nome)),
                 {id, riga});
  }
  // The list beside "Semestre:" (the label names the row of the list and its two links).
  QComboBox* semestri() {
    QWidget* riga = u.campo(QStringLiteral("Semestre:"));
    return riga ? riga->findChild<QComboBox*>() : nullptr;
  }

  qint64 id = 0;
  practices::TPraticaForm* form = nullptr;
  QAbstractItemView* griglia = nullptr;
};

TEST_P(PercorsoPerizia, SemestriEValoriDegliImmobili) {
  apri();
  ASSERT_FALSE(HasFatalFailure());
  // A practice without a semester takes the newest when its page is shown.
  EXPECT_EQ(leggi(QStringLiteral("SELECT SEMESTRESTIMA FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(), QStringLiteral("2019.02"));
  EXPECT_EQ(practices::SemestreApertoOMI(*form), QStringLiteral("2019.02"));
  QComboBox* lista = semestri();
  ASSERT_NE(lista, nullptr);
  QStringList voci;
  for (int i = 0; i < lista->count(); ++i) voci << lista->itemText(i);
  EXPECT_EQ(voci, (QStringList{"2° semestre 2019", "1° semestre 2019", "2° semestre 2018"}));
  EXPECT_EQ(lista->currentText(), QStringLiteral("2° semestre 2019"));

  // The first semester of 2019 chosen: its tables, made in its folder.
  ASSERT_TRUE(u.scegli(lista, QStringLiteral("1° semestre 2019")));
  EXPECT_EQ(practices::SemestreApertoOMI(*form), QStringLiteral("2019.01"));
  EXPECT_TRUE(form->TableOMIVALORI.isActive());
  EXPECT_TRUE(QFile::exists(inst.percorso(QStringLiteral("sistema/PERIZIE/2019.01/archivio.db"))));

  // Three properties with their OMI fields; values by hand from the rules:
  // A/2 150 mq, intermediate floor, 1000–2000: K = (0.3 + 1.5) / 4 = 0.45, 1450 x 150 = 217500;
  // C/6 25 mq on the ground floor, 800–1200: the band's middle, 1000 x 25 = 25000;
  // A/10 50 mq on the first floor, 1000–3000: 2000 x 50 = 100000.
  const struct {
    const char* categoria;
    const char* superficie;
    const char* piano;
    const char* minimo;
    const char* massimo;
  } immobili[] = {{"A/2", "150", "Intermedio", "1000", "2000"},
                  {"C/6", "25", "Terreno", "800", "1200"},
                  {"A/10", "50", "Primo", "1000", "3000"}};
  for (int r = 0; r < 3; ++r) {
    const auto& i = immobili[r];
    appendi(QLatin1String(i.categoria));
    ASSERT_FALSE(HasFatalFailure());
    scrivi(r, {{"Sup. (mq)", QLatin1String(i.superficie)}});
    scegliCella(r, QStringLiteral("Piano"), QLatin1String(i.piano));
    scrivi(r, {{"Val. min.", QLatin1String(i.minimo)},
               {"Val. max.", QLatin1String(i.massimo)}});
    ASSERT_FALSE(HasFatalFailure());
  }
  ASSERT_EQ(valori(), (QList<double>{217500, 25000, 100000}));
  u.fotografa(QStringLiteral("pagina-perizia"));

  // The same semester chosen again: the values stay.
  ASSERT_TRUE(u.scegli(semestri(), QStringLiteral("1° semestre 2019")));
  EXPECT_EQ(valori(), (QList<double>{217500, 25000, 100000}));
  // Another one, with the box's row in hand: its tables, and every property's value back to 0.
  ASSERT_TRUE(u.cliccaCella(griglia, griglia->model()->index(1, colonna(QStringLiteral("Cat.")))));
  const qint64 corrente = form->TableIMMOBILI.currentKey();
  ASSERT_TRUE(u.scegli(semestri(), QStringLiteral("2° semestre 2019")));
  EXPECT_EQ(practices::SemestreApertoOMI(*form), QStringLiteral("2019.02"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT SEMESTRESTIMA FROM PRATICHE WHERE IDUNICO = ?"), {id}).toString(), QStringLiteral("2019.02"));
  EXPECT_EQ(valori(), (QList<double>{0, 0, 0}));
  EXPECT_EQ(form->TableIMMOBILI.currentKey(), corrente);
  EXPECT_EQ(griglia->model()->index(griglia->currentIndex().row(), colonna(QStringLiteral("Valore (Euro)"))).data().toString(),
            QString());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPerizia);

}  // namespace
}  // namespace prova
