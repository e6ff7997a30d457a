#pragma once
// Moved to support/Ambiente.h (namespace testsupport); kept while tests move over.
#include "support/Ambiente.h"
namespace prova = testsupport;
