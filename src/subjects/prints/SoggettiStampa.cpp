/*
 * Supplies the subject prints with row reading, shared texts and cursor control. A print sets a
 * position on a RigaTabella and asks for fields by name; the column is looked up once and reused
 * for later rows. The main form's two sessions supply the letterhead and the declared decimals,
 * with an empty text or the caller's default when they are not open.
 */
#include "subjects/prints/SoggettiStampa.h"

#include "platform/report/Report.h"
#include "shared/dati/Globali.h"

namespace subjects::prints {

const RigaTabella::Campo& RigaTabella::campo(const QString& nome) const {
  auto it = campi_.find(nome);
  // Missing names are cached too, with a negative index that readers turn into an empty value. Use
  // the returned reference before looking up another field, since an insert can move the hash
  // entries.
  if (it == campi_.end()) it = campi_.insert(nome, Campo{t_.fieldIndex(nome), t_.fieldType(nome)});
  return *it;
}

QVariant RigaTabella::valore(const QString& nome) const {
  const Campo& c = campo(nome);
  return c.indice < 0 ? QVariant() : t_.valueAt(pos_, c.indice);
}

QString RigaTabella::testo(const QString& nome) const {
  const Campo& c = campo(nome);
  if (c.indice < 0) return {};
  const QVariant v = t_.valueAt(pos_, c.indice);
  return v.isNull() ? QString() : db::Table::plainText(c.tipo, v);
}

QString TitoloElenco(const SoggettiStampa& s) {
  return s.gruppo <= 0 ? QStringLiteral("ELENCO SOGGETTI") : QStringLiteral("ELENCO ") + s.testoGruppo;
}

QString PrimaRigaIntestazione() {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionDATA.isOpen() || !m->SessionDATA.tableExists(QStringLiteral("INTESTAZIONE"))) return {};
  return db::scalar(m->SessionDATA, QStringLiteral("SELECT INTESTA1 FROM INTESTAZIONE")).toString();
}

int DecimaliDichiarati(const QString& tabella, const QString& campo, int altrimenti) {
  shared::DatiMainForm* m = shared::MainForm();
  if (!m || !m->SessionSYSTEM.isOpen()) return altrimenti;
  const QVariant v = db::scalar(m->SessionSYSTEM, QStringLiteral("SELECT SIZE FROM TABELLE WHERE NOMETABELLA = ? AND NOMECAMPO = ?"),
                                {tabella, campo});
  return v.isValid() && !v.isNull() ? v.toInt() : altrimenti;
}

void PerOgniSoggetto(report::Report& r, const db::Table& soggetti, const QList<qint64>& chiavi,
                     const std::function<void(const RigaTabella&, qint64)>& stampa) {
  RigaTabella s(soggetti);
  bool prima = true;
  for (qint64 k : chiavi) {
    const int p = soggetti.positionOfKey(k);
    if (p < 0) continue;
    // The flag follows printed rows, not keys: with keys 5, 8, 9 and 5 gone, 8 still starts on the
    // first page.
    if (!prima) r.nuovaPagina();
    prima = false;
    s.setPosizione(p);
    stampa(s, k);
  }
}

void DimensioneRiga(report::Report& r, double punti) {
  const double cima = r.cimaRiga();
  r.setDimensioneFont(punti);
  // If cimaRiga goes from 20 to 18 with the larger font, the position moves down by 2.
  r.setYPos(r.yPos() + cima - r.cimaRiga());
}

QString Unisci(const QString& a, const QString& b) { return QString(a + QLatin1Char(' ') + b).trimmed(); }

QString Nominativo(const RigaTabella& r) { return Unisci(r.testo(QStringLiteral("COGNOME-RAGSOC")), r.testo(QStringLiteral("NOME"))); }

}  // namespace subjects::prints
