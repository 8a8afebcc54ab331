/*
 * Builds the interface's icons and crowns as filled paths in a unit box with y running down, and
 * hands them out as shared, read-only shapes. The lookups by enum value and by crown style each
 * read a table that is filled on first use by running the path builders, so later calls return the
 * same objects. The lookup by content name searches two fixed lists and passes a match on to one
 * of those two. Many pictures are made of overlapping parts, so moving one part can open a gap
 * beside another.
 */
#include "content/art/icon_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tavlo::art {
namespace {

using gfx::Path;
using Shape = std::shared_ptr<const gfx::VectorShape>;
constexpr float kPi = 3.14159265358979f;

Shape Make(Path p) {
  return std::make_shared<const gfx::VectorShape>(std::move(p));
}

// A thick line from a to b, as a quadrilateral.
void Bar(Path& p, Vec2 a, Vec2 b, float width) {
  // The offset n is d turned by a right angle and scaled to half the width, so the bar reaches
  // width / 2 to each side of the line. From [0.2, 0.2] to [0.8, 0.8] at width 0.14, len is about
  // 0.849 and n about [-0.05, 0.05].
  const Vec2 d = b - a;
  // The floor avoids a division by zero when a equals b; the bar then collapses to a point.
  const float len = std::max(d.Length(), 1e-6f);
  const Vec2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
  p.Polygon({a + n, b + n, b - n, a - n});
}

// Takes the outer radius on even steps and the inner one on odd steps, so the list holds points *
// 2 corners. With turn at 0 the first corner lies straight above the centre, as y runs down; five
// points give ten corners, 36 degrees apart. With points at 0 the list is empty.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points, float turn = 0.0f) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    const float a = -kPi / 2 + turn + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = i % 2 ? inner : outer;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

void Speaker(Path& p) {
  p.Polygon({{0.14f, 0.38f},
             {0.30f, 0.38f},
             {0.50f, 0.18f},
             {0.50f, 0.82f},
             {0.30f, 0.62f},
             {0.14f, 0.62f}});
}

// Each case adds its outlines to an empty path. There is no default, so an enumerator without a
// case here would come back as an empty path.
Path Build(Icon icon) {
  Path p;
  switch (icon) {
    case Icon::Close:
      Bar(p, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.14f);
      Bar(p, {0.8f, 0.2f}, {0.2f, 0.8f}, 0.14f);
      break;
    case Icon::Back:
      p.Polygon({{0.15f, 0.5f},
                 {0.5f, 0.18f},
                 {0.5f, 0.38f},
                 {0.85f, 0.38f},
                 {0.85f, 0.62f},
                 {0.5f, 0.62f},
                 {0.5f, 0.82f}});
      break;
    case Icon::Gear: {
      std::vector<Vec2> teeth;
      // Corners go in pairs, 11.25 degrees apart: 0 and 1 lie on the outer radius, 2 and 3 on the
      // inner one, and so on, which makes 32 / 4 = 8 teeth.
      for (int i = 0; i < 32; ++i) {
        const float a = static_cast<float>(i) * kPi / 16.0f;
        const float r = (i / 2) % 2 ? 0.34f : 0.44f;
        teeth.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
      }
      p.Polygon(teeth);
      p.Ellipse({0.5f, 0.5f}, {0.14f, 0.14f}, true);
      break;
    }
    case Icon::Sound:
      Speaker(p);
      for (float r : {0.2f, 0.33f}) {
        p.Polygon([&] {
          std::vector<Vec2> v;
          for (int i = 0; i <= 12; ++i) {
            const float a = -0.9f + 1.8f * static_cast<float>(i) / 12.0f;
            v.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
          }
          // The outer edge is walked backwards so the outline closes into a band; walked forwards,
          // its two ends would cross.
          for (int i = 12; i >= 0; --i) {
            const float a = -0.9f + 1.8f * static_cast<float>(i) / 12.0f;
            v.push_back({0.5f + (r + 0.07f) * std::cos(a), 0.5f + (r + 0.07f) * std::sin(a)});
          }
          return v;
        }());
      }
      break;
    case Icon::Mute:
      Speaker(p);
      Bar(p, {0.62f, 0.36f}, {0.88f, 0.64f}, 0.09f);
      Bar(p, {0.88f, 0.36f}, {0.62f, 0.64f}, 0.09f);
      break;
    case Icon::Lock:
      p.RoundRect({0.2f, 0.45f}, {0.6f, 0.45f}, 0.08f);
      p.Ellipse({0.5f, 0.62f}, {0.06f, 0.06f}, true);
      // The shackle goes up the left, over the outer arc, down the right and back along the inner
      // arc, leaving legs 0.1 wide. With y down, the angles from pi to 2 * pi pass above the
      // centre. The legs end at y = 0.46, just inside the body that starts at 0.45, so no gap
      // shows.
      p.MoveTo({0.30f, 0.46f})
          .LineTo({0.30f, 0.34f})
          .ArcTo({0.5f, 0.34f}, {0.2f, 0.2f}, kPi, 2 * kPi);
      p.LineTo({0.70f, 0.46f}).LineTo({0.60f, 0.46f}).LineTo({0.60f, 0.34f});
      p.ArcTo({0.5f, 0.34f}, {0.1f, 0.1f}, 2 * kPi, kPi).LineTo({0.40f, 0.46f}).Close();
      break;
    case Icon::Star:
      p.Polygon(StarPoints({0.5f, 0.54f}, 0.44f, 0.19f, 5));
      break;
    case Icon::Coin:
      // From the edge inwards: a rim from radius 0.42 to 0.32, a clear ring down to 0.26, then the
      // filled face.
      p.Ellipse({0.5f, 0.5f}, {0.42f, 0.42f});
      p.Ellipse({0.5f, 0.5f}, {0.32f, 0.32f}, true);
      p.Ellipse({0.5f, 0.5f}, {0.26f, 0.26f});
      p.Ellipse({0.5f, 0.42f}, {0.08f, 0.08f}, true);  // a small pawn cut from the face
      p.Polygon({{0.44f, 0.5f}, {0.56f, 0.5f}, {0.62f, 0.64f}, {0.38f, 0.64f}}, true);
      break;
    case Icon::Play:
      p.Polygon({{0.28f, 0.18f}, {0.82f, 0.5f}, {0.28f, 0.82f}});
      break;
    case Icon::Pause:
      p.RoundRect({0.24f, 0.18f}, {0.18f, 0.64f}, 0.04f);
      p.RoundRect({0.58f, 0.18f}, {0.18f, 0.64f}, 0.04f);
      break;
    case Icon::Check:
      p.Polygon({{0.14f, 0.52f},
                 {0.26f, 0.40f},
                 {0.42f, 0.56f},
                 {0.76f, 0.20f},
                 {0.88f, 0.32f},
                 {0.42f, 0.80f}});
      break;
    case Icon::Undo:
      p.Polygon({{0.12f, 0.42f}, {0.40f, 0.16f}, {0.40f, 0.68f}});  // the head, pointing left
      // The tail starts at x = 0.38, inside the head, whose back edge is at 0.40. It bends round
      // the right side and returns along an arc 0.12 smaller in height, to match the straight
      // parts' thickness.
      p.MoveTo({0.38f, 0.34f})
          .LineTo({0.56f, 0.34f})
          .ArcTo({0.56f, 0.58f}, {0.26f, 0.24f}, -kPi / 2, kPi / 2)
          .LineTo({0.34f, 0.82f})
          .LineTo({0.34f, 0.70f})
          .LineTo({0.56f, 0.70f})
          .ArcTo({0.56f, 0.58f}, {0.13f, 0.12f}, kPi / 2, -kPi / 2)
          .LineTo({0.38f, 0.46f})
          .Close();
      break;
    case Icon::Retry:
      // A ring 0.14 thick, swept from -0.6 to 2 * pi - 1.4, about 314 degrees, and closed along
      // the inner radius with the angles reversed. The 0.8 radians left open at the upper right
      // are where the arrowhead goes.
      p.MoveTo({0.5f + 0.36f * std::cos(-0.6f), 0.5f + 0.36f * std::sin(-0.6f)})
          .ArcTo({0.5f, 0.5f}, {0.36f, 0.36f}, -0.6f, 2 * kPi - 1.4f)
          .ArcTo({0.5f, 0.5f}, {0.22f, 0.22f}, 2 * kPi - 1.4f, -0.6f)
          .Close();
      p.Polygon({{0.62f, 0.10f}, {0.92f, 0.26f}, {0.64f, 0.44f}});
      break;
    case Icon::Help:
      p.MoveTo({0.28f, 0.36f})
          .ArcTo({0.5f, 0.34f}, {0.22f, 0.2f}, kPi, 2 * kPi + 0.6f)
          .LineTo({0.58f, 0.56f})
          .LineTo({0.58f, 0.66f})
          .LineTo({0.44f, 0.66f})
          .LineTo({0.44f, 0.52f})
          .ArcTo({0.5f, 0.34f}, {0.09f, 0.08f}, 2 * kPi + 0.6f, kPi)
          .Close();
      p.Ellipse({0.51f, 0.80f}, {0.08f, 0.08f});
      break;
    case Icon::Exit:
      p.Rect({0.14f, 0.12f}, {0.40f, 0.76f});
      p.Rect({0.22f, 0.20f}, {0.24f, 0.60f}, true);
      // The arrow starts inside the doorway at x = 0.40 and crosses the right post, which spans
      // 0.46 to 0.54.
      p.Polygon({{0.40f, 0.44f},
                 {0.66f, 0.44f},
                 {0.66f, 0.32f},
                 {0.90f, 0.5f},
                 {0.66f, 0.68f},
                 {0.66f, 0.56f},
                 {0.40f, 0.56f}});
      break;
    case Icon::Hourglass:
      p.Rect({0.22f, 0.10f}, {0.56f, 0.08f});
      p.Rect({0.22f, 0.82f}, {0.56f, 0.08f});
      p.Polygon({{0.28f, 0.18f},
                 {0.72f, 0.18f},
                 {0.54f, 0.5f},
                 {0.72f, 0.82f},
                 {0.28f, 0.82f},
                 {0.46f, 0.5f}});
      break;
    case Icon::Swords:
      Bar(p, {0.16f, 0.16f}, {0.78f, 0.78f}, 0.10f);
      Bar(p, {0.84f, 0.16f}, {0.22f, 0.78f}, 0.10f);
      Bar(p, {0.58f, 0.80f}, {0.80f, 0.58f}, 0.08f);  // the guards
      Bar(p, {0.42f, 0.80f}, {0.20f, 0.58f}, 0.08f);
      break;
    case Icon::Bolt:
      p.Polygon({{0.56f, 0.06f},
                 {0.22f, 0.56f},
                 {0.46f, 0.56f},
                 {0.38f, 0.94f},
                 {0.80f, 0.40f},
                 {0.54f, 0.40f}});
      break;
    case Icon::Skull:
      p.Ellipse({0.5f, 0.42f}, {0.34f, 0.32f});
      p.RoundRect({0.32f, 0.58f}, {0.36f, 0.28f}, 0.06f);
      p.Ellipse({0.37f, 0.44f}, {0.09f, 0.10f}, true);
      p.Ellipse({0.63f, 0.44f}, {0.09f, 0.10f}, true);
      p.Polygon({{0.5f, 0.56f}, {0.45f, 0.66f}, {0.55f, 0.66f}}, true);
      break;
    case Icon::Spikes:
      p.Polygon({{0.08f, 0.84f}, {0.22f, 0.30f}, {0.36f, 0.84f}});
      p.Polygon({{0.32f, 0.84f}, {0.5f, 0.14f}, {0.68f, 0.84f}});
      p.Polygon({{0.64f, 0.84f}, {0.78f, 0.30f}, {0.92f, 0.84f}});
      break;
    case Icon::Snowflake:
      for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * kPi / 3.0f;
        const Vec2 d{0.40f * std::cos(a), 0.40f * std::sin(a)};
        Bar(p, Vec2{0.5f, 0.5f} - d, Vec2{0.5f, 0.5f} + d, 0.08f);
      }
      p.Ellipse({0.5f, 0.5f}, {0.12f, 0.12f});
      break;
    case Icon::Chevrons:
      for (float x : {0.14f, 0.46f})
        p.Polygon({{x, 0.18f},
                   {x + 0.16f, 0.18f},
                   {x + 0.40f, 0.5f},
                   {x + 0.16f, 0.82f},
                   {x, 0.82f},
                   {x + 0.24f, 0.5f}});
      break;
  }
  return p;
}

