// The forms of the track manager: the properties of one track, a category and folder for the
// checked tracks, and the category filter of the track list.

#include <QColor>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "core/storage/storagetesthelpers.h"
#include "settings/globalsettings.h"
#include "support/testwait.h"
#include "tracks/categorymanager.h"
#include "tracks/genericcategory.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/sortedtracklist.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "tracks/trackmanagertestsupport.h"
#include "ui/checkboxfield.h"
#include "ui/colorfield.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/keyvalueitem.h"
#include "ui/keyvalueitemlist.h"
#include "ui/linewidthfield.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/genericfolder.h"
#include "waypoints/genericfoldermanager.h"
#include "waypoints/sortedgenericfolderlist.h"

namespace {

// The fields of the one-track form.
enum TrackField : int {
    Name = 0,
    Category = 1,
    Comment = 2,
    Folder = 3,
    Styling = 4,
    Width = 5,
    Color = 6
};

// The names the view shows, in alphabetical order.
QStringList sortedShownNames(const SortedTrackList *view)
{
    QStringList names = trackmanagertest::shownNames(view);
    names.sort();
    return names;
}

QStringList rowLabels(const ComboBoxField *choice)
{
    QStringList labels;
    for (int row = 0; row < choice->rows()->count(); ++row)
        labels << choice->rows()->at(row)->label();
    return labels;
}

} // namespace

class TestTrackForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<GenericFieldList *>();
        qRegisterMetaType<MenuInfoItemList *>();
        qRegisterMetaType<CategoryManager *>();
        m_settings = GlobalSettings::instance();
        QVERIFY(m_settings);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_database = std::make_unique<DatabaseManager>(dbPath());
        QVERIFY(m_database->isOpen());
        trackmanagertest::resetTrackSettings(m_settings);
        m_settings->set_defaultTrackColor(QColor(Qt::magenta));
        m_settings->set_defaultTrackWidth(7);
        m_otherFolder = trackmanagertest::storeFolder(m_database.get(), QStringLiteral("Other"));
        QVERIFY(m_otherFolder > 0);
        m_manager = std::make_unique<TrackManager>(m_database.get());
        TRY_VERIFY(!m_manager->isLoadingTracks());
        m_hiking = addCategory(QStringLiteral("Hiking"));
        m_cycling = addCategory(QStringLiteral("Cycling"));
    }

    void cleanup()
    {
        m_manager.reset();
        m_database.reset();
    }

    // The seven fields of the one-track form, with the track's values.
    void trackFields_data()
    {
        const Translator *t = Translator::instance();
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("fieldType");
        QTest::newRow("name") << int(Name) << t->strName() << int(GenericField::FT_TextInput);
        QTest::newRow("category") << int(Category) << t->strCategory() << int(GenericField::FT_ComboBoxButton);
        QTest::newRow("comment") << int(Comment) << t->strComment() << int(GenericField::FT_TextArea);
        QTest::newRow("folder") << int(Folder) << t->strFolder() << int(GenericField::FT_ComboBoxButton);
        QTest::newRow("custom styling") << int(Styling) << t->strCustomStyling() << int(GenericField::FT_Checkbox);
        QTest::newRow("line width") << int(Width) << t->strLineWidth() << int(GenericField::FT_LineWidth);
        QTest::newRow("line color") << int(Color) << t->strLineColor() << int(GenericField::FT_ColorSelection);
    }
    void trackFields()
    {
        QFETCH(int, field);
        QFETCH(QString, label);
        QFETCH(int, fieldType);
        Track *track = storeTrack("Lake loop");
        track->set_description(QStringLiteral("Around the lake"));
        track->set_cat_activity_id(m_cycling);
        track->set_folderId(m_otherFolder);
        track->set_customStyling(true);
        track->set_line_width(5);
        track->set_color(QColor(Qt::red));
        GenericFieldList *fields = m_manager->createTrackEditFields(track);
        QCOMPARE(fields->parent(), m_manager.get());
        QCOMPARE(fields->count(), 7);
        GenericField *item = fields->at(field);
        QCOMPARE(item->label(), label);
        QCOMPARE(int(item->fieldType()), fieldType);
        QVERIFY(item->visible());
        QVERIFY(item->enabled());

        switch (field) {
        case Name:
            QCOMPARE(qobject_cast<TextInputField *>(item)->text(), QStringLiteral("Lake loop"));
            break;
        case Comment:
            QCOMPARE(qobject_cast<TextInputField *>(item)->text(), QStringLiteral("Around the lake"));
            break;
        case Category: {
            auto *combo = qobject_cast<ComboboxButtonField *>(item);
            SortedGenericCategoryList *categories = m_manager->trackCategoryManager()->categoryList();
            QCOMPARE(combo->ptrModel(), categories);
            QCOMPARE(combo->textRole(), QStringLiteral("name"));
            QCOMPARE(combo->buttonText(), QStringLiteral("+"));
            QCOMPARE(categories->get(combo->currentIndex())->dbRowId(), m_cycling);
            break;
        }
        case Folder: {
            auto *combo = qobject_cast<ComboboxButtonField *>(item);
            SortedGenericFolderList *folders = m_manager->trackFolders()->folders();
            QCOMPARE(combo->ptrModel(), folders);
            QCOMPARE(combo->textRole(), QStringLiteral("label"));
            QCOMPARE(combo->buttonText(), QStringLiteral("+"));
            QCOMPARE(folders->get(combo->currentIndex())->dbRowId(), m_otherFolder);
            break;
        }
        case Styling:
            QVERIFY(qobject_cast<CheckboxField *>(item)->checked());
            break;
        case Width: {
            auto *width = qobject_cast<LineWidthField *>(item);
            QCOMPARE(width->value(), 5);
            QCOMPARE(width->color(), QColor(Qt::red));
            track->set_color(QColor(Qt::blue));
            QCOMPARE(width->color(), QColor(Qt::blue));
            break;
        }
        case Color: {
            auto *color = qobject_cast<ColorField *>(item);
            QCOMPARE(color->color(), QColor(Qt::red));
            emit color->colorChanged(QColor(Qt::green));
            QCOMPARE(track->color(), QColor(Qt::green));
            break;
        }
        }
    }

    // A track without colour and width gets the default ones when the form opens; the width
    // ranges from 1 to 100; without custom styling width and colour are hidden and disabled,
    // and the check box shows and enables them.
    void defaultStyleAndStyling()
    {
        Track *track = storeTrack("Lake loop");
        track->set_color(QColor());
        track->set_line_width(0);
        track->set_customStyling(false);
        GenericFieldList *fields = m_manager->createTrackEditFields(track);
        QCOMPARE(track->color(), QColor(Qt::magenta));
        QCOMPARE(track->line_width(), 7);
        auto *width = qobject_cast<LineWidthField *>(fields->at(Width));
        QCOMPARE(width->minimum(), 1);
        QCOMPARE(width->maximum(), 100);
        QCOMPARE(width->value(), 7);
        QVERIFY(!width->visible() && !width->enabled());
        QVERIFY(!fields->at(Color)->visible() && !fields->at(Color)->enabled());

        auto *styling = qobject_cast<CheckboxField *>(fields->at(Styling));
        styling->set_checked(true);
        QVERIFY(track->customStyling());
        QVERIFY(width->visible() && width->enabled());
        QVERIFY(fields->at(Color)->visible() && fields->at(Color)->enabled());
        styling->set_checked(false);
        QVERIFY(!track->customStyling());
        QVERIFY(!width->visible() && !width->enabled());
        QVERIFY(!fields->at(Color)->visible() && !fields->at(Color)->enabled());
    }

    // The category button asks for the category page; chosen rows set the ids, row -1 changes
    // nothing.
    void categoryAndFolderRows()
    {
        Track *track = storeTrack("Lake loop");
        GenericFieldList *fields = m_manager->createTrackEditFields(track);
        auto *category = qobject_cast<ComboboxButtonField *>(fields->at(Category));
        auto *folder = qobject_cast<ComboboxButtonField *>(fields->at(Folder));
        TrackCategoryManager *categories = m_manager->trackCategoryManager();

        QSignalSpy pages(categories, &CategoryManager::requestShowCategoryManager);
        emit category->buttonClicked();
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.at(0).at(0).value<CategoryManager *>(), categories);

        const int hikingRow = categories->categoryList()->indexOf(categories->getCategoryForId(m_hiking, false));
        category->set_currentIndex(hikingRow);
        QCOMPARE(track->cat_activity_id(), m_hiking);
        category->set_currentIndex(-1);
        QCOMPARE(track->cat_activity_id(), m_hiking);

        SortedGenericFolderList *folders = m_manager->trackFolders()->folders();
        const int otherRow = folders->indexOf(m_manager->trackFolders()->getFolderForId(m_otherFolder, false));
        folder->set_currentIndex(otherRow);
        QCOMPARE(track->folderId(), m_otherFolder);
        folder->set_currentIndex(-1);
        QCOMPARE(track->folderId(), m_otherFolder);
    }

    // Save on a track never stored lists and stores it; Cancel deletes it.
    void unstoredTrack_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("cancel") << false;
    }
    void unstoredTrack()
    {
        QFETCH(bool, save);
        QPointer<Track> track = new Track(trackmanagertest::startTime(), QStringLiteral("New"), QString(), 0, 0, -1);
        QSignalSpy forms(m_manager.get(), &AbstractManager::showFieldEdit);
        m_manager->showTrackEditForm(track);
        QCOMPARE(forms.count(), 1);
        QCOMPARE(forms.at(0).at(0).toString(), Translator::instance()->strEditMetadata());
        QPointer<GenericFieldList> fields = forms.at(0).at(1).value<GenericFieldList *>();
        auto *bottom = forms.at(0).at(2).value<MenuInfoItemList *>();
        QVERIFY(fields && bottom);
        QCOMPARE(bottom->count(), 2);
        QSignalSpy finished(fields.data(), &GenericFieldList::editingFinished);
        qobject_cast<TextInputField *>(fields->at(Name))->set_text(QStringLiteral("Renamed"));
        if (save)
            emit fields->save();
        else
            emit fields->cancel();
        QCOMPARE(finished.count(), 1);
        TRY_VERIFY(fields.isNull());
        if (save) {
            QVERIFY(track);
            QVERIFY(track->dbRowId() > 0);
            QVERIFY(m_manager->trackListSource()->indexOf(track) >= 0);
            QCOMPARE(storagetest::query(
                         dbPath(),
                         QStringLiteral("SELECT track_name FROM TRACKS WHERE track_id = %1").arg(track->dbRowId())),
                     QStringList("Renamed"));
        } else {
            TRY_VERIFY(track.isNull());
            QCOMPARE(storagetest::count(dbPath(), "TRACKS"), 0);
        }
    }

    // Cancel on a stored track gives it back every value it had when the form opened (before
    // the default style) and leaves its row as it was.
    void cancelRestoresStoredTrack()
    {
        Track *track = storeTrack("Lake loop");
        track->set_description(QStringLiteral("Around the lake"));
        track->set_cat_activity_id(m_cycling);
        track->set_color(QColor());
        track->set_line_width(0);
        track->set_customStyling(false);
        QVERIFY(m_database->saveTrack(track));
        const QString row = QStringLiteral("SELECT track_name, track_description, track_cat_id, track_folder, "
                                           "track_customstyling, track_line_width, track_color FROM TRACKS");
        const QStringList stored = storagetest::query(dbPath(), row);

        GenericFieldList *fields = m_manager->createTrackEditFields(track);
        qobject_cast<TextInputField *>(fields->at(Name))->set_text(QStringLiteral("Renamed"));
        qobject_cast<TextInputField *>(fields->at(Comment))->set_text(QStringLiteral("Changed"));
        TrackCategoryManager *categories = m_manager->trackCategoryManager();
        qobject_cast<ComboBoxField *>(fields->at(Category))
            ->set_currentIndex(categories->categoryList()->indexOf(categories->getCategoryForId(m_hiking, false)));
        qobject_cast<ComboBoxField *>(fields->at(Folder))
            ->set_currentIndex(m_manager->trackFolders()->folders()->indexOf(
                m_manager->trackFolders()->getFolderForId(m_otherFolder, false)));
        qobject_cast<CheckboxField *>(fields->at(Styling))->set_checked(true);
        qobject_cast<LineWidthField *>(fields->at(Width))->set_value(12);
        emit qobject_cast<ColorField *>(fields->at(Color))->colorChanged(QColor(Qt::green));
        QCOMPARE(track->name(), QStringLiteral("Renamed"));
        QCOMPARE(track->folderId(), m_otherFolder);

        emit fields->cancel();
        QCOMPARE(track->name(), QStringLiteral("Lake loop"));
        QCOMPARE(track->description(), QStringLiteral("Around the lake"));
        QCOMPARE(track->cat_activity_id(), m_cycling);
        QCOMPARE(track->folderId(), qlonglong(-1));
        QVERIFY(!track->customStyling());
        QCOMPARE(track->line_width(), 0);
        QVERIFY(!track->color().isValid());
        QCOMPARE(storagetest::query(dbPath(), row), stored);
        QVERIFY(m_manager->trackListSource()->indexOf(track) >= 0);
    }

    // The multi-track form: both boxes off stores every checked track unchanged; the folder box
    // alone moves the checked tracks the view shows and leaves those it hides.
    void multiTrackForm_data()
    {
        QTest::addColumn<bool>("folderBox");
        QTest::newRow("both boxes off") << false;
        QTest::newRow("folder box only") << true;
    }
    void multiTrackForm()
    {
        QFETCH(bool, folderBox);
        Track *lake = storeTrack("Lake loop");
        Track *ridge = storeTrack("Ridge walk");
        Track *coast = storeTrack("Coast ride");
        Track *unchecked = storeTrack("Lake unchecked");
        for (Track *track : {lake, ridge, coast})
            track->set_checked(true);
        // Changed in memory only: a save writes it.
        lake->set_description(QStringLiteral("written by the save"));
        // The coast ride hides from the search.
        m_manager->trackList()->set_searchPattern(QStringLiteral("L"));
        QCOMPARE(sortedShownNames(m_manager->trackList()), QStringList({"Lake loop", "Lake unchecked", "Ridge walk"}));

        QSignalSpy dialogs(m_manager.get(), &AbstractManager::showFieldEditDialog);
        m_manager->topMenus()->at(2)->subMenus()->at(8)->trigger();
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.at(0).at(0).toString(), Translator::instance()->strEditSelected());
        QCOMPARE(dialogs.at(0).at(2).toBool(), true);
        QPointer<GenericFieldList> fields = dialogs.at(0).at(1).value<GenericFieldList *>();
        QVERIFY(fields);
        QCOMPARE(fields->count(), 4);
        auto *categoryBox = qobject_cast<CheckboxField *>(fields->at(0));
        auto *categoryChoice = qobject_cast<ComboBoxField *>(fields->at(1));
        auto *folderBox_ = qobject_cast<CheckboxField *>(fields->at(2));
        auto *folderChoice = qobject_cast<ComboBoxField *>(fields->at(3));
        QVERIFY(categoryBox && categoryChoice && folderBox_ && folderChoice);
        QVERIFY(!categoryBox->checked() && !folderBox_->checked());
        QVERIFY(!categoryChoice->enabled() && !folderChoice->enabled());
        QCOMPARE(categoryChoice->currentIndex(), 0);
        QCOMPARE(folderChoice->currentIndex(), 0);
        QVERIFY(rowLabels(categoryChoice).contains(QStringLiteral("Hiking")));
        QVERIFY(rowLabels(folderChoice).contains(QStringLiteral("Other")));

        categoryChoice->set_currentIndex(categoryChoice->rows()->indexOfValue(QVariant(m_hiking)));
        folderChoice->set_currentIndex(folderChoice->rows()->indexOfValue(QVariant(m_otherFolder)));
        folderBox_->set_checked(folderBox);
        QCOMPARE(folderChoice->enabled(), folderBox);
        const qlonglong categoryBefore = coast->cat_activity_id();
        emit fields->save();
        TRY_VERIFY(fields.isNull());

        const qlonglong moved = folderBox ? m_otherFolder : -1;
        QCOMPARE(lake->folderId(), moved);
        QCOMPARE(ridge->folderId(), moved);
        QCOMPARE(coast->folderId(), qlonglong(-1));
        QCOMPARE(unchecked->folderId(), qlonglong(-1));
        QCOMPARE(lake->cat_activity_id(), categoryBefore);
        QCOMPARE(storagetest::query(
                     dbPath(),
                     QStringLiteral("SELECT track_description FROM TRACKS WHERE track_id = %1").arg(lake->dbRowId())),
                 QStringList("written by the save"));
        QCOMPARE(
            storagetest::query(
                dbPath(), QStringLiteral("SELECT track_folder FROM TRACKS WHERE track_id = %1").arg(ridge->dbRowId())),
            QStringList(QString::number(moved)));
    }

    // The filter form: off without a filter; the box without a row changes nothing; a row
    // chosen while the box is off applies when it goes on; unchecking shows every track and
    // keeps the row; an empty category shows none; the next form starts from the filter.
    void filterForm()
    {
        Track *lake = storeTrack("Lake loop");
        lake->set_cat_activity_id(m_hiking);
        storeTrack("Ridge walk")->set_cat_activity_id(m_hiking);
        storeTrack("Coast ride")->set_cat_activity_id(m_cycling);
        const qlonglong empty = addCategory(QStringLiteral("Paddling"));
        SortedTrackList *view = m_manager->trackList();
        QCOMPARE(view->categoryId(), qlonglong(-1));

        GenericFieldList *fields = openFilter();
        auto *box = qobject_cast<CheckboxField *>(fields->at(0));
        auto *choice = qobject_cast<ComboBoxField *>(fields->at(1));
        QVERIFY(box && choice);
        QCOMPARE(box->label(), Translator::instance()->strCategory());
        QVERIFY(!box->checked());
        QVERIFY(!choice->enabled());
        QCOMPARE(choice->currentIndex(), -1);
        QVERIFY(rowLabels(choice).contains(QStringLiteral("Paddling")));

        QSignalSpy categoryChanged(view, &SortedTrackList::categoryIdChanged);
        box->set_checked(true);
        QVERIFY(choice->enabled());
        QCOMPARE(categoryChanged.count(), 0);
        box->set_checked(false);

        choice->set_currentIndex(choice->rows()->indexOfValue(QVariant(m_hiking)));
        QCOMPARE(categoryChanged.count(), 0);
        box->set_checked(true);
        QCOMPARE(view->categoryId(), m_hiking);
        QCOMPARE(sortedShownNames(view), QStringList({"Lake loop", "Ridge walk"}));

        box->set_checked(false);
        QCOMPARE(view->categoryId(), qlonglong(-1));
        QCOMPARE(view->rowCount(), 3);
        QCOMPARE(choice->currentIndex(), choice->rows()->indexOfValue(QVariant(m_hiking)));

        box->set_checked(true);
        choice->set_currentIndex(choice->rows()->indexOfValue(QVariant(empty)));
        QCOMPARE(view->categoryId(), empty);
        QCOMPARE(view->rowCount(), 0);

        QPointer<GenericFieldList> closed = fields;
        emit fields->save();
        TRY_VERIFY(closed.isNull());
        QCOMPARE(view->categoryId(), empty);

        GenericFieldList *next = openFilter();
        QVERIFY(qobject_cast<CheckboxField *>(next->at(0))->checked());
        auto *nextChoice = qobject_cast<ComboBoxField *>(next->at(1));
        QVERIFY(nextChoice->enabled());
        QCOMPARE(nextChoice->rows()->at(nextChoice->currentIndex())->value().toLongLong(), empty);
    }

    // A category added while the filter form is open moves no choice to another category.
    void filterWithCategoryAdded()
    {
        storeTrack("Lake loop")->set_cat_activity_id(m_hiking);
        storeTrack("Coast ride")->set_cat_activity_id(m_cycling);
        GenericFieldList *fields = openFilter();
        auto *box = qobject_cast<CheckboxField *>(fields->at(0));
        auto *choice = qobject_cast<ComboBoxField *>(fields->at(1));
        const int cyclingRow = choice->rows()->indexOfValue(QVariant(m_cycling));
        // Sorted by name, "Alpine" comes before every row of the form.
        addCategory(QStringLiteral("Alpine"));
        box->set_checked(true);
        choice->set_currentIndex(cyclingRow);
        QCOMPARE(m_manager->trackList()->categoryId(), m_cycling);
        QCOMPARE(sortedShownNames(m_manager->trackList()), QStringList({"Coast ride"}));
    }

