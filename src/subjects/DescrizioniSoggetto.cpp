#include "subjects/DescrizioniSoggetto.h"

#include "platform/db/Table.h"
#include "shared/dati/Date.h"

#include <QDate>

namespace subjects {

namespace {

QString testo(const LettoreCampo& campo, const char* nome) {
  const QVariant v = campo(QString::fromLatin1(nome));
  return v.isNull() ? QString() : v.toString();
}

QDate data(const LettoreCampo& campo, const char* nome) {
  const QVariant v = campo(QString::fromLatin1(nome));
  if (v.isNull()) return {};
  const QDate d = v.toDate();
  return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Appends the parts of the identity after the name; `valore` gives a field's text
// as it goes into the result (escaped for RTF when needed).
void aggiungiIdentita(QString& t, const LettoreCampo& campo, const std::function<QString(const char*)>& valore) {
  auto pieno = [&](const char* nome) { return !testo(campo, nome).isEmpty(); };
  // " (PR)", ", street" and " n. number" of a place, each only when filled.
  auto luogo = [&](const char* prov, const char* via, const char* civico) {
    if (pieno(prov)) t += QStringLiteral(" (") + valore(prov) + QLatin1Char(')');
    if (via && pieno(via)) {
      t += QStringLiteral(", ") + valore(via);
      if (pieno(civico)) t += QStringLiteral(" n. ") + valore(civico);
    }
  };
  if (testo(campo, "NATURA") != QLatin1String("PERSONA FISICA")) {
    if (pieno("LSEDELEG")) {
      t += QStringLiteral(", con sede legale in ") + valore("LSEDELEG");
      luogo("PSEDELEG", "ISEDELEG", "NCIVICOSEDELEG");
    }
    if (pieno("LSEDEOPE")) {
      t += QStringLiteral(", sede operativa in ") + valore("LSEDEOPE");
      luogo("PSEDEOPE", "ISEDEOPE", "NCIVICOSEDEOPE");
    }
    if (pieno("TRIBUNALE")) {
      t += QStringLiteral(", iscritta presso il Tribunale di ") + valore("TRIBUNALE");
      if (pieno("REGIMP")) t += QStringLiteral(", Reg. Imp. ") + valore("REGIMP");
      if (pieno("REA")) t += QStringLiteral(", R.E.A. n. ") + valore("REA");
    }
    if (pieno("CODFIS")) t += QStringLiteral(", codice fiscale ") + valore("CODFIS");
    if (pieno("PIVA")) t += QStringLiteral(", partita IVA ") + valore("PIVA");
    if (pieno("LEGALI")) t += QStringLiteral(", rappresentata da ") + valore("LEGALI");
    return;
  }
  if (pieno("LDINAS")) {
    t += testo(campo, "SESSO") == QLatin1String("MASCHILE") ? QStringLiteral(", nato a ") : QStringLiteral(", nata a ");
    t += valore("LDINAS");
    luogo("PDINAS", nullptr, nullptr);
    const QDate nascita = data(campo, "DDINAS");
    if (nascita.isValid()) t += QStringLiteral(" il giorno ") + shared::DataEstesa(nascita);
  }
  if (pieno("LDIRES")) {
    t += QStringLiteral(", residente in ") + valore("LDIRES");
    luogo("PDIRES", "IDIRES", "NCIVICODIRES");
  }
  if (pieno("CODFIS")) t += QStringLiteral(", codice fiscale ") + valore("CODFIS");
}

// Appends " value" for each filled field after `prefisso`, the text trimmed before each.
void aggiungiNumeri(QString& t, const LettoreCampo& campo, const char* prefisso, std::initializer_list<const char*> campi) {
  bool qualcuno = false;
  for (const char* c : campi) qualcuno = qualcuno || !testo(campo, c).isEmpty();
  if (!qualcuno) return;
  t += QString::fromLatin1(prefisso);
  for (const char* c : campi) {
    const QString v = testo(campo, c);
    if (v.isEmpty()) continue;
    t = t.trimmed() + QLatin1Char(' ') + v;
  }
}

QString cellaSylk(int riga, int colonna, QString valore) {
  valore.remove(QLatin1Char('"'));
  valore.replace(QLatin1Char(';'), QStringLiteral(";;"));
  return QStringLiteral("C;Y%1;X%2;K\"").arg(riga).arg(colonna) + valore + QStringLiteral("\"\r\n");
}

}  // namespace

LettoreCampo LettoreRigaCorrente(const db::Table& tabella) {
  return [&tabella](const QString& campo) { return tabella.hasField(campo) ? tabella.value(campo) : QVariant(); };
}

LettoreCampo LettoreRiga(const db::Table& tabella, int posizione) {
  return [&tabella, posizione](const QString& campo) {
    const int f = tabella.fieldIndex(campo);
    if (f < 0) return QVariant();
    // The current row may hold an edit not yet posted: read it as the card shows it.
    return posizione == tabella.recNo() ? tabella.value(f) : tabella.valueAt(posizione, f);
  };
}

QString TestoRtf(const QString& testo) {
  QString out;
  out.reserve(testo.size());
  for (const QChar c : testo) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += QLatin1Char('\\');
      out += c;
    } else if (u == '\n') {
      out += QStringLiteral("\\line ");
    } else if (u == '\r') {
      continue;
    } else if (u < 0x80) {
      out += c;
    } else {
      // RTF counts \u values as signed 16-bit numbers; "?" stands in for readers without Unicode.
      out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
    }
  }
  return out;
}

