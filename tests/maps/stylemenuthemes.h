#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Render themes with and without a style menu, written by the tests of the style-menu
// settings. The menu: two visible base layers and one invisible; the default value names the
// second visible layer in file order ("walk"); titles in English and German with German as the
// default language ("water" has a German title only); both base layers take the categories of
// the invisible layer through "parent"; overlays with and without "enabled".
namespace stylemenuthemes {

inline QByteArray menuTheme()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\" map-background=\"#f8f8f8\">\n"
        "  <stylemenu id=\"menu\" defaultlang=\"de\" defaultvalue=\"walk\">\n"
        "    <layer id=\"huts\" enabled=\"true\"><name lang=\"en\" value=\"Huts\"/>"
        "<name lang=\"de\" value=\"Huetten\"/><cat id=\"huts\"/></layer>\n"
        "    <layer id=\"peaks\"><name lang=\"en\" value=\"Peaks\"/><name lang=\"de\" value=\"Gipfel\"/>"
        "<cat id=\"peaks\"/></layer>\n"
        "    <layer id=\"water\" enabled=\"true\"><name lang=\"de\" value=\"Wasser\"/><cat id=\"water\"/></layer>\n"
        "    <layer id=\"shared\"><cat id=\"roads\"/></layer>\n"
        "    <layer id=\"bike\" visible=\"true\" parent=\"shared\"><name lang=\"en\" value=\"Cycling\"/>"
        "<name lang=\"de\" value=\"Radfahren\"/><cat id=\"cycleways\"/>"
        "<overlay id=\"huts\"/><overlay id=\"peaks\"/></layer>\n"
        "    <layer id=\"walk\" visible=\"true\" parent=\"shared\"><name lang=\"en\" value=\"Hiking\"/>"
        "<name lang=\"de\" value=\"Wandern\"/><cat id=\"trails\"/>"
        "<overlay id=\"huts\"/><overlay id=\"peaks\"/><overlay id=\"water\"/></layer>\n"
        "  </stylemenu>\n"
        "  <rule e=\"way\" k=\"highway\" v=\"primary\"><line stroke=\"#ff0000\" stroke-width=\"2\"/></rule>\n"
        "</rendertheme>\n");
}

inline QByteArray plainTheme()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<rendertheme xmlns=\"http://mapsforge.org/renderTheme\" version=\"5\" map-background=\"#f8f8f8\">\n"
        "  <rule e=\"way\" k=\"highway\" v=\"primary\"><line stroke=\"#ff0000\" stroke-width=\"2\"/></rule>\n"
        "</rendertheme>\n");
}

/// Writes the theme into folder under name and returns its path; empty when it cannot.
inline QString write(const QString &folder, const QString &name, const QByteArray &xml)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        return QString();
    return path;
}

} // namespace stylemenuthemes
