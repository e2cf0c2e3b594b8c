#include "mapsforge/theme/mfxmlutils.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamAttributes>

#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "genericonlinemap/utils.h"
#include "mapsforge/core/mapsforgelogging.h"
#include "mapsforge/graphics/mfbitmap.h"
#include "mapsforge/graphics/mfdisplaymodel.h"
#include "mapsforge/graphics/mfgraphicfactory.h"
#include "mapsforge/graphics/mfthemecallback.h"
#include "mapsforge/theme/mfthemenumbers.h"

namespace {

const QLatin1String PREFIX_JAR("jar:");
const QLatin1String PREFIX_JAR_V1("jar:/org/mapsforge/android/maps/rendertheme");
const QLatin1String PREFIX_FILE("file:");
const QLatin1String PREFIX_RESOURCE(":");

QString separator()
{
    return QString(QDir::separator());
}

// Whether a theme may read the file: a resource compiled into the program, or a path whose
// canonical form lies inside the folder the theme was imported into.
bool isReadableForTheme(const QString &path, const QString &folder)
{
    if (path.startsWith(QLatin1String(":/")) && QDir::cleanPath(path).startsWith(QLatin1String(":/")))
        return true;
    return isPathInsideFolder(path, folder);
}

// The warning log of each thread.
thread_local MFXmlUtils::WarningLog *currentWarningLog = nullptr;

// The file opened read-only, or null with "cannot open file: <path>".
QIODevice *openReadOnly(const QString &path)
{
    QFile *file = MFXmlUtils::openRegularFile(path);
    if (!file)
        qCWarning(lcMapsforge).nospace().noquote() << "cannot open file: " << path;
    return file;
}

// A file opened from a descriptor, which answers the name it was opened by as a file opened by
// name does.
class DescriptorFile : public QFile
{
public:
    explicit DescriptorFile(const QString &name)
        : QFile(name)
        , m_name(name)
    {
    }
    QString fileName() const override { return m_name; }

private:
    const QString m_name;
};

} // namespace

namespace MFXmlUtils {

QFile *openRegularFile(const QString &path)
{
    if (path.startsWith(QLatin1Char(':'))) {
        auto resource = std::make_unique<QFile>(path);
        return resource->open(QIODevice::ReadOnly) ? resource.release() : nullptr;
    }
#ifdef Q_OS_UNIX
    // Opened without waiting: a FIFO would block until a writer came, for ever. The file then
    // checked is the one opened, whatever the name points to by now.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status = {};
    const int flags = ::fcntl(descriptor, F_GETFL);
    auto file = std::make_unique<DescriptorFile>(path);
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0
        || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return nullptr;
    }
    return file.release();
#else
    auto file = std::make_unique<QFile>(path);
    return QFileInfo(path).isFile() && file->open(QIODevice::ReadOnly) ? file.release() : nullptr;
#endif
}

bool checkMandatoryAttribute(const QString &elementName, const QString &attributeName, const QString *value)
{
    if (value)
        return true;
    if (firstWarning(QStringLiteral("missing attribute %1 %2").arg(attributeName, elementName)))
        qCWarning(lcMapsforge).nospace().noquote()
            << "missing attribute '" << attributeName << "' for element: " << elementName;
    return false;
}

bool parseBoolean(QStringView value)
{
    return value == QLatin1String("true") || value == QLatin1String("1");
}

bool checkForNegativeValue(const QString &attributeName, float value)
{
    if (value < 0) {
        qCWarning(lcMapsforge).nospace().noquote()
            << "Attribute '" << attributeName << "' must not be negative: " << value;
        return false;
    }
    return true;
}

quint8 parseNonNegativeByte(const QString &attributeName, const QString &value)
{
    const quint8 byte = quint8(value.toUInt(nullptr, 10) & 0xFF);
    checkForNegativeValue(attributeName, byte);
    return byte;
}

float parseFiniteFloat(const QString &attributeName, const QString &value, float refused)
{
    // A number of no element: the table of theme numbers reads it as any finite float.
    return float(MFThemeNumbers::read(QStringView(), attributeName, value, double(refused)));
}

float parseNonNegativeFloat(const QString &attributeName, const QString &value, float refused)
{
    const float number = parseFiniteFloat(attributeName, value, refused);
    checkForNegativeValue(attributeName, number);
    return number;
}

int parseNonNegativeInteger(const QString &attributeName, const QString &value)
{
    const int number = value.toInt(nullptr, 10);
    checkForNegativeValue(attributeName, float(number));
    return number;
}

int getColor(MFGraphicFactory &graphicFactory, const QString &colorString, MFThemeCallback *themeCallback)
{
    QColor color;
    color.setNamedColor(colorString);
    if (!color.isValid())
        color = QColor(Qt::black);
    const int argb = graphicFactory.createColor(color.alpha(), color.red(), color.green(), color.blue());
    return themeCallback ? themeCallback->getColor(argb) : argb;
}

