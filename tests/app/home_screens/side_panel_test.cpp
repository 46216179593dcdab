// The home screen's side panel with a fixture home list of square icons: after the column's
// jump to its end and the scroll back, the first icon stands whole in the scroll window on
// every stage shape and list length, and the icons keep the placement's spacing.
#include <cmath>

#include "app/core/Constants.h"
#include "app/core/Utilities.h"
#include "app/promo/DynamicMoreApps.h"
#include "app/promo/PromoAppRecord.h"
#include "home_fixture.h"
#include "platform/display/container.h"
#include "platform/display/graphics.h"

namespace app::testing {
namespace {

std::vector<PromoIcon> squareIcons(int n) {
  std::vector<PromoIcon> icons;
  for (int i = 0; i < n; ++i) {
    auto s = std::make_shared<plat::Sprite>();
    s->graphics().beginFill(0x3366CC);
    s->graphics().drawRect(0, 0, 100, 100);
    s->graphics().endFill();
    PromoIcon icon;
    icon.icon = s;
    icon.record.fields = {{"type", "appstore"},
                          {"scale", "0.14"},
                          {"name", "app" + std::to_string(i) + ".png"},
                          {"clickLink", "https://store.test/app" + std::to_string(i)}};
    icons.push_back(std::move(icon));
  }
  return icons;
}

class SidePanelTest : public HomeScreensTest {};

TEST_F(SidePanelTest, AfterTheScrollBackTheFirstIconStandsWholeInTheWindow) {
  struct Case {
    const char* name;
    StageShape shape;
    int icons;
  };
  const Case cases[] = {
      {"phone, 3 icons", kPhone, 3},     {"phone, 6 icons", kPhone, 6},
      {"phone, 12 icons", kPhone, 12},   {"tablet, 6 icons", kTablet, 6},
      {"tablet, 12 icons", kTablet, 12}, {"wide, 5 icons", kWide, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.shape);
    MoreApps::setLoadedImages(squareIcons(c.icons));
    auto panel = DynamicMoreApps::create();
    ASSERT_TRUE(panel);
    stage().addChild(panel);
    frames(75);  // the jump to the end, then the 1,000 ms scroll back
    auto touch = panel->findChild("moreAppsTouchArea");
    ASSERT_TRUE(touch);
    const double window = touch->height();
    const double scrollY = Utilities::getScrollPosition(ScrollName::DYNAMIC_MOREAPPS).y;
    EXPECT_NEAR(scrollY, 0, 0.5) << "back at the start";
    const auto& icons = panel->icons();
    ASSERT_EQ(icons.size(), static_cast<std::size_t>(c.icons));
    auto column = icons[0].icon->parent();
    ASSERT_TRUE(column);
    const plat::Rect first = icons[0].icon->getBounds(column);
    EXPECT_GE(first.y, scrollY - 0.5) << "the first icon is not cut at the window's top";
    EXPECT_LE(first.bottom(), scrollY + window + 0.5);
    // The placement's step between icons is kept.
    const double step = icons[1].icon->y() - icons[0].icon->y();
    EXPECT_GT(step, first.height * (c.icons > 5 ? 0.9 : 1.0));
    for (std::size_t i = 2; i < icons.size(); ++i)
      EXPECT_NEAR(icons[i].icon->y() - icons[i - 1].icon->y(), step, 0.01) << i;
    panel->destroy();
    panel->removeFromParent();
  }
}

}  // namespace
}  // namespace app::testing
