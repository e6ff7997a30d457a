/*
 * Prints the resources of the RISORSE table in two forms: a grouped and sorted list of one kind,
 * and the card of a single resource with its documents appended. A kind from 1 to 3 steers both,
 * deciding which choices are offered, how a shared database field is labelled and how wide some
 * columns are. The list works from names: the dialog offers them, voce() maps them to fields,
 * headings and widths, and the SQL is built from the mapped fields. The card takes its kind from
 * the record itself. Both are drawn by report callbacks that run inside esegui().
 */
#include "office/StampaRisorse.h"

#include "office/StampaRegistro.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/report/Report.h"
#include "platform/report/Uscite.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/Date.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/documenti/ImmaginiPdf.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace office {

namespace {

// A choice of the lists: its field, column heading and width in mm (0: the rest).
struct Voce {
  // The name offered in the dialog, which is also the lookup key. It differs from the field where
  // kinds share one: VERSIONE holds a serial number, a version or a publication year, and AUTORE
  // also holds the producer.
  const char* nome;
  const char* campo;
  const char* titolo;
  double larghezza;
};

// Returns an entry of a static table, so the pointer stays valid and nobody frees it; an unknown
// name gives null. The kind matters for two names: PRODUTTORE is 50 mm wide for kind 2 and 45
// otherwise, UBICAZIONE 25 mm for kind 3 and 40 otherwise. The other names are found whatever the
// kind, so a non-null result does not prove that a name belongs to it.
const Voce* voce(int tipo, const QString& nome) {
  static const Voce voci[] = {
      {"CODICE", "CODICE", "COD.", 15},           {"NOME", "NOME", "NOME", 0},
      {"TITOLO", "NOME", "TITOLO", 0},            {"NUMERO DI SERIE", "VERSIONE", "NUMERO DI SERIE", 40},
      {"VERSIONE", "VERSIONE", "VERSIONE", 25},   {"LICENZA", "SOTTOTITOLO", "LICENZA", 50},
      {"TIPOLOGIA", "ARGOMENTO", "TIPOLOGIA", 40}, {"INSTALLATO IN", "ARCHIVIAZIONE", "INSTALLATO IN", 40},
      {"AUTORE", "AUTORE", "AUTORE", 55},         {"EDITORE", "EDITORE", "EDITORE", 40},
      {"ANNO PUBBLICAZIONE", "VERSIONE", "ANNO", 15}, {"ARGOMENTO", "ARGOMENTO", "ARGOMENTO", 40},
      {"MEDIA", "MEDIA", "MEDIA", 25},            {"NOTE", "NOTE", "NOTE", 40}};
  // The two whose width follows the kind.
  static const Voce produttore[] = {{"PRODUTTORE", "AUTORE", "PRODUTTORE", 45}, {"PRODUTTORE", "AUTORE", "PRODUTTORE", 50}};
  static const Voce ubicazione[] = {{"UBICAZIONE", "ARCHIVIAZIONE", "UBICAZIONE", 40}, {"UBICAZIONE", "ARCHIVIAZIONE", "UBICAZIONE", 25}};
  if (nome == QLatin1String("PRODUTTORE")) return &produttore[tipo == 2 ? 1 : 0];
  if (nome == QLatin1String("UBICAZIONE")) return &ubicazione[tipo == 3 ? 1 : 0];
  for (const Voce& v : voci)
    if (nome == QLatin1String(v.nome)) return &v;
  return nullptr;
}

QStringList elenco(const char* const* v, int n) {
  QStringList r;
  for (int i = 0; i < n; ++i) r << QLatin1String(v[i]);
  return r;
}

// These lists give the sort choices and, in the same order, the printed columns. Their names must
// all be known to voce(), because the column widths are read straight from its result, and the
// counts passed to elenco must match the arrays.
QStringList ordinamentiCompleti(int tipo) {
  static const char* const a[] = {"CODICE", "NOME", "PRODUTTORE", "NUMERO DI SERIE", "TIPOLOGIA", "UBICAZIONE", "NOTE"};
  static const char* const s[] = {"CODICE", "NOME", "VERSIONE", "PRODUTTORE", "LICENZA", "TIPOLOGIA", "INSTALLATO IN", "NOTE"};
  static const char* const b[] = {"CODICE", "TITOLO", "AUTORE", "EDITORE", "ANNO PUBBLICAZIONE", "ARGOMENTO", "MEDIA", "UBICAZIONE", "NOTE"};
  return tipo == 2 ? elenco(s, 8) : tipo == 3 ? elenco(b, 9) : elenco(a, 7);
}

// Indexed by kind; the text serves as document title, page heading and PDF name. Place 0 is a
// filler, since kinds start at 1.
const char* const kFile[] = {"", "Hardware", "Software", "Biblioteca"};

QString studio(db::Session& s) { return db::scalar(s, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE")).toString(); }

}  // namespace

// These groupings also appear, spelt the same, in the full list of their kind, which lets
// OrdinamentiRisorse take the chosen one out by name.
QStringList RaggruppamentiRisorse(int tipo) {
  static const char* const a[] = {"PRODUTTORE", "TIPOLOGIA", "UBICAZIONE"};
  static const char* const s[] = {"PRODUTTORE", "TIPOLOGIA", "INSTALLATO IN"};
  static const char* const b[] = {"AUTORE", "EDITORE", "ARGOMENTO", "UBICAZIONE", "MEDIA"};
  return tipo == 2 ? elenco(s, 3) : tipo == 3 ? elenco(b, 5) : elenco(a, 3);
}

// Within a group the grouping value does not change and already stands above the rows, so it would
// add nothing as a sort field or as a column.
QStringList OrdinamentiRisorse(int tipo, const QString& raggruppamento) {
  QStringList r = ordinamentiCompleti(tipo);
  r.removeAll(raggruppamento);
  return r;
}

QString StampaInventarioRisorse(int tipo, const QString& raggruppamento, const QString& ordinamento) {
  db::Session* s = shared::SessioneDati();
  const Voce* gruppo = voce(tipo, raggruppamento);
  const Voce* ordine = voce(tipo, ordinamento);
  const QStringList colonne = OrdinamentiRisorse(tipo, raggruppamento);
  // A name can be mapped and still be refused: EDITORE has an entry, but for kind 1 it is not
  // among the columns. The same test refuses sorting by the grouping itself. The result is then an
  // empty path with no message.
  if (!s || !gruppo || !ordine || !colonne.contains(ordinamento)) return {};
  // The fields come from the fixed lists only; the kind is a bound value.
  db::Query q(s);
  q.setReadOnly(true);
  // Sorting by the group field first brings equal values together, and the print loop relies on
  // that when it starts a group at a change of value. IDUNICO gives equal rows a fixed order.
  q.setSql(QStringLiteral("SELECT CODICE, NOME, AUTORE, ARGOMENTO, ARCHIVIAZIONE, VERSIONE, SOTTOTITOLO, EDITORE, MEDIA, NOTE "
                          "FROM RISORSE WHERE PADRE = ? ORDER BY %1, %2, IDUNICO")
               .arg(QLatin1String(gruppo->campo), QLatin1String(ordine->campo)));
  q.addBind(tipo);
  QList<QVariantMap> righe;
  for (q.open(); q.isActive() && !q.eof(); q.next()) {
    QVariantMap r;
    for (const char* c : {"CODICE", "NOME", "AUTORE", "ARGOMENTO", "ARCHIVIAZIONE", "VERSIONE", "SOTTOTITOLO", "EDITORE", "MEDIA", "NOTE"})
      r.insert(QLatin1String(c), q.value(QLatin1String(c)));
    // The notes print up to their 512th character.
    r.insert(QStringLiteral("NOTE"), r.value(QStringLiteral("NOTE")).toString().left(512));
    righe << r;
  }
  report::Report rp;
  rp.setOrientamento(QPageLayout::Landscape);
  rp.setMargini(15, 15, 15, 15);
  const QString titolo = QLatin1String(kFile[qBound(1, tipo, 3)]);
  rp.setTitolo(titolo);
  const QString intestazione = studio(*s);
  QList<const Voce*> voci;
  double altre = 0;
  // Example for kind 1 grouped by TIPOLOGIA: code, producer, serial number, location and notes
  // take 15 + 45 + 40 + 40 + 40 = 180 mm, so of the 267 available the name gets 87.
  for (const QString& c : colonne) {
    voci << voce(tipo, c);
    altre += voci.last()->larghezza;
  }
  const double resto = rp.larghezzaStampabile() - altre;
  const auto larghezza = [&](const Voce* v) { return v->larghezza > 0 ? v->larghezza : resto; };
  // Sets the same columns in two styles: shaded and centred for the headings when ombra is above
  // 0, plain for the data. The code aligns right in the data rows; its name is tested as well as
  // its width because the year column is 15 mm wide too.
  const auto celle = [&](report::Report& r, int ombra) {
    r.cancellaColonne();
    for (const Voce* v : voci)
      r.aggiungiColonna(report::Colonna::Segue,
                        ombra == 0 && v->larghezza == 15 && qstrcmp(v->nome, "CODICE") == 0 ? report::Allineamento::Destra
                        : ombra > 0                                                         ? report::Allineamento::Centro
                                                                                            : report::Allineamento::Sinistra,
                        larghezza(v), -1, report::TuttiIBordi, ombra);
  };
  rp.PrimaDiStampare = [](report::Report& r) { r.setFont(QStringLiteral("Arial"), 9); };
  rp.NuovaPagina = [&](report::Report& r) { IntestazioneStampaUfficio(r, titolo.toUpper(), intestazione, 2); r.nuovaRiga(); };
  rp.PiePagina = [&](report::Report& r) {
    PiePaginaStampaUfficio(r, QStringLiteral("Elenco stampato in data ") + shared::DataEstesa(shared::Oggi()), 2);
  };
  rp.Stampa = [&](report::Report& r) {
    QString precedente;
    for (int i = 0; i < righe.size(); ++i) {
      const QString valoreGruppo = righe[i].value(QLatin1String(gruppo->campo)).toString();
      // The test on i is needed because precedente starts out empty: a first group with no value
      // would otherwise print without its name and headings.
      if (i == 0 || valoreGruppo != precedente) {
        // Seven lines let a group start with at least one row under its headings. The steps down
        // to that row use 1 + 2 + 1 = 4 lines and leave 3, just enough to pass the check made
        // before a row.
        if (r.righeRimaste() < 7) r.nuovaPagina();
        r.setGrassetto(true);
        r.nuovaRiga();
        r.stampaSinistra(valoreGruppo.isEmpty() ? QStringLiteral("NON SPECIFICATO") : valoreGruppo, r.margineSinistro());
        r.nuovaRiga(2);
        celle(r, 20);
        for (const Voce* v : voci) r.stampaColonna(QLatin1String(v->titolo));
        r.nuovaRiga();
        r.setGrassetto(false);
        // Back to the plain style; the columns set for the headings would otherwise shade and
        // centre the rows too.
        celle(r, 0);
        precedente = valoreGruppo;
      }
      // A group that runs on to a new page continues there without its name and headings. The
      // extra line keeps the rows clear of the page heading.
      if (r.righeRimaste() < 3) {
        r.nuovaPagina();
        r.nuovaRiga();
      }
      // simplified() turns line breaks and runs of spaces into single spaces, so a note of several
      // lines becomes one running text.
      for (const Voce* v : voci) r.stampaColonna(righe[i].value(QLatin1String(v->campo)).toString().simplified());
      r.nuovaRiga();
    }
  };
  rp.esegui();
  // The file is named after the kind, so a new Hardware list replaces the previous one and leaves
  // the Software list alone.
  return ScriviEApriStampaUfficio(rp.documento(), titolo);
}

namespace {

// Decides by the extension alone, in capitals or not: foto.Jpg becomes JPG and is accepted. A file
// refused here is neither listed on the card nor appended to it.
bool allegabile(const QString& file) {
  const QString e = QFileInfo(file).suffix().toUpper();
  return e == QLatin1String("PDF") || e == QLatin1String("JPG") || e == QLatin1String("BMP") || e == QLatin1String("JPEG") ||
         e == QLatin1String("PNG");
}

// One row of label and value cells: (label, value, width of the value, right-aligned).
struct Cella {
  QString etichetta, valore;
  double larghezza;
  bool destra = false;
};

// Draws one line of the card's grid. All columns are defined before the first cell is printed,
// hence the two passes. A label takes 20 mm, so the value widths plus 20 per cell should fill the
// 180 mm of the page: the card's first row has 10 + 85 + 25 + 3 * 20 = 180.
void rigaCelle(report::Report& r, const QList<Cella>& celle) {
  r.cancellaColonne();
  for (const Cella& c : celle) {
    r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Sinistra, 20, -1, report::TuttiIBordi, 12);
    r.aggiungiColonna(report::Colonna::Segue, c.destra ? report::Allineamento::Destra : report::Allineamento::Sinistra, c.larghezza,
                      -1, report::TuttiIBordi, 0);
  }
  for (const Cella& c : celle) {
    r.stampaColonna(c.etichetta);
    r.stampaColonna(c.valore);
  }
  r.nuovaRiga();
}

// Leaves a blank line and prints a shaded title. It replaces the columns in force, so a table that
// follows must define its own.
void barra(report::Report& r, const QString& testo, double larghezza) {
  r.nuovaRiga();
  r.cancellaColonne();
  r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Sinistra, larghezza, -1, report::TuttiIBordi, 12);
  r.stampaColonna(testo);
  r.nuovaRiga();
}

// The card's body, for the row of `t` (a query on the resource).
void corpoScheda(report::Report& r, const db::Query& t, int tipo, const QStringList& allegati, const QString& cartella) {
  // Both lambdas read the query's current record by field name. A missing date is invalid and
  // prints as empty text.
  const auto v = [&](const char* c) { return t.value(QLatin1String(c)).toString(); };
  const auto d = [&](const char* c) { return t.value(QLatin1String(c)).toDate().toString(QStringLiteral("dd/MM/yyyy")); };
  // Indexed directly by tipo, which StampaSchedaRisorsa has already limited to 1 to 3.
  static const char* const categorie[] = {"", "Attrezzatura", "Software", "Bibblioteca"};
  r.setYPos(r.yPos() + 5);
  rigaCelle(r, {{QStringLiteral("Codice"), v("CODICE"), 10, true},
                {tipo == 3 ? QStringLiteral("Titolo") : QStringLiteral("Nome"), v("NOME"), 85},
                {QStringLiteral("Categoria"), QLatin1String(categorie[tipo]), 25}});
  rigaCelle(r, {{tipo == 2 ? QStringLiteral("Installato in") : QStringLiteral("Ubicazione"), v("ARCHIVIAZIONE"), 160}});
  r.nuovaRiga();
  // The same field VERSIONE appears under a label that depends on the kind. The third cell goes
  // further and takes a different field for each kind, always 25 mm wide so that the row still
  // fills the page.
  const QString secondo = tipo == 1 ? QStringLiteral("Num. Serie") : tipo == 2 ? QStringLiteral("Versione") : QStringLiteral("Anno pubbl.");
  const Cella terza = tipo == 1 ? Cella{QStringLiteral("Data acquisto"), d("DATAACQUISTO"), 25, true}
                      : tipo == 2 ? Cella{QStringLiteral("Licenza"), v("SOTTOTITOLO"), 25, true}
                                  : Cella{QStringLiteral("Media"), v("MEDIA"), 25, true};
  rigaCelle(r, {{tipo == 3 ? QStringLiteral("Autore") : QStringLiteral("Produttore"), v("AUTORE"), 50}, {secondo, v("VERSIONE"), 45, true}, terza});
  rigaCelle(r, {{tipo == 3 ? QStringLiteral("Argomento") : QStringLiteral("Tipologia"), v("ARGOMENTO"), 160}});
  // SOTTOTITOLO is printed as a subtitle here, while for kind 2 the same field has already
  // appeared as the licence.
  if (tipo == 3) {
    rigaCelle(r, {{QStringLiteral("Editore"), v("EDITORE"), 160}});
    rigaCelle(r, {{QStringLiteral("Sottotitolo"), v("SOTTOTITOLO"), 160}});
  }
  barra(r, QStringLiteral("SCADENZE"), 90);
  // The warranty belongs to kind 1, maintenance to kinds 1 and 2, and the three free deadlines to
  // every kind, so the block has five, four or three rows. Rows without a date are printed as
  // well.
  QList<QPair<QString, QString>> scadenze;
  if (tipo == 1) scadenze.append({QStringLiteral("Data scadenza garanzia"), d("DATASCADENZAGARANZIA")});
  if (tipo <= 2) scadenze.append({QStringLiteral("Data scadenza contratto di manutenzione"), d("DATASCADENZAMANUTENZIONE")});
  for (const auto& [etichetta, data] : {std::pair{"ETICHETTASCADENZALIBERA1", "DATASCADENZALIBERA1"},
                                        {"ETICHETTASCADENZALIBERA2", "DATASCADENZALIBERA2"},
                                        {"ETICHETTASCADENZALIBERA3", "DATASCADENZALIBERA3"}})
    scadenze.append({v(etichetta), d(data)});
  for (const auto& [etichetta, data] : scadenze) {
    // The two widths, 60 + 30, add up to the 90 mm of the bar above.
    r.cancellaColonne();
    r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Sinistra, 60, -1, report::TuttiIBordi, 12);
    r.aggiungiColonna(report::Colonna::Segue, report::Allineamento::Destra, 30, -1, report::TuttiIBordi, 0);
    r.stampaColonna(etichetta);
    r.stampaColonna(data);
    r.nuovaRiga();
  }
  if (!v("NOTE").isEmpty()) {
    barra(r, QStringLiteral("NOTE"), r.larghezzaStampabile());
    const double x = r.margineSinistro();
    // Wrapped 4 mm narrower than the page, which matches the 2 mm kept free on both sides where
    // the lines are drawn.
    for (const report::Memo::Riga& riga : report::Memo::spezza(v("NOTE"), r.carattere(), r.larghezzaStampabile() - 4)) {
      if (r.righeRimaste() <= 2) r.nuovaPagina();
      r.stampaGiustificato(riga.testo, x + 2, x + r.larghezzaStampabile() - 2, r.yPos(), riga.fineParagrafo);
      r.nuovaRiga();
    }
  }
  if (!allegati.isEmpty()) {
    barra(r, QStringLiteral("ALLEGATI"), 90);
    r.stampaSinistra(QStringLiteral("I Seguenti documenti saranno allegati alla scheda della risorsa"), r.margineSinistro());
    r.nuovaRiga();
    // The numbering follows the same list that accodaAllegati walks through, so it gives the order
    // of the documents behind the card.
    for (int i = 0; i < allegati.size(); ++i) {
      r.stampaSinistra(QString::number(i + 1) + QStringLiteral(" - ") + QDir(cartella).relativeFilePath(allegati[i]), r.margineSinistro());
      r.nuovaRiga();
    }
  }
}

