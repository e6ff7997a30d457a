// The building-permit forms printed from a practice's "Iter della pratica" as a studio
// prints them, signed in on the demonstration archive, the templates synthetic ones with
// fields whose titles are known. A request for a building permit is made in the windows:
// "Registro pratiche", "Appendi", the shipped type chosen in the wizard, the client and a
// second applicant appended among its parties, the property's town typed; in Tuscany the
// request and its annex join into one file, in Friuli-Venezia Giulia each part is a file
// of its own. On practice 0003/2018 (Avezzano, Abruzzo) the CIL and the alternative SCIA
// from document rows appended through the Iter's pop-up, the technical report and the
// works' end from their own rows.
#include "practices_elenchi/DallaPratica.h"

#include "permits/TitoliModelli.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/TestoPdf.h"
#include "support/ModelliProva.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QToolBar>
#include <QTreeView>
#include <iostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");

class PercorsoPermessi : public prova::DallaPratica {
 protected:
  QString leggiCampo(const char* campo, const QString& tabella, const QString& chiave, const QVariant& valore) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(campo) + QStringLiteral(" FROM ") + tabella + QStringLiteral(" WHERE ") +
                     chiave + QStringLiteral(" = ?"),
                 {valore});
  }
  qint64 idPratica(const QString& numero) {
    return leggi(QStringLiteral("SELECT IDUNICO FROM PRATICHE WHERE ARCHIVIOPRATICA = ?"), {numero}).toLongLong();
  }
  // "Anagrafica clienti", "Appendi" on the toolbar after its question, the surname, the
  // name and the town of residence typed on the new subject's card.
  void nuovoSoggetto(const QString& cognome, const QString& nome, const QString& residenza) {
    shell::MainForm& f = programma->main();
    ASSERT_TRUE(u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
    QAbstractItemView* g = u.griglia(kCognome);
    ASSERT_TRUE(g && testsupport::attendiFinche([&] { return g->model() && g->model()->rowCount() > 3; }));
    u.rispondi(QStringLiteral("Sì"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_TRUE(u.compila(QStringLiteral("Cognome:"), cognome));
    ASSERT_TRUE(u.compila(QStringLiteral("Nome:"), nome));
    ASSERT_TRUE(u.compila(QStringLiteral("Residenza:"), residenza));
    ASSERT_TRUE(u.premi(Qt::Key_Tab));
    ASSERT_TRUE(testsupport::attendiFinche([&] {
      return leggi(QStringLiteral("SELECT COUNT(*) FROM SOGGETTI WHERE COGNOME_RAGSOC = ? AND NOME = ? AND LDIRES = ?"),
                   {cognome, nome, residenza}) == QStringLiteral("1");
    })) << messaggi();
  }
  // The open practice's "Dati generali": "Appendi" on its parties' grid, the subject of
  // that surname and name chosen in the subjects' list by the quick search; "Firmatario" ticked
  // or cleared as asked.
  void parte(const QString& cognome, const QString& nome, bool firmatario) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Dati generali")));
    QAbstractItemView* parti = u.griglia(QStringLiteral("Grado di parentela"));
    ASSERT_NE(parti, nullptr);
    ASSERT_TRUE(u.clicca(parti->viewport()));
    const int prima = parti->model()->rowCount();
    u.quandoAppare(
        [&] {
          u.compila(QStringLiteral("Ricerca veloce (su cognome o ragione sociale):"), cognome, false);
          QAbstractItemView* g = u.griglia(kCognome);
          // The quick search goes to the first subject of that surname; the one of that
          // name, a row or two below it, clicked.
          QAbstractItemModel* m = g ? g->model() : nullptr;
          for (int r = g ? g->currentIndex().row() : 0; m && r >= 0 && r < m->rowCount(); ++r) {
            const QModelIndex c = u.cella(g, kCognome, {}).siblingAtRow(r), n = u.cella(g, QStringLiteral("Nome"), {}).siblingAtRow(r);
            if (c.data().toString() != cognome) break;
            if (n.data().toString() == nome) {
              u.cliccaCella(g, n);
              break;
            }
          }
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Selezione soggett"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Appendi"), programma->main().ToolBarMAIN));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return parti->model()->rowCount() == prima + 1; })) << messaggi();
    auto* casella = qobject_cast<QCheckBox*>(u.pulsante(QStringLiteral("Firmatario")));
    ASSERT_NE(casella, nullptr);
    if (casella->isChecked() != firmatario) {
      ASSERT_TRUE(u.clicca(casella));
    }
  }
  // A request for a building permit made in the windows: "Registro pratiche", "Appendi",
  // the shipped type in the wizard, named "Ampliamento" under the number it offers;
  // Sartori Barbara signs, Verdi Anna (made first) applies with her; the property's town
  // and province typed on "Immobili". Its key.
  qint64 praticaPdc(const QString& comune, const QString& provincia) {
    nuovoSoggetto(QStringLiteral("Verdi"), QStringLiteral("Anna"), QStringLiteral("Celano"));
    if (HasFatalFailure()) return 0;
    shell::MainForm& f = programma->main();
    if (!u.clicca(QStringLiteral("Registro pratiche"), u.senzaTesto(QStringLiteral("NavBarMAIN")))) return 0;
    QAbstractItemView* g = u.griglia(QStringLiteral("Codice archivio"));
    if (!g || !testsupport::attendiFinche([&] { return g->model() && g->model()->rowCount() > 0; })) return 0;
    QString numero;
    u.quandoAppare(
        [&] {
          u.clicca(QStringLiteral("Richiesta di permesso di costruire (MODELLI UNICI EDILIZIA)"));
          u.clicca(QStringLiteral("Avanti >"));
          u.compila(QStringLiteral("Nome della nuova pratica:"), QStringLiteral("Ampliamento"), false);
          if (auto* n = qobject_cast<QLineEdit*>(u.campo(QStringLiteral("N° archivio:")))) numero = n->text();
          u.clicca(QStringLiteral("Fine"));
        },
        QStringLiteral("Creazione nuova pratica"));
    if (!u.clicca(QStringLiteral("Appendi"), f.ToolBarMAIN) || !u.attendiRisposte() || numero.isEmpty()) return 0;
    const qint64 id = idPratica(numero);
    if (id <= 0 || !testsupport::attendiFinche([&] {
          auto* e = f.foglioOspitato() ? f.foglioOspitato()->findChild<QWidget*>(QStringLiteral("PanelEDITORPRATICA")) : nullptr;
          return e && e->isVisible();
        }))
      return 0;
    parte(QStringLiteral("Sartori"), QStringLiteral("Barbara"), true);
    parte(QStringLiteral("Verdi"), QStringLiteral("Anna"), false);
    if (HasFatalFailure()) return 0;
    if (!u.clicca(QStringLiteral("Immobili")) || !u.compila(QStringLiteral("Comune"), comune) ||
        !u.compila(QStringLiteral("Provincia"), provincia) || !u.premi(Qt::Key_Tab))
      return 0;
    testsupport::attendiFinche([&] { return leggiCampo("PROVINCIAIMMOBILE", QStringLiteral("PRATICHE"), QStringLiteral("IDUNICO"), id) == provincia; });
    return id;
  }
  // On the open practice's general page, as the studio does: the designer made with his
  // role's "Nuovo soggetto", the practice's object typed.
  void progettistaEOggetto(qint64 id) {
    ASSERT_TRUE(u.clicca(QStringLiteral("Dati generali")));
    QWidget* progettista = u.campo(QStringLiteral("Progettista architettonico"));
    ASSERT_NE(progettista, nullptr);
    u.quandoAppare(
        [&] {
          u.compila(QStringLiteral("Cognome:"), QStringLiteral("Rossi"));
          u.compila(QStringLiteral("Nome:"), QStringLiteral("Anna"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Nuovo soggetto"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Nuovo soggetto"), progettista));
    ASSERT_TRUE(u.attendiRisposte()) << messaggi();
    ASSERT_TRUE(u.compila(QStringLiteral("Oggetto della pratica"), QStringLiteral("Ampliamento del piano terra")));
    EXPECT_EQ(leggiCampo("DESCRIZIONEESTESA", QStringLiteral("PRATICHE"), QStringLiteral("IDUNICO"), id),
              QStringLiteral("Ampliamento del piano terra"));
    const QString rossi = leggiCampo("PROGETTISTAARCHITETTONICO", QStringLiteral("PRATICHE"), QStringLiteral("IDUNICO"), id);
    EXPECT_EQ(leggiCampo("COGNOME_RAGSOC", QStringLiteral("SOGGETTI"), QStringLiteral("CODICE"), rossi.toLongLong()),
              QStringLiteral("Rossi"));
  }
  // The practice's "Iter della pratica" and its tree.
  QTreeView* iter() {
    if (!u.clicca(QStringLiteral("Iter della pratica"))) return nullptr;
    auto* albero = programma->main().foglioOspitato()->findChild<QTreeView*>(QStringLiteral("TreeListITER"));
    return albero && testsupport::attendiFinche([&] { return albero->isVisible() && albero->model(); }) ? albero : nullptr;
  }
  static QModelIndex riga(QTreeView* albero, const QString& testo) {
    const QModelIndexList r = albero->model()->match(albero->model()->index(0, 0), Qt::DisplayRole, testo, 1,
                                                     Qt::MatchExactly | Qt::MatchRecursive);
    return r.value(0);
  }
  // The document row of that description clicked in the Iter (none: the row in focus,
  // its editor left as typed), then "Stampa" on the toolbar; true once a file opened.
  // Every box the print shows is answered OK and kept in `detti`, but for the synthetic
  // templates' fields without a title, said once at most.
  void stampa(const QString& descrizione, QStringList* detti) {
    if (!descrizione.isEmpty()) {
      QTreeView* albero = iter();
      ASSERT_NE(albero, nullptr);
      const QModelIndex r = riga(albero, descrizione);
      ASSERT_TRUE(r.isValid()) << descrizione.toStdString();
      ASSERT_TRUE(u.cliccaCella(albero, r));
    }
    aperti.clear();
    const qsizetype prima = u.messaggi().size();
    for (int i = 0; i < 3; ++i) u.rispondi(QStringLiteral("OK"));
    ASSERT_TRUE(u.clicca(QStringLiteral("Stampa"), programma->main().ToolBarMAIN)) << messaggi();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return !aperti.isEmpty(); }, 10000)) << messaggi();
    u.lasciaAttese();
    const QRegularExpression senzaTitolo(QStringLiteral("Campi del modello non compilati per mancanza del titolo: \\d+\\.$"));
    int titoli = 0;
    detti->clear();
    for (const QString& m : u.messaggi().mid(prima)) {
      const QString testo = m.section(QStringLiteral(": "), 1);
      if (senzaTitolo.match(testo).hasMatch())
        ++titoli;
      else
        *detti << testo;
    }
    EXPECT_LE(titoli, 1) << messaggi();
  }
  // On the Iter's row of that description: the pop-up's "Modelli e documenti" > "Appendi",
  // then the model's name typed into the new row's "Modello" box.
  void appendiDocumento(const QString& descrizione, const QString& nomeModello) {
    QTreeView* albero = iter();
    ASSERT_NE(albero, nullptr);
    const QModelIndex r = riga(albero, descrizione);
    ASSERT_TRUE(r.isValid());
    ASSERT_TRUE(u.cliccaCella(albero, r));
    ASSERT_TRUE(u.menuContestuale(albero, r, {QStringLiteral("Modelli e documenti"), QStringLiteral("Appendi")})) << messaggi();
    ASSERT_TRUE(testsupport::attendiFinche([&] { return riga(albero, QStringLiteral("Nuovo documento")).isValid(); }));
    ASSERT_TRUE(u.cliccaCella(albero, riga(albero, QStringLiteral("Nuovo documento"))));
    ASSERT_TRUE(u.compila(QStringLiteral("Modello"), nomeModello, false));
  }
  // The annex page of a filing: page 1 as a picture beside the test program.
  static void pagina1(const QString& file, const QString& nome) {
    pdf::TestoPdf t;
    ASSERT_TRUE(t.apri(file));
    const QString png = QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome + QStringLiteral(".png");
    EXPECT_TRUE(t.immaginePagina(1, 72).save(png));
    std::cout << "pagina: " << png.toStdString() << std::endl;
  }
  // Every field a family's template has in the blocks whose title is known, the given ones first.
  static QList<testsupport::CampoProva> campiFamiglia(std::initializer_list<const char*> primi,
                                                      std::initializer_list<const char*> blocchi, int famiglia = permits::ABR) {
    QStringList titoli;
    for (const char* t : primi) titoli << QLatin1String(t);
    for (const char* b : blocchi)
      for (const QString& r : permits::RigheBlocco(QLatin1String(b)))
        if (const QString t = permits::TitoliRiga(QLatin1String(b), r)[std::size_t(famiglia)]; permits::TitoloNoto(t)) titoli << t;
    titoli.removeDuplicates();
    QList<testsupport::CampoProva> campi;
    for (const QString& t : titoli) campi.push_back({t, t.startsWith(QLatin1String("CHECK_")), QStringLiteral("Yes")});
    return campi;
  }
  // Synthetic templates of a kind's folder for a region, under the installation's system folder.
  void modelli(const char* tipo, const char* regione,
               std::initializer_list<std::pair<const char*, QList<testsupport::CampoProva>>> file) {
    const QString cartella = inst.percorso(QStringLiteral("sistema/MODELLIPDF/MUE/") + QLatin1String(tipo) + QLatin1Char('/') +
                                           QLatin1String(regione));
    ASSERT_TRUE(QDir().mkpath(cartella));
    for (const auto& [nome, campi] : file)
      ASSERT_TRUE(testsupport::scriviModelloProva(QDir(cartella).filePath(QLatin1String(nome)), campi)) << nome;
  }
  // Nothing the print said is a missing form or a failure (the synthetic templates lack
  // fields the forms fill, and the annex may leave someone out: both are said).
  static bool nessunoMancante(const QStringList& detti) {
    for (const QString& m : detti)
      if (m.contains(QStringLiteral("non ancora disponibile")) || m.startsWith(QStringLiteral("Impossibile"))) return false;
    return true;
  }
  // The signatory of the practice and one of its fields.
  QString firmatario(qint64 id, const char* campo) {
    const QString s = leggi(QStringLiteral("SELECT IDSOGGETTO FROM PARTI WHERE IDPRATICA = ? AND FIRMATARIO = ?"), {id, true});
    return leggiCampo(campo, QStringLiteral("SOGGETTI"), QStringLiteral("CODICE"), s.toLongLong());
  }
};

