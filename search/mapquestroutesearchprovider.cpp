#include "search/mapquestroutesearchprovider.h"

#include <QDesktopServices>
#include <QGeoPath>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "search/searchlogging.h"
#include "settings/globalsettings.h"
#include "settings/onlineservicetable.h"
#include "settings/units/imperialdistanceunitadapter.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/doubleinputfield.h"
#include "ui/genericfieldlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/abstractwaypoint.h"

namespace {

const QString API_KEY_KEY = QStringLiteral("key");
const QString MAPQUEST_ROUTE_TYPE_KEY = QStringLiteral("rt");
const QString AVOIDS_KEY = QStringLiteral("avoids");
const QString DISALLOWS_KEY = QStringLiteral("disallows");
const QString PREFERS_KEY = QStringLiteral("prefers");
const QString CYCLING_ROAD_FACTOR_KEY = QStringLiteral("crf");
const QString ROAD_GRADE_STRATEGY_KEY = QStringLiteral("rgs");
const QString OPTIMIZED_KEY = QStringLiteral("optimized");

// A value of the query, percent-encoded so that it stays one value.
QString queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// A road feature of the query: encoded like any value, its spaces written as "+".
QString featureValue(const QString &feature)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(feature, " ")).replace(QLatin1Char(' '), QLatin1Char('+'));
}

QString coordinateText(const QGeoCoordinate &position)
{
    return QString::number(position.latitude(), 'f', 6) + QLatin1Char(',')
           + QString::number(position.longitude(), 'f', 6);
}

} // namespace

const QStringList MapQuestRouteSearchProvider::ROUTE_TYPES = {QStringLiteral("fastest"), QStringLiteral("shortest"),
                                                              QStringLiteral("pedestrian"),
                                                              QStringLiteral("multimodal"), QStringLiteral("bicycle")};

const QStringList MapQuestRouteSearchProvider::ROAD_GRADE_STRATEGIES = {
    QStringLiteral("DEFAULT_STRATEGY"), QStringLiteral("AVOID_UP_HILL"), QStringLiteral("AVOID_DOWN_HILL"),
    QStringLiteral("AVOID_ALL_HILLS"),  QStringLiteral("FAVOR_UP_HILL"), QStringLiteral("FAVOR_DOWN_HILL"),
    QStringLiteral("FAVOR_ALL_HILLS")};

const QStringList MapQuestRouteSearchProvider::ROAD_FEATURES = {
    QStringLiteral("Limited Access"), QStringLiteral("Toll Road"),
    QStringLiteral("Ferry"),          QStringLiteral("Approximate Seasonal Closure"),
    QStringLiteral("Unpaved"),        QStringLiteral("Country Border Crossing"),
    QStringLiteral("Bridge"),         QStringLiteral("Tunnel")};

const QStringList MapQuestRouteSearchProvider::PREFERRED_FEATURES = {QStringLiteral("highway")};

const QStringList MapQuestRouteSearchProvider::LOCALES = {
    QStringLiteral("en_US"), QStringLiteral("en_GB"), QStringLiteral("fr_CA"), QStringLiteral("fr_FR"),
    QStringLiteral("de_DE"), QStringLiteral("es_ES"), QStringLiteral("es_MX"), QStringLiteral("ru_RU"),
    QStringLiteral("zh_TW"), QStringLiteral("zh_CN"), QStringLiteral("zh_HK")};

MapQuestRouteSearchProvider::MapQuestRouteSearchProvider(QObject *parent)
    : AbstractOnlineRouteSearchProvider(parent)
{
    update_name(QStringLiteral("MapQuest"));

    const QVariantMap options = getPluginData();
    m_apiKey = options.value(API_KEY_KEY).toString();
    m_routeType = options.value(MAPQUEST_ROUTE_TYPE_KEY, QStringLiteral("fastest")).toString();
    m_avoids = options.value(AVOIDS_KEY).toStringList();
    m_disallows = options.value(DISALLOWS_KEY).toStringList();
    m_prefers = options.value(PREFERS_KEY).toStringList();
    bool isNumber = false;
    const double factor = options.value(CYCLING_ROAD_FACTOR_KEY).toDouble(&isNumber);
    m_cyclingRoadFactor = isNumber ? factor : 1.0;
    m_roadGradeStrategy = options.value(ROAD_GRADE_STRATEGY_KEY, QStringLiteral("DEFAULT_STRATEGY")).toString();
    m_optimized = options.value(OPTIMIZED_KEY, false).toBool();
}

MapQuestRouteSearchProvider::~MapQuestRouteSearchProvider() = default;

bool MapQuestRouteSearchProvider::isImperial() const
{
    return m_settings && m_settings->distanceMetric() == UnitConstants::Imperial;
}