// The protocol's documents after the card: pictures as one page of their size
// (converted in a private folder, nothing of the protocol folder touched), PDFs as they are.
bool accodaAllegati(const QString& scheda, const QString& uscita, const QStringList& allegati, const QTemporaryDir& privata,
                    QString* errore) {
  pdf::DocumentoPdf documento;
  // Without the card there is nothing to append to, so a failure here ends the print. A document
  // that cannot be converted or loaded is skipped, and the loop goes on with the next.
  if (!documento.carica(scheda, errore)) return false;
  int n = 0;
  for (const QString& f : allegati) {
    QString pdf = f;
    if (QFileInfo(f).suffix().toUpper() != QLatin1String("PDF")) {
      // Numbered names keep apart pictures that have the same name in different subfolders, and
      // they cannot clash with scheda.pdf, which lies in the same private folder.
      pdf = privata.filePath(QString::number(++n) + QStringLiteral(".pdf"));
      if (!pdf::immagineInPdf(f, pdf, errore)) continue;
    }
    pdf::DocumentoPdf altro;
    if (altro.carica(pdf, errore)) documento.unisci(altro, errore);
  }
  return documento.salva(uscita, errore);
}

}  // namespace

// Draws the card first and then joins the documents to it. The query stays open throughout,
// because corpoScheda reads its fields while esegui() runs. A number with no record gives an empty
// path and no message.
QString StampaSchedaRisorsa(qint64 risorsa) {
  db::Session* s = shared::SessioneDati();
  if (!s) return {};
  db::Query t(s);
  t.setReadOnly(true);
  t.setSql(QStringLiteral("SELECT * FROM RISORSE WHERE IDUNICO = ?"));
  t.addBind(risorsa);
  if (!t.open() || t.eof()) return {};
  // A PADRE out of range is pulled to the nearest kind, so 0 prints as kind 1 and 7 as kind 3. The
  // label choices and the array of categories rely on this.
  const int tipo = qBound(1, int(t.value(QStringLiteral("PADRE")).toLongLong()), 3);
  const QString protocollo = t.value(QStringLiteral("PROTOCOLLO")).toString().trimmed();
  const QString cartella = protocollo.isEmpty() ? QString() : shared::CartellaProtocollo(protocollo);
  QStringList tutti, allegati;
  // A resource without a protocol number, or whose folder does not exist on disk, simply gets a
  // card with no documents.
  if (!cartella.isEmpty() && QDir(cartella).exists()) shared::ElencaFileRicorsivo(cartella, QStringLiteral("*.*"), tutti, true);
  for (const QString& f : tutti)
    if (allegabile(f)) allegati << f;
  report::Report rp;
  rp.setMargini(15, 15, 15, 15);
  rp.setTitolo(QStringLiteral("Scheda risorsa"));
  const QString intestazione = studio(*s);
  rp.PrimaDiStampare = [](report::Report& r) { r.setFont(QStringLiteral("Arial"), 8); };
  rp.NuovaPagina = [&](report::Report& r) { IntestazioneStampaUfficio(r, QStringLiteral("SCHEDA RISORSA"), intestazione, 1); r.nuovaRiga(); };
  rp.PiePagina = [&](report::Report& r) {
    PiePaginaStampaUfficio(r, QStringLiteral("Scheda stampata in data ") + shared::DataEstesa(shared::Oggi()), 1);
  };
  // What is captured by reference here, the open query included, has to live until esegui() has
  // returned.
  rp.Stampa = [&](report::Report& r) { corpoScheda(r, t, tipo, allegati, cartella); };
  rp.esegui();
  // The name is the same for all resources, so a new card replaces the one printed before.
  const QString file = shared::NomeDocumentoUscita(shared::TempPath + QStringLiteral("/Scheda risorsa"), QStringLiteral("PDF"),
                                                   shared::DocumentoEsistente::Sovrascrivi);
  QString e;
  // With documents to append the card is drawn in a private folder first, and the
  // whole written once.
  QTemporaryDir privata;
  // With no documents the card goes straight to its final place. The private folder is deleted
  // when privata goes out of scope, so the finished file has to lie outside it.
  const QString disegnata = allegati.isEmpty() ? file : privata.filePath(QStringLiteral("scheda.pdf"));
  // The steps run from left to right and stop at the first failure: no file name means nothing is
  // written, and the documents are joined only to a card that was saved.
  if (file.isEmpty() || !report::salvaPdf(rp.documento(), disegnata, &e) ||
      (!allegati.isEmpty() && !accodaAllegati(disegnata, file, allegati, privata, &e))) {
    shared::MessaggioErrore(QStringLiteral("Impossibile scrivere la stampa"), e);
    return {};
  }
  shared::ApriFile(file);
  return file;
}

