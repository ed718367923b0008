#pragma once

#include <functional>

namespace platform::render {

// Qt's raster engine splits each fill or blend of more rows than this among the threads of its
// global pool, the drawing thread waiting for them, unless the drawing thread is one of the pool's.
inline constexpr int kSplitRows = 96;

// Runs `paint` on a thread of Qt's global pool, this thread waiting, and tells whether it did (not
// when this thread is one of the pool's, or when no thread of the pool is free now). Painted there,
// a frame costs one wake-up and one wait instead of one for each large fill, and its pixels are the
// same wherever it is painted so: the split and the whole pass of Qt's smooth scaling differ by a
// shade at a few pixels.
bool paintOnPoolThread(const std::function<void()>& paint);

}  // namespace platform::render