QString MapQuestRouteSearchProvider::getLocale() const
{
    const QString name = QLocale().bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_'));
    if (LOCALES.contains(name))
        return name;
    const QString language = m_settings ? m_settings->preferedLanguage() : QString();
    if (!language.isEmpty()) {
        for (const QString &locale : LOCALES) {
            if (locale.startsWith(language))
                return locale;
        }
    }
    return LOCALES.first();
}

QUrl MapQuestRouteSearchProvider::requestUrl() const
{
    QString apiKey = m_apiKey;
    if (apiKey.isEmpty() && m_settings)
        apiKey = m_settings->mapQuestDefaultApiKey();

    QString text = OnlineServiceTable::address(OnlineServiceTable::OS_MapQuest);
    text += m_optimized ? QLatin1String("optimizedroute") : QLatin1String("route");
    text += QLatin1String("?&ambiguities=ignore&inFormat=kvp&outFormat=json");
    text += QLatin1String("&key=") + queryValue(apiKey);
    text += QLatin1String("&doReverseGeocode=false&narrativeType=text&manMaps=false&fullShape=true");
    text += isImperial() ? QLatin1String("&unit=m") : QLatin1String("&unit=k");
    text += QLatin1String("&locale=") + queryValue(getLocale());
    for (const QString &feature : m_avoids)
        text += QLatin1String("&avoids=") + featureValue(feature);
    for (const QString &feature : m_disallows)
        text += QLatin1String("&disallows=") + featureValue(feature);
    for (const QString &feature : m_prefers)
        text += QLatin1String("&prefers=") + featureValue(feature);
    text += QLatin1String("&cyclingRoadFactor=") + QString::number(m_cyclingRoadFactor, 'f', 2);
    text += QLatin1String("&roadGradeStrategy=") + queryValue(m_roadGradeStrategy);
    text += QLatin1String("&routeType=") + queryValue(m_routeType);
    return QUrl(text, QUrl::TolerantMode);
}

QByteArray MapQuestRouteSearchProvider::requestBody(const QList<AbstractWaypoint *> &waypoints)
{
    QUrlQuery query;
    for (int i = 0; i < waypoints.size(); ++i)
        query.addQueryItem(i == 0 ? QStringLiteral("from") : QStringLiteral("to"),
                           coordinateText(waypoints.at(i)->position()));
    return query.toString().toUtf8();
}

