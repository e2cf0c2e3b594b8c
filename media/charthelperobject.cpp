#include "media/charthelperobject.h"

ChartHelperObject::ChartHelperObject(QObject *parent)
    : QObject(parent)
{
}

ChartHelperObject::~ChartHelperObject() = default;
