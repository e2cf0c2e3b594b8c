#pragma once

#include <QObject>

/// Enumerations shared by the QML user interface and the settings object.
/// Never instantiated: QML reads the values through the uncreatable type "AppConstants".
class AppConstants : public QObject
{
    Q_OBJECT
public:
    enum CoordinateMode : int {
        CM_Decimal = 0,
        CM_DecimalWithDirection = 1,
        CM_Degrees = 2,
        CM_DegreesWithDirection = 3
    };
    Q_ENUM(CoordinateMode)

    enum CoordinateType {
        CT_Latitude = 0,
        CT_Longitude = 1,
        CT_Heading = 2,
        CT_Generic = 3
    };
    Q_ENUM(CoordinateType)

    enum WindowMode {
        WM_Center = 0,
        WM_Left = 1,
        WM_Right = 2,
        WM_Top = 3,
        WM_Bottom = 4,
        WM_Viewer = 5,
        WM_ModalCenter = 6
    };
    Q_ENUM(WindowMode)

    enum GlobalStyle : int {
        ST_Dark = 0,
        ST_Light = 1
    };
    Q_ENUM(GlobalStyle)

    explicit AppConstants(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};
