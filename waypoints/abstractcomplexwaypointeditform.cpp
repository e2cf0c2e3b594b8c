// The waypoint editor's form: the fields of AbstractComplexWaypointManager::fillWaypointEditFields,
// their handlers, the form's save and cancel and the altitude look-up of "Fix height".

#include "waypoints/abstractcomplexwaypointmanager.h"

#include <QVariant>

#include "app/webaddress.h"
#include "elevation/abstractelevationdataprovider.h"
#include "settings/units/unithandler.h"
#include "tracks/categorymanager.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/comboboxbuttonfield.h"
#include "ui/coordinateinputfield.h"
#include "ui/datetimefield.h"
#include "ui/doubleinputfield.h"
#include "ui/genericfield.h"
#include "ui/genericfieldlist.h"
#include "ui/textinputfield.h"
#include "ui/translator.h"
#include "waypoints/trackwaypoint.h"
#include "waypoints/waypointslogging.h"

GenericFieldList *AbstractComplexWaypointManager::fillWaypointEditFields(TrackWaypoint *wp)
{
    auto *fields = new GenericFieldList(this);
    if (!wp)
        return fields;
    Translator *translator = Translator::instance();
    UnitHandler *units = UnitHandler::instance();
    const QString shortUnit = units->getShortDistanceString();
    const QString advanced = translator->strAdvanced();
    const QPointer<TrackWaypoint> waypoint(wp);

    // The distance as it is now; the line does not follow later changes.
    fields->append(
        new GenericField(QStringLiteral("%1: %2").arg(translator->strDistanceToMapCenter(),
                                                      units->getStringForDistance(int(wp->distanceToLocation()))),
                         GenericField::FT_Generic));

    auto *visible = new CheckboxField(translator->strVisible(), wp->visible());
    connect(visible, &CheckboxField::checkedChanged, wp, &AbstractWaypoint::update_visible);
    fields->append(visible);

    auto *moveable = new CheckboxField(translator->strMoveable(), wp->moveable());
    connect(moveable, &CheckboxField::checkedChanged, wp, &AbstractWaypoint::update_moveable);
    fields->append(moveable);

    auto *name = new TextInputField(translator->strName(), wp->name());
    connect(name, &TextInputField::textChanged, wp, &AbstractWaypoint::update_name);
    fields->append(name);

    addCategoryField(fields, wp);

    auto *comment = new TextInputField(translator->strComment(), wp->description());
    comment->setTextArea(true);
    connect(comment, &TextInputField::textChanged, wp, &AbstractComplexWaypoint::update_description);
    fields->append(comment);

    auto *website = new TextInputField(translator->strWebsite(), wp->url());
    auto *openWebsite = new ButtonField(translator->strOpenWebsite());
    openWebsite->update_visible(!wp->url().isEmpty());
    connect(website, &TextInputField::textChanged, wp, [waypoint, openWebsite](const QString &text) {
        if (waypoint)
            waypoint->update_url(text);
        openWebsite->update_visible(!text.isEmpty());
    });
    connect(openWebsite, &ButtonField::clicked, this, [waypoint]() {
        if (waypoint)
            WebAddress::openWebAddress(waypoint->url());
    });
    fields->append(website);
    fields->append(openWebsite);

    auto *position = new CoordinateInputField(translator->strPosition(), wp->position());
    position->update_section(advanced);
    connect(position, &CoordinateInputField::coordinateChanged, wp, &AbstractWaypoint::update_position);
    fields->append(position);

    auto *altitude =
        new DoubleInputField(translator->strAltitude(), units->convertMetersToShortDistance(wp->position().altitude()));
    altitude->update_section(advanced);
    altitude->update_appendix(shortUnit);
    altitude->update_minimum(-10000.0);
    altitude->update_maximum(100000.0);
    connect(altitude, &DoubleInputField::valueChanged, wp, [waypoint](double value) {
        if (!waypoint)
            return;
        QGeoCoordinate moved = waypoint->position();
        moved.setAltitude(UnitHandler::instance()->convertShortDistanceToMeters(value));
        waypoint->update_position(moved);
    });
    fields->append(altitude);

    auto *fixHeightButton = new ButtonField(translator->strFixHeight());
    fixHeightButton->update_section(advanced);
    fixHeightButton->update_buttonWidth(0);
    const QPointer<DoubleInputField> altitudeGuard(altitude);
    connect(fixHeightButton, &ButtonField::clicked, this, [this, waypoint, altitudeGuard]() {
        if (waypoint && altitudeGuard)
            fixHeight(waypoint, altitudeGuard);
    });
    fields->append(fixHeightButton);

    auto *date = new DateTimeField(translator->strDate(), wp->time());
    date->update_section(advanced);
    connect(date, &DateTimeField::dateTimeChanged, wp, &AbstractWaypoint::update_time);
    fields->append(date);

    auto *distance =
        new DoubleInputField(translator->strDistance(), units->convertMetersToShortDistance(wp->distance()));
    distance->update_section(advanced);
    distance->update_appendix(shortUnit);
    distance->update_minimum(0.0);
    distance->update_maximum(1000000.0);
    connect(distance, &DoubleInputField::valueChanged, wp, [waypoint](double value) {
        if (waypoint)
            waypoint->update_distance(float(UnitHandler::instance()->convertShortDistanceToMeters(value)));
    });
    fields->append(distance);

    // A saved waypoint may have moved: its row shows the distance from where it is now.
    connect(fields, &GenericFieldList::save, this, [this, fields, waypoint]() {
        emit fields->editingFinished();
        fields->deleteLater();
        if (waypoint) {
            saveWaypoint(waypoint);
            if (referencePosition().isValid())
                waypoint->updateDistanceToLocation(referencePosition());
        }
        emit editingFinished();
    });
    connect(fields, &GenericFieldList::cancel, this, [this, fields, waypoint]() {
        emit fields->editingFinished();
        fields->deleteLater();
        // A waypoint never stored goes with the media files attached during the edit.
        if (waypoint && waypoint->dbRowId() < 0) {
            waypoint->deleteMediaFiles();
            waypoint->deleteLater();
        }
        emit editingFinished();
    });
    return fields;
}

