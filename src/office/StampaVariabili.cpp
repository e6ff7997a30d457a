#include "office/StampaVariabili.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/report/Report.h"
#include "shared/documenti/CorniceStampa.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace office {

namespace {

using report::Allineamento;
using report::Report;

// The saved slot sets: 3 the category's name, 4 and 5 the headings of the two
// blocks, 6 and 7 their rows.
enum Set { SetCategoria = 3, SetTesta = 4, SetTestaDomanda = 5, SetRighe = 6, SetRigheDomanda = 7 };
constexpr unsigned kLati = report::BordoSinistro | report::BordoDestro;
constexpr unsigned kTesta = kLati | report::BordoSuperiore;

report::Carattere carattere(const char* famiglia, double punti, bool grassetto = false) {
  report::Carattere c;
  c.famiglia = QLatin1String(famiglia);
  c.punti = punti;
  c.grassetto = grassetto;
  return c;
}

// A variable of one block: its name and the texts of the columns after it.
struct Riga {
  QString nome;
  QStringList testi;
};

// The two blocks of a category: without a question (the definition) and with one
// (the question, then the definition as the default answer). The texts wrap
// between fixed edges, millimetres from the page's left edge.
struct Blocco {
  int testa, righe;
  QStringList intestazioni;
  QList<std::pair<double, double>> margini;
};

const Blocco& blocco(bool domanda) {
  static const Blocco senza{SetTesta, SetRighe, {QStringLiteral("Nome variabile"), QStringLiteral("Definizione variabile")},
                            {{76, 185}}};
  static const Blocco con{SetTestaDomanda,
                          SetRigheDomanda,
                          {QStringLiteral("Nome variabile"), QStringLiteral("Testo domanda"), QStringLiteral("Valore di default")},
                          {{76, 134}, {136, 185}}};
  return domanda ? con : senza;
}

void definisciSet(Report& r, int numero, const QList<double>& larghezze, unsigned bordi, int ombra) {
  r.cancellaColonne();
  for (int i = 0; i < larghezze.size(); ++i)
    r.aggiungiColonna({i == 0 ? r.margineSinistro() : report::Colonna::Segue, larghezze.at(i), Allineamento::Sinistra, -1, bordi, ombra});
  r.salvaColonne(numero);
}

void primaDiStampare(Report& r) {
  r.setCarattere(carattere("Courier New", 9));
  definisciSet(r, SetCategoria, {180}, report::NessunBordo, 0);
  definisciSet(r, SetTesta, {60, 120}, kTesta, 10);
  definisciSet(r, SetTestaDomanda, {60, 60, 60}, kTesta, 10);
  definisciSet(r, SetRighe, {60, 120}, report::TuttiIBordi, 0);
  definisciSet(r, SetRigheDomanda, {60, 60, 60}, report::TuttiIBordi, 0);
  r.cancellaColonne();
}

// Only the right half of the footer line: "Pagina n di N" over a rule.
void piePagina(Report& r) {
  const report::Carattere tenuto = r.carattere();
  const QVector<report::Colonna> colonne = r.colonne();
  const double y = r.yPos();
  report::Carattere grigio = carattere("Arial", 7);
  grigio.colore = QColor(128, 128, 128);
  r.setCarattere(grigio);
  r.vaiAPiePagina();
  const double meta = r.larghezzaStampabile() / 2;
  r.cancellaColonne();
  r.aggiungiColonna(r.margineSinistro() + meta, Allineamento::Destra, meta, -1, report::BordoSuperiore);
  r.stampaColonna(shared::PaginaDiTotale());
  r.setColonne(colonne);
  r.setCarattere(tenuto);
  r.setYPos(y);
}

// One line of a block's cells with the given rules, the name (or nothing) in the first.
void celle(Report& r, int set, unsigned bordi, const QString& nome = QString()) {
  r.ripristinaColonne(set);
  for (report::Colonna& c : r.colonne()) c.bordi = bordi;
  r.stampaColonna(nome);
  for (int i = 1; i < r.colonne().size(); ++i) r.colonnaVuota();
}

// A row as many lines as its longest wrapped text; split across two pages its
// cells are closed at the bottom of one and opened again at the top of the next.
void stampaRiga(Report& r, const Blocco& b, const Riga& v) {
  QList<QVector<report::Memo::Riga>> testi;
  qsizetype n = 0;
  for (int k = 0; k < b.margini.size(); ++k) {
    testi << report::Memo::spezza(v.testi.value(k), r.carattere(), b.margini.at(k).second - b.margini.at(k).first);
    n = std::max(n, testi.last().size());
  }
  if (n == 0) {
    shared::NuovaPaginaSeServe(r, 3);
    celle(r, b.righe, report::TuttiIBordi, v.nome);
    r.nuovaRiga();
    return;
  }
  for (qsizetype i = 0; i < n; ++i) {
    if (r.righeRimaste() < 3) {
      if (i == 0) {
        r.nuovaPagina();
      } else {
        celle(r, b.righe, report::BordoSuperiore);
        r.nuovaPagina();
        celle(r, b.righe, report::BordoInferiore);
        r.nuovaRiga();
      }
    }
    unsigned bordi = kLati;
    if (i == 0) bordi |= report::BordoSuperiore;
    if (i == n - 1) bordi |= report::BordoInferiore;
    celle(r, b.righe, bordi, i == 0 ? v.nome : QString());
    for (int k = 0; k < testi.size(); ++k)
      if (i < testi.at(k).size()) r.stampaSinistra(testi.at(k).at(i).testo, b.margini.at(k).first);
    r.nuovaRiga();
  }
}

QList<Riga> righeBlocco(db::Session& dati, const QVariant& categoria, bool domanda) {
  db::Query q(&dati);
  // An empty question box is an unchecked one: those variables join the first block.
  q.setSql(QStringLiteral("SELECT NOME, VALORE, DOMANDAVALORE FROM VARIABILI WHERE CATEGORIA = ? AND ") +
           (domanda ? QStringLiteral("CHIEDIVALORE = ?") : QStringLiteral("(CHIEDIVALORE = ? OR CHIEDIVALORE IS NULL)")) +
           QStringLiteral(" ORDER BY NOME, IDUNICO"));
  q.addBind(categoria);
  q.addBind(domanda);
  QList<Riga> righe;
  if (q.open())
    for (; !q.eof(); q.next())
      righe << Riga{q.value(0).toString(), domanda ? QStringList{q.value(2).toString(), q.value(1).toString()}
                                                   : QStringList{q.value(1).toString()}};
  return righe;
}

void stampaBlocco(Report& r, const Blocco& b, const QList<Riga>& righe) {
  if (righe.isEmpty()) return;
  r.setCarattere(carattere("Arial", 9, true));
  r.nuovaRiga();
  shared::NuovaPaginaSeServe(r, 5);
  r.ripristinaColonne(b.testa);
  for (const QString& t : b.intestazioni) r.stampaColonna(t);
  r.setGrassetto(false);
  r.nuovaRiga();
  r.setCarattere(carattere("Courier New", 8));
  for (const Riga& v : righe) {
    stampaRiga(r, b, v);
    shared::AvanzaAvanzamento();
  }
}

void stampa(Report& r, db::Session& dati) {
  db::Query cat(&dati);
  cat.setSql(QStringLiteral("SELECT IDUNICO, NOME FROM VARIABILI WHERE CATEGORIA = 0 ORDER BY NOME, IDUNICO"));
  if (!cat.open()) return;
  for (; !cat.eof(); cat.next()) {
    r.setCarattere(carattere("Arial", 9, true));
    r.nuovaRiga();
    if (shared::NuovaPaginaSeServe(r, 7)) r.nuovaRiga();
    r.ripristinaColonne(SetCategoria);
    r.stampaColonna(cat.value(1).toString());
    r.nuovaRiga();
    shared::AvanzaAvanzamento();
    for (const bool domanda : {false, true}) stampaBlocco(r, blocco(domanda), righeBlocco(dati, cat.value(0), domanda));
  }
}

}  // namespace

bool DisegnaTabellaVariabili(db::Session& dati, report::Documento* documento, QString* errore) {
  const QString studio = shared::IntestazioneStudio(dati);
  shared::MostraAvanzamento(int(db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM VARIABILI")).toLongLong()));
  Report r;
  r.setUnita(report::Unita::Millimetri);
  r.setMargini(15, 15, 15, 15);
  r.setTitolo(QStringLiteral("Tabella Variabili"));
  r.PrimaDiStampare = primaDiStampare;
  r.NuovaPagina = [&studio](Report& x) {
    const report::Carattere tenuto = x.carattere();
    x.inizio();
    x.setCarattere(carattere("Arial", 7));
    shared::TitoloPaginaStampa(x, QStringLiteral("Tabella Variabili CAT"), studio, 7, tenuto.punti);
    x.setCarattere(tenuto);
  };
  r.PiePagina = piePagina;
  r.Stampa = [&dati](Report& x) { stampa(x, dati); };
  return shared::ComponiStampa(r, documento, errore);
}

}  // namespace office
