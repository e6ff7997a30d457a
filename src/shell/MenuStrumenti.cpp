#include "shell/MenuStrumenti.h"

#include "archive/Backup.h"
#include "archive/ConnessioniServer.h"
#include "archive/ManutenzioneArchivio.h"
#include "archive/SceltaFile.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/moduli/Pagina.h"
#include "shared/dati/Password.h"
#include "shell/Login.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace shell {

using namespace shared;

namespace {

// An entry: its name, caption and menu path ("FILE", "FILE/Tabelle/Parcelle", ...);
// `separatore` puts a group line before it.
struct Voce {
  const char* nome;
  const char* testo;
  const char* menu;
  bool separatore = false;
};

// The File menu, in its order (index 0 to 13, "&Esci" being the main window's own).
const Voce kFile[] = {
    {"btnEliminaArchivio", "Elimina archivio dati", "FILE"},
    {"btnCreaNuovoArchivio", "Crea nuovo archivio dati ...", "FILE"},
    {"BarSubItemIMPORTAZIONEARCHIVI", "Importazione archivi", "FILE"},
    {"btnBackup", "Backup completo (archivio dati e documenti) ...", "FILE", true},
    {"btnBackupSmall", "Backup del solo archivio dati ...", "FILE"},
    {"btnRestore", "Ripristino archivio ...", "FILE"},
    {"btnCompattaArchivio", "Compatta archivio", "FILE", true},
    {"btnVerificaArchivio", "Verifica e ripara archivio", "FILE"},
    {"BarSubItemTABELLE", "Tabelle", "FILE", true},
    {"btnGestioneUtenti", "Gestione utenti ...", "FILE", true},
    {"btnCambiaPassword", "Cambia password ...", "FILE"},
    {"btnImpostazioniUtente", "Impostazioni utente ...", "FILE"},
    {"btnDisconnettiUtente", "Disconnetti utente", "FILE", true},
};

const Voce kStrumenti[] = {
    {"btnImpostazioni", "Impostazioni generali ...", "STRUMENTI"},
    {"btnSetSMTPMAIL", "Parametri di invio posta elettronica ...", "STRUMENTI"},
    {"btnSetSMTPPEC", "Parametri di invio posta elettronica certificata ...", "STRUMENTI"},
    {"BarSubItemIMPORTAZIONESOGGETTI", "Importazione soggetti", "STRUMENTI"},
    {"btnDatabaseBrowser", "Database browser ...", "STRUMENTI"},
    {"btnCalcolatriceDate", "Calcolatrice date ...", "STRUMENTI"},
    {"btnCalcolaISTAT", "Calcolo incremento ISTAT ...", "STRUMENTI"},
    {"btnCalcoloVNF", "Calcolo del valore normale dei fabbricati ...", "STRUMENTI"},
    {"btnImputazioneMultiplaSpesePrestazioni", "Imputazione multi-pratica di spese e prestazioni ...", "STRUMENTI"},
    {"btnImportaVisura", "Leggi visura in formato PDF (per soggetto/per immobile) ...", "STRUMENTI"},
    {"btnLiquidazioneIVAXML", "Comunicazione liquidazioni periodiche I.V.A. ... ", "STRUMENTI"},
    {"btnComunicazioneDatiFatture", "Comunicazione dati fatture (art. 4, comma 1, D.L. 193/2016) ...", "STRUMENTI"},
    {"btnTrasmissioneTelematica2013", "Comunicazione operazioni I.V.A. 2016 ...", "STRUMENTI"},
    {"btnTrasmissioneTelematica", "Comunicazione operazioni I.V.A. (Spesometro) 2012 ...", "STRUMENTI"},
    {"btnEsportaDocfa", "Esportazione DOCFA 4.0 ...", "STRUMENTI"},
    {"btnEsportaDocte", "Esportazione DOCTE ...", "STRUMENTI"},
    {"btnAssistenzaRemota", "Avvia assistenza remota ...", "STRUMENTI", true},
    {"btnInfoSistema", "Informazioni di sistema ...", "STRUMENTI"},
    {"btnRicercaAggiornamentiInternet", "Ricerca aggiornamenti su internet ...", "STRUMENTI"},
};

// Sub-menu entries and the "?" menu.
const Voce kAltre[] = {
    {"btnImportaVAZU", "Importa da Vazu-ST ...", "FILE/Importazione archivi"},
    {"btnImportaUfficius", "Importa da Ufficius 5.20", "FILE/Importazione archivi"},
    {"btnImportaFentaro", "Importa da Fentaro D.M. 140/2012 e D.M. 17/06/2016 ...", "FILE/Importazione archivi"},
    {"btnTabellaProgressivi", "Progressivi ...", "FILE/Tabelle"},
    {"btnTabellaComuni", "Comuni e C.A.P. ...", "FILE/Tabelle"},
    {"btnTabellaCategorie", "Valori predefiniti (combo box) ...", "FILE/Tabelle"},
    {"btnTabellaDocIdentita", "Tabella tipologie documenti d'identità ...", "FILE/Tabelle"},
    {"btnModificaTestiBase", "Modifica testi base ...", "FILE/Tabelle/Testi base"},
    {"btnDefinizioneVariabili", "Definizione variabili ...", "FILE/Tabelle/Testi base"},
    {"btnTabellaASL", "Archivio uffici ASL ...", "FILE/Tabelle/Pratiche"},
    {"btnTabellaMoltiplicatori", "Moltiplicatori catastali ...", "FILE/Tabelle/Pratiche"},
    {"btnTabellaUsufrutto", "Coefficienti usufrutto ...", "FILE/Tabelle/Pratiche"},
    {"btnTabellaTassiLegali", "Tassi legali ...", "FILE/Tabelle/Pratiche"},
    {"btnCopertineDesigner", "Visual designer copertine della pratica ...", "FILE/Tabelle/Pratiche"},
    {"btnTabellaIndiciIstat", "Indici ISTAT ...", "FILE/Tabelle/Parcelle"},
    {"btnTabellaRaccordoISTAT", "Coefficienti di raccordo ISTAT ...", "FILE/Tabelle/Parcelle"},
    {"btnSchemiParcella", "Schemi di parcella ...", "FILE/Tabelle/Parcelle"},
    {"btnAnnotazioniParcelle", "Annotazioni parcelle ...", "FILE/Tabelle/Parcelle"},
    {"btnOggettiPrestazioniParcelle", "Oggetti prestazione parcelle ...", "FILE/Tabelle/Parcelle"},
    {"btnParcelleDesigner", "Visual designer parcelle ...", "FILE/Tabelle/Parcelle"},
    {"btnParametri", "Parametri ...", "FILE/Tabelle/Parcelle"},
    {"btnTabellaCodiciIVA", "Tabella codici I.V.A. ...", "FILE/Tabelle/Parcelle"},
    {"btnTabellaProgressiviAnnuali", "Anni contabili e progressivi annuali ...", "FILE/Tabelle/Parcelle"},
    {"btnTabellaStudiSettore", "Tabelle indici sintetici di affidabilità (Studi di settore) ...", "FILE/Tabelle/Parcelle"},
    {"btnTabellaSezionali", "Sezionali ...", "FILE/Tabelle/Parcelle"},
    {"btnTariffarioGeometri", "Tariffario Geometri (L. 144/1949 e succ. agg.ti)", "FILE/Tabelle/Parcelle/Tariffari"},
    {"btnTariffarioArchIng", "Tariffario Architetti ed Ingegneri (L. 143/1949 e succ. agg.ti)", "FILE/Tabelle/Parcelle/Tariffari"},
    {"btnTariffarioPeriti", "Tariffario Periti Industriali (Legge 146/1957 e succ. agg.ti)", "FILE/Tabelle/Parcelle/Tariffari"},
    {"btnTariffarioMerloni", "Tariffario Opere Pubbliche (D.M. 4 aprile 2001)", "FILE/Tabelle/Parcelle/Tariffari"},
    {"btnTariffarioGiudiziario", "Tariffario Giudiziario (D.M. 30 maggio 2002)", "FILE/Tabelle/Parcelle/Tariffari"},
    {"btnTariffarioUrbanistico", "Tariffario Urbanistico (C.M.LL.PP. 1 dicembre 1969, n. 6679)", "FILE/Tabelle/Parcelle/Tariffari"},
    {"btnTariffarioLibero", "Tariffario Libero", "FILE/Tabelle/Parcelle/Tariffari"},
    {"btnTariffarioVQT", "Orientamento tariffario Collegio dei Geometri di Ostrenia", "FILE/Tabelle/Parcelle/Tariffari"},
    {"btnPianoDeiConti", "Piano dei conti ...", "FILE/Tabelle/Contabilità/Contabilità ordinaria"},
    {"btnDescrizioniPrimaNota", "Tabella descrizioni ...", "FILE/Tabelle/Contabilità/Prima nota"},
    {"btnbanchePrimaNota", "Tabella banche ...", "FILE/Tabelle/Contabilità/Prima nota"},
    {"btnArchivioUffici", "Archivio uffici ...", "FILE/Tabelle/Modulistica PDF"},
    {"btnBancheF23F24", "Tabella banche/concessionari ...", "FILE/Tabelle/Modulistica PDF/Modello F24"},
    {"btnImportaSoggettiDaDatabase", "Da file database (dbf, db, mdb) ...", "STRUMENTI/Importazione soggetti"},
    {"btnImportaSoggettiDaFileDiTesto", "Da file di testo (txt, csv) ...", "STRUMENTI/Importazione soggetti"},
    {"btnImportaSoggettiDaClipBoard", "Da blocco degli appunti ...", "STRUMENTI/Importazione soggetti"},
    {"btnIMPORTAICI", "Ombrisca", "STRUMENTI/Importazione soggetti/Da applicazioni Roviv"},
    {"btnIMPORTAKOPR", "KO.P.R. II", "STRUMENTI/Importazione soggetti/Da applicazioni Roviv"},
    {"btnIMPORTADRAVENIO", "Dravenio Sicurezza Cantieri", "STRUMENTI/Importazione soggetti/Da applicazioni Roviv"},
    {"btnIMPORTASARVELT1", "Sarvelt Trasferimenti Immobiliari", "STRUMENTI/Importazione soggetti/Da applicazioni Roviv"},
    {"btnIMPORTASARVELT2", "Sarvelt Locazioni immobiliari", "STRUMENTI/Importazione soggetti/Da applicazioni Roviv"},
    {"btnIMPORTASARVELT3", "Sarvelt Stime Immobiliari", "STRUMENTI/Importazione soggetti/Da applicazioni Roviv"},
    {"btnIMPORTASARVELT4", "Sarvelt IMU && TASI", "STRUMENTI/Importazione soggetti/Da applicazioni Roviv"},
    {"btnHelp", "Guida in linea ...", "?"},
    {"btnAbout", "Informazioni sul programma ...", "?"},
    {"btnUltimeNovita", "Ultime novità introdotte", "?"},
    {"btnAssistenza", "Apri ticket di assistenza tecnica ...", "?/Assistenza tecnica"},
    {"btnFAQ", "Domande frequenti (FAQ) ...", "?/Assistenza tecnica"},
};

// Entries worked out in this file; the maker's pages only where the installation
// has their address.
const char* const kProprie[] = {"btnEliminaArchivio", "btnBackup",  "btnBackupSmall",       "btnRestore",
                                "btnCompattaArchivio", "btnVerificaArchivio", "btnDisconnettiUtente", "btnHelp"};

QMenu* sottoMenu(MainForm& f, const QString& percorso) {
  const QStringList parti = percorso.split(QLatin1Char('/'));
  QMenu* menu = nullptr;
  if (parti[0] == QLatin1String("FILE")) {
    menu = f.siFILE;
  } else if (parti[0] == QLatin1String("STRUMENTI")) {
    menu = f.siSTRUMENTI;
  } else {
    menu = f.findChild<QMenu*>(QStringLiteral("siAIUTO"));
    if (!menu) {
      menu = f.menuBar()->addMenu(QStringLiteral("?"));
      menu->setObjectName(QStringLiteral("siAIUTO"));
    }
  }
  for (int i = 1; i < parti.size(); ++i) {
    QMenu* figlio = nullptr;
    for (QAction* a : menu->actions())
      if (a->menu() && a->menu()->title() == parti[i]) figlio = a->menu();
    if (!figlio) {
      figlio = menu->addMenu(parti[i]);
      figlio->setObjectName(QStringLiteral("BarSubItem") + QString(parti.mid(0, i + 1).join(QLatin1Char('_'))).toUpper());
    }
    menu = figlio;
  }
  return menu;
}

// The entry of that name, made when the main window has none yet (an entry it
// already shows, from another list, is moved here).
QAction* voce(MainForm& f, const Voce& v, QAction* prima = nullptr) {
  QMenu* menu = sottoMenu(f, QString::fromUtf8(v.menu));
  const QString nome = QLatin1String(v.nome);
  QAction* a = nullptr;
  if (nome.startsWith(QLatin1String("BarSubItem"))) {
    auto* m = new QMenu(QString::fromUtf8(v.testo), &f);
    m->setObjectName(nome);
    a = m->menuAction();
    a->setObjectName(nome + QStringLiteral("Voce"));
  } else {
    a = f.findChild<QAction*>(nome);
    if (a) {
      f.siSTRUMENTI->removeAction(a);
      f.siSTAMPE->removeAction(a);
    } else {
      a = new QAction(&f);
      a->setObjectName(nome);
    }
    a->setText(QString::fromUtf8(v.testo));
    QObject::connect(a, &QAction::triggered, &f, [&f, a] { btnAltriClick(f, a); });
  }
  if (v.separatore) menu->insertSeparator(prima)->setObjectName(nome + QStringLiteral("Separatore"));
  menu->insertAction(prima, a);
  return a;
}

bool propria(const QString& nome) {
  for (const char* p : kProprie)
    if (nome == QLatin1String(p)) return true;
  if (nome == QLatin1String("btnFAQ")) return !settings::leggi(settings::Chiave::IndirizzoFAQ).toString().isEmpty();
  if (nome == QLatin1String("btnUltimeNovita"))
    return !settings::leggi(settings::Chiave::SitoProduttore).toString().isEmpty();
  return false;
}

// An entry is on show when its sign-in state allows it and something runs it: the
// handler here, or the routine its area registered. A sub-menu shows while one of
// its entries does.
void applicaVoce(QAction* a) {
  const QVariant accesso = a->property("visibileAccesso");
  const bool permessa = !accesso.isValid() || accesso.toBool();
  const QString nome = a->objectName();
  a->setVisible(permessa && (propria(nome) || RegistroVoci::registrata(nome)));
  a->setEnabled(true);
}

void applicaSottoMenu(QMenu* menu) {
  bool qualcuna = false;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    if (a->menu()) applicaSottoMenu(a->menu());
    qualcuna = qualcuna || a->isVisible();
  }
  if (QAction* m = menu->menuAction(); menu->objectName().startsWith(QLatin1String("BarSubItem"))) {
    const QVariant accesso = m->property("visibileAccesso");
    m->setVisible(qualcuna && (!accesso.isValid() || accesso.toBool()));
  }
}

