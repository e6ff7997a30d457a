// The subjects list's record commands from the toolbar, as a studio meets them:
// signed in on the demonstration archive (183 subjects, all of them listed), a new
// subject from the defaults of the list of all subjects with the counter's next code,
// the question's default answer, a subject duplicated but never a user, no question
// at all for who may only look, and the deletions refused; a subject deleted with
// everything made for it in the card, its practices' links and its fee notes deleted
// from the card's tabs, its roles and identity documents appended and deleted, a
// document refused to who is neither client nor supplier, the to-do order.
#include "subjects_prints/PercorsoSoggetti.h"
#include "digitazione/RegistroIVADefinitivo.h"

#include "shared/griglie/VistaGriglia.h"
#include "shell/MainForm.h"
#include "subjects/documents/CartellaFile.h"
#include "subjects/documents/DettaglioDocIdentita.h"
#include "subjects/scheda/SchedaSoggetto.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kCognome = QStringLiteral("Cognome (o ragione sociale)");
const QString kNuovo =
    QStringLiteral("Richiesta operazione di inserimento di un nuovo record nell'archivio dei soggetti. Proseguire?");

class PercorsoAzioniRecord : public prova::PercorsoSoggetti {
 protected:
  bool comando(const char* didascalia) {
    return u.clicca(QString::fromUtf8(didascalia), programma->main().ToolBarMAIN) && u.attendiRisposte();
  }
  bool scegli(const QString& cognome) {
    QAbstractItemView* g = u.griglia(kCognome);
    return g && u.cliccaCella(g, u.cella(g, kCognome, cognome));
  }
  // The row of that surname and name (a hidden column of the list) clicked.
  bool scegli(const QString& cognome, const QString& nome) {
    QAbstractItemView* g = u.griglia(kCognome);
    if (!g) return false;
    QAbstractItemModel* m = g->model();
    int cc = -1, cn = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
      if (m->headerData(c, Qt::Horizontal).toString() == kCognome) cc = c;
      if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Nome")) cn = c;
    }
    for (int r = 0; cc >= 0 && cn >= 0 && r < m->rowCount(); ++r)
      if (m->index(r, cc).data().toString() == cognome && m->index(r, cn).data().toString() == nome)
        return u.cliccaCella(g, m->index(r, cc));
    ADD_FAILURE() << "nessun soggetto " << cognome.toStdString() << ' ' << nome.toStdString();
    return false;
  }
  // A field of the subject of the highest code.
  QString ultimo(const char* campo) {
    return leggi(QStringLiteral("SELECT ") + QLatin1String(campo) +
                 QStringLiteral(" FROM SOGGETTI WHERE CODICE = (SELECT MAX(CODICE) FROM SOGGETTI)"));
  }
  qint64 contatore() { return leggi(QStringLiteral("SELECT SOGGETTI FROM PROGRESSIVI")).toLongLong(); }
  subjects::SchedaSoggetto* scheda() { return programma->main().findChild<subjects::SchedaSoggetto*>(); }
  // A tab of the card under the list.
  bool tab(const char* titolo) { return u.clicca(QString::fromUtf8(titolo), scheda()->PageControlANAGRAFICA); }
  // "Appendi" on the card's "Ruoli" after its question, the role typed in the new row.
  bool ruolo(const QString& testo) {
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo ruolo per il soggetto selezionato?"));
    if (!tab("Ruoli") || !comando("Appendi")) return false;
    QAbstractItemView* g = scheda()->GridRUOLI;
    return u.scriviCella(g, g->model()->index(g->model()->rowCount() - 1, 0), testo);
  }
  // "Appendi" of the pop-up of "Documenti di identità" after its question: the number
  // typed in the new document's dialog, a file dropped as a copy into its folder. The folder.
  QString documento(const QString& numero) {
    QString cartella;
    if (!tab("Documenti di identità")) return {};
    QAbstractItemView* g = u.griglia(QStringLiteral("Rilasciato da"));
    if (!g) return {};
    QTemporaryDir fuori;
    const QString scansione = fuori.filePath(QStringLiteral("scansione.pdf"));
    QFile(scansione).open(QIODevice::WriteOnly);
    u.rispondi(QStringLiteral("OK"), QStringLiteral("Inserire un nuovo documento di identità per il soggetto selezionato?"));
    u.quandoAppare(
        [&] {
          auto* f = qobject_cast<subjects::DettaglioDocIdentitaForm*>(u.finestra());
          if (!f) return;
          cartella = f->cDirProtocollo;
          u.compila(QStringLiteral("Numero:"), numero);
          u.lasciaFile(f->ShellListViewFILE, {scansione}, QPoint(-1, -1), Qt::ControlModifier);
          testsupport::attendiFinche([&] { return QFile::exists(QDir(cartella).filePath(QStringLiteral("scansione.pdf"))); });
          u.clicca(QStringLiteral("Chiudi"));
        },
        QStringLiteral("Dettaglio documento di identità"));
    if (!u.menuContestuale(g->viewport(), QPoint(60, g->viewport()->height() - 10), {QStringLiteral("Appendi")}) ||
        !u.attendiRisposte())
      return {};
    return cartella;
  }
  // The identity document's validity typed in "Altri dati", its deadline put through
  // the button beside it in the agenda or the to-do list of the event's dialog.
  bool scadenza(const QString& data, bool todo) {
    if (!tab("Altri dati") || !u.compila(QStringLiteral("Valido fino al:"), data)) return false;
    QToolButton* b = scheda()->ToolButtonAGENDADOC;
    if (!testsupport::attendiFinche([&] { return b->isVisible(); })) return false;
    u.quandoAppare(
        [this, todo] {
          if (todo) u.clicca(QStringLiteral("To-do-list"));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Inserimento evento"));
    return u.clicca(b) && u.attendiRisposte();
  }
};

// Two new subjects take the counter's next two codes; each is a client, a natural
// person, male, Italian at every address, its tax code computed. The question's
// default is No: Enter adds nothing.
TEST_P(PercorsoAzioniRecord, AppendiDaiDefaultEIlContatore) {
  const qint64 c = contatore();
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    u.rispondi(QStringLiteral("Sì"), kNuovo);
    ASSERT_TRUE(comando("Appendi")) << messaggi();
    EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 183 + i);
    EXPECT_EQ(ultimo("CODICEUTENTE"), QString::number(c + i));
    QStringList valori;
    for (const char* f : {"COGNOME_RAGSOC", "TIPOLOGIA", "CLIENTI", "FORNITORI", "PROFESSIONISTI", "IMPRESE", "UTENTI",
                          "ALTRISOGGETTI", "NATURA", "SESSO", "NAZIONEDIRES", "NAZIONESEDELEG", "NAZIONESEDEOPE"})
      valori << ultimo(f);
    EXPECT_EQ(valori, (QStringList{QStringLiteral("Nuovo soggetto"), QStringLiteral("10000000"), QStringLiteral("SI"),
                                   QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"),
                                   QStringLiteral("NO"), QStringLiteral("PERSONA FISICA"), QStringLiteral("MASCHILE"),
                                   QStringLiteral("ITALIA"), QStringLiteral("ITALIA"), QStringLiteral("ITALIA")}));
    const QString calcolo = ultimo("CALCCODICE");
    EXPECT_TRUE(calcolo == QLatin1String("1") || calcolo == QLatin1String("true")) << calcolo.toStdString();
  }
  EXPECT_EQ(contatore(), c + 2);

  QString domanda;
  u.quandoAppare([&] {
    domanda = u.testoMessaggio();
    u.premi(Qt::Key_Return);
  });
  ASSERT_TRUE(comando("Appendi")) << messaggi();
  EXPECT_TRUE(domanda.contains(kNuovo)) << domanda.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 185);
  EXPECT_EQ(contatore(), c + 2);
}

