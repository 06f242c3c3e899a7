/*
 * Keeps a geo-locator layer in step with a collection that it shares with other code through a
 * lock. The constructor subscribes to the collection's two signals: a content change leads to a
 * full refresh or just a state update, a setup change to a full refresh. The count taken at each
 * refresh is what later content changes are compared against.
 */
#include "views/GeoLocLayerEx.h"

#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"

GeoLocLayerEx::GeoLocLayerEx(Tvl::GL::GLCollectionWrapper *collection, QObject *parent)
    : Tvl::ViewLayers::GeoLocLayer(parent)
{
    setCollectionWrapper(collection);
    if (collection) {
        connect(collection, &Tvl::GL::GLCollectionWrapper::changed, this,
            &GeoLocLayerEx::onCollectionChanged);
        connect(collection, &Tvl::GL::GLCollectionWrapper::changedSetup, this,
            &GeoLocLayerEx::onSetupChanged);
    }
}

void GeoLocLayerEx::refresh()
{
    if (Tvl::GL::GLCollectionWrapper *wrapper = collectionWrapper()) {
        m_drawnCount = wrapper->lockCollection(false)->count();
        wrapper->unlockQuietly();
    }
    GeoLocLayer::refresh();
}

void GeoLocLayerEx::onCollectionChanged(int change)
{
    if (!isVisible())
        return;
    int effective = change;
    if (change == 3) {
        int count = 0;
        if (Tvl::GL::GLCollectionWrapper *wrapper = collectionWrapper()) {
            count = wrapper->lockCollection(false)->count();
            wrapper->unlockQuietly();
        }
        // Change 3 does not tell what happened, so the count decides: 12 now against 10 at the
        // last refresh redraws, 10 against 10 only updates the state.
        effective = count > m_drawnCount ? 1 : 2;
    }
    if (effective == 1)
        refresh();
    else if (effective == 2)
        updateState();
    else
        return;
    emit HasUpdate(Tvl::Math::Rect2D());
}

void GeoLocLayerEx::onSetupChanged()
{
    refresh();
    emit HasUpdate(Tvl::Math::Rect2D());
}

bool GeoLocLayerEx::geoLocatorClicked(Tvl::GL::GeoLocator geoLocator)
{
    Tvl::GL::GLCollectionWrapper *wrapper = collectionWrapper();
    if (!wrapper)
        return true;
    const bool wasSelected = geoLocator.isSelected();
    Tvl::GL::GeoLocCollection *collection = wrapper->lockCollection(false);
    collection->clearSelection();
    Tvl::GL::GeoLocator *found = collection->findById(geoLocator.id());
    if (found && !wasSelected) {
        found->setSelected(true);
        wrapper->unlockQuietly();
        // Emitted after unlocking, because the slots may lock the collection themselves.
        emit wrapper->changed(2);
    } else {
        wrapper->unlockQuietly();
    }
    return true;
}
