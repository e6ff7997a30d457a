#include "practices/ServiziPratiche.h"

namespace practices {

void registraServizi() {}

}  // namespace practices