// The request in Tuscany, with the second applicant on the annex page, joined into one
// file whose renamed fields follow the templates' order, part after part; the technical
// report from its own row names the designer even though the annex placed him.
TEST_P(PercorsoPermessi, PermessoDiCostruireDalleRigheDellIter) {
  ASSERT_NO_FATAL_FAILURE(modelli("PDC", "TOS",
                                  {{"Modello.pdf",
                                    {{QStringLiteral("TESTO_2")},
                                     {QStringLiteral("TESTO_14")},
                                     {QStringLiteral("TESTO_18")},
                                     {QStringLiteral("CHECK_130"), true, QStringLiteral("Yes")},
                                     {QStringLiteral("CHECK_131"), true, QStringLiteral("Yes")}}},
                                   {"Soggetti.pdf", {{QStringLiteral("TESTO_1")}, {QStringLiteral("TESTO_2")}, {QStringLiteral("TESTO_15")}}},
                                   {"Asseverazione.pdf", {{QStringLiteral("TESTO_1")}, {QStringLiteral("TESTO_412")}}}}));
  const qint64 id = praticaPdc(QStringLiteral("Firenze"), QStringLiteral("FI"));
  ASSERT_GT(id, 0) << messaggi();
  ASSERT_NO_FATAL_FAILURE(progettistaEOggetto(id));
  QStringList detti;
  ASSERT_NO_FATAL_FAILURE(stampa(QStringLiteral("Compilazione del modulo unificato"), &detti));
  EXPECT_TRUE(nessunoMancante(detti)) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti[0]).fileName(), QStringLiteral("Richiesta di permesso di costruire.PDF"));
  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(d.numeroPagine(), 2);
  ASSERT_EQ(d.numeroCampi(), 8);
  const auto campo = [&d](const char* t) { return d.valoreCampo(d.trovaCampo(QLatin1String(t))); };
  const QString nascita = firmatario(id, "DDINAS");
  EXPECT_EQ(campo("TESTO_0000001"), QStringLiteral("FIRENZE"));
  EXPECT_EQ(campo("TESTO_0000002"), firmatario(id, "CODFIS").toUpper());
  EXPECT_EQ(campo("TESTO_0000003"),
            nascita.isEmpty() ? QString() : QDate::fromString(nascita.left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_EQ(campo("CHECK_0000004"), QStringLiteral("Off"));  // no parcel: the land register
  EXPECT_EQ(campo("CHECK_0000005"), QStringLiteral("Yes"));
  EXPECT_EQ(campo("TESTO_0000006"), QStringLiteral("FIRENZE"));  // the annex page
  EXPECT_EQ(campo("TESTO_0000007"), QStringLiteral("VERDI ANNA"));
  EXPECT_EQ(campo("TESTO_0000008"), QString());
  u.fotografa(QStringLiteral("modulistica-pdc"));
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-pdc-pagina1-") + motore()));

  ASSERT_NO_FATAL_FAILURE(stampa(QStringLiteral("Compilazione della relazione tecnica di asseverazione"), &detti));
  EXPECT_TRUE(nessunoMancante(detti)) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti[0]).fileName(), QStringLiteral("Relazione tecnica di asseverazione.PDF"));
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(campo("TESTO_0000001"), QStringLiteral("ROSSI ANNA"));
  EXPECT_EQ(campo("TESTO_0000002"), QStringLiteral("FIRENZE"));
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-asseverazione-pagina1-") + motore()));
}

