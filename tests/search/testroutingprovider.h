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
/// adds one field of its own to the form, and speaks through the fakes, through nothing, or
/// through the platform's engine and player.
class TestRoutingProvider : public AbstractRoutingProvider
{
    Q_OBJECT

public:
    enum Output {
        FakeOutput,
        NoOutput,
        SystemOutput
    };

    explicit TestRoutingProvider(QObject *parent = nullptr, Output output = FakeOutput)
        : AbstractRoutingProvider(ST_TrackRoutingProvider, QStringLiteral("TrackRoutingProvider"), parent)
        , m_output(output)
    {
    }

    using AbstractRoutingProvider::soundPlayer;
    using AbstractRoutingProvider::speechEngine;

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
    void handlePosition(const QGeoCoordinate &position, double heading) override
    {
        positions.append({position, heading});
    }
    void fillSettingFields(GenericFieldList *fields, Translator *, AbstractManager *) override
    {
        fields->append(new InfoTextField(QStringLiteral("own field")));
    }
    void handleTrackChanged() override { ++trackChanges; }
    SpeechEngine *createSpeechEngine() override
    {
        if (m_output == SystemOutput)
            return AbstractRoutingProvider::createSpeechEngine();
        return m_output == FakeOutput ? new FakeSpeechEngine(this) : nullptr;
    }
    SoundPlayer *createSoundPlayer() override
    {
        if (m_output == SystemOutput)
            return AbstractRoutingProvider::createSoundPlayer();
        return m_output == FakeOutput ? new FakeSoundPlayer(this) : nullptr;
    }

private:
    Output m_output;
};
