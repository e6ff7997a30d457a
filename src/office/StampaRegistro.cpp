/*
 * Prints the protocol register, as a landscape list of many entries or as a sheet for one entry,
 * and opens the resulting PDF. The dialog gathers columns, filters and order into a selection,
 * LeggiRigheRegistro turns it into rows of ready text, and DisegnaRegistro lays them out through
 * callbacks that run inside esegui(). Column positions 0 to 8 tie these parts together: they index
 * the checkboxes, the column table, the sort fields and the texts of a row, so a new column has to
 * be added to all of them. Both prints share the grey page frame and the write-and-open step.
 */
#include "office/StampaRegistro.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/Ricerche.h"
#include "shared/moduli/EditorData.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace office {

namespace {

// A list column: checkbox caption, printed heading, width in mm, right alignment. Width 0 stands
// for the description, whose width is worked out from what the others leave.
struct ColonnaRegistro {
  const char* didascalia;
  const char* intestazione;
  double larghezza;
  bool destra;
};
// Positions 0 to 8 of " Colonne da stampare: ".
const ColonnaRegistro kColonne[9] = {
    {"Descrizione", "DESCRIZIONE", 0, false}, {"Utente", "UTENTE", 30, false},     {"Data", "DATA", 20, true},
    {"Ora", "ORA", 17, true},                 {"Protocollo", "PROTOCOLLO", 30, false}, {"Categoria", "CATEGORIA", 30, false},
    {"Media", "MEDIA", 30, false},            {"Pratica", "PRATICA", 60, false},   {"Soggetto", "SOGGETTO", 50, false}};
// The sort fields by position; nothing typed ever reaches the ORDER BY.
const char* const kOrdinamenti[9] = {"", "R.INSERITODA", "R.DATA", "R.ORA", "R.PROTOCOLLO", "R.CATEGORIA", "R.MEDIA",
                                     "PRATICA", "R.IDSOGGETTO"};
// The blank first entry means no filter. The others are compared exactly with the MEDIA field, so
// their spelling matters.
const QStringList kMediaStampa{QString(), QStringLiteral("TELEFONO"), QStringLiteral("FAX"), QStringLiteral("E-MAIL"),
                               QStringLiteral("LETTERA"), QStringLiteral("COLLOQUIO"), QStringLiteral("SITO"), QStringLiteral("ALTRO")};
const QString kTitolo = QStringLiteral("REGISTRO AZIONI, CONTATTI E PROTOCOLLI");

const QColor kGrigio(128, 128, 128);

}  // namespace

// The caller's font must already be set, because the size is lowered from the current one and
// raised again by the same amount: the list's 9 points with a reduction of 2 print at 7 and return
// to 9. The colour goes back to black for the body.
void IntestazioneStampaUfficio(report::Report& r, const QString& sinistra, const QString& destra, double riduzione) {
  const double a = r.larghezzaStampabile(), x = r.margineSinistro();
  r.inizio();
  r.setDimensioneFont(r.carattere().punti - riduzione);
  r.setColoreTesto(kGrigio);
  r.stampaSinistra(sinistra, x);
  r.stampaDestra(destra, x + a);
  r.linea(x, r.fondoRiga(), x + a, r.fondoRiga());
  r.setDimensioneFont(r.carattere().punti + riduzione);
  r.setColoreTesto(Qt::black);
}

// Undoes its own size and colour changes as the heading does, so a page break does not alter the
// font of the body.
void PiePaginaStampaUfficio(report::Report& r, const QString& testo, double riduzione) {
  const double a = r.larghezzaStampabile(), x = r.margineSinistro();
  r.setDimensioneFont(r.carattere().punti - riduzione);
  r.setColoreTesto(kGrigio);
  // Moves to the foot first, since the rule and both texts take their height from the line reached
  // here.
  r.vaiAPiePagina();
  r.linea(x, r.cimaRiga(), x + a, r.cimaRiga());
  r.stampaSinistra(testo, x);
  // The total goes in as the report's macro and not as a number, because later pages do not exist
  // yet when a footer is drawn.
  r.stampaDestra(QStringLiteral("Pagina %1 di ").arg(r.paginaCorrente()) + report::MacroTotalePagine, x + a);
  r.setDimensioneFont(r.carattere().punti + riduzione);
  r.setColoreTesto(Qt::black);
}

