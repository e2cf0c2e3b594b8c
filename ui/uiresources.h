#pragma once

/// Makes the resources of this library available: the built-in icon images (":/images/",
/// ":/data/garmin", ":/data/garmin_plain") and the icon font
/// (":/qml/FontAwesome/fontawesome-webfont.ttf"). They are registered when a program that uses
/// the icon library or the glyph table starts; calling this again does nothing.
void initUiResources();
