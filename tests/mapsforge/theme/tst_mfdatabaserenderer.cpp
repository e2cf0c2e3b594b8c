#include <QtTest>

class TestMFDatabaseRenderer : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestMFDatabaseRenderer)
#include "tst_mfdatabaserenderer.moc"
