/*
 * Opens, builds, fills, merges and saves PDF documents with qpdf, behind an object whose whole
 * state sits in one private structure that a load or a new empty document replaces. Pages and form
 * fields are numbered from 1, and 0 or false reports a failure. Field methods go through a cached
 * list of terminal fields, rebuilt on the next use after a field is added or another document is
 * merged. Drawing wraps the page's own content and appends to it. Changes stay in memory until
 * saving, which refreshes the appearance of filled fields, writes the PDF to a buffer and then
 * replaces the target file.
 */
#include "platform/pdf/DocumentoPdf.h"
// qpdf 11 warns unless told the smart-pointer transition is complete.
#define POINTERHOLDER_TRANSITION 4

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>
#include <algorithm>
#include <set>
#include <vector>

namespace pdf {

namespace {

// A loaded file: qpdf reads stream data lazily from the bytes, so they live as
// long as anything copied from them.
struct Sorgente {
  // Declared before qpdf so that it is destroyed after it. It must not be modified once parsed,
  // because qpdf keeps pointing into this buffer.
  QByteArray byte;
  QPDF qpdf;
};

std::string utf8(const QString& s) { return s.toStdString(); }
QString daUtf8(const std::string& s) { return QString::fromStdString(s); }

// Keys of the document information dictionary, shared by the reading and the writing method so
// both address the same entry.
const char* chiaveInfo(Informazione k) {
  switch (k) {
    case Informazione::Autore: return "/Author";
    case Informazione::Titolo: return "/Title";
    case Informazione::Soggetto: return "/Subject";
    case Informazione::ParoleChiave: return "/Keywords";
    case Informazione::Creatore: return "/Creator";
    case Informazione::Produttore: return "/Producer";
  }
  return "/Title";
}

// The widget annotations of a terminal field: itself when merged, else its kids.
std::vector<QPDFObjectHandle> widget(QPDFObjectHandle campo) {
  std::vector<QPDFObjectHandle> r;
  // A kid without /T is a widget of this field, while a kid with /T is a child field and is left
  // out. The handles returned refer to the document's own objects, so a key replaced through them
  // changes the document.
  if (campo.getKey("/Subtype").isNameAndEquals("/Widget")) r.push_back(campo);
  QPDFObjectHandle kids = campo.getKey("/Kids");
  if (kids.isArray())
    for (int i = 0; i < kids.getArrayNItems(); ++i) {
      QPDFObjectHandle k = kids.getArrayItem(i);
      if (k.isDictionary() && !k.hasKey("/T")) r.push_back(k);
    }
  return r;
}

// The states of a widget's normal appearance other than /Off.
std::vector<std::string> statiAttivi(QPDFObjectHandle w) {
  std::vector<std::string> r;
  // /N is a dictionary of states for check boxes and radio buttons. A field with a single
  // appearance has a stream there, and one without /AP has null; both give an empty list. The
  // names come sorted, since getKeys returns a set.
  QPDFObjectHandle n = w.getKey("/AP").getKey("/N");
  if (n.isDictionary())
    for (const std::string& k : n.getKeys())
      if (k != "/Off") r.push_back(k);
  return r;
}

// Words that mean "not ticked" for check boxes and radio groups, compared without case or outer
// spaces: " NO " becomes "no" and counts as off, while "Off" matches the value valoreCampo
// reports.
bool valoreSpento(const QString& v) {
  static const QStringList spenti{QString(), QStringLiteral("off"), QStringLiteral("no"), QStringLiteral("0"),
                                  QStringLiteral("false")};
  return spenti.contains(v.trimmed().toLower());
}

// A name written as text ("Sì") as the PDF name qpdf keeps ("/S#c3#ac" decoded: "/Sì").
std::string nomePdf(const QString& testo) { return "/" + utf8(testo); }

// An image XObject of 8-bit samples; the writer compresses it.
QPDFObjectHandle flussoImmagine(QPDF& q, const std::string& campioni, int larghezza, int altezza,
                                const char* spazioColore) {
  // The samples must be packed row after row without padding, larghezza times the number of
  // components bytes each. disegnaJpeg passes an empty string and puts its data in later, keeping
  // just the dictionary built here.
  QPDFObjectHandle s = QPDFObjectHandle::newStream(&q, campioni);
  QPDFObjectHandle d = s.getDict();
  d.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  d.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
  d.replaceKey("/Width", QPDFObjectHandle::newInteger(larghezza));
  d.replaceKey("/Height", QPDFObjectHandle::newInteger(altezza));
  d.replaceKey("/ColorSpace", QPDFObjectHandle::newName(spazioColore));
  d.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
  return s;
}

// Draws an image XObject on the page: millimetres from the bottom-left corner,
// `alto` the height of its upper edge.
void disegnaOggetto(QPDF& q, QPDFPageObjectHelper p, QPDFObjectHandle xobj, double sinistra, double alto,
                    double larghezza, double altezza) {
  // The true argument makes qpdf give the page its own copy of a resource dictionary that is
  // inherited or indirect, so adding a name here does not add it to the dictionary of other pages.
  QPDFObjectHandle risorse = p.getAttribute("/Resources", true);
  if (!risorse.isDictionary()) {
    risorse = QPDFObjectHandle::newDictionary();
    p.getObjectHandle().replaceKey("/Resources", risorse);
  }
  if (!risorse.getKey("/XObject").isDictionary()) risorse.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
  // The search for a free name starts from this suffix: the first picture on a page becomes
  // /QImg1, the next /QImg2.
  int suffisso = 1;
  const std::string nome = risorse.getUniqueResourceName("/QImg", suffisso);
  risorse.getKey("/XObject").replaceKey(nome, xobj);

  const QPDFObjectHandle::Rectangle media = p.getMediaBox().getArrayAsRectangle();
  constexpr double pt = 72.0 / 25.4;
  // Millimetres become points (25.4 mm = 72 pt) and are offset by the media box origin, which need
  // not be 0,0. An upper edge at 100 mm with a height of 25.4 mm puts the lower edge at 74.6 mm,
  // about 211.46 pt above the box's bottom.
  const double x = media.llx + sinistra * pt;
  const double y = media.lly + (alto - altezza) * pt;
  // The page's own drawing is fenced in q/Q so a transformation it leaves set cannot move the picture.
  p.addPageContents(QPDFObjectHandle::newStream(&q, "q\n"), true);
  // The leading Q closes the q put before the page content, so the two streams must be added
  // together. The matrix scales the image's unit square to the wanted size and moves its lower
  // left corner to x, y. A second drawing adds another outer pair, which keeps the nesting
  // balanced.
  const std::string disegno = "Q\nq " + QUtil::double_to_string(larghezza * pt, 4) + " 0 0 " +
                              QUtil::double_to_string(altezza * pt, 4) + " " + QUtil::double_to_string(x, 4) + " " +
                              QUtil::double_to_string(y, 4) + " cm " + nome + " Do Q\n";
  p.addPageContents(QPDFObjectHandle::newStream(&q, disegno), false);
}

// Width, height and components of a baseline or progressive JPEG, from its frame header.
bool misureJpeg(const QByteArray& j, int* larghezza, int* altezza, int* componenti) {
  const auto* b = reinterpret_cast<const unsigned char*>(j.constData());
  const qsizetype n = j.size();
  // A JPEG starts with the bytes FF D8; after them the loop walks from marker to marker, reading
  // headers without decoding the picture.
  if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
  qsizetype i = 2;
  while (i + 4 <= n) {
    if (b[i] != 0xFF) return false;
    const unsigned char m = b[i + 1];
    if (m == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // markers without a segment
      i += 2;
      continue;
    }
    // The big-endian length counts its own two bytes but not the marker. With 00 10 it is 16, so
    // the next marker is 18 bytes after this one. A length below 2, or one running past the data,
    // stops the walk.
    const int lunghezza = (b[i + 2] << 8) | b[i + 3];
    if (lunghezza < 2 || i + 2 + lunghezza > n) return false;
    // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
    // coding conditions), whose bytes would otherwise be read as sizes.
    const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (sof) {
      // After the length come one byte of precision, two of height, two of width and one with the
      // component count at i + 9. A length of 8 is the least that keeps that last byte inside the
      // segment.
      if (lunghezza < 8) return false;
      *altezza = (b[i + 5] << 8) | b[i + 6];
      *larghezza = (b[i + 7] << 8) | b[i + 8];
      *componenti = b[i + 9];
      // The outputs are already written when a zero size is refused, so they mean something only
      // if the result is true.
      return *larghezza > 0 && *altezza > 0;
    }
    i += 2 + lunghezza;
  }
  return false;
}

}  // namespace

// State behind the public class. Loading or creating a document replaces the whole structure,
// which resets the cache and flags together.
struct DocumentoPdf::Dati {
  // Null until a load succeeds or an empty document is created. qpdf() dereferences it without a
  // test, so public methods check caricato() first.
  std::shared_ptr<Sorgente> sorgente;
  std::vector<std::shared_ptr<Sorgente>> unite;  // documents whose pages were appended
  std::vector<QPDFObjectHandle> campi;            // terminal fields, in tree order
  // Tells whether campi matches the document. Code that adds fields must clear it, or the indices
  // would keep describing the old list.
  bool campiValidi = false;
  bool needAppearances = false;
  // Set when a field gets a value, never cleared by a save, so later saves of the same document
  // refresh the appearances again.
  bool valoriCambiati = false;
  bool protetto = false;  // the last load failed on an opening password

