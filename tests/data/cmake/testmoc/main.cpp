// Runs the helper of helper.h, which is a plain class at first and a QObject after the test
// gives it a meta-object (helper-qobject.h).
#include <QCoreApplication>

#include "helper.h"

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Helper helper;
    return helper.run();
}
