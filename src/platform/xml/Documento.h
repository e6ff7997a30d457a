#pragma once
// An XML document in memory over libxml2: read safely from outside files, walked by
// local names, built element by element and written as UTF-8 with the declaration.
// The document owns its tree; a Nodo is a light handle that is valid only while its
// document lives. Files from outside are read without network access, without DTD
// loading and without entity expansion; a DOCTYPE that declares entities or names
// an external DTD is refused before any of it is used.

#include <QByteArray>
#include <QList>
#include <QString>

struct _xmlDoc;
struct _xmlNode;

namespace xml {

class Nodo {
 public:
  Nodo() = default;
  explicit Nodo(_xmlNode* n) : n_(n) {}

  bool valido() const { return n_ != nullptr; }
  explicit operator bool() const { return valido(); }

  QString nome() const;        // as written, with its prefix ("p:FatturaElettronica")
  QString nomeLocale() const;  // without the prefix
  QString testo() const;       // the text of the element and of its descendants
  int riga() const;

  QString attributo(const QString& nome) const;  // empty when missing
  bool haAttributo(const QString& nome) const;

  // Element children by local name (any namespace); an empty name takes every element.
  Nodo figlio(const QString& nomeLocale) const;
  QList<Nodo> figli(const QString& nomeLocale = {}) const;
  // A path of local names separated by "/", below this element: "DatiGenerali/DatiGeneraliDocumento/Numero".
  Nodo trova(const QString& percorso) const;
  QList<Nodo> trovaTutti(const QString& percorso) const;
  // Text of the element at the path, empty when it is missing.
  QString testoDi(const QString& percorso) const { return trova(percorso).testo(); }
  Nodo genitore() const;

  // Building. Text is written escaped; characters XML 1.0 cannot carry are dropped.
  Nodo aggiungiFiglio(const QString& nome, const QString& testo = {});
  void impostaTesto(const QString& testo);
  void impostaAttributo(const QString& nome, const QString& valore);
  void rimuovi();  // detaches and frees the element; the handle becomes invalid

  _xmlNode* handle() const { return n_; }

 private:
  _xmlNode* n_ = nullptr;
};

enum class Formato { Leggibile, Compatto };

class Documento {
 public:
  Documento();
  ~Documento();
  Documento(Documento&& altro) noexcept;
  Documento& operator=(Documento&& altro) noexcept;
  Documento(const Documento&) = delete;
  Documento& operator=(const Documento&) = delete;

  // A new document with its root element; with a namespace the root carries it
  // under the prefix ("p" gives <p:Radice xmlns:p="...">).
  static Documento nuovo(const QString& nomeRadice, const QString& uriNamespace = {},
                         const QString& prefisso = {});

  // Reading outside input. On failure the document stays empty and the error is an
  // Italian sentence with the line where the reader stopped.
  // A file above the installation's size limit (DimensioneMassimaXml, 20 MB unless
  // set) is refused before it is read.
  bool caricaFile(const QString& percorso, QString* errore = nullptr);
  // The same with the size limit already read (a batch reads the setting once).
  bool caricaFile(const QString& percorso, QString* errore, qint64 dimensioneMassima);
  static qint64 dimensioneMassimaFile();  // in bytes
  bool caricaDati(const QByteArray& dati, QString* errore = nullptr, const QString& nomeFile = {});

  bool valido() const { return doc_ != nullptr; }
  Nodo radice() const;

  // Namespace declared on the root (xmlns:prefisso="uri"), in the order of the calls.
  void dichiaraNamespace(const QString& prefisso, const QString& uri);
  // A processing instruction placed before the root, e.g. ("xml-stylesheet",
  // "type=\"text/xsl\" href=\"foglio.xsl\"").
  void aggiungiIstruzione(const QString& destinazione, const QString& contenuto);

  QByteArray scrivi(Formato formato = Formato::Leggibile) const;
  // Written atomically: an older file of that name is replaced only once the new one is complete.
  bool salva(const QString& percorso, Formato formato = Formato::Leggibile, QString* errore = nullptr) const;

  _xmlDoc* handle() const { return doc_; }

 private:
  explicit Documento(_xmlDoc* doc) : doc_(doc) {}
  _xmlDoc* doc_ = nullptr;
};

}  // namespace xml