// A second print under the same name replaces the first. An empty file name and a failed write
// both end in the message and an empty result, which the list's dialog takes as nothing printed.
QString ScriviEApriStampaUfficio(const report::Documento& d, const QString& nome) {
  const QString file = shared::NomeDocumentoUscita(shared::TempPath + QLatin1Char('/') + nome, QStringLiteral("PDF"),
                                                   shared::DocumentoEsistente::Sovrascrivi);
  QString e;
  if (file.isEmpty() || !report::salvaPdf(d, file, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere la stampa"), e);
    return {};
  }
  shared::ApriFile(file);
  return file;
}

namespace {

QString intestazioneStudio(db::Session& s) {
  return db::scalar(s, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE")).toString();
}

// Looks a login up once per print: the caller's hash keeps the answer, even an empty one, so a
// thousand rows by three users cost three queries. Codes of zero or less give an empty text
// without a query.
QString loginDi(db::Session& s, qint64 codice, QHash<qint64, QString>& cache) {
  if (codice <= 0) return {};
  if (!cache.contains(codice))
    cache.insert(codice, db::scalar(s, QStringLiteral("SELECT LOGIN FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString());
  return cache.value(codice);
}

}  // namespace

// A position outside the table gives 0 instead of reading past its end; position 0 gives 0 too,
// because the description has no fixed width.
double LarghezzaColonnaRegistro(int posizione) { return posizione >= 1 && posizione <= 8 ? kColonne[posizione].larghezza : 0; }

// The callbacks capture locals by reference, which holds because esegui() runs them before this
// function returns. The positions in imp.colonne serve as direct indexes into the column table and
// the row texts, so they must lie between 1 and 8.
report::Documento DisegnaRegistro(const QVector<RigaStampaRegistro>& righe, const ImpaginazioneRegistro& imp) {
  report::Report r;
  r.setOrientamento(QPageLayout::Landscape);
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(QStringLiteral("Registro"));
  const double a = r.larghezzaStampabile(), x0 = r.margineSinistro();
  // Example: landscape A4 leaves 297 - 30 = 267 mm. Ticking user, date, time, protocol and
  // category takes 30 + 20 + 17 + 30 + 30 = 127, so the description gets 140.
  double altre = 0;
  for (int c : imp.colonne) altre += LarghezzaColonnaRegistro(c);
  const double descrizione = a - altre;
  // The description leads whatever is ticked, which is why imp.colonne does not contain it.
  QList<int> colonne{0};
  colonne += imp.colonne;
  const auto larghezza = [&](int c) { return c == 0 ? descrizione : LarghezzaColonnaRegistro(c); };
  r.PrimaDiStampare = [](report::Report& rr) { rr.setFont(QStringLiteral("Arial"), 9); };
  r.NuovaPagina = [&](report::Report& rr) {
    IntestazioneStampaUfficio(rr, imp.titolo, imp.intestazione, 2);
    // The frame lies 5 mm inside the top and bottom margins: on a page 210 mm high it runs from 20
    // to 190.
    const double alto = rr.margineSuperiore() + 5, basso = rr.altezzaPagina() - rr.margineInferiore() - 5;
    rr.rettangolo(x0, alto, x0 + a, basso);
    // A rule falls on the right edge of its column, so the last one coincides with the side of the
    // frame.
    double x = x0;
    for (int c : colonne) {
      x += larghezza(c);
      rr.linea(x, alto, x, basso);
    }
    // Rows have to end at the frame's lower edge, not at the page margin below it.
    rr.setFondoSezione(basso);
    rr.nuovaRiga();
    rr.setYPos(rr.yPos() + 1);
    rr.setGrassetto(true);
    x = x0;
    for (int c : colonne) {
      QString t = QLatin1String(kColonne[c].intestazione);
      // One mm less than the column, so that a heading does not touch the rules beside it.
      const double w = larghezza(c) - 1;
      while (t.size() > 1 && rr.larghezzaTesto(t) > w) t = t.left(t.size() - 5) + QStringLiteral(" ...");
      rr.stampaCentro(t, x + larghezza(c) / 2);
      x += larghezza(c);
    }
    rr.setGrassetto(false);
    // After the 5 mm step the rule is drawn 3.5 mm back, that is 1.5 mm below the position of the
    // headings, which leaves room above the first row.
    rr.setYPos(rr.yPos() + 5);
    rr.linea(x0, rr.yPos() - 3.5, x0 + a, rr.yPos() - 3.5);
  };
  r.PiePagina = [&](report::Report& rr) {
    PiePaginaStampaUfficio(rr, QStringLiteral("Elenco stampato in data ") + shared::DataEstesa(imp.oggi), 2);
  };
  r.Stampa = [&](report::Report& rr) {
    // The cells use the same widths as the vertical rules of NuovaPagina; if the two differed, the
    // text would drift out of the frame's columns.
    rr.cancellaColonne();
    for (int c : colonne)
      rr.aggiungiColonna(report::Colonna::Segue, kColonne[c].destra ? report::Allineamento::Destra : report::Allineamento::Sinistra,
                         larghezza(c));
    for (const RigaStampaRegistro& riga : righe) {
      if (rr.righeRimaste() < 2) rr.nuovaPagina();
      // Wrapped 2 mm narrower than the column, which matches the 1 mm kept free on both sides
      // where the text is drawn.
      const QVector<report::Memo::Riga> testo = report::Memo::spezza(riga.testi[0], rr.carattere(), descrizione - 2);
      // Fills the fixed columns of the current line and skips the description's cell, since that
      // text is drawn separately and may take several lines.
      const auto celle = [&] {
        rr.primaColonna();
        rr.colonnaVuota();
        for (int c : imp.colonne) rr.stampaColonna(riga.testi[c]);
      };
      // An entry without a description still prints its other cells, on a single line.
      if (testo.isEmpty()) {
        celle();
        rr.nuovaRiga();
        continue;
      }
      for (int i = 0; i < testo.size(); ++i) {
        // The page break comes before the cells, so they stand beside the first line of the
        // description on the same page. Later lines carry the description alone, even at the top
        // of a new page.
        if (rr.righeRimaste() < 3) rr.nuovaPagina();
        if (i == 0) celle();
        rr.stampaGiustificato(testo.at(i).testo, x0 + 1, x0 + descrizione - 1, rr.yPos(), testo.at(i).fineParagrafo);
        rr.nuovaRiga();
      }
    }
  };
  r.esegui();
  return r.documento();
}

// Fills righe from one of two sources, the caller's table or a query on REGISTRO, and passes the
// rows of both through aggiungi, so filters and lookups work alike. Earlier content of righe is
// dropped first. The result is false only when the query cannot be opened, and errore is handed to
// that call for the reason.
bool LeggiRigheRegistro(db::Session& s, const SelezioneRegistro& sel, QVector<RigaStampaRegistro>* righe, QString* errore) {
  righe->clear();
  QHash<qint64, QString> login, soggetti, pratiche;
  // Names are kept for the length of the call, so a subject with many entries is looked up once.
  const auto nomeSoggetto = [&](qint64 k) {
    if (k <= 0) return QString();
    if (!soggetti.contains(k)) soggetti.insert(k, shared::NomeSoggetto(nullptr, k, false, false, false, true));
    return soggetti.value(k);
  };
  // Expects v in the order description, user, subject, protocol, media, category; both calls below
  // build it that way. Filtered rows leave before the login and subject lookups. The date limits
  // are inclusive. An entry without a date is dropped when a start date is given, because an
  // invalid QDate sorts before a valid one, and passes when only an end date is given.
  const auto aggiungi = [&](const QDate& data, const QTime& ora, const QVariantList& v, const QString& pratica) {
    RigaStampaRegistro r;
    r.data = data;
    r.inseritoDa = v.at(1).toLongLong();
    r.media = v.at(4).toString();
    r.categoria = v.at(5).toString();
    // The options' filters, row by row.
    if ((sel.dal.isValid() && data < sel.dal) || (sel.al.isValid() && data > sel.al)) return;
    // An empty choice switches its filter off; otherwise the match is exact, capitals included.
    if ((!sel.media.isEmpty() && r.media != sel.media) || (!sel.categoria.isEmpty() && r.categoria != sel.categoria)) return;
    if (sel.filtroUtente > 0 && r.inseritoDa != sel.filtroUtente) return;
    r.testi[0] = v.at(0).toString();
    r.testi[1] = loginDi(s, r.inseritoDa, login);
    r.testi[2] = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    r.testi[3] = ora.isValid() ? ora.toString(QStringLiteral("HH:mm")) : QString();
    r.testi[4] = v.at(3).toString();
    r.testi[5] = r.categoria;
    r.testi[6] = r.media;
    r.testi[7] = pratica;
    r.testi[8] = nomeSoggetto(v.at(2).toLongLong());
    righe->append(r);
  };
  // The caller's table keeps its own row order: the practice, user and subject restrictions and
  // the sort choice are not consulted here. The short description of a practice is read once per
  // practice number.
  if (sel.tabella) {
    db::Table& t = *sel.tabella;
    const auto campo = [&](int i, const char* nome) { return t.valueAt(i, t.fieldIndex(QLatin1String(nome))); };
    for (int i = 0; i < t.recordCount(); ++i) {
      const qint64 p = campo(i, "IDPRATICA").toLongLong();
      if (p > 0 && !pratiche.contains(p))
        pratiche.insert(p, db::scalar(s, QStringLiteral("SELECT DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"), {p}).toString());
      aggiungi(campo(i, "DATA").toDate(), campo(i, "ORA").toTime(),
               {campo(i, "DESCRIZIONE"), campo(i, "INSERITODA"), campo(i, "IDSOGGETTO"), campo(i, "PROTOCOLLO"), campo(i, "MEDIA"),
                campo(i, "CATEGORIA")},
               p > 0 ? pratiche.value(p) : QString());
    }
    return true;
  }
  // The first restriction that is set wins: practice, then user, then subject. With none of them
  // the whole register is read.
  QString dove;
  QVariantList valori;
  if (sel.pratica > 0) {
    dove = QStringLiteral(" WHERE R.IDPRATICA = ?");
    valori << sel.pratica;
  } else if (sel.utente > 0) {
    dove = QStringLiteral(" WHERE R.INSERITODA = ? AND R.DAESAMINARE = ?");
    valori << sel.utente << true;
  } else if (sel.soggetto > 0) {
    dove = QStringLiteral(" WHERE R.IDSOGGETTO = ?");
    valori << sel.soggetto;
  }
  // Keeps the index inside the list of sort fields. The 0 that an empty sort list yields becomes
  // 1, the inserting user.
  const int o = std::clamp(sel.ordinamento, 1, 8);
  const QString ordine = QLatin1String(kOrdinamenti[o]);
  // An empty value sorts lowest on both engines (PostgreSQL keeps NULL above everything).
  const QString vuoto = o >= 4 && o <= 7 ? QStringLiteral("%1 IS NULL OR %1 = ''").arg(ordine) : QStringLiteral("%1 IS NULL").arg(ordine);
  db::Query q(&s);
  // The CASE key follows the sort direction too: ascending puts empty values first, descending
  // puts them last. For positions 4 to 7, which are text, an empty string counts as empty just
  // like NULL. IDUNICO stays ascending and settles ties, so equal rows come out in a fixed order.
  q.setSql(QStringLiteral("SELECT R.DESCRIZIONE, R.INSERITODA, R.IDSOGGETTO, R.PROTOCOLLO, R.MEDIA, R.CATEGORIA, R.DATA, R.ORA, "
                          "P.DESCRIZIONEBREVE AS PRATICA FROM REGISTRO R LEFT JOIN PRATICHE P ON P.IDUNICO = R.IDPRATICA") +
           dove + QStringLiteral(" ORDER BY CASE WHEN %2 THEN 0 ELSE 1 END %3, %1 %3, R.IDUNICO")
                      .arg(ordine, vuoto, sel.decrescente ? QStringLiteral("DESC") : QStringLiteral("ASC")));
  for (const QVariant& v : valori) q.addBind(v);
  if (!q.open(errore)) return false;
  // The rows are read in full and the query closed before aggiungi runs, so that its own lookups
  // on the same session do not overlap this query.
  QList<std::tuple<QDate, QTime, QVariantList, QString>> letti;
  for (; !q.eof(); q.next())
    letti.append({q.value(6).toDate(), q.value(7).toTime(),
                  {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)}, q.value(8).toString()});
  q.close();
  for (const auto& [data, ora, v, pratica] : letti) aggiungi(data, ora, v, pratica);
  return true;
}

// The arguments set the mode: a caller's table, one practice, or one user's entries still to
// examine. With none of them the register is printed with the option to keep to the selected
// subject.
StampaRegistroForm::StampaRegistroForm(db::Table* tabella, qint64 pratica, qint64 utente, QWidget* parent)
    : QDialog(parent), tabella_(tabella), pratica_(pratica), utente_(utente) {
  setObjectName(QStringLiteral("StampaRegistroForm"));
  setWindowTitle(QStringLiteral("Stampa Registro"));
  auto* l = new QVBoxLayout(this);
  auto* gc = new QGroupBox(QStringLiteral(" Colonne da stampare: "), this);
  auto* g = new QGridLayout(gc);
  for (int i = 0; i < 9; ++i) {
    auto* c = new QCheckBox(QLatin1String(kColonne[i].didascalia), gc);
    c->setObjectName(QStringLiteral("CheckCOLONNA%1").arg(i));
    // Ticked before the signal is connected, because aggiornaOrdinamento uses a combo box that
    // does not exist yet at this point.
    c->setChecked(i <= 5);
    // Five boxes go in the first column and four in the second: position 7 lands on row 2 of
    // column 1, both counted from 0.
    g->addWidget(c, i % 5, i / 5);
    CheckCOLONNE << c;
    connect(c, &QCheckBox::toggled, this, &StampaRegistroForm::aggiornaOrdinamento);
  }
  // The description is part of every list, so its box stays ticked and locked.
  CheckCOLONNE[0]->setEnabled(false);
  l->addWidget(gc);
  auto* go = new QGroupBox(QStringLiteral(" Opzioni e filtri: "), this);
  auto* f = new QFormLayout(go);
  EditDALLADATA = new shared::EditorData(go);
  EditDALLADATA->setObjectName(QStringLiteral("EditDALLADATA"));
  EditALLADATA = new shared::EditorData(go);
  EditALLADATA->setObjectName(QStringLiteral("EditALLADATA"));
  ComboMEDIA = new QComboBox(go);
  ComboMEDIA->setObjectName(QStringLiteral("ComboMEDIA"));
  ComboMEDIA->addItems(kMediaStampa);
  ComboUTENTE = new QComboBox(go);
  ComboUTENTE->setObjectName(QStringLiteral("ComboUTENTE"));
  ComboCATEGORIA = new QComboBox(go);
  ComboCATEGORIA->setObjectName(QStringLiteral("ComboCATEGORIA"));
  CheckSOGGETTO = new QCheckBox(QStringLiteral("Stampa contatti del solo soggetto selezionato"), go);
  CheckSOGGETTO->setObjectName(QStringLiteral("CheckSOGGETTO"));
  CheckSOGGETTO->setChecked(true);
  ComboORDINAMENTO = new QComboBox(go);
  ComboORDINAMENTO->setObjectName(QStringLiteral("ComboORDINAMENTO"));
  ComboORDINE = new QComboBox(go);
  ComboORDINE->setObjectName(QStringLiteral("ComboORDINE"));
  ComboORDINE->addItems({QStringLiteral("CRESCENTE"), QStringLiteral("DECRESCENTE")});
  f->addRow(QStringLiteral(" Dalla data:"), EditDALLADATA);
  f->addRow(QStringLiteral(" Alla data:"), EditALLADATA);
  f->addRow(QStringLiteral(" Media:"), ComboMEDIA);
  f->addRow(QStringLiteral(" Utente:"), ComboUTENTE);
  f->addRow(QStringLiteral(" Categoria:"), ComboCATEGORIA);
  f->addRow(CheckSOGGETTO);
  auto* ordine = new QHBoxLayout;
  ordine->addWidget(ComboORDINAMENTO);
  ordine->addWidget(ComboORDINE);
  f->addRow(QStringLiteral(" Ordinamento:"), ordine);
  l->addWidget(go);
  auto* b = new QHBoxLayout;
  b->addStretch();
  auto* stampa = new QPushButton(QStringLiteral("Stampa"), this);
  stampa->setObjectName(QStringLiteral("ButtonSTAMPA"));
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  b->addWidget(stampa);
  b->addWidget(chiudi);
  l->addLayout(b);
  // The dialog closes only once a file has been written; after a failure it stays open with the
  // choices intact.
  connect(stampa, &QPushButton::clicked, this, [this] {
    if (!Stampa().isEmpty()) accept();
  });
  connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);

  // The lists, then the mode.
  ComboUTENTE->addItem(QString(), 0);
  // The blank first entry of this list and of the users means no filter; without a session it is
  // the only entry.
  ComboCATEGORIA->addItem(QString());
  if (db::Session* s = shared::SessioneDati()) {
    db::Query q(s);
    q.setSql(QStringLiteral("SELECT LOGIN, CODICE FROM SOGGETTI WHERE UTENTI = 'SI' ORDER BY LOGIN"));
    if (q.open())
      for (; !q.eof(); q.next()) ComboUTENTE->addItem(q.value(0).toString(), q.value(1));
    q.close();
    q.setSql(QStringLiteral("SELECT DESCRIZIONE FROM CATEGORIE ORDER BY DESCRIZIONE"));
    // If the table of categories is absent, the list keeps just its blank entry and no message
    // appears.
    if (s->tableExists(QStringLiteral("CATEGORIE")) && q.open())
      for (; !q.eof(); q.next()) ComboCATEGORIA->addItem(q.value(0).toString());
  }
  if (utente_ > 0) {
    // A user who is not in the list falls back to the blank entry, since findData gives -1. Rows
    // read by the query are restricted by utente_ all the same.
    ComboUTENTE->setCurrentIndex(std::max(0, ComboUTENTE->findData(utente_)));
    ComboUTENTE->setEnabled(false);
  }
  // Rows of a caller's table print in its order, so the sort controls would have no effect. The
  // protocol column is locked in its ticked state.
  if (tabella_) {
    CheckSOGGETTO->setChecked(false);
    CheckSOGGETTO->hide();
    CheckCOLONNE[4]->setEnabled(false);
    ComboORDINAMENTO->hide();
    ComboORDINE->hide();
    if (QWidget* etichetta = f->labelForField(ordine)) etichetta->hide();
  } else if (pratica_ > 0 || utente_ > 0) {
    CheckSOGGETTO->setChecked(false);
    CheckSOGGETTO->hide();
    // The rows all belong to one practice, which the title names, so its column is switched off
    // and locked.
    if (pratica_ > 0) {
      CheckCOLONNE[7]->setChecked(false);
      CheckCOLONNE[7]->setEnabled(false);
    }
  }
  aggiornaOrdinamento();
}

// Offers the ticked columns and stores their position as item data, because list indexes shift
// when a column is left out. The second entry is preselected: with the default ticks that is the
// date. Toggling a column rebuilds the list, so an earlier sort choice is lost.
void StampaRegistroForm::aggiornaOrdinamento() {
  ComboORDINAMENTO->clear();
  for (int i = 1; i < 9; ++i)
    if (CheckCOLONNE[i]->isChecked()) ComboORDINAMENTO->addItem(CheckCOLONNE[i]->text(), i);
  ComboORDINAMENTO->setCurrentIndex(ComboORDINAMENTO->count() > 1 ? 1 : 0);
}

// The first case that applies decides the addition. A practice numbered 123 and described as Lease
// gives a title ending in [123 - Lease]; a blank number drops the dash as well. A practice that
// cannot be read leaves the plain title.
QString StampaRegistroForm::titolo() const {
  if (utente_ > 0) return kTitolo + QStringLiteral(" DA ESAMINARE");
  if (tabella_) return kTitolo;
  db::Session* s = shared::SessioneDati();
  if (pratica_ > 0 && s) {
    db::Query q(s);
    q.setSql(QStringLiteral("SELECT ARCHIVIOPRATICA, DESCRIZIONEBREVE FROM PRATICHE WHERE IDUNICO = ?"));
    q.addBind(pratica_);
    if (!q.open() || q.eof()) return kTitolo;
    const QString numero = q.value(0).toString().trimmed();
    return kTitolo + QStringLiteral(" [") + (numero.isEmpty() ? QString() : numero + QStringLiteral(" - ")) + q.value(1).toString() +
           QLatin1Char(']');
  }
  shared::DatiMainForm* m = shared::MainForm();
  if (CheckSOGGETTO->isChecked() && m && m->TableSOGGETTI.isActive() && !m->TableSOGGETTI.isEmpty())
    return kTitolo + QStringLiteral(" di ") +
           QString(m->TableSOGGETTI.text(QStringLiteral("COGNOME-RAGSOC")) + QLatin1Char(' ') + m->TableSOGGETTI.text(QStringLiteral("NOME")))
               .trimmed();
  return kTitolo;
}

QString StampaRegistroForm::Stampa() {
  db::Session* s = shared::SessioneDati();
  if (!s) return {};
  SelezioneRegistro sel;
  sel.tabella = tabella_;
  sel.pratica = pratica_;
  sel.utente = utente_;
  shared::DatiMainForm* m = shared::MainForm();
  // The value -1 marks a ticked box with no current subject, which must stay distinct from 0,
  // meaning no restriction. The read is then skipped and the list is drawn without rows.
  if (!tabella_ && pratica_ <= 0 && utente_ <= 0 && CheckSOGGETTO->isChecked())
    sel.soggetto = m && m->TableSOGGETTI.isActive() && !m->TableSOGGETTI.isEmpty()
                       ? m->TableSOGGETTI.value(QStringLiteral("CODICE")).toLongLong()
                       : -1;
  // The item data carries the column position; the index in the combo box would point at the wrong
  // field as soon as a column is unticked.
  sel.ordinamento = ComboORDINAMENTO->currentData().toInt();
  sel.decrescente = ComboORDINE->currentIndex() == 1;
  sel.dal = EditDALLADATA->valore();
  sel.al = EditALLADATA->valore();
  sel.media = ComboMEDIA->currentText();
  sel.categoria = ComboCATEGORIA->currentText();
  sel.filtroUtente = ComboUTENTE->currentData().toLongLong();
  QVector<RigaStampaRegistro> righe;
  QString e;
  // With the box ticked and no subject selected there is nothing to list.
  if (sel.soggetto >= 0 && !LeggiRigheRegistro(*s, sel, &righe, &e)) {
    shared::MessaggioErrore(QStringLiteral("Impossibile leggere il registro"), e);
    return {};
  }
  ImpaginazioneRegistro imp;
  for (int i = 1; i < 9; ++i)
    if (CheckCOLONNE[i]->isChecked()) imp.colonne << i;
  imp.titolo = titolo();
  imp.intestazione = intestazioneStudio(*s);
  imp.oggi = shared::Oggi();
  // The wait cursor covers the drawing alone, so a message from the writing step appears with the
  // normal cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const report::Documento d = DisegnaRegistro(righe, imp);
  QApplication::restoreOverrideCursor();
  return ScriviEApriStampaUfficio(d, QStringLiteral("Registro"));
}

void EseguiStampaRegistro(db::Table* tabella, qint64 pratica, qint64 utente) {
  StampaRegistroForm f(tabella, pratica, utente, QApplication::activeWindow());
  f.exec();
}

// Works on the current row and on the table's own session. An inactive or empty table gives an
// empty path with no message.
QString EseguiStampaDettaglioRegistro(db::Table& t) {
  db::Session* s = t.session();
  if (!s || !t.isActive() || t.isEmpty()) return {};
  QHash<qint64, QString> login;
  const QString intestazione = intestazioneStudio(*s);
  QStringList allegati;
  // Files are looked for only when the entry is flagged DIGITALE and its protocol yields a folder.
  if (t.value(QStringLiteral("DIGITALE")).toBool()) {
    const QString cartella = shared::CartellaProtocollo(t.text(QStringLiteral("PROTOCOLLO")));
    if (!cartella.isEmpty()) {
      QStringList file;
      shared::ElencaFileRicorsivo(cartella, QStringLiteral("*"), file, true);
      const QDir base(cartella);
      // Files only, by their path inside the folder: a short name such as "1.pdf" is listed too.
      for (const QString& f : file)
        if (QFileInfo(f).isFile()) allegati << base.relativeFilePath(QFileInfo(f).absoluteFilePath());
      // Plain text order: 10.pdf comes before 2.pdf.
      allegati.sort();
    }
  }
  // An empty pair prints as a blank line and separates the blocks. An invalid date or time turns
  // into empty text, so its label still prints.
  const QList<std::pair<QString, QString>> voci{
      {QString(), QString()},
      {QStringLiteral("CODICE RECORD"), QString::number(t.currentKey())},
      {QStringLiteral("DATA DI INSERIMENTO"), t.value(QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy"))},
      {QStringLiteral("ORA DI INSERIMENTO"), t.value(QStringLiteral("ORA")).toTime().toString(QStringLiteral("HH:mm"))},
      {QStringLiteral("RECORD INSERITO DA"), loginDi(*s, t.value(QStringLiteral("INSERITODA")).toLongLong(), login)},
      {QString(), QString()},
      {QStringLiteral("MEDIA"), t.text(QStringLiteral("MEDIA"))},
      {QStringLiteral("DESCRIZIONE ESTESA"), t.text(QStringLiteral("DESCRIZIONE"))},
      {QStringLiteral("INCARICATO"), loginDi(*s, t.value(QStringLiteral("ASSEGNATOA")).toLongLong(), login)}};
  report::Report r;
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(QStringLiteral("Dettaglio registro"));
  // Portrait A4 leaves 180 mm, so values start 45 mm from the left margin. They are wrapped at 180
  // * 3 / 4 - 1 = 134 mm, exactly the space between valori + 1 and the right margin.
  const double a = r.larghezzaStampabile(), x0 = r.margineSinistro(), valori = x0 + a / 4;
  r.PrimaDiStampare = [](report::Report& rr) { rr.setFont(QStringLiteral("Arial"), 10); };
  r.NuovaPagina = [&](report::Report& rr) {
    IntestazioneStampaUfficio(rr, QStringLiteral("DETTAGLIO REGISTRO"), intestazione, 3);
    rr.nuovaRiga();
  };
  r.PiePagina = [&](report::Report& rr) { PiePaginaStampaUfficio(rr, QStringLiteral("Stampato in data ") + shared::DataEstesa(shared::Oggi()), 3); };
  r.Stampa = [&](report::Report& rr) {
    for (const auto& [etichetta, valore] : voci) {
      if (rr.righeRimaste() < 2) rr.nuovaPagina();
      rr.setGrassetto(true);
      rr.stampaSinistra(etichetta, x0);
      rr.setGrassetto(false);
      const QVector<report::Memo::Riga> testo = report::Memo::spezza(valore, rr.carattere(), a * 3 / 4 - 1);
      for (int i = 0; i < testo.size(); ++i) {
        // The first part shares its line with the label and must not break away from it. The loop
        // ends lines only between parts and the step after it ends the last one, so an empty value
        // still takes one line.
        if (i > 0 && rr.righeRimaste() < 2) rr.nuovaPagina();
        rr.stampaGiustificato(testo.at(i).testo, valori + 1, x0 + a, rr.yPos(), testo.at(i).fineParagrafo);
        if (i + 1 < testo.size()) rr.nuovaRiga();
      }
      rr.nuovaRiga();
    }
    if (allegati.isEmpty()) return;
    rr.nuovaRiga(2);
    // The heading is printed inside the loop, after the page check, so it stays on the same line
    // as the first file.
    for (int i = 0; i < allegati.size(); ++i) {
      if (rr.righeRimaste() < 2) rr.nuovaPagina();
      if (i == 0) {
        rr.setGrassetto(true);
        rr.stampaSinistra(QStringLiteral("ALLEGATI"), x0);
        rr.setGrassetto(false);
      }
      rr.stampaSinistra(allegati.at(i), valori + 1);
      rr.nuovaRiga();
    }
  };
  r.esegui();
  return ScriviEApriStampaUfficio(r.documento(), QStringLiteral("Dettaglio registro"));
}

}  // namespace office