void aggiornaAbilitazione(MainForm& f) {
  auto applica = [&](const Voce& v) {
    const QString nome = QLatin1String(v.nome);
    if (nome.startsWith(QLatin1String("BarSubItem"))) return;
    if (QAction* a = f.findChild<QAction*>(nome)) applicaVoce(a);
  };
  for (const Voce& v : kFile) applica(v);
  for (const Voce& v : kStrumenti) applica(v);
  for (const Voce& v : kAltre) applica(v);
  // No remote-assistance program exists on this system.
  if (QAction* a = f.findChild<QAction*>(QStringLiteral("btnAssistenzaRemota"))) a->setVisible(false);
  for (QMenu* m : {f.siFILE, f.siSTRUMENTI, f.findChild<QMenu*>(QStringLiteral("siAIUTO"))})
    if (m) applicaSottoMenu(m);
}

// The sign-in state's part of an entry's visibility; the registration does the rest.
void mostraPerAccesso(MainForm& f, const QString& nome, bool visibile) {
  if (QAction* a = f.findChild<QAction*>(nome)) a->setProperty("visibileAccesso", visibile);
  if (QMenu* m = f.findChild<QMenu*>(nome)) m->menuAction()->setProperty("visibileAccesso", visibile);
}

// The main window's data tables of the archive re-read after a dialog changed them.
void aggiorna(std::initializer_list<db::Table*> tabelle) {
  for (db::Table* t : tabelle)
    if (t->isActive()) t->refresh();
}