  QPDF& qpdf() { return sorgente->qpdf; }

  void leggiCampi() {
    if (campiValidi) return;
    campi.clear();
    QPDFAcroFormDocumentHelper afdh(qpdf());
    std::set<QPDFObjGen> visti;
    for (QPDFFormFieldObjectHelper f : afdh.getFormFields()) {
      // qpdf lists the widgets of a radio group (kids without a name) one by
      // one: the field is the named node they hang from.
      QPDFObjectHandle o = f.getObjectHandle();
      // Remembers the nodes passed on the way up, so a /Parent chain that loops back on itself
      // ends the climb instead of running forever.
      std::set<QPDFObjGen> salita;
      while (!o.hasKey("/T") && o.getKey("/Parent").isDictionary() && salita.insert(o.getObjGen()).second)
        o = o.getKey("/Parent");
      // Three buttons of one radio group climb to the same node and enter the list once. Direct
      // objects have no object number to tell them apart, so they are added without this test.
      if (!o.isIndirect() || visti.insert(o.getObjGen()).second) campi.push_back(o);
    }
    campiValidi = true;
  }

  // Gives the form dictionary, creating it and its /Fields array when the document has none.
  // Calling it can therefore change the document, even if the caller goes on to add nothing.
  QPDFObjectHandle acroForm() {
    QPDFObjectHandle root = qpdf().getRoot();
    QPDFObjectHandle af = root.getKey("/AcroForm");
    if (!af.isDictionary()) {
      af = qpdf().makeIndirectObject(QPDFObjectHandle::newDictionary());
      root.replaceKey("/AcroForm", af);
    }
    if (!af.getKey("/Fields").isArray()) af.replaceKey("/Fields", QPDFObjectHandle::newArray());
    return af;
  }
};

DocumentoPdf::DocumentoPdf() : d(std::make_unique<Dati>()) {}
DocumentoPdf::~DocumentoPdf() = default;

bool DocumentoPdf::carica(const QString& file, QString* errore) {
  // The previous document is dropped before the file is opened, so after a failed load the object
  // is empty rather than still holding the old content.
  d = std::make_unique<Dati>();
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    if (errore) *errore = QStringLiteral("Impossibile aprire il file %1: %2").arg(file, f.errorString());
    return false;
  }
  auto s = std::make_shared<Sorgente>();
  s->byte = f.readAll();
  try {
    s->qpdf.setSuppressWarnings(true);
    // The file name serves just as a label in qpdf's messages. No password is given, so a file
    // that needs one to open ends in the first handler below, which records the fact for
    // protettoDaPassword().
    s->qpdf.processMemoryFile(QFile::encodeName(file).constData(), s->byte.constData(), size_t(s->byte.size()));
  } catch (const QPDFExc& e) {
    d->protetto = e.getErrorCode() == qpdf_e_password;
    if (errore) *errore = QStringLiteral("Il file %1 non è un PDF leggibile: %2").arg(file, QString::fromUtf8(e.what()));
    return false;
  } catch (const std::exception& e) {
    if (errore) *errore = QStringLiteral("Il file %1 non è un PDF leggibile: %2").arg(file, QString::fromUtf8(e.what()));
    return false;
  }
  // Stored only after parsing has succeeded, so caricato() is never true for a file qpdf refused.
  d->sorgente = std::move(s);
  QPDFObjectHandle af = d->qpdf().getRoot().getKey("/AcroForm");
  d->needAppearances = af.isDictionary() && af.getKey("/NeedAppearances").isBool() &&
                       af.getKey("/NeedAppearances").getBoolValue();
  return true;
}

