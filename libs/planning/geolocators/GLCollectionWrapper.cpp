/*
 * Guards one geo-locator collection, its set-up and the meta definitions with a single mutex.
 * Callers either take copies, or lock the collection, work through the pointer and release it with
 * one of the three unlock methods, which differ in what they announce.
 */
#include "planning/geolocators/GLCollectionWrapper.h"

namespace Tvl::GL {

IAccess::~IAccess() = default;

GLCollectionWrapper::GLCollectionWrapper(QObject *parent)
    : QObject(parent)
{ }

GLCollectionWrapper::~GLCollectionWrapper() = default;

// The pointer may only be used until the matching unlock. Calling copy or a getter from the same
// thread in between would deadlock.
GeoLocCollection *GLCollectionWrapper::lockCollection(bool trackChanges)
{
    m_mutex.lock();
    m_trackChanges = trackChanges;
    // The snapshot is taken under the lock, before the caller can edit anything, so the later
    // comparison covers exactly this lock's changes.
    if (trackChanges)
        m_snapshot = m_collection;
    return &m_collection;
}

void GLCollectionWrapper::unlockAndNotify()
{
    eGLChange change = GLNoChange;
    if (m_trackChanges) {
        // The comparison needs the lock still held; only the result is carried past the unlock to
        // the signal.
        change = m_collection.compare(m_snapshot);
        m_trackChanges = false;
        m_snapshot.clear();
    }
    m_mutex.unlock();
    if (change != GLNoChange)
        emit changed(change);
}

void GLCollectionWrapper::unlockWithDataChange()
{
    m_trackChanges = false;
    m_mutex.unlock();
    emit changed(GLDataChanged);
}

void GLCollectionWrapper::unlockQuietly()
{
    m_trackChanges = false;
    m_mutex.unlock();
}

GeoLocCollection GLCollectionWrapper::copy()
{
    QMutexLocker lock(&m_mutex);
    return m_collection;
}

GLSetup GLCollectionWrapper::getSetup()
{
    QMutexLocker lock(&m_mutex);
    return m_setup;
}

GLMetaDef GLCollectionWrapper::getMetaDefinitions()
{
    QMutexLocker lock(&m_mutex);
    return m_metaDefinitions;
}

void GLCollectionWrapper::setSetup(const GLSetup &setup, bool force)
{
    bool changedNow = false;
    {
        QMutexLocker lock(&m_mutex);
        if (setup != m_setup || force) {
            // Must be worked out before m_setup is overwritten, as it compares the old and new
            // names.
            const bool reread
                = setup.metaDefName() != m_setup.metaDefName() || m_metaDefinitions.types().empty();
            m_setup = setup;
            // A failed parse leaves no types behind, so the next accepted set-up tries to read the
            // definition again.
            if (reread
                && !m_metaDefinitions.parse(
                    geoLocatorSetupPath() + QLatin1Char('/') + setup.metaDefName() + ".csv"))
                m_metaDefinitions.clear();
            changedNow = true;
        }
    }
    if (changedNow)
        emit changedSetup();
}

} // namespace Tvl::GL