void mostraEsitoBackup(int esito, const QString& fileSalvati) {
  const QString testo = archive::TestoEsitoBackup(esito, fileSalvati);
  if (testo.isEmpty()) return;
  if (esito < 0)
    MessaggioErrore(testo);
  else
    MostraMessaggio(testo);
}

// Progress of the maintenance on the main window's bar.
archive::ProgressoManutenzione barra(MainForm& f) {
  QProgressBar* b = f.dati().ProgressBar1;
  return [b](int posizione, int totale) {
    if (!b) return;
    b->setMaximum(std::max(totale - 1, 0));
    b->setValue(posizione);
    b->show();
    b->repaint();
  };
}

void nascondiBarra(MainForm& f) {
  if (f.dati().ProgressBar1) f.dati().ProgressBar1->hide();
}

void manutenzione(MainForm& f, bool verifica) {
  auto& d = f.dati();
  if (d.TableSETTAGGI.isActive()) d.TableSETTAGGI.post();
  const QString cartella = d.DatabaseDati();
  if (verifica) {
    f.TimerREFRESH->stop();
    f.TimerINIZIO->stop();
    archive::VerificaArchivio(d.SessionDATA, d.SessionSYSTEM, cartella, nullptr, barra(f));
  } else {
    archive::CompattaArchivio(d.SessionDATA, cartella, barra(f));
  }
  nascondiBarra(f);
  d.SessionDATA.close();
  AgendaAggiornabile = true;
}

