#pragma once

#include "mapsforge/theme/mfxmlrendertheme.h"

class QFile;

/// A render theme read from a file on disk or from a resource (the built-in theme
/// ":/osmarender/osmarender.xml"). Its images are looked up in the file's folder.
///
/// Owns the file, which it opens only when the XML is asked for and which it refuses to open
/// when it is larger than MAX_THEME_BYTES.
class MFExternalRenderTheme : public MFXmlRenderTheme
{
public:
    static constexpr qint64 MAX_THEME_BYTES = 16 * 1024 * 1024;

    /// Takes ownership of the file without opening it. The callback is not owned. A null file
    /// gives a source without folder and without stream.
    MFExternalRenderTheme(QFile *renderThemeFile, MFXmlRenderThemeMenuCallback *menuCallback);
    ~MFExternalRenderTheme() override;

    MFExternalRenderTheme(const MFExternalRenderTheme &) = delete;
    MFExternalRenderTheme &operator=(const MFExternalRenderTheme &) = delete;

    MFXmlRenderThemeMenuCallback *getMenuCallback() const override { return m_menuCallback; }
    /// QFileInfo's absolute path of the file's folder (":/osmarender" for the built-in theme).
    QString getRelativePathPrefix() const override { return m_relativePathPrefix; }
    /// The file, opened read-only when it is not open yet. A file that cannot be opened, or
    /// is too large, is logged and returned unopened, so the parse reads nothing.
    QIODevice *getRenderThemeAsStream() override;
    void setMenuCallback(MFXmlRenderThemeMenuCallback *menuCallback) override { m_menuCallback = menuCallback; }

    /// Milliseconds since the epoch when the file was last changed, as seen at construction.
    qint64 getLastModifiedTime() const { return m_lastModifiedTime; }
    /// Equal for two sources of one file with one modification time.
    uint hashCode() const;

private:
    qint64 m_lastModifiedTime;
    MFXmlRenderThemeMenuCallback *m_menuCallback;
    QFile *m_renderThemeFile;
    QString m_relativePathPrefix;
};
