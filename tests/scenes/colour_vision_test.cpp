// The board for every kind of colour vision: each skin set's two side colours, the
// pieces' own colours, the sides' rings, traces and pulses and the ready mark, through
// simulations of deuteranopia, protanopia and tritanopia (full strength), must still be
// told apart by a colour difference (CIE 1976) of at least kMinDelta: as colours, and as
// they come out on a rendered board with every skin set of the content worn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/art/piece_art.h"
#include "content/content_loader.h"
#include "engine/core/node.h"
#include "engine/platform/frame_presenter.h"
#include "engine/ui/canvas.h"
#include "match/flow/game_parameter.h"
#include "match/pieces/piece_base.h"
#include "match/view/side_looks.h"
#include "match/view/view_settings.h"
#include "profile/user_data_manager.h"
#include "profile/user_profile.h"
#include "scenes/match_world.h"
#include "support/fake_text_engine.h"

namespace tavlo::testing {
namespace {

// Differences below about 10 are hard to see at a glance on a small screen.
constexpr float kMinDelta = 20.0f;

struct Simulation {
  const char* name;
  float m[3][3];  // on linear RGB
};
// The full-strength matrices of Machado, Oliveira and Fernandes (2009).
constexpr Simulation kSimulations[] = {
    {"deuteranopia",
     {{0.367322f, 0.860646f, -0.227968f},
      {0.280085f, 0.672501f, 0.047413f},
      {-0.011820f, 0.042940f, 0.968881f}}},
    {"protanopia",
     {{0.152286f, 1.052583f, -0.204868f},
      {0.114503f, 0.786281f, 0.099216f},
      {-0.003882f, -0.048116f, 1.051998f}}},
    {"tritanopia",
     {{1.255528f, -0.076749f, -0.178779f},
      {-0.078411f, 0.930809f, 0.147602f},
      {0.004733f, 0.691367f, 0.303900f}}},
};

float ToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
  c = std::fmin(std::fmax(c, 0.0f), 1.0f);
  return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

Color Simulate(Color c, const Simulation& s) {
  const float l[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  float o[3];
  for (int i = 0; i < 3; ++i) o[i] = s.m[i][0] * l[0] + s.m[i][1] * l[1] + s.m[i][2] * l[2];
  return {ToSrgb(o[0]), ToSrgb(o[1]), ToSrgb(o[2]), c.a};
}

struct Lab {
  float l, a, b;
};
Lab ToLab(Color c) {
  const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}
float Delta(Color a, Color b) {
  const Lab p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

struct Pair {
  std::string what;
  Color a, b;
};

TEST(ColourVision, SidesAndTheReadyStateStayApartForEveryKindOfColourVision) {
  const auto loaded = LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content");
  ASSERT_TRUE(loaded.content);
  std::vector<Pair> pairs;
  for (const auto& set : loaded.content->skinSets) {
    ASSERT_TRUE(set->SkinHome && set->SkinAway) << set->Id;
    pairs.push_back({set->Id + ": the sides' main colours", set->SkinHome->MainColor,
                     set->SkinAway->MainColor});
    pairs.push_back({set->Id + ": the sides' army colours", set->SkinHome->ArmyColor,
                     set->SkinAway->ArmyColor});
  }
  ASSERT_GE(pairs.size(), 6u);  // every shipped set
  pairs.push_back({"the pieces", art::WhiteSkin().fill, art::BlackSkin().fill});
  // Rings, traces and pulses of the two sides.
  pairs.push_back({"the sides' rings", side_looks::kWhite, side_looks::kBlack});
  pairs.push_back({"ready mark and white's ring", side_looks::kReadyDisc, side_looks::kWhite});
  pairs.push_back({"ready mark and black's ring", side_looks::kReadyDisc, side_looks::kBlack});
  pairs.push_back({"the ready mark's check", side_looks::kReadyDisc, side_looks::kReadyInk});
  for (const Simulation& s : kSimulations)
    for (const Pair& p : pairs) {
      SCOPED_TRACE(std::string(s.name) + ", " + p.what);
      EXPECT_GE(Delta(Simulate(p.a, s), Simulate(p.b, s)), kMinDelta);
    }
}

// The colour a node shows most on the frame: the commonest colour inside its rectangle
// that is not the cell's own (what the eye takes for "the piece's colour").
Color ShownColour(const gfx::ImageRGBA& frame, const ui::Canvas& canvas, const Node& node,
                  Color cell) {
  const ui::Affine2 toScreen = canvas.NodeToScreen(node);
  const Vec2 h = node.rect.size * 0.5f;
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
    const Vec2 p = toScreen.Apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  std::map<int, std::pair<int, Color>> counts;  // 4 bits a channel
  for (int y = std::max(0, static_cast<int>(lo.y));
       y < std::min(frame.height, static_cast<int>(hi.y)); ++y)
    for (int x = std::max(0, static_cast<int>(lo.x));
         x < std::min(frame.width, static_cast<int>(hi.x)); ++x) {
      const size_t i =
          (static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4;
      const Color c{frame.rgba[i] / 255.0f, frame.rgba[i + 1] / 255.0f, frame.rgba[i + 2] / 255.0f,
                    1};
      if (Delta(c, cell) < 8.0f) continue;
      const int key =
          (frame.rgba[i] >> 4) << 8 | (frame.rgba[i + 1] >> 4) << 4 | frame.rgba[i + 2] >> 4;
      auto& [n, colour] = counts[key];
      if (n++ == 0) colour = c;
    }
  Color best = cell;
  int most = 0;
  for (const auto& [key, entry] : counts)
    if (entry.first > most) {
      most = entry.first;
      best = entry.second;
    }
  return best;
}

// Each skin set worn on a rendered board, white in its home skin and black in its away
// skin (a second player wearing the same set), cooldown told by shape: a white and a
// black piece, and a ready piece's mark against a resting piece's time left, on both
// sides, stay apart through every simulation.
TEST(ColourVision, EverySkinSetOnARenderedBoard) {
  auto content = std::const_pointer_cast<Content>(
      LoadContentDirectory(std::string(TAVLO_SOURCE_DIR) + "/assets/content").content);
  ASSERT_TRUE(content);
  ASSERT_GE(content->skinSets.size(), 3u);
  for (const auto& set : content->skinSets) {
    SCOPED_TRACE(set->Id);
    MatchWorld w(content, "training_open", 7, [&](GameParameter& p) {
      p.TwoPlayers = true;
      p.BlackSkinSet = set->Id;
      UserProfile* profile = UserDataManager::Instance()->Profile();
      profile->Inventory.push_back(set->Id);  // bought
      profile->SetEquippedSkinSet(set->Id);
    });
    ASSERT_TRUE(w.store.SetInt(view_settings::kShapeCooldown, 1).ok());
    FakeTextEngine text;
    w.scene.SetService<text::TextEngine>(&text);
    platform::FramePresenter presenter(w.scene);
    presenter.screen().width = 720;
    presenter.screen().height = 1280;
    ASSERT_TRUE(w.StepUntilPlaying());
    PieceBase* whitePawn = w.Piece("Pawn4white");
    PieceBase* blackPawn = w.Piece("Pawn3black");
    ASSERT_EQ(whitePawn->GetSkin()->Id, set->SkinHome->Id);
    ASSERT_EQ(blackPawn->GetSkin()->Id, set->SkinAway->Id);
    w.Order("Pawn4white", 4, 2);
    w.Order("Pawn3black", 3, 5);
    ASSERT_TRUE(w.StepUntil([&] { return !whitePawn->IsMoving() && !blackPawn->IsMoving(); }, 3));
    w.runner.Step(10);  // the rings and the time left are shown
    ASSERT_TRUE(whitePawn->IsCoolingDown() && blackPawn->IsCoolingDown());
    for (PieceBase* p : {whitePawn, blackPawn})
      ASSERT_TRUE(p->node().Find("Cooldown/TimeLeft")->activeInHierarchy()) << p->LogicId();
    presenter.Invalidate();
    presenter.Draw();
    const gfx::ImageRGBA& frame = presenter.frame();
    const ui::Canvas& canvas = *w.scene.FindNode("MainCanvas")->GetComponent<ui::Canvas>();
    // Knights on their home cells (b1 dark, g8 dark): the same square under each.
    PieceBase* whiteKnight = w.Piece("Knight0white");
    PieceBase* blackKnight = w.Piece("Knight1black");
    auto cellColour = [&](PieceBase& p) {
      // A corner of the piece's cell, outside its ring.
      const ui::Affine2 toScreen = canvas.NodeToScreen(p.node());
      const Vec2 at = toScreen.Apply({-46, -46});
      const size_t i = (static_cast<size_t>(at.y) * static_cast<size_t>(frame.width) +
                        static_cast<size_t>(at.x)) *
                       4;
      return Color{frame.rgba[i] / 255.0f, frame.rgba[i + 1] / 255.0f, frame.rgba[i + 2] / 255.0f,
                   1};
    };
    auto shown = [&](PieceBase& p, const char* part) {
      return ShownColour(frame, canvas, *p.node().Find(part), cellColour(p));
    };
    const std::vector<Pair> pairs = {
        {"a white and a black piece", shown(*whiteKnight, "Icon"), shown(*blackKnight, "Icon")},
        {"white: ready mark and time left", shown(*whiteKnight, "ReadyMark"),
         shown(*whitePawn, "Cooldown/TimeLeft")},
        {"black: ready mark and time left", shown(*blackKnight, "ReadyMark"),
         shown(*blackPawn, "Cooldown/TimeLeft")},
    };
    for (const Simulation& s : kSimulations)
      for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(s.name) + ", " + p.what);
        EXPECT_GE(Delta(Simulate(p.a, s), Simulate(p.b, s)), kMinDelta)
            << p.a.r << "," << p.a.g << "," << p.a.b << " vs " << p.b.r << "," << p.b.g << ","
            << p.b.b;
      }
    w.scene.SetService<text::TextEngine>(nullptr);
  }
}

}  // namespace
}  // namespace tavlo::testing
