/*
 * Reads a floor-plan request from XML into a Ricevuta and turns any filled Ricevuta into a
 * repertory row with its subjects, parties and files. Reading touches no database, so nothing is
 * stored until RegistraRicevuta runs. Registration follows a fixed order: the row is appended to
 * obtain its key, each subject is resolved to a key, a party links the two, then the remaining
 * fields and the units are saved and the transaction is committed. Type 3, the request, differs in
 * the qualities of its parties and has no approval fields.
 */
#include "cadastre/RicevuteRepertorio.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/xml/Documento.h"
#include "shared/dati/OperazioniRecord.h"
#include "shared/dati/RegoleCodiceFiscale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cadastre {

namespace {

const QString kNonValida = QStringLiteral("Il file selezionato non è una Richiesta di planimetrie valida");

QString testoFiglio(const xml::Nodo& n, const char* nome) { return n.figlio(QLatin1String(nome)).testo().trimmed(); }

}  // namespace

// Case and surrounding blanks do not count: " e " gives "Erede".
QString DescriviRuoloRichiedente(const QString& ruolo) {
  const QString r = ruolo.trimmed().toUpper();
  if (r == QLatin1String("P")) return QStringLiteral("Intestatario");
  if (r == QLatin1String("G")) return QStringLiteral("Autorità giudiziaria");
  if (r == QLatin1String("E")) return QStringLiteral("Erede");
  if (r == QLatin1String("R")) return QStringLiteral("Rappresentante legale");
  if (r == QLatin1String("A")) return QStringLiteral("Promissario acquirente");
  return {};
}

// *r is reset and filled only once the root has been accepted, so NonValido leaves the caller's
// structure as it was. messaggio may be null.
EsitoLettura LeggiRichiestaPlanimetria(const QString& file, Ricevuta* r, QString* messaggio) {
  xml::Documento doc;
  QString errore;
  // A file that is not well-formed, or that declares entities or an external DTD
  // (refused by the loader), is not a request either.
  if (!doc.caricaFile(file, &errore) || doc.radice().nomeLocale() != QLatin1String("richiesta")) {
    if (messaggio) *messaggio = kNonValida;
    return EsitoLettura::NonValido;
  }
  *r = Ricevuta{};
  r->tipo = 3;
  r->tipoAtto = QStringLiteral("RICHIESTA DI PLANIMETRIA");
  QString ultimoCodice;
  for (const xml::Nodo& n : doc.radice().figli()) {
    if (n.nomeLocale() == QLatin1String("soggetti_coinvolti")) {
      for (const xml::Nodo& s : n.figli()) {
        const bool proprietario = s.nomeLocale() == QLatin1String("soggetto_prop");
        // Children that are neither owner nor requester are skipped before a subject is built.
        if (!proprietario && s.nomeLocale() != QLatin1String("soggetto_doc")) continue;
        SoggettoRicevuta x;
        x.cognome = testoFiglio(s, "cognome").toUpper();
        x.nome = testoFiglio(s, "nome").toUpper();
        x.codiceFiscale = testoFiglio(s, "codice_fiscale").toUpper();
        if (proprietario) {
          // The first two letters decide, in either case: "pf" gives a natural person, while an
          // empty type gives a legal one.
          x.natura = testoFiglio(s, "tipo").left(2).toUpper() == QLatin1String("PF") ? QStringLiteral("PERSONA FISICA")
                                                                                    : QStringLiteral("PERSONA GIURIDICA");
          x.qualita = QStringLiteral("Intestatario");
        } else {
          // The requester who is the owner just read adds no one.
          if (x.codiceFiscale == ultimoCodice) continue;
          x.natura = QStringLiteral("PERSONA FISICA");
          x.qualita = DescriviRuoloRichiedente(testoFiglio(s, "ruolo"));
          x.firmatario = true;
        }
        ultimoCodice = x.codiceFiscale;
        r->soggetti << x;
      }
    } else if (n.nomeLocale() == QLatin1String("immobile")) {
      for (const xml::Nodo& u : n.figli(QStringLiteral("definitivo"))) {
        r->immobili << RigaCatastale{QStringLiteral("OP"), testoFiglio(u, "foglio"), testoFiglio(u, "numero"),
                                     testoFiglio(u, "subalterno")};
        // Set only when the property has a "definitivo" unit; with several such properties the
        // last one read names the municipality.
        r->comune = testoFiglio(n, "denom_comune");
      }
    }
  }
  const QFileInfo fi(file);
  // The transmission date is the file's last modification, not a value of the XML. Without one the
  // date stays invalid and campiRicevuta leaves it out.
  if (fi.lastModified().isValid()) r->dataTrasmissione = fi.lastModified().date();
  // The list includes subfolders and the request file itself; of the names chosen,
  // RegistraRicevuta copies only plain files.
  for (const QString& e : fi.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) r->allegati << e;
  r->spuntati = r->allegati;  // every entry of a request's folder is proposed ticked
  return EsitoLettura::Letto;
}

