// The activity upload's options form in the main window, as the first upload without a
// registration opens it: the notice, the client id in clear, the client secret masked, and OK
// ending the upload. With VD_SCREENSHOT_DIR set, the window is saved as "stravaoptions.png".

#include <QApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "app/appmanager.h"
#include "online/stravabackend.h"
#include "settings/globalsettings.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "tracks/track.h"
#include "tracks/trackmanager.h"
#include "ui/translator.h"

class TestStravaOptionsQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_session.start());
    }

    void cleanupTestCase() { m_session.stop(); }

    void formAsksForTheRegistration()
    {
        GlobalSettings::instance()->onlineSharingServiceDataRef().insert(
            StravaBackend::SERVICE_ID, QVariantMap{{"client_secret", "typed-secret-1"}});
        StravaBackend *backend = StravaBackend::instance(m_session.manager()->trackManager());
        QSignalSpy finished(backend, &StravaBackend::trackUploadFinished);
        QPointer<StravaBackend> guard(backend);
        connect(backend, &StravaBackend::trackUploadFinished, backend, &StravaBackend::release);
        Track track(QDateTime::currentDateTimeUtc(), QStringLiteral("Tour"), QString(), 0, 0, 0);
        backend->uploadTrackAsync(&track);

        QPointer<QObject> dialog;
        TRY_VERIFY((dialog = m_session.page()->findChild<QObject *>(QStringLiteral("fieldEditDialog"))));
        TRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), Translator::instance()->strStrava());
        auto *form = dialog->findChild<QQuickItem *>(QStringLiteral("fieldForm"));
        QVERIFY(form);
        QList<QQuickItem *> inputs;
        TRY_VERIFY((inputs = mainpagetest::visibleItems(form, QStringLiteral("textInput"))).size() == 3);
        const int password = 2; // TextInput.Password
        QVERIFY(inputs.at(0)->property("echoMode").toInt() != password);
        QCOMPARE(inputs.at(1)->property("echoMode").toInt(), password);
        QCOMPARE(inputs.at(1)->property("text").toString(), QStringLiteral("typed-secret-1"));
        QVERIFY(inputs.at(1)->property("displayText").toString() != QStringLiteral("typed-secret-1"));
        QVERIFY(inputs.at(2)->property("echoMode").toInt() != password);
        QCOMPARE(inputs.at(2)->property("text").toString(), QStringLiteral("https://www.strava.com/"));

        // Typing into the id field stores it at once.
        inputs.at(0)->forceActiveFocus();
        TRY_VERIFY(inputs.at(0)->hasActiveFocus());
        for (const char key : QByteArray("24680"))
            QTest::keyClick(inputs.at(0)->window(), key);
        TRY_COMPARE(GlobalSettings::instance()
                        ->onlineSharingServiceData()
                        .value(StravaBackend::SERVICE_ID)
                        .toMap()
                        .value("client_id")
                        .toString(),
                    QStringLiteral("24680"));
        m_session.saveScreenshot(QStringLiteral("stravaoptions.png"));
        QCOMPARE(finished.count(), 0);

        auto *ok = dialog->findChild<QQuickItem *>(QStringLiteral("okButton"));
        QVERIFY(ok);
        QVERIFY(QMetaObject::invokeMethod(ok, "clicked"));
        TRY_VERIFY(dialog.isNull() || !dialog->property("visible").toBool());
        QCOMPARE(finished.count(), 1);
        TRY_VERIFY(guard.isNull());
        QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n')));
    }

private:
    mainpagetest::MainPageSession m_session;
};

VORDANTHIS_MAIN_PAGE_TEST_MAIN(TestStravaOptionsQml)

#include "tst_stravaoptionsqml.moc"
