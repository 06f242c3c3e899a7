/*
 * Runs the edit dialog modally on a proposal and hands the result to the service, which works out
 * the line offsets as it adds it. Cancel leaves the collection as it was.
 */
#include "lineplanning/GeoLocatorAddDialog.h"

#include "lineplanning/GeoLocatorHandling.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/widgets/DiaEditGeoLoc.h"

bool addGeoLocatorWithDialog(
    const Tvl::GL::GeoLocator &proposal, GeoLocatorHandling &service, QWidget *parent)
{
    // Copies, so the collection is not locked while the dialog waits.
    Tvl::GL::GLCollectionWrapper *wrapper = service.collectionWrapper();
    // Declared before the dialog, which gets pointers to both copies, so they are destroyed after
    // it.
    const Tvl::GL::GLSetup setup = wrapper->getSetup();
    const Tvl::GL::GLMetaDef metaDef = wrapper->getMetaDefinitions();
    Tvl::AppWidgets::DiaEditGeoLoc dialog(proposal, true, QString(), parent);
    dialog.setGeoLocator(false, &setup, &metaDef);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Tvl::GL::GeoLocator added = dialog.getGeoLocator();
    added.setSelected(false);
    service.addGeoLocator(added);
    return true;
}