// The new document has no pages; aggiungiPagina must supply one before anything can be drawn.
void DocumentoPdf::creaVuoto() {
  d = std::make_unique<Dati>();
  auto s = std::make_shared<Sorgente>();
  s->qpdf.emptyPDF();
  d->sorgente = std::move(s);
}

bool DocumentoPdf::caricato() const { return bool(d->sorgente); }
bool DocumentoPdf::protettoDaPassword() const { return d->protetto; }

int DocumentoPdf::numeroPagine() const {
  if (!caricato()) return 0;
  return int(d->qpdf().getAllPages().size());
}

void DocumentoPdf::impostaNeedAppearances(bool attivo) {
  if (!caricato()) return;
  d->needAppearances = attivo;
  // Written even when the value is false, creating the form dictionary if needed. Saving turns the
  // flag on again if field values were changed.
  d->acroForm().replaceKey("/NeedAppearances", QPDFObjectHandle::newBool(attivo));
}

bool DocumentoPdf::needAppearances() const { return d->needAppearances; }

// Filling the field cache is part of this call. The methods that take an index compare it with
// this count first, which also guarantees that campi is up to date when they read it.
int DocumentoPdf::numeroCampi() const {
  if (!caricato()) return 0;
  d->leggiCampi();
  return int(d->campi.size());
}

// Compares full names, case included, and gives the first match if several fields share one. 0 is
// free to mean "not found" because indices start at 1.
int DocumentoPdf::trovaCampo(const QString& titolo) const {
  const int n = numeroCampi();
  for (int i = 1; i <= n; ++i)
    if (titoloCampo(i) == titolo) return i;
  return 0;
}

QString DocumentoPdf::titoloCampo(int indice) const {
  if (indice < 1 || indice > numeroCampi()) return {};
  // The full name joins the names of the ancestors with dots: a field "nome" under "cliente" is
  // "cliente.nome".
  return daUtf8(QPDFFormFieldObjectHelper(d->campi[size_t(indice - 1)]).getFullyQualifiedName());
}

TipoCampo DocumentoPdf::tipoCampo(int indice) const {
  if (indice < 1 || indice > numeroCampi()) return TipoCampo::Sconosciuto;
  QPDFFormFieldObjectHelper f(d->campi[size_t(indice - 1)]);
  if (f.isText()) return TipoCampo::Testo;
  if (f.isCheckbox()) return TipoCampo::CasellaSpunta;
  if (f.isRadioButton()) return TipoCampo::Radio;
  if (f.isPushbutton()) return TipoCampo::Pulsante;
  if (f.isChoice()) return TipoCampo::Scelta;
  if (f.getFieldType() == "/Sig") return TipoCampo::Firma;
  return TipoCampo::Sconosciuto;
}

QString DocumentoPdf::valoreCampo(int indice) const {
  if (indice < 1 || indice > numeroCampi()) return {};
  QPDFFormFieldObjectHelper f(d->campi[size_t(indice - 1)]);
  QPDFObjectHandle v = f.getValue();
  // Button states are PDF names, so the slash is removed: "/Yes" is returned as "Yes". The value
  // may be inherited from an ancestor. Values that are neither names nor strings, such as the
  // array of a multiple choice, end in the fallbacks below.
  if (v.isName()) return daUtf8(v.getName()).mid(1);
  if (v.isString()) return daUtf8(v.getUTF8Value());
  if (f.isCheckbox() || f.isRadioButton()) return QStringLiteral("Off");
  return {};
}