// The controls are released one after the other: choosing a grouping fills and enables the sort
// list, and choosing a sort field enables the print button. The kind is limited first, because the
// lists depend on it.
StampaRisorseForm::StampaRisorseForm(int tipo, QWidget* parent) : QDialog(parent), nTipo(qBound(1, tipo, 3)) {
  setObjectName(QStringLiteral("StampaRisorseForm"));
  setWindowTitle(QStringLiteral("Stampa elenco risorse"));
  auto* l = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  ComboRAGGRUPPAMENTO = new QComboBox(this);
  ComboRAGGRUPPAMENTO->setObjectName(QStringLiteral("ComboRAGGRUPPAMENTO"));
  ComboRAGGRUPPAMENTO->addItems(RaggruppamentiRisorse(nTipo));
  // Filling the box has preselected its first entry; clearing that makes the user choose. The
  // signals are connected further down, so no handler runs here.
  ComboRAGGRUPPAMENTO->setCurrentIndex(-1);
  ComboORDINAMENTO = new QComboBox(this);
  ComboORDINAMENTO->setObjectName(QStringLiteral("ComboORDINAMENTO"));
  ComboORDINAMENTO->setEnabled(false);
  f->addRow(QStringLiteral(" Campo dati raggruppamento:"), ComboRAGGRUPPAMENTO);
  f->addRow(QStringLiteral(" Campo dati ordinamento:"), ComboORDINAMENTO);
  l->addLayout(f);
  auto* b = new QHBoxLayout;
  b->addStretch();
  ButtonSTAMPA = new QPushButton(QStringLiteral("Stampa"), this);
  ButtonSTAMPA->setObjectName(QStringLiteral("ButtonSTAMPA"));
  ButtonSTAMPA->setEnabled(false);
  auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  chiudi->setObjectName(QStringLiteral("ButtonCHIUDI"));
  b->addWidget(ButtonSTAMPA);
  b->addWidget(chiudi);
  l->addLayout(b);
  connect(ComboRAGGRUPPAMENTO, &QComboBox::currentIndexChanged, this, &StampaRisorseForm::raggruppamentoCambiato);
  connect(ComboORDINAMENTO, &QComboBox::currentIndexChanged, this, [this](int i) { ButtonSTAMPA->setEnabled(i >= 0); });
  connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
  // The dialog closes whatever the outcome; fileStampato keeps the path, which is empty when
  // nothing was written.
  connect(ButtonSTAMPA, &QPushButton::clicked, this, [this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fileStampato = StampaInventarioRisorse(nTipo, ComboRAGGRUPPAMENTO->currentText(), ComboORDINAMENTO->currentText());
    QApplication::restoreOverrideCursor();
    accept();
  });
}

