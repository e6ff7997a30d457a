#pragma once
// The window atlas: with the user driver, from the main window after login, it opens
// every navigation link and tree node, every menu-bar and toolbar entry and the
// context menu of every grid of each page, and every window that opens one level
// deep from those (each wizard page through "Avanti"). Each window is checked
// (Verifiche.h), pictured on the whole screen and closed as a person closes it; each
// entry is checked for doing something a person sees and for writing nothing to the
// archive. The record goes to an index page beside the pictures.

#include "Impronta.h"
#include "Verifiche.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAbstractItemView;
class QMenu;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace shell {
class MainForm;
}
namespace testsupport {
class Utente;
}

namespace atlante {

// One window as the atlas saw it.
struct Scheda {
  int numero = 0;
  QString come;  // how it was reached: "Menu File > Backup ..."
  QString titolo;
  QRect geometria;
  QString foto;  // file name inside the atlas folder
  QList<Rilievo> rilievi;
  QStringList note;  // the message read, the pages of a wizard …
};

// One entry the atlas met, with what it did.
struct Voce {
  QString come;
  QString esito;  // "finestra", "pagina", "messaggio", "saltata: …", "disabilitata" …
  QList<int> finestre;  // the windows it opened (Scheda::numero)
  QList<Rilievo> rilievi;
  qint64 millisecondi = 0;
};

// An entry not opened, and why.
struct Salto {
  const char* voce;  // the end of the entry's path: "File > Esci", or a caption alone: "Elimina"
  const char* motivo;
};

// A finding the program still shows, accepted until its mend lands.
struct DaSistemare {
  const char* finestra;   // part of how the window or entry was reached, or of its title
  const char* verifica;   // Verifica::…
  const char* dettaglio;  // part of the finding's text; "" for every finding of that check there
  const char* motivo;
  bool regola = false;    // not a fault: the window's own rule (a write it must make)
};

// Whether a finding of the window or entry reached by `come` (titled `titolo`) is that row's.
bool Corrisponde(const DaSistemare& n, const QString& come, const QString& titolo, const Rilievo& r);

// One part of the walk, so that the parts run side by side: the navigation groups it
// walks whole (pages, their grids, their menus and toolbar) and the menu-bar entries
// that act on no page it runs. Those run on the first page after the sign-in, as in a
// whole walk, whatever the part's groups.
struct Parte {
  QStringList gruppi;  // navigation groups by title
  std::function<bool(const QStringList& percorso)> menu;  // a menu-bar entry's captions: its part's?
};

class Atlante {
 public:
  Atlante(shell::MainForm& f, testsupport::Utente& u, const QString& cartella, QList<Salto> salti, Parte parte);
  ~Atlante();
  // What the archive holds is compared around each entry from here on (after the
  // sign-in, which brings the archive up to date).
  void confrontaArchivio(ImprontaArchivio* impronta) { impronta_ = impronta; }

  // The window on show now, checked and pictured.
  // Its place in schede(); `schede`: its tabs are visited too.
  int registra(QWidget* finestra, const QString& come, bool schede = true);
  // The whole walk from the signed-in main window.
  void esplora();

  const QList<Scheda>& schede() const { return schede_; }
  const QList<Voce>& voci() const { return voci_; }
  // The findings not in `noti` ("finestra: verifica: dettaglio"), and the entries of
  // `noti` that matched nothing.
  QStringList nonNoti(const QList<DaSistemare>& noti) const;
  QStringList notiNonVisti(const QList<DaSistemare>& noti) const;
  // Writes index.html; `titolo` heads it.
  void scriviIndice(const QString& titolo, const QList<DaSistemare>& noti, qint64 millisecondi) const;

 private:
  struct VoceMenu {
    QStringList percorso;  // the captions as a person reads them
    QStringList testi;     // as the menus hold them, for the driver
    bool abilitata = true;
  };
  struct StatoSchermo {
    QList<QPointer<QWidget>> finestre;
    QPointer<QWidget> pagina;
    QString titoloPagina;
    QImage immagine;
    int url = 0;
    QString appunti;
  };
  // The entry run: `agisci` does it as a person does; what follows is checked.
  // `prepara` comes first (the row selected for a context menu); `naviga` marks a
  // navigation entry, whose page is pictured whatever it changes.
  void voce(Voce v, const std::function<bool()>& agisci, const std::function<void()>& prepara = {}, bool naviga = false);
  std::optional<QString> motivoSalto(const QString& come) const;
  void prevediModale();
  void modaleApparsa();
  void rispondiMessaggio(QWidget* box);
  void ispezionaDialogo(QWidget* d);
  void sfogliaProcedura(QWidget* d, int scheda);
  void visitaSchede(QWidget* f, int scheda);
  bool chiudi(QWidget* w, int scheda);
  void attendiQuiete(int ms = 250);
  StatoSchermo statoSchermo() const;
  QWidget* paginaCorrente() const;
  QString tipoPagina() const;
  bool nuova(const QString& chiave, const QString& come, bool abilitata);
  bool nonPiu(const QString& cosa);
  void scegliRigaPrincipale();
  void scorriSchede(QTabBar* barra, int scheda);
  // The walk's parts.
  // `intera`: the page's grids, menus and toolbar too; else only the menu-bar entries of the part.
  void pagina(const QString& come, const std::function<bool()>& apri, bool intera);
  void griglieDellaPagina(const QString& comePagina);
  void barraDeiMenu();
  void barreStrumenti();
  QList<VoceMenu> leggiMenu(QMenu* m, const VoceMenu& prefisso) const;
  QList<VoceMenu> leggiMenuAperto(const std::function<void()>& apri);
  void tornaAllaPagina();

  shell::MainForm& f_;
  testsupport::Utente& u_;
  ImprontaArchivio* impronta_ = nullptr;
  QString cartella_;
  QList<Salto> salti_;
  Parte parte_;
  bool paginaIntera_ = true;  // the page on show is walked whole
  QList<Scheda> schede_;
  QList<Voce> voci_;
  QSet<QString> esplorate_;     // entries already run (a menu entry seen again on another page)
  QMap<QString, QString> disabilitate_;  // entries seen only disabled so far, with how they are reached
  QSet<QString> tipiVisti_;  // kinds of page whose tabs were visited
  QString errore_;  // why an entry could not be tried, when the driver did not say
  std::function<bool()> riapriPagina_;  // back to the page being walked
  QString comePagina_;
  QString voceCorrente_;
  int profondita_ = 0;  // modal windows open inside the entry
  QList<QPointer<QWidget>> inCorso_;  // the modal windows being answered, the innermost last
  int pendenti_ = 0;    // answers said to the driver and not used yet
  int riserva_ = 0;     // modal windows an entry may still open
  int url_ = 0;         // documents and addresses handed to the desktop
  QStringList urlAperti_;
};

}  // namespace atlante
