// Number reading is not an operating-system service: it lives in
// buildlib/c_numbers.h. This header keeps the old names for the code that
// still includes it here; new code includes the build library's header.
#ifndef BAKE_PLATFORM_C_NUMBERS_H_
#define BAKE_PLATFORM_C_NUMBERS_H_

#include "buildlib/c_numbers.h"

namespace platform {

using buildlib::IsCSpace;
using buildlib::NarrowToFloat;
using buildlib::ReadCInt;

}  // namespace platform

#endif  // BAKE_PLATFORM_C_NUMBERS_H_
