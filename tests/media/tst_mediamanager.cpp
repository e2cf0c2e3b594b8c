#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/filepickerobject.h"
#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/questionobject.h"
#include "media/audiorecorderobject.h"
#include "media/mediamanager.h"
#include "media/mediamanagerobject.h"
#include "settings/globalsettings.h"
#include "support/menutexts.h"
#include "support/testwait.h"
#include "ui/fontawesomesymbols.h"
#include "ui/translator.h"

namespace {

using menutest::icons;
using menutest::titles;

MenuInfoItem *entryTitled(const MenuInfoItemList *list, const QString &title)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->at(i)->title() == title)
            return list->at(i);
    }
    return nullptr;
}

QString writeFile(const QString &path, const QByteArray &data = QByteArray("data"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

} // namespace

/// The media dialog's model: its menus, the pop-up of one entry, deletion (which removes
/// only files inside the data folder), image import and the audio-recording request.
class TestMediaManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qRegisterMetaType<QuestionObject *>();
        qRegisterMetaType<FilePickerObject *>();
        qRegisterMetaType<AudioRecorderObject *>();
        qRegisterMetaType<MediaEntry::MediaType>();
        QVERIFY(GlobalSettings::instance());
        QVERIFY(!mediaPath().isEmpty());
        QVERIFY(QDir().mkpath(mediaPath()));
    }

    void menus()
    {
        MediaManager manager;
        QCOMPARE(manager.windowId(), -1);
        Translator *tr = Translator::instance();
        FontAwesomeSymbols *fa = FontAwesomeSymbols::instance();
        QCOMPARE(titles(manager.topMenus()), QStringList({tr->strAddImage(), tr->strRecordAudio()}));
        QCOMPARE(icons(manager.topMenus()), QStringList({fa->fa_photo(), fa->fa_microphone()}));
        // The Close entry exists although the window id is still -1, and keeps it.
        QCOMPARE(titles(manager.bottomMenus()), QStringList({tr->strClose()}));
        QCOMPARE(manager.windowId(), -1);

        manager.set_windowId(3);
        QSignalSpy close(&manager, &AbstractManager::requestCurrentSubViewClose);
        manager.bottomMenus()->at(0)->trigger();
        QCOMPARE(close.count(), 1);
        QCOMPARE(close.at(0).at(0).toInt(), 3);

        QVERIFY(!manager.set_appManager(nullptr));
        QCOMPARE(manager.autoModifySourceList(), true);
        QCOMPARE(manager.selectableMediaType(), MediaEntry::MT_Image);
    }

    void sourceList()
    {
        MediaManager manager;
        MediaEntryList first;
        MediaEntryList second;
        first.append(new MediaEntry(MediaEntry::MT_Image, "/x/a.jpg", true));
        QSignalSpy changed(&manager, &MediaManager::mediaFilesSourceChanged);
        QVERIFY(manager.set_mediaFilesSource(&first));
        QCOMPARE(manager.mediaFiles()->sourceModel(), &first);
        QCOMPARE(manager.mediaFiles()->rowCount(), 1);
        QVERIFY(manager.set_mediaFilesSource(&second));
        QCOMPARE(manager.mediaFiles()->sourceModel(), &second);
        QCOMPARE(manager.mediaFiles()->rowCount(), 0);
        QVERIFY(!manager.set_mediaFilesSource(&second));
        QCOMPARE(changed.count(), 2);
    }

    void popupEntries_data()
    {
        QTest::addColumn<int>("mediaType");
        QTest::addColumn<int>("selectableType");
        QTest::addColumn<bool>("deleteable");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("expectedTitles");
        QTest::addColumn<QStringList>("expectedIcons");

        Translator *tr = Translator::instance();
        FontAwesomeSymbols *fa = FontAwesomeSymbols::instance();
        const QString view = tr->strView(), play = tr->strPlay(), select = tr->strSelect(),
                      deselect = tr->strDeselect(), del = tr->strDelete();
        QTest::newRow("image, selectable, deleteable")
            << int(MediaEntry::MT_Image) << int(MediaEntry::MT_Image) << true << false
            << QStringList({view, select, del}) << QStringList({fa->fa_photo(), fa->fa_check(), fa->fa_trash()});
        QTest::newRow("image selected") << int(MediaEntry::MT_Image) << int(MediaEntry::MT_Image) << true << true
                                        << QStringList({view, deselect, del})
                                        << QStringList({fa->fa_photo(), fa->fa_square_o(), fa->fa_trash()});
        QTest::newRow("image not deleteable")
            << int(MediaEntry::MT_Image) << int(MediaEntry::MT_Image) << false << false << QStringList({view, select})
            << QStringList({fa->fa_photo(), fa->fa_check()});
        QTest::newRow("audio, default selectable kind")
            << int(MediaEntry::MT_Audio) << int(MediaEntry::MT_Image) << true << false << QStringList({play, del})
            << QStringList({fa->fa_play(), fa->fa_trash()});
        QTest::newRow("audio selectable")
            << int(MediaEntry::MT_Audio) << int(MediaEntry::MT_Audio) << false << false << QStringList({play, select})
            << QStringList({fa->fa_play(), fa->fa_check()});
        QTest::newRow("icon") << int(MediaEntry::MT_Icon) << int(MediaEntry::MT_Image) << false << false
                              << QStringList({view}) << QStringList({fa->fa_photo()});
    }

    void popupEntries()
    {
        QFETCH(int, mediaType);
        QFETCH(int, selectableType);
        QFETCH(bool, deleteable);
        QFETCH(bool, selected);
        QFETCH(QStringList, expectedTitles);
        QFETCH(QStringList, expectedIcons);

        MediaManager manager;
        MediaEntryList list;
        auto *entry = new MediaEntry(MediaEntry::MediaType(mediaType), "/media/file.dat", deleteable);
        list.append(new MediaEntry(MediaEntry::MT_Audio, "/media/other.wav", true));
        list.append(entry);
        manager.set_mediaFilesSource(&list);
        manager.set_selectableMediaType(MediaEntry::MediaType(selectableType));
        if (selected)
            manager.set_selectedMediaFile(entry->file());

        // A second entry's menu replaces the first's.
        manager.createPopupMenuForListEntry(list.at(0));
        manager.createPopupMenuForListEntry(entry);
        QCOMPARE(titles(manager.popupMenuEntries()), expectedTitles);
        QCOMPARE(icons(manager.popupMenuEntries()), expectedIcons);
        for (int i = 0; i < manager.popupMenuEntries()->count(); ++i)
            QVERIFY(manager.popupMenuEntries()->at(i)->visible());
    }

    void popupActions()
    {
        Translator *tr = Translator::instance();
        MediaManager manager;
        MediaEntryList list;
        auto *image = new MediaEntry(MediaEntry::MT_Image, "/media/photo.jpg", true);
        auto *audio = new MediaEntry(MediaEntry::MT_Audio, "/media/note.wav", true);
        list.append(image);
        list.append(audio);
        manager.set_mediaFilesSource(&list);
        QSignalSpy viewer(&manager, &AbstractManager::showPhotoViewer);
        QSignalSpy player(&manager, &AbstractManager::showAudioPlayer);
        QSignalSpy marked(&manager, &MediaManager::mediaMarkedAsSelected);

        manager.createPopupMenuForListEntry(image);
        entryTitled(manager.popupMenuEntries(), tr->strView())->trigger();
        QCOMPARE(viewer.count(), 1);
        QCOMPARE(viewer.at(0).at(0).toString(), image->file());
        entryTitled(manager.popupMenuEntries(), tr->strSelect())->trigger();
        QCOMPARE(marked.count(), 1);
        QCOMPARE(marked.at(0).at(0).toString(), image->file());
        QCOMPARE(manager.selectedMediaFile(), QString());

        manager.set_selectedMediaFile(image->file());
        manager.createPopupMenuForListEntry(image);
        entryTitled(manager.popupMenuEntries(), tr->strDeselect())->trigger();
        QCOMPARE(marked.count(), 2);
        QCOMPARE(marked.at(1).at(0).toString(), QString());
        QCOMPARE(manager.selectedMediaFile(), image->file());

        manager.createPopupMenuForListEntry(audio);
        entryTitled(manager.popupMenuEntries(), tr->strPlay())->trigger();
        QCOMPARE(player.count(), 1);
        QCOMPARE(player.at(0).at(0).toString(), audio->file());
        QCOMPARE(viewer.count(), 1);

        manager.popupMenuClosed();
        QCOMPARE(manager.popupMenuEntries()->count(), 0);
    }

    void deletion_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("autoModify");
        QTest::addColumn<bool>("fileRemains");
        QTest::addColumn<bool>("entryRemains");
        QTest::addColumn<int>("deletedSignals");
        QTest::addColumn<bool>("keptToast");

        QTest::newRow("cancel") << false << "inside" << true << true << true << 0 << false;
        QTest::newRow("ok inside the data folder") << true << "inside" << true << false << false << 1 << false;
        QTest::newRow("list left to the listener") << true << "inside" << false << false << true << 1 << false;
        QTest::newRow("missing file") << true << "missing" << true << false << false << 1 << false;
        QTest::newRow("outside the data folder") << true << "outside" << true << true << false << 1 << true;
        QTest::newRow("link inside pointing outside") << true << "link" << true << true << false << 1 << true;
    }

    void deletion()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, location);
        QFETCH(bool, autoModify);
        QFETCH(bool, fileRemains);
        QFETCH(bool, entryRemains);
        QFETCH(int, deletedSignals);
        QFETCH(bool, keptToast);

        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        QVERIFY(!GlobalSettings::instance()->isInDataRoot(outside.path(), false));
        QString file;
        QString checked; // the file whose survival is checked
        if (location == "inside") {
            file = checked = writeFile(mediaPath() + "/delete-me.jpg");
        } else if (location == "missing") {
            file = checked = mediaPath() + "/never-written.jpg";
        } else if (location == "outside") {
            file = checked = writeFile(outside.filePath("user-photo.jpg"));
        } else {
            checked = writeFile(outside.filePath("target.jpg"));
            file = mediaPath() + "/link.jpg";
            QFile::remove(file);
            QVERIFY(QFile::link(checked, file));
        }
        QVERIFY(!file.isEmpty());

        MediaManager manager;
        manager.set_autoModifySourceList(autoModify);
        MediaEntryList list;
        auto *entry = new MediaEntry(MediaEntry::MT_Image, file, true);
        list.append(entry);
        manager.set_mediaFilesSource(&list);

        QSignalSpy questions(&manager, &AbstractManager::showQuestionDialog);
        QSignalSpy deleted(&manager, &MediaManager::mediaDeleted);
        QSignalSpy toasts(&manager, &AbstractManager::showToast);
        manager.createPopupMenuForListEntry(entry);
        entryTitled(manager.popupMenuEntries(), Translator::instance()->strDelete())->trigger();
        QCOMPARE(questions.count(), 1);
        QPointer<QuestionObject> question = questions.at(0).at(0).value<QuestionObject *>();
        QVERIFY(question);
        QCOMPARE(question->title(), Translator::instance()->strDelete());
        QCOMPARE(question->message(), Translator::instance()->strWarningDeleteMediaFile());
        QCOMPARE(question->questionType(), QuestionObject::QT_OkCancel);
        emit question->finished(confirm ? QuestionObject::R_Ok : QuestionObject::R_Cancel);
        TRY_VERIFY(question.isNull());

        QCOMPARE(QFileInfo::exists(checked), fileRemains);
        QCOMPARE(list.count(), entryRemains ? 1 : 0);
        QCOMPARE(deleted.count(), deletedSignals);
        if (deletedSignals)
            QCOMPARE(deleted.at(0).at(0).toString(), file);
        QCOMPARE(toasts.count(), keptToast ? 1 : 0);
        if (keptToast)
            QVERIFY(toasts.at(0).at(0).toString().contains(QFileInfo(file).fileName()));
        if (location == "link")
            QFile::remove(file);
    }

    void addImages()
    {
        QTemporaryDir source;
        QVERIFY(source.isValid());
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString first = source.filePath("summit.png");
        const QString second = source.filePath("lake.png");
        QVERIFY(image.save(first));
        QVERIFY(image.save(second));
        // A file of that name already lies in the media folder: the copy gets a free name.
        const QString taken = writeFile(mediaPath() + "/summit.png");
        QVERIFY(!taken.isEmpty());

        MediaManager manager;
        MediaEntryList list;
        manager.set_mediaFilesSource(&list);
        QSignalSpy pickers(&manager, &AbstractManager::requestFilePicker);
        QSignalSpy imported(&manager, &MediaManager::mediaImported);

        // Cancelled: nothing happens.
        manager.topMenus()->at(0)->trigger();
        QCOMPARE(pickers.count(), 1);
        auto *picker = pickers.at(0).at(0).value<FilePickerObject *>();
        QCOMPARE(picker->selectionMode(), FilePickerObject::FSM_Multi);
        QCOMPARE(picker->startPath(), GlobalSettings::instance()->lastMediaImportPath());
        emit picker->pickingFinished();
        QCOMPARE(imported.count(), 0);
        QCOMPARE(list.count(), 0);

        manager.topMenus()->at(0)->trigger();
        QCOMPARE(pickers.count(), 2);
        picker = pickers.at(1).at(0).value<FilePickerObject *>();
        emit picker->pickingFinished({first, second});
        QCOMPARE(imported.count(), 2);
        QCOMPARE(list.count(), 2);
        const QString firstCopy = mediaPath() + "/summit_0.png";
        const QString secondCopy = mediaPath() + "/lake.png";
        QCOMPARE(imported.at(0).at(0).toString(), firstCopy);
        QCOMPARE(imported.at(0).at(1).value<MediaEntry::MediaType>(), MediaEntry::MT_Image);
        QCOMPARE(imported.at(1).at(0).toString(), secondCopy);
        QCOMPARE(list.at(0)->file(), firstCopy);
        QCOMPARE(list.at(0)->mediaType(), MediaEntry::MT_Image);
        QVERIFY(list.at(0)->isDeleteable());
        QCOMPARE(QImage(firstCopy).pixel(0, 0), image.pixel(0, 0));
        QVERIFY(QFileInfo::exists(secondCopy));
        QVERIFY(QFileInfo::exists(first));
        QCOMPARE(GlobalSettings::instance()->lastMediaImportPath(), QFileInfo(first).absolutePath());
        QFile::remove(firstCopy);
        QFile::remove(secondCopy);
        QFile::remove(taken);
    }

    void recordAudio_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept recording") << true;
        QTest::newRow("left without one") << false;
    }

    void recordAudio()
    {
        QFETCH(bool, keep);
        MediaManager manager;
        MediaEntryList list;
        manager.set_mediaFilesSource(&list);
        QSignalSpy requests(&manager, &AbstractManager::showAudioRecorder);
        QSignalSpy imported(&manager, &MediaManager::mediaImported);
        manager.topMenus()->at(1)->trigger();
        QCOMPARE(requests.count(), 1);
        QPointer<AudioRecorderObject> request = requests.at(0).at(0).value<AudioRecorderObject *>();
        QVERIFY(request);
        QCOMPARE(request->parent(), &manager);

        const QString file = writeFile(mediaPath() + "/audiorecording.wav", QByteArray(2048, 'x'));
        if (keep)
            emit request->finished(file);
        else
            emit request->finished();
        TRY_VERIFY(request.isNull());
        QCOMPARE(imported.count(), keep ? 1 : 0);
        QCOMPARE(list.count(), keep ? 1 : 0);
        if (keep) {
            QCOMPARE(imported.at(0).at(0).toString(), file);
            QCOMPARE(imported.at(0).at(1).value<MediaEntry::MediaType>(), MediaEntry::MT_Audio);
            QCOMPARE(list.at(0)->mediaType(), MediaEntry::MT_Audio);
        }
        QFile::remove(file);
    }

    void requestObjects()
    {
        MediaManagerObject info;
        QCOMPARE(info.autoModifySourceList(), true);
        QSignalSpy changed(&info, &MediaManagerObject::selectedMediaFileChanged);
        QVERIFY(info.set_selectedMediaFile("/a.jpg"));
        QVERIFY(!info.set_selectedMediaFile("/a.jpg"));
        QCOMPARE(changed.count(), 1);
    }

private:
    static QString mediaPath() { return GlobalSettings::instance()->mediaPath(); }
};

QTEST_MAIN(TestMediaManager)
#include "tst_mediamanager.moc"
