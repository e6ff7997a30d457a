#include "shell/Login.h"

#include "archive/AggiornaArchivio.h"
#include "archive/ConnessioniServer.h"
#include "archive/CursoreAttesa.h"
#include "platform/db/Query.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/AccessoDati.h"
#include "shared/Date.h"
#include "shared/Globali.h"
#include "shared/Messaggi.h"
#include "shared/Password.h"
#include "shared/Permessi.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QInputDialog>
#include <QRandomGenerator>

namespace shell {

using namespace shared;

namespace {
const QString kSi = QStringLiteral("SI");
const QString kLoginIndex = QStringLiteral("LoginIndex");


// The first IPv4 address of a host name; empty when there is none.
QString indirizzoIPv4(const QString& host) {
  QHostAddress diretto(host);
  if (!diretto.isNull() && diretto.protocol() == QAbstractSocket::IPv4Protocol) return diretto.toString();
  for (const QHostAddress& a : QHostInfo::fromName(host).addresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol) return a.toString();
  return {};
}

// Where the files of a server archive live on this workstation.
QString cartellaArchivioServer(const QString& database) {
  QString base = settings::leggi(settings::Chiave::CartellaArchiviServer).toString();
  if (base.isEmpty())
    base = (CartellaDocumenti.isEmpty() ? QDir::homePath() : CartellaDocumenti) + QStringLiteral("/Archivi server");
  const QString c = base + QLatin1Char('/') + database;
  QDir().mkpath(c);
  return c;
}

bool erroreBlocco(const QString& e) { return e.startsWith(QStringLiteral("L'archivio è aperto in modo esclusivo")); }

// The fallback login of the installation, when one is configured.
bool loginDiRiserva(const QString& nome, const QString& password) {
  const QString login = settings::leggi(settings::Chiave::LoginRiserva).toString().trimmed();
  const QString attesa = settings::leggi(settings::Chiave::PasswordLoginRiserva).toString();
  if (login.isEmpty() || attesa.isEmpty() || nome.compare(login, Qt::CaseInsensitive) != 0) return false;
  if (PasswordUtenteInHash(attesa)) return VerificaPasswordUtente(password, attesa) == EsitoPassword::Corretta;
  return password.toUpper() == attesa.toUpper();
}

void chiudiTutto(DatiMainForm& m) {
  for (db::Table* t : m.tabelle())
    if (t != &m.TableSETTAGGI) t->close();
  m.QueryREGISTRO.close();
  m.QueryREGISTRO_TDL.close();
  m.QueryPRATICHE.close();
  m.SessionDATA.close();
}

bool apri(db::Table& t, DatiMainForm& m, const QString& database, const QString& nome, const QString& indice = {},
          bool solaLettura = false) {
  if (ApriTabella(t, &m.SessionDATA, database, nome, indice, {.solaLettura = solaLettura})) return true;
  MessaggioErrore(QStringLiteral("Impossibile aprire la tabella ") + nome + QStringLiteral(" dell'archivio"),
                  DettagliErrore({database, t.lastError()}));
  return false;
}

ImpostazioniAgenda agendaDi(const db::Table& u) {
  ImpostazioniAgenda a;
  a.avviso = u.value(QStringLiteral("AGENDAAVVISO")).toBool();
  const int scala = u.value(QStringLiteral("AGENDATIMESCALE")).toInt();
  a.scalaTempoMinuti = scala == 0 ? 30 : scala;
  const int minuti = u.value(QStringLiteral("MINUTIDOWNLOAD")).toInt();
  if ((u.value(QStringLiteral("DOWNLOADEVENTI")).toBool() || u.value(QStringLiteral("DOWNLOADTASK")).toBool()) && minuti > 29)
    a.intervalloImportazioneMs = minuti * 60000;
  a.visualizzazione = u.value(QStringLiteral("VISUALIZZAZIONEAGENDA")).toInt();
  a.ordineToDoList = u.value(QStringLiteral("TODOLISTINDEX")).toInt();
  a.ultimoGruppo = u.value(QStringLiteral("ULTIMOGRUPPO")).toString();
  return a;
}

std::optional<QString> chiediTesto(const OpzioniLogin& o, const QString& titolo, const QString& domanda) {
  if (o.chiediTesto) return o.chiediTesto(titolo, domanda);
  if (RisponditoreMessaggi::attivo() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
  bool ok = false;
  const QString t = QInputDialog::getText(MainForm() ? MainForm()->finestra : nullptr, titolo, domanda, QLineEdit::Normal, {}, &ok);
  return ok ? std::optional<QString>(t) : std::nullopt;
}

InvioNuovaPassword& invio() {
  static InvioNuovaPassword f;
  return f;
}
}  // namespace

DirittiComandi CalcolaDirittiComandi(bool amministratore) {
  DirittiComandi d;
  d.gestioneUtenti = amministratore;
  d.stampeDatiEconomici = UtenteAbilitato(FunzioneDatiContabiliSoggetti, LivelloVisualizza) &&
                          UtenteAbilitato(FunzioneGestioneParcelle, LivelloVisualizza);
  d.importaSoggetti = UtenteAbilitato(FunzioneElencoSoggetti, LivelloModifica);
  d.operazioni = true;
  for (Funzione f : {FunzioneElencoSoggetti, FunzioneDatiContabiliSoggetti, FunzioneRubricaUffici, FunzioneGestioneRisorse,
                     FunzioneRegistroAzioni, FunzioneRegistroProtocolli, FunzioneGestionePratiche, FunzioneGestioneParcelle})
    d.operazioni = d.operazioni && UtenteAbilitato(f, LivelloElimina);
  d.tabellePratiche = UtenteAbilitato(FunzioneGestionePratiche, LivelloVisualizza);
  d.tabelleParcellazione = UtenteAbilitato(FunzioneGestioneParcelle, LivelloVisualizza);
  d.tabelleContabilita = UtenteAbilitato(FunzioneGestioneContabilita, LivelloVisualizza);
  d.tabelleOneri = UtenteAbilitato(FunzioneGestioneOneriConcessori, LivelloVisualizza);
  d.tabelleRepertorio = UtenteAbilitato(FunzioneRepertorioTelematico, LivelloVisualizza);
  d.registroContatti = UtenteAbilitato(FunzioneRegistroAzioni, LivelloModifica);
  d.timer = UtenteAbilitato(FunzioneImputazionePrestazioniIter, LivelloModifica);
  d.archivioSpesePrestazioni = UtenteAbilitato(FunzioneAnalisiEconomicaPratica, LivelloElimina);
  return d;
}

namespace {
// The login page's values, as the settings row keeps them.
DatiLogin datiDelleImpostazioni() {
  DatiLogin d;
  if (DatiMainForm* m = MainForm(); m && m->TableSETTAGGI.isActive()) {
    db::Table& s = m->TableSETTAGGI;
    d.connessione = s.value(QStringLiteral("CONNESSIONE")).toString();
    d.serverHostName = s.value(QStringLiteral("SERVERHOSTNAME")).toString().trimmed();
    d.database = s.value(QStringLiteral("DATABASE")).toString().trimmed();
    d.nome = s.value(QStringLiteral("NOME")).toString().trimmed().toUpper();
  }
  return d;
}
}  // namespace

RisultatoLogin EseguiLogin(const QString& password, int& nFailedPassword, const OpzioniLogin& opzioni) {
  DatiLogin d = datiDelleImpostazioni();
  d.password = password;
  return EseguiLogin(d, nFailedPassword, opzioni);
}

RisultatoLogin EseguiLogin(const DatiLogin& dati, int& nFailedPassword, const OpzioniLogin& opzioni) {
  RisultatoLogin r;
  DatiMainForm* mf = MainForm();
  if (!mf) return r;
  DatiMainForm& m = *mf;
  archive::CursoreAttesa cursore;
  const QString nome = dati.nome.trimmed().toUpper();
  const QString database = dati.database.trimmed();
  const bool remoto = dati.connessione == QLatin1String("RETE");
  r.login = nome;

  auto fine = [&](EsitoLogin e, const QString& testo, TipoBox tipo, const QString& dettagli = {}) {
    cursore.ripristina();
    r.esito = e;
    r.messaggio = testo;
    if (!testo.isEmpty()) {
      if (tipo == TipoBox::Errore) MessaggioErrore(testo, dettagli);
      else MostraMessaggio(testo);
    }
    chiudiTutto(m);
    return r;
  };

  // Connection.
  int sessioniRemote = 0;
  chiudiTutto(m);
  if (!remoto) {
    if (database.isEmpty() || !QFileInfo::exists(database + QLatin1Char('/') + db::Session::nomeFileArchivio())) {
      r.rimuoviDaCronologia = true;
      return fine(EsitoLogin::CartellaNonValida,
                  QStringLiteral("La cartella dati specificata non è corretta. Per creare un nuovo archivio utilizzare la "
                                 "funzione:\r\n- File | Crea nuovo archivio dati ..."),
                  TipoBox::Informazione);
    }
    QString errore;
    if (!m.SessionDATA.openLocal(database, &errore)) {
      if (erroreBlocco(errore))
        return fine(EsitoLogin::ArchivioInAggiornamento,
                    QStringLiteral("Il database specificato è attualmente in corso di aggiornamento. Impossibile proseguire"),
                    TipoBox::Errore);
      return fine(EsitoLogin::ConnessioneFallita,
                  QStringLiteral("Impossibile aprire l'archivio. Verificare che la cartella dati sia raggiungibile e "
                                 "riprovare"),
                  TipoBox::Errore, DettagliErrore({database, errore}));
    }
    if (!m.SessionDATA.tableExists(QStringLiteral("SOGGETTI"))) {
      r.rimuoviDaCronologia = true;
      return fine(EsitoLogin::CartellaNonValida,
                  QStringLiteral("La cartella dati specificata non è corretta. Per creare un nuovo archivio utilizzare la "
                                 "funzione:\r\n- File | Crea nuovo archivio dati ..."),
                  TipoBox::Informazione);
    }
  } else {
    const QString indirizzo = dati.serverHostName.trimmed().isEmpty() ? QString() : indirizzoIPv4(dati.serverHostName.trimmed());
    if (dati.serverHostName.trimmed().isEmpty() || database.isEmpty() || nome.isEmpty() || indirizzo.isEmpty())
      return fine(EsitoLogin::DatiRemotiIncompleti,
                  QStringLiteral("E' necessario inserire nome pc-server, database e nome-utente per proseguire"), TipoBox::Errore);
    // The administrator looks the archive and the user up; the user then signs in
    // with a role of its own and its own password.
    db::Session admin(QStringLiteral("SessionUSERSADMIN"));
    if (!ConnettiServer(admin, TipoConnessione::Remota, indirizzo, PortaServer::Amministrazione, settings::leggi(settings::Chiave::AmministratoreServer).toString(),
                        settings::leggi(settings::Chiave::PasswordAmministratore).toString(), QStringLiteral("postgres")))
      return fine(EsitoLogin::ConnessioneFallita, {}, TipoBox::Errore);
    if (!archive::DatabaseServerEsiste(admin, database)) {
      r.rimuoviDaCronologia = true;
      return fine(EsitoLogin::ConnessioneFallita,
                  QStringLiteral("Il database ") + database + QStringLiteral(" non è presente sul server (") + indirizzo + QLatin1Char(')'),
                  TipoBox::Errore);
    }
    sessioniRemote = archive::SessioniRemote(admin, database);
    const bool inAggiornamento =
        db::scalar(admin,
                   QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
                                  "WHERE l.locktype = 'advisory' AND l.mode = 'ExclusiveLock' AND l.granted AND d.datname = ?"),
                   {database})
            .toInt() > 0;
    if (!archive::UtenteAssociatoArchivio(admin, database, nome))
      return fine(EsitoLogin::UtenteNonAssociato,
                  QStringLiteral("Impossibile accedere al server. L'utente ") + nome + QStringLiteral(" non è associato al database ") +
                      database,
                  TipoBox::Errore);
    admin.close();
    if (inAggiornamento)
      return fine(EsitoLogin::ArchivioInAggiornamento,
                  QStringLiteral("Il database specificato è attualmente in corso di aggiornamento. Impossibile proseguire"),
                  TipoBox::Errore);
    if (!ConnettiServer(m.SessionDATA, TipoConnessione::Remota, indirizzo, PortaServer::Dati, archive::NomeRuoloServer(nome), dati.password, database))
      return fine(EsitoLogin::ConnessioneFallita, {}, TipoBox::Errore);
    QString errore;
    if (!archive::AgisciComeArchivio(m.SessionDATA, &errore))
      return fine(EsitoLogin::UtenteNonAssociato,
                  QStringLiteral("Impossibile accedere al server. L'utente ") + nome + QStringLiteral(" non è associato al database ") +
                      database,
                  TipoBox::Errore);
    PercorsoDatabaseServer = cartellaArchivioServer(database);
  }

