// Opening addresses from stored or outside data: web addresses open, every other scheme is
// refused. The desktop's handlers are replaced for every scheme tried, so nothing opens.

#include <QtTest>

#include "app/webaddress.h"
#include "support/urlcatcher.h"

class TestWebAddress : public QObject
{
    Q_OBJECT

private slots:
    void open_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https with query") << "https://x.org/a?b=c"
                                          << "https://x.org/a?b=c";
        QTest::newRow("scheme in capitals") << "HTTP://x.org"
                                            << "http://x.org";
        QTest::newRow("no scheme") << "www.x.org"
                                   << "http://www.x.org";
        QTest::newRow("no scheme, path") << "x.org/a b"
                                         << "http://x.org/a%20b";
        QTest::newRow("file") << "file:///etc/passwd" << QString();
        QTest::newRow("smb") << "smb://host/share" << QString();
        QTest::newRow("javascript") << "javascript:alert(1)" << QString();
        QTest::newRow("custom") << "custom://x" << QString();
        QTest::newRow("no host") << "http://" << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void open()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        m_catcher.urls.clear();
        if (opened.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("web address not opened"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("web address not opened"));
        }
        QCOMPARE(WebAddress::openWebAddress(text), !opened.isEmpty());
        if (opened.isEmpty()) {
            QVERIFY(m_catcher.urls.isEmpty());
            QVERIFY(WebAddress::webUrl(text).isEmpty());
        } else {
            QCOMPARE(m_catcher.urls.count(), 1);
            QCOMPARE(m_catcher.urls.first().toString(QUrl::FullyEncoded), opened);
        }
    }

private:
    UrlCatcher m_catcher{{"http", "https", "file", "smb", "javascript", "custom"}};
};

QTEST_MAIN(TestWebAddress)
#include "tst_webaddress.moc"
