// The element tree on a model row whose container is gone, on both engines.
#include "ProvaDesigner.h"

#include "printing/designer/AlberoElementi.h"

using namespace printing;

namespace {

const QString M = prova::ArchivioDesigner::M;

class DialoghiDesigner : public prova::ArchivioDesigner {};

// An element whose container is gone, as only an archive edited by hand holds it,
// stays reachable in the tree, at the top.
TEST_P(DialoghiDesigner, AlberoTieneLElementoSenzaContenitore) {
  const qint64 orfana = etichetta(M, 800, QStringLiteral("Orfana"), {{QStringLiteral("PADRE"), 9999}});
  TreeInspectorForm f(QStringLiteral("C:\\ARCHIVIO\\") + M, false);
  ASSERT_TRUE(f.indice(orfana).isValid());
  EXPECT_FALSE(f.indice(orfana).parent().isValid());
  EXPECT_EQ(f.indice(etichettaInterna).parent(), f.indice(pannello));
}

QUORLEN_SU_OGNI_MOTORE(DialoghiDesigner);

}  // namespace
