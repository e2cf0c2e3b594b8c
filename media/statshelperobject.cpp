#include "media/statshelperobject.h"

StatsHelperObject::StatsHelperObject(QObject *parent)
    : QObject(parent)
{
}

StatsHelperObject::~StatsHelperObject() = default;

#include "moc_statshelperobject.cpp"