// Friuli-Venezia Giulia: the model and the annex page each a document of its own.
TEST_P(PercorsoPermessi, PermessoDiCostruireInFriuliUnFilePerParte) {
  ASSERT_NO_FATAL_FAILURE(modelli("PDC", "FVG",
                                  {{"Modello.pdf", {{QStringLiteral("Campo di testo 1_35")}, {QStringLiteral("Campo di testo 1")}}},
                                   {"Soggetti.pdf", {{QStringLiteral("Campo di testo 1")}}}}));
  const qint64 id = praticaPdc(QStringLiteral("Udine"), QStringLiteral("UD"));
  ASSERT_GT(id, 0) << messaggi();
  ASSERT_NO_FATAL_FAILURE(progettistaEOggetto(id));
  QStringList detti;
  ASSERT_NO_FATAL_FAILURE(stampa(QStringLiteral("Compilazione del modulo unificato"), &detti));
  EXPECT_TRUE(nessunoMancante(detti)) << messaggi();
  QStringList nomi;
  for (const QString& a : aperti) nomi << QFileInfo(a).fileName();
  EXPECT_EQ(nomi, (QStringList{"Richiesta di permesso di costruire.PDF", "Richiesta di permesso di costruire (Soggetti 1).PDF"}));
  ASSERT_EQ(aperti.size(), 2);
  pdf::DocumentoPdf d;
  const auto campo = [&d](const char* t) { return d.valoreCampo(d.trovaCampo(QLatin1String(t))); };
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(campo("Campo di testo 1_35"), QStringLiteral("UDINE"));
  EXPECT_EQ(campo("Campo di testo 1"), QStringLiteral("SARTORI"));
  ASSERT_TRUE(d.carica(aperti[1]));
  EXPECT_EQ(campo("Campo di testo 1"), QStringLiteral("VERDI"));
  u.fotografa(QStringLiteral("modulistica-pdc-friuli"));
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-pdc-friuli-pagina1-") + motore()));
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[1], QStringLiteral("modulistica-pdc-friuli-soggetti-") + motore()));
}

