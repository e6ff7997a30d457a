#include "shared/Date.h"
