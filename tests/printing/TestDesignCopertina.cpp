// The letterhead logo an image element of a designer takes on opening when AUTOLOGO
// is set, on both engines. The cover designer worked from the main window's menu
// (parties table, toolbox, pages, caption editor, tree, nodes, drawings, preview and
// save): TestPercorsoDesignCopertina.
#include "ProvaStampa.h"

#include "printing/designer/DesignParcella.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>

using namespace printing;

namespace {

class DesignCopertina : public prova::DialogoStampa {
 protected:
  QVariant campo(const QString& tabella, qint64 id, const char* nome) {
    return valore(QStringLiteral("SELECT %1 FROM %2 WHERE IDUNICO = ?").arg(db::nomeSql(QString::fromLatin1(nome)), tabella), {id});
  }
};

TEST_P(DesignCopertina, ImmagineConIlLogoDellIntestazione) {
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  QByteArray bmp;
  QBuffer b(&bmp);
  b.open(QIODevice::WriteOnly);
  ASSERT_TRUE(logo.save(&b, "BMP"));
  if (valore(QStringLiteral("SELECT COUNT(*) FROM INTESTAZIONE")).toInt() == 0) sql(QStringLiteral("INSERT INTO INTESTAZIONE (IBAN) VALUES (NULL)"));
  sql(QStringLiteral("UPDATE INTESTAZIONE SET FIGURA = ?"), {bmp});
  const QString M = QStringLiteral("_LOGO");
  const qint64 conLogo = elemento(M, {{QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), Immagine}, {QStringLiteral("LEFT"), 10},
                                      {QStringLiteral("TOP"), 10}, {QStringLiteral("WIDTH"), 140}, {QStringLiteral("HEIGHT"), 100},
                                      {QStringLiteral("AUTOLOGO"), true}});
  const qint64 senza = elemento(M, {{QStringLiteral("PADRE"), -1}, {QStringLiteral("TIPO"), Immagine}, {QStringLiteral("LEFT"), 10},
                                    {QStringLiteral("TOP"), 200}, {QStringLiteral("WIDTH"), 140}, {QStringLiteral("HEIGHT"), 100},
                                    {QStringLiteral("AUTOLOGO"), false}});
  DesignParcellaForm f(0, M);
  ASSERT_TRUE(f.Apri());
  // The logo goes into the working copy's row and shows; the row without the flag stays empty.
  EXPECT_EQ(campo(f.tabellaLavoro(), conLogo, "IMAGE").toByteArray(), bmp);
  EXPECT_TRUE(campo(f.tabellaLavoro(), senza, "IMAGE").isNull() || campo(f.tabellaLavoro(), senza, "IMAGE").toByteArray().isEmpty());
  auto* v = qobject_cast<QLabel*>(f.vista(conLogo));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->pixmap().size(), QSize(40, 20));
  EXPECT_FALSE(f.lModificato);  // taking the logo on opening is no edit of the user's
  f.reject();
}

QUORLEN_SU_OGNI_MOTORE(DesignCopertina);

}  // namespace
