// The window's icon, drawn at build time, is the icon's drawing at its size.
#include "backends/icon.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bronquel {
namespace {

TEST(WindowIcon, IsTheIconDrawnAtItsSize) {
  const std::vector<std::uint32_t> drawn = DrawIcon(kWindowIconPx);
  ASSERT_EQ(drawn.size(), WindowIcon.size());
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), WindowIcon.begin()));
  // Not a blank table: the tile's corners are clear and its middle is not.
  EXPECT_EQ(WindowIcon[0] >> 24, 0U);
  EXPECT_EQ(WindowIcon[(kWindowIconPx / 2) * kWindowIconPx + kWindowIconPx / 2] >> 24, 0xFFU);
}

}  // namespace
}  // namespace bronquel