QString ComponiDescrizioneSoggetto(bool rtf, const LettoreCampo& campo) {
  QString t = rtf ? QStringLiteral("\\pard\\plain\\f0\\fs20\\cf0\\b ") : QString();
  auto valore = [&](const char* nome) { return rtf ? TestoRtf(testo(campo, nome)) : testo(campo, nome); };
  if (testo(campo, "NATURA") != QLatin1String("PERSONA FISICA")) {
    t += valore("COGNOME-RAGSOC");
    if (rtf) t = t.trimmed() + QStringLiteral("\\b0");
  } else {
    t = QString(t + valore("COGNOME-RAGSOC") + QLatin1Char(' ') + valore("NOME")).trimmed();
    if (rtf) t += QStringLiteral("\\b0");
  }
  aggiungiIdentita(t, campo, valore);
  return t;
}

QString ComponiDescrizioneSoggetto(bool rtf, const db::Table& tabella) {
  return ComponiDescrizioneSoggetto(rtf, LettoreRigaCorrente(tabella));
}

QString ComponiContattiSoggetto(const LettoreCampo& campo, const QStringList& didascalie) {
  QString t;
  aggiungiIdentita(t, campo, [&](const char* nome) { return testo(campo, nome); });
  aggiungiNumeri(t, campo, ", tel. ", {"TELUFF1", "TELUFF2", "TELUFF3", "TELABI1", "TELABI2"});
  aggiungiNumeri(t, campo, ", cell. ", {"CELLULARE1", "CELLULARE2"});
  if (!testo(campo, "FAXUFF").isEmpty()) t += QStringLiteral(", fax ") + testo(campo, "FAXUFF");
  if (!testo(campo, "PEC").isEmpty()) t += QStringLiteral(", e-mail (PEC) ") + testo(campo, "PEC");
  aggiungiNumeri(t, campo, ", e-mail ", {"EMAIL1", "EMAIL2"});
  for (int i = 1; i <= 5; ++i) {
    const QString v = campo(QStringLiteral("TESTOLIBERO%1").arg(i)).toString();
    if (v.isEmpty()) continue;
    const QString didascalia = i <= didascalie.size() ? didascalie.at(i - 1).trimmed() : QString();
    t += QStringLiteral(". ") + didascalia + QLatin1Char(' ') + v;
  }
  return t;
}

QString ComponiRigaSYLK(int riga, const LettoreCampo& campo) {
  const bool giuridica = testo(campo, "NATURA") != QLatin1String("PERSONA FISICA");
  const QDate nascita = data(campo, "DDINAS");
  const QStringList celle{
      testo(campo, "COGNOME-RAGSOC"),
      testo(campo, "NOME"),
      testo(campo, "LDINAS"),
      testo(campo, "PDINAS"),
      nascita.isValid() ? nascita.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
      testo(campo, giuridica ? "LSEDELEG" : "LDIRES"),
      testo(campo, giuridica ? "PSEDELEG" : "PDIRES"),
      testo(campo, giuridica ? "ISEDELEG" : "IDIRES") + QLatin1Char(' ') +
          testo(campo, giuridica ? "NCIVICOSEDELEG" : "NCIVICODIRES"),
      testo(campo, giuridica ? "PIVA" : "CODFIS")};
  QString t;
  for (int i = 0; i < celle.size(); ++i) t += cellaSylk(riga, i + 1, celle.at(i));
  return t;
}

QString ComponiElencoDescrizioni(const QStringList& descrizioni, const QString& finePara) {
  const int n = int(descrizioni.size());
  if (n == 0) return {};
  if (n == 1) return descrizioni.first() + QLatin1Char(' ');
  QString t;
  for (int i = 0; i < n; ++i) {
    const QString fine = i == n - 1 ? QStringLiteral(".") : i == n - 2 ? QStringLiteral(" e") : QStringLiteral(";");
    t += QStringLiteral("- ") + descrizioni.at(i) + fine + finePara;
  }
  return t;
}

TestiSoggetti ComponiTestiSoggetti(const db::Table& tabella, const QList<int>& posizioni) {
  QStringList piane;
  QStringList ricche;
  QString righe;
  int riga = 0;
  for (int p : posizioni) {
    const LettoreCampo campo = LettoreRiga(tabella, p);
    piane << ComponiDescrizioneSoggetto(false, campo);
    ricche << ComponiDescrizioneSoggetto(true, campo);
    righe += ComponiRigaSYLK(++riga, campo);
  }
  TestiSoggetti t;
  t.testo = ComponiElencoDescrizioni(piane);
  t.rtf = QStringLiteral("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl\\red0\\green0\\blue0;}") +
          ComponiElencoDescrizioni(ricche, QStringLiteral("\\par ")) + QStringLiteral(" }");
  t.sylk = QStringLiteral("ID;P\r\n") + righe + QStringLiteral("\r\nE");
  return t;
}

QString ComponiTestoSoggettiSelezionati(const db::Table& tabella, const QList<int>& posizioni) {
  QStringList piane;
  for (int p : posizioni) piane << ComponiDescrizioneSoggetto(false, LettoreRiga(tabella, p));
  return ComponiElencoDescrizioni(piane);
}

}  // namespace subjects
