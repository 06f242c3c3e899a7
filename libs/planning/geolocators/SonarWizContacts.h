#pragma once

#include <QString>

namespace Tvl::GL {

class GeoLocCollection;

// Appends one point per live, named contact of a contact database (table
// "ContactData") in table order; coordinates are taken as they are. True when
// any came in; otherwise the target is unchanged.
bool readSonarWizContacts(GeoLocCollection &target, const QString &fileName);

} // namespace Tvl::GL
