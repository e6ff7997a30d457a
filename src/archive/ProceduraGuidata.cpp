/*
 * Walks the user through creating a new archive, importing one from another program or registering
 * an existing one, in a local folder or as a database on a PostgreSQL server. nextId chooses the
 * route: a new archive passes through the user and letterhead pages, the other kinds jump to the
 * data path. validateCurrentPage holds the user on a page until its checks pass, and on the last
 * page fine does the real work. creaLocale and creaServer note what was there beforehand and undo
 * their additions on failure; registra comes last, writes the settings and sets lResult, the
 * wizard's outcome.
 */
#include "archive/ProceduraGuidata.h"

#include "archive/ConnessioniServer.h"
#include "archive/CreaArchivio.h"
#include "archive/CursoreAttesa.h"
#include "archive/GestioneUtenti.h"
#include "platform/db/Definizioni.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/settings/ImpostazioniInstallazione.h"
#include "shared/dati/AccessoDati.h"
#include "shared/dati/FileSistema.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Globali.h"
#include "shared/dati/Messaggi.h"
#include "shared/dati/Password.h"
#include "shared/dati/Permessi.h"
#include "archive/SceltaFile.h"
#include "shared/dialoghi/SelezioneDataBase.h"
#include "shared/servizi/ServiziMain.h"
#include "shared/servizi/ServiziAree.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTime>
#include <QVBoxLayout>
#include <QCompleter>
#include <QToolButton>
#include <QWizardPage>
#include <algorithm>
#include <functional>

