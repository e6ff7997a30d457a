/*
 * Reads the roles filled in on a practice's PRATICHE row, turns each into a card with its grid
 * position, and draws the cards as a chart saved to PDF. EseguiStampaOrganigramma picks the output
 * file and calls StampaOrganigramma, which takes the cards from RuoliOrganigramma; that in turn
 * asks DatiProfessionista for the text of roles stored as a subject code. The order of kRuoli ties
 * it together: it gives the columns of the query, the position numbers and the point where codes
 * end and free text begins. The drawing callbacks run inside esegui and use the data read before
 * it.
 */
#include "practices/economia/Organigramma.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/documenti/TestoReport.h"

#include <QApplication>

namespace practices {

namespace {

// One PRATICHE column and the caption of its box. Both are plain literals; the caption is read
// back as UTF-8.
struct Ruolo {
  const char* campo;
  const char* didascalia;
};
// The roles in the chart's order; a caption of two lines has "\r\n" between its parts.
const Ruolo kRuoli[] = {
    {"PROGETTISTAARCHITETTONICO", "PROGETTISTA\r\nARCHITETTONICO"},
    {"DLARCHITETTONICO", "DIRETTORE LAVORI\r\nARCHITETTONICO"},
    {"PROGETTISTASTRUTTURALE", "PROGETTISTA\r\nSTRUTTURALE"},
    {"DLSTRUTTURALE", "DIRETTORE LAVORI\r\nSTRUTTURALE"},
    {"PROGETTISTAIMPIANTI", "PROGETTISTA\r\nIMPIANTI"},
    {"DLIMPIANTI", "DIRETTORE LAVORI\r\nIMPIANTI"},
    {"COORDINATORE494PROG", "COORDINATORE SICUREZZA\r\nFASE DI PROGETTO"},
    {"COORDINATORE494ESEC", "COORDINATORE SICUREZZA\r\nFASE ESECUTIVA"},
    {"RESPONSABILELAVORI", "RESPONSABILE DEI\r\nLAVORI"},
    {"COLLAUDATORE", "COLLAUDATORE"},
    {"DIRETTORECANTIERE", "DIRETTORE DI\r\nCANTIERE"},
    {"ASSISTENTECANTIERE", "ASSISTENTE DI\r\nCANTIERE"},
    {"DIRETTORETECNICO", "DIRETTORE TECNICO"},
    {"GEOLOGO", "GEOLOGO"},
    {"MEDICOCOMPETENTE", "MEDICO COMPETENTE"},
    {"RAPPRESENTANTELAVORATORI", "RAPPRESENTANTE DEI\r\nLAVORATORI"},
    {"CERTIFICATOREENERGETICO", "CERTIFICATORE\r\nENERGETICO"},
    {"IMPRESA", "IMPRESA"},
    {"ASL", "ASL"},
};

// Returns the values in the order of `campi`, or an empty list when the query fails or the
// practice does not exist; callers test for the empty list before indexing. The column names are
// joined straight into the SQL, so pass fixed names here and never typed text.
QVariantList rigaPratica(db::Session& s, qint64 pratica, const QStringList& campi) {
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM PRATICHE WHERE IDUNICO = ?"));
  q.addBind(pratica);
  QVariantList r;
  if (q.open() && !q.eof())
    for (int i = 0; i < campi.size(); ++i) r << q.value(i);
  return r;
}

}  // namespace

QString DatiProfessionista(db::Session& s, qint64 codice) {
  // An unfilled or non-numeric code arrives as 0 and gives an empty card without a query.
  if (codice <= 0) return {};
  db::Query q(&s);
  // The column name holds a hyphen, which plain SQL would read as a minus, hence nomeSql. The
  // indexes used below follow this select list: 0 to 2 name, 3 to 6 address, 7 to 11 telephones,
  // 12 and 13 mobiles. Adding a column in the middle shifts them all.
  q.setSql(QStringLiteral("SELECT TITOLO, ") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
           QStringLiteral(", NOME, IDIRES, NCIVICODIRES, LDIRES, PDIRES, TELABI1, TELUFF1, TELABI2, TELUFF2, TELUFF3, CELLULARE1, "
                          "CELLULARE2 FROM SOGGETTI WHERE CODICE = ? AND PROFESSIONISTI = 'SI'"));
  q.addBind(codice);
  if (!q.open() || q.eof()) return {};
  auto v = [&](int i) { return q.value(i).toString().trimmed(); };
  // Gives the first number filled in, in the order listed: with TELABI1 empty and TELUFF1 set, the
  // "Tel. " line shows TELUFF1.
  auto primo = [&](std::initializer_list<int> campi) {
    for (int i : campi)
      if (!v(i).isEmpty()) return v(i);
    return QString();
  };
  // The CR LF pairs are what StampaOrganigramma splits on to print one line each. The separators
  // are written even around empty fields; the final trim cleans just the two ends.
  const QString testo = v(0) + QLatin1Char(' ') + v(1) + QLatin1Char(' ') + v(2) + QStringLiteral("\r\n") + v(3) +
                        QStringLiteral(" n. ") + v(4) + QStringLiteral(", ") + v(5) + QStringLiteral(" (") + v(6) +
                        QStringLiteral(")\r\nTel. ") + primo({7, 8, 9, 10, 11}) + QStringLiteral("\r\nCell. ") + primo({12, 13});
  return testo.trimmed();
}

QList<RuoloOrganigramma> RuoliOrganigramma(db::Session& s, qint64 pratica) {
  QStringList campi;
  for (const Ruolo& r : kRuoli) campi << QLatin1String(r.campo);
  const QVariantList valori = rigaPratica(s, pratica, campi);
  QList<RuoloOrganigramma> ruoli;
  // Empty means the practice was not read; a practice with no roles filled in gives the same empty
  // result further down.
  if (valori.isEmpty()) return ruoli;
  for (int p = 0; p < int(std::size(kRuoli)); ++p) {
    const QString valore = valori.at(p).toString().trimmed();
    if (valore.isEmpty()) continue;
    RuoloOrganigramma r;
    r.posizione = p + 1;
    // The box follows from how many roles were filled before this one, not from its position, so
    // empty roles leave no gaps. With seven cards already in the list, the next goes to row 7 / 6
    // = 1, column 7 % 6 = 1.
    r.riga = int(ruoli.size()) / 6;
    r.colonna = int(ruoli.size()) % 6;
    r.didascalia = QString::fromUtf8(kRuoli[p].didascalia);
    // The first 17 entries of kRuoli hold subject codes; the last two, IMPRESA and ASL, hold text
    // printed as it stands. A new professional role must go before those two and raise this limit.
    r.testo = p < 17 ? DatiProfessionista(s, valore.toLongLong()) : valori.at(p).toString();
    ruoli << r;
  }
  return ruoli;
}

bool StampaOrganigramma(db::Session& s, qint64 pratica, const QString& file, QString* errore) {
  const QVariantList p = rigaPratica(s, pratica, {QStringLiteral("ARCHIVIOPRATICA"), QStringLiteral("DESCRIZIONEBREVE"),
                                                  QStringLiteral("DATAAPERTURA"), QStringLiteral("STATO"),
                                                  QStringLiteral("DATACHIUSURA"), QStringLiteral("COMUNEIMMOBILE"),
                                                  QStringLiteral("PROVINCIAIMMOBILE"), QStringLiteral("INDIRIZZOIMMOBILE")});
  if (p.isEmpty()) {
    if (errore) *errore = QStringLiteral("Pratica non trovata.");
    return false;
  }
  const QList<RuoloOrganigramma> ruoli = RuoliOrganigramma(s, pratica);
  // The first heading by IDUNICO, printed at the top right of the page.
  const QString intestazione = db::scalar(s, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE ORDER BY IDUNICO")).toString();
  const QColor grigio(160, 160, 164);
  report::Report r;
  r.setFormato(QPageSize::A4);
  r.setOrientamento(QPageLayout::Landscape);
  r.setMargini(15, 15, 15, 15);
  r.setFont(QStringLiteral("Arial"), 9);
  r.setTitolo(QStringLiteral("Organigramma della pratica"));
  const auto data = [](const QVariant& v) { return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
  // Draws the page heading and the outer frame, then moves the position down by 10. Stampa takes
  // that position as its origin `b`, so changing the step shifts the whole chart.
  r.NuovaPagina = [&](report::Report& x) {
    const double l = x.margineSinistro(), t = x.margineSuperiore(), w = x.larghezzaStampabile();
    x.setDimensioneFont(7);
    x.inizio();
    x.stampaSinistra(QStringLiteral("STAMPA ORGANIGRAMMA DELLA PRATICA"), l + 5);
    x.stampaDestra(intestazione, l + w - 5);
    const double basso = x.altezzaPagina() - x.margineInferiore() - 5.5;
    x.setRiempimento(std::nullopt);
    x.linea(l, t + 5.5, l + w, t + 5.5);
    x.linea(l + w, t + 5.5, l + w, basso);
    x.linea(l + w, basso, l, basso);
    x.linea(l, basso, l, t + 5.5);
    x.setYPos(x.yPos() + 10);
    x.setDimensioneFont(9);
  };
  r.Stampa = [&](report::Report& x) {
    const double l = x.margineSinistro(), w = x.larghezzaStampabile();
    const double b = x.yPos();
    // Six boxes of w/7 and seven gaps of w/49 fill the width exactly: 42/49 + 7/49 = 1. `passo` is
    // one box plus one gap.
    const double passo = w / 49 + w / 7;
    const double titolo = l + (w - 150) / 2;
    x.setRiempimento(grigio);
    x.rettangolo(titolo, b, titolo + 150, b + 20);
    x.setRiempimento(std::nullopt);
    x.setGrassetto(true);
    x.setDimensioneFont(10);
    shared::StampaTestoRave(x, QStringLiteral("Pratica n. ") + p.at(0).toString() + QStringLiteral(" - ") + p.at(1).toString(), 1,
                            titolo + 1, titolo + 149, b + 4, false);
    x.setGrassetto(false);
    x.setDimensioneFont(9);
    QString aperta = QStringLiteral("Aperta il ") + data(p.at(2));
    if (p.at(3).toString() == QLatin1String("3")) aperta += QStringLiteral("Chiusa il ") + data(p.at(4));
    shared::StampaTestoRave(x, aperta, 1, titolo + 1, titolo + 149, b + 8, false);
    shared::StampaTestoRave(x,
                            QStringLiteral("Immobile sito nel comune di ") + p.at(5).toString() + QStringLiteral(" (") +
                                p.at(6).toString() + QStringLiteral(") in ") + p.at(7).toString(),
                            1, titolo + 1, titolo + 149, b + 16, false);
    // The trunk runs down the middle, which falls in the gap between the third and fourth columns,
    // so it crosses no box. It ends at b + 115, the bar of the third row: 25 + 2 * 45 = 70 + 45.
    x.linea(l + w / 2, b + 20, l + w / 2, b + 115);
    for (int riga = 0; riga < 3; ++riga) {
      const double z = 45.0 * riga;
      // The bar joins the centres of the first and last boxes; a short stub then drops from it to
      // each box. All 18 boxes are drawn, filled or not.
      x.linea(l + w / 49 + w / 14, b + 25 + z, l + w - (w / 49 + w / 14), b + 25 + z);
      for (int c = 0; c < 6; ++c) {
        const double xc = l + w / 49 + c * passo;
        x.linea(xc + w / 14, b + 25 + z, xc + w / 14, b + 30 + z);
        x.rettangolo(xc, b + 30 + z, xc + w / 7, b + 60 + z);
      }
    }
    // Cards are drawn after the empty grid, since the grey caption band must cover the top 8 units
    // of a box already outlined. The coordinates repeat the grid's formulas and have to change
    // with them.
    for (const RuoloOrganigramma& ruolo : ruoli) {
      const double z = 45.0 * ruolo.riga;
      const double xc = l + w / 49 + ruolo.colonna * passo;
      x.setDimensioneFont(7);
      x.setRiempimento(grigio);
      x.rettangolo(xc, b + 30 + z, xc + w / 7, b + 38 + z);
      x.setRiempimento(std::nullopt);
      const QStringList didascalia = ruolo.didascalia.split(QStringLiteral("\r\n"));
      for (int i = 0; i < didascalia.size(); ++i)
        shared::StampaTestoRave(x, didascalia.at(i), 2, xc + 1, xc + w / 7 - 1, b + 34 + z + i * x.altezzaRiga(), false);
      const QStringList righe = ruolo.testo.split(QStringLiteral("\r\n"));
      for (int i = 0; i < righe.size(); ++i)
        shared::StampaTestoRave(x, righe.at(i), 1, xc + 1, xc + w / 7 - 1, b + 42 + z + i * x.altezzaRiga(), false);
      x.setDimensioneFont(9);
    }
  };
  r.PiePagina = [](report::Report& x) {
    x.setDimensioneFont(7);
    x.vaiAPiePagina();
    x.linea(x.margineSinistro(), x.cimaRiga(), x.margineSinistro() + x.larghezzaStampabile(), x.cimaRiga());
    x.setDimensioneFont(9);
  };
  // The document is saved only after the drawing has succeeded.
  return r.esegui() && report::salvaPdf(r.documento(), file, errore);
}

void EseguiStampaOrganigramma(qint64 pratica) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m) return;
  const QString file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/Organigramma della pratica"),
                                                   QStringLiteral("PDF"), shared::DocumentoEsistente::Sovrascrivi);
  if (file.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString errore;
  const bool ok = StampaOrganigramma(m->SessionDATA, pratica, file, &errore);
  // Restored before any message or the opening of the file, so neither shows under the wait
  // cursor.
  QApplication::restoreOverrideCursor();
  if (!ok) return shared::MessaggioErrore(QStringLiteral("Impossibile stampare l'organigramma della pratica"), errore);
  shared::ApriFile(file);
}

}  // namespace practices
