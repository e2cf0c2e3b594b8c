#pragma once

#include "elevation/custommappolyline.h"

/// The track line under the name QML also knows it by; it draws exactly as CustomMapPolyline.
class ExtendedMapPolyline : public CustomMapPolyline
{
    Q_OBJECT
public:
    explicit ExtendedMapPolyline(QQuickItem *parent = nullptr)
        : CustomMapPolyline(parent)
    {
    }
};
