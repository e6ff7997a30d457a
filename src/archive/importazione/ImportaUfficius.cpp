/*
 * Copies practices, phases, subjects and invoices from an Ufficius database into the archive.
 * EseguiImportaUfficius opens source and destination, and the class Importazione lists the steps
 * that EseguiImportazione carries out. Main rows keep the keys of the source, so links between
 * tables stay valid; child rows packed as markup inside text columns are cut out by the parsing
 * functions and numbered anew after their parents. The steps share one Scrittore, which also
 * brings the counters into line at the end. Generated passwords travel in the EsitoUfficius
 * result.
 */
#include "archive/importazione/ImportaUfficius.h"

#include "archive/ConnessioniServer.h"
#include "archive/CursoreAttesa.h"
#include "archive/importazione/ImportaVazuSt.h"
#include "archive/importazione/LettoreMdb.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "shared/dati/Password.h"

#include <QLocale>
#include <QRegularExpression>

namespace archive::importazione {

namespace {

// Decodes in one pass, so decoded text is not decoded again: "&amp;lt;" gives "&lt;" and not "<".
QString DecodificaRiferimenti(QString t) {
  if (!t.contains(QLatin1Char('&'))) return t;
  static const QRegularExpression rif(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|amp|lt|gt|quot|apos);"));
  QString fuori;
  qsizetype da = 0;
  for (auto it = rif.globalMatch(t); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    fuori += t.mid(da, m.capturedStart() - da);
    const QString n = m.captured(1);
    // A numeric reference carries its code in hexadecimal after #x or in decimal after #: "&#233;"
    // leaves "233" to convert, which is é.
    char32_t c = 0;
    bool ok = true;
    if (n.startsWith(QLatin1String("#x")) || n.startsWith(QLatin1String("#X")))
      c = n.mid(2).toUInt(&ok, 16);
    else if (n.startsWith(QLatin1Char('#')))
      c = n.mid(1).toUInt(&ok, 10);
    else
      c = n == QLatin1String("amp") ? U'&' : n == QLatin1String("lt") ? U'<' : n == QLatin1String("gt") ? U'>'
                                           : n == QLatin1String("quot") ? U'"' : U'\'';
    // A number that overflows, is zero or lies beyond the Unicode range keeps its original text
    // instead of becoming a wrong character.
    if (ok && c > 0 && c <= 0x10FFFF)
      fuori += QString::fromUcs4(&c, 1);
    else
      fuori += m.captured(0);
    da = m.capturedEnd();
  }
  return fuori + t.mid(da);
}

}  // namespace

// Cuts rows with double-quoted attributes into items that callers address by position. With the
// marker "ROW IdAttore", a row <ROW IdAttore="5" Nome="" IdAnagrafica="12"/> gives three items,
// the third being IdAnagrafica="12" with its quotes. An empty attribute still leaves its name in
// the item, so later positions do not move. References stay encoded here, because a decoded < or
// quote would cut a value in two.
QVector<QStringList> RigheUfficius(const QString& colonna, const QString& marcatore) {
  QVector<QStringList> righe;
  for (QString pezzo : colonna.split(QLatin1Char('<'))) {
    if (!pezzo.contains(marcatore)) continue;
    pezzo.remove(QStringLiteral("/>"));
    QStringList items;
    for (const QString& i : pezzo.split(QStringLiteral("\" "))) {
      const QString t = i.trimmed();
      if (!t.isEmpty()) items << t;
    }
    righe << items;
  }
  return righe;
}

// From IdAnagrafica="12 the prefix goes first and the quote next, leaving 12. An item that does
// not start with the prefix comes back with its own attribute name still in it. Quotes are removed
// before decoding, so one written as &quot; inside a value survives.
QString ValoreUfficius(const QString& item, const QString& prefisso) {
  QString v = item.trimmed();
  if (v.startsWith(prefisso)) v = v.mid(prefisso.size());
  v.remove(QLatin1Char('"'));
  return DecodificaRiferimenti(v);
}

// Parses rows whose attributes are in single quotes, and returns them by attribute name, so unlike
// RigheUfficius the order of the attributes after the first does not matter.
QVector<QHash<QString, QString>> RigheDettaglioUfficius(const QString& testo) {
  QString t = testo;
  t.remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  QVector<QHash<QString, QString>> righe;
  for (QString pezzo : t.split(QLatin1Char('<'))) {
    // The marker includes the first attribute, so a row counts only when IdOrdinamento directly
    // follows the row name.
    if (!pezzo.contains(QLatin1String("row IdOrdinamento"))) continue;
    // Without this removal the first key would be "z:row IdOrdinamento" and the lookup of
    // IdOrdinamento would find nothing.
    pezzo.remove(QStringLiteral("z:row")).remove(QStringLiteral("/>"));
    QHash<QString, QString> r;
    for (const QString& i : pezzo.split(QStringLiteral("' "))) {
      const QString item = i.trimmed();
      // The first equals sign separates name from value, so further ones stay in the value. A
      // piece without a name before the sign is skipped.
      const qsizetype uguale = item.indexOf(QLatin1Char('='));
      if (uguale <= 0) continue;
      QString v = item.mid(uguale + 1);
      v.remove(QLatin1Char('\''));
      r.insert(item.left(uguale), DecodificaRiferimenti(v));
    }
    righe << r;
  }
  return righe;
}

// Reads a decimal point whatever the system's locale: "12.50" gives 12.5. Empty or unreadable text
// gives no value, which lets callers tell a missing number from a zero.
std::optional<double> NumeroUfficius(const QString& testo) {
  bool ok = false;
  const double d = QLocale::c().toDouble(testo.trimmed(), &ok);
  if (!ok) return std::nullopt;
  return d;
}

// Uses the first eight characters, so a time after the date is ignored: "20240315T10:00:00" gives
// 15 March 2024. Other text gives an invalid date.
QDate DataUfficius(const QString& testo) { return QDate::fromString(testo.trimmed().left(8), QStringLiteral("yyyyMMdd")); }

QPair<QString, QString> CartellaEFileUfficius(const QString& percorso) {
  const qsizetype b = percorso.lastIndexOf(QLatin1Char('\\'));
  return {percorso.left(b + 1), percorso.mid(b + 1)};
}

namespace {

// Holds one run of the import. Session, reader, options, progress and result are references or
// pointers to the caller's objects, so those must outlive it.
class Importazione {
 public:
  Importazione(db::Session& dati, TabellaEsterna& origine, const OpzioniUfficius& o, const Avanzamento& a, EsitoUfficius* esito)
      : dati_(dati), scrivi_(dati), origine_(origine), opz_(o), av_(a), esito_(esito) {}
  bool esegui(QString* e);

