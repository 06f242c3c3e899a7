#pragma once

namespace Tvl::Widgets::detail {

// Makes sure the library's images (":/images/...") are registered.
void registerWidgetResources();

} // namespace Tvl::Widgets::detail
