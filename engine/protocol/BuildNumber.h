#pragma once

#include <cstdint>

// The build number of both programs, shown in their titles and compared with the newest published
// build and with the devices' firmware version.
inline constexpr int32_t BUILD_NUMBER = 240719;
