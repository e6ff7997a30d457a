#pragma once
// Moved to support/SistemaProva.h (namespace testsupport); kept while tests move over.
#include "support/SistemaProva.h"
namespace provaarchivio = testsupport;