namespace archive {

using namespace shared;

namespace {

// These texts are both what the archive box shows and what the code compares, through
// tipoArchivio, to choose the route. Changing one changes the caption and the test together.
const QString kNuovo = QStringLiteral("NUOVO");
const QString kEsistente = QStringLiteral("ESISTENTE");
const QString kVazuSt = QStringLiteral("IMPORTATO DA VAZU-ST");
const QString kUfficius = QStringLiteral("IMPORTATO DA UFFICIUS");
const QString kPersonaGiuridica = QStringLiteral("PERSONA GIURIDICA");

// "a" + separator + "b", the separator only when both are there.
QString unisci(const QString& a, const QString& separatore, const QString& b) {
  if (b.isEmpty()) return a;
  return a.isEmpty() ? b : a + separatore + b;
}

// A wizard page whose Avanti follows a rule of the form.
class PaginaWizard : public QWizardPage {
 public:
  // Left empty on pages with no condition, which then count as complete.
  std::function<bool()> completa;
  bool isComplete() const override { return !completa || completa(); }
  // QWizard asks isComplete again only when completeChanged is emitted, so without this call
  // Avanti would keep its old state while the user types.
  void aggiorna() { Q_EMIT completeChanged(); }
};

// Edits whose text is kept in one letter case as it is typed.
void maiuscolo(QLineEdit* e, bool alto = true) {
  // textEdited fires for the user's typing and not for setText, so the setText below does not call
  // this handler again. For the same reason, texts set by the program are not converted here.
  QObject::connect(e, &QLineEdit::textEdited, e, [e, alto](const QString& t) {
    const QString n = alto ? t.toUpper() : t.toLower();
    if (n == t) return;
    // setText moves the cursor to the end; putting it back lets the user correct a letter in the
    // middle of the text.
    const int pos = e->cursorPosition();
    e->setText(n);
    e->setCursorPosition(pos);
  });
}

// The object name is how other code finds the field, for instance the names written in the field
// actions of the letterhead page. A length of 0 keeps Qt's own limit.
QLineEdit* campo(const char* nome, int lunghezza = 0) {
  auto* e = new QLineEdit;
  e->setObjectName(QLatin1String(nome));
  if (lunghezza > 0) e->setMaxLength(lunghezza);
  return e;
}

QComboBox* scelta(const char* nome, const QStringList& voci, bool modificabile = false) {
  auto* c = new QComboBox;
  c->setObjectName(QLatin1String(nome));
  c->setEditable(modificabile);
  c->addItems(voci);
  return c;
}

// Every file and folder below a folder, for putting it back as it was.
QSet<QString> elencoCartella(const QString& cartella) {
  QSet<QString> s;
  // Hidden entries are listed too, otherwise a restore would not see the ones a failed run left.
  // The paths begin with the folder as it was passed, so lists to be compared must be taken with
  // the same spelling.
  QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) s.insert(it.next());
  return s;
}

// Removes what a failed run added below a folder: everything when the run made the
// folder, otherwise the entries that were not there before (deepest first).
void ripristinaCartella(const QString& cartella, bool esisteva, const QSet<QString>& prima) {
  if (!esisteva) {
    QDir(cartella).removeRecursively();
    return;
  }
  QStringList nuovi;
  for (const QString& f : elencoCartella(cartella))
    if (!prima.contains(f)) nuovi.append(f);
  // A path inside a folder is longer than the folder's own, so sorting by length empties a folder
  // before its turn comes: "/a/b/c.txt" (10 characters) goes before "/a/b" (4). The order matters
  // because rmdir removes empty folders only.
  std::sort(nuovi.begin(), nuovi.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& f : nuovi) {
    if (QFileInfo(f).isDir())
      QDir().rmdir(f);
    else
      QFile::remove(f);
  }
}

// Quotes a name for PostgreSQL, which would otherwise fold it to lower case: DATA stays DATA. A
// quote inside the name is doubled, so a"b becomes "a""b".
QString quota(const QString& nome) {
  QString n = nome;
  n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

// The folder of a server archive's files, as the login makes it.
QString cartellaArchivioServer(const QString& database) {
  QString base = settings::leggi(settings::Chiave::CartellaArchiviServer).toString();
  // Without a configured folder, the documents folder is the base, or the home folder when that is
  // empty too. Each database then gets a subfolder with its own name.
  if (base.isEmpty()) base = (CartellaDocumenti.isEmpty() ? QDir::homePath() : CartellaDocumenti) + QStringLiteral("/Archivi server");
  return base + QLatin1Char('/') + database;
}

// The server database of that name in any letter case, empty when there is none.
QString databaseSulServer(db::Session& admin, const QString& nome) {
  // PostgreSQL can hold both "data" and "DATA". The comparison in ORDER BY is true for the exact
  // spelling and DESC puts true first, so the exact name wins over one that differs only in case.
  return db::scalar(admin, QStringLiteral("SELECT datname FROM pg_database WHERE lower(datname) = lower(?) ORDER BY datname = ? DESC"),
                    {nome, nome})
      .toString();
}

}  // namespace

// Returns six lines in every case, with empty ones where data is missing: name, address, place,
// tax codes, telephone numbers, e-mail and site. ScriviPrimoUtente reads them by index 0 to 5, so
// a line must not be left out.
QStringList ComponiIntestazione(const DatiIntestazione& d) {
  const bool giuridica = d.natura == kPersonaGiuridica;
  QStringList r;
  r << (giuridica ? d.ragioneSociale : QString(d.cognome + QLatin1Char(' ') + d.nome)).trimmed();
  r << QString(d.indirizzo + QLatin1Char(' ') + d.civico).trimmed();
  // With 00100, ROMA and RM the line becomes "00100 - ROMA (RM)"; without the postcode it is "ROMA
  // (RM)".
  QString luogo = unisci(d.cap, QStringLiteral(" - "), d.comune);
  // The province alone reads as it is, without a bracket to close.
  if (!d.provincia.isEmpty()) luogo = luogo.isEmpty() ? d.provincia : luogo + QStringLiteral(" (") + d.provincia + QLatin1Char(')');
  r << luogo;
  // Equal codes are written once under a joint label. Two different codes share the line, one
  // alone keeps its own label, and with neither the line is still added, empty.
  if (!d.piva.isEmpty() && d.piva == d.codFis)
    r << QStringLiteral("Partita IVA e Codice Fiscale ") + d.codFis;
  else if (!d.piva.isEmpty() && !d.codFis.isEmpty())
    r << QStringLiteral("Partita IVA ") + d.piva + QStringLiteral(" - Codice Fiscale ") + d.codFis;
  else if (!d.piva.isEmpty())
    r << QStringLiteral("Partita IVA ") + d.piva;
  else if (!d.codFis.isEmpty())
    r << QStringLiteral("Codice Fiscale ") + d.codFis;
  else
    r << QString();
  // The prefixes are put on before joining, and only to numbers that are there, so a missing fax
  // leaves "Tel. 123" with no separator or empty label behind it.
  r << unisci(d.telefono.isEmpty() ? QString() : QStringLiteral("Tel. ") + d.telefono, QStringLiteral(" - "),
              d.fax.isEmpty() ? QString() : QStringLiteral("Fax. ") + d.fax);
  r << unisci(d.email, QStringLiteral(" - "), d.sitoWeb);
  return r;
}

bool NomeDatabaseValido(const QString& nome) {
  // Only unaccented letters and digits pass, and at least one is needed: "DATA2" is accepted,
  // "MY_DB" and an empty name are not.
  static const QRegularExpression solo(QStringLiteral("^[A-Za-z0-9]+$"));
  return solo.match(nome).hasMatch();
}

// Writes the administrator, the mail folders and the letterhead in one transaction, so an archive
// does not end up with a user but no letterhead. Each step runs only if the one before succeeded,
// and codice is set only after the commit.
bool ScriviPrimoUtente(db::Session& s, const DatiPrimoUtente& u, const DatiIntestazione& i, qint64* codice, QString* errore) {
  // The hash is made before the transaction opens, so a failure here leaves the archive untouched.
  const QString hash = HashPasswordUtente(u.password);
  if (hash.isEmpty()) {
    if (errore) *errore = QStringLiteral("Impossibile cifrare la password");
    return false;
  }
  db::Transaction tr(s, QStringLiteral("primo utente ") + u.login);
  bool ok = tr.ok() &&
            s.execute(QStringLiteral("INSERT INTO SOGGETTI (TIPOLOGIA, ") + db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
                          QStringLiteral(", NOME, NATURA, SESSO, CALCCODICE, UTENTI, NAZIONEDIRES, NAZIONESEDELEG, NAZIONESEDEOPE, "
                                         "ISADMIN, PERMESSI, LOGIN, EMAIL1, PASSWORD, ORALAVOROINI, ORALAVOROFIN, AGENDAPRIVATE) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("00001000"), u.cognome, u.nome, QStringLiteral("PERSONA FISICA"), u.sesso, true,
                       QStringLiteral("SI"), QStringLiteral("ITALIA"), QStringLiteral("ITALIA"), QStringLiteral("ITALIA"), true,
                       QString::fromLatin1(PermessiAmministratore), u.login, u.email, hash, QTime(8, 0), QTime(19, 0), false},
                      errore);
  // The new key is needed by the mail folders written next; a key of 0 is treated as a failure of
  // the whole operation.
  const qint64 nuovo = ok ? s.lastAutoInc(QStringLiteral("SOGGETTI")) : 0;
  ok = ok && nuovo > 0 && ScriviCartellePosta(s, nuovo, errore);
  const QStringList righe = ComponiIntestazione(i);
  const bool giuridica = i.natura == kPersonaGiuridica;
  // Whatever rows the table holds are removed first, so the letterhead written here is the only
  // one. For a company, the business name goes in the surname field and NOME stays empty. The web
  // site has no field of its own in this statement: it is kept in the text of INTESTA6.
  ok = ok && s.execute(QStringLiteral("DELETE FROM INTESTAZIONE"), {}, errore) &&
       s.execute(QStringLiteral("INSERT INTO INTESTAZIONE (INTESTA1, INTESTA2, INTESTA3, INTESTA4, INTESTA5, INTESTA6, NATURA, ") +
                     db::nomeSql(QStringLiteral("COGNOME-RAGSOC")) +
                     QStringLiteral(", NOME, CODFIS, PIVA, SEDECOMUNE, SEDEPROVINCIA, SEDECAP, SEDEINDIRIZZO, SEDENCIVICO, "
                                    "TELEFONO, FAX, EMAIL, SSLMETHODPEC, SSLMETHODMAIL) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {righe[0], righe[1], righe[2], righe[3], righe[4], righe[5], i.natura, giuridica ? i.ragioneSociale : i.cognome,
                  giuridica ? QString() : i.nome, i.codFis, i.piva, i.comune, i.provincia, i.cap, i.indirizzo, i.civico,
                  i.telefono, i.fax, i.email, 6, 6},
                 errore);
  ok = ok && tr.commit(errore);
  if (ok && codice) *codice = nuovo;
  return ok;
}

// All the pages are built here, whatever route will be taken; nextId decides later which ones
// appear. The fields must exist before the last part, which fills the municipality list and adapts
// the pages to local or server mode and to a requested import.
ArchiviWizardForm::ArchiviWizardForm(db::Table& settaggi, bool primoAvvio, int importazione, QWidget* parent)
    : QWizard(parent), TableSETTAGGI(settaggi), lPrimoAvvio(primoAvvio), nImportazione(importazione) {
  setObjectName(QStringLiteral("ArchiviWizardForm"));
  setWindowTitle(QStringLiteral("Creazione guidata archivi"));
  setWizardStyle(QWizard::ClassicStyle);
  setOption(QWizard::NoBackButtonOnStartPage, true);
  setButtonText(QWizard::BackButton, QStringLiteral("< Indietro"));
  setButtonText(QWizard::NextButton, QStringLiteral("Avanti >"));
  setButtonText(QWizard::FinishButton, QStringLiteral("Fine"));
  setButtonText(QWizard::CancelButton, QStringLiteral("Annulla"));
  setButtonText(QWizard::HelpButton, QStringLiteral("Aiuto"));
  // Focus by click only, so that Tab goes through the fields without stopping on these two
  // buttons.
  button(QWizard::BackButton)->setFocusPolicy(Qt::ClickFocus);
  button(QWizard::CancelButton)->setFocusPolicy(Qt::ClickFocus);

  // Pages are created without a parent; setPage hands them to the wizard, which then owns them.
  auto pagina = [&](const char* nome, const char* sottotitolo) {
    auto* p = new PaginaWizard;
    p->setObjectName(QLatin1String(nome));
    p->setTitle(TitoloProgramma);
    p->setSubTitle(QString::fromUtf8(sottotitolo));
    return p;
  };
  auto etichetta = [](const char* testo, const char* nome = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(testo));
    if (nome) l->setObjectName(QLatin1String(nome));
    return l;
  };

