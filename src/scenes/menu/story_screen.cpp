// The story map screen: a scrolling map per story, its chapters stacked from the bottom
// up, a node per level on a winding path, and the store entry. The map and node templates
// take their shape from the story the content holds (how many chapters, how many levels).
#include <cmath>
#include <memory>

#include "content/content.h"
#include "content/localize.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/graphic.h"
#include "engine/ui/picture.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "menus/menu_flow_controller.h"
#include "menus/story/story_map_node_view.h"
#include "menus/story/story_map_view.h"
#include "menus/story/story_mode_controller.h"
#include "scenes/menu/menu_look.h"
#include "scenes/menu/menu_screens.h"

namespace tavlo {
namespace {

using namespace menu_look;

// The height of one chapter on the map: a story of three chapters gives a map 4200 high.
constexpr float kChapterHeight = 1400.0f;
constexpr float kMapWidth = 720.0f;
constexpr float kNodeSize = 132.0f;
constexpr float kBossSize = 176.0f;

struct ChapterLook {
  Color top, bottom, path;
};
constexpr ChapterLook kChapterLooks[] = {
    {{0.22f, 0.45f, 0.30f, 1}, {0.11f, 0.27f, 0.17f, 1}, {0.86f, 0.78f, 0.55f, 1}},
    {{0.33f, 0.50f, 0.68f, 1}, {0.15f, 0.25f, 0.40f, 1}, {0.88f, 0.94f, 1.00f, 1}},
    {{0.52f, 0.24f, 0.17f, 1}, {0.26f, 0.11f, 0.09f, 1}, {0.98f, 0.66f, 0.32f, 1}},
};
constexpr Color kLocked{0.38f, 0.40f, 0.45f, 1};

const ChapterLook& LookOf(size_t chapter) {
  // The looks repeat when a story has more chapters than the table has entries: with three looks,
  // chapter index 3 uses the first again and index 4 the second.
  return kChapterLooks[chapter % std::size(kChapterLooks)];
}

// Where level `j` of `n` sits in its chapter, as fractions of the chapter's part: a path
// winding up from the bottom.
Vec2 SlotAnchor(size_t j, size_t n) {
  // Adding 0.6 to n keeps the last level below the chapter's top edge, and adding 1 to j keeps the
  // first off the bottom. For ten levels the first sits at 1 / 10.6 = 0.09 and the last at 10 /
  // 10.6 = 0.94. A single level sits at 0.625.
  const float t = (static_cast<float>(j) + 1.0f) / (static_cast<float>(n) + 0.6f);
  // The sine swings x between 0.23 and 0.77, so on a map 720 wide the node centres stay between
  // about 166 and 554.
  return {0.5f + 0.27f * std::sin(static_cast<float>(j) * 1.25f), t};
}

// The winding path between a chapter's nodes, under them.
class StoryPath : public ui::Graphic {
 public:
  // BuildMap fills these from the same SlotAnchor calls that place the nodes, which is what makes
  // the line meet them.
  std::vector<Vec2> anchors;  // fractions of the rectangle
  // Turns the fractions into points of the current rectangle at each draw, so the path follows a
  // change of size. With fewer than two anchors there is no step and nothing is drawn.
  void Draw(ui::DrawContext& ctx) override {
    const gfx::RectF r = ctx.rect();
    std::vector<Vec2> points;
    points.reserve(anchors.size());
    for (Vec2 a : anchors) points.push_back({r.x + a.x * r.w, r.y + a.y * r.h});
    // One stroke per step of the path: each covers only its own stretch of the map, and
    // the joints lie under the nodes.
    for (size_t i = 1; i < points.size(); ++i)
      ctx.Polyline({points[i - 1], points[i]}, 16.0f, gfx::Paint::Solid(color), 0.55f);
  }
};

// Setting both anchors to one point pins the node there at a fixed size, where two different
// anchors would stretch it with its parent.
Node* Anchored(Node* parent, const char* name, Vec2 anchor, Vec2 size) {
  Node* n = Child(parent, name, {0, 0}, size);
  n->rect.anchorMin = n->rect.anchorMax = anchor;
  return n;
}

// Makes the machine that plays the unlock clips. For three chapters it has the states Idle,
// Unlock_1 and Unlock_2, and the moves Idle to each of them and from each to the other. No move
// leads back to Idle, so the machine stays in the last unlock state it entered.
std::shared_ptr<const AnimatorController> UnlockMachine(size_t chapters) {
  auto c = std::make_shared<AnimatorController>("story map");
  c->AddState("Idle");
  c->SetDefaultState("Idle");
  // Chapter 0 gets a trigger like the others, but no state or move uses it, since that chapter has
  // no lock to open.
  for (size_t i = 0; i < chapters; ++i) c->AddTrigger("unlock_" + std::to_string(i));
  for (size_t i = 1; i < chapters; ++i) {
    const std::string chapter = "Chapter" + std::to_string(i);
    auto clip = std::make_shared<AnimationClip>("Unlock" + std::to_string(i), 0.9f);
    // These paths start at the map node and must match the names given in BuildMap, such as
    // "Chapter1/LockBand". The band begins to fade at 0.3, the disc and the icon at 0.5, and all
    // three are gone at 0.9.
    clip->Alpha(chapter + "/LockBand", {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.9f, 0.0f, Ease::OutQuad}});
    for (const char* part : {"/LockDisc", "/LockIcon"}) {
      clip->Alpha(chapter + part, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.9f, 0.0f}});
      clip->Scale(
          chapter + part,
          {{0.0f, {1, 1, 1}, Ease::OutBack}, {0.5f, {1.3f, 1.3f, 1}}, {0.9f, {1.6f, 1.6f, 1}}});
    }
    c->AddState("Unlock_" + std::to_string(i), clip);
  }
  // Chapters unlock one after the other: a later trigger waits for the earlier clip.
  for (size_t i = 1; i < chapters; ++i) {
    const std::string to = "Unlock_" + std::to_string(i);
    const std::string trigger = "unlock_" + std::to_string(i);
    c->AddTransition("Idle", to).When(trigger);
    // Moves exist in both directions between the unlock states, so the triggers may come in any
    // order. An exit time of 1 means the current clip has played to its end before the next one
    // starts.
    for (size_t j = 1; j < chapters; ++j)
      if (j != i)
        c->AddTransition("Unlock_" + std::to_string(j), to).When(trigger).AtExitTime(1.0f);
  }
  return c;
}