// The CIL of practice 0003/2018 from a document row appended on the SCIA's task through
// the Iter's pop-up, the model's name typed into the new row's "Modello" box: the model
// and its subjects annex joined into one file, read back against the stored rows. The
// second owner, Verdi Anna of Celano, is appended among the practice's parties first.
TEST_P(PercorsoPermessi, CilDaUnaRigaAppesaNellIter) {
  const QList<testsupport::CampoProva> campiModello =
      campiFamiglia({"TESTO_1", "TESTO_9", "TESTO_11", "TESTO_49", "CHECK_47", "CHECK_48"},
                    {"cil_modello", "cil_titolare_persona", "cil_titolare_ditta"});
  const QList<testsupport::CampoProva> campiAllegato =
      campiFamiglia({"TESTO_4", "TESTO_197"}, {"allegato_pagina", "allegato_richiedente", "allegato_professionisti", "allegato_impresa"});
  ASSERT_NO_FATAL_FAILURE(modelli("CIL", "ABR", {{"Modello.pdf", campiModello}, {"Soggetti.pdf", campiAllegato}}));
  ASSERT_NO_FATAL_FAILURE(nuovoSoggetto(QStringLiteral("Verdi"), QStringLiteral("Anna"), QStringLiteral("Celano")));
  ASSERT_TRUE(apriPratica(QStringLiteral("0003/2018"))) << messaggi();
  const qint64 id = idPratica(QStringLiteral("0003/2018"));
  ASSERT_NO_FATAL_FAILURE(parte(QStringLiteral("Verdi"), QStringLiteral("Anna"), false));
  ASSERT_NO_FATAL_FAILURE(appendiDocumento(QStringLiteral("Compilazione della segnalazione certificata di inizio attività"),
                                           QStringLiteral("Modello_CIL.PDF")));
  // "Stampa" at once: what was typed into the row is kept.
  QStringList detti;
  ASSERT_NO_FATAL_FAILURE(stampa(QString(), &detti));
  EXPECT_EQ(detti, QStringList()) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti[0]).fileName(), QStringLiteral("Comunicazione di inizio lavori.PDF"));
  EXPECT_EQ(leggi(QStringLiteral("SELECT MODELLODSP FROM ITER WHERE IDPRATICA = ? AND DESCRIZIONE = 'Nuovo documento'"), {id}),
            QStringLiteral("Modello_CIL.PDF"));
  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(d.numeroPagine(), 2);
  ASSERT_EQ(d.numeroCampi(), campiModello.size() + campiAllegato.size());
  const auto campo = [&d](const char* t) { return d.valoreCampo(d.trovaCampo(QLatin1String(t))); };
  const auto allegato = [&](int n) {
    return d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_%1").arg(campiModello.size() + n, 7, 10, QLatin1Char('0'))));
  };
  const auto immobile = [&](const char* f) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(f) + QStringLiteral(" FROM IMMOBILI WHERE IDPRATICA = ? ORDER BY ORDINE, IDUNICO"),
                 {id});
  };
  EXPECT_EQ(campo("TESTO_0000001"), leggiCampo("COMUNEIMMOBILE", QStringLiteral("PRATICHE"), QStringLiteral("IDUNICO"), id).toUpper());
  EXPECT_EQ(campo("TESTO_0000002"), firmatario(id, "COGNOME_RAGSOC").toUpper());
  EXPECT_EQ(campo("TESTO_0000003"), firmatario(id, "CODFIS").toUpper());
  EXPECT_EQ(campo("TESTO_0000004"), immobile("FOGLIO").toUpper());
  const bool fabbricati = immobile("CATASTO") == QStringLiteral("CF");
  EXPECT_EQ(campo("CHECK_0000005"), fabbricati ? QStringLiteral("Yes") : QStringLiteral("Off"));
  EXPECT_EQ(campo("CHECK_0000006"), fabbricati ? QStringLiteral("Off") : QStringLiteral("Yes"));
  // The annex page: the second owner, the signatory's town and today's date.
  EXPECT_EQ(allegato(1), QStringLiteral("VERDI ANNA"));
  EXPECT_EQ(allegato(2), firmatario(id, "LDIRES").toUpper() + QStringLiteral(", li 30 novembre 2018"));
  u.fotografa(QStringLiteral("modulistica-cil"));
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-cil-pagina1-") + motore()));
}