  // The version row must be readable: otherwise someone is upgrading the archive.
  const QVariant versione = db::scalar(m.SessionDATA, QStringLiteral("SELECT CURRENTVERSION FROM VERSIONE"));
  if (!versione.isValid())
    return fine(EsitoLogin::ArchivioInAggiornamento,
                QStringLiteral("Il database specificato è attualmente in corso di aggiornamento. Impossibile proseguire"),
                TipoBox::Errore);

  // The user.
  db::Table& u = m.TableUTENTECORRENTE;
  bool accettato = false, trovato = false;
  if (ApriTabella(u, &m.SessionDATA, database, QStringLiteral("SOGGETTI"), kLoginIndex) && u.findKey({kSi, nome})) {
    trovato = true;
    const EsitoPassword e = VerificaPasswordUtente(dati.password, u.value(QStringLiteral("PASSWORD")).toString());
    accettato = e != EsitoPassword::Errata;
    // A value of the earlier program's scheme is replaced by a hash at once.
    if (e == EsitoPassword::CorrettaDaAggiornare) {
      const QString h = HashPasswordUtente(dati.password);
      if (!h.isEmpty())
        m.SessionDATA.execute(QStringLiteral("UPDATE SOGGETTI SET PASSWORD = ? WHERE CODICE = ?"),
                              {h, u.value(QStringLiteral("CODICE"))});
    }
  } else {
    accettato = loginDiRiserva(nome, dati.password);
  }
  if (!accettato) {
    const bool conEmail = trovato && (!u.value(QStringLiteral("EMAIL1")).toString().trimmed().isEmpty() ||
                                      !u.value(QStringLiteral("EMAIL2")).toString().trimmed().isEmpty());
    ++nFailedPassword;
    r.mostraRecuperoPassword = trovato && nFailedPassword == 3 && conEmail;
    r.focusPassword = trovato;
    return fine(EsitoLogin::CredenzialiErrate, QStringLiteral("Nome utente o password non validi"), TipoBox::Errore);
  }
  if (!m.SessionSYSTEM.isOpen()) ApriSessioneSistema(m.SessionSYSTEM);
  u.close();

