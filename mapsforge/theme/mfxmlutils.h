#pragma once

#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringView>
#include <QtGlobal>

class MFBitmap;
class MFDisplayModel;
class MFGraphicFactory;
class MFThemeCallback;
class QFile;
class QIODevice;
class QXmlStreamAttributes;

/// The readers shared by everything that reads render-theme attributes (the theme and rule
/// builders and the render instructions, whose numbers go through the table of accepted ranges
/// of MFThemeNumbers), the log that keeps theme warnings to one per cause, and the loading of
/// the images that instructions name in "src".
///
/// None of them stops a parse: a bad value is logged as a warning of lcMapsforge and a value
/// is answered anyway. They keep no state and may run on several threads at once; devices and
/// bitmaps they return belong to the caller's thread.
///
/// Image sources come from theme files that may have been downloaded: every file they name is
/// read only when it lies inside the theme's folder (or the resource root of the graphic
/// factory, the folder of the archive that held the theme), or is a ":/" resource.
namespace MFXmlUtils {

/// False, with "missing attribute '<attribute>' for element: <element>" (once per theme,
/// firstWarning), when value is null (the attribute is absent); else true.
bool checkMandatoryAttribute(const QString &elementName, const QString &attributeName, const QString *value);
/// True exactly for "true" and "1" (case-sensitive).
bool parseBoolean(QStringView value);
/// False, with "Attribute '<name>' must not be negative: <value>", below 0; else true
/// (not-a-number passes).
bool checkForNegativeValue(const QString &attributeName, float value);
/// The low 8 bits of the text read as an unsigned decimal number; 0 without a message for
/// anything else (a negative number included).
quint8 parseNonNegativeByte(const QString &attributeName, const QString &value);
/// The number (0 for unreadable text). A number that is not finite ("nan", "inf", or beyond
/// the range of float) is refused: "Attribute '<name>' must be a finite number: <text>", and
/// the value for refused numbers (the attribute's default) is answered.
float parseFiniteFloat(const QString &attributeName, const QString &value, float refused = 0);
/// parseFiniteFloat; a negative number is reported and returned unchanged.
float parseNonNegativeFloat(const QString &attributeName, const QString &value, float refused = 0);
/// The decimal integer (0 for unreadable text); a negative one is reported and returned
/// unchanged.
int parseNonNegativeInteger(const QString &attributeName, const QString &value);
/// The ARGB of a colour text as Qt's named-colour parsing reads it ("#RRGGBB", "#AARRGGBB",
/// "#RGB", SVG colour names, "transparent"), made by the factory and passed through the theme
/// callback when there is one. A text that is no colour gives opaque black.
int getColor(MFGraphicFactory &graphicFactory, const QString &colorString, MFThemeCallback *themeCallback);
/// "unknown attribute (<index>) in element '<element>': <name>=<value>" as one text; while a
/// WarningLog lives on the calling thread, only for the first unknown attribute of each element
/// name.
void logUnknownAttribute(const QString &elementName, const QString &attributeName, const QString &attributeValue,
                         int attributeIndex);
/// True when a warning of the cause the key names is to be logged: always without a WarningLog
/// on the calling thread, else only the first time the log meets the key.
bool firstWarning(const QString &key);

/// While one lives, the warnings of theme attributes on its thread are logged once per cause
/// (firstWarning): the theme parser holds one for each document, so that a theme of thousands
/// of unknown attributes or numbers out of range logs a line per cause, not per element. Logs
/// nest; the one made last counts until it ends. A quiet log, and every log made while one
/// lives, logs nothing: a reading that only looks at a theme (its style menu) leaves the
/// warnings to the reading that draws with it.
class WarningLog
{
public:
    enum Mode {
        OncePerCause,
        Quiet
    };
    explicit WarningLog(Mode mode = OncePerCause);
    ~WarningLog();
    WarningLog(const WarningLog &) = delete;
    WarningLog &operator=(const WarningLog &) = delete;

    /// False when the key was met already; else remembers it.
    bool firstFor(const QString &key);

private:
    QSet<QString> m_keys;
    WarningLog *m_outer;
    bool m_quiet;
};
/// The value of the first attribute whose local name is name; a null string when there is
/// none, an empty one for an attribute written empty.
QString getStringAttribute(const QXmlStreamAttributes &attributes, QStringView name);

/// The name itself when it begins with "/", else prefix and name joined without anything
/// between them.
QString getAbsoluteName(const QString &relativePathPrefix, const QString &name);
/// The name itself when it begins with the directory separator, else prefix, separator, name.
QString resolveFileName(const QString &relativePathPrefix, const QString &name);

/// The file of the path opened read-only, owned by the caller, when it is a regular file (or
/// a ":" resource); null, without a message, for anything else: a FIFO, a device or a folder is
/// never opened for reading, so that a theme's folder cannot make its reader wait for ever.
QFile *openRegularFile(const QString &path);

/// An open read-only file for an image source, owned by the caller, or null with a warning.
/// "jar:" (with or without the long prefix "jar:/org/mapsforge/android/maps/rendertheme")
/// names a file by resolveFileName; "file:" by resolveFileName too, found relative to the theme
/// folder when an absolute name does not exist; ":" is a resource path; anything else lies
/// below the prefix. The file is then read only when it lies inside resourceRoot, or inside
/// the prefix when resourceRoot is empty, or is a ":/" resource; anything else is refused
/// with the warning of a missing file of its kind, and so is a file that is not a regular file.
QIODevice *createInputStream(const QString &relativePathPrefix, const QString &src,
                             const QString &resourceRoot = QString());
/// The bitmap of an image source, or null: null for a null source without a message;
/// "Error reading: <prefix>, <src>" when no file is found. The file is asked of the factory
/// first (findResourceFile), then of createInputStream with the factory's resource root.
/// A source ending in ".svg" (any case) is rendered by renderSvg with a hash of its absolute
/// name and its size, so each size is a picture of its own; anything else is read by
/// createResourceBitmap with a hash of its absolute name alone.
QSharedPointer<MFBitmap> createBitmap(MFGraphicFactory &graphicFactory, const MFDisplayModel &displayModel,
                                      const QString &relativePathPrefix, const QString &src, int width, int height,
                                      int percent);

} // namespace MFXmlUtils