 private:
  // Puts the table's name before the reader's error, since the same function loads the tables of
  // all the steps.
  bool leggi(const QString& tabella, Sorgente* s, QString* e) {
    if (LeggiSorgente(origine_, tabella, s, e)) return true;
    *e = QStringLiteral("Tabella ") + tabella + QStringLiteral(": ") + *e;
    return false;
  }
  void riga(const QString& tabella, int n, int tot) { av_.record(tabella, n, tot); }
  void fase(const QString& t) { if (av_.fase) av_.fase(t); }
  // A new row's key is known only after its INSERT, so ORDINE is set by a second statement. Using
  // the key as order keeps the rows in the sequence of insertion.
  bool ordineDaIdUnico(const QString& tabella, const QVariant& k, QString* e) {
    return dati_.execute(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET ORDINE = IDUNICO WHERE IDUNICO = ?"), {k}, e);
  }

  bool pratiche(QString* e);
  bool fasi(QString* e);
  bool anagrafiche(QString* e);
  bool fatture(QString* e);

  db::Session& dati_;
  Scrittore scrivi_;
  TabellaEsterna& origine_;
  const OpzioniUfficius& opz_;
  const Avanzamento& av_;
  EsitoUfficius* esito_;
};

// Goes through the source rows twice: first the practices with their own keys, then the parties
// that refer to them.
bool Importazione::pratiche(QString* e) {
  Sorgente s;
  if (!leggi(QStringLiteral("PRATICHE"), &s, e)) return false;
  // Looked up with the trimmed, upper-cased type. A type not in this table leaves TIPO unset.
  static const QHash<QString, int> tipi{{QStringLiteral("CATASTALI"), -5}, {QStringLiteral("LAVORI PRIVATI"), 0},
                                        {QStringLiteral("LAVORI PUBBLICI"), 0}, {QStringLiteral("PERIZIE"), -8},
                                        {QStringLiteral("STIME"), -4},     {QStringLiteral("SUCCESSIONI"), -2}};
  static const QHash<QString, QString> ruoli{{QStringLiteral("Coordinatore sicurezza F.P."), QStringLiteral("COORDINATORE494PROG")},
                                             {QStringLiteral("Coordinatore sicurezza F.E."), QStringLiteral("COORDINATORE494ESEC")},
                                             {QStringLiteral("Rappresentante dei lavoratori"), QStringLiteral("RAPPRESENTANTELAVORATORI")}};
  for (int r = 0; r < s.righe.size(); ++r) {
    riga(s.nome, r + 1, int(s.righe.size()));
    const auto val = [&](const char* c) { return s.valore(r, QLatin1String(c)); };
    Valori v{{QStringLiteral("IDUNICO"), val("IDPRATICA")},          {QStringLiteral("STATO"), val("STATO")},
             {QStringLiteral("ARCHIVIOPRATICA"), val("CODICE")},     {QStringLiteral("DESCRIZIONEBREVE"), val("DENOMINAZIONE")},
             {QStringLiteral("DESCRIZIONEESTESA"), val("OGGETTO")},  {QStringLiteral("COMUNEIMMOBILE"), val("LOCALIZCOMUNE")},
             {QStringLiteral("INDIRIZZOIMMOBILE"), val("LOCALIZVIA")}, {QStringLiteral("DATAAPERTURA"), val("DATAPRATICA")},
             {QStringLiteral("ALIQUOTASPESEGENERALI"), val("PERCSPESEGEN")}, {QStringLiteral("NOTE"), val("NOTE")}};
    const QString tipologia = val("TIPOLOGIA").toString().trimmed().toUpper();
    if (tipi.contains(tipologia)) v.insert(QStringLiteral("TIPO"), tipi.value(tipologia));
    // A later actor of the same role wins.
    for (const QStringList& a : RigheUfficius(val("TBATTORI").toString(), QStringLiteral("ROW IdAttore"))) {
      // Items 2 and 3 are read below, so a shorter row is passed over.
      if (a.size() <= 3) continue;
      // The role has to match a key of ruoli exactly, letter case included; another role gives an
      // empty field name and is ignored.
      const QString campo = ruoli.value(ValoreUfficius(a.at(3), QStringLiteral("Qualita=")));
      if (!campo.isEmpty()) v.insert(campo, ValoreUfficius(a.at(2), QStringLiteral("IdAnagrafica=")));
    }
    if (!scrivi_.inserisci(QStringLiteral("PRATICHE"), v, nullptr, e)) return false;
  }
  // Practices kept their keys: the parties are numbered past them in their own table.
  for (int r = 0; r < s.righe.size(); ++r) {
    const QVariant pratica = s.valore(r, QStringLiteral("IDPRATICA"));
    const QString committente = s.valore(r, QStringLiteral("IDCOMMITTENTE")).toString().trimmed();
    for (const QStringList& p : RigheUfficius(s.valore(r, QStringLiteral("TBSOGGETTI")).toString(), QStringLiteral("ROW IdSoggetto"))) {
      if (p.size() <= 2) continue;
      const QString soggetto = ValoreUfficius(p.at(2), QStringLiteral("IdAnagrafica="));
      // The party who is also the practice's client is marked as signatory. The test for empty
      // text keeps a party without a code from matching a practice without a client.
      Valori v{{QStringLiteral("IDPRATICA"), pratica},
               {QStringLiteral("IDSOGGETTO"), soggetto},
               {QStringLiteral("FIRMATARIO"), !soggetto.isEmpty() && soggetto == committente}};
      // The quality is optional: a row of three items still produces a party.
      if (p.size() > 3) v.insert(QStringLiteral("QUALITA"), ValoreUfficius(p.at(3), QStringLiteral("Qualita=")));
      QVariant k;
      if (!scrivi_.inserisci(QStringLiteral("PARTI"), v, &k, e) || !ordineDaIdUnico(QStringLiteral("PARTI"), k, e)) return false;
    }
  }
  return true;
}

// Phases and their costs both end up in ITER. The phases are written first with the source's keys,
// and the counter is then moved past them, so that costs given new numbers cannot collide with a
// phase.
bool Importazione::fasi(QString* e) {
  Sorgente s;
  if (!leggi(QStringLiteral("FASIATTIVITA"), &s, e)) return false;
  for (int r = 0; r < s.righe.size(); ++r) {
    riga(s.nome, r + 1, int(s.righe.size()));
    const auto val = [&](const char* c) { return s.valore(r, QLatin1String(c)); };
    const qint64 padre = val("IDPARENT").toLongLong();
    // A phase without a parent hangs from its practice, written as a negative key to set it apart
    // from a phase: with IDPARENT 0 and IDPRATICA 12 PADRE is -12, with IDPARENT 7 it is 7. The
    // total adds three amounts, an empty one counting as 0.
    const Valori v{{QStringLiteral("PADRE"), padre != 0 ? padre : -val("IDPRATICA").toLongLong()},
                   {QStringLiteral("IDUNICO"), val("IDFASEATTIVITA")},
                   {QStringLiteral("ORDINE"), val("IDORDINAMENTO")},
                   {QStringLiteral("FATTODA"), val("IDRESPONSABILE")},
                   {QStringLiteral("DESCRIZIONE"), val("TITOLO")},
                   {QStringLiteral("TOTALE"), val("IMPORTORISORSE").toDouble() + val("IMPORTOPRESTAZIONI").toDouble() +
                                                  val("IMPORTOSPESE").toDouble()},
                   {QStringLiteral("IDPRATICA"), val("IDPRATICA")}};
    if (!scrivi_.inserisci(QStringLiteral("ITER"), v, nullptr, e)) return false;
  }
  // The phases kept their keys: their costs are numbered past every one of them.
  if (!scrivi_.allineaContatore(QStringLiteral("ITER"), e)) return false;
  // Needs the aligned counter, hence a second pass instead of writing the costs inside the first
  // loop.
  for (int r = 0; r < s.righe.size(); ++r) {
    const auto val = [&](const char* c) { return s.valore(r, QLatin1String(c)); };
    const QVariant pratica = val("IDPRATICA");
    for (const QStringList& c : RigheUfficius(val("TBCOSTI").toString(), QStringLiteral("ROW IdRisorsa"))) {
      // The items are read by position up to index 8, so a row with another number of items is
      // skipped rather than read out of place.
      if (c.size() != 9) continue;
      Valori v{{QStringLiteral("PADRE"), val("IDFASEATTIVITA")},
               {QStringLiteral("FATTODA"), ValoreUfficius(c.at(1), QStringLiteral("IdOwner="))},
               {QStringLiteral("FATTOIL"), DataUfficius(ValoreUfficius(c.at(3), QStringLiteral("Data=")))},
               {QStringLiteral("DESCRIZIONE"), ValoreUfficius(c.at(4), QStringLiteral("Costo="))},
               {QStringLiteral("UNITA"), ValoreUfficius(c.at(6), QStringLiteral("UnMis="))},
               {QStringLiteral("IDPRATICA"), pratica}};
      // Types 1 and 2 fall together in TIPODSP 2, while 0 becomes 3 and 3 becomes 4. Another value
      // leaves the field unset.
      const QString tipo = ValoreUfficius(c.at(2), QStringLiteral("Tipo="));
      if (tipo == QLatin1String("0")) v.insert(QStringLiteral("TIPODSP"), 3);
      else if (tipo == QLatin1String("1") || tipo == QLatin1String("2")) v.insert(QStringLiteral("TIPODSP"), 2);
      else if (tipo == QLatin1String("3")) v.insert(QStringLiteral("TIPODSP"), 4);
      const std::optional<double> qt = NumeroUfficius(ValoreUfficius(c.at(7), QStringLiteral("QT=")));
      const std::optional<double> prezzo = NumeroUfficius(ValoreUfficius(c.at(8), QStringLiteral("ImportoPrezzo=")));
      if (qt) v.insert(QStringLiteral("QUANTITA"), *qt);
      if (prezzo) v.insert(QStringLiteral("UNITARIO"), *prezzo);
      // A missing quantity or price leaves its own field unset but counts as 0 in the total: 3 at
      // 12.5 gives 37.5, and 3 without a price gives 0.
      v.insert(QStringLiteral("TOTALE"), prezzo.value_or(0) * qt.value_or(0));
      QVariant k;
      if (!scrivi_.inserisci(QStringLiteral("ITER"), v, &k, e) || !ordineDaIdUnico(QStringLiteral("ITER"), k, e)) return false;
    }
    for (const QStringList& d : RigheUfficius(val("TBELABORATI").toString(), QStringLiteral("ROW IdElaborato"))) {
      if (d.size() != 9) continue;
      const auto [cartella, file] = CartellaEFileUfficius(ValoreUfficius(d.at(2), QStringLiteral("FileName=")));
      // The dot is sought in the file name alone, so one in a folder name is not mistaken for an
      // extension. "pianta.dwg" gives ".DWG", dot included; a name without a dot gives empty text.
      const qsizetype punto = file.lastIndexOf(QLatin1Char('.'));
      const QString estensione = punto < 0 ? QString() : file.mid(punto).toUpper();
      const Valori v{{QStringLiteral("IDPRATICA"), pratica},
                     {QStringLiteral("NOMECOMPOSTO"), file},
                     {QStringLiteral("PATHCOMPOSTO"), cartella},
                     {QStringLiteral("TIPO"), opz_.indiceIcona ? opz_.indiceIcona(estensione) : 1},
                     {QStringLiteral("DATA"), DataUfficius(ValoreUfficius(d.at(6), QStringLiteral("AGGData=")))},
                     {QStringLiteral("REVISIONE"), ValoreUfficius(d.at(7), QStringLiteral("RVSNumero="))},
                     {QStringLiteral("NOTE"), ValoreUfficius(d.at(8), QStringLiteral("Note="))},
                     {QStringLiteral("PADRE"), 0}};
      QVariant k;
      if (!scrivi_.inserisci(QStringLiteral("DOCUMENTI"), v, &k, e) || !ordineDaIdUnico(QStringLiteral("DOCUMENTI"), k, e)) return false;
    }
  }
  return true;
}

// Writes each subject under its source key and fills different fields by type and legal nature.
// Users are set aside in a list while the loop runs, because their mail folders are written after
// all the subjects.
bool Importazione::anagrafiche(QString* e) {
  Sorgente s;
  if (!leggi(QStringLiteral("TANAGRAFICA"), &s, e)) return false;
  QVector<QPair<QVariant, QString>> utenti;  // code, upper-cased login
  for (int r = 0; r < s.righe.size(); ++r) {
    riga(s.nome, r + 1, int(s.righe.size()));
    const auto val = [&](const char* c) { return s.valore(r, QLatin1String(c)); };
    const int tipo = val("TIPO").toInt();
    // Rows of type 6 are not imported.
    if (tipo == 6) continue;
    Valori v{{QStringLiteral("CODICE"), val("IDANAGRAFICA")},
             {QStringLiteral("CODICEUTENTE"), val("IDANAGRAFICA").toString()},
             {QStringLiteral("TITOLO"), val("SPECIFICARAGSOC")},
             {QStringLiteral("CODFIS"), val("CODICEFISCALE")},
             {QStringLiteral("PIVA"), val("PARTITAIVA")},
             {QStringLiteral("TELUFF1"), val("TELEFONO")},
             {QStringLiteral("FAXUFF"), val("FAX")},
             {QStringLiteral("CELLULARE1"), val("CELLULARE")},
             {QStringLiteral("EMAIL1"), val("EMAIL")},
             {QStringLiteral("SOGGETTORA"), val("SOGGETTORITENUTA")},
             {QStringLiteral("REGIMP"), val("REGISTROIMPRESE")},
             {QStringLiteral("CAPSOC"), val("IMPORTOCAPSOC")},
             {QStringLiteral("DATAALBO"), val("APDATA")},
             {QStringLiteral("NUMEROALBO"), val("APNUMERO")}};
    // Types 0 and 2 are the users: 0 gets the highest level and the administrator flag, 2 the
    // middle level. Both PERMESSI strings are 16 characters long.
    if (tipo == 0 || tipo == 2) {
      // The trimmed, upper-cased login is used for the subject and again for the database user, so
      // the two names agree.
      const QString login = val("USERNAME").toString().trimmed().toUpper();
      v.insert(QStringLiteral("UTENTI"), QStringLiteral("SI"));
      v.insert(QStringLiteral("LOGIN"), login);
      v.insert(QStringLiteral("LIVELLO"), tipo == 0 ? QStringLiteral("MASSIMO") : QStringLiteral("MEDIO"));
      v.insert(QStringLiteral("PERMESSI"), tipo == 0 ? QString(16, QLatin1Char('7')) : QStringLiteral("3333333333333033"));
      if (tipo == 0) v.insert(QStringLiteral("ISADMIN"), true);
      // Ufficius users have no password: on the server each gets one, shown once at the end.
      if (opz_.server && !login.isEmpty() && opz_.generaPassword) {
        const QString password = opz_.generaPassword();
        // The subject stores only the hash. The plain password stays in the result, where it
        // serves to create the database user and is then shown to the user of the program.
        const QString hash = shared::HashPasswordUtente(password);
        // An empty hash counts as a failure and stops the import, so no user is stored with an
        // empty password field.
        if (hash.isEmpty()) {
          *e = QStringLiteral("Impossibile cifrare la password dell'utente ") + login;
          return false;
        }
        v.insert(QStringLiteral("PASSWORD"), hash);
        esito_->passwordGenerate.append({login, password});
      }
      // Users without a login are added too, so they also get their mail folders.
      utenti.append({val("IDANAGRAFICA"), login});
    } else if (tipo == 3) {
      v.insert(QStringLiteral("PROFESSIONISTI"), QStringLiteral("SI"));
    } else if (tipo == 4) {
      // For type 4 the flag depends on TIPOEX: 1 is a client, 2 a supplier, and with another value
      // neither flag is set.
      if (val("TIPOEX").toInt() == 1) v.insert(QStringLiteral("CLIENTI"), QStringLiteral("SI"));
      if (val("TIPOEX").toInt() == 2) v.insert(QStringLiteral("FORNITORI"), QStringLiteral("SI"));
    }
    // The same source columns for address, postcode, town and province go to the registered office
    // of a legal person or to the residence of a natural one. A legal person is also marked as a
    // company, in addition to the flags set above.
    if (val("NATURAGIURIDICA").toInt() == 1) {
      v.insert(QStringLiteral("COGNOME-RAGSOC"), val("RAGIONESOCIALE"));
      v.insert(QStringLiteral("ISEDELEG"), val("INDIRIZZO"));
      v.insert(QStringLiteral("CAPSEDELEG"), val("CAP"));
      v.insert(QStringLiteral("LSEDELEG"), val("CITTA"));
      v.insert(QStringLiteral("PSEDELEG"), val("PROVINCIA"));
      v.insert(QStringLiteral("NATURA"), QStringLiteral("PERSONA GIURIDICA"));
      v.insert(QStringLiteral("IMPRESE"), QStringLiteral("SI"));
    } else {
      v.insert(QStringLiteral("COGNOME-RAGSOC"), val("COGNOME"));
      v.insert(QStringLiteral("NOME"), val("NOME"));
      v.insert(QStringLiteral("IDIRES"), val("INDIRIZZO"));
      v.insert(QStringLiteral("CAPDIRES"), val("CAP"));
      v.insert(QStringLiteral("LDIRES"), val("CITTA"));
      v.insert(QStringLiteral("PDIRES"), val("PROVINCIA"));
      v.insert(QStringLiteral("LDINAS"), val("NASCITALUOGO"));
      v.insert(QStringLiteral("PDINAS"), val("NASCITAPROVINCIA"));
      v.insert(QStringLiteral("DDINAS"), val("NASCITADATA"));
      const QString sesso = val("SESSO").toString().trimmed().toUpper();
      // Another letter, or none, leaves SESSO unset.
      if (sesso == QLatin1String("M")) v.insert(QStringLiteral("SESSO"), QStringLiteral("MASCHILE"));
      if (sesso == QLatin1String("F")) v.insert(QStringLiteral("SESSO"), QStringLiteral("FEMMINILE"));
      v.insert(QStringLiteral("NATURA"), QStringLiteral("PERSONA FISICA"));
    }
    if (!scrivi_.inserisci(QStringLiteral("SOGGETTI"), v, nullptr, e)) return false;
  }
  // The subjects kept their keys: the mail folders are numbered past their own table's.
  for (const auto& [codice, login] : std::as_const(utenti)) {
    // Four top-level folders for each user, told apart by TIPO.
    const std::pair<int, const char*> cartelle[] = {
        {1, "Posta in arrivo"}, {2, "Posta inviata"}, {3, "Posta letta"}, {4, "Posta eliminata"}};
    for (const auto& [tipo, oggetto] : cartelle)
      if (!scrivi_.inserisci(QStringLiteral("POSTA"),
                             {{QStringLiteral("IDUTENTE"), codice}, {QStringLiteral("PADRE"), 0}, {QStringLiteral("TIPO"), tipo},
                              {QStringLiteral("OGGETTO"), QString::fromUtf8(oggetto)}},
                             nullptr, e))
        return false;
  }
  // The inserts above set group flags but not TIPOLOGIA, so this has to follow them.
  if (!RicostruisciTipologia(dati_, e)) return false;
  if (opz_.server) {
    fase(QStringLiteral("Creazione degli utenti sul database in corso ..."));
    // Covers the logins that received a password in the loop above; a failure here makes the whole
    // step fail.
    for (const auto& [login, password] : std::as_const(esito_->passwordGenerate))
      if (!CreaUtenteServer(dati_, opz_.database, login, password, 2, e)) return false;
  }
  return true;
}

// Loads the years first, because each invoice refers to its year by key. Invoices are written in
// one pass and their detail lines in a second, so a line's invoice already exists.
bool Importazione::fatture(QString* e) {
  Sorgente f, a;
  if (!leggi(QStringLiteral("ANNUALITA"), &a, e) || !leggi(QStringLiteral("FATTURE"), &f, e)) return false;
  // Maps the key of a year, as text, to the year itself, saving a search for each invoice.
  QHash<QString, QVariant> anni;
  for (int r = 0; r < a.righe.size(); ++r)
    anni.insert(a.valore(r, QStringLiteral("IDANNUALITA")).toString(), a.valore(r, QStringLiteral("ANNUALITA")));
  // Destination field first, source column second; the loop below copies each pair without
  // changing the value.
  const std::pair<const char*, const char*> campi[] = {
      {"DATA", "DATAREG"},
      {"SCADENZA", "SCADENZAPAG"},
      {"TOTALENONIMPONIBILE", "IMPORTOSPESENI"},
      {"TOTALEIVA", "IMPORTOIVA"},
      {"IMPONIBILE-IVA", "IMPORTOIMPONIBILEIVA"},
      {"TOTALECASSA", "IMPORTOCASSA"},
      {"IMPONIBILE-INPS", "IMPORTOPREVIDENZA"},
      {"TOTALERITACC", "IMPORTORITENUTA"},
      {"COMPENSONETTO", "IMPORTONETTO"},
      {"TOTALEDOCUMENTO", "IMPORTOTOTALE"},
      {"CALCOLACASSA", "WITHCASSA"},
      {"CALCOLAINPS", "WITHPREVIDENZA"},
      {"CALCOLARA", "WITHRITENUTA"},
      {"TOTALEINPS", "QUOTAPREVIDENZA"},
      {"SALDO", "IMPORTOSALDO"},
      {"ALIQUOTACASSA", "PERCCONTRCASSA"},
      {"ALIQUOTAINPS", "PERCCONTRPREVIDENZA"},
      {"ALIQUOTARA", "PERCRITENUTAACCONTO"}};
  for (int r = 0; r < f.righe.size(); ++r) {
    riga(f.nome, r + 1, int(f.righe.size()));
    const auto val = [&](const char* c) { return f.valore(r, QLatin1String(c)); };
    Valori v{{QStringLiteral("IDUNICO"), val("IDFATTURA")},
             {QStringLiteral("CODICECLIENTE"), val("IDCOMMITTENTE")},
             {QStringLiteral("PRATICA"), val("IDPRATICA")},
             {QStringLiteral("NUMDOCUMENTO"), val("NUMEROREG")}};
    const QString annualita = val("IDANNUALITA").toString();
    // An unknown year key leaves ANNO unset instead of storing the key.
    if (anni.contains(annualita)) v.insert(QStringLiteral("ANNO"), anni.value(annualita));
    const QVariant tipo = val("TIPODOC");
    // A null converts to 0, so without the null test an invoice with no type would be taken for an
    // issued one.
    if (!tipo.isNull() && tipo.toInt() == 0) {
      v.insert(QStringLiteral("TIPODOCUMENTO"), QStringLiteral("Parcella emessa"));
      // An issued document counts as printed once it has a number other than 0.
      v.insert(QStringLiteral("STAMPATA"), val("NUMEROREG").toLongLong() != 0);
    } else if (tipo.toInt() == 1) {
      v.insert(QStringLiteral("TIPODOCUMENTO"), QStringLiteral("Fattura passiva"));
    }
    for (const auto& [destinazione, origine] : campi) v.insert(QLatin1String(destinazione), val(origine));
    if (!scrivi_.inserisci(QStringLiteral("FATTURE"), v, nullptr, e)) return false;
  }
  for (int r = 0; r < f.righe.size(); ++r) {
    for (const QHash<QString, QString>& l : RigheDettaglioUfficius(f.valore(r, QStringLiteral("DETTAGLIOFATTURA")).toString())) {
      const std::optional<double> prezzo = NumeroUfficius(l.value(QStringLiteral("ImportoPrezzo")));
      const std::optional<double> iva = NumeroUfficius(l.value(QStringLiteral("ImportoIVA")));
      // Price and VAT are required: one unreadable amount stops the import and names the invoice,
      // whereas a cost of a phase treats a missing amount as 0.
      if (!prezzo || !iva) {
        *e = QStringLiteral("Importo non valido nelle righe della fattura ") + f.valore(r, QStringLiteral("IDFATTURA")).toString();
        return false;
      }
      // The source gives a single price, which fills both the net and the gross fee.
      Valori v{{QStringLiteral("PARCELLA"), f.valore(r, QStringLiteral("IDFATTURA"))},
               {QStringLiteral("ORDINE"), l.value(QStringLiteral("IdOrdinamento"))},
               {QStringLiteral("DESCRIZIONE"), l.value(QStringLiteral("Descrizione"))},
               {QStringLiteral("COMPENSONETTO"), *prezzo},
               {QStringLiteral("COMPENSOLORDO"), *prezzo},
               {QStringLiteral("TOTALEIVA"), *iva}};
      // The archive's own VAT table comes first: among codes with the same rate, the one with the
      // lowest IDUNICO is taken. When none has that rate, the code and description of the source
      // line are used if present. A line without a readable rate gets neither.
      if (const std::optional<double> aliquota = NumeroUfficius(l.value(QStringLiteral("AliIVA")))) {
        db::Query q(&dati_);
        q.setSql(QStringLiteral("SELECT CODICEIVA, DESCRIZIONECODICE FROM TABELLAIVA WHERE PERCENTUALE = ? ORDER BY IDUNICO"));
        q.addBind(*aliquota);
        if (!q.open(e)) return false;
        if (!q.eof()) {
          v.insert(QStringLiteral("CODICEIVA"), q.value(0));
          v.insert(QStringLiteral("DESCRIVA"), q.value(1));
        } else {
          if (l.contains(QStringLiteral("CodIVA"))) v.insert(QStringLiteral("CODICEIVA"), l.value(QStringLiteral("CodIVA")));
          if (l.contains(QStringLiteral("DesIVA"))) v.insert(QStringLiteral("DESCRIVA"), l.value(QStringLiteral("DesIVA")));
        }
      }
      if (!scrivi_.inserisci(QStringLiteral("DETTAGLI"), v, nullptr, e)) return false;
    }
  }
  return true;
}

bool Importazione::esegui(QString* e) {
  // The order follows the dependencies: AggiornaPartiPratiche needs both the parties written with
  // the practices and the subjects, so it runs right after the latter. Counters are aligned last,
  // because many rows were inserted with keys of their own.
  const QVector<FaseImportazione> passi{
      {{}, [this](QString* x) { return pratiche(x); }, 2},
      {{}, [this](QString* x) { return fasi(x); }, 5},
      {{}, [this](QString* x) { return anagrafiche(x) && AggiornaPartiPratiche(dati_, x); }, 8},
      {{}, [this](QString* x) { return fatture(x); }, 0},
      {QStringLiteral("Completamento dell'importazione in corso ..."), [this](QString* x) { return scrivi_.allineaContatori(x); }, 0}};
  return EseguiImportazione(dati_, QStringLiteral("importazione Ufficius"), av_, passi, e);
}

}  // namespace

// The result is emptied first, so passwords from an earlier run cannot be shown again. After a
// failure it may already hold some generated in this run.
bool ImportaDatiUfficius(db::Session& dati, TabellaEsterna& origine, const OpzioniUfficius& opzioni, const Avanzamento& avanzamento,
                         EsitoUfficius* esito, QString* errore) {
  *esito = {};
  return Importazione(dati, origine, opzioni, avanzamento, esito).esegui(errore);
}

// Uses a session of its own instead of the application's, and closes it before showing the
// outcome.
bool EseguiImportaUfficius(const QString& archivio, const QString& cartella, QWidget* wizard,
                           const std::function<QString()>& generaPassword, const std::function<int(const QString&)>& indiceIcona) {
  db::Session dati(QStringLiteral("ImportaUfficius_DATA"));
  QString errore;
  bool server = false;
  // Finds the file whatever the letter case of its name; an empty result means that the folder
  // does not contain it.
  const QString file = FileSenzaMaiuscole(cartella, QStringLiteral("UFFICIUS.UFC"));
  LettoreMdb origine(file);
  if (file.isEmpty()) errore = QStringLiteral("Il file UFFICIUS.UFC non è presente nella cartella ") + cartella;
  // The tests run from left to right: the destination archive is opened only when the source file
  // exists and can be read. The first failure leaves its text in errore.
  if (file.isEmpty() || !origine.apriDatabase(&errore) || !ApriArchivioImportazione(dati, archivio, wizard, &server, &errore)) {
    MostraEsitoImportazione(false, errore, {}, {});
    return false;
  }
  OpzioniUfficius o;
  o.server = server;
  o.database = archivio;
  o.generaPassword = generaPassword;
  o.indiceIcona = indiceIcona;
  EsitoUfficius esito;
  bool ok = false;
  {
    // The inner block closes the progress window and ends the wait cursor before the outcome is
    // shown.
    FinestraImportazione f(wizard, QStringLiteral("Importa dati da Ufficius"));
    CursoreAttesa attesa;
    ok = ImportaDatiUfficius(dati, origine, o, f.avanzamento, &esito, &errore);
  }
  dati.close();
  // Shows either the error or the success, together with the generated passwords, which are not
  // kept in plain form in the subjects.
  MostraEsitoImportazione(ok, errore, esito.passwordGenerate, {});
  return ok;
}

}  // namespace archive::importazione
