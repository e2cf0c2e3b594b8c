#include "osmarender/osmarenderresources.h"

#include <QtGlobal>

void initOsmarenderResources()
{
    Q_INIT_RESOURCE(osmarender);
}
