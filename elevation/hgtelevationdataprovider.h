#pragma once

#include <QByteArray>
#include <QGeoCoordinate>
#include <QString>

#include <memory>

#include "elevation/abstractelevationdataprovider.h"

class HgtFileCache;

/// The elevation provider over SRTM ".hgt" files in one elevation folder: one file per
/// whole-degree cell, named after its south-west corner ("N47E011.hgt"), holding side x side
/// big-endian 16-bit samples row by row from the north-west corner (-32768 marks a void).
///
/// The folder is a plain string held by the provider: the settings' elevation folder, followed
/// when it changes (first constructor), or a given folder (second constructor, for threads
/// that must not read the settings object). File names are built from coordinates only, so a
/// look-up never reads outside the folder. Loaded files stay in a cache bounded to 128 MiB.
///
/// Cells without a file answer -32768; unless the provider is silent, such a call first sends
/// one message naming the missing files and the folder, then its answer.
class HgtElevationDataProvider : public AbstractElevationDataProvider
{
    Q_OBJECT

public:
    /// The largest file accepted: 3601 x 3601 samples (one arc second).
    static constexpr int MAX_SAMPLES_PER_SIDE = 3601;
    /// The bytes the loaded files of one provider may hold.
    static constexpr qint64 CACHE_BYTES = 128 * 1024 * 1024;

    /// Over the elevation folder of the settings object, following its changes. GUI thread.
    explicit HgtElevationDataProvider(QObject *parent = nullptr);
    /// Over the given folder; reads no settings, so it may be made on any thread.
    HgtElevationDataProvider(const QString &folder, QObject *parent);
    /// Waits for the running look-up.
    ~HgtElevationDataProvider() override;

    QString folder() const { return m_folder; }
    /// Uses another folder from the next look-up on; forgets the loaded files.
    void setFolder(const QString &folder);

    /// "%c%02d%c%03d.hgt" of 'N' or 'S' and |floor(latitude)|, 'E' or 'W' and
    /// |floor(longitude)|; with the path, led by the folder and the directory separator.
    /// Empty for a coordinate outside -90..90, -180..180 (or not a number), and with the path
    /// when the provider has no folder.
    QString getHgtFileName(const QGeoCoordinate &coordinate, bool withPath) const;

    /// Reads the elevation file at `path`. Empty when the file is missing, empty, larger than
    /// MAX_SAMPLES_PER_SIDE squared samples, or not 2 x side x side bytes, with
    /// side = ceil(sqrt(size / 2)); the outputs are then left untouched. Otherwise the samples
    /// per side become side and the arc seconds per sample 3 for side 1201, else 1, and with
    /// `readData` the whole file is returned (empty when it cannot be read).
    static QByteArray loadHgtFile(const QString &path, int *arcSecondsPerSample, int *samplesPerSide, bool readData);

    /// The height in metres at the point, bilinear between the four samples around it. The
    /// point is placed by samples per side: row (floor(latitude) + 1 - latitude) x (side - 1)
    /// from the north edge, column (longitude - floor(longitude)) x (side - 1); for the
    /// standard sizes this equals 3600 / arc seconds per degree, so the arc seconds are not
    /// needed. A sample beyond the data counts as -32768, and samples below -10000 take the
    /// largest of the four (so four voids give -32768).
    static float getInterpolatedAltitude(double latitude, double longitude, int arcSecondsPerSample, int samplesPerSide,
                                         const QByteArray *data);

protected:
    LookupJob createLookupJob(const QList<QGeoCoordinate> &coordinates) override;
    void deliverLookup(const Lookup &lookup, const QList<QGeoCoordinate> &coordinates) override;

private:
    QString m_folder;
    std::shared_ptr<HgtFileCache> m_cache;
};