void MapQuestRouteSearchProvider::searchAsync(const QList<AbstractWaypoint *> &waypoints)
{
    if (waypoints.size() < 2) {
        qCWarning(lcSearch) << "At least two waypoints are required for route calculation";
        return;
    }
    QNetworkRequest request(requestUrl());
    request.setRawHeader("User-Agent", m_userAgent.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    m_requestInMiles = isImperial();
    startRequest(request, requestBody(waypoints));
}

void MapQuestRouteSearchProvider::addListCheckbox(GenericFieldList *fields, const QString &label, QStringList *list,
                                                  const QString &value, const QString &key)
{
    auto *field = new CheckboxField(label, list->contains(value));
    connect(field, &CheckboxField::checkedChanged, this, [this, list, value, key](bool checked) {
        if (checked) {
            if (!list->contains(value))
                list->append(value);
        } else {
            list->removeAll(value);
        }
        storeOption(key, *list);
    });
    fields->append(field);
}

void MapQuestRouteSearchProvider::appendFeatureChecks(GenericFieldList *fields, const QString &heading,
                                                      const QStringList &features, QStringList *list,
                                                      const QString &key)
{
    fields->append(new GenericField(heading + QLatin1Char(':'), GenericField::FT_Generic));
    for (const QString &feature : features)
        addListCheckbox(fields, feature, list, feature, key);
}

void MapQuestRouteSearchProvider::fillOptionFields(GenericFieldList *fields)
{
    AbstractOnlineRouteSearchProvider::fillOptionFields(fields);
    const Translator *texts = Translator::instance();

    appendChoiceField(fields, texts->strType(), ROUTE_TYPES, &m_routeType, MAPQUEST_ROUTE_TYPE_KEY);
    appendFeatureChecks(fields, texts->strAvoid(), ROAD_FEATURES, &m_avoids, AVOIDS_KEY);
    appendFeatureChecks(fields, texts->strDisallow(), ROAD_FEATURES, &m_disallows, DISALLOWS_KEY);
    appendFeatureChecks(fields, texts->strPrefer(), PREFERRED_FEATURES, &m_prefers, PREFERS_KEY);

    auto *factor = new DoubleInputField(texts->strCyclingRoadFactor(), m_cyclingRoadFactor);
    factor->update_minimum(0.1);
    factor->update_maximum(100);
    factor->update_stepSize(0.1);
    connect(factor, &DoubleInputField::valueChanged, this, [this](double value) {
        m_cyclingRoadFactor = value;
        storeOption(CYCLING_ROAD_FACTOR_KEY, value);
    });
    fields->append(factor);

    appendChoiceField(fields, texts->strRoadGradeStrategy(), ROAD_GRADE_STRATEGIES, &m_roadGradeStrategy,
                      ROAD_GRADE_STRATEGY_KEY);

    auto *optimized = new CheckboxField(texts->strOptimized(), m_optimized);
    connect(optimized, &CheckboxField::checkedChanged, this, [this](bool checked) {
        m_optimized = checked;
        storeOption(OPTIMIZED_KEY, checked);
    });
    fields->append(optimized);

    auto *apiKey = new TextInputField(texts->strApiKey(), m_apiKey);
    connect(apiKey, &TextInputField::textChanged, this, [this](const QString &text) {
        m_apiKey = text;
        storeOption(API_KEY_KEY, text);
    });
    fields->append(apiKey);

    auto *getKey = new ButtonField(texts->strGetApiKey());
    connect(getKey, &ButtonField::clicked, this, [] {
        QDesktopServices::openUrl(QUrl(OnlineServiceTable::address(OnlineServiceTable::OS_MapQuestKeysPage)));
    });
    fields->append(getKey);

    auto *help = new ButtonField(texts->strHelp());
    connect(help, &ButtonField::clicked, this, [] {
        QDesktopServices::openUrl(QUrl(OnlineServiceTable::address(OnlineServiceTable::OS_MapQuestRoutePage)));
    });
    fields->append(help);
}

void MapQuestRouteSearchProvider::processDownloadedData(QByteArray data)
{
    QList<QGeoCoordinate> path;
    QList<RoutingInstruction> instructions;
    QString serviceError;

    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (document.isNull()) {
        reportUnreadableReply();
    } else {
        const QJsonObject root = document.object();
        const QJsonObject info = root.value(QLatin1String("info")).toObject();
        if (info.contains(QLatin1String("statuscode")) && info.contains(QLatin1String("messages"))
            && info.value(QLatin1String("statuscode")).toInt(0) != 0) {
            for (const QJsonValue &message : info.value(QLatin1String("messages")).toArray())
                serviceError += message.toString();
        }

        const QJsonValue routeValue = root.value(QLatin1String("route"));
        if (serviceError.isEmpty() && routeValue.isObject()) {
            const QJsonObject route = routeValue.toObject();
            const QJsonArray shape =
                route.value(QLatin1String("shape")).toObject().value(QLatin1String("shapePoints")).toArray();
            path.reserve(shape.size() / 2);
            for (int i = 0; i + 1 < shape.size(); i += 2) {
                const QGeoCoordinate point(shape.at(i).toDouble(0), shape.at(i + 1).toDouble(0));
                // A pair outside the coordinate ranges would make the whole path unusable.
                if (point.isValid())
                    path.append(point);
            }

            // Distances come in the unit that the request asked for.
            const double metersPerUnit =
                m_requestInMiles ? 1000.0 / ImperialDistanceUnitAdapter().getLongUnitsPerKilometer() : 1000.0;
            for (const QJsonValue &legValue : route.value(QLatin1String("legs")).toArray()) {
                for (const QJsonValue &maneuverValue :
                     legValue.toObject().value(QLatin1String("maneuvers")).toArray()) {
                    const QJsonObject maneuver = maneuverValue.toObject();
                    RoutingInstruction instruction(RoutingInstruction::RI_Unspecified);
                    if (maneuver.contains(QLatin1String("distance")))
                        instruction.setDistance(maneuver.value(QLatin1String("distance")).toDouble(0) * metersPerUnit);
                    if (maneuver.contains(QLatin1String("narrative")))
                        instruction.setText(maneuver.value(QLatin1String("narrative")).toString());
                    if (maneuver.contains(QLatin1String("iconUrl")))
                        instruction.setIcon(maneuver.value(QLatin1String("iconUrl")).toString());
                    const QJsonObject start = maneuver.value(QLatin1String("startPoint")).toObject();
                    if (start.contains(QLatin1String("lat")) && start.contains(QLatin1String("lng")))
                        instruction.setPosition(QGeoCoordinate(start.value(QLatin1String("lat")).toDouble(0),
                                                               start.value(QLatin1String("lng")).toDouble(0)));
                    instructions.append(instruction);
                }
            }
        }
    }
    finishSearch(QGeoPath(path), instructions, serviceError);
}

#include "moc_mapquestroutesearchprovider.cpp"