// CrownShape passes 0 to 4, so the default case stands for style 4. Each style's main outline
// reaches down to y = 0.72, overlapping the band that starts at 0.70 so the two join.
Path Crown(int style) {
  Path p;
  p.RoundRect({0.14f, 0.70f}, {0.72f, 0.14f}, 0.04f);  // the band
  switch (style) {
    case 0:  // three points with balls
      p.Polygon({{0.16f, 0.72f},
                 {0.14f, 0.30f},
                 {0.34f, 0.52f},
                 {0.5f, 0.22f},
                 {0.66f, 0.52f},
                 {0.86f, 0.30f},
                 {0.84f, 0.72f}});
      for (Vec2 c : {Vec2{0.14f, 0.27f}, Vec2{0.5f, 0.18f}, Vec2{0.86f, 0.27f}})
        p.Ellipse(c, {0.06f, 0.06f});
      break;
    case 1:  // five sharp points
      p.Polygon({{0.16f, 0.72f},
                 {0.16f, 0.34f},
                 {0.27f, 0.54f},
                 {0.35f, 0.26f},
                 {0.44f, 0.52f},
                 {0.5f, 0.18f},
                 {0.56f, 0.52f},
                 {0.65f, 0.26f},
                 {0.73f, 0.54f},
                 {0.84f, 0.34f},
                 {0.84f, 0.72f}});
      break;
    case 2:  // a rounded dome with a cross
      p.MoveTo({0.18f, 0.72f}).CubicTo({0.16f, 0.36f}, {0.84f, 0.36f}, {0.82f, 0.72f}).Close();
      p.Rect({0.46f, 0.14f}, {0.08f, 0.30f});
      p.Rect({0.38f, 0.22f}, {0.24f, 0.07f});
      break;
    case 3:  // battlements
      p.Polygon({{0.16f, 0.72f},
                 {0.16f, 0.34f},
                 {0.30f, 0.34f},
                 {0.30f, 0.46f},
                 {0.43f, 0.46f},
                 {0.43f, 0.34f},
                 {0.57f, 0.34f},
                 {0.57f, 0.46f},
                 {0.70f, 0.46f},
                 {0.70f, 0.34f},
                 {0.84f, 0.34f},
                 {0.84f, 0.72f}});
      break;
    default:  // leaves
      p.Polygon({{0.16f, 0.72f},
                 {0.20f, 0.46f},
                 {0.34f, 0.60f},
                 {0.5f, 0.28f},
                 {0.66f, 0.60f},
                 {0.80f, 0.46f},
                 {0.84f, 0.72f}});
      p.Polygon(StarPoints({0.5f, 0.24f}, 0.1f, 0.045f, 4));
      break;
  }
  // The jewel spans y = 0.73 to 0.81, below the outlines that end at 0.72, so it is cut from the
  // band alone.
  p.Ellipse({0.5f, 0.77f}, {0.04f, 0.04f}, true);  // a jewel in the band
  return p;
}

}  // namespace

