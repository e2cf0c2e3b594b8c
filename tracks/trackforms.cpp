#include "tracks/trackforms.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include "app/menuinfoitemlist.h"
#include "core/storage/databasemanager.h"
#include "settings/globalsettings.h"
#include "tracks/genericcategory.h"
#include "tracks/sortedgenericcategorylist.h"
#include "tracks/sortedtracklist.h"
#include "tracks/track.h"
#include "tracks/trackcategorymanager.h"
#include "tracks/tracklist.h"
#include "tracks/trackmanager.h"
#include "ui/checkboxfield.h"
#include "ui/colorfield.h"
#include "ui/colorobject.h"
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

/// What the one-track form can change on a track, as it was when the form opened.
struct TrackProperties {
    QString name;
    qlonglong categoryId = 0;
    QString description;
    qlonglong folderId = -1;
    bool customStyling = false;
    int lineWidth = 0;
    QColor color;

    static TrackProperties of(const Track *track)
    {
        return {track->name(),          track->cat_activity_id(), track->description(), track->folderId(),
                track->customStyling(), track->line_width(),      track->color()};
    }

    void restore(Track *track) const
    {
        track->set_name(name);
        track->set_cat_activity_id(categoryId);
        track->set_description(description);
        track->set_folderId(folderId);
        track->set_customStyling(customStyling);
        track->set_line_width(lineWidth);
        track->set_color(color);
    }
};

/// Ends a form: closes its page or dialog and deletes it later. Its save and cancel no longer
/// reach the manager, so a form ends once.
void finishForm(GenericFieldList *fields, TrackManager *manager)
{
    fields->disconnect(manager);
    emit fields->editingFinished();
    fields->deleteLater();
}

/// A check box and, below it, a combo box that the box enables.
struct SwitchedChoice {
    CheckboxField *box;
    ComboBoxField *choice;
};

/// Appends a switched choice labelled label, with one row per label and value.
SwitchedChoice addSwitchedChoice(GenericFieldList *fields, const QString &label, bool checked,
                                 const QList<QPair<QString, QVariant>> &rows)
{
    auto *box = new CheckboxField(label, checked);
    fields->append(box);
    auto *choice = new ComboBoxField(label);
    choice->update_enabled(checked);
    for (const auto &row : rows)
        choice->rows()->append(new KeyValueItem(row.first, row.second));
    QObject::connect(box, &CheckboxField::checkedChanged, choice, &GenericField::update_enabled);
    fields->append(choice);
    return {box, choice};
}

QList<QPair<QString, QVariant>> categoryRows(TrackCategoryManager *categories)
{
    QList<QPair<QString, QVariant>> rows;
    SortedGenericCategoryList *view = categories->categoryList();
    for (int row = 0; row < view->rowCount(); ++row) {
        if (const GenericCategory *category = view->get(row))
            rows.append({category->name(), QVariant(category->dbRowId())});
    }
    return rows;
}

QList<QPair<QString, QVariant>> folderRows(GenericFolderManager *folders)
{
    QList<QPair<QString, QVariant>> rows;
    SortedGenericFolderList *view = folders->folders();
    for (int row = 0; row < view->rowCount(); ++row) {
        if (const GenericFolder *folder = view->get(row))
            rows.append({folder->label(), QVariant(folder->dbRowId())});
    }
    return rows;
}

/// The id that row index of the choice carries; false when there is no such row.
bool idOfRow(const ComboBoxField *choice, int index, qlonglong *id)
{
    const KeyValueItemList *rows = choice->rows();
    if (index < 0 || index >= rows->count() || !rows->at(index))
        return false;
    *id = rows->at(index)->value().toLongLong();
    return true;
}

} // namespace

TrackForms::TrackForms(TrackManager *manager, DatabaseManager *database, GlobalSettings *settings)
    : m_manager(manager)
    , m_database(database)
    , m_settings(settings)
{
}

