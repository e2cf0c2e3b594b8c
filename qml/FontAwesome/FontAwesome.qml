pragma Singleton
import QtQuick 2.15
import vordanthis.ui 1.0

// The icon font and its glyph table: an icon is a Text with font.family FontAwesome.fontFamily
// and text FontAwesome.symbols.fa_plus (or any other glyph of the table).
QtObject {
    readonly property FontLoader loader: FontLoader {
        source: "fontawesome-webfont.ttf"
    }
    readonly property string fontFamily: loader.name
    readonly property FontAwesomeSymbols symbols: FontAwesomeSymbols {}
}
