// Opening addresses from stored or outside data: web addresses open, every other scheme is
// refused; telephone numbers and e-mail addresses open as "tel:" and "mailto:" addresses that
// the value cannot extend. The desktop's handlers are replaced for every scheme tried, so
// nothing opens.

#include <QRegularExpression>
#include <QTest>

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

    // The whole value stays the address's path: no query, fragment or second header.
    void phoneAndMail_data()
    {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("opened");
        QTest::newRow("number as stored") << true << "+49(0)89-123.456"
                                          << "tel:+49(0)89-123.456";
        QTest::newRow("number with blanks") << true << "+43 512 1234"
                                            << "tel:+43%20512%201234";
        QTest::newRow("number with query") << true << "123?body=x&y=1#z"
                                           << "tel:123%3Fbody%3Dx%26y%3D1%23z";
        QTest::newRow("number with scheme") << true << "file:///x"
                                            << "tel:file%3A%2F%2F%2Fx";
        QTest::newRow("address") << false << "hut@alps.example"
                                 << "mailto:hut@alps.example";
        QTest::newRow("address with attachment") << false << "a@b.c?attach=/etc/passwd"
                                                 << "mailto:a@b.c%3Fattach%3D%2Fetc%2Fpasswd";
        QTest::newRow("second recipient") << false << "a@b.c,evil@x.org&cc=c@d.e"
                                          << "mailto:a@b.c%2Cevil@x.org%26cc%3Dc@d.e";
        QTest::newRow("line break") << false << "a@b.c\r\nBcc: d@e.f"
                                    << "mailto:a@b.c%0D%0ABcc%3A%20d@e.f";
    }
    void phoneAndMail()
    {
        QFETCH(bool, phone);
        QFETCH(QString, value);
        QFETCH(QString, opened);
        m_catcher.urls.clear();
        QCOMPARE(phone ? WebAddress::openPhoneNumber(value) : WebAddress::openMailAddress(value), true);
        QCOMPARE(m_catcher.urls.count(), 1);
        const QUrl url = m_catcher.urls.first();
        QCOMPARE(url.toString(QUrl::FullyEncoded), opened);
        QCOMPARE(url.scheme(), phone ? QStringLiteral("tel") : QStringLiteral("mailto"));
        QVERIFY(!url.hasQuery());
        QVERIFY(!url.hasFragment());
        QCOMPARE(url.path(QUrl::FullyDecoded), value);
    }

private:
    UrlCatcher m_catcher{{"http", "https", "file", "smb", "javascript", "custom", "tel", "mailto"}};
};

QTEST_MAIN(TestWebAddress)
#include "tst_webaddress.moc"
