// The media dialog on the virtual display, opened through showMediaManager: two images and
// an audio note in the grid, the pop-up of an entry, a selection answering the request, and
// the audio-recorder dialog opened through showAudioRecorder.

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/appmanager.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "media/audiorecorder.h"
#include "media/audiorecorderobject.h"
#include "media/mediaentrylist.h"
#include "media/mediamanager.h"
#include "media/mediamanagerobject.h"
#include "support/mainpagesession.h"
#include "support/testwait.h"
#include "ui/translator.h"

namespace {

// The visible items of that name below root in the visual tree (delegates are not QObject
// children of their view).
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : root->childItems()) {
        if (!item->isVisible())
            continue;
        if (item->objectName() == name)
            found.append(item);
        found.append(itemsNamed(item, name));
    }
    return found;
}

} // namespace

class TestMediaManagerPageQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(qml);
        QVERIFY(m_dir.isValid());
        QVERIFY(m_session.start());
        m_page = m_session.page();
        m_manager = m_session.manager();
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { QVERIFY2(m_session.warnings().isEmpty(), qPrintable(m_session.warnings().join('\n'))); }

    void dialogShowsTheMediaAndAnswers()
    {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor("#3b7dd8"));
        QVERIFY(image.save(m_dir.filePath("lake.png")));
        image.fill(QColor("#d8843b"));
        QVERIFY(image.save(m_dir.filePath("summit.png")));

        MediaEntryList list;
        list.append(new MediaEntry(MediaEntry::MT_Image, m_dir.filePath("lake.png"), true));
        list.append(new MediaEntry(MediaEntry::MT_Image, m_dir.filePath("summit.png"), true));
        list.append(new MediaEntry(MediaEntry::MT_Audio, m_dir.filePath("audiorecording.wav"), true));
        MediaManagerObject request;
        request.set_selectedMediaFile(m_dir.filePath("summit.png"));
        QSignalSpy finished(&request, &MediaManagerObject::finished);

        emit m_manager->showMediaManager(&request, &list);
        QPointer<QQuickItem> page = mainpagetest::currentPage(m_session.engine());
        QVERIFY(page);
        QCOMPARE(page->objectName(), QStringLiteral("mediaManagerPage"));
        QCOMPARE(page->property("title").toString(), Translator::instance()->strMediaManager());
        auto *media = page->property("mediaManager").value<MediaManager *>();
        QVERIFY(media);
        QCOMPARE(media->selectedMediaFile(), request.selectedMediaFile());

        auto *grid = page->findChild<QQuickItem *>(QStringLiteral("mediaGrid"));
        QVERIFY(grid);
        TRY_COMPARE(grid->property("count").toInt(), 3);
        TRY_COMPARE(itemsNamed(grid, QStringLiteral("mediaCell")).size(), 3);
        QStringList sources;
        for (QQuickItem *image : itemsNamed(grid, QStringLiteral("mediaImage")))
            sources << image->property("source").toUrl().toString();
        QVERIFY2(sources.contains(QStringLiteral("qrc:/images/music_icon.png")), qPrintable(sources.join(' ')));
        QVERIFY(sources.contains(QUrl::fromLocalFile(m_dir.filePath("lake.png")).toString()));
        for (QQuickItem *image : itemsNamed(grid, QStringLiteral("mediaImage")))
            TRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready

        // The first cell's pop-up: View, Select and Delete.
        QQuickItem *firstCell = itemsNamed(grid, QStringLiteral("mediaCell")).first();
        QVERIFY(QMetaObject::invokeMethod(page, "openEntryMenu", Q_ARG(QVariant, QVariant::fromValue(firstCell)),
                                          Q_ARG(QVariant, 0)));
        auto *menu = page->findChild<QObject *>(QStringLiteral("mediaEntryMenu"));
        QVERIFY(menu);
        TRY_VERIFY(menu->property("opened").toBool());
        Translator *tr = Translator::instance();
        QCOMPARE(media->popupMenuEntries()->count(), 3);
        m_session.saveScreenshot(QStringLiteral("mediadialog.png"));

        // Select answers the request with the chosen file and closes the page.
        QMetaObject::invokeMethod(menu, "close");
        TRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(media->popupMenuEntries()->count(), 0);
        media->createPopupMenuForListEntry(list.at(0));
        QCOMPARE(media->popupMenuEntries()->at(1)->title(), tr->strSelect());
        media->popupMenuEntries()->at(1)->trigger();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(request.selectedMediaFile(), m_dir.filePath("lake.png"));
        TRY_VERIFY(page.isNull());
        QCOMPARE(finished.count(), 1);
    }

    void recorderDialogAnswersOnce()
    {
        AudioRecorderObject request;
        QSignalSpy finished(&request, &AudioRecorderObject::finished);
        emit m_manager->showAudioRecorder(&request);
        QPointer<QObject> dialog = m_page->findChild<QObject *>(QStringLiteral("audioRecorderDialog"));
        QVERIFY(dialog);
        TRY_VERIFY(dialog->property("opened").toBool());
        auto *recorder = dialog->property("recorder").value<AudioRecorder *>();
        QVERIFY(recorder);
        QCOMPARE(recorder->recordingState(), AudioRecorder::RS_Idle);
        auto *duration = dialog->findChild<QObject *>(QStringLiteral("recorderDuration"));
        QVERIFY(duration);
        QCOMPARE(duration->property("text").toString(), QStringLiteral("000:00"));
        m_session.saveScreenshot(QStringLiteral("audiorecorder.png"));
        QMetaObject::invokeMethod(dialog, "reject");
        TRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toString(), QString());
        TRY_VERIFY(dialog.isNull());
        QCOMPARE(finished.count(), 1);
    }

private:
    mainpagetest::MainPageSession m_session;
    QTemporaryDir m_dir;
    QPointer<QQuickItem> m_page;
    AppManager *m_manager = nullptr;
};

QTEST_MAIN(TestMediaManagerPageQml)
#include "tst_mediamanagerpageqml.moc"