std::shared_ptr<const gfx::VectorShape> IconShape(Icon icon) {
  // Filled once, on the first call; C++ makes other threads that arrive meanwhile wait until the
  // table is complete.
  static const std::array<Shape, kIconCount> shapes = [] {
    std::array<Shape, kIconCount> s;
    for (int i = 0; i < kIconCount; ++i)
      s[static_cast<size_t>(i)] = Make(Build(static_cast<Icon>(i)));
    return s;
  }();
  // A value past the table gives the last icon, and a negative one becomes a huge size_t and is
  // clamped the same way. A new enumerator therefore needs kIconCount raised as well, or it would
  // show as Chevrons.
  return shapes[std::min<size_t>(static_cast<size_t>(icon), kIconCount - 1)];
}

std::shared_ptr<const gfx::VectorShape> NamedShape(std::string_view name) {
  struct Named {
    std::string_view name;
    Icon icon;
    int crown;  // a crown style, or -1 for the icon
  };
  // A crown of 0 or more wins over the icon, so Icon::Star in those rows is only a filler. Names
  // may share a picture: swift and jester both give style 1.
  static constexpr Named kNamed[] = {
      {"card_icon_take_king", Icon::Star, 0},      {"card_icon_survival", Icon::Hourglass, -1},
      {"card_icon_destruction", Icon::Swords, -1}, {"card_icon_traps", Icon::Spikes, -1},
      {"card_icon_bonus", Icon::Star, -1},         {"card_icon_boss", Icon::Skull, -1},
      {"card_icon_storm", Icon::Bolt, -1},         {"icon_crown_plain", Icon::Star, 0},
      {"icon_crown_swift", Icon::Star, 1},         {"icon_crown_frost", Icon::Star, 2},
      {"icon_crown_marshal", Icon::Star, 3},       {"icon_crown_rider", Icon::Star, 4},
      {"icon_crown_jester", Icon::Star, 1},        {"icon_mode_capture", Icon::Star, 0},
      {"icon_mode_survive", Icon::Hourglass, -1},  {"icon_mode_destruction", Icon::Swords, -1},
      {"icon_mode_tutorial", Icon::Help, -1},
  };
  // The menus' pictures: objectives on the story map's nodes, crowns in the menus, rank
  // emblems (shown in their rank's colour).
  static constexpr Named kMenuNamed[] = {
      {"menu_mode_capture", Icon::Star, 0},
      {"menu_mode_destruction", Icon::Swords, -1},
      {"menu_mode_survive", Icon::Hourglass, -1},
      {"menu_mode_tutorial", Icon::Help, -1},
      {"menu_crown_plain", Icon::Star, 0},
      {"menu_crown_swift", Icon::Star, 1},
      {"menu_crown_frost", Icon::Star, 2},
      {"menu_crown_marshal", Icon::Star, 3},
      {"menu_crown_rider", Icon::Star, 4},
      {"menu_crown_jester", Icon::Star, 1},
      {"rank_wood", Icon::Star, -1},
      {"rank_bronze", Icon::Star, -1},
      {"rank_silver", Icon::Star, -1},
      {"rank_gold", Icon::Star, -1},
      {"rank_jade", Icon::Star, -1},
      {"rank_ruby", Icon::Star, -1},
      {"rank_star", Icon::Star, -1},
  };
  for (const Named& n : kNamed)
    if (n.name == name) return n.crown >= 0 ? CrownShape(n.crown) : IconShape(n.icon);
  for (const Named& n : kMenuNamed)
    if (n.name == name) return n.crown >= 0 ? CrownShape(n.crown) : IconShape(n.icon);
  return nullptr;
}

std::shared_ptr<const gfx::VectorShape> CrownShape(int style) {
  static const std::array<Shape, kCrownStyles> shapes = [] {
    std::array<Shape, kCrownStyles> s;
    for (int i = 0; i < kCrownStyles; ++i) s[static_cast<size_t>(i)] = Make(Crown(i));
    return s;
  }();
  // The remainder of a negative number is not positive in C++, hence the added kCrownStyles: style
  // -1 gives -1, then 4. The second remainder brings the others back into range: 7 gives 2, then
  // 7, then 2.
  const int i = ((style % kCrownStyles) + kCrownStyles) % kCrownStyles;
  return shapes[static_cast<size_t>(i)];
}

}  // namespace tavlo::art