void eliminaArchivio(MainForm& f) {
  auto& d = f.dati();
  if (!ChiediConferma(QStringLiteral("Attenzione tutti dati inseriti nel database corrente verranno cancellati. Proseguire con "
                                     "l'operazione?"),
                      Pulsante::No) ||
      !ChiediConferma(QStringLiteral("Si desidera veramente eliminare il database corrente?"), Pulsante::No))
    return;
  const std::optional<QString> password =
      archive::ChiediTesto(QStringLiteral("Richiesta password"), QStringLiteral("Login password:"), true, &f);
  if (!password) return;
  const QString memorizzata =
      d.TableUTENTECORRENTE.isActive() ? d.TableUTENTECORRENTE.value(QStringLiteral("PASSWORD")).toString() : QString();
  if (VerificaPasswordUtente(*password, memorizzata) == EsitoPassword::Errata) {
    MessaggioErrore(QStringLiteral("Password non valida"));
    return;
  }
  const db::ServerParams indirizzo = d.SessionDATA.serverParams();
  const QString database = d.SessionDATA.database();
  btnAltriClick(f, QStringLiteral("btnDisconnettiUtente"));
  db::Session admin(QStringLiteral("Session_ELIMINAARCHIVIO"));
  QString errore;
  if (!admin.openServer(archive::ParametriAmministratore(indirizzo), &errore)) {
    MessaggioErrore(QStringLiteral("Impossibile collegarsi al server come amministratore"), errore);
    return;
  }
  QString nome = database;
  nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  if (!admin.execute(QStringLiteral("DROP DATABASE \"") + nome + QLatin1Char('"'), {}, &errore))
    MessaggioErrore(QStringLiteral("Impossibile eliminare il database ") + database, errore);
  admin.close();
}

