#include "app/qmlregistration.h"

#include <QQmlEngine>
#include <QtQml>

#include "app/appconstants.h"
#include "maps/mapfileobject.h"
#include "maps/mapsforgestylesettings.h"
#include "maps/mapstyleobject.h"
#include "settings/globalsettings.h"
#include "tracks/genericcategory.h"
#include "tracks/sortedgenericcategorylist.h"
#include "ui/translator.h"

namespace {

const char *const URI = "vordanthis.ui";
constexpr int MAJOR = 1;
constexpr int MINOR = 0;

// The engine owns the singletons it is handed and deletes them when it is destroyed;
// instance() keeps only a guarded pointer.
QObject *globalSettingsProvider(QQmlEngine *, QJSEngine *)
{
    return GlobalSettings::instance();
}

QObject *translatorProvider(QQmlEngine *, QJSEngine *)
{
    return Translator::instance();
}

template<typename T>
void uncreatable(const char *name)
{
    qmlRegisterUncreatableType<T>(URI, MAJOR, MINOR, name, QString());
}

} // namespace

void registerQmlTypes()
{
    // Creatable types.

    // Uncreatable types.
    uncreatable<MapsforgeStyleSettings>("MapsforgeStyleSettings");
    uncreatable<AppConstants>("AppConstants");
    uncreatable<MapFileObject>("MapFileObject");
    uncreatable<MapStyleObject>("MapStyleObject");
    uncreatable<GenericCategory>("GenericCategory");
    uncreatable<SortedGenericCategoryList>("SortedGenericCategoryList");

    // Singletons.
    qmlRegisterSingletonType<GlobalSettings>(URI, MAJOR, MINOR, "GlobalSettings", globalSettingsProvider);
    qmlRegisterSingletonType<Translator>(URI, MAJOR, MINOR, "Translator", translatorProvider);

    // Value types with stream operators.
}
