#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>

class AbstractTileProviderThread;
class MapPluginGlobalSettings;

/// One row of the tile fetcher's provider table: the provider thread class that serves
/// a map kind, and how to create one. Two map kinds with the same class share a running
/// thread when the engine switches between them.
class TileProviderClass
{
public:
    using Factory = std::function<AbstractTileProviderThread *(MapPluginGlobalSettings *settings, QObject *parent)>;

    TileProviderClass() = default;
    TileProviderClass(const QMetaObject *metaObject, Factory factory);

    /// The row of a provider class constructed from (settings, parent).
    template<class Provider>
    static TileProviderClass of()
    {
        return TileProviderClass(
            &Provider::staticMetaObject,
            [](MapPluginGlobalSettings *settings, QObject *parent) -> AbstractTileProviderThread * {
                return new Provider(settings, parent);
            });
    }

    bool isValid() const { return m_metaObject && m_factory; }
    /// Whether the thread is of exactly this class.
    bool isClassOf(const AbstractTileProviderThread *thread) const;
    /// A new, not yet started provider thread.
    AbstractTileProviderThread *create(MapPluginGlobalSettings *settings, QObject *parent) const;

private:
    const QMetaObject *m_metaObject = nullptr;
    Factory m_factory;
};