  // 1. Welcome.
  PaginaWizard* benvenuto = pagina("WizardWelcomePage1", "Creazione guidata archivi");
  auto* testoBenvenuto = new QLabel(QStringLiteral("Questa procedura guidata crea un nuovo archivio dati oppure registra un "
                                                   "archivio già esistente."));
  testoBenvenuto->setWordWrap(true);
  (new QVBoxLayout(benvenuto))->addWidget(testoBenvenuto);
  setPage(WelcomePage1, benvenuto);

  // 2. Archive kind.
  PaginaWizard* tipo = pagina("WizardInteriorPageTIPOARCHIVIO", "Selezione tipologia archivio");
  auto* ft = new QFormLayout(tipo);
  ComboBoxCONNESSIONE = scelta("ComboBoxCONNESSIONE", {QStringLiteral("LOCALE"), QStringLiteral("RETE")});
  // Shown for information only: the value follows the program's mode and is set at the end of the
  // constructor.
  ComboBoxCONNESSIONE->setEnabled(false);
  QStringList tipi{kNuovo, kEsistente};
  const ServiziImportazioneArchivi& importatori = ServiziAree::importazioneArchivi();
  // The import is offered only when its routine is registered. The Ufficius import is not in this
  // list; it appears only when the wizard is opened for it.
  if (importatori.importaVazuSt) tipi << kVazuSt;
  ComboBoxARCHIVIO = scelta("ComboBoxARCHIVIO", tipi);
  ComboBoxNOMEPCSERVER = scelta("ComboBoxNOMEPCSERVER", {}, true);
  // lineEdit exists only on an editable box, which is why scelta is called with true just above.
  maiuscolo(ComboBoxNOMEPCSERVER->lineEdit());
  ButtonCERCAHOST = new QPushButton(QStringLiteral("Cerca Host"));
  ButtonCERCAHOST->setObjectName(QStringLiteral("ButtonCERCAHOST"));
  ButtonCERCAHOST->setToolTip(QStringLiteral("Cerca gli host presenti nella LAN"));
  ft->addRow(etichetta(" Connessione:"), ComboBoxCONNESSIONE);
  ft->addRow(etichetta(" Archivio:"), ComboBoxARCHIVIO);
  auto* rigaServer = new QHBoxLayout;
  rigaServer->addWidget(ComboBoxNOMEPCSERVER, 1);
  rigaServer->addWidget(ButtonCERCAHOST);
  LabelNOMEPCSERVER = etichetta(" Nome PC Server:", "LabelNOMEPCSERVER");
  ft->addRow(LabelNOMEPCSERVER, rigaServer);
  connect(ButtonCERCAHOST, &QPushButton::clicked, this, &ArchiviWizardForm::ButtonCERCAHOSTClick);
  setPage(InteriorPageTIPOARCHIVIO, tipo);

  // 3. The archive's administrator.
  PaginaWizard* utente = pagina("WizardInteriorPageUTENTE", "Creazione guidata dell'utente amministratore dell'archivio");
  auto* fu = new QFormLayout(utente);
  TextEditCOGNOME = campo("TextEditCOGNOME", 100);
  TextEditNOME = campo("TextEditNOME", 60);
  ComboBoxSESSO = scelta("ComboBoxSESSO", {QStringLiteral("MASCHILE"), QStringLiteral("FEMMINILE")});
  TextEditEMAILSOGGETTO = campo("TextEditEMAILSOGGETTO", 100);
  maiuscolo(TextEditEMAILSOGGETTO, false);
  TextEditLOGIN = campo("TextEditLOGIN", 30);
  maiuscolo(TextEditLOGIN);
  TextEditPASSWORD = campo("TextEditPASSWORD");
  TextEditCONFERMAPASSWORD = campo("TextEditCONFERMAPASSWORD");
  for (QLineEdit* e : {TextEditPASSWORD, TextEditCONFERMAPASSWORD}) e->setEchoMode(QLineEdit::Password);
  fu->addRow(etichetta(" Cognome:"), TextEditCOGNOME);
  fu->addRow(etichetta(" Nome:"), TextEditNOME);
  fu->addRow(etichetta(" Sesso:"), ComboBoxSESSO);
  fu->addRow(etichetta(" Indirizzo e-mail:"), TextEditEMAILSOGGETTO);
  fu->addRow(etichetta(" Login utente:"), TextEditLOGIN);
  fu->addRow(etichetta(" Password:"), TextEditPASSWORD);
  fu->addRow(etichetta(" Conferma password:"), TextEditCONFERMAPASSWORD);
  // Spaces alone do not count as a name or login. The passwords are not part of this rule;
  // avantiUtente compares them when Avanti is pressed.
  utente->completa = [this] {
    return !TextEditCOGNOME->text().trimmed().isEmpty() && !TextEditNOME->text().trimmed().isEmpty() &&
           !TextEditLOGIN->text().trimmed().isEmpty();
  };
  setPage(InteriorPageUTENTE, utente);

