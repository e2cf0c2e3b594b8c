#pragma once

/// Registers every QML-visible class under the module "vordanthis.ui" 1.0, in the
/// order creatable types, uncreatable types, singletons, value types with stream
/// operators, then "Point3D". This is the one table of QML-visible classes.
void registerQmlTypes();