// After the per-user settings changed: the agenda and the cloud timer follow them.
void dopoImpostazioniUtente(MainForm& f) {
  auto& d = f.dati();
  f.repaint();
  f.TimerIMPORTAEVENTICLOUD->stop();
  const db::Table& u = d.TableUTENTECORRENTE;
  if (!u.isActive()) return;
  const int ms = IntervalloImportazioneCloud(u.value(QStringLiteral("DOWNLOADEVENTI")).toBool(),
                                             u.value(QStringLiteral("DOWNLOADTASK")).toBool(),
                                             u.value(QStringLiteral("MINUTIDOWNLOAD")).toInt());
  if (ms > 0) {
    f.TimerIMPORTAEVENTICLOUD->setInterval(ms);
    f.TimerIMPORTAEVENTICLOUD->start();
  }
}

}  // namespace

void RegistraVoceMenu(const QString& nomeVoce, AzioneVoce azione) {
  if (azione)
    RegistroVoci::registra(nomeVoce, std::move(azione));
  else
    RegistroVoci::rimuovi(nomeVoce);
}

bool VoceRegistrata(const QString& nomeVoce) { return bool(RegistroVoci::azione(nomeVoce)); }

void AggiornaVociMenu(MainForm& f) { aggiornaAbilitazione(f); }