CategoryManager *AbstractComplexWaypointManager::waypointCategoryManager() const
{
    CategoryManager *categories =
        m_appManager
            ? qobject_cast<CategoryManager *>(m_appManager->property("waypointCategoryManager").value<QObject *>())
            : nullptr;
    if (!categories)
        qCWarning(lcWaypoints) << "waypoint editor: no waypoint category manager; the category field stays empty";
    return categories;
}

void AbstractComplexWaypointManager::addCategoryField(GenericFieldList *fields, TrackWaypoint *wp)
{
    const QString label = Translator::instance()->strCategory();
    CategoryManager *categories = waypointCategoryManager();
    if (!categories) {
        auto *field = new ComboboxButtonField(label, QStringLiteral("+"));
        field->update_textRole(QStringLiteral("name"));
        fields->append(field);
        return;
    }
    const QPointer<TrackWaypoint> waypoint(wp);
    fields->append(categories->createCategoryField(label, wp->wp_cat_id(), this, [waypoint](qlonglong categoryId) {
        if (waypoint)
            waypoint->update_wp_cat_id(categoryId);
    }));
}

void AbstractComplexWaypointManager::fixHeight(TrackWaypoint *wp, DoubleInputField *altitudeField)
{
    AbstractElevationDataProvider *provider = createElevationDataProvider(true, false);
    if (!provider)
        return;
    const QPointer<DoubleInputField> field(altitudeField);
    connect(provider, &AbstractElevationDataProvider::altitudeDataReady, this,
            [this, provider, field](const QVector<double> &altitudes, const QList<QGeoCoordinate> &, bool canceled) {
                // No elevation data for the place (NO_DATA) is no altitude: the waypoint keeps
                // its own.
                if (!canceled && !altitudes.isEmpty() && altitudes.first() != AbstractElevationDataProvider::NO_DATA
                    && field) {
                    // The field's handler writes the altitude into the waypoint.
                    field->set_value(UnitHandler::instance()->convertMetersToShortDistance(altitudes.first()));
                    emit showToast(Translator::instance()->strSuccess(), true, 3000);
                }
                provider->deleteLater();
            });
    provider->getAltitudeAsync(wp->position());
}
