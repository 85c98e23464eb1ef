#include "screen/platform_state.h"

namespace bronquel {

PlatformState Platform;

}  // namespace bronquel