// Abate Monica duplicated after the question: the copy has her name and kind and the
// counter's next code. Bertoni Marco is a user: no question, no copy.
TEST_P(PercorsoAzioniRecord, DuplicaCopiaConNuovoCodiceMaNonGliUtenti) {
  const qint64 c = contatore();
  ASSERT_TRUE(scegli(QStringLiteral("Abate")));
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Richiesta duplicazione del soggetto selezionato.\r\nProseguire con l'operazione?"));
  ASSERT_TRUE(comando("Duplica")) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI WHERE COGNOME_RAGSOC = ? AND NOME = ?"), {QStringLiteral("Abate"), QStringLiteral("Monica")}),
            2);
  EXPECT_EQ(ultimo("COGNOME_RAGSOC") + QLatin1Char(' ') + ultimo("NOME"), QStringLiteral("Abate Monica"));
  EXPECT_EQ(ultimo("TIPOLOGIA"), QStringLiteral("10000000"));
  EXPECT_EQ(ultimo("CODICEUTENTE"), QString::number(c + 1));

  ASSERT_TRUE(scegli(QStringLiteral("Bertoni")));
  const auto detti = u.messaggi().size();
  ASSERT_TRUE(comando("Duplica")) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 184);
}

// Without the right to change the subjects list nothing is asked and nothing added.
TEST_P(PercorsoAzioniRecord, AppendiSenzaDirittoNonChiede) {
  ASSERT_TRUE(riaccediConPermessi(QStringLiteral("1777777777777777")));
  const auto detti = u.messaggi().size();
  u.falliscoSuRifiuto(false);
  const bool cliccato = comando("Appendi");  // the command may also be off for who may only look
  u.falliscoSuRifiuto(true);
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi() << (cliccato ? "" : " (Appendi disabled)");
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 184);  // the demonstration's 183 and the new user's own row
}