  // 4. The letterhead.
  PaginaWizard* intesta = pagina("WizardInteriorPageINTESTAZIONE", "Inserimento dati intestazione archivio");
  auto* fi = new QFormLayout(intesta);
  ComboBoxNATURA = scelta("ComboBoxNATURA", {QStringLiteral("PERSONA FISICA"), kPersonaGiuridica});
  ComboBoxNATURA->setCurrentText(kPersonaGiuridica);
  PageControlPERSONA = new QStackedWidget;
  PageControlPERSONA->setObjectName(QStringLiteral("PageControlPERSONA"));
  auto* fisica = new QWidget;
  fisica->setObjectName(QStringLiteral("TabSheetPERSONAFISICA"));
  auto* ff = new QFormLayout(fisica);
  ff->setContentsMargins(0, 0, 0, 0);
  TextEditCOGNOMEINT = campo("TextEditCOGNOMEINT", 100);
  TextEditNOMEINT = campo("TextEditNOMEINT", 60);
  ff->addRow(etichetta(" Cognome:"), TextEditCOGNOMEINT);
  ff->addRow(etichetta(" Nome:"), TextEditNOMEINT);
  auto* giuridica = new QWidget;
  giuridica->setObjectName(QStringLiteral("TabSheetPERSONAGIURIDICA"));
  auto* fg = new QFormLayout(giuridica);
  fg->setContentsMargins(0, 0, 0, 0);
  TextEditRAGSOCINT = campo("TextEditRAGSOCINT", 100);
  fg->addRow(etichetta(" Ragione sociale:"), TextEditRAGSOCINT);
  // The order of these two calls fixes the indexes: 0 for a person, 1 for a company. The initial
  // index below and the handler of ComboBoxNATURA both rely on it.
  PageControlPERSONA->addWidget(fisica);
  PageControlPERSONA->addWidget(giuridica);
  PageControlPERSONA->setCurrentIndex(1);
  TextEditINDIRIZZO = campo("TextEditINDIRIZZO", 100);
  TextEditNCIVICO = campo("TextEditNCIVICO", 10);
  LookupComboBoxSEDE = scelta("LookupComboBoxSEDE", {}, true);
  // A name typed by hand stays in the box as text but does not join the list.
  LookupComboBoxSEDE->setInsertPolicy(QComboBox::NoInsert);
  TextEditPROVINCIA = campo("TextEditPROVINCIA", 2);
  maiuscolo(TextEditPROVINCIA);
  TextEditCAP = campo("TextEditCAP", 5);
  TextEditTELEFONO = campo("TextEditTELEFONO", 30);
  TextEditFAX = campo("TextEditFAX", 30);
  TextEditEMAIL = campo("TextEditEMAIL", 100);
  maiuscolo(TextEditEMAIL, false);
  TextEditSITOWEB = campo("TextEditSITOWEB", 100);
  maiuscolo(TextEditSITOWEB, false);
  TextEditPIVA = campo("TextEditPIVA", 11);
  TextEditCODFIS = campo("TextEditCODFIS", 16);
  maiuscolo(TextEditCODFIS);
  // Entering the province or the postcode fills it from the municipality chosen.
  DichiaraAzioneCampo(TextEditPROVINCIA, QStringLiteral("TROVAPROVINCIA;LSEDELEG;PSEDELEG;LookupComboBoxSEDE"));
  DichiaraAzioneCampo(TextEditCAP, QStringLiteral("TROVACAP;LSEDELEG;CAPSEDELEG;LookupComboBoxSEDE"));
  fi->addRow(etichetta(" Natura:"), ComboBoxNATURA);
  fi->addRow(PageControlPERSONA);
  fi->addRow(etichetta(" Indirizzo:"), TextEditINDIRIZZO);
  fi->addRow(etichetta(" Numero civico:"), TextEditNCIVICO);
  auto* rigaSede = new QHBoxLayout;
  rigaSede->addWidget(LookupComboBoxSEDE, 1);
  rigaSede->addWidget(TextEditPROVINCIA);
  TextEditPROVINCIA->setMaximumWidth(50);
  fi->addRow(etichetta(" Sede:"), rigaSede);
  fi->addRow(etichetta(" C.A.P.:"), TextEditCAP);
  fi->addRow(etichetta(" Telefono:"), TextEditTELEFONO);
  fi->addRow(etichetta(" Fax:"), TextEditFAX);
  fi->addRow(etichetta(" e-mail:"), TextEditEMAIL);
  fi->addRow(etichetta(" Sito web:"), TextEditSITOWEB);
  fi->addRow(etichetta(" Partita IVA:"), TextEditPIVA);
  fi->addRow(etichetta(" Codice fiscale:"), TextEditCODFIS);
  connect(ComboBoxNATURA, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { PageControlPERSONA->setCurrentIndex(t == kPersonaGiuridica ? 1 : 0); });
  // Choosing the municipality fills its province and postcode, as on the subject card.
  connect(LookupComboBoxSEDE, &QComboBox::textActivated, this, &ArchiviWizardForm::compilaDaComune);
  setPage(InteriorPageINTESTAZIONE, intesta);
  // Avanti of the user page follows every change of the user and letterhead edits.
  for (QLineEdit* e : utente->findChildren<QLineEdit*>() + intesta->findChildren<QLineEdit*>())
    connect(e, &QLineEdit::textChanged, utente, &PaginaWizard::aggiorna);

  // 5. The data path.
  PaginaWizard* locale = pagina("WizardInteriorPageLOCALE", "Percorso archivio dati");
  auto* fl = new QFormLayout(locale);
  auto conPulsante = [this](QLineEdit* e, const std::function<void()>& clic) {
    auto* riga = new QHBoxLayout;
    auto* b = new QToolButton;
    // avantiTipoArchivio finds the button again by this name, the edit's name plus "Pulsante", to
    // hide it with its field. The two must change together.
    b->setObjectName(e->objectName() + QStringLiteral("Pulsante"));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::ClickFocus);
    connect(b, &QToolButton::clicked, this, clic);
    riga->addWidget(e, 1);
    riga->addWidget(b);
    return riga;
  };
  ButtonEditPERCORSO = campo("ButtonEditPERCORSO");
  ButtonEditSOURCE = campo("ButtonEditSOURCE");
  ButtonEditSOURCE->setText(QStringLiteral("C:\\ROVIV\\VAZU-ST\\DATA"));
  ButtonEditSYSTEM = campo("ButtonEditSYSTEM");
  ButtonEditSYSTEM->setText(QStringLiteral("C:\\ROVIV\\VAZU-ST\\SYSTEM"));
  LabelDATABASE = etichetta(" Percorso archivio:", "LabelDATABASE");
  LabelDATINST = etichetta(" Cartella dati Vazu-ST:", "LabelDATINST");
  LabelSYSTEMNST = etichetta(" Cartella di sistema Vazu-ST:", "LabelSYSTEMNST");
  auto sceltaCartella = [this](QLineEdit* e) {
    const QString attuale = QDir::fromNativeSeparators(e->text());
    // The dialog opens on the folder already written if it exists, otherwise beside the system
    // folder. Cancelling returns an empty text, and the field then keeps its value.
    const QString inizio = QDir(attuale).exists() ? attuale : QFileInfo(SystemPath).absolutePath();
    const QString scelta = QFileDialog::getExistingDirectory(this, QString(), inizio);
    if (!scelta.isEmpty() && scelta != e->text()) e->setText(scelta);
  };
  fl->addRow(LabelDATABASE, conPulsante(ButtonEditPERCORSO, [this] { ButtonEditPERCORSOPropertiesButtonClick(); }));
  // The lambda takes a copy of sceltaCartella, because the local one is gone when the constructor
  // returns and the click comes later.
  fl->addRow(LabelDATINST, conPulsante(ButtonEditSOURCE, [=, this] { sceltaCartella(ButtonEditSOURCE); }));
  fl->addRow(LabelSYSTEMNST, conPulsante(ButtonEditSYSTEM, [=, this] { sceltaCartella(ButtonEditSYSTEM); }));
  setPage(InteriorPageLOCALE, locale);

  // Showing the form.
  InstallaGestoriForm(this);
  riempiComuni();
  // The same last page serves both modes: in server mode its field holds a database name, in local
  // mode a folder. The server name and its search button are of use only in the first case, so
  // they are hidden in the other.
  if (ModalitaServer) {
    // A database name in capitals; folder names keep the letter case the system gives them.
    maiuscolo(ButtonEditPERCORSO);
    ComboBoxCONNESSIONE->setCurrentText(QStringLiteral("RETE"));
  } else {
    ComboBoxCONNESSIONE->setCurrentText(QStringLiteral("LOCALE"));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelNOMEPCSERVER, ComboBoxNOMEPCSERVER, ButtonCERCAHOST}) w->hide();
  }
  // When the caller asks for an import, the kind is chosen here and locked. The entry is added
  // first if the list lacks it, since setCurrentText on a box that is not editable ignores an
  // unknown text.
  if (nImportazione == DaVazuSt || nImportazione == DaUfficius) {
    const bool vazu = nImportazione == DaVazuSt;
    if (ComboBoxARCHIVIO->findText(vazu ? kVazuSt : kUfficius) < 0) ComboBoxARCHIVIO->addItem(vazu ? kVazuSt : kUfficius);
    ComboBoxARCHIVIO->setCurrentText(vazu ? kVazuSt : kUfficius);
    ComboBoxARCHIVIO->setEnabled(false);
    setWindowTitle(vazu ? windowTitle() + QStringLiteral(" [importazione da Vazu-ST]") : QStringLiteral("Importazione archivi da Ufficius"));
  }
  connect(this, &QWizard::currentIdChanged, this, &ArchiviWizardForm::aggiornaPulsanti);
  // The signal connected above tells of later page changes, so the welcome page needs its buttons
  // set by hand.
  aggiornaPulsanti(WelcomePage1);
}

