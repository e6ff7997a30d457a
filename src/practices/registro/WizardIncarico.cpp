#include "practices/registro/WizardIncarico.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/Date.h"
#include "shared/Numeri.h"

#include <QDate>
#include <QHash>

namespace practices {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The services chosen on a line: the destination, then "id" or "id<TAB>count" per line.
struct SceltaDecreto {
  QString destinazione;
  QList<QPair<QString, int>> prestazioni;
};

SceltaDecreto leggiScelta(const QString& testo) {
  SceltaDecreto s;
  const QStringList righe = QString(testo).replace(kCrLf, QStringLiteral("\n")).split(QLatin1Char('\n'));
  for (int i = 0; i < righe.size(); ++i) {
    const QString r = righe.at(i).trimmed();
    if (i == 0) {
      s.destinazione = r;
      continue;
    }
    if (r.isEmpty()) continue;
    const QStringList p = righe.at(i).split(QLatin1Char('\t'));
    s.prestazioni.append({p.at(0).trimmed(), p.size() > 1 ? p.at(1).trimmed().toInt() : 0});
  }
  return s;
}

// The numbered entries of a decree choice, appended to `voci`.
void vociDecreto(db::Session* decreto, const QString& scelta, QStringList& voci) {
  if (!decreto) return;
  const SceltaDecreto s = leggiScelta(scelta);
  db::Query t(decreto);
  t.setSql(QStringLiteral("SELECT COUNT(*) FROM TAVOLAZ1 WHERE IDDESTINAZIONEFUNZIONALE = ?"));
  t.addBind(s.destinazione);
  if (!t.open() || t.eof() || t.value(0).toLongLong() == 0) return;
  QHash<QString, int> conteggi;
  for (const auto& p : s.prestazioni) conteggi.insert(p.first, p.second);
  db::Query q(decreto);
  q.setSql(QStringLiteral("SELECT IDPRESTAZIONE, DESCRIZIONEPRESTAZIONE FROM TAVOLAZ2 ORDER BY IDPRESTAZIONE"));
  if (!q.open()) return;
  for (; !q.eof(); q.next()) {
    const QString id = q.value(0).toString().trimmed();
    if (!conteggi.contains(id)) continue;
    QString v = QString::number(voci.size() + 1) + QStringLiteral(") ") + q.value(1).toString();
    if (conteggi.value(id) > 0) v += QStringLiteral(" (") + QString::number(conteggi.value(id) + 1) + QStringLiteral(" adempimenti)");
    voci << v;
  }
}

}  // namespace

const QStringList& ModelliIncarico() {
  static const QStringList m = {QStringLiteral("ST"), QStringLiteral("GM"), QStringLiteral("AI"), QStringLiteral("LP"),
                                QStringLiteral("SP")};
  return m;
}

int TipoComposizioneIncarico(const QString& modello) { return int(ModelliIncarico().indexOf(modello)) + 2; }

QList<PaginaIncarico> PagineIncarico(const QString& m) {
  QList<PaginaIncarico> p{PaginaIncarico::Setup};
  if (m != QLatin1String("SP")) p << PaginaIncarico::Oggetto;
  p << PaginaIncarico::Descrizione;
  if (m == QLatin1String("ST")) p << PaginaIncarico::CompensiST;
  const bool gm = m == QLatin1String("GM") || m == QLatin1String("SP");
  const bool ai = m == QLatin1String("AI") || m == QLatin1String("LP");
  if (gm) p << PaginaIncarico::CompensiGM;
  if (ai) p << PaginaIncarico::CompensiAI;
  if (gm) p << PaginaIncarico::AltriGM;
  if (ai) p << PaginaIncarico::AltriAI;
  return p;
}

QString ModelloInizialeIncarico(bool superBonus, const QString& titolo) {
  if (superBonus) return QStringLiteral("SP");
  return titolo == QLatin1String("Architetto") || titolo == QLatin1String("Ingegnere") ? QStringLiteral("AI")
                                                                                      : QStringLiteral("GM");
}

void DefaultModelloIncarico(QVariantMap& d, const QString& m) {
  d.insert(QStringLiteral("ALLEGATOPREVENTIVO"), false);
  if (m == QLatin1String("SP")) {
    d.insert(QStringLiteral("ALLEGATOPREVENTIVO"), true);
    d.insert(QStringLiteral("NUMEROCOPIE"), 2);
  } else if (m == QLatin1String("LP")) {
    d.insert(QStringLiteral("CASO1"), QStringLiteral("NO"));
    d.insert(QStringLiteral("CASO2"), QStringLiteral("NO"));
  } else if (m == QLatin1String("ST")) {
    d.insert(QStringLiteral("TEMPIESPLETAMENTO"), QStringLiteral("Non sono richieste con carattere d'urgenza"));
    d.insert(QStringLiteral("MODALITADETERMINAZIONECOMPENSI"),
             ModalitaCompensi(d.value(QStringLiteral("OPZIONEA")).toBool(), d.value(QStringLiteral("OPZIONEB")).toBool()));
  }
}