// Applies the same two tests as LeggiRichiestaPlanimetria, but a file that cannot be loaded simply
// gives false, with no message.
bool VerificaXMLPlanimetrie(const QString& file) {
  xml::Documento doc;
  return doc.caricaFile(file) && doc.radice().nomeLocale() == QLatin1String("richiesta");
}

// Characters 4 to 6 of the tax code are the first-name group. When they equal the group ParteNome
// derives from the names, or the code is too short to have them, nothing changes. Both strings are
// edited in place, so soggettoRicevuta passes copies.
void CorreggiCognomeNome(const QString& codiceFiscale, QString* cognome, QString* nome) {
  const QString gruppo = codiceFiscale.trimmed().toUpper().mid(3, 3);
  if (gruppo.size() < 3 || gruppo == shared::ParteNome(*nome)) return;
  // The surname must take its word before the names are shortened, or that word would be lost.
  const qsizetype spazio = nome->indexOf(QLatin1Char(' '));
  if (spazio < 0) return;  // one word: nothing to hand over
  *cognome = cognome->trimmed() + QLatin1Char(' ') + nome->left(spazio);
  *nome = nome->mid(spazio + 1).trimmed();
}

// Characters 10 and 11 hold the day of birth, with 40 added for women: 01 gives MASCHILE, 41 gives
// FEMMINILE.
QString SessoDaCodiceFiscale(const QString& codiceFiscale) {
  QString c = shared::CodiceNormalizzato(codiceFiscale);
  // When normalising yields nothing, the code is read as it was written.
  if (c.isEmpty()) c = codiceFiscale.trimmed().toUpper();
  QString cifre;
  for (const QChar ch : c.mid(9, 2))
    if (ch.isDigit()) cifre += ch;
  // The threshold lies between the last male day, 31, and the first female one, 41. With no digits
  // at all toInt gives 0, hence MASCHILE.
  return cifre.toInt() < 32 ? QStringLiteral("MASCHILE") : QStringLiteral("FEMMINILE");
}

