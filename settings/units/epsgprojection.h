#pragma once

#include <QString>

/// One entry of the EPSG list: its key ("EPSG:" and the code), name and PROJ definition.
struct EpsgProjection {
    QString epsgCode;
    QString name;
    QString definition;
};