double MassimoVariazioneIncarico(const QString& m) { return m == QLatin1String("SP") ? 0 : 10; }

double PercentualeMassimale(double importo) { return importo > 5000000.0 ? 20 : 10; }

QString ModalitaCompensi(bool a, bool b) {
  if (a && b) return QStringLiteral("OPZIONEAB");
  if (a) return QStringLiteral("OPZIONEA");
  if (b) return QStringLiteral("OPZIONEB");
  return QString();
}

void ImpostaCasiIncarico(QVariantMap& d) {
  d.insert(QStringLiteral("CASO1"), d.value(QStringLiteral("OPZIONECASO1")).toBool() ? QStringLiteral("SI") : QStringLiteral("NO"));
  d.insert(QStringLiteral("CASO2"), d.value(QStringLiteral("OPZIONECASO2")).toBool() ? QStringLiteral("SI") : QStringLiteral("NO"));
}

QString EtichettaDocumentoIncarico(db::Session& dati, qint64 id) {
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT TIPODOCUMENTO, NUMDOCUMENTO, DATA FROM FATTURE WHERE IDUNICO = ?"));
  q.addBind(id < 0 ? -id : id);
  if (!q.open() || q.eof()) return QString();
  const QString data = q.value(2).toDate().toString(QStringLiteral("dd-MM-yyyy"));
  const qint64 numero = q.value(1).toLongLong();
  return q.value(0).toString() + (numero < 1 ? QString() : QStringLiteral(" n. ") + QString::number(numero)) +
         QStringLiteral(" del ") + data;
}

void PrelevaDaDocumentoIncarico(db::Session& dati, db::Session* decreto, qint64 idFattura, DestinazionePrelievo dest,
                                const QString& modello, QVariantMap& d) {
  const qint64 id = idFattura < 0 ? -idFattura : idFattura;
  double percSpese = 0;
  QString oggetto;
  {
    db::Query q(&dati);
    q.setSql(QStringLiteral("SELECT ALIQUOTACONGLOBAMENTO, OGGETTO FROM FATTURE WHERE IDUNICO = ?"));
    q.addBind(id);
    if (q.open() && !q.eof()) {
      percSpese = q.value(0).toDouble();
      oggetto = q.value(1).toString();
    }
  }
  if (dest == DestinazionePrelievo::Oggetto) {
    d.insert(QStringLiteral("OGGETTO"), oggetto);
    return;
  }
  const bool sp = modello == QLatin1String("SP");
  QStringList voci;
  double prestazioni = 0, spese = 0;
  db::Query q(&dati);
  q.setSql(QStringLiteral("SELECT TEMPN1, ORDINE, DESCRIZIONE, COMPENSONETTO, IDPRESTAZIONISELEZIO FROM DETTAGLI "
                          "WHERE PARCELLA = ? ORDER BY PARCELLA, ORDINE"));
  q.addBind(id);
  if (q.open()) {
    for (; !q.eof(); q.next()) {
      const double tipo = q.value(0).toDouble();
      if (tipo == 0) {
        const QString scelta = q.value(4).toString();
        if (sp && !scelta.trimmed().isEmpty())
          vociDecreto(decreto, scelta, voci);
        else
          voci << QString::number(voci.size() + 1) + QStringLiteral(") ") + q.value(2).toString();
        prestazioni += q.value(3).toDouble();
      } else if (tipo == 1 && q.value(1).toInt() == 999) {
        spese += q.value(3).toDouble();
      }
    }
  }
  const QString testo = voci.join(kCrLf + kCrLf);
  if (dest == DestinazionePrelievo::Descrizione || dest == DestinazionePrelievo::ImportoEDescrizione)
    d.insert(QStringLiteral("DESCRIZIONEINCARICO"), testo);
  if (dest == DestinazionePrelievo::Descrizione) return;
  if (!sp) {
    d.insert(QStringLiteral("IMPORTOONORARIO"), prestazioni);
    return;
  }
  d.insert(QStringLiteral("IMPORTOONORARIO"), prestazioni + spese);
  d.insert(QStringLiteral("IMPORTOPRESTAZIONI"), prestazioni);
  d.insert(QStringLiteral("IMPORTOSPESE"), spese);
  d.insert(QStringLiteral("PERCSPESE"), shared::Arrotonda(2, spese) != 0 ? QVariant(percSpese) : QVariant());
}

}  // namespace practices
