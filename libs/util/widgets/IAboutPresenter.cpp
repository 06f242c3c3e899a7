#include "util/widgets/IAboutPresenter.h"

namespace Tvl::AppUtil {

IAboutPresenter::~IAboutPresenter() = default;

} // namespace Tvl::AppUtil
