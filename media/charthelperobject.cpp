#include "media/charthelperobject.h"

ChartHelperObject::ChartHelperObject(QObject *parent)
    : QObject(parent)
{
}

ChartHelperObject::~ChartHelperObject() = default;

#include "moc_charthelperobject.cpp"
