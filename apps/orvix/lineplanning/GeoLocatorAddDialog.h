#pragma once

class GeoLocatorHandling;
class QWidget;

namespace Tvl::GL {
class GeoLocator;
}

// Shows the proposal in the geo-locator edit dialog, as a new one, with the collection's
// set-up and meta definitions; on OK the edited geo-locator is added, not selected. False
// when the dialog was cancelled.
bool addGeoLocatorWithDialog(
    const Tvl::GL::GeoLocator &proposal, GeoLocatorHandling &service, QWidget *parent);