// Fabbri Elisabetta has the demonstration's fee note of 9 October 2018: refused, the
// documents to be deleted first. Bertoni Marco is the studio's administrator: no
// question, nothing deleted.
TEST_P(PercorsoAzioniRecord, EliminaRifiutaDocumentiEAmministratori) {
  ASSERT_TRUE(scegli(QStringLiteral("Fabbri")));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("Al soggetto selezionato sono stati associati uno o più documenti contabili. "
                                                  "E' necessario eliminare tutti i documenti prima di poter cancellare il soggetto."));
  ASSERT_TRUE(comando("Elimina")) << messaggi();
  ASSERT_TRUE(scegli(QStringLiteral("Bertoni")));
  const auto detti = u.messaggi().size();
  ASSERT_TRUE(comando("Elimina")) << messaggi();
  EXPECT_EQ(u.messaggi().size(), detti) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 183);
}

// Amato Francesca (code 6) is the demonstration's one party to practice 0001/2018 and
// has no fee note; she gets in her card a role, an identity document with a file in
// its folder and her document's deadline in the agenda. Abate Monica (code 2) gets a
// role, a document and her deadline in the to-do list. Amato Francesca deleted after
// the question takes all of hers with her, her document's folder too; the practice
// stays, and so does everything of Abate Monica.
TEST_P(PercorsoAzioniRecord, EliminaIlSoggettoConTuttoCioCheGliAppartiene) {
  const QString collegati = QStringLiteral("SOGGETTI WHERE CODICE = ?|PARTI WHERE IDSOGGETTO = ?|RUOLI WHERE IDSOGGETTO = ?|"
                                           "DOCIDENTITA WHERE IDSOGGETTO = ?|SCHEDULER WHERE TIPOLINK = 13 AND IDLINK = ?|"
                                           "TODOLIST WHERE TIPOLINK = 13 AND IDLINK = ?");
  const auto conteggi = [&](qint64 codice) {
    QList<int> n;
    for (const QString& dove : collegati.split(QLatin1Char('|'))) n << conta(dove, {codice});
    return n;
  };
  ASSERT_TRUE(scegli(QStringLiteral("Abate")));
  ASSERT_TRUE(ruolo(QStringLiteral("Tecnico"))) << messaggi();
  const QString cartellaAbate = documento(QStringLiteral("AX1"));
  ASSERT_FALSE(cartellaAbate.isEmpty()) << messaggi();
  ASSERT_TRUE(scadenza(QStringLiteral("30/06/2027"), true)) << messaggi();

  ASSERT_TRUE(scegli(QStringLiteral("Amato"), QStringLiteral("Francesca")));
  ASSERT_TRUE(ruolo(QStringLiteral("Committente"))) << messaggi();
  const QString cartellaAmato = documento(QStringLiteral("BX2"));
  ASSERT_FALSE(cartellaAmato.isEmpty()) << messaggi();
  ASSERT_TRUE(QDir(cartellaAmato).exists());
  ASSERT_TRUE(scadenza(QStringLiteral("31/12/2027"), false)) << messaggi();
  ASSERT_EQ(conteggi(6), (QList<int>{1, 1, 1, 1, 1, 0}));
  ASSERT_EQ(conteggi(2), (QList<int>{1, 0, 1, 1, 0, 1}));
  u.fotografa(QStringLiteral("soggetto-da-eliminare"));

  // From the card's first page Elimina is the subject's, not the role's or the document's.
  ASSERT_TRUE(tab("Anagrafica"));
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare il soggetto selezionato?"));
  ASSERT_TRUE(comando("Elimina")) << messaggi();
  EXPECT_EQ(conteggi(6), (QList<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(conteggi(2), (QList<int>{1, 0, 1, 1, 0, 1}));
  EXPECT_FALSE(QDir(cartellaAmato).exists());
  EXPECT_TRUE(QDir(cartellaAbate).exists());
  EXPECT_EQ(conta(QStringLiteral("PRATICHE WHERE IDUNICO = 1")), 1);
  EXPECT_EQ(conta(QStringLiteral("SOGGETTI")), 182);
  EXPECT_EQ(u.griglia(kCognome)->model()->rowCount(), 182);
  QDir(cartellaAbate).removeRecursively();
}

// Roles and identity documents from their tabs: each appended after its question (a
// role's default answer OK), then deleted after its own; the document's folder is the
// protocol folder DOC-nnnnn, gone with it.
TEST_P(PercorsoAzioniRecord, RuoliEDocumentiDiIdentita) {
  ASSERT_TRUE(scegli(QStringLiteral("Abate")));
  ASSERT_TRUE(tab("Ruoli"));
  QString domanda;
  u.quandoAppare([&] {
    domanda = u.testoMessaggio();
    u.premi(Qt::Key_Return);
  });
  ASSERT_TRUE(comando("Appendi")) << messaggi();
  EXPECT_TRUE(domanda.contains(QStringLiteral("Inserire un nuovo ruolo per il soggetto selezionato?"))) << domanda.toStdString();
  QAbstractItemView* ruoli = scheda()->GridRUOLI;
  ASSERT_EQ(ruoli->model()->rowCount(), 1);
  ASSERT_TRUE(u.scriviCella(ruoli, ruoli->model()->index(0, 0), QStringLiteral("Direttore lavori")));
  ASSERT_TRUE(u.cliccaCella(ruoli, ruoli->model()->index(0, 0)));
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare il ruolo \"Direttore lavori\" per il soggetto selezionato?"));
  ASSERT_TRUE(comando("Elimina")) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("RUOLI")), 0);

  const QString cartella = documento(QStringLiteral("AX1"));
  ASSERT_FALSE(cartella.isEmpty()) << messaggi();
  const qint64 id = leggi(QStringLiteral("SELECT MAX(IDUNICO) FROM DOCIDENTITA")).toLongLong();
  EXPECT_EQ(leggi(QStringLiteral("SELECT IDSOGGETTO FROM DOCIDENTITA WHERE IDUNICO = ?"), {id}), QStringLiteral("2"));
  EXPECT_TRUE(cartella.endsWith(QStringLiteral("/DOC/%1").arg(id, 5, 10, QLatin1Char('0')))) << cartella.toStdString();
  QAbstractItemView* documenti = u.griglia(QStringLiteral("Rilasciato da"));
  ASSERT_NE(documenti, nullptr);
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare il documento selezionato?"));
  ASSERT_TRUE(u.menuContestuale(documenti, u.cella(documenti, QStringLiteral("Numero"), QStringLiteral("AX1")),
                                {QStringLiteral("Elimina")}));
  ASSERT_TRUE(u.attendiRisposte()) << messaggi();
  EXPECT_FALSE(QDir(cartella).exists());
  EXPECT_EQ(conta(QStringLiteral("DOCIDENTITA")), 0);
}