// Builds the whole map of a story and fills the lists that StoryMapView works from. It runs when
// the template is created, so it reads the chapters and levels as the story holds them at that
// moment.
Node* BuildMap(Scene& s, Node* parent, const StoryData& story) {
  // Without a parent the map is created through the scene itself.
  Node* map = parent ? parent->AddChild("StoryMap") : s.CreateNode("StoryMap");
  const size_t chapters = story.Chapters.size();
  map->rect.size = {kMapWidth, kChapterHeight * static_cast<float>(chapters)};
  map->rect.anchorMin = map->rect.anchorMax = {0.5f, 0.0f};
  map->rect.pivot = {0.5f, 0.0f};
  auto& view = map->AddComponent<StoryMapView>();
  for (size_t c = 0; c < chapters; ++c) {
    const ChapterLook& look = LookOf(c);
    Node* part = map->AddChild("Chapter" + std::to_string(c));
    part->rect.size = {kMapWidth, kChapterHeight};
    part->rect.anchorMin = part->rect.anchorMax = {0.5f, 0.0f};
    part->rect.pivot = {0.5f, 0.0f};
    // Chapters are measured from the bottom of the map: chapter 0 starts at 0, chapter 1 at 1400,
    // chapter 2 at 2800.
    part->localPosition = {0, kChapterHeight * static_cast<float>(c), 0};
    auto& ground = Box(part, look.bottom);
    ground.gradient = ui::Picture::Gradient::Vertical;
    ground.color = look.top;
    ground.color2 = look.bottom;
    ground.raycastTarget = false;
    view._chapterSubViews.push_back(part);

    Node* title = Anchored(part, "Title", {0.5f, 0.04f}, {520, 70});
    Box(title, {0, 0, 0, 0.28f}, 35.0f).raycastTarget = false;
    // The title needs the chapter's number, so the text made from the bare key is replaced.
    // Players count from one, hence c + 1.
    Label(Fill(title, "Text"), "txt_story_chapter", 34, kInk, true).text =
        Localize("txt_story_chapter", {static_cast<int>(c) + 1});

    const ChapterData* chapter = story.Chapters[c];
    // A null chapter counts as one without levels. It still gets its ground, title and lock, so
    // the indices of the lists stay in step with the story's chapters.
    const size_t levels = chapter ? chapter->Levels.size() : 0;
    auto& path = Fill(part, "Path")->AddComponent<StoryPath>();
    path.color = look.path;
    path.raycastTarget = false;
    for (size_t j = 0; j < levels; ++j) {
      path.anchors.push_back(SlotAnchor(j, levels));
      // _nodes is one flat list over all chapters: if the first chapter has ten levels, the first
      // slot of the second is at index 10. The slots are empty nodes that mark the places, and a
      // boss level gets the same size of slot.
      view._nodes.push_back(Anchored(part, "Slot", SlotAnchor(j, levels), {kNodeSize, kNodeSize}));
    }

    ChapterUnlockItems items;
    if (c >= 1) {
      // The chains across the chapter's entry, burst open the first time it is reached.
      Node* band = Anchored(part, "LockBand", {0.5f, 0.04f}, {kMapWidth, 120});
      Box(band, {0.08f, 0.08f, 0.10f, 0.92f}).raycastTarget = false;
      Node* disc = Anchored(part, "LockDisc", {0.5f, 0.04f}, {120, 120});
      Circle(disc, kGold).raycastTarget = false;
      Node* icon = Anchored(part, "LockIcon", {0.5f, 0.04f}, {76, 76});
      auto& lock = Box(icon, kGoldInk);
      lock.shape = art::IconShape(art::Icon::Lock);
      lock.preserveAspect = true;
      lock.raycastTarget = false;
      // The same three nodes that the unlock clip fades. One added here without a track in
      // UnlockMachine would not fade with the others.
      items.GOs = {band, disc, icon};
    }
    // Added for every chapter, with an empty entry for the first, so that the index is the chapter
    // number.
    view._chapterSkipItems.push_back(std::move(items));
  }
  // The Animator has to sit on the map node itself, because the clip paths begin with the names of
  // its direct children.
  auto& animator = map->AddComponent<Animator>();
  animator.controller = UnlockMachine(chapters);
  animator.useUnscaledTime = true;
  return map;
}