bool ArchiviWizardForm::server() const { return ModalitaServer; }

QString ArchiviWizardForm::tipoArchivio() const { return ComboBoxARCHIVIO->currentText(); }

QString ArchiviWizardForm::cartellaDatiPredefinita() const {
  // With a system folder "/app/SYSTEM/" the result is "/app/DATA". The inner cleanPath removes the
  // final slash; with it, absolutePath would return the system folder itself and DATA would end up
  // inside.
  return QDir::cleanPath(QFileInfo(QDir::cleanPath(SystemPath)).absolutePath() + QStringLiteral("/DATA"));
}

// The values are matched to the structure by position, so they must follow its field order. The
// password is the one text that is not trimmed: spaces at its ends are part of it.
DatiPrimoUtente ArchiviWizardForm::primoUtente() const {
  return {TextEditCOGNOME->text().trimmed(), TextEditNOME->text().trimmed(), ComboBoxSESSO->currentText(),
          TextEditEMAILSOGGETTO->text().trimmed(), TextEditLOGIN->text().trimmed().toUpper(), TextEditPASSWORD->text()};
}

// Person and company names are both copied, including those on the hidden panel; natura tells
// ComponiIntestazione and ScriviPrimoUtente which to use.
DatiIntestazione ArchiviWizardForm::intestazione() const {
  DatiIntestazione d;
  d.natura = ComboBoxNATURA->currentText();
  d.cognome = TextEditCOGNOMEINT->text().trimmed();
  d.nome = TextEditNOMEINT->text().trimmed();
  d.ragioneSociale = TextEditRAGSOCINT->text().trimmed();
  d.indirizzo = TextEditINDIRIZZO->text().trimmed();
  d.civico = TextEditNCIVICO->text().trimmed();
  d.comune = LookupComboBoxSEDE->currentText().trimmed();
  d.provincia = TextEditPROVINCIA->text().trimmed();
  d.cap = TextEditCAP->text().trimmed();
  d.telefono = TextEditTELEFONO->text().trimmed();
  d.fax = TextEditFAX->text().trimmed();
  d.email = TextEditEMAIL->text().trimmed();
  d.sitoWeb = TextEditSITOWEB->text().trimmed();
  d.piva = TextEditPIVA->text().trimmed();
  d.codFis = TextEditCODFIS->text().trimmed();
  return d;
}

void ArchiviWizardForm::riempiComuni() {
  // The names of COMUNI (system folder) as the box's list; a typed name is allowed.
  DatiMainForm* m = MainForm();
  // Without the system tables the box stays empty and the municipality can still be typed.
  if (!m || !m->SessionSYSTEM.isOpen()) return;
  ApriTabellaProtetta(m->TableCOMUNI, &m->SessionSYSTEM, SystemPath, QStringLiteral("COMUNI"));
  ApriTabellaProtetta(m->TableCOMUNIFORLOOKUP, &m->SessionSYSTEM, SystemPath, QStringLiteral("COMUNI"));
  QStringList nomi;
  db::Query q(&m->SessionSYSTEM);
  q.setSql(QStringLiteral("SELECT DISTINCT COMUNE FROM COMUNI ORDER BY COMUNE"));
  if (q.open())
    for (; !q.eof(); q.next()) nomi << q.value(0).toString();
  // The empty first entry lets the form open with no municipality chosen; without it, index 0
  // would be the first name of the list.
  auto* modello = new QStringListModel(QStringList{QString()} + nomi, LookupComboBoxSEDE);
  LookupComboBoxSEDE->setModel(modello);
  LookupComboBoxSEDE->setCurrentIndex(0);
  LookupComboBoxSEDE->completer()->setCaseSensitivity(Qt::CaseInsensitive);
  LookupComboBoxSEDE->completer()->setCompletionMode(QCompleter::PopupCompletion);
}

void ArchiviWizardForm::compilaDaComune(const QString& comune) {
  DatiMainForm* m = MainForm();
  if (comune.trimmed().isEmpty() || !m || !m->SessionSYSTEM.isOpen()) return;
  // The municipality as it is today when it has changed over time.
  db::Query q(&m->SessionSYSTEM);
  // The row still valid, the one without an end date, comes first; if all have ended, the latest
  // does. With rows ended in 1990 and 2010 and one still open, the open one is used.
  q.setSql(QStringLiteral("SELECT PROVINCIA, CAP FROM COMUNI WHERE UPPER(COMUNE) = UPPER(?) "
                          "ORDER BY CASE WHEN DATAFINE IS NULL THEN 0 ELSE 1 END, DATAFINE DESC"));
  q.addBind(comune.trimmed());
  if (!q.open() || q.eof()) return;
  TextEditPROVINCIA->setText(q.value(0).toString());
  // The province is replaced in any case, but a municipality without a postcode leaves the one
  // already written. An unknown name has returned earlier and changes neither.
  if (!q.value(1).toString().isEmpty()) TextEditCAP->setText(q.value(1).toString());
}

// The button row is rebuilt at each page change: no Indietro on the welcome page, and Fine in
// place of Avanti on the data path page, the last one of every route.
void ArchiviWizardForm::aggiornaPulsanti(int id) {
  QList<QWizard::WizardButton> l{QWizard::Stretch};
  if (id != WelcomePage1) l << QWizard::BackButton;
  l << (id == InteriorPageLOCALE ? QWizard::FinishButton : QWizard::NextButton) << QWizard::CancelButton;
  setButtonLayout(l);
}

// A new archive goes from welcome to kind, user, letterhead and path. The other kinds go straight
// from kind to path, since their users and letterhead are not entered here. The kind is read at
// each call, so going back and changing it changes the route.
int ArchiviWizardForm::nextId() const {
  switch (currentId()) {
    case WelcomePage1:
      return InteriorPageTIPOARCHIVIO;
    case InteriorPageTIPOARCHIVIO:
      return tipoArchivio() == kNuovo ? InteriorPageUTENTE : InteriorPageLOCALE;
    case InteriorPageUTENTE:
      return InteriorPageINTESTAZIONE;
    case InteriorPageINTESTAZIONE:
      return InteriorPageLOCALE;
    default:
      // For QWizard, -1 means that no page follows, which makes this the final page.
      return -1;
  }
}

void ArchiviWizardForm::initializePage(int id) {
  QWizard::initializePage(id);
  if (id == InteriorPageUTENTE) {
    // Enter moves between the fields here, it does not press Avanti.
    for (QWizard::WizardButton b : {QWizard::NextButton, QWizard::FinishButton})
      if (auto* p = qobject_cast<QPushButton*>(button(b))) {
        p->setDefault(false);
        p->setAutoDefault(false);
      }
  } else if (id == InteriorPageINTESTAZIONE && TextEditEMAIL->text().isEmpty()) {
    // The administrator's address is proposed only while the field is empty, so an address typed
    // earlier survives going back and forth.
    TextEditEMAIL->setText(TextEditEMAILSOGGETTO->text());
  }
}

