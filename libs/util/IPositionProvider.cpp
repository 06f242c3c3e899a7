#include "util/IPositionProvider.h"

namespace Tvl::Util {

IPositionProvider::~IPositionProvider() = default;

} // namespace Tvl::Util
