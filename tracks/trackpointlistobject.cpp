#include "tracks/trackpointlistobject.h"

#include <QtGlobal>

#include <functional>

#include "app/menuinfoitem.h"
#include "app/menuinfoitemlist.h"
#include "settings/units/unithandler.h"
#include "tracks/track.h"
#include "tracks/trackdrawingindicatorinfo.h"
#include "tracks/trackmanager.h"
#include "tracks/trackpoint.h"
#include "tracks/trackpointlistmodelwrapper.h"
#include "tracks/trackslogging.h"
#include "ui/coordinateinputfield.h"
#include "ui/datetimefield.h"
#include "ui/doubleinputfield.h"
#include "ui/fontawesomesymbols.h"
#include "ui/genericfieldlist.h"
#include "ui/intinputfield.h"
#include "ui/translator.h"

TrackPointListObject::TrackPointListObject(Track *track, TrackManager *trackManager, AbstractManager *appManager,
                                           QObject *parent)
    : AbstractListManager(parent)
    , m_track(track)
    , m_trackPointListModel(new TrackPointListModelWrapper(track, this))
    , m_trackManager(trackManager)
    , m_appManager(appManager)
{
    updateMenus();
}

TrackPointListObject::~TrackPointListObject() = default;

Track *TrackPointListObject::track() const
{
    return m_track;
}

TrackManager *TrackPointListObject::trackManager() const
{
    return m_trackManager;
}

AbstractManager *TrackPointListObject::appManager() const
{
    return m_appManager;
}

bool TrackPointListObject::update_track(Track *track)
{
    if (m_track == track)
        return false;
    m_track = track;
    emit trackChanged(m_track);
    return true;
}

bool TrackPointListObject::update_trackPointListModel(TrackPointListModelWrapper *trackPointListModel)
{
    if (m_trackPointListModel == trackPointListModel)
        return false;
    m_trackPointListModel = trackPointListModel;
    emit trackPointListModelChanged(m_trackPointListModel);
    return true;
}

void TrackPointListObject::handleClose(int)
{
    emit requestClose();
}

void TrackPointListObject::createMenus(FontAwesomeSymbols *, Translator *translator)
{
    MenuInfoItem *close = bottomMenus()->createItem(translator->strClose(), QString(), true, MenuInfoItem::MT_Button);
    connect(close, &MenuInfoItem::triggered, this, [this]() { handleClose(windowId()); });
}

void TrackPointListObject::selectTrackpoint(int index)
{
    if (m_track)
        m_track->setDrawingIndicatorIndex(index);
}

void TrackPointListObject::createPopupMenuForListEntry(int index)
{
    createPopupMenuForListEntry(m_track ? m_track->getTrackPointAtIndex(index) : nullptr);
}

void TrackPointListObject::createPopupMenuForListEntry(TrackPoint *point)
{
    if (!point || !m_track) {
        qCWarning(lcTracks) << "TrackPointListObject nullptr";
        return;
    }
    const int index = m_track->getIndexForTrackPoint(point);
    MenuInfoItemList *entries = popupMenuEntries();
    entries->clear();
    Translator *texts = Translator::instance();
    FontAwesomeSymbols *symbols = FontAwesomeSymbols::instance();
    MenuInfoItem *edit = entries->createItem(texts->strEdit(), symbols->fa_edit(), true, MenuInfoItem::MT_Icon);
    connect(edit, &MenuInfoItem::triggered, this, [this, index]() { editPoint(index); });
    MenuInfoItem *remove = entries->createItem(texts->strDelete(), symbols->fa_trash(), true, MenuInfoItem::MT_Icon);
    connect(remove, &MenuInfoItem::triggered, this, [this, index]() { deletePoint(index); });
}

