#include "settings/settingsexportfile.h"

#include <QColor>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QPointF>
#include <QSaveFile>

#include "genericonlinemap/settingslogging.h"
#include "genericonlinemap/utils.h"
#include "settings/globalsettings.h"

const char *const SettingsExportFile::FILE_PATTERN = "*.vds";

namespace {

const char *const SETTINGS_KEY = "settings";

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

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcSettings).nospace().noquote() << "Error opening file " << path;
        setError(errorText, file.errorString());
        return false;
    }
    if (file.write(text) != text.size() || !file.commit()) {
        qCWarning(lcSettings).nospace().noquote() << "Error writing file " << path;
        setError(errorText, file.errorString());
        return false;
    }
    return true;
}

bool SettingsExportFile::read(GlobalSettings *settings, const QString &path, QString *errorText)
{
    rememberFolder(settings, path);

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(readFileToByteArray(path), &parseError);
    if (parseError.error != QJsonParseError::NoError || document.isNull() || !document.isObject()) {
        qCWarning(lcSettings).nospace().noquote() << "Error decoding data from file " << path;
        setError(errorText, parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                        : QStringLiteral("not a settings file"));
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
