#pragma once
// The ui tests use the render tests' helpers: a quiet log and a scratch folder.

#include "platform/render/render_test_support.h"

namespace uitest {
using rendertest::logCount;
using rendertest::logged;
using rendertest::ScratchDir;
} // namespace uitest
