#include "search/reversegeocoderesult.h"

ReverseGeoCodeResult::ReverseGeoCodeResult(QObject *parent)
    : QObject(parent)
{
}

ReverseGeoCodeResult::~ReverseGeoCodeResult() = default;

#include "moc_reversegeocoderesult.cpp"