namespace {

// A receipt's subject found by its tax code (an empty one matches no one) or
// created as an "other subject"; its key and sex, 0 on failure.
qint64 soggettoRicevuta(db::Session& dati, const SoggettoRicevuta& s, QString* sesso, QString* errore) {
  if (!s.codiceFiscale.isEmpty()) {
    // If several subjects share the code, MIN settles on the lowest key. The subject found is used
    // as it stands: its sex comes from the archive and no receipt data is written over it.
    const QVariant codice = db::scalar(dati, QStringLiteral("SELECT MIN(CODICE) FROM SOGGETTI WHERE CODFIS = ?"), {s.codiceFiscale});
    if (codice.isValid() && !codice.isNull()) {
      *sesso = db::scalar(dati, QStringLiteral("SELECT SESSO FROM SOGGETTI WHERE CODICE = ?"), {codice}).toString();
      return codice.toLongLong();
    }
  }
  db::Table t;
  t.setSession(&dati);
  t.setTableName(QStringLiteral("SOGGETTI"));
  if (!t.open(errore)) return 0;
  t.append();
  QString cognome = s.cognome, nome = s.nome;
  // The receipt's place and province go to LDINAS and PDINAS for a natural person, to LSEDELEG and
  // PSEDELEG otherwise. Only a natural person has the names corrected and the sex worked out from
  // the code.
  if (s.natura == QLatin1String("PERSONA FISICA")) {
    CorreggiCognomeNome(s.codiceFiscale, &cognome, &nome);
    *sesso = SessoDaCodiceFiscale(s.codiceFiscale);
    t.setValue(QStringLiteral("LDINAS"), s.luogoNascita);
    t.setValue(QStringLiteral("PDINAS"), s.provinciaNascita);
    if (s.dataNascita.isValid()) t.setValue(QStringLiteral("DDINAS"), s.dataNascita);
  } else {
    *sesso = QStringLiteral("MASCHILE");
    t.setValue(QStringLiteral("LSEDELEG"), s.luogoNascita);
    t.setValue(QStringLiteral("PSEDELEG"), s.provinciaNascita);
  }
  t.setValue(QStringLiteral("TIPOLOGIA"), QStringLiteral("00000100"));
  t.setValue(QStringLiteral("COGNOME-RAGSOC"), cognome);
  t.setValue(QStringLiteral("NOME"), nome);
  t.setValue(QStringLiteral("NATURA"), s.natura);
  t.setValue(QStringLiteral("SESSO"), *sesso);
  t.setValue(QStringLiteral("CODFIS"), s.codiceFiscale);
  t.setValue(QStringLiteral("CALCCODICE"), false);
  for (const char* g : {"CLIENTI", "FORNITORI", "PROFESSIONISTI", "IMPRESE", "UTENTI", "GRUPPOLIBERO1", "GRUPPOLIBERO2"})
    t.setValue(QLatin1String(g), QStringLiteral("NO"));
  t.setValue(QStringLiteral("ALTRISOGGETTI"), QStringLiteral("SI"));
  const qint64 numero = shared::ProssimoProgressivo(QStringLiteral("SOGGETTI"));
  // Checked before the post, so that no subject is stored without its CODICEUTENTE.
  if (numero <= 0) {
    if (errore) *errore = QStringLiteral("Impossibile assegnare il codice del soggetto");
    return 0;
  }
  t.setValue(QStringLiteral("CODICEUTENTE"), QString::number(numero));
  if (!t.post(errore)) return 0;
  // The caller needs the row's key, which goes into PARTI.IDSOGGETTO, and not the number assigned
  // above.
  return t.lastInsertedKey();
}

// The row's fields that come from the receipt (a request has no approval).
QVariantMap campiRicevuta(const Ricevuta& r) {
  QVariantMap campi{{QStringLiteral("TIPO"), r.tipo},
                    {QStringLiteral("TIPOATTO"), r.tipoAtto},
                    {QStringLiteral("COMUNE"), r.comune},
                    {QStringLiteral("PROVINCIA"), r.provincia},
                    {QStringLiteral("CATASTO"), r.catasto}};
  // An unknown transmission date is left out of the map, whereas an unknown approval date is
  // passed as null.
  if (r.dataTrasmissione.isValid()) campi.insert(QStringLiteral("DATATRASMISSIONE"), r.dataTrasmissione);
  if (r.tipo != 3) {
    campi.insert(QStringLiteral("CAUSALE"), r.causale);
    campi.insert(QStringLiteral("DATAAPPROVAZIONE"), r.dataApprovazione.isValid() ? QVariant(r.dataApprovazione) : QVariant());
    campi.insert(QStringLiteral("PROTAPPROVAZIONE"), r.protocollo);
    campi.insert(QStringLiteral("CODICERISCONTRO"), r.riscontro);
    campi.insert(QStringLiteral("INDIRIZZO"), r.indirizzo);
  }
  return campi;
}

}  // namespace

