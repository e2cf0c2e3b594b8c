import QtQuick 2.15
import "globals"

// A round loupe that shows the map under the pointer enlarged twice, centred on the pointer
// (on the middle of the map until the pointer moves over it). It takes no input.
Item {
    id: magnifier
    objectName: "mapMagnifier"

    // What the loupe enlarges, and the point of it under the pointer, in its coordinates.
    property Item sourceItem: null
    property point focusPoint: Qt.point(sourceItem ? sourceItem.width / 2 : 0, sourceItem ? sourceItem.height / 2 : 0)
    property real magnification: 2
    property real diameter: 220

    // The part of the source shown, in the source's coordinates.
    readonly property rect sourceRect: Qt.rect(focusPoint.x - diameter / magnification / 2,
                                               focusPoint.y - diameter / magnification / 2,
                                               diameter / magnification, diameter / magnification)

    x: focusPoint.x - diameter / 2
    y: focusPoint.y - diameter / 2
    width: diameter
    height: diameter

    ShaderEffectSource {
        id: enlarged
        sourceItem: magnifier.visible ? magnifier.sourceItem : null
        sourceRect: magnifier.sourceRect
        textureSize: Qt.size(magnifier.diameter, magnifier.diameter)
        live: true
        hideSource: false
        visible: false
    }

    // The enlarged part, cut to a circle.
    ShaderEffect {
        anchors.fill: parent
        property variant source: enlarged
        fragmentShader: "
            varying highp vec2 qt_TexCoord0;
            uniform sampler2D source;
            uniform lowp float qt_Opacity;
            void main() {
                highp vec2 offset = qt_TexCoord0 - vec2(0.5);
                lowp float inside = 1.0 - smoothstep(0.245, 0.25, dot(offset, offset));
                gl_FragColor = texture2D(source, qt_TexCoord0) * inside * qt_Opacity;
            }"
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: GlobalQmlHandler.secondaryColor
        border.width: 3
    }
}
