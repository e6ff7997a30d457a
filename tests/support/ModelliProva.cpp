/*
 * Writes small PDF forms for the tests with qpdf, and password-protected copies of existing PDFs.
 * The form is built in memory in a fixed order: fonts and pages, the form dictionary, then the
 * fields, each linked both to its place in the field tree and to its page. Objects used in several
 * places are made indirect, so they are shared and not repeated. Both writing functions turn
 * exceptions into a false result with a message.
 */
#include "support/ModelliProva.h"
// qpdf 11 warns unless told the smart-pointer transition is complete.
#define POINTERHOLDER_TRANSITION 4

#include <QFile>
#include <QMap>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>
#include <exception>
#include <map>

namespace testsupport {

namespace {

QPDFObjectHandle flussoForma(QPDF& q, const std::string& disegno) {
  QPDFObjectHandle s = QPDFObjectHandle::newStream(&q, disegno);
  s.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  s.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  // The same 12 by 12 units as a check box's rectangle, so the drawing is shown unscaled.
  s.getDict().replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, 12, 12)));
  return s;
}

}  // namespace

// ("riga", 3, 2) gives the text fields riga1, riga2 and riga3 on page 2; with n below 1 the list
// is empty.
QList<CampoProva> campiNumerati(const QString& prefisso, int n, int pagina) {
  QList<CampoProva> r;
  for (int i = 1; i <= n; ++i) r.append({prefisso + QString::number(i), false, {}, pagina, 0});
  return r;
}

