import QtQuick 2.15

// Loads the editor of one field by its kind (GenericField.fieldType) and loads it again when
// the kind changes. An invisible field takes no space.
Loader {
    id: loader

    property QtObject field: null

    readonly property var editorFiles: ({
        1: "InfoTextFieldDelegate.qml",
        2: "CheckboxFieldDelegate.qml",
        3: "TextInputFieldDelegate.qml",
        4: "TextAreaFieldDelegate.qml",
        5: "CoordinateInputFieldDelegate.qml",
        6: "IntInputFieldDelegate.qml",
        7: "DoubleInputFieldDelegate.qml",
        8: "ComboBoxFieldDelegate.qml",
        9: "ComboboxButtonFieldDelegate.qml",
        10: "ButtonFieldDelegate.qml",
        11: "IconFieldDelegate.qml",
        12: "ColorFieldDelegate.qml",
        13: "DateTimeFieldDelegate.qml",
        14: "HeaderFooterTextFieldDelegate.qml",
        15: "ReliefFieldDelegate.qml",
        16: "TransparencyFieldDelegate.qml",
        17: "LineWidthFieldDelegate.qml",
        18: "SliderFieldDelegate.qml"
    })

    function loadEditor() {
        if (!field) {
            source = ""
            return
        }
        const file = editorFiles[field.fieldType] || "GenericFieldDelegate.qml"
        setSource(Qt.resolvedUrl(file), { "field": field })
    }

    visible: field !== null && field.visible
    height: visible && item ? item.implicitHeight : 0
    onFieldChanged: loadEditor()

    Connections {
        target: loader.field
        function onFieldTypeChanged() { loader.loadEditor() }
    }
}
