#pragma once
// std::bit_cast for the standard libraries that lack it (the web build's): both compilers have
// the builtin it is made of.

#include <type_traits>

namespace engine {

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bitCast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

} // namespace engine