// Practices from the card's "Pratiche", all states shown: Fabbri Elisabetta leaves
// practice 0002/2018, which keeps Amato Renato (code 8); Sartori Barbara, the one
// party of 0003/2018, takes the practice with her after the second question, with its
// 44 steps of the iter and its building file; her fee note of it stays.
TEST_P(PercorsoAzioniRecord, PraticaSoloIlLegameOTuttaConLeSueRighe) {
  const auto elimina = [&](const char* cognome, const char* nome, const char* numero, bool ultima) {
    if (!scegli(QString::fromUtf8(cognome), QString::fromUtf8(nome)) || !tab("Pratiche") || !u.scegli(scheda()->ComboBoxSTATO, QStringLiteral("TUTTE")))
      return false;
    QAbstractItemView* pratiche = scheda()->GridPRATICHE;
    if (!u.cliccaCella(pratiche, u.cella(pratiche, QStringLiteral("Codice archivio"), QString::fromUtf8(numero)))) return false;
    u.rispondi(QStringLiteral("Sì"), QStringLiteral("Eliminare la pratica selezionata?"));
    if (ultima)
      u.rispondi(QStringLiteral("Sì"), QStringLiteral("La pratica selezionata non ha più soggetti associati si desidera "
                                                      "eliminarla anche dal registro pratiche? Eventuali fatture e protocolli "
                                                      "associati alla pratica non verranno eliminati."));
    return comando("Elimina");
  };
  ASSERT_TRUE(elimina("Fabbri", "Elisabetta", "0002/2018", false)) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("PARTI WHERE IDPRATICA = 2")), 1);
  EXPECT_EQ(conta(QStringLiteral("PARTI WHERE IDPRATICA = 2 AND IDSOGGETTO = 8")), 1);
  EXPECT_EQ(conta(QStringLiteral("PRATICHE WHERE IDUNICO = 2")), 1);
  EXPECT_EQ(scheda()->GridPRATICHE->model()->rowCount(), 0);

  ASSERT_TRUE(elimina("Sartori", "Barbara", "0003/2018", true)) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("PRATICHE WHERE IDUNICO = 4")), 0);
  for (const char* t : {"PARTI", "ITER", "PRATICHEEDILIZIE"})
    EXPECT_EQ(conta(QString::fromLatin1(t) + QStringLiteral(" WHERE IDPRATICA = 4")), 0) << t;
  // The other practices keep their steps: 31 of 0001/2018 and 38 of 0002/2018.
  EXPECT_EQ(conta(QStringLiteral("ITER")), 69);
  EXPECT_EQ(conta(QStringLiteral("PRATICHE")), 2);
  EXPECT_EQ(conta(QStringLiteral("FATTURE WHERE PRATICA = 4")), 1);
}

