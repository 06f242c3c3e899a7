#include "platform/secrets/ISecretStore.h"

namespace Tvl::Platform {

ISecretStore::~ISecretStore() = default;

} // namespace Tvl::Platform