int IntervalloImportazioneCloud(bool scaricaEventi, bool scaricaAttivita, int minuti) {
  if (!(scaricaEventi || scaricaAttivita) || minuti < 30) return 0;
  return minuti * 60 * 1000;
}

void CreaMenuAmministrazione(MainForm& f) {
  QAction* esci = f.findChild<QAction*>(QStringLiteral("ActionESCI"));
  for (const Voce& v : kFile) voce(f, v, esci);
  if (esci) f.siFILE->insertSeparator(esci);
  for (const Voce& v : kStrumenti) voce(f, v);
  // The sub-menus' entries go into the sub-menus made above.
  for (const Voce& v : kAltre) voce(f, v);
  ImpostaMenuFile(f, false);
  ImpostaMenuStrumenti(f, false);
}

void ImpostaMenuFile(MainForm& f, bool accesso) {
  auto mostra = [&](const char* nome, bool visibile) { mostraPerAccesso(f, QLatin1String(nome), visibile); };
  mostra("btnEliminaArchivio", accesso && ModalitaServer);
  for (const char* n : {"btnCreaNuovoArchivio", "BarSubItemIMPORTAZIONEARCHIVI", "btnBackup", "btnBackupSmall", "btnRestore"})
    mostra(n, !accesso);
  for (const char* n : {"btnCompattaArchivio", "btnVerificaArchivio"}) mostra(n, !accesso && !ModalitaServer);
  for (const char* n : {"BarSubItemTABELLE", "btnGestioneUtenti", "btnCambiaPassword", "btnImpostazioniUtente",
                        "btnDisconnettiUtente"})
    mostra(n, accesso);
  aggiornaAbilitazione(f);
}

void ImpostaMenuStrumenti(MainForm& f, bool accesso) {
  const int ultime = 3;
  const int n = int(std::size(kStrumenti));
  for (int i = 0; i < n - ultime; ++i) mostraPerAccesso(f, QLatin1String(kStrumenti[i].nome), accesso);
  aggiornaAbilitazione(f);
}

void DisconnettiUtente(MainForm& f) {
  auto& d = f.dati();
  f.PageControlMAIN->setCurrentIndex(0);
  auto liberaOspitata = [&] {
    if (QWidget* foglio = f.foglioOspitato()) {
      f.PageControlNAVBAR->removeWidget(foglio);
      delete foglio;
    }
  };
  liberaOspitata();
  ImpostaMenuFile(f, false);
  f.siMODIFICA->setEnabled(false);
  f.siSTAMPE->setEnabled(false);
  ImpostaMenuStrumenti(f, false);
  f.ButtonLOGIN->setEnabled(true);
  // Every table of the archive and its queries close with the data session; the
  // settings row stays open, since the login page keeps working on it.
  for (db::Table* t : d.tabelle())
    if (t != &d.TableSETTAGGI) t->close();
  d.QueryREGISTRO.close();
  d.QueryREGISTRO_TDL.close();
  d.QueryPRATICHE.close();
  d.SessionDATA.close();
  f.TimerREFRESH->stop();
  f.TimerIMPORTAEVENTICLOUD->stop();
  f.PageControlNAVBAR->setCurrentIndex(0);
  liberaOspitata();
  AgendaAggiornabile = true;
  f.ButtonRECUPERA->hide();
  // Nobody is signed in any more: the status bar forgets the user and the archive,
  // and what needs a user is off until the next sign-in.
  f.pannelliStato[1]->clear();
  f.pannelliStato[2]->clear();
  f.ButtonOPERAZIONI->setEnabled(false);
  f.ButtonTIMER->setEnabled(false);
  f.UpdateItems();
  f.TextEditPASSWORD->setFocus();
}