  // The archive's version against the program's.
  const QString memorizzata = versione.toString().trimmed();
  const QString programma = QString::fromLatin1(VersioneProgramma);
  const int confronto = archive::ConfrontaVersioni(memorizzata, programma);
  if (confronto > 0)
    return fine(EsitoLogin::ArchivioPiuRecente,
                QStringLiteral("Attenzione gli archivi risultano essere più recenti della versione di ") + TitoloProgramma +
                    QStringLiteral(" installata nel sistema.\r\n\r\nSi consiglia di avviare la funzione del menu \"Strumenti | "
                                   "Ricerca aggiornamenti su internet\", installare l'ultimo service pack disponibile e "
                                   "riavviare il programma"),
                TipoBox::Informazione);
  if (confronto < 0) {
    if (ModalitaServer && sessioniRemote > 0)
      return fine(EsitoLogin::ChiudiProgramma,
                  QStringLiteral("Attenzione! E' necessario procedere all'aggiornamento del database ma sono presenti una o più "
                                 "connessioni attive. Chiudere tutte le esecuzioni di ") +
                      TitoloProgramma +
                      QStringLiteral(" nei diversi client e riavviare il programma da questo PC.\r\n\r\nSe il problema dovesse "
                                     "persistere verificare la presenza di Firewall o Antivirus che potrebbero bloccare "
                                     "l'accesso alla rete."),
                  TipoBox::Informazione);
    if (ModalitaServer && archive::ConfrontaVersioni(memorizzata, QStringLiteral("2.03c")) < 0)
      archive::AdeguaConnessioniServer();
    // The archive to ourselves: nobody else works on it while it changes.
    cursore.ripristina();
    if (!ApriTabella(m.TableVERSIONE, &m.SessionDATA, database, QStringLiteral("VERSIONE"), {}, {.esclusiva = true}))
      return fine(EsitoLogin::ChiudiProgramma, {}, TipoBox::Errore);
    if (opzioni.etichettaAggiornamento) opzioni.etichettaAggiornamento(true);
    const archive::EsitoAggiornamento agg =
        archive::AggiornaArchivio(m.SessionDATA, m.SessionSYSTEM, remoto ? PercorsoDatabaseServer : database, memorizzata);
    if (opzioni.etichettaAggiornamento) opzioni.etichettaAggiornamento(false);
    // An upgrade that did not finish leaves the archive closed: nobody works on it
    // half-upgraded, and the next login resumes where it stopped.
    if (!agg.errore.isEmpty()) return fine(EsitoLogin::AggiornamentoFallito, agg.errore, TipoBox::Errore);
    QString errore;
    if (!m.SessionDATA.execute(QStringLiteral("UPDATE VERSIONE SET CURRENTVERSION = ?"), {programma}, &errore))
      return fine(EsitoLogin::AggiornamentoFallito,
                  QStringLiteral("Impossibile registrare la versione dell'archivio. Ripetere l'accesso per completare "
                                 "l'aggiornamento"),
                  TipoBox::Errore, errore);
    m.TableVERSIONE.close();
  }