// QWizard calls this for both Avanti and Fine, and false keeps the page open. Because fine runs
// here, the wizard closes with success only after the archive has been created or found and then
// registered.
bool ArchiviWizardForm::validateCurrentPage() {
  switch (currentId()) {
    case InteriorPageTIPOARCHIVIO:
      return avantiTipoArchivio();
    case InteriorPageUTENTE:
      return avantiUtente();
    case InteriorPageLOCALE:
      return fine();
    default:
      return true;
  }
}

void ArchiviWizardForm::ButtonCERCAHOSTClick() {
  ComboBoxNOMEPCSERVER->setFocus();
  CursoreAttesa attesa;
  QStringList computer;
  ElencaComputerRete(computer);
  // The search replaces the whole list and also drops a name typed before it; the user then
  // chooses again, starting from the empty entry.
  ComboBoxNOMEPCSERVER->clear();
  ComboBoxNOMEPCSERVER->addItem(QString());
  for (const QString& c : computer)
    if (!c.trimmed().isEmpty()) ComboBoxNOMEPCSERVER->addItem(c.trimmed().toUpper());
  ComboBoxNOMEPCSERVER->setCurrentIndex(0);
}

void ArchiviWizardForm::ButtonEditPERCORSOPropertiesButtonClick() {
  // Locally the button chooses a folder. On the server it lists the databases only for an existing
  // archive: a new or imported one needs a name not yet in use, which has to be typed.
  if (!server()) {
    const QString attuale = QDir::fromNativeSeparators(ButtonEditPERCORSO->text());
    const QString inizio = QDir(attuale).exists() ? attuale : QFileInfo(QDir::cleanPath(SystemPath)).absolutePath();
    const QString scelta = QFileDialog::getExistingDirectory(this, QString(), inizio);
    if (!scelta.isEmpty() && scelta != ButtonEditPERCORSO->text()) ButtonEditPERCORSO->setText(scelta);
  } else if (tipoArchivio() == kEsistente) {
    const QString nome = EseguiSelezioneDataBase(ComboBoxNOMEPCSERVER->currentText().trimmed(), false);
    if (!nome.isEmpty()) ButtonEditPERCORSO->setText(nome);
  } else {
    MostraMessaggio(QStringLiteral("Specificare il nome del nuovo database"));
  }
}

// Prepares the last page for the kind chosen and, in server mode, lets the user go on only once
// the server has answered. It runs at each pass, so going back and forward again writes the
// proposed values anew.
bool ArchiviWizardForm::avantiTipoArchivio() {
  const bool importa = tipoArchivio() == kVazuSt || tipoArchivio() == kUfficius;
  LabelDATINST->setVisible(importa);
  ButtonEditSOURCE->parentWidget()->findChild<QToolButton*>(QStringLiteral("ButtonEditSOURCEPulsante"))->setVisible(importa);
  ButtonEditSOURCE->setVisible(importa);
  // The system folder is used by the Vazu-ST import only, whereas both imports need a data folder.
  const bool sistema = tipoArchivio() == kVazuSt;
  LabelSYSTEMNST->setVisible(sistema);
  ButtonEditSYSTEM->setVisible(sistema);
  ButtonEditSYSTEM->parentWidget()->findChild<QToolButton*>(QStringLiteral("ButtonEditSYSTEMPulsante"))->setVisible(sistema);
  if (tipoArchivio() == kVazuSt) {
    LabelDATINST->setText(QStringLiteral(" Cartella dati Vazu-ST:"));
    ButtonEditSOURCE->setText(QStringLiteral("C:\\ROVIV\\VAZU-ST\\DATA"));
  } else if (tipoArchivio() == kUfficius) {
    LabelDATINST->setText(QStringLiteral(" Cartella dati Ufficius:"));
    ButtonEditSOURCE->setText(QStringLiteral("C:\\UFFICIUS"));
  }
  // These kinds do not pass through the user page, where avantiUtente would otherwise propose the
  // path on first start, so it is done here.
  const bool salta = tipoArchivio() != kNuovo;
  if (!server()) {
    cIPAddress.clear();
    if (salta && lPrimoAvvio) ButtonEditPERCORSO->setText(cartellaDatiPredefinita());
    // An import may propose the default folder outside the first start too, but only while that
    // folder does not exist, so it does not point at an archive already in place.
    if (importa && !QDir(cartellaDatiPredefinita()).exists()) ButtonEditPERCORSO->setText(cartellaDatiPredefinita());
    return true;
  }
  const QString host = ComboBoxNOMEPCSERVER->currentText().trimmed();
  if (host.isEmpty()) {
    MostraMessaggio(QStringLiteral("Il nome del PC indicato non è valido"));
    return false;
  }
  CursoreAttesa attesa;
  cIPAddress.clear();
  // Takes the first IPv4 address of the host. If there is none, cIPAddress stays empty and the
  // connection is still tried by name.
  for (const QHostAddress& a : QHostInfo::fromName(host).addresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
      cIPAddress = a.toString();
      break;
    }
  // A fresh server installation does not know the server's administrator yet: when
  // the installation's one cannot connect, the user names him, for this run only.
  bool connesso = EseguiSelezioneDataBase(host, true) != QLatin1String("-1");
  if (!connesso) {
    // The normal cursor comes back before the dialogs, which wait for the user.
    attesa.ripristina();
    const std::optional<QString> utente =
        ChiediTesto(QStringLiteral("Amministratore del database server"),
                    QStringLiteral("Nome dell'amministratore del database server ") + host + QLatin1Char(':'), false, this);
    // The password is asked only after a name that is not blank. Cancelling either question leaves
    // password without a value, so there is no second attempt and the error below is shown.
    const std::optional<QString> password =
        utente && !utente->trimmed().isEmpty()
            ? ChiediTesto(QStringLiteral("Amministratore del database server"),
                          QStringLiteral("Password dell'amministratore ") + utente->trimmed() + QLatin1Char(':'), true, this)
            : std::nullopt;
    if (password) {
      // The credentials must be set before the second attempt, because EseguiSelezioneDataBase
      // receives only the host and a flag. Here its answer "-1" stands for a failed connection.
      ImpostaAmministratoreServerPerLaSessione({utente->trimmed(), *password});
      connesso = EseguiSelezioneDataBase(host, true) != QLatin1String("-1");
    }
  }
  if (!connesso) {
    MessaggioErrore(QStringLiteral("Impossibile connettersi al database server (") + host + QLatin1Char(')'));
    return false;
  }
  if (lPrimoAvvio) ButtonEditPERCORSO->setText(QStringLiteral("DATA"));
  LabelDATABASE->setText(QStringLiteral(" Nome database:"));
  // Comes after the first-start proposal and overrides it: a server import begins with an empty
  // name, and fine refuses to go on until one is given.
  if (importa) ButtonEditPERCORSO->clear();
  return true;
}

