import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtPositioning 5.15
import vordanthis.ui 1.0

// A coordinate input in the reference system of the setting coordinateProjection: latitude
// and longitude in decimal degrees, or, while that system is projected, x and y in its unit.
// The field always holds WGS 84; a finished edit of two valid numbers that convert to a valid
// position sets the field's coordinate (the altitude is kept), anything else leaves it as it is.
ColumnLayout {
    id: editor

    property QtObject field

    readonly property QtObject projection: UnitHandler.coordinateProjection
    readonly property bool projected: projection !== null
                                      && projection.coordinateType === CoordinateProjection.CT_Cartesian
    // Counts changes of the setting, so that the texts follow a change between two projected
    // systems too; counted once the event loop runs again, when the projection has taken the
    // new system whatever the order of the setting's connections.
    property int projectionRevision: 0

    Connections {
        target: GlobalSettings
        function onCoordinateProjectionChanged() { Qt.callLater(editor.countProjectionChange) }
    }

    function countProjectionChange() {
        projectionRevision += 1
    }

    // The two texts of the field's coordinate in the system in force.
    function shownTexts() {
        var revision = editor.projectionRevision
        if (!field || !field.coordinate.isValid)
            return ["", ""]
        if (!editor.projected)
            return [field.coordinate.latitude.toFixed(6), field.coordinate.longitude.toFixed(6)]
        var point = projection.convertFromWGS84(field.coordinate)
        if (!isFinite(point.x) || !isFinite(point.y))
            return ["", ""]
        return [point.x.toFixed(3), point.y.toFixed(3)]
    }

    readonly property var texts: shownTexts()

    function commit() {
        const first = Number.fromLocaleString(Qt.locale("C"), firstInput.text)
        const second = Number.fromLocaleString(Qt.locale("C"), secondInput.text)
        if (isNaN(first) || isNaN(second))
            return
        if (!editor.projected) {
            field.set_coordinate(QtPositioning.coordinate(first, second, field.coordinate.altitude))
            return
        }
        const position = projection.convertToWGS84(first, second)
        if (!position.isValid)
            return
        field.set_coordinate(QtPositioning.coordinate(position.latitude, position.longitude,
                                                      field.coordinate.altitude))
    }

    FieldLabel { field: editor.field; Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        TextField {
            id: firstInput
            objectName: editor.projected ? "xInput" : "latitudeInput"
            Layout.fillWidth: true
            text: editor.texts[0]
            enabled: field.enabled
            readOnly: field.readonly
            selectByMouse: true
            validator: editor.projected ? projectedValidator : latitudeValidator
            onEditingFinished: editor.commit()
        }
        TextField {
            id: secondInput
            objectName: editor.projected ? "yInput" : "longitudeInput"
            Layout.fillWidth: true
            text: editor.texts[1]
            enabled: field.enabled
            readOnly: field.readonly
            selectByMouse: true
            validator: editor.projected ? projectedValidator : longitudeValidator
            onEditingFinished: editor.commit()
        }
        Label {
            objectName: "projectionUnit"
            visible: editor.projected
            text: editor.projected ? editor.projection.unitString : ""
        }
    }

    DoubleValidator {
        id: latitudeValidator
        bottom: -90; top: 90; locale: "C"; notation: DoubleValidator.StandardNotation
    }
    DoubleValidator {
        id: longitudeValidator
        bottom: -180; top: 180; locale: "C"; notation: DoubleValidator.StandardNotation
    }
    DoubleValidator {
        id: projectedValidator
        locale: "C"; notation: DoubleValidator.StandardNotation
    }
}
