#include "settings/settingsexportfile.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QPointF>

#include "genericonlinemap/settingslogging.h"
#include "platform/file/filewriter.h"
#include "settings/globalsettings.h"

const char *const SettingsExportFile::FILE_PATTERN = "*.vds";

namespace {

const char *const SETTINGS_KEY = "settings";

// Every value of an import reaches the settings store and is read at every start: a settings
// file is a few kilobytes, its texts are names, paths and short lists.
constexpr qint64 MAX_FILE_SIZE = 4 * 1024 * 1024;
constexpr int MAX_TEXT_LENGTH = 64 * 1024;

void setError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

void rememberFolder(GlobalSettings *settings, const QString &path)
{
    settings->update_lastAppDatabaseExportPath(QFileInfo(path).absolutePath());
}

// Values that have no JSON form of their own: colours as their hexadecimal name ("#AARRGGBB"
// when not opaque, empty when invalid) and points as {"x", "y"}.
QVariant toJsonCompatible(const QVariant &value)
{
    if (value.userType() == QMetaType::QColor) {
        const QColor colour = value.value<QColor>();
        if (!colour.isValid())
            return QString("");
        return colour.name(colour.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb);
    }
    if (value.userType() == QMetaType::QPointF) {
        const QPointF point = value.toPointF();
        return QVariantMap{{QStringLiteral("x"), point.x()}, {QStringLiteral("y"), point.y()}};
    }
    return value;
}

// Whether a text (a value or a member name) at any depth is longer than the limit.
bool hasOverlongText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().size() > MAX_TEXT_LENGTH;
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &item : array) {
            if (hasOverlongText(item))
                return true;
        }
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (it.key().size() > MAX_TEXT_LENGTH || hasOverlongText(it.value()))
                return true;
        }
    }
    return false;
}

} // namespace

bool SettingsExportFile::write(GlobalSettings *settings, const QString &path, QString *errorText)
{
    rememberFolder(settings, path);

    QVariantMap root = settings->toVariantMap();
    QVariantMap values = root.value(QLatin1String(SETTINGS_KEY)).toMap();
    for (auto it = values.begin(); it != values.end(); ++it)
        it.value() = toJsonCompatible(it.value());
    root.insert(QLatin1String(SETTINGS_KEY), values);
    const QByteArray text = QJsonDocument::fromVariant(root).toJson(QJsonDocument::Indented);

    QString error;
    if (!FileWriter::writeFile(path, text, &error)) {
        qCWarning(lcSettings).noquote() << "Settings not exported:" << error;
        setError(errorText, error);
        return false;
    }
    return true;
}

bool SettingsExportFile::read(GlobalSettings *settings, const QString &path, QString *errorText)
{
    rememberFolder(settings, path);

    // Read no more than the limit allows, whatever the file claims to be.
    QByteArray content;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        content = file.read(MAX_FILE_SIZE + 1);
    if (content.size() > MAX_FILE_SIZE) {
        qCWarning(lcSettings).nospace().noquote()
            << "Error decoding data from file " << path << ": larger than " << MAX_FILE_SIZE << " bytes";
        setError(errorText, QStringLiteral("the file is larger than %1 bytes").arg(MAX_FILE_SIZE));
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError || document.isNull() || !document.isObject()) {
        qCWarning(lcSettings).nospace().noquote() << "Error decoding data from file " << path;
        setError(errorText, parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                         : QStringLiteral("not a settings file"));
        return false;
    }
    if (hasOverlongText(document.object())) {
        qCWarning(lcSettings).nospace().noquote() << "Error decoding data from file " << path
                                                  << ": a text is longer than " << MAX_TEXT_LENGTH << " characters";
        setError(errorText, QStringLiteral("a text is longer than %1 characters").arg(MAX_TEXT_LENGTH));
        return false;
    }
    QString applyError;
    if (!settings->fromVariantMap(document.object().toVariantMap(), &applyError)) {
        qCWarning(lcSettings).nospace().noquote() << "Error decoding data from file " << path << ": " << applyError;
        setError(errorText, applyError);
        return false;
    }
    return true;
}
