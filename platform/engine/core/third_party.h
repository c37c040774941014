/*
 * Defines a pair of macros that silence chosen GCC-style warnings around an include and then
 * restore the earlier settings. Use both, in order, within one source file: without the closing
 * one the warnings stay off for the rest of it.
 */
#pragma once
// Brackets the inclusion of third-party implementation code (stb) that does not build clean
// under our warnings.

#define VH_BEGIN_THIRD_PARTY_CODE                                                                            \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wunused-function\"")                   \
        _Pragma("GCC diagnostic ignored \"-Wmissing-field-initializers\"")                                   \
            _Pragma("GCC diagnostic ignored \"-Wsign-compare\"")                                             \
                _Pragma("GCC diagnostic ignored \"-Wunused-parameter\"")                                     \
                    _Pragma("GCC diagnostic ignored \"-Wunused-but-set-variable\"")                          \
                        _Pragma("GCC diagnostic ignored \"-Wimplicit-fallthrough\"")                         \
                            _Pragma("GCC diagnostic ignored \"-Wpedantic\"")

#define VH_END_THIRD_PARTY_CODE _Pragma("GCC diagnostic pop")