// Fabbri Elisabetta's fee note 1 of 2018, printed for good, deleted from "Fatture e
// preventivi" after the warning: its eight lines and two VAT rows go with it, the
// other documents' stay (4 + 1 + 1 lines, 3 VAT rows).
TEST_P(PercorsoAzioniRecord, ParcellaStampataEliminataConRigheEIva) {
  ASSERT_TRUE(scegli(QStringLiteral("Fabbri")));
  ASSERT_TRUE(tab("Fatture e preventivi"));
  QAbstractItemView* fatture = scheda()->GridFATTURE;
  ASSERT_TRUE(u.cliccaCella(fatture, u.cella(fatture, QStringLiteral("Num. progr."), QStringLiteral("1"))));
  u.rispondi(QStringLiteral("Sì"), QStringLiteral("Attenzione! E' stata richiesta la cancellazione di una parcella stampata "
                                                  "in modo definitivo. Eventuali movimenti contabili collegati al documento "
                                                  "non verranno eliminati. Continuare?"));
  ASSERT_TRUE(comando("Elimina")) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("FATTURE WHERE IDUNICO = 1")), 0);
  EXPECT_EQ(conta(QStringLiteral("FATTURE")), 3);
  EXPECT_EQ(conta(QStringLiteral("DETTAGLI WHERE PARCELLA = 1")), 0);
  EXPECT_EQ(conta(QStringLiteral("RIEPILOGOIVA WHERE CODPARCELLA = 1")), 0);
  EXPECT_EQ(conta(QStringLiteral("DETTAGLI")), 6);
  EXPECT_EQ(conta(QStringLiteral("RIEPILOGOIVA")), 3);
  EXPECT_EQ(fatture->model()->rowCount(), 0);
}