// Practice 0003/2018: the SCIA's technical report and the end-of-works communication
// from their own document rows. The practice has no designer: the report carries the
// office and the description; the end of works is joined with its annex page, and
// Abruzzo's annex has no field of known title for an applicant: both owners are named.
TEST_P(PercorsoPermessi, RelazioneEFineLavoriDalleRigheDellIter) {
  const QList<testsupport::CampoProva> relazione = campiFamiglia({"TESTO_177", "TESTO_10"}, {"asseverazione_generica"});
  ASSERT_NO_FATAL_FAILURE(modelli("SCIA", "ABR", {{"Asseverazione.pdf", relazione}}));
  const QList<testsupport::CampoProva> fine = campiFamiglia({"TESTO_2"}, {"fine_lavori"});
  ASSERT_NO_FATAL_FAILURE(modelli("FL", "ABR", {{"Modello.pdf", fine}, {"Soggetti.pdf", {{QStringLiteral("TESTO_1")}}}}));
  ASSERT_NO_FATAL_FAILURE(nuovoSoggetto(QStringLiteral("Verdi"), QStringLiteral("Anna"), QStringLiteral("Celano")));
  ASSERT_TRUE(apriPratica(QStringLiteral("0003/2018"))) << messaggi();
  const qint64 id = idPratica(QStringLiteral("0003/2018"));
  ASSERT_NO_FATAL_FAILURE(parte(QStringLiteral("Verdi"), QStringLiteral("Anna"), false));
  const QString comune = leggiCampo("COMUNEIMMOBILE", QStringLiteral("PRATICHE"), QStringLiteral("IDUNICO"), id);
  pdf::DocumentoPdf d;
  const auto campo = [&d](const char* t) { return d.valoreCampo(d.trovaCampo(QLatin1String(t))); };

  QStringList detti;
  ASSERT_NO_FATAL_FAILURE(stampa(QStringLiteral("Compilazione della relazione tecnica di asseverazione"), &detti));
  // The report places no subject: the closing message names the owners, and nothing else is said.
  EXPECT_EQ(detti.filter(QStringLiteral("Soggetti non riportati")), detti) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  // The practice's documents folder, as the print made it.
  const QString documenti = leggiCampo("PATHDOCUMENTI", QStringLiteral("PRATICHE"), QStringLiteral("IDUNICO"), id);
  ASSERT_FALSE(documenti.isEmpty());
  EXPECT_EQ(QFileInfo(aperti[0]).absoluteFilePath(),
            QFileInfo(QDir(documenti).filePath(QStringLiteral("Relazione tecnica di asseverazione.PDF"))).absoluteFilePath());
  ASSERT_TRUE(d.carica(aperti[0]));
  ASSERT_EQ(d.numeroCampi(), relazione.size());
  EXPECT_EQ(campo("TESTO_0000001"), comune.toUpper());
  EXPECT_EQ(campo("TESTO_0000002"), leggiCampo("DESCRIZIONEESTESA", QStringLiteral("PRATICHE"), QStringLiteral("IDUNICO"), id));
  u.fotografa(QStringLiteral("modulistica-relazione"));
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-relazione-pagina1-") + motore()));

  ASSERT_NO_FATAL_FAILURE(stampa(QStringLiteral("Comunicazione fine lavori"), &detti));
  EXPECT_EQ(detti, QStringList{QStringLiteral("Soggetti non riportati nei modelli: Sartori Barbara, Verdi Anna.")}) << messaggi();
  ASSERT_EQ(aperti.size(), 1);
  EXPECT_EQ(QFileInfo(aperti[0]).absoluteFilePath(),
            QFileInfo(QDir(documenti).filePath(QStringLiteral("Comunicazione fine lavori.PDF"))).absoluteFilePath());
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(d.numeroPagine(), 2);  // the model and one annex page
  EXPECT_EQ(campo("TESTO_0000001"), comune.toUpper());
  EXPECT_EQ(d.informazione(pdf::Informazione::Titolo), QStringLiteral("Comunicazione fine lavori"));
  u.fotografa(QStringLiteral("modulistica-fine-lavori"));
  ASSERT_NO_FATAL_FAILURE(pagina1(aperti[0], QStringLiteral("modulistica-fine-lavori-pagina1-") + motore()));
}