void btnAltriClick(MainForm& f, const QString& nomeVoce) {
  if (QAction* a = f.findChild<QAction*>(nomeVoce)) btnAltriClick(f, a);
}

void btnAltriClick(MainForm& f, QAction* sender) {
  if (!sender) return;
  const QString nome = sender->objectName();
  AgendaAggiornabile = !(nome == QLatin1String("btnDisconnettiUtente") || nome == QLatin1String("btnAbout"));
  auto& d = f.dati();
  if (nome == QLatin1String("btnBackup") || nome == QLatin1String("btnBackupSmall")) {
    if (d.TableSETTAGGI.isActive()) d.TableSETTAGGI.post();
    QString fileSalvati, dettagli;
    const int esito = archive::EseguiSalvataggio(nome == QLatin1String("btnBackup"), QString(), &fileSalvati, &dettagli);
    const QString testo = archive::TestoEsitoBackup(esito, fileSalvati);
    if (esito < 0 && !testo.isEmpty())
      MessaggioErrore(testo, dettagli);
    else
      mostraEsitoBackup(esito, fileSalvati);
  } else if (nome == QLatin1String("btnRestore")) {
    if (d.TableSETTAGGI.isActive()) d.TableSETTAGGI.post();
    QString dettagli;
    const int esito = archive::EseguiRipristino(&dettagli, GeneraNuovaPassword);
    if (esito == archive::RipristinoErrore)
      MessaggioErrore(archive::TestoEsitoRipristino(esito), dettagli);
    else if (esito == archive::RipristinoEseguito)
      MostraMessaggio(archive::TestoEsitoRipristino(esito));
  } else if (nome == QLatin1String("btnCompattaArchivio")) {
    manutenzione(f, false);
  } else if (nome == QLatin1String("btnVerificaArchivio")) {
    manutenzione(f, true);
  } else if (nome == QLatin1String("btnEliminaArchivio")) {
    eliminaArchivio(f);
  } else if (nome == QLatin1String("btnDisconnettiUtente")) {
    DisconnettiUtente(f);
  } else if (nome == QLatin1String("btnHelp")) {
    const QString guida = BinPath + QStringLiteral("/QUORLEN.CHM");
    if (QFileInfo::exists(guida))
      ApriFile(guida);
    else
      MostraMessaggio(QStringLiteral("La guida in linea non è installata: manca il file ") +
                      QDir::toNativeSeparators(guida));
  } else if (nome == QLatin1String("btnEsportaDocfa") || nome == QLatin1String("btnEsportaDocte")) {
    f.EseguiComando(13, nome == QLatin1String("btnEsportaDocfa") ? 33 : 35);
  } else if (nome == QLatin1String("btnFAQ")) {
    const QString faq = settings::leggi(settings::Chiave::IndirizzoFAQ).toString();
    if (!faq.isEmpty()) ApriFile(faq);
  } else if (nome == QLatin1String("btnUltimeNovita")) {
    const QString sito = settings::leggi(settings::Chiave::SitoProduttore).toString();
    if (!sito.isEmpty()) ApriFile(sito + QStringLiteral("/prodotto.aspx?page=factsheet&id=111"));
  } else if (const AzioneVoce azione = RegistroVoci::azione(nome)) {
    // A copy: the dialog may register again while it runs.
    const bool esito = azione();
    if (nome == QLatin1String("btnGestioneUtenti"))
      aggiorna({&d.TableSOGGETTI, &d.TableUTENTECORRENTE, &d.TableUTENTI, &d.TableUTENTEAGENDA});
    else if (nome == QLatin1String("btnDatabaseBrowser"))
      aggiorna({&d.TableUTENTECORRENTE, &d.TableUTENTI, &d.TableUTENTEAGENDA});
    else if (nome == QLatin1String("btnTabellaComuni"))
      aggiorna({&d.TableCOMUNI, &d.TableCOMUNIFORLOOKUP});
    else if (nome.startsWith(QLatin1String("btnImportaSoggetti")))
      aggiorna({&d.TableSOGGETTI});
    else if (nome == QLatin1String("btnImpostazioniUtente") && esito)
      dopoImpostazioniUtente(f);
  }
}

}  // namespace shell
