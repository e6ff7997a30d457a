#pragma once
// The valuation page's window tests: a new "Perizia di stima immobile" made from the
// register of the demonstration archive, its properties appended and typed on the
// page's grid, the consultation site's stand-in for the zones of the municipality.
#include "PercorsoPratica.h"
#include "SitoOMI.h"

#include "platform/settings/ImpostazioniInstallazione.h"
#include "practices/economia/PaginaPerizia.h"
#include "practices/form/PraticaForm.h"
#include "shared/griglie/VistaGriglia.h"
#include "shared/servizi/ServiziAree.h"
#include "shared/servizi/ServiziCatasto.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>

namespace prova {

class PercorsoPerizia : public PercorsoPratica {
 protected:
  void primaDellAvvio() override {
    for (const char* s : {"2018.02", "2019.01", "2019.02", "OMI"})
      QDir().mkpath(inst.percorso(QStringLiteral("sistema/PERIZIE/")) + QLatin1String(s));
  }
  void TearDown() override {
    PercorsoPratica::TearDown();
    shared::ServiziAree::pratiche().webBrowserRovivOMI = {};
    shared::ServiziAree::pratiche().stimaTipologiaOMIMancante = {};
    practices::TlsConsultazioneOMI() = {};
    settings::scrivi(settings::Chiave::SitoConsultazioneOMI,
                     settings::definizione(settings::Chiave::SitoConsultazioneOMI).predefinito);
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
  // The entries the grid's list of that column offers on a row.
  QStringList scelte(int riga, const char* campo) {
    auto* g = static_cast<shared::VistaGriglia*>(griglia);
    shared::ModelloTabella* m = g->modello();
    const shared::ColonnaGriglia& c = m->colonne().at(m->colonnaDi(QLatin1String(campo)));
    QStringList l;
    for (const shared::SceltaCella& x : c.scelte(shared::RigaGriglia(*m->tabella(), riga))) l << x.testo;
    return l;
  }
  QComboBox* zone() {
    QWidget* w = u.campo(QStringLiteral("Zona:"));
    return qobject_cast<QComboBox*>(w);
  }
  // The municipality typed on the page, then "Carica Zone" clicked; a box it shows answered "OK".
  void caricaZone(const QString& comune, const QString& messaggio = {}) {
    ASSERT_TRUE(u.compila(QStringLiteral("Comune"), comune));
    if (!messaggio.isEmpty()) u.rispondi(QStringLiteral("OK"), messaggio);
    ASSERT_TRUE(u.clicca(QStringLiteral("Carica Zone")));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  }
  // The zone box entered and left by the keyboard, with nothing changed.
  void attraversaZone() {
    ASSERT_TRUE(u.clicca(zone()));
    ASSERT_TRUE(u.premi(Qt::Key_Tab));
  }
  // The consultation site's stand-in, a new valuation practice on the first semester
  // of 2019 with properties of these categories (an A/2, a C/6 and an A/10 unless
  // said), its zones not loaded yet.
  void pesaroNelPrimoSemestre2019(const QStringList& categorie = {QStringLiteral("A/2"), QStringLiteral("C/6"),
                                                                   QStringLiteral("A/10")}) {
    ASSERT_TRUE(sito.avvia()) << sito.errori().toStdString();
    ASSERT_TRUE(settings::scrivi(settings::Chiave::SitoConsultazioneOMI, sito.indirizzo()));
    practices::TlsConsultazioneOMI() = SitoOMI::tls();
    // The cadastral tools' browser (where a person reads the site's page) as a stand-in.
    shared::ServiziAree::pratiche().webBrowserRovivOMI = [this](QString& testo, const QString& l) {
      link << l;
      testo = QString::fromLatin1(paginaOMI("quotazioni-residenziale.html"));
      return 1;
    };
    apri();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(u.scegli(semestri(), QStringLiteral("1° semestre 2019")));
    for (const QString& categoria : categorie) {
      appendi(categoria);
      ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_NE(zone(), nullptr);
    EXPECT_EQ(zone()->count(), 0);
  }
  // The zone "B1 - Centrale/CENTRO STORICO" picked in the zone box, and the box left.
  void zonaCentrale() {
    ASSERT_TRUE(u.scegli(zone(), QStringLiteral("B1 - Centrale/CENTRO STORICO")));
    ASSERT_TRUE(u.premi(Qt::Key_Tab));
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

  SitoOMI sito;
  QStringList link;
  qint64 id = 0;
  practices::TPraticaForm* form = nullptr;
  QAbstractItemView* griglia = nullptr;
};

}  // namespace prova