// The shipped SCIA-alternative type names its model row "Modello_SCIA_PDC.PDF": such a row
// prints the SCIA alternative, which Abruzzo fills as its SCIA.
TEST_P(PercorsoPermessi, SciaAlternativaDaUnaRigaDelTipoDiFabbrica) {
  ASSERT_NO_FATAL_FAILURE(modelli("SCIANOPDC", "ABR",
                                  {{"Modello.pdf", {{QStringLiteral("TESTO_1")}, {QStringLiteral("TESTO_13")}}},
                                   {"Soggetti.pdf", {{QStringLiteral("TESTO_4")}}}}));
  ASSERT_TRUE(apriPratica(QStringLiteral("0003/2018"))) << messaggi();
  const qint64 id = idPratica(QStringLiteral("0003/2018"));
  ASSERT_NO_FATAL_FAILURE(appendiDocumento(QStringLiteral("Compilazione della segnalazione certificata di inizio attività"),
                                           QStringLiteral("Modello_SCIA_PDC.PDF")));
  QStringList detti;
  ASSERT_NO_FATAL_FAILURE(stampa(QString(), &detti));
  ASSERT_EQ(aperti.size(), 1) << messaggi();
  EXPECT_EQ(QFileInfo(aperti[0]).fileName(), QStringLiteral("Segnalazione certificata di inizio attività alternativa al PDC.PDF"));
  pdf::DocumentoPdf d;
  ASSERT_TRUE(d.carica(aperti[0]));
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_0000001"))),
            leggiCampo("COMUNEIMMOBILE", QStringLiteral("PRATICHE"), QStringLiteral("IDUNICO"), id).toUpper());
  EXPECT_EQ(d.valoreCampo(d.trovaCampo(QStringLiteral("TESTO_0000002"))), firmatario(id, "CODFIS").toUpper());
}

QUORLEN_SU_OGNI_MOTORE(PercorsoPermessi);

}  // namespace