void TrackPointListObject::editPoint(int index)
{
    GenericFieldList *fields = createTrackPointEditFields(index);
    if (!fields)
        return;
    auto *menus = new MenuInfoItemList(this);
    MenuInfoItem *close =
        menus->createItem(Translator::instance()->strClose(), QString(), true, MenuInfoItem::MT_Button);
    const QPointer<GenericFieldList> form(fields);
    const QPointer<MenuInfoItemList> guard(menus);
    const auto leave = [this, guard]() {
        if (!guard)
            return;
        guard->deleteLater();
        emit requestShowDialog();
    };
    connect(close, &MenuInfoItem::triggered, this, [form, leave]() {
        if (form)
            emit form->save();
        leave();
    });
    // A form whose point left the track ends without saving and brings the list back too.
    connect(fields, &GenericFieldList::cancel, this, leave);
    emit requestHideDialog();
    emit showFieldEdit(Translator::instance()->strEditTrackPoints(), fields, menus, nullptr, false);
}

void TrackPointListObject::deletePoint(int index)
{
    if (m_trackManager && m_track)
        m_trackManager->removeTrackPoint(m_track, index);
}

TrackPoint *TrackPointListObject::formPoint(const std::shared_ptr<int> &index) const
{
    return m_track && *index >= 0 ? m_track->getTrackPointAtIndex(*index) : nullptr;
}