GenericFieldList *TrackForms::createTrackEditFields(Track *track)
{
    auto *fields = new GenericFieldList(m_manager);
    if (!track) {
        connectTrackFormEnd(fields, nullptr);
        return fields;
    }
    Translator *translator = Translator::instance();

    auto *name = new TextInputField(translator->strName(), track->name());
    QObject::connect(name, &TextInputField::textChanged, track, &Track::set_name);
    fields->append(name);

    addCategoryField(fields, track);

    auto *comment = new TextInputField(translator->strComment(), track->description());
    comment->setTextArea(true);
    QObject::connect(comment, &TextInputField::textChanged, track, &Track::set_description);
    fields->append(comment);

    addFolderField(fields, track);
    // Taken before the style fields give the track the default colour and width.
    connectTrackFormEnd(fields, track);
    addStyleFields(fields, track);
    return fields;
}

void TrackForms::addCategoryField(GenericFieldList *fields, Track *track)
{
    auto *field = new ComboboxButtonField(Translator::instance()->strCategory(), QStringLiteral("+"));
    field->update_textRole(QStringLiteral("name"));
    fields->append(field);
    TrackCategoryManager *categories = m_manager->trackCategoryManager();
    SortedGenericCategoryList *view = categories->categoryList();
    field->update_ptrModel(view);
    GenericCategory *current = categories->getCategoryForId(track->cat_activity_id(), true);
    field->set_currentIndex(current ? view->indexOf(current) : -1);

    QObject::connect(field, &ComboboxButtonField::buttonClicked, categories,
                     [categories]() { emit categories->requestShowCategoryManager(categories); });
    const QPointer<Track> guarded(track);
    QObject::connect(field, &ComboBoxField::currentIndexChanged, m_manager, [view, guarded](int index) {
        const GenericCategory *category = index >= 0 ? view->get(index) : nullptr;
        if (guarded && category)
            guarded->set_cat_activity_id(category->dbRowId());
    });
}

void TrackForms::addFolderField(GenericFieldList *fields, Track *track)
{
    auto *field = new ComboboxButtonField(Translator::instance()->strFolder(), QString());
    fields->append(field);
    GenericFolderManager *folders = m_manager->trackFolders();
    SortedGenericFolderList *view = folders->folders();
    field->update_ptrModel(view);
    GenericFolder *current = folders->getFolderForId(track->folderId(), true);
    field->set_currentIndex(current ? view->indexOf(current) : -1);
    folders->offerNewFolderOn(field);

    const QPointer<Track> guarded(track);
    QObject::connect(field, &ComboBoxField::currentIndexChanged, m_manager, [view, guarded](int index) {
        const GenericFolder *folder = index >= 0 ? view->get(index) : nullptr;
        if (guarded && folder)
            guarded->set_folderId(folder->dbRowId());
    });
}

void TrackForms::addStyleFields(GenericFieldList *fields, Track *track)
{
    Translator *translator = Translator::instance();
    if (m_settings) {
        if (!track->color().isValid())
            track->set_color(m_settings->defaultTrackColor());
        if (track->line_width() <= 0)
            track->set_line_width(m_settings->defaultTrackWidth());
    }
    const bool styled = track->customStyling();

    auto *styling = new CheckboxField(translator->strCustomStyling(), styled);
    fields->append(styling);

    auto *width = new LineWidthField(translator->strLineWidth(), track->line_width());
    width->update_enabled(styled);
    width->update_visible(styled);
    width->update_minimum(1);
    width->update_maximum(100);
    width->set_color(track->color());
    QObject::connect(track, &Track::colorChanged, width, &LineWidthField::set_color);
    QObject::connect(width, &LineWidthField::valueChanged, track, &Track::set_line_width);
    fields->append(width);

    // The colour the track has now: a track without one has just been given the default.
    auto *color = new ColorField(translator->strLineColor(), track->color());
    color->update_enabled(styled);
    color->update_visible(styled);
    QObject::connect(color, &ColorField::colorChanged, track, &Track::set_color);
    QObject::connect(color, &ColorField::showColorPicker, m_manager, &AbstractManager::showColorPicker);
    fields->append(color);

    QObject::connect(styling, &CheckboxField::checkedChanged, track, [track, width, color](bool checked) {
        track->set_customStyling(checked);
        for (GenericField *field : {static_cast<GenericField *>(width), static_cast<GenericField *>(color)}) {
            field->update_visible(checked);
            field->update_enabled(checked);
        }
    });
}

