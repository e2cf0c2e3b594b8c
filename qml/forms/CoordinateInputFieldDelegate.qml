import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtPositioning 5.15

// A latitude and a longitude input in decimal degrees; a finished edit of a valid number sets
// the field's coordinate (the altitude is kept).
ColumnLayout {
    id: editor

    property QtObject field

    function commit() {
        const latitude = Number.fromLocaleString(Qt.locale("C"), latitudeInput.text)
        const longitude = Number.fromLocaleString(Qt.locale("C"), longitudeInput.text)
        if (isNaN(latitude) || isNaN(longitude))
            return
        field.set_coordinate(QtPositioning.coordinate(latitude, longitude, field.coordinate.altitude))
    }

    FieldLabel { field: editor.field; Layout.fillWidth: true }
    RowLayout {
        Layout.fillWidth: true
        TextField {
            id: latitudeInput
            objectName: "latitudeInput"
            Layout.fillWidth: true
            text: field.coordinate.isValid ? field.coordinate.latitude.toFixed(6) : ""
            enabled: field.enabled
            readOnly: field.readonly
            selectByMouse: true
            validator: DoubleValidator { bottom: -90; top: 90; locale: "C"; notation: DoubleValidator.StandardNotation }
            onEditingFinished: editor.commit()
        }
        TextField {
            id: longitudeInput
            objectName: "longitudeInput"
            Layout.fillWidth: true
            text: field.coordinate.isValid ? field.coordinate.longitude.toFixed(6) : ""
            enabled: field.enabled
            readOnly: field.readonly
            selectByMouse: true
            validator: DoubleValidator { bottom: -180; top: 180; locale: "C"; notation: DoubleValidator.StandardNotation }
            onEditingFinished: editor.commit()
        }
    }
}
