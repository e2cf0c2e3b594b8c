#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QPair>

#include "search/abstractroutingprovider.h"
#include "fakesoundplayer.h"
#include "fakespeechengine.h"
#include "ui/genericfieldlist.h"
#include "ui/infotextfield.h"

/// The smallest routing provider: it records the positions and track changes it is handed,
/// adds one field of its own to the form, and speaks through the fakes (none when made with
/// withOutput false).
class TestRoutingProvider : public AbstractRoutingProvider
{
    Q_OBJECT

public:
    explicit TestRoutingProvider(QObject *parent = nullptr, bool withOutput = true)
        : AbstractRoutingProvider(ST_TrackRoutingProvider, QStringLiteral("TrackRoutingProvider"), parent)
        , m_withOutput(withOutput)
    {
    }

    AbstractDatabaseStorageItem *createInstance() override { return new TestRoutingProvider; }

    FakeSpeechEngine *fakeEngine() const { return qobject_cast<FakeSpeechEngine *>(speechEngine()); }
    FakeSoundPlayer *fakePlayer() const { return qobject_cast<FakeSoundPlayer *>(soundPlayer()); }

    QList<QPair<QGeoCoordinate, double>> positions;
    int trackChanges = 0;
    int starts = 0;

public slots:
    void startRouting() override
    {
        ++starts;
        update_routingState(RS_Routing);
    }
    void stopRouting() override { update_routingState(RS_Stopped); }

protected:
    void handlePosition(const QGeoCoordinate &position, double heading) override { positions.append({position, heading}); }
    void fillSettingFields(GenericFieldList *fields, Translator *, AbstractManager *) override
    {
        fields->append(new InfoTextField(QStringLiteral("own field")));
    }
    void handleTrackChanged() override { ++trackChanges; }
    SpeechEngine *createSpeechEngine() override { return m_withOutput ? new FakeSpeechEngine(this) : nullptr; }
    SoundPlayer *createSoundPlayer() override { return m_withOutput ? new FakeSoundPlayer(this) : nullptr; }

private:
    bool m_withOutput;
};
