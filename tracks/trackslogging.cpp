#include "tracks/trackslogging.h"

Q_LOGGING_CATEGORY(lcTracks, "vordanthis.tracks", QtInfoMsg)