GenericFieldList *TrackPointListObject::createTrackPointEditFields(int pointIndex)
{
    const TrackPoint *point = m_track ? m_track->getTrackPointAtIndex(pointIndex) : nullptr;
    if (!point)
        return nullptr;
    Translator *texts = Translator::instance();
    UnitHandler *units = UnitHandler::instance();
    auto *fields = new GenericFieldList(this);

    // The form's point, by index: moved along while points are added or removed before it,
    // -1 once it left the track. Every handler re-reads the point through it.
    const auto index = std::make_shared<int>(pointIndex);
    const auto end = [fields, index]() {
        if (*index >= 0)
            emit fields->cancel();
    };
    connect(fields, &GenericFieldList::cancel, this, [fields, index]() {
        *index = -1;
        emit fields->editingFinished();
        fields->deleteLater();
    });
    connect(m_track, &Track::trackPointAdded, fields, [index](const QGeoCoordinate &, int added) {
        if (*index >= 0 && added <= *index)
            ++*index;
    });
    connect(m_track, &Track::trackPointRemoved, fields, [index, end](int removed) {
        if (removed == *index)
            end();
        else if (*index >= 0 && removed < *index)
            --*index;
    });
    connect(m_track, &Track::trackReloadPath, fields, [this, index, end]() {
        if (!formPoint(index))
            end();
    });
    connect(m_track, &QObject::destroyed, fields, end);

    auto *position = new CoordinateInputField(texts->strPosition(), point->coordinate());
    connect(position, &CoordinateInputField::coordinateChanged, this, [this, index](const QGeoCoordinate &value) {
        if (TrackPoint *p = formPoint(index))
            p->setCoordinate(value);
    });
    fields->append(position);

    const auto addDouble = [this, fields, index](const QString &label, double shown, const QString &appendix,
                                                 double minimum, double maximum,
                                                 std::function<void(TrackPoint *, double)> store) {
        auto *field = new DoubleInputField(label, shown);
        field->update_appendix(appendix);
        field->update_minimum(minimum);
        field->update_maximum(maximum);
        connect(field, &DoubleInputField::valueChanged, this, [this, index, store](double value) {
            if (TrackPoint *p = formPoint(index))
                store(p, value);
        });
        fields->append(field);
    };
    const auto addInt = [this, fields, index](const QString &label, int shown, const QString &appendix, int minimum,
                                              int maximum, std::function<void(TrackPoint *, int)> store) {
        auto *field = new IntInputField(label, shown);
        field->update_appendix(appendix);
        field->update_minimum(minimum);
        field->update_maximum(maximum);
        connect(field, &IntInputField::valueChanged, this, [this, index, store](int value) {
            if (TrackPoint *p = formPoint(index))
                store(p, value);
        });
        fields->append(field);
    };
    // Writes value into member only when it differs after narrowing to the member's width.
    const auto storeFloat = [](float TrackPoint::*member, std::function<double(double)> convert) {
        return [member, convert](TrackPoint *p, double value) {
            const float narrowed = float(convert(value));
            if (p->*member != narrowed)
                p->*member = narrowed;
        };
    };
    const auto asIs = [](double value) { return value; };
    const auto storeShort = [](short TrackPoint::*member) {
        return [member](TrackPoint *p, int value) {
            if (p->*member != short(value))
                p->*member = short(value);
        };
    };
    const auto storeInt = [](int TrackPoint::*member) {
        return [member](TrackPoint *p, int value) {
            if (p->*member != value)
                p->*member = value;
        };
    };
    const auto fromShortDistance = [units](double value) { return units->convertShortDistanceToMeters(value); };
    const QString shortDistance = units->getShortDistanceString();

    addDouble(texts->strAltitude(), units->convertMetersToShortDistance(point->altitude()), shortDistance, -10000,
              100000, [fromShortDistance](TrackPoint *p, double value) { p->setAltitude(fromShortDistance(value)); });

    auto *date = new DateTimeField(texts->strDate(), point->time);
    connect(date, &DateTimeField::dateTimeChanged, this, [this, index](const QDateTime &value) {
        TrackPoint *p = formPoint(index);
        if (p && p->time != value)
            p->time = value;
    });
    fields->append(date);

    addDouble(texts->strSpeed(), units->convertKilometersToLongDistance(point->speed), units->getSpeedString(), 0,
              10000, storeFloat(&TrackPoint::speed, [units](double value) {
                  return units->convertLongDistanceToKilometers(value);
              }));
    addDouble(texts->strCourse(), point->course, QStringLiteral("°"), 0, 360, storeFloat(&TrackPoint::course, asIs));
    addDouble(texts->strDistance(), units->convertMetersToShortDistance(point->distance), shortDistance, 0, 1000000,
              storeFloat(&TrackPoint::distance, fromShortDistance));
    addDouble(texts->strPower(), point->watt, texts->strWatt(), 0, 10000, storeFloat(&TrackPoint::watt, asIs));
    addInt(texts->strBeatsPerMinute(), point->bpm, QString(), 0, 1000, storeShort(&TrackPoint::bpm));
    addInt(texts->strCadence(), point->cadence, QString(), 0, 10000, storeShort(&TrackPoint::cadence));
    addDouble(texts->strTemperature(), units->convertCelsiusToTemperature(point->temperature),
              units->getTemperatureString(), -200, 200, storeFloat(&TrackPoint::temperature, [units](double value) {
                  return units->convertTemperatureToCelsius(value);
              }));
    addDouble(texts->strLightIntensity(), point->lightintensity, texts->strLux(), 0, 10000,
              storeFloat(&TrackPoint::lightintensity, asIs));
    addDouble(texts->strHumidity(), point->humidity, QStringLiteral("%"), 0, 100,
              storeFloat(&TrackPoint::humidity, asIs));
    addInt(texts->strHeartBeats(), point->heartBeats, QString(), 0, 10000, storeShort(&TrackPoint::heartBeats));
    addInt(texts->strCalories(), point->calories, texts->strKiloCalories(), 0, 10000, storeInt(&TrackPoint::calories));
    addInt(texts->strAirPressure(), point->airPressure, texts->strMillibar(), 0, 1000000,
           storeInt(&TrackPoint::airPressure));
    addInt(texts->strSteps(), point->steps, QString(), 0, 10000, storeInt(&TrackPoint::steps));

    // Saving hands the point to the track manager, which recomputes its distance (except on
    // the first point), stores it with its neighbour and the track, and announces the move.
    connect(fields, &GenericFieldList::save, this, [this, fields, index]() {
        TrackPoint *p = formPoint(index);
        const int at = *index;
        *index = -1;
        emit fields->editingFinished();
        if (p && m_trackManager)
            m_trackManager->updateTrackPoint(m_track, p->coordinate(), at);
        fields->deleteLater();
    });
    return fields;
}

#include "moc_trackpointlistobject.cpp"