// Example for kind 1: sorting by NOTE survives a change of grouping, while sorting by TIPOLOGIA is
// lost when TIPOLOGIA becomes the grouping, and printing stays disabled until another field is
// chosen.
void StampaRisorseForm::raggruppamentoCambiato() {
  const QString prima = ComboORDINAMENTO->currentText();
  // Refilling the list changes its index more than once, and each change would switch the print
  // button. With the signals blocked the button is not updated at all, which is why it is set by
  // hand at the end.
  ComboORDINAMENTO->blockSignals(true);
  ComboORDINAMENTO->clear();
  ComboORDINAMENTO->addItems(OrdinamentiRisorse(nTipo, ComboRAGGRUPPAMENTO->currentText()));
  // The ordering chosen stays while the list still has it.
  ComboORDINAMENTO->setCurrentIndex(ComboORDINAMENTO->findText(prima));
  ComboORDINAMENTO->blockSignals(false);
  ComboORDINAMENTO->setEnabled(ComboRAGGRUPPAMENTO->currentIndex() >= 0);
  ButtonSTAMPA->setEnabled(ComboORDINAMENTO->currentIndex() >= 0);
}

// A number other than 0 prints that card at once, and tipo is then ignored, because the card takes
// the kind from its record. Zero opens the dialog of the list.
void EseguiStampaRisorse(int tipo, qint64 risorsa) {
  if (risorsa != 0) {
    StampaSchedaRisorsa(risorsa);
    return;
  }
  StampaRisorseForm f(tipo, QApplication::activeWindow());
  f.exec();
}

}  // namespace office