bool scriviModelloProva(const QString& file, const QList<CampoProva>& campi, int pagine, QString* errore) {
  try {
    QPDF q;
    q.emptyPDF();
    QPDFObjectHandle font = q.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    QPDFObjectHandle zadb =
        q.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>"));
    QPDFPageDocumentHelper pagineDoc(q);
    std::vector<QPDFObjectHandle> pagina;
    for (int p = 1; p <= pagine; ++p) {
      QPDFObjectHandle risorse = QPDFObjectHandle::newDictionary();
      risorse.replaceKey("/Font", QPDFObjectHandle::parse("<< >>"));
      risorse.getKey("/Font").replaceKey("/F1", font);
      const std::string testo = "BT /F1 18 Tf 72 790 Td (MODELLO DI PROVA) Tj ET\nBT /F1 9 Tf 72 770 Td (Pagina " +
                                std::to_string(p) + ") Tj ET\n";
      QPDFObjectHandle pg = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
      pg.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
      pg.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, 595.28, 841.89)));
      pg.replaceKey("/Resources", risorse);
      pg.replaceKey("/Contents", QPDFObjectHandle::newStream(&q, testo));
      // Created empty because the field loop appends to it later.
      pg.replaceKey("/Annots", QPDFObjectHandle::newArray());
      pagineDoc.addPage(QPDFPageObjectHelper(pg), false);
    }
    // Taken back from the document once all pages are in, in page order: page p is at index p - 1.
    for (QPDFPageObjectHelper& h : pagineDoc.getAllPages()) pagina.push_back(h.getObjectHandle());

    QPDFObjectHandle acro = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
    acro.replaceKey("/Fields", QPDFObjectHandle::newArray());
    // Default text appearance for the fields; the name /Helv is looked up in the /DR resources
    // filled in just below.
    acro.replaceKey("/DA", QPDFObjectHandle::newString("/Helv 0 Tf 0 g"));
    QPDFObjectHandle dr = QPDFObjectHandle::parse("<< /Font << >> >>");
    dr.getKey("/Font").replaceKey("/Helv", font);
    dr.getKey("/Font").replaceKey("/ZaDb", zadb);
    acro.replaceKey("/DR", dr);
    q.getRoot().replaceKey("/AcroForm", acro);

    // Two crossing strokes for the checked state and an empty drawing for the unchecked one,
    // shared by the check boxes.
    const QPDFObjectHandle acceso = q.makeIndirectObject(flussoForma(q, "0 g 1 w 2 2 m 10 10 l S 2 10 m 10 2 l S"));
    const QPDFObjectHandle spento = q.makeIndirectObject(flussoForma(q, ""));
    std::map<std::string, QPDFObjectHandle> nodi;  // the non-terminal fields by qualified name
    std::map<int, int> righe;                      // fields placed so far on each page
    for (const CampoProva& c : campi) {
      // "Quadro.A.1" needs the nodes Quadro and Quadro.A; the last part, "1", is the field itself.
      // A title without dots has no node and goes straight under /Fields.
      const QStringList parti = c.titolo.split(QLatin1Char('.'));
      QPDFObjectHandle genitore;
      QString qualificato;
      for (int i = 0; i + 1 < parti.size(); ++i) {
        qualificato += (i ? QStringLiteral(".") : QString()) + parti[i];
        // Looked up by the full path, so the X in "A.X.1" and the X in "B.X.1" stay separate
        // nodes, while "A.X.2" joins the first.
        auto n = nodi.find(qualificato.toStdString());
        if (n == nodi.end()) {
          QPDFObjectHandle nodo = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
          nodo.replaceKey("/T", QPDFObjectHandle::newUnicodeString(parti[i].toStdString()));
          nodo.replaceKey("/Kids", QPDFObjectHandle::newArray());
          // Still uninitialized on the first part, which makes that node a root of the form.
          if (genitore.isInitialized()) {
            nodo.replaceKey("/Parent", genitore);
            genitore.getKey("/Kids").appendItem(nodo);
          } else {
            acro.getKey("/Fields").appendItem(nodo);
          }
          n = nodi.emplace(qualificato.toStdString(), nodo).first;
        }
        // The handle refers to the shared object, so children appended through it reach the node
        // kept in the map.
        genitore = n->second;
      }
      // A page out of range is moved to the nearest one: 0 goes to page 1, and 9 of 2 pages to
      // page 2. std::clamp needs `pagine` to be at least 1.
      const int p = std::clamp(c.pagina, 1, pagine);
      const int riga = righe[p]++;
      // Forty fields to a column, from the top down. Row 39 is at y = 77; row 40 starts the second
      // column at x = 242, y = 740. Three columns, 120 fields, fit the page's width.
      const double x = 72 + (riga / 40) * 170.0, y = 740 - (riga % 40) * 17.0;
      // One dictionary serves as both the field and its widget, which is why it holds a name and a
      // rectangle together.
      QPDFObjectHandle w = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
      w.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
      w.replaceKey("/Subtype", QPDFObjectHandle::newName("/Widget"));
      w.replaceKey("/T", QPDFObjectHandle::newUnicodeString(parti.last().toStdString()));
      w.replaceKey("/F", QPDFObjectHandle::newInteger(4));
      w.replaceKey("/P", pagina[std::size_t(p - 1)]);
      if (c.spunta) {
        w.replaceKey("/FT", QPDFObjectHandle::newName("/Btn"));
        w.replaceKey("/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(x, y, x + 12, y + 12)));
        // The value and the shown appearance are separate entries; both start at Off so that they
        // agree.
        w.replaceKey("/V", QPDFObjectHandle::newName("/Off"));
        w.replaceKey("/AS", QPDFObjectHandle::newName("/Off"));
        w.replaceKey("/DA", QPDFObjectHandle::newString("/ZaDb 0 Tf 0 g"));
        // The normal appearances, keyed by state name: with `statoAttivo` "Si" the box is on when
        // its state is /Si.
        QPDFObjectHandle n = QPDFObjectHandle::newDictionary();
        // Joined as a QString: gcc 12 at -O3 warns falsely (-Wrestrict) on "/" + std::string.
        n.replaceKey(QString(QLatin1Char('/') + c.statoAttivo).toStdString(), acceso);
        n.replaceKey("/Off", spento);
        QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
        ap.replaceKey("/N", n);
        w.replaceKey("/AP", ap);
      } else {
        w.replaceKey("/FT", QPDFObjectHandle::newName("/Tx"));
        w.replaceKey("/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(x, y, x + 160, y + 14)));
        w.replaceKey("/DA", QPDFObjectHandle::newString("/Helv 9 Tf 0 g"));
        // Zero or less means no limit, so the entry is left out.
        if (c.maxLen > 0) w.replaceKey("/MaxLen", QPDFObjectHandle::newInteger(c.maxLen));
      }
      // The link goes both ways: the parent lists the field among its kids, and the field names
      // its parent, through which its qualified name is found.
      if (genitore.isInitialized()) {
        w.replaceKey("/Parent", genitore);
        genitore.getKey("/Kids").appendItem(w);
      } else {
        acro.getKey("/Fields").appendItem(w);
      }
      // The field tree alone doesn't place anything on a page; the annotation list does.
      pagina[std::size_t(p - 1)].getKey("/Annots").appendItem(w);
    }
    // The writer keeps the name's pointer until it has written: the bytes must outlive it.
    const QByteArray nome = QFile::encodeName(file);
    QPDFWriter scrittore(q, nome.constData());
    scrittore.write();
    return true;
  } catch (const std::exception& e) {
    if (errore) *errore = QString::fromUtf8(e.what());
    return false;
  }
}

bool proteggiConPassword(const QString& origine, const QString& destinazione, const QString& password,
                         QString* errore) {
  try {
    QPDF q;
    // Opened without a password, so an origin that asks for one throws and ends in the false
    // result. qpdf reads the source as it needs it, also during the write, so `destinazione` must
    // be a different file.
    q.processFile(QFile::encodeName(origine).constData());
    const QByteArray nome = QFile::encodeName(destinazione);  // kept by the writer, as above
    QPDFWriter w(q, nome.constData());
    const std::string p = password.toStdString();
    // The same password is set for user and owner, and the permissions are all granted: the copy
    // asks for it on opening but restricts nothing afterwards.
    w.setR6EncryptionParameters(p.c_str(), p.c_str(), true, true, true, true, true, true, qpdf_r3p_full, true);
    w.write();
    return true;
  } catch (const std::exception& e) {
    if (errore) *errore = QString::fromUtf8(e.what());
    return false;
  }
}

}  // namespace testsupport
