// The compiler's check of printf-style messages against their arguments.
//
// Every message is formatted by the C99 printf family on every system: on
// Windows MinGW's own implementation (see the top-level CMakeLists.txt), not
// the system's C run-time, so "%zu" and the like mean the same everywhere and
// the check must know that.
#ifndef BAKE_PLATFORM_PRINTF_FORMAT_H_
#define BAKE_PLATFORM_PRINTF_FORMAT_H_

// Marks a function whose argument `format_index` is a printf format and whose
// arguments from `first_argument` on fill it.
#ifdef __MINGW32__
#define BAKE_PRINTF_FORMAT(format_index, first_argument) \
  __attribute__((format(gnu_printf, format_index, first_argument)))
#else
#define BAKE_PRINTF_FORMAT(format_index, first_argument) \
  __attribute__((format(printf, format_index, first_argument)))
#endif

#endif  // BAKE_PLATFORM_PRINTF_FORMAT_H_