private:
    QString dbPath() const { return m_dir->filePath(QStringLiteral("maindb.sqlite")); }

    Track *storeTrack(const char *name)
    {
        return trackmanagertest::storeTrack(m_database.get(), m_manager->trackListSource(), QString::fromUtf8(name), -1,
                                            2);
    }

    // A track category stored through the category manager's add form; its id.
    qlonglong addCategory(const QString &name)
    {
        TrackCategoryManager *categories = m_manager->trackCategoryManager();
        QSignalSpy forms(categories, &AbstractManager::showFieldEdit);
        categories->addCategory();
        if (forms.count() != 1)
            return -1;
        auto *fields = forms.at(0).at(1).value<GenericFieldList *>();
        auto *bottom = forms.at(0).at(2).value<MenuInfoItemList *>();
        emit qobject_cast<TextInputField *>(fields->at(0))->textChanged(name);
        bottom->at(0)->trigger();
        SortedGenericCategoryList *list = categories->categoryList();
        for (int row = 0; row < list->rowCount(); ++row) {
            if (list->get(row)->name() == name)
                return list->get(row)->dbRowId();
        }
        return -1;
    }

    GenericFieldList *openFilter()
    {
        QSignalSpy dialogs(m_manager.get(), &AbstractManager::showFieldEditDialog);
        m_manager->topMenus()->at(2)->subMenus()->at(7)->trigger();
        if (dialogs.count() != 1)
            return nullptr;
        if (dialogs.at(0).at(0).toString() != Translator::instance()->strFilter() || dialogs.at(0).at(2).toBool())
            return nullptr;
        return dialogs.at(0).at(1).value<GenericFieldList *>();
    }

    GlobalSettings *m_settings = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_database;
    std::unique_ptr<TrackManager> m_manager;
    qlonglong m_otherFolder = -1;
    qlonglong m_hiking = -1;
    qlonglong m_cycling = -1;
};

QTEST_MAIN(TestTrackForms)

#include "tst_trackforms.moc"