bool DocumentoPdf::impostaValoreCampo(int indice, const QString& valore) {
  if (indice < 1 || indice > numeroCampi()) return false;
  QPDFObjectHandle campo = d->campi[size_t(indice - 1)];
  QPDFFormFieldObjectHelper f(campo);
  try {
    switch (tipoCampo(indice)) {
      case TipoCampo::Testo:
      case TipoCampo::Scelta:
        // The second argument makes qpdf set the document's redraw flag, and the next line keeps
        // the copy in Dati equal to it.
        f.setV(utf8(valore), true);
        d->needAppearances = true;
        break;
      case TipoCampo::CasellaSpunta: {
        // Producers name the on-state as they like ("Yes", "Sì", "On"): tick
        // each widget on its own state rather than on the word given.
        const bool acceso = !valoreSpento(valore);
        // Becomes the field's /V: the state of the first widget that could be ticked. With widgets
        // whose states are /Si and /On in that order, each shows its own state and /V is /Si.
        std::string stato = "/Off";
        for (QPDFObjectHandle w : widget(campo)) {
          const std::vector<std::string> on = statiAttivi(w);
          const std::string s = acceso && !on.empty() ? on.front() : std::string("/Off");
          if (acceso && !on.empty() && stato == "/Off") stato = s;
          w.replaceKey("/AS", QPDFObjectHandle::newName(s));
        }
        if (acceso && stato == "/Off") stato = "/Yes";  // no appearance to follow: the standard name
        campo.replaceKey("/V", QPDFObjectHandle::newName(stato));
        break;
      }
      case TipoCampo::Radio: {
        const std::string voluto = nomePdf(valore);
        // Tested before the states are searched, so an off word clears the whole group without
        // having to match a state name.
        if (valoreSpento(valore)) {
          for (QPDFObjectHandle w : widget(campo)) w.replaceKey("/AS", QPDFObjectHandle::newName("/Off"));
          campo.replaceKey("/V", QPDFObjectHandle::newName("/Off"));
          break;
        }
        // The group is searched before anything is written, so an unknown value returns false with
        // the current choice intact. The match is exact, case included.
        bool trovato = false;
        for (QPDFObjectHandle w : widget(campo))
          for (const std::string& s : statiAttivi(w))
            if (s == voluto) trovato = true;
        if (!trovato) return false;
        // Each button is rewritten, not just the chosen one, because the one selected before must
        // go to /Off. Buttons that share the wanted state name turn on together.
        for (QPDFObjectHandle w : widget(campo)) {
          bool mio = false;
          for (const std::string& s : statiAttivi(w)) mio = mio || s == voluto;
          w.replaceKey("/AS", QPDFObjectHandle::newName(mio ? voluto : "/Off"));
        }
        campo.replaceKey("/V", QPDFObjectHandle::newName(voluto));
        break;
      }
      default:
        return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  // Reached only when a value was really set; salva uses it to decide whether appearances must be
  // generated.
  d->valoriCambiati = true;
  return true;
}

// Renames a field so that the given title is its full name. A nested field would keep its
// ancestors' names in front, so it is moved to the top level: "cliente.nome" renamed to "nome"
// leaves "cliente" altogether.
bool DocumentoPdf::impostaTitoloCampo(int indice, const QString& titolo) {
  if (indice < 1 || indice > numeroCampi() || titolo.isEmpty()) return false;
  QPDFObjectHandle campo = d->campi[size_t(indice - 1)];
  try {
    QPDFObjectHandle af = d->acroForm();
    QPDFObjectHandle campiRadice = af.getKey("/Fields");
    QPDFObjectHandle genitore = campo.getKey("/Parent");
    if (genitore.isDictionary()) {
      // Values the field took from its ancestors become its own before it leaves them.
      static const char* ereditabili[] = {"/FT", "/Ff", "/V", "/DV", "/DA", "/Q", "/Opt", "/MaxLen"};
      for (const char* k : ereditabili) {
        // A value the field holds itself wins over an inherited one, as it did while the field was
        // in the tree. This copying must come before /Parent is removed, since the lookup climbs
        // through it.
        if (campo.hasKey(k)) continue;
        QPDFObjectHandle v = QPDFFormFieldObjectHelper(campo).getInheritableFieldValue(k);
        if (!v.isNull()) campo.replaceKey(k, v);
      }
      // The top-level ancestor keeps its place in the tree; the field goes just before it.
      QPDFObjectHandle radice = genitore;
      std::set<QPDFObjGen> visti;
      while (radice.getKey("/Parent").isDictionary() && visti.insert(radice.getObjGen()).second)
        radice = radice.getKey("/Parent");
      // The old parent must stop listing the field, or it would be reachable both there and from
      // the top level. The array is walked backwards because erasing an item shifts those after
      // it.
      QPDFObjectHandle kids = genitore.getKey("/Kids");
      if (kids.isArray())
        for (int i = kids.getArrayNItems() - 1; i >= 0; --i)
          if (kids.getArrayItem(i).getObjGen() == campo.getObjGen()) kids.eraseItem(i);
      campo.removeKey("/Parent");
      // Stays at the end of the list if the top-level ancestor is not found in /Fields.
      int posizione = campiRadice.getArrayNItems();
      for (int i = 0; i < campiRadice.getArrayNItems(); ++i)
        if (campiRadice.getArrayItem(i).getObjGen() == radice.getObjGen()) {
          posizione = i;
          break;
        }
      // A field without an object number gets one here, so the list holds a reference to it rather
      // than an inline dictionary. The resulting handle is the one cached below.
      if (!campo.isIndirect()) campo = d->qpdf().makeIndirectObject(campo);
      campiRadice.insertItem(posizione, campo);
      // Ancestors left without kids are dropped.
      QPDFObjectHandle g = genitore;
      // Climbs while removal leaves each parent empty and stops at the first one that still has
      // kids. It must follow the insertion, because erasing a top-level ancestor shifts the
      // positions in /Fields.
      while (g.isDictionary() && (!g.getKey("/Kids").isArray() || g.getKey("/Kids").getArrayNItems() == 0)) {
        QPDFObjectHandle su = g.getKey("/Parent");
        QPDFObjectHandle lista = su.isDictionary() ? su.getKey("/Kids") : campiRadice;
        if (lista.isArray())
          for (int i = lista.getArrayNItems() - 1; i >= 0; --i)
            if (lista.getArrayItem(i).getObjGen() == g.getObjGen()) lista.eraseItem(i);
        g = su;
      }
    }
    campo.replaceKey("/T", QPDFObjectHandle::newUnicodeString(utf8(titolo)));
    // The cache is updated in place and stays valid, so the field keeps its index although its
    // position in the document may have changed. A later rebuild numbers the fields in their new
    // order.
    d->campi[size_t(indice - 1)] = campo;
    QPDFAcroFormDocumentHelper(d->qpdf()).invalidateCache();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool DocumentoPdf::disegnaImmagine(int pagina, const QImage& immagine, double sinistra, double alto,
                                   double larghezza, double altezza) {
  if (!caricato() || immagine.isNull() || larghezza <= 0 || altezza <= 0) return false;
  std::vector<QPDFPageObjectHelper> pagine = QPDFPageDocumentHelper(d->qpdf()).getAllPages();
  if (pagina < 1 || pagina > int(pagine.size())) return false;
  try {
    QPDFPageObjectHelper p = pagine[size_t(pagina - 1)];
    QPDF& q = d->qpdf();
    const QImage rgb = immagine.convertToFormat(QImage::Format_RGB888);
    // QImage pads each row to a multiple of 4 bytes, while PDF samples are packed. For a width of
    // 5 pixels, 15 of the 16 bytes of a row are copied.
    std::string dati;
    dati.reserve(size_t(rgb.width()) * size_t(rgb.height()) * 3);
    for (int y = 0; y < rgb.height(); ++y)
      dati.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), size_t(rgb.width()) * 3);
    QPDFObjectHandle xobj = flussoImmagine(q, dati, rgb.width(), rgb.height(), "/DeviceRGB");
    // The colour image cannot hold transparency, so the alpha channel becomes a grey image of the
    // same size attached as its soft mask, where 0 is transparent and 255 opaque.
    if (immagine.hasAlphaChannel()) {
      const QImage a = immagine.convertToFormat(QImage::Format_Alpha8);
      std::string alfa;
      for (int y = 0; y < a.height(); ++y) alfa.append(reinterpret_cast<const char*>(a.constScanLine(y)), size_t(a.width()));
      xobj.getDict().replaceKey("/SMask", flussoImmagine(q, alfa, a.width(), a.height(), "/DeviceGray"));
    }
    disegnaOggetto(q, p, xobj, sinistra, alto, larghezza, altezza);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// Appends a blank page and returns its number, which equals the new page count. A page of 210 by
// 297 mm gets a media box of about 595.28 by 841.89 pt.
int DocumentoPdf::aggiungiPagina(double larghezzaMm, double altezzaMm) {
  if (!caricato() || larghezzaMm <= 0 || altezzaMm <= 0) return 0;
  constexpr double pt = 72.0 / 25.4;
  try {
    QPDF& q = d->qpdf();
    QPDFObjectHandle pagina = QPDFObjectHandle::newDictionary();
    pagina.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    pagina.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle(
                                       QPDFObjectHandle::Rectangle(0, 0, larghezzaMm * pt, altezzaMm * pt)));
    pagina.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    pagina.replaceKey("/Contents", QPDFObjectHandle::newStream(&q, std::string()));
    QPDFPageDocumentHelper(q).addPage(QPDFPageObjectHelper(q.makeIndirectObject(pagina)), false);
  } catch (const std::exception&) {
    return 0;
  }
  return numeroPagine();
}

bool DocumentoPdf::disegnaJpeg(int pagina, const QByteArray& jpeg, double sinistra, double alto, double larghezza,
                               double altezza, QString* errore) {
  int w = 0, h = 0, componenti = 0;
  // Grey and three-component pictures pass; four components are refused, as no colour space is
  // chosen for them below. Only this check and a qpdf exception fill errore: a bad page number or
  // size just returns false.
  if (!misureJpeg(jpeg, &w, &h, &componenti) || (componenti != 1 && componenti != 3)) {
    if (errore) *errore = QStringLiteral("Immagine JPEG non valida");
    return false;
  }
  if (!caricato() || larghezza <= 0 || altezza <= 0) return false;
  std::vector<QPDFPageObjectHelper> pagine = QPDFPageDocumentHelper(d->qpdf()).getAllPages();
  if (pagina < 1 || pagina > int(pagine.size())) return false;
  try {
    QPDF& q = d->qpdf();
    // Starts with no data to get the image dictionary; the JPEG bytes and their filter are set
    // next, so the picture is neither decoded nor compressed a second time.
    QPDFObjectHandle xobj = flussoImmagine(q, std::string(), w, h, componenti == 1 ? "/DeviceGray" : "/DeviceRGB");
    // The bytes are the stream's encoded data: the writer copies them as they are.
    xobj.replaceStreamData(std::string(jpeg.constData(), size_t(jpeg.size())), QPDFObjectHandle::newName("/DCTDecode"),
                           QPDFObjectHandle::newNull());
    disegnaOggetto(q, pagine[size_t(pagina - 1)], xobj, sinistra, alto, larghezza, altezza);
  } catch (const std::exception& e) {
    if (errore) *errore = QString::fromUtf8(e.what());
    return false;
  }
  return true;
}

bool DocumentoPdf::unisci(const DocumentoPdf& altro, QString* errore) {
  if (!caricato() || !altro.caricato()) {
    if (errore) *errore = QStringLiteral("Documento non caricato");
    return false;
  }
  try {
    QPDFPageDocumentHelper destinazione(d->qpdf());
    QPDFAcroFormDocumentHelper formDestinazione(d->qpdf());
    QPDFAcroFormDocumentHelper formSorgente(altro.d->qpdf());
    for (QPDFPageObjectHelper p : QPDFPageDocumentHelper(altro.d->qpdf()).getAllPages()) {
      // Copies the page with the objects it refers to. Form fields belong to the document rather
      // than the page, so fixCopiedAnnotations is needed to bring them into this form and attach
      // them to the copied widgets.
      QPDFObjectHandle copia = d->qpdf().copyForeignObject(p.getObjectHandle());
      destinazione.addPage(QPDFPageObjectHelper(copia), false);
      formDestinazione.fixCopiedAnnotations(copia, p.getObjectHandle(), formSorgente);
    }
    // Copied streams may still be read from the source when this document is saved, so the source
    // is kept alive even if the caller destroys altro. The sources altro had merged itself are
    // needed for the same reason.
    d->unite.push_back(altro.d->sorgente);
    for (const auto& s : altro.d->unite) d->unite.push_back(s);
    d->campiValidi = false;
    formDestinazione.invalidateCache();
  } catch (const std::exception& e) {
    if (errore) *errore = QString::fromUtf8(e.what());
    return false;
  }
  return true;
}

namespace {

// Describes one of the standard PDF fonts, which are named in the document but not embedded, so
// sizes must be computed from this table and from a similar installed family.
struct FontStandard {
  const char* nome;
  const char* metrica;  // the metric-compatible family that gives the widths
  bool grassetto, corsivo;
  // The descent is negative, being below the baseline: the height of Helvetica is 718 - (-207) =
  // 925 thousandths of the size.
  int ascendente, discendente;  // per thousand of the size
};
// The position in this table is the font number callers pass. Other code relies on the order: 0 to
// 3 are the fixed-width Courier fonts, and 12 and 13 are the symbol fonts, which get no text
// encoding.
const FontStandard kFontStandard[14] = {
    {"Courier", "Liberation Mono", false, false, 629, -157},      {"Courier-Bold", "Liberation Mono", true, false, 629, -157},
    {"Courier-BoldOblique", "Liberation Mono", true, true, 629, -157}, {"Courier-Oblique", "Liberation Mono", false, true, 629, -157},
    {"Helvetica", "Liberation Sans", false, false, 718, -207},    {"Helvetica-Bold", "Liberation Sans", true, false, 718, -207},
    {"Helvetica-BoldOblique", "Liberation Sans", true, true, 718, -207},
    {"Helvetica-Oblique", "Liberation Sans", false, true, 718, -207}, {"Times-Roman", "Liberation Serif", false, false, 683, -217},
    {"Times-Bold", "Liberation Serif", true, false, 676, -205},   {"Times-Italic", "Liberation Serif", false, true, 683, -205},
    {"Times-BoldItalic", "Liberation Serif", true, true, 683, -205}, {"Symbol", "DejaVu Sans", false, false, 1010, -293},
    {"ZapfDingbats", "DejaVu Sans", false, false, 820, -143}};

// Numbers out of range are brought to the nearest end: -1 gives Courier and 99 gives ZapfDingbats.
const FontStandard& fontStandard(int font) { return kFontStandard[std::clamp(font, 0, 13)]; }

// The text as the standard fonts' WinAnsi encoding has it; what it lacks becomes "?".
std::string winAnsi(const QString& testo) {
  static const char16_t alti[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string r;
  for (const QChar c : testo) {
    const char16_t u = c.unicode();
    if (u < 0x20) {
      r += ' ';
    } else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      r += char(u);
    } else {
      // The table covers codes 80 to 9F, and the position found gives the byte: the euro sign is
      // at 0 and becomes 80, the right single quote is at 18 and becomes 92. Zeros mark codes
      // without a character. Outside the basic plane a character is two units, hence two question
      // marks.
      const char16_t* t = std::find(std::begin(alti), std::end(alti), u);
      r += t != std::end(alti) && u != 0 ? char(0x80 + (t - std::begin(alti))) : '?';
    }
  }
  return r;
}

// Parentheses and backslashes get a backslash in front, since they would otherwise end the string
// or start an escape: a(b is written as (a\(b).
std::string stringaPdf(const std::string& b) {
  std::string r = "(";
  for (const char c : b) {
    if (c == '(' || c == ')' || c == '\\') r += '\\';
    r += c;
  }
  return r + ")";
}

std::string numero(double v) { return QUtil::double_to_string(v, 3); }

QPDFObjectHandle dizionarioFont(int font) {
  QPDFObjectHandle f = QPDFObjectHandle::newDictionary();
  f.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
  f.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1"));
  f.replaceKey("/BaseFont", QPDFObjectHandle::newName(std::string("/") + fontStandard(font).nome));
  // Symbol and ZapfDingbats keep their built-in encoding, as WinAnsi describes letters they do not
  // have.
  if (font < 12) f.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
  return f;
}

// The resource name of a standard font in a resource dictionary, added when missing.
std::string risorsaFont(QPDFObjectHandle risorse, int font) {
  if (!risorse.getKey("/Font").isDictionary()) risorse.replaceKey("/Font", QPDFObjectHandle::newDictionary());
  // The name depends only on the font number, so repeated use of a font finds the entry already
  // present. The clamp matches fontStandard, which keeps name and font in step.
  const std::string nome = "/QF" + std::to_string(std::clamp(font, 0, 13));
  if (!risorse.getKey("/Font").hasKey(nome)) risorse.getKey("/Font").replaceKey(nome, dizionarioFont(font));
  return nome;
}

}  // namespace

QString DocumentoPdf::nomeFontStandard(int font) { return QString::fromLatin1(fontStandard(font).nome); }

double DocumentoPdf::altezzaTesto(int font, double punti) {
  const FontStandard& f = fontStandard(font);
  // Millimetres from thousandths of the size: Helvetica at 12 pt is 0.925 * 12 = 11.1 pt, about
  // 3.92 mm.
  return (f.ascendente - f.discendente) / 1000.0 * punti * 25.4 / 72.0;
}

double DocumentoPdf::larghezzaTesto(int font, double punti, const QString& testo) {
  const FontStandard& f = fontStandard(font);
  // Ten characters at 12 pt take 10 * 0.6 * 12 = 72 pt, that is 25.4 mm, with no need for an
  // installed font. The other fonts are measured through Qt.
  if (font <= 3) return testo.size() * 0.6 * punti * 25.4 / 72.0;  // Courier: every glyph 600 units
  // Measured large for precision on the metric-compatible family, then scaled.
  QFont q(QString::fromLatin1(f.metrica));
  q.setPixelSize(1000);
  q.setBold(f.grassetto);
  q.setItalic(f.corsivo);
  // The text is drawn with a plain Tj, which applies no kerning, so the measure must leave it out
  // too.
  q.setKerning(false);
  return QFontMetricsF(q).horizontalAdvance(testo) / 1000.0 * punti * 25.4 / 72.0;
}

// Adds a text field made of a single object that is both field and widget. Here alto is the
// distance of the upper edge from the top of the page, unlike the image methods, which measure it
// from the bottom.
int DocumentoPdf::aggiungiCampoTesto(int pagina, const QString& titolo, double sinistra, double alto, double larghezza,
                                     double altezza, int font, double punti, int allineamento, const QString& valore) {
  if (!caricato() || pagina < 1 || pagina > numeroPagine() || titolo.isEmpty()) return 0;
  constexpr double pt = 72.0 / 25.4;
  try {
    QPDF& q = d->qpdf();
    QPDFPageObjectHelper p = QPDFPageDocumentHelper(q).getAllPages()[size_t(pagina - 1)];
    const QPDFObjectHandle::Rectangle media = p.getMediaBox().getArrayAsRectangle();
    // On a page 841.89 pt high with its origin at 0, a box 20 mm from the top and 10 mm high has
    // its lower edge at 841.89 - 85.04 = 756.85 pt.
    const double x = media.llx + sinistra * pt, y = media.ury - (alto + altezza) * pt;
    QPDFObjectHandle af = d->acroForm();
    // The font named in the field's /DA is looked up in the form's default resources, not in those
    // of the page.
    if (!af.getKey("/DR").isDictionary()) af.replaceKey("/DR", QPDFObjectHandle::newDictionary());
    const std::string nomeFont = risorsaFont(af.getKey("/DR"), font);
    QPDFObjectHandle campo = QPDFObjectHandle::newDictionary();
    campo.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    campo.replaceKey("/Subtype", QPDFObjectHandle::newName("/Widget"));
    campo.replaceKey("/FT", QPDFObjectHandle::newName("/Tx"));
    campo.replaceKey("/T", QPDFObjectHandle::newUnicodeString(titolo.toStdString()));
    campo.replaceKey("/F", QPDFObjectHandle::newInteger(4));
    campo.replaceKey("/Rect", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(x, y, x + larghezza * pt, y + altezza * pt)));
    // A size of 0 asks the viewer to fit the text to the field; negative sizes are turned into it.
    campo.replaceKey("/DA", QPDFObjectHandle::newString(nomeFont + " " + numero(std::max(punti, 0.0)) + " Tf 0 g"));
    campo.replaceKey("/Q", QPDFObjectHandle::newInteger(std::clamp(allineamento, 0, 2)));
    campo.replaceKey("/V", QPDFObjectHandle::newUnicodeString(valore.toStdString()));
    campo.replaceKey("/P", p.getObjectHandle());
    // Must be indirect before it is listed, so that the page's /Annots and the form's /Fields
    // point to the same object.
    campo = q.makeIndirectObject(campo);
    QPDFObjectHandle pag = p.getObjectHandle();
    if (!pag.getKey("/Annots").isArray()) pag.replaceKey("/Annots", QPDFObjectHandle::newArray());
    pag.getKey("/Annots").appendItem(campo);
    af.getKey("/Fields").appendItem(campo);
  } catch (const std::exception&) {
    return 0;
  }
  // Cleared before the lookup below, which then rebuilds the list with the new field in it and
  // returns the index of the first field of that name.
  d->campiValidi = false;
  d->valoriCambiati = true;
  return trovaCampo(titolo);
}

bool DocumentoPdf::disegnaTestoRiquadro(int pagina, double sinistra, double alto, double larghezza, double altezza,
                                        const QString& testo, int font, double punti, int allineamento) {
  if (!caricato() || pagina < 1 || pagina > numeroPagine() || punti <= 0) return false;
  constexpr double pt = 72.0 / 25.4;
  // Cut to the box: the text never runs into the next one.
  QString t = testo;
  while (!t.isEmpty() && larghezzaTesto(font, punti, t) > larghezza) t.chop(1);
  try {
    QPDF& q = d->qpdf();
    QPDFPageObjectHelper p = QPDFPageDocumentHelper(q).getAllPages()[size_t(pagina - 1)];
    // As for images, the page receives its own copy of shared resources before the font is added.
    QPDFObjectHandle risorse = p.getAttribute("/Resources", true);
    if (!risorse.isDictionary()) {
      risorse = QPDFObjectHandle::newDictionary();
      p.getObjectHandle().replaceKey("/Resources", risorse);
    }
    const std::string nomeFont = risorsaFont(risorse, font);
    const QPDFObjectHandle::Rectangle media = p.getMediaBox().getArrayAsRectangle();
    // Space left in the box after cutting the text. It is all placed on the left for right
    // alignment (2), half of it for centring (1), none otherwise.
    const double vuoto = larghezza - larghezzaTesto(font, punti, t);
    const double dx = allineamento == 2 ? vuoto : allineamento == 1 ? vuoto / 2 : 0;
    const double x = media.llx + (sinistra + dx) * pt;
    // The descender on the box's lower edge, or the text centred when the box is taller.
    const FontStandard& f = fontStandard(font);
    const double h = altezzaTesto(font, punti);
    // Distance from the top of the page to the bottom of the text. In a box 10 mm high, text of
    // 3.92 mm is raised by 3.04 mm. In a box lower than the text the raise is 0, and the text
    // sticks out above.
    const double fondo = alto + altezza - std::max(0.0, (altezza - h) / 2);
    // PDF places text by its baseline, and subtracting the negative descent lifts it above the
    // bottom of the text: 2.484 pt for Helvetica at 12 pt.
    const double y = media.ury - fondo * pt - f.discendente / 1000.0 * punti;
    p.addPageContents(QPDFObjectHandle::newStream(&q, "q\n"), true);
    const std::string disegno = "Q\nq BT " + nomeFont + " " + numero(punti) + " Tf 0 g " + numero(x) + " " + numero(y) + " Td " +
                                stringaPdf(winAnsi(t)) + " Tj ET Q\n";
    p.addPageContents(QPDFObjectHandle::newStream(&q, disegno), false);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void DocumentoPdf::impostaInformazione(Informazione chiave, const QString& testo) {
  if (!caricato()) return;
  QPDFObjectHandle trailer = d->qpdf().getTrailer();
  QPDFObjectHandle info = trailer.getKey("/Info");
  // A document may have no information dictionary; it is created on the first write, while
  // informazione gives an empty string in that case.
  if (!info.isDictionary()) {
    info = d->qpdf().makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", info);
  }
  info.replaceKey(chiaveInfo(chiave), QPDFObjectHandle::newUnicodeString(utf8(testo)));
}

QString DocumentoPdf::informazione(Informazione chiave) const {
  if (!caricato()) return {};
  QPDFObjectHandle v = d->qpdf().getTrailer().getKey("/Info").getKey(chiaveInfo(chiave));
  return v.isString() ? daUtf8(v.getUTF8Value()) : QString();
}

bool DocumentoPdf::salva(const QString& file, QString* errore) {
  if (!caricato()) {
    if (errore) *errore = QStringLiteral("Documento non caricato");
    return false;
  }
  QByteArray uscita;
  try {
    QPDFAcroFormDocumentHelper afdh(d->qpdf());
    if (d->valoriCambiati || d->needAppearances) {
      // Appearance streams for the filled values, for viewers that ignore the
      // flag; the flag stays set for those that redraw (and for non-Latin text).
      const bool chiesto = d->needAppearances;
      // qpdf generates appearances only while the flag is set and clears it when done, so it is
      // turned on before the call and again after it.
      afdh.setNeedAppearances(true);
      afdh.generateAppearancesIfNeeded();
      if (chiesto || d->valoriCambiati) afdh.setNeedAppearances(true);
    }
    QPDFWriter w(d->qpdf());
    // The whole PDF is produced in memory before the target is opened, so a failure inside qpdf
    // leaves an existing file as it was.
    w.setOutputMemory();
    w.setStaticID(false);
    w.write();
    std::shared_ptr<Buffer> b = w.getBufferSharedPointer();
    uscita = QByteArray(reinterpret_cast<const char*>(b->getBuffer()), qsizetype(b->getSize()));
  } catch (const std::exception& e) {
    if (errore) *errore = QStringLiteral("Impossibile scrivere il PDF %1: %2").arg(file, QString::fromUtf8(e.what()));
    return false;
  }
  // QSaveFile writes to a temporary file and puts it in place at commit, so a short write or a
  // full disk does not damage the old copy. Saving over the loaded file works too, as its bytes
  // are held in memory.
  QSaveFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(uscita) != uscita.size() || !f.commit()) {
    if (errore) *errore = QStringLiteral("Impossibile scrivere il file %1: %2").arg(file, f.errorString());
    return false;
  }
  return true;
}

}  // namespace pdf
