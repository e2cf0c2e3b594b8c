#include "app/abstractmanager.h"

#include <QMetaMethod>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "app/progressobject.h"
#include "app/questionobject.h"
#include "elevation/abstractelevationdataprovider.h"
#include "settings/globalsettings.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/listselectionobject.h"
#include "ui/translator.h"

namespace {

// Connects a signal of one manager to the signal of the same name of another.
template<typename Signal>
void relay(AbstractManager *sender, Signal signal, AbstractManager *receiver)
{
    const QMetaMethod method = QMetaMethod::fromSignal(signal);
    QObject::connect(sender, method, receiver, method);
}

} // namespace

AbstractManager::AbstractManager(QObject *parent)
    : QObject(parent)
    , m_globalSettings(GlobalSettings::instance())
    , m_topMenus(new MenuInfoItemList(this))
    , m_bottomMenus(new MenuInfoItemList(this))
{
}

AbstractManager::~AbstractManager() = default;

void AbstractManager::updateMenus()
{
    createMenus(FontAwesomeSymbols::instance(), Translator::instance());
}

void AbstractManager::registerManager(AbstractManager *manager)
{
    if (!manager)
        return;
    // Signal to signal by meta method: some request objects are only declared here.
    relay(manager, &AbstractManager::requestFilePicker, this);
    relay(manager, &AbstractManager::showMessageDialog, this);
    relay(manager, &AbstractManager::showQuestionDialog, this);
    relay(manager, &AbstractManager::showProgressDialog, this);
    relay(manager, &AbstractManager::showListSelectionDialog, this);
    relay(manager, &AbstractManager::requestCurrentSubViewClose, this);
    relay(manager, &AbstractManager::requestAllSubViewsClose, this);
    relay(manager, &AbstractManager::showFieldEdit, this);
    relay(manager, &AbstractManager::showIconPicker, this);
    relay(manager, &AbstractManager::showColorPicker, this);
    relay(manager, &AbstractManager::moveMapCenter, this);
    relay(manager, &AbstractManager::showTextInputDialog, this);
    relay(manager, &AbstractManager::showMediaManager, this);
    relay(manager, &AbstractManager::showPhotoViewer, this);
    relay(manager, &AbstractManager::showAudioPlayer, this);
    relay(manager, &AbstractManager::showAudioRecorder, this);
    relay(manager, &AbstractManager::showFieldEditDialog, this);
    relay(manager, &AbstractManager::showToast, this);
    relay(manager, &AbstractManager::requestNavigateTo, this);
    relay(this, &AbstractManager::urlReceived, manager);
}

void AbstractManager::handleClose(int windowId)
{
    emit requestCurrentSubViewClose(windowId);
}

void AbstractManager::addCloseMenuEntry()
{
    if (m_globalSettings && m_globalSettings->desktopWindowMode() && m_windowId < 0)
        return;
    MenuInfoItem *entry =
        m_bottomMenus->createItem(Translator::instance()->strClose(), QString(), true, MenuInfoItem::MT_Button);
    connect(entry, &MenuInfoItem::triggered, this, [this]() { handleClose(m_windowId); });
}

AbstractElevationDataProvider *AbstractManager::createElevationDataProvider(bool connectDialogs, bool silentMode)
{
    AbstractElevationDataProvider *provider = AbstractElevationDataProvider::create(this);
    if (!provider)
        return nullptr;
    if (connectDialogs) {
        connect(provider, &AbstractElevationDataProvider::showMessageDialog, this, &AbstractManager::showMessageDialog);
        connect(provider, &AbstractElevationDataProvider::showQuestionDialog, this,
                &AbstractManager::showQuestionDialog);
        connect(provider, &AbstractElevationDataProvider::showProgressDialog, this,
                &AbstractManager::showProgressDialog);
        connect(provider, &AbstractElevationDataProvider::showListSelectionDialog, this,
                &AbstractManager::showListSelectionDialog);
    }
    provider->set_silentMode(silentMode);
    return provider;
}

MenuInfoItemList *AbstractManager::createFieldEditBottomMenus(GenericFieldList *fields, bool cancelable)
{
    auto *menus = new MenuInfoItemList(this);
    const QPointer<GenericFieldList> form(fields);
    const QPointer<MenuInfoItemList> guard(menus);
    const auto addEntry = [this, menus, form, guard](const QString &title, void (GenericFieldList::*signal)()) {
        MenuInfoItem *entry = menus->createItem(title, QString(), true, MenuInfoItem::MT_Button);
        connect(entry, &MenuInfoItem::triggered, this, [form, guard, signal]() {
            // A form with an empty required field refuses to be saved and stays open: its
            // buttons stay with it.
            const bool refused = form && signal == &GenericFieldList::save && !form->missingRequiredField().isEmpty();
            if (form)
                emit(form.data()->*signal)();
            if (guard && !refused)
                guard->deleteLater();
        });
    };
    // A form that ends otherwise (Escape on a new record cancels it) takes its buttons along.
    if (fields)
        connect(fields, &QObject::destroyed, menus, &QObject::deleteLater);
    Translator *texts = Translator::instance();
    addEntry(texts->strClose(), &GenericFieldList::save);
    if (cancelable)
        addEntry(texts->strCancel(), &GenericFieldList::cancel);
    return menus;
}

bool AbstractManager::update_topMenus(MenuInfoItemList *topMenus)
{
    if (m_topMenus == topMenus)
        return false;
    m_topMenus = topMenus;
    emit topMenusChanged(m_topMenus);
    return true;
}

bool AbstractManager::update_bottomMenus(MenuInfoItemList *bottomMenus)
{
    if (m_bottomMenus == bottomMenus)
        return false;
    m_bottomMenus = bottomMenus;
    emit bottomMenusChanged(m_bottomMenus);
    return true;
}

bool AbstractManager::set_windowId(int windowId)
{
    if (m_windowId == windowId)
        return false;
    m_windowId = windowId;
    emit windowIdChanged(m_windowId);
    return true;
}

bool AbstractManager::set_managerLastSearchTerm(const QString &managerLastSearchTerm)
{
    if (m_managerLastSearchTerm == managerLastSearchTerm)
        return false;
    m_managerLastSearchTerm = managerLastSearchTerm;
    emit managerLastSearchTermChanged(m_managerLastSearchTerm);
    return true;
}

bool AbstractManager::set_managerSearchFieldVisible(bool managerSearchFieldVisible)
{
    if (m_managerSearchFieldVisible == managerSearchFieldVisible)
        return false;
    m_managerSearchFieldVisible = managerSearchFieldVisible;
    emit managerSearchFieldVisibleChanged(m_managerSearchFieldVisible);
    return true;
}

#include "moc_abstractmanager.cpp"
