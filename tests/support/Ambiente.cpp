/*
 * Prepares the database and the program-wide state a test runs in, then puts that state back.
 * ProvaArchivio::SetUp takes a snapshot of the shared variables, gets a fresh archive from its
 * base class, opens a data and a system session on it and publishes them as the main window's
 * data. The helpers then create, fill and open tables through those sessions. TearDown undoes
 * these steps so that nothing still points to an object being destroyed. Table definitions come
 * from a short textual form or from a dictionary cached for the whole process.
 */
#include "support/Ambiente.h"

#include "archive/Dizionario.h"
#include "shared/moduli/GestoriForm.h"
#include "shared/dati/Messaggi.h"
#include "support/TabelleSistema.h"

#include <QMutex>
#include <QMutexLocker>

namespace testsupport {

db::TableDef definizione(const char* nome, std::initializer_list<Campo> campi, std::initializer_list<const char*> indici) {
  db::TableDef d;
  d.name = QString::fromLatin1(nome);
  for (const Campo& c : campi) d.fields.push_back({QString::fromLatin1(c.nome), QLatin1Char(c.tipo), c.dimensione});
  for (const char* i : indici) {
    // "*Chiave:CODICE;ANNO" becomes a primary index named Chiave on CODICE and ANNO; without the
    // star it would be a secondary one. The colon is needed, since the fields are read from what
    // follows it.
    QString t = QString::fromLatin1(i);
    db::IndexDef x;
    x.primary = t.startsWith(QLatin1Char('*'));
    if (x.primary) t.remove(0, 1);
    x.name = t.section(QLatin1Char(':'), 0, 0);
    x.fields = t.section(QLatin1Char(':'), 1).split(QLatin1Char(';'));
    // Only the primary index is unique here; a secondary one accepts duplicate keys.
    x.unique = x.primary;
    d.indexes.push_back(x);
  }
  return d;
}

db::TableDef definizioneFabbrica(const QString& nome) {
  // The whole dictionary is read once per test program, from the factory file itself.
  static QMutex mutex;
  static QVector<db::TableDef> dizionario;
  // Held until the return, so the search below can't meet a list another thread is still filling.
  QMutexLocker lock(&mutex);
  // An empty list is the only sign that nothing was read yet: a read that yields no tables is
  // tried again at the next call.
  if (dizionario.isEmpty()) {
    db::Session s(QStringLiteral("DizionarioFabbrica"));
    QString errore;
    bool letto = s.openFile(fileSistemaFabbrica(), &errore) && archive::LeggiDizionario(s, {}, &dizionario, &errore);
    EXPECT_TRUE(letto) << "dizionario di fabbrica: " << errore.toStdString();
  }
  for (const db::TableDef& t : dizionario)
    if (t.name.compare(nome, Qt::CaseInsensitive) == 0) return t;
  // This marks the test failed without stopping it: the caller goes on with an empty definition.
  ADD_FAILURE() << "il dizionario di fabbrica non ha la tabella " << nome.toStdString();
  return {};
}

// The member initializers take the snapshot at construction. A variable added here needs its line
// in the destructor too, or it is saved and not restored.
struct VariabiliProgramma::Valori {
  QString systemPath = shared::SystemPath, binPath = shared::BinPath, tempPath = shared::TempPath,
          commonPath = shared::CommonPath, documenti = shared::CartellaDocumenti,
          testi = shared::CartellaProgrammaTesti, foglio = shared::CartellaProgrammaFoglio,
          percorsoServer = shared::PercorsoDatabaseServer, titolo = shared::TitoloProgramma;
  qint32 anno = shared::AnnoContabile;
  bool server = shared::ModalitaServer, registro = shared::RegistroScrivibile, agenda = shared::AgendaAggiornabile,
       selezione = shared::SelezionaAlClic;
  double scala = shared::FattoreScalaSchermo;
  // A borrowed pointer, put back later and not deleted here.
  shared::DatiMainForm* main = shared::MainForm();
};

VariabiliProgramma::VariabiliProgramma() : v_(std::make_unique<Valori>()) {}

VariabiliProgramma::~VariabiliProgramma() {
  shared::SystemPath = v_->systemPath;
  shared::BinPath = v_->binPath;
  shared::TempPath = v_->tempPath;
  shared::CommonPath = v_->commonPath;
  shared::CartellaDocumenti = v_->documenti;
  shared::CartellaProgrammaTesti = v_->testi;
  shared::CartellaProgrammaFoglio = v_->foglio;
  shared::PercorsoDatabaseServer = v_->percorsoServer;
  shared::TitoloProgramma = v_->titolo;
  shared::AnnoContabile = v_->anno;
  shared::ModalitaServer = v_->server;
  shared::RegistroScrivibile = v_->registro;
  shared::AgendaAggiornabile = v_->agenda;
  shared::SelezionaAlClic = v_->selezione;
  shared::FattoreScalaSchermo = v_->scala;
  shared::ImpostaMainForm(v_->main);
  shared::AzzeraAvvisiTabelleMancanti();
}

void ProvaArchivio::SetUp() {
  variabili = std::make_unique<VariabiliProgramma>();
  ProvaSuMotore::SetUp();
  // A fatal failure in the base SetUp returns from that function only, so the archive is checked
  // again before use; the message allows for a null one.
  ASSERT_TRUE(archivio && archivio->ok()) << (archivio ? archivio->errore().toStdString() : std::string());
  shared::RisponditoreMessaggi::attiva();
  shared::RisponditoreMessaggi::azzera();
  main = std::make_unique<shared::DatiMainForm>();
  QString errore;
  const bool aperta = pg() ? main->SessionDATA.openServer(archivio->parametri(), &errore)
                           : main->SessionDATA.openLocal(archivio->nome(), &errore);
  ASSERT_TRUE(aperta) << errore.toStdString();
  ASSERT_TRUE(copiaSistemaFabbrica(sistema.path(), &errore)) << errore.toStdString();
  ASSERT_TRUE(main->SessionSYSTEM.openFile(sistema.filePath(QStringLiteral("sistema.db")), &errore))
      << errore.toStdString();
  shared::SystemPath = sistema.path();
  // Published last, once both sessions are open; `main` keeps the ownership.
  shared::ImpostaMainForm(main.get());
}

// The published pointer is cleared before its object goes, and the sessions in `main` go before
// the base class removes their archive. The snapshot is restored last, so its values replace the
// ones set here.
void ProvaArchivio::TearDown() {
  shared::ImpostaMainForm(nullptr);
  main.reset();
  shared::RisponditoreMessaggi::disattiva();
  ProvaSuMotore::TearDown();
  variabili.reset();
}

void ProvaArchivio::crea(const db::TableDef& d, db::Session* s) {
  QString errore;
  ASSERT_TRUE((s ? *s : dati()).createTable(d, &errore)) << errore.toStdString();
}

void ProvaArchivio::esegui(const QString& sql, const QVariantList& valori) {
  QString errore;
  ASSERT_TRUE(dati().execute(sql, valori, &errore)) << errore.toStdString() << " in " << sql.toStdString();
}

// A failed assertion leaves this helper, not the test that called it.
void ProvaArchivio::apri(db::Table& t, const char* nome, db::Session* s, const char* indice) {
  t.setSession(s ? s : &dati());
  t.setTableName(QString::fromLatin1(nome));
  QString errore;
  ASSERT_TRUE(t.open(&errore)) << errore.toStdString();
  if (indice) {
    ASSERT_TRUE(t.setIndexName(QString::fromLatin1(indice)));
  }
}

}  // namespace testsupport
