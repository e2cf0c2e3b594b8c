#include "mapsforge/theme/mfexternalrendertheme.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "mapsforge/core/mapsforgelogging.h"

MFExternalRenderTheme::MFExternalRenderTheme(QFile *renderThemeFile, MFXmlRenderThemeMenuCallback *menuCallback)
    : m_lastModifiedTime(0)
    , m_menuCallback(menuCallback)
    , m_renderThemeFile(renderThemeFile)
{
    if (!m_renderThemeFile)
        return;
    const QFileInfo info(m_renderThemeFile->fileName());
    const QDateTime lastModified = info.lastModified();
    if (lastModified.isValid())
        m_lastModifiedTime = lastModified.toMSecsSinceEpoch();
    m_relativePathPrefix = info.absolutePath();
}

MFExternalRenderTheme::~MFExternalRenderTheme()
{
    delete m_renderThemeFile;
}

QIODevice *MFExternalRenderTheme::getRenderThemeAsStream()
{
    if (!m_renderThemeFile || m_renderThemeFile->isOpen())
        return m_renderThemeFile;
    const qint64 size = QFileInfo(m_renderThemeFile->fileName()).size();
    if (size > MAX_THEME_BYTES) {
        qCWarning(lcMapsforge).nospace().noquote()
            << "render theme " << m_renderThemeFile->fileName() << " is too large: " << size << " bytes, at most "
            << MAX_THEME_BYTES << " are read";
    } else if (m_renderThemeFile->open(QIODevice::ReadOnly)) {
        return m_renderThemeFile;
    }
    qCWarning(lcMapsforge) << "Error opening MFExternalRenderTheme::getRenderThemeAsStream";
    return m_renderThemeFile;
}

uint MFExternalRenderTheme::hashCode() const
{
    const quint64 time = quint64(m_lastModifiedTime);
    quint32 result = 31u * (31u + quint32((time >> 32) ^ (time & 0xFFFFFFFFu)));
    if (m_renderThemeFile)
        result += quint32(qHash(m_renderThemeFile->fileName(), 0));
    return result;
}
