#include "testtilereply.h"

int TestTileReply::s_alive = 0;

#include "moc_testtilereply.cpp"