// One look of a node: its disc, its label or icon, and the start control when it has one.
Node* NodeLook(Node* root, const char* name, float size, Color color, Color ink,
               StoryMapNodeView* startOn) {
  Node* look = Fill(root, name);
  Circle(Child(look, "Rim", {0, -6}, {size, size}), {0, 0, 0, 0.35f}).raycastTarget = false;
  auto& disc = Circle(Child(look, "Disc", {0, 0}, {size, size}), color);
  disc.gradient = ui::Picture::Gradient::Radial;
  // The second colour of the radial gradient is the same hue at 78 percent brightness, which gives
  // the flat disc some depth.
  disc.color2 = {color.r * 0.78f, color.g * 0.78f, color.b * 0.78f, 1};
  // Without a view to start there is no button either, so a locked disc lets touches through and
  // does not swallow them.
  disc.raycastTarget = startOn != nullptr;
  if (startOn) {
    auto& button = look->Find("Disc")->AddComponent<ui::Button>();
    button.OnClick.Add(*startOn, [startOn] { startOn->OnClickStartLevel(); });
  }
  (void)ink;
  return look;
}

// Builds a level node with its three looks, unlocked, completed and locked, one over the other in
// the same place. StoryMapNodeView gets a pointer to each and tells them apart by status. A boss
// differs in size, 176 against 132, in its open colour and in the skull.
Node* BuildNode(Scene& s, Node* parent, bool boss) {
  Node* root = parent ? parent->AddChild(boss ? "BossNode" : "LevelNode")
                      : s.CreateNode(boss ? "BossNode" : "LevelNode");
  const float size = boss ? kBossSize : kNodeSize;
  root->rect.size = {size, size};
  auto& view = root->AddComponent<StoryMapNodeView>();
  const Color open = boss ? Color{0.93f, 0.38f, 0.30f, 1} : kGold;

  Node* unlocked = NodeLook(root, "Unlocked", size, open, kGoldInk, &view);
  view._unlocked = unlocked;
  Node* label = Child(unlocked, "Label", {0, 8}, {size * 0.7f, size * 0.45f});
  // Sizes inside the node are shares of its own size, so a boss scales as a whole: the number is
  // about 42 high on a normal node and 56 on a boss.
  view._nameIndex = &Label(label, "", size * 0.32f, kGoldInk, true);
  view._modeIcon =
      &IconPicture(unlocked, art::Icon::Star, {0, -size * 0.3f}, size * 0.26f, kGoldInk);

  Node* completed = NodeLook(root, "Completed", size, kGreen, kInk, &view);
  view._completed = completed;
  Node* done = Child(completed, "Label", {0, 8}, {size * 0.7f, size * 0.45f});
  view._completedNameIndex = &Label(done, "", size * 0.32f, kInk, true);
  view._modeIconCompleted =
      &IconPicture(completed, art::Icon::Star, {0, -size * 0.3f}, size * 0.26f, kInk);
  // The tick goes to the upper right, as the skull of a boss takes the upper left and a completed
  // boss shows both.
  Node* tick = Child(completed, "Tick", {size * 0.36f, size * 0.36f}, {size * 0.36f, size * 0.36f});
  Circle(tick, kGold).raycastTarget = false;
  IconPicture(tick, art::Icon::Check, {0, 0}, size * 0.24f, kGoldInk);

  // Passing no view here is what keeps a locked level from being started by a tap.
  Node* locked = NodeLook(root, "Locked", size, kLocked, kDim, nullptr);
  view._locked = locked;
  IconPicture(locked, art::Icon::Lock, {0, 0}, size * 0.45f, kDim);

  if (boss)
    for (Node* look : {unlocked, completed, locked})
      IconPicture(look, art::Icon::Skull, {-size * 0.36f, size * 0.36f}, size * 0.3f, kInk);
  // Must come after the three looks have been assigned above. A new node is locked until it is
  // given another status.
  view.SetNodeStatus(NodeStatus::Lock);
  return root;
}