  // The working tables of the main window.
  if (!ApriTabella(u, &m.SessionDATA, database, QStringLiteral("SOGGETTI"), kLoginIndex) || !u.setRange({kSi, nome}, {kSi, nome}))
    return fine(EsitoLogin::ConnessioneFallita, QStringLiteral("Impossibile aprire la tabella SOGGETTI dell'archivio"), TipoBox::Errore);
  u.first();
  r.amministratore = u.value(QStringLiteral("ISADMIN")).toBool();
  const bool ok =
      apri(m.TableGRUPPI, m, database, QStringLiteral("GRUPPI")) &&
      apri(m.TableSOGGETTI, m, database, QStringLiteral("SOGGETTI"), {}, !UtenteAbilitato(FunzioneElencoSoggetti, LivelloModifica)) &&
      apri(m.TableSCHEDULER, m, database, QStringLiteral("SCHEDULER")) &&
      apri(m.TableTODOLIST, m, database, QStringLiteral("TODOLIST")) &&
      apri(m.TableUTENTI, m, database, QStringLiteral("SOGGETTI"), kLoginIndex) &&
      apri(m.TableFATTURE, m, database, QStringLiteral("FATTURE"), QStringLiteral("ClientiIndex"),
           !(UtenteAbilitato(FunzioneDatiContabiliSoggetti, LivelloModifica) &&
             UtenteAbilitato(FunzioneGestioneParcelle, LivelloModifica))) &&
      apri(m.TableRUOLI, m, database, QStringLiteral("RUOLI")) &&
      apri(m.TableDOCIDENTITA, m, database, QStringLiteral("DOCIDENTITA")) &&
      apri(m.TableUTENTEAGENDA, m, database, QStringLiteral("SOGGETTI"), kLoginIndex) &&
      apri(m.TableTABELLAIVA, m, database, QStringLiteral("TABELLAIVA")) && apri(m.TableLABEL, m, database, QStringLiteral("LABEL"));
  if (!ok) return fine(EsitoLogin::ConnessioneFallita, {}, TipoBox::Errore);

