/*
 * Builds the headless world and moves it between its scenes. The constructor only registers
 * services and scene builders; StartApp then creates the nodes that outlive scene loads and brings
 * up the menu. A load completes at the end of a frame, so each move steps the runner twice: once
 * to load, once to run the new scene.
 */
#include "profile_world.h"

#include "content/string_database.h"
#include "test_catalogue.h"

namespace tavlo::testing {

// Given a shared store, a world works on data that outlives it; otherwise it uses its own, which
// the header declares before the reference.
ProfileWorld::ProfileWorld(MemoryStore* sharedStore)
    : store(sharedStore ? *sharedStore : ownStore) {
  scene.SetService<SettingsStore>(&store);
  scene.SetService<DeviceServices>(&device);
  // The builder runs on every load, so each visit to the menu gets a new LoginManager and a
  // FakeMenu with its flags and counter reset.
  scene.RegisterScene("scn_menu", [](Scene& s) {
    Node* login = s.CreateNode("login");
    login->AddComponent<LoginManager>();
    Node* panel = s.CreateNode("loginPanel");
    auto& label = panel->AddChild("text")->AddComponent<FakeLabel>();
    auto& controller = panel->AddComponent<LoginMenuController>();
    controller._loadingRoot = panel;
    controller._loadingText = &label;
    s.CreateNode("navigator")->AddComponent<FakeMenu>();
    Node* popupNode = s.CreateNode("userNamePopup");
    auto& input = popupNode->AddChild("input")->AddComponent<FakeLabel>();
    auto& popup = popupNode->AddComponent<ChangeUserName>();
    popup.userNamePopup = popupNode;
    popup.inputField = &input;
    popupNode->SetActive(false);
  });
  scene.RegisterScene("scn_game", [](Scene& s) { s.CreateNode("board"); });
}

ProfileWorld::~ProfileWorld() = default;

void ProfileWorld::StartApp() {
  {
    Scene::BuildBatch batch(scene);
    Node* services = scene.CreateNode("services");
    AddTestCatalogue(*services);
    services->AddComponent<UserDataManager>();
    services->AddComponent<AchievementsManager>();
    auto& strings = services->AddComponent<StringDatabase>();
    auto table = ReadTextAsset(std::string(TAVLO_SOURCE_DIR) + "/assets/text/strings.tsv");
    if (table) strings._stringsFile = table.value();
    Node* results = scene.CreateNode("results");
    result_ = &results->AddComponent<ResultHolder>();
    // Both nodes must be marked before the load below, or it would take them away and leave
    // result_ dangling.
    scene.DontDestroyOnLoad(services);
    scene.DontDestroyOnLoad(results);
  }
  scene.LoadScene("scn_menu");
  runner.Step();  // the load happens at the end of this frame
  // The menu exists only after the first step and the login ends in the second, so the flag can be
  // set only between them.
  if (startMatchOnLogin_) menu()->startMatchOnLogin = true;
  runner.Step();  // the start-up runs
}

void ProfileWorld::StartAppIntoMatch() {
  startMatchOnLogin_ = true;
  StartApp();
}

void ProfileWorld::GoToGame() {
  scene.LoadScene("scn_game");
  runner.Step(2);
}

void ProfileWorld::BackToMenu() {
  scene.LoadScene("scn_menu");
  runner.Step(2);
}

}  // namespace tavlo::testing
