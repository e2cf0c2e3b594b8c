#include "ui/uiresources.h"

#include <QtGlobal>

static void registerUiAssets()
{
    Q_INIT_RESOURCE(vordanthis_ui_assets);
    Q_INIT_RESOURCE(vordanthis_garmin_symbols);
}
Q_CONSTRUCTOR_FUNCTION(registerUiAssets)

void initUiResources()
{
    // Registered at load time by the constructor function above; referencing this function links
    // it in.
}