void RegisterStoryTemplates(MenuBuild& b) {
  // Without content there are no template names to register, and the screen is still built, only
  // without stories.
  if (!b.content) return;
  Templates& templates = b.scene.templates();
  for (const auto& story : b.content->stories) {
    // The builder keeps a plain pointer to the story and reads it when a map is created, so the
    // content has to outlive the registered templates.
    const StoryData* data = story.get();
    templates.Register(data->MenuTemplate,
                       [data](Scene& s, Node* parent) { return BuildMap(s, parent, *data); });
  }
  for (const auto& chapter : b.content->chapters) {
    // Chapters may share a template name. The builders registered here are the same for every
    // chapter, so it makes no difference which of them a shared name ends up with.
    templates.Register(chapter->NodeTemplate,
                       [](Scene& s, Node* parent) { return BuildNode(s, parent, false); });
    templates.Register(chapter->BossNodeTemplate,
                       [](Scene& s, Node* parent) { return BuildNode(s, parent, true); });
  }
}

}  // namespace

// Registers the templates before it adds the controller, then gives the controller the stories in
// content order, the scroll view and the node to put maps under.
void BuildStoryScreen(MenuBuild& b) {
  RegisterStoryTemplates(b);
  Node* screen = NewScreen(b, SubMenu::StoryMode, "StoryMap");
  auto& controller = screen->AddComponent<StoryModeController>();
  if (b.content)
    for (const auto& story : b.content->stories) controller._stories.push_back(story.get());

  Node* viewport = Child(screen, "Map", {0, -110}, {kMapWidth, 1060});
  Box(viewport, Color::Clear());
  auto& scroll = viewport->AddComponent<ui::ScrollView>();
  Node* content = Child(viewport, "Content", {0, 0}, {kMapWidth, 0});
  // Anchored and pivoted at the bottom centre like the map from BuildMap, so the content grows
  // upwards and the first chapter lies at the lower edge.
  content->rect.anchorMin = content->rect.anchorMax = {0.5f, 0.0f};
  content->rect.pivot = {0.5f, 0.0f};
  scroll.content = content;
  controller._scrollRect = &scroll;
  controller._contentRoot = content;

  // The store entry, over the map's corner.
  MenuFlowController* nav = &b.nav;
  Node* store = Child(screen, "Store", {272, -548}, {130, 130});
  // The two looks of the store fill the same node, with the online one showing at first. The
  // button sits on their parent, so it works with either look, and their circles are what a touch
  // can land on.
  Node* online = Fill(store, "Online");
  Circle(online, kGold);
  IconPicture(online, art::Icon::Coin, {0, 0}, 76, kGoldInk);
  Node* offline = Fill(store, "Offline");
  offline->SetActive(false);
  Circle(offline, kLocked);
  IconPicture(offline, art::Icon::Coin, {0, 0}, 76, kDim);
  store->AddComponent<ui::Button>().OnClick.Add(*screen,
                                                [nav] { nav->GoToSubMenu(SubMenu::Shop); });
  controller._storeOnline = online;
  controller._storeOffline = offline;
}

}  // namespace tavlo
