/*
 * Compares types by key, texts, presets and icon pixels, so a changed picture alone makes them
 * differ.
 */
#include "planning/geolocators/GLMetaType.h"

namespace Tvl::GL {

bool GLMetaType::operator==(const GLMetaType &other) const
{
    return key == other.key && name == other.name && iconFile == other.iconFile
        && presetValues == other.presetValues && image == other.image;
}

} // namespace Tvl::GL