bool ArchiviWizardForm::avantiUtente() {
  if (TextEditPASSWORD->text() != TextEditCONFERMAPASSWORD->text()) {
    MessaggioErrore(QStringLiteral("Password non verificate"));
    // Both fields are emptied, since the hidden text does not show which of the two is mistyped.
    TextEditPASSWORD->clear();
    TextEditCONFERMAPASSWORD->clear();
    TextEditPASSWORD->setFocus();
    return false;
  }
  // On the server the password is the role's, and a role cannot go without one.
  if (server() && TextEditPASSWORD->text().isEmpty()) {
    MessaggioErrore(QStringLiteral("Sul database server la password dell'utente non può essere vuota: indicare una password"));
    TextEditPASSWORD->setFocus();
    return false;
  }
  // On first start the path is proposed again at each pass through this page. On later starts the
  // field is left to the user.
  if (lPrimoAvvio) ButtonEditPERCORSO->setText(server() ? QStringLiteral("DATA") : cartellaDatiPredefinita());
  // The administrator's name is copied to the letterhead only if both fields are empty, so a
  // different holder already entered is not replaced.
  if (TextEditCOGNOMEINT->text().isEmpty() && TextEditNOMEINT->text().isEmpty()) {
    TextEditCOGNOMEINT->setText(TextEditCOGNOME->text());
    TextEditNOMEINT->setText(TextEditNOME->text());
  }
  return true;
}

// Checks the path or name, then takes one of three ways: register an existing archive, create on
// the server, or create in a folder. Its result decides whether the wizard may close, so false
// leaves the user on the page to try again.
bool ArchiviWizardForm::fine() {
  const QString percorso = ButtonEditPERCORSO->text().trimmed();
  if (percorso.isEmpty()) {
    MessaggioErrore(server() ? QStringLiteral("Specificare il nome del database") : QStringLiteral("Specificare il percorso del database"));
    return false;
  }
  // Only server names are checked this way; a local path needs separators and may hold other
  // characters.
  if (server() && !NomeDatabaseValido(percorso)) {
    MessaggioErrore(QStringLiteral("Nome del database non valido! Il nome del database deve contenere soltanto lettere e numeri!"));
    return false;
  }
  CursoreAttesa attesa;
  if (tipoArchivio() == kEsistente) {
    // Only registered; on the server under the name the server knows it by.
    QString nome = percorso;
    if (server()) {
      db::Session admin(QStringLiteral("ArchiviWizard_ADMIN"));
      QString errore;
      db::ServerParams p;
      p.host = ComboBoxNOMEPCSERVER->currentText().trimmed();
      p.port = settings::leggi(settings::Chiave::ServerPorta).toInt();
      p.sslMode = settings::leggi(settings::Chiave::ServerSslMode).toString();
      if (!admin.openServer(ParametriAmministratore(p), &errore)) {
        attesa.ripristina();
        MessaggioErrore(QStringLiteral("Session Error: Impossibile creare il database"), errore);
        return false;
      }
      // If the user types "data" and the server has "DATA", the second is registered. When nothing
      // matches, the typed name is kept and registered as it is.
      const QString trovato = databaseSulServer(admin, percorso);
      if (!trovato.isEmpty()) nome = trovato;
    }
    return registra(nome);
  }
  if (server()) {
    QString nome;
    return creaServer(percorso, &nome);
  }
  return creaLocale(QDir::fromNativeSeparators(percorso));
}

// Creates the tables in the folder, adds the first user or runs the import, then registers the
// archive. A failure after the folder has been touched, registration included, ends in
// ripristinaCartella, so a new attempt starts from the same state.
bool ArchiviWizardForm::creaLocale(const QString& percorso) {
  const bool esisteva = QDir(percorso).exists();
  // Must be taken before mkpath and the creation of the tables, otherwise the new files would look
  // as if they had been there already and would survive a failure.
  const QSet<QString> prima = esisteva ? elencoCartella(percorso) : QSet<QString>{};
  QString errore;
  bool ok = false;
  QString loginRegistrato = primoUtente().login;
  {
    db::Session dati(QStringLiteral("ArchiviWizard_DATA"));
    db::Session sistemaPropria(QStringLiteral("ArchiviWizard_SYSTEM"));
    DatiMainForm* m = MainForm();
    // The main form's system session is used if it is open; the private one is opened only when it
    // is not, as can happen before the program has a working archive.
    db::Session* sistema = m && m->SessionSYSTEM.isOpen() ? &m->SessionSYSTEM : &sistemaPropria;
    if (sistema == &sistemaPropria && !ApriSessioneSistema(sistemaPropria, &errore)) {
      MessaggioErrore(QStringLiteral("Impossibile aprire le tabelle di sistema. Verificare l'installazione del programma"), errore);
      // Nothing has been written yet, so there is nothing to restore.
      return false;
    }
    if (!QDir().mkpath(percorso) || !dati.openLocal(percorso, &errore)) {
      MessaggioErrore(QStringLiteral("Impossibile creare l'archivio nella cartella indicata. Verificare il percorso e i permessi"),
                      DettagliErrore({percorso, errore}));
    } else {
      // There are three outcomes. Errore shows a message, Eseguita goes on, and Rinunciata leaves
      // ok false without a message, because the user gave up; the folder is restored in the last
      // case too.
      const EsitoCreazione e = CreaTabelleArchivio(dati, *sistema, percorso, {}, false, &errore);
      if (e == EsitoCreazione::Errore)
        MessaggioErrore(QStringLiteral("Impossibile creare le tabelle dell'archivio. Verificare lo spazio disponibile e i "
                                       "permessi della cartella, poi riprovare"),
                        DettagliErrore({percorso, errore}));
      ok = e == EsitoCreazione::Eseguita;
      if (ok && tipoArchivio() == kNuovo) {
        ok = ScriviPrimoUtente(dati, primoUtente(), intestazione(), nullptr, &errore);
        if (!ok) MessaggioErrore(QStringLiteral("Impossibile scrivere l'utente e l'intestazione dell'archivio"), errore);
      }
      // Closed before the import, which receives the path and not this session, and before the
      // clean-up, since Windows does not delete files that are still open.
      dati.close();
      const ServiziImportazioneArchivi& imp = ServiziAree::importazioneArchivi();
      if (ok && tipoArchivio() == kVazuSt && imp.importaVazuSt) {
        // The routine returns the login to propose at the next access; an empty one means that the
        // import did not succeed.
        loginRegistrato = imp.importaVazuSt(percorso, ButtonEditSOURCE->text(), ButtonEditSYSTEM->text(), this);
        ok = !loginRegistrato.isEmpty();
      } else if (ok && tipoArchivio() == kUfficius && imp.importaUfficius) {
        ok = imp.importaUfficius(percorso, ButtonEditSOURCE->text(), this);
      }
    }
  }
  // After an Ufficius import no login is passed, and registra then leaves the stored name alone.
  ok = ok && registra(percorso, tipoArchivio() == kUfficius ? QString() : loginRegistrato);
  if (!ok) ripristinaCartella(percorso, esisteva, prima);
  return ok;
}

