#include "util/widgets/IFileChooser.h"

namespace Tvl::Util {

IFileChooser::~IFileChooser() = default;

} // namespace Tvl::Util
