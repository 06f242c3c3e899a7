#pragma once

#include "planning/geolocators/GLMetaDef.h"
#include "planning/geolocators/GLSetup.h"
#include "planning/geolocators/GeoLocCollection.h"

#include <QMutex>
#include <QObject>

namespace Tvl::GL {

// The one shared collection of a program behind a plain (not recursive) lock.
// A tracked lock compares on release and announces what changed; signals are
// emitted only after the lock is released, so receivers may lock again.
class GLCollectionWrapper : public QObject
{
    Q_OBJECT

public:
    explicit GLCollectionWrapper(QObject *parent = nullptr);
    ~GLCollectionWrapper() override;

    // Holds the lock until unlockAndNotify or unlockWithDataChange.
    GeoLocCollection *lockCollection(bool trackChanges);
    // With tracking: emits the difference to the collection at the lock, if any.
    void unlockAndNotify();
    // For changes made without tracking: releases and announces a data change.
    void unlockWithDataChange();
    // Releases without announcing anything.
    void unlockQuietly();

    GeoLocCollection copy();

    GLSetup getSetup();
    GLMetaDef getMetaDefinitions();
    // Takes a set-up that differs (or any with force) and reads its meta definition
    // again unless the same one is loaded with types; announces the change.
    void setSetup(const GLSetup &setup, bool force);

signals:
    void changed(int change);
    void changedSetup();

private:
    bool m_trackChanges = false;
    GeoLocCollection m_collection;
    GeoLocCollection m_snapshot;
    GLSetup m_setup;
    GLMetaDef m_metaDefinitions;
    QMutex m_mutex;
};

// Reaches the shared collection of the host program.
class IAccess
{
public:
    virtual ~IAccess();
    virtual GLCollectionWrapper *collectionWrapper() = 0;
};

} // namespace Tvl::GL

Q_DECLARE_INTERFACE(Tvl::GL::IAccess, "Tvl::GL::IAccess")