// Once the issued notes' VAT register is printed as final (the accounts' "Stampe"),
// Fabbri Elisabetta's note 1 is on it: deleting it from "Fatture e preventivi" is
// refused with the message, and the note keeps its eight lines and two VAT rows.
TEST_P(PercorsoAzioniRecord, ParcellaNeiRegistriIVARifiutata) {
  ASSERT_TRUE(prova::StampaRegistroIVADefinitiva(u, QStringLiteral("Stampa registro I.V.A. parcelle emesse ...")))
      << messaggi();
  ASSERT_TRUE(u.clicca(QStringLiteral("Anagrafica clienti"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  ASSERT_TRUE(scegli(QStringLiteral("Fabbri")));
  ASSERT_TRUE(tab("Fatture e preventivi"));
  QAbstractItemView* fatture = scheda()->GridFATTURE;
  ASSERT_TRUE(u.cliccaCella(fatture, u.cella(fatture, QStringLiteral("Num. progr."), QStringLiteral("1"))));
  u.rispondi(QStringLiteral("OK"), QStringLiteral("La parcella selezionata risulta già essere stampata nei registri IVA."));
  ASSERT_TRUE(comando("Elimina")) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("FATTURE WHERE IDUNICO = 1")), 1);
  EXPECT_EQ(conta(QStringLiteral("DETTAGLI WHERE PARCELLA = 1")), 8);
  EXPECT_EQ(conta(QStringLiteral("RIEPILOGOIVA WHERE CODPARCELLA = 1")), 2);
  EXPECT_EQ(fatture->model()->rowCount(), 1);
}

// Bertoni Marco, the studio's user, is neither a client nor a supplier: on his
// "Fatture e preventivi" Appendi is refused in a box, no document is made.
TEST_P(PercorsoAzioniRecord, DocumentoSoloPerClientiEFornitori) {
  ASSERT_TRUE(scegli(QStringLiteral("Bertoni")));
  ASSERT_TRUE(tab("Fatture e preventivi"));
  u.rispondi(QStringLiteral("OK"),
             QStringLiteral("Per inserire documenti contabili è necessario selezionare un cliente o un fornitore."));
  ASSERT_TRUE(comando("Appendi")) << messaggi();
  EXPECT_EQ(conta(QStringLiteral("FATTURE")), 4);
}

// Three to-do items made from the agenda's to-do pop-up, "A" and "B" of priority ALTA
// and "C" of priority MEDIA; a new item's order is its own number. Ordered by priority,
// highest first and, within a priority, the later order first (as the to-do print):
// B, A, C. "A" moved up takes the place of "B"; moved up again, the first of its
// priority, it stays; "C", alone in its priority, does not pass into the one above.
TEST_P(PercorsoAzioniRecord, ToDoSiSpostaTraQuelliDellaStessaPriorita) {
  ASSERT_TRUE(u.clicca(QStringLiteral("Agenda"), u.senzaTesto(QStringLiteral("NavBarMAIN"))));
  QAbstractItemView* g = nullptr;
  ASSERT_TRUE(testsupport::attendiFinche([&] {
    u.falliscoSuRifiuto(false);
    g = u.griglia(QStringLiteral("TO-DO-LIST"));
    u.falliscoSuRifiuto(true);
    return g != nullptr;
  }));
  const auto voce = [&](const QString& riga, const char* testo) {
    if (riga.isEmpty())
      return u.menuContestuale(g->viewport(), QPoint(60, g->viewport()->height() - 10), {QString::fromUtf8(testo)});
    return u.menuContestuale(g, u.cella(g, QStringLiteral("TO-DO-LIST"), riga), {QString::fromUtf8(testo)});
  };
  for (const auto& [descrizione, priorita] : {std::pair{"A", "ALTA"}, {"B", "ALTA"}, {"C", "MEDIA"}}) {
    u.quandoAppare(
        [&] {
          QWidget* f = u.finestra();
          u.compila(f->findChild<QPlainTextEdit*>(QStringLiteral("MemoDESCRIZIONETDL")), QString::fromUtf8(descrizione), false);
          u.scegli(f->findChild<QComboBox*>(QStringLiteral("ComboBoxPRIORITA")), QString::fromUtf8(priorita));
          u.clicca(QStringLiteral("OK"));
        },
        QStringLiteral("Inserimento evento"));
    ASSERT_TRUE(voce({}, "Nuovo elemento") && u.attendiRisposte()) << descrizione << ' ' << messaggi();
  }
  const auto ordine = [&](const char* descrizione) {
    return leggi(QStringLiteral("SELECT ORDINE FROM TODOLIST WHERE DESCRIZIONE = ?"), {QString::fromUtf8(descrizione)}).toInt();
  };
  const auto numero = [&](const char* descrizione) {
    return leggi(QStringLiteral("SELECT IDUNICO FROM TODOLIST WHERE DESCRIZIONE = ?"), {QString::fromUtf8(descrizione)}).toInt();
  };
  const int a = numero("A"), b = numero("B"), c = numero("C");
  ASSERT_EQ(conta(QStringLiteral("TODOLIST")), 3);
  ASSERT_EQ((QList<int>{ordine("A"), ordine("B"), ordine("C")}), (QList<int>{a, b, c}));

  ASSERT_TRUE(voce(QStringLiteral("A"), "Ordinamento per priorità"));
  ASSERT_TRUE(voce(QStringLiteral("A"), "Sposta su"));
  EXPECT_EQ((QList<int>{ordine("A"), ordine("B"), ordine("C")}), (QList<int>{b, a, c}));
  ASSERT_TRUE(voce(QStringLiteral("A"), "Sposta su"));
  ASSERT_TRUE(voce(QStringLiteral("C"), "Sposta su"));
  EXPECT_EQ((QList<int>{ordine("A"), ordine("B"), ordine("C")}), (QList<int>{b, a, c}));
  u.fotografa(QStringLiteral("todo-ordinati"));
}

QUORLEN_SU_OGNI_MOTORE(PercorsoAzioniRecord);

}  // namespace