void logUnknownAttribute(const QString &elementName, const QString &attributeName, const QString &attributeValue,
                         int attributeIndex)
{
    if (!firstWarning(QStringLiteral("unknown attribute ") + elementName))
        return;
    const QString message = QStringLiteral("unknown attribute (%1) in element '%2': %3=%4")
                                .arg(QString::number(attributeIndex), elementName, attributeName, attributeValue);
    qCWarning(lcMapsforge).noquote() << message;
}

bool firstWarning(const QString &key)
{
    return !currentWarningLog || currentWarningLog->firstFor(key);
}

WarningLog::WarningLog(Mode mode)
    : m_outer(currentWarningLog)
    , m_quiet(mode == Quiet || (m_outer && m_outer->m_quiet))
{
    currentWarningLog = this;
}

WarningLog::~WarningLog()
{
    currentWarningLog = m_outer;
}

bool WarningLog::firstFor(const QString &key)
{
    if (m_quiet || m_keys.contains(key))
        return false;
    m_keys.insert(key);
    return true;
}

QString getStringAttribute(const QXmlStreamAttributes &attributes, QStringView name)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() == name)
            return attribute.value().toString();
    }
    return QString();
}

QString getAbsoluteName(const QString &relativePathPrefix, const QString &name)
{
    if (name.startsWith(QLatin1Char('/')))
        return name;
    return relativePathPrefix + name;
}

QString resolveFileName(const QString &relativePathPrefix, const QString &name)
{
    if (name.startsWith(QDir::separator()))
        return name;
    return relativePathPrefix + separator() + name;
}

QIODevice *createInputStream(const QString &relativePathPrefix, const QString &src, const QString &resourceRoot)
{
    const QString folder = resourceRoot.isEmpty() ? relativePathPrefix : resourceRoot;

    if (src.startsWith(PREFIX_JAR)) {
        const QString rest = src.mid(src.startsWith(PREFIX_JAR_V1) ? PREFIX_JAR_V1.size() : PREFIX_JAR.size());
        const QString path = resolveFileName(relativePathPrefix, rest);
        QFile *file = isReadableForTheme(path, folder) ? openRegularFile(path) : nullptr;
        if (!file)
            qCWarning(lcMapsforge).nospace().noquote() << "resource not found or opening error: " << path;
        return file;
    }

    QString path;
    if (src.startsWith(PREFIX_FILE)) {
        const QString rest = src.mid(PREFIX_FILE.size());
        path = resolveFileName(relativePathPrefix, rest);
        if (!QFile::exists(path) && rest.startsWith(QDir::separator()))
            path = resolveFileName(relativePathPrefix, rest.mid(1));
        if (!isReadableForTheme(path, folder) || !QFile::exists(path)) {
            qCWarning(lcMapsforge).nospace().noquote() << "file does not exist: " << path;
            return nullptr;
        }
    } else if (src.startsWith(PREFIX_RESOURCE)) {
        path = src;
        if (!isReadableForTheme(path, folder) || !QFile::exists(path)) {
            qCWarning(lcMapsforge).nospace().noquote() << "file does not exist: " << path;
            return nullptr;
        }
    } else {
        path = relativePathPrefix + separator() + src;
        if (!isReadableForTheme(path, folder)) {
            qCWarning(lcMapsforge).nospace().noquote() << "cannot open file: " << path;
            return nullptr;
        }
    }
    return openReadOnly(path);
}

QSharedPointer<MFBitmap> createBitmap(MFGraphicFactory &graphicFactory, const MFDisplayModel &displayModel,
                                      const QString &relativePathPrefix, const QString &src, int width, int height,
                                      int percent)
{
    if (src.isNull())
        return QSharedPointer<MFBitmap>();

    // The factory answers with an unopened file; one it cannot open counts as not found.
    std::unique_ptr<QIODevice> device;
    if (const std::unique_ptr<QFile> found{graphicFactory.findResourceFile(relativePathPrefix, src)})
        device.reset(openRegularFile(found->fileName()));
    if (!device)
        device.reset(createInputStream(relativePathPrefix, src, graphicFactory.resourceRoot()));
    if (!device) {
        qCWarning(lcMapsforge).nospace().noquote() << "Error reading: " << relativePathPrefix << ", " << src;
        return QSharedPointer<MFBitmap>();
    }

    const QString cacheName = getAbsoluteName(relativePathPrefix, src);
    QSharedPointer<MFBitmap> bitmap;
    if (src.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        const QString key =
            QStringLiteral("%1%2%3%4")
                .arg(cacheName, QString::number(width), QString::number(height), QString::number(percent));
        bitmap = graphicFactory.renderSvg(device.get(), displayModel.getScaleFactor(), width, height, percent,
                                          int(qHash(key, 0)));
    } else {
        bitmap = graphicFactory.createResourceBitmap(device.get(), displayModel.getScaleFactor(), width, height,
                                                     percent, int(qHash(cacheName, 0)));
    }
    // Decoding is finished; the device is closed and deleted here rather than later, since the
    // provider threads that load themes run no event loop.
    device->close();
    return bitmap;
}

} // namespace MFXmlUtils