  // Agenda owners, and the signed-in user's agenda settings on UTENTEAGENDA's current row.
  db::Table& ua = m.TableUTENTEAGENDA;
  ua.setRange(kSi);
  for (ua.first(); !ua.eof(); ua.next()) {
    const QString login = ua.value(QStringLiteral("LOGIN")).toString();
    r.utentiAgenda.append({ua.value(QStringLiteral("CODICE")).toLongLong(), login, login == nome});
  }
  if (ua.locate(QStringLiteral("LOGIN"), {nome})) r.agenda = agendaDi(ua);
  PreparaQuery(m.QueryREGISTRO, &m.SessionDATA, database);
  PreparaQuery(m.QueryREGISTRO_TDL, &m.SessionDATA, database);
  PreparaQuery(m.QueryPRATICHE, &m.SessionDATA, database);
  m.TableUTENTI.setRange(kSi);
  ApriTabellaProtetta(m.TableCOMUNI, &m.SessionSYSTEM, SystemPath, QStringLiteral("COMUNI"));
  ApriTabellaProtetta(m.TableCOMUNIFORLOOKUP, &m.SessionSYSTEM, SystemPath, QStringLiteral("COMUNI"));
  m.TableGRUPPI.moveTo(1);

  r.diritti = CalcolaDirittiComandi(r.amministratore);
  const int anno = db::scalar(m.SessionDATA, QStringLiteral("SELECT LASTANNOCONTABILE FROM PARAMETRI")).toInt();
  AnnoContabile = anno < 1 ? Oggi().year() : anno;
  AgendaAggiornabile = !ModalitaServer;

