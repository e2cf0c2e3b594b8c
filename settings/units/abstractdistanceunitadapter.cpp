#include "settings/units/abstractdistanceunitadapter.h"

#include "ui/translator.h"

AbstractDistanceUnitAdapter::AbstractDistanceUnitAdapter()
    : m_translator(Translator::instance())
{
}

AbstractDistanceUnitAdapter::~AbstractDistanceUnitAdapter() = default;

const QVector<int> &AbstractDistanceUnitAdapter::getScaleSteps() const
{
    return m_scaleSteps;
}

#include "moc_abstractdistanceunitadapter.cpp"
