import QtQuick 2.15
import vordanthis.ui 1.0

// Loads the editor of one field by its kind (GenericField.fieldType) and loads it again when
// the kind changes. An invisible field takes no space.
Loader {
    id: loader

    property QtObject field: null

    // The editor file of each registered field kind; other kinds get the generic editor.
    function editorFile(fieldType) {
        switch (fieldType) {
        case GenericField.FT_InfoText: return "InfoTextFieldDelegate.qml"
        case GenericField.FT_Checkbox: return "CheckboxFieldDelegate.qml"
        case GenericField.FT_TextInput: return "TextInputFieldDelegate.qml"
        case GenericField.FT_TextArea: return "TextAreaFieldDelegate.qml"
        case GenericField.FT_GeoCoordinate: return "CoordinateInputFieldDelegate.qml"
        case GenericField.FT_IntInput: return "IntInputFieldDelegate.qml"
        case GenericField.FT_DoubleInput: return "DoubleInputFieldDelegate.qml"
        case GenericField.FT_ComboBox: return "ComboBoxFieldDelegate.qml"
        case GenericField.FT_ComboBoxButton: return "ComboboxButtonFieldDelegate.qml"
        case GenericField.FT_Button: return "ButtonFieldDelegate.qml"
        case GenericField.FT_Icon: return "IconFieldDelegate.qml"
        case GenericField.FT_ColorSelection: return "ColorFieldDelegate.qml"
        case GenericField.FT_DateTime: return "DateTimeFieldDelegate.qml"
        case GenericField.FT_HeaderFooterText: return "HeaderFooterTextFieldDelegate.qml"
        case GenericField.FT_Relief: return "ReliefFieldDelegate.qml"
        case GenericField.FT_Transparency: return "TransparencyFieldDelegate.qml"
        case GenericField.FT_LineWidth: return "LineWidthFieldDelegate.qml"
        case GenericField.FT_Slider: return "SliderFieldDelegate.qml"
        default: return "GenericFieldDelegate.qml"
        }
    }

    function loadEditor() {
        if (!field) {
            source = ""
            return
        }
        setSource(Qt.resolvedUrl(editorFile(field.fieldType)), { "field": field })
    }

    visible: field !== null && field.visible
    height: visible && item ? item.implicitHeight : 0
    onFieldChanged: loadEditor()

    Connections {
        target: loader.field
        function onFieldTypeChanged() { loader.loadEditor() }
    }
}
