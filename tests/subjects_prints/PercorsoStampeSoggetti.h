#pragma once
// The subjects area's prints reached from the main window: the PDF files go to a
// temporary folder of the test's own, and what the program hands to the viewer is
// recorded as a local path.
#include "PercorsoSoggetti.h"

#include <QTemporaryDir>

namespace prova {

class PercorsoStampeSoggetti : public PercorsoSoggetti {
 protected:
  void SetUp() override {
    PercorsoSoggetti::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(temp.isValid());
    shared::TempPath = temp.path();
  }
  QTemporaryDir temp;
  ApertureRegistrate registro{true};
  QStringList& aperti = registro.aperti;
};

}  // namespace prova
