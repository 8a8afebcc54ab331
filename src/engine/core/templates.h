#pragma once
// Object templates by name: what an editor would hold as prefabs and as the resource
// store. A builder creates the template's node tree under `parent` and answers its root.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class Node;
class Scene;

class Templates {
 public:
  using Builder = std::function<Node*(Scene& scene, Node* parent)>;

  void Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
  }
  bool Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
  const Builder* Find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& [name, b] : builders_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace tavlo
