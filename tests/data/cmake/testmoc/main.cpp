// Runs the helper of helper.h, which is a plain class at first and a QObject after the test
// gives it a meta-object (helper-qobject.h), and a QObject of its own, whose meta-object moc
// writes into "main.moc", included below.
#include <QCoreApplication>
#include <QObject>

#include "helper.h"

/// A meta-object of the source itself: 0 when its signal reached its receiver.
class Probe : public QObject
{
    Q_OBJECT

public:
    int run()
    {
        int received = 0;
        connect(this, &Probe::ping, this, [&received]() { ++received; });
        emit ping();
        return received == 1 ? 0 : 1;
    }

signals:
    void ping();
};

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Helper helper;
    Probe probe;
    return helper.run() + probe.run();
}

#include "main.moc"
