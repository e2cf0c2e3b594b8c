#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class AbstractElevationDataProvider;
class AudioRecorderObject;
class ColorObject;
class FilePickerObject;
class FontAwesomeSymbols;
class GenericFieldList;
class GlobalSettings;
class IconPickerObject;
class ListSelectionObject;
class MediaEntryList;
class MediaManagerObject;
class MenuInfoItemList;
class ProgressObject;
class QuestionObject;
class TextInputObject;
class Translator;

/// The base of every manager: the object behind a page or dialog of the user interface.
/// A manager never shows anything itself: it builds its menus as data (topMenus,
/// bottomMenus), fills list models, and asks QML for every dialog by emitting one of the
/// request signals below with a request object it created; the answer comes back through
/// that object's own signal. Requests reach QML through the application manager, which
/// relays the signals of every manager registered with it (registerManager).
///
/// The base holds the settings object but no storage: a manager that stores data is handed
/// the storage facade by its owner (constructor or setter), so a manager that stores nothing
/// links neither SQLite nor the record classes.
///
/// Lifecycle: the manager lives as long as its parent; both menu lists and everything made
/// with the manager as parent die with it. A derived manager builds its members, then calls
/// updateMenus() (again whenever its menus must be rebuilt; an override of createMenus that
/// can run more than once clears the lists first). GUI thread only.
class AbstractManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(MenuInfoItemList *topMenus READ topMenus NOTIFY topMenusChanged)
    Q_PROPERTY(MenuInfoItemList *bottomMenus READ bottomMenus NOTIFY bottomMenusChanged)
    Q_PROPERTY(int windowId READ windowId WRITE set_windowId NOTIFY windowIdChanged)
    Q_PROPERTY(QString managerLastSearchTerm READ managerLastSearchTerm WRITE set_managerLastSearchTerm NOTIFY
                   managerLastSearchTermChanged)
    Q_PROPERTY(bool managerSearchFieldVisible READ managerSearchFieldVisible WRITE set_managerSearchFieldVisible NOTIFY
                   managerSearchFieldVisibleChanged)

public:
    explicit AbstractManager(QObject *parent = nullptr);
    ~AbstractManager() override;

    MenuInfoItemList *topMenus() const { return m_topMenus; }
    MenuInfoItemList *bottomMenus() const { return m_bottomMenus; }
    /// -1 for the main window, 0 or more for a separate desktop window.
    int windowId() const { return m_windowId; }
    QString managerLastSearchTerm() const { return m_managerLastSearchTerm; }
    bool managerSearchFieldVisible() const { return m_managerSearchFieldVisible; }

    /// Runs createMenus with the process-wide glyph table and text catalogue.
    void updateMenus();

    /// Makes the manager's dialog requests reach QML as this manager's signals of the same
    /// names, and this manager's urlReceived reach the manager. The application manager
    /// registers every manager it owns; a manager that QML creates registers itself with the
    /// manager QML hands it (its appManager property), so it needs nothing of the application
    /// manager but this.
    void registerManager(AbstractManager *manager);

    /// QML calls it when the user closes the manager's page or window; by default it asks
    /// for that window's current sub view to be closed.
    Q_INVOKABLE virtual void handleClose(int windowId);

    /// A new default elevation data provider with the manager as parent, or null when the
    /// build has none. With connectDialogs its message, question, progress and
    /// list-selection requests become the manager's own; its silentMode is set as given.
    AbstractElevationDataProvider *createElevationDataProvider(bool connectDialogs, bool silentMode);

    /// The bottom menu of a form page shown with showFieldEdit: Close (emits the form's
    /// save) and, when cancelable, Cancel (emits its cancel). Either entry deletes the list
    /// later, so a form is left exactly once.
    MenuInfoItemList *createFieldEditBottomMenus(GenericFieldList *fields, bool cancelable);

public slots:
    /// Each stores a differing value, emits the change signal with it and returns true;
    /// an equal value changes nothing and returns false. Lists are only swapped.
    bool update_topMenus(MenuInfoItemList *topMenus);
    bool update_bottomMenus(MenuInfoItemList *bottomMenus);
    bool set_windowId(int windowId);
    bool set_managerLastSearchTerm(const QString &managerLastSearchTerm);
    bool set_managerSearchFieldVisible(bool managerSearchFieldVisible);

signals:
    void topMenusChanged(MenuInfoItemList *topMenus);
    void bottomMenusChanged(MenuInfoItemList *bottomMenus);
    void windowIdChanged(int windowId);
    void managerLastSearchTermChanged(QString managerLastSearchTerm);
    void managerSearchFieldVisibleChanged(bool managerSearchFieldVisible);

    void toggleSearchField();
    void requestFilePicker(FilePickerObject *info);
    void showMessageDialog(QString title, QString message);
    void showQuestionDialog(QuestionObject *info);
    void showProgressDialog(ProgressObject *info);
    void showListSelectionDialog(ListSelectionObject *info);
    void showTextInputDialog(TextInputObject *info);
    void showIconPicker(IconPickerObject *info);
    void showColorPicker(ColorObject *info);
    void requestCurrentSubViewClose(int windowId);
    void requestAllSubViewsClose();
    void showFieldEdit(QString title, GenericFieldList *fields, MenuInfoItemList *bottomMenus,
                       MenuInfoItemList *topMenus, bool cancelable);
    void showFieldEditDialog(QString title, GenericFieldList *fields, bool cancelable);
    void moveMapCenter(QGeoCoordinate coord);
    void showMediaManager(MediaManagerObject *info, MediaEntryList *mediaList);
    void showPhotoViewer(QString file);
    void showAudioPlayer(QString file);
    void showAudioRecorder(AudioRecorderObject *info);
    /// A short message shown for duration milliseconds (3000 in the two-argument form).
    void showToast(QString message, bool useAlternativeColor, int duration = 3000);
    void requestNavigateTo(QGeoCoordinate coordinate);
    void urlReceived(QUrl url);

protected:
    /// Fills topMenus and bottomMenus, taking glyphs and texts at the moment of building.
    virtual void createMenus(FontAwesomeSymbols *symbols, Translator *translator) = 0;

    /// Inside createMenus: a Close entry in bottomMenus that calls handleClose with the
    /// windowId of the moment it is triggered. Nothing for a page in the main window in
    /// desktop window mode, which has its own way to close.
    void addCloseMenuEntry();

    QPointer<GlobalSettings> m_globalSettings;

private:
    MenuInfoItemList *m_topMenus;
    MenuInfoItemList *m_bottomMenus;
    int m_windowId = -1;
    QString m_managerLastSearchTerm;
    bool m_managerSearchFieldVisible = false;
};
