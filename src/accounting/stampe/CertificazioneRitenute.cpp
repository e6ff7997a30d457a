/*
 * Turns a request (year, supplier code, print date) into printed certificates in stages.
 * CalcolaCertificazioni reads the database and fills Certificato values with ready-to-print texts
 * and two numeric totals, ComponiCertificazioni lays them out as pages without touching the
 * database, and StampaCertificazioni runs both and hands the document on to be written and opened.
 * EseguiStampaCertificazioneRitenute sits on top: its dialog builds the request and starts the
 * chain. Database errors travel up as text in errore and are shown by StampaCertificazioni.
 */
#include "accounting/stampe/CertificazioneRitenute.h"

#include "accounting/stampe/DialoghiStampa.h"
#include "accounting/stampe/SegnoDocumento.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/dati/Date.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Numeri.h"
#include "shared/dati/Ricerche.h"
#include "shared/dialoghi/SelectSoggetti.h"
#include "shared/documenti/CorniceStampa.h"
#include "shared/moduli/EditorData.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace accounting::stampe {

namespace {

using A = report::Allineamento;

QString importo(double v) { return shared::FormattaNumero(2, false, shared::Arrotonda(2, v)); }
QString giorno(const QVariant& v) { return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString testo(const db::Query& q, const char* campo) { return q.value(QLatin1String(campo)).toString().trimmed(); }

}  // namespace

// Appends to certificati without clearing it, so the caller passes an empty vector. A failed query
// returns false and can leave suppliers already processed in the vector, which
// StampaCertificazioni then drops.
bool CalcolaCertificazioni(db::Session& dati, const RichiestaCertificazione& r, QVector<Certificato>* certificati, QString* errore) {
  QStringList studio;
  {
    db::Query q(&dati);
    q.setReadOnly(true);
    // The letterhead is the first row by IDUNICO, its four texts kept in place even when blank.
    // With no row the list stays empty and the certificates are still made.
    q.setSql(QStringLiteral("SELECT INTESTA1, INTESTA2, INTESTA3, INTESTA4 FROM INTESTAZIONE ORDER BY IDUNICO"));
    if (!q.open(errore)) return false;
    if (!q.eof())
      for (int i = 0; i < 4; ++i) studio << q.value(i).toString().trimmed();
  }
  db::Query f(&dati);
  f.setReadOnly(true);
  f.setSql(QStringLiteral("SELECT CODICE, NATURA, COGNOME_RAGSOC, NOME, CODFIS, PIVA, IDIRES, NCIVICODIRES, CAPDIRES, LDIRES, "
                          "PDIRES, ISEDELEG, NCIVICOSEDELEG, CAPSEDELEG, LSEDELEG, PSEDELEG FROM SOGGETTI WHERE FORNITORI = 'SI'") +
           (r.fornitore > 0 ? QStringLiteral(" AND CODICE = ?") : QString()) +
           QStringLiteral(" ORDER BY COGNOME_RAGSOC, NOME, CODICE"));
  // The placeholder is in the SQL under this same condition; the two must change together or the
  // parameter count goes wrong.
  if (r.fornitore > 0) f.addBind(r.fornitore);
  if (!f.open(errore)) return false;
  for (; !f.eof(); f.next()) {
    Certificato c;
    db::Query q(&dati);
    q.setReadOnly(true);
    // Payment date first: documents never recorded have none and come first on both engines.
    q.setSql(QStringLiteral("SELECT DATAVERSAMENTORA, NUMEROFATTURAPASSIVA, DATAFATTURAPASSIVA, TOTALEDOCUMENTO, TOTALERITACC, "
                            "TIPODOCUMENTO FROM FATTURE WHERE ANNO = ? AND TIPODOCUMENTO IN (?, ?) AND CODICECLIENTE = ? AND "
                            "TOTALERITACC IS NOT NULL AND TOTALERITACC <> 0 ORDER BY CASE WHEN DATAVERSAMENTORA IS NULL THEN 0 "
                            "ELSE 1 END, DATAVERSAMENTORA, IDUNICO"));
    for (const QVariant& v : QVariantList{r.anno, QStringLiteral("Fattura passiva"), QStringLiteral("Nota di credito da fornitore"),
                                          f.value(0)})
      q.addBind(v);
    if (!q.open(errore)) return false;
    for (; !q.eof(); q.next()) {
      const bool fattura = q.value(5).toString() == QLatin1String("Fattura passiva");
      const int segno = fattura ? 1 : -1;
      const double totale = ImportoPerTipo(q.value(3).toDouble(), segno, !fattura),
                   ritenuta = ImportoPerTipo(q.value(4).toDouble(), segno, !fattura);
      // A credit note's amounts read "- " and their value.
      const auto cella = [&](double v) { return fattura || shared::Arrotonda(2, v) == 0 ? importo(v) : QStringLiteral("- ") + importo(-v); };
      // For a credit note cella turns -100 into "- " and the formatted 100; a value that rounds to
      // zero gets no added sign.
      c.righe.append({giorno(q.value(0)),
                      (fattura ? QStringLiteral("Fattura n. ") : QStringLiteral("Nota di credito n. ")) +
                          q.value(1).toString().trimmed() + QStringLiteral(" del ") + giorno(q.value(2)),
                      cella(totale), cella(ritenuta)});
      // The sums take the signed values, so 1000 from an invoice and -200 from a credit note make
      // 800.
      c.totale += totale;
      c.ritenute += ritenuta;
    }
    if (c.righe.isEmpty()) continue;
    c.studio = studio;
    // NATURA decides both name and address. The exact text PERSONA FISICA gives surname plus first
    // name and the residence columns; other values, blank included, give COGNOME_RAGSOC alone and
    // the second set of columns.
    const bool persona = testo(f, "NATURA") == QLatin1String("PERSONA FISICA");
    c.percipiente << (persona ? QString(testo(f, "COGNOME_RAGSOC") + QLatin1Char(' ') + testo(f, "NOME")).trimmed()
                              : testo(f, "COGNOME_RAGSOC"));
    // The two arrays must keep matching positions, because the lines below read the chosen one by
    // index.
    const char* const residenza[] = {"IDIRES", "NCIVICODIRES", "CAPDIRES", "LDIRES", "PDIRES"};
    const char* const sede[] = {"ISEDELEG", "NCIVICOSEDELEG", "CAPSEDELEG", "LSEDELEG", "PSEDELEG"};
    const char* const* indirizzo = persona ? residenza : sede;
    c.percipiente << testo(f, indirizzo[0]) + QLatin1Char(' ') + testo(f, indirizzo[1]);
    c.percipiente << testo(f, indirizzo[2]) + QLatin1Char(' ') + testo(f, indirizzo[3]) + QLatin1Char('(') + testo(f, indirizzo[4]) +
                         QLatin1Char(')');
    c.percipiente << QStringLiteral("Partita IVA: ") + testo(f, "PIVA");
    // A blank tax code drops its line, while the Partita IVA line is written either way, so the
    // payee block has four or five lines.
    if (!testo(f, "CODFIS").isEmpty()) c.percipiente << QStringLiteral("Codice Fiscale: ") + testo(f, "CODFIS");
    // Rounding after the sum clears the residue that adding doubles can leave.
    c.totale = shared::Arrotonda(2, c.totale);
    c.ritenute = shared::Arrotonda(2, c.ritenute);
    certificati->append(c);
  }
  return true;
}

bool ComponiCertificazioni(const QVector<Certificato>& certificati, const RichiestaCertificazione& r, report::Documento* documento) {
  report::Report rep;
  rep.setMargini(15, 15, 15, 15);
  rep.setOrientamento(QPageLayout::Portrait);
  rep.setTitolo(QStringLiteral("Certificazioni delle ritenute operate"));
  const double ml = rep.margineSinistro(), mt = rep.margineSuperiore(), meta = rep.larghezzaPagina() / 2;
  // The widths add up to 180, which other positions rely on: the titles are centred at ml + 90 and
  // the opening sentence ends at ml + 180.
  const double larghezze[4] = {35, 71, 37, 37};
  const auto colonne = [&](report::Report& p, bool intestazione, bool totali) {
    p.cancellaColonne();
    double x = ml;
    for (int i = 0; i < 4; ++i) {
      // The heading has no bottom border because the row under it draws its own top one.
      unsigned bordi = intestazione ? (report::BordoSinistro | report::BordoDestro | report::BordoSuperiore) : report::TuttiIBordi;
      // In the totals row the border between the first two columns is dropped from both, so they
      // read as one cell 35 + 71 = 106 wide with "TOTALI:" at its right end.
      if (totali && i == 0) bordi &= ~unsigned(report::BordoDestro);
      if (totali && i == 1) bordi &= ~unsigned(report::BordoSinistro);
      const A a = intestazione ? A::Centro : (i >= 2 || (totali && i == 1)) ? A::Destra : A::Sinistra;
      p.aggiungiColonna(x, a, larghezze[i], -1, bordi);
      x += larghezze[i];
    }
  };
  // The callback refers to parameters and locals of this function, so it is valid only until the
  // function returns; ComponiStampa is called within that time.
  rep.Stampa = [&](report::Report& p) {
    for (int n = 0; n < certificati.size(); ++n) {
      const Certificato& c = certificati.at(n);
      // Breaking before a certificate, and not after it, avoids a blank page at the end.
      if (n > 0) p.nuovaPagina();
      p.inizio();
      p.setFont(QStringLiteral("Arial"), 12);
      p.setGrassetto(true);
      p.stampaCentro(QStringLiteral("CERTIFICAZIONE DEI REDDITI EROGATI E DELLE RITENUTE OPERATE"), ml + 90);
      p.nuovaRiga();
      p.setFont(QStringLiteral("Arial"), 10);
      p.setGrassetto(false);
      p.setCorsivo(true);
      p.stampaCentro(QStringLiteral("(ai sensi dell'art. 7 bis del D.P.R. 29 settembre 1973, n.600)"), ml + 90);
      p.setCorsivo(false);
      // The captions and identity texts hang from y0, the height reached after the titles, while
      // the boxes hang from the top margin. A change to the title lines therefore moves the texts
      // against the boxes.
      const double y0 = p.yPos();
      // Each side has a caption box 9 high over a text box 28 high. With ml = 15 and a page 210
      // wide they span 15 to 100 and 110 to 195.
      p.rettangolo(ml, mt + 18, ml + 85, mt + 27);
      p.rettangolo(meta + 5, mt + 18, meta + 90, mt + 27);
      p.rettangolo(ml, mt + 27, ml + 85, mt + 55);
      p.rettangolo(meta + 5, mt + 27, meta + 90, mt + 55);
      p.setFont(QStringLiteral("Arial"), 8);
      p.setGrassetto(true);
      const double centroSx = (ml + 0.5 + ml + 83) / 2, centroDx = (meta + 5.5 + meta + 88) / 2;
      p.setYPos(y0 + 13.5);
      p.stampaCentro(QStringLiteral("DATI IDENTIFICATIVI DEL SOGGETTO EROGANTE"), centroSx);
      p.stampaCentro(QStringLiteral("DATI IDENTIFICATIVI DEL SOGGETTO"), centroDx);
      p.setYPos(y0 + 16.5);
      p.stampaCentro(QStringLiteral("O SOSTITUTO D'IMPOSTA"), centroSx);
      p.stampaCentro(QStringLiteral("PERCIPIENTE"), centroDx);
      p.setFont(QStringLiteral("Arial"), 9);
      p.setGrassetto(false);
      // Both blocks restart at the same height, studio on the left and payee on the right. The x
      // values are absolute: they fall one unit inside the boxes for ml = 15 and a page 210 wide,
      // and do not follow the margins.
      for (const auto& [righe, x] : {std::pair{&c.studio, 16.0}, std::pair{&c.percipiente, 111.0}}) {
        p.setYPos(y0 + 22.5);
        for (const QString& t : *righe) {
          p.stampaSinistra(t, x);
          p.nuovaRiga();
        }
      }
      p.setYPos(mt + 62);
      p.stampaRitagliato(QStringLiteral("Per gli adempimenti previsti dalle vigenti norme tributarie si attesta che al percipiente "
                                        "sopraindicato sono stati corrisposti,"),
                         ml, mt + 62 - p.altezzaTesto(), ml + 180, mt + 63, A::Sinistra, mt + 62);
      p.nuovaRiga();
      p.stampaSinistra(QStringLiteral("nell'anno ") + QString::number(r.anno) + QStringLiteral(", i seguenti compensi."), ml);
      p.nuovaRiga(2);
      colonne(p, true, false);
      p.setGrassetto(true);
      for (const char* t : {"Data di versamento", "Estremi del documento", "Totale documento", "Importo versato"})
        p.stampaColonna(QString::fromLatin1(t));
      p.setGrassetto(false);
      p.nuovaRiga();
      for (const RigaCertificato& riga : c.righe) {
        shared::NuovaPaginaSeServe(p, 2);
        colonne(p, false, false);
        for (const QString& t : {riga.versamento, riga.estremi, riga.totale, riga.ritenuta}) p.stampaColonna(t);
        p.nuovaRiga();
      }
      shared::NuovaPaginaSeServe(p, 2);
      colonne(p, false, true);
      p.setGrassetto(true);
      for (const QString& t : {QString(), QStringLiteral("TOTALI:"), importo(c.totale), importo(c.ritenute)}) p.stampaColonna(t);
      p.setGrassetto(false);
      double h = p.yPos() + 20;
      if (p.righeRimaste() <= 2) {
        p.nuovaPagina();
        h = p.yPos();
      }
      p.setFont(QStringLiteral("Arial"), 10);
      p.setYPos(h);
      p.stampaSinistra(QStringLiteral("Data:"), ml);
      p.setGrassetto(true);
      p.stampaSinistra(r.dataStampa, ml + 10);
      p.setGrassetto(false);
      // The line runs from meta + 35 to meta + 75, so the caption is centred at its middle, meta +
      // 55.
      p.linea(meta + 35, h, meta + 75, h);
      p.setYPos(h + 4);
      p.stampaCentro(QStringLiteral("Timbro e Firma"), meta + 55);
    }
  };
  return shared::ComponiStampa(rep, documento, nullptr);
}

// Returns the file name, or an empty string when a stage fails. An empty list of certificates is
// not treated as a failure here.
QString StampaCertificazioni(db::Session& dati, const RichiestaCertificazione& r) {
  QVector<Certificato> c;
  QString errore;
  if (!CalcolaCertificazioni(dati, r, &c, &errore)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile preparare la stampa"), errore);
    return {};
  }
  report::Documento d;
  if (!ComponiCertificazioni(c, r, &d)) {
    shared::MessaggioErrore(QStringLiteral("Non è stato possibile comporre la stampa"));
    return {};
  }
  QString file;
  return shared::ScriviEApriStampa(d, QStringLiteral("Certificazioni delle ritenute operate"), &file) ? file : QString();
}

void EseguiStampaCertificazioneRitenute() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  QDialog d(m->finestra);
  d.setObjectName(QStringLiteral("StampaCertificazioneRitenuteForm"));
  d.setWindowTitle(QStringLiteral("Stampa certificazione ritenute operate"));
  auto* l = new QVBoxLayout(&d);
  auto* f = new QFormLayout;
  auto* anno = new QComboBox(&d);
  anno->setObjectName(QStringLiteral("cxLookupComboBoxANNO"));
  {
    db::Query q(&m->SessionDATA);
    q.setSql(QStringLiteral("SELECT ANNO FROM PROGRESSIVIANNUALI ORDER BY ANNO"));
    if (q.open())
      for (; !q.eof(); q.next()) anno->addItem(QString::number(q.value(0).toInt()), q.value(0).toInt());
  }
  // The accounting year can be missing from the table, or the query can fail; adding it here means
  // the next findData finds an index and not -1.
  if (anno->findData(shared::AnnoContabile) < 0) anno->addItem(QString::number(shared::AnnoContabile), shared::AnnoContabile);
  anno->setCurrentIndex(anno->findData(shared::AnnoContabile));
  auto* tipo = new QComboBox(&d);
  tipo->setObjectName(QStringLiteral("cxComboBoxTIPOSTAMPA"));
  tipo->addItems({QStringLiteral("SELEZIONE SOGGETTO"), QStringLiteral("INTERO ARCHIVIO")});
  auto* riga = new QHBoxLayout;
  auto* nome = new QLineEdit(&d);
  nome->setObjectName(QStringLiteral("cxButtonEditSOGGETTO"));
  nome->setReadOnly(true);
  auto* scegli = new QToolButton(&d);
  scegli->setObjectName(QStringLiteral("cxButtonEditSOGGETTOButton"));
  scegli->setText(QStringLiteral("..."));
  riga->addWidget(nome, 1);
  riga->addWidget(scegli);
  shared::EditorData* data = EditorPeriodo(d, "cxDateEditDATASTAMPA", QDate());
  f->addRow(QStringLiteral(" Anno riferimento:"), anno);
  f->addRow(QStringLiteral(" Tipo di stampa:"), tipo);
  f->addRow(QStringLiteral(" Nominativo soggetto:"), riga);
  f->addRow(QStringLiteral(" Data stampa:"), data);
  l->addLayout(f);
  // Zero means nobody chosen. The handlers below capture this variable by reference, which holds
  // because exec returns before it goes out of scope.
  qint64 fornitore = 0;
  // Connected after addItems, so the automatic selection of the first entry does not fire it; the
  // name field starts enabled, as index 0 needs.
  QObject::connect(tipo, &QComboBox::currentIndexChanged, &d, [&](int i) {
    // The whole archive forgets the supplier picked before.
    fornitore = 0;
    nome->clear();
    nome->setEnabled(i == 0);
    scegli->setEnabled(i == 0);
  });
  QObject::connect(scegli, &QToolButton::clicked, &d, [&] {
    bool ok = false;
    const qint64 c = shared::EseguiSelectSoggetti(false, 2, std::nullopt, 0, &m->SessionDATA, {}, 0, false).toLongLong(&ok);
    // A result that is not a positive number leaves the earlier choice and its name as they were.
    if (!ok || c <= 0) return;
    fornitore = c;
    nome->setText(shared::NomeSoggetto(nullptr, c, true, false, false, true));
  });
  QPushButton* stampa = PulsantiStampa(d, l);
  // The supplier is checked first, then the date, and the first failure leaves the dialog open.
  QObject::connect(stampa, &QPushButton::clicked, &d, [&] {
    if (tipo->currentIndex() == 0 && fornitore <= 0) {
      shared::MostraMessaggio(QStringLiteral("Prima di procedere è necessario selezionare il soggetto per cui si desidera stampare "
                                             "la certificazione dei redditi erogati e delle ritenute operate"));
      return;
    }
    QDate giorno;
    if (!LeggiDataDigitata(data, &giorno)) return;
    RichiestaCertificazione r;
    r.anno = anno->currentData().toInt();
    r.fornitore = tipo->currentIndex() == 0 ? fornitore : 0;
    // The print date goes on as typed text; giorno serves just for the check. A blank field prints
    // "Data:" with nothing after it.
    r.dataStampa = data->text().trimmed();
    {
      shared::GuardiaStampa guardia(stampa);
      StampaCertificazioni(m->SessionDATA, r);
    }
    d.accept();
  });
  d.exec();
}

}  // namespace accounting::stampe