  // The agenda's clipboard: a memory table shaped as SCHEDULER.
  m.SessionDATA.dropMemoryTable(QStringLiteral("AGENDA_CLIPBOARD"));
  db::TableDef appunti = m.TableSCHEDULER.definition();
  appunti.name = QStringLiteral("AGENDA_CLIPBOARD");
  m.SessionDATA.createMemoryTable(appunti);
  r.aggiungiACronologia = true;
  cursore.ripristina();

  // An address for a forgotten password, asked once.
  if (trovato && u.value(QStringLiteral("EMAIL1")).toString().trimmed().isEmpty() &&
      u.value(QStringLiteral("EMAIL2")).toString().trimmed().isEmpty()) {
    QString email = QStringLiteral("-");
    if (ChiediConferma(QStringLiteral("Si desidera impostare un indirizzo e-mail per un eventuale recupero della password di "
                                      "accesso a ") +
                           TitoloProgramma + QLatin1Char('?'),
                       Pulsante::No)) {
      const std::optional<QString> t = chiediTesto(opzioni, QStringLiteral("Inserimento dati"), QStringLiteral("Indirizzo e-mail:"));
      email = t ? t->trimmed() : QString();
    }
    if (!email.isEmpty())
      m.SessionDATA.execute(QStringLiteral("UPDATE SOGGETTI SET EMAIL1 = ? WHERE CODICE = ?"), {email, u.value(QStringLiteral("CODICE"))});
    u.refresh();
  }
  r.esito = EsitoLogin::Accettato;
  return r;
}

QString GeneraNuovaPassword() {
  QRandomGenerator* g = QRandomGenerator::system();
  QString p;
  while (p.size() < 10) {
    const QChar c(QLatin1Char(static_cast<char>('A' + g->bounded(26))));
    if (c != QLatin1Char('I') && c != QLatin1Char('O')) p.append(c);
  }
  for (int i = 0; i < 3; ++i) p[g->bounded(10)] = QLatin1Char(static_cast<char>('1' + g->bounded(9)));
  return p;
}

void ImpostaInvioNuovaPassword(InvioNuovaPassword f) { invio() = std::move(f); }

bool RecuperaPassword(const DatiLogin& dati) {
  const QString login = dati.nome.trimmed().toUpper();
  const QString database = dati.database.trimmed();
  // The login page has no session open after a failure: the archive is opened here,
  // on the server as its administrator, who also gives the role its new password.
  db::Session s(QStringLiteral("RecuperoPassword"));
  const bool remoto = dati.connessione == QLatin1String("RETE");
  if (remoto) {
    const QString indirizzo = indirizzoIPv4(dati.serverHostName.trimmed());
    if (indirizzo.isEmpty() ||
        !ConnettiServer(s, TipoConnessione::Remota, indirizzo, PortaServer::Amministrazione, settings::leggi(settings::Chiave::AmministratoreServer).toString(),
                        settings::leggi(settings::Chiave::PasswordAmministratore).toString(), database))
      return false;
  } else if (!QFileInfo::exists(database + QLatin1Char('/') + db::Session::nomeFileArchivio()) || !s.openLocal(database)) {
    return false;
  }
  db::Query q(&s);
  q.setSql(QStringLiteral("SELECT CODICE, LOGIN, EMAIL1, EMAIL2 FROM SOGGETTI WHERE UTENTI = ? AND LOGIN = ?"));
  q.addBind(kSi);
  q.addBind(login);
  if (!q.open() || q.eof()) return false;
  const QVariant codice = q.value(0);
  const QString nome = q.value(1).toString();
  const auto indirizzoValido = [](const QString& e) { return !e.isEmpty() && e != QLatin1String("-"); };
  QString indirizzo = q.value(2).toString().trimmed();
  if (!indirizzoValido(indirizzo)) indirizzo = q.value(3).toString().trimmed();
  q.close();
  if (!indirizzoValido(indirizzo)) {
    MostraMessaggio(QStringLiteral("Impossibile reimpostare la password per l'utente ") + nome);
    return false;
  }
  if (!invio()) {
    MessaggioErrore(QStringLiteral("Invio della nuova password non disponibile: impostare i parametri della posta in uscita"));
    return false;
  }
  const QString nuova = GeneraNuovaPassword();
  if (!invio()(nome, nuova, indirizzo)) return false;
  QString errore;
  db::Transaction tr(s, QStringLiteral("nuova password di ") + nome);
  const bool ok = tr.ok() &&
                  s.execute(QStringLiteral("UPDATE SOGGETTI SET PASSWORD = ? WHERE CODICE = ?"), {HashPasswordUtente(nuova), codice},
                            &errore) &&
                  (!remoto || archive::CambiaPasswordServer(s, nome, nuova, &errore)) && tr.commit(&errore);
  if (!ok) MessaggioErrore(QStringLiteral("Impossibile registrare la nuova password. Riprovare più tardi"), errore);
  return ok;
}

bool RecuperaPassword(const QString& login) {
  DatiLogin d = datiDelleImpostazioni();
  d.nome = login;
  return RecuperaPassword(d);
}

}  // namespace shell