void TrackForms::connectTrackFormEnd(GenericFieldList *fields, Track *track)
{
    const QPointer<Track> guarded(track);
    const TrackProperties opened = track ? TrackProperties::of(track) : TrackProperties();
    QObject::connect(fields, &GenericFieldList::save, m_manager, [this, fields, guarded]() {
        finishForm(fields, m_manager);
        if (!guarded)
            return;
        if (guarded->dbRowId() < 0)
            m_manager->trackListSource()->append(guarded.data());
        if (m_database)
            m_database->saveTrack(guarded);
    });
    QObject::connect(fields, &GenericFieldList::cancel, m_manager, [this, fields, guarded, opened]() {
        finishForm(fields, m_manager);
        if (!guarded)
            return;
        if (guarded->dbRowId() < 0)
            guarded->deleteLater();
        else
            opened.restore(guarded);
    });
}

void TrackForms::showTrackEditForm(Track *track)
{
    if (!track)
        return;
    GenericFieldList *fields = createTrackEditFields(track);
    emit m_manager->showFieldEdit(Translator::instance()->strEditMetadata(), fields,
                                  m_manager->createFieldEditBottomMenus(fields, true), nullptr, true);
}

void TrackForms::showMultiMetadataEditDialog()
{
    Translator *translator = Translator::instance();
    auto *fields = new GenericFieldList(m_manager);
    const SwitchedChoice category =
        addSwitchedChoice(fields, translator->strCategory(), false, categoryRows(m_manager->trackCategoryManager()));
    const SwitchedChoice folder =
        addSwitchedChoice(fields, translator->strFolder(), false, folderRows(m_manager->trackFolders()));
    for (ComboBoxField *choice : {category.choice, folder.choice}) {
        if (choice->rows()->count() > 0)
            choice->set_currentIndex(0);
    }

    QObject::connect(fields, &GenericFieldList::save, m_manager, [this, fields, category, folder]() {
        qlonglong categoryId = -1;
        const bool setCategory =
            category.box->checked() && idOfRow(category.choice, category.choice->currentIndex(), &categoryId);
        qlonglong folderId = -1;
        const bool setFolder =
            folder.box->checked() && idOfRow(folder.choice, folder.choice->currentIndex(), &folderId);
        for (Track *track : m_manager->trackList()->checkedTracks()) {
            if (setCategory)
                track->set_cat_activity_id(categoryId);
            if (setFolder)
                track->set_folderId(folderId);
            if (m_database)
                m_database->saveTrack(track);
        }
        finishForm(fields, m_manager);
    });
    QObject::connect(fields, &GenericFieldList::cancel, m_manager, [this, fields]() { finishForm(fields, m_manager); });
    emit m_manager->showFieldEditDialog(translator->strEditSelected(), fields, true);
}

// Each row carries its category's id, and a chosen row is applied by that id: a category added
// or removed while the form is open moves no choice to another category.
void TrackForms::showFilterDialog()
{
    Translator *translator = Translator::instance();
    SortedTrackList *tracks = m_manager->trackList();
    TrackCategoryManager *categories = m_manager->trackCategoryManager();
    auto *fields = new GenericFieldList(m_manager);
    const qlonglong filtered = tracks->categoryId();
    const SwitchedChoice filter =
        addSwitchedChoice(fields, translator->strCategory(), filtered >= 0, categoryRows(categories));
    filter.choice->set_currentIndex(filter.choice->rows()->indexOfValue(QVariant(filtered)));

    QObject::connect(
        filter.choice, &ComboBoxField::currentIndexChanged, m_manager, [tracks, categories, filter](int index) {
            qlonglong id = -1;
            if (filter.box->checked() && idOfRow(filter.choice, index, &id) && categories->getCategoryForId(id, false))
                tracks->update_categoryId(id);
        });
    QObject::connect(filter.box, &CheckboxField::checkedChanged, m_manager, [tracks, filter](bool checked) {
        if (checked)
            emit filter.choice->currentIndexChanged(filter.choice->currentIndex());
        else
            tracks->update_categoryId(-1);
    });
    QObject::connect(fields, &GenericFieldList::save, m_manager, [this, fields]() { finishForm(fields, m_manager); });
    QObject::connect(fields, &GenericFieldList::cancel, m_manager, [this, fields]() { finishForm(fields, m_manager); });
    emit m_manager->showFieldEditDialog(translator->strFilter(), fields, false);
}
