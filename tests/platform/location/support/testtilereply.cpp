#include "testtilereply.h"

int TestTileReply::s_alive = 0;