// Each failure inside the block returns 0 before the commit, so the row, its subjects and its
// parties are stored together or not at all.
qint64 RegistraRicevuta(db::Session& dati, const Ricevuta& r, const QString& archivioPratica, qint64 utente, const QDate& oggi,
                        const QString& cartellaFile, const QStringList& allegati, QString* errore) {
  const bool planimetria = r.tipo == 3;
  qint64 id = 0;
  qint64 progressivo = 0;
  {
    db::Transaction tr(dati, QStringLiteral("Registrazione della ricevuta nel repertorio telematico"));
    if (!tr.ok()) return 0;
    id = AppendiRecordRepertorio(dati, r.tipo, archivioPratica, utente, oggi, errore);
    if (id <= 0) return 0;
    // Kept outside the block because the name of the destination folder is built from it after the
    // commit.
    progressivo = db::scalar(dati, QStringLiteral("SELECT PROGRESSIVO FROM REPERTORIO WHERE IDUNICO = ?"), {id}).toLongLong();
    for (const SoggettoRicevuta& s : r.soggetti) {
      QString sesso;
      const qint64 codice = soggettoRicevuta(dati, s, &sesso, errore);
      if (codice <= 0) return 0;
      QString qualita;
      // A request carries its own qualities, and type 5 makes each subject an heir. For the other
      // types the sex decides, and anything but FEMMINILE gives "Comproprietario".
      if (planimetria) qualita = s.qualita;
      else if (r.tipo == 5) qualita = QStringLiteral("Erede");
      else qualita = sesso == QLatin1String("FEMMINILE") ? QStringLiteral("Comproprietaria") : QStringLiteral("Comproprietario");
      // A filing's parties are stored under its negated key: row 57 has IDPRATICA -57. The UPDATE
      // then gives the party just inserted its own IDUNICO as ORDINE; those already numbered are
      // not touched.
      if (!dati.execute(QStringLiteral("INSERT INTO PARTI (IDPRATICA, IDSOGGETTO, QUALITA, FIRMATARIO) VALUES (?, ?, ?, ?)"),
                        {-id, codice, qualita, planimetria && s.firmatario}, errore) ||
          !dati.execute(QStringLiteral("UPDATE PARTI SET ORDINE = IDUNICO WHERE IDPRATICA = ? AND ORDINE IS NULL"), {-id}, errore))
        return 0;
    }
    if (!SalvaRecordRepertorio(dati, id, campiRicevuta(r), r.immobili, errore) || !tr.commit(errore)) return 0;
  }
  // The files follow the committed row; one already there is kept, a failed copy is passed over.
  const QString cartella = CartellaRepertorio(r.tipo, progressivo);
  // Without a folder nothing is copied, yet the filing stays registered and its key is returned.
  if (!cartella.isEmpty()) {
    for (const QString& a : allegati) {
      const QString origine = QDir(cartellaFile).filePath(a);
      const QString destinazione = QDir(cartella).filePath(a);
      if (QFileInfo(origine).isFile() && !QFileInfo::exists(destinazione)) QFile::copy(origine, destinazione);
    }
  }
  return id;
}

// The search covers rows of every type and practice. The text is trimmed first, and a null
// protocol in a row counts as empty.
bool ProtocolloGiaRegistrato(db::Session& dati, const QString& protocollo) {
  return db::scalar(dati, QStringLiteral("SELECT COUNT(*) FROM REPERTORIO WHERE COALESCE(PROTAPPROVAZIONE, '') = ?"),
                    {protocollo.trimmed()})
             .toInt() > 0;
}

}  // namespace cadastre