// Creates the database, its files folder, its tables and its roles, then registers the archive.
// PostgreSQL does not run CREATE DATABASE inside a transaction, so a failure is undone by hand at
// the end, using the lists of roles and files taken at the start. The admin session stays open
// throughout because it also does that undoing.
bool ArchiviWizardForm::creaServer(const QString& nome, QString* registrato) {
  QString errore;
  db::ServerParams p;
  p.host = ComboBoxNOMEPCSERVER->currentText().trimmed();
  p.port = settings::leggi(settings::Chiave::ServerPorta).toInt();
  p.sslMode = settings::leggi(settings::Chiave::ServerSslMode).toString();
  db::Session admin(QStringLiteral("ArchiviWizard_ADMIN"));
  if (!admin.openServer(ParametriAmministratore(p), &errore)) {
    MessaggioErrore(QStringLiteral("Session Error: Impossibile creare il database"), errore);
    return false;
  }
  // Compared without regard to case. Returning here, before anything is created, also keeps the
  // DROP at the end from ever reaching a database that was there before.
  if (!databaseSulServer(admin, nome).isEmpty()) {
    MostraMessaggio(QStringLiteral("Impossibile creare il database ") + nome + QStringLiteral(" in quanto già presente sull'host selezionato"));
    return false;
  }
  const DatiPrimoUtente u = primoUtente();
  // The roles that are there already stay whatever happens.
  QStringList ruoliNuovi;
  // Must be read before the creation, which may add these roles. On failure only the missing ones
  // noted here are dropped, so a login already used by another archive keeps its role.
  for (const QString& r : {RuoloArchivioServer(nome), ProprietarioArchivioServer(nome), NomeRuoloServer(u.login)})
    if (db::scalar(admin, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?"), {r}).toInt() == 0) ruoliNuovi << r;
  if (!admin.execute(QStringLiteral("CREATE DATABASE ") + quota(nome), {}, &errore)) {
    MessaggioErrore(QStringLiteral("Session Error: Impossibile creare il database"), errore);
    return false;
  }
  const QString cartella = cartellaArchivioServer(nome);
  const bool cartellaEsisteva = QDir(cartella).exists();
  const QSet<QString> prima = cartellaEsisteva ? elencoCartella(cartella) : QSet<QString>{};
  QDir().mkpath(cartella);
  const QString percorsoPrima = PercorsoDatabaseServer;
  // The global path points to the new archive's folder while its tables are made. On success it
  // stays so; on failure the earlier value is put back.
  PercorsoDatabaseServer = cartella;
  bool ok = false;
  {
    db::Session dati(QStringLiteral("ArchiviWizard_DATA"));
    db::Session sistemaPropria(QStringLiteral("ArchiviWizard_SYSTEM"));
    DatiMainForm* m = MainForm();
    db::Session* sistema = m && m->SessionSYSTEM.isOpen() ? &m->SessionSYSTEM : &sistemaPropria;
    ok = (sistema != &sistemaPropria || ApriSessioneSistema(sistemaPropria, &errore)) &&
         dati.openServer(ParametriAmministratore(p, nome), &errore);
    // If a session did not open, the outcome is set to Errore without trying, so the message below
    // is shown for that case as well.
    const EsitoCreazione e = ok ? CreaTabelleArchivio(dati, *sistema, cartella, {}, false, &errore) : EsitoCreazione::Errore;
    ok = e == EsitoCreazione::Eseguita;
    if (ok && tipoArchivio() == kNuovo) ok = ScriviPrimoUtente(dati, u, intestazione(), nullptr, &errore);
    // Comes after the tables and the first user have been written, so what they created is already
    // there when the archive is assigned.
    ok = ok && AssegnaArchivioServer(dati, &errore);
    // The server role gets the same login and password as the row in SOGGETTI. avantiUtente has
    // already refused an empty password in server mode.
    if (ok && tipoArchivio() == kNuovo) ok = CreaUtenteServer(dati, nome, u.login, u.password, 2, &errore);
    // Giving up is the user's own choice and needs no message, but the database and folder are
    // still removed below.
    if (!ok && e != EsitoCreazione::Rinunciata)
      MessaggioErrore(QStringLiteral("Impossibile creare l'archivio sul database server"), DettagliErrore({nome, errore}));
    dati.close();
    QString login = u.login;
    const ServiziImportazioneArchivi& imp = ServiziAree::importazioneArchivi();
    if (ok && tipoArchivio() == kVazuSt && imp.importaVazuSt) {
      login = imp.importaVazuSt(nome, ButtonEditSOURCE->text(), ButtonEditSYSTEM->text(), this);
      ok = !login.isEmpty();
    } else if (ok && tipoArchivio() == kUfficius && imp.importaUfficius) {
      ok = imp.importaUfficius(nome, ButtonEditSOURCE->text(), this);
      // Emptied so that registra does not replace the login already stored in the settings.
      login.clear();
    }
    ok = ok && registra(nome, login);
  }
  if (ok) {
    if (registrato) *registrato = nome;
    return true;
  }
  // Nothing of this run stays on the server.
  PercorsoDatabaseServer = percorsoPrima;
  // Errors of the clean-up are collected and dropped: the user has already been told of the first
  // failure, and each removal is tried even if the one before did not succeed.
  QString ignorato;
  // FORCE closes connections still open on the database, which would otherwise block the DROP. The
  // database goes before the roles, because PostgreSQL refuses to drop a role that still owns
  // something.
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + quota(nome) + QStringLiteral(" WITH (FORCE)"), {}, &ignorato);
  for (const QString& r : ruoliNuovi) admin.execute(QStringLiteral("DROP ROLE IF EXISTS ") + quota(r), {}, &ignorato);
  ripristinaCartella(cartella, cartellaEsisteva, prima);
  return false;
}

// The last step of every route. An empty login keeps the stored NOME, as when an existing archive
// is registered. All the fields are posted together, and lResult becomes true only if the post
// succeeds.
bool ArchiviWizardForm::registra(const QString& database, const QString& login) {
  QString errore;
  db::Table& t = TableSETTAGGI;
  bool ok = t.isActive() && t.edit();
  if (ok) {
    // A local archive clears the host name, so one left from an earlier server archive does not
    // remain beside a folder path.
    t.setValue(QStringLiteral("SERVERHOSTNAME"), server() ? ComboBoxNOMEPCSERVER->currentText().trimmed() : QString());
    t.setValue(QStringLiteral("DATABASE"), database);
    t.setValue(QStringLiteral("CONNESSIONE"), server() ? QStringLiteral("RETE") : QStringLiteral("LOCALE"));
    // The login page offers the new archive at once, in its field and its history.
    t.setValue(QStringLiteral("PATHARCHIVI"), AggiungiACronologia(database, t.value(QStringLiteral("PATHARCHIVI")).toString()));
    // From now on the program no longer counts as started for the first time, so this is written
    // only together with a registered archive.
    t.setValue(QStringLiteral("PRIMOAVVIO"), false);
    if (!login.isEmpty()) t.setValue(QStringLiteral("NOME"), login);
    ok = t.post(&errore);
  }
  if (!ok) {
    MessaggioErrore(QStringLiteral("Impossibile registrare l'archivio nelle impostazioni del programma"), errore);
    return false;
  }
  lResult = true;
  return true;
}

// Runs the wizard as a modal dialog and returns lResult, which tells whether an archive was
// registered, instead of the dialog's own code. Without a main form, the wizard opens with no
// parent window.
bool EseguiArchiviWizard(db::Table& settaggi, bool primoAvvio, int importazione) {
  ArchiviWizardForm f(settaggi, primoAvvio, importazione, MainForm() ? MainForm()->finestra : nullptr);
  f.exec();
  return f.lResult;
}

}  // namespace archive
